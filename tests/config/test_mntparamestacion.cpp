// The station screen, the data folder chooser and the fiscal tools, on the
// demo installation (every printer of its station row set to "Arch").

#include "config/comandosconfiguracion.h"
#include "config/tfajustafechahora.h"
#include "config/tfajustahora.h"
#include "config/tfdefinepath.h"
#include "config/tfmntparamestacion.h"
#include "core/catalogo.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/fiscal.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "support/impresora_fiscal_falsa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>

namespace {

// Gives the tests direct access to the single station row and to the general parameters. Values
// meant to be seen by the screen must be written before Abre, and saved values are read back with
// Estacion through a table separate from the screen's own TGrupDat.
class ParamEstacion : public PruebaInstalada {
protected:
    // Changes fields of the station row.
    void CambiaEstacion(const QList<std::pair<const char*, QString>>& campos)
    {
        // A local table is used so that the edit is posted and the table is gone before the screen
        // opens its own.
        TTable g;
        AbreTabla(&g, QStringLiteral("GrupDat"), PathPrograma, 0);
        g.First();
        g.Edit();
        for (const auto& [campo, valor] : campos)
            g.FieldByName(QString::fromLatin1(campo)) = valor;
        g.Post();
    }
    QString Estacion(const char* campo)
    {
        TTable g;
        AbreTabla(&g, QStringLiteral("GrupDat"), PathPrograma, 0);
        g.First();
        return g.FieldByName(QString::fromLatin1(campo)).AsString();
    }
    void CambiaParametros(const QList<std::pair<const char*, QString>>& campos)
    {
        // Unlike the station row, the parameters are changed through the shared table of Dt1,
        // which is left on its first row.
        TTable& p = Dt1->TPGenerales;
        p.First();
        p.Edit();
        for (const auto& [campo, valor] : campos)
            p.FieldByName(QString::fromLatin1(campo)) = valor;
        p.Post();
    }
    static std::unique_ptr<TFMntParamEstacion> Abre()
    {
        auto d = std::make_unique<TFMntParamEstacion>(nullptr);
        d->show();
        // Showing a window queues events such as the focus change. They are delivered here so that
        // the checks see the settled screen.
        QCoreApplication::processEvents();
        return d;
    }
    static QByteArray Archivo(const QString& ruta)
    {
        QFile f(ruta);
        // A file that cannot be opened reads as empty, so a check on its content fails without a
        // separate test for its existence.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Sale(QSpinBox* s, const QString& texto)
    {
        // Setting the text from code does not emit editingFinished, so it is emitted by hand to
        // run what happens when the user leaves the box.
        s->findChild<QLineEdit*>()->setText(texto);
        emit s->editingFinished();
    }
};

TEST_F(ParamEstacion, ArchivoEnLaValeteraSeGuardaArchYLaEstacionImprimeAlliAlAceptar)
{
    // The stored row and the running globals are separate, so both are set. Register 7 in the row
    // and 12 in CajaActual differ on purpose: copying one over the other would show in the checks
    // below.
    CambiaEstacion({{"ImpValPto", "COM3"}, {"NumeroCaja", "7"}});
    ImpValPto = QStringLiteral("COM3");
    CajaActual = QStringLiteral("12");   // a cashier's login made it his code
    auto d = Abre();
    EXPECT_EQ(d->windowTitle(), "Mantencion Parametros de la Estacion");
    ASSERT_TRUE(d->ChkValetera->isChecked());
    EXPECT_EQ(d->cbMeson->currentText(), "COM3");
    EXPECT_EQ(d->cbCocina->currentText(), "Archivo") << "a stored Arch shows as Archivo";
    // The same choice takes three forms: "Archivo" in the list, "Arch" in the station row, and the
    // full path of a file in the temporary folder in the running global.
    d->cbMeson->setCurrentText(QStringLiteral("Archivo"));
    d->BitAcepta->click();

    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(Estacion("ImpValPto"), "Arch");
    EXPECT_EQ(Estacion("ImpValeter"), "1");
    EXPECT_EQ(Estacion("NumeroCaja"), "7") << "fields the screen does not edit stay";
    EXPECT_EQ(ImpValPto, DirTemporal() + "/TMPARCHVAL.TXT");
    EXPECT_EQ(CajaActual, "12") << "saving the station does not log the cashier out of his register";

    // A ticket printed now lands in the temporary folder's file.
    QFile::remove(DirTemporal() + "/TMPARCHVAL.TXT");
    // The port passed is the global that saving has just replaced, which proves that the new
    // destination works without starting again. The file was removed first, so the text found can
    // only come from this print.
    ASSERT_TRUE(ImprimeEnPuerto(ImpValPto, [](const QString& tipo) { ImprimeLinea(1, tipo, QStringLiteral("VALE")); }));
    EXPECT_TRUE(Archivo(DirTemporal() + "/TMPARCHVAL.TXT").contains("VALE\r\n"));
}

TEST_F(ParamEstacion, CopiasDeCocinaYCuentasEnCeroQuedanEnUno)
{
    // The two zeros are shown differently: the count of NValesMesas appears as 1 at once, while
    // the kitchen copies in ComandCo3 keep their 0 and get a visible mark.
    CambiaEstacion({{"ComandCo3", "0"}, {"NValesMesas", "0"}, {"NValesVenta", "3"}});
    auto d = Abre();
    EXPECT_EQ(d->EdVN1->value(), 1) << "a count of 0 shows as 1";
    EXPECT_EQ(d->EdVN2->value(), 3);
    EXPECT_EQ(d->EdTk3->value(), 0);
    auto* marca = d->findChild<QLabel*>("MarcaEdTk3");
    ASSERT_NE(marca, nullptr);
    EXPECT_FALSE(marca->isHidden()) << "a kitchen printer without copies is marked";

    // A 0 typed in any of these boxes becomes 1 on leaving it. For EdTk3 that also hides its mark,
    // and for EdVN2 it replaces the 3 that was loaded, so NValesVenta ends at 1.
    for (QSpinBox* s : {d->EdTk1, d->EdTk3, d->EdVN2}) {
        Sale(s, QStringLiteral("0"));
        EXPECT_EQ(s->value(), 1) << s->objectName().toStdString();
    }
    EXPECT_TRUE(marca->isHidden());
    // A count above zero is kept as typed. It must reach both the station row and CopiasComanda2,
    // the value in use while running.
    Sale(d->EdTk2, QStringLiteral("4"));
    d->BitAceptaClick();
    EXPECT_EQ(Estacion("ComandCo2"), "4");
    EXPECT_EQ(Estacion("ComandCo3"), "1");
    EXPECT_EQ(CopiasComanda2, 4);
    EXPECT_EQ(NValesVenta, 1);
}

TEST_F(ParamEstacion, BoletaFiscalYBoletaNormalSeExcluyen)
{
    auto d = Abre();
    EXPECT_TRUE(d->ChBoleta->isChecked());
    EXPECT_FALSE(d->TabFiscalVisible());
    EXPECT_TRUE(d->ChValeBoleta->isHidden());

    // click() emits clicked as a user's click does, which setChecked would not. Ticking one
    // receipt type clears the other, and the fiscal tab and ChValeBoleta follow the fiscal one.
    d->ChBolFis->click();
    EXPECT_FALSE(d->ChBoleta->isChecked());
    EXPECT_TRUE(d->TabFiscalVisible()) << "the fiscal tools are reachable while the fiscal receipt is ticked";
    EXPECT_FALSE(d->ChValeBoleta->isHidden());
    d->ChBoleta->click();
    EXPECT_FALSE(d->ChBolFis->isChecked());
    EXPECT_FALSE(d->TabFiscalVisible());

    // The fiscal receipt was cleared just above, so it is ticked again before ChValeBoleta, which
    // is hidden without it.
    d->ChBolFis->click();
    d->ChValeBoleta->click();
    d->BitAceptaClick();
    EXPECT_EQ(Estacion("EmiteBolFi"), "1");
    EXPECT_EQ(Estacion("EmiteBolet"), "0");
    EXPECT_EQ(Estacion("ValeBoleta"), "1");
    EXPECT_EQ(EmiteBolFi, "1");
    EXPECT_EQ(EmiteBolet, "0");

    // A row that holds both loads with one of them.
    CambiaEstacion({{"EmiteBolFi", "1"}, {"EmiteBolet", "1"}});
    auto e = Abre();
    // Exactly one of the two must be ticked; which one is left open. Saving afterwards must write
    // a row that no longer holds both.
    EXPECT_NE(e->ChBolFis->isChecked(), e->ChBoleta->isChecked());
    e->BitAceptaClick();
    EXPECT_FALSE(Estacion("EmiteBolFi") == "1" && Estacion("EmiteBolet") == "1");
}

TEST_F(ParamEstacion, NombresDeImpresorasYSalones)
{
    // The parameter numbers run one ahead of the kitchen boxes: Impres1 names the counter printer,
    // Impres2 names ChkComanda, Impres4 names ChkComanda3 and Impres7 names ChkComanda6. An empty
    // name falls back to the built-in text, as with "Impresora Cosina (3)" for Impres4.
    CambiaParametros({{"Impres1", ""}, {"Impres2", "PARRILLA"}, {"Impres4", ""}, {"Impres7", "POSTRES"},
                      {"Salon1", "Terraza"}, {"Salon3", "Salon VIP"}});
    CambiaEstacion({{"Salon", "3"}});
    auto d = Abre();
    EXPECT_EQ(d->ChkValetera->text(), "Impresora Meson");
    EXPECT_EQ(d->ChkComanda->text(), "Impresora PARRILLA");
    EXPECT_EQ(d->ChkComanda3->text(), "Impresora Cosina (3)");
    EXPECT_EQ(d->ChkComanda6->text(), "Impresora POSTRES");
    ASSERT_EQ(d->CbSalon->count(), 8);
    // Salons are stored from 1 and listed from 0: the stored 3 selects index 2, Salon VIP, and
    // choosing index 0 saves 1.
    EXPECT_EQ(d->CbSalon->itemText(0), "Terraza");
    EXPECT_EQ(d->CbSalon->currentText(), "Salon VIP");
    d->CbSalon->setCurrentIndex(0);
    d->BitAceptaClick();
    EXPECT_EQ(Estacion("Salon"), "1");
    EXPECT_EQ(SalonEstacion, "1");
}

TEST_F(ParamEstacion, UnaImpresoraDesmarcadaQuedaSinPuerto)
{
    auto d = Abre();
    ASSERT_TRUE(d->ChkComanda2->isChecked());
    EXPECT_TRUE(d->cbComanda2->isEnabled());
    // Clearing the box disables both the port list and the copies. Saving then empties the port in
    // the row and in the running global, while the neighbouring ComandPto keeps its file.
    d->ChkComanda2->click();
    EXPECT_FALSE(d->cbComanda2->isEnabled());
    EXPECT_FALSE(d->EdTk2->isEnabled());
    d->BitAceptaClick();
    EXPECT_EQ(Estacion("Comanda2"), "0");
    EXPECT_EQ(Estacion("ComandPt2"), "");
    EXPECT_EQ(ComandPt2, "") << "the running station stops printing there";
    EXPECT_EQ(ComandPto, DirTemporal() + "/TMPARCHCOS.TXT");

    // A device ticked again takes a port from its list.
    auto e = Abre();
    EXPECT_FALSE(e->ChkComanda2->isChecked());
    // An empty stored port selects nothing in the list, so ticking the box again has to be
    // followed by a choice.
    EXPECT_EQ(e->cbComanda2->currentIndex(), -1);
    e->ChkComanda2->click();
    e->cbComanda2->setCurrentText(QStringLiteral("LPT2"));
    e->BitAceptaClick();
    EXPECT_EQ(Estacion("ComandPt2"), "LPT2");
    EXPECT_EQ(ComandPt2, "LPT2");
}

TEST_F(ParamEstacion, OpcionesDeVistaYVistaPersonalizada)
{
    CambiaEstacion({{"InformMesa", "0"}, {"VerConsumo", "0"}, {"ModiMonitor", "3"}, {"SelVista", "2"},
                    {"MostrarFoto", "1"}});
    auto d = Abre();
    // ChbConsumo depends on ChbInfMesa, which loads cleared because InformMesa is 0.
    EXPECT_FALSE(d->ChbConsumo->isEnabled());
    EXPECT_TRUE(d->ChbComentario->isChecked());
    EXPECT_TRUE(d->ChPanoramica->isChecked());
    EXPECT_FALSE(d->BtVista->isHidden());
    EXPECT_EQ(d->LbVista->text(), "Vista Panoramica");
    // This box comes ticked and locked. Its 1 is still saved further down, although the test does
    // not click it.
    EXPECT_TRUE(d->chbTipoPub->isChecked());
    EXPECT_FALSE(d->chbTipoPub->isEnabled());

    d->BtVista->click();
    EXPECT_FALSE(d->PnVistas->isHidden());
    // Picking a picture both chooses the view and closes the panel. The stored SelVista goes from
    // 2 to 3 while ModiMonitor stays at 3, so the two are independent.
    d->ImgGrafica->click();
    EXPECT_TRUE(d->PnVistas->isHidden());
    EXPECT_EQ(d->LbVista->text(), "Vista Grafica");
    // This must come before the click on ChbConsumo, because Qt ignores click() on a disabled
    // button.
    d->ChbInfMesa->click();
    EXPECT_TRUE(d->ChbConsumo->isEnabled());
    d->ChbConsumo->click();
    d->BitAceptaClick();
    EXPECT_EQ(Estacion("SelVista"), "3");
    EXPECT_EQ(Estacion("ModiMonitor"), "3");
    EXPECT_EQ(Estacion("InformMesa"), "1");
    EXPECT_EQ(Estacion("VerConsumo"), "1");
    EXPECT_EQ(Estacion("VerTipoPub"), "1");
    EXPECT_EQ(VistaMapa, "3");
    EXPECT_EQ(InformeConsumoMesa, "1");
    EXPECT_EQ(VistaFotos, "1");

    auto e = Abre();
    // Choosing the classic view hides the view button and saves ModiMonitor as 0.
    e->ChClasica->click();
    EXPECT_TRUE(e->BtVista->isHidden());
    e->BitAceptaClick();
    EXPECT_EQ(Estacion("ModiMonitor"), "0");
}

TEST_F(ParamEstacion, EstacionAntiguaSinCamposOpcionales)
{
    // A station table of an older version, without the optional fields.
    const QString carpeta = Raiz() + "/vieja";
    QDir().mkpath(carpeta);
    const DefTabla* def = BuscaDefTabla(QStringLiteral("GrupDat"));
    ASSERT_NE(def, nullptr);
    // The old table is built from the current definition with two fields left out, so it follows
    // later changes to the other fields.
    QVector<TFieldDef> campos;
    for (const TFieldDef& c : CamposDef(*def))
        if (c.nombre != QLatin1String("AperturaCaja") && c.nombre != QLatin1String("ModiMonitor"))
            campos << c;
    CreaTablaEnCarpeta(carpeta, QStringLiteral("GrupDat"), campos, LlaveDef(*def), {});
    // From here on both the helpers and the screen open the reduced table. It has to exist before
    // the path is switched.
    PathPrograma = carpeta;
    CambiaEstacion({{"PathDbfs", DirDatos()}, {"ImpValeter", "1"}, {"ImpValPto", "LPT1"}});
    AperturaCajaEstacion = QStringLiteral("1");
    // Both globals start with values other than 0 to tell the outcomes apart. With its field
    // absent, AperturaCajaEstacion falls to 0 after saving, whereas ModiMonitorEstacion keeps its
    // 3.
    ModiMonitorEstacion = QStringLiteral("3");

    auto d = Abre();
    d->BitAceptaClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join('|').toStdString();
    EXPECT_EQ(Estacion("ImpValPto"), "LPT1");
    EXPECT_EQ(AperturaCajaEstacion, "0");
    EXPECT_EQ(ModiMonitorEstacion, "3");
}

TEST_F(ParamEstacion, SeAbrePorElRegistroDesdeElMenu)
{
    RegistraComandosConfiguracion();
    for (const char* clase : {"TFMntParamEstacion", "TFDefinePath", "TFAjustaFechaHora", "TFAjustaHora",
                              "TFDefineFormatos"})
        EXPECT_TRUE(Comandos::Existe(QLatin1String(clase))) << clase;
    bool abierta = false;
    // Registered before Comandos::Ejecuta because the screen is opened inside that call. Rejecting
    // it lets the call return, and the flag records that the screen really appeared.
    Formas::Guion<TFMntParamEstacion>([&](TFMntParamEstacion& d) {
        abierta = true;
        d.reject();
    });
    Comandos::Ejecuta(QStringLiteral("TFMntParamEstacion"));
    EXPECT_TRUE(abierta);
}

// ---- data folder -------------------------------------------------------------

TEST_F(ParamEstacion, CarpetaVaciaAvisaYNoGraba)
{
    TTable g;
    AbreTabla(&g, QStringLiteral("GrupDat"), PathPrograma, 0);
    // The chooser takes its input from globals: the calling mode, the table to write to and the
    // current folder. They are set before it is built, and g is declared first so that it outlives
    // the dialog.
    ModoLlamada = QStringLiteral("Estacion");
    TablaActual = &g;
    Parametro1 = DirDatos();
    TFDefinePath d(nullptr);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.EdPath->text(), DirDatos());
    EXPECT_FALSE(d.BitAcepta->isEnabled());
    // Two blanks count as no folder at all. The message keeps the dialog open, and neither the row
    // nor PathDatos changes.
    d.EdPath->setText(QStringLiteral("  "));
    d.BitAceptaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar Path de busqueda"});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Estacion("PathDbfs"), DirDatos());
    EXPECT_EQ(PathDatos, DirDatos());
}

TEST_F(ParamEstacion, EnterAlAbrirSaleSinCambios)
{
    TTable g;
    AbreTabla(&g, QStringLiteral("GrupDat"), PathPrograma, 0);
    ModoLlamada = QStringLiteral("Estacion");
    TablaActual = &g;
    Parametro1 = DirDatos();
    // Cleared first so that the 1 expected below can only come from leaving the dialog.
    AccesoRechazado = 0;
    TFDefinePath d(nullptr);
    d.show();
    QCoreApplication::processEvents();
    // The focus starts on BitAbandona, so an Enter pressed by habit leaves without saving instead
    // of accepting the folder.
    ASSERT_EQ(d.focusWidget(), d.BitAbandona);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d.focusWidget(), &enter);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(AccesoRechazado, 1);
    EXPECT_EQ(Estacion("PathDbfs"), DirDatos());
    EXPECT_EQ(Parametro1, DirDatos());
}

TEST_F(ParamEstacion, NuevaCarpetaDesdeLaEstacion)
{
    const QString nueva = Raiz() + "/otra";
    QDir().mkpath(nueva);
    // Remembered before the change, to show later that tables already open are not moved to the
    // new folder.
    const QString tablaAbierta = Dt1->TPGenerales.DatabaseName;
    auto d = Abre();
    EXPECT_EQ(d->EdPath->text(), DirDatos());

    // The chooser starts at the drive root, the parent of the program folder.
    EXPECT_EQ(TFDefinePath::CarpetaInicial(), Raiz());
    // Two scripts work nested: this one answers the folder dialog that SpCarpetaClick opens from
    // within the TFDefinePath script below.
    Formas::Guion<QFileDialog>([&](QFileDialog& f) {
        EXPECT_EQ(QDir(f.directory()).absolutePath(), Raiz());
        f.setDirectory(nueva);
        // QFileDialog declares done as protected. Calling it through the QDialog base is allowed,
        // and being virtual it still reaches the override.
        static_cast<QDialog&>(f).done(QDialog::Accepted);
    });
    QString modoVisto;
    TTable* tablaVista = nullptr;
    Formas::Guion<TFDefinePath>([&](TFDefinePath& p) {
        // The mode has to be captured while the chooser is open, because the screen puts the
        // caller's value back afterwards. "Menu" is set before the call as a value that can be
        // told apart from "Estacion".
        modoVisto = ModoLlamada;
        tablaVista = TablaActual;
        EXPECT_EQ(p.EdPath->text(), DirDatos());
        p.SpCarpetaClick();
        EXPECT_TRUE(p.BitAcepta->isEnabled());
        p.BitAceptaClick();
    });
    ModoLlamada = QStringLiteral("Menu");
    d->EdPathClick();
    EXPECT_EQ(modoVisto, "Estacion");
    EXPECT_EQ(tablaVista, &d->TGrupDat);
    EXPECT_EQ(ModoLlamada, "Menu") << "the mode is given back";

    // A folder without the system's tables is used only when the user says so
    // (on a data server the station's tables are the server's, whatever the folder).
    ASSERT_EQ(Mensajes::Mostrados().size(), PruebaEnServidor() ? 0 : 1);
    // No answer is queued here, yet the folder is taken, so an unscripted question counts as a
    // yes. The refusal in the next test needs a queued No.
    if (!PruebaEnServidor()) {
        EXPECT_TRUE(Mensajes::Mostrados()[0].texto.endsWith("Desea usar esta carpeta de todos modos ?"));
    }
    EXPECT_EQ(AccesoRechazado, 0);
    // Accepting changes the edit, the station row and both path globals together, but leaves the
    // open tables alone.
    EXPECT_EQ(d->EdPath->text(), nueva);
    EXPECT_EQ(Estacion("PathDbfs"), nueva);
    EXPECT_EQ(PathDbfs, nueva);
    EXPECT_EQ(PathDatos, nueva);
    EXPECT_EQ(Dt1->TPGenerales.DatabaseName, tablaAbierta) << "the open tables stay in the old folder";

    // Saving the station keeps it; the open tables still stay.
    d->BitAceptaClick();
    // Saving writes the folder again from the screen, so it must hold the new one and not the one
    // it loaded on opening.
    EXPECT_EQ(Estacion("PathDbfs"), nueva);
    EXPECT_EQ(PathDatos, nueva);
    EXPECT_EQ(Dt1->TPGenerales.DatabaseName, tablaAbierta);
}

TEST_F(ParamEstacion, CarpetaSinTablasRechazadaNoSeGraba)
{
    if (PruebaEnServidor())
        GTEST_SKIP() << "on a data server every folder of the station reaches the server's tables";
    const QString nueva = Raiz() + "/vacia";
    QDir().mkpath(nueva);
    TTable g;
    AbreTabla(&g, QStringLiteral("GrupDat"), PathPrograma, 0);
    ModoLlamada = QStringLiteral("Estacion");
    TablaActual = &g;
    Parametro1 = DirDatos();
    TFDefinePath d(nullptr);
    d.show();
    QCoreApplication::processEvents();
    d.EdPath->setText(nueva);
    // The answer is queued before accepting because the question is asked inside that call. After
    // a No the dialog stays open for another choice and nothing is written.
    Mensajes::EncolaRespuesta(Mensajes::No);
    d.BitAceptaClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Estacion("PathDbfs"), DirDatos());
    EXPECT_EQ(PathDatos, DirDatos());
}

// ---- fiscal tools --------------------------------------------------------------

class HerramientasFiscales : public ParamEstacion {
protected:
    void SetUp() override
    {
        ParamEstacion::SetUp();
        // A shorter limit than the 5000 set in TearDown keeps a test from waiting long when a
        // reply is missing.
        FijaLimiteRespuestaFiscal(1500);
        impresora_ = std::make_unique<ImpresoraFiscalFalsa>();
        ASSERT_TRUE(impresora_->Valida());
        // Written before Abre, because the screen shows its fiscal tab according to the row it
        // loads.
        CambiaEstacion({{"EmiteBolFi", "1"}, {"EmiteBolet", "0"}, {"ImpBoleter", "1"}, {"ImpBolPto", "COM2"}});
        ImpBolPto = QStringLiteral("COM2");
        d_ = Abre();
        ASSERT_TRUE(d_->TabFiscalVisible());
    }
    void TearDown() override
    {
        // The order matters: the screen goes first, then the shared port is closed, and the fake
        // printer at its other end goes last.
        d_.reset();
        PuertoComCompartido().close();
        impresora_.reset();
        FijaLimiteRespuestaFiscal(5000);
        ParamEstacion::TearDown();
    }
    std::unique_ptr<ImpresoraFiscalFalsa> impresora_;
    std::unique_ptr<TFMntParamEstacion> d_;
};

TEST_F(HerramientasFiscales, FechaYHoraDelReloj)
{
    // Replies are queued before the click, since the command is sent and its answer awaited inside
    // it. A lone carriage return is a reply without error.
    impresora_->Responde("\r");
    Formas::Guion<TFAjustaFechaHora>([](TFAjustaFechaHora& f) {
        EXPECT_EQ(f.EdFecDesde->text(), EscribeFechaCorta(QDate::currentDate()));
        f.EdFecDesde->setText(EscribeFechaCorta(QDate(2024, 3, 5)));
        f.EdHora->setText(QStringLiteral("09:07"));
        f.BitOkClick();
    });
    // Starts at 1 so that the 0 expected below shows that a successful command clears the failure
    // mark.
    FallaImpFiscal = 1;
    d_->BtFechaHora->click();
    // The command is 44, then day, month and year as 05032024, then the hour without its colon as
    // 0907.
    EXPECT_EQ(impresora_->Comandos(), QStringList{"44050320240907"});
    // Comandos gives the text without the framing bytes, while Recibido has them. The literal is
    // split because a hexadecimal escape would swallow the digits that follow it.
    EXPECT_EQ(impresora_->Recibido(), QByteArray("\x87" "44050320240907" "\x88"));
    EXPECT_EQ(FallaImpFiscal, 0);
    EXPECT_FALSE(PuertoComCompartido().isOpen());

    // Hour forward.
    impresora_->Responde("\r");
    Formas::Guion<TFAjustaHora>([](TFAjustaHora& h) { h.BitSuma->click(); });
    d_->BtHora->click();
    EXPECT_EQ(impresora_->Comandos().last(), "331");
}

TEST_F(HerramientasFiscales, AbandonarNoEnviaNada)
{
    // Each tool is left in two ways, by its own button and by rejecting the dialog, since either
    // could skip a check made in the other.
    Formas::Guion<TFAjustaFechaHora>([](TFAjustaFechaHora& f) { f.BitAbandona->click(); });
    d_->BtFechaHora->click();
    Formas::Guion<TFAjustaFechaHora>([](TFAjustaFechaHora& f) { f.reject(); });
    d_->BtFechaHora->click();
    Formas::Guion<TFAjustaHora>([](TFAjustaHora& h) { h.BitAbandona->click(); });
    d_->BtHora->click();
    Formas::Guion<TFAjustaHora>([](TFAjustaHora& h) { h.reject(); });
    d_->BtHora->click();
    QCoreApplication::processEvents();
    // This looks at the raw bytes, so not even a status request may have gone out.
    EXPECT_TRUE(impresora_->Recibido().isEmpty());
    EXPECT_EQ(Parametro1, "2");
}

TEST_F(HerramientasFiscales, GabetaYCierreDeBoleta)
{
    impresora_->Responde("\r");
    d_->BtGabeta->click();
    impresora_->Responde("016\r");   // an error: reported, then cleared
    d_->BtCierraBoleta->click();
    EXPECT_EQ(impresora_->Comandos(), (QStringList{"34100000", "98"}));
    // The single message belongs to the second command, so the drawer reported nothing. The
    // failure mark is back at 0 even though that command failed.
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_EQ(FallaImpFiscal, 0);
    for (QPushButton* b : {d_->BtTest, d_->BtInformeX, d_->BtInformeZ})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
}

TEST_F(HerramientasFiscales, BoletaDePrueba)
{
    // An error to the status stops it there, the error left pending.
    impresora_->Responde("013\r");
    // The test receipt asks for the status first. With an error in the reply none of its lines is
    // sent, and unlike the closing command above it leaves FallaImpFiscal at 1.
    d_->BtBoletaPrueba->click();
    EXPECT_EQ(impresora_->Comandos(), QStringList{"000"});
    EXPECT_EQ(FallaImpFiscal, 1);
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);

    const QStringList resto = TFMntParamEstacion::BoletaPrueba();
    // The loop runs one time more than there are lines, because the status request needs a reply
    // too.
    for (int i = 0; i <= resto.size(); ++i)
        impresora_->Responde("\r");
    d_->BtBoletaPrueba->click();
    // Drops the status request of the failed attempt, so index 0 is the status of the second one
    // and the receipt lines start at index 1.
    const QStringList enviados = impresora_->Comandos().mid(1);
    ASSERT_EQ(enviados.size(), resto.size() + 1);
    EXPECT_EQ(enviados[0], "000");
    EXPECT_EQ(enviados[1], "111" + QString(32, u' '));
    EXPECT_TRUE(enviados[2].startsWith("111CAJERO : "));
    EXPECT_EQ(enviados[3], "12");
    // The article lines: "13", two fields, bar code, quantity, unit price, total, name.
    EXPECT_EQ(enviados[4].left(44), "13" "11" "7800000000011" "000002" "000000000750" "000001500");
    // Amounts travel as zero-padded digits without separators: 2850 fills ten places after the 19.
    // In the article line above, 2 units at 750 give 1500, each number with a fixed width of its
    // own.
    EXPECT_EQ(enviados[7], "190000002850");
    EXPECT_EQ(enviados[12], "111***   LINEA DE COMENTARIO PIE DE BOL.1   ***");
    EXPECT_EQ(enviados.last(), "99");
    // The second attempt began with the failure still pending, so a printer that answers well
    // again is enough to clear it.
    EXPECT_EQ(FallaImpFiscal, 0);
}

}  // namespace
