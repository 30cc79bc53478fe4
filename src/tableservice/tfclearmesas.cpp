/*
 * Empties the floor in one transaction: the order lines go first, then the tables are freed one by
 * one, and two progress bars follow the work. The dialog is a thin shell around
 * LimpiaTodasLasMesas, which takes the bars as pointers and so can run without a window. BtOkClick
 * starts it, from the button or from FormActivate when Parametro24 is "1". The globals for the
 * current table are overwritten on the way, so a caller that still needs them must keep a copy.
 */
#include "tableservice/tfclearmesas.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFClearMesas::TFClearMesas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FClearMesas"));
    setWindowTitle(QStringLiteral("Limpia Mesas"));
    auto* raiz = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* avisos = new QVBoxLayout(panel);
    Label1 = new QLabel(QStringLiteral("Esta opcion liberara a todas las mesas de comandas o registros  sin uso."), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Si tiene Mesas actualmente en uso, no utilice esta opcion. Perdera todos los "
                                       "datos asociados a la mesa."),
                        panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {Label1, Label2}) {
        l->setWordWrap(true);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        avisos->addWidget(l);
    }
    Label2->setStyleSheet(QStringLiteral("color: maroon;"));
    raiz->addWidget(panel);
    StaticText1 = new QLabel(QStringLiteral("Estado de Proceso"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    raiz->addWidget(StaticText1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    for (QProgressBar* p : {ProgressBar1, ProgressBar2}) {
        p->setRange(0, 1);
        p->setValue(0);
        raiz->addWidget(p);
    }
    auto* botones = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("Ok."), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    BtAbandona->setObjectName(QStringLiteral("BtAbandona"));
    botones->addStretch();
    botones->addWidget(BtOk);
    botones->addWidget(BtAbandona);
    raiz->addLayout(botones);
    AlPulsar(BtOk, this, &TFClearMesas::BtOkClick);
    AlPulsar(BtAbandona, this, &TFClearMesas::BtAbandonaClick);
    resize(460, 240);
    setFixedSize(size());
}

void TFClearMesas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag lives in the dialog, so showing the same dialog again does not start the automatic
    // run a second time.
    ActivaAlMostrar(this, activada_);
}

void TFClearMesas::FormActivate()
{
    if (Parametro24 != u"1")
        return;
    BtOkClick();
}

void LimpiaTodasLasMesas(QProgressBar* lineas, QProgressBar* mesasBar)
{
    const auto inicia = [](QProgressBar* p, qint64 n) {
        if (p) {
            // The maximum is at least 1, because a QProgressBar with the range 0 to 0 turns into a
            // busy indicator. An empty table shows 0 of 1 instead.
            p->setRange(0, int(std::max<qint64>(1, n)));
            p->setValue(0);
        }
    };
    // The value stops at the maximum, so a row added after the count was taken cannot push the bar
    // past its end.
    const auto avanza = [](QProgressBar* p) {
        if (p)
            p->setValue(std::min(p->maximum(), p->value() + 1));
    };
    // Every table is freed, or none: an error midway leaves the floor as it
    // was, and the user sees it.
    TransaccionDatos transaccion(PathDatos);
    CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    inicia(lineas, comanda.tabla.RecordCount());
    // Delete removes the current row, so the loop returns to First each time and ends when nothing
    // is left. With three rows it deletes three times; a Next here could step over the row that
    // moves up.
    for (comanda.tabla.First(); !comanda.tabla.Eof(); comanda.tabla.First()) {
        comanda.tabla.Delete();
        avanza(lineas);
    }
    CursorPropio mesas(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
    inicia(mesasBar, mesas.tabla.RecordCount());
    for (mesas.tabla.First(); !mesas.tabla.Eof(); mesas.tabla.Next()) {
        // LimpiaMesa is passed only the new state, so the table it works on has to be named in
        // these two globals first.
        SalonActual = mesas.tabla.FieldByName(QStringLiteral("Salon")).AsString();
        MesaActual = mesas.tabla.FieldByName(QStringLiteral("Codigo")).AsString();
        const QString estado = mesas.tabla.FieldByName(QStringLiteral("Abierta")).AsString();
        // An empty result means the operation does not apply to a table in this state. Such a
        // table is left alone but still counts on the bar.
        if (!EstadoTrasOperacion(OperacionMesa::LiberaTodas, estado).isEmpty())
            LimpiaMesa(EstadoMesa::Libre);
        avanza(mesasBar);
    }
    transaccion.Confirma();
}

void TFClearMesas::BtOkClick()
{
    LimpiaTodasLasMesas(ProgressBar1, ProgressBar2);
    if (Parametro24 == u"1") {
        // After the automatic run the button is turned off, so the same dialog cannot repeat the
        // work. The manual run leaves it on and moves the focus to the exit button.
        btActivaOk();
        Mensajes::Informa(QStringLiteral("Proceso finalizado con exito."));
    } else {
        Mensajes::Informa(QStringLiteral("Proceso finalizado con exito."));
        BtAbandona->setFocus();
    }
}

void TFClearMesas::btActivaOk() { BtOk->setEnabled(false); }

void TFClearMesas::BtAbandonaClick() { reject(); }
