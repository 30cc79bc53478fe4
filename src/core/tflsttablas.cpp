/*
 * Lays out a listing of TablaListado with a page header, one line of code and name per row and a
 * closing rule, then shows it as a preview. The constructor fixes the layout; company name and
 * title are filled in just before printing.
 */
#include "core/tflsttablas.h"

#include "core/globales.h"
#include "platform/table.h"

#include <stdexcept>

TFLstTablas::TFLstTablas()
{
    if (!TablaListado)
        throw std::runtime_error("No hay tabla que listar.");
    Reporte& r = QRLstTablas;
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    const double ancho = r.AnchoUtil();

    Banda& cab = r.EncabezadoPagina;
    cab.Alto(30);
    // Left empty but named, so that QRLstTablasBeforePrint can find it with Busca; a new name here
    // must be repeated there.
    cab.Etiqueta({}, 0, 0, 120, 5).Nombre(QStringLiteral("QRLblEmpresa")).Negrita().Puntos(10);
    cab.Sistema(DatoSistema::Pagina, ancho - 45, 0, 45, 4, QStringLiteral("Pagina: ")).Derecha();
    cab.Sistema(DatoSistema::Fecha, ancho - 45, 4.5, 45, 4, QStringLiteral("Fecha: ")).Derecha();
    cab.Sistema(DatoSistema::Hora, ancho - 45, 9, 45, 4, QStringLiteral("Hora: ")).Derecha();
    cab.Etiqueta({}, 0, 9, ancho, 6).Nombre(QStringLiteral("QRLblTitulo")).Centrado().Negrita().Puntos(12);
    cab.Etiqueta(QStringLiteral("( Ordenado por :  Nombre  )"), 0, 15, ancho, 4.5).Centrado();
    cab.Linea(0, 21, ancho, 21);
    cab.Etiqueta(QStringLiteral("Codigo"), 0, 22.5, 38, 4.5).Negrita();
    cab.Etiqueta(QStringLiteral("Nombre"), 40, 22.5, 120, 4.5).Negrita();
    cab.Linea(0, 28, ancho, 28);

    Banda& det = r.Detalle;
    det.Alto(5);
    // The fields start at 0 and 40 like the header labels, which keeps values under their
    // captions.
    det.Campo(QStringLiteral("Codigo"), 0, 0.5, 38, 4.5);
    det.Campo(QStringLiteral("Nombre"), 40, 0.5, ancho - 40, 4.5);

    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, ancho, 1);

    r.Datos(*TablaListado);
    // The callback holds a pointer to this object, so it relies on the class not being copyable.
    r.antesDeImprimir = [this](Contexto&) { QRLstTablasBeforePrint(); };
}

void TFLstTablas::QRLstTablasBeforePrint()
{
    QRLstTablas.titulo = QStringLiteral("Listado de ") + TituloInforme;
    QRLstTablas.EncabezadoPagina.Busca(QStringLiteral("QRLblEmpresa")).texto = NombreEmpresa;
    QRLstTablas.EncabezadoPagina.Busca(QStringLiteral("QRLblTitulo")).texto = QRLstTablas.titulo;
}

void TFLstTablas::MuestraVistaPrevia(QWidget* padre) { QRLstTablas.Previsualiza(padre); }
