// The sale products sold as they are (ICompuesto rows of type "P"), each made
// from a stock article whose code and name it takes: prices, rubro and family,
// the order printers that print it, happy-hour discount, picture and memo.
// Saving a product also renames the first button that carries it; deleting one
// removes its recipe lines; each is one transaction.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QVector>

class TFMntProductos : public QDialog {
    Q_OBJECT
public:
    explicit TFMntProductos(QWidget* parent);
    ~TFMntProductos() override;

    QTabWidget* PgGrillas;       // "Por Codigo", "Por Nombre"
    QTableView* GrCodigo;
    QTableView* GrNombre;
    QLabel* LbBusca;
    QLineEdit* EdBusca;
    QPushButton* BtBuscar;
    QPushButton* BtAgrega;
    QPushButton* BtModifica;
    QPushButton* BtElimina;
    QPushButton* BtAbandona;

    QTabWidget* PgDatos;         // "Recetas", "Colores", "Happy", "Tipos", "Fotografia", "Contabilidad"
    QLineEdit* EdCodigo;
    QLineEdit* EdNombre;
    QLineEdit* EdPrecio1;
    QLineEdit* EdPrecio2;
    QLineEdit* EdPrecio3;
    QLineEdit* EdRubro;
    QToolButton* SpRubro;
    QLabel* LbRubro;
    QLineEdit* EdFamilia;
    QToolButton* SpFamilia;
    QLabel* LbFamilia;
    QVector<QCheckBox*> ChImpresora;   // Meson, Cocina, Cocina2 .. Cocina5
    QCheckBox* ChPromocion;
    QCheckBox* ChNoConcatena;
    QPushButton* BtAceptaReceta;
    QLabel* LbColorTxt;
    QLabel* LbColorBtn;
    QCheckBox* ChActivaHpy;            // "Activa descuentos"
    QVector<QCheckBox*> ChDia;         // Lu .. Do
    QCheckBox* ChActivaHora;           // "Activa Rango de Horas" (shown only)
    QLineEdit* EdHDesde;
    QLineEdit* EdHHasta;
    QLineEdit* EdDescto;
    QPushButton* BtAceptaHappy;
    QLineEdit* EdComentario;
    QLineEdit* EdTipo1;
    QLineEdit* EdTipo2;
    QLineEdit* EdTipo3;
    QLineEdit* EdMarginar;
    QLineEdit* EdPorcRcta1;
    QLineEdit* EdPorcRcta2;
    QLabel* ImgFoto;
    QLineEdit* EdPathFoto;
    QToolButton* SpFoto;
    QPushButton* BtQuitaFoto;
    QPlainTextEdit* MmMemo;
    QPushButton* BtAceptaFoto;
    QLabel* LbCuentaCmp;
    QLabel* LbCtaExistencia;

    // "Agrega" or "Modifica" while editing; empty while browsing.
    QString bDesdeBoton;

    // The table of the active page, on the current product.
    TTable& Productos();

    void FormActivate();
    void Busca();
    void BtAgregaClick();
    void BtModificaClick();
    void BtEliminaClick();
    void BtAceptaRecetaClick();
    void VuelvePaginaReceta();
    bool EdRubroExit();
    bool EdFamiliaExit();
    bool HorasExit(QLineEdit* editada);
    void PrecioExit();
    void EdDesctoExit();
    void BuscaRubroFamilia(bool rubro);
    void SpFotoClick();
    void BtQuitaFotoClick();
    void ActivaHappy(bool activa);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void MuestraProducto();
    void Edita(const QString& modo);
    void TerminaEdicion();
    void FijaRango();
    bool CodigoOcupado(const QString& codigo, const QString& propio);
    QWidget* CreaPaginaReceta();
    QWidget* CreaPaginaHappy();
    QWidget* CreaPaginaFoto();

    TTable porCodigo_{this, QStringLiteral("TPorCodigo")};
    TTable porNombre_{this, QStringLiteral("TPorNombre")};
    ModeloTabla* modeloCodigo_ = nullptr;
    ModeloTabla* modeloNombre_ = nullptr;
    QTimer* refresco_ = nullptr;
    QString codigoEditado_;   // the code of the row under "Modifica"
    int categoriaEditada_ = -1;
    bool activada_ = false;
};
