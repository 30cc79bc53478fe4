/*
 * Prints the reservations held in DataSetInforme, one line each, straight from that table with no
 * copy of its own. The constructor lays out the header and the columns and binds the table at
 * once; the before-print hook binds it again for each output, so the preview and the PDF take
 * whatever DataSetInforme points to at that moment.
 */
#include "reports/tfqrmesasreservadas.h"

#include "core/globales.h"
#include "platform/table.h"
#include "reports/bandasinforme.h"

TFQrMesasReservadas::TFQrMesasReservadas()
{
    Reporte& r = QrMesasReservadas;
    r.titulo = QStringLiteral("Informe de Mesas Reservadas");
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    const double ancho = r.AnchoUtil();

    Banda& cab = r.EncabezadoPagina;
    cab.Alto(34);
    cab.Etiqueta({}, 0, 0, 120, 5).Nombre(QStringLiteral("QRLblEmpresa")).Negrita().Puntos(10);
    SelloPaginaInforme(cab, ancho);
    cab.Etiqueta(QStringLiteral("Informe de Mesas Reservadas"), 0, 14, ancho, 7)
        .Nombre(QStringLiteral("QRLblTitulo"))
        .Centrado()
        .Negrita()
        .Subrayado()
        .Puntos(13);
    cab.Linea(0, 23, ancho, 23);
    cab.Linea(0, 31, ancho, 31);

    // Columns, left to right, in mm: title, field, width.
    struct Columna {
        const char* titulo;
        const char* campo;
        double ancho;
    };
    const Columna columnas[] = {{"Fecha", "Fecha", 19},        {"Hora", "Hora", 12},
                                {"Nombre", "Nombre", 35},      {"Telefono", "Telefono", 22},
                                {"N/Pers.", "Personas", 12},   {"Mesa", "Mesa", 10},
                                {"Alm/Cena", "AlmCena", 16},   {"Fumador", "Fumador", 14},
                                {"Observaciones", "Obs", 32},  {"Reservado Por.", "Reserva", 24}};
    r.Detalle.Alto(5);
    // Each column starts where the previous one ends: Fecha at 0, Hora at 19, Nombre at 31, until
    // Reserva ends at 196. Widening one pushes all those after it to the right, so the sum has to
    // stay within the page's useful width.
    double x = 0;
    for (const Columna& c : columnas) {
        cab.Etiqueta(QString::fromLatin1(c.titulo), x, 25, c.ancho, 5).Puntos(7.5).Negrita();
        r.Detalle.Campo(QString::fromLatin1(c.campo), x, 0.5, c.ancho, 4.5).Puntos(7.5);
        x += c.ancho;
    }
    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, ancho, 1);
    r.antesDeImprimir = [this](Contexto&) { QrMesasReservadasBeforePrint(); };
    QrMesasReservadasBeforePrint();
}

void TFQrMesasReservadas::QrMesasReservadasBeforePrint()
{
    TituloInforme = QStringLiteral("Informe de Mesas Reservadas");
    // Without a dataset only the title is set and no table is bound here.
    if (DataSetInforme)
        QrMesasReservadas.Datos(*DataSetInforme);
}

void TFQrMesasReservadas::MuestraVistaPrevia(QWidget* padre) { QrMesasReservadas.Previsualiza(padre); }

int TFQrMesasReservadas::GuardaPdf(const QString& ruta) { return QrMesasReservadas.GuardaPdf(ruta); }
