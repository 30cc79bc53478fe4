// The recipe editor template: the screens that keep a header with its lines
// (sale products and their recipes, sub-recipes, menus of the day,
// production recipes) share one body. Left, the headers by code or by name
// with typed search and the buttons Agrega, Modifica, Elimina, Abandona;
// right, the editor's own header fields above the grid of lines, whose rows
// live in a work table of the temporary folder while they are edited.
//
// What the template guarantees every editor:
// - a save (header and lines) is one transaction; it rewrites the lines this
//   editor loaded, added or removed, and no other (a line another station
//   stored meanwhile stays);
// - a line deleted leaves the stored lines only when "Aceptar" saves;
// - "Aceptar" while adding checks the code again, inside the transaction;
// - a picker abandoned, or whose lookup chose nothing, adds no line;
// - deleting a header deletes its lines in the same transaction.
//
// The editor hands over its header edits and what differs through hooks.
#pragma once

#include "inventory/camposeditor.h"
#include "platform/modelotabla.h"
#include "platform/pantalla_fwd.h"

#include <QBoxLayout>
#include <QDialog>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTabBar;
class TablaTrabajo;

// A quantity as typed: the regional decimal separator, or a point where the
// separator is a comma and the text has no comma ("1.5" is one and a half).
double LeeCantidad(const QString& texto);

// The product's buttons on the order screens take its name (inside the
// caller's transaction).
void RenombraBotones(const QString& codigo, const QString& nombre);

class PlantillaReceta : public QObject {
    Q_OBJECT
public:
    struct Config {
        TTable* cabecera = nullptr;   // the header table of the data module
        QString tablaLineas;          // the line table's name in the data folder
        QString definicion;           // the work table's field spec (Codigo, CodArt, Nombre, Cantidad ...)
        // The grid's columns; by default an article's line with its stock room.
        QVector<ModeloTabla::Columna> columnasLineas{{QStringLiteral("CodArt"), QStringLiteral("Codigo ")},
                                                     {QStringLiteral("Nombre"), QStringLiteral("Nombre ")},
                                                     {QStringLiteral("Cantidad"), QStringLiteral("Cantidad ")},
                                                     {QStringLiteral("Unidad"), QStringLiteral("Unidad")},
                                                     {QStringLiteral("NomBodega"), QStringLiteral("Bodega")}};
        // Fields copied from a stored line into the work row and back, besides
        // Codigo, CodArt and Cantidad: {line field, work field}.
        QVector<QPair<QString, QString>> camposLinea;
        QString tipo = QStringLiteral("R");   // the headers' Tipo the browse orders start at
        bool soloDigitos = true;              // the code field keeps only digits
        bool pideBodega = true;               // an article line asks for its stock room
        QString modoEleccion = QStringLiteral("R");   // ModoLlamada of the choice dialog
        QString modoF1 = QStringLiteral("R");         // the lookup F1 opens: "R" sub-recipes, "M" articles
        bool conEleccion = true;                      // "Agrega" of the lines asks articles or sub-recipes first
        QString modoPicker = QStringLiteral("M");     // without the choice: the picker's mode
        QString parametro2 = QStringLiteral("0");     // Parametro2 handed to the picker
        QString mensajeSinCodigo = QStringLiteral("Debe ingresar un codigo para este producto. Verifique.");
        // "Aceptar" in "Modifica" stores the lines too (the production editor
        // stores them only with a new recipe).
        bool lineasAlModificar = true;
    };

    PlantillaReceta(QWidget* forma, Config config);
    ~PlantillaReceta() override;

    // Left: browsing.
    QTabBar* TabOrden;   // "Por Codigo", "Por Nombre"
    QTableView* DBGridCabecera;
    QLabel* LbBusca;
    QLineEdit* EdBusca;
    QPushButton* BitBuscar;
    QPushButton* BitAgrega;
    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitAbandona;
    // Right: the lines.
    QTableView* DBGridLineas;
    QPushButton* BitAcepta;
    QPushButton* BitElim2;
    QPushButton* BitAgrega2;
    ModeloTabla* ModeloCabecera = nullptr;
    ModeloTabla* ModeloLineas = nullptr;

    // Hooks of the editor.
    QLineEdit* codigo = nullptr;                         // the code edit
    std::function<void()> cargaCabecera;                 // current header -> edits
    std::function<void()> limpiaCabecera;                // "Agrega": clear what a new header starts without
    std::function<void(bool inserta)> grabaCabecera;     // edits -> the header row (Insert/Edit done, Post after)
    std::function<void(bool editando, bool agrega)> estado;   // show or hide the editor's edits
    std::function<void()> despuesDeCargar;               // the lines are loaded: costs, margins ...
    // A click on a line (the menus switch its print flag while modifying).
    std::function<void()> clicLinea;
    // A line is kept only when it has something (menus: any sale product).
    std::function<bool(const QString& codigo, const QString& cantidad, const QString& unidad)> cargaLinea;
    // Asked before "Aceptar" does anything; false leaves everything as it is.
    std::function<bool()> confirmaAceptar;
    // A further check of a new code, after the header table's (it shows its own message).
    std::function<bool(const QString& codigo)> validaCodigo;
    // Runs inside the save's transaction, after the header and before the lines.
    std::function<void(bool inserta)> alGrabar;
    // A line is being removed from the work table (its CodArt).
    std::function<void(const QString& codArt)> lineaEliminada;

    // Names the code edit. With soloDigitos a typed or pasted character that
    // is not a digit is refused as it comes, with a short message, rather than
    // dropped without a word when the code is left.
    void FijaCodigo(QLineEdit* edit);

    // The browsing column every recipe editor shows at its left: order tabs,
    // the headers' grid, the search row and the four buttons.
    QWidget* PanelNavegacion(QWidget* padre);

    // The body of an editor of one page: the browsing column at the left and
    // the page "titulo" at the right; returns the page's layout, which the
    // editor fills with its header, then Lineas.
    QVBoxLayout* HojaEditor(QDialog* forma, const QString& titulo);
    // Beneath the header: "Producto compuesto por:" over the grid of lines,
    // and the row under it (returned, already in v) where the editor puts its
    // own figures before BotonesLineas.
    QHBoxLayout* Lineas(QVBoxLayout* v, QWidget* hoja);
    // The sunken panel StCosto of a recipe's cost in that row, after its label.
    static QLabel* PanelCosto(QHBoxLayout* fila, QWidget* hoja, const QString& etiqueta);
    // The lines' buttons Agrega, Elimina and Aceptar, at the end of the row.
    void BotonesLineas(QHBoxLayout* fila);

    // Hands the editor's own header work to the template: its code edit
    // (checked when left while adding), CargaCabecera, LimpiaCabecera,
    // GrabaCabecera and Estado, and the closing of its form.
    template <class Editor>
    void Enlaza(Editor* editor)
    {
        FijaCodigo(editor->EdCodigo);
        cargaCabecera = [editor] { editor->CargaCabecera(); };
        limpiaCabecera = [editor] { editor->LimpiaCabecera(); };
        grabaCabecera = [editor](bool inserta) { editor->GrabaCabecera(inserta); };
        estado = [editor](bool editando, bool agrega) { editor->Estado(editando, agrega); };
        connect(this, &PlantillaReceta::cerrar, editor, &QDialog::reject);
        AlSalirEditable(editor->EdCodigo, editor, [this] { EdCodigoExit(); });
    }

    // The editors' timer: the headers' list re-read while browsing (another
    // station may have added or renamed one).
    void RefrescaCabecera();

    TTable& Trabajo();
    TTable& Cabecera() { return *config_.cabecera; }
    const QString& Modo() const { return modo_; }   // "Agrega", "Modifica", empty while browsing
    bool Editando() const { return !modo_.isEmpty(); }
    const Config& Configuracion() const { return config_; }

    // Operations of the template.
    void FormActivate();
    void TabOrdenChange();
    void CargaEdit();
    void CargaDetalle();
    void CargaArticulo(const QString& codigoArt, const QString& cantidad);
    void CargaReceta(const QString& codigoRec, const QString& cantidad, const QString& unidad);
    // Adds to the quantity of the line of that item, or inserts it.
    void SumaLinea(const QString& codArt, double cantidad, const std::function<void(TTable&)>& campos);
    void FindNombre();
    bool EvalGrabar();
    void Navega();
    void BitAgregaClick();
    void BitModificaClick();
    void BitAceptaClick();
    void BitEliminaClick();
    void BitElim2Click();
    void BitAgrega2Click();
    void TeclaF1();
    void EdBuscaClick();
    void EdCodigoExit();
    void DBGridLineasClick();
    void BitAbandonaClick();

    // For the editors' own keys on the browse grid.
    bool TeclaCabecera(int tecla);
    void CaracterCabecera(QChar c);

signals:
    void cerrar();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void GrabaDatos(bool inserta);
    void GrabaLineas(const QString& cabecera);
    void Editar(const QString& modo);
    // Browsing controls on, editing ones off, or the other way round.
    void Habilita(bool editando);
    // The headers' order of the tab shown; true when by code.
    bool OrdenaCabecera();
    // The picker of that mode, then the line it gave (none when abandoned).
    void AgregaElegido(const QString& modo);

    QWidget* forma_;
    Config config_;
    std::unique_ptr<TablaTrabajo> trabajo_;
    QString modo_;
    QString codigoCargado_;
    QSet<QString> cargadas_;   // CodArt of the stored lines loaded
};
