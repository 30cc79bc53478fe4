/*
 * Checks the routines that create and open tables by name, scramble or encrypt stored secrets,
 * hash passwords and write text and log files. The table and file tests build what they need in
 * the temporary or program folder, call the routine, then read the result back through a table or
 * the fixture's raw byte reader. The tests of the station's keys share its settings file between
 * calls, so the order of writing, reading and removing values matters there. Expected names such
 * as TMP_0002.DB also rest on the folder starting without such tables.
 */
#include "core/tablas.h"
#include "core/catalogo.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <functional>

namespace {

class TablasPorNombre : public PruebaTarvion {
protected:
    // Raw bytes, so line ends and single-byte letters compare exactly. A file that cannot be
    // opened gives the same empty array as an empty one.
    QByteArray Lee(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(TablasPorNombre, GeneraTablaEligeNombreLibreOReemplaza)
{
    // A definition is a run of groups of four parts closed by colons: name, type letter, size and
    // one more figure. Spaces that pad the name are not part of it.
    const QString def = "Codigo   :C:15:0:Cantidad :N:00:0:";
    GeneraTabla("", "", def, "", "", "", DirTemporal(), "DB");
    // With no name and no prefix the next free TMP_ number is taken. The two calls whose results
    // are ignored use up 0000 and 0001, so the third gets 0002. A prefix has its own count from
    // 0000.
    GeneraTabla("", "", def, "", "", "", DirTemporal(), "DB");
    EXPECT_EQ(GeneraTabla("", "", def, "", "", "", DirTemporal(), "DB"), "TMP_0002.DB");
    EXPECT_EQ(GeneraTabla("Vta_", "", def, "", "", "", DirTemporal(), "DB"), "Vta_0000.DB");
    EXPECT_EQ(GeneraTabla("Vta_", "", def, "", "", "", DirTemporal(), "DB"), "Vta_0001.DB");

    // A named table is replaced, rows and all.
    EXPECT_EQ(GeneraTabla("TempPlato", "", def, "", "", "", DirTemporal(), "DB"), "TempPlato.DB");
    TTable t;
    AbreTabla(&t, "TempPlato.DB", DirTemporal(), 1);
    t.Insert();
    t.FieldByName("Codigo") = "X";
    t.Post();
    t.Close();
    GeneraTabla("TempPlato", "", def + "Nuevo:C:5:0:", "", "", "", DirTemporal(), "DB");
    AbreTabla(&t, "TempPlato.DB", DirTemporal(), 1);
    EXPECT_TRUE(t.IsEmpty());
    // Field names match whatever their case, and on a closed table the answer is false, not an
    // exception.
    EXPECT_TRUE(ExisteCampo(&t, "nuevo"));
    t.Close();
    EXPECT_FALSE(ExisteCampo(&t, "Nuevo"));   // closed
}

TEST_F(TablasPorNombre, GeneraTablaConLlavesEIndices)
{
    const QString def = "Codigo   :C:15:0:Cantidad :N:00:0:Nombre :C:40:0:";
    // Empty key: the first field; one string field of 15 and an integer.
    GeneraTabla("Uno", "", def, "", "Nombre:Cantidad;Codigo", "PorNombre:PorCant", DirTemporal(), "DB");
    EXPECT_EQ(LlaveDeTabla(DirTemporal(), "Uno"), QStringList{"Codigo"});
    const auto campos = CamposDeTabla(DirTemporal(), "Uno");
    ASSERT_EQ(campos.size(), 3);
    EXPECT_EQ(campos[0].tipo, TFieldType::Texto);
    EXPECT_EQ(campos[0].tamano, 15);
    EXPECT_EQ(campos[1].tipo, TFieldType::Entero);
    const auto indices = IndicesDeTabla(DirTemporal(), "Uno");
    ASSERT_EQ(indices.size(), 2);
    // Colons part one index from the next and semicolons the fields within it, so
    // "Nombre:Cantidad;Codigo" gives two indexes, paired by position with the names in
    // "PorNombre:PorCant".
    EXPECT_EQ(indices[1].campos, (QStringList{"Cantidad", "Codigo"}));
    EXPECT_TRUE(indices[0].sinMayusculas);
    EXPECT_FALSE(indices[0].descendente);

    // The key keeps the order written here, not that of the definition, and "D" makes the
    // secondary index descending.
    GeneraTabla("Dos", "Nombre;Codigo", def, "D", "Cantidad", "PorCant", DirTemporal(), "DB");
    EXPECT_EQ(LlaveDeTabla(DirTemporal(), "Dos"), (QStringList{"Nombre", "Codigo"}));
    EXPECT_TRUE(IndicesDeTabla(DirTemporal(), "Dos")[0].descendente);

    // "NADA": no key and no index, even with secondary names given.
    GeneraTabla("Tres", "NADA", def, "", "Nombre", "PorNombre", DirTemporal(), "DB");
    EXPECT_TRUE(LlaveDeTabla(DirTemporal(), "Tres").isEmpty());
    EXPECT_TRUE(IndicesDeTabla(DirTemporal(), "Tres").isEmpty());

    // dBase kind: every field, no index.
    EXPECT_EQ(GeneraTabla("Cuatro", "", def, "", "Nombre", "PorNombre", DirTemporal(), "DBF"), "Cuatro.DBF");
    EXPECT_TRUE(LlaveDeTabla(DirTemporal(), "Cuatro").isEmpty());
    EXPECT_EQ(CamposDeTabla(DirTemporal(), "Cuatro").size(), 3);
}

TEST_F(TablasPorNombre, DefinicionInvalidaEsUnErrorClaro)
{
    // Each breaks one rule: an unknown type letter, a group with two of its four parts, an empty
    // field name.
    for (const char* def : {"Codigo:X:10:0:", "Codigo:C", ":C:10:0:"}) {
        try {
            GeneraTabla("Mala", "", def, "", "", "", DirTemporal(), "DB");
            ADD_FAILURE() << def;
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(e.mensaje().isEmpty());
        }
    }
    EXPECT_THROW(ConvierteTipoCampo('Z'), EDatabaseError);
    EXPECT_EQ(ConvierteTipoCampo('L'), TFieldType::Logico);
}

TEST_F(TablasPorNombre, AbreTablaPorNombreDelComponente)
{
    GeneraTabla("GrupDat", "", "Codigo:C:3:0:", "", "", "", DirPrograma(), "DB");
    TTable t(nullptr, "TGrupDat");
    // Set beforehand to show that AbreTabla clears it. With an empty table name, the component's
    // name less its leading T is used: TGrupDat opens GrupDat.DB.
    t.SetIndexFieldNames("Codigo");
    AbreTabla(&t, "", DirPrograma(), 0);
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.TableName, "GrupDat.DB");
    EXPECT_TRUE(t.IndexFieldNames().isEmpty());

    // t has to be still open here: its shared use is what makes the exclusive open fail.
    TTable otra;
    try {
        AbreTabla(&otra, "GrupDat", DirPrograma(), 1);   // shared by t: not alone
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.tipo(), EDatabaseError::Tipo::TablaBloqueada);
    }
}

TEST_F(TablasPorNombre, CodificaTextoRecorreLaClaveConSuTerminador)
{
    // key "AB": shifts by 'A', 'B', 0, 'B', 0, 'B' ...
    const QString s = CodificaTexto("11111", "AB", 1);
    // After the terminator the walk returns to the second letter, not the first, so 'A' is used
    // once. In numbers: 49+65=114, 49+66=115, then 49 unchanged. Direction -1 subtracts the same
    // shifts.
    ASSERT_EQ(s.size(), 5);
    EXPECT_EQ(s[0].unicode(), '1' + 'A');
    EXPECT_EQ(s[1].unicode(), '1' + 'B');
    EXPECT_EQ(s[2].unicode(), '1');
    EXPECT_EQ(s[3].unicode(), '1' + 'B');
    EXPECT_EQ(s[4].unicode(), '1');
    EXPECT_EQ(CodificaTexto(s, "AB", -1), "11111");

    // A blanked key setting leaves the text as it is.
    EXPECT_EQ(CodificaTexto("A:J:C", "", 1), "A:J:C");
    EXPECT_EQ(CodificaTexto("A:J:C", "", -1), "A:J:C");

    // Thirty zeros replace thirty ones at positions 7 to 36, so the text keeps its 256 characters
    // and the round trip runs through the seven-letter key many times.
    const QString permisos = QString(256, QLatin1Char('1')).replace(7, 30, QString(30, QLatin1Char('0')));
    const QString clave = TextoClave(ClaveTexto::Permisos);
    EXPECT_EQ(clave.size(), 7);
    EXPECT_EQ(CodificaTexto(CodificaTexto(permisos, clave, 1), clave, -1), permisos);
}

TEST_F(TablasPorNombre, LasClavesDelCodificadorSonAjustesDeLaEstacion)
{
    EXPECT_EQ(TextoClave(ClaveTexto::Clave).size(), 5);
    EXPECT_EQ(TextoClave(ClaveTexto::Clave2).size(), 6);
    {
        // The inner block destroys ajustes, which writes the value to the file before TextoClave
        // reads it.
        QSettings ajustes(ArchivoAjustesEstacion(), QSettings::IniFormat);
        ajustes.setValue("Claves/Clave", "Otra1");
    }
    EXPECT_EQ(TextoClave(ClaveTexto::Clave), "Otra1");
}

TEST_F(TablasPorNombre, ClavesSeGuardanComoResumenConSal)
{
    const QString a = HashClave("1234");
    const QString b = HashClave("1234");
    EXPECT_NE(a, b);   // salted
    EXPECT_TRUE(EsHashClave(a));
    EXPECT_FALSE(a.contains("1234"));
    EXPECT_TRUE(VerificaClave("1234", a));
    EXPECT_FALSE(VerificaClave("1235", a));
    // A stored plain text is refused even when it equals the password, and a malformed digest with
    // the right prefix gives false instead of throwing.
    EXPECT_FALSE(VerificaClave("1234", "1234"));
    EXPECT_FALSE(VerificaClave("1234", "pbkdf2-sha256$x$y$z"));
}

TEST_F(TablasPorNombre, LasClavesDeServiciosSeCifranConLaLlaveDeLaEstacion)
{
    EscribeAjustesEstacion(DirPrograma());
    ASSERT_TRUE(HayLlaveSecretos());
    const QString texto = QString::fromUtf8("árbolññ");
    const QString a = CifraSecreto(texto);
    const QString b = CifraSecreto(texto);
    EXPECT_TRUE(EsSecretoCifrado(a));
    EXPECT_NE(a, b);   // a nonce of its own each time
    // The second argument matters for values in the old scrambled form. An encrypted value reads
    // the same with Smtp or Ftp.
    EXPECT_EQ(LeeSecreto(a, ClaveTexto::Smtp), texto);
    EXPECT_EQ(LeeSecreto(b, ClaveTexto::Ftp), texto);
    EXPECT_EQ(LeeSecreto(QString(), ClaveTexto::Ftp), QString());
    // Nothing of it is read with the key texts every installation has.
    for (ClaveTexto k : {ClaveTexto::Ftp, ClaveTexto::Smtp, ClaveTexto::Clave})
        EXPECT_FALSE(CodificaTexto(a, TextoClave(k), -1).contains(QStringLiteral("rbol")));

    // A value stored by the scrambler still reads, and is renewed the new way.
    const QString vieja = CodificaTexto("Secreto2024", TextoClave(ClaveTexto::Ftp), 1);
    EXPECT_EQ(LeeSecreto(vieja, ClaveTexto::Ftp), "Secreto2024");
    const QString renovada = RenuevaSecreto(vieja, ClaveTexto::Ftp);
    EXPECT_TRUE(EsSecretoCifrado(renovada));
    EXPECT_EQ(LeeSecreto(renovada, ClaveTexto::Ftp), "Secreto2024");
    // An encrypted value comes back unchanged, not encrypted again under a new nonce.
    EXPECT_EQ(RenuevaSecreto(a, ClaveTexto::Ftp), a);

    // A changed byte, or another installation's key, reads nothing.
    QString alterada = a;
    alterada[alterada.size() - 3] = alterada[alterada.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_THROW(LeeSecreto(alterada, ClaveTexto::Ftp), std::runtime_error);
    const QString ini = ArchivoAjustesEstacion();
    // The station's own key is kept to be put back at the end, where the first value must read
    // again. Each temporary QSettings writes its change out when its statement ends.
    const QString propia = QSettings(ini, QSettings::IniFormat).value(NombreAjusteLlaveSecretos()).toString();
    QSettings(ini, QSettings::IniFormat).setValue(NombreAjusteLlaveSecretos(), QString(QByteArray(32, 'x').toBase64()));
    EXPECT_THROW(LeeSecreto(a, ClaveTexto::Ftp), std::runtime_error);

    // Without a key the station is told where to set it, reading and storing.
    QSettings(ini, QSettings::IniFormat).remove(NombreAjusteLlaveSecretos());
    EXPECT_FALSE(HayLlaveSecretos());
    for (const auto& f : std::initializer_list<std::function<void()>>{[&] { LeeSecreto(a, ClaveTexto::Ftp); },
                                                                      [&] { CifraSecreto("x"); }}) {
        try {
            f();
            ADD_FAILURE() << "no key, and no message";
        } catch (const std::runtime_error& e) {
            const QString m = QString::fromStdString(e.what());
            EXPECT_TRUE(m.startsWith("Esta estacion no tiene la llave de las claves guardadas")) << e.what();
            EXPECT_TRUE(m.contains("Secretos=") && m.contains(ini)) << e.what();
        }
    }
    // The old form needs no key to be read.
    EXPECT_EQ(LeeSecreto(vieja, ClaveTexto::Ftp), "Secreto2024");
    QSettings(ini, QSettings::IniFormat).setValue(NombreAjusteLlaveSecretos(), propia);
    EXPECT_EQ(LeeSecreto(a, ClaveTexto::Ftp), texto);

    // The longest password the screens take, of four-byte letters, fits its fields.
    const QString larga = QString::fromUtf8("\xF0\x9D\x84\x9E").repeated(kLargoClaveServicio);
    // larga repeats a letter of four UTF-8 bytes up to the length limit, so this is the longest
    // encrypted text the two table fields below have to hold.
    const QString guardada = CifraSecreto(larga);
    EXPECT_EQ(LeeSecreto(guardada, ClaveTexto::Smtp), larga);
    for (const auto& [tabla, campo] : {std::pair{"Locales", "Pasword"}, std::pair{"PGenerales", "Clave"}}) {
        const DefTabla* def = BuscaDefTabla(QLatin1String(tabla));
        ASSERT_NE(def, nullptr);
        for (const DefCampo& c : def->campos)
            if (QLatin1String(c.nombre) == QLatin1String(campo))
                EXPECT_LE(guardada.size(), c.tamano) << tabla;
    }
}

TEST_F(TablasPorNombre, GrabaLineaArchivoAgregaOReescribe)
{
    // The fourth argument appends (0) or rewrites (1); the last asks for the success message with
    // "1". One of the two calls here asks for it, so one message is expected.
    GrabaLineaArchivo(DirPrograma(), "uno", "X.TXT", 0, "0");
    GrabaLineaArchivo(DirPrograma(), "dos ñ", "X.TXT", 0, "1");
    EXPECT_EQ(Lee(DirPrograma() + "/X.TXT"), QByteArray("uno\r\ndos \xF1\r\n"));
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Proceso realizado con exito. . . ."});
    GrabaLineaArchivo(DirPrograma(), "tres", "X.TXT", 1, "0");
    EXPECT_EQ(Lee(DirPrograma() + "/X.TXT"), QByteArray("tres\r\n"));
    EXPECT_THROW(GrabaLineaArchivo(DirPrograma() + "/no/existe", "x", "X.TXT", 0, "0"), EInOutError);
}

TEST_F(TablasPorNombre, ElRegistroDeErroresFechaCadaEntradaEnOrden)
{
    RegistraError("primero");
    RegistraError("segundo\r\ncon dos lineas");
    // Splitting at LF leaves the CR on each piece. Only the first line of an entry is dated, so
    // the second line of the second entry must match whole.
    const QList<QByteArray> lineas = Lee(DirPrograma() + "/LOGERROR.TXT").split('\n');
    ASSERT_GE(lineas.size(), 3);
    const QRegularExpression fecha("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d ");
    EXPECT_TRUE(fecha.match(QString::fromLatin1(lineas[0])).hasMatch());
    EXPECT_TRUE(lineas[0].endsWith("primero\r"));
    EXPECT_TRUE(lineas[1].endsWith("segundo\r"));
    EXPECT_EQ(lineas[2], "con dos lineas\r");
}

TEST_F(TablasPorNombre, QuitaMarcaIndiceDbfSoloTocaElByte28)
{
    // Filled with ones so that a cleared byte shows. The file is closed before the call to get its
    // bytes on disk, then compared whole.
    QByteArray cabecera(64, '\x01');
    QFile f(DirTemporal() + "/A.DBF");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cabecera);
    f.close();
    QuitaMarcaIndiceDbf(f.fileName());
    cabecera[28] = 0;
    EXPECT_EQ(Lee(f.fileName()), cabecera);
}

}  // namespace
