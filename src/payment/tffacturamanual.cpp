/*
 * Loads the lines of a sale into a temporary work table, works out total, net and VAT, and saves
 * them as an invoice or as a charge to a customer's account. The constructor builds the widgets,
 * opens the work table and calls CargaLineas, which ends in FijaTotal; from then on the amounts
 * live only as text in the edits and Total() reads them back. BitGrabarClick picks GrabaFactura or
 * GrabaCargo by Parametro11, and both write inside a transaction that counts only once Confirma is
 * reached. Customer, number and mode pass through shared globals such as RutActual, CodAuxActual
 * and the Parametro variables, so the order in which they are set and read matters. FormActivate
 * must run before a save, because it presets the ones the save relies on.
 */
#include "payment/tffacturamanual.h"

#include "core/caja_base.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/listaayuda.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/cierrepago.h"
#include "payment/doctoscomun.h"
#include "payment/documentodte.h"
#include "payment/tfdatfactura.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QDate>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tffacturamanual_detail {

// Every field text; codes, descriptions and amounts as wide as the order and
// closed-sale fields they are copied from.
const QString kDefinicionTrabajo = QStringLiteral(
    "Salon      :C:06:0:Numero     :C:06:0:Codigo     :C:60:0:Secuencia  :C:70:0:Descrip    :C:120:0:"
    "Menu       :C:06:0:Cabecera   :C:06:0:CabMenu    :C:06:0:PUnitario  :C:15:0:Cantidad   :C:15:0:"
    "Descto     :C:15:0:DifereCam  :C:15:0:Mesa       :C:06:0:Folio      :C:12:0:Precio     :C:15:0:"
    "Neto       :C:15:0:Total      :C:15:0:");

// Shown by both save paths when the customer lookup fails; kFaltaCliente covers the code left
// blank.
const QString kNoRegistrado = QStringLiteral("Cliente, no registrado en archivo de clientes.");
const QString kFaltaCliente = QStringLiteral("Codigo de Cliente debe ser ingrezado. Verifique.");

// Formats an amount for the edits. Total() parses this text back with NumeroTexto, so a change of
// format here must stay readable there.
QString Miles(double valor) { return FormateaMiles(TextoNumero(valor)); }

QLabel* RotuloFactura(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// Read-only fields are the ones that hold amounts or the number, hence the right alignment. The
// parent widget owns the edit, so nobody deletes it by hand.
QLineEdit* CampoFactura(QWidget* padre, const char* nombre, bool soloLectura)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(soloLectura);
    if (soloLectura)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// Turns a typed date into a QDate. Text that cannot be converted falls back to today's date
// instead of stopping the save; other errors still go through to the caller.
QDate FechaDe(const QString& texto)
{
    try {
        return LeeFechaCorta(texto);
    } catch (const EConvertError&) {
        return RelojVenta::Hoy();
    }
}

}  // namespace tffacturamanual_detail

// The order counts: the edits must exist before CargaLineas runs, since it ends by writing the
// amounts into them, and the work table must be open before lines are added and before the model
// is built on it.
TFFacturaManual::TFFacturaManual(QWidget* parent) : QDialog(parent)
{
    using namespace tffacturamanual_detail;
    setObjectName(QStringLiteral("FFacturaManual"));
    setWindowTitle(QStringLiteral("Cuenta Corriente Clientes"));
    auto* raiz = new QVBoxLayout(this);

    GbDocumento = new QGroupBox(this);
    GbDocumento->setObjectName(QStringLiteral("GbDocumento"));
    auto* doc = new QHBoxLayout(GbDocumento);
    RbCtaCte = new QRadioButton(QStringLiteral("Con cargo a Cuenta Corriente"), GbDocumento);
    RbCtaCte->setObjectName(QStringLiteral("RbCtaCte"));
    doc->addWidget(RbCtaCte);
    doc->addStretch();
    raiz->addWidget(GbDocumento);

    auto* cabeza = new QGridLayout;
    LbCliente = RotuloFactura(QStringLiteral("Cliente:"), this, "LbCliente");
    EdCodigo = CampoFactura(this, "EdCodigo", false);
    EdCodigo->setMaxLength(15);
    EdCodigo->setToolTip(QStringLiteral("F8 Clientes, F9 Vendedor"));
    BitClientes = new QPushButton(QStringLiteral("Selecciona Clientes"), this);
    BitClientes->setObjectName(QStringLiteral("BitClientes"));
    // In a QDialog an auto-default button can be pressed by Enter from another field. It is turned
    // off here and on the buttons below, so Enter in the customer code only looks the customer up.
    BitClientes->setAutoDefault(false);
    StNombre = RotuloFactura({}, this, "StNombre");
    LbFecha = RotuloFactura(QStringLiteral("Fecha:"), this, "LbFecha");
    EdFechaEmi = CampoFactura(this, "EdFechaEmi", false);
    EdFechaEmi->setMaxLength(10);
    LbNumero = RotuloFactura(QStringLiteral("Numero:"), this, "LbNumero");
    EdNumero = CampoFactura(this, "EdNumero", true);
    cabeza->addWidget(LbCliente, 0, 0);
    cabeza->addWidget(EdCodigo, 0, 1);
    cabeza->addWidget(BitClientes, 0, 2);
    cabeza->addWidget(StNombre, 0, 3);
    cabeza->addWidget(LbFecha, 1, 0);
    cabeza->addWidget(EdFechaEmi, 1, 1);
    cabeza->addWidget(LbNumero, 1, 2);
    cabeza->addWidget(EdNumero, 1, 3);
    raiz->addLayout(cabeza);

    DbGrilla = new QTableView(this);
    DbGrilla->setObjectName(QStringLiteral("DbGrilla"));
    DbGrilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGrilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGrilla->verticalHeader()->hide();
    raiz->addWidget(DbGrilla, 1);

    auto* pie = new QGridLayout;
    auto* notas = new QVBoxLayout;
    for (const char* nota : {"La emision de este documento, no afecta, ", "ni actualiza los inventarios.",
                             "Solo se grabaran, la cabecera y totales."})
        notas->addWidget(new QLabel(QLatin1String(nota), this));
    pie->addLayout(notas, 0, 0, 3, 1);
    LbNeto = RotuloFactura(QStringLiteral("Neto:"), this, "LbNeto");
    EdNeto = CampoFactura(this, "EdNeto", true);
    LbIva = RotuloFactura(QStringLiteral("%"), this, "LbIva");
    EdIva = CampoFactura(this, "EdIva", true);
    EdTotal = CampoFactura(this, "EdTotal", true);
    pie->addWidget(LbNeto, 0, 1);
    pie->addWidget(EdNeto, 0, 2);
    pie->addWidget(LbIva, 1, 1);
    pie->addWidget(EdIva, 1, 2);
    pie->addWidget(RotuloFactura(QStringLiteral("Total:"), this, "LbTotal"), 2, 1);
    pie->addWidget(EdTotal, 2, 2);
    raiz->addLayout(pie);

    auto* botones = new QHBoxLayout;
    BitGrabar = new QPushButton(QStringLiteral("Grabar"), this);
    BitGrabar->setObjectName(QStringLiteral("BitGrabar"));
    BitSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    for (QPushButton* b : {BitGrabar, BitSalir}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
        botones->addWidget(b);
    }
    botones->insertStretch(0);
    raiz->addLayout(botones);

    // Net, VAT and number are worked out, not typed: they stay out of view.
    for (QWidget* w : std::initializer_list<QWidget*>{LbNeto, EdNeto, LbIva, EdIva, LbNumero, EdNumero})
        w->hide();

    // Only created here; FormActivate starts it, and both ways out of the screen stop it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Qt does not support exceptions leaving a slot, so the handler runs through EjecutaProtegido,
    // like the other handlers connected or called from the event filter.
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    // Only these two fields have their keys handled in eventFilter; a new shortcut on another
    // field needs its own installEventFilter.
    EdCodigo->installEventFilter(this);
    EdTotal->installEventFilter(this);
    AlPulsar(RbCtaCte, this, &TFFacturaManual::RbCtaCteClick);
    AlPulsar(BitClientes, this, &TFFacturaManual::BuscaCliente);
    AlPulsar(BitGrabar, this, &TFFacturaManual::BitGrabarClick);
    AlPulsar(BitSalir, this, &TFFacturaManual::BitSalirClick);
    connect(EdFechaEmi, &QLineEdit::editingFinished, this,
            [this] { EjecutaProtegido([this] { ValidaFechaDocumento(EdFechaEmi); }); });

    // The work table, and the sale's lines in it.
    const QString archivo = GeneraTabla({}, QStringLiteral("Salon;Numero;Codigo;Secuencia"), kDefinicionTrabajo, {},
                                        {}, {}, PathTemporal, {});
    // Both globals get the same table name, so the work table can be found through either of them.
    TablaTmpDocto = Parametro8 = archivo;
    AbreTabla(&Trabajo, archivo, PathTemporal, 0);
    EjecutaProtegido([this] { CargaLineas(); });
    // The order of this list fixes the column numbers used below: Descrip is 0 and Codigo is 4.
    Modelo = new ModeloTabla(Trabajo,
                             {{QStringLiteral("Descrip"), QStringLiteral("Descripcion")},
                              {QStringLiteral("Cantidad"), QStringLiteral("Cantidad")},
                              {QStringLiteral("PUnitario"), QStringLiteral("P.Unitario")},
                              {QStringLiteral("Total"), QStringLiteral("Total")},
                              {QStringLiteral("Codigo"), QStringLiteral("Codigo")}},
                             this);
    DbGrilla->setModel(Modelo);
    DbGrilla->setColumnWidth(0, 320);
    // Column 4 is Codigo, which is kept in the model but not shown. Adding a column before it
    // means changing this index.
    DbGrilla->setColumnHidden(4, true);
    resize(760, 560);
}

TFFacturaManual::~TFFacturaManual()
{
    // The work table stays in the temporary folder until the next start-up.
    DbGrilla->setModel(nullptr);
    // The model is a child of the dialog, so Qt would delete it only in the base class destructor,
    // after the member Trabajo is gone. Deleting it here, with the view already detached, keeps it
    // from outliving the table it reads.
    delete Modelo;
    Trabajo.Close();
}

void TFFacturaManual::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// ---------------------------------------------------------------------------
// Loading

void TFFacturaManual::AgregaLinea(const QString& codigo, const QString& secuencia, const QString& descrip,
                                  const QString& cantidad, double precio, const QString& descto, double total,
                                  const QString& folio, const QStringList& menu)
{
    using namespace tffacturamanual_detail;
    const auto F = [&](const char* campo) { return Trabajo.FieldByName(QLatin1String(campo)); };
    // Adds one row to the work table. Numbers are stored as text through TextoNumero, and the save
    // reads them back with NumeroTexto.
    EscribeFila(Trabajo, true, [&] {
        // Salon and Numero are the same in every row, so within the key
        // Salon;Numero;Codigo;Secuencia the rows differ only by product code and sequence.
        F("Salon") = QStringLiteral("1");
        F("Numero") = QStringLiteral("1");
        F("Codigo") = codigo;
        F("Secuencia") = secuencia;
        F("Descrip") = descrip;
        F("PUnitario") = TextoNumero(precio);
        F("Cantidad") = cantidad;
        F("Descto") = descto;
        F("Total") = TextoNumero(total);
        // The electronic invoice prices each line at its net unit price.
        F("Neto") = TextoNumero(NetoEIvaDeTotal(precio, TasaIva()).neto);
        // Only a table sale has a table number and folio to record; for a direct sale both columns
        // are left unset.
        if (TipoVentaFolio == u"3") {
            F("Mesa") = MesaActual;
            F("Folio") = folio;
        }
        // The values in menu are matched to these columns by position, so callers must pass them
        // in this order. A direct sale passes no list and the four columns stay unset; a shorter
        // list would fill only the first ones.
        int i = 0;
        for (const char* campo : {"Menu", "Cabecera", "CabMenu", "DifereCam"})
            if (i < menu.size())
                F(campo) = menu[i++];
    });
}

// Copies the sale into Trabajo while adding up its total, then takes off the discount and shows
// the result. It also sets porcentajeDescuento_ and descuentoPesos_, the latter being what
// GrabaFactura declares in the XML. It appends without emptying Trabajo first, so it is meant to
// run once per work table.
void TFFacturaManual::CargaLineas()
{
    using namespace tffacturamanual_detail;
    double total = 0;
    if (TipoVentaFolio == u"3") {
        QString folio;
        double descto = 0;
        double desctoPesos = 0;
        // If the table is not found, the folio stays empty and both discounts stay 0, but its
        // order lines are still loaded.
        if (UbicaMesa(SalonActual, MesaActual)) {
            TTable& mesas = Dt1->TMesas;
            // Rereads the row first, so that folio and discount are the ones stored now and not
            // those from an earlier read.
            mesas.Refresh();
            folio = mesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
            descto = NumeroTexto(mesas.FieldByName(QStringLiteral("Descto")).AsString(), 2);
            desctoPesos = NumeroTexto(mesas.FieldByName(QStringLiteral("DesctoPesos")).AsString(), nDecimales);
        }
        CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
        // Only the first two fields of the index are given, which limits the cursor to every line
        // of this table in this room.
        comanda.tabla.SetRange({SalonActual, MesaActual});
        for (comanda.tabla.First(); !comanda.tabla.Eof(); comanda.tabla.Next()) {
            TTable& c = comanda.tabla;
            const auto V = [&](const char* campo) { return c.FieldByName(QLatin1String(campo)).AsString(); };
            const double linea = NumeroTexto(V("Total"), nDecimales);
            // A set menu's exchange difference is charged with the table, so
            // it is in the invoice's total, and the line keeps its marks: the
            // electronic invoice writes the difference on a line of its own
            // and leaves out the menu's components.
            const double diferencia = NumeroTexto(V("DifereCam"), nDecimales);
            AgregaLinea(V("Codigo"), V("Secuencia"), V("Descrip"), V("Cantidad"), NumeroTexto(V("Precio"), nDecimales),
                        V("Descto"), linea, folio, {V("Menu"), V("Cabecera"), V("CabMenu"), V("DifereCam")});
            // The difference is added to the total but not to the line: a line of 5000 with a
            // difference of 500 adds 5500, while its row in the grid still shows 5000.
            total += linea + diferencia;
        }
        // The table's discount is a percentage only where the installation
        // gives discounts as percentages; otherwise it is the amount in pesos.
        const double bruto = total;
        // With lines adding up to 20000, a Descto of 10 gives a total of 18000. In the other mode
        // a DesctoPesos of 3000 gives 17000, and the percentage is worked back as 3000 * 100 /
        // 20000 = 15. A discount of zero or less leaves the total alone.
        if (Campo2 == u"1") {
            if (descto > 0)
                total = RedondeaEntero(total - descto / 100 * total);
            porcentajeDescuento_ = descto > 0 ? descto : 0;
        } else if (desctoPesos > 0) {
            total = RedondeaEntero(total - desctoPesos);
            porcentajeDescuento_ = DivideSeguro(desctoPesos * 100, bruto);
        }
        // Taken as the difference between the two totals, not from the stored discount, so that it
        // includes the rounding. For 9994 less 10 percent, 8994.6 is rounded to 8995 and the
        // discount is 999, which adds up again to 9994.
        descuentoPesos_ = bruto - total;
    } else {
        const QDate fecha = FechaTrabajo();
        CursorPropio detalle(PathDatos, QStringLiteral("DetCierCmdVtaD"), QStringLiteral("Folio;Fecha;Codigo;Secuencia"));
        // Folio and date together pick out the sale; the folio alone is not taken as enough.
        detalle.tabla.SetRange({Parametro33, fecha});
        double diferencia = 0;
        for (detalle.tabla.First(); !detalle.tabla.Eof(); detalle.tabla.Next()) {
            TTable& d = detalle.tabla;
            const auto V = [&](const char* campo) { return d.FieldByName(QLatin1String(campo)).AsString(); };
            // Added before the price test below, because a line without a price is left out of the
            // invoice but its exchange difference must still be charged.
            diferencia += NumeroTexto(V("DifereCam"), nDecimales);
            const double precio = NumeroTexto(V("Precio"), nDecimales);
            if (precio <= 0)
                continue;
            const double linea = NumeroTexto(V("Total"), nDecimales);
            AgregaLinea(V("Codigo"), V("Secuencia"), V("Descrip"), V("Cantidad"), precio, V("Descto"), linea, {});
            total += linea;
        }
        // Here the differences of all lines become one extra line of quantity 1, so the grid and
        // the total agree without marks on the other lines. With differences of 300 and 200 the
        // line is worth 500. A sum of zero or less adds no line.
        if (diferencia > 0) {
            AgregaLinea(QStringLiteral("ZZ9DFC"), QStringLiteral("999999"), QStringLiteral("Diferencia x cambio en Menu"),
                        QStringLiteral("1"), diferencia, QStringLiteral("0"), diferencia, {});
            total += diferencia;
        }
        // A direct sale keeps its discount in pesos (its Descto is always 0).
        CursorPropio cabecera(PathDatos, QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"));
        if (cabecera.tabla.FindKey({Parametro33, fecha})) {
            const double desctoPesos =
                NumeroTexto(cabecera.tabla.FieldByName(QStringLiteral("DesctoPesos")).AsString(), nDecimales);
            if (desctoPesos > 0) {
                // The percentage and the pesos must be worked out before total is reduced, since
                // both start from the full amount. For 10000 with a discount of 1500 they are 15
                // and 1500, and the total becomes 8500.
                porcentajeDescuento_ = DivideSeguro(desctoPesos * 100, total);
                descuentoPesos_ = total - RedondeaEntero(total - desctoPesos);
                total = RedondeaEntero(total - desctoPesos);
            }
        }
    }
    // The cursor was left on the last row added; this puts it back at the start before the grid
    // shows the table.
    Trabajo.First();
    FijaTotal(total);
}

// Changes only the three amounts on screen. The lines in Trabajo and the discount fields stay as
// CargaLineas left them, and the next save uses this total because it reads it from EdTotal.
void TFFacturaManual::FijaTotal(double total)
{
    // The net and VAT the electronic invoice declares for this total.
    const MontosIva montos = NetoEIvaDeTotal(total, TasaIva());
    MuestraMontos(total, montos.neto, montos.iva);
}

// These edits are the only place where the amounts are kept, so any change of total has to come
// through here to keep net and VAT in step with it.
void TFFacturaManual::MuestraMontos(double total, double neto, double iva)
{
    using namespace tffacturamanual_detail;
    EdTotal->setText(Miles(total));
    EdNeto->setText(Miles(neto));
    EdIva->setText(Miles(iva));
}

// Reads the amount from the screen text, so it carries no more decimals than Miles wrote or
// nDecimales allows.
double TFFacturaManual::Total() const { return NumeroTexto(EdTotal->text(), nDecimales); }

// ---------------------------------------------------------------------------
// Activation and keys

void TFFacturaManual::FormActivate()
{
    // Clears the auxiliary code left by an earlier customer, which GrabaFactura would otherwise
    // use in its lookup.
    CodAuxActual.clear();
    // With "CLI" the timer keeps the number up to date and BitGrabarClick opens the customer-data
    // dialog; with another value it does neither.
    Parametro10 = QStringLiteral("CLI");
    LbCliente->setText(QStringLiteral("Cliente:"));
    RbCtaCte->setChecked(true);
    // setChecked does not emit clicked(), so the handler is called directly to set the title, the
    // number and TipoDocVenta.
    RbCtaCteClick();
    // A current-account charge is dated with the working date: it shows it.
    EdFechaEmi->setText(Parametro11 == u"C" ? FechaTrabajoCorta() : EscribeFechaCorta(RelojVenta::Hoy()));
    LbIva->setText(IVA + QStringLiteral("%"));
    // The interval has a floor of 100 ms: a setting of 0 would make the timer fire on every pass
    // of the event loop, reading the counter each time.
    Timer1->start(std::max(100, IntervaloRefresco));
    EdCodigo->setFocus();
}

void TFFacturaManual::RbCtaCteClick()
{
    GbDocumento->setTitle(QStringLiteral("Contenido de la Factura"));
    // Only shows the counter, padded to eight digits (123 becomes 00000123), and does not take a
    // number. GrabaFactura takes its own and then replaces this text, so the number saved can
    // differ from the one in view.
    EdNumero->setText(RellenaCeros(ParametroGeneral(QStringLiteral("Factura")), 8));
    TipoDocVenta = QStringLiteral("Factura");
}

void TFFacturaManual::Timer1Timer()
{
    // The number in view follows the counter until a customer was added from
    // the customer-data dialog.
    if (Parametro10 == u"CLI")
        EdNumero->setText(RellenaCeros(ParametroGeneral(QStringLiteral("Factura")), 8));
}

// Enter in the customer code. A code on file fills in the name and the globals; an empty or
// unknown one changes nothing, and the focus moves on either way. This is a convenience and not
// the check, which each save does again on its own.
void TFFacturaManual::EdCodigoEnter()
{
    const QString codigo = EdCodigo->text().trimmed();
    TTable& clientes = Dt1->TClientes;
    clientes.SetIndexFieldNames(QStringLiteral("Codigo;CodAux"));
    // Only the first field of the index is given, so this finds a row by Codigo alone and then
    // takes the CodAux stored in it. The index has to be selected before the search.
    if (!codigo.isEmpty() && clientes.FindKey({codigo})) {
        RutActual = codigo;
        CodAuxActual = clientes.FieldByName(QStringLiteral("CodAux")).AsString();
        StNombre->setText(clientes.FieldByName(QStringLiteral("Nombre")).AsString());
    }
    focusNextChild();
}

// The chosen customer comes back in CodigoHelp and NombreHelp. Leaving the list without a choice
// keeps the customer already on screen.
void TFFacturaManual::BuscaCliente()
{
    if (!EligeParteAyuda(QStringLiteral("Clientes")))
        return;
    EdCodigo->setText(CodigoHelp);
    RutActual = CodigoHelp;
    StNombre->setText(NombreHelp);
}

// The seller is not shown on the screen. It goes into the Vendedor field of the invoice header and
// lines, and stays empty if none is chosen; a charge does not record it.
void TFFacturaManual::BuscaVendedor()
{
    if (EligeDeListaAyuda(QStringLiteral("Vendedores"), QString(), 0))
        vendedor_ = CodigoHelp;
}

// Returning true consumes the key, so the edit and the dialog do not act on it as well. Every
// other key goes on to QDialog.
bool TFFacturaManual::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objeto == EdCodigo) {
            if (k->key() == Qt::Key_F8) {
                EjecutaProtegido([this] { BuscaCliente(); });
                return true;
            }
            if (k->key() == Qt::Key_F9) {
                EjecutaProtegido([this] { BuscaVendedor(); });
                return true;
            }
            // Leaves by the same route as the Salir button. Escape pressed in other fields gets
            // there too, through reject().
            if (k->key() == Qt::Key_Escape) {
                EjecutaProtegido([this] { BitSalirClick(); });
                return true;
            }
            if (enter) {
                EjecutaProtegido([this] { EdCodigoEnter(); });
                return true;
            }
        } else if (objeto == EdTotal && enter) {
            // EdTotal is read-only, so Enter there has nothing to confirm and only moves on to the
            // save button.
            BitGrabar->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

// ---------------------------------------------------------------------------
// Saving

void TFFacturaManual::BitGrabarClick()
{
    using namespace tffacturamanual_detail;
    // The total is the one on screen, which a caller may have changed with FijaTotal after
    // loading. Net and VAT are worked out again from it and not read from their edits.
    const double total = Total();
    // The document stores the net and VAT its electronic invoice declares.
    const MontosIva montos = NetoEIvaDeTotal(total, TasaIva());
    const double neto = montos.neto;
    const double iva = montos.iva;
    MuestraMontos(total, neto, iva);
    const QString codigo = EdCodigo->text().trimmed();

    // Both checks run before returning, so the user sees every warning at once; the focus goes to
    // the customer code if that is missing.
    if (Parametro11 == u"F") {
        bool valido = true;
        if (neto == 0) {
            Mensajes::Aviso(QStringLiteral("Valor neto debe ser ingrezado."));
            valido = false;
        }
        if (codigo.isEmpty()) {
            Mensajes::Aviso(kFaltaCliente);
            EdCodigo->setFocus();
            valido = false;
        }
        if (!valido)
            return;
        // Keeps a second press from starting another save while the dialog is open or the invoice
        // is being written. It is enabled again only if nothing was saved.
        BitGrabar->setEnabled(false);
        // These globals hand the customer, number, auxiliary code and date to the customer-data
        // dialog. Parametro16 is read again in GrabaFactura as the issue date of the header.
        Parametro1 = codigo;
        Parametro2 = RellenaCeros(EdNumero->text(), 8);
        Parametro3 = CodAuxActual;
        Parametro16 = EdFechaEmi->text();
        RutActual = codigo;
        // Preset to "No", so a dialog closed without accepting counts as cancelled. Only "Si" lets
        // the invoice be written.
        Parametro4 = QStringLiteral("No");
        if (Parametro10 == u"CLI")
            MuestraForma<TFDatFactura>();
        else
            Parametro4 = QStringLiteral("Si");
        // A cancelled customer dialog issues nothing: the user may correct
        // the customer and save again, or leave.
        bool grabada = false;
        if (Parametro4 == u"Si") {
            // The invoice is issued to RutActual, so the field is set from it in case the dialog
            // changed the customer.
            EdCodigo->setText(RutActual);
            // The guard also runs when GrabaFactura throws. grabada is still false then, so the
            // button comes back and the user can try again.
            const auto habilita = qScopeGuard([&] { BitGrabar->setEnabled(!grabada); });
            grabada = GrabaFactura(neto, iva, total);
        } else {
            BitGrabar->setEnabled(true);
        }
        if (!grabada)
            return;
    } else if (Parametro11 == u"C") {
        // A charge opens no dialog and does not check the net; it only needs a customer code,
        // which GrabaCargo then looks up.
        if (codigo.isEmpty()) {
            Mensajes::Aviso(kFaltaCliente);
            EdCodigo->setFocus();
            return;
        }
        if (!GrabaCargo(total))
            return;
    } else {
        // In any other mode nothing is saved and the screen stays open.
        return;
    }
    // Reached only after a save returned true, that is, after its commit. A failed or refused save
    // returns earlier and leaves the screen open.
    DocumentoEmitido = QStringLiteral("1");
    Timer1->stop();
    // Marks the exit as settled, so a later reject() closes directly and does not go through
    // BitSalirClick, which would set DocumentoEmitido back to "0".
    cerrando_ = true;
    accept();
}

// Writes header, lines and XML file as one unit. It returns false when the customer is not on file
// or AlGrabar refuses, and throws on errors; in both cases Confirma is not reached.
bool TFFacturaManual::GrabaFactura(double neto, double iva, double total)
{
    using namespace tffacturamanual_detail;
    QString archivo;
    // Kept outside the try block so the catch can put the global MontoDescuento back after a
    // failure at any point.
    const double descuentoAntes = MontoDescuento;
    try {
        TransaccionDatos transaccion(PathDatos);
        // Refused before any number is taken or any file written.
        CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
        // Here the customer must match on both code and auxiliary code, unlike the charge, which
        // looks up the code alone.
        if (!clientes.tabla.FindKey({RutActual, CodAuxActual})) {
            Mensajes::Aviso(kNoRegistrado);
            EdCodigo->setFocus();
            return false;
        }

        TTable facturas;
        AbreTabla(&facturas, QStringLiteral("Facturas"), PathDatos, 0);
        facturas.SetIndexFieldNames(QStringLiteral("TipoDoc;Numero;ClienProve"));
        const auto toma = [] { return TomaContador(PathDatos, QStringLiteral("PGenerales"), QStringLiteral("Factura")); };
        qint64 n = toma();
        // Skips numbers that already have an invoice. ClienProve, the third index field, is left
        // out of the search, so a number used under any value of it counts as taken. If the
        // counter gives 120 and 00000120 exists, the next one, 121, is tried.
        while (facturas.FindKey({QStringLiteral("FAC"), RellenaCeros(QString::number(n), 8)}))
            n = toma();
        const QString numero = RellenaCeros(QString::number(n), 8);
        EdNumero->setText(numero);

        // For an exempt invoice the header stores no VAT and its total is the net. With a net of
        // 10000 and VAT of 1900, Total and Saldo are 10000 instead of 11900.
        const bool exento = RespuestaFactura == u"Si";
        const double totalDoc = exento ? neto : total;
        const QDate emision = FechaDe(Parametro16);
        const QDate hoy = RelojVenta::Hoy();
        const auto F = [&](const char* campo) { return facturas.FieldByName(QLatin1String(campo)); };
        EscribeFila(facturas, true, [&] {
            F("TipoDoc") = QStringLiteral("FAC");
            F("Rut") = RutActual;
            F("CodAux") = CodAuxActual;
            F("Numero") = numero;
            F("Operacion") = QStringLiteral("FAC");
            F("FechaEmi") = emision;
            F("FechaVct") = emision;
            // Every sales invoice is the customer's, also one for a customer
            // just added from the customer-data dialog.
            F("ClienProve") = QStringLiteral("CLI");
            F("Vendedor") = vendedor_;
            F("Neto").SetAsFloat(neto);
            F("TotalOp").SetAsFloat(neto);
            F("Descto").SetAsFloat(0);
            F("Ila").SetAsFloat(0);
            F("Iva").SetAsFloat(exento ? 0.0 : iva);
            F("Total").SetAsFloat(totalDoc);
            F("Local") = LocalVta;
            // Ano and Mes come from today's date and not from the issue date, so a back-dated
            // invoice is filed under the month in which it was saved.
            F("Ano") = QString::number(hoy.year());
            F("Mes") = RellenaCeros(QString::number(hoy.month()), 2);
            F("FecUpD") = hoy;
            F("Pagado").SetAsFloat(0);
            // Nothing is paid yet, so the balance starts at the full total of the document.
            F("Saldo").SetAsFloat(totalDoc);
            F("CondPago") = CondicionVenta;
            F("Descrip") = QStringLiteral("DOCUMENTO MANUAL");
        });

        TTable detalle;
        AbreTabla(&detalle, QStringLiteral("DetFact"), PathDatos, 0);
        const QDate emisionPantalla = FechaDe(EdFechaEmi->text());
        const auto D = [&](const char* campo) { return detalle.FieldByName(QLatin1String(campo)); };
        // Lines are numbered again from 1 in the order they are read; the Secuencia of the
        // original sale is not carried over.
        qint64 secuencia = 0;
        for (Trabajo.First(); !Trabajo.Eof(); Trabajo.Next()) {
            const auto T = [&](const char* campo) { return Trabajo.FieldByName(QLatin1String(campo)).AsString(); };
            EscribeFila(detalle, true, [&] {
                D("Rut") = RutActual;
                D("CodAux") = CodAuxActual;
                D("TipoDoc") = QStringLiteral("FAC");
                D("Numero") = numero;
                D("Secuencia") = ++secuencia;
                D("Vendedor") = vendedor_;
                D("FechaEmi") = emisionPantalla;
                D("FechaVct") = emisionPantalla;
                // Every line repeats the net of the whole document. The line's own amount is in
                // TotalLinDe.
                D("Neto").SetAsFloat(neto);
                D("Codigo") = T("Codigo");
                D("Descrip") = T("Descrip");
                // A fraction of a unit is part of what was sold.
                D("Cantidad").SetAsFloat(NumeroTexto(T("Cantidad"), 3));
                D("PUnitario").SetAsFloat(NumeroTexto(T("PUnitario"), nDecimales));
                D("TotalLinDe").SetAsFloat(NumeroTexto(T("Total"), nDecimales));
                D("ClientProv") = QStringLiteral("CLI");
                D("ProdServ") = QStringLiteral("PRD");
                D("FecUpD") = hoy;
            });
        }

        // The two globals change meaning here: before the dialog they held the number and the
        // auxiliary code, and from now on the customer and the number.
        Parametro2 = RutActual;
        Parametro3 = numero;
        // The file declares the discount the sale carried, in pesos: its
        // total is then the document's.
        MontoDescuento = descuentoPesos_;
        archivo = GeneraFacturaXML(Trabajo, TextoNumero(total), RutActual, numero);
        // Restored as soon as the file is written, so the discount of this sale does not stay in
        // the global. The catch below does the same if the generation throws.
        MontoDescuento = descuentoAntes;
        CierrePago::MarcaPaso("factura");

        // The database transaction does not cover the XML file, so a refusal has to delete it by
        // hand. Without AlGrabar the save goes straight to the commit.
        if (AlGrabar && !AlGrabar(numero)) {
            QFile::remove(archivo);
            return false;
        }
        // Must stay the last step of the try block: an error in any step before it still leads to
        // the catch, which removes the file.
        transaccion.Confirma();
    } catch (...) {
        MontoDescuento = descuentoAntes;
        // The name is still empty if the failure came before the file was generated, and then
        // there is nothing to delete.
        if (!archivo.isEmpty())
            QFile::remove(archivo);
        throw;
    }
    return true;
}

// Records the total as one CtaCte row for the customer. No invoice number is taken and no file is
// written.
bool TFFacturaManual::GrabaCargo(double total)
{
    using namespace tffacturamanual_detail;
    const QString codigo = EdCodigo->text().trimmed();
    TransaccionDatos transaccion(PathDatos);
    // The charge goes to the customer typed, who must be on file.
    CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
    if (!clientes.tabla.FindKey({codigo})) {
        Mensajes::Aviso(kNoRegistrado);
        EdCodigo->setFocus();
        return false;
    }
    RutActual = codigo;
    // The sale is closed first: a direct sale's folio is known only then.
    if (AlGrabar && !AlGrabar({}))
        return false;
    // The sequence runs separately for each customer: one whose last row is 4 gets 5, whatever the
    // others have. It is worked out inside the transaction, just before the row is written.
    const qint64 secuencia = SiguienteNumero(PathDatos, QStringLiteral("CtaCte"), QStringLiteral("Secuencia"),
                                             {QStringLiteral("Rut")}, {codigo});
    const QDate fecha = FechaTrabajo();
    TTable cta;
    AbreTabla(&cta, QStringLiteral("CtaCte"), PathDatos, 0);
    const auto F = [&](const char* campo) { return cta.FieldByName(QLatin1String(campo)); };
    EscribeFila(cta, true, [&] {
        F("Rut") = codigo;
        F("Secuencia") = secuencia;
        F("TipoVta") = TipoVentaFolio;
        F("Numero") = MesaActual;
        // Read only now, after AlGrabar has had the chance to close the sale and set the folio.
        F("Folio") = Parametro33;
        F("Fecha") = fecha;
        F("Ano") = QString::number(fecha.year());
        F("Mes") = RellenaCeros(QString::number(fecha.month()), 2);
        // The cast drops any decimals instead of rounding, so 1500.7 is stored as 1500.
        F("Total").SetAsFloat(double(qint64(total)));
        F("Estado") = QStringLiteral("0");
        F("FecUpD") = RelojVenta::Hoy();
    });
    CierrePago::MarcaPaso("ctacte");
    transaccion.Confirma();
    return true;
}

// Leaves without saving. The globals are set before the dialog closes, so the caller finds them
// ready when it gets control back.
void TFFacturaManual::BitSalirClick()
{
    DocumentoEmitido = QStringLiteral("0");
    Parametro24 = QStringLiteral("0");
    Timer1->stop();
    cerrando_ = true;
    QDialog::reject();
}

// Escape and the window's close button arrive here through QDialog. Sending them to BitSalirClick
// makes them count as Salir, so DocumentoEmitido does not keep an old "1".
void TFFacturaManual::reject()
{
    if (cerrando_) {
        QDialog::reject();
        return;
    }
    BitSalirClick();
}
