#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/colores.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "support/teclas_prueba.h"
#include "tableservice/aperturamesa.h"
#include "tableservice/tfagregacomensal.h"
#include "tableservice/tfcambiogarzon.h"
#include "tableservice/tfhelpgarzon.h"
#include "tableservice/tfinfmesa.h"
#include "tableservice/tfreservamesa.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The service of the tables: the current table is salon 1, table "05".
class MesasPrueba : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        SalonActual = "1";
        MesaActual = "05";
    }
    // Every field of a table's row, read afresh.
    QMap<QString, QString> Mesa(const QString& salon = "1", const QString& mesa = "05")
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = "Mesas";
        t.Open();
        t.SetIndexFieldNames("Salon;Codigo");
        QMap<QString, QString> r;
        if (t.FindKey({salon, mesa}))
            for (const QString& c : t.FieldNames())
                r[c] = t.FieldByName(c).AsString();
        return r;
    }
    void Escribe(const QMap<QString, QString>& campos, const QString& mesa = "05")
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = "Mesas";
        t.Open();
        t.SetIndexFieldNames("Salon;Codigo");
        ASSERT_TRUE(t.FindKey({"1", mesa}));
        t.Edit();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()) = it.value();
        t.Post();
    }
    QString Folio()
    {
        TTable p;
        p.DatabaseName = PathDatos;
        p.TableName = "PGenerales";
        p.Open();
        p.First();
        return p.FieldByName("Folio").AsString();
    }
    void FijaFolio(const QString& folio)
    {
        Dt1->TPGenerales.First();
        Dt1->TPGenerales.Edit();
        Dt1->TPGenerales.FieldByName("Folio") = folio;
        Dt1->TPGenerales.Post();
    }
    // Types a text on the opening dialog's keypad.
    static void Teclea(TFReservaMesa& f, const QString& texto)
    {
        for (QChar c : texto) {
            if (c == u',')
                f.BitBtnSup->click();
            else
                f.findChild<QPushButton*>(QString("BitBtn") + c)->click();
        }
    }
};

using AperturaMesa = MesasPrueba;

TEST_F(AperturaMesa, AbreLaMesaConFolioGarzonYCubiertosTope200)
{
    FijaFolio("00001234");   // the counter is written back without leading zeros
    Escribe({{"FecClose", "01/01/2020"}, {"TimeClose", "10:00:00"}, {"AgrupaMesas", "06,07"}, {"Atendida", "1"}});
    MasUnGarzon = "1";
    const QDate hoy = QDate::currentDate();
    Formas::Guion<TFReservaMesa>([](TFReservaMesa& f) {
        EXPECT_EQ(f.windowTitle(), "Trabajando con la Mesa: 05");
        EXPECT_EQ(f.sPinchoEn, "1");
        EXPECT_EQ(Parametro10, "1");
        EXPECT_TRUE(f.PnTeclado->isEnabled());
        EXPECT_EQ(f.sFoco, "G");
        EXPECT_EQ(FondoBgr(f.PnTeclado), 0x800000);
        EXPECT_EQ(FondoBgr(f.stGarzon), 0x75A2FF);
        Teclea(f, "4");
        EXPECT_EQ(f.stGarzon->text(), "4");
        f.stPersonasClick();
        EXPECT_EQ(f.stGarzon->text(), "4");   // selecting a field keeps its text
        EXPECT_EQ(f.EdClave->text(), "");
        EXPECT_EQ(FondoBgr(f.stPersonas), 0x75A2FF);
        EXPECT_NE(FondoBgr(f.stGarzon), 0x75A2FF);
        Teclea(f, "250");
        EXPECT_EQ(f.stPersonas->text(), "250");
        f.BitBtnEnter->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    Parametro10.clear();
    MuestraForma<TFReservaMesa>();

    const auto m = Mesa();
    EXPECT_EQ(m["Abierta"], "1");
    EXPECT_EQ(m["Atendida"], "0");
    EXPECT_EQ(m["Garzon"], "4");
    EXPECT_EQ(m["Comensales"], "200");
    EXPECT_EQ(m["FolioCierre"], "00001234");
    EXPECT_EQ(m["MasUnGarzon"], "1");
    EXPECT_EQ(m["FecOpen"], EscribeFechaCorta(hoy));
    EXPECT_TRUE(QTime::fromString(m["TimeOpen"], "HH:mm:ss").isValid()) << m["TimeOpen"].toStdString();
    EXPECT_EQ(m["FecClose"], "");
    EXPECT_EQ(m["TimeClose"], "");
    EXPECT_EQ(m["AgrupaMesas"], "");
    EXPECT_EQ(Folio(), "1235");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

TEST_F(AperturaMesa, LosCubiertosSeGuardanEnSuFormaMasCorta)
{
    struct Caso {
        const char* tecleado;
        const char* guardado;
    } casos[] = {{"4", "4"}, {"2,5", "2,5"}, {"200", "200"}, {"201", "200"}, {"007", "7"}};
    for (const Caso& c : casos) {
        Escribe({{"Abierta", "0"}});
        Formas::Guion<TFReservaMesa>([&c](TFReservaMesa& f) {
            Teclea(f, "5");
            f.stPersonasClick();
            Teclea(f, c.tecleado);
            f.BitBtnEnterClick();
        });
        MuestraForma<TFReservaMesa>();
        EXPECT_EQ(Mesa()["Comensales"], c.guardado) << c.tecleado;
    }
}

TEST_F(AperturaMesa, UnGarzonQueNoExisteNoTocaLaMesa)
{
    const QString folio = Folio();
    const auto antes = Mesa();
    for (const char* codigo : {"0", "99", "00"}) {
        Mensajes::LimpiaGuion();
        Formas::Guion<TFReservaMesa>([codigo](TFReservaMesa& f) {
            Teclea(f, codigo);
            f.stPersonasClick();
            Teclea(f, "3");
            f.BitBtnEnterClick();
            EXPECT_TRUE(f.isVisible());
            EXPECT_NE(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.sFoco, "G");   // the waiter field is selected again
        });
        MuestraForma<TFReservaMesa>();
        ASSERT_EQ(Mensajes::Mostrados().size(), 1) << codigo;
        EXPECT_EQ(Mensajes::Mostrados()[0].texto, "Codigo de Garzon no registrado en archivo de Garzones.");
        EXPECT_EQ(Mensajes::Mostrados()[0].icono, Mensajes::Icono::Aviso);
        EXPECT_EQ(Mesa(), antes) << codigo;
        EXPECT_EQ(Folio(), folio);
    }
}

TEST_F(AperturaMesa, CubiertosQueNoSonNumeroOMesaInexistenteNoEscribenNada)
{
    const QString folio = Folio();
    const auto antes = Mesa();
    Formas::Guion<TFReservaMesa>([](TFReservaMesa& f) {
        Teclea(f, "4");
        f.stPersonasClick();
        Teclea(f, "1");
        f.BitBtnBack->click();
        EXPECT_EQ(f.stPersonas->text(), "");
        f.BitBtnEnter->click();
        EXPECT_TRUE(f.isVisible());
    });
    MuestraForma<TFReservaMesa>();
    // A period is not the station's decimal separator: "1.000" is no number;
    // nor are the words a physical keyboard can type for "not a number" and
    // infinity, nor a negative count.
    for (const char* cubiertos : {"1.000", "nan", "inf", "-3"}) {
        Formas::Guion<TFReservaMesa>([cubiertos](TFReservaMesa& f) {
            Teclea(f, "4");
            f.stPersonasClick();
            f.EdClave->setText(QString::fromLatin1(cubiertos));
            f.BitBtnEnter->click();
            EXPECT_TRUE(f.isVisible()) << cubiertos;
        });
        MuestraForma<TFReservaMesa>();
    }
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 5);
    EXPECT_EQ(Mesa(), antes);
    EXPECT_EQ(Folio(), folio);

    MesaActual = "99";
    Formas::Guion<TFReservaMesa>([](TFReservaMesa& f) {
        Teclea(f, "4");
        f.BitBtnEnterClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    MuestraForma<TFReservaMesa>();
    EXPECT_EQ(Folio(), folio);
}

TEST_F(AperturaMesa, SalirSoloDesagrupaYElTecladoFisicoEscribeEnElCampo)
{
    Escribe({{"IndexAgrupa", "3"}});
    const QString folio = Folio();
    Formas::Guion<TFReservaMesa>([](TFReservaMesa& f) {
        f.EdClave->setText("12");   // typed on the keyboard
        EXPECT_EQ(f.stGarzon->text(), "12");
        f.BitSalir->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    });
    MuestraForma<TFReservaMesa>();
    const auto m = Mesa();
    EXPECT_EQ(m["IndexAgrupa"], "0");
    EXPECT_EQ(m["Abierta"], "0");
    EXPECT_EQ(Folio(), folio);

    // The dialog opens with the keyboard on its entry line: the waiter's code
    // and Enter, typed at once, open the table.
    Formas::Guion<TFReservaMesa>([](TFReservaMesa& f) {
        QWidget* foco = f.focusWidget();
        ASSERT_EQ(foco, f.EdClave);
        Tecla(foco, Qt::Key_5, "5");
        Tecla(foco, Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    MuestraForma<TFReservaMesa>();
    EXPECT_EQ(Mesa()["Garzon"], "5");
}

TEST_F(AperturaMesa, LaBusquedaDePersonalLlenaElGarzon)
{
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) {
        EXPECT_EQ(TablaHelp, "Vendedores");
        EXPECT_EQ(ModoLlamada, "Garzones");
        EXPECT_FALSE(f.BitAgrega->isEnabled());
        Dt1->TablaAux.SetIndexFieldNames("Codigo");
        ASSERT_TRUE(Dt1->TablaAux.FindKey({"3"}));
        f.CargaySale();
    });
    Formas::Guion<TFReservaMesa>([](TFReservaMesa& f) {
        f.sPB9->click();
        EXPECT_EQ(f.stGarzon->text(), "3");
        EXPECT_EQ(f.StNomGarzon->text(), "CAJERO UNO");
        f.BitBtnEnterClick();
    });
    MuestraForma<TFReservaMesa>();
    EXPECT_EQ(Mesa()["Garzon"], "3");
}

TEST_F(AperturaMesa, DosProgramasAbriendoMesasALaVezTomanFoliosDistintos)
{
    ASSERT_FALSE(ProgramaTrabajador().isEmpty());
    FijaFolio("500");
    const QStringList mesasOtros{"06", "07", "08", "09", "10", "11"};
    std::vector<std::unique_ptr<QProcess>> otros;
    for (const QString& mesa : mesasOtros) {
        auto p = std::make_unique<QProcess>();
        p->start(ProgramaTrabajador(), {"abremesa", PathDatos, "1", mesa});
        otros.push_back(std::move(p));
    }
    // This workstation keeps opening its own tables meanwhile.
    QStringList folios;
    int propias = 0;
    auto corriendo = [&] {
        for (auto& p : otros)
            if (p->state() != QProcess::NotRunning)
                return true;
        return false;
    };
    do {
        for (const char* mesa : {"01", "02"}) {
            Escribe({{"Abierta", "0"}}, mesa);   // freed again, so it can be opened again
            ASSERT_EQ(AbreMesa("1", mesa, "4", 2), ResultadoApertura::Abierta);
            folios << Mesa("1", mesa)["FolioCierre"];
            ++propias;
        }
        QCoreApplication::processEvents();
    } while (corriendo() || propias < 20);
    for (auto& p : otros) {
        if (p->state() != QProcess::NotRunning) {
            ASSERT_TRUE(p->waitForFinished(60000));
        }
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    for (const QString& mesa : mesasOtros)
        folios << Mesa("1", mesa)["FolioCierre"];
    EXPECT_EQ(QSet<QString>(folios.begin(), folios.end()).size(), folios.size()) << folios.join(",").toStdString();
    EXPECT_EQ(Folio(), QString::number(500 + propias + mesasOtros.size()));
}

TEST_F(AperturaMesa, DosProgramasTocandoLaMismaMesaLibreSoloUnoLaAbre)
{
    ASSERT_FALSE(ProgramaTrabajador().isEmpty());
    FijaFolio("500");
    Escribe({{"Abierta", "0"}, {"Garzon", ""}, {"FolioCierre", ""}});
    std::vector<std::unique_ptr<QProcess>> estaciones;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(ProgramaTrabajador(), {"abremesa", PathDatos, "1", "05", "junto"});
        ASSERT_TRUE(p->waitForStarted(30000));
        QByteArray linea;
        while (linea != "LISTO" && (p->canReadLine() || p->waitForReadyRead(60000)))
            linea = p->readLine().trimmed();
        ASSERT_EQ(linea, "LISTO");
        estaciones.push_back(std::move(p));
    }
    QFile ya(PathDatos + "/ya");
    ASSERT_TRUE(ya.open(QIODevice::WriteOnly));
    ya.close();
    QList<int> salidas;
    QString avisos;
    for (auto& p : estaciones) {
        ASSERT_TRUE(p->waitForFinished(60000));
        salidas << p->exitCode();
        avisos += QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed();
        EXPECT_EQ(p->readAllStandardError(), "");
    }
    std::sort(salidas.begin(), salidas.end());
    EXPECT_EQ(salidas, (QList<int>{0, 3}));
    EXPECT_EQ(avisos, TextoMesaYaAbierta);
    EXPECT_EQ(Folio(), "501");
    EXPECT_EQ(Mesa()["FolioCierre"], "00000500");
    EXPECT_EQ(Mesa()["Abierta"], "1");
}

// The map showed the table free; another station opened it before Enter.
TEST_F(AperturaMesa, MesaAbiertaEnOtraEstacionMientrasElDialogoEstabaAbierto)
{
    FijaFolio("700");
    for (const char* antes : {"0", "2"}) {
        Escribe({{"Abierta", antes}, {"Garzon", ""}, {"FolioCierre", ""}});
        Formas::Guion<TFReservaMesa>([this](TFReservaMesa& f) {
            Teclea(f, "4");
            Escribe({{"Abierta", "1"}, {"Garzon", "5"}, {"FolioCierre", "00000699"}});
            f.BitBtnEnter->click();
            EXPECT_EQ(f.result(), QDialog::Rejected);
        });
        Mensajes::LimpiaGuion();
        MuestraForma<TFReservaMesa>();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{TextoMesaYaAbierta}) << antes;
        const auto m = Mesa();
        EXPECT_EQ(m["Garzon"], "5") << antes;
        EXPECT_EQ(m["FolioCierre"], "00000699") << antes;
        EXPECT_EQ(Folio(), "700") << antes;
    }
    // A reserved table is opened.
    Escribe({{"Abierta", "2"}});
    EXPECT_EQ(AbreMesa("1", "05", "4", 3), ResultadoApertura::Abierta);
    EXPECT_EQ(Mesa()["FolioCierre"], "00000700");
    EXPECT_EQ(Folio(), "701");
}

// ---------------------------------------------------------------------------

using GarzonCambio = MesasPrueba;

TEST_F(GarzonCambio, CambiaAlGarzonSoloPorUnoQueExiste)
{
    Escribe({{"Garzon", "4"}, {"Abierta", "1"}});
    Formas::Guion<TFCambioGarzon>([](TFCambioGarzon& f) {
        EXPECT_EQ(f.windowTitle(), "Cambio de Garzon");
        EXPECT_EQ(f.stNomActual->text(), "GARZON UNO");
        f.EdCodigo->setText("99");
        f.EdCodigoExit();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo de Garzon no registrado."});
        EXPECT_EQ(f.EdCodigo->text(), "");
        f.EdCodigo->setText("5");
        f.EdCodigoExit();
        EXPECT_EQ(f.stNombre->text(), "GARZON DOS");
        f.BitOkClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    MuestraForma<TFCambioGarzon>();
    EXPECT_EQ(Mesa()["Garzon"], "5");
}

TEST_F(GarzonCambio, OkSinCodigoOConCodigoInexistenteNoCambiaNada)
{
    Escribe({{"Garzon", "4"}});
    for (const char* codigo : {"", "77"}) {
        Mensajes::LimpiaGuion();
        Formas::Guion<TFCambioGarzon>([codigo](TFCambioGarzon& f) {
            f.EdCodigo->setText(codigo);
            f.BitOkClick();
            EXPECT_EQ(f.result(), QDialog::Accepted);
        });
        MuestraForma<TFCambioGarzon>();
        EXPECT_EQ(Mesa()["Garzon"], "4") << codigo;
        EXPECT_EQ(Mensajes::TextosMostrados().size(), QString(codigo).isEmpty() ? 0 : 1);
    }
    Formas::Guion<TFCambioGarzon>([](TFCambioGarzon& f) {
        f.EdCodigo->setText("1");
        f.BitAbandona->click();
    });
    MuestraForma<TFCambioGarzon>();
    EXPECT_EQ(Mesa()["Garzon"], "4");
}

TEST_F(GarzonCambio, ElSelectorListaATodoElPersonalYBuscaPorNombre)
{
    QString tablaTrabajo;
    Formas::Guion<TFHelpGarzon>([&tablaTrabajo](TFHelpGarzon& f) {
        EXPECT_EQ(f.windowTitle(), "Vendedores");
        tablaTrabajo = f.Temporal.TableName;
        EXPECT_TRUE(CarpetaDatos::De(PathTemporal).ExisteTabla(tablaTrabajo.section('.', 0, 0)));
        EXPECT_EQ(f.DbGrillaHelp->model()->rowCount(), 6);   // administrator and cashier too
        Tecla(f.DbGrillaHelp, Qt::Key_G, "G");
        Tecla(f.DbGrillaHelp, Qt::Key_A, "A");
        EXPECT_EQ(f.EdiNombre->text(), "GA");
        EXPECT_EQ(f.Temporal.FieldByName("Nombre").AsString(), "GARZON DOS");
        EXPECT_EQ(f.DbGrillaHelp->currentIndex().row(), 3);
        Tecla(f.DbGrillaHelp, Qt::Key_Backspace);
        EXPECT_EQ(f.EdiNombre->text(), "G");
        EXPECT_EQ(f.Temporal.FieldByName("Nombre").AsString(), "GARZON DOS");
        Tecla(f.DbGrillaHelp, Qt::Key_Return);
    });
    Formas::Guion<TFCambioGarzon>([](TFCambioGarzon& f) {
        f.spBusca->click();
        EXPECT_EQ(f.EdCodigo->text(), "5");
        EXPECT_EQ(f.stNombre->text(), "GARZON DOS");
        f.BitAbandona->click();
    });
    MuestraForma<TFCambioGarzon>();
    EXPECT_EQ(CodigoHelp, "5");
    EXPECT_FALSE(CarpetaDatos::De(PathTemporal).ExisteTabla(tablaTrabajo.section('.', 0, 0)));

    // Esc leaves the change dialog as it was.
    Formas::Guion<TFHelpGarzon>([](TFHelpGarzon& f) { Tecla(f.DbGrillaHelp, Qt::Key_Escape); });
    Formas::Guion<TFCambioGarzon>([](TFCambioGarzon& f) {
        f.EdCodigo->setText("4");
        f.stNombre->setText("GARZON UNO");
        f.spBusca->click();
        EXPECT_EQ(f.EdCodigo->text(), "4");
        EXPECT_EQ(f.stNombre->text(), "GARZON UNO");
        f.BitAbandona->click();
    });
    MuestraForma<TFCambioGarzon>();
    EXPECT_EQ(CodigoHelp, "");
}

// ---------------------------------------------------------------------------

using ComensalesMesa = MesasPrueba;

TEST_F(ComensalesMesa, MasYMenosNuncaBajanDeCeroYAceptarGuarda)
{
    Parametro12 = "3";
    Parametro22 = "Mesa 05";
    Formas::Guion<TFAgregaComensal>([](TFAgregaComensal& f) {
        EXPECT_EQ(f.windowTitle(), "Agrega, Quita comensales a la Mesa Mesa 05");
        EXPECT_EQ(f.stNumComensal->text(), "3");
        for (int i = 0; i < 4; ++i)
            f.BitResta->click();
        EXPECT_EQ(f.stNuevo->text(), "0");
        EXPECT_EQ(f.stAfterAgrega->text(), "0");
        f.BitSuma->click();
        EXPECT_EQ(f.stNuevo->text(), "1");
        EXPECT_EQ(f.stAfterAgrega->text(), "1");
        f.BitAcepta->click();
    });
    MuestraForma<TFAgregaComensal>();
    EXPECT_EQ(Mesa()["Comensales"], "1");
}

TEST_F(ComensalesMesa, AceptarSinCambiosReescribeYAbandonarNoToca)
{
    Escribe({{"Comensales", "9"}});
    Parametro12 = "4";
    Formas::Guion<TFAgregaComensal>([](TFAgregaComensal& f) { f.BitAbandona->click(); });
    MuestraForma<TFAgregaComensal>();
    EXPECT_EQ(Mesa()["Comensales"], "9");
    Formas::Guion<TFAgregaComensal>([](TFAgregaComensal& f) { f.BitAcepta->click(); });
    MuestraForma<TFAgregaComensal>();
    EXPECT_EQ(Mesa()["Comensales"], "4");

    // A count that is not a whole number stops the buttons and changes nothing.
    Parametro12 = "2,5";
    Formas::Guion<TFAgregaComensal>([](TFAgregaComensal& f) {
        f.BitSuma->click();
        EXPECT_EQ(f.stNuevo->text(), "0");
        EXPECT_EQ(f.stAfterAgrega->text(), "2,5");
        f.BitAbandona->click();
    });
    MuestraForma<TFAgregaComensal>();
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
}

TEST_F(ComensalesMesa, LaInformacionMuestraMesaGarzonYTiempoEnPalabras)
{
    struct Caso {
        int minutos;
        const char* formato;   // %1: the minutes as shown
    } casos[] = {{85, "01 hora, %1 min."}, {40, "00 hora, %1 min."}, {185, "03 horas, %1 min."}};
    for (const Caso& c : casos) {
        const QTime ahora = QTime::currentTime();
        Escribe({{"Garzon", "5"}, {"Comensales", "6"}, {"TimeOpen", ahora.addSecs(-c.minutos * 60).toString("HH:mm:ss")}});
        QString tiempo;
        Formas::Guion<TFInfMesa>([&tiempo](TFInfMesa& f) {
            EXPECT_EQ(f.windowTitle(), "Informacion Mesa");
            EXPECT_EQ(f.StMesa->text(), "05");
            EXPECT_EQ(f.stNomMesa->text(), "Mesa 05");
            EXPECT_EQ(f.stComensal->text(), "6");
            EXPECT_EQ(f.sTGarzon->text(), "GARZON DOS");
            tiempo = f.StTiempo->text();
            f.Button1->click();
        });
        MuestraForma<TFInfMesa>();
        // The clock may pass a minute while the dialog opens.
        const int m = c.minutos % 60;
        const QStringList validos{QString(c.formato).arg(m, 2, 10, QChar('0')),
                                  QString(c.formato).arg(m + 1, 2, 10, QChar('0'))};
        EXPECT_TRUE(validos.contains(tiempo)) << tiempo.toStdString();
    }

    // A table without a row leaves the labels empty.
    MesaActual = "99";
    Formas::Guion<TFInfMesa>([](TFInfMesa& f) {
        EXPECT_EQ(f.StMesa->text(), "");
        EXPECT_EQ(f.sTGarzon->text(), "");
    });
    MuestraForma<TFInfMesa>();
}

}  // namespace
