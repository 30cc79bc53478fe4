// Sending the order from the order-entry screen, leaving it, and removing sent
// lines behind the "A:J" password.
#include "core/prueba_impresion.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/tfhelptablas.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/tfmovereliminar.h"
#include "tableservice/tfselector.h"

#include <QDate>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>

#include <map>

namespace {

using Valores = std::map<QString, QString>;

// Table 05 is open with two sent lines, and a script answers each dialog that a removal opens:
// password, move or remove, reason and count. The answers travel in globals, so a test gets
// another outcome by registering a different script over the one from SetUp.
class EnvioPedido : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        SalonActual = "1";
        MesaActual = "05";
        Parametro1 = "05";
        SeleccionDelivery = "0";
        // The password script below changes this to "2", so a test can tell whether the form puts
        // the cashier back after the authorisation.
        CodigoUsuario = "3";   // the cashier logged in at the station
        TipoEmpldo = "C";
        PerfilUsuario = "C";
        CajaActual = "3";
        IVA = "19";
        NombreEmpresa = "EMPRESA DE PRUEBA";
        CopiasComanda1 = CopiasComanda2 = CopiasComanda3 = CopiasComanda4 = CopiasComanda5 = CopiasComanda6 = 1;
        NValesMesas = NValesVenta = 1;
        // Each printer writes to its own file, so a ticket sent to the wrong one is noticed.
        // Position 2 is left free for the tests that redirect kitchen printer 1 from COM1 to a
        // file.
        ImpValPto = Puerto(1);
        ComandPto = "COM1";   // kitchen printer 1: one stream, tickets in the order they come
        // File positions run one ahead of the kitchen printers: printer 2 writes to
        // impresora3.txt.
        ComandPt2 = Puerto(3);
        ComandPt3 = Puerto(4);
        ComandPt4 = Puerto(5);
        ComandPt5 = Puerto(6);
        ComandPt6 = Puerto(7);
        {
            TTable m;
            AbreTabla(&m, "Mesas", PathDatos, 0);
            m.SetIndexFieldNames("Salon;Codigo");
            // A fatal failure inside SetUp keeps the test body from running, so no test works on a
            // table that was not opened.
            ASSERT_TRUE(m.FindKey({"1", "05"}));
            m.Edit();
            m.FieldByName("Abierta") = "1";
            m.FieldByName("FolioCierre") = "00000077";
            m.FieldByName("Garzon") = "4";
            m.Post();
        }
        // The mask selects the printer: with the 1 in second place this dish prints on kitchen
        // printer 1, while the next one, with the 1 in third place, goes to printer 2. The first
        // test checks both.
        FilaComanda("400001", 1, "3", "12900", "0100000", "LOMO A LO POBRE");
        // A menu-priced dish: its Codigo carries the prefix, ICompuesto does not know it.
        FilaComanda("ME400002", 2, "1", "9900", "0010000", "POLLO ASADO CON ARROZ");
        // The authoriser: the head, code 2.
        Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) {
            // Leaves the globals as an accepted password would. Code "2" later appears as
            // Administrador in the removal log.
            AccesoRechazado = 0;
            CodigoUsuario = "2";
            TipoEmpldo = "J";
            PerfilUsuario = "J";
        });
        Formas::Guion<TFMoverEliminar>([](TFMoverEliminar& d) { d.BitEliminar->click(); });
        // Only the code of the reason is set; it ends up in CodElim.
        Formas::Guion<TFHelpTablas>([](TFHelpTablas&) { CodigoHelp = "01"; });
        // The count keypad answers 2 units: the dish with 3 units keeps one, and the dish with a
        // single unit goes whole.
        Formas::Guion<TFSelector>([](TFSelector&) { Parametro23 = "2"; });
    }

    void TearDown() override
    {
        // The serial port object is shared between tests, so it is closed here and does not stay
        // open for the next one.
        PuertoComCompartido().close();
        PruebaInstalada::TearDown();
    }

    QString Puerto(int posicion) const { return DirTemporal() + QStringLiteral("/impresora%1.txt").arg(posicion); }

    // Stores a line as already sent. Total is computed from the two strings as integers, "3" x
    // "12900" = 38700; text that is not a whole number would count as 0.
    static void FilaComanda(const QString& codigo, int secuencia, const QString& cantidad, const QString& precio,
                     const QString& mascara, const QString& descrip)
    {
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        c.Insert();
        c.FieldByName("Salon") = "1";
        c.FieldByName("Numero") = "05";
        c.FieldByName("Secuencia") = secuencia;
        c.FieldByName("Codigo") = codigo;
        // Keeps the last six characters: ME400002 becomes 400002, and 400001 stays as it is.
        c.FieldByName("CodOriginal") = codigo.right(6);
        c.FieldByName("Descrip") = descrip;
        c.FieldByName("Cantidad") = cantidad;
        c.FieldByName("Precio") = precio;
        c.FieldByName("Descto") = "0";
        c.FieldByName("Total") = QString::number(cantidad.toInt() * precio.toInt());
        c.FieldByName("MesonCosina") = mascara;
        c.FieldByName("ImpresAux") = mascara;
        c.FieldByName("Menu") = "2";
        c.FieldByName("Imprime") = "1";
        c.FieldByName("NCierre") = 1;
        c.FieldByName("FolioCierre") = "00000077";
        c.Post();
    }

    // The table's Comanda rows by Codigo.
    static std::map<QString, Valores> Comanda()
    {
        std::map<QString, Valores> r;
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        c.SetIndexFieldNames("Salon;Numero;Codigo;Secuencia");
        // Limits the scan to room 1, table 05, so the delivery test, which works on table 06,
        // looks its line up by key instead.
        c.SetRange({"1", "05"});
        for (c.First(); !c.Eof(); c.Next()) {
            Valores f;
            for (const QString& n : c.FieldNames())
                f[n] = c.FieldByName(n).AsString();
            // A second row with the same code would silently replace the first in the map, so it
            // is reported here. This is how a line written twice by a send is caught.
            EXPECT_FALSE(r.count(f["Codigo"])) << f["Codigo"].toStdString() << " stored twice";
            r[f["Codigo"]] = f;
        }
        return r;
    }

    static std::vector<Valores> Eliminados()
    {
        std::vector<Valores> r;
        TTable e;
        AbreTabla(&e, "Eliminados", PathDatos, 0);
        // Sorting by Secuencia fixes the order of the result, which lets tests address log[0] and
        // log[1].
        e.SetIndexFieldNames("Secuencia");
        for (e.First(); !e.Eof(); e.Next()) {
            Valores f;
            for (const QString& n : e.FieldNames())
                f[n] = e.FieldByName(n).AsString();
            r.push_back(f);
        }
        return r;
    }

    // Puts the form's cursor on a line, since the removal buttons act on the current row. Tests
    // call it again after a press instead of assuming that the cursor stayed where it was.
    static void Selecciona(TFHelpPub& f, const QString& codigo)
    {
        ASSERT_TRUE(f.TComanda.Locate("Codigo", {codigo})) << codigo.toStdString();
    }

    // A new line, as the product tiles leave it.
    static void Nueva(TFHelpPub& f, const QString& codigo, const QString& descrip, const QString& cantidad,
                      const QString& precio, const QString& mascara)
    {
        TTable& t = f.TComanda;
        t.Insert();
        t.FieldByName("Loaded") = "2";
        t.FieldByName("Menu") = "2";
        // One past the highest number in the order, so the new line does not share a number with a
        // loaded one.
        t.FieldByName("Secuencia") = f.Pedido.SecuenciaMaxima() + 1;
        t.FieldByName("Codigo") = codigo;
        t.FieldByName("CodOriginal") = codigo;
        t.FieldByName("Descrip") = descrip;
        t.FieldByName("Cantidad") = cantidad;
        t.FieldByName("Precio") = precio;
        t.FieldByName("Consumo") = QString::number(cantidad.toInt() * precio.toInt());
        t.FieldByName("Total") = QString::number(cantidad.toInt() * precio.toInt());
        // The form's table keeps the printer mask in Impresora, while the stored Comanda row has
        // it in MesonCosina.
        t.FieldByName("Impresora") = mascara;
        t.FieldByName("ImpresAux") = mascara;
        t.FieldByName("Imprime") = "1";
        t.FieldByName("Garzon") = "4";
        t.Post();
    }
};

TEST_F(EnvioPedido, SendWithRemovalsRewritesOnceAndPrintsTheAnnulledTicketFirst)
{
    // Takes the place of the printer on COM1 and collects what is sent to it, to be read in one
    // piece with Lee() at the end.
    TerminalSerie cocina("TARVION_COM1");
    ASSERT_TRUE(cocina.Valida());
    TFHelpPub f(nullptr);
    f.FormActivate();
    EXPECT_TRUE(f.BitOk->isEnabled());

    // Three units of the sent dish, two of them removed with reason "01".
    Selecciona(f, "400001");
    // This press only asks for the password and opens the panel; units are taken off by BitElim.
    f.bitQuitar->click();
    EXPECT_TRUE(f.PnElimina->isVisibleTo(&f));
    EXPECT_EQ(CodigoUsuario, "3");   // the head authorised; the cashier is still the one logged in
    Selecciona(f, "400001");
    f.BitElim->click();
    Selecciona(f, "400001");
    EXPECT_EQ(f.TComanda.FieldByName("Cantidad").AsString(), "1");
    ASSERT_TRUE(f.TElimina.Locate("Codigo", {"400001"}));
    // Until the order is sent, the removal is split over two tables of the form: the unit that
    // stays is in TComanda, the two that go are in TElimina, 1 + 2 = 3.
    EXPECT_EQ(f.TElimina.FieldByName("Cantidad").AsString(), "2");
    EXPECT_EQ(f.TElimina.FieldByName("NuevaCant").AsString(), "2");
    EXPECT_EQ(f.TElimina.FieldByName("CodElim").AsString(), "01");

    // The menu-priced dish goes whole.
    Selecciona(f, "ME400002");
    // The password given for the first dish still holds: bitQuitar is not pressed again for this
    // one.
    f.BitElim->click();
    EXPECT_FALSE(f.TComanda.Locate("Codigo", {"ME400002"}));

    Nueva(f, "200001", "ENSALADA CHILENA", "1", "4500", "0100000");
    Nueva(f, "100002", "CERVEZA 330CC", "2", "2900", "0100000");
    f.BitOk->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // The log: the lines as they stood, the reason, the head who authorised.
    const auto log = Eliminados();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].at("Secuencia"), "1");
    EXPECT_EQ(log[0].at("Codigo"), "400001");
    // The quantity before the removal, 3, and not the 2 units removed.
    EXPECT_EQ(log[0].at("Cantidad"), "3");
    EXPECT_EQ(log[0].at("CodElim"), "01");
    // The authoriser is logged here even though CodigoUsuario is already back to the cashier.
    EXPECT_EQ(log[0].at("Administrador"), "2");
    EXPECT_EQ(log[0].at("Numero"), "05");
    EXPECT_EQ(log[0].at("FolioCierre"), "00000077");
    EXPECT_EQ(log[0].at("Garzon"), "4");
    EXPECT_EQ(log[1].at("Secuencia"), "2");
    EXPECT_EQ(log[1].at("Codigo"), "ME400002");

    // Comanda rewritten once: one unit left, the menu dish gone, each new line once.
    const auto filas = Comanda();
    EXPECT_EQ(filas.size(), 3u);
    ASSERT_TRUE(filas.count("400001"));
    EXPECT_EQ(filas.at("400001").at("Cantidad"), "1");
    EXPECT_EQ(filas.at("400001").at("Total"), "12900");
    EXPECT_FALSE(filas.count("ME400002"));
    ASSERT_TRUE(filas.count("200001"));
    EXPECT_EQ(filas.at("200001").at("Cantidad"), "1");
    ASSERT_TRUE(filas.count("100002"));
    EXPECT_EQ(filas.at("100002").at("Cantidad"), "2");
    {
        TTable m;
        AbreTabla(&m, "Mesas", PathDatos, 0);
        m.SetIndexFieldNames("Salon;Codigo");
        ASSERT_TRUE(m.FindKey({"1", "05"}));
        // One unit of the dish, the salad and two beers: 12900 + 4500 + 2 x 2900 = 23200.
        EXPECT_EQ(m.FieldByName("TotNeto").AsString(), "23200");
        EXPECT_EQ(m.FieldByName("Abierta").AsString(), "1");
    }

    // Kitchen printer 1: the annulled ticket first, then the new lines.
    const QByteArray impreso = cocina.Lee();
    // indexOf gives -1 for a missing text, so this position is checked first. The comparisons
    // below then prove both that the later texts are present and that they come after the annulled
    // heading.
    const qsizetype anulado = impreso.indexOf("              ( ANULADO )");
    ASSERT_GE(anulado, 0) << impreso.toStdString();
    EXPECT_EQ(impreso.count("( ANULADO )"), 1);
    const qsizetype lomo = impreso.indexOf("LOMO A LO POBRE");
    const qsizetype ensalada = impreso.indexOf("ENSALADA CHILENA");
    EXPECT_GT(lomo, anulado);
    EXPECT_GT(ensalada, lomo);
    EXPECT_GT(impreso.indexOf("CERVEZA 330CC"), anulado);
    // The annulled ticket carries the units removed, 2, and not the 3 ordered or the 1 left.
    EXPECT_TRUE(impreso.contains(" 2 LOMO A LO POBRE")) << impreso.toStdString();
    // One appearance only: the unit that stays was sent before and must not be printed again with
    // the new lines.
    EXPECT_EQ(impreso.count("LOMO A LO POBRE"), 1);

    // The menu-priced dish is annulled on its own printer (kitchen printer 2).
    const QByteArray cocina2 = LeeArchivo(Puerto(3));
    EXPECT_TRUE(cocina2.contains("( ANULADO )")) << cocina2.toStdString();
    EXPECT_TRUE(cocina2.contains("POLLO ASADO CON ARROZ"));
}

TEST_F(EnvioPedido, DeliveryPrintsNoKitchenTicketAndNewLinesLoseUnitsOneByOne)
{
    SeleccionDelivery = "1";
    MesaActual = "06";
    {
        TTable m;
        AbreTabla(&m, "Mesas", PathDatos, 0);
        m.SetIndexFieldNames("Salon;Codigo");
        ASSERT_TRUE(m.FindKey({"1", "06"}));
        m.Edit();
        m.FieldByName("Abierta") = "1";
        m.FieldByName("FolioCierre") = "00000078";
        m.Post();
    }
    // On COM1 a stray ticket would leave no file. Sent to position 2, it would be found by the
    // loop at the end.
    ComandPto = Puerto(2);
    TFHelpPub f(nullptr);
    f.FormActivate();
    Nueva(f, "200001", "ENSALADA CHILENA", "3", "4500", "0100000");
    // No password for a line not sent: one unit per press, then the line goes.
    for (const char* queda : {"2", "1"}) {
        // From 3 units, each press must leave one fewer: 2, then 1. The cursor stays on the line
        // for the press after the loop, which removes it.
        Selecciona(f, "200001");
        f.bitQuitar->click();
        Selecciona(f, "200001");
        EXPECT_EQ(f.TComanda.FieldByName("Cantidad").AsString(), queda);
    }
    f.bitQuitar->click();
    EXPECT_FALSE(f.TComanda.Locate("Codigo", {"200001"}));
    // No form was opened at all, so neither a password nor a reason was asked for; the line had
    // not been sent, and nothing is logged either.
    EXPECT_EQ(Formas::FormasMostradas(), QStringList());
    EXPECT_TRUE(Eliminados().empty());

    Nueva(f, "100002", "CERVEZA 330CC", "1", "2900", "0100000");
    f.BitOk->click();
    TTable c;
    AbreTabla(&c, "Comanda", PathDatos, 0);
    c.SetIndexFieldNames("Salon;Numero;Codigo;Secuencia");
    EXPECT_TRUE(c.FindKey({"1", "06", "100002"}));
    // Positions 1 to 7 cover the receipt printer and the six kitchen printers, so a ticket on any
    // of them fails the test, although the line itself was saved.
    for (int p = 1; p <= 7; ++p)
        EXPECT_FALSE(QFile::exists(Puerto(p))) << p;
}

TEST_F(EnvioPedido, LeavingAfterARemovalKeepsTheLinesAndTheLog)
{
    TFHelpPub f(nullptr);
    f.FormActivate();
    Selecciona(f, "400001");
    f.bitQuitar->click();
    Selecciona(f, "400001");
    f.BitElim->click();
    Nueva(f, "200001", "ENSALADA CHILENA", "1", "4500", "0100000");
    f.BitSalir->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);

    // The removal stays in the log although the order was not sent and the stored line keeps its 3
    // units.
    EXPECT_EQ(Eliminados().size(), 1u);
    const auto filas = Comanda();
    // The salad was entered but not sent, so leaving drops it and only the two original lines
    // remain.
    EXPECT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas.at("400001").at("Cantidad"), "3");
    // The total written is the one the table stores: 3 x 12900 + 9900.
    TTable m;
    AbreTabla(&m, "Mesas", PathDatos, 0);
    m.SetIndexFieldNames("Salon;Codigo");
    ASSERT_TRUE(m.FindKey({"1", "05"}));
    EXPECT_EQ(m.FieldByName("TotNeto").AsString(), "48600");
    EXPECT_EQ(m.FieldByName("Atendida").AsString(), "1");
}

TEST_F(EnvioPedido, RefusedPasswordOrAbandonedCountRemovesNothing)
{
    TFHelpPub f(nullptr);
    f.FormActivate();
    // Replaces the accepting script from SetUp with a refusal. The flow must end there, before the
    // panel or the move-or-remove dialog appears.
    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) { AccesoRechazado = 1; });
    Selecciona(f, "400001");
    f.bitQuitar->click();
    EXPECT_FALSE(f.PnElimina->isVisibleTo(&f));
    EXPECT_FALSE(Formas::FormasMostradas().contains("TFMoverEliminar"));

    // Through the gate, but the count keypad left without a number.
    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) { AccesoRechazado = 0; CodigoUsuario = "1"; });
    // A count of "0" stands for leaving the keypad without a number. Password, dialog and reason
    // are all accepted this time, so only the count prevents the removal.
    Formas::Guion<TFSelector>([](TFSelector&) { Parametro23 = "0"; });
    Selecciona(f, "400001");
    f.bitQuitar->click();
    Selecciona(f, "400001");
    f.BitElim->click();
    Selecciona(f, "400001");
    EXPECT_EQ(f.TComanda.FieldByName("Cantidad").AsString(), "3");
    EXPECT_TRUE(Eliminados().empty());
    EXPECT_TRUE(f.TElimina.IsEmpty());
}

TEST_F(EnvioPedido, AnotherStationAddsALineWhileThisOneRemovesAnotherAndSends)
{
    const QString trabajador = ProgramaTrabajador();
    // The test needs the separate worker program to play the other station and fails at once when
    // its path is not available.
    ASSERT_FALSE(trabajador.isEmpty()) << "TARVION_WORKER";
    ComandPto = Puerto(2);
    TFHelpPub f(nullptr);
    f.FormActivate();
    Selecciona(f, "ME400002");
    f.bitQuitar->click();
    Selecciona(f, "ME400002");
    f.BitElim->click();

    // Meanwhile the other workstation saves a line on the same table.
    QProcess otra;
    // A real second process is used, so the line is written through table handles of its own and
    // not through those of this test. It is started after the removal and before the send.
    otra.start(trabajador, {"grabacomanda", DirPrograma(), DirDatos(), "1", "05", "1"});
    // Waiting for it to finish fixes the order of events: this form loads and removes, the other
    // station saves, and then this form sends. The limit is one minute.
    ASSERT_TRUE(otra.waitForFinished(60000));
    ASSERT_EQ(otra.exitCode(), 0) << otra.readAllStandardError().toStdString();

    // The send has to apply its own removal to what is stored now. Writing back only the lines
    // loaded earlier would lose the other station's line.
    f.BitOk->click();
    const auto filas = Comanda();
    EXPECT_FALSE(filas.count("ME400002"));
    EXPECT_EQ(filas.at("400001").at("Cantidad"), "3");
    int deLaOtra = 0;
    // The codes of this station's lines begin with a digit or ME, so a W at the start identifies
    // the line saved by the worker.
    for (const auto& [codigo, fila] : filas)
        deLaOtra += codigo.startsWith("W") ? 1 : 0;
    EXPECT_EQ(deLaOtra, 1);
    // The untouched dish and the other station's line, and nothing else.
    EXPECT_EQ(filas.size(), 2u);
}

}  // namespace
