// The system users ("Mantencion de Usuarios"): the code, name, password and
// access group of each staff row. The password is kept only as a salted hash,
// so "Modifica" cannot show it: its box starts empty, says whether one is set,
// and left empty keeps it. The password alone identifies a person at the
// login, so one held by another person is refused.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class TFMntUsuarios : public QDialog {
    Q_OBJECT
public:
    explicit TFMntUsuarios(QWidget* parent);
    ~TFMntUsuarios() override;

    QTableView* DbGrid1;
    QLineEdit* EdBuscar;
    QPushButton* BitBuscar;
    QPushButton* BitAgrega;
    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitSalir;
    QLabel* StCodigo;
    QLineEdit* EdCodigo;
    QLabel* StNombre;
    QLineEdit* EdNombre;
    QLabel* StClave;
    QLineEdit* EdClave;
    QLabel* LbClaveNumerica;   // "<---- Clave debe ser Numerica."
    QLabel* StPrivilegios;
    QLineEdit* EdPrivilegios;
    QToolButton* SpGrupo;
    QLabel* StNombreGrupo;
    QPushButton* BitAcepta;

    QString bDesdeBoton;   // "Agrega", "Modifica"; empty while browsing

    void FormActivate();
    void BitAgregaClick();
    void BitModificaClick();
    void BitAceptaClick();
    void BitEliminaClick();
    void BitSalirClick();
    void EdCodigoExit();
    void EdClaveExit();
    void SpGrupoClick();
    void Busca();
    void MuestraActual();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Edicion(bool si);
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
    // Whose rights the saves of this screen use: the person working it when
    // it opened (the menu's gate hands it to an administrator).
    QString autor_;
};

// The name of an access group; empty when there is none with that code.
QString NombreGrupoAcceso(const QString& codigo);
