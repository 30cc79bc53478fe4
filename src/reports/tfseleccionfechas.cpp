/*
 * Collects a date range and optional filters for the report named in ModoLlamada, then routes it
 * to a book printout, the data preparer or a registered command. All rows are built once and
 * FormCreate hides those the key does not use, so the key must be set before construction. Values
 * travel to the reports through global Parametro slots, TituloInforme and DataSetInforme.
 * BitAceptaClick fills the general slots first and applies the key's changes after them, because
 * several keys reuse a slot for something else. The register chooser, when needed, comes last,
 * just before the command.
 */
#include "reports/tfseleccionfechas.h"

#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/seleccioncodigo.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/controles.h"
#include "reports/controlesselector.h"
#include "reports/librosimpresora.h"
#include "reports/tfpreparafile.h"
#include "reports/tfselecaja.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QHash>
#include <QScopeGuard>
#include <QShortcut>
#include <tuple>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfseleccionfechas_detail {

// Keys whose destination is the report data preparer.
const char* const kPreparador[] = {"VtasDiarias", "CompDiarias", "MesasCerradas", "Comisiones", "Propinas",
                                   "DetComision", "DetPropinas", "ArtMasVendCnt", "ArtMasVendVol", "ArtMasVendCat",
                                   "VentasComandas", "VentasBoleta", "VentasHora", "VentasFolio", "ComprasProd",
                                   "GastosCaja", "RetiroCaja", "GastosCategoria", "GastosChexDia", "CentrosProd",
                                   "VentasGarzon", "DoctosPagoDet"};

// Both Atiende and BitAceptaClick ask this, so what the selector claims to handle and what it
// sends to TFPreparaFile stay in step.
bool EsDePreparador(const QString& modo) { return EsClaveDe(modo, kPreparador); }

// Keys whose destination is another screen or report form, by class name:
// it runs when that subsystem has registered it.
QString Destino(const QString& modo)
{
    // Several keys may share one destination, and the slots then tell it what to do: the four
    // export keys all reach TFExportarExcel and differ by Parametro3, while the two
    // TFQrCmdReimpresas keys differ by DataSetInforme. The table is built once, on the first call.
    static const QHash<QString, QString> destinos{
        {QStringLiteral("RegPersonal"), QStringLiteral("TFQrRegEntrada")},
        {QStringLiteral("Eliminados"), QStringLiteral("TFQrEliminados")},
        {QStringLiteral("ComandaElim"), QStringLiteral("TFQrComandaElim")},
        {QStringLiteral("CmdReimpresa"), QStringLiteral("TFQrCmdReimpresas")},
        {QStringLiteral("CmdNoCobrada"), QStringLiteral("TFQrCmdReimpresas")},
        {QStringLiteral("VtasxClientes"), QStringLiteral("TFVtasxClientes")},
        {QStringLiteral("TotVentasAcu"), QStringLiteral("TFQrVtasGarzon")},
        {QStringLiteral("PeakVtaHora"), QStringLiteral("TFGrapHora")},
        {QStringLiteral("PeakVtaDia"), QStringLiteral("TfGrapDia")},
        {QStringLiteral("CtasCorelativo"), QStringLiteral("ImprimeCorrelativo")},
        {QStringLiteral("MesasCerrVale"), QStringLiteral("ImprimeMesasCerradas")},
        {QStringLiteral("TransBolVales"), QStringLiteral("ImprimeDetalleCaja")},
        {QStringLiteral("TransBolValesAcu"), QStringLiteral("ImprimeResumenCajaAcu")},
        {QStringLiteral("TransBoletas"), QStringLiteral("TFTransBoletas")},
        {QStringLiteral("TransBoletasAcu"), QStringLiteral("TFTransBoletasAcu")},
        {QStringLiteral("EliminaInf"), QStringLiteral("TFEliminaInf")},
        {QStringLiteral("EstadoCtaAllCli"), QStringLiteral("TFCliAllEstCuenta")},
        {QStringLiteral("EstadoCtaAllPro"), QStringLiteral("TFCliAllEstCuenta")},
        {QStringLiteral("CtasAllPorCobrar"), QStringLiteral("TFCtasAllPorCobrar")},
        {QStringLiteral("CtasAllPorPagar"), QStringLiteral("TFCtasAllPorCobrar")},
        {QStringLiteral("CtasAllCLIVencer"), QStringLiteral("TFCtasAllPorVencer")},
        {QStringLiteral("CtasAllPROVencer"), QStringLiteral("TFCtasAllPorVencer")},
        {QStringLiteral("InvGlobalF"), QStringLiteral("TFMntStock2")},
        {QStringLiteral("ProductosVta"), QStringLiteral("TFExportarExcel")},
        {QStringLiteral("TransVentas"), QStringLiteral("TFExportarExcel")},
        {QStringLiteral("TransCompras"), QStringLiteral("TFExportarExcel")},
        {QStringLiteral("Libro"), QStringLiteral("TFExportarExcel")},
        {QStringLiteral("DoctosCartera"), QStringLiteral("TFQrDoctosCartera")},
        {QStringLiteral("DoctosCliPagados"), QStringLiteral("TFDoctosPagados")},
        {QStringLiteral("DoctosProPagados"), QStringLiteral("TFDoctosPagados")},
        {QStringLiteral("DoctosxCobrar"), QStringLiteral("TFQrDoctosCobrar")},
    };
    // A key that is not listed gives an empty string, and BitAceptaClick stops on it.
    return destinos.value(modo);
}

// The focus goes back to the edit whether or not a code was chosen, so typing can continue there.
void Busca(const QString& tabla, int mantencion, QLineEdit* ed, QLabel* nombre)
{
    EligeCodigoSeleccion(tabla, mantencion, ed, nombre);
    ed->setFocus();
}

}  // namespace tfseleccionfechas_detail

bool TFSeleccionFechas::Atiende(const QString& modo)
{
    using namespace tfseleccionfechas_detail;
    // The books are in neither table: BitAceptaClick prints them through ImprimeLibro, so they are
    // accepted before the general check.
    if (modo == QLatin1String("LibroVentas") || modo == QLatin1String("LibroCompras"))
        return true;
    return AtiendeSelector(modo, EsDePreparador(modo), Destino(modo));
}

TFSeleccionFechas::TFSeleccionFechas(QWidget* parent) : QDialog(parent)
{
    using namespace tfseleccionfechas_detail;
    setObjectName(QStringLiteral("FSeleccionFechas"));
    setWindowTitle(QStringLiteral("Seleccionar Fechas"));
    auto* raiz = new QVBoxLayout(this);
    auto* r = new QGridLayout;
    FilasFechasSelector(r, this, EdFecDesde, EdFecHasta);
    LbCajero = new QLabel(QStringLiteral("Cajero:"), this);
    EdCajero = EditControl(this, "EdCajero", 6);
    SpF7 = LupaControl(this, "SpF7", {}, true);
    stCajero = PanelControl(this, "stCajero", 200, QStringLiteral("** Todos los Cajeros"));
    LbVendedor = new QLabel(QStringLiteral("Garzon"), this);
    EdVendedor = EditControl(this, "EdVendedor", 6);
    spF9 = LupaControl(this, "spF9", {}, true);
    stVendedor = PanelControl(this, "stVendedor", 200, QStringLiteral("** Todos los Garzones"));
    LbLocal = new QLabel(QStringLiteral("Local:"), this);
    EdLocal = EditControl(this, "EdLocal", 10);
    spF10 = LupaControl(this, "spF10", {}, true);
    stLocalVta = PanelControl(this, "stLocalVta", 200, QStringLiteral("** Todos los Locales"));
    LbArticulo = new QLabel(QStringLiteral("Articulo:"), this);
    EdArticulo = EditControl(this, "EdArticulo", 20);
    SpFamilia = LupaControl(this, "SpFamilia", {}, true);
    StDspFamilia = PanelControl(this, "StDspFamilia", 200, QStringLiteral("** No seleccionada **"));
    LbDocPago = new QLabel(QStringLiteral("Documento:"), this);
    EdDocPago = EditControl(this, "EdDocPago", 3);
    Spb7 = LupaControl(this, "Spb7", {}, true);
    StDocto = PanelControl(this, "StDocto", 200, QStringLiteral("** Todos los documentos"));
    // The two date rows take the grid's rows 0 and 1, so the filters start at row 2 with the
    // cashier and end at row 6 with the payment document. Hidden rows keep their number, and
    // nothing has to be renumbered per key.
    int f = 2;
    for (auto fila : {std::tuple{LbCajero, EdCajero, SpF7, stCajero}, std::tuple{LbVendedor, EdVendedor, spF9, stVendedor},
                      std::tuple{LbLocal, EdLocal, spF10, stLocalVta},
                      std::tuple{LbArticulo, EdArticulo, SpFamilia, StDspFamilia},
                      std::tuple{LbDocPago, EdDocPago, Spb7, StDocto}}) {
        r->addWidget(std::get<0>(fila), f, 0);
        r->addWidget(std::get<1>(fila), f, 1);
        r->addWidget(std::get<2>(fila), f, 2);
        r->addWidget(std::get<3>(fila), f, 3);
        ++f;
    }
    r->setColumnStretch(3, 1);
    raiz->addLayout(r);
    PnLibro = new QWidget(this);
    PnLibro->setObjectName(QStringLiteral("PnLibro"));
    auto* libro = new QHBoxLayout(PnLibro);
    libro->setContentsMargins(0, 0, 0, 0);
    // Creates one radio button and registers it in both a layout and a button group. The layout
    // places it in its group box, while the group, exclusive by default, clears the other options
    // when one is checked.
    const auto opcion = [this](QLayout* caja, QButtonGroup* grupo, const char* nombre, const char* texto) {
        auto* b = new QRadioButton(QString::fromLatin1(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        caja->addWidget(b);
        grupo->addButton(b);
        return b;
    };
    auto* tipos = new QGroupBox(PnLibro);
    auto* cajaTipos = new QVBoxLayout(tipos);
    // Book type and format use separate groups, so choosing "Timbrado SII" leaves the chosen type
    // alone.
    auto* grupoTipos = new QButtonGroup(this);
    Rb1 = opcion(cajaTipos, grupoTipos, "Rb1", "Libro de Ventas / Compras completo");
    Rb2 = opcion(cajaTipos, grupoTipos, "Rb2", "Libro solo Boletas");
    Rb3 = opcion(cajaTipos, grupoTipos, "Rb3", "Libro solo Facturas");
    auto* formatos = new QGroupBox(PnLibro);
    auto* cajaFormatos = new QVBoxLayout(formatos);
    auto* grupoFormatos = new QButtonGroup(this);
    RbFmt1 = opcion(cajaFormatos, grupoFormatos, "RbFmt1", "Normal");
    RbFmt2 = opcion(cajaFormatos, grupoFormatos, "RbFmt2", "Timbrado SII");
    cajaFormatos->addStretch();
    // Each group starts with one option checked, and an exclusive group cannot be emptied by
    // clicking, so BitAceptaClick can treat the last option as the remaining case.
    Rb1->setChecked(true);
    RbFmt1->setChecked(true);
    libro->addWidget(tipos, 2);
    libro->addWidget(formatos, 1);
    raiz->addWidget(PnLibro);
    St1 = AvisoSeleccionando(this, raiz);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BotonesSelector(this, botones, BitAcepta, "BitAcepta", QStringLiteral("A&ceptar"), BitCancelar, "BitCancelar",
                    QStringLiteral("Salir"), QStyle::SP_DialogCloseButton);
    raiz->addLayout(botones);

    AlPulsar(BitAcepta, this, &TFSeleccionFechas::BitAceptaClick);
    connect(BitCancelar, &QPushButton::clicked, this, &QDialog::reject);
    AlPulsar(SpF7, this, &TFSeleccionFechas::SpF7Click);
    AlPulsar(spF9, this, &TFSeleccionFechas::spF9Click);
    AlPulsar(spF10, this, &TFSeleccionFechas::spF10Click);
    AlPulsar(SpFamilia, this, &TFSeleccionFechas::SpFamiliaClick);
    AlPulsar(Spb7, this, &TFSeleccionFechas::Spb7Click);
    // WidgetShortcut limits the key to the moments when EdDocPago itself has the focus, so F7 does
    // nothing from the other fields.
    auto* f7 = new QShortcut(QKeySequence(Qt::Key_F7), EdDocPago, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f7, &QShortcut::activated, this, [this] { EjecutaProtegido([this] { Spb7Click(); }); });
    // These checks run on Enter and whenever the field loses the focus. The code checks return a
    // bool that the lambdas ignore; it is there for direct callers.
    connect(EdFecDesde, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecDesdeExit(); }); });
    connect(EdFecHasta, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecHastaExit(); }); });
    connect(EdCajero, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCajeroExit(); }); });
    connect(EdVendedor, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdVendedorExit(); }); });
    connect(EdLocal, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdLocalExit(); }); });
    // Enter walks through the filters like Tab. focusNextChild passes over hidden widgets, so the
    // walk follows the rows the key shows.
    for (QLineEdit* e : {EdFecDesde, EdFecHasta, EdCajero, EdVendedor, EdLocal, EdArticulo})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // Has to follow the creation of every widget it shows, hides or relabels, and to precede
    // adjustSize so that the fixed size fits only the visible rows.
    EjecutaProtegido([this] { FormCreate(); });
    adjustSize();
    setFixedSize(size());
}

// Switches the four widgets of a filter row together, so a caption is never left beside a missing
// field.
void TFSeleccionFechas::MuestraFila(QLabel* caption, QLineEdit* edit, QToolButton* boton, QLabel* nombre, bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{caption, edit, boton, nombre})
        w->setVisible(visible);
}

// Turns the key into three switches: filas governs the cashier, waiter and branch rows, local can
// remove the branch alone, and articulo adds the article row. A key without a branch here gets the
// three filters and no article.
void TFSeleccionFechas::FormCreate()
{
    // The slot is global, so an article left by an earlier report is dropped as soon as the
    // selector is built.
    Parametro18.clear();
    const QString m = ModoLlamada;
    bool filas = true, local = true, articulo = false;
    if (m == QLatin1String("DoctosCartera") || m == QLatin1String("LibroVentas") || m == QLatin1String("LibroCompras") ||
        m == QLatin1String("Eliminados")) {
        local = false;
    } else if (m == QLatin1String("RegPersonal")) {
        // This key keeps only the article row, which is reused to ask for a code from the
        // Vendedores lookup; the new caption matches that.
        filas = false;
        articulo = true;
        LbArticulo->setText(QStringLiteral("Codigo:"));
    } else if (m == QLatin1String("DetPropinas") || m == QLatin1String("PeakVtaHora") || m == QLatin1String("PeakVtaDia") ||
               m == QLatin1String("InvGlobalF")) {
        filas = false;
    }
    if (m == QLatin1String("DoctosPagoDet"))
        filas = false;
    // The all-accounts reports take only the range.
    if (m.startsWith(QLatin1String("EstadoCtaAll")) || m.startsWith(QLatin1String("CtasAll")))
        filas = false;
    // Separate from the chain above, so the article row is added to the filters already on instead
    // of replacing them.
    if (m == QLatin1String("ArtMasVendCnt") || m == QLatin1String("ArtMasVendVol") ||
        m == QLatin1String("ArtMasVendCat") || m == QLatin1String("VentasGarzon"))
        articulo = true;
    MuestraFila(LbCajero, EdCajero, SpF7, stCajero, filas);
    MuestraFila(LbVendedor, EdVendedor, spF9, stVendedor, filas);
    // Needs both switches: "Eliminados" hides only the branch through local, while "InvGlobalF"
    // loses all three rows through filas.
    MuestraFila(LbLocal, EdLocal, spF10, stLocalVta, filas && local);
    MuestraFila(LbArticulo, EdArticulo, SpFamilia, StDspFamilia, articulo);
    // The portfolio listing asks for a payment-document type in place of the branch.
    MuestraFila(LbDocPago, EdDocPago, Spb7, StDocto, m == QLatin1String("DoctosCartera"));
    // The books: the purchase book is always complete.
    const bool compras = m == QLatin1String("LibroCompras");
    PnLibro->setVisible(compras || m == QLatin1String("LibroVentas"));
    // For purchases the two partial types are hidden and the complete one is checked, so no hidden
    // option can be the selected one.
    Rb2->setVisible(!compras);
    Rb3->setVisible(!compras);
    if (compras)
        Rb1->setChecked(true);
}

void TFSeleccionFechas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Both ends start at the same FechaApta date, so accepting at once reports a single day.
void TFSeleccionFechas::FormActivate()
{
    EdArticulo->clear();
    const QString fecha = ValidaFecha(CampoPGenerales(QStringLiteral("FechaApta")));
    EdFecDesde->setText(fecha);
    EdFecHasta->setText(fecha);
}

// The text is replaced by what ValidaFecha returns, so later readers of the field get its form of
// the date and not the raw typing.
void TFSeleccionFechas::EdFecDesdeExit() { EdFecDesde->setText(ValidaFecha(EdFecDesde->text())); }
void TFSeleccionFechas::EdFecHastaExit() { EdFecHasta->setText(ValidaFecha(EdFecHasta->text())); }

// Cashiers and waiters are looked up in the same Vendedor table; only the field, the panel text
// and the message differ from EdVendedorExit. The result tells a direct caller whether the code
// was accepted.
bool TFSeleccionFechas::EdCajeroExit()
{
    return ValidaCodigoSeleccion(EdCajero, stCajero, QStringLiteral("Vendedor"), QStringLiteral("** Todos los Cajeros"),
                                 QStringLiteral("Codigo de Cajero, no encontrado en archivo de Empleados. . ."),
                                 CodigoComoSeEscribe);
}

bool TFSeleccionFechas::EdVendedorExit()
{
    return ValidaCodigoSeleccion(EdVendedor, stVendedor, QStringLiteral("Vendedor"),
                                 QStringLiteral("** Todos los Garzones"),
                                 QStringLiteral("Codigo de Garzon, no encontrado en archivo de Empleados. . ."),
                                 CodigoComoSeEscribe);
}

bool TFSeleccionFechas::EdLocalExit()
{
    return ValidaCodigoSeleccion(EdLocal, stLocalVta, QStringLiteral("Locales"), QStringLiteral("** Todos los Locales"),
                                 QStringLiteral("Codigo de Local, no encontrado en archivo de Locales. . ."),
                                 CodigoComoSeEscribe);
}

// Cashier and waiter also share one help table, and the edit and panel passed in decide which row
// receives the choice.
void TFSeleccionFechas::SpF7Click() { tfseleccionfechas_detail::Busca(QStringLiteral("Vendedores"), 1, EdCajero, stCajero); }
void TFSeleccionFechas::spF9Click() { tfseleccionfechas_detail::Busca(QStringLiteral("Vendedores"), 1, EdVendedor, stVendedor); }
void TFSeleccionFechas::spF10Click() { tfseleccionfechas_detail::Busca(QStringLiteral("Locales"), 1, EdLocal, stLocalVta); }

void TFSeleccionFechas::SpFamiliaClick()
{
    // The row serves two purposes: people for "RegPersonal", and ICompuesto for the other keys
    // that show it.
    tfseleccionfechas_detail::Busca(
        ModoLlamada == QLatin1String("RegPersonal") ? QStringLiteral("Vendedores") : QStringLiteral("ICompuesto"), 0,
        EdArticulo, StDspFamilia);
}

void TFSeleccionFechas::Spb7Click()
{
    tfseleccionfechas_detail::Busca(QStringLiteral("DocPagos"), 0, EdDocPago, StDocto);
    // With no code in the field the filter covers every type, so the panel is set back to say so
    // after the lookup.
    if (EdDocPago->text().isEmpty())
        StDocto->setText(QStringLiteral("** Todos los documentos"));
}

// The order counts: general slots, the key's own changes, the clearing of slots an earlier report
// may have filled, and then the launch. Each route ends with its own return, so one click starts
// at most one report. The dialog is not closed here.
void TFSeleccionFechas::BitAceptaClick()
{
    using namespace tfseleccionfechas_detail;
    St1->show();
    // A shown widget is normally painted only when control returns to the event loop, which may be
    // after the report. repaint draws the notice at once.
    St1->repaint();
    // Every field is copied, shown or not. A hidden row that nobody could fill passes an empty
    // text, the same value that means no filter.
    Parametro1 = EdFecDesde->text();
    Parametro2 = EdFecHasta->text();
    Parametro12 = EdCajero->text();
    Parametro15 = EdVendedor->text();
    Parametro21 = EdLocal->text();
    Parametro18 = EdArticulo->text();
    const QString m = ModoLlamada;
    if (m == QLatin1String("GastosChexDia")) {
        // This report works by month, so the year and month come from the starting date alone: 15
        // March 2024 gives "2024" and "3", without a leading zero.
        const QDate d = LeeFechaCorta(ValidaFecha(Parametro1));
        Parametro10 = QString::number(d.year());
        Parametro22 = QString::number(d.month());
    } else if (m == QLatin1String("ArtMasVendCnt") || m == QLatin1String("ArtMasVendVol") ||
               m == QLatin1String("ArtMasVendCat")) {
        Parametro4.clear();
        // Only "ArtMasVendCnt" orders by "Cnt"; both "ArtMasVendVol" and "ArtMasVendCat" send
        // "Vol", so the category report is told apart by its key and not by this slot.
        Parametro3 = m == QLatin1String("ArtMasVendCnt") ? QStringLiteral("Cnt") : QStringLiteral("Vol");
        // The most-sold reports also write their rows for a spreadsheet.
        if (TFPreparaFile::Atiende(m))
            Mensajes::Informa(QStringLiteral("Si lo desea, puede abrir este informe con Excel,") + QStringLiteral("\n\r") +
                              QStringLiteral("desde la ubicacion: ") + PathExportar + QStringLiteral("/") + m +
                              QStringLiteral(".CSV"));
    } else if (m == QLatin1String("VentasGarzon")) {
        // The waiter and article go into these slots as well as Parametro15 and Parametro18, which
        // keep their values.
        Parametro4 = EdVendedor->text();
        Parametro5 = EdArticulo->text();
    } else if (m == QLatin1String("VtasxClientes")) {
        TituloInforme = QStringLiteral("Clientes con mejor nivel de compras");
    } else if (m == QLatin1String("RegPersonal")) {
        Parametro25 = EdArticulo->text();
    } else if (m == QLatin1String("EliminaInf")) {
        TituloInforme.clear();
    } else if (m == QLatin1String("EstadoCtaAllCli") || m == QLatin1String("EstadoCtaAllPro")) {
        TituloInforme = QStringLiteral("Estado de Cuentas");
    } else if (m == QLatin1String("CtasAllPorCobrar") || m == QLatin1String("CtasAllPorPagar")) {
        TituloInforme = QStringLiteral("Estado de Cuentas x Cobrar");
    } else if (m == QLatin1String("CtasAllCLIVencer") || m == QLatin1String("CtasAllPROVencer")) {
        TituloInforme = QStringLiteral("Estado de Cuentas por Vencer");
    } else if (m == QLatin1String("ProductosVta") || m == QLatin1String("TransVentas") ||
               m == QLatin1String("TransCompras") || m == QLatin1String("Libro")) {
        // The exports: the kind names the file; the party is sales or purchases.
        Parametro3 = m;
        Parametro11 = PathExportar;
        // The party replaces the cashier code written above: "TransVentas" sends "CLI", while
        // "TransCompras" and "Libro" send "PRO". "ProductosVta" has no party and keeps the
        // cashier.
        if (m != QLatin1String("ProductosVta"))
            Parametro12 = m == QLatin1String("TransVentas") ? QStringLiteral("CLI") : QStringLiteral("PRO");
    } else if (m == QLatin1String("CmdReimpresa")) {
        // Only the address is stored, so the data set stays part of Dt1, which must still exist
        // when the report reads it.
        DataSetInforme = &Dt1->TCmdImprsa;
        Parametro29 = QStringLiteral("Informe de Comandas Reimpresas");
    } else if (m == QLatin1String("CmdNoCobrada")) {
        DataSetInforme = &Dt1->TCmdNoCobra;
        Parametro29 = QStringLiteral("Informe de Comandas Cerradas/No Cobradas");
    } else if (m == QLatin1String("DoctosCartera")) {
        // Trimmed so that a field holding only blanks counts as empty, meaning every document
        // type.
        Parametro11 = EdDocPago->text().trimmed();
        TituloInforme = QStringLiteral("Documentos en Cartera");
    } else if (m == QLatin1String("DoctosCliPagados") || m == QLatin1String("DoctosProPagados")) {
        TituloInforme = QStringLiteral("Documentos Pagados");
    } else if (m == QLatin1String("DoctosxCobrar")) {
        // The document-type field is not shown for this key: every type.
        Parametro11.clear();
        TituloInforme = QStringLiteral("Cheques x Cobrar");
    } else if (m == QLatin1String("LibroVentas") || m == QLatin1String("LibroCompras")) {
        TituloInforme = QStringLiteral("Libro de Ventas");
    } else if (m == QLatin1String("ActaRecep")) {
        Parametro1.clear();
        Parametro3.clear();
    }
    // The open-balance report lists every branch from here: no branch is chosen.
    if (m.startsWith(QLatin1String("CtasAll")))
        Parametro14.clear();
    // The register slips ask for the register first; leaving the chooser
    // leaves Parametro4 empty, which they read as every register.
    const bool libroCaja = m == QLatin1String("TransBoletas") || m == QLatin1String("TransBoletasAcu");
    // The four register reports share the chooser, but only the two books also need Parametro10
    // cleared, hence two flags.
    const bool porCaja = libroCaja || m == QLatin1String("TransBolVales") || m == QLatin1String("TransBolValesAcu");
    if (porCaja)
        Parametro4.clear();
    // The register books list sales whatever report ran before them.
    if (libroCaja)
        Parametro10.clear();
    // The guard hides the notice on every way out from here, including the early returns and an
    // exception. It must stay a named variable: a discarded temporary would hide the notice
    // immediately.
    const auto fin = qScopeGuard([this] { St1->hide(); });
    // The reports that also save their rows for a spreadsheet say where.
    QString csv;
    // For these keys the file has the key's own name, so "VentasHora" announces VentasHora.CSV in
    // PathExportar; "DoctosPagoDet" uses a different name. An empty csv means there is no file to
    // mention. The most-sold reports gave their notice earlier.
    if (m == QLatin1String("VentasComandas") || m == QLatin1String("VentasBoleta") || m == QLatin1String("VentasHora") ||
        m == QLatin1String("VentasFolio"))
        csv = m;
    else if (m == QLatin1String("DoctosPagoDet"))
        csv = QStringLiteral("DetFormDePago");
    if (!csv.isEmpty() && TFPreparaFile::Atiende(m))
        Mensajes::Informa(QStringLiteral("Si lo desea, puede abrir este informe con Excel,") + QStringLiteral("\n\r") +
                          QStringLiteral("desde la ubicacion: ") + PathExportar + QStringLiteral("/") + csv +
                          QStringLiteral(".CSV"));
    if (m == QLatin1String("LibroVentas") || m == QLatin1String("LibroCompras")) {
        const bool compras = m == QLatin1String("LibroCompras");
        // The test reads as (compras or Rb1) first, so a purchase book is "1" whatever the buttons
        // say. A sales book with Rb2 gives "2", and with Rb3 the remaining "3".
        const QString tipo = compras || Rb1->isChecked() ? QStringLiteral("1")
                             : Rb2->isChecked()          ? QStringLiteral("2")
                                                         : QStringLiteral("3");
        // An invoices-only sales book in the stamped format is therefore requested as "V", "3",
        // "2".
        ImprimeLibro(compras ? QStringLiteral("C") : QStringLiteral("V"), tipo,
                     RbFmt2->isChecked() ? QStringLiteral("2") : QStringLiteral("1"));
        return;
    }
    // The preparer is opened without arguments, so all the slots above have to be final by now.
    if (EsDePreparador(m)) {
        MuestraForma<TFPreparaFile>();
        return;
    }
    // Checked before the chooser opens, so the user is not asked for a register when no command
    // can follow.
    const QString destino = Destino(m);
    if (destino.isEmpty() || !Comandos::Existe(destino))
        return;
    if (porCaja)
        MuestraForma<TFSeleCaja>();
    // The command gets only its name and finds the rest in the globals, so it has to run after the
    // chooser has written Parametro3 and Parametro4. Leaving the chooser does not cancel the
    // report.
    Comandos::Ejecuta(destino);
}
