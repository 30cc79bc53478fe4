// The staff rows behind the staff, users and access-group screens: a staff
// member's Vendedor row with its Logins row, his password and access group,
// the five access groups, and his fingerprint template file. Each save is one
// transaction of the data folder, and what a screen checked before (a free
// code, a password nobody else has) is checked again inside it.
#pragma once

#include <QByteArray>
#include <QString>

// ---- staff master -------------------------------------------------------------
// A typed staff code as the staff master stores it: its digits without leading
// zeros, at most three ("0042" is "42", "1234" is "123", letters only "0"); a
// blank text stays blank.
QString NormalizaCodigoEmpleado(const QString& texto);

struct DatosEmpleado {
    QString codigo;       // already normalised
    QString rut;          // digits
    QString digito;
    QString nombre;
    QString direccion;
    QString telefono;
    QString fechaIng;     // as typed: stored through ValidaFecha
    bool sueldoBase = false;   // paid a base salary (otherwise by commission)
    QString montoSueldo;  // as typed
    QString comision;     // as typed
    QString tipoEmpldo;   // A, J, C, G or O
    bool bloqueoAnt = false;
    bool superAdmin = false;
    QString historico;    // the notes of the "Historico" tab
};

enum class ResultadoGrabacion { Grabado, CodigoExiste, SinClave, ClaveAjena, SinDerecho };

// Writes the staff row and its Logins row in one transaction. Adding, a code
// that exists is refused (CodigoExiste) and nothing is written; modifying, the
// row is written whether or not another station removed it meanwhile. The
// password and access group of an existing person stay as they are; a new
// Logins row has no password and a blank access group.
ResultadoGrabacion GrabaEmpleado(const DatosEmpleado& d, bool agrega);

// True when a staff row other than the one with codigo has that RUT (a RUT of
// no value is never taken).
bool RutEmpleadoOcupado(const QString& rut, const QString& codigo);

// ---- users --------------------------------------------------------------------
struct DatosUsuario {
    QString codigo;       // as typed
    QString nombre;
    QString clave;        // the typed digits; empty keeps the stored password
    QString privilegios;  // the access-group code
};

// Writes a user's code, name, password and group onto his staff row (and the
// same password and group onto his Logins row) in one transaction. Refused,
// writing nothing: a code that exists while adding (CodigoExiste), no typed
// password for a person who has none (SinClave), a password another person
// already has (ClaveAjena). Who may do what is an administrator's to change:
// when the person saving (autor, checked inside the write) is not one, adding
// a user, another person's password or group, and giving anyone the group
// "A" are refused (SinDerecho).
ResultadoGrabacion GrabaUsuario(const DatosUsuario& d, bool agrega, const QString& autor);

// True when the staff row with that code has a password.
bool TieneClave(const QString& codigo);

// ---- access groups ------------------------------------------------------------
// Creates, in one transaction, each of the five groups A, J, G, C, O that is
// missing, with its default name and the access string "1"; existing groups
// are never changed.
void ValidaAdminUser();

// Renames a group; false when no group has that code.
bool GrabaGrupo(const QString& codigo, const QString& nombre);

// ---- fingerprint templates ----------------------------------------------------
// The stand-in reader's folder, from the station's settings ([Huella] Carpeta
// of tarvion.ini); empty when none is set.
QString CarpetaLectorHuellas();
// FINGER<type><code with three digits>.tpl in the Templates folder; empty for
// a type or code that would name a file outside it.
QString ArchivoPlantillaHuella(const QString& tipo, const QString& codigo);
// Writes the template whole or not at all (an earlier file stays on failure).
bool GrabaPlantillaHuella(const QString& tipo, const QString& codigo, const QByteArray& plantilla);
// Removes the person's template file when there is one.
void BorraPlantillaHuella(const QString& tipo, const QString& codigo);
