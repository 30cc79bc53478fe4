// The background picture of each of the eight salons (PGenerales PathFondo
// for salon 1, PathFondo2 .. PathFondo8 for the others), stored at once.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QVector>

class TFPanelimg : public QDialog {
    Q_OBJECT
public:
    explicit TFPanelimg(QWidget* parent);

    QVector<QLineEdit*> EdPath;          // "Path:" of salons 1 .. 8, index 0 .. 7
    QVector<QToolButton*> SpFoto;        // the picture dialog of each salon
    QVector<QPushButton*> BtQuitaFoto;   // "Quitar Fotografia" of each salon
    QPushButton* BitAcepta;              // "Aceptar"

    // The field of salon n: PathFondo for 1, PathFondo<n> for the others.
    static QString CampoFondo(int n);

    void FormActivate();
    void SpFotoClick(int n);
    void BtQuitaFotoClick(int n);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Graba(int n, const QString& ruta);
    bool activada_ = false;
};
