/*
 * Prints two slips for the range in Parametro1 and Parametro2: purchases or sales per group, and
 * closed orders per waiter. Each function first gathers its rows in a vector, then lays out the
 * page inside the callback given to ImprimeEnPuerto and returns that call's result. A date that
 * cannot be read skips the gathering, so the slip still goes out with no rows and a total of zero.
 * Amounts are added up while the rows are printed, so the total is the sum of the rows above it.
 */
#include "reports/valesventas.h"

#include "core/globales.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/rango.h"
#include "reports/paginatexto.h"
#include "reports/ventasgrupos.h"

#include <QHash>
#include <optional>
#include <vector>

namespace valesventas_detail {

// A name by code in a code-and-name table, each code read once.
class Nombres {
public:
    explicit Nombres(const QString& tabla) : cursor_(PathDatos, tabla, QStringLiteral("Codigo")) {}
    // No value means the code is not in the table, while an empty text is a record without a name.
    // Callers need the difference to choose a fallback.
    std::optional<QString> Busca(const QString& codigo)
    {
        auto it = vistos_.find(codigo);
        if (it != vistos_.end())
            return *it;
        // A code that is not found is stored as well, so a repeated miss costs no second search.
        std::optional<QString> n;
        if (cursor_.tabla.FindKey({codigo}))
            n = cursor_.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
        return *vistos_.insert(codigo, n);
    }

private:
    CursorPropio cursor_;
    QHash<QString, std::optional<QString>> vistos_;
};

// Cuts first and pads afterwards, so the result has exactly ancho characters: at width 5 "Bebidas"
// gives "Bebid" and "Pan" gets two spaces.
QString Ajusta(const QString& texto, int ancho) { return texto.left(ancho).leftJustified(ancho, u' '); }
QString Derecha(const QString& texto, int ancho) { return AlineaTexto(texto, QStringLiteral("D"), ancho); }

void ImprimeGrupos(PaginaTexto& p, const QString& titulo, const std::vector<FilaGrupo>& grupos)
{
    p.Linea(NombreEmpresa);
    p.Linea(RutEmp);
    p.Linea(DireccionEmpresa);
    p.Linea(QString());
    p.Parte(NegritaOn);
    p.Linea(titulo);
    p.Linea(QStringLiteral("Desde: ") + Parametro1 + QStringLiteral(" Hasta: ") + Parametro2);
    p.Linea(QString());
    p.Parte(NegritaOff);
    std::optional<QString> vendedor;
    if (!Parametro4.isEmpty())
        vendedor = Nombres(QStringLiteral("Vendedor")).Busca(Parametro4);
    p.Linea(QStringLiteral("Vendedor: ") + vendedor.value_or(QStringLiteral("** Todos los Vendedores **")));
    p.Linea(QString());
    p.Linea(QStringLiteral("Fecha Emision: ") + EscribeFechaCorta(RelojVenta::Hoy()));
    p.Linea(QStringLiteral("Hora  Emision: ") + EscribeHoraLarga(RelojVenta::Ahora()));
    p.Linea(QString());
    p.Linea(QStringLiteral("Codigo  Descripcion         Total Neto"));
    p.Linea(QString(38, u'-'));
    qint64 suma = 0;
    for (const FilaGrupo& g : grupos) {
        // The columns take 6 + 1 + 20 + 1 + 10 = 38 characters, the length of the ruled lines. The
        // total line keeps to it with 12 + 16 + 10, so change the widths together.
        p.Linea(Derecha(g.codigo, 6) + u' ' + Ajusta(g.nombre, 20) + u' ' +
                Derecha(FormateaMiles(FormateaNumero(QString::number(g.total), 2)), 10));
        suma += g.total;
    }
    p.Linea(QString(38, u'='));
    p.Linea(QStringLiteral("Total  ---> ") + QString(16, u' ') + Derecha(FormateaMiles(QString::number(suma)), 10));
    // These lines move the paper on, keeping CorteVale clear of the total.
    for (int i = 0; i < 4; ++i)
        p.Linea(QStringLiteral("  "));
    p.Linea(CorteVale);
}

}  // namespace valesventas_detail

bool ImprimeVentasFamiliaRubro()
{
    using namespace valesventas_detail;
    // Any other key returns false before anything is read or printed, so false does not always
    // mean that the printer failed.
    const QString clave = Parametro10;
    const bool compras = clave == QLatin1String("ComprasRubro") || clave == QLatin1String("ComprasFamilia");
    if (!compras && clave != QLatin1String("VentasRubro") && clave != QLatin1String("VentasFamilia"))
        return false;
    // The suffix is enough because only the four keys above get this far. "ComprasFamilia" sets
    // both flags and gives the title "** Compras por Familia **".
    const bool familia = clave.endsWith(QLatin1String("Familia"));
    const QDate desde = FechaDeTexto(Parametro1), hasta = FechaDeTexto(Parametro2);
    // Purchases as the screen report groups them; sales of the table orders
    // only, the slip's own scope. Largest total first.
    std::vector<FilaGrupo> grupos;
    if (desde.isValid() && hasta.isValid())
        grupos = compras ? ComprasPorGrupo(desde, hasta, familia)
                         : VentasPorGrupo(desde, hasta, familia, {QStringLiteral("DetCierCmd")});
    const QString titulo = QStringLiteral("** ") + (compras ? QStringLiteral("Compras") : QStringLiteral("Ventas")) +
                           (familia ? QStringLiteral(" por Familia **") : QStringLiteral(" por Rubro **"));
    return ImprimeEnPuerto(ImpValPto, [&](const QString& tipoPuerto) {
        // The page depends on the port type, which is known only inside the callback.
        PaginaTexto p(tipoPuerto);
        ImprimeGrupos(p, titulo, grupos);
    });
}

bool ImprimeVentasGarzon()
{
    using namespace valesventas_detail;
    const QDate desde = FechaDeTexto(Parametro1), hasta = FechaDeTexto(Parametro2);
    struct Fila {
        QString nombre;
        qint64 total;
    };
    std::vector<Fila> filas;
    if (desde.isValid() && hasta.isValid()) {
        // Every waiter with closed orders in the range, in one grouped read:
        // riders are named from their master, other waiters from the staff.
        Nombres garzones(QStringLiteral("Garzones")), personal(QStringLiteral("Vendedor"));
        for (const GrupoSuma& g : SumaRango(PathDatos, QStringLiteral("CierCmd"), {QStringLiteral("FechaCie"), {desde}, {hasta}},
                                            {QStringLiteral("Garzon")}, {{QStringLiteral("Total"), 0}})) {
            const QString codigo = g.valores[0].toString();
            // The order matters: a code held by both tables takes its name from Garzones. One
            // found in neither is printed as the code itself.
            std::optional<QString> nombre = garzones.Busca(codigo);
            if (!nombre)
                nombre = personal.Busca(codigo);
            // Rows stay in the order SumaRango returns them; unlike the groups of the other slip,
            // they are not sorted by total.
            filas.push_back({nombre.value_or(codigo), qint64(g.sumas[0])});
        }
    }
    return ImprimeEnPuerto(ImpValPto, [&](const QString& tipoPuerto) {
        PaginaTexto p(tipoPuerto);
        p.Linea(NombreEmpresa);
        p.Linea(RutEmp);
        p.Linea(DireccionEmpresa);
        p.Linea(QString());
        p.Linea(QStringLiteral("Fecha Emision: ") + EscribeFechaCorta(RelojVenta::Hoy()));
        p.Linea(QString());
        p.Parte(NegritaOn);
        p.Linea(QStringLiteral("** VENTAS POR GARZON **"));
        p.Linea(QString(25, u'='));
        p.Parte(NegritaOff);
        p.Linea(QStringLiteral("Garzon                             Total"));
        p.Linea(QString(40, u'-'));
        qint64 suma = 0;
        for (const Fila& f : filas) {
            // 2 + 27 + 11 makes the 40 columns of the ruled lines; the total line reaches them
            // with 16 + 13 + 11.
            p.Linea(QStringLiteral("  ") + Ajusta(f.nombre, 27) + Derecha(FormateaMiles(QString::number(f.total)), 11));
            suma += f.total;
        }
        p.Linea(QString(40, u'-'));
        p.Linea(QStringLiteral("Total Ventas -->") + QString(13, u' ') + Derecha(FormateaMiles(QString::number(suma)), 11));
        p.Linea(QString(40, u'='));
        for (int i = 0; i < 4; ++i)
            p.Linea(QStringLiteral("  "));
        p.Parte(CorteVale);
    });
}
