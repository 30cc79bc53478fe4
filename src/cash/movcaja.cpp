/*
 * Records the cash movements of a register and the staff's time marks, and prints the slips that
 * go with them. Storing and printing are separate calls: rows are checked and written inside a
 * transaction on PathDatos, while the slips are laid out from arguments and some globals and store
 * nothing. GrabaRegEntrada opens no transaction of its own and runs within its caller's. The
 * writers share the tables held by Dt1, so an index or cursor position set by one call is still
 * there for the next. The slips are put together from the helpers in movcaja_detail, which send
 * text and printer modes to one port in strict order.
 */
#include "cash/movcaja.h"

#include "core/caja_base.h"
#include "core/cifras.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "payment/cierrepago.h"

#include <QDateTime>
#include <cmath>

namespace movcaja_detail {

const QString kFinDetalle = QStringLiteral("Detalle                             ");

QString Digitos(const QString& texto) { return ExtraeDigitos(texto); }

// The amount is reduced to its digits before grouping, so a text that already carries separators
// or a currency sign can be passed in as it is shown on screen.
QString MilesDeTexto(const QString& texto) { return FormateaMiles(ExtraeDigitos(texto)); }

QString Total10(const QString& monto) { return QStringLiteral("Total....: ") + AlineaTexto(MilesDeTexto(monto), QStringLiteral("D"), 10); }

void Lineas(const QString& t, int n, const QString& texto)
{
    for (int i = 0; i < n; ++i)
        ImprimeLinea(1, t, texto);
}

// A blank port counts as success and the body is not run, so a station without a printer carries
// on with no error. A true result therefore does not prove that a slip came out.
bool Imprime(const QString& puerto, const std::function<void(const QString&)>& cuerpo)
{
    if (puerto.trimmed().isEmpty())
        return true;
    return ImprimeEnPuerto(puerto, cuerpo);
}

void FechaHoraEmision(const QString& t)
{
    // The clock is read once, so date and time belong to the same instant even when a slip is
    // printed at midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    ImprimeLinea(1, t, QStringLiteral("Fecha Emision: ") + EscribeFechaCorta(ahora.date()));
    ImprimeLinea(1, t, QStringLiteral("Hora  Emision: ") + EscribeHoraLarga(ahora.time()));
}

// The blank lines that feed a slip out, the cut and, when asked, the drawer's pulse.
void FinVale(const QString& t, int lineas, bool pulso)
{
    Lineas(t, lineas, QStringLiteral("  "));
    ImprimeLinea(1, t, CorteVale);
    if (pulso)
        ImprimeLinea(0, t, PulsoGabeta);
}

// The head of a signed cash slip (an expense, an advance): the business's
// header, date and time, and the slip's title in large bold letters.
void TituloComprobante(const QString& t, const QString& titulo)
{
    ImprimeEncabezado(t);
    ImprimeFechaHora(t);
    Lineas(t, 2, QString());
    ImprimeLinea(0, t, NegritaOn);
    ImprimeLinea(0, t, ModoImpresion(16));
    ImprimeLinea(1, t, QString(12, u' ') + titulo);
    ImprimeLinea(1, t, QString());
    ImprimeLinea(0, t, ModoImpresion(8));
    ImprimeLinea(0, t, NegritaOff);
    // The port stays in this mode with bold off when the function returns. The lines the caller
    // prints next, and the foot, depend on it, because no helper sets the mode again before the
    // cut.
    ImprimeLinea(0, t, ModoImpresion(5));
}

// The foot of a signed cash slip: the amount line between rules, the line to
// sign with who signs under it, and the cut.
void PieComprobante(const QString& t, const QString& lineaMonto, const QString& firma)
{
    ImprimeLinea(1, t, QString(40, u'-'));
    ImprimeLinea(1, t, lineaMonto);
    ImprimeLinea(1, t, QString(40, u'-'));
    Lineas(t, 4, QStringLiteral("  "));
    ImprimeLinea(1, t, QStringLiteral("       ----------------------"));
    ImprimeLinea(1, t, firma);
    // Signed slips never send the drawer's pulse from here; the other slips choose it through
    // their own pulso argument.
    FinVale(t, 15, false);
}

// The title of a register slip in bold over its rule, then when it is issued.
void TituloVale(const QString& t, const QString& titulo, const QString& raya)
{
    ImprimeLinea(0, t, NegritaOn);
    ImprimeLinea(1, t, titulo);
    ImprimeLinea(1, t, raya);
    ImprimeLinea(0, t, NegritaOff);
    ImprimeLinea(1, t, QString());
    FechaHoraEmision(t);
    ImprimeLinea(1, t, QString());
}

// A register slip's detail lines between dashes and its total over a rule of
// `raya` equals signs.
void DetalleVale(const QString& t, const QStringList& detalle, const QString& monto, int raya)
{
    ImprimeLinea(1, t, kFinDetalle);
    ImprimeLinea(1, t, QString(36, u'-'));
    // Long lines are cut at 35 characters to stay within the rule of 36 dashes, not wrapped. An
    // empty entry still takes up a line.
    for (const QString& linea : detalle)
        ImprimeLinea(1, t, linea.left(35));
    ImprimeLinea(1, t, QString(36, u'-'));
    ImprimeLinea(1, t, QString());
    ImprimeLinea(1, t, Total10(monto));
    ImprimeLinea(1, t, QString(raya, u'='));
}

// Year and month are stored as plain text without padding, so March is "3" and not "03". A search
// on these fields has to use the same form.
QString Ano(const QDate& d) { return QString::number(d.year()); }
QString Mes(const QDate& d) { return QString::number(d.month()); }

// Looks the person up through a cursor of its own, leaving the shared tables of Dt1 where they
// are. An unknown code gives an empty name, which the slips print as a blank.
QString NombreEmpleado(const QString& codigo)
{
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    return v.tabla.FindKey({codigo}) ? v.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

// The sum of Total of one person's rows of a month, read through an index that
// starts with the person and the date.
}  // namespace movcaja_detail

// ---- income ------------------------------------------------------------------

ResultadoIngreso GrabaIngresoCaja(const QString& cajero, qint64 monto)
{
    // Locating the register, reading its row and adding to it all happen inside one transaction.
    // Both refusals come before the write, so they leave the row unchanged.
    TransaccionDatos transaccion(PathDatos);
    TTable& caja = Dt1->TCaja;
    if (!UbicaCajaPropia(caja, cajero))
        return ResultadoIngreso::SinCaja;
    // The field is tested for first because the table may lack it; the caller then gets its own
    // result value instead of a failed field access below.
    if (!ExisteCampo(&caja, QStringLiteral("Ingreso")))
        return ResultadoIngreso::SinCampoIngreso;
    // Read afresh: a sale of this register may have just changed the row.
    caja.Refresh();
    EscribeFila(caja, false, [&] {
        // Income accumulates in one field and gets no row of its own: 5000 already there plus a
        // monto of 2000 leaves 7000.
        TField f = caja.FieldByName(QStringLiteral("Ingreso"));
        f.SetAsInteger(f.AsLargeInt() + monto);
    });
    transaccion.Confirma();
    return ResultadoIngreso::Grabado;
}

bool ImprimeIngresoCaja(const QString& puerto, const QStringList& conceptos, const QString& monto, bool pulso)
{
    using namespace movcaja_detail;
    return Imprime(puerto, [&](const QString& t) {
        ImprimeLinea(1, t, QString());
        TituloVale(t, QStringLiteral("COMPROBANTE INGRESO CAJA/"), QString(27, u'*'));
        // QStringList::value gives an empty text past the end, so a list with fewer than three
        // concepts is accepted and the slip still has three detail lines.
        DetalleVale(t, {conceptos.value(0), conceptos.value(1), conceptos.value(2)}, monto, 32);
        FinVale(t, 4, pulso);
    });
}

// ---- expenses ----------------------------------------------------------------

qint64 GrabaGastoCaja(const DatosGastoCaja& gasto)
{
    using namespace movcaja_detail;
    const QDate fecha = FechaTrabajo();
    TransaccionDatos transaccion(PathDatos);
    // The number is taken inside the same transaction that writes the row, so two stations cannot
    // draw the same one. It is returned to the caller and is what EliminaGastoCaja later finds the
    // expense by.
    const qint64 secuencia = SiguienteNumero(PathDatos, QStringLiteral("SalidaCaja"), QStringLiteral("Secuencia"));
    TTable& s = Dt1->TSalidaCaja;
    EscribeFila(s, true, [&] {
        s.FieldByName(QStringLiteral("Cajero")) = gasto.cajero;
        s.FieldByName(QStringLiteral("Fecha")) = fecha;
        s.FieldByName(QStringLiteral("Ano")) = Ano(fecha);
        s.FieldByName(QStringLiteral("Mes")) = Mes(fecha);
        s.FieldByName(QStringLiteral("Secuencia")) = secuencia;
        s.FieldByName(QStringLiteral("Boleta")) = Digitos(gasto.boleta);
        s.FieldByName(QStringLiteral("Concepto")) = gasto.concepto;
        s.FieldByName(QStringLiteral("Monto")) = gasto.monto;
        s.FieldByName(QStringLiteral("LocalVta")) = LocalVta;
        s.FieldByName(QStringLiteral("Categoria")) = gasto.categoria;
        // "0" marks an ordinary expense. GrabaAnticipo writes "1" in the same table, and
        // EliminaGastoCaja deletes only rows with "0".
        s.FieldByName(QStringLiteral("Estado")) = QStringLiteral("0");
    });
    transaccion.Confirma();
    return secuencia;
}

// Deletes an expense only for the cashier who entered it. The checks run in a fixed order, so an
// advance entered by another cashier is reported as EsAnticipo, not as OtroCajero.
ResultadoEliminaGasto EliminaGastoCaja(qint64 secuencia, const QString& cajero)
{
    TransaccionDatos transaccion(PathDatos);
    TTable& s = Dt1->TSalidaCaja;
    // FindKey needs the index on Secuencia. It stays selected on the shared table after the
    // return, so later code that wants another order has to set it again.
    s.SetIndexFieldNames(QStringLiteral("Secuencia"));
    if (!s.FindKey({secuencia}))
        return ResultadoEliminaGasto::NoExiste;
    if (s.FieldByName(QStringLiteral("Estado")).AsString() != QLatin1String("0"))
        return ResultadoEliminaGasto::EsAnticipo;
    if (s.FieldByName(QStringLiteral("Cajero")).AsString() != cajero)
        return ResultadoEliminaGasto::OtroCajero;
    s.Delete();
    transaccion.Confirma();
    return ResultadoEliminaGasto::Eliminado;
}

bool ImprimeComprobanteGasto(const QString& puerto, const QString& concepto, const QString& monto)
{
    using namespace movcaja_detail;
    return Imprime(puerto, [&](const QString& t) {
        TituloComprobante(t, QStringLiteral("GASTOS CAJA"));
        ImprimeLinea(1, t, QStringLiteral("Concepto: ") + concepto);
        ImprimeLinea(1, t, QString());
        PieComprobante(t, QStringLiteral("     Monto        $ ") + MilesDeTexto(monto),
                       QStringLiteral("           Firma receptor"));
    });
}

bool ImprimeSalidaEnPantalla(const QString& puerto, const QString& concepto, const QString& monto)
{
    using namespace movcaja_detail;
    return Imprime(puerto, [&](const QString& t) {
        // This slip writes its own business heading from the globals instead of calling
        // ImprimeEncabezado. NumeroEsta is also read while printing and becomes part of the title.
        ImprimeLinea(1, t, NombreEmpresa);
        ImprimeLinea(1, t, QStringLiteral("Rut: ") + RutEmp);
        ImprimeLinea(1, t, DireccionEmpresa);
        ImprimeLinea(1, t, QStringLiteral("Tel: ") + TelefonoEmpresa);
        ImprimeLinea(1, t, QString());
        TituloVale(t, QStringLiteral("COMPROBANTE RETIRO CAJA/") + NumeroEsta, QString(27, u'*'));
        DetalleVale(t, {concepto}, monto, 32);
        FinVale(t, 4, false);
    });
}

// ---- withdrawals -------------------------------------------------------------

qint64 GrabaRetiroDinero(const QString& codigo, const QString& cajero, const QString& concepto, qint64 monto)
{
    const QDate fecha = FechaTrabajo();
    TransaccionDatos transaccion(PathDatos);
    const qint64 secuencia = SiguienteNumero(PathDatos, QStringLiteral("RetiroDinero"), QStringLiteral("Secuencia"));
    TTable& r = Dt1->TRetiroCaja;
    EscribeFila(r, true, [&] {
        r.FieldByName(QStringLiteral("Codigo")) = codigo;
        r.FieldByName(QStringLiteral("Cajero")) = cajero;
        r.FieldByName(QStringLiteral("Fecha")) = fecha;
        r.FieldByName(QStringLiteral("Secuencia")) = secuencia;
        r.FieldByName(QStringLiteral("Descrip")) = concepto;
        r.FieldByName(QStringLiteral("Monto")) = monto;
        // Fecha above is the working date and this is the computer's calendar date, so the two
        // differ when the register works on another day's date.
        r.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
    });
    transaccion.Confirma();
    return secuencia;
}

bool ImprimeRetiroDinero(const QString& puerto, const QString& autorizador, const QString& concepto,
                         const QString& montoMostrado, bool pulso)
{
    using namespace movcaja_detail;
    // The name is fetched before printing begins and cut to 25 characters. A code that is not
    // found leaves a blank line under "Retirado por:".
    const QString nombre = NombreEmpleado(autorizador).left(25);
    return Imprime(puerto, [&](const QString& t) {
        ImprimeEncabezado(t);
        ImprimeFechaHora(t);
        TituloVale(t, QStringLiteral("COMPROBANTE DE RETIRO DINERO"), QString(28, u'='));
        ImprimeLinea(1, t, QStringLiteral("Retirado por:"));
        ImprimeLinea(1, t, nombre);
        ImprimeLinea(1, t, QString());
        ImprimeLinea(0, t, NegritaOn);
        ImprimeLinea(0, t, ModoImpresion(16));
        // The amount appears twice: here exactly as the caller formatted it, and in the total
        // below after being reduced to digits and grouped again.
        ImprimeLinea(1, t, QStringLiteral("Monto: ") + montoMostrado);
        ImprimeLinea(0, t, ModoImpresion(8));
        ImprimeLinea(0, t, NegritaOff);
        ImprimeLinea(1, t, QString());
        DetalleVale(t, {concepto}, montoMostrado, 36);
        FinVale(t, 6, pulso);
    });
}

// ---- staff advances ------------------------------------------------------------

QString FechaAnticipo(int mes)
{
    // For the working month the date comes from the general parameter FechaApta. For another month
    // it is the 28th, a day that exists in all twelve, in the working year: with "/" as separator,
    // month 2 and working year 2024 it gives "28/2/2024".
    const QDate trabajo = FechaTrabajo();
    if (mes == trabajo.month())
        return CampoPGenerales(QStringLiteral("FechaApta"));
    return QStringLiteral("28") + SeparadorFecha + QString::number(mes) + SeparadorFecha +
           QString::number(trabajo.year());
}

ResultadoAnticipo GrabaAnticipo(const DatosAnticipo& d)
{
    const QDate trabajo = FechaTrabajo();
    const QString fechaTexto = FechaAnticipo(d.mes);
    // The employee, the money still available and the new numbers are all read after this point,
    // so another station cannot grant a second advance between the check and the write.
    TransaccionDatos transaccion(PathDatos);
    const EmpleadoAnticipo e = BuscaEmpleadoRut(d.rut);
    if (!e.existe)
        return ResultadoAnticipo::NoExiste;
    if (e.bloqueado)
        return ResultadoAnticipo::Bloqueado;
    // The base is worked out with the sales year the caller gives, while the advances already
    // taken are those of the working year. With a base of 100000 and 60000 taken, 40000 remain: a
    // request for 40000 passes and 40001 returns Excede.
    const qint64 disponible = BaseAnticipo(e, d.anoVentas, d.mes) - AnticiposMes(d.rut, trabajo.year(), d.mes);
    if (d.monto > disponible)
        return ResultadoAnticipo::Excede;
    const QString concepto = QStringLiteral("Anticipo a: ") + e.nombre;
    // The number is requested for this Rut, while the SalidaCaja number further down is requested
    // for the table as a whole, so the two are unrelated.
    const qint64 secuencia = SiguienteNumero(PathDatos, QStringLiteral("Anticipos"), QStringLiteral("Secuencia"),
                                             {QStringLiteral("Rut")}, {d.rut});
    TTable& a = Dt1->TAnticipos;
    EscribeFila(a, true, [&] {
        a.FieldByName(QStringLiteral("Rut")) = d.rut;
        a.FieldByName(QStringLiteral("Fecha")) = fechaTexto;
        a.FieldByName(QStringLiteral("Secuencia")) = secuencia;
        a.FieldByName(QStringLiteral("Ano")) = QString::number(trabajo.year());
        a.FieldByName(QStringLiteral("Mes")) = QString::number(d.mes);
        a.FieldByName(QStringLiteral("Concepto")) = concepto;
        a.FieldByName(QStringLiteral("Cajero")) = d.cajero;
        a.FieldByName(QStringLiteral("Monto")) = QString::number(d.monto);
    });
    // With this setting the advance is also written as a cash expense, so it shows among the
    // register's outgoings. Both rows are confirmed by the single Confirma below, so one is not
    // stored without the other.
    if (AnticipoEnCaja == QLatin1String("1")) {
        const qint64 sec = SiguienteNumero(PathDatos, QStringLiteral("SalidaCaja"), QStringLiteral("Secuencia"));
        TTable& s = Dt1->TSalidaCaja;
        EscribeFila(s, true, [&] {
            s.FieldByName(QStringLiteral("Cajero")) = d.cajero;
            // The Anticipos row takes the date as text, but here a real date is written, so the
            // text goes through ValidaFecha before it is parsed.
            s.FieldByName(QStringLiteral("Fecha")) = LeeFechaCorta(ValidaFecha(fechaTexto));
            s.FieldByName(QStringLiteral("Ano")) = QString::number(trabajo.year());
            s.FieldByName(QStringLiteral("Mes")) = QString::number(d.mes);
            s.FieldByName(QStringLiteral("Secuencia")) = sec;
            s.FieldByName(QStringLiteral("Concepto")) = concepto;
            s.FieldByName(QStringLiteral("Rut")) = d.rut;
            s.FieldByName(QStringLiteral("Nombre")) = e.nombre;
            s.FieldByName(QStringLiteral("Monto")) = d.monto;
            s.FieldByName(QStringLiteral("Categoria")) = QStringLiteral("01");
            // This value makes EliminaGastoCaja refuse the row, which keeps the expense from being
            // deleted there while its advance remains.
            s.FieldByName(QStringLiteral("Estado")) = QStringLiteral("1");
        });
    }
    transaccion.Confirma();
    return ResultadoAnticipo::Grabado;
}

bool ImprimeAnticipo(const QString& puerto, const QString& mes, const QString& ano)
{
    using namespace movcaja_detail;
    const int m = mes.toInt();
    // toInt gives 0 for text that is not a number, so the range test also catches that case and
    // keeps the index within the month names; the slip then shows no name before the slash.
    const QString nombreMes = m >= 1 && m <= 12 ? QString::fromLatin1(NombresMes[m]) : QString();
    return Imprime(puerto, [&](const QString& t) {
        TituloComprobante(t, QStringLiteral("ANTICIPO"));
        ImprimeLinea(1, t, QStringLiteral("Mes     : ") + nombreMes + QStringLiteral("/") + ano);
        // Name, Rut and amount are taken from Parametro14, Parametro27 and Parametro10 while
        // printing, so the caller must leave them set until this function returns.
        ImprimeLinea(1, t, QStringLiteral("Empleado: ") + Parametro14);
        ImprimeLinea(1, t, QStringLiteral("Rut     : ") + Parametro27);
        ImprimeLinea(1, t, QString());
        PieComprobante(t, QStringLiteral("     Anticipo        $ ") + MilesDeTexto(Parametro10),
                       QStringLiteral("           Firma Empleado"));
    });
}

bool ImprimeDetAnticipos(const QString& puerto, const QString& rut, const QString& nombre, TTable& anticipos)
{
    using namespace movcaja_detail;
    return Imprime(puerto, [&](const QString& t) {
        ImprimeEncabezado(t);
        ImprimeFechaHora(t);
        Lineas(t, 2, QString());
        ImprimeLinea(0, t, ModoImpresion(8));
        ImprimeLinea(0, t, NegritaOff);
        ImprimeLinea(0, t, ModoImpresion(5));
        ImprimeLinea(1, t, QString(5, u' ') + QStringLiteral("DETALLE ANTICIPOS"));
        ImprimeLinea(1, t, QString(5, u' ') + QString(18, u'='));
        ImprimeLinea(1, t, QString());
        ImprimeLinea(1, t, QStringLiteral("Fecha   : ") + EscribeFechaCorta(QDate::currentDate()));
        ImprimeLinea(1, t, QStringLiteral("Empleado: ") + nombre);
        ImprimeLinea(1, t, QStringLiteral("Rut     : ") + rut);
        ImprimeLinea(1, t, QString());
        ImprimeLinea(1, t, QString(40, u'-'));
        ImprimeLinea(1, t, QStringLiteral("Cajero    Fecha      Decripcion    Monto"));
        ImprimeLinea(1, t, QString(40, u'-'));
        qint64 total = 0;
        // From the first row every time: a second print lists them all again.
        for (anticipos.First(); !anticipos.Eof(); anticipos.Next()) {
            const QString monto = anticipos.FieldByName(QStringLiteral("Monto")).AsString();
            // Reduced to digits first because Monto is kept as text in Anticipos.
            total += EnteroTexto(ExtraeDigitos(monto));
            // With a date of ten characters the columns fill the 40 of the rule: 8 + 2 + 10 + 2 +
            // 8 + 1 + 9. Cashier and concept are cut and padded to 8 so that the amounts stay
            // aligned.
            ImprimeLinea(1, t,
                         anticipos.FieldByName(QStringLiteral("Cajero")).AsString().left(8).leftJustified(8) +
                             QStringLiteral("  ") + anticipos.FieldByName(QStringLiteral("Fecha")).AsString() +
                             QStringLiteral("  ") +
                             anticipos.FieldByName(QStringLiteral("Concepto")).AsString().left(8).leftJustified(8) +
                             QStringLiteral(" ") + AlineaTexto(monto, QStringLiteral("D"), 9));
        }
        ImprimeLinea(1, t, QString(40, u'-'));
        ImprimeLinea(1, t, QStringLiteral("Total Anticipos: ") + AlineaTexto(MilesDeEntero(total), QStringLiteral("D"), 10));
        FinVale(t, 15, false);
    });
}

// ---- time clock and working date ------------------------------------------------

void GrabaRegEntrada(const QString& codigo, const QString& marca, const QString& nombre, const QDate& fecha)
{
    // Day and hour have different sources: the date is the one passed in, while the hour is the
    // clock's at the moment of writing.
    TTable& r = Dt1->TRegEntrada;
    EscribeFila(r, true, [&] {
        r.FieldByName(QStringLiteral("Codigo")) = codigo;
        r.FieldByName(QStringLiteral("Fecha")) = fecha;
        r.FieldByName(QStringLiteral("InOut")) = marca;
        r.FieldByName(QStringLiteral("Hora")) = EscribeHoraLarga(QTime::currentTime());
        r.FieldByName(QStringLiteral("Nombre")) = nombre;
        r.FieldByName(QStringLiteral("FecUpD")) = fecha;
    });
    r.Refresh();
}

void RegistraEntradaSalida()
{
    // The outcome goes back through this global. It is cleared first, so each early return reads
    // as a refusal, and it becomes 1 only after the mark is confirmed.
    ResultadoOk = 0;
    const QString tipo = Parametro1;
    const QString codigo = Parametro2;
    if (tipo != QLatin1String("I") && tipo != QLatin1String("S"))
        return;
    const QDate fecha = FechaTrabajo();
    const QString nombre = movcaja_detail::NombreEmpleado(codigo);
    // Two stations marking the same person look and write under one lock.
    TransaccionDatos transaccion(PathDatos);
    TTable& r = Dt1->TRegEntrada;
    // The key values below are given in this same order: person, date, mark.
    r.SetIndexFieldNames(QStringLiteral("Codigo;Fecha;InOut"));
    QString marca;
    // A person has at most two entries and two exits per working date. For "I" the first call
    // stores "I1" and the second "I2"; a third finds both, leaves marca empty and writes nothing.
    if (!r.FindKey({codigo, fecha, tipo + QStringLiteral("1")}))
        marca = tipo + QStringLiteral("1");
    else if (!r.FindKey({codigo, fecha, tipo + QStringLiteral("2")}))
        marca = tipo + QStringLiteral("2");
    if (marca.isEmpty())
        return;
    GrabaRegEntrada(codigo, marca, nombre, fecha);
    transaccion.Confirma();
    ResultadoOk = 1;
}

// Gives the day name, day number, month name and year, with the date separator spaced out between
// the last three, as in 15 / month name / 2024. Without a valid working date the text is empty.
QString FechaTrabajoEnPalabras()
{
    const QDate d = FechaTrabajo();
    if (!d.isValid())
        return {};
    const QString sep = SeparadorFecha;
    return ObtieneNombreDia(EscribeFechaCorta(d)) + QStringLiteral(", ") + QString::number(d.day()) +
           QStringLiteral(" ") + sep + QStringLiteral(" ") + ObtieneNombreMes(d.month()) + QStringLiteral(" ") + sep +
           QStringLiteral(" ") + QString::number(d.year());
}
