/*
 * Drives the code-and-name maintenance screens through their buttons, edits, grids and keys, then
 * checks the rows stored in PathDatos, the messages shown and the state of the widgets. Stored
 * rows are read back through local cursors opened by code, while the screens work on the shared
 * tables of Dt1, whose index order and position are part of what is tested. The sales date is
 * pinned before each test, so a stored date can be compared, and released afterwards. Screens are
 * built through small factories where one loop has to take several of them through the same steps.
 */
#include "config/comandosconfiguracion.h"
#include "config/tfmntmaestros.h"
#include "config/tfmntmesas.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfeliminareg.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "support/teclas_prueba.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfmapa1024x768.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QMouseEvent>
#include <functional>
#include <memory>

namespace {

// Reads in Codigo order whatever order the screen has chosen, so expected lists must be written by
// code. A row 05 named LACTEOS comes back as "05=LACTEOS", and an empty table gives an empty list.
QStringList Filas(const QString& tabla)
{
    CursorPropio c(PathDatos, tabla, QStringLiteral("Codigo"));
    QStringList r;
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        r << c.tabla.FieldByName("Codigo").AsString() + "=" + c.tabla.FieldByName("Nombre").AsString();
    return r;
}

void Vacia(const QString& tabla)
{
    // This SQL goes past the table components, which is why the table is marked as changed by hand
    // right after it.
    CarpetaDatos::De(PathDatos).Ejecuta("DELETE FROM " + CarpetaDatos::De(PathDatos).Cita(tabla));
    CarpetaDatos::De(PathDatos).MarcaCambio(tabla);
}

// A row of Mesas by salon and code: "Salon/Abierta/Estado", or "" when absent.
QString Mesa(const QString& salon, const QString& codigo)
{
    CursorPropio c(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
    // The key values must follow the order of the index, salon first and then code. The empty
    // result lets a test check that a row is absent by comparing with "".
    if (!c.tabla.FindKey({salon, codigo}))
        return {};
    return c.tabla.FieldByName("Salon").AsString() + "/" + c.tabla.FieldByName("Abierta").AsString() + "/" +
           c.tabla.FieldByName("Estado").AsString();
}

// Clicks the cell of the active grid at that row.
void PinchaFila(TFMntCodigoNombre& f, int fila)
{
    QTableView* g = f.GrillaActiva();
    const QModelIndex i = g->model()->index(fila, 0);
    // Scrolling comes before the rectangle is asked for: a row outside the visible part would give
    // a point that is not inside the viewport.
    g->scrollTo(i);
    const QPoint p = g->visualRect(i).center();
    // An item view receives its mouse events on the viewport, and visualRect is in viewport
    // coordinates, so the point needs no conversion except for the global position.
    QWidget* w = g->viewport();
    QMouseEvent pulsa(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &pulsa);
    // On a release the pressed-buttons argument is NoButton, because Qt reports the state after
    // the button has gone up.
    QMouseEvent suelta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &suelta);
}

// Pins today to 8 March 2024 on top of the base installation. The clock is static state shared by
// the whole process, so it has to be restored or later tests would inherit the date.
class Maestros : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        RelojVenta::FijaHoy([] { return QDate(2024, 3, 8); });
    }
    void TearDown() override
    {
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }
};

using Fabrica = std::function<std::unique_ptr<TFMntCodigoNombre>()>;

template <class T>
Fabrica De()
{
    // No parent is given, so the unique_ptr is the only owner. The pointer to T converts to the
    // base type, which lets one table hold factories for different screens.
    return [] { return std::make_unique<T>(nullptr); };
}

}  // namespace

TEST_F(Maestros, LosOchoSeRegistranPorClaseYSusItemsSeActivan)
{
    RegistraComandosConfiguracion();
    for (const char* item : {"Conceptosdemovimientosdebodega1", "Chb219", "Chb8", "Chb7", "Chb14", "Chb96",
                             "Motorstas1", "Chb201", "Chb108"})
        EXPECT_TRUE(ComandosMenu::Disponible(QString::fromLatin1(item))) << item;
    for (const char* clase : {"TFMntConcepMBod", "TFMntTipSalCaja", "TFMntFamilias", "TFMntRubros", "TFMntTipoElim",
                              "TFMntTipoCortsia", "TFMntMoto", "TFMntMesas", "TFMntIndices", "TFEliminaInf"})
        EXPECT_TRUE(Comandos::Existe(QString::fromLatin1(clase))) << clase;
}

TEST_F(Maestros, ConceptosDeSalidaDeCajaVaciosQuedanConAnticipo)
{
    Vacia("TipoSalCaja");
    {
        // This screen opens on an empty table and is destroyed at the end of the block. The next
        // one is built on what it left, so expecting exactly one row also shows that a second
        // opening adds no duplicate.
        TFMntTipSalCaja f(nullptr);
        f.show();
        EXPECT_EQ(f.windowTitle(), "Mantencion Conceptos Salida de Caja");
        EXPECT_EQ(f.PnTitulo->text(), "Salidas de Caja");
    }
    TFMntTipSalCaja otra(nullptr);
    EXPECT_EQ(Filas("TipoSalCaja"), QStringList{"01=Anticipo"});
}

TEST_F(Maestros, CodigoVacioMuestraElMensajeDeCadaMaestroYNoGraba)
{
    const struct {
        const char* tabla;
        Fabrica crea;
        const char* mensaje;
    } casos[] = {
        {"TipoSalCaja", De<TFMntTipSalCaja>(), "Debe ingresar codigo de Concepto. Verifique."},
        {"Rubros", De<TFMntRubros>(), "Debe ingresar codigo de Departamento. Verifique."},
        {"Familias", De<TFMntFamilias>(), "Debe ingresar codigo de Departamento. Verifique."},
        {"ConcepMBod", De<TFMntConcepMBod>(), "Debe ingresar codigo de Departamento. Verifique."},
        {"TipoElimPro", De<TFMntTipoElim>(), "Debe ingresar codigo de Departamento. Verifique."},
        {"TipoCortesia", De<TFMntTipoCortsia>(), "Debe ingresar codigo de Departamento. Verifique."},
        {"Garzones", De<TFMntMoto>(), "Debe ingresar codigo de Departamento. Verifique."},
        {"Mesas", De<TFMntMesas>(), "Debe ingresar codigo de Departamento. Verifique."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        // Messages pile up across screens within one test. Clearing them here makes the
        // one-element comparison below speak of this case alone.
        Mensajes::LimpiaGuion();
        auto f = c.crea();
        f->show();
        // Read once the screen is open, so the later comparison covers only what adding and
        // accepting do.
        const QStringList antes = Filas(c.tabla);
        f->BitAgregaClick();
        // bDesdeBoton holds the edit in progress: "Agrega" or "Modifica" while editing, and empty
        // again after a successful save.
        EXPECT_EQ(f->bDesdeBoton, "Agrega");
        EXPECT_TRUE(f->EdCodigo->isVisibleTo(f.get()));
        EXPECT_FALSE(f->BitAgrega->isEnabled());
        EXPECT_FALSE(f->DbGrilla1->isEnabled());
        f->EdNombre->setText("SIN CODIGO");
        f->BitAceptar->click();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{c.mensaje});
        // value(0) yields a default entry when no message was shown, so a missing message fails
        // the check instead of reading past the end.
        EXPECT_EQ(Mensajes::Mostrados().value(0).icono, Mensajes::Icono::Error);
        EXPECT_EQ(f->bDesdeBoton, "Agrega");   // still editing
        EXPECT_EQ(Filas(c.tabla), antes);
    }
}

TEST_F(Maestros, UnCodigoExistenteSeRechazaAlSalirYAlAceptar)
{
    TFMntRubros f(nullptr);
    f.show();
    const QStringList antes = Filas("Rubros");
    f.BitAgregaClick();
    f.EdCodigo->setText("02");
    // Called directly in place of moving the focus away. Accepting then repeats the same check,
    // which is why two messages are expected in total.
    f.EdCodigoExit();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo ya ingresado al archivo. Verifique."});
    f.EdNombre->setText("OTRAS BEBIDAS");
    f.BitAceptar->click();
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 2);
    EXPECT_EQ(Filas("Rubros"), antes);
    EXPECT_EQ(f.bDesdeBoton, "Agrega");
}

TEST_F(Maestros, AgregaYModificaGrabanCodigoNombreYFecha)
{
    TFMntRubros f(nullptr);
    f.show();
    EXPECT_EQ(f.PageControl1->currentIndex(), 1);   // "Por Nombre"
    EXPECT_EQ(Dt1->TRubros.IndexFieldNames(), "Nombre");
    EXPECT_EQ(f.StNombre->text(), "ABARROTES");
    EXPECT_FALSE(f.BitAceptar->isEnabled());
    EXPECT_FALSE(f.EdCodigo->isVisibleTo(&f));

    f.BitAgregaClick();
    f.EdCodigo->setText("05");
    f.EdNombre->setText("LACTEOS");
    f.BitAceptar->click();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_TRUE(f.bDesdeBoton.isEmpty());
    EXPECT_TRUE(f.BitAgrega->isEnabled());
    EXPECT_TRUE(Filas("Rubros").contains("05=LACTEOS"));
    EXPECT_EQ(f.Modelo2->rowCount(), 5);
    {
        CursorPropio c(PathDatos, "Rubros", "Codigo");
        ASSERT_TRUE(c.tabla.FindKey({"05"}));
        // The date comes from the clock pinned in SetUp, not from the computer.
        EXPECT_EQ(c.tabla.FieldByName("FecUpD").AsDate(), QDate(2024, 3, 8));
    }

    // The row is chosen in the grid; the code cannot change while modifying.
    f.PageControl1->setCurrentIndex(0);
    // Positions count from 0, so 2 is the third row of the page ordered by code.
    f.Modelo1->IrAFila(2);   // "03"
    f.BitModificaClick();
    EXPECT_EQ(f.bDesdeBoton, "Modifica");
    EXPECT_TRUE(f.EdCodigo->isReadOnly());
    EXPECT_EQ(f.EdCodigo->text(), "03");
    // The shared cursor moves meanwhile (another screen, the timer): the edit
    // still lands on the row it began on.
    Dt1->TRubros.First();
    // BitModificaClick took row 03, and the shared table now stands on 01. If the save used the
    // current position, ABARROTES would be overwritten.
    f.EdNombre->setText("CARNES Y AVES");
    f.BitAceptar->click();
    EXPECT_EQ(Filas("Rubros"), (QStringList{"01=ABARROTES", "02=BEBIDAS", "03=CARNES Y AVES", "04=VERDURAS", "05=LACTEOS"}));

    // Opening the screen put the shared TRubros in name order. Leaving it must give back the code
    // order for its other users.
    f.BitAbandonaClick();
    EXPECT_EQ(Dt1->TRubros.IndexFieldNames(), "Codigo");
}

TEST_F(Maestros, BorrarLaUltimaFilaDeshabilitaElimina)
{
    Vacia("TipoCortesia");
    CursorPropio c(PathDatos, "TipoCortesia", "Codigo");
    c.tabla.Insert();
    c.tabla.FieldByName("Codigo") = "1";
    c.tabla.FieldByName("Nombre") = "CUMPLEANOS";
    c.tabla.Post();
    TFMntTipoCortsia f(nullptr);
    f.show();
    EXPECT_TRUE(f.BitElimina->isEnabled());
    // The script is registered before the click because the confirmation dialog opens and ends
    // inside that click.
    Formas::Guion<TFEliminaReg>([](TFEliminaReg& d) { d.BntElimina->click(); });
    f.BitElimina->click();
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFEliminaReg"});
    EXPECT_TRUE(Filas("TipoCortesia").isEmpty());
    EXPECT_FALSE(f.BitElimina->isEnabled());
}

TEST_F(Maestros, UnaFilaGrabadaEnOtraEstacionApareceConElReloj)
{
    TFMntFamilias f(nullptr);
    f.show();
    EXPECT_EQ(f.Modelo2->rowCount(), 2);
    ASSERT_TRUE(OtraEstacionEjecuta(PathDatos, {"INSERT INTO Familias (Codigo, Nombre) VALUES ('03', 'AAA POSTRES')"}));
    // The timer handler is called directly, so the test does not wait for an interval to pass.
    f.Timer1Timer();
    EXPECT_EQ(f.Modelo2->rowCount(), 3);
    // The page is in name order, so the new name sorts ahead of the two existing ones and appears
    // in row 0; column 1 holds the name.
    EXPECT_EQ(f.Modelo2->index(0, 1).data().toString(), "AAA POSTRES");
}

TEST_F(Maestros, BusquedaIncrementalPorPaginaYMesasPorSalon)
{
    {
        TFMntRubros f(nullptr);
        f.show();
        QTableView* g = f.GrillaActiva();
        // The key goes to the grid, not to the search box, and a lower-case v still finds
        // VERDURAS.
        Tecla(g, Qt::Key_V, "v");
        EXPECT_EQ(f.EdBuscar->text(), "v");
        EXPECT_EQ(f.StNombre->text(), "VERDURAS");
        Tecla(g, Qt::Key_Backspace);
        EXPECT_EQ(f.EdBuscar->text(), "");
        EXPECT_EQ(f.StNombre->text(), "VERDURAS");   // Backspace does not search
    }
    TFMntMesas m(nullptr);
    m.show();
    EXPECT_EQ(m.PageControl1->currentIndex(), 0);   // "Por Codigo"
    EXPECT_EQ(Dt1->TMesas.IndexFieldNames(), "Salon;Codigo");
    // The order here begins with Salon, so typing 2 lands on salon 2, where the row reached is
    // table 21.
    Tecla(m.GrillaActiva(), Qt::Key_2, "2");
    EXPECT_EQ(m.StSalon->text(), "2");
    EXPECT_EQ(m.StCodigo->text(), "21");
}

TEST_F(Maestros, MesaNuevaEnSalonTresQuedaLibreVisibleYEnElMapa)
{
    TFMntMesas f(nullptr);
    f.show();
    EXPECT_EQ(f.CbSalon->count(), 8);
    EXPECT_EQ(f.CbSalon->itemText(1), "Terraza");
    EXPECT_EQ(f.CbSalon->itemText(2), "Salon 3");

    f.BitAgregaClick();
    EXPECT_TRUE(f.CbSalon->isVisibleTo(&f));
    // The stored salon is the list index plus one: index 2 is salon 3, index 3 is salon 4 and
    // index 6 is salon 7.
    f.CbSalon->setCurrentIndex(2);
    f.EdCodigo->setText("012");
    f.EdNombre->setText("Mesa Jardin");
    f.BitAceptar->click();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_EQ(Mesa("3", "012"), "3/0/1");

    // The same code in the same salon is refused; in another salon it is a new table.
    f.BitAgregaClick();
    EXPECT_EQ(f.CbSalon->currentIndex(), 2);   // the last choice stays
    f.EdCodigo->setText("012");
    f.EdCodigoExit();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo ya ingresado al archivo. Verifique."});
    // EdCodigo still holds 012. Only the salon changes, which makes the key 4 and 012, a free one.
    f.CbSalon->setCurrentIndex(3);
    f.EdNombre->setText("Otra");
    f.BitAceptar->click();
    EXPECT_EQ(Mesa("4", "012"), "4/0/1");

    // On the map of salon 3 (its layout editor places it later).
    SalonEstacion = "3";
    {
        TFMapa1024x768 mapa(nullptr);
        mapa.PinchoSalon(3);
        // Code "012" is looked up as panel 12. The assertion stops the test before the next line
        // would index past the end.
        ASSERT_GT(mapa.Panel.size(), 12);
        EXPECT_TRUE(mapa.Panel[12]->isVisibleTo(&mapa));
    }

    // Two clicks on its row: hidden, then shown again.
    ASSERT_TRUE(Dt1->TMesas.FindKey({"3", "012"}));
    // Brings the grid to the row just found in the shared table, so that FilaActual gives the
    // position to click. The full key is needed because 012 now exists in salons 3 and 4.
    f.ModeloActivo()->MuestraActual();
    const int fila = f.ModeloActivo()->FilaActual();
    PinchaFila(f, fila);
    EXPECT_EQ(Mesa("3", "012"), "3/0/0");
    PinchaFila(f, fila);
    EXPECT_EQ(Mesa("3", "012"), "3/0/1");

    // Modifying it with another salon chosen keeps salon 3.
    ASSERT_TRUE(Dt1->TMesas.FindKey({"3", "012"}));
    // Modifying takes the row the shared table stands on, hence the FindKey just before. The salon
    // belongs to the key, so the choice of index 6 must not move the row or create 7 and 012.
    f.BitModificaClick();
    EXPECT_EQ(f.CbSalon->currentIndex(), 2);
    f.CbSalon->setCurrentIndex(6);
    f.EdNombre->setText("Mesa Jardin Sur");
    f.BitAceptar->click();
    EXPECT_EQ(Mesa("3", "012"), "3/0/1");
    EXPECT_EQ(Mesa("7", "012"), "");
}
