// The small routines both halves of the general sales screen share: month
// names, amount texts of its work tables, its grids and edits, and the sums
// of a table's Monto over a date range.
#pragma once

#include "cash/cierrecaja.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formatos.h"
#include "platform/table.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace tfvtageneral_detail {

inline const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO ",     "ABRIL",   "MAYO",      "JUNIO",
                              "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

inline const char* const kSinCaja = "No existe caja abierta. No podra grabar datos.";

// Amount texts of the work tables and labels: thousands separators, read back
// through FormateaNumero.
inline QString Miles(double v)
{
    return FormateaMiles(TextoNumero(v));
}

inline double Num(const QString& texto)
{
    return NumeroTexto(texto, 2);
}

inline void Suma(TTable& t, const char* campo, double monto)
{
    TField f = t.FieldByName(QLatin1String(campo));
    f = Miles(Num(f.AsString()) + monto);
}

// Empties a work table of the screen.
inline void Vacia(TTable& t)
{
    t.First();
    while (!t.Eof())
        t.Delete();
}

inline QComboBox* ComboMes(QWidget* padre, const char* nombre)
{
    auto* cb = new QComboBox(padre);
    cb->setObjectName(QLatin1String(nombre));
    for (const char* m : kMeses)
        cb->addItem(QString::fromLatin1(m));
    return cb;
}

inline QLineEdit* EditAno(QWidget* padre, const char* nombre)
{
    auto* ed = new QLineEdit(padre);
    ed->setObjectName(QLatin1String(nombre));
    ed->setMaximumWidth(70);
    return ed;
}

inline QLabel* Valor(QGridLayout* g, int fila, const QString& titulo, const char* nombre, QWidget* padre)
{
    g->addWidget(new QLabel(titulo, padre), fila, 0);
    auto* l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    g->addWidget(l, fila, 1);
    return l;
}

inline QLineEdit* Edit(QGridLayout* g, int fila, const QString& titulo, const char* nombre, QWidget* padre)
{
    g->addWidget(new QLabel(titulo, padre), fila, 0);
    auto* e = new QLineEdit(QStringLiteral("0"), padre);
    e->setObjectName(QLatin1String(nombre));
    e->setAlignment(Qt::AlignRight);
    g->addWidget(e, fila, 1);
    return e;
}

inline QTableView* Grilla(QWidget* padre, const char* nombre)
{
    auto* g = new QTableView(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

inline QHBoxLayout* FilaMes(QWidget* padre, QComboBox* cb, QLineEdit* ed)
{
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Mes:"), padre));
    h->addWidget(cb);
    h->addWidget(new QLabel(QStringLiteral("Ano:"), padre));
    h->addWidget(ed);
    h->addStretch();
    return h;
}

// A Monto of a data-folder table summed over the rows of its date index from
// desde to hasta; with cajero, only that register's rows.
inline double SumaMontosFecha(const QString& tabla, const QDate& desde, const QDate& hasta, const QString& cajero,
                              double* deCajero = nullptr)
{
    double total = 0;
    RecorrePorDias(tabla, QStringLiteral("Fecha"), desde, hasta, [&](TTable& t) {
        const double monto = t.FieldByName(QStringLiteral("Monto")).AsFloat();
        total += monto;
        if (deCajero && t.FieldByName(QStringLiteral("Cajero")).AsString() == cajero)
            *deCajero += monto;
    });
    return total;
}

}  // namespace tfvtageneral_detail
