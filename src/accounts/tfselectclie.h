// The account selector ("Seleccion de Clientes" / "Seleccion de Proveedores"):
// one customer or supplier (and, for some reports, a date range), then that
// party's report by ModoLlamada and Parametro3. It stays open for another
// party until "&Abandona" or Esc.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSelectClie : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectClie(QWidget* parent);
    // True when "&Ok." leads to a report for this key.
    static bool Atiende(const QString& modo);

    QLabel* LbCliente;
    QLineEdit* EdCodigo;
    QToolButton* SpBuscar;
    QLineEdit* EdDigito;
    QLabel* EdDspCodigo;
    QLabel* LbDesde;
    QLineEdit* EdFecDesde;
    QLabel* LbHasta;
    QLineEdit* EdFecHasta;
    QPushButton* BitOk;
    QPushButton* BitAbandona;
    QLabel* Bandera1;
    QLabel* Bandera2;
    QLabel* LbSeleccionando;

    void FormActivate();
    void SpBuscarClick();
    void TeclaF9();
    bool EdDigitoExit();
    void EdFecDesdeExit();
    void EdFecHastaExit();
    void BitOkClick();
    int CuentaF9() const { return cuentaF9_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool Cliente() const;
    bool ConFechas() const;
    bool activada_ = false;
    int cuentaF9_ = 0;
};
