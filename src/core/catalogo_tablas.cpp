// The shape of every shared table, as data: fields, key and indexes. How a
// folder is completed from these shapes is in catalogo.cpp.
#include "core/catalogo_tablas.h"

namespace catalogo_tablas {

// How the shapes below were settled:
// - A text field is as wide as the widest value any screen writes into it or
//   any table copies into it: a code is as wide wherever it is copied, amounts
//   kept as text take 15, folios 10 (12 where a folio gets a prefix), payment
//   texts 255, printer masks 7 or more, paths 255. Widths are not enforced by
//   the storage, so a wider field never costs a value.
// - A working date that the screens write as a short-date text is a date field
//   where a key, an index or a report orders or compares it: a date field takes
//   that text and gives it back, and keeps its index in date order.
// - Where a screen stores a number as text and another reads it as a number,
//   the owner of the table decides; a number field takes the text too.
// - The keys and secondary indexes of the index rebuild list are all here, with
//   its names; a screen that orders a table by fields no index starts with got
//   an index named after those fields. Secondary indexes ignore case, as the
//   rebuild makes them.

const std::vector<DefCampo>& CamposBodega()
{
    // The stock-room item layout: InventBar, InventCocina and every BOD<nnn>.
    static const std::vector<DefCampo> campos = {
            {"Codigo", 'C', 20},  // as Inventario.Codigo
            {"Nombre", 'C', 60},  // copied from Inventario.Nombre
            {"Rubro", 'C', 15}, {"Familia", 'C', 15}, {"Nombre2", 'C', 60}, {"CostoAct", 'F', 0},
            {"CostoPro", 'F', 0}, {"CostoAnt", 'F', 0}, {"ExistAnt", 'F', 0}, {"ExistAct", 'F', 0},
            {"ExistMin", 'F', 0}, {"ExistMax", 'F', 0}, {"UniCmpaIdx", 'N', 0},
            {"UniVetaIdx", 'N', 0},  // sale-unit index (UniVtaIdx of Inventario)
            {"FactorCnv", 'F', 0}, {"EquivUni", 'F', 0},
            {"EquivDet", 'F', 0},  // stock and costs are numbers with fractions, as in Inventario
            {"Unidad", 'C', 15}, {"Iva", 'F', 0}, {"Ila", 'F', 0}, {"LLevaIla", 'C', 1}, {"ExentoIva", 'C', 1},
            {"Campo2", 'C', 1}, {"Activo", 'C', 1}, {"InvValoriz", 'F', 0}, {"CantUnidad", 'F', 0},
            {"TipoImpto", 'N', 0}, {"FecVcto", 'C', 15},
            {"AvisoVcto", 'C', 2},  // days 1-99, as Inventario.AvisoVcto
            {"FecUpd", 'D', 0},
    };
    return campos;
}

DefTabla Gemela(const DefTabla& base, const char* nombre)
{
    DefTabla t = base;
    t.nombre = nombre;
    return t;
}

std::vector<DefTabla> ConstruyeCatalogo()
{
    const std::vector<DefCampo>& camposBodega = CamposBodega();
    // Tables no screen reads or writes: they only have to exist, because the
    // data module opens them.
    const std::vector<DefCampo> camposSinUso = {{"Codigo", 'C', 15}, {"Nombre", 'C', 60}, {"FecUpD", 'D', 0}};

    // The sale lines of a period as the rankings, the category sales and the
    // seasonal chart sum them (per code, quantity and amount, and per day):
    // read from this index alone, never from the lines' wide rows. After
    // AperFec, which walks of a period keep.
    const DefIndice kVentasFecha{"FecVenta", "Fecha", false, true, "Codigo;Cantidad;Total;Descrip"};

    // The recipe set: the "2" tables have the same shape (PGenerales.TipoReceta
    // chooses the set). CajasCrdas keeps closed registers in the shape of Caja.
    const DefTabla kArtPubs{"ArtPubs", CarpetaTabla::Datos,
        {
            {"Categoria", 'C', 2},  // "1".."40" as text, searched as text
            {"Panel", 'N', 0},  // button 1..80
            {"Codigo", 'C', 15}, {"Nombre", 'C', 50},
            {"Precio", 'C', 15},  // the product's price when the button was saved
            {"PathJPG", 'C', 255},
            {"Registro", 'C', 15}, {"Asigna0", 'C', 1}, {"RegNombre", 'C', 45},
        },
        "Categoria;Panel",
        {{"CodArt", "Codigo"}}};

    const DefTabla kICompuesto{"ICompuesto", CarpetaTabla::Datos,
        {
            {"Codigo", 'C', 15}, {"Tipo", 'C', 1}, {"Nombre", 'C', 50},
            {"Precio", 'F', 0},  // prices are numbers: a price change may leave a fraction
            {"Precio2", 'F', 0}, {"Precio3", 'F', 0}, {"Tipo1", 'C', 20}, {"Tipo2", 'C', 20},
            {"Tipo3", 'C', 20},
            {"PorcRcta1", 'F', 0},  // percentage, may be negative or fractional
            {"PorcRcta2", 'F', 0}, {"Costo", 'F', 0}, {"Marginar", 'F', 0}, {"Rubro", 'C', 15},
            {"Familia", 'C', 15},
            {"Categoria", 'N', 0},  // list position; -1 for none (IComCatego orders it)
            {"Meson", 'C', 1}, {"Cocina", 'C', 1}, {"Cocina2", 'C', 1}, {"Cocina3", 'C', 1},
            {"Cocina4", 'C', 1}, {"Cocina5", 'C', 1}, {"Cocina6", 'C', 1}, {"NoConcatena", 'C', 1},
            {"Promocion", 'C', 1}, {"ActivaHpy", 'C', 1}, {"Lu", 'C', 1}, {"Ma", 'C', 1}, {"Mi", 'C', 1},
            {"Ju", 'C', 1}, {"Vi", 'C', 1}, {"Sa", 'C', 1}, {"Do", 'C', 1},
            {"Descto", 'F', 0},  // happy-hour percentage, 3 decimals
            {"ActivaHora", 'C', 1}, {"HDesde", 'C', 5}, {"HHasta", 'C', 5}, {"Comentario", 'C', 60},
            {"ColorTxt", 'C', 20}, {"ColorBtn", 'C', 20}, {"PathJPG", 'C', 255}, {"Memo", 'M', 0},
            {"ExistAct", 'F', 0},  // portions left; a number
            {"ChExistAct", 'C', 1}, {"CodCuentaCmp", 'C', 20}, {"CodCtaExistencia", 'C', 20},
            {"CodBarra", 'C', 20}, {"ChExistInv", 'C', 1}, {"ActivaP2", 'C', 1}, {"ActivaP3", 'C', 1},
            {"FecUpD", 'D', 0},
        },
        "Codigo",
        {{"IComCodigo", "Tipo;Codigo"}, {"IComNombre", "Tipo;Nombre"}, {"IComCatego", "Categoria;Nombre"},
         {"ICodBarra", "CodBarra"}, {"Nombre", "Nombre"}}};

    const DefTabla kDCompuesto{"DCompuesto", CarpetaTabla::Datos,
        {
            {"Codigo", 'C', 15}, {"CodArt", 'C', 20}, {"Nombre", 'C', 50},
            {"Cantidad", 'F', 0},  // quantity per unit, 3 decimals
            {"Unidad", 'C', 10}, {"Bodega", 'C', 6}, {"NomBodega", 'C', 6}, {"Imprime", 'C', 1},
            {"FecUpD", 'D', 0},
        },
        "Codigo;CodArt",
        {{"DComArt", "CodArt;Codigo"}}};  // the recipes that take an article

    const DefTabla kIMenuDia{"IMenuDia", CarpetaTabla::Datos,
        {
            {"Codigo", 'C', 15}, {"Tipo", 'C', 1}, {"Nombre", 'C', 50}, {"Precio", 'F', 0}, {"Meson", 'C', 1},
            {"Cocina", 'C', 1}, {"Cocina2", 'C', 1}, {"Cocina3", 'C', 1}, {"Cocina4", 'C', 1},
            {"Cocina5", 'C', 1}, {"Cocina6", 'C', 1}, {"Costo", 'F', 0},
            {"Categoria", 'N', 0},  // as in ICompuesto (IComCatego)
            {"CodBarra", 'C', 20}, {"FecUpD", 'D', 0},
        },
        "Codigo",
        {{"IComCodigo", "Tipo;Codigo"}, {"IComNombre", "Tipo;Nombre"}, {"IComCatego", "Categoria;Nombre"},
         {"ICodBarra", "CodBarra"}, {"Nombre", "Nombre"}}};

    const DefTabla kDetMenuDia{"DetMenuDia", CarpetaTabla::Datos,
        {
            {"Codigo", 'C', 15}, {"CodArt", 'C', 20}, {"Nombre", 'C', 50},
            {"Cantidad", 'F', 0},  // units per menu, 3 decimals
            {"Unidad", 'C', 10}, {"Imprime", 'C', 1},
            {"CodBarra", 'C', 1},  // here the course, one character
            {"FecUpD", 'D', 0},
        },
        "Codigo;CodArt",
        {}};

    const DefTabla kCaja{"Caja", CarpetaTabla::Datos,
        {
            {"Caja", 'C', 6},  // register code: the cashier's staff code
            {"Fecha", 'D', 0}, {"Hora", 'C', 10}, {"Estacion", 'C', 3}, {"ValeDsp", 'C', 10},
            {"CodigoDoc", 'C', 3}, {"NumeroDoc", 'C', 10}, {"Estado", 'C', 1}, {"Local", 'C', 10},
            {"VtaTentativa", 'F', 0}, {"Egreso", 'F', 0}, {"Descrip", 'C', 60}, {"Cajero", 'C', 6},
            {"FolioAprtra", 'C', 10},
            {"Debito", 'N', 0},  // opening amount and the count by denomination: whole numbers
            {"VentaDia", 'F', 0}, {"Pagado", 'F', 0}, {"DebitoEfe", 'F', 0}, {"DebitoChe", 'F', 0},
            {"DebitoTar", 'F', 0}, {"DebitoDeb", 'F', 0}, {"DebitoRst", 'F', 0}, {"DebitoOtd", 'F', 0},
            {"Credito", 'F', 0}, {"Retiros", 'F', 0}, {"Descuento", 'F', 0}, {"M20000", 'N', 0},
            {"M10000", 'N', 0}, {"M5000", 'N', 0}, {"M2000", 'N', 0}, {"M1000", 'N', 0}, {"M500", 'N', 0},
            {"M100", 'N', 0}, {"M50", 'N', 0}, {"M10", 'N', 0}, {"MDolar", 'N', 0}, {"MEuro", 'N', 0},
            {"MLibra", 'N', 0}, {"MReal", 'N', 0}, {"MOtra", 'N', 0}, {"Ingreso", 'N', 0},
            {"FecCierre", 'D', 0}, {"FecUpD", 'D', 0}, {"Boleta", 'N', 0}, {"BolFin", 'N', 0},
        },
        "Caja;Fecha;Hora",
        // FecUpD: the branch send reads each day's saves; CajaLocal: a
        // station's own registers apart from those received from branches.
        {{"CajaFec", "Fecha;Hora"}, {"FecUpD", "FecUpD"}, {"CajaLocal", "Local;Caja;Fecha;Hora"}}};

    return {
        {"PGenerales", CarpetaTabla::Datos,
         {
             {"RutEmp", 'C', 12}, {"Nombre", 'C', 60}, {"GiroEmp", 'C', 60}, {"Direccion", 'C', 80},
             {"Telefono", 'C', 40}, {"LocalVta", 'C', 10}, {"Factura", 'N', 0}, {"Boleta", 'N', 0},
             {"GuiaDesp", 'N', 0}, {"NotaCred", 'N', 0}, {"NotaDeb", 'N', 0}, {"NotaVent", 'N', 0},
             {"OrdenCom", 'C', 10}, {"ValeDesp", 'C', 10}, {"FolioApta", 'C', 10},
             {"Folio", 'C', 10},  // next closing folio: digits, no leading zeros
             {"FolioVtaDta", 'C', 10}, {"FolioDelivery", 'C', 10}, {"FolioStockD", 'C', 10},
             {"FechaApta", 'D', 0},  // working date: a date, read back as the short-date text copied everywhere
             {"UltimoCie", 'D', 0},
             {"UltCieInvCmd", 'D', 0},  // set to today by the daily stock count
             {"CierreCnt", 'D', 0},  // empty: 01/01/2000 for the whole run
             {"IVA", 'C', 10},  // VAT percentage as number text ("19"); readers take its number
             {"PreNetIva", 'C', 1}, {"nDecimales", 'C', 2}, {"TipoRound", 'C', 2}, {"MaxDescto", 'C', 15},
             {"MntMinimo", 'C', 15}, {"Campo2", 'C', 1}, {"D5", 'C', 6}, {"D10", 'C', 6}, {"D15", 'C', 6},
             {"D20", 'C', 6}, {"D25", 'C', 6}, {"D30", 'C', 6}, {"Propina", 'C', 10}, {"ImpPropina", 'C', 1},
             {"CamCostUti", 'C', 10}, {"CierraAutoMesa", 'C', 1}, {"CobraAutMesa", 'C', 1},
             {"CierraAutMesa", 'C', 1}, {"CmdParcial", 'C', 1}, {"NoPrecioCmd", 'C', 1},
             {"CajeroAbreMesa", 'C', 1}, {"VerNumeroMesa", 'C', 1}, {"ActPConsmo", 'C', 1},
             {"ActivEspera", 'C', 1}, {"TiEspera", 'C', 5}, {"ActTiEspPago", 'C', 1}, {"TiEspPago", 'C', 5},
             {"ActTiEspCmda", 'C', 1}, {"TiEspCmda", 'C', 5}, {"ActRefresca", 'C', 1}, {"Refresca", 'C', 4},
             {"CamProd1", 'C', 15}, {"CamProd2", 'C', 15}, {"Tipo1", 'C', 20}, {"Tipo2", 'C', 20},
             {"Tipo3", 'C', 20}, {"Happy", 'C', 30}, {"ActivaHora", 'C', 1}, {"HDesde", 'C', 4},
             {"HHasta", 'C', 4}, {"nCategoria", 'C', 2}, {"ManejaObs", 'C', 1}, {"Campo4", 'C', 1},
             {"Campo3", 'C', 1}, {"NoAbrirMCaja", 'C', 1}, {"GrabaAntCaja", 'C', 1}, {"TipoReceta", 'C', 1},
             {"MultBodega", 'C', 1}, {"BodegaVta", 'C', 10}, {"Impres1", 'C', 20}, {"Impres2", 'C', 20},
             {"Impres3", 'C', 20}, {"Impres4", 'C', 20}, {"Impres5", 'C', 20}, {"Impres6", 'C', 20},
             {"Impres7", 'C', 20}, {"BolxDefecto", 'C', 10},
             {"DetalleClte", 'C', 1},  // older folders lack it; added at start-up
             {"TipoLetra", 'C', 1}, {"Salon1", 'C', 30}, {"Salon2", 'C', 30}, {"Salon3", 'C', 30},
             {"Salon4", 'C', 30}, {"Salon5", 'C', 30}, {"Salon6", 'C', 30}, {"Salon7", 'C', 30},
             {"Salon8", 'C', 30}, {"ColorSalon", 'C', 20}, {"PathFondo", 'C', 255}, {"PathFondo2", 'C', 255},
             {"PathFondo3", 'C', 255}, {"PathFondo4", 'C', 255}, {"PathFondo5", 'C', 255},
             {"PathFondo6", 'C', 255}, {"PathFondo7", 'C', 255}, {"PathFondo8", 'C', 255}, {"Categ1", 'C', 30},
             {"Categ2", 'C', 30}, {"Categ3", 'C', 30}, {"Categ4", 'C', 30}, {"Categ5", 'C', 30},
             {"Categ6", 'C', 30}, {"Categ7", 'C', 30}, {"Categ8", 'C', 30}, {"Categ9", 'C', 30},
             {"Categ10", 'C', 30}, {"Categ11", 'C', 30}, {"Categ12", 'C', 30}, {"Categ13", 'C', 30},
             {"Categ14", 'C', 30}, {"Categ15", 'C', 30}, {"Categ16", 'C', 30}, {"Categ17", 'C', 30},
             {"Categ18", 'C', 30}, {"Categ19", 'C', 30}, {"Categ20", 'C', 30}, {"Categ21", 'C', 30},
             {"Categ22", 'C', 30}, {"Categ23", 'C', 30}, {"Categ24", 'C', 30}, {"Categ25", 'C', 30},
             {"Categ26", 'C', 30}, {"Categ27", 'C', 30}, {"Categ28", 'C', 30}, {"Categ29", 'C', 30},
             {"Categ30", 'C', 30}, {"Categ31", 'C', 30}, {"Categ32", 'C', 30}, {"Categ33", 'C', 30},
             {"Categ34", 'C', 30}, {"Categ35", 'C', 30}, {"Categ36", 'C', 30}, {"Categ37", 'C', 30},
             {"Categ38", 'C', 30}, {"Categ39", 'C', 30}, {"Categ40", 'C', 30}, {"PathJPG1", 'C', 255},
             {"PathJPG2", 'C', 255}, {"PathJPG3", 'C', 255}, {"PathJPG4", 'C', 255}, {"PathJPG5", 'C', 255},
             {"PathJPG6", 'C', 255}, {"PathJPG7", 'C', 255}, {"PathJPG8", 'C', 255}, {"PathJPG9", 'C', 255},
             {"PathJPG10", 'C', 255}, {"PathJPG11", 'C', 255}, {"PathJPG12", 'C', 255}, {"PathJPG13", 'C', 255},
             {"PathJPG14", 'C', 255}, {"PathJPG15", 'C', 255}, {"PathJPG16", 'C', 255}, {"PathJPG17", 'C', 255},
             {"PathJPG18", 'C', 255}, {"PathJPG19", 'C', 255}, {"PathJPG20", 'C', 255}, {"PathJPG21", 'C', 255},
             {"PathJPG22", 'C', 255}, {"PathJPG23", 'C', 255}, {"PathJPG24", 'C', 255}, {"PathJPG25", 'C', 255},
             {"PathJPG26", 'C', 255}, {"PathJPG27", 'C', 255}, {"PathJPG28", 'C', 255}, {"PathJPG29", 'C', 255},
             {"PathJPG30", 'C', 255}, {"PathJPG31", 'C', 255}, {"PathJPG32", 'C', 255}, {"PathJPG33", 'C', 255},
             {"PathJPG34", 'C', 255}, {"PathJPG35", 'C', 255}, {"PathJPG36", 'C', 255}, {"PathJPG37", 'C', 255},
             {"PathJPG38", 'C', 255}, {"PathJPG39", 'C', 255}, {"PathJPG40", 'C', 255}, {"Boton1", 'C', 60},
             {"Boton2", 'C', 60}, {"Boton3", 'C', 60}, {"Boton4", 'C', 60}, {"Boton5", 'C', 60},
             {"Boton6", 'C', 60}, {"Boton7", 'C', 60}, {"Boton8", 'C', 60}, {"Boton9", 'C', 60},
             {"Boton10", 'C', 60}, {"Boton11", 'C', 60}, {"Boton12", 'C', 60}, {"Boton13", 'C', 60},
             {"Boton14", 'C', 60}, {"Boton15", 'C', 60}, {"Boton16", 'C', 60}, {"Boton17", 'C', 60},
             {"Boton18", 'C', 60}, {"Boton19", 'C', 60}, {"Boton20", 'C', 60}, {"Server", 'C', 60},
             {"BodegaCpa", 'C', 6}, {"Emisor", 'C', 60},
             {"Clave", 'C', 480},  // SMTP password, stored ciphered under the station's key
             {"Destina", 'C', 60}, {"CCopia1", 'C', 60}, {"CCopia2", 'C', 60}, {"CCopia3", 'C', 60},
             {"CCopia4", 'C', 60}, {"CCopia5", 'C', 60}, {"CCopia6", 'C', 60}, {"CntIvaCompra", 'C', 20},
             {"CntTotCompra", 'C', 20}, {"CntIvaVentas", 'C', 20}, {"CntTotVentas", 'C', 20},
             {"CntEfectivo", 'C', 20}, {"CntTCredito", 'C', 20}, {"CntCheques", 'C', 20},
             {"CntTDebito", 'C', 20}, {"CntChqRest", 'C', 20}, {"CntOtDoctos", 'C', 20},
             {"CntVtaLocal", 'C', 20}, {"UsaFtp", 'C', 1}, {"PathElect", 'C', 255}, {"VeriCheque", 'C', 255},
             {"ImpDetComp", 'C', 10}, {"MaxLinVta", 'C', 10}, {"Detener", 'C', 10}, {"Pesable", 'C', 10},
             {"CodPesable", 'C', 10}, {"VolVenta", 'C', 10}, {"FecUpD", 'D', 0},
         },
         "",
         {}},
        {"Logins", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 6}, {"Nombre", 'C', 50},
             {"Clave", 'C', 128},  // salted password hash text when set
             {"String", 'C', 128},  // salted password hash text when set (never a reversible copy)
             {"Acceso", 'C', 10}, {"FecUpD", 'D', 0},
         },
         "",
         {}},
        {"LoginsGrps", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 1}, {"Nombre", 'C', 40},
             {"Clave", 'C', 128},  // salted password hash text when set
             {"String", 'C', 256},  // scrambled access string: one character per switch, 115 and growing
             {"FecUpD", 'D', 0},
         },
         "Codigo",
         {}},
        {"LoginsMnt", CarpetaTabla::Datos, camposSinUso, "", {}},
        {"DatosEmpresa", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 12}, {"Digito", 'C', 1}, {"Nombre", 'C', 60}, {"GiroEmp", 'C', 60},
             {"Direccion", 'C', 80}, {"Comuna", 'C', 40}, {"Ciudad", 'C', 40}, {"Telefono", 'C', 40},
             {"CodActEco", 'C', 10}, {"NResolucion", 'C', 20}, {"FecResolucion", 'C', 10},
             {"ImpSalida", 'C', 60},
             {"FecUpD", 'C', 10},  // text: the issuer-data screen writes today as short-date text
         },
         "",
         {}},
        kArtPubs,
        kICompuesto,
        kDCompuesto,
        kIMenuDia,
        kDetMenuDia,
        Gemela(kArtPubs, "ArtPubs2"),
        Gemela(kICompuesto, "ICompuesto2"),
        Gemela(kDCompuesto, "DCompuesto2"),
        Gemela(kIMenuDia, "IMenuDia2"),
        Gemela(kDetMenuDia, "DetMenuDia2"),
        kCaja,
        {"CierCmd", CarpetaTabla::Datos,
         {
             {"Salon", 'C', 6}, {"Numero", 'C', 8},
             {"NCierre", 'N', 0},  // last + 1 per table, from 2 (open lines carry 1)
             {"Fecha", 'D', 0},  // working date; a date so AperFec reports read date ranges in order
             {"Ano", 'C', 4}, {"Mes", 'C', 2}, {"Hora", 'C', 10},
             {"FechaCie", 'D', 0},  // a date so CierFec reads in date order
             {"HoraCie", 'C', 10}, {"NCajaCierre", 'C', 10},
             {"FecAbrtaCaja", 'D', 0},  // Caja.Fecha of the closing register
             {"HoraAbertura", 'C', 10}, {"FolioCierre", 'C', 10}, {"FolioApta", 'C', 10}, {"Cajero", 'C', 6},
             {"Garzon", 'C', 6}, {"Descto", 'C', 15}, {"DesctoPesos", 'C', 15}, {"TotNeto", 'C', 15},
             {"Total", 'C', 15}, {"TipoVenta", 'C', 1}, {"Boleta", 'C', 10}, {"Cliente", 'C', 6},
             {"LocalVta", 'C', 10},
             {"FPago", 'C', 255},  // "code:amount:" pairs, up to 9, unabridged
             {"FecUpD", 'D', 0},
             {"Propina", 'F', 0},  // tip, a number
             {"Folio", 'C', 10}, {"Pagado", 'C', 15}, {"FolioStockD", 'C', 10}, {"Impresora", 'C', 7},
             {"Estado", 'C', 1},  // "A" once its sale document was cancelled
         },
         "Salon;Numero;NCierre",
         {{"CierSNF", "Salon;Numero;FolioCierre"}, {"CierFol", "FolioApta"}, {"CierStock", "FolioStockD"},
          {"AnoMes", "Ano;Mes"}, {"Garzon", "Garzon"}, {"Cajero", "Cajero"}, {"CFolCie", "FolioCierre"},
          {"CierFec", "FechaCie"}, {"AperFec", "Fecha"},
          {"GarFec", "Garzon;Fecha"}}},  // a waiter's month of sales (staff advances)
        {"DetCierCmd", CarpetaTabla::Datos,
         {
             {"Salon", 'C', 6}, {"Numero", 'C', 8},
             {"NCierre", 'N', 0},  // as the header
             {"Codigo", 'C', 60},  // ordered code, with "C/" comment
             {"Secuencia", 'N', 0},
             {"Fecha", 'D', 0},  // as the header (AperFec)
             {"Hora", 'C', 8},
             {"FechaCie", 'D', 0},  // as the header (DFCierCmd)
             {"HoraCie", 'C', 8}, {"NCajaCierre", 'C', 10}, {"FecAbrtaCaja", 'D', 0}, {"HoraAbertura", 'C', 8},
             {"FolioCierre", 'C', 10}, {"FolioApta", 'C', 10}, {"Cajero", 'C', 6}, {"Garzon", 'C', 6},
             {"Meson", 'C', 8}, {"Menu", 'C', 1}, {"Cabecera", 'C', 1}, {"Imprime", 'C', 1},
             {"DifereCam", 'C', 15}, {"CodMenu", 'C', 15}, {"CabMenu", 'C', 15}, {"Descrip", 'C', 120},
             {"ImpresAux", 'C', 8},
             {"Cantidad", 'C', 15},  // quantity text as on the order line
             {"Precio", 'C', 15}, {"Descto", 'C', 15}, {"Total", 'C', 15}, {"TipoVenta", 'C', 1},
             {"LocalVta", 'C', 10}, {"FecUpD", 'D', 0},
             {"CodOriginal", 'C', 15},  // read back by the console's closed-table view
             {"MesonCosina", 'C', 8}, {"Tipo_MSG", 'C', 1}, {"Folio", 'C', 10}, {"FolioStockD", 'C', 10},
         },
         "Salon;Numero;NCierre;Codigo;Secuencia",
         {{"CierFol", "FolioApta"}, {"CierStock", "FolioStockD"}, {"DFolCie", "FolioCierre"},
          {"DFCierCmd", "FechaCie;NCierre"}, {"AperFec", "Fecha"}, {"FechaNCierre", "Fecha;NCierre"},
          kVentasFecha}},
        {"CmdImprsa", CarpetaTabla::Datos,
         {
             {"Salon", 'C', 6}, {"Numero", 'C', 6}, {"FolioCierre", 'C', 10},
             {"NCierre", 'N', 0},  // last + 1 per table and folio
             {"Fecha", 'D', 0},  // working date; a date so CmdFec selects date ranges
             {"Ano", 'C', 4}, {"Mes", 'C', 2}, {"Hora", 'C', 8}, {"FechaCie", 'D', 0}, {"HoraCie", 'C', 8},
             {"NCajaCierre", 'C', 10}, {"FolioApta", 'C', 10}, {"Cajero", 'C', 6}, {"Garzon", 'C', 6},
             {"Descto", 'C', 15}, {"DesctoPesos", 'C', 15}, {"TotNeto", 'C', 15}, {"Total", 'C', 15},
             {"LocalVta", 'C', 10}, {"FecUpD", 'D', 0}, {"Boleta", 'C', 10},
         },
         "Salon;Numero;FolioCierre;NCierre",
         {{"CmdFec", "Fecha"}}},
        {"CajasCrdas", CarpetaTabla::Datos, kCaja.campos, "Caja;Fecha;FolioAprtra", {{"Folio", "FolioAprtra"}}},
        {"SalidaCaja", CarpetaTabla::Datos,
         {
             {"Cajero", 'C', 6},
             {"Fecha", 'D', 0},  // a date (key part): the working date or day 28 of an advance's month
             {"Secuencia", 'N', 0}, {"Ano", 'C', 4}, {"Mes", 'C', 2}, {"Boleta", 'C', 10},
             {"Concepto", 'C', 60}, {"Nombre", 'C', 60}, {"Rut", 'C', 12},
             {"Monto", 'F', 0},  // whole pesos
             {"LocalVta", 'C', 10}, {"Categoria", 'C', 10}, {"Estado", 'C', 1},
         },
         "Cajero;Fecha;Secuencia",
         {{"GasAnMes", "Ano;Mes"}, {"SeCaja", "Secuencia"},
          {"SalFec", "Fecha"}}},  // the expense reports read a date range
        {"Inventario", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 20}, {"Nombre", 'C', 60}, {"Nombre2", 'C', 45}, {"Nombre3", 'C', 45},
             {"Referencia", 'C', 20}, {"Rubro", 'C', 15}, {"Familia", 'C', 15}, {"SubFam", 'C', 15},
             {"Marca", 'C', 15}, {"Modelo", 'C', 30}, {"Nacionalid", 'C', 1},
             {"UniCmpaIdx", 'N', 0},  // index 0-23 into UnidadesMedida
             {"UniVtaIdx", 'N', 0},  // index 0-23 into UnidadesMedida
             {"FactorCnv", 'F', 0},  // sale units per purchase unit (3 decimals)
             {"CantUnidad", 'F', 0}, {"EquivUni", 'F', 0}, {"Unidad", 'C', 15},
             {"EquivDet", 'F', 0},  // stock in sale units; may be fractional or negative
             {"ExistAct", 'F', 0}, {"InvInicial", 'F', 0}, {"ExistAnt", 'F', 0}, {"OfertaD1", 'D', 0},
             {"ExistMin", 'F', 0}, {"ExistMax", 'F', 0}, {"CostoAct", 'F', 0}, {"CostoPro", 'F', 0},
             {"CostoAnt", 'F', 0}, {"InvValoriz", 'F', 0}, {"Iva", 'F', 0}, {"ExentoIva", 'C', 1},
             {"Ila", 'F', 0}, {"LLevaIla", 'C', 1}, {"TipoImpto", 'N', 0}, {"Iha", 'F', 0}, {"Precio1", 'F', 0},
             {"Precio2", 'F', 0}, {"Precio3", 'F', 0}, {"Utilidad1", 'F', 0}, {"Utilidad2", 'F', 0},
             {"Utilidad3", 'F', 0}, {"Comision", 'F', 0}, {"Campo1", 'C', 1}, {"Campo2", 'C', 1},
             {"Campo3", 'C', 1}, {"Campo4", 'C', 1}, {"ArtImpDoc", 'C', 1}, {"Activo", 'C', 1},
             {"ActivaVencto", 'C', 1}, {"FecVcto", 'C', 15},
             {"AvisoVcto", 'C', 2},  // days 1-99
             {"MntConsigna", 'N', 0}, {"ActConsigna", 'C', 1}, {"CodigoProv", 'C', 10},
             {"CodCuentaCmp", 'C', 20}, {"CodCtaExistencia", 'C', 20}, {"FecUpD", 'D', 0},
             {"UniVetaIdx", 'N', 0},  // a second sale-unit index some reports read (not UniVtaIdx)
             {"Bodega", 'C', 6},
         },
         "Codigo",
         {{"Referencia", "Referencia"}, {"Marcas", "Marca"}, {"Bodega", "Bodega"}, {"Rubros", "Rubro"},
          {"Familia", "Familia"}, {"Nombre", "Nombre"}}},
        {"InventBar", CarpetaTabla::Datos, camposBodega, "Codigo", {{"Nombre", "Nombre"}}},
        {"InventCocina", CarpetaTabla::Datos, camposBodega, "Codigo", {{"Nombre", "Nombre"}}},
        {"Comanda", CarpetaTabla::Datos,
         {
             {"Salon", 'C', 6}, {"Numero", 'C', 6},
             {"Fecha", 'D', 0},  // working date; a date so ComaHora runs in date order
             {"FechaApta", 'C', 10}, {"Secuencia", 'N', 0},
             {"Codigo", 'C', 60},  // ordered code: prefixes, sequence, "C/" comment
             {"CodOriginal", 'C', 15},
             {"NCierre", 'N', 0},  // 1 on every open line, a number like the closes' NCierre
             {"FolioCierre", 'C', 10},
             {"MesonCosina", 'C', 8},  // printer mask, 7 characters
             {"ImpresAux", 'C', 8},
             {"Descrip", 'C', 120},  // chained, happy-hour and size prefixes + 50 of the name
             {"Cantidad", 'C', 15}, {"Precio", 'C', 15}, {"Descto", 'C', 15}, {"Total", 'C', 15},
             {"Neto", 'C', 15}, {"TipoVenta", 'C', 1}, {"Menu", 'C', 1}, {"CodMenu", 'C', 15},
             {"CabMenu", 'C', 1}, {"Cabecera", 'C', 1}, {"Imprime", 'C', 1}, {"Garzon", 'C', 6},
             {"Cajero", 'C', 6}, {"DifereCam", 'C', 15}, {"Promocion", 'C', 1}, {"ActivaHpy", 'C', 1},
             {"Tipo_MSG", 'C', 1}, {"Campo1", 'C', 2}, {"Campo2", 'C', 2}, {"Campo3", 'C', 2}, {"Hora", 'C', 8},
             {"Meson", 'C', 8}, {"FechaCie", 'C', 10}, {"HoraCie", 'C', 8}, {"Comanda", 'C', 6},
             {"NuevaCant", 'C', 15}, {"PrecioCam", 'C', 15}, {"Consumo", 'C', 15}, {"TotNeto", 'C', 15},
             {"Comentar", 'C', 240}, {"Cliente", 'C', 30}, {"OrdenOk", 'C', 1}, {"Mesa", 'C', 6},
             {"Impresora", 'C', 7},
         },
         "Salon;Numero;Codigo;Secuencia",
         {{"ComaSec", "Salon;Numero;Secuencia;Codigo"}, {"ComaHora", "Fecha;Hora;Salon;Numero"}}},
        {"CierCmdVtaD", CarpetaTabla::Datos,
         {
             {"Folio", 'C', 12},  // 8 digits; a repeated direct-sale folio gets month and day in front
             {"Fecha", 'D', 0},  // working date, a date (key part)
             {"Hora", 'C', 10}, {"Ano", 'C', 4}, {"Mes", 'C', 2}, {"Dia", 'C', 2}, {"FolioApta", 'C', 10},
             {"Cajero", 'C', 6}, {"Descto", 'C', 15}, {"DesctoPesos", 'C', 15}, {"TotNeto", 'C', 15},
             {"Total", 'C', 15}, {"Boleta", 'C', 10}, {"LocalVta", 'C', 10},
             {"FPago", 'C', 255},  // "code:amount:" pairs, unabridged
             {"FecUpD", 'D', 0},
             {"Propina", 'F', 0},  // tip, a number
             {"ComVtaDir", 'C', 254}, {"Pagado", 'C', 15}, {"NCajaCierre", 'C', 10}, {"FecAbrtaCaja", 'D', 0},
             {"HoraAbertura", 'C', 10}, {"FolioStockD", 'C', 10},
             {"Estado", 'C', 1},  // "A" once its sale document was cancelled
             {"Entregado", 'F', 0}, {"Vuelto", 'F', 0},  // handed over and change, as the ticket printed them
         },
         "Folio;Fecha",
         {{"CierFol", "FolioApta"}, {"Cajero", "Cajero"}, {"AnoMes", "Ano;Mes"}, {"CierCVtaF", "Fecha"},
          {"CajFec", "Cajero;Fecha"}}},  // a cashier's month of direct sales (staff advances)
        {"DetCierCmdVtaD", CarpetaTabla::Datos,
         {
             {"Folio", 'C', 12},  // as the header
             {"Fecha", 'D', 0},  // as the header (key part)
             {"Codigo", 'C', 60}, {"Secuencia", 'N', 0}, {"Hora", 'C', 8}, {"FolioApta", 'C', 10},
             {"Cajero", 'C', 6}, {"Descrip", 'C', 120},
             {"Cantidad", 'C', 15},  // quantity text as on the order line
             {"Precio", 'C', 15}, {"Descto", 'C', 15}, {"Total", 'C', 15}, {"Menu", 'C', 1},
             {"Cabecera", 'C', 1}, {"Imprime", 'C', 1}, {"CodMenu", 'C', 15}, {"CabMenu", 'C', 15},
             {"DifereCam", 'C', 15}, {"LocalVta", 'C', 10}, {"FecUpD", 'D', 0}, {"FolioStockD", 'C', 10},
         },
         "Folio;Fecha;Codigo;Secuencia",
         {{"CierFol", "FolioApta"}, {"FolioSec", "Folio;Fecha;Secuencia"}, {"AperFec", "Fecha"},
          {"CierStock", "FolioStockD"},  // the lines a stock count has not counted yet
          kVentasFecha}},
        {"CierCmdDlvry", CarpetaTabla::Datos,
         {
             {"Folio", 'C', 12},  // delivery folio, as wide as the direct-sale one
             {"Fecha", 'D', 0},  // working date, a date (key part)
             {"Hora", 'C', 10}, {"Ano", 'C', 4}, {"Mes", 'C', 2}, {"Dia", 'C', 2}, {"FolioApta", 'C', 10},
             {"Cajero", 'C', 6}, {"Descto", 'C', 15}, {"DesctoPesos", 'C', 15}, {"TotNeto", 'C', 15},
             {"Total", 'C', 15}, {"Boleta", 'C', 10}, {"LocalVta", 'C', 10},
             {"FPago", 'C', 255},  // "code:amount:" pairs, unabridged
             {"FecUpD", 'D', 0},
             {"Propina", 'F', 0},  // tip, a number
             {"ComVtaDir", 'C', 254}, {"Pagado", 'C', 15}, {"NCajaCierre", 'C', 10}, {"FecAbrtaCaja", 'D', 0},
             {"HoraAbertura", 'C', 10},
             {"Estado", 'C', 1},  // "A" once its sale document was cancelled
             {"Entregado", 'F', 0}, {"Vuelto", 'F', 0},  // handed over and change, as the ticket printed them
         },
         "Folio;Fecha",
         {{"CierFol", "FolioApta"}, {"Cajero", "Cajero"}, {"AnoMes", "Ano;Mes"}, {"CierCVtaF", "Fecha"}}},
        {"DetCierCmdDlvry", CarpetaTabla::Datos,
         {
             {"Folio", 'C', 12},  // as the header
             {"Fecha", 'D', 0},  // as the header (key part)
             {"Codigo", 'C', 60}, {"Secuencia", 'N', 0}, {"Hora", 'C', 8}, {"FolioApta", 'C', 10},
             {"Cajero", 'C', 6}, {"Descrip", 'C', 120},
             {"Cantidad", 'C', 15},  // quantity text as on the order line
             {"Precio", 'C', 15}, {"Descto", 'C', 15}, {"Total", 'C', 15}, {"Menu", 'C', 1},
             {"Cabecera", 'C', 1}, {"Imprime", 'C', 1}, {"CodMenu", 'C', 15}, {"CabMenu", 'C', 15},
             {"DifereCam", 'C', 15}, {"LocalVta", 'C', 10}, {"FecUpD", 'D', 0},
         },
         "Folio;Fecha;Codigo;Secuencia",
         {{"CierFol", "FolioApta"}, {"FolioSec", "Folio;Fecha;Secuencia"}, {"AperFec", "Fecha"}, kVentasFecha}},
        {"Vendedor", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 6},  // staff code; every copy (Garzon, Cajero, Caja) is 6 wide
             {"Nombre", 'C', 50}, {"Rut", 'C', 12}, {"Digito", 'C', 1}, {"Direccion", 'C', 60},
             {"Telefono", 'C', 40},
             {"FechaIng", 'C', 10},  // hire date as the normalised text the staff screen writes
             {"TipoSueldo", 'C', 1},
             {"SueldoBase", 'C', 15},  // whole pesos, digits only
             {"Comision", 'C', 10},  // percentage text with two decimals, as the staff screen writes it
             {"TipoEmpldo", 'C', 1}, {"BloqueoAnt", 'C', 1}, {"SuperAdmin", 'C', 1},
             {"Clave", 'C', 128},  // salted PBKDF2 hash text (about 90 characters)
             {"String", 'C', 128},  // second password copy: a hash or empty, never reversible
             {"Acceso", 'C', 10}, {"Aperturo", 'C', 1},
             {"FecAptra", 'C', 10},  // working date text compared with PGenerales.FechaApta
             {"FecUpD", 'D', 0},
             {"Historico", 'M', 0},  // the staff master's notes on the person
         },
         "Codigo",
         {{"CodRut", "Rut"}, {"TipoEmp", "TipoEmpldo"}, {"Nombre", "Nombre"}}},
        {"Formatos", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 3}, {"TipoCol", 'C', 2}, {"Secuencia", 'N', 0}, {"Fila", 'N', 0},
             {"Columna", 'N', 0}, {"Largo", 'N', 0}, {"Coment1", 'C', 60}, {"Coment2", 'C', 60},
             {"Coment3", 'C', 60}, {"Coment4", 'C', 60},
         },
         "Codigo;TipoCol;Secuencia",
         {{"Impresion", "Codigo;TipoCol;Fila;Columna"}}},
        {"FPagos", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 40}, {"Estado", 'C', 1}, {"FecUpD", 'D', 0},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Doctos", CarpetaTabla::Datos,
         {
             {"Rut", 'C', 15},  // party code (Clientes/Proveedor Codigo)
             {"CodAux", 'C', 10}, {"TipoDoc", 'C', 3},
             {"DocIni", 'C', 10},  // number zero-padded to 8; last + 1 per type
             {"DocPago", 'C', 3}, {"NDocPago", 'C', 10},
             {"FecEmi", 'D', 0},  // a date; writers pass short-date texts
             {"FecVct", 'D', 0}, {"Monto", 'F', 0}, {"Moneda", 'C', 10}, {"Capital", 'F', 0},
             {"Interes", 'F', 0}, {"Banco", 'C', 10}, {"Ubifis", 'C', 10}, {"FecUbi", 'D', 0},
             {"Estado", 'C', 3}, {"FecEst", 'D', 0}, {"Pagado", 'F', 0}, {"FecPago", 'D', 0},
             {"Cambio", 'F', 0}, {"Local", 'C', 10}, {"ClienProv", 'C', 3}, {"FecUpD", 'D', 0},
             {"Cajero", 'C', 6}, {"Ano", 'C', 4}, {"Mes", 'C', 2},
         },
         // Two parties may hold a document of the same type and number: the key
         // takes the party; TipoDoc;DocIni (the shorter key the index rebuild
         // names) stays as the index "Doctos".
         "Rut;CodAux;TipoDoc;DocIni",
         {{"Doctos", "TipoDoc;DocIni"}, {"DocEst", "Rut;CodAux;Estado"},
          {"DocFecha", "FecEmi;Rut;CodAux;TipoDoc"}, {"DAnoMes", "Ano;Mes"}, {"RutDoc", "Rut;CodAux;DocPago"},
          {"RutCodAuxTipoDocDocIniDocPagoNDocPago", "Rut;CodAux;TipoDoc;DocIni;DocPago;NDocPago"},
          {"FecUpD", "FecUpD"}}},  // the branch send reads each day's saves
        {"OtDocPago", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 6}, {"Nombre", 'C', 40},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Rubros", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 15}, {"Nombre", 'C', 40}, {"FecUpD", 'D', 0},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Familias", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 15}, {"Nombre", 'C', 40}, {"FecUpD", 'D', 0},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Mesas", CarpetaTabla::Datos,
         {
             {"Salon", 'C', 6}, {"Codigo", 'C', 6}, {"Nombre", 'C', 40}, {"Estado", 'C', 1},
             {"Top", 'N', 0},  // pixels, kept by the salon layout editor
             {"Left", 'N', 0},  // pixels, kept by the salon layout editor
             {"FecUpD", 'D', 0}, {"Abierta", 'C', 1}, {"Atendida", 'C', 1}, {"FolioCierre", 'C', 10},
             {"FecOpen", 'C', 10},  // written and read as short-date text
             {"TimeOpen", 'C', 10},  // long-time text; also read as a time for elapsed minutes
             {"FecClose", 'C', 10}, {"TimeClose", 'C', 10},
             {"TimeUltCmda", 'C', 8},  // time of the last order (the only spelling kept; not TimUltCmda)
             {"Garzon", 'C', 6}, {"MasUnGarzon", 'C', 1}, {"Cajero", 'C', 6}, {"Comensales", 'C', 5},
             {"TotNeto", 'C', 15}, {"Descto", 'C', 15}, {"DesctoPesos", 'C', 15}, {"Consumo", 'C', 15},
             {"Capacidad", 'C', 5}, {"IndexAgrupa", 'C', 6}, {"AgrupaMesas", 'C', 120}, {"ReservaPor", 'C', 40},
             {"Apellido", 'C', 40}, {"Telefono", 'C', 20}, {"Observacion", 'C', 100},
             {"Comentario", 'C', 240},  // kitchen comment of the table, unlimited in the dialog
         },
         "Salon;Codigo",
         {{"NMesa", "Codigo"}, {"TimeOp", "TimeOpen"}, {"Nombre", "Nombre"}}},
        {"Facturas", CarpetaTabla::Datos,
         {
             {"TipoDoc", 'C', 4},
             {"Rut", 'C', 15},  // party code (Clientes/Proveedor Codigo); empty on receipts
             {"CodAux", 'C', 10}, {"Numero", 'C', 10}, {"ClienProve", 'C', 3}, {"Operacion", 'C', 10},
             {"FechaEmi", 'D', 0},  // a date: the FechaEmi indexes and the close-date checks need date order
             {"FechaVct", 'D', 0}, {"Caja", 'C', 6}, {"Cajero", 'C', 6}, {"Vendedor", 'C', 6}, {"Ano", 'C', 4},
             {"Mes", 'C', 2}, {"TotalOp", 'F', 0},
             {"Neto", 'F', 0},  // amounts are numbers: whole pesos, written as plain number texts
             {"Descto", 'F', 0}, {"Ila", 'F', 0}, {"Iva", 'F', 0}, {"Total", 'F', 0}, {"Recargo", 'F', 0},
             {"Pagado", 'F', 0}, {"Saldo", 'F', 0},
             {"OrdenCompra", 'C', 12},  // folio of the sale paid (direct/delivery up to 12)
             {"TipoVta", 'C', 1}, {"Obs1", 'C', 60}, {"Obs2", 'C', 60}, {"Obs3", 'C', 60}, {"Obs4", 'C', 60},
             {"Estado", 'C', 1}, {"FecUpD", 'D', 0}, {"Local", 'C', 10}, {"CondPago", 'C', 10},
             {"Descrip", 'C', 60}, {"Exento", 'F', 0}, {"Cerrada", 'C', 1}, {"NotaVenta", 'C', 8},
             {"Digito", 'C', 1}, {"Moneda", 'C', 15}, {"TipoCambio", 'F', 0}, {"Efectivo", 'C', 15},
             {"Cheques", 'C', 15}, {"TCredito", 'C', 15}, {"Cantidad", 'C', 15}, {"PUnitario", 'C', 15},
             {"Garzon", 'C', 6},
         },
         "TipoDoc;Rut;CodAux;Numero",
         {{"TipNum", "TipoDoc;Numero;ClienProve"}, {"Codigo", "Rut;CodAux;Numero"},
          {"DetFecha", "FechaEmi;Numero"}, {"CodVend", "Garzon;FechaEmi"}, {"CodCage", "Cajero;FechaEmi"},
          {"TipFec", "TipoDoc;FechaEmi;Numero"}, {"FacAnoMes", "Ano;Mes;TipoDoc"},
          {"FactCaja", "FechaEmi;Caja"},
          {"TipVct", "TipoDoc;FechaVct"},  // the due-date reports read one period of one kind
          {"FecUpD", "FecUpD"}}},  // the branch send reads each day's saves
        {"DetFact", CarpetaTabla::Datos,
         {
             {"TipoDoc", 'C', 3}, {"Rut", 'C', 15}, {"CodAux", 'C', 10}, {"Numero", 'C', 10},
             {"Secuencia", 'N', 0}, {"Vendedor", 'C', 6},
             {"FechaEmi", 'D', 0},  // a date (DetFecha)
             {"FechaVct", 'D', 0}, {"Neto", 'F', 0},
             {"Codigo", 'C', 30},  // article or line code (may be "ZZ9DFC")
             {"Descrip", 'C', 70},
             {"Cantidad", 'F', 0},  // a number; purchase lines drop the fraction themselves
             {"PUnitario", 'F', 0}, {"TotalLinDe", 'F', 0},
             {"Descto", 'C', 15},  // text: one percentage or several joined by "/" ("15/10,5/5")
             {"ClientProv", 'C', 3}, {"ProdServ", 'C', 3}, {"FecUpD", 'D', 0}, {"Estado", 'C', 1},
             {"Campo1", 'C', 2}, {"Digito", 'C', 1}, {"Local", 'C', 10},
         },
         "TipoDoc;Rut;CodAux;Numero;Secuencia",
         {{"DetFecha", "FechaEmi;Numero"}, {"TipFact", "TipoDoc;Numero"},
          {"DetFCod", "Codigo;TipoDoc;Rut;CodAux"},
          {"FecUpD", "FecUpD"}}},  // the branch send reads each day's saves
        {"Clientes", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 15},  // RUT digits, or a delivery customer's phone
             {"CodAux", 'C', 10}, {"Digito", 'C', 1}, {"Nombre", 'C', 60}, {"Direccion1", 'C', 60},
             {"Comuna", 'C', 40}, {"Ciudad", 'C', 40}, {"Region", 'C', 15}, {"Pais", 'C', 15},
             {"Telefonos", 'C', 40}, {"EMail", 'C', 60}, {"DiasCredit", 'C', 4}, {"Memo", 'M', 0},
             {"NetoCnt", 'C', 20}, {"FecUpD", 'D', 0}, {"PriCompra", 'C', 10}, {"UltCompra", 'C', 10},
             {"TotCMesAnt", 'N', 0}, {"TotDMesAnt", 'N', 0}, {"TotCmpMes", 'N', 0}, {"TotDeuMes", 'N', 0},
             {"TotCmpHoy", 'N', 0}, {"TotDeuHoy", 'N', 0}, {"Giro", 'C', 60}, {"Represent", 'C', 60},
             {"RSocial", 'C', 45}, {"FechaNac", 'D', 0}, {"LimiteCred", 'F', 0}, {"SaldoCred", 'F', 0},
             {"SobreGiro", 'F', 0}, {"DiasTolera", 'C', 4}, {"TotPtJeAcu", 'F', 0}, {"TotPtJeUti", 'F', 0},
             {"TotPtJeDis", 'F', 0}, {"TipoClient", 'C', 10}, {"TipoPrecio", 'C', 3}, {"Vendedor", 'C', 6},
         },
         "Codigo;CodAux",
         {{"Nombre", "Nombre"}, {"Direccion", "Direccion1"}, {"Ciudad", "Ciudad"}, {"Comuna", "Comuna"},
          {"Giro", "Giro"}, {"Contacto", "Represent"}, {"TipoClie", "TipoClient;Nombre"},
          {"FecUpD", "FecUpD"}}},  // the branch send reads each day's saves
        {"TipoCliente", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 40},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Proveedor", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 15},  // RUT digits as typed
             {"CodAux", 'C', 10}, {"Digito", 'C', 1}, {"Nombre", 'C', 60}, {"Direccion1", 'C', 60},
             {"Comuna", 'C', 40}, {"Ciudad", 'C', 40}, {"Region", 'C', 40}, {"Pais", 'C', 40},
             {"Telefonos", 'C', 40}, {"EMail", 'C', 60}, {"DiasCredit", 'C', 3}, {"Memo", 'M', 0},
             {"NetoCnt", 'C', 20}, {"FecUpD", 'D', 0}, {"PriCompra", 'C', 10}, {"UltCompra", 'C', 10},
             {"TotCMesAnt", 'N', 0}, {"TotDMesAnt", 'N', 0}, {"TotCmpMes", 'N', 0}, {"TotDeuMes", 'N', 0},
             {"TotCmpHoy", 'N', 0}, {"TotDeuHoy", 'N', 0}, {"Represent", 'C', 60}, {"Nacionalid", 'C', 40},
             {"CodPostal", 'C', 15},
         },
         "Codigo;CodAux",
         {{"Direccion", "Direccion1"}, {"Ciudad", "Ciudad"}, {"Comuna", "Comuna"}, {"Nombre", "Nombre"},
          {"FecUpD", "FecUpD"}}},  // the branch send reads each day's saves
        {"ArtMenus", CarpetaTabla::Datos, camposSinUso, "", {}},
        {"Locales", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 50}, {"Direccion", 'C', 60}, {"Comuna", 'C', 40},
             {"Ciudad", 'C', 40}, {"Telefono", 'C', 40}, {"JefeLocal", 'C', 50}, {"Host", 'C', 80},
             {"User", 'C', 40},
             {"Pasword", 'C', 480},  // FTP password, stored ciphered under the station's key
             {"UsaFTP", 'C', 1}, {"Path", 'C', 80}, {"FecUpD", 'D', 0},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Tickets", CarpetaTabla::Datos, camposSinUso, "", {}},
        {"Estados", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 3}, {"Nombre", 'C', 30},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Ubicacion", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 40},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Mermas", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 20},
         },
         "Codigo",
         {}},
        {"TipoMerma", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 40},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"StockDia", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 20}, {"Ingreso", 'F', 0}, {"TotalStock", 'F', 0}, {"OtrSalidas", 'F', 0},
             {"TotalSalidas", 'F', 0}, {"StockReal", 'F', 0}, {"StockIni", 'F', 0},
         },
         "Codigo",
         {}},
        {"StockBakUp", CarpetaTabla::Datos,
         {
             {"FolioStockD", 'C', 10}, {"Codigo", 'C', 20}, {"Nombre", 'C', 50}, {"StockIni", 'F', 0},
             {"Ingreso", 'F', 0}, {"TotalStock", 'F', 0}, {"Ventas", 'F', 0}, {"OtrSalidas", 'F', 0},
             {"TotalSalidas", 'F', 0}, {"StockFinal", 'F', 0}, {"StockReal", 'F', 0}, {"Diferencia", 'F', 0},
         },
         "FolioStockD;Codigo",
         {}},
        {"HistDelvry", CarpetaTabla::Datos,
         {
             {"CodClie", 'C', 15},
             {"NCierre", 'N', 0},  // delivery number per customer: last + 1
             {"Secuencia", 'N', 0},  // a number, so "10" comes after "2" in the key
             {"Codigo", 'C', 60}, {"Descrip", 'C', 120},
             {"Cantidad", 'C', 15},  // texts as on the order line
             {"Precio", 'C', 15}, {"Descto", 'C', 15}, {"Total", 'C', 15},
             {"Fecha", 'D', 0},  // the day of the delivery; shown with weekday and month name
         },
         // Two deliveries of one customer may start with the same product: the key
         // is the delivery and its line; CodClie;Codigo;Secuencia stays as an index.
         "CodClie;NCierre;Secuencia",
         {{"HistDelvry", "CodClie;Codigo;Secuencia"}, {"CodSec", "CodClie;NCierre"}}},
        {"PorDspchar", CarpetaTabla::Datos,
         {
             {"CodClie", 'C', 15},
             {"NCierre", 'N', 0},  // queue number per customer: last + 1
             {"Secuencia", 'N', 0}, {"Nombre", 'C', 60}, {"FolioCierre", 'C', 10}, {"Entregado", 'C', 1},
             {"DifMenu", 'C', 15}, {"Descto", 'C', 15}, {"Total", 'C', 15}, {"Tiempo", 'T', 0},
         },
         "CodClie;NCierre;Secuencia",
         {}},
        {"Dspchado", CarpetaTabla::Datos,
         {
             {"CodClie", 'C', 15},
             {"NCierre", 'N', 0},  // as in PorDspchar
             {"Secuencia", 'N', 0}, {"Nombre", 'C', 60}, {"FolioCierre", 'C', 10}, {"DifMenu", 'C', 15},
             {"Descto", 'C', 15}, {"Total", 'C', 15}, {"Motorista", 'C', 10}, {"Tiempo", 'T', 0},
             {"Entregado", 'C', 1}, {"HoraEntrega", 'C', 10},
         },
         "CodClie;NCierre;Secuencia",
         // The dispatched grid reads the orders on the road, never the
         // delivered history.
         {{"DspEntrega", "Entregado"}}},
        {"Eliminados", CarpetaTabla::Datos,
         {
             {"Secuencia", 'N', 0}, {"Salon", 'C', 6}, {"Numero", 'C', 6}, {"Codigo", 'C', 60},
             {"Fecha", 'D', 0},  // a date: the removals report compares dates
             {"Hora", 'C', 10}, {"FechaCie", 'C', 10}, {"HoraCie", 'C', 10}, {"NCajaCierre", 'C', 10},
             {"FecAbrtaCaja", 'C', 10}, {"HoraAbertura", 'C', 8}, {"FolioCierre", 'C', 10}, {"Cajero", 'C', 6},
             {"Administrador", 'C', 6}, {"Garzon", 'C', 6}, {"Descrip", 'C', 120}, {"Cantidad", 'C', 15},
             {"Precio", 'C', 15}, {"Descto", 'C', 15}, {"Total", 'C', 15}, {"CodElim", 'C', 6},
             {"NCierre", 'N', 0},  // as in CierCmd (index DElimina)
         },
         "Secuencia",
         {{"DElimina", "Salon;Numero;NCierre;Codigo;Secuencia"},
          {"ElimFecha", "Fecha;Salon;Numero;NCierre;Codigo;Secuencia"}}},  // a day's removals (daily close)
        {"Anticipos", CarpetaTabla::Datos,
         {
             {"Rut", 'C', 12},
             {"Fecha", 'C', 10},  // date text: the working date or "28/m/yyyy" of another month
             {"Secuencia", 'N', 0},  // last + 1 per RUT; a number so the key orders it
             {"Ano", 'C', 4}, {"Mes", 'C', 2}, {"Concepto", 'C', 60}, {"Cajero", 'C', 6},
             {"Monto", 'C', 15},  // whole pesos, digits
         },
         // One person may receive two advances on one day: the key takes the
         // sequence; Rut;Fecha stays as the index "Anticipos".
         "Rut;Fecha;Secuencia",
         {{"Anticipos", "Rut;Fecha"}}},
        {"GastosChe", CarpetaTabla::Datos,
         {
             {"Proveedor", 'C', 15}, {"NroCheque", 'C', 10}, {"Secuencia", 'N', 0}, {"NumDoc", 'C', 10},
             {"Fecha", 'C', 10}, {"FechaVcto", 'C', 10},
             {"Ano", 'N', 0},  // numbers, so GasAnMes runs in numeric order
             {"Mes", 'N', 0}, {"Cajero", 'C', 6}, {"LocalVta", 'C', 10}, {"Concepto", 'C', 60},
             {"Monto", 'N', 0},  // whole pesos
             {"FecUpD", 'D', 0}, {"Nombre", 'C', 45},
         },
         "Proveedor;NroCheque;Secuencia",
         {{"GasAnMes", "Ano;Mes"}, {"GastSec", "Secuencia"}}},
        {"ComandaElim", CarpetaTabla::Datos,
         {
             {"Salon", 'C', 6}, {"TipoVenta", 'C', 1},
             {"Numero", 'C', 12},  // table code or a direct/delivery folio (up to 12)
             {"NCierre", 'N', 0},  // as in CierCmd; empty (0) for direct and delivery sales
             {"Secuencia", 'N', 0},
             {"Fecha", 'D', 0},  // a date so TipoVta reads date ranges in order
             {"Cajero", 'C', 6}, {"Total", 'C', 15}, {"NomGarzon", 'C', 30},
             {"Administrador", 'C', 40},  // wide enough for the name one writer stores
         },
         "Salon;TipoVenta;Numero;NCierre;Secuencia",
         {{"TipoVta", "TipoVenta;Fecha"}, {"ElimSec", "Secuencia"}, {"ElimFec", "Fecha"}}},
        {"DetCmdElim", CarpetaTabla::Datos,
         {
             {"Salon", 'C', 6}, {"Numero", 'C', 12},
             {"NCierre", 'N', 0},  // as the header
             {"Codigo", 'C', 60}, {"Secuencia", 'N', 0},
             {"Descrip", 'C', 120},  // the removed line's text, whole
             {"Cantidad", 'C', 15}, {"Total", 'C', 15}, {"Menu", 'C', 1},
         },
         "Salon;Numero;NCierre;Codigo;Secuencia",
         {{"ElimSec", "Secuencia"}}},
        {"RegEntrada", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 6}, {"Fecha", 'D', 0}, {"InOut", 'C', 2}, {"Hora", 'C', 10}, {"Nombre", 'C', 50},
             {"FecUpD", 'D', 0},
         },
         "Codigo;Fecha;InOut",
         {{"RegEntFec", "Fecha;Codigo;InOut"}}},
        {"TipoSalCaja", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 40}, {"FecUpD", 'D', 0},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Garzones", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 50}, {"FecUpD", 'D', 0}, {"Direccion", 'C', 60},
             {"Telefono", 'C', 40}, {"VtaPrecio1", 'C', 8}, {"VtaPrecio2", 'C', 8}, {"VtaPrecio3", 'C', 8},
             {"Motorista", 'C', 10},
         },
         "Codigo",
         {{"Motorista", "Motorista"}, {"Nombre", "Nombre"}}},
        {"Inasistencia", CarpetaTabla::Datos,
         {
             {"Rut", 'C', 12}, {"Fecha", 'C', 10}, {"Secuencia", 'N', 0}, {"Ano", 'C', 4}, {"Mes", 'C', 2},
             {"Concepto", 'C', 60}, {"Cajero", 'C', 6}, {"Dias", 'C', 3}, {"Monto", 'C', 15},
         },
         "Rut;Fecha;Secuencia",  // as Anticipos
         {{"Anticipos", "Rut;Fecha"}}},
        {"VtaDElimina", CarpetaTabla::Datos,
         {
             {"Folio", 'C', 10}, {"Fecha", 'D', 0},
         },
         "Folio;Fecha",
         {}},
        {"DetVtaDElim", CarpetaTabla::Datos,
         {
             {"Folio", 'C', 10}, {"Fecha", 'D', 0}, {"Codigo", 'C', 60}, {"Secuencia", 'N', 0},
         },
         "Folio;Fecha;Codigo;Secuencia",
         {}},
        {"RetiroDinero", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 6}, {"Cajero", 'C', 6},
             {"Fecha", 'D', 0},  // a date (key part): the working date
             {"Secuencia", 'N', 0}, {"Descrip", 'C', 60},
             {"Monto", 'F', 0},  // whole pesos
             {"FecUpD", 'D', 0},
         },
         "Codigo;Cajero;Fecha;Secuencia",
         {{"Secuen", "Secuencia"}, {"RetFec", "Fecha"},  // the withdrawal report reads a date range
          {"RetCajFec", "Cajero;Fecha"}}},  // a register's withdrawals of a day
        {"ISubCompuesto", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 15}, {"Tipo", 'C', 1}, {"Nombre", 'C', 50}, {"Rubro", 'C', 15},
             {"Familia", 'C', 15}, {"FecUpD", 'D', 0}, {"Categoria", 'C', 3}, {"CodBarra", 'C', 20},
         },
         "Codigo",
         {{"IComCodigo", "Tipo;Codigo"}, {"IComNombre", "Tipo;Nombre"}, {"IComCatego", "Categoria;Nombre"},
          {"ICodBarra", "CodBarra"}, {"Nombre", "Nombre"}}},
        {"DSubCompuesto", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 15}, {"CodArt", 'C', 20}, {"Nombre", 'C', 40},
             {"Cantidad", 'F', 0},  // quantity per unit, 3 decimals
             {"Unidad", 'C', 10}, {"Imprime", 'C', 1}, {"FecUpD", 'D', 0},
         },
         "Codigo;CodArt",
         {}},
        {"ConcepMBod", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 40}, {"FecUpD", 'D', 0},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Bodega", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 6},  // digits: "0", "1", "2" fixed, BOD<nnn> for the others
             {"Nombre", 'C', 40}, {"Direccion", 'C', 45},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"TraspBodega", CarpetaTabla::Datos,
         {
             {"Folio", 'C', 10},  // 8 digits zero-padded (counter PGenerales.NotaVent)
             {"Secuencia", 'N', 0}, {"Fecha", 'D', 0}, {"Origen", 'C', 6}, {"Destino", 'C', 6},
             {"Concepto", 'C', 10}, {"Nota", 'C', 60}, {"Codigo", 'C', 20}, {"Descrip", 'C', 60},
             {"Cantidad", 'C', 15},  // quantity in purchase units, as text
             {"UniCmpaIdx", 'C', 2}, {"DescripCmp", 'C', 20}, {"UniVetaIdx", 'C', 2}, {"DescripVta", 'C', 12},
             {"FactorCnv", 'C', 12}, {"FecUpD", 'D', 0},
         },
         "Folio;Secuencia",
         {{"FecTrasp", "Fecha"}, {"UltEnt", "Codigo;Destino;Fecha"}}},
        {"CtaCte", CarpetaTabla::Datos,
         {
             {"Rut", 'C', 15}, {"Secuencia", 'N', 0}, {"TipoVta", 'C', 1}, {"Numero", 'C', 6},
             {"Folio", 'C', 10},
             {"Fecha", 'D', 0},  // the working date; reports select date ranges
             {"Ano", 'C', 4}, {"Mes", 'C', 2}, {"Total", 'F', 0}, {"Estado", 'C', 1}, {"FecUpD", 'D', 0},
         },
         "Rut;Secuencia",
         {{"CtaFecha", "Fecha;Rut;Secuencia"},  // a day's charges in key order (daily close)
          {"CtaAnoMes", "Ano;Mes;Rut"},          // a month's charges per customer
          {"CtaRutFec", "Rut;Fecha;Secuencia"}}},  // one customer's charges of a range
        {"Propinas", CarpetaTabla::Datos,
         {
             {"Cajero", 'C', 6},
             {"Fecha", 'D', 0},  // key part
             {"FechaEmi", 'D', 0}, {"TipoPago", 'C', 2}, {"Propina", 'F', 0}, {"Total", 'C', 15},
         },
         "Cajero;Fecha",
         {{"PropFecEmi", "FechaEmi"}}},  // a month's tips per day
        {"TipoElimPro", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 6}, {"Nombre", 'C', 40}, {"FecUpD", 'D', 0},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"TipoCortesia", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 40}, {"FecUpD", 'D', 0},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Reservas", CarpetaTabla::Datos,
         {
             {"Secuencia", 'N', 0},
             {"Fecha", 'D', 0},  // a date so RsvFec runs in date order; found by the date text
             {"Hora", 'C', 8}, {"Nombre", 'C', 60}, {"Salon", 'C', 6}, {"Mesa", 'C', 6}, {"Comensales", 'C', 4},
             {"Fumadores", 'C', 1}, {"TipoRsv", 'C', 1}, {"Telefono", 'C', 28}, {"Obs", 'C', 60},
             {"ReservaPor", 'C', 30}, {"Ano", 'C', 4}, {"Mes", 'C', 2}, {"Estado", 'C', 1},
             {"Confirma", 'C', 1}, {"FecUpD", 'D', 0},
         },
         "Secuencia",
         {{"ResAnMes", "Ano;Mes"}, {"RsvFec", "Fecha"}, {"Nombre", "Nombre"}}},
        {"CmdNoCobra", CarpetaTabla::Datos,
         {
             {"Salon", 'C', 6}, {"Numero", 'C', 6}, {"FolioCierre", 'C', 10},
             {"NCierre", 'N', 0},  // last + 1 per table and folio
             {"Fecha", 'D', 0},  // working date; a date so CmdFec selects date ranges
             {"Ano", 'C', 4}, {"Mes", 'C', 2}, {"Hora", 'C', 8}, {"FechaCie", 'D', 0}, {"HoraCie", 'C', 8},
             {"NCajaCierre", 'C', 10}, {"FolioApta", 'C', 10}, {"Cajero", 'C', 6}, {"Garzon", 'C', 6},
             {"Descto", 'C', 15}, {"DesctoPesos", 'C', 15}, {"TotNeto", 'C', 15}, {"Total", 'C', 15},
             {"LocalVta", 'C', 10}, {"FecUpD", 'D', 0}, {"Boleta", 'C', 10},
         },
         "Salon;Numero;FolioCierre;NCierre",
         {{"CmdFec", "Fecha"}}},
        {"Kardex", CarpetaTabla::Datos,
         {
             {"Registro", 'N', 0},  // last + 1 by numeric maximum
             {"Codigo", 'C', 20},
             {"Fecha", 'D', 0},  // today; the kardex reports select date ranges
             {"Hora", 'C', 12},  // random number below 1000 followed by the time digits
             {"TipoMov", 'C', 3}, {"Concepto", 'C', 40}, {"Articulo", 'C', 60}, {"EntUnidad", 'F', 0},
             {"SalUnidad", 'F', 0}, {"SaldoUnid", 'F', 0}, {"PrecioCmpa", 'F', 0}, {"EntMonto", 'F', 0},
             {"SalMonto", 'F', 0}, {"SaldMonto", 'F', 0}, {"PrecioPP", 'F', 0},
             {"UnidStock", 'C', 1},  // "1": quantities in stock units (older rows are converted when it is added)
         },
         "Registro;Fecha;Hora",
         {{"KarCod", "Codigo;Registro"},
          {"KarCodFec", "Codigo;Fecha;Registro"}}},  // one article's movements of a date range
        {"PlanCuenta", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 20}, {"Nombre", 'C', 60},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"VContables", CarpetaTabla::Datos,
         {
             {"Numero", 'C', 10}, {"TipoComp", 'C', 3}, {"FechaEmi", 'D', 0}, {"Secuencia", 'N', 0},
             {"Mes", 'C', 2}, {"Ano", 'C', 4}, {"Dia", 'C', 2}, {"CodCuenta", 'C', 20}, {"CtaItem", 'C', 10},
             {"TipoDoc", 'C', 3}, {"FechaVcto", 'D', 0},
         },
         "Numero;TipoComp;FechaEmi;Secuencia",
         {{"VConMes", "Mes;CodCuenta;CtaItem;FechaEmi"}, {"VConCta", "CodCuenta;CtaItem;FechaEmi"},
          {"VConFec", "FechaEmi;Numero"}, {"VConIte", "CtaItem;TipoDoc;Numero"},
          {"VConCod", "CtaItem;CodCuenta;Numero;TipoDoc;FechaVcto"},
          {"VContGene", "CodCuenta;FechaEmi;TipoComp"}, {"VCAnoMes", "Ano;Mes;Dia;Numero"},
          {"VCodAnoM", "CodCuenta;Ano;Mes;Dia;Numero"}}},
        {"VouchAct", CarpetaTabla::Datos, camposSinUso, "", {}},
        {"Compuesto2", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 15}, {"Tipo", 'C', 1}, {"Nombre", 'C', 45}, {"Costo", 'F', 0},
             {"UniCmpaIdx", 'N', 0}, {"UniVtaIdx", 'N', 0}, {"FactorCnv", 'F', 0}, {"AProducir", 'N', 0},
             {"Tombola", 'N', 0}, {"Merma", 'F', 0}, {"NoConcatena", 'C', 1}, {"Porcentaje", 'F', 0},
             {"Nombre2", 'C', 45}, {"FecUpD", 'D', 0},
         },
         "Codigo",
         {{"TipoCodigo", "Tipo;Codigo"}, {"TipoNombre", "Tipo;Nombre"}}},
        {"DetCompuesto2", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 15}, {"CodArt", 'C', 15}, {"Nombre", 'C', 40}, {"Cantidad", 'F', 0},
             {"Unidad", 'C', 10}, {"FecUpD", 'D', 0},
         },
         "Codigo;CodArt",
         {}},
        {"Impresoras", CarpetaTabla::Datos, camposSinUso, "", {}},
        {"TransDoct", CarpetaTabla::Datos,
         {
             {"Rut", 'C', 15},
             {"CodAux", 'C', 10},  // the party's CodAux, whole
             {"TipoDoc", 'C', 3}, {"DocIni", 'C', 10}, {"Secuencia", 'N', 0}, {"FecEmi", 'C', 10},
             {"ClienProv", 'C', 3}, {"Monto", 'F', 0}, {"UbiFis", 'C', 10}, {"FecUbi", 'C', 10},
             {"Estado", 'C', 6}, {"FecEst", 'C', 10},
         },
         "",
         {}},
        {"TransPago", CarpetaTabla::Datos,
         {
             {"Rut", 'C', 15},  // party code (Clientes/Proveedor Codigo)
             {"CodAux", 'C', 10}, {"TipoDoc", 'C', 3}, {"DocIni", 'C', 10}, {"DocPago", 'C', 3},
             {"NDocPago", 'C', 10}, {"Secuencia", 'N', 0}, {"Monto", 'F', 0}, {"MontoDoc", 'F', 0},
             {"Abono", 'F', 0}, {"FecVct", 'C', 10}, {"ClienProv", 'C', 3}, {"FecUpd", 'D', 0},
         },
         "Rut;CodAux;TipoDoc;DocIni;DocPago;NDocPago;Secuencia",
         {{"RutCodAuxDocPagoNDocPago", "Rut;CodAux;DocPago;NDocPago"}}},
        {"ValeDspCh", CarpetaTabla::Datos, camposSinUso, "", {}},
        {"Marcas", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 15}, {"Nombre", 'C', 40},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Bancos", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 40},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Comentar", CarpetaTabla::Datos,
         {
             {"Comentario", 'M', 0},  // the whole note, every line
         },
         "",
         {}},
        {"MovEntreBod", CarpetaTabla::Datos,
         {
             {"LocBod", 'C', 6}, {"Numero", 'C', 10},
         },
         "LocBod;Numero",
         {}},
        {"HisConsClie", CarpetaTabla::Datos,
         {
             {"CodClie", 'C', 15},
             {"NCierre", 'N', 0},  // as in HistDelvry
             {"Secuencia", 'N', 0},
         },
         "CodClie;NCierre;Secuencia",
         {}},
        {"ClasificaPln", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 20}, {"Nombre", 'C', 60},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"ResultadoPln", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 20}, {"Nombre", 'C', 60},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"ItemGastos", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 10}, {"Nombre", 'C', 60},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"TipoDoctos", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 6}, {"Nombre", 'C', 40},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"Impuestos", CarpetaTabla::Datos,
         {
             {"Codigo", 'C', 6}, {"Nombre", 'C', 40},
         },
         "Codigo",
         {{"Nombre", "Nombre"}}},
        {"GrupDat", CarpetaTabla::Programa,
         {
             {"PathDbfs", 'C', 255}, {"EmiteBolFi", 'C', 1},
             {"NValesMesas", 'N', 0},  // copies of table tickets; 0 counts as 1
             {"NValesVenta", 'N', 0},  // copies of counter-sale tickets; 0 counts as 1
             {"ImpFacPto", 'C', 255},
             {"ImpValPto", 'C', 255},  // ports: "COMn", "LPTn", "Arch" or a file path
             {"ImpBolPto", 'C', 255}, {"ImpBarPto", 'C', 255}, {"GabetaPto", 'C', 255}, {"ComandPto", 'C', 255},
             {"ComandPt2", 'C', 255}, {"ComandPt3", 'C', 255}, {"ComandPt4", 'C', 255}, {"ComandPt5", 'C', 255},
             {"ComandPt6", 'C', 255}, {"ComandCod", 'C', 3}, {"ComandCo2", 'C', 3}, {"ComandCo3", 'C', 3},
             {"ComandCo4", 'C', 3}, {"ComandCo5", 'C', 3}, {"ComandCo6", 'C', 3},
             {"NumeroCaja", 'C', 6},  // register of the station -> CajaActual
             {"NumeroEsta", 'C', 3}, {"BolTotDeta", 'C', 1}, {"ValeBoleta", 'C', 1}, {"InformMesa", 'C', 1},
             {"VerConsumo", 'C', 1},
             {"VerTipoPub", 'C', 1},  // -> VistaTipoPub
             {"VerSalonSel", 'C', 1}, {"VerTotales", 'C', 1},
             {"Salon", 'C', 6},  // station's salon -> SalonEstacion
             {"SelVista", 'C', 1}, {"MostrarIcono", 'C', 1}, {"MostrarFoto", 'C', 1}, {"ModiMonitor", 'C', 1},
             {"EmiteVale", 'C', 1}, {"EmiteBolet", 'C', 1}, {"EmiteFactu", 'C', 1}, {"EmiteNCred", 'C', 1},
             {"ImpFacCod", 'C', 10}, {"ImpValCod", 'C', 10}, {"ImpBolCod", 'C', 10}, {"ImpBarCod", 'C', 10},
             {"GabetaCod", 'C', 10}, {"CapDetalle", 'C', 1}, {"CapForPago", 'C', 1}, {"PaswordIn", 'C', 1},
             {"MesaGrafica", 'C', 1}, {"AperturaCaja", 'C', 1}, {"NoEmiteDoc", 'C', 1}, {"TipoEstac", 'C', 1},
             {"ImpFactura", 'C', 1}, {"ImpValeter", 'C', 1}, {"Comanda", 'C', 1}, {"Comanda2", 'C', 1},
             {"Comanda3", 'C', 1}, {"Comanda4", 'C', 1}, {"Comanda5", 'C', 1}, {"Comanda6", 'C', 1},
             {"ImpBoleter", 'C', 1}, {"ImpBarra", 'C', 1}, {"Gabeta", 'C', 1}, {"EstadCaja", 'C', 1},
             {"RecibeVale", 'C', 1},
         },
         "",
         {}},
    };
}

}  // namespace catalogo_tablas
