// The customer fields of the delivery screens and their on-screen keyboard:
// code, name, address, reference and commune, a keyboard buffer (EdAlfa) and
// the number of the field the keyboard writes into (sFoco, "1" the code to "5"
// the commune). Letters, digits and the blank go to the buffer and from it to
// the chosen field; "-", "." and ":" go only to the buffer, and the field takes
// them with the next key. A copy into the code looks the customer up.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QGridLayout;

// The customer fields by their component names: the keyboard's, and the same
// widgets as the screens that hold a keyboard name them.
struct CamposCliente {
    QLineEdit* EdCodigo = nullptr;
    QLineEdit* EdNombre = nullptr;
    QLineEdit* EdDireccion = nullptr;
    QLineEdit* EdReferencia = nullptr;
    QLineEdit* EdComuna = nullptr;
    QLineEdit* EdAlfa = nullptr;   // the keyboard's buffer
};

class TecladoCliente : public QObject, public CamposCliente {
    Q_OBJECT
public:
    // vaciaCampos: an empty buffer also empties the name, address, reference
    // and commune (the customer pad); otherwise they keep their text (the
    // delivery screen). teclaUno: the component name of the "1" key.
    TecladoCliente(QWidget* padre, bool vaciaCampos, const QString& teclaUno);

    QString sFoco = QStringLiteral("1");
    QHash<QString, QPushButton*> teclas;   // by component name
    QWidget* panelCampos;                  // the five fields with their captions
    QWidget* panelTeclas;                  // the keyboard

    // Runs on every copy into the code and when a field is positioned on the
    // code.
    std::function<void()> alBuscar;

    // Click on field n (1 to 5).
    void Posiciona(int campo);
    // A key: a letter, a digit, "Space", "-", ".", ":", "Back" or "Supr.".
    void Tecla(const QString& tecla);
    // The buffer into the chosen field.
    void Copia();
    // Empties the five fields and the buffer and paints them white.
    void Limpia();
    QLineEdit* Campo(int campo) const;
    // The customer of the code shown: its name, address, commune and
    // reference into their fields; false, with the fields as they were, when
    // the code names none.
    bool MuestraCliente();

private:
    bool vaciaCampos_;
};

// The customer list (with its maintenance buttons): the code chosen, empty
// when the list was left without a choice.
QString EligeClienteDeLista();
