// The table console's line operations: changing a saved line, taking lines
// out with their log, adding lines from the order screen and changing the
// waiter.
#include "tableservice/tfconscomanda.h"
#include "tableservice/tfconscomanda_detalle.h"

#include "core/caja_base.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/vistapedido.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// Opens the order screen and then brings its result into the console. Parametro12 goes in as "0";
// if it comes back as "1", the rows of TempPlato are folded into Temporal, otherwise the comanda
// is read again. A table that turns out to be free closes the console before any totals are made.
void TFConsComanda::BitModificaClick()
{
    Parametro10 = QStringLiteral("1");
    Parametro11 = QStringLiteral("0");
    Parametro12 = QStringLiteral("0");
    const QString usuario = CodigoUsuario;
    ComentarioLinea.clear();
    if (VistaTipoPub == u"1")
        MuestraForma<TFHelpPub>();
    else
        CodigoUsuario = usuario;
    // Taken after the order screen has closed, so CajaActual follows the user code that is current
    // then, not the one at the click.
    CajaActual = CodigoUsuario;
    // The flag alone is not enough: the work table must also exist in the temporary folder, or
    // opening it would have nothing to open.
    if (Parametro12 == u"1" && CarpetaDatos::De(PathTemporal).ExisteTabla(QStringLiteral("TempPlato"))) {
        TTable plato;
        AbreTabla(&plato, QStringLiteral("TempPlato.Db"), PathTemporal, 0);
        // Each row goes through CargaProducto, which adds to an unsaved line of the same product
        // when there is one, so two rows of one product can end as one line.
        for (plato.First(); !plato.Eof(); plato.Next())
            CargaProducto(CampoTexto(plato, QStringLiteral("Codigo")), CampoTexto(plato, QStringLiteral("CodOriginal")),
                          plato.FieldByName(QStringLiteral("Secuencia")).AsLargeInt(),
                          CampoTexto(plato, QStringLiteral("Cantidad")), CampoTexto(plato, QStringLiteral("Precio")),
                          CampoTexto(plato, QStringLiteral("Descrip")), CampoTexto(plato, QStringLiteral("Comentar")));
        plato.Close();
        BitAcepta->setEnabled(true);
        BitAgrega->setEnabled(true);
        BitElimina->setEnabled(true);
        BitImpBoleta->setEnabled(TipoEmpleadoConsola != u"A");
    }
    ComentarioLinea.clear();
    // Order entry may have freed the table ("Elim. Mesa", a quote): there is
    // nothing left to save.
    if (UbicaMesaActual() && MesaLibre(Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString())) {
        accept();
        return;
    }
    // After a merge the new lines stand in Temporal and the reload is skipped; without one the
    // comanda is read again before it is added up.
    if (Parametro12 != u"1") {
        CargaComanda();
    }
    SumaComanda();
    BitCierra->setEnabled(false);
    CierraVentana();
}

// Adds a quantity of a product to the unsaved lines of Temporal. A row with the same printer key
// and code and Loaded "0" is increased, otherwise a new one is written. With 2 units in the row
// and cantidad "3", it ends at 5, and at a price of 1000 the amount is worked out as 5000. A code
// that TCompuesto does not hold is ignored.
void TFConsComanda::CargaProducto(const QString& codigo, const QString& codOriginal, qint64 secuencia,
                                  const QString& cantidad, const QString& precio, const QString& descrip,
                                  const QString& comentar)
{
    TTable& p = Dt1->TCompuesto;
    p.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!p.FindKey({codigo}))
        return;
    // The digits of the product's four printer fields, joined in this order, form the first part
    // of the search key and are stored in Impresora, so a later call finds the same row.
    const QString mascara =
        ExtraeDigitos(CampoTexto(p, QStringLiteral("Meson")) + CampoTexto(p, QStringLiteral("Cocina")) +
                      CampoTexto(p, QStringLiteral("Cocina2")) + CampoTexto(p, QStringLiteral("Cocina3")));
    const double valor = NumeroTexto(precio, nDecimales);
    TransaccionDatos trabajo(PathTemporal);
    // FindKey matches its values against the index fields by position, so this index must be set
    // before the search below.
    Temporal.SetIndexFieldNames(QStringLiteral("Impresora;Codigo;Loaded"));
    const bool existe = Temporal.FindKey({mascara, codigo, QStringLiteral("0")});
    const qint64 tenia = existe ? EnteroTexto(CampoTexto(Temporal, QStringLiteral("Cantidad"))) : 0;
    const qint64 cant = tenia + EnteroTexto(cantidad);
    EscribeFila(Temporal, !existe, [&] {
        const auto F = [&](const char* campo) { return Temporal.FieldByName(QLatin1String(campo)); };
        // Only a new row takes its sequence, texts, price and printer key; for an existing one
        // just the quantities and amounts below are written.
        if (!existe) {
            F("Secuencia") = secuencia;
            F("Codigo") = codigo;
            F("CodOriginal") = codOriginal;
            F("Salon") = SalonActual;
            F("Comanda") = MesaActual;
            F("Descrip") = descrip;
            F("Comentar") = comentar;
            F("Precio") = precio;
            F("Impresora") = mascara;
            F("Loaded") = QStringLiteral("0");
            F("Menu") = QStringLiteral("2");
        }
        F("Cantidad") = QString::number(cant);
        F("NuevaCant") = QString::number(cant);
        F("Consumo") = FormateaMiles(TextoNumero(valor * double(cant)));
        // Copies the text written one line above, so TotNeto and Consumo agree; the order of the
        // two lines matters.
        F("TotNeto") = F("Consumo").AsString();
    });
    trabajo.Confirma();
    // The search needed another index; the table is left in the order of Loaded and Secuencia.
    Temporal.SetIndexFieldNames(QStringLiteral("Loaded;Secuencia"));
}

// Takes one unit off the line Temporal stands on: 3 units at 500 become 2 with an amount of 1000.
// The last unit removes the row itself. Totals and grid are left to the callers.
void TFConsComanda::EliminaUnTemporal()
{
    if (Temporal.IsEmpty() || Temporal.Eof())
        return;
    const qint64 cantidad = EnteroTexto(CampoTexto(Temporal, QStringLiteral("Cantidad")));
    if (cantidad < 2) {
        Temporal.Delete();
        return;
    }
    EscribeFila(Temporal, false, [&] {
        Temporal.FieldByName(QStringLiteral("Cantidad")) = QString::number(cantidad - 1);
        const QString monto = FormateaMiles(TextoNumero(
            NumeroTexto(CampoTexto(Temporal, QStringLiteral("Precio")), nDecimales) * double(cantidad - 1)));
        Temporal.FieldByName(QStringLiteral("Consumo")) = monto;
        Temporal.FieldByName(QStringLiteral("TotNeto")) = monto;
    });
}

// Chooses how a line is taken out by its Loaded mark. An unsaved line ("0") loses one unit at
// once; any other asks for a key first and then goes to the removal panel or to the form that
// moves products.
void TFConsComanda::BitEliminaClick()
{
    using namespace tfconscomanda_detail;
    const ComandosMenu::SesionGuardada sesion;
    for (QPushButton* b : {BitAcepta, BitAgrega, BitElimina, BitImpBoleta})
        b->setEnabled(false);
    if (!Temporal.IsEmpty() && !Temporal.Eof()) {
        if (ExtraeDigitos(CampoTexto(Temporal, QStringLiteral("Loaded"))) == u"0") {
            EliminaUnTemporal();
            SumaComanda();
            RefrescaGrilla();
        } else if (ComandosMenu::PideClave(QStringLiteral("A:J"))) {
            // Preset to "1" so that the removal panel opens when the choosing form is not
            // registered; that form can change the value.
            OpcionEliminar = QStringLiteral("1");
            if (Comandos::Existe(kFormaMoverEliminar))
                Comandos::Ejecuta(kFormaMoverEliminar);
            if (OpcionEliminar == u"1") {
                PnElimina->show();
                PnElimina->raise();
            } else if (Comandos::Existe(kFormaMoverProducto)) {
                Comandos::Ejecuta(kFormaMoverProducto);
                // The move form works outside this method, so the comanda is read again before the
                // totals.
                CargaComanda();
                SumaComanda();
            }
        }
    }
}

// Removes one unit of the chosen line and logs it in TEliminados. The log is confirmed first and
// the work table changed afterwards, so an exception while logging leaves the line in Temporal as
// it was. The comanda itself is saved later, by BitGrabaAnulClick.
void TFConsComanda::BitQuitarClick()
{
    if (Temporal.IsEmpty() || Temporal.Eof())
        return;
    // The line stays chosen while the reasons are picked: its key finds it.
    const QVariantList llave{Temporal.FieldByName(QStringLiteral("Loaded")).AsString(),
                             Temporal.FieldByName(QStringLiteral("Menu")).AsString(),
                             Temporal.FieldByName(QStringLiteral("Secuencia")).AsLargeInt()};
    const QString motivo = PideMotivoEliminacion();
    // The three values of llave are Loaded, Menu and Secuencia; this index must be active for them
    // to be matched.
    Temporal.SetIndexFieldNames(LlaveTempPlato);
    if (!Temporal.FindKey(llave))
        return;
    BitGrabaAnul->setEnabled(true);

    const auto L = [&](const char* campo) { return CampoTexto(Temporal, QLatin1String(campo)); };
    // One transaction spans the new log number, the log row and the stock movement, up to Confirma
    // below.
    TransaccionDatos transaccion(PathDatos);
    const QString fechaApta = ParametroGeneral(QStringLiteral("FechaApta"));
    // Both stay empty when the table is not found, and the log row then carries an empty folio.
    QString folio, estado;
    if (UbicaMesaActual()) {
        folio = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
        estado = Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString();
    }
    // The same holds for the till: without a current one these four go into the log empty.
    QString nCaja, fechaCaja, horaCaja, cajero;
    if (UbicaCajaActual()) {
        TTable& caja = Dt1->TCaja;
        nCaja = NCajaCierreActual();
        fechaCaja = EscribeFechaCorta(caja.FieldByName(QStringLiteral("Fecha")).AsDate());
        horaCaja = caja.FieldByName(QStringLiteral("Hora")).AsString();
        cajero = caja.FieldByName(QStringLiteral("Cajero")).AsString();
    }
    const qint64 secuencia = SiguienteNumero(PathDatos, QStringLiteral("Eliminados"), QStringLiteral("Secuencia"));
    TTable& e = Dt1->TEliminados;
    // Read once, so Hora and HoraCie hold the same time.
    const QString hora = EscribeHoraLarga(RelojVenta::Ahora());
    EscribeFila(e, true, [&] {
        const auto F = [&](const char* campo) { return e.FieldByName(QLatin1String(campo)); };
        F("Secuencia") = secuencia;
        F("Salon") = SalonActual;
        F("Numero") = MesaActual;
        F("Codigo") = L("Codigo");
        F("Fecha") = FechaTrabajo();
        F("FechaCie") = ValidaFecha(fechaApta);
        F("Hora") = hora;
        F("HoraCie") = hora;
        F("NCajaCierre") = nCaja;
        F("FecAbrtaCaja") = fechaCaja;
        F("HoraAbertura") = horaCaja;
        F("FolioCierre") = folio;
        F("Cajero") = cajero;
        F("Garzon") = EdGarzon->text();
        F("Descrip") = L("Descrip");
        F("Cantidad") = L("Cantidad");
        F("Precio") = L("Precio");
        F("Descto") = L("Descto");
        F("Total") = L("Total");
        F("CodElim") = motivo;
        F("NCierre") = 1;
    });
    // Stock is moved only for a table in the open state, as read before the log was written, and
    // by one unit, the same step EliminaUnTemporal takes.
    if (estado == EstadoMesa::Abierta)
        ActualizaInvProducto(L("Codigo"), 1);
    transaccion.Confirma();

    TransaccionDatos trabajo(PathTemporal);
    EliminaUnTemporal();
    trabajo.Confirma();
    SumaComanda();
    RefrescaGrilla();
}

// Saves what BitQuitarClick left in Temporal, then reads the comanda back, so the grid and totals
// come from the saved lines. SentidoStock is set ahead of GrabaDatosComanda.
void TFConsComanda::BitGrabaAnulClick()
{
    SentidoStock = QStringLiteral("0");
    // Enabled for employee types other than "A", and then only if closing is automatic or a
    // payment form is registered.
    BitImpBoleta->setEnabled(TipoEmpleadoConsola != u"A" &&
                             (CierreAutomatico == u"1" || Comandos::Existe(tfconscomanda_detail::kFormaPago)));
    BitImpCnta->setEnabled(true);
    BitNoCobra->setEnabled(true);
    GrabaDatosComanda();
    CargaComanda();
    SumaComanda();
    PnElimina->hide();
    BitElimina->setEnabled(true);
}

// Adds one unit to the current line unless its Loaded mark is "1": 2 units at 1500 become 3 with
// an amount of 4500. The amount is worked out again from the price, not added to the old one.
void TFConsComanda::BitAgregaClick()
{
    if (Temporal.IsEmpty() || Temporal.Eof() || ExtraeDigitos(CampoTexto(Temporal, QStringLiteral("Loaded"))) == u"1")
        return;
    const qint64 cantidad = EnteroTexto(CampoTexto(Temporal, QStringLiteral("Cantidad"))) + 1;
    EscribeFila(Temporal, false, [&] {
        Temporal.FieldByName(QStringLiteral("Cantidad")) = QString::number(cantidad);
        const QString monto = FormateaMiles(
            TextoNumero(NumeroTexto(CampoTexto(Temporal, QStringLiteral("Precio")), nDecimales) * double(cantidad)));
        Temporal.FieldByName(QStringLiteral("Consumo")) = monto;
        Temporal.FieldByName(QStringLiteral("TotNeto")) = monto;
    });
    SumaComanda();
    RefrescaGrilla();
}

// Sets the help globals that describe the table to choose from, then opens the picker. The choice
// only fills the two waiter fields here; nothing is saved by this method.
void TFConsComanda::BtCamGarzonClick()
{
    ModoLlamada = QStringLiteral("Garzones");
    HelpConMantencion = 1;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("Garzones");
    // Emptied first, so a code left by an earlier search is not taken for a choice when the picker
    // is left without one.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdGarzon->setText(CodigoHelp);
        sTGarzon->setText(NombreHelp);
    }
}
