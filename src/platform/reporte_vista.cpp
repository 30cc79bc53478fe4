/*
 * Shows the finished pages of a report one at a time in a dialog, and prints them or saves them as
 * PDF. The dialog owns the pages; the sheet inside its scroll area holds just a pointer to them, a
 * page index and a scale. Paging, zooming and resizing end in Actualiza, which sets the label and
 * the buttons and hands the sheet a new scale from PixelesPorMm. The sheet then takes its size
 * from page and scale and repaints, so a change of page or zoom needs no other call.
 */
#include "platform/reporte_vista.h"

#include "platform/formas.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kBorde = 12;   // grey space around the page, pixels
// The size the preview asks for where the screen has room for it.
constexpr int kAnchoPreferido = 900;
constexpr int kAltoPreferido = 1000;
// Room left on the screen for the window's frame and title bar.
constexpr int kMarcoVentana = 48;

}  // namespace

// Keeps the pointer, not a copy: the pages must outlive the sheet or be replaced by another call.
// The resize makes the scroll area adjust its bars; the update repaints even when the size stays
// the same, as between two pages.
void HojaReporte::Muestra(const PaginasReporte* paginas, int indice, double pixelesPorMm)
{
    paginas_ = paginas;
    indice_ = indice;
    pixelesPorMm_ = pixelesPorMm;
    resize(sizeHint());
    update();
}

QSize HojaReporte::sizeHint() const
{
    // Without pages the default QSizeF measures -1 by -1, so the hint comes out negative, which Qt
    // treats as no size.
    const QSizeF mm = paginas_ ? paginas_->tamanoMm : QSizeF();
    return QSize(qRound(mm.width() * pixelesPorMm_), qRound(mm.height() * pixelesPorMm_));
}

void HojaReporte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::darkGray);
    // A one-pixel outline reaches one pixel past its rectangle on the right and bottom, hence the
    // -1. Sheet and outline are drawn even when there is no page to show.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!paginas_ || indice_ < 0 || indice_ >= paginas_->paginas.size())
        return;
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paginas_->Dibuja(p, indice_, pixelesPorMm_);
}

VistaPreviaReporte::VistaPreviaReporte(PaginasReporte paginas, QWidget* padre)
    : QDialog(padre), paginas_(std::move(paginas))
{
    setObjectName(QStringLiteral("VistaPreviaReporte"));
    setWindowTitle(paginas_.titulo.isEmpty() ? QStringLiteral("Vista previa")
                                             : QStringLiteral("Vista previa - ") + paginas_.titulo);
    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Buttons in a dialog are auto-default unless told otherwise, and Enter would then press
        // one of them.
        b->setAutoDefault(false);
        return b;
    };
    BtnAnterior = boton("BtnAnterior", QStringLiteral("< Anterior"));
    BtnSiguiente = boton("BtnSiguiente", QStringLiteral("Siguiente >"));
    LblPagina = new QLabel(this);
    LblPagina->setObjectName(QStringLiteral("LblPagina"));
    CmbZoom = new QComboBox(this);
    CmbZoom->setObjectName(QStringLiteral("CmbZoom"));
    // The order must follow the Zoom enum: PixelesPorMm and FijaZoom use the list position as the
    // zoom value.
    CmbZoom->addItems({QStringLiteral("Ancho de pagina"), QStringLiteral("Pagina entera"), QStringLiteral("50%"),
                       QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                       QStringLiteral("200%")});
    BtnImprimir = boton("BtnImprimir", QStringLiteral("Imprimir"));
    BtnPdf = boton("BtnPdf", QStringLiteral("PDF"));
    BtnCerrar = boton("BtnCerrar", QStringLiteral("Cerrar"));

    Area = new QScrollArea(this);
    Area->setObjectName(QStringLiteral("Area"));
    Area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Area->setBackgroundRole(QPalette::Dark);
    Hoja = new HojaReporte;
    Hoja->setObjectName(QStringLiteral("Hoja"));
    Area->setWidget(Hoja);

    auto* barra = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAnterior, LblPagina, BtnSiguiente, CmbZoom})
        barra->addWidget(w);
    barra->addStretch();
    for (QWidget* w : {BtnImprimir, BtnPdf, BtnCerrar})
        barra->addWidget(w);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(barra);
    columna->addWidget(Area, 1);

    AlPulsar(BtnAnterior, this, &VistaPreviaReporte::BtnAnteriorClick);
    AlPulsar(BtnSiguiente, this, &VistaPreviaReporte::BtnSiguienteClick);
    AlPulsar(BtnImprimir, this, &VistaPreviaReporte::BtnImprimirClick);
    AlPulsar(BtnPdf, this, &VistaPreviaReporte::BtnPdfClick);
    connect(BtnCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after the items are added: the first item added changes the current index, and
    // Actualiza would then run before the rest of the window was ready.
    connect(CmbZoom, &QComboBox::currentIndexChanged, this, [this] { Actualiza(); });

    // The window fits the screen it opens on: a page preview taller than a
    // 768-pixel screen hides its own lower half and its scroll bar.
    Area->installEventFilter(this);
    if (const QScreen* pantalla = screen()) {
        const QRect libre = pantalla->availableGeometry();
        const QSize tamano(std::min(kAnchoPreferido, libre.width() - kMarcoVentana / 2),
                           std::min(kAltoPreferido, libre.height() - kMarcoVentana));
        resize(tamano);   // placed on the screen by the dialog, over its parent
    } else {
        resize(kAnchoPreferido, kAltoPreferido);
    }
    Actualiza();
}

void VistaPreviaReporte::MuestraPagina(int indice)
{
    // This check lets the paging buttons and keys pass actual_ - 1, actual_ + 1 or, for End
    // without pages, -1 and simply have nothing happen.
    if (indice < 0 || indice >= paginas_.paginas.size())
        return;
    actual_ = indice;
    Actualiza();
    Area->verticalScrollBar()->setValue(0);
}

void VistaPreviaReporte::FijaZoom(int zoom) { CmbZoom->setCurrentIndex(zoom); }

double VistaPreviaReporte::PixelesPorMm() const
{
    const QSizeF mm = paginas_.tamanoMm;
    // The room inside the scroll area, less the vertical scroll bar a page
    // as wide as the window brings: measured so, the page does not change its
    // width when that bar comes and goes.
    const int barra = Area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Area->verticalScrollBar());
    const QSize vista = Area->contentsRect().size() - QSize(2 * kBorde, 2 * kBorde);
    const double ancho = vista.width() - barra;
    switch (CmbZoom->currentIndex()) {
    // With 900 pixels inside the area and a 16-pixel bar, 900 - 24 - 16 = 860 remain; a page 215
    // mm wide gets 4 pixels per mm. The floor of 1 keeps the scale positive in a tiny window.
    case AnchoPagina: return std::max(1.0, ancho / mm.width());
    case PaginaEntera: return std::max(1.0, std::min(vista.width() / mm.width(), vista.height() / mm.height()));
    default: break;
    }
    static const double porcentajes[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    // The list position less Z50 picks the factor: Z100 is 4, so 4 - 2 = 2 gives 1.0. At 96 dpi
    // that is 96 / 25.4, about 3.78 pixels per mm.
    return logicalDpiX() / 25.4 * porcentajes[CmbZoom->currentIndex() - Z50];
}

void VistaPreviaReporte::Actualiza()
{
    const int total = int(paginas_.paginas.size());
    // Pages count from 0 inside and from 1 on screen; an empty report reads "Pagina 0 de 0".
    LblPagina->setText(QStringLiteral("Pagina %1 de %2").arg(total ? actual_ + 1 : 0).arg(total));
    BtnAnterior->setEnabled(actual_ > 0);
    BtnSiguiente->setEnabled(actual_ + 1 < total);
    BtnImprimir->setEnabled(total > 0);
    BtnPdf->setEnabled(total > 0);
    Hoja->Muestra(&paginas_, actual_, PixelesPorMm());
}

void VistaPreviaReporte::BtnImprimirClick()
{
    QPrinter impresora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impresora, this);
    Formas::EjecutaModal(&dialogo);
    if (dialogo.result() == QDialog::Accepted)
        paginas_.Imprime(impresora);
}

void VistaPreviaReporte::BtnPdfClick()
{
    QFileDialog dialogo(this, QStringLiteral("Guardar como PDF"), QString(),
                        QStringLiteral("Documentos PDF (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    Formas::EjecutaModal(&dialogo);
    if (dialogo.result() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        paginas_.GuardaPdf(dialogo.selectedFiles().constFirst());
}

void VistaPreviaReporte::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageUp: BtnAnteriorClick(); break;
    case Qt::Key_PageDown: BtnSiguienteClick(); break;
    case Qt::Key_Home: MuestraPagina(0); break;
    case Qt::Key_End: MuestraPagina(int(paginas_.paginas.size()) - 1); break;
    default: QDialog::keyPressEvent(e);
    }
}

void VistaPreviaReporte::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Actualiza();
}

bool VistaPreviaReporte::eventFilter(QObject* objeto, QEvent* e)
{
    // The scroll area takes its size from the layout after the window's own
    // resize: the page follows the area, not the window.
    if (objeto == Area && e->type() == QEvent::Resize)
        Actualiza();
    // The resize is just observed here and goes on to the area, which still has to lay itself out.
    return QDialog::eventFilter(objeto, e);
}
