// The order-entry screen and its dialogs: pickers, comments, printer
// messages, product search.
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "support/entorno.h"
#include "tableservice/comandosmesas.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfagregaquita.h"
#include "tableservice/tfcomentario.h"
#include "tableservice/tfcomentprod.h"
#include "tableservice/tfhelpbuscar.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/tfselecprecios.h"
#include "tableservice/tfselector.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Gives each test an installed data folder with table 05 of room 1 selected. The dialogs return
// their results in global variables, so the tests seed these with marker values and read them
// after the click.
class TomaPedido : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        SalonActual = "1";
        MesaActual = "05";
        Parametro1 = "05";
        SeleccionDelivery = "0";
    }
    // Reads the bytes untranslated, so the \r\n pairs can be compared. A file that cannot be
    // opened gives an empty array, which means two missing files would compare equal; callers need
    // a content check as well.
    QByteArray Lee(const QString& archivo)
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(TomaPedido, SelectorGivesWholeUnits)
{
    // The display opens with "1" and the first key replaces it. Keys append their whole number, so
    // three presses of 15 give 151515; eleven nines stop at eight digits; a lone 0 still yields 1;
    // leaving yields "0" whatever was typed.
    const struct {
        QList<int> teclas;
        bool abandona;
        const char* esperado;
    } casos[] = {{{}, false, "1"},
                 {{0}, false, "1"},
                 {{15, 15, 15}, false, "151515"},
                 {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, false, "99999999"},
                 {{1, 5}, true, "0"}};
    for (const auto& c : casos) {
        TFSelector f(nullptr);
        EXPECT_EQ(f.stVisor->text(), "1");
        for (int t : c.teclas)
            f.bt[t]->click();
        c.abandona ? f.BitAbandona->click() : f.BitEnter->click();
        EXPECT_EQ(Parametro23, c.esperado);
    }
    // Esc does not close it.
    TFSelector f(nullptr);
    f.show();
    // QDialog handles Esc by calling reject(), so calling it directly checks the same path without
    // a key event. The dialog is shown first because isVisible() would be false anyway on one
    // never shown.
    f.reject();
    EXPECT_TRUE(f.isVisible());
    f.BitAbandona->click();
}

TEST_F(TomaPedido, PricePickerLevelsManualPriceAndLeavingWithoutChoice)
{
    Parametro29 = "12500";
    Parametro30 = "15000";
    Parametro31 = "0";
    // Two decimals affect the returned price, "12500,00", but not the label, which still reads
    // 12.500.
    nDecimales = 2;
    {
        TFSelecPrecios f(nullptr);
        f.FormActivate();
        EXPECT_EQ(f.stP[0]->text(), "12.500");
        emit f.stP[0]->pulsada();
        EXPECT_EQ(ListaPrecio, "1");
        EXPECT_EQ(Parametro25, "12500,00");
    }
    nDecimales = 0;
    // Puts back "N" after the first block chose level 1, so the expected "N" below cannot be
    // mistaken for a level left over from it.
    ListaPrecio = "N";
    Parametro25 = "777";
    {
        // Typed price, then the window closed: no level.
        TFSelecPrecios f(nullptr);
        f.FormActivate();
        f.sPVManual->click();
        f.TeclaDigito(4);
        f.TeclaDigito(2);
        f.EnterClick();
        // The form is never shown, so isVisible() would be false for its children; isVisibleTo()
        // tells whether the panel would appear along with the form.
        EXPECT_TRUE(f.PnPanelM->isVisibleTo(&f));
        f.close();
        EXPECT_EQ(ListaPrecio, "N");
        // The typed price is already in Parametro25 although no level was chosen. ListaPrecio, not
        // the price, tells whether the user made a choice.
        EXPECT_EQ(Parametro25, "42");
    }
    {
        TFSelecPrecios f(nullptr);
        f.FormActivate();
        f.BitSalir->click();
        EXPECT_EQ(ListaPrecio, "N");
        // The exit button differs from closing the window: it sets the price to 0.
        EXPECT_EQ(Parametro25, "0");
    }
    {
        TFSelecPrecios f(nullptr);
        f.FormActivate();
        f.sPVManualClick();
        f.TeclaDigito(9);
        f.EnterClick();
        // The array counts from 0 and the levels from 1, so entry 2 gives ListaPrecio "3", with
        // the typed 9 as its price.
        f.spAsgP[2]->click();
        EXPECT_EQ(ListaPrecio, "3");
        EXPECT_EQ(Parametro25, "9");
    }
}

TEST_F(TomaPedido, ChainingAsksAddOrRemove)
{
    // A value that neither button produces, so the first check proves that the click wrote the
    // answer.
    ModoEncadenamiento = "*";
    {
        TFAgregaQuita f(nullptr);
        f.BitQuitar->click();
        EXPECT_EQ(ModoEncadenamiento, "QUITAR");
    }
    TFAgregaQuita f(nullptr);
    f.BitAgregar->click();
    EXPECT_EQ(ModoEncadenamiento, "AGREGA");
}

TEST_F(TomaPedido, CommentDialogDestinationAndPresets)
{
    // Array entry sP[2] is the third preset button, which takes its text from this global. The
    // text is set before the dialog is built.
    ComentarioBoton3 = "SIN SAL";
    TFComentario f(nullptr);
    // Set after construction, so the "1" expected next has to come from FormActivate.
    DestinoMensaje = "2";
    f.FormActivate();
    EXPECT_EQ(DestinoMensaje, "1");
    f.sP[2]->click();
    // A preset is added with a leading space, even to an empty text.
    EXPECT_EQ(f.EdAlfa->toPlainText(), " SIN SAL");
    // The keys are looked up by object name. Renaming one in the dialog still compiles, but
    // findChild then returns null and the test crashes here.
    f.findChild<QPushButton*>("bA")->click();
    f.findChild<QPushButton*>("bnSlach")->click();
    // Switching the destination copies the text typed so far into MensajeComanda. What is typed
    // later, a space and a 7, reaches only ComentarioLinea when the dialog is accepted.
    f.stMsgeClick();
    EXPECT_EQ(DestinoMensaje, "2");
    EXPECT_EQ(f.stMsge->text(), "Mensaje a la Comanda");
    EXPECT_EQ(MensajeComanda, " SIN SALA/");
    f.findChild<QPushButton*>("bSpace")->click();
    f.findChild<QPushButton*>("BitBtn7")->click();
    f.BitOk->click();
    EXPECT_EQ(ComentarioLinea, " SIN SALA/ 7");
    EXPECT_EQ(MensajeComanda, " SIN SALA/");
    // Back and Supr.
    TFComentario g(nullptr);
    g.EdAlfa->setPlainText("AB");
    g.findChild<QPushButton*>("BitBack")->click();
    EXPECT_EQ(g.EdAlfa->toPlainText(), "A");
    g.findChild<QPushButton*>("BitBtnSup")->click();
    EXPECT_EQ(g.EdAlfa->toPlainText(), "");
    // Leaving empties ComentarioLinea, which still held the text accepted from the first dialog.
    g.BitSalir->click();
    EXPECT_EQ(ComentarioLinea, "");
}

TEST_F(TomaPedido, PrinterMessageGoesToEachChosenPrinterInOrder)
{
    // Plain files take the place of the printers, so the bytes sent can be read back. Printer 2
    // writes to ComandPto and printer 5 to ComandPt4.
    ComandPto = Raiz() + "/cocina1.txt";
    ComandPt4 = Raiz() + "/cocina4.txt";
    CodigoUsuario = "4";
    Parametro22 = "05";
    {
        TFComentProd f(nullptr);
        f.FormActivate();
        EXPECT_EQ(f.stImp[1]->text(), "Bar");
        EXPECT_EQ(f.LbMesa->text(), "05");
        f.ImpresoraClick(2);
        // ImpresoraClick counts from 1 and the arrays from 0, so a tap on stImp[4] chooses printer
        // 5, just as Im[1] is the mark of printer 2.
        emit f.stImp[4]->pulsada();
        EXPECT_TRUE(f.Im[1]->isVisibleTo(&f));
        f.EdAlfa->setText("FALTA PAN");
        f.BitOkClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    const QByteArray uno = Lee(ComandPto);
    EXPECT_EQ(uno, Lee(ComandPt4));
    // The waiter's name is looked up from CodigoUsuario and padded with spaces to 25 characters.
    // These content checks also rule out that the equality above compared two empty reads.
    EXPECT_TRUE(uno.contains("Personal: " + QByteArray("GARZON UNO").leftJustified(25) + "\r\n"));
    EXPECT_TRUE(uno.contains("\x1b!\x10\x1b!\x20\r\nMesa: 05\r\n\r\nFALTA PAN\r\n\r\n\x1b!"));
    EXPECT_TRUE(uno.endsWith("  \r\n\x1d" "V1\r\n"));

    // From the map: no table line; a printer that fails stops the round there
    // and the dialog stays open.
    Parametro22.clear();
    // Removes the first part's output, so that finding the file later would prove a new print.
    QFile::remove(ComandPt4);
    // The folder does not exist, so opening this printer fails. Printer 2 comes before 5 in the
    // round, hence 5 must not have been written.
    ComandPto = Raiz() + "/no/existe/cocina1.txt";
    TFComentProd f(nullptr);
    f.FormActivate();
    f.ImpresoraClick(2);
    f.ImpresoraClick(5);
    f.EdAlfa->setText("OTRO");
    f.BitOkClick();
    EXPECT_FALSE(QFile::exists(ComandPt4));
    EXPECT_NE(f.result(), QDialog::Accepted);
    // A second click takes printer 2 out of the choice, and the retry with the same text reaches
    // only printer 5.
    f.ImpresoraClick(2);
    f.BitOkClick();
    EXPECT_FALSE(Lee(ComandPt4).contains("Mesa: "));
    EXPECT_TRUE(Lee(ComandPt4).contains("OTRO"));
    EXPECT_EQ(DestinoMensaje, "1");
}

TEST_F(TomaPedido, SearchFindsByNameStart)
{
    // A marker that is no product code, so the first result has to be written by the dialog.
    CodigoHelp = "x";
    {
        TFHelpBuscar f(nullptr);
        f.findChild<QPushButton*>("bP")->click();
        f.findChild<QPushButton*>("bO")->click();
        EXPECT_EQ(f.EdNombre->text(), "PO");
        f.BitOk->click();
        EXPECT_EQ(CodigoHelp, "400002");   // POLLO ASADO CON ARROZ
    }
    {
        TFHelpBuscar f(nullptr);
        f.EdAlfa->setText("LOMO");
        // One press must empty the whole field: with LOM left as the filter, a product whose name
        // starts with ARROZ could not be the result.
        f.findChild<QPushButton*>("BitBtnSup")->click();
        f.BitOk->click();
        EXPECT_EQ(CodigoHelp, "400003");   // ARROZ CON SALSA ... is first by name
    }
    TFHelpBuscar f(nullptr);
    f.BitSalir->click();
    EXPECT_EQ(CodigoHelp, "");
}

TEST_F(TomaPedido, ScreenLoadsSavedLinesAndShowsTotals)
{
    {
        TTable c;
        c.DatabaseName = PathDatos;
        c.TableName = "Comanda";
        c.Open();
        const struct {
            int sec;
            const char *codigo, *precio, *cantidad, *promo;
        } filas[] = {{1, "400001", "1500", "2", "0"}, {2, "100001", "1000", "1", "1"}, {3, "100002", "0", "1", "0"}};
        // The rows are written, and the table closed by the end of the block, before the screen is
        // built, because it reads the saved order while loading.
        for (const auto& f : filas) {
            c.Insert();
            c.FieldByName("Salon") = "1";
            c.FieldByName("Numero") = "05";
            c.FieldByName("Secuencia") = f.sec;
            c.FieldByName("Codigo") = f.codigo;
            c.FieldByName("Precio") = f.precio;
            c.FieldByName("Cantidad") = f.cantidad;
            c.FieldByName("Promocion") = f.promo;
            c.FieldByName("Menu") = "2";
            c.Post();
        }
    }
    TFHelpPub f(nullptr);
    f.FormActivate();
    // The figure counts lines, not units: three rows hold 2 + 1 + 1 = 4 units. The total is 2 x
    // 1500 + 1 x 1000 + 0 = 4000, so the promotion line is included.
    EXPECT_EQ(f.ttsCantidad->text(), "3");
    EXPECT_EQ(f.ttstTotal->text(), "4.000");
    EXPECT_EQ(Parametro25, "4000");
    EXPECT_EQ(f.LbMesa->text(), "05");

    // A tap on a one-price tile (category 3: drinks) adds a new line after the saved ones.
    f.sPBClick(3);
    EXPECT_TRUE(f.st[0]->isVisibleTo(&f));
    EXPECT_EQ(f.stTot[0]->text(), "$ 1.900");
    // The click numbers start at 1, so this is the tile shown by st[0]. Two taps on the same
    // product must merge into one line of 2.
    f.spTClick(1);
    f.spTClick(1);
    TTable& t = f.TComanda;
    QStringList orden;
    for (t.First(); !t.Eof(); t.Next())
        orden << t.FieldByName("Loaded").AsString() + ":" + t.FieldByName("Secuencia").AsString() + ":" +
                     t.FieldByName("Cantidad").AsString();
    EXPECT_EQ(orden, QStringList({"1:11:2", "1:12:1", "1:13:1", "2:14:2"}));
    EXPECT_EQ(f.ttstTotal->text(), "7.800");

    // The sized pizza: its picker left by its exit adds nothing.
    int veces = 0;
    // The price picker opens from within spTClick, so its script has to be registered before the
    // tap. The counter proves that the script ran; otherwise the checks inside it could be skipped
    // unnoticed.
    Formas::Guion<TFSelecPrecios>([&](TFSelecPrecios& s) {
        ++veces;
        EXPECT_TRUE(f.PnSeleccion->isVisibleTo(&f));
        s.FormActivate();
        s.BitSalir->click();
    });
    f.sPBClick(1);
    f.spTClick(4);
    EXPECT_EQ(veces, 1);
    // Still four lines: the three saved ones and the merged drink.
    EXPECT_EQ(f.ttsCantidad->text(), "4");
    EXPECT_FALSE(f.PnSeleccion->isVisibleTo(&f));
}

TEST_F(TomaPedido, ScreenTabsArrowsMenusAndChainingOnAnEmptyOrder)
{
    {
        TTable a;
        a.DatabaseName = PathDatos;
        a.TableName = "ArtPubs";
        a.Open();
        // The product is placed on panel 7, so it is reached with spTClick(7) and its picture is
        // sPt[6]. The file named in PathJPG does not exist.
        a.Insert();
        a.FieldByName("Categoria") = "2";
        a.FieldByName("Panel") = 7;
        a.FieldByName("Codigo") = "200001";
        a.FieldByName("Nombre") = "GRATIS";
        a.FieldByName("Asigna0") = "1";
        a.FieldByName("PathJPG") = Raiz() + "/no-esta.png";
        a.Post();
    }
    // These globals are set before the screen is constructed, as it works from them while loading.
    SeleccionDelivery = "1";
    VistaIconos = "1";
    VistaFotos = "1";
    TFHelpPub f(nullptr);
    f.FormActivate();
    // Category 1 has a picture: its caption is hidden; category 5 has none.
    EXPECT_FALSE(f.sCat[0]->isVisibleTo(&f));
    EXPECT_FALSE(f.sPb[0]->pixmap().isNull());
    EXPECT_TRUE(f.sCat[4]->isVisibleTo(&f));
    f.sPBClick(2);
    EXPECT_FALSE(f.sPt[6]->pixmap().isNull());   // the error picture of a missing file
    EXPECT_EQ(f.sPt[6]->pixmap().size(), TFHelpPub::ImagenError().size());
    f.spTClick(7);
    // The line's code is the product code 200001 with "A0" in front, and its price is 0.
    EXPECT_EQ(f.TComanda.FieldByName("Codigo").AsString(), "A0200001");
    EXPECT_EQ(f.TComanda.FieldByName("Precio").AsString(), "0");
    // Empties the order so that the line count checked after choosing the menu comes from the menu
    // alone.
    f.LimpiaComanda();

    // Category 21 has no products here, so the tiles must all hide instead of keeping those of
    // category 2. The other arrow returns to category 1, not to the one last opened.
    f.FlechaD->click();
    EXPECT_EQ(CategoriaActual, 21);
    for (int i = 0; i < 80; ++i)
        ASSERT_FALSE(f.st[i]->isVisibleTo(&f));
    f.FlechaT->click();
    EXPECT_EQ(CategoriaActual, 1);

    // The demo's menu of the day on tile 1.
    EXPECT_EQ(f.TopMD[0]->text(), "MENU EJECUTIVO");
    EXPECT_EQ(f.sMMD[0]->text(), "8.900");
    f.btVerMenu->click();
    EXPECT_TRUE(f.PnSalon->isVisibleTo(&f));
    f.spMenuClick(1);
    EXPECT_FALSE(f.PnSalon->isVisibleTo(&f));
    // One menu enters as four lines, yet the total is the price of a single menu, 8.900.
    EXPECT_EQ(f.ttsCantidad->text(), "4");
    EXPECT_EQ(f.ttstTotal->text(), "8.900");

    f.LimpiaComanda();
    // Earlier messages are dropped so that exactly one can be expected. The size is asserted
    // before entry 0 is read, because indexing an empty list would crash.
    Mensajes::LimpiaGuion();
    f.BitLCorte->click();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("** Problema:"));
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains(
        "Debe haber a lo menos un producto asociado a la comanda antes de usar esta opcion."));
    EXPECT_EQ(EncadenamientoActivo, "0");
    // The refusal has to come before the add-or-remove question, so no dialog may have been
    // opened.
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());
}

TEST_F(TomaPedido, WorkTablesGoWithTheScreenAndTheScreensAreRegistered)
{
    {
        // The work table exists as long as the screen does. The inner block destroys the screen,
        // and the checks after it need that to have happened.
        TFHelpPub f(nullptr);
        EXPECT_TRUE(CarpetaDatos::De(PathTemporal).ExisteTabla("TempPlato"));
    }
    EXPECT_FALSE(CarpetaDatos::De(PathTemporal).ExisteTabla("TempPlato"));
    EXPECT_TRUE(CarpetaDatos::De(PathTemporal).Tablas().filter("TMP_", Qt::CaseInsensitive).isEmpty());
    RegistraComandosMesas();
    // The name is streamed into the failure text because a loop would otherwise not tell which
    // screen is missing.
    for (const char* forma : {"TFHelpPub", "TFComentario", "TFComentProd", "TFHelpBuscar", "TFSelecPrecios", "TFSelector"})
        EXPECT_TRUE(Comandos::Existe(forma)) << forma;
}

}  // namespace

// A tap is one tap: the caption or picture on a product tile and the tile
// beneath it both answer taps, and a release on the caption must add the dish
// once, not once for the caption and again for the tile.
TEST_F(TomaPedido, UnToqueSobreLaImagenDeUnaCasillaAgregaUnaVez)
{
    TFHelpPub f(nullptr);
    // Size and show() come first because childAt() works on the laid-out geometry and finds only
    // visible children.
    f.resize(1024, 768);
    f.FormActivate();
    f.show();
    // Whatever the tile shows at its middle (its caption on the demo's tiles)
    // takes the tap, as a finger would give it.
    QWidget* casilla = f.PnT[0];
    QWidget* imagen = casilla->childAt(casilla->rect().center());
    // If nothing covered the middle of the tile, the case under test would not occur, so the test
    // stops here.
    ASSERT_NE(imagen, nullptr);
    const QPointF centro = imagen->mapFrom(casilla, QPointF(casilla->rect().center()));
    // Sent straight to the top widget, as Qt passes a mouse event that a widget ignores on to its
    // parent. That is how one release could reach both the caption and the tile.
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, centro, imagen->mapToGlobal(centro), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(imagen, &e);
    }
    f.TComanda.First();
    ASSERT_FALSE(f.TComanda.Eof());
    // Repeated taps on a product merge, so a doubled tap would show up as quantity 2. The check
    // for a second line covers the case where they did not merge.
    EXPECT_EQ(f.TComanda.FieldByName("Cantidad").AsFloat(), 1.0);
    f.TComanda.Next();
    EXPECT_TRUE(f.TComanda.Eof());
}
