/*
 * Rewrites product prices, opening stock or zeroed stock row by row, each job inside one
 * transaction. The three jobs share a path: open a TransaccionDatos, open a cursor on the table,
 * hand Recorre a lambda that edits the current row, then confirm. Confirma has to stay the last
 * step, since an exception thrown earlier leaves the function without reaching it. Progress goes
 * out through the callbacks of AvanceProceso, which may be left unset.
 */
#include "inventory/procesosinventario.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/juegorecetas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "platform/database.h"

namespace procesosinventario_detail {

void Maximo(const AvanceProceso& a, qint64 n)
{
    // The row count is 64-bit and the callback takes an int, so a larger count is clamped instead
    // of wrapping to a wrong value.
    if (a.maximo)
        a.maximo(int(std::min<qint64>(n, std::numeric_limits<int>::max())));
}
void Paso(const AvanceProceso& a)
{
    if (a.paso)
        a.paso();
}

// Every row of the table in its order, the progress told row by row.
template <class Fila>
void Recorre(TTable& t, const AvanceProceso& a, Fila&& fila)
{
    Maximo(a, t.RecordCount());
    for (t.First(); !t.Eof(); t.Next()) {
        // The step is told before the row's own work, so a row that the lambda then skips still
        // counts as progress.
        Paso(a);
        fila();
    }
}

const char* const kCamposPrecio[3] = {"Precio", "Precio2", "Precio3"};

}  // namespace procesosinventario_detail

// Works out one price from the old one; suma picks the sign and is ignored for Fijo. From 1000, 10
// percent gives 1100 or 900. Taking off 150 percent is capped at 100 and gives 0; 500 less 700
// pesos is -200, which is raised to 0.
double PrecioAjustado(double anterior, BasePrecio base, double valor, bool suma)
{
    double nuevo = anterior;
    switch (base) {
    case BasePrecio::Porcentaje: {
        const double v = std::min(valor, 100.0);
        nuevo = suma ? anterior + anterior * v / 100 : anterior - anterior * v / 100;
        break;
    }
    case BasePrecio::Pesos: nuevo = suma ? anterior + valor : anterior - valor; break;
    case BasePrecio::Fijo: nuevo = valor; break;
    }
    return std::max(0.0, RedondeaEntero(nuevo));
}

ResultadoPrecios AjustaPrecios(const CriterioPrecios& c, const AvanceProceso& a)
{
    using namespace procesosinventario_detail;
    ResultadoPrecios r;
    TransaccionDatos t(PathDatos);
    CursorPropio com(PathDatos, TablaProductosActiva(), QStringLiteral("Codigo"));
    TTable& p = com.tabla;
    Recorre(p, a, [&] {
        ++r.leidos;
        // A row that fails the filter ends the lambda only, so the walk goes on: it is in leidos
        // but not in modificados.
        if (!CumpleFiltro(c.rubro, c.familia, QString(), QString(), p.FieldByName(QStringLiteral("Rubro")).AsString(),
                          p.FieldByName(QStringLiteral("Familia")).AsString(), QString(), QString()))
            return;
        ++r.modificados;
        EscribeFila(p, false, [&] {
            for (int k = 0; k < 3; ++k) {
                if (!c.aplica[k])
                    continue;
                TField f = p.FieldByName(QString::fromLatin1(kCamposPrecio[k]));
                f.SetAsFloat(PrecioAjustado(f.AsFloat(), c.base, c.valor[k], c.suma[k]));
            }
            p.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
        });
    });
    t.Confirma();
    return r;
}

void CierraInventario(const QDate& fecha, const AvanceProceso& a)
{
    using namespace procesosinventario_detail;
    TransaccionDatos t(PathDatos);
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    TTable& i = inv.tabla;
    Recorre(i, a, [&] {
        // A negative stock opens the period at 0: -3 becomes 0, while 12.5 stays 12.5. ExistAct
        // itself is not rewritten here.
        const double existencia = std::max(0.0, i.FieldByName(QStringLiteral("ExistAct")).AsFloat());
        EscribeFila(i, false, [&] {
            i.FieldByName(QStringLiteral("InvInicial")) = existencia;
            i.FieldByName(QStringLiteral("ExistAnt")) = existencia;
            // The date typed for the close is kept here, while FecUpD and UltimoCie take the day
            // the close is run.
            i.FieldByName(QStringLiteral("OfertaD1")) = fecha;
            i.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
        });
        GrabaKardex(i.FieldByName(QStringLiteral("Codigo")).AsString(), TextoNumero(existencia),
                    i.FieldByName(QStringLiteral("CostoAct")).AsString(), KardexEntrada,
                    ConceptoInventarioInicial);
    });
    CursorPropio pg(PathDatos, QStringLiteral("PGenerales"), QString());
    pg.tabla.First();
    EscribeFila(pg.tabla, pg.tabla.IsEmpty(),
                [&] { pg.tabla.FieldByName(QStringLiteral("UltimoCie")) = RelojVenta::Hoy(); });
    t.Confirma();
}

void InventarioACero(const AvanceProceso& a)
{
    using namespace procesosinventario_detail;
    TransaccionDatos t(PathDatos);
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    TTable& i = inv.tabla;
    Recorre(i, a, [&] {
        EscribeFila(i, false, [&] {
            i.FieldByName(QStringLiteral("ExistAct")) = 0.0;
            i.FieldByName(QStringLiteral("EquivUni")) = 0.0;
            i.FieldByName(QStringLiteral("EquivDet")) = 0.0;
            // The branch send picks the day's changes by this date.
            i.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
        });
    });
    t.Confirma();
}
