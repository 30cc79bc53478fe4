// The kardex request ("Kardex de Articulos"): one stock article and a date
// range, handed to the report data preparer, which builds and previews the
// article's movements with their running balance. The screen reads only
// Inventario; it stays open for another article or range.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFKardex : public QDialog {
    Q_OBJECT
public:
    explicit TFKardex(QWidget* parent);

    QLineEdit* EdFecDesde;
    QLineEdit* EdFecHasta;
    QLineEdit* EdCodigo;
    QToolButton* SpCodigo;
    QLineEdit* EdDescrip;
    QPushButton* BtImprime;
    QPushButton* BtSalir;

    void FormActivate();
    // Enter in the code: the article of that code, or the warning.
    void EdCodigoEnter();
    // Leaving the code by any key: the article's code and name when the code
    // names one, no name otherwise (the kardex's title carries it). True when found.
    bool EdCodigoExit();
    // F1 in the code, or the lookup button.
    void SpCodigoClick();
    void BtImprimeClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
