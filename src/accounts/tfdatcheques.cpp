/*
 * Shows and edits the personal data of a customer or a supplier, one class serving both: clase_
 * decides the table, the texts and which fields take part. The key travels in RutActual and
 * CodAuxActual, on entry and as the user moves through the key fields, and CargaRegistro and
 * EdCodAuxExit look it up and fill the form through Llena. BitAceptarClick updates a record that
 * already exists; new ones are left to the maintenance dialogs opened from EdCodAuxExit. The
 * caller learns the outcome from Parametro4, Si or No.
 */
#include "accounts/tfdatcheques.h"

#include "accounts/tfmntpartes.h"
#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/piezasforma.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// padre has to be the dialog itself: its eventFilter sees the keys of each field made here, which
// is how F8 works from all of them.
QLineEdit* EdicionTitular(QWidget* padre, const char* nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    e->installEventFilter(padre);
    return e;
}

}  // namespace

TFDatTitular::TFDatTitular(QWidget* parent, Clase clase) : QDialog(parent), clase_(clase)
{
    setObjectName(Proveedor() ? QStringLiteral("FDatCheqPro") : QStringLiteral("FDatCheques"));
    setWindowTitle(Proveedor() ? QStringLiteral("Datos personales del Proveedor")
                               : QStringLiteral("Datos personales del Cliente"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    EdRut = EdicionTitular(this, "EdRut", 15);
    EdRut->setFixedWidth(110);
    EdDigito = EdicionTitular(this, "EdDigito", 1);
    EdDigito->setFixedWidth(28);
    EdCodAux = EdicionTitular(this, "EdCodAux", 10);
    EdCodAux->setFixedWidth(80);
    SpBuscar = new QToolButton(this);
    SpBuscar->setObjectName(QStringLiteral("SpBuscar"));
    SpBuscar->setText(QStringLiteral("..."));
    SpBuscar->setToolTip(QStringLiteral("F8 = Buscar"));
    // Clicking the button leaves focus in the current field, so its exit handler does not run
    // before the search opens.
    SpBuscar->setFocusPolicy(Qt::NoFocus);
    auto* rut = new QHBoxLayout;
    rut->addWidget(EdRut);
    // Suppliers show no check digit: EdDigito is still created, because the shared handlers use
    // it, but stays hidden and outside the layout.
    if (Proveedor()) {
        EdDigito->hide();
        EdCodAux->setToolTip(QStringLiteral("Ingrese aqui el codigo adicional para este cliente"));
        rut->addWidget(EdCodAux);
    } else {
        rut->addWidget(new QLabel(QStringLiteral("-"), this));
        rut->addWidget(EdDigito);
    }
    rut->addWidget(SpBuscar);
    rut->addStretch();
    f->addRow(QStringLiteral("R.U.T.:"), rut);
    if (!Proveedor())
        f->addRow(QStringLiteral("Codigo Aux.:"), EdCodAux);
    EdNombre = EdicionTitular(this, "EdNombre", 60);
    EdGiro = EdicionTitular(this, "EdGiro", 60);
    EdFono = EdicionTitular(this, "EdFono", 40);
    EdDireccion = EdicionTitular(this, "EdDireccion", 60);
    EdComuna = EdicionTitular(this, "EdComuna", 40);
    EdCiudad = EdicionTitular(this, "EdCiudad", 40);
    f->addRow(QStringLiteral("Nombre:"), EdNombre);
    f->addRow(QStringLiteral("Giro:"), EdGiro);
    f->addRow(QStringLiteral("Fono:"), EdFono);
    f->addRow(QStringLiteral("Direccion:"), EdDireccion);
    f->addRow(QStringLiteral("Comuna:"), EdComuna);
    f->addRow(QStringLiteral("Ciudad:"), EdCiudad);
    StTipoCliente = new QLabel(this);
    StTipoCliente->setObjectName(QStringLiteral("StTipoCliente"));
    StTipoCliente->hide();
    raiz->addLayout(f);
    raiz->addWidget(StTipoCliente);

    BitAceptar = BotonIcono(this, "BitAceptar", QStringLiteral("A&ceptar"), QStyle::SP_DialogApplyButton);
    BitCancelar = BotonIcono(this, "BitCancelar", QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(FilaBotones({BitAceptar, BitCancelar}));

    AlPulsar(BitAceptar, this, &TFDatTitular::BitAceptarClick);
    AlPulsar(BitCancelar, this, &TFDatTitular::BitCancelarClick);
    AlPulsar(SpBuscar, this, &TFDatTitular::SpBuscarClick);
    connect(EdRut, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdRutExit(); }); });
    connect(EdDigito, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdDigitoExit(); }); });
    connect(EdCodAux, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodAuxExit(); }); });
    for (QLineEdit* e : {EdRut, EdDigito, EdCodAux, EdNombre, EdGiro, EdFono, EdDireccion, EdComuna})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(EdCiudad, &QLineEdit::returnPressed, this, [this] { BitAceptar->setFocus(); });
    // Capitals are forced on customer fields only. textEdited fires for typing but not for
    // setText, so the rewrite does not call itself and loaded data keeps its case. setText also
    // sends the caret to the end, hence saving and restoring its position.
    if (!Proveedor())
        for (QLineEdit* e : {EdRut, EdDigito, EdCodAux, EdNombre, EdGiro, EdFono, EdDireccion, EdComuna, EdCiudad})
            connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
                if (t != t.toUpper()) {
                    const int c = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(c);
                }
            });
    resize(440, 330);
    setFixedSize(size());
}

QString TFDatTitular::Tabla() const { return Proveedor() ? QStringLiteral("Proveedor") : QStringLiteral("Clientes"); }

void TFDatTitular::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

bool TFDatTitular::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
        EjecutaProtegido([this] { SpBuscarClick(); });
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

// The key fields are left out, since they must stay open for typing a RUT while the rest is
// locked.
void TFDatTitular::Editables(bool todos)
{
    for (QLineEdit* e : {EdNombre, EdGiro, EdFono, EdDireccion, EdComuna, EdCiudad}) {
        e->setReadOnly(!todos);
        e->setStyleSheet(todos ? QString() : QStringLiteral("QLineEdit { background: silver; }"));
    }
}

void TFDatTitular::Llena(TTable& t)
{
    EdRut->setText(t.FieldByName(QStringLiteral("Codigo")).AsString());
    EdCodAux->setText(t.FieldByName(QStringLiteral("CodAux")).AsString());
    EdNombre->setText(t.FieldByName(QStringLiteral("Nombre")).AsString());
    EdFono->setText(t.FieldByName(QStringLiteral("Telefonos")).AsString());
    EdDireccion->setText(t.FieldByName(QStringLiteral("Direccion1")).AsString());
    EdComuna->setText(t.FieldByName(QStringLiteral("Comuna")).AsString());
    EdCiudad->setText(t.FieldByName(QStringLiteral("Ciudad")).AsString());
    // Suppliers stop here; Digito and Giro are likewise written only for customers in
    // BitAceptarClick.
    if (Proveedor())
        return;
    EdDigito->setText(t.FieldByName(QStringLiteral("Digito")).AsString());
    EdGiro->setText(t.FieldByName(QStringLiteral("Giro")).AsString());
    const QString tipo = t.FieldByName(QStringLiteral("TipoClient")).AsString();
    CursorPropio c(PathDatos, QStringLiteral("TipoCliente"), QStringLiteral("Codigo"));
    StTipoCliente->setText(!tipo.isEmpty() && c.tabla.FindKey({tipo})
                               ? c.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                               : QString());
}

void TFDatTitular::FormActivate()
{
    EdRut->setText(RutActual);
    EdCodAux->setText(CodAuxActual);
    CargaRegistro();
}

// Looks up the RUT and auxiliary code now in the form. With no RUT, a customer's fields are locked
// until EdCodAuxExit opens them, and focus goes to EdRut. A failed lookup only warns and leaves
// the fields as they were, without the offer to register that EdCodAuxExit makes.
void TFDatTitular::CargaRegistro()
{
    const QString rut = EdRut->text().trimmed();
    if (!Proveedor())
        Editables(!rut.isEmpty());
    if (rut.isEmpty()) {
        EdRut->setFocus();
        return;
    }
    CursorPropio c(PathDatos, Tabla(), QStringLiteral("Codigo;CodAux"));
    if (!c.tabla.FindKey({rut, EdCodAux->text().trimmed()})) {
        Mensajes::Aviso(Proveedor() ? QStringLiteral("Proveedor no registrado, en archivo de Proveedores.")
                                    : QStringLiteral("Cliente no registrado, en archivo de Clientes."));
        EdRut->setFocus();
        return;
    }
    Llena(c.tabla);
}

// For customers only the digits are kept and padded to 8, so 1.234.567 becomes 01234567, and a
// text whose digits amount to 0 is cleared. A supplier code stays as typed unless both readings of
// it give 0. RutActual follows in each case, even when the field ends up empty.
void TFDatTitular::EdRutExit()
{
    const QString texto = EdRut->text().trimmed();
    if (Proveedor()) {
        if (!texto.isEmpty() && EnteroTexto(texto) == 0 && ExtraeDigitos(texto).toLongLong() == 0)
            EdRut->clear();
    } else if (!texto.isEmpty()) {
        const QString digitos = ExtraeDigitos(texto);
        EdRut->setText(digitos.toLongLong() == 0 ? QString() : RellenaCeros(digitos, 8));
    }
    RutActual = EdRut->text().trimmed();
}

// Suppliers always pass, and so does a form with both RUT and digit blank, so BitAceptarClick has
// to test for an empty RUT itself. Otherwise the digit must match the calculated one, compared in
// capitals so that k counts as K; by the usual RUT rule 12345678 takes 5.
bool TFDatTitular::EdDigitoExit()
{
    if (Proveedor())
        return true;
    const QString rut = EdRut->text().trimmed();
    const QString digito = EdDigito->text().trimmed().toUpper();
    if (rut.isEmpty() && digito.isEmpty())
        return true;
    if (CalculaDigitoRut(rut) != digito) {
        Mensajes::Error(QStringLiteral("El  R.U.T., ingresado no es valido. Verifique. . ."));
        EdRut->setFocus();
        return false;
    }
    return true;
}

// Leaving this field opens the rest for editing and searches the full key. If the holder exists,
// the form is filled and focus goes on to the name; if not, the user may register it, and focus
// returns to EdRut whatever the answer.
void TFDatTitular::EdCodAuxExit()
{
    Editables(true);
    CodAuxActual = EdCodAux->text().trimmed();
    CursorPropio c(PathDatos, Tabla(), QStringLiteral("Codigo;CodAux"));
    if (c.tabla.FindKey({EdRut->text().trimmed(), CodAuxActual})) {
        Llena(c.tabla);
        EdNombre->setFocus();
        return;
    }
    const QString pregunta =
        Proveedor() ? QStringLiteral("Proveedor, no registrado en archivo de proveedores.\n\r\n\rdesea ingresar este "
                                     "proveedor a los archivos...?")
                    : QStringLiteral("Cliente, no registrado en archivo de clientes.\n\r\n\rdesea ingresar este "
                                     "cliente a los archivos...?");
    if (Mensajes::Muestra(pregunta, {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) == Mensajes::Ok) {
        IndicadorCliente = 0;
        // The customer maintenance dialog is told through ModoLlamada to add, so the caller's own
        // mode is kept aside and put back afterwards.
        const QString modo = ModoLlamada;
        if (Proveedor()) {
            MuestraForma<TFMntProveedores>();
        } else {
            ModoLlamada = QStringLiteral("Agregar");
            Parametro19 = EdRut->text().trimmed();
            Parametro20 = EdDigito->text().trimmed();
            MuestraForma<TFMntClientes>();
        }
        ModoLlamada = modo;
        // A holder registered meanwhile is shown at once.
        CursorPropio n(PathDatos, Tabla(), QStringLiteral("Codigo;CodAux"));
        if (n.tabla.FindKey({EdRut->text().trimmed(), CodAuxActual}))
            Llena(n.tabla);
    }
    EdRut->setFocus();
}

// setText does not fire editingFinished, so RutActual has to be set by hand here. CargaRegistro
// then reads the chosen record by its full key, which also replaces the name taken from the list.
void TFDatTitular::SpBuscarClick()
{
    const QString lista = Proveedor() ? QStringLiteral("Proveedores") : QStringLiteral("Clientes");
    if (EligeDeListaAyuda(lista, lista, 1, DevuelveAyuda::ModoYMantencion)) {
        EdRut->setText(CodigoHelp);
        RutActual = CodigoHelp;
        EdCodAux->setText(CodAuxActual);
        EdNombre->setText(NombreHelp);
        CargaRegistro();
    }
    EdRut->setFocus();
}

// Looks the key up again, because the fields may have changed since the record was loaded, and
// goes no further if it is not there. FindKey also puts the cursor on the row that EscribeFila
// then edits. The RUT and auxiliary code themselves are not rewritten.
void TFDatTitular::BitAceptarClick()
{
    if (!EdDigitoExit())
        return;
    const QString rut = EdRut->text().trimmed();
    const QString codAux = EdCodAux->text().trimmed();
    CursorPropio c(PathDatos, Tabla(), QStringLiteral("Codigo;CodAux"));
    TTable& t = c.tabla;
    if (rut.isEmpty() || !t.FindKey({rut, codAux})) {
        Mensajes::Aviso(Proveedor() ? QStringLiteral("Proveedor , no registrado en archivo de proveedores.")
                                    : QStringLiteral("Cliente, no registrado en archivo de clientes."));
        EdRut->setFocus();
        return;
    }
    EscribeFila(t, false, [&] {
        t.FieldByName(QStringLiteral("Nombre")) = EdNombre->text();
        t.FieldByName(QStringLiteral("Direccion1")) = EdDireccion->text();
        t.FieldByName(QStringLiteral("Comuna")) = EdComuna->text();
        t.FieldByName(QStringLiteral("Ciudad")) = EdCiudad->text();
        t.FieldByName(QStringLiteral("Telefonos")) = EdFono->text();
        if (!Proveedor()) {
            t.FieldByName(QStringLiteral("Digito")) = EdDigito->text().trimmed().toUpper();
            t.FieldByName(QStringLiteral("Giro")) = EdGiro->text();
        }
        t.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
    });
    // The globals change only after the write, so if it throws, Si is not reported to the caller.
    Parametro4 = QStringLiteral("Si");
    RutActual = rut;
    CodAuxActual = codAux;
    accept();
}

// Names QDialog::reject in full because reject() is overridden below to come here; a plain
// reject() would recurse without end.
void TFDatTitular::BitCancelarClick()
{
    Parametro4 = QStringLiteral("No");
    TipoDocVenta.clear();
    ResultadoOk = 0;
    QDialog::reject();
}

// Escape and closing the window reach reject(), so they leave the same No and cleared globals as
// the Cancel button.
void TFDatTitular::reject() { BitCancelarClick(); }
