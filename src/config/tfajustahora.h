// Asks whether the fiscal printer's clock goes one hour forward or back.
// Answers in Parametro1: "1" forward, "0" back, "2" abandoned (the caller
// puts "2" before opening, so closing the window answers the same).
#pragma once

#include <QDialog>

class QPushButton;

class TFAjustaHora : public QDialog {
    Q_OBJECT
public:
    explicit TFAjustaHora(QWidget* parent);

    QPushButton* BitSuma;     // "Sumar 1 hora"
    QPushButton* BitResta;    // "Restar 1 hora"
    QPushButton* BitAbandona; // "Abandona"

    void Responde(const QString& respuesta);

protected:
    void showEvent(QShowEvent* e) override;
};
