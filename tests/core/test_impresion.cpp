/*
 * Checks the printing routines byte by byte, both on a file or parallel device and on the shared
 * serial port. Each test opens a destination, prints through it, closes it and compares what
 * arrived with the expected bytes. The open printer file, its line and column counters, the serial
 * port and the write limit are state shared by the whole program, so the fixture closes or
 * restores them after each test. Pipes and a serial terminal stand for real printers, including
 * ones that stop accepting data or go away.
 */
#include "core/prueba_impresion.h"

#include "core/tablas.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSerialPort>

#include <sys/stat.h>

namespace {

class Impresion : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        archivo_ = DirTemporal() + QStringLiteral("/impresora.txt");
    }
    void TearDown() override
    {
        // Done before the base teardown, and also after a failed ASSERT has left a test halfway,
        // so that the next test never finds a printer, a port or a shortened write limit left
        // over.
        CierraImpresora();
        PuertoComCompartido().close();
        FijaLimiteEscritura(5000);
        PruebaTarvion::TearDown();
    }
    // What the printer file holds after it is closed.
    QByteArray Archivo()
    {
        // Closing comes first so that the finished file is what gets compared. A test that wants
        // to print more after this has to open the printer again.
        CierraImpresora();
        return LeeArchivo(archivo_);
    }

    QString archivo_;
};

TEST_F(Impresion, ImprimeLineaTerminaSegunElTipoDePuerto)
{
    struct Caso {
        int modo;
        const char* tipo;
        QString texto;
        QByteArray esperado;
    };
    // Only mode 1 ends the line, and the order depends on the port type: COM sends 0a 0d, LPT
    // sends 0d 0a. An empty text in mode 1 still sends its line end.
    const Caso casos[] = {
        {1, "COM", QStringLiteral("ABC"), QByteArray::fromHex("4142430a0d")},
        {0, "COM", QStringLiteral("ABC"), QByteArray::fromHex("414243")},
        {1, "COM", QString(), QByteArray::fromHex("0a0d")},
        {1, "LPT", QStringLiteral("ABC"), QByteArray::fromHex("4142430d0a")},
        {0, "LPT", QStringLiteral("ABC"), QByteArray::fromHex("414243")},
        {2, "LPT", QStringLiteral("ABC"), QByteArray::fromHex("414243")},
        // Line texts go in Windows-1252, without accent conversion.
        {0, "LPT", QStringLiteral("Ñandú €"), QByteArray::fromHex("d1616e64fa2080")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " modo " + std::to_string(c.modo) + " " + c.texto.toStdString());
        QByteArray obtenido;
        if (QLatin1String(c.tipo) == QLatin1String("COM")) {
            // A new terminal for each serial case, so bytes of one case cannot be read as part of
            // the next.
            TerminalSerie terminal;
            ASSERT_TRUE(terminal.Valida());
            ASSERT_TRUE(AbrePuertoSerie(PuertoComCompartido(), QStringLiteral("COM1"), 9600));
            ImprimeLinea(c.modo, QString::fromLatin1(c.tipo), c.texto);
            PuertoComCompartido().close();
            obtenido = terminal.Lee();
        } else {
            ASSERT_TRUE(AbreImpresora(archivo_));
            ImprimeLinea(c.modo, QString::fromLatin1(c.tipo), c.texto);
            obtenido = Archivo();
        }
        EXPECT_EQ(Hex(obtenido), Hex(c.esperado));
    }
}

TEST_F(Impresion, AbreImpresoraReemplazaElArchivoYMapeaLasBarras)
{
    // The old content has 18 bytes and the new line only 7, so an open that did not truncate would
    // leave a visible tail.
    QFile previo(archivo_);
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("contenido anterior");
    previo.close();
    // A Windows-style path of the station row reaches the same file.
    ASSERT_TRUE(AbreImpresora(QString(archivo_).replace(u'/', u'\\')));
    EXPECT_EQ(LineaImpresora, 0);
    EXPECT_EQ(ColumnaImpresora, 0);
    ImprimeLinea(1, QStringLiteral("LPT"), QStringLiteral("nuevo"));
    EXPECT_EQ(Archivo(), QByteArray("nuevo\r\n"));
}

TEST_F(Impresion, PuertoParaleloSeMapeaYNoSeCreaSiFalta)
{
    const QString dispositivo = DirTemporal() + QStringLiteral("/lp0");
    // The variable carries the port name and redirects it, which lets a plain file in the
    // temporary folder take the place of the device.
    qputenv("TARVION_LPT1", dispositivo.toLocal8Bit());
    EXPECT_EQ(RutaPuerto(QStringLiteral("LPT1")), dispositivo);
    // A port name must lead to something that exists already. A plain path is different: other
    // tests open archivo_ without having made it.
    EXPECT_FALSE(AbreImpresora(QStringLiteral("LPT1")));
    EXPECT_FALSE(QFile::exists(dispositivo));
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{QStringLiteral("Impresora conectada en puerto: LPT1. No funciona.")});

    // A port that stands for a file holding an earlier, longer ticket: the new
    // ticket replaces it, no tail of the old one is left behind.
    QFile d(dispositivo);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write("vale anterior mas largo\r\n");
    d.close();
    ASSERT_TRUE(AbreImpresora(QStringLiteral("LPT1")));
    ImprimeLinea(1, QStringLiteral("LPT"), QStringLiteral("X"));
    CierraImpresora();
    EXPECT_EQ(LeeArchivo(dispositivo), QByteArray("X\r\n"));
    qunsetenv("TARVION_LPT1");

    // With no variable set, the device number is the port number minus one: LPT2 gives lp1 and
    // COM3 gives ttyS2.
    EXPECT_EQ(RutaPuerto(QStringLiteral("LPT2")), QStringLiteral("/dev/usb/lp1"));
    EXPECT_EQ(RutaPuerto(QStringLiteral("COM3")), QStringLiteral("/dev/ttyS2"));
}

TEST_F(Impresion, PuertoQueNoAbreAvisaYLasEscriturasFallan)
{
    // The folder itself is missing, so the file cannot be created and the open has to fail.
    const QString ruta = DirTemporal() + QStringLiteral("/no/existe/vale.txt");
    EXPECT_FALSE(AbreImpresora(ruta));
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{QStringLiteral("Impresora conectada en puerto: ") + ruta + QStringLiteral(". No funciona.")});
    // Printing after a failed open raises the error on each call instead of losing the text
    // silently.
    EXPECT_THROW(ImprimeLinea(1, QStringLiteral("LPT"), QStringLiteral("A")), EInOutError);
    // The serial port is not open either.
    EXPECT_THROW(ImprimeLinea(1, QStringLiteral("COM"), QStringLiteral("A")), EInOutError);
}

TEST_F(Impresion, DispositivoQueNoRecibeFallaDentroDelLimite)
{
    FijaLimiteEscritura(300);
    // 1 << 20 is 1048576 bytes, far more than a pipe normally buffers, so the write must stall and
    // run into the limit.
    const QByteArray mucho(1 << 20, 'x');

    // A parallel device that takes nothing: a pipe nobody reads.
    const QString fifo = DirTemporal() + QStringLiteral("/lp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // O_NONBLOCK lets the reading end open before there is a writer. It is held open without being
    // read, so the pipe fills up instead of breaking.
    const int lector = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lector, 0);
    ASSERT_TRUE(AbreImpresora(fifo));
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_THROW(ImprimeLinea(1, QStringLiteral("LPT"), QString::fromLatin1(mucho)), EInOutError);
    EXPECT_LT(reloj.elapsed(), 5000);
    // The printer is closed while the reader still exists, so closing cannot meet a broken pipe,
    // which is the subject of the next test.
    CierraImpresora();
    ::close(lector);

    // A serial printer that takes nothing.
    TerminalSerie terminal;
    ASSERT_TRUE(terminal.Valida());
    ASSERT_TRUE(AbrePuertoSerie(PuertoComCompartido(), QStringLiteral("COM1"), 9600));
    reloj.restart();
    EXPECT_THROW(ImprimeLinea(1, QStringLiteral("COM"), QString::fromLatin1(mucho)), EInOutError);
    EXPECT_LT(reloj.elapsed(), 5000);
}

TEST_F(Impresion, DispositivoQueSeVaFallaSinTerminarElPrograma)
{
    // A pipe standing for the printer whose reader goes away mid-job: the write
    // fails as an input/output error instead of the signal ending the program.
    const QString fifo = DirTemporal() + QStringLiteral("/lp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int lector = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lector, 0);
    // The reader has to be there until the printer is open, because a pipe without one either
    // blocks a writer's open or refuses it.
    ASSERT_TRUE(AbreImpresora(fifo));
    ::close(lector);
    // The three bytes would fit in the pipe, so the error comes from the missing reader and not
    // from the write limit.
    EXPECT_THROW(ImprimeLinea(1, QStringLiteral("LPT"), QStringLiteral("X")), EInOutError);
}

TEST_F(Impresion, ImprimeEnAvanzaPorLineasYColumnas)
{
    ASSERT_TRUE(AbreImpresora(archivo_));
    ImprimeEn(3, 10, QStringLiteral("X"));
    EXPECT_EQ(LineaImpresora, 3);
    EXPECT_EQ(ColumnaImpresora, 10);
    // Column 10 again or 11 both land right after the X.
    ImprimeEn(3, 10, QStringLiteral("Y"));
    // The Y moved the column on to 11, so column 12 needs 12 - 11 - 1 = 0 spaces.
    ImprimeEn(3, 12, QStringLiteral("Z"));
    // A new line starts from column 0; column 0 writes no spaces.
    ImprimeEn(4, 0, QStringLiteral("W"));
    EXPECT_EQ(Archivo(), QByteArray("\r\n\r\n\r\n") + QByteArray(9, ' ') + "XYZ\r\nW");
}

TEST_F(Impresion, ImprimeEnHaciaAtrasCierraElArchivoYAvisa)
{
    ASSERT_TRUE(AbreImpresora(archivo_));
    ImprimeEn(3, 10, QStringLiteral("X"));
    try {
        ImprimeEn(2, 1, QStringLiteral("Total"));
        FAIL() << "no error";
    } catch (const EPosicionImpresion& e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("Linea informada inválida !!! \rnº 2, Texto: Total"));
    }
    EXPECT_FALSE(ArchivoImpresora->isOpen());
    EXPECT_EQ(LeeArchivo(archivo_), QByteArray("\r\n\r\n\r\n") + QByteArray(9, ' ') + "X");

    ASSERT_TRUE(AbreImpresora(archivo_));
    ImprimeEn(1, 10, QStringLiteral("X"));
    try {
        // The column is only checked against the current one within the same line. The message
        // suggests 10, the column already reached, which is still accepted.
        ImprimeEn(1, 5, QStringLiteral("Neto"));
        FAIL() << "no error";
    } catch (const EPosicionImpresion& e) {
        EXPECT_EQ(e.Mensaje(),
                  QStringLiteral("Columna informada inválida !!!\rNr. Columna: 5, se sugiere: 10\rTexto Columna: Neto"));
    }
    EXPECT_FALSE(ArchivoImpresora->isOpen());
}

TEST_F(Impresion, ImprimeEnConvierteAcentos)
{
    ASSERT_TRUE(AbreImpresora(archivo_));
    ImprimeEn(1, 1, QStringLiteral("Ññú"));
    ImprimeEn(2, 1, QStringLiteral("ÁÉãéçÜ"));
    // The column counts characters of the text, not bytes sent: these six letters go out as twelve
    // bytes.
    EXPECT_EQ(ColumnaImpresora, 6);
    // An accented capital such as Á goes out as accent, backspace, letter (27 08 41), while é is
    // one byte. ConvierteAcentos called directly gives a single 90 for É, so the two paths are not
    // interchangeable.
    EXPECT_EQ(Hex(Archivo()), Hex(QByteArray::fromHex("0d0a" "d1f1a3" "0d0a" "270841" "270845" "7e0861" "82879a")));
    // Every occurrence of a letter is converted, not only the first.
    EXPECT_EQ(Hex(ConvierteAcentos(QStringLiteral("éñé É"))), Hex(QByteArray::fromHex("82f1822090")));
}

TEST_F(Impresion, CondensadoYSaltoDePagina)
{
    ASSERT_TRUE(AbreImpresora(archivo_));
    // The control codes do not move the counters: the A still gets two line ends and two spaces.
    CondensadoOn();
    ImprimeEn(2, 3, QStringLiteral("A"));
    SaltoPagina();
    EXPECT_EQ(LineaImpresora, 0);
    EXPECT_EQ(ColumnaImpresora, 0);
    // After the form feed the next page starts again at line 1.
    ImprimeEn(1, 1, QStringLiteral("B"));
    CondensadoOff();
    EXPECT_EQ(Hex(Archivo()), Hex(QByteArray("\x1b\x0f\r\n\r\n  A\x0c\r\nB\x1b\x12")));
}

TEST_F(Impresion, EncabezadoCentraElTextoDeLaEmpresa)
{
    NombreEmpresa = QStringLiteral("Don Tarvio");                  // 10 characters
    DireccionEmpresa = QString(40, u'D') + QString(30, u'x');      // cut to 60
    TelefonoEmpresa = QStringLiteral("2222");
    ASSERT_TRUE(AbreImpresora(archivo_));
    ImprimeEncabezado(QStringLiteral("LPT"));
    TicketEsperado t;
    // Fifteen spaces before ten characters match centring on 40 columns, (40 - 10) / 2. The
    // address is cut to 60 characters and gets no padding.
    t.NegOn().M(8)
        .L(QString(15, u' ') + QStringLiteral("Don Tarvio"))
        .L(QString(40, u'D') + QString(20, u'x'))
        .L(QString(15, u' ') + QStringLiteral("Fono: 2222"))
        .L(QString(33, u'-'))
        .NegOff();
    EXPECT_EQ(Hex(Archivo()), Hex(t.Bytes()));
}

TEST_F(Impresion, BloqueDeFechaLeeLaFechaDeTrabajo)
{
    CreaTablaEnCarpeta(DirDatos(), QStringLiteral("PGenerales"), {{QStringLiteral("FechaApta"), TFieldType::Texto, 10}},
                       {}, {});
    TTable p;
    AbreTabla(&p, QStringLiteral("PGenerales"), DirDatos(), 0);
    p.Append();
    // Stored without leading zeros on purpose: the ticket must show 05/03/2024.
    p.FieldByName(QStringLiteral("FechaApta")) = QStringLiteral("5/3/2024");
    p.Post();

    TerminalSerie terminal;
    ASSERT_TRUE(terminal.Valida());
    ASSERT_TRUE(AbrePuertoSerie(PuertoComCompartido(), QStringLiteral("COM1"), 9600));
    ImprimeFechaHora(QStringLiteral("COM"));
    PuertoComCompartido().close();
    // The time printed depends on the clock, so the received ticket passes through SinHora before
    // the comparison.
    EXPECT_EQ(SinHora(terminal.Lee()), TicketEsperado(true).FechaHora(QStringLiteral("05/03/2024")).Bytes());
}

TEST_F(Impresion, ImprimeEnPuertoCierraElDestinoYDiceSiFallo)
{
    // A serial port that cannot be opened: the message, and the body never runs.
    qputenv("TARVION_COM2", QFile::encodeName(DirTemporal() + QStringLiteral("/no-existe")));
    bool corrio = false;
    EXPECT_FALSE(ImprimeEnPuerto(QStringLiteral("COM2"), [&](const QString&) { corrio = true; }));
    EXPECT_FALSE(corrio);
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{QStringLiteral("Impresora conectada en puerto: COM2. No funciona.")});
    qunsetenv("TARVION_COM2");

    // A body that fails halfway: the file is closed and keeps what was written.
    EXPECT_FALSE(ImprimeEnPuerto(archivo_, [](const QString& tipo) {
        ImprimeLinea(1, tipo, QStringLiteral("uno"));
        throw EInOutError(QStringLiteral("falla"));
    }));
    EXPECT_FALSE(ArchivoImpresora->isOpen());
    // The 0d 0a ending shows that a file path is handed to the body as a destination of the
    // parallel kind.
    EXPECT_EQ(LeeArchivo(archivo_), QByteArray("uno\r\n"));
    // The body's exception does not reach the caller; it turns into a false result and an entry in
    // the log.
    EXPECT_TRUE(QFile::exists(DirPrograma() + QStringLiteral("/LOGERROR.TXT")));

    TerminalSerie terminal;
    ASSERT_TRUE(terminal.Valida());
    QString tipoRecibido;
    EXPECT_TRUE(ImprimeEnPuerto(QStringLiteral("COM1"), [&](const QString& tipo) {
        tipoRecibido = tipo;
        ImprimeLinea(1, tipo, QStringLiteral("ok"));
    }));
    // The body receives the kind of port without its number, which is the form ImprimeLinea takes.
    EXPECT_EQ(tipoRecibido, QStringLiteral("COM"));
    EXPECT_FALSE(PuertoComCompartido().isOpen());
    EXPECT_EQ(PuertoComCompartido().baudRate(), 9600);
    EXPECT_EQ(terminal.Lee(), QByteArray("ok\n\r"));
}

}  // namespace
