/*
 * Runs the close of the working day and mails its document. Ok leads to CierreDelDia, which
 * refuses while tills are open, hands the run to CierraDia with a callback that drives the
 * progress bar, and stops at every outcome but Cerrado. After a finished close it reads the
 * document back and passes the mail to EnviarEmail, which keeps a dated log in the hidden
 * txtResultado. The mail comes last, so a failure there leaves the close as it is. ModoLlamada
 * steers both the layout and what Ok does.
 */
#include "cash/tfselfecmes.h"

#include "cash/avisomail.h"
#include "cash/cierrediario.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// ModoLlamada is read while the widgets are built, so it must be set before the dialog is
// constructed. With "CierreDia" the date is read-only and the month choice is hidden.
TFSelFecMes::TFSelFecMes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelFecMes"));
    setWindowTitle(QStringLiteral("Seleccion tipo de filtro"));
    auto* raiz = new QVBoxLayout(this);
    auto* opciones = new QHBoxLayout;
    rbFecha = new QRadioButton(QStringLiteral("Fecha"), this);
    rbFecha->setObjectName(QStringLiteral("rbFecha"));
    rbFecha->setChecked(true);
    rbMes = new QRadioButton(QStringLiteral("Mes"), this);
    rbMes->setObjectName(QStringLiteral("rbMes"));
    opciones->addWidget(rbFecha);
    opciones->addWidget(rbMes);
    opciones->addStretch();
    raiz->addLayout(opciones);
    auto* fila = new QHBoxLayout;
    EdFecDesde = new QLineEdit(this);
    EdFecDesde->setObjectName(QStringLiteral("EdFecDesde"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (int m = 1; m <= 12; ++m)
        ComboBox1->addItem(ObtieneNombreMes(m).toUpper());
    fila->addWidget(EdFecDesde);
    fila->addWidget(ComboBox1);
    raiz->addLayout(fila);
    PnMail = PanelProcesandoMail(this, raiz);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A 0 to 1 range at value 0 draws an empty bar; 0 to 0 would make Qt show its moving busy
    // indicator.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    raiz->addWidget(ProgressBar1);
    stReg = new QLabel(this);
    stReg->setObjectName(QStringLiteral("stReg"));
    stReg->hide();
    raiz->addWidget(stReg);
    // Owned by the dialog but hidden and in no layout: it serves as the store that Anota appends
    // to.
    txtResultado = new QPlainTextEdit(this);
    txtResultado->setObjectName(QStringLiteral("txtResultado"));
    txtResultado->setReadOnly(true);
    txtResultado->hide();
    BtOk = new QPushButton(QStringLiteral("&Ok."), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtAbandona = new QPushButton(QStringLiteral("Salir"), this);
    BtAbandona->setObjectName(QStringLiteral("BtAbandona"));
    BotonesCierre(raiz, BtOk, BtAbandona);
    AlPulsar(BtOk, this, &TFSelFecMes::BtOkClick);
    AlPulsar(BtAbandona, this, &TFSelFecMes::BtAbandonaClick);
    FechaHaciaOk(this, EdFecDesde, BtOk, [this] { EdFecDesdeExit(); });
    if (ModoLlamada == u"CierreDia") {
        EdFecDesde->setReadOnly(true);
        EdFecDesde->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
        rbMes->hide();
        ComboBox1->hide();
    }
    resize(330, 170);
    setFixedSize(size());
}

void TFSelFecMes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSelFecMes::FormActivate()
{
    ComboBox1->setEnabled(false);
    EdFecDesde->setText(CampoPGenerales(QStringLiteral("FechaApta")));
    EdFecDesde->setFocus();
}

// A read-only date came from the parameters and is left alone; a typed one is replaced by what
// ValidaFecha returns.
void TFSelFecMes::EdFecDesdeExit()
{
    if (!EdFecDesde->isReadOnly())
        EdFecDesde->setText(ValidaFecha(EdFecDesde->text()));
}

void TFSelFecMes::BtAbandonaClick() { reject(); }

void TFSelFecMes::BtOkClick()
{
    // The screen closes at the end, whatever the outcome.
    struct Cierra {
        TFSelFecMes* f;
        // Being in a destructor, accept() also runs when CierreDelDia leaves by an early return.
        // The dialog result is therefore Accepted even after a refused close and says nothing
        // about success.
        ~Cierra() { f->accept(); }
    } cierra{this};
    if (ModoLlamada == u"CierreDia")
        CierreDelDia();
}

void TFSelFecMes::Anota(const QString& texto)
{
    // No separator is added after the date, so callers begin their text with a space.
    txtResultado->appendPlainText(QDateTime::currentDateTime().toString(Qt::TextDate) + texto);
}

void TFSelFecMes::CierreDelDia()
{
    // The working date being closed, as stored, for the whole run.
    const QString fechaApta = CampoPGenerales(QStringLiteral("FechaApta"));
    const QString local = NombreLocalVta();
    // The text is asked for again at each call, so the message names the tills open at that moment
    // and not those of the first check.
    const auto refusa = [this] {
        Mensajes::Muestra(TextoCajasAbiertas(), {}, Mensajes::Icono::Pregunta, Mensajes::Ok);
        BtAbandona->setFocus();
    };
    // Checked before anything is marked or shown as running; CierraDia can still answer
    // CajasAbiertas, which ends in the same refusal.
    if (!TextoCajasAbiertas().isEmpty()) {
        refusa();
        return;
    }
    Parametro18 = QStringLiteral("1");
    stReg->show();
    const auto avance = [this](qint64 hecho, qint64 total) {
        // The upper limit is at least 1, again to avoid the busy indicator when total is 0. The
        // value is capped because QProgressBar ignores one outside its range: 5 done of 3 draws a
        // full bar while the label says 5.
        ProgressBar1->setRange(0, int(std::max<qint64>(1, total)));
        ProgressBar1->setValue(int(std::min(hecho, total)));
        stReg->setText(QString::number(hecho));
    };
    QString mesa;
    switch (CierraDia(ImpValPto, fechaApta, RelojVenta::Hoy(), avance, &mesa)) {
    case ResultadoCierreDiario::CajasAbiertas:
        refusa();
        return;
    case ResultadoCierreDiario::MesaConPedido:
        Mensajes::Aviso(TextoMesaConPedido(mesa));
        BtAbandona->setFocus();
        return;
    case ResultadoCierreDiario::ErrorImpresion:
        return;   // the printer's message has been shown; nothing was written
    case ResultadoCierreDiario::YaCerrado:
        Mensajes::Aviso(QStringLiteral("El Cierre Diario del ") + fechaApta +
                        QStringLiteral(" ya fue efectuado desde otra estacion."));
        return;
    case ResultadoCierreDiario::Cerrado:
        break;
    }
    // The tables were freed inside the close.
    Parametro24 = QStringLiteral("1");
    Mensajes::Informa(QStringLiteral("Proceso finalizado con exito."));

    PnMail->show();
    BtOk->setEnabled(false);
    BtAbandona->setEnabled(false);
    // Lets the notice and the disabled buttons be painted before the send holds up this thread.
    // User input is left out, so no click is handled halfway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QStringList lineas;
    QFile documento(DocumentoCierre(fechaApta));
    // A document that can't be opened leaves lineas empty, and the mail still goes out with the
    // body built from the date and the local.
    if (documento.open(QIODevice::ReadOnly))
        lineas = LineasCorreoDocumento(documento.readAll());
    const QStringList cuerpo = CuerpoCorreoCierre(fechaApta, lineas, local);
    const QString remitente = local.isEmpty() ? QStringLiteral("Local") : local;
    if (EnviarEmail(ServidorCorreoCierre(), CorreoCierreDiario(cuerpo, remitente)))
        Mensajes::Informa(QStringLiteral("Mensaje enviado correctamente."));
    BtOk->setEnabled(true);
    BtAbandona->setEnabled(true);
    PnMail->hide();
}

bool TFSelFecMes::EnviarEmail(const Correo::Servidor& servidor, const Correo::Mensaje& mensaje)
{
    // Without a sender it returns before connecting and before writing to the log.
    if (mensaje.remitente.trimmed().isEmpty())
        return false;
    Anota(QStringLiteral(" Conectando con el servidor ") + servidor.host);
    // The whole exchange takes place in this call; the log lines that follow are derived from its
    // result once it is over.
    const Correo::Resultado r = Correo::Envia(servidor, mensaje);
    // A failed connection is logged and shown in a message, while a failed send further down is
    // only logged.
    if (r.falla == Correo::Falla::Conexion) {
        Anota(QStringLiteral(" Error al conectar al servidor SMTP. ECorreo ") + r.error);
        Mensajes::Error(QStringLiteral("Error al conectar con servidor SMTP: ") + r.error);
        Anota(QStringLiteral(" Error al enviar mensaje. ECorreo ") + r.error);
        return false;
    }
    Anota(QStringLiteral(" Conectado a ") + servidor.host);
    if (r.falla == Correo::Falla::Envio) {
        Anota(QStringLiteral(" Error al enviar mensaje. ECorreo ") + r.error);
        return false;
    }
    Anota(QStringLiteral(" Mensaje enviado correctamente"));
    return true;
}
