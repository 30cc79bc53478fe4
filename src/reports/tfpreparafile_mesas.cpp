// The preparer's routines of the table reports (open, closed and out-of-service
// tables, covers against tables) and of the current-account consumption
// reports. Periods are read by index range and grouped sums of the table
// layer: a month's covers or charges are added up by the engine, a day's
// closed lines are read from its first to its last, never the whole table.
#include "reports/tfpreparafile.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formatos.h"
#include "platform/rango.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QHash>
#include <QProgressBar>
#include <QTime>

namespace tfpreparafile_mesas_detail {

// Order lines of one table of one salon (of one closing, for closed tables).
struct LineaMesa {
    QString descripcion;
    QString cantidad;
    QString total;
};

// Writes the rows of the order-lines table: a heading, one row per line, a
// total and a blank row per table, all under one running Secuencia.
class EscritorMesas {
public:
    EscritorMesas(TTable& destino, bool abiertas) : d_(destino), abiertas_(abiertas) {}

    void Grupo(const QString& numero, const QString& tiempo, const QVector<LineaMesa>& lineas)
    {
        Fila(numero, numero, QStringLiteral("Tiempo: ") + tiempo + QStringLiteral("m."), {}, {});
        qint64 suma = 0;
        for (const LineaMesa& l : lineas) {
            Fila(numero, {}, l.descripcion, l.cantidad, FormateaMiles(FormateaNumero(l.total, 0)));
            suma += EnteroTexto(l.total);
        }
        Fila(numero, abiertas_ ? QStringLiteral("Total") : QString(),
             QStringLiteral("Consumo Comanda  ") + numero + QStringLiteral("    --------->    ") +
                 FormateaMiles(QString::number(suma)),
             {}, {});
        Fila(numero, {}, {}, {}, {});
    }

private:
    void Fila(const QString& vale, const QString& codigo, const QString& nombre, const QString& cantidad,
              const QString& total)
    {
        EscribeFila(d_, true, [&] {
            d_.FieldByName(QStringLiteral("Vale")) = vale;
            d_.FieldByName(QStringLiteral("Secuencia")) = ++secuencia_;
            d_.FieldByName(QStringLiteral("Codigo")) = codigo;
            d_.FieldByName(QStringLiteral("Nombre")) = nombre;
            d_.FieldByName(QStringLiteral("Cantidad")) = cantidad.isEmpty() ? 0.0 : NumeroTexto(cantidad, 4);
            d_.FieldByName(QStringLiteral("Total")) = total;
        });
    }

    TTable& d_;
    bool abiertas_;
    qint64 secuencia_ = 0;
};

// Minutes since the table of that salon was opened, as the heading shows
// them: empty when the salon has no such table or it carries no time. Each
// table is looked up once per run: a day's closings name the same tables
// many times.
class TiemposMesas {
public:
    QString Tiempo(const QString& salon, const QString& numero)
    {
        const QString clave = salon + QChar(u'\x1f') + numero;
        auto it = tiempos_.constFind(clave);
        if (it == tiempos_.constEnd())
            it = tiempos_.insert(clave, Busca(salon, numero));
        return *it;
    }

private:
    QString Busca(const QString& salon, const QString& numero)
    {
        if (!mesas_.tabla.FindKey({salon, numero}))
            return {};
        const std::optional<QTime> abierta = InterpretaHora(mesas_.tabla.FieldByName(QStringLiteral("TimeOpen")).AsString());
        if (!abierta || !abierta->isValid())
            return {};
        return QString::number(MinutosTranscurridos(*abierta, ahora_));
    }

    CursorPropio mesas_{PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo")};
    QTime ahora_ = QTime::currentTime();
    QHash<QString, QString> tiempos_;
};

QString FechaCorta(const QString& texto)
{
    return ValidaFecha(texto);   // throws when the slot is no date
}

// A year or month slot as a number: one that is not stops the run.
int NumeroDeRanura(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' no es un numero entero valido").arg(texto));
    return n;
}

// The lines of one table gathered and written as one group, timed in its
// salon, when the next table (or closing) starts and at the end.
class GrupoMesa {
public:
    GrupoMesa(EscritorMesas& escritor, TiemposMesas& tiempos) : escritor_(escritor), tiempos_(tiempos) {}
    // A line of the table s/m; otra: a new group starts even for the same table.
    template <class Filas>
    void Agrega(const QString& s, const QString& m, bool otra, Filas& f)
    {
        if (otra || s != salon_ || m != numero_) {
            Cierra();
            salon_ = s;
            numero_ = m;
        }
        lineas_.push_back({f.FieldByName(QStringLiteral("Descrip")).AsString(),
                           f.FieldByName(QStringLiteral("Cantidad")).AsString(),
                           f.FieldByName(QStringLiteral("Total")).AsString()});
    }
    void Cierra()
    {
        if (!lineas_.isEmpty())
            escritor_.Grupo(numero_, tiempos_.Tiempo(salon_, numero_), lineas_);
        lineas_.clear();
    }

private:
    EscritorMesas& escritor_;
    TiemposMesas& tiempos_;
    QString salon_, numero_;
    QVector<LineaMesa> lineas_;
};

}  // namespace tfpreparafile_mesas_detail

namespace {
const QString kDefinicionLineasMesa = QStringLiteral(
    "Vale      :C:10:0:Secuencia :N:00:0:Fecha     :D:00:0:Estacion  :C:03:0:Codigo    :C:10:0:"
    "Nombre    :C:80:0:Cantidad  :F:00:0:Total     :C:15:0:");
}

// ---- open and closed tables ---------------------------------------------------

void TFPreparaFile::MesasAbiertas()
{
    using namespace tfpreparafile_mesas_detail;
    temporal_ = std::make_unique<TablaTrabajo>(kDefinicionLineasMesa, QStringLiteral("Vale;Secuencia"));
    EscritorMesas escritor(temporal_->tabla, true);
    CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), QString());
    TiemposMesas tiempos;
    TTable& c = comanda.tabla;
    ProgressBar1->setRange(0, int(std::min<qint64>(c.RecordCount(), INT_MAX)));
    TransaccionDatos tr(PathTemporal);
    // A table is its salon and number: two tables numbered alike in two
    // salons are two groups, each timed in its own salon.
    GrupoMesa grupo(escritor, tiempos);
    int n = 0;
    for (c.First(); !c.Eof(); c.Next()) {
        grupo.Agrega(c.FieldByName(QStringLiteral("Salon")).AsString(),
                     c.FieldByName(QStringLiteral("Numero")).AsString(), false, c);
        ProgressBar1->setValue(++n);
    }
    grupo.Cierra();
    tr.Confirma();
    temporal_->tabla.First();
}

void TFPreparaFile::MesasCerradas()
{
    using namespace tfpreparafile_mesas_detail;
    temporal_ = std::make_unique<TablaTrabajo>(kDefinicionLineasMesa, QStringLiteral("Vale;Secuencia"));
    const QDate desde = LeeFechaCorta(FechaCorta(Parametro1));
    const QDate hasta = LeeFechaCorta(FechaCorta(Parametro2));
    EscritorMesas escritor(temporal_->tabla, false);
    TiemposMesas tiempos;
    TransaccionDatos tr(PathTemporal);
    // The range's lines in date order; a closing's lines follow one another
    // (one transaction wrote them), and a closing is its salon, table and
    // closing number, so two tables numbered alike never merge.
    LecturaRango r(PathDatos, QStringLiteral("DetCierCmd"), {QStringLiteral("Fecha;NCierre"), {desde}, {hasta}}, {},
                   {QStringLiteral("Salon"), QStringLiteral("Numero"), QStringLiteral("NCierre"), QStringLiteral("Descrip"),
                    QStringLiteral("Cantidad"), QStringLiteral("Total")});
    GrupoMesa grupo(escritor, tiempos);
    qint64 ncierre = -1;
    int n = 0;
    while (r.Siguiente()) {
        const qint64 nc = r.FieldByName(QStringLiteral("NCierre")).AsLargeInt();
        grupo.Agrega(r.FieldByName(QStringLiteral("Salon")).AsString(),
                     r.FieldByName(QStringLiteral("Numero")).AsString(), nc != ncierre, r);
        ncierre = nc;
        if (++n % 256 == 0)
            ProgressBar1->setValue(n);
    }
    grupo.Cierra();
    tr.Confirma();
    temporal_->tabla.First();
}

void TFPreparaFile::MesasMalEstado()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Secuencia :N:00:0:Codigo    :C:10:0:Nombre    :C:50:0:Fecha     :D:00:0:Hora      :C:05:0:"
                       "Tiempo    :C:10:0:Total     :C:15:0:"),
        QStringLiteral("Secuencia"));
    TTable& d = temporal_->tabla;
    CursorPropio mesas(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
    TTable& t = mesas.tabla;
    const QDate hoy = QDate::currentDate();
    const QTime ahora = QTime::currentTime();
    qint64 n = 0;
    TransaccionDatos tr(PathTemporal);
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName(QStringLiteral("Abierta")).AsString() != QLatin1String("3"))
            continue;
        const QString textoHora = t.FieldByName(QStringLiteral("TimeOpen")).AsString();
        const std::optional<QTime> hora = InterpretaHora(textoHora);
        const QDate fecha = FechaDeTexto(t.FieldByName(QStringLiteral("FecOpen")).AsString());
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Secuencia")) = ++n;
            d.FieldByName(QStringLiteral("Codigo")) = t.FieldByName(QStringLiteral("Codigo")).AsString();
            d.FieldByName(QStringLiteral("Fecha")) = fecha;
            if (hora && hora->isValid()) {
                d.FieldByName(QStringLiteral("Hora")) = hora->toString(QStringLiteral("HH:mm"));
                d.FieldByName(QStringLiteral("Tiempo")) =
                    QString::number(MinutosTranscurridos(fecha, *hora, hoy, ahora)) + QStringLiteral("m");
            }
        });
    }
    tr.Confirma();
    d.First();
}

// ---- covers against tables --------------------------------------------------------

void TFPreparaFile::CreaMesaVsClte()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Dia       :N:00:0:Nombre    :C:40:0:Clientes  :C:10:0:Mesas     :N:00:0:Promedio  :C:10:0:"),
        QStringLiteral("Dia"));
}

void TFPreparaFile::TraspMesaVsClte()
{
    using namespace tfpreparafile_mesas_detail;
    NumeroDeRanura(Parametro10);
    NumeroDeRanura(Parametro22);
    TTable& d = temporal_->tabla;
    // The month's closed orders counted and their covers added up per day.
    const QVariantList mes{Parametro10, Parametro22};
    const auto dias = SumaRango(PathDatos, QStringLiteral("CierCmd"), {QStringLiteral("Ano;Mes"), mes, mes},
                                {QStringLiteral("Fecha")}, {{QStringLiteral("Cliente"), 0}});
    TransaccionDatos tr(PathTemporal);
    for (const GrupoSuma& g : dias) {
        const QDate fecha = QDate::fromString(g.valores[0].toString(), Qt::ISODate);
        if (!fecha.isValid())
            continue;
        const bool existe = d.FindKey({fecha.day()});
        EscribeFila(d, !existe, [&] {
            const qint64 clientes = EnteroTexto(d.FieldByName(QStringLiteral("Clientes")).AsString()) + qint64(g.sumas[0]);
            const qint64 mesas = d.FieldByName(QStringLiteral("Mesas")).AsLargeInt() + g.filas;
            d.FieldByName(QStringLiteral("Dia")) = fecha.day();
            d.FieldByName(QStringLiteral("Nombre")) = ObtieneNombreDia(EscribeFechaCorta(fecha));
            d.FieldByName(QStringLiteral("Clientes")) = QString::number(clientes);
            d.FieldByName(QStringLiteral("Mesas")) = mesas;
            d.FieldByName(QStringLiteral("Promedio")) =
                FormateaNumero(TextoNumero(double(clientes) / double(mesas)), 2);
        });
    }
    tr.Confirma();
    d.First();
}

// ---- current accounts -----------------------------------------------------------

void TFPreparaFile::CreaTmpCtaCte()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:15:0:Nombre    :C:50:0:Total     :C:15:0:"), QStringLiteral("Codigo"),
        QStringLiteral("Nombre"), QStringLiteral("Nombre"));
}

void TFPreparaFile::TraspTmpCtaCte()
{
    TTable& d = temporal_->tabla;
    const qint64 mes = EnteroTexto(ExtraeDigitos(Parametro22));
    // The year's month texts first ("3" and "03" are one month), each found
    // by a seek on the index, then the charges of each spelling of the month
    // added up per RUT by the engine.
    const QString indice = QStringLiteral("Ano;Mes;Rut");
    std::vector<GrupoSuma> cargos;
    int grafias = 0;
    for (const QVariant& m : ValoresDistintos(PathDatos, QStringLiteral("CtaCte"), {indice, {Parametro10}, {Parametro10}})) {
        const QString texto = m.toString();
        if (EnteroTexto(ExtraeDigitos(texto)) != mes)
            continue;
        ++grafias;
        const QVariantList clave{Parametro10, texto};
        for (GrupoSuma& g : SumaRango(PathDatos, QStringLiteral("CtaCte"), {indice, clave, clave},
                                      {QStringLiteral("Rut")}, {{QStringLiteral("Total"), 0}}))
            cargos.push_back(std::move(g));
    }
    // The names of the month's customers in one read of the customers between
    // the lowest and the highest RUT, the first account of each RUT.
    QHash<QString, QString> nombres;
    if (!cargos.empty()) {
        QString menor = cargos.front().valores[0].toString(), mayor = menor;
        for (const GrupoSuma& g : cargos) {
            menor = std::min(menor, g.valores[0].toString());
            mayor = std::max(mayor, g.valores[0].toString());
        }
        LecturaRango c(PathDatos, QStringLiteral("Clientes"), {QStringLiteral("Codigo;CodAux"), {menor}, {mayor}});
        while (c.Siguiente()) {
            const QString codigo = c.FieldByName(QStringLiteral("Codigo")).AsString();
            if (!nombres.contains(codigo))
                nombres.insert(codigo, c.FieldByName(QStringLiteral("Nombre")).AsString());
        }
    }
    TransaccionDatos tr(PathTemporal);
    {
        for (const GrupoSuma& g : cargos) {
            const QString rut = g.valores[0].toString();
            const QString nombre = nombres.value(rut);
            // One spelling of the month gives each RUT once.
            const bool existe = grafias > 1 && d.FindKey({rut});
            EscribeFila(d, !existe, [&] {
                d.FieldByName(QStringLiteral("Codigo")) = rut;
                d.FieldByName(QStringLiteral("Nombre")) = nombre;
                d.FieldByName(QStringLiteral("Total")) =
                    QString::number(EnteroTexto(d.FieldByName(QStringLiteral("Total")).AsString()) + qint64(g.sumas[0]));
            });
        }
    }
    tr.Confirma();
    d.SetIndexFieldNames(QStringLiteral("Nombre"));
    d.First();
}

void TFPreparaFile::CreaDetCtaCmo()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Rut       :C:15:0:Secuencia :N:00:0:Fecha     :D:00:0:Numero    :C:06:0:Folio     :C:10:0:"
                       "Cajero    :C:06:0:Boleta    :C:10:0:Garzon    :C:06:0:Codigo    :C:15:0:Nombre    :C:50:0:"
                       "Total     :C:15:0:"),
        QStringLiteral("Rut;Secuencia"));
}

void TFPreparaFile::TraspDetCtaCmo()
{
    using namespace tfpreparafile_mesas_detail;
    TTable& d = temporal_->tabla;
    const QDate desde = LeeFechaCorta(FechaCorta(Parametro5));
    const QDate hasta = LeeFechaCorta(FechaCorta(Parametro6));
    // The customer's charges of the range only, both end days included.
    LecturaRango r(PathDatos, QStringLiteral("CtaCte"),
                   {QStringLiteral("Rut;Fecha;Secuencia"), {Parametro1, desde}, {Parametro1, hasta}}, {},
                   {QStringLiteral("Rut"), QStringLiteral("Secuencia"), QStringLiteral("Numero"), QStringLiteral("Folio"),
                    QStringLiteral("Fecha"), QStringLiteral("Total")});
    TransaccionDatos tr(PathTemporal);
    while (r.Siguiente()) {
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Rut")) = r.FieldByName(QStringLiteral("Rut")).AsString();
            d.FieldByName(QStringLiteral("Secuencia")) = r.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            d.FieldByName(QStringLiteral("Numero")) = r.FieldByName(QStringLiteral("Numero")).AsString();
            d.FieldByName(QStringLiteral("Folio")) = r.FieldByName(QStringLiteral("Folio")).AsString();
            d.FieldByName(QStringLiteral("Fecha")) = r.FieldByName(QStringLiteral("Fecha")).AsDate();
            d.FieldByName(QStringLiteral("Total")) = FormateaNumero(r.FieldByName(QStringLiteral("Total")).AsString(), 0);
        });
    }
    tr.Confirma();
    d.First();
}
