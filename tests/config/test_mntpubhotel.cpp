// The button-panel editor and the layout editor of the salons.

#include "config/tfmntpubhotel.h"
#include "config/tfmntsalon.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/impresion.h"
#include "core/tfhelptablas.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

namespace {

// Fixture for the button editor. Tests put rows into ArtPubs with Boton, drive the form, and read
// the result back with Botones and TotalBotones, each through a table of its own.
class Botonera : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // The export folder is placed under the test's data and created here; ArchivosDeLaTablet
        // reads its CSV files from it.
        PathTablet = DirDatos() + QStringLiteral("/Tablet");
        QDir().mkpath(PathTablet);
    }
    static void Boton(const QString& categoria, int panel, const QString& codigo, const QString& nombre,
                      const QString& foto = {})
    {
        TTable b;
        AbreTabla(&b, QStringLiteral("ArtPubs"), PathDatos, 0);
        // Category and panel are the key, so a button that is already there is edited and a new
        // one inserted. A plain Insert would clash with an occupied place.
        const bool existe = b.FindKey({categoria, panel});
        existe ? b.Edit() : b.Insert();
        b.FieldByName("Categoria") = categoria;
        b.FieldByName("Panel") = panel;
        b.FieldByName("Codigo") = codigo;
        b.FieldByName("Registro") = codigo;
        b.FieldByName("Nombre") = nombre;
        b.FieldByName("PathJPG") = foto;
        b.Post();
    }
    // "Categoria Panel Codigo Nombre" of the rows of a category, in key order.
    static QStringList Botones(const QString& categoria)
    {
        QStringList r;
        TTable b;
        AbreTabla(&b, QStringLiteral("ArtPubs"), PathDatos, 0);
        // The range fixes the category and leaves the rows ordered by panel as a number: 3, 7, 12.
        // Each text is panel, code and name, such as "5 100002 Schop".
        b.SetRange({categoria});
        for (b.First(); !b.Eof(); b.Next())
            r << QStringLiteral("%1 %2 %3").arg(b.FieldByName("Panel").AsString(), b.FieldByName("Codigo").AsString(),
                                                b.FieldByName("Nombre").AsString());
        return r;
    }
    static qint64 TotalBotones()
    {
        TTable b;
        AbreTabla(&b, QStringLiteral("ArtPubs"), PathDatos, 0);
        return b.RecordCount();
    }
    static std::unique_ptr<TFMntPubHotel> Abre()
    {
        auto d = std::make_unique<TFMntPubHotel>(nullptr);
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
    static QByteArray Archivo(const QString& ruta)
    {
        QFile f(ruta);
        // Without the Text flag the bytes come as stored, so "\r" stays visible to the tests. A
        // file that cannot be opened gives an empty array, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Botonera, MuestraLaCategoriaConSusFotos)
{
    // Three buttons for three cases: a picture that exists, a path to a missing file, and no path
    // at all.
    const QString foto = Raiz() + QStringLiteral("/plato.png");
    QImage i(48, 48, QImage::Format_RGB32);
    i.fill(Qt::red);
    ASSERT_TRUE(i.save(foto));
    Boton("7", 1, "400001", "LOMO", foto);
    Boton("7", 2, "400002", "POLLO", Raiz() + QStringLiteral("/perdida.png"));
    Boton("7", 3, "400003", "ARROZ");
    auto d = Abre();
    EXPECT_EQ(d->windowTitle(), "Mantencion de Pub's");
    EXPECT_EQ(d->BtCateg[0]->text(), "Preparados");
    EXPECT_EQ(d->LbBoton[0]->text(), "LOMO A LO POBRE");
    // The arrays count from 0 and categories from 1, so index 6 is category 7.
    d->BtCateg[6]->click();
    EXPECT_EQ(d->Categoria(), 7);
    EXPECT_FALSE(d->ImgBoton[0]->pixmap().isNull());
    // QPixmap has no equality operator, so the pictures are compared as QImage.
    EXPECT_EQ(d->ImgBoton[1]->pixmap().toImage(), TFMntPubHotel::ImagenFaltante().toImage())
        << "a missing file shows the missing-picture mark";
    EXPECT_FALSE(d->LbBoton[2]->isHidden());
    EXPECT_EQ(d->LbBoton[2]->text(), "ARROZ");
    EXPECT_TRUE(d->PnBoton[70]->isHidden()) << "buttons 71 to 80 are not shown";

    // Paging goes to the first category of the other page and does not keep the place within it:
    // from 7 down to 21, then up to 1, not back to 7.
    d->SpBaja->click();
    EXPECT_EQ(d->Categoria(), 21);
    d->SpSube->click();
    EXPECT_EQ(d->Categoria(), 1);
}

TEST_F(Botonera, AsignarUnProductoAUnBoton)
{
    auto d = Abre();
    d->BtCateg[9]->click();
    // Choosing a button opens the edit panel and locks the category buttons, so the category
    // cannot change under a pending edit; "Aceptar" closes the panel and frees them.
    d->EligeBoton(5);
    EXPECT_FALSE(d->PnEdicion->isHidden());
    EXPECT_FALSE(d->BtCateg[0]->isEnabled());
    // Without a product, "Aceptar" stores nothing.
    d->BtAcepta->click();
    EXPECT_TRUE(Botones("10").isEmpty());
    EXPECT_TRUE(d->PnEdicion->isHidden());
    EXPECT_TRUE(d->BtCateg[0]->isEnabled());

    d->EligeBoton(5);
    // The script has to be in place before the click, which opens the lookup. The choice comes
    // back through the globals CodigoHelp and NombreHelp.
    Formas::Guion<TFHelpTablas>([](TFHelpTablas&) {
        EXPECT_EQ(TablaHelp, "ICompuesto");
        CodigoHelp = QStringLiteral("100002");
        NombreHelp = QStringLiteral("CERVEZA 330CC");
    });
    d->BtSeleccionar->click();
    EXPECT_EQ(d->EdNombre->text(), "CERVEZA 330CC");
    // The text on the button may differ from the product's name: Nombre gets "Schop" while
    // RegNombre keeps "CERVEZA 330CC".
    d->EdNombre->setText(QStringLiteral("Schop"));
    d->ChCero->setChecked(true);
    d->BtAcepta->click();
    EXPECT_EQ(Botones("10"), QStringList{"5 100002 Schop"});
    TTable b;
    AbreTabla(&b, QStringLiteral("ArtPubs"), PathDatos, 0);
    ASSERT_TRUE(b.FindKey({QStringLiteral("10"), 5}));
    EXPECT_EQ(b.FieldByName("Precio").AsString(), "2900");
    EXPECT_EQ(b.FieldByName("RegNombre").AsString(), "CERVEZA 330CC");
    EXPECT_EQ(b.FieldByName("Asigna0").AsString(), "1");

    // A product gone from the catalogue is saved with an empty price; an
    // empty button after a zero-price one starts with the box cleared.
    d->EligeBoton(6);
    EXPECT_FALSE(d->ChCero->isChecked());
    Formas::Guion<TFHelpTablas>([](TFHelpTablas&) {
        CodigoHelp = QStringLiteral("NOEXISTE");
        NombreHelp = QStringLiteral("PRODUCTO BORRADO");
    });
    d->BtSeleccionar->click();
    d->BtAcepta->click();
    ASSERT_TRUE(b.FindKey({QStringLiteral("10"), 6}));
    EXPECT_EQ(b.FieldByName("Precio").AsString(), "");

    // "Quitar Registro" deletes the button.
    d->EligeBoton(6);
    d->BtQuitaRegistro->click();
    d->BtAcepta->click();
    EXPECT_EQ(Botones("10"), QStringList{"5 100002 Schop"});
}

TEST_F(Botonera, OrdenarUnaCategoria)
{
    // Name order differs from both panel order and code order, so sorting by either of those would
    // fail the test: ARROZ 400001, MERLUZA 400003, POLLO 400002.
    Boton("9", 3, "400002", "POLLO");
    Boton("9", 7, "400001", "ARROZ");
    Boton("9", 12, "400003", "MERLUZA");
    const QStringList otra = Botones("1");
    auto d = Abre();
    d->BtCateg[8]->click();
    // The queued "No" answers only the first press; the second one goes ahead.
    Mensajes::EncolaRespuesta(Mensajes::No);
    d->BtOrdenar->click();
    EXPECT_EQ(Botones("9"), (QStringList{"3 400002 POLLO", "7 400001 ARROZ", "12 400003 MERLUZA"}));

    d->BtOrdenar->click();
    // Sorting also closes the gaps: panels 3, 7 and 12 become 1, 2 and 3.
    EXPECT_EQ(Botones("9"), (QStringList{"1 400001 ARROZ", "2 400003 MERLUZA", "3 400002 POLLO"}));
    EXPECT_EQ(Botones("1"), otra);
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "proceso finalizado con exito.");
    EXPECT_EQ(d->LbBoton[0]->text(), "ARROZ");
}

TEST_F(Botonera, UnaFallaAlOrdenarDejaLaCategoriaComoEstaba)
{
    Boton("9", 3, "400002", "POLLO");
    Boton("9", 7, "400001", "ARROZ");
    Boton("9", 12, "400003", "MERLUZA");
    const QStringList antes = Botones("9");
    auto d = Abre();
    d->BtCateg[8]->click();
    // Only the insert of MERLUZA fails. It is second in name order, so work may already be done
    // when the error comes, and the old rows must all return.
    ProvocaFalla(PathDatos, "FallaBotones", "ArtPubs", "INSERT", "NEW.Codigo = '400003'");
    // Calls the handler directly, since an exception must not travel through Qt's signal delivery
    // as it would with click().
    EjecutaProtegido([&] { d->BtOrdenarClick(); });
    QuitaFalla(PathDatos, "FallaBotones", "ArtPubs");
    EXPECT_EQ(Botones("9"), antes);
    EXPECT_NE(Mensajes::TextosMostrados().last(), "proceso finalizado con exito.");
}

TEST_F(Botonera, EnlacesRotosFotosYLimpiarConClave)
{
    const QString foto = Raiz() + QStringLiteral("/ok.png");
    QImage i(8, 8, QImage::Format_RGB32);
    i.fill(Qt::green);
    ASSERT_TRUE(i.save(foto));
    Boton("5", 1, "400001", "A", foto);
    Boton("5", 2, "400002", "B", Raiz() + QStringLiteral("/rota.png"));
    auto d = Abre();
    // Clears only the paths whose file is missing; the path to ok.png stays.
    d->BtEnlace->click();
    TTable b;
    AbreTabla(&b, QStringLiteral("ArtPubs"), PathDatos, 0);
    ASSERT_TRUE(b.FindKey({QStringLiteral("5"), 1}));
    EXPECT_EQ(b.FieldByName("PathJPG").AsString(), foto);
    ASSERT_TRUE(b.FindKey({QStringLiteral("5"), 2}));
    EXPECT_EQ(b.FieldByName("PathJPG").AsString(), "");

    const qint64 total = TotalBotones();
    // With no buttons to begin with, the checks on the count would prove nothing.
    ASSERT_GT(total, 0);
    // The administrator's password refused: nothing is deleted.
    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) { AccesoRechazado = 1; });
    d->BtLimpiar->click();
    EXPECT_EQ(TotalBotones(), total);
    d->BtQuitaFotos->click();
    ASSERT_TRUE(b.FindKey({QStringLiteral("5"), 1}));
    EXPECT_EQ(b.FieldByName("PathJPG").AsString(), foto);

    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) {
        EXPECT_EQ(PerfilesPermitidos, "A");
        AccesoRechazado = 0;
    });
    d->BtQuitaFotos->click();
    b.Refresh();
    ASSERT_TRUE(b.FindKey({QStringLiteral("5"), 1}));
    EXPECT_EQ(b.FieldByName("PathJPG").AsString(), "");
    // Removes the buttons of all categories, not just the one shown, hence a total of 0.
    d->BtLimpiar->click();
    EXPECT_EQ(TotalBotones(), 0);
}

TEST_F(Botonera, ArchivosDeLaTablet)
{
    // The name contains the field separator of the CSV, which has to be written as a comma or the
    // line would gain a field.
    Boton("2", 5, "400001", "Pollo; papas");
    Boton("10", 1, "400002", "DIEZ");
    Boton("11", 1, "400003", "ONCE");
    auto d = Abre();
    d->BtTablet->click();
    EXPECT_EQ(Mensajes::TextosMostrados().last(),
              "Archivos creados exitosamente\n\rCarpeta: " + PathTablet);
    const QList<QByteArray> categorias = Archivo(PathTablet + "/Categorias.CSV").split('\n');
    // Forty lines end in a newline, so the split gives a last empty piece: 41. The "\r" stays at
    // the end of each of the others.
    ASSERT_EQ(categorias.size(), 41);
    EXPECT_EQ(categorias[0], "1;Preparados\r");
    EXPECT_EQ(categorias[39], "40;\r");
    EXPECT_EQ(Archivo(PathTablet + "/Botonera.CSV").count('\n'), 20);
    const QList<QByteArray> botones = Archivo(PathTablet + "/ArtPubs.CSV").split('\n');
    QByteArrayList orden;
    for (const QByteArray& l : botones)
        if (!l.isEmpty() && !orden.contains(l.left(l.indexOf(';'))))
            orden << l.left(l.indexOf(';'));
    // The lines follow the category as text, so 10 and 11 come before 2.
    EXPECT_EQ(orden, (QByteArrayList{"1", "10", "11", "2", "3", "4"}));
    EXPECT_TRUE(Archivo(PathTablet + "/ArtPubs.CSV").contains("2;5;400001;Pollo, papas;;\r\n"));
    EXPECT_EQ(Archivo(PathTablet + "/Menus.CSV"), "1;MENU EJECUTIVO;8900\r\n");
}

// ---- salon layouts ----------------------------------------------------------------

class Salones : public PruebaInstalada {
protected:
    // Tables 001 .. 006 of salon 2, the last with a position.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        for (int n = 1; n <= 6; ++n) {
            m.Insert();
            m.FieldByName("Salon") = "2";
            m.FieldByName("Codigo") = QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
            m.FieldByName("Estado") = "1";
            m.FieldByName("Abierta") = "0";
            // Table 004 has a Left of 200 but a Top of 0, to show that Left alone does not place a
            // table; 006 has both.
            m.FieldByName("Top") = n == 6 ? 300 : n == 4 ? 0 : 0;
            m.FieldByName("Left") = n == 6 ? 500 : n == 4 ? 200 : 0;
            m.Post();
        }
    }
    static QString Campo(const QString& codigo, const char* campo)
    {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        return m.FindKey({QStringLiteral("2"), codigo}) ? m.FieldByName(QLatin1String(campo)).AsString() : "?";
    }
    static std::unique_ptr<TFMntSalon> Abre(int salon)
    {
        auto d = std::make_unique<TFMntSalon>(nullptr);
        d->show();
        QCoreApplication::processEvents();
        d->BtSalon[salon - 1]->click();
        return d;
    }
    static void DobleClick(QWidget* w)
    {
        // A double click has no shortcut like click(), so the event is built by hand, with the
        // same point in widget and screen coordinates.
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(Salones, OcultarGrabarYMostrar)
{
    auto d = Abre(2);
    EXPECT_EQ(d->windowTitle(), "Mantencion de Salones");
    EXPECT_EQ(SalonActual, "2");
    EXPECT_FALSE(d->PnMesa[4]->isHidden());
    EXPECT_TRUE(d->PnMesa[6]->isHidden()) << "a table without a row stays hidden";
    // QPoint takes x first, so Left 500 and Top 300 give (500, 300).
    EXPECT_EQ(d->PnMesa[5]->pos(), QPoint(500, 300));
    EXPECT_EQ(d->PnMesa[3]->pos(), TFMntSalon::LugarPorDefecto(4)) << "Top 0 keeps the default place";

    DobleClick(d->ImgMesa[4]);
    EXPECT_TRUE(d->PnMesa[4]->isHidden());
    d->PnMesa[0]->move(120, 140);
    d->BtGrabar->click();
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Datos grabados con exito.");
    EXPECT_EQ(Campo("005", "Estado"), "0");
    EXPECT_EQ(Campo("001", "Top"), "140");
    EXPECT_EQ(Campo("001", "Left"), "120");
    EXPECT_EQ(Campo("002", "Estado"), "1");

    // Opened again: hidden until "Mostrar", which stores at once.
    auto e = Abre(2);
    EXPECT_TRUE(e->PnMesa[4]->isHidden());
    EXPECT_EQ(e->PnMesa[0]->pos(), QPoint(120, 140));
    e->BtMostrar->click();
    EXPECT_FALSE(e->PnMesa[4]->isHidden());
    EXPECT_EQ(Campo("005", "Estado"), "1");
}

TEST_F(Salones, GrabarEsUnaSolaOperacion)
{
    auto d = Abre(2);
    d->PnMesa[0]->move(100, 100);
    d->PnMesa[5]->move(200, 200);
    // Table 001 was moved as well; when the update of 006 fails, 001 must go back to Top 0 too.
    ProvocaFalla(PathDatos, "FallaMesas", "Mesas", "UPDATE", "NEW.Codigo = '006'");
    EjecutaProtegido([&] { d->BtGrabarClick(); });
    QuitaFalla(PathDatos, "FallaMesas", "Mesas");
    EXPECT_EQ(Campo("001", "Top"), "0");
    EXPECT_EQ(Campo("006", "Top"), "300");
}

TEST_F(Salones, FondoBorradoNoEsError)
{
    const QString foto = Raiz() + QStringLiteral("/fondo.png");
    QImage i(64, 48, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    ASSERT_TRUE(i.save(foto));
    TTable& p = Dt1->TPGenerales;
    p.First();
    p.Edit();
    // The background path of salon 2 is kept in the general parameters row, so it is set before
    // the form opens.
    p.FieldByName("PathFondo2") = foto;
    p.Post();
    auto d = Abre(2);
    EXPECT_FALSE(d->ImgFondo->pixmap().isNull());
    QFile::remove(foto);
    // Leaving salon 2 and returning makes the form load the background again, now that the file is
    // gone.
    d->BtSalon[0]->click();
    d->BtSalon[1]->click();
    EXPECT_TRUE(d->ImgFondo->pixmap().isNull());
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

}  // namespace
