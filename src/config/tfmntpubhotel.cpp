/*
 * Lets the user lay out a sales button grid: forty categories, each with numbered buttons that
 * carry a product, a caption and optionally a picture. Choosing a category reads its rows from the
 * button table and paints them. Releasing the mouse on a button opens the edit panel for that
 * category and panel number and locks the rest of the grid until the panel is accepted. The
 * current category, the button under edit and the chosen product are kept as members, and the
 * handlers build their table keys from them. The bottom bar sorts the current category, or strips
 * pictures and rows across all categories. Each operation opens its own cursor, and most end by
 * repainting the current category from the table.
 */
#include "config/tfmntpubhotel.h"

#include "config/imagenesconfig.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/tablet.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/imagenfaltante.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QFontMetrics>
#include <QToolButton>

#include <algorithm>

namespace tfmntpubhotel_detail {

constexpr int kIzquierda = 6;
constexpr int kCategAncho = 79;
constexpr int kCategAlto = 60;
// The strip starts at y 2 and is 120 pixels tall, so it ends at 122; the grid starts at 2 * 60 + 8
// = 128.
constexpr int kGrillaArriba = 2 * kCategAlto + 8;
// Seven rows of ten. The hidden panels still exist, so any list of panels can be indexed by panel
// number - 1 without a special case.
constexpr int kBotonesVisibles = 70;
const QColor kCategoriaActual(0xC1, 0xFF, 0xFF);

// The strip's row of category n: 21-30, 31-40, 1-10, 11-20 from the top.
int FilaCategoria(int n)
{
    const int i = n - 1;
    return i >= 20 ? (i - 20) / 10 : 2 + i / 10;
}

// Gives the top left corner of button n, ten to a row. Button 20 lands at x 6 + 9 * 79 + 2 = 719,
// y 128 + 80 + 2 = 210. Button 21 lands at x 8, y 128 + 160 + 6 = 294, just clear of the frame,
// which ends at 128 + 164 = 292.
QPoint LugarBoton(int n)
{
    const int i = n - 1;
    // Buttons 21 and on lie below the framed block of 1-20.
    return {kIzquierda + (i % 10) * 79 + 2, kGrillaArriba + (i / 10) * 80 + (i >= 20 ? 6 : 2)};
}

// The caption's font, from the widget's own size down to 6 points, at the
// largest size where the longest word fits the width and, when it wraps, the
// whole caption the height: "NAPOLITANA" on a button 74 pixels wide.
void AjustaFuenteCaption(QWidget* w, const QString& texto, int ancho, int alto, bool negrita, bool envuelve)
{
    // The search starts from the parent's font, not the widget's own, because the widget may still
    // hold the reduced size of an earlier call; starting from that, captions could shrink but
    // never grow back when the category changes.
    QFont f = w->parentWidget() ? w->parentWidget()->font() : w->font();
    f.setBold(negrita);
    const QStringList palabras = texto.split(u' ', Qt::SkipEmptyParts);
    // Steps down half a point at a time and stops at the first size that fits. If none does, the
    // last size tried stays, so a very long caption can still be cut off. A font defined in pixels
    // reports -1 points, skips the loop and only has its weight changed.
    for (double puntos = f.pointSizeF(); puntos >= 6; puntos -= 0.5) {
        f.setPointSizeF(puntos);
        const QFontMetrics m(f);
        int mayor = 0;
        for (const QString& p : palabras)
            mayor = std::max(mayor, m.horizontalAdvance(p));
        // When wrapping, the longest word must fit by itself, since word wrap does not split
        // words. The measuring rectangle is ten times the allowed height so that the text reports
        // its real wrapped height. Without wrapping only the width counts and alto is ignored.
        const bool cabe = envuelve ? mayor <= ancho &&
                                         m.boundingRect(QRect(0, 0, ancho, 10 * alto), Qt::TextWordWrap, texto).height() <= alto
                                   : m.horizontalAdvance(texto) <= ancho;
        if (cabe)
            break;
    }
    w->setFont(f);
}

}  // namespace tfmntpubhotel_detail

QPixmap TFMntPubHotel::ImagenFaltante() { return CruzImagenFaltante(); }

TFMntPubHotel::TFMntPubHotel(QWidget* parent) : QDialog(parent)
{
    namespace d = tfmntpubhotel_detail;
    setObjectName(QStringLiteral("FMntPubHotel"));
    setWindowTitle(QStringLiteral("Mantencion de Pub's"));

    // ---- category strip
    PnCategVista = new QWidget(this);
    PnCategVista->setObjectName(QStringLiteral("PnCategVista"));
    // This viewport is two rows high and clips its child, which holds all four rows; scrolling is
    // done by moving the child inside it.
    PnCategVista->setGeometry(d::kIzquierda, 2, 10 * d::kCategAncho, 2 * d::kCategAlto);
    PnCateg = new QFrame(PnCategVista);
    PnCateg->setObjectName(QStringLiteral("PnCateg"));
    // At y -120 rows 2 and 3 fall inside the viewport, so categories 1-20 show. This start
    // position has to agree with abajo_ being false.
    PnCateg->setGeometry(0, -2 * d::kCategAlto, 10 * d::kCategAncho, 4 * d::kCategAlto);
    for (int n = 1; n <= 40; ++n) {
        auto* b = new QPushButton(PnCateg);
        b->setObjectName(QStringLiteral("BtCateg%1").arg(n));
        b->setGeometry(((n - 1) % 10) * d::kCategAncho, d::FilaCategoria(n) * d::kCategAlto, d::kCategAncho - 1,
                       d::kCategAlto - 2);
        b->setIconSize(QSize(24, 24));
        b->setAutoDefault(false);
        // Without focus the forty buttons stay out of the tab chain, which Enter also follows
        // through keyPressEvent.
        b->setFocusPolicy(Qt::NoFocus);
        BtCateg << b;
        // n is captured by value, so each button keeps its own category number after the loop
        // moves on.
        connect(b, &QPushButton::clicked, this, [this, n] { EjecutaProtegido([this, n] { MuestraCategoria(n); }); });
    }
    SpSube = new QToolButton(this);
    SpSube->setObjectName(QStringLiteral("SpSube"));
    SpSube->setArrowType(Qt::UpArrow);
    SpSube->setGeometry(d::kIzquierda + 10 * d::kCategAncho + 4, 2, 40, d::kCategAlto - 2);
    SpBaja = new QToolButton(this);
    SpBaja->setObjectName(QStringLiteral("SpBaja"));
    SpBaja->setArrowType(Qt::DownArrow);
    SpBaja->setGeometry(d::kIzquierda + 10 * d::kCategAncho + 4, d::kCategAlto + 2, 40, d::kCategAlto - 2);
    connect(SpBaja, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { DeslizaCategorias(true); }); });
    connect(SpSube, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { DeslizaCategorias(false); }); });

    // ---- button grid
    auto* bloque = new QFrame(this);
    bloque->setFrameShape(QFrame::Box);
    bloque->setGeometry(d::kIzquierda, d::kGrillaArriba, 10 * 79 + 4, 2 * 80 + 4);
    // Lists are filled in order of n, so index n - 1 in PnBoton, ImgBoton and LbBoton refers to
    // the same button; eventFilter and MuestraCategoria depend on that.
    for (int n = 1; n <= kBotones; ++n) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("PnBoton%1").arg(n));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setGeometry(QRect(d::LugarBoton(n), QSize(78, 80)));
        panel->setAutoFillBackground(true);
        auto* foto = new QLabel(panel);
        foto->setObjectName(QStringLiteral("ImgBoton%1").arg(n));
        foto->setGeometry(15, 8, 48, 48);
        foto->setAlignment(Qt::AlignCenter);
        auto* titulo = new QLabel(panel);
        titulo->setObjectName(QStringLiteral("LbBoton%1").arg(n));
        titulo->setWordWrap(true);
        titulo->hide();
        // The picture and caption cover much of the panel and receive the mouse events there, so
        // all three widgets need the filter for the whole button to respond.
        for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(foto), static_cast<QWidget*>(titulo)})
            w->installEventFilter(this);
        // The editor keeps buttons 71 to 80 hidden.
        panel->setVisible(n <= d::kBotonesVisibles);
        PnBoton << panel;
        ImgBoton << foto;
        LbBoton << titulo;
    }

    // ---- edit panel
    PnEdicion = new QFrame(this);
    PnEdicion->setObjectName(QStringLiteral("PnEdicion"));
    PnEdicion->setFrameShape(QFrame::StyledPanel);
    // Starts at x 6 + 790 + 12 = 808 with a width of 1010 - 812 = 198, so it ends at 1006, inside
    // the form's fixed width of 1012.
    PnEdicion->setGeometry(d::kIzquierda + 10 * 79 + 12, d::kGrillaArriba, 1010 - (d::kIzquierda + 10 * 79 + 16), 480);
    EdNombre = new QLineEdit(PnEdicion);
    EdNombre->setObjectName(QStringLiteral("EdNombre"));
    EdNombre->setMaxLength(45);
    EdPath = new QLineEdit(PnEdicion);
    EdPath->setObjectName(QStringLiteral("EdPath"));
    // The path changes only through the picture chooser, the remove buttons or loading a row,
    // never by typing.
    EdPath->setReadOnly(true);
    SpFoto = new QToolButton(PnEdicion);
    SpFoto->setObjectName(QStringLiteral("SpFoto"));
    SpFoto->setText(QStringLiteral("..."));
    ImgFoto = new QLabel(PnEdicion);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setFixedSize(64, 64);
    ImgFoto->setFrameShape(QFrame::Box);
    ImgFoto->setAlignment(Qt::AlignCenter);
    auto* nota = new QLabel(QStringLiteral("La imagen debe ser un BMP de 256 colores como maximo y de 48 x 48."),
                            PnEdicion);
    nota->setWordWrap(true);
    LbRegistro = new QLabel(PnEdicion);
    LbRegistro->setObjectName(QStringLiteral("LbRegistro"));
    LbRegNombre = new QLabel(PnEdicion);
    LbRegNombre->setObjectName(QStringLiteral("LbRegNombre"));
    LbRegNombre->setWordWrap(true);
    BtSeleccionar = new QPushButton(QStringLiteral("Seleccionar"), PnEdicion);
    BtSeleccionar->setObjectName(QStringLiteral("BtSeleccionar"));
    BtQuitaRegistro = new QPushButton(QStringLiteral("Quitar Registro"), PnEdicion);
    BtQuitaRegistro->setObjectName(QStringLiteral("BtQuitaRegistro"));
    BtQuitaFoto = new QPushButton(QStringLiteral("Quitar Fotografia"), PnEdicion);
    BtQuitaFoto->setObjectName(QStringLiteral("BtQuitaFoto"));
    BtAcepta = new QPushButton(QStringLiteral("Aceptar"), PnEdicion);
    BtAcepta->setObjectName(QStringLiteral("BtAcepta"));
    ChCero = new QCheckBox(QStringLiteral("Asignar Valor cero a este Boton"), PnEdicion);
    ChCero->setObjectName(QStringLiteral("ChCero"));
    auto* lEd = new QGridLayout(PnEdicion);
    lEd->addWidget(new QLabel(QStringLiteral("Fotografia"), PnEdicion), 0, 0, 1, 2);
    lEd->addWidget(new QLabel(QStringLiteral("Nombre:"), PnEdicion), 1, 0, 1, 2);
    lEd->addWidget(EdNombre, 2, 0, 1, 2);
    lEd->addWidget(new QLabel(QStringLiteral("Path:"), PnEdicion), 3, 0, 1, 2);
    lEd->addWidget(EdPath, 4, 0);
    lEd->addWidget(SpFoto, 4, 1);
    lEd->addWidget(ImgFoto, 5, 0, 1, 2, Qt::AlignHCenter);
    lEd->addWidget(nota, 6, 0, 1, 2);
    lEd->addWidget(new QLabel(QStringLiteral("Registro:"), PnEdicion), 7, 0, 1, 2);
    lEd->addWidget(LbRegistro, 8, 0, 1, 2);
    lEd->addWidget(LbRegNombre, 9, 0, 1, 2);
    lEd->addWidget(BtSeleccionar, 10, 0, 1, 2);
    lEd->addWidget(BtQuitaRegistro, 11, 0, 1, 2);
    lEd->addWidget(BtQuitaFoto, 12, 0, 1, 2);
    lEd->addWidget(ChCero, 13, 0, 1, 2);
    lEd->addWidget(BtAcepta, 14, 0, 1, 2);
    lEd->setRowStretch(15, 1);
    lEd->setContentsMargins(6, 6, 6, 6);
    // The panel is narrow: the longest caption takes a smaller font.
    d::AjustaFuenteCaption(ChCero, ChCero->text(), PnEdicion->width() - 12 - 24, 20, false, false);
    PnEdicion->hide();

    // ---- bottom bar
    const int abajo = d::kGrillaArriba + 7 * 80 + 10;
    auto* barra = new QWidget(this);
    // The bar's top is 128 + 560 + 10 = 698, below the last visible row of buttons, which ends at
    // 128 + 480 + 6 + 80 = 694.
    barra->setGeometry(d::kIzquierda, abajo, 1000, 40);
    auto* lBarra = new QHBoxLayout(barra);
    lBarra->setContentsMargins(0, 0, 0, 0);
    const auto boton = [barra, lBarra](const char* nombre, const char* texto) {
        auto* b = new QPushButton(QString::fromLatin1(texto), barra);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoDefault(false);
        b->setMinimumHeight(34);
        lBarra->addWidget(b);
        return b;
    };
    BtSalir = boton("BtSalir", "Salir");
    BtOrdenar = boton("BtOrdenar", "Ordenar Botones");
    BtEnlace = boton("BtEnlace", "Quita enlace roto");
    BtTablet = boton("BtTablet", "Trasp. Tablet");
    BtQuitaFotos = boton("BtQuitaFotos", "Quitar fotografias");
    BtLimpiar = boton("BtLimpiar", "Limpiar botonera");
    LbProgreso = new QLabel(barra);
    LbProgreso->setObjectName(QStringLiteral("LbProgreso"));
    LbProgreso->setMinimumWidth(120);
    LbProgreso->hide();
    lBarra->addWidget(LbProgreso);
    lBarra->addStretch(1);
    for (QPushButton* b : {BtSeleccionar, BtQuitaRegistro, BtQuitaFoto, BtAcepta})
        b->setAutoDefault(false);

    // Leaving needs no save step: accepted buttons are already in the table. This button stays
    // enabled during an edit, and leaving then drops whatever has not been accepted.
    connect(BtSalir, &QPushButton::clicked, this, &QDialog::reject);
    AlPulsar(BtOrdenar, this, &TFMntPubHotel::BtOrdenarClick);
    AlPulsar(BtEnlace, this, &TFMntPubHotel::BtEnlaceClick);
    AlPulsar(BtTablet, this, &TFMntPubHotel::BtTabletClick);
    AlPulsar(BtQuitaFotos, this, &TFMntPubHotel::BtQuitaFotosClick);
    AlPulsar(BtLimpiar, this, &TFMntPubHotel::BtLimpiarClick);
    AlPulsar(BtSeleccionar, this, &TFMntPubHotel::BtSeleccionarClick);
    AlPulsar(SpFoto, this, &TFMntPubHotel::SpFotoClick);
    AlPulsar(BtQuitaFoto, this, &TFMntPubHotel::BtQuitaFotoClick);
    AlPulsar(BtQuitaRegistro, this, &TFMntPubHotel::BtQuitaRegistroClick);
    AlPulsar(BtAcepta, this, &TFMntPubHotel::BtAceptaClick);

    setFixedSize(1012, abajo + 44);
}

// Every cursor this form opens on the buttons takes its name from here, so display, editing and
// the bulk actions work on the same table. The name is read anew on each call, with a fallback
// when the data module has none.
QString TFMntPubHotel::TablaBotones() const
{
    // The data module's table: ArtPubs, or ArtPubs2 with the alternative recipes.
    return Dt1->TArtPubs.TableName.isEmpty() ? QStringLiteral("ArtPubs") : Dt1->TArtPubs.TableName;
}

void TFMntPubHotel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Loads the names and pictures of the categories from the numbered configuration fields Categ1 to
// Categ40 and PathJPG1 to PathJPG40, then shows category 1. Category data is read only here;
// MuestraCategoria changes colour and weight but not text.
void TFMntPubHotel::FormActivate()
{
    for (int n = 1; n <= 40; ++n) {
        QPushButton* b = BtCateg[n - 1];
        b->setText(CampoPGenerales(QStringLiteral("Categ%1").arg(n)).trimmed());
        const QPixmap foto = ImagenConfig(CampoPGenerales(QStringLiteral("PathJPG%1").arg(n)));
        b->setIcon(foto.isNull() ? QIcon() : QIcon(foto));
        // Room for the name beside the picture, bold as the current category.
        const int ancho = b->width() - 10 - (foto.isNull() ? 0 : b->iconSize().width() + 4);
        // With a picture the name gets 78 - 10 - 28 = 40 pixels, without one 68. It is measured in
        // bold, so the size found here still fits when MuestraCategoria turns the button bold.
        tfmntpubhotel_detail::AjustaFuenteCaption(b, b->text(), ancho, b->height(), true, false);
    }
    MuestraCategoria(1);
}

// Captions are hidden as well as emptied, because MuestraCategoria shows only those it needs; a
// button with no row, or with a missing picture, relies on its caption having been hidden here.
void TFMntPubHotel::LimpiaGrilla()
{
    for (int i = 0; i < kBotones; ++i) {
        ImgBoton[i]->clear();
        LbBoton[i]->clear();
        LbBoton[i]->hide();
    }
}

// Makes n the current category and repaints the whole grid from the table. It is also the refresh
// used after edits and bulk actions, called with categoria_ itself.
void TFMntPubHotel::MuestraCategoria(int n)
{
    namespace d = tfmntpubhotel_detail;
    // Set before anything is read: EligeBoton, the edit handlers and BtOrdenarClick use this value
    // as the first half of their key.
    categoria_ = n;
    for (int i = 0; i < 40; ++i) {
        QPalette p = BtCateg[i]->palette();
        p.setColor(QPalette::Button, i + 1 == n ? d::kCategoriaActual : palette().color(QPalette::Button));
        BtCateg[i]->setPalette(p);
        BtCateg[i]->setAutoFillBackground(true);
        BtCateg[i]->setStyleSheet(i + 1 == n ? QStringLiteral("background-color: #C1FFFF;") : QString());
        // Starting from the button's present font keeps the size fitted in FormActivate and
        // changes only the weight.
        QFont f = BtCateg[i]->font();
        f.setBold(i + 1 == n);
        BtCateg[i]->setFont(f);
    }
    LimpiaGrilla();
    // The category's rows only: a key range of at most 80 rows.
    CursorPropio b(PathDatos, TablaBotones(), QStringLiteral("Categoria;Panel"));
    // The range gives just the first field of the index, so it takes in every panel of the
    // category. The key is passed as text for Categoria, as in the FindKey calls.
    b.tabla.SetRange({QString::number(n)});
    for (b.tabla.First(); !b.tabla.Eof(); b.tabla.Next()) {
        const int panel = b.tabla.FieldByName(QStringLiteral("Panel")).AsInteger();
        // Panel is used as an index into the label lists, so a row numbered 0 or above kBotones
        // has to be skipped before that.
        if (panel < 1 || panel > kBotones)
            continue;
        QLabel* foto = ImgBoton[panel - 1];
        QLabel* titulo = LbBoton[panel - 1];
        const QString nombre = b.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
        const QString ruta = b.tabla.FieldByName(QStringLiteral("PathJPG")).AsString();
        titulo->setText(nombre);
        // There are four outcomes. No path: the caption alone, wrapped over the button. A path
        // whose image does not exist: the missing-image mark, with no caption. An image that
        // cannot be loaded: the button stays blank. A good image: the picture with a one-line
        // caption bar beneath it.
        if (ruta.trimmed().isEmpty()) {
            titulo->setGeometry(2, 20, 74, 58);
            titulo->setFrameShape(QFrame::NoFrame);
            titulo->setAlignment(Qt::AlignCenter);
            titulo->setStyleSheet(QString());
            tfmntpubhotel_detail::AjustaFuenteCaption(titulo, nombre, 72, 56, true, true);
            titulo->show();
        } else if (!ExisteImagenConfig(ruta)) {
            foto->setPixmap(ImagenFaltante());
        } else {
            const QPixmap imagen = ImagenConfig(ruta);
            if (imagen.isNull())
                continue;   // not a picture: neither picture nor caption
            MuestraImagen(foto, imagen);
            // The picture label ends at y 8 + 48 = 56, so the bar at 60 to 77 sits below it and
            // inside the 80 pixel panel. Labels are reused between categories, so both branches
            // set geometry, frame, alignment and style in full.
            titulo->setGeometry(1, 60, 76, 17);
            titulo->setFrameShape(QFrame::Box);
            titulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            titulo->setStyleSheet(QStringLiteral("background-color: white;"));
            tfmntpubhotel_detail::AjustaFuenteCaption(titulo, nombre, 72, 15, false, false);
            titulo->show();
        }
    }
}

// Switches the strip between categories 1-20 and 21-40 and selects the first one shown. Pressing
// the arrow for the half already in view skips the movement but still selects category 21 or 1.
void TFMntPubHotel::DeslizaCategorias(bool haciaAbajo)
{
    if (haciaAbajo != abajo_) {
        const int sentido = haciaAbajo ? 1 : -1;
        // 24 steps of 5 pixels make 120, exactly two rows of kCategAlto. If the row height
        // changes, this product must change too, or the strip stops between rows.
        for (int paso = 0; paso < 24; ++paso) {
            PnCateg->move(0, PnCateg->y() + sentido * 5);
            // Painted at once, because the event loop does not run during the loop and update()
            // would show only the final position.
            PnCateg->repaint();
        }
        abajo_ = haciaAbajo;
    }
    MuestraCategoria(haciaAbajo ? 21 : 1);
}

// Called with false while the edit panel is open and with true when it closes. Locking the
// categories and bulk actions keeps categoria_ and the edited row from changing under the panel.
void TFMntPubHotel::Habilita(bool navegando)
{
    for (QFrame* p : PnBoton)
        p->setEnabled(navegando);
    for (QPushButton* b : BtCateg)
        b->setEnabled(navegando);
    for (QWidget* w : {static_cast<QWidget*>(SpBaja), static_cast<QWidget*>(SpSube),
                       static_cast<QWidget*>(BtOrdenar), static_cast<QWidget*>(BtEnlace),
                       static_cast<QWidget*>(BtTablet), static_cast<QWidget*>(BtQuitaFotos),
                       static_cast<QWidget*>(BtLimpiar)})
        w->setEnabled(navegando);
}

// Opens the edit panel for button n of the current category. The product is cleared first, so an
// empty button starts with no codigo_, and BtAceptaClick then writes nothing unless a product is
// selected. The grid stays blank until CierraEdicion repaints it.
void TFMntPubHotel::EligeBoton(int n)
{
    boton_ = n;
    codigo_.clear();
    nombreProducto_.clear();
    Habilita(false);
    PnEdicion->show();
    LimpiaGrilla();

    CursorPropio b(PathDatos, TablaBotones(), QStringLiteral("Categoria;Panel"));
    if (b.tabla.FindKey({QString::number(categoria_), n})) {
        const auto campo = [&b](const char* c) { return b.tabla.FieldByName(QLatin1String(c)).AsString(); };
        EdNombre->setText(campo("Nombre"));
        EdPath->setText(campo("PathJPG"));
        codigo_ = campo("Registro");
        nombreProducto_ = campo("RegNombre");
        ChCero->setChecked(ExtraeDigitos(campo("Asigna0")) == QLatin1String("1"));
        MuestraImagen(ImgFoto, ImagenConfig(campo("PathJPG")));
    } else {
        EdNombre->clear();
        EdPath->clear();
        ChCero->setChecked(false);
        ImgFoto->clear();
    }
    LbRegistro->setText(codigo_);
    LbRegNombre->setText(nombreProducto_);
    // A button without a caption must first be given a product: the name stays disabled and focus
    // goes to the select button, whose handler enables it.
    EdNombre->setEnabled(!EdNombre->text().isEmpty());
    if (EdNombre->isEnabled())
        EdNombre->setFocus();
    else
        BtSeleccionar->setFocus();
}

// Picks a product through the shared lookup form, which takes its request and returns its answer
// in global variables. Nothing reaches the table until BtAceptaClick.
void TFMntPubHotel::BtSeleccionarClick()
{
    ModoLlamada.clear();
    HelpConMantencion = 1;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("ICompuesto");
    // Emptied beforehand so that a code found after the form closes can only come from this
    // lookup; if it is still empty, the product already on the button is kept.
    CodigoHelp.clear();
    NombreHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        // The caption takes the first 35 characters, while nombreProducto_ keeps the full name for
        // RegNombre. The user may then edit the caption up to the field's 45.
        EdNombre->setText(NombreHelp.left(35));
        codigo_ = CodigoHelp;
        nombreProducto_ = NombreHelp;
        LbRegistro->setText(codigo_);
        LbRegNombre->setText(nombreProducto_);
        EdNombre->setEnabled(true);
    }
    EdNombre->setFocus();
}

void TFMntPubHotel::SpFotoClick()
{
    QString ruta;
    if (EligeImagen(this, ruta)) {
        EdPath->setText(ruta);
        MuestraImagen(ImgFoto, ImagenConfig(ruta));
    }
    BtSeleccionar->setFocus();
}

// Works on the stored row straight away, without waiting for BtAceptaClick. The row is looked up
// again by category and panel, and a button with no row has nothing to change.
void TFMntPubHotel::BtQuitaFotoClick()
{
    CursorPropio b(PathDatos, TablaBotones(), QStringLiteral("Categoria;Panel"));
    if (!b.tabla.FindKey({QString::number(categoria_), boton_}))
        return;
    EdPath->clear();
    EscribeFila(b.tabla, false, [&] {
        b.tabla.FieldByName(QStringLiteral("Nombre")) = QString();
        b.tabla.FieldByName(QStringLiteral("PathJPG")) = QString();
    });
    ImgFoto->clear();
}

// Deletes the button's row at once. With codigo_ emptied too, a following accept only closes the
// panel and does not bring the row back, unless another product is selected first.
void TFMntPubHotel::BtQuitaRegistroClick()
{
    EdNombre->clear();
    codigo_.clear();
    nombreProducto_.clear();
    LbRegistro->clear();
    LbRegNombre->clear();
    CursorPropio b(PathDatos, TablaBotones(), QStringLiteral("Categoria;Panel"));
    if (!b.tabla.FindKey({QString::number(categoria_), boton_}))
        return;
    EdPath->clear();
    ImgFoto->clear();
    b.tabla.Delete();
}

// Saves the button if it has a product and closes the panel either way. The price is copied into
// the button row at this moment, so it is the catalogue's value as of the save.
void TFMntPubHotel::BtAceptaClick()
{
    if (!codigo_.isEmpty()) {
        // The product's price now; empty when it is gone from the catalogue.
        QString precio;
        {
            CursorPropio p(PathDatos, Dt1->TCompuesto.TableName.isEmpty() ? QStringLiteral("ICompuesto")
                                                                         : Dt1->TCompuesto.TableName,
                           QStringLiteral("Codigo"));
            if (p.tabla.FindKey({codigo_}))
                precio = p.tabla.FieldByName(QStringLiteral("Precio")).AsString();
        }
        CursorPropio b(PathDatos, TablaBotones(), QStringLiteral("Categoria;Panel"));
        // FindKey does two jobs: it tells whether the row must be added, and when it exists it
        // leaves the cursor on the row to be changed. That keeps one row per category and panel.
        const bool nueva = !b.tabla.FindKey({QString::number(categoria_), boton_});
        EscribeFila(b.tabla, nueva, [&] {
            TTable& t = b.tabla;
            t.FieldByName(QStringLiteral("Categoria")) = QString::number(categoria_);
            t.FieldByName(QStringLiteral("Panel")) = boton_;
            t.FieldByName(QStringLiteral("Codigo")) = codigo_;
            // EligeBoton reads the product back from Registro, so it has to be written together
            // with Codigo.
            t.FieldByName(QStringLiteral("Registro")) = codigo_;
            t.FieldByName(QStringLiteral("Nombre")) = EdNombre->text();
            t.FieldByName(QStringLiteral("Precio")) = precio;
            t.FieldByName(QStringLiteral("PathJPG")) = EdPath->text();
            t.FieldByName(QStringLiteral("RegNombre")) = nombreProducto_;
            t.FieldByName(QStringLiteral("Asigna0")) = ChCero->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        });
    }
    CierraEdicion();
}

void TFMntPubHotel::CierraEdicion()
{
    PnEdicion->hide();
    Habilita(true);
    // Zero means no button is under edit, as panel numbers start at 1.
    boton_ = 0;
    MuestraCategoria(categoria_);
}

// Sorts the current category by caption and renumbers its panels from 1, closing gaps: "Te" on
// panel 3 and "Cafe" on panel 7 become "Cafe" on 1 and "Te" on 2. Rows are read into memory,
// deleted and inserted again inside one transaction.
void TFMntPubHotel::BtOrdenarClick()
{
    const QString pregunta = QStringLiteral("Esta accion ordenara todos los botones de esta categoria "
                                            "alfabeticamente.\n\rDesea organizar botones automaticamente. . .? ");
    if (Mensajes::Muestra(pregunta, {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    struct Fila {
        // One value per table field, in the order of campos; the same index is used when writing
        // back, so fields this form does not know are carried over too.
        QVector<QVariant> valores;
        QString nombre;
        int panel;
    };
    const QString categoria = QString::number(categoria_);
    {
        TransaccionDatos t(PathDatos);
        CursorPropio b(PathDatos, TablaBotones(), QStringLiteral("Categoria;Panel"));
        const QStringList campos = b.tabla.FieldNames();
        b.tabla.SetRange({categoria});
        std::vector<Fila> filas;
        for (b.tabla.First(); !b.tabla.Eof(); b.tabla.Next()) {
            Fila f;
            for (const QString& c : campos)
                f.valores << b.tabla.FieldByName(c).Value();
            f.nombre = b.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
            f.panel = b.tabla.FieldByName(QStringLiteral("Panel")).AsInteger();
            filas.push_back(f);
        }
        // Each pass goes back to the first remaining row until the range is empty. Old rows go
        // before any are inserted, so a new panel number cannot meet a row that still holds it.
        for (b.tabla.First(); !b.tabla.Eof(); b.tabla.First())
            b.tabla.Delete();
        // The range is lifted before inserting and after deleting; lifted any earlier, the delete
        // loop would run through the other categories as well.
        b.tabla.CancelRange();
        // In caption order; buttons of the same caption keep their order.
        std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& c) { return a.nombre < c.nombre; });
        const int columnaPanel = campos.indexOf(QStringLiteral("Panel"));
        int panel = 0;
        for (Fila& f : filas) {
            // The comparison above is by character code, so capitals sort before small letters:
            // "Zumo" takes a lower panel than "agua".
            f.valores[columnaPanel] = ++panel;
            EscribeFila(b.tabla, true, [&] {
                for (int i = 0; i < campos.size(); ++i)
                    b.tabla.FieldByName(campos[i]).SetValue(f.valores[i]);
            });
        }
        // Confirmed only after every row is back, since until then the category is partly or
        // wholly missing from the table.
        t.Confirma();
    }
    Mensajes::Informa(QStringLiteral("proceso finalizado con exito."));
    MuestraCategoria(categoria_);
}

// Empties the picture path of buttons whose image no longer exists, in every category since no
// range is set. Such buttons then show their caption instead of the missing-image mark.
void TFMntPubHotel::BtEnlaceClick()
{
    BtEnlace->setEnabled(false);
    LbProgreso->show();
    int hechos = 0;
    CursorPropio b(PathDatos, TablaBotones(), QStringLiteral("Categoria;Panel"));
    for (b.tabla.First(); !b.tabla.Eof(); b.tabla.Next()) {
        const QString ruta = b.tabla.FieldByName(QStringLiteral("PathJPG")).AsString();
        if (ruta.trimmed().isEmpty() || ExisteImagenConfig(ruta))
            continue;
        // PathJPG is not part of the Categoria;Panel index, so changing it does not move the row
        // and the walk can go on with Next.
        EscribeFila(b.tabla, false, [&] { b.tabla.FieldByName(QStringLiteral("PathJPG")) = QString(); });
        LbProgreso->setText(QStringLiteral("Quitando...%1").arg(++hechos));
        LbProgreso->repaint();
    }
    LbProgreso->hide();
    BtEnlace->setEnabled(true);
    MuestraCategoria(categoria_);
}

void TFMntPubHotel::BtTabletClick()
{
    ExportaBotoneraTablet();
    Mensajes::Informa(QStringLiteral("Archivos creados exitosamente") + QStringLiteral("\n\r") +
                      QStringLiteral("Carpeta: ") + PathTablet);
}

void TFMntPubHotel::BtQuitaFotosClick()
{
    const QString pregunta = QStringLiteral(
        "** Atencion:\n\r\n\rEsta accion quitara todas las fotografias de la botonera.\n\r\n\rDesea quitar todas "
        "las fotografias automaticamente. . .? ");
    if (Mensajes::Muestra(pregunta, {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    // Authorisation is asked for only after the confirmation. If it is refused, no row is touched
    // and the grid is merely repainted.
    if (ComandosMenu::AutorizaClave(QStringLiteral("A"))) {
        LbProgreso->show();
        int hechos = 0;
        CursorPropio b(PathDatos, TablaBotones(), QStringLiteral("Categoria;Panel"));
        for (b.tabla.First(); !b.tabla.Eof(); b.tabla.Next()) {
            EscribeFila(b.tabla, false, [&] { b.tabla.FieldByName(QStringLiteral("PathJPG")) = QString(); });
            LbProgreso->setText(QStringLiteral("Quitando...%1").arg(++hechos));
            LbProgreso->repaint();
        }
        LbProgreso->hide();
    }
    MuestraCategoria(categoria_);
}

// Deletes the button rows of every category, not just the current one, after a confirmation and an
// authorisation.
void TFMntPubHotel::BtLimpiarClick()
{
    const QString pregunta = QStringLiteral(
        "** Atencion:\n\r\n\rEsta accion quitara todo el contenido de todos los botones de la botonera.\n\r\n\rDesea "
        "limpiar automaticamente la botonera. . .? ");
    if (Mensajes::Muestra(pregunta, {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    if (ComandosMenu::AutorizaClave(QStringLiteral("A"))) {
        TransaccionDatos t(PathDatos);
        CursorPropio b(PathDatos, TablaBotones(), QStringLiteral("Categoria;Panel"));
        // Returns to the first row after each delete, so the loop ends when the table is empty;
        // the transaction is confirmed only then.
        for (b.tabla.First(); !b.tabla.Eof(); b.tabla.First())
            b.tabla.Delete();
        t.Confirma();
    }
    MuestraCategoria(categoria_);
}

// Enter moves to the next field as Tab would. When a push button has the focus the key goes on to
// QDialog instead; the picture chooser is a tool button, so Enter passes over it.
void TFMntPubHotel::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFMntPubHotel::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* w = qobject_cast<QWidget*>(objeto);
        QFrame* panel = qobject_cast<QFrame*>(objeto);
        // A QLabel is also a QFrame, so the cast succeeds for the picture and caption too; only
        // membership of PnBoton tells a panel from its labels, whose parent is the panel.
        if (!PnBoton.contains(panel) && w)
            panel = qobject_cast<QFrame*>(w->parentWidget());
        const int n = PnBoton.indexOf(panel) + 1;
        // indexOf gives -1 for an unknown or null panel, hence n = 0, and testing n first protects
        // the call on panel. The enabled test is needed because a filter sees mouse events before
        // Qt discards them for disabled widgets; without it a click could switch buttons in the
        // middle of an edit.
        if (n >= 1 && panel->isEnabled()) {
            EjecutaProtegido([this, n] { EligeBoton(n); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}
