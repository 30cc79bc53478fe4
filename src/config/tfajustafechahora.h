// Asks the fiscal printer's new date and time. Answers in Parametro1: the
// caller puts "2" before opening, "Ok." leaves ddmmyyyyhhmm there, and "2"
// after closing means the user abandoned.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFAjustaFechaHora : public QDialog {
    Q_OBJECT
public:
    explicit TFAjustaFechaHora(QWidget* parent);

    QLineEdit* EdFecDesde;    // "Nueva Fecha:"
    QLineEdit* EdHora;        // "Nueva Hora:"
    QPushButton* BitOk;       // "Ok."
    QPushButton* BitAbandona; // "Abandona"

    void FormActivate();
    void EdFecDesdeExit();
    void EdHoraExit();
    void BitOkClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool activada_ = false;
};
