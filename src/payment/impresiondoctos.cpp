/*
 * Prints a stored document either at the positions of a Formatos layout or as running text on the
 * ticket printer. The layout becomes a list of items grouped by tipoCol, and the document's row
 * and lines become lists of ready-made texts; an item's secuencia is the index of its text in
 * those lists. Parametro1, Parametro2, CodAuxActual and Parametro3 must hold the document's key
 * beforehand, because the header, the lines and the customer are all looked up by them. The
 * capacity check reads the same items that place the print, so the two must change together.
 */
#include "payment/impresiondoctos.h"

#include "core/globales.h"
#include "core/documentosventa.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/cierrepago.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <algorithm>
#include <vector>

namespace impresiondoctos_detail {

// One printed item of a layout.
struct Item {
    // Group of the item: CM is the header, DM the detail, GM the total in words and PM the totals
    // block.
    QString tipoCol;
    int secuencia = 0;
    // Normally a row on the form. On three DM items it is a setting instead: 1 gives the first
    // detail row, 9 the number of detail lines and 10 the rows to feed after the totals.
    int fila = 0;
    int columna = 0;
    int largo = 0;
};

// Every item of a layout, in row and column order (the order they print in).
std::vector<Item> LeeFormato(const QString& codigo)
{
    std::vector<Item> items;
    CursorPropio f(PathDatos, QStringLiteral("Formatos"), QStringLiteral("Codigo;TipoCol;Fila;Columna"));
    // Only the first field of the index is given, so the range takes in the whole layout. A code
    // without a layout gives an empty list.
    f.tabla.SetRange({codigo});
    for (f.tabla.First(); !f.tabla.Eof(); f.tabla.Next()) {
        TTable& t = f.tabla;
        const auto N = [&](const char* campo) {
            return int(EnteroTexto(t.FieldByName(QLatin1String(campo)).AsString()));
        };
        items.push_back({t.FieldByName(QStringLiteral("TipoCol")).AsString().trimmed().toUpper(), N("Secuencia"),
                         N("Fila"), N("Columna"), N("Largo")});
    }
    return items;
}

std::vector<Item> ItemsDeGrupo(const std::vector<Item>& items, const char* tipoCol)
{
    std::vector<Item> r;
    for (const Item& i : items)
        if (i.tipoCol == QLatin1String(tipoCol))
            r.push_back(i);
    return r;
}

// Returns the first match, or null when the layout lacks the item. The pointer goes into items, so
// it holds only while that vector lives unchanged.
const Item* Busca(const std::vector<Item>& items, const char* tipoCol, int secuencia)
{
    for (const Item& i : items)
        if (i.tipoCol == QLatin1String(tipoCol) && i.secuencia == secuencia)
            return &i;
    return nullptr;
}

int FilaDe(const std::vector<Item>& items, const char* tipoCol, int secuencia)
{
    const Item* i = Busca(items, tipoCol, secuencia);
    return i ? i->fila : 0;
}

QString Corta(const QString& texto, int largo) { return largo > 0 ? texto.left(largo) : texto; }

QString Miles(double valor) { return FormateaMiles(TextoNumero(valor)); }
QString MilesEntero(double valor) { return FormateaMiles(FormateaNumero(TextoNumero(valor), 0)); }
QString Derecha(const QString& texto, int ancho) { return AlineaTexto(texto, QStringLiteral("D"), ancho); }

// Detail lines that fit: the smaller of the declared number and the rows above the block below.
// With DM 1 at row 20, DM 9 at 18, the topmost PM item at 40 and GM at 38 with observations on,
// the block starts at 38 - 5 = 33, so 33 - 20 = 13 lines fit. 0 means that no limit is known.
int Capacidad(const std::vector<Item>& items)
{
    const int inicio = FilaDe(items, "DM", 1);
    int declarada = FilaDe(items, "DM", 9);
    // The totals block starts below the last detail row: what lies above it
    // bounds the lines too, also when the layout does not declare them.
    int pie = 0;
    const Item* gm = nullptr;
    for (const Item& i : items)
        if (i.tipoCol == u"GM" && !gm)
            gm = &i;
    // GM bounds the lines only together with PM, because ImprimeDoctoFormato prints the words and
    // the observations only when there are PM items.
    const bool hayPm = !ItemsDeGrupo(items, "PM").empty();
    if (hayPm) {
        for (const Item& i : items)
            if (i.tipoCol == u"PM" && (pie == 0 || i.fila < pie))
                pie = i.fila;
        if (gm) {
            // The observations start five rows above GM; the same 5 is used where they are
            // printed.
            const int filaGm = ManejaObs == u"1" ? gm->fila - 5 : gm->fila;
            if (pie == 0 || filaGm < pie)
                pie = filaGm;
        }
    }
    const int bajoPie = pie > inicio ? pie - inicio : 0;
    if (declarada > 0 && bajoPie > 0)
        return std::min(declarada, bajoPie);
    return declarada > 0 ? declarada : bajoPie;
}

// The values of the header items, by Secuencia.
QStringList Cabecera(TTable& doc)
{
    // Sixteen entries let Secuencia 1 to 15 index directly. Entry 0 stays empty, and so do the
    // values whose customer, seller or payment row is not found; the document still prints.
    QStringList v(16);
    {
        CursorPropio c(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
        if (!Parametro2.isEmpty() && c.tabla.FindKey({Parametro2, CodAuxActual})) {
            const auto C = [&](const char* campo) { return c.tabla.FieldByName(QLatin1String(campo)).AsString(); };
            v[1] = C("Codigo") + QStringLiteral("-") + C("Digito");
            v[2] = C("Nombre");
            v[3] = C("Giro");
            v[4] = C("Direccion1");
            v[5] = C("Comuna");
            v[6] = C("Ciudad");
            v[7] = C("Telefonos");
        }
    }
    v[8] = doc.FieldByName(QStringLiteral("Numero")).AsString();
    const QString vendedor = doc.FieldByName(QStringLiteral("Vendedor")).AsString();
    v[9] = vendedor;
    {
        CursorPropio ve(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
        if (!vendedor.isEmpty() && ve.tabla.FindKey({vendedor}))
            v[10] = ve.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    }
    // The condition the document was issued with; one stored without it
    // prints the current one.
    QString condicion = doc.FieldByName(QStringLiteral("CondPago")).AsString().trimmed();
    if (condicion.isEmpty()) {
        // This also fills the global CondicionVenta, so whoever reads it afterwards finds
        // "CONTADO".
        if (CondicionVenta.isEmpty())
            CondicionVenta = QStringLiteral("CONTADO");
        condicion = CondicionVenta;
    }
    {
        CursorPropio fp(PathDatos, QStringLiteral("FPagos"), QStringLiteral("Codigo"));
        if (fp.tabla.FindKey({condicion}))
            v[11] = fp.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    }
    const QDate emision = doc.FieldByName(QStringLiteral("FechaEmi")).AsDate();
    if (emision.isValid())
        v[12] = RellenaCeros(QString::number(emision.day()), 2) + GeneraEspacios(8) + ObtieneNombreMes(emision.month()) +
                GeneraEspacios(8) + QString::number(emision.year());
    const QDate vencimiento = doc.FieldByName(QStringLiteral("FechaVct")).AsDate();
    if (vencimiento.isValid())
        v[13] = EscribeFechaCorta(vencimiento);
    v[14] = QStringLiteral("000");
    v[15] = QStringLiteral("000");
    return v;
}

// The values of the totals items, by Secuencia.
QStringList Totales(TTable& doc)
{
    const auto N = [&](const char* campo) { return doc.FieldByName(QLatin1String(campo)).AsFloat(); };
    // Brings the amount to 0 decimals, takes its digits and groups them again, right-aligned in 10
    // characters so that the amounts line up.
    const auto Digitos = [&](const char* campo) {
        return Derecha(FormateaMiles(ExtraeDigitos(FormateaNumero(TextoNumero(N(campo)), 0))), 10);
    };
    QStringList v(9);
    v[1] = Derecha(MilesEntero(N("TotalOp")), 10);
    const double descto = N("Descto");
    // With Campo2 "1" Descto is a percentage and the pesos are what it took off: TotalOp 10000,
    // Neto 9000 and Descto 10 print 10% and 1000. Otherwise Descto is the amount itself. Without a
    // discount the entry stays empty.
    if (descto > 0) {
        if (Campo2 == u"1")
            v[2] = TextoNumero(descto).left(10) + QStringLiteral("% Descto.: ") +
                   Derecha(MilesEntero(N("TotalOp") - N("Neto")), 10);
        else
            v[2] = QStringLiteral("Descto.: ") + Derecha(MilesEntero(descto), 10);
    }
    v[3] = Digitos("Neto");
    v[4] = Digitos("Ila");
    v[5] = Digitos("Iva");
    v[6] = Digitos("Total");
    v[7] = IVA;
    v[8] = Derecha(MilesEntero(N("Recargo")), 10);
    return v;
}

// The values of one detail line, by Secuencia.
QStringList Detalle(TTable& linea)
{
    const auto T = [&](const char* campo) { return linea.FieldByName(QLatin1String(campo)).AsString(); };
    const auto N = [&](const char* campo) { return linea.FieldByName(QLatin1String(campo)).AsFloat(); };
    QStringList v(9);
    const QString codigo = T("Codigo");
    v[2] = Derecha(codigo.left(6), 6);
    // The forty spaces fill the column once Corta cuts the text: with a largo of 30, a short
    // description still prints 30 characters wide.
    v[3] = T("Descrip") + GeneraEspacios(40);
    v[4] = Derecha(ExtraeDerecha(TextoNumero(N("Cantidad")).trimmed(), 7), 4);
    {
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        if (!codigo.isEmpty() && inv.tabla.FindKey({codigo}))
            v[5] = inv.tabla.FieldByName(QStringLiteral("Unidad")).AsString().left(4);
    }
    v[6] = Derecha(Miles(N("PUnitario")), 10);
    v[7] = Derecha(T("Descto"), 6);
    v[8] = Derecha(Miles(N("TotalLinDe")), 10);
    return v;
}

// The document's lines, on the document's whole key.
void RangoLineas(CursorPropio& det)
{
    // The values are matched to the index fields by position, so the cursor must be open on an
    // index that begins with TipoDoc, Rut, CodAux and Numero.
    det.tabla.SetRange({Parametro1, Parametro2, CodAuxActual, Parametro3});
}

int CuentaLineas()
{
    CursorPropio det(PathDatos, QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"));
    RangoLineas(det);
    int n = 0;
    for (det.tabla.First(); !det.tabla.Eof(); det.tabla.Next())
        ++n;
    return n;
}

// The free-text lines printed: up to the last one that holds text.
int LineasManuales()
{
    int n = 0;
    for (int i = 0; i < std::min<int>(16, int(LineasDoctoManual.size())); ++i)
        if (!LineasDoctoManual.at(i).isEmpty())
            n = i + 1;
    return n;
}

}  // namespace impresiondoctos_detail

int LineasDetalleFormato(const QString& codigo)
{
    return impresiondoctos_detail::Capacidad(impresiondoctos_detail::LeeFormato(codigo));
}

bool ImprimeDoctoFormato(const QString& modo, const QString& bandera)
{
    using namespace impresiondoctos_detail;
    Q_UNUSED(bandera);
    QString codigo = Parametro1;
    const QString puerto = modo == ModoDoctoBolEsp ? ImpBolPto : ImpFacPto;

    CursorPropio doc(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    if (!doc.tabla.FindKey({Parametro1, Parametro2, CodAuxActual, Parametro3}))
        return false;
    const QStringList cabecera = Cabecera(doc.tabla);
    const QStringList totales = Totales(doc.tabla);
    QStringList obs;
    for (const char* campo : {"Obs1", "Obs2", "Obs3", "Obs4"})
        obs << doc.tabla.FieldByName(QLatin1String(campo)).AsString();
    const qint64 total = EnteroTexto(ExtraeDigitos(FormateaNumero(TextoNumero(doc.tabla.FieldByName(
                                                                       QStringLiteral("Total")).AsFloat()),
                                                                   0)));

    // Only the layout changes to "BES"; Parametro1 keeps the kind by which the document and its
    // lines are found.
    if (BolxDefecto == u"BES" && codigo == CodigoBoleta)
        codigo = QStringLiteral("BES");
    const std::vector<Item> formato = LeeFormato(codigo);
    const bool manual = modo == ModoDoctoManual;

    // A form is one sheet: a document that does not fit is refused whole
    // rather than stopped half-way on the paper.
    const int lineas = manual ? LineasManuales() : CuentaLineas();
    const int capacidad = Capacidad(formato);
    // A capacity of 0 is no known limit and skips the check. On a form of 13 lines, 13 print and
    // 14 are refused.
    if (!formato.empty() && capacidad > 0 && lineas > capacidad) {
        Mensajes::Aviso(QStringLiteral("El documento %1 Nr.: %2 tiene %3 lineas de detalle y el formato \"%4\" "
                                       "admite %5.\n\rNo se imprimio. Amplie las lineas de detalle del formato.")
                            .arg(Parametro1, Parametro3)
                            .arg(lineas)
                            .arg(codigo)
                            .arg(capacidad));
        return false;
    }

    const QString tipoLetra = CampoPGenerales(QStringLiteral("TipoLetra"));
    if (!AbreImpresora(puerto))
        return false;
    try {
        tipoLetra.trimmed() == u"0" ? CondensadoOff() : CondensadoOn();
        if (!formato.empty()) {
            for (const Item& i : ItemsDeGrupo(formato, "CM"))
                if (i.secuencia >= 1 && i.secuencia < cabecera.size())
                    ImprimeEn(i.fila, i.columna, Corta(cabecera.at(i.secuencia), i.largo));

            const int inicio = FilaDe(formato, "DM", 1);
            if (manual) {
                // The text takes the column of the description item, or column 1 without one.
                // Blank lines print nothing but keep their row.
                const Item* desc = Busca(formato, "DM", 3);
                const int columna = desc ? desc->columna : 1;
                for (int i = 0; i < LineasManuales(); ++i)
                    if (!LineasDoctoManual.at(i).isEmpty())
                        ImprimeEn(inicio + i, columna, LineasDoctoManual.at(i));
            } else {
                // DM 1, 9 and 10 are settings; 2 to 8 are the entries Detalle fills, so at() stays
                // inside its list. Only column and length of these items are used, as the row is
                // the running fila.
                std::vector<Item> columnas;
                for (const Item& i : ItemsDeGrupo(formato, "DM"))
                    if (i.secuencia >= 2 && i.secuencia <= 8)
                        columnas.push_back(i);
                CursorPropio det(PathDatos, QStringLiteral("DetFact"),
                                 QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"));
                RangoLineas(det);
                int fila = inicio;
                for (det.tabla.First(); !det.tabla.Eof(); det.tabla.Next(), ++fila) {
                    const QStringList valores = Detalle(det.tabla);
                    for (const Item& i : columnas)
                        ImprimeEn(fila, i.columna, Corta(valores.at(i.secuencia), i.largo));
                }
            }

            std::vector<Item> pm = ItemsDeGrupo(formato, "PM");
            if (!pm.empty()) {
                const std::vector<Item> gms = ItemsDeGrupo(formato, "GM");
                const Item* gm = gms.empty() ? nullptr : &gms.front();
                // With GM at row 38 the observations take rows 33 to 36, and row 37 stays free
                // above the words.
                if (gm && ManejaObs == u"1")
                    for (int k = 0; k < 4; ++k)
                        ImprimeEn(gm->fila - 5 + k, 5, obs.at(k));
                if (gm)
                    ImprimeEn(gm->fila, gm->columna, QStringLiteral("Son: ") + ConvierteMontoPalabras(total));
                // Printing goes by Secuencia, so pm.back() is the item with the highest one, and
                // the rows after the totals are counted from it. The sort is stable, so equal
                // numbers keep their layout order.
                std::stable_sort(pm.begin(), pm.end(),
                                 [](const Item& a, const Item& b) { return a.secuencia < b.secuencia; });
                const int despues = FilaDe(formato, "DM", 10);
                for (const Item& i : pm)
                    ImprimeEn(i.fila, i.columna,
                              i.secuencia >= 1 && i.secuencia < totales.size() ? totales.at(i.secuencia) : QString());
                const Item& ultimo = pm.back();
                ImprimeEn(ultimo.fila + 1, ultimo.columna, QStringLiteral(" "));
                // Without a DM 10 figure the sheet ends with a page feed; otherwise that many rows
                // are fed instead. With the last total at row 50 and a figure of 3, blanks go to
                // row 51 and then to rows 52 to 54.
                if (despues <= 0)
                    SaltoPagina();
                else
                    for (int k = 0; k < despues; ++k)
                        ImprimeEn(ultimo.fila + 2 + k, 1, QStringLiteral("  "));
            }
        }
        CondensadoOff();
    } catch (const EPosicionImpresion& e) {
        // The printer is closed before the message, so the port is not held while the user reads
        // it.
        CierraImpresora();
        AnotaError(QStringLiteral("Impresion de ") + Parametro1 + QStringLiteral(" ") + Parametro3 +
                   QStringLiteral(": ") + e.Mensaje());
        Mensajes::Error(e.Mensaje());
        return false;
    } catch (const EInOutError& e) {
        CierraImpresora();
        AnotaError(QStringLiteral("Impresion en ") + puerto + QStringLiteral(": ") + QString::fromStdString(e.what()));
        Mensajes::Aviso(TextoPuertoFallido(puerto));
        return false;
    }
    CierraImpresora();
    return true;
}

// Writes line after line on a port that is already open. The layout gives only three figures here:
// the blank lines on top, the length and the rows to feed at the end.
void ImprimeLineasBoleta(const QString& tipoPuerto)
{
    using namespace impresiondoctos_detail;
    const std::vector<Item> formato = LeeFormato(CodigoBoleta);
    // The loop below runs from 0 to arriba inclusive, so a first detail row of 3 gives four blank
    // lines.
    const int arriba = std::max(1, FilaDe(formato, "DM", 1));
    int largo = FilaDe(formato, "DM", 9);
    if (largo <= arriba)
        largo = arriba + 1;
    int despues = FilaDe(formato, "DM", 10);
    const auto L = [&](const QString& texto) { ImprimeLinea(1, tipoPuerto, texto); };

    ImprimeLinea(0, tipoPuerto, PulsoGabeta);
    CursorPropio doc(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    if (!doc.tabla.FindKey({Parametro1, Parametro2, CodAuxActual, Parametro3}))
        return;
    const double descto = NumeroTexto(TextoNumero(doc.tabla.FieldByName(QStringLiteral("Descto")).AsFloat()), nDecimales);
    const double total = NumeroTexto(TextoNumero(doc.tabla.FieldByName(QStringLiteral("Total")).AsFloat()), nDecimales);
    const auto Monto = [](double v) { return Derecha(MilesEntero(v), 10) + QStringLiteral(".-"); };

    ImprimeLinea(0, tipoPuerto, QStringLiteral("\x1b\x0f"));
    for (int i = 0; i <= arriba; ++i)
        L(QStringLiteral(" "));
    L(QStringLiteral("Fecha: ") + EscribeFechaCorta(RelojVenta::Hoy()) + QStringLiteral("/") + QStringLiteral("Numero: ") +
      RellenaCeros(ExtraeDigitos(Parametro3), 8));
    L(QString());
    L(QStringLiteral("Mesa : ") + MesaActual);

    // Counts the lines from the detail on, without those of the heading; the padding at the end is
    // worked out from it.
    int impresas = 0;
    // Set when a line is left out because its Campo1 is not 0. The total shown is then the sum of
    // the printed lines instead of the document's, and no discount is shown.
    bool parcial = false;
    double suma = 0;
    if (BolTotDeta == u"1") {
        CursorPropio det(PathDatos, QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"));
        RangoLineas(det);
        for (det.tabla.First(); !det.tabla.Eof(); det.tabla.Next()) {
            TTable& d = det.tabla;
            if (FormateaNumero(d.FieldByName(QStringLiteral("Campo1")).AsString(), 0) != u"0") {
                parcial = true;
                continue;
            }
            const double cantidad = d.FieldByName(QStringLiteral("Cantidad")).AsFloat();
            const QString descrip = d.FieldByName(QStringLiteral("Descrip")).AsString() + GeneraEspacios(20);
            // Cut to a whole number before printing and adding, so that the sum matches the
            // amounts shown: 1990.7 counts as 1990.
            const double lineaTotal = double(qint64(d.FieldByName(QStringLiteral("TotalLinDe")).AsFloat()));
            const double precio = double(qint64(d.FieldByName(QStringLiteral("PUnitario")).AsFloat()));
            const QString cant = Derecha(TextoNumero(cantidad), 4);
            // More than one unit takes two lines, the description and then quantity by price, and
            // both count. One unit or less fits on one line without the price.
            if (cantidad > 1) {
                L(GeneraEspacios(5) + descrip.left(27));
                L(cant + QStringLiteral("  X ") + Derecha(MilesEntero(precio), 10) + GeneraEspacios(12) +
                  Derecha(MilesEntero(lineaTotal), 10));
                impresas += 2;
            } else {
                L(cant + QStringLiteral(" ") + descrip.left(24) + GeneraEspacios(3) + Derecha(MilesEntero(lineaTotal), 8));
                ++impresas;
            }
            suma += lineaTotal;
        }
    }
    L(QStringLiteral("  "));
    ++impresas;
    if (!parcial) {
        if (descto > 0) {
            // The subtotal is worked back from the total: 9000 charged with 1000 off shows 10000.
            L(QStringLiteral("Sub-total..$: ") + Monto(total + descto));
            L(QStringLiteral("Descuento..$: ") + Monto(descto));
            impresas += 2;
        }
        L(QStringLiteral("Total......$: ") + Monto(total));
    } else {
        L(QStringLiteral("Total......$: ") + Monto(suma));
    }
    ++impresas;
    if (BolTotDeta != u"0") {
        ImprimeLinea(0, tipoPuerto, QStringLiteral("\x1b\x12"));
        // Pads the receipt to its length. With largo 12 and 5 lines counted, 12 + 2 - 5 = 9 blank
        // lines follow. With 18 counted the result is -4, and those four come off the final feed:
        // a despues of 6 becomes 2.
        const int relleno = largo + 2 - impresas;
        if (relleno >= 0)
            for (int i = 0; i < relleno; ++i)
                L(QStringLiteral("  "));
        else
            despues += relleno;
    }
    for (int i = 0; i < despues; ++i)
        L(QStringLiteral("  "));
}

bool ImprimeBoletaTexto()
{
    // The running-text receipt is the ticket printer's, whether it hangs on a
    // serial port or is a device or file.
    return ImprimeEnPuerto(ImpValPto, [](const QString& tipoPuerto) { ImprimeLineasBoleta(tipoPuerto); });
}
