// The road of one table order as a restaurant runs it, through the real
// screens: the cashier logs in on the demo installation, opens his register,
// goes into "Comandas", opens a table with a waiter and covers, orders, sends
// the order, prints the pre-bill and charges it half in cash and half by
// credit card with a receipt. Then every effect is checked where it landed.
#include "camino.h"

#include "core/tfmainmenu.h"
#include "core/tfpasworddlgnum.h"
#include "cash/tfingcajainicial.h"
#include "payment/tfaplicadescto.h"
#include "payment/tfpagopub.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfcomentario.h"
#include "tableservice/tfconscomanda.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/tfmapa1024x768.h"
#include "tableservice/tfreservamesa.h"
#include "tableservice/tfselecprecios.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace {

class CaminoCompleto : public PruebaCamino {
protected:
    void SetUp() override
    {
        PruebaCamino::SetUp();
        qputenv("TARVION_HOME", DirPrograma().toLocal8Bit());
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
    // A tap on one of the register screen's boxes, then the digits on its keypad.
    static void TecleaCaja(TFIngCajaInicial& f, const QString& letra, const QString& digitos)
    {
        QLabel* caja = f.Caja(letra);
        QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), caja->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(caja, &clic);
        f.BitBtnSup->click();
        for (QChar c : digitos)
            f.findChild<QPushButton*>(QStringLiteral("BitBtn") + c)->click();
    }
    template <class Forma>
    static void Teclas(Forma& f, const QString& digitos)
    {
        for (QChar c : digitos)
            f.template findChild<QPushButton*>(QStringLiteral("BitBtn") + c)->click();
    }
    static QByteArray Archivo(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A ticket with its clock readings masked.
    // A literal with its NUL bytes.
    template <std::size_t N>
    static QByteArray Bytes(const char (&s)[N])
    {
        return QByteArray(s, N - 1);
    }
    static QByteArray SinHora(const QByteArray& bytes)
    {
        static const QRegularExpression hora(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
        static const QRegularExpression fecha(QStringLiteral("\\d\\d/\\d\\d/\\d\\d\\d\\d"));
        static const QRegularExpression dia(QStringLiteral("Fecha: [A-Za-z\\xe1\\xe9]+,"));
        return QString::fromLatin1(bytes)
            .replace(hora, QStringLiteral("HH:MM:SS"))
            .replace(fecha, QStringLiteral("DD/MM/AAAA"))
            .replace(dia, QStringLiteral("Fecha: DIA,"))
            .toLatin1();
    }

    std::unique_ptr<TFMainMenu> menu_;
};

TEST_F(CaminoCompleto, UnaMesaDeLaAperturaAlCobro)
{
    // ---- start-up and the cashier's login
    menu_ = std::make_unique<TFMainMenu>();
    TFMainMenu& menu = *menu_;
    Clave(QStringLiteral("3333"));
    menu.FormActivate();
    ASSERT_EQ(menu.SesionIniciada, 1);
    ASSERT_EQ(CajaActual, QStringLiteral("3"));
    const QString folioMesa = Parametro(QStringLiteral("Folio"));
    const QString numeroBoleta = Parametro(QStringLiteral("Boleta"));
    const Existencias antes = LeeExistencias();

    // ---- the register
    Clave(QStringLiteral("3333"));
    bool cajaAbierta = false;
    Formas::Guion<TFIngCajaInicial>([&](TFIngCajaInicial& f) {
        TecleaCaja(f, QStringLiteral("1"), QStringLiteral("40000"));
        f.BitAcepta->click();
        cajaAbierta = f.BitF5->isEnabled();
    });
    menu.Item(QStringLiteral("Chb54"))->trigger();
    ASSERT_TRUE(cajaAbierta) << Mensajes::TextosMostrados().join(u'|').toStdString();
    ASSERT_TRUE(CajeroConCajaAbierta(QStringLiteral("3")));

    // ---- "Comandas": the map, a free table, the opening dialog
    int vecesMapa = 0;
    QString estadoAbierta, estadoEnviado, estadoPreCuenta, consumoMesa;
    QStringList guardadas;
    bool enviado = false, preCuenta = false, pagado = false;
    Formas::Guion<TFReservaMesa>([](TFReservaMesa& f) {
        Teclas(f, QStringLiteral("4"));
        f.stPersonasClick();
        Teclas(f, QStringLiteral("3"));
        f.BitBtnEnter->click();
    });
    // Order entry: a dish with a recipe, one whose recipe has a sub-recipe,
    // the pizza in its second size with a comment, and a drink for the bar.
    Formas::Guion<TFSelecPrecios>([](TFSelecPrecios& s) { s.sPVal[1]->click(); });
    Formas::Guion<TFComentario>([](TFComentario& c) {
        c.sP[0]->click();
        c.BitOk->click();
    });
    Formas::Guion<TFHelpPub>([&](TFHelpPub& p) {
        emit p.sCat[0]->pulsada();   // "Preparados"
        for (int tile : {1, 3, 4})   // 400001, 400003, 300001
            emit p.st[tile - 1]->pulsada();
        p.btComentario->click();
        emit p.sCat[2]->pulsada();   // "Bebidas"
        emit p.st[0]->pulsada();     // 100001
        p.BitOk->click();
        enviado = true;
    });
    // The pre-bill offers a discount: none is given.
    Formas::Guion<TFAplicaDescto>([](TFAplicaDescto& d) { d.BitSalir->click(); });
    Formas::Guion<TFPagoPub>([&](TFPagoPub& p) {
        // What "Imprime comanda y sale" left on the table.
        CursorPropio c(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
        c.tabla.SetRange({QStringLiteral("1"), QStringLiteral("05")});
        for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
            guardadas << c.tabla.FieldByName(QStringLiteral("Codigo")).AsString() + u'|' +
                             c.tabla.FieldByName(QStringLiteral("Descrip")).AsString() + u'|' +
                             c.tabla.FieldByName(QStringLiteral("Cantidad")).AsString() + u'|' +
                             c.tabla.FieldByName(QStringLiteral("Total")).AsString();
        consumoMesa = Campo(QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"),
                            {QStringLiteral("1"), QStringLiteral("05")}, QStringLiteral("Consumo"));
        p.BitQuitaProp->click();
        PagaMitadEfectivoMitadTarjeta(p);
        p.BitBoleta->click();
        pagado = Parametro24 == u"1";
    });
    Formas::Guion<TFConsComanda>([&](TFConsComanda& c) {
        QCoreApplication::processEvents();
        if (!enviado) {
            c.BitModifica->click();   // "Buscar": the table was opened on the tap before
            return;
        }
        if (c.result() == QDialog::Accepted)
            return;
        if (!preCuenta) {
            c.BitImpCnta->click();   // "Imprime Cuenta"
            preCuenta = true;
            return;
        }
        c.BitImpBoleta->click();     // "Cobra Consumo"
    });
    Formas::Guion<TFMapa1024x768>([&](TFMapa1024x768& m) {
        ++vecesMapa;
        m.PinchoSalon(1);
        emit m.Panel[5]->pulsada();   // the free table: the opening dialog
        estadoAbierta = EstadoMesa(QStringLiteral("05"));
        emit m.Panel[5]->pulsada();   // its console, and order entry from it
        estadoEnviado = EstadoMesa(QStringLiteral("05"));
        emit m.Panel[5]->pulsada();   // the console again: the pre-bill
        estadoPreCuenta = EstadoMesa(QStringLiteral("05"));
        emit m.Panel[5]->pulsada();   // and once more, to charge
        m.BitSalir->click();
    });
    Clave(QStringLiteral("3333"));
    menu.SpbFacturas->click();
    ASSERT_EQ(vecesMapa, 1) << Mensajes::TextosMostrados().join(u'|').toStdString();
    ASSERT_TRUE(enviado);
    ASSERT_TRUE(preCuenta);
    // Nothing went wrong on the way: the one box is the register's.
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{QStringLiteral("Datos grabados con exito. Si desea puede imprimir esta caja.")});
    EXPECT_EQ(estadoAbierta, QStringLiteral("1"));
    EXPECT_EQ(estadoEnviado, QStringLiteral("1"));
    EXPECT_EQ(estadoPreCuenta, QStringLiteral("4"));
    // The order as sent: the comment is a line of its own after the pizza,
    // whose code carries the size and the comment mark.
    EXPECT_EQ(guardadas, (QStringList{QStringLiteral("**c/4|_ SIN SAL_|0|0"), QStringLiteral("100001|BEBIDA LATA 350CC|1|1900"),
                                      QStringLiteral("400001|LOMO A LO POBRE|1|12900"),
                                      QStringLiteral("400003|ARROZ CON SALSA DE TOMATE|1|6500"),
                                      QStringLiteral("ME300001C/0|(MEDIANA) PIZZA NAPOLITANA|1|10900")}));
    EXPECT_EQ(consumoMesa, QStringLiteral("32200"));
    ASSERT_TRUE(pagado) << Formas::FormasMostradas().join(u' ').toStdString() << " / "
                        << Mensajes::TextosMostrados().join(u'|').toStdString();

    // ---- the tickets
    const QString folio = RellenaCeros(folioMesa, 8);
    const QString tmp = DirTemporal();
    // Kitchen dishes go to printer 3 ("Cocina"), the drink to printer 2 ("Bar").
    const auto comanda = [](const char* impresora, std::initializer_list<const char*> lineas) {
        QByteArray b = Bytes("\x1b!\x05" "Fecha Apta.: DD/MM/AAAA\r\nFecha: DIA, DD/MM/AAAA\r\nHora:  HH:MM:SS\r\n"
                             "\x1b" "E\x00\x1b!\x08Garzon: GARZON UNO               \r\n"
                             "\x1b!\x05\x1b!\x08\x1b!\x10   C O M A N D A - ");
        b += impresora;
        b += Bytes("\r\n\x1b!     Mesa: 05\r\n\x1b!\x00\x1b!\x08\x1b" "E\x00 \r\n"
                   "Personas: 3     Salon: Salon Principal\r\n--------------------------------\r\n\x1b!\x05");
        for (const char* l : lineas) {
            b += Bytes("\x1b!\x05\x1b" "E\x00\x1b!\x08\x1b!\x10");
            b += l;
            b += "\r\n";
        }
        b += Bytes("----------------------------------------\r\n\x1b!\x08\x1b" "E\x00");
        for (int i = 0; i < 10; ++i)
            b += "  \r\n";
        return b + "\x1dV1\r\n";
    };
    EXPECT_EQ(SinHora(Archivo(tmp + QStringLiteral("/TMPARCHCO2.TXT"))),
              comanda("Cocina", {" 1 LOMO A LO POBRE", " 1 ARROZ CON SALSA DE TOMATE", " 1 (MEDIANA) PIZZA NAPOLITAN",
                                 "_ SIN SAL_"}));
    EXPECT_EQ(SinHora(Archivo(tmp + QStringLiteral("/TMPARCHCOS.TXT"))), comanda("Bar", {" 1 BEBIDA LATA 350CC"}));
    // The pre-bill, on the ticket printer and kept for reprinting.
    const QByteArray precuenta = SinHora(Archivo(tmp + QStringLiteral("/TMPARCHVAL.TXT")));
    for (const char* linea :
         {"\x1b!\x10\x1b! -CIERRE CUENTA- \r\n    " , "    Mesa: 05\r\n", "Cajero: CAJERO UNO               \r\n",
          " 1 LOMO A LO POBRE             12.900\r\n", " 1 ARROZ CON SALSA DE TOMATE    6.500\r\n",
          " 1 (MEDIANA) PIZZA NAPOLITANA  10.900\r\n", " 1 BEBIDA LATA 350CC            1.900\r\n",
          "Total..:      32.200.-\r\n", "Propina sugerida (10%):  3.220.-\r\n", "Total + Propina...:      35.420.-\r\n"})
        EXPECT_TRUE(precuenta.contains(linea)) << linea << "\n" << precuenta.toStdString();
    EXPECT_TRUE(precuenta.contains(("-CIERRE CUENTA- \r\n    " + folio + "\r\n").toLatin1()));
    EXPECT_EQ(Archivo(tmp + QStringLiteral("/ULTIMOVALE.PRN")), Archivo(tmp + QStringLiteral("/TMPARCHVAL.TXT")));

    // ---- the table and its order
    EXPECT_EQ(EstadoMesa(QStringLiteral("05")), QStringLiteral("6"));   // CierraAutoMesa "0": paid
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"),
                     {QStringLiteral("1"), QStringLiteral("05")}),
              0);
    // ---- the counters
    EXPECT_EQ(EnteroTexto(Parametro(QStringLiteral("Folio"))), EnteroTexto(folioMesa) + 1);
    EXPECT_EQ(EnteroTexto(Parametro(QStringLiteral("Boleta"))), EnteroTexto(numeroBoleta) + 1);

    // ---- the closed order
    const qint64 total = 12900 + 6500 + 10900 + 1900;
    TTable cier;
    AbreTabla(&cier, QStringLiteral("CierCmd"), PathDatos, 0);
    ASSERT_EQ(cier.RecordCount(), 1);
    cier.First();
    EXPECT_EQ(cier.FieldByName(QStringLiteral("Salon")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(cier.FieldByName(QStringLiteral("Numero")).AsString(), QStringLiteral("05"));
    EXPECT_EQ(EnteroTexto(cier.FieldByName(QStringLiteral("FolioCierre")).AsString()), EnteroTexto(folio));
    EXPECT_EQ(cier.FieldByName(QStringLiteral("Garzon")).AsString(), QStringLiteral("4"));
    EXPECT_EQ(cier.FieldByName(QStringLiteral("Cajero")).AsString(), QStringLiteral("3"));
    EXPECT_EQ(EnteroTexto(cier.FieldByName(QStringLiteral("Total")).AsString()), total);
    EXPECT_EQ(cier.FieldByName(QStringLiteral("FPago")).AsString(),
              QStringLiteral("01:%1:02:0:03:%2:04:0:09:0:").arg(total / 2).arg(total - total / 2));
    QStringList cerradas;
    {
        TTable det;
        AbreTabla(&det, QStringLiteral("DetCierCmd"), PathDatos, 0);
        for (det.First(); !det.Eof(); det.Next())
            cerradas << det.FieldByName(QStringLiteral("Codigo")).AsString() + u'x' +
                            det.FieldByName(QStringLiteral("Cantidad")).AsString();
    }
    cerradas.sort();
    // Each product under its own code; the comment is not a sale line.
    EXPECT_EQ(cerradas, (QStringList{QStringLiteral("100001x1"), QStringLiteral("300001x1"), QStringLiteral("400001x1"),
                                     QStringLiteral("400003x1")}));

    // ---- the receipt
    const QString documento = RellenaCeros(numeroBoleta, 8);
    EXPECT_EQ(EnteroTexto(Campo(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"),
                                {QStringLiteral("BOL"), QString(), QString(), documento}, QStringLiteral("Total"))),
              total);
    const QString xml = tmp + QStringLiteral("/B") + QString::number(EnteroTexto(numeroBoleta)) + QStringLiteral(".XML");
    EXPECT_TRUE(QFile::exists(xml)) << xml.toStdString();
    EXPECT_EQ(Xmllint(xml), QString());
    EXPECT_TRUE(Archivo(xml).contains(QByteArray("<MntTotal>") + QByteArray::number(total) + "</MntTotal>"))
        << Archivo(xml).toStdString();

    // ---- the register, by payment form
    EXPECT_EQ(EnteroTexto(CampoCaja(QStringLiteral("DebitoEfe"))), total / 2);
    EXPECT_EQ(EnteroTexto(CampoCaja(QStringLiteral("DebitoTar"))), total - total / 2);
    EXPECT_EQ(EnteroTexto(CampoCaja(QStringLiteral("VentaDia"))), total);
    EXPECT_EQ(EnteroTexto(CampoCaja(QStringLiteral("Debito"))), 40000);   // the opening
    for (const char* c : {"DebitoChe", "DebitoDeb", "DebitoOtd"})
        EXPECT_EQ(EnteroTexto(CampoCaja(QLatin1String(c))), 0) << c;

    // ---- stock and kardex: every article of the recipes, the sub-recipe and the drink
    const Existencias despues = LeeExistencias();
    // 400001; 400003 with its sauce SUB001; the pizza's second size; one can.
    // Stock and kardex both in detail units.
    const struct {
        const char* articulo;
        double cantidad;
    } consumos[] = {{"ART001", 250}, {"ART002", 300},      {"ART008", 2},
                    {"ART006", 60 + 40}, {"ART004", 200}, {"ART003", 150 + 200},
                    {"ART007", 10},  {"100001", 1}};
    std::map<QString, double> consumo;
    for (const auto& c : consumos) {
        const QString articulo = QLatin1String(c.articulo);
        consumo[articulo] = c.cantidad;
        EXPECT_NEAR(antes.at(articulo) - despues.at(articulo), c.cantidad, 1e-6) << c.articulo;
        EXPECT_NEAR(SalidasKardex(articulo), c.cantidad, 1e-6) << c.articulo;
    }
    EXPECT_EQ(Cuenta(QStringLiteral("Kardex")), 4 + 4 + 1 + 1);
    for (const auto& [articulo, existencia] : despues) {
        if (!consumo.count(articulo)) {
            EXPECT_DOUBLE_EQ(existencia, antes.at(articulo)) << articulo.toStdString();
        }
    }
}

}  // namespace
