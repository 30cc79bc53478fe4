/*
 * Drives two document reports from the date selector to the printed page and checks the text that
 * comes out. The fixture writes documents on and around the borders of March 2025, for a supplier
 * and a customer, so a wrong bound, party or type shows as a number too many or too few. Each test
 * sets the globals that the selector and the report read, queues the scripts for the forms, and
 * only then opens the selector. TextoPrevia holds this order together: its preview script goes in
 * first, the caller's opening code runs next, and the text is ready when that returns.
 */
#include "accounts/comandoscuentas.h"
#include "accounts/informescartera.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "prueba_cuentas.h"
#include "reports/tfseleccionfechas.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>

namespace {

const char* const kRutCartera = "76333444";

class Cartera : public PruebaCuentas {
protected:
    void SetUp() override
    {
        // The installation has to stand before the rows below are written, because Fila opens its
        // tables under PathDatos.
        PruebaCuentas::SetUp();
        Parte("Proveedor", kRutCartera, "", "LACTEOS DEL LAGO");
        Parte("Clientes", "15555666", "", "CLIENTE CARTERA");
        // Net 840 and VAT 160 make the 1000 that the two cheques below pay between them, 600 and
        // 400.
        Fila("Facturas", "TipoDoc;Rut;CodAux;Numero", {"FAC", kRutCartera, "", "00000050"},
             {{"TipoDoc", "FAC"}, {"Rut", kRutCartera}, {"CodAux", ""}, {"Numero", "00000050"}, {"Neto", 840.0},
              {"Iva", 160.0}, {"Total", 1000.0}, {"FechaEmi", QDate(2025, 2, 20)}, {"ClienProve", "PRO"}});
        // Two cheques paying the invoice, one on the last day of the range.
        Docto(kRutCartera, "CHE", "00000701", QDate(2025, 3, 31), 600, "PRO", "00000050");
        Docto(kRutCartera, "CHE", "00000702", QDate(2025, 3, 10), 400, "PRO", "00000050");
        // The day after the range, and a customer's document.
        Docto(kRutCartera, "CHE", "00000703", QDate(2025, 4, 1), 999, "PRO", "00000051");
        Docto("15555666", "LET", "00000801", QDate(2025, 3, 15), 777, "CLI", "00000090");
    }
    // Issue and due date are the same day, so a document falls inside or outside a range whichever
    // of the two the report filters on. Calling it again with the same RUT, type and number
    // changes the row instead of adding one.
    static void Docto(const QString& rut, const QString& tipo, const QString& numero, const QDate& emision, double monto,
                      const QString& parte, const QString& factura)
    {
        Fila("Doctos", "Rut;CodAux;TipoDoc;DocIni", {rut, "", tipo, numero},
             {{"Rut", rut}, {"CodAux", ""}, {"TipoDoc", tipo}, {"DocIni", numero}, {"FecEmi", emision},
              {"FecVct", emision}, {"Monto", monto}, {"ClienProv", parte}, {"DocPago", "FAC"}, {"NDocPago", factura},
              {"Estado", "001"}, {"Ubifis", "001"}, {"Banco", "BANCO SUR"}});
    }
    // The text of the report the preview receives.
    static QString TextoPrevia(const std::function<void()>& abre)
    {
        QString texto;
        Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) {
            // The process id in the name keeps test processes running side by side from
            // overwriting each other's PDF.
            const QString pdf = QDir::tempPath() + QStringLiteral("/cartera-%1.pdf").arg(QCoreApplication::applicationPid());
            v.Paginas().GuardaPdf(pdf);
            QProcess p;
            // With -layout a printed row stays on one text line, which lets a test cut out a
            // single total. The final "-" sends the text to standard output.
            p.start("pdftotext", {"-layout", pdf, "-"});
            p.waitForFinished();
            texto = QString::fromUtf8(p.readAllStandardOutput());
        });
        // The preview opens inside this call, so its script has to be queued by now and texto is
        // filled on return.
        abre();
        return texto;
    }
};

TEST_F(Cartera, DocumentosPagadosDesdeElMenuPorElSelector)
{
    RegistraComandosCuentas();
    EXPECT_TRUE(TFSeleccionFechas::Atiende("DoctosProPagados"));
    const QString texto = TextoPrevia([] {
        Parametro10 = "PRO";
        ModoLlamada = "DoctosProPagados";
        // Queued inside the opening code, after the preview's script, so both are waiting when the
        // selector appears.
        Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& s) {
            EXPECT_FALSE(s.EdDocPago->isVisibleTo(&s));
            s.EdFecDesde->setText("01/03/2025");
            s.EdFecHasta->setText("31/03/2025");
            s.BitAceptaClick();
        });
        MuestraForma<TFSeleccionFechas>();
    });
    EXPECT_EQ(TituloInforme, "Informe de documentos pagados");
    EXPECT_TRUE(texto.contains("Informe de documentos pagados")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("00000701"));
    EXPECT_TRUE(texto.contains("00000702"));
    // 00000703 is dated one day past the upper bound; 00000801 lies inside the range but belongs
    // to a customer, and Parametro10 asks for "PRO".
    EXPECT_FALSE(texto.contains("00000703"));
    EXPECT_FALSE(texto.contains("00000801"));
    // Both cheques pay invoice 00000050, so they form one group with one total, and the invoice is
    // printed once.
    EXPECT_EQ(texto.count("Total Documentos -->"), 1);
    EXPECT_EQ(texto.count("Documento cancelado:"), 1);
    // Cut at the end of its line, so the 1.000 found is the sum 600 + 400 and not the invoice's
    // own total further down.
    const QString total = texto.mid(texto.indexOf("Total Documentos -->")).section('\n', 0, 0);
    EXPECT_TRUE(total.contains("1.000")) << total.toStdString();
    const QString cancelado = texto.mid(texto.indexOf("Documento cancelado:"));
    for (const char* v : {"840", "160", "1.000", "00000050", "LACTEOS DEL LAGO"})
        EXPECT_TRUE(cancelado.contains(v)) << v;
}

TEST_F(Cartera, ListadoDeCarteraPorTipoYRango)
{
    RegistraComandosCuentas();
    Parametro1 = "01/03/2025";
    Parametro2 = "31/03/2025";
    Parametro11.clear();
    // With no type given, 00000701, 00000702 and 00000801 count, supplier and customer alike;
    // 00000703 is past the range.
    EXPECT_EQ(TFQrDoctosCartera().Filas(), 3);
    // Only the type the selector names.
    const QString texto = TextoPrevia([] {
        ModoLlamada = "DoctosCartera";
        Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& s) {
            EXPECT_TRUE(s.EdDocPago->isVisibleTo(&s));
            EXPECT_FALSE(s.EdLocal->isVisibleTo(&s));
            s.EdFecDesde->setText("01/03/2025");
            s.EdFecHasta->setText("31/03/2025");
            s.EdDocPago->setText("LET");
            s.BitAceptaClick();
        });
        MuestraForma<TFSeleccionFechas>();
    });
    // The type typed in the selector travels to the report through this global, emptied above.
    EXPECT_EQ(Parametro11, "LET");
    EXPECT_EQ(TituloInforme, "Documentos en Cartera");
    EXPECT_TRUE(texto.contains("00000801")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CLIENTE CARTERA"));
    EXPECT_FALSE(texto.contains("00000701"));
}

}  // namespace
