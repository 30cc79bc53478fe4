// Start-up of a workstation without its screens: the one running copy, the
// program and temporary folders, the station row, the copies of the general
// parameters, the password check of the staff and the access string.
#pragma once

#include <QString>
#include <QStringList>

class TTable;

// Least time in milliseconds between launch and the removal of the splash.
inline constexpr int TiempoPresentacion = 3000;

// The station kind of the station row ("1" point of sale and cash, "2" point
// of sale only, "3" counter sale); empty when the row does not say.
extern QString TipoEstacion;

// ---- folders --------------------------------------------------------------
// The program folder: TARVION_HOME when set, otherwise the executable's folder.
QString RutaPrograma();
// A folder as stored in a table, made local: "\" becomes "/", a drive letter is
// dropped, and a path rooted on the Windows drive ("\ZazurOzado\Datos") is taken
// under the parent of the program folder. Linux paths stay as they are.
QString RutaLocal(const QString& ruta);
// A file named in a shared table (a picture, say): made local as above, and a
// relative name taken inside the data folder, so a data folder that moves or
// is copied keeps its files.
QString RutaArchivoDatos(const QString& ruta);

// ---- one running copy per workstation ---------------------------------------
// Takes the lock of the workstation's running copy, keyed by its program
// folder, and holds it until the process ends (the system frees it then, also
// after a crash). False when another running copy holds it.
bool TomaInstanciaUnica(const QString& carpetaPrograma);
// Lets the lock go before the end of the process (tests).
void LiberaInstanciaUnica();

// ---- main-form creation -----------------------------------------------------
// Program folder, defaults, the names of the temporary folders and the start
// values of the session flags; nothing is created on disk.
void PreparaPrograma();
// Makes the temporary folders when missing and empties the workstation's one;
// once the station row is known to exist.
void PreparaCarpetasTemporales();

// ---- station row ------------------------------------------------------------
// The station table of the program folder, as the user knows it.
QString ArchivoEstacion();
bool ExisteArchivoEstacion();
// Opens GrupDat of PathPrograma in grupDat and copies its row into the
// station variables; builds and creates the data sub-folders.
void CargaEstacion(TTable& grupDat);
// The running copies of the station row the table stands on: printers and
// ports ("Arch" as the temporary-folder file), copies, documents and view
// options. The station screen re-applies them after saving, so printers
// change without a restart; folders, register and station number stay.
void AplicaCopiasEstacion(TTable& grupDat);
// The station's settings ([Datos] Servidor, and Clave for its password) may
// put the data folder's tables on a PostgreSQL server; without them the
// folder keeps its own SQLite file.
void AplicaServidorDatos(const QString& carpetaPrograma, const QString& carpetaDatos);
// The print destination of a stored port: "Arch" becomes the temporary-folder
// file of that device (TMPARCHVAL.TXT ...); anything else stays as stored.
QString DestinoPuerto(const QString& puerto, const QString& archivo);

// ---- session parameters -----------------------------------------------------
// The company fields of PGenerales, then the other parameter copies.
void CopiaDatosEmpresa(TTable& pGenerales);
void CopiaParametrosGenerales(TTable& pGenerales);
// The running copies of the forty category names (Categ1 .. Categ40).
void CopiaNombresCategorias(TTable& pGenerales);
// The text of the main form's status panel 0 to 4.
QString TextoPanelEstado(int panel);

// ---- login and access string ------------------------------------------------
// "Administrador o Jefe o Cajero" for "A:J:C"; "O" and unknown letters add nothing.
QString NombresPerfiles(const QString& perfiles);
// The names of the profiles PerfilesPermitidos accepts, for the password
// dialog; when it names none, says "Programa no indica tipo de empleado a
// validar." and gives the empty text.
QString TextoTipoEmpleado();
// True when no staff member other than the one with that code already has the
// typed password (checked against each stored hash).
bool ValidaClaveGarzon(const QString& clave, const QString& codigo);
// Checks a typed password against the staff rows for each accepted profile
// letter in the order written; the last letter that matches decides. Sets
// PermisosUsuario, PerfilUsuario, CodigoUsuario and TipoEmpldo (cleared first,
// so nothing of an earlier check survives), ResultadoOk, and AccesoRechazado 0
// on a match. True on a match.
bool ValidaClaveAcceso(TTable& vendedor, TTable& grupos, const QString& clave, const QString& perfiles);
// True when the staff row with that code has the administrator's profile (its
// access group, read back, is "A"); read now, so a change made meanwhile by
// another station counts.
bool EsAdministrador(const QString& codigo);
// Writes a group's access string (scrambled) in one transaction. Only an
// administrator may change one: when autor (checked inside the write) is not,
// nothing is written and the answer is false. Throws when the group is gone.
bool GrabaPermisosGrupo(const QString& grupo, const QString& permisos, const QString& autor);
// The access-string number of a menu item: the digits after "Ch" of a name
// that starts with "Chb" (any case), so "Chb133a" is 133; -1 for other names.
int NumeroItemMenu(const QString& nombre);
// True when the character at the 1-based position is "1"; a missing one is not.
bool PosicionHabilitada(const QString& permisos, int posicion);
