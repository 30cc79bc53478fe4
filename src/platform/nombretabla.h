// Table names as the program spells them: with or without the extension the
// original table files had.
#pragma once

#include <QString>

// The name without blanks around it and without a trailing ".DB" or ".DBF"
// (any case).
QString SinExtensionTabla(const QString& nombre);
