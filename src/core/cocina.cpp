/*
 * Sends an order's new lines to up to seven kitchen printer positions and words elapsed times as
 * hours and minutes. For each position, the order routine scans the lines for new ones, then has
 * ImprimeVale print to the port that PuertoPosicion gives. The scan moves the cursor of the
 * caller's table, and the routing index stays set on it afterwards.
 */
#include "core/cocina.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/texto.h"
#include "core/vales.h"
#include "platform/formatos.h"
#include "platform/table.h"

#include <algorithm>

namespace {

const QString kIndiceRuteo = QStringLiteral("Menu;CodMenu;Impresora;Secuencia;Loaded");

// True when a new line's mask names the position as its next printer.
bool TieneLineasNuevas(TTable& lineas, int posicion)
{
    for (lineas.First(); !lineas.Eof(); lineas.Next())
        if (lineas.FieldByName(QStringLiteral("Loaded")).AsString() == u"2" &&
            PrimeraImpresora(lineas.FieldByName(QStringLiteral("Impresora")).AsString()) == posicion)
            return true;
    return false;
}

}  // namespace

QString PuertoPosicion(int posicion)
{
    switch (posicion) {
    case 1: return ImpValPto;
    case 2: return ComandPto;
    case 3: return ComandPt2;
    case 4: return ComandPt3;
    case 5: return ComandPt4;
    case 6: return ComandPt5;
    case 7: return ComandPt6;
    default: return {};
    }
}

// True also when no position had new lines. A failed position makes the result false, but the
// later ones are still tried.
bool ImprimeOrdenCocina(const QString&, const QString& marca, const QString& etiqueta, const QString&,
                        TTable& lineas)
{
    const bool mostrador = ModoVentaMostrador == u"1" || ModoVentaMostrador == u"2";
    const QString tipoVenta = mostrador ? ModoVentaMostrador : QStringLiteral("3");
    lineas.SetIndexFieldNames(kIndiceRuteo);
    bool todoImpreso = true;
    for (int k = 1; k <= 7; ++k) {
        // The ticket job points the shared serial port at a "COM" port itself.
        const bool conLineas = TieneLineasNuevas(lineas, k);
        // Rewritten on every pass, so after the loop it tells only whether position 7 had lines.
        ResultadoOk = conLineas ? 1 : 0;
        if (conLineas && !ImprimeVale(PuertoPosicion(k), QString::number(k), marca, etiqueta, tipoVenta, {}, {}, {},
                                      false, lineas, !mostrador, false))
            todoImpreso = false;
    }
    return todoImpreso;
}

QString TextoHorasMinutos(const QString& tiempo)
{
    QString resto = tiempo;
    const QString separador(Formato().SeparadorHora);
    const QString horas = ExtraeToken(resto, separador);
    QString texto;
    if (ExtraeDigitos(horas) != u"0")
        texto = horas + (ExtraeDigitos(horas).toLongLong() <= 1 ? QStringLiteral(" hora, ") : QStringLiteral(" horas, "));
    while (!resto.isEmpty())
        texto += ExtraeToken(resto, separador) + QStringLiteral(" min.");
    return texto;
}

// Negative minutes count as 0. Both parts are padded to two digits and joined with the separator
// the text overload splits on: 150 becomes 02 and 30, giving "02 horas, 30 min."
QString TextoHorasMinutos(int minutos)
{
    minutos = std::max(0, minutos);
    const auto dos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return TextoHorasMinutos(dos(minutos / 60) + Formato().SeparadorHora + dos(minutos % 60));
}
