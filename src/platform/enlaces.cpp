/*
 * Hands valid URLs to a replaceable opener or, when none is set, to the desktop, and builds
 * mailto: URLs from typed addresses.
 */
#include "platform/enlaces.h"

#include <QDesktopServices>

namespace {

std::function<bool(const QUrl&)>& AbridorEnlaces()
{
    static std::function<bool(const QUrl&)> abridor;
    return abridor;
}

}  // namespace

namespace Enlaces {

bool AbreUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (const auto& abridor = AbridorEnlaces())
        return abridor(url);
    return QDesktopServices::openUrl(url);
}

QUrl UrlCorreo(const QString& direccion)
{
    // Everything but the unreserved characters and "@" is encoded.
    const QByteArray codificada = QUrl::toPercentEncoding(direccion.trimmed(), QByteArrayLiteral("@"));
    // Already percent-encoded, so it is parsed as such: "a&b@c" gives "mailto:a%26b@c", and the
    // "&" starts no header field.
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + codificada, QUrl::StrictMode);
}

void FijaAbridor(std::function<bool(const QUrl&)> abridor) { AbridorEnlaces() = std::move(abridor); }

}  // namespace Enlaces
