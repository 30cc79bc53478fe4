/*
 * Lets the user compose a comment from preset buttons, an on-screen keyboard or direct typing, all
 * of which end up in the one text box EdAlfa. The result travels through globals, not through a
 * return value: the switch button sets DestinoMensaje, and leaving the dialog sets or clears
 * ComentarioLinea. The preset functions stand outside the class because TFComentProd builds its
 * own buttons with them. FormActivate must run before the user types, since it loads the captions
 * and resets the destination.
 */
#include "tableservice/tfcomentario.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "platform/formas.h"
#include "tableservice/botonesteclado.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tecladoalfa.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QVector<QPushButton*> CreaBotonesPreset(QWidget* padre, QGridLayout* rejilla, const std::function<void(int)>& alPulsar)
{
    QVector<QPushButton*> r;
    for (int n = 1; n <= 20; ++n) {
        auto* b = new QPushButton(padre);
        b->setObjectName(QStringLiteral("sP%1").arg(n));
        // Without focus on the buttons the text box keeps the cursor while presets are pressed.
        // Auto-default is off because Enter in a QDialog would otherwise press one of them.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
        // The callback is captured by value, so it stays valid after this function returns. With
        // padre as the context, the connection ends when padre is destroyed.
        QObject::connect(b, &QPushButton::clicked, padre, [alPulsar, n] { EjecutaProtegido([&] { alPulsar(n); }); });
        // Numbers start at 1 and grid cells at 0: button 7 lands in row 1, column 1, and button 20
        // in row 3, column 4.
        rejilla->addWidget(b, (n - 1) / 5, (n - 1) % 5);
        r << b;
    }
    return r;
}

void CargaCaptionsPreset(const QVector<QPushButton*>& botones)
{
    TTable& pg = Dt1->TPGenerales;
    QStringList campos;
    for (int n = 1; n <= botones.size(); ++n)
        campos << QStringLiteral("Boton%1").arg(n);
    // The fields are reread before the captions are set, so a change to the presets made elsewhere
    // shows up when the dialog opens.
    pg.RefrescaCampos(campos);
    for (int n = 1; n <= botones.size(); ++n)
        botones[n - 1]->setText(pg.FieldByName(campos[n - 1]).AsString().trimmed());
}

QString AgregaPreset(const QString& texto, int n)
{
    // The table holds addresses, not texts. It is built once, yet each press reads the current
    // value of the global.
    static QString* const presets[20] = {
        &ComentarioBoton1,  &ComentarioBoton2,  &ComentarioBoton3,  &ComentarioBoton4,  &ComentarioBoton5,
        &ComentarioBoton6,  &ComentarioBoton7,  &ComentarioBoton8,  &ComentarioBoton9,  &ComentarioBoton10,
        &ComentarioBoton11, &ComentarioBoton12, &ComentarioBoton13, &ComentarioBoton14, &ComentarioBoton15,
        &ComentarioBoton16, &ComentarioBoton17, &ComentarioBoton18, &ComentarioBoton19, &ComentarioBoton20};
    // A number outside 1 to 20 returns the text unchanged and keeps the index below within the
    // array.
    if (n < 1 || n > 20)
        return texto;
    return texto + u' ' + *presets[n - 1];
}

TFComentario::TFComentario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FComentario"));
    setWindowTitle(QStringLiteral("Comentario adicional"));
    auto* raiz = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    sP = CreaBotonesPreset(this, rejilla, [this](int n) { sPClick(n); });
    raiz->addLayout(rejilla);

    auto* destino = new QHBoxLayout;
    stMsge = new EtiquetaPulsable(this, QStringLiteral("stMsge"));
    stMsge->setText(QStringLiteral("Mensaje al Producto"));
    QFont f = stMsge->font();
    f.setPointSize(14);
    f.setBold(true);
    stMsge->setFont(f);
    stMsge->setStyleSheet(QStringLiteral("color: navy;"));
    btMsge = new QPushButton(QStringLiteral("Producto / Comanda"), this);
    btMsge->setObjectName(QStringLiteral("btMsge"));
    btMsge->setFocusPolicy(Qt::NoFocus);
    btMsge->setMinimumHeight(40);
    destino->addWidget(stMsge, 1);
    destino->addWidget(btMsge);
    raiz->addLayout(destino);

    EdAlfa = new QPlainTextEdit(this);
    EdAlfa->setObjectName(QStringLiteral("EdAlfa"));
    EdAlfa->setFixedHeight(70);
    QFont fe = EdAlfa->font();
    fe.setPointSize(13);
    EdAlfa->setFont(fe);
    raiz->addWidget(EdAlfa);

    const TecladoAlfa teclado = CreaTecladoAlfa(
        this, true, [this] { return EdAlfa->toPlainText(); },
        [this](const QString& t) {
            EdAlfa->setPlainText(t);
            // setPlainText puts the cursor back at the start, so it is moved to the end for the
            // next typed character.
            EdAlfa->moveCursor(QTextCursor::End);
            EdAlfa->setFocus();
        });
    raiz->addWidget(teclado.panel);

    AgregaBotonesOkSalir(this, raiz, BitOk, BitSalir);

    connect(stMsge, &EtiquetaPulsable::pulsada, this, [this] { EjecutaProtegido([this] { stMsgeClick(); }); });
    AlPulsar(btMsge, this, &TFComentario::stMsgeClick);
    AlPulsar(BitOk, this, &TFComentario::BitOkClick);
    AlPulsar(BitSalir, this, &TFComentario::BitSalirClick);

    resize(720, 600);
    setFixedSize(size());
}

void TFComentario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFComentario::FormActivate()
{
    CargaCaptionsPreset(sP);
    // The destination is a global that may still hold "2" from an earlier use, so it is reset
    // together with its label.
    DestinoMensaje = QStringLiteral("1");
    stMsge->setText(QStringLiteral("Mensaje al Producto"));
    EdAlfa->setFocus();
}

void TFComentario::sPClick(int n)
{
    EdAlfa->setPlainText(AgregaPreset(EdAlfa->toPlainText(), n));
    EdAlfa->moveCursor(QTextCursor::End);
    EdAlfa->setFocus();
}

// Switches between product ("1") and whole order ("2"). The text is copied to MensajeComanda at
// the moment of the switch to "2"; the switch back changes only the label and the destination.
void TFComentario::stMsgeClick()
{
    if (DestinoMensaje == u"1") {
        stMsge->setText(QStringLiteral("Mensaje a la Comanda"));
        DestinoMensaje = QStringLiteral("2");
        MensajeComanda = EdAlfa->toPlainText();
    } else {
        stMsge->setText(QStringLiteral("Mensaje al Producto"));
        DestinoMensaje = QStringLiteral("1");
    }
}

void TFComentario::BitOkClick()
{
    ComentarioLinea = EdAlfa->toPlainText();
    accept();
}

void TFComentario::BitSalirClick()
{
    // Leaving clears the comment, so the caller finds an empty text and not one from an earlier
    // dialog.
    ComentarioLinea.clear();
    reject();
}
