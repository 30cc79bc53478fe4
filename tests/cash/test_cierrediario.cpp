/*
 * Runs the restaurant's daily close against a test installation and checks what it leaves behind.
 * The fixture pins the clock, loads the general parameters and points the ticket printer at a
 * file, so results can be read back as bytes and rows. Tests seed sales, registers, tables or
 * stock, run the close through its screen, through CierraDia or only as far as its ticket, then
 * compare parameters, tables, ticket and stored document. Mode, dates and printer path travel in
 * globals such as ModoLlamada, Parametro1 and ImpValPto, so they must be set before the call that
 * reads them.
 */
#include "cash/cierrecaja.h"
#include "cash/cierrediario.h"
#include "cash/comandoscaja.h"
#include "cash/tfselfecmes.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/codificacion.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

// The working day 14/12/2026 of the demo restaurant, the ticket printer a file.
class CierreDiario : public PruebaInstalada {
protected:
    // The base runs first, so the values given here are laid over whatever it prepares. Clock and
    // FechaApta agree on 14/12/2026; a test that needs them to differ passes its own date to
    // CierraDia or changes FechaApta through FijaPG.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        DireccionEmpresa = "AV. PROVIDENCIA 1234";
        TelefonoEmpresa = "2222222";
        ImpValPto = DirTemporal() + "/ticket.prn";
        PathCierreDiario = DirDatos() + "/CierreDiario";
        QDir().mkpath(PathCierreDiario);
        RelojVenta::FijaHoy([] { return QDate(2026, 12, 14); });
        RelojVenta::FijaAhora([] { return QTime(23, 15, 40); });
        // Folios start at values that are neither 1 nor each other's, so a later check can tell a
        // counter that restarted from one that advanced or was left alone.
        FijaPG({{"FechaApta", QDate(2026, 12, 14)},
                {"FolioApta", "00000041"},
                {"FolioVtaDta", "57"},
                {"FolioDelivery", "9"},
                {"Emisor", ""}});
    }
    void TearDown() override
    {
        // The pinned date and time are held outside the fixture object, so they are given back
        // here; otherwise they could reach tests that expect the real clock.
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    // Edits the first PGenerales row and writes just the fields in the map; the others keep their
    // values. A test can therefore call it again midway to move one parameter.
    static void FijaPG(const QMap<QString, QVariant>& campos)
    {
        CursorPropio c(PathDatos, "PGenerales", {});
        c.tabla.First();
        c.tabla.Edit();
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            c.tabla.FieldByName(it.key()).SetValue(it.value());
        c.tabla.Post();
        // The row was changed through a cursor opened just for this, so the shared base tables are
        // refreshed, and only once the Post has stored the change.
        RefrescaTablasBase();
    }
    static QString PG(const QString& campo) { return CampoPGenerales(campo); }
    static void Inserta(const QString& tabla, const QMap<QString, QVariant>& campos)
    {
        CursorPropio c(PathDatos, tabla, {});
        c.tabla.Insert();
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            c.tabla.FieldByName(it.key()).SetValue(it.value());
        c.tabla.Post();
    }
    // Counts the whole table with no filter by date or room, so expected values must include every
    // row seeded by helpers, such as the two Comanda rows of DiaConMovimiento.
    static qint64 Filas(const QString& tabla)
    {
        CursorPropio c(PathDatos, tabla, {});
        return c.tabla.RecordCount();
    }
    // A file that cannot be opened gives the same empty array as an empty file. Callers that
    // compare contents first assert that one side is not empty, or two missing files would compare
    // equal.
    static QByteArray Lee(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The lines of a ticket file, as text.
    static QStringList Lineas(const QString& ruta)
    {
        QStringList r = DeWindows1252(Lee(ruta)).split(QStringLiteral("\r\n"));
        // Text ending in a line break splits into one piece too many: "A\r\nB\r\n" gives A, B and
        // an empty string. Dropping that single piece makes last() the last printed line; blank
        // lines before it stay.
        if (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    }

    // An open order on table 05 and two articles whose live stock moved.
    void DiaConMovimiento()
    {
        // Lines left in the delivery hand-over area; table 05 open, its
        // order already charged.
        Inserta("Comanda", {{"Salon", "1"}, {"Numero", ""}, {"Codigo", "101"}, {"Secuencia", 1}});
        // Neither of these rows names a table, so they do not hold up the close, which deletes
        // them. A row with a table number does stop it, as the test with table 07 shows.
        Inserta("Comanda", {{"Salon", "1"}, {"Numero", ""}, {"Codigo", "102"}, {"Secuencia", 2}});
        CursorPropio m(PathDatos, "Mesas", "Salon;Codigo");
        // An ASSERT inside a helper leaves only the helper, not the test that called it. The
        // failure is still recorded, but the test goes on with the day half prepared.
        ASSERT_TRUE(m.tabla.FindKey({"1", "05"}));
        m.tabla.Edit();
        m.tabla.FieldByName("Abierta") = QStringLiteral("1");
        m.tabla.Post();
        CursorPropio inv(PathDatos, "Inventario", "Codigo");
        int n = 0;
        // Gives each article its own EquivDet (10.5, 11.5, 12.5 and so on) while the other two
        // fields get 99 and 77. After a good close all three must match within a row, which cannot
        // happen by chance. The edited fields are not the Codigo the cursor is ordered by, so
        // editing does not disturb the walk.
        for (inv.tabla.First(); !inv.tabla.Eof(); inv.tabla.Next(), ++n) {
            inv.tabla.Edit();
            inv.tabla.FieldByName("EquivDet") = 10.5 + n;
            inv.tabla.FieldByName("ExistAct") = 99.0;
            inv.tabla.FieldByName("InvInicial") = 77.0;
            inv.tabla.Post();
        }
        // At least two articles are required; with one row, a close that updated only the first
        // article would pass.
        ASSERT_GT(n, 1);
    }
    // Snapshot of the stock, one row per article in Codigo order: EquivDet, ExistAct, InvInicial.
    // Doubles are compared exactly, which suits its use: the same stored values read twice, with
    // no arithmetic between.
    struct Inventario {
        QVector<std::array<double, 3>> filas;
        bool operator==(const Inventario& o) const { return filas == o.filas; }
    };
    static Inventario LeeInventario()
    {
        Inventario r;
        CursorPropio inv(PathDatos, "Inventario", "Codigo");
        for (inv.tabla.First(); !inv.tabla.Eof(); inv.tabla.Next())
            r.filas.append({inv.tabla.FieldByName("EquivDet").AsFloat(), inv.tabla.FieldByName("ExistAct").AsFloat(),
                            inv.tabla.FieldByName("InvInicial").AsFloat()});
        return r;
    }
    // Counts as occupied any table whose Abierta is other than "0", so a blank value counts too.
    // Zero therefore means that every table holds an explicit "0".
    static int MesasOcupadas()
    {
        int n = 0;
        CursorPropio m(PathDatos, "Mesas", "Salon;Codigo");
        for (m.tabla.First(); !m.tabla.Eof(); m.tabla.Next())
            n += m.tabla.FieldByName("Abierta").AsString() != u"0";
        return n;
    }
    // The close as the main menu runs it: the screen in mode "CierreDia", "Ok.".
    static void CierreEnPantalla()
    {
        // The mode is set before the form is built, and FormActivate is called by hand because the
        // form is never shown. It fills the date that BtOkClick then uses, so the order of these
        // steps matters.
        ModoLlamada = "CierreDia";
        TFSelFecMes f(nullptr);
        f.FormActivate();
        // The operator closes the working date and no other: the field must show the stored
        // FechaApta and refuse typing.
        EXPECT_EQ(f.EdFecDesde->text(), CampoPGenerales("FechaApta"));
        EXPECT_TRUE(f.EdFecDesde->isReadOnly());
        f.BtOkClick();
    }
    // Adds a direct sale. An empty totNeto means no separate net figure, so the total is stored in
    // its place. Fecha, Ano and Mes all derive from dia and cannot disagree.
    void VentaDirecta(const QString& folio, const QString& cajero, const QString& total, const QString& fPago,
                      const QDate& dia, const QString& descto = "0", const QString& totNeto = {})
    {
        Inserta("CierCmdVtaD", {{"Folio", folio}, {"Fecha", dia}, {"Ano", QString::number(dia.year())},
                                {"Mes", QString::number(dia.month())}, {"Cajero", cajero}, {"Total", total},
                                {"FPago", fPago}, {"DesctoPesos", descto},
                                {"TotNeto", totNeto.isEmpty() ? total : totNeto}});
    }
    // Adds a table sale. fPago is a list of code and amount pairs, such as "01:20000:". TotNeto is
    // the amount before the discount: a total of 9000 with 1000 off stores 10000.
    void VentaMesa(const QString& numero, const QString& cajero, const QString& total, const QString& fPago,
                   const QDate& dia, double propina = 0, const QString& descto = "0", const QString& garzon = "4")
    {
        // NCierre grows before use, so the first sale of a test gets 2, the next 3. This keeps the
        // closing numbers of its sales distinct.
        Inserta("CierCmd", {{"Salon", "1"}, {"Numero", numero}, {"NCierre", ++nCierre_}, {"Fecha", dia},
                            {"Ano", QString::number(dia.year())}, {"Mes", QString::number(dia.month())},
                            {"Cajero", cajero}, {"Garzon", garzon}, {"Total", total}, {"FPago", fPago},
                            {"Propina", propina}, {"DesctoPesos", descto},
                            {"TotNeto", QString::number(total.toInt() + descto.toInt())}});
    }

    const QDate dia_{2026, 12, 14};
    // googletest builds a new fixture object for each test, so the numbering starts over every
    // time.
    qint64 nCierre_ = 1;
};

TEST_F(CierreDiario, UnaCajaAbiertaImpideElCierreYNoCambiaNada)
{
    DiaConMovimiento();
    // The first register was opened four days before the working date and still blocks the close:
    // being open is what counts, not its date.
    Inserta("Caja", {{"Caja", "3"}, {"Cajero", "3"}, {"Fecha", QDate(2026, 12, 10)}, {"Hora", "08:00:00"}});
    Inserta("Caja", {{"Caja", "77"}, {"Cajero", "77"}, {"Fecha", dia_}, {"Hora", "09:30:00"}});
    const Inventario antes = LeeInventario();

    CierreEnPantalla();

    // The text is compared whole, including the \n\r order of its line breaks. Cashier 77 is
    // listed without a name, while cashier 3 carries the staff name.
    const QString esperado =
        "* Problema:\n\rAun existen cajas abiertas. Por lo cual no podra realizar el Cierre Diario.\n\r\n\r"
        "Detalle de Cajas abiertas:\n\r---------------------------\n\r"
        "Cajero 3  CAJERO UNO  Fecha: 10/12/2026  Hora: 08:00:00\n\r"
        "Cajero 77  Fecha: 14/12/2026  Hora: 09:30:00\n\r"
        "\n\r* Solucion:\n\r\"Cuadre y cierre las cajas abiertas, y luego vuelva a efectuar este proceso";
    ASSERT_EQ(Mensajes::Mostrados().size(), 1);
    EXPECT_EQ(Mensajes::Mostrados()[0].texto, esperado);
    EXPECT_EQ(Mensajes::Mostrados()[0].botones, Mensajes::Ok);
    EXPECT_EQ(PG("FechaApta"), "14/12/2026");
    EXPECT_EQ(PG("FolioApta"), "00000041");
    EXPECT_EQ(PG("FolioVtaDta"), "57");
    EXPECT_EQ(Filas("Comanda"), 2);
    EXPECT_EQ(MesasOcupadas(), 1);
    EXPECT_TRUE(LeeInventario() == antes);
    // Neither the document nor even the ticket file exists, so the refusal comes before the
    // printer is opened.
    EXPECT_FALSE(QFile::exists(DocumentoCierre("14/12/2026")));
    EXPECT_FALSE(QFile::exists(ImpValPto));
}

TEST_F(CierreDiario, CierraElDiaDeTrabajoYGuardaElMismoTicketComoDocumento)
{
    DiaConMovimiento();
    VentaMesa("05", "3", "20000", "01:20000:", dia_, 1500);

    CierreEnPantalla();

    // The working date moves on a day and its folio goes up by one, keeping its eight digits,
    // while the direct sale and delivery folios start again at 1.
    EXPECT_EQ(PG("FechaApta"), "15/12/2026");
    EXPECT_EQ(PG("FolioApta"), "00000042");
    EXPECT_EQ(PG("FolioVtaDta"), "1");
    EXPECT_EQ(PG("FolioDelivery"), "1");
    EXPECT_EQ(Filas("Comanda"), 0);
    EXPECT_EQ(MesasOcupadas(), 0);
    const Inventario inv = LeeInventario();
    // f[0] is EquivDet, f[1] ExistAct and f[2] InvInicial: the live stock becomes both the current
    // stock and the opening stock of the new day. The first article goes from 10.5, 99, 77 to 10.5
    // three times.
    for (const auto& f : inv.filas) {
        EXPECT_EQ(f[1], f[0]);
        EXPECT_EQ(f[2], f[0]);
    }
    const QString documento = DirDatos() + "/CierreDiario/CD14122026.DOC";
    ASSERT_TRUE(QFile::exists(documento));
    const QByteArray ticket = Lee(ImpValPto);
    ASSERT_FALSE(ticket.isEmpty());
    // The document is a byte for byte copy of what went to the printer, control codes included.
    // The emptiness check above keeps two unreadable files from passing as equal.
    EXPECT_EQ(Lee(documento), ticket);
    const QStringList l = Lineas(documento);
    EXPECT_EQ(l.filter("Fecha Apta.: 14/12/2026").size(), 1);
    EXPECT_TRUE(l.contains("Hora:  23:15:40"));
    EXPECT_TRUE(l.contains(QString(10, ' ') + "(14/12/2026)"));
    EXPECT_TRUE(l.contains("Pedidos/Mesas Anuladas"));   // the close includes the cancellations
    // No sender configured: no mail, no mail message.
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Proceso finalizado con exito."});
}

// The new working date is today, unless that is the day just closed, when it is the day after. The
// folio is raised as a number and padded again, so 00000099 becomes 00000100.
TEST_F(CierreDiario, LaNuevaFechaDeTrabajoSegunElDiaDelCierre)
{
    struct Caso {
        QDate hoy;
        const char* folio;
        const char* fecha;
        const char* nuevoFolio;
    } casos[] = {
        {QDate(2026, 12, 14), "00000041", "15/12/2026", "00000042"},   // on the working date: tomorrow
        {QDate(2026, 12, 15), "00000041", "15/12/2026", "00000042"},   // after midnight: that day
        {QDate(2026, 12, 20), "", "20/12/2026", "00000001"},           // days later; no folio yet
        {QDate(2026, 12, 12), "00000099", "12/12/2026", "00000100"},   // a working date ahead: back to today
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hoy.toString().toStdString());
        // Puts the working date back before every case. Without it the second close would find a
        // later date stored than the 14/12/2026 it asks to close, and would answer YaCerrado.
        FijaPG({{"FechaApta", dia_}, {"FolioApta", c.folio}});
        ASSERT_EQ(CierraDia(ImpValPto, "14/12/2026", c.hoy), ResultadoCierreDiario::Cerrado);
        EXPECT_EQ(PG("FechaApta"), c.fecha);
        EXPECT_EQ(PG("FolioApta"), c.nuevoFolio);
    }
    // Each close of the same working date rewrote the same document.
    EXPECT_EQ(QDir(PathCierreDiario).entryList(QDir::Files), QStringList{"CD14122026.DOC"});
}

// Closing twice on the same calendar day: the second close (of the next,
// still empty, day) does not send the working date back to the day closed
// first, so a third close never rewrites that day's document.
TEST_F(CierreDiario, UnSegundoCierreSeguidoNoVuelveAUnDiaYaCerrado)
{
    const QDate hoy(2026, 12, 18);
    FijaPG({{"FechaApta", hoy}});
    ASSERT_EQ(CierraDia(ImpValPto, "18/12/2026", hoy), ResultadoCierreDiario::Cerrado);
    EXPECT_EQ(PG("FechaApta"), "19/12/2026");
    const QByteArray primero = Lee(DocumentoCierre("18/12/2026"));
    ASSERT_FALSE(primero.isEmpty());

    RelojVenta::FijaAhora([] { return QTime(23, 40, 0); });   // the second close's ticket differs
    // Here today (18) is already closed and lies behind the working date (19), so the date moves
    // on to 20 instead of returning to today.
    ASSERT_EQ(CierraDia(ImpValPto, "19/12/2026", hoy), ResultadoCierreDiario::Cerrado);
    EXPECT_EQ(PG("FechaApta"), "20/12/2026");
    ASSERT_EQ(CierraDia(ImpValPto, "20/12/2026", hoy), ResultadoCierreDiario::Cerrado);
    EXPECT_EQ(PG("FechaApta"), "21/12/2026");
    // The later closes print 23:40:00 rather than 23:15:40, so any rewrite of the first document
    // would show up in this comparison.
    EXPECT_EQ(Lee(DocumentoCierre("18/12/2026")), primero);

    // A working date ahead of today still goes back to today when today was
    // never closed.
    FijaPG({{"FechaApta", QDate(2026, 12, 23)}});
    ASSERT_EQ(CierraDia(ImpValPto, "23/12/2026", QDate(2026, 12, 22)), ResultadoCierreDiario::Cerrado);
    EXPECT_EQ(PG("FechaApta"), "22/12/2026");
}

TEST_F(CierreDiario, UnaImpresoraQueNoAbreDejaElDiaComoEstaba)
{
    DiaConMovimiento();
    const Inventario antes = LeeInventario();
    // The folder does not exist, so the printer file cannot be created. The close must then leave
    // folios, orders, tables and stock exactly as they were.
    ImpValPto = Raiz() + "/no/existe/ticket.prn";

    CierreEnPantalla();

    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Impresora conectada en puerto: " + ImpValPto + ". No funciona."});
    EXPECT_EQ(PG("FechaApta"), "14/12/2026");
    EXPECT_EQ(PG("FolioApta"), "00000041");
    EXPECT_EQ(PG("FolioVtaDta"), "57");
    EXPECT_EQ(PG("FolioDelivery"), "9");
    EXPECT_EQ(Filas("Comanda"), 2);
    EXPECT_EQ(MesasOcupadas(), 1);
    EXPECT_TRUE(LeeInventario() == antes);
}

// A table opened after the last register closed still holds its order: the
// close is refused, naming the table, and nothing is deleted or printed.
TEST_F(CierreDiario, UnaMesaConPedidoImpideElCierreYNoBorraNada)
{
    DiaConMovimiento();
    // It is this order row that blocks, not an open table: table 05 is also marked open by
    // DiaConMovimiento, and the ordinary close succeeds with it.
    Inserta("Comanda", {{"Salon", "1"}, {"Numero", "07"}, {"Codigo", "101"}, {"Secuencia", 1}});
    const Inventario antes = LeeInventario();
    QString mesa;
    // The last argument receives the table's name on refusal; the screen builds its message from
    // the same text.
    EXPECT_EQ(CierraDia(ImpValPto, "14/12/2026", dia_, {}, &mesa), ResultadoCierreDiario::MesaConPedido);
    EXPECT_EQ(mesa, "07 del salon 1");
    EXPECT_EQ(PG("FechaApta"), "14/12/2026");
    EXPECT_EQ(Filas("Comanda"), 3);
    EXPECT_TRUE(LeeInventario() == antes);
    EXPECT_FALSE(QFile::exists(DocumentoCierre("14/12/2026")));

    // The screen says which table.
    CierreEnPantalla();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{TextoMesaConPedido("07 del salon 1")});
    EXPECT_EQ(Filas("Comanda"), 3);
}

TEST_F(CierreDiario, OtraEstacionCerroElDiaEntreTanto)
{
    DiaConMovimiento();
    // The caller still asks to close the 14th while the stored date is already the 15th. CierraDia
    // must notice the difference and change nothing, or the day would advance twice and lose a
    // folio.
    FijaPG({{"FechaApta", QDate(2026, 12, 15)}});
    EXPECT_EQ(CierraDia(ImpValPto, "14/12/2026", dia_), ResultadoCierreDiario::YaCerrado);
    EXPECT_EQ(PG("FechaApta"), "15/12/2026");
    EXPECT_EQ(PG("FolioApta"), "00000041");
    EXPECT_EQ(Filas("Comanda"), 2);
}

// Sales by cashier count only staff cashiers: 10.000 + 5.000 = 15.000. Payment forms count every
// sale of the day, including the 4.000 of unknown cashier 99, hence 19.000. Expenses leave out the
// waiter's 900, so the difference is 15.000 - 2.500 = 12.500. The sale of the day before adds
// neither its 8.000 nor its 300 tip.
TEST_F(CierreDiario, ElTicketSumaVentasGastosYFormasDePagoPorCodigo)
{
    VentaDirecta("00000012", "3", "10000", "01:10000:", dia_);
    VentaMesa("07", "3", "5000", "03:5000:", dia_, 700);
    VentaMesa("08", "99", "4000", "10:4000:", dia_);        // a cashier who is nobody on the staff
    VentaMesa("09", "3", "8000", "01:8000:", dia_.addDays(-1), 300);   // the day before
    Inserta("SalidaCaja", {{"Cajero", "3"}, {"Fecha", dia_}, {"Secuencia", 1}, {"Monto", 2500.0}});
    Inserta("SalidaCaja", {{"Cajero", "4"}, {"Fecha", dia_}, {"Secuencia", 1}, {"Monto", 900.0}});   // a waiter
    Parametro18 = "1";

    ASSERT_TRUE(ImprimeCierreDiario(ImpValPto));
    const QStringList l = Lineas(ImpValPto);
    // Returns the line after the first match. If the line is absent or is the last one, it returns
    // a readable marker, so the comparison fails with an explanation instead of reading past the
    // end.
    const auto sigue = [&l](const QString& linea) {
        const qsizetype i = l.indexOf(linea);
        return i < 0 || i + 1 >= l.size() ? QString("<no esta: %1>").arg(linea) : l[i + 1];
    };
    // In the sales, expenses and difference lines the amount is ten wide, right aligned, after 29
    // characters of text and padding. Changing a label's length means changing its padding too.
    EXPECT_EQ(sigue(QString(40, '-')), "CAJERO UNO" + QString(17, ' ') + "  " + "    15.000");
    EXPECT_TRUE(l.contains("Total Ventas " + QString(16, ' ') + "    15.000"));
    EXPECT_TRUE(l.contains("CAJERO UNO" + QString(13, ' ') + QString(6, ' ') + "     2.500"));
    EXPECT_TRUE(l.contains("Total Gastos " + QString(16, ' ') + "     2.500"));
    EXPECT_TRUE(l.contains("DIFERENCIA  " + QString(17, ' ') + "    12.500"));
    EXPECT_TRUE(l.contains("Efectivo :     10.000"));
    EXPECT_TRUE(l.contains("TCredito :      5.000"));
    EXPECT_TRUE(l.contains("TDebito  :          0"));
    EXPECT_TRUE(l.contains("Cta.Cte. :      4.000"));   // current account, read by its code
    EXPECT_TRUE(l.contains("Total recaudado:     19.000"));
    EXPECT_TRUE(l.contains("Propinas Recaudadas: " + QString(9, ' ') + "       700"));
    // The paper cut command must close the ticket; anything printed after it would land on the
    // next one.
    EXPECT_EQ(l.last(), "\x1dV1");
}

TEST_F(CierreDiario, LaReimpresionOmiteAnulacionesYDescuentos)
{
    VentaMesa("07", "3", "9000", "01:9000:", dia_, 0, "1000");
    Inserta("ComandaElim", {{"Salon", "1"}, {"TipoVenta", "3"}, {"Numero", "07"}, {"Secuencia", 1}, {"Fecha", dia_},
                            {"Total", "3000"}, {"Administrador", "JEFE"}});
    Inserta("Eliminados", {{"Secuencia", 1}, {"Salon", "1"}, {"Numero", "07"}, {"Codigo", "101"}, {"Fecha", dia_},
                           {"Garzon", "4"}, {"Descrip", "CAFE EXPRESO DOBLE"}, {"Precio", "1500"}});
    Inserta("CmdNoCobra", {{"Salon", "1"}, {"Numero", "03"}, {"FolioCierre", "1"}, {"NCierre", 1}, {"Fecha", dia_},
                           {"Garzon", "77"}, {"TotNeto", "6000"}, {"DesctoPesos", "0"}, {"Total", "6000"}});
    Inserta("Clientes", {{"Codigo", "11111111-1"}, {"CodAux", "0"}, {"Nombre", "EMPRESA SPA"}});
    Inserta("CtaCte", {{"Rut", "11111111-1"}, {"Secuencia", 1}, {"Fecha", dia_}, {"Ano", "2026"}, {"Mes", "12"},
                       {"Total", 4200.0}});
    // This Rut has no row in Clientes, unlike the one before. Its amount still prints and still
    // counts: 4.200 + 800 = 5.000.
    Inserta("CtaCte", {{"Rut", "22222222-2"}, {"Secuencia", 1}, {"Fecha", dia_}, {"Ano", "2026"}, {"Mes", "12"},
                       {"Total", 800.0}});

    Parametro18 = "1";
    ASSERT_TRUE(ImprimeCierreDiario(ImpValPto));
    const QStringList cierre = Lineas(ImpValPto);
    EXPECT_TRUE(cierre.contains("Mesa 07    " "JEFE" + QString(12, ' ') + "  " + "     3.000"));
    // The article name is cut to 14 characters, so "CAFE EXPRESO DOBLE" prints as "CAFE EXPRESO D"
    // and the price column stays in place.
    EXPECT_TRUE(cierre.contains("07   GARZON U CAFE EXPRESO D    1.500"));
    EXPECT_TRUE(cierre.contains("07  GARZON   " "  10.000    1.000     9.000"));
    EXPECT_TRUE(cierre.contains("Total Descuentos:        1.000"));

    // A reprint of that date on the next working day: no cancellations or
    // discounts; the title names the reprinted date, the header the working one.
    FijaPG({{"FechaApta", dia_.addDays(1)}});
    // ImprimeCierreDiario receives only the port, so a reprint is requested through these globals,
    // which must all be set before the call.
    ModoLlamada = "ReimpDiario";
    Parametro1 = "14/12/2026";
    Parametro18 = "";
    ASSERT_TRUE(ImprimeCierreDiario(ImpValPto));
    const QStringList l = Lineas(ImpValPto);
    EXPECT_FALSE(l.contains("Pedidos/Mesas Anuladas"));
    EXPECT_FALSE(l.contains("Descuentos Efectuados"));
    EXPECT_TRUE(l.contains(QString(10, ' ') + "(14/12/2026)"));
    EXPECT_EQ(l.filter("Fecha Apta.: 15/12/2026").size(), 1);
    const qsizetype igual = l.indexOf(QString(40, '='));
    // Both bounds are asserted first because mid() quietly returns fewer lines near the end of a
    // list. The exact four lines show that the omitted sections leave no heading or gap behind.
    ASSERT_GE(igual, 0);
    ASSERT_LT(igual + 4, l.size());
    EXPECT_EQ(l.mid(igual + 1, 4), (QStringList{QString(40, ' '), " ", " ", "Mesas Cerradas sin Cobro"}));
    // A waiter who is not on the staff takes ten spaces.
    EXPECT_TRUE(l.contains("03 " " " + QString(10, ' ') + "   " + "   6.000        0     6.000"));
    EXPECT_TRUE(l.contains("Total no Cobradas:" + QString(13, ' ') + "    6.000"));
    EXPECT_TRUE(l.contains("EMPRESA SPA 4.200"));
    EXPECT_TRUE(l.contains(" 800"));   // a customer not found: the amount after one space
    EXPECT_TRUE(l.contains("Total: 5.000"));
}

TEST_F(CierreDiario, ElCuerpoDelCorreoLimpiaLasLineasDelDocumento)
{
    // "\x1b" and "E" are separate literals because E is a hexadecimal digit and would otherwise be
    // read as part of the escape. The sample mixes style codes, blank lines, a lone control byte,
    // an accented letter and a tab.
    const QByteArray documento = QByteArray("\x1b" "E\x01\x1b!\x08" "   RESTAURANT\r\n") + QString(40, ' ').toLatin1() +
                                 "\r\n \r\n\r\n\x1d\r\n" + "  Caf\xe9 con leche\t 1.200\r\n" + "\x1dV1\r\n";
    // Lines with nothing printable left disappear, outer spaces are trimmed, and the accented byte
    // and the tab are dropped without a substitute. The cut command must not leave a stray "V1"
    // line.
    EXPECT_EQ(LineasCorreoDocumento(documento),
              (QStringList{"RESTAURANT", "Caf con leche 1.200"}));   // printer codes go whole
    const QStringList cuerpo = CuerpoCorreoCierre("14/12/2026", {"A", "B"}, "SUCURSAL CENTRO");
    EXPECT_EQ(cuerpo, (QStringList{"Estimado:", "Procedemos al envio de cierre diario",
                                   "correspondiente al dia: 14/12/2026", QString(36, '-'), " ", " ", "A", "B",
                                   QString(36, '-'), " ", " ", "Saludos.", "SUCURSAL CENTRO"}));
}

TEST_F(CierreDiario, ElMenuPrincipalAbreElCierreTrasLaClave)
{
    RegistraComandosCaja();
    for (const char* item : {"Chb224", "ReimpresionCierrediario1", "Chb187"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
    DiaConMovimiento();
    QString perfiles, modo;
    // The scripts are registered before the menu command runs, since they act on the dialogs it
    // opens. PerfilesPermitidos and ModoLlamada are copied inside them, while each form is in use,
    // and checked afterwards.
    Formas::Guion<TFPaswordDlgNum>([&](TFPaswordDlgNum& d) {
        perfiles = PerfilesPermitidos;
        d.EdClave->setText("2222");
        d.BitBtnEnter->click();
    });
    Formas::Guion<TFSelFecMes>([&](TFSelFecMes& f) {
        modo = ModoLlamada;
        // isVisibleTo asks whether the control would show if the form did, so the check works
        // without the form on screen. A daily close offers no choice of month.
        EXPECT_FALSE(f.rbMes->isVisibleTo(&f));
        EXPECT_FALSE(f.ComboBox1->isVisibleTo(&f));
        f.FormActivate();
        // Clicks the real button, so this also covers its connection to the handler, which
        // CierreEnPantalla calls directly.
        f.BtOk->click();
    });
    ComandosMenu::Ejecuta("Chb224");
    EXPECT_EQ(perfiles, "A:J:C");
    EXPECT_EQ(modo, "CierreDia");
    // The order matters: the password dialog must come before the close screen.
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{"TFPaswordDlgNum", "TFSelFecMes"}));
    EXPECT_EQ(PG("FechaApta"), "15/12/2026");
    EXPECT_EQ(Filas("Comanda"), 0);
}

}  // namespace
