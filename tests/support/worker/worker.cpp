// A second workstation for the tests: works on a data folder while the test
// process does too.
//   worker inserta <carpeta> <estacion> <n>: n operations, each taking a number
//       from the counter Param.Folio and inserting a row Mov with it, in one
//       transaction.
//   worker retiene <carpeta>: starts an operation, writes half of it, says
//       "LISTO" and waits to be killed.
//   worker confirmatarde <carpeta>: starts an operation, writes a row Mov
//       with the next folio (station "T"), says "LISTO" and commits a moment
//       and a half later.
//   worker arranca <carpeta>: starts as a program does on a data folder: its
//       tables completed and the data module opened.
//   worker conectado <carpeta>: starts as "arranca" does, says "LISTO" and
//       stays on the data folder until killed.
//   worker completa <carpeta;carpeta...>: says "LISTO", waits for the file
//       "ya" in the first folder (so several stations start together), then
//       completes each folder's tables as a starting program does.
//   worker abremesa <carpeta> <salon> <mesa> [junto]: opens that table as the
//       opening dialog does (waiter "1", 2 covers), taking its closing folio;
//       exits 0 when it opened it, 3 (printing why) when another station had
//       opened it first. With "junto" it first says "LISTO" and waits for the
//       file "ya" in the folder, so several stations tap the table together.
//   worker grabacomanda <programa> <datos> <salon> <mesa> <n> [lineas]: saves
//       n orders of one new line each (or of that many lines) on the table,
//       each line a product of its own (code "W" + process id + "-" + i, and
//       "-" + j for the lines after the first), saying "GRABADA i" after each.
//   worker reintenta <programa> <datos> <salon> <mesa>: says "LISTO", waits
//       for the file "ya" in the data folder, then saves orders of one line
//       each on the table (code "W" + process id + "-" + i) till the file
//       "fin" is there. An order the station says was not saved is sent
//       again, as the message tells the user to ("REINTENTO i"); each ends as
//       "GRABADA i", "DUDA i" when the station could not learn whether it was
//       saved, or "FALLA i" and the message.
//   worker abremesas <programa> <datos> <salon> <mesa;mesa...> <veces>: says
//       "LISTO", waits for the file "ya" in the data folder, then opens each
//       table and frees it again, that many times over, writing each opening's
//       closing folio on a line; exits 0 when every opening opened.
//   worker abretabla <programa> <datos> <tabla>: opens the table shared as
//       the screens do; refused, prints the message and the milliseconds the
//       refusal took, and exits 3.
// A program folder given to a verb is the station's: its settings name the
// data folder's server, if any.
//   worker abrecaja <datos> <cajero> <n>: says "LISTO", waits for the file
//       "ya" in the data folder, then opens the cashier's register n times as
//       the opening screen saves it, writing each opening folio on a line.
//   worker boleta <programa> <datos> <salon> <mesa> <carpeta> <paso> <caja>
//       <total>: charges the table's lines in cash with an electronic receipt
//       written into <carpeta>, says "LISTO" once the close has done the step
//       named (cierrepago.h) and waits there to be killed.
//   worker camino <programa> <datos> <salon> <mesas> <rondas> <caja>: says
//       "LISTO", waits for the file "ya" in the data folder, then for each
//       round and each table of the comma list opens the table, saves the
//       order of OrdenCamino, charges it in cash on the register with a
//       receipt and frees it, writing "VENTA <folio> <receipt> <total>".
//   worker cierra <programa> <datos> <salon> <mesa> <caja> <paso>: charges
//       the table's saved order as "camino" does and frees it. With a step of
//       the close (cierrepago.h) or "libre" (the close committed, the table not
//       yet freed) it says "LISTO" there and waits to be killed; with "azar" it
//       says "LISTO" as the close starts and goes on. Writes "HECHO <receipt>".
//   worker traspasa <datos> <destino> <articulo> <n>: says "LISTO", waits for
//       the file "ya" in the data folder, then n times transfers 1 of the
//       article from room 0 to that room through the transfer screen, writing
//       the folio of each transfer on a line, or "RECHAZO" and the messages
//       shown when one did not go through (exit 1).
//   worker tomaentrega <programa> <datos> <salon> <cajero>: says "LISTO",
//       waits for the file "ya" in the data folder, then takes the cashier's
//       lines of the salon's delivery hand-over area as the delivery screen
//       does, writing "TOMADA <codigo>" for each line it got.
#include "cash/aperturacaja.h"
#include "core/catalogo.h"
#include "core/cierre.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/cierrepago.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "core/sesion.h"
#include "tableservice/aperturamesa.h"
#include "../orden_camino.h"
#include "directsale/pedidodelivery.h"
#include "inventory/tfmnttraspbodega.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

void InsertaMovimiento(TTable& mov, qint64 folio, const QString& estacion, int parte)
{
    mov.Insert();
    mov.FieldByName("Folio") = folio;
    mov.FieldByName("Estacion") = estacion;
    mov.FieldByName("Parte") = parte;
    mov.Post();
}

// Says "LISTO" and waits (a minute at most) for the file "ya" in the folder.
void EsperaSenal(const QString& carpeta)
{
    std::printf("LISTO\n");
    std::fflush(stdout);
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(carpeta + QStringLiteral("/ya")) && espera.elapsed() < 60000)
        QThread::msleep(2);
}


// A station of its own on the data folder: its program folder, a temporary
// folder inside it, the data module open; receipts go to <programa>/dte.
struct EstacionTrabajo {
    EstacionTrabajo(const QString& programa, const QString& datos, const QString& caja)
        : temporal(programa + QStringLiteral("/trabajoXXXXXX"))
    {
        Mensajes::ActivaGuion(true);
        PathPrograma = programa;
        PathDatos = datos;
        PathTemporal = temporal.path();
        CreaDt1();
        CajaActual = caja;
        CodigoUsuario = caja;
        IVA = QStringLiteral("19");
        ImpBolPto = programa + QStringLiteral("/dte");
        QDir().mkpath(ImpBolPto);
    }
    ~EstacionTrabajo() { LiberaDt1(); }
    QTemporaryDir temporal;
};

// A station of the program folder (its settings name the data folder's
// server, if any) taking orders: a temporary folder inside it, the data
// module open and the order entry's work table.
struct EstacionComandas {
    EstacionComandas(const QString& programa, const QString& datos)
        : temporal(programa + QStringLiteral("/trabajoXXXXXX"))
    {
        Mensajes::ActivaGuion(true);
        AplicaServidorDatos(programa, datos);
        PathPrograma = programa;
        PathDatos = datos;
        PathTemporal = temporal.path();
        CreaDt1();
        lineas.DatabaseName = PathTemporal;
        lineas.TableName = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
        lineas.Open();
    }
    ~EstacionComandas()
    {
        lineas.Close();
        LiberaDt1();
    }
    QTemporaryDir temporal;
    TTable lineas;
};

// Waits to be killed.
[[noreturn]] void EsperaMuerte()
{
    std::printf("LISTO\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

// Charges the table's saved order in cash with a receipt, as the payment
// screen does for a table; the table is left paid.
BoletaEmitida CobraMesa(const QString& salon, const QString& mesa, const std::function<void()>& antes = {})
{
    SalonActual = salon;
    MesaActual = mesa;
    if (!UbicaMesa(salon, mesa))
        throw ECierreVenta(QStringLiteral("no existe la mesa"));
    FolioVenta = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
    CursorPropio lineas(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    lineas.tabla.SetRange({salon, mesa});
    qint64 total = 0;
    for (lineas.tabla.First(); !lineas.tabla.Eof(); lineas.tabla.Next())
        total += EnteroTexto(lineas.tabla.FieldByName(QStringLiteral("Total")).AsString());
    TipoVentaPago = QStringLiteral("3");
    CuentaSeparada = QStringLiteral("0");
    MontoDescuento = 0;
    DebitoEfe = double(total);
    DebitoChe = DebitoTar = DebitoDeb = DebitoOtd = DebitoRst = 0;
    DetallePago = QStringLiteral("01:%1:").arg(total);
    VentaBoleta venta;
    venta.aPago = QString::number(total);
    venta.totalBruto = double(total);
    venta.tipoDescuento = QStringLiteral("($)");
    venta.montoPagado = double(total);
    venta.lineas = &Dt1->TComanda;
    venta.documento = &lineas.tabla;
    if (antes)
        antes();
    return EmiteBoletaVenta(venta);
}

// "Cierra Mesa" on a paid table.
void LiberaMesaPagada(const QString& salon, const QString& mesa)
{
    TransaccionDatos t(PathDatos);
    SalonActual = salon;
    MesaActual = mesa;
    LimpiaMesa(EstadoMesa::Libre);
    t.Confirma();
}

}  // namespace

int main(int argc, char** argv)
{
    // A screen needs the widgets' application; the other verbs run without.
    const bool pantallas = argc > 1 && std::strcmp(argv[1], "traspasa") == 0;
    std::unique_ptr<QCoreApplication> aplicacion =
        pantallas ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *aplicacion;
    // A server run: the folders whose tables the test put on the server.
    for (const QByteArray& linea : qgetenv("TARVION_PRUEBA_CARPETAS_SERVIDOR").split('\n'))
        if (const int tab = linea.indexOf('\t'); tab > 0)
            CarpetaDatos::AsignaServidor(QFile::decodeName(linea.left(tab)), QString::fromUtf8(linea.mid(tab + 1)));
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;
    const QString carpeta = a[2];
    try {
        if (a[1] == QLatin1String("arranca")) {
            Mensajes::ActivaGuion(true);
            PathDatos = carpeta;
            CreaDt1();
            const bool bien = Dt1->TablasConError.isEmpty();
            if (!bien)
                std::fprintf(stderr, "%s\n", qPrintable(Dt1->TablasConError.join(QLatin1Char('\n'))));
            LiberaDt1();
            return bien ? 0 : 1;
        }
        if (a[1] == QLatin1String("conectado")) {
            Mensajes::ActivaGuion(true);
            PathDatos = carpeta;
            CreaDt1();
            EsperaMuerte();
        }
        if (a[1] == QLatin1String("completa")) {
            const QStringList carpetas = carpeta.split(QLatin1Char(';'));
            EsperaSenal(carpetas.first());
            for (const QString& c : carpetas)
                CompletaCarpetaDatos(c);
            return 0;
        }
        if (a[1] == QLatin1String("abremesas") && a.size() >= 7) {
            Mensajes::ActivaGuion(true);
            AplicaServidorDatos(carpeta, a[3]);
            PathPrograma = carpeta;
            PathDatos = a[3];
            CreaDt1();
            EsperaSenal(PathDatos);
            bool bien = true;
            const QStringList mesas = a[5].split(QLatin1Char(';'));
            for (int v = 0, veces = a[6].toInt(); v < veces; ++v)
                for (const QString& mesa : mesas) {
                    bien &= AbreMesa(a[4], mesa, QStringLiteral("1"), 2) == ResultadoApertura::Abierta;
                    SalonActual = a[4];
                    MesaActual = mesa;
                    bien &= UbicaMesaActual();
                    std::printf("%s\n", qPrintable(Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString()));
                    LimpiaMesa(QStringLiteral("0"));
                }
            std::fflush(stdout);
            LiberaDt1();
            return bien ? 0 : 1;
        }
        if (a[1] == QLatin1String("abretabla") && a.size() >= 5) {
            AplicaServidorDatos(carpeta, a[3]);
            TTable t;
            QElapsedTimer reloj;
            reloj.start();
            try {
                AbreTabla(&t, a[4], a[3], 0);
            } catch (const EDatabaseError& e) {
                std::printf("%s\n%lld\n", qPrintable(e.mensaje()), static_cast<long long>(reloj.elapsed()));
                return 3;
            }
            return 0;
        }
        if (a[1] == QLatin1String("grabacomanda") && a.size() >= 7) {
            EstacionComandas estacion(carpeta, a[3]);
            TTable& lineas = estacion.lineas;
            const QString prefijo = QStringLiteral("W%1-").arg(QCoreApplication::applicationPid());
            const int n = a[6].toInt();
            const int porPedido = a.size() >= 8 ? std::max(1, a[7].toInt()) : 1;
            for (int i = 0; i < n; ++i) {
                while (!lineas.IsEmpty()) {
                    lineas.First();
                    lineas.Delete();
                }
                for (int j = 0; j < porPedido; ++j) {
                    lineas.Insert();
                    lineas.FieldByName("Loaded") = "2";
                    lineas.FieldByName("Menu") = "2";
                    lineas.FieldByName("Secuencia") = j + 1;
                    lineas.FieldByName("Codigo") =
                        prefijo + QString::number(i) + (j > 0 ? QStringLiteral("-%1").arg(j) : QString());
                    lineas.FieldByName("Cantidad") = "1";
                    lineas.FieldByName("Precio") = "1000";
                    lineas.FieldByName("Consumo") = "1000";
                    lineas.Post();
                }
                GrabaComandaMesa(lineas, a[4], a[5], QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
                std::printf("GRABADA %d\n", i);
                std::fflush(stdout);
            }
            return 0;
        }
        if (a[1] == QLatin1String("reintenta") && a.size() >= 6) {
            EstacionComandas estacion(carpeta, a[3]);
            TTable& lineas = estacion.lineas;
            EsperaSenal(PathDatos);
            const QString prefijo = QStringLiteral("W%1-").arg(QCoreApplication::applicationPid());
            for (int i = 0; !QFile::exists(PathDatos + QStringLiteral("/fin")); ++i) {
                QElapsedTimer reloj;
                reloj.start();
                for (;;) {
                    // The order as the screen still holds it.
                    while (!lineas.IsEmpty()) {
                        lineas.First();
                        lineas.Delete();
                    }
                    lineas.Insert();
                    lineas.FieldByName("Loaded") = "2";
                    lineas.FieldByName("Menu") = "2";
                    lineas.FieldByName("Secuencia") = 1;
                    lineas.FieldByName("Codigo") = prefijo + QString::number(i);
                    lineas.FieldByName("Cantidad") = "1";
                    lineas.FieldByName("Precio") = "1000";
                    lineas.FieldByName("Consumo") = "1000";
                    lineas.Post();
                    try {
                        GrabaComandaMesa(lineas, a[4], a[5], QStringLiteral("0"), QStringLiteral("0"),
                                         QStringLiteral("0"));
                        std::printf("GRABADA %d\n", i);
                        break;
                    } catch (const EDatabaseError& e) {
                        const QString m = e.mensaje();
                        if (m.contains(QStringLiteral("vuelva a intentar")) && reloj.elapsed() < 60000) {
                            std::printf("REINTENTO %d\n", i);
                            std::fflush(stdout);
                            QThread::msleep(100);
                            continue;
                        }
                        const bool duda = m.contains(QStringLiteral("Revise si la operacion ya aparece grabada"));
                        std::printf(duda ? "DUDA %d\n" : "FALLA %d %s\n", i,
                                    qPrintable(QString(m).replace(QLatin1Char('\n'), QLatin1Char(' '))));
                        break;
                    }
                }
                std::fflush(stdout);
            }
            return 0;
        }
        if (a[1] == QLatin1String("traspasa") && a.size() >= 6) {
            Mensajes::ActivaGuion(true);
            QTemporaryDir temporal;
            PathDatos = carpeta;
            PathTemporal = temporal.path();
            CreaDt1();
            EsperaSenal(carpeta);
            bool bien = true;
            for (int i = 0, n = a[5].toInt(); i < n; ++i) {
                TFMntTraspBodega f(nullptr);
                f.FormActivate();
                f.EdDestino->setText(a[3]);
                f.ValidaBodega(false);
                f.EdNota->setText(QStringLiteral("REPOSICION"));
                f.AgregaLinea();
                f.CargaArticulo(a[4]);
                f.FijaCantidad(QStringLiteral("1"));
                Mensajes::LimpiaGuion();
                f.BitTraspasaClick();
                const QStringList avisos = Mensajes::TextosMostrados();
                if (avisos.isEmpty() && f.Temporal().IsEmpty()) {
                    std::printf("%s\n", qPrintable(f.TempCabe().FieldByName(QStringLiteral("Folio")).AsString()));
                } else {
                    bien = false;
                    std::printf("RECHAZO %s\n", qPrintable(avisos.join(QLatin1Char('|'))));
                }
                std::fflush(stdout);
            }
            LiberaDt1();
            return bien ? 0 : 1;
        }
        if (a[1] == QLatin1String("abrecaja") && a.size() >= 5) {
            Mensajes::ActivaGuion(true);
            PathDatos = carpeta;
            CreaDt1();
            std::printf("LISTO\n");
            std::fflush(stdout);
            QElapsedTimer espera;
            espera.start();
            while (!QFile::exists(carpeta + QStringLiteral("/ya")) && espera.elapsed() < 60000)
                QThread::msleep(2);
            DatosAperturaCaja d;
            d.cajero = a[3];
            d.debito = 1000;
            d.montos[4] = 1000;
            bool bien = true;
            for (int i = 0, n = a[4].toInt(); i < n; ++i) {
                QString folio;
                bien &= GrabaAperturaCaja(d, LeeEstadoCaja(d.cajero), folio) == ResultadoAperturaCaja::Grabada;
                std::printf("%s\n", qPrintable(folio));
            }
            std::fflush(stdout);
            LiberaDt1();
            return bien ? 0 : 1;
        }
        if (a[1] == QLatin1String("boleta") && a.size() >= 10) {
            Mensajes::ActivaGuion(true);
            PathPrograma = carpeta;
            PathDatos = a[3];
            QTemporaryDir temporal(carpeta + QStringLiteral("/trabajoXXXXXX"));
            PathTemporal = temporal.path();
            CreaDt1();
            SalonActual = a[4];
            MesaActual = a[5];
            ImpBolPto = a[6];
            CajaActual = a[8];
            TipoVentaPago = QStringLiteral("3");
            CuentaSeparada = QStringLiteral("0");
            IVA = QStringLiteral("19");
            const double total = a[9].toDouble();
            DebitoEfe = total;
            DetallePago = QStringLiteral("01:%1:").arg(a[9]);
            const QString paso = a[7];
            CierrePago::FijaGancho([paso](const QString& hecho) {
                if (hecho != paso)
                    return;
                std::printf("LISTO\n");
                std::fflush(stdout);
                for (;;)
                    QThread::sleep(1);
            });
            CursorPropio lineas(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
            lineas.tabla.SetRange({SalonActual, MesaActual});
            VentaBoleta venta;
            venta.aPago = a[9];
            venta.totalBruto = total;
            venta.tipoDescuento = QStringLiteral("($)");
            venta.montoPagado = total;
            venta.lineas = &Dt1->TComanda;
            venta.documento = &lineas.tabla;
            EmiteBoletaVenta(venta);
            LiberaDt1();
            return 0;
        }
        if (a[1] == QLatin1String("camino") && a.size() >= 8) {
            EstacionTrabajo estacion(carpeta, a[3], a[7]);
            EsperaSenal(PathDatos);
            TTable lineas;
            lineas.DatabaseName = PathTemporal;
            lineas.TableName = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
            lineas.Open();
            const QString salon = a[4];
            for (int r = 0, n = a[6].toInt(); r < n; ++r) {
                for (const QString& mesa : a[5].split(QLatin1Char(','))) {
                    if (AbreMesa(salon, mesa, QStringLiteral("4"), 2) != ResultadoApertura::Abierta) {
                        std::fprintf(stderr, "No se abrio la mesa %s\n", qPrintable(mesa));
                        return 1;
                    }
                    UbicaMesa(salon, mesa);
                    const QString folio = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
                    LlenaOrdenCamino(lineas);
                    GrabaComandaMesa(lineas, salon, mesa, QStringLiteral("0"), QString(), QStringLiteral("0"));
                    const BoletaEmitida b = CobraMesa(salon, mesa);
                    LiberaMesaPagada(salon, mesa);
                    std::printf("VENTA %s %s %s\n", qPrintable(folio), qPrintable(b.numero),
                                qPrintable(DetallePago.section(QLatin1Char(':'), 1, 1)));
                }
            }
            std::fflush(stdout);
            return 0;
        }
        if (a[1] == QLatin1String("tomaentrega") && a.size() >= 6) {
            EstacionTrabajo estacion(carpeta, a[3], a[5]);
            TTable lineas;
            lineas.DatabaseName = PathTemporal;
            lineas.TableName = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
            lineas.Open();
            EsperaSenal(PathDatos);
            TomaLineasEntrega(a[4], a[5], 0, lineas);
            for (lineas.First(); !lineas.Eof(); lineas.Next())
                std::printf("TOMADA %s\n", qPrintable(lineas.FieldByName(QStringLiteral("Codigo")).AsString()));
            std::fflush(stdout);
            return 0;
        }
        if (a[1] == QLatin1String("cierra") && a.size() >= 8) {
            EstacionTrabajo estacion(carpeta, a[3], a[6]);
            const QString paso = a[7];
            if (paso != QLatin1String("azar") && paso != QLatin1String("libre"))
                CierrePago::FijaGancho([paso](const QString& hecho) {
                    if (hecho == paso)
                        EsperaMuerte();
                });
            const BoletaEmitida b = CobraMesa(a[4], a[5], [&paso] {
                if (paso == QLatin1String("azar")) {
                    std::printf("LISTO\n");
                    std::fflush(stdout);
                }
            });
            if (paso == QLatin1String("libre"))
                EsperaMuerte();
            LiberaMesaPagada(a[4], a[5]);
            std::printf("HECHO %s\n", qPrintable(b.numero));
            std::fflush(stdout);
            return 0;
        }
        if (a[1] == QLatin1String("abremesa") && a.size() >= 5) {
            Mensajes::ActivaGuion(true);
            PathDatos = carpeta;
            CreaDt1();
            if (a.size() >= 6 && a[5] == QLatin1String("junto"))
                EsperaSenal(carpeta);
            const ResultadoApertura r = AbreMesa(a[3], a[4], QStringLiteral("1"), 2);
            LiberaDt1();
            if (r == ResultadoApertura::YaAbierta) {
                std::printf("%s\n", qPrintable(TextoMesaYaAbierta));
                return 3;
            }
            return r == ResultadoApertura::Abierta ? 0 : 1;
        }
        TTable mov;
        mov.DatabaseName = carpeta;
        mov.TableName = QStringLiteral("Mov");
        mov.Open();
        if (a[1] == QLatin1String("inserta") && a.size() >= 5) {
            const int n = a[4].toInt();
            for (int i = 0; i < n; ++i) {
                TransaccionDatos t(carpeta);
                const qint64 folio = TomaContador(carpeta, QStringLiteral("Param"), QStringLiteral("Folio"));
                InsertaMovimiento(mov, folio, a[3], 1);
                InsertaMovimiento(mov, folio, a[3], 2);
                t.Confirma();
            }
            return 0;
        }
        if (a[1] == QLatin1String("confirmatarde")) {
            TransaccionDatos t(carpeta);
            const qint64 folio = TomaContador(carpeta, QStringLiteral("Param"), QStringLiteral("Folio"));
            InsertaMovimiento(mov, folio, QStringLiteral("T"), 1);
            std::printf("LISTO\n");
            std::fflush(stdout);
            QThread::msleep(1500);
            t.Confirma();
            return 0;
        }
        if (a[1] == QLatin1String("retiene")) {
            TransaccionDatos t(carpeta);
            const qint64 folio = TomaContador(carpeta, QStringLiteral("Param"), QStringLiteral("Folio"));
            InsertaMovimiento(mov, folio, QStringLiteral("R"), 1);
            std::printf("LISTO\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
    } catch (const EDatabaseError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
