// What the stock sheets build alike: the count, the raw-material adjustments
// and losses, the physical-count adjustment, the global movement, the
// transfers and the room chooser. A header row is a code with its "..." lookup and the panel that
// names it; most sheets open with the category and family rows and the
// person responsible; the grid shows the sheet's work table one line a row,
// with a panel over it while the sheet loads or saves; Enter in a cell moves
// to the cell below; "Aceptar" applies the rows to the articles in one
// transaction. Each screen keeps its own columns, keys and rules.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QString>
#include <functional>
#include <memory>
#include <tuple>

class ModeloEditable;
class QGridLayout;
class QObject;
class QVBoxLayout;
class TablaTrabajo;

// An edit of largo characters (0: any length) no wider than ancho (0: as wide
// as its place).
QLineEdit* EditAncho(QWidget* padre, const char* nombre, int largo, int ancho);

// The component names of a header row's three controls.
struct NombresFila {
    const char* edit;
    const char* lupa;
    const char* nombre;
};

// How wide a header row's code edit and name panel are, and how many grid
// columns the panel spans.
struct MedidasFila {
    int edit = 90;
    int nombre = 220;
    int columnas = 1;
};

// A header row at fila of g: the caption, the code edit (largo characters),
// its "..." lookup and the panel that names the code, showing vacio until one
// is chosen.
std::tuple<QLineEdit*, QToolButton*, QLabel*> FilaCodigo(QWidget* forma, QGridLayout* g, int fila,
                                                         const QString& titulo, NombresFila nombres, int largo,
                                                         const QString& ayuda, const QString& vacio,
                                                         MedidasFila medidas = {});

// What a stock sheet that picks its articles by category and family holds:
// those two rows (each a code with its lookup and its name) and the person
// responsible, the load button, the grid over the sheet's work table and the
// buttons at its foot. A lookup fills a code and its name; leaving an edit
// checks its code (leaving the responsible's edit checks the category again,
// as the sheets always did).
class HojaStock {
public:
    QLineEdit* EdRubro = nullptr;
    QToolButton* SpRubro = nullptr;
    QLabel* StDspRubro = nullptr;
    QLineEdit* EdFamilia = nullptr;
    QToolButton* SpFamilia = nullptr;
    QLabel* StDspFamilia = nullptr;
    QLineEdit* EdResponzable = nullptr;
    QPushButton* BitCargar = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BitImprime = nullptr;
    QPushButton* BitAcepta = nullptr;
    QPushButton* BitAbandona = nullptr;
    ModeloEditable* Modelo = nullptr;

    TTable& Hoja();

protected:
    HojaStock();
    // The model reads the work table: it goes first.
    ~HojaStock();
    HojaStock(const HojaStock&) = delete;
    HojaStock& operator=(const HojaStock&) = delete;

    // Rows 0 and 1 of g; the connections live as long as contexto.
    void ArmaRubroFamilia(QWidget* forma, QObject* contexto, QGridLayout* g);
    // The responsible's row at fila, across columns 1 to 3, captioned as the
    // screen spells it.
    void ArmaResponsable(QWidget* forma, QObject* contexto, QGridLayout* g, int fila, const QString& titulo);
    // "&Cargar" beside the first two rows of g.
    void ArmaCargar(QWidget* forma, QGridLayout* g);
    // What the sheet's printout heads with: the category's and family's names
    // and the person responsible (Parametro2, 3 and 5).
    void PasaSeleccionAlInforme() const;
    // Before a load: nothing to accept or print, the grid closed and the
    // category's edit focused.
    void EsperaCarga();

    std::unique_ptr<TablaTrabajo> hoja_;
};

// The foot of the adjustment sheets: "&Imprime", "Aceptar" and "A&bandona".
std::tuple<QPushButton*, QPushButton*, QPushButton*> BotonesAjuste(QWidget* forma);

// A sheet's work table keyed by code and listed by name.
std::unique_ptr<TablaTrabajo> HojaPorNombre(const char* definicion);

// The sheet's grid (DBGrid1) at the foot of raiz, taking the room left.
QTableView* GrillaHoja(QWidget* forma, QVBoxLayout* raiz);
// The hidden panel (Pn1) shown over a grid while the sheet loads or saves,
// 120 from the grid's top at x, ancho wide.
QLabel* PanelEspera(QTableView* grilla, int x, int ancho);
// Rows one line high, as every sheet shows them.
void FilasDeUnaLinea(QTableView* grilla);

// The articles of the category chosen (every article when rubro is empty),
// read through the category's index range rather than the whole file, that
// are of the family and brand chosen (any when empty), each handed to fila.
void RecorreArticulosSeleccion(const QString& rubro, const QString& familia, const QString& marca,
                      const std::function<void(TTable& articulo)>& fila);
// The sheet shown again from its first row.
void MuestraDesdeInicio(TTable& hoja, ModeloEditable* modelo);

// Enter in a row: the row shown again and the same column of the row below
// made current.
void PasaAFilaSiguiente(QTableView* grilla, ModeloEditable* modelo, int fila, int columna);
// A loaded sheet opened for typing at its first row's column.
void EntraEnGrilla(QTableView* grilla, ModeloEditable* modelo, int columna);

// Each row of a sheet applied to its article (inventario, ordered by Codigo)
// in one transaction of the data folder: aplica finds the article on the
// row's code. A code no longer on file is passed over and told after the
// commit, once the shared articles are read again.
void AplicaHojaAInventario(TTable& hoja, TTable& inventario, const std::function<void(TTable& articulo)>& aplica);

// Hides a control when the scope ends, however it ends (a panel "Procesando
// datos ..." while a sheet saves).
class OcultaAlSalir {
public:
    explicit OcultaAlSalir(QWidget* control) : control_(control) {}
    ~OcultaAlSalir();
    OcultaAlSalir(const OcultaAlSalir&) = delete;
    OcultaAlSalir& operator=(const OcultaAlSalir&) = delete;

private:
    QWidget* control_;
};

// Hides a control for the scope and shows it again when it ends (the load
// button while the sheet loads).
class OcultaMientras {
public:
    explicit OcultaMientras(QWidget* control);
    ~OcultaMientras();
    OcultaMientras(const OcultaMientras&) = delete;
    OcultaMientras& operator=(const OcultaMientras&) = delete;

private:
    QWidget* control_;
};
