// Every message box and confirmation of the program goes through here, so that
// tests can read what was said and answer for the user.
#pragma once

#include <QList>
#include <QString>

namespace Mensajes {

enum Boton {
    Ninguno = 0,
    Ok = 0x01,
    Cancelar = 0x02,
    Si = 0x04,
    No = 0x08,
    Abortar = 0x10,
    Reintentar = 0x20,
    Ignorar = 0x40
};

enum class Icono { Ninguno, Informacion, Aviso, Error, Pregunta };

// Shows a modal box with the given buttons (an OR of Boton) and returns the one
// chosen; closing the box answers Cancelar, or No when there is no Cancelar.
int Muestra(const QString& texto, const QString& titulo, Icono icono, int botones,
            int porDefecto = Ninguno);

void Informa(const QString& texto, const QString& titulo = {});
void Aviso(const QString& texto, const QString& titulo = {});
void Error(const QString& texto, const QString& titulo = {});
// Yes/No question; true for Si.
bool Pregunta(const QString& texto, const QString& titulo = {});

// A notice shown for a while without waiting for the user ("Articulo no
// disponible. "): recorded like a box in tests, where it does not wait.
void Pausa(const QString& texto, int milisegundos);

// ---- for tests ---------------------------------------------------------
struct Registro {
    QString texto;
    QString titulo;
    Icono icono = Icono::Ninguno;
    int botones = Ok;
    int respuesta = Ok;
};

// With the script on, no box is shown: each one is recorded and answered with
// the next queued answer, or with its default button (the first of Ok, Si,
// Reintentar) when the queue is empty.
void ActivaGuion(bool activo);
bool GuionActivo();
void EncolaRespuesta(int boton);
const QList<Registro>& Mostrados();
QStringList TextosMostrados();
void LimpiaGuion();

}  // namespace Mensajes
