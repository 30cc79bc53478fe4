// The date-range report selector ("Seleccionar Fechas"): a range and, by
// report key (ModoLlamada), filters for cashier, waiter, branch and article or
// staff member. "Aceptar" writes them into the slots and runs the key's
// destination; the selector stays open for another run until "Salir".
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSeleccionFechas : public QDialog {
    Q_OBJECT
public:
    explicit TFSeleccionFechas(QWidget* parent);
    // True when "Aceptar" carries this report key through to a built report
    // (the preparer or a registered screen), not only into the slots.
    static bool Atiende(const QString& modo);

    QLineEdit* EdFecDesde;
    QLineEdit* EdFecHasta;
    QLabel* LbCajero;
    QLineEdit* EdCajero;
    QToolButton* SpF7;
    QLabel* stCajero;
    QLabel* LbVendedor;
    QLineEdit* EdVendedor;
    QToolButton* spF9;
    QLabel* stVendedor;
    QLabel* LbLocal;
    QLineEdit* EdLocal;
    QToolButton* spF10;
    QLabel* stLocalVta;
    QLabel* LbArticulo;
    QLineEdit* EdArticulo;
    QToolButton* SpFamilia;
    QLabel* StDspFamilia;
    QLabel* LbDocPago;   // the portfolio listing's payment-document type
    QLineEdit* EdDocPago;
    QToolButton* Spb7;
    QLabel* StDocto;
    // The sales and purchase books: which documents and which paper.
    QWidget* PnLibro;
    QRadioButton* Rb1;
    QRadioButton* Rb2;
    QRadioButton* Rb3;
    QRadioButton* RbFmt1;
    QRadioButton* RbFmt2;
    QLabel* St1;   // busy notice
    QPushButton* BitAcepta;
    QPushButton* BitCancelar;

    void FormCreate();
    void FormActivate();
    void BitAceptaClick();
    void EdFecDesdeExit();
    void EdFecHastaExit();
    bool EdCajeroExit();
    bool EdVendedorExit();
    bool EdLocalExit();
    void SpF7Click();
    void spF9Click();
    void spF10Click();
    void SpFamiliaClick();
    void Spb7Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MuestraFila(QLabel* caption, QLineEdit* edit, QToolButton* boton, QLabel* nombre, bool visible);
    bool activada_ = false;
};
