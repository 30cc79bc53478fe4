// The account screen's "&Pago o Abono" and "Doctos en Cartera" pages: the
// invoices marked for payment and paid through the register's payment detail,
// a payment undone, and the portfolio documents' state change and deletion.
#include "accounts/tfmntctascorrientes.h"

#include "accounts/ctacte.h"
#include "accounts/doctospago.h"
#include "accounts/tfcambioestado.h"
#include "accounts/tfdetpagocaja.h"
#include "core/cifras.h"
#include "core/comandosmenu.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/tfrevdocvta.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableView>

#include <cstdlib>

// Lets the user mark rows and then acts on the marked ones: SePaga in the statement table selects
// invoices to pay, SeCambia in the documents table selects documents to change. The dialogs opened
// from here take their input and give their answers through globals such as Parametro3 and
// Parametro4, so these must be set just before a dialog opens and read right after it closes.
// Payments and state changes are written to the work tables, while deleting documents and undoing
// a payment first need a confirmation and an authorised key.
void TFMntCtasCorrientes::MuestraMarcados()
{
    // |total + (Debe - Haber)| over the marked rows.
    qint64 total = 0;
    // The scan leaves the table past its last row, so a caller that needs its row must find it
    // again. Marked rows of 1000 less 400 and 500 less 0 show 1100.
    TTable& t = Temporal();
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(QStringLiteral("SePaga")).AsString() == QLatin1String("1"))
            total = std::llabs(total + LeeMonto(t.FieldByName(QStringLiteral("Debe")).AsString()) -
                               LeeMonto(t.FieldByName(QStringLiteral("Haber")).AsString()));
    StAPagar->setText(MilesDeEntero(total));
}

void TFMntCtasCorrientes::DBGrid2CellClick()
{
    TTable& t = Temporal();
    if (t.IsEmpty())
        return;
    // Kept because MuestraMarcados moves through the whole table; Locate uses it to return to the
    // clicked row before the grid is redrawn.
    const QString numero = t.FieldByName(QStringLiteral("Numero")).AsString();
    const bool marcado = t.FieldByName(QStringLiteral("SePaga")).AsString() == QLatin1String("1");
    // Any value other than "1" counts as unmarked, so a blank field becomes "1" on the first
    // click.
    EscribeFila(t, false, [&] { t.FieldByName(QStringLiteral("SePaga")) = marcado ? QStringLiteral("0") : QStringLiteral("1"); });
    MuestraMarcados();
    t.Locate(QStringLiteral("Numero"), {numero});
    modelo2_->Refresca();
    modelo2_->MuestraActual();
}

void TFMntCtasCorrientes::SpF6Click()
{
    TTable& t = Temporal();
    if (t.IsEmpty())
        return;
    // The calling mode is a global shared with other screens, so it is put back once the viewer
    // closes. The Parametro values are left as set.
    const QString modo = ModoLlamada;
    ModoLlamada = QStringLiteral("CCorrientes");
    Parametro10 = Cobrar() ? QStringLiteral("CLI") : QStringLiteral("PRO");
    Parametro5 = t.FieldByName(QStringLiteral("Numero")).AsString();
    // An operation of "AVT" takes precedence over the row's TipoDoc; BitCancelarClick picks the
    // type by the same rule.
    Parametro9 = t.FieldByName(QStringLiteral("Operacion")).AsString() == QLatin1String("AVT")
                     ? QStringLiteral("AVT")
                     : t.FieldByName(QStringLiteral("TipoDoc")).AsString();
    MuestraForma<TFRevDocVta>();
    ModoLlamada = modo;
}

// Pays the marked invoices: sums them, opens the payment detail, spreads the accepted amount over
// the work table and returns to the statement. It does nothing for suppliers.
void TFMntCtasCorrientes::SpF7Click()
{
    if (!Cobrar())
        return;
    TTable& t = Temporal();
    GeneraCtaCte = QStringLiteral("GeneraCtaCte");
    TablaActual = &TempDoc();
    // The page is shown before the marks are counted, so a user who has marked nothing is already
    // in front of the grid where the rows can be picked.
    if (PageControl1->currentWidget() != TabPago) {
        PageControl1->setCurrentWidget(TabPago);
    }
    const Marcados m = SumaMarcados(t);
    if (m.filas == 0) {
        Mensajes::Aviso(QStringLiteral("** Problema:\n\rNo a seleccionado documento para pagar.\n\r\n\r** Solucion:\n\rPinche "
                                       "uno o mas documentos. Y luego realize el pago."));
        DBGrid2->setFocus();
        return;
    }
    Parametro1 = RutActual;
    Parametro2 = FormateaMiles(QString::number(m.haber));
    // Parametro3 works both ways: it carries the auxiliary code into the dialog and is read
    // afterwards as the amount to distribute.
    Parametro3 = CodAuxActual;
    // Preset to "No" so that a dialog closed without accepting distributes nothing; only "Si"
    // does.
    Parametro4 = QStringLiteral("No");
    t.First();
    Parametro5 = t.FieldByName(QStringLiteral("Codigo")).AsString();
    Parametro6 = t.FieldByName(QStringLiteral("Numero")).AsString();
    Parametro10 = QStringLiteral("CLI");
    Parametro13 = QStringLiteral("CtasCobrar");
    // The amount to pay is what remains of the marked rows: debits of 1000 with 400 already
    // credited give 600. A remainder of zero opens no dialog, but the marks are still cleared
    // below.
    MontoAPago = DeudaTotalPago = double(m.debe - m.haber);
    if (m.debe - m.haber == 0) {
        Mensajes::Aviso(QStringLiteral("Documento totalmente cancelado. Verifique. . ."));
    } else {
        MuestraForma<TFDetPagoCaja>();
        if (Parametro4 == QLatin1String("Si")) {
            // One code stands for the whole payment even when it is mixed, and the first positive
            // amount in this order wins. With 500 in DebitoEfe and 300 in DebitoChe the code is
            // "EFE"; with none of the three it is empty.
            const QString docPago = DebitoEfe > 0   ? QStringLiteral("EFE")
                                    : DebitoChe > 0 ? QStringLiteral("CHE")
                                    : DebitoTar > 0 ? QStringLiteral("TCR")
                                                    : QString();
            DistribuyePago(t, EnteroTexto(Parametro3), docPago);
        }
    }
    // Comes after DistribuyePago, which is given the table and no list of rows. Clearing the marks
    // here, whether or not a payment was made, keeps them out of the next one.
    LimpiaMarcas(t);
    PageControl1->setCurrentWidget(TabEdoCta);
    PaginaActiva();
}

// Nothing scans the table between the write and the redraw, so the current row needs no Locate
// here, unlike in DBGrid2CellClick.
void TFMntCtasCorrientes::DbgDoctosCellClick()
{
    TTable& d = TempDoc();
    if (d.IsEmpty())
        return;
    const bool marcado = d.FieldByName(QStringLiteral("SeCambia")).AsString() == QLatin1String("1");
    EscribeFila(d, false, [&] { d.FieldByName(QStringLiteral("SeCambia")) = marcado ? QStringLiteral("0") : QStringLiteral("1"); });
    modeloDoc_->Refresca();
    modeloDoc_->MuestraActual();
}

void TFMntCtasCorrientes::MuestraDocumento()
{
    TTable& d = TempDoc();
    if (d.IsEmpty())
        return;
    StNumDoc->setText(d.FieldByName(QStringLiteral("DocIni")).AsString());
    // The document's Rut is looked up as the customer's Codigo, without the auxiliary code.
    CursorPropio c(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo"));
    if (c.tabla.FindKey({d.FieldByName(QStringLiteral("Rut")).AsString()}))
        StEmitido->setText(c.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
    const QString estado = NombreEstado(d.FieldByName(QStringLiteral("Estado")).AsString());
    if (!estado.isEmpty())
        StEstadoAct->setText(estado);
    const QString ubicacion = NombreUbicacion(d.FieldByName(QStringLiteral("Ubifis")).AsString());
    if (!ubicacion.isEmpty())
        StUbicacion->setText(ubicacion);
}

// Gives one new state, one new location or both to all the marked documents at once.
void TFMntCtasCorrientes::BitModifEClick()
{
    TTable& d = TempDoc();
    // Parametro14 and Parametro15 bring back the dialog's answer. Emptying them first means that a
    // dialog closed without a choice can't apply the answer of an earlier call.
    Parametro14.clear();
    Parametro15.clear();
    Parametro10.clear();
    TablaActual = &d;
    bool hay = false;
    // Stops on the first marked row and leaves the table there, because the document type passed
    // to the dialog is read from that row.
    for (d.First(); !d.Eof(); d.Next())
        if (d.FieldByName(QStringLiteral("SeCambia")).AsString() == QLatin1String("1")) {
            hay = true;
            break;
        }
    if (!hay)
        return;
    Parametro10 = d.FieldByName(QStringLiteral("TipoDoc")).AsString();
    MuestraForma<TFCambioEstado>();
    const QString estado = Parametro14, ubicacion = Parametro15;
    if (!estado.isEmpty() || !ubicacion.isEmpty()) {
        // The rows are written as one transaction, and Confirma is reached only when all of them
        // have been written. An empty state or location leaves that field of the row unchanged.
        TransaccionDatos tr(d.DatabaseName);
        for (d.First(); !d.Eof(); d.Next()) {
            if (d.FieldByName(QStringLiteral("SeCambia")).AsString() != QLatin1String("1"))
                continue;
            EscribeFila(d, false, [&] {
                if (!estado.isEmpty())
                    d.FieldByName(QStringLiteral("Estado")) = estado;
                if (!ubicacion.isEmpty())
                    d.FieldByName(QStringLiteral("Ubifis")) = ubicacion;
                // Set whichever of the two fields changed, so that the row can be told apart as
                // modified.
                d.FieldByName(QStringLiteral("CambioEst")) = QStringLiteral("1");
            });
        }
        tr.Confirma();
    }
    Refresca(modeloDoc_);
    DbgDoctos->setFocus();
}

// The order matters: pending changes are checked first, then come the question and the key, and
// only then the deletion and the reload.
void TFMntCtasCorrientes::BitEliminaDClick()
{
    // Deleting reloads the account: unsaved work would be lost, so it waits for "A&ceptar".
    if (CambiosPendientes(Temporal(), &TempDoc())) {
        Mensajes::Aviso(QStringLiteral("Hay cambios sin grabar en la cuenta. Presione \"Aceptar\" antes de eliminar "
                                       "documentos. Verifique. . ."));
        return;
    }
    // Anything but Ok leaves the documents untouched, so closing the box counts as a no.
    if (Mensajes::Muestra(QStringLiteral("** ATENCION\n\rSi elimina un documento. el valor de este se abonara "
                                         "automáticamente\n\ra los registros de Facturas impagas. Con lo cual una "
                                         "Factura pagada o\n\rabonada puede nuevamente figurar como pendiente de "
                                         "pago.\n\r\n\rDesea realmente eliminar este documento de pago...?"),
                          {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) != Mensajes::Ok)
        return;
    Parametro11 = QStringLiteral("DocCartera");
    if (!ComandosMenu::AutorizaClave(QStringLiteral("A")))
        return;
    EliminaDoctosMarcados(TempDoc(), RutActual, CodAuxActual);
    CargaTodo();
    PaginaActiva();
}

// Undoes the payments of the current statement row. The account isn't reloaded, so the row is
// corrected by hand and unsaved work in other rows stays.
void TFMntCtasCorrientes::BitCancelarClick()
{
    TTable& t = Temporal();
    if (t.IsEmpty())
        return;
    if (Mensajes::Muestra(QStringLiteral("Esta operacion, eliminara en forma definitiva todos los\n\rdocumentos de pago "
                                         "asociados a este Documento. \n\r\n\rEsta seguro de querer realizar esta "
                                         "operacion. . .?"),
                          {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) != Mensajes::Ok)
        return;
    if (!ComandosMenu::AutorizaClave(QStringLiteral("A")))
        return;
    const QString tipo = t.FieldByName(QStringLiteral("Operacion")).AsString() == QLatin1String("AVT")
                             ? QStringLiteral("AVT")
                             : t.FieldByName(QStringLiteral("TipoDoc")).AsString();
    const QString numero = t.FieldByName(QStringLiteral("Numero")).AsString();
    // Works from the party, type and number alone and doesn't receive the work table, which is why
    // the row has to be brought into line below.
    AnulaPagoFactura(EdCodigo->text().trimmed(), EdCodAux->text().trimmed(), tipo, numero);
    // With no payments left, the whole debit is owed again: a row with Debe 1190 and Haber 800
    // ends with Haber 0 and Saldo 1190. The Old fields get the same values, so the row shows no
    // difference between its loaded and current amounts.
    const qint64 total = LeeMonto(t.FieldByName(QStringLiteral("Debe")).AsString());
    EscribeFila(t, false, [&] {
        t.FieldByName(QStringLiteral("Haber")) = MontoCuenta(0);
        t.FieldByName(QStringLiteral("HaberOld")) = MontoCuenta(0);
        t.FieldByName(QStringLiteral("Saldo")) = MontoCuenta(total);
        t.FieldByName(QStringLiteral("SaldoOld")) = MontoCuenta(total);
        t.FieldByName(QStringLiteral("Pagado")) = QStringLiteral("0");
        t.FieldByName(QStringLiteral("SePago")) = QStringLiteral("0");
        t.FieldByName(QStringLiteral("Estado")) = QStringLiteral("0");
        t.FieldByName(QStringLiteral("TipPago")) = QStringLiteral("N");
        t.FieldByName(QStringLiteral("Descrip")) = QStringLiteral("Factura Pendiente de pago");
    });
    CreaTblDocTmpVacia();
    PaginaActiva();
}
