// The staff picker of the waiter change: every staff member, whatever his
// type, in a work table with incremental search by name or code. Answers in
// CodigoHelp and NombreHelp, both empty when nothing was chosen.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class QTabBar;

class TFHelpGarzon : public QDialog {
    Q_OBJECT
public:
    explicit TFHelpGarzon(QWidget* parent);
    ~TFHelpGarzon() override;

    QTabBar* TabControl1;
    QLineEdit* EdiNombre;
    QTableView* DbGrillaHelp;
    QPushButton* BitBOk;
    QPushButton* BitAbandona;
    QTimer* Timer1;
    TTable Temporal{this, QStringLiteral("Temporal")};
    ModeloTabla* Modelo = nullptr;

    void FormCreate();
    void FormActivate();
    void TabControl1Change();
    void DBGrillaHelpKeyPress(QChar tecla);
    // Enter, Esc and Backspace; true when the key was handled.
    bool DbGrillaHelpKeyDown(int tecla);
    void DBGrillaHelpDblClick();
    void BitBOkClick();
    void CargaySale();
    void FindNombre();
    void Timer1Timer();
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString archivo_;   // the work table, deleted when the picker closes
    bool activada_ = false;
};
