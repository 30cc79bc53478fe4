// Two small dialogs of the purchase lines.
//
// "Ingreso a Inventario" (TFIngInventario) creates a stock article on the spot
// for a code a purchase line names and the stock table lacks: a name, a price
// and its classification; the rest starts at zero (one sale unit per purchase
// unit, so what is bought of it reaches the stock). In: Parametro11 the code.
//
// "Informacion sobre existencia" (TFInformeExistencia) tells that a purchase
// would leave an article above its maximum stock (ExistenciaArticulo,
// CantidadTransaccion, ExistenciaLimite); it only informs.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFIngInventario : public QDialog {
    Q_OBJECT
public:
    explicit TFIngInventario(QWidget* parent);

    QLineEdit* EdCodigo;
    QLineEdit* EdNombre;
    QLineEdit* EdPrecio1;
    QLineEdit* EdFamilias;
    QToolButton* BitFamilias;
    QLabel* StFamilia;
    QLineEdit* EdRubros;
    QToolButton* BitRubros;
    QLabel* StRubro;
    QLineEdit* EdMarcas;
    QToolButton* BitMarcas;
    QLabel* StMarca;
    QLineEdit* EdModelos;
    QPushButton* BitAceptar;
    QPushButton* BitAbandona;

    void FormActivate();
    bool EdFamiliasExit();
    bool EdRubrosExit();
    void EdPrecio1Exit();
    // "Familias", "Rubros" or "Marcas".
    void Busca(const QString& tabla);
    void BitAceptarClick();
    void BitAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};

class TFInformeExistencia : public QDialog {
    Q_OBJECT
public:
    explicit TFInformeExistencia(QWidget* parent);

    QLabel* StTitulo;
    QLabel* StExistencia;
    QLabel* StCantidad;
    QLabel* StSaldo;
    QLabel* StPermitido;
    QPushButton* BitAceptar;

    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
