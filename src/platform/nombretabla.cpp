/*
 * Trims a table name, then cuts its file extension.
 */
#include "platform/nombretabla.h"

QString SinExtensionTabla(const QString& nombre)
{
    const QString n = nombre.trimmed();
    // At most one is cut: "A.DB.DBF" gives "A.DB".
    for (const char* ext : {".DBF", ".DB"})
        if (n.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return n.left(n.size() - qsizetype(qstrlen(ext)));
    return n;
}
