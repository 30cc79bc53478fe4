/*
 * Creates an installation under one root folder: a program folder with the station's settings and
 * a data folder with the first rows of its tables, plus a sample restaurant in demo mode.
 * CreaInstalacion drives it all, and the helpers write their rows through Tabla, which leaves rows
 * already there untouched, so a second run on the same folder adds just what is missing. The data
 * rows go in under one transaction, and the station row follows after it is confirmed. Key texts
 * depend on the global PathPrograma, which points to the new program folder during the work and
 * goes back to its former value on success and on failure.
 */
#include "core/instalacion.h"
#include "core/sesion.h"

#include "core/catalogo.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/seguridad.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QSettings>
#include <QImage>
#include <QPainter>
#include <utility>

namespace {

using Valores = std::initializer_list<std::pair<const char*, QVariant>>;

// An open table that can add rows but never changes existing ones. Agrega decides by key and Unica
// by whether the table is empty; both then fill the new row through Asigna between Insert and
// Post.
class Tabla {
public:
    Tabla(const QString& carpeta, const char* nombre)
    {
        // Folder and table name have to be set before Open, which uses them to find the table. The
        // object is therefore ready for searching and inserting as soon as it is constructed.
        t_.DatabaseName = carpeta;
        t_.TableName = QString::fromLatin1(nombre);
        t_.Open();
    }

    // Inserts the row unless one with the same key is already there.
    void Agrega(const QVariantList& llave, Valores valores)
    {
        // The key is looked up through the table's current index, so its values follow the order
        // of the index fields, such as room and then code for Mesas. An empty key skips the search
        // and inserts without a check.
        if (!llave.isEmpty() && t_.FindKey(llave))
            return;
        t_.Insert();
        Asigna(valores);
        t_.Post();
    }

    // The single row of a parameter table: made when the table is empty.
    void Unica(Valores valores)
    {
        // One row of any content is enough to stop here. Running the demo over an ordinary
        // installation therefore keeps the earlier parameter row, empty company name included.
        if (!t_.IsEmpty())
            return;
        t_.Insert();
        Asigna(valores);
        t_.Post();
    }

    // Gives access to the table for settings that must be made before Agrega, such as the index
    // its key search uses.
    TTable& t() { return t_; }

private:
    // Works on the row opened by Insert, so it must run before Post. The list is read within the
    // call that built it and is not kept, because an initializer_list does not own its elements.
    void Asigna(Valores valores)
    {
        for (const auto& [campo, valor] : valores)
            t_.FieldByName(QString::fromLatin1(campo)).SetValue(valor);
        // Some tables have no such field, hence the test before the lookup. It is stamped after
        // the listed values, so today's date wins over one given in the list.
        if (t_.HasField(QStringLiteral("FecUpD"))) {
            // Where the field is text, its readers expect the short-date text.
            TField f = t_.FieldByName(QStringLiteral("FecUpD"));
            if (f.DataType() == TFieldType::Texto)
                f.SetAsString(EscribeFechaCorta(QDate::currentDate()));
            else
                f.SetAsDate(QDate::currentDate());
        }
    }

    TTable t_;
};

QString Texto(const char* s) { return QString::fromUtf8(s); }

// Adds the staff groups with their encoded permission strings. TextoClave needs PathPrograma to
// point to the new program folder already, otherwise the strings would be encoded with another
// station's key text.
void Grupos(const QString& datos, bool demo)
{
    Tabla g(datos, "LoginsGrps");
    const QString clave = TextoClave(ClaveTexto::Permisos);
    // A new installation switches on the first menu only, until an
    // administrator sets each group's permissions; the demo opens every menu
    // to the administrator, the head and the cashier.
    const QString todo(256, QLatin1Char('1'));
    const struct {
        const char* codigo;
        const char* nombre;
        bool todoEnDemo;
    } grupos[] = {{"A", "Administrador de Sistema", true},
                  {"J", "Personal de Mesas", true},
                  {"G", "Personal de Mesas", false},
                  {"C", "Personal de Cajas", true},
                  {"O", "Otro tipo de personal", false}};
    for (const auto& gr : grupos) {
        const QString permisos = (demo && gr.todoEnDemo) ? todo : QStringLiteral("1");
        // In the demo, group C stores the encoding of 256 ones, while G stores that of a single
        // "1"; outside the demo all five store the latter. A group already in the table keeps its
        // permissions.
        g.Agrega({Texto(gr.codigo)}, {{"Codigo", Texto(gr.codigo)},
                                      {"Nombre", Texto(gr.nombre)},
                                      {"String", CodificaTexto(permisos, clave, 1)}});
    }
}

// demo: the person's RUT and base salary go in too, so the demo's staff can
// take salary advances; an installation of its own gives its administrator
// none, and the staff master fills them in.
void Persona(const QString& datos, const PersonaDemo& p, bool demo)
{
    // This key text is a different one from that of the group permissions, so the two kinds of
    // encoded text are not interchangeable.
    const QString clave = TextoClave(ClaveTexto::Clave);
    // The profile is stored twice in Vendedor, readable in TipoEmpldo and encoded in Acceso. The
    // same encoded value goes to Logins, so both tables agree on the person's access.
    const QString acceso = CodificaTexto(Texto(p.perfil), clave, 1);
    const QString rut = demo ? Texto(p.rut) : QString();
    Tabla v(datos, "Vendedor");
    // The PIN goes in as its HashClave result, never as plain text. If the code already exists the
    // whole row stays, so a second run with another PIN does not change the old one. With no RUT
    // the check digit is left empty too instead of being computed from nothing.
    v.Agrega({Texto(p.codigo)}, {{"Codigo", Texto(p.codigo)},
                                 {"Nombre", Texto(p.nombre)},
                                 {"TipoEmpldo", Texto(p.perfil)},
                                 {"Acceso", acceso},
                                 {"Clave", HashClave(Texto(p.pin))},
                                 {"String", HashClave(Texto(p.pin))},
                                 {"FechaIng", EscribeFechaCorta(QDate::currentDate())},
                                 {"Rut", rut},
                                 {"Digito", rut.isEmpty() ? QString() : CalculaDigitoRut(rut)},
                                 {"TipoSueldo", Texto(demo ? "1" : "0")},
                                 {"SueldoBase", demo ? Texto(p.sueldo) : Texto("0")},
                                 {"Comision", FormateaNumero(Texto("0"), 2)},
                                 {"BloqueoAnt", Texto("0")},
                                 {"SuperAdmin", Texto("0")}});
    Tabla l(datos, "Logins");
    // The key given to Agrega is the person's code, so the index is set to that field before the
    // search; otherwise the code would be compared with whatever field the current index starts
    // with.
    l.t().SetIndexFieldNames(QStringLiteral("Codigo"));
    // Vendedor and Logins are checked separately, so a person present in just one of them gets the
    // missing row in the other.
    l.Agrega({Texto(p.codigo)}, {{"Codigo", Texto(p.codigo)},
                                 {"Nombre", Texto(p.nombre)},
                                 {"Acceso", acceso},
                                 {"Clave", HashClave(Texto(p.pin))},
                                 {"String", HashClave(Texto(p.pin))}});
}

// Writes the general parameters, the company data and the expense categories. Outside the demo the
// company fields stay empty, while working values such as the tax rate, the folios and the printer
// names are filled in either way.
void Parametros(const QString& datos, bool demo)
{
    // This row must exist before ImagenesCategorias runs, since that function edits it to add the
    // picture paths.
    Tabla p(datos, "PGenerales");
    p.Unica({{"Nombre", demo ? Texto("RESTAURANT DEMO TARVION") : QString()},
             {"RutEmp", demo ? Texto("76.123.456-0") : QString()},
             {"GiroEmp", demo ? Texto("RESTAURANTE") : QString()},
             {"Direccion", demo ? Texto("AV. PROVIDENCIA 1234, PROVIDENCIA") : QString()},
             {"Telefono", demo ? Texto("+56 2 2345 6789") : QString()},
             {"LocalVta", Texto("01")},
             {"Factura", 1}, {"Boleta", 1}, {"GuiaDesp", 1}, {"NotaCred", 1}, {"NotaDeb", 1}, {"NotaVent", 1},
             {"OrdenCom", Texto("1")}, {"ValeDesp", Texto("1")}, {"FolioApta", Texto("1")},
             {"Folio", Texto("1")}, {"FolioVtaDta", Texto("1")}, {"FolioDelivery", Texto("1")},
             {"FolioStockD", Texto("0")},
             {"FechaApta", QDate::currentDate()},
             {"IVA", Texto("19")},
             {"PreNetIva", demo ? Texto("0") : Texto("1")},
             {"nDecimales", Texto("0")},
             // Discounts are given in pesos (Campo2 "0"), so the maximum
             // without an administrator is an amount in pesos.
             {"MaxDescto", Texto("5000")}, {"MntMinimo", Texto("0")}, {"Campo2", Texto("0")},
             // The demo's salary advances are paid from the drawer and show in
             // the register close.
             {"GrabaAntCaja", Texto(demo ? "1" : "0")},
             {"D5", Texto("5")}, {"D10", Texto("10")}, {"D15", Texto("15")}, {"D20", Texto("20")},
             {"D25", Texto("25")}, {"D30", Texto("30")},
             {"Propina", Texto("10")}, {"ImpPropina", Texto("1")},
             {"CierraAutoMesa", Texto("0")}, {"CobraAutMesa", Texto("0")}, {"CierraAutMesa", Texto("0")},
             {"CmdParcial", Texto("0")},
             // The comment dialog's preset buttons.
             {"Boton1", demo ? Texto("SIN SAL") : QString()}, {"Boton2", demo ? Texto("SIN CEBOLLA") : QString()},
             {"Boton3", demo ? Texto("BIEN COCIDO") : QString()}, {"Boton4", demo ? Texto("PARA LLEVAR") : QString()},
             {"Tipo1", Texto("INDIVID")}, {"Tipo2", Texto("MEDIANA")}, {"Tipo3", Texto("GRANDE")},
             {"Happy", Texto("HAPPY H.")},
             {"TipoReceta", Texto("0")},
             {"Impres1", Texto("Caja")}, {"Impres2", Texto("Bar")}, {"Impres3", Texto("Cocina")},
             {"Impres4", Texto("Cocina (2)")}, {"Impres5", Texto("Cocina (3)")}, {"Impres6", Texto("Cocina (4)")},
             {"Impres7", Texto("Cocina (5)")},
             {"BolxDefecto", Texto("BOL")}, {"DetalleClte", Texto("0")}, {"TipoLetra", Texto("0")},
             {"BodegaCpa", Texto("587")},
             {"Salon1", demo ? Texto("Salon Principal") : Texto("Salon 1")},
             {"Salon2", demo ? Texto("Terraza") : QString()},
             {"Categ1", demo ? Texto("Preparados") : QString()},
             {"Categ2", demo ? Texto("Ensaladas") : QString()},
             {"Categ3", demo ? Texto("Bebidas") : QString()},
             {"Categ4", demo ? Texto("Cervezas") : QString()}});

    Tabla e(datos, "DatosEmpresa");
    // The digit is computed from the number instead of being typed in. By the modulo 11 rule the
    // weighted sum of 76123456 is 110, which 11 divides exactly, so the digit is 0 and agrees with
    // the RutEmp text of the general parameters.
    e.Unica({{"Codigo", demo ? Texto("76123456") : QString()},
             {"Digito", demo ? CalculaDigitoRut(Texto("76123456")) : QString()},
             {"Nombre", demo ? Texto("RESTAURANT DEMO TARVION SPA") : QString()},
             {"GiroEmp", demo ? Texto("RESTAURANTES") : QString()},
             {"Direccion", demo ? Texto("AV. PROVIDENCIA 1234") : QString()},
             {"Comuna", demo ? Texto("PROVIDENCIA") : QString()},
             {"Ciudad", demo ? Texto("SANTIAGO") : QString()},
             {"Telefono", demo ? Texto("+56 2 2345 6789") : QString()},
             {"CodActEco", demo ? Texto("561000") : QString()}});

    // Expense categories: "01" is the one salary advances are filed under.
    Tabla t(datos, "TipoSalCaja");
    // Added with or without the demo because salary advances depend on this code. The search is by
    // code, so a category "01" that has been renamed keeps its name.
    t.Agrega({Texto("01")}, {{"Codigo", Texto("01")}, {"Nombre", Texto("Anticipo")}});
    if (demo)
        for (const auto& [c, n] : {std::pair{"02", "COMPRAS MENORES"}, {"03", "GAS Y COMBUSTIBLE"},
                                   {"04", "MOVILIZACION"}, {"05", "ASEO Y LIMPIEZA"}, {"06", "MANTENCION"},
                                   {"07", "OTROS GASTOS"}})
            t.Agrega({Texto(c)}, {{"Codigo", Texto(c)}, {"Nombre", Texto(n)}});
}

// Writes the station's own row, which lives in the program folder and leads to the data folder
// through PathDbfs. An existing row is kept whole, including the data path it holds.
void Estacion(const QString& programa, const QString& datos, bool demo)
{
    Tabla g(programa, "GrupDat");
    // "Arch" is not a "COM" port, so ImprimeEnPuerto treats it as the printer text file and the
    // demo can print without a device. An ordinary installation starts with its ports empty.
    const QString puerto = demo ? Texto("Arch") : QString();
    // Goes together with the port: the demo has ports and marks the devices as attached, an
    // ordinary installation has neither until it is configured.
    const QString flag = Texto(demo ? "1" : "0");
    g.Unica({{"PathDbfs", datos},
             {"TipoEstac", Texto("1")},
             {"EmiteBolFi", Texto("0")},
             {"NValesMesas", 1}, {"NValesVenta", 1},
             {"ImpFacPto", puerto}, {"ImpValPto", puerto}, {"ImpBolPto", puerto}, {"ImpBarPto", puerto},
             {"GabetaPto", puerto}, {"ComandPto", puerto}, {"ComandPt2", puerto}, {"ComandPt3", puerto},
             {"ComandPt4", puerto}, {"ComandPt5", puerto}, {"ComandPt6", puerto},
             {"ComandCod", Texto("1")}, {"ComandCo2", Texto("1")}, {"ComandCo3", Texto("1")},
             {"ComandCo4", Texto("1")}, {"ComandCo5", Texto("1")}, {"ComandCo6", Texto("1")},
             {"NumeroCaja", Texto("1")}, {"NumeroEsta", Texto("1")},
             {"BolTotDeta", Texto("0")}, {"ValeBoleta", Texto("0")}, {"InformMesa", Texto("1")},
             {"VerConsumo", Texto("1")}, {"VerTipoPub", Texto("1")}, {"VerSalonSel", Texto("0")},
             {"VerTotales", Texto("1")}, {"Salon", Texto("1")}, {"SelVista", Texto("0")},
             {"MostrarIcono", Texto("0")}, {"MostrarFoto", Texto("0")}, {"ModiMonitor", Texto("0")},
             {"EmiteVale", Texto("1")}, {"EmiteBolet", Texto("1")}, {"EmiteFactu", Texto("1")},
             {"EmiteNCred", Texto("0")},
             // The devices the ports stand for are attached.
             {"ImpFactura", flag}, {"ImpValeter", flag}, {"Comanda", flag}, {"Comanda2", flag},
             {"Comanda3", flag}, {"Comanda4", flag}, {"Comanda5", flag}, {"Comanda6", flag},
             {"ImpBoleter", flag}, {"Gabeta", flag}, {"ImpBarra", flag}});
}

// Fills the sample restaurant: tables, reasons, stock, recipes, sale buttons and the menu of the
// day. Rows refer to each other by code alone, so a code changed in one list must be changed in
// the others that use it.
void Restaurante(const QString& datos)
{
    Tabla mesas(datos, "Mesas");
    // Twelve tables in rows of four, 150 apart across and 130 down, starting at 40. Table 6 has (6
    // - 1) % 4 = 1 and (6 - 1) / 4 = 1, which puts it at Left 190 and Top 170.
    for (int i = 1; i <= 12; ++i) {
        const QString codigo = RellenaCeros(QString::number(i), 2);
        mesas.Agrega({Texto("1"), codigo}, {{"Salon", Texto("1")},
                                            {"Codigo", codigo},
                                            {"Nombre", Texto("Mesa ") + codigo},
                                            {"Estado", Texto("1")},
                                            {"Abierta", Texto("0")},
                                            {"Capacidad", Texto("4")},
                                            {"Left", 40 + ((i - 1) % 4) * 150},
                                            {"Top", 40 + ((i - 1) / 4) * 130}});
    }
    // The second room has three tables to a row and codes from 21 to 26, so its codes do not
    // repeat those of the first room. Table 25 (i = 5) has column 1 and row 1 and lands at Left
    // 190, Top 170.
    for (int i = 1; i <= 6; ++i) {
        const QString codigo = RellenaCeros(QString::number(20 + i), 2);
        mesas.Agrega({Texto("2"), codigo}, {{"Salon", Texto("2")},
                                            {"Codigo", codigo},
                                            {"Nombre", Texto("Terraza ") + codigo},
                                            {"Estado", Texto("1")},
                                            {"Abierta", Texto("0")},
                                            {"Capacidad", Texto("2")},
                                            {"Left", 40 + ((i - 1) % 3) * 150},
                                            {"Top", 40 + ((i - 1) / 3) * 130}});
    }

    // The reasons a cashier picks from on the demo: for taking a sent line off
    // an order, and for closing a table without charge.
    Tabla eliminacion(datos, "TipoElimPro");
    for (const auto& [c, n] : {std::pair{"01", "ERROR DE DIGITACION"}, {"02", "CLIENTE DESISTE"},
                               {"03", "PRODUCTO AGOTADO"}})
        eliminacion.Agrega({Texto(c)}, {{"Codigo", Texto(c)}, {"Nombre", Texto(n)}});
    Tabla cortesia(datos, "TipoCortesia");
    for (const auto& [c, n] : {std::pair{"01", "CORTESIA DE LA CASA"}, {"02", "RECLAMO DEL CLIENTE"},
                               {"03", "CONSUMO DEL PERSONAL"}})
        cortesia.Agrega({Texto(c)}, {{"Codigo", Texto(c)}, {"Nombre", Texto(n)}});

    Tabla rubros(datos, "Rubros");
    // These codes are used by the articles and sale products below. Code "02" is also what sends
    // an article to family "02", the bar; the other three go to "01".
    for (const auto& [c, n] : {std::pair{"01", "ABARROTES"}, {"02", "BEBIDAS"}, {"03", "CARNES"}, {"04", "VERDURAS"}})
        rubros.Agrega({Texto(c)}, {{"Codigo", Texto(c)}, {"Nombre", Texto(n)}});
    Tabla familias(datos, "Familias");
    for (const auto& [c, n] : {std::pair{"01", "COCINA"}, {"02", "BAR"}})
        familias.Agrega({Texto(c)}, {{"Codigo", Texto(c)}, {"Nombre", Texto(n)}});

    // Stock articles: purchase unit, detail unit (positions in the unit list),
    // detail units per purchase unit, stock in detail units, cost per purchase unit.
    Tabla inv(datos, "Inventario");
    // ART001 holds 20000 detail units at 1000 per purchase unit, which makes 20 purchase units at
    // 9000 each. For 100001, 240 / 24 gives 10 packs, and 9600 / 24 a cost of 400 per can. Recipe
    // quantities are in detail units as well, so a change of factor affects stock and cost
    // together.
    const struct {
        const char *codigo, *nombre, *rubro;
        int compra, detalle, factor, stock, costo;
    } articulos[] = {
        {"ART001", "CARNE DE VACUNO", "03", 1, 2, 1000, 20000, 9000},
        {"ART002", "PAPAS", "04", 1, 2, 1000, 30000, 1200},
        {"ART003", "TOMATE", "04", 1, 2, 1000, 10000, 1500},
        {"ART004", "ARROZ", "01", 1, 2, 1000, 15000, 1400},
        {"ART005", "POLLO", "03", 1, 2, 1000, 15000, 4500},
        {"ART006", "CEBOLLA", "04", 1, 2, 1000, 8000, 1100},
        {"ART007", "ACEITE", "01", 4, 5, 1000, 5000, 2500},
        {"ART008", "HUEVOS", "01", 0, 0, 1, 60, 180},
        {"100001", "BEBIDA LATA 350CC", "02", 6, 0, 24, 240, 9600},
        {"100002", "CERVEZA 330CC", "02", 6, 0, 24, 240, 14400},
    };
    for (const auto& a : articulos)
        inv.Agrega({Texto(a.codigo)}, {{"Codigo", Texto(a.codigo)},
                                       {"Nombre", Texto(a.nombre)},
                                       {"Rubro", Texto(a.rubro)},
                                       {"Familia", Texto(a.rubro) == QLatin1String("02") ? Texto("02") : Texto("01")},
                                       {"UniCmpaIdx", a.compra},
                                       {"UniVtaIdx", a.detalle},
                                       {"Unidad", UnidadesMedida.value(a.detalle)},
                                       {"FactorCnv", a.factor},
                                       // Both stock figures in detail units, as the program writes them.
                                       {"EquivDet", a.stock},
                                       {"ExistAct", a.stock},
                                       {"InvInicial", a.stock},
                                       {"CostoAct", a.costo},
                                       {"Bodega", Texto("1")},
                                       {"Activo", Texto("1")}});

    // A prepared base used by one dish.
    Tabla isub(datos, "ISubCompuesto");
    // Its code appears as an ingredient of dish 400003 with quantity 1, meaning one portion, next
    // to ordinary stock articles in the same recipe table.
    isub.Agrega({Texto("SUB001")}, {{"Codigo", Texto("SUB001")}, {"Tipo", Texto("S")},
                                    {"Nombre", Texto("SALSA DE TOMATE (PORCION)")}, {"Rubro", Texto("04")}});
    Tabla dsub(datos, "DSubCompuesto");
    // Quantities for one portion, in the detail units of each article. At the costs above it comes
    // to 150 x 1.5 + 40 x 1.1 + 10 x 2.5 = 294.
    for (const auto& [art, cant] : {std::pair{"ART003", 150}, {"ART006", 40}, {"ART007", 10}})
        dsub.Agrega({Texto("SUB001"), Texto(art)},
                    {{"Codigo", Texto("SUB001")}, {"CodArt", Texto(art)}, {"Cantidad", cant}});

    // Sale products: Tipo "R" recipes; the drinks are the stock article itself.
    Tabla prod(datos, "ICompuesto");
    Tabla receta(datos, "DCompuesto");
    Tabla botones(datos, "ArtPubs");
    // The category counts from 1 and matches Categ1 to Categ4 of the general parameters. The
    // ingredient lists last as long as the array because they are initialised directly by its
    // braces; passing them through a constructor would leave them pointing at arrays already gone.
    const struct {
        const char *codigo, *nombre, *tipo;
        int precio, categoria;
        bool bar;
        std::initializer_list<std::pair<const char*, int>> lineas;
    } productos[] = {
        {"400001", "LOMO A LO POBRE", "R", 12900, 1, false, {{"ART001", 250}, {"ART002", 300}, {"ART008", 2}, {"ART006", 60}}},
        {"400002", "POLLO ASADO CON ARROZ", "R", 9900, 1, false, {{"ART005", 300}, {"ART004", 150}}},
        {"400003", "ARROZ CON SALSA DE TOMATE", "R", 6500, 1, false, {{"ART004", 200}, {"SUB001", 1}}},
        {"200001", "ENSALADA CHILENA", "R", 4500, 2, false, {{"ART003", 250}, {"ART006", 80}, {"ART007", 10}}},
        {"100001", "BEBIDA LATA 350CC", "A", 1900, 3, true, {}},
        {"100002", "CERVEZA 330CC", "A", 2900, 4, true, {}},
    };
    // Last button number used in each category, indexed by the category itself, so slot 0 stays
    // idle and 4 is the highest category it can take.
    int panel[5] = {0, 0, 0, 0, 0};
    for (const auto& p : productos) {
        // The product stores its category counted from 0, while its button uses the number counted
        // from 1. The salad of category 2 thus has Categoria 1 here and "2" in ArtPubs.
        prod.Agrega({Texto(p.codigo)}, {{"Codigo", Texto(p.codigo)},
                                        {"Nombre", Texto(p.nombre)},
                                        {"Tipo", Texto(p.tipo)},
                                        {"Precio", p.precio},
                                        {"Precio2", 0},
                                        {"Precio3", 0},
                                        {"Categoria", p.categoria - 1},
                                        {"Rubro", p.bar ? Texto("02") : Texto("03")},
                                        {"Familia", p.bar ? Texto("02") : Texto("01")},
                                        {"Meson", Texto("0")},
                                        // Printer 2 is the "Bar", printer 3 the "Cocina".
                                        {"Cocina", p.bar ? Texto("1") : Texto("0")},
                                        {"Cocina2", p.bar ? Texto("0") : Texto("1")}});
        // The two drinks have an empty list and get no recipe rows; their code is the same in
        // Inventario and ICompuesto, which is what ties the sale to the stock.
        for (const auto& [art, cant] : p.lineas)
            receta.Agrega({Texto(p.codigo), Texto(art)},
                          {{"Codigo", Texto(p.codigo)}, {"CodArt", Texto(art)}, {"Cantidad", cant}});
        const QString categoria = QString::number(p.categoria);
        // Counts up before use, so the first button is 1. The number advances even when the row
        // already exists, which gives each product the same place on a second run.
        const int n = ++panel[p.categoria];
        // The key is the place, not the product: a button already in that place stays, whatever
        // product it holds. Name and price are copied into the button, the price as text.
        botones.Agrega({categoria, n}, {{"Categoria", categoria},
                                        {"Panel", n},
                                        {"Codigo", Texto(p.codigo)},
                                        {"Nombre", Texto(p.nombre)},
                                        {"Precio", QString::number(p.precio)}});
    }

    // A dish in three sizes (the order screen asks which), and a menu of the day.
    prod.Agrega({Texto("300001")}, {{"Codigo", Texto("300001")}, {"Nombre", Texto("PIZZA NAPOLITANA")},
                                    {"Tipo", Texto("R")}, {"Precio", 7900}, {"Precio2", 10900}, {"Precio3", 13900},
                                    {"PorcRcta1", 150}, {"PorcRcta2", 200}, {"Categoria", 0},
                                    {"Rubro", Texto("03")}, {"Familia", Texto("01")}, {"Meson", Texto("0")},
                                    {"Cocina", Texto("0")}, {"Cocina2", Texto("1")}});
    // One recipe line serves the three sizes; its quantity is not repeated for each of them.
    receta.Agrega({Texto("300001"), Texto("ART003")},
                  {{"Codigo", Texto("300001")}, {"CodArt", Texto("ART003")}, {"Cantidad", 200}});
    // Continues the count of the loop above. Category 1 already has three dishes, so the pizza
    // takes place 4; numbering it before the loop would shift the others.
    const int panelPizza = ++panel[1];
    // The button has room for one price and carries the first of the three.
    botones.Agrega({Texto("1"), panelPizza}, {{"Categoria", Texto("1")},
                                             {"Panel", panelPizza},
                                             {"Codigo", Texto("300001")},
                                             {"Nombre", Texto("PIZZA NAPOLITANA")},
                                             {"Precio", Texto("7900")}});
    Tabla menu(datos, "IMenuDia");
    // The menu has a price of its own, 8900, not derived from its parts, which sold separately
    // come to 4500 + 9900 + 1900 = 16300.
    menu.Agrega({Texto("1")}, {{"Codigo", Texto("1")}, {"Nombre", Texto("MENU EJECUTIVO")}, {"Precio", 8900},
                               {"Meson", Texto("0")}, {"Cocina", Texto("0")}, {"Cocina2", Texto("1")}});
    Tabla detMenu(datos, "DetMenuDia");
    // Each part is a product of ICompuesto, keyed by menu and product, so a product can appear
    // once in a menu and a larger amount belongs in Cantidad.
    for (const auto& [art, nombre] : {std::pair{"200001", "ENSALADA CHILENA"}, {"400002", "POLLO ASADO CON ARROZ"},
                                      {"100001", "BEBIDA LATA 350CC"}})
        detMenu.Agrega({Texto("1"), Texto(art)}, {{"Codigo", Texto("1")}, {"CodArt", Texto(art)},
                                                  {"Nombre", Texto(nombre)}, {"Cantidad", 1},
                                                  {"Imprime", Texto("1")}});
}

// Print layouts of the demo: an invoice form ("FAC"), the receipt printed as
// running text ("BOL": top, length and feed of the receipt) and a special
// receipt form ("BES"). Items go down the form in the order they print.
void FormatosDemo(const QString& datos)
{
    Tabla formatos(datos, "Formatos");
    // Positioned printing cannot go back, so a text must end before the next column on its row. On
    // invoice row 11 a text of 45 from column 10 ends at 54, ahead of column 60. The 16 detail
    // lines from row 15 end at row 30, ahead of the words at row 36; on the special receipt 12
    // lines from row 7 end at 18, ahead of the total at 20.
    const struct {
        const char *codigo, *tipoCol;
        int secuencia, fila, columna, largo;
    } items[] = {
        // Invoice: number, date, customer block, condition; 16 detail lines
        // from row 15; amount in words, net, VAT and total; a form feed.
        {"FAC", "CM", 8, 5, 65, 0},   {"FAC", "CM", 12, 7, 10, 0},  {"FAC", "CM", 1, 8, 60, 0},
        {"FAC", "CM", 2, 9, 10, 45},  {"FAC", "CM", 3, 10, 10, 40}, {"FAC", "CM", 4, 11, 10, 45},
        {"FAC", "CM", 5, 11, 60, 20}, {"FAC", "CM", 6, 12, 10, 20}, {"FAC", "CM", 7, 12, 40, 20},
        {"FAC", "CM", 11, 13, 10, 20},
        {"FAC", "DM", 1, 15, 0, 0},   {"FAC", "DM", 2, 0, 2, 0},    {"FAC", "DM", 3, 0, 10, 40},
        {"FAC", "DM", 4, 0, 51, 0},   {"FAC", "DM", 6, 0, 56, 0},   {"FAC", "DM", 8, 0, 67, 0},
        {"FAC", "DM", 9, 16, 0, 0},   {"FAC", "DM", 10, 0, 0, 0},
        {"FAC", "GM", 1, 36, 5, 0},
        {"FAC", "PM", 3, 38, 66, 0},  {"FAC", "PM", 5, 39, 66, 0},  {"FAC", "PM", 6, 40, 66, 0},
        // Receipt as running text: two blank lines on top, 20 lines long,
        // five lines fed after it.
        {"BOL", "DM", 1, 2, 0, 0},    {"BOL", "DM", 9, 20, 0, 0},   {"BOL", "DM", 10, 5, 0, 0},
        // Special receipt form.
        {"BES", "CM", 8, 2, 30, 0},   {"BES", "CM", 12, 4, 5, 0},
        {"BES", "DM", 1, 7, 0, 0},    {"BES", "DM", 2, 0, 1, 0},    {"BES", "DM", 3, 0, 8, 24},
        {"BES", "DM", 4, 0, 33, 0},   {"BES", "DM", 8, 0, 38, 0},   {"BES", "DM", 9, 12, 0, 0},
        {"BES", "DM", 10, 4, 0, 0},
        {"BES", "PM", 6, 20, 38, 0},
    };
    // Layout, kind and sequence together form the key, so the same sequence number may be used
    // again under another kind, as 1 is for "CM", "DM" and "GM" of the invoice.
    for (const auto& i : items)
        formatos.Agrega({Texto(i.codigo), Texto(i.tipoCol), i.secuencia},
                        {{"Codigo", Texto(i.codigo)}, {"TipoCol", Texto(i.tipoCol)}, {"Secuencia", i.secuencia},
                         {"Fila", i.fila}, {"Columna", i.columna}, {"Largo", i.largo}});
}

// Pictures of the demo's category tabs (PNG and JPEG), in the data folder.
void ImagenesCategorias(const QString& datos)
{
    const QString carpeta = datos + QStringLiteral("/imagenes");
    // The pictures are an extra: without the folder the demo is still completed, with the picture
    // fields left as they were.
    if (!QDir().mkpath(carpeta))
        return;
    const struct {
        int categoria;
        QColor color;
        const char* archivo;
    } imagenes[] = {{1, QColor(214, 120, 60), "preparados.png"},
                    {2, QColor(90, 170, 80), "ensaladas.png"},
                    {3, QColor(60, 120, 200), "bebidas.jpg"},
                    {4, QColor(220, 180, 40), "cervezas.jpg"}};
    // Uses TTable directly because this changes an existing row, which Tabla does not do. It works
    // on the row the table stands on after opening, the single one made by Parametros.
    TTable pg;
    pg.DatabaseName = datos;
    pg.TableName = QStringLiteral("PGenerales");
    pg.Open();
    for (const auto& im : imagenes) {
        const QString campo = QStringLiteral("PathJPG%1").arg(im.categoria);
        // A category that already has a picture keeps it, and neither the field nor the file is
        // written again.
        if (!pg.FieldByName(campo).AsString().isEmpty())
            continue;
        // The outer circle, 56 wide from (20, 8), has its centre at (48, 36), the middle of the 96
        // by 72 picture. The format has no transparency, which suits the JPEG files as well as the
        // PNG ones.
        QImage imagen(96, 72, QImage::Format_RGB32);
        imagen.fill(QColor(250, 246, 236));
        {
            // The inner block ends the painter before the image is saved, so that all drawing is
            // finished and the image is no longer in use by it.
            QPainter g(&imagen);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(Qt::NoPen);
            g.setBrush(im.color);
            g.drawEllipse(QRectF(20, 8, 56, 56));
            g.setBrush(im.color.lighter(150));
            g.drawEllipse(QRectF(34, 20, 28, 28));
        }
        const QString archivo = carpeta + u'/' + QLatin1String(im.archivo);
        // The format follows from the file extension. If saving fails the category is skipped, so
        // the field does not name a picture that could not be written.
        if (!imagen.save(archivo))
            continue;
        // Edit and Post enclose one picture at a time, so skipping one leaves no edit open and
        // does not affect those already posted.
        pg.Edit();
        // Inside the data folder, named from it: the folder may move.
        pg.FieldByName(campo) = QStringLiteral("imagenes/") + QLatin1String(im.archivo);
        pg.Post();
    }
}

}  // namespace

// Returns the two folders it made. A PIN that clashes with the demo staff is refused before
// anything is created. Later failures reach the caller as exceptions, and the folders made up to
// then remain on disk.
Instalacion CreaInstalacion(const QString& carpeta, const QString& pinAdministrador, bool demo, const QString& servidor)
{
    // The PIN alone tells who logs in: the administrator's may not be one the
    // demo gives to somebody else.
    if (demo)
        for (const PersonaDemo& p : kPersonalDemo)
            if (QLatin1String(p.codigo) != QLatin1String(kPersonalDemo[0].codigo) &&
                pinAdministrador == QLatin1String(p.pin))
                throw EDatabaseError(EDatabaseError::Tipo::General,
                                     QStringLiteral("La clave del administrador es la de %1 en la demostracion. "
                                                    "Elija otra.")
                                         .arg(Texto(p.nombre)));
    Instalacion r;
    // Makes the path absolute and removes parts such as "..": from /opt, "a/../local" becomes
    // /opt/local and the data folder /opt/local/datos. The data path is stored in the station row,
    // so it must not depend on the current folder.
    const QString raiz = QDir::cleanPath(QDir(carpeta).absolutePath());
    r.carpetaPrograma = raiz + QStringLiteral("/programa");
    r.carpetaDatos = raiz + QStringLiteral("/datos");
    // An existing folder counts as success, which lets the function run again over an
    // installation.
    for (const QString& c : {r.carpetaPrograma, r.carpetaPrograma + QStringLiteral("/PraloTmp"), r.carpetaDatos})
        if (!QDir().mkpath(c))
            throw EDatabaseError(EDatabaseError::Tipo::General, QStringLiteral("No se pudo crear la carpeta %1.").arg(c));

    // The key texts of the station are read from the program folder.
    const QString programaAnterior = PathPrograma;
    // From here to the end of the work key texts come from the new installation. The previous
    // value is kept because the running program may belong to another one.
    PathPrograma = r.carpetaPrograma;
    try {
        EscribeAjustesEstacion(r.carpetaPrograma);
        if (!servidor.trimmed().isEmpty()) {
            // Stored as key Servidor in group Datos of the station's ini file. A server name that
            // is empty or all blanks leaves this setting untouched.
            QSettings ajustes(QDir(r.carpetaPrograma).filePath(QStringLiteral("tarvion.ini")), QSettings::IniFormat);
            ajustes.setValue(QStringLiteral("Datos/Servidor"), servidor.trimmed());
            // Writes the value to disk now, since AplicaServidorDatos is given just the folders
            // and not the server name.
            ajustes.sync();
        }
        // Comes before any table is opened, so that the rows below go to the data location the
        // station is set to use.
        AplicaServidorDatos(r.carpetaPrograma, r.carpetaDatos);
        CompletaCarpetaPrograma(r.carpetaPrograma);
        // Both folders have to be completed before the first Tabla object, whose constructor opens
        // its table at once.
        CompletaCarpetaDatos(r.carpetaDatos);
        // Covers the data folder alone. On an exception this object is destroyed before the
        // handler below runs, so Confirma is not reached and PathPrograma still points to the new
        // folder at that moment.
        TransaccionDatos t(r.carpetaDatos);
        Parametros(r.carpetaDatos, demo);
        Grupos(r.carpetaDatos, demo);
        PersonaDemo admin = kPersonalDemo[0];
        // admin.pin is a bare pointer into these bytes, so they need a variable that outlives the
        // Persona call; taken from a temporary it would point to freed memory.
        const QByteArray pin = pinAdministrador.toUtf8();
        admin.pin = pin.constData();
        Persona(r.carpetaDatos, admin, demo);
        if (demo) {
            // The first entry is passed over by its code, because the administrator has just been
            // added with the chosen PIN instead of the one in the list.
            for (const PersonaDemo& p : kPersonalDemo)
                if (QLatin1String(p.codigo) != QLatin1String(admin.codigo))
                    Persona(r.carpetaDatos, p, true);
            Restaurante(r.carpetaDatos);
            FormatosDemo(r.carpetaDatos);
            // Must follow Parametros, whose row it edits, and stays before Confirma so that the
            // picture paths belong to the same transaction.
            ImagenesCategorias(r.carpetaDatos);
        }
        t.Confirma();
        // Comes after the confirmation, so the station does not get a row leading to data that was
        // never confirmed. It is outside the transaction because its table is in the program
        // folder.
        Estacion(r.carpetaPrograma, r.carpetaDatos, demo);
    } catch (...) {
        // Restores the global before passing on the same exception, so a failed creation does not
        // leave the running program using the new folder's key texts.
        PathPrograma = programaAnterior;
        throw;
    }
    PathPrograma = programaAnterior;
    return r;
}
