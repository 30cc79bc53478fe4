// Comment dialogs of the touch screens: TFComentario writes a comment for the
// selected order line or a message for the whole order and hands it back in
// ComentarioLinea, DestinoMensaje and MensajeComanda.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QGridLayout;
class EtiquetaPulsable;

// The twenty preset buttons sP1 .. sP20 in rows of five; alPulsar gets the
// number of the button pressed.
QVector<QPushButton*> CreaBotonesPreset(QWidget* padre, QGridLayout* rejilla,
                                        const std::function<void(int)>& alPulsar);
// Captions of the preset buttons from PGenerales.Boton1 .. Boton20, read afresh.
void CargaCaptionsPreset(const QVector<QPushButton*>& botones);
// A preset's effect on the text: the text, one space, the preset.
QString AgregaPreset(const QString& texto, int n);

class TFComentario : public QDialog {
    Q_OBJECT
public:
    explicit TFComentario(QWidget* parent);

    QVector<QPushButton*> sP;   // sP[0] is sP1
    EtiquetaPulsable* stMsge;
    QPushButton* btMsge;
    QPlainTextEdit* EdAlfa;
    QPushButton* BitOk;
    QPushButton* BitSalir;

    void FormActivate();
    void sPClick(int n);
    void stMsgeClick();
    void BitOkClick();
    void BitSalirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
