/*
 * Composes a plain-text message and sends it over SMTP in one blocking libcurl exchange. The
 * sending function checks host, port and addresses first, composes the whole message in memory,
 * and lets libcurl pull it piece by piece through a read callback. A debug callback notes whether
 * the sender was announced, and that flag decides if a failure is reported as one of connection or
 * of sending. Header texts pass through helpers that keep them on one line and encode what is not
 * ASCII. Failures come back in the result with a text for the user.
 */
#include "platform/correo.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <QRegularExpression>
#include <curl/curl.h>
#include <mutex>

namespace correo_detail {

// A header value on one line: a CR or LF in a setting must not start a header
// of its own.
QString UnaLinea(const QString& texto)
{
    QString r = texto;
    r.replace(u'\r', u' ').replace(u'\n', u' ');
    return r.trimmed();
}

// Accepts the printable range 32 to 126; a tab counts as not plain, and an empty text passes.
bool EsAscii(const QString& texto)
{
    for (QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    return true;
}

// A header text, as an encoded word when it is not plain ASCII.
QByteArray TextoEncabezado(const QString& texto)
{
    const QString t = UnaLinea(texto);
    if (EsAscii(t))
        return t.toLatin1();
    // "Año" is 41 C3 B1 6F in UTF-8 and becomes =?UTF-8?B?QcOxbw==?=.
    return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
}

// Gives the bare <address> without a name, an encoded word before it for a non-ASCII name, or else
// a quoted name. The encoded word stays outside quotes because mail readers do not decode it
// inside them.
QByteArray NombreYDireccion(const QString& nombre, const QString& direccion)
{
    const QString n = UnaLinea(nombre);
    const QByteArray d = "<" + UnaLinea(direccion).toUtf8() + ">";
    if (n.isEmpty())
        return d;
    if (!EsAscii(n))
        return TextoEncabezado(n) + " " + d;
    QString citado = n;
    // Backslashes are doubled first; the other way round, those added before the quotes would be
    // doubled too.
    citado.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return "\"" + citado.toLatin1() + "\" " + d;
}

// Entries are trimmed before the test, so one made of spaces or line breaks is dropped as well.
QStringList NoVacias(const QStringList& direcciones)
{
    QStringList r;
    for (const QString& d : direcciones) {
        const QString t = UnaLinea(d);
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

// An address goes into the envelope between angle brackets: nothing in it may
// close them or end the command line.
bool DireccionValida(const QString& d)
{
    static const QRegularExpression prohibidos(QStringLiteral("[<>\\s,;]"));
    return !d.isEmpty() && !d.contains(prohibidos);
}

// Host names and literal addresses only: the text becomes part of a URL.
bool HostValido(const QString& h)
{
    // The colon admits IPv6 literals, which Envia puts in brackets; an empty host fails because at
    // least one character is required.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9._:-]+$"));
    return valido.match(h).hasMatch();
}

struct Lectura {
    QByteArray datos;
    qsizetype posicion = 0;
};

// libcurl calls this until it returns 0, the end of the message. With 1000 bytes left and room for
// 600, the calls return 600, 400 and 0.
size_t LeeDatos(char* buffer, size_t tamano, size_t cantidad, void* usuario)
{
    auto* l = static_cast<Lectura*>(usuario);
    const qsizetype n = std::min<qsizetype>(qsizetype(tamano * cantidad), l->datos.size() - l->posicion);
    if (n <= 0)
        return 0;
    memcpy(buffer, l->datos.constData() + l->posicion, size_t(n));
    l->posicion += n;
    return size_t(n);
}

// Watches the commands libcurl sends, only to know whether the exchange got
// as far as naming the sender; nothing is kept or logged.
int Observa(CURL*, curl_infotype tipo, char* datos, size_t tamano, void* usuario)
{
    // The data has no terminating zero, so its length is tested and it is wrapped without copying.
    if (tipo == CURLINFO_HEADER_OUT && tamano >= 9 && QByteArray::fromRawData(datos, qsizetype(tamano)).startsWith("MAIL FROM"))
        *static_cast<bool*>(usuario) = true;
    return 0;
}

void IniciaCurl()
{
    // The global setup of libcurl has to come before the first handle and runs once, even if
    // several threads send at the same time.
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns the recipient list and frees it on leaving the scope. Appending copies the text, so
// temporary byte arrays may be passed.
struct Lista {
    curl_slist* l = nullptr;
    ~Lista() { curl_slist_free_all(l); }
    void Agrega(const QByteArray& s) { l = curl_slist_append(l, s.constData()); }
};

}  // namespace correo_detail

namespace Correo {

// Writes the headers, a blank line and the body. Addresses are not validated here; Envia does that
// before calling.
QByteArray ComponeMensaje(const Mensaje& m, const QDateTime& fecha)
{
    using namespace correo_detail;
    QByteArray r;
    const auto encabezado = [&r](const char* nombre, const QByteArray& valor) {
        r += nombre;
        r += ": ";
        r += valor;
        r += "\r\n";
    };
    // The domain for the Message-ID is what follows the sender's @, or localhost when nothing
    // does.
    const QString dominio = UnaLinea(m.remitente).section(u'@', 1).isEmpty()
                                    ? QStringLiteral("localhost")
                                    : UnaLinea(m.remitente).section(u'@', 1);
    encabezado("Date", fecha.toString(Qt::RFC2822Date).toLatin1());
    encabezado("From", NombreYDireccion(m.nombreRemitente, m.remitente));
    if (!UnaLinea(m.responderA).isEmpty())
        encabezado("Reply-To", "<" + UnaLinea(m.responderA).toUtf8() + ">");
    const auto lista = [](const QStringList& direcciones) {
        QByteArrayList partes;
        for (const QString& d : NoVacias(direcciones))
            partes << "<" + d.toUtf8() + ">";
        return partes.join(", ");
    };
    // Without a usable entry the header is left out instead of being written empty.
    if (!NoVacias(m.para).isEmpty())
        encabezado("To", lista(m.para));
    if (!NoVacias(m.copias).isEmpty())
        encabezado("Cc", lista(m.copias));
    encabezado("Subject", TextoEncabezado(m.asunto));
    // The random 64 bits keep two messages composed in the same millisecond apart.
    encabezado("Message-ID", "<" + QByteArray::number(fecha.toMSecsSinceEpoch()) + "." +
                                     QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "@" +
                                     dominio.toUtf8() + ">");
    encabezado("MIME-Version", "1.0");
    encabezado("Content-Type", "text/plain; charset=UTF-8");
    encabezado("Content-Transfer-Encoding", "8bit");
    // This empty line ends the headers; without it the body would be read as more of them.
    r += "\r\n";
    for (const QString& linea : m.lineas) {
        QString l = linea;
        // Breaks inside an entry are removed, not turned into spaces, so one entry stays one line
        // and its indentation survives.
        l.remove(u'\r').remove(u'\n');
        r += l.toUtf8();
        r += "\r\n";
    }
    return r;
}

Resultado Envia(const Servidor& s, const Mensaje& m)
{
    using namespace correo_detail;
    const QString host = s.host.trimmed();
    if (!HostValido(host))
        return {Falla::Conexion, QStringLiteral("Nombre de servidor no valido: \"%1\"").arg(UnaLinea(host))};
    if (s.puerto <= 0 || s.puerto > 65535)
        return {Falla::Conexion, QStringLiteral("Puerto no valido: %1").arg(s.puerto)};
    const QString remitente = UnaLinea(m.remitente);
    if (!DireccionValida(remitente))
        return {Falla::Envio, QStringLiteral("Direccion de remitente no valida: \"%1\"").arg(remitente)};
    // These addresses form the envelope, which decides who receives the message. An entry of para
    // may hold several separated by commas; entries of copias are taken whole.
    QStringList destinos;
    for (const QString& lista : NoVacias(m.para))
        for (const QString& d : lista.split(u',', Qt::SkipEmptyParts))
            destinos << d.trimmed();
    destinos << NoVacias(m.copias);
    // A list such as "a, ,b" leaves a blank piece after trimming, which this second pass drops.
    destinos = NoVacias(destinos);
    if (destinos.isEmpty())
        return {Falla::Envio, QStringLiteral("El mensaje no tiene destinatarios.")};
    for (const QString& d : destinos)
        if (!DireccionValida(d))
            return {Falla::Envio, QStringLiteral("Direccion de destinatario no valida: \"%1\"").arg(d)};

    IniciaCurl();
    CURL* curl = curl_easy_init();
    if (!curl)
        return {Falla::Conexion, QStringLiteral("No se pudo iniciar el cliente de correo.")};
    // libcurl keeps pointers to this reader, the recipient list, the error buffer and the flag, so
    // they must all outlive the transfer.
    Lectura lectura{ComponeMensaje(m), 0};
    Lista rcpt;
    for (const QString& d : destinos)
        rcpt.Agrega("<" + d.toUtf8() + ">");
    const QByteArray url = "smtp://" + (host.contains(u':') ? "[" + host.toLatin1() + "]" : host.toLatin1()) + ":" +
                           QByteArray::number(s.puerto);
    const QByteArray from = "<" + remitente.toUtf8() + ">";
    const QByteArray ca = s.archivoCA.toLocal8Bit();
    const QByteArray usuario = s.usuario.toUtf8();
    QByteArray clave = s.clave.toUtf8();
    char errorTexto[CURL_ERROR_SIZE] = {};
    bool remitenteEnviado = false;

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_SMTP));
#endif
    // Demands TLS: if the server does not offer it, the transfer fails instead of going on
    // unencrypted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    // To libcurl, 0 means its own default here and no limit at all below, so values under 1 are
    // raised to one second.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::max(1, s.segundosConexion)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(std::max(1, s.segundosTotal)));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (s.autentica) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, clave.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt.l);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &LeeDatos);
    curl_easy_setopt(curl, CURLOPT_READDATA, &lectura);
    // Upload mode is what makes libcurl send a message taken from the read callback.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorTexto);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Observa);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &remitenteEnviado);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);   // for Observa; libcurl prints nothing with a debug function

    const CURLcode rc = curl_easy_perform(curl);
    // errorTexto is a local buffer, so it can still be read once the handle is gone.
    curl_easy_cleanup(curl);
    clave.fill('\0');
    if (rc == CURLE_OK)
        return {};
    QString texto = QString::fromUtf8(errorTexto).trimmed();
    if (texto.isEmpty())
        texto = QString::fromUtf8(curl_easy_strerror(rc));
    // Until the sender is named nothing of the message has left: reaching the
    // server, STARTTLS and the certificate check are the connection.
    return {remitenteEnviado ? Falla::Envio : Falla::Conexion, texto};
}

}  // namespace Correo
