// What a cashier meets on a working day of the demo, through the real
// screens: table tickets after the counter-sale screen has been open, the
// close of a table without charge with the demo's reasons, a table opened
// by mistake that must not hold up the register's close, a payment left
// without paying, and what the counter ticket says was paid.
#include "camino.h"

#include "cash/aperturacaja.h"
#include "cash/tfvtageneral.h"
#include "core/caja_base.h"
#include "core/comandosmenu.h"
#include "core/mesas.h"
#include "core/tfhelptablas.h"
#include "core/tfmainmenu.h"
#include "core/tfpasworddlgnum.h"
#include "directsale/tfhelppubcons.h"
#include "payment/tfaplicadescto.h"
#include "payment/tfpagopub.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/teclas_prueba.h"
#include "tableservice/aperturamesa.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfconscomanda.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/tfmapa1024x768.h"
#include "tableservice/tfcapvale.h"
#include "tableservice/tfselector.h"
#include "tableservice/tfvervales.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

class DiaCajero : public PruebaCamino {
protected:
    void SetUp() override
    {
        PruebaCamino::SetUp();
        qputenv("TARVION_HOME", DirPrograma().toLocal8Bit());
        // The cashier logs in: the station's printers and options are loaded.
        menu_ = std::make_unique<TFMainMenu>();
        Clave(QStringLiteral("3333"));
        menu_->FormActivate();
        ASSERT_EQ(CajaActual, QStringLiteral("3"));
        AbreCajaCamino();
        RefrescaTablasBase();
    }
    void TearDown() override
    {
        menu_.reset();
        qunsetenv("TARVION_HOME");
        PruebaCamino::TearDown();
    }

    static void Clave(const QString& pin)
    {
        Formas::Guion<TFPaswordDlgNum>([pin](TFPaswordDlgNum& d) {
            d.EdClave->setText(pin);
            d.BitBtnEnter->click();
        });
    }
    static QByteArray Archivo(const QString& nombre)
    {
        QFile f(PathTemporal + u'/' + nombre);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The table's console, as the map opens it on a later tap.
    static void Consola(const QString& mesa, const std::function<void(TFConsComanda&)>& guion)
    {
        Formas::Guion<TFConsComanda>(guion);
        SalonActual = QStringLiteral("1");
        MesaActual = mesa;
        Parametro1 = mesa;
        ModoLlamada = QStringLiteral("Mapa");
        PerfilesPermitidos = QStringLiteral("A:J:G");
        UbicaMesa(SalonActual, mesa);
        Parametro9 = Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString();
        MuestraForma<TFConsComanda>();
    }
    // Order entry from the table's console: one product of a category tab,
    // then "Imprime comanda y sale". The kitchen and bar files are emptied
    // first, so they hold this order's tickets alone.
    static void Pide(const QString& mesa, int categoria, int boton)
    {
        for (const char* f : {"TMPARCHCOS.TXT", "TMPARCHCO2.TXT"})
            QFile::remove(PathTemporal + u'/' + QLatin1String(f));
        Formas::Guion<TFHelpPub>([categoria, boton](TFHelpPub& p) {
            emit p.sCat[categoria - 1]->pulsada();
            emit p.st[boton - 1]->pulsada();
            p.BitOk->click();
        });
        Consola(mesa, [](TFConsComanda& c) {
            QCoreApplication::processEvents();
            if (c.isVisible())
                c.BitModifica->click();   // "Buscar"
        });
    }

    std::unique_ptr<TFMainMenu> menu_;
};

// The counter-sale screen sells as "take-away"; once it is gone, the orders
// of a table print with the table, its waiter and its covers again, whether
// it was left at once or after a sale.
TEST_F(DiaCajero, LasComandasDeUnaMesaNoSalenParaLlevarTrasLaVentaDirecta)
{
    ASSERT_EQ(AbreMesa(QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("4"), 3), ResultadoApertura::Abierta);
    const auto esDeLaMesa = [](const QByteArray& ticket) {
        EXPECT_TRUE(ticket.contains("Mesa: 02")) << ticket.toStdString();
        EXPECT_TRUE(ticket.contains("Garzon: GARZON UNO")) << ticket.toStdString();
        EXPECT_TRUE(ticket.contains("Personas: 3")) << ticket.toStdString();
        EXPECT_FALSE(ticket.contains("Para llevar")) << ticket.toStdString();
    };
    Pide(QStringLiteral("02"), 1, 1);   // LOMO A LO POBRE, to the kitchen
    esDeLaMesa(Archivo(QStringLiteral("TMPARCHCO2.TXT")));

    // The counter-sale screen, left at once.
    Formas::Guion<TFHelpPubCons>([](TFHelpPubCons& f) { f.BitSalirClick(); });
    MuestraForma<TFHelpPubCons>();
    EXPECT_NE(ModoVentaMostrador, QStringLiteral("1"));
    Pide(QStringLiteral("02"), 3, 1);   // a can, to the bar
    esDeLaMesa(Archivo(QStringLiteral("TMPARCHCOS.TXT")));

    // A real counter sale: its own bar ticket is a take-away one.
    bool vendida = false;
    Formas::Guion<TFSelector>([](TFSelector&) { Parametro23 = QStringLiteral("1"); });
    Formas::Guion<TFPagoPub>([&vendida](TFPagoPub& p) {
        p.BitBtnEnterClick();
        p.BitBoleta->click();
        vendida = Parametro24 == u"1";
    });
    Formas::Guion<TFHelpPubCons>([](TFHelpPubCons& f) {
        QFile::remove(PathTemporal + QStringLiteral("/TMPARCHCOS.TXT"));
        f.sPBClick(3);
        f.spTClick(1);
        f.BitOkClick();
        const QByteArray llevar = Archivo(QStringLiteral("TMPARCHCOS.TXT"));
        EXPECT_TRUE(llevar.contains("Para llevar")) << llevar.toStdString();
        f.BitSalirClick();
    });
    MuestraForma<TFHelpPubCons>();
    ASSERT_TRUE(vendida) << Mensajes::TextosMostrados().join(u'|').toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmdVtaD")), 1);
    Pide(QStringLiteral("02"), 3, 1);
    esDeLaMesa(Archivo(QStringLiteral("TMPARCHCOS.TXT")));
}

// On the demo, "Cierra Mesa sin Cobro" offers the courtesy reasons; with one
// chosen the table is freed and the close is logged.
TEST_F(DiaCajero, ElCierreSinCobroOfreceLosMotivosDeLaDemo)
{
    ASSERT_EQ(AbreMesa(QStringLiteral("1"), QStringLiteral("04"), QStringLiteral("4"), 2), ResultadoApertura::Abierta);
    Pide(QStringLiteral("04"), 1, 1);
    int motivos = 0;
    Formas::Guion<TFHelpTablas>([&motivos](TFHelpTablas& h) {
        motivos = h.DbGrillaHelp->model()->rowCount();
        if (motivos == 0)
            return;
        h.DbGrillaHelp->setCurrentIndex(h.DbGrillaHelp->model()->index(0, 0));
        h.BitBOk->click();
    });
    Clave(QStringLiteral("1111"));   // an administrator authorises it
    Consola(QStringLiteral("04"), [](TFConsComanda& c) {
        ASSERT_TRUE(c.BitNoCobra->isEnabled());
        c.BitNoCobra->click();
    });
    EXPECT_GE(motivos, 1);
    EXPECT_FALSE(MotivoNoCobro.isEmpty());
    EXPECT_EQ(EstadoMesa(QStringLiteral("04")), QStringLiteral("0"));
    EXPECT_EQ(Cuenta(QStringLiteral("CmdNoCobra")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"),
                     {QStringLiteral("1"), QStringLiteral("04")}),
              0);
}

// A table opened with nothing on it keeps the last register from closing;
// its console frees it with "Cierra Mesa", and the register then closes.
TEST_F(DiaCajero, UnaMesaAbiertaPorErrorSeLiberaYLaCajaCierra)
{
    ASSERT_EQ(AbreMesa(QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("4"), 2), ResultadoApertura::Abierta);
    const auto cierraCaja = [] {
        Formas::Guion<TFVtaGeneral>([](TFVtaGeneral& f) {
            f.BitAcepta->click();
            f.BitF5->click();
        });
        Clave(QStringLiteral("3333"));
        ComandosMenu::Ejecuta(QStringLiteral("Chb55"));
    };
    cierraCaja();
    EXPECT_TRUE(CajeroConCajaAbierta(QStringLiteral("3")));
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().last().contains(QStringLiteral("Existen Mesas abiertas")));

    // One tap on the table, one on "Cierra Mesa".
    bool libre = false;
    Formas::Guion<TFConsComanda>([&libre](TFConsComanda& c) {
        QCoreApplication::processEvents();
        EXPECT_FALSE(c.EntradaDirecta());
        libre = c.BitCierra->isEnabled();
        c.BitCierra->click();
    });
    TFMapa1024x768 mapa(nullptr);
    mapa.PinchoSalon(1);
    emit mapa.Panel[5]->pulsada();
    EXPECT_TRUE(libre);
    EXPECT_EQ(EstadoMesa(QStringLiteral("05")), QStringLiteral("0"));

    cierraCaja();
    EXPECT_FALSE(CajeroConCajaAbierta(QStringLiteral("3"))) << Mensajes::TextosMostrados().join(u'|').toStdString();
}


// A waiter clocks in on the map the cashier works: the mark is his and
// nothing else changes. The table the cashier then serves is the cashier's
// on the console, in its order lines and pre-bill, and its sale goes to the
// cashier's register.
TEST_F(DiaCajero, UnaMarcaDeEntradaEnElMapaDejaAlCajero)
{
    const auto marcas = [] { return Cuenta(QStringLiteral("RegEntrada"), QStringLiteral("Codigo"), {QStringLiteral("4")}); };
    ASSERT_EQ(marcas(), 0);
    Formas::Guion<TFAplicaDescto>([](TFAplicaDescto& d) { d.BitSalir->click(); });
    Formas::Guion<TFPagoPub>([](TFPagoPub& p) {
        Tecla(p.EdClave, Qt::Key_Return);
        p.BitBoleta->click();
    });
    QString consola, cajeroConsola, preCuenta;
    Formas::Guion<TFMapa1024x768>([&](TFMapa1024x768& m) {
        ASSERT_EQ(CodigoUsuario, QStringLiteral("3")) << "the map's own gate";
        Clave(QStringLiteral("4444"));   // GARZON UNO
        ASSERT_TRUE(m.btEntrada->isEnabled());
        m.btEntrada->click();
        EXPECT_TRUE(m.stConfirma->text().startsWith(QStringLiteral("Entrada registrada\nGARZON UNO")))
            << m.stConfirma->text().toStdString();
        EXPECT_EQ(marcas(), 1);
        EXPECT_EQ(CodigoUsuario, QStringLiteral("3"));
        EXPECT_EQ(TipoEmpldo, QStringLiteral("C"));

        ASSERT_EQ(AbreMesa(QStringLiteral("1"), QStringLiteral("03"), QStringLiteral("4"), 2),
                  ResultadoApertura::Abierta);
        Pide(QStringLiteral("03"), 1, 1);
        EXPECT_EQ(Campo(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero"),
                        {QStringLiteral("1"), QStringLiteral("03")}, QStringLiteral("Cajero")),
                  QStringLiteral("3"));
        QFile::remove(ImpValPto);
        Consola(QStringLiteral("03"), [&](TFConsComanda& c) {
            QCoreApplication::processEvents();
            consola = c.lbCodCajero->text();
            cajeroConsola = c.lbCajero->text();
            c.BitImpCnta->click();   // "Imprime Cuenta"
        });
        QFile vale(ImpValPto);
        if (vale.open(QIODevice::ReadOnly))
            preCuenta = QString::fromLatin1(vale.readAll());
        Consola(QStringLiteral("03"), [](TFConsComanda& c) {
            QCoreApplication::processEvents();
            ASSERT_TRUE(c.BitImpBoleta->isEnabled());
            c.BitImpBoleta->click();   // "Cobra Consumo"
        });
        EXPECT_EQ(CodigoUsuario, QStringLiteral("3"));
        m.BitSalir->click();
    });
    Clave(QStringLiteral("3333"));
    ComandosMenu::Ejecuta(QStringLiteral("Chb37"));   // "Comandas"
    ASSERT_TRUE(Formas::FormasMostradas().contains(QStringLiteral("TFMapa1024x768")));

    EXPECT_EQ(consola, QStringLiteral("3"));
    EXPECT_EQ(cajeroConsola, QStringLiteral("CAJERO UNO"));
    EXPECT_TRUE(preCuenta.contains(QStringLiteral("Cajero: CAJERO UNO"))) << preCuenta.toStdString();
    EXPECT_FALSE(preCuenta.contains(QStringLiteral("Cajero: GARZON UNO")));
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 1) << Mensajes::TextosMostrados().join(u'|').toStdString();
    EXPECT_EQ(Campo(QStringLiteral("CierCmd"), QStringLiteral("Salon;Numero"), {QStringLiteral("1"), QStringLiteral("03")},
                    QStringLiteral("Cajero")),
              QStringLiteral("3"));
    EXPECT_GE(EnteroTexto(CampoCaja(QStringLiteral("VentaDia"))),
              EnteroTexto(Campo(QStringLiteral("CierCmd"), QStringLiteral("Salon;Numero"),
                                {QStringLiteral("1"), QStringLiteral("03")}, QStringLiteral("Total"))));
    EXPECT_GT(EnteroTexto(CampoCaja(QStringLiteral("VentaDia"))), 0);
    EXPECT_EQ(CampoCaja(QStringLiteral("VentaDia"), QStringLiteral("4")), QStringLiteral("<no existe>"));
    EXPECT_EQ(marcas(), 1);
    EXPECT_EQ(Campo(QStringLiteral("RegEntrada"), QStringLiteral("Codigo"), {QStringLiteral("4")},
                    QStringLiteral("InOut")),
              QStringLiteral("I1"));
    EXPECT_EQ(CodigoUsuario, QStringLiteral("3")) << "the login once the map is closed";
}

// The payment screen left without paying gives the console back ready to
// charge, whichever way it was left: "Salir", the close button a window
// manager draws on it, a close request. Escape leaves nothing half-decided:
// the screen stays. The charge then goes through from the same console.
TEST_F(DiaCajero, ElCobroDejadoSinPagarDevuelveLaConsolaListaParaCobrar)
{
    ASSERT_EQ(AbreMesa(QStringLiteral("1"), QStringLiteral("03"), QStringLiteral("4"), 2), ResultadoApertura::Abierta);
    Pide(QStringLiteral("03"), 1, 1);
    Formas::Guion<TFAplicaDescto>([](TFAplicaDescto& d) { d.BitSalir->click(); });
    Consola(QStringLiteral("03"), [](TFConsComanda& c) { c.BitImpCnta->click(); });   // "Imprime Cuenta"
    ASSERT_EQ(EstadoMesa(QStringLiteral("03")), QStringLiteral("4"));

    const std::vector<std::pair<const char*, std::function<void(TFPagoPub&)>>> salidas{
        {"Salir", [](TFPagoPub& p) { p.BitSalir->click(); }},
        {"boton de cierre", [](TFPagoPub& p) { p.close(); }},
        {"pedido de cierre",
         [](TFPagoPub& p) {
             QCloseEvent e;
             QCoreApplication::sendEvent(&p, &e);
         }},
        {"Escape y luego cierre",
         [](TFPagoPub& p) {
             for (QWidget* w : {static_cast<QWidget*>(p.EdClave), static_cast<QWidget*>(&p)})
                 Tecla(w, Qt::Key_Escape);
             p.reject();
             EXPECT_TRUE(p.isVisible());
             EXPECT_EQ(Parametro24, QStringLiteral("1"));
             Tecla(p.EdClave, Qt::Key_Return);   // the keypad closed, Escape again
             Tecla(&p, Qt::Key_Escape);
             EXPECT_TRUE(p.isVisible());
             p.close();
         }},
    };
    size_t salida = 0;
    bool pagar = false;
    Formas::Guion<TFPagoPub>([&](TFPagoPub& p) {
        if (pagar) {
            Tecla(p.EdClave, Qt::Key_Return);
            p.BitBoleta->click();
            return;
        }
        salidas[salida].second(p);
        EXPECT_FALSE(p.isVisible()) << salidas[salida].first;
    });
    Consola(QStringLiteral("03"), [&](TFConsComanda& c) {
        QCoreApplication::processEvents();
        const QString lineas = c.StLDetalle->text();
        for (salida = 0; salida < salidas.size(); ++salida) {
            SCOPED_TRACE(salidas[salida].first);
            ASSERT_TRUE(c.BitImpBoleta->isEnabled());
            c.BitImpBoleta->click();   // "Cobra Consumo"
            EXPECT_EQ(Parametro24, QStringLiteral("0"));
            EXPECT_TRUE(c.isVisible());
            EXPECT_TRUE(c.BitImpBoleta->isEnabled());
            EXPECT_FALSE(c.BitNoCobra->isHidden());
            EXPECT_FALSE(c.StLDetalle->isHidden());
            EXPECT_EQ(c.StLDetalle->text(), lineas);
            EXPECT_EQ(EstadoMesa(QStringLiteral("03")), QStringLiteral("4"));
        }
        pagar = true;
        c.BitImpBoleta->click();
    });
    EXPECT_EQ(Parametro24, QStringLiteral("1"));
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 1);
    EXPECT_NE(EstadoMesa(QStringLiteral("03")), QStringLiteral("4"));
}

// The counter ticket says what the customer paid and what was handed back:
// cash of 20.000 for 11.800 gives 8.200; a card hands nothing back. The
// review opened from the counter screen reprints each sale with its own
// payment, whichever sale was charged last, and the next sale prints its own.
TEST_F(DiaCajero, ElValeDeMostradorYSuReimpresionDicenLoPagadoYElVuelto)
{
    int venta = 0;
    Formas::Guion<TFSelector>([](TFSelector&) { Parametro23 = QStringLiteral("1"); });
    Formas::Guion<TFPagoPub>([&venta](TFPagoPub& p) {
        if (venta == 1) {
            p.BitDebito->click();
        } else {
            for (QChar c : QString::fromLatin1(venta == 0 ? "20000" : "5000"))
                Tecla(p.EdClave, Qt::Key_0 + c.digitValue(), QString(c));
        }
        Tecla(p.EdClave, Qt::Key_Return);
        p.BitBoleta->click();
    });
    QByteArray reimpresos[2];
    Formas::Guion<TFVerVales>([&reimpresos](TFVerVales& v) {
        QCoreApplication::processEvents();
        ASSERT_EQ(v.DBGrid1->model()->rowCount(), 2);
        for (int fila = 0; fila < 2; ++fila) {
            v.DBGrid1->setCurrentIndex(v.DBGrid1->model()->index(fila, 3));
            QFile::remove(PathTemporal + QStringLiteral("/TMPARCHVAL.TXT"));
            v.btReimCta->click();
            reimpresos[fila] = Archivo(QStringLiteral("TMPARCHVAL.TXT"));
        }
        v.BitAcepta->click();
    });
    QByteArray vales[3];
    QString detallePago, auxPago1, auxPago2;
    Formas::Guion<TFHelpPubCons>([&](TFHelpPubCons& f) {
        for (venta = 0; venta < 3; ++venta) {
            if (venta == 2) {
                // The review from this screen, after the card sale.
                detallePago = DetallePago;
                auxPago1 = AuxPago1;
                auxPago2 = AuxPago2;
                Clave(QStringLiteral("3333"));
                f.BitVDirecta->click();
                EXPECT_EQ(DetallePago, detallePago);
                EXPECT_EQ(AuxPago1, auxPago1);
                EXPECT_EQ(AuxPago2, auxPago2);
            }
            QFile::remove(PathTemporal + QStringLiteral("/TMPARCHVAL.TXT"));
            if (venta == 0) {
                f.sPBClick(1);
                f.spTClick(2);   // POLLO ASADO CON ARROZ, 9.900
            }
            f.sPBClick(3);
            f.spTClick(1);       // BEBIDA LATA 350CC, 1.900
            f.BitOkClick();
            vales[venta] = Archivo(QStringLiteral("TMPARCHVAL.TXT"));
        }
        f.BitSalirClick();
    });
    MuestraForma<TFHelpPubCons>();
    const QByteArray efectivo = vales[0], tarjeta = vales[1];
    EXPECT_TRUE(efectivo.contains("Total..:      11.800.-")) << efectivo.toStdString();
    EXPECT_TRUE(efectivo.contains("Forma de Pago: Efectivo\r\n \r\n"
                                  "Pagado......:      20.000.-\r\n"
                                  "Vuelto......:       8.200.-\r\n"))
        << efectivo.toStdString();
    EXPECT_TRUE(tarjeta.contains("Forma de Pago: T/Debito\r\n \r\n"
                                 "Pagado......:       1.900.-\r\n"
                                 "Vuelto......:           0.-\r\n"))
        << tarjeta.toStdString();
    // The reprints: the same total and payment lines, byte for byte.
    const auto pago = [](const QByteArray& vale) {
        const qsizetype desde = vale.indexOf("Total..:");
        const qsizetype vuelto = vale.indexOf("Vuelto......:", desde);
        const qsizetype hasta = vuelto < 0 ? -1 : vale.indexOf("\r\n", vuelto);
        return desde < 0 || hasta < 0 ? QByteArray() : vale.mid(desde, hasta + 2 - desde);
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(pago(vales[i]).isEmpty()) << vales[i].toStdString();
        EXPECT_EQ(pago(reimpresos[i]).toStdString(), pago(vales[i]).toStdString()) << reimpresos[i].toStdString();
    }
    // The next sale prints its own payment.
    EXPECT_TRUE(vales[2].contains("Forma de Pago: Efectivo\r\n \r\n"
                                  "Pagado......:       5.000.-\r\n"
                                  "Vuelto......:       3.100.-\r\n"))
        << vales[2].toStdString();
}

// A table paid half in cash and half by card with its suggested tip, and
// reprinted from the review after another table was charged in cash: the
// reprint's totals and tip lines are its closing account's, byte for byte,
// and like that account it carries no payment block.
TEST_F(DiaCajero, LaReimpresionDeUnaMesaDiceLoDeSuCuentaTrasCobrarOtra)
{
    Formas::Guion<TFAplicaDescto>([](TFAplicaDescto& d) { d.BitSalir->click(); });
    bool mixto = true;
    Formas::Guion<TFPagoPub>([&mixto](TFPagoPub& p) {
        if (mixto) {
            PagaMitadEfectivoMitadTarjeta(p);
        } else {
            for (QChar c : QStringLiteral("50000"))
                Tecla(p.EdClave, Qt::Key_0 + c.digitValue(), QString(c));
            Tecla(p.EdClave, Qt::Key_Return);
        }
        p.BitBoleta->click();
    });
    const QString mesas[2] = {QStringLiteral("02"), QStringLiteral("03")};
    QByteArray cuentas[2];
    for (int i = 0; i < 2; ++i) {
        mixto = i == 0;
        ASSERT_EQ(AbreMesa(QStringLiteral("1"), mesas[i], QStringLiteral("4"), 2), ResultadoApertura::Abierta);
        Pide(mesas[i], i == 0 ? 1 : 3, 1);   // LOMO A LO POBRE; a can
        QFile::remove(PathTemporal + QStringLiteral("/TMPARCHVAL.TXT"));
        Consola(mesas[i], [](TFConsComanda& c) { c.BitImpCnta->click(); });   // "Imprime Cuenta"
        cuentas[i] = Archivo(QStringLiteral("TMPARCHVAL.TXT"));
        Consola(mesas[i], [](TFConsComanda& c) {
            QCoreApplication::processEvents();
            c.BitImpBoleta->click();   // "Cobra Consumo"
        });
        ASSERT_EQ(Cuenta(QStringLiteral("CierCmd")), i + 1) << Mensajes::TextosMostrados().join(u'|').toStdString();
    }
    EXPECT_EQ(EnteroTexto(Campo(QStringLiteral("CierCmd"), QStringLiteral("Salon;Numero"),
                                {QStringLiteral("1"), QStringLiteral("02")}, QStringLiteral("Propina"))),
              1290);

    QByteArray reimpresa;
    Formas::Guion<TFVerVales>([&reimpresa](TFVerVales& v) {
        QCoreApplication::processEvents();
        ASSERT_EQ(v.DBGrid1->model()->rowCount(), 2);
        v.DBGrid1->setCurrentIndex(v.DBGrid1->model()->index(0, 3));   // table 02
        QFile::remove(PathTemporal + QStringLiteral("/TMPARCHVAL.TXT"));
        v.btReimCta->click();
        reimpresa = Archivo(QStringLiteral("TMPARCHVAL.TXT"));
        v.BitCancelar->click();
    });
    Formas::Guion<TFCapVale>([](TFCapVale& d) {
        d.BitAcepta->click();
        d.BitCancelar->click();
    });
    const QString detallePago = DetallePago, auxPago1 = AuxPago1, auxPago2 = AuxPago2;
    ComandosMenu::Ejecuta(QStringLiteral("Chb121"));   // "Revisar Comandas Cerradas"
    EXPECT_EQ(DetallePago, detallePago);
    EXPECT_EQ(AuxPago1, auxPago1);
    EXPECT_EQ(AuxPago2, auxPago2);

    // From the rule after the lines to the cut: totals, tip, footer.
    const auto totales = [](const QByteArray& vale) {
        const qsizetype desde = vale.lastIndexOf(QByteArray(40, '-'));
        return desde < 0 ? QByteArray() : vale.mid(desde);
    };
    ASSERT_TRUE(cuentas[0].contains("Propina sugerida (10%):  1.290.-")) << cuentas[0].toStdString();
    ASSERT_FALSE(reimpresa.isEmpty());
    EXPECT_TRUE(reimpresa.contains(" 1 LOMO A LO POBRE             12.900\r\n")) << reimpresa.toStdString();
    EXPECT_EQ(totales(reimpresa).toStdString(), totales(cuentas[0]).toStdString());
    EXPECT_NE(totales(reimpresa), totales(cuentas[1]));
    EXPECT_FALSE(reimpresa.contains("Forma de Pago"));
    EXPECT_TRUE(reimpresa.contains(" -CIERRE CUENTA- ")) << reimpresa.toStdString();
}

}  // namespace
