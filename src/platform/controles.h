// The small controls most forms build their rows from: an edit of a given
// length, a sunken panel that shows a name or a figure beside a code, and the
// "..." lookup button. Each carries its component name as objectName, so a
// test finds it as it finds any other control of the form.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>

// largo 0 leaves the edit's length free; cifra aligns a figure to the right.
inline QLineEdit* EditControl(QWidget* padre, const char* nombre, int largo = 0, bool cifra = false)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    if (cifra)
        e->setAlignment(Qt::AlignRight);
    return e;
}

inline QLabel* PanelControl(QWidget* padre, const char* nombre, int anchoMinimo = 0, const QString& texto = {})
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (anchoMinimo > 0)
        l->setMinimumWidth(anchoMinimo);
    return l;
}

// conFoco: the button takes the focus on Tab like the edits; most forms leave
// it to the code edits, whose function key opens the same lookup.
inline QToolButton* LupaControl(QWidget* padre, const char* nombre, const QString& ayuda = {}, bool conFoco = false)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(QStringLiteral("..."));
    if (!ayuda.isEmpty())
        b->setToolTip(ayuda);
    if (!conFoco)
        b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A push button that Enter in an edit of its form does not press.
inline QPushButton* BotonControl(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {})
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    if (!ayuda.isEmpty())
        b->setToolTip(ayuda);
    b->setAutoDefault(false);
    return b;
}
