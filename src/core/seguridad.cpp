/*
 * Handles two kinds of stored credential: secrets that must be read back, and passwords that are
 * only compared. A secret is encrypted with AES-256-GCM under a key from the station's tarvion.ini
 * and marked with a prefix; a value without the prefix goes through the older keyed byte shift, so
 * one field can hold either form. EscribeAjustesEstacion must have written a key, or one must have
 * been copied in, before encrypted secrets can be written or read. A password becomes a salted
 * PBKDF2 digest that carries its own parameters for later checks.
 */
#include "core/seguridad.h"

#include "core/globales.h"
#include "platform/codificacion.h"

#include <QDir>
#include <QSettings>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <algorithm>
#include <stdexcept>

// Shifts each Windows-1252 byte by the key byte whose turn it is. The sign of direccion chooses
// adding or subtracting; LeeSecreto passes -1 to decode. The output has as many bytes as the
// converted text.
QString CodificaTexto(const QString& texto, const QString& clave, int direccion)
{
    // No length limit: a 256-character access string keeps its last position.
    const QByteArray t = AWindows1252(texto);
    QByteArray k = AWindows1252(clave);
    const int largo = k.size();
    k.append('\0');   // the terminator takes its turn in the cycle
    QByteArray r(t.size(), '\0');
    // A three-byte key is walked as positions 0, 1, 2, 3, 1, 2, 3: its first byte serves once, and
    // after the terminator the cycle resumes at 1. A text decodes only with the same sequence it
    // was encoded with.
    int j = 0;
    for (int i = 0; i < t.size(); ++i) {
        int v = static_cast<unsigned char>(t[i]) + direccion * static_cast<unsigned char>(k[j]);
        if (v < 0)
            v += 255;
        r[i] = char(v % 256);
        // An empty key (a blanked setting) is its terminator alone: nothing
        // past it may be read.
        j = (j == largo) ? std::min(1, largo) : j + 1;
    }
    return DeWindows1252(r);
}

QString ArchivoAjustesEstacion() { return QDir(PathPrograma).filePath(QStringLiteral("tarvion.ini")); }

namespace seguridad_detail {

struct Ajuste {
    const char* nombre;
    const char* porDefecto;
};
// In the order of ClaveTexto.
inline constexpr Ajuste kAjustes[] = {
    {"Clave", "Rv7Kq"}, {"Clave2", "Mx4Tz9"}, {"Permisos", "Pq3Wd8L"}, {"Ftp", "Ft5Hn2Zc"}, {"Smtp", "Sm8Jb6Xe"}};

QString NombreAjuste(const Ajuste& a) { return QStringLiteral("Claves/") + QLatin1String(a.nombre); }

}  // namespace seguridad_detail

QString TextoClave(ClaveTexto cual)
{
    // The enum value is used directly as the index, so a new ClaveTexto needs its entry at the
    // same position in the table.
    const auto& a = seguridad_detail::kAjustes[int(cual)];
    QSettings ajustes(ArchivoAjustesEstacion(), QSettings::IniFormat);
    return ajustes.value(seguridad_detail::NombreAjuste(a), QString::fromLatin1(a.porDefecto)).toString();
}

namespace seguridad_detail {

const char* const kAjusteLlave = "Claves/Secretos";
// Tells encrypted values from older ones. Changing it would send secrets already stored down the
// byte-shift path.
const QString kPrefijoSecreto = QStringLiteral("aesgcm1:");
constexpr int kLargoLlave = 32;
constexpr int kLargoNonce = 12;
constexpr int kLargoEtiqueta = 16;

QByteArray Aleatorio(int largo)
{
    QByteArray r(largo, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(r.data()), largo) != 1)
        throw std::runtime_error("No se pudo generar un valor aleatorio.");
    return r;
}

// A missing key and one that does not decode to exactly 32 bytes both come back empty, so callers
// have a single case to test.
QByteArray LeeLlave()
{
    QSettings ajustes(ArchivoAjustesEstacion(), QSettings::IniFormat);
    const QByteArray llave =
        QByteArray::fromBase64(ajustes.value(QLatin1String(kAjusteLlave)).toString().trimmed().toLatin1());
    return llave.size() == kLargoLlave ? llave : QByteArray();
}

QString ComoCopiarLlave()
{
    return QStringLiteral("Copie la linea \"Secretos=\" de la seccion [Claves] del archivo programa/tarvion.ini "
                          "de la estacion donde se creo la instalacion al mismo archivo de esta estacion (%1), "
                          "y vuelva a intentar.")
        .arg(ArchivoAjustesEstacion());
}

// The station's key; a message for the user when it has none.
QByteArray Llave()
{
    const QByteArray llave = LeeLlave();
    if (llave.isEmpty())
        throw std::runtime_error(
            (QStringLiteral("Esta estacion no tiene la llave de las claves guardadas (FTP de los locales y correo).\n") +
             ComoCopiarLlave())
                .toStdString());
    return llave;
}

// Frees the cipher context on every way out, exceptions included. Allocation may give null, which
// is why the cipher chains test x.c before using it.
struct Contexto {
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    ~Contexto() { EVP_CIPHER_CTX_free(c); }
};

}  // namespace seguridad_detail

QString NombreAjusteLlaveSecretos() { return QLatin1String(seguridad_detail::kAjusteLlave); }

bool HayLlaveSecretos() { return !seguridad_detail::LeeLlave().isEmpty(); }

bool EsSecretoCifrado(const QString& guardado) { return guardado.startsWith(seguridad_detail::kPrefijoSecreto); }

// The stored form is the prefix plus base64 of nonce, ciphertext and tag: a 10-byte text gives 12
// + 10 + 16 = 38 bytes, or 52 base64 characters. An empty text stays empty and needs no key.
QString CifraSecreto(const QString& texto)
{
    using namespace seguridad_detail;
    if (texto.isEmpty())
        return {};
    QByteArray llave = Llave();
    // GCM must not repeat a nonce under the same key, so each call draws a new one. Encrypting the
    // same text twice therefore gives different stored values.
    const QByteArray nonce = Aleatorio(kLargoNonce);
    QByteArray claro = texto.toUtf8();
    QByteArray cifrado(claro.size(), '\0');
    QByteArray etiqueta(kLargoEtiqueta, '\0');
    Contexto x;
    int largo = 0, fin = 0;
    // The order matters: the cipher is chosen first, then the nonce length, then key and nonce are
    // loaded, and the tag exists only after the final step. The first failure stops the chain.
    const bool bien =
        x.c && EVP_EncryptInit_ex(x.c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(x.c, EVP_CTRL_GCM_SET_IVLEN, kLargoNonce, nullptr) == 1 &&
        EVP_EncryptInit_ex(x.c, nullptr, nullptr, reinterpret_cast<const unsigned char*>(llave.constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
        EVP_EncryptUpdate(x.c, reinterpret_cast<unsigned char*>(cifrado.data()), &largo,
                          reinterpret_cast<const unsigned char*>(claro.constData()), int(claro.size())) == 1 &&
        EVP_EncryptFinal_ex(x.c, reinterpret_cast<unsigned char*>(cifrado.data()) + largo, &fin) == 1 &&
        EVP_CIPHER_CTX_ctrl(x.c, EVP_CTRL_GCM_GET_TAG, kLargoEtiqueta, etiqueta.data()) == 1;
    // Key and plaintext are wiped before the result is tested, so the throw below does not skip
    // it.
    OPENSSL_cleanse(llave.data(), size_t(llave.size()));
    OPENSSL_cleanse(claro.data(), size_t(claro.size()));
    if (!bien)
        throw std::runtime_error("No se pudo cifrar la clave.");
    return kPrefijoSecreto + QString::fromLatin1((nonce + cifrado + etiqueta).toBase64());
}

// Reads either stored form. antigua names the setting whose key decodes an older value and plays
// no part for an encrypted one, which needs the station's key and throws if that is missing.
QString LeeSecreto(const QString& guardado, ClaveTexto antigua)
{
    using namespace seguridad_detail;
    if (guardado.isEmpty())
        return {};
    if (!EsSecretoCifrado(guardado))
        return CodificaTexto(guardado, TextoClave(antigua), -1);
    const QByteArray datos = QByteArray::fromBase64(guardado.mid(kPrefijoSecreto.size()).toLatin1());
    QByteArray llave = Llave();
    // What remains after nonce and tag. Data shorter than 28 bytes makes this negative: the buffer
    // is then clamped to zero and the chain below stops at its first test, before reading any of
    // it.
    const int largoCifrado = int(datos.size()) - kLargoNonce - kLargoEtiqueta;
    QByteArray claro(std::max(largoCifrado, 0), '\0');
    QByteArray etiqueta = datos.right(kLargoEtiqueta);
    Contexto x;
    int largo = 0, fin = 0;
    // The expected tag has to be set before the final step, which is where GCM compares it. A
    // wrong key or a single altered byte fails there, after claro has already been filled.
    const bool bien =
        largoCifrado >= 0 && x.c && EVP_DecryptInit_ex(x.c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(x.c, EVP_CTRL_GCM_SET_IVLEN, kLargoNonce, nullptr) == 1 &&
        EVP_DecryptInit_ex(x.c, nullptr, nullptr, reinterpret_cast<const unsigned char*>(llave.constData()),
                           reinterpret_cast<const unsigned char*>(datos.constData())) == 1 &&
        EVP_DecryptUpdate(x.c, reinterpret_cast<unsigned char*>(claro.data()), &largo,
                          reinterpret_cast<const unsigned char*>(datos.constData()) + kLargoNonce, largoCifrado) == 1 &&
        EVP_CIPHER_CTX_ctrl(x.c, EVP_CTRL_GCM_SET_TAG, kLargoEtiqueta, etiqueta.data()) == 1 &&
        EVP_DecryptFinal_ex(x.c, reinterpret_cast<unsigned char*>(claro.data()) + largo, &fin) == 1;
    OPENSSL_cleanse(llave.data(), size_t(llave.size()));
    if (!bien) {
        // These bytes did not pass the tag check, so they are wiped and never returned.
        OPENSSL_cleanse(claro.data(), size_t(claro.size()));
        throw std::runtime_error((QStringLiteral("La llave de las claves guardadas de esta estacion no es la de la "
                                                 "instalacion (o la clave guardada esta danada).\n") +
                                  ComoCopiarLlave() + QStringLiteral(" Si no, vuelva a ingresar la clave."))
                                     .toStdString());
    }
    const QString r = QString::fromUtf8(claro.constData(), largo + fin);
    OPENSSL_cleanse(claro.data(), size_t(claro.size()));
    return r;
}

// Converts an older value to the encrypted form. Empty and already encrypted values come back
// unchanged, so it can be applied repeatedly to the same field; an older value needs the station's
// key and throws without it.
QString RenuevaSecreto(const QString& guardado, ClaveTexto antigua)
{
    if (guardado.isEmpty() || EsSecretoCifrado(guardado))
        return guardado;
    return CifraSecreto(LeeSecreto(guardado, antigua));
}

// Fills in what the file lacks and keeps what is there; a setting that is present but blank counts
// as present. It works on the folder given, not on PathPrograma.
void EscribeAjustesEstacion(const QString& carpetaPrograma)
{
    const QString archivo = QDir(carpetaPrograma).filePath(QStringLiteral("tarvion.ini"));
    QSettings ajustes(archivo, QSettings::IniFormat);
    for (const auto& a : seguridad_detail::kAjustes)
        if (!ajustes.contains(seguridad_detail::NombreAjuste(a)))
            ajustes.setValue(seguridad_detail::NombreAjuste(a), QString::fromLatin1(a.porDefecto));
    const QString llave = QLatin1String(seguridad_detail::kAjusteLlave);
    // A key of the right length is never replaced, because secrets encrypted under it could no
    // longer be read. One that is absent or of another length gets a new random key.
    if (QByteArray::fromBase64(ajustes.value(llave).toString().trimmed().toLatin1()).size() != seguridad_detail::kLargoLlave)
        ajustes.setValue(llave, QString::fromLatin1(seguridad_detail::Aleatorio(seguridad_detail::kLargoLlave).toBase64()));
    // QSettings delays its writes; forcing them here lets the status below report a file that
    // could not be written.
    ajustes.sync();
    if (ajustes.status() != QSettings::NoError)
        throw std::runtime_error(QStringLiteral("No se pudo escribir %1.").arg(archivo).toStdString());
}

namespace {

// Checking one typed PIN against every staff row must stay well under a tenth
// of a second with a hundred rows.
constexpr int kIteraciones = 2000;
const QString kPrefijo = QStringLiteral("pbkdf2-sha256");

QByteArray Deriva(const QByteArray& clave, const QByteArray& sal, int iteraciones)
{
    QByteArray salida(32, '\0');
    if (PKCS5_PBKDF2_HMAC(clave.constData(), int(clave.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteraciones, EVP_sha256(), int(salida.size()),
                          reinterpret_cast<unsigned char*>(salida.data())) != 1)
        throw std::runtime_error("No se pudo calcular el resumen de la clave.");
    return salida;
}

}  // namespace

// Produces four parts joined by "$": scheme, iterations, salt and digest, the last two in base64,
// whose alphabet has no "$". The random salt makes two equal passwords store differently.
QString HashClave(const QString& clave)
{
    QByteArray sal(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), int(sal.size())) != 1)
        throw std::runtime_error("No se pudo generar la sal de la clave.");
    const QByteArray h = Deriva(clave.toUtf8(), sal, kIteraciones);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kPrefijo)
        .arg(kIteraciones)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(h.toBase64()));
}

bool EsHashClave(const QString& almacenada) { return almacenada.startsWith(kPrefijo + QLatin1Char('$')); }

// Recomputes the digest with the stored salt and iteration count, so changing kIteraciones leaves
// existing hashes valid. A value not in this format gives false, while a failed derivation throws.
bool VerificaClave(const QString& clave, const QString& almacenada)
{
    const QStringList partes = almacenada.split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != kPrefijo)
        return false;
    bool ok = false;
    const int iteraciones = partes[1].toInt(&ok);
    if (!ok || iteraciones <= 0)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    // The comparison below reads 32 bytes from both sides, so a digest of another length must be
    // turned away first.
    if (esperado.size() != 32)
        return false;
    const QByteArray h = Deriva(clave.toUtf8(), sal, iteraciones);
    // CRYPTO_memcmp takes the same time wherever the first difference lies, unlike an ordinary
    // comparison.
    return CRYPTO_memcmp(h.constData(), esperado.constData(), size_t(h.size())) == 0;
}
