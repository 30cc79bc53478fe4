// How the order-entry screen ends: sending the order to the kitchen, leaving
// without sending, and taking lines off (new ones freely, sent ones behind the
// "A:J" password, with a reason, a log row in Eliminados and an annulled
// ticket for the kitchen).
#include "tableservice/tfhelppub.h"

#include "core/comandosmenu.h"
#include "core/caja_base.h"
#include "core/cocina.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/tfpasworddlgnum.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "tableservice/tfmovereliminar.h"
#include "tableservice/tfselector.h"
#include "tableservice/tftraspcmesa.h"
#include "tableservice/vistapedido.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTime>

namespace tfhelppub_envio_detail {

QString Texto(TTable& t, const char* campo) { return CampoTexto(t, QLatin1String(campo)); }

qint64 Unidades(TTable& t) { return EnteroTexto(ExtraeDigitos(Texto(t, "Cantidad"))); }

// The Comanda total of the table as its rows stand: each line's Total and
// menu-swap difference.
double ConsumoGuardado(const QString& salon, const QString& mesa)
{
    CursorPropio c(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    c.tabla.SetRange({salon, mesa});
    double suma = 0;
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        suma += NumeroTexto(c.tabla.FieldByName(QStringLiteral("Total")).AsString(), nDecimales) +
                NumeroTexto(c.tabla.FieldByName(QStringLiteral("DifereCam")).AsString(), nDecimales);
    return suma;
}

// The lines of the selected line's menu from it to the menu's end, in the
// display order, by Secuencia.
QVector<qint64> RestoDelMenu(TTable& t)
{
    QVector<qint64> secuencias;
    const QString codMenu = Texto(t, "CodMenu");
    for (; !t.Eof() && Texto(t, "Menu") == u"1" && Texto(t, "CodMenu") == codMenu; t.Next())
        secuencias << t.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    return secuencias;
}

// Deletes lines by Secuencia; the table is left on its display order.
void BorraLineas(TTable& t, const QVector<qint64>& secuencias)
{
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    for (qint64 s : secuencias)
        if (t.FindKey({s}))
            t.Delete();
    t.SetIndexFieldNames(LlaveTempPlato);
    t.First();
}

}  // namespace tfhelppub_envio_detail

// ---- sending ---------------------------------------------------------------

void TFHelpPub::BitOkClick()
{
    if (EnviaPedido())
        accept();
}

bool TFHelpPub::EnviaPedido()
{
    using namespace tfhelppub_envio_detail;
    QString etiqueta = MesaActual;
    bool nuevas = false;
    QStringList apuradas;
    TTable& t = TComanda;
    t.SetIndexFieldNames(LlaveTempPlato);
    for (t.First(); !t.Eof(); t.Next()) {
        if (Texto(t, "Loaded") == u"2")
            nuevas = true;
        if (Texto(t, "Campo2") == u"1")
            apuradas << Texto(t, "Codigo");
    }
    if (nuevas && UbicaMesaActual()) {
        TTable& m = Dt1->TMesas;
        const QString nombre = m.FieldByName(QStringLiteral("Nombre")).AsString().trimmed();
        etiqueta = VistaNumeroMesa == u"1" && !nombre.isEmpty() ? nombre : m.FieldByName(QStringLiteral("Codigo")).AsString();
    }
    const bool conEliminaciones = EliminacionPendiente == u"1";
    const bool conTotal = ExtraeDigitos(ttstTotal->text()).toLongLong() > 0;

    // The order is stored whole or not at all; the tickets print once it is.
    try {
        TransaccionDatos transaccion(PathDatos);
        TTable& c = Dt1->TComanda;
        for (const QString& codigo : apuradas) {
            c.SetIndexFieldNames(QStringLiteral("Salon;Numero;Codigo;Secuencia"));
            if (c.FindKey({SalonActual, MesaActual, codigo}))
                EscribeFila(c, false, [&] { c.FieldByName(QStringLiteral("Campo2")) = QStringLiteral("1"); });
        }
        if (conEliminaciones)
            GrabaComandaMesa(t, SalonActual, MesaActual, lbDescto->text(), stDescto->text(), QStringLiteral("1"),
                             Cargadas);
        else if (nuevas)
            GrabaComandaMesa(t, SalonActual, MesaActual, lbDescto->text(), stDescto->text(), QStringLiteral("0"));
        if (!nuevas && !conEliminaciones && conTotal && UbicaMesaActual())
            EscribeFila(Dt1->TMesas, false,
                        [] { Dt1->TMesas.FieldByName(QStringLiteral("Atendida")) = QStringLiteral("1"); });
        DesagrupaMesa();
        transaccion.Confirma();
    } catch (const EMesaLiberada& e) {
        Mensajes::Aviso(QString::fromStdString(e.what()));
        return false;
    }

    EliminacionPendiente = QStringLiteral("0");
    PnElimina->hide();
    if (conEliminaciones)
        Borra_Imprime_Eliminados();
    if (nuevas) {
        if (SeleccionDelivery == u"0")
            ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), etiqueta, QStringLiteral("Graba"), t);
        LimpiaComanda();
    }
    RefrescaTablasBase();
    ComentarioLinea.clear();
    return true;
}

void TFHelpPub::Borra_Imprime_Eliminados()
{
    if (!TElimina.Active() || TElimina.IsEmpty())
        return;
    ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("E"), MesaActual, QStringLiteral("Graba"), TElimina);
}

// ---- leaving ---------------------------------------------------------------

void TFHelpPub::BitSalirClick()
{
    // The new lines go with the work table; removals logged stay logged, and
    // the table's lines stay as they are in Comanda.
    EliminacionPendiente = QStringLiteral("0");
    {
        TransaccionDatos transaccion(PathDatos);
        // The total written is that of the lines the table stores: unsent
        // lines and removals not sent do not count. A table freed or moved
        // away meanwhile is left alone.
        if (UbicaMesaActual()) {
            const QString estado = Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString();
            if (!MesaLibre(estado))
                FijaEstadoMesa(EstadoTrasOperacion(OperacionMesa::SalePedido, estado),
                               TextoNumero(tfhelppub_envio_detail::ConsumoGuardado(SalonActual, MesaActual)));
        }
        DesagrupaMesa();
        transaccion.Confirma();
    }
    MontoDescuento = 0;
    reject();
}

// ---- taking lines off --------------------------------------------------------

void TFHelpPub::BitQuitarClick()
{
    using namespace tfhelppub_envio_detail;
    if (!Pedido.HayLineas())
        return;
    if (ExtraeDigitos(Pedido.Campo(QStringLiteral("Loaded"))) == u"2") {
        QuitarProducto(1);
        RefrescaGrilla();
        return;
    }
    bool mover = false;
    {
        ComandosMenu::SesionGuardada sesion;
        AccesoRechazado = 1;
        PerfilesPermitidos = QStringLiteral("A:J");
        MuestraForma<TFPaswordDlgNum>();
        if (AccesoRechazado != 0)
            return;
        Autorizador = CodigoUsuario;
        OpcionEliminar = QStringLiteral("1");
        MuestraForma<TFMoverEliminar>();
        mover = OpcionEliminar != u"1";
    }
    if (!mover) {
        PnElimina->show();
        PnElimina->raise();
        return;
    }
    // The whole table moves to another one.
    Parametro22 = MesaActual;
    Parametro16 = UbicaMesaActual() ? Dt1->TMesas.FieldByName(QStringLiteral("Consumo")).AsString() : QStringLiteral("0");
    MuestraForma<TFTraspCMesa>();
    LimpiaComanda();
    BitSalirClick();
}

void TFHelpPub::BitElimClick()
{
    using namespace tfhelppub_envio_detail;
    if (!Pedido.HayLineas())
        return;
    EliminacionPendiente = QStringLiteral("1");
    const QString motivo = PideMotivoEliminacion();
    int cantidad = 1;
    const qint64 tiene = Unidades(TComanda);
    if (tiene >= 2) {
        cantidad = PideNumeroTeclado();
        if (cantidad > tiene)
            cantidad = int(tiene);
    }
    // The keypad left without a count removes nothing: no unit is logged
    // or annulled that the table still has.
    if (cantidad <= 0)
        return;
    PnProcElim->show();
    PnProcElim->raise();
    struct Oculta {
        QFrame* f;
        ~Oculta() { f->hide(); }
    } oculta{PnProcElim};
    EliminaProductos(motivo, cantidad);
}

void TFHelpPub::EliminaProductos(const QString& motivo, int cantidad)
{
    if (Pedido.Campo(QStringLiteral("Menu")) == u"2")
        ElimProducto(motivo, cantidad);
    else
        EliminaMenu(motivo, cantidad);
    SumaComanda();
    RefrescaGrilla();
    DbGComanda->setFocus();
}

void TFHelpPub::ElimProducto(const QString& motivo, int cantidad)
{
    // A line not sent yet has nothing to annul in the kitchen nor to log.
    if (ExtraeDigitos(Pedido.Campo(QStringLiteral("Loaded"))) == u"1") {
        RespaldaEliminado(motivo, cantidad);
        GrabaEliminacion(MesaActual, motivo);
    }
    QuitarProducto(cantidad);
}

void TFHelpPub::EliminaMenu(const QString& motivo, int)
{
    using namespace tfhelppub_envio_detail;
    TTable& t = TComanda;
    if (ExtraeDigitos(Texto(t, "Menu")) != u"1" || ExtraeDigitos(Texto(t, "CabMenu")) != u"1")
        return;
    if (ExtraeDigitos(Texto(t, "Loaded")) == u"1")
        RespaldaEliminado(motivo, 1);
    BorraLineas(t, RestoDelMenu(t));
}

void TFHelpPub::QuitarProducto(int cantidad)
{
    using namespace tfhelppub_envio_detail;
    TTable& t = TComanda;
    if (t.IsEmpty())
        return;
    if (Texto(t, "Menu") == u"1") {
        // A menu goes from the selected line to its end, whatever the units.
        BorraLineas(t, RestoDelMenu(t));
    } else {
        QuitarMenu_Y_Producto(cantidad);
    }
    SumaComanda();
}

void TFHelpPub::QuitarMenu_Y_Producto(int cantidad)
{
    using namespace tfhelppub_envio_detail;
    TTable& t = TComanda;
    const qint64 tiene = EnteroTexto(Texto(t, "Cantidad"));
    const qint64 queda = tiene - std::max(cantidad, 1);
    // A line left without units goes: a line of 0 units would stay on the
    // order and on the bill.
    if (tiene > 1 && queda > 0) {
        EscribeFila(t, false, [&] {
            const double total = double(queda) * NumeroTexto(Texto(t, "Precio"), nDecimales);
            t.FieldByName(QStringLiteral("Cantidad")) = QString::number(queda);
            t.FieldByName(QStringLiteral("Total")) = TextoNumero(total);
            t.FieldByName(QStringLiteral("Consumo")) = TextoNumero(total);
        });
    } else {
        t.Delete();
    }
}

void TFHelpPub::RespaldaEliminado(const QString& motivo, int cantidad)
{
    using namespace tfhelppub_envio_detail;
    TTable& t = TComanda;
    TTable& e = TElimina;
    const QString codigo = Texto(t, "Codigo");
    const qint64 secuencia = t.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    e.SetIndexFieldNames(QStringLiteral("Codigo;Secuencia"));
    // One row per sent line: a second removal of the same line adds its units,
    // so the kitchen hears of every unit annulled.
    const bool existe = e.FindKey({codigo, secuencia});
    const qint64 antes = existe ? EnteroTexto(Texto(e, "Cantidad")) : 0;
    EscribeFila(e, !existe, [&] {
        for (const char* campo : {"Menu", "Secuencia", "Codigo", "SecAux", "CabMenu", "CodMenu", "SelQuitar", "Descrip",
                                  "Comanda", "Precio", "PrecioCam", "DifereCam", "Descto", "Total", "TotNeto", "Consumo",
                                  "Comentar", "Cabecera", "Imprime", "ImpComanda", "FolioCierre", "FechaApta", "Garzon",
                                  "CodOriginal", "Tipo_MSG", "Hora"})
            e.FieldByName(QLatin1String(campo)) = Texto(t, campo);
        e.FieldByName(QStringLiteral("Loaded")) = QStringLiteral("2");
        // The line's own printer mask: the one its kitchen ticket went by.
        e.FieldByName(QStringLiteral("Impresora")) = Texto(t, "Impresora");
        e.FieldByName(QStringLiteral("ImpresAux")) = Texto(t, "ImpresAux");
        e.FieldByName(QStringLiteral("Cantidad")) = QString::number(antes + cantidad);
        e.FieldByName(QStringLiteral("NuevaCant")) = QString::number(antes + cantidad);
        e.FieldByName(QStringLiteral("CodElim")) = motivo;
    });
}

void TFHelpPub::GrabaEliminacion(const QString& mesa, const QString& motivo)
{
    ::GrabaEliminacion(TComanda, mesa, motivo, Autorizador);
}
