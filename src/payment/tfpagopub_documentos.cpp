// The payment screen's way out: going back or leaving without paying, and
// closing the sale with its document (the receipt, a manual receipt or none,
// paying a sale already closed, the invoice and the current account).
#include "payment/tfpagopub.h"
#include "payment/tfpagopub_detalle.h"

#include "core/cuentamesa.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/cierrepago.h"
#include "payment/tffacturamanual.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TFPagoPub::BitAtrasClick()
{
    reemplaza_ = true;
    PagoMultiple = false;
    PnPagado->hide();
    PnDocumento->hide();
    PnTeclado->show();
    Teclado.enter->show();
    BitAtras->hide();
    HabilitaPagos(true);
    stPagado->setText(tfpagopub_detail::Miles(tfpagopub_detail::Lee(EdClave->text())));
    // The cash selected again takes the amount in the field, not the one a
    // refused Enter left as tendered.
    stCancelado->setText(FormateaNumero(EdClave->text(), nDecimales));
    BitEfectivoClick();
    SumaTotales();
}

void TFPagoPub::AnotaPagado()
{
    // What the counter and delivery tickets print as paid and as change: a
    // card, a transfer or a voucher hands nothing back (what it pays above
    // the amount due is a tip, shown as "Total Propina:").
    AuxPago1 = stPagado->text();
    AuxPago2 = LbVuelto->text() == u"Vuelto al Cliente:" ? StVuelto->text() : QStringLiteral("0");
}

void TFPagoPub::Cierra()
{
    cerrando_ = true;
    done(QDialog::Accepted);
}

void TFPagoPub::BitSalirClick()
{
    Parametro24 = QStringLiteral("0");
    Cierra();
}

void TFPagoPub::btModificaClick()
{
    Parametro24 = QStringLiteral("M");
    Cierra();
}

void TFPagoPub::closeEvent(QCloseEvent* e)
{
    if (!cerrando_)
        EjecutaProtegido([this] { BitSalirClick(); });
    QDialog::closeEvent(e);
}

void TFPagoPub::reject()
{
    // Escape does not leave the sale half-decided: only the screen's buttons
    // close it, each saying what became of the sale.
    if (cerrando_)
        QDialog::reject();
}

// ---------------------------------------------------------------------------
// The receipt

void TFPagoPub::BitBoletaClick()
{
    using namespace tfpagopub_detail;
    iPropina = MontoPropina();
    // Discounts given as a percentage are capped at 50 %.
    if (EnteroTexto(sTipoDescto->text()) > 50) {
        Parametro24 = QStringLiteral("0");
        Mensajes::Aviso(QStringLiteral("** ATENCION **\n\r\n\rDescuento no puede exceder el 50%. Verifique..."));
        PagoMultiple = false;
        Cierra();
        return;
    }
    FijaPagoMostrado();
    if (!FormaPagoElegida())
        return;
    DoctoVentaEmitido = QStringLiteral("1");
    // Until the close has committed the caller must not take the sale as paid.
    const QString preset = Parametro24;
    Parametro24 = QStringLiteral("0");
    if (EmiteBolFi != u"1" && !ValidaAperturaGabeta()) {
        Parametro24 = preset;
        return;
    }

    const VentaBoleta venta = DatosVenta();

    PnProgreso->show();
    LbProgreso->setText(QStringLiteral("Grabando documento de Venta . . ."));
    bool emitida = false;
    EjecutaProtegido([&] {
        EmiteBoletaVenta(venta);
        emitida = true;
    });
    PnProgreso->hide();
    if (!emitida)
        return;   // nothing of the sale was written; the screen stays open
    Parametro24 = QStringLiteral("1");
    AnotaPagado();
    LbProgreso->setText(QStringLiteral("Imprimiendo documento . . ."));
    PagoMultiple = false;
    Parametro23 = QStringLiteral("1");
    Cierra();
}

bool TFPagoPub::FormaPagoElegida()
{
    double pagos = 0;
    for (const auto& [codigo, monto] : LeeTextoPago(DetallePago))
        pagos += monto;
    if (MontoAPago() > 0 && pagos <= 0) {
        Mensajes::Aviso(QStringLiteral("** ATENCION **\n\r\n\rDebe seleccionar la forma de pago. Verifique..."));
        return false;
    }
    return true;
}

VentaBoleta TFPagoPub::DatosVenta()
{
    using namespace tfpagopub_detail;
    VentaBoleta venta;
    venta.aPago = stApago->text();
    venta.totalBruto = MontoTotal();
    venta.descuento = MontoDescuentoMostrado();
    venta.tipoDescuento = sTipoDescto->text();
    venta.propina = iPropina;
    venta.montoPagado = Lee(stCancelado->text());
    venta.vuelto = LbVuelto->text() == u"Vuelto al Cliente:" ? Lee(StVuelto->text())
                                                              : Lee(StVuelto->text()) - Lee(MontoIngresado);
    if (TipoVentaPago == u"3") {
        venta.lineas = CuentaSeparada == u"1" && TablaActual ? TablaActual : &Dt1->TComanda;
        venta.verificaLineas = mesaCompleta_;
        venta.lineasCargadas = lineasCargadas_;
    }
    venta.documento = DataSetInforme;
    if (!venta.documento) {
        // Without the caller's lines, the document lists the table's own.
        lineasMesa_ = std::make_unique<CursorPropio>(PathDatos, QStringLiteral("Comanda"),
                                                     QStringLiteral("Salon;Numero;Codigo;Secuencia"));
        lineasMesa_->tabla.SetRange({SalonActual, MesaActual});
        venta.documento = &lineasMesa_->tabla;
    }
    if (!venta.lineas)
        venta.lineas = venta.documento;
    return venta;
}

// ---------------------------------------------------------------------------
// Manual receipt, paying a closed sale

bool TFPagoPub::SoloPaga() const { return Parametro32 == u"VtaDeliverySoloPaga"; }

void TFPagoPub::BitRegSnBoletaClick()
{
    DoctoVentaEmitido = QStringLiteral("1");
    FijaPagoMostrado();
    if (SoloPaga()) {
        if (!SoloPagaDirecta())
            return;   // the failure was shown; the screen stays open
        AnotaPagado();
        Parametro32 = QStringLiteral("DeliveryPagado");
        PagoMultiple = false;
        Cierra();
        return;
    }
    if (!FormaPagoElegida())
        return;
    RegPagoSinDocFiscal();
}

void TFPagoPub::RegPagoSinDocFiscal()
{
    iPropina = MontoPropina();
    const QString preset = Parametro24;
    Parametro24 = QStringLiteral("0");
    if (!ValidaAperturaGabeta()) {
        Parametro24 = preset;
        return;
    }
    const VentaBoleta venta = DatosVenta();
    PnProgreso->show();
    LbProgreso->setText(QStringLiteral("Grabando datos Caja . . ."));
    bool registrada = false;
    EjecutaProtegido([&] {
        RegistraPagoSinDocumento(venta);
        registrada = true;
    });
    PnProgreso->hide();
    if (!registrada)
        return;   // nothing of the sale was written
    Parametro24 = QStringLiteral("1");
    LbProgreso->setText(QStringLiteral("Grabando documentos de pago . . ."));
    AnotaPagado();
    BitRegSnBoleta->setEnabled(false);
    DocumentoEmitido = QStringLiteral("1");
    PagoMultiple = false;
    Parametro23 = QStringLiteral("1");
    Cierra();
}

bool TFPagoPub::SoloPagaDirecta()
{
    using namespace tfpagopub_detail;
    PagoVentaCerrada pago;
    pago.tipoVenta = TipoVentaPago;
    pago.folio = Parametro9;
    pago.fecha = Parametro27;
    pago.descuento = MontoDescuentoMostrado();
    pago.propina = MontoPropina();
    pago.fPago = DetallePago;
    pago.montoPagado = Lee(stCancelado->text());
    pago.vuelto = LbVuelto->text() == u"Vuelto al Cliente:" ? Lee(StVuelto->text())
                                                             : Lee(StVuelto->text()) - Lee(MontoIngresado);
    bool pagada = false;
    EjecutaProtegido([&] {
        PagaVentaCerrada(pago);
        pagada = true;
    });
    return pagada;
}

// ---------------------------------------------------------------------------
// Invoice and current account

void TFPagoPub::BitFacturaClick()
{
    DoctoVentaEmitido = QStringLiteral("1");
    FijaPagoMostrado();
    const QString p23 = Parametro23;
    const QString tipoFolio = TipoVentaFolio;
    const bool mesa = TipoVentaPago == u"3";
    DocumentoEmitido = QStringLiteral("0");
    Parametro23 = QStringLiteral("1");
    TipoVentaFolio = mesa ? QStringLiteral("3") : QStringLiteral("1");
    FacturaDeVenta = QStringLiteral("0");
    Parametro33 = mesa ? RellenaCeros(Parametro23, 8) : Parametro23;
    Parametro11 = QStringLiteral("F");
    iPropina = MontoPropina();
    Parametro24 = QStringLiteral("0");
    {
        TFFacturaManual factura(this);
        // The table's order is closed with its invoice, in the invoice's
        // transaction: an invoice not issued leaves the table as it was.
        if (mesa) {
            const QString pago = DetallePago;
            const double propina = iPropina;
            const std::optional<FirmasComanda> cargadas =
                mesaCompleta_ ? std::optional<FirmasComanda>(lineasCargadas_) : std::nullopt;
            factura.AlGrabar = [pago, propina, cargadas](const QString& numero) {
                CierraMesaFacturada(numero, pago, propina, cargadas);
                return true;
            };
        }
        Formas::EjecutaModal(&factura);
    }
    PnProgreso->hide();
    Parametro24 = DocumentoEmitido == u"1" ? QStringLiteral("1") : QStringLiteral("0");
    if (DocumentoEmitido == u"1")
        AnotaPagado();
    Parametro23 = p23;
    TipoVentaFolio = tipoFolio;
    PagoMultiple = false;
    Cierra();
}

void TFPagoPub::BitOtrosClick()
{
    using namespace tfpagopub_detail;
    const bool mesa = TipoVentaPago == u"3";
    const QString p23 = Parametro23;
    const QString tipoFolio = TipoVentaFolio;
    if (mesa) {
        TipoVentaFolio = QStringLiteral("3");
    } else {
        TipoVentaFolio = QStringLiteral("1");
        Parametro33 = ParametroGeneral(QStringLiteral("FolioVtaDta"));
    }
    const double monto = Lee(stCancelado->text());
    DetallePago = EscribeTextoPago({{QStringLiteral("11"), monto}});
    stTipoPago->setText(QStringLiteral("Cta.Cte."));
    DebitoEfe = DebitoChe = DebitoTar = DebitoDeb = DebitoRst = 0;
    PagoUber = PagoPedidosYa = PagoRappy = 0;
    DebitoOtd = monto;
    FacturaDeVenta = QStringLiteral("0");
    DocumentoEmitido = QStringLiteral("0");
    Parametro11 = QStringLiteral("C");
    iPropina = MontoPropina();
    const QString preset = Parametro24;
    Parametro24 = QStringLiteral("0");
    {
        TFFacturaManual cargo(this);
        // The account is charged what the sale is paid with.
        cargo.FijaTotal(monto);
        const VentaBoleta venta = DatosVenta();
        cargo.AlGrabar = [venta, mesa](const QString&) {
            // The drawer opens as for a manual receipt; a drawer that does
            // not answer stops the charge before anything stays written.
            if (!ValidaAperturaGabeta())
                return false;
            RegistraPagoSinDocumento(venta);
            // The charge names the folio the direct sale was closed under.
            if (!mesa)
                Parametro33 = FolioVenta;
            return true;
        };
        Formas::EjecutaModal(&cargo);
    }
    const bool cargado = DocumentoEmitido == u"1";
    Parametro24 = cargado ? preset : QStringLiteral("0");
    if (cargado)
        AnotaPagado();
    Parametro23 = p23;
    TipoVentaFolio = tipoFolio;
    stApago->setText(Miles(MontoTotal() - MontoDescuentoMostrado() + MontoPropina()));
    // The caller finds the current account as the payment form.
    DetallePago = EscribeTextoPago({{QStringLiteral("10"), monto}});
    stTipoPago->setText(QStringLiteral("Cta.Cte"));
    DebitoEfe = DebitoChe = DebitoTar = DebitoDeb = DebitoRst = 0;
    DebitoOtd = monto;
    LbProgreso->setText(QStringLiteral("Grabando documentos de pago . . ."));
    PagoMultiple = false;
    Cierra();
}
