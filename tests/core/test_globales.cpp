/*
 * Checks that ReiniciaGlobales returns the program-wide variables to their start values, and that
 * MuestraForma builds a new form for each call and frees it afterwards. A script registered with
 * Formas::Guion acts on the form while it is shown, in place of a user. Forms hand over results
 * through the globals, so these outlive the form and pass to the next one unless a caller clears
 * them. The class declares Q_OBJECT in a source file, which is why the generated .moc is included
 * at the end.
 */
#include "core/globales.h"
#include "core/globalesrest.h"
#include "platform/formas.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDialog>
#include <QLineEdit>
#include <stdexcept>

namespace {

// A form as the screens are built: no arguments, its own components, results
// left in the program-wide variables.
class TFPruebaGlobales : public QDialog {
    Q_OBJECT
public:
    // EdTexto has the form as its parent, so Qt deletes it along with the form.
    explicit TFPruebaGlobales(QWidget* parent) : QDialog(parent), EdTexto(new QLineEdit(this))
    {
        // The first form made in a test gets number 1. creadas only rises, so the number tells a
        // new form from a reused one.
        numero = ++creadas;
        ++vivas;
    }
    // Lowered only by the destructor, so vivas at 0 proves that the forms were destroyed and not
    // merely hidden.
    ~TFPruebaGlobales() override { --vivas; }

    QLineEdit* EdTexto;
    int numero = 0;

    // Shared by all instances and by all tests in the program, hence the reset in SetUp.
    static inline int creadas = 0;
    static inline int vivas = 0;
};

// Resets the globals before and after each test, so values neither arrive from another test nor
// leak into one.
class GlobalesTest : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        ReiniciaGlobales();
        TFPruebaGlobales::creadas = 0;
        TFPruebaGlobales::vivas = 0;
    }
    void TearDown() override
    {
        ReiniciaGlobales();
        PruebaTarvion::TearDown();
    }
};

TEST_F(GlobalesTest, ReiniciaVuelveALosValoresDeInicio)
{
    // Overwrite a sample of every kind in both units.
    ModoLlamada = "Indices";
    // Each value set here differs from its start value; otherwise its check below would pass even
    // if nothing were reset.
    Parametro1 = "01/01/2024";
    Parametro33 = "00000012";
    ResultadoOk = 1;
    AccesoRechazado = 1;
    VersionSistema = "5.14d";
    FechaVersion.clear();
    ExtensionTabla = ".DBF";
    TipoCtaCte = "PRO";
    IndicadorCtaCte = 0;
    DocumentoEmitido = "1";
    RespuestaFactura = "Si";
    SentidoStock = "1";
    CarpetaFtp = "/otra";
    PaswordFtp = "secreto";
    ColorForma1 = 0;
    ColorForma2 = 0;
    IntervaloRefresco = 5;
    CopiasComanda6 = 3;
    nDecimales = 2;
    DebitoEfe = 12000.5;
    PorcentajePropina = 10;
    TTable tabla;
    // These pointers do not own the table. The reset must set them to null, as tabla is destroyed
    // when the test ends.
    TablaActual = &tabla;
    DataSetInforme = &tabla;
    SalonActual = "2";
    PrecioActivo2 = false;
    CategoriaActual = 7;
    ComentarioBoton20 = "Sin sal";
    NombreSalon8 = "Terraza";
    DeliveryCancelado = "1";

    ReiniciaGlobales();

    EXPECT_EQ(ModoLlamada, "");
    EXPECT_EQ(Parametro1, "");
    EXPECT_EQ(Parametro33, "");
    EXPECT_EQ(ResultadoOk, 0);
    EXPECT_EQ(AccesoRechazado, 0);
    EXPECT_EQ(VersionSistema, "5.14");
    EXPECT_EQ(FechaVersion, "06-08-2024");
    EXPECT_EQ(ExtensionTabla, ".DB");
    EXPECT_EQ(TipoCtaCte, "CLI");
    EXPECT_EQ(IndicadorCtaCte, 1);
    EXPECT_EQ(DocumentoEmitido, "0");
    EXPECT_EQ(RespuestaFactura, "No");
    EXPECT_EQ(SentidoStock, "0");
    EXPECT_EQ(CarpetaFtp, "/DatosZazur/Recive");
    EXPECT_EQ(PaswordFtp, "");
    EXPECT_EQ(ColorForma1, 13096664);
    EXPECT_EQ(ColorForma2, 12241624);
    EXPECT_EQ(IntervaloRefresco, 1000);
    EXPECT_EQ(CopiasComanda6, 0);
    EXPECT_EQ(nDecimales, 0);
    EXPECT_EQ(DebitoEfe, 0.0);
    EXPECT_EQ(PorcentajePropina, 0.0);
    EXPECT_EQ(TablaActual, nullptr);
    EXPECT_EQ(DataSetInforme, nullptr);
    EXPECT_EQ(SalonActual, "");
    // Only the second flag was changed. The other two confirm that the start value is true.
    EXPECT_TRUE(PrecioActivo1);
    EXPECT_TRUE(PrecioActivo2);
    EXPECT_TRUE(PrecioActivo3);
    EXPECT_EQ(CategoriaActual, 0);
    EXPECT_EQ(ComentarioBoton20, "");
    EXPECT_EQ(NombreSalon8, "");
    EXPECT_EQ(DeliveryCancelado, "");
}

TEST_F(GlobalesTest, SeparadoresSonLosDelFormatoRegional)
{
    // The regional format is not part of what ReiniciaGlobales resets, so the test keeps a copy
    // and puts it back itself.
    const FormatoRegional antes = Formato();
    Formato().SeparadorFecha = QLatin1Char('-');
    Formato().SeparadorDecimal = QLatin1Char('.');
    // The separators are taken from the format at this moment, so the format has to be changed
    // first.
    ReiniciaGlobales();
    EXPECT_EQ(SeparadorFecha, "-");
    EXPECT_EQ(SeparadorDecimal, ".");
    Formato() = antes;
}

TEST_F(GlobalesTest, ListasConstantes)
{
    // Fatal, because the lookups below need the list to be filled.
    ASSERT_EQ(UnidadesMedida.size(), 24);
    EXPECT_EQ(UnidadesMedida.first(), "Unidad");
    EXPECT_EQ(UnidadesMedida.at(5), "Cc.");
    EXPECT_EQ(UnidadesMedida.last(), "Onza");
    EXPECT_EQ(AreasProduccion, QStringList({"MAT./PRIMAS", "COCINA", "BAR"}));
    EXPECT_EQ(TiposPlato,
              QStringList({"Aperitivo", "Bebidas", "Entrada", "Fondo", "Postre", "Bajativo"}));
}

// A slot keeps what the last form left until a caller clears it.
TEST_F(GlobalesTest, LaSegundaFormaVeLoQueDejoLaPrimera)
{
    QStringList visto;
    Formas::Guion<TFPruebaGlobales>([&](TFPruebaGlobales&) {
        // The script runs for all three shows but writes only in the first. The forms see "|",
        // then "1|07", then "|07", as only Parametro22 is cleared in between.
        visto << Parametro22 + "|" + CodigoHelp;
        if (visto.size() == 1) {
            Parametro22 = "1";
            CodigoHelp = "07";
        }
    });

    MuestraForma<TFPruebaGlobales>();
    MuestraForma<TFPruebaGlobales>();
    Parametro22.clear();
    MuestraForma<TFPruebaGlobales>();

    EXPECT_EQ(visto, QStringList({"|", "1|07", "|07"}));
}

// An error inside the form still frees it, and the next call starts from a
// new instance with its components fresh.
TEST_F(GlobalesTest, MuestraFormaLiberaLaFormaAunConError)
{
    Formas::Guion<TFPruebaGlobales>([](TFPruebaGlobales& f) {
        f.EdTexto->setText("123");
        ResultadoOk = 1;
        throw std::runtime_error("falla del manejador");
    });
    // The error from the script passes through MuestraForma to the caller.
    EXPECT_THROW(MuestraForma<TFPruebaGlobales>(), std::runtime_error);
    EXPECT_EQ(TFPruebaGlobales::vivas, 0);
    // What the form wrote before failing stays; nothing is rolled back.
    EXPECT_EQ(ResultadoOk, 1);

    // Both start values differ from the expected 2 and "", so a script that never ran would fail
    // the test.
    int numero = 0;
    QString texto = "sin leer";
    Formas::Guion<TFPruebaGlobales>([&](TFPruebaGlobales& f) {
        EXPECT_EQ(TFPruebaGlobales::vivas, 1);
        numero = f.numero;
        texto = f.EdTexto->text();
    });
    MuestraForma<TFPruebaGlobales>();

    // The second form of this test: the failed one was number 1, and its text "123" did not carry
    // over.
    EXPECT_EQ(numero, 2);
    EXPECT_EQ(texto, "");
    EXPECT_EQ(TFPruebaGlobales::vivas, 0);
}

}  // namespace

#include "test_globales.moc"
