// A range's update: the conditions written as the range reads write them (on
// the index's own expressions, so each engine seeks the first key instead of
// reading the table), the fields set as a field assignment stores them.
#include "platform/actualizarango.h"

#include "platform/motor.h"
#include "platform/nombretabla.h"

#include <QSet>

namespace actualizarango_detalle {

// The fields of the primary key and of every unique index, in lower case.
QSet<QString> CamposUnicos(const QString& carpeta, const QString& tabla)
{
    QSet<QString> campos;
    for (const QString& c : LlaveDeTabla(carpeta, tabla))
        campos.insert(c.toLower());
    for (const TIndexDef& i : IndicesDeTabla(carpeta, tabla))
        if (i.unico)
            for (const QString& c : i.campos)
                campos.insert(c.toLower());
    return campos;
}

}  // namespace actualizarango_detalle

ActualizacionRango::ActualizacionRango(const QString& carpeta, const QString& tabla)
    : tabla_(std::make_unique<TTable>())
{
    tabla_->DatabaseName = carpeta;
    tabla_->TableName = tabla;
    tabla_->Open();
    base_ = &CarpetaDatos::De(carpeta);
    nombre_ = base_->NombreTabla(SinExtensionTabla(tabla));
    unicos_ = actualizarango_detalle::CamposUnicos(base_->carpeta(), nombre_);
}

ActualizacionRango::~ActualizacionRango() = default;

qint64 ActualizacionRango::Actualiza(const RangoIndice& rango, const QVector<CampoIgual>& asigna,
                                     const QVector<CampoIgual>& condiciones)
{
    using actualizarango_interno::CondicionesRango;
    if (asigna.isEmpty())
        return 0;
    if (!tabla_->Active()) {   // the folder was closed meanwhile
        tabla_->Open();
        base_ = &CarpetaDatos::De(tabla_->DatabaseName);
        indice_.clear();
    }
    if (indice_.isNull() || rango.indice != indice_) {
        tabla_->SetIndexFieldNames(rango.indice);
        indice_ = rango.indice;
    }
    CarpetaDatos& base = *base_;
    QVariantList valores;
    // "field=?" is what an assignment needs too, its value stored as a field
    // assignment stores it.
    const QStringList sets = CondicionesRango(*tabla_, RangoIndice{}, asigna, valores);
    const QStringList donde = CondicionesRango(*tabla_, rango, condiciones, valores);
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(base.Cita(nombre_), sets.join(QLatin1Char(',')));
    if (!donde.isEmpty())
        sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));

    // A key repeated by the change must leave the caller's operation usable,
    // as it does on SQLite: on the server the statement runs in a save point.
    bool tocaUnico = false;
    for (const CampoIgual& c : asigna)
        tocaUnico = tocaUnico || unicos_.contains(c.campo.trimmed().toLower());
    const bool guarda = tocaUnico && base.profundidadTransaccion() > 0 && base.motor().ProtegeCambioEnTransaccion();
    int filas = 0;
    try {
        if (guarda)
            base.Ejecuta(QStringLiteral("SAVEPOINT tv_guarda_rango"));
        try {
            filas = base.EjecutaCambio(sql, valores);
        } catch (...) {
            if (guarda) {
                base.Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT tv_guarda_rango"));
                base.Ejecuta(QStringLiteral("RELEASE SAVEPOINT tv_guarda_rango"));
            }
            throw;
        }
        if (guarda)
            base.Ejecuta(QStringLiteral("RELEASE SAVEPOINT tv_guarda_rango"));
    } catch (const EDatabaseError& e) {
        if (e.tipo() == EDatabaseError::Tipo::LlaveDuplicada)
            throw EDatabaseError(e.tipo(), QStringLiteral("Llave duplicada en la tabla %1.").arg(nombre_));
        throw;
    }
    // Rows other table objects read ahead are stale now.
    if (filas > 0)
        base.MarcaCambio(nombre_);
    return filas;
}
