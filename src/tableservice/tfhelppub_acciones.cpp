// The table actions of the order-entry screen ("Opciones"): change the waiter
// or the diners, move the table or some of its products, hurry a line, mark
// the table for a discount, print a message, a pre-bill or a quote.
#include "tableservice/tfhelppub.h"

#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/vales.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "tableservice/tfagregacomensal.h"
#include "tableservice/tfcambiogarzon.h"
#include "tableservice/tfcomentprod.h"
#include "tableservice/tfmoverproducto.h"
#include "tableservice/tftraspcmesa.h"
#include "tableservice/ventanapedido.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace tfhelppub_acciones_detail {

// Builds a panel of table actions, hidden at first, and runs the handler behind each of its
// buttons. btOpcionesClick shows the panel after DesactivaBotones(false), and btAbandonaClick
// reverses both steps. The handlers share the work table TComanda and the table's row in
// Dt1->TMesas, which is located with UbicaMesaActual inside a TransaccionDatos before it is
// written. Dialogs receive values through globals such as Parametro12 and Parametro22, so these
// must be set before MuestraForma. Several handlers finish by leaving through BitSalirClick,
// BitOkClick or accept, so their clean-up has to come before that call.
QPushButton* BotonPanel(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {})
{
    return BotonPedido(padre, nombre, texto, ayuda, 11);
}

}  // namespace tfhelppub_acciones_detail


void TFHelpPub::CreaPanelAcciones()
{
    using namespace tfhelppub_acciones_detail;
    PnActMesa = new QFrame(this);
    PnActMesa->setObjectName(QStringLiteral("PnActMesa"));
    PnActMesa->setFrameShape(QFrame::Box);
    PnActMesa->setLineWidth(2);
    PnActMesa->setAutoFillBackground(true);
    btCambiaGarzon = BotonPanel(PnActMesa, "btCambiaGarzon", QStringLiteral("Cam Garzon"));
    BitMover = BotonPanel(PnActMesa, "BitMover", QStringLiteral("Mover Mesa"));
    btMovProd = BotonPanel(PnActMesa, "btMovProd", QStringLiteral("Mover prod."));
    BitBtn2 = BotonPanel(PnActMesa, "BitBtn2", QStringLiteral("Apurar"), QStringLiteral("Apurar pedido"));
    BitMarcaDescto = BotonPanel(PnActMesa, "BitMarcaDescto", QStringLiteral("Marca.Descto"));
    btInfo = BotonPanel(PnActMesa, "btInfo", QStringLiteral("Informacion"));
    btPresupuesto = BotonPanel(PnActMesa, "btPresupuesto", QStringLiteral("Presupuesto"));
    btPreCta = BotonPanel(PnActMesa, "btPreCta", QStringLiteral("Pre-Cuenta"));
    BitAgregaPers = BotonPanel(PnActMesa, "BitAgregaPers", QStringLiteral("Persona"));
    btImpMsg = BotonPanel(PnActMesa, "btImpMsg", QStringLiteral("Mensajes"));
    btAbandona = BotonPanel(PnActMesa, "btAbandona", QStringLiteral("Abandona"));
    const QVector<QPushButton*> visibles = {btCambiaGarzon, BitMover,      btMovProd, BitBtn2,
                                            BitMarcaDescto, btInfo,        btPresupuesto, btPreCta,
                                            BitAgregaPers,  btImpMsg,      btAbandona};
    // Three columns of large buttons over the product tiles.
    const int ancho = 200, alto = 70, margen = 10;
    // i % 3 gives the column and i / 3 the row, so the order of visibles is the order on screen.
    // Button 4 (BitMarcaDescto) lands in column 1, row 1, at x = 10 + 210 = 220 and y = 10 + 80 =
    // 90.
    for (int i = 0; i < visibles.size(); ++i)
        visibles[i]->setGeometry(margen + (i % 3) * (ancho + margen), margen + (i / 3) * (alto + margen), ancho, alto);
    // The size is 640 by 330, room for four rows of three. The eleven buttons leave one cell free;
    // a thirteenth would fall outside unless the height grows.
    PnActMesa->setGeometry(336 + 20, 104 + 20, 3 * ancho + 4 * margen, 4 * (alto + margen) + margen);
    int n = 0;
    // These get names btOculto1 to btOculto7 and no handler. The explicit hide() matters: Qt shows
    // a parent's children along with it, except those hidden by themselves.
    for (const char* texto : {"Elim. Mesa", "SALE", "Orden ON", "Orden OFF", "Linea ON", "Linea OFF", "Menu"}) {
        auto* b = BotonPanel(PnActMesa, "", QString::fromLatin1(texto));
        b->setObjectName(QStringLiteral("btOculto%1").arg(++n));
        b->hide();
        OcultosActMesa << b;
    }
    PnActMesa->hide();

    AlPulsar(btAbandona, this, &TFHelpPub::btAbandonaClick);
    AlPulsar(btCambiaGarzon, this, &TFHelpPub::btCambiaGarzonClick);
    AlPulsar(BitMover, this, &TFHelpPub::BitMoverClick);
    AlPulsar(btMovProd, this, &TFHelpPub::btMovProdClick);
    // Shares btInfoClick with btInfo, so a change to that handler affects both buttons.
    AlPulsar(BitBtn2, this, &TFHelpPub::btInfoClick);
    AlPulsar(btInfo, this, &TFHelpPub::btInfoClick);
    AlPulsar(BitMarcaDescto, this, &TFHelpPub::BitMarcaDesctoClick);
    AlPulsar(btPresupuesto, this, &TFHelpPub::btPresupuestoClick);
    AlPulsar(btPreCta, this, &TFHelpPub::btPreCtaClick);
    AlPulsar(BitAgregaPers, this, &TFHelpPub::BitAgregaPersClick);
    AlPulsar(btImpMsg, this, &TFHelpPub::btImpMsgClick);
}

void TFHelpPub::btOpcionesClick()
{
    DesactivaBotones(false);
    PnActMesa->show();
    PnActMesa->raise();
}

void TFHelpPub::btAbandonaClick()
{
    PnActMesa->hide();
    DesactivaBotones(true);
}

void TFHelpPub::btCambiaGarzonClick()
{
    if (ComandosMenu::AutorizaClave(QStringLiteral("J:A"))) {
        ComandosMenu::SesionGuardada sesion;
        MuestraForma<TFCambioGarzon>();
        DesactivaBotones(true);
    }
    // Runs after a refused password too. On the accepted path, sesion has already been destroyed
    // at the end of the block above.
    CargaCajero();
}

void TFHelpPub::BitMoverClick()
{
    if (ComandosMenu::AutorizaClave(QStringLiteral("A:J:G"))) {
        // Preset to "No" so that a "Si" left by an earlier use cannot empty the order; only a "Si"
        // found after the dialog leads to LimpiaComanda.
        Parametro7 = QStringLiteral("No");
        Parametro22 = MesaActual;
        Parametro16 = ttstTotal->text();
        MuestraForma<TFTraspCMesa>();
        if (Parametro7 == u"Si")
            LimpiaComanda();
    }
    BitSalirClick();
}

// A refused password leaves order and screen untouched. Once the dialog has been opened, the order
// is cleared and the screen left whatever its outcome, as no result is read back.
void TFHelpPub::btMovProdClick()
{
    if (!ComandosMenu::AutorizaClave(QStringLiteral("A:J")))
        return;
    MuestraForma<TFMoverProducto>();
    LimpiaComanda();
    BitSalirClick();
}

// Marks the current row of the work table, the one the grid is on. With no lines there is no row
// to write, hence the early return.
void TFHelpPub::btInfoClick()
{
    if (!Pedido.HayLineas())
        return;
    TTable& t = TComanda;
    EscribeFila(t, false, [&] {
        t.FieldByName(QStringLiteral("Campo2")) = QStringLiteral("1");
        t.FieldByName(QStringLiteral("Campo3")) = QStringLiteral("1");
    });
    RefrescaGrilla();
}

void TFHelpPub::BitMarcaDesctoClick()
{
    // Opened before the row is located, so the state check and the write belong to the same
    // transaction. Both early returns leave without reaching Confirma.
    TransaccionDatos transaccion(PathDatos);
    if (!UbicaMesaActual())
        return;
    TTable& m = Dt1->TMesas;
    // A table freed meanwhile at another station is not marked back open.
    const QString estado = m.FieldByName(QStringLiteral("Abierta")).AsString();
    if (MesaLibre(estado))
        return;
    EscribeFila(m, false, [&] {
        m.FieldByName(QStringLiteral("Abierta")) = EstadoTrasOperacion(OperacionMesa::MarcaDescuento, estado);
    });
    transaccion.Confirma();
}

void TFHelpPub::BitAgregaPersClick()
{
    const QString guardado = Parametro12;
    if (UbicaMesaActual())
        Parametro12 = Dt1->TMesas.FieldByName(QStringLiteral("Comensales")).AsString();
    // The destructor puts Parametro12 back however the function is left, an exception included.
    // When the table is not found, the dialog simply sees the earlier value.
    struct Restaura {
        QString valor;
        ~Restaura() { Parametro12 = valor; }
    } restaura{guardado};
    MuestraForma<TFAgregaComensal>();
}

void TFHelpPub::btImpMsgClick()
{
    Parametro22 = LbMesa->text();
    // Empties Parametro22 on the way out, so the table text does not linger for the next dialog
    // that reads this global.
    struct Vacia {
        ~Vacia() { Parametro22.clear(); }
    } vacia;
    MuestraForma<TFComentProd>();
}

void TFHelpPub::btPreCtaClick()
{
    CuentaParcial = QStringLiteral("1");
    // Taken before printing and saving, so the amount stored with the table is that of the lines
    // as they stood when the pre-bill was requested.
    const QString total = TextoNumero(Pedido.SumaComanda().total);
    // The index is switched to Secuencia for the print only, and restored before the result is
    // tested, so the grid gets its order back after a failed print as well.
    const QString indice = TComanda.IndexFieldNames();
    TComanda.SetIndexFieldNames(QStringLiteral("Secuencia"));
    TComanda.First();
    const bool impreso = ImprimeVale(ImpValPto, QStringLiteral("CARGA"), {}, MesaActual, QStringLiteral("3"), {}, {},
                                     {}, false, TComanda, true, true);
    TComanda.SetIndexFieldNames(indice);
    TComanda.First();
    // A pre-bill that did not print leaves the table as it was: the user has
    // been told and can try again.
    if (!impreso)
        return;
    // Closes the panel before the order is sent: if EnviaPedido refuses, the user is back on the
    // working screen and the table is not marked.
    btAbandonaClick();
    // The order goes first: the save puts the table back in "1", and the
    // printed pre-bill must leave it in "4".
    if (!EnviaPedido())
        return;
    {
        // A separate transaction after the save, so the table is located again and skipped if it
        // has become free in between. The screen closes either way.
        TransaccionDatos transaccion(PathDatos);
        if (UbicaMesaActual() && !MesaLibre(Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString()))
            FijaEstadoMesa(EstadoTrasOperacion(OperacionMesa::PreCuenta, EstadoMesa::Abierta), total);
        transaccion.Confirma();
    }
    accept();
}

// Walks TComanda in whatever index the caller has set and leaves the cursor at the end. Here linea
// carries the ticket's text, while parte sends printer codes.
void TFHelpPub::ImprimePresupuesto(const QString& tipoPuerto)
{
    const auto linea = [&](const QString& texto) { ImprimeLinea(1, tipoPuerto, texto); };
    const auto parte = [&](const QString& texto) { ImprimeLinea(0, tipoPuerto, texto); };
    const QString signos(36, QLatin1Char('='));
    ImprimeEncabezado(tipoPuerto);
    linea({});
    ImprimeFechaHora(tipoPuerto);
    linea({});
    parte(ModoImpresion(8));
    parte(ModoImpresion(16));
    linea(QStringLiteral("-**PRESUPUESTO**- "));
    linea({});
    linea({});
    parte(NegritaOn);
    parte(ModoImpresion(15));
    linea(signos);
    TTable& t = TComanda;
    for (t.First(); !t.Eof(); t.Next()) {
        // Padding with 25 spaces and then cutting to 25 gives a fixed width: "Cafe" gains 21
        // spaces and a 30-letter name loses 5, which keeps the amounts in a column.
        const QString descrip = (t.FieldByName(QStringLiteral("Descrip")).AsString() + QString(25, QLatin1Char(' '))).left(25);
        const QString monto = FormateaMiles(
            TextoNumero(NumeroTexto(t.FieldByName(QStringLiteral("Total")).AsString(), nDecimales)));
        linea(t.FieldByName(QStringLiteral("Cantidad")).AsString() + QLatin1Char(' ') + descrip + QStringLiteral("  ") +
              AlineaTexto(monto, QStringLiteral("D"), 9));
    }
    linea({});
    linea(signos);
    parte(ModoImpresion(8));
    parte(ModoImpresion(16));
    // The total is the text on the screen's label, not a sum of the rows printed above, so the
    // label must be up to date before this runs.
    linea(QStringLiteral("* TOTAL..: ") + ttstTotal->text() + QStringLiteral(".-"));
    parte(NegritaOn);
    parte(ModoImpresion(15));
    // Feeds blank lines so the last text is clear of the cutter when CorteVale is sent.
    for (int i = 0; i < 10; ++i)
        linea(QStringLiteral("  "));
    parte(CorteVale);
}

void TFHelpPub::btPresupuestoClick()
{
    Mensajes::Informa(QStringLiteral("Luego de imprimir, no se grabara ningun dato."));
    TComanda.SetIndexFieldNames(LlaveTempPlato);
    // A printer that cannot be opened or stops taking bytes has been reported;
    // the work table, the table and the screen stay as they were.
    if (!ImprimeEnPuerto(ComandPto, [this](const QString& tipoPuerto) { ImprimePresupuesto(tipoPuerto); }))
        return;
    // Comes only after a successful print, and before BitOkClick, so that the quoted lines are not
    // there to be sent as an order.
    LimpiaComanda();
    {
        TransaccionDatos transaccion(PathDatos);
        // Freed only while nothing of it is stored: an order saved at another
        // station meanwhile keeps the table.
        if (UbicaMesaActual() && Dt1->TMesas.FieldByName(QStringLiteral("Atendida")).AsString() != u"1") {
            LimpiaMesa(EstadoMesa::Libre);
            // Locates the row again instead of relying on LimpiaMesa to have left the cursor on
            // it.
            if (UbicaMesaActual()) {
                TTable& m = Dt1->TMesas;
                EscribeFila(m, false, [&] {
                    m.FieldByName(QStringLiteral("Abierta")) = EstadoMesa::Libre;
                    m.FieldByName(QStringLiteral("Atendida")) = QStringLiteral("0");
                    m.FieldByName(QStringLiteral("Garzon")).Clear();
                    m.FieldByName(QStringLiteral("FolioCierre")).Clear();
                });
            }
        }
        transaccion.Confirma();
    }
    btAbandonaClick();
    BitOkClick();
}
