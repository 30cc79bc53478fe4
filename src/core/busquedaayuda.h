// The typed search every lookup list shares (the code tables, the staff, the
// articles, the recipes and sale products): a character typed on the grid
// goes onto the search text and the table goes to the nearest row of its
// current order; the lookup's own keys (Enter accepts, Esc abandons,
// Backspace takes the last character off, see TeclaEspecialBusqueda) come
// first. The lookup keeps its handlers; this holds the rule and the routing.
#pragma once

#include "platform/modelotabla.h"
#include "platform/pantalla_fwd.h"

#include <QObject>
#include <functional>

class BusquedaAyuda : public QObject {
public:
    // especial(key): true when the lookup handled it; busca(character): the
    // search. Other keys are left to the grid. Errors are shown.
    BusquedaAyuda(QTableView* grilla, std::function<bool(int)> especial, std::function<void(QChar)> busca);
    // A search text the user types in himself: its keys go to especial first.
    void VigilaTexto(QWidget* texto, std::function<bool(int)> especial);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QTableView* grilla_;
    std::function<bool(int)> especial_;
    std::function<void(QChar)> busca_;
    QWidget* texto_ = nullptr;
    std::function<bool(int)> especialTexto_;
};

// The search text (a label or a line edit) with the typed character added,
// and the table at its nearest row, selected in the grid.
template <class Texto>
void BuscaTecleado(Texto* texto, QChar tecla, TTable& tabla, ModeloTabla* modelo)
{
    texto->setText(texto->text() + tecla);
    tabla.FindNearest({texto->text()});
    if (modelo)
        modelo->MuestraActual();
}

class QTabBar;
class QVBoxLayout;

// The order tabs of a code-and-name lookup: TabControl1 with "Nombre" and
// "Codigo", kept out of the focus chain (the grid keeps the keys).
QTabBar* TabsNombreCodigo(QWidget* padre);

// The column of a code-and-name lookup: the order tabs (TabsNombreCodigo),
// the search text given, and the grid DbGrillaHelp with the typed search
// (especial and busca as for BusquedaAyuda). Returns the column, for the
// buttons beneath.
QVBoxLayout* ColumnaAyuda(QWidget* forma, QWidget* texto, QTabBar*& tabs, QTableView*& grilla,
                          std::function<bool(int)> especial, std::function<void(QChar)> busca);
