/*
 * Prints tickets through ImprimeVale and compares what reaches a file or a serial terminal with
 * the expected bytes or text lines. The Vale fixture creates the shared tables in the data folder
 * and the order lines in a TempPlato table in the temporary folder. A test adds lines with Linea,
 * sets the globals that steer the ticket, prints through Cliente or Cocina, and then looks at the
 * output, the reprint copy ULTIMOVALE.PRN and the printer masks left in the lines. Much of the
 * input is global state, so SetUp gives it known values before the lines are added and printed.
 */
#include "core/prueba_impresion.h"

#include "core/tablas.h"
#include "core/catalogo.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/texto.h"
#include "core/vales.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDir>
#include <QSerialPort>

namespace {

// One order line; the defaults are a new, printable ordinary line of kitchen
// printer 1 (mask position 2).
struct Fila {
    QString descrip;
    QString cantidad = QStringLiteral("1");
    QString consumo = QStringLiteral("0");
    // Each position of the mask stands for one printer: '1' means still to be printed there, '0'
    // not meant for it, and '*' already handed on.
    QString impresora = QStringLiteral("0100000");
    // "2" marks a line that is new to the kitchen. A line with "1" was sent before and is left out
    // of a kitchen ticket.
    QString loaded = QStringLiteral("2");
    QString imprime = QStringLiteral("1");
    // "1" makes the line part of a menu, grouped by codMenu; "2" is an ordinary line.
    QString menu = QStringLiteral("2");
    QString codMenu = {};
    // Used with menu lines: a '1' at the printer's position lets the component print there
    // together with its menu.
    QString impresAux = QStringLiteral("0000000");
    QString descto = QStringLiteral("0");
    // Extra charge for a changed menu component. It is shown at the end of the menu block and
    // added to the total, not printed on the line itself.
    QString difereCam = QStringLiteral("0");
    // "1" marks a message to the kitchen. The customer's ticket omits its text but still adds its
    // amount.
    QString tipoMsg = {};
};

// Amounts, quantities and flags are kept as text too, so tests pass them as strings; a field of
// another type has to be appended separately.
QVector<TFieldDef> Textos(std::initializer_list<const char*> nombres)
{
    QVector<TFieldDef> campos;
    for (const char* n : nombres)
        campos.append({QString::fromLatin1(n), TFieldType::Texto, 60});
    return campos;
}

// The text lines of a ticket stream with its control sequences taken out.
QStringList Renglones(const QByteArray& bytes)
{
    QByteArray limpio;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A control sequence is taken as ESC plus two bytes: the jump of 2 and the loop's own step
        // pass over all three. For example ESC, x, y, "Hola" leaves "Hola". A longer sequence
        // would leave its remaining bytes in the text.
        if (bytes[i] == '\x1b') {
            i += 2;
            continue;
        }
        limpio += bytes[i];
    }
    // Decoding comes after the control bytes are gone, since their arguments are not text.
    // Splitting needs CR LF, so the LF CR output of a serial port can't be read with this helper.
    return DeWindows1252(limpio).split(QStringLiteral("\r\n"));
}

// Keeps the order table open for the whole test, because ImprimeVale works on that same object and
// changes the masks in it. Tests can therefore read the outcome straight from lineas_.
class Vale : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        // Written with a backslash, while Arch() names the same file with a slash. Printing has to
        // turn the port name into a usable path, or Impreso() would find nothing.
        puerto_ = DirTemporal() + QStringLiteral("\\TMPARCHVAL.TXT");
        SalonActual = QStringLiteral("1");
        MesaActual = QStringLiteral("5");
        CajaActual = QStringLiteral("C1");
        CuentaParcial = QStringLiteral("1");
        VistaNumeroMesa = QStringLiteral("0");
        // One copy is the starting point for every kind of ticket. These are globals, so a value
        // raised by one test would otherwise carry over into the next.
        NValesMesas = NValesVenta = 1;
        CopiasComanda1 = CopiasComanda2 = CopiasComanda3 = CopiasComanda4 = CopiasComanda5 = CopiasComanda6 = 1;

        QVector<TFieldDef> pg = Textos({"FechaApta", "Salon1"});
        // Creates Impres1 to Impres7, one heading per mask position. Only 3 and 5 get a name
        // below, which is why the kitchen tests use those printers and look for COCINA and BAR.
        for (int i = 1; i <= 7; ++i)
            pg.append({QStringLiteral("Impres%1").arg(i), TFieldType::Texto, 20});
        CreaTablaEnCarpeta(DirDatos(), QStringLiteral("PGenerales"), pg, {}, {});
        Agrega(QStringLiteral("PGenerales"), {{"FechaApta", "01/03/2024"}, {"Salon1", "Principal"}, {"Impres3", "COCINA"},
                                             {"Impres5", "BAR"}});
        CreaTablaEnCarpeta(DirDatos(), QStringLiteral("Mesas"),
                           Textos({"Salon", "Codigo", "Nombre", "Garzon", "Comensales", "FolioCierre", "Comentario"}),
                           {QStringLiteral("Salon"), QStringLiteral("Codigo")}, {});
        // Garzon holds a code that is looked up in Vendedor, just as CajaActual is, so "G1" is
        // printed as Pedro and "C1" as Ana Caja.
        Agrega(QStringLiteral("Mesas"), {{"Salon", "1"}, {"Codigo", "5"}, {"Nombre", "Terraza"}, {"Garzon", "G1"},
                                        {"Comensales", "4"}, {"FolioCierre", "00001234"}});
        CreaTablaEnCarpeta(DirDatos(), QStringLiteral("Vendedor"), Textos({"Codigo", "Nombre"}),
                           {QStringLiteral("Codigo")}, {});
        Agrega(QStringLiteral("Vendedor"), {{"Codigo", "C1"}, {"Nombre", "Ana Caja"}});
        Agrega(QStringLiteral("Vendedor"), {{"Codigo", "G1"}, {"Nombre", "Pedro"}});
        // The table stays empty here, so a ticket carries no closing comments unless a test adds a
        // row of its own.
        QVector<TFieldDef> formatos = Textos({"Codigo", "TipoCol", "Coment1", "Coment2", "Coment3", "Coment4"});
        formatos.append({QStringLiteral("Secuencia"), TFieldType::Entero, 0});
        CreaTablaEnCarpeta(DirDatos(), QStringLiteral("Formatos"), formatos,
                           {QStringLiteral("Codigo"), QStringLiteral("TipoCol"), QStringLiteral("Secuencia")}, {});

        QVector<TFieldDef> campos = Textos({"Loaded", "Menu", "CabMenu", "CodMenu", "Impresora", "ImpresAux", "Imprime",
                                            "Codigo", "Descrip", "Cantidad", "Descto", "DifereCam", "Consumo",
                                            "Tipo_MSG"});
        campos.append({QStringLiteral("Secuencia"), TFieldType::Entero, 0});
        CreaTablaEnCarpeta(DirTemporal(), QStringLiteral("TempPlato"), campos, {QStringLiteral("Secuencia")}, {});
        lineas_.DatabaseName = DirTemporal();
        lineas_.TableName = QStringLiteral("TempPlato");
        // Must come after the table is created. The table stays open until TearDown, and Linea and
        // the printing calls rely on that.
        lineas_.Open();
    }

    void TearDown() override
    {
        lineas_.Close();
        // The shared port object and the write limit outlive the test. Closing the one and putting
        // the other back to 5000 keeps a failed or slowed print from affecting later tests.
        PuertoComCompartido().close();
        FijaLimiteEscritura(5000);
        PruebaTarvion::TearDown();
    }

    // Adds one row through a TTable of its own, which is gone when the function returns. Fields
    // that are not named are left unset, and the values are written as text, so this suits the
    // text tables of SetUp.
    void Agrega(const QString& tabla, std::initializer_list<std::pair<const char*, const char*>> valores)
    {
        TTable t;
        AbreTabla(&t, tabla, DirDatos(), 0);
        t.Append();
        for (const auto& [campo, valor] : valores)
            t.FieldByName(QString::fromLatin1(campo)) = QString::fromUtf8(valor);
        t.Post();
    }

    void Linea(const Fila& f)
    {
        lineas_.Append();
        // Numbers the lines from 1 in the order they are added. Mascaras() sorts by this number,
        // so its first entry belongs to the first Linea call of the test.
        lineas_.FieldByName(QStringLiteral("Secuencia")) = ++secuencia_;
        lineas_.FieldByName(QStringLiteral("Descrip")) = f.descrip;
        lineas_.FieldByName(QStringLiteral("Cantidad")) = f.cantidad;
        lineas_.FieldByName(QStringLiteral("Consumo")) = f.consumo;
        lineas_.FieldByName(QStringLiteral("Impresora")) = f.impresora;
        lineas_.FieldByName(QStringLiteral("Loaded")) = f.loaded;
        lineas_.FieldByName(QStringLiteral("Imprime")) = f.imprime;
        lineas_.FieldByName(QStringLiteral("Menu")) = f.menu;
        lineas_.FieldByName(QStringLiteral("CodMenu")) = f.codMenu;
        lineas_.FieldByName(QStringLiteral("ImpresAux")) = f.impresAux;
        lineas_.FieldByName(QStringLiteral("Descto")) = f.descto;
        lineas_.FieldByName(QStringLiteral("DifereCam")) = f.difereCam;
        lineas_.FieldByName(QStringLiteral("Tipo_MSG")) = f.tipoMsg;
        lineas_.Post();
    }

    // Printer masks of the lines by Secuencia.
    QStringList Mascaras()
    {
        // Selects the index explicitly because a kitchen ticket is printed in mask order, and the
        // result must not depend on the index or record that printing left behind.
        lineas_.SetIndexFieldNames(QStringLiteral("Secuencia"));
        QStringList r;
        for (lineas_.First(); !lineas_.Eof(); lineas_.Next())
            r << lineas_.FieldByName(QStringLiteral("Impresora")).AsString();
        return r;
    }

    // Prints the customer's ticket by using "CARGA" in place of a printer number. These tickets
    // carry no date or time, so tests can compare the bytes without SinHora.
    bool Cliente(const QString& puerto, const QString& tipoVenta, bool sinCobro = false, const QString& numero = "5")
    {
        return ImprimeVale(puerto, QStringLiteral("CARGA"), QStringLiteral("*"), numero, tipoVenta, {}, {}, {},
                           sinCobro, lineas_, false, true);
    }
    // Prints the kitchen ticket of one printer, given by its mask position. This one has a date
    // block, so a byte comparison has to pass through SinHora first.
    bool Cocina(const QString& puerto, const QString& impresora, const QString& tipoVenta = "3",
                const QString& marca = "*")
    {
        return ImprimeVale(puerto, impresora, marca, QStringLiteral("5"), tipoVenta, {}, {}, {}, false, lineas_,
                           true, false);
    }

    QString Arch() const { return DirTemporal() + QStringLiteral("/TMPARCHVAL.TXT"); }
    QString Ultimo() const { return DirTemporal() + QStringLiteral("/ULTIMOVALE.PRN"); }
    // Holds the latest job only, since printing replaces the file. A test may print several times
    // and check each result in turn, but has to read it before the next print.
    QByteArray Impreso() const { return LeeArchivo(Arch()); }

    // The pre-bill header of table 5 with the data of SetUp.
    static void PreCuenta(TicketEsperado& t)
    {
        // Only appends to the ticket it is given, so a test can put a company heading in front of
        // it and continue with the lines after it.
        t.L(QStringLiteral("Cajero: ") + QStringLiteral("Ana Caja").leftJustified(25))
            .L(QStringLiteral("Garzon: ") + QStringLiteral("Pedro").leftJustified(25))
            .L(QStringLiteral("Personas: 4"))
            .L(QStringLiteral(" "))
            .M(16).M(32)
            .L(QStringLiteral("-**PRE-CUENTA**- "))
            .L(QStringLiteral("    00001234"))
            .L(QStringLiteral(" "))
            .L(QStringLiteral("    Mesa: 5"))
            .M(0).M(8).NegOff().M(5)
            .L(QString(40, u'-'));
    }

    QString puerto_;
    TTable lineas_;
    int secuencia_ = 0;
};

TEST_F(Vale, CuentaDeMesaAlByteEnArchivoYEnUltimoVale)
{
    // Coment2 and Coment4 are left unset. The ticket then prints "Gracias" and "Vuelva pronto" one
    // after the other, with no blank line for the gap.
    Agrega(QStringLiteral("Formatos"), {{"Codigo", "VAL"}, {"TipoCol", "CM"}, {"Coment1", "Gracias"},
                                        {"Coment3", "Vuelva pronto"}});
    // Consumo is the amount of the whole line, not a unit price: two at 12000 print as 12.000 and
    // give a total of 12.000.
    Linea({.descrip = QStringLiteral("Pollo"), .cantidad = QStringLiteral("2"), .consumo = QStringLiteral("12000")});

    ASSERT_TRUE(Cliente(puerto_, QStringLiteral("3")));

    TicketEsperado t;
    PreCuenta(t);
    // An ordinary line is 37 characters wide: 3 for the quantity, 26 for the description and 8 for
    // the amount, aligned to the right.
    t.M(5).NegOff().M(8)
        .L(QStringLiteral(" 2 ") + QStringLiteral("Pollo").leftJustified(26) + QStringLiteral("  12.000"))
        .L(QString(40, u'-')).M(8).NegOff()
        .NegOn().M(16).NegOn()
        .L(QStringLiteral("Total..:      12.000.-"))
        .M(8).NegOff()
        .NegOff().M(8).L(QString(32, u'-')).L(QStringLiteral("Gracias")).L(QStringLiteral("Vuelva pronto"))
        .M(5).L(PaginaWebProducto).M(8)
        .Fin();
    EXPECT_EQ(Hex(Impreso()), Hex(t.Bytes()));
    EXPECT_EQ(Hex(LeeArchivo(Ultimo())), Hex(t.Bytes()));
}

TEST_F(Vale, CopiasPorPuertoSerieConLfCrYUltimoValeConCrLf)
{
    // The terminal has to exist before printing, because it is what COM1 leads to in this test.
    TerminalSerie terminal;
    ASSERT_TRUE(terminal.Valida());
    // Sale type "3" is a table, so NValesMesas gives the number of copies; the counter and
    // delivery types use NValesVenta.
    NValesMesas = 2;
    NombreEmpresa = QStringLiteral("Don Tarvio");
    DireccionEmpresa = QStringLiteral("Calle 1");
    TelefonoEmpresa = QStringLiteral("2222");
    Linea({.descrip = QStringLiteral("Pollo"), .cantidad = QStringLiteral("2"), .consumo = QStringLiteral("12000")});

    // Called directly, since Cliente passes other flags and no heading is wanted there. The
    // lower-case "carga" must work like "CARGA".
    ASSERT_TRUE(ImprimeVale(QStringLiteral("COM1"), QStringLiteral("carga"), QStringLiteral("*"), QStringLiteral("5"),
                            QStringLiteral("3"), {}, {}, {}, false, lineas_, true, true));

    // Builds the same ticket for both destinations. Only the line ends differ: LF CR on the serial
    // port and CR LF in the reprint copy, so the stored file is not a plain dump of what was sent.
    const auto ticket = [](bool serie) {
        TicketEsperado copia(serie);
        // The heading is centred on 40 columns, with half a blank rounded up: "Don Tarvio" has 10
        // characters and gets 15 blanks, while "Calle 1" has 7 and gets 17 instead of 16.5.
        copia.NegOn().M(8)
            .L(QString(15, u' ') + QStringLiteral("Don Tarvio"))
            .L(QString(17, u' ') + QStringLiteral("Calle 1"))
            .L(QString(15, u' ') + QStringLiteral("Fono: 2222"))
            .L(QString(33, u'-'))
            .NegOff()
            .FechaHora(QStringLiteral("01/03/2024"));
        PreCuenta(copia);
        copia.M(5).NegOff().M(8)
            .L(QStringLiteral(" 2 ") + QStringLiteral("Pollo").leftJustified(26) + QStringLiteral("  12.000"))
            .L(QString(40, u'-')).M(8).NegOff()
            .NegOn().M(16).NegOn()
            .L(QStringLiteral("Total..:      12.000.-"))
            .M(8).NegOff()
            .M(5).L(PaginaWebProducto).M(8)
            .Fin();
        // Each copy is a complete ticket with its own heading and closing, not just repeated
        // lines.
        return TicketEsperado(serie).Agrega(copia).Agrega(copia);
    };
    // The printed time comes from the clock and can't be predicted, so SinHora masks it before the
    // comparison.
    EXPECT_EQ(Hex(SinHora(terminal.Lee())), Hex(ticket(true).Bytes()));
    EXPECT_EQ(Hex(SinHora(LeeArchivo(Ultimo()))), Hex(ticket(false).Bytes()));
    // The port object is shared, so a finished job has to release it.
    EXPECT_FALSE(PuertoComCompartido().isOpen());
}

TEST_F(Vale, ComandaDeCocinaCopiasYPasoAlaSiguienteImpresora)
{
    CopiasComanda2 = 2;                 // printer "3"
    DestinoMensaje = QStringLiteral("2");
    {
        // The block ends this TTable before printing starts, so the comment is stored and no
        // second cursor stays on the table.
        TTable mesas;
        AbreTabla(&mesas, QStringLiteral("Mesas"), DirDatos(), 0);
        mesas.First();
        mesas.Edit();
        mesas.FieldByName(QStringLiteral("Comentario")) = QStringLiteral("Sin apuro");
        mesas.Post();
    }
    // Of these five lines, printer 3 takes the first, fourth and fifth. The second belongs to
    // another printer and the third was sent before.
    Linea({.descrip = QStringLiteral("Lomo a lo pobre"), .impresora = QStringLiteral("0010100")});
    Linea({.descrip = QStringLiteral("Cerveza"), .impresora = QStringLiteral("0100000")});
    Linea({.descrip = QStringLiteral("Sopa"), .impresora = QStringLiteral("0010000"), .loaded = QStringLiteral("1")});
    Linea({.descrip = QStringLiteral("_sin sal_"), .cantidad = {}, .impresora = QStringLiteral("0010000"),
           .tipoMsg = QStringLiteral("1")});
    // A description of "---" is a separator: it prints as an empty line, without the quantity.
    Linea({.descrip = QStringLiteral("---"), .impresora = QStringLiteral("0010000")});

    ASSERT_TRUE(Cocina(puerto_, QStringLiteral("3")));

    TicketEsperado copia;
    copia.FechaHora(QStringLiteral("01/03/2024"))
        .NegOff().M(8).L(QStringLiteral("Garzon: ") + QStringLiteral("Pedro").leftJustified(25))
        .M(5).M(8).M(16).L(QStringLiteral("   C O M A N D A - COCINA"))
        .M(32).L(QStringLiteral("    Mesa: 5"))
        .M(0).M(8).NegOff().L(QStringLiteral(" "))
        .L(QStringLiteral("Personas: 4     Salon: Principal"))
        .L(QString(32, u'-')).M(5)
        // Index order: mask 0010000 (comment, separator) before 0010100.
        .M(5).NegOff().M(8).M(16).L(QStringLiteral("_sin sal_"))
        .M(5).NegOff().M(8).M(16).L({})
        .M(5).NegOff().M(8).M(16).L(QStringLiteral(" 1 Lomo a lo pobre"))
        .L({}).M(8).L(QStringLiteral("Comentario:")).M(16).M(32).L(QStringLiteral("Sin apuro")).M(0).M(8).M(5)
        .L(QString(40, u'-')).M(8).NegOff()
        .Fin();
    const QByteArray esperado = TicketEsperado().Agrega(copia).Agrega(copia).Bytes();
    EXPECT_EQ(Hex(SinHora(Impreso())), Hex(esperado));
    // The reprint copy is the ticket printed, though its lines moved on.
    EXPECT_EQ(Hex(SinHora(LeeArchivo(Ultimo()))), Hex(esperado));
    // Printing also leaves the table's comment in this global, which is why a reprint that must
    // not disturb anything has to save it.
    EXPECT_EQ(MensajeComanda, QStringLiteral("Sin apuro"));

    // Two copies and still handed on: only the new lines of printer 3.
    EXPECT_EQ(Mascaras(), (QStringList{"00*0100", "0100000", "0010000", "00*0000", "00*0000"}));

    // Printer 5 (mask position 5) now gets the line.
    ASSERT_TRUE(Cocina(puerto_, QStringLiteral("5")));
    const QStringList renglones = Renglones(Impreso());
    EXPECT_TRUE(renglones.contains(QStringLiteral("   C O M A N D A - BAR")));
    EXPECT_TRUE(renglones.contains(QStringLiteral(" 1 Lomo a lo pobre")));
    EXPECT_FALSE(renglones.contains(QStringLiteral("_sin sal_")));
    // The first line's mask went from 0010100 to 00*0100 after printer 3 and to 00*0*00 now. No
    // '1' is left, so no printer still waits for it.
    EXPECT_EQ(Mascaras()[0], QStringLiteral("00*0*00"));
}

TEST_F(Vale, ComandaSinLineasNuevasOSinLineasDeLaImpresora)
{
    // A file with known content tells the two outcomes apart: it survives if nothing was printed
    // and is replaced otherwise.
    QFile previo(Ultimo());
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("vale anterior");
    previo.close();

    Linea({.descrip = QStringLiteral("Sopa"), .impresora = QStringLiteral("0010000"), .loaded = QStringLiteral("1")});
    // No line at all for printer 4: nothing printed, the reprint copy stays.
    ASSERT_TRUE(Cocina(puerto_, QStringLiteral("4")));
    EXPECT_TRUE(Impreso().isEmpty());
    EXPECT_EQ(LeeArchivo(Ultimo()), QByteArray("vale anterior"));

    // Printer 3's only line was sent already: header and closing lines only.
    ASSERT_TRUE(Cocina(puerto_, QStringLiteral("3")));
    const QStringList r = Renglones(SinHora(Impreso()));
    EXPECT_TRUE(r.contains(QStringLiteral("   C O M A N D A - COCINA")));
    EXPECT_FALSE(r.contains(QStringLiteral(" 1 Sopa")));
    // The line of 32 dashes ends the heading and the one of 40 opens the closing part. Finding
    // them next to each other proves that no order line came between.
    EXPECT_EQ(r.mid(r.indexOf(QString(32, u'-')) + 1, 2), (QStringList{QString(40, u'-'), QStringLiteral("  ")}));
    // A line that was sent before is not handed on again, so its mask stays as it was.
    EXPECT_EQ(Mascaras(), QStringList{QStringLiteral("0010000")});
}

TEST_F(Vale, LineasConDescuentoSinPrecioYMensajes)
{
    // The discount is shown in front of the description, which is then cut to fit, here after
    // "pap". Consumo already is the amount to charge: the 1.000 is not taken off again, and the
    // total is 9000 + 0 + 100 = 9.100.
    Linea({.descrip = QStringLiteral("Lomo vetado con papas fritas"), .consumo = QStringLiteral("9000"),
           .descto = QStringLiteral("1000")});
    Linea({.descrip = QStringLiteral("Agua")});
    Linea({.descrip = QStringLiteral("_bien cocido_"), .consumo = QStringLiteral("100"), .tipoMsg = QStringLiteral("1")});
    ASSERT_TRUE(Cliente(puerto_, QStringLiteral("3")));
    const QStringList r = Renglones(Impreso());
    EXPECT_TRUE(r.contains(QStringLiteral(" 1 (-1.000) Lomo vetado con pap   9.000"))) << r.join(u'|').toStdString();
    // A line with amount 0 has a blank price column: "Agua" is filled up to 26 characters and
    // followed by 8 blanks.
    EXPECT_TRUE(r.contains(QStringLiteral(" 1 Agua") + QString(22 + 8, u' ')));
    EXPECT_FALSE(r.join(u'|').contains(QStringLiteral("bien cocido")));
    // The message line's amount still counts.
    EXPECT_TRUE(r.contains(QStringLiteral("Total..:       9.100.-")));
}

TEST_F(Vale, DescuentoPropinaYCierreSinCobro)
{
    PorcentajePropina = 10;
    ImpresionPropina = QStringLiteral("1");
    // Campo2 decides how this 10 is read: as a percentage with "1", as an amount in pesos with
    // "0".
    MontoDescuento = 10;
    MotivoNoCobro = QStringLiteral("Cortesia");
    Linea({.descrip = QStringLiteral("Parrillada"), .consumo = QStringLiteral("12345")});

    struct Caso {
        const char* nombre;
        const char* campo2;
        const char* tipoVenta;
        bool sinCobro;
        QStringList presentes;
        QStringList ausentes;
    };
    // Ten percent of 12345 is 1234.5, rounded to 1.235, which leaves 11.110. The tip is taken from
    // the amount before the discount, so it is 1.235 too and the sum comes back to 12.345. In
    // pesos the total is 12345 - 10 = 12.335. A table closed without payment ignores both discount
    // and tip and shows the full amount with the reason.
    const Caso casos[] = {
        {"porcentaje", "1", "3", false,
         {"Sub-Total....:      12.345.-", "Descuento....:       1.235.- (10%)", "Total..:      11.110.-",
          "Propina sugerida (10%):  1.235.-", "Total + Propina...:      12.345.-"},
         {}},
        {"pesos", "0", "3", false,
         {"Sub-Total....:      12.345.-", "Descuento....:          10.-", "Total..:      12.335.-"},
         {}},
        {"mostrador sin propina", "1", "1", false, {"Total..:      11.110.-"}, {"Propina sugerida (10%):  1.235.-"}},
        {"sin cobro", "1", "3", true,
         {"Total..:      12.345.-", "** Autorizacion **" + QString(24, u' '),
          "Cierre de mesa sin pago." + QString(18, u' '), "Nombre y firma responsable:" + QString(15, u' '),
          "Cortesia"},
         {"Sub-Total....:      12.345.-", "Descuento....:       1.235.- (10%)", "Propina sugerida (10%):  1.235.-"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Campo2 = QString::fromLatin1(c.campo2);
        ASSERT_TRUE(Cliente(puerto_, QString::fromLatin1(c.tipoVenta), c.sinCobro));
        const QStringList r = Renglones(Impreso());
        // Lines are compared whole, so a shifted column or a missing trailing blank fails as well
        // as a wrong amount.
        for (const QString& p : c.presentes)
            EXPECT_TRUE(r.contains(p)) << p.toStdString() << " en " << r.join(u'|').toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(r.contains(a)) << a.toStdString();
    }
    // The authorisation block, byte for byte, ahead of the closing lines.
    TicketEsperado bloque;
    bloque.M(5).L(PaginaWebProducto).M(8)
        .L(QStringLiteral(" ")).M(16).L("** Autorizacion **" + QString(24, u' '))
        .M(8).NegOff().L("Cierre de mesa sin pago." + QString(18, u' '))
        .L("Nombre y firma responsable:" + QString(15, u' '))
        .L(QStringLiteral(" ")).L(QStringLiteral(" ")).L(QStringLiteral("Cortesia")).L(QString(40, u'-'))
        .L(QStringLiteral("  ")).L(QStringLiteral("  ")).L(QStringLiteral("  ")).L(QStringLiteral("  "))
        .Fin();
    // Relies on the unpaid case being the last in the list, because the file holds only the latest
    // ticket.
    EXPECT_TRUE(Impreso().endsWith(bloque.Bytes())) << Hex(Impreso());
}

TEST_F(Vale, TicketDeMostradorConFormaDePagoLeidaPorCodigo)
{
    // The paid amount and the change arrive as finished text and are printed as they are; the
    // ticket does not work them out. The values fit the sale: 15000 - 12345 = 2655.
    AuxPago1 = QStringLiteral("15.000");
    AuxPago2 = QStringLiteral("2.655");
    Linea({.descrip = QStringLiteral("Parrillada"), .consumo = QStringLiteral("12345")});

    // The text is a run of code:amount: pairs. Only 03 has an amount here, so the ticket names
    // that form of payment and DebitoTar receives its 5000.
    DetallePago = QStringLiteral("01:0:02:0:03:5000:");
    // The star in front of the number selects the "Agregar al" heading and is not printed; a
    // number without it, as in the cases below, gives "Numero (77)".
    ASSERT_TRUE(Cliente(puerto_, QStringLiteral("1"), false, QStringLiteral("*00000123")));
    TicketEsperado t;
    t.L(QStringLiteral("Cajero: Ana Caja"))
        .M(16).M(32).L(QStringLiteral("Agregar al (00000123)"))
        .M(0).M(8).M(5).M(8).L(QStringLiteral("     Para llevar - "))
        .M(5).M(0).M(8).M(5).L(QString(40, u'-'))
        .M(5).NegOff().M(8)
        .L(QStringLiteral(" 1 ") + QStringLiteral("Parrillada").leftJustified(26) + QStringLiteral("  12.345"))
        .L(QString(40, u'-')).M(8).NegOff()
        .NegOn().M(16).L(QStringLiteral("Total..:      12.345.-"))
        .M(8).NegOff()
        .L(QStringLiteral(" ")).L(QStringLiteral("Forma de Pago: T/Credito")).L(QStringLiteral(" "))
        .L(QStringLiteral("Pagado......:      15.000.-")).L(QStringLiteral("Vuelto......:       2.655.-"))
        .M(8).NegOff()
        .M(5).L(PaginaWebProducto).M(8)
        .Fin();
    EXPECT_EQ(Hex(Impreso()), Hex(t.Bytes()));
    EXPECT_EQ(DebitoTar, 5000);

    struct Caso {
        const char* detalle;
        const char* etiqueta;
    };
    // The form of payment follows the code of the pair that has an amount, wherever it stands in
    // the text. If no pair has one, the ticket says "Pago Multiple"; code 13 goes under "Otros".
    const Caso casos[] = {
        {"01:0:02:0:03:0:", "Pago Multiple"},
        // The change of payment writes the codes in another order.
        {"01:0:03:0:04:0:09:0:02:7000:", "Tranferencia"},
        {"01:0:03:0:04:0:09:4000:02:0:", "Transfer."},
        {"01:12000:", "Efectivo"},
        {"13:3000:", "Otros"},
    };
    for (const Caso& c : casos) {
        DetallePago = QString::fromLatin1(c.detalle);
        ASSERT_TRUE(Cliente(puerto_, QStringLiteral("2"), false, QStringLiteral("77")));
        const QStringList r = Renglones(Impreso());
        EXPECT_TRUE(r.contains(QStringLiteral("Forma de Pago: ") + QLatin1String(c.etiqueta))) << c.detalle;
        EXPECT_TRUE(r.contains(QStringLiteral("     Delivery - ")));
        EXPECT_EQ(r.mid(r.indexOf(QStringLiteral(" ")), 2), (QStringList{" ", "Numero (77)"}));
    }
    // Amounts do not linger from one ticket to the next. The last case pays with code 13 alone, so
    // its 3000 is in MontoFPago6 and DebitoChe is 0, although an earlier case had an amount under
    // 02.
    EXPECT_EQ(DebitoChe, 0);
    EXPECT_EQ(MontoFPago6, 3000);
}

// A ticket printed with a sale's own payment (a reprint) leaves every value
// a ticket reads or writes as it found it, and carries no other customer.
TEST_F(Vale, ElPagoDeUnValeSeFijaParaElTrabajoYSeDevuelve)
{
    Linea({.descrip = QStringLiteral("Pollo asado"), .consumo = QStringLiteral("11800")});
    // The payment set here differs from the one given to the reprint in form and amounts, so a
    // value that was not returned shows up at the end.
    DetallePago = QStringLiteral("01:0:02:0:03:0:04:9900:");
    AuxPago1 = QStringLiteral("0");
    AuxPago2 = QStringLiteral("0");
    DebitoDeb = 9900;
    DebitoEfe = 0;
    MontoDescuento = 7;
    CodClienteDelivery = QStringLiteral("991234567");
    NombreClienteDelivery = QStringLiteral("Rosa");
    MensajeComanda = QStringLiteral("sin sal");
    {
        // Sets the payment for as long as the object lives and puts the globals back at the
        // closing brace. It needs a name: an unnamed temporary would end at once, before the
        // ticket is printed. The amounts agree with the line, 20000 - 8200 = 11800.
        const PagoEnVale enVale(QStringLiteral("01:11800:02:0:03:0:04:0:"), 20000, 8200);
        // The changes to the discount, room, table and partial bill come after enVale is created.
        // Made earlier, they would be saved as the old values and the checks below would fail.
        MontoDescuento = 0;
        SalonActual = QStringLiteral("2");
        MesaActual = QStringLiteral("9");
        CuentaParcial = QStringLiteral("0");
        ASSERT_TRUE(Cliente(puerto_, QStringLiteral("1")));
        const QStringList r = Renglones(Impreso());
        const qsizetype pago = r.indexOf(QStringLiteral("Forma de Pago: Efectivo"));
        ASSERT_GE(pago, 0) << r.join(u'|').toStdString();
        // The offset of 2 steps over the payment line and the blank line after it.
        EXPECT_EQ(r.mid(pago + 2, 2), (QStringList{QStringLiteral("Pagado......:      20.000.-"),
                                                   QStringLiteral("Vuelto......:       8.200.-")}));
        EXPECT_FALSE(Impreso().contains("991234567"));
    }
    EXPECT_EQ(DetallePago, QStringLiteral("01:0:02:0:03:0:04:9900:"));
    EXPECT_EQ(AuxPago1, QStringLiteral("0"));
    EXPECT_EQ(AuxPago2, QStringLiteral("0"));
    EXPECT_EQ(DebitoDeb, 9900);
    EXPECT_EQ(DebitoEfe, 0);
    EXPECT_EQ(MontoDescuento, 7);
    EXPECT_EQ(SalonActual, QStringLiteral("1"));
    EXPECT_EQ(MesaActual, QStringLiteral("5"));
    EXPECT_EQ(CuentaParcial, QStringLiteral("1"));
    EXPECT_EQ(CodClienteDelivery, QStringLiteral("991234567"));
    EXPECT_EQ(NombreClienteDelivery, QStringLiteral("Rosa"));
    EXPECT_EQ(MensajeComanda, QStringLiteral("sin sal"));
}

TEST_F(Vale, CambioEnMenuConDiferencia)
{
    NValesMesas = 2;
    // Lines with the same codMenu form one block; the difference is passed separately because it
    // is charged apart from the menu's own amount.
    const auto menu = [this](const QString& d, const QString& consumo, const QString& dif) {
        Linea({.descrip = d, .consumo = consumo, .menu = QStringLiteral("1"), .codMenu = QStringLiteral("M1"),
               .difereCam = dif});
    };
    menu(QStringLiteral(">>MENU EJECUTIVO"), QStringLiteral("5000"), QStringLiteral("0"));
    menu(QStringLiteral("(-)Papas fritas"), QStringLiteral("0"), QStringLiteral("0"));
    // The block costs 5000 plus this 500. With the drink at 1000 the total is 6.500, although no
    // single line shows the 500 in its price column.
    menu(QStringLiteral("(+)Ensalada"), QStringLiteral("0"), QStringLiteral("500"));
    Linea({.descrip = QStringLiteral("Bebida"), .consumo = QStringLiteral("1000")});

    ASSERT_TRUE(Cliente(puerto_, QStringLiteral("3")));
    const QStringList r = Renglones(Impreso());
    // Returns the nine lines from the menu heading on, searching from the given position so that
    // the second copy can be reached. If the heading is not found the list is empty, and the
    // comparison fails instead of reading out of range.
    const auto cuerpo = [](const QStringList& todo, qsizetype desde) {
        const qsizetype i = todo.indexOf(QStringLiteral(" 1 >>MENU EJECUTIVO") + QString(10, u' ') + QStringLiteral("   5.000"), desde);
        return i < 0 ? QStringList() : todo.mid(i, 9);
    };
    const QStringList esperado{
        QStringLiteral(" 1 >>MENU EJECUTIVO") + QString(10, u' ') + QStringLiteral("   5.000"),
        QStringLiteral(" "),
        QString(10, u' ') + QStringLiteral("*** CAMBIO EN MENU ***"),
        QStringLiteral(" 1 (-)Papas fritas") + QString(11 + 8, u' '),
        QStringLiteral(" 1 (+)Ensalada") + QString(15 + 8, u' '),
        QStringLiteral(" "),
        QStringLiteral("Diferencia cambio en Menu:          500"),
        QString(10, u' ') + QStringLiteral("------  o  ------"),
        QStringLiteral(" 1 Bebida") + QString(20, u' ') + QStringLiteral("   1.000"),
    };
    EXPECT_EQ(cuerpo(r, 0), esperado);
    // The second copy is the same ticket, difference and total included.
    EXPECT_EQ(cuerpo(r, r.indexOf(QStringLiteral("Total..:       6.500.-")) + 1), esperado);
    EXPECT_EQ(r.count(QStringLiteral("Total..:       6.500.-")), 2);

    // A block that closes the order prints its difference after the last line.
    lineas_.SetIndexFieldNames(QStringLiteral("Secuencia"));
    // With the lines in entry order the last record is the drink. Removing it leaves the menu
    // block at the end and lowers the total by 1000 to 5.500.
    lineas_.Last();
    lineas_.Delete();
    ASSERT_TRUE(Cliente(puerto_, QStringLiteral("3")));
    const QStringList s = Renglones(Impreso());
    const qsizetype fin = s.indexOf(QStringLiteral("Diferencia cambio en Menu:          500"));
    ASSERT_GT(fin, 0);
    // Two lines back, because a blank line separates the last component from the difference.
    EXPECT_EQ(s[fin - 2], QStringLiteral(" 1 (+)Ensalada") + QString(15 + 8, u' '));
    EXPECT_EQ(s[fin + 1], QString(10, u' ') + QStringLiteral("------  o  ------"));
    EXPECT_EQ(s[fin + 2], QString(40, u'-'));
    EXPECT_TRUE(s.contains(QStringLiteral("Total..:       5.500.-")));
}

TEST_F(Vale, ComponenteDeMenuFueraDeLaImpresoraDelMenuSePasa)
{
    CopiasComanda2 = 2;
    const auto menu = [this](const QString& d, const QString& aux) {
        // The mask names printers 3 and 6, so the lines have somewhere to go after this ticket.
        // Whether a component prints at all is decided by its ImpresAux at position 3: Sopa has
        // '1' there and Postre '0'.
        Linea({.descrip = d, .impresora = QStringLiteral("0010010"), .menu = QStringLiteral("1"),
               .codMenu = QStringLiteral("M1"), .impresAux = aux});
    };
    menu(QStringLiteral(">>MENU"), QStringLiteral("0010000"));   // the menu prints on printer 3
    menu(QStringLiteral("Postre"), QStringLiteral("0000000"));   // kept off the menu's printer
    menu(QStringLiteral("Sopa"), QStringLiteral("0010000"));
    ASSERT_TRUE(Cocina(puerto_, QStringLiteral("3")));
    const QStringList r = Renglones(Impreso());
    // Two copies are printed, so a count of 2 means once on each.
    EXPECT_EQ(r.count(QStringLiteral(" 1 >>MENU")), 2);
    EXPECT_EQ(r.count(QStringLiteral(" 1 Sopa")), 2);
    EXPECT_FALSE(r.contains(QStringLiteral(" 1 Postre")));
    // Every line of printer 3 moves on to printer 6, the postre too.
    EXPECT_EQ(Mascaras(), (QStringList{"00*0010", "00*0010", "00*0010"}));
}

TEST_F(Vale, ComandaDeDeliveryAnuladaConDatosDelCliente)
{
    CodClienteDelivery = QStringLiteral("555");
    NombreClienteDelivery = QStringLiteral("Rosa");
    DireccionDelivery = QStringLiteral("Los Olmos 3");
    ComunaDelivery = QStringLiteral("Centro");
    ReferenciaDelivery = QStringLiteral("Reja verde");
    Linea({.descrip = QStringLiteral("Pizza"), .impresora = QStringLiteral("0000100")});
    // The mark "E" prints "( ANULADO )" below the heading, and sale type "2" makes it a delivery.
    // The order is meant for position 5, whose name is BAR.
    ASSERT_TRUE(ImprimeVale(puerto_, QStringLiteral("5"), QStringLiteral("E"), QStringLiteral("900"),
                            QStringLiteral("2"), {}, {}, {}, false, lineas_, false, false));
    const QStringList r = Renglones(SinHora(Impreso()));
    const qsizetype cabecera = r.indexOf(QStringLiteral("     Delivery - BAR"));
    ASSERT_GT(cabecera, 0);
    EXPECT_EQ(r.mid(cabecera - 2, 2), (QStringList{" ", "Numero (900)"}));
    EXPECT_EQ(r.mid(cabecera + 1, 3),
              (QStringList{QString(40, u'-'), QString(14, u' ') + QStringLiteral("( ANULADO )"), " 1 Pizza"}));
    EXPECT_EQ(r[cabecera - 4], QStringLiteral("Hora:  HH"));   // the kitchen's own date block
    const qsizetype datos = r.indexOf(QStringLiteral("Datos Cliente:"));
    ASSERT_GT(datos, 0);
    // The block opens with an empty line and a row of dashes, hence the start two lines before its
    // title. The client's code is what is printed as the telephone.
    EXPECT_EQ(r.mid(datos - 2, 8), (QStringList{{}, QString(33, u'-'), "Datos Cliente:", "Telefono: 555",
                                                 "Nombre:   Rosa", "Direccion:Los Olmos 3", "Comuna:   Centro",
                                                 "Referencia:Reja verde"}));
}

TEST_F(Vale, PuertoVacioOQueNoAbreNoImprimeNiTocaElUltimoVale)
{
    QFile previo(Ultimo());
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("vale anterior");
    previo.close();
    Linea({.descrip = QStringLiteral("Lomo"), .impresora = QStringLiteral("0010100")});

    // An empty port means that there is nothing to print to: the call succeeds, without a message
    // and without touching the masks.
    EXPECT_TRUE(Cocina(QString(), QStringLiteral("3")));
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());

    // The variable points COM2 at a path that does not exist, so opening it fails on any machine.
    // It is removed again right after the call, because the environment is shared by the whole
    // test process.
    qputenv("TARVION_COM2", QFile::encodeName(DirTemporal() + QStringLiteral("/no-existe")));
    EXPECT_FALSE(Cocina(QStringLiteral("COM2"), QStringLiteral("3")));
    qunsetenv("TARVION_COM2");
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{QStringLiteral("Impresora conectada en puerto: COM2. No funciona.")});

    // The folder is missing as well as the file, so the file can't simply be created.
    const QString ausente = DirTemporal() + QStringLiteral("/no/existe.txt");
    EXPECT_FALSE(Cocina(ausente, QStringLiteral("3")));
    EXPECT_EQ(Mensajes::TextosMostrados().last(),
              QStringLiteral("Impresora conectada en puerto: ") + ausente + QStringLiteral(". No funciona."));

    // Nothing was printed: no hand-on, and the reprint copy stays.
    EXPECT_EQ(Mascaras(), QStringList{QStringLiteral("0010100")});
    EXPECT_EQ(LeeArchivo(Ultimo()), QByteArray("vale anterior"));
}

TEST_F(Vale, ImpresoraQueDejaDeRecibirFallaElTrabajo)
{
    FijaLimiteEscritura(300);
    TerminalSerie terminal;   // never read while printing
    ASSERT_TRUE(terminal.Valida());
    // 400 lines in 20 copies are far more than the unread terminal takes in. Writing stalls and
    // runs into the lowered limit, which is what makes the job fail.
    for (int i = 0; i < 400; ++i)
        Linea({.descrip = QStringLiteral("Plato %1").arg(i), .impresora = QStringLiteral("0010100")});
    CopiasComanda2 = 20;
    EXPECT_FALSE(Cocina(QStringLiteral("COM1"), QStringLiteral("3")));
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{QStringLiteral("Impresora conectada en puerto: COM1. No funciona.")});
    EXPECT_FALSE(PuertoComCompartido().isOpen());
    // A failed job leaves no reprint copy, and the unchanged mask below means the order can still
    // be printed on printer 3.
    EXPECT_FALSE(QFile::exists(Ultimo()));
    EXPECT_EQ(Mascaras().first(), QStringLiteral("0010100"));
}

TEST_F(Vale, LeeLasTablasDelCatalogo)
{
    // The shared tables as start-up makes them: the working date is a date field.
    PathDatos = DirDatos() + QStringLiteral("/catalogo");
    ASSERT_TRUE(QDir().mkpath(PathDatos));
    CompletaCarpetaDatos(PathDatos);
    // Takes QVariant values, unlike Agrega, so that the working date is stored as a real date and
    // not as text.
    const auto agrega = [](const QString& tabla, const QList<std::pair<QString, QVariant>>& valores) {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        t.Append();
        for (const auto& [campo, valor] : valores)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    };
    agrega(QStringLiteral("PGenerales"), {{"FechaApta", QDate(2024, 3, 1)}, {"Impres3", "COCINA"}, {"Salon1", "Patio"}});
    agrega(QStringLiteral("Mesas"), {{"Salon", "1"}, {"Codigo", "5"}, {"Garzon", "G1"}, {"Comensales", "2"}});
    agrega(QStringLiteral("Vendedor"), {{"Codigo", "G1"}, {"Nombre", "Pedro"}});
    // A mask shorter than seven positions works too: "001" is enough to name printer 3.
    Linea({.descrip = QStringLiteral("Lomo"), .impresora = QStringLiteral("001")});
    ASSERT_TRUE(Cocina(puerto_, QStringLiteral("3")));
    const QStringList r = Renglones(Impreso());
    // Two dates are printed: the working date stored in PGenerales and, below it, the current
    // calendar date with the name of its day.
    EXPECT_EQ(r.mid(0, 2), (QStringList{"Fecha Apta.: 01/03/2024", "Fecha: " + ObtieneNombreDia({}) + ", " +
                                                                       EscribeFechaCorta(QDate::currentDate())}));
    EXPECT_TRUE(r.contains(QStringLiteral("Garzon: ") + QStringLiteral("Pedro").leftJustified(25)));
    EXPECT_TRUE(r.contains(QStringLiteral("Personas: 2     Salon: Patio")));
    EXPECT_TRUE(r.contains(QStringLiteral(" 1 Lomo")));
}

TEST_F(Vale, CopiasYPrimeraImpresora)
{
    CopiasComanda1 = 2;
    CopiasComanda6 = 3;
    NValesMesas = 4;
    NValesVenta = 5;
    // The counter's number is one lower than the printer's: printer 2 uses CopiasComanda1, which
    // is 2, and printer 7 uses CopiasComanda6, which is 3. Printer 1 has no counter here and gives
    // 1.
    EXPECT_EQ(CopiasVale(QStringLiteral("1"), QStringLiteral("3")), 1);
    EXPECT_EQ(CopiasVale(QStringLiteral("2"), QStringLiteral("3")), 2);
    EXPECT_EQ(CopiasVale(QStringLiteral("7"), QStringLiteral("3")), 3);
    // The word is matched without regard to case, and the sale type then chooses between the table
    // count of 4 and the sales count of 5.
    EXPECT_EQ(CopiasVale(QStringLiteral("Carga"), QStringLiteral("3")), 4);
    EXPECT_EQ(CopiasVale(QStringLiteral("CARGA"), QStringLiteral("2")), 5);
    // Gives the position, counted from 1, of the first '1' in the mask. A '*' is passed over as
    // done, so "0*01" gives 4, and 0 means that no printer is waiting.
    EXPECT_EQ(PrimeraImpresora(QStringLiteral("0*01")), 4);
    EXPECT_EQ(PrimeraImpresora(QStringLiteral("0000")), 0);
}

}  // namespace
