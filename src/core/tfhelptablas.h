// The lookup list of every small code-and-name table: the caller names the
// list in TablaHelp, the user finds a row by typing the first letters of its
// name or code and confirms it; the caller reads CodigoHelp and NombreHelp
// (both empty when nothing was chosen) and, for customers and suppliers,
// CodAuxActual. With HelpConMantencion 1 the list also adds, modifies and
// deletes rows; it always prints them.
#pragma once

#include <QDialog>
#include <QString>

class ModeloTabla;
class QLabel;
class QPushButton;
class QTabBar;
class QTableView;
class QTimer;

class TFHelpTablas : public QDialog {
    Q_OBJECT
public:
    explicit TFHelpTablas(QWidget* parent);
    ~TFHelpTablas() override;

    QTabBar* TabControl1;
    QTableView* DbGrillaHelp;
    QLabel* EdiNombre;
    QPushButton* BitAgrega;
    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitImprime;
    QPushButton* BitAbandona;
    QPushButton* BitBOk;
    QTimer* Timer1;
    ModeloTabla* Modelo = nullptr;

    void FormCreate();
    void CargaParametros();
    void FormActivate();
    void TabControl1Change();
    void DBGrillaHelpKeyPress(QChar tecla);
    // Enter, Esc and Backspace; true when the key was handled.
    bool DbGrillaHelpKeyDown(int tecla);
    void DBGrillaHelpDblClick();
    void BitBOkClick();
    void CargaySale();
    void BitAgregaClick();
    void BitModificaClick();
    void BitEliminaClick();
    void BitImprimeClick();
    void BitAbandonaClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void AbreMantencion(int accion);
    void InsertaFijo(const QString& codigo, const QString& nombre);
    bool activada_ = false;
};
