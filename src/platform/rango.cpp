// Range reads and grouped sums: the conditions are written on the index's own
// expressions (as the table class orders and seeks), so each engine seeks the
// first key and stops after the last instead of reading the table.
#include "platform/rango.h"

#include "platform/actualizarango.h"
#include "platform/formatos.h"
#include "platform/motor.h"
#include "platform/table_interno.h"

#include <algorithm>
#include <limits>

namespace rango_detalle {

// Windows of a range read: a report walks the whole range, so they start
// larger than a cursor's and grow up to the engine's most.
constexpr int kVentanaRangoInicial = 256;

}  // namespace rango_detalle

// What the range reads need of a table object's order: its expressions, its
// bound values as stored, its rows.
class RangoTabla {
public:
    static void Abre(TTable& t, const QString& carpeta, const QString& tabla, const QString& indice)
    {
        t.DatabaseName = carpeta;
        t.TableName = tabla;
        t.Open();
        t.SetIndexFieldNames(indice);
    }

    // The leading fields both ends give the same value (a month as year and
    // month from itself to itself): written as equalities, since a planner
    // seeks a row value only on its first field, and would read the whole
    // year to find the month.
    static int Fijos(const TTable& t, const RangoIndice& r)
    {
        const int k = std::min<int>(std::min<int>(int(r.desde.size()), int(r.hasta.size())), t.camposNombrados_);
        int p = 0;
        while (p < k && t.Normaliza(t.orden_[p].columna, r.desde[p]) == t.Normaliza(t.orden_[p].columna, r.hasta[p]))
            ++p;
        return p;
    }

    // The range's and the further conditions, their values appended in order.
    static QStringList Condiciones(const TTable& t, const RangoIndice& r, const QVector<CampoIgual>& iguales,
                                   QVariantList& valores)
    {
        QStringList partes;
        const int fijos = Fijos(t, r);
        for (int i = 0; i < fijos; ++i) {
            partes << t.ExprOrden(t.orden_[i]) + QLatin1Char('=') + t.MarcaOrden(t.orden_[i]);
            valores << t.Normaliza(t.orden_[i].columna, r.desde[i]);
        }
        Extremo(t, r.desde, fijos, true, partes, valores);
        Extremo(t, r.hasta, fijos, false, partes, valores);
        for (const CampoIgual& c : iguales) {
            const int col = t.Columna(c.campo);
            partes << t.base_->Cita(t.campos_[col].nombre) + QStringLiteral("=?");
            valores << t.Normaliza(col, c.valor);
        }
        return partes;
    }

    // Where the position of a walk is compared: after the fields the range
    // fixes (always at least the last order field).
    static int InicioPosicion(const TTable& t, const RangoIndice& r)
    {
        return std::min<int>(Fijos(t, r), int(t.orden_.size()) - 1);
    }

    // Rows after the given row in the order (the order fields from desde on,
    // row id last; those before are fixed by the range).
    static QString Despues(const TTable& t, int desde)
    {
        const bool asc = !t.orden_[0].desc;
        QStringList exprs, marcas;
        for (size_t i = size_t(desde); i < t.orden_.size(); ++i) {
            exprs << t.ExprOrden(t.orden_[i]);
            marcas << t.MarcaOrden(t.orden_[i]);
        }
        if (exprs.size() == 1)
            return exprs[0] + (asc ? QStringLiteral(">") : QStringLiteral("<")) + marcas[0];
        // The first field bounded too, so the planner seeks to the place.
        return QStringLiteral("(%1) %2 (%3) AND %4%5%6")
            .arg(exprs.join(QLatin1Char(',')), asc ? QStringLiteral(">") : QStringLiteral("<"), marcas.join(QLatin1Char(',')),
                 exprs[0], asc ? QStringLiteral(">=") : QStringLiteral("<="), marcas[0]);
    }

    static void AgregaPosicion(const TTable& t, int desde, QVariantList& valores)
    {
        const TTable::Fila& f = t.ventana_[size_t(t.pos_)];
        for (size_t i = size_t(desde); i < t.orden_.size(); ++i)
            valores << t.ValorOrden(f, t.orden_[i]);
        if (t.orden_.size() - size_t(desde) > 1)
            valores << t.ValorOrden(f, t.orden_[size_t(desde)]);
    }

    static QString Select(const TTable& t) { return t.sqlSelect_; }

    // The select of the given columns only, which the table's rows then map
    // to their places (the engine builds and sends no value for the others);
    // the order's fields are always read, since a window's position is taken
    // from them.
    static QString Select(TTable& t, const QStringList& campos, QVector<bool>& leidos)
    {
        leidos.fill(false, t.campos_.size());
        for (const QString& c : campos)
            leidos[t.Columna(c)] = true;
        for (const TTable::Orden& o : t.orden_)
            if (o.columna >= 0)
                leidos[o.columna] = true;
        QStringList cols;
        t.columnasLote_.assign(size_t(t.campos_.size()), -1);
        for (int i = 0; i < t.campos_.size(); ++i)
            if (leidos[i]) {
                t.columnasLote_[size_t(i)] = int(cols.size());
                cols << t.base_->Cita(t.campos_[i].nombre);
            }
        if (cols.size() == t.campos_.size())
            t.columnasLote_.clear();
        return QStringLiteral("SELECT %1, %3 FROM %2 ")
            .arg(cols.join(QLatin1Char(',')), t.base_->Cita(t.nombreTabla_), t.base_->motor().ColumnaFila());
    }

    static int Columna(const TTable& t, const QString& campo) { return t.Columna(campo); }
    static QString NombreTabla(const TTable& t) { return t.Nombre(); }
    static QString OrderBy(const TTable& t) { return t.OrderBy(false); }

    // Reads a window; true when it has rows, which become the current ones.
    static bool LeeVentana(TTable& t, const QString& sql, QVariantList valores, int limite, int& leidas)
    {
        valores << limite;
        auto filas = t.Consulta(sql, valores);
        leidas = int(filas.size());
        t.Posiciona(std::move(filas), false);
        return leidas > 0;
    }

    static bool Avanza(TTable& t)
    {
        if (t.pos_ < 0 || t.pos_ + 1 >= int(t.ventana_.size()))
            return false;
        ++t.pos_;
        return true;
    }

    static void Vacia(TTable& t) { t.Posiciona({}, false); }

    static std::vector<GrupoSuma> Suma(TTable& t, const RangoIndice& r, const QStringList& grupo,
                                       const QVector<CampoSuma>& sumas, const QVector<CampoIgual>& iguales)
    {
        QVariantList valores;
        const QStringList condiciones = Condiciones(t, r, iguales, valores);
        return SumaDonde(t, condiciones, valores, grupo, sumas);
    }

    // The rows whose first order field is one of the values, a batch of them
    // per statement: sought on the index's own expression, then kept when
    // equal as stored, so a value never brings the rows of another that the
    // index holds equal (and a row is counted once).
    static std::vector<GrupoSuma> SumaValores(TTable& t, const QStringList& valores, const QStringList& grupo,
                                              const QVector<CampoSuma>& sumas)
    {
        constexpr int kLote = 256;
        QStringList distintos = valores;
        std::sort(distintos.begin(), distintos.end());
        distintos.erase(std::unique(distintos.begin(), distintos.end()), distintos.end());
        const TTable::Orden& o = t.orden_[0];
        QStringList marcas, exactas;
        for (int i = 0; i < kLote; ++i) {
            marcas << t.MarcaOrden(o);
            exactas << QStringLiteral("?");
        }
        const QStringList condiciones{
            QStringLiteral("%1 IN (%2)").arg(t.ExprOrden(o), marcas.join(QLatin1Char(','))),
            QStringLiteral("%1 IN (%2)").arg(t.base_->Cita(t.campos_[o.columna].nombre), exactas.join(QLatin1Char(',')))};
        const QStringList conCampo = QStringList{t.campos_[o.columna].nombre} + grupo;
        std::vector<GrupoSuma> grupos;
        for (qsizetype i = 0; i < distintos.size(); i += kLote) {
            // Every batch of one shape (the last one repeats its last value),
            // so the statement is prepared once.
            QVariantList lote;
            for (int k = 0; k < kLote; ++k)
                lote << t.Normaliza(o.columna, distintos[std::min<qsizetype>(i + k, distintos.size() - 1)]);
            const QVariantList enSeek = lote;
            lote = enSeek + enSeek;
            for (GrupoSuma& g : SumaDonde(t, condiciones, lote, conCampo, sumas))
                grupos.push_back(std::move(g));
        }
        return grupos;
    }

    static std::vector<GrupoSuma> SumaDonde(TTable& t, const QStringList& condiciones, const QVariantList& valores,
                                            const QStringList& grupo, const QVector<CampoSuma>& sumas)
    {
        MotorDatos& motor = t.base_->motor();
        const QChar separador = Formato().SeparadorDecimal;
        QStringList columnas, agrupa, sumados;
        QVector<int> colsGrupo;
        for (const QString& g : grupo) {
            const int col = t.Columna(g);
            colsGrupo << col;
            agrupa << ExprGrupo(t, col);
        }
        columnas << agrupa;
        for (const CampoSuma& s : sumas) {
            const int col = t.Columna(s.campo);
            const QString e = t.base_->Cita(t.campos_[col].nombre);
            QString valor;
            switch (t.campos_[col].tipo) {
            case TFieldType::Entero:
            case TFieldType::Logico: valor = e; break;
            case TFieldType::Flotante: valor = s.decimales < 0 ? e : motor.CortaDecimales(e, s.decimales); break;
            default: valor = motor.NumeroDeTexto(e, separador, std::max(0, s.decimales)); break;
            }
            sumados << valor;
            columnas << QStringLiteral("SUM(%1)").arg(valor);
        }
        const QString tabla = t.base_->Cita(t.nombreTabla_);
        const QString donde =
            condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
        // Each row's values, for an engine that adds them up as it reads:
        // not when the index walked already holds the groups in order.
        QString porFila;
        if (!agrupa.isEmpty() && agrupa[0] != t.ExprOrden(t.orden_[0]))
            porFila = QStringLiteral("SELECT %1 FROM %2%3").arg((agrupa + sumados).join(QLatin1Char(',')), tabla, donde);
        columnas << QStringLiteral("COUNT(*)");
        QString sql = QStringLiteral("SELECT %1 FROM %2%3").arg(columnas.join(QLatin1Char(',')), tabla, donde);
        if (!agrupa.isEmpty())
            sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(agrupa.join(QLatin1Char(',')));
        std::shared_ptr<LoteFilas> lote = motor.SumaAgrupada(*t.base_, sql, porFila, valores, int(agrupa.size()));

        std::vector<GrupoSuma> grupos;
        const int nGrupo = int(grupo.size());
        for (int i = 0; i < lote->Filas(); ++i) {
            const qint64 filas = Numero(*lote, i, lote->Columnas() - 1);
            if (filas == 0)
                continue;   // no group: the one row of an empty range
            GrupoSuma g;
            for (int k = 0; k < nGrupo; ++k)
                g.valores << t.Normaliza(colsGrupo[k], Valor(*lote, i, k), true);
            for (int k = 0; k < sumas.size(); ++k)
                g.sumas << NumeroFlotante(*lote, i, nGrupo + k);
            g.filas = filas;
            grupos.push_back(std::move(g));
        }
        return grupos;
    }

    // A group field as the sum reads it: on SQLite a date or time of the
    // order as the index holds it (the same value: it has no case), so an
    // index that carries the other group fields after it is walked in its
    // order and the rows need no sorting to be grouped (the server hashes
    // its groups); any other as stored.
    static QString ExprGrupo(const TTable& t, int col)
    {
        const TFieldType tipo = t.campos_[col].tipo;
        if ((tipo == TFieldType::Fecha || tipo == TFieldType::Hora) && !t.base_->motor().EsServidor())
            for (const TTable::Orden& o : t.orden_)
                if (o.columna == col)
                    return t.ExprOrden(o);
        return t.base_->Cita(t.campos_[col].nombre);
    }

    static QSet<QString> ConFilas(TTable& t, const QStringList& valores)
    {
        constexpr int kLote = 256;
        const TTable::Orden& o = t.orden_[0];
        QStringList filas;
        for (int i = 0; i < kLote; ++i)
            filas << QStringLiteral("(?,?)");
        // Each value (the list's second column) compared as the index holds
        // it; the rows found give back its place in the batch.
        QString marca = t.MarcaOrden(o);
        marca.replace(QLatin1Char('?'), QStringLiteral("v.column2"));
        const QString sql = QStringLiteral("SELECT v.column1 FROM (VALUES %1) v WHERE EXISTS (SELECT 1 FROM %2 WHERE %3 = %4)")
                                .arg(filas.join(QLatin1Char(',')), t.base_->Cita(t.nombreTabla_), t.ExprOrden(o), marca);
        MotorDatos& motor = t.base_->motor();
        QSet<QString> con;
        for (qsizetype i = 0; i < valores.size(); i += kLote) {
            // Every batch of one shape (the last one repeats its last value),
            // so the statement is prepared once.
            QVariantList lote;
            for (int k = 0; k < kLote; ++k)
                lote << k << t.Normaliza(o.columna, valores[std::min<qsizetype>(i + k, valores.size() - 1)]);
            const std::shared_ptr<LoteFilas> hay = motor.LeeFilas(*t.base_, sql, lote);
            for (int f = 0; f < hay->Filas(); ++f)
                con.insert(valores[std::min<qsizetype>(i + Numero(*hay, f, 0), valores.size() - 1)]);
        }
        return con;
    }

    static QVariantList Distintos(TTable& t, const RangoIndice& r)
    {
        const int p = Fijos(t, r);
        if (p >= t.camposNombrados_)
            throw EDatabaseError(EDatabaseError::Tipo::General,
                                 QStringLiteral("%1: el rango no deja libre ningun campo del indice %2.")
                                     .arg(t.Nombre(), r.indice));
        QVariantList valores;
        const QStringList condiciones = Condiciones(t, r, {}, valores);
        const TTable::Orden& o = t.orden_[size_t(p)];
        const QString expr = t.ExprOrden(o);
        const QString base = QStringLiteral("SELECT %1 FROM %2 WHERE ")
                                 .arg(t.base_->Cita(t.campos_[o.columna].nombre), t.base_->Cita(t.nombreTabla_));
        const QString orden = QStringLiteral(" ORDER BY %1%2 LIMIT 1").arg(expr, o.desc ? QStringLiteral(" DESC") : QString());
        const QString donde = condiciones.isEmpty() ? QStringLiteral("1=1") : condiciones.join(QStringLiteral(" AND "));
        const QString primero = base + donde + orden;
        // The next value: past the last one found, in the index's own order.
        const QString siguiente = base + donde + QStringLiteral(" AND ") + expr +
                                  (o.desc ? QStringLiteral("<") : QStringLiteral(">")) + t.MarcaOrden(o) + orden;
        MotorDatos& motor = t.base_->motor();
        QVariantList distintos;
        std::shared_ptr<LoteFilas> lote = motor.LeeFilas(*t.base_, primero, valores);
        while (lote->Filas() > 0) {
            const QVariant v = t.Normaliza(o.columna, Valor(*lote, 0, 0), true);
            distintos << v;
            QVariantList despues = valores;
            despues << v;
            lote = motor.LeeFilas(*t.base_, siguiente, despues);
        }
        return distintos;
    }

private:
    // One end of the range: the leading order fields against the key, in the
    // order's own sense; the first field bounded on its own too, since a
    // planner seeks on a row value only in part.
    static void Extremo(const TTable& t, const QVariantList& llave, int fijos, bool desde, QStringList& partes,
                        QVariantList& valores)
    {
        const int k = std::min<int>(int(llave.size()), t.camposNombrados_);
        if (k <= fijos)
            return;
        const bool mayor = desde != t.orden_[0].desc;
        const QString op = mayor ? QStringLiteral(">=") : QStringLiteral("<=");
        QStringList exprs, marcas;
        QVariantList llaveNormal;
        for (int i = fijos; i < k; ++i) {
            exprs << t.ExprOrden(t.orden_[i]);
            marcas << t.MarcaOrden(t.orden_[i]);
            llaveNormal << t.Normaliza(t.orden_[i].columna, llave[i]);
        }
        if (k - fijos == 1) {
            partes << exprs[0] + op + marcas[0];
            valores << llaveNormal[0];
            return;
        }
        partes << QStringLiteral("(%1) %2 (%3)").arg(exprs.join(QLatin1Char(',')), op, marcas.join(QLatin1Char(',')));
        partes << exprs[0] + op + marcas[0];
        valores << llaveNormal << llaveNormal[0];
    }

    static QVariant Valor(const LoteFilas& lote, int fila, int col)
    {
        switch (lote.TipoDe(fila, col)) {
        case LoteFilas::Tipo::Nulo: return {};
        case LoteFilas::Tipo::Entero: return QVariant(lote.Entero(fila, col));
        case LoteFilas::Tipo::Flotante: return QVariant(lote.Flotante(fila, col));
        case LoteFilas::Tipo::Texto: return QVariant(QString::fromUtf8(lote.Texto(fila, col)));
        }
        return {};
    }

    // A sum as the engine gives it: an integer, a float, or (the server's
    // exact numbers) a text.
    static double NumeroFlotante(const LoteFilas& lote, int fila, int col)
    {
        switch (lote.TipoDe(fila, col)) {
        case LoteFilas::Tipo::Nulo: return 0;
        case LoteFilas::Tipo::Entero: return double(lote.Entero(fila, col));
        case LoteFilas::Tipo::Flotante: return lote.Flotante(fila, col);
        case LoteFilas::Tipo::Texto: return QString::fromUtf8(lote.Texto(fila, col)).toDouble();
        }
        return 0;
    }
    static qint64 Numero(const LoteFilas& lote, int fila, int col) { return qint64(NumeroFlotante(lote, fila, col)); }
};

namespace rango_detalle {

// A grouped sum runs once: on the server it is planned for its own values.
// The session's plans made once for any values suit a walk's windows, but such
// a plan of an equality on a field of few values (the sales a count has not
// stamped yet: an empty folio among a handful) reads the whole table.
class PlanDeLaLectura {
public:
    explicit PlanDeLaLectura(const QString& carpeta) : base_(CarpetaDatos::De(carpeta))
    {
        base_.motor().PlanPorValores(base_, true);
    }
    ~PlanDeLaLectura()
    {
        // A failed statement inside a transaction refuses the setting too; the
        // transaction's end gives the session's back.
        try {
            base_.motor().PlanPorValores(base_, false);
        } catch (...) {
        }
    }
    PlanDeLaLectura(const PlanDeLaLectura&) = delete;
    PlanDeLaLectura& operator=(const PlanDeLaLectura&) = delete;

private:
    CarpetaDatos& base_;
};

}  // namespace rango_detalle

std::vector<GrupoSuma> SumaRango(const QString& carpeta, const QString& tabla, const RangoIndice& rango,
                                 const QStringList& grupo, const QVector<CampoSuma>& sumas,
                                 const QVector<CampoIgual>& condiciones)
{
    TTable t;
    RangoTabla::Abre(t, carpeta, tabla, rango.indice);
    rango_detalle::PlanDeLaLectura plan(carpeta);
    return RangoTabla::Suma(t, rango, grupo, sumas, condiciones);
}

std::vector<GrupoSuma> SumaPorValores(const QString& carpeta, const QString& tabla, const QString& campo,
                                      const QStringList& valores, const QStringList& grupo,
                                      const QVector<CampoSuma>& sumas)
{
    TTable t;
    RangoTabla::Abre(t, carpeta, tabla, campo);
    rango_detalle::PlanDeLaLectura plan(carpeta);
    return RangoTabla::SumaValores(t, valores, grupo, sumas);
}

QVariantList ValoresDistintos(const QString& carpeta, const QString& tabla, const RangoIndice& rango)
{
    TTable t;
    RangoTabla::Abre(t, carpeta, tabla, rango.indice);
    return RangoTabla::Distintos(t, rango);
}

QSet<QString> ValoresConFilas(const QString& carpeta, const QString& tabla, const QString& indice,
                              const QStringList& valores)
{
    if (valores.isEmpty())
        return {};
    TTable t;
    RangoTabla::Abre(t, carpeta, tabla, indice);
    return RangoTabla::ConFilas(t, valores);
}

QStringList actualizarango_interno::CondicionesRango(const TTable& t, const RangoIndice& r,
                                                    const QVector<CampoIgual>& iguales, QVariantList& valores)
{
    return RangoTabla::Condiciones(t, r, iguales, valores);
}

LecturaRango::LecturaRango(const QString& carpeta, const QString& tabla, const RangoIndice& rango,
                           const QVector<CampoIgual>& condiciones, const QStringList& campos)
    : tabla_(std::make_unique<TTable>())
{
    RangoTabla::Abre(*tabla_, carpeta, tabla, rango.indice);
    const QStringList partes = RangoTabla::Condiciones(*tabla_, rango, condiciones, valoresRango_);
    const QString select = campos.isEmpty() ? RangoTabla::Select(*tabla_) : RangoTabla::Select(*tabla_, campos, leidos_);
    const QString orden = RangoTabla::OrderBy(*tabla_) + QStringLiteral(" LIMIT ?");
    const QString donde = partes.isEmpty() ? QString() : QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND "));
    sqlPrimera_ = select + donde + orden;
    inicioPosicion_ = RangoTabla::InicioPosicion(*tabla_, rango);
    sqlSiguiente_ = select + (donde.isEmpty() ? QStringLiteral("WHERE ") : donde + QStringLiteral(" AND ")) +
                    RangoTabla::Despues(*tabla_, inicioPosicion_) + orden;
}

LecturaRango::~LecturaRango() = default;

bool LecturaRango::Siguiente()
{
    if (terminada_)
        return false;
    bool hay;
    if (!empezada_) {
        empezada_ = true;
        tamano_ = rango_detalle::kVentanaRangoInicial;
        hay = RangoTabla::LeeVentana(*tabla_, sqlPrimera_, valoresRango_, tamano_, leidas_);
    } else if (RangoTabla::Avanza(*tabla_)) {
        return true;
    } else if (leidas_ < tamano_) {
        hay = false;   // the last window was not full: the range ends there
    } else {
        QVariantList v = valoresRango_;
        RangoTabla::AgregaPosicion(*tabla_, inicioPosicion_, v);
        tamano_ = std::min(tamano_ * 2, 16384);
        hay = RangoTabla::LeeVentana(*tabla_, sqlSiguiente_, v, tamano_, leidas_);
    }
    if (!hay) {
        terminada_ = true;
        RangoTabla::Vacia(*tabla_);
    }
    return hay;
}

TField LecturaRango::FieldByName(const QString& campo)
{
    if (!leidos_.isEmpty() && !leidos_[RangoTabla::Columna(*tabla_, campo)])
        throw EDatabaseError(EDatabaseError::Tipo::CampoInexistente,
                             QStringLiteral("%1: el campo '%2' no se lee en este recorrido.")
                                 .arg(RangoTabla::NombreTabla(*tabla_), campo.trimmed()));
    return tabla_->FieldByName(campo);
}

double LeeNumeroTexto(QStringView texto, QChar separador, int decimales)
{
    const QStringView recortado = texto.trimmed();
    const bool negativo = recortado.startsWith(u'-');
    const qsizetype p = texto.indexOf(separador);
    const QStringView entero = p < 0 ? texto : texto.left(p);
    if (decimales <= 0) {
        // As a whole number: too many digits read 0, as an integer text would.
        qint64 v = 0;
        for (QChar c : entero) {
            if (c < u'0' || c > u'9')
                continue;
            const int d = c.unicode() - u'0';
            if (v > (std::numeric_limits<qint64>::max() - d) / 10)
                return 0;
            v = v * 10 + d;
        }
        return double(negativo ? -v : v);
    }
    // Written out and read back as one number, so it is the double the
    // program's own number texts read as.
    QString digitos;
    for (QChar c : entero)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    QString fraccion;
    if (p >= 0)
        for (QChar c : texto.mid(p + 1).left(decimales))
            if (c >= u'0' && c <= u'9')
                fraccion += c;
    if (!fraccion.isEmpty())
        digitos += u'.' + fraccion;
    const double v = digitos.toDouble();
    return negativo ? -v : v;
}
