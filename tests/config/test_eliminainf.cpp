/*
 * Checks the purge of records by date range in TFEliminaInf, run on the tables under PathDatos.
 * The fixture stores a few documents and registers around a fixed working day; the tests then work
 * the dialog's own boxes and buttons and read the tables back as short strings to compare with the
 * starting list. The messages recorded by Mensajes are the other result compared. Opening the
 * dialog already records one, so tests that count only the purge's messages clear the record after
 * show().
 */
#include "config/comandosconfiguracion.h"
#include "config/tfeliminainf.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "reports/tfseleccionfechas.h"
#include "support/entorno.h"
#include "support/teclas_prueba.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

// The warning recorded when the dialog opens with nobody else connected. It is compared whole,
// line breaks included.
const QString kAviso = QStringLiteral("Antes de llevar a cabo este proceso. Preocupese de haber respaldado sus datos.\n"
                                      "Una vez comenzado el proceso, no podra detenerlo.\n\n"
                                      "Los datos eliminados con este proceso no podran ser recuperados.");

// Stores a header in Facturas and its lines in DetFact, with Secuencia counting from 1. Rut "77"
// and CodAux "0" are written here and searched for in Estado, so the two must change together. Of
// the fixture's documents, the "CLI" ones go with ChbFacturas and the "PRO" one with ChbCompras.
void Documento(const QString& tipo, const QString& numero, const QDate& fecha, const QString& parte, int lineas)
{
    CursorPropio f(PathDatos, "Facturas", "TipoDoc;Rut;CodAux;Numero");
    f.tabla.Insert();
    f.tabla.FieldByName("TipoDoc") = tipo;
    f.tabla.FieldByName("Rut") = "77";
    f.tabla.FieldByName("CodAux") = "0";
    f.tabla.FieldByName("Numero") = numero;
    f.tabla.FieldByName("FechaEmi") = fecha;
    f.tabla.FieldByName("ClienProve") = parte;
    f.tabla.Post();
    CursorPropio d(PathDatos, "DetFact", "TipoDoc;Rut;CodAux;Numero;Secuencia");
    for (int i = 1; i <= lineas; ++i) {
        d.tabla.Insert();
        d.tabla.FieldByName("TipoDoc") = tipo;
        d.tabla.FieldByName("Rut") = "77";
        d.tabla.FieldByName("CodAux") = "0";
        d.tabla.FieldByName("Numero") = numero;
        d.tabla.FieldByName("Secuencia") = i;
        d.tabla.FieldByName("FechaEmi") = fecha;
        d.tabla.Post();
    }
}

// "documento:lineas", or "-" when the document is gone (its lines counted anyway).
QString Estado(const QString& tipo, const QString& numero)
{
    CursorPropio f(PathDatos, "Facturas", "TipoDoc;Rut;CodAux;Numero");
    CursorPropio d(PathDatos, "DetFact", "TipoDoc;Rut;CodAux;Numero;Secuencia");
    // The range gives four of the index's five fields, so it takes in the document's lines
    // whatever their Secuencia. A full removal reads "-:0"; lines orphaned by a deleted header
    // would show as, say, "-:2".
    d.tabla.SetRange({tipo, "77", "0", numero});
    int n = 0;
    for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next())
        ++n;
    return (f.tabla.FindKey({tipo, "77", "0", numero}) ? QStringLiteral("doc:") : QStringLiteral("-:")) +
           QString::number(n);
}

// local: the branch a received register belongs to; empty, one of this
// installation's own, open until its close removes it.
void Caja(const QString& caja, const QDate& fecha, const QString& local = {})
{
    CursorPropio c(PathDatos, "Caja", "Caja;Fecha;Hora");
    c.tabla.Insert();
    c.tabla.FieldByName("Local") = local;
    c.tabla.FieldByName("Caja") = caja;
    c.tabla.FieldByName("Fecha") = fecha;
    // The hour is fixed, so a second call with the same caja and date would repeat all three index
    // fields.
    c.tabla.FieldByName("Hora") = "08:00:00";
    c.tabla.Post();
}

int Cajas(const QString& caja)
{
    CursorPropio c(PathDatos, "Caja", "Caja;Fecha;Hora");
    // Only the first index field is fixed, so registers of any date and hour are counted.
    c.tabla.SetRange({caja});
    int n = 0;
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        ++n;
    return n;
}

// March 2024, working day the 20th: documents and a branch's received
// registers inside (5th to 10th) and outside the range; registers of this
// installation are open only where a test opens them.
class Purga : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // The clock and FechaApta get the same day, so the dates the dialog proposes on opening
        // fall on the open working day.
        RelojVenta::FijaHoy([] { return QDate(2024, 3, 20); });
        CursorPropio pg(PathDatos, "PGenerales", {});
        pg.tabla.First();
        pg.tabla.Edit();
        pg.tabla.FieldByName("FechaApta") = QDate(2024, 3, 20);
        pg.tabla.Post();
        // Against the range of 5 to 10 March, documents 1 and 2 sit on its two ends and must go,
        // while 3 is one day late and 4 one day early and must stay, so a bound off by one shows
        // up. Document 5 is inside the range but belongs to the purchases box.
        Documento("BOL", "00000001", QDate(2024, 3, 5), "CLI", 3);
        Documento("BOL", "00000002", QDate(2024, 3, 10), "CLI", 2);
        Documento("BOL", "00000003", QDate(2024, 3, 11), "CLI", 2);
        Documento("BOL", "00000004", QDate(2024, 3, 4), "CLI", 1);
        Documento("FAC", "00000005", QDate(2024, 3, 7), "PRO", 2);
        // 901 falls inside the range and 902 after it. With a branch in Local, neither makes the
        // purge refuse as an open register would.
        Caja("901", QDate(2024, 3, 6), "02");
        Caja("902", QDate(2024, 3, 12), "02");
    }
    void TearDown() override
    {
        // The fixed day is held outside the fixture object, so it has to be put back here and does
        // not vanish with the object.
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }
    // Types the range as short date text, the same form the boxes hold when the dialog opens.
    static void Rango(TFEliminaInf& f, const QDate& desde, const QDate& hasta)
    {
        f.EdFecDesde->setText(EscribeFechaCorta(desde));
        f.EdFecHasta->setText(EscribeFechaCorta(hasta));
    }
    // The order matters to the expected lists: documents 1 to 5, then the number of registers 901
    // and 902.
    static QStringList Todo()
    {
        return {Estado("BOL", "00000001"), Estado("BOL", "00000002"), Estado("BOL", "00000003"),
                Estado("BOL", "00000004"), Estado("FAC", "00000005"), QString::number(Cajas("901")),
                QString::number(Cajas("902"))};
    }
    const QStringList inicial_{"doc:3", "doc:2", "doc:2", "doc:1", "doc:2", "1", "1"};
};

}  // namespace

TEST_F(Purga, ElSelectorLaAbreConEliminaInfYElTituloVacio)
{
    RegistraComandosConfiguracion();
    EXPECT_TRUE(TFSeleccionFechas::Atiende("EliminaInf"));
    ModoLlamada = "EliminaInf";
    // A leftover title, so that finding it empty inside the dialog proves that it was cleared on
    // the way.
    TituloInforme = "Otro informe";
    TFSeleccionFechas s(nullptr);
    s.show();
    bool abierta = false;
    // The script is queued before the click because the dialog opens and closes within
    // BitAceptaClick. The flag shows that it ran; without it, the checks inside could be skipped
    // unnoticed.
    Formas::Guion<TFEliminaInf>([&abierta](TFEliminaInf& f) {
        abierta = true;
        EXPECT_TRUE(TituloInforme.isEmpty());
        EXPECT_EQ(f.windowTitle(), "Eliminacion de registros");
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        f.BitSalir->click();
    });
    s.BitAceptaClick();
    EXPECT_TRUE(abierta);
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFEliminaInf"});
    EXPECT_EQ(Todo(), inicial_);
}

TEST_F(Purga, BorraElRangoPorFechaConSusLineasYSoloLasMarcas)
{
    TFEliminaInf f(nullptr);
    f.show();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kAviso});
    EXPECT_EQ(f.EdFecDesde->text(), EscribeFechaCorta(QDate(2024, 3, 20)));
    EXPECT_EQ(f.EdFecHasta->text(), EscribeFechaCorta(QDate(2024, 3, 20)));
    for (QCheckBox* c : {f.ChbVales, f.ChbFacturas, f.ChbNotas, f.ChbCaja, f.ChbCompras})
        EXPECT_TRUE(c->isChecked());

    // F9 in a date box marks Parametro10 for the reports opened later.
    Tecla(f.EdFecDesde, Qt::Key_F9);
    EXPECT_EQ(Parametro10, "AVT");
    EXPECT_TRUE(f.ImgBandera->isVisibleTo(&f));
    // F9 is a toggle: the second press empties Parametro10 again.
    Tecla(f.EdFecDesde, Qt::Key_F9);
    EXPECT_TRUE(Parametro10.isEmpty());

    // Every box unticked: nothing goes.
    for (QCheckBox* c : {f.ChbVales, f.ChbFacturas, f.ChbNotas, f.ChbCaja, f.ChbCompras})
        c->setChecked(false);
    Rango(f, QDate(2024, 3, 5), QDate(2024, 3, 10));
    f.BitEliminar->click();
    EXPECT_EQ(Todo(), inicial_);

    // Sales documents and registers of the range; purchases stay unticked.
    f.ChbFacturas->setChecked(true);
    f.ChbCaja->setChecked(true);
    f.BitEliminar->click();
    // Against inicial_, documents 1 and 2 lose their header and their 3 and 2 lines, and register
    // 901 goes. Documents 3 and 4 and register 902 are outside the dates, and 5 waits for its own
    // box.
    EXPECT_EQ(Todo(), (QStringList{"-:0", "-:0", "doc:2", "doc:1", "doc:2", "0", "1"}));
    EXPECT_TRUE(f.BitEliminar->isEnabled());
    EXPECT_TRUE(f.BitSalir->isEnabled());
    EXPECT_FALSE(f.StEliminando->isVisibleTo(&f));

    // The dates are still 5 to 10 March, so the purchases box is the only change and document 5
    // the only one left to remove.
    f.ChbCompras->setChecked(true);
    f.BitEliminar->click();
    EXPECT_EQ(Estado("FAC", "00000005"), "-:0");
    // The record was not cleared in this test: the opening warning alone means that the three runs
    // added no message.
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kAviso});
}

// The open working day and an open register are never purged: a range that
// reaches either is refused whole, saying why; the days before purge as ever.
TEST_F(Purga, NoBorraElDiaDeTrabajoAbiertoNiUnaCajaAbierta)
{
    Documento("BOL", "00000006", QDate(2024, 3, 20), "CLI", 1);   // a receipt of the open day
    Caja("903", QDate(2024, 3, 20));
    Caja("3", QDate(2024, 3, 8));   // a register opened earlier, never closed
    TFEliminaInf f(nullptr);
    f.show();
    Mensajes::LimpiaGuion();
    const QStringList antes = Todo() << Estado("BOL", "00000006") << QString::number(Cajas("903"))
                                     << QString::number(Cajas("3"));
    const auto ahora = [] {
        return Todo() << Estado("BOL", "00000006") << QString::number(Cajas("903")) << QString::number(Cajas("3"));
    };

    // The screen's own dates, today's: the open working day.
    f.BitEliminar->click();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("El periodo llega al dia de trabajo abierto (" +
                                                           EscribeFechaCorta(QDate(2024, 3, 20)) + ")"))
        << Mensajes::TextosMostrados()[0].toStdString();
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].endsWith("No se ha eliminado ningun dato."));
    EXPECT_EQ(ahora(), antes);
    EXPECT_TRUE(f.BitEliminar->isEnabled());

    // A range before the working day that holds an open register.
    Mensajes::LimpiaGuion();
    // The range ends one day before the working day, so the first refusal no longer applies and
    // register 3, of the 8th, is what stops the purge. Register 903 is open too, but on the 20th,
    // beyond the range.
    Rango(f, QDate(2024, 3, 1), QDate(2024, 3, 19));
    f.BitEliminar->click();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("El periodo incluye la caja del cajero 3 CAJERO UNO, abierta el " +
                                                           EscribeFechaCorta(QDate(2024, 3, 8))))
        << Mensajes::TextosMostrados()[0].toStdString();
    EXPECT_EQ(ahora(), antes);

    // The register closed, the same range purges its days as ever.
    {
        CursorPropio c(PathDatos, "Caja", "Caja;Fecha;Hora");
        // Delete acts on the row where FindKey stopped, so the test must not go on if the register
        // was not found.
        ASSERT_TRUE(c.tabla.FindKey({"3"}));
        c.tabla.Delete();
    }
    Mensajes::LimpiaGuion();
    f.BitEliminar->click();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    // Everything up to the 19th is gone, the purchase included, as all the boxes start ticked.
    // Document 6 and register 903, both of the 20th, remain; the last "0" is the register deleted
    // just above.
    EXPECT_EQ(ahora(), (QStringList{"-:0", "-:0", "-:0", "-:0", "-:0", "0", "0", "doc:1", "1", "0"}));
}

TEST_F(Purga, UnaFechaInvalidaNoBorraNadaYSalirCierra)
{
    TFEliminaInf f(nullptr);
    f.show();
    Mensajes::LimpiaGuion();
    f.EdFecDesde->setText(EscribeFechaCorta(QDate(2024, 3, 5)));
    // The first date is valid and this one cannot be read, so the message has to name the second
    // box.
    f.EdFecHasta->setText("3x/marzo");
    f.BitEliminar->click();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados().first().contains("Fecha Hasta:"));
    EXPECT_EQ(Todo(), inicial_);
    EXPECT_TRUE(f.BitEliminar->isEnabled());
    ASSERT_TRUE(f.BitSalir->isEnabled());
    f.BitSalir->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(Purga, UnErrorDespuesDelPrimerDocumentoDejaTodoEnSuLugar)
{
    // Deleting fails for just one of the five documents in the range, so a purge that kept its
    // other deletions would differ from inicial_.
    ProvocaFalla(PathDatos, "falla_purga", "Facturas", "DELETE", "OLD.Numero = '00000002'");
    TFEliminaInf f(nullptr);
    f.show();
    Mensajes::LimpiaGuion();
    Rango(f, QDate(2024, 3, 1), QDate(2024, 3, 19));
    f.BitEliminar->click();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados().first().startsWith("No se ha eliminado ningun dato."));
    EXPECT_EQ(Todo(), inicial_);
    EXPECT_TRUE(f.BitEliminar->isEnabled());
    EXPECT_TRUE(f.BitSalir->isEnabled());
    // The error path must also leave the running state, or the dialog could not be used for the
    // second run below.
    EXPECT_FALSE(f.Eliminando());

    // Without the failure the same run purges the whole month.
    QuitaFalla(PathDatos, "falla_purga", "Facturas");
    f.BitEliminar->click();
    EXPECT_EQ(Todo(), (QStringList{"-:0", "-:0", "-:0", "-:0", "-:0", "0", "0"}));
}

TEST_F(Purga, ConOtroProgramaConectadoNoEmpieza)
{
    ASSERT_FALSE(ProgramaTrabajador().isEmpty());
    QProcess otro;
    otro.start(ProgramaTrabajador(), {QStringLiteral("conectado"), PathDatos});
    // Waits for the worker to say that it is connected, as the dialog looks for other users when
    // it opens. The loop also ends if the worker exits or stays silent for 60 seconds.
    while (otro.waitForReadyRead(60000))
        if (otro.readAllStandardOutput().contains("LISTO"))
            break;
    TFEliminaInf f(nullptr);
    f.show();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"No se puede llevar a cabo esta operacion.\nExisten otros usuarios conectados al sistema"});
    EXPECT_FALSE(f.BitEliminar->isEnabled());
    // The refused dialog closes by itself, but that is checked only after the pending events have
    // run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Todo(), inicial_);
    otro.kill();
    // kill() does not wait, so this makes sure the worker has gone before the fixture is taken
    // down.
    otro.waitForFinished();
}
