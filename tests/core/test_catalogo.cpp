/*
 * Checks the table catalogue and the functions that bring a folder of tables into line with it.
 * The first tests look at the definitions alone: order, keys, indexes and internal consistency.
 * The CatalogoCarpeta tests work on real folders: they build a new, old, partial or shared one,
 * complete it, then read its structure and rows back. EsperaComoElCatalogo is the common yardstick
 * there, comparing one stored table with its definition. Tests that imitate an older folder create
 * the tables by hand and close every folder before completing it.
 */
#include "core/catalogo.h"
#include "platform/database.h"
#include "platform/motor.h"
#include "platform/rango.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Keeps the order of the fields, so comparing two of these lists also compares field order. Names
// are lowered because table and field names are matched without regard to case.
QStringList Nombres(const QVector<TFieldDef>& campos)
{
    QStringList r;
    for (const TFieldDef& c : campos)
        r << c.nombre.toLower();
    return r;
}

// Takes the list by value, so the caller's copy keeps its spelling. The order is kept: two keys
// with the same fields in another order still compare as different.
QStringList Bajas(QStringList l)
{
    for (QString& s : l)
        s = s.toLower();
    return l;
}

// The result points into the vector passed in, so the caller must keep that vector in a variable
// for as long as it uses the pointer; a temporary would leave it dangling. A name that isn't there
// gives nullptr.
const TIndexDef* Indice(const QVector<TIndexDef>& indices, const QString& nombre)
{
    for (const TIndexDef& i : indices)
        if (i.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// Every index of the folder with its definition, to compare two states.
QStringList Esquema(const QString& carpeta)
{
    QStringList r;
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    // A server has no sqlite_master to read, so its state is its schema version followed by the
    // table names. The two kinds of state are not comparable with each other, only with an earlier
    // one of the same folder.
    if (base.EnServidor()) {
        // The server counts every change of its schema.
        r << QString::number(base.motor().VersionEsquema(base)) << base.Tablas();
        return r;
    }
    // The fixed order makes two readings of an unchanged folder give equal lists. The rows cover
    // tables as well as indexes, so a changed table definition shows up too.
    QSqlQuery q = base.Ejecuta(
        QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
    return r;
}

// The folder holds the table exactly as the catalogue defines it.
void EsperaComoElCatalogo(const QString& carpeta, const DefTabla& def, const QString& nombre)
{
    // Names the table in each failure below, which matters because callers run this over the whole
    // catalogue in a loop.
    SCOPED_TRACE(nombre.toStdString());
    // An ASSERT in here leaves only this helper, not the test that called it, so a loop over many
    // tables goes on and reports each one that differs.
    ASSERT_TRUE(CarpetaDatos::De(carpeta).ExisteTabla(nombre));
    // Fields added to an older table come last: compare them by name.
    QHash<QString, TFieldType> campos;
    for (const TFieldDef& c : CamposDeTabla(carpeta, nombre))
        campos.insert(c.nombre.toLower(), c.tipo);
    const QVector<TFieldDef> esperados = CamposDef(def);
    // Equal counts together with the lookup of each expected field below mean that the table has
    // no field beyond the catalogue's.
    EXPECT_EQ(campos.size(), esperados.size());
    for (const TFieldDef& c : esperados) {
        ASSERT_TRUE(campos.contains(c.nombre.toLower())) << c.nombre.toStdString();
        // The types are compared as plain characters so that a failure prints readable letters.
        EXPECT_EQ(char(campos.value(c.nombre.toLower())), char(c.tipo)) << c.nombre.toStdString();
    }
    // Unlike the fields, the key is compared in order, since the order of its fields decides how
    // the table sorts and which leading fields can be searched.
    EXPECT_EQ(Bajas(LlaveDeTabla(carpeta, nombre)), Bajas(LlaveDef(def)));
    const QVector<TIndexDef> indices = IndicesDeTabla(carpeta, nombre);
    // Stops here on a different count. With the search by name below, this also catches an index
    // the catalogue doesn't have, such as one left over from earlier.
    ASSERT_EQ(indices.size(), IndicesDef(def).size());
    for (const TIndexDef& esperado : IndicesDef(def)) {
        const TIndexDef* i = Indice(indices, esperado.nombre);
        ASSERT_NE(i, nullptr) << esperado.nombre.toStdString();
        EXPECT_EQ(Bajas(i->campos), Bajas(esperado.campos)) << esperado.nombre.toStdString();
        // The carried fields are checked apart from the indexed ones: an index with the right
        // fields but nothing carried would still order rows, yet no longer hold the values a
        // report sums.
        EXPECT_EQ(Bajas(i->incluye), Bajas(esperado.incluye)) << esperado.nombre.toStdString();
        // Every secondary index must ignore case and accept repeated values; only the key may
        // refuse a row.
        EXPECT_TRUE(i->sinMayusculas) << esperado.nombre.toStdString();
        EXPECT_FALSE(i->unico) << esperado.nombre.toStdString();
    }
}

// Adds nothing to PruebaTarvion; it gives the folder tests a suite name of their own, apart from
// the definition tests, which need no folder.
class CatalogoCarpeta : public PruebaTarvion {};

}  // namespace

TEST(CatalogoDefinicion, TieneLasTablasDelModuloDeDatosEnSuOrden)
{
    // The position in this list matters, not just the names: entry 0, PGenerales, must be the
    // first definition of the catalogue, Logins the second, and so on.
    const QStringList modulo = QStringLiteral(
        "PGenerales Logins LoginsGrps LoginsMnt DatosEmpresa ArtPubs ICompuesto DCompuesto IMenuDia DetMenuDia "
        "ArtPubs2 ICompuesto2 DCompuesto2 IMenuDia2 DetMenuDia2 Caja CierCmd DetCierCmd CmdImprsa CajasCrdas "
        "SalidaCaja Inventario InventBar InventCocina Comanda CierCmdVtaD DetCierCmdVtaD CierCmdDlvry "
        "DetCierCmdDlvry Vendedor Formatos FPagos Doctos OtDocPago Rubros Familias Mesas Facturas DetFact Clientes "
        "TipoCliente Proveedor ArtMenus Locales Tickets Estados Ubicacion Mermas TipoMerma StockDia StockBakUp "
        "HistDelvry PorDspchar Dspchado Eliminados Anticipos GastosChe ComandaElim DetCmdElim RegEntrada "
        "TipoSalCaja Garzones Inasistencia VtaDElimina DetVtaDElim RetiroDinero ISubCompuesto DSubCompuesto "
        "ConcepMBod Bodega TraspBodega CtaCte Propinas TipoElimPro TipoCortesia Reservas CmdNoCobra Kardex "
        "PlanCuenta VContables VouchAct").split(QLatin1Char(' '));
    const auto& tablas = CatalogoTablas();
    // The catalogue may hold more tables than the list, but they must come after it. Stopping here
    // when it holds fewer keeps the loop below from reading past its end.
    ASSERT_GE(tablas.size(), size_t(modulo.size()));
    for (int i = 0; i < modulo.size(); ++i)
        EXPECT_EQ(QString::fromLatin1(tablas[size_t(i)].nombre), modulo[i]);

    // Tables screens open themselves, the rebuild-only ones, and the station table.
    for (const char* t : {"Compuesto2", "DetCompuesto2", "Impresoras", "TransDoct", "TransPago", "ValeDspCh", "Marcas",
                          "Bancos", "Comentar", "MovEntreBod", "HisConsClie", "VContables", "Impuestos"}) {
        const DefTabla* def = BuscaDefTabla(QString::fromLatin1(t));
        // Must stop the test on a null result, because the next line reads through the pointer.
        ASSERT_NE(def, nullptr) << t;
        EXPECT_EQ(def->carpeta, CarpetaTabla::Datos) << t;
    }
    // The lookup accepts a name with the .db ending and in any case, so grupdat.db, GRUPDAT and
    // GrupDat lead to the same definition.
    ASSERT_NE(BuscaDefTabla("grupdat.db"), nullptr);
    EXPECT_EQ(BuscaDefTabla("GRUPDAT")->carpeta, CarpetaTabla::Programa);
    EXPECT_EQ(BuscaDefTabla("NoExiste"), nullptr);
    // A storeroom table is not found by its own name even though it has a definition: all of them
    // share the one that DefBodega gives.
    EXPECT_EQ(BuscaDefTabla("BOD007"), nullptr);
}

// The keys and secondary indexes every screen relies on when it orders a table
// by field names; a table may have more indexes, never fewer or other ones.
TEST(CatalogoDefinicion, TieneCadaLlaveEIndiceDeLaListaDeReconstruccion)
{
    // The fields are written as one string separated by semicolons, in index order, and are split
    // only when compared.
    struct Indice2 {
        const char* nombre;
        const char* campos;
    };
    // Each entry gives a table, its key and the secondary indexes it must have. An empty index
    // list, as for Mermas, asks only for the key and doesn't forbid indexes.
    const struct {
        const char* tabla;
        const char* llave;
        std::vector<Indice2> indices;
    } lista[] = {
        {"Caja", "Caja;Fecha;Hora", {{"CajaFec", "Fecha;Hora"}}},
        {"CajasCrdas", "Caja;Fecha;FolioAprtra", {{"Folio", "FolioAprtra"}}},
        {"Clientes", "Codigo;CodAux", {{"Nombre", "Nombre"}, {"Direccion", "Direccion1"}, {"Ciudad", "Ciudad"},
         {"Comuna", "Comuna"}, {"Giro", "Giro"}, {"Contacto", "Represent"}, {"TipoClie", "TipoClient;Nombre"}}},
        {"HistDelvry", "CodClie;Codigo;Secuencia", {{"CodSec", "CodClie;NCierre"}}},
        {"Proveedor", "Codigo;CodAux", {{"Direccion", "Direccion1"}, {"Ciudad", "Ciudad"}, {"Comuna", "Comuna"},
         {"Nombre", "Nombre"}}},
        {"ArtPubs", "Categoria;Panel", {{"CodArt", "Codigo"}}},
        {"Vendedor", "Codigo", {{"CodRut", "Rut"}, {"TipoEmp", "TipoEmpldo"}, {"Nombre", "Nombre"}}},
        {"Garzones", "Codigo", {{"Motorista", "Motorista"}, {"Nombre", "Nombre"}}},
        {"Bodega", "Codigo", {{"Nombre", "Nombre"}}},
        {"Inventario", "Codigo", {{"Referencia", "Referencia"}, {"Marcas", "Marca"}, {"Bodega", "Bodega"},
         {"Rubros", "Rubro"}, {"Familia", "Familia"}, {"Nombre", "Nombre"}}},
        {"InventBar", "Codigo", {{"Nombre", "Nombre"}}},
        {"InventCocina", "Codigo", {{"Nombre", "Nombre"}}},
        {"Rubros", "Codigo", {{"Nombre", "Nombre"}}},
        {"Familias", "Codigo", {{"Nombre", "Nombre"}}},
        {"Mermas", "Codigo", {}},
        {"TipoMerma", "Codigo", {{"Nombre", "Nombre"}}},
        {"Doctos", "TipoDoc;DocIni", {{"DocEst", "Rut;CodAux;Estado"}, {"DocFecha", "FecEmi;Rut;CodAux;TipoDoc"},
         {"DAnoMes", "Ano;Mes"}, {"RutDoc", "Rut;CodAux;DocPago"}}},
        {"OtDocPago", "Codigo", {{"Nombre", "Nombre"}}},
        {"Facturas", "TipoDoc;Rut;CodAux;Numero", {{"TipNum", "TipoDoc;Numero;ClienProve"},
         {"Codigo", "Rut;CodAux;Numero"}, {"DetFecha", "FechaEmi;Numero"}, {"CodVend", "Garzon;FechaEmi"},
         {"CodCage", "Cajero;FechaEmi"}, {"TipFec", "TipoDoc;FechaEmi;Numero"}, {"FacAnoMes", "Ano;Mes;TipoDoc"},
         {"FactCaja", "FechaEmi;Caja"}}},
        {"DetFact", "TipoDoc;Rut;CodAux;Numero;Secuencia", {{"DetFecha", "FechaEmi;Numero"},
         {"TipFact", "TipoDoc;Numero"}, {"DetFCod", "Codigo;TipoDoc;Rut;CodAux"}}},
        {"Formatos", "Codigo;TipoCol;Secuencia", {{"Impresion", "Codigo;Tipocol;Fila;Columna"}}},
        {"Locales", "Codigo", {{"Nombre", "Nombre"}}},
        {"ICompuesto", "Codigo", {{"IComCodigo", "Tipo;Codigo"}, {"IComNombre", "Tipo;Nombre"},
         {"IComCatego", "Categoria;Nombre"}, {"ICodBarra", "CodBarra"}, {"Nombre", "Nombre"}}},
        {"DCompuesto", "Codigo;CodArt", {}},
        {"ISubCompuesto", "Codigo", {{"IComCodigo", "Tipo;Codigo"}, {"IComNombre", "Tipo;Nombre"},
         {"IComCatego", "Categoria;Nombre"}, {"ICodBarra", "CodBarra"}, {"Nombre", "Nombre"}}},
        {"DSubCompuesto", "Codigo;CodArt", {}},
        {"MovEntreBod", "LocBod;Numero", {}},
        {"Comanda", "Salon;Numero;Codigo;Secuencia", {{"ComaSec", "Salon;Numero;Secuencia;Codigo"},
         {"ComaHora", "Fecha;Hora;Salon;Numero"}}},
        {"CierCmd", "Salon;Numero;NCierre", {{"CierSNF", "Salon;Numero;FolioCierre"}, {"CierFol", "FolioApta"},
         {"CierStock", "FolioStockD"}, {"AnoMes", "Ano;Mes"}, {"Garzon", "Garzon"}, {"Cajero", "Cajero"},
         {"CFolCie", "FolioCierre"}, {"CierFec", "FechaCie"}, {"AperFec", "Fecha"}}},
        {"DetCierCmd", "Salon;Numero;NCierre;Codigo;Secuencia", {{"CierFol", "FolioApta"}, {"CierStock", "FolioStockD"},
         {"DFolCie", "FolioCierre"}, {"DFCierCmd", "FechaCie;NCierre"}, {"AperFec", "Fecha"}}},
        {"CierCmdVtaD", "Folio;Fecha", {{"CierFol", "FolioApta"}, {"Cajero", "Cajero"}, {"AnoMes", "Ano;Mes"},
         {"CierCVtaF", "Fecha"}}},
        {"DetCierCmdVtaD", "Folio;Fecha;Codigo;Secuencia", {{"CierFol", "FolioApta"},
         {"FolioSec", "Folio;Fecha;Secuencia"}, {"AperFec", "Fecha"}}},
        {"CierCmdDlvry", "Folio;Fecha", {{"CierFol", "FolioApta"}, {"Cajero", "Cajero"}, {"AnoMes", "Ano;Mes"},
         {"CierCVtaF", "Fecha"}}},
        {"DetCierCmdDlvry", "Folio;Fecha;Codigo;Secuencia", {{"CierFol", "FolioApta"},
         {"FolioSec", "Folio;Fecha;Secuencia"}, {"AperFec", "Fecha"}}},
        {"Mesas", "Salon;Codigo", {{"NMesa", "Codigo"}, {"TimeOp", "TimeOpen"}, {"Nombre", "Nombre"}}},
        {"StockDia", "Codigo", {}},
        {"StockBakUp", "FolioStockD;Codigo", {}},
        {"HisConsClie", "CodClie;NCierre;Secuencia", {}},
        {"PorDspChar", "CodClie;NCierre;Secuencia", {}},
        {"Dspchado", "CodClie;NCierre;Secuencia", {}},
        {"Eliminados", "Secuencia", {{"DElimina", "Salon;Numero;NCierre;Codigo;Secuencia"}}},
        {"IMenuDia", "Codigo", {{"IComCodigo", "Tipo;Codigo"}, {"IComNombre", "Tipo;Nombre"},
         {"IComCatego", "Categoria;Nombre"}, {"ICodBarra", "CodBarra"}, {"Nombre", "Nombre"}}},
        {"DetMenuDia", "Codigo;CodArt", {}},
        {"Anticipos", "Rut;Fecha", {}},
        {"Inasistencia", "Rut;Fecha", {}},
        {"SalidaCaja", "Cajero;Fecha;Secuencia", {{"GasAnMes", "Ano;Mes"}, {"SeCaja", "Secuencia"}}},
        {"GastosChe", "Proveedor;NroCheque;Secuencia", {{"GasAnMes", "Ano;Mes"}, {"GastSec", "Secuencia"}}},
        {"ComandaElim", "Salon;TipoVenta;Numero;NCierre;Secuencia", {{"TipoVta", "TipoVenta;Fecha"},
         {"ElimSec", "Secuencia"}}},
        {"DetCmdElim", "Salon;Numero;NCierre;Codigo;Secuencia", {{"ElimSec", "Secuencia"}}},
        {"VtaDElimina", "Folio;Fecha", {}},
        {"DetVtaDElim", "Folio;Fecha;Codigo;Secuencia", {}},
        {"RegEntrada", "Codigo;Fecha;InOut", {{"RegEntFec", "Fecha;Codigo;InOut"}}},
        {"TipoSalCaja", "Codigo", {{"Nombre", "Nombre"}}},
        {"RetiroDinero", "Codigo;Cajero;Fecha;Secuencia", {{"Secuen", "Secuencia"}}},
        {"ConcepMBod", "Codigo", {{"Nombre", "Nombre"}}},
        {"TraspBodega", "Folio;Secuencia", {{"FecTrasp", "Fecha"}, {"UltEnt", "Codigo;Destino;Fecha"}}},
        {"CtaCte", "Rut;Secuencia", {}},
        {"Propinas", "Cajero;Fecha", {}},
        {"TipoElimPro", "Codigo", {{"Nombre", "Nombre"}}},
        {"CmdImprsa", "Salon;Numero;FolioCierre;NCierre", {{"CmdFec", "Fecha"}}},
        {"Reservas", "Secuencia", {{"ResAnMes", "Ano;Mes"}, {"RsvFec", "Fecha"}, {"Nombre", "Nombre"}}},
        {"CmdNoCobra", "Salon;Numero;FolioCierre;NCierre", {{"CmdFec", "Fecha"}}},
        {"Kardex", "Registro;Fecha;Hora", {{"KarCod", "Codigo;Registro"}}},
        {"PlanCuenta", "Codigo", {{"Nombre", "Nombre"}}},
        {"VContables", "Numero;TipoComp;FechaEmi;Secuencia", {{"VConMes", "Mes;CodCuenta;CtaItem;FechaEmi"},
         {"VConCta", "CodCuenta;CtaItem;FechaEmi"}, {"VConFec", "FechaEmi;Numero"},
         {"VConIte", "CtaItem;TipoDoc;Numero"}, {"VConCod", "CtaItem;CodCuenta;Numero;TipoDoc;FechaVcto"},
         {"VContGene", "CodCuenta;FechaEmi;TipoComp"}, {"VCAnoMes", "Ano;Mes;Dia;Numero"},
         {"VCodAnoM", "CodCuenta;Ano;Mes;Dia;Numero"}}},
        {"ClasificaPln", "Codigo", {{"Nombre", "Nombre"}}},
        {"ResultadoPln", "Codigo", {{"Nombre", "Nombre"}}},
        {"ItemGastos", "Codigo", {{"Nombre", "Nombre"}}},
        {"TipoDoctos", "Codigo", {{"Nombre", "Nombre"}}},
        {"Impuestos", "Codigo", {{"Nombre", "Nombre"}}},
    };
    for (const auto& e : lista) {
        SCOPED_TRACE(e.tabla);
        // The search ignores case, which the list relies on: it writes PorDspChar where the
        // catalogue order above has PorDspchar.
        const DefTabla* def = BuscaDefTabla(QString::fromLatin1(e.tabla));
        ASSERT_NE(def, nullptr);
        // A key widened so that two rows may share the listed fields keeps
        // those fields as an index.
        const QStringList llave = Bajas(QString::fromLatin1(e.llave).split(QLatin1Char(';')));
        const QVector<TIndexDef> indices = IndicesDef(*def);
        // Anticipos is such a case: the list gives Rut;Fecha, but two advances on one day must
        // both fit, so the pair is found among the indexes and not as the key. The fields must
        // match in full and in the same order.
        const bool comoIndice =
            std::any_of(indices.begin(), indices.end(), [&](const TIndexDef& i) { return Bajas(i.campos) == llave; });
        EXPECT_TRUE(Bajas(LlaveDef(*def)) == llave || comoIndice) << e.llave;
        for (const Indice2& i : e.indices) {
            const TIndexDef* hay = Indice(indices, QString::fromLatin1(i.nombre));
            // Indexes are looked for by name first, so one with the right fields under another
            // name still fails.
            ASSERT_NE(hay, nullptr) << i.nombre;
            // Lowering both sides lets Codigo;Tipocol;Fila;Columna match a definition that spells
            // the second field TipoCol, while a different order of the fields is still an error.
            EXPECT_EQ(Bajas(hay->campos), Bajas(QString::fromLatin1(i.campos).split(QLatin1Char(';')))) << i.nombre;
        }
    }
}

TEST(CatalogoDefinicion, CadaDefinicionEsCoherente)
{
    // Holds lowered names, because two tables that differ only in case would be the same one to
    // BuscaDefTabla.
    QSet<QString> tablas;
    for (const DefTabla& def : CatalogoTablas()) {
        const QString t = QString::fromLatin1(def.nombre);
        SCOPED_TRACE(def.nombre);
        EXPECT_FALSE(tablas.contains(t.toLower()));
        tablas.insert(t.toLower());
        const QStringList campos = Nombres(CamposDef(def));
        // A set drops repeats, so it comes out smaller than the list when a field appears twice,
        // also when the two differ only in case.
        EXPECT_EQ(QSet<QString>(campos.begin(), campos.end()).size(), campos.size()) << "campo repetido";
        for (const DefCampo& c : def.campos)
            EXPECT_TRUE(QByteArray("CNFDTLM").contains(c.tipo)) << c.nombre;
        // Collects the key fields and then the fields of each index, so that one loop at the end
        // can check that the table really has them all.
        QStringList usados = LlaveDef(def);
        // Starts empty for each table: index names must be unique within a table, but different
        // tables may share one, as many do with Nombre.
        QSet<QString> nombresIndice;
        for (const TIndexDef& i : IndicesDef(def)) {
            usados << i.campos;
            EXPECT_FALSE(nombresIndice.contains(i.nombre.toLower())) << i.nombre.toStdString();
            nombresIndice.insert(i.nombre.toLower());
        }
        for (const QString& c : usados)
            EXPECT_TRUE(campos.contains(c.toLower())) << c.toStdString();
    }
    // The alternative recipe set has the shape of the plain one.
    for (const char* t : {"ArtPubs", "ICompuesto", "DCompuesto", "IMenuDia", "DetMenuDia"}) {
        // Both lookups are dereferenced at once, so each of the five tables and its twin ending in
        // 2 must exist in the catalogue.
        const DefTabla& a = *BuscaDefTabla(QString::fromLatin1(t));
        const DefTabla& b = *BuscaDefTabla(QString::fromLatin1(t) + QLatin1Char('2'));
        // The names are compared in order, so a field added to one set has to be added at the same
        // place in the other.
        EXPECT_EQ(Nombres(CamposDef(a)), Nombres(CamposDef(b))) << t;
        EXPECT_EQ(LlaveDef(a), LlaveDef(b)) << t;
        // Only the number of indexes is compared here, not their names or fields.
        EXPECT_EQ(IndicesDef(a).size(), IndicesDef(b).size()) << t;
    }
}

TEST_F(CatalogoCarpeta, UnaCarpetaNuevaRecibeCadaTablaConSusLlavesEIndices)
{
    // The folder has no tables yet, so this call has to create each one with its fields, key and
    // indexes.
    CompletaCarpetaDatos(DirDatos());
    for (const DefTabla& def : CatalogoTablas()) {
        // Tables that belong to the program folder are checked the other way round: completing the
        // data folder must not create them there.
        if (def.carpeta == CarpetaTabla::Datos)
            EsperaComoElCatalogo(DirDatos(), def, QString::fromLatin1(def.nombre));
        else
            EXPECT_FALSE(CarpetaDatos::De(DirDatos()).ExisteTabla(QString::fromLatin1(def.nombre)));
    }

    // A few exactly as the index rebuild list gives them.
    EXPECT_EQ(LlaveDeTabla(DirDatos(), "Comanda"), QStringList({"Salon", "Numero", "Codigo", "Secuencia"}));
    const auto comanda = IndicesDeTabla(DirDatos(), "Comanda");
    // Stops on a wrong count, since the checks below read through the pointers that Indice
    // returns.
    ASSERT_EQ(comanda.size(), 2);
    ASSERT_NE(Indice(comanda, "ComaSec"), nullptr);
    // Compared without lowering, so the stored index must also give back the field names in the
    // catalogue's spelling.
    EXPECT_EQ(Indice(comanda, "ComaSec")->campos, QStringList({"Salon", "Numero", "Secuencia", "Codigo"}));
    EXPECT_EQ(Indice(comanda, "ComaHora")->campos, QStringList({"Fecha", "Hora", "Salon", "Numero"}));

    EXPECT_EQ(LlaveDeTabla(DirDatos(), "Facturas"), QStringList({"TipoDoc", "Rut", "CodAux", "Numero"}));
    const auto facturas = IndicesDeTabla(DirDatos(), "Facturas");
    QStringList nombres;
    for (const TIndexDef& i : facturas)
        nombres << i.nombre;
    // Sorted so that the test doesn't depend on the order in which the folder reports its indexes.
    // The sort is by character code, with capitals before small letters, which is why CodVend
    // comes before Codigo in the expected list.
    nombres.sort();
    // Eight of these are in the rebuild list above; FecUpD and TipVct are further ones of the
    // catalogue. An index added to Facturas has to be added here too.
    EXPECT_EQ(nombres, QStringList({"CodCage", "CodVend", "Codigo", "DetFecha", "FacAnoMes", "FactCaja", "FecUpD",
                                    "TipFec", "TipNum", "TipVct"}));
    EXPECT_EQ(Indice(facturas, "TipNum")->campos, QStringList({"TipoDoc", "Numero", "ClienProve"}));
    EXPECT_EQ(Indice(facturas, "FactCaja")->campos, QStringList({"FechaEmi", "Caja"}));

    EXPECT_EQ(LlaveDeTabla(DirDatos(), "CierCmd"), QStringList({"Salon", "Numero", "NCierre"}));
    const auto cierCmd = IndicesDeTabla(DirDatos(), "CierCmd");
    // The nine indexes of the rebuild list plus GarFec.
    EXPECT_EQ(cierCmd.size(), 10);
    EXPECT_EQ(Indice(cierCmd, "GarFec")->campos, QStringList({"Garzon", "Fecha"}));
    EXPECT_EQ(Indice(cierCmd, "CierSNF")->campos, QStringList({"Salon", "Numero", "FolioCierre"}));
    EXPECT_EQ(Indice(cierCmd, "AperFec")->campos, QStringList({"Fecha"}));
    EXPECT_EQ(Indice(cierCmd, "CierFec")->campos, QStringList({"FechaCie"}));

    // Tables without key take any rows; keys refuse a repeated one.
    EXPECT_TRUE(LlaveDeTabla(DirDatos(), "PGenerales").isEmpty());
    EXPECT_TRUE(LlaveDeTabla(DirDatos(), "Logins").isEmpty());
    TTable comandaT;
    comandaT.DatabaseName = DirDatos();
    comandaT.TableName = "Comanda";
    comandaT.Open();
    // Both rounds fill in the same four key fields. The first row must be stored, the second
    // refused.
    for (int vez = 0; vez < 2; ++vez) {
        comandaT.Insert();
        comandaT.FieldByName("Salon") = "1";
        comandaT.FieldByName("Numero") = "12";
        comandaT.FieldByName("Codigo") = "HPYME1001C/0";
        comandaT.FieldByName("Secuencia") = 1;
        if (vez == 0) {
            comandaT.Post();
        } else {
            // Reaching the line after Post means that no error was raised, so that line itself
            // reports the failure. Any other exception type passes through and fails the test as
            // well.
            try {
                comandaT.Post();
                ADD_FAILURE() << "the key took a repeated line";
            } catch (const EDatabaseError& e) {
                // The kind of error matters, not only that there is one: a caller can tell a
                // repeated key from other database errors by it.
                EXPECT_EQ(e.tipo(), EDatabaseError::Tipo::LlaveDuplicada);
                // The refused row is still being inserted after the error, so it is dropped before
                // the table goes away.
                comandaT.Cancel();
            }
        }
    }

    // Two advances of one person on the same day both fit (the rebuild's pair
    // Rut;Fecha is an index, not the key).
    TTable anticipos;
    anticipos.DatabaseName = DirDatos();
    anticipos.TableName = "Anticipos";
    anticipos.Open();
    // The two rows have the same Rut and Fecha and differ only in Secuencia, so a key made of just
    // that pair would refuse the second.
    for (int sec : {1, 2}) {
        anticipos.Insert();
        anticipos.FieldByName("Rut") = "12345678";
        anticipos.FieldByName("Fecha") = "05/03/2024";
        anticipos.FieldByName("Secuencia") = sec;
        anticipos.FieldByName("Monto") = "10000";
        EXPECT_NO_THROW(anticipos.Post());
    }
    EXPECT_EQ(anticipos.RecordCount(), 2);
}

TEST_F(CatalogoCarpeta, LasFechasEscritasComoTextoOrdenanPorFecha)
{
    CompletaCarpetaDatos(DirDatos());
    TTable cier;
    cier.DatabaseName = DirDatos();
    cier.TableName = "CierCmd";
    cier.Open();
    int n = 0;
    // Inserted newest first. Sorted as text the three would stay in this order, 02, 15, 31, which
    // is the exact reverse of their order as dates, so neither insertion order nor text order can
    // pass by accident.
    for (const char* fecha : {"02/01/2025", "15/12/2024", "31/01/2024"}) {
        cier.Insert();
        cier.FieldByName("Salon") = "1";
        cier.FieldByName("Numero") = "001";
        // Gives 2, 3 and 4. NCierre is the only key field that changes between the rows, so it has
        // to differ for all three to fit.
        cier.FieldByName("NCierre") = ++n + 1;
        cier.FieldByName("Fecha") = fecha;   // the working date as the screens copy it
        cier.Post();
    }
    // Asks for an order by field name; the catalogue has the index AperFec on Fecha for it.
    cier.SetIndexFieldNames("Fecha");
    QStringList orden;
    for (cier.First(); !cier.Eof(); cier.Next())
        orden << cier.FieldByName("Fecha").AsString();
    // The dates must also read back in the same day/month/year form in which they were written.
    EXPECT_EQ(orden, QStringList({"31/01/2024", "15/12/2024", "02/01/2025"}));
}

TEST_F(CatalogoCarpeta, UnaCarpetaAntiguaSeCompletaConSusFilas)
{
    // An older folder: Caja without its last fields and its secondary index,
    // Mesas made without key, no Vendedor at all.
    const DefTabla& caja = *BuscaDefTabla("Caja");
    // Keeps the key fields Caja, Fecha and Hora plus two others, so the key can still be created
    // while the remaining fields are absent.
    QVector<TFieldDef> camposCaja;
    for (const TFieldDef& c : CamposDef(caja))
        if (QStringList({"Caja", "Fecha", "Hora", "FolioAprtra", "Boleta"}).contains(c.nombre))
            camposCaja << c;
    CreaTablaEnCarpeta(DirDatos(), "Caja", camposCaja, LlaveDef(caja), {});
    // The two empty lists leave out the key and the secondary indexes, but the fields are
    // complete.
    CreaTablaEnCarpeta(DirDatos(), "Mesas", CamposDef(*BuscaDefTabla("Mesas")), {}, {});
    // The sale lines as they were before the index that carries what the
    // period reports sum.
    const DefTabla& lineas = *BuscaDefTabla("DetCierCmd");
    // Keeps each index that carries no extra fields, and so drops just the kind this part of the
    // test wants to see added.
    QVector<TIndexDef> indicesLineas;
    for (const TIndexDef& i : IndicesDef(lineas))
        if (i.incluye.isEmpty())
            indicesLineas << i;
    // Makes sure something was really left out. If the catalogue lost its carrying index, the old
    // table would equal the new one and the test would prove nothing.
    ASSERT_LT(indicesLineas.size(), IndicesDef(lineas).size());
    CreaTablaEnCarpeta(DirDatos(), "DetCierCmd", CamposDef(lineas), LlaveDef(lineas), indicesLineas);
    {
        // The inner blocks end the life of the table objects, so none is still open when the
        // folders are closed further down.
        TTable d;
        d.DatabaseName = DirDatos();
        d.TableName = "DetCierCmd";
        d.Open();
        d.Insert();
        d.FieldByName("Salon") = "1";
        d.FieldByName("Numero") = "12";
        d.FieldByName("NCierre") = 2;
        d.FieldByName("Codigo") = "PLA001";
        d.FieldByName("Secuencia") = 1;
        d.FieldByName("Fecha") = QDate(2024, 3, 5);
        d.FieldByName("Cantidad") = "2";
        d.FieldByName("Total") = "9000";
        d.Post();
    }
    {
        TTable t;
        t.DatabaseName = DirDatos();
        t.TableName = "Caja";
        t.Open();
        t.Insert();
        t.FieldByName("Caja") = "7";
        t.FieldByName("Fecha") = QDate(2024, 3, 5);
        t.FieldByName("Hora") = "10:15:00";
        t.FieldByName("FolioAprtra") = "00000042";
        t.FieldByName("Boleta") = 1234;
        t.Post();
        TTable m;
        m.DatabaseName = DirDatos();
        m.TableName = "Mesas";
        m.Open();
        // The codes differ, so the pair Salon;Codigo is unique and the missing key can be added
        // later without losing a row.
        for (const char* codigo : {"001", "002"}) {
            m.Insert();
            m.FieldByName("Salon") = "1";
            m.FieldByName("Codigo") = codigo;
            m.Post();
        }
    }
    // Closing the folders separates the old state from the completion, as the end of one run and
    // the start of the next would.
    CarpetaDatos::CierraTodas();

    // Has to cope with four cases in one pass: missing fields, a missing key, a missing index and
    // a missing table.
    CompletaCarpetaDatos(DirDatos());

    EsperaComoElCatalogo(DirDatos(), caja, "Caja");
    EsperaComoElCatalogo(DirDatos(), *BuscaDefTabla("Mesas"), "Mesas");
    EsperaComoElCatalogo(DirDatos(), *BuscaDefTabla("Vendedor"), "Vendedor");
    EsperaComoElCatalogo(DirDatos(), lineas, "DetCierCmd");
    // Adds up Cantidad and Total per Codigo for the dates from 1 to 31 March. The one line, of 5
    // March, falls inside and gives a single group, PLA001 with 2 and 9000, so the completed table
    // also answers a period report with the old row.
    const auto vendido = SumaRango(DirDatos(), "DetCierCmd", {"Fecha", {QDate(2024, 3, 1)}, {QDate(2024, 3, 31)}},
                                   {"Codigo"}, {{"Cantidad", 0}, {"Total", 0}});
    ASSERT_EQ(vendido.size(), 1u);
    EXPECT_EQ(vendido[0].valores[0].toString(), "PLA001");
    EXPECT_EQ(vendido[0].sumas, QVector<double>({2, 9000}));
    TTable t;
    t.DatabaseName = DirDatos();
    t.TableName = "Caja";
    t.Open();
    // Stops if the row was lost or doubled, since the checks below read the first row.
    ASSERT_EQ(t.RecordCount(), 1);
    t.First();
    EXPECT_EQ(t.FieldByName("Caja").AsString(), "7");
    EXPECT_EQ(t.FieldByName("Fecha").AsDate(), QDate(2024, 3, 5));
    EXPECT_EQ(t.FieldByName("FolioAprtra").AsString(), "00000042");
    EXPECT_EQ(t.FieldByName("Boleta").AsInteger(), 1234);
    EXPECT_EQ(t.FieldByName("Ingreso").AsInteger(), 0);   // a new field, blank on old rows
    EXPECT_TRUE(t.FieldByName("FecCierre").IsNull());
    TTable m;
    m.DatabaseName = DirDatos();
    m.TableName = "Mesas";
    m.Open();
    // Both rows must still be there after the table has gained its key.
    EXPECT_EQ(m.RecordCount(), 2);
}

// A folder whose kardex kept exits and purchases in purchase units gets its
// rows restated in stock units once, when the marker field arrives; the
// restated rows add up to the stock and nothing else of them changes.
TEST_F(CatalogoCarpeta, ElKardexAntiguoPasaAUnidadesDeStockUnaVez)
{
    const DefTabla& kardex = *BuscaDefTabla("Kardex");
    // The fields of today without the marker UnidStock; its absence is what tells an old kardex
    // from a converted one.
    QVector<TFieldDef> antiguos;
    for (const TFieldDef& c : CamposDef(kardex))
        if (c.nombre.compare("UnidStock", Qt::CaseInsensitive) != 0)
            antiguos << c;
    // Fails if the marker was not found under that name, as the table would then already look
    // converted.
    ASSERT_LT(antiguos.size(), CamposDef(kardex).size());
    CreaTablaEnCarpeta(DirDatos(), "Kardex", antiguos, LlaveDef(kardex), IndicesDef(kardex));
    // The conversion takes its factor from the article, so Inventario must exist in the folder
    // before the completion.
    const DefTabla& inventario = *BuscaDefTabla("Inventario");
    CreaTablaEnCarpeta(DirDatos(), "Inventario", CamposDef(inventario), LlaveDef(inventario), IndicesDef(inventario));
    {
        TTable inv;
        inv.DatabaseName = DirDatos();
        inv.TableName = "Inventario";
        inv.Open();
        // LATA has 24 stock units to the purchase unit. SAL has factor 0, which must count as no
        // conversion rather than turn its quantities into zero or divide by it.
        for (const auto& [codigo, factor] : {std::pair{"LATA", 24.0}, {"SAL", 0.0}}) {
            inv.Insert();
            inv.FieldByName("Codigo") = codigo;
            inv.FieldByName("FactorCnv") = factor;
            inv.Post();
        }
        TTable k;
        k.DatabaseName = DirDatos();
        k.TableName = "Kardex";
        k.Open();
        struct Fila {
            const char *codigo, *tipo, *concepto;
            double ent, sal, precio, monto;
        };
        int registro = 0;
        // The rows cover the cases apart: purchases and exits are in purchase units, while
        // adjustments and initial inventory already are in stock units and must keep their
        // quantity. OTRO has no row in Inventario, so there is no factor to apply.
        for (const Fila& f : {Fila{"LATA", "1", "Compra Mercaderia", 2.5, 0, 9600, 24000},
                              Fila{"LATA", "0", "Produccion de Mercaderia", 0, 4.0 / 24, 0, 0},
                              Fila{"LATA", "1", "Ajuste de Mercaderia", 233, 0, 0, 0},
                              Fila{"LATA", "1", "Inventario Inicial", 12, 0, 9600, 115200},
                              Fila{"SAL", "1", "Compra Mercaderia", 3, 0, 500, 1500},
                              Fila{"OTRO", "0", "Trasp. a Bodega", 0, 2, 0, 0}}) {
            k.Insert();
            k.FieldByName("Registro") = ++registro;
            k.FieldByName("Fecha") = QDate(2024, 3, 5);
            // The row number serves as a filler time; Registro alone already makes the key unique.
            k.FieldByName("Hora") = QString::number(registro);
            k.FieldByName("Codigo") = f.codigo;
            k.FieldByName("TipoMov") = f.tipo;
            k.FieldByName("Concepto") = f.concepto;
            k.FieldByName("EntUnidad") = f.ent;
            k.FieldByName("SalUnidad") = f.sal;
            k.FieldByName("PrecioCmpa") = f.precio;
            k.FieldByName("EntMonto") = f.monto;
            k.FieldByName("SaldMonto") = f.monto;
            k.Post();
        }
    }
    CarpetaDatos::CierraTodas();

    // Opens the table anew at each call, so it reads what is stored and not what an earlier table
    // object held. Ordering by the key makes the rows come back as they were inserted.
    const auto lee = [&] {
        TTable k;
        k.DatabaseName = DirDatos();
        k.TableName = "Kardex";
        k.Open();
        k.SetIndexFieldNames("Registro;Fecha;Hora");
        QStringList r;
        for (k.First(); !k.Eof(); k.Next()) {
            QStringList f;
            for (const char* c : {"EntUnidad", "SalUnidad", "SaldoUnid", "PrecioCmpa", "EntMonto"})
                f << QString::number(k.FieldByName(c).AsFloat(), 'g', 10);
            r << k.FieldByName("Codigo").AsString() + ":" + f.join(' ') + " " + k.FieldByName("UnidStock").AsString();
        }
        return r;
    };
    CompletaCarpetaDatos(DirDatos());
    // For the first row 2.5 * 24 = 60, the price 9600 / 24 = 400 and the amount stays 24000. The
    // exit of 4/24 becomes 4 with a balance of -4. The initial inventory keeps its 12 units, but
    // its price becomes 400 and its amount 12 * 400 = 4800. SAL and OTRO keep their figures. All
    // get the marker 1.
    const QStringList esperado{"LATA:60 0 60 400 24000 1", "LATA:0 4 -4 0 0 1", "LATA:233 0 233 0 0 1",
                               "LATA:12 0 12 400 4800 1", "SAL:3 0 3 500 1500 1", "OTRO:0 2 -2 0 0 1"};
    EXPECT_EQ(lee(), esperado);
    // Once: a later start finds the field and leaves the rows alone.
    CarpetaDatos::CierraTodas();
    // A second conversion would show at once: the first row would go from 60 to 1440 units.
    CompletaCarpetaDatos(DirDatos());
    EXPECT_EQ(lee(), esperado);
}

TEST_F(CatalogoCarpeta, UnaTablaSinLlaveConFilasRepetidasNoDetieneElInicio)
{
    // Made without a key so that the table accepts the two equal rows below; with Salon;Codigo as
    // key the second would be refused.
    CreaTablaEnCarpeta(DirDatos(), "Mesas", CamposDef(*BuscaDefTabla("Mesas")), {}, {});
    TTable m;
    m.DatabaseName = DirDatos();
    m.TableName = "Mesas";
    m.Open();
    for (int i = 0; i < 2; ++i) {
        m.Insert();
        m.FieldByName("Salon") = "1";
        m.FieldByName("Codigo") = "001";
        m.Post();
    }
    // Closed before the completion, which changes the structure of this same table.
    m.Close();

    // The key can't be created over two rows with Salon 1 and Codigo 001. That must not raise an
    // error, nor may a row be removed to make the key fit.
    EXPECT_NO_THROW(CompletaCarpetaDatos(DirDatos()));
    EXPECT_TRUE(LlaveDeTabla(DirDatos(), "Mesas").isEmpty());
    EXPECT_EQ(IndicesDeTabla(DirDatos(), "Mesas").size(), 3);   // its secondary indexes were added
    // Shows that the rest of the folder was completed as well, in spite of the table that couldn't
    // get its key.
    EXPECT_TRUE(CarpetaDatos::De(DirDatos()).ExisteTabla("Vendedor"));
    m.Open();
    EXPECT_EQ(m.RecordCount(), 2);
}

TEST_F(CatalogoCarpeta, LaSegundaVezNoEscribeNada)
{
    // The first pass creates everything; the readings that follow are the state the second pass
    // must leave untouched.
    CompletaCarpetaDatos(DirDatos());
    CompletaCarpetaPrograma(DirPrograma());
    const QStringList antes = Esquema(DirDatos());
    // Taken as well as the schema because the schema alone wouldn't reveal a write to rows.
    const quint64 generacion = CarpetaDatos::De(DirDatos()).generacion();
    const quint64 generacionPrograma = CarpetaDatos::De(DirPrograma()).generacion();

    CompletaCarpetaDatos(DirDatos());
    CompletaCarpetaPrograma(DirPrograma());

    EXPECT_EQ(CarpetaDatos::De(DirDatos()).generacion(), generacion);
    EXPECT_EQ(CarpetaDatos::De(DirPrograma()).generacion(), generacionPrograma);
    EXPECT_EQ(Esquema(DirDatos()), antes);
}

TEST_F(CatalogoCarpeta, LaCarpetaDelProgramaRecibeGrupDat)
{
    CompletaCarpetaPrograma(DirPrograma());
    EsperaComoElCatalogo(DirPrograma(), *BuscaDefTabla("GrupDat"), "GrupDat");
    // The exact list shows that no table of the data folder is created here too.
    EXPECT_EQ(CarpetaDatos::De(DirPrograma()).Tablas(), QStringList({"GrupDat"}));
    EXPECT_TRUE(LlaveDeTabla(DirPrograma(), "GrupDat").isEmpty());
}

TEST_F(CatalogoCarpeta, VariasEstacionesQueArrancanJuntasCompletanLaMismaCarpeta)
{
    QStringList carpetas;
    // Six folders instead of one give the processes several chances to meet while creating the
    // same tables.
    for (int i = 0; i < 6; ++i) {
        carpetas << DirDatos() + QStringLiteral("/c%1").arg(i);
        ASSERT_TRUE(QDir().mkpath(carpetas.last()));
    }
    // QProcess can't be copied, so the vector holds pointers. If an ASSERT ends the test early,
    // destroying them also ends the processes still running.
    std::vector<std::unique_ptr<QProcess>> estaciones;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        // The worker gets all the folders in one argument, joined by semicolons.
        p->start(ProgramaTrabajador(), {"completa", carpetas.join(QLatin1Char(';'))});
        ASSERT_TRUE(p->waitForStarted());
        estaciones.push_back(std::move(p));
    }
    for (auto& p : estaciones) {
        QByteArray linea;
        // Lines other than LISTO are skipped. Data may arrive before a whole line is there, hence
        // the second canReadLine. After 60 seconds without output the loop ends and the check
        // below fails instead of hanging.
        while (linea != "LISTO" && (p->canReadLine() || p->waitForReadyRead(60000)))
            if (p->canReadLine())
                linea = p->readLine().trimmed();
        ASSERT_EQ(linea, "LISTO");
    }
    // The file appears in the first folder only after both processes have reported LISTO, so
    // neither can see it while the other is still starting.
    QFile ya(carpetas.first() + QStringLiteral("/ya"));
    ASSERT_TRUE(ya.open(QIODevice::WriteOnly));
    ya.close();
    // Each folder is used as soon as this workstation has it: a workstation
    // that made a table late would take these rows away.
    for (const QString& carpeta : carpetas) {
        // This process completes the same folders while the other two may be at work on them, so
        // it acts as a third workstation. Finding a table that another has just made must not be
        // an error.
        ASSERT_NO_THROW(CompletaCarpetaDatos(carpeta));
        TTable p;
        p.DatabaseName = carpeta;
        p.TableName = "PGenerales";
        p.Open();
        p.Insert();
        p.FieldByName("Nombre") = "RESTAURANT";
        p.Post();
    }
    for (auto& p : estaciones) {
        // Waits for both before the final checks, because a late change by either is exactly what
        // those checks must be able to see.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    for (const QString& carpeta : carpetas) {
        for (const DefTabla& def : CatalogoTablas())
            if (def.carpeta == CarpetaTabla::Datos)
                EsperaComoElCatalogo(carpeta, def, QString::fromLatin1(def.nombre));
        TTable p;
        p.DatabaseName = carpeta;
        p.TableName = "PGenerales";
        p.Open();
        // Only this process adds a row, one per folder. A table created again after the insert
        // would show 0 here.
        EXPECT_EQ(p.RecordCount(), 1) << carpeta.toStdString();
    }
}

TEST_F(CatalogoCarpeta, LasTablasDeBodegaSeCreanYSeCompletan)
{
    // The name is given at run time and the structure comes from DefBodega, so every storeroom
    // table has the same shape.
    CreaTablaBodega(DirDatos(), "BOD007");
    EsperaComoElCatalogo(DirDatos(), DefBodega(), "BOD007");
    EXPECT_EQ(LlaveDeTabla(DirDatos(), "BOD007"), QStringList({"Codigo"}));
    TTable b;
    b.DatabaseName = DirDatos();
    b.TableName = "BOD007";
    b.Open();
    b.Insert();
    b.FieldByName("Codigo") = "1001";
    b.FieldByName("Nombre") = "HARINA";
    b.FieldByName("EquivDet") = 2.5;   // a room keeps fractions of stock
    b.Post();
    b.Close();

    // Adding the room again keeps its stock.
    CreaTablaBodega(DirDatos(), "bod007.db");
    // The second call used small letters and the .db ending, and must have recognised the table
    // that was already there.
    b.Open();
    ASSERT_EQ(b.RecordCount(), 1);
    b.First();
    EXPECT_DOUBLE_EQ(b.FieldByName("EquivDet").AsFloat(), 2.5);
    b.Close();

    // The name must be BOD and exactly three digits: BOD7 has one, BOD0071 has four and BODEGA
    // none. The last two hold a good name with more text around it, so matching only a part of the
    // name would not be enough.
    for (const char* malo : {"BOD7", "BOD0071", "BODEGA", "BOD007\"; DROP TABLE Caja; --", "../BOD007"})
        EXPECT_THROW(CreaTablaBodega(DirDatos(), QString::fromLatin1(malo)), EDatabaseError) << malo;

    // An older room table lacking a field gets it at start-up.
    QVector<TFieldDef> campos = CamposDef(DefBodega());
    // Takes off the last field, and the table below is also made without secondary indexes, so the
    // completion has both to add.
    campos.removeLast();
    CreaTablaEnCarpeta(DirDatos(), "BOD012", campos, {"Codigo"}, {});
    // BOD012 is not in the catalogue list, so the completion has to find the storeroom tables in
    // the folder itself.
    CompletaCarpetaDatos(DirDatos());
    EsperaComoElCatalogo(DirDatos(), DefBodega(), "BOD012");
}

TEST_F(CatalogoCarpeta, RehaceIndicesDejaLosDelCatalogoYLasFilas)
{
    CompletaCarpetaDatos(DirDatos());
    CreaTablaBodega(DirDatos(), "BOD003");
    CarpetaDatos& base = CarpetaDatos::De(DirDatos());
    // Three kinds of damage follow: an index missing from a catalogue table, one too many on the
    // same table, and one missing from a storeroom.
    base.EliminaIndice(QStringLiteral("CierCmd"), QStringLiteral("AperFec"));
    CompletaTablaEnCarpeta(DirDatos(), "CierCmd", {}, {TIndexDef{"Sobra", {"Boleta"}, false, false, false}});
    base.EliminaIndice(QStringLiteral("BOD003"), QStringLiteral("Nombre"));
    TTable cier;
    cier.DatabaseName = DirDatos();
    cier.TableName = "CierCmd";
    cier.Open();
    cier.Insert();
    cier.FieldByName("Salon") = "1";
    cier.FieldByName("Numero") = "001";
    cier.FieldByName("NCierre") = 2;
    cier.Post();
    // Closed so that no table object is using CierCmd while its indexes are rebuilt.
    cier.Close();

    QStringList vistas;
    // The callback receives the name of each table handled, collected here to check the order and
    // the extent of the work.
    RehaceIndices(DirDatos(), [&](const QString& t) { vistas << t; });

    // The equal count of indexes inside this check is what proves that Sobra is gone, besides
    // AperFec being back.
    EsperaComoElCatalogo(DirDatos(), *BuscaDefTabla("CierCmd"), "CierCmd");
    EsperaComoElCatalogo(DirDatos(), DefBodega(), "BOD003");
    // The catalogue goes first in its own order, then the storerooms; tables of the program folder
    // are left out.
    EXPECT_EQ(vistas.first(), "PGenerales");
    EXPECT_EQ(vistas.last(), "BOD003");
    EXPECT_TRUE(vistas.contains("Impuestos"));
    EXPECT_FALSE(vistas.contains("GrupDat"));
    cier.Open();
    // The row was added before the rebuild, so finding it shows that only the indexes were made
    // anew.
    EXPECT_EQ(cier.RecordCount(), 1);

    // A table of the catalogue missing from the folder stops it.
    base.EliminaTabla("Kardex");
    try {
        // Called without a callback, which is optional.
        RehaceIndices(DirDatos());
        ADD_FAILURE() << "a missing table went unnoticed";
    } catch (const EDatabaseError& e) {
        // Unlike the completion, the rebuild doesn't create a missing table: it stops with this
        // error, and the message has to name the table.
        EXPECT_EQ(e.tipo(), EDatabaseError::Tipo::TablaInexistente);
        EXPECT_TRUE(e.mensaje().contains("Kardex"));
    }
}
