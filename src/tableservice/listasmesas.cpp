/*
 * Composes two list tickets line by line on a printer port that is already open, one from the
 * Comanda rows and one from the Mesas rows. Both share a frame: CabeceraLista prints company,
 * title, date and column heads, the list prints its rows, and PieLista closes with the cut code.
 * The two functions at the end hand a composer to ImprimeEnPuerto, which supplies the port type.
 * The lists read through cursors opened here, not through the data module's shared tables.
 */
#include "tableservice/listasmesas.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formatos.h"
#include "tableservice/aperturamesa.h"

namespace listasmesas_detail {

// A time text cut before its last separator: hours and minutes.
QString SinSegundos(const QString& hora)
{
    // The seconds go with it: with ":" as separator "21:35:10" gives "21:35", and a text without a
    // separator comes back whole.
    const qsizetype p = hora.lastIndexOf(Formato().SeparadorHora);
    return p < 0 ? hora : hora.left(p);
}

void CabeceraLista(const QString& tipoPuerto, const QString& titulo, const QString& columnas)
{
    const auto linea = [&](const QString& t) { ImprimeLinea(1, tipoPuerto, t); };
    linea(NombreEmpresa);
    linea(QStringLiteral("Rut: ") + RutEmp);
    linea(DireccionEmpresa);
    linea(QStringLiteral("Tel: ") + TelefonoEmpresa);
    linea({});
    // Mode 16 holds for the title alone; mode 8 is set right after it, so the date, the columns
    // and the rows print in mode 8.
    ImprimeLinea(0, tipoPuerto, ModoImpresion(16));
    linea(titulo);
    ImprimeLinea(0, tipoPuerto, ModoImpresion(8));
    linea({});
    linea(QStringLiteral("Fecha Emision: ") + EscribeFechaCorta(RelojVenta::Hoy()));
    linea(QStringLiteral("Hora  Emision: ") + EscribeHoraLarga(RelojVenta::Ahora()));
    linea({});
    linea(columnas);
    linea(QString(42, QLatin1Char('-')));
}

void PieLista(const QString& tipoPuerto)
{
    ImprimeLinea(1, tipoPuerto, QString(42, QLatin1Char('=')));
    // The cut code goes last, after four spacer lines, so the closing rule is out before the cut.
    for (int i = 0; i < 4; ++i)
        ImprimeLinea(1, tipoPuerto, QStringLiteral("  "));
    ImprimeLinea(1, tipoPuerto, CorteVale);
}

QString CampoLista(TTable& t, const char* nombre) { return t.FieldByName(QLatin1String(nombre)).AsString(); }

}  // namespace listasmesas_detail

// 85 gives "1:25" and 1500 gives "25:00": hours are not padded and do not wrap at 24. A negative
// count prints as "0:00".
QString TiempoListaMesas(int minutos)
{
    minutos = std::max(0, minutos);
    return QStringLiteral("%1%2%3")
        .arg(minutos / 60)
        .arg(Formato().SeparadorHora)
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

void ListaCmdAbiertas(const QString& tipoPuerto)
{
    using namespace listasmesas_detail;
    CabeceraLista(tipoPuerto, QStringLiteral("** COMANDAS ABIERTAS **"),
             QStringLiteral("Descripcion             Cantidad   Consumo"));
    // In key order the lines of one order are consecutive.
    CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    CursorPropio mesas(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
    TTable& c = comanda.tabla;
    c.First();
    // The outer loop runs once per order and does not advance the cursor itself: the inner loop
    // does, and it takes at least one row because salon and numero were read from the current one.
    while (!c.Eof()) {
        const QString salon = CampoLista(c, "Salon");
        const QString numero = CampoLista(c, "Numero");
        QString transcurrido;
        // An order whose table has no row, or whose opening time cannot be read, is still listed,
        // with the time left blank before "m.".
        if (mesas.tabla.FindKey({salon, numero})) {
            const int minutos = MinutosAbierta(CampoLista(mesas.tabla, "FecOpen"), CampoLista(mesas.tabla, "TimeOpen"));
            if (minutos >= 0)
                transcurrido = TiempoListaMesas(minutos);
        }
        ImprimeLinea(1, tipoPuerto,
                     QStringLiteral("Comanda: ") + numero + QStringLiteral(" / Tiempo: ") + transcurrido +
                         QStringLiteral("m."));
        qint64 total = 0;
        for (; !c.Eof() && CampoLista(c, "Salon") == salon && CampoLista(c, "Numero") == numero; c.Next()) {
            // The amount is brought to no decimals before it is added, so the total is the sum of
            // the figures printed above it.
            const qint64 monto = EnteroTexto(FormateaNumero(CampoLista(c, "Total"), 0));
            total += monto;
            ImprimeLinea(1, tipoPuerto,
                         QStringLiteral(" ") + (CampoLista(c, "Descrip") + QString(20, QLatin1Char(' '))).left(25) +
                             QStringLiteral(" ") + AlineaTexto(CampoLista(c, "Cantidad").trimmed(), QStringLiteral("D"), 4) +
                             QStringLiteral(" ") +
                             AlineaTexto(FormateaMiles(QString::number(monto)), QStringLiteral("D"), 10));
        }
        ImprimeLinea(1, tipoPuerto,
                     QStringLiteral("* Total Comanda: ") + QString(4, QLatin1Char(' ')) +
                         FormateaMiles(QString::number(total)));
        ImprimeLinea(1, tipoPuerto, {});
    }
    ImprimeLinea(1, tipoPuerto, QString(32, QLatin1Char(' ')));
    PieLista(tipoPuerto);
}

void ListaMesasMalas(const QString& tipoPuerto)
{
    using namespace listasmesas_detail;
    CabeceraLista(tipoPuerto, QStringLiteral("** MESAS EN MAL ESTADO **"), QStringLiteral("Mesa     Fecha        Hora     Tiempo"));
    CursorPropio mesas(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
    TTable& m = mesas.tabla;
    for (m.First(); !m.Eof(); m.Next()) {
        if (CampoLista(m, "Abierta") != u"3")
            continue;
        // An unreadable opening time comes back as -1; the column is then left blank, without the
        // "m".
        const int minutos = MinutosAbierta(CampoLista(m, "FecOpen"), CampoLista(m, "TimeOpen"));
        const QString tiempo = minutos >= 0 ? TiempoListaMesas(minutos) + QStringLiteral("m") : QString();
        ImprimeLinea(1, tipoPuerto,
                     QStringLiteral(" ") + CampoLista(m, "Codigo") + QString(5, QLatin1Char(' ')) + CampoLista(m, "FecOpen") +
                         QString(4, QLatin1Char(' ')) +
                         AlineaTexto(SinSegundos(CampoLista(m, "TimeOpen").trimmed()), QStringLiteral("D"), 5) +
                         QString(4, QLatin1Char(' ')) + AlineaTexto(tiempo, QStringLiteral("D"), 5));
    }
    ImprimeLinea(1, tipoPuerto, {});
    PieLista(tipoPuerto);
}

bool ImprimeCmdAbiertas() { return ImprimeEnPuerto(ImpValPto, ListaCmdAbiertas); }

bool ImprimeMesasMalas() { return ImprimeEnPuerto(ImpValPto, ListaMesasMalas); }
