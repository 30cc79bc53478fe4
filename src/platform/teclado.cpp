/*
 * Builds the numeric keypad of the touch dialogs and returns its keys by pointer, so the dialog
 * can wire the rest itself. Tecla gives every key the same size, face and focus rule from
 * FormaTeclado. CreaTecladoNumerico makes the panel, connects the ten digits to alDigito and lays
 * out the grid. Back, Sup and Enter are returned unconnected.
 */
#include "platform/teclado.h"

#include "platform/formas.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

namespace {

QPushButton* Tecla(QWidget* padre, const QString& nombre, const QString& texto, const FormaTeclado& forma)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumSize(forma.ancho, forma.alto);
    QFont f = b->font();
    f.setPointSize(forma.puntos);
    f.setBold(true);
    b->setFont(f);
    return b;
}

}  // namespace

TecladoNumerico CreaTecladoNumerico(QWidget* padre, const FormaTeclado& forma,
                                    const std::function<void(int)>& alDigito)
{
    TecladoNumerico t;
    t.panel = new QFrame(padre);
    t.panel->setObjectName(QStringLiteral("PnTeclado"));
    auto* rejilla = new QGridLayout(t.panel);
    for (int d = 0; d <= 9; ++d) {
        t.digitos[d] = Tecla(t.panel, QStringLiteral("BitBtn%1").arg(d), QString::number(d), forma);
        // The digit and the callback are copied into the lambda, since both outlive this call. The
        // panel is the connection's context, so the connection ends with it.
        QObject::connect(t.digitos[d], &QPushButton::clicked, t.panel,
                         [alDigito, d] { EjecutaProtegido([&] { alDigito(d); }); });
    }
    // Row 0 is the top, so the digits fill upwards: 1 gives row 2, column 0, and 9 gives row 0,
    // column 2.
    for (int d = 1; d <= 9; ++d)
        rejilla->addWidget(t.digitos[d], 2 - (d - 1) / 3, (d - 1) % 3);
    t.back = Tecla(t.panel, QStringLiteral("BitBtnBack"), forma.textoBack, forma);
    t.sup = Tecla(t.panel, QStringLiteral("BitBtnSup"), forma.textoSup, forma);
    rejilla->addWidget(forma.backALaIzquierda ? t.back : t.sup, 3, 0);
    rejilla->addWidget(t.digitos[0], 3, 1);
    rejilla->addWidget(forma.backALaIzquierda ? t.sup : t.back, 3, 2);
    t.enter = Tecla(t.panel, QStringLiteral("BitBtnEnter"), QStringLiteral("Enter"), forma);
    rejilla->addWidget(t.enter, 4, 0, 1, 3);
    return t;
}
