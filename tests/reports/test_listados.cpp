// The master listings and the customer-type chooser that starts the customer
// one.

#include "config/tfseletipocliente.h"
#include "core/comandos.h"
#include "core/globales.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/reporte_vista.h"
#include "platform/table.h"
#include "reports/listados.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <map>

namespace {

using FilaListado = std::map<QString, QVariant>;

// Each test adds its own rows with Agrega, runs a listing inside Previa and searches the returned
// text, so the checks cover the printed page and not the query behind it.
class Listados : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        // Two of the tests start their listing by name through Comandos::Ejecuta, so the commands
        // must be registered before a test body runs.
        RegistraComandosListados();
    }
    void Agrega(const QString& tabla, const FilaListado& campos)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.Insert();
        // The map iterates in field-name order, not in the order written at the call, so no row
        // may depend on one field being set before another.
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }
    // What the next preview shows, as text; the preview is scripted to save it.
    QString Previa(const std::function<void()>& corre)
    {
        // The counter gives every preview its own file, so a test that prints twice cannot read
        // the first PDF as the result of the second run.
        const QString pdf = DirTemporal() + QStringLiteral("/listado%1.pdf").arg(++n_);
        // The handler must be queued before corre() runs, because the preview opens inside that
        // call. The path is captured by value since the handler runs later.
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        corre();
        return TextoPdf(pdf);
    }
    // The customers go in by ascending code but out of name order, so a listing by code or by
    // insertion would put ZAPATA first. Type VAC has no customers, and type PAR is used by one
    // customer without having a row in TipoCliente.
    void Clientes()
    {
        Agrega("TipoCliente", {{"Codigo", "EMP"}, {"Nombre", "EMPRESAS"}});
        Agrega("TipoCliente", {{"Codigo", "VAC"}, {"Nombre", "SIN CLIENTES"}});
        Agrega("Clientes", {{"Codigo", "11111111"}, {"Digito", "1"}, {"Nombre", "ZAPATA LTDA"},
                            {"Direccion1", "CALLE 1"}, {"Telefonos", "221111"}, {"TipoClient", "EMP"}});
        Agrega("Clientes", {{"Codigo", "22222222"}, {"Digito", "2"}, {"Nombre", "ALVAREZ SA"},
                            {"Direccion1", "CALLE 2"}, {"Telefonos", "222222"}, {"TipoClient", "EMP"}});
        Agrega("Clientes", {{"Codigo", "33333333"}, {"Digito", "K"}, {"Nombre", "PARTICULAR PEREZ"},
                            {"Direccion1", "CALLE 3"}, {"Telefonos", "223333"}, {"TipoClient", "PAR"}});
    }
    int n_ = 0;
};

TEST_F(Listados, ElegirTipoVacioListaTodosYQuedaAbierto)
{
    Clientes();
    TFSeleTipoCliente d(nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Seleccion Tipo Clientes");
    EXPECT_EQ(d.EdNombre->text(), "** Todos los Clientes **");
    // A leftover title shows that the chooser writes its own before it runs the listing.
    TituloInforme = "Lo que dejo otro informe";
    const QString t = Previa([&] { d.BitAcepta->click(); });
    EXPECT_EQ(TituloInforme, "Clientes");
    EXPECT_EQ(Parametro1, "");
    EXPECT_EQ(Parametro2, "** Todos los Clientes **");
    EXPECT_TRUE(d.isVisible()) << "stays open for another choice";
    EXPECT_TRUE(d.StSeleccion->isHidden());
    EXPECT_TRUE(t.contains("Tipo Cliente: ** Todos los Clientes **")) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression("\\( Ordenado por : +Nombre +\\)")));
    // The pattern allows any run of spaces between cells, since column gaps in the extracted text
    // vary. Code and check digit are joined by a dash, so 22222222 and 2 print as 22222222-2.
    EXPECT_TRUE(t.contains(QRegularExpression("22222222-2 +ALVAREZ SA +CALLE 2 +222222")));
    EXPECT_TRUE(t.contains(QRegularExpression("33333333-K +PARTICULAR PEREZ")));
    // indexOf gives -1 for a missing word, which would pass on the left side of a less-than. The
    // matches above rule that out for ALVAREZ and PARTICULAR, and a missing ZAPATA fails the
    // second comparison by itself.
    EXPECT_LT(t.indexOf("ALVAREZ"), t.indexOf("PARTICULAR"));
    EXPECT_LT(t.indexOf("PARTICULAR"), t.indexOf("ZAPATA"));
}

TEST_F(Listados, UnTipoEnOrdenDeNombreYUnTipoSinClientes)
{
    Clientes();
    TFSeleTipoCliente d(nullptr);
    d.show();
    // Picked from the lookup: code and name.
    Formas::Guion<TFHelpTablas>([](TFHelpTablas&) {
        // The handler plays the user: it checks what the chooser asked the lookup for, then leaves
        // the choice in CodigoHelp and NombreHelp, from which the two edits are filled.
        EXPECT_EQ(TablaHelp, "Tipo Clientes");
        EXPECT_EQ(HelpConMantencion, 1);
        CodigoHelp = "EMP";
        NombreHelp = "EMPRESAS";
    });
    d.SpTipo->click();
    EXPECT_EQ(d.EdTipo->text(), "EMP");
    EXPECT_EQ(d.EdNombre->text(), "EMPRESAS");
    const QString t = Previa([&] { d.BitAcepta->click(); });
    EXPECT_EQ(Parametro1, "EMP");
    EXPECT_TRUE(t.contains("Tipo Cliente: EMPRESAS")) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression("22222222-2 +ALVAREZ SA +CALLE 2 +222222")));
    EXPECT_TRUE(t.contains(QRegularExpression("11111111-1 +ZAPATA LTDA +CALLE 1 +221111")));
    EXPECT_LT(t.indexOf("ALVAREZ"), t.indexOf("ZAPATA")) << "name order, as the header says";
    // PEREZ has type PAR, so the filter on EMP must drop him.
    EXPECT_FALSE(t.contains("PEREZ"));

    // A type without customers: an empty list under its description.
    Formas::Guion<TFHelpTablas>([](TFHelpTablas&) {
        CodigoHelp = "VAC";
        NombreHelp = "SIN CLIENTES";
    });
    // The same dialog is used again, so the new choice must replace EMP completely.
    d.SpTipo->click();
    const QString v = Previa([&] { d.BitAcepta->click(); });
    EXPECT_TRUE(v.contains("Tipo Cliente: SIN CLIENTES")) << v.toStdString();
    // Every customer address contains CALLE, so its absence means that no row was printed.
    EXPECT_FALSE(v.contains("CALLE"));
}

TEST_F(Listados, ProveedoresEnOrdenDeNombreSinImportarLosTipos)
{
    Clientes();
    Agrega("Proveedor", {{"Codigo", "76000001"}, {"Digito", "5"}, {"Nombre", "VERDURAS SUR"},
                         {"Direccion1", "FERIA 10"}, {"Telefonos", "555"}});
    Agrega("Proveedor", {{"Codigo", "76000002"}, {"Digito", "6"}, {"Nombre", "CARNES NORTE"},
                         {"Direccion1", "MATADERO 2"}, {"Telefonos", "666"}});
    // Slots a customer listing left behind change nothing.
    Parametro1 = "EMP";
    Parametro2 = "EMPRESAS";
    TituloInforme = "Proveedores";
    // This is the customer listing's command, run with TituloInforme set to Proveedores; it must
    // then read suppliers and print no customer type line.
    const QString t = Previa([] { Comandos::Ejecuta("TFLstClientes"); });
    EXPECT_TRUE(t.contains("Proveedores")) << t.toStdString();
    EXPECT_FALSE(t.contains("Tipo Cliente"));
    EXPECT_TRUE(t.contains(QRegularExpression("76000002-6 +CARNES NORTE +MATADERO 2 +666")));
    EXPECT_TRUE(t.contains(QRegularExpression("76000001-5 +VERDURAS SUR +FERIA 10 +555")));
    EXPECT_LT(t.indexOf("CARNES"), t.indexOf("VERDURAS"));
    // ZAPATA has type EMP, the value left in Parametro1, so this customer would show if the stale
    // filter were still applied to customers.
    EXPECT_FALSE(t.contains("ZAPATA"));
}

TEST_F(Listados, GarzonesConSusComisionesYTituloPropio)
{
    // VtaPrecio1 to VtaPrecio3 are the fields printed as the three commissions, with a percent
    // sign added: 7,5 prints as 7,5%.
    Agrega("Garzones", {{"Codigo", "M1"}, {"Nombre", "RIDER ZETA"}, {"Direccion", "AV 1"}, {"Telefono", "999"},
                        {"VtaPrecio1", "5"}, {"VtaPrecio2", "7,5"}, {"VtaPrecio3", "10"}});
    Agrega("Garzones", {{"Codigo", "M2"}, {"Nombre", "ANA RIDER"}, {"VtaPrecio1", "3"}});
    // Unlike the supplier listing, this one must ignore the title it finds and print its own.
    TituloInforme = "Informe de Gastos Caja";
    const QString t = Previa([] { Comandos::Ejecuta("TFLstVendedor"); });
    EXPECT_TRUE(t.contains("Listado de Garzones")) << t.toStdString();
    EXPECT_FALSE(t.contains("Gastos"));
    EXPECT_TRUE(t.contains(QRegularExpression("Codigo +Nombre +Direccion +Telefonos +Comision 1 +Comision 2 +Comision 3")));
    EXPECT_TRUE(t.contains(QRegularExpression("M1 +RIDER ZETA +AV 1 +999 +5% +7,5% +10%")));
    EXPECT_LT(t.indexOf("ANA RIDER"), t.indexOf("RIDER ZETA"));
}

}  // namespace
