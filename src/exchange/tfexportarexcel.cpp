/*
 * Runs one CSV export inside the activation of its own dialog. The caller must fill the Parametro
 * globals (kind, dates, party, folder) before showing it, as nothing is asked here. ExportaCsv
 * reports through two callbacks that move the bar, and the exit button is enabled only once the
 * file exists and its path has been shown.
 */
#include "exchange/tfexportarexcel.h"

#include "core/archivocsv.h"
#include "core/globales.h"
#include "core/sesion.h"
#include "core/texto.h"
#include "exchange/exportaciones.h"
#include "platform/bloquesforma.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFExportarExcel::TFExportarExcel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FExportarExcel"));
    setWindowTitle(QStringLiteral("Exportar archivos. . ."));
    auto* raiz = new QVBoxLayout(this);
    StMensaje = new QLabel(QStringLiteral("Creando archivo de traspazo. Espere . . ."), this);
    StMensaje->setObjectName(QStringLiteral("StMensaje"));
    raiz->addWidget(StMensaje);
    ProgressBar1 = BarraAvance(this);
    raiz->addWidget(ProgressBar1);
    BitSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setEnabled(false);
    BitSalir->setAutoDefault(false);
    raiz->addWidget(BitSalir, 0, Qt::AlignRight);
    connect(BitSalir, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 120);
    setFixedSize(size());
}

void TFExportarExcel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFExportarExcel::FormActivate()
{
    const QString tipo = Parametro3;
    if (!EsExportacionCsv(tipo))
        return;
    // Draws the window now; the export keeps the event loop from running, and the message would
    // otherwise appear late.
    repaint();
    PeriodoExportacion periodo;
    periodo.desde = FechaDeTexto(Parametro1);
    periodo.hasta = FechaDeTexto(Parametro2);
    periodo.parte = Parametro12;
    AvanceExportacion avance;
    avance.maximo = [this](qint64 n) {
        // An empty export gives a range of 0 to 1, since 0 to 0 would start the busy animation.
        ProgressBar1->setRange(0, int(std::max<qint64>(1, n)));
        ProgressBar1->setValue(0);
    };
    avance.paso = [this] {
        ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
        // Forced redraws come at 0, 64, 128 and so on, which keeps the bar moving without a redraw
        // for each record.
        if (ProgressBar1->value() % 64 == 0)
            ProgressBar1->repaint();
    };
    // A file that cannot be written stops with its error; "&Salir" stays
    // disabled and the window button closes the screen.
    const QString ruta = ExportaCsv(tipo, RutaLocal(Parametro11), periodo, avance);
    // Fills the bar even when fewer steps arrived than were announced.
    ProgressBar1->setValue(ProgressBar1->maximum());
    Mensajes::Informa(AvisoArchivoCsvCreado(QDir::toNativeSeparators(ruta)));
    BitSalir->setEnabled(true);
    BitSalir->setFocus();
}
