/*
 * Runs the daily close and its reprint through their screens and checks the mail that a local SMTP
 * server receives. The fixture stores the mail settings in the PGenerales table, fixes the date
 * and time, and makes the station trust the server's certificate. A test may then spoil a setting
 * before it runs the screen, and compares the messages shown, the working date and the mails
 * delivered. Settings reach the screens through the table and the station's ini file, so both have
 * to be written before a screen runs.
 */
#include "cash/cierrediario.h"
#include "cash/servidor_smtp.h"
#include "cash/tfreimpcierdiario.h"
#include "cash/tfselfecmes.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/seguridad.h"
#include "core/tablas.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>

namespace {

// ClaveNoAparece searches for this exact text, so it must stay distinctive enough not to turn up
// in a file by chance. The settings row holds its encoded form.
const char* const kClave = "Clave-Smtp-7731";

// The close of 14/12/2026 mailed to a local server that requires STARTTLS.
class CorreoCierre : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a server that did not
        // start is reported here with its own reason.
        ASSERT_TRUE(servidor_.Listo()) << servidor_.Falla().toStdString();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        ImpValPto = DirTemporal() + "/ticket.prn";
        PathCierreDiario = DirDatos() + "/CierreDiario";
        QDir().mkpath(PathCierreDiario);
        // The clock overrides are static and outlive the fixture, hence the Restablece in
        // TearDown.
        RelojVenta::FijaHoy([] { return QDate(2026, 12, 14); });
        RelojVenta::FijaAhora([] { return QTime(23, 15, 40); });
        {
            // LocalVta below points to this code; the branch name becomes the sender's display
            // name and the signature of the mail.
            CursorPropio l(PathDatos, "Locales", "Codigo");
            l.tabla.Insert();
            l.tabla.FieldByName("Codigo") = QStringLiteral("SC");
            l.tabla.FieldByName("Nombre") = QStringLiteral("SUCURSAL CENTRO");
            l.tabla.Post();
        }
        // BodegaCpa carries the server's port. Copies 1 and 3 are filled with a blank between
        // them, so the recipient list has to skip gaps: Destina plus two copies makes three
        // addresses.
        FijaPG({{"FechaApta", QDate(2026, 12, 14)},
                {"FolioApta", "00000041"},
                {"LocalVta", "SC"},
                {"Server", "127.0.0.1"},
                {"BodegaCpa", QString::number(servidor_.Puerto())},
                {"Emisor", "cierre@restaurante.cl"},
                {"Clave", CodificaTexto(kClave, TextoClave(ClaveTexto::Smtp), 1)},
                {"Destina", "dueno@restaurante.cl"},
                {"CCopia1", "socio@restaurante.cl"},
                {"CCopia2", ""},
                {"CCopia3", "contador@estudio.cl"},
                {"CCopia4", ""},
                {"CCopia5", ""},
                {"CCopia6", ""}});
        ConfiaEn(servidor_.Certificado());
    }
    void TearDown() override
    {
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    static void ConfiaEn(const QString& certificado)
    {
        // QSettings writes pending changes when it is destroyed, so the value is in the ini file
        // once this function returns.
        QSettings ajustes(ArchivoAjustesEstacion(), QSettings::IniFormat);
        ajustes.setValue("Correo/ArchivoCA", certificado);
    }
    static void FijaPG(const QMap<QString, QVariant>& campos)
    {
        // Edits the first row and touches just the fields given, so a test can override one
        // setting and keep the rest.
        CursorPropio c(PathDatos, "PGenerales", {});
        c.tabla.First();
        c.tabla.Edit();
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            c.tabla.FieldByName(it.key()).SetValue(it.value());
        c.tabla.Post();
        RefrescaTablasBase();
    }
    static QByteArray Lee(const QString& ruta)
    {
        QFile f(ruta);
        // A missing file reads as empty bytes, so the failure shows up in the caller's check of
        // the content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Runs the close on the screen; returns its mail log.
    static QString Cierre()
    {
        // The screen is told its mode through this global, which must be set before FormActivate.
        // The handlers are called directly, so no window has to be shown.
        ModoLlamada = "CierreDia";
        TFSelFecMes f(nullptr);
        f.FormActivate();
        f.BtOkClick();
        return f.txtResultado->toPlainText();
    }
    // The password in clear is nowhere the user or a file can see it.
    void ClaveNoAparece(const QString& registro)
    {
        EXPECT_FALSE(registro.contains(kClave));
        for (const QString& t : Mensajes::TextosMostrados())
            EXPECT_FALSE(t.contains(kClave)) << t.toStdString();
        // Compares raw bytes, so the text would also be found inside a binary table. Hidden files
        // and subfolders are searched too.
        QDirIterator it(Raiz(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            EXPECT_FALSE(Lee(ruta).contains(kClave)) << ruta.toStdString();
        }
    }

    ServidorSmtp servidor_;
};

TEST_F(CorreoCierre, ElCierreEnviaElDocumentoPorStarttlsSinLogin)
{
    const QString registro = Cierre();

    // The order matters: the close reports success before the mail is reported.
    EXPECT_EQ(Mensajes::TextosMostrados(),
              (QStringList{"Proceso finalizado con exito.", "Mensaje enviado correctamente."}));
    EXPECT_EQ(CampoPGenerales("FechaApta"), "15/12/2026");
    const auto recibidos = servidor_.Recibidos();
    // Fatal, because the next line indexes the first mail.
    ASSERT_EQ(recibidos.size(), 1);
    const CorreoRecibido& c = recibidos[0];
    EXPECT_TRUE(c.tls);
    // A password is configured, yet the session is expected to go without a login.
    EXPECT_FALSE(c.autenticado);
    EXPECT_EQ(c.remitente, "cierre@restaurante.cl");
    EXPECT_EQ(c.destinatarios,
              (QStringList{"dueno@restaurante.cl", "socio@restaurante.cl", "contador@estudio.cl"}));
    EXPECT_EQ(c.Encabezado("Subject"), "Cierre diario");
    EXPECT_EQ(c.Encabezado("From"), "\"SUCURSAL CENTRO\" <cierre@restaurante.cl>");
    EXPECT_EQ(c.Encabezado("Reply-To"), "<cierre@restaurante.cl>");
    EXPECT_EQ(c.Encabezado("To"), "<dueno@restaurante.cl>");
    EXPECT_EQ(c.Encabezado("Cc"), "<socio@restaurante.cl>, <contador@estudio.cl>");

    const QStringList documento = LineasCorreoDocumento(Lee(DirDatos() + "/CierreDiario/CD14122026.DOC"));
    // Guards the body comparison below, which would prove little with a nearly empty document.
    ASSERT_GT(documento.size(), 20);
    // The body frames the document between two rules of 36 dashes. Its blank lines are single
    // spaces, not empty strings.
    QStringList esperado{"Estimado:", "Procedemos al envio de cierre diario", "correspondiente al dia: 14/12/2026",
                         QString(36, '-'), " ", " "};
    esperado += documento;
    esperado += {QString(36, '-'), " ", " ", "Saludos.", "SUCURSAL CENTRO"};
    EXPECT_EQ(c.Cuerpo(), esperado);
    for (const QString& l : documento) {
        EXPECT_FALSE(l.isEmpty());
        EXPECT_FALSE(l.startsWith(' ')) << l.toStdString();
        // Printable ASCII alone is accepted, so an accented letter or a printer control byte such
        // as 27 fails.
        for (QChar ch : l)
            EXPECT_TRUE(ch.unicode() >= 32 && ch.unicode() <= 126) << l.toStdString();
    }
    EXPECT_TRUE(registro.contains("Mensaje enviado correctamente"));
    ClaveNoAparece(registro);
}

TEST_F(CorreoCierre, SinRemitenteNoSeEnviaNadaYElCierreTermina)
{
    FijaPG({{"Emisor", ""}});
    Cierre();
    // A single message: without a sender neither a mail success nor a mail error is shown.
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Proceso finalizado con exito."});
    EXPECT_EQ(CampoPGenerales("FechaApta"), "15/12/2026");
    EXPECT_TRUE(servidor_.Recibidos().isEmpty());
}

// A server that is down, or one whose certificate or host name does not
// verify: the connection error is shown, nothing is sent, the close stands.
TEST_F(CorreoCierre, UnServidorCaidoONoVerificadoEsUnErrorDeConexion)
{
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
    } casos[] = {
        {"caido", [] { FijaPG({{"BodegaCpa", QString::number(ServidorSmtp::PuertoLibre())}}); }},
        {"sin confianza", [] { ConfiaEn({}); }},
        {"otro nombre", [] { FijaPG({{"Server", "localhost"}}); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Messages accumulate and the previous pass moved the date to 15/12/2026, so both are
        // reset along with the good settings. The case's own change must come after this, or it
        // would be overwritten.
        Mensajes::LimpiaGuion();
        FijaPG({{"FechaApta", QDate(2026, 12, 14)},
                {"Server", "127.0.0.1"},
                {"BodegaCpa", QString::number(servidor_.Puerto())}});
        ConfiaEn(servidor_.Certificado());
        c.prepara();
        const QString registro = Cierre();
        const QStringList textos = Mensajes::TextosMostrados();
        ASSERT_EQ(textos.size(), 2);
        EXPECT_EQ(textos[0], "Proceso finalizado con exito.");
        EXPECT_TRUE(textos[1].startsWith("Error al conectar con servidor SMTP: ")) << textos[1].toStdString();
        // Longer than the fixed prefix means that a cause follows it.
        EXPECT_GT(textos[1].size(), QString("Error al conectar con servidor SMTP: ").size());
        EXPECT_EQ(CampoPGenerales("FechaApta"), "15/12/2026");
        EXPECT_TRUE(registro.contains("Error al conectar al servidor SMTP."));
        ClaveNoAparece(registro);
    }
    EXPECT_TRUE(servidor_.Recibidos().isEmpty());
}

TEST_F(CorreoCierre, LaReimpresionProponeElDiaAnteriorYReenviaElCierre)
{
    Cierre();
    ASSERT_EQ(servidor_.Recibidos().size(), 1);
    // Drops the messages and the printout of the close, so the checks below see the reprint's own.
    Mensajes::LimpiaGuion();
    QFile::remove(ImpValPto);

    TFReimpcierDiario f(nullptr);
    f.FormActivate();
    // The close left the working date at 15/12/2026, and the screen proposes the day before.
    EXPECT_EQ(f.EdFecha->text(), "14/12/2026");
    f.btOkClick();
    EXPECT_EQ(ModoLlamada, "ReimpDiario");
    EXPECT_TRUE(Lee(ImpValPto).contains("(14/12/2026)"));
    // The success message is expected twice, while the server's list grows by one mail, from one
    // to two.
    EXPECT_EQ(Mensajes::TextosMostrados(),
              (QStringList{"Mensaje enviado correctamente.", "Mensaje enviado correctamente."}));
    const auto recibidos = servidor_.Recibidos();
    ASSERT_EQ(recibidos.size(), 2);
    EXPECT_EQ(recibidos[1].Cuerpo(), recibidos[0].Cuerpo());
    EXPECT_EQ(recibidos[1].Encabezado("Subject"), "Cierre diario");
}

TEST_F(CorreoCierre, LaReimpresionDeUnDiaSinDocumentoImprimeYNoEnvia)
{
    TFReimpcierDiario f(nullptr);
    f.EdFecha->setText("10/12/2026");
    f.btOkClick();
    // No close was run for this date, so its document does not exist; the printout is still
    // produced and the message names the file.
    EXPECT_TRUE(Lee(ImpValPto).contains("(10/12/2026)"));
    const QStringList textos = Mensajes::TextosMostrados();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains("CD10122026.DOC")) << textos[0].toStdString();
    EXPECT_TRUE(servidor_.Recibidos().isEmpty());
    // The button must be usable again after the failed mail, so another date can be tried.
    EXPECT_TRUE(f.btOk->isEnabled());
}

}  // namespace
