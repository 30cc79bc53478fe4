// "Mover el consumo de una Mesa a otra Mesa": the whole open order of the
// current table moves to a table keyed on the keypad, in the salon chosen.
//
// In: SalonActual (source salon), Parametro22 (source table), Parametro16 (its
// total as shown). Out: Parametro7 "Si" once a destination other than the
// source was entered; SalonDestino.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFTraspCMesa : public QDialog {
    Q_OBJECT
public:
    explicit TFTraspCMesa(QWidget* parent);
    ~TFTraspCMesa() override;

    QComboBox* CbSalon;
    QLabel* sTSalonAct;
    QLabel* StMesa;
    QLabel* StCmo;
    QLabel* stNewMesa;
    QLineEdit* EdClave;
    QPushButton* BitBtn[10];
    QPushButton* BitBtnBack;
    QPushButton* BitBtnSup;
    QPushButton* BitBtnEnter;
    QPushButton* BitSalir;
    QFrame* PnTraspazo;
    QLabel* StTraspazo;
    QProgressBar* ProgressBar1;

    // The backup of the source's lines (work table of the temporary folder).
    TTable Temporal{nullptr, QStringLiteral("Temporal")};
    QString TempFile;

    void FormCreate();
    void FormActivate();
    void CbSalonChange();
    void TeclaDigito(int digito);
    void BitBtnBackClick();
    void BitBtnSupClick();
    void EdClaveChange();
    void BitBtnEnterClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
