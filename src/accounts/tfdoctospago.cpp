/*
 * Splits the amount in Parametro12 into payment documents held in TblDocTmp. Enter on the due date
 * or on the last field leads to EvalCrearTemp, directly or through the credit check of
 * VerificaCredito, which gathers the fields into a DivisionDocumentos, creates the rows and works
 * out their interest. The user can then correct a row with BitModificaClick, and BitAceptarClick
 * closes the dialog when the rows add up to Parametro12. The answer travels in Parametro4, "Si" or
 * "No", while the documents stay in the table for the caller.
 */
#include "accounts/tfdoctospago.h"

#include "accounts/camposcuentas.h"
#include "accounts/doctospago.h"
#include "accounts/grillascuentas.h"
#include "accounts/tfmoddoctos.h"
#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"

#include <QCheckBox>
#include <QFrame>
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

const char* const kTipoNoEncontradoSalidaDoctos = "Codigo de Documento de pago, no encontrado en archivo de Documentos. . .";
const char* const kTipoNoEncontradoAceptaDoctos = "Codigo de Documentos de pago, no encontrado en archivo de documentos...";
const char* const kSinNumeroDoctos = "Debe ingresar numero de documento.";
const char* const kSinTipoDoctos = "Debe seleccionar documento de pago, para activar esta opcion. . .";

// Looks up the name for a code in a table keyed by Codigo, here OtDocPago or Bancos. An empty
// result can mean a blank code, a missing row or a row with no name, so callers that must tell
// these apart pass existe, which becomes true when the row is found.
QString NombreDoctoPago(const QString& tabla, const QString& codigo, bool* existe = nullptr)
{
    if (existe)
        *existe = false;
    if (codigo.trimmed().isEmpty())
        return {};
    CursorPropio c(PathDatos, tabla, QStringLiteral("Codigo"));
    if (!c.tabla.FindKey({codigo.trimmed()}))
        return {};
    if (existe)
        *existe = true;
    return c.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
}

// The holder's name: the pair first, then the RUT alone.
QString NombreTitularDoctos(const QString& clienProv)
{
    const QString tabla = clienProv == QLatin1String("PRO") ? QStringLiteral("Proveedor") : QStringLiteral("Clientes");
    CursorPropio c(PathDatos, tabla, QStringLiteral("Codigo;CodAux"));
    if (c.tabla.FindKey({RutActual, CodAuxActual}) || c.tabla.FindKey({RutActual}))
        return c.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    return {};
}

// The dialog handles F7 and F8 in its event filter, and a filter sees events just for the widgets
// it is installed on. A field created without this line would not answer those keys.
QLineEdit* EdicionDoctosPago(QWidget* padre, const char* nombre, int largo, int ancho)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    e->setFixedWidth(ancho);
    e->installEventFilter(padre);
    return e;
}

}  // namespace

TFDoctosPago::TFDoctosPago(QWidget* parent) : QDialog(parent), TblDocTmp(this, QStringLiteral("TblDocTmp"))
{
    setObjectName(QStringLiteral("FDoctosPago"));
    setWindowTitle(QStringLiteral("Desglose documentos de pago"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QLabel(QStringLiteral("Detalle documentos de pago"), this);
    cabecera->setObjectName(QStringLiteral("PnCabecera"));
    cabecera->setAlignment(Qt::AlignCenter);
    cabecera->setFrameShape(QFrame::Panel);
    cabecera->setFrameShadow(QFrame::Raised);
    cabecera->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px"));
    raiz->addWidget(cabecera);

    auto* g = new QGridLayout;
    EdDocPago = EdicionDoctosPago(this, "EdDocPago", 6, 60);
    SpDocPago = LupaControl(this, "SpDocPago", QStringLiteral("F7 = Documentos de pago"));
    StNomDocPago = PanelControl(this, "StNomDocPago", 180);
    EdBanco = EdicionDoctosPago(this, "EdBanco", 10, 60);
    SpBanco = LupaControl(this, "SpBanco", QStringLiteral("F8 = Bancos"));
    StNomBanco = PanelControl(this, "StNomBanco", 180);
    EdNumero = EdicionDoctosPago(this, "EdNumero", 12, 100);
    EdCantidad = EdicionDoctosPago(this, "EdCantidad", 3, 60);
    EdVencimiento = EdicionDoctosPago(this, "EdVencimiento", 10, 100);
    EdDias = EdicionDoctosPago(this, "EdDias", 4, 60);
    EdFactor = EdicionDoctosPago(this, "EdFactor", 10, 100);
    EdAplicar = EdicionDoctosPago(this, "EdAplicar", 4, 60);
    LbDias = new QLabel(QStringLiteral("Vecimientos cada:"), this);
    LbFactor = new QLabel(QStringLiteral("Factor de Interes diario:"), this);
    LbAplicar = new QLabel(QStringLiteral("Aplicar despues de  "), this);
    int f = 0;
    g->addWidget(new QLabel(QStringLiteral("Documento de Pago:"), this), f, 0);
    g->addWidget(EdDocPago, f, 1);
    g->addWidget(SpDocPago, f, 2);
    g->addWidget(StNomDocPago, f++, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Banco:"), this), f, 0);
    g->addWidget(EdBanco, f, 1);
    g->addWidget(SpBanco, f, 2);
    g->addWidget(StNomBanco, f++, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Numero 1er. documento:"), this), f, 0);
    g->addWidget(EdNumero, f++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Cantidad de documentos:"), this), f, 0);
    g->addWidget(EdCantidad, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha 1er. Vencimiento:"), this), f, 0);
    g->addWidget(EdVencimiento, f++, 1, 1, 2);
    g->addWidget(LbDias, f, 0);
    g->addWidget(EdDias, f, 1);
    g->addWidget(new QLabel(QStringLiteral("dias"), this), f++, 2, 1, 2);
    g->addWidget(LbFactor, f, 0);
    g->addWidget(EdFactor, f++, 1, 1, 2);
    g->addWidget(LbAplicar, f, 0);
    g->addWidget(EdAplicar, f, 1);
    g->addWidget(new QLabel(QStringLiteral("dias"), this), f++, 2, 1, 2);
    g->setColumnStretch(4, 1);
    raiz->addLayout(g);

    DbGrilla = new QTableView(this);
    DbGrilla->setObjectName(QStringLiteral("DbGrilla"));
    DbGrilla->installEventFilter(this);
    raiz->addWidget(DbGrilla, 1);

    auto* pie = new QHBoxLayout;
    BitModifica = new QPushButton(QStringLiteral("Modifica"), this);
    BitModifica->setObjectName(QStringLiteral("BitModifica"));
    ChkPrimeroAlDia = new QCheckBox(QStringLiteral("Primero al dia"), this);
    ChkPrimeroAlDia->setObjectName(QStringLiteral("ChkPrimeroAlDia"));
    StPagado = PanelControl(this, "StPagado", 180);
    StPagado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StPagado->setMinimumWidth(120);
    StPagado->setStyleSheet(QStringLiteral("font-weight: bold"));
    pie->addWidget(BitModifica);
    pie->addWidget(ChkPrimeroAlDia);
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Pagado:"), this));
    pie->addWidget(StPagado);
    raiz->addLayout(pie);

    PnVerifica = new QLabel(QStringLiteral("Verificando Linea de Credito. Espere. . ."), this);
    PnVerifica->setObjectName(QStringLiteral("PnVerifica"));
    PnVerifica->setAlignment(Qt::AlignCenter);
    PnVerifica->setFrameShape(QFrame::Panel);
    PnVerifica->setStyleSheet(QStringLiteral("background: #ffffe0; font-weight: bold; padding: 8px"));
    PnVerifica->hide();
    raiz->addWidget(PnVerifica);

    // Push buttons in a QDialog are auto-default, so Enter in a field could otherwise press
    // Modifica instead of moving on.
    BitModifica->setAutoDefault(false);
    BitAceptar = BotonIcono(this, "BitAceptar", QStringLiteral("A&ceptar"), QStyle::SP_DialogApplyButton);
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("A&bandona"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(FilaBotones({BitAceptar, BitAbandona}));

    AlPulsar(SpDocPago, this, &TFDoctosPago::SpDocPagoClick);
    AlPulsar(SpBanco, this, &TFDoctosPago::SpBancoClick);
    AlPulsar(BitModifica, this, &TFDoctosPago::BitModificaClick);
    AlPulsar(BitAceptar, this, &TFDoctosPago::BitAceptarClick);
    AlPulsar(BitAbandona, this, &TFDoctosPago::BitAbandonaClick);
    // Wires a field to its exit handler. editingFinished comes both on Enter and on loss of focus,
    // so a handler may run twice for the same text and has to give the same result each time. The
    // bool that some handlers return is dropped here; it matters to the methods that call them
    // directly.
    auto alSalir = [this](QLineEdit* e, auto handler) {
        connect(e, &QLineEdit::editingFinished, this, [this, handler] { EjecutaProtegido([this, handler] { (this->*handler)(); }); });
    };
    alSalir(EdDocPago, &TFDoctosPago::EdDocPagoExit);
    alSalir(EdBanco, &TFDoctosPago::EdBancoExit);
    alSalir(EdNumero, &TFDoctosPago::EdNumeroExit);
    alSalir(EdCantidad, &TFDoctosPago::EdCantidadExit);
    alSalir(EdVencimiento, &TFDoctosPago::EdVencimientoExit);
    alSalir(EdDias, &TFDoctosPago::EdDiasExit);
    alSalir(EdFactor, &TFDoctosPago::EdFactorExit);
    alSalir(EdAplicar, &TFDoctosPago::EdAplicarExit);
    // EdVencimiento and EdAplicar are left out because Enter there may create the documents
    // instead of just moving the focus.
    for (QLineEdit* e : {EdDocPago, EdBanco, EdNumero, EdCantidad, EdDias, EdFactor})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(EdVencimiento, &QLineEdit::returnPressed, this,
            [this] { EjecutaProtegido([this] { EdVencimientoEnter(); }); });
    connect(EdAplicar, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { EdAplicarEnter(); }); });
    // Whether the term fields are open depends on both the quantity and this box, so a change of
    // the box runs the same rule as leaving the quantity.
    connect(ChkPrimeroAlDia, &QCheckBox::toggled, this, [this] { EjecutaProtegido([this] { EdCantidadExit(); }); });

    // The table is opened before the model is built on it, and the order has to be kept. The
    // column indexes used further down follow the field list given to the model, so 3 and 4 are
    // Monto and Interes.
    AbreTblDocTmp(TblDocTmp);
    Modelo = new ModeloTabla(TblDocTmp,
                             {{QStringLiteral("Secuencia"), QStringLiteral("Sec.")},
                              {QStringLiteral("DocIni"), QStringLiteral("Nr.Docto")},
                              {QStringLiteral("FecVct"), QStringLiteral("Vencimiento")},
                              {QStringLiteral("Monto"), QStringLiteral("Monto")},
                              {QStringLiteral("Interes"), QStringLiteral("Interes")}},
                             this);
    Modelo->Enlaza(DbGrilla);
    DbGrilla->setColumnWidth(0, 50);
    DbGrilla->setColumnWidth(1, 100);
    DbGrilla->setColumnWidth(2, 100);
    DbGrilla->horizontalHeader()->setStretchLastSection(true);
    AlineaDerecha(DbGrilla, {3, 4});
    resize(560, 560);
    setFixedSize(size());
}

// Modelo was built on TblDocTmp, which is a member of this dialog. Left to its parent, it would be
// deleted in the QObject destructor, after the members are gone, so it is deleted here first and
// the table is closed afterwards.
TFDoctosPago::~TFDoctosPago()
{
    delete Modelo;
    Modelo = nullptr;
    Cierra();
}

void TFDoctosPago::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFDoctosPago::reject()
{
    // Esc anywhere abandons.
    Parametro4 = QStringLiteral("No");
    GeneraCtaCte = QStringLiteral("No");
    QDialog::reject();
}

// Runs from the destructor however the dialog ended, so GeneraCtaCte is "No" by then. cerrada_
// makes a second call do nothing.
void TFDoctosPago::Cierra()
{
    if (cerrada_)
        return;
    cerrada_ = true;
    GeneraCtaCte = QStringLiteral("No");
    TblDocTmp.Close();
}

bool TFDoctosPago::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (objeto == DbGrilla && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            EjecutaProtegido([this] { DbGrillaEnter(); });
            // Consuming the key keeps Enter from reaching the dialog, where it could press the
            // default button.
            return true;
        }
        // F7 and F8 do not look at objeto, so the document list and the bank list open from
        // whichever filtered widget has the focus.
        if (tecla == Qt::Key_F7) {
            EjecutaProtegido([this] { SpDocPagoClick(); });
            return true;
        }
        if (tecla == Qt::Key_F8) {
            EjecutaProtegido([this] { SpBancoClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

// Sets the starting values for one document due today with 30 days between due dates. The number
// starts at 0, which EdNumeroExit refuses, so the user has to type one before documents can be
// created. Setting text from code does not raise editingFinished, so the document name is looked
// up here and the term fields are closed explicitly. BitAceptar stays disabled until rows are
// built or Enter is pressed on the grid.
void TFDoctosPago::FormActivate()
{
    StPagado->setText(FormateaMiles(QString::number(EnteroTexto(Parametro12))));
    EdCantidad->setText(QStringLiteral("1"));
    EdNumero->setText(QStringLiteral("0"));
    EdDias->setText(QStringLiteral("30"));
    EdFactor->setText(QStringLiteral("0"));
    EdAplicar->setText(QStringLiteral("0"));
    HabilitaPlazos(false);
    EdVencimiento->setText(EscribeFechaCorta(RelojVenta::Hoy()));
    sDocPago = QStringLiteral("02");
    EdDocPago->setText(sDocPago);
    StNomDocPago->setText(NombreDoctoPago(QStringLiteral("OtDocPago"), sDocPago));
    BitAceptar->setEnabled(false);
    EdDocPago->setFocus();
}

void TFDoctosPago::HabilitaPlazos(bool habilita)
{
    for (QLineEdit* e : {EdDias, EdFactor, EdAplicar}) {
        e->setEnabled(habilita);
        e->setStyleSheet(habilita ? QString() : QStringLiteral("background: silver"));
    }
    for (QLabel* l : {LbDias, LbFactor, LbAplicar})
        l->setEnabled(habilita);
}

// Blank, zero or negative input counts as one document. The field takes 3 characters, so the value
// is at most 999 and the conversion to int cannot overflow.
int TFDoctosPago::Cantidad() const { return int(std::max<qint64>(1, EnteroTexto(EdCantidad->text()))); }

// Falls back to today when the text is not a date, so callers can compare the result without
// testing it.
QDate TFDoctosPago::PrimerVencimiento() const
{
    const QDate d = FechaDeTexto(EdVencimiento->text());
    return d.isValid() ? d : RelojVenta::Hoy();
}

// A blank code passes without a message and leaves sDocPago as it was; FaltaTipo stops it later,
// when Enter would create the documents. An unknown code clears the name, warns and returns the
// focus.
bool TFDoctosPago::EdDocPagoExit()
{
    const QString codigo = EdDocPago->text().trimmed();
    if (codigo.isEmpty())
        return true;
    sDocPago = codigo;
    bool existe = false;
    const QString nombre = NombreDoctoPago(QStringLiteral("OtDocPago"), codigo, &existe);
    if (!existe) {
        StNomDocPago->clear();
        Mensajes::Aviso(QString::fromLatin1(kTipoNoEncontradoSalidaDoctos));
        EdDocPago->setFocus();
        return false;
    }
    StNomDocPago->setText(nombre);
    return true;
}

// The bank is optional: a blank or unknown code just empties the name, with no message.
void TFDoctosPago::EdBancoExit() { StNomBanco->setText(NombreDoctoPago(QStringLiteral("Bancos"), EdBanco->text())); }

// Zero, negative or unreadable numbers are refused, and the false stops EvalCrearTemp. An accepted
// number is rewritten in the form NumeroDocumento gives it.
bool TFDoctosPago::EdNumeroExit()
{
    const qint64 numero = EnteroTexto(EdNumero->text());
    if (numero <= 0) {
        Mensajes::Aviso(QString::fromLatin1(kSinNumeroDoctos));
        EdNumero->setFocus();
        return false;
    }
    EdNumero->setText(NumeroDocumento(numero));
    return true;
}

void TFDoctosPago::EdCantidadExit()
{
    const int n = Cantidad();
    EdCantidad->setText(QString::number(n));
    // The terms are closed in one case: a single document with the box checked, which needs no
    // spacing or interest. One document with the box unchecked opens them, and so do 3 documents
    // with it checked.
    HabilitaPlazos(!(n <= 1 && ChkPrimeroAlDia->isChecked()));
}

bool TFDoctosPago::EdVencimientoExit()
{
    if (EdVencimiento->text().trimmed().isEmpty())
        EdVencimiento->setText(EscribeFechaCorta(RelojVenta::Hoy()));
    return FechaValidaEnCampo(EdVencimiento);
}

// The spacing between due dates is kept at 1 day or more, so a blank or 0 becomes 1.
void TFDoctosPago::EdDiasExit()
{
    const qint64 dias = ExtraeDigitos(EdDias->text()).toLongLong();
    EdDias->setText(QString::number(dias <= 0 ? 1 : dias));
}

// The 4 is the same precision EvalCrearTemp passes when it reads the factor back.
void TFDoctosPago::EdFactorExit() { EdFactor->setText(FormateaNumero(EdFactor->text(), 4)); }

void TFDoctosPago::EdAplicarExit() { EdAplicar->setText(ExtraeDigitos(EdAplicar->text())); }

// Returns true when the caller must stop: the document code is blank and the user has been told
// and sent back to it.
bool TFDoctosPago::FaltaTipo()
{
    if (!EdDocPago->text().trimmed().isEmpty())
        return false;
    Mensajes::Aviso(QString::fromLatin1(kSinTipoDoctos));
    EdDocPago->setFocus();
    return true;
}

// Decides whether the terms still have to be filled in. With several documents, or with the box
// unchecked, the focus moves on to them and nothing is created yet. A single document with the box
// checked has no terms, so creation starts here: directly when it is due today or earlier, through
// the credit check when it is due later.
void TFDoctosPago::EdVencimientoEnter()
{
    if (!EdVencimientoExit())
        return;
    if (Cantidad() > 1 || !ChkPrimeroAlDia->isChecked()) {
        // EdDias can still be disabled here, since FormActivate closes the terms and they open
        // when EdCantidad is left or the box changes. The focus then goes to the next widget that
        // can take it.
        if (EdDias->isEnabled())
            EdDias->setFocus();
        else
            focusNextChild();
        return;
    }
    if (FaltaTipo())
        return;
    if (PrimerVencimiento() <= RelojVenta::Hoy())
        EvalCrearTemp();
    else
        VerificaCredito();
}

// The last field of the form, so Enter here creates the documents. One document due by today skips
// the credit check; several documents go through it even when the first is due today.
void TFDoctosPago::EdAplicarEnter()
{
    EdAplicarExit();
    if (FaltaTipo())
        return;
    if (Cantidad() <= 1 && PrimerVencimiento() <= RelojVenta::Hoy())
        EvalCrearTemp();
    else
        VerificaCredito();
}

// The check applies to customer accounts, that is TipoCtaCte "CLI" with IndicadorCtaCte not 0;
// other cases go straight to creation. True means that credit did not stop the operation, not that
// rows were created, because EvalCrearTemp can still turn back on a bad number or date.
bool TFDoctosPago::VerificaCredito()
{
    if (TipoCtaCte != QLatin1String("CLI") || IndicadorCtaCte == 0) {
        EvalCrearTemp();
        return true;
    }
    PnVerifica->show();
    // The lookup blocks the event loop, so show() alone would not paint the notice in time;
    // repaint() draws it at once.
    PnVerifica->repaint();
    double limite = 0;
    {
        CursorPropio c(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
        if (c.tabla.FindKey({RutActual, CodAuxActual}))
            limite = c.tabla.FieldByName(QStringLiteral("LimiteCred")).AsFloat();
    }
    PnVerifica->hide();
    // The limit must be above the amount, not equal to it: with 100000 in Parametro12, a limit of
    // 100000 is refused and 100001 passes. A customer that is not found keeps a limit of 0 and is
    // refused as well.
    if (limite > double(EnteroTexto(Parametro12))) {
        Parametro4 = QStringLiteral("Si");
        EvalCrearTemp();
        return true;
    }
    Parametro4 = QStringLiteral("No");
    BitAceptar->setEnabled(false);
    return false;
}

// Turns the fields into rows of TblDocTmp. The number and the date are checked first because they
// can refuse, and then nothing has been written yet; the other exits just tidy their text.
void TFDoctosPago::EvalCrearTemp()
{
    // Fields the user did not leave are read as their exits would leave them.
    if (!EdNumeroExit() || !EdVencimientoExit())
        return;
    EdCantidadExit();
    EdDiasExit();
    EdFactorExit();
    EdAplicarExit();
    DivisionDocumentos d;
    d.monto = EnteroTexto(Parametro12);
    d.cantidad = Cantidad();
    d.primerNumero = EnteroTexto(EdNumero->text());
    d.dias = int(EnteroTexto(EdDias->text()));
    d.primeroAlDia = ChkPrimeroAlDia->isChecked();
    d.primerVencimiento = PrimerVencimiento();
    d.hoy = RelojVenta::Hoy();
    d.tipoDoc = sDocPago;
    d.banco = EdBanco->text().trimmed();
    d.clienProv = ClienProvDeModo(Parametro13);
    d.codigo = RutActual;
    d.codAux = CodAuxActual;
    d.nombre = NombreTitularDoctos(d.clienProv);
    // The rows must exist before CalculaInteres can work on them, and both calls get the same
    // first due date. The model is reloaded afterwards because the table was filled behind its
    // back.
    CreaDocumentos(TblDocTmp, d);
    CalculaInteres(TblDocTmp, NumeroTexto(EdFactor->text(), 4), int(EnteroTexto(EdAplicar->text())),
                   d.primerVencimiento);
    TblDocTmp.First();
    Modelo->Reinicia();
    Modelo->MuestraActual();
    BitAceptar->setEnabled(true);
    DbGrilla->setFocus();
}

// Edits the current row through TFModDoctos, which takes and returns the number, due date and
// amount in Parametro1, 2 and 3. Those globals are shared, so their values are saved and put back
// before the first return that follows the dialog. The total is not compared here; BitAceptarClick
// does that.
void TFDoctosPago::BitModificaClick()
{
    TTable& t = TblDocTmp;
    if (t.IsEmpty())
        return;
    const QString p1 = Parametro1, p2 = Parametro2, p3 = Parametro3;
    // Number and type are copied before the dialog opens, because together they are the key used
    // to find the row again.
    const QString numero = t.FieldByName(QStringLiteral("DocIni")).AsString();
    const QString tipo = t.FieldByName(QStringLiteral("TipoDoc")).AsString();
    Parametro1 = numero;
    Parametro2 = EscribeFechaCorta(t.FieldByName(QStringLiteral("FecVct")).AsDate());
    Parametro3 = t.FieldByName(QStringLiteral("SaldoFavor")).AsString();
    MuestraForma<TFModDoctos>();
    const QString nuevoNumero = Parametro1;
    const QDate vence = FechaDeTexto(Parametro2);
    const qint64 monto = EnteroTexto(Parametro3);
    Parametro1 = p1;
    Parametro2 = p2;
    Parametro3 = p3;

    // The row is found again by its key: a grid or timer may have moved the table.
    // A number another document of the type already has is refused before the
    // row is touched, so the row keeps its number.
    t.SetIndexFieldNames(QString::fromLatin1(kLlaveTblDocTmp));
    // The destructor restores the display order by Secuencia and refreshes the grid on each way
    // out, including the early returns and an exception. It is declared right after the index
    // change so that no path leaves the table in key order.
    struct VuelveAlOrden {
        TFDoctosPago* f;
        ~VuelveAlOrden()
        {
            f->TblDocTmp.SetIndexFieldNames(QStringLiteral("Secuencia"));
            f->Modelo->Refresca();
            f->Modelo->MuestraActual();
            f->DbGrilla->setFocus();
        }
    } vuelve{this};
    // The comparison comes first because an unchanged number would find its own row and be
    // refused. With documents 101 and 102 of the same type, changing 101 to 102 finds the other
    // row; the second FindKey then goes back to 101, so the grid shows the row the user was
    // editing.
    if (nuevoNumero != numero && t.FindKey({nuevoNumero, tipo})) {
        t.FindKey({numero, tipo});
        Mensajes::Aviso(QStringLiteral("Numero de documento ") + nuevoNumero +
                        QStringLiteral(" ya existe en el detalle. Verifique."));
        return;
    }
    if (!t.FindKey({numero, tipo}))
        return;
    // The amount is stored twice, formatted in Monto for the grid and as plain digits in
    // SaldoFavor, which this method reads the next time; both must change together. An invalid
    // date keeps the due date the row had.
    EscribeFila(t, false, [&] {
        t.FieldByName(QStringLiteral("DocIni")) = nuevoNumero;
        if (vence.isValid())
            t.FieldByName(QStringLiteral("FecVct")) = vence;
        t.FieldByName(QStringLiteral("Monto")) = FormateaMiles(QString::number(monto));
        t.FieldByName(QStringLiteral("SaldoFavor")) = QString::number(monto);
    });
}

// Enter on the grid moves on to BitAceptar and enables it without checking anything, since
// BitAceptarClick makes its own checks.
void TFDoctosPago::DbGrillaEnter()
{
    BitAceptar->setEnabled(true);
    BitAceptar->setFocus();
}

// Both checks run before a global is changed, so a refusal leaves the dialog open with its state
// intact. The lookup is made for existe alone and its name is discarded.
void TFDoctosPago::BitAceptarClick()
{
    bool existe = false;
    NombreDoctoPago(QStringLiteral("OtDocPago"), EdDocPago->text(), &existe);
    if (!existe) {
        Mensajes::Aviso(QString::fromLatin1(kTipoNoEncontradoAceptaDoctos));
        EdDocPago->setFocus();
        return;
    }
    // The sum must match exactly, because rows can be edited one by one: documents of 50000 and
    // 40000 against 100000 are refused until the missing 10000 is placed.
    if (SumaDocumentos(TblDocTmp) != EnteroTexto(Parametro12)) {
        Mensajes::Aviso(QStringLiteral("Sumatoria de documentos no cuadra con el valor a Pagar. . ."));
        DbGrilla->setFocus();
        return;
    }
    // GeneraCtaCte has to be tested before it is set to "No" below, or the notice would never
    // appear.
    if (GeneraCtaCte == QLatin1String("GeneraCtaCte"))
        Mensajes::Informa(QStringLiteral(
            "Los documentos de pago generados en esta transaccion, se veran reflejados\n\ren la Cuenta Corriente del "
            "Cliente, una vez grabada y cerrada la ventana\n\rprincipal de Cuentas x Pagar."));
    Parametro4 = QStringLiteral("Si");
    GeneraCtaCte = QStringLiteral("No");
    accept();
}

void TFDoctosPago::BitAbandonaClick() { reject(); }

void TFDoctosPago::SpDocPagoClick()
{
    // The choice comes back in CodigoHelp and NombreHelp; without one the fields keep their
    // values. sDocPago is set here as well because setText does not run the exit handler, and
    // EvalCrearTemp takes the type from sDocPago.
    if (EligeDeListaAyuda(QStringLiteral("DocPagos"), QString(), 1, DevuelveAyuda::Mantencion)) {
        EdDocPago->setText(CodigoHelp);
        StNomDocPago->setText(NombreHelp);
        sDocPago = CodigoHelp;
    }
    EdDocPago->setFocus();
}

// Unlike the document type, the bank has no copy to keep in step: EvalCrearTemp reads the code
// from the field. The focus goes to EdBanco whether or not a bank was chosen, even when F8 was
// pressed in another field.
void TFDoctosPago::SpBancoClick()
{
    if (EligeDeListaAyuda(QStringLiteral("Bancos"), QString(), 1, DevuelveAyuda::Mantencion)) {
        EdBanco->setText(CodigoHelp);
        StNomBanco->setText(NombreHelp);
    }
    EdBanco->setFocus();
}
