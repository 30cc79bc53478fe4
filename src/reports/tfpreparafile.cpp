/*
 * Prepares the data of a report chosen by key and shows it. FormActivate hands ModoLlamada to
 * Prepara, which finds the key in kCatalogo, runs that row's routines on this object, publishes
 * their work table in DataSetInforme and opens the report form. The routines work in pairs: one
 * creates temporal_, the other fills it, so their order matters. Their selection comes from the
 * Parametro globals, which the caller has to set beforehand. The cash and cheque expense routines
 * are at the end.
 */
#include "reports/tfpreparafile.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "reports/informescostos.h"
#include "reports/informesgarzones.h"
#include "reports/informesgastos.h"
#include "reports/informesmesas.h"
#include "reports/informesstock.h"
#include "reports/librosventas.h"
#include "reports/informesventas.h"
#include "reports/ventasgrupos.h"
#include "reports/tablatrabajo.h"
#include "reports/ventanaprepara.h"

#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace tfpreparafile_detail {

QDate Fecha(const QString& texto) { return FechaDeTexto(texto); }

// Amounts may be stored as text or as numbers. Text goes through EnteroTexto, while a number loses
// its fraction: 1234.9 gives 1234.
qint64 Entero(const TField& f) { return f.DataType() == TFieldType::Texto ? EnteroTexto(f.AsString()) : qint64(f.AsFloat()); }

}  // namespace tfpreparafile_detail

TFPreparaFile::TFPreparaFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPreparaFile"));
    setWindowTitle(QStringLiteral("Preparando datos"));
    // This call comes before the bar's first use on the next line, as St1 and ProgressBar1 are
    // handed to it to be set up.
    ArmaVentanaPrepara(this, St1, ProgressBar1);
    // A range from 0 to 0 makes Qt draw a busy bar without a percentage.
    ProgressBar1->setRange(0, 0);
    // 1 means that the report is still to be run. FormActivate sets 0 once it has been tried.
    ResultadoOk = 1;
}

TFPreparaFile::~TFPreparaFile()
{
    // The destructor body runs before temporal_ is destroyed, so the helper receives a table that
    // still exists, or null when none was created. DataSetInforme may still hold its address at
    // this point.
    SueltaTablaPrepara(temporal_.get());
}

// Null until a routine has created the work table. The address holds until the next routine
// replaces temporal_ or the window is destroyed.
TTable* TFPreparaFile::Temporal() { return temporal_ ? &temporal_->tabla : nullptr; }

void TFPreparaFile::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFPreparaFile::FormActivate()
{
    // The close is queued, so it happens when the event loop runs again and not in the middle of
    // the activation that asks for it.
    const auto cierra = [this] { QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection); };
    if (ResultadoOk != 1) {
        cierra();
        return;
    }
    // Draws the label at once, since Prepara keeps the thread busy and ordinary paint events would
    // wait.
    St1->repaint();
    // A report that fails (a file it cannot write) still closes the window.
    const auto fin = qScopeGuard([&] {
        // With 0 here, a later activation takes the branch above and just closes, without
        // preparing the report again.
        ResultadoOk = 0;
        cierra();
    });
    Prepara(ModoLlamada);
}

// ---- the catalogue of keys ------------------------------------------------------

namespace tfpreparafile_catalogo {

using Prepara = void (*)(TFPreparaFile&);
using Muestra = void (*)(QWidget*);

// One report key: the preparer routines that build its table, its report form
// (by class name; shown here when this folder builds it, else through the form
// registry once its subsystem registers it) and the title set here. A key
// whose routines or form are not built yet acts as a key nobody knows.
struct Clave {
    // The text compared with ModoLlamada. Several keys may share routines and a form; the routines
    // then tell them apart by ModoLlamada.
    const char* clave;
    // A plain function pointer: the catalogue's lambdas capture nothing and reach the work table
    // through the preparer passed to them.
    Prepara prepara;
    // Used to reach the form through Comandos when muestra is null. A row with muestra does not
    // get that far.
    const char* forma;
    Muestra muestra;
    // Null leaves TituloInforme as it stands after the routines.
    const char* titulo;
};

// The form is built here, after the routines have filled the table, and is destroyed as soon as
// its preview returns.
template <class F>
void Previsualiza(QWidget* padre)
{
    F f;
    f.Previsualiza(padre);
}

// clang-format off
const Clave kCatalogo[] = {
    {"CostoVenta", [](TFPreparaFile& p) { p.CreaTemporal(); p.SeleccionaPlatos(); }, "TFQrMargenUtilidad", &Previsualiza<TFQrMargenUtilidad>, "Costos de Produccion Platos"},
    {"StockActMateria", [](TFPreparaFile& p) { p.CreaTemporal(); p.SeleccionaPlatos(); }, "TFQrMargenUtilidad", &Previsualiza<TFQrMargenUtilidad>, "Margenes de Utilidad Referencial x Venta"},
    {"LstPlatProdRcta", [](TFPreparaFile& p) { p.ListPlatosProd(); p.SelecPlatProdRcta(); }, "TFLstPrecios", &Previsualiza<TFLstPrecios>, "Listado de Precios"},
    {"RankingProd", [](TFPreparaFile& p) { p.VentasxDia(); }, "TFQrArtVdido_x_Dia", &Previsualiza<TFQrArtVdido_x_Dia>, "Rankin de Productos vendidos por dia"},
    {"CentrosProd", [](TFPreparaFile& p) { p.VentasxDia(); }, "TFQrCentrosProd", &Previsualiza<TFQrCentrosProd>, nullptr},
    {"VtaDetCaja", [](TFPreparaFile& p) { Parametro3 = QStringLiteral("Cnt"); p.CreaArtMasVendidos(false); p.SeleArtMasVendidos(false); }, "TFQrDetVtaCaja", &Previsualiza<TFQrDetVtaCaja>, nullptr},
    {"ArtMasVendCnt", [](TFPreparaFile& p) { p.CreaArtMasVendidos(true); p.SeleArtMasVendidos(true); }, "TFQrArtMasVendidos", &Previsualiza<TFQrArtMasVendidos>, "Articulos mas Vendidos"},
    {"ArtMasVendVol", [](TFPreparaFile& p) { p.CreaArtMasVendidos(true); p.SeleArtMasVendidos(true); }, "TFQrArtMasVendidos", &Previsualiza<TFQrArtMasVendidos>, "Articulos mas Vendidos"},
    {"ArtMasVendCat", [](TFPreparaFile& p) { p.CreaArtMasVendidos(false); p.SeleArtMasVendidos(false); }, "TFQrVentasCategoria", &Previsualiza<TFQrVentasCategoria>, "Vents por Categoria"},
    {"VentasGarzon", [](TFPreparaFile& p) { p.CreaVtaGarzon(); p.CargaDetalleGarzon(); }, "TFQrArtMasVendidos", &Previsualiza<TFQrArtMasVendidos>, "Detalle de Ventas de Productos x Garzon"},
    {"ComprasProd", [](TFPreparaFile& p) { p.CreaProdCompra(); p.TrasProdCompra(); }, "TFQrArtMasVendidos", &Previsualiza<TFQrArtMasVendidos>, "Articulos mas Comprados"},
    {"MesasAbtas", [](TFPreparaFile& p) { p.MesasAbiertas(); }, "TFQrMesasAbrtas", &Previsualiza<TFQrMesasAbrtas>, nullptr},
    {"MesasCerradas", [](TFPreparaFile& p) { p.MesasCerradas(); }, "TFQrMesasCrdasDet", &Previsualiza<TFQrMesasCrdasDet>, nullptr},
    {"MesasMalEstado", [](TFPreparaFile& p) { p.MesasMalEstado(); }, "TFQrMesasMEstado", &Previsualiza<TFQrMesasMEstado>, nullptr},
    {"VentasComandas", [](TFPreparaFile& p) { p.TransaccionesDiarias(ModoLlamada); }, "TFQrTransacDiarias", &Previsualiza<TFQrTransacDiarias>, nullptr},
    {"VentasBoleta", [](TFPreparaFile& p) { p.TransaccionesDiarias(ModoLlamada); }, "TFQrTransacDiarias", &Previsualiza<TFQrTransacDiarias>, nullptr},
    {"VentasHora", [](TFPreparaFile& p) { p.TransaccionesDiarias(ModoLlamada); }, "TFQrTransacDiarias", &Previsualiza<TFQrTransacDiarias>, nullptr},
    {"VentasFolio", [](TFPreparaFile& p) { p.TransaccionesDiarias(ModoLlamada); }, "TFQrTransacDiarias", &Previsualiza<TFQrTransacDiarias>, nullptr},
    {"VtasDiarias", [](TFPreparaFile& p) { p.LibroDiario(ModoLlamada); }, "TFVentasDiarias", &Previsualiza<TFVentasDiarias>, nullptr},
    {"CompDiarias", [](TFPreparaFile& p) { p.LibroDiario(ModoLlamada); }, "TFVentasDiarias", &Previsualiza<TFVentasDiarias>, nullptr},
    {"VentaMensual", [](TFPreparaFile& p) { p.VentasdelMes(); }, "TFQrVentasMensuales", &Previsualiza<TFQrVentasMensuales>, nullptr},
    {"ClientesMesas", [](TFPreparaFile& p) { p.CreaMesaVsClte(); p.TraspMesaVsClte(); }, "TFQrMesasClientes", &Previsualiza<TFQrMesasClientes>, nullptr},
    {"VentasRubro", [](TFPreparaFile& p) { p.CreaTblRubro(); for (const QString& t : TablasLineasVenta()) p.LlenaTabla(t); }, "TFQrVentasXFamilia", &Previsualiza<TFQrVentasXFamilia>, nullptr},
    {"VentasFamilia", [](TFPreparaFile& p) { p.CreaTblRubro(); for (const QString& t : TablasLineasVenta()) p.LlenaTabla(t); }, "TFQrVentasXFamilia", &Previsualiza<TFQrVentasXFamilia>, nullptr},
    {"ComprasRubro", [](TFPreparaFile& p) { p.CreaCompRubro(); p.LlenaCompRubro(); }, "TFQrVentasXFamilia", &Previsualiza<TFQrVentasXFamilia>, nullptr},
    {"ComprasFamilia", [](TFPreparaFile& p) { p.CreaCompRubro(); p.LlenaCompRubro(); }, "TFQrVentasXFamilia", &Previsualiza<TFQrVentasXFamilia>, nullptr},
    {"Rubros", [](TFPreparaFile& p) { p.CreaVtaRubFam(); p.FiltraVtaRubFam(); }, "TFQrVtaRubFam", &Previsualiza<TFQrVtaRubFam>, nullptr},
    {"Familias", [](TFPreparaFile& p) { p.CreaVtaRubFam(); p.FiltraVtaRubFam(); }, "TFQrVtaRubFam", &Previsualiza<TFQrVtaRubFam>, nullptr},
    {"LstArticulos", [](TFPreparaFile& p) { p.ListadoArticulos(); }, "TFLstArticulos", &Previsualiza<TFLstArticulos>, nullptr},
    {"Fisico", [](TFPreparaFile& p) { p.CreaFisico(); }, "TFLstInvFisico", &Previsualiza<TFLstInvFisico>, "Inventario Fisico"},
    {"SobreMaximo", [](TFPreparaFile& p) { p.InvDebajoMinimo(); }, "TFLstInvMaxMin", &Previsualiza<TFLstInvMaxMin>, nullptr},
    {"DebajoMinimo", [](TFPreparaFile& p) { p.InvDebajoMinimo(); }, "TFLstInvMaxMin", &Previsualiza<TFLstInvMaxMin>, nullptr},
    {"Kardex", [](TFPreparaFile& p) { p.ProcesaKardex(); }, "TFQrKardex", &Previsualiza<TFQrKardex>, nullptr},
    {"PMPArticulo", [](TFPreparaFile& p) { p.ProcesaPMPKardex(); p.CargaPMPInvIni(); p.SelPMPCompras(); p.SelPMPVentas(); p.AgregaSaldosPMP(); }, "TFQrPMPArt", &Previsualiza<TFQrPMPArt>, nullptr},
    {"Comisiones", [](TFPreparaFile& p) { p.CreaComisVdor(); p.TraspComisVdor(); }, "TFComSegPrecio", &Previsualiza<TFComSegPrecio>, "Comisiones Garzones"},
    {"Propinas", [](TFPreparaFile& p) { p.CreaComisVdor(); p.TraspComisVdor(); }, "TFComSegPrecio", &Previsualiza<TFComSegPrecio>, "Propinas Garzones"},
    {"DetComision", [](TFPreparaFile& p) { p.CreaDetComVtaVdor(); p.TrasDetComVtaVdor(); }, "TFComisDetaVendor", &Previsualiza<TFComisDetaVendor>, nullptr},
    {"DetPropinas", [](TFPreparaFile& p) { p.CreaDetComVtaVdor(); p.TrasDetComVtaVdor(); }, "TFComisDetaVendor", &Previsualiza<TFComisDetaVendor>, nullptr},
    {"PropDocumen", [](TFPreparaFile& p) { p.CreaPropDoctos(); p.TrasPropDoctos(Parametro13); }, "TFQrVentasPropinas", &Previsualiza<TFQrVentasPropinas>, nullptr},
    {"GastosCaja", [](TFPreparaFile& p) { p.CreaGastosCaja(); p.TrasGastosCaja(); }, "TFqrGastosCaja", &Previsualiza<TFqrGastosCaja>, nullptr},
    {"GastosCajaAcum", [](TFPreparaFile& p) { p.CreaGasCajaAcum(); p.TraspGasCajaAcum(); }, "TFqrGastosCajaAcu", &Previsualiza<TFqrGastosCajaAcu>, nullptr},
    {"GastosCategoria", [](TFPreparaFile& p) { p.CreaGastCajaCateg(); p.TrasGastCajaCateg(); }, "TFQrGastosCategoria", &Previsualiza<TFQrGastosCategoria>, nullptr},
    {"RetiroCaja", [](TFPreparaFile& p) { p.CreaRetiroCaja(); p.TrasRetiroCaja(); }, "TFQrRetiroCaja", &Previsualiza<TFQrRetiroCaja>, nullptr},
    {"GastosChexDia", [](TFPreparaFile& p) { p.CreaGastosChe(); p.TrasGastosChe(); }, "TFqrGastosCheque", &Previsualiza<TFqrGastosCheque>, nullptr},
    {"GastosCheMesDet", [](TFPreparaFile& p) { p.CreaGastosChe(); p.TrasGastosChe(); }, "TFqrGastosCheque", &Previsualiza<TFqrGastosCheque>, nullptr},
    {"GastosCheMesAcu", [](TFPreparaFile& p) { p.CreaGastosChe(); p.TrasGastosChe(); }, "TFqrGastosCheAcu", &Previsualiza<TFqrGastosCheAcu>, nullptr},
    {"GastosCheVcto", [](TFPreparaFile& p) { p.CreaGastosChe(); p.TrasGastosChe(); }, "TFqrGastosCheque", &Previsualiza<TFqrGastosCheque>, nullptr},
    {"DoctosPago", [](TFPreparaFile& p) { p.DoctosDePago(ModoLlamada); }, "TFQrDetFormaPago", &Previsualiza<TFQrDetFormaPago>, nullptr},
    {"DoctosPagoDet", [](TFPreparaFile& p) { p.DoctosDePago(ModoLlamada); }, "TFQrDetFormaPago", &Previsualiza<TFQrDetFormaPago>, nullptr},
    {"CtasCtes", [](TFPreparaFile& p) { p.CreaTmpCtaCte(); p.TraspTmpCtaCte(); }, "TFQrLstCtasCtes", &Previsualiza<TFQrLstCtasCtes>, nullptr},
    {"ConsCtaCte", [](TFPreparaFile& p) { p.CreaDetCtaCmo(); p.TraspDetCtaCmo(); }, "TFQrCtasConsumo", &Previsualiza<TFQrCtasConsumo>, nullptr},
};
// clang-format on

// The first row of the key (keys compare case-sensitively).
const Clave* Busca(const QString& modo)
{
    // The catalogue is static, so the address returned stays good for the whole run. Callers must
    // expect null for a key without a row.
    for (const Clave& c : kCatalogo)
        if (modo == QLatin1String(c.clave))
            return &c;
    return nullptr;
}

bool Vivo(const Clave& c)
{
    // A row can be served when it has routines and a way to show the form: its own function or,
    // failing that, a form registered under its name.
    return c.prepara && (c.muestra || Comandos::Existe(QString::fromLatin1(c.forma)));
}

}  // namespace tfpreparafile_catalogo

// Applies the same test as Prepara but runs nothing, so a caller can ask about a key before
// opening the window.
bool TFPreparaFile::Atiende(const QString& modo)
{
    const tfpreparafile_catalogo::Clave* c = tfpreparafile_catalogo::Busca(modo);
    return c && tfpreparafile_catalogo::Vivo(*c);
}

bool TFPreparaFile::Prepara(const QString& modo)
{
    using namespace tfpreparafile_catalogo;
    const Clave* c = Busca(modo);
    // For a key that cannot be served nothing is prepared or shown. DataSetInforme gets the
    // current work table, null if there is none, and the caller gets false.
    if (!c || !Vivo(*c)) {
        DataSetInforme = Temporal();
        return false;
    }
    // The period text is composed from the two date parameters as they were given, before the
    // report form exists.
    if (modo == QLatin1String("GastosChexDia"))
        Parametro28 = QStringLiteral("Desde el : ") + Parametro1 + QStringLiteral(" ") + QStringLiteral("hasta: ") +
                      Parametro2;
    // The order matters from here on. The routines replace temporal_, so its address is taken
    // after them; a title from the catalogue overrides one they may have set; the form comes last
    // because it works on what the earlier steps left.
    c->prepara(*this);
    DataSetInforme = Temporal();
    if (c->titulo)
        TituloInforme = QString::fromLatin1(c->titulo);
    if (c->muestra)
        c->muestra(this);
    else
        Comandos::Ejecuta(QString::fromLatin1(c->forma));
    return true;
}

// ---- cash expenses -------------------------------------------------------------

void TFPreparaFile::CreaGastosCaja()
{
    // Secuencia is part of the key because a cashier can have many expenses. The second index,
    // ConFec, gives the order in which the report is read.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Cajero    :C:06:0:Secuencia :N:00:0:Boleta    :C:09:0:PagadoA   :C:60:0:"
                       "Fecha     :C:10:0:Concepto  :C:60:0:Monto     :C:10:0:"),
        QStringLiteral("Cajero;Secuencia"), QStringLiteral("Concepto;Fecha"), QStringLiteral("ConFec"));
}

// Copies the cash expenses between Parametro1 and Parametro2, for one cashier or, when Parametro12
// is blank, for all of them. If either date is invalid the table stays empty, but it still exists
// and has its index chosen.
void TFPreparaFile::TrasGastosCaja()
{
    using namespace tfpreparafile_detail;
    TTable& d = temporal_->tabla;
    const QDate desde = Fecha(Parametro1), hasta = Fecha(Parametro2);
    const QString cajero = Parametro12.trimmed();
    if (desde.isValid() && hasta.isValid()) {
        // Only the range's rows are read: by cashier and date, or by date.
        CursorPropio s(PathDatos, QStringLiteral("SalidaCaja"),
                       cajero.isEmpty() ? QStringLiteral("Fecha") : QStringLiteral("Cajero;Fecha;Secuencia"));
        TTable& t = s.tabla;
        // FindNearest stops at the first row at or after the key, so the range may start on a day
        // without expenses. The key values must match the index chosen above: date alone, or
        // cashier and date.
        if (cajero.isEmpty())
            t.FindNearest({desde});
        else
            t.FindNearest({cajero, desde});
        qint64 n = 0;
        TransaccionDatos tr(PathTemporal);
        for (; !t.Eof(); t.Next()) {
            // In the cashier index the rows of one cashier stand together, so the first row of
            // another one ends the reading.
            if (!cajero.isEmpty() && t.FieldByName(QStringLiteral("Cajero")).AsString() != cajero)
                break;
            const QDate f = t.FieldByName(QStringLiteral("Fecha")).AsDate();
            // Rows come in date order, within the cashier when one is chosen, so nothing after
            // this row can belong to the range and the loop can stop.
            if (f > hasta)
                break;
            EscribeFila(d, true, [&] {
                d.FieldByName(QStringLiteral("Cajero")) = t.FieldByName(QStringLiteral("Cajero")).AsString();
                // The count runs over the whole report and does not restart per cashier, which
                // keeps the key free of duplicates.
                d.FieldByName(QStringLiteral("Secuencia")) = ++n;
                d.FieldByName(QStringLiteral("Boleta")) = t.FieldByName(QStringLiteral("Boleta")).AsString();
                d.FieldByName(QStringLiteral("PagadoA")) = t.FieldByName(QStringLiteral("Nombre")).AsString();
                d.FieldByName(QStringLiteral("Fecha")) = EscribeFechaCorta(f);
                d.FieldByName(QStringLiteral("Concepto")) = t.FieldByName(QStringLiteral("Concepto")).AsString();
                d.FieldByName(QStringLiteral("Monto")) = QString::number(Entero(t.FieldByName(QStringLiteral("Monto"))));
            });
            ProgressBar1->setValue(int(n));
        }
        // Confirmed after the last row: an error during the copy leaves the transaction
        // unconfirmed.
        tr.Confirma();
    }
    d.SetIndexFieldNames(QStringLiteral("Concepto;Fecha"));
}

void TFPreparaFile::CreaGasCajaAcum()
{
    // The day alone is the key, so a month gives at most 31 rows and the expenses of one day add
    // up in one of them.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Dia       :C:02:0:Nombre    :C:40:0:GastoComun:C:10:0:Anticipo  :C:10:0:Monto     :C:10:0:"),
        QStringLiteral("Dia"));
}

void TFPreparaFile::TraspGasCajaAcum()
{
    using namespace tfpreparafile_detail;
    TTable& d = temporal_->tabla;
    CursorPropio s(PathDatos, QStringLiteral("SalidaCaja"), QStringLiteral("Ano;Mes"));
    TTable& t = s.tabla;
    // The index narrows the reading to the chosen year and month. The cashier is not part of it,
    // so other cashiers' rows are skipped below with continue; a break would lose later rows.
    t.SetRange({Parametro10, Parametro22});
    const QString cajero = Parametro12.trimmed();
    TransaccionDatos tr(PathTemporal);
    for (t.First(); !t.Eof(); t.Next()) {
        if (!cajero.isEmpty() && t.FieldByName(QStringLiteral("Cajero")).AsString() != cajero)
            continue;
        const QDate f = t.FieldByName(QStringLiteral("Fecha")).AsDate();
        // Two digits keep the text key in calendar order: day 7 becomes "07" and sorts before
        // "10".
        const QString dia = RellenaCeros(QString::number(f.day()), 2);
        const qint64 monto = Entero(t.FieldByName(QStringLiteral("Monto")));
        // Advances written by the advances screen carry Estado "1".
        const bool anticipo = t.FieldByName(QStringLiteral("Estado")).AsString() == QLatin1String("1");
        // The search also places the cursor: when the day is found, EscribeFila changes that row,
        // otherwise it adds one.
        const bool existe = d.FindKey({dia});
        EscribeFila(d, !existe, [&] {
            const auto suma = [&d](const char* campo, qint64 v) {
                TField c = d.FieldByName(QString::fromLatin1(campo));
                // The sums are kept as text in this table, so each addition goes through a number
                // and back: "1500" plus 700 is stored as "2200".
                c = QString::number(EnteroTexto(c.AsString()) + v);
            };
            d.FieldByName(QStringLiteral("Dia")) = dia;
            d.FieldByName(QStringLiteral("Nombre")) = ObtieneNombreDia(EscribeFechaCorta(f));
            // An amount is added twice, once to its own column and once to Monto. Ordinary
            // expenses of 2000 and an advance of 5000 on one day give GastoComun 2000, Anticipo
            // 5000 and Monto 7000.
            suma(anticipo ? "Anticipo" : "GastoComun", monto);
            suma("Monto", monto);
        });
    }
    tr.Confirma();
    // The searches leave the cursor on the last day touched, so it goes back to the first row for
    // the report.
    d.First();
}

void TFPreparaFile::CreaGastCajaCateg()
{
    // One row per category. Unlike the daily summary, the count and the amount are numeric here
    // and can be added directly.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Categoria :C:06:0:Cajero    :C:06:0:Cantidad  :N:00:0:Concepto  :C:40:0:Monto     :N:00:0:"),
        QStringLiteral("Categoria"));
}

void TFPreparaFile::TrasGastCajaCateg()
{
    using namespace tfpreparafile_detail;
    TTable& d = temporal_->tabla;
    const QDate desde = Fecha(Parametro1), hasta = Fecha(Parametro2);
    const QString cajero = Parametro12.trimmed();
    // Returning here leaves the table created but empty, and Prepara still goes on to show the
    // report.
    if (!desde.isValid() || !hasta.isValid())
        return;
    CursorPropio s(PathDatos, QStringLiteral("SalidaCaja"),
                   cajero.isEmpty() ? QStringLiteral("Fecha") : QStringLiteral("Cajero;Fecha;Secuencia"));
    TTable& t = s.tabla;
    if (cajero.isEmpty())
        t.FindNearest({desde});
    else
        t.FindNearest({cajero, desde});
    CursorPropio categorias(PathDatos, QStringLiteral("TipoSalCaja"), QStringLiteral("Codigo"));
    TransaccionDatos tr(PathTemporal);
    for (; !t.Eof(); t.Next()) {
        // As in TrasGastosCaja, both stops rely on the index order: a change of cashier or a date
        // past the range means that no further row belongs to it.
        if (!cajero.isEmpty() && t.FieldByName(QStringLiteral("Cajero")).AsString() != cajero)
            break;
        if (t.FieldByName(QStringLiteral("Fecha")).AsDate() > hasta)
            break;
        const QString categoria = t.FieldByName(QStringLiteral("Categoria")).AsString();
        // An expense whose category is gone is left out of this report only.
        if (!categorias.tabla.FindKey({categoria}))
            continue;
        const bool existe = d.FindKey({categoria});
        EscribeFila(d, !existe, [&] {
            d.FieldByName(QStringLiteral("Categoria")) = categoria;
            // Rewritten with each expense, so when no cashier was chosen the row carries the
            // cashier of the last one added.
            d.FieldByName(QStringLiteral("Cajero")) = t.FieldByName(QStringLiteral("Cajero")).AsString();
            d.FieldByName(QStringLiteral("Concepto")) = categorias.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
            // Expenses of 3000 and 4500 in one category leave a single row with Cantidad 2 and
            // Monto 7500.
            d.FieldByName(QStringLiteral("Cantidad")) = d.FieldByName(QStringLiteral("Cantidad")).AsLargeInt() + 1;
            d.FieldByName(QStringLiteral("Monto")) =
                d.FieldByName(QStringLiteral("Monto")).AsLargeInt() + Entero(t.FieldByName(QStringLiteral("Monto")));
        });
    }
    tr.Confirma();
    d.First();
}

void TFPreparaFile::CreaRetiroCaja()
{
    // The fields come from DefinicionRetirosCaja and have to be the ones CargaRetirosCaja fills,
    // so a change to either concerns both.
    temporal_ = std::make_unique<TablaTrabajo>(DefinicionRetirosCaja(), QStringLiteral("Cajero;Secuencia"),
                                               QStringLiteral("Concepto;Fecha"), QStringLiteral("ConFec"));
}

// Needs CreaRetiroCaja to have run first, because temporal_ is used here without a null test.
void TFPreparaFile::TrasRetiroCaja() { CargaRetirosCaja(temporal_->tabla); }

// ---- cheque expenses ---------------------------------------------------------------

void TFPreparaFile::CreaGastosChe()
{
    // Shared by the four cheque keys. Secuencia lets a supplier have several cheques, and the
    // PagFec index keeps a supplier's cheques together, ordered by their issue date text.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Rut       :C:09:0:Secuencia :N:00:0:NroCheque :C:08:0:PagadoA   :C:40:0:Docto     :C:08:0:"
                       "FEmision  :C:10:0:FVencto   :C:10:0:Concepto  :C:40:0:Monto     :C:10:0:"),
        QStringLiteral("Rut;Secuencia"), QStringLiteral("Rut;FEmision"), QStringLiteral("PagFec"));
}

// Fills the table for the four cheque keys, which differ in which date counts. The two monthly
// keys take a month of issue straight from the index; GastosCheVcto and GastosChexDia read the
// year's cheques and pick theirs in the loop.
void TFPreparaFile::TrasGastosChe()
{
    using namespace tfpreparafile_detail;
    TTable& d = temporal_->tabla;
    const QString modo = ModoLlamada;
    const int ano = Parametro10.toInt(), mes = Parametro22.toInt();
    const bool mesEmision = modo == QLatin1String("GastosCheMesDet") || modo == QLatin1String("GastosCheMesAcu");
    CursorPropio g(PathDatos, QStringLiteral("GastosChe"), QStringLiteral("Ano;Mes"));
    TTable& t = g.tabla;
    if (mesEmision)
        t.SetRange({ano, mes});
    else
        t.SetRange({ano});   // the cheques issued in the chosen year
    const QDate desde = Fecha(Parametro1), hasta = Fecha(Parametro2);
    CursorPropio proveedores(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo"));
    qint64 n = 0;
    TransaccionDatos tr(PathTemporal);
    for (t.First(); !t.Eof(); t.Next()) {
        const QDate emision = Fecha(t.FieldByName(QStringLiteral("Fecha")).AsString());
        if (modo == QLatin1String("GastosCheVcto")) {
            const QDate vcto = Fecha(t.FieldByName(QStringLiteral("FechaVcto")).AsString());
            // The due date must fall in the chosen year and month. Together with the range above,
            // this takes cheques that were both issued and due in that year.
            if (vcto.year() != ano || vcto.month() != mes)
                continue;
        } else if (modo == QLatin1String("GastosChexDia")) {
            // The chosen month and the date range must both hold. For May 2024 with a range from
            // 28 April to 10 May, a cheque of 3 May is taken and one of 30 April is not. A date
            // that cannot be read has year 0 in Qt and so drops out.
            if (emision.year() != ano || emision.month() != mes || emision < desde || emision > hasta)
                continue;
        }
        const QString proveedor = t.FieldByName(QStringLiteral("Proveedor")).AsString();
        // A cheque whose supplier is not found stays in the report with "?" as its name, so its
        // amount still counts.
        const QString nombre = proveedores.tabla.FindKey({proveedor})
                                   ? proveedores.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                                   : QStringLiteral("?");
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Rut")) = proveedor;
            // The number follows the reading order and makes the key unique, even for two cheques
            // of one supplier on the same day.
            d.FieldByName(QStringLiteral("Secuencia")) = ++n;
            d.FieldByName(QStringLiteral("NroCheque")) = t.FieldByName(QStringLiteral("NroCheque")).AsString();
            d.FieldByName(QStringLiteral("PagadoA")) = nombre;
            d.FieldByName(QStringLiteral("Docto")) = t.FieldByName(QStringLiteral("NumDoc")).AsString();
            d.FieldByName(QStringLiteral("FEmision")) = t.FieldByName(QStringLiteral("Fecha")).AsString();
            d.FieldByName(QStringLiteral("FVencto")) = t.FieldByName(QStringLiteral("FechaVcto")).AsString();
            d.FieldByName(QStringLiteral("Concepto")) = t.FieldByName(QStringLiteral("Concepto")).AsString();
            d.FieldByName(QStringLiteral("Monto")) = QString::number(Entero(t.FieldByName(QStringLiteral("Monto"))));
        });
    }
    tr.Confirma();
    // Chosen after the rows are written; the report then finds them grouped by supplier.
    d.SetIndexFieldNames(QStringLiteral("Rut;FEmision"));
}

// Tells whether a selector's choice can be served. A choice that goes through the preparer depends
// on its key in the catalogue, and destino is ignored; otherwise destino must name a registered
// command.
bool AtiendeSelector(const QString& modo, bool dePreparador, const QString& destino)
{
    if (dePreparador)
        return TFPreparaFile::Atiende(modo);
    // An empty destination gives false without asking the registry.
    return !destino.isEmpty() && Comandos::Existe(destino);
}
