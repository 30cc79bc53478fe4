/*
 * Shows message boxes or, with the script on, records them and answers from a queue without
 * waiting. One static state holds the switch, the queued answers and the record, so all callers
 * share them. The short forms go through Muestra with fixed icons and buttons, while Pausa has its
 * own path because it takes no answer. Answers have to be queued before the code that asks for
 * them runs.
 */
#include "platform/mensajes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace Mensajes {
namespace {

struct Estado {
    bool guion = false;
    QList<int> respuestas;
    QList<Registro> mostrados;
};

Estado& E()
{
    static Estado e;
    return e;
}

// An explicit default wins. Otherwise the order of the list decides, not the bit values: No |
// Cancelar gives No, although Cancelar is the lower bit.
int BotonPorDefecto(int botones, int porDefecto)
{
    if (porDefecto != Ninguno)
        return porDefecto;
    for (int b : {Ok, Si, Reintentar, Ignorar, No, Cancelar, Abortar})
        if (botones & b)
            return b;
    return Ok;
}

QMessageBox::Icon IconoQt(Icono i)
{
    switch (i) {
    case Icono::Informacion: return QMessageBox::Information;
    case Icono::Aviso: return QMessageBox::Warning;
    case Icono::Error: return QMessageBox::Critical;
    case Icono::Pregunta: return QMessageBox::Question;
    case Icono::Ninguno: break;
    }
    return QMessageBox::NoIcon;
}

// Ties each Boton to Qt's button and its label. Muestra reads the table one way to build the box
// and the other way to translate the click.
const struct {
    Boton boton;
    QMessageBox::StandardButton qt;
    const char* texto;
} kBotones[] = {
    {Ok, QMessageBox::Ok, "Aceptar"},        {Si, QMessageBox::Yes, "Si"},
    {No, QMessageBox::No, "No"},             {Cancelar, QMessageBox::Cancel, "Cancelar"},
    {Abortar, QMessageBox::Abort, "Abortar"}, {Reintentar, QMessageBox::Retry, "Reintentar"},
    {Ignorar, QMessageBox::Ignore, "Ignorar"},
};

}  // namespace

int Muestra(const QString& texto, const QString& titulo, Icono icono, int botones, int porDefecto)
{
    if (botones == Ninguno)
        botones = Ok;
    Estado& e = E();
    if (e.guion) {
        // A queued answer is returned as it stands, without being matched against the buttons
        // offered.
        int r = e.respuestas.isEmpty() ? BotonPorDefecto(botones, porDefecto) : e.respuestas.takeFirst();
        e.mostrados.append({texto, titulo, icono, botones, r});
        return r;
    }
    QMessageBox caja(IconoQt(icono), titulo.isEmpty() ? QApplication::applicationName() : titulo, texto,
                     QMessageBox::NoButton, QApplication::activeWindow());
    for (const auto& b : kBotones) {
        if (botones & b.boton) {
            QPushButton* p = caja.addButton(b.qt);
            p->setText(QString::fromUtf8(b.texto));
            if (b.boton == BotonPorDefecto(botones, porDefecto))
                caja.setDefaultButton(p);
        }
    }
    caja.exec();
    const auto elegido = caja.standardButton(caja.clickedButton());
    for (const auto& b : kBotones)
        if (b.qt == elegido)
            return b.boton;
    // Reached only when the click matches no row of the table. A lone Ok is also Qt's escape
    // button, so closing such a box has already returned Ok above.
    return (botones & Cancelar) ? Cancelar : No;
}

void Informa(const QString& texto, const QString& titulo) { Muestra(texto, titulo, Icono::Informacion, Ok); }
void Aviso(const QString& texto, const QString& titulo) { Muestra(texto, titulo, Icono::Aviso, Ok); }
void Error(const QString& texto, const QString& titulo) { Muestra(texto, titulo, Icono::Error, Ok); }

bool Pregunta(const QString& texto, const QString& titulo)
{
    // With the script on and the queue empty, the default is Si and this returns true.
    return Muestra(texto, titulo, Icono::Pregunta, Si | No) == Si;
}

void Pausa(const QString& texto, int milisegundos)
{
    Estado& e = E();
    if (e.guion) {
        // Takes nothing from the queue, so an answer meant for the next question stays there.
        e.mostrados.append({texto, {}, Icono::Informacion, Ninguno, Ninguno});
        return;
    }
    QMessageBox caja(QMessageBox::Information, QApplication::applicationName(), texto, QMessageBox::NoButton,
                     QApplication::activeWindow());
    caja.setStandardButtons(QMessageBox::NoButton);
    // The box is the timer's context: if it is closed early and destroyed, the pending shot is
    // dropped.
    QTimer::singleShot(milisegundos, &caja, &QMessageBox::accept);
    caja.exec();
}

void ActivaGuion(bool activo) { E().guion = activo; }
bool GuionActivo() { return E().guion; }
void EncolaRespuesta(int boton) { E().respuestas.append(boton); }
const QList<Registro>& Mostrados() { return E().mostrados; }

QStringList TextosMostrados()
{
    QStringList t;
    for (const auto& r : E().mostrados)
        t << r.texto;
    return t;
}

// The switch stays as it was; only the answers and the record are emptied.
void LimpiaGuion()
{
    E().respuestas.clear();
    E().mostrados.clear();
}

}  // namespace Mensajes
