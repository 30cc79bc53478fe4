// The tables of the salons, on the code-and-name master design: each table
// belongs to a salon chosen when it is added (kept when it is modified), and
// its "A" column says whether the salon map shows it; a click on a row turns
// that on or off at once.
#pragma once

#include "config/tfmntcodigonombre.h"

class QComboBox;

class TFMntMesas : public TFMntCodigoNombre {
    Q_OBJECT
public:
    explicit TFMntMesas(QWidget* parent);

    QLabel* LbSalon;
    QComboBox* CbSalon;   // the eight salons, by their names
    QLabel* StSalon;      // the current row's salon, while browsing

    // A click on a cell of either grid: Estado "1" becomes "0", anything else "1".
    void DbGrillaCellClick();

protected:
    QVariantList LlaveNueva() const override;
    void CargaExtras(bool agregando) override;
    void GrabaExtras(bool agregando) override;
    void MuestraExtras() override;
    void ModoExtras(bool editando) override;
};
