/*
 * Checks the small helpers that format times, match filters, classify document codes and empty the
 * temporary folder. The text tests compare literal input with literal output and need no set-up.
 * The other tests use the PruebaTarvion fixture for its data and temporary folders, where they
 * build a real table or a tree of files. VaciaCarpeta depends on the global PathTemporal, so the
 * folder tests set it before they call.
 */
#include "core/globales.h"
#include "core/utilidades.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using UtilidadesTest = PruebaTarvion;

// A failed ASSERT here ends only this helper, not the calling test, which goes on without the
// file.
void Escribe(const QString& archivo)
{
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << archivo.toStdString();
    f.write("x");
}

TEST(UtilidadesTextos, FormateaDuracion)
{
    // A zero hour is dropped when written as one digit, so "0:45" gives "45 min.", but "00:10"
    // keeps "00 hora". Blanks around the colon are ignored.
    const struct {
        const char* entrada;
        const char* salida;
    } casos[] = {{"1:05", "1 hora, 05 min."}, {"2:30", "2 horas, 30 min."}, {"0:45", "45 min."},
                 {"00:10", "00 hora, 10 min."}, {"", ""},                  {"3", "3 horas, "},
                 {" 1 : 05 ", "1 hora, 05 min."}, {"1:05:30", "1 hora, 05 min.30 min."}};
    for (const auto& c : casos)
        EXPECT_EQ(FormateaDuracion(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.salida)) << c.entrada;
}

TEST(UtilidadesTextos, CortaSegundos)
{
    // A missing part comes back as 0: "12:" gives "12:0" and an empty text gives "0".
    EXPECT_EQ(CortaSegundos("12:34:56"), "12:34");
    EXPECT_EQ(CortaSegundos("9:5:00"), "9:5");
    EXPECT_EQ(CortaSegundos("12:"), "12:0");
    EXPECT_EQ(CortaSegundos("1234"), "12");
    EXPECT_EQ(CortaSegundos(""), "0");
}

TEST(UtilidadesTextos, CumpleFiltro)
{
    // The first four arguments are the filters and the last four the values they are compared
    // with, pair by pair. An empty filter accepts any value. The comparison is exact, so case and
    // a trailing blank make a difference.
    EXPECT_TRUE(CumpleFiltro("", "", "", "", "a", "b", "c", "d"));
    EXPECT_TRUE(CumpleFiltro("R1", "", "", "F", "R1", "x", "y", "F"));
    EXPECT_FALSE(CumpleFiltro("A", "", "", "", "a", "", "", ""));
    EXPECT_FALSE(CumpleFiltro("", "", "", "M", "", "", "", "N"));
    EXPECT_FALSE(CumpleFiltro("01", "", "", "", "01 ", "", "", ""));
}

TEST(UtilidadesTextos, TiposDeDocumentoYFormasDePago)
{
    for (const char* t : {"BOL", "39", "BTK"})
        EXPECT_TRUE(EsBoleta(QString::fromLatin1(t))) << t;
    for (const char* t : {"bol", "BOL ", "FAC", "33", ""})
        EXPECT_FALSE(EsBoleta(QString::fromLatin1(t))) << t;
    for (const char* t : {"FAC", "33", "46", "34"})
        EXPECT_TRUE(EsFactura(QString::fromLatin1(t))) << t;
    for (const char* t : {"fac", "BOL", "39", "35"})
        EXPECT_FALSE(EsFactura(QString::fromLatin1(t))) << t;

    EXPECT_EQ(ObtieneNombreFormaPago("01"), "Efectivo");
    EXPECT_EQ(ObtieneNombreFormaPago("02"), "Cheque");
    EXPECT_EQ(ObtieneNombreFormaPago("04"), "T/Debito");
    EXPECT_EQ(ObtieneNombreFormaPago("08"), "Lineea Debito");
    // QString() compares equal to an empty string, so an unknown code may yield either a null or
    // an empty name here.
    for (const char* c : {"00", "09", "1", "", "13"})
        EXPECT_EQ(ObtieneNombreFormaPago(QString::fromLatin1(c)), QString()) << c;
}

TEST_F(UtilidadesTest, BuscaNombreCodigoDejaLaTablaEnElIndiceCodigo)
{
    CreaTablaEnCarpeta(DirDatos(), "Rubros", {{"Codigo", TFieldType::Texto, 6}, {"Nombre", TFieldType::Texto, 40}},
                       {"Codigo"}, {{"Nombre", {"Nombre"}}});
    TTable t;
    t.DatabaseName = DirDatos();
    t.TableName = "Rubros";
    t.Open();
    // Code order and name order are opposite (1 is ZUMOS, 2 is BEBIDAS), so a search on the wrong
    // index can't pass by luck.
    for (const auto& [c, n] : {std::pair{"2", "BEBIDAS"}, std::pair{"1", "ZUMOS"}}) {
        t.Insert();
        t.FieldByName("Codigo") = c;
        t.FieldByName("Nombre") = n;
        t.Post();
    }
    // Starting on the Nombre index shows that the search selects the Codigo index itself. It stays
    // selected afterwards, with the found record current, so a caller walking the table by name
    // has to set its index again.
    t.SetIndexFieldNames("Nombre");
    EXPECT_EQ(BuscaNombreCodigo("1", &t), "ZUMOS");
    EXPECT_EQ(t.IndexFieldNames(), "Codigo");
    EXPECT_EQ(t.FieldByName("Codigo").AsString(), "1");
    EXPECT_EQ(BuscaNombreCodigo("9", &t), QString());
}

TEST_F(UtilidadesTest, VaciaCarpetaBorraArchivosYConservaCarpetas)
{
    PathTemporal = DirTemporal();
    const QString sub = DirTemporal() + "/sub";
    const QString oculta = DirTemporal() + "/.oculta";
    const QString fuera = DirDatos() + "/fuera";
    ASSERT_TRUE(QDir().mkpath(sub + "/hondo"));
    ASSERT_TRUE(QDir().mkpath(oculta));
    ASSERT_TRUE(QDir().mkpath(fuera));
    Escribe(DirTemporal() + "/TMP_0000.TXT");
    Escribe(DirTemporal() + "/.punto");
    Escribe(sub + "/a.txt");
    Escribe(sub + "/hondo/b.txt");
    Escribe(oculta + "/c.txt");
    Escribe(fuera + "/ajeno.txt");
    // Links to the outside are removed as entries; what they point at stays.
    ASSERT_TRUE(QFile::link(fuera, DirTemporal() + "/enlace_carpeta"));
    ASSERT_TRUE(QFile::link(fuera + "/ajeno.txt", sub + "/enlace_archivo"));

    VaciaCarpeta(DirTemporal());

    EXPECT_TRUE(QDir(sub + "/hondo").exists());
    EXPECT_TRUE(QDir(oculta).exists());
    EXPECT_FALSE(QFile::exists(DirTemporal() + "/TMP_0000.TXT"));
    EXPECT_FALSE(QFile::exists(DirTemporal() + "/.punto"));
    EXPECT_FALSE(QFile::exists(sub + "/a.txt"));
    EXPECT_FALSE(QFile::exists(sub + "/hondo/b.txt"));
    EXPECT_TRUE(QFile::exists(oculta + "/c.txt")) << "folders starting with '.' are skipped";
    // isSymLink() looks at the entry itself. QFile::exists() would follow the link and report on
    // its target instead.
    EXPECT_FALSE(QFileInfo(DirTemporal() + "/enlace_carpeta").isSymLink());
    EXPECT_FALSE(QFileInfo(sub + "/enlace_archivo").isSymLink());
    EXPECT_TRUE(QFile::exists(fuera + "/ajeno.txt"));
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

TEST_F(UtilidadesTest, VaciaCarpetaRehusaLoQueNoEsLaCarpetaTemporal)
{
    PathTemporal = DirTemporal();
    Escribe(DirDatos() + "/dato.txt");
    Escribe(DirTemporal() + "/tmp.txt");
    ASSERT_TRUE(QFile::link(DirTemporal(), DirDatos() + "/enlace_temporal"));
    ASSERT_TRUE(QFile::link(DirDatos(), DirTemporal() + "/enlace_datos"));

    // Emptying the wrong folder would remove dato.txt, and accepting a refused spelling of the
    // right one would remove tmp.txt. A trailing slash or a link to the temporary folder is enough
    // for a refusal.
    for (const QString& ruta : {DirDatos(), Raiz(), DirDatos() + "/enlace_temporal", DirTemporal() + "/",
                                DirTemporal() + "/enlace_datos", DirTemporal() + "/../../datos", QString(), QString("C:"),
                                QString("\\")})
        VaciaCarpeta(ruta);
    EXPECT_TRUE(QFile::exists(DirDatos() + "/dato.txt"));
    EXPECT_TRUE(QFile::exists(DirTemporal() + "/tmp.txt"));

    // Without a temporary folder nothing is emptied at all.
    PathTemporal.clear();
    VaciaCarpeta(DirTemporal());
    EXPECT_TRUE(QFile::exists(DirTemporal() + "/tmp.txt"));

    PathTemporal = DirTemporal();
    // A path with ".." is accepted when it leads back to the temporary folder itself.
    VaciaCarpeta(DirTemporal() + "/../PraloTmp");
    EXPECT_FALSE(QFile::exists(DirTemporal() + "/tmp.txt"));
    EXPECT_TRUE(QFile::exists(DirDatos() + "/dato.txt"));
}

}  // namespace
