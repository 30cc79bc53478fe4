/*
 * Runs the dialog that lists, shows, adds, changes and deletes the rows whose Tipo is "P" in the
 * compound product table. Two cursors stand on that table, one ordered by code and one by name,
 * and the visible grid tab decides which of them the other methods work on. The shared state is
 * bDesdeBoton: empty while browsing, otherwise "Agrega" or "Modifica". While it is empty, moving
 * through a grid loads the row into the data pages; Edita sets it and unlocks the controls, and
 * TerminaEdicion clears it, locks them and reloads the row. An edit reaches the database through
 * the Aceptar button of the first page, which validates first and then writes through cursors of
 * its own inside a transaction.
 */
#include "config/tfmntproductos.h"

#include "config/imagenesconfig.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfmntproductos_detail {

// Field names in the product table. The position in this array ties each field to its caption
// below and to its check box in ChImpresora, so the three must keep the same order.
const char* const kCamposImpresora[] = {"Meson", "Cocina", "Cocina2", "Cocina3", "Cocina4", "Cocina5"};
// Captions used when the general parameters hold no name for that printer.
const char* const kNombresImpresora[] = {"Meson", "Cosina", "Cosina (2)", "Cosina (3)", "Cosina (4)", "Cosina (5)"};
// These serve both as field names and as the endings of the check boxes' object names, so "Lu"
// gives the box "ChLu". ChDia is filled in the same order.
const char* const kDias[] = {"Lu", "Ma", "Mi", "Ju", "Vi", "Sa", "Do"};
const char* const kNombresDia[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};

// Flags are stored as the texts "1" and "0". MuestraProducto ticks a box just for an exact "1", so
// an empty or different value reads as off.
QString Uno(bool si) { return si ? QStringLiteral("1") : QStringLiteral("0"); }

// The time's digits as a number: "18:30" is 1830.
int NumeroHora(const QString& hora) { return ExtraeDigitos(hora).left(4).toInt(); }

// Creates a named line edit owned by its parent widget. A largo of 0 leaves Qt's own length limit
// in place, which the fields for margins and percentages use.
QLineEdit* Edit(QWidget* padre, const char* nombre, int largo = 0)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    return e;
}

}  // namespace tfmntproductos_detail

TFMntProductos::TFMntProductos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMntProductos"));
    setWindowTitle(QStringLiteral("Mantencion de Productos"));

    // ---- grids
    const QString tabla = Dt1 && !Dt1->TCompuesto.TableName.isEmpty() ? Dt1->TCompuesto.TableName
                                                                      : QStringLiteral("ICompuesto");
    // Both cursors open the same table, so each grid keeps its own order and its own current row.
    AbreTabla(&porCodigo_, tabla, PathDatos, 0);
    AbreTabla(&porNombre_, tabla, PathDatos, 0);
    // Tipo comes first in both indexes because FijaRango limits the grids by that field; the
    // second field gives the order seen and the value searched for.
    porCodigo_.SetIndexFieldNames(QStringLiteral("Tipo;Codigo"));
    porNombre_.SetIndexFieldNames(QStringLiteral("Tipo;Nombre"));
    PgGrillas = new QTabWidget(this);
    PgGrillas->setObjectName(QStringLiteral("PgGrillas"));
    const auto grilla = [this](const char* nombre) {
        auto* g = new QTableView;
        g->setObjectName(QLatin1String(nombre));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->hide();
        // Keys arrive at the view itself and mouse clicks at its viewport, so the filter has to be
        // installed on both.
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
        return g;
    };
    GrCodigo = grilla("GrCodigo");
    GrNombre = grilla("GrNombre");
    const QVector<ModeloTabla::Columna> columnas = {{QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
                                                    {QStringLiteral("Nombre"), QStringLiteral("Nombre ")}};
    // Each model works over a cursor that is a member of this dialog, which is why the destructor
    // deletes the models itself.
    modeloCodigo_ = new ModeloTabla(porCodigo_, columnas, this);
    modeloNombre_ = new ModeloTabla(porNombre_, columnas, this);
    modeloCodigo_->Enlaza(GrCodigo);
    modeloNombre_->Enlaza(GrNombre);
    for (QTableView* g : {GrCodigo, GrNombre}) {
        g->setColumnWidth(0, 110);
        g->horizontalHeader()->setStretchLastSection(true);
        // The current row can also change while a product is being edited, for instance on a
        // refresh. MuestraProducto checks for that itself, so no test is needed here.
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { EjecutaProtegido([this] { MuestraProducto(); }); });
    }
    PgGrillas->addTab(GrCodigo, QStringLiteral("Por Codigo"));
    PgGrillas->addTab(GrNombre, QStringLiteral("Por Nombre"));
    // Connected after the tabs are added on purpose: adding the first tab already emits
    // currentChanged, and LbBusca, which this slot uses, is created further down.
    connect(PgGrillas, &QTabWidget::currentChanged, this, [this](int i) {
        LbBusca->setText(i == 0 ? QStringLiteral("Codigo") : QStringLiteral("Nombre"));
        EjecutaProtegido([this] { MuestraProducto(); });
    });

    // ---- data pages
    PgDatos = new QTabWidget(this);
    PgDatos->setObjectName(QStringLiteral("PgDatos"));
    // The order in which these pages are added matters: 0 is the recipe page that the other
    // methods return to, and HorasExit opens the discount page by its index, 2.
    PgDatos->addTab(CreaPaginaReceta(), QStringLiteral("Recetas"));
    auto* colores = new QWidget;
    LbColorTxt = new QLabel(colores);
    LbColorTxt->setObjectName(QStringLiteral("LbColorTxt"));
    LbColorBtn = new QLabel(colores);
    LbColorBtn->setObjectName(QStringLiteral("LbColorBtn"));
    auto* lColores = new QGridLayout(colores);
    lColores->addWidget(new QLabel(QStringLiteral("Color texto:"), colores), 0, 0);
    lColores->addWidget(LbColorTxt, 0, 1);
    lColores->addWidget(new QLabel(QStringLiteral("Color boton:"), colores), 1, 0);
    lColores->addWidget(LbColorBtn, 1, 1);
    lColores->setRowStretch(2, 1);
    PgDatos->addTab(colores, QStringLiteral("Colores"));
    PgDatos->addTab(CreaPaginaHappy(), QStringLiteral("Happy"));
    auto* tipos = new QWidget;
    auto* lTipos = new QGridLayout(tipos);
    EdComentario = tfmntproductos_detail::Edit(tipos, "EdComentario", 60);
    EdTipo1 = tfmntproductos_detail::Edit(tipos, "EdTipo1", 20);
    EdTipo2 = tfmntproductos_detail::Edit(tipos, "EdTipo2", 20);
    EdTipo3 = tfmntproductos_detail::Edit(tipos, "EdTipo3", 20);
    EdMarginar = tfmntproductos_detail::Edit(tipos, "EdMarginar");
    EdPorcRcta1 = tfmntproductos_detail::Edit(tipos, "EdPorcRcta1");
    EdPorcRcta2 = tfmntproductos_detail::Edit(tipos, "EdPorcRcta2");
    EdMarginar->installEventFilter(this);
    int f = 0;
    // Each pair is a caption and its edit, and f counts the grid rows. After the loop f is the
    // first free row, which takes the stretch and pushes the fields to the top.
    for (const auto& [texto, edit] : {std::pair{"Comentario:", EdComentario}, {"Tipo 1:", EdTipo1}, {"Tipo 2:", EdTipo2},
                                      {"Tipo 3:", EdTipo3}, {"Marginar:", EdMarginar}, {"% Receta mediana:", EdPorcRcta1},
                                      {"% Receta grande:", EdPorcRcta2}}) {
        lTipos->addWidget(new QLabel(QLatin1String(texto), tipos), f, 0);
        lTipos->addWidget(edit, f++, 1);
    }
    lTipos->setRowStretch(f, 1);
    PgDatos->addTab(tipos, QStringLiteral("Tipos"));
    PgDatos->addTab(CreaPaginaFoto(), QStringLiteral("Fotografia"));
    auto* conta = new QWidget;
    LbCuentaCmp = new QLabel(conta);
    LbCuentaCmp->setObjectName(QStringLiteral("LbCuentaCmp"));
    LbCtaExistencia = new QLabel(conta);
    LbCtaExistencia->setObjectName(QStringLiteral("LbCtaExistencia"));
    auto* lConta = new QGridLayout(conta);
    lConta->addWidget(new QLabel(QStringLiteral("Cuenta de compra:"), conta), 0, 0);
    lConta->addWidget(LbCuentaCmp, 0, 1);
    lConta->addWidget(new QLabel(QStringLiteral("Cuenta de existencia:"), conta), 1, 0);
    lConta->addWidget(LbCtaExistencia, 1, 1);
    lConta->setRowStretch(2, 1);
    PgDatos->addTab(conta, QStringLiteral("Contabilidad"));

    // ---- bottom bar
    LbBusca = new QLabel(QStringLiteral("Nombre  "), this);
    LbBusca->setObjectName(QStringLiteral("LbBusca"));
    EdBusca = new QLineEdit(this);
    EdBusca->setObjectName(QStringLiteral("EdBusca"));
    EdBusca->installEventFilter(this);
    const auto boton = [this](const char* nombre, const char* texto) {
        auto* b = new QPushButton(QString::fromLatin1(texto), this);
        b->setObjectName(QLatin1String(nombre));
        // Without this, a button inside a QDialog becomes a candidate for Enter, and that key is
        // used here to move between fields or to search.
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        return b;
    };
    BtBuscar = boton("BtBuscar", "&Buscar");
    BtAgrega = boton("BtAgrega", "Agrega");
    BtModifica = boton("BtModifica", "Modifica");
    BtElimina = boton("BtElimina", "Elimina");
    BtAbandona = boton("BtAbandona", "Abandona");
    auto* barra = new QHBoxLayout;
    barra->addWidget(LbBusca);
    barra->addWidget(EdBusca, 1);
    for (QPushButton* b : {BtBuscar, BtAgrega, BtModifica, BtElimina, BtAbandona})
        barra->addWidget(b);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(PgGrillas, 2);
    cuerpo->addWidget(PgDatos, 3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cuerpo, 1);
    l->addLayout(barra);

    AlPulsar(BtBuscar, this, &TFMntProductos::Busca);
    AlPulsar(BtAgrega, this, &TFMntProductos::BtAgregaClick);
    AlPulsar(BtModifica, this, &TFMntProductos::BtModificaClick);
    AlPulsar(BtElimina, this, &TFMntProductos::BtEliminaClick);
    // Closing this way writes nothing, so whatever was typed since the edit began is dropped.
    connect(BtAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdBusca, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { Busca(); }); });

    // The timer is created stopped; FormActivate starts it once the ranges are set.
    refresco_ = new QTimer(this);
    connect(refresco_, &QTimer::timeout, this, [this] {
        // The interval is read again at each tick, so a new value of IntervaloRefresco takes
        // effect without reopening the dialog. Zero or a negative value falls back to 1000 ms,
        // because a zero interval would fire continuously.
        refresco_->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
        EjecutaProtegido([this] {
            modeloCodigo_->Refresca();
            modeloNombre_->Refresca();
        });
    });
    setFixedSize(1000, 640);
}

// C++ destroys the member cursors before the QObject base deletes its children. Left to the base,
// the models would outlive the tables they work over, so the timer is stopped and the models are
// deleted here. Deleting a child also detaches it from its parent, so it isn't deleted twice.
TFMntProductos::~TFMntProductos()
{
    refresco_->stop();
    delete modeloCodigo_;
    delete modeloNombre_;
}

// Builds the page with the main fields and the button that saves the whole product. The widgets
// are created first and laid out afterwards, which fixes the tab order that Enter follows in
// keyPressEvent.
QWidget* TFMntProductos::CreaPaginaReceta()
{
    namespace d = tfmntproductos_detail;
    auto* w = new QWidget;
    EdCodigo = d::Edit(w, "EdCodigo", 15);
    EdNombre = d::Edit(w, "EdNombre", 50);
    EdPrecio1 = d::Edit(w, "EdPrecio1", 12);
    EdPrecio2 = d::Edit(w, "EdPrecio2", 12);
    EdPrecio3 = d::Edit(w, "EdPrecio3", 12);
    EdRubro = d::Edit(w, "EdRubro", 15);
    EdFamilia = d::Edit(w, "EdFamilia", 15);
    SpRubro = LupaControl(w, "SpRubro", QStringLiteral("Selecciona Rubro"), true);
    SpFamilia = LupaControl(w, "SpFamilia", QStringLiteral("Selecciona Familia"), true);
    LbRubro = new QLabel(w);
    LbRubro->setObjectName(QStringLiteral("LbRubro"));
    LbFamilia = new QLabel(w);
    LbFamilia->setObjectName(QStringLiteral("LbFamilia"));
    // The filter turns letters into capitals in these three fields and opens the lookups with F6
    // and F7 from the last two.
    for (QLineEdit* e : {EdCodigo, EdRubro, EdFamilia})
        e->installEventFilter(this);
    // The prices are filtered so that Enter can be held back while the product has no code.
    for (QLineEdit* e : {EdPrecio1, EdPrecio2, EdPrecio3})
        e->installEventFilter(this);

    auto* l = new QGridLayout(w);
    // f is the current grid row. It is incremented with the last widget of each row, so widgets
    // that share a row must come before that one.
    int f = 0;
    l->addWidget(new QLabel(QStringLiteral("Codigo:"), w), f, 0);
    l->addWidget(EdCodigo, f++, 1, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Nombre:"), w), f, 0);
    l->addWidget(EdNombre, f++, 1, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("Precio Individual:"), w), f, 0);
    l->addWidget(EdPrecio1, f++, 1);
    l->addWidget(new QLabel(QStringLiteral("Precio Mediano:"), w), f, 0);
    l->addWidget(EdPrecio2, f++, 1);
    l->addWidget(new QLabel(QStringLiteral("Precio Grande:"), w), f, 0);
    l->addWidget(EdPrecio3, f++, 1);
    l->addWidget(new QLabel(QStringLiteral("Rubro:"), w), f, 0);
    l->addWidget(EdRubro, f, 1);
    l->addWidget(SpRubro, f, 2);
    l->addWidget(LbRubro, f++, 3, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Familia:"), w), f, 0);
    l->addWidget(EdFamilia, f, 1);
    l->addWidget(SpFamilia, f, 2);
    l->addWidget(LbFamilia, f++, 3, 1, 2);

    auto* impresoras = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        // Parameters are numbered from 1 and the arrays from 0: i = 0 reads "Impres1". A blank
        // parameter falls back to the fixed caption.
        const QString nombre = CampoPGenerales(QStringLiteral("Impres%1").arg(i + 1)).trimmed();
        auto* c = new QCheckBox(nombre.isEmpty() ? QString::fromLatin1(d::kNombresImpresora[i]) : nombre, w);
        c->setObjectName(QStringLiteral("ChImpresora%1").arg(i + 1));
        // Six boxes in two rows of three: i = 4 goes to row 1, column 1.
        impresoras->addWidget(c, i / 3, i % 3);
        ChImpresora << c;
    }
    l->addLayout(impresoras, f++, 0, 1, 5);
    ChPromocion = new QCheckBox(QStringLiteral("Promocion"), w);
    ChPromocion->setObjectName(QStringLiteral("ChPromocion"));
    ChPromocion->setToolTip(QStringLiteral("Active para que el producto no se concidere para desctos."));
    ChNoConcatena = new QCheckBox(QStringLiteral("No Concatenar"), w);
    ChNoConcatena->setObjectName(QStringLiteral("ChNoConcatena"));
    ChNoConcatena->setToolTip(QStringLiteral("Active para no concatenar"));
    l->addWidget(ChPromocion, f, 0, 1, 2);
    l->addWidget(ChNoConcatena, f++, 2, 1, 3);
    BtAceptaReceta = new QPushButton(QStringLiteral("Aceptar"), w);
    BtAceptaReceta->setObjectName(QStringLiteral("BtAceptaReceta"));
    BtAceptaReceta->setAutoDefault(false);
    l->addWidget(BtAceptaReceta, f++, 3, 1, 2);
    l->setRowStretch(f, 1);
    l->setColumnStretch(4, 1);

    // Losing the focus emits editingFinished, also when the field is being disabled. The mode test
    // keeps the table lookup and its warning out of browsing.
    connect(EdRubro, &QLineEdit::editingFinished, this, [this] {
        if (!bDesdeBoton.isEmpty())
            EjecutaProtegido([this] { EdRubroExit(); });
    });
    connect(EdFamilia, &QLineEdit::editingFinished, this, [this] {
        if (!bDesdeBoton.isEmpty())
            EjecutaProtegido([this] { EdFamiliaExit(); });
    });
    connect(EdPrecio1, &QLineEdit::editingFinished, this, [this] { PrecioExit(); });
    // The argument chooses the table: true looks up Rubros, false Familias.
    connect(SpRubro, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { BuscaRubroFamilia(true); }); });
    connect(SpFamilia, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { BuscaRubroFamilia(false); }); });
    AlPulsar(BtAceptaReceta, this, &TFMntProductos::BtAceptaRecetaClick);
    return w;
}

// Builds the discount page: a main switch, one box for each weekday, an hour range and a
// percentage. The switch drives the rest through ActivaHappy.
QWidget* TFMntProductos::CreaPaginaHappy()
{
    namespace d = tfmntproductos_detail;
    auto* w = new QWidget;
    ChActivaHpy = new QCheckBox(QStringLiteral("Activa descuentos"), w);
    ChActivaHpy->setObjectName(QStringLiteral("ChActivaHpy"));
    ChActivaHora = new QCheckBox(QStringLiteral("Activa Rango de Horas"), w);
    ChActivaHora->setObjectName(QStringLiteral("ChActivaHora"));
    ChActivaHora->setEnabled(false);
    auto* l = new QGridLayout(w);
    l->addWidget(ChActivaHpy, 0, 0, 1, 2);
    for (int i = 0; i < 7; ++i) {
        auto* c = new QCheckBox(QLatin1String(d::kNombresDia[i]), w);
        c->setObjectName(QStringLiteral("Ch") + QLatin1String(d::kDias[i]));
        // Row 0 holds the main switch, so the days take rows 1 to 7 and Aceptar can stand below
        // them in row 9.
        l->addWidget(c, 1 + i, 0);
        ChDia << c;
    }
    EdHDesde = d::Edit(w, "EdHDesde", 5);
    EdHHasta = d::Edit(w, "EdHHasta", 5);
    EdDescto = d::Edit(w, "EdDescto", 10);
    l->addWidget(ChActivaHora, 1, 1, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Desde:"), w), 2, 1);
    l->addWidget(EdHDesde, 2, 2);
    l->addWidget(new QLabel(QStringLiteral("Hasta:"), w), 3, 1);
    l->addWidget(EdHHasta, 3, 2);
    l->addWidget(new QLabel(QStringLiteral("% Descuento:"), w), 4, 1);
    l->addWidget(EdDescto, 4, 2);
    BtAceptaHappy = new QPushButton(QStringLiteral("Aceptar"), w);
    BtAceptaHappy->setObjectName(QStringLiteral("BtAceptaHappy"));
    BtAceptaHappy->setAutoDefault(false);
    l->addWidget(BtAceptaHappy, 9, 2);
    l->setRowStretch(10, 1);
    // This also fires when MuestraProducto ticks the box for a stored product. ActivaHappy looks
    // at the edit mode as well, so browsing doesn't unlock the fields.
    connect(ChActivaHpy, &QCheckBox::toggled, this, [this](bool a) { ActivaHappy(a); });
    connect(EdHDesde, &QLineEdit::editingFinished, this, [this] { HorasExit(EdHDesde); });
    connect(EdHHasta, &QLineEdit::editingFinished, this, [this] { HorasExit(EdHHasta); });
    connect(EdDescto, &QLineEdit::editingFinished, this, [this] { EdDesctoExit(); });
    // This Aceptar saves nothing; it goes back to the first page, where the product is saved.
    connect(BtAceptaHappy, &QPushButton::clicked, this, [this] { VuelvePaginaReceta(); });
    return w;
}

QWidget* TFMntProductos::CreaPaginaFoto()
{
    auto* w = new QWidget;
    ImgFoto = new QLabel(w);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setFixedSize(160, 120);
    ImgFoto->setFrameShape(QFrame::Box);
    ImgFoto->setAlignment(Qt::AlignCenter);
    EdPathFoto = new QLineEdit(w);
    EdPathFoto->setObjectName(QStringLiteral("EdPathFoto"));
    // The path is filled in by SpFotoClick and cleared by BtQuitaFotoClick, so it stays in step
    // with the picture shown.
    EdPathFoto->setReadOnly(true);
    SpFoto = LupaControl(w, "SpFoto", {}, true);
    BtQuitaFoto = new QPushButton(QStringLiteral("Quitar Fotografia"), w);
    BtQuitaFoto->setObjectName(QStringLiteral("BtQuitaFoto"));
    BtQuitaFoto->setAutoDefault(false);
    MmMemo = new QPlainTextEdit(w);
    MmMemo->setObjectName(QStringLiteral("MmMemo"));
    BtAceptaFoto = new QPushButton(QStringLiteral("Aceptar"), w);
    BtAceptaFoto->setObjectName(QStringLiteral("BtAceptaFoto"));
    BtAceptaFoto->setAutoDefault(false);
    auto* l = new QGridLayout(w);
    l->addWidget(ImgFoto, 0, 0, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Path:"), w), 1, 0);
    l->addWidget(EdPathFoto, 1, 1);
    l->addWidget(SpFoto, 1, 2);
    l->addWidget(BtQuitaFoto, 2, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Comentario:"), w), 3, 0, 1, 3);
    l->addWidget(MmMemo, 4, 0, 1, 3);
    l->addWidget(BtAceptaFoto, 5, 2);
    AlPulsar(SpFoto, this, &TFMntProductos::SpFotoClick);
    AlPulsar(BtQuitaFoto, this, &TFMntProductos::BtQuitaFotoClick);
    connect(BtAceptaFoto, &QPushButton::clicked, this, [this] { VuelvePaginaReceta(); });
    return w;
}

// Returns the cursor of the visible grid. The result changes with the tab, so a reference taken
// before a tab change still points to the other cursor.
TTable& TFMntProductos::Productos() { return PgGrillas->currentIndex() == 0 ? porCodigo_ : porNombre_; }

void TFMntProductos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Puts the dialog in its starting state: name order, first product, browsing mode. The ranges must
// be set before First, so that it stops at the first "P" row and not at the first row of the
// table.
void TFMntProductos::FormActivate()
{
    PgDatos->setCurrentIndex(0);
    PgGrillas->setCurrentIndex(1);
    FijaRango();
    porNombre_.First();
    porCodigo_.First();
    modeloNombre_->MuestraActual();
    // Locks the data pages and loads the current row, so it comes after the cursors have been
    // placed.
    TerminaEdicion();
    GrNombre->setFocus();
    refresco_->start(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
}

// Restricts both cursors to the rows whose Tipo is "P". The range covers just the first field of
// each index, which leaves the code or name free for searching.
void TFMntProductos::FijaRango()
{
    modeloCodigo_->FijaRango({QStringLiteral("P")});
    modeloNombre_->FijaRango({QStringLiteral("P")});
}

// Moves the visible grid to the product nearest to the text in EdBusca, taken as a code or as a
// name according to the tab. The focus ends on the grid, so further typing there goes on extending
// the search.
void TFMntProductos::Busca()
{
    FijaRango();
    TTable& t = Productos();
    // The key needs "P" in front because both indexes begin with Tipo.
    t.FindNearest({QStringLiteral("P"), EdBusca->text()});
    (PgGrillas->currentIndex() == 0 ? modeloCodigo_ : modeloNombre_)->MuestraActual();
    (PgGrillas->currentIndex() == 0 ? GrCodigo : GrNombre)->setFocus();
    MuestraProducto();
}

// Copies the current row of the visible grid into the data pages. With an empty table or a cursor
// past the end, the texts are blanked and the boxes unticked.
void TFMntProductos::MuestraProducto()
{
    // During an edit the timer, a row change or a tab change may still call this, and loading the
    // row then would wipe what the user has typed.
    if (!bDesdeBoton.isEmpty())
        return;
    TTable& t = Productos();
    const bool hay = !t.IsEmpty() && !t.Eof();
    const auto campo = [&](const char* c) { return hay ? t.FieldByName(QLatin1String(c)).AsString() : QString(); };
    const auto uno = [&](const char* c) { return campo(c) == QLatin1String("1"); };
    EdCodigo->setText(campo("Codigo"));
    EdNombre->setText(campo("Nombre"));
    // Prices are shown without decimals and with thousands grouped. BtAceptaRecetaClick takes the
    // separators out again before it stores them.
    EdPrecio1->setText(FormateaMiles(FormateaNumero(campo("Precio"), 0)));
    EdPrecio2->setText(FormateaMiles(FormateaNumero(campo("Precio2"), 0)));
    EdPrecio3->setText(FormateaMiles(FormateaNumero(campo("Precio3"), 0)));
    EdRubro->setText(campo("Rubro"));
    EdFamilia->setText(campo("Familia"));
    // The names belong to other tables and aren't looked up while browsing. They appear when the
    // code is checked or chosen during an edit.
    LbRubro->clear();
    LbFamilia->clear();
    for (int i = 0; i < 6; ++i)
        ChImpresora[i]->setChecked(uno(tfmntproductos_detail::kCamposImpresora[i]));
    ChPromocion->setChecked(uno("Promocion"));
    ChNoConcatena->setChecked(uno("NoConcatena"));
    LbColorTxt->setText(campo("ColorTxt"));
    LbColorBtn->setText(campo("ColorBtn"));
    ChActivaHpy->setChecked(uno("ActivaHpy"));
    ChActivaHora->setChecked(uno("ActivaHora"));
    for (int i = 0; i < 7; ++i)
        ChDia[i]->setChecked(uno(tfmntproductos_detail::kDias[i]));
    EdHDesde->setText(campo("HDesde"));
    EdHHasta->setText(campo("HHasta"));
    EdDescto->setText(hay ? FormateaNumero(campo("Descto"), nDecimales) : QString());
    EdComentario->setText(campo("Comentario"));
    EdTipo1->setText(campo("Tipo1"));
    EdTipo2->setText(campo("Tipo2"));
    EdTipo3->setText(campo("Tipo3"));
    EdMarginar->setText(campo("Marginar"));
    EdPorcRcta1->setText(campo("PorcRcta1"));
    EdPorcRcta2->setText(campo("PorcRcta2"));
    EdPathFoto->setText(campo("PathJPG"));
    MuestraImagen(ImgFoto, ImagenConfig(campo("PathJPG")));
    MmMemo->setPlainText(campo("Memo"));
    LbCuentaCmp->setText(campo("CodCuentaCmp"));
    LbCtaExistencia->setText(campo("CodCtaExistencia"));
    categoriaEditada_ = hay ? t.FieldByName(QStringLiteral("Categoria")).AsInteger() : -1;
    // Keeps the code as stored. On saving it is the key that finds the row again, even if the user
    // has typed a different code meanwhile.
    codigoEditado_ = campo("Codigo");
}

// Opens the controls for editing in the given mode, "Agrega" or "Modifica". It doesn't load or
// clear the fields: BtModificaClick loads them before calling it, and BtAgregaClick clears them
// afterwards.
void TFMntProductos::Edita(const QString& modo)
{
    // The mode is set first because ActivaHappy, called below, reads it and because from here on
    // MuestraProducto must leave the fields alone.
    bDesdeBoton = modo;
    PgDatos->setCurrentIndex(0);
    for (QWidget* w : {static_cast<QWidget*>(EdCodigo), static_cast<QWidget*>(EdNombre),
                       static_cast<QWidget*>(EdPrecio1), static_cast<QWidget*>(EdPrecio2),
                       static_cast<QWidget*>(EdPrecio3), static_cast<QWidget*>(EdRubro),
                       static_cast<QWidget*>(EdFamilia), static_cast<QWidget*>(SpRubro),
                       static_cast<QWidget*>(SpFamilia), static_cast<QWidget*>(ChPromocion),
                       static_cast<QWidget*>(ChNoConcatena), static_cast<QWidget*>(BtAceptaReceta),
                       static_cast<QWidget*>(BtAceptaHappy), static_cast<QWidget*>(BtAceptaFoto),
                       static_cast<QWidget*>(SpFoto), static_cast<QWidget*>(BtQuitaFoto),
                       static_cast<QWidget*>(MmMemo), static_cast<QWidget*>(EdComentario),
                       static_cast<QWidget*>(EdTipo1), static_cast<QWidget*>(EdTipo2),
                       static_cast<QWidget*>(EdTipo3), static_cast<QWidget*>(EdMarginar),
                       static_cast<QWidget*>(EdPorcRcta1), static_cast<QWidget*>(EdPorcRcta2)})
        w->setEnabled(true);
    SpRubro->show();
    SpFamilia->show();
    // The first four printers are stored; the last two are shown only.
    for (int i = 0; i < 6; ++i)
        ChImpresora[i]->setEnabled(i < 4);
    // Discounts can be switched on for a product that is already stored; a new one starts without
    // them.
    ChActivaHpy->setEnabled(modo == QLatin1String("Modifica"));
    // Brings the days, hours and percentage into line with the switch, since enabling it doesn't
    // emit toggled.
    ActivaHappy(ChActivaHpy->isChecked() && ChActivaHpy->isEnabled());
    for (QPushButton* b : {BtAgrega, BtModifica, BtElimina})
        b->setEnabled(false);
    // With the grids locked the user can't move to another row in the middle of an edit.
    GrCodigo->setEnabled(false);
    GrNombre->setEnabled(false);
    EdPrecio1->setFocus();
}

// Returns to browsing and reloads the stored row, which discards anything on the pages that wasn't
// saved.
void TFMntProductos::TerminaEdicion()
{
    // Must come first: MuestraProducto at the end does nothing while a mode is set, and the exit
    // checks of Rubro and Familia stay quiet once it is empty.
    bDesdeBoton.clear();
    // Picks the input controls out of all the pages by type. The tab pages and labels stay
    // enabled, so the user can still look through them while browsing.
    for (QWidget* w : PgDatos->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w))
            w->setEnabled(false);
    SpRubro->hide();
    SpFamilia->hide();
    for (QPushButton* b : {BtAgrega, BtModifica, BtElimina})
        b->setEnabled(true);
    GrCodigo->setEnabled(true);
    GrNombre->setEnabled(true);
    MuestraProducto();
}

// Enables the days, hours and percentage when two things hold: discounts are on and an edit is
// open. It changes no values, so switching discounts off keeps the days and hours that were set.
void TFMntProductos::ActivaHappy(bool activa)
{
    const bool editable = activa && !bDesdeBoton.isEmpty();
    for (QCheckBox* c : ChDia)
        c->setEnabled(editable);
    for (QLineEdit* e : {EdHDesde, EdHHasta, EdDescto})
        e->setEnabled(editable);
}

// Starts a new product from a stock article. Code and name come from that article, the prices,
// rubro and familia start at 0, and no row exists until the edit is accepted.
void TFMntProductos::BtAgregaClick()
{
    Parametro2 = QStringLiteral("0");
    Parametro10 = QStringLiteral("1");
    Parametro11 = QStringLiteral("0");
    Parametro12 = QStringLiteral("0");
    // The stock-article lookup leaves the chosen article current in the data
    // module's article table; the new product starts from it.
    Comandos::Ejecuta(QStringLiteral("TFHelpArticulos"));
    TTable& articulos = Dt1->TInventario;
    // If the article table is closed, empty or past its end there is nothing to copy, and code and
    // name start blank.
    const bool hay = articulos.Active() && !articulos.IsEmpty() && !articulos.Eof();
    // Called before the fields are cleared, so that a refresh can't load the current product over
    // the new one.
    Edita(QStringLiteral("Agrega"));
    for (QLineEdit* e : {EdCodigo, EdNombre, EdPrecio1, EdPrecio2, EdPrecio3, EdRubro, EdFamilia, EdPathFoto,
                         EdHDesde, EdHHasta, EdDescto, EdComentario, EdTipo1, EdTipo2, EdTipo3, EdMarginar,
                         EdPorcRcta1, EdPorcRcta2})
        e->clear();
    MmMemo->clear();
    ImgFoto->clear();
    for (QCheckBox* c : ChImpresora)
        c->setChecked(false);
    for (QCheckBox* c : ChDia)
        c->setChecked(false);
    for (QCheckBox* c : {ChPromocion, ChNoConcatena, ChActivaHpy, ChActivaHora})
        c->setChecked(false);
    EdCodigo->setText(hay ? articulos.FieldByName(QStringLiteral("Codigo")).AsString() : QString());
    EdNombre->setText(hay ? articulos.FieldByName(QStringLiteral("Nombre")).AsString() : QString());
    // In Rubro and Familia a "0" means none, and their exit checks accept it without a lookup.
    for (QLineEdit* e : {EdPrecio1, EdPrecio2, EdPrecio3, EdRubro, EdFamilia})
        e->setText(QStringLiteral("0"));
    categoriaEditada_ = -1;
    // A new product has no stored code of its own.
    codigoEditado_.clear();
    EdPrecio1->setFocus();
}

void TFMntProductos::BtModificaClick()
{
    TTable& t = Productos();
    if (t.IsEmpty() || t.Eof())
        return;
    // The order matters: this loads the row and notes its stored code, and once Edita has set the
    // mode it would return without doing anything.
    MuestraProducto();
    Edita(QStringLiteral("Modifica"));
}

// Tells whether another product already uses the code. The product's own code doesn't count:
// editing "A1" and leaving it gives false, while changing it to an existing "B2" gives true. For a
// new product propio is empty, so the table alone decides.
bool TFMntProductos::CodigoOcupado(const QString& codigo, const QString& propio)
{
    // Every product of the table, of either type.
    CursorPropio c(PathDatos, porCodigo_.TableName, QStringLiteral("Codigo"));
    return codigo != propio && c.tabla.FindKey({codigo});
}

// Called by Aceptar on the discount and photo pages. The values stay in their controls until the
// product is saved; the discount switch is locked, but its state is still the one that gets
// stored.
void TFMntProductos::VuelvePaginaReceta()
{
    ChActivaHpy->setEnabled(false);
    PgDatos->setCurrentIndex(0);
}

// Saves the product being added or changed. The checks come first and each failure returns with
// the mode still set, so the user can correct the field and accept again. Then the row and its
// button are written in one transaction, and at last the grids are placed on the product and the
// form goes back to browsing.
void TFMntProductos::BtAceptaRecetaClick()
{
    if (bDesdeBoton.isEmpty())
        return;
    const QString codigo = EdCodigo->text().trimmed();
    const bool agrega = bDesdeBoton == QLatin1String("Agrega");
    // A new code, or a changed one, that another product has would take its key.
    if (!codigo.isEmpty() && CodigoOcupado(codigo, agrega ? QString() : codigoEditado_)) {
        Mensajes::Aviso(QStringLiteral("Codigo ya ingresado al archivo. Verifique."));
        EdCodigo->setFocus();
        return;
    }
    if (codigo.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar un codigo para este producto. Verifique."));
        EdCodigo->setFocus();
        return;
    }
    // The checks run again here because the exit handlers can warn but can't keep the user in a
    // field. Evaluation stops at the first failure, so one warning is shown at a time.
    if (!EdRubroExit() || !EdFamiliaExit() || !HorasExit(EdHHasta))
        return;

    // Taken once, as the same text goes to the product, to its button and to the search that
    // places the name grid.
    const QString nombre = EdNombre->text();
    {
        TransaccionDatos tr(PathDatos);
        CursorPropio p(PathDatos, porCodigo_.TableName, QStringLiteral("Codigo"));
        // Searches by the stored code, not the typed one: to rename "A1" to "A2" the row must be
        // found as "A1". If another user has deleted it, the exception leaves before anything is
        // written and the edit stays open.
        if (!agrega && !p.tabla.FindKey({codigoEditado_}))
            throw std::runtime_error("El producto ya no existe.");
        // The second argument chooses between adding a row and changing the one the cursor has
        // just been placed on, so FindKey has to come before this.
        EscribeFila(p.tabla, agrega, [&] {
            namespace d = tfmntproductos_detail;
            TTable& t = p.tabla;
            const auto asigna = [&t](const char* campo, const QString& valor) {
                t.FieldByName(QLatin1String(campo)) = valor;
            };
            asigna("Codigo", codigo);
            asigna("Tipo", QStringLiteral("P"));
            asigna("Nombre", nombre);
            // Prices are whole numbers, so a point or a comma can only be a thousands separator
            // and both are removed: "12.500" and "12,500" each store 12500. Left in, the point
            // could be read as a decimal mark.
            t.FieldByName(QStringLiteral("Precio")) = FormateaNumero(EdPrecio1->text().remove(u'.').remove(u','), 0).toDouble();
            t.FieldByName(QStringLiteral("Precio2")) = FormateaNumero(EdPrecio2->text().remove(u'.').remove(u','), 0).toDouble();
            t.FieldByName(QStringLiteral("Precio3")) = FormateaNumero(EdPrecio3->text().remove(u'.').remove(u','), 0).toDouble();
            asigna("Rubro", EdRubro->text());
            asigna("Familia", EdFamilia->text());
            // Stops at four, matching the boxes that Edita unlocks. The last two printer fields of
            // an existing row keep their values.
            for (int i = 0; i < 4; ++i)
                asigna(d::kCamposImpresora[i], d::Uno(ChImpresora[i]->isChecked()));
            asigna("Promocion", d::Uno(ChPromocion->isChecked()));
            asigna("NoConcatena", d::Uno(ChNoConcatena->isChecked()));
            // Set for new rows alone; a change leaves the product's own category as it is.
            if (agrega)
                t.FieldByName(QStringLiteral("Categoria")) = -1;
            asigna("PathJPG", EdPathFoto->text());
            asigna("Memo", MmMemo->toPlainText());
            asigna("ActivaHpy", d::Uno(ChActivaHpy->isChecked()));
            for (int i = 0; i < 7; ++i)
                asigna(d::kDias[i], d::Uno(ChDia[i]->isChecked()));
            // The hours are passed through ValidaHora once more when stored, as HorasExit
            // normalises just the field it is given.
            asigna("HDesde", ValidaHora(EdHDesde->text()));
            asigna("HHasta", ValidaHora(EdHHasta->text()));
            t.FieldByName(QStringLiteral("Descto")) = FormateaNumero(EdDescto->text(), nDecimales).toDouble();
            t.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
        });
        // The first button that carries the product takes its name.
        CursorPropio b(PathDatos, Dt1->TArtPubs.TableName, QStringLiteral("Codigo"));
        if (b.tabla.FindKey({codigo}))
            EscribeFila(b.tabla, false, [&] {
                b.tabla.FieldByName(QStringLiteral("Nombre")) = nombre;
                b.tabla.FieldByName(QStringLiteral("RegNombre")) = nombre;
            });
        // Must be the last step of the block, after both the product and its button have been
        // written.
        tr.Confirma();
    }
    // Cleared before the cursor moves, so that the row changes caused by the search can load the
    // pages again.
    bDesdeBoton.clear();
    FijaRango();
    // The key must match the index of the visible grid: code on the first tab, name on the second.
    Productos().FindKey({QStringLiteral("P"), PgGrillas->currentIndex() == 0 ? codigo : nombre});
    (PgGrillas->currentIndex() == 0 ? modeloCodigo_ : modeloNombre_)->MuestraActual();
    TerminaEdicion();
    (PgGrillas->currentIndex() == 0 ? GrCodigo : GrNombre)->setFocus();
}

// Deletes the current product together with its recipe lines in one transaction, then leaves the
// code grid on a neighbouring product.
void TFMntProductos::BtEliminaClick()
{
    TTable& t = Productos();
    if (t.IsEmpty() || t.Eof())
        return;
    // Read before deleting: afterwards it is still needed to find the recipe lines and to place
    // the grid.
    const QString codigo = t.FieldByName(QStringLiteral("Codigo")).AsString();
    {
        TransaccionDatos tr(PathDatos);
        CursorPropio p(PathDatos, porCodigo_.TableName, QStringLiteral("Codigo"));
        if (p.tabla.FindKey({codigo}))
            p.tabla.Delete();
        const QString recetas = Dt1->TDetCompuesto.TableName.isEmpty() ? QStringLiteral("DCompuesto")
                                                                       : Dt1->TDetCompuesto.TableName;
        CursorPropio r(PathDatos, recetas, QStringLiteral("Codigo;CodArt"));
        // Giving just the first field of the index covers every line of this product, whatever its
        // CodArt.
        r.tabla.SetRange({codigo});
        // Each deletion shrinks the range, so the loop goes back to First instead of advancing
        // with Next, which could skip a line. It ends when the range is empty and First leaves the
        // cursor at Eof.
        for (r.tabla.First(); !r.tabla.Eof(); r.tabla.First())
            r.tabla.Delete();
        tr.Confirma();
    }
    // Its buttons stay on the panels.
    PgGrillas->setCurrentIndex(0);
    FijaRango();
    // Looks for the place the deleted code had. With A1, A2 and A3, deleting A2 lands on A3 and
    // Prior steps back to A1; deleting A3 finds nothing after it, so Last selects A2.
    porCodigo_.FindNearest({QStringLiteral("P"), codigo});
    if (porCodigo_.Eof())
        porCodigo_.Last();
    else if (!porCodigo_.Bof())
        porCodigo_.Prior();
    modeloCodigo_->MuestraActual();
    GrCodigo->setFocus();
    MuestraProducto();
}

// Checks the rubro code and shows its name. It runs on leaving the field during an edit and again
// on saving, where false stops the save. The code is trimmed and put in capitals first, so " a1 "
// is looked up as "A1".
bool TFMntProductos::EdRubroExit()
{
    const QString codigo = EdRubro->text().trimmed().toUpper();
    EdRubro->setText(codigo);
    // Empty or "0" means the product has no rubro, which is valid.
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        LbRubro->clear();
        return true;
    }
    CursorPropio r(PathDatos, QStringLiteral("Rubros"), QStringLiteral("Codigo"));
    if (!r.tabla.FindKey({codigo})) {
        Mensajes::Aviso(QStringLiteral("Rubro no existe en archivo de Rubros. Verifique."));
        EdRubro->setFocus();
        return false;
    }
    LbRubro->setText(r.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
    return true;
}

// Same rules as EdRubroExit, against the Familias table: empty or "0" is accepted, and an unknown
// code warns, takes the focus back and returns false.
bool TFMntProductos::EdFamiliaExit()
{
    const QString codigo = EdFamilia->text().trimmed().toUpper();
    EdFamilia->setText(codigo);
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        LbFamilia->clear();
        return true;
    }
    CursorPropio f(PathDatos, QStringLiteral("Familias"), QStringLiteral("Codigo"));
    if (!f.tabla.FindKey({codigo})) {
        Mensajes::Aviso(QStringLiteral("Familia no existe en archivo de Familias. Verifique."));
        EdFamilia->setFocus();
        return false;
    }
    LbFamilia->setText(f.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
    return true;
}

// Normalises the hour just edited and checks that the range runs forward within one day. Hours are
// compared as numbers: "18:30" to "20:00" is 1830 against 2000 and passes, while "18:30" to
// "02:00" is 1830 against 200 and is refused.
bool TFMntProductos::HorasExit(QLineEdit* editada)
{
    namespace d = tfmntproductos_detail;
    // Both blank means no hour range. Testing it first keeps the fields from being filled with
    // "00:00" when the user merely passes through them.
    if (EdHDesde->text().trimmed().isEmpty() && EdHHasta->text().trimmed().isEmpty())
        return true;
    editada->setText(ValidaHora(editada->text()));
    if (EdHHasta->text().trimmed().isEmpty())
        EdHHasta->setText(QStringLiteral("00:00"));
    const int desde = d::NumeroHora(EdHDesde->text());
    const int hasta = d::NumeroHora(EdHHasta->text());
    if (hasta >= desde)
        return true;
    // An end of 0 stands for one not given: with "18:30" and a blank end, the end first becomes
    // "00:00" and then takes the start, "18:30".
    if (hasta == 0) {
        EdHHasta->setText(EdHDesde->text());
        return true;
    }
    Mensajes::Aviso(QStringLiteral("Hora inicial es mayor que la hora final. Verifique."));
    // The check may come from the save button on the first page, so the discount page is opened
    // before the focus goes to its field.
    PgDatos->setCurrentIndex(2);
    EdHDesde->setFocus();
    return false;
}

// The old separators are removed before grouping again, so leaving the field repeatedly gives the
// same text.
void TFMntProductos::PrecioExit()
{
    EdPrecio1->setText(FormateaMiles(FormateaNumero(EdPrecio1->text().remove(u'.').remove(u','), 0)));
}

void TFMntProductos::EdDesctoExit() { EdDescto->setText(FormateaNumero(EdDescto->text(), nDecimales)); }

// Opens the shared table lookup for Rubros or Familias. The request and the answer both travel
// through global variables, so they must be set before the form is shown and read right after it
// closes.
void TFMntProductos::BuscaRubroFamilia(bool rubro)
{
    ModoLlamada.clear();
    HelpConMantencion = 1;
    HelpIndicador = 1;
    TablaHelp = rubro ? QStringLiteral("Rubros") : QStringLiteral("Familias");
    // Emptied beforehand so that an empty value afterwards means nothing was chosen; a code left
    // from an earlier lookup would otherwise be taken as the answer.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (CodigoHelp.isEmpty())
        return;
    (rubro ? EdRubro : EdFamilia)->setText(CodigoHelp);
    (rubro ? LbRubro : LbFamilia)->setText(NombreHelp);
}

void TFMntProductos::SpFotoClick()
{
    QString ruta;
    // If no image is chosen, the current path and picture stay.
    if (!EligeImagen(this, ruta))
        return;
    EdPathFoto->setText(ruta);
    MuestraImagen(ImgFoto, ImagenConfig(ruta));
}

// Empties the path and the picture on the form. The image file isn't touched, and the stored path
// changes when the product is saved.
void TFMntProductos::BtQuitaFotoClick()
{
    EdPathFoto->clear();
    ImgFoto->clear();
}

// Makes Enter move to the next control. On a button or a grid it is swallowed instead, and it is
// not passed to QDialog, which could press a button with it. Other keys, such as Escape, keep the
// dialog's usual behaviour.
void TFMntProductos::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton*>(focusWidget()) && !qobject_cast<QTableView*>(focusWidget())) {
        focusNextChild();
        return;
    }
    if (enter)
        return;
    QDialog::keyPressEvent(e);
}

// Handles the mouse and keyboard shortcuts of the grids and edit fields. Returning true consumes
// the event; for keys, that also keeps Enter from reaching keyPressEvent and moving the focus.
bool TFMntProductos::eventFilter(QObject* objeto, QEvent* e)
{
    const bool grilla = objeto == GrCodigo || objeto == GrNombre;
    // A double click on a grid works like Modifica, as long as no edit is open.
    if (e->type() == QEvent::MouseButtonDblClick &&
        (objeto == GrCodigo->viewport() || objeto == GrNombre->viewport()) && bDesdeBoton.isEmpty()) {
        EjecutaProtegido([this] { BtModificaClick(); });
        return true;
    }
    // Clicking the search box starts a new search: it empties the text and goes back to the first
    // product. False is returned so that the box still receives the click and the focus.
    if (e->type() == QEvent::MouseButtonPress && objeto == EdBusca) {
        EdBusca->clear();
        EjecutaProtegido([this] {
            FijaRango();
            Productos().First();
            (PgGrillas->currentIndex() == 0 ? modeloCodigo_ : modeloNombre_)->MuestraActual();
        });
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (grilla) {
        // Typing on a grid searches without going to the search box. The first function deals with
        // the special keys, returning true for those it has handled, and the second receives the
        // typed character.
        return TeclaGrillaBusqueda(
            k,
            [this](int tecla) {
                switch (tecla) {
                case Qt::Key_Escape: reject(); return true;
                // Shortens the search text but leaves the grid where it is; the next character
                // typed searches again.
                case Qt::Key_Backspace: EdBusca->setText(BorraUltimoCaracter(EdBusca->text())); return true;
                case Qt::Key_Return:
                case Qt::Key_Enter: return true;
                default: return false;
                }
            },
            [this](QChar c) {
                EdBusca->setText(EdBusca->text() + c);
                // Searches after each character: typing C and then A looks for "C" and then for
                // "CA".
                Busca();
            });
    }
    // Replaces a typed a to z with its capital. The test for empty text must come before reading
    // its first character, since keys such as the arrows carry none. Letters outside that range,
    // such as ñ, pass through unchanged.
    if ((objeto == EdCodigo || objeto == EdRubro || objeto == EdFamilia) && !k->text().isEmpty() &&
        k->text()[0] >= u'a' && k->text()[0] <= u'z') {
        auto* e2 = qobject_cast<QLineEdit*>(objeto);
        // Inserting keeps the cursor position, replaces any selection and respects the field's
        // maximum length.
        e2->insert(k->text().toUpper());
        return true;
    }
    // Both keys work from either field: F6 looks up Rubros and F7 Familias, whichever one has the
    // focus.
    if ((objeto == EdRubro || objeto == EdFamilia) && (k->key() == Qt::Key_F6 || k->key() == Qt::Key_F7)) {
        EjecutaProtegido([this, k] { BuscaRubroFamilia(k->key() == Qt::Key_F6); });
        return true;
    }
    // Enter doesn't move on from a price or the margin while the product has no code; the user is
    // warned and sent to the code field.
    if ((objeto == EdPrecio1 || objeto == EdPrecio2 || objeto == EdPrecio3 || objeto == EdMarginar) &&
        (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de producto compuesto debe ser ingresado."));
        EdCodigo->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
