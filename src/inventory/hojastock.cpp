/*
 * Shared pieces for the stock sheets: a base that holds the filter controls, the working table and
 * the grid model, and free functions that build the screen, walk the articles and write the sheet
 * back. A derived sheet creates hoja_ and its controls in its constructor, then EsperaCarga locks
 * the grid until a load calls EntraEnGrilla. RecorreArticulosSeleccion feeds the load and
 * AplicaHojaAInventario returns the rows to the inventory in one transaction. Two small guards
 * hide or show a control when a scope ends.
 */
#include "inventory/hojastock.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/utilidades.h"
#include "inventory/modeloeditable.h"
#include "inventory/seleccionstock.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "reports/tablatrabajo.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

QLineEdit* EditAncho(QWidget* padre, const char* nombre, int largo, int ancho)
{
    QLineEdit* e = EditControl(padre, nombre, largo);
    // Zero or a negative width means no limit.
    if (ancho > 0)
        e->setMaximumWidth(ancho);
    return e;
}

// Puts caption, edit, lookup and name in columns 0 to 3 of the given row, the name spanning
// medidas.columnas. The caller ties the returned controls to its own members in that order.
std::tuple<QLineEdit*, QToolButton*, QLabel*> FilaCodigo(QWidget* forma, QGridLayout* g, int fila,
                                                         const QString& titulo, NombresFila nombres, int largo,
                                                         const QString& ayuda, const QString& vacio,
                                                         MedidasFila medidas)
{
    g->addWidget(new QLabel(titulo, forma), fila, 0);
    QLineEdit* edit = EditAncho(forma, nombres.edit, largo, medidas.edit);
    g->addWidget(edit, fila, 1);
    QToolButton* lupa = LupaControl(forma, nombres.lupa, ayuda);
    g->addWidget(lupa, fila, 2);
    QLabel* nombre = PanelControl(forma, nombres.nombre, medidas.nombre, vacio);
    g->addWidget(nombre, fila, 3, 1, medidas.columnas);
    return {edit, lupa, nombre};
}

HojaStock::HojaStock() = default;

// The body runs before the members are destroyed, so the model goes while the sheet table it was
// built on still exists.
HojaStock::~HojaStock()
{
    delete Modelo;
    Modelo = nullptr;
}

// Needs hoja_ to be set already; the derived constructor assigns it before anything asks for the
// table.
TTable& HojaStock::Hoja() { return hoja_->tabla; }

// The handlers capture this, and their connections are tied to contexto because they need a
// QObject to end with. Whoever passes contexto must make sure that it does not outlive the sheet.
void HojaStock::ArmaRubroFamilia(QWidget* forma, QObject* contexto, QGridLayout* g)
{
    std::tie(EdRubro, SpRubro, StDspRubro) =
        FilaCodigo(forma, g, 0, QStringLiteral("Rubro:"), {"EdRubro", "SpRubro", "StDspRubro"}, 15,
                   QStringLiteral("Selecciona Rubro"), kTodosRubros);
    std::tie(EdFamilia, SpFamilia, StDspFamilia) =
        FilaCodigo(forma, g, 1, QStringLiteral("Familia:"), {"EdFamilia", "SpFamilia", "StDspFamilia"}, 15,
                   QStringLiteral("Selecciona Familia"), kTodasFamilias);
    QObject::connect(SpRubro, &QToolButton::clicked, contexto, [this] {
        EjecutaProtegido([this] { EligeDeTabla(QStringLiteral("Rubros"), 0, EdRubro, StDspRubro); });
        // Outside the protected call, so the focus returns to the edit whether or not something
        // was chosen.
        EdRubro->setFocus();
    });
    QObject::connect(SpFamilia, &QToolButton::clicked, contexto, [this] {
        EjecutaProtegido([this] { EligeDeTabla(QStringLiteral("Familias"), 0, EdFamilia, StDspFamilia); });
        EdFamilia->setFocus();
    });
    QObject::connect(EdRubro, &QLineEdit::editingFinished, contexto,
                     [this] { EjecutaProtegido([this] { ValidaRubroSeleccion(EdRubro, StDspRubro); }); });
    QObject::connect(EdFamilia, &QLineEdit::editingFinished, contexto,
                     [this] { EjecutaProtegido([this] { ValidaFamiliaSeleccion(EdFamilia, StDspFamilia); }); });
}

void HojaStock::ArmaResponsable(QWidget* forma, QObject* contexto, QGridLayout* g, int fila, const QString& titulo)
{
    g->addWidget(new QLabel(titulo, forma), fila, 0);
    EdResponzable = EditAncho(forma, "EdResponzable", 40, 300);
    g->addWidget(EdResponzable, fila, 1, 1, 3);
    QObject::connect(EdResponzable, &QLineEdit::editingFinished, contexto,
                     [this] { EjecutaProtegido([this] { ValidaRubroSeleccion(EdRubro, StDspRubro); }); });
}

void HojaStock::ArmaCargar(QWidget* forma, QGridLayout* g)
{
    BitCargar = BotonControl(forma, "BitCargar", QStringLiteral("&Cargar"),
                             QStringLiteral("Presione para cargar datos seleccionados"));
    // Spans rows 0 and 1, beside the Rubro and Familia rows.
    g->addWidget(BitCargar, 0, 4, 2, 1);
}

// The state before any load: nothing to accept, print or edit. It touches buttons, grid and
// EdRubro, so all of them must have been created.
void HojaStock::EsperaCarga()
{
    BitAcepta->setEnabled(false);
    BitImprime->setEnabled(false);
    DBGrid1->setEnabled(false);
    EdRubro->setFocus();
}

// Hands the filter descriptions, not their codes, to the report through globals, so it has to run
// before the report opens.
void HojaStock::PasaSeleccionAlInforme() const
{
    Parametro2 = StDspRubro->text();
    Parametro3 = StDspFamilia->text();
    Parametro5 = EdResponzable->text();
}

std::tuple<QPushButton*, QPushButton*, QPushButton*> BotonesAjuste(QWidget* forma)
{
    QPushButton* imprime = BotonControl(forma, "BitImprime", QStringLiteral("&Imprime"),
                                        QStringLiteral("Imprime plantilla de definicion"));
    QPushButton* acepta = BotonControl(forma, "BitAcepta", QStringLiteral("Aceptar"),
                                       QStringLiteral("Procesa los cambios al inventario"));
    QPushButton* abandona = BotonControl(forma, "BitAbandona", QStringLiteral("A&bandona"),
                                         QStringLiteral("Abandona sin actualizar"));
    return {imprime, acepta, abandona};
}

std::unique_ptr<TablaTrabajo> HojaPorNombre(const char* definicion)
{
    auto hoja = std::make_unique<TablaTrabajo>(QString::fromLatin1(definicion), QStringLiteral("Codigo"),
                                               QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    // The load and the grid rely on the rows being in name order, not in the order they were
    // written.
    hoja->tabla.SetIndexFieldNames(QStringLiteral("Nombre"));
    return hoja;
}

QTableView* GrillaHoja(QWidget* forma, QVBoxLayout* raiz)
{
    auto* grilla = new QTableView(forma);
    grilla->setObjectName(QStringLiteral("DBGrid1"));
    raiz->addWidget(grilla, 1);
    return grilla;
}

QLabel* PanelEspera(QTableView* grilla, int x, int ancho)
{
    // A child of the grid outside any layout, so x and the fixed top of 120 are measured from the
    // grid and the panel floats over its rows.
    auto* panel = new QLabel(grilla);
    panel->setObjectName(QStringLiteral("Pn1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(x, 120, ancho, 40);
    panel->hide();
    return panel;
}

void FilasDeUnaLinea(QTableView* grilla)
{
    grilla->setWordWrap(false);
    grilla->verticalHeader()->setDefaultSectionSize(22);
}

// Calls fila for each article that passes the filters. The callback receives the live cursor of
// the walk, so it may read the article but must not move it.
void RecorreArticulosSeleccion(const QString& rubro, const QString& familia, const QString& marca,
                      const std::function<void(TTable& articulo)>& fila)
{
    // With a Rubro the walk uses that index and a range, reading just its articles; without one it
    // goes through the whole table by code.
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"),
                     rubro.isEmpty() ? QStringLiteral("Codigo") : QStringLiteral("Rubro"));
    TTable& a = inv.tabla;
    if (!rubro.isEmpty())
        a.SetRange({rubro});
    for (a.First(); !a.Eof(); a.Next())
        if (CumpleFiltro(rubro, familia, {}, marca, CampoTexto(a, QStringLiteral("Rubro")),
                         CampoTexto(a, QStringLiteral("Familia")), CampoTexto(a, QStringLiteral("SubFam")),
                         CampoTexto(a, QStringLiteral("Marca"))))
            fila(a);
}

void MuestraDesdeInicio(TTable& hoja, ModeloEditable* modelo)
{
    // The table moves to its first record before the model is reset, so that the current row shown
    // afterwards is the first.
    hoja.First();
    modelo->Reinicia();
    modelo->MuestraActual();
}

void PasaAFilaSiguiente(QTableView* grilla, ModeloEditable* modelo, int fila, int columna)
{
    modelo->Refresca();
    // On the last row the selection stays where it is.
    if (fila + 1 < modelo->rowCount())
        grilla->setCurrentIndex(modelo->index(fila + 1, columna));
}

void EntraEnGrilla(QTableView* grilla, ModeloEditable* modelo, int columna)
{
    // Enabled before the focus is requested, since a disabled widget does not accept it.
    grilla->setEnabled(true);
    grilla->setFocus();
    grilla->setCurrentIndex(modelo->index(0, columna));
}

// Runs aplica on the inventory record of each sheet row. The caller must have left inventario on
// an index by code, and aplica must write through that same cursor.
void AplicaHojaAInventario(TTable& hoja, TTable& inventario, const std::function<void(TTable& articulo)>& aplica)
{
    QStringList faltan;
    {
        TransaccionDatos transaccion(PathDatos);
        for (hoja.First(); !hoja.Eof(); hoja.Next()) {
            const QString codigo = hoja.FieldByName(QStringLiteral("Codigo")).AsString();
            if (!inventario.FindKey({codigo})) {
                // Missing articles are gathered and the rest still applied. The warnings wait
                // until the transaction has closed, so that no message box holds it open.
                faltan << codigo + QStringLiteral(", No encontrado en archivo de inventario");
                continue;
            }
            aplica(inventario);
        }
        // Reached only when every row went through; an exception in aplica leaves before the
        // confirmation.
        transaccion.Confirma();
    }
    Dt1->TInventario.Refresh();
    for (const QString& f : std::as_const(faltan))
        Mensajes::Aviso(f);
}

// Hides and never shows: the caller makes the control visible itself. The control must outlive the
// guard.
OcultaAlSalir::~OcultaAlSalir() { control_->hide(); }

OcultaMientras::OcultaMientras(QWidget* control) : control_(control) { control_->hide(); }

// Shows the control again on any exit from the scope, early returns and exceptions included, even
// if it was hidden before the guard was made.
OcultaMientras::~OcultaMientras() { control_->show(); }
