/*
 * Reads the data behind the product and menu buttons, dresses their labels, and runs the small
 * dialogs an order needs. RotulaBotonProducto finds the catalogue row, then picks one of two
 * caption styles and the price text from it; the style without a picture ends in
 * AjustaLetraEtiqueta. The dialogs exchange values through globals such as Parametro23 and
 * CodigoHelp, which must be set before the dialog opens and read after it closes. The catalogue
 * and menu tables are shared through Dt1, so lookups here move their cursor and change their
 * index.
 */
#include "tableservice/vistapedido.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/pedido.h"
#include "tableservice/tfagregaquita.h"
#include "tableservice/tfhelpbuscar.h"
#include "tableservice/tfselecprecios.h"
#include "tableservice/tfselector.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <cmath>

QPixmap LeeImagenArchivo(const QString& archivo)
{
    QImageReader lector(archivo);
    // Applies the orientation stored in the picture's metadata, and has to be set before read().
    lector.setAutoTransform(true);
    const QImage imagen = lector.read();
    return imagen.isNull() ? QPixmap() : QPixmap::fromImage(imagen);
}

// The label needs its final text and size before this call, since both are measured. If no size
// fits, the loop runs out with 6 points set and the text may be cut; a maximo below 6 leaves the
// size alone and just makes the font bold.
void AjustaLetraEtiqueta(QLabel* l, int maximo)
{
    QFont f = l->font();
    f.setBold(true);
    const QStringList palabras = l->text().split(u' ', Qt::SkipEmptyParts);
    for (int puntos = maximo; puntos >= 6; --puntos) {
        f.setPointSize(puntos);
        const QFontMetrics m(f);
        bool cabe = true;
        // Wrapping breaks between words, so one long word could overflow the width while the
        // height still fits. Four pixels of the width are kept spare.
        for (const QString& p : palabras)
            cabe = cabe && m.horizontalAdvance(p) <= l->width() - 4;
        // The 10000 pixel height is room enough for the wrapped text to be measured in full before
        // it is compared with the label.
        cabe = cabe && m.boundingRect(QRect(0, 0, l->width() - 4, 10000), Qt::TextWordWrap, l->text()).height() <=
                           l->height();
        if (cabe)
            break;
    }
    l->setFont(f);
}

void PintaLineasPedido::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const
{
    QStyledItemDelegate::initStyleOption(o, i);
    // Reads another column of the same row. A column of -1 gives an empty text, so tests on a
    // missing column fail quietly.
    const auto dato = [&](int col) { return col < 0 ? QString() : i.sibling(i.row(), col).data().toString(); };
    // The quantity column keeps the base text style; the hurry background further down still
    // applies to it.
    if (i.column() != c_.cantidad) {
        const bool guardada = dato(c_.loaded) == u"1";
        const bool menu = dato(c_.menu) == u"1";
        if (guardada || menu) {
            o->font.setBold(true);
            o->palette.setColor(QPalette::Text, guardada ? (menu ? QColor(147, 0, 0) : QColor(Qt::blue))
                                                         : QColor(0, 128, 0));
        }
        // Tested after the saved and menu colours so that a header's maroon replaces them.
        if (dato(c_.descrip).contains(u'>')) {
            o->font.setBold(true);
            o->font.setPointSize(8);
            o->palette.setColor(QPalette::Text, QColor(128, 0, 0));
        }
    }
    if (c_.urgente >= 0 && dato(c_.urgente) == u"1")
        o->backgroundBrush = QColor(Qt::red);
}

QVector<BotonCategoria> BotonesDeCategoria(TTable& a, int categoria)
{
    QVector<BotonCategoria> botones;
    a.SetIndexFieldNames(QStringLiteral("Categoria;Panel"));
    const QString cat = QString::number(categoria);
    // The key gives just the first field of the index, so the search lands on the category's first
    // row and the rest follow in Panel order. The loop stops at the first row of another category;
    // a category without rows gives an empty list.
    if (a.FindKey({cat}))
        for (; !a.Eof() && a.FieldByName(QStringLiteral("Categoria")).AsString() == cat; a.Next()) {
            const QString imagen = a.FieldByName(QStringLiteral("PathJPG")).AsString().trimmed();
            botones.append({a.FieldByName(QStringLiteral("Panel")).AsInteger(),
                            a.FieldByName(QStringLiteral("Codigo")).AsString(),
                            a.FieldByName(QStringLiteral("Nombre")).AsString(),
                            imagen.isEmpty() ? QString() : RutaArchivoDatos(imagen),
                            a.FieldByName(QStringLiteral("Asigna0")).AsString()});
        }
    return botones;
}

QVector<MenuDelDia> MenusDelDia()
{
    QVector<MenuDelDia> menus;
    TTable& m = Dt1->TMenuDia;
    m.SetIndexFieldNames(QStringLiteral("Codigo"));
    for (m.First(); !m.Eof(); m.Next()) {
        const QString codigo = m.FieldByName(QStringLiteral("Codigo")).AsString();
        // A code without digits converts to 0 and is left out by the range test, as is one above
        // 18. Two codes with the same digits both stay in the list with the same tile.
        const int n = ExtraeDigitos(codigo).toInt();
        if (n >= 1 && n <= 18)
            menus.append({n, codigo, m.FieldByName(QStringLiteral("Nombre")).AsString(),
                          std::trunc(m.FieldByName(QStringLiteral("Precio")).AsFloat())});
    }
    return menus;
}

QFont LetraPedido(const QWidget* w, int puntos, bool negrita)
{
    QFont f = w->font();
    f.setPointSize(puntos);
    f.setBold(negrita);
    return f;
}

QColor CaraBotonPedido() { return QApplication::palette().color(QPalette::Button); }

// Blank names return early; a name that ConvierteColor rejects with EConvertError falls back to
// siNo too, so a bad catalogue entry does not stop the buttons from being drawn.
QColor ColorDeNombre(const QString& nombre, const QColor& siNo)
{
    if (nombre.trimmed().isEmpty())
        return siNo;
    try {
        return ColorBgr(ConvierteColor(nombre.trimmed()));
    } catch (const EConvertError&) {
        return siNo;
    }
}

// The four vectors must hold at least 80 entries in the same order, as CreaBotonesProducto fills
// them when they start empty.
void LimpiaBotonesProducto(const QVector<EtiquetaPulsable*>& fotos, const QVector<EtiquetaPulsable*>& titulos,
                           const QVector<EtiquetaPulsable*>& precios, const QVector<PanelPulsable*>& paneles)
{
    const QColor cara = CaraBotonPedido();
    for (int i = 0; i < 80; ++i) {
        fotos[i]->clear();
        fotos[i]->hide();
        titulos[i]->clear();
        titulos[i]->hide();
        precios[i]->clear();
        precios[i]->hide();
        PintaFondo(paneles[i], cara);
    }
}

// One label may switch between this style and TituloSinFoto as its button changes product, so both
// set frame, alignment, wrapping, colours and font again.
void TituloSobreFoto(QLabel* titulo, const QRect& lugar)
{
    titulo->setGeometry(lugar);
    titulo->setFrameShape(QFrame::Box);
    titulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titulo->setWordWrap(false);
    titulo->setFont(LetraPedido(titulo, 7, false));
    titulo->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
}

void TituloSinFoto(QLabel* titulo, const QRect& lugar, const QColor& color)
{
    titulo->setGeometry(lugar);
    titulo->setFrameShape(QFrame::NoFrame);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    titulo->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(color.name()));
    // Comes last because the fit depends on the new geometry; the text must have been set by the
    // caller.
    AjustaLetraEtiqueta(titulo, 9);
}

QString TextoPrecioBoton(TTable& compuesto, bool existe, const QString& asigna0)
{
    // The price is read only when the digits of asigna0 are exactly "0" and the row exists. After
    // a failed search compuesto does not stand on this product, so its Precio must not be used.
    if (ExtraeDigitos(asigna0) != u"0" || !existe)
        return QStringLiteral("0");
    return QStringLiteral("$ ") +
           FormateaMiles(TextoNumero(std::trunc(compuesto.FieldByName(QStringLiteral("Precio")).AsFloat())));
}

void RotulaBotonProducto(QLabel* titulo, QLabel* precio, const QString& codigo, const QString& nombre,
                         const QString& asigna0, bool foto, const QRect& sobreFoto, const QRect& sinFoto)
{
    TTable& c = Dt1->TCompuesto;
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    // Leaves the shared table on the product's row; the colour and the price below are read from
    // there without another search, so nothing in between may move it.
    const bool existe = c.FindKey({codigo});
    // Set before the style is chosen, because TituloSinFoto measures this text to fit its font.
    titulo->setText(nombre.trimmed());
    titulo->show();
    if (foto)
        TituloSobreFoto(titulo, sobreFoto);
    else
        TituloSinFoto(titulo, sinFoto,
                      ColorDeNombre(existe ? c.FieldByName(QStringLiteral("ColorTxt")).AsString() : QString(),
                                    Qt::black));
    precio->setText(TextoPrecioBoton(c, existe, asigna0));
    precio->show();
    precio->raise();
}

// Each name is generated before its table is opened with it, and is handed back to the caller. The
// display key is set on comanda alone.
void CreaTablasPedido(TTable& comanda, QString& nombreComanda, TTable& elimina, QString& nombreElimina)
{
    nombreComanda = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
    AbreTabla(&comanda, nombreComanda, PathTemporal, 0);
    comanda.SetIndexFieldNames(LlaveTempPlato);
    nombreElimina = GeneraTempPlato({}, PathTemporal);
    AbreTabla(&elimina, nombreElimina, PathTemporal, 0);
}

void EligePrecioProducto(QLabel* seleccion, QFrame* aviso, const QString& nombre)
{
    seleccion->setText(nombre);
    aviso->show();
    aviso->raise();
    // The destructor hides the notice on leaving the function, even when the price dialog ends
    // with an exception.
    struct Oculta {
        QFrame* f;
        ~Oculta() { f->hide(); }
    } oculta{aviso};
    MuestraForma<TFSelecPrecios>();
}

int PideNumeroTeclado()
{
    const QString guardado = Parametro23;
    // Starting from "0" makes a keypad closed without a number give 0; text that is not a whole
    // number also converts to 0. The former value is put back after the result is read.
    Parametro23 = QStringLiteral("0");
    MuestraForma<TFSelector>();
    const int n = Parametro23.toInt();
    Parametro23 = guardado;
    return n;
}

// A quantity of 1 or less returns without touching iMenuCambio. With 5 units, typing 8 gives 5,
// typing 3 gives 3, and closing the keypad without a number gives 1.
void FijaCantidadCambio(PedidoMesa& pedido)
{
    const int cantidad = int(NumeroTexto(pedido.Campo(QStringLiteral("Cantidad")), 0));
    if (cantidad <= 1)
        return;
    int n = PideNumeroTeclado();
    if (n > cantidad)
        n = cantidad;
    if (n <= 0)
        n = 1;
    pedido.iMenuCambio = n;
}

// The flag is raised before the dialog opens, and the line is marked after it closes, when the
// choice has been made.
void EnciendeEncadenamiento(PedidoMesa& pedido, QWidget* btCorte, QWidget* btNoCadena)
{
    EncadenamientoActivo = QStringLiteral("1");
    btCorte->hide();
    btNoCadena->show();
    MuestraForma<TFAgregaQuita>();
    pedido.MarcaEncadenamiento();
}

// Resets the mode along with the flag, so the last choice does not carry over. No order is passed
// in: lines already marked stay as they are.
void ApagaEncadenamiento(QWidget* btCorte, QWidget* btNoCadena)
{
    EncadenamientoActivo = QStringLiteral("0");
    ModoEncadenamiento = QStringLiteral("*");
    btCorte->show();
    btNoCadena->hide();
}

bool BuscaProductoAyuda(QString& codigo, QString& nombre)
{
    // Cleared so that a code left by an earlier search cannot pass for a new choice.
    CodigoHelp.clear();
    MuestraForma<TFHelpBuscar>();
    codigo = CodigoHelp;
    TTable& c = Dt1->TCompuesto;
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    // On false, codigo may still hold the unknown code, while nombre keeps what the caller had.
    if (codigo.isEmpty() || !c.FindKey({codigo}))
        return false;
    nombre = c.FieldByName(QStringLiteral("Nombre")).AsString();
    if (EncadenamientoActivo == u"1")
        nombre = PedidoMesa::NombreEncadenado(nombre);
    return true;
}

// The help screen takes its table and options from these globals, so they are set before it opens.
// Clearing CodigoHelp is what lets an empty result mean that no reason was picked.
QString PideMotivoEliminacion()
{
    ModoLlamada.clear();
    HelpConMantencion = 0;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("ElimProd");
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    return CodigoHelp;
}

// Only informs: the caller has to check for lines and leave the operation itself.
void AvisaPedidoSinLineas()
{
    Mensajes::Aviso(QStringLiteral(
        "** Problema:\n\rDebe haber a lo menos un producto asociado a la comanda antes de usar esta opcion.\n\r"
        "\n\r** Solucion:\n\rSeleccione un producto de la botonera y vuelva a usar esta opcion."));
}
