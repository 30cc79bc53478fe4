/*
 * Builds a read-only sheet with one row per record of Inventario for the dates in Parametro1 and
 * Parametro2, and hands it to a report command. FormActivate starts the load in BitCargarClick,
 * which totals the purchases by article code, has ConsumoVentas work out the consumption, and then
 * joins both to a walk over the articles. The rows go into the work table behind hoja_, which the
 * grid's model shows and the report receives through TablaActual. The Parametro globals are shared
 * with the report, so Parametro2 must hold the end date again before another load.
 */
#include "inventory/tfmntstock2.h"

#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/articulos.h"
#include "inventory/consumoventas.h"
#include "inventory/hojastock.h"
#include "inventory/modeloeditable.h"
#include "platform/bloquesforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "reports/tablatrabajo.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tfmntstock2_detail {

// Every column is text, the figures included: rows are filled through TextoNumero, and the grid
// has to be told which columns to align right.
const char* const kDefinicion =
    "Codigo :C:20:0:Nombre :C:60:0:Inicial:C:15:0:Ingreso:C:15:0:TStock :C:15:0:Ventas :C:15:0:OtrSal :C:15:0:"
    "TSalida:C:15:0:StFinal:C:15:0:StReal :C:15:0:Diferen:C:15:0:UMedida:C:10:0:Minimo :C:15:0:Maximo :C:15:0:";
const QString kInforme = QStringLiteral("TFQrAjusteDiarioInv");

QDate Fecha(const QString& texto)
{
    return LeeFechaCorta(ValidaFecha(texto));
}

}  // namespace tfmntstock2_detail

TFMntStock2::TFMntStock2(QWidget* parent) : QDialog(parent)
{
    using namespace tfmntstock2_detail;
    setObjectName(QStringLiteral("FMntStock2"));
    setWindowTitle(QStringLiteral("Movimiento Global de Inventario"));
    PintaFondo(this, ColorBgr(ColorForma1));
    hoja_ = HojaPorNombre(kDefinicion);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Del %1 al %2").arg(Parametro1, Parametro2), this));
    DBGrid1 = GrillaHoja(this, raiz);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Pn1 = PanelEspera(DBGrid1, 280, 320);
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("&Imprime"));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("A&bandona"), QStringLiteral("Abandona sin actualizar"));
    raiz->addLayout(FilaBotones({BitImprime, BitAbandona}));

    Modelo = new ModeloEditable(
        Hoja(),
        {{QStringLiteral("Nombre"), QStringLiteral("Descripcion")},
         {QStringLiteral("Inicial"), QStringLiteral("Inventario Inicial")},
         {QStringLiteral("Ingreso"), QStringLiteral("Recepcion")},
         {QStringLiteral("TStock"), QStringLiteral("Total Stock")},
         {QStringLiteral("Ventas"), QStringLiteral("Consumo")},
         {QStringLiteral("StFinal"), QStringLiteral("Inventario Actual")},
         {QStringLiteral("UMedida"), QStringLiteral("U/Medida")},
         {QStringLiteral("Minimo"), QStringLiteral("Minimo")},
         {QStringLiteral("Maximo"), QStringLiteral("Maximo")}},
        this, [](int, int) { return false; }, {});
    // These are positions in the grid's column list above, not in kDefinicion: 6 is UMedida, a
    // text, so it is left out. Inserting a grid column shifts them.
    Modelo->AlineaDerecha({1, 2, 3, 4, 5, 7, 8});
    Modelo->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(0, 220);
    FilasDeUnaLinea(DBGrid1);

    AlPulsar(BitImprime, this, &TFMntStock2::BitImprimeClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 600);
}

TFMntStock2::~TFMntStock2()
{
    // The model reads the table inside hoja_. Left to Qt's parent ownership it would be deleted
    // after the members, when that table no longer exists.
    delete Modelo;
    Modelo = nullptr;
}

TTable& TFMntStock2::Hoja() { return hoja_->tabla; }

void TFMntStock2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMntStock2::FormActivate()
{
    BitImprime->setEnabled(Comandos::Existe(tfmntstock2_detail::kInforme));
    BitCargarClick();
}

void TFMntStock2::BitCargarClick()
{
    using namespace tfmntstock2_detail;
    Pn1->setText(QStringLiteral("Cargando datos.  Espere . . ."));
    Pn1->show();
    const QDate desde = Fecha(Parametro1), hasta = Fecha(Parametro2);
    // The purchases of the period, by their date index.
    QHash<QString, double> compras;
    {
        CursorPropio l(PathDatos, QStringLiteral("DetFact"), QStringLiteral("FechaEmi;Numero"));
        TTable& t = l.tabla;
        // The index is ordered by FechaEmi, so the seek skips the earlier lines and the loop may
        // stop at the first date past hasta. In another order it would stop too soon.
        for (t.FindNearest({desde}); !t.Eof() && t.FieldByName(QStringLiteral("FechaEmi")).AsDate() <= hasta; t.Next()) {
            if (t.FieldByName(QStringLiteral("FechaEmi")).AsDate() < desde ||
                CampoTexto(t, QStringLiteral("ClientProv")) != u"PRO" || CampoTexto(t, QStringLiteral("Estado")) == u"A")
                continue;
            compras[CampoTexto(t, QStringLiteral("Codigo"))] += NumeroTexto(CampoTexto(t, QStringLiteral("Cantidad")), 3);
        }
    }
    ConsumoVentas ventas;
    ventas.CapturaPeriodo(desde, hasta);

    // Emptied first, so that loading again does not add a second set of rows.
    hoja_->Vacia();
    TTable& h = Hoja();
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    TTable& a = inv.tabla;
    TransaccionDatos t(PathTemporal);
    for (a.First(); !a.Eof(); a.Next()) {
        const QString codigo = a.FieldByName(QStringLiteral("Codigo")).AsString();
        const double inicial = a.FieldByName(QStringLiteral("InvInicial")).AsFloat();
        // value() gives 0 for a code that is not in the hash, so an article without purchases or
        // consumption still gets its row.
        const double ingreso = compras.value(codigo);
        const double consumo = ventas.porArticulo.value(codigo);
        // Whole parts, as the count sheet computes.
        const double total = double(qint64(inicial)) + double(qint64(ingreso));
        // Each figure loses its decimals before the sum, not after. With 10.7 initial, 5.6
        // received and 3.9 consumed, total is 10 + 5 = 15 and final is 15 - 3 = 12, while the
        // Inicial, Ingreso and Ventas columns are written from the uncut values.
        const double final = total - double(qint64(consumo));
        EscribeFila(h, true, [&] {
            const auto F = [&](const char* c) { return h.FieldByName(QLatin1String(c)); };
            F("Codigo") = codigo;
            F("Nombre") = a.FieldByName(QStringLiteral("Nombre")).AsString();
            F("Inicial") = TextoNumero(inicial);
            F("Ingreso") = TextoNumero(ingreso);
            F("TStock") = TextoNumero(total);
            F("Ventas") = TextoNumero(consumo);
            // No other exits and no real stock are entered here, so both stay at zero, TSalida is
            // the consumption alone and Diferen equals StFinal.
            F("OtrSal") = QStringLiteral("0");
            F("TSalida") = TextoNumero(double(qint64(consumo)));
            F("StFinal") = TextoNumero(final);
            F("StReal") = QStringLiteral("0");
            F("Diferen") = TextoNumero(final);
            F("UMedida") = NombreUnidad(int(EnteroTexto(CampoTexto(a, QStringLiteral("UniCmpaIdx")))));
            F("Minimo") = TextoNumero(a.FieldByName(QStringLiteral("ExistMin")).AsFloat());
            F("Maximo") = TextoNumero(a.FieldByName(QStringLiteral("ExistMax")).AsFloat());
        });
    }
    t.Confirma();
    MuestraDesdeInicio(h, Modelo);
    Pn1->hide();
}

void TFMntStock2::BitImprimeClick()
{
    using namespace tfmntstock2_detail;
    if (!Comandos::Existe(kInforme))
        return;
    // The date "to" comes back after the report, for a reload.
    const QString hasta = Parametro2;
    Parametro2 = QStringLiteral("** Todos los Rubros **");
    Parametro3 = QStringLiteral("** Todas las Familias **");
    Parametro5.clear();
    // The report finds its rows through this global pointer. It is cleared after the run because
    // the table belongs to this dialog and goes with it.
    TablaActual = &Hoja();
    Parametro29 = QStringLiteral("0");
    Comandos::Ejecuta(kInforme);
    TablaActual = nullptr;
    Parametro2 = hasta;
    Hoja().First();
}
