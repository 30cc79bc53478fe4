// The access groups ("Mantencion de Grupos de Acceso"): one group per staff
// profile letter, renamed here and given its access string in the permission
// editor TFConfPerfilUsr. Opening and leaving the screen make sure the five
// groups exist (ValidaAdminUser, config/personal.h).
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class TFMntGrpUsr : public QDialog {
    Q_OBJECT
public:
    explicit TFMntGrpUsr(QWidget* parent);
    ~TFMntGrpUsr() override;

    QTableView* DbGrid1;
    QLineEdit* EdBuscar;
    QPushButton* BitBuscar;
    QPushButton* BitModifica;
    QPushButton* BitSalir;
    QLabel* StCodigo;
    QLineEdit* EdCodigo;
    QLabel* StNombre;
    QLineEdit* EdNombre;
    QPushButton* BitPrivilegios;
    QPushButton* BitAcepta;

    QString bDesdeBoton;   // "Modifica" while a group is edited

    void FormCreate();
    void FormActivate();
    void BitModificaClick();
    void BitPrivilegiosClick();
    void BitAceptaClick();
    void BitSalirClick();
    void Busca();
    void MuestraActual();

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Edicion(bool si);
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
    bool validado_ = false;
};
