/*
 * Runs the counter-sale screen: product buttons and searches add lines to the work table TComanda
 * through Mostrador and Pedido, and SaveCmdLoad charges the order or saves it to a table.
 * ModoVentaMostrador selects the route: "1" direct sale, "2" delivery, "3" table. Data for the
 * payment screen and its answer travel in globals such as Parametro24 and Parametro25, so the
 * order of assignments around those calls matters. The flag vendida_ decides whether dropped lines
 * give their portions back. After an order is finished BitLlevarClick returns the screen to an
 * empty direct sale, and FormClose releases timers, model and work tables once.
 */
#include "directsale/tfhelppubcons.h"
#include "directsale/tfhelppubcons_detalle.h"

#include "core/comandosmenu.h"
#include "core/cierre.h"
#include "core/cocina.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/vales.h"
#include "platform/colores.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfcomentario.h"
#include "tableservice/tfmovereliminar.h"
#include "tableservice/tfmoverproducto.h"
#include "tableservice/vistapedido.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <cmath>

namespace tfhelppubcons_detail {

const QString kFin = QStringLiteral("\n\r");

}  // namespace tfhelppubcons_detail

// Covers a window destroyed without passing through done(); after a normal close cerrada_ makes
// this call do nothing.
TFHelpPubCons::~TFHelpPubCons() { FormClose(); }

// ---- life cycle ---------------------------------------------------------------

void TFHelpPubCons::FormCreate()
{
    using namespace tfhelppubcons_detail;
    setFixedSize(kAncho, kAlto);
    BitBarras->hide();
    BitCamMenu->show();
    setWindowTitle(QStringLiteral("Tarvion Rovudizidu - Venta directa  ") + VersionSistema);
    PnSeleccion->setAutoFillBackground(true);

    // The order grid: with totals a narrower name and the line totals.
    Modelo = nullptr;
    if (ModoLlamada != u"1")
        CreaTemporal();
    // The columns must stay in the order of the constants ColCantidad, ColDescrip, ColTotal,
    // ColLoaded and ColMenu used below. Loaded and Menu are hidden but remain available in the
    // model.
    Modelo = new ModeloTabla(TComanda,
                             {{QStringLiteral("Cantidad"), QStringLiteral("Cantid")},
                              {QStringLiteral("Descrip"), QStringLiteral("Nombre ")},
                              {QStringLiteral("Total"), {}},
                              {QStringLiteral("Loaded"), {}},
                              {QStringLiteral("Menu"), {}}},
                             this);
    Modelo->Enlaza(DbGComanda);
    DbGComanda->setColumnHidden(ColLoaded, true);
    DbGComanda->setColumnHidden(ColMenu, true);
    QFont letra(QStringLiteral("Consolas"));
    letra.setStyleHint(QFont::Monospace);
    letra.setBold(true);
    const bool totales = VistaTotales == u"1";
    letra.setPointSize(totales ? 9 : 11);
    DbGComanda->setFont(letra);
    DbGComanda->setColumnWidth(ColCantidad, 40);
    DbGComanda->setColumnHidden(ColTotal, !totales);
    DbGComanda->setColumnWidth(ColTotal, 58);
    // The name takes the width left over. In a grid 400 wide it gets 400 - 44 - 60 - 4 = 292 with
    // totals shown, and 400 - 44 - 4 = 352 without them.
    DbGComanda->setColumnWidth(ColDescrip, DbGComanda->width() - 44 - (totales ? 60 : 0) - 4);
    DbGComanda->horizontalHeader()->setStretchLastSection(false);

    BitActPanel->show();
    btElimMesa->hide();
    bitCobChang->hide();
    for (int k = 1; k <= 8; ++k) {
        const QString nombre = ParametroGeneral(QStringLiteral("Salon%1").arg(k)).trimmed();
        spSalon[k]->setText(nombre.isEmpty() ? QStringLiteral("Salon %1").arg(k) : nombre);
    }
    // The map's background: the salon colour of the parameters, else white.
    {
        const QString color = ParametroGeneral(QStringLiteral("ColorSalon")).trimmed();
        const QColor fondo = ColorDeNombre(color, Qt::white);
        PintaFondo(PnMesas1, fondo);
        PintaFondo(PnMesas2, fondo);
    }
    PnMesas1->show();
    PnMesas1->setProperty("Tag", 1);
    PnMesas2->setProperty("Tag", 0);
    AbreTabla(&mesasMapa_, QStringLiteral("Mesas"), PathDatos, 0);
    // MuestraTotales looks tables up with FindKey on salon and code, so this cursor has to keep
    // this index.
    mesasMapa_.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    AbreTabla(&vendedoresMapa_, QStringLiteral("Vendedor"), PathDatos, 0);
    vendedoresMapa_.SetIndexFieldNames(QStringLiteral("Codigo"));

    // Milliseconds: the map is reloaded every 10 seconds and the next folio is read ten times a
    // second. The timers are only configured here; FormActivate starts them.
    TimeMesas->setInterval(10000);
    TimeSelec->setInterval(600);
    TimeLleva->setInterval(100);
    PnCmtaCmda->hide();
    sPBClick(1);
}

// Both names are filled in by the call; FormClose later deletes the work tables by them and skips
// a name that is empty.
void TFHelpPubCons::CreaTemporal()
{
    // Shared: the order routines read TempPlato through cursors of their own.
    CreaTablasPedido(TComanda, nombreComanda_, TElimina, nombreElimina_);
}

void TFHelpPubCons::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFHelpPubCons::FormActivate()
{
    Pedido.ReiniciaEstado();
    CuentaSeparada = QStringLiteral("0");
    SalonActual = SalonEstacion;
    sPincho = SalonActual;
    MesaActual.clear();
    Pedido.iMenuCambio = 1;
    Pedido.iCantCambio = 0;
    ModoVentaMostrador = QStringLiteral("1");
    Pedido.iPresBtnCamMenu = 0;
    lbFecha->setText(ParametroGeneral(QStringLiteral("FechaApta")));
    ActivaVtaDirecta();
    // The menus of the day are few; read once here, so "Menu" answers at once.
    CargaPrecioMenu();
    ActivandoVentaDirecta = true;
    // Clears the flag however the function is left, an exception included. ValidaCajero shows its
    // missing-cashier message only while the flag is set, so a stuck flag would repeat the message
    // at each later check.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{ActivandoVentaDirecta};
    CargaCategoria();
    sPBClick(1);
    CargaCajero();
    ActivaSalones();
    CargaMapaMesa();
    ValidaCajero();
    // Called directly so the clock shows the time at once instead of after the first tick.
    Timer1Timer();
    // Started last: a message opened by ValidaCajero runs its own event loop, in which ticks would
    // otherwise arrive before the activation is complete.
    for (QTimer* t : {TimeMesas, TimeSelec, TimeLleva, Timer1})
        t->start();
}

// Shows the logged-in user as the cashier when the profile holds C or A. The code is shown even if
// it is not found among the sellers, but the name and CajaActual change only on a match.
// SaveCmdLoad later passes the code shown here to the payment screen.
void TFHelpPubCons::CargaCajero()
{
    if (!PerfilesPermitidos.contains(u'C') && !PerfilesPermitidos.contains(u'A'))
        return;
    lbCodCajero->setText(CodigoUsuario);
    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!CodigoUsuario.isEmpty() && v.FindKey({CodigoUsuario})) {
        LbCajero->setText(v.FieldByName(QStringLiteral("Nombre")).AsString().trimmed());
        CajaActual = CodigoUsuario;
    }
}

bool TFHelpPubCons::ValidaAcceso(const QString& sAcceso, QString* autorizador)
{
    return ComandosMenu::AutorizaClave(sAcceso, autorizador);
}

void TFHelpPubCons::Problema() { AvisaPedidoSinLineas(); }

void TFHelpPubCons::BitSalirClick()
{
    // A table selected keeps its state and its stored total untouched: the
    // lines that leaving drops were never part of it.
    MontoDescuento = 0;
    if (!vendida_)
        Mostrador.DevuelveNoGrabadas();
    vendida_ = true;   // given back once
    done(QDialog::Rejected);
}

// Runs twice when the user leaves by Esc. The first pass finds vendida_ false and calls
// BitSalirClick, which gives the portions back, sets vendida_ and calls done again; the second
// pass skips the branch and really closes. If giving back fails, vendida_ stays false and the
// window remains open.
void TFHelpPubCons::done(int r)
{
    // The window frame and Esc leave as "Salir" does.
    if (r == QDialog::Rejected && !cerrada_ && !vendida_) {
        EjecutaProtegido([this] { BitSalirClick(); });
        return;
    }
    QDialog::done(r);
    FormClose();
}

void TFHelpPubCons::FormClose()
{
    if (cerrada_)
        return;
    // Set before any work, so that a second call, from done() or from the destructor, returns at
    // once.
    cerrada_ = true;
    // The ticks read tables and repaint widgets, so they stop before the model and the tables are
    // taken away.
    for (QTimer* t : {TimeMesas, TimeSelec, TimeLleva, Timer1})
        t->stop();
    resguardo_.Restaura();
    delete Modelo;
    Modelo = nullptr;
    for (auto [tabla, nombre] : {std::pair{&TComanda, nombreComanda_}, std::pair{&TElimina, nombreElimina_}}) {
        tabla->Close();
        if (nombre.isEmpty())
            continue;
        // A failed deletion is only logged, so the other table still gets its turn. This code is
        // also reached from the destructor, where an escaping exception would terminate the
        // program.
        try {
            CarpetaDatos& carpeta = CarpetaDatos::De(PathTemporal);
            const QString base = QFileInfo(nombre).completeBaseName();
            if (carpeta.ExisteTabla(base))
                carpeta.EliminaTabla(base);
        } catch (const std::exception& e) {
            RegistraError(QStringLiteral("No se pudo borrar la tabla de trabajo ") + nombre + QStringLiteral(": ") +
                          QString::fromStdString(e.what()));
        }
    }
}

// ---- lines and totals -----------------------------------------------------------

void TFHelpPubCons::EligePrecio(const QString& nombre) { EligePrecioProducto(stSeleccion, PnSeleccion, nombre); }

void TFHelpPubCons::NoDisponible()
{
    Mensajes::Pausa(QStringLiteral("Articulo no disponible. "), 2000);
    DbGComanda->setEnabled(true);
}

void TFHelpPubCons::CargaComanda(const QString& sSelBoton, int iDispositivo)
{
    Q_UNUSED(iDispositivo);
    // PnAhora is visible while a menu exchange waits for its replacement product. This press
    // supplies it, so the notice goes and the multiplier is turned off; on an ordinary press the
    // multiplier becomes available for the new line.
    if (PnAhora->isVisible()) {
        PnAhora->hide();
        BitPor->setEnabled(false);
    } else {
        BitPor->setEnabled(true);
    }
    PanelActual = sSelBoton.toInt();
    PedidoMesa::Boton boton;
    if (!PedidoMesa::BuscaBoton(CategoriaActual, PanelActual, boton))
        return;
    QApplication::beep();
    const QString nombre =
        EncadenamientoActivo == u"1" ? PedidoMesa::NombreEncadenado(boton.nombre) : boton.nombre;
    DbGComanda->setEnabled(true);
    // Read before the product is added, because adding it can end the exchange. If one was under
    // way and sConcatenaMenu is "0" afterwards, the controls locked for it are released.
    const bool cambio = Pedido.sConcatenaMenu == u"1" || Pedido.ComponentesPendientes > 0;
    bool sinPorciones = false;
    Mostrador.AgregaProducto(boton.codigo, boton.codigo, nombre, boton.asigna0, &sinPorciones);
    if (sinPorciones)
        NoDisponible();
    if (cambio && Pedido.sConcatenaMenu == u"0")
        DesactivaBotones(true);
    RefrescaGrilla();
}

void TFHelpPubCons::CargaMenuDia(const QString& sMenu, int iCantMenu)
{
    ActivaMenus();
    if (!sMenu.isEmpty())
        Pedido.CargaMenuDia(sMenu, iCantMenu);
    btAbanMenuClick();
    RefrescaGrilla();
}

// The total is calculated for any device number, but the labels and Parametro25 are updated only
// for 1.
void TFHelpPubCons::SumaComanda(int iDispositivo)
{
    const TotalesPedido t = Pedido.SumaComanda();
    if (iDispositivo == 1)
        MuestraTotales(t);
}

void TFHelpPubCons::MuestraTotales(const TotalesPedido& t)
{
    lbDescto->hide();
    stDescto->hide();
    stDescto->setText(QStringLiteral("0"));
    ttstTotalOculto->setText(TextoNumero(t.total));
    // A selected table's discount is taken off the total shown; Parametro25
    // keeps the total before it.
    double descuento = 0;
    if (ModoVentaMostrador != u"1" && !MesaActual.isEmpty() && mesasMapa_.Active()) {
        // Rereads the table's row first, so a discount changed since the last reading is taken
        // into account.
        mesasMapa_.Refresh();
        if (mesasMapa_.FindKey({SalonActual, MesaActual})) {
            itDescto = std::trunc(NumeroTexto(mesasMapa_.FieldByName(QStringLiteral("Descto")).AsString(), nDecimales));
            QString etiqueta;
            // With Campo2 "1", Descto is a percentage used only in the label and DesctoPesos holds
            // the amount; otherwise Descto is itself the amount. For a total of 10000 with Descto
            // 10 and DesctoPesos 1000, the label reads (10%), the total shown is 9000 and
            // Parametro25 stays 10000.
            if (Campo2 == u"1") {
                descuento = NumeroTexto(mesasMapa_.FieldByName(QStringLiteral("DesctoPesos")).AsString(), nDecimales);
                etiqueta = QStringLiteral("(") + TextoNumero(itDescto) + QStringLiteral("%)");
            } else {
                descuento = itDescto;
                etiqueta = QStringLiteral("(Pesos)");
            }
            if (descuento > 0) {
                lbDescto->setText(QStringLiteral("Descuento: ") + etiqueta);
                stDescto->setText(FormateaMiles(TextoNumero(descuento)));
                lbDescto->show();
                stDescto->show();
            } else {
                descuento = 0;
            }
        }
    }
    Parametro25 = TextoNumero(t.total);
    ttsCantidad->setText(QString::number(t.lineas));
    ttstTotal->setText(FormateaMiles(TextoNumero(t.total - descuento)));
    const bool diferencia = t.difereCam > 0;
    if (diferencia) {
        stDifMenuTxt->setText(QStringLiteral("Diferencia de cambio:"));
        stDifMenuVal->setText(FormateaMiles(TextoNumero(t.difereCam)));
    }
    stDifMenuTxt->setVisible(diferencia);
    stDifMenuVal->setVisible(diferencia);
}

void TFHelpPubCons::RefrescaGrilla()
{
    if (!Modelo)
        return;
    Modelo->Refresca();
    Modelo->MuestraActual();
}

void TFHelpPubCons::LimpiaComanda()
{
    // Dropped lines give their portions back; a sold order keeps them.
    if (!vendida_)
        Mostrador.DevuelveNoGrabadas();
    // Ready for the next order: with the flag left true, lines dropped from it would not return
    // their portions. The giving back above must precede Vacia, which removes the lines.
    vendida_ = false;
    Pedido.Vacia();
    DestinoMensaje = QStringLiteral("1");
    ComentarioLinea.clear();
    ttstTotal->setText(QStringLiteral("0"));
    ttstTotalOculto->setText(QStringLiteral("0"));
    ttsCantidad->setText(QStringLiteral("0"));
    for (QLabel* l : {stDifMenuTxt, stDifMenuVal, lbDescto, stDescto})
        l->hide();
    RefrescaGrilla();
}

// ---- saving and charging --------------------------------------------------------

void TFHelpPubCons::BitOkClick()
{
    SaveCmdLoad(1);
    PnCmtaCmda->hide();
    ComentarioLinea.clear();
}

void TFHelpPubCons::SaveCmdLoad(int iDispositivo)
{
    // These globals serve as arguments and answer of the payment screen, so the caller's values
    // are kept here and put back at the end.
    const QString g24 = Parametro24, g16 = Parametro16, g12 = Parametro12, g31 = Parametro31;
    PnSalon->hide();
    pnSalon2->hide();
    // The lines numbered in their present order.
    {
        TComanda.SetIndexFieldNames(LlaveTempPlato);
        // The keys are collected in display order first and the numbers written through the
        // Secuencia index, so the writing cannot disturb the walk. Numbering starts at 2: three
        // lines receive SecAux 2, 3 and 4.
        QVector<qint64> secuencias;
        for (TComanda.First(); !TComanda.Eof(); TComanda.Next())
            secuencias << TComanda.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
        TComanda.SetIndexFieldNames(QStringLiteral("Secuencia"));
        int n = 2;
        for (qint64 s : secuencias)
            if (TComanda.FindKey({s}))
                EscribeFila(TComanda, false, [&] { TComanda.FieldByName(QStringLiteral("SecAux")) = n++; });
        TComanda.SetIndexFieldNames(LlaveTempPlato);
    }

    // "M" means that the user goes back to change the order. Starting from "1" makes the paths
    // without a payment screen, the kitchen-only order and the table order, end with a cleared
    // screen as well.
    QString respuesta = QStringLiteral("1");
    const bool delivery = ModoVentaMostrador == u"2";
    if (ModoVentaMostrador == u"1" || delivery) {
        TipoVentaFolio = delivery ? QStringLiteral("2") : QStringLiteral("1");
        IncrementoFolio = 1;
        SumaComanda();
        if (NumeroTexto(Parametro25, 0) <= 0) {
            // Nothing to charge: only the kitchen gets the order. No folio is
            // taken, so its tickets carry none.
            ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), QStringLiteral("0"),
                               QStringLiteral("Graba"), TComanda);
            // The order went to the kitchen, so its portions are used up although nothing was
            // charged; the clearing below must not return them.
            vendida_ = true;
        } else {
            Parametro1.clear();
            Parametro24 = QStringLiteral("1");
            // The amount to charge is the total shown, after any discount, reduced to its digits:
            // a text of "12.500" becomes "12500".
            Parametro25 = ExtraeDigitos(ttstTotal->text());
            Parametro12 = lbCodCajero->text();
            Parametro16.clear();
            // The folio is the text of the mode's button. ActivaVtaDirecta writes both texts, and
            // TimeLlevaTimer keeps the direct-sale one current.
            Parametro31 = delivery ? BitVDelivery->text() : BitVDirecta->text();
            FolioVenta = Parametro31;
            TipoVentaPago = TipoVentaFolio;
            DataSetInforme = &TComanda;
            // Cleared before the payment, so that a "1" left by an earlier sale is not taken for a
            // document issued by this one.
            DoctoVentaEmitido = QStringLiteral("0");
            if (Comandos::Existe(QStringLiteral("TFPagoPub"))) {
                Comandos::Ejecuta(QStringLiteral("TFPagoPub"));
            } else {
                Mensajes::Aviso(QStringLiteral("** ATENCION **\n\r\n\rLa pantalla de pago no esta disponible."));
                // With no payment screen registered the order is handled as if the user had gone
                // back: the lines stay and nothing counts as sold.
                Parametro24 = QStringLiteral("M");
            }
            DataSetInforme = nullptr;
            respuesta = Parametro24;
            if (respuesta == u"1") {
                // Marked before the history and the printing: if one of them fails, the sale is
                // already recorded and later clearing must not give its portions back.
                vendida_ = true;
                // Needs the customer code, so it has to run before LimpiaDatDelivery empties it.
                if (!CodClienteDelivery.isEmpty())
                    GrabaHistDelivery(CodClienteDelivery, TComanda);
                // A delivery paid without a document goes to no kitchen: its
                // order is not confirmed.
                const bool conDocumento = DoctoVentaEmitido == u"1";
                if (!delivery || conDocumento)
                    ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), FolioVenta, QStringLiteral("Graba"),
                                       TComanda);
                if (conDocumento) {
                    // The voucher receives the work table itself, so it is put back in display
                    // order and on its first line.
                    TComanda.SetIndexFieldNames(LlaveTempPlato);
                    TComanda.First();
                    ImprimeVale(ImpValPto, QStringLiteral("CARGA"), {}, FolioVenta, TipoVentaFolio, {},
                                delivery ? QString() : QStringLiteral("REVCMD"), {}, false, TComanda, true, true);
                }
                LimpiaDatDelivery();
                if (!delivery) {
                    AuxVentaDirecta.clear();
                    MensajeComanda.clear();
                }
                AuxPago1 = QStringLiteral("0");
                AuxPago2 = QStringLiteral("0");
            }
        }
    } else if (ModoVentaMostrador == u"3") {
        TipoVentaFolio = QStringLiteral("3");
        GrabaMesa(iDispositivo);
    }

    // Any answer other than "M" clears the screen. If it was not "1" either, vendida_ is still
    // false, so LimpiaComanda, reached through BitLlevarClick, gives the portions of the dropped
    // lines back.
    if (respuesta == u"M") {
        // Back to change the order: it stays as it is.
        Parametro24 = g24;
        TComanda.SetIndexFieldNames(LlaveTempPlato);
    } else {
        LimpiaDatDelivery();
        DesagrupaMesa();
        BitLlevarClick();
        Parametro24 = g24;
        Parametro16 = g16;
        Parametro12 = g12;
        Parametro31 = g31;
        MontoDescuento = 0;
        ComentarioLinea.clear();
    }
    RefrescaGrilla();
    RefrescaTablasBase();
}

void TFHelpPubCons::QuitarProducto()
{
    Mostrador.QuitarProducto();
    RefrescaGrilla();
}

// ---- line operations ------------------------------------------------------------

void TFHelpPubCons::BitPorClick()
{
    Pedido.sSelOperacion = QStringLiteral("x");
    Operacion(PideNumeroTeclado());
}

void TFHelpPubCons::Operacion(int n)
{
    // A quantity below 1, such as 0, counts as 1, so multiplying never empties or reverses a line.
    Pedido.Multiplica(n < 1 ? 1 : n);
    SumaComanda();
    RefrescaGrilla();
}

// Starts a manual exchange, only on a component (Menu "1", CabMenu "0") of a menu not yet saved
// (Loaded "2"). The product buttons and the grid stay locked until BitCambioClick or BitAnulaClick
// releases them; clicks on other lines do nothing.
void TFHelpPubCons::DbGComandaCellClick()
{
    if (!Pedido.HayLineas() || ExtraeDigitos(Pedido.Campo(QStringLiteral("Menu"))) != u"1" ||
        ExtraeDigitos(Pedido.Campo(QStringLiteral("CabMenu"))) != u"0" ||
        Pedido.Campo(QStringLiteral("Loaded")) != u"2")
        return;
    FijaCantidadCambio(Pedido);
    Pedido.sConcatenaMenu = QStringLiteral("1");
    PnCambio->show();
    PnCambio->raise();
    BitPor->setEnabled(false);
    DesactivaBotones(false);
}

// Second step of an exchange: the controls are released and PnAhora asks for the replacement,
// which the next product button supplies through CargaComanda. The current row of the order is the
// line exchanged.
void TFHelpPubCons::BitCambioClick()
{
    Pedido.iTomaValCambio = 0;
    PnCambio->hide();
    PnAhora->show();
    PnAhora->raise();
    BitPor->setEnabled(false);
    DesactivaBotones(true);
    if (!Pedido.HayLineas())
        return;
    const bool nueva = Pedido.Campo(QStringLiteral("Loaded")) == u"2";
    const bool menu = ExtraeDigitos(Pedido.Campo(QStringLiteral("Menu"))) == u"1";
    if (nueva && !menu)
        return;
    // When the exchange is refused, the cancel path resets the order's state and hides both
    // panels, so the next product is added as an ordinary line.
    if (!Pedido.CambiaMenu()) {
        PnAhora->hide();
        PresionoBotonAnula();
    }
    RefrescaGrilla();
}

void TFHelpPubCons::BitAnulaClick() { PresionoBotonAnula(); }

// Common way out of an exchange. PresionoBtnLLevar also runs it, so a return to direct sale does
// not carry a half-made exchange into the next order.
void TFHelpPubCons::PresionoBotonAnula()
{
    DesactivaBotones(true);
    Pedido.AnulaCambio();
    PnCambio->hide();
    PnAhora->hide();
    DbGComanda->setFocus();
}

// Does the exchange in one press: it finds the first menu component with the configured code,
// opens the category of the replacement's button and then runs the same two steps as by hand,
// BitCambioClick and CargaComanda. Saved and new components both qualify (Loaded "1" or "2");
// without a match nothing happens.
void TFHelpPubCons::BitCamMenuClick()
{
    // Held in a local so that the automatic-exchange state lasts until the function is left,
    // whichever return is taken.
    const PedidoMesa::EnCambioAutomatico enCambio(Pedido);
    const auto [buscado, reemplazo] = PedidoMesa::ProductosCambioAutomatico();
    TTable& t = TComanda;
    t.SetIndexFieldNames(LlaveTempPlato);
    // -1 stands for not found. The line is remembered by key because the cursor may move before
    // the exchange.
    qint64 secuencia = -1;
    for (t.First(); !t.Eof(); t.Next()) {
        const QString loaded = t.FieldByName(QStringLiteral("Loaded")).AsString();
        if (t.FieldByName(QStringLiteral("Menu")).AsString() == u"1" &&
            t.FieldByName(QStringLiteral("CabMenu")).AsString() == u"0" && (loaded == u"2" || loaded == u"1") &&
            t.FieldByName(QStringLiteral("Codigo")).AsString() == buscado) {
            secuencia = t.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            break;
        }
    }
    if (secuencia < 0)
        return;
    int panel = 0, categoria = 0;
    // The category is changed only when the replacement has a button in categories 1 to 40 and
    // another one is open, because CargaComanda looks the panel up in the current category.
    if (PedidoMesa::BotonDeReemplazo(reemplazo, panel, categoria) && categoria >= 1 && categoria <= 40 &&
        categoria != CategoriaActual)
        sPBClick(categoria);
    Pedido.sConcatenaMenu = QStringLiteral("1");
    // The component found again by key: the category change may have moved
    // nothing of the work table, but a timer may have.
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    const bool ubicada = t.FindKey({secuencia});
    t.SetIndexFieldNames(LlaveTempPlato);
    if (!ubicada)
        return;
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    t.FindKey({secuencia});
    const QString codMenu = t.FieldByName(QStringLiteral("CodMenu")).AsString();
    t.SetIndexFieldNames(LlaveTempPlato);
    // Back on the display order, on the same line.
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() == secuencia &&
            t.FieldByName(QStringLiteral("CodMenu")).AsString() == codMenu)
            break;
    BitCambioClick();
    if (Pedido.MenuEnCambio.isEmpty())
        return;   // the exchange was refused
    // PnAhora is visible at this point, so CargaComanda treats this as the press that supplies the
    // replacement.
    CargaComanda(QString::number(panel), 1);
}

void TFHelpPubCons::BitLCorteClick()
{
    if (!Pedido.HayLineas()) {
        Problema();
        return;
    }
    EnciendeEncadenamiento(Pedido, BitLCorte, BitNoCadena);
    RefrescaGrilla();
    ActivaPanel();
}

void TFHelpPubCons::ActivaPanel()
{
    Mensajes::Pausa(QStringLiteral("El siguiente producto sera encadenado a este."), 500);
    DbGComanda->setFocus();
}

void TFHelpPubCons::BitNoCadenaClick() { ApagaEncadenamiento(BitLCorte, BitNoCadena); }

void TFHelpPubCons::BitBuscarClick()
{
    QString codigo, nombre;
    if (!BuscaProductoAyuda(codigo, nombre))
        return;
    bool sinPorciones = false;
    // From here a searched product follows the same path as a button: Mostrador adds the line and
    // reports when no portions are left.
    Mostrador.AgregaProducto(codigo, codigo, nombre, QStringLiteral("*"), &sinPorciones);
    if (sinPorciones)
        NoDisponible();
    RefrescaGrilla();
}

void TFHelpPubCons::BitComentarClick()
{
    sTipoCmtSysTbl = QStringLiteral("sistem");
    // Emptied before the dialog opens, so closing it without writing does not put the previous
    // comment on this line.
    ComentarioLinea.clear();
    MuestraForma<TFComentario>();
    AgregaComentarioComanda(TComanda);
    TComanda.SetIndexFieldNames(LlaveTempPlato);
    // "2" addresses the message to the whole order, so it is shown in its own panel. LimpiaComanda
    // sets the destination back to "1" for the next order.
    if (DestinoMensaje == u"2" && !MensajeComanda.isEmpty()) {
        stComCmda->setText(MensajeComanda);
        PnCmtaCmda->show();
        PnCmtaCmda->raise();
    }
    SumaComanda();
    RefrescaGrilla();
}

void TFHelpPubCons::Panel9Click() { PnCmtaCmda->hide(); }

void TFHelpPubCons::BitEliminaClick() { EliminaLinea(); }

void TFHelpPubCons::EliminaLinea()
{
    if (!Pedido.HayLineas())
        return;
    // A new line goes at once.
    if (Pedido.Campo(QStringLiteral("Loaded")) == u"2") {
        QuitarProducto();
        return;
    }
    // A saved line needs a head's or administrator's password; he is the one
    // the removal is logged under.
    QString autorizador;
    if (!ValidaAcceso(QStringLiteral("A:J"), &autorizador))
        return;
    Autorizador = autorizador;
    // Preset to removal; the dialog may change it. If it is still "1" afterwards, PnElimina opens
    // to carry on with the removal; any other value leads to moving the product, after which the
    // screen returns to direct sale.
    OpcionEliminar = QStringLiteral("1");
    MuestraForma<TFMoverEliminar>();
    if (OpcionEliminar == u"1") {
        PnElimina->show();
        PnElimina->raise();
        return;
    }
    MuestraForma<TFMoverProducto>();
    BitLlevarClick();
}

// ---- modes and cashier checks ---------------------------------------------------

void TFHelpPubCons::BitLlevarClick()
{
    PresionoBtnLLevar();
    DesactivaBitBtn(true);
    DesactivaBotones(true);
    CargaMapaMesa();
    ValidaCajero();
    PnElimina->hide();
    LimpiaDatDelivery();
}

void TFHelpPubCons::PresionoBtnLLevar()
{
    setWindowTitle(QStringLiteral("Tarvion Rovudizidu - Venta directa  ") + VersionSistema);
    BitLlevar->setText(QStringLiteral("Llevar"));
    PresionoBotonAnula();
    ActivaVtaDirecta();
}

void TFHelpPubCons::ActivaVtaDirecta()
{
    // Comes first, while the lines of the order being left are still there to give their portions
    // back.
    LimpiaComanda();
    BitVDirecta->setText(ParametroGeneral(QStringLiteral("FolioVtaDta")).trimmed());
    BitVDelivery->setText(ParametroGeneral(QStringLiteral("FolioDelivery")).trimmed());
    PnActMesa->hide();
    // The table left is drawn unselected at once: the blink stops with it.
    const QString mesa = MesaActual;
    MesaActual.clear();
    if (!mesa.isEmpty())
        DesactivaMesa(mesa);
    cargadas_.clear();
    firmaCargada_.clear();
    folioCargado_.clear();
    ModoVentaMostrador = QStringLiteral("1");
    TipoVentaPago.clear();
}

// SaveCmdLoad writes delivery history whenever CodClienteDelivery is not empty, in any charged
// mode, so a customer left here would also receive the next sale.
void TFHelpPubCons::LimpiaDatDelivery()
{
    MotoristaDelivery.clear();
    CodClienteDelivery.clear();
    NombreClienteDelivery.clear();
    DireccionDelivery.clear();
    ComunaDelivery.clear();
    ReferenciaDelivery.clear();
}

void TFHelpPubCons::BitVDirectaClick()
{
    Parametro1 = QStringLiteral("001");
    Parametro2 = QStringLiteral("001");
    Parametro15 = ValidaFecha(ParametroGeneral(QStringLiteral("FechaApta")));
    if (!ValidaAcceso(QStringLiteral("A:C")))
        return;
    if (Comandos::Existe(QStringLiteral("TFVerVales")))
        Comandos::Ejecuta(QStringLiteral("TFVerVales"));
}

// Refuses only a user found among the sellers with a TipoEmpldo other than "C"; an empty or
// unknown code passes. The result is also left in BitOk, which stays disabled after a refusal.
bool TFHelpPubCons::ValidaSiEsCajero()
{
    using tfhelppubcons_detail::kFin;
    BitOk->setEnabled(true);
    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!CodigoUsuario.isEmpty() && v.FindKey({CodigoUsuario}) &&
        v.FieldByName(QStringLiteral("TipoEmpldo")).AsString() != u"C") {
        Mensajes::Aviso(QStringLiteral("** ATENCION **") + kFin + kFin +
                        QStringLiteral("Debera ingresar como CAJERO, para tener acceso a esta opcion. Verifique."));
        BitOk->setEnabled(false);
    }
    return BitOk->isEnabled();
}

// Sets the charge buttons in three passes: a loaded table, the cashier check, then the state of
// the table. The later passes only disable, so each condition can veto. For a table loaded by a
// cashier but without its pre-bill, the three charge buttons end disabled while BitOk stays
// enabled.
void TFHelpPubCons::ValidaCajero()
{
    using tfhelppubcons_detail::kFin;
    // The charge buttons serve a loaded table's order only.
    const bool mesaCargada = BitLlevar->text() == u"Mesas";
    for (QPushButton* b : {BitCobrar, bitCobChang, BitNoCobra})
        b->setEnabled(mesaCargada);
    BitOk->setEnabled(true);
    if (PerfilesPermitidos.contains(u'C')) {
        TTable& v = Dt1->TVendedor;
        v.SetIndexFieldNames(QStringLiteral("Codigo"));
        if (!CodigoUsuario.isEmpty() && v.FindKey({CodigoUsuario}) &&
            v.FieldByName(QStringLiteral("TipoEmpldo")).AsString() != u"C") {
            for (QPushButton* b : {BitCobrar, bitCobChang, BitNoCobra, BitOk})
                b->setEnabled(false);
            if (ActivandoVentaDirecta)
                Mensajes::Aviso(QStringLiteral("** Problema:") + kFin +
                                QStringLiteral("El Administrador, no tiene atributos de Cajero. ") + kFin + kFin +
                                QStringLiteral("Debera ingresar como CAJERO para tener acceso a esta opcion. Verifique."));
        }
    }
    // A table is charged only once its pre-bill was printed.
    if (MesaActualExiste()) {
        const QString estado = mesasMapa_.FieldByName(QStringLiteral("Abierta")).AsString();
        if (estado != EstadoMesa::PreCuenta)
            for (QPushButton* b : {BitCobrar, bitCobChang, BitNoCobra})
                b->setEnabled(false);
    }
}

// Despite the name, true enables and false disables. It covers the 80 product buttons with their
// panels, every label, the eight salon buttons, both maps and the grid; other push buttons belong
// to DesactivaBitBtn.
void TFHelpPubCons::DesactivaBotones(bool habilitado)
{
    for (int i = 0; i < 80; ++i) {
        PnT[i]->setEnabled(habilitado);
        spT[i]->setEnabled(habilitado);
    }
    for (QLabel* l : findChildren<QLabel*>())
        l->setEnabled(habilitado);
    for (int k = 1; k <= 8; ++k)
        spSalon[k]->setEnabled(habilitado);
    PnMesas1->setEnabled(habilitado);
    PnMesas2->setEnabled(habilitado);
    DbGComanda->setEnabled(habilitado);
}

// Here too true enables. It reaches all push buttons of the window, including the ones
// ValidaCajero has turned off, so that check must be repeated after enabling.
void TFHelpPubCons::DesactivaBitBtn(bool habilitado)
{
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setEnabled(habilitado);
    // Offered on the panel, never enabled there.
    BitJuntar->setEnabled(false);
    BitDesHabilita->setEnabled(false);
    BitBarras->hide();
}

// ---- timers -------------------------------------------------------------------

void TFHelpPubCons::TimeLlevaTimer()
{
    // One field of the one PGenerales row: the next folio, as another station
    // may have taken one.
    BitVDirecta->setText(ParametroGeneral(QStringLiteral("FolioVtaDta")).trimmed());
}

// The periodic reload brings in table changes made since the last one, without any action by the
// user.
void TFHelpPubCons::TimeMesasTimer() { CargaMapaMesa(); }

void TFHelpPubCons::Timer1Timer() { LbHora->setText(EscribeHoraLarga(QTime::currentTime())); }
