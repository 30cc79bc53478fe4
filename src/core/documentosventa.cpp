/*
 * Numbers and stores sale documents and the documents of their payments, and reads and writes the
 * payment text. RegistraDocumento looks for a free number and has GrabaDocVenta store the row
 * within the same transaction. The rows take much of their content from globals (RutActual,
 * CodAuxActual, CajaActual, FolioVenta, TipoVentaPago), so these must be set before the call. A
 * payment text alternates codes and amounts between colons; LeeTextoPago parses it and
 * EscribeTextoPago writes it for the functions that add, complete or question one.
 */
#include "core/documentosventa.h"

#include "core/caja_base.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"

#include <QDate>
#include <QStringList>
#include <cmath>

double TasaIva() { return NumeroTexto(IVA, 2); }

MontosIva NetoEIvaDeTotal(double total, double tasa)
{
    // A net N with N + round(N x rate) = total lies within half a peso of
    // total / (1 + rate), so it is that quotient rounded whenever it exists;
    // the VAT is then the rest of the total in every case.
    const double neto = RedondeaEntero(DivideSeguro(total, 1 + tasa / 100));
    // A total of 1000 at 19 percent gives 840.34, so a net of 840 and a VAT of 160. Taking the VAT
    // by subtraction makes the two add up to the total.
    return {neto, total - neto};
}

QString NetoLinea(double total) { return TextoNumero(NetoEIvaDeTotal(total, TasaIva()).neto); }

namespace documentosventa_detail {

// An amount with the installation's decimals.
double ConDecimales(double monto)
{
    // A negative nDecimales counts as 0; with 2 decimals, 12.346 becomes 12.35.
    const double f = std::pow(10.0, std::max(0, nDecimales));
    return std::round(monto * f) / f;
}

}  // namespace documentosventa_detail

// Translating a code twice changes nothing, so RegistraDocumento and GrabaDocVenta can both do it.
QString CodigoDocumento(const QString& codigo)
{
    return codigo.compare(QStringLiteral("Boleta"), Qt::CaseInsensitive) == 0 ? CodigoBoleta : codigo;
}

// Returns the number really stored, which may be higher than the one asked for; the caller must
// use this one from then on.
QString RegistraDocumento(const QString& codigoDado, const QString& numeroTexto, double monto,
                          const QString& descuento, double monto2)
{
    const QString codigo = CodigoDocumento(codigoDado);
    // Opened before the search, so that finding the free number and storing the row go together.
    TransaccionDatos transaccion(PathDatos);
    const bool boleta = codigo == CodigoBoleta;
    if (boleta) {
        // The search below uses these globals as part of the key, and GrabaDocVenta stores
        // receipts with both fields empty. They stay cleared after the call.
        RutActual.clear();
        CodAuxActual.clear();
    }
    qint64 numero = EnteroTexto(numeroTexto);
    // A table object of its own lets the search set an index without touching that of
    // Dt1->TFacturas.
    TTable facturas;
    facturas.DatabaseName = PathDatos;
    facturas.TableName = QStringLiteral("Facturas");
    facturas.Open();
    facturas.SetIndexFieldNames(QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    // The key is text, so the number needs the same eight digits the rows are stored with. Asked
    // for 123 with 123 and 124 taken, it ends at 00000125, and a receipt has moved its counter
    // twice.
    while (facturas.FindKey({codigo, RutActual, CodAuxActual, RellenaCeros(QString::number(numero), 8)})) {
        ++numero;
        // Only receipts move the receipt counter: a taken invoice number is
        // no receipt.
        if (boleta)
            IncrementaBoleta();
    }
    const QString texto = RellenaCeros(QString::number(numero), 8);
    GrabaDocVenta(codigo, texto, monto, descuento, monto2);
    transaccion.Confirma();
    return texto;
}

// The meaning of the amounts depends on the document: for a receipt, monto is the total and monto2
// is ignored; for the others, monto is the net and monto2 the total.
void GrabaDocVenta(const QString& codigoDado, const QString& numero, double monto, const QString& descuento,
                   double monto2)
{
    using documentosventa_detail::ConDecimales;
    const QString codigo = CodigoDocumento(codigoDado);
    const bool boleta = codigo == CodigoBoleta;
    TransaccionDatos transaccion(PathDatos);
    const QDate fecha = FechaTrabajo();
    TTable& facturas = Dt1->TFacturas;
    const double neto = ConDecimales(monto);
    const double total = boleta ? neto : ConDecimales(monto2);
    const auto F = [&](const char* campo) { return facturas.FieldByName(QLatin1String(campo)); };
    EscribeFila(facturas, true, [&] {
        F("TipoDoc") = codigo;
        F("Rut") = boleta ? QString() : RutActual;
        F("CodAux") = boleta ? QString() : CodAuxActual;
        F("Numero") = RellenaCeros(QString::number(EnteroTexto(numero)), 8);
        F("Operacion") = codigo;
        F("FechaEmi") = fecha;
        F("FechaVct") = fecha;
        F("Cajero") = CajaActual;
        F("Ano") = QString::number(fecha.year());
        F("Mes") = QString::number(fecha.month());
        F("Neto").SetAsFloat(neto);
        F("Descto").SetAsFloat(NumeroTexto(descuento, nDecimales));
        F("Total").SetAsFloat(total);
        // A net of 840 and a total of 1000 store 160; a receipt stores 0 and keeps the same amount
        // in Neto and Total.
        F("Iva").SetAsFloat(boleta ? 0.0 : total - neto);
        // The document is stored as fully paid, with nothing left in Saldo.
        F("Pagado").SetAsFloat(total);
        F("Saldo").SetAsFloat(0);
        F("ClienProve") = QStringLiteral("CLI");
        F("OrdenCompra") = FolioVenta;
        F("TipoVta") = TipoVentaPago;
        F("FecUpD") = RelojVenta::Hoy();
    });
    transaccion.Confirma();
    facturas.Refresh();
    // A value already there is kept; only an empty one receives the work date.
    if (Parametro16.isEmpty())
        Parametro16 = EscribeFechaCorta(fecha);
}

qint64 GrabaDoctoPago(const QString& tipoDoc, double monto)
{
    TransaccionDatos transaccion(PathDatos);
    const QDate fecha = FechaTrabajo();
    // The number is taken in the transaction that inserts the row, and belongs to this tipoDoc.
    const qint64 numero = SiguienteNumero(PathDatos, QStringLiteral("Doctos"), QStringLiteral("DocIni"),
                                          {QStringLiteral("TipoDoc")}, {tipoDoc});
    TTable& doctos = Dt1->TDoctos;
    const auto F = [&](const char* campo) { return doctos.FieldByName(QLatin1String(campo)); };
    EscribeFila(doctos, true, [&] {
        F("Rut") = QString();
        F("CodAux") = QString();
        F("TipoDoc") = tipoDoc;
        F("DocIni") = QString::number(numero);
        F("Cajero") = CajaActual;
        F("ClienProv") = QStringLiteral("CLI");
        F("FecEmi") = fecha;
        F("FecVct") = fecha;
        F("Monto").SetAsFloat(monto);
        F("Pagado").SetAsFloat(monto);
        F("Estado") = QStringLiteral("001");
        F("Ano") = QString::number(fecha.year());
        F("Mes") = QString::number(fecha.month());
        F("FecUpD") = RelojVenta::Hoy();
    });
    transaccion.Confirma();
    return numero;
}

void GrabaDoctosPagoVenta(const QString& textoPago)
{
    // This outer transaction makes the payments of one sale a single unit, though GrabaDoctoPago
    // opens one for each row.
    TransaccionDatos transaccion(PathDatos);
    // Codes 01, 10 and 11 leave no document, nor do amounts of zero: "01:5000:03:2000:" stores one
    // row, code 03 for 2000.
    for (const auto& [codigo, monto] : LeeTextoPago(textoPago))
        if (monto > 0 && codigo != u"01" && codigo != u"10" && codigo != u"11")
            GrabaDoctoPago(codigo, monto);
    transaccion.Confirma();
}

// ---------------------------------------------------------------------------
// Payment text

FormasPago LeeTextoPago(const QString& texto, double sinMonto)
{
    FormasPago formas;
    const QStringList partes = texto.split(u':');
    for (qsizetype i = 0; i < partes.size(); i += 2) {
        const QString codigo = partes[i].trimmed();
        // The closing colon of a text leaves an empty last piece, which is dropped here.
        if (codigo.isEmpty())
            continue;
        // Only a missing or blank amount takes sinMonto; a written 0 stays 0. In "01:5000:03:",
        // code 03 takes it.
        const bool conMonto = i + 1 < partes.size() && !partes[i + 1].trimmed().isEmpty();
        formas.append({codigo, conMonto ? NumeroTexto(partes[i + 1], 4) : sinMonto});
    }
    return formas;
}

QString EscribeTextoPago(const FormasPago& formas)
{
    QString texto;
    for (const auto& [codigo, monto] : formas)
        texto += codigo + u':' + TextoNumero(monto) + u':';
    return texto;
}

double MontoFormaPago(const QString& texto, const QString& codigo)
{
    // A code may appear more than once in a text, so its amounts are added.
    double suma = 0;
    for (const auto& [c, monto] : LeeTextoPago(texto))
        if (c == codigo)
            suma += monto;
    return suma;
}

QString CompletaTextoPago(const QString& texto, double total)
{
    // A code without an amount receives the whole total: "03:" with 8000 becomes 03 with 8000.
    return EscribeTextoPago(LeeTextoPago(texto, total));
}

QString SumaTextosPago(const QString& a, const QString& b)
{
    FormasPago suma;
    for (const FormasPago& formas : {LeeTextoPago(a), LeeTextoPago(b)}) {
        for (const auto& [codigo, monto] : formas) {
            // Each code ends up once, in order of first appearance: "01:1000:" and
            // "03:500:01:200:" give 01 with 1200, then 03 with 500.
            auto it = std::find_if(suma.begin(), suma.end(), [&](const auto& p) { return p.first == codigo; });
            if (it == suma.end())
                suma.append({codigo, monto});
            else
                it->second += monto;
        }
    }
    return EscribeTextoPago(suma);
}

bool PagoDaVuelto(const QString& texto)
{
    // One positive amount under 02, 03 or 04, the transfer and card codes CreaOtDocPagoBase
    // creates, rules out change for the whole payment. An empty text allows it.
    for (const auto& [codigo, monto] : LeeTextoPago(texto))
        if (monto > 0 && (codigo == u"02" || codigo == u"03" || codigo == u"04"))
            return false;
    return true;
}
