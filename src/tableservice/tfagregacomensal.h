// Changes the covers of the current table (SalonActual, MesaActual) with plus
// and minus buttons. In: Parametro12 the current covers, Parametro22 a text
// added to the caption.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFAgregaComensal : public QDialog {
    Q_OBJECT
public:
    explicit TFAgregaComensal(QWidget* parent);

    QLabel* Label1;
    QLabel* stNumComensal;
    QLabel* StaticText1;
    QLabel* stNuevo;
    QLabel* Label2;
    QLabel* stAfterAgrega;
    QPushButton* BitSuma;
    QPushButton* BitResta;
    QPushButton* BitAcepta;
    QPushButton* BitAbandona;

    void FormActivate();
    void BitSumaClick();
    void BitRestaClick();
    void BitAceptaClick();
    void BitAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Suma(int cambio);
    bool activada_ = false;
};
