// Stored secrets: the reversible field scrambler with its key texts, and the
// one-way hash of staff passwords.
#pragma once

#include <QString>

// Scrambles (direccion +1, to store) or unscrambles (-1, to read) a text with
// a key text; the result has the same length. Texts and keys work as
// Windows-1252 bytes.
QString CodificaTexto(const QString& texto, const QString& clave, int direccion);

// The key texts of the scrambler, one per kind of stored field. Each is a
// setting of the station (tarvion.ini in the program folder, section
// [Claves]) whose default is the value every installation has used, so data
// already stored keeps reading back.
enum class ClaveTexto {
    Clave,      // 5 characters: profile letters and group codes of the staff rows
    Clave2,     // 6 characters: the second password copy of the staff rows
    Permisos,   // 7 characters: the access strings of the groups
    Ftp,        // FTP passwords of the branches
    Smtp        // the SMTP password of the close e-mail
};
QString TextoClave(ClaveTexto cual);
// The settings file of the station in the program folder.
QString ArchivoAjustesEstacion();
// Writes the settings file of a program folder with the default of every
// setting it lacks; settings already there stay. Without a key for the
// service passwords it gets a new random one (the builder: another station
// of an installation copies the first one's key instead).
void EscribeAjustesEstacion(const QString& carpetaPrograma);

// ---- service passwords ------------------------------------------------------
// The passwords of other services (the branches' FTP, the mail server) are
// kept with AES-256-GCM under a random key of the installation, made by the
// builder and kept in each station's settings ([Claves] Secretos of
// tarvion.ini), never in the data folder: a copy of the data folder alone
// gives none of them away. Stored form: "aesgcm1:" + base64(nonce, cipher
// text, tag); the text is UTF-8, so any letter survives.
QString CifraSecreto(const QString& texto);
// The longest service password the screens take; its stored form (four bytes
// a letter at worst) fits the catalogue's fields of these passwords.
inline constexpr int kLargoClaveServicio = 80;
// Reads a stored service password: the form above, or a value stored before
// with the scrambler under the key text of its kind (read as it was). An
// empty value is an empty password. Throws a message for the user when the
// station lacks the key, or its key is not the one the value was stored with.
QString LeeSecreto(const QString& guardado, ClaveTexto antigua);
// The stored form a save writes when the password was not retyped: a value
// of the old form comes back in the new one; others stay as they are.
QString RenuevaSecreto(const QString& guardado, ClaveTexto antigua);
bool EsSecretoCifrado(const QString& guardado);
// True when the station's settings hold a key of the right form.
bool HayLlaveSecretos();
// The settings file's entry that holds the key, for messages and README.
QString NombreAjusteLlaveSecretos();

// Staff passwords are kept as salted PBKDF2-HMAC-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (base64).
QString HashClave(const QString& clave);
// True when the typed password is the one the stored hash was made from.
bool VerificaClave(const QString& clave, const QString& almacenada);
bool EsHashClave(const QString& almacenada);
