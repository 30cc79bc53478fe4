/*
 * Lays out and fills the one-page sheet of a register opening. The constructor draws everything
 * into the page header and names each label whose text is still unknown;
 * QRAperturaCajaBeforePrint, hooked to antesDeImprimir, looks those names up and writes the
 * globals into them. The Parametro slots are therefore read at output time, not at construction,
 * and must still hold the opening when MuestraVistaPrevia is called. A label renamed in one method
 * must be renamed in the other.
 */
#include "reports/tfqraperturacaja.h"

#include "core/consultascaja.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/texto.h"
#include "reports/bandasinforme.h"

#include <array>

TFQrAperturaCaja::TFQrAperturaCaja()
{
    Reporte& r = QRAperturaCaja;
    r.titulo = QStringLiteral("Apertura de Caja");
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    const double ancho = r.AnchoUtil();

    Banda& cab = r.EncabezadoPagina;
    cab.Alto(205);
    cab.Etiqueta({}, 0, 0, 120, 5).Nombre(QStringLiteral("QRLblEmpresa")).Negrita().Puntos(10);
    SelloPaginaInforme(cab, ancho);

    cab.Etiqueta({}, 0, 20, ancho, 7).Nombre(QStringLiteral("QRLblTitulo")).Centrado().Negrita().Puntos(14);
    cab.Etiqueta(QString(60, u'='), 0, 27, ancho, 5).Centrado();
    cab.Etiqueta({}, 20, 36, 150, 5).Nombre(QStringLiteral("QRLblCajero")).Puntos(11);
    cab.Etiqueta({}, 20, 42, 150, 5).Nombre(QStringLiteral("QRLblLocal")).Puntos(11);

    const double xEtiqueta = 30, xValor = 95, anchoValor = 35;
    cab.Etiqueta(QStringLiteral("Monto Apertura:"), 20, 54, 60, 6).Negrita().Puntos(12);
    cab.Etiqueta({}, xValor, 54, anchoValor, 6).Nombre(QStringLiteral("QRLblMonto")).Negrita().Puntos(12).Derecha();

    const char* const nacional[] = {"Billetes de 20.000", "Billetes de 10.000", "Billetes de   5.000",
                                    "Billetes de   2.000", "Billetes de   1.000", "Monedas de   500",
                                    "Monedas de   100",   "Monedas de     50",   "Monedas de     10"};
    const char* const extranjera[] = {"Dolares", "Euros", "Libras (Inglesa)", "Reales (Brasil)", "Otras Monedas"};
    // y runs down the sheet: national heading at 66, its nine rows from 74 to 128, foreign heading
    // at 132, its five rows from 140 to 170. The signature line then falls at 195 and its caption
    // ends at 201, inside the band's 205, so one more row of 6 needs a taller band.
    double y = 66;
    cab.Etiqueta(QStringLiteral("Moneda Nacional"), 20, y, 80, 5).Negrita().Puntos(11);
    cab.Linea(20, y + 5.5, xValor + anchoValor, y + 5.5);
    y += 8;
    int n = 0;
    for (const char* l : nacional) {
        cab.Etiqueta(QString::fromLatin1(l), xEtiqueta, y, 60, 5).Puntos(10);
        // Numbers the value labels from 1 in the order of the captions, QRLblNac1 to QRLblNac9;
        // the before-print method finds them by that number alone.
        cab.Etiqueta({}, xValor, y, anchoValor, 5).Nombre(QStringLiteral("QRLblNac%1").arg(++n)).Puntos(10).Derecha();
        y += 6;
    }
    y += 4;
    cab.Etiqueta(QStringLiteral("Moneda Extranjera:"), 20, y, 80, 5).Negrita().Puntos(11);
    cab.Linea(20, y + 5.5, xValor + anchoValor, y + 5.5);
    y += 8;
    n = 0;
    for (const char* l : extranjera) {
        cab.Etiqueta(QString::fromLatin1(l), xEtiqueta, y, 60, 5).Puntos(10);
        cab.Etiqueta({}, xValor, y, anchoValor, 5).Nombre(QStringLiteral("QRLblExt%1").arg(++n)).Puntos(10).Derecha();
        y += 6;
    }
    // Room to sign under the count.
    y += 25;
    cab.Linea(xValor - 25, y, xValor + anchoValor + 10, y);
    cab.Etiqueta(QStringLiteral("Firma Cajero "), xValor - 25, y + 1, anchoValor + 35, 5).Centrado().Puntos(10);

    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, ancho, 1);

    // The lambda holds this, so a copied object would have its hook fill the labels of the first
    // one; the class forbids copies.
    r.antesDeImprimir = [this](Contexto&) { QRAperturaCajaBeforePrint(); };
}

void TFQrAperturaCaja::QRAperturaCajaBeforePrint()
{
    Banda& cab = QRAperturaCaja.EncabezadoPagina;
    // The folio of this cashier's opening: another station may have opened
    // its own register (and moved PGenerales.FolioApta) since.
    QString folio = LeeEstadoCaja(Parametro16).folio;
    // A register whose own state gives no folio takes the general one.
    if (folio.isEmpty())
        folio = CampoPGenerales(QStringLiteral("FolioApta"));
    cab.Busca(QStringLiteral("QRLblEmpresa")).texto = NombreEmpresa;
    cab.Busca(QStringLiteral("QRLblTitulo")).texto =
        QStringLiteral("APERTURA DE CAJA ") + Parametro16 + QStringLiteral("/Nr. ") + folio;
    cab.Busca(QStringLiteral("QRLblCajero")).texto =
        QStringLiteral("Cajero: ") + Parametro17 + QStringLiteral(" ") + Parametro18;
    cab.Busca(QStringLiteral("QRLblLocal")).texto = QStringLiteral("Local : ") + CampoPGenerales(QStringLiteral("LocalVta"));
    cab.Busca(QStringLiteral("QRLblMonto")).texto = Parametro1;
    const std::array<const QString*, 9> nacional{&Parametro2, &Parametro3, &Parametro4, &Parametro5, &Parametro6,
                                                 &Parametro7, &Parametro8, &Parametro9, &Parametro10};
    const std::array<const QString*, 5> extranjera{&Parametro11, &Parametro12, &Parametro13, &Parametro14,
                                                   &Parametro15};
    // Index 0 goes to QRLblNac1, so Parametro2 lands beside the notes of 20.000 and Parametro10
    // beside the coins of 10. The texts are not added up or compared with Parametro1.
    for (size_t i = 0; i < nacional.size(); ++i)
        cab.Busca(QStringLiteral("QRLblNac%1").arg(i + 1)).texto = *nacional[i];
    for (size_t i = 0; i < extranjera.size(); ++i)
        cab.Busca(QStringLiteral("QRLblExt%1").arg(i + 1)).texto = *extranjera[i];
}

void TFQrAperturaCaja::MuestraVistaPrevia(QWidget* padre) { QRAperturaCaja.Previsualiza(padre); }
