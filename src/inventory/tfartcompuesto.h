// The sale-product editor ("Mantencion de Recetas"): the products of
// ICompuesto (or ICompuesto2, by the recipe set the data module opened) with
// their recipes, on the recipe editor template. The page "Recetas" holds the
// code, name, three size prices and recipe percentages, category and family,
// the costs of the three sizes and their margins (a warning blinks while the
// first margin is below the product's minimum); the other pages hold what the
// order screens act on: routing, happy hour, size names, button colours and
// picture, and the two accounts.
//
// A save writes the product, its lines and its buttons' names in one
// transaction. A product without recipe (Tipo "P") saved here without lines
// stays Tipo "P", so its stock is still deducted as the article it is.
#pragma once

#include "inventory/camposeditor.h"
#include "inventory/cuentasarticulo.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <array>

class PlantillaReceta;

class TFArtCompuesto : public QDialog, public CamposRubroFamilia, public CuentasArticulo {
    Q_OBJECT
public:
    explicit TFArtCompuesto(QWidget* parent);
    ~TFArtCompuesto() override;

    PlantillaReceta* Plantilla;
    QTabWidget* PageControl1;   // "Recetas", "Happy", "Tipos", "Colores", "Fotografia", "Contabilidad"
    // Recetas
    QLineEdit* EdCodigo;
    QLineEdit* EdNombre;
    std::array<QLineEdit*, 3> EdPrecio{};
    std::array<QLineEdit*, 2> EdPorc{};   // recipe percentages of sizes 2 and 3
    std::array<QLabel*, 2> LbPorc{};
    std::array<QLabel*, 3> StCosto{};
    std::array<QLabel*, 3> StMargen{};
    QLabel* StMargenPorc1;   // hidden: margin percent 1, for the warning
    QLineEdit* EdMarginar;
    QLabel* ImgAviso;
    std::array<QCheckBox*, 7> ChImpresora{};   // Meson, Cocina, Cocina2 .. Cocina6
    QCheckBox* ChNoConcatena;
    QCheckBox* ChPromocion;
    QCheckBox* ChExistencia;
    QLineEdit* EdExistAct;
    QCheckBox* ChExistInv;
    QComboBox* CbCategoria;   // hidden course list
    // Happy
    std::array<QCheckBox*, 7> ChD{};   // "CHD1" Lunes .. "CHD7" Domingo
    QLineEdit* EdHDesde;
    QLineEdit* EdHHasta;
    QLineEdit* EdDescto;
    QLineEdit* EdComentario;
    QCheckBox* ChActivaHpy;
    QCheckBox* ChActivaHora;
    QPushButton* BitAceptaHappy;
    // Tipos
    std::array<QLineEdit*, 3> EdTipo{};
    QPushButton* BitAceptaTipos;
    // Colores
    QLabel* StColorTxt;
    QLabel* StColorBtn;
    QCheckBox* ChColorTxt;
    QCheckBox* ChColorBtn;
    QPushButton* BitColoresPers;
    QPushButton* BitQuitarColores;
    QPushButton* BitOkColores;
    // Fotografia
    QLineEdit* EdPath;
    QLabel* ImgFoto;
    QPushButton* BitCargaFoto;
    QPushButton* BitQuitarFoto;
    QPlainTextEdit* MemoComentarios;
    QPushButton* BitAceptaFoto;
    // Contabilidad: the accounts (CuentasArticulo).
    QTimer* Timer1;

    double iCosto1 = 0, iCosto2 = 0, iCosto3 = 0;

    void FormActivate();
    void CargaCabecera();
    void LimpiaCabecera();
    void GrabaCabecera(bool inserta);
    void Estado(bool editando, bool agrega);
    void CalculaCostos();
    void CalculaUtilidad();
    // True while the first margin is below the product's minimum.
    bool MargenBajo() const;
    void Timer1Timer();
    void EdRubroExit();
    void EdFamiliaExit();
    void EdPrecioExit(int k);
    void SpRubroClick();
    void SpFamiliaClick();
    // Options (tfartcompuesto_opciones.cpp).
    void NombraImpresoras();
    void ChExistenciaClick();
    void ChExistInvClick();
    void ChActivaHpyClick();
    void ChActivaHoraClick();
    void EdHoraExit(QLineEdit* edit);
    void PoneColor(const QString& color);
    void QuitarColores();
    void CargaColores();
    void BitOkColoresClick();
    void BitColoresPersClick();
    void MuestraFoto();
    void BitCargaFotoClick();
    void BitQuitarFotoClick();
    void BitAceptaPaginaClick();
    void BitModificaCuentaClick();
    void BitGrabaCuentaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* CreaPaginaRecetas();
    QWidget* CreaPaginaHappy();
    QWidget* CreaPaginaTipos();
    QWidget* CreaPaginaColores();
    QWidget* CreaPaginaFotografia();
    QWidget* CreaPaginaContabilidad();
    bool activada_ = false;
    bool avisoVisible_ = false;
    double marginarGuardado_ = 0;
    QString tipoGuardado_;
};
