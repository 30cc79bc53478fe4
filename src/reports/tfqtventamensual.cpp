/*
 * Prints the six month figures on the report's title band. The constructor places the captions and
 * leaves named, empty value labels beside them; QtVentaMensualBeforePrint fills these from the
 * Parametro globals before each output. The figures arrive as finished text and nothing is
 * calculated here, so the globals must be set before the preview is asked for.
 */
#include "reports/tfqtventamensual.h"

#include "core/globales.h"
#include "reports/bandasinforme.h"

#include <array>

TFQtVentaMensual::TFQtVentaMensual()
{
    Reporte& r = QtVentaMensual;
    r.titulo = QStringLiteral("Venta Mensual Consolidada");
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    const double ancho = r.AnchoUtil();

    Banda& t = r.TituloReporte;
    t.Alto(110);
    t.Etiqueta({}, 0, 0, 120, 5).Nombre(QStringLiteral("QRLblEmpresa")).Negrita().Puntos(10);
    SelloPaginaInforme(t, ancho);
    t.Etiqueta({}, 0, 18, ancho, 7).Nombre(QStringLiteral("QRLblTitulo")).Centrado().Negrita().Puntos(14);
    t.Etiqueta({}, 0, 26, ancho, 5).Nombre(QStringLiteral("QRLblSubTitulo")).Centrado().Puntos(11);
    t.Etiqueta(QStringLiteral("Venta General:"), 30, 38, 80, 6).Negrita().Puntos(12);
    t.Etiqueta(QStringLiteral("============================"), 30, 44, 80, 5).Puntos(10);
    const char* const etiquetas[] = {"Venta para Llevar:", "Venta para Servir: ", "Total Ventas:",
                                     "Gastosde Caja:",     "Gastos con Cheque:",  "Total Utilidad:"};
    // Rows go down in steps of 8, from 52 to 92; the last ends at 98, within the band's 110.
    double y = 52;
    int n = 0;
    for (const char* e : etiquetas) {
        t.Etiqueta(QString::fromLatin1(e), 40, y, 60, 6).Puntos(11);
        t.Etiqueta({}, 105, y, 40, 6).Nombre(QStringLiteral("QRLblValor%1").arg(++n)).Derecha().Puntos(11);
        y += 8;
    }
    r.antesDeImprimir = [this](Contexto&) { QtVentaMensualBeforePrint(); };
}

void TFQtVentaMensual::QtVentaMensualBeforePrint()
{
    Banda& t = QtVentaMensual.TituloReporte;
    t.Busca(QStringLiteral("QRLblTitulo")).texto = QStringLiteral("Venta Mensual Consolidada");
    t.Busca(QStringLiteral("QRLblEmpresa")).texto = NombreEmpresa;
    t.Busca(QStringLiteral("QRLblSubTitulo")).texto = Parametro7;
    // The order must follow the captions of the constructor, since only the number joins them:
    // Parametro3 goes to QRLblValor3, beside "Total Ventas:".
    const std::array<const QString*, 6> valores{&Parametro1, &Parametro2, &Parametro3,
                                                &Parametro4, &Parametro5, &Parametro6};
    for (size_t i = 0; i < valores.size(); ++i)
        t.Busca(QStringLiteral("QRLblValor%1").arg(i + 1)).texto = *valores[i];
}

void TFQtVentaMensual::MuestraVistaPrevia(QWidget* padre) { QtVentaMensual.Previsualiza(padre); }
