/*
 * Builds the dialog that the sales charts derive from and turns its chart into a printed page or a
 * PNG file, along with helpers that fill a pie and its legend. The constructor lays out the panel,
 * an empty chart and the buttons; derived forms then put their series into Chart1. Both ways out,
 * ImprimeGrafico and GuardaPng, call Dispone first, so a chart that was never shown has its final
 * geometry before it is drawn. LlenaPie gives each slice its rank from its place in the list, so
 * callers pass the portions already sorted.
 */
#include "reports/grafico.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QResizeEvent>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QPainter>
#include <QPicture>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace grafico_detail {

// Shared by every chart form. While it holds a path, each print goes to that file; an empty text
// brings back the printer.
QString gPdfPrueba;

// The size grows from the widget's own font: a 9 point default gives 12 points in bold and 10
// otherwise. The parent owns the label.
QLabel* Texto(QWidget* padre, const char* nombre, Qt::Alignment alineacion, bool negrita)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(alineacion);
    QFont f = l->font();
    f.setBold(negrita);
    f.setPointSize(f.pointSize() + (negrita ? 3 : 1));
    l->setFont(f);
    return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace grafico_detail

void TFGrafico::ImpresionEnArchivo(const QString& pdf) { grafico_detail::gPdfPrueba = pdf; }

// The object names given here are also search keys: derived forms find "Panel1" by its name. Every
// widget hangs from the dialog or the panel, so Qt deletes them with the form.
TFGrafico::TFGrafico(QWidget* parent, const QString& nombre, bool subtitulo, bool cambiar, const QString& textoSalir)
    : QDialog(parent)
{
    using namespace grafico_detail;
    setObjectName(nombre);
    auto* raiz = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Without this the panel would not paint its background, and the white set in the palette
    // below would not show.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    auto* p = new QVBoxLayout(panel);
    St1 = Texto(panel, "St1", Qt::AlignCenter, true);
    St2 = Texto(panel, "St2", Qt::AlignCenter, false);
    STSubTit = Texto(panel, "STSubTit", Qt::AlignRight | Qt::AlignVCenter, false);
    p->addWidget(St1);
    p->addWidget(St2);
    p->addWidget(STSubTit);
    STSubTit->setVisible(subtitulo);
    raiz->addWidget(panel);

    Chart1 = new QChart;
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setBackgroundBrush(Qt::white);
    Chart1View = new QChartView(Chart1, this);
    Chart1View->setObjectName(QStringLiteral("Chart1View"));
    Chart1View->setRenderHint(QPainter::Antialiasing);
    Chart1View->setBackgroundBrush(Qt::white);
    Chart1View->setMinimumSize(760, 470);
    // The stretch of 1 hands spare height to the chart when the dialog grows.
    raiz->addWidget(Chart1View, 1);

    auto* botones = new QHBoxLayout;
    BitBtn1 = Boton(this, "BitBtn1", QStringLiteral("Imprimir"));
    BitCambia = Boton(this, "BitCambia", QStringLiteral("Cambiar"));
    BtGuardaPng = Boton(this, "BtGuardaPng", QStringLiteral("Guardar PNG"));
    BitBtn2 = Boton(this, "BitBtn2", textoSalir);
    BitCambia->setVisible(cambiar);
    botones->addWidget(BitBtn1);
    botones->addWidget(BitCambia);
    botones->addWidget(BtGuardaPng);
    botones->addStretch(1);
    botones->addWidget(BitBtn2);
    raiz->addLayout(botones);
    // BitBtn1Click is virtual, so a derived form's override runs from this same connection.
    // BitCambia gets no handler here.
    AlPulsar(BitBtn1, this, &TFGrafico::BitBtn1Click);
    AlPulsar(BitBtn2, this, &TFGrafico::BitBtn2Click);
    AlPulsar(BtGuardaPng, this, &TFGrafico::BtGuardaPngClick);
    resize(880, 640);
}

void TFGrafico::BitBtn1Click() { ImprimeGrafico(); }

void TFGrafico::BitBtn2Click() { close(); }

void TFGrafico::ImprimeGrafico()
{
    // Comes before the picture is recorded, because the scale below is taken from the view's size.
    Dispone();
    QPrinter impresora(QPrinter::HighResolution);
    // The file is tested first, so printing to PDF works on a machine with no default printer.
    if (!grafico_detail::gPdfPrueba.isEmpty()) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(grafico_detail::gPdfPrueba);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        Mensajes::Aviso(QStringLiteral("No hay una impresora predeterminada. Verifique."));
        return;
    }
    // Set before the painter begins, so that the first page already opens in landscape.
    impresora.setPageOrientation(QPageLayout::Landscape);
    impresora.setDocName(windowTitle());
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        Mensajes::Error(QStringLiteral("No se pudo imprimir en: ") + impresora.printerName());
        return;
    }
    // Drawn at screen size into a picture (texts measured as on screen) and
    // played back scaled to the page, centred.
    QPicture picture;
    {
        // The inner block ends this painter, which completes the recording before it is played
        // back.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // QGraphicsView has its own render that hides the one of QWidget; the cast picks the
        // widget's, which draws the view as it looks on screen.
        static_cast<QWidget*>(Chart1View)->render(&p, QPoint(), QRegion(QRect(QPoint(0, 0), Chart1View->size())));
    }
    const QRect pagina = impresora.pageLayout().paintRectPixels(impresora.resolution());
    const double ancho = Chart1View->width(), alto = Chart1View->height();
    // The smaller ratio keeps the proportions and fits both sides. A 760 by 470 view on a 7600 by
    // 5000 page gives min(10, 10.6) = 10, and the 300 pixels left in height are split into 150
    // above and 150 below.
    const double escala = qMin(pagina.width() / ancho, pagina.height() / alto);
    pintor.translate((pagina.width() - ancho * escala) / 2, (pagina.height() - alto * escala) / 2);
    // Playing a picture back already enlarges it by printer resolution over picture resolution.
    // That factor is divided out here, so only escala remains.
    pintor.scale(escala * picture.logicalDpiX() / impresora.logicalDpiX(),
                 escala * picture.logicalDpiY() / impresora.logicalDpiY());
    pintor.drawPicture(0, 0, picture);
    pintor.end();
}

void TFGrafico::BtGuardaPngClick()
{
    QFileDialog dialogo(this, QStringLiteral("Guardar grafico como PNG"), PathExportar,
                        QStringLiteral("Imagenes PNG (*.png)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("png"));
    Formas::EjecutaModal(&dialogo);
    // Cancelling ends quietly; only a failed save gives a message.
    if (dialogo.result() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    const QString ruta = dialogo.selectedFiles().constFirst();
    if (!GuardaPng(ruta))
        Mensajes::Error(QStringLiteral("No se pudo grabar el archivo: ") + ruta);
}

void TFGrafico::Dispone()
{
    // A chart never shown (printed or saved straight away) is laid out first.
    if (!isVisible()) {
        ensurePolished();
        // Gives the child widgets their places. GuardaPng depends on it, since it cuts the image
        // at the top of BitBtn1.
        layout()->activate();
        // Qt holds back resize events for hidden widgets, so one is sent by hand to make the view
        // fit the chart to its size.
        QResizeEvent e(Chart1View->size(), QSize());
        QCoreApplication::sendEvent(Chart1View, &e);
    }
    // The chart lays out its title and legend when it next paints on screen;
    // a printout or a picture taken now needs them in place.
    if (QGraphicsLayout* l = Chart1->layout())
        l->activate();
}

bool TFGrafico::GuardaPng(const QString& ruta)
{
    Dispone();
    // The form down to its buttons: what is shown, the period, the chart and
    // whatever the chart adds below it.
    const QPixmap imagen = grab(QRect(0, 0, width(), BitBtn1->geometry().top() - 2));
    // The format is fixed, so the content is PNG whatever extension the path has. False means the
    // image could not be written.
    return imagen.save(ruta, "PNG");
}

// Positions count from 1, and those outside 1 to 10 share gray. The Rubros palette only reorders
// the first three colours: position 1 is dark red in Ranking and red in Rubros, while position 4
// is yellow in both.
QColor ColorPosicion(int posicion, ColoresPie paleta)
{
    static const QColor ranking[] = {QColor(128, 0, 0), QColor(255, 0, 0),   QColor(0, 0, 255), QColor(255, 255, 0),
                                     QColor(0, 255, 0), QColor(0, 0, 128),   QColor(0, 128, 128), QColor(0, 128, 0),
                                     QColor(0, 255, 255), QColor(255, 0, 255)};
    if (posicion < 1 || posicion > 10)
        return QColor(Qt::gray);
    if (paleta == ColoresPie::Rubros && posicion <= 3) {
        static const QColor primeros[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(128, 0, 0)};
        return primeros[posicion - 1];
    }
    return ranking[posicion - 1];
}

// Needs two passes, since a percentage can only be worked out once the whole sum is known. Values
// 1 and 2 add up to 3 and are marked 33.3 % and 66.7 %, written with the configured decimal
// separator.
void LlenaPie(QChart* chart, QPieSeries* serie, const QVector<PorcionPie>& porciones, ColoresPie paleta)
{
    serie->clear();
    double suma = 0;
    for (const PorcionPie& p : porciones)
        suma += p.valor;
    int posicion = 0;
    for (const PorcionPie& p : porciones) {
        // With a sum of zero every slice is marked 0.0 instead of dividing by zero.
        const double porcentaje = suma != 0 ? 100.0 * p.valor / suma : 0;
        QString marca = QString::number(porcentaje, 'f', 1);
        marca.replace(u'.', SeparadorDecimal.isEmpty() ? QChar(u',') : SeparadorDecimal.at(0));
        auto* s = new QPieSlice(marca + QStringLiteral(" %"), p.valor);
        s->setColor(ColorPosicion(++posicion, paleta));
        s->setBorderColor(Qt::black);
        s->setLabelVisible(true);
        // The label is taken by the percentage, so the name travels with the slice as a property.
        s->setProperty("nombre", p.nombre);
        serie->append(s);
    }
    // The legend names the slices; their own labels carry the percentage.
    const QList<QLegendMarker*> marcas = chart->legend()->markers(serie);
    // (An empty label would show the slice's own; a nameless row stays blank.)
    for (int i = 0; i < marcas.size() && i < porciones.size(); ++i)
        marcas[i]->setLabel(porciones[i].nombre.isEmpty() ? QStringLiteral(" ") : porciones[i].nombre);
}

// Trimming turns the single blank that LlenaPie gives a nameless slice back into an empty text.
QStringList NombresLeyenda(QChart* chart, QPieSeries* serie)
{
    QStringList r;
    for (QLegendMarker* m : chart->legend()->markers(serie))
        r << m->label().trimmed();
    return r;
}

QString TablaProductosVenta()
{
    // The pointer is tested before its table name is read, so this also answers when there is no
    // data module.
    return Dt1 && !Dt1->TCompuesto.TableName.isEmpty() ? Dt1->TCompuesto.TableName : QStringLiteral("ICompuesto");
}
