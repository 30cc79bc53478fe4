/*
 * Creates the two date boxes, hands their pointers back through the reference parameters, and
 * fills or normalises them through the short-date functions.
 */
#include "core/cajasfechas.h"

#include "core/relojventa.h"
#include "core/texto.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <tuple>

void PoneCajasFechas(QGridLayout* g, QWidget* padre, QLineEdit*& desde, QLineEdit*& hasta)
{
    // Both boxes must exist before the loop, whose tuples copy the pointers.
    desde = new QLineEdit(padre);
    hasta = new QLineEdit(padre);
    int fila = 0;
    for (const auto& [caja, nombre, titulo] :
         {std::tuple{desde, "EdFecDesde", "Fecha Desde:"}, std::tuple{hasta, "EdFecHasta", "Fecha Hasta:"}}) {
        caja->setObjectName(QString::fromLatin1(nombre));
        caja->setMaxLength(10);
        caja->setFixedWidth(110);
        g->addWidget(new QLabel(QString::fromLatin1(titulo), padre), fila, 0);
        g->addWidget(caja, fila, 1);
        ++fila;
    }
}

void FechasDeHoy(QLineEdit* desde, QLineEdit* hasta)
{
    // Reading the clock once gives both boxes the same day, even around midnight.
    const QString hoy = EscribeFechaCorta(RelojVenta::Hoy());
    desde->setText(hoy);
    hasta->setText(hoy);
}

void NormalizaFecha(QLineEdit* caja)
{
    const QDate d = FechaDeTexto(caja->text());
    if (d.isValid())
        caja->setText(EscribeFechaCorta(d));
}
