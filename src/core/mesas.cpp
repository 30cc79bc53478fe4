/*
 * Keeps the state, order lines and totals of restaurant tables. Most routines first put the shared
 * Mesas cursor on a row through UbicaMesa and then write that row, so nothing may move the cursor
 * between the two steps. An order goes from the screen's temporary table to Comanda in
 * GrabaComandaMesa, which writes line by line through EscribeLineaComanda and ends with the
 * table's totals. RegistraCuentaMesa and GrabaEliminacion copy data from the Mesas row, so they
 * have to run before LimpiaMesa or LiberaMesas empties it. Work over several rows runs in a
 * TransaccionDatos and counts once Confirma is reached.
 */
#include "core/mesas.h"

#include "core/tablas.h"
#include "core/caja_base.h"
#include "core/cuentamesa.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formatos.h"
#include "platform/table.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTime>
#include <optional>

#include <stdexcept>

namespace {

const QString kLlaveMesas = QStringLiteral("Salon;Codigo");
// Searched by its leading fields as well: salon and table find the first line of an order, adding
// Codigo finds the first line of that product, and all four name one exact row.
const QString kLlaveComanda = QStringLiteral("Salon;Numero;Codigo;Secuencia");

// Throws std::invalid_argument before anything is written, so a refused state leaves the row as it
// was.
void RequiereEstadoEscribible(const QString& estado)
{
    if (!EstadoEscribible(estado))
        throw std::invalid_argument(
            QStringLiteral("Estado de mesa no valido: \"%1\".").arg(estado).toStdString());
}

// Clears the order data of the Mesas row the data module stands on and sets it
// to the state given ("0" or "3"), in the salon given.
void LimpiaMesaUbicada(const QString& salon, const QString& estado)
{
    TTable& mesas = Dt1->TMesas;
    EscribeFila(mesas, false, [&] {
        // Texts and times become null, while the amounts in the next loop become "0".
        for (const char* campo : {"FolioCierre", "FecOpen", "TimeOpen", "FecClose", "TimeClose", "TimeUltCmda",
                                  "Garzon", "Cajero", "IndexAgrupa", "AgrupaMesas", "ReservaPor", "Apellido",
                                  "Telefono", "Comensales", "Comentario", "Observacion"})
            mesas.FieldByName(QLatin1String(campo)).Clear();
        for (const char* campo : {"Capacidad", "TotNeto", "Descto", "DesctoPesos", "Consumo"})
            mesas.FieldByName(QLatin1String(campo)) = QStringLiteral("0");
        mesas.FieldByName(QStringLiteral("Atendida")) = estado;
        mesas.FieldByName(QStringLiteral("Abierta")) = estado;
        // Salons from 8 on are not drawn on a fixed map: a freed table leaves it.
        if (ExtraeDigitos(salon).toInt() >= 8)
            mesas.FieldByName(QStringLiteral("Estado")).Clear();
    });
}

// The Comanda row of a table with that Codigo and Secuencia, made current.
bool UbicaFilaComanda(const QString& salon, const QString& mesa, const QString& codigo, qint64 secuencia)
{
    // The index goes first because FindKey matches its values, in order, against the fields of the
    // index in use.
    TTable& comanda = Dt1->TComanda;
    comanda.SetIndexFieldNames(kLlaveComanda);
    return comanda.FindKey({salon, mesa, codigo, secuencia});
}

}  // namespace

// The Mesas row of a table, made current in the data module; false when it is
// missing (the cursor then stands anywhere and must not be written).
bool UbicaMesa(const QString& salon, const QString& codigo)
{
    TTable& mesas = Dt1->TMesas;
    mesas.SetIndexFieldNames(kLlaveMesas);
    return mesas.FindKey({salon, codigo});
}

bool UbicaMesaActual()
{
    return UbicaMesa(SalonActual, MesaActual);
}

// Digits without leading zeros: "007" gives "7", and "000" stops at "0" because the last digit is
// kept. A code without digits also gives "0".
QString NumeroDeMesa(const QString& codigo)
{
    QString numero = ExtraeDigitos(codigo);
    while (numero.size() > 1 && numero.front() == u'0')
        numero.remove(0, 1);
    return numero.isEmpty() ? QStringLiteral("0") : numero;
}

// Finds a table from a typed number whatever zeros its code was stored with. The first code that
// exists wins and stays current in Mesas; the result is that stored code, or empty when none
// matches.
QString UbicaMesaPorNumero(const QString& salon, const QString& numero)
{
    // The number as typed is tried first, so an exact code is preferred. Typing "07" searches
    // "07", "7", "007" and so on up to six characters.
    const QString tecleado = ExtraeDigitos(numero);
    const QString simple = NumeroDeMesa(tecleado);
    QStringList codigos;
    if (!tecleado.isEmpty())
        codigos << tecleado;
    codigos << simple;
    // The table master keeps a code as it was keyed, up to the field's width.
    constexpr int kAnchoCodigo = 6;
    for (qsizetype ancho = simple.size() + 1; ancho <= kAnchoCodigo; ++ancho)
        codigos << RellenaCeros(simple, int(ancho));
    // The typed form usually reappears among the padded ones; dropping the repeat avoids a second
    // search for the same key and keeps the order of preference.
    codigos.removeDuplicates();
    for (const QString& codigo : std::as_const(codigos))
        if (UbicaMesa(salon, codigo))
            return codigo;
    return {};
}

QString ParametroGeneral(const QString& campo)
{
    TTable& pg = Dt1->TPGenerales;
    pg.RefrescaCampos({campo});   // read afresh: another workstation may have moved the working date
    return pg.FieldByName(campo).AsString();
}

// ---------------------------------------------------------------------------
// Table states

bool MesaLibre(const QString& abierta)
{
    return abierta == EstadoMesa::Libre;
}

// Tells which states FijaEstadoMesa and similar writers may set. EstadoMesa::Agrupada is not in
// the list, although LiberaMesas recognises it when read from a row.
bool EstadoEscribible(const QString& abierta)
{
    using namespace EstadoMesa;
    for (const QString* e : {&Libre, &Abierta, &FueraDeServicio, &PreCuenta, &Pagada, &Descuento})
        if (abierta == *e)
            return true;
    return false;
}

// The state a table takes after an operation, given the one it has. An empty result is not a state
// but the answer that the operation changes nothing: LiberaTodas on a table already free, or
// Habilita on one that is not out of service.
QString EstadoTrasOperacion(OperacionMesa operacion, const QString& actual)
{
    using namespace EstadoMesa;
    switch (operacion) {
    case OperacionMesa::Apertura:
    case OperacionMesa::RecibePedido: return Abierta;
    // Saving an order keeps the discount mark; every other state becomes Abierta, pre-bill
    // included.
    case OperacionMesa::GrabaPedido: return actual == Descuento ? Descuento : Abierta;
    case OperacionMesa::MarcaDescuento: return Descuento;
    case OperacionMesa::AlternaDescuento: return actual == Descuento ? Abierta : Descuento;
    case OperacionMesa::PreCuenta: return PreCuenta;
    case OperacionMesa::SalePedido: return actual;
    case OperacionMesa::Pago: return Pagada;
    case OperacionMesa::Libera: return Libre;
    case OperacionMesa::LiberaTodas: return MesaLibre(actual) ? QString() : Libre;
    case OperacionMesa::Habilita: return actual == FueraDeServicio ? Libre : QString();
    case OperacionMesa::FueraDeServicio: return FueraDeServicio;
    }
    return {};
}

// ---------------------------------------------------------------------------
// TempPlato

QString DefinicionTempPlato()
{
    // Codes, texts and amounts as wide as the Comanda fields they come from.
    return QStringLiteral(
        "Loaded     :C:01:0:Menu       :C:01:0:Secuencia  :N:00:0:Impresora  :C:08:0:ImpresAux  :C:08:0:"
        "Codigo     :C:60:0:CodOriginal:C:15:0:SecAux     :N:00:0:CabMenu    :C:01:0:CodMenu    :C:15:0:"
        "SelQuitar  :C:01:0:Descrip    :C:120:0:Comanda    :C:06:0:Cantidad   :C:15:0:NuevaCant  :C:15:0:"
        "Precio     :C:15:0:NumeroFAC  :C:10:0:PrecioCam  :C:15:0:DifereCam  :C:15:0:Descto     :C:15:0:"
        "Total      :C:15:0:TotNeto    :C:15:0:Consumo    :C:15:0:Tipo_MSG   :C:01:0:Comentar   :C:240:0:"
        "Cabecera   :C:01:0:Imprime    :C:01:0:ImpComanda :C:08:0:FolioCierre:C:20:0:FechaApta  :C:10:0:"
        "TipoPrecio :C:01:0:PorcRcta   :C:15:0:Promocion  :C:01:0:ActivaHpy  :C:01:0:CodElim    :C:06:0:"
        "Hora       :C:10:0:Campo1     :C:02:0:Campo2     :C:02:0:Campo3     :C:02:0:OrdenCmd   :C:04:0:"
        "Garzon     :C:06:0:");
}

QString GeneraTempPlato(const QString& nombre, const QString& carpeta)
{
    return GeneraTabla(nombre, LlaveTempPlato, DefinicionTempPlato(), {}, CamposIndicesTempPlato,
                       NombresIndicesTempPlato, carpeta, QStringLiteral("DB"));
}

// Lists the lines that came from Comanda (Loaded "1"). Their Secuencia is held in the temporary
// table raised by DesfaseSecuenciaCargada, and subtracting it gives back the number of the Comanda
// row. The walk leaves the cursor of lineas at its end.
QVector<FilaCargada> FilasCargadas(TTable& lineas)
{
    QVector<FilaCargada> filas;
    for (lineas.First(); !lineas.Eof(); lineas.Next())
        if (CampoTexto(lineas, QStringLiteral("Loaded")) == u"1")
            filas.append({CampoTexto(lineas, QStringLiteral("Codigo")),
                          lineas.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() - DesfaseSecuenciaCargada});
    return filas;
}

// ---------------------------------------------------------------------------
// Order saving

namespace mesas_detail {

// The working date as an order line carries it: PGenerales.FechaApta's text,
// and the line's date made of it.
struct FechaLinea {
    QString apta, fecha;
};

// One read of the parameter serves both values, so the text and the date made of it cannot
// disagree.
FechaLinea LeeFechaLinea()
{
    const QString apta = ParametroGeneral(QStringLiteral("FechaApta"));
    return {apta, ValidaFecha(apta)};
}

// Fills and posts the Comanda row from the current row of lineas. The caller must already have put
// Comanda into Edit or Insert. The quantity is added to what the row holds, which is what lets one
// routine serve new, merged and rewritten lines.
void EscribeLineaComanda(TTable& lineas, const QString& salon, const QString& mesa, qint64 numeroLinea,
                         const QString& cajero, const QString& folioCierre, std::optional<FechaLinea>& fecha)
{
    TTable& c = Dt1->TComanda;
    // Names over the literals' own characters: a save writes some forty fields per line.
    const auto nombre = [](QStringView campo) { return QString::fromRawData(campo.data(), campo.size()); };
    const auto L = [&](QStringView campo) { return CampoTexto(lineas, nombre(campo)); };
    const auto F = [&](QStringView campo) { return c.FieldByName(nombre(campo)); };
    // Reading the date is inside the block too, so a failure there also cancels the pending edit.
    try {
        // Read by the first line a save writes, kept for the others.
        if (!fecha)
            fecha = LeeFechaLinea();
        const FechaLinea& f = *fecha;

        F(u"Salon") = salon;
        F(u"Numero") = mesa;
        F(u"Fecha") = f.fecha;
        F(u"FechaApta") = f.apta;
        F(u"Secuencia") = numeroLinea;
        F(u"Codigo") = L(u"Codigo");
        F(u"CodOriginal") = L(u"CodOriginal");
        F(u"NCierre") = 1;
        F(u"FolioCierre") = folioCierre;
        F(u"MesonCosina") = L(u"Impresora");
        F(u"ImpresAux") = L(u"ImpresAux");
        F(u"Descrip") = L(u"Descrip");
        // A fraction of a unit (a product sold by weight) is kept and priced.
        F(u"Cantidad") = TextoNumero(CantidadTexto(F(u"Cantidad").AsString()) + CantidadTexto(L(u"Cantidad")));
        F(u"Precio") = QString::number(EnteroTexto(L(u"Precio")));
        F(u"Descto") = L(u"Descto");
        // Worked from the fields just written, so it must follow Cantidad and Precio: 3.5 at 1000
        // with a discount of 200 gives 3300.
        const double total = CantidadTexto(F(u"Cantidad").AsString()) * NumeroTexto(F(u"Precio").AsString(), 2) -
                             NumeroTexto(F(u"Descto").AsString(), 2);
        F(u"Total") = TextoNumero(total);
        F(u"Neto") = NetoLinea(total);
        F(u"TipoVenta") = QStringLiteral("3");
        for (QStringView campo : {u"Menu", u"CodMenu", u"CabMenu", u"Cabecera", u"Imprime", u"Garzon", u"DifereCam",
                                  u"Promocion", u"ActivaHpy", u"Tipo_MSG", u"Campo1", u"Campo2", u"Campo3", u"Hora"})
            F(campo) = L(campo);
        F(u"Cajero") = cajero;
        c.Post();
    } catch (...) {
        // Takes Comanda out of its edit state before the error goes on, so the shared cursor is
        // not left with a half-filled row.
        c.Cancel();
        throw;
    }
}

}  // namespace mesas_detail

// Writes a single line, with the same condition as EscribeLineaComanda: Comanda already in Edit or
// Insert. The empty date makes each call read the working date again.
void GrabaLineaComanda(TTable& lineas, const QString& salon, const QString& mesa, qint64 numeroLinea,
                       const QString& cajero, const QString& folioCierre)
{
    std::optional<mesas_detail::FechaLinea> fecha;
    mesas_detail::EscribeLineaComanda(lineas, salon, mesa, numeroLinea, cajero, folioCierre, fecha);
}

// Saves the screen's order. With modo "1" the whole order is rewritten: loaded rows whose line is
// gone are deleted, the others are written over, and the rest are added. With any other modo just
// the lines marked Loaded "2" are added. Either way the table's totals are then recomputed.
// EMesaLiberada leaves before Confirma, with no line written.
void GrabaComandaMesa(TTable& lineas, const QString& salon, const QString& mesa, const QString& textoDescuento,
                      const QString&, const QString& modo, const QVector<FilaCargada>& cargadas)
{
    const bool todo = modo == u"1";
    TransaccionDatos transaccion(PathDatos);
    TTable& comanda = Dt1->TComanda;

    QString folio;
    double porcentaje = 0;
    if (UbicaMesa(salon, mesa)) {
        folio = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
        // Read under the write lock: the screen may have loaded the table
        // before another station freed it.
        const QString estado = Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString();
        if (folio.trimmed().isEmpty() || MesaLibre(estado))
            throw EMesaLiberada(QStringLiteral("La mesa %1 fue liberada en otra estacion. El pedido no se grabo.")
                                    .arg(mesa));
        // A paid table waits only to be freed: its folio is closed, and an
        // order on it would open it again under that folio.
        if (estado == EstadoMesa::Pagada)
            throw EMesaLiberada(QStringLiteral("La mesa %1 ya fue pagada. El pedido no se grabo.").arg(mesa));
        porcentaje = NumeroTexto(textoDescuento, nDecimales);
    }

    // Lines are walked in Secuencia order, so new ones get their numbers in the order they were
    // entered; the screen's own index is put back after the loop.
    const QString indiceLineas = lineas.IndexFieldNames();
    lineas.SetIndexFieldNames(QStringLiteral("Secuencia"));

    // Rewriting the whole order touches only the rows this screen loaded: by
    // their Secuencia, the Codigo they had when loaded. A loaded row whose
    // line is gone is deleted.
    QHash<qint64, QString> cargadasPorSecuencia;
    if (todo) {
        // The codes passed by the caller take precedence over those now on screen, because a
        // line's Codigo may have changed since loading: AgregaComentarioComanda appends "C/0" to
        // it. Comanda still holds the old code, and the search needs that one.
        for (const FilaCargada& f : cargadas)
            cargadasPorSecuencia.insert(f.secuencia, f.codigo);
        QSet<qint64> presentes;
        // Records which loaded lines are still on screen, and fills in the code of those the
        // caller did not list.
        for (const FilaCargada& f : FilasCargadas(lineas)) {
            presentes.insert(f.secuencia);
            if (!cargadasPorSecuencia.contains(f.secuencia))
                cargadasPorSecuencia.insert(f.secuencia, f.codigo);
        }
        for (auto it = cargadasPorSecuencia.cbegin(); it != cargadasPorSecuencia.cend(); ++it)
            if (!presentes.contains(it.key()) && UbicaFilaComanda(salon, mesa, it.value(), it.key()))
                comanda.Delete();
    }

    double consumo = 0, descuento = 0, aPagar = 0;
    bool pedidoNuevo = false;   // a line sent now: the map times the table's last order from it
    // The table's next line number and the working date, read once: inside
    // the transaction only this order adds lines, and no station moves the date.
    qint64 siguiente = 0;
    std::optional<mesas_detail::FechaLinea> fecha;
    // Every line of this save shares the folio read at the start and the date kept in fecha.
    const auto graba = [&](qint64 numero) {
        mesas_detail::EscribeLineaComanda(lineas, salon, mesa, numero, CajaActual, folio, fecha);
    };
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        // Consumo counts for every line, written or not, since the table's total covers the whole
        // order; DifereCam is added further down for written lines alone.
        consumo += NumeroTexto(CampoTexto(lineas, QStringLiteral("Consumo")), nDecimales);
        const double diferencia = NumeroTexto(CampoTexto(lineas, QStringLiteral("DifereCam")), nDecimales);
        const QString loaded = CampoTexto(lineas, QStringLiteral("Loaded"));
        bool grabada = false;
        if (todo && loaded == u"1") {
            // A loaded line is written back over its own row, with its own
            // quantity; a row changed or taken away meanwhile is left alone.
            const qint64 secuencia =
                lineas.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() - DesfaseSecuenciaCargada;
            if (UbicaFilaComanda(salon, mesa, cargadasPorSecuencia.value(secuencia), secuencia)) {
                comanda.Edit();
                // EscribeLineaComanda adds to the quantity in the row, so it starts from zero
                // here; otherwise rewriting a line of 2 would leave 4.
                comanda.FieldByName(QStringLiteral("Cantidad")) = QStringLiteral("0");
                graba(secuencia);
                grabada = true;
            }
        } else if (todo || loaded == u"2") {
            // Zero means not read yet, so a save without new lines does not look up the number at
            // all.
            if (siguiente == 0)
                siguiente = SiguienteNumero(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Secuencia"),
                                            {QStringLiteral("Salon"), QStringLiteral("Numero")}, {salon, mesa});
            // The number is used up even when the line merges: graba writes it into the existing
            // row, which thereby moves to the new Secuencia.
            const qint64 numero = siguiente++;
            const QString codigo = CampoTexto(lineas, QStringLiteral("Codigo"));
            // A comment line is a text of its own, never merged into another:
            // two workstations number their comments alike ("**c/" + n).
            const bool mensaje = CampoTexto(lineas, QStringLiteral("Tipo_MSG")) == u"1";
            comanda.SetIndexFieldNames(kLlaveComanda);
            // The search gives three of the four key fields and so lands on the product's first
            // row. It is merged when Menu and CabMenu agree as well, which keeps a product inside
            // a menu apart from the same one sold alone.
            if (!mensaje && comanda.FindKey({salon, mesa, codigo}) &&
                comanda.FieldByName(QStringLiteral("Menu")).AsString() == CampoTexto(lineas, QStringLiteral("Menu")) &&
                comanda.FieldByName(QStringLiteral("CabMenu")).AsString() == CampoTexto(lineas, QStringLiteral("CabMenu")))
                comanda.Edit();
            else
                comanda.Insert();
            graba(numero);
            grabada = true;
            // Lines written merely because the whole order is saved do not count as a new order.
            pedidoNuevo = pedidoNuevo || loaded == u"2";
        }
        if (grabada) {
            consumo += diferencia;
            // The discount is worked again from the running total rather than summed per line:
            // 10000 at 10 percent gives 1000, and 9000 to pay. Unless Campo2 is "1" it stays 0 and
            // the percentage takes nothing off.
            if (Campo2 == u"1")
                descuento = porcentaje / 100 * consumo;
            aPagar = RedondeaEntero(consumo - descuento);
        }
    }
    lineas.SetIndexFieldNames(indiceLineas);

    // Here TotNeto receives the total before the discount and Consumo the amount left to pay.
    if (UbicaMesa(salon, mesa)) {
        TTable& mesas = Dt1->TMesas;
        EscribeFila(mesas, false, [&] {
            mesas.FieldByName(QStringLiteral("Atendida")) = QStringLiteral("1");
            mesas.FieldByName(QStringLiteral("TotNeto")) = TextoNumero(consumo);
            mesas.FieldByName(QStringLiteral("Consumo")) = TextoNumero(aPagar);
            mesas.FieldByName(QStringLiteral("Descto")) = TextoNumero(porcentaje);
            mesas.FieldByName(QStringLiteral("DesctoPesos")) = TextoNumero(descuento);
            const QString estado = mesas.FieldByName(QStringLiteral("Abierta")).AsString();
            // Taken from the row as it stands now, so a table marked with a discount keeps its
            // mark.
            mesas.FieldByName(QStringLiteral("Abierta")) = EstadoTrasOperacion(OperacionMesa::GrabaPedido, estado);
            if (pedidoNuevo)
                mesas.FieldByName(QStringLiteral("TimeUltCmda")) = EscribeHoraLarga(QTime::currentTime());
        });
    }
    transaccion.Confirma();
}

// The two-field key finds the first line left of the table; each deletion exposes the next one,
// and the loop ends when the search fails. A table without lines is no error.
void BorraComandaMesa(const QString& salon, const QString& mesa)
{
    TransaccionDatos transaccion(PathDatos);
    TTable& comanda = Dt1->TComanda;
    comanda.SetIndexFieldNames(kLlaveComanda);
    while (comanda.FindKey({salon, mesa}))
        comanda.Delete();
    transaccion.Confirma();
}

// Stores the pending comment. With DestinoMensaje "1" it becomes a line of its own at the end of
// the order and the current line is marked; otherwise it goes to the Comentario of the current
// table. Nothing happens without a comment or without lines.
void AgregaComentarioComanda(TTable& lineas)
{
    if (ComentarioLinea.isEmpty() || lineas.IsEmpty())
        return;
    if (DestinoMensaje != u"1") {
        if (UbicaMesaActual())
            EscribeFila(Dt1->TMesas, false,
                        [] { Dt1->TMesas.FieldByName(QStringLiteral("Comentario")) = ComentarioLinea; });
        ComentarioLinea.clear();
        return;
    }
    // Read before the cursor leaves the commented line, as the new comment line takes its printer
    // and order number from them.
    const QString impresora = CampoTexto(lineas, QStringLiteral("Impresora"));
    const QString ordenCmd = CampoTexto(lineas, QStringLiteral("OrdenCmd"));
    const QString codigo = CampoTexto(lineas, QStringLiteral("Codigo"));
    // The mark joins the code, so "A10" becomes "A10C/0" while CodOriginal stays as it was.
    EscribeFila(lineas, false, [&] { lineas.FieldByName(QStringLiteral("Codigo")) = codigo + QStringLiteral("C/0"); });

    const QString indice = lineas.IndexFieldNames();
    // Under this index Last stands on the highest Secuencia, from which the next number follows.
    lineas.SetIndexFieldNames(QStringLiteral("Secuencia"));
    lineas.Last();
    const qint64 n = lineas.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() + 1;
    const auto F = [&](const char* campo) { return lineas.FieldByName(QLatin1String(campo)); };
    EscribeFila(lineas, true, [&] {
        F("Codigo") = QStringLiteral("**c/") + QString::number(n);
        F("Secuencia") = n;
        F("Impresora") = impresora;
        F("ImpresAux") = impresora;
        F("Imprime") = QStringLiteral("1");
        // Loaded "2" makes GrabaComandaMesa send it as a new line, and Tipo_MSG "1" below keeps it
        // from being merged.
        F("Loaded") = QStringLiteral("2");
        F("Menu") = QStringLiteral("2");
        F("Cabecera") = QStringLiteral("2");
        F("Tipo_MSG") = QStringLiteral("1");
        F("Descrip") = u'_' + ComentarioLinea + u'_';
        F("OrdenCmd") = ordenCmd;
    });
    lineas.SetIndexFieldNames(indice);
}

// ---------------------------------------------------------------------------
// Table state and totals

void FijaEstadoMesa(const QString& estado, const QString& total)
{
    if (!UbicaMesaActual())
        return;
    TTable& mesas = Dt1->TMesas;
    // Checked only when the state changes, so a table in a state outside the writable list, such
    // as a grouped one, can still have its totals updated.
    if (estado != mesas.FieldByName(QStringLiteral("Abierta")).AsString())
        RequiereEstadoEscribible(estado);
    const double totNeto = NumeroTexto(total, nDecimales);
    EscribeFila(mesas, false, [&] {
        mesas.FieldByName(QStringLiteral("Abierta")) = estado;
        mesas.FieldByName(QStringLiteral("TotNeto")) = TextoNumero(totNeto);
        // Uses the discount already stored in the row: 12000 with DesctoPesos 1200 leaves 10800. A
        // new discount must therefore be stored by AplicaDescuentoMesa before this call.
        mesas.FieldByName(QStringLiteral("Consumo")) =
            TextoNumero(totNeto - NumeroTexto(mesas.FieldByName(QStringLiteral("DesctoPesos")).AsString(), nDecimales));
        mesas.FieldByName(QStringLiteral("Atendida")) = QStringLiteral("1");
    });
}

// With Campo2 "1" valor is a percentage of base, so 10 on 15000 stores 1500; otherwise valor is
// the amount itself and base is not used. TotNeto and Consumo are left alone here.
void AplicaDescuentoMesa(double valor, double base)
{
    if (!UbicaMesaActual())
        return;
    TTable& mesas = Dt1->TMesas;
    EscribeFila(mesas, false, [&] {
        mesas.FieldByName(QStringLiteral("Descto")) = TextoNumero(valor);
        mesas.FieldByName(QStringLiteral("DesctoPesos")) =
            TextoNumero(Campo2 == u"1" ? RedondeaEntero(base * valor / 100) : valor);
    });
}

// Sets both totals to the same amount, with no discount taken off, on the table given instead of
// the current one. The state and the stored discount stay.
void FijaTotalMesa(const QString& salon, const QString& mesa, double monto)
{
    if (!UbicaMesa(salon, mesa))
        return;
    TTable& mesas = Dt1->TMesas;
    EscribeFila(mesas, false, [&] {
        mesas.FieldByName(QStringLiteral("TotNeto")) = TextoNumero(monto);
        mesas.FieldByName(QStringLiteral("Consumo")) = TextoNumero(monto);
    });
}

void LimpiaMesa(const QString& estado)
{
    // Checked before the row is looked for, so a wrong state throws even when the table does not
    // exist.
    if (estado != EstadoMesa::Libre && estado != EstadoMesa::FueraDeServicio)
        throw std::invalid_argument(
            QStringLiteral("Una mesa solo se libera (\"0\") o se deja fuera de servicio (\"3\"), no \"%1\".")
                .arg(estado)
                .toStdString());
    if (!UbicaMesaActual())
        return;
    LimpiaMesaUbicada(SalonActual, estado);
    Dt1->TMesas.Refresh();
}

// Frees the current table and, when it is grouped or paid, each table named in its AgrupaMesas.
void LiberaMesas()
{
    // The group is freed whole or not at all.
    TransaccionDatos transaccion(PathDatos);
    if (!UbicaMesaActual())
        return;
    const QString libre = EstadoTrasOperacion(OperacionMesa::Libera, {});
    const QString estado = Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString();
    if (estado == EstadoMesa::Agrupada || estado == EstadoMesa::Pagada) {
        // Copied before the loop, which moves the cursor and clears this very field on the rows it
        // frees.
        QString lista = Dt1->TMesas.FieldByName(QStringLiteral("AgrupaMesas")).AsString();
        while (!lista.isEmpty()) {
            // Each call takes one code off the front of the list, which is what ends the loop:
            // "12,13" yields 12, then 13. Blank entries and codes without a row are skipped.
            const QString codigo = ExtraeToken(lista, QStringLiteral(","));
            if (!codigo.isEmpty() && UbicaMesa(SalonActual, codigo))
                LimpiaMesaUbicada(SalonActual, libre);
        }
    }
    // The loop may have left the cursor on another table of the group, so the current one is
    // located again. It is freed here whether or not the list named it.
    if (UbicaMesaActual())
        LimpiaMesaUbicada(SalonActual, libre);
    transaccion.Confirma();
    Dt1->TMesas.Refresh();
}

// Resets IndexAgrupa alone; the state and the AgrupaMesas list of the row are not touched.
void DesagrupaMesa()
{
    if (!UbicaMesaActual())
        return;
    EscribeFila(Dt1->TMesas, false,
                [] { Dt1->TMesas.FieldByName(QStringLiteral("IndexAgrupa")) = QStringLiteral("0"); });
}

// Counts by exclusion: the tables whose Abierta is not Libre, so paid and out-of-service ones are
// included.
QString CuentaMesasAbiertas()
{
    return QString::number(CuentaFilasDistintas(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Abierta"),
                                                EstadoMesa::Libre));
}

// Adds the current table's account to the log given. The transaction is opened on the log's own
// database, where the number is taken and the row written, and a missing table adds nothing.
void RegistraCuentaMesa(TTable& log)
{
    TransaccionDatos transaccion(log.DatabaseName);
    if (!UbicaMesaActual())
        return;
    TTable& mesas = Dt1->TMesas;
    const auto M = [&](const char* campo) { return mesas.FieldByName(QLatin1String(campo)).AsString(); };
    const QString folio = M("FolioCierre");
    const QString nCajaCierre = NCajaCierreActual();
    TTable& pg = Dt1->TPGenerales;
    pg.First();
    const QString fechaApta = pg.FieldByName(QStringLiteral("FechaApta")).AsString();
    // The same field is read as a date as well, since Ano and Mes are taken from the working date
    // and not from the clock.
    const QDate diaApta = pg.FieldByName(QStringLiteral("FechaApta")).AsDate();
    const QString folioApta = pg.FieldByName(QStringLiteral("FolioApta")).AsString();
    // Numbered within one salon, table and folio, so an account logged again under its folio gets
    // a further NCierre. The base name drops the folder and extension TableName may carry.
    const qint64 nCierre =
        SiguienteNumero(log.DatabaseName, QFileInfo(log.TableName).completeBaseName(), QStringLiteral("NCierre"),
                        {QStringLiteral("Salon"), QStringLiteral("Numero"), QStringLiteral("FolioCierre")},
                        {SalonActual, MesaActual, folio});
    const auto F = [&](const char* campo) { return log.FieldByName(QLatin1String(campo)); };
    EscribeFila(log, true, [&] {
        F("Salon") = SalonActual;
        F("Numero") = MesaActual;
        F("FolioCierre") = folio;
        F("NCierre") = nCierre;
        F("Fecha") = fechaApta;
        F("Ano") = QString::number(diaApta.year());
        F("Mes") = QString::number(diaApta.month());
        F("Hora") = M("TimeOpen");
        F("FechaCie") = QDate::currentDate();
        F("HoraCie") = EscribeHoraLarga(QTime::currentTime());
        F("NCajaCierre") = nCajaCierre;
        F("FolioApta") = folioApta;
        F("Cajero") = CajaActual;
        F("Garzon") = M("Garzon");
        F("Descto") = M("Descto");
        F("DesctoPesos") = M("DesctoPesos");
        F("TotNeto") = QString::number(EnteroTexto(M("TotNeto")));
        // Total is the amount after the discount, which Mesas keeps in Consumo; TotNeto above is
        // the one before it.
        F("Total") = QString::number(EnteroTexto(M("Consumo")));
        F("LocalVta") = LocalVta;
        F("FecUpD") = QDate::currentDate();
    });
    transaccion.Confirma();
}

// Records the current row of lineas as eliminated, without deleting it, so the call has to come
// while that row is still current. Folio and Garzon are taken from the current table and stay
// empty when it is not found.
void GrabaEliminacion(TTable& lineas, const QString& mesa, const QString& motivo, const QString& administrador)
{
    TTable& e = Dt1->TEliminados;
    const QDate fecha = FechaTrabajo();
    // Read once, so Hora and HoraCie hold the same time.
    const QString hora = EscribeHoraLarga(QTime::currentTime());
    TransaccionDatos transaccion(PathDatos);
    QString folio, garzon;
    if (UbicaMesaActual()) {
        folio = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
        garzon = Dt1->TMesas.FieldByName(QStringLiteral("Garzon")).AsString();
    }
    const QString nCajaCierre = NCajaCierreActual();
    // Taken inside the transaction that also writes the row, which ties the number to its use.
    const qint64 secuencia = SiguienteNumero(PathDatos, QStringLiteral("Eliminados"), QStringLiteral("Secuencia"));
    EscribeFila(e, true, [&] {
        e.FieldByName(QStringLiteral("Secuencia")) = secuencia;
        e.FieldByName(QStringLiteral("Salon")) = SalonActual;
        e.FieldByName(QStringLiteral("Numero")) = mesa;
        e.FieldByName(QStringLiteral("Codigo")) = CampoTexto(lineas, QStringLiteral("Codigo"));
        e.FieldByName(QStringLiteral("Fecha")) = fecha;
        e.FieldByName(QStringLiteral("Hora")) = hora;
        e.FieldByName(QStringLiteral("FechaCie")) = EscribeFechaCorta(fecha);
        e.FieldByName(QStringLiteral("HoraCie")) = hora;
        e.FieldByName(QStringLiteral("NCajaCierre")) = nCajaCierre;
        e.FieldByName(QStringLiteral("FolioCierre")) = folio;
        e.FieldByName(QStringLiteral("Administrador")) = administrador;
        e.FieldByName(QStringLiteral("Garzon")) = garzon;
        for (const char* campo : {"Descrip", "Cantidad", "Precio", "Descto", "Total"})
            e.FieldByName(QLatin1String(campo)) = CampoTexto(lineas, QLatin1String(campo));
        e.FieldByName(QStringLiteral("CodElim")) = motivo;
    });
    transaccion.Confirma();
}

// Returns quietly while the table is still the one the screen loaded, and throws EMesaLiberada
// otherwise. The state alone would not do: a table freed and opened again elsewhere is not Libre,
// but its FolioCierre differs from folioCargado.
void VerificaFolioMesaActual(const QString& folioCargado)
{
    if (!UbicaMesaActual())
        throw EMesaLiberada(QStringLiteral("La mesa %1 ya no existe.").arg(MesaActual));
    TTable& m = Dt1->TMesas;
    if (MesaLibre(m.FieldByName(QStringLiteral("Abierta")).AsString()) ||
        m.FieldByName(QStringLiteral("FolioCierre")).AsString() != folioCargado)
        throw EMesaLiberada(
            QStringLiteral("La mesa %1 fue cerrada o liberada en otra estacion. Verifique.").arg(MesaActual));
}
