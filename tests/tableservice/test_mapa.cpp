#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "tableservice/comandosmesas.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfconscomanda.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/tfmapa1024x768.h"
#include "tableservice/tfreservamesa.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTime>
#include <map>

namespace {

// The map on salon 1 of the demo (tables "01" to "12"), the clock at noon.
class PruebaMapa : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        RelojVenta::FijaHoy([] { return QDate(2024, 3, 8); });
        RelojVenta::FijaAhora([] { return QTime(12, 0); });
        InformeConsumoMesa = QStringLiteral("1");
        VistaConsumo = QStringLiteral("1");
        EsperaActiva = QStringLiteral("1");
        TiempoEspera = 10;
        CodigoUsuario = QStringLiteral("3");
    }
    void TearDown() override
    {
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    static void Mesa(const QString& codigo, const std::map<QString, QString>& campos)
    {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        ASSERT_TRUE(m.FindKey({QStringLiteral("1"), codigo}));
        m.Edit();
        for (const auto& [campo, valor] : campos)
            m.FieldByName(campo) = valor;
        m.Post();
    }
    static QString Estado(const QString& codigo)
    {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        return m.FindKey({QStringLiteral("1"), codigo}) ? m.FieldByName(QStringLiteral("Abierta")).AsString()
                                                        : QStringLiteral("?");
    }
    static void AbreCaja()
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Caja"), PathDatos, 0);
        c.Insert();
        c.FieldByName(QStringLiteral("Caja")) = QStringLiteral("3");
        c.FieldByName(QStringLiteral("Fecha")) = QDate(2024, 3, 8);
        c.FieldByName(QStringLiteral("Hora")) = QStringLiteral("08:00:00");
        c.Post();
    }
    // An open table: opened at the time given, on the map's day.
    static void Abierta(const QString& codigo, const QString& estado, const QString& atendida, const QString& hora,
                        const QString& consumo = QStringLiteral("0"))
    {
        Mesa(codigo, {{"Abierta", estado},
                      {"Atendida", atendida},
                      {"FecOpen", EscribeFechaCorta(QDate(2024, 3, 8))},
                      {"TimeOpen", hora},
                      {"FolioCierre", "00000100"},
                      {"Garzon", "4"},
                      {"Consumo", consumo}});
    }
};

TEST_F(PruebaMapa, UnaMesaLibreNoSeAbreSinCajaAbierta)
{
    TFMapa1024x768 mapa(nullptr);
    mapa.PinchoPanel(5);
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{QStringLiteral("* Problema:\nNo existe Caja abierta. no podra abrir Mesas\n\n"
                                         "* Solucion:\nContacte a un cajero para que habra su Caja.")});
    EXPECT_EQ(Mensajes::Mostrados().first().icono, Mensajes::Icono::Aviso);
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());
    EXPECT_EQ(Estado(QStringLiteral("05")), QStringLiteral("0"));

    // With a register open somewhere, the same tap opens the table; the demo's
    // codes carry a leading zero and the tap still finds "05".
    AbreCaja();
    Formas::Guion<TFReservaMesa>([](TFReservaMesa& f) {
        EXPECT_EQ(MesaActual, QStringLiteral("05"));
        f.reject();
    });
    mapa.PinchoPanel(5);
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{QStringLiteral("TFReservaMesa")});
}

TEST_F(PruebaMapa, LosPanelesMuestranEstadoTiempoConsumoYGarzon)
{
    Abierta(QStringLiteral("05"), "1", "0", QStringLiteral("10:55:00"), QStringLiteral("12500"));   // 1 h 05 unserved
    Abierta(QStringLiteral("06"), "1", "1", QStringLiteral("09:00:00"));                            // served
    Abierta(QStringLiteral("07"), "1", "0", QStringLiteral("11:55:00"));                            // 5 min
    Abierta(QStringLiteral("08"), "D", "1", QStringLiteral("10:00:00"));
    Abierta(QStringLiteral("09"), "4", "1", QStringLiteral("10:00:00"));
    Mesa(QStringLiteral("10"), {{"Abierta", "3"}});
    Mesa(QStringLiteral("11"), {{"Estado", "0"}, {"Abierta", "1"}, {"Consumo", "700"}});   // off the map, counted
    TFMapa1024x768 mapa(nullptr);

    const std::map<int, int> colores{{5, 0x80FF}, {6, 0x53A6}, {7, 0x53A6}, {8, 0xB700},
                                     {9, 0xFF},   {10, 0xFFFF00}, {12, 0xD9FFFF}};
    for (const auto& [n, color] : colores)
        EXPECT_EQ(FondoBgr(mapa.Panel[n]), color) << "panel " << n;
    EXPECT_FALSE(mapa.Panel[11]->isVisibleTo(&mapa));
    EXPECT_FALSE(mapa.Panel[13]->isVisibleTo(&mapa));

    EXPECT_EQ(mapa.StFolio[5]->text(), QStringLiteral("$ 12.500.-"));
    EXPECT_FALSE(mapa.StFolio[6]->isVisibleTo(&mapa));
    EXPECT_EQ(mapa.StTipo[5]->text(), QStringLiteral("01:05"));
    EXPECT_FALSE(mapa.StTipo[8]->isVisibleTo(&mapa));   // "D" shows no time
    EXPECT_TRUE(mapa.StTipo[9]->isVisibleTo(&mapa));
    EXPECT_EQ(mapa.StUni[5]->text(), QStringLiteral("05"));
    EXPECT_EQ(mapa.StCom[5]->text(), QStringLiteral("GARZON UNO"));
    EXPECT_EQ(mapa.stMesaOcup->text(), QStringLiteral("2"));
    EXPECT_EQ(mapa.stTotcMesa->text(), QStringLiteral("13200"));

    // With names shown, a named table carries its name.
    VistaNumeroMesa = QStringLiteral("1");
    mapa.CargaMapaOcupacion();
    EXPECT_EQ(mapa.StUni[5]->text(), QStringLiteral("Mesa 05"));
}

TEST_F(PruebaMapa, ElParpadeoMarcaLaEsperaDePagoEnMinutosTotales)
{
    Abierta(QStringLiteral("09"), "4", "1", QStringLiteral("10:55:00"));   // 65 minutes waiting
    Abierta(QStringLiteral("08"), "4", "1", QStringLiteral("11:55:00"));   // 5 minutes
    Dt1->TPGenerales.First();
    Dt1->TPGenerales.Edit();
    Dt1->TPGenerales.FieldByName(QStringLiteral("ActTiEspPago")) = QStringLiteral("1");
    Dt1->TPGenerales.FieldByName(QStringLiteral("TiEspPago")) = QStringLiteral("10");
    Dt1->TPGenerales.Post();
    TFMapa1024x768 mapa(nullptr);
    mapa.AvisaPorPago(QStringLiteral("1"));
    EXPECT_EQ(FondoBgr(mapa.Panel[9]), 0xD9FFFF);
    EXPECT_EQ(FondoBgr(mapa.StUni[9]), 0xD9FFFF);
    mapa.AvisaPorPago(QStringLiteral("0"));
    EXPECT_EQ(FondoBgr(mapa.Panel[9]), 0xFF);
    EXPECT_EQ(FondoBgr(mapa.Panel[8]), 0xFF);   // red by its state, never pale
    mapa.AvisaPorPago(QStringLiteral("1"));
    EXPECT_EQ(FondoBgr(mapa.Panel[8]), 0xFF);
}

// Opened on the tap with ActPConsmo "1": the console goes straight into order
// entry and back to the map. An open table with nothing on it, tapped later,
// shows its console: "Cierra Mesa" frees a table opened by mistake, so it no
// longer holds up the register's close.
TEST_F(PruebaMapa, UnaMesaRecienAbiertaVaDirectoALaTomaDePedidoYUnaVaciaSeCierraDesdeLaConsola)
{
    VistaTipoPub = QStringLiteral("1");
    AbreCaja();
    Dt1->TPGenerales.First();
    Dt1->TPGenerales.Edit();
    Dt1->TPGenerales.FieldByName(QStringLiteral("ActPConsmo")) = QStringLiteral("1");
    Dt1->TPGenerales.Post();
    Formas::Guion<TFReservaMesa>([](TFReservaMesa& f) {
        f.findChild<QPushButton*>(QStringLiteral("BitBtn4"))->click();
        f.BitBtnEnterClick();
    });
    bool directa = false;   // order entry ran from the console on its own
    Formas::Guion<TFHelpPub>([&directa](TFHelpPub& f) {
        directa = true;
        f.reject();
    });
    Formas::Guion<TFConsComanda>([](TFConsComanda& f) {
        EXPECT_EQ(Parametro9, QStringLiteral("1"));
        EXPECT_EQ(f.result(), int(QDialog::Accepted));   // saved and closed on its own
    });
    TFMapa1024x768 mapa(nullptr);
    mapa.PinchoPanel(5);
    EXPECT_TRUE(directa);
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{QStringLiteral("TFReservaMesa"), QStringLiteral("TFConsComanda"),
                                                      QStringLiteral("TFHelpPub")}));
    EXPECT_EQ(Estado(QStringLiteral("05")), QStringLiteral("1"));

    // Nothing was ordered: the next tap stays on the console.
    Formas::LimpiaGuion();
    bool cierra = false;
    Formas::Guion<TFConsComanda>([&cierra](TFConsComanda& f) {
        EXPECT_FALSE(f.EntradaDirecta());
        cierra = f.BitCierra->isEnabled();
        if (cierra)
            f.BitCierra->click();
    });
    mapa.PinchoPanel(5);
    EXPECT_TRUE(cierra);
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{QStringLiteral("TFConsComanda")});
    EXPECT_EQ(Estado(QStringLiteral("05")), QStringLiteral("0"));
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join(u'|').toStdString();
}

TEST_F(PruebaMapa, UnaMesaFueraDeServicioSeHabilitaAlConfirmar)
{
    Mesa(QStringLiteral("05"), {{"Abierta", "3"}, {"ReservaPor", "PEREZ"}});
    TFMapa1024x768 mapa(nullptr);
    Mensajes::EncolaRespuesta(Mensajes::No);
    mapa.PinchoPanel(5);
    EXPECT_EQ(Estado(QStringLiteral("05")), QStringLiteral("3"));
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    mapa.PinchoPanel(5);
    EXPECT_EQ(Estado(QStringLiteral("05")), QStringLiteral("0"));
    EXPECT_EQ(Mensajes::TextosMostrados().last(), QStringLiteral("Desea habilitar esta Mesa...?"));
    EXPECT_EQ(FondoBgr(mapa.Panel[5]), 0xD9FFFF);
}

TEST_F(PruebaMapa, UnaMesaAgrupadaNoAbreNada)
{
    Abierta(QStringLiteral("05"), "G", "1", QStringLiteral("11:00:00"));
    TFMapa1024x768 mapa(nullptr);
    mapa.PinchoPanel(5);
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());
    EXPECT_EQ(FondoBgr(mapa.Panel[5]), 0xFD00FD);
}

TEST_F(PruebaMapa, UnaMesaAbiertaEnOtroProgramaSeVeEnLaSiguienteRecarga)
{
    ASSERT_FALSE(ProgramaTrabajador().isEmpty());
    TFMapa1024x768 mapa(nullptr);
    ASSERT_EQ(FondoBgr(mapa.Panel[7]), 0xD9FFFF);
    QProcess otro;
    otro.start(ProgramaTrabajador(), {QStringLiteral("abremesa"), PathDatos, QStringLiteral("1"), QStringLiteral("07")});
    ASSERT_TRUE(otro.waitForFinished(60000));
    ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
    EXPECT_EQ(FondoBgr(mapa.Panel[7]), 0xD9FFFF);   // not before the reload
    mapa.TimeMesasTimer();
    EXPECT_NE(FondoBgr(mapa.Panel[7]), 0xD9FFFF);
    EXPECT_EQ(FondoBgr(mapa.StUni[7]), 0x80FF);     // opened, not yet served
    EXPECT_TRUE(mapa.StTipo[7]->isVisibleTo(&mapa));
    EXPECT_EQ(mapa.StCom[7]->text(), QStringLiteral("ADMINISTRADOR"));
}

TEST_F(PruebaMapa, ComandasLlevaAlMapaSegunLaCompuertaDeCaja)
{
    RegistraComandosMesas();
    ASSERT_TRUE(ComandosMenu::Disponible(QStringLiteral("Chb37")));
    const auto ingresa = [](const QString& pin) {
        Formas::Guion<TFPaswordDlgNum>([pin](TFPaswordDlgNum& d) {
            d.EdClave->setText(pin);
            d.BitBtnEnter->click();
        });
    };
    Formas::Guion<TFMapa1024x768>([](TFMapa1024x768& f) { f.BitSalirClick(); });

    ingresa(QStringLiteral("1111"));   // the administrator: no register check
    ComandosMenu::Ejecuta(QStringLiteral("Chb37"));
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{QStringLiteral("TFPaswordDlgNum"), QStringLiteral("TFMapa1024x768")}));

    Formas::LimpiaGuion();
    Formas::Guion<TFMapa1024x768>([](TFMapa1024x768& f) { f.BitSalirClick(); });
    ingresa(QStringLiteral("3333"));   // a cashier without a register row
    ComandosMenu::Ejecuta(QStringLiteral("Chb37"));
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{QStringLiteral("TFPaswordDlgNum")});
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().last().contains(
        QStringLiteral("Cajero, aun no a habierto caja para el dia de hoy.")));
}

}  // namespace
