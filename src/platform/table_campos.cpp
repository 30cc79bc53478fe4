// Field values: conversions between the program's values and the stored ones.
#include "platform/table_interno.h"

#include "platform/formatos.h"
#include "platform/motor.h"

namespace table_campos_detail {

// Declared noreturn so that LeeFecha and LeeHora can end on a call to it without returning a
// value. Callers pass the text as it was given, not the trimmed copy, so the message quotes
// exactly what was typed or stored.
[[noreturn]] void ErrorConversion(const QString& valor, const char* que)
{
    throw EDatabaseError(EDatabaseError::Tipo::Conversion,
                         QStringLiteral("'%1' no es %2").arg(valor, QString::fromLatin1(que)));
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 is written as 0.3, not
// 0.30000000000000004. The number is first written with a point whatever the locale, and only then
// given the program's separator, which LeeFlotante undoes.
QString TextoFlotante(double v)
{
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), Formato().SeparadorDecimal);
    return s;
}

// Blank text reads as 0. There is no grouping of thousands: with a comma as separator "3,5" gives
// 3.5 and "3.5" does too, but "1.234,5" turns into "1.234.5" and throws.
double LeeFlotante(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    t.replace(Formato().SeparadorDecimal, QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        ErrorConversion(texto, "un numero valido");
    return v;
}

// Blank text reads as 0. Decimals are not rounded here: "12.5" throws, and so does a number too
// large for 64 bits.
qint64 LeeEntero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        ErrorConversion(texto, "un numero entero valido");
    return v;
}

// A date as stored (year-month-day; older rows may carry "/" or a trailing
// time) or as the short date format reads it. Blank: an invalid date.
QDate LeeFecha(const QString& texto)
{
    // The stored form, "yyyy-MM-dd", read without building anything.
    if (texto.size() == 10 && texto[4] == u'-' && texto[7] == u'-') {
        // Year, month and day are gathered digit by digit, k moving on at each dash: "2024-08-05"
        // ends as 2024, 8, 5. A character that is not a digit stops the loop, and the partial sums
        // are then ignored.
        int partes[3] = {0, 0, 0};
        bool digitos = true;
        for (int i = 0, k = 0; i < 10 && digitos; ++i) {
            if (i == 4 || i == 7) {
                ++k;
                continue;
            }
            const char16_t c = texto[i].unicode();
            digitos = c >= u'0' && c <= u'9';
            partes[k] = partes[k] * 10 + (c - u'0');
        }
        if (digitos) {
            // Ten characters of the right shape may still be no date, such as 2024-02-30; those go
            // on to the general readers below instead of being refused here.
            if (const QDate d(partes[0], partes[1], partes[2]); d.isValid())
                return d;
        }
    }
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The year-first form is tried before the short date format, so a text that both could read is
    // taken as the stored form.
    if (const QDate iso = QDate::fromString(t, Qt::ISODate); iso.isValid())
        return iso;
    if (const std::optional<QDate> d = InterpretaFechaCorta(t))
        return *d;
    ErrorConversion(texto, "una fecha valida");
}

// Blank text gives an invalid QTime, which callers treat as "no time"; only text that is present
// and unreadable throws.
QTime LeeHora(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (const std::optional<QTime> h = InterpretaHora(t))
        return *h;
    ErrorConversion(texto, "una hora valida");
}

// The leading zeros matter: "09:05:00" sorts before "10:00:00" as text, while "9:05" would sort
// after it.
const QString kFormatoHoraGuardada = QStringLiteral("HH:mm:ss");

}  // namespace table_campos_detail

// Qt tells a null string from an empty one, and its SQL drivers can bind the null one as NULL,
// which an "=" condition in a key or identity search does not match.
QString tabla_interno::NoNulo(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// Returns references to statics because Valor and ValorActual hand out references too, and here
// there is no row or no column read to point into. These are for reading; what gets stored as
// blank comes from ValorPorDefecto.
const QVariant& tabla_interno::ValorVacio(TFieldType t)
{
    static const QVariant vacioTexto{QString()}, vacioNumero{qint64(0)}, vacioFlotante{0.0};
    switch (t) {
    case TFieldType::Entero:
    case TFieldType::Logico: return vacioNumero;
    case TFieldType::Flotante: return vacioFlotante;
    default: return vacioTexto;
    }
}

// Dates and times count as texts because they are held and stored as such. HazOrden relies on this
// to decide where case folding applies, and Locate to decide where a partial match makes sense.
bool tabla_interno::EsTextoOrden(TFieldType t)
{
    return t == TFieldType::Texto || t == TFieldType::Memo || t == TFieldType::Fecha || t == TFieldType::Hora;
}

// ---------------------------------------------------------------------------
// TField

const QString& TField::FieldName() const { return tabla_->campos_[indice_].nombre; }
TFieldType TField::DataType() const { return tabla_->campos_[indice_].tipo; }
int TField::Size() const { return tabla_->campos_[indice_].tamano; }
QVariant TField::Value() const { return tabla_->ValorActual(indice_); }

// A number or a flag is never blank, since NULL is held as 0 for them. A text made only of spaces
// is not blank either: nothing is trimmed here.
bool TField::IsNull() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    return tabla_interno::EsTextoOrden(DataType()) && v.toString().isEmpty();
}

QString TField::AsString() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    switch (DataType()) {
    case TFieldType::Texto:
    case TFieldType::Memo: return v.toString();
    case TFieldType::Entero: return QString::number(v.toLongLong());
    case TFieldType::Flotante: return table_campos_detail::TextoFlotante(v.toDouble());
    case TFieldType::Fecha: {
        // Goes through the parsed date because the held text is in the stored form, not the one
        // shown to users. A blank date gives an empty text.
        const QDate d = AsDate();
        return d.isValid() ? FormateaFechaCorta(d) : QString();
    }
    case TFieldType::Hora: {
        const QTime h = AsTime();
        return h.isValid() ? FormateaHoraLarga(h) : QString();
    }
    case TFieldType::Logico: return v.toLongLong() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

// Narrows to int, so a value outside that range does not survive; AsLargeInt keeps it whole.
int TField::AsInteger() const { return int(AsLargeInt()); }

qint64 TField::AsLargeInt() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    switch (DataType()) {
    case TFieldType::Entero:
    case TFieldType::Logico: return v.toLongLong();
    // Rounds to the nearest integer instead of cutting: 2.5 gives 3 and 2.4 gives 2. Text fields
    // take the strict reader instead, where "2.5" throws.
    case TFieldType::Flotante: return qRound64(v.toDouble());
    default: return table_campos_detail::LeeEntero(v.toString());
    }
}

double TField::AsFloat() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    switch (DataType()) {
    case TFieldType::Entero:
    case TFieldType::Logico: return double(v.toLongLong());
    case TFieldType::Flotante: return v.toDouble();
    default: return table_campos_detail::LeeFlotante(v.toString());
    }
}

QDate TField::AsDate() const
{
    // A stored value is kept as read (see Normaliza): the same reader takes it.
    return table_campos_detail::LeeFecha(tabla_->ValorActual(indice_).toString());
}

QTime TField::AsTime() const
{
    return table_campos_detail::LeeHora(tabla_->ValorActual(indice_).toString());
}

QDateTime TField::AsDateTime() const
{
    // A time has no day of its own, so every time field gets the same fixed date and the results
    // compare by time alone. A blank time comes out as midnight of that day, because Qt does so
    // for an invalid time beside a valid date; a blank date gives an invalid QDateTime.
    if (DataType() == TFieldType::Hora)
        return QDateTime(QDate(1899, 12, 30), AsTime());
    return QDateTime(AsDate(), QTime(0, 0));
}

bool TField::AsBoolean() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    if (DataType() == TFieldType::Logico || DataType() == TFieldType::Entero)
        return v.toLongLong() != 0;
    // Case and outer spaces do not count, so " true " is true. Any text outside this list, blank
    // included, is false rather than an error.
    const QString s = v.toString().trimmed().toUpper();
    return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1") ||
           s == QLatin1String("S") || s == QLatin1String("Y");
}

// The setters differ only in the type they wrap: Normaliza looks at it to choose the conversion.
// They all throw unless the table is in Edit or Insert.
void TField::SetAsString(const QString& v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsInteger(qint64 v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsFloat(double v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsDate(const QDate& v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsTime(const QTime& v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsBoolean(bool v) { tabla_->AsignaValor(indice_, v); }
void TField::SetValue(const QVariant& v) { tabla_->AsignaValor(indice_, v); }
// Copies the other field's value, as the original's Value := Value did: a date
// or a time goes over as one, so a text field receives it written as the
// program writes dates and times.
TField& TField::operator=(const TField& otro)
{
    // Only the value moves: this field stays bound to its own table and column, unlike copy
    // construction, which makes a second handle on the same field.
    switch (otro.DataType()) {
    // A blank date travels as an empty text, which Normaliza turns into the target's own blank: 0
    // for a number, empty for a text or a date.
    case TFieldType::Fecha: SetValue(otro.IsNull() ? QVariant(QString()) : QVariant(otro.AsDate())); break;
    case TFieldType::Hora: SetValue(otro.IsNull() ? QVariant(QString()) : QVariant(otro.AsTime())); break;
    // Sent as a bool, so a text field receives "true" where the held integer would have given "1".
    case TFieldType::Logico: SetValue(otro.AsBoolean()); break;
    default: SetValue(otro.Value()); break;
    }
    return *this;
}

// Counts as a change like any other assignment, so leaving the record afterwards posts it.
void TField::Clear() { tabla_->AsignaValor(indice_, tabla_->ValorPorDefecto(indice_)); }

// Also stands in for NULL when rows are read, so the program sees zeros and empty texts and not
// nulls.
QVariant TTable::ValorPorDefecto(int col) const
{
    switch (campos_[col].tipo) {
    case TFieldType::Entero:
    case TFieldType::Logico: return QVariant(qint64(0));
    case TFieldType::Flotante: return QVariant(0.0);
    default: return QVariant(tabla_interno::NoNulo(QString()));
    }
}

// Gives each column one held type: qint64 for integers and flags, double for floats, QString for
// the rest. Key and range checks compare variants directly, so both sides must have passed through
// here.
QVariant TTable::Normaliza(int col, const QVariant& v, bool leido) const
{
    // Column -1 is the rowid in an order, which has no field definition to look up.
    if (col < 0)
        return v.toLongLong();
    const TFieldType tipo = campos_[col].tipo;
    if (v.isNull() || !v.isValid())
        return ValorPorDefecto(col);
    const int id = v.typeId();
    using namespace table_campos_detail;
    switch (tipo) {
    case TFieldType::Texto:
    case TFieldType::Memo:
        // QVariant's own conversion would write a point; this one uses the program's decimal
        // separator.
        if (id == QMetaType::Double)
            return TextoFlotante(v.toDouble());
        if (id == QMetaType::QDate)
            return tabla_interno::NoNulo(v.toDate().isValid() ? FormateaFechaCorta(v.toDate()) : QString());
        if (id == QMetaType::QTime)
            return tabla_interno::NoNulo(v.toTime().isValid() ? FormateaHoraLarga(v.toTime()) : QString());
        return tabla_interno::NoNulo(v.toString());
    case TFieldType::Entero:
        // Parsed strictly so that "abc" throws; QVariant's conversion would quietly give 0.
        if (id == QMetaType::QString)
            return LeeEntero(v.toString());
        if (id == QMetaType::Double)
            return qint64(qRound64(v.toDouble()));
        return v.toLongLong();
    case TFieldType::Logico:
        if (id == QMetaType::QString) {
            const QString s = v.toString().trimmed().toUpper();
            return qint64(s == QLatin1String("TRUE") || s == QLatin1String("1") || s == QLatin1String("T"));
        }
        // Any nonzero number becomes 1, so two true flags compare equal even if one came as 5.
        return qint64(v.toLongLong() != 0);
    case TFieldType::Flotante:
        if (id == QMetaType::QString)
            return LeeFlotante(v.toString());
        return v.toDouble();
    case TFieldType::Fecha:
    case TFieldType::Hora: {
        // Written as yyyy-MM-dd and HH:mm:ss only, so they compare and order
        // as texts. A value read keeps its stored text, whatever its form
        // ("2024/08/05", "9:05"): the next rows are sought from it, and a
        // bound other than the stored text would find the same row again.
        const bool fecha = tipo == TFieldType::Fecha;
        // Both start invalid and only the half that matches the input is filled. A date given to a
        // time field therefore leaves h invalid and ends as blank.
        QDate d;
        QTime h;
        if (id == QMetaType::QDateTime) {
            d = v.toDateTime().date();
            h = v.toDateTime().time();
        } else if (id == QMetaType::QDate) {
            d = v.toDate();
        } else if (id == QMetaType::QTime) {
            h = v.toTime();
        } else {
            const QString s = v.toString();
            if (s.trimmed().isEmpty())
                return QVariant(QStringLiteral(""));
            if (fecha)
                d = LeeFecha(s);   // throws when it is not a date
            else
                h = LeeHora(s);
            // The parse above still runs for a value read, as a check: unreadable stored text
            // throws. Its result is then dropped, so "9:05" read stays "9:05", while "9:05"
            // assigned becomes "09:05:00".
            if (leido)
                return s;
        }
        if (fecha)
            return tabla_interno::NoNulo(d.isValid() ? d.toString(Qt::ISODate) : QString());
        return tabla_interno::NoNulo(h.isValid() ? h.toString(kFormatoHoraGuardada) : QString());
    }
    }
    return v;
}

// A stored value as the program holds it: what Normaliza makes of the
// driver's value, made straight from the engine's bytes for the common cases.
QVariant TTable::Convierte(const LoteFilas& lote, int fila, int columnaLote, int col) const
{
    const TFieldType tipo = campos_[col].tipo;
    // Two column numbers are in play: c locates the value in the rows read, col the field's
    // definition. They differ when only some columns were read.
    const int c = columnaLote;
    // Chosen by the type of the stored value, not of the field, because SQLite lets a column hold
    // either. Pairs that match are made directly; the others go through Normaliza marked as read.
    switch (lote.TipoDe(fila, c)) {
    case LoteFilas::Tipo::Nulo: return ValorPorDefecto(col);
    case LoteFilas::Tipo::Entero: {
        const qint64 v = lote.Entero(fila, c);
        if (tipo == TFieldType::Entero)
            return QVariant(v);
        if (tipo == TFieldType::Logico)
            return QVariant(qint64(v != 0));
        if (tipo == TFieldType::Flotante)
            return QVariant(double(v));
        return Normaliza(col, QVariant(v), true);
    }
    case LoteFilas::Tipo::Flotante: {
        const double v = lote.Flotante(fila, c);
        if (tipo == TFieldType::Flotante)
            return QVariant(v);
        return Normaliza(col, QVariant(v), true);
    }
    case LoteFilas::Tipo::Texto: {
        QString t = QString::fromUtf8(lote.Texto(fila, c));
        if (tipo == TFieldType::Texto || tipo == TFieldType::Memo)
            return QVariant(tabla_interno::NoNulo(t));
        return Normaliza(col, QVariant(std::move(t)), true);
    }
    }
    return ValorPorDefecto(col);
}

const QVariant& TTable::ValorActual(int col)
{
    RequiereActiva();
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert)
        return buffer_.valores[col];
    // Must come before pos_ is tested: after SetRange it still points at a row of the former range
    // until the first row is read.
    Resuelve();
    if (pos_ < 0)
        return tabla_interno::ValorVacio(campos_[col].tipo);
    // The reference points into the row's values, so it is good only while the window keeps that
    // row; copy it before moving the cursor.
    return Valor(ventana_[pos_], col);
}

void TTable::AsignaValor(int col, const QVariant& v)
{
    RequiereActiva();
    RequiereEdicion();
    // Converted before the flag is set: if the value cannot be read, the throw leaves both the
    // buffer and modificado_ as they were. The flag is set even when the new value equals the old
    // one.
    buffer_.valores[col] = Normaliza(col, v);
    modificado_[col] = true;
}
