// The preparer's routines over the sale products: the recipe cost, sale price
// and margin of every product and size ("CostoVenta", "StockActMateria"), and
// the price list of a category and family ("LstPlatProdRcta").
#include "reports/tfpreparafile.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "platform/table.h"
#include "reports/tablatrabajo.h"

#include <QProgressBar>

namespace tfpreparafile_costos_detail {

double Numero(TTable& t, const char* campo)
{
    return NumeroTexto(t.FieldByName(QLatin1String(campo)).AsString(), nDecimales);
}

bool EnFiltro(TTable& p)
{
    Parametro7.clear();
    Parametro8.clear();
    return CumpleFiltro(Parametro1, Parametro6, Parametro7, Parametro8,
                        p.FieldByName(QStringLiteral("Rubro")).AsString(),
                        p.FieldByName(QStringLiteral("Familia")).AsString(), {}, {});
}

}  // namespace tfpreparafile_costos_detail

void TFPreparaFile::CreaTemporal()
{
    // Wide enough for what they copy: a size prefix before a product code,
    // the size label before a product name.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:20:0:CodArt    :C:20:0:Nombre    :C:80:0:Nombre2   :C:50:0:"
                       "TipPrecio :C:01:0:Cantidad  :F:00:0:Unidad    :C:10:0:PVenta1   :F:00:0:"
                       "Margen    :F:00:0:UtilX1    :F:00:0:Costo     :F:00:0:IndiceOr  :N:00:0:"),
        QStringLiteral("Codigo"), QStringLiteral("Nombre2;TipPrecio"), QStringLiteral("NomPre"));
    // The recipe lines are read by key from the recipe table itself, each
    // product once for all its sizes, rather than copied product by product
    // into a second work table.
    costos_ = std::make_unique<CostosReceta>();
    filasPlatos_.clear();
}

void TFPreparaFile::SeleccionaPlatos()
{
    const int decimales = nDecimales;
    // Every product is listed: the fields the list needs come in one narrow
    // read in code order (the product table is wide), read as the reports
    // read amounts, and the recipes and their articles are read in one walk.
    const std::vector<GrupoSuma> productos = SumaRango(
        PathDatos, Dt1->TCompuesto.TableName, {QStringLiteral("Codigo"), {}, {}},
        {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Rubro"), QStringLiteral("Familia"),
         QStringLiteral("Tipo1"), QStringLiteral("Tipo2"), QStringLiteral("Tipo3")},
        {{QStringLiteral("Precio"), decimales},
         {QStringLiteral("Precio2"), decimales},
         {QStringLiteral("Precio3"), decimales},
         {QStringLiteral("PorcRcta1"), decimales},
         {QStringLiteral("PorcRcta2"), decimales}});
    ProgressBar1->setRange(0, int(productos.size()));
    costos_->LeeTodasLasRecetas();
    TransaccionDatos tr(PathTemporal);
    int n = 0;
    for (const GrupoSuma& p : productos) {
        ProgressBar1->setValue(++n);
        const auto V = [&p](int i) { return p.valores[i].toString(); };
        // The category and family the header names are the ones listed.
        Parametro7.clear();
        Parametro8.clear();
        if (!CumpleFiltro(Parametro1, Parametro6, Parametro7, Parametro8, V(2), V(3), {}, {}))
            continue;
        const QString codigo = V(0), nombre = V(1);
        plato_ = {codigo, true, p.sumas[3], p.sumas[4]};
        const double precio1 = p.sumas[0], precio2 = p.sumas[1], precio3 = p.sumas[2];
        const auto mostrado = [&](int tipo) { return QStringLiteral("(") + V(tipo) + QStringLiteral(") ") + nombre; };
        if (!(precio2 > 0) && !(precio3 > 0)) {
            TraspasaPlatos({}, codigo, precio1, QStringLiteral("0"), nombre, nombre);
            continue;
        }
        TraspasaPlatos(QStringLiteral("INDIVID"), codigo, precio1, QStringLiteral("1"), nombre, mostrado(4));
        if (precio2 > 0)
            TraspasaPlatos(QStringLiteral("MEDIANA"), codigo, precio2, QStringLiteral("2"), nombre, mostrado(5));
        if (precio3 > 0)
            TraspasaPlatos(QStringLiteral("GRANDE"), codigo, precio3, QStringLiteral("3"), nombre, mostrado(6));
    }
    tr.Confirma();
    temporal_->tabla.SetIndexFieldNames(QStringLiteral("Nombre2;TipPrecio"));
    temporal_->tabla.First();
}

void TFPreparaFile::TraspasaPlatos(const QString& tamano, const QString& codigo, double precio,
                                   const QString& tipoPrecio, const QString& nombre, const QString& nombreMostrado)
{
    const QString fila = tamano.left(2) + codigo;
    // A row of that code is written once.
    if (filasPlatos_.contains(fila))
        return;
    filasPlatos_.insert(fila);
    const double costo = CalculaCostoPlato(codigo, tamano);
    TTable& d = temporal_->tabla;
    EscribeFila(d, true, [&] {
        const auto F = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
        F("Codigo") = fila;
        F("CodArt") = fila;
        F("Nombre") = nombreMostrado;
        F("Nombre2") = nombre;
        F("TipPrecio") = tipoPrecio;
        F("Costo").SetAsFloat(costo);
        F("PVenta1").SetAsFloat(precio);
        F("Margen").SetAsFloat(precio - costo);
        F("UtilX1").SetAsFloat(100 - DivideSeguro(costo * 100, precio));
    });
}

double TFPreparaFile::CalculaCostoPlato(const QString& codigo, const QString& tamano)
{
    using namespace tfpreparafile_costos_detail;
    if (!costos_)
        costos_ = std::make_unique<CostosReceta>();
    // One individual portion.
    const double c = costos_->CostoProducto(codigo);
    if (plato_.codigo != codigo) {
        CursorPropio p(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
        plato_ = {codigo, p.tabla.FindKey({codigo}), 0, 0};
        if (plato_.existe) {
            plato_.porc1 = Numero(p.tabla, "PorcRcta1");
            plato_.porc2 = Numero(p.tabla, "PorcRcta2");
        }
    }
    double mediana = 0, grande = 0;
    if (plato_.existe) {
        // A negative percentage raises the medium size's cost too, by its
        // absolute value; the large size's follows its sign.
        const double p1 = plato_.porc1, p2 = plato_.porc2;
        mediana = p1 >= 0 ? RedondeaEntero(c + c * p1 / 100) : RedondeaEntero(c - c * p1 / 100);
        grande = RedondeaEntero(c + c * p2 / 100);
    }
    if (tamano == QLatin1String("MEDIANA"))
        return RedondeaEntero(mediana);
    if (tamano == QLatin1String("GRANDE"))
        return RedondeaEntero(grande);
    return RedondeaEntero(c);
}

void TFPreparaFile::ListPlatosProd()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:15:0:Nombre    :C:50:0:Precio    :C:10:0:Precio2   :C:10:0:"
                       "Precio3   :C:10:0:"),
        QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
}

void TFPreparaFile::SelecPlatProdRcta()
{
    using namespace tfpreparafile_costos_detail;
    CursorPropio c(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
    TTable& p = c.tabla;
    TTable& d = temporal_->tabla;
    TransaccionDatos tr(PathTemporal);
    for (p.First(); !p.Eof(); p.Next()) {
        if (!EnFiltro(p))
            continue;
        EscribeFila(d, true, [&] {
            for (const char* campo : {"Codigo", "Nombre", "Precio", "Precio2", "Precio3"})
                d.FieldByName(QLatin1String(campo)) = p.FieldByName(QLatin1String(campo)).AsString();
        });
    }
    tr.Confirma();
    d.SetIndexFieldNames(QStringLiteral("Nombre"));
    d.First();
}
