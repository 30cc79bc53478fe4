// Category names and pictures, and the background of each salon.

#include "config/tfmntcategorias.h"
#include "config/tfpanelimg.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class Categorias : public PruebaInstalada {
protected:
    void CambiaParametros(const QList<std::pair<QString, QString>>& campos)
    {
        TTable& p = Dt1->TPGenerales;
        p.First();
        p.Edit();
        for (const auto& [campo, valor] : campos)
            p.FieldByName(campo) = valor;
        p.Post();
    }
    // A small picture file in the test folder.
    QString Foto(const char* nombre)
    {
        const QString ruta = Raiz() + u'/' + QLatin1String(nombre);
        QImage i(16, 16, QImage::Format_RGB32);
        i.fill(Qt::blue);
        EXPECT_TRUE(i.save(ruta));
        return ruta;
    }
    template <class T>
    static std::unique_ptr<T> Abre()
    {
        auto d = std::make_unique<T>(nullptr);
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
    // The picture dialog answers with a file, chosen as a user would: its
    // folder, then its name, then "Open".
    static void EligeArchivo(const QString& ruta)
    {
        Formas::Guion<QFileDialog>([ruta](QFileDialog& f) {
            EXPECT_EQ(f.windowTitle(), "Carga de Archivo de imagen");
            const QFileInfo archivo(ruta);
            f.setDirectory(archivo.absolutePath());
            // A shown dialog leaves its name box alone while that box has the
            // focus (the user may be typing there).
            if (QWidget* foco = f.focusWidget())
                foco->clearFocus();
            f.selectFile(archivo.fileName());
            // "Open": the dialog checks the name as it does for a user.
            static_cast<QDialog&>(f).accept();
        });
    }
};

TEST_F(Categorias, NombresPorDefectoSoloAlAceptar)
{
    CambiaParametros({{"Categ21", "Sushi"}, {"Categ40", "Ultima"}});
    auto d = Abre<TFMntCategorias>();
    EXPECT_EQ(d->windowTitle(), "Definicion Botonera");
    EXPECT_EQ(d->EdCateg[0]->text(), "Preparados");
    EXPECT_EQ(d->EdCateg[20]->text(), "Sushi");

    // Answered "No": nothing changes.
    Mensajes::EncolaRespuesta(Mensajes::No);
    d->BtDefecto->click();
    EXPECT_EQ(d->EdCateg[2]->text(), "Bebidas");

    d->BtDefecto->click();
    EXPECT_EQ(d->EdCateg[2]->text(), "Postres");
    EXPECT_EQ(d->EdCateg[19]->text(), "Otros");
    EXPECT_EQ(d->EdCateg[20]->text(), "Sushi");
    // Abandoned: the stored names stay.
    d->BitAbandona->click();
    EXPECT_EQ(CampoPGenerales("Categ3"), "Bebidas");

    auto e = Abre<TFMntCategorias>();
    e->BtDefecto->click();
    e->EdCateg[39]->setText(QStringLiteral("Promociones"));
    e->BitOk->click();
    const QStringList defecto = TFMntCategorias::NombresPorDefecto();
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(CampoPGenerales(QStringLiteral("Categ%1").arg(n)), defecto[n - 1]);
    EXPECT_EQ(CampoPGenerales("Categ21"), "Sushi");
    EXPECT_EQ(CampoPGenerales("Categ40"), "Promociones");
    EXPECT_EQ(ComentarioCategoria3, "Postres") << "the running copies follow the save";
    EXPECT_EQ(ComentarioCategoria40, "Promociones");
    Dt1->TPGenerales.RefrescaCampos({QStringLiteral("FecUpD")});
    EXPECT_EQ(Dt1->TPGenerales.FieldByName("FecUpD").AsDate(), QDate::currentDate());
}

TEST_F(Categorias, FotoSoloConAceptarYEnlacesRotos)
{
    const QString foto = Foto("postres.png");
    const QString perdida = Raiz() + QStringLiteral("/no-existe.png");
    CambiaParametros({{"PathJPG5", perdida}, {"PathJPG6", foto}});
    auto d = Abre<TFMntCategorias>();
    EXPECT_FALSE(d->BtFoto[5]->icon().isNull());
    EXPECT_TRUE(d->BtFoto[4]->icon().isNull()) << "a missing file shows no picture";

    // Chosen and not confirmed: not stored; the category keeps its picture
    // (the demo's, a name inside the data folder).
    const QString bebidas = CampoPGenerales("PathJPG3");
    ASSERT_FALSE(bebidas.isEmpty());
    d->BtFoto[2]->click();
    EXPECT_FALSE(d->PnFotografia->isHidden());
    EligeArchivo(foto);
    d->SpBuscaFoto->click();
    EXPECT_EQ(d->EdPathFoto->text(), foto);
    EXPECT_EQ(CampoPGenerales("PathJPG3"), bebidas);
    d->BtFoto[3]->click();
    EXPECT_EQ(d->EdPathFoto->text(), CampoPGenerales("PathJPG4")) << "the other category's own path";

    // Confirmed: stored at once.
    EligeArchivo(foto);
    d->SpBuscaFoto->click();
    d->BtAceptaFoto->click();
    EXPECT_EQ(CampoPGenerales("PathJPG4"), foto);
    EXPECT_TRUE(d->PnFotografia->isHidden());
    EXPECT_FALSE(d->BtFoto[3]->icon().isNull());

    // Only the paths whose file is missing are emptied.
    d->BtEnlaces->click();
    EXPECT_EQ(CampoPGenerales("PathJPG5"), "");
    EXPECT_EQ(CampoPGenerales("PathJPG6"), foto);
    EXPECT_EQ(CampoPGenerales("PathJPG4"), foto);
    EXPECT_EQ(CampoPGenerales("PathJPG3"), bebidas) << "a relative name of an existing file is no broken link";
    EXPECT_TRUE(d->LbProgreso->isHidden());

    d->BtFoto[5]->click();
    d->BtQuitaFoto->click();
    EXPECT_EQ(CampoPGenerales("PathJPG6"), "");
    EXPECT_TRUE(d->BtFoto[5]->icon().isNull());
    d->BtQuitaFotos->click();
    for (const char* campo : {"PathJPG3", "PathJPG4", "PathJPG40"})
        EXPECT_EQ(CampoPGenerales(campo), "") << campo;
}

TEST_F(Categorias, FondosDeSalones)
{
    const QString foto = Foto("fondo.png");
    CambiaParametros({{"PathFondo7", "otra"}, {"PathFondo8", foto}});
    auto d = Abre<TFPanelimg>();
    EXPECT_EQ(d->windowTitle(), "Seleccion de Fotografia");
    EXPECT_EQ(d->EdPath[7]->text(), foto) << "salon 8 shows PathFondo8";
    EXPECT_EQ(d->EdPath[6]->text(), "otra");
    EligeArchivo(foto);
    d->SpFoto[0]->click();
    EXPECT_EQ(CampoPGenerales("PathFondo"), foto) << "stored at once";
    EXPECT_EQ(d->EdPath[0]->text(), foto);
    d->BtQuitaFoto[7]->click();
    EXPECT_EQ(CampoPGenerales("PathFondo8"), "");
    EXPECT_EQ(d->EdPath[7]->text(), "");

    // A file that cannot be read is reported and stores nothing. A socket
    // exists as a name but cannot be opened by anyone, root included.
    const QString cerrado = Raiz() + QStringLiteral("/cerrado.png");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un dir{};
    dir.sun_family = AF_UNIX;
    const QByteArray nombre = QFile::encodeName(cerrado);
    ASSERT_LT(nombre.size(), qsizetype(sizeof dir.sun_path));
    std::memcpy(dir.sun_path, nombre.constData(), nombre.size());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    EligeArchivo(cerrado);
    d->SpFoto[1]->click();
    ::close(s);
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "No se puede abrir el archivo especificado (I/O error).");
    EXPECT_EQ(CampoPGenerales("PathFondo2"), "");
    EXPECT_EQ(d->EdPath[1]->text(), "");
}

}  // namespace
