// The keys of the inventory's data-entry forms: Enter moves the focus to the
// next control (a button keeps its own Enter, which presses it), and a form
// may take further keys (function keys for the lookups, Esc) before that.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

class TeclasForma : public QObject {
public:
    // especial(control, key): true when the form handled the key.
    using Especial = std::function<bool(QWidget*, int)>;

    TeclasForma(QWidget* forma, Especial especial = {});
    // The controls whose keys pass through here.
    void Vigila(std::initializer_list<QWidget*> controles);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* forma_;
    Especial especial_;
};
