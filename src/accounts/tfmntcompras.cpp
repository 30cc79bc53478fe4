/*
 * Runs the purchase entry dialog: supplier, document number and dates above, a grid of lines
 * below, totals at the side. The lines live in a work table; ModeloLineasCompra holds a text copy
 * for the grid, and edits return through alEscribir to EscribeCelda, which writes the table and
 * reloads the copy. The grid's current cell and the table's cursor are separate, so PosicionaLinea
 * must come before a line is read or written. Other screens get their input through global
 * variables set just before they open. Totalling needs a supplier, a number and a document not yet
 * registered.
 */
#include "accounts/tfmntcompras.h"
#include "accounts/camposcuentas.h"
#include "accounts/tfmntcompras_detalle.h"

#include "accounts/compras.h"
#include "accounts/tfactualiza.h"
#include "accounts/tfcajacompras.h"
#include "accounts/tfinformeprecios.h"
#include "accounts/tfinginventario.h"
#include "accounts/tfqrtranscompras.h"
#include "core/caja_base.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/listaayuda.h"
#include "core/montos.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "core/relojventa.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"
#include "reports/tablatrabajo.h"

#include <QAbstractItemDelegate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using tfmntcompras_detail::MilesCompra;

// Field names of the work table, indexed by grid column. Campo() and Recarga() read them by
// position, so this list, the titles, the widths and the Col constants must keep the same order.
const char* const kCamposCompra[TFMntCompras::ColumnasCompra] = {
    "Secuencia", "Codigo", "Descrip", "Unidad", "Cantidad", "Costo", "ILA", "Valor_ILA", "Descto", "Flete",
    "FVencto", "Total"};
// The first title is empty because the Secuencia column is hidden in the grid.
const char* const kTitulosCompra[TFMntCompras::ColumnasCompra] = {
    "", "Codigo ", "Descripcion ", "Unidad", "Cantidad ", "Precio ", "Ila", "Ila", "Descto", "Flete",
    "F/Venvcto.", "Total"};
const int kAnchosCompra[TFMntCompras::ColumnasCompra] = {0, 85, 195, 55, 60, 70, 35, 50, 65, 65, 80, 80};

// The label starts at "0", the same text LimpiaDocumento puts back, so an empty document looks the
// same before the first purchase and after one is cleared.
QLabel* TotalCompra(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

// Single source for which columns accept typing: flags() opens the editor by it, setData() refuses
// by it and data() shades the rest. A column added here becomes writable in all three places at
// once.
bool EsEditableCompra(int columna)
{
    switch (columna) {
    case TFMntCompras::ColCodigo:
    case TFMntCompras::ColCantidad:
    case TFMntCompras::ColCosto:
    case TFMntCompras::ColIla:
    case TFMntCompras::ColDescto:
    case TFMntCompras::ColFlete:
    case TFMntCompras::ColFVencto:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

ModeloLineasCompra::ModeloLineasCompra(TTable& tabla, QObject* padre) : QAbstractTableModel(padre), tabla_(tabla) {}

// A valid parent means a cell is being asked for children; a table has none, so the answer must be
// 0.
int ModeloLineasCompra::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(filas_.size()); }

int ModeloLineasCompra::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : TFMntCompras::ColumnasCompra;
}

// A column out of range gives an empty name instead of reading past the array.
QString ModeloLineasCompra::Campo(int columna)
{
    return columna >= 0 && columna < TFMntCompras::ColumnasCompra ? QString::fromLatin1(kCamposCompra[columna])
                                                                   : QString();
}

// Serves the grid from the text copy, so painting never moves the cursor of the work table. The
// edit role returns the same text as the display role, so an editor opens on exactly what the cell
// shows.
QVariant ModeloLineasCompra::data(const QModelIndex& indice, int rol) const
{
    // The view can still hold an index to a row that a shorter reload has dropped.
    if (!indice.isValid() || indice.row() >= filas_.size())
        return {};
    if (rol == Qt::DisplayRole || rol == Qt::EditRole)
        return filas_[indice.row()].value(indice.column());
    if (rol == Qt::TextAlignmentRole) {
        switch (indice.column()) {
        case TFMntCompras::ColCantidad:
        case TFMntCompras::ColCosto:
        case TFMntCompras::ColIla:
        case TFMntCompras::ColValorIla:
        case TFMntCompras::ColDescto:
        case TFMntCompras::ColFlete:
        case TFMntCompras::ColTotal:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    if (rol == Qt::BackgroundRole && !EsEditableCompra(indice.column()))
        return QColor(0xd2, 0xe2, 0xe3);   // 14934994, the read-only columns
    return {};
}

QVariant ModeloLineasCompra::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol != Qt::DisplayRole || orientacion != Qt::Horizontal || seccion < 0 ||
        seccion >= TFMntCompras::ColumnasCompra)
        return {};
    return QString::fromLatin1(kTitulosCompra[seccion]);
}

// Without the editable flag the view opens no editor, whatever its edit triggers say.
Qt::ItemFlags ModeloLineasCompra::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && EsEditableCompra(indice.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// Hands the typed text to the dialog and leaves the copy alone; the new value comes back through
// Recarga. True means that the write ran to its end, not that the text was accepted: EscribeCelda
// may refuse an amount and leave the cell as it was.
bool ModeloLineasCompra::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (rol != Qt::EditRole || !indice.isValid() || !EsEditableCompra(indice.column()) || !alEscribir)
        return false;
    // Turns true only after alEscribir has returned, so a write that is cut short reports false to
    // the view.
    bool hecho = false;
    EjecutaProtegido([&] {
        alEscribir(indice.row(), indice.column(), valor.toString());
        hecho = true;
    });
    return hecho;
}

// Rereads all the lines and returns true only when their number changed. In that case the model is
// reset and the view loses its current cell, so the caller has to put it back; with an equal count
// the view keeps its place.
bool ModeloLineasCompra::Recarga()
{
    QVector<QStringList> filas;
    QVector<int> secuencias;
    // A second table object over the same data is walked here, so the cursor of tabla_, which the
    // dialog positions by key, stays where it was.
    TTable lector;
    lector.DatabaseName = tabla_.DatabaseName;
    lector.TableName = tabla_.TableName;
    lector.Open();
    for (lector.First(); !lector.Eof(); lector.Next()) {
        QStringList f;
        for (int c = 0; c < TFMntCompras::ColumnasCompra; ++c)
            f << lector.FieldByName(Campo(c)).AsString();
        filas << f;
        secuencias << lector.FieldByName(QStringLiteral("Secuencia")).AsInteger();
    }
    // A reset is kept for a changed row count. Doing it on each reload would drop the current cell
    // after every edited value.
    if (filas.size() != filas_.size()) {
        beginResetModel();
        filas_ = filas;
        secuencias_ = secuencias;
        endResetModel();
        return true;
    }
    filas_ = filas;
    secuencias_ = secuencias;
    // With no rows, the last index would be row -1, which is not a valid range to announce.
    if (!filas_.isEmpty())
        emit dataChanged(index(0, 0), index(int(filas_.size()) - 1, TFMntCompras::ColumnasCompra - 1));
    return false;
}

// 0 stands for "no line", also for row -1 of an empty grid; PosicionaLinea relies on this and
// accepts only numbers above 0.
int ModeloLineasCompra::Secuencia(int fila) const { return fila >= 0 && fila < secuencias_.size() ? secuencias_[fila] : 0; }

// Gives -1 when the line is gone, which IrACelda ignores and RefrescaGrilla replaces with the last
// row.
int ModeloLineasCompra::FilaDeSecuencia(int secuencia) const { return int(secuencias_.indexOf(secuencia)); }

// ---------------------------------------------------------------------------

TFMntCompras::TFMntCompras(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMntCompras"));
    setWindowTitle(QStringLiteral("Proceso de Compras"));
    auto* raiz = new QVBoxLayout(this);

    auto* arriba = new QHBoxLayout;
    auto* cabecera = new QGroupBox(this);
    auto* g = new QGridLayout(cabecera);
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(15);
    EdDigito = new QLineEdit(this);
    EdDigito->setObjectName(QStringLiteral("EdDigito"));
    // Holds the second part of the supplier key. It is not shown: BuscaProveedor fills it, and the
    // supplier lookup, the duplicate check and the closing dialogs use it together with EdCodigo.
    EdDigito->hide();
    StNombre = new QLabel(this);
    StNombre->setObjectName(QStringLiteral("StNombre"));
    StNombre->setMinimumWidth(280);
    StNombre->setFrameShape(QFrame::Panel);
    StNombre->setFrameShadow(QFrame::Sunken);
    BitProveedor = new QPushButton(QStringLiteral("Selecciona Proveedor"), this);
    BitProveedor->setObjectName(QStringLiteral("BitProveedor"));
    // Without a focus policy, a click on the button does not itself take the focus out of the
    // field being typed in.
    BitProveedor->setFocusPolicy(Qt::NoFocus);
    EdNumDocto = new QLineEdit(this);
    EdNumDocto->setObjectName(QStringLiteral("EdNumDocto"));
    EdNumDocto->setMaxLength(10);
    EdFechaEmi = new QLineEdit(this);
    EdFechaEmi->setObjectName(QStringLiteral("EdFechaEmi"));
    EdFechaEmi->setMaxLength(10);
    EdFechaVct = new QLineEdit(this);
    EdFechaVct->setObjectName(QStringLiteral("EdFechaVct"));
    EdFechaVct->setMaxLength(10);
    RbFactura = new QRadioButton(QStringLiteral("Factura"), this);
    RbFactura->setObjectName(QStringLiteral("RbFactura"));
    RbFactura->setChecked(true);
    RbGuia = new QRadioButton(QStringLiteral("Guia de Despacho"), this);
    RbGuia->setObjectName(QStringLiteral("RbGuia"));
    g->addWidget(new QLabel(QStringLiteral("Proveedor:"), this), 0, 0);
    g->addWidget(EdCodigo, 0, 1);
    g->addWidget(StNombre, 0, 2, 1, 3);
    g->addWidget(BitProveedor, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Documento Nr.:"), this), 1, 0);
    g->addWidget(EdNumDocto, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha Emi:"), this), 1, 2);
    g->addWidget(EdFechaEmi, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fecha Vct:"), this), 2, 2);
    g->addWidget(EdFechaVct, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Tipo Recepcion:"), this), 3, 0);
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(RbFactura);
    tipos->addWidget(RbGuia);
    tipos->addStretch();
    g->addLayout(tipos, 3, 1, 1, 3);
    arriba->addWidget(cabecera, 1);

    auto* totales = new QGroupBox(this);
    auto* t = new QGridLayout(totales);
    StProductos = TotalCompra(this, "StProductos");
    StDescto = TotalCompra(this, "StDescto");
    StFlete = TotalCompra(this, "StFlete");
    StIva = TotalCompra(this, "StIva");
    StIla = TotalCompra(this, "StIla");
    StTotal = TotalCompra(this, "StTotal");
    const struct {
        const char* texto;
        QLabel* cifra;
    } filasTotal[] = {{"Monto Productos:", StProductos}, {"Descto.:", StDescto}, {"Flete:", StFlete},
                      {"I.V.A.:", StIva},                {"I.L.A.", StIla},     {"TOTAL BRUTO:", StTotal}};
    int f = 0;
    for (const auto& fila : filasTotal) {
        t->addWidget(new QLabel(QString::fromLatin1(fila.texto), this), f, 0);
        t->addWidget(fila.cifra, f++, 1);
    }
    arriba->addWidget(totales);
    raiz->addLayout(arriba);

    // The work table must exist before the model, which keeps a reference to it.
    trabajo_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionLineasCompra), QStringLiteral("Secuencia"));
    modelo_ = new ModeloLineasCompra(trabajo_->tabla, this);
    // The edited cell is made current first, because EscribeCelda takes its line from the grid's
    // current row and not from a parameter.
    modelo_->alEscribir = [this](int fila, int columna, const QString& texto) {
        IrACelda(fila, columna);
        EscribeCelda(columna, texto);
    };
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(modelo_);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::SelectedClicked);
    DBGrid1->verticalHeader()->hide();
    for (int c = 0; c < ColumnasCompra; ++c)
        DBGrid1->setColumnWidth(c, kAnchosCompra[c]);
    // The sequence stays in the model as the key of each row, but the user must not reach it;
    // IrACelda also keeps out of this column.
    DBGrid1->setColumnHidden(ColSecuencia, true);
    DBGrid1->installEventFilter(this);
    raiz->addWidget(DBGrid1, 1);
    // Connected after setModel, since that call gives the view a new selection model and a
    // connection to an earlier one would be lost.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) { EjecutaProtegido([&] { CeldaCambiada(a, b); }); });
    connect(DBGrid1, &QTableView::pressed, this, [this] { EjecutaProtegido([this] { CeldaClick(); }); });
    // The delegate closes with SubmitModelCache when Enter ends the edit; Tab, Escape and loss of
    // focus carry other hints and do not advance here. The zero timer lets the view finish closing
    // the editor before TeclaEnter moves the current cell.
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint pista) {
                if (pista == QAbstractItemDelegate::SubmitModelCache)
                    QTimer::singleShot(0, this, [this] { EjecutaProtegido([this] { TeclaEnter(); }); });
            });

    PanelDescto = new QFrame(this);
    PanelDescto->setObjectName(QStringLiteral("PanelDescto"));
    PanelDescto->setFrameShape(QFrame::Box);
    auto* pd = new QVBoxLayout(PanelDescto);
    for (const char* linea : {"Descuentos", "Si va a aplicar mas de un ", "descuento en linea, separe",
                              "estos con un slash \"/\". ", "como por Ej.: 15/10,5/5."})
        pd->addWidget(new QLabel(QString::fromLatin1(linea), PanelDescto));
    // CeldaCambiada shows this help only while the discount column is current.
    PanelDescto->hide();

    auto* abajo = new QHBoxLayout;
    BitAgrega = BotonIcono(this, "BitAgrega", QStringLiteral("&Agrega"), QStyle::SP_FileIcon,
                           QStringLiteral("Agrega nuevos datos"));
    BitElimina = BotonIcono(this, "BitElimina", QStringLiteral("&Elimina"), QStyle::SP_TrashIcon,
                            QStringLiteral("Elimina registro"));
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("A&bandona"), QStyle::SP_DialogCancelButton,
                             QStringLiteral("Abandona"));
    BitTotalizar = BotonIcono(this, "BitTotalizar", QStringLiteral("Totalizar"), QStyle::SP_DialogApplyButton,
                              QStringLiteral("Totalizar compra"));
    abajo->addWidget(PanelDescto);
    abajo->addWidget(new QLabel(QStringLiteral("F1=Help Compras"), this));
    abajo->addStretch();
    for (QPushButton* b : {BitAgrega, BitElimina, BitTotalizar, BitAbandona})
        abajo->addWidget(b);
    raiz->addLayout(abajo);

    AlPulsar(BitAgrega, this, &TFMntCompras::BitAgregaClick);
    AlPulsar(BitElimina, this, &TFMntCompras::BitEliminaClick);
    AlPulsar(BitTotalizar, this, &TFMntCompras::BitTotalizarClick);
    AlPulsar(BitAbandona, this, &TFMntCompras::BitAbandonaClick);
    AlPulsar(BitProveedor, this, &TFMntCompras::BuscaProveedor);
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdNumDocto, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdNumDoctoExit(); }); });
    connect(EdFechaEmi, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFechaExit(EdFechaEmi); }); });
    connect(EdFechaVct, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFechaExit(EdFechaVct); }); });
    // These header controls share eventFilter with the grid, which tells them apart by object. A
    // control left out of this list keeps its plain Qt keys: Enter would not advance from it.
    for (QWidget* w : {static_cast<QWidget*>(EdCodigo), static_cast<QWidget*>(EdNumDocto),
                       static_cast<QWidget*>(EdFechaEmi), static_cast<QWidget*>(EdFechaVct),
                       static_cast<QWidget*>(RbFactura), static_cast<QWidget*>(RbGuia)})
        w->installEventFilter(this);

    // The first tick comes after one second; Timer1Timer then sets the interval from the
    // configuration.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });
    Timer1->start();

    resize(1000, 600);
    setFixedSize(size());
}

// TablaActual may still point at the work table, which dies with this dialog, so it is cleared to
// leave no dangling pointer. It is left alone when another screen has since set it to its own
// table.
TFMntCompras::~TFMntCompras()
{
    if (TablaActual == &trabajo_->tabla)
        TablaActual = nullptr;
    Parametro2.clear();
}

TTable& TFMntCompras::Lineas() { return trabajo_->tabla; }

// The two radio buttons exclude each other, so anything that is not an invoice is a delivery note.
// The code is part of the key searched for duplicates.
QString TFMntCompras::TipoDocumento() const
{
    return RbFactura->isChecked() ? QStringLiteral("FAC") : QStringLiteral("GUI");
}

void TFMntCompras::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Prepares a new document. Both date globals are set by hand because setText does not emit
// editingFinished, so EdFechaExit does not run for these values.
void TFMntCompras::FormActivate()
{
    TipoCtaCte = QStringLiteral("PRO");
    codigoRecordado_.clear();
    // The working date, as the sales reports open on it.
    const QString hoy = FechaTrabajoCorta();
    EdFechaEmi->setText(hoy);
    EdFechaVct->setText(hoy);
    Parametro15 = hoy;
    Parametro16 = hoy;
    HabilitaBotones(false);
    EdCodigo->setFocus();
}

void TFMntCompras::Timer1Timer()
{
    // The interval is read again on each tick, so a changed setting takes effect without reopening
    // the screen. The floor of 100 ms keeps a zero or tiny value from firing without pause.
    Timer1->setInterval(std::max(IntervaloRefresco, 100));
    // Articles and suppliers created at other stations are found: every read
    // of this screen goes to the tables by key, the shared ones are refreshed.
    if (Dt1) {
        // Only tables at rest are refreshed; one that is being edited or inserted into is passed
        // over until a later tick.
        for (TTable* t : {&Dt1->TInventario, &Dt1->TProveedor})
            if (t->Active() && t->State() == TDataSetState::Browse)
                t->Refresh();
    }
}

// BitAbandona is left out on purpose of the list: leaving must be possible with an incomplete
// header.
void TFMntCompras::HabilitaBotones(bool si)
{
    for (QPushButton* b : {BitTotalizar, BitAgrega, BitElimina})
        b->setEnabled(si);
}

// ---- the header ----------------------------------------------------------

void TFMntCompras::EdCodigoClick()
{
    EdCodigo->clear();
    EdDigito->clear();
    StNombre->clear();
}

// Looks the supplier up by code plus EdDigito when Enter is pressed. It uses a cursor of its own,
// so the shared supplier table does not change position.
void TFMntCompras::EdCodigoEnter()
{
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Proveedor debe ser ingresado."));
        EdCodigo->setFocus();
        return;
    }
    CursorPropio prov(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    if (prov.tabla.FindKey({codigo, EdDigito->text()})) {
        StNombre->setText(prov.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        EdNumDocto->setFocus();
        return;
    }
    if (Mensajes::Muestra(QStringLiteral("Proveedor no encontrado en archivo. Lo ingresa...?"), {},
                          Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) == Mensajes::Ok) {
        // The flag is 0 only while the supplier screen runs and goes back to 1 afterwards.
        // Whatever the answer, the code is cleared below, so a supplier just created has to be
        // typed or picked again.
        IndicadorCliente = 0;
        Comandos::Ejecuta(QStringLiteral("TFMntProveedores"));
        IndicadorCliente = 1;
    }
    EdCodigo->clear();
    StNombre->clear();
    EdCodigo->setFocus();
}

// Only enables. Emptying a field later does not switch the buttons off, which is why
// BitTotalizarClick checks supplier and number again.
void TFMntCompras::EdCodigoExit()
{
    if (!EdCodigo->text().trimmed().isEmpty() && EnteroTexto(EdNumDocto->text()) != 0)
        HabilitaBotones(true);
}

void TFMntCompras::EdNumDoctoClick()
{
    if (EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Proveedor debe ser ingresado."));
        EdCodigo->setFocus();
    }
}

// Rewrites the number padded with zeros to eight places, the same form used for the duplicate
// search and for saving. Then CeldaClick runs its checks, so a repeated or blocked document is
// reported before any line is typed.
void TFMntCompras::EdNumDoctoExit()
{
    EdNumDocto->setText(RellenaCeros(QString::number(EnteroTexto(EdNumDocto->text())), 8));
    if (!EdCodigo->text().trimmed().isEmpty() && EnteroTexto(EdNumDocto->text()) != 0) {
        HabilitaBotones(true);
        CeldaClick();
    }
}

// A refused date returns false and leaves the global with its last good value. Parametro15 carries
// the issue date and Parametro16 the due date.
bool TFMntCompras::EdFechaExit(QLineEdit* fecha)
{
    if (!FechaValidaEnCampo(fecha))
        return false;
    (fecha == EdFechaEmi ? Parametro15 : Parametro16) = fecha->text();
    return true;
}

// The code and its second part are taken together from the list; replacing only one would name a
// different supplier. A cancelled list leaves the header untouched.
void TFMntCompras::BuscaProveedor()
{
    if (!EligeDeListaAyuda(QStringLiteral("Proveedores"), QStringLiteral("Proveedores"), 1))
        return;
    EdCodigo->setText(CodigoHelp);
    EdDigito->setText(CodAuxActual);
    StNombre->setText(NombreHelp);
    EdNumDocto->setFocus();
}

// Returns true whenever the document exists, whether or not the user chooses to look at it, so
// callers must stop on true. The number is padded again here because the field may not have been
// left yet.
bool TFMntCompras::VerificaDuplicado(const QString& tipo)
{
    const QString numero = RellenaCeros(QString::number(EnteroTexto(EdNumDocto->text())), 8);
    if (!ExisteDocumentoCompra(tipo, EdCodigo->text().trimmed(), EdDigito->text(), numero))
        return false;
    if (Mensajes::Muestra(QStringLiteral("Numero de Documento ya ingresado para este proveedor.\n\r\n\rdesea "
                                         "revisar el documento...?"),
                          {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) == Mensajes::Ok)
        RevisaDocumento(tipo);
    else
        EdCodigo->setFocus();
    return true;
}

// Passes the document key through globals, set before the report is created. The meaning of each
// global is local to the call: here Parametro3 is the type and Parametro5 the second part of the
// supplier code, while BitTotalizarClick puts that part in Parametro3 and the type in Parametro7.
void TFMntCompras::RevisaDocumento(const QString& tipo)
{
    Parametro1 = EdCodigo->text().trimmed();
    Parametro2 = RellenaCeros(QString::number(EnteroTexto(EdNumDocto->text())), 8);
    Parametro3 = tipo;
    Parametro5 = EdDigito->text();
    TFQrTransCompras informe;
    informe.MuestraVistaPrevia(this);
}

// Gate to the grid, run on a click and after the document number is entered. The checks go from
// header to database: the duplicate search needs supplier and number, so these come first. False
// means the user was sent elsewhere.
bool TFMntCompras::CeldaClick()
{
    const QString tipo = TipoDocumento();
    if (EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Proveedor debe ser ingresado."));
        EdCodigo->setFocus();
        return false;
    }
    if (EnteroTexto(EdNumDocto->text()) == 0) {
        Mensajes::Aviso(QStringLiteral("Numero de Documento debe ser ingresado."));
        EdNumDocto->setFocus();
        return false;
    }
    if (VerificaDuplicado(tipo))
        return false;
    // A blocked issue date ends the whole dialog, not just this click.
    if (CompraBloqueada(EdFechaEmi->text(), CierreCnt)) {
        Mensajes::Aviso(QString::fromLatin1(kMensajeCompraBloqueada));
        reject();
        return false;
    }
    // The column is read before any redirection. A line without an article sends the cursor to its
    // code, and a click on the unit, which is not typed, goes on to the quantity.
    const int col = ColumnaActual();
    if (PosicionaLinea() && CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed().isEmpty())
        IrAColumna(ColCodigo);
    else if (col == ColUnidad)
        IrAColumna(ColCantidad);
    else if (col == ColFlete)
        IrAColumna(ColCodigo);
    return true;
}

// ---- the grid ------------------------------------------------------------

int TFMntCompras::ColumnaActual() const
{
    // Without a current cell the code column is assumed, the first one the user fills.
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.column() : ColCodigo;
}

int TFMntCompras::FilaActual() const
{
    // Falls back to the first row when nothing is current, and to -1 when the grid is empty; the
    // callers read -1 as "no line".
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : (modelo_->rowCount() > 0 ? 0 : -1);
}

void TFMntCompras::IrACelda(int fila, int columna)
{
    if (fila < 0 || fila >= modelo_->rowCount())
        return;
    // The lower bound keeps the cursor out of the hidden sequence column.
    columna = std::clamp(columna, int(ColCodigo), int(ColTotal));
    const QModelIndex destino = modelo_->index(fila, columna);
    if (DBGrid1->currentIndex() != destino)
        DBGrid1->setCurrentIndex(destino);
}

// Moves the work table's cursor to the grid's current line and returns false if there is none.
// Call it again after anything that may move that cursor, such as CeldaCambiada or CargaArticulo,
// before trusting a field.
bool TFMntCompras::PosicionaLinea()
{
    const int secuencia = modelo_->Secuencia(FilaActual());
    return secuencia > 0 && Lineas().FindKey({secuencia});
}

// Remembers the line by its sequence and not by its row, because rows shift when lines are added
// or removed. The cell is restored only if Recarga reset the model.
void TFMntCompras::RefrescaGrilla()
{
    const int secuencia = modelo_->Secuencia(FilaActual());
    const int columna = ColumnaActual();
    if (modelo_->Recarga()) {
        int fila = modelo_->FilaDeSecuencia(secuencia);
        // The remembered line has been deleted: the last row takes its place. In an empty grid
        // this gives -1, and IrACelda does nothing.
        if (fila < 0)
            fila = modelo_->rowCount() - 1;
        moviendo_ = true;
        IrACelda(fila, columna);
        moviendo_ = false;
    }
}

void TFMntCompras::NuevaLinea()
{
    // The line number comes from the screen's counter, which goes on over the
    // documents entered without closing it.
    EscribeFila(Lineas(), true, [&] {
        Lineas().FieldByName(QStringLiteral("Secuencia")) = ++contador_;
    });
    // The reload must come before the search, since FilaDeSecuencia looks in the copy and not in
    // the table.
    modelo_->Recarga();
    moviendo_ = true;
    IrACelda(modelo_->FilaDeSecuencia(contador_), ColCodigo);
    moviendo_ = false;
}

// Writes one typed value to the current line and reloads the grid. It does not compute the line;
// that happens when the cell is left, in CeldaCambiada.
void TFMntCompras::EscribeCelda(int columna, const QString& texto)
{
    if (!PosicionaLinea())
        return;
    // Quantities, prices, ILA and freight: twelve digits at most, never negative;
    // a refused text leaves the cell as it was.
    const bool monto = columna == ColCantidad || columna == ColCosto || columna == ColIla || columna == ColFlete;
    // The discount is not tested as an amount, because it may be a chain such as 15/10,5/5.
    if (monto && !AceptaMontoDigitado(texto))
        return;
    // The code is a search key, so " ab12 " is stored as "AB12"; other columns keep the text as
    // typed.
    const QString valor = columna == ColCodigo ? texto.trimmed().toUpper() : texto;
    EscribeFila(Lineas(), false, [&] { Lineas().FieldByName(ModeloLineasCompra::Campo(columna)) = valor; });
    RefrescaGrilla();
}

// Computes the line of the cell being left, so totals follow each move. After a model reset there
// is no previous cell and nothing is computed. The table cursor ends on the line that was left,
// not on the new one.
void TFMntCompras::CeldaCambiada(const QModelIndex& actual, const QModelIndex& anterior)
{
    if (!anterior.isValid() || anterior == actual)
        return;
    // The line is found through the previous row because the grid already stands on the new one.
    // Lines without an article are not computed.
    const int secuencia = modelo_->Secuencia(anterior.row());
    if (secuencia > 0 && Lineas().FindKey({secuencia}) &&
        !CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed().isEmpty()) {
        CalculaLinea();
        RefrescaGrilla();
    }
    PanelDescto->setVisible(actual.isValid() && actual.column() == ColDescto);
}

// Advances n columns, stopping at the total. From the code (1), 3 steps reach the quantity (4),
// passing description and unit; from the expiry date (10), 1 step reaches the total (11), which
// acts as Down.
void TFMntCompras::MueveColumnas(int n)
{
    const int destino = std::min(ColumnaActual() + n, int(ColTotal));
    IrAColumna(destino);
    // The last column starts the next line.
    if (destino == ColTotal)
        TeclaGrilla(Qt::Key_Down);
}

// Returns true when the key is used up here and false when the grid must still receive it.
bool TFMntCompras::TeclaGrilla(int tecla)
{
    switch (tecla) {
    case Qt::Key_Space:
        // Keeps the code as it was before the editor opens; false lets the grid go on and open it.
        if (PosicionaLinea())
            codigoRecordado_ = CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed();
        return false;
    case Qt::Key_Right:
        // On a line without an article the key is swallowed, so the cursor cannot walk past the
        // code.
        return PosicionaLinea() && CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed().isEmpty();
    case Qt::Key_F1: {
        // Both results are reset first, so a choice left from an earlier search cannot pass for a
        // new one. Only Parametro22 at "1" with a code present counts as a selection.
        ModoLlamada = QStringLiteral("Compras");
        Parametro2 = QStringLiteral("0");
        Parametro22 = QStringLiteral("0");
        CodigoHelp.clear();
        Comandos::Ejecuta(QStringLiteral("TFHelpArticulos"));
        if (Parametro22 != u"1" || CodigoHelp.trimmed().isEmpty())
            return true;
        // F1 also works on an empty grid: the chosen article gets a line of its own.
        if (!PosicionaLinea())
            NuevaLinea();
        IrAColumna(ColCodigo);
        CargaArticulo(CodigoHelp);
        // The line is positioned and read again because the load may have left it without a code;
        // only a loaded article advances to the quantity.
        if (PosicionaLinea() && !CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed().isEmpty())
            MueveColumnas(3);
        return true;
    }
    case Qt::Key_F2:
        BitTotalizarClick();
        return true;
    case Qt::Key_F8:
        BuscaProveedor();
        return true;
    case Qt::Key_Escape:
        // In the grid Escape empties the document but keeps the dialog and the header text; in the
        // header fields it closes the dialog.
        if (Mensajes::Muestra(QStringLiteral("Esta seguro de querer abandonar esta operacion.\n\rPerdera todos los "
                                             "registros no grabados...?"),
                              {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) == Mensajes::Ok) {
            LimpiaDocumento();
            EdCodigo->setFocus();
        }
        return true;
    case Qt::Key_Delete:
        BitEliminaClick();
        return true;
    case Qt::Key_Down: {
        const int fila = FilaActual();
        if (fila < 0 || fila == modelo_->rowCount() - 1) {
            // A new line only after one that names an article.
            if (fila < 0 || (PosicionaLinea() && !CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed().isEmpty())) {
                // The column change makes CeldaCambiada compute the finished line. It has to
                // happen before NuevaLinea, whose model reset drops the current cell without
                // reporting a change.
                IrAColumna(ColCodigo);
                NuevaLinea();
            } else {
                IrAColumna(ColCodigo);
            }
        } else {
            IrACelda(fila + 1, ColCodigo);
        }
        return true;
    }
    default:
        return false;
    }
}

// Confirms the line and goes on to the next cell. The column is read before CargaArticulo and the
// line is positioned again after it, since the load may move either. From the code it jumps 3
// columns, otherwise 1.
void TFMntCompras::TeclaEnter()
{
    if (!PosicionaLinea())
        return;
    const QString codigo = CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed();
    if (codigo.isEmpty())
        return;
    const int columna = ColumnaActual();
    CargaArticulo(codigo);
    if (!PosicionaLinea())
        return;
    MueveColumnas(columna == ColCodigo ? 3 : 1);
}

void TFMntCompras::BitEliminaClick() { BorraLinea(); }

// Empties lines and totals but not the header. The table is emptied before the reload and the sum,
// as both read it.
void TFMntCompras::LimpiaDocumento()
{
    for (QLabel* l : {StProductos, StDescto, StFlete, StIva, StIla, StTotal})
        l->setText(QStringLiteral("0"));
    trabajo_->Vacia();
    modelo_->Recarga();
    SumaProductos();
}

void TFMntCompras::BitAgregaClick()
{
    ModoEdicion = QStringLiteral("Agrega");
    // The code offered is the current line's when it names no article yet.
    Parametro11.clear();
    if (PosicionaLinea()) {
        const QString codigo = CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed();
        // A cursor of its own is used for the test, so the shared stock table keeps its position.
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        if (!codigo.isEmpty() && !inv.tabla.FindKey({codigo}))
            Parametro11 = codigo;
    }
    MuestraForma<TFIngInventario>();
}

// Closes the document in two dialogs, both answering through TotalesAceptados: TFCajaCompras shows
// the totals and TFActualiza follows if they are accepted. Stopping at any point returns to the
// grid with the lines intact.
void TFMntCompras::BitTotalizarClick()
{
    const QString tipo = TipoDocumento();
    if (EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Proveedor debe ser ingresado."));
        EdCodigo->setFocus();
        return;
    }
    if (EnteroTexto(EdNumDocto->text()) == 0) {
        Mensajes::Aviso(QStringLiteral("Numero de Documento debe ser ingresado."));
        EdNumDocto->setFocus();
        return;
    }
    if (VerificaDuplicado(tipo))
        return;
    // The lines left as they stand are computed before they are totalled.
    DBGrid1ColExit();
    SumaProductos();
    // The member call above refreshes the labels; the global function of the same name returns the
    // figures, here with the tax rate read from IVA.
    const TotalesCompra t = ::SumaProductos(Lineas(), NumeroTexto(IVA, 2));
    // The flag starts at 1 for the first dialog, so that one has to change it to stop the process.
    // For the second it starts at 0, so that one has to set 1 for the document to count as
    // written.
    TotalesAceptados = 1;
    TablaActual = &Lineas();
    ModoLlamada = QStringLiteral("Compras");
    Parametro1 = QString::number(qint64(RedondeaEntero(t.productos)));
    Parametro2 = QStringLiteral("0");
    Parametro15 = EdFechaEmi->text();
    Parametro6.clear();
    MuestraForma<TFCajaCompras>();
    if (TotalesAceptados != 1) {
        DBGrid1->setFocus();
        return;
    }
    TotalesAceptados = 0;
    // Parametro1 and Parametro2 carried the amount and "0" to the first dialog and now take the
    // supplier and the number, so they cannot be filled before it has closed. The issue date stays
    // in Parametro15 from above.
    Parametro1 = EdCodigo->text().trimmed();
    Parametro2 = RellenaCeros(QString::number(EnteroTexto(EdNumDocto->text())), 8);
    Parametro3 = EdDigito->text();
    Parametro4 = StNombre->text();
    Parametro16 = EdFechaVct->text();
    Parametro7 = tipo;
    TablaActual = &Lineas();
    MuestraForma<TFActualiza>();
    // Lines are kept unless the document was written.
    if (TotalesAceptados != 1) {
        DBGrid1->setFocus();
        return;
    }
    // The buttons go off until the header is completed again for the next document.
    HabilitaBotones(false);
    LimpiaDocumento();
    EdCodigo->setFocus();
}

void TFMntCompras::BitAbandonaClick() { reject(); }

// Keyboard and mouse handling for the grid and the header fields. Returning true stops the event
// before the control sees it, and also keeps Enter from pressing a default button of the dialog.
bool TFMntCompras::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        if (objeto == EdNumDocto)
            EjecutaProtegido([this] { EdNumDoctoClick(); });
        else if (objeto == EdCodigo)
            EjecutaProtegido([this] { EdCodigoClick(); });
        // The press goes on to the field, so it still takes the focus and places its cursor.
        return QDialog::eventFilter(objeto, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    bool atendida = false;
    if (objeto == DBGrid1) {
        // Enter in a cell's editor reaches the grid before the editor commits:
        // the delegate commits it and then moves on (closeEditor above).
        if (enter && EditandoCelda(DBGrid1))
            return true;
        EjecutaProtegido([&] {
            if (enter) {
                TeclaEnter();
                atendida = true;
            } else {
                atendida = TeclaGrilla(tecla);
            }
        });
        return atendida;
    }
    if (objeto == RbFactura || objeto == RbGuia) {
        // Arrows stay with the radio buttons to change the choice. Any other key, Tab included,
        // moves on to the grid.
        if (tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Up || tecla == Qt::Key_Down)
            return false;
        // An empty grid has no cell to type in, so its first line is created before the focus
        // arrives.
        if (modelo_->rowCount() == 0)
            EjecutaProtegido([this] { NuevaLinea(); });
        DBGrid1->setFocus();
        IrAColumna(ColCodigo);
        return true;
    }
    // The order matters: Enter in EdCodigo must be tested before the general Enter, as it looks
    // the supplier up instead of just advancing.
    EjecutaProtegido([&] {
        if (objeto == EdCodigo && tecla == Qt::Key_F8) {
            BuscaProveedor();
            atendida = true;
        } else if (tecla == Qt::Key_Escape) {
            reject();
            atendida = true;
        } else if (objeto == EdCodigo && enter) {
            EdCodigoEnter();
            atendida = true;
        } else if (enter) {
            // Moving the focus makes the field emit editingFinished, so leaving the number or a
            // date with Enter still runs its Exit method.
            focusNextChild();
            atendida = true;
        }
    });
    return atendida;
}
