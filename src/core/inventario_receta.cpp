#include "core/inventario_receta.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "platform/table.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

namespace inventario_receta_detail {

// A comment on a line marks its code with "C/0": the product is the code
// without the marks, or a commented line would go uncounted.
QString SinMarcasComentario(QString codigo)
{
    while (codigo.endsWith(QLatin1String("C/0")))
        codigo.chop(3);
    return codigo;
}

// Quantities move with up to three decimals, as recipes and orders give them.
constexpr int kDecimalesKardex = 3;

// A price per purchase unit read from its text keeps this many decimals.
constexpr int kDecimalesPrecio = 4;

// Amounts of the kardex keep cents, so a row's amount is its quantity times
// its price without a float's dust.
double RedondeaMonto(double v)
{
    return std::round(v * 100) / 100;
}

// The figures of a kardex row and what follows from them (the row's own
// balance and average), marked as in stock units.
void EscribeCifrasKardex(TTable& k, double entUnidad, double salUnidad, double precio, double entMonto, double salMonto)
{
    const auto F = [&k](const char* campo) { return k.FieldByName(QLatin1String(campo)); };
    const double saldoUnid = entUnidad - salUnidad, saldMonto = entMonto - salMonto;
    F("EntUnidad").SetAsFloat(entUnidad);
    F("SalUnidad").SetAsFloat(salUnidad);
    F("SaldoUnid").SetAsFloat(saldoUnid);
    F("PrecioCmpa").SetAsFloat(precio);
    F("EntMonto").SetAsFloat(entMonto);
    F("SalMonto").SetAsFloat(salMonto);
    F("SaldMonto").SetAsFloat(saldMonto);
    F("PrecioPP").SetAsFloat(DivideSeguro(saldMonto, saldoUnid) + 0.0);
    F("UnidStock") = KardexEnUnidadStock;
}

// CodArt and Cantidad of the lines of a recipe or sub-recipe, read before
// going further down.
std::vector<std::pair<QString, double>> LineasDe(const QString& tabla, const QString& codigo)
{
    CursorPropio c(PathDatos, tabla, QStringLiteral("Codigo;CodArt"));
    c.tabla.SetRange({codigo});
    std::vector<std::pair<QString, double>> lineas;
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        lineas.emplace_back(c.tabla.FieldByName(QStringLiteral("CodArt")).AsString(),
                            c.tabla.FieldByName(QStringLiteral("Cantidad")).AsFloat());
    return lineas;
}

// The product being deducted is a recipe when the data module's current
// ICompuesto row says so.
bool ProductoEnCursoEsReceta()
{
    TTable& comp = Dt1->TCompuesto;
    return comp.Active() && !comp.Eof() && comp.FieldByName(QStringLiteral("Tipo")).AsString() == u"R";
}

void DeduceSubReceta(const QString& codigo, double cantidad, bool receta, QStringList& camino);

void DeduceArticulo(const QString& codigo, double cantidad, bool receta, QStringList& camino)
{
    TTable& inv = Dt1->TInventario;
    inv.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!inv.FindKey({codigo})) {
        DeduceSubReceta(codigo, cantidad, receta, camino);
        return;
    }
    // Stock keeps its fraction: 10 less 0.5 leaves 9.5.
    const double saldo = RedondeaCantidad(inv.FieldByName(QStringLiteral("EquivDet")).AsFloat() - cantidad);
    EscribeFila(inv, false, [&] {
        inv.FieldByName(QStringLiteral("EquivDet")).SetAsFloat(saldo);
        inv.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
    });
    inv.Refresh();
    GrabaKardex(codigo, TextoNumero(cantidad), QStringLiteral("0"), KardexSalida, ConceptoProduccion);
}

void DeduceSubReceta(const QString& codigo, double cantidad, bool receta, QStringList& camino)
{
    if (camino.contains(codigo))
        throw EErrorReceta(QStringLiteral("Error en las recetas: la sub-receta %1 se contiene a si misma (%2). "
                                          "Corrija la sub-receta; no se desconto stock.")
                               .arg(codigo, (camino + QStringList{codigo}).join(QStringLiteral(" > "))));
    {
        CursorPropio sub(PathDatos, QStringLiteral("ISubCompuesto"), QStringLiteral("Codigo"));
        if (!sub.tabla.FindKey({codigo}) || !receta)
            return;
    }
    camino.append(codigo);
    for (const auto& [codArt, porUnidad] : LineasDe(QStringLiteral("DSubCompuesto"), codigo))
        DeduceArticulo(codArt, cantidad * porUnidad, receta, camino);
    camino.removeLast();
}

// The stock text from the article's values.
QString TextoStockValores(double equivDet, double factorCnv, int idxCompra, int idxDetalle)
{
    const qint64 equiv = qint64(equivDet);
    const qint64 factor = qint64(factorCnv);
    const qint64 q = factor ? equiv / factor : 0;
    const qint64 r = factor ? equiv % factor : 0;
    const auto unidad = [](int i) { return i >= 0 && i < UnidadesMedida.size() ? UnidadesMedida[i] : QString(); };
    const auto miles = [](qint64 n) { return FormateaMiles(QString::number(n)); };
    if (q <= 0 && r <= 0)
        return QStringLiteral("** Sin Stock");
    if (q == 0)
        return miles(r) + u' ' + unidad(idxDetalle);
    if (r == 0)
        return miles(q) + u' ' + unidad(idxCompra);
    return miles(q) + u' ' + unidad(idxCompra) + QStringLiteral(", ") + miles(r) + u' ' + unidad(idxDetalle);
}

// Cost of one detail unit of a stock article; false when the code is none.
bool CostoUnitarioArticulo(TTable& inv, const QString& codigo, double& costo)
{
    if (!inv.FindKey({codigo}))
        return false;
    const double costoAct = NumeroTexto(inv.FieldByName(QStringLiteral("CostoAct")).AsString(), 3);
    const double factor = NumeroTexto(inv.FieldByName(QStringLiteral("FactorCnv")).AsString(), 3);
    costo = factor == 0 ? 0 : costoAct / factor;
    return true;
}

}  // namespace inventario_receta_detail

double PrecioPorUnidadStock(double precioCompra, double factor)
{
    return std::round((factor > 0 ? precioCompra / factor : precioCompra) * 1e6) / 1e6;
}

void GrabaKardex(const QString& codigo, const QString& cantidad, const QString& precio, const QString& tipoMov,
                 const QString& concepto)
{
    using namespace inventario_receta_detail;
    TransaccionDatos transaccion(PathDatos);
    const qint64 registro = SiguienteNumero(PathDatos, QStringLiteral("Kardex"), QStringLiteral("Registro"));
    QString nombre;
    double factor = 0;
    {
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        if (inv.tabla.FindKey({codigo})) {
            nombre = inv.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
            factor = inv.tabla.FieldByName(QStringLiteral("FactorCnv")).AsFloat();
        }
    }
    // Every row in the unit of the stock (EquivDet), fraction and all, so the
    // rows of an article add up to its stock whoever wrote them; nDecimales
    // only says how amounts print. The price comes per purchase unit, as
    // CostoAct and a purchase line give it, and is kept per stock unit.
    const bool entrada = tipoMov == KardexEntrada;
    const double movido = RedondeaCantidad(NumeroTexto(cantidad, kDecimalesKardex));
    const double entUnidad = entrada ? movido : 0;
    const double salUnidad = entrada ? 0 : movido;
    const double precioCmpa = PrecioPorUnidadStock(NumeroTexto(precio, kDecimalesPrecio), factor);
    const double entMonto = entrada ? RedondeaMonto(entUnidad * precioCmpa) : 0;
    const double salMonto = 0;   // exits are recorded in units only

    QString digitosHora = ExtraeDigitos(EscribeHoraLarga(RelojVenta::Ahora()));
    while (digitosHora.startsWith(u'0'))
        digitosHora.remove(0, 1);
    const QString hora = QString::number(RelojVenta::Azar()) + digitosHora;

    TTable& kardex = Dt1->TKardex;
    const auto F = [&](const char* campo) { return kardex.FieldByName(QLatin1String(campo)); };
    EscribeFila(kardex, true, [&] {
        F("Registro") = registro;
        F("Codigo") = codigo;
        F("Fecha") = RelojVenta::Hoy();
        F("Hora") = hora;
        F("TipoMov") = tipoMov;
        F("Concepto") = concepto;
        F("Articulo") = nombre;
        EscribeCifrasKardex(kardex, entUnidad, salUnidad, precioCmpa, entMonto, salMonto);
    });
    transaccion.Confirma();
}

void GrabaKardexCambio(const QString& codigo, double antes, double despues, const QString& concepto)
{
    const double cambio = RedondeaCantidad(despues - antes);
    GrabaKardex(codigo, TextoNumero(std::abs(cambio)), QStringLiteral("0"), cambio > 0 ? KardexEntrada : KardexSalida,
                concepto);
}

void ConvierteKardexAUnidadStock(const QString& carpeta)
{
    using namespace inventario_receta_detail;
    TransaccionDatos transaccion(carpeta);
    CursorPropio k(carpeta, QStringLiteral("Kardex"), QStringLiteral("Codigo;Registro"));
    CursorPropio inv(carpeta, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    TTable& t = k.tabla;
    const auto F = [&t](const char* campo) { return t.FieldByName(QLatin1String(campo)); };
    QString codigo;
    double factor = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (F("UnidStock").AsString() == KardexEnUnidadStock)
            continue;
        const QString c = F("Codigo").AsString();
        if (c != codigo || codigo.isNull()) {
            codigo = c;
            factor = inv.tabla.FindKey({c}) ? inv.tabla.FieldByName(QStringLiteral("FactorCnv")).AsFloat() : 0;
        }
        // Rows written before every row was kept in stock units: an exit
        // stood in purchase units, a purchase in purchase units at the price
        // of one, any other entry in stock units at a purchase unit's price.
        // The article's factor as it stands now is the one known.
        const double f = factor > 0 ? factor : 1;
        const bool entrada = F("TipoMov").AsString() == KardexEntrada;
        const bool compra = F("Concepto").AsString().trimmed() == ConceptoCompra;
        const double entUnidad = RedondeaCantidad(F("EntUnidad").AsFloat() * (entrada && compra ? f : 1));
        const double salUnidad = RedondeaCantidad(F("SalUnidad").AsFloat() * (entrada ? 1 : f));
        const double precio = PrecioPorUnidadStock(F("PrecioCmpa").AsFloat(), factor);
        const double entMonto = entrada && precio != 0 ? RedondeaMonto(entUnidad * precio) : F("EntMonto").AsFloat();
        const double salMonto = F("SalMonto").AsFloat();
        EscribeFila(t, false, [&] { EscribeCifrasKardex(t, entUnidad, salUnidad, precio, entMonto, salMonto); });
    }
    transaccion.Confirma();
}

QString ProductoDeTamano(const QString& codigo)
{
    const QString prefijo = codigo.left(2);
    if (prefijo != u"IN" && prefijo != u"ME" && prefijo != u"GR")
        return {};
    return inventario_receta_detail::SinMarcasComentario(codigo.mid(2));
}

QString ProductoDeLinea(const QString& codigo, const QString& codOriginal)
{
    const QString tamano = ProductoDeTamano(codigo);
    if (!tamano.isEmpty())
        return tamano;
    return codOriginal.isEmpty() ? inventario_receta_detail::SinMarcasComentario(codigo) : codOriginal;
}

void ActualizaInvComanda(TTable& lineas)
{
    TransaccionDatos transaccion(PathDatos);
    const bool mesa = TipoVentaPago == u"3";
    const QString indice = lineas.IndexFieldNames();
    if (mesa) {
        lineas.SetIndexFieldNames(QStringLiteral("Salon;Numero;Codigo;Secuencia"));
        lineas.SetRange({SalonActual, MesaActual});
    }
    try {
        for (lineas.First(); !lineas.Eof(); lineas.Next()) {
            // A quantity is a number: "2,5" is two and a half.
            const double cantidad = NumeroTexto(CampoTexto(lineas, QStringLiteral("Cantidad")), 3);
            ActualizaInvProducto(ProductoDeLinea(CampoTexto(lineas, QStringLiteral("Codigo")),
                                                 CampoTexto(lineas, QStringLiteral("CodOriginal"))),
                                 cantidad);
        }
    } catch (...) {
        if (mesa) {
            lineas.CancelRange();
            lineas.SetIndexFieldNames(indice);
        }
        throw;
    }
    if (mesa) {
        lineas.CancelRange();
        lineas.SetIndexFieldNames(indice);
    }
    transaccion.Confirma();
}

void ActualizaInvProducto(const QString& producto, double cantidad)
{
    using namespace inventario_receta_detail;
    TransaccionDatos transaccion(PathDatos);
    TTable& comp = Dt1->TCompuesto;
    comp.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (comp.FindKey({producto})) {
        QStringList camino;
        if (comp.FieldByName(QStringLiteral("Tipo")).AsString() == u"R") {
            for (const auto& [codArt, porUnidad] : LineasDe(Dt1->TDetCompuesto.TableName, producto))
                DeduceArticulo(codArt, cantidad * porUnidad, true, camino);
        } else {
            DeduceArticulo(producto, cantidad, false, camino);
        }
    }
    transaccion.Confirma();
}

void ActualizaInvArticulo(const QString& codigo, double cantidad)
{
    using namespace inventario_receta_detail;
    TransaccionDatos transaccion(PathDatos);
    QStringList camino;
    DeduceArticulo(codigo, cantidad, ProductoEnCursoEsReceta(), camino);
    transaccion.Confirma();
}

void ActualizaInvSubReceta(const QString& codigo, double cantidad)
{
    using namespace inventario_receta_detail;
    TransaccionDatos transaccion(PathDatos);
    QStringList camino;
    DeduceSubReceta(codigo, cantidad, ProductoEnCursoEsReceta(), camino);
    transaccion.Confirma();
}

void ActualizaInvComponente(const QString& codigo, double cantidad)
{
    using namespace inventario_receta_detail;
    TransaccionDatos transaccion(PathDatos);
    QStringList camino;
    DeduceArticulo(codigo, cantidad, true, camino);
    transaccion.Confirma();
}

QString TextoStock(TTable& articulo)
{
    // A stock room's table names its sale unit UniVetaIdx.
    const QString detalle =
        articulo.HasField(QStringLiteral("UniVtaIdx")) ? QStringLiteral("UniVtaIdx") : QStringLiteral("UniVetaIdx");
    return inventario_receta_detail::TextoStockValores(
        articulo.FieldByName(QStringLiteral("EquivDet")).AsFloat(),
        articulo.FieldByName(QStringLiteral("FactorCnv")).AsFloat(),
        int(EnteroTexto(articulo.FieldByName(QStringLiteral("UniCmpaIdx")).AsString())),
        int(EnteroTexto(articulo.FieldByName(detalle).AsString())));
}

QString TextoStockConsulta(const QVariantMap& fila)
{
    const QString detalle =
        fila.contains(QStringLiteral("UniVtaIdx")) ? QStringLiteral("UniVtaIdx") : QStringLiteral("UniVetaIdx");
    return inventario_receta_detail::TextoStockValores(
        fila.value(QStringLiteral("EquivDet")).toDouble(), fila.value(QStringLiteral("FactorCnv")).toDouble(),
        int(EnteroTexto(fila.value(QStringLiteral("UniCmpaIdx")).toString())),
        int(EnteroTexto(fila.value(detalle).toString())));
}

struct CostosReceta::Datos {
    std::optional<CursorPropio> inventario, subRecetas, productos, recetas;
    QHash<QString, std::optional<double>> articulos;   // unit cost, none: no article
    QHash<QString, std::optional<std::vector<std::pair<QString, double>>>> subs;
    QHash<QString, std::optional<double>> precios;
    QHash<QString, double> porciones;
    // Every product's recipe lines, when the run read them all at once.
    QHash<QString, std::vector<std::pair<QString, double>>> recetasLeidas;
    bool todasLeidas = false;   // a product missing from recetasLeidas has no lines

    // The cursors open when first needed: a single line costs one look-up.
    TTable& Abre(std::optional<CursorPropio>& c, const QString& tabla, const QString& indice)
    {
        if (!c)
            c.emplace(PathDatos, tabla, indice);
        return c->tabla;
    }
    std::optional<double> Articulo(const QString& codigo)
    {
        const auto it = articulos.constFind(codigo);
        if (it != articulos.constEnd())
            return it.value();
        double unitario = 0;
        std::optional<double> r;
        if (inventario_receta_detail::CostoUnitarioArticulo(
                Abre(inventario, QStringLiteral("Inventario"), QStringLiteral("Codigo")), codigo, unitario))
            r = unitario;
        articulos.insert(codigo, r);
        return r;
    }
    const std::optional<std::vector<std::pair<QString, double>>>& SubReceta(const QString& codigo)
    {
        auto it = subs.find(codigo);
        if (it == subs.end()) {
            std::optional<std::vector<std::pair<QString, double>>> lineas;
            if (Abre(subRecetas, QStringLiteral("ISubCompuesto"), QStringLiteral("Codigo")).FindKey({codigo}))
                lineas = inventario_receta_detail::LineasDe(QStringLiteral("DSubCompuesto"), codigo);
            it = subs.insert(codigo, std::move(lineas));
        }
        return it.value();
    }
    std::optional<double> Precio(const QString& codigo)
    {
        const auto it = precios.constFind(codigo);
        if (it != precios.constEnd())
            return it.value();
        std::optional<double> r;
        TTable& comp = Abre(productos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
        if (comp.FindKey({codigo}))
            r = NumeroTexto(comp.FieldByName(QStringLiteral("Precio")).AsString(), 3);
        precios.insert(codigo, r);
        return r;
    }
};

CostosReceta::CostosReceta() : d_(std::make_unique<Datos>()) {}
CostosReceta::~CostosReceta() = default;

double CostosReceta::CostoLinea(const QString& codArt, double cantidad)
{
    if (const auto unitario = d_->Articulo(codArt))
        return *unitario * cantidad;
    if (const auto& sub = d_->SubReceta(codArt)) {
        double costo = 0;
        for (const auto& [articulo, porUnidad] : *sub)
            if (const auto unitario = d_->Articulo(articulo))
                costo += *unitario * cantidad * porUnidad;
        return costo;
    }
    if (const auto precio = d_->Precio(codArt))
        return *precio * cantidad;
    return 0;
}

double CostosReceta::CostoProducto(const QString& producto)
{
    const auto it = d_->porciones.constFind(producto);
    if (it != d_->porciones.constEnd())
        return it.value();
    double costo = 0;
    const auto r = d_->recetasLeidas.constFind(producto);
    if (r != d_->recetasLeidas.constEnd()) {
        costo = CalculaCostoReceta(r.value(), *this);
    } else if (!d_->todasLeidas) {
        TTable& lineas = d_->Abre(d_->recetas, Dt1->TDetCompuesto.TableName, QStringLiteral("Codigo;CodArt"));
        lineas.SetRange({producto});
        costo = CalculaCostoReceta(lineas, *this);
        lineas.CancelRange();
    }
    d_->porciones.insert(producto, costo);
    return costo;
}

void CostosReceta::LeeTodasLasRecetas()
{
    // The recipe table in one walk; quantities cut to three decimals as
    // CalculaCostoReceta reads them.
    QHash<QString, std::vector<std::pair<QString, double>>> recetas;
    CursorPropio c(PathDatos, Dt1->TDetCompuesto.TableName, QStringLiteral("Codigo;CodArt"));
    TTable& t = c.tabla;
    for (t.First(); !t.Eof(); t.Next())
        recetas[t.FieldByName(QStringLiteral("Codigo")).AsString()].emplace_back(
            t.FieldByName(QStringLiteral("CodArt")).AsString(),
            NumeroTexto(t.FieldByName(QStringLiteral("Cantidad")).AsString(), 3));
    d_->recetasLeidas = std::move(recetas);
    d_->todasLeidas = true;
    // Every article's unit cost in one narrow read, cut as
    // CostoUnitarioArticulo reads it (a code spelt otherwise is still looked
    // up by key).
    for (const GrupoSuma& g : SumaRango(PathDatos, QStringLiteral("Inventario"), {QStringLiteral("Codigo"), {}, {}},
                                        {QStringLiteral("Codigo")},
                                        {{QStringLiteral("CostoAct"), 3}, {QStringLiteral("FactorCnv"), 3}}))
        d_->articulos.insert(g.valores[0].toString(), g.sumas[1] == 0 ? 0 : g.sumas[0] / g.sumas[1]);
}

std::vector<GrupoSuma> GruposDeCodigos(const QString& carpeta, const QString& tabla, const QString& indice,
                                       const QStringList& codigos, const QStringList& grupo,
                                       const QVector<CampoSuma>& sumas)
{
    constexpr int kPocosCodigos = 16;
    std::vector<GrupoSuma> r;
    if (codigos.size() <= kPocosCodigos) {
        for (const QString& c : codigos)
            for (GrupoSuma& g : SumaRango(carpeta, tabla, {indice, {c}, {c}}, grupo, sumas))
                if (g.valores.value(0).toString() == c)
                    r.push_back(std::move(g));
        return r;
    }
    // The ends as the key orders them; where ordering with and without case
    // would disagree on an end, that end is left open.
    const auto sinCaso = [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; };
    const auto [bajo, alto] = std::minmax_element(codigos.cbegin(), codigos.cend());
    const auto [bajoSinCaso, altoSinCaso] = std::minmax_element(codigos.cbegin(), codigos.cend(), sinCaso);
    const QVariantList desde = *bajo == *bajoSinCaso ? QVariantList{*bajo} : QVariantList{};
    const QVariantList hasta = *alto == *altoSinCaso ? QVariantList{*alto} : QVariantList{};
    const QSet<QString> buscados(codigos.cbegin(), codigos.cend());
    for (GrupoSuma& g : SumaRango(carpeta, tabla, {indice, desde, hasta}, grupo, sumas))
        if (buscados.contains(g.valores.value(0).toString()))
            r.push_back(std::move(g));
    return r;
}

void CostosReceta::LeeRecetasDe(const QStringList& productos)
{
    if (d_->todasLeidas)
        return;
    QStringList nuevos;
    for (const QString& p : productos)
        if (!d_->porciones.contains(p) && !d_->recetasLeidas.contains(p))
            nuevos << p;
    nuevos.removeDuplicates();
    if (nuevos.isEmpty())
        return;
    // Each product's lines by key on one cursor.
    QStringList articulos;
    TTable& lineas = d_->Abre(d_->recetas, Dt1->TDetCompuesto.TableName, QStringLiteral("Codigo;CodArt"));
    for (const QString& p : nuevos) {
        auto& receta = d_->recetasLeidas[p];
        lineas.SetRange({p});
        for (lineas.First(); !lineas.Eof(); lineas.Next()) {
            const QString art = lineas.FieldByName(QStringLiteral("CodArt")).AsString();
            receta.emplace_back(art, NumeroTexto(lineas.FieldByName(QStringLiteral("Cantidad")).AsString(), 3));
            if (!d_->articulos.contains(art))
                articulos << art;
        }
    }
    lineas.CancelRange();
    articulos.removeDuplicates();
    // The articles' unit costs; a code that is no article is looked up as a
    // sub-recipe or a product when its line is costed.
    for (const GrupoSuma& g : GruposDeCodigos(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"), articulos,
                                              {QStringLiteral("Codigo")},
                                              {{QStringLiteral("CostoAct"), 3}, {QStringLiteral("FactorCnv"), 3}}))
        d_->articulos.insert(g.valores[0].toString(), g.sumas[1] == 0 ? 0 : g.sumas[0] / g.sumas[1]);
}

double CostoLineaReceta(TTable& linea)
{
    // Recipe quantities have three decimals: half a unit costs half.
    CostosReceta costos;
    return costos.CostoLinea(linea.FieldByName(QStringLiteral("CodArt")).AsString(),
                             NumeroTexto(linea.FieldByName(QStringLiteral("Cantidad")).AsString(), 3));
}

double CalculaCostoReceta(TTable& lineas)
{
    CostosReceta costos;
    return CalculaCostoReceta(lineas, costos);
}

double CalculaCostoReceta(TTable& lineas, CostosReceta& costos)
{
    // Recipe quantities have three decimals: half a unit costs half.
    std::vector<std::pair<QString, double>> leidas;
    for (lineas.First(); !lineas.Eof(); lineas.Next())
        leidas.emplace_back(lineas.FieldByName(QStringLiteral("CodArt")).AsString(),
                            NumeroTexto(lineas.FieldByName(QStringLiteral("Cantidad")).AsString(), 3));
    return CalculaCostoReceta(leidas, costos);
}

double CalculaCostoReceta(const std::vector<std::pair<QString, double>>& lineas, CostosReceta& costos)
{
    double suma = 0;
    for (const auto& [codArt, cantidad] : lineas)
        suma += costos.CostoLinea(codArt, cantidad);
    return RedondeaEntero(suma);
}
