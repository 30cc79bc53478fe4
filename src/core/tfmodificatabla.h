// Adds rows to, or edits the current row of, the code-and-name table in
// TablaActual: AccionHelp 1 adds (the dialog stays open for the next row),
// 2 modifies the current row and closes.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFModificaTabla : public QDialog {
    Q_OBJECT
public:
    explicit TFModificaTabla(QWidget* parent);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormActivate();
    void Button1Click();
    void Button2Click();
    void GrabaDatos();
    void Edit1Exit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
};
