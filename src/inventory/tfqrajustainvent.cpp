/*
 * Lays out and prints the stock adjustment sheet. The constructor fixes the page once: a header
 * with the category, family and person responsible, a row of column titles, and a detail line
 * bound to fields by name. The values are not known then; the hook run before printing copies them
 * from the global parameters and attaches TablaActual, so those globals must be set before a
 * preview or a PDF is asked for.
 */
#include "inventory/tfqrajustainvent.h"

#include "core/globales.h"
#include "platform/table.h"

#include <QSet>

TFQrAjustaInvent::TFQrAjustaInvent()
{
    Reporte& r = QrAjustaInvent;
    r.titulo = QStringLiteral("Ajustes de Inventario");
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Horizontal;
    const double ancho = r.AnchoUtil();

    Banda& cab = r.EncabezadoPagina;
    cab.Alto(48);
    cab.Expresion([](Contexto&) { return NombreEmpresa; }, 0, 0, 140, 5).Negrita().Puntos(10);
    cab.Sistema(DatoSistema::Pagina, ancho - 45, 0, 45, 4, QStringLiteral("Pagina: ")).Derecha();
    cab.Sistema(DatoSistema::Fecha, ancho - 45, 4.5, 45, 4, QStringLiteral("Fecha: ")).Derecha();
    cab.Sistema(DatoSistema::Hora, ancho - 45, 9, 45, 4, QStringLiteral("Hora: ")).Derecha();
    cab.Etiqueta(QStringLiteral("Ajustes de Inventario"), 0, 14, ancho, 7).Centrado().Negrita().Subrayado().Puntos(13);
    const auto dato = [&](const QString& titulo, double y, QString* valor) {
        cab.Etiqueta(titulo, 0, y, 30, 5).Negrita();
        // Holds a pointer to the member and reads it when the page is drawn, so it shows what the
        // hook loaded and not the empty text of construction time.
        cab.Expresion([valor](Contexto&) { return *valor; }, 32, y, 150, 5);
    };
    dato(QStringLiteral("Rubro:"), 23, &rubro_);
    dato(QStringLiteral("Familia:"), 28, &familia_);
    dato(QStringLiteral("Responsable:"), 33, &responsable_);
    cab.Linea(0, 40, ancho, 40);
    struct Columna {
        const char* titulo;
        const char* campo;
        double ancho;
        bool derecha;
    };
    // Title, field, width and right alignment of each column. Positions come from adding the
    // widths: Nombre starts at 28 and ExistAct at 28 + 75 = 103.
    const Columna columnas[] = {{"Codigo", "Codigo", 28, false},   {"Descripcion", "Nombre", 75, false},
                                {"Teorico", "ExistAct", 22, true}, {"Unidad", "Unidad", 18, false},
                                {"Fisico", "NewExist", 22, true},  {"Ajuste", "Ajuste", 22, true},
                                {"Unidad", "Unidad2", 18, false},  {"Motivo", "Motivo", 50, false}};
    r.Detalle.Alto(5);
    double x = 0;
    for (const Columna& c : columnas) {
        // One unit less than the column's width leaves a gap before the next one; the title and
        // its value share the same x.
        auto& t = cab.Etiqueta(QString::fromLatin1(c.titulo), x, 42, c.ancho - 1, 5).Negrita();
        const QString campo = QString::fromLatin1(c.campo);
        // Every value as the sheet holds it; a column the sheet lacks is blank.
        auto& v = r.Detalle.Expresion(
            [this, campo](Contexto& ctx) { return campos_.contains(campo) ? ctx.Texto(campo).trimmed() : QString(); },
            x, 0.5, c.ancho - 1, 4.5);
        if (c.derecha) {
            t.Derecha();
            v.Derecha();
        }
        x += c.ancho;
    }
    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, ancho, 1);
    r.antesDeImprimir = [this](Contexto&) {
        QrAjustaInventBeforePrint();
    };
}

void TFQrAjustaInvent::QrAjustaInventBeforePrint()
{
    TituloInforme = QStringLiteral("Ajustes de Inventario");
    rubro_ = Parametro2;
    familia_ = Parametro3;
    responsable_ = Parametro5;
    // Emptied first because the same object can print again with a sheet that has other columns.
    campos_.clear();
    // Without a sheet the field set stays empty, so the detail columns would come out blank.
    if (TablaActual) {
        for (const QString& c : TablaActual->FieldNames())
            campos_.insert(c);
        QrAjustaInvent.Datos(*TablaActual);
    }
}

void TFQrAjustaInvent::MuestraVistaPrevia(QWidget* padre) { QrAjustaInvent.Previsualiza(padre); }

int TFQrAjustaInvent::GuardaPdf(const QString& ruta) { return QrAjustaInvent.GuardaPdf(ruta); }
