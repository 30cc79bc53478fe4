/*
 * Drives the printer selection dialog with scripted user actions and checks the answer it leaves
 * in a global, then renders the cash opening report to PDF and checks the extracted text. Both
 * halves pass data through the Parametro globals: the dialog cases read Parametro1 after the form
 * closes, while the report fixture fills Parametro1 to Parametro18 before a report is built. Any
 * test that prints must therefore set those globals first.
 */
#include "core/globales.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/table.h"
#include "reports/tfqraperturacaja.h"
#include "reports/tfseleimpresora.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

using SeleImpresora = PruebaTarvion;

TEST_F(SeleImpresora, DevuelveLaImpresoraElegidaOCeroAlSalir)
{
    struct Caso {
        const char* nombre;
        std::function<void(TFSeleImpresora&)> accion;
        const char* resultado;
    };
    // Sends only a press, with no release, so the widget has to react to the press itself.
    // sendEvent delivers synchronously and takes no ownership, which lets the event live on the
    // stack.
    const auto clic = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    const Caso casos[] = {
        {"acepta la matricial de siempre", [](TFSeleImpresora& s) { s.BitAcepta->click(); }, "1"},
        {"elige la laser por su texto",
         [&](TFSeleImpresora& s) {
             clic(s.Memo1);
             s.BitAcepta->click();
         },
         "2"},
        {"vuelve a la matricial por su imagen",
         [&](TFSeleImpresora& s) {
             clic(s.Image2);
             clic(s.Image1);
             s.BitAcepta->click();
         },
         "1"},
        {"sale", [](TFSeleImpresora& s) { s.BitSalir->click(); }, "0"},
        {"escape",
         [](TFSeleImpresora& s) {
             // Moves the selection off the default first, so the expected "0" shows that Escape
             // discards a changed choice.
             s.RbInyeccion->setChecked(true);
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&s, &esc);
         },
         "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // "x" matches no expected result, so a value left by the previous case cannot satisfy the
        // final check.
        Parametro1 = "x";
        // The script is registered before MuestraForma shows the dialog. Its action must close the
        // form by itself, as the last check inside requires.
        Formas::Guion<TFSeleImpresora>([&](TFSeleImpresora& s) {
            EXPECT_EQ(s.windowTitle(), "Seleccionar impresora");
            EXPECT_TRUE(s.RbMatriz->isChecked());
            EXPECT_FALSE(s.windowFlags() & Qt::WindowCloseButtonHint);
            c.accion(s);
            EXPECT_FALSE(s.isVisible());
        });
        MuestraForma<TFSeleImpresora>();
        EXPECT_EQ(Parametro1, c.resultado);
    }
}

class HojaApertura : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        // Values pair with destinos by position, so both arrays must keep the same order and
        // length. For example, index 6 puts "13.500" in Parametro7, which prints as "Monedas de
        // 500 13.500"; with the 40.000 in Parametro2 it adds up to the 53.500 in Parametro1.
        const char* valores[] = {"53.500", "40.000", "0", "0", "0", "0", "13.500", "0", "0", "0",
                                 "100",    "20",     "0", "0", "5"};
        QString* destinos[] = {&Parametro1,  &Parametro2,  &Parametro3,  &Parametro4,  &Parametro5,
                               &Parametro6,  &Parametro7,  &Parametro8,  &Parametro9,  &Parametro10,
                               &Parametro11, &Parametro12, &Parametro13, &Parametro14, &Parametro15};
        for (int i = 0; i < 15; ++i)
            *destinos[i] = valores[i];
        Parametro16 = Parametro17 = "3";
        Parametro18 = "CAJERO UNO";
    }
    QString Genera()
    {
        const QString pdf = DirTemporal() + "/hoja.pdf";
        TFQrAperturaCaja hoja;
        EXPECT_EQ(hoja.QRAperturaCaja.papel, Papel::Carta);
        EXPECT_EQ(hoja.QRAperturaCaja.orientacion, Orientacion::Vertical);
        EXPECT_EQ(hoja.QRAperturaCaja.GuardaPdf(pdf), 1);
        return TextoPdf(pdf);
    }
};

TEST_F(HojaApertura, MuestraElFolioDeLaCajaDelCajeroYLosMontosComoVienen)
{
    {
        // The enclosing braces destroy this table once the row is posted, before Genera builds the
        // report.
        TTable caja;
        caja.DatabaseName = PathDatos;
        caja.TableName = "Caja";
        caja.Open();
        caja.Insert();
        caja.FieldByName("Caja") = "3";
        caja.FieldByName("Fecha") = QDate::currentDate();
        caja.FieldByName("Hora") = "09:00:00";
        caja.FieldByName("FolioAprtra") = "00000007";
        caja.Post();
    }
    const QString texto = Genera();
    // Collapses line breaks and runs of spaces, so a label and its amount match however the layout
    // separates them.
    const QString plano = texto.simplified();
    for (const char* t : {"RESTAURANT DEMO TARVION", "APERTURA DE CAJA 3/Nr. 00000007", "Cajero: 3 CAJERO UNO",
                          "Local : 01", "Monto Apertura: 53.500", "Moneda Nacional", "Billetes de 20.000 40.000",
                          "Monedas de 500 13.500", "Moneda Extranjera:", "Dolares 100", "Euros 20",
                          "Otras Monedas 5", "Firma Cajero", "Pagina: 1"})
        EXPECT_TRUE(plano.contains(t)) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString(40, '='))) << texto.toStdString();
}

TEST_F(HojaApertura, SinCajaTomaElUltimoFolioDeAperturas)
{
    const QString texto = Genera().simplified();
    // The trailing space stops a folio such as 10 or 17 from matching.
    EXPECT_TRUE(texto.contains("APERTURA DE CAJA 3/Nr. 1 ")) << texto.toStdString();
}

}  // namespace
