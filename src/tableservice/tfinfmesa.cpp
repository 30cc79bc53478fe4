/*
 * Shows a small fixed-size dialog about the table in MesaActual. FormActivate locates the table
 * through BuscaMesaActual, reads the row from the shared Dt1->TMesas, and looks up the waiter's
 * name in Dt1->TVendedor. Nothing is written to either table, but the index order of TVendedor is
 * changed.
 */
#include "tableservice/tfinfmesa.h"

#include "core/cocina.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/texto.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "tableservice/aperturamesa.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

}  // namespace

// The value labels start without text; FormActivate fills them.
TFInfMesa::TFInfMesa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInfMesa"));
    setWindowTitle(QStringLiteral("Informacion Mesa"));
    auto* raiz = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    StMesa = PanelControl(this, "StMesa");
    stNomMesa = PanelControl(this, "stNomMesa");
    stComensal = PanelControl(this, "stComensal");
    sTGarzon = PanelControl(this, "sTGarzon");
    StTiempo = PanelControl(this, "StTiempo");
    rejilla->addWidget(new QLabel(QStringLiteral("Mesa:"), this), 0, 0);
    rejilla->addWidget(StMesa, 0, 1);
    rejilla->addWidget(stNomMesa, 0, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Personas:"), this), 1, 0);
    rejilla->addWidget(stComensal, 1, 1, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Garzon:"), this), 2, 0);
    rejilla->addWidget(sTGarzon, 2, 1, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Tiempo:"), this), 3, 0);
    rejilla->addWidget(StTiempo, 3, 1, 1, 2);
    raiz->addLayout(rejilla);
    Button1 = new QPushButton(QStringLiteral("Salir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    raiz->addWidget(Button1, 0, Qt::AlignRight);
    AlPulsar(Button1, this, &TFInfMesa::Button1Click);
    resize(340, 170);
    setFixedSize(size());
}

void TFInfMesa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Each value that cannot be found leaves its own label blank without stopping the others.
void TFInfMesa::FormActivate()
{
    // Without the table's row there is nothing to show, and the shared cursor could be on another
    // table.
    if (!BuscaMesaActual())
        return;
    TTable& m = Dt1->TMesas;
    StMesa->setText(MesaActual);
    stNomMesa->setText(m.FieldByName(QStringLiteral("Nombre")).AsString());
    stComensal->setText(m.FieldByName(QStringLiteral("Comensales")).AsString());
    // Elapsed minutes since the opening; a time of day before it is the next day.
    const QTime apertura =
        QTime::fromString(m.FieldByName(QStringLiteral("TimeOpen")).AsString().trimmed(), Formato().FormatoHoraLarga);
    // An empty or unreadable TimeOpen gives an invalid QTime, and the elapsed time stays blank.
    if (apertura.isValid()) {
        StTiempo->setText(TextoHorasMinutos(MinutosTranscurridos(apertura, QTime::currentTime())));
    }
    const QString garzon = m.FieldByName(QStringLiteral("Garzon")).AsString();
    TTable& v = Dt1->TVendedor;
    // FindKey searches by the current index, and this cursor is shared, so the order is set before
    // the search.
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    // The table stores the waiter's code; the label gets his name, or nothing if the code is not
    // in Vendedor.
    if (v.FindKey({garzon}))
        sTGarzon->setText(v.FieldByName(QStringLiteral("Nombre")).AsString());
}

void TFInfMesa::Button1Click() { accept(); }
