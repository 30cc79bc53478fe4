/*
 * Drives the fiscal printer commands over the shared serial port against a fake printer that plays
 * back queued replies, one for each command received. EnviaComandoFiscal frames a command and
 * gathers its reply; EjecutaComandoFiscal also interprets the reply, which may lead to a message
 * box, a log line, the flag FallaImpFiscal and, for some states, one resend. The flag, the shown
 * messages and the log build up during a test, so cases that count them clear them first. The
 * number and order of Responde calls must match the commands the code will send.
 */
#include "core/fiscal.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"
#include "support/entorno.h"
#include "support/impresora_fiscal_falsa.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The port, its name and the reply limit are program-wide, so TearDown has to put back what SetUp
// changed.
class Fiscal : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        ImpBolPto = QStringLiteral("COM2");
        // A shorter limit than the 5000 restored in TearDown, so that tests with a silent printer
        // finish sooner.
        FijaLimiteRespuestaFiscal(1500);
        impresora_ = std::make_unique<ImpresoraFiscalFalsa>();
        // A fatal failure here makes the test framework skip the test body, so no command is sent
        // without a working fake.
        ASSERT_TRUE(impresora_->Valida());
    }
    void TearDown() override
    {
        // The port closes before the fake is destroyed, so it is never left open on a line whose
        // other end is gone.
        PuertoComCompartido().close();
        impresora_.reset();
        FijaLimiteRespuestaFiscal(5000);
        PruebaTarvion::TearDown();
    }
    // Needed before EnviaComandoFiscal, which throws on a closed port. AbrePeriodoFiscal,
    // AbreGabetaDinero and CierraPld are called without it, since they open and close the port
    // themselves.
    void Abre() { ASSERT_TRUE(AbrePuertoSerie(PuertoComCompartido(), ImpBolPto, 19200)); }
    // A missing log file gives an empty list, the same as a log with no entries.
    QStringList Log()
    {
        QFile f(DirPrograma() + QStringLiteral("/LOGERROR.TXT"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList r;
        // Only one CR is removed, because the logged reply may end in a CR of its own: "043\r" is
        // stored as "043\r\r\n" and comes back as "043\r".
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty())
                r << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);   // without the line end
        return r;
    }
    // A log line without its date and time.
    static QString SinFecha(const QString& linea) { return linea.section(u' ', 2); }

    // Made anew for each test, so the queued replies and the recorded commands start empty.
    std::unique_ptr<ImpresoraFiscalFalsa> impresora_;
};

TEST_F(Fiscal, ElMarcoEsExactoYLaRespuestaSeJuntaHastaElCR)
{
    Abre();
    // Three separate pieces for one reply: reading must go on until the CR and join them into "000
    // OK\r", with the CR kept.
    impresora_->Responde({"00", "0 OK", "\r"});
    EXPECT_EQ(EnviaComandoFiscal("32"), "000 OK\r");
    // The bytes 33 32 are the characters "32", set between a start byte 87 and an end byte 88,
    // with nothing after them.
    EXPECT_EQ(impresora_->Recibido().toHex(' ').toStdString(), "87 33 32 88");

    // A lone LF ends the reading with what had arrived.
    impresora_->Responde({"012", "\n"});
    // Unlike the CR, the LF that ends a reply is not part of the result.
    EXPECT_EQ(EnviaComandoFiscal("34100000"), "012");
}

TEST_F(Fiscal, FaltaDePapelSeInformaYSeReenviaUnaVez)
{
    Abre();
    // Three replies for three commands: the failed "32", the "18" sent after the report, and the
    // resent "32".
    impresora_->Responde("043 SIN PAPEL\r");
    // The printer takes a command with a lone LF: an empty reply.
    impresora_->Responde("\n");   // answer to "18"
    impresora_->Responde("\r");   // the resent "32" prints
    // The caller gets the reply to the resend, not the first failure.
    EXPECT_EQ(EjecutaComandoFiscal("32"), "\r");
    EXPECT_EQ(impresora_->Comandos(), (QStringList{"32", "18", "32"}));
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Falta papel o tapa abierta. Compruebe Impresora.\n\rRespuesta : 043 SIN PAPEL\r"});
    EXPECT_EQ(Mensajes::Mostrados().at(0).icono, Mensajes::Icono::Error);
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 1);
    // The box puts "\n\r" before "Respuesta", while the log puts a blank there to keep the entry
    // on one line.
    EXPECT_EQ(SinFecha(log[0]), "Falta papel o tapa abierta. Compruebe Impresora. Respuesta : 043 SIN PAPEL\r");
    // The flag stays at 1 although the resend worked, so it records that a failure happened, not
    // that the command was lost.
    EXPECT_EQ(FallaImpFiscal, 1);

    // With the flag already up the same reply comes back silently.
    Mensajes::LimpiaGuion();
    impresora_->Responde("043\r");
    EXPECT_EQ(EjecutaComandoFiscal("32"), "043\r");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(Log().size(), 1);
    // Three commands from the first part and one from this: with the flag up there is neither an
    // "18" nor a resend.
    EXPECT_EQ(impresora_->Comandos().size(), 4);
}

TEST_F(Fiscal, UnaSegundaFallaTrasElReenvioTambienSeInforma)
{
    Abre();
    // These three states lead to a resend. A second failure is reported like the first but is not
    // followed by another attempt.
    for (const char* estado : {"080", "082", "043"}) {
        SCOPED_TRACE(estado);
        // Left at 1 by the previous case, the flag would silence this one.
        FallaImpFiscal = 0;
        Mensajes::LimpiaGuion();
        impresora_->Responde(QByteArray(estado) + "\r");
        impresora_->Responde("\n");
        impresora_->Responde(QByteArray(estado) + " OTRA VEZ\r");
        EXPECT_EQ(EjecutaComandoFiscal("32"), QString::fromLatin1(estado) + " OTRA VEZ\r");
        // Only "043" has the paper text. The others show their code without the leading zero:
        // "080" gives "Error de impresion Comando 80".
        const QString texto = QLatin1String(estado) == QLatin1String("043")
                                  ? QStringLiteral("Falta papel o tapa abierta. Compruebe Impresora.")
                                  : QStringLiteral("Error de impresion Comando ") + QString::fromLatin1(estado).mid(1);
        EXPECT_EQ(Mensajes::TextosMostrados(),
                  (QStringList{texto + "\n\rRespuesta : " + estado + "\r",
                               texto + "\n\rRespuesta : " + estado + " OTRA VEZ\r"}));
        EXPECT_EQ(FallaImpFiscal, 1);
    }
    // Three states with two reports each make 6 log lines; with three commands each they make 9
    // commands.
    EXPECT_EQ(Log().size(), 6);
    EXPECT_EQ(impresora_->Comandos().size(), 9);
}

TEST_F(Fiscal, EstadosInformadosPorLaTabla)
{
    Abre();
    struct Caso {
        const char* respuesta;
        QString caja;
        QString log;
    };
    // The cases cover different sources of the text: 013 and 023 have one in the table, 052 has an
    // empty one, so its box starts at the separator, 060 gets its text although the table has
    // none, and 000 is not recognised.
    const Caso casos[] = {
        {"013\r", "Impresora no responde. ERROR ENVIADO POR LA IMPRESORA FISCAL\n\rRespuesta : 013\r",
         "Impresora no responde. ERROR ENVIADO POR LA IMPRESORA FISCAL Respuesta : 013\r"},
        {"052\r", "\n\rRespuesta : 052\r", " Respuesta : 052\r"},
        {"023\r", "No se ha ingresado descuento.  ERROR ENVIADO POR LA IMPRESORA FISCAL\n\rRespuesta : 023\r",
         "No se ha ingresado descuento.  ERROR ENVIADO POR LA IMPRESORA FISCAL Respuesta : 023\r"},
        {"060\r", "Comando Invalido en periodo de No Venta\n\rRespuesta : 060\r",
         "Comando Invalido en periodo de No Venta Respuesta : 060\r"},
        {"000\r", "Respuesta no reconocida de la impresora fiscal.\n\rRespuesta : 000\r",
         "Respuesta no reconocida de la impresora fiscal. Respuesta : 000\r"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        FallaImpFiscal = 0;
        Mensajes::LimpiaGuion();
        // The log is appended to, and each case expects exactly one line.
        QFile::remove(DirPrograma() + QStringLiteral("/LOGERROR.TXT"));
        impresora_->Responde(c.respuesta);
        EXPECT_EQ(EjecutaComandoFiscal("99"), QString::fromLatin1(c.respuesta));
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{c.caja});
        ASSERT_EQ(Log().size(), 1);
        // The log line is "date time text": text may begin with a blank.
        EXPECT_TRUE(Log()[0].endsWith(c.log)) << Log()[0].toStdString();
        EXPECT_EQ(FallaImpFiscal, 1);
    }

    // "068" adds the warning and the log's tail.
    Mensajes::LimpiaGuion();
    // The flag is still 1 from the last case, yet this state is reported: the silence seen with
    // "043" does not extend to it.
    impresora_->Responde("068\r");
    EjecutaComandoFiscal("99");
    ASSERT_EQ(Mensajes::Mostrados().size(), 2);
    EXPECT_EQ(Mensajes::Mostrados()[0].texto, "Periodo fiscal excede las 26 horas\n\rRespuesta : 068\r");
    EXPECT_EQ(Mensajes::Mostrados()[1].texto, "Debe emitir informe Z");
    EXPECT_EQ(Mensajes::Mostrados()[1].icono, Mensajes::Icono::Aviso);
    EXPECT_TRUE(Log().last().endsWith("Periodo fiscal excede las 26 horas Respuesta : 068\r Debe emitir informe Z"));

    // Unchecked: the commands 481 and 482, and replies of one character.
    Mensajes::LimpiaGuion();
    // Cleared so that the final check for 0 shows that none of the three commands raised it.
    FallaImpFiscal = 0;
    // The same reply is reported when it answers "99", so it is the command that exempts it here.
    impresora_->Responde("013\r");
    EXPECT_EQ(EjecutaComandoFiscal("482"), "013\r");
    impresora_->Responde("\r");
    EXPECT_EQ(EjecutaComandoFiscal("33"), "\r");
    impresora_->Responde("\n");
    EXPECT_EQ(EjecutaComandoFiscal("33"), "");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(FallaImpFiscal, 0);
}

TEST_F(Fiscal, TextosDeLaTabla)
{
    int conTexto = 0;
    for (int i = 1; i <= 82; ++i)
        conTexto += ErroresFiscales(i).isEmpty() ? 0 : 1;
    // Of the 82 codes 13 have no text: the first 13 values in the list below. The last two, 0 and
    // 83, lie outside the table and also give an empty text.
    EXPECT_EQ(conTexto, 82 - 13);
    for (int vacio : {43, 52, 53, 57, 60, 68, 70, 72, 73, 74, 75, 80, 82, 0, 83})
        EXPECT_EQ(ErroresFiscales(vacio), "") << vacio;
    EXPECT_EQ(ErroresFiscales(6), QString::fromUtf8("Monto TOTAL DE TRANSACCIÓN cero o negativo, ERROR ENVIADO POR "
                                                    "LA IMPRESORA FISCAL"));
    EXPECT_EQ(ErroresFiscales(65), QString::fromUtf8("No se permite corrección de pago ERROR ENVIADO POR LA "
                                                     "IMPRESORA FISCAL"));
    EXPECT_EQ(ErroresFiscales(45), "Impresora apagada, enciendala y presione aceptar. ERROR ENVIADO POR LA IMPRESORA "
                                   "FISCAL\n\rCUANDO HAYA PRENDIDO LA IMPRESORA PUEDE REINTENTAR LA IMPRESION DEBE "
                                   "CANCELAR LA IMPRESION");
    EXPECT_EQ(ErroresFiscales(81), "Password incorrecta. ERROR ENVIADO POR LA IMPRESORA FISCAL");
}

TEST_F(Fiscal, UnaImpresoraQueNoRespondeSeInformaDentroDelLimite)
{
    Abre();
    // No reply is queued, so the printer stays silent. The bound of 10000 is far above the limit
    // of 1500: it shows that the call ends, without depending on exact timing.
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(EjecutaComandoFiscal("32"), "");
    EXPECT_LT(reloj.elapsed(), 10000);
    // An empty result alone does not mean failure, since a lone LF also gives one. What marks the
    // timeout is the report and the flag.
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"La impresora fiscal no respondio en el tiempo limite.\n\rRespuesta : "});
    EXPECT_EQ(FallaImpFiscal, 1);
    EXPECT_EQ(Log().size(), 1);

    // A resend that gets no answer is reported too.
    Mensajes::LimpiaGuion();
    FallaImpFiscal = 0;
    // Only two replies for three commands, so the resent "32" meets silence: one box for "043" and
    // one for the timeout.
    impresora_->Responde("043\r");
    impresora_->Responde("\n");
    EXPECT_EQ(EjecutaComandoFiscal("32"), "");
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 2);
    EXPECT_EQ(Mensajes::TextosMostrados().at(1),
              "La impresora fiscal no respondio en el tiempo limite.\n\rRespuesta : ");
    EXPECT_EQ(FallaImpFiscal, 1);

    // Sending on a port that is not open is an error of its own.
    PuertoComCompartido().close();
    EXPECT_THROW(EnviaComandoFiscal("32"), EInOutError);
}

TEST_F(Fiscal, ComandosFijos)
{
    // The period: the flag starts at 0 and success is announced.
    FallaImpFiscal = 1;
    // The flag was set to 1 beforehand, so the 0 below shows that AbrePeriodoFiscal clears it. The
    // lone LF is an empty reply and counts as success.
    impresora_->Responde("\n");
    AbrePeriodoFiscal();
    EXPECT_EQ(FallaImpFiscal, 0);
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Periodo de Ventas, iniciado correctamente."});
    // The routine closes the port when done, though the port object still tells the speed it was
    // opened with.
    EXPECT_FALSE(PuertoComCompartido().isOpen());
    EXPECT_EQ(PuertoComCompartido().baudRate(), 19200);

    Mensajes::LimpiaGuion();
    impresora_->Responde("011\r");
    AbrePeriodoFiscal();
    EXPECT_EQ(FallaImpFiscal, 1);
    // One box only: the error is shown and the success message is left out.
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);

    // The drawer leaves the flag at 0 whatever the printer answers.
    Mensajes::LimpiaGuion();
    // The reply that set the flag for the period is still shown here, but it must not count as a
    // failure.
    impresora_->Responde("011\r");
    AbreGabetaDinero();
    EXPECT_EQ(FallaImpFiscal, 0);
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);

    Mensajes::LimpiaGuion();
    impresora_->Responde("\n");
    CierraPld();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    // The whole test in order: "32" for each of the two period openings, "34100000" for the drawer
    // and "90" for CierraPld.
    EXPECT_EQ(impresora_->Comandos(), (QStringList{"32", "32", "34100000", "90"}));
    EXPECT_FALSE(PuertoComCompartido().isOpen());

    // A port that does not open is reported and counts as a failure.
    ImpBolPto = QStringLiteral("/nonexistent/fiscal");
    // No reply is queued, because with no open port nothing is sent.
    Mensajes::LimpiaGuion();
    AbrePeriodoFiscal();
    EXPECT_EQ(FallaImpFiscal, 1);
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("Impresora conectada en puerto: /nonexistent/fiscal"));
}

}  // namespace
