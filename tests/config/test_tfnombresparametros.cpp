/*
 * Checks the small screens that edit the installation's general parameters: printer, room and
 * comment names, the room colour, the local address and the FTP option. Each test puts a value in
 * the first row of PGenerales, opens a screen, presses its buttons and reads the row again. Some
 * saves must also refresh copies held in globals, which are compared separately. Screens are
 * reopened in their own blocks, so each one loads what the previous one stored.
 */
#include "config/tfcolorsalon.h"
#include "config/tfiplocal.h"
#include "config/tfnombresparametros.h"
#include "config/tfusaftp.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class NombresParametros : public PruebaInstalada {
protected:
    // Reads through a cursor of its own, so the answer is what was stored and not what a screen or
    // Dt1 still holds.
    static QString PG(const QString& campo)
    {
        CursorPropio c(PathDatos, "PGenerales", {});
        c.tabla.First();
        return c.tabla.FieldByName(campo).AsString();
    }
    static void FijaPG(const QString& campo, const QVariant& valor)
    {
        CursorPropio c(PathDatos, "PGenerales", {});
        c.tabla.First();
        c.tabla.Edit();
        c.tabla.FieldByName(campo).SetValue(valor);
        c.tabla.Post();
        // The row was written through another cursor, so the shared one is told to read it again
        // before a screen opens on it.
        Dt1->TPGenerales.Refresh();
    }
};

TEST_F(NombresParametros, ImpresorasConSusNombresPorDefecto)
{
    FijaPG("Impres1", "CAJA PRINCIPAL");
    // An empty printer name is shown as its default, "Bar", and accepting the screen stores that
    // default. Room names behave differently: empty stays empty.
    FijaPG("Impres2", "");
    {
        TFMntImpresora f(nullptr);
        f.FormActivate();
        EXPECT_EQ(f.windowTitle(), "Definicion nombres de Impresora");
        ASSERT_EQ(f.Ediciones.size(), 7);
        EXPECT_EQ(f.Ediciones[0]->text(), "CAJA PRINCIPAL");
        EXPECT_EQ(f.Ediciones[1]->text(), "Bar");
        f.BitOk->click();
    }
    EXPECT_EQ(PG("Impres1"), "CAJA PRINCIPAL");
    EXPECT_EQ(PG("Impres2"), "Bar");
    {
        TFMntImpresora f(nullptr);
        f.FormActivate();
        f.BitDefecto->click();
        f.BitOk->click();
    }
    const QStringList esperados = {"Caja", "Bar", "Cocina", "Cocina (2)", "Cocina (3)", "Cocina (4)", "Cocina (5)"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(PG(QStringLiteral("Impres%1").arg(i + 1)), esperados[i]);
}

TEST_F(NombresParametros, SalonesYComentariosRefrescanSusCopias)
{
    // An old date serves as a marker: after a save, FecUpD shows today if the screen stamps it and
    // 2001 if it does not.
    const QDate antes = QDate(2001, 1, 1);
    FijaPG("FecUpD", antes);
    {
        TFMntSalones f(nullptr);
        f.FormActivate();
        ASSERT_EQ(f.Ediciones.size(), 8);
        EXPECT_EQ(f.Ediciones[0]->objectName(), "EdComBot1");
        f.Ediciones[0]->setText("Comedor");
        f.Ediciones[1]->clear();
        f.BitOk->click();
    }
    EXPECT_EQ(PG("Salon1"), "Comedor");
    EXPECT_EQ(PG("Salon2"), "") << "an empty name is stored empty";
    // The name is also kept in a global, which must follow the save without restarting.
    EXPECT_EQ(NombreSalon1, "Comedor");
    EXPECT_EQ(PG("FecUpD"), EscribeFechaCorta(QDate::currentDate()));

    FijaPG("FecUpD", antes);
    {
        TFMntBotonera f(nullptr);
        f.FormActivate();
        ASSERT_EQ(f.Ediciones.size(), 20);
        f.Ediciones[0]->setText("SIN SAL");
        f.Ediciones[19]->setText("EXTRA QUESO");
        f.BitOk->click();
    }
    EXPECT_EQ(PG("Boton20"), "EXTRA QUESO");
    EXPECT_EQ(ComentarioBoton1, "SIN SAL");
    EXPECT_EQ(ComentarioBoton20, "EXTRA QUESO");
    EXPECT_EQ(PG("FecUpD"), EscribeFechaCorta(antes)) << "the comments leave the date";
}

TEST_F(NombresParametros, ColorDelSalon)
{
    FijaPG("ColorSalon", "Azul");
    {
        TFColorSalon f(nullptr);
        f.FormActivate();
        EXPECT_EQ(f.stColorBtn->text(), "Azul");
        f.BitAcepta->click();
    }
    EXPECT_EQ(PG("ColorSalon"), "Azul");
    {
        TFColorSalon f(nullptr);
        f.FormActivate();
        // The text is hexadecimal in the order blue, green, red: 64 is 40, 128 is 80 and 255 is
        // FF, giving $004080FF. It is the same colour as the named "Salmon".
        f.EligeColor(NombreColorPersonalizado(QColor(255, 128, 64)));
        EXPECT_EQ(f.stColorBtn->text(), "$004080FF");
        EXPECT_EQ(ConvierteColor(f.stColorBtn->text()), ConvierteColor("Salmon"));
        f.BitQuitar->click();
        EXPECT_EQ(f.stColorBtn->text(), "");
        f.BitAcepta->click();
    }
    EXPECT_EQ(PG("ColorSalon"), "");

    // A name that is no colour is emptied as the screen opens.
    FijaPG("ColorSalon", "Violeta");
    TFColorSalon f(nullptr);
    f.FormActivate();
    EXPECT_EQ(f.stColorBtn->text(), "");
    // The stored value is emptied too, with no button pressed.
    EXPECT_EQ(PG("ColorSalon"), "");
}

TEST_F(NombresParametros, DireccionLocalYOpcionFtp)
{
    // Two separate openings show one line each, whereas activating the same screen twice, below,
    // adds a second line to its memo.
    for (int i = 0; i < 2; ++i) {
        Formas::Guion<TFIPLocal>([](TFIPLocal& d) {
            EXPECT_EQ(d.Memo1->toPlainText().split('\n').size(), 1);
            EXPECT_FALSE(d.Memo1->toPlainText().isEmpty());
            d.BitOk->click();
        });
        MuestraForma<TFIPLocal>();
    }
    TFIPLocal d(nullptr);
    d.FormActivate();
    d.FormActivate();
    EXPECT_EQ(d.Memo1->toPlainText().split('\n').size(), 2);

    FijaPG("UsaFtp", "1");
    Formas::Guion<TFUsaFTP>([](TFUsaFTP& f) {
        EXPECT_TRUE(f.ChUsaFtp->isChecked());
        f.ChUsaFtp->setChecked(false);
        f.BitAcepta->click();
    });
    MuestraForma<TFUsaFTP>();
    EXPECT_EQ(PG("UsaFtp"), "0");
    // The option is asked again through the function the program uses, besides reading the stored
    // "0".
    EXPECT_FALSE(UsaFtpInstalacion());
}

}  // namespace
