/*
 * Lets the user search a list of articles by name and returns the chosen one in the globals
 * CodigoHelp, NombreHelp and Parametro22. Parametro2 selects the table to list when the dialog is
 * first activated, and listada_ points at it from then on. The grid's model, the typed search and
 * the detail panels share that table and its current row, so methods that move it show the row
 * again and refill the panels. A timer rereads the table while the dialog is open.
 */
#include "inventory/tfhelparticulos.h"

#include "core/busquedaayuda.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "inventory/articulos.h"
#include "inventory/modeloarticulos.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tfhelparticulos_detail {

constexpr int kAncho = 700;
constexpr int kAlto = 540;
const QString kSelector = QStringLiteral("TFSelecFamiRubro");

}  // namespace tfhelparticulos_detail

TFHelpArticulos::TFHelpArticulos(QWidget* parent) : QDialog(parent)
{
    using namespace tfhelparticulos_detail;
    setObjectName(QStringLiteral("FHelpArticulos"));
    setWindowTitle(QStringLiteral("Maestro de materias primas"));
    PintaFondo(this, ColorBgr(ColorForma1));

    auto* raiz = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Nombre  "), this));
    EdiNombre = new QLineEdit(this);
    EdiNombre->setObjectName(QStringLiteral("EdiNombre"));
    busca->addWidget(EdiNombre, 1);
    raiz->addLayout(busca);

    auto* detalle = new QGridLayout;
    detalle->addWidget(new QLabel(QStringLiteral("Costo:"), this), 0, 0);
    StCosto = PanelControl(this, "StCosto");
    StCosto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StCosto->setMinimumWidth(100);
    detalle->addWidget(StCosto, 0, 1);
    StNombre = PanelControl(this, "StNombre");
    detalle->addWidget(StNombre, 0, 2, 1, 3);
    StNombre2 = PanelControl(this, "StNombre2");
    detalle->addWidget(StNombre2, 1, 2, 1, 3);
    detalle->addWidget(new QLabel(QStringLiteral("Rubro:"), this), 2, 0);
    StRubro = PanelControl(this, "StRubro");
    detalle->addWidget(StRubro, 2, 1, 1, 2);
    detalle->addWidget(new QLabel(QStringLiteral("Familia:"), this), 2, 3);
    StFamilia = PanelControl(this, "StFamilia");
    detalle->addWidget(StFamilia, 2, 4);
    detalle->addWidget(new QLabel(QStringLiteral("Unidad:"), this), 1, 0);
    StUnidad = PanelControl(this, "StUnidad");
    detalle->addWidget(StUnidad, 1, 1);
    detalle->setColumnStretch(2, 1);
    detalle->setColumnStretch(4, 1);
    raiz->addLayout(detalle);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* hoja = new QWidget(PageControl1);
    PageControl1->addTab(hoja, QStringLiteral("Articulos"));
    auto* v = new QVBoxLayout(hoja);
    v->setContentsMargins(2, 2, 2, 2);
    DbGrilla = new QTableView(hoja);
    DbGrilla->setObjectName(QStringLiteral("DbGrilla"));
    v->addWidget(DbGrilla);
    raiz->addWidget(PageControl1, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitOk = BotonControl(this, "BitOk", QStringLiteral("Ok."));
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("Imprime"));
    BitSalir = BotonControl(this, "BitSalir", QStringLiteral("Salir"));
    for (QPushButton* b : {BitOk, BitImprime, BitSalir})
        botones->addWidget(b);
    raiz->addLayout(botones);

    // Only created here. FormActivate sets the interval and starts it once there is a list to
    // refresh.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    AlPulsar(BitOk, this, &TFHelpArticulos::Elige);
    AlPulsar(BitImprime, this, &TFHelpArticulos::BitImprimeClick);
    AlPulsar(BitSalir, this, &TFHelpArticulos::BitSalirClick);
    connect(DbGrilla, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { Elige(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    resize(kAncho, kAlto);
    // The height is fixed, while the width starts at its maximum and can only be reduced.
    setFixedHeight(kAlto);
    setMaximumWidth(kAncho);
}

// As a child of the dialog the model would otherwise be deleted in the base class destructor,
// after propia_ had already released its table.
TFHelpArticulos::~TFHelpArticulos()
{
    // The model reads the listed table: it goes first.
    delete Modelo;
    Modelo = nullptr;
}

void TFHelpArticulos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Throws when no list is open, so callers can use the reference without testing it. Code that may
// run earlier tests listada_ itself, as Timer1Timer does.
TTable& TFHelpArticulos::Listada()
{
    if (!listada_)
        throw std::runtime_error("La lista de articulos no esta abierta.");
    return *listada_;
}

// Empty or "0" lists the general inventory, "1" TinvCocina and "2" TinvBar; other values are taken
// as a room code. Returns false with listada_ still null when the room has no table, and
// FormActivate then closes the dialog.
bool TFHelpArticulos::AbreListada()
{
    TTable& inv = Dt1->TInventario;
    inv.SetIndexFieldNames(QStringLiteral("Nombre"));
    const QString lista = Parametro2.trimmed();
    if (lista.isEmpty() || lista == u"0") {
        listada_ = &inv;
    } else if (lista == u"1") {
        listada_ = &Dt1->TinvCocina;
    } else if (lista == u"2") {
        listada_ = &Dt1->TinvBar;
    } else {
        // A further room: its own table, when the room has one.
        const QString tabla = TablaBodega(NormalizaCodigoBodega(lista));
        if (tabla.isEmpty() || !CarpetaDatos::De(PathDatos).ExisteTabla(tabla)) {
            Mensajes::Aviso(QStringLiteral("La Bodega %1 no tiene tabla de articulos%2. Verifique.")
                                .arg(lista, tabla.isEmpty() ? QString() : QStringLiteral(" (") + tabla + u')'));
            return false;
        }
        // The other tables belong to Dt1 and are only pointed at. This one is owned by the dialog
        // through propia_, which must live as long as listada_ points into it.
        propia_ = std::make_unique<TTable>();
        AbreTabla(propia_.get(), tabla, PathDatos, 0);
        listada_ = propia_.get();
    }
    // Busca passes a name to FindNearest, so the listed table has to be ordered by Nombre.
    listada_->SetIndexFieldNames(QStringLiteral("Nombre"));
    return true;
}

// The null tests make the table open and the model get built only once; the reset, the detail and
// the timer start are repeated on each call.
void TFHelpArticulos::FormActivate()
{
    PageControl1->setCurrentIndex(0);
    if (!listada_ && !AbreListada()) {
        reject();
        return;
    }
    if (!Modelo) {
        Modelo = new ModeloArticulos(Listada(),
                                     {{QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
                                      {QStringLiteral("Nombre"), QStringLiteral("Nombre ")},
                                      {QStringLiteral("EquivDet"), QStringLiteral("Existencia ")},
                                      {QStringLiteral("CostoAct"), QStringLiteral("Costo")}},
                                     2, ModeloArticulos::Regla::Ayuda, this);
        Modelo->Enlaza(DbGrilla);
        Modelo->OcultaAuxiliares(DbGrilla);
        DbGrilla->setColumnWidth(0, 126);
        DbGrilla->setColumnWidth(1, 301);
        DbGrilla->setColumnWidth(2, 128);
        DbGrilla->setColumnWidth(3, 72);
        DbGrilla->setWordWrap(false);
        DbGrilla->verticalHeader()->setDefaultSectionSize(22);
        // A view has no selection model until a model is attached, so this connection has to come
        // after Enlaza.
        connect(DbGrilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { EjecutaProtegido([this] { MuestraDetalle(); }); });
        // The typed search, once there is a list to search.
        auto* busqueda = new BusquedaAyuda(
            DbGrilla, [this](int t) { return DbGrillaKeyDown(t); }, [this](QChar c) { DbGrillaKeyPress(c); });
        busqueda->VigilaTexto(EdiNombre, [this](int t) { return EdiNombreKeyDown(t); });
    }
    Modelo->Reinicia();
    Modelo->MuestraActual();
    MuestraDetalle();
    BitImprime->setEnabled(Comandos::Existe(tfhelparticulos_detail::kSelector));
    // An interval of 0 would make the timer fire without pause, so zero or a negative setting
    // becomes 1000 milliseconds.
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    Timer1->start();
    DbGrilla->setFocus();
}

void TFHelpArticulos::MuestraDetalle()
{
    TTable& t = Listada();
    // Eof and Bof are both true only when the table has no rows. The fields then read as empty
    // text and the name lookups are skipped.
    const bool fila = !(t.Eof() && t.Bof());
    const auto campo = [&](const char* nombre) { return fila ? CampoTexto(t, QString::fromLatin1(nombre)) : QString(); };
    StCosto->setText(AlineaTexto(FormateaMiles(campo("CostoAct")), QStringLiteral("D"), 10));
    StNombre->setText(campo("Nombre"));
    StNombre2->setText(campo("Nombre2"));
    // The article stores codes for Rubro and Familia; their names are looked up in the two tables
    // of Dt1.
    StRubro->setText(fila ? BuscaNombreCodigo(campo("Rubro"), &Dt1->TRubros) : QString());
    StFamilia->setText(fila ? BuscaNombreCodigo(campo("Familia"), &Dt1->TFamilias) : QString());
    StUnidad->setText(campo("Unidad"));
}

// FindNearest needs no exact match, so part of a name is enough to move the list close to it.
void TFHelpArticulos::Busca()
{
    Listada().FindNearest({EdiNombre->text()});
    Modelo->MuestraActual();
    MuestraDetalle();
}

void TFHelpArticulos::DbGrillaKeyPress(QChar tecla)
{
    BuscaTecleado(EdiNombre, tecla, Listada(), Modelo);
    MuestraDetalle();
}

bool TFHelpArticulos::DbGrillaKeyDown(int tecla)
{
    if (tecla == Qt::Key_F2) {
        setWindowTitle(QStringLiteral("Maestro de Articulos"));
        return true;
    }
    // The first action passed here chooses the row, whereas the one in EdiNombreKeyDown searches
    // and moves to the grid. The second closes the dialog without a choice in both.
    return TeclaEspecialBusqueda(tecla, EdiNombre, [this] { Elige(); }, [this] { reject(); });
}

bool TFHelpArticulos::EdiNombreKeyDown(int tecla)
{
    if (tecla == Qt::Key_F2) {
        setWindowTitle(QStringLiteral("Maestro de Articulos"));
        return true;
    }
    return TeclaEspecialBusqueda(tecla, EdiNombre, [this] { Busca(), DbGrilla->setFocus(); }, [this] { reject(); });
}

// An empty list leaves the dialog open and the globals untouched.
void TFHelpArticulos::Elige()
{
    TTable& t = Listada();
    if (t.IsEmpty())
        return;
    // The row the grid shows is the one chosen, whatever moved the table since.
    if (Modelo && DbGrilla->currentIndex().isValid())
        Modelo->IrAFila(DbGrilla->currentIndex().row());
    CodigoHelp = t.FieldByName(QStringLiteral("Codigo")).AsString();
    NombreHelp = t.FieldByName(QStringLiteral("Nombre")).AsString();
    // This is the mark that BuscaArticulo tests before it takes the code, so it is set before the
    // dialog closes.
    Parametro22 = QStringLiteral("1");
    accept();
}

void TFHelpArticulos::BitImprimeClick()
{
    if (!Comandos::Existe(tfhelparticulos_detail::kSelector))
        return;
    // ModoLlamada is global: it is saved, changed for the selector and put back once the command
    // returns, so that the caller's mode is kept.
    const QString modo = ModoLlamada;
    ModoLlamada = QStringLiteral("Articulos");
    Comandos::Ejecuta(tfhelparticulos_detail::kSelector);
    ModoLlamada = modo;
    // The report may have walked or reordered the table: the same list, by name.
    Listada().SetIndexFieldNames(QStringLiteral("Nombre"));
    Modelo->Reinicia();
    Modelo->MuestraActual();
    MuestraDetalle();
    DbGrilla->setFocus();
}

// Other ways of closing without a choice do not touch Parametro22, so a caller should set it to
// "0" beforehand, as BuscaArticulo does.
void TFHelpArticulos::BitSalirClick()
{
    Parametro22 = QStringLiteral("0");
    reject();
}

void TFHelpArticulos::Timer1Timer()
{
    // The setting is read again on each tick, so a change takes effect while the dialog is open.
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    // A tick is skipped until the list is ready, and also while the table is closed or in a state
    // other than Browse, so a refresh does not disturb an edit in progress.
    if (!Modelo || !listada_ || !listada_->Active() || listada_->State() != TDataSetState::Browse)
        return;
    listada_->Refresh();
    // The current row is shown again only if Refresca answers true, but the panels are refilled on
    // each completed tick.
    if (Modelo->Refresca())
        Modelo->MuestraActual();
    MuestraDetalle();
}
