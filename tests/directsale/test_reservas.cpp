// The reservation book, its month and day views, and the reserved tables
// report.
#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "directsale/reservas.h"
#include "directsale/tfdetalleresrsv.h"
#include "directsale/tfmntreservas.h"
#include "directsale/tfregreservas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "reports/tfqrmesasreservadas.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Fixture for the reservation screens. Tests add rows with Nueva, which saves straight through
// GrabaReserva without a screen, and read them back with Campo through a separate table, so a
// check sees what was stored and not what a form still holds.
class Reservas : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        TTable t;
        AbreTabla(&t, "Reservas", PathDatos, 0);
        // Going back to First after each Delete empties the table without relying on where the
        // cursor lands after a deletion.
        for (t.First(); !t.IsEmpty(); t.First())
            t.Delete();
        // The rows were deleted through t, so the shared dataset has to be reread; the book test
        // checks Dt1->TReservas.IsEmpty().
        Dt1->TReservas.Refresh();
    }
    void TearDown() override
    {
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    // Returns the number given by GrabaReserva, which is the Secuencia that Campo searches by.
    static qint64 Nueva(const QString& fecha, const QString& nombre, const QString& personas, bool cena = false)
    {
        Reserva r;
        r.fecha = fecha;
        r.nombre = nombre;
        r.comensales = personas;
        r.hora = "21:00";
        r.mesa = "12";
        r.telefono = "222333";
        r.obs = "VENTANA";
        r.reservaPor = "CAJERO";
        r.cena = cena;
        return GrabaReserva(r);
    }
    // Gives "?" when no reservation has that number, so a missing row is not confused with an
    // empty field, which some checks expect.
    static QString Campo(qint64 secuencia, const char* campo)
    {
        TTable t;
        AbreTabla(&t, "Reservas", PathDatos, 0);
        t.SetIndexFieldNames("Secuencia");
        return t.FindKey({secuencia}) ? t.FieldByName(campo).AsString() : QStringLiteral("?");
    }
};

TEST_F(Reservas, BookNumbersDatesAndMarks)
{
    TFMntReservas book(nullptr);
    book.FormActivate();
    EXPECT_FALSE(book.BitElimina->isEnabled());
    EXPECT_FALSE(book.BitAceptar->isEnabled());

    // An empty date is refused, nothing written, the edit mode stays.
    book.BitAgregaClick();
    // Adding proposes the machine's date, so the test must clear the field to reach the empty-date
    // refusal.
    EXPECT_EQ(book.EdFecha->text(), EscribeFechaCorta(QDate::currentDate()));
    book.EdFecha->clear();
    book.BitAceptarClick();
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(book.BitAceptar->isEnabled());
    EXPECT_TRUE(Dt1->TReservas.IsEmpty());

    // The first reservation of an empty book is number 1.
    book.EdFecha->setText("03/07/2010");
    book.EdNombre->setText("PEREZ");
    book.EdNPersonas->setText("4");
    book.rbCena->setChecked(true);
    book.rbFumadores->setChecked(true);
    book.BitAceptarClick();
    EXPECT_FALSE(book.BitAceptar->isEnabled());
    EXPECT_EQ(Campo(1, "Nombre"), "PEREZ");
    // Ano and Mes come from the typed date, read day first: 03/07/2010 gives "2010" and "7", the
    // month without a leading zero.
    EXPECT_EQ(Campo(1, "Ano"), "2010");
    EXPECT_EQ(Campo(1, "Mes"), "7");
    EXPECT_EQ(Campo(1, "Fumadores"), "1");
    EXPECT_EQ(Campo(1, "TipoRsv"), "1");
    EXPECT_EQ(Campo(1, "Estado"), "");
    EXPECT_EQ(Campo(1, "Confirma"), "");
    EXPECT_TRUE(book.BitElimina->isEnabled());

    // The next takes the highest number plus one, also after "9".
    for (int i = 2; i <= 10; ++i)
        EXPECT_EQ(Nueva("04/07/2010", QString("R%1").arg(i), "2"), i);

    // Two clicks on a new reservation leave Estado "0".
    book.Modelo->Reinicia();
    book.DBGrid1CellClick(0);
    EXPECT_EQ(Campo(1, "Estado"), "1");
    book.DBGrid1CellClick(0);
    EXPECT_EQ(Campo(1, "Estado"), "0");

    // Changing keeps the number; an empty TipoRsv checks "Almuerzo".
    {
        TTable t;
        AbreTabla(&t, "Reservas", PathDatos, 0);
        t.SetIndexFieldNames("Secuencia");
        ASSERT_TRUE(t.FindKey({2}));
        t.Edit();
        t.FieldByName("TipoRsv") = "";
        t.Post();
    }
    book.Modelo->Reinicia();
    // Rows count from 0, so row 1 holds Secuencia 2. The model's current row and the grid's
    // selection are both moved to it.
    book.Modelo->IrAFila(1);
    book.DBGrid1->selectRow(1);
    book.BitModificaClick();
    EXPECT_EQ(book.EdNombre->text(), "R2");
    EXPECT_TRUE(book.rbAlmuerzo->isChecked());
    book.EdNombre->setText("R2 CAMBIADO");
    book.BitAceptarClick();
    EXPECT_EQ(Campo(2, "Nombre"), "R2 CAMBIADO");
    // Saving writes "0" for the checked "Almuerzo", so the field emptied above does not stay
    // empty.
    EXPECT_EQ(Campo(2, "TipoRsv"), "0");
}

TEST_F(Reservas, MonthAndDayViewsAndTheReport)
{
    // Two reservations share 3 July (4 + 6 = 10 guests), one is on another day of July, and one is
    // on day 3 of August, which must not be added to the July row.
    Nueva("03/07/2010", "PEREZ", "4", true);
    Nueva("03/07/2010", "SOTO", "6");
    Nueva("15/07/2010", "DIAZ", "2");
    Nueva("03/08/2010", "ROJAS", "8");
    {
        TTable p;
        AbreTabla(&p, "PGenerales", PathDatos, 0);
        p.First();
        p.Edit();
        // The month view opens on the month of FechaApta, here July 2010, and not on the machine's
        // date.
        p.FieldByName("FechaApta") = QDate(2010, 7, 20);
        p.Post();
    }
    TFRegReservas mes(nullptr);
    mes.FormActivate();
    EXPECT_EQ(mes.EdAno->text(), "2010");
    EXPECT_EQ(mes.CbMes->currentText(), "JULIO");
    TTable& t = mes.Tabla;
    t.SetIndexFieldNames("Dia");
    // One row for each day that has reservations: the 3rd and the 15th.
    ASSERT_EQ(t.RecordCount(), 2);
    ASSERT_TRUE(t.FindKey({"03"}));
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "Sabado");
    EXPECT_EQ(t.FieldByName("Mesas").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("Comensales").AsInteger(), 10);
    EXPECT_EQ(t.FieldByName("Fecha").AsDate(), QDate(2010, 7, 3));

    // Another year typed does not reload; the next month chosen does.
    mes.EdAno->setText("2011");
    EXPECT_EQ(t.RecordCount(), 2);
    mes.EdAno->setText("2010");
    mes.CbMes->setCurrentIndex(7);
    EXPECT_EQ(t.RecordCount(), 1);
    mes.CbMes->setCurrentIndex(6);

    // The day view of the 3rd, with the confirmation mark.
    QString dia;
    // Stays at -1 unless the script below runs, so the check at the end also proves that the day
    // view was opened.
    int lineas = -1;
    // Registered now, run later, when BitOkClick opens the day view.
    Formas::Guion<TFDetalleResrsv>([&](TFDetalleResrsv& d) {
        d.FormActivate();
        lineas = int(d.Tabla.RecordCount());
        d.Tabla.First();
        dia = d.Tabla.FieldByName("AlmCena").AsString() + "|" + d.Tabla.FieldByName("Fumador").AsString() + "|" +
              d.Tabla.FieldByName("Personas").AsString();
        d.Modelo->IrAFila(0);
        d.DBGrid1->selectRow(0);
        d.BitConfirmaClick();
        d.Tabla.First();
        dia += "|" + d.Tabla.FieldByName("Confirma").AsString();

        // The report of the day as a PDF.
        const QString pdf = DirTemporal() + "/reservas.pdf";
        // The report reads its rows through this global pointer. It is cleared afterwards because
        // the table belongs to the day view, which is about to close.
        DataSetInforme = &d.Tabla;
        TFQrMesasReservadas informe;
        EXPECT_EQ(informe.GuardaPdf(pdf), 1);
        DataSetInforme = nullptr;
        EXPECT_EQ(TituloInforme, "Informe de Mesas Reservadas");
        const QString texto = TextoPdf(pdf);
        EXPECT_TRUE(texto.contains("Informe de Mesas Reservadas")) << texto.toStdString();
        const QStringList columnas = {"Fecha", "Hora", "Nombre", "Telefono", "N/Pers.", "Mesa",
                                      "Alm/Cena", "Fumador", "Observaciones", "Reservado Por."};
        // The search starts at the first "Fecha" after the title and moves on with each heading
        // found, so the headings must appear in this order. A missing one gives -1 and fails the
        // comparison.
        qsizetype desde = texto.indexOf("Fecha", texto.indexOf("Mesas Reservadas"));
        for (const QString& c : columnas) {
            const qsizetype en = texto.indexOf(c, desde);
            EXPECT_GE(en, desde) << c.toStdString();
            desde = en;
        }
        EXPECT_TRUE(texto.contains("PEREZ"));
        EXPECT_TRUE(texto.contains("SOTO"));
        EXPECT_FALSE(texto.contains("DIAZ"));
    });
    // FindKey uses the "Dia" index chosen earlier; MuestraActual then brings the view to that row,
    // the day that BitOkClick opens.
    t.FindKey({"03"});
    mes.Modelo->MuestraActual();
    mes.BitOkClick();
    EXPECT_EQ(lineas, 2);
    EXPECT_EQ(dia, "Cena|No|4|1");
    // The confirmation made in the day view must reach the Reservas table, not just the view's own
    // table.
    EXPECT_EQ(Campo(1, "Confirma"), "1");
}

}  // namespace
