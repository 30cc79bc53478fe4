/*
 * Checks the index rebuild of TFMntIndices, which needs the data folder to itself from the moment
 * it opens. Exclusive use can only be proved from outside, so the tests start second processes:
 * one that tries to start and returns its exit code, and one that stays connected. Whether the
 * rebuild is completed, abandoned, refused or stopped by an error, the station must end with its
 * Dt1 tables open and shared again.
 */
#include "config/tfmntindices.h"
#include "core/catalogo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <utility>

namespace {

// Asks the catalogue on each call, so it can be used before and after a rebuild. Names are matched
// without regard to case.
bool ExisteIndice(const QString& tabla, const QString& indice)
{
    for (const TIndexDef& i : IndicesDeTabla(PathDatos, tabla))
        if (i.nombre.compare(indice, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A program that starts on the data folder: its exit code and what it said.
std::pair<int, QString> ArrancaOtroPrograma()
{
    QProcess p;
    p.start(ProgramaTrabajador(), {QStringLiteral("arranca"), PathDatos});
    // A worker that cannot start or does not end within 60 seconds gives -1. That also counts as
    // "not 0", so a test expecting a refusal has to look at the text as well.
    if (!p.waitForFinished(60000))
        return {-1, QStringLiteral("no termino")};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// A second program working on the data folder while the test runs.
struct OtroPrograma {
    // Returns once the worker has said LISTO, or when it exits or stays silent for 60 seconds; the
    // test therefore checks that the process is running before relying on it.
    explicit OtroPrograma(const QString& datos)
    {
        p.start(ProgramaTrabajador(), {QStringLiteral("conectado"), datos});
        while (p.waitForReadyRead(60000))
            if (p.readAllStandardOutput().contains("LISTO"))
                break;
    }
    // Runs also when a failed ASSERT leaves the test early, so the worker does not stay connected
    // to the folder.
    ~OtroPrograma()
    {
        p.kill();
        p.waitForFinished();
    }
    QProcess p;
};

class Indices : public PruebaInstalada {};

}  // namespace

TEST_F(Indices, SoloReconstruyeTodoYLaEstacionSigueConSusTablas)
{
    ASSERT_FALSE(ProgramaTrabajador().isEmpty());
    // Removed beforehand, so that finding it after the run proves it was built again.
    CarpetaDatos::De(PathDatos).EliminaIndice("Facturas", "DetFecha");
    ASSERT_FALSE(ExisteIndice("Facturas", "DetFecha"));
    ModoLlamada = "Menu";
    const QStringList tablas = TablasConIndices(PathDatos);

    TFMntIndices f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Reconstruccion de indices");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    // The folder is already taken by show(), before BitOk is pressed.
    EXPECT_TRUE(f.UsoExclusivo());
    EXPECT_TRUE(f.BitOk->isEnabled());

    // While the screen holds the folder, a program that starts is told so and opens nothing.
    const auto [codigo, dicho] = ArrancaOtroPrograma();
    EXPECT_NE(codigo, 0);
    EXPECT_TRUE(dicho.contains(QStringLiteral("forma exclusiva"))) << dicho.toStdString();

    f.BitOk->click();
    EXPECT_TRUE(ExisteIndice("Facturas", "DetFecha"));
    // The bar counts tables, not indexes: one step for each name in TablasConIndices.
    EXPECT_EQ(f.ProgressBar1->maximum(), tablas.size());
    EXPECT_EQ(f.ProgressBar1->value(), tablas.size());
    EXPECT_EQ(f.PanelEstado->text(), "Creando indice: " + tablas.last());
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Los archivos de indice se han creado en forma exitosa."});
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The run must leave the caller's mode as it was set above.
    EXPECT_EQ(ModoLlamada, "Menu");
    EXPECT_TRUE(Dt1->TPGenerales.Active());
    EXPECT_FALSE(Dt1->TPGenerales.Exclusive);
    EXPECT_TRUE(Dt1->TMesas.Active());
    EXPECT_TRUE(Dt1->TFacturas.Active());
    EXPECT_TRUE(Dt1->TablasConError.isEmpty());

    // The same worker that was turned away now starts, so the folder has really been released.
    const auto [despues, motivo] = ArrancaOtroPrograma();
    EXPECT_EQ(despues, 0) << motivo.toStdString();
}

TEST_F(Indices, AbandonaDevuelveLaCarpetaSinTocarNada)
{
    TFMntIndices f(nullptr);
    f.show();
    ASSERT_TRUE(f.UsoExclusivo());
    f.BitAbandona->click();
    // Leaving gives the folder back without a rebuild; the worker started below confirms it from
    // outside.
    EXPECT_FALSE(f.UsoExclusivo());
    EXPECT_FALSE(Dt1->TPGenerales.Exclusive);
    EXPECT_TRUE(Dt1->TPGenerales.Active());
    EXPECT_TRUE(Dt1->TMesas.Active());
    const auto [codigo, dicho] = ArrancaOtroPrograma();
    EXPECT_EQ(codigo, 0) << dicho.toStdString();
}

TEST_F(Indices, ConOtroProgramaConectadoSeNiegaYAmbosSiguen)
{
    ASSERT_FALSE(ProgramaTrabajador().isEmpty());
    OtroPrograma otro(PathDatos);
    ASSERT_EQ(otro.p.state(), QProcess::Running);
    // Kept to compare at the end: what matters is that a refused run does not change it, whether
    // the index exists or not.
    const bool indiceAntes = ExisteIndice("Mesas", "NMesa");

    TFMntIndices f(nullptr);
    f.show();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"No se puede llevar a cabo esta operacion.\nExisten otros usuarios conectados al sistema"});
    EXPECT_EQ(Mensajes::Mostrados().value(0).icono, Mensajes::Icono::Error);
    EXPECT_FALSE(f.BitOk->isEnabled());
    EXPECT_FALSE(f.UsoExclusivo());
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isVisible());

    // Both go on: this station reads its tables, the other is still there.
    EXPECT_TRUE(Dt1->TPGenerales.Active());
    EXPECT_FALSE(Dt1->TPGenerales.Exclusive);
    // FindKey matches its values with these fields in order: salon "1", table code "01".
    Dt1->TMesas.SetIndexFieldNames("Salon;Codigo");
    EXPECT_TRUE(Dt1->TMesas.FindKey({"1", "01"}));
    EXPECT_EQ(otro.p.state(), QProcess::Running);
    EXPECT_EQ(ExisteIndice("Mesas", "NMesa"), indiceAntes);
}

TEST_F(Indices, UnaTablaQueFaltaDetieneConElErrorYLaEstacionSigue)
{
    const QStringList tablas = TablasConIndices(PathDatos);
    // One table of the list gone: one before it and one after it lose an index.
    const int falta = int(tablas.indexOf(QRegularExpression("^ClasificaPln$", QRegularExpression::CaseInsensitiveOption)));
    // The position must be above 0, as a table is needed before the missing one; -1 would mean
    // that it is not in the list.
    ASSERT_GT(falta, 0);
    const int antes = int(tablas.indexOf(QRegularExpression("^Clientes$", QRegularExpression::CaseInsensitiveOption)));
    const int despues = int(tablas.indexOf(QRegularExpression("^ItemGastos$", QRegularExpression::CaseInsensitiveOption)));
    ASSERT_TRUE(antes >= 0 && antes < falta && despues > falta) << antes << " " << falta << " " << despues;
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    // The rebuild follows the list, so these two show where it stopped: the index of Clientes must
    // come back and that of ItemGastos, after the missing table, must not.
    base.EliminaIndice("Clientes", "Nombre");
    base.EliminaIndice("ItemGastos", "Nombre");
    base.EliminaTabla(tablas[falta]);
    base.MarcaCambio();

    TFMntIndices f(nullptr);
    f.show();
    f.BitOk->click();
    const QStringList dicho = Mensajes::TextosMostrados();
    ASSERT_FALSE(dicho.isEmpty());
    EXPECT_TRUE(dicho.last().contains(tablas[falta])) << dicho.join("|").toStdString();
    EXPECT_EQ(Mensajes::Mostrados().last().icono, Mensajes::Icono::Error);
    EXPECT_EQ(f.PanelEstado->text(), "Creando indice: " + tablas[falta]);
    // Positions start at 0 and the table that fails is already counted: if it were at position 4,
    // the bar would stand at 5.
    EXPECT_EQ(f.ProgressBar1->value(), falta + 1);
    // The error does not undo the work done before it.
    EXPECT_TRUE(ExisteIndice("Clientes", "Nombre"));
    EXPECT_FALSE(ExisteIndice("ItemGastos", "Nombre"));

    // The station's tables are open again and the folder is shared.
    EXPECT_TRUE(Dt1->TPGenerales.Active());
    EXPECT_FALSE(Dt1->TPGenerales.Exclusive);
    // Exclusive use ends with the error although the dialog is still there, with both buttons
    // enabled.
    EXPECT_FALSE(f.UsoExclusivo());
    EXPECT_TRUE(Dt1->TMesas.Active());
    EXPECT_TRUE(Dt1->TReservas.Active());
    EXPECT_TRUE(f.BitOk->isEnabled());
    EXPECT_TRUE(f.BitAbandona->isEnabled());
}
