// The index rebuild ("Reconstruccion de indices"): drops and makes again the
// secondary indexes of every table of the data folder, table by table.
//
// It needs the folder to itself. When it opens it refuses while another
// program is present on the folder, and otherwise takes the parameter table
// for its exclusive use: every program opens that table when it starts, so
// none can start (it is told why and opens nothing) until the rebuild ends or
// the screen closes. The data module's tables are closed around the work and
// opened again afterwards, also when a table fails.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class QStatusBar;

// What the rebuild and the purge say when other programs are on the data folder.
QString TextoOtrosUsuariosConectados();

class TFMntIndices : public QDialog {
    Q_OBJECT
public:
    explicit TFMntIndices(QWidget* parent);
    ~TFMntIndices() override;

    QLabel* PnTitulo;
    QPlainTextEdit* Memo1;
    QGroupBox* GroupBox1;   // "Procesando"
    QProgressBar* ProgressBar1;
    QPushButton* BitOk;
    QPushButton* BitAbandona;
    QStatusBar* StatusBar1;
    QLabel* PanelEstado;    // the status bar's first panel

    // The exclusive-use test (refuses and closes when others are connected).
    void FormActivate();
    void BitOkClick();
    void BitAbandonaClick();

    // True while the screen holds the parameter table alone.
    bool UsoExclusivo() const { return exclusivo_; }

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool TomaUsoExclusivo();
    void LiberaUsoExclusivo();
    void Rechaza();

    bool exclusivo_ = false;
    bool activada_ = false;
};
