/*
 * Saves staff, user and access-group rows and keeps the fingerprint template files. GrabaEmpleado
 * and GrabaUsuario follow one path: GrabacionPersona opens the transaction and looks the code up,
 * the checks run, the Vendedor row is written, then the Logins row, and Confirma closes the save.
 * A refusal returns before anything is written. The group functions work on LoginsGrps in
 * transactions of their own. Writing and removing a template both take the path from
 * ArchivoPlantillaHuella, where an empty path means there is no file to work on.
 */
#include "config/personal.h"

#include "core/globales.h"
#include "core/seguridad.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

namespace personal_detail {

QString Campo(TTable& t, const char* nombre) { return t.FieldByName(QString::fromLatin1(nombre)).AsString(); }

void Asigna(TTable& t, const char* nombre, const QString& valor) { t.FieldByName(QString::fromLatin1(nombre)) = valor; }

QString Bandera(bool si) { return si ? QStringLiteral("1") : QStringLiteral("0"); }

// A person's save: his Vendedor row found by code inside the save's own
// transaction, so that an add sees a code taken a moment ago by another station.
struct GrabacionPersona {
    // Members are initialised in this order, which the code needs: the transaction starts first,
    // the cursor opens inside it, and existe is read through that cursor. They are destroyed the
    // other way round, the cursor before the transaction.
    TransaccionDatos t{PathDatos};
    CursorPropio v{PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo")};
    const bool existe;
    explicit GrabacionPersona(const QString& codigo) : existe(v.tabla.FindKey({codigo})) {}
    // Another person's row is never written over by an add.
    bool Ajena(bool agrega) const { return existe && agrega; }
};

}  // namespace personal_detail

// ---- staff master -------------------------------------------------------------

QString NormalizaCodigoEmpleado(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    // Read as a number, textually: a long run of digits must not overflow.
    QString d = ExtraeDigitos(texto);
    // The size test keeps one digit, so "000" ends as "0" and not as blank.
    while (d.size() > 1 && d.startsWith(u'0'))
        d.remove(0, 1);
    // Cut after the zeros are gone: "00123" gives "123", while cutting first would give "1".
    return d.left(3);
}

ResultadoGrabacion GrabaEmpleado(const DatosEmpleado& d, bool agrega)
{
    using namespace personal_detail;
    GrabacionPersona g(d.codigo);
    if (g.Ajena(agrega))
        return ResultadoGrabacion::CodigoExiste;
    // One date for both rows, even when the save runs across midnight.
    const QDate hoy = QDate::currentDate();
    EscribeFila(g.v.tabla, !g.existe, [&] {
        TTable& r = g.v.tabla;
        Asigna(r, "Codigo", d.codigo);
        Asigna(r, "Rut", d.rut);
        Asigna(r, "Digito", d.digito.left(1).toUpper());
        Asigna(r, "Nombre", d.nombre);
        Asigna(r, "Direccion", d.direccion);
        Asigna(r, "Telefono", d.telefono);
        Asigna(r, "FechaIng", ValidaFecha(d.fechaIng));
        Asigna(r, "TipoSueldo", Bandera(d.sueldoBase));
        // Salary and commission exclude each other: with a base salary the commission is formatted
        // from an empty text, without one the salary is stored as "0".
        Asigna(r, "SueldoBase", d.sueldoBase ? ExtraeDigitos(d.montoSueldo) : QStringLiteral("0"));
        Asigna(r, "Comision", FormateaNumero(d.sueldoBase ? QString() : d.comision, 2));
        const QString tipo = d.tipoEmpldo.left(1).toUpper();
        // contains() is true for an empty text, hence the second test. "j" is stored as "J", while
        // a blank or an unlisted letter such as "X" becomes "A".
        Asigna(r, "TipoEmpldo", QStringLiteral("JCGO").contains(tipo) && !tipo.isEmpty() ? tipo : QStringLiteral("A"));
        Asigna(r, "BloqueoAnt", Bandera(d.bloqueoAnt));
        Asigna(r, "SuperAdmin", Bandera(d.superAdmin));
        Asigna(r, "Historico", d.historico);
        r.FieldByName(QStringLiteral("FecUpD")) = hoy;
    });

    CursorPropio l(PathDatos, QStringLiteral("Logins"), QStringLiteral("Codigo"));
    const bool hayLogin = l.tabla.FindKey({d.codigo});
    EscribeFila(l.tabla, !hayLogin, [&] {
        TTable& r = l.tabla;
        Asigna(r, "Codigo", d.codigo);
        Asigna(r, "Nombre", d.nombre);
        // The staff master gives no access group: a blank one.
        Asigna(r, "Acceso", CodificaTexto(QStringLiteral(" "), TextoClave(ClaveTexto::Clave), 1));
        r.FieldByName(QStringLiteral("FecUpD")) = hoy;
        if (!hayLogin) {
            Asigna(r, "Clave", QString());
            Asigna(r, "String", QString());
        }
    });
    g.t.Confirma();
    return ResultadoGrabacion::Grabado;
}

bool RutEmpleadoOcupado(const QString& rut, const QString& codigo)
{
    const QString digitos = ExtraeDigitos(rut);
    // Text without a positive number is not looked up, so people with no RUT do not clash with one
    // another.
    if (digitos.toLongLong() <= 0)
        return false;
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Rut"));
    v.tabla.SetRange({digitos});
    // The person's own row may come first among those with this RUT, so the walk goes on until
    // another code turns up.
    for (v.tabla.First(); !v.tabla.Eof(); v.tabla.Next())
        if (personal_detail::Campo(v.tabla, "Codigo") != codigo)
            return true;
    return false;
}

// ---- users --------------------------------------------------------------------

bool TieneClave(const QString& codigo)
{
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    return v.tabla.FindKey({codigo}) && !personal_detail::Campo(v.tabla, "Clave").trimmed().isEmpty();
}

ResultadoGrabacion GrabaUsuario(const DatosUsuario& d, bool agrega, const QString& autor)
{
    using namespace personal_detail;
    GrabacionPersona g(d.codigo);
    if (g.Ajena(agrega))
        return ResultadoGrabacion::CodigoExiste;
    const bool existe = g.existe;
    TTable& v = g.v.tabla;
    const QString clave = d.clave.trimmed();
    if (!EsAdministrador(autor)) {
        // The stored group is encoded; -1 decodes what 1 encoded, so that it can be compared with
        // the plain code in d.privilegios.
        const QString grupoAntes =
            existe ? CodificaTexto(Campo(v, "Acceso"), TextoClave(ClaveTexto::Clave), -1).trimmed() : QString();
        const bool cambiaGrupo = !existe || d.privilegios.trimmed() != grupoAntes;
        const bool otro = d.codigo != autor;
        // Example: an autor "12" who is no administrator may save his own row with a new password,
        // but not row "15" with one. A change to group "a" is refused to him on either row,
        // because the first letter is compared in upper case.
        if ((otro && (agrega || !clave.isEmpty() || cambiaGrupo)) ||
            (cambiaGrupo && d.privilegios.trimmed().left(1).toUpper() == QLatin1String("A")))
            return ResultadoGrabacion::SinDerecho;
    }
    if (clave.isEmpty()) {
        // An empty box keeps the stored password; a person needs one.
        if (!existe || Campo(v, "Clave").trimmed().isEmpty())
            return ResultadoGrabacion::SinClave;
    } else if (!ValidaClaveGarzon(clave, d.codigo)) {
        return ResultadoGrabacion::ClaveAjena;
    }
    const QString acceso = CodificaTexto(d.privilegios, TextoClave(ClaveTexto::Clave), 1);
    const QString hash = clave.isEmpty() ? QString() : HashClave(clave);
    const QString hash2 = clave.isEmpty() ? QString() : HashClave(clave);
    const QDate hoy = QDate::currentDate();
    // Used for both tables, so the two rows get the same values. The password fields are left out
    // when none was typed, which keeps the stored ones.
    const auto escribe = [&](TTable& r) {
        Asigna(r, "Codigo", d.codigo);
        Asigna(r, "Nombre", d.nombre);
        if (!clave.isEmpty()) {
            Asigna(r, "Clave", hash);
            Asigna(r, "String", hash2);
        }
        Asigna(r, "Acceso", acceso);
        r.FieldByName(QStringLiteral("FecUpD")) = hoy;
    };
    EscribeFila(v, !existe, [&] {
        escribe(v);
        // The staff type follows the group: its first letter, so group "C" also makes the type
        // "C".
        Asigna(v, "TipoEmpldo", d.privilegios.trimmed().left(1).toUpper());
    });
    // The Logins row keeps the same password and group.
    CursorPropio l(PathDatos, QStringLiteral("Logins"), QStringLiteral("Codigo"));
    const bool hayLogin = l.tabla.FindKey({d.codigo});
    // Without a typed password no Logins row is created, as it would have none; an existing row
    // still gets the name and group.
    if (hayLogin || !clave.isEmpty())
        EscribeFila(l.tabla, !hayLogin, [&] { escribe(l.tabla); });
    g.t.Confirma();
    return ResultadoGrabacion::Grabado;
}

// ---- access groups ------------------------------------------------------------

void ValidaAdminUser()
{
    static const struct {
        const char* codigo;
        const char* nombre;
    } grupos[] = {{"A", "Administrador de Sistema"},
                  {"J", "Personal de Mesas"},
                  {"G", "Personal de Mesas"},
                  {"C", "Personal de Cajas"},
                  {"O", "Otro tipo de personal"}};
    TransaccionDatos t(PathDatos);
    CursorPropio g(PathDatos, QStringLiteral("LoginsGrps"), QStringLiteral("Codigo"));
    const QString permisos = CodificaTexto(QStringLiteral("1"), TextoClave(ClaveTexto::Permisos), 1);
    for (const auto& gr : grupos) {
        const QString codigo = QString::fromLatin1(gr.codigo);
        // Skipping a found group keeps the name that GrabaGrupo may have given it, so this can run
        // again and again.
        if (g.tabla.FindKey({codigo}))
            continue;
        EscribeFila(g.tabla, true, [&] {
            personal_detail::Asigna(g.tabla, "Codigo", codigo);
            personal_detail::Asigna(g.tabla, "Nombre", QString::fromLatin1(gr.nombre));
            personal_detail::Asigna(g.tabla, "Clave", QString());
            personal_detail::Asigna(g.tabla, "String", permisos);
            g.tabla.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
        });
    }
    t.Confirma();
}

bool GrabaGrupo(const QString& codigo, const QString& nombre)
{
    TransaccionDatos t(PathDatos);
    CursorPropio g(PathDatos, QStringLiteral("LoginsGrps"), QStringLiteral("Codigo"));
    if (!g.tabla.FindKey({codigo}))
        return false;
    EscribeFila(g.tabla, false, [&] {
        personal_detail::Asigna(g.tabla, "Nombre", nombre);
        g.tabla.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
    });
    t.Confirma();
    return true;
}

// ---- fingerprint templates ----------------------------------------------------

QString CarpetaLectorHuellas()
{
    QSettings ajustes(ArchivoAjustesEstacion(), QSettings::IniFormat);
    const QString carpeta = ajustes.value(QStringLiteral("Huella/Carpeta")).toString().trimmed();
    if (carpeta.isEmpty())
        return {};
    // A relative folder is taken inside the program folder.
    return QDir(PathPrograma).absoluteFilePath(carpeta);
}

QString ArchivoPlantillaHuella(const QString& tipo, const QString& codigo)
{
    if (PathTemplates.isEmpty())
        return {};
    const QString nombre = QStringLiteral("FINGER") + tipo + RellenaCeros(codigo, 3) + QStringLiteral(".tpl");
    // Tests the finished name, so a separator or ".." is caught in tipo and in codigo alike. Code
    // "7" of type "X" gives "FINGERX007.tpl".
    if (nombre.contains(u'/') || nombre.contains(u'\\') || nombre.contains(QLatin1String("..")))
        return {};
    return QDir(PathTemplates).filePath(nombre);
}

bool GrabaPlantillaHuella(const QString& tipo, const QString& codigo, const QByteArray& plantilla)
{
    const QString ruta = ArchivoPlantillaHuella(tipo, codigo);
    // An empty template is refused before the file is opened, so it cannot replace an earlier one.
    if (ruta.isEmpty() || plantilla.isEmpty() || !QDir().mkpath(PathTemplates))
        return false;
    // QSaveFile writes to a temporary file and puts it in place of the old one in commit();
    // leaving earlier keeps the old file.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(plantilla) != plantilla.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

void BorraPlantillaHuella(const QString& tipo, const QString& codigo)
{
    const QString ruta = ArchivoPlantillaHuella(tipo, codigo);
    if (!ruta.isEmpty() && QFileInfo::exists(ruta))
        QFile::remove(ruta);
}
