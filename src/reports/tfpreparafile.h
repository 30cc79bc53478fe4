// The report data preparer: for the report key in ModoLlamada it fills a work
// table in the temporary folder from the slots' ranges and filters, hands it
// over in DataSetInforme, previews the key's report and closes; closing drops
// the work table. Keys it does not know close it at once.
#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class TablaTrabajo;
class TTable;

class TFPreparaFile : public QDialog {
    Q_OBJECT
public:
    explicit TFPreparaFile(QWidget* parent);
    ~TFPreparaFile() override;

    QLabel* St1;
    QProgressBar* ProgressBar1;

    void FormActivate();
    // The report keys this preparer builds a table for.
    static bool Atiende(const QString& modo);
    // The work table of the run; nullptr before it is built or for an unknown key.
    TTable* Temporal();

    // The preparer routines of the money-out reports.
    void CreaGastosCaja();
    void TrasGastosCaja();
    void CreaGasCajaAcum();
    void TraspGasCajaAcum();
    void CreaGastCajaCateg();
    void TrasGastCajaCateg();
    void CreaRetiroCaja();
    void TrasRetiroCaja();
    void CreaGastosChe();
    void TrasGastosChe();

    // The table reports: open, closed and out-of-service tables, covers
    // against tables per day of a month.
    void MesasAbiertas();
    void MesasCerradas();
    void MesasMalEstado();
    void CreaMesaVsClte();
    void TraspMesaVsClte();
    // The current-account consumption reports.
    void CreaTmpCtaCte();
    void TraspTmpCtaCte();
    void CreaDetCtaCmo();
    void TraspDetCtaCmo();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Builds the table of a known key and shows its report; false for an
    // unknown key.
    bool Prepara(const QString& modo);
    std::unique_ptr<TablaTrabajo> temporal_;
    bool activada_ = false;
};
