// The article editor ("Mantencion de Articulos"): creates a stock article
// (ModoEdicion "Agrega"), changes one ("Modifica", the code in CodigoEdicion)
// or shows the one TInventario stands on without letting it change
// ("RevDocVta", from the review of documents). It is the one screen that sets
// an article's units and conversion factor, costs, limits, taxes, expiry
// warning and assigned stock room; the stock figures are never written here.
//
// A new code is refused when it exists (the message names the highest code);
// when the article "I" + code exists, that one is loaded and the save changes
// it. The save finds its row again by code inside one transaction, so a
// table moved by another screen's timer is never written on the wrong row.
#pragma once

#include "inventory/camposeditor.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class QSpinBox;

class TFCapInventario : public QDialog, public CamposRubroFamilia {
    Q_OBJECT
public:
    explicit TFCapInventario(QWidget* parent);

    QTabWidget* PageControl1;
    QLineEdit* EdCodigo;
    QLineEdit* EdNombre;
    QLabel* StExistencia;
    QLineEdit* EdMinimo;
    QLabel* LbUniMinimo;
    QLineEdit* EdMaximo;
    QLabel* LbUniMaximo;
    QLabel* StValorizado;
    QGroupBox* PnUnidades;
    QComboBox* CbUniCompra;
    QComboBox* CbUniVenta;
    QLineEdit* EdFactor;
    QLabel* LbEquivalencia;
    QLabel* LbValorX;
    QLabel* StValorUnidad;
    QGroupBox* PnEquivalencias;
    QLabel* StStockTexto;
    QLabel* StStockVenta;
    QLineEdit* EdCostoAct;
    QLabel* LbUniCostoAct;
    QLineEdit* EdCostoPro;
    QLabel* LbUniCostoPro;
    QLineEdit* EdCostoAnt;
    QLabel* LbUniCostoAnt;
    QCheckBox* ChExento;
    QLabel* LbIva;
    QLineEdit* EdIva;
    QCheckBox* ChImpAdic;
    QLineEdit* EdIla;
    QComboBox* CbTipoImpto;
    QCheckBox* ChVencimiento;
    QLabel* LbFecVcto;
    QLineEdit* EdFecVcto;
    QLabel* LbAviso1;
    QSpinBox* EdAviso;
    QLabel* LbAviso2;
    QLabel* PnColor;
    QGroupBox* GbRebaja;
    QLineEdit* EdBodega;
    QToolButton* SpBodega;
    QLabel* StBodega;
    QLabel* LbRebajaMatPrima;
    QLabel* LbRebajaBodega;
    // Loaded and written back unchanged.
    QLineEdit* EdNombre2;
    QLineEdit* EdReferencia;
    QLineEdit* EdCantUnidad;
    QCheckBox* ChCampo2;
    QCheckBox* ChActConsigna;
    QPushButton* BitAcepta;
    QPushButton* BitAbandona;

    void FormCreate();
    void FormActivate();
    void CargaEdit();
    void CargaVencimiento();
    void CalculaValores();
    void ArmaEquivalencia();
    // Leaving the edits.
    void EdCodigoExit();
    void EdCostoActExit();
    void EdFactorExit();
    void EdRubroExit();
    void EdFamiliaExit();
    void EdBodegaExit();
    void EdFecVctoExit();
    void ReformateaDosDecimales(QLineEdit* edit);
    void ChExentoClick();
    void ChImpAdicClick();
    void ChVencimientoClick();
    void SpRubroClick();
    void SpFamiliaClick();
    void SpBodegaClick();
    // The duplicate check of a new code; false when the code cannot be added.
    bool EvalGrabar();
    void BitAceptaClick();
    void BitAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;

private:
    bool TieneVencimiento() const;
    bool GrabaDatos();
    void BloqueaCodigo();
    void SoloLectura();
    bool Teclas(QWidget* control, int tecla);
    bool activada_ = false;
    bool conVencimiento_ = false;
    QString indiceAnterior_;
    bool indiceGuardado_ = false;
    bool cerrando_ = false;   // leaving the edits checks nothing once the form closes
    double equivDet_ = 0;       // the stock of the article loaded, in sale units
    QString equivUni_;          // carried as loaded
};
