// The recipe line pickers: the choice between a stock article and a
// sub-recipe (TFSel_Prod_Receta), the picker that opens the lookup of the
// chosen kind and asks for the quantity (TFAgregaProducto), and the lookups of
// sub-recipes (TFHelpRecetas) and of sale products (TFHelpPlatosPrep).
//
// Everything travels in the program-wide variables: ModoLlamada and
// Parametro29 answer the choice ("M", "R"; "0" abandoned), the picker answers
// CodigoHelp, Parametro3 (the quantity as typed) and Parametro4 (the unit).
// A picker abandoned, or whose lookup was closed without a choice, leaves
// Parametro3 empty and CodigoHelp empty: the editors add no line then.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class TFSel_Prod_Receta : public QDialog {
    Q_OBJECT
public:
    explicit TFSel_Prod_Receta(QWidget* parent);

    QPushButton* BitMateriaPrima;
    QPushButton* BitReceta;
    QPushButton* BitAbandona;

    void FormActivate();
    void BitMateriaPrimaClick();
    void BitRecetaClick();
    void BitAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};

class TFAgregaProducto : public QDialog {
    Q_OBJECT
public:
    explicit TFAgregaProducto(QWidget* parent);

    QLabel* StCodigo;
    QLabel* StNombre;
    QLineEdit* EdCantidad;
    QLabel* StUnidad;
    QComboBox* CbUnidad;   // hidden, as the original's; its text is the unit returned
    QPushButton* BitOk;
    QPushButton* BitAbandona;

    // Opens the lookup of the mode once, when the dialog is first shown.
    void FormActivate();
    void MuestraElegido();
    void CalculaUnidad();
    void BitOkClick();
    void BitAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};

// The body of the two recipe lookups: a list by name with typed search, a
// panel of the current row, "Ok.", "Imprime" and "Salir".
class AyudaRecetaBase : public QDialog {
    Q_OBJECT
public:
    AyudaRecetaBase(QWidget* parent, TTable& tabla, const QString& titulo, bool conPrecio);
    ~AyudaRecetaBase() override;

    QLabel* StNombre;
    QLabel* StPrecio;
    QLabel* StRubro;
    QLabel* StFamilia;
    QLineEdit* EdiNombre;
    QTableView* DbGrilla;
    QPushButton* BitSalir;
    QPushButton* BitImprime;
    QPushButton* BitOk;
    QTimer* Timer1;
    ModeloTabla* Modelo = nullptr;

    void FormActivate();
    void Busca();
    void DbGrillaKeyPress(QChar tecla);
    bool DbGrillaKeyDown(int tecla);
    bool EdiNombreKeyDown(int tecla);
    void MuestraDetalle();
    void Elige();
    void BitSalirClick();
    void BitImprimeClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;

private:
    TTable& tabla_;
    bool conPrecio_;
    bool activada_ = false;
    bool porCodigo_ = false;   // "Ok." and "Salir" give the order by code back
};

class TFHelpRecetas : public AyudaRecetaBase {
    Q_OBJECT
public:
    explicit TFHelpRecetas(QWidget* parent);
};

class TFHelpPlatosPrep : public AyudaRecetaBase {
    Q_OBJECT
public:
    explicit TFHelpPlatosPrep(QWidget* parent);
};
