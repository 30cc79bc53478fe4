// The preparer's routines over the stock articles: the valued stock list
// ("LstArticulos"), the count sheet ("Fisico"), the articles over their
// maximum or under their minimum ("SobreMaximo", "DebajoMinimo"), the kardex
// of one article in a date range ("Kardex") and the moving average purchase
// price of one article through a month ("PMPArticulo").
#include "reports/tfpreparafile.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "platform/table.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QHash>
#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tfpreparafile_stock_detail {

bool EnFiltroStock(TTable& a)
{
    Parametro7.clear();
    Parametro8.clear();
    return CumpleFiltro(Parametro1, Parametro6, Parametro7, Parametro8, a.FieldByName(QStringLiteral("Rubro")).AsString(),
                        a.FieldByName(QStringLiteral("Familia")).AsString(), {}, {});
}

// A number field read as the reports read it: cut to the decimals.
double Cifra(TTable& t, const char* campo, int decimales)
{
    return NumeroTexto(t.FieldByName(QLatin1String(campo)).AsString(), decimales);
}

QString UnidadStock(TTable& a, const char* campo)
{
    const qint64 i = EnteroTexto(ExtraeDigitos(a.FieldByName(QLatin1String(campo)).AsString()));
    return i >= 0 && i < UnidadesMedida.size() ? UnidadesMedida[int(i)] : QString();
}

QString Entero(double v) { return QString::number(qint64(std::trunc(v))); }

// The articles in code order, the bar counting them.
template <class Fila>
void RecorreArticulos(QProgressBar* barra, Fila&& fila)
{
    CursorPropio c(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    TTable& a = c.tabla;
    barra->setRange(0, int(std::min<qint64>(a.RecordCount(), 1 << 30)));
    int n = 0;
    TransaccionDatos tr(PathTemporal);
    for (a.First(); !a.Eof(); a.Next()) {
        barra->setValue(++n);
        if (EnFiltroStock(a))
            fila(a);
    }
    tr.Confirma();
}

QDate FechaStock(const QString& texto)
{
    try {
        return LeeFechaCorta(ValidaFecha(texto));
    } catch (const EConvertError&) {
        return {};
    }
}

}  // namespace tfpreparafile_stock_detail

// ---- stock list, count sheet, maximum and minimum ------------------------------

void TFPreparaFile::ListadoArticulos()
{
    using namespace tfpreparafile_stock_detail;
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:20:0:Nombre    :C:60:0:UnidMda   :C:10:0:StockDisp :C:15:0:"
                       "StockUtiz :C:15:0:StockTotal:C:15:0:PrecioUnit:C:15:0:CostoTotal:C:15:0:"),
        QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    const bool conStock = Parametro12 == QLatin1String("1");
    RecorreArticulos(ProgressBar1, [&](TTable& a) {
        if (conStock && !(Cifra(a, "ExistAct", 2) > 0))
            return;
        TraspLstInventario(a);
    });
    temporal_->tabla.SetIndexFieldNames(QStringLiteral("Nombre"));
    temporal_->tabla.First();
}

void TFPreparaFile::TraspLstInventario(TTable& a)
{
    using namespace tfpreparafile_stock_detail;
    TTable& d = temporal_->tabla;
    const double unitario = DivideSeguro(Cifra(a, "CostoAct", 3), Cifra(a, "FactorCnv", 3));
    const double equiv = a.FieldByName(QStringLiteral("EquivDet")).AsFloat();
    EscribeFila(d, true, [&] {
        d.FieldByName(QStringLiteral("Codigo")) = a.FieldByName(QStringLiteral("Codigo")).AsString();
        d.FieldByName(QStringLiteral("Nombre")) = a.FieldByName(QStringLiteral("Nombre")).AsString();
        d.FieldByName(QStringLiteral("UnidMda")) =
            UnidadStock(a, Parametro9 == QLatin1String("0") ? "UniCmpaIdx" : "UniVtaIdx");
        d.FieldByName(QStringLiteral("StockDisp")) = a.FieldByName(QStringLiteral("InvInicial")).AsString();
        d.FieldByName(QStringLiteral("StockTotal")) = a.FieldByName(QStringLiteral("EquivDet")).AsString();
        d.FieldByName(QStringLiteral("PrecioUnit")) = TextoNumero(unitario);
        d.FieldByName(QStringLiteral("CostoTotal")) = TextoNumero(unitario * std::trunc(equiv));
    });
}

void TFPreparaFile::CreaFisico()
{
    using namespace tfpreparafile_stock_detail;
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:20:0:Nombre    :C:60:0:StockCmpa :C:50:0:StockVenta:C:50:0:ExistAct  :F:00:0:"),
        QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    RecorreArticulos(ProgressBar1, [this](TTable& a) { TraspFisico(a); });
    temporal_->tabla.SetIndexFieldNames(QStringLiteral("Nombre"));
    temporal_->tabla.First();
}

void TFPreparaFile::TraspFisico(TTable& a)
{
    using namespace tfpreparafile_stock_detail;
    TTable& d = temporal_->tabla;
    EscribeFila(d, true, [&] {
        d.FieldByName(QStringLiteral("Codigo")) = a.FieldByName(QStringLiteral("Codigo")).AsString();
        d.FieldByName(QStringLiteral("Nombre")) = a.FieldByName(QStringLiteral("Nombre")).AsString();
        d.FieldByName(QStringLiteral("StockCmpa")) = TextoStock(a);
        d.FieldByName(QStringLiteral("StockVenta")) =
            FormateaMiles(a.FieldByName(QStringLiteral("EquivDet")).AsString()) + QStringLiteral(" ") +
            UnidadStock(a, "UniVtaIdx");
        d.FieldByName(QStringLiteral("ExistAct")).SetAsFloat(a.FieldByName(QStringLiteral("ExistAct")).AsFloat());
    });
}

void TFPreparaFile::InvDebajoMinimo()
{
    using namespace tfpreparafile_stock_detail;
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:20:0:Nombre    :C:60:0:MaxMin    :F:00:0:Existen   :F:00:0:"),
        QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    const bool maximo = ModoLlamada == QLatin1String("SobreMaximo");
    RecorreArticulos(ProgressBar1, [&](TTable& a) {
        const double existe = a.FieldByName(QStringLiteral("ExistAct")).AsFloat();
        const double limite = a.FieldByName(maximo ? QStringLiteral("ExistMax") : QStringLiteral("ExistMin")).AsFloat();
        // An article exactly at its limit is within it.
        if (maximo ? existe > limite : existe < limite)
            TraspBajoMinimo(a, limite, existe);
    });
    temporal_->tabla.SetIndexFieldNames(QStringLiteral("Nombre"));
    temporal_->tabla.First();
}

void TFPreparaFile::TraspBajoMinimo(TTable& a, double limite, double existencia)
{
    TTable& d = temporal_->tabla;
    EscribeFila(d, true, [&] {
        d.FieldByName(QStringLiteral("Codigo")) = a.FieldByName(QStringLiteral("Codigo")).AsString();
        d.FieldByName(QStringLiteral("Nombre")) = a.FieldByName(QStringLiteral("Nombre")).AsString();
        d.FieldByName(QStringLiteral("MaxMin")).SetAsFloat(limite);
        d.FieldByName(QStringLiteral("Existen")).SetAsFloat(existencia);
    });
}

// ---- kardex --------------------------------------------------------------------

namespace tfpreparafile_stock_detail {

// One kardex row as the listing reads it: quantities in stock units.
struct MovimientoKardex {
    qint64 registro = 0;
    QString fecha, tipo, concepto;   // the date as the listing prints it
    double entUnidad = 0, salUnidad = 0, precio = 0, entMonto = 0;
};

// The running balance of an article's kardex: units in stock units and their
// value at the weighted average purchase price. The price is worked only from
// a positive balance, so it is never negative; an exit takes the average it
// finds, a balance that runs out or below 0 is worth nothing, and an entry
// without an amount of its own (an adjustment, a return, a production) comes
// in at the average. An "Inventario Inicial" row states the stock of a new
// period: it is the article's first stock only when nothing came before it,
// otherwise the balance already holds it.
struct SaldoKardex {
    double unidades = 0, monto = 0, precio = 0;
    bool conMovimientos = false;

    struct Efecto {
        double entrada = 0, salida = 0, valorEntrada = 0, valorSalida = 0;
    };

    Efecto Aplica(const MovimientoKardex& m)
    {
        Efecto r;
        const bool declarado = conMovimientos && m.concepto.trimmed() == ConceptoInventarioInicial;
        conMovimientos = true;
        if (declarado)
            return r;
        r.entrada = m.entUnidad;
        r.salida = m.salUnidad;
        if (r.entrada != 0) {
            r.valorEntrada = m.entMonto > 0 ? m.entMonto : RedondeaEntero(r.entrada * precio);
            unidades = RedondeaCantidad(unidades + r.entrada);
            monto += r.valorEntrada;
        }
        if (r.salida != 0) {
            const double antes = unidades;
            unidades = RedondeaCantidad(unidades - r.salida);
            r.valorSalida = unidades <= 0 || antes <= 0 ? std::max(0.0, monto)
                                                        : std::min(monto, RedondeaEntero(r.salida * precio));
            monto -= r.valorSalida;
        }
        if (unidades <= 0)
            monto = 0;
        else if (r.entrada != 0)
            precio = monto / unidades;
        return r;
    }
};

// A quantity of the listing: stock units with their fraction (3 decimals).
QString Cantidad(double v)
{
    return TextoNumero(RedondeaCantidad(v) + 0.0);
}

// The article's movements of a range of its date index, as read.
std::vector<MovimientoKardex> MovimientosKardex(const QString& codigo, const QVariantList& desde,
                                                const QVariantList& hasta)
{
    std::vector<MovimientoKardex> movs;
    LecturaRango k(PathDatos, QStringLiteral("Kardex"), {QStringLiteral("Codigo;Fecha;Registro"), desde, hasta}, {},
                   {QStringLiteral("Registro"), QStringLiteral("Fecha"), QStringLiteral("TipoMov"),
                    QStringLiteral("Concepto"), QStringLiteral("EntUnidad"), QStringLiteral("SalUnidad"),
                    QStringLiteral("PrecioCmpa"), QStringLiteral("EntMonto")});
    if (!k.Siguiente())
        return movs;
    // The fields looked up once: each reads the row the walk stands on.
    const auto K = [&k](const char* campo) { return k.FieldByName(QLatin1String(campo)); };
    TField registro = K("Registro"), fecha = K("Fecha"), tipo = K("TipoMov"), concepto = K("Concepto"),
           entUnidad = K("EntUnidad"), salUnidad = K("SalUnidad"), precio = K("PrecioCmpa"), entMonto = K("EntMonto");
    // A day's many movements share the date's text, written once.
    QVariant ultimaFecha;
    QString textoFecha;
    do {
        const QVariant f = fecha.Value();
        if (textoFecha.isNull() || f != ultimaFecha) {
            ultimaFecha = f;
            textoFecha = EscribeFechaCorta(fecha.AsDate());
        }
        movs.push_back({registro.AsLargeInt(), textoFecha, tipo.AsString(), concepto.AsString(), entUnidad.AsFloat(),
                        salUnidad.AsFloat(), precio.AsFloat(), entMonto.AsFloat()});
    } while (k.Siguiente());
    // In the order they were recorded.
    std::stable_sort(movs.begin(), movs.end(),
                     [](const MovimientoKardex& a, const MovimientoKardex& b) { return a.registro < b.registro; });
    return movs;
}

}  // namespace tfpreparafile_stock_detail

void TFPreparaFile::ProcesaKardex()
{
    using namespace tfpreparafile_stock_detail;
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Secuencia :N:00:0:Codigo    :C:20:0:Fecha     :C:10:0:TipoMov   :C:03:0:Concepto  :C:40:0:"
                       "Articulo  :C:30:0:EntUnidad :C:15:0:SalUnidad :C:15:0:SaldoUnid :C:15:0:PRecioCmpa:C:15:0:"
                       "PrecioPP  :C:15:0:EntMonto  :C:15:0:SalMonto  :C:15:0:SaldMonto :C:15:0:"),
        QStringLiteral("Secuencia"));
    TTable& d = temporal_->tabla;
    const QString codigo = Parametro12.trimmed();
    const QDate desde = FechaStock(Parametro1), hasta = FechaStock(Parametro2);
    if (codigo.isEmpty() || !desde.isValid() || !hasta.isValid() || desde > hasta)
        return;
    // The balance the article brought into the range: its movements before
    // it, read once through the date index.
    SaldoKardex saldo;
    for (const MovimientoKardex& m : MovimientosKardex(codigo, {codigo}, {codigo, desde.addDays(-1)}))
        saldo.Aplica(m);
    const std::vector<MovimientoKardex> movs = MovimientosKardex(codigo, {codigo, desde}, {codigo, hasta});
    ProgressBar1->setRange(0, int(std::min<size_t>(movs.size(), 1 << 30)));
    const auto F = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
    TField fSecuencia = F("Secuencia"), fCodigo = F("Codigo"), fFecha = F("Fecha"), fTipo = F("TipoMov"),
           fConcepto = F("Concepto"), fEntUnidad = F("EntUnidad"), fSalUnidad = F("SalUnidad"),
           fSaldoUnid = F("SaldoUnid"), fPrecioCmpa = F("PrecioCmpa"), fPrecioPP = F("PrecioPP"),
           fEntMonto = F("EntMonto"), fSalMonto = F("SalMonto"), fSaldMonto = F("SaldMonto");
    qint64 n = 0;
    const auto fila = [&](const QString& fecha, const QString& tipo, const QString& concepto, double precio,
                          const SaldoKardex::Efecto& e) {
        EscribeFila(d, true, [&] {
            fSecuencia = ++n;
            fCodigo = codigo;
            fFecha = fecha;
            fTipo = tipo;
            fConcepto = concepto;
            fEntUnidad = Cantidad(e.entrada);
            fSalUnidad = Cantidad(e.salida);
            fSaldoUnid = Cantidad(saldo.unidades);
            fPrecioCmpa = TextoNumero(precio);
            fPrecioPP = TextoNumero(std::round(saldo.precio * 100) / 100 + 0.0);
            fEntMonto = TextoNumero(RedondeaEntero(e.valorEntrada) + 0.0);
            fSalMonto = TextoNumero(RedondeaEntero(e.valorSalida) + 0.0);
            fSaldMonto = TextoNumero(RedondeaEntero(saldo.monto) + 0.0);
        });
    };
    TransaccionDatos tr(PathTemporal);
    if (saldo.conMovimientos)
        fila(EscribeFechaCorta(desde), {}, QStringLiteral("Saldo Anterior"), 0, {});
    size_t hechos = 0;
    for (const MovimientoKardex& m : movs) {
        const SaldoKardex::Efecto e = saldo.Aplica(m);
        fila(m.fecha, m.tipo, m.concepto, m.precio, e);
        if (++hechos % 256 == 0 || hechos == movs.size())
            ProgressBar1->setValue(int(std::min<size_t>(hechos, 1 << 30)));
    }
    tr.Confirma();
    d.First();
}

// ---- average purchase price ------------------------------------------------------

void TFPreparaFile::ProcesaPMPKardex()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Dia       :F:00:0:Tipo      :C:01:0:Codigo    :C:30:0:Nombre    :C:40:0:PCompra   :F:00:0:"
                       "CantEnt   :F:00:0:CantSal   :F:00:0:SaldCant  :F:00:0:MontEnt   :F:00:0:MontSal   :F:00:0:"
                       "SaldMont  :F:00:0:Costo     :F:00:0:Cantidad  :F:00:0:PMP       :F:00:0:IndiceOr  :N:00:0:"),
        QStringLiteral("Dia;Tipo"), QStringLiteral("IndiceOr"), QStringLiteral("IndiceOr"));
}

void TFPreparaFile::CargaPMPInvIni()
{
    using namespace tfpreparafile_stock_detail;
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    if (!inv.tabla.FindKey({Parametro1.trimmed()}))
        return;
    TTable& d = temporal_->tabla;
    // The opening stock is in sale units with its fraction, whatever decimals
    // amounts print with; it is worth the cost of a purchase unit spread over
    // the sale units in it.
    const double cant = Cifra(inv.tabla, "InvInicial", 3);
    const double factor = Cifra(inv.tabla, "FactorCnv", 3);
    const double monto =
        RedondeaEntero(PrecioPorUnidadStock(Cifra(inv.tabla, "CostoAct", int(nDecimales)), factor) * cant);
    TransaccionDatos tr(PathTemporal);
    EscribeFila(d, true, [&] {
        const auto F = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
        F("Dia").SetAsFloat(0);
        F("Tipo") = QStringLiteral("0");
        F("Codigo") = QStringLiteral("**/**");
        F("Nombre") = QStringLiteral("INVENTARIO INICIAL");
        F("CantEnt").SetAsFloat(0);
        F("CantSal").SetAsFloat(0);
        F("SaldCant").SetAsFloat(cant);
        F("MontEnt").SetAsFloat(0);
        F("MontSal").SetAsFloat(0);
        F("SaldMont").SetAsFloat(monto);
        F("PMP").SetAsFloat(cant == 0 ? 0 : RedondeaEntero(monto / cant));
    });
    tr.Confirma();
}

namespace tfpreparafile_stock_detail {

// Up to this many products taking the article, each one's sale lines are
// summed apart (the engine filters them on the month's range); more, and one
// grouped sum of all the month's lines per table costs less.
constexpr int kPmpProductosUnoAUno = 4;

struct MesPmp {
    QDate inicio, fin;
    bool valido = false;
};

MesPmp MesDePmp()
{
    MesPmp m;
    const QString ano = ExtraeDigitos(Parametro10), mes = ExtraeDigitos(Parametro22);
    m.inicio = FechaStock(QStringLiteral("01") + SeparadorFecha + mes + SeparadorFecha + ano);
    m.valido = m.inicio.isValid() && m.inicio.month() == int(EnteroTexto(mes)) && m.inicio.year() == int(EnteroTexto(ano));
    if (m.valido)
        m.fin = m.inicio.addMonths(1).addDays(-1);
    return m;
}

// The day's row of a kind, found or new, its fields set by the caller.
template <class Asigna>
void FilaDelDia(TTable& d, int dia, const char* tipo, Asigna&& asigna)
{
    const bool existe = d.FindKey({double(dia), QString::fromLatin1(tipo)});
    EscribeFila(d, !existe, [&] {
        d.FieldByName(QStringLiteral("Dia")).SetAsFloat(dia);
        d.FieldByName(QStringLiteral("Tipo")) = QString::fromLatin1(tipo);
        asigna(existe);
    });
}

}  // namespace tfpreparafile_stock_detail

void TFPreparaFile::SelPMPCompras()
{
    using namespace tfpreparafile_stock_detail;
    const MesPmp mes = MesDePmp();
    if (!mes.valido)
        return;
    const QString codigo = Parametro1.trimmed();
    double factor = 0;
    bool existe = false;
    {
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        existe = inv.tabla.FindKey({codigo});
        if (existe)
            factor = inv.tabla.FieldByName(QStringLiteral("FactorCnv")).AsFloat();
    }
    TTable& d = temporal_->tabla;
    // The month's purchase lines of the article only, through the date index.
    LecturaRango l(PathDatos, QStringLiteral("DetFact"), {QStringLiteral("FechaEmi;Numero"), {mes.inicio}, {mes.fin}},
                   {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("ClientProv"), QStringLiteral("PRO")}},
                   {QStringLiteral("Estado"), QStringLiteral("Cantidad"), QStringLiteral("PUnitario"),
                    QStringLiteral("FechaEmi"), QStringLiteral("Codigo")});
    TransaccionDatos tr(PathTemporal);
    while (l.Siguiente()) {
        // An annulled purchase brought nothing into the stock.
        if (l.FieldByName(QStringLiteral("Estado")).AsString() == QLatin1String("A"))
            continue;
        const double cantidad = l.FieldByName(QStringLiteral("Cantidad")).AsFloat();
        const double precio = l.FieldByName(QStringLiteral("PUnitario")).AsFloat();
        // A purchase of 2,5 sacks of 25 kilos brings 62,5 kilos.
        const double q = RedondeaCantidad(existe ? cantidad * factor : cantidad);
        const int dia = l.FieldByName(QStringLiteral("FechaEmi")).AsDate().day();
        FilaDelDia(d, dia, "1", [&](bool yaEstaba) {
            const auto F = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
            const double cantEnt = yaEstaba ? F("CantEnt").AsFloat() : 0;
            const double montEnt = yaEstaba ? F("MontEnt").AsFloat() : 0;
            F("Codigo") = l.FieldByName(QStringLiteral("Codigo")).AsString();
            F("Nombre") = QStringLiteral("COMPRAS");
            F("PCompra").SetAsFloat(precio);
            F("CantEnt").SetAsFloat(cantEnt + q);
            // The day's entry is the value of all its purchases.
            F("MontEnt").SetAsFloat(montEnt + precio * cantidad);
            for (const char* c : {"CantSal", "SaldCant", "MontSal", "SaldMont", "PMP"})
                F(c).SetAsFloat(0);
        });
    }
    tr.Confirma();
}

void TFPreparaFile::SelPMPVentas()
{
    using namespace tfpreparafile_stock_detail;
    const MesPmp mes = MesDePmp();
    if (!mes.valido)
        return;
    const QString articulo = Parametro1.trimmed();
    TTable& d = temporal_->tabla;
    // How much of the article one unit of each product takes: only the
    // products made by recipe whose recipe names it, found through the
    // recipes' article index, each read once.
    QHash<QString, double> porUnidad;
    {
        QStringList candidatos;
        {
            LecturaRango r(PathDatos, Dt1->TDetCompuesto.TableName,
                           {QStringLiteral("CodArt;Codigo"), {articulo}, {articulo}}, {}, {QStringLiteral("Codigo")});
            while (r.Siguiente())
                candidatos << r.FieldByName(QStringLiteral("Codigo")).AsString();
        }
        CursorPropio productos(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
        CursorPropio recetas(PathDatos, Dt1->TDetCompuesto.TableName, QStringLiteral("Codigo;CodArt"));
        for (const QString& producto : std::as_const(candidatos)) {
            // The index ignores case; the recipe line is the one with the
            // product's and the article's codes as they are.
            if (porUnidad.contains(producto) || !productos.tabla.FindKey({producto}) ||
                productos.tabla.FieldByName(QStringLiteral("Tipo")).AsString() != QLatin1String("R") ||
                !recetas.tabla.FindKey({producto, articulo}))
                continue;
            // A recipe line of 0,25 kilo takes 0,25 a dish.
            const double q = NumeroTexto(recetas.tabla.FieldByName(QStringLiteral("Cantidad")).AsString(), 3);
            if (q != 0)
                porUnidad.insert(producto, q);
        }
    }
    // The month's sold quantities per day (with their fractions), added up by
    // the engine: for a few products, each one's lines alone; for many, all
    // the month's lines grouped by product, in one read per table.
    QMap<int, double> porDia;
    const auto agrega = [&porDia](const QVariant& fecha, double cantidad, double q) {
        porDia[QDate::fromString(fecha.toString(), Qt::ISODate).day()] += cantidad * q;
    };
    const RangoIndice delMes{QStringLiteral("Fecha"), {mes.inicio}, {mes.fin}};
    const QVector<CampoSuma> cantidad{{QStringLiteral("Cantidad"), 3}};
    for (const char* tabla : {"DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry"}) {
        const QString nombre = QString::fromLatin1(tabla);
        if (porUnidad.size() <= tfpreparafile_stock_detail::kPmpProductosUnoAUno) {
            for (auto p = porUnidad.cbegin(); p != porUnidad.cend(); ++p)
                for (const GrupoSuma& g : SumaRango(PathDatos, nombre, delMes, {QStringLiteral("Fecha")}, cantidad,
                                                    {{QStringLiteral("Codigo"), p.key()}}))
                    agrega(g.valores.value(0), g.sumas.value(0), p.value());
        } else {
            for (const GrupoSuma& g :
                 SumaRango(PathDatos, nombre, delMes, {QStringLiteral("Fecha"), QStringLiteral("Codigo")}, cantidad)) {
                const double q = porUnidad.value(g.valores.value(1).toString());
                if (q != 0)
                    agrega(g.valores.value(0), g.sumas.value(0), q);
            }
        }
    }
    TransaccionDatos tr(PathTemporal);
    for (auto it = porDia.cbegin(); it != porDia.cend(); ++it) {
        const double q = RedondeaCantidad(it.value());
        if (q <= 0)
            continue;
        FilaDelDia(d, it.key(), "2", [&](bool) {
            const auto F = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
            F("Codigo") = articulo;
            F("Nombre") = QStringLiteral("VENTAS");
            F("CantSal").SetAsFloat(q);
            for (const char* c : {"CantEnt", "SaldCant", "MontEnt", "MontSal", "SaldMont", "PMP"})
                F(c).SetAsFloat(0);
        });
    }
    tr.Confirma();
}

void TFPreparaFile::AgregaSaldosPMP()
{
    using tfpreparafile_stock_detail::SaldoKardex;
    TTable& d = temporal_->tabla;
    d.SetIndexFieldNames(QStringLiteral("Dia;Tipo"));
    d.First();
    if (d.Eof())
        return;
    const auto F = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
    double pmp = F("PMP").AsFloat(), cant = F("SaldCant").AsFloat(), monto = F("SaldMont").AsFloat();
    TransaccionDatos tr(PathTemporal);
    for (; !d.Eof(); d.Next()) {
        if (!(EnteroTexto(F("Tipo").AsString()) > 0))
            continue;
        const bool compra = F("Tipo").AsString() == QLatin1String("1");
        EscribeFila(d, false, [&] {
            // Quantities keep their fraction; amounts are whole pesos.
            if (compra) {
                F("SaldCant").SetAsFloat(RedondeaCantidad(F("CantEnt").AsFloat() + cant));
                F("SaldMont").SetAsFloat(RedondeaEntero(F("MontEnt").AsFloat() + monto));
            } else {
                const double salida = RedondeaEntero(F("CantSal").AsFloat() * pmp);
                F("MontSal").SetAsFloat(salida);
                F("SaldCant").SetAsFloat(RedondeaCantidad(cant - F("CantSal").AsFloat()));
                F("SaldMont").SetAsFloat(RedondeaEntero(monto - salida));
            }
            const double saldo = F("SaldCant").AsFloat();
            F("PMP").SetAsFloat(saldo == 0 ? 0 : RedondeaEntero(F("SaldMont").AsFloat() / saldo));
        });
        pmp = F("PMP").AsFloat();
        cant = F("SaldCant").AsFloat();
        monto = F("SaldMont").AsFloat();
    }
    tr.Confirma();
    d.First();
}
