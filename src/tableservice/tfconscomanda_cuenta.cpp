// The table console's account: closing and freeing the table, the other
// operations (splitting, moving, guests, waiter), the pre-bills and the
// charge (receipt, cash, no charge, invoice).
#include "tableservice/tfconscomanda.h"
#include "tableservice/tfconscomanda_detalle.h"

#include "core/caja_base.h"
#include "core/cierre.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/vales.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "tableservice/tfagregacomensal.h"
#include "tableservice/tfcambiogarzon.h"
#include "tableservice/tfseparacuentas.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// With limpia "S" the table is freed through LiberaMesas and estado is not used; with any other
// value only the Abierta field is set to estado and the order lines are left for the caller. A
// folio that differs from the one loaded throws EMesaLiberada on both routes, but the check for
// unknown lines runs only when freeing. If the table row cannot be found it returns without
// confirming anything.
void TFConsComanda::CierraMesa(const QString& estado, const QString& limpia)
{
    using namespace tfconscomanda_detail;
    TransaccionDatos transaccion(PathDatos);
    if (!UbicaMesaActual())
        return;
    if (Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString() != folioCargado_)
        throw EMesaLiberada(
            QStringLiteral("La mesa %1 fue cerrada o liberada en otra estacion. Verifique.").arg(MesaActual));
    if (limpia != u"S") {
        EscribeFila(Dt1->TMesas, false, [&] { Dt1->TMesas.FieldByName(QStringLiteral("Abierta")) = estado; });
    } else {
        // An order another station saved since this console loaded the
        // table is not thrown away with it.
        CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), kIndiceComanda);
        // Compares by Secuencia against the lines read at load, so one unknown line is enough to
        // stop the close. A caller that has already deleted the order, as BitNoCobraClick does,
        // finds the range empty and passes.
        comanda.tabla.SetRange({SalonActual, MesaActual});
        for (comanda.tabla.First(); !comanda.tabla.Eof(); comanda.tabla.Next())
            if (!firmaCargada_.contains(comanda.tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt()))
                throw EMesaLiberada(
                    QStringLiteral("La mesa %1 recibio un pedido en otra estacion. No se cerro.").arg(MesaActual));
        LiberaMesas();
    }
    transaccion.Confirma();
}

void TFConsComanda::BitCierraClick()
{
    // The "0" has no effect here because "S" takes the freeing branch. If CierraMesa throws,
    // neither the buttons nor accept() below are reached and the console stays open.
    CierraMesa(QStringLiteral("0"), QStringLiteral("S"));
    if (!Temporal.IsEmpty()) {
        BitNoCobra->setEnabled(false);
        BitCierra->setEnabled(false);
    }
    accept();
}

void TFConsComanda::TodoDeshabilitado()
{
    // findChildren searches recursively, so the buttons inside the Otros, removal and partial-bill
    // panels are disabled too. BitSalir is explicitly enabled, which leaves a way out whatever its
    // state was before.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setEnabled(b == BitSalir);
}

void TFConsComanda::BitSalirClick() { reject(); }

// ---------------------------------------------------------------------------
// Otros

void TFConsComanda::BitOtrosClick()
{
    PnOtros->show();
    PnOtros->raise();
}

void TFConsComanda::BitVolverClick() { PnOtros->hide(); }

void TFConsComanda::BitSeparaCtaClick()
{
    // CuentaSeparada is "1" only while the split dialog runs and goes back to "0" before the order
    // is reloaded.
    CuentaSeparada = QStringLiteral("1");
    MuestraForma<TFSeparaCuentas>();
    CuentaSeparada = QStringLiteral("0");
    PnOtros->hide();
    PnCierre->show();
    PnCierre->raise();
    CargaComanda();
    accept();
}

void TFConsComanda::BitMoverClick()
{
    using namespace tfconscomanda_detail;
    if (!Comandos::Existe(kFormaTraspaso))
        return;
    // The move screen takes its input from globals, so the table and total labels are copied
    // before it runs. The console then closes, since the lines it loaded may no longer be those of
    // the table.
    Parametro22 = StMesa->text();
    Parametro16 = StCmo->text();
    Comandos::Ejecuta(kFormaTraspaso);
    accept();
}

void TFConsComanda::BitAgreComClick()
{
    // Parametro22 and Parametro12 are borrowed to pass the table and its covers to the dialog,
    // then put back. If the table is not found, Parametro12 goes in with the value it already had.
    const QString p22 = Parametro22;
    const QString p12 = Parametro12;
    Parametro22 = StMesa->text();
    if (UbicaMesaActual())
        Parametro12 = stComensal->text();
    MuestraForma<TFAgregaComensal>();
    Parametro22 = p22;
    Parametro12 = p12;
}

void TFConsComanda::btCambiaGarzonClick()
{
    // Held until the method returns, so it spans both the password request and the waiter dialog;
    // the session is put back on the early return as well.
    const ComandosMenu::SesionGuardada sesion;
    if (!ComandosMenu::AutorizaClave(QStringLiteral("A:J")))
        return;
    MuestraForma<TFCambioGarzon>();
}

void TFConsComanda::btLiberarClick()
{
    // Only undoes the grouping: the order, the table state and this dialog are left as they are,
    // and the console stays open.
    DesagrupaMesa();
    Mensajes::Informa(QStringLiteral("Mesa liberada.."));
}

// ---------------------------------------------------------------------------
// Pre-bills

bool TFConsComanda::PrintPreCuenta(const QString& selector, bool sinCobro)
{
    // Lines print in Secuencia order whatever order the grid was using, and the previous index is
    // put back afterwards. The result matters: BitCntaTotalClick and BitNoCobraClick record
    // nothing when it is false.
    const QString indice = Temporal.IndexFieldNames();
    Temporal.SetIndexFieldNames(QStringLiteral("Secuencia"));
    Temporal.First();
    const bool impreso = ImprimeVale(ImpValPto, selector, {}, Parametro1, QStringLiteral("3"), {}, {}, {}, sinCobro,
                                     Temporal, true, true);
    Temporal.SetIndexFieldNames(indice);
    return impreso;
}

void TFConsComanda::BitImpCntaClick()
{
    // An order with no lines has nothing to print, so the offer is to free the table instead.
    // VerificaMesaCargada runs inside the transaction, so a table that changed since loading
    // throws before LimpiaMesa is reached.
    if (Temporal.IsEmpty()) {
        if (Mensajes::Muestra(QStringLiteral("Cierra esta mesa...?"), QStringLiteral("Confirmacion"),
                              Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) == Mensajes::Ok) {
            TransaccionDatos transaccion(PathDatos);
            VerificaMesaCargada(true);
            LimpiaMesa(EstadoMesa::Libre);
            transaccion.Confirma();
        }
    } else if (ParametroGeneral(QStringLiteral("CmdParcial")) == u"1") {
        PnParcial->show();
        PnParcial->raise();
    } else {
        // Without the CmdParcial setting there is no choice to offer, and the full pre-bill runs
        // as if its button had been pressed.
        CuentaParcial = QStringLiteral("0");
        BitCntaTotalClick();
    }
    DesagrupaMesa();
}

void TFConsComanda::BitRetornaClick() { PnParcial->hide(); }

void TFConsComanda::BitCntaParcialClick()
{
    // Unlike the full pre-bill, this route calls neither RegistraCuentaMesa nor FijaEstadoMesa,
    // and it closes the console whatever PrintPreCuenta returns.
    CuentaParcial = QStringLiteral("1");
    PrintPreCuenta(QStringLiteral("CARGA"), false);
    accept();
}

void TFConsComanda::BitCntaTotalClick()
{
    using namespace tfconscomanda_detail;
    CuentaParcial = QStringLiteral("0");
    if (NumeroTexto(MaxDescto, nDecimales) > 0 && Comandos::Existe(kFormaDescuento)) {
        // Parametro26 is reset first because "1" on return is what tells that a discount was
        // accepted; a "1" left from before would apply one nobody chose.
        Parametro26 = QStringLiteral("0");
        MontoDescuento = 0;
        Parametro13 = QStringLiteral("0");
        if (UbicaMesaActual()) {
            const QString estado = Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString();
            // Only outside states "0", "6" and "3" is the discount stored on the table offered
            // again through Parametro13; in those three the dialog starts from "0".
            if (estado != u"0" && estado != u"6" && estado != u"3") {
                itDescto = NumeroTexto(Dt1->TMesas.FieldByName(QStringLiteral("Descto")).AsString(), nDecimales);
                Parametro13 = TextoNumero(itDescto);
            }
        }
        {
            // The block ends the guard as soon as the dialog returns, so a user authorised there
            // is not still logged in when the pre-bill prints.
            const ComandosMenu::SesionGuardada sesion;
            Comandos::Ejecuta(kFormaDescuento);
        }
        if (Parametro26 == u"1") {
            itDescto = MontoDescuento;
            // The discount is worked out on stCmo2, the total before discount, so asking for the
            // pre-bill twice does not discount an already reduced amount.
            AplicaDescuentoMesa(itDescto, NumeroTexto(stCmo2->text(), nDecimales));
            SumaComanda();   // the charge that may follow takes the discount
        }
    }
    PnParcial->hide();
    // The pre-bill prints before the write lock is taken (no station waits on
    // this printer); one that does not print leaves nothing logged.
    if (!PrintPreCuenta(QStringLiteral("CARGA"), false))
        return;
    {
        // Logged and the table marked in one go, while it still holds what
        // was printed.
        TransaccionDatos transaccion(PathDatos);
        VerificaMesaCargada(true);
        RegistraCuentaMesa(Dt1->TCmdImprsa);
        FijaEstadoMesa(EstadoMesa::PreCuenta, stCmo2->text());
        transaccion.Confirma();
    }
    // Set only after the transaction is confirmed, so a failed check leaves the state held in
    // memory unchanged.
    Parametro9 = EstadoMesa::PreCuenta;
    if (CobroAutomatico == u"1")
        BitImpBoletaClick();
    MontoDescuento = 0;
    ComentarioLinea.clear();
    itDescto = 0;
    accept();
}

// ---------------------------------------------------------------------------
// Charging

void TFConsComanda::BitImpBoletaClick()
{
    using namespace tfconscomanda_detail;
    // This also stops the automatic charge from BitCntaTotalClick, before any button or global is
    // touched.
    if (TipoEmpleadoConsola == u"A")
        return;
    BitImpBoleta->setEnabled(false);
    BitNoCobra->hide();
    BitAtras->setEnabled(true);
    StLDetalle->hide();

    const QString descuentoAntes = Parametro28;
    Parametro12 = lbCodCajero->text();
    Parametro16.clear();
    Parametro31.clear();
    // Doubles as the answer: it goes in as "1", and any other value after the payment screen means
    // the charge was abandoned.
    Parametro24 = QStringLiteral("1");
    Parametro28 = QString::number(qint64(RedondeaEntero(descuento_)));
    // The payment screen gets the total before discount here and the discount apart in
    // Parametro28. With neto_ 9000 and descuento_ 1000, Parametro28 is "1000" and this is the text
    // of 10000.
    Parametro25 = TextoNumero(neto_ + RedondeaEntero(descuento_));
    DataSetInforme = &Temporal;
    if (UbicaMesaActual()) {
        TipoVentaPago = QStringLiteral("3");
        FolioVenta = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
    }
    // Its destructor runs on every exit, exceptions included. DataSetInforme points at this
    // dialog's own Temporal and must not stay set once the charge is over.
    struct Restaura {
        QString valor;
        ~Restaura()
        {
            Parametro28 = valor;
            DataSetInforme = nullptr;
        }
    } restaura{descuentoAntes};

    if (CierreAutomatico == u"1") {
        CobroEnEfectivo();
        return;
    }
    if (!Comandos::Existe(kFormaPago))
        return;
    Comandos::Ejecuta(kFormaPago);
    if (Parametro24 != u"1") {
        // Left without paying, whichever way the payment screen was closed:
        // the console is as it was before "Cobra Consumo", ready to charge.
        BitNoCobra->show();
        StLDetalle->show();
        Disponibilidad();
        return;
    }
    // Closing automatically frees the table and accepts the dialog; otherwise it is only marked
    // paid and keeps its row occupied. accept() does not leave this method, so the steps below run
    // in both cases.
    if (ParametroGeneral(QStringLiteral("CierraAutoMesa")) == u"1") {
        BitCierraClick();
    } else {
        CierraMesa(EstadoMesa::Pagada, QStringLiteral("N"));
        Parametro9 = EstadoMesa::Pagada;
    }
    BitModifica->setEnabled(false);
    // Comes after CierraMesa, whose freeing branch compares the stored lines with those loaded.
    BorraComandaMesa(SalonActual, MesaActual);
    PnCierre->hide();
    DocumentoEmitido = QStringLiteral("1");
    if (Parametro9 == EstadoMesa::Pagada) {
        // The console stays on a paid table as it would load it now: its lines
        // are gone with the sale, and only closing the table is left to do.
        CargaComanda();
        SumaComanda();
        RefrescaGrilla();
        Disponibilidad();
    }
}

void TFConsComanda::CobroEnEfectivo()
{
    TipoDocVenta = QStringLiteral("Boleta");
    // The rounded net is the single amount used for the document, the cash total and the cash
    // movement, so they agree. A net of zero or less leaves before the transaction opens and no
    // number is taken.
    const double neto = RedondeaEntero(neto_);
    if (neto <= 0)
        return;
    const double montoDescuento = MontoDescuento;
    // MontoDescuento is overwritten below with the rounded discount for this document; the
    // caller's value returns on any exit, also when a check throws.
    struct Restaura {
        double valor;
        ~Restaura() { MontoDescuento = valor; }
    } restaura{montoDescuento};

    // Number, document, stock, closing, deletion of the order, cash movement and table state are
    // confirmed together at the end. VerificaMesaCargada comes first so that a table changed
    // elsewhere throws before a number is consumed.
    TransaccionDatos venta(PathDatos);
    VerificaMesaCargada(true);
    // This sale is paid in cash, whole: no amount of an earlier payment
    // counts here.
    DebitoEfe = neto;
    DebitoChe = DebitoTar = DebitoDeb = DebitoOtd = DebitoRst = 0;
    PagoUber = PagoPedidosYa = PagoRappy = 0;
    MontoDescuento = RedondeaEntero(descuento_);
    TipoVentaPago = QStringLiteral("3");

    QString numero;
    if (ManejaObs == u"1") {
        if (UbicaCajaActual()) {
            // The field is reread so the number is the current one and not a value read earlier;
            // it is taken before IncrementaBoleta moves the counter on.
            Dt1->TCaja.RefrescaCampos({QStringLiteral("Boleta")});
            numero = QString::number(Dt1->TCaja.FieldByName(QStringLiteral("Boleta")).AsLargeInt());
        }
        IncrementaBoleta();
    } else {
        numero = QString::number(TomaContador(PathDatos, QStringLiteral("PGenerales"), QStringLiteral("Boleta")));
    }
    // Padded to eight digits: 57 becomes "00000057".
    numero = RellenaCeros(numero, 8);
    const QString fPago = QStringLiteral("01:") + TextoNumero(neto) + u':';
    // numero is replaced by what RegistraDocumento returns, and the table closing below must carry
    // that one, not the number first proposed.
    numero = RegistraDocumento(CodigoBoleta, numero, neto, TextoNumero(MontoDescuento), neto);

    CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), tfconscomanda_detail::kIndiceComanda);
    comanda.tabla.SetRange({SalonActual, MesaActual});
    ActualizaInvComanda(comanda.tabla);
    // The range is set again because the stock update has already used this cursor. Both passes
    // need the lines, so BorraComandaMesa can only follow them.
    comanda.tabla.SetRange({SalonActual, MesaActual});
    GrabaCierreMesa(CajaActual, numero, fPago, comanda.tabla, 0, false);
    BorraComandaMesa(SalonActual, MesaActual);
    GrabaMovCaja(neto, 0);
    if (UbicaMesaActual())
        LimpiaMesa(EstadoMesa::Libre);
    venta.Confirma();
    DocumentoEmitido = QStringLiteral("1");
    TodoDeshabilitado();
}

void TFConsComanda::BitNoCobraClick()
{
    // The administrator authorises this close (its ticket names him); the
    // cashier working the map stays logged in.
    const ComandosMenu::SesionGuardada sesion;
    if (!ComandosMenu::PideClave(QStringLiteral("A")))
        return;
    ModoLlamada.clear();
    HelpConMantencion = 0;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("TipoCortes");
    // The lookup result is emptied first, so a name left by an earlier search cannot be recorded
    // as the reason for this close.
    CodigoHelp.clear();
    NombreHelp.clear();
    MuestraForma<TFHelpTablas>();
    MotivoNoCobro = NombreHelp;
    TipoVentaPago = QStringLiteral("3");
    // The ticket prints before the write lock is taken; one that does not
    // print closes nothing.
    if (!PrintPreCuenta(QStringLiteral("CARGA"), true))
        return;
    {
        TransaccionDatos cierre(PathDatos);
        VerificaMesaCargada(true);
        CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), tfconscomanda_detail::kIndiceComanda);
        comanda.tabla.SetRange({SalonActual, MesaActual});
        // Stock and the no-charge record are done while the order lines still exist. Deleting them
        // before CierraMesa leaves its line check nothing to object to, though its folio check
        // still applies.
        ActualizaInvComanda(comanda.tabla);
        RegistraCuentaMesa(Dt1->TCmdNoCobra);
        BorraComandaMesa(SalonActual, MesaActual);
        CierraMesa(EstadoMesa::Libre, QStringLiteral("S"));
        cierre.Confirma();
    }
    BitNoCobra->setEnabled(false);
    BitCierra->setEnabled(false);
    accept();
}

void TFConsComanda::BitFacturaClick()
{
    using namespace tfconscomanda_detail;
    // Both screens are required before starting, so a folio is never asked for when the invoice
    // cannot follow.
    if (!Comandos::Existe(kFormaFolio) || !Comandos::Existe(kFormaFactura))
        return;
    // These three globals carry values between the two screens and are restored at the end.
    // Parametro23 in particular may hold the closing number this console is showing.
    const QString p23 = Parametro23;
    const QString tipo = TipoVentaFolio;
    const QString p11 = Parametro11;
    Comandos::Ejecuta(kFormaFolio);
    // An empty Parametro23 means no folio was chosen and the invoice is skipped. With type "3", a
    // folio of "123" is handed on as "00000123"; other types pass unchanged.
    if (!Parametro23.isEmpty()) {
        FacturaDeVenta = QStringLiteral("0");
        // A table's closing folio is handed as 8 digits.
        Parametro33 = TipoVentaFolio == u"3" ? RellenaCeros(ExtraeDigitos(Parametro23), 8) : Parametro23;
        Parametro11 = QStringLiteral("F");
        Comandos::Ejecuta(kFormaFactura);
    }
    Parametro23 = p23;
    TipoVentaFolio = tipo;
    Parametro11 = p11;
}
