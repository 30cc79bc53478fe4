// Editing: the record buffer and the verbs that write it.
#include "platform/motor.h"
#include "platform/table_interno.h"

#include <QSqlQuery>
#include <algorithm>

void TTable::Insert()
{
    ModoNavegacion();
    buffer_ = Fila{};
    buffer_.valores.resize(campos_.size());
    for (int i = 0; i < campos_.size(); ++i)
        buffer_.valores[i] = ValorPorDefecto(i);
    modificado_.fill(false, campos_.size());
    marcaEdicion_ = base_->Marca();
    edicionDeshecha_ = false;
    state_ = TDataSetState::Insert;
}

void TTable::Append() { Insert(); }

void TTable::Edit()
{
    RequiereActiva();
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert)
        return;
    Resuelve();
    if (pos_ < 0) {   // nothing to edit: the edit makes the first row
        Insert();
        return;
    }
    // The row as it stands now, not as it was read ahead; the same row, not
    // another that took its id. Read since the last change, it is that row.
    Fila fresca;
    if (VentanaExacta())
        fresca = ventana_[pos_];
    else if (!LeeFila(ventana_[pos_], fresca))
        ErrorRegistroEliminado();
    Materializa(fresca);
    ventana_[pos_] = fresca;
    identidadEditada_.clear();
    AgregaIdentidad(fresca, identidadEditada_);
    buffer_ = std::move(fresca);
    modificado_.fill(false, campos_.size());
    marcaEdicion_ = base_->Marca();
    edicionDeshecha_ = false;
    state_ = TDataSetState::Edit;
}

void TTable::Post()
{
    RequiereActiva();
    RequiereEdicion();
    if (state_ == TDataSetState::Insert) {
        try {
            buffer_.rowid = base_->motor().InsertaFila(*base_, sqlInserta_, buffer_.valores);
        } catch (const EDatabaseError& e) {
            if (e.tipo() == EDatabaseError::Tipo::LlaveDuplicada)
                throw EDatabaseError(e.tipo(), QStringLiteral("Llave duplicada en la tabla %1.").arg(Nombre()));
            throw;
        }
        ++*contadorTabla_;
        state_ = TDataSetState::Browse;
        ventana_.assign(1, buffer_);
        pendiente_ = false;
        pos_ = 0;
        eof_ = bof_ = false;
        SincronizaVentana(true);
        tamVentana_ = tabla_interno::kVentanaInicial;
        return;
    }

    const bool vigente = pos_ >= 0 && VentanaVigente();
    // Edit: only the fields that were assigned are written, so fields another
    // station changed meanwhile keep its values.
    QStringList sets;
    QVariantList v;
    bool tocaUnico = false;
    for (int i = 0; i < campos_.size(); ++i)
        if (modificado_[i]) {
            sets << base_->Cita(campos_[i].nombre) + QStringLiteral("=?");
            v << buffer_.valores[i];
            tocaUnico = tocaUnico || EnIndiceUnico(i);
        }
    if (!sets.isEmpty()) {
        v << identidadEditada_;
        int filas = 0;
        // A repeated key must leave the operation around it usable, as it
        // does on SQLite: on the server the update runs in a save point.
        const bool guarda = tocaUnico && base_->profundidadTransaccion() > 0 &&
                            base_->motor().ProtegeCambioEnTransaccion();
        try {
            if (guarda)
                base_->Ejecuta(QStringLiteral("SAVEPOINT tv_guarda"));
            try {
                filas = base_->EjecutaCambio(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                 .arg(base_->Cita(nombreTabla_), sets.join(QLatin1Char(',')),
                                                      CondicionIdentidad()),
                                             v);
            } catch (...) {
                if (guarda) {
                    base_->Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT tv_guarda"));
                    base_->Ejecuta(QStringLiteral("RELEASE SAVEPOINT tv_guarda"));
                }
                throw;
            }
            if (guarda)
                base_->Ejecuta(QStringLiteral("RELEASE SAVEPOINT tv_guarda"));
        } catch (const EDatabaseError& e) {
            if (e.tipo() == EDatabaseError::Tipo::LlaveDuplicada)
                throw EDatabaseError(e.tipo(), QStringLiteral("Llave duplicada en la tabla %1.").arg(Nombre()));
            throw;
        }
        if (filas != 1)
            ErrorRegistroEliminado();
        ++*contadorTabla_;
    }
    state_ = TDataSetState::Browse;
    bool mismoLugar = true;
    for (const Orden& o : orden_)
        if (o.columna >= 0 && modificado_[o.columna] && ValorOrden(ventana_[pos_], o) != ValorOrden(buffer_, o))
            mismoLugar = false;
    // The row written stands for what the transaction read when its edit
    // began inside it; rows read ahead keep the stamp they had.
    const bool soloEscrita = !(mismoLugar && vigente);
    if (soloEscrita) {
        ventana_.assign(1, buffer_);
        pos_ = 0;
        tamVentana_ = tabla_interno::kVentanaInicial;
    } else {
        ventana_[pos_] = buffer_;   // the rows read ahead are still in order
    }
    eof_ = bof_ = false;
    SincronizaVentana(soloEscrita && marcaEdicion_ > base_->TransaccionEnCurso());
}

bool TTable::EnIndiceUnico(int col) const
{
    const QString& nombre = campos_[col].nombre;
    const auto esta = [&](const QStringList& campos) {
        return std::any_of(campos.begin(), campos.end(),
                           [&](const QString& c) { return c.compare(nombre, Qt::CaseInsensitive) == 0; });
    };
    if (esta(llave_))
        return true;
    return std::any_of(indices_.begin(), indices_.end(), [&](const TIndexDef& i) { return i.unico && esta(i.campos); });
}

void TTable::Cancel()
{
    RequiereActiva();
    state_ = TDataSetState::Browse;
    modificado_.fill(false);
}

void TTable::Delete()
{
    RequiereActiva();
    if (state_ == TDataSetState::Insert) {
        Cancel();
        return;
    }
    state_ = TDataSetState::Browse;
    Resuelve();
    if (pos_ < 0)
        throw EDatabaseError(EDatabaseError::Tipo::Estado,
                             QStringLiteral("No hay registro que eliminar en %1.").arg(Nombre()));
    const bool vigente = VentanaVigente();
    const Fila borrada = ventana_[pos_];
    QVariantList identidad;
    AgregaIdentidad(borrada, identidad);
    const int borradas = base_->EjecutaCambio(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(base_->Cita(nombreTabla_), CondicionIdentidad()), identidad);
    if (borradas != 1)
        ErrorRegistroEliminado();
    ++*contadorTabla_;
    // The next row becomes current; at the end, the previous one.
    if (vigente && pos_ + 1 < int(ventana_.size())) {
        ventana_.erase(ventana_.begin() + pos_);
        eof_ = bof_ = false;
        SincronizaVentana(false);
        return;
    }
    QVariantList v;
    AgregaValoresRango(v);
    AgregaPosicion(v, borrada);
    tamVentana_ = tabla_interno::kVentanaInicial;
    auto filas = Lee(sqlSiguiente_, v, tamVentana_);
    if (!filas.empty()) {
        Posiciona(std::move(filas), false);
        return;
    }
    filas = Lee(sqlAnterior_, v, tamVentana_);
    Posiciona(std::move(filas), true);
    if (pos_ >= 0)
        eof_ = true;
}
