/*
 * Exercises a fingerprint reader that takes its presses from files in a folder, with a temporary
 * folder standing for the device and each file for one press. LeePresiones takes the waiting files
 * and reports each through the Completa signal; the handler turns the sample into features and
 * adds them to an enrollment, which yields a template after four matching presses. Capture has to
 * be started first, or LeePresiones returns 0 and leaves the files where they are.
 */
#include "platform/huella.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LectorArchivo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(carpeta.isValid()); }

    // One press: the file is written under a hidden name and renamed, as the
    // stand-in asks of whoever drops one.
    void Presiona(const QByteArray& dedo)
    {
        // Gives p0001, p0002 and so on. The counter runs on through the whole test, so a new press
        // cannot collide with a file left unread, over which QFile::rename would fail.
        const QString nombre = QStringLiteral("p%1").arg(++n, 4, 10, QLatin1Char('0'));
        const QString oculto = carpeta.filePath(QStringLiteral(".") + nombre);
        QFile f(oculto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dedo);
        // Closing before the rename flushes the bytes, so the visible name appears with its full
        // content.
        f.close();
        ASSERT_TRUE(QFile::rename(oculto, carpeta.filePath(nombre)));
    }

    // Enrolls the presses read now; the template when it is ready.
    QByteArray Enrola(LectorHuellasArchivo& lector, const QList<QByteArray>& dedos, EstadoPlantillaHuella* estado)
    {
        auto enr = lector.CreaEnrolamiento();
        // Connected before the presses are read, because the signal is emitted while LeePresiones
        // runs. The handler holds enr by reference.
        const auto c = QObject::connect(&lector, &LectorHuellas::Completa, &lector, [&](const QString&, const QByteArray& m) {
            enr->AgregaCaracteristicas(lector.CaracteristicasEnrolamiento(m));
        });
        for (const QByteArray& d : dedos)
            Presiona(d);
        // The count also shows that no press from an earlier step was still waiting in the folder.
        EXPECT_EQ(lector.LeePresiones(), dedos.size());
        // Without this, the next Enrola on the same reader would also call this handler, whose
        // reference to enr is dead once the function returns.
        QObject::disconnect(c);
        *estado = enr->Estado();
        return enr->Plantilla();
    }

    QTemporaryDir carpeta;
    int n = 0;
};

TEST_F(LectorArchivo, SinCarpetaNoHayCaptura)
{
    // No folder name, a blank one and a folder that does not exist must each refuse to start, and
    // reading afterwards is harmless and gives 0.
    for (const QString& c : {QString(), QStringLiteral("   "), carpeta.filePath(QStringLiteral("no-existe"))}) {
        LectorHuellasArchivo lector(c);
        EXPECT_FALSE(lector.IniciaCaptura()) << c.toStdString();
        EXPECT_FALSE(lector.Capturando());
        EXPECT_EQ(lector.LeePresiones(), 0);
    }
}

TEST_F(LectorArchivo, CuatroPresionesDeUnDedoDanSuPlantilla)
{
    LectorHuellasArchivo lector(carpeta.path());
    ASSERT_TRUE(lector.IniciaCaptura());
    EstadoPlantillaHuella estado;
    const QByteArray indice = "indice derecho de Juan";
    // These presses are files p0001 to p0004 and the repeat below uses p0005 to p0008, so equal
    // templates show that the file name plays no part in the result.
    const QByteArray p1 = Enrola(lector, {indice, indice, indice, indice}, &estado);
    EXPECT_EQ(estado, EstadoPlantillaHuella::Lista);
    ASSERT_FALSE(p1.isEmpty());
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "each press is taken once";

    // The same finger again (a line end more or less): the same bytes; another finger: other bytes.
    EXPECT_EQ(Enrola(lector, {indice + "\n", indice, indice, indice + "\r\n"}, &estado), p1);
    const QByteArray pulgar = "pulgar izquierdo de Juan";
    const QByteArray p2 = Enrola(lector, {pulgar, pulgar, pulgar, pulgar}, &estado);
    EXPECT_EQ(estado, EstadoPlantillaHuella::Lista);
    EXPECT_NE(p2, p1);

    // Three presses are not yet a template.
    EXPECT_TRUE(Enrola(lector, {pulgar, pulgar, pulgar}, &estado).isEmpty());
    // Each Enrola call creates its own enrollment, so the four earlier presses of this finger do
    // not count towards these three.
    EXPECT_EQ(estado, EstadoPlantillaHuella::Incompleta);
}

TEST_F(LectorArchivo, OtroDedoHaceFallarElEnrolamiento)
{
    LectorHuellasArchivo lector(carpeta.path());
    ASSERT_TRUE(lector.IniciaCaptura());
    EstadoPlantillaHuella estado;
    EXPECT_TRUE(Enrola(lector, {"indice", "medio"}, &estado).isEmpty());
    EXPECT_EQ(estado, EstadoPlantillaHuella::Fallida);

    // A failed enrollment takes nothing more until it is cleared.
    auto enr = lector.CreaEnrolamiento();
    enr->AgregaCaracteristicas(lector.CaracteristicasEnrolamiento("indice"));
    enr->AgregaCaracteristicas(lector.CaracteristicasEnrolamiento("medio"));
    // Four matching presses would complete a fresh enrollment, so staying at Fallida shows that
    // the failure holds until Limpia.
    for (int i = 0; i < 4; ++i)
        enr->AgregaCaracteristicas(lector.CaracteristicasEnrolamiento("indice"));
    EXPECT_EQ(enr->Estado(), EstadoPlantillaHuella::Fallida);
    enr->Limpia();
    for (int i = 0; i < 4; ++i)
        enr->AgregaCaracteristicas(lector.CaracteristicasEnrolamiento("indice"));
    EXPECT_EQ(enr->Estado(), EstadoPlantillaHuella::Lista);

    // Bytes that are no feature set of this reader, an empty sample.
    enr->Limpia();
    // The raw text skips CaracteristicasEnrolamiento, so the enrollment must reject it by itself.
    // A blank sample is refused one step earlier, with an exception.
    enr->AgregaCaracteristicas("indice");
    EXPECT_EQ(enr->Estado(), EstadoPlantillaHuella::Fallida);
    EXPECT_THROW(lector.CaracteristicasEnrolamiento(" \n"), std::runtime_error);
}

TEST_F(LectorArchivo, SoloCapturandoYSinArchivosOcultos)
{
    LectorHuellasArchivo lector(carpeta.path());
    QList<QByteArray> presiones;
    QObject::connect(&lector, &LectorHuellas::Completa, &lector,
                     [&](const QString&, const QByteArray& m) { presiones << m; });
    Presiona("indice");
    EXPECT_EQ(lector.LeePresiones(), 0) << "stopped: the press waits";
    ASSERT_TRUE(lector.IniciaCaptura());
    QFile oculto(carpeta.filePath(QStringLiteral(".a-medio-escribir")));
    ASSERT_TRUE(oculto.open(QIODevice::WriteOnly));
    oculto.write("medio");
    oculto.close();
    // The press left before the start is delivered now; the hidden file is neither counted nor
    // removed, since its writer may not have finished it.
    EXPECT_EQ(lector.LeePresiones(), 1);
    ASSERT_EQ(presiones.size(), 1);
    EXPECT_EQ(presiones[0], QByteArray("indice"));
    EXPECT_TRUE(QFile::exists(oculto.fileName()));
    lector.DetieneCaptura();
    Presiona("pulgar");
    // Stopping brings back the first state: the new press stays in the folder and the handler,
    // still connected, is not called.
    EXPECT_EQ(lector.LeePresiones(), 0);
    EXPECT_EQ(presiones.size(), 1);
}

}  // namespace
