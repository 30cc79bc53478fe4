/*
 * Turns database tables into CSV files, one kind per call. ExportaCsv checks the kind, opens the
 * ArchivoCsv, passes it to the function for that kind and closes it when the rows are done. Master
 * tables go through RecorreTabla, which reads them whole; the dated kinds go through
 * RecorrePorFecha, which hands each row of the period to a callback. Both report progress through
 * AvanceExportacion, and BuscaPorCodigo supplies the names and costs that live in other tables.
 */
#include "exchange/exportaciones.h"

#include "core/archivocsv.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"

#include <QHash>
#include <vector>

namespace exportaciones_detail {

QString S(TTable& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); }

// A field of the row whose leading key fields are a code, looked up once per
// code: a month of documents names the same few parties and articles again
// and again.
class BuscaPorCodigo {
public:
    // siFalta is what a code that is empty or not found reads as. The index may have more fields
    // than the code, as in "Codigo;CodAux": the search gives only the leading one.
    BuscaPorCodigo(const QString& tabla, const QString& indice, const QString& campo, const QString& siFalta = {})
        : cursor_(PathDatos, tabla, indice), campo_(campo), siFalta_(siFalta)
    {
    }
    QString operator()(const QString& codigo)
    {
        auto it = vistos_.constFind(codigo);
        if (it != vistos_.cend())
            return *it;
        // An empty code is not searched at all.
        const QString v = !codigo.isEmpty() && cursor_.tabla.FindKey({codigo})
                              ? cursor_.tabla.FieldByName(campo_).AsString()
                              : siFalta_;
        // Misses are remembered too, so an unknown code costs one search however many rows carry
        // it. The values last as long as this object and do not follow later changes in the table.
        vistos_.insert(codigo, v);
        return v;
    }

private:
    CursorPropio cursor_;
    QString campo_;
    QString siFalta_;
    QHash<QString, QString> vistos_;
};

void Maximo(const AvanceExportacion& a, qint64 n)
{
    // Either callback may be left empty, and calling an empty std::function throws, hence the test
    // here and in Paso.
    if (a.maximo)
        a.maximo(n);
}
void Paso(const AvanceExportacion& a)
{
    if (a.paso)
        a.paso();
}

// Every row of a master table in its key's order.
template <class Fila>
void RecorreTabla(const QString& tabla, ArchivoCsv& csv, const AvanceExportacion& a, Fila&& fila)
{
    CursorPropio c(PathDatos, tabla, QString());
    TTable& t = c.tabla;
    // The maximum is the row count and each row makes one step, unlike the dated exports, which
    // count days.
    Maximo(a, t.RecordCount());
    for (t.First(); !t.Eof(); t.Next()) {
        // fila only builds the values from the current row; it must leave the cursor there, since
        // Next goes on from it.
        csv.Linea(fila(t));
        Paso(a);
    }
}

void Inventario(ArchivoCsv& csv, const AvanceExportacion& a)
{
    // Headings and values are matched by position alone, here and in the other exports: a new
    // column has to be added at the same place in both lists.
    csv.Linea({"Codigo", "Rubro", "NomRubro", "Familia", "NomFami", "Marca", "NomMarca", "Modelo", "Nombre",
               "Unidad", "Cantidad", "C_Actual", "C_Promedio", "C_Anterior", "Precio1", "Precio2", "Precio3",
               "Utilidad1", "Utilidad2", "Utilidad3", "ExistAct", "ExistMin", "ExistMax"});
    // The three lookups live outside the row callback so that what they remember serves the whole
    // table.
    BuscaPorCodigo rubro(QStringLiteral("Rubros"), QStringLiteral("Codigo"), QStringLiteral("Nombre"));
    BuscaPorCodigo familia(QStringLiteral("Familias"), QStringLiteral("Codigo"), QStringLiteral("Nombre"));
    BuscaPorCodigo marca(QStringLiteral("Marcas"), QStringLiteral("Codigo"), QStringLiteral("Nombre"));
    RecorreTabla(QStringLiteral("Inventario"), csv, a, [&](TTable& t) {
        return QStringList{S(t, "Codigo"),     S(t, "Rubro"),     rubro(S(t, "Rubro")),     S(t, "Familia"),
                           familia(S(t, "Familia")), S(t, "Marca"), marca(S(t, "Marca")),   S(t, "Modelo"),
                           S(t, "Nombre"),     S(t, "Unidad"),    S(t, "CantUnidad"),       S(t, "CostoAct"),
                           S(t, "CostoPro"),   S(t, "CostoAnt"),  S(t, "Precio1"),          S(t, "Precio2"),
                           S(t, "Precio3"),    S(t, "Utilidad1"), S(t, "Utilidad2"),        S(t, "Utilidad3"),
                           S(t, "ExistAct"),   S(t, "ExistMin"),  S(t, "ExistMax")};
    });
}

void ProddeVenta(ArchivoCsv& csv, const AvanceExportacion& a)
{
    csv.Linea({"Codigo", "Descripcion", "Precio", "Imp_Meson", "Imp_Bar", "Imp_CosCal", "Imp_CosFri"});
    // The recipe set the data module opened (plain or the "2" tables).
    const QString tabla = Dt1 && !Dt1->TCompuesto.TableName.isEmpty() ? Dt1->TCompuesto.TableName
                                                                      : QStringLiteral("ICompuesto");
    RecorreTabla(tabla, csv, a, [](TTable& t) {
        // The headings differ from the field names: Imp_Bar takes Cocina, Imp_CosCal takes Cocina2
        // and Imp_CosFri takes Cocina3.
        return QStringList{S(t, "Codigo"), S(t, "Nombre"),  S(t, "Precio"), S(t, "Meson"),
                           S(t, "Cocina"), S(t, "Cocina2"), S(t, "Cocina3")};
    });
}

void Proveedores(ArchivoCsv& csv, const AvanceExportacion& a)
{
    csv.Linea({"Rut", "Digito", "Nombre", "Contacto", "Direccion", "Comuna", "Ciudad", "Telefono"});
    RecorreTabla(QStringLiteral("Proveedor"), csv, a, [](TTable& t) {
        // Rut is filled from Codigo and Contacto from Represent, as in Clientes below.
        return QStringList{S(t, "Codigo"),     S(t, "Digito"), S(t, "Nombre"), S(t, "Represent"),
                           S(t, "Direccion1"), S(t, "Comuna"), S(t, "Ciudad"), S(t, "Telefonos")};
    });
}

void Clientes(ArchivoCsv& csv, const AvanceExportacion& a)
{
    csv.Linea({"Rut", "Digito", "Nombre", "Giro", "Contacto", "Direccion", "Comuna", "Ciudad", "Telefono"});
    RecorreTabla(QStringLiteral("Clientes"), csv, a, [](TTable& t) {
        return QStringList{S(t, "Codigo"),     S(t, "Digito"), S(t, "Nombre"), S(t, "Giro"),     S(t, "Represent"),
                           S(t, "Direccion1"), S(t, "Comuna"), S(t, "Ciudad"), S(t, "Telefonos")};
    });
}

void TraspBodega(ArchivoCsv& csv, const AvanceExportacion& a)
{
    csv.Linea({"Folio", "Secuencia", "Fecha", "Origen", "Destino", "Concepto", "Nota", "Codigo", "Descrip",
               "Cantidad", "Medida"});
    RecorreTabla(QStringLiteral("TraspBodega"), csv, a, [](TTable& t) {
        // The last column, Medida, is read from DescripCmp.
        return QStringList{S(t, "Folio"), S(t, "Secuencia"), S(t, "Fecha"),   S(t, "Origen"),
                           S(t, "Destino"), S(t, "Concepto"), S(t, "Nota"),   S(t, "Codigo"),
                           S(t, "Descrip"), S(t, "Cantidad"), S(t, "DescripCmp")};
    });
}

// The products sold in the three channels, table service first.
void ProductosVta(ArchivoCsv& csv, const PeriodoExportacion& p, const AvanceExportacion& a)
{
    csv.Linea({"Fecha", "Hora", "Cajero", "Salon", "Mesa", "Codigo", "Descrip", "Cantidad", "Precio", "Total"});
    struct Canal {
        const char* tabla;
        const char* salon;   // nullptr: the row's own salon and table number
    };
    // The three tables are walked one after another into the same file, so dates start again with
    // each channel, and so does the progress.
    for (const Canal& canal : {Canal{"DetCierCmd", nullptr}, Canal{"DetCierCmdVtaD", "Vta.D."},
                               Canal{"DetCierCmdDlvry", "Delive"}}) {
        CursorPropio c(PathDatos, QString::fromLatin1(canal.tabla), QStringLiteral("Fecha"));
        TTable& t = c.tabla;
        RecorrePorFecha(t, QStringLiteral("Fecha"), p.desde, p.hasta, a, [&] {
            // Channels with a fixed text have no table number and show the folio instead: a direct
            // sale with folio 120 reads "Vta.D." and 120, while a table row shows its own Salon
            // and Numero.
            const QString salon = canal.salon ? QString::fromLatin1(canal.salon) : S(t, "Salon");
            const QString mesa = canal.salon ? S(t, "Folio") : S(t, "Numero");
            csv.Linea({S(t, "Fecha"), S(t, "Hora"), S(t, "Cajero"), salon, mesa, S(t, "Codigo"), S(t, "Descrip"),
                       S(t, "Cantidad"), S(t, "Precio"), S(t, "Total")});
        });
    }
}

// The values of one document line, already as text, held back until the document's own row has
// been written.
struct LineaDocumento {
    QString codigo, descrip, cantidad, unitario, descto, total, costo;
};

// Sales or purchase documents of the party, each a row followed by its lines.
void Transacciones(ArchivoCsv& csv, const PeriodoExportacion& p, const AvanceExportacion& a)
{
    csv.Linea({"Fecha", "TipoDoc", "Numero", "RutCli", "CodAux", "NomCli", "CodArt", "NomArt", "Cantidad",
               "P_Unitario", "DesctoLin", "TotalLin", "CostoAct", "TotalOp", "Descto", "Neto", "Iva", "Total",
               "Utilidad", "CondPago", "Vendedor"});
    // The party alone decides between sales and purchases; anything other than "PRO" takes its
    // names from Clientes.
    const bool compras = p.parte == QLatin1String("PRO");
    BuscaPorCodigo parte(compras ? QStringLiteral("Proveedor") : QStringLiteral("Clientes"),
                         QStringLiteral("Codigo;CodAux"), QStringLiteral("Nombre"));
    BuscaPorCodigo vendedor(QStringLiteral("Vendedor"), QStringLiteral("Codigo"), QStringLiteral("Nombre"));
    BuscaPorCodigo condicion(QStringLiteral("FPagos"), QStringLiteral("Codigo"), QStringLiteral("Nombre"));
    // An article that is not found costs "0", so the sum below still gets a number and the column
    // is not left blank.
    BuscaPorCodigo costo(QStringLiteral("Inventario"), QStringLiteral("Codigo"), QStringLiteral("CostoAct"),
                         QStringLiteral("0"));
    CursorPropio docs(PathDatos, QStringLiteral("Facturas"), QStringLiteral("FechaEmi;Numero"));
    // The first four fields pick out one document and Secuencia orders its lines; the SetRange
    // below relies on this order.
    CursorPropio det(PathDatos, QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"));
    TTable& f = docs.tabla;
    TTable& d = det.tabla;
    const QString b = QStringLiteral(" ");
    std::vector<LineaDocumento> lineas;
    RecorrePorFecha(f, QStringLiteral("FechaEmi"), p.desde, p.hasta, a, [&] {
        // Documents in state "A" and those of the other party are passed over. Their day has
        // already been counted as progress, because RecorrePorFecha steps before it calls back.
        if (S(f, "Estado") == QLatin1String("A") || S(f, "ClienProve") != p.parte)
            return;
        const QString fecha = S(f, "FechaEmi");
        // The vector is shared by all documents, so it must be emptied for each one.
        lineas.clear();
        double costoDoc = 0;
        d.SetRange({S(f, "TipoDoc"), S(f, "Rut"), S(f, "CodAux"), S(f, "Numero")});
        for (d.First(); !d.Eof(); d.Next()) {
            LineaDocumento l{S(d, "Codigo"), S(d, "Descrip"),    S(d, "Cantidad"), S(d, "PUnitario"),
                             S(d, "Descto"), S(d, "TotalLinDe"), costo(S(d, "Codigo"))};
            // Adds quantity times the article's current cost: 2 at 1500 and 1 at 800 give 3800.
            // The cost comes from the inventory, not from the document line.
            costoDoc += d.FieldByName(QStringLiteral("Cantidad")).AsFloat() * NumeroTexto(l.costo, 6);
            lineas.push_back(std::move(l));
        }
        // The document row goes before its lines but needs their total cost for the profit, which
        // is why the lines were collected first. The seven blanks stand under CodArt to CostoAct.
        csv.Linea({fecha, S(f, "TipoDoc"), S(f, "Numero"), S(f, "Rut"), S(f, "CodAux"), parte(S(f, "Rut")), b, b, b,
                   b, b, b, b, S(f, "TotalOp"), S(f, "Descto"), S(f, "Neto"), S(f, "Iva"), S(f, "Total"),
                   UtilidadDocumento(f.FieldByName(QStringLiteral("Neto")).AsFloat(), costoDoc),
                   condicion(S(f, "CondPago")), vendedor(S(f, "Vendedor"))});
        // The line rows are the mirror image: they repeat the date, leave the document's columns
        // blank and fill the seven article ones. Both kinds have 21 values, like the heading.
        for (const LineaDocumento& l : lineas)
            csv.Linea({fecha, b, b, b, b, b, l.codigo, l.descrip, l.cantidad, l.unitario, l.descto, l.total, l.costo, b,
                       b, b, b, b, b, b, b});
    });
    d.CancelRange();
}

// The sales book of the outside accounting package: no header, some values
// quoted, the amounts joined by ",".
void Libro(ArchivoCsv& csv, const PeriodoExportacion& p, const AvanceExportacion& a)
{
    BuscaPorCodigo cliente(QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"), QStringLiteral("Nombre"));
    CursorPropio docs(PathDatos, QStringLiteral("Facturas"), QStringLiteral("FechaEmi;Numero"));
    TTable& f = docs.tabla;
    const QChar pc(u';'), c(u',');
    RecorrePorFecha(f, QStringLiteral("FechaEmi"), p.desde, p.hasta, a, [&] {
        if (S(f, "Estado") == QLatin1String("A") || S(f, "ClienProve") != QLatin1String("CLI"))
            return;
        // Built by hand because two separators are mixed: Neto 1000, Iva 190 and Total 1190 come
        // out as 1000,0,190,1190, with a fixed 0 after the net and a comma, not a semicolon,
        // before the due date.
        csv.LineaTal(ValorCsv(S(f, "Local")) + pc + ValorCsv(QStringLiteral("1")) + pc + ValorCsv(S(f, "Numero")) + pc +
                     ValorCsv(S(f, "FechaEmi")) + pc + ValorCsv(S(f, "Rut")) + pc + ValorCsv(S(f, "Digito")) + pc +
                     ValorCsv(cliente(S(f, "Rut"))) + pc + S(f, "Neto") + c + QLatin1Char('0') + c + S(f, "Iva") + c +
                     S(f, "Total") + c + ValorCsv(S(f, "FechaVct")) + pc + ValorCsv(S(f, "Vendedor")) + pc +
                     ValorCsv(QStringLiteral("EFE")));
    });
}

// These names must agree with the chain in ExportaCsv: a name added only here would pass the check
// and end up in Transacciones.
const char* const kTipos[] = {"Inventario",   "ProddeVenta", "Proveedores",  "Clientes", "TraspBodega",
                              "ProductosVta", "TransVentas", "TransCompras", "Libro"};

}  // namespace exportaciones_detail

void RecorrePorFecha(TTable& t, const QString& campo, const QDate& desde, const QDate& hasta,
                    const AvanceExportacion& a, const std::function<void()>& fila)
{
    using namespace exportaciones_detail;
    // An invalid or reversed period calls fila for no row, but still reports a maximum of 0.
    if (!desde.isValid() || !hasta.isValid() || desde > hasta) {
        Maximo(a, 0);
        return;
    }
    // Both ends count, hence the + 1: the 1st to the 31st gives 31.
    Maximo(a, desde.daysTo(hasta) + 1);
    QDate dia;
    for (t.FindNearest({desde}); !t.Eof(); t.Next()) {
        const QDate f = t.FieldByName(campo).AsDate();
        // The index order makes this the end: past the last day no later row can belong to the
        // period, and a row without a date means the dated ones are over.
        if (!f.isValid() || f > hasta)
            break;
        if (f < desde)
            continue;
        // Steps once per day that has rows, so three rows on the 5th and one on the 7th make two
        // steps. dia starts invalid, so the first row counts as a new day. Days without rows make
        // no step, and the total can stay below the maximum.
        if (f != dia) {
            dia = f;
            Paso(a);
        }
        // The callback must leave t on this row, because Next continues from it; Transacciones
        // reads its lines through a second cursor for that reason.
        fila();
    }
}

bool EsExportacionCsv(const QString& tipo)
{
    // The comparison is exact, upper and lower case included.
    for (const char* t : exportaciones_detail::kTipos)
        if (tipo == QLatin1String(t))
            return true;
    return false;
}

QString UtilidadDocumento(double neto, double costo)
{
    // With neto 5700 and costo 3800 the quotient is 150 and the result 50. The test for zero keeps
    // the division from giving infinity or not-a-number.
    const double cociente = costo == 0 ? 0 : neto * 100 / costo;
    return FormateaNumero(TextoNumero(cociente - 100), 2);
}

QString ExportaCsv(const QString& tipo, const QString& carpeta, const PeriodoExportacion& periodo,
                   const AvanceExportacion& avance)
{
    using namespace exportaciones_detail;
    // Comes before the ArchivoCsv is made, so an unknown kind touches no file.
    if (!EsExportacionCsv(tipo))
        return {};
    ArchivoCsv csv(carpeta, tipo);
    // TransVentas and TransCompras have no branch of their own and share the last one;
    // periodo.parte, not tipo, tells them apart there, so the two must be passed in agreement.
    if (tipo == QLatin1String("Inventario"))
        Inventario(csv, avance);
    else if (tipo == QLatin1String("ProddeVenta"))
        ProddeVenta(csv, avance);
    else if (tipo == QLatin1String("Proveedores"))
        Proveedores(csv, avance);
    else if (tipo == QLatin1String("Clientes"))
        Clientes(csv, avance);
    else if (tipo == QLatin1String("TraspBodega"))
        TraspBodega(csv, avance);
    else if (tipo == QLatin1String("ProductosVta"))
        ProductosVta(csv, periodo, avance);
    else if (tipo == QLatin1String("Libro"))
        Libro(csv, periodo, avance);
    else
        Transacciones(csv, periodo, avance);
    // Reached only when the rows were written without an exception; the path is returned after the
    // file is closed.
    csv.Cierra();
    return csv.Ruta();
}
