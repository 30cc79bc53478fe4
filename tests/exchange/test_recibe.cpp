#include "cash/aperturacaja.h"
#include "cash/cierrecaja.h"
#include "cash/cierrediario.h"
#include "cash/movcaja.h"
#include "core/caja_base.h"
#include "core/cierre.h"
#include "core/comandosmenu.h"
#include "core/consultascaja.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "exchange/envio.h"
#include "exchange/formatosenvio.h"
#include "exchange/recepcion.h"
#include "exchange/tfrecive.h"
#include "platform/codificacion.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "support/filas_prueba.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

const QDate kHoyRecibe(2024, 3, 8);
const char* const kTablas[] = {"CierCmd", "DetCierCmd", "CierCmdVtaD", "DetCierCmdVtaD", "CierCmdDlvry",
                               "DetCierCmdDlvry", "Facturas", "DetFact", "Clientes", "Proveedor", "Doctos", "Caja"};

QString Campo(const QString& tabla, const QString& indice, const QVariantList& llave, const QString& campo)
{
    CursorPropio c(PathDatos, tabla, indice);
    return c.tabla.FindKey(llave) ? c.tabla.FieldByName(campo).AsString() : QStringLiteral("<no existe>");
}

// Every row of the exchanged tables, as one digest.
QByteArray Huella()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* tabla : kTablas) {
        TTable t;
        AbreTabla(&t, QString::fromLatin1(tabla), PathDatos, 0);
        for (t.First(); !t.Eof(); t.Next())
            for (int i = 0; i < t.FieldCount(); ++i)
                h.addData(t.Fields(i).AsString().toUtf8() + '\x1f');
    }
    return h.result();
}

// A record of the layout as the send writes it: the values given, the
// other fields empty, each closed by ";".
QByteArray Registro(const char* sufijo, const QList<QByteArray>& valores)
{
    const FormatoEnvio* f = BuscaFormatoEnvio(QString::fromLatin1(sufijo));
    QByteArray r;
    for (size_t i = 0; i < f->campos.size(); ++i)
        r += (i < size_t(valores.size()) ? valores[int(i)] : QByteArray()) + ';';
    return r + "\r\n";
}

void Escribe(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

class Recibe : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        RelojVenta::FijaHoy([] { return kHoyRecibe; });
        PathRecive = DirDatos() + "/Recive";
        QDir().mkpath(PathRecive);
    }
    void TearDown() override
    {
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }
    // Branch 02's day as its send writes it, then taken out of this folder:
    // closed sales; two receipts as the payment close registers them (no
    // RUT, no CodAux), one of a delivery, with the card payment's document;
    // a customer saved without CodAux, whose invoice carries none either,
    // and one whose Giro holds a control character; a register.
    void ArchivosDelLocal02()
    {
        AgregaFilaPrueba("CierCmd", {{"Salon", "1"}, {"Numero", "05"}, {"NCierre", 2}, {"Fecha", kHoyRecibe}, {"Total", "12500"}});
        AgregaFilaPrueba("DetCierCmdVtaD", {{"Folio", "00000077"}, {"Fecha", kHoyRecibe}, {"Codigo", "400001"}, {"Secuencia", 1},
                                {"Total", "6000"}, {"FecUpD", kHoyRecibe}});
        AgregaFilaPrueba("DetFact", {{"TipoDoc", "FAC"}, {"Rut", "77"}, {"CodAux", "0"}, {"Numero", "00000010"},
                         {"Secuencia", 1}, {"Cantidad", 12.5}, {"FechaEmi", kHoyRecibe}, {"FecUpD", kHoyRecibe}});
        AgregaFilaPrueba("Clientes", {{"Codigo", "5555"}, {"CodAux", "0"}, {"Nombre", "DEL 02"}, {"FecUpD", kHoyRecibe}});
        AgregaFilaPrueba("Clientes", {{"Codigo", "7777"}, {"Nombre", QString::fromUtf8("PANADERÍA SUR")}, {"FecUpD", kHoyRecibe}});
        AgregaFilaPrueba("Clientes", {{"Codigo", "8888"}, {"CodAux", "0"}, {"Nombre", "GIRO"},
                          {"Giro", QString("VENTA") + QChar(1) + "PAN"}, {"FecUpD", kHoyRecibe}});
        TipoVentaPago = "3";
        RegistraDocumento(CodigoBoleta, "1", 12500, "0", 12500);
        TipoVentaPago = "2";   // a delivery
        RegistraDocumento(CodigoBoleta, "1", 8000, "0", 8000);
        GrabaDoctosPagoVenta("01:4500:03:3500:");
        RutActual = "7777";
        CodAuxActual.clear();
        RegistraDocumento("FAC", "10", 10000, "0", 11900);
        AgregaFilaPrueba("Caja", {{"Caja", "01"}, {"Fecha", kHoyRecibe}, {"Hora", "08:00:00"}, {"VentaDia", 20500.5},
                      {"FecUpD", kHoyRecibe}});
        EscribeArchivosEnvio(PathRecive, "02", kHoyRecibe, kHoyRecibe);
        CarpetaDatos& b = CarpetaDatos::De(PathDatos);
        b.Ejecuta("DELETE FROM " + b.Cita("Clientes") + " WHERE Codigo <> '5555'");
        b.MarcaCambio("Clientes");
        for (const char* t : {"DetCierCmdVtaD", "DetFact", "Facturas", "Doctos", "Caja"}) {
            b.Ejecuta(QStringLiteral("DELETE FROM ") + b.Cita(QString::fromLatin1(t)));
            b.MarcaCambio(QString::fromLatin1(t));
        }
        // Local values: the closed order differs, the customer too.
        b.Ejecuta("UPDATE " + b.Cita("CierCmd") + " SET Total = '99' WHERE Numero = '05'");
        b.Ejecuta("UPDATE " + b.Cita("Clientes") + " SET Nombre = 'LOCAL' WHERE Codigo = '5555'");
        b.MarcaCambio();
        AgregaFilaPrueba("Locales", {{"Codigo", "02"}, {"Nombre", "Sucursal 02"}});
    }
};

}  // namespace

TEST_F(Recibe, TodoLlegaYUnaSegundaCargaNoCambiaNingunaVenta)
{
    ArchivosDelLocal02();
    Formato().SeparadorDecimal = QLatin1Char('.');   // the receiving station writes decimals otherwise
    TFRecive f(nullptr);
    f.show();
    Formato().SeparadorDecimal = QLatin1Char(',');
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Carga de archivos, finalizada exitosamente..."});
    EXPECT_EQ(Campo("CierCmd", "Salon;Numero;NCierre", {"1", "05", 2}, "Total"), "99");
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"5555", "0"}, "Nombre"), "DEL 02");
    EXPECT_EQ(Campo("DetCierCmdVtaD", "Folio;Fecha;Codigo;Secuencia", {"00000077", kHoyRecibe, "400001", 1}, "Total"),
              "6000");
    {
        CursorPropio c(PathDatos, "DetFact", "TipoDoc;Rut;CodAux;Numero;Secuencia");
        ASSERT_TRUE(c.tabla.FindKey({"FAC", "77", "0", "00000010", 1}));
        EXPECT_DOUBLE_EQ(c.tabla.FieldByName("Cantidad").AsFloat(), 12.5);
    }
    // The day as the road writes it arrives whole: receipts and payment
    // documents without RUT or CodAux, the customer without CodAux and its
    // invoice, the Giro without its control character, the register.
    EXPECT_EQ(Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", {"BOL", "", "", "00000001"}, "Total"), "12500");
    EXPECT_EQ(Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", {"BOL", "", "", "00000002"}, "Total"), "8000");
    EXPECT_EQ(Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", {"FAC", "7777", "", "00000010"}, "Total"), "11900");
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"7777", ""}, "Nombre"), QString::fromUtf8("PANADERÍA SUR"));
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"8888", "0"}, "Giro"), "VENTAPAN");
    {
        CursorPropio c(PathDatos, "Doctos", "TipoDoc");
        ASSERT_TRUE(c.tabla.FindKey({"03"}));
        EXPECT_EQ(c.tabla.FieldByName("Rut").AsString(), "");
        EXPECT_DOUBLE_EQ(c.tabla.FieldByName("Monto").AsFloat(), 3500);
    }
    {
        CursorPropio c(PathDatos, "Caja", "Caja;Fecha;Hora");
        ASSERT_TRUE(c.tabla.FindKey({"01", kHoyRecibe, "08:00:00"}));
        EXPECT_DOUBLE_EQ(c.tabla.FieldByName("VentaDia").AsFloat(), 20500.5);
    }
    const QByteArray despues = Huella();
    ImportaLocal(PathRecive, "02");
    EXPECT_EQ(Huella(), despues);
    EXPECT_TRUE(QFile::exists(PathRecive + "/E02DFact.TXT"));   // files stay
}

// Branch 01's day carries its cashier 3's open register. Here it stays 01's:
// this installation's cashier 3 has no register until he opens his own, his
// sale goes to his own row, and receiving 01's day again (or a line of 01
// under his row's key) changes nothing of it.
TEST_F(Recibe, UnaCajaRecibidaQuedaDelLocalYNuncaTocaLasPropias)
{
    CarpetaDatos& b = CarpetaDatos::De(PathDatos);
    const auto vaciaCajas = [&b] {
        b.Ejecuta("DELETE FROM " + b.Cita("Caja"));
        b.MarcaCambio("Caja");
    };
    // Branch 01: cashier 3 opened with 10.000 and has sold 5.000.
    vaciaCajas();
    AgregaFilaPrueba("Caja", {{"Caja", "3"}, {"Fecha", kHoyRecibe}, {"Hora", "08:00:00"}, {"Cajero", "3"},
                              {"Debito", 10000}, {"VentaDia", 5000.0}, {"Boleta", 40}, {"FecUpD", kHoyRecibe}});
    EscribeArchivosEnvio(PathRecive, "01", kHoyRecibe, kHoyRecibe);
    vaciaCajas();
    AgregaFilaPrueba("Locales", {{"Codigo", "01"}, {"Nombre", "Uno"}});

    TFRecive f(nullptr);
    f.show();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Carga de archivos, finalizada exitosamente..."});
    const auto recibida = [](const char* campo) {
        return Campo("Caja", "Caja;Fecha;Hora", {"3", kHoyRecibe, "08:00:00"}, QString::fromLatin1(campo));
    };
    EXPECT_EQ(recibida("Local"), "01");
    EXPECT_EQ(recibida("Debito"), "10000");

    // Not this installation's: no register for cashier 3, none open for the
    // daily close, and the main menu sends him to open one.
    EXPECT_FALSE(CajeroConCajaAbierta("3"));
    EXPECT_FALSE(LeeEstadoCaja("3").existe);
    EXPECT_TRUE(CajaVacia());
    EXPECT_TRUE(TextoCajasAbiertas().isEmpty());
    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum& d) {
        d.EdClave->setText("3333");
        d.BitBtnEnter->click();
    });
    Mensajes::LimpiaGuion();
    EXPECT_FALSE(ComandosMenu::CompuertaG3());
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().last().contains("aun no a habierto caja")) << Mensajes::TextosMostrados().last().toStdString();
    CajaActual = "3";
    DebitoEfe = 9900;
    DebitoChe = DebitoTar = DebitoDeb = DebitoOtd = DebitoRst = 0;
    MontoDescuento = 0;
    EXPECT_THROW(GrabaMovCaja(9900, 0), ECierreVenta);
    EXPECT_EQ(recibida("VentaDia"), "5000");

    // He opens his own register and sells 9.900.
    DatosAperturaCaja apertura;
    apertura.cajero = "3";
    apertura.debito = 20000;
    QString folio;
    ASSERT_EQ(GrabaAperturaCaja(apertura, LeeEstadoCaja("3"), folio), ResultadoAperturaCaja::Grabada);
    GrabaMovCaja(9900, 0);
    const auto propia = [](const char* campo) {
        return Campo("Caja", "Local;Caja;Fecha;Hora", {"", "3"}, QString::fromLatin1(campo));
    };
    EXPECT_EQ(propia("VentaDia"), "9900");
    EXPECT_EQ(propia("Debito"), "20000");
    EXPECT_TRUE(CajeroConCajaAbierta("3"));
    EXPECT_FALSE(TextoCajasAbiertas().isEmpty());

    // 01's day again, then a line of 01 under the key of his register, and
    // one that names another branch (it is 01's all the same).
    ResultadoRecepcion r = ImportaLocal(PathRecive, "01");
    EXPECT_EQ(r.reemplazadas, 1);
    EXPECT_EQ(propia("VentaDia"), "9900");
    EXPECT_EQ(recibida("VentaDia"), "5000");
    EXPECT_EQ(recibida("Debito"), "10000");
    const QString fecha = propia("Fecha"), hora = propia("Hora");
    Escribe(PathRecive + "/E01Cajas.TXT",
            Registro("Cajas.TXT", {"3", EscribeFechaCorta(FechaDeTexto(fecha)).toLatin1(), hora.toLatin1(), "", "", "",
                                   "", "", "", "", "3", "", "1", "", "1"}) +
                Registro("Cajas.TXT", {"7", "08/03/2024", "09:00:00", "", "", "", "", "", "", "02", "7", "", "1000"}));
    r = ImportaLocal(PathRecive, "01");
    EXPECT_EQ(r.ajenas, 1);
    EXPECT_EQ(r.insertadas, 1);
    EXPECT_EQ(propia("VentaDia"), "9900");
    EXPECT_EQ(propia("Local"), "");
    EXPECT_EQ(Campo("Caja", "Caja;Fecha;Hora", {"7", kHoyRecibe, "09:00:00"}, "Local"), "01");

    // The balancing, the income and the close work on his own register.
    EXPECT_EQ(LeeTotalesCaja("3").debito, 20000);
    EXPECT_EQ(GrabaIngresoCaja("3", 500), ResultadoIngreso::Grabado);
    EXPECT_EQ(propia("Ingreso"), "500");
    EXPECT_EQ(recibida("Ingreso"), "0");

    // What this installation sends is its own register only.
    const QString envio = DirDatos() + "/EnvioPropio";
    EscribeArchivosEnvio(envio, "02", kHoyRecibe, kHoyRecibe);
    QFile cajas(envio + "/E02Cajas.TXT");
    ASSERT_TRUE(cajas.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = cajas.readAll().trimmed().split('\n');
    ASSERT_EQ(lineas.size(), 1) << lineas.join('|').toStdString();
    EXPECT_TRUE(lineas[0].startsWith("3;")) << lineas[0].toStdString();
    EXPECT_EQ(lineas[0].split(';').value(14), "9900");

    // His close removes his own register; 01's stays as 01 sent it.
    ASSERT_EQ(CierraCaja("3", QString(), VentasCaja{}, false), ResultadoCierreCaja::Cerrada);
    EXPECT_FALSE(CajeroConCajaAbierta("3"));
    EXPECT_EQ(recibida("VentaDia"), "5000");
}

TEST_F(Recibe, SinLocalesDefinidosLoDiceYNoLeeNada)
{
    CarpetaDatos& b = CarpetaDatos::De(PathDatos);
    b.Ejecuta("DELETE FROM " + b.Cita("Locales"));
    b.MarcaCambio("Locales");
    Escribe(PathRecive + "/E01Clien.TXT", Registro("Clien.TXT", {"7001", "0", "1", "SIN LOCAL"}));
    TFRecive f(nullptr);
    f.show();
    const QStringList dicho = Mensajes::TextosMostrados();
    ASSERT_EQ(dicho.size(), 1) << dicho.join("|").toStdString();
    EXPECT_TRUE(dicho[0].startsWith("No hay locales definidos en \"Locales de Venta\"")) << dicho[0].toStdString();
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"7001", "0"}, "Nombre"), "<no existe>");
    EXPECT_TRUE(f.BitCancela->isEnabled());
}

TEST_F(Recibe, UnValorMaloNombraArchivoLineaYCampoYNoDejaNadaDelLocal)
{
    AgregaFilaPrueba("Locales", {{"Codigo", "01"}, {"Nombre", "Uno"}});
    AgregaFilaPrueba("Locales", {{"Codigo", "02"}, {"Nombre", "Dos"}});
    Escribe(PathRecive + "/E01Clien.TXT", Registro("Clien.TXT", {"7001", "0", "1", "CLIENTE DEL 01"}));
    Escribe(PathRecive + "/E02Clien.TXT", Registro("Clien.TXT", {"7002", "0", "1", "CLIENTE DEL 02"}));
    QByteArray factu;
    for (int i = 1; i <= 5; ++i)
        factu += "BOL;77;0;0000000" + QByteArray::number(i) + ";;;;CLI;08/03/2024;08/03/2024;0;0;0;0;0;" +
                 (i == 5 ? "abc" : "1000") + ";0;0;;;;;;;;;;08/03/2024;\r\n";
    Escribe(PathRecive + "/E02Factu.TXT", factu);
    const QByteArray antes = Huella();
    TFRecive f(nullptr);
    f.show();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    const QString m = Mensajes::TextosMostrados().first();
    EXPECT_TRUE(m.contains("E02Factu.TXT") && m.contains("linea 5") && m.contains("Total")) << m.toStdString();
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"7001", "0"}, "Nombre"), "CLIENTE DEL 01");
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"7002", "0"}, "Nombre"), "<no existe>");
    EXPECT_EQ(Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", {"BOL", "77", "0", "00000001"}, "Total"), "<no existe>");
    Q_UNUSED(antes);
}

TEST_F(Recibe, LineasDeUnaSucursalQueNoSeConfiaSeRechazanConClaridad)
{
    const QByteArray cliente = Registro("Clien.TXT", {"7002", "0", "1", "X"});
    QList<QByteArray> campos{"7002", "0", "1", "X"};
    while (campos.size() < 22)
        campos << QByteArray();
    const QByteArray fechado = Registro("Clien.TXT", campos << "08/03/2024");
    const struct {
        const char* nombre;
        const char* archivo;
        QByteArray contenido;
        const char* esperado;
    } casos[] = {
        {"nulo", "Clien.TXT", QByteArray("7002;0;1;A\0B;\r\n", 15), "control"},
        {"larga", "Clien.TXT", QByteArray(20000, 'x') + "\r\n", "larga"},
        {"llave numerica vacia", "CmdVta.TXT", Registro("CmdVta.TXT", {"1", "05", ""}), "llave"},
        {"fecha", "Clien.TXT", QByteArray(fechado).replace("08/03/2024", "32/13/2024"), "FecUpD"},
        {"numero", "Clien.TXT", Registro("Clien.TXT", {"7002", "0", "1", "X", "", "", "", "", "", "", "", "", "", "", "abc"}),
         "LimiteCred"},
        // Cut while written or copied: fewer fields, a last line without its
        // end, a line without its closing ";".
        {"campos de menos", "Clien.TXT", "7002;0;1;CORTADO;\r\n", "cortada"},
        {"ultima linea sin fin", "Clien.TXT", cliente + cliente.left(cliente.size() - 2), "linea 2"},
        {"sin punto y coma", "Clien.TXT", fechado.left(fechado.size() - 3) + "\r\n", "cortada"},
        // Another encoding's bytes: UTF-8, a byte Windows-1252 leaves unused.
        {"utf8", "Clien.TXT", Registro("Clien.TXT", {"7002", "0", "1", "Panader\xC3\xAD" "a"}), "Windows-1252"},
        {"byte sin uso", "Clien.TXT", Registro("Clien.TXT", {"7002", "0", "1", "A\x81" "B"}), "Windows-1252"},
    };
    AgregaFilaPrueba("Locales", {{"Codigo", "02"}, {"Nombre", "Dos"}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QStringLiteral("E02") + c.archivo;
        Escribe(PathRecive + "/" + nombre, c.contenido);
        try {
            ImportaLocal(PathRecive, "02");
            ADD_FAILURE() << "se acepto";
        } catch (const ERecepcion& e) {
            EXPECT_TRUE(e.mensaje().contains(nombre)) << e.mensaje().toStdString();
            EXPECT_TRUE(e.mensaje().contains(c.esperado, Qt::CaseInsensitive)) << e.mensaje().toStdString();
        }
        QFile::remove(PathRecive + "/" + nombre);
        EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"7002", "0"}, "Nombre"), "<no existe>");
    }
    // Blanks around values and lines go; a blank line is skipped; accents of
    // Windows-1252 are text; an empty text key is a key.
    Escribe(PathRecive + "/E02Clien.TXT", "\r\n   7002 ; 0 ;1; CON BLANCOS ;" + QByteArray(19, ';') + "\n\n" +
                                              Registro("Clien.TXT", {"7003", "", "1", "\xD1" "and\xFA"}));
    ImportaLocal(PathRecive, "02");
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"7002", "0"}, "Nombre"), "CON BLANCOS");
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"7003", ""}, "Nombre"), QString::fromUtf8("Ñandú"));
}

// The file is cut at a line's end while the receive reads it (a copy that
// failed, a disk that filled): what was read is not taken for the whole file.
TEST_F(Recibe, UnArchivoCortadoMientrasSeLeeNoDejaNada)
{
    AgregaFilaPrueba("Locales", {{"Codigo", "02"}, {"Nombre", "Dos"}});
    QByteArray datos;
    qint64 corte = 0;
    for (int i = 0; i < 6000; ++i) {
        datos += Registro("Clien.TXT", {QByteArray::number(100000 + i), "0", "1", "CLIENTE " + QByteArray::number(i)});
        if (i == 2999)
            corte = datos.size();
    }
    const QString ruta = PathRecive + "/E02Clien.TXT";
    Escribe(ruta, datos);
    try {
        ImportaLocal(PathRecive, "02", {}, [&](int linea) {
            if (linea == 10)
                QFile::resize(ruta, corte);
        });
        ADD_FAILURE() << "se acepto";
    } catch (const ERecepcion& e) {
        EXPECT_TRUE(e.mensaje().contains("E02Clien.TXT") && e.mensaje().contains("cortado")) << e.mensaje().toStdString();
    }
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"100000", "0"}, "Nombre"), "<no existe>");
}

TEST_F(Recibe, UnChoqueDeLlaveDeshaceElLocalYNombraArchivoYLinea)
{
    AgregaFilaPrueba("Locales", {{"Codigo", "02"}, {"Nombre", "Dos"}});
    Escribe(PathRecive + "/E02Clien.TXT", Registro("Clien.TXT", {"7002", "0", "1", "CLIENTE DEL 02"}));
    // Two portfolio lines of one document that differ only in how it was paid:
    // the table keeps one row per document.
    Escribe(PathRecive + "/E02Docto.TXT", Registro("Docto.TXT", {"77", "0", "CHE", "00000001", "01", "1", "08/03/2024", "", "1000"}) +
                                             Registro("Docto.TXT", {"77", "0", "CHE", "00000001", "02", "2", "08/03/2024", "", "1000"}));
    try {
        ImportaLocal(PathRecive, "02");
        ADD_FAILURE() << "se acepto";
    } catch (const ERecepcion& e) {
        EXPECT_TRUE(e.mensaje().contains("E02Docto.TXT") && e.mensaje().contains("linea 2")) << e.mensaje().toStdString();
    }
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"7002", "0"}, "Nombre"), "<no existe>");
}

TEST_F(Recibe, UnCodigoQueSaleDeLaCarpetaSeOmite)
{
    AgregaFilaPrueba("Locales", {{"Codigo", "../01"}, {"Nombre", "Afuera"}});
    // Where "E" + code + suffix would lead if the code were trusted.
    QDir().mkpath(PathRecive + "/E..");
    Escribe(PathRecive + "/E../01Clien.TXT", Registro("Clien.TXT", {"7009", "0", "1", "FUERA"}));
    TFRecive f(nullptr);
    f.show();
    const QStringList dicho = Mensajes::TextosMostrados();
    ASSERT_EQ(dicho.size(), 2) << dicho.join("|").toStdString();
    EXPECT_TRUE(dicho[0].contains("../01"));
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"7009", "0"}, "Nombre"), "<no existe>");
}

// Files mutated from a valid set: each run imports branch 02 whole or leaves
// it untouched, and never crashes or hangs. Bounded in count and time.
TEST_F(Recibe, ArchivosMutadosDejanElLocalEnteroOIntacto)
{
    if (PruebaEnServidor())
        GTEST_SKIP() << "la prueba al azar corre sobre SQLite";
    ArchivosDelLocal02();
    QHash<QString, QByteArray> validos;
    for (const QString& n : QDir(PathRecive).entryList(QDir::Files)) {
        QFile f(PathRecive + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        validos[n] = f.readAll();
    }
    const QByteArray intacta = Huella();
    QRandomGenerator azar(4711);
    QElapsedTimer reloj;
    reloj.start();
    int corridas = 0, importadas = 0;
    for (; corridas < 300 && reloj.elapsed() < 20000; ++corridas) {
        for (auto it = validos.cbegin(); it != validos.cend(); ++it) {
            QByteArray d = it.value();
            const int cambios = int(azar.bounded(4));
            for (int k = 0; k < cambios && !d.isEmpty(); ++k) {
                const int p = int(azar.bounded(d.size()));
                switch (azar.bounded(8)) {
                case 0: d.remove(p, int(azar.bounded(1 + d.size() - p))); break;          // cut
                case 1: d.insert(p, ';'); break;                                           // field added
                case 2: d.remove(d.indexOf(';', p) >= 0 ? d.indexOf(';', p) : p, 1); break; // field dropped
                case 3: d[p] = char(azar.bounded(256)); break;                             // random byte
                case 4: d.insert(p, char(azar.bounded(32))); break;                         // control byte
                case 5: d.insert(p, QByteArray(int(azar.bounded(30000)), 'Z')); break;     // long line
                case 6: d.remove(d.indexOf('\n', p) >= 0 ? d.indexOf('\n', p) : p, 1); break; // lines joined
                default: d.insert(p, "31/02/2024;12?5;"); break;                            // dates and numbers
                }
            }
            Escribe(PathRecive + "/" + it.key(), d);
        }
        TransaccionDatos fuera(PathDatos);   // each run on the same starting folder
        bool entero = false;
        try {
            ImportaLocal(PathRecive, "02");
            entero = true;
            ++importadas;
        } catch (const ERecepcion&) {
        }
        if (!entero)
            ASSERT_EQ(Huella(), intacta) << "corrida " << corridas;
        fuera.Deshace();
        ASSERT_EQ(Huella(), intacta) << "corrida " << corridas;
    }
    EXPECT_GT(corridas, 20);
    std::printf("%d corridas, %d importadas enteras\n", corridas, importadas);
}
