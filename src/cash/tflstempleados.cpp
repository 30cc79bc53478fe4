/*
 * Builds the staff report once, in the constructor: landscape layout first, then titles and detail
 * fields from one column table, then the Vendedor rows copied into memory. Each row is a map whose
 * keys are the field names of that column table, which is how the detail band finds its values.
 * The report keeps this copy, so a later change in the staff table needs a new object to show.
 */
#include "cash/tflstempleados.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "reports/informesgastos.h"

#include <QVector>

// The match is exact, so an empty or lower-case type gives "Otro".
QString CargoEmpleado(const QString& tipo)
{
    if (tipo == QLatin1String("C"))
        return QStringLiteral("Cajero");
    if (tipo == QLatin1String("J"))
        return QStringLiteral("Jefe");
    if (tipo == QLatin1String("G"))
        return QStringLiteral("Garzon");
    if (tipo == QLatin1String("A"))
        return QStringLiteral("Administrador");
    return QStringLiteral("Otro");
}

TFLstEmpleados::TFLstEmpleados()
{
    Reporte& r = QRLstEmpleados;
    r.orientacion = Orientacion::Horizontal;
    ArmaEncabezadoInforme(r);
    const double ancho = r.AnchoUtil();
    struct Col {
        const char* titulo;
        const char* campo;
        double x, ancho;
        bool derecha;
    };
    // Each campo must equal a key of the rows composed below. Sueldo Base ends at 220 + 22 = 242
    // and Cargo starts 25 before the right edge, so a usable width under 267 would make them
    // overlap.
    const Col columnas[] = {{"Codigo", "Codigo", 0, 25, false},      {"Nombre", "Nombre", 27, 60, false},
                            {"Direccion", "Direccion", 89, 55, false}, {"Telefonos", "Telefono", 146, 30, false},
                            {"Fecha Ing.", "FechaIng", 178, 20, false}, {"Comision ", "Comision", 200, 18, true},
                            {"Sueldo Base", "SueldoBase", 220, 22, true}, {"Cargo", "Cargo", ancho - 25, 25, false}};
    r.Detalle.Alto(5);
    for (const Col& c : columnas) {
        Elemento& t = r.EncabezadoPagina.Etiqueta(QString::fromLatin1(c.titulo), c.x, FilaTitulosInforme, c.ancho, 5).Negrita();
        Elemento& d = r.Detalle.Campo(QString::fromLatin1(c.campo), c.x, 0.5, c.ancho, 4.5).Puntos(8);
        if (c.derecha) {
            t.Derecha();
            d.Derecha();
        }
    }
    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, ancho, 1);

    // The staff table is small: its rows are composed once, in name order.
    QVector<QVariantMap> filas;
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Nombre"));
    for (v.tabla.First(); !v.tabla.Eof(); v.tabla.Next()) {
        const auto campo = [&v](const char* n) { return v.tabla.FieldByName(QString::fromLatin1(n)).AsString(); };
        // RUT and check digit are separate fields: 12345678 and 5 print as 12345678-5.
        filas.append({{QStringLiteral("Codigo"), campo("Rut") + QStringLiteral("-") + campo("Digito")},
                      {QStringLiteral("Nombre"), campo("Nombre")},
                      {QStringLiteral("Direccion"), campo("Direccion")},
                      {QStringLiteral("Telefono"), campo("Telefono")},
                      {QStringLiteral("FechaIng"), campo("FechaIng")},
                      {QStringLiteral("Comision"), campo("Comision")},
                      {QStringLiteral("SueldoBase"), FormateaMiles(ExtraeDigitos(campo("SueldoBase")))},
                      {QStringLiteral("Cargo"), CargoEmpleado(campo("TipoEmpldo"))}});
    }
    r.Datos(std::make_unique<FuenteFilas>(std::move(filas)));
    // Capturing the report by reference holds because it is a member and the class cannot be
    // copied.
    r.antesDeImprimir = [&r](Contexto&) {
        FijaEncabezadoInforme(r, QStringLiteral("Informe de Empleados"), QStringLiteral("( Ordenado por :  Nombre  )"));
    };
}
