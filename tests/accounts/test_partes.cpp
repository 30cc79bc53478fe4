/*
 * Drives the customer and supplier maintenance screens by calling their button, exit and key
 * handlers directly, then reads the tables back. Rows are usually planted first, then a form is
 * built and activated, and the result is checked in the stored row, in the form's boxes and in the
 * messages recorded by Mensajes. The form and the tests share the Dt1 cursors, so a Locate on Dt1
 * decides which row the next click acts on. Answers to questions and scripts for dialogs have to
 * be queued before the click that opens them.
 */
#include "accounts/comandoscuentas.h"
#include "accounts/partes.h"
#include "accounts/tfmntpartes.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globalesrest.h"
#include "core/tfeliminareg.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "prueba_cuentas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace {

class Maestros : public PruebaCuentas {
protected:
    // The base fixture is set up first, then the three tables are emptied, so row counts and the
    // disabled Modifica button start from nothing on file. HistDelvry is not emptied here, which
    // is why the history test uses a customer code of its own. Fixing today at 15 January 2025
    // makes the update date, the comment stamp and the month totals repeatable.
    void SetUp() override
    {
        PruebaCuentas::SetUp();
        Vacia(QStringLiteral("Clientes"));
        Vacia(QStringLiteral("Proveedor"));
        Vacia(QStringLiteral("Facturas"));
        RelojVenta::FijaHoy([] { return QDate(2025, 1, 15); });
    }

    // Looks the supplier up by both key fields, since one code can have several auxiliary codes. A
    // missing row comes back as "<sin fila>", which the deletion test relies on to tell a deleted
    // row from an empty field.
    static QString Prov(const QString& codigo, const QString& codAux, const char* campo)
    {
        return Campo(QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"), {codigo, codAux},
                     QLatin1String(campo));
    }

    // Adds a supplier through the screen as a user would type it.
    static void Agrega(TFMntPartes& f, const QString& codigo, const QString& codAux, const QString& nombre)
    {
        // The add state has to be entered before the boxes are filled. EdCodigoExit is called by
        // hand because setText does not move the focus, so the clean-up of the code would not run
        // by itself.
        f.BitAgregaClick();
        f.EdCodigo->setText(codigo);
        f.EdCodigoExit();
        f.EdCodAux->setText(codAux);
        f.EdNombre->setText(nombre);
        f.BitAceptarClick();
    }
};

TEST_F(Maestros, ElRutSeGuardaConSusDigitosYElCodigoVacioSeRechaza)
{
    TFMntProveedores f(nullptr);
    f.FormActivate();
    EXPECT_FALSE(f.BitModifica->isEnabled());   // nothing on file yet

    f.BitAgregaClick();
    f.EdNombre->setText(QStringLiteral("SIN CODIGO"));
    f.BitAceptarClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar codigo de Proveedor. Verifique."});
    EXPECT_EQ(f.bDesdeBoton, "Agrega");   // still editing
    EXPECT_TRUE(f.BitAceptar->isEnabled());

    // The refused save left the form in the add state with the name still typed, so only the code
    // is supplied now and the row is saved as SIN CODIGO.
    f.EdCodigo->setText(QStringLiteral("12.345.678"));
    f.EdCodigoExit();
    EXPECT_EQ(f.EdCodigo->text(), "12345678");
    f.EdDigito->setText(QStringLiteral("5"));
    f.EdRegion->setText(QStringLiteral("Metropolitana"));
    // The credit days are cut to a whole number, not rounded: 30,7 is stored as 30, where rounding
    // would give 31.
    f.EdDiasCredito->setText(QStringLiteral("30,7"));
    // The foreign button is stored as "2" in Nacionalid; the next test shows "1" selecting the
    // national one.
    f.RbExtranjero->setChecked(true);
    f.BitAceptarClick();
    EXPECT_EQ(Prov("12345678", "", "Nombre"), "SIN CODIGO");
    EXPECT_EQ(Prov("12345678", "", "Region"), "Metropolitana");
    EXPECT_EQ(Prov("12345678", "", "DiasCredit"), "30");
    EXPECT_EQ(Prov("12345678", "", "Nacionalid"), "2");
    // Read from the shared table without a Locate, so it also checks that the cursor was left on
    // the row just saved.
    EXPECT_EQ(Dt1->TProveedor.FieldByName("FecUpD").AsDate(), QDate(2025, 1, 15));
    EXPECT_TRUE(f.bDesdeBoton.isEmpty());
    EXPECT_TRUE(f.BitModifica->isEnabled());

    // A code without digits is not refused as empty: the exit handler turns "abc" into "0", and
    // the row is stored under 0 with auxiliary code X.
    Agrega(f, QStringLiteral("abc"), QStringLiteral("X"), QStringLiteral("SIN DIGITOS"));
    EXPECT_EQ(Prov("0", "X", "Nombre"), "SIN DIGITOS");
}

TEST_F(Maestros, ModificarPreguntaAntesDeSobreescribirYNoNoEscribeNada)
{
    Parte("Proveedor", "76111222", "1", "DISTRIBUIDORA NORTE", {{"Nacionalid", "1"}, {"Memo", "paga a 30"}});
    TFMntProveedores f(nullptr);
    f.FormActivate();
    // The form edits whichever row the shared cursor stands on. MuestraRegistro then refills the
    // boxes from that row.
    ASSERT_TRUE(Dt1->TProveedor.Locate("Codigo;CodAux", {"76111222", "1"}));
    f.MuestraRegistro();
    f.BitModificaClick();
    EXPECT_EQ(Parametro10, "1");
    EXPECT_EQ(f.EdNombre->text(), "DISTRIBUIDORA NORTE");
    EXPECT_TRUE(f.EdCodigo->isReadOnly());
    EXPECT_TRUE(f.RbNacional->isChecked());
    f.EdNombre->setText(QStringLiteral("CAMBIADO"));

    // The answer must be queued before the click, because the question is asked and answered
    // inside BitAceptarClick.
    Mensajes::EncolaRespuesta(Mensajes::No);
    f.BitAceptarClick();
    // ASSERT rather than EXPECT, since the next lines index the first message and would read past
    // the end of an empty list.
    ASSERT_EQ(Mensajes::Mostrados().size(), 1);
    EXPECT_EQ(Mensajes::Mostrados()[0].texto, "Proveedor ya registrado en el archivo.\n\rSobre-escribe los datos grabados...?");
    EXPECT_EQ(Mensajes::Mostrados()[0].botones, Mensajes::Ok | Mensajes::No);
    EXPECT_EQ(Prov("76111222", "1", "Nombre"), "DISTRIBUIDORA NORTE");
    EXPECT_EQ(ResultadoOk, 0);
    EXPECT_TRUE(f.bDesdeBoton.isEmpty());

    // Answering No also ended the edit, as the empty bDesdeBoton shows, so the second attempt has
    // to press Modifica again and retype the name.
    f.BitModificaClick();
    f.EdNombre->setText(QStringLiteral("CAMBIADO"));
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.BitAceptarClick();
    EXPECT_EQ(Prov("76111222", "1", "Nombre"), "CAMBIADO");
    EXPECT_EQ(Prov("76111222", "1", "Memo"), "paga a 30");   // fields left alone stay
    // The caller finds the shared table on the row saved.
    EXPECT_EQ(Dt1->TProveedor.FieldByName("Nombre").AsString(), "CAMBIADO");
}

TEST_F(Maestros, LosMensajesDelClienteDicenClienteYUnClienteDeDeliverySeEditaComoOtro)
{
    Parte("Clientes", "224455667", "", "VECINO DELIVERY", {{"Direccion1", "Los Olmos 12"}});
    // This document of kind CLI is what makes the deletion further down be refused.
    Documento("224455667", "", "00000010", QDate(2024, 5, 1), 5000, 0, "CLI");
    TFMntClientes f(nullptr);
    f.FormActivate();
    EXPECT_EQ(f.EdCodigo->text(), "224455667");
    EXPECT_EQ(f.EdDireccion->text(), "Los Olmos 12");
    EXPECT_TRUE(f.EdCodAux->isHidden());   // the customer's auxiliary code shows only while editing

    f.BitModificaClick();
    EXPECT_FALSE(f.EdCodAux->isHidden());
    f.EdNombre->setText(QStringLiteral("VECINO DEL 12"));
    // Eight digits typed without separators are read as day, month and year: 03071980 becomes 3
    // July 1980.
    f.EdFechaNac->setText(QStringLiteral("03071980"));
    // Appends today's date and a colon to the comment box. Only the end of the text is compared,
    // so anything already in the comment does not matter.
    f.BitFechaClick();
    EXPECT_TRUE(f.MemoComentario->toPlainText().endsWith("15/01/2025:"));
    // No answer is queued this time, yet the new name is stored: a question without a scripted
    // reply lets the save go ahead.
    f.BitAceptarClick();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Cliente ya registrado en el archivo.\n\rSobre-escribe los datos grabados...?"});
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"224455667", ""}, "Nombre"), "VECINO DEL 12");
    EXPECT_EQ(Dt1->TClientes.FieldByName("FechaNac").AsDate(), QDate(1980, 7, 3));

    // Clears the messages recorded so far, so that the next comparison sees only those of the
    // deletion.
    Mensajes::LimpiaGuion();
    f.BitEliminaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Cliente con movimientos de compra. No podra ser eliminado. Verifique."});

    Mensajes::LimpiaGuion();
    f.BitAgregaClick();
    // Accepted with nothing typed: the refusal shows that Agrega emptied the code box, which until
    // then held the previous customer's code.
    f.BitAceptarClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar codigo de Cliente. Verifique."});
}

TEST_F(Maestros, UnProveedorConDocumentosNoSeEliminaYUnoSinEllosSi)
{
    Parte("Proveedor", "11111111", "", "CON FACTURA");
    Parte("Proveedor", "22222222", "", "SIN FACTURA");
    Documento("11111111", "", "00000001", QDate(2024, 12, 1), 1000, 0, "PRO");
    int dialogos = 0;
    // The script runs whenever the deletion dialog opens and presses its delete button. Counting
    // the runs shows whether the dialog was reached at all, which the table alone could not tell.
    Formas::Guion<TFEliminaReg>([&dialogos](TFEliminaReg& d) {
        ++dialogos;
        d.BntEliminaClick();
    });
    TFMntProveedores f(nullptr);
    f.FormActivate();
    ASSERT_TRUE(Dt1->TProveedor.Locate("Codigo", {"11111111"}));
    f.BitEliminaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Proveedor con movimientos de compra. No podra ser eliminado. Verifique."});
    // The search for documents comes before the confirmation, so a supplier with purchases never
    // gets as far as the dialog.
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(Prov("11111111", "", "Nombre"), "CON FACTURA");

    ASSERT_TRUE(Dt1->TProveedor.Locate("Codigo", {"22222222"}));
    f.BitEliminaClick();
    EXPECT_EQ(dialogos, 1);
    // The dialog's confirmation is left in the global Parametro10.
    EXPECT_EQ(Parametro10, "Si");
    EXPECT_EQ(Prov("22222222", "", "Nombre"), "<sin fila>");
    EXPECT_EQ(Prov("11111111", "", "Nombre"), "CON FACTURA");
    // The grid's model must lose the row as well as the table: of the two suppliers only the one
    // with an invoice remains.
    EXPECT_EQ(f.ModeloPagina(TFMntPartes::PorNombre)->rowCount(), 1);
}

TEST_F(Maestros, LaBusquedaConAsteriscoEncuentraElTextoSinImportarMayusculas)
{
    // The four names share "poll" but only two contain "pollo", and the mixed case shows whether
    // letters are compared without regard to it.
    Parte("Proveedor", "1", "", "POLLOS SUR");
    Parte("Proveedor", "2", "", "Pollos del Sur");
    Parte("Proveedor", "2", "B", "pollitos norte");
    Parte("Proveedor", "3", "", "POLLERIA ANDES");
    TFMntProveedores f(nullptr);
    f.FormActivate();
    // The leading asterisk asks for a search inside the names instead of a move to the nearest
    // one. Matches go to the form's temporary table, and adding and modifying stay disabled while
    // it is on view.
    f.EdiNombre->setText(QStringLiteral("*pollo"));
    f.EdiNombreEnter();
    EXPECT_TRUE(f.VistaBusqueda());
    EXPECT_FALSE(f.BitAgrega->isEnabled());
    EXPECT_FALSE(f.BitModifica->isEnabled());
    QStringList nombres;
    // A reference to the form's own table, so the loop moves the cursor the form uses. The name
    // box still shows the first match afterwards.
    TTable& r = f.TempHelp();
    for (r.First(); !r.Eof(); r.Next())
        nombres << r.FieldByName("Nombre").AsString();
    EXPECT_EQ(nombres, (QStringList{"Pollos del Sur", "POLLOS SUR"}));   // in the master's name order
    EXPECT_EQ(f.EdNombre->text(), "Pollos del Sur");   // the data boxes show the results

    f.EdiNombre->setText(QStringLiteral("*Poll"));
    f.EdiNombreEnter();
    EXPECT_EQ(f.TempHelp().RecordCount(), 4);

    // "itos" is found in the middle of "pollitos norte", so the text need not start the name. The
    // auxiliary code B tells this row from the other one with code 2.
    f.EdiNombre->setText(QStringLiteral("*ITOS"));
    f.EdiNombreEnter();
    ASSERT_EQ(f.TempHelp().RecordCount(), 1);
    EXPECT_EQ(f.TempHelp().FieldByName("CodAux").AsString(), "B");

    // This pattern leaves the search and returns to the master table, which enables Modifica
    // again.
    f.EdiNombre->setText(QStringLiteral("*.*"));
    f.EdiNombreEnter();
    EXPECT_FALSE(f.VistaBusqueda());
    EXPECT_TRUE(f.BitModifica->isEnabled());
}

TEST_F(Maestros, LaBusquedaTecleadaVaAlNombreMasCercanoDeLaPagina)
{
    // The codes run in a different order from the names, so a search made on the wrong index would
    // land on another supplier.
    Parte("Proveedor", "30", "", "ALFA");
    Parte("Proveedor", "10", "", "MEDIO");
    Parte("Proveedor", "20", "", "ZETA");
    TFMntProveedores f(nullptr);
    f.FormActivate();
    f.GrillaKeyPress('M');
    EXPECT_EQ(f.EdiNombre->text(), "M");
    EXPECT_EQ(Dt1->TProveedor.FieldByName("Nombre").AsString(), "MEDIO");
    EXPECT_EQ(f.EdNombre->text(), "MEDIO");
    // Changing page changes the index of the shared table and the label, so the same search box
    // now compares codes: "2" goes to code 20, which is ZETA.
    f.PageControl1->setCurrentIndex(TFMntPartes::PorCodigo);
    EXPECT_EQ(Dt1->TProveedor.IndexFieldNames(), "Codigo");
    EXPECT_EQ(f.LbBusca->text(), "Codigo");
    f.EdiNombre->setText(QStringLiteral("2"));
    f.EdiNombreEnter();
    EXPECT_EQ(Dt1->TProveedor.FieldByName("Nombre").AsString(), "ZETA");
    f.BitAbandonaClick();
    EXPECT_EQ(Dt1->TProveedor.IndexFieldNames(), "Codigo");
}

TEST_F(Maestros, ActualizarComparaAnoYMes)
{
    Parte("Proveedor", "555", "", "FRUTAS");
    Documento("555", "", "00000001", QDate(2024, 1, 10), 70000, 7000, "PRO");   // same month, last year
    Documento("555", "", "00000002", QDate(2024, 12, 20), 30000, 3000, "PRO");  // the month before
    Documento("555", "", "00000003", QDate(2025, 1, 5), 10000, 1000, "PRO");    // this month
    Documento("555", "", "00000004", QDate(2025, 1, 9), 99999, 9999, "CLI");    // another kind
    TFMntProveedores f(nullptr);
    f.FormActivate();
    // With today in January 2025 the month before is December 2024, across the year end. The
    // purchase of January 2024 must stay out of this month: matching the month alone would give
    // 80000 instead of 10000. The overall total is 70000 + 30000 + 10000 = 110000, without the CLI
    // document.
    f.BitActualizarClick();
    auto v = [](const char* c) { return Prov("555", "", c); };
    EXPECT_EQ(v("TotCMesAnt"), "30000");
    EXPECT_EQ(v("TotDMesAnt"), "3000");
    EXPECT_EQ(v("TotCmpMes"), "10000");
    EXPECT_EQ(v("TotDeuMes"), "1000");
    EXPECT_EQ(v("TotCmpHoy"), "110000");
    EXPECT_EQ(v("TotDeuHoy"), "11000");
    EXPECT_EQ(v("PriCompra"), "10/01/2024");
    EXPECT_EQ(v("UltCompra"), "09/01/2025");   // the last document, of any kind
    // The label shows the amount with a dot for thousands, padded on the left to twelve
    // characters.
    EXPECT_EQ(f.StTotCMesAnt->text(), "      30.000");

    // A party without documents keeps what it had.
    Parte("Proveedor", "666", "", "SIN DOCUMENTOS", {{"TotCmpHoy", 123}});
    ASSERT_TRUE(Dt1->TProveedor.Locate("Codigo", {"666"}));
    f.BitActualizarClick();
    EXPECT_EQ(Prov("666", "", "TotCmpHoy"), "123");

    // In March the month before is February of the same year.
    const EstadisticasParte e = CalculaEstadisticas("555", "", "PRO", QDate(2025, 2, 3));
    // With 3 February 2025 as the date, the month before is January, whose only PRO document is
    // worth 10000; February has none.
    EXPECT_EQ(e.compraMesAnterior, 10000);
    EXPECT_EQ(e.compraMes, 0);
}

TEST_F(Maestros, ElHistoricoDelClienteOmiteComentariosYModificadores)
{
    Parte("Clientes", "99887766", "", "CLIENTE FIEL");
    // Of these four lines the history should keep PIZ01 and BEB02 and drop the two whose codes
    // mark a comment or a modifier. They span two closings, so the filter has to work in both.
    const struct {
        int cierre, secuencia;
        const char* codigo;
        const char* descrip;
    } lineas[] = {{1, 1, "PIZ01", "PIZZA NAPO"}, {1, 2, "**c/ sin cebolla", "sin cebolla"},
                  {1, 3, "AGR C/QUESO", "con queso"}, {2, 1, "BEB02", "BEBIDA"}};
    for (const auto& l : lineas)
        Fila("HistDelvry", "CodClie;NCierre;Secuencia", {"99887766", l.cierre, l.secuencia},
             {{"CodClie", "99887766"}, {"NCierre", l.cierre}, {"Secuencia", l.secuencia}, {"Codigo", l.codigo},
              {"Descrip", l.descrip}, {"Cantidad", "1"}, {"Total", "9.990"}, {"Fecha", QDate(2024, 11, 2)}});
    // A line of another customer, which must not turn up in the history.
    Fila("HistDelvry", "CodClie;NCierre;Secuencia", {"11", 1, 1},
         {{"CodClie", "11"}, {"NCierre", 1}, {"Secuencia", 1}, {"Codigo", "OTRO"}, {"Descrip", "DE OTRO"}});
    // Given a leftover value on purpose, so that finding it empty later proves the form cleared
    // it.
    CodClienteDelivery = QStringLiteral("viejo");
    TFMntClientes f(nullptr);
    f.FormActivate();
    // Selecting the tab is what loads the history; no other call asks for it.
    f.PageControl2->setCurrentWidget(f.TabHistorico);
    QStringList descripciones;
    TTable& h = f.Temporal();
    for (h.First(); !h.Eof(); h.Next())
        descripciones << h.FieldByName("Descrip").AsString();
    EXPECT_EQ(descripciones, (QStringList{"PIZZA NAPO", "BEBIDA"}));
    // The loop has run to the end, but both remaining lines carry the same date, so the check does
    // not depend on which one the cursor rests on.
    EXPECT_EQ(h.FieldByName("Fecha").AsString(), "02/11/2024");
    EXPECT_TRUE(CodClienteDelivery.isEmpty());
    EXPECT_FALSE(f.PnActualizando->isVisible());
}

TEST_F(Maestros, ElCorreoSeAbreComoUnaUrlMailtoCodificada)
{
    Parte("Proveedor", "7", "", "CORREO RARO", {{"EMail", "ventas y pagos&cia@ejemplo.cl"}});
    QList<QUrl> abiertas;
    // Replaces the system's opener, so no mail program starts and the URL can be inspected.
    // Returning true reports success, which is why no message is expected.
    Enlaces::FijaAbridor([&abiertas](const QUrl& u) {
        abiertas << u;
        return true;
    });
    TFMntProveedores f(nullptr);
    f.FormActivate();
    f.SpEmailClick();
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_EQ(abiertas[0].scheme(), "mailto");
    // Spaces become %20 and the ampersand %26, while the @ stays as it is. Left unencoded, those
    // characters could break the address or be taken as separators.
    EXPECT_EQ(abiertas[0].toEncoded(), QByteArray("mailto:ventas%20y%20pagos%26cia@ejemplo.cl"));
    EXPECT_EQ(abiertas[0].query(), "");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());

    // An address that tries to add headers stays one address.
    EXPECT_EQ(Enlaces::UrlCorreo(" a@b.cl?bcc=x@y.cl ").toEncoded(), QByteArray("mailto:a@b.cl%3Fbcc%3Dx@y.cl"));
}

TEST_F(Maestros, LaListaDeAyudaYElMenuAbrenLosMaestrosRegistrados)
{
    RegistraComandosCuentas();
    for (const char* clase : {"TFMntClientes", "TFMntProveedores", "TFCambioEstado", "TFModDoctos", "TFDoctosPago"})
        EXPECT_TRUE(Comandos::Existe(QString::fromLatin1(clase))) << clase;

    // Both scripts are set before anything is shown. This one runs nested inside the next:
    // pressing Agrega in the list opens the supplier screen, which adds its row and closes before
    // the list is left.
    Formas::Guion<TFMntProveedores>([](TFMntProveedores& f) {
        EXPECT_EQ(f.windowTitle(), "Mantencion Proveedores");
        Agrega(f, QStringLiteral("76000111"), QString(), QStringLiteral("NUEVO DESDE LA LISTA"));
        f.BitAbandonaClick();
    });
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& h) {
        h.BitAgregaClick();
        h.BitAbandonaClick();
    });
    // The list takes its table and mode from these globals, so they must be set before it is
    // shown.
    TablaHelp = QStringLiteral("Proveedores");
    ModoLlamada = QStringLiteral("Proveedores");
    HelpConMantencion = 1;
    MuestraForma<TFHelpTablas>();
    // The order shows that the maintenance screen was opened from the list.
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{"TFHelpTablas", "TFMntProveedores"}));
    EXPECT_EQ(Prov("76000111", "", "Nombre"), "NUEVO DESDE LA LISTA");
}

}  // namespace
