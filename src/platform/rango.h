// Reads of a period: the rows of a table whose index lies between two keys
// (both ends included), walked in index order, and sums and counts over such a
// range grouped by some fields, added up by the engine itself. Reports read
// their month or their days through these and never walk a whole table: the
// engine seeks the first key on the index and stops after the last.
//
// The same on both engines. Amounts kept in text fields are read as the
// reports read them (LeeNumeroTexto): the digits before the decimal separator,
// and as many of its decimals as asked, cut, never rounded.
#pragma once

#include "platform/table.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

// Rows whose leading index fields lie between two keys. An index is named by
// its field list, as SetIndexFieldNames takes it; a key may give fewer values
// than the index has fields: "from 2024-03-01 to 2024-03-31" on "Fecha;Rut"
// takes every Rut of those days. An empty key leaves that end open.
struct RangoIndice {
    QString indice;
    QVariantList desde;
    QVariantList hasta;
};

// A further condition on the range's rows: the field equals the value.
struct CampoIgual {
    QString campo;
    QVariant valor;
};

// A summed field. decimales: for a text field, the decimals kept when each
// value is read (0 by default: the whole part, as the reports read amounts);
// for a number field, -1 (the default) adds the values as stored, and 0 or
// more cuts each one to that many decimals first.
struct CampoSuma {
    QString campo;
    int decimales = -1;
};

// One group of a grouped sum: the values of the group fields (as
// TField::Value gives them: a date as its stored "yyyy-MM-dd" text), one sum
// per summed field, and how many rows the group has.
struct GrupoSuma {
    QVariantList valores;
    QVector<double> sumas;
    qint64 filas = 0;
};

// Sums and counts of the range's rows grouped by the given fields (none: one
// group for the whole range, absent when the range has no rows), groups in
// ascending order of their values. Throws EDatabaseError.
std::vector<GrupoSuma> SumaRango(const QString& carpeta, const QString& tabla, const RangoIndice& rango,
                                 const QStringList& grupo, const QVector<CampoSuma>& sumas,
                                 const QVector<CampoIgual>& condiciones = {});

// Sums and counts, as SumaRango gives them, of the rows whose field equals
// one of the values (exactly; case counts): the lines of a waiter's orders by
// their folios, each value sought on the index that starts with the field
// (one statement for many values at a time), never the rows between. Grouped
// by the field first, then by the given fields, in ascending order; the
// values may come in any order and more than once.
std::vector<GrupoSuma> SumaPorValores(const QString& carpeta, const QString& tabla, const QString& campo,
                                      const QStringList& valores, const QStringList& grupo,
                                      const QVector<CampoSuma>& sumas);

// The distinct values the range's rows take in the first index field its
// ends do not fix (a year's spellings of the month on "Ano;Mes;Rut" from
// {ano} to {ano}), in index order, each found by one seek on the index
// instead of reading the rows between. Values the index holds equal (two
// cases of one text in a case-insensitive index) count once.
QVariantList ValoresDistintos(const QString& carpeta, const QString& tabla, const RangoIndice& rango);

// Of the values, those the index that starts with the field holds rows for,
// matched as that index matches (a case-insensitive index finds "abc" for
// "ABC"): one seek a value, many values a statement, no row read.
QSet<QString> ValoresConFilas(const QString& carpeta, const QString& tabla, const QString& indice,
                              const QStringList& valores);

// The rows of a range in index order, read a window at a time:
//   LecturaRango r(PathDatos, "CtaCte", {"Fecha", {desde}, {hasta}});
//   while (r.Siguiente())
//       total += r.FieldByName("Total").AsFloat();
// Fields read as the table class reads them. The table is opened shared for
// the reader's life; rows other stations write meanwhile may or may not be
// seen, but none is seen twice. campos, when given, are the only fields the
// walk reads (a report of a few fields of a wide table reads those alone);
// FieldByName of another one is an error.
class LecturaRango {
public:
    LecturaRango(const QString& carpeta, const QString& tabla, const RangoIndice& rango,
                 const QVector<CampoIgual>& condiciones = {}, const QStringList& campos = {});
    ~LecturaRango();
    LecturaRango(const LecturaRango&) = delete;
    LecturaRango& operator=(const LecturaRango&) = delete;

    // Moves to the next row (the first on the first call); false past the last.
    bool Siguiente();
    TField FieldByName(const QString& campo);

private:
    std::unique_ptr<TTable> tabla_;
    QString sqlPrimera_, sqlSiguiente_;
    QVariantList valoresRango_;
    QVector<bool> leidos_;     // the columns read, when not all are
    int inicioPosicion_ = 0;   // the first order field a window's position compares
    int leidas_ = 0;   // rows of the current window
    int tamano_ = 0;   // rows asked for in the last read
    bool empezada_ = false;
    bool terminada_ = false;
};

// A number text read as the reports read amounts: negative when it starts
// with "-" (after blanks), the digits before the first decimal separator (any
// other character dropped) and the first `decimales` characters after it
// (digits only), cut, never rounded. With 0 decimals a whole part too long for
// a 64-bit integer reads 0.
double LeeNumeroTexto(QStringView texto, QChar separador, int decimales);
