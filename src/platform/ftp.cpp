/*
 * Runs each FTP operation on one libcurl handle, which keeps its control connection between calls.
 * Conecta has to come first, since it fills the host and port that Url reads. Lista, Tamano and
 * Sube then give Ejecuta a path and a function that sets their own options. Ejecuta adds the
 * common options, runs the transfer and leaves the outcome in error_, ultimaRespuesta_ and
 * conectado_, while the callbacks in ftp_detail feed, collect or drop the bytes.
 */
#include "platform/ftp.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace ftp_detail {

void IniciaCurlFtp()
{
    // The global setup has to run before a handle is made, and once per process even if clients
    // are built in several threads.
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Acumula(char* datos, size_t tam, size_t n, void* destino)
{
    // libcurl takes a returned count other than the one offered as a write error and ends the
    // transfer.
    static_cast<QByteArray*>(destino)->append(datos, qsizetype(tam * n));
    return tam * n;
}

// What a command answers that no one asked to keep (the headers of a size
// request) goes nowhere, not to the standard output.
size_t Descarta(char*, size_t tam, size_t n, void*) { return tam * n; }

size_t LeeArchivo(char* destino, size_t tam, size_t n, void* origen)
{
    // A read of 0 bytes tells libcurl the upload is complete, so a read error must return the
    // abort code instead.
    const qint64 leidos = static_cast<QFile*>(origen)->read(destino, qint64(tam * n));
    return leidos < 0 ? CURL_READFUNC_ABORT : size_t(leidos);
}

struct Progreso {
    const ClienteFtp::Avance* avance = nullptr;
    qint64 total = 0;
    // No byte count equals -1, so the first call is reported even at 0 bytes.
    qint64 ultimo = -1;
};

int Informa(void* datos, curl_off_t, curl_off_t, curl_off_t, curl_off_t subidos)
{
    auto* p = static_cast<Progreso*>(datos);
    // libcurl also calls this while nothing moves; repeated counts are skipped.
    if (p->avance && *p->avance && subidos != p->ultimo) {
        p->ultimo = subidos;
        (*p->avance)(qint64(subidos), p->total);
    }
    // A nonzero value would abort the transfer.
    return 0;
}

// Only the server's replies are kept (the commands sent carry the password).
int Observa(CURL*, curl_infotype tipo, char* datos, size_t tam, void* destino)
{
    if (tipo == CURLINFO_HEADER_IN) {
        // Each reply line replaces the one before, so Ejecuta finds the last one after a failure.
        const QString linea = QString::fromLatin1(datos, qsizetype(tam)).trimmed();
        if (!linea.isEmpty())
            *static_cast<QString*>(destino) = linea;
    }
    return 0;
}

}  // namespace ftp_detail

struct ClienteFtp::Curl {
    CURL* h = nullptr;
};

ClienteFtp::ClienteFtp(const Servidor& servidor) : servidor_(servidor)
{
    ftp_detail::IniciaCurlFtp();
    curl_ = new Curl;
    curl_->h = curl_easy_init();
}

ClienteFtp::~ClienteFtp()
{
    Desconecta();
    delete curl_;
}

void ClienteFtp::Desconecta()
{
    if (curl_ && curl_->h) {
        curl_easy_cleanup(curl_->h);   // ends the control connection (QUIT)
        // A null handle makes a second call harmless, as when the destructor follows an explicit
        // Desconecta, and tells Conecta to create a new one.
        curl_->h = nullptr;
    }
    conectado_ = false;
}

bool ClienteFtp::SeparaHost(const QString& texto, QString* host, int* puerto)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9._-]+$"));
    QString h = texto.trimmed();
    // The caller's value is the default port. "srv:2121" gives "srv" and 2121; "a:1:2" splits at
    // the last colon and fails, as "a:1" does not match the pattern. Both outputs stay untouched
    // on failure.
    int p = *puerto;
    const int dos = int(h.lastIndexOf(u':'));
    if (dos >= 0) {
        bool ok = false;
        p = h.mid(dos + 1).toInt(&ok);
        if (!ok || p <= 0 || p > 65535)
            return false;
        h = h.left(dos);
    }
    if (h.isEmpty() || !valido.match(h).hasMatch())
        return false;
    *host = h;
    *puerto = p;
    return true;
}

QByteArray ClienteFtp::Url(const QString& ruta) const
{
    // Each folder and file name is percent-encoded: a name never becomes a
    // command or another server.
    QByteArray r = "ftp://" + host_.toLatin1() + ":" + QByteArray::number(puerto_);
    // libcurl reads a URL's path from the login folder on; a path from the
    // server's root starts with an encoded "/" (the two agree only where the
    // server locks the account into its home).
    if (ruta.startsWith(u'/'))
        r += "/%2F";
    const QStringList partes = ruta.split(u'/', Qt::SkipEmptyParts);
    for (const QString& p : partes)
        r += "/" + QUrl::toPercentEncoding(p);
    // libcurl lists a folder when the URL ends in "/" and takes the last part as a file name
    // otherwise.
    if (ruta.endsWith(u'/') || partes.isEmpty())
        r += "/";
    return r;
}

bool ClienteFtp::Ejecuta(const QString& ruta, const std::function<void(void*)>& opciones)
{
    if (!curl_ || !curl_->h) {
        error_ = QStringLiteral("No hay conexion con el servidor FTP.");
        return false;
    }
    CURL* c = curl_->h;
    // Drops the options of the previous operation, such as upload or no-body, which would
    // otherwise change this one; all are set again below.
    curl_easy_reset(c);   // the open connection stays for the next operation
    const QByteArray url = Url(ruta);
    const QByteArray usuario = servidor_.usuario.toUtf8();
    QByteArray clave = servidor_.clave.toUtf8();
    char errorTexto[CURL_ERROR_SIZE] = {};
    ultimaRespuesta_.clear();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, long(CURLPROTO_FTP));
#endif
    curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, clave.constData());
    curl_easy_setopt(c, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
    // The minimum of 1 matters: libcurl reads a connect timeout of 0 as its own default and a
    // low-speed time of 0 as no check at all.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(std::max(1, servidor_.segundosConexion)));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, servidor_.segundosRespuesta)));
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, long(std::max(1, servidor_.segundosRespuesta)) * 1000L);
    // Less than one byte per second for the time below counts as stalled.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(std::max(1, servidor_.segundosSinAvance)));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // "-" lets libcurl pick the local address for PORT; without this option it uses passive mode.
    if (servidor_.activo)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorTexto);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &ftp_detail::Observa);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &ultimaRespuesta_);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);   // for Observa; nothing is printed with a debug function
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &ftp_detail::Descarta);
    // Runs after the common options so an operation can override them, as the listings do by
    // putting Acumula in place of Descarta.
    opciones(c);
    const CURLcode r = curl_easy_perform(c);
    // libcurl copied the string when the option was set, so this buffer can be overwritten.
    clave.fill('\0');
    if (r == CURLE_OK) {
        error_.clear();
        return true;
    }
    QString texto = QString::fromLatin1(*errorTexto ? errorTexto : curl_easy_strerror(r));
    // The server's own words, when it refused something.
    if (!ultimaRespuesta_.isEmpty() && QStringView(ultimaRespuesta_).left(1).toInt() >= 4)
        texto += QStringLiteral("\nServidor: ") + ultimaRespuesta_;
    error_ = texto;
    // These codes mean the session failed or was lost. Others, such as a file the server refuses,
    // leave conectado_ as it was.
    if (r == CURLE_COULDNT_CONNECT || r == CURLE_COULDNT_RESOLVE_HOST || r == CURLE_LOGIN_DENIED ||
        r == CURLE_OPERATION_TIMEDOUT || r == CURLE_WEIRD_SERVER_REPLY || r == CURLE_FTP_WEIRD_SERVER_REPLY ||
        r == CURLE_RECV_ERROR || r == CURLE_SEND_ERROR || r == CURLE_GOT_NOTHING)
        conectado_ = false;
    return false;
}

bool ClienteFtp::Conecta()
{
    error_.clear();
    // SeparaHost keeps this port when the host text carries none.
    puerto_ = servidor_.puerto;
    if (!SeparaHost(servidor_.host, &host_, &puerto_)) {
        error_ = QStringLiteral("Nombre de servidor FTP no valido: \"%1\"").arg(servidor_.host.simplified());
        return false;
    }
    if (!curl_->h)
        curl_->h = curl_easy_init();
    // The names are discarded; only the success of the listing counts, so a failing data
    // connection makes Conecta fail too.
    QByteArray listado;
    conectado_ = true;
    const bool ok = Ejecuta(QString(), [&listado](void* c) {   // the login folder
        curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &ftp_detail::Acumula);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &listado);
    });
    conectado_ = ok;
    if (ok) {
        char* entrada = nullptr;
        curl_easy_getinfo(curl_->h, CURLINFO_FTP_ENTRY_PATH, &entrada);
        // The text belongs to the handle, so it is copied here.
        carpetaInicial_ = entrada && *entrada ? QString::fromUtf8(entrada) : QStringLiteral("/");
    }
    return ok;
}

bool ClienteFtp::Lista(const QString& carpeta, QStringList* nombres)
{
    QByteArray listado;
    const QString ruta = carpeta.endsWith(u'/') ? carpeta : carpeta + u'/';
    if (!Ejecuta(ruta, [&listado](void* c) {
            curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &ftp_detail::Acumula);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &listado);
        }))
        return false;
    // Cleared only after success, so a failed listing leaves the caller's names as they were.
    nombres->clear();
    for (const QByteArray& l : listado.split('\n')) {
        const QString n = QString::fromUtf8(l).trimmed();
        // Some servers answer with paths, so only the last part is kept: "sal/a.txt" gives
        // "a.txt".
        if (!n.isEmpty() && n != u"." && n != u"..")
            *nombres << n.section(u'/', -1);
    }
    return true;
}

qint64 ClienteFtp::Tamano(const QString& ruta)
{
    if (!Ejecuta(ruta, [](void* c) {
            // Asks about the file without downloading its contents.
            curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(c, CURLOPT_FILETIME, 0L);
        }))
        return -1;
    // libcurl also reports -1 when the size is unknown.
    curl_off_t tam = -1;
    curl_easy_getinfo(curl_->h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tam);
    return qint64(tam);
}

bool ClienteFtp::Sube(const QString& local, const QString& remoto, const Avance& avance)
{
    QFile archivo(local);
    if (!archivo.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("No se pudo leer el archivo %1: %2").arg(local, archivo.errorString());
        return false;
    }
    // Both this and the file are used through pointers during the transfer; they outlive it
    // because Ejecuta returns only when it has ended.
    ftp_detail::Progreso progreso{&avance, archivo.size(), -1};
    if (avance)
        avance(0, progreso.total);
    return Ejecuta(remoto, [&archivo, &progreso](void* c) {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 1L);   // TYPE A
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &ftp_detail::LeeArchivo);
        curl_easy_setopt(c, CURLOPT_READDATA, &archivo);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(archivo.size()));
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &ftp_detail::Informa);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progreso);
    });
}
