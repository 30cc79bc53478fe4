/*
 * Cancels a stored sale or purchase document from a dialog. A search saves the document's key in
 * tipo_, rut_, codAux_ and numero_, shows its figures, copies its lines into a temporary table for
 * the grid and enables the cancel button only when the document may be cancelled. The cancellation
 * goes by that saved key, not by the fields on screen, and reads the document again inside one
 * transaction. Sales are marked and their stock returned; purchases are deleted and their stock
 * taken out. Parametro5 sets the mode, and Parametro10 then carries it for the lookups and the
 * help window.
 */
#include "payment/tfanuladoctos.h"

#include "core/cierre.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "payment/doctoscomun.h"
#include "payment/tfhelpdocvta.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tfanuladoctos_detail {

const QString kNoIngresado = QStringLiteral("Documento no ingrezado en archivos.");

QString TextoPeriodoBloqueado()
{
    const QString fin = QStringLiteral("\n\r");
    return QStringLiteral("* Problema:") + fin +
           QStringLiteral("Sistema bloqueado para realizar modificaciones a documentos en este periodo.") + fin + fin +
           QStringLiteral("* Solucion:") + fin + QStringLiteral("Comuniquese con su contador, o administrador de sistemas,") +
           fin + QStringLiteral("para habilitar o desbloquear el periodo requerido.");
}

// The accounting close as a date; invalid when none is set.
QDate FechaCierreContable()
{
    if (CierreCnt.trimmed().isEmpty())
        return {};
    // Text that cannot be read as a date is handled like an empty setting, so the search does not
    // break off with an exception.
    try {
        return LeeFechaCorta(CierreCnt.trimmed());
    } catch (const EConvertError&) {
        return {};
    }
}

QLabel* RotuloAnula(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// The stock of an article given back (a sale) or taken out (a purchase); an
// article that is not on file is left alone.
void ActInventario(const QString& codigo, double cantidad)
{
    // cantidad is signed and added to the stock: with 10 on hand, cancelling a sale of 3 gives 13
    // and cancelling a purchase of 4 gives 6. The cursor is opened per call, so the caller's
    // cursors keep their place.
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    if (codigo.isEmpty() || !inv.tabla.FindKey({codigo}))
        return;
    TTable& t = inv.tabla;
    EscribeFila(t, false, [&] {
        t.FieldByName(QStringLiteral("ExistAct")).SetAsFloat(t.FieldByName(QStringLiteral("ExistAct")).AsFloat() + cantidad);
        t.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
    });
}

}  // namespace tfanuladoctos_detail

TFAnulaDoctos::TFAnulaDoctos(QWidget* parent) : QDialog(parent)
{
    using namespace tfanuladoctos_detail;
    setObjectName(QStringLiteral("FAnulaDoctos"));
    setWindowTitle(QStringLiteral("Anulacion de Documentos"));
    auto* raiz = new QVBoxLayout(this);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo de documento a anular"), this);
    auto* lt = new QHBoxLayout(tipo);
    RbVta = new QRadioButton(QStringLiteral("Ventas"), tipo);
    RbVta->setObjectName(QStringLiteral("RbVta"));
    RbCmp = new QRadioButton(QStringLiteral("Compras"), tipo);
    RbCmp->setObjectName(QStringLiteral("RbCmp"));
    RbFactura = new QRadioButton(QStringLiteral("Factura"), tipo);
    RbFactura->setObjectName(QStringLiteral("RbFactura"));
    RbBoleta = new QRadioButton(QStringLiteral("Boleta"), tipo);
    RbBoleta->setObjectName(QStringLiteral("RbBoleta"));
    // Radio buttons exclude each other within one parent. Adding them to these layouts moves them
    // into two separate widgets, so the sales/purchases pair and the invoice/receipt pair can each
    // hold a choice. In a single parent, checking one would clear the other three.
    auto* grupoModo = new QWidget(tipo);
    auto* lm = new QVBoxLayout(grupoModo);
    lm->addWidget(RbVta);
    lm->addWidget(RbCmp);
    auto* grupoTipo = new QWidget(tipo);
    auto* lk = new QVBoxLayout(grupoTipo);
    lk->addWidget(RbFactura);
    lk->addWidget(RbBoleta);
    lt->addWidget(grupoModo);
    lt->addWidget(grupoTipo);
    raiz->addWidget(tipo);

    auto* g = new QGridLayout;
    EdNumdoc = new QLineEdit(this);
    EdNumdoc->setObjectName(QStringLiteral("EdNumdoc"));
    EdNumdoc->setMaxLength(10);
    SpB1 = new QPushButton(QStringLiteral("..."), this);
    SpB1->setObjectName(QStringLiteral("SpB1"));
    g->addWidget(RotuloAnula(QStringLiteral("Numero de Documento:"), this, "LbNumero"), 0, 0);
    g->addWidget(EdNumdoc, 0, 1);
    g->addWidget(SpB1, 0, 2);
    LbProveedor = RotuloAnula(QStringLiteral("Proveedor:"), this, "LbProveedor");
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(15);
    EdDigito = new QLineEdit(this);
    EdDigito->setObjectName(QStringLiteral("EdDigito"));
    EdDigito->setMaxLength(10);
    SpF8 = new QPushButton(QStringLiteral("..."), this);
    SpF8->setObjectName(QStringLiteral("SpF8"));
    StNombre = RotuloAnula({}, this, "StNombre");
    g->addWidget(LbProveedor, 1, 0);
    g->addWidget(EdCodigo, 1, 1);
    g->addWidget(EdDigito, 1, 2);
    g->addWidget(SpF8, 1, 3);
    g->addWidget(StNombre, 1, 4);
    raiz->addLayout(g);

    auto* datos = new QGroupBox(QStringLiteral("Datos del Documento"), this);
    auto* ld = new QGridLayout(datos);
    StRut = RotuloAnula({}, datos, "StRut");
    StFecha = RotuloAnula({}, datos, "StFecha");
    StNeto = RotuloAnula({}, datos, "StNeto");
    StIva = RotuloAnula({}, datos, "StIva");
    StTotal = RotuloAnula({}, datos, "StTotal");
    int fila = 0;
    for (auto [texto, st] : {std::pair{"Rut:", StRut}, {"Fecha:", StFecha}, {"Neto:", StNeto}, {"Iva:", StIva},
                             {"Total:", StTotal}}) {
        ld->addWidget(new QLabel(QLatin1String(texto), datos), fila, 0);
        ld->addWidget(st, fila++, 1);
    }
    StEstado = RotuloAnula({}, datos, "StEstado");
    StAnulado = RotuloAnula(QStringLiteral("** ANULADO **"), datos, "StAnulado");
    StAnulado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    ld->addWidget(StEstado, 0, 2);
    ld->addWidget(StAnulado, 1, 2);
    raiz->addWidget(datos);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    raiz->addWidget(DBGrid1, 1);

    auto* botones = new QHBoxLayout;
    BitBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BitBuscar->setObjectName(QStringLiteral("BitBuscar"));
    BitAcepta = new QPushButton(QStringLiteral("A&nular"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAcepta->setToolTip(QStringLiteral("Anula definitivamente el documento"));
    BtAbandona = new QPushButton(QStringLiteral("&Abandona"), this);
    BtAbandona->setObjectName(QStringLiteral("BtAbandona"));
    botones->addStretch();
    for (QPushButton* b : {BitBuscar, BitAcepta, BtAbandona}) {
        // Push buttons in a QDialog are auto-default and could be pressed by Enter. Here Enter
        // moves between the fields, so it is turned off on these three.
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    for (QWidget* w : std::initializer_list<QWidget*>{EdNumdoc, EdCodigo, EdDigito, RbFactura, RbBoleta})
        w->installEventFilter(this);
    AlPulsar(SpB1, this, &TFAnulaDoctos::SpB1Click);
    AlPulsar(SpF8, this, &TFAnulaDoctos::SpF8Click);
    AlPulsar(BitBuscar, this, &TFAnulaDoctos::BitBuscarClick);
    AlPulsar(BitAcepta, this, &TFAnulaDoctos::BitAceptaClick);
    AlPulsar(BtAbandona, this, &TFAnulaDoctos::BtAbandonaClick);
    // editingFinished also comes when a field loses focus, so number and code are put into their
    // stored form however the user leaves them.
    connect(EdNumdoc, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdNumdocExit(); }); });
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdDigito, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdDigitoExit(); }); });
    // textEdited is emitted for typing but not for setText, so the replacement does not call this
    // again. Text already in capitals is left alone, because setText would move the cursor to the
    // end.
    connect(EdDigito, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            EdDigito->setText(t.toUpper());
    });

    // Quantity, price and total are character fields because CargaDetalle stores them already
    // formatted for display. The returned name is kept for FormClose.
    nombreTrabajo_ = GeneraTabla({}, QStringLiteral("Secuencia"),
                                 QStringLiteral("Secuencia  :N:00:0:Codigo     :C:30:0:Descrip    :C:70:0:"
                                                "Cantidad   :C:20:0:PUnitario  :C:20:0:TotalLinDe :C:20:0:"),
                                 {}, {}, {}, PathTemporal, {});
    AbreTabla(&Trabajo, nombreTrabajo_, PathTemporal, 0);
    Modelo = new ModeloTabla(Trabajo,
                             {{QStringLiteral("Descrip"), QStringLiteral("Descripcion")},
                              {QStringLiteral("Cantidad"), QStringLiteral("Cantidad")},
                              {QStringLiteral("PUnitario"), QStringLiteral("P/Unitario")},
                              {QStringLiteral("TotalLinDe"), QStringLiteral("Total")}},
                             this);
    DBGrid1->setModel(Modelo);
    DBGrid1->setColumnWidth(0, 300);
    resize(720, 560);
}

TFAnulaDoctos::~TFAnulaDoctos()
{
    FormClose();
}

void TFAnulaDoctos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// The mode is read from a global and not kept in the form. Parametro10 must therefore hold its
// value while the dialog is open: the search, the supplier help and Procesar all branch on it.
bool TFAnulaDoctos::Compras() const
{
    return Parametro10 == u"PRO";
}

// Sets the form up for the mode in Parametro5. The supplier fields are shown for purchases only,
// since a sale is found by type and number alone. Anular stays disabled until a search allows it.
void TFAnulaDoctos::FormActivate()
{
    Parametro10 = QStringLiteral("CLI");
    RutActual.clear();
    CodAuxActual.clear();
    const bool compras = Parametro5 == u"Compras";
    if (compras)
        Parametro10 = QStringLiteral("PRO");
    RbVta->setVisible(!compras);
    RbCmp->setVisible(compras);
    (compras ? RbCmp : RbVta)->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{LbProveedor, EdCodigo, EdDigito, SpF8, StNombre})
        w->setVisible(compras);
    StAnulado->hide();
    RbFactura->setChecked(true);
    BitAcepta->setEnabled(false);
    EdNumdoc->setFocus();
}

// An empty field stays empty instead of being turned into a number. The search applies the same
// conversion again, so it does not depend on this having run.
void TFAnulaDoctos::EdNumdocExit()
{
    if (!EdNumdoc->text().trimmed().isEmpty())
        EdNumdoc->setText(NumeroDocumento(EdNumdoc->text()));
}

void TFAnulaDoctos::EdCodigoExit()
{
    if (!EdCodigo->text().trimmed().isEmpty())
        EdCodigo->setText(NumeroDocumento(EdCodigo->text()));
}

// Enter in the code field: the focus moves on only when the party is on file, otherwise a message
// is shown and the user stays in the field. The code is converted first, so that the lookup uses
// its stored form.
void TFAnulaDoctos::EdCodigoEnter()
{
    EdCodigoExit();
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Proveedor debe ser ingresado."));
        return;
    }
    const QString nombre = NombreParteDocumento(Parametro10, codigo, EdDigito->text());
    if (nombre.isEmpty()) {
        Mensajes::Muestra(QStringLiteral("TProveedor no encontrado en archivo."), {}, Mensajes::Icono::Pregunta,
                          Mensajes::Ok);
        return;
    }
    StNombre->setText(nombre);
    focusNextChild();
}

void TFAnulaDoctos::EdDigitoExit()
{
    // The globals take the typed party before anything is checked, so an empty code clears
    // RutActual and ends here without a message.
    RutActual = EdCodigo->text().trimmed();
    CodAuxActual = EdDigito->text();
    if (RutActual.isEmpty())
        return;
    const QString nombre = NombreParteDocumento(Parametro10, RutActual, CodAuxActual);
    if (!nombre.isEmpty()) {
        Parametro1 = RutActual;
        StNombre->setText(nombre);
        EdNumdoc->setFocus();
    } else {
        Mensajes::Aviso(QStringLiteral("Proveedor sin movimientos. . ."));
        EdCodigo->setFocus();
    }
}

// Picks a document from the help window. Parametro10 and Parametro1 tell it the mode and the type,
// and the choice comes back in Parametro11 to Parametro13. Parametro11 is cleared first, so
// finding it empty afterwards means that nothing was chosen. The fields are only filled in; the
// user still has to press Buscar.
void TFAnulaDoctos::SpB1Click()
{
    Parametro10 = Parametro5 == u"Compras" ? QStringLiteral("PRO") : QStringLiteral("CLI");
    Parametro1 = RbBoleta->isChecked() ? QStringLiteral("BOL") : QStringLiteral("FAC");
    Parametro11.clear();
    MuestraForma<TFHelpDocVta>();
    if (Parametro11.isEmpty())
        return;
    EdNumdoc->setText(Parametro11);
    EdCodigo->setText(Parametro12);
    EdDigito->setText(Parametro13);
    RutActual = Parametro12;
    CodAuxActual = Parametro13;
    const QString nombre = NombreParteDocumento(Parametro10, RutActual, CodAuxActual);
    if (!nombre.isEmpty())
        StNombre->setText(nombre);
}

void TFAnulaDoctos::SpF8Click()
{
    // Without a choice the fields stay as they were. With one, the code and name come from
    // CodigoHelp and NombreHelp, and the second part of the key from CodAuxActual.
    if (!EligeParteAyuda(Compras() ? QStringLiteral("Proveedores") : QStringLiteral("Clientes")))
        return;
    EdCodigo->setText(CodigoHelp);
    StNombre->setText(NombreHelp);
    EdDigito->setText(CodAuxActual);
}

void TFAnulaDoctos::BitBuscarClick()
{
    using namespace tfanuladoctos_detail;
    // The previous result is withdrawn first, so a search that fails cannot leave Anular enabled
    // for the document shown before.
    StAnulado->hide();
    StEstado->clear();
    BitAcepta->setEnabled(false);
    EdNumdocExit();
    const QString tipo = RbBoleta->isChecked() ? QStringLiteral("BOL") : QStringLiteral("FAC");
    const QString numero = NumeroDocumento(EdNumdoc->text());
    CursorPropio facturas(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    bool hay;
    // Suppliers number their own documents, so a purchase needs the supplier in its key. A sale is
    // found by type, number and "CLI", which takes another index; it must be selected before
    // FindKey, whose values follow the order of its fields.
    if (Compras()) {
        EdCodigoExit();
        hay = facturas.tabla.FindKey({tipo, EdCodigo->text().trimmed(), EdDigito->text(), numero});
    } else {
        facturas.tabla.SetIndexFieldNames(QStringLiteral("TipoDoc;Numero;ClienProve"));
        hay = facturas.tabla.FindKey({tipo, numero, Parametro10});
    }
    if (!hay) {
        // An empty tipo_ means that no document is loaded, and Procesar refuses to run on it.
        tipo_.clear();
        Mensajes::Muestra(kNoIngresado, {}, Mensajes::Icono::Pregunta, Mensajes::Ok);
        return;
    }
    TTable& f = facturas.tabla;
    const auto M = [&](const char* campo) { return MontoDocumento(f.FieldByName(QLatin1String(campo)).AsFloat()); };
    // The document's own key: its lines and its cancellation go by it, also
    // when the party is no longer on file.
    tipo_ = tipo;
    rut_ = f.FieldByName(QStringLiteral("Rut")).AsString();
    codAux_ = f.FieldByName(QStringLiteral("CodAux")).AsString();
    numero_ = numero;
    RutActual = rut_;
    CodAuxActual = codAux_;
    const QString nombre = NombreParteDocumento(Parametro10, rut_, codAux_);
    if (!nombre.isEmpty())
        StNombre->setText(nombre);
    StRut->setText(RutActual + QStringLiteral("  ") + nombre);
    const QDate fecha = f.FieldByName(QStringLiteral("FechaEmi")).AsDate();
    StFecha->setText(fecha.isValid() ? EscribeFechaCorta(fecha) : QString());
    StNeto->setText(M("Neto"));
    StIva->setText(M("Iva"));
    StTotal->setText(M("Total"));
    const QString estado = f.FieldByName(QStringLiteral("Estado")).AsString();

    const QDate cierre = FechaCierreContable();
    // The closing day itself is closed: with a close on 31 March, a document of 31 March is
    // blocked and one of 1 April is not. A document without a date is blocked as soon as a close
    // is set. This comes before the state check, so a closed period decides first.
    if (cierre.isValid() && (!fecha.isValid() || fecha <= cierre)) {
        Mensajes::Aviso(TextoPeriodoBloqueado());
        BitAcepta->setEnabled(false);
    } else if (estado == u"A") {
        MarcaAnulado();
    } else {
        StEstado->setText(QStringLiteral("** Documento Vigente"));
        BitAcepta->setEnabled(true);
    }
    // The lines are shown for a blocked or cancelled document too.
    CargaDetalle();
}

// Shared by the search, by Procesar when it finds the document already cancelled, and by a
// successful cancellation. Disabling the button keeps the same document from being cancelled
// again.
void TFAnulaDoctos::MarcaAnulado()
{
    StAnulado->show();
    StEstado->setText(QStringLiteral("** Documento Anulado"));
    BitAcepta->setEnabled(false);
}

void TFAnulaDoctos::CargaDetalle()
{
    // Each deletion shortens the table, so the loop goes back to the first row until none is left.
    for (Trabajo.First(); !Trabajo.IsEmpty(); Trabajo.First())
        Trabajo.Delete();
    TipoDocActual = tipo_;
    CursorPropio det(PathDatos, QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"));
    det.tabla.SetRange({tipo_, rut_, codAux_, numero_});
    for (det.tabla.First(); !det.tabla.Eof(); det.tabla.Next()) {
        TTable& d = det.tabla;
        const qint64 secuencia = d.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
        const QString codigo = d.FieldByName(QStringLiteral("Codigo")).AsString();
        const QString descrip = d.FieldByName(QStringLiteral("Descrip")).AsString();
        const QString cantidad = FormateaMiles(TextoNumero(d.FieldByName(QStringLiteral("Cantidad")).AsFloat()));
        const QString precio = MontoDocumento(d.FieldByName(QStringLiteral("PUnitario")).AsFloat());
        const QString total = MontoDocumento(d.FieldByName(QStringLiteral("TotalLinDe")).AsFloat());
        EscribeFila(Trabajo, true, [&] {
            Trabajo.FieldByName(QStringLiteral("Secuencia")) = secuencia;
            Trabajo.FieldByName(QStringLiteral("Codigo")) = codigo;
            Trabajo.FieldByName(QStringLiteral("Descrip")) = descrip;
            Trabajo.FieldByName(QStringLiteral("Cantidad")) = cantidad;
            Trabajo.FieldByName(QStringLiteral("PUnitario")) = precio;
            Trabajo.FieldByName(QStringLiteral("TotalLinDe")) = total;
        });
    }
    // The rows were written straight to the table, past the grid's model, so the model has to be
    // reset to show them.
    Trabajo.First();
    Modelo->Reinicia();
}

// Returns true only when everything was written and confirmed; the refusals show their own message
// and leave before any change. The transaction opens before the document is read again, so that
// check and the writes belong together.
bool TFAnulaDoctos::Procesar()
{
    using namespace tfanuladoctos_detail;
    const bool compras = Compras();
    const QDate hoy = RelojVenta::Hoy();
    TransaccionDatos transaccion(PathDatos);
    // The document as it stands now: another station may have cancelled it
    // since it was shown.
    CursorPropio facturas(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    if (tipo_.isEmpty() || !facturas.tabla.FindKey({tipo_, rut_, codAux_, numero_})) {
        Mensajes::Muestra(kNoIngresado, {}, Mensajes::Icono::Pregunta, Mensajes::Ok);
        BitAcepta->setEnabled(false);
        return false;
    }
    if (facturas.tabla.FieldByName(QStringLiteral("Estado")).AsString() == u"A") {
        Mensajes::Aviso(QStringLiteral("El documento ya fue anulado. . ."));
        MarcaAnulado();
        return false;
    }
    CursorPropio det(PathDatos, QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"));
    det.tabla.SetRange({tipo_, rut_, codAux_, numero_});
    TTable& d = det.tabla;
    if (compras) {
        // The stock is corrected before the line is deleted, because code and quantity are read
        // from it. Deleting shrinks the range, so the loop takes the first line until the range is
        // empty; stepping with Next could pass over lines.
        for (d.First(); !d.IsEmpty(); d.First()) {
            ActInventario(d.FieldByName(QStringLiteral("Codigo")).AsString(),
                          -d.FieldByName(QStringLiteral("Cantidad")).AsFloat());
            d.Delete();
        }
        facturas.tabla.Delete();
    } else {
        // These lines stay on file, so a plain walk works: Estado and FecUpD are not part of the
        // index, and writing them does not move a line within the range.
        for (d.First(); !d.Eof(); d.Next()) {
            EscribeFila(d, false, [&] {
                d.FieldByName(QStringLiteral("Estado")) = QStringLiteral("A");
                d.FieldByName(QStringLiteral("FecUpD")) = hoy;
            });
            ActInventario(d.FieldByName(QStringLiteral("Codigo")).AsString(),
                          d.FieldByName(QStringLiteral("Cantidad")).AsFloat());
        }
        TTable& f = facturas.tabla;
        // A receipt has no lines of its own: what it sold is its closed
        // sale, whose stock comes back and which leaves the register's sales.
        if (tipo_ == CodigoBoleta)
            AnulaVentaCerrada(f.FieldByName(QStringLiteral("TipoVta")).AsString(),
                              f.FieldByName(QStringLiteral("OrdenCompra")).AsString(),
                              f.FieldByName(QStringLiteral("FechaEmi")).AsDate(), numero_);
        // The row stays in Facturas with state "A", so its number remains on file and a later
        // search shows it as cancelled.
        EscribeFila(f, false, [&] {
            f.FieldByName(QStringLiteral("Estado")) = QStringLiteral("A");
            f.FieldByName(QStringLiteral("FecUpD")) = hoy;
        });
    }
    // Confirmed last, so that stock, lines and document take effect together. An exception on the
    // way leaves without reaching it.
    transaccion.Confirma();
    return true;
}

void TFAnulaDoctos::BitAceptaClick()
{
    // Covers a call that does not come from a click, since a disabled button emits none.
    if (!BitAcepta->isEnabled())
        return;
    // Procesar has already told the user why, so nothing more is shown here.
    if (!Procesar())
        return;
    Mensajes::Informa(QStringLiteral("Documento Anulado. . ."));
    MarcaAnulado();
    BtAbandona->setFocus();
}

void TFAnulaDoctos::BtAbandonaClick()
{
    // reject() goes through done(), where the temporary table is closed.
    reject();
}

// Handles the keys of the widgets on which the constructor installed the filter. TeclaDocumento
// gives 0 for an event that is no key to handle, and that goes on to QDialog. Returning true
// consumes the key, so the widget does not see it.
bool TFAnulaDoctos::eventFilter(QObject* objeto, QEvent* e)
{
    const int k = TeclaDocumento(this, e);
    if (k == 0)
        return QDialog::eventFilter(objeto, e);
    // Consumed here, because Escape passed on by the field would reach QDialog, which rejects on
    // it.
    if (k == Qt::Key_Escape)
        return true;
    if (k == Qt::Key_F1 && (objeto == EdNumdoc || objeto == RbFactura || objeto == EdCodigo)) {
        EjecutaProtegido([this] { SpB1Click(); });
        return true;
    }
    if (k == Qt::Key_F8 && (objeto == EdNumdoc || objeto == RbFactura || objeto == EdCodigo || objeto == EdDigito)) {
        EjecutaProtegido([this] { SpF8Click(); });
        return true;
    }
    // The code field goes through its check, which moves the focus itself when the party is found.
    // From the type buttons Enter leads to Buscar, elsewhere to the next field. As the key is
    // consumed, the Exit handlers run from the change of focus and not from Enter.
    if (EsEnter(k)) {
        if (objeto == EdCodigo)
            EjecutaProtegido([this] { EdCodigoEnter(); });
        else if (objeto == RbFactura || objeto == RbBoleta)
            BitBuscar->setFocus();
        else
            focusNextChild();
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

// accept() and reject() both end here, so each way of closing the dialog releases the temporary
// table, after QDialog has hidden the window.
void TFAnulaDoctos::done(int r)
{
    QDialog::done(r);
    FormClose();
}

// Runs from done() and again from the destructor, which also covers a dialog destroyed without
// being closed. It must therefore bear a second call, and cerrada_ is passed along with the grid,
// the model and the table.
void TFAnulaDoctos::FormClose() { CierraTrabajoDocumentos(cerrada_, DBGrid1, Modelo, Trabajo, nombreTrabajo_); }
