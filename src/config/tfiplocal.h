// The workstation's own network address ("Obtener IP local"), which a tablet
// must be given to reach it: each activation adds one line with the first
// local address the network stack reports.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class TFIPLocal : public QDialog {
    Q_OBJECT
public:
    explicit TFIPLocal(QWidget* parent);

    QPlainTextEdit* Memo1;
    QPushButton* BitOk;

    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;
};

// The first address of the workstation's network interfaces that is not a
// loopback one (IPv4 first); the loopback address when there is no other.
QString DireccionLocal();
