/*
 * Captures which invoices a supplier cheque pays, or lists the lines already stored for one, with
 * a picker of the supplier's invoices. Both dialogs fill a work table of their own, show it
 * through a ModeloTabla and trade data with their callers through the global Parametro variables.
 * In capture, BitGrabarClick adds rows, SumaDoctos refreshes the totals after each change, and
 * BitSalirClick passes the rows to GrabaCheque only when they add up to the cheque. Until then the
 * entries exist only in the work table.
 */
#include "accounts/tfcapinfpagofactura.h"

#include "accounts/gastoscheques.h"
#include "accounts/grillascuentas.h"
#include "core/caja_base.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/teclasforma.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"
#include "reports/tablatrabajo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Monto is text of up to 15 characters, not a number: rows hold it already formatted by MilesCap,
// so arithmetic has to go through EnteroTexto first.
const char* const kDefinicionCapCheque =
    "Secuencia  :N:00:0:NumDoc     :C:10:0:Fecha      :D:00:0:Concepto   :C:60:0:Monto      :C:15:0:";

const char* const kDefinicionInfFactura =
    "TipoDoc    :C:05:0:Estado     :C:01:0:Secuencia  :N:00:0:Codigo     :C:20:0:CodAux     :C:10:0:"
    "Numero     :C:10:0:SePaga     :C:01:0:SePago     :C:01:0:TipPago    :C:01:0:PPSPagada  :C:01:0:"
    "PPSMonto   :C:15:0:Debe       :C:15:0:Haber      :C:15:0:Saldo      :C:15:0:DebeOld    :C:15:0:"
    "HaberOld   :C:15:0:SaldoOld   :C:15:0:Anticipo   :C:15:0:DocPago    :C:03:0:SaldoIni   :C:15:0:"
    "FechaEmi   :D:00:0:FechaVct   :D:00:0:Digito     :C:01:0:Operacion  :C:10:0:Vendedor   :C:06:0:"
    "TotalOp    :C:15:0:Descto     :C:15:0:Neto       :C:15:0:Ila        :C:15:0:Iva        :C:15:0:"
    "Total      :C:15:0:Pagado     :C:15:0:CondPago   :C:10:0:ClienProve :C:03:0:Descrip    :C:60:0:";

QString MilesCap(qint64 v) { return FormateaMiles(QString::number(v)); }

QLabel* CifraCap(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(100);
    return l;
}

}  // namespace

TFCapInfPagoFactura::TFCapInfPagoFactura(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCapInfPagoFactura"));
    setWindowTitle(QStringLiteral("Captura Informacion de facturas"));
    // The mode is read once, here, so the caller must set ModoLlamada before building the dialog;
    // changing it later has no effect on this one. Anything other than Ver means capture.
    ver_ = ModoLlamada == u"Ver";
    auto* raiz = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    StRazonSocial = new QLabel(this);
    StRazonSocial->setObjectName(QStringLiteral("StRazonSocial"));
    StTotalCheque = CifraCap(this, "StTotalCheque");
    cab->addWidget(new QLabel(QStringLiteral("Razon Social:"), this), 0, 0);
    cab->addWidget(StRazonSocial, 0, 1, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Total Cheque:"), this), 1, 0);
    cab->addWidget(StTotalCheque, 1, 1);
    raiz->addLayout(cab);

    auto* entrada = new QGridLayout;
    EdNumero = new QLineEdit(this);
    EdNumero->setObjectName(QStringLiteral("EdNumero"));
    EdNumero->setMaxLength(10);
    BitFacturas = new QToolButton(this);
    BitFacturas->setObjectName(QStringLiteral("BitFacturas"));
    BitFacturas->setText(QStringLiteral("..."));
    // Clicking this button does not take focus from the field being edited, so the click by itself
    // does not fire editingFinished on EdMonto and its amount check.
    BitFacturas->setFocusPolicy(Qt::NoFocus);
    EdMonto = new QLineEdit(this);
    EdMonto->setObjectName(QStringLiteral("EdMonto"));
    EdMonto->setAlignment(Qt::AlignRight);
    EdConcepto = new QLineEdit(this);
    EdConcepto->setObjectName(QStringLiteral("EdConcepto"));
    EdConcepto->setMaxLength(40);
    QLabel* etiquetas[3] = {new QLabel(QStringLiteral("Nr. Factura:"), this), new QLabel(QStringLiteral("Monto:"), this),
                            new QLabel(QStringLiteral("Concepto:"), this)};
    entrada->addWidget(etiquetas[0], 0, 0);
    entrada->addWidget(EdNumero, 0, 1);
    entrada->addWidget(BitFacturas, 0, 2);
    entrada->addWidget(etiquetas[1], 1, 0);
    entrada->addWidget(EdMonto, 1, 1);
    entrada->addWidget(etiquetas[2], 2, 0);
    entrada->addWidget(EdConcepto, 2, 1, 1, 3);
    raiz->addLayout(entrada);

    // The order by Secuencia matters: BitGrabarClick takes the last row as the one with the
    // highest number.
    trabajo_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionCapCheque), QStringLiteral("Secuencia"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloTabla(trabajo_->tabla,
                              {{QStringLiteral("NumDoc"), QStringLiteral("NumDoc")},
                               {QStringLiteral("Concepto"), QStringLiteral("Concepto")},
                               {QStringLiteral("Monto"), QStringLiteral("Monto")}},
                              this);
    modelo_->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(0, 90);
    DBGrid1->setColumnWidth(1, 260);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    AlineaDerecha(DBGrid1, {2});
    raiz->addWidget(DBGrid1, 1);

    auto* totales = new QGridLayout;
    StTotalIngresado = CifraCap(this, "StTotalIngresado");
    StSaldo = CifraCap(this, "StSaldo");
    StCantidad = CifraCap(this, "StCantidad");
    StTotal = CifraCap(this, "StTotal");
    QLabel* lbIngresado = new QLabel(QStringLiteral("Total Ingrezado:"), this);
    QLabel* lbSaldo = new QLabel(QStringLiteral("Saldo:"), this);
    QLabel* lbCantidad = new QLabel(QStringLiteral("Cantidad:"), this);
    QLabel* lbTotal = new QLabel(QStringLiteral("Total:"), this);
    totales->addWidget(lbIngresado, 0, 0);
    totales->addWidget(StTotalIngresado, 0, 1);
    totales->addWidget(lbSaldo, 0, 2);
    totales->addWidget(StSaldo, 0, 3);
    totales->addWidget(lbCantidad, 1, 0);
    totales->addWidget(StCantidad, 1, 1);
    totales->addWidget(lbTotal, 1, 2);
    totales->addWidget(StTotal, 1, 3);
    raiz->addLayout(totales);

    BitGrabar = BotonIcono(this, "BitGrabar", QStringLiteral("Grabar"), QStyle::SP_DialogSaveButton);
    BitElimina = BotonIcono(this, "BitElimina", QStringLiteral("Elimina"), QStyle::SP_TrashIcon);
    BitSalir = BotonIcono(this, "BitSalir", QStringLiteral("Salir"), QStyle::SP_DialogCloseButton);
    raiz->addLayout(BotonesAlAncho({BitGrabar, BitElimina, BitSalir}));

    // Viewing leaves the grid with its count and total and hides everything used for entry;
    // capture shows the amount entered and the balance instead. The captions are hidden along with
    // their fields, which is why they are kept in local variables above.
    if (ver_) {
        for (QWidget* w : {static_cast<QWidget*>(EdNumero), static_cast<QWidget*>(BitFacturas),
                           static_cast<QWidget*>(EdMonto), static_cast<QWidget*>(EdConcepto),
                           static_cast<QWidget*>(etiquetas[0]), static_cast<QWidget*>(etiquetas[1]),
                           static_cast<QWidget*>(etiquetas[2]), static_cast<QWidget*>(BitGrabar),
                           static_cast<QWidget*>(BitElimina), static_cast<QWidget*>(lbIngresado),
                           static_cast<QWidget*>(StTotalIngresado), static_cast<QWidget*>(lbSaldo),
                           static_cast<QWidget*>(StSaldo)})
            w->hide();
    } else {
        for (QWidget* w : {static_cast<QWidget*>(lbCantidad), static_cast<QWidget*>(StCantidad),
                           static_cast<QWidget*>(lbTotal), static_cast<QWidget*>(StTotal)})
            w->hide();
    }

    AlPulsar(BitGrabar, this, &TFCapInfPagoFactura::BitGrabarClick);
    AlPulsar(BitElimina, this, &TFCapInfPagoFactura::BitEliminaClick);
    AlPulsar(BitSalir, this, &TFCapInfPagoFactura::BitSalirClick);
    connect(BitFacturas, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { BitFacturasClick(); }); });
    connect(EdMonto, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdMontoExit(); }); });
    auto* teclas = new TeclasForma(this, [this](QWidget* control, int tecla) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && control == EdConcepto) {
            BitGrabar->setFocus();
            return true;
        }
        return false;
    });
    teclas->Vigila({EdNumero, EdMonto, EdConcepto});
    resize(520, 420);
    setFixedSize(size());
}

TFCapInfPagoFactura::~TFCapInfPagoFactura() = default;

TTable& TFCapInfPagoFactura::Lineas() { return trabajo_->tabla; }

void TFCapInfPagoFactura::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// totalCheque_ is set only here, in capture mode, and both the limit on each amount and the final
// match depend on it. SumaDoctos then draws the opening figures: a cheque of 50000 with no lines
// shows 0 entered and a balance of 50000.
void TFCapInfPagoFactura::FormActivate()
{
    if (ver_) {
        CargaCheque();
        BitSalir->setFocus();
        return;
    }
    StRazonSocial->setText(Parametro12);
    totalCheque_ = EnteroTexto(Parametro22);
    StTotalCheque->setText(MilesCap(totalCheque_));
    SumaDoctos();
    EdNumero->setFocus();
}

// Copies the stored lines into the work table, so the grid is not bound to GastosChe itself. The
// two values in SetRange cover the first two index fields, which picks one cheque of one supplier
// and leaves its lines in Secuencia order.
void TFCapInfPagoFactura::CargaCheque()
{
    trabajo_->Vacia();
    CursorPropio g(PathDatos, QStringLiteral("GastosChe"), QStringLiteral("Proveedor;NroCheque;Secuencia"));
    g.tabla.SetRange({Parametro15, Parametro13});
    qint64 total = 0;
    int n = 0;
    TransaccionDatos t(PathTemporal);
    for (g.tabla.First(); !g.tabla.Eof(); g.tabla.Next()) {
        const qint64 monto = g.tabla.FieldByName(QStringLiteral("Monto")).AsLargeInt();
        EscribeFila(Lineas(), true, [&] {
            Lineas().FieldByName(QStringLiteral("Secuencia")) = ++n;
            Lineas().FieldByName(QStringLiteral("NumDoc")) = g.tabla.FieldByName(QStringLiteral("NumDoc")).AsString();
            const QDate fecha = FechaDeTexto(g.tabla.FieldByName(QStringLiteral("Fecha")).AsString());
            if (fecha.isValid())
                Lineas().FieldByName(QStringLiteral("Fecha")) = fecha;
            Lineas().FieldByName(QStringLiteral("Concepto")) = g.tabla.FieldByName(QStringLiteral("Concepto")).AsString();
            Lineas().FieldByName(QStringLiteral("Monto")) = MilesCap(monto);
        });
        total += monto;
    }
    t.Confirma();
    StCantidad->setText(QString::number(n));
    StTotal->setText(MilesCap(total));
    modelo_->Reinicia();
}

// Adds up the rows afresh instead of keeping a running figure, so adding and deleting need no
// arithmetic of their own. With a cheque of 100000 and lines of 60000 and 25000 it shows 85000
// entered and a balance of 15000. The loop leaves the table cursor past the last row, so code that
// needs a given row afterwards must position it again.
void TFCapInfPagoFactura::SumaDoctos()
{
    ingresado_ = 0;
    for (Lineas().First(); !Lineas().Eof(); Lineas().Next())
        ingresado_ += EnteroTexto(Lineas().FieldByName(QStringLiteral("Monto")).AsString());
    StTotalIngresado->setText(MilesCap(ingresado_));
    StSaldo->setText(MilesCap(totalCheque_ - ingresado_));
}

// Rewrites the amount with separators, leaving a blank field blank rather than turning it into 0.
// The limit is the whole cheque, not the balance: with a cheque of 100000 and 60000 already
// entered, 70000 is accepted here, and once saved the balance is -30000, which BitSalirClick then
// refuses.
bool TFCapInfPagoFactura::EdMontoExit()
{
    const qint64 monto = EnteroTexto(EdMonto->text());
    EdMonto->setText(EdMonto->text().trimmed().isEmpty() ? QString() : MilesCap(monto));
    if (monto > totalCheque_) {
        Mensajes::Aviso(QStringLiteral("Monto ingresado, no puede superar el monto original del Cheque."));
        EdMonto->setFocus();
        return false;
    }
    return true;
}

// Rechecks the amount first; if it exceeds the cheque, nothing is cleared and the user can correct
// it. Past that point the three fields are emptied whether the line was stored or refused as
// incomplete. A number counts as missing when EnteroTexto gives 0 for it.
void TFCapInfPagoFactura::BitGrabarClick()
{
    if (!EdMontoExit())
        return;
    const qint64 numero = EnteroTexto(EdNumero->text());
    const qint64 monto = EnteroTexto(EdMonto->text());
    if (numero != 0 && monto != 0) {
        int secuencia = 0;
        // The next number is the last row's plus one: after deleting row 2 of 3 the next is 4,
        // while after deleting row 3 it is 3 again. An empty table gives 1.
        Lineas().Last();
        if (!Lineas().Eof() || !Lineas().Bof())
            secuencia = Lineas().FieldByName(QStringLiteral("Secuencia")).AsInteger();
        if (Lineas().IsEmpty())
            secuencia = 0;
        const QDate fecha = FechaDeTexto(Parametro15);
        EscribeFila(Lineas(), true, [&] {
            Lineas().FieldByName(QStringLiteral("Secuencia")) = secuencia + 1;
            Lineas().FieldByName(QStringLiteral("NumDoc")) = EdNumero->text().trimmed();
            if (fecha.isValid())
                Lineas().FieldByName(QStringLiteral("Fecha")) = fecha;
            Lineas().FieldByName(QStringLiteral("Concepto")) = EdConcepto->text().trimmed();
            Lineas().FieldByName(QStringLiteral("Monto")) = MilesCap(monto);
        });
        modelo_->Refresca();
    } else {
        Mensajes::Aviso(QStringLiteral("Debe completar datos antes de grabar. Verifique."));
    }
    SumaDoctos();
    EdNumero->clear();
    EdMonto->clear();
    EdConcepto->clear();
    EdNumero->setFocus();
}

void TFCapInfPagoFactura::BitEliminaClick()
{
    if (Lineas().IsEmpty())
        return;
    // SumaDoctos leaves the cursor at the end of the table, so it has to be moved to the row
    // selected in the grid before Delete acts on it.
    const int fila = modelo_->FilaActual();
    if (fila >= 0)
        modelo_->IrAFila(fila);
    Lineas().Delete();
    modelo_->Refresca();
    SumaDoctos();
}

// With no lines, or when viewing, this rejects the dialog and stores nothing. Otherwise the lines
// must add up exactly: 60000 and 40000 close a cheque of 100000, while 60000 and 25000 leave the
// dialog open with a warning. To leave by this button without storing, the lines have to be
// deleted first.
void TFCapInfPagoFactura::BitSalirClick()
{
    if (ver_ || Lineas().IsEmpty()) {
        reject();
        return;
    }
    SumaDoctos();
    if (ingresado_ != totalCheque_) {
        Mensajes::Aviso(QStringLiteral("La suma de los pagos ingresados, no cuadra con el total del Cheque."));
        return;
    }
    // The amounts go from formatted text back to integers here. GrabaCheque runs before accept(),
    // so if it throws, the dialog is not closed as accepted.
    ChequeProveedor c;
    c.proveedor = Parametro27;
    c.nroCheque = Parametro13;
    c.fecha = ValidaFecha(Parametro15);
    c.fechaVcto = Parametro29;
    c.nombre = Parametro12;
    for (Lineas().First(); !Lineas().Eof(); Lineas().Next())
        c.lineas.append({Lineas().FieldByName(QStringLiteral("NumDoc")).AsString(),
                         Lineas().FieldByName(QStringLiteral("Concepto")).AsString(),
                         EnteroTexto(Lineas().FieldByName(QStringLiteral("Monto")).AsString())});
    // The register shows the working month: the lines go under it.
    GrabaCheque(c, FechaTrabajo());
    accept();
}

void TFCapInfPagoFactura::BitFacturasClick()
{
    // Emptied first so that a value found afterwards comes from the list; otherwise a number left
    // from an earlier pick would overwrite EdNumero when the user closes the list without
    // choosing.
    Parametro23.clear();
    MuestraForma<TFInfFactura>();
    if (!Parametro23.isEmpty())
        EdNumero->setText(Parametro23);
    EdNumero->setFocus();
}

// ---------------------------------------------------------------------------

TFInfFactura::TFInfFactura(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInfFactura"));
    setWindowTitle(QStringLiteral("Informacion de Documentos"));
    auto* raiz = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    StCliente = new QLabel(this);
    StCliente->setObjectName(QStringLiteral("StCliente"));
    cab->addWidget(StCliente, 1);
    raiz->addLayout(cab);
    // Rows sort by document type, then state, then Secuencia, so invoices in the same state appear
    // together within a type.
    trabajo_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionInfFactura),
                                              QStringLiteral("TipoDoc;Estado;Secuencia"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloTabla(trabajo_->tabla,
                              {{QStringLiteral("Operacion"), QStringLiteral("Tipo")},
                               {QStringLiteral("Numero"), QStringLiteral("Numero")},
                               {QStringLiteral("FechaEmi"), QStringLiteral("FechaEmi")},
                               {QStringLiteral("FechaVct"), QStringLiteral("FechaVct")},
                               {QStringLiteral("Descrip"), QStringLiteral("Descrip")},
                               {QStringLiteral("Debe"), QStringLiteral("Debe")},
                               {QStringLiteral("Haber"), QStringLiteral("Haber")},
                               {QStringLiteral("Saldo"), QStringLiteral("Saldo")}},
                              this);
    modelo_->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(0, 45);
    DBGrid1->setColumnWidth(4, 260);
    AlineaDerecha(DBGrid1, {5, 6, 7});
    raiz->addWidget(DBGrid1, 1);
    BitAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BitAceptar->setObjectName(QStringLiteral("BitAceptar"));
    BitAceptar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    raiz->addWidget(BitAceptar, 0, Qt::AlignRight);
    AlPulsar(BitAceptar, this, &TFInfFactura::BitAceptarClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitAceptarClick(); }); });
    resize(760, 380);
}

TFInfFactura::~TFInfFactura() = default;

TTable& TFInfFactura::Facturas() { return trabajo_->tabla; }

void TFInfFactura::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFInfFactura::FormActivate()
{
    CargaEstadoCta();
    DBGrid1->setFocus();
}

// Rebuilds the list from the supplier's invoices on each call. The range gives only the first
// index field, so it takes in every CodAux of that RUT.
void TFInfFactura::CargaEstadoCta()
{
    trabajo_->Vacia();
    const QString rut = Parametro27;
    {
        CursorPropio prov(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
        StCliente->setText(prov.tabla.FindKey({rut}) ? prov.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                                                     : QString());
    }
    // Read once so that each invoice is judged against the same day, even if midnight passes
    // during the load.
    const QDate hoy = RelojVenta::Hoy();
    CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("Rut;CodAux;Numero"));
    f.tabla.SetRange({rut});
    TTable& t = Facturas();
    TransaccionDatos tr(PathTemporal);
    int n = 0;
    for (f.tabla.First(); !f.tabla.Eof(); f.tabla.Next()) {
        const auto F = [&](const char* c) { return f.tabla.FieldByName(QLatin1String(c)); };
        const QString tipo = F("TipoDoc").AsString().trimmed();
        // The stored Estado serves only to drop rows marked A; the Estado written to the work
        // table below is the one EstadoDeFactura works out from the amounts, the due date and
        // today.
        if (F("Estado").AsString() == u"A" || (tipo != u"FAC" && tipo != u"60"))
            continue;
        const double total = F("Total").AsFloat(), pagado = F("Pagado").AsFloat();
        const EstadoFactura e = EstadoDeFactura(total, pagado, F("Saldo").AsFloat(), F("FechaVct").AsDate(), hoy);
        // The cast drops decimals rather than rounding, so 1999.9 is listed as 1999.
        const auto monto = [](double v) { return AlineaTexto(FormateaMiles(QString::number(qint64(v))), QStringLiteral("D"), 10); };
        EscribeFila(t, true, [&] {
            const auto T = [&](const char* c) { return t.FieldByName(QLatin1String(c)); };
            T("Secuencia") = ++n;
            T("Codigo") = rut;
            for (const char* c : {"CodAux", "TipoDoc", "Operacion", "Numero", "Digito", "Vendedor", "CondPago", "ClienProve"})
                T(c) = F(c).AsString();
            T("FechaEmi") = F("FechaEmi");
            T("FechaVct") = F("FechaVct");
            for (const char* c : {"TotalOp", "Descto", "Neto", "Ila", "Iva", "Total", "Pagado"})
                T(c) = TextoNumero(F(c).AsFloat());
            T("Anticipo") = QStringLiteral("0");
            T("Debe") = T("DebeOld") = monto(total);
            T("Haber") = T("HaberOld") = monto(pagado);
            T("Saldo") = T("SaldoOld") = T("SaldoIni") = AlineaTexto(QStringLiteral("0"), QStringLiteral("D"), 10);
            T("PPSPagada") = QStringLiteral("0");
            T("PPSMonto") = QStringLiteral("0");
            T("Estado") = e.estado;
            T("TipPago") = e.tipPago;
            T("Descrip") = e.descrip;
        });
    }
    tr.Confirma();
    modelo_->Reinicia();
    // Leaves the cursor on the first invoice, which is the one BitAceptarClick falls back on when
    // the grid has no current row.
    t.First();
}

// Accepts even when the list is empty, in which case Parametro23 is not touched. The caller
// therefore has to look at Parametro23, not at the dialog result, to know whether an invoice was
// chosen.
void TFInfFactura::BitAceptarClick()
{
    const int fila = modelo_->FilaActual();
    if (fila >= 0)
        modelo_->IrAFila(fila);
    if (!Facturas().IsEmpty() && !Facturas().Eof())
        Parametro23 = Facturas().FieldByName(QStringLiteral("Numero")).AsString();
    accept();
}
