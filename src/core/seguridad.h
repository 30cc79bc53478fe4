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
// setting it lacks; settings already there stay.
void EscribeAjustesEstacion(const QString& carpetaPrograma);

// Staff passwords are kept as salted PBKDF2-HMAC-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (base64).
QString HashClave(const QString& clave);
// True when the typed password is the one the stored hash was made from.
bool VerificaClave(const QString& clave, const QString& almacenada);
bool EsHashClave(const QString& almacenada);
