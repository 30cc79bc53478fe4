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

QString CodificaTexto(const QString& texto, const QString& clave, int direccion)
{
    // No length limit: a 256-character access string keeps its last position.
    const QByteArray t = AWindows1252(texto);
    QByteArray k = AWindows1252(clave);
    const int largo = k.size();
    k.append('\0');   // the terminator takes its turn in the cycle
    QByteArray r(t.size(), '\0');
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
    const auto& a = seguridad_detail::kAjustes[int(cual)];
    QSettings ajustes(ArchivoAjustesEstacion(), QSettings::IniFormat);
    return ajustes.value(seguridad_detail::NombreAjuste(a), QString::fromLatin1(a.porDefecto)).toString();
}

void EscribeAjustesEstacion(const QString& carpetaPrograma)
{
    const QString archivo = QDir(carpetaPrograma).filePath(QStringLiteral("tarvion.ini"));
    QSettings ajustes(archivo, QSettings::IniFormat);
    for (const auto& a : seguridad_detail::kAjustes)
        if (!ajustes.contains(seguridad_detail::NombreAjuste(a)))
            ajustes.setValue(seguridad_detail::NombreAjuste(a), QString::fromLatin1(a.porDefecto));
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
    if (esperado.size() != 32)
        return false;
    const QByteArray h = Deriva(clave.toUtf8(), sal, iteraciones);
    return CRYPTO_memcmp(h.constData(), esperado.constData(), size_t(h.size())) == 0;
}
