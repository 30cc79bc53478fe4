/*
 * Holds the record layouts of the branch exchange as data and turns a table row into one line of
 * text from them. The table is built once, on first use, and the lookups hand out pointers into
 * it, so writer and reader work from the same field order and rules. LineaEnvio walks a layout and
 * asks TextoCampo for each field's text, which has to come back free of ";" for the field count to
 * hold. The remaining functions build file names, check branch codes and find the field that names
 * a row's branch.
 */
#include "exchange/formatosenvio.h"

#include "core/texto.h"
#include "platform/codificacion.h"
#include "platform/formatos.h"
#include "platform/table.h"

namespace formatosenvio_detail {

// Each rule is a separate bit, so they combine: K | D marks a date that is also part of the key, M
// | R a number whose separator travels as "?" and is put back on receipt.
constexpr unsigned K = kLlaveEnvio, D = kFechaEnvio, M = kMarcaEnvio, R = kDecimalEnvio;

// The position of a field in its list is its position in the line, and the file carries no field
// names. Inserting, removing or moving an entry therefore changes the file format, and both ends
// must change together. The order of the K fields matters too: the receiver joins them in this
// order to open the key and fills the search values in the same order.
std::vector<FormatoEnvio> Construye()
{
    const std::vector<CampoEnvio> cierreDirecto{
        {"Folio", K}, {"Fecha", K | D}, {"Hora"}, {"Ano"}, {"Mes"}, {"Dia"}, {"FolioApta"}, {"Cajero"},
        {"Descto", R}, {"DesctoPesos", R}, {"TotNeto", R}, {"Total", R}, {"Boleta"}, {"LocalVta"}, {"FecUpD", D}};
    // FecUpD stands twice at the end. LineaEnvio writes both, giving 21 fields, while the receiver
    // stores the first copy and requires only 20, because trailing kIgnoradoEnvio entries are not
    // counted as required.
    const std::vector<CampoEnvio> detalleDirecto{
        {"Folio", K}, {"Fecha", K | D}, {"Codigo", K}, {"Secuencia", K}, {"Hora"}, {"FolioApta"}, {"Cajero"},
        {"Descrip"}, {"Cantidad", R}, {"Precio", R}, {"Descto", R}, {"Total", R}, {"Menu"}, {"Cabecera"},
        {"Imprime"}, {"CodMenu"}, {"CabMenu"}, {"DifereCam"}, {"LocalVta"}, {"FecUpD", D},
        {"FecUpD", kIgnoradoEnvio}};
    return {
        {"CmdVta.TXT", "CierCmd", "Fecha", true,
         {{"Salon", K}, {"Numero", K}, {"NCierre", K}, {"FolioCierre"}, {"Fecha", D}, {"Hora"}, {"FechaCie", D},
          {"HoraCie"}, {"NCajaCierre"}, {"FecAbrtaCaja", D}, {"HoraAbertura"}, {"Cajero"}, {"Garzon"}, {"Cliente"},
          {"Descto", R}, {"DesctoPesos", R}, {"TotNeto", R}, {"Total", R}, {"FolioStockD"}, {"Impresora"},
          {"TipoVenta"}, {"Ano"}, {"Mes"}, {"FolioApta"}, {"Boleta"}, {"LocalVta"}, {"FecUpD"}}},
        {"DetCmd.TXT", "DetCierCmd", "Fecha", true,
         {{"Salon", K}, {"Numero", K}, {"NCierre", K}, {"Codigo", K}, {"Secuencia", K}, {"Fecha", D}, {"Hora"},
          {"FechaCie", D}, {"HoraCie"}, {"NCajaCierre"}, {"FecAbrtaCaja"}, {"HoraAbertura"}, {"FolioCierre"},
          {"FolioApta"}, {"Cajero"}, {"Garzon"}, {"Meson"}, {"Menu"}, {"Cabecera"}, {"Imprime"}, {"DifereCam"},
          {"CodMenu"}, {"CabMenu"}, {"Descrip"}, {"ImpresAux"}, {"Cantidad", R}, {"Precio", R}, {"Descto", R},
          {"Total", R}, {"TipoVenta"}, {"LocalVta"}, {"FecUpD", D}}},
        {"CmdVtD.TXT", "CierCmdVtaD", "Fecha", true, cierreDirecto},
        {"DetVtD.TXT", "DetCierCmdVtaD", "Fecha", true, detalleDirecto},
        // Delivery sales travel in the direct-sale layouts; no send writes them.
        {"CmdDly.TXT", "CierCmdDlvry", "Fecha", false, cierreDirecto},
        {"DetDly.TXT", "DetCierCmdDlvry", "Fecha", false, detalleDirecto},
        {"Factu.TXT", "Facturas", "FecUpD", true,
         {{"TipoDoc", K}, {"Rut", K}, {"CodAux", K}, {"Numero", K}, {"Digito"}, {"Vendedor"}, {"Operacion"},
          {"ClienProve"}, {"FechaEmi", D}, {"FechaVct", D}, {"TotalOp", R}, {"Descto", R}, {"Neto", R},
          {"Iva", M | R}, {"Ila", M | R}, {"Total", R}, {"Pagado", R}, {"Saldo", R}, {"Efectivo"}, {"Cheques"},
          {"TCredito"}, {"Descrip"}, {"Cantidad"}, {"PUnitario"}, {"Local"}, {"Estado"}, {"Cerrada"}, {"FecUpD", D}}},
        {"DFact.TXT", "DetFact", "FecUpD", true,
         {{"TipoDoc", K}, {"Rut", K}, {"CodAux", K}, {"Numero", K}, {"Secuencia", K}, {"Digito"}, {"FechaEmi", D},
          {"FechaVct", D}, {"Neto"}, {"Descto", M | R}, {"Codigo"}, {"Descrip"}, {"Cantidad", M | R},
          {"PUnitario", M | R}, {"TotalLinDe"}, {"ProdServ"}, {"Local"}, {"ClientProv"}, {"FecUpD", D}}},
        {"Clien.TXT", "Clientes", "FecUpD", true,
         {{"Codigo", K}, {"CodAux", K}, {"Digito"}, {"Nombre"}, {"Giro"}, {"Represent"}, {"Direccion1"}, {"Comuna"},
          {"Ciudad"}, {"Telefonos"}, {"EMail"}, {"TotPtJeAcu"}, {"TotPtJeUti"}, {"TotPtJeDis"}, {"LimiteCred"},
          {"SaldoCred"}, {"SobreGiro"}, {"DiasCredit"}, {"DiasTolera"}, {"TipoClient"}, {"TipoPrecio"},
          {"Vendedor"}, {"FecUpD", D}}},
        {"Prove.TXT", "Proveedor", "FecUpD", true,
         {{"Codigo", K}, {"CodAux", K}, {"Digito"}, {"Nombre"}, {"Represent"}, {"Direccion1"}, {"Comuna"},
          {"Ciudad"}, {"Region"}, {"Pais"}, {"Nacionalid"}, {"CodPostal"}, {"Telefonos"}, {"EMail"}, {"FecUpD", D}}},
        {"Docto.TXT", "Doctos", "FecUpD", true,
         {{"Rut", K}, {"CodAux", K}, {"TipoDoc", K}, {"DocIni", K}, {"DocPago", K}, {"NDocPago", K}, {"FecEmi", D},
          {"FecVct", D}, {"Monto"}, {"Moneda"}, {"Capital", R}, {"Interes", R}, {"Banco"}, {"Ubifis"},
          {"FecUbi", D}, {"Estado"}, {"FecEst", D}, {"Pagado"}, {"FecPago", D}, {"Cambio"}, {"Local"},
          {"ClienProv"}, {"FecUpD", D}}},
        {"Cajas.TXT", "Caja", "FecUpD", true,
         {{"Caja", K}, {"Fecha", K | D}, {"Hora", K}, {"Estacion"}, {"ValeDsp"}, {"CodigoDoc"}, {"NumeroDoc"},
          {"Descrip"}, {"Estado"}, {"Local", kOrigenEnvio}, {"Cajero"}, {"FolioAprtra"}, {"Debito", M | R},
          {"VtaTentativa", M | R}, {"VentaDia", M | R}, {"Pagado", M | R}, {"DebitoEfe", M | R},
          {"DebitoChe", M | R}, {"DebitoTar", M | R}, {"DebitoDeb", M | R}, {"DebitoRst", M | R},
          {"DebitoOtd", M | R}, {"Credito", M | R}, {"Retiros", M | R}, {"Descuento", M | R}, {"M20000", M | R},
          {"M10000", M | R}, {"M5000", M | R}, {"M2000", M | R}, {"M1000", M | R}, {"M500", M | R},
          {"M100", M | R}, {"M50", M | R}, {"M10", M | R}, {"MDolar", M | R}, {"MEuro", M | R},
          {"MLibra", M | R}, {"MReal", M | R}, {"MOtra", M | R}, {"Ingreso", M | R}, {"Egreso", M | R},
          {"FecCierre", D}, {"FecUpD", D}}},
    };
}

// A field's text as the exchange carries it.
QString TextoCampo(TTable& t, const CampoEnvio& c)
{
    // A column the table lacks gives an empty text instead of an error. LineaEnvio still adds its
    // ";", so the fields after it keep their places.
    if (!t.HasField(QString::fromLatin1(c.campo)))
        return {};
    TField f = t.FieldByName(QString::fromLatin1(c.campo));
    // Null and empty text look alike in the line. On receipt an empty number or date becomes null
    // again, but an empty text stays an empty string.
    if (f.IsNull())
        return {};
    QString v;
    switch (f.DataType()) {
    case TFieldType::Fecha: v = EscribeFechaCorta(f.AsDate()); break;
    case TFieldType::Entero: v = QString::number(f.AsLargeInt()); break;
    case TFieldType::Flotante: v = TextoNumero(f.AsFloat()); break;
    default: v = f.AsString(); break;
    }
    // Only the first separator is replaced: with "," as the separator, "12,5" leaves as "12?5". A
    // receiver using "." turns it into "12.5" if the field also carries R.
    if (c.reglas & kMarcaEnvio) {
        const int i = int(v.indexOf(Formato().SeparadorDecimal));
        if (i >= 0)
            v.replace(i, 1, QLatin1Char('?'));
    }
    // No value may split the record or the line, and none carries a control
    // character, which the receiver refuses.
    v.replace(QLatin1Char(';'), QLatin1Char(','));
    return QuitaControles(v);
}

}  // namespace formatosenvio_detail

const std::vector<FormatoEnvio>& FormatosEnvio()
{
    // Built on the first call and never changed afterwards, so references and pointers into it
    // stay valid until the program ends.
    static const std::vector<FormatoEnvio> formatos = formatosenvio_detail::Construye();
    return formatos;
}

// Ignores case and returns nullptr for an unknown suffix, CCrda.TXT included, since that one has
// no layout.
const FormatoEnvio* BuscaFormatoEnvio(const QString& sufijo)
{
    for (const FormatoEnvio& f : FormatosEnvio())
        if (sufijo.compare(QLatin1String(f.sufijo), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The list is spelled out here and does not consult enviado, so the two must be kept in step. A
// suffix missing from the layouts would put a nullptr in the result.
std::vector<const FormatoEnvio*> FormatosEscritos()
{
    std::vector<const FormatoEnvio*> r;
    for (const char* s : {"CmdVta.TXT", "DetCmd.TXT", "CmdVtD.TXT", "DetVtD.TXT", "Factu.TXT", "DFact.TXT",
                          "Clien.TXT", "Prove.TXT", "Docto.TXT", "Cajas.TXT"})
        r.push_back(BuscaFormatoEnvio(QString::fromLatin1(s)));
    return r;
}

QStringList SufijosEnvio()
{
    QStringList r;
    for (const FormatoEnvio& f : FormatosEnvio())
        r << QString::fromLatin1(f.sufijo);
    // CCrda.TXT is a file name without a record layout, so it is added by hand and ImportaLocal,
    // which loops over the layouts, does not read it.
    r << QStringLiteral("CCrda.TXT");
    return r;
}

// Code "03" with "CmdVta.TXT" gives "E03CmdVta.TXT". The code is not checked here; ImportaLocal
// calls CodigoLocalValido first.
QString NombreArchivoEnvio(const QString& codigo, const QString& sufijo)
{
    return QStringLiteral("E") + codigo + sufijo;
}

// The code becomes part of a path, so anything that could lead to another folder is refused, and
// so is a NUL character, which would end the name early in a C string.
bool CodigoLocalValido(const QString& codigo)
{
    return !codigo.isEmpty() && !codigo.contains(QLatin1Char('/')) && !codigo.contains(QLatin1Char('\\')) &&
           !codigo.contains(QLatin1String("..")) && !codigo.contains(QChar(0));
}

const CampoEnvio* CampoOrigenEnvio(const FormatoEnvio& formato)
{
    for (const CampoEnvio& c : formato.campos)
        if (c.reglas & kOrigenEnvio)
            return &c;
    return nullptr;
}

// Works on the row the table is already on and does not move it. The last field is closed with ";"
// as well, so values 7, empty and 3 give "7;;3;", and the receiver takes a line without that final
// ";" as cut. CR LF is added after the conversion, since TextoCampo strips control characters only
// from values.
QByteArray LineaEnvio(TTable& tabla, const FormatoEnvio& formato)
{
    QString linea;
    for (const CampoEnvio& c : formato.campos) {
        linea += formatosenvio_detail::TextoCampo(tabla, c);
        linea += QLatin1Char(';');
    }
    return AWindows1252(linea) + "\r\n";
}
