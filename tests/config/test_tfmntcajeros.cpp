/*
 * Drives the staff screen and checks the rows it leaves in Vendedor and Logins, the text on its
 * labels and the fingerprint template files. Forma creates the form on first use, so settings it
 * reads on opening must be in place before. Lee and Cuenta read stored rows through their own
 * tables, while the form works on the current record of Dt1->TVendedor, which a test moves first.
 * HuellaCajero adds a folder that acts as the reader: a press is a file put there, and accepting
 * the person writes the finished template under PathTemplates.
 */
#include "config/personal.h"
#include "config/tfmntcajeros.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "core/sesion.h"
#include "core/texto.h"
#include "core/tfeliminareg.h"
#include "platform/formas.h"
#include "platform/huella.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <memory>

namespace {

using Fila = QMap<QString, QString>;

class MntCajeros : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        PathTemplates = DirDatos() + "/Templates";
    }
    void TearDown() override
    {
        // The form goes before the base cleans up, since it works on the shared tables and gives
        // back PerfilUsuario and TipoEmpldo when it closes.
        forma.reset();
        PruebaInstalada::TearDown();
    }

    // Makes the form on the first call, so a test can set globals or the ini file first. The form
    // is never shown, so FormActivate is called by hand.
    TFMntCajeros& Forma()
    {
        if (!forma) {
            forma = std::make_unique<TFMntCajeros>(nullptr);
            forma->FormActivate();
        }
        return *forma;
    }

    // A row of a table by its code, every field as text; empty when none.
    Fila Lee(const QString& tabla, const QString& codigo)
    {
        TTable t;
        t.DatabaseName = DirDatos();
        t.TableName = tabla;
        t.Open();
        Fila r;
        // With no match the map stays empty. Reading a missing field from a const Fila gives an
        // empty string, so tests for "" first assert that the row exists.
        if (t.Locate("Codigo", {codigo}))
            for (const QString& c : t.FieldNames())
                r[c] = t.FieldByName(c).AsString();
        return r;
    }
    qint64 Cuenta(const QString& tabla)
    {
        TTable t;
        t.DatabaseName = DirDatos();
        t.TableName = tabla;
        t.Open();
        return t.RecordCount();
    }

    // "Agrega" with the boxes filled, then "Aceptar".
    void AgregaPersona(const QString& codigo, const QString& nombre, QRadioButton* TFMntCajeros::*tipo = nullptr,
                       const std::function<void(TFMntCajeros&)>& antes = {})
    {
        TFMntCajeros& f = Forma();
        f.BitAgrega->click();
        f.EdCodigo->setText(codigo);
        // setText moves no focus, so the exit handler that normalizes the code runs by hand.
        f.EdCodigoExit();
        f.EdNombre->setText(nombre);
        // With no type given the form keeps its own choice, stored as "A".
        if (tipo)
            (f.*tipo)->setChecked(true);
        // Runs last before accepting, so the callback sees the normalized code and can fill or
        // change any box.
        if (antes)
            antes(f);
        f.BitAcepta->click();
    }

    std::unique_ptr<TFMntCajeros> forma;
};

TEST(CodigoEmpleado, SeNormalizaADigitosSinCerosYTresCifras)
{
    // Non-digits go first, then leading zeros, and only then the cut to three: "0042" gives "42",
    // where cutting first would give "004" and so "4". Blank input stays empty, but input with no
    // digit left other than zero, such as "abc" or "000", gives "0".
    const struct {
        const char* tipeado;
        const char* guardado;
    } casos[] = {{"0042", "42"}, {"007", "7"}, {"1234", "123"}, {"abc", "0"}, {"0", "0"}, {"000", "0"},
                 {" 12 ", "12"}, {"1-2", "12"}, {"", ""}, {"   ", ""}, {"99999999999999999999999", "999"}};
    for (const auto& c : casos)
        EXPECT_EQ(NormalizaCodigoEmpleado(QString::fromLatin1(c.tipeado)), QString::fromLatin1(c.guardado)) << c.tipeado;
}

TEST_F(MntCajeros, AgregarGrabaLaPersonaYSuLoginSinClave)
{
    const QString comision = "5" + SeparadorDecimal + "5";
    AgregaPersona("0042", "MARIA SOTO", &TFMntCajeros::RbGarzon, [&](TFMntCajeros& f) {
        EXPECT_EQ(f.EdCodigo->text(), "42");
        // The form is not shown, so isVisible would be false for all its widgets; isVisibleTo
        // tells whether this one would appear.
        EXPECT_TRUE(f.LbMaxDigitos->isVisibleTo(&f));
        f.EdRut->setText("12.345.678");
        f.EdRutExit();
        f.EdDigito->setText("k");
        // click() runs the handler of the clicked signal, which setChecked does not emit.
        f.RbComision->click();
        f.EdComision->setText(comision);
        f.ChBloqueo->setChecked(true);
        f.MemoHistorico->setPlainText("Ingresa en temporada alta");
    });
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    const Fila v = Lee("Vendedor", "42");
    ASSERT_FALSE(v.isEmpty());
    EXPECT_EQ(v["Nombre"], "MARIA SOTO");
    EXPECT_EQ(v["Rut"], "12345678");
    EXPECT_EQ(v["Digito"], "K");
    EXPECT_EQ(v["FechaIng"], "01/01/2000") << "an empty hire date";
    EXPECT_EQ(v["TipoEmpldo"], "G");
    EXPECT_EQ(v["TipoSueldo"], "0");
    EXPECT_EQ(v["SueldoBase"], "0");
    // Two decimals are filled in, so 5.5 is stored as 5.50 with the installed separator.
    EXPECT_EQ(v["Comision"], "5" + SeparadorDecimal + "50");
    EXPECT_EQ(v["BloqueoAnt"], "1");
    EXPECT_EQ(v["SuperAdmin"], "0");
    EXPECT_EQ(v["Historico"], "Ingresa en temporada alta");
    EXPECT_EQ(v["Clave"], "");
    EXPECT_EQ(v["String"], "");
    EXPECT_EQ(v["FecUpD"], EscribeFechaCorta(QDate::currentDate()));
    const Fila l = Lee("Logins", "42");
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l["Nombre"], "MARIA SOTO");
    EXPECT_EQ(l["Clave"], "");
    EXPECT_EQ(l["String"], "");
    EXPECT_EQ(CodificaTexto(l["Acceso"], TextoClave(ClaveTexto::Clave), -1), " ");

    // He cannot log in until the users master gives him a password.
    for (const QString& pin : {QString(), QStringLiteral("42"), QStringLiteral("0")})
        EXPECT_FALSE(ValidaClaveAcceso(Dt1->TVendedor, Dt1->TLoginsGrps, pin, "A:J:C:G:O"));

    // Back in browse mode on him, with his type and pay shown.
    TFMntCajeros& f = Forma();
    EXPECT_FALSE(f.EdNombre->isVisibleTo(&f));
    EXPECT_FALSE(f.BitAcepta->isEnabled());
    EXPECT_EQ(f.StCodigo->text(), "42");
    EXPECT_EQ(f.LbIndicaTipo->text(), "Garzon");
    EXPECT_EQ(f.LbIndicaSueldo->text(), "Comisiones");
    EXPECT_TRUE(f.LbIndicaBloqueo->isVisibleTo(&f));

    // "Sueldo Base" stores a zero commission with two decimals.
    f.BitModifica->click();
    EXPECT_TRUE(f.EdCodigo->isReadOnly());
    EXPECT_TRUE(f.RbGarzon->isChecked());
    EXPECT_TRUE(f.RbComision->isChecked());
    f.RbSueldo->click();
    f.EdSueldo->setText("350.000");
    f.BitAcepta->click();
    const Fila m = Lee("Vendedor", "42");
    EXPECT_EQ(m["TipoSueldo"], "1");
    EXPECT_EQ(m["SueldoBase"], "350000");
    EXPECT_EQ(m["Comision"], "0" + SeparadorDecimal + "00");
    EXPECT_EQ(Cuenta("Logins"), 7) << "one Logins row per person";
}

TEST_F(MntCajeros, CodigoVacioODeOtroNoEscribeNada)
{
    const qint64 antes = Cuenta("Vendedor");
    AgregaPersona("", "SIN CODIGO");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar codigo de Cajero. Verifique."});
    EXPECT_TRUE(Forma().BitAcepta->isEnabled()) << "still editing";

    // 123 exists; 1234 is cut to 123 and refused, also when the first refusal was dismissed.
    AgregaPersona("123", "PRIMERO");
    ASSERT_EQ(Lee("Vendedor", "123")["Nombre"], "PRIMERO");
    Mensajes::LimpiaGuion();
    // Two messages: the code is refused when the box is left and again on accepting, as the box
    // still holds 123.
    AgregaPersona("1234", "SEGUNDO", &TFMntCajeros::RbCajero);
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList({"Codigo ya ingresado al archivo. Verifique.", "Codigo ya ingresado al archivo. Verifique."}));
    const Fila v = Lee("Vendedor", "123");
    EXPECT_EQ(v["Nombre"], "PRIMERO");
    // RbCajero would have stored "C", so "A" shows that the type of the refused person did not get
    // in either.
    EXPECT_EQ(v["TipoEmpldo"], "A");
    EXPECT_EQ(Lee("Logins", "123")["Nombre"], "PRIMERO");
    EXPECT_EQ(Cuenta("Vendedor"), antes + 1);

    // A demo person's code typed with zeros: his row and his password stay.
    const QString clave = Lee("Vendedor", "3")["Clave"];
    Mensajes::LimpiaGuion();
    // "003" becomes "3" before the search; comparing the text as typed would miss the row and add
    // a second person with that code.
    AgregaPersona("003", "IMPOSTOR");
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Codigo ya ingresado al archivo. Verifique.");
    EXPECT_EQ(Lee("Vendedor", "3")["Nombre"], "CAJERO UNO");
    EXPECT_EQ(Lee("Vendedor", "3")["Clave"], clave);
}

TEST_F(MntCajeros, UnaFallaAntesDelLoginNoDejaNinguna)
{
    const qint64 antes = Cuenta("Vendedor");
    // The fault hits the login row. The staff row must go with it, or a person would be left
    // without a login.
    ProvocaFalla(DirDatos(), "falla_logins", "Logins", "INSERT");
    AgregaPersona("77", "NUEVO");
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Lee("Vendedor", "77").isEmpty());
    EXPECT_TRUE(Lee("Logins", "77").isEmpty());
    EXPECT_EQ(Cuenta("Vendedor"), antes);
    EXPECT_TRUE(Forma().BitAcepta->isEnabled()) << "the person is still on the screen";

    // A modify that fails on the Logins row leaves the staff row as it was.
    QuitaFalla(DirDatos(), "falla_logins", "Logins");
    ProvocaFalla(DirDatos(), "falla_logins2", "Logins", "UPDATE");
    Mensajes::LimpiaGuion();
    TFMntCajeros& f = Forma();
    // The form edits whatever record is current in the shared table, so the person is located
    // there first.
    ASSERT_TRUE(Dt1->TVendedor.Locate("Codigo", {"4"}));
    f.BitModifica->click();
    f.EdNombre->setText("OTRO NOMBRE");
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_EQ(Lee("Vendedor", "4")["Nombre"], "GARZON UNO");
}

TEST_F(MntCajeros, ModificarNoTocaLaClaveYDevuelveElPerfil)
{
    // Set before the form exists, because it keeps both values on opening, has "A" in them while a
    // person is edited and restores them when destroyed.
    PerfilUsuario = "C";
    TipoEmpldo = "C";
    const QString clave = Lee("Vendedor", "3")["Clave"];
    TFMntCajeros& f = Forma();
    ASSERT_TRUE(Dt1->TVendedor.Locate("Codigo", {"3"}));
    f.MuestraActual();
    f.BitModifica->click();
    EXPECT_EQ(PerfilUsuario, "A");
    EXPECT_EQ(TipoEmpldo, "A");
    EXPECT_EQ(f.EdNombre->text(), "CAJERO UNO");
    EXPECT_TRUE(f.RbCajero->isChecked());
    f.EdDireccion->setText("LOS ALAMOS 12");
    f.BitAcepta->click();
    EXPECT_EQ(Lee("Vendedor", "3")["Direccion"], "LOS ALAMOS 12");
    EXPECT_EQ(Lee("Vendedor", "3")["Clave"], clave);
    // The person's own type is kept, not the "A" that the global TipoEmpldo holds during the edit.
    EXPECT_EQ(Lee("Vendedor", "3")["TipoEmpldo"], "C");

    // Closing gives back what the screen found.
    forma.reset();
    EXPECT_EQ(PerfilUsuario, "C");
    EXPECT_EQ(TipoEmpldo, "C");
    EXPECT_TRUE(ValidaClaveAcceso(Dt1->TVendedor, Dt1->TLoginsGrps, "3333", "C"));
}

TEST_F(MntCajeros, AnticiposDeLaPersonaYSuTotal)
{
    {
        TTable v;
        v.DatabaseName = DirDatos();
        v.TableName = "Vendedor";
        v.Open();
        ASSERT_TRUE(v.Locate("Codigo", {"4"}));
        v.Edit();
        // Advances are tied to a person by Rut and not by code, so person 4 needs one that matches
        // the rows below.
        v.FieldByName("Rut") = "11111111";
        v.Post();
        TTable a;
        a.DatabaseName = DirDatos();
        a.TableName = "Anticipos";
        a.Open();
        const struct {
            const char* rut;
            const char* fecha;
            int secuencia;
            const char* monto;
        } filas[] = {{"11111111", "05/03/2012", 1, "100000"},
                     {"11111111", "09/03/2012", 2, "25500"},
                     {"22222222", "06/03/2012", 1, "9999"}};
        // Two rows belong to person 4 and one to another Rut. The total must be 100000 + 25500 =
        // 125500; adding the 9999 would show a missing filter.
        for (const auto& r : filas) {
            a.Insert();
            a.FieldByName("Rut") = r.rut;
            a.FieldByName("Fecha") = r.fecha;
            a.FieldByName("Secuencia") = r.secuencia;
            a.FieldByName("Monto") = r.monto;
            a.FieldByName("Cajero") = "3";
            a.FieldByName("Concepto") = "Anticipo";
            a.Post();
        }
    }
    TFMntCajeros& f = Forma();
    ASSERT_TRUE(Dt1->TVendedor.Locate("Codigo", {"4"}));
    f.MuestraActual();
    f.PageControl2->setCurrentIndex(1);
    TTable& d = f.Anticipos();
    EXPECT_EQ(d.RecordCount(), 2);
    d.First();
    EXPECT_EQ(d.FieldByName("Secuencia").AsInteger(), 1);
    EXPECT_EQ(d.FieldByName("Fecha").AsString(), "05/03/2012");
    EXPECT_EQ(d.FieldByName("Cajero").AsString(), "3");
    EXPECT_EQ(d.FieldByName("Monto").AsString(), FormateaMiles("100000"));
    EXPECT_EQ(f.StTotalAnticipos->text(), FormateaMiles("125500"));

    // Another person: none, and a total of 0.
    ASSERT_TRUE(Dt1->TVendedor.Locate("Codigo", {"5"}));
    f.MuestraActual();
    EXPECT_EQ(f.Anticipos().RecordCount(), 0);
    EXPECT_EQ(f.StTotalAnticipos->text(), "0");
}

// Fixture with a fingerprint reader made of files. A press is a file whose bytes name the finger,
// so equal text means the same finger and no device is needed.
class HuellaCajero : public MntCajeros {
protected:
    void SetUp() override
    {
        MntCajeros::SetUp();
        ASSERT_TRUE(lector.isValid());
        // Written before the form exists, since SinCarpetaDelLectorNoHayCaptura shows that without
        // this setting no capture starts. The file is saved when ajustes goes out of scope.
        QSettings ajustes(DirPrograma() + "/tarvion.ini", QSettings::IniFormat);
        ajustes.setValue("Huella/Carpeta", lector.path());
    }
    void Presiona(const QByteArray& dedo)
    {
        const QString nombre = QStringLiteral("presion%1").arg(++n);
        // Written under a hidden name and renamed when closed, so the reader cannot pick up a
        // half-written press.
        QFile f(lector.filePath("." + nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dedo);
        f.close();
        ASSERT_TRUE(QFile::rename(f.fileName(), lector.filePath(nombre)));
        // Reads the folder at once instead of waiting for the form to notice. The cast holds only
        // while the form uses the file-based reader.
        static_cast<LectorHuellasArchivo&>(Forma().Lector()).LeePresiones();
    }
    // The counter and message line after each press.
    QStringList Presiones(const QList<QByteArray>& dedos)
    {
        QStringList r;
        for (const QByteArray& d : dedos) {
            Presiona(d);
            r << (Forma().LbContador->isVisibleTo(forma.get()) ? Forma().LbContador->text() : QStringLiteral("-")) +
                     " " + Forma().LbMensajeHuella->text();
        }
        return r;
    }
    void IniciaEnrolamiento(const QString& codigo, QRadioButton* TFMntCajeros::*tipo)
    {
        TFMntCajeros& f = Forma();
        f.BitAgrega->click();
        f.EdCodigo->setText(codigo);
        f.EdCodigoExit();
        f.EdNombre->setText("CON HUELLA");
        (f.*tipo)->setChecked(true);
        f.ChCaptura->click();
        EXPECT_TRUE(f.PnHuella->isVisibleTo(&f));
        EXPECT_EQ(f.EdId->text(), codigo);
        f.BitRegistrar->click();
        EXPECT_EQ(f.LbContador->text(), "4");
        EXPECT_EQ(f.LbMensajeHuella->text(), "Presione su dedo indice 4 veces sobre el lector.");
    }
    QByteArray PlantillaDe(const QByteArray& dedo)
    {
        // Builds the expected template through a second reader, with the four presses that an
        // enrolment takes, so the test needs no knowledge of its bytes.
        LectorHuellasArchivo otro(lector.path());
        auto e = otro.CreaEnrolamiento();
        for (int i = 0; i < 4; ++i)
            e->AgregaCaracteristicas(otro.CaracteristicasEnrolamiento(dedo));
        return e->Plantilla();
    }
    QByteArray Archivo(const QString& nombre)
    {
        QFile f(PathTemplates + "/" + nombre);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir lector;
    int n = 0;
};

TEST_F(HuellaCajero, CuatroPresionesDelMismoDedoSeGrabanEnSuArchivo)
{
    IniciaEnrolamiento("12", &TFMntCajeros::RbCajero);
    // The counter goes 3, 2, 1 and disappears at the fourth press, when the capture ends. The
    // fifth press changes nothing.
    EXPECT_EQ(Presiones({"indice", "indice", "indice", "indice", "indice"}),
              QStringList({"3 Presione el lector 3 veces mas.", "2 Presione el lector 2 veces mas.",
                           "1 Presione el lector 1 vez mas.", "- Huella lista para grabar.",
                           "- Huella lista para grabar."}));
    EXPECT_FALSE(Forma().CapturaActiva());
    Forma().BitAcepta->click();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    // The name is made of the type letter and the code padded to three digits: cashier 12 gives
    // C012, garzon 8 gives G008.
    const QByteArray plantilla = Archivo("FINGERC012.tpl");
    EXPECT_EQ(plantilla, PlantillaDe("indice"));
    EXPECT_FALSE(Forma().ChCaptura->isChecked());
    EXPECT_FALSE(Forma().ChCaptura->isEnabled());

    // Saved again with another finger, the file is replaced.
    ASSERT_TRUE(Dt1->TVendedor.Locate("Codigo", {"12"}));
    Forma().BitModifica->click();
    Forma().ChCaptura->click();
    Forma().BitRegistrar->click();
    Presiones({"pulgar", "pulgar", "pulgar", "pulgar"});
    Forma().BitAcepta->click();
    EXPECT_EQ(Archivo("FINGERC012.tpl"), PlantillaDe("pulgar"));
    EXPECT_EQ(QDir(PathTemplates).entryList(QDir::Files), QStringList{"FINGERC012.tpl"});

    // Deleting him removes the file; his Logins row stays.
    Formas::Guion<TFEliminaReg>([](TFEliminaReg& d) { d.BntElimina->click(); });
    ASSERT_TRUE(Dt1->TVendedor.Locate("Codigo", {"12"}));
    Forma().BitEliminaClick();
    EXPECT_TRUE(Lee("Vendedor", "12").isEmpty());
    EXPECT_FALSE(Lee("Logins", "12").isEmpty());
    EXPECT_TRUE(Archivo("FINGERC012.tpl").isEmpty());
    // Archivo returns empty for an empty file too, so absence is checked apart.
    EXPECT_FALSE(QFile::exists(PathTemplates + "/FINGERC012.tpl"));

    // A person without a template file goes without a word.
    Mensajes::LimpiaGuion();
    ASSERT_TRUE(Dt1->TVendedor.Locate("Codigo", {"5"}));
    Forma().BitEliminaClick();
    EXPECT_TRUE(Lee("Vendedor", "5").isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

TEST_F(HuellaCajero, OtroDedoReiniciaLaCuenta)
{
    IniciaEnrolamiento("8", &TFMntCajeros::RbGarzon);
    // The press that does not match sets the counter back to 4 and is not itself counted, so
    // "medio" needs four more.
    EXPECT_EQ(Presiones({"indice", "medio"}),
              QStringList({"3 Presione el lector 3 veces mas.",
                           "4 Enrollment failed.  Make sure to press the same finger 4 times."}));
    // The capture goes on: four more presses of one finger make the template.
    Presiones({"medio", "medio", "medio", "medio"});
    EXPECT_EQ(Forma().LbMensajeHuella->text(), "Huella lista para grabar.");
    Forma().BitAcepta->click();
    EXPECT_EQ(Archivo("FINGERG008.tpl"), PlantillaDe("medio"));
}

TEST_F(HuellaCajero, SinPlantillaListaLaPersonaSeGrabaIgual)
{
    IniciaEnrolamiento("9", &TFMntCajeros::RbOtros);
    // Two of four presses give no template. The person is saved all the same, with one message and
    // no file.
    Presiones({"indice", "indice"});
    Forma().BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Trouble saving data"});
    EXPECT_EQ(Lee("Vendedor", "9")["Nombre"], "CON HUELLA");
    EXPECT_FALSE(QFile::exists(PathTemplates + "/FINGERO009.tpl"));

    // An empty press is reported, and counts for nothing.
    Mensajes::LimpiaGuion();
    IniciaEnrolamiento("10", &TFMntCajeros::RbOtros);
    // A lone space counts as an empty press: it raises one message and the count stays 0.
    Presiones({" "});
    EXPECT_EQ(Forma().Presiones(), 0);
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("Exception in OnComplete: "));
}

// Uses MntCajeros and not HuellaCajero, so no reader folder is set and the capture fails to start.
TEST_F(MntCajeros, SinCarpetaDelLectorNoHayCaptura)
{
    TFMntCajeros& f = Forma();
    f.BitAgrega->click();
    f.ChCaptura->click();
    f.BitRegistrar->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Falla al iniciar la captura."});
    EXPECT_FALSE(f.Lector().Capturando());
}

}  // namespace
