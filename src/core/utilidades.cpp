/*
 * Small helpers for lookups, ticket texts and sale-type tests, plus the routine that empties the
 * temporary folder. The text helpers work on their arguments and the configured hour separator.
 * VaciaCarpeta opens the folder first, compares the real path of that descriptor with
 * PathTemporal, closes the folder's database and only then hands the descriptor to
 * VaciaDescriptor, which calls itself for sub-folders. That order matters: the path that was
 * checked and the folder being emptied are the same open descriptor.
 */
#include "core/utilidades.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString BuscaNombreCodigo(const QString& codigo, TTable* tabla)
{
    // FindKey searches on the current index, so the index is chosen before the code is looked up.
    tabla->SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!tabla->FindKey({codigo}))
        return {};
    return tabla->FieldByName(QStringLiteral("Nombre")).AsString();
}

QString ObtieneNombreFormaPago(const QString& codigo)
{
    static const char* const kFormas[][2] = {{"01", "Efectivo"}, {"02", "Cheque"},        {"03", "Tarjeta"},
                                             {"04", "T/Debito"}, {"05", "Letra"},         {"06", "Pagare"},
                                             {"07", "Linea Credito"}, {"08", "Lineea Debito"}};
    for (const auto& f : kFormas)
        if (codigo == QLatin1String(f[0]))
            return QString::fromLatin1(f[1]);
    return {};
}

QString FormateaDuracion(const QString& duracion)
{
    if (duracion.isEmpty())
        return {};
    const QStringList partes = duracion.split(Formato().SeparadorHora);
    const QString horas = partes[0].trimmed();
    QString r;
    if (ExtraeDigitos(horas) != QLatin1String("0"))
        r = horas + (ExtraeDigitos(horas).toDouble() < 2 ? QStringLiteral(" hora, ") : QStringLiteral(" horas, "));
    for (int i = 1; i < partes.size(); ++i)
        r += partes[i].trimmed() + QStringLiteral(" min.");
    return r;
}

bool CumpleFiltro(const QString& filtro1, const QString& filtro2, const QString& filtro3, const QString& filtro4,
                  const QString& valor1, const QString& valor2, const QString& valor3, const QString& valor4)
{
    const auto acepta = [](const QString& filtro, const QString& valor) {
        return filtro.isEmpty() || filtro == valor;
    };
    return acepta(filtro1, valor1) && acepta(filtro2, valor2) && acepta(filtro3, valor3) && acepta(filtro4, valor4);
}

QString CortaSegundos(const QString& hora)
{
    // With a separator, at most two characters after the first one are used, so "9:05:10" gives
    // "9:05". Without one, the first two characters are taken as the hour.
    const qsizetype p = hora.indexOf(Formato().SeparadorHora);
    if (p < 0)
        return ExtraeDigitos(hora.left(2));
    return hora.left(p + 1) + ExtraeDigitos(hora.mid(p + 1, 2));
}

namespace {

// Empties the open folder dfd (which it closes); entries are looked at
// without following links, so nothing outside the folder is reached.
void VaciaDescriptor(int dfd)
{
    // fdopendir takes over dfd, and closedir then closes it; only when fdopendir fails must dfd be
    // closed by hand.
    DIR* dir = fdopendir(dfd);
    if (!dir) {
        close(dfd);
        return;
    }
    while (dirent* e = readdir(dir)) {
        const char* nombre = e->d_name;
        struct stat st;
        if (fstatat(dirfd(dir), nombre, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // Skipping "." and ".." keeps the recursion from re-entering this folder or climbing
            // to its parent. Other sub-folders whose name starts with a dot are left alone too,
            // with their contents.
            if (nombre[0] == '.')
                continue;
            const int sub = openat(dirfd(dir), nombre, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                VaciaDescriptor(sub);
            continue;
        }
        if (unlinkat(dirfd(dir), nombre, 0) != 0)
            Mensajes::Muestra(QStringLiteral("No puedo borrar el fichero ") + QString::fromLocal8Bit(nombre), {},
                              Mensajes::Icono::Ninguno, Mensajes::Ok);
    }
    closedir(dir);
}

// The real path of an open folder.
QString RutaDescriptor(int fd)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}

}  // namespace

void VaciaCarpeta(const QString& carpeta)
{
    if (carpeta.isEmpty() || carpeta.endsWith(u'\\') || carpeta.endsWith(u'/') ||
        (carpeta.size() == 2 && carpeta.endsWith(u':')))
        return;
    // canonicalFilePath is empty for a path that does not exist. An empty base must stop here,
    // because the prefix test below would become "/" and accept any absolute path.
    const QString temporal = QFileInfo(PathTemporal).canonicalFilePath();
    if (PathTemporal.isEmpty() || temporal.isEmpty())
        return;
    const QString ruta = QString(carpeta).replace(u'\\', u'/');
    const int fd = open(QFile::encodeName(ruta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    // Checked on the folder actually opened, so a link swapped in meanwhile
    // cannot lead elsewhere.
    const QString real = RutaDescriptor(fd);
    // The added slash keeps out siblings that share a prefix: with base /tmp/pos, /tmp/pos/a
    // passes and /tmp/pos2 does not.
    if (real != temporal && !real.startsWith(temporal + u'/')) {
        close(fd);
        return;
    }
    // The work tables' database of the folder must not be open while its files go.
    CarpetaDatos::Cierra(ruta);
    VaciaDescriptor(fd);
}

bool EsBoleta(const QString& tipo)
{
    return tipo == QLatin1String("BOL") || tipo == QLatin1String("39") || tipo == QLatin1String("BTK");
}

bool EsFactura(const QString& tipo)
{
    return tipo == QLatin1String("FAC") || tipo == QLatin1String("33") || tipo == QLatin1String("46") ||
           tipo == QLatin1String("34");
}
