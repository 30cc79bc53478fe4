/*
 * Prints the day's slips by walking a table through its date index and sending lines of text to
 * the printer port. RecorreCierres and RecorreDocumentos do the walking: they open their own
 * cursor, start at the first day, stop past the last one and hand each matching record to a
 * callback, which prints it, stores it or adds it up. The dates and the cashier or register come
 * from the shared Parametro globals, so these must be set before a slip is called. The correlative
 * list alone goes through a work table, filled first and printed afterwards.
 */
#include "cash/valesdia.h"

#include "core/cifras.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formatos.h"
#include "platform/table.h"
#include "reports/informesgastos.h"
#include "reports/tablatrabajo.h"

#include <QDateTime>
#include <QSet>
#include <cmath>
#include <memory>
#include <vector>

namespace valesdia_detail {

// SI and DC2 are the ASCII control characters Shift In and Device Control 2, which ESC/P style
// printers take as condensed print on and off. A slip that sends SI has to send DC2 before it
// ends, or the condensed setting can carry over to whatever prints next.
const QString SI = QStringLiteral("\x0f");
const QString DC2 = QStringLiteral("\x12");

QString Derecha(const QString& texto, int ancho) { return AlineaTexto(texto, QStringLiteral("D"), ancho); }

void Lineas(const QString& t, int n, const QString& texto)
{
    // A count of zero or less prints nothing.
    for (int i = 0; i < n; ++i)
        ImprimeLinea(1, t, texto);
}

void FechaHoraEmision(const QString& t)
{
    // The clock is read once, so the date and the hour belong to the same instant even when the
    // slip is printed at midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    ImprimeLinea(1, t, QStringLiteral("Fecha Emision: ") + EscribeFechaCorta(ahora.date()));
    ImprimeLinea(1, t, QStringLiteral("Hora  Emision: ") + EscribeHoraLarga(ahora.time()));
}

qint64 EnteroCampo(TTable& t, const QString& campo)
{
    // Reads a whole amount whether the column is text or numeric. Text goes through EnteroTexto; a
    // number is rounded to the nearest unit with halves away from zero, so 1499.5 gives 1500.
    TField f = t.FieldByName(campo);
    if (f.DataType() == TFieldType::Texto)
        return EnteroTexto(f.AsString());
    return qint64(std::llround(f.AsFloat()));
}

// Walks the closed table orders whose working date lies in the window, through
// the date index, and of the cashier when one is given.
template <class F>
void RecorreCierres(const QDate& desde, const QDate& hasta, const QString& cajero, F&& f)
{
    // An unreadable date visits no record, so the slip still prints, with its headings and zero
    // totals.
    if (!desde.isValid() || !hasta.isValid())
        return;
    // The cursor belongs to this walk and is opened on the Fecha index. Both the starting jump and
    // the early stop below depend on that order.
    CursorPropio c(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("Fecha"));
    TTable& t = c.tabla;
    for (t.FindNearest({desde}); !t.Eof(); t.Next()) {
        // Records come in date order, so the first one past the window ends the walk; the last day
        // itself is still included.
        if (t.FieldByName(QStringLiteral("Fecha")).AsDate() > hasta)
            break;
        // The cashier filter skips a record but goes on reading, since other cashiers' orders are
        // mixed in between. The codes must be equal character by character.
        if (!cajero.isEmpty() && t.FieldByName(QStringLiteral("Cajero")).AsString() != cajero)
            continue;
        // The callback gets the live cursor: it may read fields but must not move it, or the loop
        // would skip or repeat records.
        f(t);
    }
}

// The time of day without its seconds: the text before its last colon.
QString SinSegundos(const QString& hora)
{
    // With a colon as separator, 13:45:10 becomes 13:45. A text without any separator comes back
    // whole.
    const qsizetype p = hora.lastIndexOf(Formato().SeparadorHora);
    return p < 0 ? hora : hora.left(p);
}

QString EncabezadoCaja(const QString& caja)
{
    return caja.isEmpty() || caja == QLatin1String("Todas") ? QStringLiteral("Todas las Cajas") : caja;
}

// A blank register or the exact word "Todas" switches the filter off.
bool TodasLasCajas(const QString& caja) { return caja.trimmed().isEmpty() || caja == QLatin1String("Todas"); }

// The sales documents of the window in FechaEmi;Numero order, read through the
// date index and never past the last day.
template <class F>
void RecorreDocumentos(F&& f)
{
    // The window and the register are read from the globals when the walk starts, so callers pass
    // just the callback.
    const QDate desde = FechaDeTexto(Parametro1), hasta = FechaDeTexto(Parametro2);
    if (!desde.isValid() || !hasta.isValid())
        return;
    const QString caja = Parametro4;
    CursorPropio c(PathDatos, QStringLiteral("Facturas"), QStringLiteral("FechaEmi;Numero"));
    TTable& t = c.tabla;
    // Only the date part of the two-field key is given, which puts the cursor at the start of the
    // first day; within a day the documents then follow by Numero.
    for (t.FindNearest({desde}); !t.Eof(); t.Next()) {
        if (t.FieldByName(QStringLiteral("FechaEmi")).AsDate() > hasta)
            break;
        // A sale records its register in Cajero (the register is its cashier's).
        if (!TodasLasCajas(caja) && !MismaCaja(t.FieldByName(QStringLiteral("Cajero")).AsString(), caja))
            continue;
        f(t);
    }
}

// Prints the heading of both register slips and turns condensed print on with its first line. It
// leaves it on, so the caller has to send DC2 at the end; condensadoOtraVez sends SI once more
// after the bold title.
void CabeceraTransacciones(const QString& t, bool condensadoOtraVez)
{
    ImprimeLinea(0, t, SI);
    ImprimeLinea(1, t, NombreEmpresa);
    ImprimeLinea(1, t, RutEmp);
    ImprimeLinea(1, t, DireccionEmpresa);
    ImprimeLinea(1, t, QString());
    FechaHoraEmision(t);
    ImprimeLinea(1, t, QString());
    ImprimeLinea(0, t, NegritaOn);
    ImprimeLinea(1, t, QStringLiteral("**DETALLE TRANSACCIONES**"));
    ImprimeLinea(1, t, QStringLiteral("*************************"));
    ImprimeLinea(0, t, NegritaOff);
    if (condensadoOtraVez)
        ImprimeLinea(0, t, SI);
    ImprimeLinea(1, t, QStringLiteral("Caja: ") + EncabezadoCaja(Parametro4));
    ImprimeLinea(1, t, QStringLiteral("Desde: ") + Parametro1 + QStringLiteral(" ") + QStringLiteral("Hasta: ") +
                           Parametro2);
    ImprimeLinea(1, t, QString());
}

// Running figures for one kind of document. The quantity is the voided plus the valid ones, while
// total adds up the valid ones alone. The first and last numbers follow the order of the walk, by
// date and then number, so they aren't necessarily the lowest and highest.
struct Clase {
    qint64 cantidad = 0;
    QString primero, ultimo;
    qint64 nulas = 0, vigentes = 0, total = 0;
};

// The texts for one Clase block, filled by position in ImprimeClase's callers, so the order of
// these fields must match the braces there. The pointers are not owned and are read as Latin-1, so
// plain ASCII literals suit them best.
struct Etiquetas {
    const char* titulo;
    const char* cantidad;
    const char* nulas;
    const char* vigentes;
    const char* total;
    int blancos;
};

// A kind without documents still prints its whole block, with zeros and empty first and last
// numbers.
void ImprimeClase(const QString& t, const Clase& c, const Etiquetas& e)
{
    ImprimeLinea(1, t, QString::fromLatin1(e.titulo));
    ImprimeLinea(1, t, QString(39, u'-'));
    ImprimeLinea(1, t, QString::fromLatin1(e.cantidad) + QString::number(c.cantidad));
    ImprimeLinea(1, t, QStringLiteral("Desde el Numero  : ") + c.primero);
    ImprimeLinea(1, t, QStringLiteral("Hasta el Numero  : ") + c.ultimo);
    ImprimeLinea(1, t, QString::fromLatin1(e.nulas) + QString::number(c.nulas));
    ImprimeLinea(1, t, QString::fromLatin1(e.vigentes) + QString::number(c.vigentes));
    ImprimeLinea(1, t, QString::fromLatin1(e.total) + Derecha(MilesDeEntero(c.total), 8));
    Lineas(t, e.blancos, QStringLiteral(" "));
}

// One finished line of the detail slip plus the amounts it adds to the totals. The text is built
// during the walk because the cursor has moved on by the time the lines are printed. A voided
// document keeps zero amounts and so changes no total.
struct LineaDetalle {
    QString tipo, texto;
    qint64 neto = 0, iva = 0, total = 0;
};

}  // namespace valesdia_detail

// ---- shared pieces --------------------------------------------------------------

QString EtiquetaPago(const QString& fPago)
{
    // Two lists are kept without repeats: every code found, and the codes that carry an amount.
    // With 01 at 5000 and 02 at 0, only 01 counts as paid and the label is "Efectivo"; with money
    // under both, the label is "Otros".
    const FormasPago formas = LeeTextoPago(fPago);
    QStringList codigos, pagados;
    for (const auto& [codigo, monto] : formas) {
        // Code 12 decides at once, even when other codes of the same text hold amounts.
        if (codigo == QLatin1String("12"))
            return QStringLiteral("No Paga.");
        if (!codigos.contains(codigo))
            codigos << codigo;
        if (monto != 0 && !pagados.contains(codigo))
            pagados << codigo;
    }
    // The form that carried the money; a text of one code without amount is that form.
    QString codigo;
    if (pagados.size() == 1)
        codigo = pagados.first();
    else if (pagados.isEmpty() && codigos.size() == 1)
        codigo = codigos.first();
    // The table is built once, on the first call. Codes 10 and 11 share one label.
    static const QHash<QString, QString> nombres{
        {QStringLiteral("01"), QStringLiteral("Efectivo")},  {QStringLiteral("02"), QStringLiteral("TRANSFER")},
        {QStringLiteral("03"), QStringLiteral("T/Credito")}, {QStringLiteral("04"), QStringLiteral("T/Debito")},
        {QStringLiteral("09"), QStringLiteral("Che/Rest.")}, {QStringLiteral("10"), QStringLiteral("Cta.Cte.")},
        {QStringLiteral("11"), QStringLiteral("Cta.Cte.")}};
    // When no single form was found codigo is still empty, which is not a key here, so it falls to
    // "Otros" just as an unknown code does.
    return nombres.value(codigo, QStringLiteral("Otros"));
}

bool MismaCaja(const QString& a, const QString& b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    if (x == y)
        return true;
    // Both sides must consist of digits before they are compared as numbers. Without this test
    // toLongLong would turn any two names into 0 and take them for the same register; an empty
    // code doesn't match "0" either.
    const auto soloDigitos = [](const QString& s) { return !s.isEmpty() && ExtraeDigitos(s) == s; };
    return soloDigitos(x) && soloDigitos(y) && x.toLongLong() == y.toLongLong();
}

QString DuracionMesa(const QString& apertura, const QString& cierre)
{
    const auto inicio = InterpretaHora(apertura.trimmed());
    const auto fin = InterpretaHora(cierre.trimmed());
    // The empty result tells an unreadable time from a table opened and closed within the same
    // minute, which gives 00:00.
    if (!inicio || !fin)
        return {};
    // Total minutes; a close before the opening time is on the next day.
    const int minutos = MinutosTranscurridos(inicio->addSecs(-inicio->second()), fin->addSecs(-fin->second()));
    // Pads to two digits, so 65 minutes are written as 01:05 with a colon as separator.
    const auto dos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return dos(minutos / 60) + Formato().SeparadorHora + dos(minutos % 60);
}

// ---- correlative list -----------------------------------------------------------

namespace valesdia_detail {

// The amount columns are text, so Total can hold "No Paga" as well as a formatted figure. The
// caller owns the table and must keep it alive until the slip is printed.
std::unique_ptr<TablaTrabajo> CreaTmpCorrelativo()
{
    // Several orders may close under one table folio (a split bill): the
    // running number Orden keeps each of them.
    return std::make_unique<TablaTrabajo>(
        QStringLiteral("FolCierre :C:10:0:Orden     :N:00:0:Comanda   :N:00:0:CmdOrigin :C:03:0:"
                       "Fecha     :D:00:0:Hora      :C:10:0:Cajero    :C:06:0:Boleta    :C:10:0:"
                       "Garzon    :C:06:0:Numero    :C:08:0:Nombre    :C:50:0:Consumo   :C:15:0:"
                       "Descto    :C:15:0:FPago     :C:06:0:Total     :C:15:0:"),
        QStringLiteral("FolCierre;Orden"));
}

void LlenaTmpCorrelativo(TTable& tmp)
{
    // Counts the rows across the whole walk, which makes the key FolCierre;Orden unique and keeps
    // orders of one folio in the order they were read.
    int filas = 0;
    // All rows are written inside one transaction on the temporary folder, confirmed after the
    // walk has ended.
    TransaccionDatos tr(PathTemporal);
    RecorreCierres(FechaDeTexto(Parametro1), FechaDeTexto(Parametro2), Parametro12, [&](TTable& c) {
        const auto C = [&](const char* campo) { return c.FieldByName(QLatin1String(campo)).AsString(); };
        const QString etiqueta = EtiquetaPago(C("FPago"));
        const bool noPaga = etiqueta == QLatin1String("No Paga.");
        EscribeFila(tmp, true, [&] {
            const auto T = [&](const char* campo) { return tmp.FieldByName(QLatin1String(campo)); };
            T("FolCierre") = C("FolioCierre");
            T("Orden") = ++filas;
            T("Boleta") = C("Boleta");
            T("Garzon") = C("Garzon");
            // The window is chosen by Fecha but the row shows FechaCie, so a printed date can
            // differ from the working date that selected the order.
            T("Fecha") = c.FieldByName(QStringLiteral("FechaCie")).AsDate();
            T("Hora") = C("HoraCie");
            T("Cajero") = C("Cajero");
            T("Nombre") = NombreVendedor(C("Garzon"));
            T("Numero") = C("Numero");
            T("Descto") = FormateaNumero(C("Descto"), 0);
            T("Consumo") = FormateaNumero(C("TotNeto"), 0);
            // A close without charge stores words instead of its amount, and this is what keeps it
            // out of the day's total when the slip is printed.
            T("Total") = noPaga ? QStringLiteral("No Paga") : MilesDeEntero(EnteroTexto(C("Total")));
            // Only the first three letters are kept, for example "Efe" for "Efectivo".
            T("FPago") = etiqueta.left(3);
        });
    });
    tr.Confirma();
}

}  // namespace valesdia_detail

// Prints from an already filled table and reads no closed orders itself. It moves the cursor of
// tmp and changes its index, so the caller can't count on its earlier position.
void ImprimeLineasCorrelativo(const QString& t, TTable& tmp)
{
    using namespace valesdia_detail;
    ImprimeEncabezado(t);
    ImprimeFechaHora(t);
    ImprimeLinea(1, t, QString());
    ImprimeLinea(0, t, ModoImpresion(16));
    ImprimeLinea(0, t, NegritaOn);
    ImprimeLinea(1, t, QStringLiteral("*CORRETATIVO COMANDAS*"));
    ImprimeLinea(0, t, NegritaOff);
    ImprimeLinea(0, t, ModoImpresion(8));
    ImprimeLinea(1, t, QString());
    ImprimeLinea(1, t, QStringLiteral(" "));
    ImprimeLinea(1, t, QStringLiteral("Corr     Gar Mesa Fecha  Hora    Total"));
    ImprimeLinea(1, t, QString(38, u'-'));
    qint64 total = 0;
    int mesas = 0;
    // Groups the rows of one folio together, with Orden settling their order within it.
    tmp.SetIndexFieldNames(QStringLiteral("FolCierre;Orden"));
    for (tmp.First(); !tmp.Eof(); tmp.Next()) {
        const auto T = [&](const char* campo) { return tmp.FieldByName(QLatin1String(campo)).AsString(); };
        const QString totalTexto = T("Total");
        ImprimeLinea(1, t, T("FolCierre") + (QStringLiteral("  ") + T("Garzon")).left(3) + Derecha(T("Numero").left(3), 3) +
                               QStringLiteral(" ") + EscribeFechaCorta(tmp.FieldByName(QStringLiteral("Fecha")).AsDate()) +
                               QStringLiteral(" ") + T("Hora").left(4) + QStringLiteral(" ") + Derecha(totalTexto, 7));
        // "No Paga" holds no digits and counts 0.
        total += EnteroTexto(totalTexto);
        // Counts rows, so a folio shared by three orders adds three.
        ++mesas;
    }
    ImprimeLinea(1, t, QStringLiteral(" "));
    ImprimeLinea(1, t, QStringLiteral("Resumen"));
    ImprimeLinea(1, t, QStringLiteral(" "));
    ImprimeLinea(1, t, QStringLiteral("Numero de mesas día = ") + QString::number(mesas));
    ImprimeLinea(1, t, QStringLiteral("Total dia = ") + MilesDeEntero(total));
    ImprimeLinea(1, t, QString(33, u'-'));
    Lineas(t, 8, QStringLiteral("  "));
    ImprimeLinea(1, t, CorteVale);
}

bool ImprimeCorrelativo()
{
    using namespace valesdia_detail;
    // The work table is filled before the port is opened, so printing depends on no further
    // reading of the orders. It is declared here because the print callback holds it by reference.
    const auto tmp = CreaTmpCorrelativo();
    LlenaTmpCorrelativo(tmp->tabla);
    return ImprimeEnPuerto(ImpValPto, [&](const QString& t) { ImprimeLineasCorrelativo(t, tmp->tabla); });
}

// ---- closed tables ----------------------------------------------------------------

void ImprimeDetMesasCerradas(const QString& t)
{
    using namespace valesdia_detail;
    {
        ImprimeLinea(1, t, NombreEmpresa);
        ImprimeLinea(1, t, QStringLiteral("Rut: ") + RutEmp);
        ImprimeLinea(1, t, DireccionEmpresa);
        ImprimeLinea(1, t, QStringLiteral("Tel: ") + TelefonoEmpresa);
        ImprimeLinea(1, t, QString());
        ImprimeLinea(0, t, ModoImpresion(16));
        ImprimeLinea(1, t, QStringLiteral("** COMANDAS CERRADAS **"));
        ImprimeLinea(0, t, ModoImpresion(8));
        ImprimeLinea(1, t, QString());
        FechaHoraEmision(t);
        // An empty cashier means all of them, both in the heading below and in the filter of
        // RecorreCierres.
        const QString cajero = Parametro12;
        if (cajero.isEmpty()) {
            ImprimeLinea(1, t, QStringLiteral("Cajero: ** Todos los Cajeros"));
        } else {
            const QString nombre = NombreVendedor(cajero);
            // A code without a name prints no cashier line, yet the filter still applies to it.
            if (!nombre.isEmpty())
                ImprimeLinea(1, t, QStringLiteral("Cajero: ") + cajero + QStringLiteral(" ") + nombre);
        }
        ImprimeLinea(1, t, QString());
        ImprimeLinea(1, t, QStringLiteral("Desde: ") + Parametro1 + QStringLiteral(" Hasta: ") + Parametro2);
        ImprimeLinea(1, t, QString());
        ImprimeLinea(0, t, NegritaOff);
        ImprimeLinea(1, t, QStringLiteral("Mesa  Apertura   Cierre   Tiempo  Consumo"));
        ImprimeLinea(1, t, QString(41, u'-'));
        qint64 venta = 0;
        RecorreCierres(FechaDeTexto(Parametro1), FechaDeTexto(Parametro2), cajero, [&](TTable& c) {
            const QString hora = c.FieldByName(QStringLiteral("Hora")).AsString();
            const QString horaCie = c.FieldByName(QStringLiteral("HoraCie")).AsString();
            // The duration is worked out from the full times, while the opening and closing
            // columns print them without seconds. An unreadable time leaves the column blank,
            // without the "m".
            const QString duracion = DuracionMesa(hora, horaCie);
            // The stored total is used whatever the payment text says, so an order marked as not
            // charged adds its amount here, although the correlative list counts it as 0.
            const qint64 total = EnteroCampo(c, QStringLiteral("Total"));
            ImprimeLinea(1, t, QStringLiteral(" ") + c.FieldByName(QStringLiteral("Numero")).AsString() +
                                   QStringLiteral("   ") + Derecha(SinSegundos(hora), 6) + QStringLiteral("   ") +
                                   Derecha(SinSegundos(horaCie), 6) + QStringLiteral("   ") +
                                   Derecha(duracion.isEmpty() ? QString() : duracion + QStringLiteral("m"), 6) +
                                   QStringLiteral("  ") + Derecha(MilesDeEntero(total), 9));
            venta += total;
        });
        ImprimeLinea(1, t, QString());
        ImprimeLinea(1, t, QString(42, u'='));
        ImprimeLinea(1, t, QStringLiteral("Total Venta: ") + Derecha(QString::number(venta), 9));
        Lineas(t, 4, QStringLiteral("  "));
        ImprimeLinea(1, t, CorteVale);
    }
}

bool ImprimeMesasCerradas() { return ImprimeEnPuerto(ImpValPto, &ImprimeDetMesasCerradas); }

// ---- documents per register ----------------------------------------------------------

void ImprimeLineasResumenCaja(const QString& t)
{
    using namespace valesdia_detail;
    CabeceraTransacciones(t, true);
    // The three kinds are added up in a single walk and printed afterwards, because their blocks
    // come one after another while the records are mixed.
    Clase boletas, facturas, guias;
    RecorreDocumentos([&](TTable& d) {
        const QString tipo = d.FieldByName(QStringLiteral("TipoDoc")).AsString();
        const bool cliente = d.FieldByName(QStringLiteral("ClienProve")).AsString() == QLatin1String("CLI");
        Clase* c = nullptr;
        // A boleta is accepted whatever its ClienProve says; FAC and GUI count only when it is
        // "CLI". Other documents leave the pointer null and are skipped.
        if (tipo == CodigoBoleta)
            c = &boletas;
        else if (tipo == QLatin1String("FAC") && cliente)
            c = &facturas;
        else if (tipo == QLatin1String("GUI") && cliente)
            c = &guias;
        if (!c)
            return;
        const QString numero = d.FieldByName(QStringLiteral("Numero")).AsString();
        // This must be tested before the count is raised, as zero is what marks the first document
        // of its kind.
        if (c->cantidad == 0)
            c->primero = numero;
        c->ultimo = numero;
        ++c->cantidad;
        // State A marks a voided document. It has already been counted and widened the number
        // range, but brings no money: 101 for 5000, 102 voided and 103 for 7000 give 3 issued, 1
        // voided, 2 valid and a total of 12000.
        if (d.FieldByName(QStringLiteral("Estado")).AsString() == QLatin1String("A")) {
            ++c->nulas;
        } else {
            ++c->vigentes;
            c->total += EnteroCampo(d, QStringLiteral("Total"));
        }
    });
    ImprimeClase(t, boletas,
                 {"Boletas", "Cantidad de Boletas emitidas: ", "Boletas Nulas    : ", "Boletas Vigentes : ",
                  "Total Ventas con Boletas: ", 2});
    ImprimeClase(t, facturas,
                 {"Facturas", "Cantidad de Facturas emitidas:", "Facturas Nulas   : ", "Facturas Vigentes: ",
                  "Total Ventas con Factura: ", 2});
    ImprimeClase(t, guias,
                 {"Guias", "Cantidad de Guias emitidas:", "Guias Nulas   : ", "Guias Vigentes: ",
                  "Total Ventas con Guia: ", 1});
    ImprimeLinea(1, t, QString(39, u'='));
    // Guides are part of this total, together with boletas and invoices.
    ImprimeLinea(1, t, QStringLiteral("TOTAL VENTA DEL DIA ") + Derecha(MilesDeEntero(boletas.total + facturas.total + guias.total), 8));
    ImprimeLinea(1, t, QString(39, u'='));
    Lineas(t, 7, QStringLiteral("  "));
    // Ends the condensed print that CabeceraTransacciones turned on, before the paper is cut.
    ImprimeLinea(0, t, DC2);
    ImprimeLinea(0, t, CorteVale);
}

void ImprimeLineasDetalleCaja(const QString& t)
{
    using namespace valesdia_detail;
    CabeceraTransacciones(t, false);
    ImprimeLinea(1, t, QStringLiteral("Doc.  Numero     Neto      Iva    Total"));
    ImprimeLinea(1, t, QString(39, u'-'));
    // The lines are collected first because a group's total is printed when the next listed
    // document is of another kind, and the cursor can't tell that in advance: the next record may
    // be one that is left out.
    std::vector<LineaDetalle> lineas;
    RecorreDocumentos([&](TTable& d) {
        const QString tipo = d.FieldByName(QStringLiteral("TipoDoc")).AsString();
        // Guides are not listed, and here a boleta also needs "CLI", so this slip's total can
        // differ from that of the summary.
        if (d.FieldByName(QStringLiteral("ClienProve")).AsString() != QLatin1String("CLI") ||
            (tipo != CodigoBoleta && tipo != QLatin1String("FAC")))
            return;
        const QString numero = d.FieldByName(QStringLiteral("Numero")).AsString();
        LineaDetalle l;
        l.tipo = tipo;
        if (d.FieldByName(QStringLiteral("Estado")).AsString() == QLatin1String("A")) {
            // The three fillers are 8 characters wide each, like the amounts of a valid document,
            // so the columns stay aligned.
            l.texto = tipo + QStringLiteral(" ") + numero + QStringLiteral(" ") + QStringLiteral("----    ") +
                      QStringLiteral(" ") + QStringLiteral("  NULA  ") + QStringLiteral(" ") + QStringLiteral("    ----");
        } else {
            const bool boleta = tipo == CodigoBoleta;
            // Boletas show their amount in the total alone, with zero net and tax. For that reason
            // the net and tax sums need not add up to the total.
            l.neto = boleta ? 0 : EnteroCampo(d, QStringLiteral("Neto"));
            l.iva = boleta ? 0 : EnteroCampo(d, QStringLiteral("Iva"));
            l.total = EnteroCampo(d, QStringLiteral("Total"));
            // A three-letter kind and an 8-character number take 13 columns with their blanks;
            // three amounts of 8 with two blanks bring the line to 39, the width of the rules.
            l.texto = tipo + QStringLiteral(" ") + numero + QStringLiteral(" ") + Derecha(MilesDeEntero(l.neto), 8) +
                      QStringLiteral(" ") + Derecha(MilesDeEntero(l.iva), 8) + QStringLiteral(" ") + Derecha(MilesDeEntero(l.total), 8);
        }
        lineas.push_back(l);
    });
    // A group is a run of listed documents of one kind; its total follows its last one.
    qint64 gNeto = 0, gIva = 0, gTotal = 0, neto = 0, iva = 0, total = 0;
    // Two sets of sums run side by side: the g ones for the current group and the others for the
    // whole slip. Without any documents only the general total is printed, with zeros.
    for (size_t i = 0; i < lineas.size(); ++i) {
        const LineaDetalle& l = lineas[i];
        ImprimeLinea(1, t, l.texto);
        gNeto += l.neto;
        gIva += l.iva;
        gTotal += l.total;
        neto += l.neto;
        iva += l.iva;
        total += l.total;
        // While the next line is of the same kind the group stays open; the size test closes it at
        // the last line. Since the order is by date and number, a kind can come back: FAC, FAC,
        // boleta, FAC prints three group totals.
        if (i + 1 < lineas.size() && lineas[i + 1].tipo == l.tipo)
            continue;
        ImprimeLinea(1, t, QString(39, u'-'));
        ImprimeLinea(1, t, QStringLiteral("Total ") + l.tipo + QStringLiteral("    ") + Derecha(MilesDeEntero(gNeto), 8) +
                               QStringLiteral(" ") + Derecha(MilesDeEntero(gIva), 8) + QStringLiteral(" ") +
                               Derecha(MilesDeEntero(gTotal), 8));
        ImprimeLinea(1, t, QString());
        // Only the group sums restart; the general ones go on to the end.
        gNeto = gIva = gTotal = 0;
    }
    ImprimeLinea(1, t, QString(39, u'='));
    ImprimeLinea(1, t, QStringLiteral("TOTAL GENERAL") + Derecha(MilesDeEntero(neto), 8) + QStringLiteral(" ") +
                           Derecha(MilesDeEntero(iva), 8) + QStringLiteral(" ") + Derecha(MilesDeEntero(total), 8));
    ImprimeLinea(1, t, QStringLiteral("** ================================ **"));
    Lineas(t, 7, QStringLiteral("  "));
    ImprimeLinea(0, t, DC2);
    ImprimeLinea(0, t, CorteVale);
}

bool ImprimeResumenCajaAcu() { return ImprimeEnPuerto(ImpValPto, &ImprimeLineasResumenCaja); }

bool ImprimeDetalleCaja() { return ImprimeEnPuerto(ImpValPto, &ImprimeLineasDetalleCaja); }
