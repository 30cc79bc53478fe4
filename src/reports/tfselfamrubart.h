// The seasonal-sales selector ("Estacionalidad de la Venta"): a year, the
// category, family or sale product to evaluate (none for every net sale) and
// up to two earlier years to compare. "A&ceptar" writes them into the slots
// and opens the seasonal chart; the selector stays open for another run.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSelFamRubArt : public QDialog {
    Q_OBJECT
public:
    explicit TFSelFamRubArt(QWidget* parent);
    // True for the chart keys once the seasonal chart is there.
    static bool Atiende(const QString& modo);

    QLineEdit* EdAno;
    QLabel* LbFamRub;
    QLineEdit* EdFamRub;
    QToolButton* SpFamilia;
    QLabel* StDspFamilia;
    QCheckBox* ChbAnoAnt1;
    QCheckBox* ChbAnoAnt2;
    QLabel* St1;   // busy notice
    QPushButton* BitAcepta;
    QPushButton* BitCancelar;

    void FormActivate();
    void BitAceptaClick();
    void BitCancelarClick();
    void SpFamiliaClick();
    bool EdFamRubExit();
    void EdAnoExit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
};
