// The one design of the small code-and-name masters (categories, families,
// riders, tables, the concepts of cash expenses, deleted lines, courtesy
// dishes and stock-room moves): a grid by code and one by name over a table
// of the data module, an incremental search, and "Agrega", "Modifica",
// "Elimina" and "Aceptar" over its Codigo and Nombre. Each member is a small
// class that gives its table, captions and messages, and adds its own fields
// through the hooks below (the tables master its salon and state).
//
// The grids work on the data module's shared table object: the screen sets
// the index its page needs and gives the table back ordered by its key when
// it closes. A row being modified is found again by its key when it is saved,
// since the refresh timer and other screens move the shared cursor.
#pragma once

#include "platform/modelotabla.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class QGridLayout;

struct DisenoMaestro {
    QString objeto;          // the form's object name ("FMntRubros")
    TTable* tabla = nullptr; // the data module's table component
    QString caption;
    QString panel;
    QString mensajeVacio;    // shown when "Aceptar" finds no code
    QString tituloListado;   // "Imprime" prints with this title; empty: no "Imprime"
    QStringList llave{QStringLiteral("Codigo")};   // the table's key fields, in index order
    bool primeroPorCodigo = false;                 // the page shown on activation
    QVector<ModeloTabla::Columna> columnasExtra;   // grid columns after Codigo and Nombre
};

class TFMntCodigoNombre : public QDialog {
    Q_OBJECT
public:
    TFMntCodigoNombre(QWidget* parent, const DisenoMaestro& diseno);
    ~TFMntCodigoNombre() override;

    QTabWidget* PageControl1;   // "Por Codigo", "Por Nombre"
    QTableView* DbGrilla1;      // by code
    QTableView* DbGrilla2;      // by name
    QLabel* PnTitulo;
    QLabel* StCodigo;           // the current row, while browsing
    QLabel* StNombre;
    QLineEdit* EdCodigo;        // while editing
    QLineEdit* EdNombre;
    QPushButton* BitAceptar;
    QLabel* LbBuscar;
    QLineEdit* EdBuscar;
    QPushButton* BitBuscar;
    QPushButton* BitAgrega;
    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitImprime;
    QPushButton* BitAbandona;
    QTimer* Timer1;
    ModeloTabla* Modelo1 = nullptr;
    ModeloTabla* Modelo2 = nullptr;

    QString bDesdeBoton;   // "Agrega" or "Modifica" while editing; empty while browsing

    void FormActivate();
    void PageControl1Change();
    void BitAgregaClick();
    void BitModificaClick();
    // Leaving the code box while adding: a code already in the table is refused.
    void EdCodigoExit();
    void BitAceptarClick();
    void BitEliminaClick();
    void BitImprimeClick();
    void BitAbandonaClick();
    void BitBuscarClick();
    void EdBuscarClick();
    void DbGrillaKeyPress(QChar tecla);
    bool DbGrillaKeyDown(int tecla);   // Enter, Esc, Backspace
    void DbGrillaDblClick();
    void Timer1Timer();

    TTable& Tabla() const { return *diseno_.tabla; }
    QTableView* GrillaActiva() const;
    ModeloTabla* ModeloActivo() const;
    bool Editando() const { return !bDesdeBoton.isEmpty(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

    // Hooks of the members. The key of the row "Agrega" would write (the
    // typed code; the tables master puts the chosen salon before it).
    virtual QVariantList LlaveNueva() const;
    // Loads the member's edit boxes: from the current row when modifying,
    // cleared (or left on the last choice) when adding.
    virtual void CargaExtras(bool /*agregando*/) {}
    // Checks the member's boxes before anything is written; false (after
    // telling the user) keeps the screen editing.
    virtual bool ValidaExtras(bool /*agregando*/) { return true; }
    // Writes the member's fields into the row being posted.
    virtual void GrabaExtras(bool /*agregando*/) {}
    // Shows the member's fields of the current row while browsing.
    virtual void MuestraExtras() {}
    // Shows the member's edit boxes while editing, their displays otherwise.
    virtual void ModoExtras(bool /*editando*/) {}

    // The row of the area for member fields: label, display and edit box.
    QGridLayout* PnDatos = nullptr;
    int filaLibre_ = 2;
    const DisenoMaestro& Diseno() const { return diseno_; }
    // The index of a page: the key on "Por Codigo", Nombre on "Por Nombre".
    QString IndicePagina(int pagina) const;
    // Shows the current row in the displays.
    void MuestraActual();
    void RefrescaGrillas();

private:
    void ModoNavegacion();
    void ModoEdicion(bool agregando);
    void GrabaDatos();
    bool ExisteLlave(const QVariantList& llave);
    void Busca();
    void DevuelveIndice();

    DisenoMaestro diseno_;
    QVariantList llaveModificada_;   // the key of the row being modified
    bool activada_ = false;
};
