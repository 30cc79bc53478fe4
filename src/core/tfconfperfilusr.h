// The editor of one access group's access string: a check box per top menu and
// per numbered menu item, in panels laid out like the main menu. The caller
// positions LoginsGrps on the group and puts its code and name in ModoLlamada.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QHash>
#include <QVector>

class TFConfPerfilUsr : public QDialog {
    Q_OBJECT
public:
    explicit TFConfPerfilUsr(QWidget* parent);

    QCheckBox* ChM1;
    QCheckBox* ChM2;
    QCheckBox* ChM3;
    QCheckBox* ChM4;
    QCheckBox* ChM5;
    QCheckBox* ChM6;
    QCheckBox* ChM7;
    QLabel* PnCargaCnfg;
    QPushButton* BitBtn1;   // "&Grabar"
    QPushButton* BitBtn2;   // "&Abandona"

    // The working access string: built from the boxes when saving.
    QString Permisos;

    void FormActivate();
    void CargaCfg();
    void BitBtn1Click();

    // A branch panel by name ("PnA1", "PnE6"); nullptr when none.
    QFrame* Panel(const QString& nombre) const;
    // Every branch panel, and the boxes of the access string ("Chb..." names).
    QVector<QFrame*> Paneles() const { return paneles_; }
    QVector<QCheckBox*> CajasItems() const { return cajas_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QCheckBox* CreaCaja(QFrame* panel, const QString& nombre, const QString& titulo);
    void Conecta(QCheckBox* caja, const QString& panel);
    void OcultaPaneles(const QString& excepto = {});
    void AbreRama(QCheckBox* caja, const QString& primerNivel, const QString& panel);

    QVector<QCheckBox*> menus_;
    QVector<QCheckBox*> cajas_;
    QVector<QFrame*> paneles_;
    QHash<QString, QFrame*> porNombre_;
    QString codigoGrupo_;
    QString autor_;   // whose rights the save uses: the person working it when it opened
    bool activada_ = false;
};
