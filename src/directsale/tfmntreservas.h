// The reservation book ("Mantencion de Reservas"): the reservations in number
// order, to add, change, delete and mark them (a click on the grid toggles
// Estado); confirmed ones are drawn on red.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFMntReservas : public QDialog {
    Q_OBJECT
public:
    explicit TFMntReservas(QWidget* parent);
    ~TFMntReservas() override;

    QTableView* DBGrid1;
    ModeloTabla* Modelo = nullptr;
    QWidget* PnDatos;   // the read-only fields
    QLabel* stFecha;
    QLabel* stNombre;
    QLabel* stHora;
    QLabel* stComensales;
    QLabel* stTelefono;
    QLabel* stMesa;
    QLabel* stObs;
    QLabel* stReservaPor;
    QLabel* lbFumadores;
    QLabel* lbNoFumadores;
    QLabel* lbCena;
    QLabel* lbAlmuerzo;
    QWidget* PnEdicion;
    QLineEdit* EdFecha;
    QLineEdit* EdNombre;
    QLineEdit* EdHora;
    QLineEdit* EdNPersonas;
    QLineEdit* EdTelefono;
    QLineEdit* EdMesa;
    QLineEdit* EdObs;
    QLineEdit* EdReservaPor;
    QRadioButton* rbCena;
    QRadioButton* rbAlmuerzo;
    QRadioButton* rbFumadores;
    QRadioButton* rbNoFumadores;
    QLabel* lbBuscar;
    QLineEdit* EdiNombre;
    QPushButton* BitBuscar;
    QPushButton* BitAgrega;
    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitAbandona;
    QPushButton* BitAceptar;
    QTimer* Timer1;
    QString bDesdeBoton;   // "Agrega" or "Modifica"

    void FormActivate();
    void BitAgregaClick();
    void BitModificaClick();
    void BitAceptarClick();
    void BitEliminaClick();
    void BitAbandonaClick();
    void DBGrid1CellClick(int fila);
    void EdiNombreClick();
    void Busca();
    void ValidaFechaEdicion();
    void MuestraActual();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Edicion(bool si);
    bool activada_ = false;
};
