/*
 * Leads a send from the choice of the destination branch to the final message. Leaving the code
 * box only previews the branch; Ok reads its row again, checks it, writes the exchange files and
 * then, for a branch that uses FTP, opens TFClienteFTP. The two dialogs talk through globals:
 * server, user, password, folder and operation must be set before the upload dialog is shown, and
 * ResultadoOk brings its outcome back. Problems found before writing leave the folder alone, while
 * later ones leave the files there and say they are unsent.
 */
#include "exchange/tfenvio.h"

#include "core/cajasfechas.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "exchange/envio.h"
#include "exchange/tfclienteftp.h"
#include "exchange/tfmntlocales.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfenvio_detail {

// Ends in the label of the folder; FormActivate appends PathEnvio below it as a paragraph of its
// own.
const char* const kTexto1 =
    "Esta opcion del sistema, le permitira generar los archivos de transacciones \n"
    "necesarios para el cruce de informacion con los demas locales de venta.\n"
    "\n"
    "Los datos generados quedaran almacenados en la carpeta  con nombre \n"
    "'Envio'. Todos los archivos de envio generados quedaran automaticamente\n"
    "almacenados bajo la carpeta anterior.\n"
    "\n"
    "**Nota:\n"
    "         El archivo de envio que no haya sido enviado,  sera reemplazado\n"
    "por el siguiente archivo de envio.\n"
    "\n"
    "La ruta de acceso a esta carpeta es: ";

const char* const kTexto2 =
    "Por defecto se traspasaran los datos del dia de hoy. Si desea ampliar el\n"
    "rango de seleccion de datos a traspasar, cambie las fechas en el recuadro\n"
    "siguiente.";

// The announcement of each file, by suffix.
QString Anuncio(const char* sufijo)
{
    // Built once, on the first call, and keyed by the same suffix that FormatoEnvio carries.
    static const QHash<QString, QString> textos{
        {QStringLiteral("CmdVta.TXT"), QStringLiteral("Procesando: Comandas Cerradas.")},
        {QStringLiteral("DetCmd.TXT"), QStringLiteral("Procesando: Detalle de Comandas Cerradas.")},
        {QStringLiteral("CmdVtD.TXT"), QStringLiteral("Procesando: Venta Directa.")},
        {QStringLiteral("DetVtD.TXT"), QStringLiteral("Procesando: Detalle de Venta Directa.")},
        {QStringLiteral("Factu.TXT"), QStringLiteral("Procesando: Doc. de Ventas/Compras")},
        {QStringLiteral("DFact.TXT"), QStringLiteral("Procesando: Detalle Doc. Ventas/Compras")},
        {QStringLiteral("Clien.TXT"), QStringLiteral("Procesando: Archivo de Clientes")},
        {QStringLiteral("Prove.TXT"), QStringLiteral("Procesando: Archivo de Proveedores")},
        {QStringLiteral("Docto.TXT"), QStringLiteral("Procesando: Archivo de Documentos")},
        {QStringLiteral("Cajas.TXT"), QStringLiteral("Procesando: Archivo de Cajas")},
    };
    // A suffix without an entry gives an empty string, so the process label goes blank instead of
    // failing.
    return textos.value(QString::fromLatin1(sufijo));
}

// The destination branch's row, read now; false when the code is not there. The
// password (clave may be null) is read only for a branch reached by FTP.
bool LeeLocal(const QString& codigo, QString* nombre, QString* host, QString* usuario, QString* clave,
              QString* usa, QString* path)
{
    // A cursor of this call alone, so the search does not go through the shared Dt1->TLocales that
    // the branch maintenance screen works on.
    CursorPropio c(PathDatos, QStringLiteral("Locales"), QStringLiteral("Codigo"));
    // On false none of the output strings has been touched. Callers that pass long-lived variables
    // must clear them themselves, or they keep the values of the branch read before.
    if (codigo.isEmpty() || !c.tabla.FindKey({codigo}))
        return false;
    // Host and Path are trimmed but the user name is handed over as stored. When clave is given it
    // is overwritten in both cases: a branch without FTP gets an empty string, so no earlier
    // password lingers in it.
    TTable& t = c.tabla;
    *nombre = t.FieldByName(QStringLiteral("Nombre")).AsString();
    *host = t.FieldByName(QStringLiteral("Host")).AsString().trimmed();
    *usuario = t.FieldByName(QStringLiteral("User")).AsString();
    *usa = ExtraeDigitos(t.FieldByName(QStringLiteral("UsaFTP")).AsString());
    // Only a branch reached by FTP needs its password (and the station's key).
    if (clave)
        *clave = *usa == QLatin1String("1")
                     ? LeeSecreto(t.FieldByName(QStringLiteral("Pasword")).AsString(), ClaveTexto::Ftp)
                     : QString();
    *path = t.FieldByName(QStringLiteral("Path")).AsString().trimmed();
    return true;
}

}  // namespace tfenvio_detail

TFEnvio::TFEnvio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FEnvio"));
    setWindowTitle(QStringLiteral("Respaldo de informacion"));
    auto* raiz = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(QString::fromLatin1(tfenvio_detail::kTexto1), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Without focus the two texts stay out of the tab chain, so the focusNextChild of eventFilter
    // does not stop on them.
    Memo1->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(Memo1, 3);
    Memo2 = new QPlainTextEdit(QString::fromLatin1(tfenvio_detail::kTexto2), this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setFocusPolicy(Qt::NoFocus);
    Memo2->setMaximumHeight(70);
    raiz->addWidget(Memo2);

    auto* datos = new QGridLayout;
    // Fills in the two date pointers, which the event filter loop and the AlSalir calls below
    // dereference, so it has to come first.
    PoneCajasFechas(datos, this, EdFecDesde, EdFecHasta);
    datos->addWidget(new QLabel(QStringLiteral("Local de Destino:"), this), 2, 0);
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setFixedWidth(110);
    datos->addWidget(EdCodigo, 2, 1);
    SpBuscar = LupaControl(this, "SpBuscar", QStringLiteral("Selecciona Clientes"), true);
    datos->addWidget(SpBuscar, 2, 2);
    EdDspCodigo = PanelControl(this, "EdDspCodigo", 0, QStringLiteral("?"));
    datos->addWidget(EdDspCodigo, 2, 3);
    datos->setColumnStretch(3, 1);
    raiz->addLayout(datos);

    StProceso = new QLabel(QStringLiteral("Procesando: "), this);
    StProceso->setObjectName(QStringLiteral("StProceso"));
    raiz->addWidget(StProceso);
    ProgressBar1 = BarraAvance(this);
    raiz->addWidget(ProgressBar1);

    BitOk = BotonControl(this, "BitOk", QStringLiteral("&Ok"));
    BAbandona = BotonControl(this, "BAbandona", QStringLiteral("Abandona"));
    raiz->addLayout(FilaBotones({BitOk, BAbandona}, 100));

    // The filter sees the keys before the boxes do, which is what lets Enter, Escape and F8 work
    // as form keys.
    for (QWidget* w : {static_cast<QWidget*>(EdFecDesde), static_cast<QWidget*>(EdFecHasta),
                       static_cast<QWidget*>(EdCodigo)})
        w->installEventFilter(this);
    AlPulsar(BitOk, this, &TFEnvio::BitOkClick);
    AlPulsar(SpBuscar, this, &TFEnvio::SpBuscarClick);
    connect(BAbandona, &QPushButton::clicked, this, &QDialog::reject);
    AlSalir(EdCodigo, this, &TFEnvio::EdCodigoExit);
    AlSalir(EdFecDesde, this, &TFEnvio::EdFecDesdeExit);
    AlSalir(EdFecHasta, this, &TFEnvio::EdFecHastaExit);
    resize(600, 560);
    setFixedSize(size());
}

void TFEnvio::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFEnvio::FormActivate()
{
    // This appends, so a second run would show the folder twice under the text.
    Memo1->appendPlainText(QStringLiteral("     ") + PathEnvio);
    FechasDeHoy(EdFecDesde, EdFecHasta);
    EdCodigo->setFocus();
}

// A convenience for the user: BitOkClick parses and checks both dates by itself and does not rely
// on this having run.
void TFEnvio::EdFecDesdeExit() { NormalizaFecha(EdFecDesde); }

void TFEnvio::EdFecHastaExit() { NormalizaFecha(EdFecHasta); }

void TFEnvio::SpBuscarClick()
{
    // The lookup takes its parameters from globals and answers in CodigoHelp and NombreHelp.
    // CodigoHelp is cleared first so that a non-empty value afterwards can only mean a choice;
    // leaving without one keeps the boxes as they were.
    ModoLlamada = QStringLiteral("Locales");
    HelpConMantencion = 1;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("Locales");
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdCodigo->setText(CodigoHelp);
        EdDspCodigo->setText(NombreHelp);
    }
    EdCodigo->setFocus();
}

void TFEnvio::EdCodigoExit()
{
    // LeeLocal leaves its outputs alone when the code is not found, so without this the server of
    // the previous branch would stay behind an unknown code.
    HostFtp.clear();
    UserFtp.clear();
    PaswordFtp.clear();
    UsaFTP.clear();
    QString nombre, path;
    // The password only when sending.
    if (tfenvio_detail::LeeLocal(EdCodigo->text(), &nombre, &HostFtp, &UserFtp, nullptr, &UsaFTP, &path))
        EdDspCodigo->setText(nombre);
    else
        EdDspCodigo->setText(QStringLiteral("?"));
}

void TFEnvio::Procesa(const QString& texto)
{
    StProceso->setText(texto);
    // setText alone would wait for the event loop, which does not run again until BitOkClick has
    // finished writing; repaint draws the label at once.
    StProceso->repaint();
}

// The order of the steps is the contract: whatever can refuse the send comes before the first file
// is touched. A destination that is not in Locales is not a refusal; its files are still written
// and then reported as unsent.
void TFEnvio::BitOkClick()
{
    const QString destino = EdCodigo->text();
    if (destino.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar codigo de destino. Verifique."));
        EdCodigo->setFocus();
        return;
    }
    const QDate desde = FechaDeTexto(EdFecDesde->text());
    const QDate hasta = FechaDeTexto(EdFecHasta->text());
    // The cursor goes to the box at fault. With both dates invalid that is EdFecDesde; with only
    // the second one invalid, EdFecHasta.
    if (!desde.isValid() || !hasta.isValid()) {
        Mensajes::Error(QStringLiteral("Las fechas del rango no son validas. Verifique."));
        (desde.isValid() ? EdFecHasta : EdFecDesde)->setFocus();
        return;
    }
    // The sender's own code, not the destination's: it names the files and is passed to the
    // writer.
    const QString propio = Dt1->TPGenerales.FieldByName(QStringLiteral("LocalVta")).AsString();
    // The destination as it stands now, and its folder checked before anything is written.
    QString nombre, path;
    const bool existe =
        tfenvio_detail::LeeLocal(destino, &nombre, &HostFtp, &UserFtp, &PaswordFtp, &UsaFTP, &path);
    // EdCodigoExit may have filled these for another code, and a failed LeeLocal does not reset
    // them.
    if (!existe) {
        HostFtp.clear();
        UserFtp.clear();
        PaswordFtp.clear();
        UsaFTP.clear();
    }
    // Applies to branches with and without FTP alike. The path matters because it later becomes
    // part of the remote folder.
    if (existe && (!CodigoLocalValido(destino) || !PathLocalValido(path))) {
        Mensajes::Error(QStringLiteral("El codigo o el Path del local %1 no son validos (\"/\", \"\\\", \"..\"). "
                                       "Corrijalo en el archivo de Locales.").arg(destino));
        return;
    }
    // A password is cleared when the branch's destination changes: nothing
    // goes to a server without the one typed for it.
    if (existe && UsaFTP == QLatin1String("1") && PaswordFtp.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("El local %1 no tiene clave FTP registrada (se borra al cambiar su Host, "
                                       "Usuario o Path).\nIngresela en \"Locales de Venta\" y vuelva a enviar. "
                                       "No se envio ningun archivo.").arg(destino));
        return;
    }

    BitOk->setEnabled(false);
    BAbandona->setEnabled(false);
    // From here each way out, be it a return or an exception, enables the buttons again and wipes
    // the password. The buttons are off meanwhile so that a second click cannot start another run
    // over the same files.
    const auto fin = qScopeGuard([this] {
        BitOk->setEnabled(true);
        BAbandona->setEnabled(true);
        PaswordFtp.clear();   // held only for the upload
    });
    // With LocalVta "01" the prefix is "E01" and the first name "E01CmdVta.TXT". The names go to
    // globals. CmdDly, DetDly and CCrda get a name here although Anuncio has no text for them.
    const QString prefijo = QStringLiteral("E") + propio;
    ArchCmdVta = prefijo + QStringLiteral("CmdVta.TXT");
    ArchDetCmd = prefijo + QStringLiteral("DetCmd.TXT");
    ArchCmdVtD = prefijo + QStringLiteral("CmdVtD.TXT");
    ArchDetVtD = prefijo + QStringLiteral("DetVtD.TXT");
    ArchCmdDly = prefijo + QStringLiteral("CmdDly.TXT");
    ArchDetDly = prefijo + QStringLiteral("DetDly.TXT");
    ArchFactu = prefijo + QStringLiteral("Factu.TXT");
    ArchDFact = prefijo + QStringLiteral("DFact.TXT");
    ArchProve = prefijo + QStringLiteral("Prove.TXT");
    ArchClien = prefijo + QStringLiteral("Clien.TXT");
    ArchDocto = prefijo + QStringLiteral("Docto.TXT");
    ArchCajas = prefijo + QStringLiteral("Cajas.TXT");
    ArchCCrda = prefijo + QStringLiteral("CCrda.TXT");

    Procesa(QStringLiteral("Elimiando archivos antiguos."));
    try {
        // The first callback announces a file as its turn comes; the second gets a running count
        // and redraws at multiples of 200, so 200 and 400 repaint while 399 does nothing.
        // Redrawing on each call would slow the writing.
        EscribeArchivosEnvio(
            PathEnvio, propio, desde, hasta,
            [this](const FormatoEnvio& f) {
                Procesa(tfenvio_detail::Anuncio(f.sufijo));
                // A range of 0 to 0 turns a QProgressBar into a busy indicator, which needs no
                // total.
                ProgressBar1->setRange(0, 0);
                ProgressBar1->repaint();
            },
            [this](int n) {
                if (n % 200 == 0)
                    ProgressBar1->repaint();
            });
    } catch (const EEnvio& e) {
        // Returning here skips the upload, so an incomplete set of files is not sent. Other
        // exception types are not caught and leave through the guard.
        Mensajes::Error(e.mensaje() + QStringLiteral("\nNo se envio ningun archivo."));
        return;
    }
    // Ends the busy state: 1 of 1 shows a full bar.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(1);

    const QString sinEnviar = QStringLiteral("Los archivos quedaron en la carpeta Envio sin enviar:\n") + PathEnvio;
    // Known since the row was read, but told only now, because the files are wanted even without a
    // registered destination.
    if (!existe) {
        Mensajes::Aviso(QStringLiteral("El local de destino %1 no existe en el archivo de Locales.\n").arg(destino) +
                        sinEnviar);
        return;
    }
    // A branch that does not use FTP skips the upload and goes straight to the success message.
    if (UsaFTP == QLatin1String("1")) {
        OperacionFtp = QStringLiteral("EnvioDatos");
        // A Path of "ventas" gives "/ventas"; an empty one gives "/".
        CarpetaFtp = QStringLiteral("/") + path;
        // Reset before the dialog opens; a 1 left by an earlier send would otherwise pass for
        // success if this one is abandoned.
        ResultadoOk = 0;
        MuestraForma<TFClienteFTP>();
        if (ResultadoOk != 1) {
            Mensajes::Aviso(QStringLiteral("La transmision al local %1 no se completo.\n").arg(destino) + sinEnviar);
            return;
        }
    }
    Mensajes::Informa(QStringLiteral("Proceso finalizado con exito..."));
}

// The tests run from the particular to the general: F8 and Enter in the code box first, then Enter
// in the dates, then Escape. Returning true consumes the key, so Enter does not also reach the
// dialog and press its default button.
bool TFEnvio::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == EdCodigo && tecla == Qt::Key_F8) {
        EjecutaProtegido([this] { SpBuscarClick(); });
        return true;
    }
    // Goes directly to Ok, because the next widget in the chain need not be that button.
    if (objeto == EdCodigo && enter) {
        BitOk->setFocus();
        return true;
    }
    if (enter) {
        focusNextChild();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
