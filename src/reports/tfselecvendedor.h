// The waiter, branch and output selector ("Seleccion de datos"): a date range,
// a waiter and a branch (empty: every one). The caller chooses the output in
// Parametro11 ("Valetera": the receipt printer or a chart; anything else: a
// report on screen) and the key in Parametro10 or ModoLlamada. "A&ceptar"
// writes the slots and runs the key's destination; the selector stays open for
// another run. F9 steps the document scope (Parametro29) some reports read.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSelecVendedor : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecVendedor(QWidget* parent);
    // True when "A&ceptar" carries the menu entry's key through to a built
    // report, slip or chart. The entry's key is its ModoLlamada (a report on
    // screen) or, without one, its slot assignments
    // ("Parametro10=GraficaRubro|Parametro11=Valetera").
    static bool Atiende(const QString& modo);

    QLineEdit* EdFecDesde;
    QLineEdit* EdFecHasta;
    QLabel* LbVendedor;
    QLineEdit* EdVendedor;
    QToolButton* SpB7;
    QLabel* StNomVendedor;
    QLineEdit* EdLocal;
    QToolButton* SpF8;
    QLabel* StLocal;
    QLabel* Bandera;
    QLabel* Bandera2;
    QLabel* St1;   // busy notice
    QProgressBar* Animacion;
    QPushButton* BitAcepta;
    QPushButton* BitCancelar;

    void FormCreate();
    void FormActivate();
    void BitAceptaClick();
    void BitCancelarClick();
    void EdVendedorExit();
    bool EdLocalExit();
    void EdFecDesdeExit();
    void EdFecHastaExit();
    void SpB7Click();
    void SpF8Click();
    // F9: the document scope steps "AVT", "AVT2", none.
    void CambiaAlcance();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
    bool compras_ = false;   // a purchase key: no waiter
    int alcance_ = 0;
};
