/*
 * Reads the documents of a date range into memory, sorts them and prints them as the sales or the
 * purchase book. ImprimeLibro drives it: Selecciona fills a vector from the Facturas table, Ordena
 * sorts it, and ImpresionLibro writes the pages inside the callback given to ImprimeEnPuerto.
 * Sorting has to come before printing, because a subtotal closes when the next document in the
 * vector has another type. The printing class keeps the current line, page number, subtotal and
 * book total between its methods.
 */
#include "reports/librosimpresora.h"

#include "core/globales.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/mensajes.h"
#include "platform/rango.h"
#include "reports/paginatexto.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace librosimpresora_detail {

using Montos = std::array<qint64, 5>;   // exempt, I.L.A., net, I.V.A., total

// One printed line. An annulled document keeps its amounts at zero, so adding them to the sums
// changes nothing; final_ is filled only for receipts, and rut and nombre only for the other
// types.
struct DocumentoLibro {
    QString tipo;
    QString inicial;
    QString emision;   // short date text
    qint64 secuencia = 0;
    QString final_;
    QString rut;
    QString nombre;
    bool nulo = false;
    Montos montos{};
};

// Where each item goes on the line (from column 0); -1 not printed.
struct Columnas {
    int inicial, final_, fecha, tipo, rut, nombre;
    std::array<int, 5> montos;
};
// Amounts start at the given column and are right-aligned in the kAnchoMontos width: the total
// starts at 120, is 10 wide and ends at 129, inside the 131-character rules.
constexpr Columnas kColVentas{0, 10, 19, 31, 38, 49, {71, 84, 97, 110, 120}};
constexpr Columnas kColCompras{12, -1, 0, 22, 27, 41, {67, 81, 94, 108, 120}};
constexpr std::array<int, 5> kAnchoMontos{10, 8, 10, 8, 10};

// Selecciona reads the types in this order, so it also sets the sequence numbers that break ties
// in the sales book.
const char* const kTiposLibro[] = {"BOL", "FAC", "NCR", "NDE"};

QString Espacios(int n) { return QString(n, u' '); }

// The work fields are as wide as the printed columns; a longer number keeps
// its last digits, which are the ones that tell documents apart.
QString Numero(const QString& numero) { return numero.size() > 8 ? numero.right(8) : numero; }

// Book "2" drops only invoices and "3" only receipts, so both kinds of note appear in either;
// another value takes all four types.
bool TomaTipo(const QString& tipoLibro, const QString& tipoDoc)
{
    if (tipoLibro == QLatin1String("2"))
        return tipoDoc != QLatin1String("FAC");
    if (tipoLibro == QLatin1String("3"))
        return tipoDoc != QLatin1String("BOL");
    return true;
}

// The party of a document, the first row of its RUT; looked up once per RUT.
class Partes {
public:
    explicit Partes(const QString& tabla) : cursor_(PathDatos, tabla, QStringLiteral("Codigo;CodAux")) {}
    struct Parte {
        QString digito, nombre;
    };
    // The result points into the hash, so use it before the next Busca, whose insertion may move
    // the entries.
    const std::optional<Parte>& Busca(const QString& rut)
    {
        auto it = vistas_.find(rut);
        if (it != vistas_.end())
            return *it;
        // A RUT that is not found is stored as an empty optional, so it is not searched for again
        // either.
        std::optional<Parte> p;
        if (cursor_.tabla.FindKey({rut}))
            p = Parte{cursor_.tabla.FieldByName(QStringLiteral("Digito")).AsString(),
                      cursor_.tabla.FieldByName(QStringLiteral("Nombre")).AsString()};
        return *vistas_.insert(rut, p);
    }

private:
    CursorPropio cursor_;
    QHash<QString, std::optional<Parte>> vistas_;
};

// The cast cuts decimals toward zero: 1234.9 becomes 1234.
qint64 Entero(LecturaRango& r, const char* campo) { return qint64(r.FieldByName(QLatin1String(campo)).AsFloat()); }

// The range's documents of the party kind, each type read through the index
// on type and issue date. True when the range has any document of the four
// types, whether or not the book's kind takes it.
bool Selecciona(const QString& clase, const QString& tipoLibro, const QDate& desde, const QDate& hasta,
                std::vector<DocumentoLibro>& docs)
{
    // An invalid or reversed range counts as an empty one, so the caller shows its notice.
    if (!desde.isValid() || !hasta.isValid() || desde > hasta)
        return false;
    Partes partes(clase == QLatin1String("PRO") ? QStringLiteral("Proveedor") : QStringLiteral("Clientes"));
    const QVector<CampoIgual> deClase{{QStringLiteral("ClienProve"), clase}};
    const QString indice = QStringLiteral("TipoDoc;FechaEmi;Numero");
    // Counts documents of skipped types too: with book "2" and a range holding only invoices, docs
    // stays empty but the result is true, and a book with zero totals is printed.
    qint64 hallados = 0;
    for (const char* t : kTiposLibro) {
        const QString tipo = QLatin1String(t);
        // Type and date bound the range and Numero stays open, so both end dates are included with
        // all their numbers.
        const RangoIndice rango{indice, {tipo, desde}, {tipo, hasta}};
        if (!TomaTipo(tipoLibro, tipo)) {
            // Only whether there is any: the notice tells an empty range from an empty kind.
            if (hallados == 0)
                for (const GrupoSuma& g : SumaRango(PathDatos, QStringLiteral("Facturas"), rango, {}, {}, deClase))
                    hallados += g.filas;
            continue;
        }
        LecturaRango r(PathDatos, QStringLiteral("Facturas"), rango, deClase);
        while (r.Siguiente()) {
            // The index ignores case; the book takes the types as written.
            if (r.FieldByName(QStringLiteral("TipoDoc")).AsString() != tipo)
                continue;
            ++hallados;
            DocumentoLibro d;
            d.tipo = tipo;
            const QString numero = r.FieldByName(QStringLiteral("Numero")).AsString();
            d.inicial = Numero(numero);
            d.emision = EscribeFechaCorta(r.FieldByName(QStringLiteral("FechaEmi")).AsDate());
            // Position in reading order, from 1.
            d.secuencia = qint64(docs.size()) + 1;
            d.nulo = r.FieldByName(QStringLiteral("Estado")).AsString() == QLatin1String("A");
            const QString rut = r.FieldByName(QStringLiteral("Rut")).AsString();
            // A receipt line stands for a single document, so its first and last number are equal
            // and no party is looked up.
            if (tipo == QLatin1String("BOL")) {
                d.final_ = d.inicial;
            } else {
                const auto& parte = partes.Busca(rut);
                // Ten characters hold an eight-digit RUT with its dash and check digit, as in
                // 12345678-9; without a party row the RUT prints alone and the name stays empty.
                d.rut = (parte ? rut + u'-' + parte->digito : rut).left(10);
                d.nombre = parte ? parte->nombre.left(18) : QString();
            }
            if (!d.nulo) {
                // Credit notes are stored negative so that they lower the sums: an invoice of
                // 50000 and a credit note of 11900 leave 38100 in the book total.
                const qint64 signo = tipo == QLatin1String("NCR") ? -1 : 1;
                d.montos = {signo * Entero(r, "Exento"), signo * Entero(r, "Ila"), signo * Entero(r, "Neto"),
                            signo * Entero(r, "Iva"), signo * Entero(r, "Total")};
            }
            docs.push_back(std::move(d));
        }
    }
    return hallados > 0;
}

// Names compare as the supplier index does: without regard to case.
QString Plegado(const QString& texto)
{
    // Only A to Z are folded; accented letters and Ñ keep their case.
    QString r = texto;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

void Ordena(std::vector<DocumentoLibro>& docs, bool ventas)
{
    if (ventas) {
        // Numbers and dates compare as text here. The sequence number comes last and makes the
        // order of equal documents definite, since std::sort does not keep it.
        std::sort(docs.begin(), docs.end(), [](const DocumentoLibro& a, const DocumentoLibro& b) {
            return std::tie(a.tipo, a.inicial, a.emision, a.secuencia) < std::tie(b.tipo, b.inicial, b.emision, b.secuencia);
        });
        return;
    }
    // The purchase book goes by supplier: name, RUT, issue date as text.
    std::vector<std::pair<std::array<QString, 3>, size_t>> claves;
    claves.reserve(docs.size());
    // The index closes each key: it keeps reading order among equal keys and tells which document
    // to move afterwards.
    for (size_t i = 0; i < docs.size(); ++i)
        claves.push_back({{Plegado(docs[i].nombre), Plegado(docs[i].rut), docs[i].emision}, i});
    std::sort(claves.begin(), claves.end());
    std::vector<DocumentoLibro> ordenados;
    ordenados.reserve(docs.size());
    // Each index occurs once, so each document is moved out once; docs then holds emptied entries
    // until it is replaced.
    for (const auto& c : claves)
        ordenados.push_back(std::move(docs[c.second]));
    docs = std::move(ordenados);
}

// The last return serves BOL, the one type of the four not tested above.
QString Etiqueta(const QString& tipo)
{
    if (tipo == QLatin1String("FAC"))
        return QStringLiteral("FACTURAS");
    if (tipo == QLatin1String("NCR"))
        return QStringLiteral("N/CREDITO");
    if (tipo == QLatin1String("NDE"))
        return QStringLiteral("N/DEBITO");
    return QStringLiteral("BOLETAS");
}

// Writes the book onto a page object that must outlive it. linea_ is the next free line: each
// method prints there and moves it on, and CompruebaSalto starts a new page when it runs too low.
class ImpresionLibro {
public:
    ImpresionLibro(PaginaTexto& pagina, bool ventas, const QString& formato, const QDate& desde)
        : p_(pagina), ventas_(ventas), formato_(formato), desde_(desde), col_(ventas ? kColVentas : kColCompras)
    {
    }

    void Imprime(const std::vector<DocumentoLibro>& docs)
    {
        // Condensed print must be on before the first line, as the rules are 131 characters wide;
        // the control at the end of the book turns it off again.
        p_.Control(QByteArrayLiteral("\x1b\x0f"));
        Encabezado();
        for (size_t i = 0; i < docs.size(); ++i) {
            const DocumentoLibro& d = docs[i];
            Documento(d);
            ++linea_;
            CompruebaSalto();
            for (size_t k = 0; k < 5; ++k) {
                subtotal_[k] += d.montos[k];
                total_[k] += d.montos[k];
            }
            // The following document, or null after the last one, tells whether this type's run
            // ends here.
            CompruebaSubtotal(d.tipo, i + 1 < docs.size() ? &docs[i + 1] : nullptr);
        }
        p_.En(linea_, 0, QString(131, u'='));
        ++linea_;
        p_.En(linea_, 0, QStringLiteral("TOTAL LIBRO =======> "));
        ImprimeMontos(total_, 7);
        ++linea_;
        p_.En(linea_, 0, QString(131, u'='));
        linea_ += 2;
        p_.SaltoPagina();
        p_.Control(QByteArrayLiteral("\x1b\x12"));
    }

private:
    void Encabezado()
    {
        ++pagina_;
        if (formato_ != QLatin1String("2")) {
            p_.En(0, 0, NombreEmpresa);
            p_.En(1, 0, Espacios(110) + QStringLiteral("Pagina: ") + RellenaCeros(QString::number(pagina_), 6));
            p_.En(2, 0, Espacios(110) + QStringLiteral("Fecha : ") + EscribeFechaCorta(RelojVenta::Hoy()));
        }
        if (ventas_) {
            p_.En(3, 0, Espacios(53) + QStringLiteral("LIBRO DE VENTAS"));
            p_.En(4, 0, Espacios(52) + QString(17, u'-'));
        } else {
            p_.En(3, 0, Espacios(54) + QStringLiteral("LIBRO DE COMPRAS"));
            p_.En(4, 0, Espacios(53) + QString(18, u'-'));
        }
        // The month is that of the start date, even when the range runs into later months.
        p_.En(5, 0, Espacios(54) + QStringLiteral("MES: ") + ObtieneNombreMes(desde_.month()));
        p_.En(6, 0, QStringLiteral(" "));
        p_.En(7, 0, Espacios(47) + QStringLiteral("DESDE: ") + Parametro1 + Espacios(4) + QStringLiteral("HASTA: ") +
                        Parametro2);
        const int ancho = ventas_ ? 131 : 129;
        p_.En(8, 0, QString(ancho, u'='));
        if (ventas_) {
            p_.En(9, 0, QStringLiteral("<---NUMERO--->              TIPO     <-------  CLIENTE  ------->         "
                                       "<-------------------  V A L O R E S  ------------------>"));
            p_.En(10, 0, QStringLiteral("INICIAL  FINAL     FECHA    DOCTO    R.U.T.         RAZON SOCIAL          "
                                        "EXENTO     I.L.A.           NETO      I.V.A.  T O T A L"));
        } else {
            p_.En(9, 0, Espacios(66) + QStringLiteral("<---------------------  V A L O R E S  ----------------------->"));
            p_.En(10, 0, QStringLiteral("FECHA        NUMERO  DOCTO      R.U.T.  P R O V E E D O R            EXENTO"
                                        "        I.L.A.        AFECTO      I.V.A.     T O T A L"));
        }
        p_.En(11, 0, QString(ancho, u'='));
        linea_ = 12;
    }

    void CompruebaSalto()
    {
        if (linea_ > 55) {
            p_.SaltoPagina();
            Encabezado();
        }
    }

    void Documento(const DocumentoLibro& d)
    {
        // Shortens the year to two digits: a date written 05/03/2024 prints as 05/03/24.
        const QString fecha = d.emision.left(6) + d.emision.right(2);
        if (ventas_) {
            p_.En(linea_, col_.inicial, d.inicial);
            p_.En(linea_, col_.final_, d.final_);
            p_.En(linea_, col_.fecha, fecha);
            p_.En(linea_, col_.tipo, d.tipo);
            // The sales book hides the customer of an annulled document; the purchase book still
            // names the supplier.
            if (!d.nulo) {
                p_.En(linea_, col_.rut, d.rut);
                p_.En(linea_, col_.nombre, d.nombre);
            }
        } else {
            p_.En(linea_, col_.fecha, fecha);
            p_.En(linea_, col_.inicial, d.inicial);
            p_.En(linea_, col_.tipo, d.tipo);
            p_.En(linea_, col_.rut, d.rut);
            p_.En(linea_, col_.nombre, d.nombre);
        }
        if (d.nulo)
            p_.En(linea_, col_.montos[0], QStringLiteral("------------------   N U L O   ------------------ "));
        else
            ImprimeMontos(d.montos, 8);
    }

    void ImprimeMontos(const Montos& m, int anchoIva)
    {
        // Index 3 is the I.V.A., whose width the caller gives: 8 on document lines, 7 on subtotal
        // and total lines, where it ends one column earlier.
        for (size_t k = 0; k < 5; ++k)
            p_.En(linea_, col_.montos[k],
                  AlineaTexto(FormateaMiles(QString::number(m[k])), QStringLiteral("D"), k == 3 ? anchoIva : kAnchoMontos[k]));
    }

    // Prints nothing while the next document has the same type; otherwise prints the subtotal and
    // clears it for the next run.
    void CompruebaSubtotal(const QString& tipo, const DocumentoLibro* siguiente)
    {
        const QString etiqueta = Etiqueta(tipo);
        CompruebaSalto();
        if (siguiente && siguiente->tipo == tipo)
            return;
        p_.En(linea_, 0, QString(131, u'-'));
        ++linea_;
        p_.En(linea_, 0, QStringLiteral("SUB-TOTAL ") + etiqueta + QStringLiteral("  -----> "));
        ImprimeMontos(subtotal_, 7);
        CompruebaSalto();
        linea_ += 2;
        subtotal_ = {};
    }

    PaginaTexto& p_;
    bool ventas_;
    QString formato_;
    QDate desde_;
    // Refers to one of the two namespace constants, which live as long as the program.
    const Columnas& col_;
    int linea_ = 0;
    int pagina_ = 0;
    Montos subtotal_{};
    Montos total_{};
};

}  // namespace librosimpresora_detail

// The document class comes from ModoLlamada but the layout and order from libro, so a caller
// printing purchases has to set both.
bool ImprimeLibro(const QString& libro, const QString& tipo, const QString& formato)
{
    using namespace librosimpresora_detail;
    const QString clase = ModoLlamada == QLatin1String("LibroCompras") ? QStringLiteral("PRO") : QStringLiteral("CLI");
    const bool ventas = libro != QLatin1String("C");
    const QDate desde = FechaDeTexto(Parametro1);
    std::vector<DocumentoLibro> docs;
    // The purchase book ignores tipo and passes "1", which takes every type.
    if (!Selecciona(clase, ventas ? tipo : QStringLiteral("1"), desde, FechaDeTexto(Parametro2), docs)) {
        Mensajes::Aviso(QStringLiteral("** ATENCION **\n\r\n\rNo se encontraron datos para el periodo seleccionado."));
        return false;
    }
    Ordena(docs, ventas);
    // Everything is read and sorted by now, so an empty range never reaches the printer; the
    // result is that of ImprimeEnPuerto.
    return ImprimeEnPuerto(ImpFacPto, [&](const QString& tipoPuerto) {
        PaginaTexto pagina(tipoPuerto);
        ImpresionLibro(pagina, ventas, formato, desde).Imprime(docs);
    });
}
