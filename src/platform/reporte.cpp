/*
 * Lays out a banded report over the rows of a data source and sends its pages to a PDF, a printer,
 * PNG files or a preview. MotorReporte walks the rows once per run, keeps the vertical position in
 * millimetres and asks a Lienzo for a painter page by page, so one layout serves every output. A
 * report that shows its page count is run twice: first on a canvas without a painter, then for
 * real. The accumulated totals live in the report's own elements, so each run clears them before
 * it starts. Reporte::Genera records the pages as pictures, which PaginasReporte replays at
 * whatever resolution is asked, without reading the data again.
 */
#include "platform/reporte.h"

#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/reporte_vista.h"
#include "platform/table.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

namespace {

// Pages are drawn in hundredths of a millimetre and scaled onto each device;
// fonts take their size in these units, so they come out alike everywhere.
constexpr double kUnidadesMm = PaginasReporte::UnidadesPorMm;
constexpr double kHolgura = 0.001;   // mm, against rounding when a band just fits

double U(double mm) { return mm * kUnidadesMm; }

// The noreturn mark lets functions such as Busca end in a call to this without a return value.
[[noreturn]] void Falla(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// Works on a copy because replace edits in place. With "-" as separator, "dd/MM/yyyy" becomes
// "dd-MM-yyyy"; FechaDeValor parses with the same pattern that dates are printed with.
QString FormatoFecha()
{
    return QString(Formato().FormatoFechaCorta).replace(u'/', Formato().SeparadorFecha);
}

QString FormatoHora()
{
    return QString(Formato().FormatoHoraLarga).replace(u':', Formato().SeparadorHora);
}

// Text is tried in the regional format first and then as an ISO date such as "2024-03-31". An
// invalid date comes back when neither fits, and callers must test for it.
QDate FechaDeValor(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    const QDate d = QDate::fromString(t, FormatoFecha());
    return d.isValid() ? d : QDate::fromString(t, Qt::ISODate);
}

QTime HoraDeValor(const QVariant& v)
{
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    const QString t = v.toString().trimmed();
    // The regional format goes first; the last one takes short times such as "9:05". Text that
    // fits none gives an invalid QTime.
    for (const QString& f : {FormatoHora(), QStringLiteral("HH:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime h = QTime::fromString(t, f);
        if (h.isValid())
            return h;
    }
    return {};
}

bool EnBlanco(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// An element's own formateador wins over its format. A date or time that cannot be read prints as
// its plain text, so the reader still sees what the field holds.
QString FormateaValor(const Elemento& e, const QVariant& v)
{
    if (e.formateador)
        return e.formateador(v);
    switch (e.formato) {
    case FormatoCampo::Texto: return TextoDeValor(v);
    // A blank value has to be caught here: NumeroDeValor turns it into 0, and the cell would print
    // a zero instead of staying empty.
    case FormatoCampo::Numero: return EnBlanco(v) ? QString() : FormateaNumeroReporte(NumeroDeValor(v), e.decimales);
    case FormatoCampo::Fecha: {
        const QDate d = FechaDeValor(v);
        return d.isValid() ? d.toString(FormatoFecha()) : TextoDeValor(v);
    }
    case FormatoCampo::Hora: {
        const QTime h = HoraDeValor(v);
        return h.isValid() ? h.toString(FormatoHora()) : TextoDeValor(v);
    }
    }
    return {};
}

QPageSize::PageSizeId IdPapel(Papel p)
{
    switch (p) {
    case Papel::Carta: return QPageSize::Letter;
    case Papel::A4: return QPageSize::A4;
    case Papel::Legal: return QPageSize::Legal;
    }
    return QPageSize::Letter;
}

// The margins are zero because the report applies its own when it places bands. TamanoMm measures
// this same layout, so the size used to break pages already has width and height swapped for
// landscape.
QPageLayout Disposicion(Papel papel, Orientacion o)
{
    return QPageLayout(QPageSize(IdPapel(papel)),
                       o == Orientacion::Horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF TamanoMm(Papel papel, Orientacion o)
{
    return Disposicion(papel, o).fullRect(QPageLayout::Millimeter).size();
}

// Where the pages go: each page gets a painter in report units, or none when
// the pass only counts pages.
class Lienzo {
public:
    virtual ~Lienzo() = default;
    // The painter belongs to the canvas and may be null. The engine calls Abre once per page and
    // pairs it with Cierra before opening the next one.
    virtual QPainter* Abre() = 0;
    virtual void Cierra() = 0;
};

// The engine also recognises the counting pass by this type, through a dynamic_cast in its
// constructor.
class LienzoNulo : public Lienzo {
public:
    QPainter* Abre() override { return nullptr; }
    void Cierra() override {}
};

// A paged device (PDF writer, printer) whose origin is the paper's corner.
class LienzoDispositivo : public Lienzo {
public:
    LienzoDispositivo(QPagedPaintDevice& dispositivo, const QString& nombre)
        : dispositivo_(dispositivo), nombre_(nombre)
    {
    }
    // Ends the painter when an exception skipped Termina. The device must outlive this object, so
    // callers declare it first.
    ~LienzoDispositivo() override
    {
        if (pintor_.isActive())
            pintor_.end();
    }
    // begin already provides the first page, so newPage is asked for from the second call on. That
    // is why Cierra has nothing to do here.
    QPainter* Abre() override
    {
        if (!pintor_.isActive()) {
            if (!pintor_.begin(&dispositivo_))
                Falla(QStringLiteral("No se puede escribir en %1.").arg(nombre_));
        } else if (!dispositivo_.newPage()) {
            Falla(QStringLiteral("No se puede pasar a una nueva pagina en %1.").arg(nombre_));
        }
        // One painter lasts for all the pages, so the scale is set from scratch instead of piling
        // up. At 254 dpi a millimetre is 10 pixels, and a hundredth of a millimetre is therefore
        // 0.1 pixel.
        pintor_.resetTransform();
        pintor_.scale(dispositivo_.logicalDpiX() / 25.4 / kUnidadesMm,
                      dispositivo_.logicalDpiY() / 25.4 / kUnidadesMm);
        return &pintor_;
    }
    void Cierra() override {}
    // Must be called after the last page: a failure while finishing the output is reported here,
    // whereas the destructor would let it pass silently.
    void Termina()
    {
        if (pintor_.isActive() && !pintor_.end())
            Falla(QStringLiteral("No se pudo terminar de escribir en %1.").arg(nombre_));
    }

private:
    QPagedPaintDevice& dispositivo_;
    QString nombre_;
    QPainter pintor_;
};

// Gives each page its own QPicture. The vector is held by reference and has to outlive the canvas.
class LienzoPicturas : public Lienzo {
public:
    explicit LienzoPicturas(QVector<QPicture>& paginas) : paginas_(paginas) {}
    QPainter* Abre() override
    {
        actual_ = QPicture();
        pintor_.begin(&actual_);
        return &pintor_;
    }
    void Cierra() override
    {
        // The painter must end before the picture is stored, since the recording is complete only
        // then.
        pintor_.end();
        paginas_.append(actual_);
    }

private:
    QVector<QPicture>& paginas_;
    QPicture actual_;
    QPainter pintor_;
};

void PreparaImpresora(QPrinter& impresora, Papel papel, Orientacion o, const QString& titulo)
{
    impresora.setFullPage(true);
    impresora.setPageLayout(Disposicion(papel, o));
    impresora.setDocName(titulo);
}

void ReproducePaginas(const PaginasReporte& paginas, QPagedPaintDevice& dispositivo, const QString& nombre)
{
    LienzoDispositivo lienzo(dispositivo, nombre);
    for (int i = 0; i < paginas.paginas.size(); ++i) {
        QPainter* p = lienzo.Abre();
        // Drops the scale Abre has just set, because PaginasReporte::Dibuja applies its own from
        // the pixels per millimetre; keeping both would scale the page twice.
        p->resetTransform();
        paginas.Dibuja(*p, i, dispositivo.logicalDpiX() / 25.4);
        lienzo.Cierra();
    }
    lienzo.Termina();
}

}  // namespace

// ---------------------------------------------------------------------------
// Data

void FuenteTabla::First() { tabla_.First(); }
void FuenteTabla::Next() { tabla_.Next(); }
bool FuenteTabla::Eof() const { return tabla_.Eof(); }

// Reads all the fields of the row, whichever ones the report uses, and gives each the variant type
// that TextoDeValor and NumeroDeValor later choose by.
QVariantMap FuenteTabla::Fila() const
{
    QVariantMap fila;
    for (int i = 0; i < tabla_.FieldCount(); ++i) {
        const TField f = tabla_.Fields(i);
        QVariant v;
        switch (f.DataType()) {
        case TFieldType::Texto:
        case TFieldType::Memo: v = f.AsString(); break;
        case TFieldType::Entero: v = f.AsLargeInt(); break;
        case TFieldType::Flotante: v = f.AsFloat(); break;
        case TFieldType::Fecha: v = f.AsDate(); break;
        case TFieldType::Hora: v = f.AsTime(); break;
        case TFieldType::Logico: v = f.AsBoolean(); break;
        }
        fila.insert(f.FieldName(), v);
    }
    return fila;
}

// Keys are stored in lower case and Valor lowers the name it looks for, so reports may write field
// names in any case.
FilaReporte::FilaReporte(const QVariantMap& valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        valores_.insert(it.key().toLower(), it.value());
}

// An empty row stands for no data and gives a null value, so bands printed without a row come out
// blank. A row that has fields but lacks this one means a mistake in the report's definition, and
// throws.
QVariant FilaReporte::Valor(const QString& campo) const
{
    if (valores_.isEmpty())
        return {};
    const auto it = valores_.constFind(campo.toLower());
    if (it == valores_.constEnd())
        Falla(QStringLiteral("El informe usa el campo %1, que sus datos no tienen.").arg(campo));
    return it.value();
}

QString FilaReporte::Texto(const QString& campo) const { return TextoDeValor(Valor(campo)); }
double FilaReporte::Numero(const QString& campo) const { return NumeroDeValor(Valor(campo)); }

QString TextoDeValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3 and not as
        // 0.30000000000000004.
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', Formato().SeparadorDecimal);
    case QMetaType::QDate: return v.toDate().toString(FormatoFecha());
    case QMetaType::QTime: return v.toTime().toString(FormatoHora());
    case QMetaType::QDateTime: return v.toDateTime().toString(FormatoFecha() + u' ' + FormatoHora());
    default: return v.toString();
    }
}

// An invalid variant or text that is not a number counts as 0, so one bad value does not stop a
// total.
double NumeroDeValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: break;
    case QMetaType::UnknownType: return 0;
    default: return v.toDouble();
    }
    QString t = v.toString().trimmed();
    const FormatoRegional& f = Formato();
    // Thousands go before the decimal separator becomes a point; the other way round, a "." for
    // thousands would remove the new decimal point too. With "." and ",", "1.234,5" turns into
    // "1234,5" and then 1234.5. If both separators are the same character, nothing is removed, or
    // the decimals would join the whole part.
    if (f.SeparadorMiles != f.SeparadorDecimal)
        t.remove(f.SeparadorMiles);
    t.replace(f.SeparadorDecimal, u'.');
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? n : 0;
}

QString FormateaNumeroReporte(double v, int decimales)
{
    // The sign is left out until the end so that it does not count as a digit: "-123" would
    // otherwise be grouped as "-.123". Negative decimals are taken as 0.
    QString t = QString::number(std::abs(v), 'f', std::max(decimales, 0));
    const qsizetype punto = t.indexOf(u'.');
    QString entero = punto < 0 ? t : t.left(punto);
    // Goes from right to left so that an insertion does not shift the positions still to come.
    // "1234567" gets separators at 4 and then at 1, giving "1.234.567".
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, Formato().SeparadorMiles);
    QString r = punto < 0 ? entero : entero + Formato().SeparadorDecimal + t.mid(punto + 1);
    // A value that rounds to zero carries no sign.
    return v < 0 && t.toDouble() != 0 ? u'-' + r : r;
}

// ---------------------------------------------------------------------------
// Description

Elemento& Banda::Agrega(TipoElemento tipo, double x, double y, double ancho, double alto)
{
    // The reference returned is to the element inside the band, which is what lets callers chain
    // settings such as Numero(0).Derecha() onto it.
    Elemento& e = elementos_.emplace_back();
    e.tipo = tipo;
    e.x = x;
    e.y = y;
    e.ancho = ancho;
    e.alto = alto;
    return e;
}

Elemento& Banda::Etiqueta(const QString& texto, double x, double y, double ancho, double alto)
{
    Elemento& e = Agrega(TipoElemento::Etiqueta, x, y, ancho, alto);
    e.texto = texto;
    return e;
}

Elemento& Banda::Campo(const QString& campo, double x, double y, double ancho, double alto)
{
    Elemento& e = Agrega(TipoElemento::Campo, x, y, ancho, alto);
    e.campo = campo;
    return e;
}

Elemento& Banda::Sistema(DatoSistema dato, double x, double y, double ancho, double alto, const QString& prefijo)
{
    Elemento& e = Agrega(TipoElemento::Sistema, x, y, ancho, alto);
    e.dato = dato;
    // The prefix shares the field that holds a label's text; MotorReporte::Texto puts it before
    // the value, so "Hoja " on page 3 prints "Hoja 3".
    e.texto = prefijo;
    return e;
}

Elemento& Banda::Expresion(std::function<QString(Contexto&)> f, double x, double y, double ancho, double alto)
{
    Elemento& e = Agrega(TipoElemento::Expresion, x, y, ancho, alto);
    e.expresion = std::move(f);
    return e;
}

// Starts with no decimals and aligned to the right; the caller can change both on the reference
// returned. The engine adds the field up row by row in ImprimeDetalle.
Elemento& Banda::Suma(const QString& campo, double x, double y, double ancho, double alto)
{
    Elemento& e = Agrega(TipoElemento::Total, x, y, ancho, alto);
    e.campo = campo;
    return e.Numero(0).Derecha();
}

// Needs no field: the engine adds 1 for each row it counts and does not look at campo.
Elemento& Banda::Cuenta(double x, double y, double ancho, double alto)
{
    Elemento& e = Agrega(TipoElemento::Total, x, y, ancho, alto);
    e.operacion = OperacionTotal::Cuenta;
    return e.Numero(0).Derecha();
}

// Kept as a start and a signed extent, so width or height may be negative. From (10, 20) to (50,
// 5) the extent is 40 by -15, and the rectangle's bottom right corner gives (50, 5) back when it
// is drawn.
Elemento& Banda::Linea(double x1, double y1, double x2, double y2)
{
    return Agrega(TipoElemento::Linea, x1, y1, x2 - x1, y2 - y1);
}

Elemento& Banda::Rectangulo(double x, double y, double ancho, double alto)
{
    return Agrega(TipoElemento::Rectangulo, x, y, ancho, alto);
}

Elemento& Banda::Elipse(double x, double y, double ancho, double alto)
{
    return Agrega(TipoElemento::Elipse, x, y, ancho, alto);
}

Elemento& Banda::Imagen(const QImage& imagen, double x, double y, double ancho, double alto)
{
    Elemento& e = Agrega(TipoElemento::Imagen, x, y, ancho, alto);
    e.imagen = imagen;
    return e;
}

// With repeated names the first element added is returned; a name not found throws.
Elemento& Banda::Busca(const QString& nombre)
{
    for (Elemento& e : elementos_)
        if (e.nombre == nombre)
            return e;
    Falla(QStringLiteral("La banda no tiene el elemento %1.").arg(nombre));
}

void Reporte::Datos(TTable& tabla) { Datos(std::make_unique<FuenteTabla>(tabla)); }

// Groups nest in the order they are added, the outermost first: when one changes, those added
// after it close and reopen with it.
Grupo& Reporte::AgregaGrupo(const QString& campo)
{
    return AgregaGrupo([campo](const FilaReporte& f) { return f.Valor(campo); });
}

Grupo& Reporte::AgregaGrupo(std::function<QVariant(const FilaReporte&)> clave)
{
    Grupo& g = grupos_.emplace_back();
    g.clave = std::move(clave);
    return g;
}

QSizeF Reporte::TamanoPaginaMm() const { return TamanoMm(papel, orientacion); }

// ---------------------------------------------------------------------------
// Layout

class MotorReporte {
public:
    MotorReporte(Reporte& r, Lienzo& lienzo, const QDateTime& momento, int totalPaginas)
        : r_(r), lienzo_(lienzo), pagina_(r.TamanoPaginaMm())
    {
        ctx_.momento_ = momento;
        ctx_.totalPaginas_ = totalPaginas;
        ctx_.contando_ = dynamic_cast<LienzoNulo*>(&lienzo) != nullptr;
        // Gathers the totals of all bands once, so that each row can feed them without walking the
        // bands. A total added by a hook during the run is not in this list and would not
        // accumulate.
        CadaBanda([this](Banda& b) {
            for (Elemento& e : b.Elementos())
                if (e.tipo == TipoElemento::Total)
                    totales_.push_back(&e);
        });
    }

    // Whether the page count must be known before the pages are drawn.
    static bool NecesitaTotalPaginas(Reporte& r)
    {
        // The report can ask for the count itself, even when no Sistema element shows it.
        bool necesita = r.cuentaPaginas;
        CadaBanda(r, [&](Banda& b) {
            for (const Elemento& e : b.Elementos())
                necesita |= e.tipo == TipoElemento::Sistema &&
                            (e.dato == DatoSistema::TotalPaginas || e.dato == DatoSistema::PaginaDeTotal);
        });
        return necesita;
    }

    int Ejecuta()
    {
        // A previous run or the counting pass leaves its sums in the elements.
        for (Elemento* e : totales_)
            e->acumulado = 0;
        // Hooks run in the counting pass as well as in the drawing one, so whatever they
        // accumulate on their own must be started over here, or the second pass would begin with
        // the first one's values.
        if (r_.antesDeImprimir)
            r_.antesDeImprimir(ctx_);
        FuenteDatos* fuente = r_.fuente_;
        // The first page opens before any row is read, so its heading bands print while the
        // context has no current row. A report without data still gets this page, its summary and
        // its footer.
        AbrePagina();
        if (fuente)
            fuente->First();
        if (fuente && !fuente->Eof()) {
            ctx_.actual_ = FilaReporte(fuente->Fila());
            AbreGrupos(0, true);
            for (;;) {
                ImprimeDetalle();
                // The next row is read ahead to learn which groups end. Footers then print with
                // ctx_.actual_ still on the finished row, but the source itself has already moved
                // on, so a hook that reads the table directly there would see the following row.
                fuente->Next();
                const bool fin = fuente->Eof();
                FilaReporte siguiente;
                int nivel = 0;
                // At the end nivel stays 0 and all the groups close. With groups region and
                // client, a new client in the same region gives nivel 1: the client's footer
                // prints, then the next client's header, and the region goes on.
                if (!fin) {
                    siguiente = FilaReporte(fuente->Fila());
                    nivel = PrimerCambio(ctx_.actual_, siguiente);
                }
                // Footers close on the group's last row, inner groups first.
                for (int g = int(r_.grupos_.size()) - 1; g >= nivel; --g)
                    ImprimeBanda(r_.grupos_[g].pie);
                if (fin)
                    break;
                // Must come after the footers and before the headers, which belong to the new row.
                ctx_.actual_ = siguiente;
                AbreGrupos(nivel, false);
            }
        }
        ImprimeBanda(r_.PieResumen);
        CierraPagina();
        return ctx_.pagina_;
    }

private:
    template <class F>
    static void CadaBanda(Reporte& r, F f)
    {
        for (Banda* b : {&r.TituloReporte, &r.EncabezadoPagina, &r.EncabezadoColumnas, &r.Detalle, &r.PieResumen,
                         &r.PiePagina})
            f(*b);
        for (Grupo& g : r.grupos_) {
            f(g.encabezado);
            f(g.pie);
        }
    }
    template <class F>
    void CadaBanda(F f) { CadaBanda(r_, f); }

    // Returns the outermost group whose key differs, or the number of groups when none does. An
    // outer change is enough: if the month changes and the client does not, the client's group
    // closes too.
    int PrimerCambio(const FilaReporte& a, const FilaReporte& b) const
    {
        for (size_t g = 0; g < r_.grupos_.size(); ++g)
            if (r_.grupos_[g].clave(a) != r_.grupos_[g].clave(b))
                return int(g);
        return int(r_.grupos_.size());
    }

    void AbreGrupos(int desde, bool primero)
    {
        // The levels are looked at together so that there is at most one page break, ahead of the
        // outermost header. A page whose body is still empty is not closed, which would leave it
        // blank.
        bool salta = false;
        for (size_t g = desde; g < r_.grupos_.size(); ++g)
            salta |= r_.grupos_[g].nuevaPagina && !primero;
        if (salta && y_ > inicioCuerpo_ + kHolgura) {
            CierraPagina();
            AbrePagina();
        }
        for (size_t g = desde; g < r_.grupos_.size(); ++g)
            ImprimeBanda(r_.grupos_[g].encabezado);
    }

    // The page footer's height is set aside even if its hook later decides not to print it. On a
    // 279.4 mm page with a 10 mm margin and an 8 mm footer the body ends at 261.4.
    double FondoCuerpo() const
    {
        const double pie = r_.PiePagina.habilitada ? r_.PiePagina.alto : 0;
        return pagina_.height() - r_.margenInferior - pie;
    }

    // The band's turn: runs its hook; false when it does not print this time.
    // Its totals start over either way.
    bool Turno(Banda& b)
    {
        // Set again at each turn, so a hook that says no skips that turn and not the following
        // ones. The hook of a disabled band does not run.
        b.imprime = b.habilitada;
        if (b.habilitada && b.antesDeImprimir)
            b.antesDeImprimir(b, ctx_);
        return b.imprime;
    }

    // Called after a band's turn, so a footer prints its sum before it is cleared. Totals without
    // reiniciaTotal run on to the end of the report.
    void Reinicia(Banda& b)
    {
        for (Elemento& e : b.Elementos())
            if (e.tipo == TipoElemento::Total && e.reiniciaTotal)
                e.acumulado = 0;
    }

    // Moves to a new page when the band does not fit in what is left of this
    // one; a band taller than a whole page prints anyway, cut at the bottom.
    void Asegura(double alto)
    {
        // Once a new page is open y_ equals inicioCuerpo_, so the second condition keeps a band
        // too tall for the body from opening pages without end.
        if (y_ + alto > FondoCuerpo() + kHolgura && y_ > inicioCuerpo_ + kHolgura) {
            CierraPagina();
            AbrePagina();
        }
    }

    void ImprimeBanda(Banda& b)
    {
        if (Turno(b)) {
            // Comes after the hook, which may have changed the height, and before y_ is used,
            // since a page break moves it.
            Asegura(b.alto);
            Dibuja(b, y_);
            y_ += b.alto;
        }
        Reinicia(b);
    }

    // Differs from other bands in two ways. A disabled detail still counts its rows and feeds the
    // totals, which gives a report of totals alone, while a hook that sets imprime to false leaves
    // the row out of both. Totals placed in the detail itself are not restarted, so they run on
    // from row to row.
    void ImprimeDetalle()
    {
        Banda& b = r_.Detalle;
        b.imprime = true;
        if (b.habilitada && b.antesDeImprimir)
            b.antesDeImprimir(b, ctx_);
        if (!b.imprime)
            return;
        if (b.habilitada)
            Asegura(b.alto);
        // Done after the possible page break, so that the footer of the page being closed does not
        // include a row that prints on the next one, and before drawing, so that a running total
        // in the detail includes its own row.
        ++ctx_.filas_;
        for (Elemento* e : totales_)
            e->acumulado += e->operacion == OperacionTotal::Cuenta ? 1 : ctx_.Numero(e->campo);
        if (b.habilitada) {
            Dibuja(b, y_);
            y_ += b.alto;
        }
    }

    // Header bands print where the page's top part has room; they never break.
    void ImprimeFija(Banda& b)
    {
        // Does not check for room: Asegura opens pages through AbrePagina, which prints these same
        // bands, and would call itself again.
        if (Turno(b)) {
            Dibuja(b, y_);
            y_ += b.alto;
        }
        Reinicia(b);
    }

    void AbrePagina()
    {
        ++ctx_.pagina_;
        pintor_ = lienzo_.Abre();
        // Set on each page because a canvas may begin its painter anew, as LienzoPicturas does,
        // and the hint would be lost.
        if (pintor_)
            pintor_->setRenderHint(QPainter::Antialiasing);
        y_ = r_.margenSuperior;
        ImprimeFija(r_.EncabezadoPagina);
        if (ctx_.pagina_ == 1)
            ImprimeFija(r_.TituloReporte);
        ImprimeFija(r_.EncabezadoColumnas);
        // Measured after the headings because their height varies: the first page also carries the
        // title, and a hook may drop a band.
        inicioCuerpo_ = y_;
    }

    // The footer hangs from the bottom margin, wherever the body ended, and must be drawn before
    // the canvas closes the page.
    void CierraPagina()
    {
        Banda& pie = r_.PiePagina;
        if (Turno(pie))
            Dibuja(pie, pagina_.height() - r_.margenInferior - pie.alto);
        Reinicia(pie);
        lienzo_.Cierra();
        pintor_ = nullptr;
    }

    // Reached only when an element is really drawn, so expressions are not evaluated in the
    // counting pass nor for hidden elements. An expression should not keep state that the layout
    // depends on.
    QString Texto(const Elemento& e)
    {
        switch (e.tipo) {
        case TipoElemento::Etiqueta: return e.texto;
        case TipoElemento::Campo: return FormateaValor(e, ctx_.Valor(e.campo));
        case TipoElemento::Expresion: return e.expresion ? e.expresion(ctx_) : QString();
        case TipoElemento::Total: return e.texto + FormateaValor(e, e.acumulado);
        case TipoElemento::Sistema: return e.texto + TextoSistema(e.dato);
        default: return {};
        }
    }

    QString TextoSistema(DatoSistema dato) const
    {
        switch (dato) {
        case DatoSistema::Pagina: return QString::number(ctx_.pagina_);
        // This is 0 when the pages were not counted beforehand, which does not happen for reports
        // that hold this element.
        case DatoSistema::TotalPaginas: return QString::number(ctx_.totalPaginas_);
        case DatoSistema::PaginaDeTotal: return QStringLiteral("%1 de %2").arg(ctx_.pagina_).arg(ctx_.totalPaginas_);
        case DatoSistema::Fecha: return ctx_.momento_.date().toString(FormatoFecha());
        case DatoSistema::Hora: return ctx_.momento_.time().toString(FormatoHora());
        case DatoSistema::FechaHora: return ctx_.momento_.toString(FormatoFecha() + u' ' + FormatoHora());
        case DatoSistema::Titulo: return r_.titulo;
        }
        return {};
    }

    void Dibuja(Banda& b, double yBanda)
    {
        // In the counting pass drawing stops here, yet the callers still advance y_, so both
        // passes break pages at the same places.
        if (!pintor_)
            return;
        for (const Elemento& e : b.Elementos())
            if (e.visible)
                DibujaElemento(e, r_.margenIzquierdo, yBanda);
    }

    void DibujaElemento(const Elemento& e, double x0, double y0)
    {
        QPainter& p = *pintor_;
        const QRectF caja(U(x0 + e.x), U(y0 + e.y), U(e.ancho), U(e.alto));
        const QPen pluma(e.color, U(e.grosor));
        p.setBrush(e.relleno.isValid() ? QBrush(e.relleno) : QBrush(Qt::NoBrush));
        switch (e.tipo) {
        case TipoElemento::Linea:
            p.setPen(pluma);
            p.drawLine(caja.topLeft(), caja.bottomRight());
            return;
        case TipoElemento::Rectangulo:
            p.setPen(pluma);
            p.drawRect(caja);
            return;
        case TipoElemento::Elipse:
            p.setPen(pluma);
            p.drawEllipse(caja);
            return;
        case TipoElemento::Imagen: {
            if (e.imagen.isNull())
                return;
            // The picture keeps its proportions and is centred: an image of 200 by 100 in a box of
            // 40 by 40 takes 40 by 20, with 10 free above and below.
            const QSizeF tam = QSizeF(e.imagen.size()).scaled(caja.size(), Qt::KeepAspectRatio);
            QRectF destino(QPointF(0, 0), tam);
            destino.moveCenter(caja.center());
            p.drawImage(destino, e.imagen);
            break;
        }
        default: {
            QFont f(e.fuente.familia);
            // A point is 1/72 of an inch, so 10 points are 3.53 mm, or 353 hundredths. The size is
            // given in pixels, which here are report units, because a size in points would depend
            // on the device's resolution. It is at least 1 because Qt does not accept a pixel size
            // of 0.
            f.setPixelSize(std::max(1, qRound(U(e.fuente.puntos * 25.4 / 72.0))));
            f.setBold(e.fuente.negrita);
            f.setItalic(e.fuente.cursiva);
            f.setUnderline(e.fuente.subrayado);
            p.setFont(f);
            p.setPen(e.color);
            const Qt::Alignment h = e.alineacion == Alineacion::Centro    ? Qt::AlignHCenter
                                    : e.alineacion == Alineacion::Derecha ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
            // Text stays on one line and, when wider than its box, runs past the edge instead of
            // being cut.
            p.drawText(caja, int(h | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, Texto(e));
        }
        }
        // Images and texts get here; lines, rectangles and ellipses have returned already, as
        // their outline is their own drawing.
        if (e.marco) {
            p.setPen(pluma);
            p.setBrush(Qt::NoBrush);
            p.drawRect(caja);
        }
    }

    Reporte& r_;
    Lienzo& lienzo_;
    const QSizeF pagina_;
    Contexto ctx_;
    // These point into the bands of r_, so elements must not be moved or removed while the engine
    // runs.
    std::vector<Elemento*> totales_;
    QPainter* pintor_ = nullptr;
    // Top of the next band, in millimetres from the top of the paper.
    double y_ = 0;
    // Where this page's body starts; while y_ equals it, no body band has taken up room yet.
    double inicioCuerpo_ = 0;
};

namespace {

// Runs the report onto a canvas, counting the pages first when they are printed.
int Ejecuta(Reporte& r, Lienzo& lienzo)
{
    // Taken once, so both passes and all the pages show the same date and time even if the run
    // crosses midnight.
    const QDateTime momento = QDateTime::currentDateTime();
    int total = 0;
    if (MotorReporte::NecesitaTotalPaginas(r)) {
        LienzoNulo nulo;
        // This pass walks all the rows and the real one rewinds and walks them again, so the
        // source must be able to go back to its first row. The count is right as long as both
        // passes see the same data.
        total = MotorReporte(r, nulo, momento, 0).Ejecuta();
    }
    return MotorReporte(r, lienzo, momento, total).Ejecuta();
}

}  // namespace

// ---------------------------------------------------------------------------
// Outputs

PaginasReporte Reporte::Genera()
{
    PaginasReporte p;
    p.tamanoMm = TamanoPaginaMm();
    p.papel = papel;
    p.orientacion = orientacion;
    p.titulo = titulo;
    LienzoPicturas lienzo(p.paginas);
    Ejecuta(*this, lienzo);
    return p;
}

int Reporte::GuardaPdf(const QString& ruta)
{
    QPdfWriter pdf(ruta);
    pdf.setPageLayout(Disposicion(papel, orientacion));
    pdf.setTitle(titulo);
    pdf.setCreator(QStringLiteral("Tarvion"));
    // Declared after the writer so that, if the layout throws, the painter ends before the writer
    // is destroyed.
    LienzoDispositivo lienzo(pdf, ruta);
    const int paginas = Ejecuta(*this, lienzo);
    lienzo.Termina();
    return paginas;
}

void Reporte::Imprime(QPrinter& impresora)
{
    PreparaImpresora(impresora, papel, orientacion, titulo);
    LienzoDispositivo lienzo(impresora, impresora.printerName());
    Ejecuta(*this, lienzo);
    lienzo.Termina();
}

bool Reporte::ImprimeConDialogo(QWidget* padre)
{
    QPrinter impresora(QPrinter::HighResolution);
    PreparaImpresora(impresora, papel, orientacion, titulo);
    QPrintDialog dialogo(&impresora, padre);
    Formas::EjecutaModal(&dialogo);
    // Cancelling is not an error: nothing prints and the caller gets false.
    if (dialogo.result() != QDialog::Accepted)
        return false;
    // Imprime prepares the printer again, so the report's own paper and orientation prevail over
    // others chosen in the dialog.
    Imprime(impresora);
    return true;
}

// The path is a stem without extension: "ventas" gives ventas-1.png, ventas-2.png and so on. A
// page that cannot be saved throws, and the files written before it stay on disk.
QStringList Reporte::GuardaPng(const QString& ruta, double dpi)
{
    const PaginasReporte p = Genera();
    QStringList archivos;
    for (int i = 0; i < p.paginas.size(); ++i) {
        const QString archivo = QStringLiteral("%1-%2.png").arg(ruta).arg(i + 1);
        if (!p.Imagen(i, dpi).save(archivo, "PNG"))
            Falla(QStringLiteral("No se puede escribir %1.").arg(archivo));
        archivos << archivo;
    }
    return archivos;
}

void Reporte::Previsualiza(QWidget* padre)
{
    // The pages are generated before the dialog opens, so an error in the report or its data
    // surfaces here.
    VistaPreviaReporte vista(Genera(), padre);
    Formas::EjecutaModal(&vista);
}

QImage PaginasReporte::Imagen(int indice, double dpi) const
{
    const double escala = dpi / 25.4;
    // A letter page of 215.9 by 279.4 mm at 96 dpi gives 816 by 1056 pixels.
    QImage img(qRound(tamanoMm.width() * escala), qRound(tamanoMm.height() * escala), QImage::Format_RGB32);
    // Qt keeps the resolution in dots per metre: 96 dpi is 3780. With it a saved image keeps its
    // paper size.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels, and pages do not paint their own background.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    Dibuja(p, indice, escala);
    return img;
}

// The index must be that of an existing page and the painter must be active, since its device is
// consulted. The painter's state is restored at the end.
void PaginasReporte::Dibuja(QPainter& pintor, int indice, double pixelesPorMm) const
{
    // A picture plays back scaled by the device's resolution over the default
    // one; that is undone here, as the pages carry their own units.
    const QPicture& pagina = paginas.at(indice);
    const QPaintDevice* d = pintor.device();
    pintor.save();
    // For a page recorded at 96 dpi and a device of 1200, playback enlarges by 12.5 and this
    // factor of 96/1200 cancels it, leaving just the pixels per report unit.
    pintor.scale(pixelesPorMm / kUnidadesMm * pagina.logicalDpiX() / d->logicalDpiX(),
                 pixelesPorMm / kUnidadesMm * pagina.logicalDpiY() / d->logicalDpiY());
    pintor.drawPicture(0, 0, pagina);
    pintor.restore();
}

// Writes the pages as they were generated, so the PDF matches what a preview of them shows even if
// the data has changed since.
void PaginasReporte::GuardaPdf(const QString& ruta) const
{
    QPdfWriter pdf(ruta);
    pdf.setPageLayout(Disposicion(papel, orientacion));
    pdf.setTitle(titulo);
    pdf.setCreator(QStringLiteral("Tarvion"));
    ReproducePaginas(*this, pdf, ruta);
}

// Paper and orientation are those the pages were laid out for; another size would not move their
// page breaks.
void PaginasReporte::Imprime(QPrinter& impresora) const
{
    PreparaImpresora(impresora, papel, orientacion, titulo);
    ReproducePaginas(*this, impresora, impresora.printerName());
}
