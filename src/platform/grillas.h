// A grid that shows rows and is never typed into: whole rows selected one at a
// time, no row numbers. The list and book screens build theirs with it, each
// named as its component, so a test finds it with findChild.
#pragma once

#include <QHeaderView>
#include <QString>
#include <QTableView>

inline QTableView* GrillaLectura(QWidget* padre, const char* nombre)
{
    auto* g = new QTableView(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}
