/*
 * Composes sale tickets and sends them to a printer port, as customer tickets or as kitchen and
 * bar tickets. ImprimeVale opens the port and calls ImprimeCuerpoVale, which reads the lines table
 * into memory, builds a ComposicionVale and runs Copia once for each copy. Each line's Impresora
 * mask tells which kitchen printer is next, and lines are marked only after the copies are done.
 * Much of the input comes from globals such as the table, payment and delivery data, so these must
 * be set before printing; PagoEnVale sets the payment ones.
 */
#include "core/vales.h"

#include "core/documentosventa.h"
#include "core/tablas.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/texto.h"
#include "platform/formatos.h"
#include "platform/table.h"

#include <QDir>
#include <QFile>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Order in which LeeLineas reads the rows, and so the order on paper. The menu-change block in
// Linea looks at the following row, so it depends on related rows being neighbours here.
const QString kIndiceLineas = QStringLiteral("Menu;CodMenu;Impresora;Secuencia;Loaded");

// The whole part of an amount with thousands separators, right-aligned to a width.
QString TextoMonto(double monto, int ancho)
{
    return AlineaTexto(FormateaMiles(FormateaNumero(TextoNumero(monto), 0)), QStringLiteral("D"), ancho);
}

// Strips only blanks at the end; leading blanks stay, which trimmed() would also remove.
QString SinBlancosFinales(QString texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == u' ')
        --n;
    texto.truncate(n);
    return texto;
}

// A staff name padded with blanks and cut to 25 characters.
QString Nombre25(const QString& nombre)
{
    return nombre.leftJustified(25, u' ', true);
}

// Printer number of a selector: 1 to 7 for a kitchen or bar ticket, 0 for a
// customer ticket, -1 for anything else.
int NumeroImpresora(const QString& impresora)
{
    // The length test keeps out longer texts such as "10". So "3" gives 3, "carga" gives 0 and "8"
    // gives -1.
    if (impresora.size() == 1 && impresora[0] >= u'1' && impresora[0] <= u'7')
        return impresora[0].unicode() - u'0';
    return impresora.compare(QLatin1String("CARGA"), Qt::CaseInsensitive) == 0 ? 0 : -1;
}

// encontrada tells a missing table row apart from a row whose fields are blank; the headers print
// different texts for the two cases.
struct MesaVale {
    bool encontrada = false;
    QString nombre, garzon, comensales, folioCierre, comentario;
};

// The current table's row in Mesas, read through a table object of its own so
// that the shared cursors of the screens stay where they are.
MesaVale LeeMesaActual()
{
    TTable mesas;
    AbreTabla(&mesas, QStringLiteral("Mesas"), PathDatos, 0);
    mesas.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    MesaVale m;
    if (!mesas.FindKey({SalonActual, MesaActual}))
        return m;
    m.encontrada = true;
    m.nombre = CampoTexto(mesas, QStringLiteral("Nombre"));
    m.garzon = CampoTexto(mesas, QStringLiteral("Garzon"));
    m.comensales = CampoTexto(mesas, QStringLiteral("Comensales"));
    m.folioCierre = CampoTexto(mesas, QStringLiteral("FolioCierre"));
    m.comentario = CampoTexto(mesas, QStringLiteral("Comentario"));
    return m;
}

// No value means the code is unknown, while an empty text means a seller without a name.
// CabeceraComanda needs that difference to print its notice.
std::optional<QString> NombreVendedor(const QString& codigo)
{
    TTable vendedor;
    AbreTabla(&vendedor, QStringLiteral("Vendedor"), PathDatos, 0);
    vendedor.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!vendedor.FindKey({codigo}))
        return std::nullopt;
    return CampoTexto(vendedor, QStringLiteral("Nombre"));
}

// The footer texts of customer tickets: the first "VAL" row of Formatos.
std::optional<QStringList> PieVale()
{
    TTable formatos;
    AbreTabla(&formatos, QStringLiteral("Formatos"), PathDatos, 0);
    if (!formatos.Locate(QStringLiteral("Codigo"), {QStringLiteral("VAL")}))
        return std::nullopt;
    QStringList textos;
    // Blank texts are kept in the list, which has four entries whenever the row exists; Totales
    // skips the blank ones when printing.
    for (int i = 1; i <= 4; ++i)
        textos << CampoTexto(formatos, QStringLiteral("Coment") + QString::number(i));
    return textos;
}

// The payment text read by code: cash 01, cheque 02, credit card 03, debit card
// 04, meal vouchers 09; every other code counts as other payments.
void LeeDetallePago()
{
    // The totals are globals that still hold the previous ticket's amounts, so they are cleared
    // before adding. Amounts with the same code add up after each loses its decimals: two cash
    // entries of 1000.9 and 500.5 give 1500.
    DebitoEfe = DebitoChe = DebitoTar = DebitoDeb = DebitoRst = MontoFPago6 = 0;
    for (const auto& [codigo, leido] : LeeTextoPago(DetallePago)) {
        const double monto = std::trunc(leido);
        if (codigo == u"01")
            DebitoEfe += monto;
        else if (codigo == u"02")
            DebitoChe += monto;
        else if (codigo == u"03")
            DebitoTar += monto;
        else if (codigo == u"04")
            DebitoDeb += monto;
        else if (codigo == u"09")
            DebitoRst += monto;
        else
            MontoFPago6 += monto;
    }
}

// Works on the totals LeeDetallePago leaves in the globals, so that call must come first. The
// tests run in a fixed order and the first total above zero gives the label.
QString EtiquetaPago()
{
    if (DebitoEfe > 0)
        return QStringLiteral("Efectivo");
    if (DebitoChe > 0)
        return QStringLiteral("Tranferencia");
    if (DebitoTar > 0)
        return QStringLiteral("T/Credito");
    if (DebitoDeb > 0)
        return QStringLiteral("T/Debito");
    if (DebitoRst > 0)
        return QStringLiteral("Transfer.");
    if (MontoFPago6 > 0)
        return QStringLiteral("Otros");
    return QStringLiteral("Pago Multiple");
}

// A row of the lines table held as text, so that further copies can be composed without moving the
// table's cursor. LeeLineas fills the members by position, and as all are QString the compiler
// would not notice a swap: change the order in both places together.
struct LineaVale {
    QString loaded, impresora, impresAux, imprime, codMenu, descrip, cantidad, consumo, descto, difereCam, tipoMsg;
};

QVector<LineaVale> LeeLineas(TTable& lineas)
{
    QVector<LineaVale> filas;
    // The walk leaves the table at its end, so a caller that needs a certain row must find it
    // again.
    for (lineas.First(); !lineas.Eof(); lineas.Next())
        filas.append({CampoTexto(lineas, QStringLiteral("Loaded")), CampoTexto(lineas, QStringLiteral("Impresora")),
                      CampoTexto(lineas, QStringLiteral("ImpresAux")), CampoTexto(lineas, QStringLiteral("Imprime")),
                      CampoTexto(lineas, QStringLiteral("CodMenu")), CampoTexto(lineas, QStringLiteral("Descrip")),
                      CampoTexto(lineas, QStringLiteral("Cantidad")), CampoTexto(lineas, QStringLiteral("Consumo")),
                      CampoTexto(lineas, QStringLiteral("Descto")), CampoTexto(lineas, QStringLiteral("DifereCam")),
                      CampoTexto(lineas, QStringLiteral("Tipo_MSG"))});
    return filas;
}

// Kitchen tickets take only these lines. PasaLineasSiguienteImpresora makes the same test straight
// on the table, so the two must change together.
bool EsLineaNueva(const LineaVale& l)
{
    return ExtraeDigitos(l.loaded) == u"2";
}

// One job's copies, composed on an open destination.
class ComposicionVale {
public:
    ComposicionVale(const QString& tipoPuerto, int impresora, const QString& nombreImpresora, const QString& numero,
                    const QString& tipoVenta, const QString& marca, const QString& marcaRevision,
                    const QString& folio, bool sinCobro, bool encabezadoEmpresa, bool modoCuenta,
                    const QVector<LineaVale>& filas)
        : tipo_(tipoPuerto), k_(impresora), cocina_(impresora > 0), nombreImpresora_(nombreImpresora),
          numero_(numero), tipoVenta_(tipoVenta), anulado_(marca == u"E"), marcaRevision_(marcaRevision),
          folio_(folio), sinCobro_(sinCobro), encabezadoEmpresa_(encabezadoEmpresa), modoCuenta_(modoCuenta),
          filas_(filas)
    {
    }

    // Composes one complete copy. The totals and block flags are reset first, or a second copy
    // would add its amounts to those of the first and leave out the menu-change heading. The table
    // data already read is kept between copies.
    void Copia()
    {
        total_ = 0;
        diferencia_ = 0;
        bloqueIniciado_ = bloqueTerminado_ = separadorImpreso_ = false;
        impresoraMenu_ = 0;

        Encabezado();
        // This pass comes before any line is composed because Linea may have to print the full
        // difference halfway through, and Seleccionada needs the menu's printer from the first
        // line on. The difference covers all rows, including those not printed. With several ">>"
        // rows the last one decides impresoraMenu_.
        for (const LineaVale& l : filas_) {
            diferencia_ += NumeroTexto(l.difereCam, nDecimales);
            if (l.descrip.contains(QLatin1String(">>")))
                impresoraMenu_ = PrimeraImpresora(l.impresAux);
        }
        for (qsizetype i = 0; i < filas_.size(); ++i)
            Linea(i);
        DespuesDeLineas();
        if (!cocina_)
            Totales();
        FinDeCopia();
    }

private:
    // P sends print-mode and bold codes; L sends the ticket's lines and the closing CorteVale.
    // They differ only in the first argument given to ImprimeLinea.
    void P(const QString& texto) { ImprimeLinea(0, tipo_, texto); }
    void L(const QString& texto) { ImprimeLinea(1, tipo_, texto); }

    // Picks the heading from the sale type and the destination. A kitchen ticket for type "3" gets
    // the command heading and returns at once, so the company heading is not printed on it even
    // when asked for. Types "1" and "2" get the cashier heading, and what remains gets the
    // pre-bill heading.
    void Encabezado()
    {
        if (cocina_ && tipoVenta_ == u"3") {
            ImprimeFechaHora(tipo_);
            CabeceraComanda(tipo_, numero_, nombreImpresora_, anulado_);
            return;
        }
        if (encabezadoEmpresa_) {
            ImprimeEncabezado(tipo_);
            ImprimeFechaHora(tipo_);
        }
        if (tipoVenta_ == u"1" || tipoVenta_ == u"2") {
            if (cocina_)
                ImprimeFechaHora(tipo_);
            CabeceraCajero(tipo_, numero_, nombreImpresora_, tipoVenta_, anulado_);
        } else {
            CabeceraPreCuenta(tipo_, numero_, marcaRevision_, folio_);
        }
    }

    // Decides whether a row takes part in the ticket. Outside account mode, a row with Imprime "1"
    // is dropped only if it has a menu code, this is the menu's printer, its description has no
    // ">>", "(+" or "(-", and ImpresAux holds "0" at that printer's place. For example, on printer
    // 2 with impresoraMenu_ 2, ImpresAux "1000000" drops the row and "0100000" keeps it.
    bool Seleccionada(const LineaVale& l) const
    {
        if (l.imprime != u"1")
            return false;
        if (modoCuenta_)
            return true;
        const QString& d = l.descrip;
        // With impresoraMenu_ at 0 the position is -1, and mid(-1, 1) gives an empty text. That
        // differs from "0", so the row is kept.
        return l.codMenu.trimmed().isEmpty() || k_ != impresoraMenu_ || d.contains(QLatin1String(">>")) ||
               l.impresAux.mid(impresoraMenu_ - 1, 1) != u"0" || d.contains(QLatin1String("(+")) ||
               d.contains(QLatin1String("(-"));
    }

    QString LineaDiferencia() const
    {
        return QStringLiteral("Diferencia cambio en Menu:") + GeneraEspacios(3) +
               AlineaTexto(FormateaMiles(TextoNumero(diferencia_)), QStringLiteral("D"), 10);
    }

    // Moves the difference into the total and sets it to zero, so that DespuesDeLineas does not
    // print and add it a second time when Linea has already done so.
    void CierraDiferencia()
    {
        total_ += diferencia_;
        L(QStringLiteral(" "));
        L(LineaDiferencia());
        diferencia_ = 0;
    }

    void Separador()
    {
        L(GeneraEspacios(10) + QStringLiteral("------  o  ------"));
    }

    void Linea(qsizetype i)
    {
        const LineaVale& l = filas_[i];
        // A kitchen ticket takes a line only while its printer holds the first "1" of the mask.
        // With mask "0110000" the line prints on printer 2, and printer 3 has to wait until the
        // line has been marked there.
        if (cocina_ && (!EsLineaNueva(l) || PrimeraImpresora(l.impresora) != k_))
            return;
        if (!Seleccionada(l))
            return;
        P(ModoImpresion(5));
        P(NegritaOff);
        P(ModoImpresion(8));
        // Added before the checks on tipoMsg and "---", so a selected row that is not printed on
        // the customer ticket still counts in the total. Rows refused by Seleccionada do not.
        total_ += NumeroTexto(l.consumo, nDecimales);

        const QString cantidad = AlineaTexto(l.cantidad, QStringLiteral("D"), 2);
        QString texto;
        bool imprime = true;
        if (cocina_) {
            P(ModoImpresion(16));
            // Descriptions with an underscore go out without a quantity and with up to 50
            // characters. One with "---" leaves texto empty, and since imprime stays true the
            // kitchen ticket gets an empty line there.
            if (l.descrip.contains(u'_'))
                texto = SinBlancosFinales(l.descrip.left(50));
            else if (!l.descrip.contains(QLatin1String("---")))
                texto = cantidad + u' ' + SinBlancosFinales(l.descrip.left(25));
        } else {
            imprime = l.tipoMsg != u"1" && !l.descrip.contains(QLatin1String("---"));
            QString descripcion = l.descrip.left(26).leftJustified(26);
            const QString descto = FormateaNumero(l.descto, 0);
            if (descto.toDouble() > 0) {
                const QString prefijo = QStringLiteral("(-") + FormateaMiles(descto) + u')';
                // The name gives up room to the discount: "(-500)" takes 6 characters, so 21 are
                // left for the description.
                const int resto = 27 - int(prefijo.size());
                descripcion = prefijo + u' ' + l.descrip.left(resto).leftJustified(resto);
            }
            texto = cantidad + u' ' + descripcion +
                    AlineaTexto(FormateaMiles(VaciaSiCero(FormateaNumero(l.consumo, 0))), QStringLiteral("D"), 8);
        }

        // Runs on the first selected line after a finished menu-change block. The difference and
        // the separator must come out before that line's own text, and separadorImpreso_ limits
        // this to once per copy. Kitchen tickets carry no amounts and skip it.
        if (!cocina_ && bloqueIniciado_ && bloqueTerminado_ && !separadorImpreso_) {
            if (diferencia_ > 0)
                CierraDiferencia();
            Separador();
            separadorImpreso_ = true;
        }
        // Opens the menu-change block, with its heading above the first changed line. The test
        // needs exactly "(-)", so a discount prefix such as "(-500)" does not open it.
        if (texto.contains(QLatin1String("(-)")) && !bloqueIniciado_) {
            bloqueIniciado_ = true;
            L(QStringLiteral(" "));
            L(GeneraEspacios(10) + QStringLiteral("*** CAMBIO EN MENU ***"));
        }
        if (imprime)
            L(texto);
        // The block ends when the next row has no "(" or there is no next row. With rows "Menu",
        // "(-) Arroz", "(+) Papas" and "Bebida", the second opens the block, the third ends it,
        // and the fourth prints the separator before itself. The next row is looked at as read,
        // whether or not it will be printed.
        if (bloqueIniciado_ && !bloqueTerminado_ &&
            (i + 1 >= filas_.size() || !filas_[i + 1].descrip.contains(u'(')))
            bloqueTerminado_ = true;

        // Leaves in MensajeComanda the comment that DespuesDeLineas prints later. For type "3" it
        // comes from the table's row, read at the first line that gets this far; other kitchen
        // tickets take it from ComentarioLinea.
        if (tipoVenta_ == u"3") {
            if (!mesaLeida_) {
                mesa_ = LeeMesaActual();
                mesaLeida_ = true;
            }
            if (mesa_.encontrada)
                MensajeComanda = mesa_.comentario;
        } else if (cocina_) {
            MensajeComanda = ComentarioLinea;
        }
    }

    void ClienteDelivery()
    {
        L(QStringLiteral("Telefono: ") + CodClienteDelivery);
        L(QStringLiteral("Nombre:   ") + NombreClienteDelivery);
        L(QStringLiteral("Direccion:") + DireccionDelivery);
        L(QStringLiteral("Comuna:   ") + ComunaDelivery);
        L(QStringLiteral("Referencia:") + ReferenciaDelivery);
    }

    // Closes the list of lines. It must run before Totales, because a difference still pending is
    // added to total_ here.
    void DespuesDeLineas()
    {
        // Covers a menu-change block that reaches the last row: no later line came to trigger the
        // closing in Linea, so the difference is still above zero.
        if (!cocina_ && diferencia_ > 0) {
            CierraDiferencia();
            Separador();
        }
        // The delivery code alone decides whether customer data are printed; the other delivery
        // fields are printed as they are, even when blank. Customer tickets print the same data
        // from Totales.
        if (cocina_ && !CodClienteDelivery.isEmpty()) {
            L({});
            L(QString(33, u'-'));
            P(ModoImpresion(8));
            P(NegritaOff);
            L(QStringLiteral("Datos Cliente:"));
            ClienteDelivery();
            P(ModoImpresion(5));
        }
        if (cocina_ && DestinoMensaje == u"2" && !MensajeComanda.isEmpty()) {
            L({});
            P(ModoImpresion(8));
            L(QStringLiteral("Comentario:"));
            P(ModoImpresion(16));
            P(ModoImpresion(32));
            L(MensajeComanda);
            P(ModoImpresion(0));
            P(ModoImpresion(8));
            P(ModoImpresion(5));
        }
        L(QString(40, u'-'));
        P(ModoImpresion(8));
        P(NegritaOff);
    }

    // Prints the amounts of a customer ticket. With sinCobro_ the total still appears, but the
    // discount, suggested tip, delivery data and footer texts are left out.
    void Totales()
    {
        const double descuento = MontoDescuento;
        // Kept from before the discount because the tip is worked out on it. With lines of 10000,
        // a 10 percent discount and a 10 percent tip, the total is 9000, the tip 1000 and the
        // total with tip 10000.
        const double subtotal = total_;
        if (!sinCobro_ && descuento > 0) {
            L(QStringLiteral("Sub-Total....: ") + u' ' + TextoMonto(total_, 10) + QStringLiteral(".-"));
            // Campo2 "1" makes MontoDescuento a percentage: 15 on 8000 takes off 1200. Otherwise
            // it is an amount and is subtracted as it stands.
            if (Campo2 == u"1") {
                const double monto = RedondeaEntero(descuento / 100 * total_);
                total_ -= monto;
                L(QStringLiteral("Descuento....: ") + u' ' + TextoMonto(monto, 10) + QStringLiteral(".-") + u' ' +
                  u'(' + TextoNumero(descuento) + QStringLiteral("%)"));
            } else {
                total_ -= descuento;
                L(QStringLiteral("Descuento....: ") + u' ' + TextoMonto(descuento, 10) + QStringLiteral(".-"));
            }
        }
        const double propina = RedondeaEntero(PorcentajePropina / 100 * subtotal);

        P(NegritaOn);
        if (tipoVenta_ == u"1") {
            P(ModoImpresion(16));
        } else if (tipoVenta_ == u"3") {
            P(ModoImpresion(16));
            P(NegritaOn);
        }
        L(QStringLiteral("Total..: ") + u' ' + TextoMonto(total_, 10) + QStringLiteral(".-"));

        if (tipoVenta_ == u"1" || tipoVenta_ == u"2") {
            P(ModoImpresion(8));
            P(NegritaOff);
            // Must come before EtiquetaPago, which reads the totals this call computes from
            // DetallePago.
            LeeDetallePago();
            L(QStringLiteral(" "));
            L(QStringLiteral("Forma de Pago: ") + EtiquetaPago());
            L(QStringLiteral(" "));
            // AuxPago1 and AuxPago2 are texts already formatted by PagoEnVale, so here they are
            // only aligned, not formatted again.
            L(QStringLiteral("Pagado......: ") + u' ' + AlineaTexto(AuxPago1, QStringLiteral("D"), 10) +
              QStringLiteral(".-"));
            L(QStringLiteral("Vuelto......: ") + u' ' + AlineaTexto(AuxPago2, QStringLiteral("D"), 10) +
              QStringLiteral(".-"));
        }

        if (!sinCobro_) {
            // The tip is only a suggestion: it is added in the printed text below and total_
            // itself does not change.
            if (tipoVenta_ == u"3" && propina > 0 && ImpresionPropina == u"1") {
                P(ModoImpresion(8));
                P(NegritaOff);
                L(QStringLiteral("Propina sugerida (") + TextoNumero(PorcentajePropina) + QStringLiteral("%):") +
                  u' ' + AlineaTexto(FormateaMiles(TextoNumero(propina)), QStringLiteral("D"), 6) +
                  QStringLiteral(".-"));
                L(QStringLiteral(" "));
                P(ModoImpresion(16));
                P(NegritaOn);
                L(QStringLiteral("Total + Propina...: ") + u' ' + TextoMonto(total_ + propina, 10) +
                  QStringLiteral(".-"));
                P(ModoImpresion(8));
                P(NegritaOff);
            }
            P(ModoImpresion(8));
            P(NegritaOff);
            if (!CodClienteDelivery.isEmpty()) {
                L({});
                L(QString(33, u'-'));
                P(ModoImpresion(8));
                ClienteDelivery();
                P(ModoImpresion(5));
            }
            // Without a "VAL" row the whole footer is left out, its dashed line included.
            if (const auto pie = PieVale()) {
                P(NegritaOff);
                P(ModoImpresion(8));
                L(QString(32, u'-'));
                for (const QString& texto : *pie)
                    if (!texto.isEmpty())
                        L(texto);
            }
        }
        P(ModoImpresion(5));
        L(PaginaWebProducto);
        P(ModoImpresion(8));
    }

    // Ends each copy, for kitchen and customer tickets alike, and adds the signature block first
    // when the table is closed without payment. CorteVale goes out once per copy rather than once
    // per job, after ten blank lines.
    void FinDeCopia()
    {
        if (sinCobro_) {
            L(QStringLiteral(" "));
            P(ModoImpresion(16));
            L(QStringLiteral("** Autorizacion **") + GeneraEspacios(24));
            P(ModoImpresion(8));
            P(NegritaOff);
            L(QStringLiteral("Cierre de mesa sin pago.") + GeneraEspacios(18));
            L(QStringLiteral("Nombre y firma responsable:") + GeneraEspacios(15));
            L(QStringLiteral(" "));
            L(QStringLiteral(" "));
            L(MotivoNoCobro);
            L(QString(40, u'-'));
            for (int i = 0; i < 4; ++i)
                L(QStringLiteral("  "));
        }
        for (int i = 0; i < 10; ++i)
            L(QStringLiteral("  "));
        L(CorteVale);
    }

    const QString tipo_;
    // Printer number: 0 for a customer ticket, 1 to 7 for a kitchen or bar ticket. cocina_ is
    // derived from it.
    const int k_;
    const bool cocina_;
    const QString nombreImpresora_, numero_, tipoVenta_;
    const bool anulado_;
    const QString marcaRevision_, folio_;
    const bool sinCobro_, encabezadoEmpresa_, modoCuenta_;
    // Only a reference, so the vector must outlive this object; ImprimeCuerpoVale keeps both in
    // the same scope.
    const QVector<LineaVale>& filas_;

    // Working state of one copy.
    double total_ = 0;
    // Holds the sum for all rows after the first pass in Copia, and zero once CierraDiferencia has
    // moved it to total_.
    double diferencia_ = 0;
    bool bloqueIniciado_ = false, bloqueTerminado_ = false, separadorImpreso_ = false;
    // First printer in the ImpresAux mask of the last ">>" row; 0 if there is no such row or its
    // mask has no "1".
    int impresoraMenu_ = 0;

    // Not reset by Copia, so all copies of a job share one read of the table's row. It is set even
    // when the row is not found, which avoids repeating the search for each line.
    bool mesaLeida_ = false;
    MesaVale mesa_;
};

// Hands every printable line (Imprime "1") of printer k on to the next printer
// of its mask: a line the ticket did not print goes nowhere else either.
// Marking a line moves it in the table's order (the mask is an index field),
// so each search starts again from the first line.
void PasaLineasSiguienteImpresora(int k, TTable& lineas)
{
    const QString selector = QString::number(k);
    for (;;) {
        bool marcada = false;
        for (lineas.First(); !lineas.Eof(); lineas.Next()) {
            const QString mascara = CampoTexto(lineas, QStringLiteral("Impresora"));
            // The menu rules of Seleccionada are not applied here, so a new line they kept off
            // this ticket is still passed on to its next printer.
            if (ExtraeDigitos(CampoTexto(lineas, QStringLiteral("Loaded"))) == u"2" && PrimeraImpresora(mascara) == k &&
                CampoTexto(lineas, QStringLiteral("Imprime")) == u"1") {
                // MarcaImpresora acts on the current row and only when both texts are equal, hence
                // the same selector twice. The mark has to remove this printer's "1" from the
                // first place; otherwise the search would find the same row again and the outer
                // loop would not end.
                MarcaImpresora(selector, selector, lineas);
                marcada = true;
                break;
            }
        }
        if (!marcada)
            return;
    }
}

}  // namespace

// Counts places from 1: "0010000" gives 3. A mask without a "1", or an empty one, gives 0 because
// indexOf returns -1, and 0 matches no kitchen printer.
int PrimeraImpresora(const QString& mascara)
{
    return int(mascara.indexOf(u'1')) + 1;
}

// Printer 1 gets a single copy, and the settings are shifted by one after it: printer 2 uses
// CopiasComanda1 and printer 7 uses CopiasComanda6. Customer tickets have one setting for types
// "1" and "2" and another for the remaining types. An unknown selector gives 0 copies.
int CopiasVale(const QString& impresora, const QString& tipoVenta)
{
    switch (NumeroImpresora(impresora)) {
    case 0: return (tipoVenta == u"1" || tipoVenta == u"2") ? NValesVenta : NValesMesas;
    case 1: return 1;
    case 2: return CopiasComanda1;
    case 3: return CopiasComanda2;
    case 4: return CopiasComanda3;
    case 5: return CopiasComanda4;
    case 6: return CopiasComanda5;
    case 7: return CopiasComanda6;
    default: return 0;
    }
}

// Changes the mask of the row the table is on, so the caller must place the cursor first.
// Different texts in posicion and impresora leave the row as it is.
void MarcaImpresora(const QString& posicion, const QString& impresora, TTable& lineas)
{
    if (posicion != impresora)
        return;
    const QString mascara = lineas.FieldByName(QStringLiteral("Impresora")).AsString();
    // toInt gives 0 for text that is not a number, so the range test below refuses that as well as
    // places beyond the end of the mask.
    const int p = posicion.toInt();
    if (p < 1 || p > mascara.size())
        return;
    lineas.Edit();
    lineas.FieldByName(QStringLiteral("Impresora")) =
        ReemplazaTexto(mascara, mascara.mid(p - 1, 1), QStringLiteral("*"), QStringLiteral("M"));
    lineas.Post();
}

// Prints one job on a port that is already open. The lines are read once and all copies come from
// that reading; the table is changed only at the end, and only for kitchen printers.
void ImprimeCuerpoVale(const QString& tipoPuerto, const QString& impresora, const QString& numero,
                       const QString& tipoVenta, const QString& marca, const QString& propina,
                       const QString& marcaRevision, const QString& folio, bool sinCobro, TTable& lineas,
                       bool encabezadoEmpresa, bool modoCuenta)
{
    const int k = NumeroImpresora(impresora);
    if (k < 0)
        return;
    lineas.SetIndexFieldNames(kIndiceLineas);
    const QVector<LineaVale> filas = LeeLineas(lineas);
    // Checked before anything is sent, so a printer with no line waiting gets no heading and no
    // cut. A customer ticket only needs the table to have rows.
    const bool hayQueImprimir =
        k == 0 ? !filas.isEmpty()
               : std::any_of(filas.begin(), filas.end(), [k](const LineaVale& l) { return PrimeraImpresora(l.impresora) == k; });
    if (!hayQueImprimir)
        return;

    const QString nombreImpresora = k > 0 ? CampoPGenerales(QStringLiteral("Impres") + QString::number(k)) : QString();
    ComposicionVale vale(tipoPuerto, k, nombreImpresora, numero, tipoVenta, marca, marcaRevision, folio, sinCobro,
                         encabezadoEmpresa, modoCuenta, filas);
    // A setting of 0 copies prints nothing, yet the lines of a kitchen printer are still passed on
    // below, so the printers after it in the mask get their turn.
    const int copias = CopiasVale(impresora, tipoVenta);
    for (int c = 0; c < copias; ++c)
        vale.Copia();
    // After the last copy, so that a line reaches every printer of its mask
    // whatever the number of copies each prints.
    if (k > 0)
        PasaLineasSiguienteImpresora(k, lineas);
}

bool ImprimeVale(const QString& puerto, const QString& impresora, const QString& marca, const QString& numero,
                 const QString& tipoVenta, const QString& propina, const QString& marcaRevision,
                 const QString& folio, bool sinCobro, TTable& lineas, bool encabezadoEmpresa, bool modoCuenta)
{
    // No port counts as success: nothing is printed, and the lines are neither marked nor moved
    // on.
    if (puerto.isEmpty())
        return true;
    // Created before printing starts, because its bytes are what gets saved below for the reprint.
    CopiaImpresion copia;
    const bool impreso = ImprimeEnPuerto(puerto, [&](const QString& tipoPuerto) {
        ImprimeCuerpoVale(tipoPuerto, impresora, numero, tipoVenta, marca, propina, marcaRevision, folio, sinCobro,
                          lineas, encabezadoEmpresa, modoCuenta);
    });
    if (!impreso)
        return false;
    // The reprint copy holds what this job printed; a job that printed
    // nothing leaves the previous ticket there.
    if (copia.Bytes().isEmpty())
        return true;
    QFile ultimo(QDir(PathTemporal).filePath(QStringLiteral("ULTIMOVALE.PRN")));
    // The ticket is already on paper by now, so a failed or short write is only logged and the
    // result stays true. Returning false would tell the caller that nothing was printed.
    if (!ultimo.open(QIODevice::WriteOnly | QIODevice::Truncate) || ultimo.write(copia.Bytes()) != copia.Bytes().size())
        AnotaError(QStringLiteral("No se pudo escribir ") + ultimo.fileName() + QStringLiteral(": ") +
                   ultimo.errorString());
    return true;
}

void CabeceraComanda(const QString& tipoPuerto, const QString& numero, const QString& nombreImpresora,
                     bool anulado)
{
    const auto P = [&](const QString& t) { ImprimeLinea(0, tipoPuerto, t); };
    const auto L = [&](const QString& t) { ImprimeLinea(1, tipoPuerto, t); };
    const MesaVale mesa = LeeMesaActual();
    // Three outcomes: blanks when the table has no row, the name fitted to 25 characters when the
    // seller exists, and otherwise the code followed by a notice, which is not cut to 25.
    QString garzon = GeneraEspacios(25);
    if (mesa.encontrada) {
        const auto nombre = NombreVendedor(mesa.garzon);
        garzon = nombre ? Nombre25(*nombre) : mesa.garzon + QStringLiteral("-No encontrado. Avisar Supervisor.");
    }
    P(NegritaOff);
    P(ModoImpresion(8));
    L(QStringLiteral("Garzon: ") + garzon);
    P(ModoImpresion(5));
    P(ModoImpresion(8));
    P(ModoImpresion(16));
    L(QStringLiteral("   C O M A N D A - ") + nombreImpresora);
    P(ModoImpresion(32));
    // The table's name is printed only if VistaNumeroMesa is "1" and the name is not empty;
    // otherwise the table code is used, so the line does not stay blank.
    const bool conNombre = VistaNumeroMesa == u"1" && !mesa.nombre.isEmpty();
    L(GeneraEspacios(4) + QStringLiteral("Mesa: ") + (conNombre ? mesa.nombre : MesaActual));
    P(ModoImpresion(0));
    P(ModoImpresion(8));
    P(NegritaOff);
    L(QStringLiteral(" "));
    // The room's name comes from a general setting whose field name ends in the room code: room
    // "2" reads "Salon2".
    L(QStringLiteral("Personas: ") + mesa.comensales + GeneraEspacios(5) + QStringLiteral("Salon: ") +
      CampoPGenerales(QStringLiteral("Salon") + SalonActual));
    L(QString(32, u'-'));
    P(ModoImpresion(5));
    if (anulado)
        ImprimeAnulado(tipoPuerto);
}

void CabeceraCajero(const QString& tipoPuerto, const QString& numero, const QString& nombreImpresora,
                    const QString& tipoVenta, bool anulado)
{
    const auto P = [&](const QString& t) { ImprimeLinea(0, tipoPuerto, t); };
    const auto L = [&](const QString& t) { ImprimeLinea(1, tipoPuerto, t); };
    // The whole line is left out when the code in CajaActual belongs to no seller.
    if (const auto cajero = NombreVendedor(CajaActual))
        L(QStringLiteral("Cajero: ") + *cajero);
    P(ModoImpresion(16));
    P(ModoImpresion(32));
    // A star in the number marks an addition to an existing order and changes the wording; the
    // number itself is printed in both cases.
    if (numero.contains(u'*')) {
        L(QStringLiteral("Agregar al (") + ExtraeDigitos(numero) + u')');
    } else {
        L(QStringLiteral(" "));
        L(QStringLiteral("Numero (") + ExtraeDigitos(numero) + u')');
    }
    P(ModoImpresion(0));
    P(ModoImpresion(8));
    P(ModoImpresion(5));
    P(ModoImpresion(8));
    // Types other than "1" read as delivery here. Encabezado calls this only for "1" and "2", so a
    // new sale type needs its own case.
    L((tipoVenta == u"1" ? QStringLiteral("     Para llevar - ") : QStringLiteral("     Delivery - ")) +
      nombreImpresora);
    P(ModoImpresion(5));
    P(ModoImpresion(0));
    P(ModoImpresion(8));
    P(ModoImpresion(5));
    L(QString(40, u'-'));
    if (anulado)
        ImprimeAnulado(tipoPuerto);
}

void CabeceraPreCuenta(const QString& tipoPuerto, const QString& numero, const QString& marcaRevision,
                       const QString& folio)
{
    const auto P = [&](const QString& t) { ImprimeLinea(0, tipoPuerto, t); };
    const auto L = [&](const QString& t) { ImprimeLinea(1, tipoPuerto, t); };
    const MesaVale mesa = LeeMesaActual();
    QString cajero = GeneraEspacios(25);
    QString garzon;
    QString personas;
    // Both names are looked up only when the table's row exists. An unknown code then gives 25
    // blanks, without the notice that the kitchen heading prints.
    if (mesa.encontrada) {
        cajero = Nombre25(NombreVendedor(CajaActual).value_or(QString()));
        garzon = Nombre25(NombreVendedor(mesa.garzon).value_or(QString()));
        personas = mesa.comensales;
    }
    L(QStringLiteral("Cajero: ") + cajero);
    L(QStringLiteral("Garzon: ") + garzon);
    L(QStringLiteral("Personas: ") + personas);
    L(QStringLiteral(" "));
    P(ModoImpresion(16));
    P(ModoImpresion(32));
    L(CuentaParcial == u"1" ? QStringLiteral("-**PRE-CUENTA**- ") : QStringLiteral("-CIERRE CUENTA- "));
    // With "REVCMD" the folio comes from the caller; otherwise it is the closing folio stored in
    // the table's row, which is empty when there is no row.
    L(GeneraEspacios(4) + (marcaRevision == u"REVCMD" ? folio : mesa.folioCierre));
    L(QStringLiteral(" "));
    const bool conNombre = VistaNumeroMesa == u"1" && !mesa.nombre.isEmpty();
    // Falls back to the numero argument, whereas CabeceraComanda falls back to MesaActual; for
    // this heading the caller has to pass the table there.
    L(GeneraEspacios(4) + QStringLiteral("Mesa: ") + (conNombre ? mesa.nombre : numero));
    P(ModoImpresion(0));
    P(ModoImpresion(8));
    P(NegritaOff);
    P(ModoImpresion(5));
    L(QString(40, u'-'));
}

// Both calling headings put this last, so the notice stands directly above the lines of the
// ticket.
void ImprimeAnulado(const QString& tipoPuerto)
{
    ImprimeLinea(0, tipoPuerto, ModoImpresion(0));
    ImprimeLinea(0, tipoPuerto, ModoImpresion(8));
    ImprimeLinea(1, tipoPuerto, GeneraEspacios(14) + QStringLiteral("( ANULADO )"));
}

// Loads a payment into the globals that Totales and DespuesDeLineas read, so the object has to
// exist before the ticket is composed.
PagoEnVale::PagoEnVale(const QString& textoPago, double entregado, double vuelto)
{
    // Must come first, while the globals still hold their earlier values. The list also names some
    // that are not touched here but are overwritten during printing, such as the payment totals in
    // LeeDetallePago and MensajeComanda in Linea.
    resguardo_.Guarda(DetallePago, AuxPago1, AuxPago2, DebitoEfe, DebitoChe, DebitoTar, DebitoDeb, DebitoRst,
                      MontoFPago6, MontoDescuento, SalonActual, MesaActual, CuentaParcial, MensajeComanda,
                      ResultadoOk, CodClienteDelivery, NombreClienteDelivery, DireccionDelivery, ComunaDelivery,
                      ReferenciaDelivery);
    DetallePago = textoPago;
    // Written as the payment screen shows them.
    AuxPago1 = FormateaMiles(TextoNumero(entregado));
    AuxPago2 = FormateaMiles(TextoNumero(vuelto));
    // An empty delivery code keeps the customer block off both kinds of ticket, so data from an
    // earlier delivery do not appear on this one.
    CodClienteDelivery.clear();
    NombreClienteDelivery.clear();
    DireccionDelivery.clear();
    ComunaDelivery.clear();
    ReferenciaDelivery.clear();
}
