// The band set-up the report forms share: the page header with company,
// title, subtitles and the time of printing, the columns whose titles stand
// in that header over their fields in the detail band, the summary that opens
// with a rule, and the table the preparer hands over. Each form describes only
// what is its own.
#pragma once

#include "platform/reporte.h"

#include <QString>
#include <initializer_list>

// The shared page header, with room for the column titles below it at
// FilaTitulosInforme; its texts are set with FijaEncabezadoInforme.
inline constexpr double FilaTitulosInforme = 33;
void ArmaEncabezadoInforme(Reporte& r);
void FijaEncabezadoInforme(Reporte& r, const QString& titulo, const QString& subtitulo,
                           const QString& subtitulo2 = {}, const QString& cajero = {});

// Page number, date and time of printing at the right of a page header.
void SelloPaginaInforme(Banda& c, double ancho);
// The company (LblEmpresa) at the left, the page stamp at the right and the
// title (LblTitulo) centred across the page at yTitulo.
void CabeceraEmpresaInforme(Banda& c, double ancho, double yTitulo);
// The same in the forms that name them QRLblEmpresa and QRLblTitulo: a wider
// company, an underlined title.
void CabeceraEmpresaQrInforme(Banda& c, double ancho, double yTitulo, const QString& titulo = {});
// The text of a named element of the page header.
void FijaTextoInforme(Reporte& r, const char* nombre, const QString& texto);

// A column: its title in the page header at the given row, its field in the
// detail band, named "Tit" and "Det" with the field's name.
struct ColumnaInforme {
    const char* titulo;
    const char* campo;
    double x, ancho;
    bool derecha = false;
};
// The detail band's measures in mm: its height, the field's top and height,
// and the field's points (0: the report's own).
struct FilaDetalleInforme {
    double alto = 5, y = 0.5, altoCampo = 4.5;
    int puntos = 0;
};
// cifras: a right-aligned column prints its value as a number grouped by thousands.
void ColumnasInforme(Reporte& r, std::initializer_list<ColumnaInforme> columnas, bool cifras,
                     double fila = FilaTitulosInforme, const FilaDetalleInforme& detalle = {});

// The summary band at alto mm, opened by a rule across the page.
Banda& PieConReglaInforme(Reporte& r, double alto);
// The total of a field, bold and right-aligned, named when nombre is given.
Elemento& SumaInforme(Banda& b, const QString& campo, double x, double y, double ancho, const QString& nombre = {});

// "Desde: <Parametro1> Hasta: <Parametro2>", the period of the selectors.
QString TextoPeriodoInforme();

// The report walks the table the preparer left in DataSetInforme, when there is one.
void DatosPreparadosInforme(Reporte& r);
