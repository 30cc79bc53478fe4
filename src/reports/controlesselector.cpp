/*
 * Creates the controls that the report selectors share and hands them back through reference
 * parameters or the return value. Each control gets padre as its parent, which owns it, and an
 * object name; the caller supplies the layouts and connects the signals.
 */
#include "reports/controlesselector.h"

#include "platform/controles.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void FilasFechasSelector(QGridLayout* g, QWidget* padre, QLineEdit*& desde, QLineEdit*& hasta)
{
    g->addWidget(new QLabel(QStringLiteral("Fecha Desde:"), padre), 0, 0);
    desde = EditControl(padre, "EdFecDesde", 10);
    g->addWidget(desde, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha Hasta:"), padre), 1, 0);
    hasta = EditControl(padre, "EdFecHasta", 10);
    g->addWidget(hasta, 1, 1);
}

QLabel* AvisoSeleccionando(QWidget* padre, QBoxLayout* caja)
{
    auto* st1 = new QLabel(QStringLiteral("Seleccionando datos. . ."), padre);
    st1->setObjectName(QStringLiteral("St1"));
    // Hidden before it joins the layout, so it takes no room until the selector shows it.
    st1->hide();
    caja->addWidget(st1);
    return st1;
}

void BotonesSelector(QWidget* padre, QBoxLayout* fila, QPushButton*& acepta, const char* nombreAcepta,
                     const QString& textoAcepta, QPushButton*& sale, const char* nombreSale, const QString& textoSale,
                     QStyle::StandardPixmap iconoSale)
{
    acepta = new QPushButton(textoAcepta, padre);
    acepta->setObjectName(QString::fromLatin1(nombreAcepta));
    acepta->setIcon(padre->style()->standardIcon(QStyle::SP_DialogOkButton));
    sale = new QPushButton(textoSale, padre);
    sale->setObjectName(QString::fromLatin1(nombreSale));
    sale->setIcon(padre->style()->standardIcon(iconoSale));
    for (QPushButton* b : {acepta, sale}) {
        // Inside a dialog a push button is auto-default unless told otherwise, and Enter in a date
        // box could then press it.
        b->setAutoDefault(false);
        fila->addWidget(b);
    }
}
