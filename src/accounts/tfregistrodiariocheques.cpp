/*
 * Runs two linked dialogs over the cheques of the working month. The register fills a work table
 * from RegistroChequesMes, and its entry fields pass the focus along on Enter until the name field
 * hands the cheque to TFCapInfPagoFactura. A double click opens the detail dialog, which fills its
 * own work table from DetalleChequesMes. The dialogs talk through the shared Parametro slots: the
 * caller sets them before MuestraForma, and Parametro14 brings back whether a cheque was deleted.
 * FormActivate has to run before the other steps, since it sets the month or the supplier they
 * query by. After a capture or a deletion the table is rebuilt whole.
 */
#include "accounts/tfregistrodiariocheques.h"

#include "accounts/gastoscheques.h"
#include "accounts/grillascuentas.h"
#include "accounts/tfcapinfpagofactura.h"
#include "core/caja_base.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/teclasforma.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"
#include "reports/tablatrabajo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Work table of the register, each field given as name, type and width. Monto is a C field because
// it holds the amount already grouped for the grid; totals are therefore added up from the numbers
// before they are formatted, not from this table.
const char* const kDefinicionRegistroCheques =
    "Proveedor  :C:15:0:NroCheque  :C:10:0:NVeses     :N:00:0:Fecha      :C:10:0:Ano        :C:04:0:"
    "Mes        :C:02:0:NumDoc     :C:10:0:Concepto   :C:60:0:Nombre     :C:60:0:Estado     :C:01:0:"
    "Monto      :C:15:0:";
const char* const kDefinicionDetalleCheques =
    "Proveedor  :C:15:0:NroCheque  :C:10:0:Secuencia  :N:00:0:NumDoc     :C:10:0:Fecha      :C:10:0:"
    "Concepto   :C:60:0:Nombre     :C:60:0:Estado     :C:01:0:Monto      :C:15:0:";

QString MilesRegistro(qint64 v) { return FormateaMiles(QString::number(v)); }

// The slots a caller leaves and the register borrows, given back on leaving.
class RespaldoParametros {
public:
    // The list is copied into a vector because the array behind an initializer_list dies once the
    // constructor call is over. Only the addresses are kept, so the strings must outlive this
    // object.
    explicit RespaldoParametros(std::initializer_list<QString*> campos) : campos_(campos)
    {
        for (QString* s : campos_)
            valores_ << *s;
    }
    // Runs on every way out of the block, a return or an exception included.
    ~RespaldoParametros()
    {
        // Both lists are paired by position: the value saved third goes back to the third address.
        for (int i = 0; i < campos_.size(); ++i)
            *campos_[i] = valores_[i];
    }

private:
    QVector<QString*> campos_;
    QStringList valores_;
};

}  // namespace

// The work table has to exist before the grid model, which is built over trabajo_->tabla. No
// cheque is read here; the grid stays empty until FormActivate calls CargaDetalle.
TFRegistroDiarioCheques::TFRegistroDiarioCheques(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRegistroDiarioCheques"));
    setWindowTitle(QStringLiteral("Registros de Documentos"));
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Registro diario de Documentos"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    auto* g = new QGridLayout;
    EdNumero = EditControl(this, "EdNumero", 10);
    EdMonto = EditControl(this, "EdMonto", 15);
    EdMonto->setAlignment(Qt::AlignRight);
    // Locked until EdNumeroEnter accepts a number, so the amount cannot be typed first.
    EdMonto->setReadOnly(true);
    EdFechaEmi = EditControl(this, "EdFechaEmi", 10);
    EdFechaVct = EditControl(this, "EdFechaVct", 10);
    EdRut = EditControl(this, "EdRut", 15);
    EdNombre = EditControl(this, "EdNombre", 60);
    BitProveedor = new QToolButton(this);
    BitProveedor->setObjectName(QStringLiteral("BitProveedor"));
    BitProveedor->setText(QStringLiteral("..."));
    // A click here leaves the focus in the field being edited, so that field's editingFinished
    // does not fire and a half typed rut is not checked before the list opens.
    BitProveedor->setFocusPolicy(Qt::NoFocus);
    CbTipoDocto = new QComboBox(this);
    CbTipoDocto->setObjectName(QStringLiteral("CbTipoDocto"));
    CbTipoDocto->addItem(QStringLiteral("Cheque"));
    CbTipoDocto->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel(QStringLiteral("Num.Documento:"), this), 0, 0);
    g->addWidget(EdNumero, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo Docto."), this), 0, 2);
    g->addWidget(CbTipoDocto, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Monto:"), this), 1, 0);
    g->addWidget(EdMonto, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha Emi."), this), 2, 0);
    g->addWidget(EdFechaEmi, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Fec.Vcto."), this), 2, 2);
    g->addWidget(EdFechaVct, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Rut:"), this), 3, 0);
    g->addWidget(EdRut, 3, 1);
    g->addWidget(BitProveedor, 3, 2, Qt::AlignLeft);
    raiz->addLayout(g);
    auto* razon = new QGroupBox(QStringLiteral("Razon Social"), this);
    auto* rz = new QHBoxLayout(razon);
    rz->addWidget(EdNombre);
    raiz->addWidget(razon);

    trabajo_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionRegistroCheques), QStringLiteral("Proveedor"),
                                              QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    // Shows the rows by supplier name instead of by the Proveedor key.
    trabajo_->tabla.SetIndexFieldNames(QStringLiteral("Nombre"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloTabla(trabajo_->tabla,
                              {{QStringLiteral("NVeses"), QStringLiteral("N/Veses")},
                               {QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                               {QStringLiteral("Monto"), QStringLiteral("Monto")}},
                              this);
    modelo_->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(0, 60);
    DBGrid1->setColumnWidth(1, 300);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Positions counted from 0 in the model's column list, N/Veses and Monto; they must follow any
    // change of that list.
    AlineaDerecha(DBGrid1, {0, 2});
    raiz->addWidget(DBGrid1, 1);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total:"), this));
    StTotal = new QLabel(QStringLiteral("0"), this);
    StTotal->setObjectName(QStringLiteral("StTotal"));
    StTotal->setMinimumWidth(110);
    StTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->addWidget(StTotal);
    raiz->addLayout(total);
    BitOk = BotonControl(this, "BitOk", QStringLiteral("&Ok"));
    BitImprime = BotonIcono(this, "BitImprime", QStringLiteral("Imprime"), QStyle::SP_FileDialogDetailedView,
                            QStringLiteral("Imprime un documento ya ingrezado"));
    BitSalir = BotonIcono(this, "BitSalir", QStringLiteral("Salir"), QStyle::SP_DialogCloseButton);
    raiz->addLayout(BotonesAlAncho({BitOk, BitImprime, BitSalir}));

    connect(BitSalir, &QPushButton::clicked, this, &QDialog::reject);
    AlPulsar(BitImprime, this, &TFRegistroDiarioCheques::BitImprimeClick);
    // Slots that reach the tables go through EjecutaProtegido, because an exception must not
    // escape into Qt's event loop.
    connect(BitProveedor, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { BuscaProveedor(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { DBGrid1DblClick(); }); });
    // Leaving the field rewrites it as a plain integer, 00120 becoming 120, so that ExisteCheque
    // compares the same text however the number was typed.
    connect(EdNumero, &QLineEdit::editingFinished, this,
            [this] { EdNumero->setText(QString::number(EnteroTexto(EdNumero->text()))); });
    connect(EdMonto, &QLineEdit::editingFinished, this,
            [this] { EdMonto->setText(MilesRegistro(EnteroTexto(EdMonto->text()))); });
    for (QLineEdit* e : {EdFechaEmi, EdFechaVct})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            EjecutaProtegido([e] { e->setText(ValidaFecha(e->text())); });
        });
    connect(EdRut, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdRutExit(); }); });
    // Returning true marks the key as used; false leaves it unhandled here, as happens with Enter
    // in the date fields and on the buttons. Escape is tested first, so it closes the dialog from
    // any watched control.
    auto* teclas = new TeclasForma(this, [this](QWidget* control, int tecla) {
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (control == EdNombre) {
            if (enter)
                EdNombreEnter();
            else
                return false;
            return true;
        }
        if (!enter)
            return false;
        if (control == EdNumero)
            EdNumeroEnter();
        else if (control == EdMonto)
            EdMontoEnter();
        else if (control == EdRut)
            EdRutEnter();
        else
            return false;
        return true;
    });
    teclas->Vigila({EdNumero, EdMonto, EdFechaEmi, EdFechaVct, EdRut, EdNombre, BitOk, BitSalir, BitImprime});
    resize(560, 520);
    setFixedSize(size());
}

// Defined here and not in the header, where TablaTrabajo is only declared: unique_ptr needs the
// complete type to delete it.
TFRegistroDiarioCheques::~TFRegistroDiarioCheques() = default;

TTable& TFRegistroDiarioCheques::Registro() { return trabajo_->tabla; }

void TFRegistroDiarioCheques::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// The month shown comes from the working date, while the dates proposed for a new cheque come from
// RelojVenta::Hoy, so the two may fall in different months. ano_ and mes_ must be set before
// CargaDetalle, which would otherwise ask for year 0, month 0.
void TFRegistroDiarioCheques::FormActivate()
{
    const QDate mes = FechaTrabajo();
    ano_ = mes.year();
    mes_ = mes.month();
    Parametro10 = QString::number(ano_);
    Parametro22 = QString::number(mes_);
    const QString hoy = EscribeFechaCorta(RelojVenta::Hoy());
    EdFechaEmi->setText(hoy);
    EdFechaVct->setText(hoy);
    CargaDetalle();
    EdNumero->setFocus();
}

// Rebuilds the table from nothing instead of patching rows, so the count, the sum per supplier and
// the total change together. In a month without cheques the loop does not run, leaving an empty
// grid and a total of 0.
void TFRegistroDiarioCheques::CargaDetalle()
{
    trabajo_->Vacia();
    qint64 total = 0;
    TTable& t = Registro();
    TransaccionDatos tr(PathTemporal);
    for (const FilaRegistroCheques& f : RegistroChequesMes(ano_, mes_)) {
        EscribeFila(t, true, [&] {
            const auto T = [&](const char* c) { return t.FieldByName(QLatin1String(c)); };
            T("Proveedor") = f.proveedor;
            T("NVeses") = f.cheques;
            T("NroCheque") = f.nroCheque;
            T("Fecha") = f.fecha;
            T("Ano") = QString::number(ano_);
            T("Mes") = QString::number(mes_);
            T("NumDoc") = f.numDoc;
            T("Concepto") = f.concepto;
            T("Nombre") = f.nombre;
            T("Monto") = MilesRegistro(f.monto);
        });
        // Adds the raw number: suppliers with 150000 and 80000 give 230000.
        total += f.monto;
    }
    // The rows are confirmed before the model is reset, so the grid reads the finished set. The
    // cursor then goes to the last supplier in name order.
    tr.Confirma();
    StTotal->setText(MilesRegistro(total));
    modelo_->Reinicia();
    t.Last();
    modelo_->MuestraActual();
}

// First step of the chain number, amount, issue date. A number below 1 keeps the focus here and
// leaves the amount as it was; an accepted one unlocks EdMonto, which then stays unlocked while
// the dialog lives.
bool TFRegistroDiarioCheques::EdNumeroEnter()
{
    const qint64 numero = EnteroTexto(EdNumero->text());
    EdNumero->setText(QString::number(numero));
    if (numero < 1) {
        Mensajes::Aviso(QStringLiteral("Debe ingrezar numero de Cheque."));
        EdNumero->setFocus();
        return false;
    }
    EdMonto->setReadOnly(false);
    EdMonto->setFocus();
    return true;
}

// Zero and negative amounts are refused. An accepted one is shown grouped, and EdNombreEnter turns
// it back into a number with EnteroTexto before passing it on.
bool TFRegistroDiarioCheques::EdMontoEnter()
{
    const qint64 monto = EnteroTexto(EdMonto->text());
    if (monto <= 0) {
        Mensajes::Aviso(QStringLiteral("Debe ingrezar Monto del documento."));
        EdMonto->setFocus();
        return false;
    }
    EdMonto->setText(MilesRegistro(monto));
    EdFechaEmi->setFocus();
    return true;
}

// Searches by Codigo alone although the index also holds CodAux, so the code is enough to bring up
// a name. An unknown code empties the name and keeps the focus, so Enter does not lead on to the
// capture.
bool TFRegistroDiarioCheques::EdRutEnter()
{
    CursorPropio prov(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    const QString rut = ExtraeDigitos(EdRut->text());
    if (prov.tabla.FindKey({rut})) {
        EdNombre->setText(prov.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        EdNombre->setFocus();
        return true;
    }
    EdNombre->clear();
    EdRut->setFocus();
    return false;
}

// A number is refused only for the same supplier: with cheque 120 recorded for one, 120 for
// another passes. An empty rut returns true so the field can be left blank for now; EdNombreEnter
// stops it later with its own test.
bool TFRegistroDiarioCheques::EdRutExit()
{
    if (EdRut->text().trimmed().isEmpty())
        return true;
    EdRut->setText(ExtraeDigitos(EdRut->text()));
    if (ExisteCheque(EdRut->text(), EdNumero->text().trimmed())) {
        Mensajes::Aviso(QStringLiteral("Numero de cheque ya ingresado para el proveedor indicado."));
        EdNumero->setFocus();
        return false;
    }
    return true;
}

// Filling the fields with setText does not fire editingFinished, so choosing a supplier does not
// by itself check for a repeated cheque; EdNombreEnter does that before the capture. A cancelled
// list leaves the fields untouched.
void TFRegistroDiarioCheques::BuscaProveedor()
{
    if (!EligeDeListaAyuda(QStringLiteral("Proveedores"), QStringLiteral("Proveedores"), 1))
        return;
    EdRut->setText(CodigoHelp);
    EdNombre->setText(NombreHelp);
    EdNombre->setFocus();
}

// The name can be reached with the mouse, skipping the Enter chain, so number, amount and rut are
// tested again; if one is missing the focus goes back to the start without a message. EdRutExit is
// repeated because the number may have changed after the rut was left.
void TFRegistroDiarioCheques::EdNombreEnter()
{
    if (EnteroTexto(EdNumero->text()) < 1 || EnteroTexto(EdMonto->text()) <= 0 || EdRut->text().trimmed().isEmpty()) {
        EdNumero->setFocus();
        return;
    }
    if (!EdRutExit())
        return;
    {
        // Parametro22 holds the month since FormActivate and is lent here to the amount. The inner
        // block ends the loan as soon as the capture closes, before the register is reloaded.
        RespaldoParametros respaldo({&Parametro22, &Parametro12, &Parametro27, &Parametro13, &Parametro29, &Parametro15});
        Parametro22 = QString::number(EnteroTexto(EdMonto->text()));
        Parametro12 = EdNombre->text();
        Parametro27 = EdRut->text().trimmed();
        Parametro13 = EdNumero->text().trimmed();
        Parametro29 = EdFechaVct->text();
        Parametro15 = EdFechaEmi->text();
        // Tells the capture form to take a new cheque; the detail dialog opens the same form with
        // "Ver".
        ModoLlamada = QStringLiteral("Crea");
        MuestraForma<TFCapInfPagoFactura>();
    }
    // Done whether or not the capture was completed, since its outcome is not looked at.
    CargaDetalle();
    EdNumero->setFocus();
}

// Parametro14 serves as the answer: it goes in as "0", TFDetalleDoctos turns it into "1" after a
// deletion, and it must be read before its old value is put back. The register is reloaded only on
// "1".
void TFRegistroDiarioCheques::DBGrid1DblClick()
{
    const int fila = modelo_->FilaActual();
    if (fila < 0)
        return;
    // FieldByName reads at the table's cursor, so the cursor must first be moved to the row
    // selected in the grid.
    modelo_->IrAFila(fila);
    RespaldoParametros respaldo({&Parametro12, &Parametro15, &Parametro13});
    Parametro12 = Registro().FieldByName(QStringLiteral("Concepto")).AsString();
    Parametro15 = Registro().FieldByName(QStringLiteral("Proveedor")).AsString();
    Parametro13 = Registro().FieldByName(QStringLiteral("NroCheque")).AsString();
    const QString antes14 = Parametro14;
    Parametro14 = QStringLiteral("0");
    MuestraForma<TFDetalleDoctos>();
    const bool cambio = Parametro14 == u"1";
    Parametro14 = antes14;
    if (cambio)
        CargaDetalle();
}

// Writes year and month again because the slots are shared and may have changed since
// FormActivate. ModoLlamada tells the preparer which listing is wanted, so it has to be set before
// the command runs.
void TFRegistroDiarioCheques::BitImprimeClick()
{
    ModoLlamada = QStringLiteral("GastosChexDia");
    Parametro28 = QStringLiteral("Del Dia");
    Parametro10 = QString::number(ano_);
    Parametro22 = QString::number(mes_);
    Comandos::Ejecuta(QStringLiteral("TFPreparaFile"));
}

// ---------------------------------------------------------------------------

TFDetalleDoctos::TFDetalleDoctos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDetalleDoctos"));
    setWindowTitle(QStringLiteral("Detalle de Cheques"));
    auto* raiz = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Razon Social:"), this));
    StRazonSocial = new QLabel(this);
    StRazonSocial->setObjectName(QStringLiteral("StRazonSocial"));
    cab->addWidget(StRazonSocial, 1);
    raiz->addLayout(cab);
    // The key also gives the order of the rows. NroCheque is text, so it sorts by characters: 1000
    // comes before 999.
    trabajo_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionDetalleCheques),
                                              QStringLiteral("Proveedor;NroCheque;Secuencia"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloTabla(trabajo_->tabla,
                              {{QStringLiteral("NroCheque"), QStringLiteral("Cheques")},
                               {QStringLiteral("Monto"), QStringLiteral("Monto")},
                               {QStringLiteral("Fecha"), QStringLiteral("Fecha")},
                               {QStringLiteral("Concepto"), QStringLiteral("Concepto")}},
                              this);
    modelo_->Enlaza(DBGrid1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    AlineaDerecha(DBGrid1, {1});
    raiz->addWidget(DBGrid1, 1);
    auto* pie = new QHBoxLayout;
    StCantidad = new QLabel(QStringLiteral("0"), this);
    StCantidad->setObjectName(QStringLiteral("StCantidad"));
    StTotal = new QLabel(QStringLiteral("0"), this);
    StTotal->setObjectName(QStringLiteral("StTotal"));
    pie->addWidget(new QLabel(QStringLiteral("Cantidad:"), this));
    pie->addWidget(StCantidad);
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Total:"), this));
    pie->addWidget(StTotal);
    raiz->addLayout(pie);
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("Abandona"), QStyle::SP_DialogCancelButton);
    BitElimina = BotonIcono(this, "BitElimina", QStringLiteral("Elimina"), QStyle::SP_TrashIcon);
    raiz->addLayout(BotonesAlAncho({BitElimina, BitAbandona}));
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    AlPulsar(BitElimina, this, &TFDetalleDoctos::BitEliminaClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { DBGrid1DblClick(); }); });
    resize(520, 360);
}

TFDetalleDoctos::~TFDetalleDoctos() = default;

TTable& TFDetalleDoctos::Detalle() { return trabajo_->tabla; }

void TFDetalleDoctos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// The supplier is copied to proveedor_ so that reloads and deletions keep to it even if
// Parametro15 changes while the dialog is open.
void TFDetalleDoctos::FormActivate()
{
    proveedor_ = Parametro15;
    CargaDetalle();
    StRazonSocial->setText(Parametro15 + QStringLiteral("  ") + Parametro12);
    BitAbandona->setFocus();
}

void TFDetalleDoctos::CargaDetalle()
{
    trabajo_->Vacia();
    const QDate mes = FechaTrabajo();
    int lineas = 0;
    qint64 total = 0;
    TTable& t = Detalle();
    TransaccionDatos tr(PathTemporal);
    // The query runs once, before the first pass, and also fills lineas. StCantidad shows that
    // figure and not the number of passes made here.
    for (const FilaDetalleCheques& f : DetalleChequesMes(proveedor_, mes.year(), mes.month(), &lineas)) {
        EscribeFila(t, true, [&] {
            const auto T = [&](const char* c) { return t.FieldByName(QLatin1String(c)); };
            T("Proveedor") = proveedor_;
            T("NroCheque") = f.nroCheque;
            T("Secuencia") = f.secuencia;
            T("NumDoc") = f.numDoc;
            T("Fecha") = f.fecha;
            T("Concepto") = f.concepto;
            T("Nombre") = f.nombre;
            T("Monto") = MilesRegistro(f.monto);
        });
        total += f.monto;
    }
    tr.Confirma();
    StCantidad->setText(QString::number(lineas));
    StTotal->setText(MilesRegistro(total));
    modelo_->Reinicia();
    t.Last();
    modelo_->MuestraActual();
}

// Parametro13 is overwritten without being saved here; when the register opened this dialog, its
// RespaldoParametros puts the slot back on return.
void TFDetalleDoctos::DBGrid1DblClick()
{
    const int fila = modelo_->FilaActual();
    if (fila < 0)
        return;
    modelo_->IrAFila(fila);
    ModoLlamada = QStringLiteral("Ver");
    Parametro13 = Detalle().FieldByName(QStringLiteral("NroCheque")).AsString();
    MuestraForma<TFCapInfPagoFactura>();
}

// The row is noted before the key is asked for and the cursor is moved to it afterwards, so the
// cheque deleted is the one selected when the button was pressed. Without a row or without
// authorization nothing changes.
void TFDetalleDoctos::BitEliminaClick()
{
    const int fila = modelo_->FilaActual();
    if (fila < 0 || Detalle().IsEmpty())
        return;
    Parametro16.clear();
    if (!ComandosMenu::AutorizaClave(QStringLiteral("A")))
        return;
    modelo_->IrAFila(fila);
    // The whole cheque goes: deleting one line would leave it unbalanced.
    EliminaCheque(proveedor_, Detalle().FieldByName(QStringLiteral("NroCheque")).AsString());
    // Set only once EliminaCheque has returned, so a deletion that throws does not make the
    // register reload.
    Parametro14 = QStringLiteral("1");
    CargaDetalle();
}
