// Sale products without recipe: adding from a stock article, the checks of
// the edit, renaming the first button and deleting with the recipe lines.

#include "config/tfmntproductos.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace {

// Fixture for the product screen. It stands in for the article lookup with a registered command,
// so a test picks the article by setting articulo_ and then pressing "Agrega"; results are read
// back from the tables, not from the form.
class Productos : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // The stock-article lookup: leaves the chosen article current.
        Comandos::Registra(QStringLiteral("TFHelpArticulos"), [this] {
            // The four values are joined without a separator so that one comparison checks them
            // all; AgregaDesdeUnArticulo expects "0100".
            parametrosVistos_ = Parametro2 + Parametro10 + Parametro11 + Parametro12;
            TTable& inv = Dt1->TInventario;
            // FindKey searches the current index, so the table is put on Codigo first.
            inv.SetIndexFieldNames(QStringLiteral("Codigo"));
            inv.FindKey({articulo_});
        });
    }
    void TearDown() override
    {
        // The handler captures this, so it has to go before the fixture does; a later call would
        // reach a destroyed object.
        Comandos::Quita(QStringLiteral("TFHelpArticulos"));
        PruebaInstalada::TearDown();
    }
    static std::unique_ptr<TFMntProductos> Abre()
    {
        auto d = std::make_unique<TFMntProductos>(nullptr);
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
    // Reads through its own table, so it sees what was stored and not what the screen holds. "?"
    // means no such row, which keeps a missing product apart from an empty field.
    static QString Campo(const QString& codigo, const char* campo)
    {
        TTable t;
        AbreTabla(&t, QStringLiteral("ICompuesto"), PathDatos, 0);
        return t.FindKey({codigo}) ? t.FieldByName(QLatin1String(campo)).AsString() : QStringLiteral("?");
    }
    // A product of type "P" made from an article, through the screen.
    void Agrega(TFMntProductos& d, const char* articulo, const char* precio)
    {
        // Set before the click, because the lookup handler reads articulo_ while BtAgregaClick
        // runs.
        articulo_ = QLatin1String(articulo);
        d.BtAgregaClick();
        d.EdPrecio1->setText(QLatin1String(precio));
        d.BtAceptaRecetaClick();
    }
    static qint64 LineasReceta(const QString& codigo)
    {
        TTable r;
        AbreTabla(&r, QStringLiteral("DCompuesto"), PathDatos, 0);
        // The range on the leading key field makes RecordCount count this product's lines only.
        r.SetRange({codigo});
        return r.RecordCount();
    }

    QString articulo_ = QStringLiteral("ART001");
    QString parametrosVistos_;
};

TEST_F(Productos, AgregaDesdeUnArticulo)
{
    auto d = Abre();
    EXPECT_EQ(d->windowTitle(), "Mantencion de Productos");
    Agrega(*d, "ART001", "4500");
    EXPECT_EQ(parametrosVistos_, "0100");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join('|').toStdString();
    EXPECT_EQ(Campo("ART001", "Tipo"), "P");
    EXPECT_EQ(Campo("ART001", "Nombre"), "CARNE DE VACUNO");
    EXPECT_EQ(Campo("ART001", "Precio").toDouble(), 4500);
    EXPECT_EQ(Campo("ART001", "Categoria"), "-1");
    // A completed save empties bDesdeBoton; after a refusal it still reads "Agrega", as
    // CodigosRechazados checks.
    EXPECT_TRUE(d->bDesdeBoton.isEmpty());
    EXPECT_TRUE(d->BtAgrega->isEnabled());
}

TEST_F(Productos, CodigosRechazados)
{
    auto d = Abre();
    // A code any product has, of either type.
    articulo_ = QStringLiteral("100001");
    d->BtAgregaClick();
    d->BtAceptaRecetaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo ya ingresado al archivo. Verifique."});
    // Type "A" still there shows that the refused add did not overwrite the row.
    EXPECT_EQ(Campo("100001", "Tipo"), "A");
    EXPECT_EQ(d->bDesdeBoton, "Agrega");

    // Clears the recorded texts, so the next comparison holds only the message of the next accept.
    Mensajes::LimpiaGuion();
    d->EdCodigo->clear();
    d->BtAceptaRecetaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar un codigo para este producto. Verifique."});

    // Under "Modifica", a code changed to another product's is refused too.
    Mensajes::LimpiaGuion();
    // The refusals left the form adding, so this accept stores ART002. The refusal at the end
    // depends on that row, since ART003 is then changed to its code.
    d->EdCodigo->setText(QStringLiteral("ART002"));
    d->BtAceptaRecetaClick();
    Agrega(*d, "ART003", "1000");
    ASSERT_EQ(Campo("ART003", "Tipo"), "P");
    Mensajes::LimpiaGuion();
    d->PgGrillas->setCurrentIndex(0);
    // The key is type, then code. The row found becomes the current one, which BtModificaClick
    // loads.
    d->Productos().FindKey({QStringLiteral("P"), QStringLiteral("ART003")});
    d->BtModificaClick();
    d->EdCodigo->setText(QStringLiteral("ART002"));
    d->BtAceptaRecetaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo ya ingresado al archivo. Verifique."});
    EXPECT_EQ(Campo("ART003", "Tipo"), "P");
}

// One add is kept open through the whole test: each refusal leaves the boxes as they are, so only
// the wrong one is corrected before the next accept.
TEST_F(Productos, RubroYHorasDelHappy)
{
    auto d = Abre();
    articulo_ = QStringLiteral("ART004");
    d->BtAgregaClick();
    d->EdRubro->setText(QStringLiteral("99"));
    d->BtAceptaRecetaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Rubro no existe en archivo de Rubros. Verifique."});
    EXPECT_EQ(Campo("ART004", "Tipo"), "?");
    d->EdRubro->setText(QStringLiteral("01"));

    Mensajes::LimpiaGuion();
    d->EdHDesde->setText(QStringLiteral("18:30"));
    d->EdHHasta->setText(QStringLiteral("17:00"));
    d->BtAceptaRecetaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Hora inicial es mayor que la hora final. Verifique."});

    // An end left at "00:00" takes the start.
    Mensajes::LimpiaGuion();
    d->EdHHasta->setText(QStringLiteral("00:00"));
    // setText moves no focus, so the exit handler is called by hand. "00:00" becomes 18:30, and
    // equal hours pass the check that refused 18:30 to 17:00.
    d->HorasExit(d->EdHDesde);
    EXPECT_EQ(d->EdHHasta->text(), d->EdHDesde->text());
    d->BtAceptaRecetaClick();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join('|').toStdString();
    EXPECT_EQ(Campo("ART004", "Rubro"), "01");
}

TEST_F(Productos, RenombrarYEliminar)
{
    auto d = Abre();
    Agrega(*d, "ART005", "3000");
    // Two buttons carry it; a recipe line hangs from it.
    for (int panel : {8, 9}) {
        TTable b;
        AbreTabla(&b, QStringLiteral("ArtPubs"), PathDatos, 0);
        b.Insert();
        b.FieldByName("Categoria") = "12";
        b.FieldByName("Panel") = panel;
        b.FieldByName("Codigo") = "ART005";
        b.FieldByName("Nombre") = "POLLO";
        b.Post();
    }
    {
        TTable r;
        AbreTabla(&r, QStringLiteral("DCompuesto"), PathDatos, 0);
        r.Insert();
        r.FieldByName("Codigo") = "ART005";
        r.FieldByName("CodArt") = "ART005";
        r.Post();
    }
    d->PgGrillas->setCurrentIndex(0);
    ASSERT_TRUE(d->Productos().FindKey({QStringLiteral("P"), QStringLiteral("ART005")}));
    d->BtModificaClick();
    EXPECT_EQ(d->EdNombre->text(), "POLLO");
    d->EdNombre->setText(QStringLiteral("POLLO ENTERO"));
    d->BtAceptaRecetaClick();
    EXPECT_EQ(Campo("ART005", "Nombre"), "POLLO ENTERO");
    TTable b;
    AbreTabla(&b, QStringLiteral("ArtPubs"), PathDatos, 0);
    ASSERT_TRUE(b.FindKey({QStringLiteral("12"), 8}));
    EXPECT_EQ(b.FieldByName("Nombre").AsString(), "POLLO ENTERO");
    // The button was inserted without RegNombre, so this value can only come from the rename.
    EXPECT_EQ(b.FieldByName("RegNombre").AsString(), "POLLO ENTERO");
    ASSERT_TRUE(b.FindKey({QStringLiteral("12"), 9}));
    EXPECT_EQ(b.FieldByName("Nombre").AsString(), "POLLO") << "only the first button";

    // An error while its recipe lines go leaves the product whole.
    ProvocaFalla(PathDatos, "FallaReceta", "DCompuesto", "DELETE");
    ASSERT_TRUE(d->Productos().FindKey({QStringLiteral("P"), QStringLiteral("ART005")}));
    // The handler is called inside EjecutaProtegido so that the provoked error does not end the
    // test.
    EjecutaProtegido([&] { d->BtEliminaClick(); });
    QuitaFalla(PathDatos, "FallaReceta", "DCompuesto");
    EXPECT_EQ(Campo("ART005", "Tipo"), "P");
    // Product and line are both still there: the deletion is undone as a whole.
    EXPECT_EQ(LineasReceta("ART005"), 1);

    ASSERT_TRUE(d->Productos().FindKey({QStringLiteral("P"), QStringLiteral("ART005")}));
    d->BtEliminaClick();
    EXPECT_EQ(Campo("ART005", "Tipo"), "?");
    EXPECT_EQ(LineasReceta("ART005"), 0);
    // b was opened before the deletion, so it is read again before looking for the button.
    b.Refresh();
    EXPECT_TRUE(b.FindKey({QStringLiteral("12"), 8})) << "its buttons stay";
}

}  // namespace
