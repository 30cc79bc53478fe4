/*
 * Builds the fixed grids of touch widgets for the order screens, hidden notices included, and
 * reports a tap by number through the caller's callback. Three functions create numbered panels
 * with labels inside, connect panel and labels to one handler, and append the pointers to the
 * caller's vectors. Those vectors are not cleared first, so they must arrive empty for index i to
 * hold widget i + 1. The widgets belong to their Qt parents; the vectors merely point at them.
 */
#include "tableservice/ventanapedido.h"

#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/vistapedido.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// Without a focus policy a tap leaves the keyboard focus where it was. The font is set after
// creation because LetraPedido starts from the button's own font and changes its size and weight.
QPushButton* BotonPedido(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda, int puntos)
{
    auto* b = BotonControl(padre, nombre, texto, ayuda);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(LetraPedido(b, puntos, true));
    return b;
}

// The label is a child of the frame, so showing, hiding or raising the returned frame carries the
// text with it. The label's rectangle is relative to the frame: a lugar of 300 x 100 with margen
// 10 gives a text area of 280 x 80 at (10, 10).
QFrame* AvisoPedido(QWidget* padre, const char* nombre, const QString& texto, const QColor& fondo, int puntos,
                    const QRect& lugar, int margen)
{
    auto* f = new QFrame(padre);
    f->setObjectName(QLatin1String(nombre));
    f->setFrameShape(QFrame::Box);
    f->setLineWidth(2);
    f->setGeometry(lugar);
    PintaFondo(f, fondo);
    auto* l = new QLabel(texto, f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(LetraPedido(l, puntos, true));
    l->setGeometry(margen, margen, lugar.width() - 2 * margen, lugar.height() - 2 * margen);
    // A child that was not hidden explicitly would appear as soon as its parent is shown.
    f->hide();
    return f;
}

// Both callbacks are used differently: nombres is called here, once for each tab, while alPulsar
// is kept for later taps.
void CreaPestanasCategoria(QFrame* banda, int ancho, int alto, const std::function<NombresPestana(int)>& nombres,
                           const std::function<void(int)>& alPulsar, QVector<PanelPulsable*>& paneles,
                           QVector<EtiquetaPulsable*>& fotos, QVector<EtiquetaPulsable*>& titulos)
{
    for (int n = 1; n <= 40; ++n) {
        const NombresPestana nombre = nombres(n);
        auto* tab = new PanelPulsable(banda, nombre.panel);
        tab->setFrameShape(QFrame::Panel);
        tab->setFrameShadow(QFrame::Raised);
        // Integer division picks the row and the remainder the column: tab 23 gives 22 % 10 = 2
        // and 22 / 10 = 2, so it sits at (2 * ancho, 2 * alto). The size is one pixel short each
        // way, leaving a gap between neighbours.
        tab->setGeometry(((n - 1) % 10) * ancho, ((n - 1) / 10) * alto, ancho - 1, alto - 1);
        auto* foto = new EtiquetaPulsable(tab, nombre.foto);
        foto->setGeometry(2, 2, ancho - 5, alto - 5);
        foto->setScaledContents(true);
        // Created after the picture with the same rectangle, so Qt stacks the caption above it.
        auto* titulo = new EtiquetaPulsable(tab, QStringLiteral("sCat%1").arg(n));
        titulo->setGeometry(2, 2, ancho - 5, alto - 5);
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setWordWrap(true);
        titulo->setFont(LetraPedido(titulo, 8, true));
        titulo->setStyleSheet(QStringLiteral("color: navy;"));
        // alPulsar is copied into the handler because taps arrive after this function has
        // returned, when the caller's object may be gone. The number is copied too, so each tab
        // keeps its own.
        const auto pulsa = [alPulsar, n] { EjecutaProtegido([&] { alPulsar(n); }); };
        QObject::connect(foto, &EtiquetaPulsable::pulsada, tab, pulsa);
        QObject::connect(titulo, &EtiquetaPulsable::pulsada, tab, pulsa);
        QObject::connect(tab, &PanelPulsable::pulsada, tab, pulsa);
        paneles << tab;
        fotos << foto;
        titulos << titulo;
    }
}

// The tiles and their labels get no geometry here; the caller must place them. nombreFoto needs
// its %1, or the pictures would all share one object name.
void CreaBotonesProducto(QWidget* panel, const QString& nombreFoto, const std::function<void(int)>& alPulsar,
                         QVector<PanelPulsable*>& paneles, QVector<EtiquetaPulsable*>& fotos,
                         QVector<EtiquetaPulsable*>& titulos, QVector<EtiquetaPulsable*>& precios)
{
    for (int p = 1; p <= 80; ++p) {
        auto* tile = new PanelPulsable(panel, QStringLiteral("PnT%1").arg(p));
        tile->setFrameShape(QFrame::Panel);
        tile->setFrameShadow(QFrame::Raised);
        auto* foto = new EtiquetaPulsable(tile, nombreFoto.arg(p));
        foto->setScaledContents(true);
        auto* titulo = new EtiquetaPulsable(tile, QStringLiteral("st%1").arg(p));
        auto* precio = new EtiquetaPulsable(tile, QStringLiteral("stTot%1").arg(p));
        precio->setAlignment(Qt::AlignCenter);
        precio->setFont(LetraPedido(precio, 8, true));
        const auto pulsa = [alPulsar, p] { EjecutaProtegido([&] { alPulsar(p); }); };
        // The labels cover parts of the panel and have their own tap signal, so they are connected
        // as well. The tile is the context object, which ends the connections when it is
        // destroyed.
        for (EtiquetaPulsable* e : {foto, titulo, precio})
            QObject::connect(e, &EtiquetaPulsable::pulsada, tile, pulsa);
        QObject::connect(tile, &PanelPulsable::pulsada, tile, pulsa);
        paneles << tile;
        fotos << foto;
        titulos << titulo;
        precios << precio;
    }
}

void CreaTilesMenuDia(QFrame* panel, int alto, int altoTitulo, const std::function<void(int)>& alPulsar,
                      QVector<PanelPulsable*>& tiles, QVector<EtiquetaPulsable*>& titulos,
                      QVector<EtiquetaPulsable*>& precios, QVector<QLabel*>& codigos)
{
    // Read once, so the panel must already have its final width. Eight pixels stay free at either
    // side: a width of 616 gives columns of 100 and tiles 94 wide.
    const int ancho = (panel->width() - 16) / 6;
    for (int m = 1; m <= 18; ++m) {
        auto* tile = new PanelPulsable(panel, QStringLiteral("vmMenu%1").arg(m));
        tile->setFrameShape(QFrame::Panel);
        tile->setFrameShadow(QFrame::Raised);
        // Tile 8 falls in column 1 of row 1, at x = 8 + ancho and y = 8 + (alto + 8).
        tile->setGeometry(8 + ((m - 1) % 6) * ancho, 8 + ((m - 1) / 6) * (alto + 8), ancho - 6, alto);
        auto* titulo = new EtiquetaPulsable(tile, QStringLiteral("TopMD%1").arg(m));
        titulo->setGeometry(4, 4, ancho - 14, altoTitulo);
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setWordWrap(true);
        titulo->setFont(LetraPedido(titulo, 11, true));
        auto* precio = new EtiquetaPulsable(tile, QStringLiteral("sMMD%1").arg(m));
        // The price starts two pixels under the name and ends six above the tile's edge, so alto
        // must exceed altoTitulo + 12 for it to have any height.
        precio->setGeometry(4, altoTitulo + 6, ancho - 14, alto - altoTitulo - 12);
        precio->setAlignment(Qt::AlignCenter);
        precio->setFont(LetraPedido(precio, 12, true));
        // Holds no text yet; the caller fills it through codigos, and hiding it keeps the code out
        // of sight on the tile.
        auto* codigo = new QLabel(tile);
        codigo->setObjectName(QStringLiteral("lbvmMenu%1").arg(m));
        codigo->hide();
        const auto pulsa = [alPulsar, m] { EjecutaProtegido([&] { alPulsar(m); }); };
        for (EtiquetaPulsable* e : {titulo, precio})
            QObject::connect(e, &EtiquetaPulsable::pulsada, tile, pulsa);
        QObject::connect(tile, &PanelPulsable::pulsada, tile, pulsa);
        tiles << tile;
        titulos << titulo;
        precios << precio;
        codigos << codigo;
    }
}
