/*
 * Lets the user look up a customer by code and auxiliary code, correct the billing fields and save
 * them back to the Clientes row. FormActivate fills the fields from global variables, and leaving
 * a key field, picking from the help list or accepting leads to UbicaCliente. That function
 * positions the shared Dt1->TClientes cursor, and the reads and writes that follow work on
 * whatever row it stands on. Both dates must pass ValidaFechaDocumento before anything is saved.
 * The success values of Parametro4 and ResultadoOk are set only after the transaction is
 * confirmed, and the caller takes the outcome from those globals.
 */
#include "payment/tfdatfactura.h"

#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/doctoscomun.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tfdatfactura_detail {

// The parent owns the field, so nothing here deletes it. The length limit also cuts text set from
// code: a limit shorter than a stored value would cut it on loading, and BitAceptarClick would
// then save the cut text.
QLineEdit* Campo(QWidget* padre, const char* nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

QPushButton* BotonDatos(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Buttons inside a QDialog are auto-default, so Enter could press one. Here Enter is the key
    // that moves between fields.
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    return b;
}

const QString kAvisoFecha = QStringLiteral("Fecha informada invalida. Se asumira fecha de hoy.");

// The customer row (code and auxiliary code) on the data module's cursor.
bool UbicaCliente(const QString& codigo, const QString& codAux)
{
    TTable& clientes = Dt1->TClientes;
    // FindKey matches its values against the index fields in order, so this index has to be active
    // before the search. It is set on each call because other code uses the same cursor.
    clientes.SetIndexFieldNames(QStringLiteral("Codigo;CodAux"));
    // An empty code counts as not found without searching. On false the cursor must not be read as
    // if it stood on the customer.
    if (codigo.isEmpty() || !clientes.FindKey({codigo, codAux}))
        return false;
    clientes.Refresh();
    return true;
}

}  // namespace tfdatfactura_detail

// Builds the widgets and connects the handlers; the values come later, in FormActivate.
TFDatFactura::TFDatFactura(QWidget* parent) : QDialog(parent)
{
    using namespace tfdatfactura_detail;
    setObjectName(QStringLiteral("FDatFactura"));
    setWindowTitle(QStringLiteral("Datos de Facturacion"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EdCodigo = Campo(this, "EdCodigo", 15);
    Edt_Digito = Campo(this, "Edt_Digito", 10);
    Edt_Digito->setToolTip(QStringLiteral("Ingrese aqui el codigo adicional para este cliente"));
    Edt_Digito->setMaximumWidth(90);
    EdNumero = Campo(this, "EdNumero", 10);
    EdNumero->setReadOnly(true);
    // Without a focus policy the number is skipped when Enter or Tab moves through the fields.
    EdNumero->setFocusPolicy(Qt::NoFocus);
    Edt_Nombre = Campo(this, "Edt_Nombre", 60);
    Edt_Giro = Campo(this, "Edt_Giro", 60);
    Edt_Direccion = Campo(this, "Edt_Direccion", 60);
    Edt_Comuna = Campo(this, "Edt_Comuna", 40);
    Edt_Ciudad = Campo(this, "Edt_Ciudad", 40);
    Edt_Fono = Campo(this, "Edt_Fono", 40);
    EdFechaEmi = Campo(this, "EdFechaEmi", 10);
    EdFechaVct = Campo(this, "EdFechaVct", 10);
    StTipo = new QLabel(this);
    StTipo->setObjectName(QStringLiteral("StTipo"));
    BitClientes = BotonDatos(QStringLiteral("Selecciona Clientes"), this, "BitClientes");

    auto* codigo = new QHBoxLayout;
    codigo->addWidget(EdCodigo);
    codigo->addWidget(Edt_Digito);
    codigo->addWidget(BitClientes);
    codigo->addStretch();
    // Grid row counter, advanced by the last widget of each row: row 0 holds the code, rows 1 to 6
    // the six fields of filas, row 7 the customer type and row 8 the dates.
    int f = 0;
    g->addWidget(new QLabel(QStringLiteral("R.U.T.:"), this), f, 0);
    g->addLayout(codigo, f, 1);
    g->addWidget(new QLabel(QStringLiteral("Numero:"), this), f, 2);
    g->addWidget(EdNumero, f++, 3);
    const struct {
        const char* rotulo;
        QLineEdit* campo;
    } filas[] = {{"Nombre:", Edt_Nombre},   {"Giro:", Edt_Giro},     {"Direccion:", Edt_Direccion},
                 {"Comuna:", Edt_Comuna},   {"Ciudad:", Edt_Ciudad}, {"Fono:", Edt_Fono}};
    for (const auto& r : filas) {
        g->addWidget(new QLabel(QLatin1String(r.rotulo), this), f, 0);
        g->addWidget(r.campo, f++, 1, 1, 3);
    }
    g->addWidget(StTipo, f++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fecha Emision:"), this), f, 0);
    g->addWidget(EdFechaEmi, f, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha Vencimiento:"), this), f, 2);
    g->addWidget(EdFechaVct, f++, 3);
    raiz->addLayout(g);

    // The question has its own container, so hiding PnExento hides the label and both buttons
    // together. The shared parent also makes the two radio buttons exclude each other.
    PnExento = new QWidget(this);
    PnExento->setObjectName(QStringLiteral("PnExento"));
    auto* exento = new QHBoxLayout(PnExento);
    exento->setContentsMargins(0, 0, 0, 0);
    RbSiDocExento = new QRadioButton(QStringLiteral("Si"), PnExento);
    RbSiDocExento->setObjectName(QStringLiteral("RbSiDocExento"));
    RbNoDocExento = new QRadioButton(QStringLiteral("No"), PnExento);
    RbNoDocExento->setObjectName(QStringLiteral("RbNoDocExento"));
    RbNoDocExento->setChecked(true);
    exento->addWidget(new QLabel(QStringLiteral("Documento Exento de I.V.A.?:"), PnExento));
    exento->addWidget(RbSiDocExento);
    exento->addWidget(RbNoDocExento);
    exento->addStretch();
    raiz->addWidget(PnExento);

    auto* botones = new QHBoxLayout;
    BitAceptar = BotonDatos(QStringLiteral("A&ceptar"), this, "BitAceptar");
    BitCancelar = BotonDatos(QStringLiteral("&Cancelar"), this, "BitCancelar");
    botones->addStretch();
    botones->addWidget(BitAceptar);
    botones->addWidget(BitCancelar);
    raiz->addLayout(botones);

    for (QLineEdit* e : Campos())
        e->installEventFilter(this);
    AlPulsar(BitClientes, this, &TFDatFactura::BitClientesClick);
    AlPulsar(BitAceptar, this, &TFDatFactura::BitAceptarClick);
    AlPulsar(BitCancelar, this, &TFDatFactura::BitCancelarClick);
    // editingFinished comes when the field loses the focus, but not when setText changes it, so
    // code that fills EdCodigo must update RutActual itself.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(Edt_Digito, &QLineEdit::editingFinished, this,
            [this] { EjecutaProtegido([this] { Edt_DigitoExit(); }); });
    // The pointer is captured by value because the loop variable is gone by the time the signal
    // arrives.
    for (QLineEdit* fecha : {EdFechaEmi, EdFechaVct})
        connect(fecha, &QLineEdit::editingFinished, this,
                [this, fecha] { EjecutaProtegido([this, fecha] { ValidaCampoFecha(fecha); }); });
    resize(640, sizeHint().height());
}

// The fields whose keys eventFilter handles. A field added here gets Enter, F8 and Escape;
// EdNumero is left out because it never takes the focus.
QList<QLineEdit*> TFDatFactura::Campos() const
{
    return {EdCodigo,    Edt_Digito, Edt_Nombre, Edt_Giro,   Edt_Direccion,
            Edt_Comuna,  Edt_Ciudad, Edt_Fono,   EdFechaEmi, EdFechaVct};
}

void TFDatFactura::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// The code and auxiliary code go into the fields before CargaCliente, which reads its key from
// them and not from the globals. RespuestaFactura starts as "No", so a dialog that is not accepted
// reports a document that is not exempt.
void TFDatFactura::FormActivate()
{
    RespuestaFactura = QStringLiteral("No");
    EdCodigo->setText(RutActual);
    Edt_Digito->setText(CodAuxActual);
    EdNumero->setText(Parametro2);
    const QString hoy = EscribeFechaCorta(RelojVenta::Hoy());
    EdFechaEmi->setText(hoy);
    EdFechaVct->setText(hoy);
    CargaCliente();
    CondicionVenta.clear();
    PnExento->setVisible(Parametro14 != u"NomostrarExe");
    EdCodigo->setFocus();
}

// Searches with the key in the fields and copies the row found over them, replacing unsaved
// corrections. With an empty code it returns silently, and with an unknown customer it warns; in
// both cases the other fields keep their text.
void TFDatFactura::CargaCliente()
{
    using namespace tfdatfactura_detail;
    // Hidden first, so a customer without a type, or with one missing from TTipoClie, does not
    // show the type of the customer before.
    StTipo->hide();
    if (EdCodigo->text().isEmpty())
        return;
    if (!UbicaCliente(EdCodigo->text(), Edt_Digito->text())) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar datos del Cliente a facturar."));
        EdCodigo->setFocus();
        return;
    }
    TTable& c = Dt1->TClientes;
    const auto V = [&](const char* campo) { return c.FieldByName(QLatin1String(campo)).AsString(); };
    EdCodigo->setText(V("Codigo"));
    Edt_Digito->setText(V("CodAux"));
    Edt_Nombre->setText(V("Nombre"));
    Edt_Giro->setText(V("Giro"));
    Edt_Direccion->setText(V("Direccion1"));
    Edt_Comuna->setText(V("Comuna"));
    Edt_Ciudad->setText(V("Ciudad"));
    Edt_Fono->setText(V("Telefonos"));
    const QString tipo = V("TipoClient");
    TTable& tipos = Dt1->TTipoClie;
    tipos.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!tipo.isEmpty() && tipos.FindKey({tipo})) {
        StTipo->setText(tipos.FieldByName(QStringLiteral("Nombre")).AsString());
        StTipo->show();
    }
}

// Reduces the code to its digits, so "12.345.678" becomes "12345678". No search is made yet,
// because the key also needs the auxiliary code; Edt_DigitoExit does that.
void TFDatFactura::EdCodigoExit()
{
    EdCodigo->setText(ExtraeDigitos(EdCodigo->text()));
    RutActual = EdCodigo->text();
}

// Completes the key and searches. A customer found is loaded and the focus goes to the name;
// otherwise the user may open the customer maintenance form, or answer No and return to the code.
void TFDatFactura::Edt_DigitoExit()
{
    using namespace tfdatfactura_detail;
    CodAuxActual = Edt_Digito->text();
    if (UbicaCliente(EdCodigo->text(), CodAuxActual)) {
        Edt_Nombre->setText(Dt1->TClientes.FieldByName(QStringLiteral("Nombre")).AsString());
        CargaCliente();
        Edt_Nombre->setFocus();
        return;
    }
    const int r = Mensajes::Muestra(QStringLiteral("Cliente, no registrado en archivo de clientes.\n\r\n\rdesea "
                                                   "ingresar este cliente a los archivos...?"),
                                    {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No);
    if (r == Mensajes::Ok) {
        IndicadorCliente = 0;
        if (Comandos::Existe(QStringLiteral("TFMntClientes")))
            Comandos::Ejecuta(QStringLiteral("TFMntClientes"));
        Parametro10.clear();
    } else {
        EdCodigo->setFocus();
    }
}

bool TFDatFactura::ValidaCampoFecha(QLineEdit* campo)
{
    return ValidaFechaDocumento(campo);
}

bool ValidaFechaDocumento(QLineEdit* campo)
{
    using namespace tfdatfactura_detail;
    QString fecha;
    // Counts digits, not characters: "01/02/24" has six and goes on to ValidaFecha, while "1/2/24"
    // has four and is refused without being parsed.
    if (ExtraeDigitos(campo->text()).size() >= 6) {
        try {
            fecha = ValidaFecha(campo->text());
        } catch (const EConvertError&) {
            // refused below, as a date too short is
        }
    }
    if (fecha.isEmpty()) {
        Mensajes::Aviso(kAvisoFecha);
        campo->setText(EscribeFechaCorta(RelojVenta::Hoy()));
        campo->setFocus();
        return false;
    }
    campo->setText(fecha);
    return true;
}

// setText does not trigger the exit handlers, so RutActual is updated here by hand. CargaCliente
// then replaces the name from the list with the one in the stored row.
void TFDatFactura::BitClientesClick()
{
    if (!EligeParteAyuda(QStringLiteral("Clientes")))
        return;
    EdCodigo->setText(CodigoHelp);
    RutActual = CodigoHelp;
    Edt_Digito->setText(CodAuxActual);
    Edt_Nombre->setText(NombreHelp);
    CargaCliente();
}

// Checks the dates, saves the customer and only then publishes the result. The check stops at the
// first refused date, which by then already holds today, so pressing accept again passes it.
void TFDatFactura::BitAceptarClick()
{
    using namespace tfdatfactura_detail;
    // A date still being typed is checked before it is taken.
    if (!ValidaCampoFecha(EdFechaEmi) || !ValidaCampoFecha(EdFechaVct))
        return;
    const QString codigo = ExtraeDigitos(EdCodigo->text());
    EdCodigo->setText(codigo);
    const QString codAux = Edt_Digito->text();
    {
        TransaccionDatos transaccion(PathDatos);
        // Searched again because the fields may have changed since the last load and the shared
        // cursor may have moved. Leaving here skips Confirma and keeps the dialog open.
        if (!UbicaCliente(codigo, codAux)) {
            Mensajes::Aviso(QStringLiteral("Cliente, no registrado en archivo de clientes."));
            EdCodigo->setFocus();
            return;
        }
        TTable& c = Dt1->TClientes;
        const auto F = [&](const char* campo) { return c.FieldByName(QLatin1String(campo)); };
        // Edits the row just found. Codigo and CodAux are not written, so corrections cannot move
        // the data to another key.
        EscribeFila(c, false, [&] {
            F("Nombre") = Edt_Nombre->text();
            F("Giro") = Edt_Giro->text();
            F("Direccion1") = Edt_Direccion->text();
            F("Comuna") = Edt_Comuna->text();
            F("Ciudad") = Edt_Ciudad->text();
            F("Telefonos") = Edt_Fono->text();
        });
        transaccion.Confirma();
    }
    Parametro16 = EdFechaEmi->text();
    Parametro4 = QStringLiteral("Si");
    RutActual = codigo;
    CodAuxActual = codAux;
    // A hidden question answers "No" even if "Si" is marked. isVisibleTo looks at the panel's own
    // state relative to the dialog, whether or not the dialog is on screen.
    RespuestaFactura = RbSiDocExento->isChecked() && PnExento->isVisibleTo(this) ? QStringLiteral("Si")
                                                                                  : QStringLiteral("No");
    ResultadoOk = 1;
    accept();
}

// Escape pressed in one of the fields also ends here, through eventFilter. Escape with the focus
// on a button goes to reject instead, which leaves Parametro4 and TipoDocVenta alone.
void TFDatFactura::BitCancelarClick()
{
    Parametro4 = QStringLiteral("No");
    TipoDocVenta.clear();
    ResultadoOk = 0;
    QDialog::reject();
}

void TFDatFactura::reject()
{
    // The window's own close leaves Parametro4 as the caller preset it.
    ResultadoOk = 0;
    QDialog::reject();
}

bool TFDatFactura::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && Campos().contains(qobject_cast<QLineEdit*>(objeto))) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key is consumed, so the field never sees Enter; its exit handler runs once, when
            // the focus leaves it.
            focusNextChild();
            return true;
        case Qt::Key_F8:
            EjecutaProtegido([this] { BitClientesClick(); });
            return true;
        case Qt::Key_Escape:
            EjecutaProtegido([this] { BitCancelarClick(); });
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, e);
}
