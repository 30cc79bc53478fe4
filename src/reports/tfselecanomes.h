// The year-and-month report selector ("Seleccion de rango"): a year and a
// month, for "GastosCajaAcum" also a cashier and for "RankingProd" and
// "PMPArticulo" an article. "Ok." writes the period into the slots and runs
// the key's destination; the selector stays open until "Salir".
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TfSelecAnoMes : public QDialog {
    Q_OBJECT
public:
    explicit TfSelecAnoMes(QWidget* parent);
    // True when "Aceptar" carries this report key through to a built report.
    static bool Atiende(const QString& modo);

    QLineEdit* EdAno;
    QComboBox* cbMes;
    QLabel* LbLocal;
    QLineEdit* EdLocal;
    QToolButton* SpF9;
    QLabel* StLocal;
    QLabel* LbArticulo;
    QLineEdit* EdArticulo;
    QToolButton* SpFamilia;
    QLabel* StDspFamilia;
    QPushButton* btAcepta;
    QPushButton* BtAbandona;

    void FormActivate();
    void btAceptaClick();
    bool EdAnoExit();
    bool EdLocalExit();
    void SpF9Click();
    void SpFamiliaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
