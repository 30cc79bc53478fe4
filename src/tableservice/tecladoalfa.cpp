/*
 * Builds a panel of push buttons that edit a text it never holds itself. A click asks lee for the
 * current text, passes it with the key's effect to AplicaTeclaAlfa and hands the result to
 * escribe. CreaTecladoAlfa lays the keys out row by row, top to bottom, and records each one in
 * teclas under its object name. The text rules stay in AplicaTeclaAlfa, which touches no widget.
 */
#include "tableservice/tecladoalfa.h"

#include "core/texto.h"
#include "platform/formas.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The three command words are matched exactly, the dot of "Supr." included; anything else is
// appended whole, so "ab" with "C" gives "abC".
QString AplicaTeclaAlfa(const QString& texto, const QString& tecla)
{
    if (tecla == u"Space")
        return texto + u' ';
    if (tecla == u"Back")
        return BorraUltimoCaracter(texto, texto);
    if (tecla == u"Supr.")
        return {};
    return texto + tecla;
}

namespace tecladoalfa_detail {

QPushButton* Tecla(QWidget* padre, const QString& nombre, const QString& cara, int ancho)
{
    auto* b = new QPushButton(cara, padre);
    b->setObjectName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // a key of the keyboard.
    b->setAutoDefault(false);
    b->setMinimumSize(ancho, 44);
    QFont f = b->font();
    f.setPointSize(13);
    f.setBold(true);
    b->setFont(f);
    return b;
}

}  // namespace tecladoalfa_detail

TecladoAlfa CreaTecladoAlfa(QWidget* padre, bool conNumeros, const std::function<QString()>& lee,
                            const std::function<void(const QString&)>& escribe,
                            const std::function<void()>& alTeclear)
{
    using tecladoalfa_detail::Tecla;
    TecladoAlfa t;
    t.panel = new QFrame(padre);
    t.panel->setObjectName(QStringLiteral("PnTecladoAlfa"));
    auto* raiz = new QVBoxLayout(t.panel);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(3);
    const auto conecta = [&](QPushButton* b, const QString& efecto) {
        // The callbacks are captured by copy because clicks come after CreaTecladoAlfa has
        // returned; with the panel as context, the connection ends when the panel is destroyed.
        QObject::connect(b, &QPushButton::clicked, t.panel, [lee, escribe, alTeclear, efecto] {
            EjecutaProtegido([&] {
                QApplication::beep();
                escribe(AplicaTeclaAlfa(lee(), efecto));
                if (alTeclear)
                    alTeclear();
            });
        });
    };
    // The three lists run in parallel, one entry per key, and must have the same length.
    const auto fila = [&](const QStringList& caras, const QStringList& nombres, const QStringList& efectos) {
        auto* h = new QHBoxLayout;
        h->setSpacing(3);
        for (int i = 0; i < caras.size(); ++i) {
            QPushButton* b = Tecla(t.panel, nombres[i], caras[i], 46);
            t.teclas.insert(nombres[i], b);
            conecta(b, efectos[i]);
            h->addWidget(b);
        }
        raiz->addLayout(h);
    };
    if (conNumeros) {
        QStringList caras, nombres;
        // d % 10 puts the zero last: 1 to 9 give themselves and 10 gives 0, named BitBtn0.
        for (int d = 1; d <= 10; ++d) {
            caras << QString::number(d % 10);
            nombres << QStringLiteral("BitBtn%1").arg(d % 10);
        }
        fila(caras, nombres, caras);
    }
    for (const QString& letras : {QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL"), QStringLiteral("ZXCVBNM")}) {
        QStringList caras, nombres;
        for (QChar c : letras) {
            caras << QString(c);
            nombres << QStringLiteral("b") + c;
        }
        fila(caras, nombres, caras);
    }
    QStringList caras, nombres, efectos;
    if (conNumeros) {
        caras << QStringLiteral(".") << QStringLiteral("-") << QStringLiteral(":");
        nombres << QStringLiteral("bnPto") << QStringLiteral("bnGuion") << QStringLiteral("bnSlach");
        efectos << QStringLiteral(".") << QStringLiteral("-") << QStringLiteral("/");
    }
    caras << QStringLiteral("Space") << QStringLiteral("Back") << QStringLiteral("Supr.");
    nombres << QStringLiteral("bSpace") << QStringLiteral("BitBack") << QStringLiteral("BitBtnSup");
    efectos << QStringLiteral("Space") << QStringLiteral("Back") << QStringLiteral("Supr.");
    fila(caras, nombres, efectos);
    // This needs the last row built, since the lookup gives null for a name not yet in teclas.
    t.teclas.value(QStringLiteral("bSpace"))->setMinimumWidth(180);
    return t;
}
