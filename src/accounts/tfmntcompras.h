// "Proceso de Compras": one supplier document at a time, an invoice ("FAC")
// or a dispatch guide ("GUI"), with its article lines. The lines live in a
// work table of the temporary folder while they are typed; each column left
// recomputes its line (successive discounts, ILA, freight) and the document's
// totals. "Totalizar" hands the document to the totals dialog and, when it is
// accepted, to the posting; a posted document clears the lines and the screen
// waits for the next one.
//
// The grid's columns are numbered as the handlers name them, the hidden
// Secuencia being column 0: 1 Codigo, 2 Descrip, 3 Unidad, 4 Cantidad,
// 5 Costo, 6 ILA, 7 Valor_ILA, 8 Descto, 9 Flete, 10 FVencto, 11 Total.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class TablaTrabajo;

// The grid's view of the lines: read whole from the work table (a document's
// lines are few), edited in place.
class ModeloLineasCompra : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLineasCompra(TTable& tabla, QObject* padre = nullptr);
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

    // Reads the lines again; true when their number changed.
    bool Recarga();
    int Secuencia(int fila) const;
    int FilaDeSecuencia(int secuencia) const;
    static QString Campo(int columna);
    // A cell typed by the user (the grid's editor, or a test).
    std::function<void(int fila, int columna, const QString& texto)> alEscribir;

private:
    TTable& tabla_;
    QVector<QStringList> filas_;
    QVector<int> secuencias_;
};

class TFMntCompras : public QDialog {
    Q_OBJECT
public:
    enum Columna {
        ColSecuencia = 0, ColCodigo, ColDescrip, ColUnidad, ColCantidad, ColCosto, ColIla, ColValorIla, ColDescto,
        ColFlete, ColFVencto, ColTotal, ColumnasCompra
    };

    explicit TFMntCompras(QWidget* parent);
    ~TFMntCompras() override;

    QLineEdit* EdCodigo;
    QLineEdit* EdDigito;        // the supplier's auxiliary code (hidden)
    QLabel* StNombre;
    QPushButton* BitProveedor;  // "Selecciona Proveedor"
    QLineEdit* EdNumDocto;
    QLineEdit* EdFechaEmi;
    QLineEdit* EdFechaVct;
    QRadioButton* RbFactura;
    QRadioButton* RbGuia;
    QLabel* StProductos;
    QLabel* StDescto;
    QLabel* StFlete;
    QLabel* StIva;
    QLabel* StIla;
    QLabel* StTotal;
    QTableView* DBGrid1;
    QPushButton* BitAgrega;
    QPushButton* BitElimina;
    QPushButton* BitAbandona;
    QPushButton* BitTotalizar;
    QFrame* PanelDescto;
    QTimer* Timer1;

    TTable& Lineas();
    ModeloLineasCompra* Modelo() { return modelo_; }
    QString TipoDocumento() const;   // "FAC" or "GUI"
    int Contador() const { return contador_; }

    void FormActivate();
    void Timer1Timer();
    void EdCodigoClick();
    void EdCodigoEnter();
    void EdCodigoExit();
    void EdNumDoctoClick();
    void EdNumDoctoExit();
    bool EdFechaExit(QLineEdit* fecha);
    void BuscaProveedor();            // F8
    // The checks before a line is touched; false when one refused.
    bool CeldaClick();
    // A key on the grid (F1, F2, F8, Esc, Delete, arrows, space); true when handled.
    bool TeclaGrilla(int tecla);
    // Enter on the grid (or in a cell's editor).
    void TeclaEnter();
    void CargaArticulo(const QString& codigo);
    void DBGrid1ColExit();
    void SumaProductos();
    void BitEliminaClick();
    void BitAgregaClick();
    void BitTotalizarClick();
    void BitAbandonaClick();

    // The grid's current line and column; a new line at the end.
    int ColumnaActual() const;
    int FilaActual() const;
    void IrACelda(int fila, int columna);
    void IrAColumna(int columna) { IrACelda(FilaActual(), columna); }
    void NuevaLinea();
    // Writes a cell of the current line as the user's typing does.
    void EscribeCelda(int columna, const QString& texto);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool PosicionaLinea();            // the work table on the grid's current line
    void CalculaLinea();
    void BorraLinea();
    void LimpiaDocumento();
    void HabilitaBotones(bool si);
    bool VerificaDuplicado(const QString& tipo);
    void RevisaDocumento(const QString& tipo);
    void RefrescaGrilla();
    void MueveColumnas(int n);
    void CeldaCambiada(const QModelIndex& actual, const QModelIndex& anterior);

    std::unique_ptr<TablaTrabajo> trabajo_;
    ModeloLineasCompra* modelo_ = nullptr;
    int contador_ = 0;
    QString codigoRecordado_;
    bool activada_ = false;
    bool moviendo_ = false;          // the screen itself moves the grid's cursor
};
