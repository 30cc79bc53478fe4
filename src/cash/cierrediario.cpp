#include "cash/cierrediario.h"

#include "cash/cierrecaja.h"
#include "core/caja_base.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/seguridad.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/codificacion.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "tableservice/tfclearmesas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace cierrediario_detail {

QString Guiones() { return QString(40, u'-'); }
QString E(int n) { return GeneraEspacios(n); }
// The text followed by spaces and cut to its first n characters.
QString Corta(const QString& texto, int n) { return (texto + QString(n, u' ')).left(n); }
QString Derecha(const QString& texto, int n) { return AlineaTexto(texto, QStringLiteral("D"), n); }
// Total form: the amount as a plain number with thousands separators.
QString Total(double x) { return FormateaMiles(TextoNumero(x)); }

// A field read as a whole number (the fraction dropped); text fields through
// the regional number format, as the screens wrote them.
double Entero(const TField& f)
{
    switch (f.DataType()) {
    case TFieldType::Entero:
    case TFieldType::Flotante:
        return std::trunc(f.AsFloat());
    default:
        return NumeroTexto(f.AsString(), 0);
    }
}
double Entero(TTable& t, const char* campo) { return Entero(t.FieldByName(QLatin1String(campo))); }
// Row form: a field's whole number with thousands separators.
QString Fila(TTable& t, const char* campo) { return Total(Entero(t, campo)); }
QString Texto(TTable& t, const char* campo) { return t.FieldByName(QLatin1String(campo)).AsString(); }

struct Empleado {
    QString codigo;
    QString nombre;
    QString tipo;
};

// The staff rows in the order of their key: a staff list, a few dozen rows.
QVector<Empleado> Personal()
{
    QVector<Empleado> r;
    CursorPropio c(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        r.append({Texto(c.tabla, "Codigo"), Texto(c.tabla, "Nombre"), Texto(c.tabla, "TipoEmpldo")});
    return r;
}

// The rows of a table dated on one day through an index that starts with its
// date field, in that index's order.
void RecorreDia(const QString& tabla, const QString& indice, const QDate& dia, const std::function<void(TTable&)>& fila)
{
    CursorPropio c(PathDatos, tabla, indice);
    c.tabla.SetRange({dia});
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        fila(c.tabla);
}

QString ClaveLocal() { return CampoPGenerales(QStringLiteral("LocalVta")); }

}  // namespace cierrediario_detail

QString DocumentoCierre(const QString& fechaTexto)
{
    const QString carpeta = PathCierreDiario.isEmpty() ? PathDatos + QStringLiteral("/CierreDiario") : PathCierreDiario;
    return carpeta + QStringLiteral("/CD") + ExtraeDigitos(fechaTexto) + QStringLiteral(".DOC");
}

QString NombreLocalVta()
{
    CursorPropio c(PathDatos, QStringLiteral("Locales"), QStringLiteral("Codigo"));
    if (!c.tabla.FindKey({cierrediario_detail::ClaveLocal()}))
        return {};
    return c.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
}

void CuerpoCierreDiario(const QString& t, const QDate& fecha, const QString& textoFecha, bool anulaciones)
{
    using namespace cierrediario_detail;
    const auto L = [&t](const QString& linea) { ImprimeLinea(1, t, linea); };
    const QVector<Empleado> personal = Personal();
    QHash<QString, QString> nombres;
    for (const Empleado& e : personal)
        nombres.insert(e.codigo, e.nombre);
    // A waiter's name cut to n, or ten spaces when the code is nobody's.
    const auto Garzon = [&nombres](const QString& codigo, int n) {
        const auto it = nombres.constFind(codigo);
        return it == nombres.cend() ? E(10) : Corta(*it, n);
    };

    // One pass over the day's closed sales of each channel (through their
    // date indexes): the sales by cashier, the payment forms, the tips.
    QHash<QString, double> ventasCajero;
    std::array<double, 6> formas{};
    double propinas = 0;
    for (CanalVenta canal : {CanalVenta::Llevar, CanalVenta::Delivery, CanalVenta::Servir}) {
        RecorreVentas(canal, fecha, fecha, [&](TTable& v) {
            ventasCajero[Texto(v, "Cajero")] += Entero(v, "Total");
            const auto montos = MontosPorForma(Texto(v, "FPago"));
            for (size_t i = 0; i < montos.size(); ++i)
                formas[i] += std::trunc(montos[i]);
            if (canal == CanalVenta::Servir)
                propinas += Entero(v, "Propina");
        });
    }

    ImprimeEncabezado(t);
    ImprimeFechaHora(t);
    ImprimeLinea(0, t, ModoImpresion(8));
    L(E(8) + QStringLiteral("-CIERRE DEL DIA- "));
    L(E(10) + QStringLiteral("(") + textoFecha + QStringLiteral(")"));
    ImprimeLinea(0, t, ModoImpresion(5));

    // Sales by staff member; a sale whose cashier is nobody on the staff is in
    // no row and not in the total.
    L(QStringLiteral(" "));
    L(QStringLiteral("VENTAS"));
    L(Guiones());
    double totalVentas = 0;
    for (const Empleado& e : personal) {
        const double venta = ventasCajero.value(e.codigo);
        totalVentas += venta;
        if (venta > 0)
            L(Corta(e.nombre, 27) + E(2) + Derecha(Total(venta), 10));
    }
    L(Guiones());
    L(QStringLiteral("Total Ventas ") + E(16) + Derecha(Total(totalVentas), 10));
    L(E(40));

    // The cashiers' drawer expenses of the day.
    L(QStringLiteral(" "));
    L(QStringLiteral("GASTOS"));
    L(Guiones());
    double totalGastos = 0;
    {
        CursorPropio gastos(PathDatos, QStringLiteral("SalidaCaja"), QStringLiteral("Cajero;Fecha;Secuencia"));
        for (const Empleado& e : personal) {
            if (e.tipo != u"C")
                continue;
            double gasto = 0;
            gastos.tabla.SetRange({e.codigo, fecha});
            for (gastos.tabla.First(); !gastos.tabla.Eof(); gastos.tabla.Next())
                gasto += Entero(gastos.tabla, "Monto");
            totalGastos += gasto;
            if (gasto > 0)
                L(Corta(e.nombre, 23) + E(6) + Derecha(Total(gasto), 10));
        }
    }
    L(E(40));
    L(Guiones());
    L(QStringLiteral("Total Gastos ") + E(16) + Derecha(Total(totalGastos), 10));
    L(E(40));
    L(E(40));

    L(QStringLiteral("TOTAL VENTAS") + E(17) + Derecha(Total(totalVentas), 10));
    L(QStringLiteral("TOTAL GASTOS") + E(17) + Derecha(Total(totalGastos), 10));
    L(E(28) + QString(12, u'-'));
    L(QStringLiteral("DIFERENCIA  ") + E(17) + Derecha(Total(totalVentas - totalGastos), 10));
    L(QString(40, u'='));
    L(E(40));

    if (anulaciones) {
        // Cancelled orders, by kind of sale.
        L(QStringLiteral("Pedidos/Mesas Anuladas"));
        L(Guiones());
        struct Anulado {
            QString tipo, linea;
        };
        QVector<Anulado> anulados;
        double total = 0;
        RecorreDia(QStringLiteral("ComandaElim"), QStringLiteral("Fecha"), fecha, [&](TTable& c) {
            const QString tipo = Texto(c, "TipoVenta");
            const QString clase = tipo == u"3" ? QStringLiteral("Mesa") : tipo == u"1" ? QStringLiteral("Llev")
                                                                                      : QStringLiteral("Deli");
            anulados.append({tipo, clase + E(1) + Corta(Texto(c, "Numero"), 4) + E(2) +
                                           Corta(Texto(c, "Administrador"), 16) + E(2) + Derecha(Fila(c, "Total"), 10)});
            total += Entero(c, "Total");
        });
        std::stable_sort(anulados.begin(), anulados.end(), [](const Anulado& a, const Anulado& b) {
            return a.tipo.compare(b.tipo, Qt::CaseInsensitive) < 0;
        });
        for (const Anulado& a : anulados)
            L(a.linea);
        L(Guiones());
        L(QStringLiteral("Total Eliminados") + E(13) + Derecha(Total(total), 10));
        L(QStringLiteral(" "));
        L(QStringLiteral(" "));

        // Lines taken off orders.
        L(QStringLiteral("Items de Mesas anulados"));
        L(Guiones());
        L(QStringLiteral("Mesa Garzon   Nombre              Monto"));
        L(Guiones());
        total = 0;
        RecorreDia(QStringLiteral("Eliminados"), QStringLiteral("Fecha;Salon;Numero;NCierre;Codigo;Secuencia"), fecha,
                   [&](TTable& e) {
                       L(Corta(Texto(e, "Numero"), 4) + E(1) + Garzon(Texto(e, "Garzon"), 8) + E(1) +
                         Corta(Texto(e, "Descrip"), 14) + E(1) + Derecha(Fila(e, "Precio"), 8));
                       total += Entero(e, "Precio");
                   });
        L(Guiones());
        L(QStringLiteral("Total Items Eliminados") + E(7) + Derecha(Total(total), 10));
        L(QStringLiteral(" "));
        L(QStringLiteral(" "));

        // Discounts of table service, then of counter sales.
        L(QStringLiteral("Descuentos Efectuados"));
        L(Guiones());
        L(QStringLiteral("Mesa Garzon      Total   Descto    Total"));
        L(Guiones());
        L(QStringLiteral("Salon:") + E(34));
        total = 0;
        const auto Montos = [](TTable& c) {
            return E(3) + Derecha(Fila(c, "TotNeto"), 8) + E(2) + Derecha(Fila(c, "DesctoPesos"), 7) + E(2) +
                   Derecha(Fila(c, "Total"), 8);
        };
        RecorreVentas(CanalVenta::Servir, fecha, fecha, [&](TTable& c) {
            if (Entero(c, "DesctoPesos") <= 0)
                return;
            L(Corta(Texto(c, "Numero"), 3) + E(1) + Garzon(Texto(c, "Garzon"), 6) + Montos(c));
            total += Entero(c, "DesctoPesos");
        });
        L(QStringLiteral("Llevar:"));
        RecorreVentas(CanalVenta::Llevar, fecha, fecha, [&](TTable& c) {
            if (Entero(c, "DesctoPesos") <= 0)
                return;
            L(Corta(Texto(c, "Folio"), 3) + E(1) + E(9) + Derecha(Fila(c, "TotNeto"), 8) + E(2) +
              Derecha(Fila(c, "DesctoPesos"), 7) + E(2) + Derecha(Fila(c, "Total"), 8));
            total += Entero(c, "DesctoPesos");
        });
        L(Guiones());
        L(QStringLiteral("Total Descuentos:") + E(4) + Derecha(Total(total), 9));
    }

    // Tables closed without charge.
    L(QStringLiteral(" "));
    L(QStringLiteral(" "));
    L(QStringLiteral("Mesas Cerradas sin Cobro"));
    L(Guiones());
    L(QStringLiteral("Mesa Garzon      Total   Descto    Total"));
    L(Guiones());
    {
        bool alguna = false;
        double total = 0;
        RecorreDia(QStringLiteral("CmdNoCobra"), QStringLiteral("Fecha"), fecha, [&](TTable& c) {
            alguna = true;
            L(Corta(Texto(c, "Numero"), 3) + E(1) + Garzon(Texto(c, "Garzon"), 6) + E(3) +
              Derecha(Fila(c, "TotNeto"), 8) + E(2) + Derecha(Fila(c, "DesctoPesos"), 7) + E(2) +
              Derecha(Fila(c, "Total"), 8));
            total += Entero(c, "Total");
        });
        if (alguna) {
            L(Guiones());
            L(QStringLiteral("Total no Cobradas:") + E(13) + Derecha(Total(total), 9));
        }
    }

    // Payment forms, each amount found by its code.
    L(QStringLiteral(" "));
    L(QStringLiteral(" "));
    L(QStringLiteral("Formas de pago"));
    L(Guiones());
    const std::pair<const char*, int> etiquetas[] = {{"Efectivo : ", FcEfectivo}, {"TCredito : ", FcCredito},
                                                     {"TDebito  : ", FcDebito},   {"Transfer : ", FcTransferencia},
                                                     {"Amipass  : ", FcAmipass},  {"Cta.Cte. : ", FcOtros}};
    double recaudado = 0;
    for (const auto& [etiqueta, forma] : etiquetas) {
        L(QString::fromLatin1(etiqueta) + Derecha(Total(formas[size_t(forma)]), 10));
        recaudado += formas[size_t(forma)];
    }
    L(Guiones());
    L(QStringLiteral("Total recaudado: ") + Derecha(Total(recaudado), 10));

    L({});
    L(QStringLiteral("Propinas Recaudadas: ") + E(9) + Derecha(Total(propinas), 10));
    L({});
    L(QStringLiteral(" "));
    L(QStringLiteral(" "));
    L(QStringLiteral(" "));

    // Customer-account charges of the day.
    L(QStringLiteral("Detalle Ctas_Ctes. Hoy"));
    L(Guiones());
    {
        double total = 0;
        CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
        RecorreDia(QStringLiteral("CtaCte"), QStringLiteral("Fecha;Rut;Secuencia"), fecha, [&](TTable& c) {
            if (Texto(c, "Ano").trimmed().toInt() != fecha.year() || Texto(c, "Mes").trimmed().toInt() != fecha.month())
                return;
            const QString nombre = clientes.tabla.FindKey({Texto(c, "Rut")})
                                           ? clientes.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                                           : QString();
            L(nombre + E(1) + Fila(c, "Total"));
            total += Entero(c, "Total");
        });
        L(Guiones());
        L(QStringLiteral("Total: ") + Total(total));
    }

    for (int i = 0; i < 15; ++i)
        L(QStringLiteral("  "));
    L(CorteVale);
}

bool ImprimeCierreDiario(const QString& puerto)
{
    if (puerto.trimmed().isEmpty())
        return true;
    const bool reimpresion = ModoLlamada == u"ReimpDiario";
    const QString texto = reimpresion ? Parametro1 : CampoPGenerales(QStringLiteral("FechaApta"));
    const QDate fecha = FechaDeTexto(texto);
    const bool anulaciones = Parametro18 == u"1";
    return ImprimeEnPuerto(puerto, [&](const QString& tipoPuerto) {
        CuerpoCierreDiario(tipoPuerto, fecha, texto, anulaciones);
    });
}

QString TextoCajasAbiertas()
{
    const QString salto = QStringLiteral("\n\r");
    QString lista;
    CursorPropio caja(PathDatos, QStringLiteral("Caja"), QString());
    CajasPropias(caja.tabla);
    CursorPropio vendedor(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    for (caja.tabla.First(); !caja.tabla.Eof(); caja.tabla.Next()) {
        const QString codigo = caja.tabla.FieldByName(QStringLiteral("Caja")).AsString();
        lista += QStringLiteral("Cajero ") + codigo + QStringLiteral("  ");
        if (vendedor.tabla.FindKey({codigo}))
            lista += vendedor.tabla.FieldByName(QStringLiteral("Nombre")).AsString() + QStringLiteral("  ");
        lista += QStringLiteral("Fecha: ") + caja.tabla.FieldByName(QStringLiteral("Fecha")).AsString() +
                 QStringLiteral("  Hora: ") + caja.tabla.FieldByName(QStringLiteral("Hora")).AsString() + salto;
    }
    if (lista.isEmpty())
        return {};
    return QStringLiteral("* Problema:") + salto +
           QStringLiteral("Aun existen cajas abiertas. Por lo cual no podra realizar el Cierre Diario.") + salto +
           salto + QStringLiteral("Detalle de Cajas abiertas:") + salto + QStringLiteral("---------------------------") +
           salto + lista + salto + QStringLiteral("* Solucion:") + salto +
           QStringLiteral("\"Cuadre y cierre las cajas abiertas, y luego vuelva a efectuar este proceso");
}

namespace cierrediario_detail {

// The ticket on the printer and, the same bytes, the close document. With no
// printer the document is printed on its own.
bool ImprimeTicketYDocumento(const QString& puerto, const QString& documento, const QDate& fecha,
                             const QString& textoFecha)
{
    const auto cuerpo = [&](const QString& tipoPuerto) { CuerpoCierreDiario(tipoPuerto, fecha, textoFecha, true); };
    QDir().mkpath(QFileInfo(documento).absolutePath());
    if (puerto.trimmed().isEmpty())
        return ImprimeEnPuerto(documento, cuerpo);
    QByteArray bytes;
    {
        CopiaImpresion copia;
        if (!ImprimeEnPuerto(puerto, cuerpo))
            return false;
        bytes = copia.Bytes();
    }
    // Written whole or not at all: a close repeated after a failure replaces
    // the document of the same date.
    QSaveFile archivo(documento);
    if (archivo.open(QIODevice::WriteOnly) && archivo.write(bytes) == bytes.size() && archivo.commit())
        return true;
    AnotaError(QStringLiteral("No se pudo escribir ") + documento + QStringLiteral(": ") + archivo.errorString());
    Mensajes::Aviso(TextoPuertoFallido(documento));
    return false;
}

}  // namespace cierrediario_detail

QString MesaConPedidoAbierto()
{
    // Comanda holds only the open lines of the day, never history.
    CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    CursorPropio mesas(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
    TTable& c = comanda.tabla;
    QSet<QString> vistas;
    for (c.First(); !c.Eof(); c.Next()) {
        const QString salon = c.FieldByName(QStringLiteral("Salon")).AsString();
        const QString numero = c.FieldByName(QStringLiteral("Numero")).AsString();
        if (numero.trimmed().isEmpty() || vistas.contains(salon + u'\n' + numero))
            continue;
        vistas.insert(salon + u'\n' + numero);
        if (mesas.tabla.FindKey({salon, numero}))
            return QStringLiteral("%1 del salon %2").arg(numero, salon);
    }
    return {};
}

QString TextoMesaConPedido(const QString& mesa)
{
    return QStringLiteral("La mesa %1 tiene un pedido abierto. No se puede realizar el Cierre Diario: "
                          "cobre o cierre la mesa, y luego vuelva a efectuar este proceso.")
        .arg(mesa);
}

ResultadoCierreDiario CierraDia(const QString& puerto, const QString& fechaApta, const QDate& hoy,
                                const std::function<void(qint64, qint64)>& avance, QString* mesa)
{
    using namespace cierrediario_detail;
    if (!CajaVacia())
        return ResultadoCierreDiario::CajasAbiertas;
    // An order on a table (one opened after the last register closed) is not
    // deleted by the close: the table must be charged or closed first.
    const auto conPedido = [mesa] {
        const QString nombre = MesaConPedidoAbierto();
        if (mesa)
            *mesa = nombre;
        return !nombre.isEmpty();
    };
    if (conPedido())
        return ResultadoCierreDiario::MesaConPedido;
    const QDate fecha = FechaDeTexto(fechaApta);
    // The ticket and the document go out before anything is written, so a
    // printer that fails leaves the day open; they are written outside the
    // transaction, so the printer's message never holds the other stations'
    // writes.
    if (!ImprimeTicketYDocumento(puerto, DocumentoCierre(fechaApta), fecha, fechaApta))
        return ResultadoCierreDiario::ErrorImpresion;
    {
        TransaccionDatos transaccion(PathDatos);
        // A register opened, or the day closed by another station, since the
        // checks above: the rules are checked again where the writes are made.
        if (!CajaVacia())
            return ResultadoCierreDiario::CajasAbiertas;
        if (conPedido())
            return ResultadoCierreDiario::MesaConPedido;
        CursorPropio pg(PathDatos, QStringLiteral("PGenerales"), QString());
        pg.tabla.First();
        if (pg.tabla.Eof() || pg.tabla.FieldByName(QStringLiteral("FechaApta")).AsString() != fechaApta)
            return ResultadoCierreDiario::YaCerrado;

        // What is left of the open orders.
        {
            CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
            const qint64 total = comanda.tabla.RecordCount();
            qint64 hecho = 0;
            for (comanda.tabla.First(); !comanda.tabla.Eof(); comanda.tabla.First()) {
                comanda.tabla.Delete();
                if (avance)
                    avance(++hecho, total);
            }
        }
        // The live stock becomes the next day's opening stock.
        {
            CursorPropio inventario(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
            const qint64 total = inventario.tabla.RecordCount();
            qint64 hecho = 0;
            TTable& t = inventario.tabla;
            for (t.First(); !t.Eof(); t.Next()) {
                const double vivo = t.FieldByName(QStringLiteral("EquivDet")).AsFloat();
                EscribeFila(t, false, [&] {
                    t.FieldByName(QStringLiteral("ExistAct")) = vivo;
                    t.FieldByName(QStringLiteral("InvInicial")) = vivo;
                });
                if (avance)
                    avance(++hecho, total);
            }
        }
        // The next working day.
        {
            TTable& t = pg.tabla;
            const qint64 folio = qint64(NumeroTexto(t.FieldByName(QStringLiteral("FolioApta")).AsString(), 0)) + 1;
            QDate siguiente = hoy != fecha ? hoy : hoy.addDays(1);
            // A day whose close document exists was closed already: going back
            // to it would reopen it and let a later close overwrite its
            // document. The day after the one being closed then follows.
            if (QFile::exists(DocumentoCierre(EscribeFechaCorta(siguiente))))
                siguiente = fecha.addDays(1);
            EscribeFila(t, false, [&] {
                t.FieldByName(QStringLiteral("FolioVtaDta")) = QStringLiteral("1");
                t.FieldByName(QStringLiteral("FolioDelivery")) = QStringLiteral("1");
                t.FieldByName(QStringLiteral("FolioApta")) = RellenaCeros(QString::number(folio), 8);
                t.FieldByName(QStringLiteral("FechaApta")) = siguiente;
            });
        }
        LimpiaTodasLasMesas(nullptr, nullptr);
        transaccion.Confirma();
    }
    if (Dt1)
        RefrescaTablasBase();
    return ResultadoCierreDiario::Cerrado;
}

namespace cierrediario_detail {

// The printer's control sequences whole, command and parameters: left in, the
// printable letters of "ESC ! n" or "GS V 1" would reach the mail as text.
QString SinCodigosImpresora(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c == 0x1b && i + 1 < texto.size()) {
            const char16_t orden = texto[i + 1].unicode();
            qsizetype parametros = 0;
            if (orden == u'!' || orden == u'E' || orden == u'-' || orden == u'd' || orden == u'a')
                parametros = 1;
            else if (orden == u'p')
                parametros = 3;
            i += 1 + parametros;
        } else if (c == 0x1d && i + 1 < texto.size()) {
            i += 2;   // GS V n, GS ! n: one command and one parameter
        } else {
            r += texto[i];
        }
    }
    return r;
}

}  // namespace cierrediario_detail

QStringList LineasCorreoDocumento(const QByteArray& documento)
{
    QStringList r;
    const QString texto = cierrediario_detail::SinCodigosImpresora(DeWindows1252(documento));
    for (QString linea : texto.split(QLatin1Char('\n'))) {
        linea.remove(u'\r');
        qsizetype i = 0;
        while (i < linea.size() && linea[i].unicode() <= 32)
            ++i;
        if (i == linea.size())
            continue;
        r.append(ExtraeImprimibles(linea.mid(i)));
    }
    return r;
}

QStringList CuerpoCorreoCierre(const QString& fechaTexto, const QStringList& lineasDocumento, const QString& local)
{
    const QString guiones(36, u'-');
    QStringList r{QStringLiteral("Estimado:"), QStringLiteral("Procedemos al envio de cierre diario"),
                  QStringLiteral("correspondiente al dia: ") + fechaTexto,
                  guiones,
                  QStringLiteral(" "),
                  QStringLiteral(" ")};
    r += lineasDocumento;
    r += {guiones, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Saludos."), local};
    return r;
}

Correo::Mensaje CorreoCierreDiario(const QStringList& cuerpo, const QString& nombreRemitente)
{
    const auto P = [](const char* campo) { return CampoPGenerales(QLatin1String(campo)).trimmed(); };
    Correo::Mensaje m;
    m.remitente = P("Emisor");
    m.nombreRemitente = nombreRemitente;
    m.responderA = m.remitente;
    m.para = {P("Destina")};
    for (int i = 1; i <= 6; ++i) {
        const QString copia = CampoPGenerales(QStringLiteral("CCopia%1").arg(i)).trimmed();
        if (!copia.isEmpty())
            m.copias << copia;
    }
    m.asunto = QStringLiteral("Cierre diario");
    m.lineas = cuerpo;
    return m;
}

Correo::Servidor ServidorCorreoCierre()
{
    Correo::Servidor s;
    s.host = CampoPGenerales(QStringLiteral("Server")).trimmed();
    s.puerto = ExtraeDigitos(CampoPGenerales(QStringLiteral("BodegaCpa"))).toInt();
    s.usuario = CampoPGenerales(QStringLiteral("Emisor")).trimmed();
    s.autentica = false;   // the server takes the close mail without a login step
    // So a station without the key of the stored passwords still sends it.
    try {
        s.clave = LeeSecreto(CampoPGenerales(QStringLiteral("Clave")), ClaveTexto::Smtp);
    } catch (const std::runtime_error&) {
        s.clave.clear();
    }
    QSettings ajustes(ArchivoAjustesEstacion(), QSettings::IniFormat);
    s.archivoCA = ajustes.value(QStringLiteral("Correo/ArchivoCA")).toString();
    return s;
}

bool HayRemitenteCorreo() { return !CampoPGenerales(QStringLiteral("Emisor")).trimmed().isEmpty(); }
