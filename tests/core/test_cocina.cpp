/*
 * Exercises ImprimeOrdenCocina end to end: order lines go into a temporary table, each with a
 * seven-character printer mask, and the tickets are read back from the files that stand in for the
 * printers. The fixture points the global port variables at those files, so a test can redirect
 * one printer by changing its global before printing. Results are judged by the ticket bytes, the
 * return value, ResultadoOk and the state left in the table. A last, independent test checks how
 * hours and minutes are put into words.
 */
#include "core/prueba_impresion.h"

#include "core/tablas.h"
#include "core/cocina.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/mesas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>

namespace {

// Fixture shared by the routing tests. The base SetUp runs before this one and the base TearDown
// after it, so the table and the serial port are closed while the base environment still stands.
class CocinaRuteo : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // Room and table must be set before Garzon() below, which looks up the Mesas record by
        // exactly these two globals.
        SalonActual = QStringLiteral("1");
        MesaActual = QStringLiteral("05");
        NombreEmpresa = QStringLiteral("EMPRESA DE PRUEBA");
        CopiasComanda1 = CopiasComanda2 = CopiasComanda3 = CopiasComanda4 = CopiasComanda5 = CopiasComanda6 = 1;
        NValesMesas = NValesVenta = 1;
        // Mask positions count from 1 at the left. ImpValPto is position 1 and ComandPto position
        // 2; from there ComandPtN is position N + 1, so ComandPt3 answers to mask 0001000 and file
        // impresora4.txt.
        ImpValPto = Puerto(1);
        ComandPto = Puerto(2);
        ComandPt2 = Puerto(3);
        ComandPt3 = Puerto(4);
        ComandPt4 = Puerto(5);
        ComandPt5 = Puerto(6);
        ComandPt6 = Puerto(7);
        Garzon(QStringLiteral("4"));
        lineas_.DatabaseName = PathTemporal;
        lineas_.TableName = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
        lineas_.Open();
    }

    void TearDown() override
    {
        lineas_.Close();
        // The port object is shared across the process, so it is closed here to keep one test's
        // connection from reaching the next.
        PuertoComCompartido().close();
        PruebaInstalada::TearDown();
    }

    // The file standing in for the printer of a mask position.
    QString Puerto(int posicion) const { return DirTemporal() + QStringLiteral("/impresora%1.txt").arg(posicion); }
    QByteArray Impreso(int posicion) const { return LeeArchivo(Puerto(posicion)); }
    bool Existe(int posicion) const { return QFile::exists(Puerto(posicion)); }
    QByteArray UltimoVale() const { return LeeArchivo(DirTemporal() + QStringLiteral("/ULTIMOVALE.PRN")); }

    // Assigns a waiter code to the current table's record in Mesas, which is where the name on the
    // ticket comes from. It returns void because ASSERT_TRUE needs that.
    static void Garzon(const QString& codigo)
    {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        ASSERT_TRUE(m.FindKey({SalonActual, MesaActual}));
        m.Edit();
        m.FieldByName(QStringLiteral("Garzon")) = codigo;
        m.Post();
    }

    // Adds one order line. By default it is new (Loaded "2") and printable (Imprime "1").
    // Secuencia grows from 1 in insertion order, so a test can find its lines again by number.
    void Linea(const QString& descrip, const QString& mascara, const QString& loaded = QStringLiteral("2"),
               const QString& imprime = QStringLiteral("1"))
    {
        lineas_.Insert();
        const auto F = [&](const char* c) { return lineas_.FieldByName(QLatin1String(c)); };
        F("Loaded") = loaded;
        F("Menu") = QStringLiteral("2");
        F("Secuencia") = ++secuencia_;
        F("Codigo") = descrip;
        F("Descrip") = descrip;
        F("Cantidad") = QStringLiteral("1");
        F("Impresora") = mascara;
        F("ImpresAux") = mascara;
        F("Imprime") = imprime;
        lineas_.Post();
    }

    // Prints for the current table. The default mark gives an ordinary ticket, while "E" gives one
    // headed as cancelled.
    bool Imprime(const QString& marca = QStringLiteral("*"))
    {
        return ImprimeOrdenCocina(QStringLiteral("3"), marca, MesaActual, QStringLiteral("Graba"), lineas_);
    }

    TTable lineas_;
    int secuencia_ = 0;
};

}  // namespace

TEST_F(CocinaRuteo, CadaLineaNuevaVaASuImpresora)
{
    Linea(QStringLiteral("LOMO"), QStringLiteral("0100000"));
    Linea(QStringLiteral("PISCO SOUR"), QStringLiteral("0001000"));
    Linea(QStringLiteral("CAFE"), QStringLiteral("0010000"), QStringLiteral("1"));   // already sent
    Linea(QStringLiteral("AGUA"), QStringLiteral("0000000"));                        // prints nowhere
    // Preset to the opposite of the expected value, so the 0 checked at the end can only come from
    // the call.
    ResultadoOk = 1;
    EXPECT_TRUE(Imprime());

    // Two jobs: kitchen printer 1, then kitchen printer 3 (the last job is the
    // reprint copy).
    for (int k : {1, 3, 5, 6, 7})
        EXPECT_FALSE(Existe(k)) << k;
    ASSERT_TRUE(Existe(2));
    ASSERT_TRUE(Existe(4));
    EXPECT_TRUE(Impreso(2).contains("1 LOMO"));
    EXPECT_FALSE(Impreso(2).contains("PISCO"));
    EXPECT_TRUE(Impreso(4).contains("1 PISCO SOUR"));
    EXPECT_FALSE(Impreso(4).contains("LOMO"));
    for (int k : {2, 4}) {
        EXPECT_TRUE(Impreso(k).contains("C O M A N D A")) << k;
        EXPECT_TRUE(Impreso(k).contains("Garzon: GARZON UNO")) << k;
        EXPECT_FALSE(Impreso(k).contains("CAFE")) << k;
        EXPECT_FALSE(Impreso(k).contains("AGUA")) << k;
    }
    // Jobs run in mask order, so position 4 is printed last and its ticket is the one kept.
    EXPECT_EQ(UltimoVale(), Impreso(4));
    EXPECT_EQ(ResultadoOk, 0);   // printer 7 had nothing
    // Printing leaves the table on its own index; code that searches the lines afterwards must
    // select the index it needs.
    EXPECT_EQ(lineas_.IndexFieldNames(), "Menu;CodMenu;Impresora;Secuencia;Loaded");
}

// Loaded "1" wins over the mask: these lines name positions 1, 2 and 7, yet no printer gets a
// ticket.
TEST_F(CocinaRuteo, LineasYaEnviadasNoImprimen)
{
    Linea(QStringLiteral("LOMO"), QStringLiteral("0100000"), QStringLiteral("1"));
    Linea(QStringLiteral("PISCO"), QStringLiteral("1000001"), QStringLiteral("1"));
    EXPECT_TRUE(Imprime());
    for (int k = 1; k <= 7; ++k)
        EXPECT_FALSE(Existe(k)) << k;
    EXPECT_TRUE(UltimoVale().isEmpty());
}

TEST_F(CocinaRuteo, UnaMascaraConVariasImpresorasImprimeEnCadaUna)
{
    Linea(QStringLiteral("TABLA MIXTA"), QStringLiteral("0101000"));
    Linea(QStringLiteral("BAJATIVO"), QStringLiteral("0000001"));
    EXPECT_TRUE(Imprime());
    EXPECT_TRUE(Impreso(2).contains("TABLA MIXTA"));
    EXPECT_TRUE(Impreso(4).contains("TABLA MIXTA"));
    EXPECT_TRUE(Impreso(7).contains("BAJATIVO"));
    // Position 7 did print here, unlike in the first test, where ResultadoOk ended at 0.
    EXPECT_EQ(ResultadoOk, 1);
}

// A line the ticket does not print (Imprime not "1") stays at its printer: it
// neither reaches the next printer of its mask nor makes a ticket there.
TEST_F(CocinaRuteo, UnaLineaNoImprimibleNoPasaASuSiguienteImpresora)
{
    Linea(QStringLiteral("PAN"), QStringLiteral("0110000"), QStringLiteral("2"), QStringLiteral("0"));
    Linea(QStringLiteral("LOMO"), QStringLiteral("0100000"));
    EXPECT_TRUE(Imprime());
    EXPECT_TRUE(Impreso(2).contains("1 LOMO"));
    EXPECT_FALSE(Impreso(2).contains("PAN"));
    EXPECT_FALSE(Existe(3));
    // FindKey searches the active index, so the order must be switched to Secuencia before looking
    // lines up by number.
    lineas_.SetIndexFieldNames(QStringLiteral("Secuencia"));
    ASSERT_TRUE(lineas_.FindKey({1}));
    EXPECT_EQ(lineas_.FieldByName(QStringLiteral("Impresora")).AsString(), "0110000");
    ASSERT_TRUE(lineas_.FindKey({2}));
    // A printed position is overwritten with an asterisk: 0100000 becomes 0*00000. PAN, which was
    // not printed, keeps its mask whole.
    EXPECT_EQ(lineas_.FieldByName(QStringLiteral("Impresora")).AsString(), "0*00000");
}

TEST_F(CocinaRuteo, VentaDeMostradorSinEncabezadoDeEmpresa)
{
    Linea(QStringLiteral("LOMO"), QStringLiteral("0100000"));
    for (const char* modo : {"1", "2"}) {
        ModoVentaMostrador = QLatin1String(modo);
        // Removes the previous pass's ticket, so the second mode cannot succeed on leftover text.
        QFile::remove(Puerto(2));
        EXPECT_TRUE(ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), QStringLiteral("00000042"),
                                       QStringLiteral("Graba"), lineas_));
        const QByteArray vale = Impreso(2);
        // Comparing with QLatin1String compares the characters; two plain char pointers would
        // compare addresses.
        EXPECT_TRUE(vale.contains(modo == QLatin1String("1") ? "Para llevar - " : "Delivery - ")) << modo;
        EXPECT_TRUE(vale.contains("Numero (00000042)")) << modo;
        EXPECT_FALSE(vale.contains("EMPRESA DE PRUEBA")) << modo;
        EXPECT_FALSE(vale.contains("C O M A N D A")) << modo;
        // The line was handed on after printing: mark it new and unprinted again.
        lineas_.First();
        lineas_.Edit();
        // The first pass used up the only 1 in the mask, so it is put back for the second mode.
        // With a single row, First() is enough to reach it.
        lineas_.FieldByName(QStringLiteral("Impresora")) = QStringLiteral("0100000");
        lineas_.Post();
    }
}

// An unknown waiter code does not stop the ticket: it prints with a warning in place of the name,
// and the call still succeeds.
TEST_F(CocinaRuteo, GarzonQueNoExisteSeAvisaEnElVale)
{
    Garzon(QStringLiteral("999"));
    Linea(QStringLiteral("LOMO"), QStringLiteral("0100000"));
    EXPECT_TRUE(Imprime(QStringLiteral("E")));
    EXPECT_TRUE(Impreso(2).contains("Garzon: 999-No encontrado. Avisar Supervisor."));
    EXPECT_TRUE(Impreso(2).contains("( ANULADO )"));
}

TEST_F(CocinaRuteo, UnValeQueFallaSeInformaYLosDemasSeImprimen)
{
    // The directory does not exist, so opening position 2 fails. The call must return false and
    // report that port, yet still go on to position 4.
    ComandPto = DirTemporal() + QStringLiteral("/no/existe/impresora.txt");
    Linea(QStringLiteral("LOMO"), QStringLiteral("0100000"));
    Linea(QStringLiteral("PISCO"), QStringLiteral("0001000"));
    EXPECT_FALSE(Imprime());
    EXPECT_TRUE(Impreso(4).contains("PISCO"));
    EXPECT_TRUE(Mensajes::TextosMostrados().contains(TextoPuertoFallido(ComandPto)));
}

TEST_F(CocinaRuteo, ImpresoraEnPuertoSerie)
{
    TerminalSerie terminal("TARVION_COM3");
    ASSERT_TRUE(terminal.Valida());
    // Replaces the file for position 4 with a serial port, which is why impresora4.txt must not
    // appear afterwards.
    ComandPt3 = QStringLiteral("COM3");
    Linea(QStringLiteral("PISCO SOUR"), QStringLiteral("0001000"));
    EXPECT_TRUE(Imprime());
    const QByteArray recibido = terminal.Lee();
    // On the wire each line ends in line feed then carriage return, in that order.
    EXPECT_TRUE(recibido.contains("1 PISCO SOUR\n\r"));
    // The expected name also passes through QSerialPort, so both sides have the same form whatever
    // path RutaPuerto returns.
    EXPECT_EQ(PuertoComCompartido().portName(), QSerialPort(RutaPuerto(QStringLiteral("COM3"))).portName());
    EXPECT_FALSE(Existe(4));
}

TEST(CocinaTexto, HorasYMinutos)
{
    // The singular "hora" serves 00 as well as 01. The text form depends on how the hour is
    // written: "00:40" keeps its hour part, "0:40" yields minutes only, and empty input stays
    // empty.
    const struct {
        const char* tiempo;
        const char* texto;
    } casos[] = {{"01:25", "01 hora, 25 min."}, {"03:05", "03 horas, 05 min."}, {"00:40", "00 hora, 40 min."},
                 {"0:40", "40 min."},           {"12:00", "12 horas, 00 min."}, {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TextoHorasMinutos(QLatin1String(c.tiempo)), QLatin1String(c.texto)) << c.tiempo;
    EXPECT_EQ(TextoHorasMinutos(85), "01 hora, 25 min.");
    // Hours do not wrap at a day: 1505 minutes is 25 hours and 5 minutes. Both parts are padded to
    // two digits, as 7 minutes shows.
    EXPECT_EQ(TextoHorasMinutos(25 * 60 + 5), "25 horas, 05 min.");
    EXPECT_EQ(TextoHorasMinutos(7), "00 hora, 07 min.");
}
