// The "&Factura" page of the receivables screen: an invoice of the loaded
// customer registered by hand into the statement, saved with "A&ceptar".
#include "accounts/ctacte.h"
#include "accounts/tfmntctascorrientes.h"

#include "core/caja_base.h"
#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/montos.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Builds the page where an invoice is typed in, checks the fields as the user leaves them and adds
// the result as a row of the statement work table. Each exit handler tidies or verifies one field,
// and the two pickers fill a code and its name from the globals CodigoHelp and NombreHelp.
// BitAceptaFClick then repeats the checks the row depends on, copies the fields into a
// FacturaRegistrada and hands it to RegistraFactura together with Temporal(). Only after that are
// the fields emptied and the account totals worked out again, so the rest of that method relies on
// its local copies.
const char* const kNumeroTomadoFactura = "Numero de factura ya ingrezada en archivos. Verifique. . .";

// The parent widget owns the returned field. A width of 0 sets no fixed width, which lets the
// layout stretch the name and detail fields across the free column.
QLineEdit* EdicionFacturaCta(QWidget* padre, const char* nombre, int largo, int ancho, bool soloLectura = false)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    if (ancho > 0)
        e->setFixedWidth(ancho);
    e->setReadOnly(soloLectura);
    if (soloLectura)
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #f0f0f0; }"));
    return e;
}

// Name of a code in a code-and-name table; found tells whether it is there.
QString NombreFacturaCta(const QString& tabla, const QString& codigo, bool* encontrado)
{
    CursorPropio c(PathDatos, tabla, QStringLiteral("Codigo"));
    *encontrado = c.tabla.FindKey({codigo});
    // A code that exists with a blank name also returns an empty string, so callers must decide by
    // the flag and not by the text.
    return *encontrado ? c.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

}  // namespace

// TabFactura must exist already and must have no layout yet. The fields are created in tab order,
// which focusNextChild follows when Return is pressed.
void TFMntCtasCorrientes::CreaPaginaFactura()
{
    QWidget* p = TabFactura;
    auto* g = new QGridLayout(p);
    EdNFactura = EdicionFacturaCta(p, "EdNFactura", 12, 110);
    EdVendedor = EdicionFacturaCta(p, "EdVendedor", 6, 70);
    SpVendedor = LupaControl(p, "SpVendedor", QStringLiteral("Selecciona Vendedores"));
    EdNomVendedor = EdicionFacturaCta(p, "EdNomVendedor", 60, 0, true);
    EdDetalle = EdicionFacturaCta(p, "EdDetalle", 60, 0);
    EdFecEmi = EdicionFacturaCta(p, "EdFecEmi", 10, 110);
    EdFecVct = EdicionFacturaCta(p, "EdFecVct", 10, 110);
    EdCondic = EdicionFacturaCta(p, "EdCondic", 10, 70);
    SpCondPago = LupaControl(p, "SpCondPago", QStringLiteral("Selecciona Formas de Pago"));
    EdDspCondPago = EdicionFacturaCta(p, "EdDspCondPago", 60, 0, true);
    EdNeto = EdicionFacturaCta(p, "EdNeto", 15, 130);
    EdIvaF = EdicionFacturaCta(p, "EdIvaF", 15, 130, true);
    EdTotalF = EdicionFacturaCta(p, "EdTotalF", 15, 130, true);
    for (QLineEdit* e : {EdNeto, EdIvaF, EdTotalF})
        e->setAlignment(Qt::AlignRight);
    LbIva = new QLabel(p);
    BitAceptaF = new QPushButton(QStringLiteral("&Incorporar Factura"), p);
    BitAceptaF->setObjectName(QStringLiteral("BitAceptaF"));
    // Push buttons in a QDialog are auto-default, so without this Return in a field could press
    // the button. Here Return has to move the focus on instead.
    BitAceptaF->setAutoDefault(false);
    // f is the current grid row and moves on with the last widget of each row. The nine rows take
    // 0 to 8, so f ends at 9, and that empty row receives the stretch that keeps the form at the
    // top.
    int f = 0;
    g->addWidget(new QLabel(QStringLiteral("Numero Factura:"), p), f, 0);
    g->addWidget(EdNFactura, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), p), f, 0);
    g->addWidget(EdVendedor, f, 1);
    g->addWidget(SpVendedor, f, 2);
    g->addWidget(EdNomVendedor, f++, 3);
    g->addWidget(new QLabel(QStringLiteral("Detalle:"), p), f, 0);
    g->addWidget(EdDetalle, f++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fecha Emision:"), p), f, 0);
    g->addWidget(EdFecEmi, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha Vencimiento"), p), f, 0);
    g->addWidget(EdFecVct, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Forma de Pago:"), p), f, 0);
    g->addWidget(EdCondic, f, 1);
    g->addWidget(SpCondPago, f, 2);
    g->addWidget(EdDspCondPago, f++, 3);
    g->addWidget(new QLabel(QStringLiteral("Monto Neto:"), p), f, 0);
    g->addWidget(EdNeto, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("I.V.A.:"), p), f, 0);
    g->addWidget(EdIvaF, f, 1);
    g->addWidget(LbIva, f++, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Total:"), p), f, 0);
    g->addWidget(EdTotalF, f, 1);
    g->addWidget(BitAceptaF, f++, 3, Qt::AlignRight);
    g->setColumnStretch(3, 1);
    g->setRowStretch(f, 1);
    LimpiaFactura();

    AlPulsar(BitAceptaF, this, &TFMntCtasCorrientes::BitAceptaFClick);
    AlPulsar(SpVendedor, this, &TFMntCtasCorrientes::SpVendedorClick);
    AlPulsar(SpCondPago, this, &TFMntCtasCorrientes::SpCondPagoClick);
    // Takes handlers returning bool or void and drops the result, because editingFinished can't
    // keep the focus in a field; a handler that refuses a value calls setFocus itself. The signal
    // comes on Return as well as on loss of focus, so a handler may run more than once for one
    // entry and must give the same result each time.
    auto salida = [this](QLineEdit* e, auto handler) {
        connect(e, &QLineEdit::editingFinished, this, [this, handler] { EjecutaProtegido([this, handler] { (this->*handler)(); }); });
    };
    salida(EdNFactura, &TFMntCtasCorrientes::EdNFacturaExit);
    salida(EdVendedor, &TFMntCtasCorrientes::EdVendedorExit);
    salida(EdCondic, &TFMntCtasCorrientes::EdCondicExit);
    salida(EdFecEmi, &TFMntCtasCorrientes::EdFecEmiExit);
    salida(EdFecVct, &TFMntCtasCorrientes::EdFecVctExit);
    salida(EdNeto, &TFMntCtasCorrientes::EdNetoExit);
    for (QLineEdit* e : {EdNFactura, EdVendedor, EdDetalle, EdFecEmi, EdFecVct, EdCondic})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // Skips EdIvaF and EdTotalF, which are read-only but can still take the focus.
    connect(EdNeto, &QLineEdit::returnPressed, this, [this] { BitAceptaF->setFocus(); });
    // Events of these two code fields pass through the dialog's eventFilter before the fields see
    // them.
    EdVendedor->installEventFilter(this);
    EdCondic->installEventFilter(this);
}

// Also sets the starting state when the page is built. The number 0 is one that BitAceptaFClick
// refuses, so a freshly cleared page can't be registered by accident.
void TFMntCtasCorrientes::LimpiaFactura()
{
    EdNFactura->setText(QStringLiteral("0"));
    for (QLineEdit* e : {EdVendedor, EdNomVendedor, EdDetalle, EdCondic, EdDspCondPago})
        e->clear();
    for (QLineEdit* e : {EdNeto, EdIvaF, EdTotalF})
        e->setText(QStringLiteral("0"));
    EdFecEmi->setText(FechaTrabajoCorta());
    EdFecVct->setText(FechaTrabajoCorta());
}

bool TFMntCtasCorrientes::EdNFacturaExit()
{
    // Keeps only the digits and pads them to eight places, so 1234 becomes 00001234.
    // BitAceptaFClick builds the number in the same form, and comparisons of numbers as text
    // depend on that.
    EdNFactura->setText(RellenaCeros(ExtraeDigitos(EdNFactura->text()), 8));
    // This looks on file by number and side, without the party. ParteTieneFactura, used when
    // registering, looks for the party's own number in the work table.
    if (FacturaEnArchivo(EdNFactura->text(), Cobrar() ? QStringLiteral("CLI") : QStringLiteral("PRO"))) {
        Mensajes::Aviso(QString::fromLatin1(kNumeroTomadoFactura));
        EdNFactura->setFocus();
        return false;
    }
    return true;
}

// A blank code is accepted, so an invoice may be registered without a seller. The name is filled
// in only when the code is found.
bool TFMntCtasCorrientes::EdVendedorExit()
{
    const QString codigo = EdVendedor->text().trimmed();
    if (codigo.isEmpty())
        return true;
    bool encontrado = false;
    const QString nombre = NombreFacturaCta(QStringLiteral("Vendedor"), codigo, &encontrado);
    if (!encontrado) {
        Mensajes::Aviso(QStringLiteral("Codigo de vendedor no registrado en archivo de Vendedores."));
        EdVendedor->setFocus();
        return false;
    }
    EdNomVendedor->setText(nombre);
    return true;
}

void TFMntCtasCorrientes::SpVendedorClick()
{
    // Parametro12 is a global that serves as a tag: the choice is taken only if the tag still
    // reads "Factura" once the list has closed.
    Parametro12 = QStringLiteral("Factura");
    const bool elegido = EligeDeListaAyuda(QStringLiteral("Vendedores"), QStringLiteral("Vendedores"), 1,
                                           DevuelveAyuda::ModoYMantencion);
    if (elegido && Parametro12 == QLatin1String("Factura")) {
        EdVendedor->setText(CodigoHelp);
        EdNomVendedor->setText(NombreHelp);
    }
    EdVendedor->setFocus();
}

bool TFMntCtasCorrientes::EdCondicExit()
{
    const QString codigo = EdCondic->text().trimmed();
    if (codigo.isEmpty())
        return true;
    bool encontrado = false;
    const QString nombre = NombreFacturaCta(QStringLiteral("FPagos"), codigo, &encontrado);
    if (!encontrado) {
        Mensajes::Aviso(QStringLiteral("Codigo de Formas de pago no encontrado en archivos. Verifique. . ."));
        EdCondic->setFocus();
        return false;
    }
    EdDspCondPago->setText(nombre);
    return true;
}

void TFMntCtasCorrientes::SpCondPagoClick()
{
    if (EligeDeListaAyuda(QStringLiteral("Condiciones de Venta"), QStringLiteral("CondVenta"), 1,
                          DevuelveAyuda::ModoYMantencion)) {
        EdCondic->setText(CodigoHelp);
        EdDspCondPago->setText(NombreHelp);
    }
    EdCondic->setFocus();
}

void TFMntCtasCorrientes::EdFecEmiExit() { EdFecEmi->setText(ValidaFecha(EdFecEmi->text())); }

void TFMntCtasCorrientes::EdFecVctExit() { EdFecVct->setText(ValidaFecha(EdFecVct->text())); }

// Works out VAT and total from the net. With a rate of 19 and a net of 1005 the VAT is 190.95 and
// the total 1195.95, rounded to 1196; with no decimals in use the VAT shows as 190, so the shown
// figures can differ by one from their sum.
bool TFMntCtasCorrientes::EdNetoExit()
{
    // A refused net returns before anything is recalculated. BitAceptaFClick uses the false result
    // to stop.
    if (!AceptaMontoDigitado(EdNeto))
        return false;
    const double p = NumeroTexto(IVA, nDecimales);
    const double n = NumeroTexto(EdNeto->text(), nDecimales);
    const double iva = n * p / 100.0;
    const double total = RedondeaEntero(n + iva);
    EdNeto->setText(FormateaMiles(TextoNumero(n)));
    // The VAT is shown cut to the decimals in use, the total rounded.
    EdIvaF->setText(FormateaMiles(FormateaNumero(TextoNumero(iva), nDecimales)));
    EdTotalF->setText(FormateaMiles(TextoNumero(total)));
    return true;
}

void TFMntCtasCorrientes::BitAceptaFClick()
{
    // Text without digits converts to 0, so the one test below covers both an empty field and the
    // initial 0.
    const qint64 numero = ExtraeDigitos(EdNFactura->text()).toLongLong();
    if (numero <= 0) {
        Mensajes::Aviso(QStringLiteral("Numero de Factura debe ser ingrezado. Verifique. . ."));
        EdNFactura->setFocus();
        return;
    }
    // Run again because the total and VAT are read from their fields further down, and they must
    // belong to the net that is in EdNeto now.
    if (!EdNetoExit())
        return;
    // A net of zero or less is refused for customers only; for suppliers it goes through.
    if (Cobrar() && EnteroTexto(EdNeto->text()) <= 0) {
        EdNeto->setFocus();
        return;
    }
    const QString codigo = EdCodigo->text().trimmed();
    const QString codAux = EdCodAux->text().trimmed();
    FacturaRegistrada r;
    r.numero = RellenaCeros(QString::number(numero), 8);
    // A number this party already holds would overwrite that invoice: refused.
    if (ParteTieneFactura(Temporal(), codigo, codAux, r.numero)) {
        Mensajes::Aviso(QString::fromLatin1(kNumeroTomadoFactura));
        EdNFactura->setFocus();
        return;
    }
    r.codigo = codigo;
    r.codAux = codAux;
    {
        // The braces end the cursor's life before the work table is written. If the party isn't
        // found, digito keeps its initial value.
        CursorPropio c(PathDatos, Cobrar() ? QStringLiteral("Clientes") : QStringLiteral("Proveedor"),
                       QStringLiteral("Codigo;CodAux"));
        if (c.tabla.FindKey({codigo, codAux}))
            r.digito = c.tabla.FieldByName(QStringLiteral("Digito")).AsString();
    }
    r.vendedor = EdVendedor->text().trimmed();
    r.condPago = EdCondic->text().trimmed();
    r.clienProve = Cobrar() ? QStringLiteral("CLI") : QStringLiteral("PRO");
    r.emision = FechaDeTexto(EdFecEmi->text());
    r.vence = FechaDeTexto(EdFecVct->text());
    // Net and total go in as whole numbers, while the VAT stays as the shown text because it may
    // carry decimals.
    r.neto = EnteroTexto(EdNeto->text());
    r.total = EnteroTexto(EdTotalF->text());
    r.iva = EdIvaF->text();
    BitAceptaF->setEnabled(false);
    RegistraFactura(Temporal(), r);
    sCargoDatos = 1;
    LimpiaFactura();
    // The account totals: what is on file and what was registered here since the load.
    TotalesCuenta deuda = TotalDeuda(codigo, codAux);
    // A blank DebeOld marks a row registered since the load, which TotalDeuda can't know about.
    // With 50000 of debits on file and one new row of 1190, the debits shown are 51190; credits
    // stay as they are on file.
    TTable& t = Temporal();
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(QStringLiteral("DebeOld")).AsString().trimmed().isEmpty())
            deuda.debitos += LeeMonto(t.FieldByName(QStringLiteral("Debe")).AsString());
    MuestraSumas(deuda.debitos, deuda.creditos);
    PaginaActiva();
    Mensajes::Informa(QStringLiteral("No olvide antes de salir presionar el boton \"Aceptar\",\n\rpara que quede grabada "
                                     "esta transaccion."));
    // There is now at least one new row waiting to be saved.
    BitAcepta->setEnabled(true);
}
