// The pieces many dialogs are built from beyond a single control (those are in
// controles.h): the band that heads a dialog, the large title line of the
// register's entry forms, the notice shown while a dialog works, a push button
// with one of the style's standard icons, and the row of buttons at a dialog's
// foot. Each control keeps the component
// name it is given as objectName, so tests find it as they find any other.
#pragma once

#include <QBoxLayout>
#include <QFont>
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

// A title in bold, four points larger than the dialog's font.
inline QLabel* TituloForma(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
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

// The buttons in a row, pushed to the right when alDerecha.
inline QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> botones, bool alDerecha = false)
{
    auto* fila = new QHBoxLayout;
    if (alDerecha)
        fila->addStretch();
    for (QPushButton* b : botones)
        fila->addWidget(b);
    return fila;
}
