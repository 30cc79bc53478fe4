// The salon layout editor: the tables of one salon as icons over its
// background picture. The user drags them into place and hides the tables the
// salon does not use; "Grabar" stores every position and hidden table in
// Mesas (Top, Left, Estado) in one transaction. "Mostrar" shows and stores
// every table of the salon at once.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QPoint>
#include <QVector>

class TFMntSalon : public QDialog {
    Q_OBJECT
public:
    explicit TFMntSalon(QWidget* parent);

    static constexpr int kMesas = 110;

    QLabel* ImgFondo;                 // the salon's background
    QVector<QFrame*> PnMesa;          // icons of tables 1 .. 110, index 0 .. 109
    QVector<QLabel*> ImgMesa;         // the picture of each icon
    QPushButton* BtSalones;           // opens the salon selector
    QFrame* PnSalones;                // "Seleccion de Salones"
    QVector<QPushButton*> BtSalon;    // "Salon 1" .. "Salon 8"
    QPushButton* BtMostrar;           // "Mostrar"
    QPushButton* BtGrabar;            // "Grabar"
    QPushButton* BtAbandona;          // "Abandona"

    // The salon whose selector is highlighted.
    int sPincho = 1;

    // The default place of table n (1 .. 110).
    static QPoint LugarPorDefecto(int n);
    // True when table n of the current salon has a row in Mesas.
    bool ExisteMesa(int n) const { return existe_.value(n - 1); }

    void EligeSalon(int n);
    void CargaMesas();
    void MuestraFondo();
    void OcultaMesa(int n);
    void BtMostrarClick();
    void BtGrabarClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QVector<bool> existe_;
    QVector<QString> codigos_;   // the stored code of each table shown
    QFrame* arrastrada_ = nullptr;
    QPoint agarre_;
};
