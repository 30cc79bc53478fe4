// Pieces the touch screens that take orders share: pictures of tiles and tabs
// read from their files, captions fitted to small tiles, and the colours of
// the order grid's lines.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>
#include <QVector>

class EtiquetaPulsable;
class PanelPulsable;
class PedidoMesa;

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

// One menu of the day as its tile shows it: the tile (1 .. 18, the digits of
// its code), the name and the price without its fraction.
struct MenuDelDia {
    int tile;
    QString codigo, nombre;
    double precio;
};

// The menus of the day that fall on a tile, in code order.
QVector<MenuDelDia> MenusDelDia();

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

// The widget's font at a size, bold or not.
QFont LetraPedido(const QWidget* w, int puntos, bool negrita);

// The face of a plain button, for product buttons without a colour of their own.
QColor CaraBotonPedido();

// A colour named as the catalogue keeps it; an empty or unknown name gives siNo.
QColor ColorDeNombre(const QString& nombre, const QColor& siNo);

// The product buttons emptied: pictures, captions and prices cleared and
// hidden, every face back to the plain button face.
void LimpiaBotonesProducto(const QVector<EtiquetaPulsable*>& fotos, const QVector<EtiquetaPulsable*>& titulos,
                           const QVector<EtiquetaPulsable*>& precios, const QVector<PanelPulsable*>& paneles);

// A product button's caption: over a picture, a white strip at lugar; without
// one, the centred name in its text colour, fitted to lugar.
void TituloSobreFoto(QLabel* titulo, const QRect& lugar);
void TituloSinFoto(QLabel* titulo, const QRect& lugar, const QColor& color);

// A product button's price tag: "0" for a button that sells at price 0 or a
// code missing from the catalogue; else the price of the catalogue row on
// which compuesto stands.
QString TextoPrecioBoton(TTable& compuesto, bool existe, const QString& asigna0);

// A product button's caption and price tag for a catalogue code: the name on
// a strip at sobreFoto over the button's picture, or without one the name in
// its text colour fitted to sinFoto; the price tag on top.
void RotulaBotonProducto(QLabel* titulo, QLabel* precio, const QString& codigo, const QString& nombre,
                         const QString& asigna0, bool foto, const QRect& sobreFoto, const QRect& sinFoto);

// The order's work tables, TempPlato (on its display key) and the one for lines taken out.
void CreaTablasPedido(TTable& comanda, QString& nombreComanda, TTable& elimina, QString& nombreElimina);

// The price picker over the notice naming the product; the notice goes when it closes.
void EligePrecioProducto(QLabel* seleccion, QFrame* aviso, const QString& nombre);

// The number keypad, leaving Parametro23 as it was; gives the number typed (0 for none).
int PideNumeroTeclado();

// How many of the current menu line's units a menu swap takes: asked on the
// keypad when the line holds more than one, kept within 1 .. the quantity.
void FijaCantidadCambio(PedidoMesa& pedido);

// Chaining of products: on (asks what to add or take, marks the current
// line) and off; the two buttons swap places.
void EnciendeEncadenamiento(PedidoMesa& pedido, QWidget* btCorte, QWidget* btNoCadena);
void ApagaEncadenamiento(QWidget* btCorte, QWidget* btNoCadena);

// A product chosen on the search screen: false when none was chosen or the
// code is not in the catalogue; the name comes chained when chaining is on.
bool BuscaProductoAyuda(QString& codigo, QString& nombre);

// The reason for taking a line out, picked from the list of removal reasons
// (ElimProd, without maintenance); empty when none was picked.
QString PideMotivoEliminacion();

// The warning of an operation on the selected line given while the order has
// no line yet.
void AvisaPedidoSinLineas();
