// The controls the report selectors build their rows from: a code or date
// edit, a sunken panel naming what the code stands for, and the "..." lookup
// button beside it.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QToolButton>

inline QLineEdit* EditSelector(QWidget* padre, const char* nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

inline QLabel* NombreSelector(QWidget* padre, const char* nombre, const QString& texto, int anchoMinimo)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(anchoMinimo);
    return l;
}

// conFoco: the button takes the focus on Tab like the edits (the date
// selector's); the others leave it to the code edits.
inline QToolButton* LupaSelector(QWidget* padre, const char* nombre, bool conFoco = false)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(QStringLiteral("..."));
    if (!conFoco)
        b->setFocusPolicy(Qt::NoFocus);
    return b;
}
