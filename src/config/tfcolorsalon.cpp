/*
 * Shows a colour as a sample and stores its name in PGenerales.ColorSalon when the user accepts.
 * The panels, the colour dialog and the remove button all end in MuestraMuestra, which paints the
 * sample and puts the name in its text. That text is where the choice is held until BitAceptaClick
 * writes it, so before then the table changes in one case alone: FormActivate clears a stored name
 * that is no colour.
 */
#include "config/tfcolorsalon.h"

#include "config/parametros.h"
#include "core/datos.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/table.h"

#include <QColor>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace tfcolorsalon_detail {

// The panel field is just the widget's object name. The nombre field is what ConvierteColor reads
// and what ends up stored, so PFucsia shows and stores Lila.
const struct {
    const char* panel;
    const char* titulo;
    const char* nombre;
} kPaneles[] = {{"PAmarillo", "Amarillo", "Amarillo"}, {"PLima", "Lima", "Lima"},     {"PSalmon", "Salmon", "Salmon"},
                {"PRojo", "Rojo", "Rojo"},             {"POliva", "Oliva", "Oliva"},  {"PNegro", "Negro", "Negro"},
                {"PBlanco", "Blanco", "Blanco"},       {"PFucsia", "Lila", "Lila"},   {"PMarron", "Marron", "Marron"},
                {"PAgua", "Agua", "Agua"},             {"PVerde", "Verde", "Verde"},  {"PAzul", "Azul", "Azul"}};

// 0xBBGGRR, as the colour names are kept, into a colour.
QColor ColorDe(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// A label that takes a click: the colour panels.
class PanelColor : public QLabel {
public:
    PanelColor(const QString& titulo, QWidget* padre, std::function<void()> alPulsar)
        : QLabel(titulo, padre), alPulsar_(std::move(alPulsar))
    {
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Raised);
        setMinimumSize(90, 40);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Acts on the press of the left button, without waiting for the release; other buttons do
        // nothing.
        if (e->button() == Qt::LeftButton)
            EjecutaProtegido(alPulsar_);
    }

private:
    std::function<void()> alPulsar_;
};

}  // namespace tfcolorsalon_detail

QString NombreColorPersonalizado(const QColor& color)
{
    // The inverse of ColorDe: blue goes to the high byte and red to the low one, and alpha is
    // dropped. Red 255, green 128, blue 0 gives 0x0080FF, returned as $000080FF; the padding to
    // six digits keeps the leading zeros.
    const int bgr = (color.blue() << 16) | (color.green() << 8) | color.red();
    return QStringLiteral("$00%1").arg(bgr, 6, 16, QLatin1Char('0')).toUpper();
}

TFColorSalon::TFColorSalon(QWidget* parent) : QDialog(parent)
{
    using namespace tfcolorsalon_detail;
    setObjectName(QStringLiteral("FColorSalon"));
    setWindowTitle(QStringLiteral("Cambia color fondo salon"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int i = 0;
    for (const auto& p : kPaneles) {
        const QString nombre = QString::fromLatin1(p.nombre);
        auto* panel = new PanelColor(QString::fromLatin1(p.titulo), this, [this, nombre] { EligeColor(nombre); });
        panel->setObjectName(QString::fromLatin1(p.panel));
        const QColor c = ColorDe(ConvierteColor(nombre));
        // Letters turn white on dark colours, those under 110 on the 0 to 255 lightness scale:
        // pure black (0) gets white letters, pure white (255) black ones.
        panel->setStyleSheet(QStringLiteral("background: %1; color: %2")
                                 .arg(c.name(), c.lightness() < 110 ? QStringLiteral("white") : QStringLiteral("black")));
        // Four panels to a row: the sixth, with i = 5, lands in row 1, column 1.
        g->addWidget(panel, i / 4, i % 4);
        ++i;
    }
    raiz->addLayout(g);
    BitPersonalizado = new QPushButton(QStringLiteral("Colores Personalizados"), this);
    BitPersonalizado->setObjectName(QStringLiteral("BitPersonalizado"));
    raiz->addWidget(BitPersonalizado);
    raiz->addWidget(new QLabel(QStringLiteral("Color para Fondo de Salon"), this));
    stColorBtn = new QLabel(this);
    stColorBtn->setObjectName(QStringLiteral("stColorBtn"));
    stColorBtn->setAlignment(Qt::AlignCenter);
    stColorBtn->setFrameShape(QFrame::Panel);
    stColorBtn->setFrameShadow(QFrame::Sunken);
    stColorBtn->setMinimumHeight(40);
    stColorBtn->setAutoFillBackground(true);
    raiz->addWidget(stColorBtn);
    auto* botones = new QHBoxLayout;
    BitQuitar = new QPushButton(QStringLiteral("Quitar Color"), this);
    BitQuitar->setObjectName(QStringLiteral("BitQuitar"));
    BitAcepta = new QPushButton(QStringLiteral("Aceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    // Qt otherwise lets Enter press a push button of a dialog, which could save or clear the
    // colour by accident.
    for (QPushButton* b : {BitPersonalizado, BitQuitar, BitAcepta})
        b->setAutoDefault(false);
    botones->addWidget(BitQuitar);
    botones->addStretch();
    botones->addWidget(BitAcepta);
    raiz->addLayout(botones);
    AlPulsar(BitPersonalizado, this, &TFColorSalon::BitPersonalizadoClick);
    AlPulsar(BitQuitar, this, &TFColorSalon::BitQuitarClick);
    AlPulsar(BitAcepta, this, &TFColorSalon::BitAceptaClick);
    MuestraMuestra({});
    // The size is fixed once all the widgets are in the layout, so it fits them.
    adjustSize();
    setFixedSize(size());
}

void TFColorSalon::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFColorSalon::MuestraMuestra(const QString& nombre)
{
    // The text is set before the name is converted, and BitAceptaClick stores this text. A name
    // that may be invalid must therefore be tested before it is passed here.
    stColorBtn->setText(nombre);
    if (nombre.isEmpty()) {
        // The standard button face.
        stColorBtn->setStyleSheet(QString());
        return;
    }
    const QColor c = tfcolorsalon_detail::ColorDe(ConvierteColor(nombre));
    stColorBtn->setStyleSheet(QStringLiteral("background: %1; color: %2")
                                  .arg(c.name(), c.lightness() < 110 ? QStringLiteral("white") : QStringLiteral("black")));
}

void TFColorSalon::FormActivate()
{
    TTable& p = Dt1->TPGenerales;
    p.Refresh();
    p.First();
    const QString nombre = p.IsEmpty() ? QString() : p.FieldByName(QStringLiteral("ColorSalon")).AsString().trimmed();
    if (nombre.isEmpty()) {
        MuestraMuestra({});
        return;
    }
    try {
        // Called just to see whether it throws; the result is not used. Testing first keeps a bad
        // name out of the sample's text, from where it would be saved again.
        ConvierteColor(nombre);
    } catch (const std::exception&) {
        // A name that is no colour is dropped at once.
        MuestraMuestra({});
        GrabaParametrosGenerales([](TTable& f) { f.FieldByName(QStringLiteral("ColorSalon")) = QString(); }, false);
        p.Refresh();
        return;
    }
    MuestraMuestra(nombre);
}

void TFColorSalon::EligeColor(const QString& nombre) { MuestraMuestra(nombre); }

void TFColorSalon::BitPersonalizadoClick()
{
    const QColor c = QColorDialog::getColor(Qt::white, this, QStringLiteral("Colores Personalizados"));
    // Cancelling the colour dialog returns an invalid colour, and the sample then keeps what it
    // had.
    if (c.isValid())
        EligeColor(NombreColorPersonalizado(c));
}

// Empties the sample alone; the table keeps its colour until the user accepts.
void TFColorSalon::BitQuitarClick() { MuestraMuestra({}); }

void TFColorSalon::BitAceptaClick()
{
    const QString nombre = stColorBtn->text();
    // An empty name is stored as it is and means no colour. If the save throws, accept() is not
    // reached and the dialog stays open with the choice.
    GrabaParametrosGenerales([&nombre](TTable& f) { f.FieldByName(QStringLiteral("ColorSalon")) = nombre; }, false);
    Dt1->TPGenerales.Refresh();
    accept();
}
