/*
 * Issues an invoice written by hand: a customer, free text and a net amount become a header row in
 * Facturas and a printed form. BitImprimeClick drives the work: it recalculates the amounts, has
 * TFDatFactura confirm the customer when Parametro10 is "CLI", stores the header through
 * GrabaCabecera and passes the text to ImprimeDoctoFormato. These steps talk through global
 * variables, some of which change meaning between calls, so the order of the assignments matters.
 * While the form is open a timer keeps the proposed number in step with the stored counter.
 * Closing stops the timer and restores ManejaObs.
 */
#include "payment/tffacturaeventos.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/doctoscomun.h"
#include "payment/impresiondoctos.h"
#include "payment/tfdatfactura.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/piezasforma.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tffacturaeventos_detail {

QLineEdit* CampoEvento(QWidget* padre, const char* nombre, int largo, bool soloLectura = false)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    e->setReadOnly(soloLectura);
    return e;
}

// The amounts are kept only as text in the fields, so the handlers read them back through here:
// first brought to zero decimals, then converted to a whole number.
qint64 Entero(const QLineEdit* campo)
{
    return EnteroTexto(FormateaNumero(campo->text(), 0));
}

// Shown after GrabaCabecera has refused a number. For a customer document the counter has already
// moved on by then, which is why pressing print again can succeed.
QString TextoNumeroUsado(const QString& numero)
{
    const QString tipo = QStringLiteral("Factura");
    const QString fin = QStringLiteral("\r\n");
    return tipo + QStringLiteral(" Nr.: ") + numero + QStringLiteral(", ya registrada en archivo.") + fin +
           QStringLiteral("El sistema intentara grabar con el siguiente numero de ") + tipo + QStringLiteral(" valido.") +
           fin + QStringLiteral("Si no logra grabar, puede ingresar manualmente el nuevo numero de ") + tipo +
           QStringLiteral(".") + fin + QStringLiteral("Vuelva a presionar el boton Imprime, o presione F5, para imprimir.");
}

}  // namespace tffacturaeventos_detail

TFFacturaEventos::TFFacturaEventos(QWidget* parent) : QDialog(parent)
{
    using namespace tffacturaeventos_detail;
    setObjectName(QStringLiteral("FFacturaEventos"));
    setWindowTitle(QStringLiteral("Emision de Documentacion Manual"));
    auto* raiz = new QVBoxLayout(this);

    auto* arriba = new QHBoxLayout;
    RbFactura = new QRadioButton(QStringLiteral("Factura"), this);
    RbFactura->setObjectName(QStringLiteral("RbFactura"));
    arriba->addWidget(RbFactura);
    arriba->addStretch();
    raiz->addLayout(arriba);

    auto* g = new QGridLayout;
    LbCliente = new QLabel(QStringLiteral("Cliente:"), this);
    EdCodigo = CampoEvento(this, "EdCodigo", 15);
    EdCodigo->setToolTip(QStringLiteral("F8 Clientes, F9 Vendedores"));
    EdDigito = CampoEvento(this, "EdDigito", 10);
    EdDigito->setToolTip(QStringLiteral("Ingrese aqui el codigo adicional para este cliente"));
    BitClientes = new QPushButton(QStringLiteral("..."), this);
    BitClientes->setObjectName(QStringLiteral("BitClientes"));
    BitClientes->setToolTip(QStringLiteral("Selecciona Clientes"));
    BitClientes->setAutoDefault(false);
    EdDspCodigo = CampoEvento(this, "EdDspCodigo", 60, true);
    Edt_Numero = CampoEvento(this, "Edt_Numero", 10);
    EdFechaEmi = CampoEvento(this, "EdFechaEmi", 10);
    EdNomVendedor = CampoEvento(this, "EdNomVendedor", 60, true);
    g->addWidget(LbCliente, 0, 0);
    g->addWidget(EdCodigo, 0, 1);
    g->addWidget(EdDigito, 0, 2);
    g->addWidget(BitClientes, 0, 3);
    g->addWidget(EdDspCodigo, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Numero:"), this), 1, 0);
    g->addWidget(Edt_Numero, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 1, 2);
    g->addWidget(EdFechaEmi, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), this), 2, 0);
    g->addWidget(EdNomVendedor, 2, 1, 1, 4);
    g->setColumnStretch(4, 1);
    raiz->addLayout(g);

    GbContenido = new QGroupBox(QStringLiteral("Contenido de la Factura"), this);
    GbContenido->setObjectName(QStringLiteral("GbContenido"));
    auto* lc = new QVBoxLayout(GbContenido);
    const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A ruler of 8 times 10 digits, 80 columns, in the same fixed font as Memo1, so the user can
    // count the columns of the text below it.
    auto* regla = new QLabel(QStringLiteral("1234567890").repeated(8), GbContenido);
    regla->setFont(fija);
    lc->addWidget(new QLabel(QStringLiteral("Maximo 15 Lineas de Texto."), GbContenido));
    lc->addWidget(regla);
    Memo1 = new QPlainTextEdit(GbContenido);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(fija);
    // Without wrapping, a line on the screen is exactly one line of text, which is how
    // BitImprimeClick splits it for printing.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    lc->addWidget(Memo1);
    raiz->addWidget(GbContenido, 1);

    auto* pie = new QGridLayout;
    auto* notas = new QVBoxLayout;
    for (const char* nota : {"La emision de este documento, no afecta, ", "ni actualiza los inventarios.",
                             "Solo se grabaran, la cabecera y totales."})
        notas->addWidget(new QLabel(QLatin1String(nota), this));
    pie->addLayout(notas, 0, 0, 4, 1);
    ChExcenta = new QCheckBox(QStringLiteral("Factura Excenta de I.V.A."), this);
    ChExcenta->setObjectName(QStringLiteral("ChExcenta"));
    EdNeto = CampoEvento(this, "EdNeto", 15);
    EdIva = CampoEvento(this, "EdIva", 15);
    EdTotal = CampoEvento(this, "EdTotal", 15, true);
    St4 = new QLabel(this);
    St4->setObjectName(QStringLiteral("St4"));
    for (QLineEdit* e : {EdNeto, EdIva, EdTotal})
        e->setAlignment(Qt::AlignRight);
    pie->addWidget(ChExcenta, 0, 1, 1, 2);
    pie->addWidget(new QLabel(QStringLiteral("Neto:"), this), 1, 1);
    pie->addWidget(EdNeto, 1, 2);
    pie->addWidget(St4, 2, 1);
    pie->addWidget(EdIva, 2, 2);
    pie->addWidget(new QLabel(QStringLiteral("Total:"), this), 3, 1);
    pie->addWidget(EdTotal, 3, 2);
    pie->setColumnStretch(0, 1);
    raiz->addLayout(pie);

    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("&Imprime"));
    BitSalir = BotonControl(this, "BitSalir", QStringLiteral("&Salir"));
    for (QPushButton* b : {BitImprime, BitSalir})
        b->setMinimumHeight(36);
    raiz->addLayout(FilaBotones({BitImprime, BitSalir}));

    // Only created here; FormActivate starts it, so no tick comes before the form is filled.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    // The list type is spelled out because Memo1 is not a QLineEdit and the compiler could not
    // deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{EdCodigo, EdDigito, Edt_Numero, EdFechaEmi, EdNeto, EdIva,
                                                      EdTotal, Memo1})
        w->installEventFilter(this);
    AlPulsar(RbFactura, this, &TFFacturaEventos::RbFacturaClick);
    AlPulsar(BitClientes, this, &TFFacturaEventos::BuscaCliente);
    AlPulsar(ChExcenta, this, &TFFacturaEventos::ChExcentaClick);
    AlPulsar(BitImprime, this, &TFFacturaEventos::BitImprimeClick);
    AlPulsar(BitSalir, this, &TFFacturaEventos::BitSalirClick);
    // Connects a field's editingFinished to a member function. The function pointer is captured by
    // value because the parameter no longer exists when the signal arrives.
    const auto alSalir = [this](QLineEdit* e, void (TFFacturaEventos::*h)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, h] { EjecutaProtegido([this, h] { (this->*h)(); }); });
    };
    alSalir(EdCodigo, &TFFacturaEventos::EdCodigoExit);
    alSalir(EdDigito, &TFFacturaEventos::EdDigitoExit);
    alSalir(EdNeto, &TFFacturaEventos::EdNetoExit);
    alSalir(EdIva, &TFFacturaEventos::EdIvaExit);
    alSalir(Edt_Numero, &TFFacturaEventos::Edt_NumeroExit);
    alSalir(EdFechaEmi, &TFFacturaEventos::EdFechaEmiExit);
    resize(760, 620);
}

void TFFacturaEventos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Prepares the form for a new invoice. ManejaObs is saved because BitImprimeClick overwrites it,
// and obsGuardado_ tells done that there is a value to put back.
void TFFacturaEventos::FormActivate()
{
    LbCliente->setText(QStringLiteral("Cliente:"));
    RbFactura->setChecked(true);
    // Marking a radio button from code does not count as a click, so the handler is called
    // directly to fill the number and TipoDocVenta.
    RbFacturaClick();
    manejaObsAntes_ = ManejaObs;
    obsGuardado_ = true;
    EdFechaEmi->setText(EscribeFechaCorta(RelojVenta::Hoy()));
    St4->setText(IVA + QStringLiteral("%"));
    // The interval is never below 100 ms: a setting of 0 gives 100, while 5000 stays 5000. A
    // QTimer with interval 0 would fire without pause.
    Timer1->start(std::max(100, IntervaloRefresco));
    EdCodigo->setFocus();
}

void TFFacturaEventos::RbFacturaClick()
{
    GbContenido->setTitle(QStringLiteral("Contenido de la Factura"));
    // The counter holds the next number to use, shown with eight digits: 125 becomes "00000125".
    // GrabaCabecera compares numbers in this same padded form.
    Edt_Numero->setText(RellenaCeros(ParametroGeneral(QStringLiteral("Factura")), 8));
    TipoDocVenta = QStringLiteral("Factura");
}

// The stored counter can move while the form is open, so for customer documents the field is
// filled from it again on each tick.
void TFFacturaEventos::Timer1Timer()
{
    if (Parametro10 == u"CLI")
        Edt_Numero->setText(RellenaCeros(ParametroGeneral(QStringLiteral("Factura")), 8));
}

// Searches by code alone and takes the auxiliary code from the row found, on a cursor of its own
// that leaves the shared one where it was. An empty or unknown code changes nothing here;
// EdDigitoExit gives the warnings.
void TFFacturaEventos::EdCodigoExit()
{
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
    if (!clientes.tabla.FindKey({codigo}))
        return;
    // The customer as filed, so the header and the printed form find him.
    RutActual = clientes.tabla.FieldByName(QStringLiteral("Codigo")).AsString();
    EdDigito->setText(clientes.tabla.FieldByName(QStringLiteral("CodAux")).AsString());
    EdCodigo->setText(RutActual);
}

// Confirms the pair of code and auxiliary code. An empty name means the customer is not
// registered; only a customer found updates Parametro1, RutActual and the name shown.
void TFFacturaEventos::EdDigitoExit()
{
    CodAuxActual = EdDigito->text();
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Cliente debe ser ingrezado."));
        EdCodigo->setFocus();
        return;
    }
    const QString nombre = NombreParteDocumento(QStringLiteral("CLI"), codigo, CodAuxActual);
    if (!nombre.isEmpty()) {
        Parametro1 = codigo;
        RutActual = codigo;
        EdDspCodigo->setText(nombre);
        return;
    }
    // The question comes first, and whether the maintenance form exists is checked only after an
    // Ok. Nothing is reloaded afterwards: leaving the auxiliary code again repeats the search.
    if (Mensajes::Muestra(QStringLiteral("Cliente no encontrado en archivo. Lo ingresa...?"), {},
                          Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) == Mensajes::Ok &&
        Comandos::Existe(QStringLiteral("TFMntClientes"))) {
        IndicadorCliente = 0;
        Comandos::Ejecuta(QStringLiteral("TFMntClientes"));
    }
}

// Called from eventFilter on a mouse press in EdNeto; reaching the field with the keyboard does
// not pass through here.
void TFFacturaEventos::EdNetoClick()
{
    if (EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Cliente/Proveedor debe ser ingresado."));
        EdCodigo->setFocus();
    }
}

// The one place that writes the three amounts, so they stay consistent. Net 10000 with tax 1900
// shows a total of 11900; with ChExcenta marked the tax becomes 0 and the total 10000, whatever
// tax was passed in.
void TFFacturaEventos::MuestraMontos(qint64 neto, qint64 iva)
{
    const bool exento = ChExcenta->isChecked();
    EdNeto->setText(MontoDocumento(double(neto)));
    EdIva->setText(exento ? QStringLiteral("0") : MontoDocumento(double(iva)));
    EdTotal->setText(MontoDocumento(double(exento ? neto : neto + iva)));
}

// Works the tax out from the net amount and the rate in IVA, rounded to a whole number. With a
// rate of 19, net 10005 gives 1900.95, so the tax is 1901 and the total 11906.
void TFFacturaEventos::EdNetoExit()
{
    using namespace tffacturaeventos_detail;
    const qint64 neto = Entero(EdNeto);
    const double tasa = NumeroTexto(IVA, 2);
    MuestraMontos(neto, qint64(RedondeaEntero(double(neto) * tasa / 100)));
}

// Keeps the tax as typed instead of deriving it from the rate, and only brings the total up to
// date.
void TFFacturaEventos::EdIvaExit()
{
    using namespace tffacturaeventos_detail;
    MuestraMontos(Entero(EdNeto), Entero(EdIva));
}

// Only locks or unlocks the tax field. The amounts shown follow at the next MuestraMontos, which
// BitImprimeClick forces before it reads them.
void TFFacturaEventos::ChExcentaClick()
{
    EdIva->setEnabled(!ChExcenta->isChecked());
}

void TFFacturaEventos::Edt_NumeroExit()
{
    Edt_Numero->setText(RellenaCeros(ExtraeDigitos(Edt_Numero->text()), 8));
}

void TFFacturaEventos::EdFechaEmiExit()
{
    ValidaFechaDocumento(EdFechaEmi);
}

// Fills by hand what the exit handlers would have set, since setText does not trigger them.
void TFFacturaEventos::BuscaCliente()
{
    if (!EligeParteAyuda(QStringLiteral("Clientes")))
        return;
    EdCodigo->setText(CodigoHelp);
    RutActual = CodigoHelp;
    EdDigito->setText(CodAuxActual);
    EdDspCodigo->setText(NombreHelp);
}

// The code is kept in vendedor_ for the header row, while the read-only field shows just the name.
// Leaving the list without a choice keeps the previous seller.
void TFFacturaEventos::BuscaVendedor()
{
    if (!EligeDeListaAyuda(QStringLiteral("Vendedores"), QStringLiteral("Vendedores"), 0))
        return;
    vendedor_ = CodigoHelp;
    EdNomVendedor->setText(NombreHelp);
}

// Stores the header and moves the counter in one transaction. Returns false, after warning the
// user, when the number is already taken; no header row is added then. The customer, date, payment
// condition and kind of document come from global variables, so these must be set before the call.
bool TFFacturaEventos::GrabaCabecera(qint64 neto, qint64 iva, qint64 total)
{
    using namespace tffacturaeventos_detail;
    const QString numero = RellenaCeros(ExtraeDigitos(Edt_Numero->text()), 8);
    Edt_Numero->setText(numero);
    bool usado = false;
    {
        TransaccionDatos transaccion(PathDatos);
        QString estadoCondicion;
        {
            CursorPropio fp(PathDatos, QStringLiteral("FPagos"), QStringLiteral("Codigo"));
            // Without a payment condition, or with one missing from FPagos, the state stays empty
            // and the invoice is stored as unpaid.
            if (!CondicionVenta.isEmpty() && fp.tabla.FindKey({CondicionVenta}))
                estadoCondicion = fp.tabla.FieldByName(QStringLiteral("Estado")).AsString();
        }
        // An invoice number belongs to one invoice, whoever its customer is.
        CursorPropio facturas(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Numero;ClienProve"));
        // Parametro10 is part of the key, so the same number may exist once for each value of
        // ClienProve.
        usado = facturas.tabla.FindKey({QStringLiteral("FAC"), numero, Parametro10});
        if (!usado) {
            // A date that cannot be read does not stop the recording; today is used. The year and
            // month columns are taken from this same date, so they agree with FechaEmi.
            const QDate emision = [] {
                try {
                    return LeeFechaCorta(Parametro16);
                } catch (const EConvertError&) {
                    return RelojVenta::Hoy();
                }
            }();
            const bool exento = ChExcenta->isChecked();
            const bool pagada = estadoCondicion == u"1";
            TTable& f = facturas.tabla;
            const auto F = [&](const char* campo) { return f.FieldByName(QLatin1String(campo)); };
            // Adds a new row, unlike the counter update below, which edits the existing one.
            EscribeFila(f, true, [&] {
                F("TipoDoc") = QStringLiteral("FAC");
                F("Operacion") = QStringLiteral("FAC");
                F("Rut") = RutActual;
                F("CodAux") = CodAuxActual;
                F("Numero") = numero;
                F("FechaEmi") = emision;
                F("Vendedor") = vendedor_;
                F("Ano") = QString::number(emision.year());
                F("Mes") = RellenaCeros(QString::number(emision.month()), 2);
                F("TotalOp").SetAsFloat(double(neto));
                F("Neto").SetAsFloat(double(neto));
                F("Descto").SetAsFloat(0);
                F("Ila").SetAsFloat(0);
                F("Iva").SetAsFloat(exento ? 0.0 : double(iva));
                F("Total").SetAsFloat(double(total));
                // An exempt invoice keeps its net amount in both Neto and Exento: net 10000 gives
                // Neto 10000, Iva 0, Exento 10000 and Total 10000.
                F("Exento").SetAsFloat(exento ? double(neto) : 0.0);
                F("Local") = LocalVta;
                F("FecUpD") = RelojVenta::Hoy();
                // Pagado and Saldo add up to the total. A condition whose Estado is "1" puts it
                // all in Pagado, and any other puts it all in Saldo.
                F("Pagado").SetAsFloat(pagada ? double(total) : 0.0);
                F("Saldo").SetAsFloat(pagada ? 0.0 : double(total));
                F("CondPago") = CondicionVenta;
                F("ClienProve") = Parametro10;
                F("Descrip") = QStringLiteral("DOCUMENTO MANUAL");
            });
        }
        if (Parametro10 == u"CLI") {
            // The counter moves past the number used (also a refused one, so
            // the next attempt takes the next), never back.
            TTable pg;
            AbreTabla(&pg, QStringLiteral("PGenerales"), PathDatos, 0);
            pg.First();
            if (!pg.IsEmpty()) {
                const qint64 siguiente = EnteroTexto(numero) + 1;
                const qint64 actual = EnteroTexto(pg.FieldByName(QStringLiteral("Factura")).AsString());
                // Using "00000125" proposes 126: a counter at 125 moves to 126, while one already
                // at 130 stays there.
                if (siguiente > actual)
                    EscribeFila(pg, false, [&] {
                        TField campo = pg.FieldByName(QStringLiteral("Factura"));
                        // The column may be text or numeric depending on the database. Text gets
                        // the eight-digit form, a numeric column the plain value.
                        if (campo.DataType() == TFieldType::Texto)
                            campo = RellenaCeros(QString::number(siguiente), 8);
                        else
                            campo = siguiente;
                    });
            }
        }
        // Confirmed for a refused number too; otherwise the move of the counter would be lost and
        // the next attempt would meet the same number.
        transaccion.Confirma();
    }
    // The warning waits until the transaction block has ended, so no transaction stays open while
    // the user reads it.
    if (usado) {
        Mensajes::Aviso(TextoNumeroUsado(numero));
        Edt_Numero->setText(RellenaCeros(ParametroGeneral(QStringLiteral("Factura")), 8));
        Edt_Numero->setFocus();
        return false;
    }
    return true;
}

// Each step needs the one before: amounts, customer dialog, header row, then printing. A zero net
// amount stops it before the dialog opens, and a cancelled dialog or a refused number stops it
// before printing.
void TFFacturaEventos::BitImprimeClick()
{
    using namespace tffacturaeventos_detail;
    ManejaObs = QStringLiteral("0");
    // F5 can arrive while the cursor is still in EdNeto, before its exit handler has run, so the
    // amounts are recalculated before they are read.
    EdNetoExit();
    const qint64 neto = Entero(EdNeto);
    if (neto == 0) {
        Mensajes::Aviso(QStringLiteral("Valor neto debe ser ingrezado."));
        return;
    }
    const bool exento = ChExcenta->isChecked();
    const qint64 iva = exento ? 0 : Entero(EdIva);
    const qint64 total = neto + iva;
    // Blocks a second run as well, since keyPressEvent accepts F5 only while this button is
    // enabled.
    BitImprime->setEnabled(false);
    const auto habilita = [this] {
        BitImprime->setEnabled(true);
        BitSalir->setEnabled(true);
    };
    Parametro1 = EdCodigo->text().trimmed();
    Parametro2 = RellenaCeros(ExtraeDigitos(Edt_Numero->text()), 8);
    Parametro3 = CodAuxActual;
    Parametro16 = EdFechaEmi->text();
    // Preset to "No" because closing the customer dialog by its own window button leaves
    // Parametro4 untouched, and that has to count as a cancellation.
    Parametro4 = QStringLiteral("No");
    // Hides the exemption question in the customer dialog; in this form ChExcenta decides it.
    Parametro14 = QStringLiteral("NomostrarExe");
    if (Parametro10 == u"CLI") {
        Parametro16 = ValidaFecha(EdFechaEmi->text());
        RutActual = EdCodigo->text().trimmed();
        // On acceptance the dialog may change RutActual, CodAuxActual and Parametro16.
        // GrabaCabecera reads all three, so the dialog has to come first.
        MuestraForma<TFDatFactura>();
    } else {
        Parametro4 = QStringLiteral("Si");
    }
    // A cancelled customer dialog issues nothing.
    if (Parametro4 != u"Si") {
        habilita();
        return;
    }
    Parametro1 = QStringLiteral("FAC");
    bool grabada = false;
    // An error while recording must not leave the print button disabled, so it is enabled again
    // before the exception goes on.
    try {
        grabada = GrabaCabecera(neto, iva, total);
    } catch (...) {
        habilita();
        throw;
    }
    if (!grabada) {
        habilita();
        return;
    }
    const QStringList lineas = Memo1->toPlainText().split(u'\n');
    LineasDoctoManual.clear();
    // The list gets 16 entries whatever the length of the text: three typed lines give three texts
    // and 13 empty strings.
    for (int i = 0; i < 16; ++i)
        LineasDoctoManual << (i < lineas.size() ? lineas.at(i) : QString());
    Parametro1 = QStringLiteral("FAC");
    // The parameters change meaning here: Parametro2 held the number for the customer dialog and
    // now holds the customer code, while the number goes in Parametro3. The number is read from
    // the field because GrabaCabecera wrote its padded form there.
    Parametro2 = RutActual;
    Parametro3 = Edt_Numero->text();
    ImprimeDoctoFormato(ModoDoctoManual, QStringLiteral("Si"));
    habilita();
}

void TFFacturaEventos::BitSalirClick()
{
    reject();
}

// A mouse press on EdNeto runs the customer check and still reaches the field. F8, F9 and Escape
// are handled here only for EdCodigo and Memo1; other fields leave them to the dialog.
bool TFFacturaEventos::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdNeto && e->type() == QEvent::MouseButtonPress)
        EjecutaProtegido([this] { EdNetoClick(); });
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (objeto == EdCodigo || objeto == Memo1) {
        if (k == Qt::Key_F8) {
            EjecutaProtegido([this] { BuscaCliente(); });
            return true;
        }
        if (k == Qt::Key_F9) {
            EjecutaProtegido([this] { BuscaVendedor(); });
            return true;
        }
        if (k == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    // In Memo1 Enter must stay a line break. Elsewhere it moves on, from the total straight to the
    // print button, and is consumed so that it cannot press a default button of the dialog.
    if (enter && objeto != Memo1) {
        if (objeto == EdTotal)
            BitImprime->setFocus();
        else
            focusNextChild();
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

// Sees F5 only when the widget with the focus has not used the key itself.
void TFFacturaEventos::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && BitImprime->isEnabled()) {
        EjecutaProtegido([this] { BitImprimeClick(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

// Accepting, rejecting and closing the window all pass through here, so the cleanup sits in this
// one place. Clearing obsGuardado_ keeps a second call from writing an old value over a newer
// ManejaObs.
void TFFacturaEventos::done(int r)
{
    Timer1->stop();
    if (obsGuardado_) {
        obsGuardado_ = false;
        ManejaObs = manejaObsAntes_;
    }
    QDialog::done(r);
}
