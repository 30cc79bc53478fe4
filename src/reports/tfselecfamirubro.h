// The category and family report selector ("Seleccion de Rubro/Familia"): a
// category and a family (empty: every one), for the detailed sales also a date
// range and for the rotation chart a sales threshold. "&Ok." writes them into
// the slots and runs the key's destination (the report preparer, a report form
// or a chart); the selector stays open for another run until "&Abandona".
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSelecFamiRubro : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecFamiRubro(QWidget* parent);
    // True when "&Ok." carries this report key through to a built report, or
    // when the key only asks for the slots (the lookups' print buttons).
    static bool Atiende(const QString& modo);

    QLineEdit* EdRubro;
    QToolButton* SpRubro;
    QLabel* StDspRubro;
    QLineEdit* EdFamilia;
    QToolButton* SpFamilia;
    QLabel* StDspFamilia;
    QGroupBox* GrupoFechas;
    QLineEdit* EdFecDesde;
    QLineEdit* EdFecHasta;
    QGroupBox* GrupoRotacion;
    QLineEdit* EdRotacion;
    QLabel* St1;   // busy notice
    QPushButton* BtOk;
    QPushButton* Button2;

    void FormCreate();
    void FormActivate();
    void BtOkClick();
    void Button2Click();
    bool EdRubroExit();
    bool EdFamiliaExit();
    void EdFecDesdeExit();
    void EdFecHastaExit();
    void SpRubroClick();
    void SpFamiliaClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
};
