// The lookup list of every small code-and-name table: the caller names the
// list in TablaHelp, the user finds a row by typing the first letters of its
// name or code and confirms it; the caller reads CodigoHelp and NombreHelp
// (both empty when nothing was chosen) and, for customers and suppliers,
// CodAuxActual. With HelpConMantencion 1 the list also adds, modifies and
// deletes rows; it always prints them.
#pragma once

#include "core/texto.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

#include <functional>

class QTabBar;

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

private:
    void AbreMantencion(int accion);
    void InsertaFijo(const QString& codigo, const QString& nombre);
    bool activada_ = false;
};

// The keys a lookup grid handles itself: Enter accepts, Esc abandons,
// Backspace takes the last character off the search text (a label or a line
// edit). False for any other key.
template <class Busqueda>
bool TeclaEspecialBusqueda(int tecla, Busqueda* busqueda, const std::function<void()>& acepta,
                           const std::function<void()>& abandona)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: acepta(); return true;
    case Qt::Key_Escape: abandona(); return true;
    case Qt::Key_Backspace: busqueda->setText(BorraUltimoCaracter(busqueda->text(), busqueda->text())); return true;
    default: return false;
    }
}
