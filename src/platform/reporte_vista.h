// The preview window of a report: its pages one at a time, with zoom, paging,
// printing and saving as PDF.
#pragma once

#include "platform/reporte.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class QScrollArea;

// Paints one page scaled to the screen.
class HojaReporte : public QWidget {
    Q_OBJECT
public:
    explicit HojaReporte(QWidget* padre = nullptr) : QWidget(padre) {}
    void Muestra(const PaginasReporte* paginas, int indice, double pixelesPorMm);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const PaginasReporte* paginas_ = nullptr;
    int indice_ = 0;
    double pixelesPorMm_ = 1;
};

class VistaPreviaReporte : public QDialog {
    Q_OBJECT
public:
    explicit VistaPreviaReporte(PaginasReporte paginas, QWidget* padre = nullptr);

    const PaginasReporte& Paginas() const { return paginas_; }
    int PaginaActual() const { return actual_; }   // from 0
    void MuestraPagina(int indice);
    // The zoom choices, as listed in CmbZoom.
    enum Zoom { AnchoPagina, PaginaEntera, Z50, Z75, Z100, Z150, Z200 };
    void FijaZoom(int zoom);
    double PixelesPorMm() const;

    void BtnAnteriorClick() { MuestraPagina(actual_ - 1); }
    void BtnSiguienteClick() { MuestraPagina(actual_ + 1); }
    void BtnImprimirClick();
    void BtnPdfClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Actualiza();

    PaginasReporte paginas_;
    int actual_ = 0;
    QPushButton* BtnAnterior;
    QPushButton* BtnSiguiente;
    QLabel* LblPagina;
    QComboBox* CmbZoom;
    QPushButton* BtnImprimir;
    QPushButton* BtnPdf;
    QPushButton* BtnCerrar;
    QScrollArea* Area;
    HojaReporte* Hoja;
};
