/*
 * Asks for a date, prints that day's close ticket again and then mails its close document, all
 * from one press of btOk. FormActivate proposes the date, EdFechaExit passes it through
 * ValidaFecha, and btOkClick carries it through printing, reading the document and sending.
 * Printing comes first, and a failure there ends the run with the dialog still open for another
 * try. Once the mail stage has begun the dialog closes whatever the outcome, after the message
 * that reports it.
 */
#include "cash/tfreimpcierdiario.h"

#include "cash/avisomail.h"
#include "cash/cierrediario.h"
#include "core/caja_base.h"
#include "core/globales.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFReimpcierDiario::TFReimpcierDiario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FReimpcierDiario"));
    setWindowTitle(QStringLiteral("Reimpresion Cierre diario"));
    auto* raiz = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Fecha a Reimprimir:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EdFecha = new QLineEdit(this);
    EdFecha->setObjectName(QStringLiteral("EdFecha"));
    fila->addWidget(Label1);
    fila->addWidget(EdFecha);
    raiz->addLayout(fila);
    PnMail = PanelProcesandoMail(this, raiz);
    btOk = new QPushButton(QStringLiteral("Ok."), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btNo = new QPushButton(QStringLiteral("No"), this);
    btNo->setObjectName(QStringLiteral("btNo"));
    BotonesCierre(raiz, btOk, btNo);
    AlPulsar(btOk, this, &TFReimpcierDiario::btOkClick);
    AlPulsar(btNo, this, &TFReimpcierDiario::btNoClick);
    FechaHaciaOk(this, EdFecha, btOk, [this] { EdFechaExit(); });
    resize(320, 130);
    setFixedSize(size());
}

void TFReimpcierDiario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFReimpcierDiario::FormActivate()
{
    // Right after a close the working date is the next day: the day before
    // names the closed one.
    const QDate trabajo = FechaTrabajo();
    // A working date of 1 March 2023 proposes 28 February 2023; with no valid working date the
    // field is left empty.
    EdFecha->setText(trabajo.isValid() ? EscribeFechaCorta(trabajo.addDays(-1)) : QString());
}

void TFReimpcierDiario::EdFechaExit() { EdFecha->setText(ValidaFecha(EdFecha->text())); }

void TFReimpcierDiario::btNoClick() { reject(); }

// Turns the waiting state on or off. The mail is sent from inside btOkClick, before control
// returns to the main event loop, so without processEvents the panel might not be painted in time.
// User input is left out so that no click or key is handled halfway through the job.
void TFReimpcierDiario::Espera(bool esperando)
{
    btOk->setEnabled(!esperando);
    btNo->setEnabled(!esperando);
    PnMail->setVisible(esperando);
    if (esperando)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFReimpcierDiario::btOkClick()
{
    EdFechaExit();   // a text that is no date stops here, with its message
    const QString fecha = EdFecha->text();
    const QString documento = DocumentoCierre(fecha);
    const QString local = NombreLocalVta();
    // ImprimeCierreDiario is given only the printer, so the call mode and the date go into these
    // globals before the call.
    ModoLlamada = QStringLiteral("ReimpDiario");
    Parametro1 = fecha;
    if (!ImprimeCierreDiario(ImpValPto))
        return;   // the printer's message has been shown
    Espera(true);
    // The destructor runs on each way out from here on, the early return included. Being declared
    // before the file and the result, alFinal is destroyed after them, once the messages below
    // have been answered.
    struct AlFinal {
        TFReimpcierDiario* f;
        ~AlFinal()
        {
            f->Espera(false);
            f->accept();
        }
    } alFinal{this};
    QFile archivo(documento);
    if (!archivo.open(QIODevice::ReadOnly)) {
        Mensajes::Error(QStringLiteral("No se pudo leer el cierre ") + documento + QStringLiteral(": ") +
                        archivo.errorString());
        return;
    }
    const QStringList cuerpo = CuerpoCorreoCierre(fecha, LineasCorreoDocumento(archivo.readAll()), local);
    const Correo::Resultado r = Correo::Envia(ServidorCorreoCierre(), CorreoCierreDiario(cuerpo, local));
    switch (r.falla) {
    case Correo::Falla::Conexion:
        Mensajes::Error(QStringLiteral("Error al conectar con servidor SMTP: ") + r.error);
        Mensajes::Error(QStringLiteral("** Error: No se ha podido conectar con el servidor de email."));
        break;
    case Correo::Falla::Envio:
        Mensajes::Error(QStringLiteral("Error al enviar e-mail: ") + r.error);
        break;
    case Correo::Falla::Ninguna:
        Mensajes::Informa(QStringLiteral("Mensaje enviado correctamente."));
        Mensajes::Informa(QStringLiteral("Mensaje enviado correctamente."));
        break;
    }
}
