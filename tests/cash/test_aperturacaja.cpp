/*
 * Runs the register opening on a test installation: taps and key presses go into the
 * TFIngCajaInicial screen, and the checks then read the tables, the printed slip and the messages
 * back. Scripts and queued answers are set up before a screen is shown, because the screen, its
 * PIN dialog and its printer selector run them while they are up. Who is working, which register
 * the station uses and where it prints travel in process-wide globals, so the fixture sets them
 * again before each test. A good opening writes the Caja row, moves the folio in PGenerales,
 * stamps the cashier in Vendedor and changes CajaActual, while a refused one must leave all four
 * as they were. Some tests skip the screen and call GrabaAperturaCaja directly, one of them while
 * other processes open registers at the same time.
 */
#include "cash/aperturacaja.h"
#include "cash/comandoscaja.h"
#include "cash/tfingcajainicial.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/prueba_impresion.h"
#include "core/tfpasworddlgnum.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "platform/table.h"
#include "reports/tfseleimpresora.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

namespace {

// These texts are compared whole with what the screen shows, so a change of spelling in the
// program has to be made here too.
const char* const kGrabada = "Datos grabados con exito. Si desea puede imprimir esta caja.";
const char* const kNoCuadra = "Monto de Caja no cuadra con desglose de billetes";
const char* const kNoEsCajero = "Codigo de empleado, no pertenece a un Cajero. No podra habrir caja.";
const char* const kYaAperturo = "Usted ya aperturo caja para el dia de hoy. No podra volver a abrir Caja.";

// The cashier "3" (CAJERO UNO) has passed the "C" gate of the main menu.
class AperturaCaja : public PruebaInstalada {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the values below are the ones the test starts with, and
        // DirTemporal can be used for the port.
        PruebaInstalada::SetUp();
        PerfilesPermitidos = "C";
        CodigoUsuario = "3";
        TipoEmpldo = "C";
        // "X" is no cashier's code. A refused opening is recognised by finding it unchanged, and a
        // good one by finding the cashier's code in its place.
        CajaActual = "X";
        ManejaObs = "0";
        // With "0" a cashier may open again on the same working day. The test of the daily limit
        // sets it to "1".
        NoAbrirMCaja = "0";
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        RutEmp = "76.123.456-0";
        DireccionEmpresa = "AV. PROVIDENCIA 1234";
        // The printer port is a plain file, so the slip can be compared byte by byte, and a file
        // that does not exist proves that nothing was sent.
        ImpValPto = DirTemporal() + "/vale.prn";
    }

    // A row of a data-folder table, every field as text, read afresh.
    QMap<QString, QString> Fila(const QString& tabla, const QString& indice, const QVariantList& llave)
    {
        // A table of its own for each call reads what is stored, whatever the screen's tables
        // hold. When the key is not found the map comes back empty, so a "" read from it may mean
        // an empty field or no row at all; tests that care check isEmpty.
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        // The index is chosen before the search because FindKey matches its values with the index
        // fields in order.
        t.SetIndexFieldNames(indice);
        QMap<QString, QString> r;
        if (t.FindKey(llave))
            for (const QString& c : t.FieldNames())
                r[c] = t.FieldByName(c).AsString();
        return r;
    }
    // The key gives the leading field alone, so the row found is the first one of that cashier
    // whatever its date and hour. That is how a test finds a register whose date has just been
    // changed.
    QMap<QString, QString> Caja(const QString& cajero = "3") { return Fila("Caja", "Caja;Fecha;Hora", {cajero}); }
    QMap<QString, QString> Vendedor(const QString& codigo = "3") { return Fila("Vendedor", "Codigo", {codigo}); }
    // A new installation holds "1". An opening takes the next number and stores it padded to eight
    // digits, so the first one leaves "00000002".
    QString FolioApta()
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = "PGenerales";
        t.Open();
        t.First();
        return t.FieldByName("FolioApta").AsString();
    }
    // The working day, which the openings are stamped with. Tests compare FecAptra with this value
    // and not with the computer's date.
    QString FechaApta()
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = "PGenerales";
        t.Open();
        t.First();
        return t.FieldByName("FechaApta").AsString();
    }
    void Escribe(const QString& tabla, const QString& indice, const QVariantList& llave,
                 const QMap<QString, QVariant>& campos)
    {
        // Edits the row when the key exists and inserts it otherwise. The key is used for the
        // search alone, so campos must repeat the key fields whenever the row may be new. Fields
        // left out of campos keep their value on an edit.
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.SetIndexFieldNames(indice);
        if (t.FindKey(llave))
            t.Edit();
        else
            t.Insert();
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
        // The refresh comes after Post, once the row is really in the table.
        RefrescaTablasBase();
    }
    // A register made by a sale or an earlier opening.
    void CajaExistente(const QMap<QString, QVariant>& campos)
    {
        // The key fields are set over the caller's, so the row belongs to cashier 3 in any case. A
        // second call in the same test edits that row, and a field the second call does not name
        // keeps what the first one wrote.
        QMap<QString, QVariant> c = campos;
        c["Caja"] = "3";
        c["Cajero"] = "3";
        // Yesterday's date lets a test see that opening the register again moves it to today.
        c["Fecha"] = QDate::currentDate().addDays(-1);
        c["Hora"] = "08:00:00";
        Escribe("Caja", "Caja;Fecha;Hora", {"3"}, c);
    }
    void Cajero(const QString& codigo, const QString& tipo)
    {
        // The type decides who may have a register: "C" is accepted as a cashier and "J", a head,
        // is refused.
        Escribe("Vendedor", "Codigo", {codigo}, {{"Codigo", codigo}, {"Nombre", "PERSONA " + codigo}, {"TipoEmpldo", tipo}});
    }
    // Types a number into a box as a cashier does: a tap on the box, then the keypad.
    static void Teclea(TFIngCajaInicial& f, const QString& letra, const QString& digitos)
    {
        // The letters name the boxes: "I" the initial amount, "1" to "9" the pesos from the 20.000
        // note down to the 10 coin, "D", "E", "L", "R" and "O" the foreign money, "B" and "F" the
        // receipts, "C" the cashier.
        QLabel* caja = f.Caja(letra);
        QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), caja->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the tap before it returns, so the box has the focus when the keypad
        // is pressed.
        QCoreApplication::sendEvent(caja, &clic);
        // Clears what the box already holds. Without it, typing 30000 over a loaded 20000 would
        // add digits to the old amount. With no digits to type, the box is simply left empty.
        f.BitBtnSup->click();
        // Each key is found by its object name, such as BitBtn5 for "5", so the text may contain
        // digits and nothing else.
        for (QChar c : digitos)
            f.findChild<QPushButton*>(QStringLiteral("BitBtn") + c)->click();
    }
    // The opening screen run with a script.
    void Abre(std::function<void(TFIngCajaInicial&)> guion)
    {
        // The script is registered before the screen is shown. Scripts capture the test's locals
        // by reference and the checks after Abre depend on them, so they must have run by the time
        // this returns.
        Formas::Guion<TFIngCajaInicial>(std::move(guion));
        MuestraForma<TFIngCajaInicial>();
    }
    void GuionClave(const QString& pin, QString* perfilesVistos = nullptr)
    {
        // The PIN is captured by value because the script runs after this function has returned.
        // The string behind perfilesVistos must still exist at that moment.
        Formas::Guion<TFPaswordDlgNum>([pin, perfilesVistos](TFPaswordDlgNum& d) {
            if (perfilesVistos)
                *perfilesVistos = PerfilesPermitidos;
            // An empty PIN stands for a person who abandons the dialog with Cancel.
            if (pin.isEmpty()) {
                d.CancelBtn->click();
                return;
            }
            d.EdClave->setText(pin);
            d.BitBtnEnter->click();
        });
    }
};

TEST_F(AperturaCaja, UnMontoCeroTomaElDesgloseGrabaTodoEImprimeElVale)
{
    EXPECT_FALSE(CajeroConCajaAbierta("3"));
    // The selector is opened from inside the click on BitF5, so its script has to be waiting
    // before that.
    Formas::Guion<TFSeleImpresora>([](TFSeleImpresora& s) { s.BitAcepta->click(); });
    Abre([&](TFIngCajaInicial& f) {
        EXPECT_EQ(f.windowTitle(), "Apertura de Caja");
        EXPECT_EQ(f.stCajero->text(), "3");
        EXPECT_EQ(f.lbNomCajero->text(), "CAJERO UNO");
        EXPECT_EQ(f.stTitulo->text(), "Caja Inicial - 1");
        EXPECT_EQ(f.sFoco, "I");
        EXPECT_FALSE(f.GbBoletas->isVisibleTo(&f));
        EXPECT_FALSE(f.BitF5->isEnabled());
        // A box takes the amount in pesos and not the number of notes: 40000 here means two notes
        // of 20.000.
        Teclea(f, "1", "40000");
        Teclea(f, "6", "13500");
        Teclea(f, "D", "500");   // dollars are kept, never added to the pesos
        EXPECT_EQ(f.stM20000->text(), "40.000");
        f.BitAcepta->click();
        EXPECT_EQ(f.stCajaInicial->text(), "53.500");
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kGrabada});
        EXPECT_TRUE(f.BitF5->isEnabled());
        f.BitF5->click();
        EXPECT_FALSE(f.BitF5->isEnabled()) << "each opening is printed once from here";
    });
    // The same number must be in the general parameters and in the register's row, as it ties the
    // printed slip to its opening.
    EXPECT_EQ(FolioApta(), "00000002");
    const auto c = Caja();
    EXPECT_EQ(c["Debito"], "53500");
    EXPECT_EQ(c["M20000"], "40000");
    EXPECT_EQ(c["M500"], "13500");
    EXPECT_EQ(c["MDolar"], "500");
    EXPECT_EQ(c["FolioAprtra"], "00000002");
    EXPECT_EQ(c["Descrip"], "APERTURA DE CAJA INICIAL");
    EXPECT_EQ(c["Cajero"], "3");
    EXPECT_EQ(Vendedor()["Aperturo"], "1");
    EXPECT_EQ(Vendedor()["FecAptra"], FechaApta());
    EXPECT_EQ(CajaActual, "3");
    // The table service's register check now finds the cashier's register.
    EXPECT_TRUE(CajeroConCajaAbierta("3"));

    // The whole slip is built as bytes, so a moved space or a missing control code shows up as a
    // difference.
    TicketEsperado e;
    const QString esc = "\x1b";
    e.P(esc + "\x0f").L("RESTAURANT DEMO TARVION").L("76.123.456-0").L("AV. PROVIDENCIA 1234").L("");
    e.NegOn().L("** APERTURA DE CAJA 3/Nro. 00000002 **").L(QString(26, '*')).L("Cajero: 3 CAJERO UNO").L("Local : 01");
    e.NegOff().P(esc + "\x0f").L("");
    e.L("Fecha Emision: " + QDate::currentDate().toString("dd/MM/yyyy")).L("Hora  Emision: HH").L("");
    e.L("Monto Apertura: 53.500").L("  ").L("Moneda Nacional").L(QString(17, '-'));
    // Amounts end in the same column: after the colon there are eleven places, five spaces and
    // "40.000" in the first line, ten spaces and "0" in the second.
    const char* pesos[] = {"Billetes de 20.000:     40.000", "Billetes de 10.000:          0",
                           "Billetes de  5.000:          0", "Billetes de  2.000:          0",
                           "Billetes de  1.000:          0", "Monedas  de    500:     13.500",
                           "Monedas  de    100:          0", "Monedas  de     50:          0",
                           "Monedas  de     10:          0"};
    for (const char* l : pesos)
        e.L(l);
    e.L("  ").L("Moneda Extranjera").L(QString(17, '-'));
    e.L("Dolares           :        500").L("Euros             :          0").L("Libras (Inglesa)  :          0");
    e.L("Reales (Brasil)   :          0").L("Otras Monedas     :          0").L("");
    e.L(QString(24, '*'));
    for (int i = 0; i < 5; ++i)
        e.L("");
    e.L(QString(24, '-')).L("     Firma Cajero ").L(" ").P(esc + "\x0f");
    for (int i = 0; i < 4; ++i)
        e.L("  ");
    e.P(esc + "\x12").P("\x1d" "V1");
    // The hour changes from run to run, so it is replaced by the fixed HH of the expected text.
    // Latin-1 maps each byte to one character and back, which keeps the control bytes intact on
    // the way through QString.
    const QByteArray vale = QString::fromLatin1(LeeArchivo(ImpValPto))
               .replace(QRegularExpression("Hora  Emision: \\d\\d:\\d\\d:\\d\\d"), "Hora  Emision: HH")
               .toLatin1();
    EXPECT_EQ(vale, e.Bytes()) << Hex(vale);
    EXPECT_TRUE(vale.endsWith(QByteArray("\x1d\x56\x31")));
}

// In the four cases the breakdown is 53500. The first two type 53000 and fail on the amount, the
// second of them with good receipts. The last two leave the amount at zero, which the breakdown
// fills, so the receipts alone are at fault.
TEST_F(AperturaCaja, UnaAperturaRechazadaNoGrabaNadaNiCambiaLaCajaActual)
{
    struct Caso {
        const char* nombre;
        const char* maneja;
        const char* monto;
        const char* bolIni;
        const char* bolFin;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"no cuadra", "0", "53000", "", "", kNoCuadra},
        {"no cuadra con boletas", "1", "53000", "100", "200", kNoCuadra},
        {"sin boletas", "1", "0", "100", "", "Debe Ingresar numeros de Boleta Inicial y Final."},
        {"boletas al reves", "1", "0", "100", "99", "Boleta Inicial Mayor que Boleta Final. Verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ManejaObs = c.maneja;
        // The check below compares the complete list of messages, so those of the case before must
        // go first.
        Mensajes::LimpiaGuion();
        Abre([&](TFIngCajaInicial& f) {
            EXPECT_EQ(f.GbBoletas->isVisibleTo(&f), ManejaObs == "1");
            Teclea(f, "I", c.monto);
            Teclea(f, "1", "40000");
            Teclea(f, "6", "13500");
            Teclea(f, "B", c.bolIni);
            Teclea(f, "F", c.bolFin);
            f.BitAcepta->click();
            EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{c.mensaje});
            EXPECT_FALSE(f.BitF5->isEnabled());
        });
        // No row, no folio used, no stamp on the cashier. The next case also depends on this,
        // since it starts from the same data.
        EXPECT_TRUE(Caja().isEmpty());
        EXPECT_EQ(FolioApta(), "1");
        EXPECT_EQ(Vendedor()["Aperturo"], "");
        EXPECT_EQ(CajaActual, "X");
    }
}

// Equal first and last receipts are a valid range of one, as the rule refuses a first number
// greater than the last.
TEST_F(AperturaCaja, LasBoletasIgualesSeAceptanYLasMonedasExtranjerasNoSuman)
{
    ManejaObs = "1";
    Abre([&](TFIngCajaInicial& f) {
        // The amount is typed, so the breakdown has to match it exactly. Five foreign boxes of 7
        // would make 40035 if they were counted, and the opening would be refused.
        Teclea(f, "I", "40000");
        Teclea(f, "1", "40000");
        for (const char* l : {"D", "E", "L", "R", "O"})
            Teclea(f, l, "7");
        Teclea(f, "B", "100");
        Teclea(f, "F", "100");
        EXPECT_EQ(f.SumatoriaCaja(), 40000);
        f.BitAcepta->click();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kGrabada});
    });
    const auto c = Caja();
    EXPECT_EQ(c["Debito"], "40000");
    EXPECT_EQ(c["Boleta"], "100");
    EXPECT_EQ(c["BolFin"], "100");
    for (const char* m : {"MDolar", "MEuro", "MLibra", "MReal", "MOtra"})
        EXPECT_EQ(c[m], "7") << m;
}

TEST_F(AperturaCaja, QuienYaAbrioHoyNoVuelveAAbrirHastaQueAvanceElDia)
{
    NoAbrirMCaja = "1";
    // These two fields together mean that he opened on this working day, which blocks him while
    // NoAbrirMCaja is "1".
    Escribe("Vendedor", "Codigo", {"3"}, {{"Aperturo", "1"}, {"FecAptra", FechaApta()}});
    Abre([&](TFIngCajaInicial& f) {
        // The message is already there when the script starts, so the check is made as the screen
        // comes up and not on accepting.
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kYaAperturo});
        EXPECT_FALSE(f.isVisible()) << "the screen closes";
        EXPECT_FALSE(f.PnTeclado->isEnabled());
        EXPECT_FALSE(f.BitAcepta->isEnabled());
        // click() does nothing on a disabled button in Qt, so the handler is called directly to
        // see that it refuses on its own account.
        f.BitAceptaClick();
    });
    EXPECT_TRUE(Caja().isEmpty());
    EXPECT_EQ(FolioApta(), "1");

    // An opening of an earlier working day does not stop him.
    Mensajes::LimpiaGuion();
    // Aperturo stays at "1" and the date alone changes, which proves that the date is what
    // decides.
    Escribe("Vendedor", "Codigo", {"3"}, {{"FecAptra", "01/01/2001"}});
    Abre([&](TFIngCajaInicial& f) {
        Teclea(f, "5", "1000");
        f.BitAcepta->click();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kGrabada});
    });
    EXPECT_EQ(Caja()["Debito"], "1000");
}

TEST_F(AperturaCaja, ReinicializarPideAlAdministradorYConservaLosTotales)
{
    // An amount in Debito makes this a register already opened. The sales and income beside it
    // must come through the new opening unchanged.
    CajaExistente({{"Debito", 20000}, {"M20000", 20000}, {"VentaDia", 15000.0}, {"DebitoEfe", 15000.0},
                   {"Ingreso", 3000}, {"FolioAprtra", "00000001"}});
    QString perfilesDelGate;
    GuionClave("1111", &perfilesDelGate);
    // The question comes up while the screen is opening, so the PIN script and the answer are both
    // in place before Abre.
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    Abre([&](TFIngCajaInicial& f) {
        ASSERT_EQ(Mensajes::TextosMostrados(),
                  QStringList{"Caja abierta o inicializada con 20.000 Esta seguro de querer volver a inicializar la caja . . .?"});
        EXPECT_EQ(Mensajes::Mostrados().first().botones, Mensajes::Ok | Mensajes::No);
        // During the dialog the allowed profile is "A", and afterwards it must be "C" again, or
        // the administrator's PIN would leave him working in the cashier's place.
        EXPECT_EQ(perfilesDelGate, "A");
        // The cashier is still the one working the screen.
        EXPECT_EQ(CodigoUsuario, "3");
        EXPECT_EQ(TipoEmpldo, "C");
        EXPECT_EQ(PerfilesPermitidos, "C");
        EXPECT_EQ(f.stCajaInicial->text(), "20.000");
        EXPECT_TRUE(f.PnTeclado->isEnabled());
        // The new amount and its breakdown agree: 20000 and 10000 make 30000.
        Teclea(f, "I", "30000");
        Teclea(f, "1", "20000");
        Teclea(f, "2", "10000");
        f.BitAcepta->click();
        EXPECT_EQ(Mensajes::TextosMostrados().last(), kGrabada);
    });
    const auto c = Caja();
    EXPECT_EQ(c["Debito"], "30000");
    EXPECT_EQ(c["M10000"], "10000");
    EXPECT_EQ(c["VentaDia"], "15000");
    EXPECT_EQ(c["DebitoEfe"], "15000");
    EXPECT_EQ(c["Ingreso"], "3000");
    EXPECT_EQ(c["FolioAprtra"], "00000002");
    // The existing row moved from yesterday to today, keeping its totals.
    EXPECT_EQ(c["Fecha"], QDate::currentDate().toString("dd/MM/yyyy"));
}

// The administrator's consent takes two steps, an Ok to the question and his PIN. Each case breaks
// one of them, and the last repeats the No on a closed register.
TEST_F(AperturaCaja, SinElConsentimientoDelAdministradorLaPantallaQuedaBloqueada)
{
    struct Caso {
        const char* nombre;
        int respuesta;
        const char* pin;   // empty: the gate is abandoned
        bool cerrada;
    };
    const Caso casos[] = {
        {"responde No", Mensajes::No, "1111", false},
        {"el cajero no es administrador", Mensajes::Ok, "3333", false},
        {"abandona la clave", Mensajes::Ok, "", false},
        {"cerrada, responde No", Mensajes::No, "1111", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Mensajes::LimpiaGuion();
        // The list of forms shown is checked for each case, so it has to start empty.
        Formas::LimpiaGuion();
        // The loop edits the same row each time, so FecCierre is written even when it is empty.
        CajaExistente({{"Debito", 20000}, {"M20000", 20000}, {"FolioAprtra", "00000001"},
                       {"FecCierre", c.cerrada ? QVariant(QDate::currentDate()) : QVariant(QString())}});
        GuionClave(c.pin);
        Mensajes::EncolaRespuesta(c.respuesta);
        Abre([&](TFIngCajaInicial& f) {
            EXPECT_TRUE(Mensajes::TextosMostrados().first().startsWith(c.cerrada ? "Caja actualmente cerrada."
                                                                                 : "Caja abierta o inicializada con 20.000"));
            EXPECT_FALSE(f.PnTeclado->isEnabled());
            EXPECT_FALSE(f.BitF5->isEnabled());
            // The keypad is disabled, so its digit handler and the accept handler are called
            // directly and must change nothing.
            f.TeclaDigito(5);
            f.BitAceptaClick();
        });
        EXPECT_EQ(Formas::FormasMostradas().contains("TFPaswordDlgNum"), c.respuesta == Mensajes::Ok);
        EXPECT_EQ(Caja()["Debito"], "20000");
        EXPECT_EQ(Caja()["FolioAprtra"], "00000001");
        EXPECT_EQ(FolioApta(), "1");
        EXPECT_EQ(CajaActual, "X");
    }
}

TEST_F(AperturaCaja, UnaCajaCerradaSeReabreConElAdministrador)
{
    CajaExistente({{"Debito", 5000}, {"M5000", 5000}, {"FecCierre", QDate::currentDate()}});
    GuionClave("1111");
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    Abre([&](TFIngCajaInicial& f) {
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Caja actualmente cerrada. Desea volver a abrir esta Caja...?"});
        // The closing date goes as soon as consent is given, before the opening is accepted.
        EXPECT_EQ(Caja()["FecCierre"], "") << "cleared once the administrator agreed";
        EXPECT_EQ(f.sFoco, "I");
        // Nothing is typed: the screen already holds the amount of 5000 and its 5.000 note, and
        // they agree.
        f.BitAcepta->click();
    });
    EXPECT_EQ(Caja()["Debito"], "5000");
    EXPECT_EQ(Caja()["FolioAprtra"], "00000002");
}

// A row with sales but no initial amount does not count as opened, so neither the question nor the
// PIN dialog may appear. The opening fills in the amount and leaves the sales totals alone.
TEST_F(AperturaCaja, UnaCajaQueNacioDeUnaVentaAbreSinPreguntarYConservaSusTotales)
{
    CajaExistente({{"VentaDia", 8000.0}, {"Pagado", 8000.0}});
    Abre([&](TFIngCajaInicial& f) {
        EXPECT_TRUE(f.PnTeclado->isEnabled());
        Teclea(f, "4", "2000");
        f.BitAcepta->click();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kGrabada});
    });
    EXPECT_TRUE(Formas::FormasMostradas() == QStringList{"TFIngCajaInicial"});
    EXPECT_EQ(Caja()["Debito"], "2000");
    EXPECT_EQ(Caja()["VentaDia"], "8000");
    EXPECT_EQ(Caja()["Pagado"], "8000");
}

// The code typed in the "C" box decides whose register is opened, and it is checked on accepting.
// The amounts are good in each case, so the code is the one reason for the refusal, and the focus
// goes back to its box.
TEST_F(AperturaCaja, SoloSeAbreBajoElCodigoDeUnCajero)
{
    Cajero("12", "J");
    struct Caso {
        const char* codigo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"1", kNoEsCajero},   // the administrator
        {"12", kNoEsCajero},  // a head
        {"99", "Codigo de Cajero no registrado en archivo de Cajeros."},
        {"", "Debe seleccionar Cajero antes de grabar."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Mensajes::LimpiaGuion();
        Abre([&](TFIngCajaInicial& f) {
            Teclea(f, "5", "1000");
            Teclea(f, "C", c.codigo);
            EXPECT_EQ(f.stCajero->text(), c.codigo);
            f.BitAcepta->click();
            EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{c.mensaje});
            EXPECT_EQ(f.sFoco, "C");
        });
        EXPECT_TRUE(Caja(c.codigo).isEmpty());
        EXPECT_EQ(FolioApta(), "1");
        EXPECT_EQ(CajaActual, "X");
    }

    // Another cashier's code is accepted.
    Cajero("13", "C");
    Mensajes::LimpiaGuion();
    Abre([&](TFIngCajaInicial& f) {
        Teclea(f, "5", "1000");
        Teclea(f, "C", "13");
        f.BitAcepta->click();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kGrabada});
    });
    EXPECT_EQ(Caja("13")["Debito"], "1000");
    // The station goes over to the register of the code typed, although cashier 3 is the one at
    // the screen.
    EXPECT_EQ(CajaActual, "13");
}

TEST_F(AperturaCaja, NoEntraQuienNoPasoLaClaveDeCajero)
{
    // Cashier 3 is still the user, but this profile list would also have let an administrator
    // through, so the screen refuses it. The fixture's "C" alone is accepted.
    PerfilesPermitidos = "A:C";
    Abre([&](TFIngCajaInicial& f) {
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kNoEsCajero});
        EXPECT_FALSE(f.isVisible());
        f.BitAceptaClick();
    });
    EXPECT_TRUE(Caja().isEmpty());
}

// The screen keeps the state of the register that it read on opening. When the stored state is
// different at saving time, the save is refused and the other station's amount stays.
TEST_F(AperturaCaja, UnaAperturaHechaEnOtraEstacionMientrasTantoNoSePisa)
{
    Abre([&](TFIngCajaInicial& f) {
        Teclea(f, "5", "1000");
        // Another station opens the same register with an amount meanwhile.
        DatosAperturaCaja otra;
        otra.cajero = "3";
        otra.debito = 9000;
        otra.montos[2] = 9000;
        QString folio;
        // The other station reads the state just before it saves, so its own comparison succeeds.
        ASSERT_EQ(GrabaAperturaCaja(otra, LeeEstadoCaja("3"), folio), ResultadoAperturaCaja::Grabada);
        f.BitAcepta->click();
        ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
        EXPECT_TRUE(Mensajes::TextosMostrados().first().startsWith("La caja de este cajero ya fue abierta"));
        EXPECT_FALSE(f.BitF5->isEnabled());
    });
    EXPECT_EQ(Caja()["Debito"], "9000");
    EXPECT_EQ(FolioApta(), "00000002");
    // GrabaAperturaCaja ran in this same process and still left "X": saving a row does not change
    // the station's register, the screen does that.
    EXPECT_EQ(CajaActual, "X");
}

// The keypad takes twelve digits and no sign; the saving routine under it
// refuses the same, whoever calls it, and writes nothing.
TEST_F(AperturaCaja, LaAperturaRechazaLosMontosQueElTecladoRechaza)
{
    const QString folioAntes = FolioApta();
    struct Caso {
        qint64 debito;
        int indice;       // the denomination carrying the amount
        qint64 monto;
    };
    // In the first two cases the amount and its denomination agree, so the thirteen digits and the
    // sign are what is refused. In the last two a single denomination is out of range, -1 or
    // fourteen digits, while the total itself is acceptable.
    for (const Caso c : {Caso{1234567890123, 2, 1234567890123}, Caso{-5000, 2, -5000}, Caso{0, 9, -1},
                         Caso{5000, 11, 10000000000000}}) {
        SCOPED_TRACE(c.debito);
        DatosAperturaCaja d;
        d.cajero = "3";
        d.debito = c.debito;
        d.montos[c.indice] = c.monto;
        QString folio;
        // The empty state stands for a cashier without a register, which is true here. The same
        // call with a valid amount is saved at the end of the test.
        EXPECT_EQ(GrabaAperturaCaja(d, {}, folio), ResultadoAperturaCaja::MontoInvalido);
        EXPECT_TRUE(Caja().isEmpty());
        EXPECT_EQ(FolioApta(), folioAntes);
    }

    // On the screen each box stops at twelve digits, but nine boxes of twelve
    // nines add up to thirteen: refused with its message, nothing saved.
    Abre([&](TFIngCajaInicial& f) {
        Teclea(f, "1", "99999999999999999999");
        EXPECT_EQ(f.stM20000->text(), "999.999.999.999");
        // Nine times 999999999999 is 8999999999991, thirteen digits, so the limit has to be
        // checked on the sum as well as in each box.
        for (const char* letra : {"2", "3", "4", "5", "6", "7", "8", "9"})
            Teclea(f, letra, "999999999999");
        f.BitAcepta->click();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Monto ingresado excede el maximo de 12 digitos. Verifique."});
        EXPECT_FALSE(f.BitF5->isEnabled());
    });
    EXPECT_TRUE(Caja().isEmpty());
    EXPECT_EQ(FolioApta(), folioAntes);

    // Twelve digits go through.
    DatosAperturaCaja d;
    d.cajero = "3";
    d.debito = 999999999999;
    d.montos[0] = 999999999999;
    QString folio;
    EXPECT_EQ(GrabaAperturaCaja(d, {}, folio), ResultadoAperturaCaja::Grabada);
    EXPECT_EQ(Caja()["Debito"], "999999999999");
}

// The printed number has to be kept from this opening. The other station moves PGenerales on to
// 00000003 before the print, and the sheet must still say 00000002.
TEST_F(AperturaCaja, LaHojaDeAperturaSaleEnLaVistaPreviaConElFolioDeEstaApertura)
{
    const QString pdf = DirTemporal() + "/apertura.pdf";
    // Memo1Click chooses the preview instead of the slip printer, which is why the port file must
    // not exist at the end.
    Formas::Guion<TFSeleImpresora>([](TFSeleImpresora& s) {
        s.Memo1Click();
        s.BitAcepta->click();
    });
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
    Abre([&](TFIngCajaInicial& f) {
        Teclea(f, "1", "40000");
        Teclea(f, "6", "13500");
        f.BitAcepta->click();
        // Another station opens its register before this one prints.
        Cajero("13", "C");
        DatosAperturaCaja otra;
        otra.cajero = "13";
        QString folio;
        ASSERT_EQ(GrabaAperturaCaja(otra, {}, folio), ResultadoAperturaCaja::Grabada);
        f.BitF5->click();
    });
    // The report takes the cashier's code and name from these globals.
    EXPECT_EQ(Parametro16, "3");
    EXPECT_EQ(Parametro18, "CAJERO UNO");
    EXPECT_FALSE(QFile::exists(ImpValPto));
    // Runs of spaces and line breaks are reduced to one space, so the check is about the words and
    // not the layout of the page.
    const QString texto = TextoPdf(pdf).simplified();
    for (const char* t : {"APERTURA DE CAJA 3/Nr. 00000002", "Cajero: 3 CAJERO UNO", "Local : 01",
                          "Monto Apertura: 53.500", "Billetes de 20.000 40.000", "Monedas de 500 13.500",
                          "RESTAURANT DEMO TARVION", "Firma Cajero"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
}

// Leaving the selector also uses up the one print: the button is disabled although nothing came
// out.
TEST_F(AperturaCaja, SalirDelSelectorNoImprimeNada)
{
    Formas::Guion<TFSeleImpresora>([](TFSeleImpresora& s) { s.BitSalir->click(); });
    Abre([&](TFIngCajaInicial& f) {
        Teclea(f, "5", "1000");
        f.BitAcepta->click();
        f.BitF5->click();
        EXPECT_FALSE(f.BitF5->isEnabled());
    });
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{"TFIngCajaInicial", "TFSeleImpresora"}));
    EXPECT_FALSE(QFile::exists(ImpValPto));
}

TEST_F(AperturaCaja, ElTecladoFisicoEscribeEnLaCajaElegidaYEnterAcepta)
{
    Abre([&](TFIngCajaInicial& f) {
        f.SeleccionaFoco("3");
        for (const char* t : {"5", "x", "0", "0", "0"}) {
            // Digit key codes are consecutive in Qt, so the digit's value is added to Key_0. The
            // letter in the middle must be ignored, and 5, x, 0, 0, 0 leaves 5000.
            QKeyEvent k(QEvent::KeyPress, t[0] == 'x' ? Qt::Key_X : Qt::Key_0 + (t[0] - '0'), Qt::NoModifier, t);
            // The physical keys go to EdClave, whichever box is chosen, and the screen passes the
            // digits on to that box.
            QCoreApplication::sendEvent(f.EdClave, &k);
        }
        EXPECT_EQ(f.stM5000->text(), "5.000");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f.EdClave, &enter);
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kGrabada});
    });
    EXPECT_EQ(Caja()["M5000"], "5000");
    EXPECT_EQ(Caja()["Debito"], "5000");
}

TEST_F(AperturaCaja, ElMenuAbreLaAperturaTrasLaClaveDeCajeroYLasComandasLaReconocen)
{
    RegistraComandosCaja();
    ASSERT_TRUE(ComandosMenu::Disponible("Chb54"));
    ASSERT_EQ(ComandosMenu::Destino("Chb54"), "TFIngCajaInicial");
    // The pass left by the fixture is removed, so the menu's own gate has to provide the user and
    // the profile.
    PerfilesPermitidos.clear();
    CodigoUsuario.clear();
    QString perfiles;
    GuionClave("", &perfiles);
    ComandosMenu::Ejecuta("Chb54");
    EXPECT_EQ(perfiles, "C");
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFPaswordDlgNum"}) << "a refused gate opens nothing";

    // Before his opening, the table service turns the cashier away (M1).
    Formas::LimpiaGuion();
    // This one script answers both PIN dialogs counted below, the one of the table service and the
    // one of the menu.
    GuionClave("3333");
    EXPECT_FALSE(ComandosMenu::CompuertaG1());
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados().first().contains("Cajero, aun no a habierto caja para el dia de hoy."));

    Mensajes::LimpiaGuion();
    Formas::Guion<TFIngCajaInicial>([&](TFIngCajaInicial& f) {
        EXPECT_EQ(f.stCajero->text(), "3");
        Teclea(f, "5", "1000");
        f.BitAcepta->click();
    });
    ComandosMenu::Ejecuta("Chb54");
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{"TFPaswordDlgNum", "TFPaswordDlgNum", "TFIngCajaInicial"}));
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kGrabada});
    EXPECT_EQ(CajaActual, "3") << "the station's sales go to the register just opened, also once the screen closes";

    Mensajes::LimpiaGuion();
    EXPECT_TRUE(ComandosMenu::CompuertaG1());
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    // The command table outlives the test, so the entry registered for this screen is taken out
    // again.
    Comandos::Quita("TFIngCajaInicial");
}

// Four processes and this one make 15 openings each, 75 in all. Starting from "1", the folios run
// from 2 to 76 with none repeated and none missing.
TEST_F(AperturaCaja, DosEstacionesAbriendoCajasALaVezTomanFoliosDistintos)
{
    const QStringList cajeros{"21", "22", "23", "24"};
    for (const QString& c : cajeros)
        Cajero(c, "C");
    QList<QStringList> argumentos;
    for (const QString& c : cajeros)
        argumentos.append({"abrecaja", PathDatos, c, "15"});
    const auto estaciones = ArrancaEstaciones(argumentos);
    ASSERT_EQ(estaciones.size(), cajeros.size());
    // The stations are let go after all of them are known to have started, so that their openings
    // overlap.
    SueltaEstaciones(PathDatos);
    // This station opens its own register meanwhile.
    QStringList folios;
    DatosAperturaCaja propia;
    propia.cajero = "3";
    for (int i = 0; i < 15; ++i) {
        QString folio;
        // The state is read again on each turn, because the opening just saved has changed it and
        // the old one would be refused.
        ASSERT_EQ(GrabaAperturaCaja(propia, LeeEstadoCaja("3"), folio), ResultadoAperturaCaja::Grabada);
        folios << folio;
    }
    for (auto& p : estaciones) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // The text is split at line breaks and blank pieces are dropped, so each line left is one
        // folio taken by that station.
        for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
            if (!l.trimmed().isEmpty())
                folios << QString::fromLatin1(l.trimmed());
    }
    ASSERT_EQ(folios.size(), 75);
    // A set keeps one copy of each value, so equal sizes mean that no folio was given twice.
    EXPECT_EQ(QSet<QString>(folios.begin(), folios.end()).size(), folios.size()) << folios.join(",").toStdString();
    EXPECT_EQ(FolioApta(), "00000076");
    for (const QString& c : cajeros)
        EXPECT_EQ(Caja(c)["Debito"], "1000");
}

}  // namespace
