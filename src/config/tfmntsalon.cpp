/*
 * Lets the user arrange a salon's tables by mouse and keeps the result in Mesas. EligeSalon sets
 * the shared SalonActual, and then CargaMesas turns the salon's rows into panels while
 * MuestraFondo puts the picture behind them. From then on dragging and double-clicking change only
 * the panels; the rows change when BtGrabarClick or BtMostrarClick runs. Both of these depend on
 * existe_ and codigos_ as filled by the last CargaMesas, since they look each row up again by
 * salon and stored code. Choosing a salon reloads the panels from the table, so moves not yet
 * stored are dropped.
 */
#include "config/tfmntsalon.h"

#include "config/imagenesconfig.h"
#include "config/tfpanelimg.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace tfmntsalon_detail {

// The panels are children of the dialog and the salon area starts at its corner (0, 0), so a
// panel's position is directly what goes into Left and Top. The button bar lies below this area,
// which makes the dialog 696 high.
constexpr int kAncho = 1016;
constexpr int kAltoSalon = 640;

QString CodigoMesa(int n) { return QStringLiteral("%1").arg(n, 3, 10, QChar(u'0')); }

// A table seen from above with its number.
QPixmap DibujoMesa(int n)
{
    // The size matches the ImgMesa label, so the drawing is shown unscaled. A new pixmap has
    // undefined content, hence the transparent fill before painting.
    QPixmap p(47, 46);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 50, 20), 1));
    g.setBrush(QColor(150, 95, 45));
    // The four chairs are drawn first so that the table top, painted afterwards, covers any edge
    // that touches it.
    for (const QRect& silla : {QRect(18, 1, 11, 7), QRect(18, 38, 11, 7), QRect(1, 17, 7, 11), QRect(39, 17, 7, 11)})
        g.drawRoundedRect(silla, 2, 2);
    g.setBrush(QColor(205, 150, 90));
    g.drawEllipse(QRect(8, 8, 31, 30));
    g.setPen(Qt::black);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(11);
    g.setFont(f);
    g.drawText(QRect(8, 8, 31, 30), Qt::AlignCenter, QString::number(n));
    return p;
}

}  // namespace tfmntsalon_detail

// Builds every widget before loading any data. Sibling widgets stack in order of creation, so the
// background label has to come first or it would cover the tables.
TFMntSalon::TFMntSalon(QWidget* parent) : QDialog(parent)
{
    namespace d = tfmntsalon_detail;
    setObjectName(QStringLiteral("FMntSalon"));
    setWindowTitle(QStringLiteral("Mantencion de Salones"));

    ImgFondo = new QLabel(this);
    ImgFondo->setObjectName(QStringLiteral("ImgFondo"));
    ImgFondo->setGeometry(0, 0, d::kAncho, d::kAltoSalon);
    ImgFondo->setScaledContents(true);
    ImgFondo->setAutoFillBackground(true);

    existe_.fill(false, kMesas);
    for (int n = 1; n <= kMesas; ++n) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("PnMesa%1").arg(n));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setGeometry(QRect(LugarPorDefecto(n), QSize(51, 50)));
        auto* foto = new QLabel(panel);
        foto->setObjectName(QStringLiteral("ImgMesa%1").arg(n));
        foto->setGeometry(2, 2, 47, 46);
        foto->setPixmap(d::DibujoMesa(n));
        foto->setCursor(Qt::OpenHandCursor);
        foto->setToolTip(QStringLiteral("Mesa %1").arg(d::CodigoMesa(n)));
        // Both the panel and its picture are watched, because the picture covers nearly the whole
        // panel and is what the mouse normally hits.
        panel->installEventFilter(this);
        foto->installEventFilter(this);
        panel->hide();
        PnMesa << panel;
        ImgMesa << foto;
    }

    auto* barra = new QFrame(this);
    barra->setGeometry(0, d::kAltoSalon, d::kAncho, 56);
    barra->setFrameShape(QFrame::StyledPanel);
    BtSalones = new QPushButton(QStringLiteral("Salones"), barra);
    BtSalones->setObjectName(QStringLiteral("BtSalones"));
    BtSalones->setToolTip(QStringLiteral("Seleccion de Salones"));
    auto* nota = new QLabel(QStringLiteral("Doble Click sobre la mesa para ocultarla."), barra);
    BtMostrar = new QPushButton(QStringLiteral("Mostrar"), barra);
    BtMostrar->setObjectName(QStringLiteral("BtMostrar"));
    BtMostrar->setToolTip(QStringLiteral("Mostrar todas las mesas ocultas"));
    BtGrabar = new QPushButton(QStringLiteral("Grabar"), barra);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtAbandona = new QPushButton(QStringLiteral("Abandona"), barra);
    BtAbandona->setObjectName(QStringLiteral("BtAbandona"));
    auto* lBarra = new QHBoxLayout(barra);
    lBarra->addWidget(BtSalones);
    lBarra->addWidget(nota, 1);
    lBarra->addWidget(new QLabel(QStringLiteral("Mostrar todas las mesas ocultas"), barra));
    for (QPushButton* b : {BtMostrar, BtGrabar, BtAbandona}) {
        b->setMinimumSize(110, 38);
        b->setAutoDefault(false);
        lBarra->addWidget(b);
    }

    PnSalones = new QFrame(this);
    PnSalones->setObjectName(QStringLiteral("PnSalones"));
    PnSalones->setFrameShape(QFrame::Panel);
    PnSalones->setAutoFillBackground(true);
    PnSalones->setGeometry(6, d::kAltoSalon - 60, 8 * 96 + 12, 56);
    PnSalones->setToolTip(QStringLiteral("Seleccion de Salones"));
    auto* lSalones = new QHBoxLayout(PnSalones);
    for (int n = 1; n <= 8; ++n) {
        auto* b = new QPushButton(QStringLiteral("Salon %1").arg(n), PnSalones);
        b->setObjectName(QStringLiteral("BtSalon%1").arg(n));
        b->setMinimumHeight(38);
        b->setAutoDefault(false);
        lSalones->addWidget(b);
        BtSalon << b;
        connect(b, &QPushButton::clicked, this, [this, n] {
            EjecutaProtegido([this, n] { EligeSalon(n); });
            PnSalones->hide();
        });
    }
    PnSalones->hide();

    connect(BtSalones, &QPushButton::clicked, this, [this] {
        PnSalones->setVisible(!PnSalones->isVisible());
        // Pressing a table raises its panel above its siblings, so the selector must be raised
        // again each time it opens or a dragged table could cover it.
        PnSalones->raise();
    });
    AlPulsar(BtMostrar, this, &TFMntSalon::BtMostrarClick);
    AlPulsar(BtGrabar, this, &TFMntSalon::BtGrabarClick);
    connect(BtAbandona, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(d::kAncho, d::kAltoSalon + 56);
    // Must stay last: EligeSalon touches BtSalon, PnMesa and ImgFondo, which have to exist by
    // then.
    EjecutaProtegido([this] { EligeSalon(1); });
}

// Fills rows of 11 from left to right, 87 pixels apart across and 60 down. Table 13 gives i = 12,
// so column 1 and row 1, which is (129, 71). Table 110 lands on (912, 551), still inside the area
// with its 51 x 50 panel.
QPoint TFMntSalon::LugarPorDefecto(int n)
{
    const int i = n - 1;
    return {42 + (i % 11) * 87, 11 + (i / 11) * 60};
}

// SalonActual has to be set before the two loads below, because both read it instead of taking n.
void TFMntSalon::EligeSalon(int n)
{
    sPincho = n;
    SalonActual = QString::number(n);
    for (int i = 0; i < BtSalon.size(); ++i) {
        const bool elegido = i + 1 == n;
        BtSalon[i]->setStyleSheet(elegido ? QStringLiteral("background-color: #FFE8AA; color: red; font-weight: bold;")
                                          : QStringLiteral("color: navy;"));
    }
    for (QFrame* p : PnMesa)
        p->hide();
    CargaMesas();
    MuestraFondo();
}

// Rebuilds the panels from the stored rows. A table without a row stays hidden and is skipped when
// saving, so the editor never adds rows to Mesas.
void TFMntSalon::CargaMesas()
{
    existe_.fill(false, kMesas);
    codigos_.fill(QString(), kMesas);
    for (int n = 1; n <= kMesas; ++n)
        PnMesa[n - 1]->hide();
    // The salon's own rows only: a key range, never the whole table.
    CursorPropio m(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
    m.tabla.SetRange({SalonActual});
    for (m.tabla.First(); !m.tabla.Eof(); m.tabla.Next()) {
        // Table n is the row whose code's digits make n ("005", or "05" of an older master).
        const QString codigo = m.tabla.FieldByName(QStringLiteral("Codigo")).AsString();
        // A code without digits gives 0 and is skipped, like numbers above 110. If two codes make
        // the same number, such as "005" and "05", the first row read wins and the other is left
        // alone.
        const int n = ExtraeDigitos(codigo).left(4).toInt();
        if (n < 1 || n > kMesas || existe_[n - 1])
            continue;
        // The code is kept exactly as stored, because saving searches by it; rebuilding it from
        // the number would miss a row coded "05".
        codigos_[n - 1] = codigo;
        existe_[n - 1] = true;
        QFrame* panel = PnMesa[n - 1];
        const int top = m.tabla.FieldByName(QStringLiteral("Top")).AsInteger();
        const int left = m.tabla.FieldByName(QStringLiteral("Left")).AsInteger();
        // A row with a zero or negative coordinate counts as not placed yet and gets the default
        // place.
        panel->move(top > 0 && left > 0 ? QPoint(left, top) : LugarPorDefecto(n));
        // Any state other than "0" shows the table, an empty one included.
        panel->setVisible(m.tabla.FieldByName(QStringLiteral("Estado")).AsString() != QLatin1String("0"));
    }
}

void TFMntSalon::MuestraFondo()
{
    const int n = SalonActual.toInt();
    // A SalonActual that is not a positive number falls back to the field of salon 1.
    const QPixmap fondo = ImagenConfig(CampoPGenerales(TFPanelimg::CampoFondo(n < 1 ? 1 : n)));
    if (fondo.isNull())
        ImgFondo->clear();
    else
        ImgFondo->setPixmap(fondo);
}

// Changes the screen only; Estado becomes "0" when BtGrabarClick finds the panel hidden. Numbers
// outside 1 to 110 are ignored.
void TFMntSalon::OcultaMesa(int n)
{
    if (n >= 1 && n <= kMesas)
        PnMesa[n - 1]->hide();
}

void TFMntSalon::BtMostrarClick()
{
    {
        TransaccionDatos t(PathDatos);
        CursorPropio m(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
        for (int n = 1; n <= kMesas; ++n) {
            // A row that has disappeared since it was loaded is passed over, and the remaining
            // tables are still written.
            if (!existe_[n - 1] || !m.tabla.FindKey({SalonActual, codigos_[n - 1]}))
                continue;
            EscribeFila(m.tabla, false, [&] { m.tabla.FieldByName(QStringLiteral("Estado")) = QStringLiteral("1"); });
        }
        t.Confirma();
    }
    // Runs after the inner block has closed the cursor and the transaction. The panels return to
    // their stored places, including any moved since the last save.
    CargaMesas();
}

// Writes the place of every loaded table, hidden ones too, so that a table shown again later
// reappears where it was.
void TFMntSalon::BtGrabarClick()
{
    {
        TransaccionDatos t(PathDatos);
        CursorPropio m(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
        for (int n = 1; n <= kMesas; ++n) {
            if (!existe_[n - 1] || !m.tabla.FindKey({SalonActual, codigos_[n - 1]}))
                continue;
            const QFrame* panel = PnMesa[n - 1];
            EscribeFila(m.tabla, false, [&] {
                m.tabla.FieldByName(QStringLiteral("Top")) = panel->y();
                m.tabla.FieldByName(QStringLiteral("Left")) = panel->x();
                // isHidden tells whether this panel itself was hidden, whatever the state of the
                // dialog. Visible tables keep their Estado, since BtMostrarClick has already
                // stored "1" for those it brought back.
                if (panel->isHidden())
                    m.tabla.FieldByName(QStringLiteral("Estado")) = QStringLiteral("0");
            });
        }
        t.Confirma();
    }
    Mensajes::Informa(QStringLiteral("Datos grabados con exito."));
}

bool TFMntSalon::eventFilter(QObject* objeto, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    QFrame* panel = qobject_cast<QFrame*>(objeto);
    if (!panel && w)
        panel = qobject_cast<QFrame*>(w->parentWidget());
    // A QLabel is itself a QFrame, so for the picture the cast gives the label, which is not in
    // PnMesa, and n is 0. The label leaves the mouse event unaccepted, Qt passes it to the parent
    // panel, and the filter handles it there.
    const int n = PnMesa.indexOf(panel) + 1;
    if (n < 1)
        return QDialog::eventFilter(objeto, e);
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        OcultaMesa(n);
        arrastrada_ = nullptr;
        return true;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton)
            break;
        arrastrada_ = panel;
        // The grip is the distance from the panel's corner to the cursor in screen coordinates.
        // With the panel at (129, 71) and the cursor at (500, 300) it is (371, 229); moving the
        // cursor to (520, 310) puts the panel at (149, 81), without a jump.
        agarre_ = m->globalPosition().toPoint() - panel->pos();
        panel->raise();
        return true;
    }
    case QEvent::MouseMove: {
        // Moves count only for the panel that took the left press.
        if (arrastrada_ != panel)
            break;
        auto* m = static_cast<QMouseEvent*>(e);
        QPoint lugar = m->globalPosition().toPoint() - agarre_;
        // Kept on the salon's area.
        lugar.setX(std::clamp(lugar.x(), 0, tfmntsalon_detail::kAncho - panel->width()));
        lugar.setY(std::clamp(lugar.y(), 0, tfmntsalon_detail::kAltoSalon - panel->height()));
        panel->move(lugar);
        return true;
    }
    case QEvent::MouseButtonRelease:
        arrastrada_ = nullptr;
        return true;
    default: break;
    }
    return QDialog::eventFilter(objeto, e);
}
