/*
 * Builds the account reports of customers and suppliers: one party's statement, open balances,
 * falling-due invoices and payment documents, and their all-accounts counterparts. A report does
 * its work in its constructor: it reads the global parameters, walks Facturas or Doctos, writes
 * the accepted rows to its own temporary work table while adding up resumen_, then fills a
 * MarcoCta and hands it to Presenta, which lays out the page and attaches the table. The globals
 * (the Parametro values, ModoLlamada, TituloInforme) must therefore be set before a report is
 * constructed. Header amounts and totals are formatted as text when the frame is filled, so that
 * has to come after the walk.
 */
#include "accounts/informescuentas.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "platform/table.h"
#include "reports/bandasinforme.h"
#include "reports/tablatrabajo.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace informescuentas_detail {

// One layout serves two kinds of row: a document row fills TipoDoc to NDocto, Monto and Cargo,
// while a payment row fills TipDocPag, DocIni, FecVct and Abono. FechaVct is stored as text
// already formatted, but FecVct as a date, so their columns need different types.
const char* const kDefEstado =
    "Secuencia :N:00:0:TipoDoc   :C:03:0:PriCompra :C:10:0:UltCompra :C:10:0:Pagado    :N:00:0:"
    "Adeudado  :N:00:0:FechaEmi  :C:10:0:FechaVct  :C:10:0:NDocto    :C:08:0:TipDocPag :C:03:0:"
    "DocIni    :C:08:0:FecVct    :D:00:0:Monto     :N:00:0:Cargo     :N:00:0:Abono     :N:00:0:"
    "Saldo     :N:10:0:";
// Has no Nombre field, so rows for it must be written without a name; kDefTodosSaldos is the
// layout that carries one.
const char* const kDefSaldos =
    "Secuencia :N:00:0:PriCompra :C:10:0:UltCompra :C:10:0:Pagado    :N:00:0:Adeudado  :N:00:0:"
    "TipoDoc   :C:03:0:FechaEmi  :C:10:0:FechaVct  :C:10:0:NDocto    :C:08:0:Debito    :N:00:0:"
    "Credito   :N:00:0:Saldo     :N:10:0:";
// Dates are kept as dates here, unlike in the balance layouts, and are turned into text when the
// row is printed.
const char* const kDefDoctosPago =
    "TipoDoc  :C:06:0:Estado   :C:06:0:Ubicacion:C:06:0:Secuencia:N:00:0:NDocto   :C:08:0:"
    "Nombre   :C:30:0:FechaEmi :D:50:0:FechaVct :D:00:0:Monto    :N:00:0:NomEstado:C:30:0:"
    "NomUbicac:C:30:0:";
const char* const kDefTodosEstado =
    "TipoDoc   :C:03:0:Secuencia :N:00:0:Nombre    :C:50:0:PriCompra :C:10:0:UltCompra :C:10:0:"
    "Pagado    :N:00:0:Adeudado  :N:00:0:FechaEmi  :C:10:0:FechaVct  :C:10:0:NDocto    :C:08:0:"
    "Debito    :N:00:0:Credito   :N:00:0:Saldo     :N:00:0:";
const char* const kDefTodosSaldos =
    "Secuencia :N:00:0:PriCompra :C:10:0:UltCompra :C:10:0:Nombre    :C:50:0:Pagado    :N:00:0:"
    "Adeudado  :N:00:0:TipoDoc   :C:03:0:FechaEmi  :C:10:0:FechaVct  :C:10:0:NDocto    :C:08:0:"
    "Debito    :N:00:0:Credito   :N:00:0:Saldo     :N:10:0:";

// Fields of a table or of a range reader alike.
template <class Filas>
qint64 Pesos(Filas& t, const char* campo) { return std::llround(t.FieldByName(QString::fromLatin1(campo)).AsFloat()); }
// Works on a table or a range reader, since both offer FieldByName. The text comes back untrimmed,
// so callers trim where padding would spoil a comparison.
template <class Filas>
QString Txt(Filas& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); }
template <class Filas>
QDate Fecha(Filas& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsDate(); }
// An invalid date becomes an empty text, which leaves the cell blank.
QString TextoFecha(const QDate& d) { return d.isValid() ? EscribeFechaCorta(d) : QString(); }
QString Miles(qint64 n) { return FormateaMiles(QString::number(n)); }
// Padded on the left to 12 characters so that the header amounts line up under one another.
QString MilesCabecera(qint64 n) { return AlineaTexto(Miles(n), QStringLiteral("D"), 12); }
// Numero as a whole number, without its leading zeros.
QString NumeroSinCeros(const QString& numero)
{
    // Text without a digit is kept, only trimmed; otherwise "00012345" prints as "12345". Meant
    // for display: matching payments to documents uses the stored number instead.
    const QString digitos = ExtraeDigitos(numero);
    return digitos.isEmpty() ? numero.trimmed() : QString::number(digitos.toLongLong());
}
bool MismoTexto(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The defaults describe a party that was not found: the header then prints a notice, and zero
// credit days leave due dates where they are.
struct Parte {
    bool encontrada = false;
    QString nombre, direccion, telefonos, ciudad;
    int diasCredito = 0;
};

Parte BuscaParte(bool cliente, const QString& codigo, const QString& codAux)
{
    Parte p;
    // Customers and suppliers sit in separate tables read through the same field names, so the
    // flag only has to choose the table. The key values must follow the order of the index, Codigo
    // then CodAux.
    CursorPropio c(PathDatos, cliente ? QStringLiteral("Clientes") : QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    if (!c.tabla.FindKey({codigo, codAux}))
        return p;
    p.encontrada = true;
    p.nombre = Txt(c.tabla, "Nombre");
    p.direccion = Txt(c.tabla, "Direccion1");
    p.telefonos = Txt(c.tabla, "Telefonos");
    p.ciudad = Txt(c.tabla, "Ciudad");
    // The credit days are read as text and normalised to no decimals before becoming an integer.
    // TFCtasAllPorVencer repeats the same conversion to size its search window, so the two must
    // change together.
    p.diasCredito = int(EnteroTexto(FormateaNumero(Txt(c.tabla, "DiasCredit"), 0)));
    return p;
}

// Names (and credit days) of the parties of the all-accounts reports, each
// looked up once.
class NombresPartes {
public:
    explicit NombresPartes(bool cliente) : cliente_(cliente) {}
    // The reference points into the hash, and a later call that inserts another party can move the
    // entries. Use it or copy from it before calling again.
    const Parte& De(const QString& codigo, const QString& codAux)
    {
        // The separator keeps different pairs apart: without it, code "12" with "3" and code "1"
        // with "23" would share an entry. Parties not found are stored as well, so they are not
        // searched for again.
        const QString llave = codigo + QChar(1) + codAux;
        auto it = partes_.find(llave);
        if (it == partes_.end())
            it = partes_.insert(llave, BuscaParte(cliente_, codigo, codAux));
        return *it;
    }

private:
    bool cliente_;
    QHash<QString, Parte> partes_;
};

// The due date of a document: its own, or with "TOLERANCIA" that many credit days later.
QDate Vencimiento(const QDate& fechaVct, int diasCredito, bool tolerancia)
{
    // An invalid due date is returned as it is, and Periodo::Contiene then rejects it. With
    // tolerance, a document due 10 March with 30 credit days counts as due 9 April.
    if (!tolerancia || !fechaVct.isValid())
        return fechaVct;
    return FechaDeTexto(SumaPeriodo(diasCredito, 0, fechaVct));
}

// Must match in capitals; any other value leaves the documents' own due dates in force.
bool Tolerancia() { return Parametro17.trimmed() == QLatin1String("TOLERANCIA"); }

// ---------------------------------------------------------------------------
// The frame shared by every account report.

enum class TipoCol { Texto, Monto, Fecha };

// titulo and campo are bare pointers, so they have to be string literals or otherwise outlive the
// column. campo is both the work-table field and the name by which a total finds its column.
struct ColCta {
    ColCta(const char* t, const char* c, double x0, double a, TipoCol tp = TipoCol::Texto,
           std::function<bool(Contexto&)> v = {})
        : titulo(t), campo(c), x(x0), ancho(a), tipo(tp), vacia(std::move(v))
    {
    }
    const char* titulo;
    const char* campo;
    double x, ancho;
    TipoCol tipo;
    // Left empty on the rows it says (the statement's document or payment columns).
    std::function<bool(Contexto&)> vacia;
};

// Everything that differs between the reports' pages. The constructors fill it as a local object,
// so nothing that runs at print time may refer back to it.
struct MarcoCta {
    QString titulo;
    bool conParte = false;
    Parte parte;
    QStringList lineas;                         // centred under the title
    QVector<QPair<QString, QString>> montos;    // header amounts, at the right
    std::vector<ColCta> columnas;
    QVector<QPair<QString, QString>> totales;   // summary: field of the column -> text
};

// Height at which the column titles start; the band's height and both rules are measured from it.
// The header blocks above must end before the upper rule at 41.
constexpr double kFilaColumnas = 42;

void ArmaMarco(Reporte& r, const MarcoCta& m)
{
    const double ancho = r.AnchoUtil();
    r.titulo = m.titulo;
    Banda& c = r.EncabezadoPagina;
    c.Alto(kFilaColumnas + 6);
    c.Etiqueta(NombreEmpresa, 0, 0, 110, 5).Negrita().Puntos(10);
    SelloPaginaInforme(c, ancho);
    c.Etiqueta(m.titulo, 40, 6, ancho - 80, 6).Centrado().Negrita().Puntos(12);
    // Centred lines advance 4.5 each: two of them occupy 12.5 to 21.5. A third would run down
    // beside the party data and amounts, which begin at 21, and share part of their width.
    double y = 12.5;
    for (const QString& l : m.lineas) {
        c.Etiqueta(l, 30, y, ancho - 60, 4.5).Centrado();
        y += 4.5;
    }
    if (m.conParte) {
        // Shown in place of the name, address and telephones when the lookup failed, so that the
        // report still prints; the city is left blank.
        const QString falta = QStringLiteral("** No encontrado **");
        const QPair<const char*, QString> lineas[] = {
            {"Nombre:", m.parte.encontrada ? m.parte.nombre : falta},
            {"Direccion:", m.parte.encontrada ? m.parte.direccion : falta},
            {"Telefonos:", m.parte.encontrada ? m.parte.telefonos : falta},
            {"Ciudad:", m.parte.encontrada ? m.parte.ciudad : QString()}};
        double yp = 21;
        for (const auto& [etiqueta, valor] : lineas) {
            c.Etiqueta(QString::fromLatin1(etiqueta), 0, yp, 20, 4.5).Negrita();
            c.Etiqueta(valor, 20, yp, 90, 4.5);
            yp += 4.5;
        }
    }
    // Starts level with the party data. Four amounts, as the statement has, end at 39; a fifth
    // would end at 43.5 and cross the rule at 41.
    double ym = 21;
    for (const auto& [etiqueta, valor] : m.montos) {
        c.Etiqueta(etiqueta, ancho - 95, ym, 60, 4.5).Negrita().Derecha();
        c.Etiqueta(valor, ancho - 35, ym, 35, 4.5).Derecha();
        ym += 4.5;
    }
    c.Linea(0, kFilaColumnas - 1, ancho, kFilaColumnas - 1);
    c.Linea(0, kFilaColumnas + 5, ancho, kFilaColumnas + 5);

    r.Detalle.Alto(4.5);
    for (const ColCta& col : m.columnas) {
        Elemento& t = c.Etiqueta(QString::fromLatin1(col.titulo), col.x, kFilaColumnas, col.ancho, 5).Negrita().Puntos(8);
        const QString campo = QString::fromLatin1(col.campo);
        const TipoCol tipo = col.tipo;
        // Copied, like the field name and type, because the lambda below runs when rows are
        // printed, after the constructor that owned the columns has returned.
        const auto vacia = col.vacia;
        Elemento& d = r.Detalle.Expresion(
            [campo, tipo, vacia](Contexto& x) -> QString {
                // Tested before the value is read, so an amount column that does not apply to the
                // row prints blank and not as a zero.
                if (vacia && vacia(x))
                    return {};
                switch (tipo) {
                case TipoCol::Monto: return Miles(std::llround(x.Numero(campo)));
                case TipoCol::Fecha: {
                    const QVariant v = x.Valor(campo);
                    // Accepts either form of date: a real date is formatted here, and a field that
                    // already holds text is passed through.
                    return v.typeId() == QMetaType::QDate ? TextoFecha(v.toDate()) : v.toString();
                }
                case TipoCol::Texto: break;
                }
                return x.Texto(campo);
            },
            col.x, 0.3, col.ancho, 4.2);
        d.Puntos(8);
        if (col.tipo == TipoCol::Monto) {
            t.Derecha();
            d.Derecha();
        }
    }

    r.PieResumen.Alto(9);
    r.PieResumen.Linea(0, 1, ancho, 1);
    r.PieResumen.Etiqueta(QStringLiteral("Total Cuenta..."), 0, 2.5, 50, 5).Negrita();
    // A total is placed by field name under the first column that shows that field. If no column
    // shows it, the total is not printed, so renaming a column's field means renaming it here too.
    for (const auto& [campo, texto] : m.totales)
        for (const ColCta& col : m.columnas)
            if (campo == QLatin1String(col.campo)) {
                // The box starts 10 further left to make room for totals wider than the detail
                // amounts, and is 10 wider so that the right edge stays put: Saldo at 174 with
                // width 21 gives 164 to 195, still ending with its column.
                r.PieResumen.Etiqueta(texto, col.x - 10, 2.5, col.ancho + 10, 5).Negrita().Derecha().Puntos(8);
                break;
            }
}

// The frame laid out and the work table walked from its first row.
void Presenta(Reporte& r, TTable& w, const MarcoCta& m)
{
    // The bands are laid out before the data is attached. The table was left on the last row
    // written, hence the move to the first one in between.
    ArmaMarco(r, m);
    w.First();
    r.Datos(w);
}

// Detail columns of the open-balance and falling-due reports of one party.
std::vector<ColCta> ColumnasSaldos(bool conNombre)
{
    // The name column takes the first 54 units plus a gap of 2, and the remaining columns move
    // right by that much.
    const double d = conNombre ? 56 : 0;
    std::vector<ColCta> c;
    if (conNombre)
        c.push_back({"Nombre", "Nombre", 0, 54});
    c.push_back({"Tipo", "TipoDoc", d + 0, 12});
    c.push_back({"F/Emision", "FechaEmi", d + 14, 20});
    c.push_back({"F/Vencimiento", "FechaVct", d + 36, 22});
    c.push_back({"Numero", "NDocto", d + 60, 18});
    c.push_back({"Debito", "Debito", d + 80, 20, TipoCol::Monto});
    c.push_back({"Credito", "Credito", d + 102, 20, TipoCol::Monto});
    // Narrower when the name is shown, to hold the right edge in: 56 + 124 + 16 ends at 196, where
    // a width of 22 would end at 202. Without the name it ends at 146.
    c.push_back({"Saldo", "Saldo", d + 124, conNombre ? 16.0 : 22.0, TipoCol::Monto});
    return c;
}

// The amounts become text at the moment of the call, so it has to come after the last row has been
// summed.
QVector<QPair<QString, QString>> TotalesSaldos(const ResumenInformeCta& r)
{
    return {{QStringLiteral("Debito"), Miles(r.debitos)},
            {QStringLiteral("Credito"), Miles(r.creditos)},
            {QStringLiteral("Saldo"), Miles(r.saldos)}};
}

// Used by the reports of one party; any value other than exactly "Cliente" means supplier. The
// all-accounts reports decide by ModoLlamada instead.
bool ClienteEnParametros() { return Parametro3 == QLatin1String("Cliente"); }
QString ClaseParte(bool cliente) { return cliente ? QStringLiteral("CLI") : QStringLiteral("PRO"); }

// The documents of one party that its statement and open balances list.
bool DocumentoListado(const QString& tipo)
{
    // "AVT" lists that kind alone, "AVT2" adds it to invoices and credit notes, and anything else,
    // blank included, lists FAC and NCR only.
    const QString avt = Parametro29.trimmed();
    const bool fac = tipo == QLatin1String("FAC"), ncr = tipo == QLatin1String("NCR"), esAvt = tipo == QLatin1String("AVT");
    if (avt == QLatin1String("AVT"))
        return esAvt;
    if (avt == QLatin1String("AVT2"))
        return fac || ncr || esAvt;
    return fac || ncr;
}

// Walks one party's documents of its kind, leaving out annulled ones, in Numero order.
template <typename Cada>
void RecorreDocumentosParte(bool cliente, Cada&& cada)
{
    // The range fixes the first two index fields, the party's code and auxiliary code, which
    // leaves Numero to order the rows inside it.
    CursorPropio c(PathDatos, QStringLiteral("Facturas"), QStringLiteral("Rut;CodAux;Numero"));
    TTable& f = c.tabla;
    f.SetRange({Parametro1, Parametro4});
    const QString clase = ClaseParte(cliente);
    for (f.First(); !f.Eof(); f.Next()) {
        // The range goes by code alone and does not tell customer documents from supplier ones, so
        // the kind of party is checked on each row.
        if (Txt(f, "Estado") == QLatin1String("A") || Txt(f, "ClienProve") != clase)
            continue;
        // The callback receives the live cursor, not a copy: it may read fields but must not move
        // it, or the walk would skip or repeat rows.
        cada(f);
    }
}

// One document's line of a balances-shaped work table.
struct LineaCta {
    QString tipo, emision, vence, numero;
    // Kept apart from the three printed amounts because a report may rearrange those: the
    // all-accounts statement turns a credit note's around and leaves this pair untouched.
    qint64 pagado = 0, adeudado = 0;     // as the document stands
    qint64 debito = 0, credito = 0, saldo = 0;
};

// Serves layouts with and without a Nombre field: a null nombre skips that field, and a pointer
// must be given only for a table that has it.
void EscribeLineaCta(TTable& w, int secuencia, const LineaCta& l, const QString* nombre = nullptr)
{
    EscribeFila(w, true, [&] {
        w.FieldByName(QStringLiteral("Secuencia")) = qint64(secuencia);
        w.FieldByName(QStringLiteral("Pagado")) = l.pagado;
        w.FieldByName(QStringLiteral("Adeudado")) = l.adeudado;
        if (nombre)
            w.FieldByName(QStringLiteral("Nombre")) = *nombre;
        w.FieldByName(QStringLiteral("TipoDoc")) = l.tipo;
        w.FieldByName(QStringLiteral("FechaEmi")) = l.emision;
        w.FieldByName(QStringLiteral("FechaVct")) = l.vence;
        w.FieldByName(QStringLiteral("NDocto")) = NumeroSinCeros(l.numero);
        w.FieldByName(QStringLiteral("Debito")) = l.debito;
        w.FieldByName(QStringLiteral("Credito")) = l.credito;
        w.FieldByName(QStringLiteral("Saldo")) = l.saldo;
    });
}

// A Facturas row as the balances list it: the total owed, what was paid and what is left.
template <class Filas>
LineaCta LineaDeFactura(Filas& f, const QString& vence)
{
    LineaCta l;
    l.tipo = Txt(f, "TipoDoc");
    l.emision = TextoFecha(Fecha(f, "FechaEmi"));
    l.vence = vence;
    l.numero = Txt(f, "Numero");
    // An invoice of 100,000 with 40,000 paid becomes debit 100,000, credit 40,000 and balance
    // 60,000. The balance is read from the stored Saldo and not worked out from the other two.
    l.pagado = l.credito = Pesos(f, "Pagado");
    l.adeudado = l.saldo = Pesos(f, "Saldo");
    l.debito = Pesos(f, "Total");
    return l;
}

// The account's lines of a Facturas row into a balances-shaped work table.
template <class Filas>
void LineaSaldos(TTable& w, int secuencia, Filas& f, const QString& fechaVct, const QString& nombre = {},
                 bool conNombre = false)
{
    EscribeLineaCta(w, secuencia, LineaDeFactura(f, fechaVct), conNombre ? &nombre : nullptr);
}

// Does not count the line; callers that use it directly set resumen_.lineas from their own
// counter.
void SumaLinea(ResumenInformeCta& r, const LineaCta& l)
{
    r.debitos += l.debito;
    r.creditos += l.credito;
    r.saldos += l.saldo;
}

// Adds a row and counts it. Callers number their rows with resumen_.lineas + 1, so it must run
// once after each row written, or sequence numbers would repeat.
template <class Filas>
void Suma(ResumenInformeCta& r, Filas& f)
{
    // Only the amounts are needed here, so the due date is passed empty.
    SumaLinea(r, LineaDeFactura(f, {}));
    ++r.lineas;
}

// The period of the all-accounts reports; invalid dates list nothing.
struct Periodo {
    QDate desde, hasta;
    // A reversed period is as invalid as an unreadable date. The reports then skip the reading and
    // still print their frame with zero totals.
    bool Valido() const { return desde.isValid() && hasta.isValid() && desde <= hasta; }
    // Both end dates belong to the period, and an invalid date belongs to none.
    bool Contiene(const QDate& d) const { return d.isValid() && desde <= d && d <= hasta; }
};
Periodo PeriodoDeParametros(const QString& desde, const QString& hasta)
{
    return {FechaDeTexto(desde), FechaDeTexto(hasta)};
}

// Reads the Facturas rows of one kind and party kind issued in the period,
// through the index TipoDoc;FechaEmi;Numero: only the period's rows.
template <typename Cada>
void RecorrePeriodo(const QString& tipo, const QString& clase, const Periodo& p, Cada&& cada)
{
    // The bounds pair one document kind with the first and last dates, so the rows read lie
    // together in the index; the kind of party is an added filter. Annulled documents still come
    // through, and it is up to the callback to drop them.
    LecturaRango r(PathDatos, QStringLiteral("Facturas"),
                   {QStringLiteral("TipoDoc;FechaEmi;Numero"), {tipo, p.desde}, {tipo, p.hasta}},
                   {{QStringLiteral("ClienProve"), clase}});
    while (r.Siguiente())
        cada(r);
}

}  // namespace informescuentas_detail

// The work table is created before the derived constructor's body runs, ready to be filled. llave
// sets the order in which the rows are printed.
InformeCuenta::InformeCuenta(const char* definicion, const char* llave)
    : datos_(std::make_unique<TablaTrabajo>(QString::fromLatin1(definicion), QString::fromLatin1(llave)))
{
    // Set here so that the paper is already chosen when ArmaMarco asks for the usable width.
    QR.papel = Papel::Carta;
    QR.orientacion = Orientacion::Vertical;
}

// Defined where TablaTrabajo is a complete type, which the unique_ptr needs in order to delete it.
InformeCuenta::~InformeCuenta() = default;

// The table belongs to the report, so the reference held by the print data stays good as long as
// the report lives.
TTable& InformeCuenta::Datos() { return datos_->tabla; }

// ---------------------------------------------------------------------------

TFCliEstCuenta::TFCliEstCuenta() : InformeCuenta(informescuentas_detail::kDefEstado, "Secuencia")
{
    using namespace informescuentas_detail;
    const bool cliente = ClienteEnParametros();
    TTable& w = Datos();

    // The party's payment documents, read once, by the document kind and number they paid.
    struct Pago {
        QString tipo, docIni;
        QDate vence;
        qint64 monto;
    };
    // Loading the payments first saves a search in Doctos for every document. Payments of
    // documents the statement does not list stay here unused and do not affect the balance.
    QHash<QString, std::vector<Pago>> pagos;
    {
        CursorPropio d(PathDatos, QStringLiteral("Doctos"), QStringLiteral("Rut;CodAux;DocPago"));
        d.tabla.SetRange({Parametro1, Parametro4});
        for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next())
            pagos[Txt(d.tabla, "DocPago").trimmed() + QChar(1) + Txt(d.tabla, "NDocPago")].push_back(
                {Txt(d.tabla, "TipoDoc"), Txt(d.tabla, "DocIni"), Fecha(d.tabla, "FecVct"), Pesos(d.tabla, "Monto")});
    }

    // Stands in for both dates when no document has a valid issue date. primera starts invalid so
    // that the first valid date replaces it, whatever it is.
    const QDate base(2000, 1, 1);
    QDate primera, ultima = base;
    qint64 saldo = 0;
    int n = 0;
    // Opened before the first row so that all the writes to the work table form one transaction,
    // confirmed when the walk ends.
    TransaccionDatos tr(PathTemporal);
    RecorreDocumentosParte(cliente, [&](TTable& f) {
        const QString tipo = Txt(f, "TipoDoc");
        if (!DocumentoListado(tipo))
            return;
        const qint64 total = Pesos(f, "Total");
        const bool ncr = tipo == QLatin1String("NCR");
        // A credit note does not move the running balance by itself; only the payment entries
        // below reduce it.
        if (!ncr)
            saldo += total;
        EscribeFila(w, true, [&] {
            w.FieldByName(QStringLiteral("Secuencia")) = qint64(++n);
            w.FieldByName(QStringLiteral("TipoDoc")) = tipo;
            w.FieldByName(QStringLiteral("FechaEmi")) = TextoFecha(Fecha(f, "FechaEmi"));
            w.FieldByName(QStringLiteral("FechaVct")) = TextoFecha(Fecha(f, "FechaVct"));
            w.FieldByName(QStringLiteral("NDocto")) = NumeroSinCeros(Txt(f, "Numero"));
            w.FieldByName(QStringLiteral("Monto")) = total;
            w.FieldByName(QStringLiteral("Pagado")) = Pesos(f, "Pagado");
            w.FieldByName(QStringLiteral("Adeudado")) = Pesos(f, "Saldo");
            w.FieldByName(QStringLiteral("Abono")) = qint64(0);
            w.FieldByName(QStringLiteral("Cargo")) = total;
            // The note's row shows its own minus and not the running figure: after an invoice of
            // 100, a note of 30 shows -30, and a further invoice of 50 shows 150.
            w.FieldByName(QStringLiteral("Saldo")) = ncr ? -total : saldo;
        });
        // Credit notes count here too, so charges less payments exceed the final balance by the
        // total of the notes listed.
        resumen_.cargos += total;
        const QDate emision = Fecha(f, "FechaEmi");
        if (emision.isValid()) {
            primera = primera.isValid() ? std::min(primera, emision) : emision;
            ultima = std::max(ultima, emision);
        }
        // Matches on the number as stored, leading zeros included, and on the trimmed kind. The
        // key must be built just as it was when the payments were loaded.
        const auto it = pagos.constFind(tipo.trimmed() + QChar(1) + Txt(f, "Numero"));
        if (it == pagos.constEnd())
            return;
        // Payments follow their document at once, each lowering the balance: an invoice of 100,000
        // paid with 40,000 and 60,000 prints 100,000, then 60,000, then 0.
        for (const Pago& p : *it) {
            saldo -= p.monto;
            resumen_.abonos += p.monto;
            EscribeFila(w, true, [&] {
                w.FieldByName(QStringLiteral("Secuencia")) = qint64(++n);
                // A filled TipDocPag is what marks the row as a payment when the columns are
                // printed; the document fields are left unset.
                w.FieldByName(QStringLiteral("TipDocPag")) = p.tipo;
                w.FieldByName(QStringLiteral("DocIni")) = p.docIni;
                w.FieldByName(QStringLiteral("FecVct")) = p.vence;
                w.FieldByName(QStringLiteral("Abono")) = p.monto;
                w.FieldByName(QStringLiteral("Saldo")) = saldo;
            });
        }
    });
    tr.Confirma();
    resumen_.primera = primera.isValid() ? primera : base;
    resumen_.ultima = ultima;
    // The running balance: a credit note last does not make the account owe its minus.
    resumen_.adeudado = saldo;
    // Counts the rows written, payments as well as documents.
    resumen_.lineas = n;

    MarcoCta m;
    m.titulo = cliente ? QStringLiteral("Estado de Cuenta Clientes") : QStringLiteral("Estado de Cuenta Proveedores");
    m.conParte = true;
    m.parte = BuscaParte(cliente, Parametro1, Parametro4);
    m.montos = {{QStringLiteral("Primera compra:"), TextoFecha(resumen_.primera)},
                {QStringLiteral("Ultima Compra:"), TextoFecha(resumen_.ultima)},
                {QStringLiteral("Monto pagado a la fecha:"), MilesCabecera(resumen_.abonos)},
                {QStringLiteral("Monto adeudado a la fecha:"), MilesCabecera(resumen_.adeudado)}};
    // Tells the two kinds of row apart at print time. Document columns go blank on payment rows
    // and the reverse, while Cargo, Abono and Saldo have no such condition and print on both.
    const auto pago = [](Contexto& x) { return !x.Texto(QStringLiteral("TipDocPag")).trimmed().isEmpty(); };
    const auto documento = [pago](Contexto& x) { return !pago(x); };
    m.columnas = {{"Tipo", "TipoDoc", 0, 9, TipoCol::Texto, pago},
                  {"F/Emision", "FechaEmi", 10, 17, TipoCol::Texto, pago},
                  {"F/Vencto.", "FechaVct", 28, 17, TipoCol::Texto, pago},
                  {"Numero", "NDocto", 46, 16, TipoCol::Texto, pago},
                  {"Monto", "Monto", 62, 19, TipoCol::Monto, pago},
                  {"D/Pago", "TipDocPag", 84, 11, TipoCol::Texto, documento},
                  {"Numero", "DocIni", 96, 16, TipoCol::Texto, documento},
                  {"F/Vencto.", "FecVct", 113, 17, TipoCol::Fecha, documento},
                  {"Cargo", "Cargo", 130, 20, TipoCol::Monto},
                  {"Abono", "Abono", 152, 20, TipoCol::Monto},
                  {"Saldo", "Saldo", 174, 21, TipoCol::Monto}};
    m.totales = {{QStringLiteral("Cargo"), Miles(resumen_.cargos)},
                 {QStringLiteral("Abono"), Miles(resumen_.abonos)},
                 {QStringLiteral("Saldo"), Miles(resumen_.adeudado)}};
    Presenta(QR, w, m);
}

TFCtasPorCobrar::TFCtasPorCobrar() : InformeCuenta(informescuentas_detail::kDefSaldos, "Secuencia")
{
    using namespace informescuentas_detail;
    const bool cliente = ClienteEnParametros();
    TTable& w = Datos();
    TransaccionDatos tr(PathTemporal);
    RecorreDocumentosParte(cliente, [&](TTable& f) {
        // Documents fully paid, or with a negative balance, are left out, whatever their kind.
        if (!DocumentoListado(Txt(f, "TipoDoc")) || Pesos(f, "Saldo") <= 0)
            return;
        // The row takes the next number before Suma advances the count, so these two calls keep
        // their order.
        LineaSaldos(w, resumen_.lineas + 1, f, TextoFecha(Fecha(f, "FechaVct")));
        Suma(resumen_, f);
    });
    tr.Confirma();
    resumen_.adeudado = resumen_.saldos;

    MarcoCta m;
    m.titulo = cliente ? QStringLiteral("Estado de Cuentas x Cobrar") : QStringLiteral("Estado de Cuentas x Pagar");
    m.conParte = true;
    m.parte = BuscaParte(cliente, Parametro1, Parametro4);
    m.montos = {{QStringLiteral("Monto adeudado a la fecha:"), MilesCabecera(resumen_.adeudado)}};
    m.columnas = ColumnasSaldos(false);
    m.totales = TotalesSaldos(resumen_);
    Presenta(QR, w, m);
}

TFCtasPorVencer::TFCtasPorVencer() : InformeCuenta(informescuentas_detail::kDefSaldos, "Secuencia")
{
    using namespace informescuentas_detail;
    const bool cliente = ClienteEnParametros();
    const bool tolerancia = Tolerancia();
    // Looked up before the walk because the credit days decide which invoices fall due in the
    // period; the same record then fills the header.
    const Parte parte = BuscaParte(cliente, Parametro1, Parametro4);
    const Periodo p = PeriodoDeParametros(Parametro5, Parametro6);
    TTable& w = Datos();
    TransaccionDatos tr(PathTemporal);
    if (p.Valido())
        RecorreDocumentosParte(cliente, [&](TTable& f) {
            if (Txt(f, "TipoDoc") != QLatin1String("FAC") || Pesos(f, "Saldo") <= 0)
                return;
            const QDate vence = Vencimiento(Fecha(f, "FechaVct"), parte.diasCredito, tolerancia);
            // The period is tested against the shifted date: an invoice due 25 May with 10 credit
            // days falls due 4 June and appears in a June report, under that later date.
            if (!p.Contiene(vence))
                return;
            LineaSaldos(w, resumen_.lineas + 1, f, TextoFecha(vence));
            Suma(resumen_, f);
        });
    tr.Confirma();
    resumen_.adeudado = resumen_.saldos;

    MarcoCta m;
    m.titulo = cliente ? QStringLiteral("Estado de Cuenta Clientes") : QStringLiteral("Estado de Cuenta Proveedores");
    m.conParte = true;
    m.parte = parte;
    m.lineas = {QStringLiteral("Desde: ") + Parametro5 + QStringLiteral("  ") + QStringLiteral("Hasta: ") + Parametro6};
    m.montos = {{QStringLiteral("Monto adeudado a la fecha:"), MilesCabecera(resumen_.adeudado)}};
    m.columnas = ColumnasSaldos(false);
    m.totales = TotalesSaldos(resumen_);
    Presenta(QR, w, m);
}

// The key groups rows by kind, state and location. Secuencia comes last, so rows of one group keep
// the order in which they were read and their keys stay distinct.
TFQrDoctosPago::TFQrDoctosPago() : InformeCuenta(informescuentas_detail::kDefDoctosPago, "TipoDoc;Estado;Ubicacion;Secuencia")
{
    using namespace informescuentas_detail;
    TTable& w = Datos();
    CursorPropio est(PathDatos, QStringLiteral("Estados"), QStringLiteral("Codigo"));
    CursorPropio ubi(PathDatos, QStringLiteral("Ubicacion"), QStringLiteral("Codigo"));
    // A code missing from its table gives an empty name, and the document is still listed.
    auto nombre = [](CursorPropio& c, const QString& codigo) {
        return c.tabla.FindKey({codigo}) ? Txt(c.tabla, "Nombre") : QString();
    };
    CursorPropio c(PathDatos, QStringLiteral("Doctos"), QStringLiteral("Rut;CodAux;TipoDoc;DocIni;DocPago;NDocPago"));
    TTable& d = c.tabla;
    d.SetRange({Parametro1, Parametro4});
    qint64 total = 0;
    int n = 0;
    TransaccionDatos tr(PathTemporal);
    for (d.First(); !d.Eof(); d.Next()) {
        const QString tipo = Txt(d, "TipoDoc").trimmed();
        // Takes customers' documents alone, whatever Parametro3 says, and drops the kinds EFE and
        // LCR and annulled documents before they reach the total.
        if (Txt(d, "ClienProv") != QLatin1String("CLI") || tipo == QLatin1String("EFE") || tipo == QLatin1String("LCR") ||
            Txt(d, "Estado") == QLatin1String("A"))
            continue;
        const qint64 monto = Pesos(d, "Monto");
        total += monto;
        EscribeFila(w, true, [&] {
            w.FieldByName(QStringLiteral("TipoDoc")) = tipo;
            w.FieldByName(QStringLiteral("Estado")) = Txt(d, "Estado");
            w.FieldByName(QStringLiteral("Ubicacion")) = Txt(d, "Ubifis");
            w.FieldByName(QStringLiteral("Secuencia")) = qint64(++n);
            w.FieldByName(QStringLiteral("NDocto")) = Txt(d, "DocIni");
            w.FieldByName(QStringLiteral("FechaEmi")) = Fecha(d, "FecEmi");
            w.FieldByName(QStringLiteral("FechaVct")) = Fecha(d, "FecVct");
            w.FieldByName(QStringLiteral("Monto")) = monto;
            w.FieldByName(QStringLiteral("NomEstado")) = nombre(est, Txt(d, "Estado"));
            w.FieldByName(QStringLiteral("NomUbicac")) = nombre(ubi, Txt(d, "Ubifis"));
        });
    }
    tr.Confirma();
    resumen_.lineas = n;
    resumen_.saldos = total;

    MarcoCta m;
    // The title comes from the caller through a global, not from the kind of party as in the other
    // reports.
    m.titulo = TituloInforme;
    m.columnas = {{"Tipo", "TipoDoc", 0, 12},
                  {"Numero", "NDocto", 13, 18},
                  {"Banco", "Nombre", 32, 28},
                  {"F/Emision", "FechaEmi", 61, 18, TipoCol::Fecha},
                  {"F/Vencto.", "FechaVct", 80, 18, TipoCol::Fecha},
                  {"Monto", "Monto", 98, 22, TipoCol::Monto},
                  {"Estado", "NomEstado", 124, 34},
                  {"Ubicacion", "NomUbicac", 159, 37}};
    m.totales = {{QStringLiteral("Monto"), Miles(total)}};
    Presenta(QR, w, m);
}

// ---------------------------------------------------------------------------
// All accounts

TFCliAllEstCuenta::TFCliAllEstCuenta() : InformeCuenta(informescuentas_detail::kDefTodosEstado, "TipoDoc;Secuencia")
{
    using namespace informescuentas_detail;
    // Any mode other than this exact text produces the supplier version.
    const bool cliente = ModoLlamada == QLatin1String("EstadoCtaAllCli");
    const QString clase = ClaseParte(cliente);
    const Periodo p = PeriodoDeParametros(Parametro1, Parametro2);
    NombresPartes nombres(cliente);
    TTable& w = Datos();
    int n = 0;
    if (p.Valido()) {
        // This cursor serves only to find which document kinds exist; the rows themselves are read
        // by RecorrePeriodo with its own reader.
        CursorPropio c(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;FechaEmi;Numero"));
        TTable& f = c.tabla;
        TransaccionDatos tr(PathTemporal);
        // Each kind's period in turn; a kind is left by seeking past its last date.
        f.First();
        while (!f.Eof()) {
            const QString tipo = Txt(f, "TipoDoc");
            // BOL documents are left out, but the cursor still has to move past them below.
            if (!MismoTexto(tipo, "BOL"))
                RecorrePeriodo(tipo, clase, p, [&](LecturaRango& d) {
                    if (Txt(d, "Estado") == QLatin1String("A") || Txt(d, "ClienProve") != clase ||
                        Txt(d, "TipoDoc") != tipo)
                        return;
                    // A credit note credits its total and leaves it owed as a minus.
                    LineaCta l = LineaDeFactura(d, TextoFecha(Fecha(d, "FechaVct")));
                    if (tipo == QLatin1String("NCR")) {
                        // The credit must be taken before the debit is cleared. A note of 30,000
                        // ends as debit 0, credit 30,000 and balance -30,000, which lowers the
                        // total owed.
                        l.credito = l.debito;
                        l.saldo = -l.debito;
                        l.debito = 0;
                    }
                    const QString nombre = nombres.De(Txt(d, "Rut"), Txt(d, "CodAux")).nombre;
                    EscribeLineaCta(w, ++n, l, &nombre);
                    SumaLinea(resumen_, l);
                });
            // Jumps to the end of the kind in one seek in place of stepping through its rows. The
            // loop after it passes any row of the same kind still under the cursor, so each turn
            // of the outer loop starts on a different kind.
            f.FindNearest({tipo, QDate(9999, 12, 31)});
            while (!f.Eof() && Txt(f, "TipoDoc").compare(tipo, Qt::CaseInsensitive) == 0)
                f.Next();
        }
        tr.Confirma();
    }
    resumen_.lineas = n;
    resumen_.adeudado = resumen_.saldos;

    MarcoCta m;
    m.titulo = cliente ? QStringLiteral("Estado de Cuenta Clientes") : QStringLiteral("Estado de Cuenta Proveedores");
    // Includes the credit notes listed, since their totals were moved to the credit side.
    m.montos = {{QStringLiteral("Monto pagado a la fecha:"), MilesCabecera(resumen_.creditos)},
                {QStringLiteral("Monto adeudado a la fecha:"), MilesCabecera(resumen_.saldos)}};
    m.columnas = ColumnasSaldos(true);
    m.totales = TotalesSaldos(resumen_);
    Presenta(QR, w, m);
}

TFCtasAllPorVencer::TFCtasAllPorVencer() : InformeCuenta(informescuentas_detail::kDefTodosSaldos, "Secuencia")
{
    using namespace informescuentas_detail;
    const bool cliente = ModoLlamada == QLatin1String("CtasAllCLIVencer");
    const QString clase = ClaseParte(cliente);
    const bool tolerancia = Tolerancia();
    const Periodo p = PeriodoDeParametros(Parametro1, Parametro2);
    NombresPartes partes(cliente);
    TTable& w = Datos();
    if (p.Valido()) {
        // Credit days only move a due date later: with them, invoices due
        // that many days before the period may fall in it.
        QDate desdeVct = p.desde;
        QDate hastaVct = p.hasta;
        if (tolerancia) {
            // Starting both at zero means the window can widen but never shrink below the
            // requested period. A negative number of days would bring due dates forward, which is
            // why the smallest is tracked as well.
            int mayor = 0, menor = 0;
            CursorPropio pr(PathDatos, cliente ? QStringLiteral("Clientes") : QStringLiteral("Proveedor"), QString());
            for (pr.tabla.First(); !pr.tabla.Eof(); pr.tabla.Next()) {
                const int dias = int(EnteroTexto(FormateaNumero(Txt(pr.tabla, "DiasCredit"), 0)));
                mayor = std::max(mayor, dias);
                menor = std::min(menor, dias);
            }
            // For a period from 1 to 30 June and a longest credit of 45 days, the search begins at
            // 17 April; with no negative days its end stays at 30 June.
            desdeVct = p.desde.addDays(-mayor);
            hastaVct = p.hasta.addDays(-menor);
        }
        // Holds copies of what sorting and naming need, because the reader has moved on by the
        // time the rows are written.
        struct Linea {
            QDate emision;
            QString numero, rut, codAux;
            LineaCta cta;
        };
        std::vector<Linea> lineas;
        // The range is on the stored due date, so with tolerance it brings in candidates that may
        // still fall outside the period once their own party's days are added.
        LecturaRango f(PathDatos, QStringLiteral("Facturas"),
                       {QStringLiteral("TipoDoc;FechaVct"), {QStringLiteral("FAC"), desdeVct}, {QStringLiteral("FAC"), hastaVct}},
                       {{QStringLiteral("ClienProve"), clase}});
        while (f.Siguiente()) {
            const QDate fechaVct = Fecha(f, "FechaVct");
            // Only a zero balance is excluded here, so negative balances are listed, unlike in the
            // report of one party.
            if (Txt(f, "TipoDoc") != QLatin1String("FAC") || Txt(f, "Estado") == QLatin1String("A") ||
                Pesos(f, "Saldo") == 0)
                continue;
            const Parte& parte = partes.De(Txt(f, "Rut"), Txt(f, "CodAux"));
            const QDate vence = Vencimiento(fechaVct, parte.diasCredito, tolerancia);
            // The exact test. With the window above opened to 17 April, an invoice due 20 April
            // with 10 credit days falls due 30 April and is dropped from a June report.
            if (!p.Contiene(vence))
                continue;
            lineas.push_back({Fecha(f, "FechaEmi"), Txt(f, "Numero"), Txt(f, "Rut"), Txt(f, "CodAux"),
                              LineaDeFactura(f, TextoFecha(vence))});
        }
        // Printed in issue-date order, as a walk by issue date would give them.
        std::stable_sort(lineas.begin(), lineas.end(), [](const Linea& a, const Linea& b) {
            // Numbers compare as text, so "10" comes before "9" unless they are padded alike. Rows
            // equal in both keep the order in which they were read.
            return a.emision != b.emision ? a.emision < b.emision : a.numero < b.numero;
        });
        TransaccionDatos tr(PathTemporal);
        int n = 0;
        for (const Linea& l : lineas) {
            // The party was already looked up while reading, so this comes from the cache. The
            // name is copied because a pointer to it is passed on.
            const QString nombre = partes.De(l.rut, l.codAux).nombre;
            EscribeLineaCta(w, ++n, l.cta, &nombre);
            SumaLinea(resumen_, l.cta);
        }
        tr.Confirma();
        resumen_.lineas = n;
    }
    resumen_.adeudado = resumen_.saldos;

    MarcoCta m;
    m.titulo = QStringLiteral("Estado de Cuentas por Vencer");
    m.lineas = {cliente ? QStringLiteral("( Clientes )") : QStringLiteral("( Proveedores )"),
                QStringLiteral("Desde: ") + Parametro1 + QStringLiteral("  ") + QStringLiteral("Hasta: ") + Parametro2};
    m.montos = {{QStringLiteral("Monto adeudado a la fecha:"), MilesCabecera(resumen_.adeudado)}};
    m.columnas = ColumnasSaldos(true);
    m.totales = TotalesSaldos(resumen_);
    Presenta(QR, w, m);
}

TFCtasAllPorCobrar::TFCtasAllPorCobrar() : InformeCuenta(informescuentas_detail::kDefTodosSaldos, "Secuencia")
{
    using namespace informescuentas_detail;
    const bool cliente = ModoLlamada == QLatin1String("CtasAllPorCobrar");
    const QString clase = ClaseParte(cliente);
    const Periodo p = PeriodoDeParametros(Parametro1, Parametro2);
    // Blank means every branch; otherwise the code must exist in Locales for anything to be
    // listed.
    const QString local = Parametro14.trimmed();
    QString nombreLocal = QStringLiteral("** Todos los Locales **");
    bool lista = p.Valido();
    if (!local.isEmpty()) {
        CursorPropio l(PathDatos, QStringLiteral("Locales"), QStringLiteral("Codigo"));
        if (l.tabla.FindKey({local}))
            nombreLocal = Txt(l.tabla, "Nombre");
        else
            lista = false;   // a branch that does not exist has no documents to show
    }
    NombresPartes nombres(cliente);
    TTable& w = Datos();
    if (lista) {
        TransaccionDatos tr(PathTemporal);
        // The period applies to the issue date here, not to the due date as in TFCtasAllPorVencer.
        RecorrePeriodo(QStringLiteral("FAC"), clase, p, [&](LecturaRango& f) {
            if (Txt(f, "TipoDoc") != QLatin1String("FAC") || Txt(f, "Estado") == QLatin1String("A") ||
                Txt(f, "ClienProve") != clase || (!local.isEmpty() && Txt(f, "Local").trimmed() != local) ||
                Pesos(f, "Saldo") == 0)
                return;
            // The flag goes with kDefTodosSaldos, which has the Nombre field. The row is numbered
            // from the count before Suma raises it.
            LineaSaldos(w, resumen_.lineas + 1, f, TextoFecha(Fecha(f, "FechaVct")),
                        nombres.De(Txt(f, "Rut"), Txt(f, "CodAux")).nombre, true);
            Suma(resumen_, f);
        });
        tr.Confirma();
    }
    resumen_.adeudado = resumen_.saldos;

    MarcoCta m;
    m.titulo = cliente ? QStringLiteral("Estado de Cuentas por Cobrar") : QStringLiteral("Estado de Cuentas por Pagar");
    // The branch name shares the block of amounts at the right of the header, so it has the same
    // 35 units of width.
    m.montos = {{QStringLiteral("Local de Ventas:"), nombreLocal},
                {QStringLiteral("Monto adeudado a la fecha:"), MilesCabecera(resumen_.adeudado)}};
    m.columnas = ColumnasSaldos(true);
    m.totales = TotalesSaldos(resumen_);
    Presenta(QR, w, m);
}

// The statement is read and laid out when informe is constructed, so the party in Parametro1 and
// Parametro4, its kind in Parametro3 and the choice in Parametro29 must be set before the call.
void MuestraEstadoCuenta(QWidget* padre)
{
    TFCliEstCuenta informe;
    informe.Previsualiza(padre);
}
