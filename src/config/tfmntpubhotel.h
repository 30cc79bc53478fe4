// The editor of the button panels of the order screens (table ArtPubs, one
// row per button that carries a sale product): 40 categories on a sliding
// strip, 70 buttons of each category on a grid. A button gets a product, a
// caption, a picture and the price-zero mark; a category's buttons can be
// ordered by caption (one transaction); broken picture links, every picture
// or every button can be removed; "Trasp. Tablet" writes the tablets' menu
// files.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QVector>

class TFMntPubHotel : public QDialog {
    Q_OBJECT
public:
    explicit TFMntPubHotel(QWidget* parent);

    static constexpr int kBotones = 80;

    QWidget* PnCategVista;              // the window onto the strip (two rows)
    QFrame* PnCateg;                    // the strip: rows 21-30, 31-40, 1-10, 11-20
    QVector<QPushButton*> BtCateg;      // categories 1 .. 40, index 0 .. 39
    QToolButton* SpBaja;                // slides the strip down: categories 21 .. 40
    QToolButton* SpSube;                // slides it back: categories 1 .. 20
    QVector<QFrame*> PnBoton;           // buttons 1 .. 80, index 0 .. 79
    QVector<QLabel*> ImgBoton;          // picture of each button
    QVector<QLabel*> LbBoton;           // caption of each button

    QFrame* PnEdicion;                  // the edit panel ("Fotografia")
    QLineEdit* EdNombre;                // "Nombre:"
    QLineEdit* EdPath;                  // "Path:"
    QToolButton* SpFoto;
    QLabel* ImgFoto;
    QLabel* LbRegistro;                 // the product's code
    QLabel* LbRegNombre;                // the product's name
    QPushButton* BtSeleccionar;
    QPushButton* BtQuitaRegistro;
    QPushButton* BtQuitaFoto;
    QPushButton* BtAcepta;
    QCheckBox* ChCero;                  // "Asignar Valor cero a este Boton"

    QPushButton* BtSalir;
    QPushButton* BtOrdenar;             // "Ordenar Botones"
    QPushButton* BtEnlace;              // "Quita enlace roto"
    QPushButton* BtTablet;              // "Trasp. Tablet"
    QPushButton* BtQuitaFotos;          // "Quitar fotografias"
    QPushButton* BtLimpiar;             // "Limpiar botonera"
    QLabel* LbProgreso;

    int Categoria() const { return categoria_; }
    int BotonElegido() const { return boton_; }

    void FormActivate();
    void MuestraCategoria(int n);
    void DeslizaCategorias(bool haciaAbajo);
    void EligeBoton(int n);
    void BtSeleccionarClick();
    void SpFotoClick();
    void BtQuitaFotoClick();
    void BtQuitaRegistroClick();
    void BtAceptaClick();
    void BtOrdenarClick();
    void BtEnlaceClick();
    void BtTabletClick();
    void BtQuitaFotosClick();
    void BtLimpiarClick();

    // The missing-picture mark.
    static QPixmap ImagenFaltante();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QString TablaBotones() const;
    void LimpiaGrilla();
    void CierraEdicion();
    void Habilita(bool navegando);

    int categoria_ = 1;
    int boton_ = 0;
    QString codigo_;       // the product assigned in the edit panel
    QString nombreProducto_;
    bool abajo_ = false;   // the strip shows categories 21 .. 40
    bool activada_ = false;
};
