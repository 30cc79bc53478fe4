/*
 * Drives the screens for cash income, expenses, withdrawals, staff advances and the working date,
 * plus the time clock command, and checks the table rows and vouchers they leave. A test queues a
 * script for a form type; MuestraForma then opens that form and the script plays the user. Scripts
 * and answers to questions must therefore be queued before the form is shown. The fixtures prepare
 * the tables and the global variables that the screens read, and printing goes to a file so that a
 * voucher can be compared as text or bytes.
 */
#include "cash/comandoscaja.h"
#include "cash/movcaja.h"
#include "cash/tfentradacaja.h"
#include "cash/tffectrabajo.h"
#include "cash/tfmntanticipos.h"
#include "cash/tfretdinero.h"
#include "cash/tfsalidacaja.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/prueba_impresion.h"
#include "core/tfpasworddlgnum.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "support/teclas_prueba.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <map>

namespace {

using Fila = std::map<QString, QVariant>;

// A day of March 2012 is the working date; "3" (CAJERO UNO) has his register open.
class MovimientosCaja : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // The working date is separate from the system date: saved rows carry 05/03/2012, while
        // the income voucher prints the real day given by Hoy.
        Escribe("PGenerales", {}, {}, {{"FechaApta", "05/03/2012"}});
        // The user is cashier 3 with type C. Tests change these globals to get a user without a
        // register or one who is not a cashier.
        CodigoUsuario = "3";
        TipoEmpldo = "C";
        CajaActual = "3";
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        RutEmp = "76.123.456-0";
        DireccionEmpresa = "AV. PROVIDENCIA 1234";
        TelefonoEmpresa = "222";
        NumeroEsta = "001";
        // With 0 an advance is saved in Anticipos alone; with 1 it also becomes an expense row in
        // SalidaCaja.
        AnticipoEnCaja = "0";
        ImpValPto = DirTemporal() + "/vale.prn";
        // This is the one register row of the fixture. Tests read it as row 0, and one of them
        // checks that the count stays at 1.
        Escribe("Caja", "Caja;Fecha;Hora", {"3"},
                {{"Caja", "3"}, {"Cajero", "3"}, {"Fecha", QDate(2012, 3, 5)}, {"Hora", "08:00:00"}, {"Debito", 10000}});
        // Category 01 is the one that an advance charged to the register receives; the expense
        // tests use 02.
        Escribe("TipoSalCaja", "Codigo", {"01"}, {{"Codigo", "01"}, {"Nombre", "ANTICIPOS"}});
        Escribe("TipoSalCaja", "Codigo", {"02"}, {{"Codigo", "02"}, {"Nombre", "VERDURAS"}});
    }

    // Writes (edits or inserts) a row of a data-folder table; an empty index
    // edits the first row.
    void Escribe(const QString& tabla, const QString& indice, const QVariantList& llave, const Fila& campos)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        bool existe = false;
        if (indice.isEmpty()) {
            t.First();
            // An empty table has no row to edit, so it falls through to an insert.
            existe = !t.Eof();
        } else {
            t.SetIndexFieldNames(indice);
            existe = t.FindKey(llave);
        }
        // An edit keeps the fields that are not in campos. The key is used for the search and
        // nothing else, so a new row needs its key fields in campos as well.
        existe ? t.Edit() : t.Insert();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
        RefrescaTablasBase();
    }
    void Agrega(const QString& tabla, const Fila& campos)
    {
        // Inserts without looking for an existing row, so rows that share a cashier and date can
        // be added side by side. Unlike Escribe, it does not call RefrescaTablasBase.
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.Insert();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }
    // Every row of a table, each field as text.
    QVector<QMap<QString, QString>> Filas(const QString& tabla, const QString& indice)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        // The index sets the order of the result, and tests pick rows by position, so the index
        // chosen here is part of what they check.
        t.SetIndexFieldNames(indice);
        QVector<QMap<QString, QString>> r;
        for (t.First(); !t.Eof(); t.Next()) {
            QMap<QString, QString> f;
            for (const QString& c : t.FieldNames())
                f[c] = t.FieldByName(c).AsString();
            r << f;
        }
        return r;
    }
    // Latin-1 maps each byte to one character, so printer control bytes survive the conversion and
    // can be searched for.
    QString Vale() { return QString::fromLatin1(SinHoraEmision(LeeArchivo(ImpValPto))); }
    static QByteArray SinHoraEmision(QByteArray b)
    {
        // Replaces the changing time by a fixed mark: "Emision: 08:15:30" becomes "Emision: HH". A
        // date such as "Emision: 05/03/2012" does not match, because the pattern needs colons
        // between the digits.
        static const QRegularExpression hora(QStringLiteral("Emision: \\d\\d:\\d\\d:\\d\\d"));
        return SinHora(QString::fromLatin1(b).replace(hora, QStringLiteral("Emision: HH")).toLatin1());
    }
    void GuionClave(const QString& pin)
    {
        // Queues the answer to the password dialog; an empty PIN stands for Cancel. The PIN is
        // captured by value because the script runs later, when the dialog opens.
        Formas::Guion<TFPaswordDlgNum>([pin](TFPaswordDlgNum& d) {
            if (pin.isEmpty()) {
                d.CancelBtn->click();
                return;
            }
            d.EdClave->setText(pin);
            d.BitBtnEnter->click();
        });
    }
    static void Enter(QWidget* w)
    {
        // sendEvent delivers the key at once, so the widget has handled it by the time the caller
        // checks the result.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static void F5(QWidget* w)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static QString Hoy() { return QDate::currentDate().toString("dd/MM/yyyy"); }
};

// ESC p is the ESC/POS command that pulses the cash drawer. Its presence in a printout tells
// whether the voucher opens the drawer.
const QByteArray kPulso("\x1b" "p000");

// ---- income -------------------------------------------------------------------------

TEST_F(MovimientosCaja, IngresoSumaALaCajaEImprimeElValeQueAbreLaGaveta)
{
    Formas::Guion<TFEntradaCaja>([](TFEntradaCaja& f) {
        EXPECT_EQ(f.windowTitle(), "Ingresos de Caja");
        // The button follows the save: disabled at first, enabled by Ok, and disabled again after
        // one use.
        EXPECT_FALSE(f.BitF5->isEnabled());
        f.EdIngreso->setText("15.000");
        f.Ed1->setText("CAMBIO TRAIDO DEL BANCO POR EL ADMINISTRADOR DEL LOCAL");
        f.BitOk->click();
        EXPECT_FALSE(f.BitOk->isEnabled()) << "one income per opening of the screen";
        EXPECT_TRUE(f.BitF5->isEnabled());
        f.BitF5->click();
        EXPECT_FALSE(f.BitF5->isEnabled());
    });
    MuestraForma<TFEntradaCaja>();
    // The amount typed with a thousands dot, 15.000, is stored as the plain number 15000.
    EXPECT_EQ(Filas("Caja", "Caja;Fecha;Hora").at(0)["Ingreso"], "15000");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());

    // Built line by line and compared as bytes, so spacing and control codes count.
    TicketEsperado e;
    e.L("").NegOn().L("COMPROBANTE INGRESO CAJA/").L(QString(27, u'*')).NegOff().L("");
    e.L("Fecha Emision: " + Hoy()).L("Hora  Emision: HH").L("");
    e.L("Detalle                             ").L(QString(36, u'-'));
    // The detail is cut at 35 characters, which ends the text in the middle of ADMINISTRADOR.
    e.L("CAMBIO TRAIDO DEL BANCO POR EL ADMI").L("").L("").L(QString(36, u'-')).L("");
    // The amount is right aligned in 11 positions: five spaces before 15.000, and six before 5.000
    // in the next test.
    e.L("Total....:     15.000").L(QString(32, u'='));
    for (int i = 0; i < 4; ++i)
        e.L("  ");
    // The paper cut comes first and the pulse is the very end of the file, with no line break
    // after it.
    e.L("\x1d" "V1").P("\x1b" "p000");
    const QByteArray impreso = SinHoraEmision(LeeArchivo(ImpValPto));
    EXPECT_EQ(impreso, e.Bytes()) << Hex(impreso);
    EXPECT_TRUE(impreso.endsWith(kPulso));
}

TEST_F(MovimientosCaja, F5AntesDeOkNoAbreLaGavetaNiGraba)
{
    Formas::Guion<TFEntradaCaja>([&](TFEntradaCaja& f) {
        f.EdIngreso->setText("5.000");
        // F5 goes to the form itself and prints what is typed. Nothing was saved, so the
        // register's income stays at 0 and the drawer stays shut.
        F5(&f);
    });
    MuestraForma<TFEntradaCaja>();
    EXPECT_TRUE(Vale().contains("Total....:      5.000"));
    EXPECT_FALSE(LeeArchivo(ImpValPto).contains(kPulso));
    EXPECT_EQ(Filas("Caja", "Caja;Fecha;Hora").at(0)["Ingreso"], "0");
}

TEST_F(MovimientosCaja, IngresoSinCajaAbiertaAvisaYNoGraba)
{
    CodigoUsuario = "9";
    // Register 9 has no open row. The result says so, and the unchanged count shows that no row
    // was created to hold the income.
    EXPECT_EQ(GrabaIngresoCaja("9", 1000), ResultadoIngreso::SinCaja);
    EXPECT_EQ(Filas("Caja", "Caja;Fecha;Hora").size(), 1);
    EXPECT_EQ(Filas("Caja", "Caja;Fecha;Hora").at(0)["Ingreso"], "0");
}

// ---- expenses ------------------------------------------------------------------------

TEST_F(MovimientosCaja, GastoValidaBoletaCategoriaYMontoYMuestraSoloLosDelCajeroYDia)
{
    // Rows that must not appear: another cashier, another working date.
    Agrega("SalidaCaja", {{"Cajero", "8"}, {"Fecha", QDate(2012, 3, 5)}, {"Secuencia", 1}, {"Concepto", "OTRO"},
                          {"Monto", 700}, {"Estado", "0"}, {"Ano", "2012"}, {"Mes", "3"}});
    Agrega("SalidaCaja", {{"Cajero", "3"}, {"Fecha", QDate(2012, 3, 4)}, {"Secuencia", 2}, {"Concepto", "AYER"},
                          {"Monto", 900}, {"Estado", "0"}, {"Ano", "2012"}, {"Mes", "3"}});
    // Queued ahead because the question appears inside the click on Ok, where the script cannot
    // step in to answer it.
    Mensajes::EncolaRespuesta(Mensajes::Ok);   // prints the voucher
    Formas::Guion<TFSalidaCaja>([&](TFSalidaCaja& f) {
        EXPECT_EQ(f.EdCajero->text(), "3");
        EXPECT_EQ(f.StNomCajero->text(), "CAJERO UNO");
        EXPECT_EQ(f.stTotSuma->text(), "0");
        EXPECT_EQ(f.DbGrilla->model()->rowCount(), 0);

        f.EdCategoria->setText("99");
        // Called directly, in place of the focus leaving the field.
        f.EdCategoriaExit();
        // Messages accumulate over the whole test, so the number in value() is the position since
        // its start. A new step that shows a message shifts the later numbers.
        EXPECT_EQ(Mensajes::TextosMostrados().value(0), "Categoria no encontrado en archivo. Verifique.");
        EXPECT_TRUE(f.EdCategoria->text().isEmpty());
        f.EdCategoria->setText("02");
        f.EdCategoriaExit();
        EXPECT_EQ(f.StCategoria->text(), "VERDURAS");

        EXPECT_TRUE(f.EdMonto->isReadOnly());
        // The amount stays locked until Enter confirms a receipt number. Zero is refused, and
        // N-123 is reduced to its digits, 123, before the lock opens.
        f.EdBoleta->setText("0");
        Enter(f.EdBoleta);
        EXPECT_EQ(Mensajes::TextosMostrados().value(1), "Debe ingrezar numero de boleta.");
        EXPECT_TRUE(f.EdMonto->isReadOnly());
        f.EdBoleta->setText("N-123");
        Enter(f.EdBoleta);
        EXPECT_EQ(f.EdBoleta->text(), "123");
        EXPECT_FALSE(f.EdMonto->isReadOnly());

        // No concept, or no amount: said, and what was typed stays.
        f.EdMonto->setText("500");
        f.BitOk->click();
        EXPECT_EQ(Mensajes::TextosMostrados().value(2), "Debe ingresar el concepto del gasto.");
        EXPECT_EQ(f.EdMonto->text(), "500");
        EXPECT_EQ(f.EdBoleta->text(), "123");
        f.EdConcepto->setText("TOMATES");
        // With the concept filled in, the same button now reaches the amount check, and zero
        // counts as missing.
        f.EdMonto->setText("0");
        f.BitOk->click();
        EXPECT_EQ(Mensajes::TextosMostrados().value(3), "Debe ingresar el monto del gasto.");
        EXPECT_EQ(Mensajes::TextosMostrados().size(), 4);
        EXPECT_EQ(f.EdConcepto->text(), "TOMATES");
        EXPECT_EQ(f.EdBoleta->text(), "123");

        f.EdMonto->setText("15000");
        f.BitOk->click();
        EXPECT_EQ(Mensajes::TextosMostrados().value(4), "Imprime comprobante de gasto...?");
        EXPECT_EQ(f.DbGrilla->model()->rowCount(), 1);
        // The grid and the total show 15.000 with a separator, while the table holds 15000.
        EXPECT_EQ(f.DbGrilla->model()->index(0, 2).data().toString(), "15.000");
        EXPECT_EQ(f.stTotSuma->text(), "15.000");
        EXPECT_EQ(f.EdCategoria->text(), "02") << "the category stays for the next expense";
    });
    MuestraForma<TFSalidaCaja>();
    EXPECT_EQ(CajaActual, "3");
    const auto filas = Filas("SalidaCaja", "Secuencia");
    ASSERT_EQ(filas.size(), 3);
    const auto& g = filas.at(2);
    // The numbering runs across cashiers and dates: 1 belongs to cashier 8 and 2 to the day
    // before, so the new expense takes 3.
    EXPECT_EQ(g["Secuencia"], "3");
    EXPECT_EQ(g["Cajero"], "3");
    EXPECT_EQ(g["Boleta"], "123");
    EXPECT_EQ(g["Monto"], "15000");
    EXPECT_EQ(g["Categoria"], "02");
    // Estado 0 marks an ordinary expense and 1 an advance, which the expense screen refuses to
    // delete.
    EXPECT_EQ(g["Estado"], "0");
    EXPECT_EQ(g["Ano"], "2012");
    EXPECT_EQ(g["Mes"], "3");
    const QString vale = Vale();
    EXPECT_TRUE(vale.contains("            GASTOS CAJA\r\n")) << vale.toStdString();
    EXPECT_TRUE(vale.contains("Concepto: TOMATES\r\n"));
    EXPECT_TRUE(vale.contains("\r\n     Monto        $ 15.000\r\n"));
    EXPECT_TRUE(vale.endsWith("  \r\n\x1d" "V1\r\n")) << "signed voucher: cut, no drawer pulse";
}

// The amount typed before the receipt number was confirmed with Enter: Ok
// says what is missing and keeps the form as typed, then saves once it is
// complete.
TEST_F(MovimientosCaja, GastoSinBoletaConfirmadaDiceQueFaltaYConservaLoEscrito)
{
    Mensajes::EncolaRespuesta(Mensajes::No);   // no voucher
    Formas::Guion<TFSalidaCaja>([&](TFSalidaCaja& f) {
        // Teclea sends keystrokes where setText would write straight into the field. The
        // difference matters for the amount, since a read-only QLineEdit ignores keys but accepts
        // setText.
        Teclea(f.EdCategoria, "02");
        Tecla(f.EdCategoria, Qt::Key_Return);   // the category confirmed as typed
        Teclea(f.EdConcepto, "BALON DE GAS");
        Teclea(f.EdMonto, "30000");   // still locked: no receipt number yet
        f.BitOk->click();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingrezar numero de boleta."});
        EXPECT_EQ(f.EdCategoria->text(), "02");
        EXPECT_EQ(f.EdConcepto->text(), "BALON DE GAS");

        Teclea(f.EdBoleta, "4567");   // typed, Enter not pressed
        // Ok takes the receipt number as typed and unlocks the amount. The earlier 30000 never got
        // into the locked field, so the amount is what is missing now.
        f.BitOk->click();
        EXPECT_EQ(Mensajes::TextosMostrados().value(1), "Debe ingresar el monto del gasto.");
        EXPECT_FALSE(f.EdMonto->isReadOnly());
        EXPECT_EQ(f.EdBoleta->text(), "4567");
        Teclea(f.EdMonto, "30000");
        f.BitOk->click();
        EXPECT_EQ(f.DbGrilla->model()->rowCount(), 1);
        EXPECT_TRUE(f.EdConcepto->text().isEmpty());
    });
    MuestraForma<TFSalidaCaja>();
    const auto filas = Filas("SalidaCaja", "Secuencia");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas.at(0)["Boleta"], "4567");
    EXPECT_EQ(filas.at(0)["Concepto"], "BALON DE GAS");
    EXPECT_EQ(filas.at(0)["Monto"], "30000");
}

TEST_F(MovimientosCaja, EliminaBorraSoloGastosPropiosYNoAnticipos)
{
    Agrega("SalidaCaja", {{"Cajero", "3"}, {"Fecha", QDate(2012, 3, 5)}, {"Secuencia", 1}, {"Concepto", "PAN"},
                          {"Monto", 700}, {"Estado", "0"}});
    Agrega("SalidaCaja", {{"Cajero", "3"}, {"Fecha", QDate(2012, 3, 5)}, {"Secuencia", 2},
                          {"Concepto", "Anticipo a: JUAN"}, {"Monto", 900}, {"Estado", "1"}});
    Formas::Guion<TFSalidaCaja>([&](TFSalidaCaja& f) {
        ASSERT_EQ(f.DbGrilla->model()->rowCount(), 2);
        // The delete acts on the current row of the grid. Row 1 is the advance, so it is refused
        // and both rows remain.
        f.DbGrilla->setCurrentIndex(f.DbGrilla->model()->index(1, 0));
        f.BitEliminaClick();
        EXPECT_EQ(Mensajes::TextosMostrados().value(0),
                  "Este gasto es un anticipo de sueldo. No puede eliminarse desde esta opcion.");
        EXPECT_EQ(f.DbGrilla->model()->rowCount(), 2);
        f.DbGrilla->setCurrentIndex(f.DbGrilla->model()->index(0, 0));
        f.BitEliminaClick();
        EXPECT_EQ(f.DbGrilla->model()->rowCount(), 1);
        // The listed rows add up to 700 + 900; once the 700 is deleted, 900 is left.
        EXPECT_EQ(f.stTotSuma->text(), "900");
    });
    MuestraForma<TFSalidaCaja>();
    const auto filas = Filas("SalidaCaja", "Secuencia");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas.at(0)["Estado"], "1");
    // The row belongs to cashier 3 and the call names cashier 8, yet the answer is that it is an
    // advance: that reason wins over the owner.
    EXPECT_EQ(EliminaGastoCaja(2, "8"), ResultadoEliminaGasto::EsAnticipo);
}

TEST_F(MovimientosCaja, ValeDeSalidaEnPantallaNoAbreLaGaveta)
{
    Formas::Guion<TFSalidaCaja>([&](TFSalidaCaja& f) {
        f.EdConcepto->setText("GAS");
        f.EdMonto->setText("15000");
        // Prints from the fields as typed, without a save: no row in SalidaCaja and no pulse in
        // the file.
        F5(&f);
    });
    MuestraForma<TFSalidaCaja>();
    const QString vale = Vale();
    EXPECT_TRUE(vale.contains("COMPROBANTE RETIRO CAJA/001\r\n"));
    EXPECT_TRUE(vale.contains("Total....:     15.000\r\n"));
    EXPECT_FALSE(LeeArchivo(ImpValPto).contains(kPulso));
    EXPECT_TRUE(Filas("SalidaCaja", "Secuencia").isEmpty());
}

TEST_F(MovimientosCaja, SinSerCajeroLaPantallaDeGastosQuedaBloqueada)
{
    TipoEmpldo = "G";
    Formas::Guion<TFSalidaCaja>([](TFSalidaCaja& f) {
        // The form still opens, but with its entry fields and Ok disabled. The exit button has to
        // stay enabled so the user can leave.
        EXPECT_FALSE(f.BitOk->isEnabled());
        EXPECT_FALSE(f.EdConcepto->isEnabled());
        EXPECT_TRUE(f.BitSalir->isEnabled());
    });
    MuestraForma<TFSalidaCaja>();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Huella registrada no pertenece a Cajero, no podra acceder a esta opcion."});
}

// ---- withdrawals ------------------------------------------------------------------------

TEST_F(MovimientosCaja, RetiroPideClaveDeAdministrador)
{
    struct Caso {
        const char* nombre;
        const char* pin;
        bool graba;
    };
    // The accepted case comes last because the table is kept between passes: the first two expect
    // no rows and the third expects one.
    for (const Caso& c : {Caso{"cancelada", "", false}, Caso{"de cajero", "3333", false}, Caso{"aceptada", "1111", true}}) {
        SCOPED_TRACE(c.nombre);
        // Removes any earlier printout, so that a file found afterwards belongs to this pass.
        QFile::remove(ImpValPto);
        // Two scripts wait at once, one for each form type. The withdrawal form opens first, and
        // its Ok brings up the password dialog.
        GuionClave(c.pin);
        Formas::Guion<TFRetDinero>([](TFRetDinero& f) {
            f.EdMonto->setText("20000");
            f.EdConcepto->setText("DEPOSITO BANCO");
            f.BitOk->click();
            // The form closes in all three cases, also when the password is cancelled or refused.
            EXPECT_FALSE(f.isVisible());
        });
        MuestraForma<TFRetDinero>();
        EXPECT_EQ(CodigoUsuario, "3") << "the cashier still works the station";
        const auto filas = Filas("RetiroDinero", "Secuencia");
        ASSERT_EQ(filas.size(), c.graba ? 1 : 0);
        if (!c.graba) {
            EXPECT_FALSE(QFile::exists(ImpValPto));
            continue;
        }
        // Codigo is the administrator who authorised the withdrawal, and Cajero the one whose
        // register the money left.
        EXPECT_EQ(filas.at(0)["Codigo"], "1");
        EXPECT_EQ(filas.at(0)["Cajero"], "3");
        EXPECT_EQ(filas.at(0)["Monto"], "20000");
        EXPECT_EQ(filas.at(0)["Descrip"], "DEPOSITO BANCO");
        EXPECT_EQ(filas.at(0)["Fecha"], "05/03/2012");
        const QString vale = Vale();
        EXPECT_TRUE(vale.contains("COMPROBANTE DE RETIRO DINERO\r\n"));
        EXPECT_TRUE(vale.contains("Retirado por:\r\nADMINISTRADOR\r\n"));
        EXPECT_TRUE(vale.contains("Monto: 20.000\r\n"));
        // A withdrawal opens the drawer: the pulse follows the cut and ends the file.
        EXPECT_TRUE(LeeArchivo(ImpValPto).endsWith("\x1d" "V1\r\n" + kPulso));
    }
}

// ---- staff advances ---------------------------------------------------------------------

class Anticipos : public MovimientosCaja {
protected:
    void SetUp() override
    {
        MovimientosCaja::SetUp();
        // The user becomes the administrator, while CajaActual stays at 3 from the base fixture;
        // saved advances carry cashier 3.
        CodigoUsuario = "1";
        TipoEmpldo = "A";
        // The salary of 300000 less the advance of 100000 already given this month leaves 200000,
        // the limit the tests check.
        Empleado("7", "11111111", "EMPLEADO FIJO", "O", "1", "300000", "0");
        Agrega("Anticipos", {{"Rut", "11111111"}, {"Fecha", "05/03/2012"}, {"Secuencia", 1}, {"Ano", "2012"},
                             {"Mes", "3"}, {"Cajero", "3"}, {"Monto", "100000"},
                             {"Concepto", "Anticipo a: EMPLEADO FIJO"}});
    }
    void Empleado(const QString& codigo, const QString& rut, const QString& nombre, const QString& tipo,
                  const QString& tipoSueldo, const QString& sueldo, const QString& comision, const QString& bloqueo = "0")
    {
        // TipoSueldo 1 takes the limit from SueldoBase, and 0 takes it from Comision applied to
        // the month's sales.
        Escribe("Vendedor", "Codigo", {codigo},
                {{"Codigo", codigo}, {"Rut", rut}, {"Nombre", nombre}, {"TipoEmpldo", tipo}, {"TipoSueldo", tipoSueldo},
                 {"SueldoBase", sueldo}, {"Comision", comision}, {"BloqueoAnt", bloqueo}, {"FechaIng", "01/01/2010"}});
    }
    void Mesa(const QString& garzon, const QString& numero, const QDate& fecha, const QString& total)
    {
        // A closed table as the commission sees it: the waiter, the date and the total decide
        // whether and how much it counts.
        Agrega("CierCmd", {{"Salon", "1"}, {"Numero", numero}, {"NCierre", 2}, {"Fecha", fecha}, {"Garzon", garzon},
                           {"Total", total}});
    }
    // Runs the screen on a RUT and gives what it showed as available.
    QString Disponible(const QString& rut, std::function<void(TFMntAnticipos&)> despues = {})
    {
        QString saldo;
        // The script may hold saldo by reference because MuestraForma runs it before returning.
        // The balance is read before despues acts, so an advance saved there does not change the
        // value returned.
        Formas::Guion<TFMntAnticipos>([&](TFMntAnticipos& f) {
            f.EdCodigo->setText(rut);
            f.BitBuscar->click();
            saldo = f.St4->text();
            if (despues)
                despues(f);
        });
        MuestraForma<TFMntAnticipos>();
        return saldo;
    }
};

TEST_F(Anticipos, SueldoFijoAdmiteHastaElSaldoDelMes)
{
    const QString saldo = Disponible("11111111", [](TFMntAnticipos& f) {
        EXPECT_EQ(f.StNomCajero->text(), "CAJERO UNO");
        EXPECT_EQ(f.St2->text(), "EMPLEADO FIJO");
        EXPECT_EQ(f.StCargo->text(), "OTROS");
        EXPECT_EQ(f.stTotAnticipo->text(), "100.000");
        EXPECT_EQ(f.DbGrilla->model()->rowCount(), 1);
        // One peso over the limit is refused, and exactly 200.000 is accepted.
        f.EdAnticipo->setText("200.001");
        f.BitAcepta->click();
        EXPECT_EQ(Mensajes::TextosMostrados().value(0), "Monto ingresado excede el maximo para anticipo");
        f.EdAnticipo->setText("200.000");
        f.BitAcepta->click();
        // Still one message, the earlier refusal: the accepted advance adds none.
        EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
        EXPECT_FALSE(f.BitAcepta->isEnabled()) << "a further advance needs a new search";
    });
    EXPECT_EQ(saldo, "200.000");
    const auto filas = Filas("Anticipos", "Rut;Fecha;Secuencia");
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas.at(1)["Secuencia"], "2");
    EXPECT_EQ(filas.at(1)["Monto"], "200000");
    EXPECT_EQ(filas.at(1)["Fecha"], "05/03/2012");
    EXPECT_EQ(filas.at(1)["Concepto"], "Anticipo a: EMPLEADO FIJO");
    EXPECT_EQ(filas.at(1)["Cajero"], "3");
    EXPECT_TRUE(Filas("SalidaCaja", "Secuencia").isEmpty()) << "advances stay out of the drawer by default";
    const QString vale = Vale();
    EXPECT_TRUE(vale.contains("Mes     : Marzo/2012\r\n"));
    EXPECT_TRUE(vale.contains("Rut     : 11111111-\r\n"));
    EXPECT_TRUE(vale.contains("     Anticipo        $ 200.000\r\n"));
    EXPECT_TRUE(vale.contains("           Firma Empleado\r\n"));
}

TEST_F(Anticipos, BloqueadoNoPuedeRecibir)
{
    Empleado("8", "22222222", "BLOQUEADO", "O", "1", "300000", "0", "1");
    Disponible("22222222", [](TFMntAnticipos& f) {
        // isVisibleTo asks whether the label would show inside the form, so it does not depend on
        // the form being on screen.
        EXPECT_TRUE(f.StBloqueado->isVisibleTo(&f));
        EXPECT_EQ(f.StBloqueado->text(), "** Bloqueado  **");
        EXPECT_FALSE(f.BitAcepta->isEnabled());
        EXPECT_TRUE(f.EdAnticipo->isReadOnly());
    });
    // The fields are RUT, cashier, month, year and amount. The block is enforced on saving too,
    // not just by the disabled button.
    DatosAnticipo d{"22222222", "3", 3, 2012, 1000};
    EXPECT_EQ(GrabaAnticipo(d), ResultadoAnticipo::Bloqueado);
}

TEST_F(Anticipos, ComisionSobreLasVentasDelMes)
{
    Empleado("4", "33333333", "GARZON UNO", "G", "0", "0", "10,00");
    // Sales on the first and the last day of March both count: 600000 + 400000 at 10% gives
    // 100.000.
    Mesa("4", "01", QDate(2012, 3, 1), "600000");
    Mesa("4", "02", QDate(2012, 3, 31), "400000");
    Mesa("4", "03", QDate(2012, 2, 28), "999999");   // another month
    Mesa("5", "04", QDate(2012, 3, 10), "999999");   // another waiter
    Empleado("9", "44444444", "CAJERA DOS", "C", "0", "0", "5,00");
    // A cashier's commission is taken from the sales in this table and not from CierCmd: 200000 at
    // 5% gives 10.000.
    Agrega("CierCmdVtaD", {{"Folio", "00000001"}, {"Fecha", QDate(2012, 3, 2)}, {"Cajero", "9"}, {"Total", "200000"}});
    struct Caso {
        const char* rut;
        const char* comision;
        const char* saldo;
    };
    for (const Caso& c : {Caso{"33333333", "10,00", "100.000"}, Caso{"33333333", "0", "0"}, Caso{"44444444", "5,00", "10.000"}}) {
        SCOPED_TRACE(c.rut + std::string(" ") + c.comision);
        // Changes the commission alone, so the same waiter can be tried at 10% and at 0%, where
        // nothing is available.
        Escribe("Vendedor", "Rut", {c.rut}, {{"Comision", c.comision}});
        EXPECT_EQ(Disponible(c.rut), c.saldo);
    }
    // A commission employee who sells nothing has nothing available.
    Empleado("6", "55555555", "BODEGUERO", "O", "0", "900000", "10,00");
    // The base salary of 900000 is ignored for this pay type, and with no sales the commission is
    // 0.
    EXPECT_EQ(Disponible("55555555"), "0");
}

TEST_F(Anticipos, ConCargoACajaGrabaAmbasFilasJuntasONinguna)
{
    AnticipoEnCaja = "1";
    DatosAnticipo d{"11111111", "3", 3, 2012, 50000};
    ASSERT_EQ(GrabaAnticipo(d), ResultadoAnticipo::Grabado);
    auto gastos = Filas("SalidaCaja", "Secuencia");
    // The advance from the fixture was written to Anticipos alone, so this expense is the first
    // one.
    ASSERT_EQ(gastos.size(), 1);
    EXPECT_EQ(gastos.at(0)["Categoria"], "01");
    EXPECT_EQ(gastos.at(0)["Estado"], "1");
    EXPECT_EQ(gastos.at(0)["Cajero"], "3");
    EXPECT_EQ(gastos.at(0)["Fecha"], "05/03/2012");
    EXPECT_EQ(gastos.at(0)["Rut"], "11111111");
    EXPECT_EQ(gastos.at(0)["Nombre"], "EMPLEADO FIJO");
    EXPECT_EQ(gastos.at(0)["Monto"], "50000");

    // An advance of another month is dated on its 28th.
    DatosAnticipo abril{"11111111", "3", 4, 2012, 1000};
    ASSERT_EQ(GrabaAnticipo(abril), ResultadoAnticipo::Grabado);
    // Ordered by Secuencia, the last row is the one just saved. The date is compared as text, with
    // no leading zero in the month.
    EXPECT_EQ(Filas("Anticipos", "Secuencia").last()["Fecha"], "28/4/2012");

    // Makes the second of the two inserts fail. The exception must reach the caller and the
    // advance must be undone with it: three advances remain, the fixture's and the two saved
    // above, with two expenses.
    ProvocaFalla(PathDatos, "Falla", "SalidaCaja", "INSERT");
    DatosAnticipo otro{"11111111", "3", 3, 2012, 10000};
    EXPECT_THROW(GrabaAnticipo(otro), EDatabaseError);
    EXPECT_EQ(Filas("Anticipos", "Secuencia").size(), 3) << "the advance went back with its expense";
    EXPECT_EQ(Filas("SalidaCaja", "Secuencia").size(), 2);
}

TEST_F(Anticipos, DetalleListaTodosCadaVez)
{
    Disponible("11111111", [](TFMntAnticipos& f) {
        // The second pass shows that printing starts again from the first row; a cursor left at
        // the end would print no detail.
        for (int i = 0; i < 2; ++i) {
            f.BitImprimir->click();
            const QString vale = QString::fromLatin1(LeeArchivo(ImpValPto));
            // The cashier's name is cut to eight characters, so CAJERO UNO appears as CAJERO U.
            EXPECT_TRUE(vale.contains("CAJERO U  05/03/2012  Anticipo   100.000\r\n")) << vale.toStdString();
            EXPECT_TRUE(vale.contains("Total Anticipos:    100.000\r\n"));
        }
    });
}

// ---- time clock and working date ------------------------------------------------------------

TEST_F(MovimientosCaja, RelojControlDosEntradasYDosSalidasPorDia)
{
    RegistraComandosCaja();
    ASSERT_TRUE(Comandos::Existe("RegistraEntradaSalida"));
    // The command takes its arguments and returns its result through globals. The result starts at
    // 9, a value that is neither 1 for recorded nor 0 for refused, so a command that never sets it
    // fails the test.
    const auto marca = [](const char* tipo) {
        Parametro1 = tipo;
        Parametro2 = "4";
        ResultadoOk = 9;
        Comandos::Ejecuta("RegistraEntradaSalida");
        return ResultadoOk;
    };
    EXPECT_EQ(marca("S"), 1);   // an exit without an entry is recorded
    EXPECT_EQ(marca("I"), 1);
    EXPECT_EQ(marca("I"), 1);
    // Entries and exits are counted apart, two of each per day: this third entry is refused, yet
    // the second exit after it is still recorded.
    EXPECT_EQ(marca("I"), 0);
    EXPECT_EQ(marca("S"), 1);
    EXPECT_EQ(marca("S"), 0);
    const auto filas = Filas("RegEntrada", "Codigo;Fecha;InOut");
    ASSERT_EQ(filas.size(), 4);
    QStringList marcas;
    for (const auto& f : filas) {
        marcas << f["InOut"];
        EXPECT_EQ(f["Fecha"], "05/03/2012");
        EXPECT_EQ(f["Nombre"], "GARZON UNO");
    }
    // The rows come in index order, not in the order they were marked; the first mark of the test
    // was S1.
    EXPECT_EQ(marcas, (QStringList{"I1", "I2", "S1", "S2"}));
    // The next working date starts again.
    Escribe("PGenerales", {}, {}, {{"FechaApta", "06/03/2012"}});
    // The limit goes by the working date in PGenerales, so moving it to 06/03/2012 is enough to
    // start again at I1.
    EXPECT_EQ(marca("I"), 1);
    EXPECT_EQ(Filas("RegEntrada", "Codigo;Fecha;InOut").last()["InOut"], "I1");
}

TEST_F(MovimientosCaja, FechaDeTrabajoEnPalabras)
{
    Formas::Guion<TFFecTrabajo>([](TFFecTrabajo& f) {
        EXPECT_EQ(f.windowTitle(), "Ver fecha actual de trabajo");
        // The weekday is derived from the date, 5 March 2012 being a Monday, and the day is
        // written without a leading zero.
        EXPECT_EQ(f.StFecha->text(), "Lunes, 5 / Marzo / 2012");
    });
    MuestraForma<TFFecTrabajo>();
}

}  // namespace
