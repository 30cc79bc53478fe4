// Opening a URL (a mailto: address, a web page) with the desktop's own handler
// for its scheme, never through a shell: what a table field holds can only
// ever be the URL, not a command. Tests put an opener of their own in place of
// the desktop's.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace Enlaces {

// Hands the URL to the opener; false when it could not be opened.
bool AbreUrl(const QUrl& url);

// A mailto: URL for one address: the address trimmed and percent-encoded
// (blanks, "&", "?", "%" and the like), so it stays one address and adds no
// header of its own.
QUrl UrlCorreo(const QString& direccion);

// ---- for tests ---------------------------------------------------------
// Replaces the desktop's opener; an empty function puts it back.
void FijaAbridor(std::function<bool(const QUrl&)> abridor);

}  // namespace Enlaces
