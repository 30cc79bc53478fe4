/*
 * Sends a typed message straight to the chosen printers. Each printer has a panel, a check picture
 * and a name, and pressing any of them flips an entry in flags_, which BitOkClick later walks in
 * printer order. Printing goes through ImprimeEnPuerto, which calls back into ImprimMsg with the
 * kind of port it opened, so the ticket layout is written once for all printers. Nothing is handed
 * back to the caller: both ways out clear ComentarioLinea.
 */
#include "tableservice/tfcomentprod.h"

#include "core/cocina.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tecladoalfa.h"
#include "tableservice/tfcomentario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tfcomentprod_detail {

QPixmap Visto()
{
    QPixmap p(28, 28);
    // A new QPixmap has undefined content, so it is filled with transparency before the check mark
    // is drawn; the panel then shows through around it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 140, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygon({QPoint(4, 15), QPoint(11, 22), QPoint(24, 6)}));
    return p;
}

}  // namespace tfcomentprod_detail

// The seven flags exist from construction on, so Seleccion and ImpresoraClick have valid entries
// even before FormActivate resets them.
TFComentProd::TFComentProd(QWidget* parent) : QDialog(parent), flags_(7, QStringLiteral("0"))
{
    setObjectName(QStringLiteral("FComentProd"));
    setWindowTitle(QStringLiteral("Comentario adicional"));
    auto* raiz = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    sP = CreaBotonesPreset(this, rejilla, [this](int n) { sPClick(n); });
    raiz->addLayout(rejilla);

    auto* impresoras = new QHBoxLayout;
    const QPixmap visto = tfcomentprod_detail::Visto();
    for (int i = 1; i <= 7; ++i) {
        auto* panel = new PanelPulsable(this, QStringLiteral("sPan%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setMinimumSize(90, 60);
        auto* v = new QVBoxLayout(panel);
        v->setContentsMargins(3, 3, 3, 3);
        auto* im = new EtiquetaPulsable(panel, i == 1 ? QStringLiteral("Im1") : QStringLiteral("im%1").arg(i));
        im->setPixmap(visto);
        im->setAlignment(Qt::AlignCenter);
        im->setFixedHeight(28);
        auto* nombre = new EtiquetaPulsable(panel, QStringLiteral("stImp%1").arg(i));
        nombre->setAlignment(Qt::AlignCenter);
        QFont f = nombre->font();
        f.setBold(true);
        nombre->setFont(f);
        v->addWidget(im);
        v->addWidget(nombre);
        // The picture and the name lie on top of the panel and have their own press signals. All
        // three are connected to the same handler, so the whole area acts as one button.
        for (QObject* o : {static_cast<QObject*>(panel), static_cast<QObject*>(im), static_cast<QObject*>(nombre)}) {
            // The list mixes two classes with separate signals. What is not a PanelPulsable must
            // be an EtiquetaPulsable here, which is why the static cast below holds.
            if (auto* p = qobject_cast<PanelPulsable*>(o))
                connect(p, &PanelPulsable::pulsada, this, [this, i] { EjecutaProtegido([&] { ImpresoraClick(i); }); });
            else
                connect(static_cast<EtiquetaPulsable*>(o), &EtiquetaPulsable::pulsada, this,
                        [this, i] { EjecutaProtegido([&] { ImpresoraClick(i); }); });
        }
        // The three lists grow in step, so index i - 1 refers to the same printer in each of them
        // and in flags_.
        sPan << panel;
        stImp << nombre;
        Im << im;
        impresoras->addWidget(panel);
    }
    raiz->addLayout(impresoras);

    auto* linea = new QHBoxLayout;
    auto* mesa = new QLabel(QStringLiteral("Mesa:"), this);
    LbMesa = new QLabel(this);
    LbMesa->setObjectName(QStringLiteral("LbMesa"));
    QFont fm = LbMesa->font();
    fm.setPointSize(14);
    fm.setBold(true);
    LbMesa->setFont(fm);
    mesa->setFont(fm);
    EdAlfa = new QLineEdit(this);
    EdAlfa->setObjectName(QStringLiteral("EdAlfa"));
    EdAlfa->setMinimumHeight(40);
    QFont fe = EdAlfa->font();
    fe.setPointSize(13);
    EdAlfa->setFont(fe);
    linea->addWidget(mesa);
    linea->addWidget(LbMesa);
    linea->addWidget(EdAlfa, 1);
    raiz->addLayout(linea);

    auto* abajo = new QHBoxLayout;
    // The keyboard does not know the edit box: it reads the text through the first function and
    // writes the whole new text back through the second.
    const TecladoAlfa teclado = CreaTecladoAlfa(
        this, true, [this] { return EdAlfa->text(); },
        [this](const QString& t) {
            EdAlfa->setText(t);
            EdAlfa->setFocus();
        });
    abajo->addWidget(teclado.panel, 1);
    auto* teclas = new QVBoxLayout;
    BitOkTeclado = new QPushButton(QStringLiteral("OK"), this);
    BitOkTeclado->setObjectName(QStringLiteral("BitOkTeclado"));
    BitSalirTeclado = new QPushButton(QStringLiteral("Salir"), this);
    BitSalirTeclado->setObjectName(QStringLiteral("BitSalirTeclado"));
    teclas->addWidget(BitOkTeclado);
    teclas->addWidget(BitSalirTeclado);
    abajo->addLayout(teclas);
    raiz->addLayout(abajo);

    auto* botones = new QHBoxLayout;
    BitOk = new QPushButton(QStringLiteral("&OK"), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    botones->addWidget(BitOk);
    botones->addWidget(BitSalir);
    raiz->addLayout(botones);
    // None of these buttons takes the focus or reacts to Enter, so typing in EdAlfa is not
    // interrupted and a message is not printed by accident.
    for (QPushButton* b : {BitOk, BitSalir, BitOkTeclado, BitSalirTeclado}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(120, 48);
    }
    AlPulsar(BitOk, this, &TFComentProd::BitOkClick);
    AlPulsar(BitOkTeclado, this, &TFComentProd::BitOkClick);
    AlPulsar(BitSalir, this, &TFComentProd::BitSalirClick);
    AlPulsar(BitSalirTeclado, this, &TFComentProd::BitSalirClick);

    resize(820, 640);
    setFixedSize(size());
}

void TFComentProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFComentProd::FormActivate()
{
    // The flags and pictures are cleared together, so the dialog opens with no printer chosen and
    // the screen agrees with flags_.
    for (int i = 0; i < 7; ++i) {
        flags_[i] = QStringLiteral("0");
        Im[i]->setVisible(false);
    }
    CargaCaptionsPreset(sP);
    DestinoMensaje = QStringLiteral("1");
    TTable& pg = Dt1->TPGenerales;
    QStringList campos;
    for (int i = 1; i <= 7; ++i)
        campos << QStringLiteral("Impres%1").arg(i);
    pg.RefrescaCampos(campos);
    for (int i = 1; i <= 7; ++i)
        stImp[i - 1]->setText(pg.FieldByName(campos[i - 1]).AsString().trimmed());
    // With no table number the label keeps the text it already has, which is blank from
    // construction.
    if (!Parametro22.isEmpty())
        LbMesa->setText(Parametro22);
    EdAlfa->setFocus();
}

void TFComentProd::sPClick(int n)
{
    EdAlfa->setText(AgregaPreset(EdAlfa->text(), n));
    EdAlfa->setFocus();
}

// Pressing an unmarked printer marks it, and pressing it again takes the mark off. Printer 3 uses
// flags_[2] and Im[2]; a number outside 1 to 7 is ignored.
void TFComentProd::ImpresoraClick(int i)
{
    if (i < 1 || i > 7)
        return;
    const bool elegida = flags_[i - 1] != u"1";
    flags_[i - 1] = elegida ? QStringLiteral("1") : QStringLiteral("0");
    Im[i - 1]->setVisible(elegida);
}

// Prints one ticket per marked printer, from 1 to 7. With 2 and 5 marked, printer 2 is finished
// before 5 is tried. With none marked nothing is printed and the dialog simply closes as accepted.
void TFComentProd::BitOkClick()
{
    // The text is read once, so all printers of the round get the same message.
    const QString texto = EdAlfa->text();
    for (int i = 1; i <= 7; ++i) {
        if (flags_[i - 1] != u"1")
            continue;
        // A printer that fails stops the round here; the dialog stays open so
        // the user can change the choice or leave.
        if (!ImprimeEnPuerto(PuertoPosicion(i),
                             [&](const QString& tipo) { ImprimMsg(tipo, texto); }))
            return;
    }
    // The message has already gone to paper, so the comment is emptied to keep it from being taken
    // as a comment for an order line.
    ComentarioLinea.clear();
    accept();
}

void TFComentProd::BitSalirClick()
{
    ComentarioLinea.clear();
    reject();
}

void TFComentProd::ImprimMsg(const QString& tipoPuerto, const QString& texto)
{
    QString nombre;
    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    // FindKey searches the index chosen just above, so the order of the two calls matters. An
    // unknown user leaves the name empty and the ticket is still printed.
    if (v.FindKey({CodigoUsuario}))
        nombre = v.FieldByName(QStringLiteral("Nombre")).AsString();
    ImprimeFechaHora(tipoPuerto);
    // The name is padded and then cut, which gives a field of 25 characters: "Ana" gets 22 spaces
    // after it, and a name of 30 characters loses its last 5.
    ImprimeLinea(1, tipoPuerto, QStringLiteral("Personal: ") + (nombre + GeneraEspacios(25)).left(25));
    // The first argument is 0 for the mode strings and 1 for text, blank lines and the final cut.
    // The modes set here stay in force for the table number and the message.
    ImprimeLinea(0, tipoPuerto, ModoImpresion(16));
    ImprimeLinea(0, tipoPuerto, ModoImpresion(32));
    ImprimeLinea(1, tipoPuerto, {});
    if (!Parametro22.isEmpty()) {
        ImprimeLinea(1, tipoPuerto, QStringLiteral("Mesa: ") + Parametro22);
        ImprimeLinea(1, tipoPuerto, {});
    }
    ImprimeLinea(1, tipoPuerto, texto);
    ImprimeLinea(1, tipoPuerto, {});
    // The modes are changed again after the message, before the trailing lines, so that the large
    // block above ends here.
    ImprimeLinea(0, tipoPuerto, ModoImpresion(0));
    ImprimeLinea(0, tipoPuerto, ModoImpresion(8));
    // Twelve lines holding only spaces feed the paper on between the message and CorteVale.
    for (int i = 0; i < 12; ++i)
        ImprimeLinea(1, tipoPuerto, QStringLiteral("  "));
    ImprimeLinea(1, tipoPuerto, CorteVale);
}
