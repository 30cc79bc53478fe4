// The band-report engine every report form is described on. A report walks a
// data source row by row and lays its bands out on pages: title (first page),
// page header, column header, group headers, detail, group footers, summary and
// page footer. Positions and sizes are in millimetres from the band's top-left
// corner; font sizes in points. The pages go to a PDF file, a printer, PNG
// images or the preview window.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPicture>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// ---------------------------------------------------------------------------
// Data

// Where the rows come from: walked once per pass, never loaded whole.
class FuenteDatos {
public:
    virtual ~FuenteDatos() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // The current row, field name -> value (QString, qint64, double, QDate,
    // QTime, bool).
    virtual QVariantMap Fila() const = 0;
};

// A table of the table layer, walked in its current order and range.
class FuenteTabla : public FuenteDatos {
public:
    explicit FuenteTabla(TTable& tabla) : tabla_(tabla) {}
    void First() override;
    void Next() override;
    bool Eof() const override;
    QVariantMap Fila() const override;

private:
    TTable& tabla_;
};

// Rows held in memory, for computed reports.
class FuenteFilas : public FuenteDatos {
public:
    explicit FuenteFilas(QVector<QVariantMap> filas) : filas_(std::move(filas)) {}
    void First() override { pos_ = 0; }
    void Next() override { ++pos_; }
    bool Eof() const override { return pos_ >= filas_.size(); }
    QVariantMap Fila() const override { return filas_.value(pos_); }

private:
    QVector<QVariantMap> filas_;
    qsizetype pos_ = 0;
};

// One row as the bands see it. Field names compare without regard to case; a
// name the row lacks is an error of the report's description. Before the
// first row (a report without rows) every field reads as empty.
class FilaReporte {
public:
    FilaReporte() = default;
    explicit FilaReporte(const QVariantMap& valores);
    bool Vacia() const { return valores_.isEmpty(); }
    QVariant Valor(const QString& campo) const;
    QString Texto(const QString& campo) const;
    double Numero(const QString& campo) const;

private:
    QHash<QString, QVariant> valores_;
};

// Regional texts of values: numbers with the decimal separator, dates and
// times in the short formats.
QString TextoDeValor(const QVariant& v);
// A value as a number; a text is read with the regional separators (thousands
// marks allowed), an unreadable one counts as 0.
double NumeroDeValor(const QVariant& v);
// A number with thousands separators and the given decimals.
QString FormateaNumeroReporte(double v, int decimales);

// What bands, hooks and expressions see while the report prints.
class Contexto {
public:
    int Pagina() const { return pagina_; }
    int TotalPaginas() const { return totalPaginas_; }   // 0 while unknown
    const QDateTime& Momento() const { return momento_; } // when printing started
    bool Contando() const { return contando_; }           // the page-counting pass
    // Detail rows counted so far in this pass.
    int Filas() const { return filas_; }
    const FilaReporte& Actual() const { return actual_; }
    QVariant Valor(const QString& campo) const { return actual_.Valor(campo); }
    QString Texto(const QString& campo) const { return actual_.Texto(campo); }
    double Numero(const QString& campo) const { return actual_.Numero(campo); }

private:
    friend class MotorReporte;
    int pagina_ = 0;
    int totalPaginas_ = 0;
    QDateTime momento_;
    bool contando_ = false;
    int filas_ = 0;
    FilaReporte actual_;
};

// ---------------------------------------------------------------------------
// Description

enum class Alineacion { Izquierda, Centro, Derecha };
enum class FormatoCampo { Texto, Numero, Fecha, Hora };
enum class DatoSistema { Pagina, TotalPaginas, PaginaDeTotal, Fecha, Hora, FechaHora, Titulo };
enum class TipoElemento {
    Etiqueta, Campo, Sistema, Expresion, Total, Linea, Rectangulo, Elipse, Imagen
};
enum class OperacionTotal { Suma, Cuenta };

struct FuenteTexto {
    QString familia = QStringLiteral("Arial");
    double puntos = 9;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
};

struct Elemento {
    TipoElemento tipo = TipoElemento::Etiqueta;
    QString nombre;             // to find it from a hook
    double x = 0, y = 0, ancho = 0, alto = 0;   // mm; a line goes from (x,y) to (x+ancho, y+alto)
    bool visible = true;

    QString texto;              // the caption; a prefix of system data and totals
    QString campo;              // the field of a data field or total
    FormatoCampo formato = FormatoCampo::Texto;
    int decimales = 0;
    std::function<QString(const QVariant&)> formateador;   // overrides formato
    DatoSistema dato = DatoSistema::Pagina;
    std::function<QString(Contexto&)> expresion;
    OperacionTotal operacion = OperacionTotal::Suma;
    bool reiniciaTotal = true;  // false: a running total over the whole pass
    double acumulado = 0;       // a total's value while the report prints

    FuenteTexto fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    bool marco = false;
    double grosor = 0.25;       // mm, lines and frames
    QColor color = Qt::black;
    QColor relleno;             // shapes; invalid: not filled
    QImage imagen;

    Elemento& Nombre(const QString& n) { nombre = n; return *this; }
    Elemento& Negrita(bool b = true) { fuente.negrita = b; return *this; }
    Elemento& Cursiva(bool b = true) { fuente.cursiva = b; return *this; }
    Elemento& Subrayado(bool b = true) { fuente.subrayado = b; return *this; }
    Elemento& Puntos(double p) { fuente.puntos = p; return *this; }
    Elemento& Familia(const QString& f) { fuente.familia = f; return *this; }
    Elemento& Alinea(Alineacion a) { alineacion = a; return *this; }
    Elemento& Centrado() { return Alinea(Alineacion::Centro); }
    Elemento& Derecha() { return Alinea(Alineacion::Derecha); }
    Elemento& ConMarco(bool b = true) { marco = b; return *this; }
    Elemento& Grosor(double mm) { grosor = mm; return *this; }
    Elemento& Color(const QColor& c) { color = c; return *this; }
    Elemento& Relleno(const QColor& c) { relleno = c; return *this; }
    // Number with thousands separators and the given decimals.
    Elemento& Numero(int dec = 0) { formato = FormatoCampo::Numero; decimales = dec; return *this; }
    Elemento& Fecha() { formato = FormatoCampo::Fecha; return *this; }
    Elemento& Hora() { formato = FormatoCampo::Hora; return *this; }
    Elemento& Formatea(std::function<QString(const QVariant&)> f) { formateador = std::move(f); return *this; }
    Elemento& Acumulativo() { reiniciaTotal = false; return *this; }
};

class Banda;
using AntesDeBanda = std::function<void(Banda&, Contexto&)>;

class Banda {
public:
    double alto = 0;            // mm
    bool habilitada = true;     // a disabled band never prints nor runs its hook
    // Set to true before each print; the hook clears it to leave this print out.
    bool imprime = true;
    AntesDeBanda antesDeImprimir;

    Banda& Alto(double mm) { alto = mm; return *this; }
    Banda& AntesDeImprimir(AntesDeBanda f) { antesDeImprimir = std::move(f); return *this; }

    Elemento& Etiqueta(const QString& texto, double x, double y, double ancho, double alto);
    Elemento& Campo(const QString& campo, double x, double y, double ancho, double alto);
    Elemento& Sistema(DatoSistema dato, double x, double y, double ancho, double alto,
                      const QString& prefijo = {});
    Elemento& Expresion(std::function<QString(Contexto&)> f, double x, double y, double ancho, double alto);
    // A total over the detail rows printed since this band last came up (or
    // over the whole pass when Acumulativo): in a group footer the group's
    // rows, in the summary every row, in the page footer the page's rows.
    Elemento& Suma(const QString& campo, double x, double y, double ancho, double alto);
    Elemento& Cuenta(double x, double y, double ancho, double alto);
    Elemento& Linea(double x1, double y1, double x2, double y2);
    Elemento& Rectangulo(double x, double y, double ancho, double alto);
    Elemento& Elipse(double x, double y, double ancho, double alto);
    Elemento& Imagen(const QImage& imagen, double x, double y, double ancho, double alto);

    // The element of that name; an unknown name is an error of the description.
    Elemento& Busca(const QString& nombre);
    std::deque<Elemento>& Elementos() { return elementos_; }
    const std::deque<Elemento>& Elementos() const { return elementos_; }

private:
    Elemento& Agrega(TipoElemento tipo, double x, double y, double ancho, double alto);
    std::deque<Elemento> elementos_;
};

// A group of consecutive rows with the same key. Groups nest in the order
// they are added: the first is the outermost.
struct Grupo {
    std::function<QVariant(const FilaReporte&)> clave;
    Banda encabezado;
    Banda pie;
    bool nuevaPagina = false;   // each group after the first starts a page
};

enum class Papel { Carta, A4, Legal };
enum class Orientacion { Vertical, Horizontal };

// Rendered pages, in units of 1/100 mm from the paper's top-left corner.
struct PaginasReporte {
    static constexpr double UnidadesPorMm = 100;
    QVector<QPicture> paginas;
    QSizeF tamanoMm;
    Papel papel = Papel::Carta;
    Orientacion orientacion = Orientacion::Vertical;
    QString titulo;

    // Draws a page with the painter's current units taken as device pixels.
    void Dibuja(QPainter& pintor, int indice, double pixelesPorMm) const;
    QImage Imagen(int indice, double dpi) const;
    void GuardaPdf(const QString& ruta) const;
    void Imprime(QPrinter& impresora) const;
};

class Reporte {
public:
    Reporte() = default;
    Reporte(const Reporte&) = delete;
    Reporte& operator=(const Reporte&) = delete;

    QString titulo;
    Papel papel = Papel::Carta;
    Orientacion orientacion = Orientacion::Vertical;
    double margenIzquierdo = 10, margenSuperior = 10, margenDerecho = 10, margenInferior = 10;   // mm
    // Runs at the start of every pass (there are two when the page count is
    // printed): the place to zero running sums kept by hooks.
    std::function<void(Contexto&)> antesDeImprimir;
    // Counts the pages first; needed only when an expression prints the page
    // count (system data of the page count turn it on by themselves).
    bool cuentaPaginas = false;

    Banda TituloReporte;        // first page, under the page header
    Banda EncabezadoPagina;
    Banda EncabezadoColumnas;
    Banda Detalle;
    Banda PieResumen;
    Banda PiePagina;

    void Datos(FuenteDatos& fuente) { fuente_ = &fuente; propia_.reset(); }
    void Datos(TTable& tabla);
    void Datos(std::unique_ptr<FuenteDatos> fuente) { propia_ = std::move(fuente); fuente_ = propia_.get(); }

    Grupo& AgregaGrupo(const QString& campo);
    Grupo& AgregaGrupo(std::function<QVariant(const FilaReporte&)> clave);
    std::deque<Grupo>& Grupos() { return grupos_; }

    QSizeF TamanoPaginaMm() const;
    // Width between the side margins, for laying out right-aligned columns.
    double AnchoUtil() const { return TamanoPaginaMm().width() - margenIzquierdo - margenDerecho; }

    // Outputs. Each one runs the report anew; errors (a file that cannot be
    // written, a failing printer) are thrown as std::runtime_error.
    PaginasReporte Genera();
    int GuardaPdf(const QString& ruta);   // returns the page count
    void Imprime(QPrinter& impresora);
    // Asks for the printer with the system's print dialog; false when cancelled.
    bool ImprimeConDialogo(QWidget* padre = nullptr);
    // Writes ruta-1.png, ruta-2.png ...; returns the file names.
    QStringList GuardaPng(const QString& ruta, double dpi = 150);
    // The preview window, modal.
    void Previsualiza(QWidget* padre = nullptr);

private:
    friend class MotorReporte;
    FuenteDatos* fuente_ = nullptr;
    std::unique_ptr<FuenteDatos> propia_;
    std::deque<Grupo> grupos_;
};
