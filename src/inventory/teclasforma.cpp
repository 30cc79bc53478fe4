/*
 * Filters the key presses of the watched controls: the form's own handler sees each key first, and
 * an Enter it did not take moves the focus onward. The filter is a child of the form, so Qt
 * deletes it with the form.
 */
#include "inventory/teclasforma.h"

#include "platform/formas.h"

#include <QAbstractButton>
#include <QKeyEvent>

TeclasForma::TeclasForma(QWidget* forma, Especial especial)
    : QObject(forma), forma_(forma), especial_(std::move(especial))
{
}

void TeclasForma::Vigila(std::initializer_list<QWidget*> controles)
{
    for (QWidget* w : controles)
        w->installEventFilter(this);
}

bool TeclasForma::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, e);
    auto* control = qobject_cast<QWidget*>(objeto);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (especial_ && control) {
        bool atendida = false;
        EjecutaProtegido([&] { atendida = especial_(control, tecla); });
        if (atendida)
            return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !qobject_cast<QAbstractButton*>(objeto)) {
        // Leaving the control runs its checks; one that sends the focus back keeps it.
        QWidget* siguiente = control ? control->nextInFocusChain() : nullptr;
        // The focus chain is a ring, so coming back to the starting control means no other one can
        // take the focus. Disabled, hidden and non-Tab controls are passed over.
        while (siguiente && siguiente != control &&
               (!siguiente->isEnabled() || !siguiente->isVisible() || !(siguiente->focusPolicy() & Qt::TabFocus)))
            siguiente = siguiente->nextInFocusChain();
        if (siguiente && siguiente != control)
            siguiente->setFocus(Qt::TabFocusReason);
        // Enter is consumed even when the focus stays put, so it does not go on to the dialog and
        // press a default button.
        return true;
    }
    return QObject::eventFilter(objeto, e);
}
