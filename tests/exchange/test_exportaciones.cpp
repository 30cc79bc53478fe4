/*
 * Checks the exchange exports end to end: rows are written to the data tables, an export screen or
 * function is run, and the resulting file is compared byte for byte with literal expectations. The
 * fixture fixes the date, creates the export folder and empties the shared tables, so the expected
 * row counts depend on what each test adds. Kind, folder, date range and document part reach the
 * CSV screen through the global Parametro variables, which must be set before the form is shown.
 * Messages are captured rather than answered by a user, so the tests also assert which text or
 * icon appeared. The last test covers the accounts screen, whose values are kept in the general
 * parameters.
 */
#include "core/archivocsv.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "exchange/comandosintercambio.h"
#include "exchange/exportaciones.h"
#include "exchange/tfexportacontab.h"
#include "exchange/tfexportarexcel.h"
#include "exchange/tfpramcentraliz.h"
#include "exchange/traspasocontable.h"
#include "platform/codificacion.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "reports/tfseleccionfechas.h"
#include "support/entorno.h"
#include "support/filas_prueba.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Returns a marker text when the file cannot be opened, so that a missing file is not mistaken for
// an empty one. The comparison with an empty QByteArray in the transfer test depends on this.
QByteArray LeeArchivo(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// The lines of a CRLF file, as Windows-1252 bytes.
QList<QByteArray> LineasCrLf(const QString& ruta)
{
    QByteArray d = LeeArchivo(ruta);
    QList<QByteArray> r = d.split('\n');
    // Splitting on the line feed leaves an empty piece after the last line end, which is dropped
    // here: "a\r\nb\r\n" gives two lines, and an empty file gives none. A last line without its
    // line end stays in the list and fails the check below.
    if (!r.isEmpty() && r.constLast().isEmpty())
        r.removeLast();
    for (QByteArray& l : r) {
        // The carriage return is checked before it is cut, so a line ended by a bare line feed
        // fails the test instead of silently losing its last character.
        EXPECT_TRUE(l.endsWith('\r')) << l.constData();
        l.chop(1);
    }
    return r;
}

// Expected texts are written as UTF-8 in the source, while the exports are Windows-1252. Accented
// names must pass through here before they are compared with file bytes.
QByteArray W(const char* utf8) { return AWindows1252(QString::fromUtf8(utf8)); }

void Vacia(const QString& tabla)
{
    TTable t;
    AbreTabla(&t, tabla, PathDatos, 0);
    // There is no Next in the loop: it relies on Delete leaving the cursor on the following row.
    // Adding a Next would skip every other row.
    for (t.First(); !t.Eof();)
        t.Delete();
}

// Takes the day first and then the month, always in 2024, so D(8, 3) is 8 March 2024.
QDate D(int d, int m) { return QDate(2024, m, d); }

// Fixture with an installation of its own, a fixed date and empty tables. Vendedor and the
// DetCierCmd tables are not among those emptied in SetUp; the test that counts rows of the latter
// empties them itself.
class Exportaciones : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // Screens that propose today's date now give a known value; the transfer test expects
        // 08/03/2024 from it.
        RelojVenta::FijaHoy([] { return D(8, 3); });
        PathExportar = DirDatos() + "/Exportar";
        // The folder has to exist beforehand, because an export to a missing folder reports an
        // error and does not create it.
        QDir().mkpath(PathExportar);
        RegistraComandosIntercambio();
        // The menu command for sales asks for its date range through this screen, so it must be
        // registered before ComandosMenu::Ejecuta is called.
        Comandos::Registra("TFSeleccionFechas", [] { MuestraForma<TFSeleccionFechas>(); });
        for (const char* t : {"Facturas", "DetFact", "Clientes", "Proveedor", "Inventario", "Rubros", "Familias",
                              "Marcas", "FPagos", "PlanCuenta"})
            Vacia(t);
    }
    void TearDown() override
    {
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }
    QString Archivo(const QString& nombre) const { return PathExportar + "/" + nombre; }

    // Runs the export screen on the kind, as the menu or the selector does.
    void Exporta(const QString& tipo, const QString& desde = {}, const QString& hasta = {},
                 const QString& parte = {})
    {
        // All five globals are assigned on each call, so an argument left out clears what an
        // earlier export had set. The export runs while the form is being shown, hence the
        // assignments come first and the exit button is already enabled right after show().
        Parametro3 = tipo;
        Parametro11 = PathExportar;
        Parametro1 = desde;
        Parametro2 = hasta;
        Parametro12 = parte;
        TFExportarExcel f(nullptr);
        f.show();
        EXPECT_TRUE(f.BitSalir->isEnabled());
    }

    // A month of documents: a sale with two lines (one of an article not in
    // Inventario), an annulled one, a sale without lines of an unknown
    // customer, a purchase, a receipt and a sale of the next month.
    void Documentos()
    {
        AgregaFilaPrueba("Clientes", {{"Codigo", "76111222"}, {"CodAux", "0"}, {"Digito", "3"},
                          {"Nombre", QString::fromUtf8("Ñandú Ltda")}});
        AgregaFilaPrueba("Vendedor", {{"Codigo", "99"}, {"Nombre", "Ana Soto"}});
        AgregaFilaPrueba("FPagos", {{"Codigo", "01"}, {"Nombre", "Contado"}});
        AgregaFilaPrueba("Inventario", {{"Codigo", "ZX1"}, {"Nombre", "Pan"}, {"CostoAct", 400.0}});
        auto doc = [](const char* tipo, const char* numero, const char* rut, const char* parte, const QDate& fecha,
                      const char* estado, double neto, const char* local = "01") {
            AgregaFilaPrueba("Facturas", {{"TipoDoc", tipo}, {"Rut", rut}, {"CodAux", "0"}, {"Numero", numero},
                              {"ClienProve", parte}, {"FechaEmi", fecha}, {"FechaVct", fecha.addMonths(1)},
                              {"Estado", estado}, {"TotalOp", neto}, {"Descto", 0.0}, {"Neto", neto},
                              {"Iva", std::floor(neto * 0.19)}, {"Total", neto + std::floor(neto * 0.19)},
                              {"CondPago", "01"}, {"Vendedor", "99"}, {"Local", local}, {"Digito", "3"}});
        };
        // Lines are always of type FAC. They belong to a document through type, Rut, CodAux and
        // number, so the Rut given here must equal that of the document.
        auto linea = [](const char* numero, const char* rut, int sec, const char* codigo, const char* descrip,
                        double cantidad, double unitario) {
            AgregaFilaPrueba("DetFact", {{"TipoDoc", "FAC"}, {"Rut", rut}, {"CodAux", "0"}, {"Numero", numero},
                             {"Secuencia", sec}, {"Codigo", codigo}, {"Descrip", descrip}, {"Cantidad", cantidad},
                             {"PUnitario", unitario}, {"TotalLinDe", cantidad * unitario}});
        };
        doc("FAC", "00000010", "76111222", "CLI", D(5, 3), "V", 2500);
        linea("00000010", "76111222", 2, "SRV", "Servicio", 1, 500);
        linea("00000010", "76111222", 1, "ZX1", "Pan", 2, 1000);
        // The annulled sale is expected to be absent from TransVentas and Libro, but present in
        // the accounting transfer.
        doc("FAC", "00000011", "76111222", "CLI", D(5, 3), "A", 800);
        linea("00000011", "76111222", 1, "ZX1", "Pan", 1, 800);
        doc("FAC", "00000012", "99", "CLI", D(6, 3), "V", 100000);
        // The blanks around this Local and its length matter to the transfer, which trims it and
        // keeps the last four characters: " SUC00123 " becomes "0123".
        doc("FAC", "00000013", "76111222", "PRO", D(7, 3), "V", 300, " SUC00123 ");
        doc("BOL", "00000500", "", "CLI", D(7, 3), "V", 1000);
        doc("FAC", "00000014", "76111222", "CLI", D(1, 4), "V", 700);
    }
};

}  // namespace

TEST_F(Exportaciones, ProveedoresVacioDaSoloElEncabezadoYComillasDobladasEnWindows1252)
{
    Exporta("Proveedores");
    // An empty table still produces a file with the header, and that header ends in CRLF like any
    // other line.
    EXPECT_EQ(LeeArchivo(Archivo("Proveedores.CSV")),
              QByteArray("\"Rut\";\"Digito\";\"Nombre\";\"Contacto\";\"Direccion\";\"Comuna\";\"Ciudad\";\"Telefono\"\r\n"));
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_EQ(Mensajes::TextosMostrados().constFirst(),
              "Archivo para uso con planilla Excel, creado exitosamente.\n\r\n\rEl archivo se creo en la carpeta : "
              "\n\r\n\r" +
                  Archivo("Proveedores.CSV"));

    // Covers two characters that could break a field: inner quotes are doubled, and a semicolon is
    // kept as it is because the value is enclosed in quotes.
    AgregaFilaPrueba("Proveedor", {{"Codigo", "77"}, {"CodAux", "0"}, {"Digito", "K"}, {"Nombre", "Casa \"Don\" Pepe"},
                       {"Represent", "Luis; Ana"}});
    AgregaFilaPrueba("Proveedor", {{"Codigo", "78"}, {"CodAux", "0"}, {"Nombre", QString::fromUtf8("Ñandú")}});
    Exporta("Proveedores");   // a second export replaces the first
    const auto l = LineasCrLf(Archivo("Proveedores.CSV"));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1], QByteArray("\"77\";\"K\";\"Casa \"\"Don\"\" Pepe\";\"Luis; Ana\";\"\";\"\";\"\";\"\""));
    // The bytes are the Windows-1252 form of the name, one byte per letter: D1 for the capital N
    // with tilde and FA for the accented u. In UTF-8 each of those two would take two bytes.
    // Fields never filled in come out as empty quotes.
    EXPECT_EQ(l[2], QByteArray("\"78\";\"\";\"") + QByteArray::fromHex("D1616E64FA") + "\";\"\";\"\";\"\";\"\";\"\"");
}

TEST_F(Exportaciones, UnSaltoDeLineaDentroDeUnValorSeEscribeComoBlancoYLaFilaSigueEntera)
{
    // Each control character becomes one blank, so "\r\n" leaves two blanks between the words,
    // while a lone "\n" or "\r" leaves one.
    AgregaFilaPrueba("Clientes", {{"Codigo", "1"}, {"CodAux", "0"}, {"Nombre", "Uno\r\nDos"}, {"Giro", "A\nB"}});
    AgregaFilaPrueba("Clientes", {{"Codigo", "2"}, {"CodAux", "0"}, {"Nombre", "Tres\rCuatro"}});
    Exporta("Clientes");
    // Split directly, without LineasCrLf, so that a line feed left inside a value would show up as
    // an extra piece in the count.
    const QList<QByteArray> l = LeeArchivo(Archivo("Clientes.CSV")).split('\n');
    ASSERT_EQ(l.size(), 4);   // the header, two rows and nothing after the last line's end
    EXPECT_TRUE(l[1].startsWith("\"1\";\"\";\"Uno  Dos\";\"A B\";")) << l[1].toStdString();
    EXPECT_TRUE(l[2].startsWith("\"2\";\"\";\"Tres Cuatro\";")) << l[2].toStdString();
    // The only carriage return allowed in a row is the one of its line end; a second one would
    // have come from a value.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l[i].count('\r'), 1) << i;
}

TEST_F(Exportaciones, InventarioNombraRubroFamiliaYMarcaYDejaVacioElQueFalta)
{
    AgregaFilaPrueba("Rubros", {{"Codigo", "R1"}, {"Nombre", "Carnes"}});
    AgregaFilaPrueba("Familias", {{"Codigo", "F1"}, {"Nombre", "Vacuno"}});
    AgregaFilaPrueba("Marcas", {{"Codigo", "M1"}, {"Nombre", "Agrosuper"}});
    AgregaFilaPrueba("Inventario", {{"Codigo", "A1"}, {"Nombre", "Lomo"}, {"Rubro", "R1"}, {"Familia", "F1"}, {"Marca", "M1"},
                        {"CostoAct", 4500.5}, {"ExistAct", 12.0}});
    // R9 is not in Rubros. The row must keep the code and leave only its name empty, while the
    // family of the same row is still resolved.
    AgregaFilaPrueba("Inventario", {{"Codigo", "A2"}, {"Nombre", "Sal"}, {"Rubro", "R9"}, {"Familia", "F1"}});
    Exporta("Inventario");
    const auto l = LineasCrLf(Archivo("Inventario.CSV"));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].count(';'), 22);
    // A plain split on semicolons is enough here because none of the test values contains one; 22
    // separators make 23 columns.
    const auto a1 = l[1].split(';'), a2 = l[2].split(';');
    ASSERT_EQ(a1.size(), 23);
    ASSERT_EQ(a2.size(), 23);
    EXPECT_EQ(a1.mid(0, 9), (QList<QByteArray>{"\"A1\"", "\"R1\"", "\"Carnes\"", "\"F1\"", "\"Vacuno\"", "\"M1\"",
                                               "\"Agrosuper\"", "\"\"", "\"Lomo\""}));
    // Numbers are quoted and use a decimal comma, without padding: 4500.5 gives "4500,5" and 12.0
    // gives "12".
    EXPECT_EQ(a1[11], "\"4500,5\"");
    EXPECT_EQ(a1[20], "\"12\"");
    EXPECT_EQ(a2.mid(0, 5), (QList<QByteArray>{"\"A2\"", "\"R9\"", "\"\"", "\"F1\"", "\"Vacuno\""}));
}

TEST_F(Exportaciones, UnaCarpetaQueNoExisteMuestraElErrorYNoDejaArchivo)
{
    // Exporta is not used because it expects the exit button to be enabled, and after a failed
    // export the button must stay disabled.
    Parametro3 = "Proveedores";
    Parametro11 = DirDatos() + "/NoExiste";
    TFExportarExcel f(nullptr);
    f.show();
    EXPECT_FALSE(f.BitSalir->isEnabled());
    ASSERT_EQ(Mensajes::Mostrados().size(), 1);
    EXPECT_EQ(Mensajes::Mostrados().constFirst().icono, Mensajes::Icono::Error);
    EXPECT_TRUE(Mensajes::TextosMostrados().constFirst().contains("NoExiste/Proveedores.CSV"));
    EXPECT_FALSE(QDir(DirDatos() + "/NoExiste").exists());
}

TEST_F(Exportaciones, TransVentasDesdeElMenuEscribeLosDocumentosDelMesConSusLineas)
{
    Documentos();
    // The scripts for both forms have to be in place before the command is executed, since the
    // command opens the date screen and then the export screen by itself.
    Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& f) {
        f.EdFecDesde->setText("01/03/2024");
        f.EdFecHasta->setText("31/03/2024");
        f.BitAcepta->click();
    });
    Formas::Guion<TFExportarExcel>([](TFExportarExcel& f) { EXPECT_TRUE(f.BitSalir->isEnabled()); });
    ASSERT_TRUE(ComandosMenu::Disponible("ExportarTransVentas"));
    ComandosMenu::Ejecuta("ExportarTransVentas");
    EXPECT_EQ(Parametro3, "TransVentas");
    EXPECT_EQ(Parametro12, "CLI");
    const auto l = LineasCrLf(Archivo("TransVentas.CSV"));
    // Six lines: the header, document 00000010 with its own row and two line rows, 00000012 and
    // the receipt 00000500. The annulled sale, the purchase and the April sale are left out.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], QByteArray("\"Fecha\";\"TipoDoc\";\"Numero\";\"RutCli\";\"CodAux\";\"NomCli\";\"CodArt\";"
                               "\"NomArt\";\"Cantidad\";\"P_Unitario\";\"DesctoLin\";\"TotalLin\";\"CostoAct\";"
                               "\"TotalOp\";\"Descto\";\"Neto\";\"Iva\";\"Total\";\"Utilidad\";\"CondPago\";\"Vendedor\""));
    // Columns that do not apply to a row hold one blank, unlike an applicable value that is
    // missing, which is empty. Of the 21 columns, a document row blanks the 7 from CodArt to
    // CostoAct; a line row blanks the 5 from TipoDoc to NomCli and the last 8.
    const QByteArray b7 = "\" \";\" \";\" \";\" \";\" \";\" \";\" \"";
    // Cost of the lines 2 x 400 + 1 x 0: 2500 x 100 / 800 - 100.
    EXPECT_EQ(l[1], "\"05/03/2024\";\"FAC\";\"00000010\";\"76111222\";\"0\";\"" + W("Ñandú Ltda") + "\";" + b7 +
                        ";\"2500\";\"0\";\"2500\";\"475\";\"2975\";\"212,50\";\"Contado\";\"Ana Soto\"");
    const QByteArray b5 = "\" \";\" \";\" \";\" \";\" \"", b8 = b7 + ";\" \"";
    EXPECT_EQ(l[2], "\"05/03/2024\";" + b5 + ";\"ZX1\";\"Pan\";\"2\";\"1000\";\"\";\"2000\";\"400\";" + b8);
    // SRV has no row in Inventario, so its cost is expected as 0 and the line is still written.
    EXPECT_EQ(l[3], "\"05/03/2024\";" + b5 + ";\"SRV\";\"Servicio\";\"1\";\"500\";\"\";\"500\";\"0\";" + b8);
    // No lines: its row alone; an unknown customer and no cost.
    EXPECT_EQ(l[4], "\"06/03/2024\";\"FAC\";\"00000012\";\"99\";\"0\";\"\";" + b7 +
                        ";\"100000\";\"0\";\"100000\";\"19000\";\"119000\";\"-100,00\";\"Contado\";\"Ana Soto\"");
    EXPECT_TRUE(l[5].startsWith("\"07/03/2024\";\"BOL\";\"00000500\";"));

    // The same documents seen from the other side: with PRO only the purchase remains, and the
    // file takes its name from the kind.
    Exporta("TransCompras", "01/03/2024", "31/03/2024", "PRO");
    const auto c = LineasCrLf(Archivo("TransCompras.CSV"));
    ASSERT_EQ(c.size(), 2);
    EXPECT_TRUE(c[1].startsWith("\"07/03/2024\";\"FAC\";\"00000013\";"));

    // A range without documents replaces the earlier file with one that has just the header.
    Exporta("TransVentas", "01/05/2024", "31/05/2024", "CLI");
    EXPECT_EQ(LineasCrLf(Archivo("TransVentas.CSV")).size(), 1);
}

TEST_F(Exportaciones, LibroEscribeUnaLineaPorVentaEnElFormatoDelProgramaContable)
{
    Documentos();
    // PRO is passed, yet sales are expected: this kind does not follow the part in Parametro12,
    // and purchase 00000013 stays out.
    Exporta("Libro", "01/03/2024", "31/03/2024", "PRO");
    const auto l = LineasCrLf(Archivo("Libro.CSV"));
    // There is no header in this format, so the three lines are the three sales of the month.
    ASSERT_EQ(l.size(), 3);
    // The amounts form an unquoted group separated by commas, inside a line whose other fields use
    // semicolons: net, 0, tax and total. The second date is the due date, one month after the
    // issue.
    EXPECT_EQ(l[0], "\"01\";\"1\";\"00000010\";\"05/03/2024\";\"76111222\";\"3\";\"" + W("Ñandú Ltda") +
                        "\";2500,0,475,2975,\"05/04/2024\";\"99\";\"EFE\"");
    // Customer 99 is not in Clientes, so the name is empty, but the digit 3 stored in the document
    // is still written.
    EXPECT_EQ(l[1], QByteArray("\"01\";\"1\";\"00000012\";\"06/03/2024\";\"99\";\"3\";\"\";100000,0,19000,119000,"
                               "\"06/04/2024\";\"99\";\"EFE\""));
    EXPECT_TRUE(l[2].startsWith("\"01\";\"1\";\"00000500\";"));
}

TEST_F(Exportaciones, ProductosVtaEscribeMesaYDeliveryAunqueNoHayaVentaDirecta)
{
    Vacia("DetCierCmd");
    // This table is left without rows, to show that the other two are exported even when it has
    // nothing to give.
    Vacia("DetCierCmdVtaD");
    Vacia("DetCierCmdDlvry");
    AgregaFilaPrueba("DetCierCmd", {{"Salon", "1"}, {"Numero", "05"}, {"NCierre", 1}, {"Codigo", "P1"}, {"Secuencia", 1},
                        {"Fecha", D(5, 3)}, {"Hora", "13:00:00"}, {"Cajero", "3"}, {"Descrip", "Lomo"},
                        {"Cantidad", "2"}, {"Precio", "9000"}, {"Total", "18000"}});
    AgregaFilaPrueba("DetCierCmd", {{"Salon", "1"}, {"Numero", "06"}, {"NCierre", 2}, {"Codigo", "P1"}, {"Secuencia", 1},
                        {"Fecha", D(2, 4)}, {"Hora", "13:00:00"}, {"Cajero", "3"}, {"Descrip", "Lomo"}});
    // Delivery rows have no room or table: the export is expected to put "Delive" under Salon and
    // the Folio under Mesa.
    AgregaFilaPrueba("DetCierCmdDlvry", {{"Folio", "00000007"}, {"Fecha", D(6, 3)}, {"Codigo", "P2"}, {"Secuencia", 1},
                             {"Hora", "20:00:00"}, {"Cajero", "3"}, {"Descrip", "Pizza"}, {"Cantidad", "1"},
                             {"Precio", "12000"}, {"Total", "12000"}});
    Exporta("ProductosVta", "01/03/2024", "31/03/2024");
    const auto l = LineasCrLf(Archivo("ProductosVta.CSV"));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QByteArray("\"Fecha\";\"Hora\";\"Cajero\";\"Salon\";\"Mesa\";\"Codigo\";\"Descrip\";\"Cantidad\";"
                               "\"Precio\";\"Total\""));
    EXPECT_EQ(l[1], QByteArray("\"05/03/2024\";\"13:00:00\";\"3\";\"1\";\"05\";\"P1\";\"Lomo\";\"2\";\"9000\";\"18000\""));
    EXPECT_EQ(l[2],
              QByteArray("\"06/03/2024\";\"20:00:00\";\"3\";\"Delive\";\"00000007\";\"P2\";\"Pizza\";\"1\";\"12000\";"
                         "\"12000\""));
}

TEST_F(Exportaciones, TraspasoContableDejaFueraLasBoletasYAlineaLosMontos)
{
    Documentos();
    TFExportaContab f(nullptr);
    f.show();
    EXPECT_EQ(f.EdArchivo->text(), "TraspCont.TXT");
    EXPECT_EQ(f.EdFecDesde->text(), "08/03/2024");
    f.EdPath->setText(DirDatos() + "/NoExiste");
    f.EdFecDesde->setText("01/03/2024");
    f.EdFecHasta->setText("31/03/2024");
    // The button is enabled by hand because click() on a disabled Qt button does nothing.
    f.BitAcepta->setEnabled(true);
    f.BitAcepta->click();   // a folder that does not exist: the error, and the screen stays
    ASSERT_EQ(Mensajes::Mostrados().size(), 1);
    EXPECT_EQ(Mensajes::Mostrados().constFirst().icono, Mensajes::Icono::Error);
    EXPECT_TRUE(f.isVisible());

    // Forgets the messages captured so far, so that the next comparison sees only those of the
    // following click.
    Mensajes::LimpiaGuion();
    f.EdArchivo->clear();
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar Nombre de Archivo de Exportacion"});

    Mensajes::LimpiaGuion();
    f.EdArchivo->setText("TraspCont.TXT");
    f.EdPath->setText(PathExportar);
    f.BitAcepta->click();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_FALSE(f.isVisible());
    // The description is padded to 40 characters: 14 of text and 26 blanks.
    const QByteArray desc = "FACTURA VENTAS" + QByteArray(26, ' ');
    // Each line joins date, Rut with hyphen and digit, "F", the 8 characters of the number, four
    // amounts right-aligned to 12, the description and the end of Local. The Rut is not padded, so
    // a shorter one shifts the rest to the left. For customer 99, not in Clientes, nothing follows
    // the hyphen, although the document has a digit. The purchase and the annulled sale are both
    // included.
    EXPECT_EQ(LineasCrLf(Archivo("TraspCont.TXT")),
              (QList<QByteArray>{
                  "05/03/202476111222-3F00000010        2500         475           0        2975" + desc + "01",
                  "05/03/202476111222-3F00000011         800         152           0         952" + desc + "01",
                  "06/03/202499-F00000012      100000       19000           0      119000" + desc + "01",
                  "07/03/202476111222-3F00000013         300          57           0         357" + desc + "0123"}));
}

TEST_F(Exportaciones, UnMontoDeMasDeDoceCifrasSeEscribeEnteroYEmpujaLaLinea)
{
    AgregaFilaPrueba("Facturas", {{"TipoDoc", "FAC"}, {"Rut", "1"}, {"CodAux", "0"}, {"Numero", "00000001"}, {"ClienProve", "CLI"},
                      {"FechaEmi", D(5, 3)}, {"Neto", 1234567890123.0}, {"Iva", 0.0}, {"Total", 0.0}});
    // The function returns the number of lines written, and here it is called without the screen.
    EXPECT_EQ(EscribeTraspasoContable(PathExportar, "T.TXT", D(1, 3), D(31, 3)), 1);
    // The net amount has 13 digits and is not cut to the 12 of its column, so what follows moves
    // one place. The 48 characters are 21 up to the document number, 13 of net, 12 of tax and the
    // first 2 blanks of the next amount.
    EXPECT_EQ(LineasCrLf(Archivo("T.TXT")).value(0).left(48),
              QByteArray("05/03/20241-F000000011234567890123           0  "));
    // A range of receipts only gives an empty file.
    Vacia("Facturas");
    AgregaFilaPrueba("Facturas", {{"TipoDoc", "BOL"}, {"Numero", "1"}, {"FechaEmi", D(5, 3)}});
    // The file of the previous call is replaced even when there is nothing to write; otherwise its
    // old line would still be read below.
    EXPECT_EQ(EscribeTraspasoContable(PathExportar, "T.TXT", D(1, 3), D(31, 3)), 0);
    EXPECT_EQ(LeeArchivo(Archivo("T.TXT")), QByteArray());
}

TEST_F(Exportaciones, CentralizacionInformaSoloLaPrimeraCuentaQueFaltaYGuardaDigitos)
{
    // The order matches the indexes of f.Cuentas: the first code goes to the purchase tax account
    // and the last, index 10, to EdVtaLocal. The loop below reads up to kCuentas entries, so the
    // list must have at least that many.
    const char* codigos[] = {"110105", "210101", "210102", "110201", "110101", "110102",
                             "110103", "110104", "110106", "110107", "410101"};
    for (const char* c : codigos)
        AgregaFilaPrueba("PlanCuenta", {{"Codigo", c}, {"Nombre", QString("Cuenta ") + c}});
    // Kept to prove that a refused accept stores nothing, whatever value the installation started
    // with.
    const QString antes = CampoPGenerales("CntIvaCompra");
    TFPramCentraliz f(nullptr);
    f.show();
    EXPECT_EQ(f.Nombres[0]->text(), "** No Seleccionada **");
    EXPECT_EQ(f.Cuentas[0]->text(), "0");   // an empty field reads as digits
    for (int i = 0; i < TFPramCentraliz::kCuentas; ++i)
        f.Cuentas[i]->setText(codigos[i]);
    // Two accounts are wrong at once. Only the first is reported, so "Cheques" appears in a
    // message after this one has been corrected.
    f.Cuenta("EdCtaInicialIC")->setText("9.999");
    f.Cuenta("EdCheques")->setText("8888");
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Codigo de cuenta para \"I.V.A. Compras\" no encontrada en Plan de Cuentas. Verifique. . ."});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(CampoPGenerales("CntIvaCompra"), antes);

    Mensajes::LimpiaGuion();
    // Separators are dropped when the field is left, so "1.101-05" becomes "110105", the form in
    // which PlanCuenta holds the code. CuentaExit is called directly, in place of moving the
    // focus, and it also refreshes the name beside the field.
    f.Cuenta("EdCtaInicialIC")->setText("1.101-05");
    f.CuentaExit(0);
    EXPECT_EQ(f.Cuenta("EdCtaInicialIC")->text(), "110105");
    EXPECT_EQ(f.Nombres[0]->text(), "Cuenta 110105");
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Codigo de cuenta para \"Cheques\" no encontrada en Plan de Cuentas. Verifique. . ."});

    Mensajes::LimpiaGuion();
    f.Cuenta("EdCheques")->setText("110102");
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Datos grabados con exito."});
    EXPECT_FALSE(f.isVisible());
    // Checks the first account, the last and one in between, so that a shift between fields and
    // stored parameters would be noticed.
    EXPECT_EQ(CampoPGenerales("CntIvaCompra"), "110105");
    EXPECT_EQ(CampoPGenerales("CntVtaLocal"), "410101");
    EXPECT_EQ(CampoPGenerales("CntChqRest"), "110103");

    // Opened again, the screen shows the stored accounts by name.
    TFPramCentraliz g(nullptr);
    g.show();
    EXPECT_EQ(g.Cuenta("EdVtaLocal")->text(), "410101");
    EXPECT_EQ(g.Nombres[10]->text(), "Cuenta 410101");
}
