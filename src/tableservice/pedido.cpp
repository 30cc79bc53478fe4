/*
 * Keeps an order being entered as rows of a line table, turning taps on products and menus into
 * lines with code, quantity, price and printer mask. Loaded tells rows copied from Comanda ("1")
 * from those entered since ("2"), and new taps merge with the latter alone. A menu swap takes two
 * calls: CambiaMenu writes the removed component marked in SelQuitar, then CargaProducto adds the
 * replacement, with MenuEnCambio, iMenuCambio and iTomaValCambio carrying the state between them.
 * Searches change the line table's index, so methods go back to the view order, and Recuenta
 * reports the new totals.
 */
#include "tableservice/pedido.h"

#include "core/cuentamesa.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/texto.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QStringList>
#include <cmath>

namespace pedido_detail {

// Loaded leads the key so that a search under "2" cannot land on a line already saved. Searches
// may give just the first two values and leave CodMenu open.
const QString kPorCodigo = QStringLiteral("Loaded;Codigo;CodMenu");
const QString kPorSecuencia = QStringLiteral("Secuencia");

// Writes the current line (Edit) or a new one (Insert) and posts it; on an
// error the record is dropped.
template <class Asigna>
void EscribeLinea(TTable& t, bool nueva, Asigna&& asigna)
{
    // The record must not stay in edit when asigna or Post throws: Cancel closes it and the error
    // goes on to the caller.
    nueva ? t.Insert() : t.Edit();
    try {
        asigna();
        t.Post();
    } catch (...) {
        t.Cancel();
        throw;
    }
}

// Prices and quantities as the screen reads them back.
double Valor(const QString& texto) { return NumeroTexto(texto, nDecimales); }

// A float field cut to the decimals of the installation.
double ValorCampo(TTable& t, const QString& campo)
{
    return Valor(TextoNumero(t.FieldByName(campo).AsFloat()));
}

QString Digitos(TTable& t, const QString& campo) { return ExtraeDigitos(t.FieldByName(campo).AsString()); }

// The printer mask of a product or menu row: the flags Meson, Cocina ...
// Cocina6, one digit each.
QString MascaraImpresora(TTable& t)
{
    // The position in the text tells the printer: with Meson and Cocina2 at 1 and the other flags
    // at 0 the mask is "1010000".
    QString m;
    for (const char* campo : {"Meson", "Cocina", "Cocina2", "Cocina3", "Cocina4", "Cocina5", "Cocina6"})
        m += ExtraeDigitos(t.FieldByName(QLatin1String(campo)).AsString()).right(1);
    return m;
}

// On success the shared TCompuesto is left on the product's row, and callers read its fields
// straight from there. They must do so before anything else moves that cursor. An empty code is
// not found.
bool BuscaProducto(const QString& codigo)
{
    TTable& p = Dt1->TCompuesto;
    p.SetIndexFieldNames(QStringLiteral("Codigo"));
    return !codigo.isEmpty() && p.FindKey({codigo});
}

bool BuscaMenu(const QString& codigo)
{
    TTable& m = Dt1->TMenuDia;
    m.SetIndexFieldNames(QStringLiteral("Codigo"));
    return !codigo.isEmpty() && m.FindKey({codigo});
}

const QString kNoEncontrado = QStringLiteral(
    "** ATENCION **\n\r\n\rEl producto seleccionado, no se encuentra en el archivo de Recetas o Productos.\n\r"
    "Por lo que no se podra obtener su Precio de Venta. Verifique.");
const QString kMaximoCambios = QStringLiteral(
    "** ATENCION **\n\r\n\rSolo puede realizar un maximo de 2 cambios por menu.\n\r"
    "no podra realizar mas cambios a este menu.");

}  // namespace pedido_detail

PedidoMesa::PedidoMesa(TTable& lineas) : t_(lineas) {}

// Resets the entry modes, the pending swap and the count of swaps per menu. The lines themselves
// stay; Vacia removes those.
void PedidoMesa::ReiniciaEstado()
{
    ModoEncadenamiento = QStringLiteral("*");
    EncadenamientoActivo = QStringLiteral("0");
    ComponentesPendientes = 0;
    MenuEnCambio.clear();
    sConcatenaMenu = QStringLiteral("0");
    iCantCambio = 0;
    cambiosMenu_.clear();
    sSelOperacion = QStringLiteral("x");
    iMenuCambio = 1;
}

void PedidoMesa::AnulaCambio()
{
    iMenuCambio = 1;
    sConcatenaMenu = QStringLiteral("0");
}

void PedidoMesa::IndiceVista() { t_.SetIndexFieldNames(LlaveTempPlato); }

// The field is refreshed on the shared parameters row before it is read, so callers do not depend
// on what that open row last held.
QString PedidoMesa::ParametroGeneral(const QString& campo)
{
    TTable& pg = Dt1->TPGenerales;
    pg.RefrescaCampos({campo});
    return pg.FieldByName(campo).AsString();
}

bool PedidoMesa::HayLineas() { return !t_.IsEmpty(); }

QString PedidoMesa::Campo(const QString& nombre) { return t_.IsEmpty() ? QString() : t_.FieldByName(nombre).AsString(); }

// ---- lines ------------------------------------------------------------------

void PedidoMesa::Vacia()
{
    IndiceVista();
    t_.First();
    while (!t_.IsEmpty())
        t_.Delete();
    // The swap limit is counted per menu code, so an emptied order must start again from zero or
    // the same menu loaded anew would find its swaps used up.
    iCantCambio = 0;
    cambiosMenu_.clear();
    Recuenta();
}

// Replaces the lines at hand with the table's saved ones. Whatever was entered and not saved is
// dropped first, so this is no way to add to an order.
void PedidoMesa::CargaConsumoMesa(const QString& salon, const QString& mesa)
{
    using pedido_detail::EscribeLinea;
    IndiceVista();
    t_.First();
    while (!t_.IsEmpty())
        t_.Delete();
    TTable& c = Dt1->TComanda;
    c.SetIndexFieldNames(QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    // Only this table's rows are read: the range of its key.
    c.SetRange({salon, mesa});
    // TComanda is shared: the range must be lifted on the error path too, or its other users would
    // go on seeing this table's rows alone.
    try {
        for (c.First(); !c.Eof(); c.Next()) {
            const auto C = [&](const char* campo) { return c.FieldByName(QLatin1String(campo)).AsString(); };
            EscribeLinea(t_, true, [&] {
                for (const char* campo : {"CodMenu", "CabMenu", "Codigo", "CodOriginal", "ImpresAux", "Cantidad",
                                          "Descrip", "Descto", "Precio", "Total", "Menu", "Garzon", "Promocion",
                                          "ActivaHpy", "DifereCam", "Cabecera", "Imprime", "Tipo_MSG", "Hora"})
                    if (c.HasField(QLatin1String(campo)))
                        t_.FieldByName(QLatin1String(campo)) = C(campo);
                // Saved sequences are shifted by a fixed offset. Lines entered later take their
                // number from SecuenciaMaxima, which reads these shifted values too and so stays
                // above them.
                t_.FieldByName(QStringLiteral("Secuencia")) =
                    c.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() + DesfaseSecuenciaCargada;
                t_.FieldByName(QStringLiteral("Impresora")) = C("MesonCosina");
                t_.FieldByName(QStringLiteral("Consumo")) = FormateaMiles(C("Total"));
                t_.FieldByName(QStringLiteral("TotNeto")) = FormateaMiles(C("Total"));
                // Marks the line as saved. CargaProducto looks for a line to merge with under "2",
                // so tapping a dish already saved adds a new line instead of raising the saved
                // quantity.
                t_.FieldByName(QStringLiteral("Loaded")) = QStringLiteral("1");
            });
        }
    } catch (...) {
        c.CancelRange();
        throw;
    }
    c.CancelRange();
    IndiceVista();
    t_.First();
    Recuenta();
}

// A line is worth price times quantity plus its swap difference: price 5000, quantity 2 and
// DifereCam 1000 give 11000. The result's difereCam is reported apart but is already inside the
// total.
TotalesPedido PedidoMesa::SumaComanda()
{
    using pedido_detail::Valor;
    TotalesPedido r;
    // A cursor of its own: the selected line stays selected.
    TTable cuenta;
    cuenta.DatabaseName = t_.DatabaseName;
    cuenta.TableName = t_.TableName;
    cuenta.Open();
    double otras = 0;
    for (cuenta.First(); !cuenta.Eof(); cuenta.Next()) {
        const auto C = [&](const char* campo) { return cuenta.FieldByName(QLatin1String(campo)).AsString(); };
        const QString cantidad = C("Cantidad");
        const double difereCam = Valor(C("DifereCam"));
        // A blank quantity counts as zero, so modifiers and comment lines add nothing except a
        // swap difference they may carry.
        const double valor =
            Valor(C("Precio")) * (cantidad.trimmed().isEmpty() ? 0 : CantidadTexto(cantidad)) + difereCam;
        if (ExtraeDigitos(C("Promocion")) == u"1" || ExtraeDigitos(C("ActivaHpy")) == u"1")
            r.promocion += valor;
        else
            otras += valor;
        r.difereCam += difereCam;
        ++r.lineas;
    }
    r.total = r.promocion + otras;
    // The total is also left in a global as text. CargaProducto uses the same global for the price
    // chosen in the picker, and therefore reads it before its own closing Recuenta.
    Parametro25 = TextoNumero(r.total);
    return r;
}

void PedidoMesa::Recuenta()
{
    const TotalesPedido r = SumaComanda();
    if (AlRecontar)
        AlRecontar(r);
}

// Reads through its own cursor, so the selected line and the index of the line table are not
// disturbed. An empty table gives 0, which makes the first product line number 1.
qint64 PedidoMesa::SecuenciaMaxima()
{
    TTable ultimo;
    ultimo.DatabaseName = t_.DatabaseName;
    ultimo.TableName = t_.TableName;
    ultimo.Open();
    ultimo.SetIndexFieldNames(pedido_detail::kPorSecuencia);
    ultimo.Last();
    return ultimo.Eof() && ultimo.Bof() ? 0 : ultimo.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
}

// ---- products ---------------------------------------------------------------

bool PedidoMesa::BuscaBoton(int categoria, int panel, Boton& boton)
{
    TTable& a = Dt1->TArtPubs;
    a.SetIndexFieldNames(QStringLiteral("Categoria;Panel"));
    // An empty position returns false and leaves boton as the caller passed it.
    if (!a.FindKey({QString::number(categoria), panel}))
        return false;
    boton.codigo = a.FieldByName(QStringLiteral("Codigo")).AsString();
    boton.nombre = a.FieldByName(QStringLiteral("Nombre")).AsString();
    boton.asigna0 = ExtraeDigitos(a.FieldByName(QStringLiteral("Asigna0")).AsString());
    return true;
}

// The first code gets an "M" because CargaProdMenu stores menu components that way: 123 becomes
// "M123" and can be compared with a line's Codigo. The second is the replacement's plain product
// code.
PedidoMesa::CambioAutomatico PedidoMesa::ProductosCambioAutomatico()
{
    TTable& pg = Dt1->TPGenerales;
    pg.RefrescaCampos({QStringLiteral("CamProd1"), QStringLiteral("CamProd2")});
    return {QStringLiteral("M") + pg.FieldByName(QStringLiteral("CamProd1")).AsString().trimmed(),
            pg.FieldByName(QStringLiteral("CamProd2")).AsString().trimmed()};
}

// The reverse of BuscaBoton: from a product code to the position of its button. Panel and
// categoria are written on success alone.
bool PedidoMesa::BotonDeReemplazo(const QString& reemplazo, int& panel, int& categoria)
{
    TTable& a = Dt1->TArtPubs;
    a.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (reemplazo.isEmpty() || !a.FindKey({reemplazo}))
        return false;
    panel = a.FieldByName(QStringLiteral("Panel")).AsInteger();
    categoria = a.FieldByName(QStringLiteral("Categoria")).AsString().toInt();
    return true;
}

// Holds iPresBtnCamMenu at 1 for as long as the object lives. The destructor clears it on early
// returns and exceptions as well, together with sConcatenaMenu.
PedidoMesa::EnCambioAutomatico::EnCambioAutomatico(PedidoMesa& pedido) : p_(pedido) { p_.iPresBtnCamMenu = 1; }

PedidoMesa::EnCambioAutomatico::~EnCambioAutomatico()
{
    p_.sConcatenaMenu = QStringLiteral("0");
    p_.iPresBtnCamMenu = 0;
}

// Stock is checked just for products with ChExistAct "1", and those need at least one whole unit:
// 0.5 left is not enough. An unknown code passes here because CargaProducto deals with it.
bool PedidoMesa::ProductoDisponible(const QString& codigo)
{
    if (!pedido_detail::BuscaProducto(codigo))
        return true;
    TTable& p = Dt1->TCompuesto;
    if (p.FieldByName(QStringLiteral("ChExistAct")).AsString() != u"1")
        return true;
    return p.FieldByName(QStringLiteral("ExistAct")).AsFloat() >= 1;
}

// With the mode "QUITAR" and the name "Queso" the text is "  (QUITAR) Queso"; the name is cut at
// 25 characters, the mode is not.
QString PedidoMesa::NombreEncadenado(const QString& nombre)
{
    return QStringLiteral("  (") + ModoEncadenamiento + QStringLiteral(") ") + nombre.left(25);
}

// Works in steps that depend on their order: read the product, settle the price (zero price, size,
// happy hour), build a code that carries those choices, settle a pending swap, then merge with an
// equal line or insert one. The code is what separates variants of one dish, so a new price
// variant needs its own mark in it. False means that no line was written: the product is unknown
// and AgregaSinProducto is off, or no size was chosen.
bool PedidoMesa::CargaProducto(const QString& sCodigo, const QString& sCodOrig, const QString& sNombre,
                               const QString& sAsigna0)
{
    using namespace pedido_detail;
    // Restores the view order on every way out, including the early returns and exceptions, since
    // the merge search below changes the index.
    struct VuelveAVista {
        PedidoMesa* p;
        ~VuelveAVista() { p->IndiceVista(); }
    } vuelve{this};

    const qint64 secuenciaNueva = SecuenciaMaxima() + 1;
    const QDateTime ahora = Ahora();
    // The time as one number, 21:35 as 2135, to compare with the digits of HDesde and HHasta.
    const int horaMinuto = ahora.time().hour() * 100 + ahora.time().minute();

    const bool existe = BuscaProducto(sCodigo);
    if (!existe) {
        Mensajes::Aviso(kNoEncontrado);
        if (!AgregaSinProducto)
            return false;
    }
    // Everything the line needs is read now: dialogs and other screens'
    // timers may move the shared cursor later. A product missing from the
    // recipes reads as empty: price 0, no printer, no happy hour.
    TTable& p = Dt1->TCompuesto;
    const auto F = [&](const char* campo) {
        return existe ? p.FieldByName(QLatin1String(campo)).AsString() : QString();
    };
    const auto V = [&](const char* campo) { return existe ? ValorCampo(p, QLatin1String(campo)) : 0.0; };
    const auto D = [&](const char* campo) { return existe ? Digitos(p, QLatin1String(campo)) : QString(); };
    QString nombre = sNombre.isEmpty() ? F("Nombre") : sNombre;
    double p1 = V("Precio");
    double p2 = V("Precio2");
    double p3 = V("Precio3");
    const QString tipos[3] = {F("Tipo1"), F("Tipo2"), F("Tipo3")};
    const double porcRcta1 = V("PorcRcta1");
    const double porcRcta2 = V("PorcRcta2");
    QString promocion = D("Promocion");
    const QString activaHpy = D("ActivaHpy");
    // The first two letters of today's name are the name of the product field that holds the
    // happy-hour flag for that day.
    const QString diaHpy = F(qPrintable(ObtieneNombreDia(EscribeFechaCorta(ahora.date()), ahora.date()).left(2)));
    const double descto =
        existe ? NumeroTexto(TextoNumero(p.FieldByName(QStringLiteral("Descto")).AsFloat()), 3) : 0.0;
    const QString activaHora = D("ActivaHora");
    const qint64 hDesde = D("HDesde").toLongLong();
    const qint64 hHasta = D("HHasta").toLongLong();
    const QString comentarioHpy = F("Comentario").trimmed();
    const QString mascara = existe ? MascaraImpresora(p) : QString();
    const QString categoria = F("Categoria");
    const bool noConcatena = D("NoConcatena") == u"1";
    const QString codigoProducto = existe ? F("Codigo") : sCodigo;

    // Clearing all three prices also keeps the size picker from opening, as it is asked for when
    // the second or third price is above zero.
    const bool precioCero = sAsigna0 == u"1";
    if (precioCero)
        p1 = p2 = p3 = 0;
    if (ModoEncadenamiento == u"QUITAR") {
        p1 = p2 = p3 = 0;
        promocion = QStringLiteral("0");
    }

    // A level left from elsewhere never sizes a product that has one price.
    ListaPrecio = QStringLiteral("N");
    if (p2 > 0 || p3 > 0) {
        // The picker receives prices, code and name through these globals and answers in
        // ListaPrecio (the level) and Parametro25 (the price). Parametro25 is emptied first
        // because it still holds the order's last total.
        Parametro29 = TextoNumero(p1);
        Parametro30 = TextoNumero(p2);
        Parametro31 = TextoNumero(p3);
        Parametro12 = codigoProducto;
        Parametro23 = nombre;
        Parametro25.clear();
        if (EligePrecio)
            EligePrecio(nombre);
        // A picker left without a level adds nothing: the dish must not go to
        // the kitchen free, nor at whatever price the slot held.
        if (ListaPrecio != u"1" && ListaPrecio != u"2" && ListaPrecio != u"3") {
            ListaPrecio = QStringLiteral("N");
            return false;
        }
        p1 = Valor(Parametro25);
    }
    double precio = p1;
    QString codigo = sCodigo;
    if (precioCero)
        codigo = QStringLiteral("A0") + codigo;

    QString tipoPrecio = QStringLiteral("0");
    QString porcRcta = QStringLiteral("0");
    const int nivel = ListaPrecio == u"1" ? 1 : ListaPrecio == u"2" ? 2 : ListaPrecio == u"3" ? 3 : 0;
    // The size goes into code, name and recipe percentage: level 2 of 123 "Pizza" with Tipo2
    // "Media" gives "ME123" and "(Media) Pizza", with PorcRcta1. Level 1 has percentage 0, and
    // level 3 takes PorcRcta2. A product without its own size text uses the general one.
    if (nivel > 0) {
        static const char* const prefijos[3] = {"IN", "ME", "GR"};
        tipoPrecio = QString::number(nivel);
        porcRcta = nivel == 1 ? QStringLiteral("0") : TextoNumero(nivel == 2 ? porcRcta1 : porcRcta2);
        codigo = QLatin1String(prefijos[nivel - 1]) + codigo;
        QString talla = tipos[nivel - 1].trimmed();
        if (talla.isEmpty())
            talla = ParametroGeneral(QStringLiteral("Tipo%1").arg(nivel)).trimmed();
        nombre = u'(' + talla + QStringLiteral(") ") + nombre;
    }

    if (activaHpy == u"1" && diaHpy == u"1") {
        const double tasa = descto > 0 ? descto / 100 : 0;
        if (activaHora == u"1") {
            // A window that runs past midnight never matches.
            if (hDesde <= horaMinuto && horaMinuto <= hHasta) {
                // Both ends of the window count. A price of 4990 at 33 percent gives 3343.3 and is
                // rounded to 3343. The prefix keeps these units off the line sold at full price.
                precio = RedondeaEntero(precio - precio * tasa);
                codigo = QStringLiteral("HPY") + codigo;
                QString etiqueta = comentarioHpy;
                if (etiqueta.isEmpty())
                    etiqueta = ParametroGeneral(QStringLiteral("Happy")).trimmed();
                if (etiqueta.isEmpty())
                    etiqueta = QStringLiteral("HAPPY H.");
                nombre = u'(' + etiqueta + QStringLiteral(") ") + nombre;
            }
        } else {
            // Without a time window the discount holds all day and leaves no mark in the code or
            // name; the price is not rounded here.
            precio = precio - precio * tasa;
        }
    }
    if (noConcatena || EncadenamientoActivo == u"1")
        codigo += QString::number(secuenciaNueva);
    ListaPrecio = QStringLiteral("N");

    // A swap waiting for its replacement: the difference the replacement costs
    // above the component it replaces.
    double diferencia = 0;
    IndiceVista();
    for (t_.First(); !t_.Eof(); t_.Next()) {
        if (t_.FieldByName(QStringLiteral("SelQuitar")).AsString() != u"*")
            continue;
        // With two units swapped, a replacement of 3500 for a component of 2800 costs 1400 more. A
        // cheaper replacement gives 0, not a refund.
        diferencia = std::max(0.0, iMenuCambio * precio - iMenuCambio * iTomaValCambio);
        ComponentesPendientes = 1;
        // Clearing the mark ends the wait, so the next product tapped is not taken as a
        // replacement too.
        EscribeLinea(t_, false, [&] { t_.FieldByName(QStringLiteral("SelQuitar")) = QString(); });
    }

    qint64 secuencia = secuenciaNueva;
    t_.SetIndexFieldNames(kPorCodigo);
    bool nueva = true;
    // An equal new line is reused. Outside a menu merge it keeps its sequence, and with it its
    // place; a menu line merged under sConcatenaMenu "1" takes the new sequence. With
    // sConcatenaMenu "1" and a line that is not a menu's, a separate line is added.
    if (t_.FindKey({QStringLiteral("2"), codigo})) {
        if (t_.FieldByName(QStringLiteral("Menu")).AsString() == u"1" && sConcatenaMenu == u"1") {
            nueva = false;
        } else if (sConcatenaMenu == u"0") {
            secuencia = t_.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            nueva = false;
        }
    }
    const bool quitar = ModoEncadenamiento == u"QUITAR";
    const QString folio = ParametroGeneral(QStringLiteral("FolioApta"));
    const QString fecha = ParametroGeneral(QStringLiteral("FechaApta"));
    QString mascaraMenu = mascara;
    // A replacement is sent to the printers of the menu it belongs to, not to those of the product
    // itself.
    if (ComponentesPendientes > 0 && BuscaMenu(MenuEnCambio))
        mascaraMenu = MascaraImpresora(Dt1->TMenuDia);
    EscribeLinea(t_, nueva, [&] {
        const auto L = [&](const char* campo) { return t_.FieldByName(QLatin1String(campo)); };
        // A reused line adds to its quantity and is valued again as a whole: a second tap on a
        // dish of 3000 leaves quantity 2 and total 6000.
        const double cantidad = (nueva ? 0 : Valor(L("Cantidad").AsString())) + iMenuCambio;
        L("Codigo") = codigo;
        L("CodOriginal") = sCodOrig;
        L("Secuencia") = secuencia;
        L("OrdenCmd") = categoria;
        // A removed ingredient has a blank quantity, not zero; SumaComanda and Multiplica both
        // rely on the blank.
        L("Cantidad") = quitar ? QString() : TextoNumero(cantidad);
        L("Precio") = TextoNumero(precio);
        L("Total") = TextoNumero(quitar ? 0 : precio * cantidad);
        L("Consumo") = L("Total").AsString();
        L("DifereCam") = TextoNumero(diferencia);
        L("Impresora") = mascara;
        L("ImpresAux") = mascara;
        L("FolioCierre") = folio;
        L("FechaApta") = fecha;
        L("Imprime") = QStringLiteral("1");
        L("ImpComanda") = QString();
        L("TipoPrecio") = tipoPrecio;
        L("PorcRcta") = porcRcta;
        L("Promocion") = promocion;
        L("ActivaHpy") = activaHpy;
        L("Loaded") = QStringLiteral("2");
        L("Hora") = EscribeHoraLarga(ahora.time());
        if (ComponentesPendientes <= 0) {
            L("Menu") = QStringLiteral("2");
            L("Cabecera") = QStringLiteral("2");
            L("Descrip") = nombre;
        } else {
            // The replacement of a swapped component: a menu line at price 0.
            ComponentesPendientes -= iMenuCambio;
            // Overwrites the code set above, dropping size and happy-hour prefixes: "ME123"
            // becomes "M123". As the price is 0, what the customer pays for the swap is in
            // DifereCam alone.
            L("Codigo") = QStringLiteral("M") + ExtraeDigitos(codigo);
            L("CodMenu") = MenuEnCambio;
            L("Menu") = QStringLiteral("1");
            L("Cabecera") = QStringLiteral("1");
            L("CabMenu") = QStringLiteral("1");
            L("Descrip") = QStringLiteral("(+) ") + nombre;
            L("Precio") = QStringLiteral("0");
            L("Total") = QStringLiteral("0");
            L("Consumo") = QStringLiteral("0");
            L("Impresora") = mascaraMenu;
            L("ImpresAux") = mascaraMenu;
            // The swap is complete. The unit count goes back to 1 here and not earlier, because
            // the quantity above still needed it.
            MenuEnCambio.clear();
            iMenuCambio = 1;
        }
    });
    ComentarioLinea.clear();
    sConcatenaMenu = QStringLiteral("0");
    Recuenta();
    return true;
}

// ---- menus of the day -------------------------------------------------------

void PedidoMesa::CargaMenuDia(const QString& menu, double cantidad)
{
    // An unknown menu adds nothing and gives no notice.
    if (!pedido_detail::BuscaMenu(menu))
        return;
    TTable& m = Dt1->TMenuDia;
    const double precio = std::trunc(m.FieldByName(QStringLiteral("Precio")).AsFloat());
    // The header line carries the whole price, cut to whole units, and the components follow at
    // price 0, so the menu is charged once.
    CargaProdMenu(menu, cantidad, precio, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), menu,
                  QStringLiteral("  >> ") + m.FieldByName(QStringLiteral("Nombre")).AsString().trimmed() +
                      QStringLiteral(" <<"));
    struct Componente {
        QString codArt, nombre, imprime;
        double cantidad;
    };
    // The components are copied to memory first, so the range on the shared TDetMenuDia is lifted
    // before line writing starts.
    QVector<Componente> componentes;
    TTable& d = Dt1->TDetMenuDia;
    d.SetIndexFieldNames(QStringLiteral("Codigo;CodArt"));
    d.SetRange({menu});
    try {
        for (d.First(); !d.Eof(); d.Next())
            componentes.append({d.FieldByName(QStringLiteral("CodArt")).AsString(),
                                d.FieldByName(QStringLiteral("Nombre")).AsString(),
                                d.FieldByName(QStringLiteral("Imprime")).AsString(),
                                d.FieldByName(QStringLiteral("Cantidad")).AsFloat()});
    } catch (...) {
        d.CancelRange();
        throw;
    }
    d.CancelRange();
    for (const Componente& c : componentes)
        CargaProdMenu(c.codArt, c.cantidad, 0, QStringLiteral("0"), c.imprime, QStringLiteral("0"), menu, c.nombre);
    Recuenta();
}

void PedidoMesa::CargaProdMenu(const QString& codigo, double cantidad, double precio, const QString& cambio,
                               const QString& imprime, const QString& cabecera, const QString& menu,
                               const QString& descripcion)
{
    using namespace pedido_detail;
    // Menu lines leave a gap of ten after the highest sequence, where products and comments take
    // the next number.
    const qint64 secuencia = SecuenciaMaxima() + 10;
    QString mascara;
    // A header takes its printers from the menu and a component from its product. The line of a
    // removed component is also passed as a header, so its notice goes to the menu's printers.
    if (cabecera == u"1") {
        if (BuscaMenu(menu))
            mascara = MascaraImpresora(Dt1->TMenuDia);
    } else if (BuscaProducto(codigo)) {
        mascara = MascaraImpresora(Dt1->TCompuesto);
    }
    QString precioCam;
    if (cambio == u"1" && BuscaProducto(codigo))
        precioCam = TextoNumero(std::trunc(Dt1->TCompuesto.FieldByName(QStringLiteral("Precio")).AsFloat()));
    const QString folio = ParametroGeneral(QStringLiteral("FolioApta"));
    const QString fecha = ParametroGeneral(QStringLiteral("FechaApta"));

    t_.SetIndexFieldNames(kPorCodigo);
    const bool existe = t_.FindKey({QStringLiteral("2"), codigo, menu});
    // Quantities are added just to a line that belongs to a menu. A removed component gets its own
    // line, because its mark must not fall on units that stay.
    const bool nueva = !(existe && t_.FieldByName(QStringLiteral("Menu")).AsString() != u"2" && cambio != u"1");
    EscribeLinea(t_, nueva, [&] {
        const auto L = [&](const char* campo) { return t_.FieldByName(QLatin1String(campo)); };
        const double total = cantidad + (nueva ? 0 : Valor(L("Cantidad").AsString()));
        L("Codigo") = QStringLiteral("M") + ExtraeDigitos(codigo);
        L("Secuencia") = secuencia;
        L("Descrip") = descripcion;
        L("Cantidad") = cantidad == 0 ? QString() : TextoNumero(total);
        L("Precio") = TextoNumero(precio);
        L("Total") = TextoNumero(total * precio);
        L("Consumo") = L("Total").AsString();
        L("Imprime") = imprime;
        L("Impresora") = mascara;
        L("ImpresAux") = mascara;
        L("FechaApta") = fecha;
        L("FolioCierre") = folio;
        L("Loaded") = QStringLiteral("2");
        // Cabecera is "1" on header and components alike; CabMenu is the field that tells them
        // apart, and EsComponenteNuevo relies on it.
        L("CabMenu") = cabecera;
        L("Menu") = QStringLiteral("1");
        L("Cabecera") = QStringLiteral("1");
        L("CodMenu") = menu;
        L("Hora") = EscribeHoraLarga(Ahora().time());
        if (cambio == u"1") {
            // This mark is what CargaProducto searches for to recognise the next product as the
            // replacement.
            L("SelQuitar") = QStringLiteral("*");
            if (!precioCam.isEmpty())
                L("PrecioCam") = precioCam;
        }
    });
    ComentarioLinea.clear();
    IndiceVista();
}

// ---- the selected line ------------------------------------------------------

bool PedidoMesa::EsComponenteNuevo()
{
    // Headers, saved lines and components already removed (written with CabMenu "1") are ruled
    // out, so none of them can be swapped.
    return HayLineas() && Campo(QStringLiteral("Menu")) == u"1" && Campo(QStringLiteral("CabMenu")) == u"0" &&
           Campo(QStringLiteral("Loaded")) == u"2";
}

bool PedidoMesa::CambiaMenu()
{
    using namespace pedido_detail;
    iTomaValCambio = 0;
    if (!EsComponenteNuevo())
        return false;
    const QString codMenu = Campo(QStringLiteral("CodMenu"));
    // The count rises before the test, so the first two swaps of a menu pass and the third is
    // refused. It is kept by menu code, not by line.
    iCantCambio = ++cambiosMenu_[codMenu];
    if (iCantCambio > 2) {
        Mensajes::Aviso(kMaximoCambios);
        return false;
    }
    MenuEnCambio = codMenu;
    // Code and description are copied now, because the line may be deleted below and the cursor
    // would then stand elsewhere.
    const QString codigo = Campo(QStringLiteral("Codigo"));
    const QString descrip = Campo(QStringLiteral("Descrip"));
    // The digits of "M123" give the product code 123. Its price is the value the replacement is
    // measured against; if the product is not found it stays 0.
    if (BuscaProducto(ExtraeDigitos(codigo)))
        iTomaValCambio = Dt1->TCompuesto.FieldByName(QStringLiteral("Precio")).AsFloat();
    const double cantidad = Valor(Campo(QStringLiteral("Cantidad")));
    // With quantity 3 and one unit swapped, 2 stay on this line and a "(-)" line is written for 1.
    // When no unit would remain, the line goes.
    if (cantidad > 1 && cantidad - iMenuCambio > 0) {
        EscribeLinea(t_, false, [&] {
            const double resto = cantidad - iMenuCambio;
            t_.FieldByName(QStringLiteral("Cantidad")) = TextoNumero(resto);
            const double precio = Valor(t_.FieldByName(QStringLiteral("Precio")).AsString());
            t_.FieldByName(QStringLiteral("Total")) = TextoNumero(resto * precio);
            t_.FieldByName(QStringLiteral("Consumo")) = TextoNumero(resto * precio);
        });
    } else {
        t_.Delete();
    }
    CargaProdMenu(codigo, iMenuCambio, 0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), codMenu,
                  QStringLiteral("(-) ") + descrip);
    Recuenta();
    return true;
}

void PedidoMesa::MarcaEncadenamiento()
{
    if (!HayLineas() || Campo(QStringLiteral("Loaded")) != u"2")
        return;
    // The sequence added to the code keeps later taps of the same dish off this line, which now
    // bears the chaining mode in its description.
    pedido_detail::EscribeLinea(t_, false, [&] {
        TField c = t_.FieldByName(QStringLiteral("Codigo"));
        c = c.AsString() + t_.FieldByName(QStringLiteral("Secuencia")).AsString();
        TField d = t_.FieldByName(QStringLiteral("Descrip"));
        d = d.AsString().left(25) + QStringLiteral(" (") + ModoEncadenamiento + u')';
    });
}

void PedidoMesa::Multiplica(int n)
{
    using namespace pedido_detail;
    if (!HayLineas() || Campo(QStringLiteral("Loaded")) != u"2")
        return;
    if (n < 1)
        n = 1;
    const auto multiplica = [&] {
        const QString texto = t_.FieldByName(QStringLiteral("Cantidad")).AsString();
        if (texto.trimmed().isEmpty())
            return;   // modifiers without quantity stay so
        const double cantidad = Valor(texto) * n;
        // The callback is asked about the added units, not the new quantity: 2 times 3 asks for 4.
        // A refusal leaves that line as it was, and the rest of a menu is still tried.
        if (AlMultiplicar && !AlMultiplicar(cantidad - Valor(texto)))
            return;
        const double precio = Valor(t_.FieldByName(QStringLiteral("Precio")).AsString());
        EscribeLinea(t_, false, [&] {
            t_.FieldByName(QStringLiteral("Cantidad")) = TextoNumero(cantidad);
            t_.FieldByName(QStringLiteral("Total")) = TextoNumero(cantidad * precio);
            t_.FieldByName(QStringLiteral("Consumo")) = TextoNumero(cantidad * precio);
        });
    };
    IndiceVista();
    if (Campo(QStringLiteral("Menu")) != u"1") {
        multiplica();
    } else {
        // The menu line and the rest of its menu, up to another menu's line.
        const QString codMenu = Campo(QStringLiteral("CodMenu"));
        while (!t_.Eof() && t_.FieldByName(QStringLiteral("Loaded")).AsString() == u"2" &&
               t_.FieldByName(QStringLiteral("Menu")).AsString() == u"1" &&
               t_.FieldByName(QStringLiteral("CodMenu")).AsString() == codMenu) {
            multiplica();
            t_.Next();
        }
    }
    Recuenta();
}

void PedidoMesa::AgregaComentario(const QString& comentario, const QString& destino)
{
    using pedido_detail::EscribeLinea;
    if (!HayLineas() || comentario.isEmpty())
        return;
    IndiceVista();
    // Stored in the dish's own line, the comment changes no amount, so no recount is needed.
    if (destino != u"1") {
        EscribeLinea(t_, false, [&] {
            t_.FieldByName(QStringLiteral("Tipo_MSG")) = QStringLiteral("2");
            t_.FieldByName(QStringLiteral("Comentar")) = comentario;
        });
        return;
    }
    // Read before the insert, since afterwards the current record is the comment line. It goes to
    // the dish's printers with the same OrdenCmd.
    const QString impresora = Campo(QStringLiteral("Impresora"));
    const QString impresAux = Campo(QStringLiteral("ImpresAux"));
    const QString ordenCmd = Campo(QStringLiteral("OrdenCmd"));
    EscribeLinea(t_, false, [&] {
        TField c = t_.FieldByName(QStringLiteral("Codigo"));
        // 123 becomes "123C/0", so a later tap of the plain dish does not merge into the commented
        // one. The sales reports cut the code before "C/" to get the product back.
        c = c.AsString() + QStringLiteral("C/0");
    });
    const qint64 secuencia = SecuenciaMaxima() + 1;
    EscribeLinea(t_, true, [&] {
        const auto L = [&](const char* campo) { return t_.FieldByName(QLatin1String(campo)); };
        L("Secuencia") = secuencia;
        // The sequence makes each comment's code distinct, and the blank quantity keeps the line
        // out of the amounts.
        L("Codigo") = QStringLiteral("**c/") + QString::number(secuencia);
        L("Cantidad") = QString();
        L("Impresora") = impresora;
        L("ImpresAux") = impresAux;
        L("Imprime") = QStringLiteral("1");
        L("ImpComanda") = QString();
        L("Loaded") = QStringLiteral("2");
        L("Menu") = QStringLiteral("2");
        L("Cabecera") = QStringLiteral("2");
        L("Descrip") = u'_' + comentario + u'_';
        L("Tipo_MSG") = QStringLiteral("1");
        L("Comentar") = comentario;
        L("OrdenCmd") = ordenCmd;
    });
    Recuenta();
}
