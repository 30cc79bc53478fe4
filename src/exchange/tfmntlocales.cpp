/*
 * Adds the address and FTP data of a branch to the general code-and-name maintenance form. Each
 * value has a label for browsing and an edit in the same grid cell, and ModoExtras swaps them. A
 * stored password belongs to one destination, made of host, user and path: CargaExtras remembers
 * that destination, ValidaExtras warns when the edits no longer match it, and GrabaExtras
 * replaces, clears or keeps the password. The stored password is never put on screen, only the
 * fact that there is one.
 */
#include "exchange/tfmntlocales.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "core/texto.h"
#include "exchange/formatosenvio.h"
#include "platform/bloquesforma.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "platform/ftp.h"
#include "platform/mensajes.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <stdexcept>

namespace tfmntlocales_detail {

DisenoMaestro DisenoLocales()
{
    // Runs while the base class is being constructed, before any widget of this form exists;
    // throwing here avoids taking the address of a table through a null Dt1.
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    DisenoMaestro d;
    d.objeto = QStringLiteral("FMntLocales");
    // Points at the shared table, not a copy, so Dt1 has to outlive the form.
    d.tabla = &Dt1->TLocales;
    d.caption = QStringLiteral("Mantencion de Locales de Venta");
    d.panel = QStringLiteral("Locales de Venta");
    d.mensajeVacio = QStringLiteral("Debe ingresar codigo de Departamento. Verifique.");
    d.tituloListado = QStringLiteral("Locales");
    return d;
}

// The pictures of the FTP flag while browsing: a green tick or a red cross.
QPixmap Marca(bool bueno)
{
    QPixmap px(18, 18);
    // Transparent, so the white of PnUsaFTP shows behind the mark.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(bueno ? QColor(0, 128, 0) : QColor(192, 0, 0), 2.5));
    if (bueno) {
        const QPointF trazo[] = {{3, 9}, {7, 14}, {15, 4}};
        p.drawPolyline(trazo, 3);
    } else {
        p.drawLine(4, 4, 14, 14);
        p.drawLine(14, 4, 4, 14);
    }
    return px;
}

}  // namespace tfmntlocales_detail

bool PathLocalValido(const QString& path)
{
    // Any ".." is refused, even inside a name: "a..b" fails, while "ventas/hoy" and an empty path
    // pass. The send puts "/" before this text to form the remote folder, and ".." could lead out
    // of it.
    return !path.contains(QLatin1String("..")) && !path.contains(QLatin1Char('\\')) && !path.contains(QChar(0));
}

DestinoFtp DestinoFtpDe(const QString& host, const QString& usuario, const QString& path)
{
    // Both sides of a comparison are built here, so blanks around host or path do not count as a
    // change. The user name is compared as it is, and a trailing blank there does.
    return {host.trimmed(), usuario, path.trimmed()};
}

namespace tfmntlocales_detail {

// These two are placeholders, not contents: text() stays empty while they show, so they cannot be
// saved as a password.
const QString kClaveGuardada = QStringLiteral("(guardada)");
const QString kClaveSeBorra = QStringLiteral("(se borra: ingresela otra vez)");

}  // namespace tfmntlocales_detail

// Puts the label and the edit in the same cell, where ModoExtras shows one of them, and takes the
// next free row. The edit comes back through the reference and the label as the result. A largo of
// 0 or less leaves the default length limit of QLineEdit.
QLabel* TFMntLocales::Fila(const char* etiqueta, const char* display, QLineEdit*& edit, const char* nombreEdit, int largo)
{
    auto* st = DatoControl(this, display);
    edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(nombreEdit));
    if (largo > 0)
        edit->setMaxLength(largo);
    edit->installEventFilter(this);
    PnDatos->addWidget(new QLabel(QString::fromLatin1(etiqueta), this), filaLibre_, 0);
    PnDatos->addWidget(st, filaLibre_, 1);
    PnDatos->addWidget(edit, filaLibre_, 1);
    ++filaLibre_;
    return st;
}

TFMntLocales::TFMntLocales(QWidget* parent) : TFMntCodigoNombre(parent, tfmntlocales_detail::DisenoLocales())
{
    TTable& t = Tabla();
    // The limits come from the table's own field sizes, so an edit cannot take more characters
    // than its column declares.
    const auto largo = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).Size(); };
    StDireccion = Fila("Direccion:", "StDireccion", EdDireccion, "EdDireccion", largo("Direccion"));
    StComuna = Fila("Comuna:", "StComuna", EdComuna, "EdComuna", largo("Comuna"));
    StCiudad = Fila("Ciudad:", "StCiudad", EdCiudad, "EdCiudad", largo("Ciudad"));
    StTelefono = Fila("Telefono:", "StTelefono", EdTelefono, "EdTelefono", largo("Telefono"));
    StJefeLocal = Fila("Jefe Local", "StJefeLocal", EdJefeLocal, "EdJefeLocal", largo("JefeLocal"));

    GbComunicacion = new QGroupBox(QStringLiteral("Parametros de comunicacion"), this);
    GbComunicacion->setObjectName(QStringLiteral("GbComunicacion"));
    auto* g = new QGridLayout(GbComunicacion);
    ChbUsaFTP = new QCheckBox(QStringLiteral("Usa Coneccion via FTP"), GbComunicacion);
    ChbUsaFTP->setObjectName(QStringLiteral("ChbUsaFTP"));
    PnUsaFTP = new QFrame(GbComunicacion);
    PnUsaFTP->setObjectName(QStringLiteral("PnUsaFTP"));
    PintaFondo(PnUsaFTP, Qt::white);
    auto* panel = new QHBoxLayout(PnUsaFTP);
    panel->setContentsMargins(4, 2, 4, 2);
    ImgFtp = new QLabel(PnUsaFTP);
    ImgFtp->setObjectName(QStringLiteral("ImgFtp"));
    panel->addWidget(ImgFtp);
    panel->addWidget(new QLabel(QStringLiteral("Usa Coneccion via FTP"), PnUsaFTP), 1);
    g->addWidget(ChbUsaFTP, 0, 0, 1, 2);
    g->addWidget(PnUsaFTP, 0, 0, 1, 2);
    // The counterpart of Fila for the grid of the group box, with the row given by the caller
    // because row 0 is taken by the FTP check box and its picture.
    const auto fila = [this, g](int n, const char* etiqueta, const char* display, QLineEdit*& edit,
                                const char* nombreEdit, int l) {
        auto* st = DatoControl(GbComunicacion, display);
        edit = new QLineEdit(GbComunicacion);
        edit->setObjectName(QString::fromLatin1(nombreEdit));
        if (l > 0)
            edit->setMaxLength(l);
        edit->installEventFilter(this);
        g->addWidget(new QLabel(QString::fromLatin1(etiqueta), GbComunicacion), n, 0);
        g->addWidget(st, n, 1);
        g->addWidget(edit, n, 1);
        return st;
    };
    StHost = fila(1, "Nombre Host:", "StHost", EdHost, "EdHost", largo("Host"));
    StUsuario = fila(2, "Usuario:", "StUsuario", EdUsuario, "EdUsuario", largo("User"));
    // The stored form of a password this long still fits the field.
    StPasword = fila(3, "Pasword:", "StPasword", EdPasword, "EdPasword", kLargoClaveServicio);
    StPath = fila(4, "Path:", "StPath", EdPath, "EdPath", largo("Path"));
    EdPasword->setEchoMode(QLineEdit::Password);
    g->setColumnStretch(1, 1);
    PnDatos->addWidget(GbComunicacion, filaLibre_++, 0, 1, 2);

    // clicked, unlike toggled, is not emitted by setChecked, so loading a row in CargaExtras does
    // not trigger this.
    connect(ChbUsaFTP, &QCheckBox::clicked, this, [this] { EjecutaProtegido([this] { ChbUsaFTPClick(); }); });
    // textEdited answers to typing and not to setText; that is why CargaExtras calls
    // MuestraEstadoClave itself once everything is loaded.
    for (QLineEdit* e : {EdHost, EdUsuario, EdPath})
        connect(e, &QLineEdit::textEdited, this, [this] { MuestraEstadoClave(); });
    setFixedSize(760, 560);
}

void TFMntLocales::HabilitaFtp(bool si)
{
    // Path is not in the list and stays editable with or without FTP.
    for (QLineEdit* e : {EdHost, EdUsuario, EdPasword}) {
        e->setEnabled(si);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, si ? QColor(Qt::white) : QColor(192, 192, 192));
        e->setPalette(p);
    }
}

void TFMntLocales::ChbUsaFTPClick() { HabilitaFtp(ChbUsaFTP->isChecked()); }

bool TFMntLocales::DestinoCambiado() const
{
    // Measured against the values loaded, not against the last keystroke: typing another host and
    // then restoring the old one makes this false again.
    return DestinoFtpDe(EdHost->text(), EdUsuario->text(), EdPath->text()) !=
           DestinoFtpDe(hostCargado_, usuarioCargado_, pathCargado_);
}

void TFMntLocales::MuestraEstadoClave()
{
    using namespace tfmntlocales_detail;
    // Without a stored password there is nothing to keep or lose, so no hint is shown.
    if (claveGuardada_.isEmpty())
        EdPasword->setPlaceholderText(QString());
    else
        EdPasword->setPlaceholderText(DestinoCambiado() ? kClaveSeBorra : kClaveGuardada);
}

void TFMntLocales::CargaExtras(bool agregando)
{
    TTable& t = Tabla();
    const auto campo = [&t](const char* c) { return t.FieldByName(QString::fromLatin1(c)).AsString(); };
    // Cleared for both modes, so a new branch cannot inherit the password state or destination of
    // the row seen before. Resetting borradoAvisado_ makes the warning due again for each row
    // loaded.
    claveGuardada_.clear();
    hostCargado_.clear();
    usuarioCargado_.clear();
    pathCargado_.clear();
    borradoAvisado_ = false;
    EdPasword->clear();
    if (agregando) {
        for (QLineEdit* e : {EdDireccion, EdComuna, EdCiudad, EdTelefono, EdJefeLocal, EdHost, EdUsuario, EdPath})
            e->clear();
        EdPasword->setPlaceholderText(QString());
    } else {
        EdDireccion->setText(campo("Direccion"));
        EdComuna->setText(campo("Comuna"));
        EdCiudad->setText(campo("Ciudad"));
        EdTelefono->setText(campo("Telefono"));
        EdJefeLocal->setText(campo("JefeLocal"));
        EdHost->setText(campo("Host"));
        EdUsuario->setText(campo("User"));
        EdPath->setText(campo("Path"));
        ChbUsaFTP->setChecked(ExtraeDigitos(campo("UsaFTP")) == QLatin1String("1"));
        // The stored form as read from the table; it is not deciphered, and serves only to tell
        // whether a password exists.
        claveGuardada_ = campo("Pasword");
        hostCargado_ = campo("Host");
        usuarioCargado_ = campo("User");
        // The last of the values that DestinoCambiado compares with; all of them must be in place
        // before MuestraEstadoClave runs.
        pathCargado_ = campo("Path");
        // Only whether a password is set; typing replaces it.
        MuestraEstadoClave();
    }
    HabilitaFtp(true);
}

bool TFMntLocales::ValidaExtras(bool agregando)
{
    // Only a new code is checked here. TFEnvio checks the code again before a send, which covers
    // rows already in the table.
    if (agregando && !CodigoLocalValido(EdCodigo->text())) {
        Mensajes::Error(QStringLiteral("El codigo de local no puede contener \"/\", \"\\\" ni \"..\". Verifique."));
        EdCodigo->setFocus();
        return false;
    }
    if (!PathLocalValido(EdPath->text())) {
        Mensajes::Error(QStringLiteral("El Path no puede contener \"..\" ni \"\\\". Verifique."));
        EdPath->setFocus();
        return false;
    }
    QString host;
    int puerto = 21;
    // An empty host is allowed. SeparaHost is used just for its verdict; the parts it returns are
    // dropped, and the text is stored as typed apart from outer blanks.
    if (!EdHost->text().trimmed().isEmpty() && !ClienteFtp::SeparaHost(EdHost->text(), &host, &puerto)) {
        Mensajes::Error(QStringLiteral("Nombre Host no valido (nombre o direccion, y \":puerto\" si no es el 21). Verifique."));
        EdHost->setFocus();
        return false;
    }
    // The stored password goes with the destination it was typed for: the
    // user is told, once, and asked for it again.
    if (!agregando && !claveGuardada_.isEmpty() && EdPasword->text().isEmpty() && DestinoCambiado() &&
        !borradoAvisado_) {
        // Set before returning false, so the next attempt with the password still blank gets
        // through and GrabaExtras clears the stored one.
        borradoAvisado_ = true;
        Mensajes::Aviso(QStringLiteral("Cambio el Host, el Usuario o el Path del local: la clave FTP guardada se borra "
                                       "y no se enviara al nuevo destino.\n"
                                       "Ingrese la clave nuevamente (o pulse Aceptar para grabar sin clave)."));
        EdPasword->setFocus();
        return false;
    }
    return true;
}

void TFMntLocales::GrabaExtras(bool agregando)
{
    TTable& t = Tabla();
    const auto asigna = [&t](const char* c, const QString& v) { t.FieldByName(QString::fromLatin1(c)) = v; };
    const auto guardado = [&t](const char* c) { return t.FieldByName(QString::fromLatin1(c)).AsString(); };
    // Against the row as it stands now: another station may have changed it.
    const bool mismoDestino = DestinoFtpDe(guardado("Host"), guardado("User"), guardado("Path")) ==
                              DestinoFtpDe(EdHost->text(), EdUsuario->text(), EdPath->text());
    // mismoDestino had to be worked out before these assignments, because guardado reads the very
    // fields they overwrite.
    asigna("Direccion", EdDireccion->text());
    asigna("Comuna", EdComuna->text());
    asigna("Ciudad", EdCiudad->text());
    asigna("Telefono", EdTelefono->text());
    asigna("JefeLocal", EdJefeLocal->text());
    asigna("Host", EdHost->text().trimmed());
    asigna("User", EdUsuario->text());
    asigna("UsaFTP", ChbUsaFTP->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    asigna("Path", EdPath->text().trimmed());
    // Three cases. A typed password is ciphered and stored. A blank one on a new row or a changed
    // destination empties the field; if the branch uses FTP, TFEnvio then refuses to send until a
    // password is entered. A blank one with the destination unchanged keeps the old password.
    if (!EdPasword->text().isEmpty())
        asigna("Pasword", CifraSecreto(EdPasword->text()));
    else if (agregando || !mismoDestino)
        asigna("Pasword", QString());
    else   // modifying without a new password keeps it, stored the current way
        asigna("Pasword", RenuevaSecreto(guardado("Pasword"), ClaveTexto::Ftp));
    // The typed password does not stay in the box after saving.
    EdPasword->clear();
    HabilitaFtp(false);
}

void TFMntLocales::MuestraExtras()
{
    TTable& t = Tabla();
    const auto campo = [&t](const char* c) { return t.FieldByName(QString::fromLatin1(c)).AsString(); };
    StDireccion->setText(campo("Direccion"));
    StComuna->setText(campo("Comuna"));
    StCiudad->setText(campo("Ciudad"));
    StTelefono->setText(campo("Telefono"));
    StJefeLocal->setText(campo("JefeLocal"));
    StHost->setText(campo("Host"));
    StUsuario->setText(campo("User"));
    // A fixed eight asterisks, so the length of the password is not shown either.
    StPasword->setText(campo("Pasword").isEmpty() ? QString() : QStringLiteral("********"));
    StPath->setText(campo("Path"));
    // The same test as LeeLocal in the send screen, so the picture agrees with what a send will
    // do.
    const bool usa = ExtraeDigitos(campo("UsaFTP")) == QLatin1String("1");
    usaFtpMostrado_ = usa;
    ImgFtp->setPixmap(tfmntlocales_detail::Marca(usa));
}

void TFMntLocales::ModoExtras(bool editando)
{
    // The edits and labels overlap in their cells, so the two lists must match pair by pair; one
    // left out would show on top of its partner.
    for (QLineEdit* e : {EdDireccion, EdComuna, EdCiudad, EdTelefono, EdJefeLocal, EdHost, EdUsuario, EdPasword, EdPath})
        e->setVisible(editando);
    for (QLabel* l : {StDireccion, StComuna, StCiudad, StTelefono, StJefeLocal, StHost, StUsuario, StPasword, StPath})
        l->setVisible(!editando);
    ChbUsaFTP->setVisible(editando);
    PnUsaFTP->setVisible(!editando);
    // Leaves the FTP boxes disabled outside editing; CargaExtras enables them again when a row is
    // loaded for editing.
    if (!editando)
        HabilitaFtp(false);
}
