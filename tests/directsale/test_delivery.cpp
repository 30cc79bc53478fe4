// The delivery desk: the customer keyboard and pad, the charge of an order as
// a delivery sale with its history, queue row, kitchen tickets and voucher,
// the dispatch queue with its riders, and the customer card.
#include "core/cierre.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "directsale/pedidodelivery.h"
#include "directsale/tecladocliente.h"
#include "directsale/tfdelivery.h"
#include "directsale/tfhelpdelivery.h"
#include "directsale/tfinformcliente.h"
#include "directsale/tfpordespachar.h"
#include "payment/cierrepago.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "support/entorno.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QSet>
#include <memory>
#include <vector>

namespace {

// One pick that the scripted order entry writes into the hand-over area. All four members are text
// because they go straight into table fields; quantity and price must parse as whole numbers,
// since toInt() yields 0 for anything else and the line total would become 0.
struct LineaPedido {
    QString codigo, descrip, cantidad, precio;
};

// Runs the real delivery screen while scripts stand in for the screens it opens. The scripts read
// the members at the bottom when a click reaches them, so a test sets picks, rider keys or
// refusals just before the click and afterwards checks what the scripts recorded.
class Delivery : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        SalonActual = "1";
        // Salon "1" with an empty table number is the key of the hand-over area in Comanda; the
        // tests count its rows with the range {"1", ""}.
        MesaActual.clear();
        // The cashier code tells this order's picks from those of others in the same area, and it
        // matches the Cajero of the register row inserted below.
        CodigoUsuario = "3";
        TipoEmpldo = "C";
        PerfilesPermitidos = "A:C";
        CajaActual = "3";
        nDecimales = 0;
        IVA = "19";
        Campo2 = "0";
        EmiteBolFi = "0";
        ManejaObs = "0";
        GabetaPto.clear();
        VistaTipoPub = "1";
        NValesVenta = NValesMesas = 1;
        CopiasComanda1 = CopiasComanda2 = CopiasComanda3 = CopiasComanda4 = CopiasComanda5 = CopiasComanda6 = 1;
        // The printer ports are plain file paths here, so a test can read back what was printed.
        ImpValPto = Puerto("vale");
        ComandPto = Puerto("cocina");
        ComandPt2 = ComandPt3 = ComandPt4 = ComandPt5 = ComandPt6 = QString();
        const QString dte = Raiz() + "/dte";
        QDir().mkpath(dte);
        ImpBolPto = ImpFacPto = dte;
        {
            TTable p;
            AbreTabla(&p, "PGenerales", PathDatos, 0);
            p.First();
            p.Edit();
            p.FieldByName("FolioDelivery") = "00000020";
            p.Post();
        }
        // The folio was written through a separate table object, so the shared dataset has to be
        // reread before a screen takes the folio from it.
        Dt1->TPGenerales.Refresh();
        // The cashier's register is open: a sale's money goes only there.
        {
            TTable c;
            AbreTabla(&c, "Caja", PathDatos, 0);
            c.Insert();
            c.FieldByName("Caja") = "3";
            c.FieldByName("Cajero") = "3";
            c.FieldByName("Fecha") = QDate::currentDate();
            c.FieldByName("Hora") = "08:00:00";
            c.Post();
        }

        // The order entry in delivery mode saves its picks into the hand-over
        // area, as "Imprime comanda y sale" does.
        Comandos::Registra("TFHelpPub", [this] {
            // Checked inside the handler because these globals matter at the moment the order
            // entry is opened.
            EXPECT_EQ(SeleccionDelivery, "1");
            EXPECT_EQ(MesaActual, "");
            TTable lineas;
            AbreTabla(&lineas, GeneraTempPlato({}, PathTemporal), PathTemporal, 0);
            int s = 0;
            for (const LineaPedido& l : picks) {
                EscribeFila(lineas, true, [&] {
                    lineas.FieldByName("Loaded") = "2";
                    lineas.FieldByName("Menu") = "2";
                    lineas.FieldByName("Secuencia") = ++s;
                    lineas.FieldByName("Codigo") = l.codigo;
                    lineas.FieldByName("CodOriginal") = l.codigo;
                    lineas.FieldByName("Descrip") = l.descrip;
                    lineas.FieldByName("Cantidad") = l.cantidad;
                    lineas.FieldByName("Precio") = l.precio;
                    lineas.FieldByName("Descto") = "0";
                    // Quantity times price, so "2" at "6000" gives "12000".
                    lineas.FieldByName("Total") = QString::number(l.cantidad.toInt() * l.precio.toInt());
                    lineas.FieldByName("Consumo") = QString::number(l.cantidad.toInt() * l.precio.toInt());
                    lineas.FieldByName("Impresora") = "0100000";
                    lineas.FieldByName("ImpresAux") = "0100000";
                    lineas.FieldByName("Imprime") = "1";
                    lineas.FieldByName("DifereCam") = "0";
                });
            }
            // With the globals set above, this stores the lines under salon "1" and no table, from
            // where the delivery screen picks them up once the command returns.
            GrabaComandaMesa(lineas, SalonActual, MesaActual, "0", "0", "0");
        });
        // The payment screen closes the sale with a cash receipt.
        Comandos::Registra("TFPagoPub", [this] {
            // Keeps amount, sale type and folio as the payment screen got them, for example
            // "12345|2|00000020". It stays empty if the payment screen is not opened, which is how
            // a test detects a charge stopped earlier.
            recibido = Parametro25 + "|" + TipoVentaPago + "|" + FolioVenta;
            const double total = NumeroTexto(Parametro25, 0);
            DetallePago = "01:" + Parametro25 + ":";
            VentaBoleta venta;
            venta.aPago = FormateaMiles(Parametro25);
            venta.totalBruto = total;
            venta.montoPagado = total;
            venta.documento = DataSetInforme;
            venta.lineas = DataSetInforme;
            if (fallaCierre)
                CierrePago::FijaGancho([](const QString& paso) {
                    // Throws at the step "documento" and at no other, so the close breaks off
                    // inside EmiteBoletaVenta.
                    if (paso == "documento")
                        throw std::runtime_error("falla");
                });
            // Set to "0" before the close and to "1" after EmiteBoletaVenta has returned. An
            // exception skips the second assignment, so the delivery screen sees a sale that was
            // not charged.
            Parametro24 = "0";
            EjecutaProtegido([&] {
                EmiteBoletaVenta(venta);
                Parametro24 = "1";
            });
            // The hook outlives this handler, so it is removed here; otherwise later closes would
            // fail as well.
            CierrePago::FijaGancho({});
        });
        Formas::Guion<TFInformCliente>([this](TFInformCliente& c) {
            c.FormActivate();
            tarjeta = c.Memo1->toPlainText();
        });
        Formas::Guion<TFPorDespachar>([this](TFPorDespachar& k) {
            k.FormActivate();
            // Each character picks the key with its digit, so "12" clicks BitBtn[1] and then
            // BitBtn[2]. The text must hold digits only, because digitValue() is -1 for other
            // characters and would index before the first key.
            for (QChar d : teclasMotorista)
                k.BitBtn[d.digitValue()]->click();
            aceptaTeclado ? k.BitOkClick() : k.BitSalirClick();
        });
        Formas::Guion<TFPaswordDlgNum>([this](TFPaswordDlgNum&) {
            // The permitted profiles are copied while the password dialog is open. The caller puts
            // the old value back afterwards, so a check after the click could not see what was
            // asked for.
            perfilesClave = PerfilesPermitidos;
            AccesoRechazado = aceptaClave ? 0 : 1;
        });
    }
    void TearDown() override
    {
        // The screen holds open tables, so it is destroyed before the base class tears the
        // installation down. Left to the member's destructor, it would go after that.
        pantalla.reset();
        Comandos::Quita("TFHelpPub");
        Comandos::Quita("TFPagoPub");
        // Tests replace the clock and the date globally; without this the fixed time would carry
        // over into the next test of the same process.
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    QString Puerto(const QString& nombre) const { return DirTemporal() + "/" + nombre + ".txt"; }
    // A file that cannot be opened reads as empty, so a missing ticket and an empty one look alike
    // here. A test that needs to prove that nothing was printed checks QFile::exists instead.
    static QByteArray Lee(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Builds the screen and activates it by hand, as no window is shown. Descripciones()
    // dereferences the same pointer, so this must come first. A second call destroys the earlier
    // screen and leaves references to it dangling.
    TFDelivery& Abre()
    {
        pantalla = std::make_unique<TFDelivery>(nullptr);
        pantalla->FormActivate();
        return *pantalla;
    }

    // Inserts a customer whose address is derived from the name, so "CINCO" lives at "CALLE
    // CINCO". The value in Represent is what the delivery screen shows as the reference.
    static void Cliente(const QString& codigo, const QString& nombre)
    {
        TTable c;
        AbreTabla(&c, "Clientes", PathDatos, 0);
        c.Insert();
        c.FieldByName("Codigo") = codigo;
        c.FieldByName("Nombre") = nombre;
        c.FieldByName("Direccion1") = "CALLE " + nombre;
        c.FieldByName("Comuna") = "NUNOA";
        c.FieldByName("Represent") = "PORTON AZUL";
        c.Post();
    }
    // Counts rows by walking a table object of its own, so no screen's cursor moves. The range
    // values match the index fields in order, which is why the index is set first; with both left
    // empty the whole table is counted.
    static int Filas(const QString& tabla, const QString& indice = {}, const QVariantList& rango = {})
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        t.SetIndexFieldNames(indice);
        t.SetRange(rango);
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            ++n;
        return n;
    }
    // Reads the order from the screen's own Temporal table in key order. This changes that table's
    // index and leaves its cursor past the last row, so a test must choose a row again before an
    // action that works on the current one.
    QStringList Descripciones()
    {
        QStringList r;
        TTable& t = pantalla->Temporal;
        t.SetIndexFieldNames(LlaveTempPlato);
        for (t.First(); !t.Eof(); t.Next())
            r << t.FieldByName("Descrip").AsString();
        return r;
    }
    // Types a code on the keyboard with the code field chosen.
    static void TecleaCodigo(TecladoCliente& k, const QString& codigo)
    {
        // Field 1 is the code. It is emptied first, because keys append to whatever text is
        // already there.
        k.Posiciona(1);
        k.Tecla("Supr.");
        for (QChar c : codigo)
            k.Tecla(QString(c));
    }
    // Charges an order: customer, pick, charge.
    void Cobra(const QString& codigo, const QString& nombre, QList<LineaPedido> lineas)
    {
        TFDelivery& f = *pantalla;
        TecleaCodigo(*f.Teclado, codigo);
        f.Teclado->Posiciona(2);
        f.Teclado->Tecla("Supr.");
        for (QChar c : nombre)
            f.Teclado->Tecla(c == u' ' ? QString("Space") : QString(c));
        f.BtActualizaClick();
        picks = lineas;
        f.BitSumaClick();
        f.BitAceptaClick();
    }

    // Null until Abre() is called.
    std::unique_ptr<TFDelivery> pantalla;
    // Kept after an order entry, so another click on the add button would bring the same lines
    // again unless the test assigns new ones.
    QList<LineaPedido> picks;
    QString recibido, tarjeta, perfilesClave, teclasMotorista;
    // The defaults describe the smooth path: the keypad is accepted, the password is right and the
    // close succeeds.
    bool aceptaTeclado = true, aceptaClave = true, fallaCierre = false;
};

// The codes 5, 55 and 555 are prefixes of one another and all exist, so every key pressed must
// find a different customer. A lookup made just once at the end would give a single name.
TEST_F(Delivery, KeyboardLooksUpEveryCodeTypedAndSuprDiffersBetweenScreenAndPad)
{
    Cliente("5", "CINCO");
    Cliente("55", "CINCUENTA Y CINCO");
    Cliente("555", "QUINIENTOS");
    auto& f = Abre();
    QStringList buscados;
    // The original callback is kept and called from the replacement, so the searches are recorded
    // while the real lookup still fills the fields.
    const auto original = f.Teclado->alBuscar;
    f.Teclado->alBuscar = [&] {
        buscados << f.EdCodigo->text();
        original();
    };
    f.Teclado->Posiciona(1);
    // Drops anything recorded while the field was being chosen, so the list holds just the
    // searches caused by the three keys.
    buscados.clear();
    QStringList nombres;
    for (int i = 0; i < 3; ++i) {
        f.Teclado->teclas.value("BitBtn5")->click();
        nombres << f.EdNombre->text();
    }
    EXPECT_EQ(buscados, QStringList({"5", "55", "555"}));
    EXPECT_EQ(nombres, QStringList({"CINCO", "CINCUENTA Y CINCO", "QUINIENTOS"}));
    EXPECT_EQ(CodClienteDelivery, "555");
    EXPECT_EQ(f.EdReferencia->text(), "PORTON AZUL");

    // Signs wait for the next key; "Back" drops the last character.
    f.Teclado->Posiciona(3);
    f.Teclado->Tecla("Supr.");
    // B is typed and taken back, leaving "A-", and C then completes "A-C".
    for (const char* k : {"A", "-", "B", "Back", "C"})
        f.Teclado->Tecla(k);
    EXPECT_EQ(f.EdDireccion->text(), "A-C");

    // "Supr." with the name chosen: the delivery screen keeps the name ...
    f.Teclado->Posiciona(2);
    f.Teclado->teclas.value("BitBtnSup")->click();
    EXPECT_EQ(f.EdNombre->text(), "QUINIENTOS");
    // ... and with the code chosen empties the code.
    f.Teclado->Posiciona(1);
    f.Teclado->teclas.value("BitBtnSup")->click();
    EXPECT_EQ(f.EdCodigo->text(), "");

    // The pad empties whichever field is chosen; its "1" key is BitBtn10.
    TFHelpDelivery pad(nullptr);
    pad.FormActivate();
    pad.Teclado->Posiciona(1);
    pad.Teclado->teclas.value("BitBtn10")->click();
    EXPECT_EQ(pad.EdCodigo->text(), "1");
    pad.EdNombre->setText("ALGUIEN");
    pad.Teclado->Posiciona(2);
    pad.Teclado->teclas.value("BitBtnSup")->click();
    EXPECT_EQ(pad.EdNombre->text(), "");
}

TEST_F(Delivery, CodesWithoutAnyDigitButZeroAreNotSaved)
{
    struct Caso {
        const char* codigo;
        bool guardado;
    };
    // The limit is finer than it looks: a lone "0" is refused while "00" is stored, and letters do
    // no harm as long as the code also has a digit that counts, as in "0abc1".
    const Caso casos[] = {{"0", false}, {"abc", false}, {"", false}, {"00", true}, {"0abc1", true}};
    auto& f = Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Counted anew for each case, because the saved cases leave their rows in the table.
        const int antes = Filas("Clientes");
        // The delivery screen's "Actualiza".
        f.EdCodigo->setText(c.codigo);
        f.EdNombre->setText("NOMBRE");
        // Disabled by hand so that an enabled button can only come from this case's save and not
        // from an earlier one.
        f.BitSuma->setEnabled(false);
        f.BtActualizaClick();
        EXPECT_EQ(Filas("Clientes"), antes + (c.guardado ? 1 : 0));
        EXPECT_EQ(f.BitSuma->isEnabled(), c.guardado);
        EXPECT_EQ(BuscaClienteDelivery(c.codigo).has_value(), c.guardado);
        // The pad hands the customer back in any case and saves the same way.
        TFHelpDelivery pad(nullptr);
        pad.EdCodigo->setText(c.codigo);
        pad.EdNombre->setText("OTRO NOMBRE");
        pad.EdMotorista->setText("7");
        DeliveryCancelado = "0";
        pad.BitAceptaClick();
        EXPECT_EQ(CodClienteDelivery, c.codigo);
        EXPECT_EQ(MotoristaDelivery, "7");
        EXPECT_EQ(DeliveryCancelado, "0");
        // The count equals the one after the screen's save, so the pad must update the row that
        // exists instead of adding a second one for the same code. The changed name below shows
        // that it did write.
        EXPECT_EQ(Filas("Clientes"), antes + (c.guardado ? 1 : 0));
        if (c.guardado)
            EXPECT_EQ(BuscaClienteDelivery(c.codigo)->nombre, "OTRO NOMBRE");
    }
    TFHelpDelivery pad(nullptr);
    // The last case left "0abc1" and "7" in the globals, so the empty values expected below prove
    // that leaving the pad clears them.
    pad.BitSalirClick();
    EXPECT_EQ(DeliveryCancelado, "1");
    EXPECT_EQ(CodClienteDelivery, "");
    EXPECT_EQ(MotoristaDelivery, "");
}

TEST_F(Delivery, ChargedOrderTakesTheFolioOnceAndLeavesNothingForTheNextOrder)
{
    auto& f = Abre();
    EXPECT_EQ(f.BitVDelivery->text(), "00000020");
    EXPECT_FALSE(f.BitSuma->isEnabled());

    // Another station's pick in the same hand-over area is not this order's.
    {
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        // This row shares salon and empty table number with the order's own picks, and differs
        // from them by its cashier, "9" instead of "3".
        c.Insert();
        c.FieldByName("Salon") = "1";
        c.FieldByName("Numero") = "";
        c.FieldByName("Secuencia") = 1;
        c.FieldByName("Codigo") = "AJENO";
        c.FieldByName("Descrip") = "DE OTRA ESTACION";
        c.FieldByName("Cantidad") = "1";
        c.FieldByName("Precio") = "999";
        c.FieldByName("Cajero") = "9";
        c.Post();
    }

    TecleaCodigo(*f.Teclado, "22334455");
    f.EdNombre->setText("ANA");
    f.BtActualizaClick();
    // 2 x 6000 + 1 x 345 = 12345, shown as "12.345". The quantity box shows 2 because it counts
    // lines, not the three units.
    picks = {{"PLA1", "LOMO", "2", "6000"}, {"BEB1", "BEBIDA", "1", "345"}};
    f.BitSumaClick();
    EXPECT_EQ(Descripciones(), QStringList({"LOMO", "BEBIDA"}));
    EXPECT_EQ(f.ttstTotal->text(), "12.345");
    EXPECT_EQ(f.ttsCantidad->text(), "2");
    // The picked lines left the hand-over area; the other station's stays.
    EXPECT_EQ(Filas("Comanda", "Salon;Numero", {"1", ""}), 1);

    // A line taken off the grid is gone from the order.
    picks = {{"POS1", "POSTRE", "1", "1000"}};
    f.BitSumaClick();
    EXPECT_EQ(f.ttstTotal->text(), "13.345");
    // Rows count from zero, so 2 is the dessert, the third line. Both the dataset cursor and the
    // grid selection are set, as a user's click would do.
    f.Modelo->IrAFila(2);
    f.DbGComanda->selectRow(2);
    f.BitRestaClick();
    EXPECT_EQ(Descripciones(), QStringList({"LOMO", "BEBIDA"}));
    EXPECT_EQ(f.ttstTotal->text(), "12.345");

    f.BitAceptaClick();
    EXPECT_EQ(recibido, "12345|2|00000020");
    // Compared as a number, which ignores leading zeros; the button text below also checks the
    // padding to eight digits.
    EXPECT_EQ(ExtraeDigitos(ParametroGeneral("FolioDelivery")).toLongLong(), 21);
    EXPECT_EQ(f.BitVDelivery->text(), "00000021");

    // The closed sale, the queue row and the voucher carry the folio used.
    TTable cab;
    AbreTabla(&cab, "CierCmdDlvry", PathDatos, 0);
    cab.SetIndexFieldNames("Folio");
    EXPECT_TRUE(cab.FindKey({"00000020"}));
    const auto cola = PedidosPorDespachar();
    // Fatal on purpose, since the lines below index the first element.
    ASSERT_EQ(cola.size(), 1);
    EXPECT_EQ(cola[0].folio, "00000020");
    EXPECT_EQ(cola[0].codClie, "22334455");
    EXPECT_EQ(cola[0].nCierre, 1);
    EXPECT_EQ(cola[0].total, "12345");
    EXPECT_EQ(cola[0].entregado, "0");
    const QString vale = QString::fromLatin1(Lee(ImpValPto));
    EXPECT_TRUE(vale.contains("     Delivery - ")) << vale.toStdString();
    EXPECT_TRUE(vale.contains("Numero (00000020)")) << vale.toStdString();
    // The kitchen printer got the order once.
    const QString cocina = QString::fromLatin1(Lee(ComandPto));
    EXPECT_EQ(cocina.count("LOMO"), 1) << cocina.toStdString();
    // The dessert was taken off before the charge, so it must not reach the kitchen.
    EXPECT_EQ(cocina.count("POSTRE"), 0);
    // The history holds the lines; the screen is ready for the next order.
    EXPECT_EQ(Filas("HistDelvry", "CodClie", {"22334455"}), 2);
    EXPECT_EQ(f.EdCodigo->text(), "");
    EXPECT_EQ(f.ttstTotal->text(), "0");
    EXPECT_EQ(CodClienteDelivery, "");
    EXPECT_EQ(f.TPorDspchar.RecordCount(), 1);

    // A second order for another customer shows none of the first one's lines.
    picks = {{"PLA2", "PASTA", "1", "5000"}};
    TecleaCodigo(*f.Teclado, "99887766");
    f.BtActualizaClick();
    f.BitSumaClick();
    EXPECT_EQ(Descripciones(), QStringList({"PASTA"}));
}

// Two stations of one cashier take the hand-over area at once: each line
// goes to exactly one of them.
TEST_F(Delivery, DosEstacionesDelMismoCajeroNuncaTomanLaMismaLinea)
{
    const int n = 300;
    {
        // The rows are committed together before a station starts, so both find the full set of
        // lines.
        TransaccionDatos t(PathDatos);
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        for (int i = 1; i <= n; ++i)
            EscribeFila(c, true, [&] {
                c.FieldByName("Salon") = "1";
                c.FieldByName("Numero") = "";
                c.FieldByName("Secuencia") = i;
                // Pads the number to three digits, so 7 becomes "L007". The codes are distinct,
                // which lets a set reveal a line taken twice.
                c.FieldByName("Codigo") = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
                c.FieldByName("Cantidad") = "1";
                c.FieldByName("Precio") = "1000";
                c.FieldByName("Total") = "1000";
                // Both stations run as cashier "3", so the cashier code cannot keep them apart;
                // the taking itself has to.
                c.FieldByName("Cajero") = "3";
            });
        t.Confirma();
    }
    std::vector<std::unique_ptr<QProcess>> estaciones;
    for (int i = 0; i < 2; ++i) {
        // Each process gets its own program directory but the same data directory, which makes
        // them two stations on one database.
        const QString programa = Raiz() + QStringLiteral("/estacion%1").arg(i);
        QDir().mkpath(programa);
        auto p = std::make_unique<QProcess>();
        p->start(ProgramaTrabajador(), {"tomaentrega", programa, DirDatos(), "1", "3"});
        ASSERT_TRUE(p->waitForStarted(10000));
        ASSERT_TRUE(p->waitForReadyRead(30000));
        // This reads the ready mark off the output before the next process is started. The start
        // file below is therefore created after both have reported.
        ASSERT_TRUE(p->readLine().startsWith("LISTO"));
        estaciones.push_back(std::move(p));
    }
    // An empty file in the shared data directory is the common start mark.
    QFile ya(DirDatos() + "/ya");
    ASSERT_TRUE(ya.open(QIODevice::WriteOnly));
    ya.close();
    QStringList tomadas;
    for (auto& p : estaciones) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // The prefix "TOMADA " is seven characters long, so mid(7) leaves the bare code, such as
        // "L007".
        for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
            if (l.startsWith("TOMADA "))
                tomadas << QString::fromLatin1(l.mid(7));
    }
    // The three checks work together: the total shows that no line was lost, the set that none was
    // taken twice, and the empty area that none was left behind.
    EXPECT_EQ(tomadas.size(), n);
    EXPECT_EQ(QSet<QString>(tomadas.begin(), tomadas.end()).size(), n) << "una linea tomada dos veces";
    EXPECT_EQ(Filas("Comanda", "Salon;Numero", {"1", ""}), 0);
}

TEST_F(Delivery, ARefusedOrFailedChargeLeavesTheOrderAndTheFolio)
{
    auto& f = Abre();
    // Nothing to charge: no payment screen.
    f.BitAceptaClick();
    EXPECT_EQ(recibido, "");

    TecleaCodigo(*f.Teclado, "123");
    picks = {{"PLA1", "LOMO", "1", "6000"}};
    f.BitSumaClick();
    // A close that fails after the sale's rows: no history, no queue row, no
    // ticket, and the order stays on screen.
    fallaCierre = true;
    f.BitAceptaClick();
    // Proves that the payment screen was reached with the right amount, so the failure lies inside
    // the close and not before it.
    EXPECT_EQ(recibido, "6000|2|00000020");
    EXPECT_EQ(ParametroGeneral("FolioDelivery"), "00000020");
    EXPECT_TRUE(PedidosPorDespachar().isEmpty());
    EXPECT_EQ(Filas("HistDelvry", "CodClie", {"123"}), 0);
    EXPECT_EQ(Filas("CierCmdDlvry"), 0);
    EXPECT_EQ(Descripciones(), QStringList({"LOMO"}));
    EXPECT_FALSE(QFile::exists(ComandPto));

    // The payment screen left without charging: the same.
    Comandos::Registra("TFPagoPub", [] { Parametro24 = "0"; });
    // The replaced handler does not look at fallaCierre, which is still true, so this charge ends
    // through Parametro24 alone.
    f.BitAceptaClick();
    EXPECT_EQ(Descripciones(), QStringList({"LOMO"}));
    EXPECT_EQ(ParametroGeneral("FolioDelivery"), "00000020");
    EXPECT_TRUE(PedidosPorDespachar().isEmpty());
}

TEST_F(Delivery, QueueNumbersDispatchAndDeliveryActOnTheSelectedOrderOnly)
{
    // Yesterday's delivered order 1 (folio 1) of the customer.
    {
        TTable d;
        AbreTabla(&d, "Dspchado", PathDatos, 0);
        // This row has the same customer, queue number and folio as the order registered next. An
        // action that found its row by those three alone could change the delivered order.
        d.Insert();
        d.FieldByName("CodClie") = "777";
        d.FieldByName("NCierre") = 1;
        d.FieldByName("Secuencia") = 1;
        d.FieldByName("FolioCierre") = "1";
        d.FieldByName("Nombre") = "AYER";
        d.FieldByName("Motorista") = "5";
        d.FieldByName("Entregado") = "1";
        d.FieldByName("HoraEntrega") = "20:00:00";
        d.Post();
    }
    TTable lineas;
    AbreTabla(&lineas, GeneraTempPlato({}, PathTemporal), PathTemporal, 0);
    EscribeFila(lineas, true, [&] {
        lineas.FieldByName("Loaded") = "1";
        lineas.FieldByName("Secuencia") = 1;
        lineas.FieldByName("Codigo") = "PLA1";
        lineas.FieldByName("Descrip") = "LOMO";
        lineas.FieldByName("Cantidad") = "3";
    });
    const auto registra = [&](const QString& cod, const QString& folio) {
        TransaccionDatos tx(PathDatos);
        // The amounts 500, 0 and 7000 come back further down as DifMenu, Descto and Total of the
        // dispatched row.
        const PedidoCola p = RegistraPedidoDelivery(cod, "CLIENTE " + cod, folio, 500, 0, 7000, lineas);
        tx.Confirma();
        return p;
    };
    // The delivered order does not count towards the numbering, so customer 777 starts at 1.
    // Customer 888 then gets 1, 2 and 3, independently of 777.
    EXPECT_EQ(registra("777", "1").nCierre, 1);
    EXPECT_EQ(registra("888", "2").nCierre, 1);
    EXPECT_EQ(registra("888", "3").nCierre, 2);
    EXPECT_EQ(registra("888", "4").nCierre, 3);

    auto& f = Abre();
    EXPECT_EQ(f.TPorDspchar.RecordCount(), 4);
    EXPECT_EQ(f.TDespachado.RecordCount(), 0);   // the delivered order is not listed

    // Dispatch of the customer 777's order 1 (folio 1) with rider keys 1, 2.
    const auto selecciona = [&](TTable& t, ModeloTabla* m, QTableView* g, const QString& folio) {
        // Row numbers follow the active index, so it is set before the walk. IrAFila moves the
        // cursor of the table, which is why the folio can be read from t right after it.
        t.SetIndexFieldNames("Folio;CodClie;NCierre;Secuencia");
        for (int i = 0; i < t.RecordCount(); ++i) {
            m->IrAFila(i);
            if (t.FieldByName("Folio").AsString() == folio) {
                g->selectRow(i);
                return;
            }
        }
        FAIL() << "no folio " << folio.toStdString();
    };
    selecciona(f.TPorDspchar, f.ModeloPorDesp, f.DbGPorDesp, "1");
    teclasMotorista = "12";
    f.spbDespacharClick();
    EXPECT_EQ(f.TPorDspchar.RecordCount(), 3);
    ASSERT_EQ(f.TDespachado.RecordCount(), 1);
    TTable d;
    AbreTabla(&d, "Dspchado", PathDatos, 0);
    d.SetIndexFieldNames("CodClie;NCierre;Secuencia");
    d.SetRange({"777", 1});
    // Customer 777 now has two rows with queue number 1: the delivered one and the one just
    // dispatched. The index ends in Secuencia, so First() is the older row and Last() the new one.
    ASSERT_EQ(d.RecordCount(), 2);
    d.Last();
    EXPECT_EQ(d.FieldByName("Motorista").AsString(), "12");
    EXPECT_EQ(d.FieldByName("Total").AsString(), "7000");
    EXPECT_EQ(d.FieldByName("DifMenu").AsString(), "500");
    EXPECT_EQ(d.FieldByName("Descto").AsString(), "0");
    EXPECT_EQ(d.FieldByName("Entregado").AsString(), "");

    // The keypad left with "Salir" writes nothing.
    selecciona(f.TPorDspchar, f.ModeloPorDesp, f.DbGPorDesp, "2");
    aceptaTeclado = false;
    f.spbDespacharClick();
    EXPECT_EQ(f.TPorDspchar.RecordCount(), 3);

    // Delivered: Entregado "1" and the time, on today's order only.
    RelojVenta::FijaAhora([] { return QTime(21, 15, 7); });
    aceptaTeclado = true;
    teclasMotorista.clear();
    selecciona(f.TDespachado, f.ModeloDespachado, f.DbGDespachado, "1");
    f.spbEntregadoClick();
    EXPECT_EQ(f.TDespachado.RecordCount(), 0);
    // This table object is separate from the screen's, so it must be reread before it shows the
    // delivery.
    d.Refresh();
    d.First();
    EXPECT_EQ(d.FieldByName("Nombre").AsString(), "AYER");
    EXPECT_EQ(d.FieldByName("HoraEntrega").AsString(), "20:00:00");
    EXPECT_EQ(d.FieldByName("Motorista").AsString(), "5");
    d.Last();
    EXPECT_EQ(d.FieldByName("Entregado").AsString(), "1");
    EXPECT_EQ(d.FieldByName("HoraEntrega").AsString(), "21:15:07");

    // Once nothing of customer 888 waits, his next order is 1 again.
    for (const PedidoCola& p : PedidosPorDespachar())
        if (p.codClie == "888")
            EXPECT_TRUE(DespachaPedido(p, "4"));
    // The numbering looks at waiting orders alone; the three dispatched ones of this customer no
    // longer hold it at 4.
    EXPECT_EQ(registra("888", "5").nCierre, 1);
    // A stale grid row (already dispatched elsewhere) writes nothing.
    PedidoCola viejo;
    // These values describe the order with folio 3, which the loop above has already dispatched.
    // The call must report false instead of adding another row.
    viejo.codClie = "888";
    viejo.nCierre = 2;
    viejo.secuencia = 2;
    viejo.folio = "3";
    EXPECT_FALSE(DespachaPedido(viejo, "4"));
}

TEST_F(Delivery, RemovingAsksAndNeedsAHeadsPassword)
{
    TTable lineas;
    // The table stays empty: a queue row is enough here, so the order needs no products.
    AbreTabla(&lineas, GeneraTempPlato({}, PathTemporal), PathTemporal, 0);
    {
        TransaccionDatos tx(PathDatos);
        RegistraPedidoDelivery("777", "ANA", "9", 0, 0, 1000, lineas);
        tx.Confirma();
    }
    auto& f = Abre();
    f.ModeloPorDesp->IrAFila(0);
    f.DbGPorDesp->selectRow(0);

    // "No" at the question, then a refused password: nothing changes.
    Mensajes::EncolaRespuesta(Mensajes::No);
    f.spQuitarClick();
    EXPECT_EQ(PedidosPorDespachar().size(), 1);
    // Clears the texts shown so far along with the queued answers. The next click therefore gets
    // past the question without a queued "No", and the list compared below holds one text instead
    // of two.
    Mensajes::LimpiaGuion();
    aceptaClave = false;
    PerfilesPermitidos = "A:C";
    f.spQuitarClick();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList({"Esta seguro de quitar este pedido de la lista de productos por despachar...?"}));
    EXPECT_EQ(perfilesClave, "A:J");
    // The wider profile list is back even though the password was refused.
    EXPECT_EQ(PerfilesPermitidos, "A:C");
    EXPECT_EQ(PedidosPorDespachar().size(), 1);
    EXPECT_EQ(f.TPorDspchar.RecordCount(), 1);

    aceptaClave = true;
    f.spQuitarClick();
    EXPECT_TRUE(PedidosPorDespachar().isEmpty());
    EXPECT_EQ(f.TPorDspchar.RecordCount(), 0);
    // Without a selected order the buttons do nothing.
    Mensajes::LimpiaGuion();
    f.spQuitarClick();
    f.spQuitaDspClick();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

TEST_F(Delivery, CardShowsReceptionTimeAndTheProductsOfThatOrder)
{
    Cliente("777", "ANA");
    TTable lineas;
    AbreTabla(&lineas, GeneraTempPlato({}, PathTemporal), PathTemporal, 0);
    const auto linea = [&](int s, const char* desc, const char* cant) {
        EscribeFila(lineas, true, [&] {
            lineas.FieldByName("Loaded") = "1";
            lineas.FieldByName("Secuencia") = s;
            lineas.FieldByName("Codigo") = QString("C%1").arg(s);
            lineas.FieldByName("Descrip") = desc;
            lineas.FieldByName("Cantidad") = cant;
        });
    };
    RelojVenta::FijaHoy([] { return QDate(2009, 1, 5); });
    linea(1, "EMPANADA", "12");
    // Declared outside the transaction block because the dispatch after the commit needs the queue
    // entry.
    PedidoCola antiguo;
    {
        TransaccionDatos tx(PathDatos);
        antiguo = RegistraPedidoDelivery("777", "ANA", "1", 0, 0, 1000, lineas);
        tx.Confirma();
    }
    // The first order was dispatched; the next one is queue number 1 again.
    ASSERT_TRUE(DespachaPedido(antiguo, "3"));
    {
        TransaccionDatos tx(PathDatos);
        // Goes back to the first row after each deletion and stops when the table is empty, so it
        // does not depend on where a deletion leaves the cursor.
        for (lineas.First(); !lineas.IsEmpty(); lineas.First())
            lineas.Delete();
        tx.Confirma();
    }
    linea(1, "LOMO", "3");
    {
        TransaccionDatos tx(PathDatos);
        const PedidoCola p = RegistraPedidoDelivery("777", "ANA", "2", 0, 0, 1000, lineas);
        // Both orders of this customer now carry number 1, so the card cannot tell their products
        // apart by customer and number alone.
        EXPECT_EQ(p.nCierre, 1);
        tx.Confirma();
    }
    // With reception at 09:05:33 the exact wait would be 1 hour, 14 minutes and 27 seconds. The
    // card is expected to show 15 minutes, which is 10:20 less the displayed 09:05, so the seconds
    // of the reception are dropped first.
    RelojVenta::FijaAhora([] { return QTime(10, 20, 0); });
    auto& f = Abre();
    f.ModeloPorDesp->IrAFila(0);
    f.DbGPorDesp->selectRow(0);
    // A marker value: showing the card must leave this global as it found it.
    Parametro12 = "antes";
    Formas::Guion<TFInformCliente>([this](TFInformCliente& c) {
        // Set before the activation, which takes the reception time from this global.
        Parametro29 = "09:05:33";
        c.FormActivate();
        tarjeta = c.stRecepcion->text() + "|" + c.StTiempo->text() + "|" + c.stNombre->text() + "|" +
                  c.lbMotorista->text() + "\n" + c.Memo1->toPlainText();
    });
    f.stVerPorDespClick();
    // A waiting order has no rider yet, hence the "?". Quantities are right-aligned to two places,
    // so " 3" here lines up with the "12" of the other card.
    EXPECT_EQ(tarjeta, "09:05|01 hora, 15 min.|ANA|?\nLunes, 5/Enero/2009\n--------------------------\n 3  LOMO");
    EXPECT_EQ(Parametro12, "antes");

    // The dispatched order's card lists its own products, and its rider.
    f.ModeloDespachado->IrAFila(0);
    f.DbGDespachado->selectRow(0);
    f.stVerDspchoClick();
    EXPECT_TRUE(tarjeta.endsWith("\n12  EMPANADA")) << tarjeta.toStdString();
    // The order was dispatched with rider code "3", and the card shows the name found for it
    // instead of the code.
    EXPECT_TRUE(tarjeta.contains("|CAJERO UNO")) << tarjeta.toStdString();
}

}  // namespace
