/*
 * Copies code and name of the staff table into a work table and lets the user search it by typing
 * on the grid. The constructor runs FormCreate, which fills the table and builds the model, and
 * then starts the timer; FormActivate empties the answer and sets the order from the chosen tab.
 * The Ok button, a double click and the accepting key end in CargaySale, which puts the current
 * row in the globals. The destructor drops the model and the work table.
 */
#include "tableservice/tfhelpgarzon.h"

#include "core/busquedaayuda.h"
#include "core/tfhelptablas.h"
#include "core/tablas.h"
#include "core/globales.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/modelotabla.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TFHelpGarzon::TFHelpGarzon(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FHelpGarzon"));
    EdiNombre = new QLineEdit(this);
    EdiNombre->setObjectName(QStringLiteral("EdiNombre"));
    EdiNombre->setReadOnly(true);
    // The field only shows what has been typed: the keys arrive at the grid, so it must not take
    // the focus from it.
    EdiNombre->setFocusPolicy(Qt::NoFocus);
    QVBoxLayout* raiz = ColumnaAyuda(
        this, EdiNombre, TabControl1, DbGrillaHelp, [this](int t) { return DbGrillaHelpKeyDown(t); },
        [this](QChar c) { DBGrillaHelpKeyPress(c); });
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitBOk = new QPushButton(QStringLiteral("Ok."), this);
    BitBOk->setObjectName(QStringLiteral("BitBOk"));
    BitAbandona = new QPushButton(QStringLiteral("Salir"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    for (QPushButton* b : {BitBOk, BitAbandona}) {
        // Without this Qt could let Enter press one of these buttons instead of leaving the key to
        // the grid.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    AlPulsar(BitBOk, this, &TFHelpGarzon::BitBOkClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { EjecutaProtegido([this] { TabControl1Change(); }); });
    connect(DbGrillaHelp, &QTableView::doubleClicked, this,
            [this] { EjecutaProtegido([this] { DBGrillaHelpDblClick(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    resize(380, 420);
    setFixedHeight(height());
    // Comes after the signals are connected, so a handler can run while Modelo is still null; that
    // is why TabControl1Change and Timer1Timer test it.
    EjecutaProtegido([this] { FormCreate(); });
    Timer1->start();
}

// An exception leaving a destructor would end the program, so a failure to drop the table stops
// here.
TFHelpGarzon::~TFHelpGarzon()
{
    try {
        FormClose();
    } catch (...) {
        // A work table that cannot be dropped goes with the temporary folder.
    }
}

void TFHelpGarzon::FormCreate()
{
    // Nombre as wide as the staff table's, so no name is cut.
    archivo_ = GeneraTabla({}, QStringLiteral("Codigo"), QStringLiteral("Codigo:C:6:0:Nombre:C:50:0:"), {},
                           QStringLiteral("Nombre"), QStringLiteral("Nombre"), PathTemporal, QStringLiteral("DB"));
    AbreTabla(&Temporal, archivo_, PathTemporal, 0);
    {
        // The block closes the staff table as soon as it is copied. The picker works on the copy
        // from then on.
        TTable vendedor;
        vendedor.DatabaseName = PathDatos;
        vendedor.TableName = QStringLiteral("Vendedor");
        vendedor.Open();
        // One transaction holds all the inserts, confirmed after the last row.
        TransaccionDatos t(PathTemporal);
        for (vendedor.First(); !vendedor.Eof(); vendedor.Next()) {
            Temporal.Insert();
            Temporal.FieldByName(QStringLiteral("Codigo")) = vendedor.FieldByName(QStringLiteral("Codigo")).AsString();
            Temporal.FieldByName(QStringLiteral("Nombre")) = vendedor.FieldByName(QStringLiteral("Nombre")).AsString();
            Temporal.Post();
        }
        t.Confirma();
    }
    Temporal.First();
    setWindowTitle(TablaHelp);
    EdiNombre->show();
    Modelo = new ModeloTabla(Temporal, {{QStringLiteral("Codigo"), {}}, {QStringLiteral("Nombre"), {}}}, this);
    Modelo->Enlaza(DbGrillaHelp);
    DbGrillaHelp->setColumnWidth(1, 240);
}

void TFHelpGarzon::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFHelpGarzon::FormActivate()
{
    // Cleared on activation, so leaving without a choice gives the caller two empty texts.
    CodigoHelp.clear();
    NombreHelp.clear();
    TabControl1Change();
    DbGrillaHelp->setFocus();
}

void TFHelpGarzon::TabControl1Change()
{
    if (!Modelo)
        return;
    // Tab 1 orders by code and any other by name. The index also decides which field the typed
    // text is compared with.
    Temporal.SetIndexFieldNames(TabControl1->currentIndex() == 1 ? QStringLiteral("Codigo") : QStringLiteral("Nombre"));
    Modelo->Refresca();
    Modelo->MuestraActual();
}

void TFHelpGarzon::DBGrillaHelpKeyPress(QChar tecla) { BuscaTecleado(EdiNombre, tecla, Temporal, Modelo); }

// Searches on the active index, so with the code tab chosen the typed text is looked up among the
// codes despite the method's name.
void TFHelpGarzon::FindNombre()
{
    Temporal.FindNearest({EdiNombre->text()});
    if (Modelo)
        Modelo->MuestraActual();
}

bool TFHelpGarzon::DbGrillaHelpKeyDown(int tecla)
{
    return TeclaEspecialBusqueda(tecla, EdiNombre, [this] { CargaySale(); }, [this] { reject(); });
}

void TFHelpGarzon::DBGrillaHelpDblClick() { CargaySale(); }

void TFHelpGarzon::BitBOkClick() { CargaySale(); }

void TFHelpGarzon::CargaySale()
{
    CodigoHelp = Temporal.FieldByName(QStringLiteral("Codigo")).AsString();
    NombreHelp = Temporal.FieldByName(QStringLiteral("Nombre")).AsString();
    accept();
}

// The first tick comes after one second; from then on IntervaloRefresco sets the pace. It rereads
// the work table, not the staff table, and scrolls to the current row only if the model reports a
// change.
void TFHelpGarzon::Timer1Timer()
{
    Timer1->setInterval(IntervaloRefresco);
    if (!Modelo || !Temporal.Active())
        return;
    Temporal.Refresh();
    if (Modelo->Refresca())
        Modelo->MuestraActual();
}

void TFHelpGarzon::FormClose()
{
    // The model reads Temporal, so it goes before the table is deleted; the null pointer makes
    // later handler calls return at once.
    delete Modelo;
    Modelo = nullptr;
    BorraTablaTrabajo(Temporal, archivo_);
    archivo_.clear();
}
