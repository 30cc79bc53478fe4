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
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kBorde = 12;   // grey space around the page, pixels

}  // namespace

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
    const QSizeF mm = paginas_ ? paginas_->tamanoMm : QSizeF();
    return QSize(qRound(mm.width() * pixelesPorMm_), qRound(mm.height() * pixelesPorMm_));
}

void HojaReporte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::darkGray);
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
        b->setAutoDefault(false);
        return b;
    };
    BtnAnterior = boton("BtnAnterior", QStringLiteral("< Anterior"));
    BtnSiguiente = boton("BtnSiguiente", QStringLiteral("Siguiente >"));
    LblPagina = new QLabel(this);
    LblPagina->setObjectName(QStringLiteral("LblPagina"));
    CmbZoom = new QComboBox(this);
    CmbZoom->setObjectName(QStringLiteral("CmbZoom"));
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
    connect(CmbZoom, &QComboBox::currentIndexChanged, this, [this] { Actualiza(); });

    resize(900, 1000);
    Actualiza();
}

void VistaPreviaReporte::MuestraPagina(int indice)
{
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
    const QSize vista = Area->viewport()->size() - QSize(2 * kBorde, 2 * kBorde);
    switch (CmbZoom->currentIndex()) {
    case AnchoPagina: return std::max(1.0, vista.width() / mm.width());
    case PaginaEntera: return std::max(1.0, std::min(vista.width() / mm.width(), vista.height() / mm.height()));
    default: break;
    }
    static const double porcentajes[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    return logicalDpiX() / 25.4 * porcentajes[CmbZoom->currentIndex() - Z50];
}

void VistaPreviaReporte::Actualiza()
{
    const int total = int(paginas_.paginas.size());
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
