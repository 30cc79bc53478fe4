// The preparer's routines of the waiter reports: a month's closed orders per
// staff member (tables, covers, sales, commission, tips), every closed order
// of a range with the waiter's commission and the tip, and a month's tips per
// day and payment form. The month is one grouped sum of the closed orders of
// its days by waiter, the range one range read of its days, the tips one
// grouped sum of their month: no report walks a staff member's whole history.
#include "reports/tfpreparafile.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QHash>
#include <QProgressBar>
#include <cmath>
#include <memory>

namespace tfpreparafile_garzones_detail {

// A year or month slot as a number: one that is not stops the run.
int NumeroRanuraGarzones(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' no es un numero entero valido").arg(texto));
    return n;
}

// The first and last day of a month; invalid dates for a month that is none.
std::pair<QDate, QDate> DiasDelMes(int ano, int mes)
{
    const QDate primero(ano, mes, 1);
    return {primero, primero.isValid() ? primero.addDays(primero.daysInMonth() - 1) : QDate()};
}

qint64 ParteEntera(double v) { return qint64(std::trunc(v)); }

}  // namespace tfpreparafile_garzones_detail

// A staff member as the waiter reports name him: his name and commission
// percentage, each code read once per run.
class EmpleadosGarzones {
public:
    struct Empleado {
        bool existe = false;
        QString nombre;
        double comision = 0;
    };

    // Reads the staff between two codes in one range read, so the month's
    // waiters are not looked up one by one; a code the range misses (an
    // engine that orders codes otherwise) is still looked up by Busca.
    void Precarga(const QString& desde, const QString& hasta)
    {
        LecturaRango r(PathDatos, QStringLiteral("Vendedor"), {QStringLiteral("Codigo"), {desde}, {hasta}});
        while (r.Siguiente()) {
            Empleado e;
            e.existe = true;
            e.nombre = r.FieldByName(QStringLiteral("Nombre")).AsString();
            e.comision = NumeroTexto(r.FieldByName(QStringLiteral("Comision")).AsString(), 2);
            vistos_.insert(r.FieldByName(QStringLiteral("Codigo")).AsString(), e);
        }
    }

    const Empleado& Busca(const QString& codigo)
    {
        auto it = vistos_.constFind(codigo);
        if (it == vistos_.constEnd()) {
            Empleado e;
            if (!vendedor_)
                vendedor_ = std::make_unique<CursorPropio>(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
            TTable& v = vendedor_->tabla;
            if (v.FindKey({codigo})) {
                e.existe = true;
                e.nombre = v.FieldByName(QStringLiteral("Nombre")).AsString();
                e.comision = NumeroTexto(v.FieldByName(QStringLiteral("Comision")).AsString(), 2);
            }
            it = vistos_.insert(codigo, e);
        }
        return *it;
    }

private:
    std::unique_ptr<CursorPropio> vendedor_;   // opened on the first code not read yet
    QHash<QString, Empleado> vistos_;
};

// ---- a month per staff member ---------------------------------------------------

void TFPreparaFile::CreaComisVdor()
{
    // Names as wide as the staff table's.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:06:0:Nombre    :C:50:0:Mesas     :N:00:0:Cliente   :N:00:0:CodArt    :C:13:0:"
                       "Descrip   :C:50:0:Precio1   :N:00:0:EficMesa  :F:00:0:EficClte  :F:00:0:Porcen1   :F:00:0:"
                       "Comisi1   :N:00:0:TotalCom  :N:00:0:Propina   :N:00:0:PropCaja  :N:00:0:IndiceOr  :N:00:0:"),
        QStringLiteral("Codigo"));
}

void TFPreparaFile::TraspComisVdor()
{
    using namespace tfpreparafile_garzones_detail;
    const int ano = NumeroRanuraGarzones(Parametro10);
    const int mes = NumeroRanuraGarzones(Parametro22);
    const auto [desde, hasta] = DiasDelMes(ano, mes);
    std::vector<GrupoSuma> garzones;
    if (desde.isValid())
        // The month's closed orders by their working date, counted and added
        // up per waiter by the engine: covers, sales and tips, whole parts.
        garzones = SumaRango(PathDatos, QStringLiteral("CierCmd"), {QStringLiteral("Fecha"), {desde}, {hasta}},
                             {QStringLiteral("Garzon")},
                             {{QStringLiteral("Cliente"), 0}, {QStringLiteral("Total"), 0}, {QStringLiteral("Propina"), 0}});
    ProgressBar1->setRange(0, int(garzones.size()));
    qint64 mesasDelMes = 0;
    for (const GrupoSuma& g : garzones)
        mesasDelMes += g.filas;
    EmpleadosGarzones empleados;
    if (!garzones.empty())
        empleados.Precarga(garzones.front().valores[0].toString(), garzones.back().valores[0].toString());
    TTable& d = temporal_->tabla;
    TransaccionDatos tr(PathTemporal);
    int n = 0;
    for (const GrupoSuma& g : garzones) {
        ProgressBar1->setValue(++n);
        const QString codigo = g.valores[0].toString();
        // Orders of a code that is no staff member are not reported.
        const EmpleadosGarzones::Empleado& e = empleados.Busca(codigo);
        if (!e.existe)
            continue;
        CargaVentasGarzon(codigo, e.nombre, e.comision, g.filas, ParteEntera(g.sumas[0]), ParteEntera(g.sumas[1]),
                          ParteEntera(g.sumas[2]), mesasDelMes);
    }
    tr.Confirma();
    d.First();
}

void TFPreparaFile::CargaVentasGarzon(const QString& codigo, const QString& nombre, double comision, qint64 mesas,
                                      qint64 clientes, qint64 ventas, qint64 propina, qint64 mesasDelMes)
{
    TTable& d = temporal_->tabla;
    const bool existe = d.FindKey({codigo});
    EscribeFila(d, !existe, [&] {
        d.FieldByName(QStringLiteral("Codigo")) = codigo;
        d.FieldByName(QStringLiteral("Nombre")) = nombre;
        d.FieldByName(QStringLiteral("Mesas")) = mesas;
        d.FieldByName(QStringLiteral("Cliente")) = clientes;
        d.FieldByName(QStringLiteral("Porcen1")) = comision;
        d.FieldByName(QStringLiteral("Precio1")) = ventas;
        d.FieldByName(QStringLiteral("TotalCom")) = qint64(RedondeaEntero(double(ventas) * comision / 100));
        const double cubiertos = RedondeaEntero(double(clientes));
        d.FieldByName(QStringLiteral("EficClte")) = cubiertos == 0 ? 0.0 : std::trunc(double(ventas) / cubiertos);
        // The waiter's share of the month's tables, in per cent.
        d.FieldByName(QStringLiteral("EficMesa")) =
            NumeroTexto(TextoNumero(DivideSeguro(double(mesas) * 100, double(mesasDelMes))), 2);
        d.FieldByName(QStringLiteral("Propina")) = propina;
        d.FieldByName(QStringLiteral("IndiceOr")) = qint64(1000000000) - ventas;
    });
}

// ---- closed orders of a range ----------------------------------------------------

void TFPreparaFile::CreaDetComVtaVdor()
{
    contadorDetalle_ = 1;
    empleados_.reset();
    // Times and names as wide as the closed orders and staff table carry them.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Garzon    :C:06:0:Fecha     :D:00:0:Secuencia :N:00:0:Hora      :C:10:0:Numero    :C:08:0:"
                       "NombVdor  :C:50:0:NombCajero:C:50:0:PorcComis :C:10:0:Precio1   :N:00:0:Propina   :N:00:0:"
                       "PropCaja  :N:00:0:Comis1    :N:00:0:Total     :N:00:0:"),
        QStringLiteral("Garzon;Fecha;Secuencia"));
}

void TFPreparaFile::TrasDetComVtaVdor()
{
    const QDate desde = LeeFechaCorta(ValidaFecha(Parametro1));
    const QDate hasta = LeeFechaCorta(ValidaFecha(Parametro2));
    QVector<CampoIgual> filtros;
    if (!Parametro12.trimmed().isEmpty())
        filtros.push_back({QStringLiteral("Cajero"), Parametro12.trimmed()});
    if (!Parametro15.trimmed().isEmpty())
        filtros.push_back({QStringLiteral("Garzon"), Parametro15.trimmed()});
    // Only the range's days are read, both ends included.
    LecturaRango r(PathDatos, QStringLiteral("CierCmd"), {QStringLiteral("Fecha"), {desde}, {hasta}}, filtros);
    TransaccionDatos tr(PathTemporal);
    int n = 0;
    while (r.Siguiente()) {
        CargaDetComVtaVdor(r);
        if (++n % 256 == 0)
            ProgressBar1->setValue(n);
    }
    tr.Confirma();
    temporal_->tabla.First();
}

void TFPreparaFile::CargaDetComVtaVdor(LecturaRango& orden)
{
    using namespace tfpreparafile_garzones_detail;
    if (!empleados_)
        empleados_ = std::make_shared<EmpleadosGarzones>();
    const QString garzon = orden.FieldByName(QStringLiteral("Garzon")).AsString();
    const QString cajero = orden.FieldByName(QStringLiteral("Cajero")).AsString();
    const EmpleadosGarzones::Empleado mesero = empleados_->Busca(garzon);
    const EmpleadosGarzones::Empleado caja = empleados_->Busca(cajero);
    const QString desconocido = QStringLiteral("** Desconocido");
    const double c = mesero.existe ? mesero.comision : 0;
    const qint64 total = EnteroTexto(orden.FieldByName(QStringLiteral("Total")).AsString());
    const qint64 comision = c > 0 ? std::max<qint64>(0, qint64(RedondeaEntero(double(total) * c / 100))) : 0;
    TTable& d = temporal_->tabla;
    ++contadorDetalle_;
    EscribeFila(d, true, [&] {
        d.FieldByName(QStringLiteral("Garzon")) = garzon;
        d.FieldByName(QStringLiteral("Fecha")) = orden.FieldByName(QStringLiteral("FechaCie")).AsDate();
        d.FieldByName(QStringLiteral("Secuencia")) = contadorDetalle_;
        d.FieldByName(QStringLiteral("Hora")) = orden.FieldByName(QStringLiteral("HoraCie")).AsString();
        d.FieldByName(QStringLiteral("Numero")) = orden.FieldByName(QStringLiteral("Numero")).AsString();
        d.FieldByName(QStringLiteral("NombVdor")) = mesero.existe ? mesero.nombre : desconocido;
        d.FieldByName(QStringLiteral("NombCajero")) = caja.existe ? caja.nombre : desconocido;
        d.FieldByName(QStringLiteral("PorcComis")) = FormateaNumero(TextoNumero(c), 2);
        d.FieldByName(QStringLiteral("Precio1")) = total;
        d.FieldByName(QStringLiteral("Propina")) = ParteEntera(orden.FieldByName(QStringLiteral("Propina")).AsFloat());
        d.FieldByName(QStringLiteral("Comis1")) = comision;
        d.FieldByName(QStringLiteral("Total")) = comision;
    });
}

// ---- tips per day and payment form ------------------------------------------------

void TFPreparaFile::CreaPropDoctos()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Dia       :C:02:0:Codigo    :C:06:0:Nombre    :C:50:0:Efe_Prop  :F:00:0:Efe_Total :F:00:0:"
                       "Dev_Prop  :F:00:0:Dev_Total :F:00:0:Cre_Prop  :F:00:0:Cre_Total :F:00:0:Che_Prop  :F:00:0:"
                       "Che_Total :F:00:0:Total     :F:00:0:"),
        QStringLiteral("Dia;Codigo"));
}

void TFPreparaFile::TrasPropDoctos(const QString& mesTexto)
{
    using namespace tfpreparafile_garzones_detail;
    const int ano = NumeroRanuraGarzones(Parametro12);
    const int mes = NumeroRanuraGarzones(mesTexto);
    const auto [desde, hasta] = DiasDelMes(ano, mes);
    std::vector<GrupoSuma> propinas;
    if (desde.isValid())
        propinas = SumaRango(PathDatos, QStringLiteral("Propinas"), {QStringLiteral("FechaEmi"), {desde}, {hasta}},
                             {QStringLiteral("FechaEmi"), QStringLiteral("TipoPago")},
                             {{QStringLiteral("Propina"), 0}, {QStringLiteral("Total"), 0}});
    TTable& d = temporal_->tabla;
    TransaccionDatos tr(PathTemporal);
    for (const GrupoSuma& g : propinas) {
        const QDate fecha = QDate::fromString(g.valores[0].toString(), Qt::ISODate);
        if (!fecha.isValid())
            continue;
        const QString dia = RellenaCeros(QString::number(fecha.day()), 2);
        const QString tipo = g.valores[1].toString();
        static const QHash<QString, std::pair<const char*, const char*>> kColumnas{
            {QStringLiteral("01"), {"Efe_Total", "Efe_Prop"}},
            {QStringLiteral("02"), {"Che_Total", "Che_Prop"}},
            {QStringLiteral("03"), {"Cre_Total", "Cre_Prop"}},
            {QStringLiteral("04"), {"Dev_Total", "Dev_Prop"}}};
        const bool existe = d.FindKey({dia, tipo});
        EscribeFila(d, !existe, [&] {
            d.FieldByName(QStringLiteral("Dia")) = dia;
            d.FieldByName(QStringLiteral("Codigo")) = tipo;
            d.FieldByName(QStringLiteral("Nombre")) = ObtieneNombreDia(EscribeFechaCorta(fecha));
            // Another payment form keeps its row but adds nothing.
            const auto it = kColumnas.constFind(tipo);
            if (it == kColumnas.constEnd())
                return;
            const auto suma = [&d](const char* campo, double v) {
                TField f = d.FieldByName(QString::fromLatin1(campo));
                f = f.AsFloat() + v;
            };
            suma(it->first, ParteEntera(g.sumas[1]));
            suma(it->second, ParteEntera(g.sumas[0]));
            suma("Total", ParteEntera(g.sumas[1]));
        });
    }
    tr.Confirma();
    d.First();
}
