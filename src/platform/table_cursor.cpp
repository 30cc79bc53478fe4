// The cursor: opening a table, its order and range, moving and reading rows.
#include "platform/motor.h"
#include "platform/nombretabla.h"
#include "platform/table_interno.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace table_cursor_detail {

// Equal as SQLite's NOCASE sees them: only the ASCII letters fold.
bool IgualesSinMayusculas(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    const auto pliega = [](char16_t c) { return char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c); };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (pliega(a[i].unicode()) != pliega(b[i].unicode()))
            return false;
    return true;
}

}  // namespace table_cursor_detail

// ---------------------------------------------------------------------------
// TTable

TTable::TTable(QObject* parent, const QString& nombreComponente) : QObject(parent)
{
    setObjectName(nombreComponente);
}

TTable::~TTable() { Close(); }

QString TTable::Nombre() const { return nombreTabla_.isEmpty() ? TableName : nombreTabla_; }

void TTable::Open()
{
    if (Active())
        return;
    QString nombre = SinExtensionTabla(TableName);
    if (nombre.isEmpty())
        nombre = objectName().mid(1);
    if (nombre.isEmpty())
        throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente, QStringLiteral("La tabla no tiene nombre."));
    CarpetaDatos& base = CarpetaDatos::De(DatabaseName);
    const QString guardado = base.NombreTabla(nombre);   // as the folder spells it
    if (guardado.isEmpty())
        throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente,
                             QStringLiteral("No existe la tabla %1 en la carpeta %2.").arg(nombre, base.carpeta()));
    nombre = guardado;
    lockHandle_ = base.motor().TomaTabla(base, nombre, Exclusive);
    tomada_ = true;
    tomadaExclusiva_ = Exclusive;

    base_ = &base;
    base.Registra(this);
    carpeta_ = base.carpeta();
    nombreTabla_ = nombre;
    try {
        const tabla_interno::Esquema& esquema = tabla_interno::LeeEsquema(carpeta_, nombre);
        campos_ = esquema.campos;
        llave_ = esquema.llave;
        indices_ = esquema.indices;
        // The names and columns are the table's, not this object's: made
        // by the first object that opens it while its shape stands.
        if (!esquema.plan) {
            auto plan = std::make_shared<Plan>();
            QStringList cols;
            for (int i = 0; i < campos_.size(); ++i) {
                plan->porNombre.insert(campos_[i].nombre.toLower(), i);
                plan->porNombreExacto.insert(campos_[i].nombre, i);
                cols << base.Cita(campos_[i].nombre);
            }
            plan->sqlSelect = QStringLiteral("SELECT %1, %3 FROM %2 ")
                                  .arg(cols.join(QLatin1Char(',')), base.Cita(nombre), base.motor().ColumnaFila());
            plan->sqlInserta = base.motor().Inserta(base.Cita(nombre), cols);
            esquema.plan = std::move(plan);
        }
        plan_ = esquema.plan;
        porNombre_ = plan_->porNombre;
        porNombreExacto_ = plan_->porNombreExacto;
        sqlSelect_ = plan_->sqlSelect;
        sqlInserta_ = plan_->sqlInserta;
    } catch (...) {
        Close();   // the lock goes with it
        throw;
    }
    contadorTabla_ = base.ContadorTabla(nombre);
    rango_.clear();
    state_ = TDataSetState::Browse;
    try {
        ConstruyeOrden();
        pendiente_ = true;
    } catch (...) {
        Close();
        throw;
    }
}

void TTable::Close()
{
    state_ = TDataSetState::Inactive;
    ventana_.clear();
    pos_ = -1;
    pendiente_ = false;
    eof_ = bof_ = true;
    rango_.clear();
    if (base_) {
        if (tomada_)
            base_->motor().SueltaTabla(*base_, nombreTabla_, tomadaExclusiva_, lockHandle_);
        base_->Olvida(this);
    }
    tomada_ = false;
    lockHandle_ = -1;
    base_ = nullptr;
    contadorTabla_ = nullptr;
    ordenHecho_.reset();
    plan_.reset();
}

void TTable::RequiereActiva() const
{
    if (!Active())
        throw EDatabaseError(EDatabaseError::Tipo::Estado,
                             QStringLiteral("La tabla %1 no esta abierta.").arg(SinExtensionTabla(Nombre())));
}

void TTable::RequiereEdicion() const
{
    if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert)
        throw EDatabaseError(EDatabaseError::Tipo::Estado,
                             QStringLiteral("La tabla %1 no esta en modo de edicion.").arg(Nombre()));
}

// Moving away from a record being edited keeps what was typed, as the original
// component did; but a record begun inside an operation that was rolled back
// since is dropped, so no part of the undone operation is written after all.
// A nested step rolled back inside that operation does not undo the record.
void TTable::ModoNavegacion()
{
    RequiereActiva();
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert) {
        const bool modificado = std::any_of(modificado_.begin(), modificado_.end(), [](bool b) { return b; });
        if (modificado && !edicionDeshecha_)
            Post();
        else
            Cancel();
    }
}

void TTable::OperacionDeshecha(quint64 marcaInicio)
{
    // The operation was open when the edit began, and is still open now: it
    // holds the edit.
    if ((state_ == TDataSetState::Edit || state_ == TDataSetState::Insert) && marcaEdicion_ > marcaInicio)
        edicionDeshecha_ = true;
}

int TTable::Columna(const QString& nombre) const
{
    // Most callers spell the name as the table does: no need to fold it.
    if (auto exacto = porNombreExacto_.constFind(nombre); exacto != porNombreExacto_.constEnd())
        return *exacto;
    auto it = porNombre_.constFind(nombre.trimmed().toLower());
    if (it == porNombre_.constEnd())
        throw EDatabaseError(EDatabaseError::Tipo::CampoInexistente,
                             QStringLiteral("%1: Campo '%2' no encontrado.").arg(Nombre(), nombre.trimmed()));
    return *it;
}

int TTable::FieldCount() const { return campos_.size(); }
TField TTable::Fields(int i) { return TField(this, i); }
TField TTable::FieldByName(const QString& nombre)
{
    RequiereActiva();
    return TField(this, Columna(nombre));
}
bool TTable::HasField(const QString& nombre) const
{
    return porNombreExacto_.contains(nombre) || porNombre_.contains(nombre.trimmed().toLower());
}
QStringList TTable::FieldNames() const
{
    QStringList r;
    for (const auto& f : campos_)
        r << f.nombre;
    return r;
}
const QVector<TFieldDef>& TTable::FieldDefs() const { return campos_; }

void TTable::SetIndexFieldNames(const QString& campos)
{
    if (campos == indexFieldNames_ && Active())
        return;
    if (Active())
        ModoNavegacion();
    const QString anterior = indexFieldNames_;
    indexFieldNames_ = campos;
    if (!Active())
        return;
    // The current row stays current in the new order.
    std::optional<Fila> actual;
    if (!pendiente_ && pos_ >= 0)
        actual = ventana_[pos_];
    const QVariantList rangoAnterior = rango_;
    rango_.clear();
    try {
        ConstruyeOrden();
    } catch (...) {
        // A field the table lacks: the table keeps its order and range.
        indexFieldNames_ = anterior;
        rango_ = rangoAnterior;
        ConstruyeOrden();
        throw;
    }
    if (pendiente_) {
        return;   // still on the first row, now of the new order
    } else if (actual) {
        ventana_.assign(1, *actual);
        pos_ = 0;
        SincronizaVentana(false);
        tamVentana_ = tabla_interno::kVentanaInicial;
    } else {
        First();
    }
}

// The order of the named fields and the range's width: taken from the
// table's plan when an object of this table used it before (a save changes
// its order on every line and back), else made and kept there.
void TTable::ConstruyeOrden()
{
    std::vector<std::shared_ptr<OrdenHecho>>& porAncho = plan_->ordenes[indexFieldNames_];
    const size_t ancho = size_t(rango_.size());
    if (porAncho.size() <= ancho)
        porAncho.resize(ancho + 1);
    if (!porAncho[ancho])
        porAncho[ancho] = HazOrden();
    ordenHecho_ = porAncho[ancho];
    const OrdenHecho& h = *ordenHecho_;
    orden_ = h.orden;
    camposNombrados_ = h.camposNombrados;
    columnasIdentidad_ = h.columnasIdentidad;
    sqlPrimero_ = h.sqlPrimero;
    sqlUltimo_ = h.sqlUltimo;
    sqlSiguiente_ = h.sqlSiguiente;
    sqlAnterior_ = h.sqlAnterior;
    sqlFila_ = h.sqlFila;
}

std::shared_ptr<TTable::OrdenHecho> TTable::HazOrden()
{
    orden_.clear();
    QStringList campos;
    for (const QString& c : indexFieldNames_.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            campos << c.trimmed();
    if (campos.isEmpty())
        campos = llave_;

    // Direction and case rule come from the index the fields name.
    const TIndexDef* indice = nullptr;
    auto coincide = [&](const TIndexDef& ind) {
        if (ind.campos.size() < campos.size())
            return false;
        for (int i = 0; i < campos.size(); ++i)
            if (ind.campos[i].compare(campos[i], Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    const bool esLlave = !llave_.isEmpty() && coincide(TIndexDef{{}, llave_, false, false, true});
    if (!esLlave && !campos.isEmpty())
        for (const TIndexDef& ind : indices_)
            if (coincide(ind)) {
                indice = &ind;
                break;
            }
    // Rows equal in the named fields follow in the order of the index's further
    // fields, as the index walks them, not in the order they were added.
    QStringList resto;
    if (esLlave)
        resto = llave_.mid(campos.size());
    else if (indice)
        resto = indice->campos.mid(campos.size());
    camposNombrados_ = int(campos.size());
    for (const QString& c : campos + resto) {
        const int col = Columna(c);
        // Case only counts in texts (numbers and flags order as they are).
        const bool nocase = indice && indice->sinMayusculas && tabla_interno::EsTextoOrden(campos_[col].tipo);
        orden_.push_back({col, indice && indice->descendente, nocase, indice && indice->sinMayusculas && !nocase});
    }
    const bool desc = !orden_.empty() && std::all_of(orden_.begin(), orden_.end(), [](const Orden& o) { return o.desc; });
    // The row id breaks ties; an order on a whole unique key has none, and
    // where the engine's unique indexes lack the id it is left out.
    const bool total = esLlave || (indice && indice->unico);
    if (!(total && !base_->motor().DesempataUnicos()))
        orden_.push_back({-1, desc, false});

    auto h = std::make_shared<OrdenHecho>();
    const int n = int(orden_.size());
    h->sqlPrimero = sqlSelect_ + Donde({}) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    h->sqlUltimo = sqlSelect_ + Donde({}) + OrderBy(true) + QStringLiteral(" LIMIT ?");
    h->sqlSiguiente = sqlSelect_ + Donde(Comparacion(n, true, false)) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    h->sqlAnterior = sqlSelect_ + Donde(Comparacion(n, false, false)) + OrderBy(true) + QStringLiteral(" LIMIT ?");
    h->sqlVacia = QStringLiteral("SELECT 1 FROM %1 %2 LIMIT 1").arg(base_->Cita(nombreTabla_), Donde({}));
    columnasIdentidad_.clear();
    if (!llave_.isEmpty()) {
        for (const QString& c : llave_)
            columnasIdentidad_ << Columna(c);
    } else {
        for (const Orden& o : orden_)
            if (o.columna >= 0)
                columnasIdentidad_ << o.columna;
    }
    h->sqlFila = sqlSelect_ + QStringLiteral("WHERE ") + CondicionIdentidad();
    h->orden = orden_;
    h->camposNombrados = camposNombrados_;
    if (esLlave)
        h->camposUnicos = int(llave_.size());
    else if (indice && indice->unico)
        h->camposUnicos = int(indice->campos.size());
    h->columnasIdentidad = columnasIdentidad_;
    return h;
}

QString TTable::ExprOrden(const Orden& o) const
{
    if (o.columna < 0)
        return base_->motor().ColumnaFila();
    const QString e = base_->Cita(campos_[o.columna].nombre);
    if (o.nocase)
        return base_->motor().SinMayusculas(e);
    return o.plegado ? base_->motor().NumeroEnIndiceSinMayusculas(e) : e;
}

QString TTable::MarcaOrden(const Orden& o) const
{
    return o.nocase ? base_->motor().ValorSinMayusculas() : QStringLiteral("?");
}

QString TTable::OrderBy(bool inverso) const
{
    QStringList partes;
    for (const Orden& o : orden_)
        partes << ExprOrden(o) + ((o.desc != inverso) ? QStringLiteral(" DESC") : QString());
    return QStringLiteral(" ORDER BY ") + partes.join(QStringLiteral(", "));
}

// Rows after (or before) a position given by the first k order values, in the
// order's own sense; k covers a prefix of the order. Every field of an order
// runs one way (that of its index, rowid with them), so one row-value
// comparison says it. A planner seeks on a row value only in part, so the
// first field the range leaves free is bounded too (inclusive: rows equal in
// it may still follow); its value is bound after the row value's.
QString TTable::Comparacion(int k, bool despues, bool incluye, bool acota) const
{
    const bool mayor = despues != orden_[0].desc;
    const QString op = QString(mayor ? QLatin1String(">") : QLatin1String("<")) + (incluye ? QStringLiteral("=") : QString());
    QStringList exprs, marcas;
    for (int i = 0; i < k; ++i) {
        exprs << ExprOrden(orden_[i]);
        marcas << MarcaOrden(orden_[i]);
    }
    if (k == 1)
        return exprs[0] + op + marcas[0];
    QString c = QStringLiteral("(%1) %2 (%3)").arg(exprs.join(QLatin1Char(',')), op, marcas.join(QLatin1Char(',')));
    if (acota && AcotaComparacion(k)) {
        const int libre = int(rango_.size());
        c += QStringLiteral(" AND ") + exprs[libre] + (mayor ? QStringLiteral(">=") : QStringLiteral("<=")) + marcas[libre];
    }
    return c;
}

void TTable::AgregaPosicion(QVariantList& valores, const QVariantList& posicion, bool acota) const
{
    valores << posicion;
    if (acota && AcotaComparacion(int(posicion.size())))
        valores << posicion[rango_.size()];
}

void TTable::AgregaPosicion(QVariantList& valores, const Fila& f) const
{
    QVariantList posicion;
    posicion.reserve(int(orden_.size()));
    for (const Orden& o : orden_)
        posicion << ValorOrden(f, o);
    AgregaPosicion(valores, posicion);
}

QString TTable::Donde(const QString& condicion) const
{
    QStringList partes;
    for (int i = 0; i < rango_.size(); ++i)
        partes << ExprOrden(orden_[i]) + QLatin1Char('=') + MarcaOrden(orden_[i]);
    if (!condicion.isEmpty())
        partes << condicion;
    return partes.isEmpty() ? QString() : QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND "));
}

void TTable::AgregaValoresRango(QVariantList& valores) const
{
    for (const QVariant& v : rango_)
        valores << v;
}

QVariant TTable::ValorOrden(const Fila& f, const Orden& o) const
{
    return o.columna < 0 ? QVariant(f.rowid) : Valor(f, o.columna);
}

const QVariant& TTable::Valor(const Fila& f, int col) const
{
    if (!f.lote)
        return f.valores[col];
    int columnaLote = col;
    if (f.lote->Columnas() != campos_.size() + 1) {
        columnaLote = columnasLote_[size_t(col)];
        if (columnaLote < 0)
            return tabla_interno::ValorVacio(campos_[col].tipo);
    }
    QVariant& v = f.lote->Convertido(f.indiceLote, columnaLote);
    if (!v.isValid())
        v = Convierte(*f.lote, f.indiceLote, columnaLote, col);
    return v;
}

void TTable::Materializa(Fila& f) const
{
    if (!f.lote)
        return;
    QVector<QVariant> valores(campos_.size());
    for (int i = 0; i < campos_.size(); ++i)
        valores[i] = Valor(f, i);
    f.valores = std::move(valores);
    f.lote.reset();
}

// The rows stay as the engine gave them; each value is made when looked at.
std::vector<TTable::Fila> TTable::Consulta(const QString& sql, const QVariantList& valores)
{
    std::shared_ptr<LoteFilas> lote = base_->motor().LeeFilas(*base_, sql, valores);
    const int n = campos_.size();
    std::vector<Fila> filas;
    if (lote->Filas() == 0)
        return filas;
    // Every column and the rowid, or the columns of a partial read and the rowid.
    const int columnas = lote->Columnas();
    if (columnas != n + 1 &&
        (columnasLote_.empty() ||
         columnas != int(std::count_if(columnasLote_.begin(), columnasLote_.end(), [](int c) { return c >= 0; })) + 1))
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("La tabla %1 cambio mientras se leia.").arg(Nombre()));
    filas.resize(size_t(lote->Filas()));
    for (int i = 0; i < lote->Filas(); ++i) {
        Fila& f = filas[size_t(i)];
        f.lote = lote;
        f.indiceLote = i;
        f.rowid = lote->Entero(i, columnas - 1);
    }
    return filas;
}

std::vector<TTable::Fila> TTable::Lee(const QString& sql, QVariantList valores, int limite)
{
    valores << limite;
    return Consulta(sql, valores);
}

// The rows read ahead stand while no write of this program touched the table
// and no other station committed to the folder since they were read.
bool TTable::VentanaVigente()
{
    return genTablaVentana_ == *contadorTabla_ && genBaseVentana_ == base_->generacion() &&
           versionDatosVentana_ == base_->VersionDatos();
}

bool TTable::VentanaExacta()
{
    if (base_->motor().EsServidor() &&
        (transaccionVentana_ == 0 || transaccionVentana_ != base_->TransaccionEnCurso()))
        return false;
    return VentanaVigente();
}

void TTable::SincronizaVentana(bool leida)
{
    if (leida)
        transaccionVentana_ = base_->TransaccionEnCurso();
    finAdelante_ = finAtras_ = false;
    genTablaVentana_ = *contadorTabla_;
    genBaseVentana_ = base_->generacion();
    // The value last read, not a new query on each move: an older stamp at
    // worst reads the rows once more, and FindKey or Post ask nothing extra.
    versionDatosVentana_ = base_->VersionConocida();
}

QString TTable::CondicionIdentidad() const
{
    QString c = base_->motor().ColumnaFila() + QStringLiteral("=?");
    for (int col : columnasIdentidad_)
        c += QStringLiteral(" AND ") + base_->Cita(campos_[col].nombre) + QStringLiteral("=?");
    return c;
}

void TTable::AgregaIdentidad(const Fila& f, QVariantList& valores) const
{
    valores << f.rowid;
    for (int col : columnasIdentidad_)
        valores << Valor(f, col);
}

bool TTable::LeeFila(const Fila& identidad, Fila& fila)
{
    QVariantList v;
    AgregaIdentidad(identidad, v);
    auto filas = Consulta(sqlFila_, v);
    if (filas.empty())
        return false;
    fila = std::move(filas.front());
    return true;
}

void TTable::ErrorRegistroEliminado() const
{
    throw EDatabaseError(EDatabaseError::Tipo::RegistroEliminado,
                         QStringLiteral("El registro de %1 fue eliminado por otro usuario.").arg(Nombre()));
}

// Makes the given rows (in order, or reversed when read backwards) the window,
// current on the first of them; no rows leaves the table empty.
void TTable::Posiciona(std::vector<Fila> filas, bool haciaAtras)
{
    if (haciaAtras)
        std::reverse(filas.begin(), filas.end());
    ventana_.assign(std::make_move_iterator(filas.begin()), std::make_move_iterator(filas.end()));
    pendiente_ = false;
    pos_ = ventana_.empty() ? -1 : (haciaAtras ? int(ventana_.size()) - 1 : 0);
    eof_ = bof_ = ventana_.empty();
    SincronizaVentana(true);
}

bool TTable::FilaEnRango(const Fila& f) const
{
    QVariantList valores;
    for (int i = 0; i < rango_.size(); ++i)
        valores << ValorOrden(f, orden_[i]);
    return FilaEnRangoValores(valores);
}

// The row's first k order values against values[desde..], each compared as
// its order compares it.
bool TTable::IgualesEnOrden(const Fila& f, const QVariantList& valores, int desde, int k) const
{
    for (int i = 0; i < k; ++i) {
        const Orden& o = orden_[i];
        const QVariant& a = ValorOrden(f, o);
        const QVariant& b = valores[desde + i];
        if (o.nocase ? !table_cursor_detail::IgualesSinMayusculas(a.toString(), b.toString()) : a != b)
            return false;
    }
    return true;
}

// Leading order values (as many as given) inside the range.
bool TTable::FilaEnRangoValores(const QVariantList& valores) const
{
    for (int i = 0; i < rango_.size() && i < valores.size(); ++i) {
        const Orden& o = orden_[i];
        const QVariant& v = valores[i];
        if (o.nocase ? !table_cursor_detail::IgualesSinMayusculas(v.toString(), rango_[i].toString()) : v != rango_[i])
            return false;
    }
    return true;
}

void TTable::LeePrimero()
{
    pendiente_ = false;
    tamVentana_ = tabla_interno::kVentanaInicial;
    QVariantList v;
    AgregaValoresRango(v);
    auto filas = Lee(sqlPrimero_, v, tamVentana_);
    const bool todas = int(filas.size()) < tamVentana_;
    Posiciona(std::move(filas), false);
    finAtras_ = true;
    finAdelante_ = todas;
    bof_ = true;
}

void TTable::First()
{
    ModoNavegacion();
    LeePrimero();
}

void TTable::Last()
{
    ModoNavegacion();
    tamVentana_ = tabla_interno::kVentanaInicial;
    QVariantList v;
    AgregaValoresRango(v);
    auto filas = Lee(sqlUltimo_, v, tamVentana_);
    const bool todas = int(filas.size()) < tamVentana_;
    Posiciona(std::move(filas), true);
    finAdelante_ = true;
    finAtras_ = todas;
    eof_ = true;
}

// Moves one row; at the end the current row stays and Eof (Bof) is set.
bool TTable::Avanza(bool haciaAtras)
{
    Resuelve();
    if (pos_ < 0) {
        eof_ = bof_ = true;
        return false;
    }
    if (VentanaVigente()) {
        const int destino = pos_ + (haciaAtras ? -1 : 1);
        if (destino >= 0 && destino < int(ventana_.size())) {
            pos_ = destino;
            eof_ = bof_ = false;
            return true;
        }
        // The read that made the window already reached the end.
        if ((haciaAtras ? finAtras_ : finAdelante_) && VentanaExacta()) {
            (haciaAtras ? bof_ : eof_) = true;
            return false;
        }
        tamVentana_ = std::min(base_->motor().VentanaMaxima(), tamVentana_ * 2);
    } else {
        tamVentana_ = tabla_interno::kVentanaInicial;
    }
    QVariantList v;
    AgregaValoresRango(v);
    AgregaPosicion(v, ventana_[pos_]);
    auto filas = Lee(haciaAtras ? sqlAnterior_ : sqlSiguiente_, v, tamVentana_);
    if (filas.empty()) {
        (haciaAtras ? bof_ : eof_) = true;
        return false;
    }
    const bool todas = int(filas.size()) < tamVentana_;
    Posiciona(std::move(filas), haciaAtras);
    (haciaAtras ? finAtras_ : finAdelante_) = todas;
    return true;
}

void TTable::Next()
{
    ModoNavegacion();
    bof_ = false;
    Avanza(false);
}

void TTable::Prior()
{
    ModoNavegacion();
    eof_ = false;
    Avanza(true);
}

bool TTable::IsEmpty()
{
    RequiereActiva();
    QVariantList v;
    AgregaValoresRango(v);
    const QString& sql = ordenHecho_->sqlVacia;
    QSqlQuery& q = base_->Preparada(sql);
    for (int i = 0; i < v.size(); ++i)
        q.bindValue(i, v[i]);
    base_->EjecutaPreparada(q, sql);
    const bool vacia = !q.next();
    q.finish();
    return vacia;
}

qint64 TTable::RecordCount()
{
    RequiereActiva();
    QVariantList v;
    AgregaValoresRango(v);
    QSqlQuery q = base_->Ejecuta(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(base_->Cita(nombreTabla_), Donde({})), v);
    return q.next() ? q.value(0).toLongLong() : 0;
}

QVariantList TTable::ValoresOrden()
{
    RequiereActiva();
    Resuelve();
    QVariantList v;
    if (pos_ < 0)
        return v;
    for (const Orden& o : orden_)
        v << ValorOrden(ventana_[pos_], o);
    return v;
}

qint64 TTable::CuentaAntes(const QVariantList& valoresOrden)
{
    RequiereActiva();
    if (valoresOrden.size() != int(orden_.size()))
        return 0;
    QVariantList v;
    AgregaValoresRango(v);
    AgregaPosicion(v, valoresOrden);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 %2")
                            .arg(base_->Cita(nombreTabla_), Donde(Comparacion(int(orden_.size()), false, false)));
    QSqlQuery& q = base_->Preparada(sql);
    for (int i = 0; i < v.size(); ++i)
        q.bindValue(i, v[i]);
    base_->EjecutaPreparada(q, sql);
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return n;
}

qint64 TTable::NumeroFila()
{
    const QVariantList v = ValoresOrden();
    return v.isEmpty() ? 0 : CuentaAntes(v);
}

bool TTable::IrAFila(qint64 numero)
{
    ModoNavegacion();
    if (numero < 0)
        return false;
    QVariantList v;
    AgregaValoresRango(v);
    v << tamVentana_ << numero;
    tamVentana_ = tabla_interno::kVentanaInicial;
    auto filas = Consulta(sqlSelect_ + Donde({}) + OrderBy(false) + QStringLiteral(" LIMIT ? OFFSET ?"), v);
    if (filas.empty())
        return false;
    Posiciona(std::move(filas), false);
    return true;
}

bool TTable::FindKey(const QVariantList& valores)
{
    ModoNavegacion();
    const int k = std::min<int>(valores.size(), camposNombrados_);
    if (k <= 0)
        return false;
    QVariantList v;
    AgregaValoresRango(v);
    for (int i = 0; i < k; ++i)
        v << Normaliza(orden_[i].columna, valores[i]);
    // A whole unique key the current row already has, read since the last
    // change: that row is the one (a save finds its table's row again).
    if (k == ordenHecho_->camposUnicos && pos_ >= 0 && !pendiente_ &&
        IgualesEnOrden(ventana_[pos_], v, int(rango_.size()), k) && VentanaExacta()) {
        tamVentana_ = tabla_interno::kVentanaInicial;
        eof_ = bof_ = false;
        return true;
    }
    // A whole unique key is sought as the first row at or after it, which
    // must then be the key: only an index that leads with the key's fields
    // can seek on that row value, and the key's own index gives the order, so
    // no planner takes another index on statistics that say the table is
    // nearly empty (after a bulk load, a rolled-back import or a vacuum), as
    // it may for a list of equalities.
    if (k == ordenHecho_->camposUnicos) {
        const QVariantList posicion = v.mid(rango_.size());
        if (!FilaEnRangoValores(posicion))
            return false;
        QVariantList w;
        AgregaValoresRango(w);
        AgregaPosicion(w, posicion, true);
        auto filas = Lee(SqlCercano(k, true), w, 1);
        if (filas.empty() || !IgualesEnOrden(filas.front(), v, int(rango_.size()), k))
            return false;   // the cursor stays where it was
        tamVentana_ = tabla_interno::kVentanaInicial;
        Posiciona(std::move(filas), false);
        return true;
    }
    QVector<QString>& busca = ordenHecho_->sqlBusca;
    if (busca.size() <= k)
        busca.resize(k + 1);
    if (busca[k].isEmpty()) {
        QStringList partes;
        for (int i = 0; i < k; ++i)
            partes << ExprOrden(orden_[i]) + QLatin1Char('=') + MarcaOrden(orden_[i]);
        busca[k] = sqlSelect_ + Donde(partes.join(QStringLiteral(" AND "))) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    }
    const QString& sql = busca[k];
    tamVentana_ = tabla_interno::kVentanaInicial;
    auto filas = Lee(sql, v, tamVentana_);
    if (filas.empty())
        return false;   // the cursor stays where it was
    Posiciona(std::move(filas), false);
    return true;
}

const QString& TTable::SqlCercano(int k, bool acota)
{
    QVector<QString>& cercano = ordenHecho_->sqlCercano;
    const int cual = 2 * k + (acota ? 1 : 0);
    if (cercano.size() <= cual)
        cercano.resize(cual + 1);
    if (cercano[cual].isEmpty())
        cercano[cual] = sqlSelect_ + Donde(Comparacion(k, true, true, acota)) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    return cercano[cual];
}

void TTable::FindNearest(const QVariantList& valores)
{
    ModoNavegacion();
    const int k = std::min<int>(valores.size(), camposNombrados_);
    if (k <= 0) {
        First();
        return;
    }
    QVariantList v;
    AgregaValoresRango(v);
    QVariantList posicion;
    for (int i = 0; i < k; ++i)
        posicion << Normaliza(orden_[i].columna, valores[i]);
    // The bound holds only for a position inside the range.
    const bool acota = FilaEnRangoValores(posicion);
    AgregaPosicion(v, posicion, acota);
    const QString& sql = SqlCercano(k, acota);
    tamVentana_ = tabla_interno::kVentanaInicial;
    auto filas = Lee(sql, v, tamVentana_);
    if (filas.empty())
        Last();   // past every key: the last row, as the original did
    else
        Posiciona(std::move(filas), false);
}

bool TTable::Locate(const QString& campos, const QVariantList& valores, int opciones)
{
    ModoNavegacion();
    const QStringList nombres = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList partes;
    QVariantList v;
    AgregaValoresRango(v);
    const bool sinMayusculas = opciones & loCaseInsensitive;
    for (int i = 0; i < nombres.size() && i < valores.size(); ++i) {
        const int col = Columna(nombres[i]);
        QString e = base_->Cita(campos_[col].nombre);
        const QVariant valor = Normaliza(col, valores[i]);
        if ((opciones & loPartialKey) && tabla_interno::EsTextoOrden(campos_[col].tipo))
            e = QStringLiteral("substr(%1,1,%2)").arg(e).arg(valor.toString().size());
        if (sinMayusculas)
            partes << base_->motor().SinMayusculas(e) + QLatin1Char('=') + base_->motor().ValorSinMayusculas();
        else
            partes << e + QStringLiteral("=?");
        v << valor;
    }
    const QString sql = sqlSelect_ + Donde(partes.join(QStringLiteral(" AND "))) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    tamVentana_ = tabla_interno::kVentanaInicial;
    auto filas = Lee(sql, v, tamVentana_);
    if (filas.empty())
        return false;
    Posiciona(std::move(filas), false);
    return true;
}

void TTable::SetRange(const QVariantList& valores)
{
    ModoNavegacion();
    rango_.clear();
    const int k = std::min<int>(valores.size(), camposNombrados_);
    for (int i = 0; i < k; ++i)
        rango_ << Normaliza(orden_[i].columna, valores[i]);
    ConstruyeOrden();
    pendiente_ = true;
}

void TTable::RefrescaCampos(const QStringList& campos)
{
    ModoNavegacion();
    if (pendiente_)
        return;   // the row is read fresh when looked at
    if (pos_ < 0) {
        First();
        return;
    }
    // Inside a transaction no other station commits: a row read since the
    // last commit seen, with no write of this program to the table since,
    // is the row as it stands (a save that asks for a parameter on every line
    // reads it once).
    if (base_->profundidadTransaccion() > 0 && base_->motor().VersionFijaEnTransaccion() && VentanaVigente())
        return;
    QVector<int> columnas;
    QStringList cols;
    for (const QString& c : campos) {
        columnas << Columna(c);
        cols << base_->Cita(campos_[columnas.last()].nombre);
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(cols.join(QLatin1Char(',')), base_->Cita(nombreTabla_), CondicionIdentidad());
    QSqlQuery& q = base_->Preparada(sql);
    QVariantList identidad;
    AgregaIdentidad(ventana_[pos_], identidad);
    for (int i = 0; i < identidad.size(); ++i)
        q.bindValue(i, identidad[i]);
    base_->EjecutaPreparada(q, sql);
    if (!q.next()) {
        q.finish();
        Refresh();
        return;
    }
    QVector<QVariant> valores;
    for (int i = 0; i < columnas.size(); ++i)
        valores << q.value(i);
    q.finish();
    Materializa(ventana_[pos_]);
    for (int i = 0; i < columnas.size(); ++i)
        ventana_[pos_].valores[columnas[i]] = Normaliza(columnas[i], valores[i], true);
}

void TTable::Refresh()
{
    ModoNavegacion();
    if (pendiente_)
        return;
    if (pos_ < 0) {
        First();
        return;
    }
    Fila actual = ventana_[pos_];
    Fila fresca;
    tamVentana_ = tabla_interno::kVentanaInicial;
    if (LeeFila(actual, fresca) && FilaEnRango(fresca)) {
        ventana_.assign(1, std::move(fresca));
        pos_ = 0;
        eof_ = bof_ = false;
        SincronizaVentana(true);
        return;
    }
    // The row is gone: the one that now follows its place, else the last.
    QVariantList v;
    AgregaValoresRango(v);
    AgregaPosicion(v, actual);
    auto filas = Lee(sqlSiguiente_, v, tamVentana_);
    if (filas.empty())
        Last();
    else
        Posiciona(std::move(filas), false);
}

