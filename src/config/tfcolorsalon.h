// The background colour of the table map and the counter screen
// ("Cambia color fondo salon"), kept as a colour name in PGenerales.ColorSalon:
// one of twelve named colours, one chosen in the colour dialog (stored as its
// hexadecimal value), or none.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class QColor;

class TFColorSalon : public QDialog {
    Q_OBJECT
public:
    explicit TFColorSalon(QWidget* parent);

    QLabel* stColorBtn;   // the sample: its text is the name stored
    QPushButton* BitPersonalizado;   // "Colores Personalizados"
    QPushButton* BitQuitar;          // "Quitar Color"
    QPushButton* BitAcepta;

    void FormActivate();
    // A panel's or the dialog's colour into the sample.
    void EligeColor(const QString& nombre);
    void BitPersonalizadoClick();
    void BitQuitarClick();
    void BitAceptaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MuestraMuestra(const QString& nombre);
    bool activada_ = false;
};

// The name stored for a colour of the colour dialog: "$00BBGGRR".
QString NombreColorPersonalizado(const QColor& color);
