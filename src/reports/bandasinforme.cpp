/*
 * Lays out and fills the bands that the report forms have in common. The work has two stages: the
 * Arma and Cabecera functions place named elements, mostly with empty texts, and the Fija
 * functions later find them by name and write the texts. The names are therefore the link between
 * both stages and must match letter for letter. Company, period and prepared table come from the
 * program's globals at the time of the call.
 */
#include "reports/bandasinforme.h"

#include "core/globales.h"
#include "platform/table.h"

void SelloPaginaInforme(Banda& c, double ancho)
{
    // Each line starts 45 mm before the right edge and is 45 mm wide, so its right-aligned text
    // ends at the margin.
    c.Sistema(DatoSistema::Pagina, ancho - 45, 0, 45, 4, QStringLiteral("Pagina: ")).Derecha();
    c.Sistema(DatoSistema::Fecha, ancho - 45, 4.5, 45, 4, QStringLiteral("Fecha: ")).Derecha();
    c.Sistema(DatoSistema::Hora, ancho - 45, 9, 45, 4, QStringLiteral("Hora: ")).Derecha();
}

void CabeceraEmpresaInforme(Banda& c, double ancho, double yTitulo)
{
    c.Etiqueta({}, 0, 0, 120, 5).Nombre(QStringLiteral("LblEmpresa")).Negrita().Puntos(10);
    SelloPaginaInforme(c, ancho);
    c.Etiqueta({}, 0, yTitulo, ancho, 7).Nombre(QStringLiteral("LblTitulo")).Centrado().Negrita().Puntos(13);
}

void CabeceraEmpresaQrInforme(Banda& c, double ancho, double yTitulo, const QString& titulo)
{
    // These names are not the ones FijaEncabezadoInforme looks for, so a form using this header
    // fills in its company itself.
    c.Etiqueta({}, 0, 0, 130, 5).Nombre(QStringLiteral("QRLblEmpresa")).Negrita().Puntos(10);
    SelloPaginaInforme(c, ancho);
    c.Etiqueta(titulo, 0, yTitulo, ancho, 7)
        .Nombre(QStringLiteral("QRLblTitulo"))
        .Centrado()
        .Negrita()
        .Subrayado()
        .Puntos(13);
}

void FijaTextoInforme(Reporte& r, const char* nombre, const QString& texto)
{
    r.EncabezadoPagina.Busca(QString::fromLatin1(nombre)).texto = texto;
}

void ArmaEncabezadoInforme(Reporte& r)
{
    const double ancho = r.AnchoUtil();
    Banda& c = r.EncabezadoPagina;
    // With the titles at 33 the band is 39 mm high: titles 5 mm high end at 38, and the rule at
    // 38.5 still fits under them.
    c.Alto(FilaTitulosInforme + 6);
    CabeceraEmpresaInforme(c, ancho, 11);
    c.Etiqueta({}, 0, 18, ancho, 5).Nombre(QStringLiteral("LblSubtitulo")).Centrado();
    c.Etiqueta({}, 0, 22.5, ancho, 5).Nombre(QStringLiteral("LblSubtitulo2")).Centrado();
    c.Etiqueta({}, 0, 27, 140, 5).Nombre(QStringLiteral("LblCajero"));
    c.Linea(0, FilaTitulosInforme + 5.5, ancho, FilaTitulosInforme + 5.5);
}

void FijaEncabezadoInforme(Reporte& r, const QString& titulo, const QString& subtitulo, const QString& subtitulo2,
                           const QString& cajero)
{
    FijaTextoInforme(r, "LblEmpresa", NombreEmpresa);
    FijaTextoInforme(r, "LblTitulo", titulo);
    FijaTextoInforme(r, "LblSubtitulo", subtitulo);
    FijaTextoInforme(r, "LblSubtitulo2", subtitulo2);
    FijaTextoInforme(r, "LblCajero", cajero);
    // The report carries its title apart from the label on the page, so both are set here.
    r.titulo = titulo;
}

void ColumnasInforme(Reporte& r, std::initializer_list<ColumnaInforme> columnas, bool cifras, double fila,
                     const FilaDetalleInforme& detalle)
{
    r.Detalle.Alto(detalle.alto);
    for (const ColumnaInforme& c : columnas) {
        // Title and field take the same x and width, which keeps each heading over its column.
        Elemento& t = r.EncabezadoPagina.Etiqueta(QString::fromLatin1(c.titulo), c.x, fila, c.ancho, 5)
                          .Negrita()
                          .Nombre(QStringLiteral("Tit") + QString::fromLatin1(c.campo));
        Elemento& d = r.Detalle.Campo(QString::fromLatin1(c.campo), c.x, detalle.y, c.ancho, detalle.altoCampo)
                          .Nombre(QStringLiteral("Det") + QString::fromLatin1(c.campo));
        if (detalle.puntos > 0)
            d.Puntos(detalle.puntos);
        // Alignment decides both halves of the column, and cifras counts only here: a left-aligned
        // column stays text even when cifras is set.
        if (c.derecha) {
            t.Derecha();
            d.Derecha();
            if (cifras)
                d.Numero();
        }
    }
}

Banda& PieConReglaInforme(Reporte& r, double alto)
{
    Banda& s = r.PieResumen;
    s.Alto(alto);
    s.Linea(0, 1, r.AnchoUtil(), 1);
    return s;
}

Elemento& SumaInforme(Banda& b, const QString& campo, double x, double y, double ancho, const QString& nombre)
{
    Elemento& e = b.Suma(campo, x, y, ancho, 5).Numero().Negrita().Derecha();
    if (!nombre.isEmpty())
        e.Nombre(nombre);
    return e;
}

void DatosPreparadosInforme(Reporte& r)
{
    // With no prepared table the report keeps whatever data source it already had.
    if (DataSetInforme)
        r.Datos(*DataSetInforme);
}

QString TextoPeriodoInforme()
{
    return QStringLiteral("Desde: ") + Parametro1 + QStringLiteral(" Hasta: ") + Parametro2;
}
