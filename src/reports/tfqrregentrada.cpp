/*
 * Turns the time-clock log, which has one row per mark, into one line per person and day with up
 * to four times. The constructor lays out the bands, then CreaTabla makes the work table,
 * TraspasaDatos folds the log into it and QrRegEntradaBeforePrint binds it, in that order. The
 * hook repeats only the last step before each output, so changing the dates or the person
 * afterwards alters the heading but not the lines.
 */
#include "reports/tfqrregentrada.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "reports/bandasinforme.h"
#include "reports/tablatrabajo.h"

namespace tfqrregentrada_detail {

// A date as day, month and year without leading zeros (5/3/2024).
QString FechaSinCeros(const QVariant& v)
{
    const QDate d = v.toDate();
    if (!d.isValid())
        return {};
    return QString::number(d.day()) + SeparadorFecha + QString::number(d.month()) + SeparadorFecha +
           QString::number(d.year());
}

// An exception while checking or reading the text becomes an invalid date, so a mistyped day gives
// TraspasaDatos nothing to copy instead of breaking the construction of the form.
QDate FechaParametro(const QString& texto)
{
    try {
        return LeeFechaCorta(ValidaFecha(texto));
    } catch (...) {
        return {};
    }
}

}  // namespace tfqrregentrada_detail

TFQrRegEntrada::TFQrRegEntrada()
{
    using namespace tfqrregentrada_detail;
    Reporte& r = QrRegEntrada;
    r.titulo = QStringLiteral("Registro de Entradas/Salidas");
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    const double ancho = r.AnchoUtil();
    Banda& cab = r.EncabezadoPagina;
    cab.Alto(36);
    CabeceraEmpresaQrInforme(cab, ancho, 12, r.titulo);
    cab.Etiqueta({}, 0, 20, ancho, 5).Nombre(QStringLiteral("QRLblRango")).Centrado();
    cab.Linea(0, 27.5, ancho, 27.5);
    cab.Linea(0, 35, ancho, 35);
    struct Columna {
        const char* titulo;
        const char* campo;
        double x, ancho;
    };
    const Columna columnas[] = {{"Fecha", "Fecha", 0, 22},        {"Nombre", "Nombre", 24, 80},
                                {"H.Entrada", "HoraI1", 106, 22}, {"H.Salida", "HoraS1", 130, 22},
                                {"H.Entrada", "HoraI2", 154, 22}, {"H.Salida", "HoraS2", 178, 18}};
    r.Detalle.Alto(5);
    for (const Columna& c : columnas) {
        cab.Etiqueta(QString::fromLatin1(c.titulo), c.x, 29.5, c.ancho, 5).Negrita().Puntos(8);
        Elemento& e = r.Detalle.Campo(QString::fromLatin1(c.campo), c.x, 0.5, c.ancho, 4.5).Puntos(8);
        // Fecha is the one date column; the times are already text and print as stored.
        if (e.campo == QLatin1String("Fecha"))
            e.Formatea(&FechaSinCeros);
    }
    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, ancho, 1);
    r.antesDeImprimir = [this](Contexto&) { QrRegEntradaBeforePrint(); };

    CreaTabla();
    TraspasaDatos();
    QrRegEntradaBeforePrint();
}

// Stands here because TablaTrabajo is complete only in this unit, and unique_ptr needs that to
// delete it.
TFQrRegEntrada::~TFQrRegEntrada() = default;

// The key Fecha;Codigo holds one row per person and day. The four Hora columns are found by name
// from the log's InOut mark, so renaming one would make TraspasaDatos skip its marks.
void TFQrRegEntrada::CreaTabla()
{
    tmp_ = std::make_unique<TablaTrabajo>(QStringLiteral("Fecha     :D:0:0:"
                                                         "Codigo    :C:15:0:"
                                                         "Nombre    :C:50:0:"
                                                         "HoraI1    :C:5:0:"
                                                         "HoraS1    :C:5:0:"
                                                         "HoraI2    :C:5:0:"
                                                         "HoraS2    :C:5:0:"
                                                         "Estado    :C:1:0:"),
                                          QStringLiteral("Fecha;Codigo"), QStringLiteral("Fecha"),
                                          QStringLiteral("Fecha"));
}

void TFQrRegEntrada::TraspasaDatos()
{
    using namespace tfqrregentrada_detail;
    const QDate desde = FechaParametro(Parametro1);
    const QDate hasta = FechaParametro(Parametro2);
    // A bad or reversed range leaves the table empty and the report without lines.
    if (!desde.isValid() || !hasta.isValid() || desde > hasta)
        return;
    // The log read through its date index from the first day, stopping after
    // the last: only the range's rows.
    CursorPropio log(PathDatos, QStringLiteral("RegEntrada"), QStringLiteral("Fecha;Codigo;InOut"));
    TTable& r = log.tabla;
    TTable& t = tmp_->tabla;
    TransaccionDatos tx(PathTemporal);
    for (r.FindNearest({desde}); !r.Eof(); r.Next()) {
        const QDate fecha = r.FieldByName(QStringLiteral("Fecha")).AsDate();
        if (fecha > hasta)
            break;
        // Catches rows without a valid date, which compare below any real day.
        if (fecha < desde)
            continue;
        const QString codigo = r.FieldByName(QStringLiteral("Codigo")).AsString();
        if (!Parametro25.isEmpty() && codigo != Parametro25)
            continue;
        // The mark picks the column: InOut "I1" gives HoraI1 and "S2" gives HoraS2.
        const QString campo = QStringLiteral("Hora") + r.FieldByName(QStringLiteral("InOut")).AsString().trimmed();
        if (!t.HasField(campo))
            continue;   // not one of the four marks
        // Keeps hours and minutes to fit the five characters of the column: "08:30:15" becomes
        // "08:30".
        const QString hora = r.FieldByName(QStringLiteral("Hora")).AsString().left(5);
        // The first mark of a person's day inserts the row and the later ones edit it: I1 at 08:30
        // creates it, S1 at 13:00 completes it. If a mark is repeated, the last one read replaces
        // the earlier time. The name is taken from the first row only.
        if (t.FindKey({fecha, codigo})) {
            t.Edit();
        } else {
            t.Insert();
            t.FieldByName(QStringLiteral("Fecha")).SetAsDate(fecha);
            t.FieldByName(QStringLiteral("Codigo")) = codigo;
            t.FieldByName(QStringLiteral("Nombre")) = r.FieldByName(QStringLiteral("Nombre")).AsString();
        }
        t.FieldByName(campo) = hora;
        t.Post();
    }
    tx.Confirma();
}

void TFQrRegEntrada::QrRegEntradaBeforePrint()
{
    Reporte& r = QrRegEntrada;
    r.EncabezadoPagina.Busca(QStringLiteral("QRLblEmpresa")).texto = NombreEmpresa;
    r.EncabezadoPagina.Busca(QStringLiteral("QRLblRango")).texto =
        QStringLiteral("Desde: ") + Parametro1 + QStringLiteral(" Hasta: ") + Parametro2;
    // Lines come out by day and, within a day, by the person's code, not by name.
    tmp_->tabla.SetIndexFieldNames(QStringLiteral("Fecha;Codigo"));
    r.Datos(tmp_->tabla);
}
