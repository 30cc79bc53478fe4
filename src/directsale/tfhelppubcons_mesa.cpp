// The counter-sale screen on a table and for a delivery: the delivery mode,
// the table-operations panel PnActMesa and its operations, saving onto the
// selected table (new lines to the kitchen, or the pre-bill with its optional
// automatic charge), and removing saved lines with their log and "Graba
// Cambios".
//
// Every write that depends on what the screen loaded (the table open under
// the same closing folio, its stored lines as they were read) checks it again
// inside its own transaction; what another station saved meanwhile is never
// thrown away.
#include "directsale/tfhelppubcons.h"

#include "core/caja_base.h"
#include "core/cierre.h"
#include "core/cocina.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/cuentamesa.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/vales.h"
#include "directsale/tfhelpdelivery.h"
#include "payment/cierrepago.h"
#include "platform/codificacion.h"
#include "platform/colores.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "tableservice/tfagregacomensal.h"
#include "tableservice/tfcambiogarzon.h"
#include "tableservice/tfinfmesa.h"
#include "tableservice/tfmovereliminar.h"
#include "tableservice/tfmoverproducto.h"
#include "tableservice/tfreservamesa.h"
#include "tableservice/tfseparacuentas.h"
#include "tableservice/vistapedido.h"
#include "tableservice/ventanapedido.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace tfhelppubcons_mesa_detail {

const QString kFin = QStringLiteral("\n\r");

QPushButton* BotonPanel(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {})
{
    return BotonPedido(padre, nombre, texto, ayuda, 10);
}

// Runs a registered screen when it is there.
void Ejecuta(const QString& forma)
{
    if (Comandos::Existe(forma))
        Comandos::Ejecuta(forma);
}

// A failed close or save told to the user, with nothing of it written.
void MuestraFalla(const std::exception& e) { Mensajes::Aviso(QString::fromStdString(e.what())); }

// Lines entered on this screen and not saved yet (Loaded "2").
bool HayNuevas(TTable& t)
{
    bool nuevas = false;
    t.SetIndexFieldNames(LlaveTempPlato);
    for (t.First(); !t.Eof() && !nuevas; t.Next())
        nuevas = CampoTexto(t, QStringLiteral("Loaded")) == u"2";
    t.First();
    return nuevas;
}

}  // namespace tfhelppubcons_mesa_detail

void TFHelpPubCons::CreaPanelMesa()
{
    using namespace tfhelppubcons_mesa_detail;
    PnActMesa = new QFrame(this);
    PnActMesa->setObjectName(QStringLiteral("PnActMesa"));
    PnActMesa->setFrameShape(QFrame::Panel);
    PnActMesa->setFrameShadow(QFrame::Raised);
    PnActMesa->setLineWidth(2);
    PnActMesa->setGeometry(384, 18, 265, 514);
    PintaFondo(PnActMesa, ColorBgr(33023));
    BtAbreMesa = BotonPanel(PnActMesa, "BtAbreMesa", QStringLiteral("Abre Mesa"), QStringLiteral("Abre una Mesa"));
    BitCobrar = BotonPanel(PnActMesa, "BitCobrar", QStringLiteral("Cobrar"));
    BitCierra = BotonPanel(PnActMesa, "BitCierra", QStringLiteral("Cierra Cta"));
    BitJuntar = BotonPanel(PnActMesa, "BitJuntar", QStringLiteral("Juntar Mesas"));
    BitMover = BotonPanel(PnActMesa, "BitMover", QStringLiteral("Mover"));
    BitNoCobra = BotonPanel(PnActMesa, "BitNoCobra", QStringLiteral("No cobrar"));
    btCambiaGarzon = BotonPanel(PnActMesa, "btCambiaGarzon", QStringLiteral("Cam Garzon"));
    bitSeparar = BotonPanel(PnActMesa, "bitSeparar", QStringLiteral("Separa Cta."));
    BitFactura = BotonPanel(PnActMesa, "BitFactura", QStringLiteral("Facturar"));
    BitHabilita = BotonPanel(PnActMesa, "BitHabilita", QStringLiteral("Habilitar"), QStringLiteral("Habilita Mesa"));
    BitMarcaDescto = BotonPanel(PnActMesa, "BitMarcaDescto", QStringLiteral("Marca.Descto"));
    BittotMesas = BotonPanel(PnActMesa, "BittotMesas", QStringLiteral("Total Mesas"));
    btInfo = BotonPanel(PnActMesa, "btInfo", QStringLiteral("Informacion"));
    BitDesHabilita =
        BotonPanel(PnActMesa, "BitDesHabilita", QStringLiteral("Desabilitar"), QStringLiteral("Desabilita Mesa"));
    BitReimp = BotonPanel(PnActMesa, "BitReimp", QStringLiteral("Reimprime"));
    btElimMesa = BotonPanel(PnActMesa, "btElimMesa", QStringLiteral("Elim. Mesa"));
    btLiberar = BotonPanel(PnActMesa, "btLiberar", QStringLiteral("Revisar"));
    BitAgregaPers = BotonPanel(PnActMesa, "BitAgregaPers", QStringLiteral("Persona"));
    btImpMsg = BotonPanel(PnActMesa, "btImpMsg", QStringLiteral("Mensajes"));
    btAbandona = BotonPanel(PnActMesa, "btAbandona", QStringLiteral("Abandona"));
    bitCobChang = BotonPanel(this, "bitCobChang", QStringLiteral("Cobrar"));
    {
        const QVector<QPushButton*> orden = {BtAbreMesa,  BitCobrar,      BitCierra,  BitJuntar,      BitMover,
                                             BitNoCobra,  btCambiaGarzon, bitSeparar, BitFactura,     BitHabilita,
                                             BitMarcaDescto, BittotMesas, btInfo,     BitDesHabilita, BitReimp,
                                             btElimMesa,  btLiberar,      BitAgregaPers, btImpMsg};
        const int ancho = (265 - 12) / 2;
        for (int i = 0; i < orden.size(); ++i)
            orden[i]->setGeometry(4 + (i % 2) * (ancho + 2), 4 + (i / 2) * 46, ancho, 44);
        btAbandona->setGeometry(4, 4 + 10 * 46, 265 - 10, 46);
        btAbandona->setStyleSheet(QStringLiteral("background-color: rgb(255,255,200);"));
    }
    PnActMesa->hide();
    bitCobChang->hide();

    PnElimina = new QFrame(this);
    PnElimina->setObjectName(QStringLiteral("PnElimina"));
    PnElimina->setFrameShape(QFrame::Panel);
    PnElimina->setFrameShadow(QFrame::Raised);
    PnElimina->setGeometry(792, 504, 230, 130);
    PintaFondo(PnElimina, QColor(255, 220, 220));
    auto* titulo = new QLabel(QStringLiteral("Elimina productos grabados"), PnElimina);
    titulo->setGeometry(4, 4, 222, 18);
    titulo->setAlignment(Qt::AlignCenter);
    BitElimGrabado = BotonPanel(PnElimina, "BitElimGrabado", QStringLiteral("Elimina"));
    BitGrabaAnul = BotonPanel(PnElimina, "BitGrabaAnul", QStringLiteral("Graba Cambios"));
    BitElimGrabado->setGeometry(4, 26, 108, 98);
    BitGrabaAnul->setGeometry(116, 26, 110, 98);
    PnElimina->hide();

    AlPulsar(BtAbreMesa, this, &TFHelpPubCons::BtAbreMesaClick);
    AlPulsar(BitCobrar, this, &TFHelpPubCons::BitCobrarClick);
    AlPulsar(bitCobChang, this, &TFHelpPubCons::BitCobrarClick);
    AlPulsar(BitCierra, this, &TFHelpPubCons::BitCierraClick);
    AlPulsar(BitMover, this, &TFHelpPubCons::BitMoverClick);
    AlPulsar(BitNoCobra, this, &TFHelpPubCons::BitNoCobraClick);
    AlPulsar(btCambiaGarzon, this, &TFHelpPubCons::btCambiaGarzonClick);
    AlPulsar(bitSeparar, this, &TFHelpPubCons::bitSepararClick);
    AlPulsar(BitFactura, this, &TFHelpPubCons::BitFacturaClick);
    AlPulsar(BitHabilita, this, &TFHelpPubCons::BitHabilitaClick);
    AlPulsar(BitMarcaDescto, this, &TFHelpPubCons::BitMarcaDesctoClick);
    AlPulsar(BittotMesas, this, &TFHelpPubCons::BittotMesasClick);
    AlPulsar(btInfo, this, &TFHelpPubCons::btInfoClick);
    AlPulsar(BitReimp, this, &TFHelpPubCons::BitReimpClick);
    AlPulsar(btLiberar, this, &TFHelpPubCons::btLiberarClick);
    AlPulsar(BitAgregaPers, this, &TFHelpPubCons::BitAgregaPersClick);
    AlPulsar(btImpMsg, this, &TFHelpPubCons::btImpMsgClick);
    AlPulsar(btAbandona, this, &TFHelpPubCons::BtAbandonaClick);
    AlPulsar(BitElimGrabado, this, &TFHelpPubCons::BitElimGrabadoClick);
    AlPulsar(BitGrabaAnul, this, &TFHelpPubCons::BitGrabaAnulClick);
}

// ---- the selected table ------------------------------------------------------

bool TFHelpPubCons::MesaActualExiste()
{
    if (MesaActual.isEmpty() || !mesasMapa_.Active())
        return false;
    mesasMapa_.Refresh();
    return mesasMapa_.FindKey({SalonActual, MesaActual});
}

QString TFHelpPubCons::EstadoMesaActual()
{
    return MesaActualExiste() ? mesasMapa_.FieldByName(QStringLiteral("Abierta")).AsString() : QString();
}

QString TFHelpPubCons::EtiquetaMesaActual(int largo)
{
    if (!MesaActualExiste())
        return MesaActual;
    const QString codigo = mesasMapa_.FieldByName(QStringLiteral("Codigo")).AsString();
    QString nombre = mesasMapa_.FieldByName(QStringLiteral("Nombre")).AsString().trimmed();
    if (largo > 0)
        nombre = nombre.left(largo);
    return VistaNumeroMesa == u"1" && !nombre.isEmpty() ? nombre : codigo;
}

void TFHelpPubCons::VerificaMesaCargada(bool exigeLineas)
{
    using namespace tfhelppubcons_mesa_detail;
    VerificaFolioMesaActual(folioCargado_);
    if (!exigeLineas)
        return;
    VerificaLineasComanda(SalonActual, MesaActual, firmaCargada_, QStringLiteral("Vuelva a seleccionar la mesa."));
    UbicaMesaActual();
}

// ---- delivery ------------------------------------------------------------------

void TFHelpPubCons::CargabtDelivery(const QString& modo)
{
    LimpiaDatDelivery();
    DeliveryCancelado = QStringLiteral("0");
    const QString p33 = Parametro33;
    Parametro33 = modo;
    struct Restaura {
        QString valor;
        ~Restaura() { Parametro33 = valor; }
    } restaura{p33};
    MuestraForma<TFHelpDelivery>();
}

void TFHelpPubCons::btDeliveryClick()
{
    // A table's order is not carried into a delivery.
    if (ModoVentaMostrador == u"3")
        PresionoBtnLLevar();
    CargabtDelivery(QStringLiteral("2"));
    if (DeliveryCancelado != u"0") {
        PresionoBtnLLevar();
        DesactivaBitBtn(true);
        ValidaCajero();
        return;
    }
    BitLlevar->setText(QStringLiteral("Deliver"));
    CargaUltimoPedidoDelivery();
    TipoVentaPago = QStringLiteral("2");
    ModoVentaMostrador = QStringLiteral("2");
    SumaComanda();
    RefrescaGrilla();
}

void TFHelpPubCons::CargaUltimoPedidoDelivery()
{
    if (CodClienteDelivery.isEmpty())
        return;
    const qint64 ultimo = UltimoCierreCliente(CodClienteDelivery);
    if (ultimo <= 0)
        return;
    struct Linea {
        QString codigo, nombre;
    };
    QVector<Linea> lineas;
    {
        CursorPropio h(PathDatos, QStringLiteral("HistDelvry"), QStringLiteral("CodClie;NCierre;Secuencia"));
        h.tabla.SetRange({CodClienteDelivery, ultimo});
        for (h.tabla.First(); !h.tabla.Eof(); h.tabla.Next()) {
            const QString codigo = CampoTexto(h.tabla, QStringLiteral("Codigo")).trimmed();
            // Comments, and products that carried one, are not ordered again.
            if (codigo.isEmpty() || codigo.contains(QStringLiteral("**c/")) || codigo.contains(QStringLiteral("C/")))
                continue;
            lineas.append({codigo, CampoTexto(h.tabla, QStringLiteral("Descrip")).trimmed()});
        }
    }
    Pedido.iMenuCambio = 1;
    for (const Linea& l : lineas) {
        bool sinPorciones = false;
        Mostrador.AgregaProducto(l.codigo, l.codigo, l.nombre, QStringLiteral("0"), &sinPorciones);
        if (sinPorciones)
            NoDisponible();
    }
}

void TFHelpPubCons::btComen2Click()
{
    CargabtDelivery(QStringLiteral("1"));
    if (DeliveryCancelado == u"1") {
        PresionoBtnLLevar();
        DesactivaBitBtn(true);
        ValidaCajero();
    }
}

void TFHelpPubCons::BitVDeliveryClick()
{
    if (BitLlevar->text() != u"Deliver")
        return;
    // The customer stays; only the order starts again.
    PresionoBtnLLevar();
    BitLlevar->setText(QStringLiteral("Deliver"));
    TipoVentaPago = QStringLiteral("2");
    ModoVentaMostrador = QStringLiteral("2");
}

// ---- the operations panel --------------------------------------------------------

void TFHelpPubCons::ActivaEspecificos(const QString& estado)
{
    estadoPanel_ = estado;
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setEnabled(false);
    for (QPushButton* b : {bitSeparar, BittotMesas, BitAgregaPers, btAbandona, btInfo, btLiberar, btImpMsg, BitFactura,
                           BitReimp, BitSalir, BitNoCobra, btElimMesa})
        b->setEnabled(true);
    if (estado == u"0") {
        BtAbreMesa->setEnabled(true);
        BitHabilita->setEnabled(true);
    } else if (estado == u"4") {
        ValidaCajero();
    } else if (estado == u"6") {
        BitCierra->setEnabled(true);
    } else if (estado == u"3") {
        BitHabilita->setEnabled(true);
    }
}

void TFHelpPubCons::BitActPanelClick()
{
    DesactivaBotones(false);
    ActivaEspecificos(EstadoMesaActual());
    const bool directa = ModoVentaMostrador == u"1";
    BitFactura->setEnabled(directa);
    BitMover->setEnabled(!directa);
    BitMarcaDescto->setEnabled(!directa);
    if (!directa)
        btCambiaGarzon->setEnabled(true);
    DesactivaBotones(false);
    ValidaCajero();
    PnActMesa->show();
    PnActMesa->raise();
}

void TFHelpPubCons::BtAbandonaClick() { BitLlevarClick(); }

void TFHelpPubCons::BtAbreMesaClick()
{
    ModoLlamada.clear();
    MuestraForma<TFReservaMesa>();
    BitLlevarClick();
}

void TFHelpPubCons::BitCobrarClick()
{
    using namespace tfhelppubcons_mesa_detail;
    TipoVentaPago.clear();
    if (!ValidaSiEsCajero()) {
        BitLlevarClick();
        return;
    }
    SumaComanda();
    const QString p23 = Parametro23;
    Parametro23 = QStringLiteral("0");
    Parametro24 = QStringLiteral("1");
    QString folio;
    if (UbicaMesaActual()) {
        TipoVentaPago = QStringLiteral("3");
        folio = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
        FolioVenta = folio;
    } else {
        FolioVenta = BitVDirecta->text();
    }
    Parametro12 = lbCodCajero->text();
    Parametro28 = QString::number(qint64(std::trunc(NumeroTexto(stDescto->text(), 0))));
    DataSetInforme = &TComanda;
    if (Comandos::Existe(QStringLiteral("TFPagoPub")))
        Comandos::Ejecuta(QStringLiteral("TFPagoPub"));
    else
        Parametro24 = QStringLiteral("0");
    DataSetInforme = nullptr;
    Parametro28 = QStringLiteral("0");
    Parametro23 = p23;
    // Only a payment that closed the sale frees the table; one left, refused
    // or ended by a cancelled invoice leaves it with its lines and state.
    if (Parametro24 == u"1") {
        vendida_ = true;
        LimpiaComanda();
        if (TipoVentaPago == u"3") {
            TransaccionDatos transaccion(PathDatos);
            if (UbicaMesaActual() && Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString() == folio)
                LimpiaMesa(EstadoMesa::Libre);
            transaccion.Confirma();
        }
    }
    BitLlevarClick();
}

void TFHelpPubCons::BitFacturaClick()
{
    using namespace tfhelppubcons_mesa_detail;
    const QString p23 = Parametro23, tipo = TipoVentaFolio, p11 = Parametro11;
    struct Restaura {
        QString p23, tipo, p11;
        ~Restaura()
        {
            Parametro23 = p23;
            TipoVentaFolio = tipo;
            Parametro11 = p11;
        }
    };
    bool emitida = false;
    {
        Restaura restaura{p23, tipo, p11};
        Parametro11 = QStringLiteral("F");
        Parametro23.clear();
        Ejecuta(QStringLiteral("TFCargaFolioVales"));
        if (Parametro23.trimmed().isEmpty())
            return;   // no folio: the panel stays
        FacturaDeVenta = QStringLiteral("0");
        // A table's folio is handed as its digits, 8 wide.
        Parametro33 = TipoVentaFolio == u"3" ? RellenaCeros(ExtraeDigitos(Parametro23), 8) : Parametro23;
        Ejecuta(QStringLiteral("TFFacturaManual"));
        emitida = true;
    }
    if (emitida) {
        DesactivaBotones(true);
        BitLlevarClick();
    }
}

void TFHelpPubCons::BitNoCobraClick()
{
    using namespace tfhelppubcons_mesa_detail;
    struct Fin {
        ~Fin() { DialogoEnCurso = QStringLiteral("0"); }
    } fin;
    if (!ValidaAcceso(QStringLiteral("A:J")))
        return;
    ModoLlamada.clear();
    TablaHelp = QStringLiteral("TipoCortes");
    HelpConMantencion = 0;
    HelpIndicador = 1;
    CodigoHelp.clear();
    NombreHelp.clear();
    MuestraForma<TFHelpTablas>();
    MotivoNoCobro = NombreHelp;
    if (MesaActualExiste()) {
        // The ticket prints before the write lock is taken: no station waits
        // on this printer. One that does not print closes nothing.
        TComanda.SetIndexFieldNames(LlaveTempPlato);
        TComanda.First();
        if (!ImprimeVale(ImpValPto, QStringLiteral("CARGA"), {}, MesaActual, QStringLiteral("3"), {}, {}, {}, true,
                         TComanda, true, true)) {
            BitLlevarClick();
            return;
        }
        try {
            // The whole close or nothing of it: the table still holds what
            // this screen loaded (and printed).
            TransaccionDatos cierre(PathDatos);
            VerificaMesaCargada(true);
            TTable& m = Dt1->TMesas;
            EscribeFila(m, false, [&] {
                m.FieldByName(QStringLiteral("Abierta")) = EstadoMesa::PreCuenta;
                m.FieldByName(QStringLiteral("TimeOpen")) = EscribeHoraLarga(QTime::currentTime());
            });
            QString numero;
            if (ManejaObs == u"1" && UbicaCajaActual()) {
                Dt1->TCaja.RefrescaCampos({QStringLiteral("Boleta")});
                numero = QString::number(Dt1->TCaja.FieldByName(QStringLiteral("Boleta")).AsLargeInt());
            } else {
                numero = QString::number(EnteroTexto(ParametroGeneral(QStringLiteral("Boleta"))));
            }
            numero = RellenaCeros(numero, 8);
            TipoVentaPago = QStringLiteral("3");
            GrabaCierreMesa(CajaActual, numero, QStringLiteral("12"), Dt1->TComanda, 0, true);
            UbicaMesaActual();
            RegistraCuentaMesa(Dt1->TCmdNoCobra);
            BorraComandaMesa(SalonActual, MesaActual);
            if (UbicaMesaActual())
                LimpiaMesa(EstadoMesa::Libre);
            cierre.Confirma();
        } catch (const EMesaLiberada& e) {
            MuestraFalla(e);
        } catch (const ECierreVenta& e) {
            MuestraFalla(e);
        }
    }
    // The table is free already: closing it again ("Cierra Cta") would only
    // ask the password once more and could wipe an order opened meanwhile.
    BitLlevarClick();
}

void TFHelpPubCons::BitCierraClick()
{
    using namespace tfhelppubcons_mesa_detail;
    if (!ValidaAcceso(QStringLiteral("A:J")))
        return;
    try {
        TransaccionDatos transaccion(PathDatos);
        VerificaMesaCargada(true);
        BorraComandaMesa(SalonActual, MesaActual);
        if (UbicaMesaActual())
            LimpiaMesa(EstadoMesa::Libre);
        transaccion.Confirma();
    } catch (const EMesaLiberada& e) {
        MuestraFalla(e);
    }
    BitLlevarClick();
}

void TFHelpPubCons::BitHabilitaClick()
{
    if (Mensajes::Muestra(QStringLiteral("Desea habilitar esta Mesa...?"), QStringLiteral("Confirmacion"),
                          Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) == Mensajes::Ok) {
        TransaccionDatos transaccion(PathDatos);
        // Only the table as the panel found it: one opened meanwhile stays.
        if (UbicaMesaActual() && Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString() == estadoPanel_)
            LimpiaMesa(EstadoMesa::Libre);
        transaccion.Confirma();
    }
    BitLlevarClick();
}

void TFHelpPubCons::BitMoverClick()
{
    using namespace tfhelppubcons_mesa_detail;
    if (!ValidaAcceso(QStringLiteral("A:J")))
        return;
    Parametro22 = MesaActual;
    Parametro16 = UbicaMesaActual() ? Dt1->TMesas.FieldByName(QStringLiteral("Consumo")).AsString() : QString();
    Ejecuta(QStringLiteral("TFTraspCMesa"));
    CargaMapaMesa();
    DesactivaBotones(true);
    BitLlevarClick();
}

void TFHelpPubCons::BitMarcaDesctoClick()
{
    {
        TransaccionDatos transaccion(PathDatos);
        if (UbicaMesaActual()) {
            TTable& m = Dt1->TMesas;
            const QString estado = EstadoTrasOperacion(OperacionMesa::AlternaDescuento,
                                                       m.FieldByName(QStringLiteral("Abierta")).AsString());
            if (!estado.isEmpty())
                EscribeFila(m, false, [&] { m.FieldByName(QStringLiteral("Abierta")) = estado; });
        }
        transaccion.Confirma();
    }
    CargaMapaMesa();
}

void TFHelpPubCons::BitAgregaPersClick()
{
    const QString p12 = Parametro12, p22 = Parametro22;
    Parametro22 = MesaActual;
    Parametro12 = UbicaMesaActual() ? Dt1->TMesas.FieldByName(QStringLiteral("Comensales")).AsString() : QString();
    MuestraForma<TFAgregaComensal>();
    Parametro12 = p12;
    Parametro22 = p22;
}

void TFHelpPubCons::btCambiaGarzonClick()
{
    if (!ValidaAcceso(QStringLiteral("A:J:C")))
        return;
    const ComandosMenu::SesionGuardada sesion;
    MuestraForma<TFCambioGarzon>();
    PnActMesa->hide();
    BitLlevarClick();
}

void TFHelpPubCons::btInfoClick() { MuestraForma<TFInfMesa>(); }

void TFHelpPubCons::btImpMsgClick()
{
    ComentarioLinea.clear();
    if (!ValidaAcceso(QStringLiteral("A:J:C:G")))
        return;
    tfhelppubcons_mesa_detail::Ejecuta(QStringLiteral("TFComentProd"));
}

void TFHelpPubCons::btLiberarClick()
{
    Parametro1.clear();
    Parametro2.clear();
    Parametro4 = QStringLiteral("No");
    ModoLlamada = QStringLiteral("HelpPub");
    tfhelppubcons_mesa_detail::Ejecuta(QStringLiteral("TFCapVale"));
}

void TFHelpPubCons::BittotMesasClick()
{
    const QString p29 = Parametro29;
    Parametro29 = FormateaNumero(stTotcMesa->text(), 0);
    if (ValidaAcceso(QStringLiteral("A:J")))
        tfhelppubcons_mesa_detail::Ejecuta(QStringLiteral("TFTotConsumo"));
    Parametro29 = p29;
}

void TFHelpPubCons::BitReimpClick()
{
    // The last ticket printed, byte for byte, onto the ticket printer.
    QFile ultimo(QDir(PathTemporal).filePath(QStringLiteral("ULTIMOVALE.PRN")));
    if (ultimo.exists() && ultimo.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = ultimo.readAll();
        ultimo.close();
        if (!bytes.isEmpty())
            ImprimeEnPuerto(ImpValPto,
                            [&](const QString& tipoPuerto) { ImprimeLinea(0, tipoPuerto, DeWindows1252(bytes)); });
    }
    BitLlevarClick();
}

void TFHelpPubCons::bitSepararClick()
{
    CuentaSeparada = QStringLiteral("1");
    MuestraForma<TFSeparaCuentas>();
    CuentaSeparada = QStringLiteral("0");
    BtAbandonaClick();
}

// ---- saving onto a table ---------------------------------------------------------

void TFHelpPubCons::GrabaMesa(int iDispositivo)
{
    using namespace tfhelppubcons_mesa_detail;
    if (!MesaActualExiste())
        return;
    const QString estado = mesasMapa_.FieldByName(QStringLiteral("Abierta")).AsString();
    if (estado == u"0" || estado == u"6" || estado == u"3")
        return;
    const QString descto = TextoNumero(std::trunc(NumeroTexto(mesasMapa_.FieldByName(QStringLiteral("Descto")).AsString(), nDecimales)));
    const QString desctoPesos = mesasMapa_.FieldByName(QStringLiteral("DesctoPesos")).AsString();
    const bool nuevas = HayNuevas(TComanda);
    if (nuevas) {
        const QString etiqueta = EtiquetaMesaActual();
        try {
            GrabaComandaMesa(TComanda, SalonActual, MesaActual, descto, desctoPesos, QStringLiteral("0"));
        } catch (const EMesaLiberada& e) {
            MuestraFalla(e);
            return;
        }
        vendida_ = true;   // the portions stay with the saved order
        CargaMapaMesa();
        ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), etiqueta, QStringLiteral("Graba"), TComanda);
    } else if (Pedido.HayLineas()) {
        PreCuentaMesa();
    } else if (iDispositivo == 1) {
        if (Mensajes::Muestra(QStringLiteral("Cierra esta mesa...?"), QStringLiteral("Confirmacion"),
                              Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) == Mensajes::Ok) {
            try {
                TransaccionDatos transaccion(PathDatos);
                VerificaMesaCargada(true);
                LimpiaMesa(EstadoMesa::Libre);
                transaccion.Confirma();
            } catch (const EMesaLiberada& e) {
                MuestraFalla(e);
            }
            CargaMapaMesa();
        }
    }
    if (iDispositivo == 1 && TipoVentaFolio == u"3") {
        TransaccionDatos transaccion(PathDatos);
        if (UbicaMesaActual())
            EscribeFila(Dt1->TMesas, false, [] { Dt1->TMesas.FieldByName(QStringLiteral("Comentario")) = QString(); });
        transaccion.Confirma();
        DesactivaMesa(MesaActual);
    }
}

void TFHelpPubCons::PreCuentaMesa()
{
    using namespace tfhelppubcons_mesa_detail;
    Parametro16.clear();
    Parametro26 = QStringLiteral("1");
    CuentaParcial = QStringLiteral("0");
    if (ParametroGeneral(QStringLiteral("CmdParcial")) == u"1")
        Ejecuta(QStringLiteral("TFSelCmdParcial"));
    if (!UbicaMesaActual()) {
        Mensajes::Aviso(QStringLiteral("** ATENCION **") + kFin + kFin + QStringLiteral("El Salon ") + SalonActual +
                        QStringLiteral(", no contiene a la mesa: ") + MesaActual + QStringLiteral(". Verifique."));
        return;
    }
    TTable& m = Dt1->TMesas;
    Parametro16 = m.FieldByName(QStringLiteral("Garzon")).AsString();
    const QString etiqueta = EtiquetaMesaActual(5);
    const bool total = CuentaParcial == u"0";
    if (total && NumeroTexto(MaxDescto, nDecimales) > 0 && Comandos::Existe(QStringLiteral("TFAplicaDescto"))) {
        Parametro26 = QStringLiteral("0");
        const QString p13 = Parametro13, p9 = Parametro9;
        Parametro9 = ttstTotal->text();
        Parametro13 = m.FieldByName(QStringLiteral("Descto")).AsString();
        Parametro28 = QString::number(qint64(std::trunc(NumeroTexto(stDescto->text(), 0))));
        if (m.FieldByName(QStringLiteral("Abierta")).AsString() == u"D")
            Mensajes::Aviso(QStringLiteral("** ATENCION:") + kFin + QStringLiteral("No olvide aplicar descuento a esta mesa."));
        {
            const ComandosMenu::SesionGuardada sesion;
            Comandos::Ejecuta(QStringLiteral("TFAplicaDescto"));
        }
        Parametro13 = p13;
        Parametro9 = p9;
        if (Parametro26 == u"1" && UbicaMesaActual()) {
            TransaccionDatos transaccion(PathDatos);
            UbicaMesaActual();
            AplicaDescuentoMesa(MontoDescuento, NumeroTexto(ttstTotalOculto->text(), nDecimales));
            transaccion.Confirma();
        }
    }
    // A discount refused or abandoned: no pre-bill, the table as it was.
    if (Parametro26 != u"1")
        return;
    TipoDocVenta = QStringLiteral("Boleta");
    CargaHDDComanda();
    const QString bruto = ttstTotalOculto->text();
    // The pre-bill prints before the write lock is taken (no station waits on
    // this printer); one that does not print leaves nothing logged.
    TComanda.SetIndexFieldNames(LlaveTempPlato);
    TComanda.First();
    if (!ImprimeVale(ImpValPto, QStringLiteral("CARGA"), {}, etiqueta, QStringLiteral("3"), {}, {}, {}, false,
                     TComanda, true, true))
        return;
    try {
        // Logged and the table marked in one go, while it still holds what
        // was printed.
        TransaccionDatos transaccion(PathDatos);
        VerificaMesaCargada(true);
        if (total)
            RegistraCuentaMesa(Dt1->TCmdImprsa);
        if (total && UbicaMesaActual())
            FijaEstadoMesa(EstadoMesa::PreCuenta, bruto);
        transaccion.Confirma();
    } catch (const EMesaLiberada& e) {
        MuestraFalla(e);
        return;
    }
    if (!total)
        return;
    if (!CodClienteDelivery.isEmpty())
        GrabaHistDelivery(CodClienteDelivery, TComanda);
    if (CobroAutomatico != u"1")
        return;
    if (CierreAutomatico == u"0")
        BitCobrarClick();
    else
        CierreAutomaticoMesa();
}

void TFHelpPubCons::CierreAutomaticoMesa()
{
    using namespace tfhelppubcons_mesa_detail;
    // This sale's own money: what is charged (the raw total less the table's
    // discount) in cash, nothing left from an earlier payment, under a
    // receipt number no other sale holds. The register counts the discount
    // as a discount, not as cash.
    const double bruto = NumeroTexto(ttstTotalOculto->text(), nDecimales);
    const double descuento = std::max(0.0, NumeroTexto(stDescto->text(), 0));
    const double cobrado = bruto - descuento;
    DebitoEfe = cobrado;
    DebitoChe = DebitoTar = DebitoDeb = DebitoOtd = DebitoRst = 0;
    PagoUber = PagoPedidosYa = PagoRappy = 0;
    DetallePago = EscribeTextoPago({{QStringLiteral("01"), cobrado}});
    TipoVentaPago = QStringLiteral("3");
    FolioVenta = folioCargado_;
    VentaBoleta venta;
    venta.aPago = TextoNumero(cobrado);
    venta.totalBruto = bruto;
    venta.descuento = descuento;
    venta.montoPagado = cobrado;
    venta.lineas = &Dt1->TComanda;
    venta.documento = &Dt1->TComanda;
    try {
        TransaccionDatos cierre(PathDatos);
        VerificaMesaCargada(true);
        RegistraPagoSinDocumento(venta);
        if (UbicaMesaActual())
            LimpiaMesa(EstadoMesa::Libre);
        cierre.Confirma();
    } catch (const EMesaLiberada& e) {
        MuestraFalla(e);
        return;
    } catch (const ECierreVenta& e) {
        MuestraFalla(e);
        return;
    }
    DocumentoEmitido = QStringLiteral("1");
}

// ---- removing saved lines --------------------------------------------------------

void TFHelpPubCons::BitElimGrabadoClick()
{
    const QString motivo = PideMotivoEliminacion();
    if (!Pedido.HayLineas())
        return;
    // A saved plain line is logged under the head who authorised it.
    if (Pedido.Campo(QStringLiteral("Loaded")) == u"1" && ExtraeDigitos(Pedido.Campo(QStringLiteral("Menu"))) != u"1")
        GrabaEliminacion(TComanda, MesaActual, motivo, Autorizador);
    Mostrador.EliminaProductos(motivo);
    SumaComanda();
    RefrescaGrilla();
}

void TFHelpPubCons::BitGrabaAnulClick()
{
    using namespace tfhelppubcons_mesa_detail;
    const bool nuevas = HayNuevas(TComanda);
    const QString etiqueta = EtiquetaMesaActual();
    try {
        // Only the rows this screen loaded are rewritten or deleted; what
        // another station saved meanwhile stays. The table keeps its own
        // discount.
        TransaccionDatos transaccion(PathDatos);
        VerificaMesaCargada(false);
        TTable& m = Dt1->TMesas;
        const QString descto = m.FieldByName(QStringLiteral("Descto")).AsString();
        const QString desctoPesos = m.FieldByName(QStringLiteral("DesctoPesos")).AsString();
        GrabaComandaMesa(TComanda, SalonActual, MesaActual, descto, desctoPesos, QStringLiteral("1"), cargadas_);
        transaccion.Confirma();
    } catch (const EMesaLiberada& e) {
        MuestraFalla(e);
        return;
    }
    vendida_ = true;
    PnElimina->hide();
    Borra_Imprime_Eliminados();
    // Lines added with the removals reach the kitchen too.
    if (nuevas)
        ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), etiqueta, QStringLiteral("Graba"), TComanda);
    RefrescaTablasBase();
    DbGComanda->setEnabled(true);
    ValidaCajero();
    BitLlevarClick();
}

void TFHelpPubCons::Borra_Imprime_Eliminados()
{
    if (!TElimina.Active() || TElimina.IsEmpty())
        return;
    // One ticket with every removal for the kitchen, then the backup empties.
    ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("E"), MesaActual, QStringLiteral("Graba"), TElimina);
    TElimina.First();
    while (!TElimina.IsEmpty())
        TElimina.Delete();
}
