/*
 * Runs the dialog that moves one stock article between a row of TInventario and the widgets on
 * screen. The constructor creates and connects the widgets and FormCreate gives them starting
 * values; FormActivate then empties the form and, depending on ModoEdicion, loads a row through
 * CargaEdit or leaves it ready for a new code. Leaving a field or changing a unit tidies the text
 * and refreshes the captions (ArmaEquivalencia) and the derived figures (CalculaValores).
 * BitAceptaClick checks the code and the factor before GrabaDatos writes the row inside a
 * transaction. ModoEdicion and the index of TInventario are shared state: EvalGrabar may turn
 * "Agrega" into "Modifica", and done gives the index back.
 */
#include "inventory/tfcapinventario.h"

#include "core/campocodigo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "inventory/articulos.h"
#include "inventory/camposeditor.h"
#include "inventory/teclasforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfcapinventario_detail {

// The position in this list is what the TipoImpto column stores ("Pisco" is saved as 2), so
// reordering or removing an entry changes the meaning of saved articles. New entries belong at the
// end; the upper limit used on loading follows the combo's count.
const char* const kTiposImpuesto[] = {"Whisky", "Licores", "Pisco",  "Vinos", "Cerveza",
                                      "Bebidas", "Jugos",  "Harina", "Carnes", "Otros"};
const QString kSinCodigo = QStringLiteral("Debe ingresar codigo de articulo. Verifique.");
const QString kCodigoRepetido = QStringLiteral("Codigo ya ingresado al archivo. Verifique.");
const QString kFactorInvalido = QStringLiteral("Factor de conversion debe ser mayor que cero. Verifique.");
const QString kArticuloNoExiste = QStringLiteral("Articulo no encontrado en archivo. Verifique.");

QLineEdit* Numero(QWidget* padre, const char* nombre)
{
    QLineEdit* e = EditControl(padre, nombre, 15);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QCheckBox* Marca(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

int Indice(const QString& texto, int maximo)
{
    const qint64 i = EnteroTexto(ExtraeDigitos(texto));
    return i >= 0 && i <= maximo ? int(i) : 0;
}

// A stored figure shown with thousands separators and the given decimals.
QString Miles(const QString& texto, int decimales)
{
    return FormateaMiles(FormateaNumero(texto, decimales));
}

// The counterpart of the comparisons with "1" in CargaEdit, where any other stored text reads as
// not ticked.
QString Bandera(bool marcada)
{
    return marcada ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace tfcapinventario_detail

// The order matters: all widgets exist before the signals are connected, and FormCreate comes
// last. Filling the unit lists there already fires currentIndexChanged, whose handler touches
// labels and edits from several blocks of the form.
TFCapInventario::TFCapInventario(QWidget* parent) : QDialog(parent)
{
    using namespace tfcapinventario_detail;
    setObjectName(QStringLiteral("FCapInventario"));
    setWindowTitle(QStringLiteral("Mantencion de Articulos"));
    PintaFondo(this, ColorBgr(ColorForma1));

    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    auto* hoja = new QWidget(PageControl1);
    PageControl1->addTab(hoja, QStringLiteral("Inventario"));
    auto* g = new QGridLayout(hoja);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    FilasCodigoNombre(g, hoja, EdCodigo, EdNombre, 45, 4, QStringLiteral("Descripcion 1:"));
    // EdRubro, EdFamilia and their labels and search buttons come from the CamposRubroFamilia
    // base, not from this class. They have to be in place before the connections further down use
    // them.
    CreaRubroFamilia(g, 2, hoja, QStringLiteral("Selecciona Rubro"), QStringLiteral("Selecciona Familia"), 200, 2);
    // The next free row of the grid, after the rows the two helpers above fill. Each block places
    // itself at f and then advances it, so a block can be inserted without renumbering the others.
    int f = 4;
    g->addWidget(new QLabel(QStringLiteral("Existencia Actual:"), hoja), f, 0);
    StExistencia = PanelControl(hoja, "StExistencia");
    g->addWidget(StExistencia, f, 1, 1, 4);
    ++f;
    // Limits and valued stock on the left, the costs of a purchase unit on the right.
    auto* cifras = new QGridLayout;
    // Adds a caption, an edit and a unit label in three neighbouring columns starting at col, and
    // stores the two widgets in the members passed by reference. Started at 0 and 3, the unit
    // labels land in columns 2 and 5, the two that are given the stretch below.
    const auto figura = [&](int fila, int col, const QString& texto, QLineEdit*& edit, const char* nombre,
                            QLabel*& unidad, const char* nombreUnidad) {
        cifras->addWidget(new QLabel(texto, hoja), fila, col);
        edit = Numero(hoja, nombre);
        edit->setMaximumWidth(120);
        cifras->addWidget(edit, fila, col + 1);
        unidad = Etiqueta(hoja, nombreUnidad, {});
        unidad->setMinimumWidth(60);
        cifras->addWidget(unidad, fila, col + 2);
    };
    figura(0, 0, QStringLiteral("Existencia Minima:"), EdMinimo, "EdMinimo", LbUniMinimo, "LbUniMinimo");
    figura(1, 0, QStringLiteral("Existencia Maxima:"), EdMaximo, "EdMaximo", LbUniMaximo, "LbUniMaximo");
    cifras->addWidget(new QLabel(QStringLiteral("Exist. Valorizada:"), hoja), 2, 0);
    StValorizado = PanelControl(hoja, "StValorizado");
    StValorizado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cifras->addWidget(StValorizado, 2, 1);
    figura(0, 3, QStringLiteral("Costo Actual x"), EdCostoAct, "EdCostoAct", LbUniCostoAct, "LbUniCostoAct");
    figura(1, 3, QStringLiteral("Costo P. P. x"), EdCostoPro, "EdCostoPro", LbUniCostoPro, "LbUniCostoPro");
    figura(2, 3, QStringLiteral("Costo Anterior x"), EdCostoAnt, "EdCostoAnt", LbUniCostoAnt, "LbUniCostoAnt");
    cifras->setColumnStretch(2, 1);
    cifras->setColumnStretch(5, 1);
    g->addLayout(cifras, f, 0, 1, 5);
    ++f;

    // Units and conversion.
    PnUnidades = new QGroupBox(QStringLiteral("Unidades de Venta y Conversion"), hoja);
    PnUnidades->setObjectName(QStringLiteral("PnUnidades"));
    auto* u = new QGridLayout(PnUnidades);
    u->addWidget(new QLabel(QStringLiteral("Unidad de Compra"), PnUnidades), 0, 0);
    u->addWidget(new QLabel(QStringLiteral("Unidad de Venta"), PnUnidades), 0, 1);
    u->addWidget(new QLabel(QStringLiteral("Factor de conversion:"), PnUnidades), 0, 2);
    CbUniCompra = new QComboBox(PnUnidades);
    CbUniCompra->setObjectName(QStringLiteral("CbUniCompra"));
    CbUniVenta = new QComboBox(PnUnidades);
    CbUniVenta->setObjectName(QStringLiteral("CbUniVenta"));
    EdFactor = Numero(PnUnidades, "EdFactor");
    EdFactor->setMaximumWidth(110);
    u->addWidget(CbUniCompra, 1, 0);
    u->addWidget(CbUniVenta, 1, 1);
    u->addWidget(EdFactor, 1, 2);
    LbEquivalencia = Etiqueta(PnUnidades, "LbEquivalencia", {});
    QFont negrita = LbEquivalencia->font();
    negrita.setBold(true);
    LbEquivalencia->setFont(negrita);
    u->addWidget(LbEquivalencia, 2, 0, 1, 4);
    LbValorX = Etiqueta(PnUnidades, "LbValorX", QStringLiteral("Valor x"));
    u->addWidget(LbValorX, 3, 0);
    StValorUnidad = PanelControl(PnUnidades, "StValorUnidad", 90);
    StValorUnidad->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    u->addWidget(StValorUnidad, 3, 1);
    PnEquivalencias = new QGroupBox(QStringLiteral("Equivalencias de Inventario"), PnUnidades);
    PnEquivalencias->setObjectName(QStringLiteral("PnEquivalencias"));
    auto* eq = new QHBoxLayout(PnEquivalencias);
    StStockTexto = PanelControl(PnEquivalencias, "StStockTexto", 160);
    StStockVenta = PanelControl(PnEquivalencias, "StStockVenta", 140);
    eq->addWidget(StStockTexto, 1);
    eq->addWidget(StStockVenta, 1);
    PnEquivalencias->setMinimumHeight(56);
    u->addWidget(PnEquivalencias, 4, 0, 1, 4);
    u->setColumnStretch(3, 1);
    g->addWidget(PnUnidades, f, 0, 1, 5);
    ++f;

    // Taxes.
    auto* impuestos = new QHBoxLayout;
    ChExento = Marca(hoja, "ChExento", QStringLiteral("Exento ?"));
    ChExento->setToolTip(QStringLiteral("Pinche aqui si el producto esta exento de I.V.A."));
    LbIva = Etiqueta(hoja, "LbIva", QStringLiteral("I.V.A."));
    EdIva = Numero(hoja, "EdIva");
    // The rate is not typed here: it comes from the global IVA for a new article and from the Iva
    // column for a loaded one.
    EdIva->setReadOnly(true);
    EdIva->setMaximumWidth(70);
    ChImpAdic = Marca(hoja, "ChImpAdic", QStringLiteral("Imp.Adic."));
    ChImpAdic->setToolTip(QStringLiteral("Pinche aqui si el producto graba el impuesto a los licores"));
    EdIla = Numero(hoja, "EdIla");
    EdIla->setMaximumWidth(70);
    CbTipoImpto = new QComboBox(hoja);
    CbTipoImpto->setObjectName(QStringLiteral("CbTipoImpto"));
    for (const char* t : kTiposImpuesto)
        CbTipoImpto->addItem(QString::fromLatin1(t));
    impuestos->addWidget(ChExento);
    impuestos->addWidget(LbIva);
    impuestos->addWidget(EdIva);
    impuestos->addWidget(new QLabel(QStringLiteral("%"), hoja));
    impuestos->addSpacing(12);
    impuestos->addWidget(ChImpAdic);
    impuestos->addWidget(EdIla);
    impuestos->addWidget(new QLabel(QStringLiteral("%"), hoja));
    impuestos->addWidget(CbTipoImpto);
    impuestos->addStretch();
    g->addLayout(impuestos, f, 0, 1, 5);
    ++f;

    // Expiry warning.
    auto* vence = new QHBoxLayout;
    ChVencimiento = Marca(hoja, "ChVencimiento", QStringLiteral("Activa Vencimiento"));
    LbFecVcto = Etiqueta(hoja, "LbFecVcto", QStringLiteral("Fecha Vencimiento: "));
    EdFecVcto = EditControl(hoja, "EdFecVcto", 10);
    EdFecVcto->setMaximumWidth(90);
    LbAviso1 = Etiqueta(hoja, "LbAviso1", QStringLiteral("Avisar vencimiento con "));
    EdAviso = new QSpinBox(hoja);
    EdAviso->setObjectName(QStringLiteral("EdAviso"));
    // CargaVencimiento limits the stored days to this same range; change both together.
    EdAviso->setRange(1, 99);
    LbAviso2 = Etiqueta(hoja, "LbAviso2", QStringLiteral("de anticipacion."));
    vence->addWidget(ChVencimiento);
    vence->addSpacing(12);
    vence->addWidget(LbFecVcto);
    vence->addWidget(EdFecVcto);
    vence->addStretch();
    g->addLayout(vence, f, 0, 1, 5);
    ++f;
    auto* aviso = new QHBoxLayout;
    aviso->addWidget(LbAviso1);
    aviso->addWidget(EdAviso);
    aviso->addWidget(LbAviso2);
    aviso->addSpacing(24);
    aviso->addWidget(new QLabel(QStringLiteral("Aviso de Color:"), hoja));
    PnColor = new QLabel(hoja);
    PnColor->setObjectName(QStringLiteral("PnColor"));
    PnColor->setFixedSize(36, 18);
    PnColor->setFrameShape(QFrame::Box);
    aviso->addWidget(PnColor);
    aviso->addStretch();
    g->addLayout(aviso, f, 0, 1, 5);
    ++f;

    // The stock room the article is taken from.
    GbRebaja = new QGroupBox(QStringLiteral("Rebaja de producto"), hoja);
    GbRebaja->setObjectName(QStringLiteral("GbRebaja"));
    auto* r = new QGridLayout(GbRebaja);
    r->addWidget(new QLabel(QStringLiteral("Bodega aignada:"), GbRebaja), 0, 0);
    EdBodega = EditControl(GbRebaja, "EdBodega", 6);
    EdBodega->setMaximumWidth(60);
    r->addWidget(EdBodega, 0, 1);
    SpBodega = LupaControl(GbRebaja, "SpBodega", QStringLiteral("Selecciona Bodega"));
    r->addWidget(SpBodega, 0, 2);
    StBodega = PanelControl(GbRebaja, "StBodega", 180);
    r->addWidget(StBodega, 0, 3);
    LbRebajaMatPrima =
        Etiqueta(GbRebaja, "LbRebajaMatPrima", QStringLiteral("Rebajar Producto directamente desde Materias Primas"));
    LbRebajaBodega = Etiqueta(GbRebaja, "LbRebajaBodega", QStringLiteral("Rebajar producto desde Bodega asignada."));
    r->addWidget(LbRebajaMatPrima, 1, 0, 1, 4);
    r->addWidget(LbRebajaBodega, 2, 0, 1, 4);
    g->addWidget(GbRebaja, f, 0, 1, 5);
    ++f;
    g->setColumnStretch(4, 1);
    g->setRowStretch(f, 1);

    // Carried through unchanged.
    EdNombre2 = EditControl(hoja, "EdNombre2", 45);
    EdReferencia = EditControl(hoja, "EdReferencia");
    EdCantUnidad = EditControl(hoja, "EdCantUnidad");
    ChCampo2 = Marca(hoja, "ChCampo2", {});
    ChActConsigna = Marca(hoja, "ChActConsigna", {});
    // These widgets only hold values between CargaEdit and GrabaDatos. They are in no layout, so
    // unless hidden they would be drawn over the top left corner of the page.
    for (QWidget* w : std::initializer_list<QWidget*>{EdNombre2, EdReferencia, EdCantUnidad, ChCampo2, ChActConsigna})
        w->hide();

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAbandona = new QPushButton(QStringLiteral("A&bandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    for (QPushButton* b : {BitAcepta, BitAbandona}) {
        // A push button in a QDialog is auto-default, so Enter pressed in an edit could trigger it
        // and save or close the form halfway through typing.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    AlPulsar(BitAcepta, this, &TFCapInventario::BitAceptaClick);
    AlPulsar(BitAbandona, this, &TFCapInventario::BitAbandonaClick);
    AlPulsar(SpRubro, this, &TFCapInventario::SpRubroClick);
    AlPulsar(SpFamilia, this, &TFCapInventario::SpFamiliaClick);
    AlPulsar(SpBodega, this, &TFCapInventario::SpBodegaClick);
    AlPulsar(ChExento, this, &TFCapInventario::ChExentoClick);
    AlPulsar(ChImpAdic, this, &TFCapInventario::ChImpAdicClick);
    AlPulsar(ChVencimiento, this, &TFCapInventario::ChVencimientoClick);
    // Ties an edit to its exit method through a member pointer. editingFinished comes with Enter
    // as well as with the loss of focus, so an exit method must give the same result when it runs
    // again on text it has already tidied.
    const auto alSalir = [this](QLineEdit* e, void (TFCapInventario::*h)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, h] {
            // Read-only edits (the review mode) check nothing, nor does a
            // form that is closing (its focus leaves the edit).
            if (!e->isReadOnly() && !cerrando_)
                EjecutaProtegido([this, h] { (this->*h)(); });
        });
    };
    alSalir(EdCodigo, &TFCapInventario::EdCodigoExit);
    alSalir(EdCostoAct, &TFCapInventario::EdCostoActExit);
    alSalir(EdFactor, &TFCapInventario::EdFactorExit);
    alSalir(EdRubro, &TFCapInventario::EdRubroExit);
    alSalir(EdFamilia, &TFCapInventario::EdFamiliaExit);
    alSalir(EdBodega, &TFCapInventario::EdBodegaExit);
    alSalir(EdFecVcto, &TFCapInventario::EdFecVctoExit);
    // The plain figures only need reformatting. EdCostoAct and EdFactor are not in this list
    // because their own exit methods also refresh what depends on them.
    for (QLineEdit* e : {EdCostoPro, EdCostoAnt, EdMinimo, EdMaximo, EdIva, EdIla})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!e->isReadOnly() && !cerrando_)
                EjecutaProtegido([this, e] { ReformateaDosDecimales(e); });
        });
    // Both the sentence and the figures name or use the chosen units, so either list refreshes
    // both. CargaEdit blocks these signals while it sets the two lists.
    for (QComboBox* c : {CbUniCompra, CbUniVenta})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            EjecutaProtegido([this] {
                ArmaEquivalencia();
                CalculaValores();
            });
        });
    // The description is part of the conversion sentence. No read-only test is needed, as only
    // labels are rewritten.
    connect(EdNombre, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { ArmaEquivalencia(); }); });

    auto* teclas = new TeclasForma(this, [this](QWidget* c, int t) { return Teclas(c, t); });
    teclas->Vigila({EdCodigo, EdNombre, EdRubro, EdFamilia, EdMinimo, EdMaximo, CbUniCompra, CbUniVenta, EdFactor,
                    EdCostoAct, EdCostoPro, EdCostoAnt, ChExento, EdIva, ChImpAdic, EdIla, CbTipoImpto, ChVencimiento,
                    EdFecVcto, EdAviso, EdBodega});

    resize(700, 700);
    setFixedSize(size());
    EjecutaProtegido([this] { FormCreate(); });
}

// Returns true when the key was acted on and false when it is left to the control. Escape on the
// code also clears Parametro11, as the Abandona button does. The search keys and Escape are
// handled here only for the edits listed in conAyudas; for other controls the method returns
// false.
bool TFCapInventario::Teclas(QWidget* control, int tecla)
{
    if (control == EdCodigo && tecla == Qt::Key_Escape) {
        Parametro11.clear();
        reject();
        return true;
    }
    const bool conAyudas = control == EdMinimo || control == EdMaximo || control == EdFactor || control == EdIva ||
                           control == EdIla || control == EdRubro || control == EdFamilia || control == EdBodega;
    if (!conAyudas)
        return false;
    switch (tecla) {
    case Qt::Key_F7: SpRubroClick(); return true;
    case Qt::Key_F8: SpFamiliaClick(); return true;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
    }
}

// Sets what holds before any article is loaded. FormActivate does not reset the unit lists or the
// factor, so a new article starts with the first unit in both lists and a factor of 1 because of
// these lines.
void TFCapInventario::FormCreate()
{
    CbUniCompra->addItems(UnidadesMedida);
    CbUniVenta->addItems(UnidadesMedida);
    CbUniCompra->setCurrentIndex(0);
    CbUniVenta->setCurrentIndex(0);
    EdFactor->setText(QStringLiteral("1"));
    for (QLineEdit* e : {EdCostoAct, EdCostoPro, EdCostoAnt, EdMinimo, EdMaximo, EdIva, EdIla})
        e->setText(QStringLiteral("0"));
    EdAviso->setValue(1);
    ArmaEquivalencia();
}

void TFCapInventario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

bool TFCapInventario::TieneVencimiento() const { return conVencimiento_; }

// Prepares the form for the current mode: remember the index, empty the fields, load if there is
// something to load, then set what may be edited. For "RevDocVta" no search is made, so the caller
// must already have placed TInventario on the article to show.
void TFCapInventario::FormActivate()
{
    using namespace tfcapinventario_detail;
    TTable& inv = Dt1->TInventario;
    // Has to be read before any SetIndexFieldNames below, or done would restore the wrong order.
    // The separate flag is needed because an empty index name is a possible value and cannot stand
    // for "not saved yet".
    indiceAnterior_ = inv.IndexFieldNames();
    indiceGuardado_ = true;
    // The table may lack the expiry columns. The answer is kept for CargaVencimiento, which hides
    // the whole expiry section without them.
    conVencimiento_ = ExisteCampo(&inv, QStringLiteral("AvisoVcto"));

    EdCodigo->setReadOnly(false);
    EdCodigo->setStyleSheet(QStringLiteral("background: white"));
    EdIla->setEnabled(false);
    CbTipoImpto->setEnabled(false);
    for (QLineEdit* e : {EdCodigo, EdNombre, EdRubro, EdFamilia, EdBodega, EdNombre2, EdReferencia})
        e->clear();
    for (QLineEdit* e : {EdCostoAct, EdCostoPro, EdCostoAnt, EdMinimo, EdMaximo, EdIla})
        e->setText(QStringLiteral("0"));
    EdCantUnidad->setText(QStringLiteral("1"));
    EdIva->setText(IVA);
    for (QLabel* l : {StRubro, StFamilia, StBodega})
        l->clear();
    // The stock figures of a new article are worked out from this zero; CargaEdit replaces it with
    // the value of the row.
    equivDet_ = 0;
    equivUni_.clear();

    if (ModoEdicion == u"Modifica" || ModoEdicion == u"RevDocVta") {
        if (ModoEdicion == u"Modifica") {
            // FindKey looks the value up in the current index, so the table must be ordered by
            // Codigo first. If the article is gone, the method returns with the fields empty and
            // the accept button disabled.
            inv.SetIndexFieldNames(QStringLiteral("Codigo"));
            if (!inv.FindKey({CodigoEdicion})) {
                Mensajes::Aviso(kArticuloNoExiste);
                BitAcepta->setEnabled(false);
                BitAbandona->setFocus();
                return;
            }
        }
        CargaEdit();
        BloqueaCodigo();
    } else {
        if (!Parametro11.isEmpty())
            EdCodigo->setText(Parametro11);
        // CargaEdit makes this call itself, so only the path for a new article needs it here.
        CargaVencimiento();
    }

    if (ModoEdicion == u"RevDocVta") {
        SoloLectura();
        BitAbandona->setFocus();
    } else {
        BitAcepta->setEnabled(true);
        EdCodigo->setFocus();
    }
    ArmaEquivalencia();
    CalculaValores();
}

// The code is the key GrabaDatos searches with, so it must not change once a row is loaded. Being
// read-only also stops EdCodigoExit, since the exit connections skip read-only edits.
void TFCapInventario::BloqueaCodigo()
{
    EdCodigo->setReadOnly(true);
    EdCodigo->setStyleSheet(QStringLiteral("background: silver"));
}

// findChildren goes down through the group boxes and reaches the hidden edits too. Edits become
// read-only instead of disabled, so their text can still be selected and copied; the other
// controls have no such state and are disabled.
void TFCapInventario::SoloLectura()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{SpRubro, SpFamilia, SpBodega, ChExento, ChImpAdic,
                                                       ChVencimiento, CbUniCompra, CbUniVenta, CbTipoImpto, EdAviso})
        w->setEnabled(false);
    BitAcepta->setEnabled(false);
}

// Copies the current row of TInventario into the widgets without searching, so the caller must
// have placed the table on the right article and set ModoEdicion. The unit lists, the factor and
// equivDet_ must be in place before the closing calls, which compute from them.
void TFCapInventario::CargaEdit()
{
    using namespace tfcapinventario_detail;
    TTable& inv = Dt1->TInventario;
    const auto texto = [&inv](const char* campo) { return inv.FieldByName(QString::fromLatin1(campo)).AsString(); };
    EdCodigo->setText(texto("Codigo"));
    EdFamilia->setText(texto("Familia"));
    EdRubro->setText(texto("Rubro"));
    EdNombre->setText(texto("Nombre"));
    EdNombre2->setText(texto("Nombre2"));
    EdReferencia->setText(texto("Referencia"));
    EdCantUnidad->setText(texto("CantUnidad"));
    EdCostoAct->setText(Miles(texto("CostoAct"), nDecimales));
    EdCostoPro->setText(Miles(texto("CostoPro"), nDecimales));
    EdCostoAnt->setText(Miles(texto("CostoAnt"), nDecimales));
    EdMinimo->setText(Miles(texto("ExistMin"), 2));
    EdMaximo->setText(Miles(texto("ExistMax"), 2));
    EdIva->setText(Miles(texto("Iva"), 2));
    EdIla->setText(Miles(texto("Ila"), 2));
    ChExento->setChecked(texto("ExentoIva") == u"1");
    ChImpAdic->setChecked(texto("LLevaIla") == u"1");
    ChActConsigna->setChecked(texto("ActConsigna") == u"1");
    ChCampo2->setChecked(texto("Campo2") == u"1");
    {
        // The lists change the sentence and the figures: once, at the end.
        const QSignalBlocker b1(CbUniCompra), b2(CbUniVenta);
        CbUniCompra->setCurrentIndex(Indice(texto("UniCmpaIdx"), int(UnidadesMedida.size()) - 1));
        CbUniVenta->setCurrentIndex(Indice(texto("UniVtaIdx"), int(UnidadesMedida.size()) - 1));
    }
    EdFactor->setText(FormateaNumero(texto("FactorCnv"), 3));
    CbTipoImpto->setCurrentIndex(Indice(texto("TipoImpto"), CbTipoImpto->count() - 1));
    // The assigned stock room lives in the MntConsigna column, whatever its name suggests;
    // GrabaDatos writes EdBodega back to the same column.
    const QString bodega = ExtraeDigitos(texto("MntConsigna"));
    EdBodega->setText(bodega);
    StBodega->setText(BuscaNombreCodigo(bodega, &Dt1->TBodegas));
    StFamilia->setText(BuscaNombreCodigo(EdFamilia->text(), &Dt1->TFamilias));
    StRubro->setText(BuscaNombreCodigo(EdRubro->text(), &Dt1->TRubros));
    // Kept only to show and value the stock. GrabaDatos uses it for InvValoriz but writes no
    // EquivDet, so editing an article cannot alter its quantity.
    equivDet_ = NumeroTexto(texto("EquivDet"), 3);
    equivUni_ = texto("EquivUni");
    // setChecked does not emit clicked, so the handlers that enable or disable the tax fields are
    // called by hand.
    ChImpAdicClick();
    ChExentoClick();
    LbRebajaMatPrima->setVisible(!ChActConsigna->isChecked());
    LbRebajaBodega->setVisible(!ChActConsigna->isChecked());
    CargaVencimiento();
    ArmaEquivalencia();
    CalculaValores();
}

// Sets the expiry section for three cases. Without the columns everything is hidden and unticked;
// for a new article it starts unticked, with a date worked out from today and 1 day of warning;
// for a loaded one the row decides, and an empty date gets the same default as a new article. Each
// case ends in ChVencimientoClick so the enabled state and the colour match the tick.
void TFCapInventario::CargaVencimiento()
{
    const bool con = TieneVencimiento();
    for (QWidget* w : std::initializer_list<QWidget*>{ChVencimiento, LbFecVcto, EdFecVcto, LbAviso1, EdAviso, LbAviso2})
        w->setVisible(con);
    if (!con) {
        ChVencimiento->setChecked(false);
        ChVencimientoClick();
        return;
    }
    TTable& inv = Dt1->TInventario;
    const bool cargado = ModoEdicion == u"Modifica" || ModoEdicion == u"RevDocVta";
    const QString fecha = cargado ? inv.FieldByName(QStringLiteral("FecVcto")).AsString().trimmed() : QString();
    ChVencimiento->setChecked(cargado && inv.FieldByName(QStringLiteral("ActivaVencto")).AsString() == u"1");
    EdFecVcto->setText(fecha.isEmpty() ? SumaPeriodo(1, 0, QDate::currentDate()) : fecha);
    const qint64 dias = cargado ? EnteroTexto(ExtraeDigitos(inv.FieldByName(QStringLiteral("AvisoVcto")).AsString())) : 0;
    // The limit is applied before narrowing to int, so a huge stored number cannot overflow: 0
    // gives 1, 15 stays 15 and 150 gives 99.
    EdAviso->setValue(dias <= 0 ? 1 : int(std::min<qint64>(dias, 99)));
    ChVencimientoClick();
}

// The colour follows the tick in every mode, but the fields stay disabled in "RevDocVta" even for
// an article with the warning active.
void TFCapInventario::ChVencimientoClick()
{
    const bool activo = ChVencimiento->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LbFecVcto, EdFecVcto, LbAviso1, EdAviso, LbAviso2})
        w->setEnabled(activo && ModoEdicion != u"RevDocVta");
    PintaFondo(PnColor, ColorBgr(activo ? kColorVencimiento : kColorInactivo));
}

// Rewrites captions only. Stock limits and costs are expressed per purchase unit, while the value
// in StValorUnidad is per sale unit, hence the two names. It computes no amounts, so callers that
// change a figure also call CalculaValores.
void TFCapInventario::ArmaEquivalencia()
{
    const QString compra = NombreUnidad(CbUniCompra->currentIndex());
    const QString venta = NombreUnidad(CbUniVenta->currentIndex());
    LbEquivalencia->setText(FraseEquivalencia(CbUniCompra->currentIndex(), EdNombre->text(), EdFactor->text(),
                                              CbUniVenta->currentIndex()));
    for (QLabel* l : {LbUniMinimo, LbUniMaximo, LbUniCostoAct, LbUniCostoPro, LbUniCostoAnt})
        l->setText(compra);
    LbValorX->setText(QStringLiteral("Valor x ") + venta);
}

// Derives the sale unit cost, the stock texts and the valued stock from what is on screen plus
// equivDet_. Since units, factor and cost come from the widgets and not from the row, an unsaved
// change shows at once.
void TFCapInventario::CalculaValores()
{
    const double factor = NumeroTexto(EdFactor->text(), 3);
    const double unidad = CostoUnidadVenta(NumeroTexto(EdCostoAct->text(), 3), factor);
    // The cast cuts the decimals instead of rounding: a unit value of 1250.75 shows as 1250. The
    // calculation of the valued stock below still uses the uncut value.
    StValorUnidad->setText(FormateaMiles(QString::number(qint64(unidad))));
    const QString venta = NombreUnidad(CbUniVenta->currentIndex());
    StStockVenta->setText(FormateaMiles(FormateaNumero(TextoNumero(equivDet_), 3)) + u' ' + venta);
    const QString stock = TextoStockConsulta({{QStringLiteral("EquivDet"), equivDet_},
                                              {QStringLiteral("FactorCnv"), factor},
                                              {QStringLiteral("UniCmpaIdx"), CbUniCompra->currentIndex()},
                                              {QStringLiteral("UniVtaIdx"), CbUniVenta->currentIndex()}});
    StStockTexto->setText(stock);
    StExistencia->setText(stock);
    StValorizado->setText(FormateaMiles(QString::number(qint64(ExistenciaValorizada(unidad, equivDet_)))));
    // With a factor of zero or less there is no conversion to show, so the box disappears until a
    // valid one is entered.
    PnEquivalencias->setVisible(factor > 0);
}

void TFCapInventario::ReformateaDosDecimales(QLineEdit* edit)
{
    edit->setText(tfcapinventario_detail::Miles(edit->text(), 2));
}

// For a new article the cost typed is also taken as average and previous cost: 1500 fills all
// three. The average is then locked, while the previous cost gets the focus and can still be
// changed. EvalGrabar unlocks the average if the article turns out to exist.
void TFCapInventario::EdCostoActExit()
{
    ReformateaDosDecimales(EdCostoAct);
    if (ModoEdicion == u"Agrega") {
        EdCostoPro->setText(EdCostoAct->text());
        EdCostoAnt->setText(EdCostoAct->text());
        EdCostoPro->setEnabled(false);
        EdCostoAnt->setFocus();
    }
    CalculaValores();
}

// A bad factor only brings a warning here and the user may go on to another field; BitAceptaClick
// is what refuses to save it.
void TFCapInventario::EdFactorExit()
{
    EdFactor->setText(FormateaNumero(EdFactor->text(), nDecimales));
    if (NumeroTexto(EdFactor->text(), 3) <= 0)
        Mensajes::Aviso(tfcapinventario_detail::kFactorInvalido);
    ArmaEquivalencia();
    CalculaValores();
}

void TFCapInventario::EdRubroExit() { SaleCampoCodigo(kCodigosRubros, EdRubro, StRubro); }

void TFCapInventario::EdFamiliaExit() { SaleCampoCodigo(kCodigosFamilias, EdFamilia, StFamilia); }

// The code is normalised before the lookup, and an empty one clears the name without searching.
void TFCapInventario::EdBodegaExit()
{
    const QString codigo = NormalizaCodigoBodega(EdBodega->text());
    EdBodega->setText(codigo);
    StBodega->setText(codigo.isEmpty() ? QString() : BuscaNombreCodigo(codigo, &Dt1->TBodegas));
}

// An invalid date keeps the text as typed and takes the focus back, so it can be corrected. A
// valid one is rewritten in the short form that GrabaDatos also uses for its default date.
void TFCapInventario::EdFecVctoExit()
{
    const QDate fecha = FechaDeTexto(EdFecVcto->text());
    if (!fecha.isValid()) {
        Mensajes::Aviso(QStringLiteral("Fecha de vencimiento no valida. Verifique."));
        EdFecVcto->setFocus();
        return;
    }
    EdFecVcto->setText(EscribeFechaCorta(fecha));
}

// Only enables or disables. The rate stays in EdIva and is saved along with the ExentoIva mark.
void TFCapInventario::ChExentoClick()
{
    const bool exento = ChExento->isChecked();
    LbIva->setEnabled(!exento);
    EdIva->setEnabled(!exento);
}

// In "RevDocVta" both fields stay disabled even when the loaded article carries the tax.
void TFCapInventario::ChImpAdicClick()
{
    const bool lleva = ChImpAdic->isChecked() && ModoEdicion != u"RevDocVta";
    EdIla->setEnabled(lleva);
    CbTipoImpto->setEnabled(lleva);
}

void TFCapInventario::SpRubroClick() { AyudaCampoCodigo(kCodigosRubros, EdRubro, StRubro); }

void TFCapInventario::SpFamiliaClick() { AyudaCampoCodigo(kCodigosFamilias, EdFamilia, StFamilia); }

// The help form is driven by globals: its table and options must be set before it is shown, and
// the choice is read from CodigoHelp and NombreHelp once it returns. An empty CodigoHelp leaves
// the present stock room as it was.
void TFCapInventario::SpBodegaClick()
{
    ModoLlamada.clear();
    HelpConMantencion = 1;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("Bodegas");
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdBodega->setText(CodigoHelp);
        StBodega->setText(NombreHelp);
    }
    EdBodega->setFocus();
}

// Acepta may have been disabled by FormActivate, so it is enabled before the check. EvalGrabar can
// load an existing article and change the mode, which means that leaving this field may replace
// everything on the form.
void TFCapInventario::EdCodigoExit()
{
    if (ModoEdicion == u"RevDocVta")
        return;
    BitAcepta->setEnabled(true);
    if (!EvalGrabar())
        EdCodigo->setFocus();
}

bool TFCapInventario::EvalGrabar()
{
    using namespace tfcapinventario_detail;
    // Outside "Agrega" the code belongs to a row already loaded, so finding it in the table is no
    // duplicate.
    if (ModoEdicion != u"Agrega")
        return true;
    const QString codigo = EdCodigo->text().trimmed();
    // An empty code passes so the user can leave the field without a message; BitAceptaClick is
    // the one that demands a code.
    if (codigo.isEmpty())
        return true;
    TTable& inv = Dt1->TInventario;
    inv.SetIndexFieldNames(QStringLiteral("Codigo"));
    // The prefixed code is tried before the plain one: typing 100 looks for I100 first, and only
    // if that is missing does an existing 100 count as a duplicate.
    if (inv.FindKey({QStringLiteral("I") + codigo})) {
        // The article was created with the "I" prefix: it is the one to change.
        ModoEdicion = QStringLiteral("Modifica");
        // The mode must already be "Modifica" at this point: CargaVencimiento reads it to decide
        // whether the expiry data come from the row or from the defaults for a new article.
        CargaEdit();
        BloqueaCodigo();
        // EdCostoActExit may have locked the average cost while the article was still taken for a
        // new one.
        EdCostoPro->setEnabled(true);
        Mensajes::Aviso(kCodigoRepetido);
        return true;
    }
    if (inv.FindKey({codigo})) {
        // With the table ordered by Codigo, the last row holds the highest code in that order,
        // which helps the user choose a free one. This moves the table, so nothing may count on
        // its position afterwards.
        inv.Last();
        Mensajes::Aviso(kCodigoRepetido + QStringLiteral("\n\r\n\r") + QStringLiteral("Ultimo codigo registrado: ") +
                        inv.FieldByName(QStringLiteral("Codigo")).AsString());
        return false;
    }
    return true;
}

// Checks run from the cheapest to the one that touches the table for writing, and each failure
// leaves the form open with the text intact. EvalGrabar is repeated because the code may have been
// taken since the field was left. The dialog closes only when GrabaDatos reports success.
void TFCapInventario::BitAceptaClick()
{
    using namespace tfcapinventario_detail;
    if (EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Aviso(kSinCodigo);
        EdCodigo->setFocus();
        return;
    }
    if (!EvalGrabar()) {
        EdCodigo->setFocus();
        return;
    }
    // Every conversion divides by the factor.
    if (NumeroTexto(EdFactor->text(), 3) <= 0) {
        Mensajes::Aviso(kFactorInvalido);
        EdFactor->setFocus();
        return;
    }
    if (GrabaDatos())
        accept();
}

// Writes the form to the table and returns true only once the transaction is confirmed. Every
// refusal comes before any field is assigned and returns without reaching Confirma. The caller
// must have checked the code and the factor, because they are not validated again here.
bool TFCapInventario::GrabaDatos()
{
    using namespace tfcapinventario_detail;
    TTable& inv = Dt1->TInventario;
    const QString codigo = EdCodigo->text().trimmed();
    const bool nuevo = ModoEdicion == u"Agrega";
    TransaccionDatos transaccion(PathDatos);
    inv.SetIndexFieldNames(QStringLiteral("Codigo"));
    // Checked again here: another station may have added or deleted it meanwhile.
    const bool existe = inv.FindKey({codigo});
    if (nuevo && existe) {
        inv.Last();
        Mensajes::Aviso(kCodigoRepetido + QStringLiteral("\n\r\n\r") + QStringLiteral("Ultimo codigo registrado: ") +
                        inv.FieldByName(QStringLiteral("Codigo")).AsString());
        EdCodigo->setFocus();
        return false;
    }
    // An article deleted while it was being edited is reported and not created again.
    if (!nuevo && !existe) {
        Mensajes::Aviso(kArticuloNoExiste);
        return false;
    }
    // Same inputs as in CalculaValores, so the InvValoriz saved below matches the amount shown in
    // StValorizado.
    const double unidad = CostoUnidadVenta(NumeroTexto(EdCostoAct->text(), 3), NumeroTexto(EdFactor->text(), 3));
    EscribeFila(inv, nuevo, [&] {
        // The lambda returns the field object by value, so the assignments below rely on that
        // object being a handle to the column and not a copy of its contents.
        const auto campo = [&inv](const char* nombre) { return inv.FieldByName(QString::fromLatin1(nombre)); };
        campo("Codigo") = codigo;
        campo("Rubro") = EdRubro->text().trimmed();
        campo("Familia") = EdFamilia->text().trimmed();
        campo("Nombre") = EdNombre->text();
        campo("Nombre2") = EdNombre2->text();
        campo("CostoAct") = NumeroTexto(EdCostoAct->text(), 2);
        campo("CostoPro") = NumeroTexto(EdCostoPro->text(), 2);
        campo("CostoAnt") = NumeroTexto(EdCostoAnt->text(), 2);
        campo("ExistMin") = NumeroTexto(EdMinimo->text(), 2);
        campo("ExistMax") = NumeroTexto(EdMaximo->text(), 2);
        campo("Iva") = NumeroTexto(EdIva->text(), 2);
        campo("Ila") = NumeroTexto(EdIla->text(), 2);
        campo("LLevaIla") = Bandera(ChImpAdic->isChecked());
        campo("ExentoIva") = Bandera(ChExento->isChecked());
        campo("Referencia") = EdReferencia->text();
        campo("CantUnidad") = NumeroTexto(EdCantUnidad->text(), 3);
        campo("ActConsigna") = Bandera(ChActConsigna->isChecked());
        campo("MntConsigna") = EnteroTexto(ExtraeDigitos(EdBodega->text()));
        campo("Campo2") = Bandera(ChCampo2->isChecked());
        // Set on every save, so changing an article also leaves it marked as active.
        campo("Activo") = QStringLiteral("1");
        // The decimals are cut as on screen, so the column receives a whole amount.
        campo("InvValoriz") = NumeroTexto(QString::number(qint64(ExistenciaValorizada(unidad, equivDet_))), 2);
        campo("UniCmpaIdx") = CbUniCompra->currentIndex();
        campo("UniVtaIdx") = CbUniVenta->currentIndex();
        campo("FactorCnv") = NumeroTexto(EdFactor->text(), 3);
        // No control on the form edits this value; for a loaded article it goes back as it was
        // read.
        campo("EquivUni") = NumeroTexto(equivUni_, 3);
        // Without the tick TipoImpto is not assigned, so a changed article keeps the type it had.
        // With it, Ila is written a second time using nDecimales, and this later value is the one
        // that stays.
        if (ChImpAdic->isChecked()) {
            campo("TipoImpto") = CbTipoImpto->currentIndex();
            campo("Ila") = NumeroTexto(EdIla->text(), nDecimales);
        }
        // Tables without the expiry columns are still saved, just without this part. An empty date
        // is stored as today's.
        if (ExisteCampo(&inv, QStringLiteral("ActivaVencto"))) {
            campo("ActivaVencto") = Bandera(ChVencimiento->isChecked());
            campo("FecVcto") = EdFecVcto->text().trimmed().isEmpty() ? EscribeFechaCorta(QDate::currentDate())
                                                                      : EdFecVcto->text().trimmed();
            campo("AvisoVcto") = QString::number(EdAviso->value() <= 0 ? 1 : EdAviso->value());
        }
        campo("FecUpD") = QDate::currentDate();
    });
    transaccion.Confirma();
    return true;
}

// FormActivate offers Parametro11 as the code of a new article, so it is cleared here to keep an
// abandoned code from appearing the next time.
void TFCapInventario::BitAbandonaClick()
{
    Parametro11.clear();
    reject();
}

// accept, reject and closing the window all end here, so the index order is restored however the
// dialog finishes. cerrando_ is set first because hiding the form takes the focus from the current
// edit, which would otherwise run its exit check and could show a message.
void TFCapInventario::done(int resultado)
{
    cerrando_ = true;
    // The caller's order of the articles is given back.
    if (indiceGuardado_) {
        TTable& inv = Dt1->TInventario;
        EjecutaProtegido([&] {
            // When the order is already the caller's, the table is not touched and keeps its
            // position. Otherwise the code is read before the index changes, since it is what
            // Locate needs to find the article again.
            if (inv.Active() && inv.IndexFieldNames() != indiceAnterior_) {
                const QString codigo = inv.FieldByName(QStringLiteral("Codigo")).AsString();
                inv.SetIndexFieldNames(indiceAnterior_);
                // ...standing on the same article.
                if (!codigo.isEmpty())
                    inv.Locate(QStringLiteral("Codigo"), {codigo});
            }
        });
    }
    QDialog::done(resultado);
}
