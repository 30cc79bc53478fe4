/*
 * Tests the import of dBase files, the price adjustment, the inventory closing and the reset of
 * stock to zero, by what each one stores and says. An import test writes a file into the shared
 * import folder, presses the accept button of a screen and compares messages and rows with those
 * from before. Damaged files are made by changing the bytes of a healthy one. The clock stands at
 * 10 February 2024, so stored dates can be compared as texts. Where a failure is provoked in the
 * storage, the tables must come out as they went in.
 */
#include "accounts/compras.h"
#include "core/impresion.h"
#include "core/inventario_receta.h"
#include "core/relojventa.h"
#include "inventory/importaciondbf.h"
#include "inventory/procesosinventario.h"
#include "inventory/tfactcierreinv.h"
#include "inventory/tfajusteprecios.h"
#include "inventory/tfimportinvent.h"
#include "inventory/tfimprecetas.h"
#include "inventory/tfinventariocero.h"
#include "platform/codificacion.h"
#include "platform/formas.h"
#include "platform/lectordbf.h"
#include "platform/mensajes.h"
#include "prueba_inventario.h"
#include "reports/tablatrabajo.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <shapefil.h>

namespace {

struct ColumnaDbf {
    const char* nombre;
    char tipo;   // 'C' text, 'N' number
    int ancho;
    int decimales;
};

// Writes a dBase file with shapelib, in Windows-1252, one row per list of
// values (UTF-8 texts; a number column takes the text as its number, or as
// written when it is none, as a damaged sheet may hold it).
// Shapelib names the file with ".dbf", as a spreadsheet on this system may:
// the import finds it whatever the case of its name.
void EscribeDbf(const QString& ruta, const std::vector<ColumnaDbf>& columnas,
                const std::vector<std::vector<QString>>& filas)
{
    // On a file system that tells cases apart, "X.DBF" and "X.dbf" are two files, and one left
    // from an earlier call could be imported instead of the new one. chopped(4) takes off the dot
    // and three letters, so ruta must end in such an extension.
    QFile::remove(ruta);
    QFile::remove(ruta.chopped(4) + ".dbf");
    DBFHandle h = DBFCreateEx(QFile::encodeName(ruta).constData(), "LDID/87");
    ASSERT_NE(h, nullptr);
    for (const ColumnaDbf& c : columnas)
        DBFAddField(h, c.nombre, c.tipo == 'N' ? FTDouble : FTString, c.ancho, c.decimales);
    // Each row must hold at least one value per column, since the two lists are matched by
    // position alone.
    for (int r = 0; r < int(filas.size()); ++r)
        for (int i = 0; i < int(columnas.size()); ++i) {
            const QString& v = filas[r][i];
            bool numero = false;
            const double d = v.toDouble(&numero);
            if (columnas[i].tipo == 'N' && (numero || v.isEmpty()))
                DBFWriteDoubleAttribute(h, r, i, d);
            else if (columnas[i].tipo == 'N')
                DBFWriteAttributeDirectly(h, r, i, v.toLatin1().rightJustified(columnas[i].ancho, ' ').data());
            else
                DBFWriteStringAttribute(h, r, i, AWindows1252(v).constData());
        }
    // Shapelib completes the last record and the record count of the header on closing, so the
    // file can be read or altered only after this.
    DBFClose(h);
}

// Sets the globals for date, decimals and folder that the screens work with, since they take none
// of them as an argument.
class Importaciones : public PruebaInventario {
protected:
    void SetUp() override
    {
        PruebaInventario::SetUp();
        RelojVenta::FijaHoy([] { return QDate(2024, 2, 10); });
        nDecimales = 2;   // costs and stock with two decimals
        PathImportar = DirDatos() + "/Importar";
        QDir().mkpath(PathImportar);
    }
    void TearDown() override
    {
        RelojVenta::Restablece();
        PruebaInventario::TearDown();
    }
    QString Ruta(const char* archivo) const { return PathImportar + "/" + archivo; }

    // The first row has a lower-case code and a new category, the second a code of 16 characters
    // that the import leaves out, and the third the same category under another name. The heading
    // CODIGO in capitals has to match the column the import calls Codigo.
    void Inventario()
    {
        EscribeDbf(Ruta("Inventario.DBF"),
                   {{"CODIGO", 'C', 20, 0}, {"Nombre", 'C', 40, 0}, {"CodRubro", 'C', 10, 0}, {"Rubro", 'C', 30, 0},
                    {"Costo", 'N', 12, 2}, {"Existencia", 'N', 12, 3}, {"Unidad", 'C', 10, 0}},
                   {{"abc1", QString::fromUtf8("Ñandú ahumado"), "R77", "Carnes", "1500.5", "12.25", "KILO"},
                    {"ABCDEFGHIJKLMNOP", "Codigo largo", "", "", "1", "1", ""},
                    {"abc2", "Sal", "R77", "Otro nombre", "300", "2", ""}});
    }
    // The bytes of the sheet Inventario() writes; the file is then replaced
    // by others, as a damaged or altered one would be.
    QByteArray InventarioSano()
    {
        Inventario();
        // Inventario() asks for the name in capitals, but shapelib puts its own extension on the
        // file, so the bytes are found under .dbf.
        QFile f(Ruta("Inventario.dbf"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray d = f.readAll();
        EXPECT_GT(d.size(), 32);
        return d;
    }
    void ReemplazaInventario(const QByteArray& d)
    {
        // Truncating drops the tail of a longer file, which would count as extra data. The
        // destructor of g closes the file, so the bytes are written out before the import opens
        // it.
        QFile g(Ruta("Inventario.dbf"));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(d);
    }
    // The header's length and the records' length a dBase file declares.
    static int LargoEncabezado(const QByteArray& d) { return quint8(d[8]) | quint8(d[9]) << 8; }
    // Both lengths are two bytes, low byte first: 0x2C and 0x01 give 44 + 256 = 300. The quint8
    // cast keeps a byte above 127 from turning negative, and the array must have at least 12
    // bytes.
    static int LargoRegistro(const QByteArray& d) { return quint8(d[10]) | quint8(d[11]) << 8; }
};

// The import screen of a mode, run as the menu does, with its message.
QStringList ImportaConPantalla(const QString& modo)
{
    // The mode reaches the screen through a global, so it is set before the screen is built.
    ModoLlamada = modo;
    TFImportInvent f(nullptr);
    f.show();
    Mensajes::LimpiaGuion();
    f.P.BitAcepta->click();
    EXPECT_TRUE(f.P.BitAcepta->isEnabled());
    return Mensajes::TextosMostrados();
}

}  // namespace

TEST_F(Importaciones, InventarioAgregaLosArticulosNuevosUnaSolaVez)
{
    EXPECT_EQ(ImportaConPantalla("Inventario"),
              QStringList{"No se encontro archivo para importar. ( Inventario.DBF ). Verifique. . ."});
    Inventario();
    const qint64 antes = Filas("Inventario");
    const QStringList m = ImportaConPantalla("Inventario");
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], "Se actualizaron los siguientes archivos:\n\r\n\rInventario.\n\rRubros.\n\rFamilias.\n\rMarcas.\n\r");
    EXPECT_EQ(Filas("Inventario"), antes + 2);   // the over-long code is skipped
    EXPECT_EQ(Campo("ABC1", "Nombre"), QString::fromUtf8("Ñandú ahumado"));
    EXPECT_EQ(Campo("ABC1", "CostoAct"), "1500,5");
    EXPECT_EQ(Campo("ABC1", "ExistAct"), "12,25");
    // The text KILO of the sheet does not reach this field. Activo and Iva below have no column in
    // the sheet, so they are values the import gives to a new article.
    EXPECT_EQ(Campo("ABC1", "Unidad"), "UNIDAD");
    EXPECT_EQ(Campo("ABC1", "Activo"), "1");
    EXPECT_EQ(Campo("ABC1", "Iva"), "19");
    // The category takes the name of the first new article that carries it.
    EXPECT_EQ(Campo("Rubros", "R77", "Nombre"), "Carnes");
    ImportaConPantalla("Inventario");
    EXPECT_EQ(Filas("Inventario"), antes + 2);
}

// A number that is none, or does not fit, refuses the whole file naming its
// record and column; nothing of it is written.
TEST_F(Importaciones, UnNumeroQueNoLoEsONoCabeRechazaElArchivo)
{
    const qint64 articulos = Filas("Inventario"), clientes = Filas("Clientes");
    const struct {
        const char* nombre;
        QString costo;
        const char* esperado;
    } casos[] = {{"letras", "12AB5", "no es un numero"}, {"enorme", QString(200, u'9'), "no cabe"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The column is of text type and 220 wide, so 200 digits fit in the file and the check
        // falls to the import. The bad value is in the second record: had rows been kept as they
        // were read, BIEN1 would remain.
        EscribeDbf(Ruta("Inventario.DBF"), {{"Codigo", 'C', 10, 0}, {"Nombre", 'C', 20, 0}, {"Costo", 'C', 220, 0}},
                   {{"BIEN1", "Bien", "100"}, {"MAL1", "Mal", c.costo}});
        const QStringList m = ImportaConPantalla("Inventario");
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].contains("Inventario.dbf") && m[0].contains("registro 2") && m[0].contains("Costo") &&
                    m[0].contains(c.esperado))
            << m[0].toStdString();
        EXPECT_EQ(Filas("Inventario"), articulos);
    }
    // The same in a number column of the sheet, for customers.
    EscribeDbf(Ruta("Clientes.DBF"), {{"Rut", 'C', 10, 0}, {"Nombre", 'C', 20, 0}, {"LimiteCred", 'N', 12, 0}},
               {{"7654321", "Uno", "5000"}, {"7654322", "Dos", "12AB5"}});
    const QStringList m = ImportaConPantalla("Clientes");
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("registro 2") && m[0].contains("LimiteCred") && m[0].contains("12AB5")) << m[0].toStdString();
    EXPECT_EQ(Filas("Clientes"), clientes);
}

// Printer commands, bells, line breaks and NULs inside a name: the control
// characters go and the text around them stays whole.
TEST_F(Importaciones, LosCaracteresDeControlSeQuitanYUnNuloNoCortaElTexto)
{
    // In the first name the escape character and the @ after it go together, as they form one
    // printer command. In the second row, the X of PanXamasado holds the place for a NUL, which
    // shapelib cannot write because its texts end at one.
    EscribeDbf(Ruta("Inventario.DBF"), {{"Codigo", 'C', 10, 0}, {"Nombre", 'C', 30, 0}, {"Nombre2", 'C', 30, 0}},
               {{"A1", "Pan\x1b@amasado", "Uno\r\nDos\x07"}, {"A2", "PanXamasado\x7f", "Sal"}});
    QFile f(Ruta("Inventario.dbf"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray d = f.readAll();
    // Both texts are 11 bytes, so no offset in the file moves. The length is given by hand because
    // the array would otherwise end at the NUL, after Pan.
    d.replace("PanXamasado", QByteArray("Pan\0amasado", 11));
    // Reading left the position at the end; without going back, the changed copy would be added
    // behind the old one.
    f.seek(0);
    f.write(d);
    f.close();
    ImportaConPantalla("Inventario");
    EXPECT_EQ(Campo("A1", "Nombre"), "Panamasado");
    EXPECT_EQ(Campo("A1", "Nombre2"), "Uno Dos");
    EXPECT_EQ(Campo("A2", "Nombre"), "Panamasado");
}

// A factor keeps its fraction at the installation's default of no decimals:
// half a sale unit per purchase unit is 0,5, not 0 turned into 1.
TEST_F(Importaciones, ElFactorDeConversionConservaSuFraccion)
{
    nDecimales = 0;
    EscribeDbf(Ruta("Inventario.DBF"), {{"Codigo", 'C', 10, 0}, {"Nombre", 'C', 30, 0}, {"FactorCnv", 'N', 10, 3}},
               {{"F1", "MEDIO", "0.5"}, {"F2", "DOS Y MEDIO", "2.5"}, {"F3", "SIN", "0"}});
    ImportaConPantalla("Inventario");
    EXPECT_DOUBLE_EQ(NumeroTexto(Campo("F1", "FactorCnv"), 3), 0.5);
    EXPECT_DOUBLE_EQ(NumeroTexto(Campo("F2", "FactorCnv"), 3), 2.5);
    // A factor of 0 is stored as 1, since a purchase multiplied by 0 would add nothing to the
    // stock.
    EXPECT_DOUBLE_EQ(NumeroTexto(Campo("F3", "FactorCnv"), 3), 1);
    EscribeDbf(Ruta("Recetas.DBF"), {{"Codigo", 'C', 15, 0}, {"CodMae", 'C', 15, 0}, {"CodArt", 'C', 15, 0},
                                     {"NomArt", 'C', 30, 0}, {"Cantidad", 'N', 10, 3}, {"Factor", 'N', 10, 3}},
               {{"P1", "P1", "REC002", "Harina", "1", "0.25"}});
    TFImpRecetas r(nullptr);
    r.show();
    r.P.BitAcepta->click();
    EXPECT_DOUBLE_EQ(NumeroTexto(Campo("REC002", "FactorCnv"), 3), 0.25);
}

// Articles from a file without a conversion factor get one sale unit per
// purchase unit, so a purchase adds to their stock.
TEST_F(Importaciones, SinFactorDeConversionElArticuloTomaUnoYUnaCompraSumaExistencia)
{
    Inventario();
    ImportaConPantalla("Inventario");
    EXPECT_EQ(Campo("ABC1", "FactorCnv"), "1");
    EscribeDbf(Ruta("Recetas.DBF"), {{"Codigo", 'C', 15, 0}, {"CodMae", 'C', 15, 0}, {"CodArt", 'C', 15, 0},
                                     {"NomArt", 'C', 30, 0}, {"Cantidad", 'N', 10, 3}},
               {{"P1", "P1", "REC001", "Harina", "1"}});
    TFImpRecetas r(nullptr);
    r.show();
    r.P.BitAcepta->click();
    EXPECT_EQ(Campo("REC001", "FactorCnv"), "1");

    TablaTrabajo lineas(QString::fromLatin1(kDefinicionLineasCompra), "Secuencia");
    EscribeFila(lineas.tabla, true, [&] {
        lineas.tabla.FieldByName("Secuencia") = 1;
        lineas.tabla.FieldByName("Codigo") = "ABC1";
        lineas.tabla.FieldByName("Cantidad") = "5";
        lineas.tabla.FieldByName("Costo") = "100";
        lineas.tabla.FieldByName("Total") = "500";
    });
    DocumentoCompra doc;
    doc.tipo = "FAC";
    doc.rut = "76000111";
    doc.numero = "00000001";
    doc.fechaEmi = doc.fechaVct = "10/02/2024";
    ASSERT_EQ(RegistraCompra(doc, lineas.tabla), ResultadoCompra::Grabada);
    EXPECT_EQ(Campo("ABC1", "ExistAct"), "17,25");   // 12.25 on file and the 5 bought
    // 5 bought by a factor of 1 gives 5. The 12,25 of the sheet went to ExistAct and not to this
    // field, which starts from nothing; a factor of 0 would have left it there.
    EXPECT_EQ(Campo("ABC1", "EquivDet"), "5");
}

TEST_F(Importaciones, ProveedoresYClientesSeparanElRutComoCadaArchivoLoTrae)
{
    EscribeDbf(Ruta("Proveedores.DBF"), {{"Rut", 'C', 12, 0}, {"Nombre", 'C', 40, 0}, {"Direccion", 'C', 40, 0}},
               {{"12345678K", "Casa Pepe", "Av. Sur 1"}, {"9876543-2", "Con guion", ""}});
    EXPECT_EQ(ImportaConPantalla("Proveedores").value(0),
              "Se actualizaron los siguientes archivos:\n\r\n\rProveedores.");
    EXPECT_EQ(Campo("Proveedor", "12345678", "Digito"), "K");
    EXPECT_EQ(Campo("Proveedor", "12345678", "Direccion1"), "Av. Sur 1");
    // Only the last character of Rut is split off when the sheet has no column for the digit:
    // 9876543-2 becomes the key 9876543- and the digit 2, hyphen kept.
    EXPECT_EQ(Campo("Proveedor", "9876543-", "Digito"), "2");

    // With a DigVer column the digit is taken from there and Rut stays whole, filled with zeros on
    // the left to eight places: 7654321 becomes 07654321.
    EscribeDbf(Ruta("Clientes.DBF"),
               {{"Rut", 'C', 10, 0}, {"DigVer", 'C', 1, 0}, {"Nombre", 'C', 40, 0}, {"LimiteCred", 'N', 12, 2}},
               {{"7654321", "6", QString::fromUtf8("José Peña"), "150000.75"}});
    ImportaConPantalla("Clientes");
    EXPECT_EQ(Campo("Clientes", "07654321", "Nombre"), QString::fromUtf8("José Peña"));
    EXPECT_EQ(Campo("Clientes", "07654321", "Digito"), "6");
    EXPECT_EQ(Campo("Clientes", "07654321", "LimiteCred"), "150000,75");
}

TEST_F(Importaciones, RecetasCargaArticulosProductosYLineasConTresDecimales)
{
    Articulo("HUE001", {{"Nombre", "Huevo"}});
    // One sheet carries three things: the product, given in full in the first row of LOMO01, its
    // recipe lines, and the articles those lines name.
    EscribeDbf(Ruta("Recetas.DBF"),
               {{"Codigo", 'C', 15, 0}, {"Tipo", 'C', 1, 0}, {"Nombre", 'C', 40, 0}, {"Precio", 'N', 10, 1},
                {"CodMae", 'C', 15, 0}, {"CodArt", 'C', 15, 0}, {"NomArt", 'C', 30, 0}, {"Cantidad", 'N', 10, 3},
                {"Unidad", 'C', 5, 0}},
               {{"LOMO01", "R", "Lomo a lo pobre", "1500.7", "LOMO01", "car001", "Lomo vetado", "0.25", "2"},
                {"LOMO01", "", "", "", "LOMO01", "PAP001", "Papas", "1", "GRS"},
                {"LOMO01", "", "", "", "LOMO01", "HUE001", "Huevo", "2", "99"},
                {"", "", "", "", "", "SAL001", "Sal", "1", "1"}});
    TFImpRecetas f(nullptr);
    f.show();
    f.P.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados().value(0),
              "Se actualizaron los siguientes archivos:\n\r\n\rICompuesto.\n\rDCompuesto.\n\rInventario.\n\r");
    EXPECT_EQ(Campo("CAR001", "Nombre"), "Lomo vetado");
    // SAL001 becomes an article although its row belongs to no product and gives no recipe line.
    EXPECT_EQ(Campo("SAL001", "Nombre"), "Sal");
    // The price loses its fraction and is not rounded: 1500.7 is stored as 1500.
    EXPECT_EQ(Campo("ICompuesto", "LOMO01", "Precio"), "1500");
    TTable d;
    AbreTabla(&d, "DCompuesto", PathDatos, 0);
    // The range limits the walk to the lines of one product. Unit 2 reads as Gramo, the text GRS
    // gives Unidad, and the quantity 0.25 keeps its fraction.
    d.SetRange({"LOMO01"});
    QStringList lineas;
    for (d.First(); !d.Eof(); d.Next())
        lineas << d.FieldByName("CodArt").AsString() + " " + d.FieldByName("Cantidad").AsString() + " " +
                      d.FieldByName("Unidad").AsString();
    // Unit 99 is no unit: that line is skipped; so is the line without product.
    EXPECT_EQ(lineas, (QStringList{"CAR001 0,25 Gramo", "PAP001 1 Unidad"}));

    // A recipe file without the product code of its lines is refused whole.
    Mensajes::LimpiaGuion();
    const qint64 articulos = Filas("Inventario");
    EscribeDbf(Ruta("Recetas.DBF"), {{"Codigo", 'C', 15, 0}, {"CodArt", 'C', 15, 0}, {"NomArt", 'C', 30, 0}},
               {{"OTRO01", "NUE001", "Nuevo"}});
    f.P.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"El archivo Recetas.dbf no tiene la columna CodMae. Verifique. . ."});
    EXPECT_EQ(Filas("Inventario"), articulos);
}

TEST_F(Importaciones, UnArchivoDanadoOSinColumnaClaveNoDejaNada)
{
    const QByteArray sano = InventarioSano();
    const qint64 antes = Filas("Inventario"), rubros = Filas("Rubros");
    ReemplazaInventario(sano.left(LargoEncabezado(sano) + 2 * LargoRegistro(sano) + 5));   // cut inside the third record
    QStringList m = ImportaConPantalla("Inventario");
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("El archivo Inventario.dbf no es una tabla DBF")) << m[0].toStdString();
    EXPECT_EQ(Filas("Inventario"), antes);
    EXPECT_EQ(Filas("Rubros"), rubros);

    EscribeDbf(Ruta("Inventario.DBF"), {{"Nombre", 'C', 20, 0}}, {{"Sin codigo"}});
    EXPECT_EQ(ImportaConPantalla("Inventario"),
              QStringList{"El archivo Inventario.dbf no tiene la columna Codigo. Verifique. . ."});

    // A storage failure on the last row undoes the rows and categories before it.
    Inventario();
    // The condition picks ABC2 alone, so ABC1 and R77 go through first and there is something to
    // undo.
    ProvocaFalla(PathDatos, "falla_inv", "Inventario", "INSERT", "NEW.Codigo = 'ABC2'");
    m = ImportaConPantalla("Inventario");
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("nada de el quedo grabado")) << m[0].toStdString();
    EXPECT_EQ(Filas("Inventario"), antes);
    EXPECT_EQ(Filas("Rubros"), rubros);
    QuitaFalla(PathDatos, "falla_inv", "Inventario");
}

// A file that holds more than its header counts (more records, or a piece
// of one before the end mark) is refused whole, naming the file: reading only
// what the header counts would drop the rest with a success message.
TEST_F(Importaciones, UnArchivoConMasDatosQueLosQueDeclaraSeRechazaEntero)
{
    const QByteArray sano = InventarioSano();
    // Byte 4 is the lowest of the four that hold the record count, low byte first; the cases below
    // rely on it being 3.
    ASSERT_EQ(quint8(sano[4]), 3);
    const int largo = LargoRegistro(sano);
    const QByteArray tres = sano.left(LargoEncabezado(sano) + 3 * largo);   // header and three records, no end mark
    // The array comes by value, so tres keeps its own count. Changing one byte is enough for
    // counts below 256.
    const auto declara = [](QByteArray d, char n) {
        d[4] = n;
        return d;
    };
    // declarados is what the header says, which the message has to quote, not what the file holds.
    // The third case declares its 3 records rightly and adds half of another before the end mark
    // 1A.
    const struct {
        const char* caso;
        QByteArray datos;
        const char* declarados;
    } rechazados[] = {
        {"declara 2 de sus 3 registros", declara(tres, 2) + '\x1A', "2"},
        {"declara 2 de 3, sin marca de fin", declara(tres, 2), "2"},
        {"medio registro antes de la marca de fin", tres + tres.right(largo / 2) + '\x1A', "3"},
    };
    const qint64 antes = Filas("Inventario"), rubros = Filas("Rubros");
    for (const auto& r : rechazados) {
        ReemplazaInventario(r.datos);
        EXPECT_EQ(ImportaConPantalla("Inventario"),
                  QStringList{QStringLiteral("El archivo Inventario.dbf no es una tabla DBF ( DBASE IV ) valida: trae "
                                             "mas datos de los %1 registros que declara su encabezado. Verifique. . .")
                                  .arg(QLatin1String(r.declarados))})
            << r.caso;
        EXPECT_EQ(Filas("Inventario"), antes) << r.caso;
        EXPECT_EQ(Filas("Rubros"), rubros) << r.caso;
    }
    // What the header counts, with or without the end mark, is read whole.
    for (const QByteArray& d : {tres, tres + '\x1A'}) {
        ReemplazaInventario(d);
        EXPECT_EQ(LectorDbf(Ruta("Inventario.dbf")).Registros(), 3);
    }
    ImportaConPantalla("Inventario");
    EXPECT_EQ(Filas("Inventario"), antes + 2);   // the over-long code is skipped
}

// Cut, bit-flipped and random files: each is read whole or refused with a
// message, never half-imported, and the reader never fails otherwise.
TEST_F(Importaciones, ArchivosAlteradosSeImportanEnterosONoSeImportan)
{
    const QByteArray sano = InventarioSano();
    // A fixed seed gives the same 300 files on each run, so a failure can be repeated.
    QRandomGenerator azar(20240210);
    for (int i = 0; i < 300; ++i) {
        QByteArray d = sano;
        switch (i % 3) {
        case 0: d.truncate(azar.bounded(d.size())); break;
        case 1:
            // The limit is drawn again at each pass: the first one always runs, as 0 is below 1 or
            // more, and a fifth cannot, as 4 is not below 4. So one to four bit flips are made, in
            // bytes anywhere in the file.
            for (int k = 0; k < 1 + azar.bounded(4); ++k)
                d[azar.bounded(d.size())] ^= char(1 << azar.bounded(8));
            break;
        default:
            d.resize(azar.bounded(400));
            for (char& c : d)
                c = char(azar.bounded(256));
            if (i % 2)
                d[0] = 0x03;
        }
        const QString ruta = Ruta("Alterado.DBF");
        QFile g(ruta);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(d);
        g.close();
        // An outer transaction, undone at the end of each pass, puts the table back, so that
        // articles from one altered file are not already on file for the next.
        TransaccionDatos fuera(PathDatos);
        const qint64 antes = Filas("Inventario");
        try {
            const int n = ImportaDbf(TipoImportacion::Inventario, ruta);
            EXPECT_EQ(Filas("Inventario"), antes + n);
        } catch (const EImportacion& e) {
            // Only EImportacion is caught, so an exception of another type leaves the test body
            // and fails it. The table is checked while the outer transaction is still open, so the
            // import has to undo its own rows.
            EXPECT_FALSE(e.mensaje().isEmpty());
            EXPECT_EQ(Filas("Inventario"), antes);
        }
        fuera.Deshace();
    }
}

TEST_F(Importaciones, AjusteDePreciosRedondeaAPesosYNoBajaDeCero)
{
    // 10 % of 1995 is 199.5: added it gives 2194.5, rounded to 2195, and taken off 1795.5, rounded
    // to 1796, so halves go up. A fixed price replaces the old one, 2490.6 as 2491. 2000 less 3000
    // stops at 0, and 150 % counts as 100 %, which makes 4000.
    const struct {
        BasePrecio base;
        double anterior, valor;
        bool suma;
        double esperado;
    } casos[] = {{BasePrecio::Porcentaje, 1995, 10, true, 2195}, {BasePrecio::Porcentaje, 1995, 10, false, 1796},
                 {BasePrecio::Fijo, 1995, 2490.6, true, 2491},     {BasePrecio::Pesos, 2000, 3000, false, 0},
                 {BasePrecio::Porcentaje, 2000, 150, true, 4000},  {BasePrecio::Pesos, 2000, 99.5, true, 2100}};
    for (const auto& c : casos)
        EXPECT_EQ(PrecioAjustado(c.anterior, c.base, c.valor, c.suma), c.esperado) << c.anterior << " " << c.valor;
}

TEST_F(Importaciones, AjusteDePreciosDeUnaFamiliaEnLaPantalla)
{
    TTable p;
    AbreTabla(&p, "ICompuesto", PathDatos, 0);
    // No Next() here: each Delete() leaves the cursor on the row that follows. With the table
    // empty, only the three products below can be counted as modified.
    for (p.First(); !p.Eof();)
        p.Delete();
    const auto producto = [&](const char* codigo, const char* rubro, const char* familia) {
        p.Insert();
        p.FieldByName("Codigo") = codigo;
        p.FieldByName("Tipo") = "R";
        p.FieldByName("Rubro") = rubro;
        p.FieldByName("Familia") = familia;
        p.FieldByName("Precio") = 1995.0;
        p.FieldByName("Precio2") = 3000.0;
        p.FieldByName("Precio3") = 4000.0;
        p.Post();
    };
    // P1 and P2 share the family under different categories and P3 shares only the category of P1,
    // so a filter on the wrong field would show.
    producto("P1", "R1", "F1");
    producto("P2", "R2", "F1");
    producto("P3", "R1", "F2");
    TTable fam;
    AbreTabla(&fam, "Familias", PathDatos, 0);
    fam.Insert();
    fam.FieldByName("Codigo") = "F1";
    fam.FieldByName("Nombre") = "Fondos";
    fam.Post();

    TFAjustePrecios f(nullptr);
    f.show();
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe seleccionar tipo de precio para aplicar calculo."});
    Mensajes::LimpiaGuion();
    f.EdFamilia->setText("F1");
    f.ChPrecio[0]->setChecked(true);
    f.ChPrecio[1]->setChecked(true);
    f.EdPrecio[0]->setText("150");
    // Setting the text in code does not move the focus, so the exit handler is called by hand. It
    // limits the percentage to 100.
    f.EdPrecioExit(0);
    EXPECT_EQ(f.EdPrecio[0]->text(), "100");
    f.EdPrecio[0]->setText("10");
    f.EdPrecio[1]->setText("5");
    // The second price goes down while the first goes up: 3000 less 5 % is 2850, and 1995 plus 10
    // % is 2195 after rounding.
    f.RbMenos[1]->setChecked(true);
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Proceso Finalizado con Exito . . ."});
    // Products are counted, not prices: two products with two prices each give 2.
    EXPECT_EQ(f.StModificados->text(), "2");
    EXPECT_EQ(Campo("ICompuesto", "P1", "Precio"), "2195");
    EXPECT_EQ(Campo("ICompuesto", "P2", "Precio2"), "2850");
    EXPECT_EQ(Campo("ICompuesto", "P2", "Precio3"), "4000");
    EXPECT_EQ(Campo("ICompuesto", "P3", "Precio"), "1995");

    // A failure on the second product leaves the first as it was.
    Mensajes::LimpiaGuion();
    // Without the failure P1 would go from 2195 to 2415 (2414.5 rounded), so finding 2195 shows
    // that none of its change stayed.
    ProvocaFalla(PathDatos, "falla_pre", "ICompuesto", "UPDATE", "NEW.Codigo = 'P2'");
    f.BitAcepta->click();
    EXPECT_EQ(Campo("ICompuesto", "P1", "Precio"), "2195");
    QuitaFalla(PathDatos, "falla_pre", "ICompuesto");
}

TEST_F(Importaciones, CierreDeInventarioDejaLaExistenciaComoInicialConSuKardex)
{
    // A fresh installation prints no decimals; the stock and its kardex keep them.
    nDecimales = 0;
    TTable i;
    AbreTabla(&i, "Inventario", PathDatos, 0);
    for (i.First(); !i.Eof();)
        i.Delete();
    Articulo("A1", {{"Nombre", "Lomo"}, {"ExistAct", 12.5}, {"CostoAct", 800.0}});
    // A stock below zero is not carried forward: the closing takes 0 as the initial stock, also in
    // the kardex.
    Articulo("A2", {{"Nombre", "Sal"}, {"ExistAct", -2.0}, {"CostoAct", 100.0}});
    TFActCierreInv f(nullptr);
    f.show();
    EXPECT_EQ(f.EdFecha->text(), "10/02/2024");
    // The screen offers today; another closing date is typed so that the two can be told apart
    // below. OfertaD1 takes the typed date, FecUpD and UltimoCie the current one.
    f.EdFecha->setText("31/01/2024");
    f.BitOk->click();
    EXPECT_FALSE(f.BitOk->isEnabled());
    EXPECT_EQ(Campo("A1", "InvInicial"), "12,5");
    EXPECT_EQ(Campo("A1", "ExistAnt"), "12,5");
    EXPECT_EQ(Campo("A1", "OfertaD1"), "31/01/2024");
    EXPECT_EQ(Campo("A1", "FecUpD"), "10/02/2024");
    EXPECT_EQ(Campo("A2", "InvInicial"), "0");
    EXPECT_EQ(CampoPGenerales("UltimoCie"), "10/02/2024");
    TTable k;
    AbreTabla(&k, "Kardex", PathDatos, 0);
    k.SetIndexFieldNames("Codigo;Registro");
    ASSERT_TRUE(k.FindKey({"A1"}));
    EXPECT_EQ(k.FieldByName("Concepto").AsString(), "Inventario Inicial");
    EXPECT_EQ(k.FieldByName("EntUnidad").AsString(), "12,5");
    EXPECT_EQ(k.FieldByName("PrecioCmpa").AsString(), "800");
    // 12.5 x 800 is 10000; a quantity rounded to 12 or 13 would give 9600 or 10400.
    EXPECT_EQ(k.FieldByName("EntMonto").AsString(), "10000");
    ASSERT_TRUE(k.FindKey({"A2"}));
    EXPECT_EQ(k.FieldByName("EntUnidad").AsString(), "0");
}

TEST_F(Importaciones, CierreEInventarioACeroFallidosNoDejanNada)
{
    Articulo("A1", {{"ExistAct", 12.5}, {"CostoAct", 800.0}});
    const QString inicial = Campo("A1", "InvInicial");
    // The closing writes both the article and the kardex, and a failure in the second must take
    // back the first.
    ProvocaFalla(PathDatos, "falla_kar", "Kardex", "INSERT");
    EXPECT_THROW(CierraInventario(QDate(2024, 1, 31)), std::exception);
    EXPECT_EQ(Campo("A1", "InvInicial"), inicial);
    QuitaFalla(PathDatos, "falla_kar", "Kardex");

    ProvocaFalla(PathDatos, "falla_cero", "Inventario", "UPDATE", "NEW.Codigo = 'A1'");
    EXPECT_THROW(InventarioACero(), std::exception);
    EXPECT_EQ(Campo("A1", "ExistAct"), "12,5");
    QuitaFalla(PathDatos, "falla_cero", "Inventario");
}

TEST_F(Importaciones, InventarioACeroSoloConLaCasillaMarcada)
{
    Articulo("A1", {{"ExistAct", 12.5}, {"EquivDet", 12.5}, {"EquivUni", 1.0}, {"Nombre", "Lomo"}});
    TFInventarioCero f(nullptr);
    f.show();
    // The button waits for the tick and is closed again once the run is over, so a second press
    // cannot start it again.
    EXPECT_FALSE(f.BitAcepta->isEnabled());
    f.ChContinuar->setChecked(true);
    ASSERT_TRUE(f.BitAcepta->isEnabled());
    f.BitAcepta->click();
    EXPECT_FALSE(f.BitAcepta->isEnabled());
    for (const char* c : {"ExistAct", "EquivDet", "EquivUni"})
        EXPECT_EQ(Campo("A1", c), "0") << c;
    EXPECT_EQ(Campo("A1", "FecUpD"), "10/02/2024");
    EXPECT_EQ(Campo("A1", "Nombre"), "Lomo");
    TTable t;
    AbreTabla(&t, "Inventario", PathDatos, 0);
    t.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(t.FindKey({"A1"}));
    EXPECT_EQ(TextoStock(t), "** Sin Stock");
}
