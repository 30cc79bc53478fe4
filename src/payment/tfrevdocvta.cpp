/*
 * Shows one issued document and can print it again. Entering a number finds the header in
 * Facturas, fills the labels, and copies the matching DetFact lines as formatted text into a
 * temporary table that the grid displays through its model. Parametro10 separates customer from
 * supplier documents; it is read when the dialog is built and again at each lookup, so it must be
 * set beforehand and stay unchanged. The lookup also leaves the Rut and CodAux of the document for
 * the print handler. The temporary table lives from the constructor to FormClose.
 */
#include "payment/tfrevdocvta.h"

#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/doctoscomun.h"
#include "payment/impresiondoctos.h"
#include "payment/tfhelpdocvta.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"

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

namespace tfrevdocvta_detail {

QLabel* Rotulo(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

const QString kNoEncontrado = QStringLiteral("Numero de documento no encontrado. Verifique.");
const QString kFaltaNumero = QStringLiteral("Numero de documento debera ser ingresado. Verifique.");

QString TextoConfirmaImpresion()
{
    const QString fin = QStringLiteral("\n\r");
    return QStringLiteral("** ATENCION **") + fin + QStringLiteral("Este documento sera impreso en la misma impresora utilizada") +
           fin + QStringLiteral("para la emision de facturas. Verifique que no existan facturas en ella.") + fin + fin +
           QStringLiteral("Asegurese de que la impresora esta encendida y en linea.") + fin + fin +
           QStringLiteral("Desea imprimir documento. . .?");
}

}  // namespace tfrevdocvta_detail

TFRevDocVta::TFRevDocVta(QWidget* parent) : QDialog(parent)
{
    using namespace tfrevdocvta_detail;
    setObjectName(QStringLiteral("FRevDocVta"));
    // Any value other than "CLI" gives the purchase wording. Title and party label are fixed here
    // and do not follow later changes of Parametro10.
    const bool ventas = Parametro10 == u"CLI";
    setWindowTitle(ventas ? QStringLiteral("Revisar documentos de venta") : QStringLiteral("Revisar documentos de compras"));
    auto* raiz = new QVBoxLayout(this);

    auto* tipos = new QGroupBox(this);
    auto* lt = new QHBoxLayout(tipos);
    RbF = new QRadioButton(QStringLiteral("Factura"), tipos);
    RbB = new QRadioButton(QStringLiteral("Boleta"), tipos);
    RbG = new QRadioButton(QStringLiteral("G/Despacho"), tipos);
    RbN = new QRadioButton(QStringLiteral("N/Credito"), tipos);
    // Same order as the buttons in the loop below, since k walks both lists in step. A new button
    // needs its name at the same position.
    const char* nombres[] = {"RbF", "RbB", "RbG", "RbN"};
    int k = 0;
    for (QRadioButton* rb : {RbF, RbB, RbG, RbN}) {
        rb->setObjectName(QLatin1String(nombres[k++]));
        lt->addWidget(rb);
        rb->installEventFilter(this);
        connect(rb, &QRadioButton::clicked, this, [this] { EjecutaProtegido([this] { RbBClick(); }); });
    }
    // Emits no clicked signal, so RbBClick does not run here. It must not: it resets Modelo, which
    // is still null at this point.
    RbF->setChecked(true);
    raiz->addWidget(tipos);

    auto* cab = new QGridLayout;
    Edt_Numero = new QLineEdit(this);
    Edt_Numero->setObjectName(QStringLiteral("Edt_Numero"));
    Edt_Numero->setMaxLength(10);
    Edt_Numero->installEventFilter(this);
    SpB1 = new QPushButton(QStringLiteral("..."), this);
    SpB1->setObjectName(QStringLiteral("SpB1"));
    SpB1->setToolTip(QStringLiteral("Selecciona Clientes"));
    // Keeps Enter in the number field from pressing this button, as an auto-default button in a
    // QDialog would.
    SpB1->setAutoDefault(false);
    cab->addWidget(Rotulo(QStringLiteral("N/Documento:"), this, "LbNumero"), 0, 0);
    cab->addWidget(Edt_Numero, 0, 1);
    cab->addWidget(SpB1, 0, 2);
    StAnulado = Rotulo(QStringLiteral("** Documento Anulado **"), this, "StAnulado");
    StAnulado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    StAnulado->hide();
    cab->addWidget(StAnulado, 0, 3);
    cab->addWidget(Rotulo(QStringLiteral("Vendedor:"), this, "LbVendedor"), 1, 0);
    StVendedor = Rotulo({}, this, "StVendedor");
    cab->addWidget(StVendedor, 1, 1, 1, 3);
    LbParte = Rotulo(ventas ? QStringLiteral("Cliente:") : QStringLiteral("Proveedor:"), this, "LbParte");
    StParte = Rotulo({}, this, "StParte");
    cab->addWidget(LbParte, 2, 0);
    cab->addWidget(StParte, 2, 1, 1, 3);
    cab->addWidget(Rotulo(QStringLiteral("Fecha:"), this, "LbFecha"), 3, 0);
    StFecha = Rotulo({}, this, "StFecha");
    cab->addWidget(StFecha, 3, 1);
    cab->setColumnStretch(3, 1);
    raiz->addLayout(cab);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    raiz->addWidget(DBGrid1, 1);

    auto* pie = new QGridLayout;
    StNeto = Rotulo({}, this, "StNeto");
    StDescto = Rotulo({}, this, "StDescto");
    StIva = Rotulo({}, this, "StIva");
    StTotal = Rotulo({}, this, "StTotal");
    int fila = 0;
    // Label and value share a row because fila rises only in the second addWidget: "Monto
    // Productos:" and its amount take columns 1 and 2 of row 0, and "Total:" ends up on row 3.
    for (auto [texto, st] : {std::pair{"Monto Productos:", StNeto}, {"Descuento:", StDescto}, {"I.V.A.:", StIva},
                             {"Total:", StTotal}}) {
        st->setAlignment(Qt::AlignRight);
        st->setMinimumWidth(110);
        pie->addWidget(new QLabel(QLatin1String(texto), this), fila, 1);
        pie->addWidget(st, fila++, 2);
    }
    // The empty column 0 takes the spare width and pushes the amounts to the right edge.
    pie->setColumnStretch(0, 1);
    raiz->addLayout(pie);

    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("F5=Imprime"));
    BitSalir = BotonControl(this, "BitSalir", QStringLiteral("A&bandona"));
    for (QPushButton* b : {BitImprime, BitSalir})
        b->setMinimumHeight(36);
    raiz->addLayout(FilaBotones({BitImprime, BitSalir}));

    AlPulsar(SpB1, this, &TFRevDocVta::SpB1Click);
    AlPulsar(BitImprime, this, &TFRevDocVta::BitImprimeClick);
    AlPulsar(BitSalir, this, &TFRevDocVta::BitSalirClick);
    connect(Edt_Numero, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { Edt_NumeroExit(); }); });
    connect(DBGrid1, &QTableView::clicked, this, [this] { EjecutaProtegido([this] { DBGrid1CellClick(); }); });
    // Qt emits clicked for the first half of a double click, so DBGrid1CellClick runs before this
    // handler.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { DBGrid1DblClick(); }); });

    // The work table of the lines shown.
    nombreTrabajo_ = GeneraTabla({}, QStringLiteral("Secuencia"),
                                 QStringLiteral("Secuencia  :N:00:0:Codigo     :C:30:0:Descrip    :C:70:0:"
                                                "Cantidad   :C:20:0:Precio     :C:20:0:Total      :C:20:0:"),
                                 {}, {}, {}, PathTemporal, {});
    AbreTabla(&Trabajo, nombreTrabajo_, PathTemporal, 0);
    // Built after the table is open, and with the dialog as parent. The order of the pairs is the
    // order of the grid columns.
    Modelo = new ModeloTabla(Trabajo,
                             {{QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
                              {QStringLiteral("Descrip"), QStringLiteral("Descripcion ")},
                              {QStringLiteral("Cantidad"), QStringLiteral("Cantidad ")},
                              {QStringLiteral("Precio"), QStringLiteral("Precio ")},
                              {QStringLiteral("Total"), QStringLiteral("Total")}},
                             this);
    DBGrid1->setModel(Modelo);
    Modelo->Enlaza(DBGrid1);
    // Column 1, counted from 0, is the description.
    DBGrid1->setColumnWidth(1, 300);
    resize(820, 560);
}

// Covers a dialog destroyed without having passed through done.
TFRevDocVta::~TFRevDocVta()
{
    FormClose();
}

void TFRevDocVta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// The answer doubles as the TipoDoc part of the table keys. Invoice is the fallback when none of
// the other three is checked.
QString TFRevDocVta::TipoElegido() const
{
    if (RbB->isChecked())
        return QStringLiteral("BOL");
    if (RbG->isChecked())
        return QStringLiteral("GUI");
    if (RbN->isChecked())
        return QStringLiteral("NCR");
    return QStringLiteral("FAC");
}

// Two ways in. Normally the user types a number. With ModoLlamada "CCorrientes" the document is
// loaded at once: Parametro9 "NCR", for example, checks RbN, RbBClick sets TipoDocVenta to
// "NotaCred", and Edt_NumeroEnter searches with kind "NCR" and the number from Parametro5.
void TFRevDocVta::FormActivate()
{
    Parametro13.clear();
    TipoDocVenta = QStringLiteral("Factura");
    BitImprime->setEnabled(false);
    if (ModoLlamada != u"CCorrientes") {
        Edt_Numero->setFocus();
        return;
    }
    Edt_Numero->setText(Parametro5);
    if (Parametro9 == u"BOL")
        RbB->setChecked(true);
    else if (Parametro9 == u"GUI")
        RbG->setChecked(true);
    else if (Parametro9 == u"NCR")
        RbN->setChecked(true);
    else
        RbF->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly; otherwise TipoDocVenta
    // would stay at "Factura" for the other kinds.
    RbBClick();
    // Locks the choice but not the grid, so Edt_NumeroEnter can still give the grid the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{RbF, RbB, RbG, RbN, Edt_Numero, SpB1})
        w->setEnabled(false);
    Edt_NumeroEnter();
}

// Brings TipoDocVenta in line with the button. BitImprimeClick tests that name, not the button.
// The lines shown belong to the former kind, so they are removed and printing is switched off
// until a document is found.
void TFRevDocVta::RbBClick()
{
    const QString tipo = TipoElegido();
    TipoDocVenta = tipo == u"BOL"   ? QStringLiteral("Boletas")
                   : tipo == u"GUI" ? QStringLiteral("GuiaDesp")
                   : tipo == u"NCR" ? QStringLiteral("NotaCred")
                                    : QStringLiteral("Factura");
    BitImprime->setEnabled(false);
    LimpiaLineas();
}

// Deletes the first row until none is left, so three lines take three passes. The model is reset
// afterwards because the rows it was showing are gone. Needs the table open and Modelo created.
void TFRevDocVta::LimpiaLineas()
{
    for (Trabajo.First(); !Trabajo.IsEmpty(); Trabajo.First())
        Trabajo.Delete();
    Modelo->Reinicia();
}

void TFRevDocVta::SpB1Click()
{
    Parametro1 = TipoElegido();
    // Emptied first, so that closing the list without a choice can be told from a pick. A pick
    // only fills in the number; Enter in the field then loads the document.
    Parametro11.clear();
    MuestraForma<TFHelpDocVta>();
    if (!Parametro11.isEmpty())
        Edt_Numero->setText(Parametro11);
    Edt_Numero->setFocus();
}

// Runs on a mouse press in the number field. Printing goes off here and comes back when
// Edt_NumeroEnter finds a document.
void TFRevDocVta::Edt_NumeroClick()
{
    BitImprime->setEnabled(false);
    Edt_Numero->selectAll();
}

// A blank field stays blank; anything else takes the form used in the table keys.
void TFRevDocVta::Edt_NumeroExit()
{
    if (!Edt_Numero->text().trimmed().isEmpty())
        Edt_Numero->setText(NumeroDocumento(Edt_Numero->text()));
}

// Loads the document. The number is normalised first because it is part of both keys below, the
// header is read next, and its Rut and CodAux then select the lines. The old lines are removed
// before the search, so a number that is not found leaves an empty grid.
void TFRevDocVta::Edt_NumeroEnter()
{
    using namespace tfrevdocvta_detail;
    LimpiaLineas();
    const QString numero = NumeroDocumento(Edt_Numero->text());
    Edt_Numero->setText(numero);
    const QString tipo = TipoElegido();
    CursorPropio facturas(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Numero;ClienProve"));
    // Parametro10 is part of the key, which keeps a customer's document apart from a supplier's
    // with the same kind and number.
    if (!facturas.tabla.FindKey({tipo, numero, Parametro10})) {
        Mensajes::Aviso(kNoEncontrado);
        Edt_Numero->setFocus();
        return;
    }
    TTable& f = facturas.tabla;
    // Both helpers read the row FindKey has just found, so the facturas cursor must not move while
    // they are in use.
    const auto V = [&](const char* campo) { return f.FieldByName(QLatin1String(campo)).AsString(); };
    const auto M = [&](const char* campo) { return MontoDocumento(f.FieldByName(QLatin1String(campo)).AsFloat()); };
    BitImprime->setEnabled(true);
    StNeto->setText(M("Neto"));
    StIva->setText(M("Iva"));
    StDescto->setText(M("Descto"));
    StTotal->setText(M("Total"));
    const QString vendedor = V("Vendedor");
    QString nombreVendedor;
    {
        CursorPropio ve(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
        // An empty code is not searched. With an empty or unknown code the name stays empty, and
        // the label shows only what the header holds.
        if (!vendedor.isEmpty() && ve.tabla.FindKey({vendedor}))
            nombreVendedor = ve.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    }
    StVendedor->setText(vendedor + QStringLiteral("  ") + nombreVendedor);
    const QString rut = V("Rut");
    // Kept in a member because BitImprimeClick needs it after this cursor is gone; RutActual
    // carries the Rut in the same way.
    codAuxDocumento_ = V("CodAux");
    StParte->setText(rut + QStringLiteral("  ") + NombreParteDocumento(Parametro10, rut, codAuxDocumento_));
    RutActual = rut;
    // Set on each load, so the mark of an annulled document disappears when the next one is in
    // force.
    StAnulado->setVisible(V("Estado") == u"A");
    const QDate fecha = f.FieldByName(QStringLiteral("FechaEmi")).AsDate();
    StFecha->setText(fecha.isValid() ? EscribeFechaCorta(fecha) : QString());

    // The lines of this document only: kind, customer and number together.
    CursorPropio det(PathDatos, QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"));
    // Fixes the first four fields of the index and leaves Secuencia open, so the lines come in
    // their stored order.
    det.tabla.SetRange({tipo, rut, codAuxDocumento_, numero});
    qint64 secuencia = 0;
    for (det.tabla.First(); !det.tabla.Eof(); det.tabla.Next()) {
        TTable& d = det.tabla;
        const QString codigo = d.FieldByName(QStringLiteral("Codigo")).AsString();
        const QString descrip = d.FieldByName(QStringLiteral("Descrip")).AsString();
        const QString cantidad = TextoNumero(d.FieldByName(QStringLiteral("Cantidad")).AsFloat());
        const QString precio = MontoDocumento(d.FieldByName(QStringLiteral("PUnitario")).AsFloat());
        const QString total = MontoDocumento(d.FieldByName(QStringLiteral("TotalLinDe")).AsFloat());
        EscribeFila(Trabajo, true, [&] {
            // Numbered afresh from 1: lines stored as 10 and 20 become 1 and 2 in the work table.
            Trabajo.FieldByName(QStringLiteral("Secuencia")) = ++secuencia;
            Trabajo.FieldByName(QStringLiteral("Codigo")) = codigo;
            Trabajo.FieldByName(QStringLiteral("Descrip")) = descrip;
            Trabajo.FieldByName(QStringLiteral("Cantidad")) = cantidad;
            Trabajo.FieldByName(QStringLiteral("Precio")) = precio;
            Trabajo.FieldByName(QStringLiteral("Total")) = total;
        });
    }
    Trabajo.First();
    // Reset once after the loop, so the grid picks up the finished set of lines.
    Modelo->Reinicia();
    DBGrid1->setFocus();
}

// A click signal needs an existing row, so the warning applies when lines are shown but the number
// field has since been emptied or set to zero.
void TFRevDocVta::DBGrid1CellClick()
{
    using namespace tfrevdocvta_detail;
    if (FormateaNumero(Edt_Numero->text(), 0) == u"0") {
        Mensajes::Aviso(kFaltaNumero);
        Edt_Numero->setFocus();
    }
}

// Opens the article of the line in the inventory screen. It returns silently when there is no
// current row, no code, no such command or no matching article.
void TFRevDocVta::DBGrid1DblClick()
{
    if (Trabajo.IsEmpty() || !DBGrid1->currentIndex().isValid())
        return;
    // The work table has a current row of its own, so it is moved to the grid's row before Codigo
    // is read.
    Modelo->IrAFila(DBGrid1->currentIndex().row());
    const QString codigo = Trabajo.FieldByName(QStringLiteral("Codigo")).AsString();
    // The article master belongs to the inventory screens: nothing opens
    // until they are there, nor for a line that is no stock article.
    if (codigo.isEmpty() || !Comandos::Existe(QStringLiteral("TFCapInventario")))
        return;
    // This is the shared inventory table, not a private cursor: it stays on the article found and
    // keeps the Codigo order after this method ends.
    TTable& inv = Dt1->TInventario;
    inv.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!inv.FindKey({codigo}))
        return;
    // Set before the command runs, so the screen it opens can already read it.
    ModoEdicion = QStringLiteral("RevDocVta");
    Comandos::Ejecuta(QStringLiteral("TFCapInventario"));
}

// Prints through globals, which must all be filled before the print call. Anything but Ok in the
// confirmation leaves without printing or touching them.
void TFRevDocVta::BitImprimeClick()
{
    using namespace tfrevdocvta_detail;
    if (Mensajes::Muestra(TextoConfirmaImpresion(), {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok,
                          Mensajes::No) != Mensajes::Ok)
        return;
    const QString numero = NumeroDocumento(Edt_Numero->text());
    if (TipoDocVenta == u"Boletas") {
        Parametro1 = QStringLiteral("BOL");
        // Receipts go out with an empty Rut, while the other kinds pass RutActual from the lookup.
        Parametro2.clear();
        Parametro3 = numero;
        CodAuxActual = codAuxDocumento_;
        if (BolxDefecto == u"BES")
            ImprimeDoctoFormato(ModoDoctoBolEsp, QStringLiteral("Si"));
        else
            ImprimeBoletaTexto();
        return;
    }
    // Turns the name set by RbBClick back into a kind code. Invoices, dispatch guides and credit
    // notes all share this path and the normal mode.
    Parametro1 = CodigoTipoDocVenta(TipoDocVenta);
    Parametro2 = RutActual;
    Parametro3 = numero;
    CodAuxActual = codAuxDocumento_;
    ImprimeDoctoFormato(ModoDoctoNormal, QStringLiteral("Si"));
}

void TFRevDocVta::BitSalirClick()
{
    reject();
}

// F1 opens the pick list from the number field or the grid, and Enter in the number field loads
// the document. Other keys, F5 among them, are not consumed by these branches, so F5 can travel up
// to keyPressEvent.
bool TFRevDocVta::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && objeto == Edt_Numero)
        EjecutaProtegido([this] { Edt_NumeroClick(); });
    const int k = TeclaDocumento(this, e);
    if (k == 0)
        return QDialog::eventFilter(objeto, e);
    if (k == Qt::Key_Escape)
        return true;
    if (objeto == Edt_Numero || objeto == DBGrid1) {
        if (k == Qt::Key_F1) {
            EjecutaProtegido([this] { SpB1Click(); });
            return true;
        }
        if (objeto == Edt_Numero && EsEnter(k)) {
            EjecutaProtegido([this] { Edt_NumeroEnter(); });
            return true;
        }
    } else if (qobject_cast<QRadioButton*>(objeto) && (EsEnter(k) || k == Qt::Key_Space)) {
        Edt_Numero->setFocus();
        // Enter stops here, while Space is also passed on to the radio button.
        return EsEnter(k);
    }
    return QDialog::eventFilter(objeto, e);
}

// Receives keys that the focused child did not accept. While the print button is disabled, F5 gets
// only the default treatment.
void TFRevDocVta::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && BitImprime->isEnabled()) {
        EjecutaProtegido([this] { BitImprimeClick(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

// accept, reject and closing the window all lead through done, so the cleanup hangs here. The work
// table is made only in the constructor, so build a new dialog for the next review instead of
// showing this one again.
void TFRevDocVta::done(int r)
{
    QDialog::done(r);
    FormClose();
}

// Reached from done and again from the destructor, so cerrada_ is handed over along with the
// objects to close. Grid and model go with the table because they display its rows.
void TFRevDocVta::FormClose() { CierraTrabajoDocumentos(cerrada_, DBGrid1, Modelo, Trabajo, nombreTrabajo_); }
