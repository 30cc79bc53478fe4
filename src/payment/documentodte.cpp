#include "payment/documentodte.h"

#include "core/globales.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/puertos.h"
#include "platform/table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace documentodte_detail {

// The lines of one document, with their leading blanks and trailing blanks.
class Escritor {
public:
    void L(int blancos, const QString& texto, int cola = 0)
    {
        Crudo(QString(blancos, u' ') + texto + QString(cola, u' '));
    }
    void Crudo(const QString& linea)
    {
        // ISO-8859-1: one byte per character; a character outside it is "?".
        bytes_ += linea.toLatin1();
        bytes_ += "\r\n";
    }
    // "<Tag>" + value + "</Tag>"
    void E(int blancos, const char* tag, const QString& valor, int cola = 0)
    {
        const QString t = QLatin1String(tag);
        L(blancos, u'<' + t + u'>' + valor + QStringLiteral("</") + t + u'>', cola);
    }
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

QString Fecha()
{
    const QDate hoy = RelojVenta::Hoy();
    return QString::number(hoy.year()) + u'-' + RellenaCeros(QString::number(hoy.month()), 2) + u'-' +
           RellenaCeros(QString::number(hoy.day()), 2);
}

// One row of a table as escaped texts by field name.
struct Fila {
    TTable* tabla = nullptr;
    QString Campo(const char* nombre) const { return tabla ? CampoTexto(*tabla, QLatin1String(nombre)) : QString(); }
    QString Xml(const char* nombre) const { return TextoXml(Campo(nombre)); }
};

// Quantities keep three decimals, as the order lines store them.
double Cantidad(TTable& lineas)
{
    return NumeroTexto(CampoTexto(lineas, QStringLiteral("Cantidad")), 3);
}

double Entero(TTable& lineas, const char* campo)
{
    return double(EnteroTexto(CampoTexto(lineas, QLatin1String(campo))));
}

bool Marca(TTable& lineas, const char* campo)
{
    return CampoTexto(lineas, QLatin1String(campo)) == u"1";
}

// The name written for a line: the first ">>" and the first "<<" become "**".
QString NombreLinea(const QString& descrip)
{
    return ReemplazaTexto(ReemplazaTexto(descrip, QStringLiteral(">>"), QStringLiteral("**"), QStringLiteral("M")),
                          QStringLiteral("<<"), QStringLiteral("**"), QStringLiteral("M"));
}

// What a line writes: nothing, the line itself, or a set menu's exchange
// difference.
enum class TipoDetalle { Omite, Normal, Diferencia };

TipoDetalle ClasificaLinea(TTable& lineas)
{
    const bool menu = Marca(lineas, "Menu");
    if (menu && CampoTexto(lineas, QStringLiteral("CabMenu")) == u"0")
        return TipoDetalle::Omite;   // a component of a set menu
    if (menu && Marca(lineas, "Cabecera") && Marca(lineas, "CabMenu")) {
        if (Entero(lineas, "DifereCam") > 0)
            return TipoDetalle::Diferencia;
        const QString d = CampoTexto(lineas, QStringLiteral("Descrip"));
        if (d.contains(QStringLiteral("(-")) || d.contains(QStringLiteral("(+")))
            return TipoDetalle::Omite;
    }
    return TipoDetalle::Normal;
}

// factura: the invoice's item code and unit element, as the tax service's
// invoice schema names them.
void Detalle(Escritor& x, int n, const QString& codigo, bool factura, const QString& nombre, double cantidad,
             double precio, double monto)
{
    x.L(3, QStringLiteral("<Detalle>"));
    x.E(6, "NroLinDet", QString::number(n));
    x.L(6, QStringLiteral("<CdgItem>"));
    if (factura) {
        x.E(9, "TpoCodigo", QStringLiteral("INTERNO"));
        x.E(9, "VlrCodigo", TextoXml(codigo));
    }
    x.L(6, QStringLiteral("</CdgItem>"));
    // Cut before escaping, so that an escape is never cut in two.
    x.E(6, "NmbItem", TextoXml(nombre.left(80)));
    x.E(6, "QtyItem", NumeroXml(cantidad));
    x.E(6, factura ? "UnmdItem" : "UnmItem", QStringLiteral("UN"));
    x.E(6, "PrcItem", NumeroXml(precio));
    x.E(6, "MontoItem", NumeroXml(monto));
    x.L(3, QStringLiteral("</Detalle>"));
}

// tipo is "%" for a percentage, "$" for an amount in pesos; movimiento "D"
// a discount, "R" a surcharge.
void Descuento(Escritor& x, const QString& glosa, const QString& valor, const QString& tipo,
               const QString& movimiento = QStringLiteral("D"))
{
    x.L(3, QStringLiteral("<DscRcgGlobal>"));
    x.E(6, "NroLinDR", QStringLiteral("1"));
    x.E(6, "TpoMov", movimiento);
    x.E(6, "GlosaDR", glosa);
    x.E(6, "TpoValor", tipo);
    x.E(6, "ValorDR", valor);
    x.L(3, QStringLiteral("</DscRcgGlobal>"));
}

// The identification block up to the issuer, for both types.
void Identificacion(Escritor& x, bool boleta, const QString& id, const QString& folio)
{
    const QString fecha = Fecha();
    x.L(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"));
    x.L(0, QStringLiteral("<DTE version=\"1.0\">"), 25);
    x.L(0, QStringLiteral("<Documento ID=\"") + id + QStringLiteral("\">"));
    x.L(3, QStringLiteral("<Encabezado>"), 36);
    x.L(6, QStringLiteral("<IdDoc>"), 38);
    x.E(9, "TipoDTE", boleta ? QStringLiteral("39") : QStringLiteral("33"), 1);
    x.E(9, "Folio", folio, 26);
    x.E(9, "FchEmis", fecha);
    // The invoice schema takes the form of payment after the issue date.
    if (!boleta)
        x.E(9, "FmaPago", QStringLiteral("1"));
    if (boleta) {
        x.E(9, "IndServicio", QStringLiteral("1"), 10);
        x.Crudo(QStringLiteral("\t") + QString(7, u' ') + QStringLiteral("<IndMntNeto>0</IndMntNeto>") +
                QString(12, u' '));
        x.E(9, "PeriodoDesde", fecha);
        x.E(9, "PeriodoHasta", fecha);
    }
    x.E(9, "FchVenc", fecha);
    x.L(6, QStringLiteral("</IdDoc>"), 36);
}

void Emisor(Escritor& x, bool boleta, const Fila& e)
{
    x.L(6, QStringLiteral("<Emisor>"), 36);
    x.E(9, "RUTEmisor", e.Xml("Codigo") + u'-' + e.Xml("Digito"));
    x.E(9, boleta ? "RznSocEmisor" : "RznSoc", e.Xml("Nombre"));
    x.E(9, boleta ? "GiroEmisor" : "GiroEmis", e.Xml("GiroEmp"));
    x.E(9, boleta ? "CdgSIISucur" : "Acteco", e.Xml("CodActEco"));
    x.E(9, "DirOrigen", e.Xml("Direccion"));
    x.E(9, "CmnaOrigen", e.Xml("Comuna"));
    x.E(9, "CiudadOrigen", e.Xml("Ciudad"));
    x.L(6, QStringLiteral("</Emisor>"));
}

void Receptor(Escritor& x, const QString& rut, const QString& nombre, const QString& giro, const QString& dir,
              const QString& comuna, const QString& ciudad)
{
    x.L(6, QStringLiteral("<Receptor>"));
    x.E(9, "RUTRecep", rut);
    x.E(9, "RznSocRecep", nombre);
    x.E(9, "GiroRecep", giro);
    x.E(9, "DirRecep", dir);
    x.E(9, "CmnaRecep", comuna);
    x.E(9, "CiudadRecep", ciudad);
    x.L(6, QStringLiteral("</Receptor>"));
}

void Totales(Escritor& x, double neto, double iva, double total)
{
    x.L(6, QStringLiteral("<Totales>"));
    x.E(9, "MntNeto", NumeroXml(neto));
    x.E(9, "TasaIVA", TextoXml(ParametroGeneral(QStringLiteral("IVA"))));
    x.E(9, "IVA", NumeroXml(iva));
    x.E(9, "MntTotal", NumeroXml(total));
    x.L(6, QStringLiteral("</Totales>"), 2);
    x.L(3, QStringLiteral("</Encabezado>"));
}

void Cierre(Escritor& x)
{
    x.L(0, QStringLiteral("</Documento>"));
    x.L(0, QStringLiteral("</DTE>"));
}

// Opens (creating or replacing) the file; EInOutError with the system's text.
void AbreArchivo(QFile& archivo, const QString& ruta)
{
    archivo.setFileName(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("No se pudo crear el archivo ") + QDir::toNativeSeparators(ruta) +
                          QStringLiteral(": ") + archivo.errorString());
}

void Escribe(QFile& archivo, const QByteArray& bytes)
{
    if (archivo.write(bytes) != bytes.size() || !archivo.flush())
        throw EInOutError(QStringLiteral("No se pudo escribir el archivo ") +
                          QDir::toNativeSeparators(archivo.fileName()) + QStringLiteral(": ") +
                          archivo.errorString());
    archivo.close();
}

}  // namespace documentodte_detail

QString TextoXml(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // XML 1.0 takes no control character but tab and the line ends; a
        // line break inside a text reads as a space.
        if (c == u'\r' || c == u'\n') {
            r += u' ';
            continue;
        }
        if ((c.unicode() < 0x20 && c != u'\t') || (c.unicode() >= 0x7f && c.unicode() < 0xa0) ||
            c.isSurrogate() || c.unicode() == 0xfffe || c.unicode() == 0xffff)
            continue;
        if (c == u'&')
            r += QStringLiteral("&amp;");
        else if (c == u'<')
            r += QStringLiteral("&lt;");
        else if (c == u'>')
            r += QStringLiteral("&gt;");
        else
            r += c;
    }
    return r;
}

QString NumeroXml(double valor)
{
    if (valor == 0)
        return QStringLiteral("0");
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return QString::number(qint64(valor));
    QString t = QString::number(valor, 'f', 6);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

QString CarpetaDocumentoDte(const QString& puerto)
{
    const QString ruta = RutaPuerto(puerto);
    const QFileInfo info(ruta);
    if (!info.isDir() && !PathTemporal.isEmpty() &&
        QFileInfo(info.absolutePath()) == QFileInfo(PathTemporal) &&
        info.fileName().startsWith(QStringLiteral("TMPARCH"), Qt::CaseInsensitive))
        return PathTemporal;
    return ruta;
}

QString GeneraBoletaXML(TTable& lineas, const QString& /*aPago*/, const QString& descuento, const QString& folioDado,
                        double descuentoPesos)
{
    using namespace documentodte_detail;
    const QString folio = QString::number(EnteroTexto(folioDado));
    const QString ruta = CarpetaDocumentoDte(ImpBolPto) + QStringLiteral("/B") + folio + QStringLiteral(".XML");
    QFile archivo;
    AbreArchivo(archivo, ruta);

    // "(10%)" gives 10, "($)" 0.
    const double p = double(EnteroTexto(descuento));
    const double r = TasaIva();
    double total = 0;
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        if (!CampoTexto(lineas, QStringLiteral("Descrip")).contains(QStringLiteral("(+")))
            total += Entero(lineas, "Total");
        // A set menu's exchange difference is charged, so it is declared.
        if (!Marca(lineas, "Tipo_MSG") && ClasificaLinea(lineas) == TipoDetalle::Diferencia)
            total += RedondeaEntero(Entero(lineas, "DifereCam"));
    }
    const bool enPesos = p <= 0 && descuentoPesos > 0;
    if (p > 0)
        total = RedondeaEntero(total - p / 100 * total);
    else if (enPesos)
        total = RedondeaEntero(total - descuentoPesos);
    const auto [neto, iva] = NetoEIvaDeTotal(total, r);

    TTable empresa;
    AbreTabla(&empresa, QStringLiteral("DatosEmpresa"), PathDatos, 0);
    empresa.First();
    const Fila e{empresa.IsEmpty() ? nullptr : &empresa};

    Escritor x;
    Identificacion(x, true, folio, folio);
    Emisor(x, true, e);
    Receptor(x, e.Xml("Codigo") + u'-' + e.Xml("Digito"), e.Xml("Nombre"), e.Xml("GiroEmp"), e.Xml("Direccion"),
             e.Xml("Comuna"), e.Xml("Ciudad"));
    Totales(x, neto, iva, total);

    int n = 0;
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        if (Marca(lineas, "Tipo_MSG"))
            continue;
        const TipoDetalle tipo = ClasificaLinea(lineas);
        if (tipo == TipoDetalle::Omite)
            continue;
        double precio = Entero(lineas, "Precio");
        double cantidad = Cantidad(lineas);
        double monto = RedondeaEntero(cantidad * precio);
        QString nombre = NombreLinea(CampoTexto(lineas, QStringLiteral("Descrip")));
        if (tipo == TipoDetalle::Diferencia) {
            nombre = QStringLiteral("Dif. Cambio Menu");
            cantidad = 1;
            precio = monto = RedondeaEntero(Entero(lineas, "DifereCam"));
        }
        if (p > 0) {
            precio = RedondeaEntero(precio - p / 100 * precio);
            monto = RedondeaEntero(monto - p / 100 * monto);
        }
        Detalle(x, ++n, {}, false, nombre, cantidad, precio, monto);
    }
    if (p > 0)
        Descuento(x, NumeroXml(p) + QStringLiteral("% Aplicado a cada producto"), NumeroXml(p), QStringLiteral("%"));
    else if (enPesos)
        Descuento(x, QStringLiteral("Descuento"), NumeroXml(RedondeaEntero(descuentoPesos)), QStringLiteral("$"));
    Cierre(x);
    Escribe(archivo, x.Bytes());
    return ruta;
}

QString GeneraFacturaXML(TTable& lineas, const QString& totalDocumento, const QString& cliente, const QString& numero)
{
    using namespace documentodte_detail;
    TipoDocActual = QStringLiteral("33");
    QString nombre = QStringLiteral("F") + numero + QStringLiteral(".txt");
    nombre = nombre.left(nombre.indexOf(u'.') + 1) + QStringLiteral("XML");
    const QString ruta = CarpetaDocumentoDte(ImpFacPto) + u'/' + nombre;
    QFile archivo;
    AbreArchivo(archivo, ruta);

    const qint64 valor = EnteroTexto(numero);
    {
        TransaccionDatos transaccion(PathDatos);
        TTable pg;
        AbreTabla(&pg, QStringLiteral("PGenerales"), PathDatos, 0);
        pg.First();
        EscribeFila(pg, pg.IsEmpty(), [&] { pg.FieldByName(QStringLiteral("Factura")) = valor + 1; });
        transaccion.Confirma();
    }

    TTable clientes;
    AbreTabla(&clientes, QStringLiteral("Clientes"), PathDatos, 0);
    clientes.SetIndexFieldNames(QStringLiteral("Codigo;CodAux"));
    if (!clientes.FindKey({cliente})) {
        archivo.close();   // the customer is missing: the file stays empty
        return ruta;
    }
    const Fila c{&clientes};
    const QString folio = QString::number(valor);
    const double r = TasaIva();

    // The lines first: each at its net price, rounded on its own.
    struct LineaFactura {
        QString codigo, nombre;
        double cantidad, precio, monto;
    };
    QList<LineaFactura> detalle;
    double sumaLineas = 0;
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        const TipoDetalle tipo = ClasificaLinea(lineas);
        if (tipo == TipoDetalle::Omite)
            continue;
        LineaFactura l;
        l.codigo = CampoTexto(lineas, QStringLiteral("Codigo"));
        l.precio = Entero(lineas, "Neto");
        l.cantidad = Cantidad(lineas);
        l.monto = RedondeaEntero(l.cantidad * l.precio);
        l.nombre = NombreLinea(CampoTexto(lineas, QStringLiteral("Descrip")));
        if (tipo == TipoDetalle::Diferencia) {
            l.nombre = QStringLiteral("Dif. Cambio Menu");
            l.cantidad = 1;
            l.precio = l.monto = NetoEIvaDeTotal(Entero(lineas, "DifereCam"), r).neto;
        }
        sumaLineas += l.monto;
        detalle.append(l);
    }

    // The total is what the customer pays: the document's own total when
    // given (what the sale document records), else the lines' net with its
    // VAT less the discount in pesos. The net and VAT are those the tax
    // service checks against that total.
    const double descuento = RedondeaEntero(MontoDescuento);
    double total = sumaLineas + RedondeaEntero(r / 100 * sumaLineas);
    if (descuento > 0)
        total -= descuento;
    if (const qint64 dado = EnteroTexto(totalDocumento); dado > 0)
        total = double(dado);
    const MontosIva montos = NetoEIvaDeTotal(total, r);

    TTable empresa;
    AbreTabla(&empresa, QStringLiteral("DatosEmpresa"), PathDatos, 0);
    empresa.First();
    const Fila e{empresa.IsEmpty() ? nullptr : &empresa};

    Escritor x;
    Identificacion(x, false, QStringLiteral("F") + folio + QStringLiteral("T33.XML"), folio);
    Emisor(x, false, e);
    Receptor(x, c.Xml("Codigo") + u'-' + c.Xml("Digito"), c.Xml("Nombre"), c.Xml("Giro"), c.Xml("Direccion1"),
             c.Xml("Comuna"), c.Xml("Ciudad"));
    Totales(x, montos.neto, montos.iva, total);
    int n = 0;
    for (const LineaFactura& l : detalle)
        Detalle(x, ++n, l.codigo, true, l.nombre, l.cantidad, l.precio, l.monto);
    // The lines are net and rounded one by one: what they add up to beyond
    // the net (the discount, net, and the lines' rounding) is a global
    // discount, what they fall short of it a surcharge, so the lines and the
    // global element make MntNeto to the peso.
    if (const double ajuste = sumaLineas - montos.neto; ajuste > 0)
        Descuento(x, descuento > 0 ? QStringLiteral("Descuento") : QStringLiteral("Ajuste redondeo lineas"),
                  NumeroXml(ajuste), QStringLiteral("$"));
    else if (ajuste < 0)
        Descuento(x, QStringLiteral("Ajuste redondeo lineas"), NumeroXml(-ajuste), QStringLiteral("$"),
                  QStringLiteral("R"));
    Cierre(x);
    Escribe(archivo, x.Bytes());
    return ruta;
}
