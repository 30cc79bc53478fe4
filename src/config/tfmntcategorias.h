// The names of the forty button categories of the order screens and the
// picture of each category button, kept in PGenerales (Categ1 .. Categ40,
// PathJPG1 .. PathJPG40). Names are stored by "Ok."; a picture is stored at
// once when confirmed on its page.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QVector>

class TFMntCategorias : public QDialog {
    Q_OBJECT
public:
    explicit TFMntCategorias(QWidget* parent);

    QVector<QLineEdit*> EdCateg;      // "Com. Categoria 1:" .. 40, index 0 .. 39
    QVector<QToolButton*> BtFoto;     // picture buttons "1" .. "40"
    QFrame* PnFotografia;             // the picture page
    QLineEdit* EdPathFoto;            // "Path:"
    QToolButton* SpBuscaFoto;         // opens the picture dialog
    QLabel* ImgFoto;
    QPushButton* BtQuitaFoto;         // "Quitar Fotografia"
    QPushButton* BtAceptaFoto;        // "Aceptar"
    QPushButton* BitOk;               // "Ok."
    QPushButton* BitAbandona;         // "Abandona"
    QPushButton* BtDefecto;           // "Asignar Categorias x defecto"
    QPushButton* BtEnlaces;           // "Quitar enlaces rotos"
    QLabel* LbProgreso;
    QPushButton* BtQuitaFotos;        // "Quitar fotografias"
    QPushButton* BtLimpia;            // "Limpiar Categorias"

    // The category whose picture is being edited, 0 when none.
    int iSelBoton = 0;

    void FormActivate();
    void BtFotoClick(int n);
    void SpBuscaFotoClick();
    void BtAceptaFotoClick();
    void BtQuitaFotoClick();
    void BitOkClick();
    void BtDefectoClick();
    void BtEnlacesClick();
    void BtQuitaFotosClick();
    void BtLimpiaClick();

    // The twenty default names of categories 1 .. 20.
    static QStringList NombresPorDefecto();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void MuestraFotoBoton(int n);
    void GrabaFoto(int n, const QString& ruta);
    bool activada_ = false;
};
