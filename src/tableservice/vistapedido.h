// Pieces the touch screens that take orders share: pictures of tiles and tabs
// read from their files, captions fitted to small tiles, and the colours of
// the order grid's lines.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>
#include <QVector>

class QLabel;
class TTable;

// One product button of a category, as the button panels place it.
struct BotonCategoria {
    int panel;         // 1 .. 80 on the screen
    QString codigo, nombre;
    QString imagen;    // the picture file made local (relative names inside the data folder); empty for none
    QString asigna0;   // "1": the button sells at price 0
};

// The buttons of one category: a key range of the panel table (at most 80
// rows), never the whole table. The table's order is left on Categoria;Panel.
QVector<BotonCategoria> BotonesDeCategoria(TTable& artPubs, int categoria);

// A picture file as a pixmap; an unreadable file gives an empty one.
QPixmap LeeImagenArchivo(const QString& archivo);

// The largest bold size, from maximo down to 6 points, at which every word of
// the label's text fits its width and the wrapped text its height.
void AjustaLetraEtiqueta(QLabel* l, int maximo);

// The colours of an order grid's lines: saved lines blue, saved menu lines
// dark red, new menu lines green, menu headers (">" in the name) maroon, and
// with a hurry column a hurried line on red. The columns name where the grid
// model keeps each value; -1 for a column it lacks.
class PintaLineasPedido : public QStyledItemDelegate {
public:
    struct Columnas {
        int cantidad, descrip, loaded, menu, urgente;
    };
    PintaLineasPedido(QObject* padre, Columnas columnas) : QStyledItemDelegate(padre), c_(columnas) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override;

private:
    Columnas c_;
};
