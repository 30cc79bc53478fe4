// The installation-wide note pad: one text kept in the table Comentar, read
// when the pad opens and written back, in any way it closes (never when the
// read failed).
#pragma once

#include "platform/table.h"

#include <QDialog>

class QPlainTextEdit;

class TFNotasImportantes : public QDialog {
    Q_OBJECT
public:
    explicit TFNotasImportantes(QWidget* parent);

    QPlainTextEdit* Memo1;
    TTable TComentar{this, QStringLiteral("TComentar")};

    void FormActivate();
    void FormClose();

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
    bool leida_ = false;   // the stored note reached the memo
};
