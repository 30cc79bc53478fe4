// The pieces many dialogs are built from beyond a single control (those are in
// controles.h and bloquesforma.h): the band that heads a dialog, the notice
// shown while a dialog works, a push button with one of the style's standard
// icons, and a row of buttons that share the dialog's width. Each control keeps the component
// name it is given as objectName, so tests find it as they find any other.
#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QString>
#include <QStyle>

#include <initializer_list>

// A raised, centred band with the dialog's subject in bold, as high as its text.
inline QLabel* CabeceraForma(QWidget* padre, const QString& texto, const char* nombre = nullptr)
{
    auto* l = new QLabel(texto, padre);
    if (nombre)
        l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px"));
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

// The notice a dialog shows while it works, hidden until then.
inline QLabel* AvisoProceso(QWidget* padre, const char* nombre, bool centrado = true)
{
    auto* l = new QLabel(QStringLiteral("Procesando. Espere . . ."), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    if (centrado)
        l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}

// A push button with a standard icon that Enter in an edit of its form does not press.
inline QPushButton* BotonIcono(QWidget* padre, const char* nombre, const QString& texto, QStyle::StandardPixmap icono,
                               const QString& ayuda = {})
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    if (!ayuda.isEmpty())
        b->setToolTip(ayuda);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setAutoDefault(false);
    return b;
}

// The buttons in a row that share the dialog's width between them (a row
// pushed to the right is FilaBotones, in bloquesforma.h).
inline QHBoxLayout* BotonesAlAncho(std::initializer_list<QPushButton*> botones)
{
    auto* fila = new QHBoxLayout;
    for (QPushButton* b : botones)
        fila->addWidget(b);
    return fila;
}
