/*
 * Prints one recorded transfer. The constructor lays out the page and binds the header to members
 * that are still empty; just before printing, the hook reads the lines of the folio in Parametro15
 * from TraspBodega, fills those members from the first line and hands the rows over as the
 * report's data. Parametro15 must therefore be set before a preview or a PDF is asked for.
 */
#include "inventory/tfqrtraspbodega.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "inventory/articulos.h"

TFQrTraspBodega::TFQrTraspBodega()
{
    Reporte& r = QrTraspBodega;
    r.titulo = QStringLiteral("Traspasos  entre Bodegas");
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    const double ancho = r.AnchoUtil();

    Banda& cab = r.EncabezadoPagina;
    cab.Alto(62);
    cab.Expresion([](Contexto&) { return NombreEmpresa; }, 0, 0, 120, 5).Negrita().Puntos(10);
    cab.Sistema(DatoSistema::Pagina, ancho - 45, 0, 45, 4, QStringLiteral("Pagina: ")).Derecha();
    cab.Sistema(DatoSistema::Fecha, ancho - 45, 4.5, 45, 4, QStringLiteral("Fecha: ")).Derecha();
    cab.Sistema(DatoSistema::Hora, ancho - 45, 9, 45, 4, QStringLiteral("Hora: ")).Derecha();
    cab.Etiqueta(QStringLiteral("Informe de Traspasos entre Bodegas"), 0, 15, ancho, 7)
        .Centrado()
        .Negrita()
        .Subrayado()
        .Puntos(13);
    // Takes a function instead of a text because the constructor runs before any folio is read;
    // each value is fetched when the header is drawn.
    const auto dato = [&](const QString& titulo, double y, std::function<QString()> valor) {
        cab.Etiqueta(titulo, 0, y, 40, 5).Negrita();
        cab.Expresion([valor](Contexto&) { return valor(); }, 42, y, ancho - 42, 5);
    };
    dato(QStringLiteral("Folio:"), 25, [this] { return folio_; });
    dato(QStringLiteral("Fecha:"), 30, [this] { return fecha_; });
    dato(QStringLiteral("Nota:"), 35, [this] { return nota_; });
    dato(QStringLiteral("Bodega de Origen:"), 40, [this] { return origen_; });
    dato(QStringLiteral("Bodega de Destino:"), 45, [this] { return destino_; });
    cab.Linea(0, 52, ancho, 52);
    cab.Etiqueta(QStringLiteral("Codigo"), 0, 54, 35, 5).Negrita();
    cab.Etiqueta(QStringLiteral("Nombre"), 37, 54, 100, 5).Negrita();
    cab.Etiqueta(QStringLiteral("Cantidad"), 139, 54, 25, 5).Negrita().Derecha();
    // The last column takes whatever width is left up to the margin.
    cab.Etiqueta(QStringLiteral("Unidad"), 168, 54, ancho - 168, 5).Negrita();
    cab.Linea(0, 60, ancho, 60);

    r.Detalle.Alto(5);
    r.Detalle.Campo(QStringLiteral("Codigo"), 0, 0.5, 35, 4.5);
    r.Detalle.Campo(QStringLiteral("Descrip"), 37, 0.5, 100, 4.5);
    // The quantity arrives as text, so it is trimmed and given its thousands separators here.
    r.Detalle.Campo(QStringLiteral("Cantidad"), 139, 0.5, 25, 4.5)
        .Formatea([](const QVariant& v) { return FormateaMiles(v.toString().trimmed()); })
        .Derecha();
    // Unidad is not read from a TraspBodega field of that name: the hook below puts it in each row
    // from the unit's index.
    r.Detalle.Campo(QStringLiteral("Unidad"), 168, 0.5, ancho - 168, 4.5);
    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, ancho, 1);
    r.antesDeImprimir = [this](Contexto&) { QrTraspBodegaBeforePrint(); };
}

void TFQrTraspBodega::QrTraspBodegaBeforePrint()
{
    // One folio's lines: a handful of rows, read into the report's own source.
    CursorPropio lineas(PathDatos, QStringLiteral("TraspBodega"), QStringLiteral("Folio;Secuencia"));
    TTable& l = lineas.tabla;
    // Limits the cursor to one folio by the first field of the index. The folio has to be written
    // as it was stored, for example "00000057" and not "57".
    l.SetRange({Parametro15});
    QVector<QVariantMap> filas;
    // Cleared on each run, so a folio without lines prints an empty header and not the one of the
    // previous printout.
    folio_ = fecha_ = nota_ = origen_ = destino_ = QString();
    for (l.First(); !l.Eof(); l.Next()) {
        const auto F = [&](const char* c) { return l.FieldByName(QLatin1String(c)).AsString(); };
        // A transfer repeats its date, note and rooms on each of its lines, so the first line is
        // enough for the header.
        if (filas.isEmpty()) {
            folio_ = F("Folio");
            fecha_ = EscribeFechaCorta(l.FieldByName(QStringLiteral("Fecha")).AsDate());
            nota_ = F("Nota");
            // The line stores the room's code; the printout shows the name found for it in
            // TBodegas.
            origen_ = BuscaNombreCodigo(F("Origen"), &Dt1->TBodegas);
            destino_ = BuscaNombreCodigo(F("Destino"), &Dt1->TBodegas);
        }
        // The keys must match the field names bound in the constructor's detail band.
        filas.append({{QStringLiteral("Codigo"), F("Codigo")},
                      {QStringLiteral("Descrip"), F("Descrip")},
                      {QStringLiteral("Cantidad"), F("Cantidad")},
                      {QStringLiteral("Unidad"), NombreUnidad(int(EnteroTexto(F("UniCmpaIdx"))))}});
    }
    // The rows are moved into a source handed to the report, so printing does not depend on the
    // cursor, which closes when this method ends.
    QrTraspBodega.Datos(std::make_unique<FuenteFilas>(std::move(filas)));
}

void TFQrTraspBodega::MuestraVistaPrevia(QWidget* padre) { QrTraspBodega.Previsualiza(padre); }

int TFQrTraspBodega::GuardaPdf(const QString& ruta) { return QrTraspBodega.GuardaPdf(ruta); }
