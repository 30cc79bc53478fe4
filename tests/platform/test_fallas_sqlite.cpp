// The faults of a data folder's own file (a full disk, a damaged or foreign
// file, a read-only disk) as the user reads them: one Spanish message naming
// the folder and what to do, the engine's own words and the statement in the
// error log only, and nothing written.
#include "core/tablas.h"
#include "platform/database.h"
#include "platform/motor.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <unistd.h>

namespace {

// The engines' own words that must never reach the screen.
const char* const kTextosDelMotor[] = {"database", "disk image", "malformed", "not a database", "full", "readonly",
                                       "I/O", "COMMIT", "PRAGMA", "INSERT", "SELECT", "["};

class FallasSqlite : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        if (PruebaEnServidor())
            GTEST_SKIP() << "faults of the station's own data file";
        AsignaRegistroFallasDatos([this](const QString& t) { registro_ << t; });
    }
    void TearDown() override
    {
        AsignaRegistroFallasDatos([](const QString& t) { RegistraError(t); });
        PruebaTarvion::TearDown();
    }

    // A table of rows enough for a file of many pages.
    static void LlenaVentas(const QString& carpeta, int filas)
    {
        CreaTablaEnCarpeta(carpeta, "Ventas", {{"Folio", TFieldType::Entero, 0}, {"Detalle", TFieldType::Texto, 200}},
                           {"Folio"}, {});
        Graba(carpeta, 1, filas);
    }
    // Sales from folio desde on, in one operation.
    static void Graba(const QString& carpeta, int desde, int cuantas)
    {
        TransaccionDatos t(carpeta);
        TTable v;
        v.DatabaseName = carpeta;
        v.TableName = "Ventas";
        v.Open();
        for (int i = desde; i < desde + cuantas; ++i)
            Agrega(v, i);
        v.Close();
        t.Confirma();
    }
    static void Agrega(TTable& v, int folio)
    {
        v.Insert();
        v.FieldByName("Folio") = folio;
        v.FieldByName("Detalle") = QString(150, QChar(u'a' + folio % 26));
        v.Post();
    }
    static int Cuenta(const QString& carpeta)
    {
        TTable v;
        v.DatabaseName = carpeta;
        v.TableName = "Ventas";
        v.Open();
        int n = 0;
        for (v.First(); !v.Eof(); v.Next())
            ++n;
        return n;
    }
    // What a failing step showed (empty: it did not fail).
    static QString Mensaje(const std::function<void()>& paso)
    {
        try {
            paso();
        } catch (const EDatabaseError& e) {
            return e.mensaje();
        }
        return {};
    }
    // The message names the folder, says what happened in the words given
    // and nothing of the engine's; the log has the engine's text.
    void EsperaMensaje(const QString& m, const QString& carpeta, const char* palabra, const char* delMotor)
    {
        EXPECT_TRUE(m.contains(carpeta)) << m.toStdString();
        EXPECT_TRUE(m.contains(QLatin1String(palabra))) << m.toStdString();
        for (const char* no : kTextosDelMotor)
            EXPECT_FALSE(m.contains(QLatin1String(no), Qt::CaseInsensitive)) << no << ": " << m.toStdString();
        EXPECT_TRUE(registro_.join('\n').contains(QLatin1String(delMotor), Qt::CaseInsensitive))
            << registro_.join('\n').toStdString();
    }
    static QByteArray Huella(const QString& archivo)
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }

    QStringList registro_;
};

TEST_F(FallasSqlite, UnArchivoDanadoOAjenoSeExplicaYNoSeEscribe)
{
    struct Caso {
        const char* nombre;
        std::function<void(QFile&)> dana;
    } casos[] = {
        {"cortado a la mitad", [](QFile& f) { f.resize(f.size() / 2); }},
        {"lleno de ceros",
         [](QFile& f) {
             const qint64 n = f.size();
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(n, '\0'));
             f.close();
         }},
        {"de otro programa",
         [](QFile& f) {
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray("Informe de ventas\r\n").repeated(400));
             f.close();
         }},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        registro_.clear();
        const QString carpeta = DirDatos() + QStringLiteral("/danada%1").arg(++n);
        QDir().mkpath(carpeta);
        LlenaVentas(carpeta, 400);
        CarpetaDatos::Cierra(carpeta);   // the log checkpointed into the file and gone
        const QString archivo = carpeta + u'/' + CarpetaDatos::NombreArchivo();
        QFile f(archivo);
        c.dana(f);
        const QByteArray antes = Huella(archivo);

        const QString m = Mensaje([&] {
            Cuenta(carpeta);
            Graba(carpeta, 9999, 1);
        });
        EsperaMensaje(m, carpeta, "danado", c.nombre == casos[0].nombre ? "malformed" : "not a database");
        EXPECT_TRUE(m.contains(QLatin1String("copia de respaldo"))) << m.toStdString();
        CarpetaDatos::Cierra(carpeta);
        EXPECT_EQ(Huella(archivo), antes);
    }
}

TEST_F(FallasSqlite, UnDiscoLlenoSeExplicaYAlLiberarEspacioSeGraba)
{
    const QString carpeta = DirDatos();
    LlenaVentas(carpeta, 50);
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    // The file may not grow: as a disk with no room left.
    const qint64 paginas = EnteroPreparado(base, "PRAGMA page_count", 0);
    base.Ejecuta(QStringLiteral("PRAGMA max_page_count=%1").arg(paginas));

    const QString m = Mensaje([&] { Graba(carpeta, 1000, 300); });
    EsperaMensaje(m, carpeta, "lleno", "full");
    EXPECT_TRUE(m.contains(QLatin1String("Libere espacio"))) << m.toStdString();
    EXPECT_EQ(Cuenta(carpeta), 50);   // nothing of the refused operation

    // Room again: the same operation goes through, and nothing was lost.
    base.Ejecuta(QStringLiteral("PRAGMA max_page_count=1073741823"));
    EXPECT_EQ(Mensaje([&] { Graba(carpeta, 1000, 300); }), QString());
    EXPECT_EQ(Cuenta(carpeta), 350);
}

// A real file system, small and filled up (and then made read-only): the
// disk's own refusals, at the commit too. It needs to mount one, as CI (root)
// can.
TEST_F(FallasSqlite, UnSistemaDeArchivosLlenoOSoloLecturaSeExplica)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString punto = Raiz() + QStringLiteral("/chico");
    QDir().mkpath(punto);
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", punto}) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct Desmonta {
        QString punto;
        ~Desmonta()
        {
            CarpetaDatos::Cierra(punto);
            QProcess::execute("umount", {"-l", punto});
        }
    } desmonta{punto};
    const QString carpeta = punto;
    LlenaVentas(carpeta, 20);
    // Filled by a file beside it until no room is left but a few pages.
    {
        QFile relleno(punto + QStringLiteral("/relleno"));
        ASSERT_TRUE(relleno.open(QIODevice::WriteOnly));
        const QByteArray bloque(4096, 'x');
        while (relleno.write(bloque) == bloque.size() && relleno.flush()) {
        }
    }
    int folio = 1000;
    QString m;
    for (int intento = 0; intento < 50 && m.isEmpty(); ++intento) {
        m = Mensaje([&] { Graba(carpeta, folio, 40); });
        folio += 40;
    }
    EsperaMensaje(m, carpeta, "lleno", "full");
    const int grabadas = Cuenta(carpeta);

    // Space freed: the next operation goes through, and nothing was lost.
    QFile::remove(punto + QStringLiteral("/relleno"));
    EXPECT_EQ(Mensaje([&] { Graba(carpeta, 99999, 1); }), QString());
    EXPECT_EQ(Cuenta(carpeta), grabadas + 1);

    // The disk made read-only under the station.
    registro_.clear();
    CarpetaDatos::Cierra(carpeta);
    ASSERT_EQ(QProcess::execute("mount", {"-o", "remount,ro", punto}), 0);
    m = Mensaje([&] { Graba(carpeta, 100000, 1); });
    EXPECT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.contains(carpeta)) << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String("solo lectura"))) << m.toStdString();
    for (const char* no : kTextosDelMotor)
        EXPECT_FALSE(m.contains(QLatin1String(no), Qt::CaseInsensitive)) << no << ": " << m.toStdString();
}

}  // namespace
