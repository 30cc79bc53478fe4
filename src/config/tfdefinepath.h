// The data folder chooser: where this workstation finds the shared tables.
// The station screen opens it in the mode "Estacion" with its own open
// station table in TablaActual and the folder shown in Parametro1; accepting
// writes the row's PathDbfs at once and points the running PathDatos and
// PathDbfs at the new folder. Tables already open stay where they are until
// the next start.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFDefinePath : public QDialog {
    Q_OBJECT
public:
    explicit TFDefinePath(QWidget* parent);

    QLineEdit* EdPath;
    QToolButton* SpCarpeta;   // the folder chooser
    QPushButton* BitAcepta;   // "A&ceptar"
    QPushButton* BitAbandona; // "A&bandona"

    void FormActivate();
    void SpCarpetaClick();
    void BitAceptaClick();
    void BitAbandonaClick();

    // Where the folder chooser starts: the drive root "C:\" as this host maps it.
    static QString CarpetaInicial();

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
};
