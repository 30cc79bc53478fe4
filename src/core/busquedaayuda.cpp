/*
 * Routes the keys of a lookup list to the handlers its form supplies. An event filter on the grid
 * passes key presses to TeclaGrillaBusqueda with both callbacks, while a watched text box offers
 * its keys only to its own callback. ColumnaAyuda assembles the tabs, text and grid of such a
 * lookup and attaches the filter.
 */
#include "core/busquedaayuda.h"

#include "platform/formas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

// The grid is the parent, so it deletes this object with itself and the callbacks must stay valid
// as long as the grid lives.
BusquedaAyuda::BusquedaAyuda(QTableView* grilla, std::function<bool(int)> especial, std::function<void(QChar)> busca)
    : QObject(grilla), grilla_(grilla), especial_(std::move(especial)), busca_(std::move(busca))
{
    grilla->installEventFilter(this);
}

void BusquedaAyuda::VigilaTexto(QWidget* texto, std::function<bool(int)> especial)
{
    texto_ = texto;
    especialTexto_ = std::move(especial);
    texto->installEventFilter(this);
}

bool BusquedaAyuda::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (objeto == grilla_)
        return TeclaGrillaBusqueda(k, especial_, busca_);
    if (texto_ && objeto == texto_) {
        // False until the callback answers. A key it does not handle goes on to the text box,
        // which edits itself, so busca_ is not called from here.
        bool atendida = false;
        EjecutaProtegido([&] { atendida = especialTexto_(k->key()); });
        return atendida || QObject::eventFilter(objeto, e);
    }
    return QObject::eventFilter(objeto, e);
}

QTabBar* TabsNombreCodigo(QWidget* padre)
{
    auto* tabs = new QTabBar(padre);
    tabs->setObjectName(QStringLiteral("TabControl1"));
    tabs->addTab(QStringLiteral("Nombre"));
    tabs->addTab(QStringLiteral("Codigo"));
    tabs->setFocusPolicy(Qt::NoFocus);
    return tabs;
}

// tabs and grilla are results: the caller's pointers are set here. The grid has no model yet; the
// caller must give it one.
QVBoxLayout* ColumnaAyuda(QWidget* forma, QWidget* texto, QTabBar*& tabs, QTableView*& grilla,
                          std::function<bool(int)> especial, std::function<void(QChar)> busca)
{
    auto* raiz = new QVBoxLayout(forma);
    tabs = TabsNombreCodigo(forma);
    raiz->addWidget(tabs);
    raiz->addWidget(texto);
    grilla = new QTableView(forma);
    grilla->setObjectName(QStringLiteral("DbGrillaHelp"));
    // The pointer is not kept because the grid owns the filter.
    new BusquedaAyuda(grilla, std::move(especial), std::move(busca));
    raiz->addWidget(grilla, 1);
    return raiz;
}
