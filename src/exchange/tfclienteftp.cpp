/*
 * Dialog that connects to the FTP server named in the global settings, lists the remote folder
 * and, when the requested operation is "EnvioDatos", uploads the ten exchange files. FormActivate
 * drives the whole session in one pass: connect, list, upload, list again. The outcome goes to the
 * global ResultadoOk, which is 1 only after every upload has succeeded. The work runs inside that
 * one call, so the message, log and progress helpers repaint their widgets themselves. The files
 * must already be in PathEnvio, with their names in the Arch... globals.
 */
#include "exchange/tfclienteftp.h"

#include "core/globales.h"
#include "exchange/formatosenvio.h"
#include "platform/formas.h"
#include "platform/ftp.h"
#include "platform/mensajes.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tfclienteftp_detail {

// Navy is used for connecting and for success, maroon for steps under way and a failed connection,
// purple for the log.
const QColor kAzulMarino(0, 0, 128);
const QColor kGranate(128, 0, 0);
const QColor kPurpura(128, 0, 128);

// The upload order: message and file of each step.
const struct {
    const char* mensaje;
    // ArchivoDe finds the real file name through this suffix, so it must match the end of one of
    // the Arch... globals. Suppliers go before customers here, the reverse of FormatosEscritos.
    const char* sufijo;
} kArchivos[] = {
    {"Transmitiendo: Comandas Cerradas", "CmdVta.TXT"},
    {"Transmitiendo: Detalle de Comandas Cerradas", "DetCmd.TXT"},
    {"Transmitiendo: Venta Directa", "CmdVtD.TXT"},
    {"Transmitiendo: Detalle de Venta Directa", "DetVtD.TXT"},
    {"Transmitiendo: Cabecera Facturas", "Factu.TXT"},
    {"Transmitiendo: Detalle Facturas", "DFact.TXT"},
    {"Transmitiendo: Proveedores", "Prove.TXT"},
    {"Transmitiendo: Clientes", "Clien.TXT"},
    {"Transmitiendo: Documentos de Pago", "Docto.TXT"},
    {"Transmitiendo: Caja", "Cajas.TXT"},
};

QLineEdit* SoloLectura(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* e = new QLineEdit(texto, padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    return e;
}

// The file names the send set, by suffix: ArchCmdVta ... ArchCajas.
QString ArchivoDe(const char* sufijo)
{
    // The globals hold full names, so "E03CmdVta.TXT" is found by "CmdVta.TXT". No suffix in
    // kArchivos is the ending of another, so the order of the search does not matter. The result
    // is empty when no global ends in the suffix.
    const QString s = QString::fromLatin1(sufijo);
    const QString* const nombres[] = {&ArchCmdVta, &ArchDetCmd, &ArchCmdVtD, &ArchDetVtD, &ArchFactu,
                                      &ArchDFact,  &ArchProve,  &ArchClien,  &ArchDocto,  &ArchCajas};
    for (const QString* n : nombres)
        if (n->endsWith(s, Qt::CaseInsensitive))
            return *n;
    return {};
}

}  // namespace tfclienteftp_detail

// Only builds the window and copies the settings into the boxes; the connection is opened later by
// FormActivate. The widgets belong to their Qt parents and need no delete.
TFClienteFTP::TFClienteFTP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FClienteFTP"));
    setWindowTitle(QStringLiteral("Transmision de datos via FTP"));
    auto* raiz = new QVBoxLayout(this);

    auto* arriba = new QFormLayout;
    EdHost = tfclienteftp_detail::SoloLectura(this, "EdHost", HostFtp);
    EdUsuario = tfclienteftp_detail::SoloLectura(this, "EdUsuario", UserFtp);
    // The password never shows: the box holds only its mask.
    EdPasword = tfclienteftp_detail::SoloLectura(this, "EdPasword",
                                                 PaswordFtp.isEmpty() ? QString() : QStringLiteral("********"));
    // The mask has eight characters whatever the password's length, so the box does not reveal the
    // length either.
    EdPasword->setEchoMode(QLineEdit::Password);
    arriba->addRow(QStringLiteral("Nombre host FTP"), EdHost);
    arriba->addRow(QStringLiteral("Nombre Usuario"), EdUsuario);
    arriba->addRow(QStringLiteral("Password"), EdPasword);
    raiz->addLayout(arriba);

    auto* comando = new QHBoxLayout;
    st1 = new QLabel(QStringLiteral("?"), this);
    st1->setObjectName(QStringLiteral("st1"));
    BitAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    // Buttons in a QDialog are auto-default otherwise, and pressing Enter could then trigger
    // Abandona and drop the connection.
    BitAbandona->setAutoDefault(false);
    comando->addWidget(st1, 1);
    comando->addWidget(BitAbandona);
    raiz->addLayout(comando);

    auto* remoto = new QSplitter(this);
    DirectoryListBox = new QTreeWidget(remoto);
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    DirectoryListBox->setHeaderHidden(true);
    DirectoryListBox->setToolTip(QStringLiteral("Remote system folders"));
    FileListBox = new QListWidget(remoto);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    FileListBox->setToolTip(QStringLiteral("Remote system files"));
    raiz->addWidget(remoto, 2);

    LogListBox = new QListWidget(this);
    LogListBox->setObjectName(QStringLiteral("LogListBox"));
    LogListBox->setToolTip(QStringLiteral("Transaction Log"));
    raiz->addWidget(LogListBox, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    Panel0 = new QLabel(QStringLiteral("Offline"), StatusBar1);
    Panel0->setObjectName(QStringLiteral("Panel0"));
    Panel1 = new QLabel(StatusBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ProgressBar1 = new QProgressBar(StatusBar1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Stays hidden until the first progress report of an upload, and is hidden again after each
    // file.
    ProgressBar1->hide();
    StatusBar1->addWidget(Panel0);
    StatusBar1->addWidget(ProgressBar1, 1);
    StatusBar1->addWidget(Panel1, 1);
    raiz->addWidget(StatusBar1);

    AlPulsar(BitAbandona, this, &TFClienteFTP::BitAbandonaClick);
    resize(640, 520);
    // Comes after resize so that the size frozen is 640 x 520.
    setFixedSize(size());
}

// Defined here because ClienteFtp is a complete type in this file, which destroying ftp_ needs.
TFClienteFTP::~TFClienteFTP() = default;

void TFClienteFTP::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFClienteFTP::Mensaje(const QString& texto, const QColor& color)
{
    QPalette p = st1->palette();
    p.setColor(QPalette::WindowText, color);
    st1->setPalette(p);
    st1->setText(texto);
    // repaint draws at once; update would wait for the event loop, which does not get its turn
    // while an upload holds this thread.
    st1->repaint();
}

void TFClienteFTP::Log(const QString& texto, const QColor& color)
{
    // Giving the list as parent both appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(texto, LogListBox);
    item->setForeground(color);
    LogListBox->scrollToBottom();
    LogListBox->repaint();
}

void TFClienteFTP::FormActivate()
{
    using namespace tfclienteftp_detail;
    // Cleared before anything can fail, so every early return below leaves the result at 0.
    ResultadoOk = 0;
    Mensaje(QStringLiteral("Estableciendo coneccion. Espere . . ."), kAzulMarino);
    ClienteFtp::Servidor s;
    s.host = HostFtp;
    s.usuario = UserFtp;
    s.clave = PaswordFtp;
    ftp_ = std::make_unique<ClienteFtp>(s);
    if (!ftp_->Conecta()) {
        Mensajes::Error(ftp_->Error());
        Mensaje(QStringLiteral("No se pudo establecer la coneccion."), kGranate);
        return;
    }
    Panel0->setText(QStringLiteral("Online"));
    // Kept for ListaRemota, which falls back on it when CarpetaFtp is empty.
    carpetaRaiz_ = ftp_->CarpetaInicial();
    ListaRemota();
    // With any other operation the dialog stops after the listing and ResultadoOk stays 0.
    if (OperacionFtp != QLatin1String("EnvioDatos"))
        return;
    transmitido_ = Sube();
    if (!transmitido_)
        return;
    ResultadoOk = 1;
    Mensaje(QStringLiteral("Transmision finalizada Ok."), kAzulMarino);
    Panel1->setText(QStringLiteral("Transferencia finalizada Ok."));
    // Listed again so that the files just uploaded appear.
    ListaRemota();
}

void TFClienteFTP::ListaRemota()
{
    QStringList nombres;
    const QString carpeta = CarpetaFtp.isEmpty() ? carpetaRaiz_ : CarpetaFtp;
    // The lists are cleared only after a successful listing, so a failed one leaves the previous
    // contents on screen.
    if (!ftp_ || !ftp_->Lista(carpeta, &nombres))
        return;
    DirectoryListBox->clear();
    FileListBox->clear();
    for (const QString& n : nombres) {
        // A negative size is taken to mean a folder. This asks the server once per name, so a long
        // folder takes a while to show.
        if (ftp_->Tamano(carpeta + QLatin1Char('/') + n) < 0)
            new QTreeWidgetItem(DirectoryListBox, {n});
        else
            FileListBox->addItem(n);
    }
}

// Uploads in the order of kArchivos and stops at the first failure. Files sent before it are not
// removed from the server, so a false result can leave a partial set there.
bool TFClienteFTP::Sube()
{
    using namespace tfclienteftp_detail;
    Mensaje(st1->text(), kGranate);
    for (const auto& a : kArchivos) {
        const QString nombre = ArchivoDe(a.sufijo);
        Mensaje(QString::fromLatin1(a.mensaje), kGranate);
        // Fresh for each file: the first progress report only sets up the bar and logs the total,
        // and later ones move it. Capturing it by reference relies on the callback being used only
        // while ftp_->Sube runs.
        bool empezado = false;
        const bool ok = ftp_->Sube(QDir(PathEnvio).filePath(nombre), CarpetaFtp + QLatin1Char('/') + nombre,
                                   [this, &empezado](qint64 hecho, qint64 total) {
                                       if (!empezado) {
                                           empezado = true;
                                           // The bar counts in int, so sizes are capped at
                                           // INT_MAX: a file of 3,000,000,000 bytes gets a maximum
                                           // of 2,147,483,647 and shows full before it ends. A
                                           // total of 0 gives the range 0 to 0, which Qt draws as
                                           // a busy bar.
                                           ProgressBar1->setRange(0, int(std::min<qint64>(total, INT_MAX)));
                                           ProgressBar1->setValue(0);
                                           ProgressBar1->show();
                                           Log(QStringLiteral("Inicio proceso ") + QString::number(total), kPurpura);
                                           return;
                                       }
                                       ProgressBar1->setValue(int(std::min<qint64>(hecho, INT_MAX)));
                                       ProgressBar1->repaint();
                                       Log(QStringLiteral("Procesando ") + QString::number(hecho), kPurpura);
                                   });
        ProgressBar1->hide();
        if (!ok) {
            Mensajes::Error(ftp_->Error());
            // A failed file does not by itself mean a lost connection, so the panel changes only
            // when the client reports it is no longer connected.
            if (!ftp_->Conectado())
                Panel0->setText(QStringLiteral("Offline"));
            return false;
        }
        Log(QStringLiteral("Proceso filalizado"), kPurpura);
    }
    Mensaje(QStringLiteral("Transmitiendo: Cajas Cerradas"), kGranate);
    return true;
}

void TFClienteFTP::BitAbandonaClick()
{
    // ftp_ is null until FormActivate creates the client. The dialog closes as rejected even after
    // a complete upload, so the outcome must be read from ResultadoOk.
    if (ftp_)
        ftp_->Desconecta();
    Panel0->setText(QStringLiteral("Offline"));
    reject();
}
