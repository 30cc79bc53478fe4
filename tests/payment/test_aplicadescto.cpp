/*
 * Exercises the discount dialog through its keypad and buttons and reads the result from globals.
 * Campo2 decides whether the figure is a percentage or pesos, MaxDescto is the limit, Parametro13
 * the discount shown at the start and MontoDescuento the value returned. Above the limit the
 * dialog asks for an administrator through the password form, which a script answers here. Each
 * dialog reads its settings when opened, so a test changes the globals before it calls Abre.
 */
#include "core/sesion.h"
#include "core/tfpasworddlgnum.h"
#include "payment/tfaplicadescto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_pago.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// Digits typed on the dialog's keypad, after clearing what it showed.
void Teclea(TFAplicaDescto& d, const QString& digitos)
{
    d.Teclado.sup->click();
    // The digit's value is the index of the button, so the text may hold digits only; digitValue
    // gives -1 for other characters.
    for (const QChar c : digitos)
        d.Teclado.digitos[size_t(c.digitValue())]->click();
}

class PruebaAplicaDescto : public PruebaPago {
protected:
    void SetUp() override
    {
        // The base set-up leaves Campo2 at "0", pesos, so the percentage mode has to be chosen
        // after it.
        PruebaPago::SetUp();
        MaxDescto = QStringLiteral("20");
        Campo2 = QStringLiteral("1");
        Parametro13 = QStringLiteral("5");
        MontoDescuento = -1;   // the caller's preset
        PerfilesPermitidos = QStringLiteral("A:J:C");
        CodigoUsuario = QStringLiteral("3");
    }

    static std::unique_ptr<TFAplicaDescto> Abre()
    {
        // The dialog is shown without a modal loop, which lets the test press its buttons and look
        // at it while it is still open.
        auto d = std::make_unique<TFAplicaDescto>(nullptr);
        d->show();
        // Lets events that the showing queued run before the test types.
        QCoreApplication::processEvents();
        return d;
    }

    // The password gate answers for an administrator or refuses.
    void Clave(bool acepta)
    {
        Formas::Guion<TFPaswordDlgNum>([this, acepta](TFPaswordDlgNum&) {
            // Recorded at the moment the password form opens, because the dialog puts the global
            // back afterwards.
            perfilesPedidos_ = PerfilesPermitidos;
            // 0 lets the user in and 1 refuses. On acceptance the user code changes too, as an
            // administrator's login would, so the test can check that the cashier's code returns.
            AccesoRechazado = acepta ? 0 : 1;
            if (acepta)
                CodigoUsuario = QStringLiteral("1");
        });
    }

    QString perfilesPedidos_;
};

TEST_F(PruebaAplicaDescto, MaximoYClaveDeAdministrador)
{
    auto d = Abre();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Aplica descuento"));
    EXPECT_EQ(d->stDescto->text(), QStringLiteral("5"));
    EXPECT_EQ(d->stTipo->text(), QStringLiteral("(Porcentaje)"));
    EXPECT_EQ(d->stMaximo->text(), QStringLiteral("20"));
    EXPECT_EQ(d->btD15->text(), QStringLiteral("15"));
    // Exactly the maximum: 20 out of 20 is accepted without password or message.
    Teclea(*d, QStringLiteral("20"));
    d->Teclado.enter->click();
    EXPECT_EQ(MontoDescuento, 20);
    EXPECT_EQ(Parametro26, QStringLiteral("1"));
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());

    // 21: the message, then an administrator's password; refused, the dialog
    // stays open and nothing is returned.
    MontoDescuento = -1;
    Clave(false);
    auto e = Abre();
    Teclea(*e, QStringLiteral("21"));
    e->Teclado.enter->click();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{QStringLiteral("El descuento excede el maximo permitido.\n\rMaximo descuento permitido = 20")});
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{QStringLiteral("TFPaswordDlgNum")});
    // Only profile "A" was allowed while the password was asked for; the wider list is back by the
    // time the next line looks.
    EXPECT_EQ(perfilesPedidos_, QStringLiteral("A"));
    EXPECT_EQ(PerfilesPermitidos, QStringLiteral("A:J:C"));
    EXPECT_EQ(CodigoUsuario, QStringLiteral("3"));
    EXPECT_FALSE(e->isHidden());
    EXPECT_EQ(MontoDescuento, -1);

    // The same dialog is used again and still holds 21, so Enter alone repeats the request, this
    // time with an accepting script.
    Clave(true);
    e->Teclado.enter->click();
    EXPECT_TRUE(e->isHidden());
    EXPECT_EQ(MontoDescuento, 21);
    // The administrator only authorizes the discount: the session is the cashier's again.
    EXPECT_EQ(CodigoUsuario, QStringLiteral("3"));
}

TEST_F(PruebaAplicaDescto, PresetSalirYCero)
{
    auto d = Abre();
    // A preset button accepts its value and closes the dialog without Enter.
    d->btD15->click();
    EXPECT_TRUE(d->isHidden());
    EXPECT_EQ(MontoDescuento, 15);
    EXPECT_EQ(Parametro13, QStringLiteral("0"));

    MontoDescuento = -1;
    // The preset above left the starting discount at "0", so it has to be set again for the next
    // dialog.
    Parametro13 = QStringLiteral("5");
    auto e = Abre();
    Teclea(*e, QStringLiteral("30"));
    e->BitSalir->click();
    EXPECT_EQ(MontoDescuento, 5);   // the starting discount, not 30
    // Leaving gives "0" here and Enter gives "1", which is how a caller can tell the two exits
    // apart.
    EXPECT_EQ(Parametro26, QStringLiteral("0"));

    MontoDescuento = -1;
    auto f = Abre();
    Teclea(*f, QStringLiteral("0"));
    f->Teclado.enter->click();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(Parametro26, QStringLiteral("1"));
    // Zero closes the dialog as accepted but does not write the amount, so a caller sees its own
    // preset of -1.
    EXPECT_EQ(MontoDescuento, -1);

    // In pesos the maximum bounds the amount.
    Campo2 = QStringLiteral("0");
    MaxDescto = QStringLiteral("2000");
    auto g = Abre();
    EXPECT_EQ(g->stTipo->text(), QStringLiteral("(Pesos)"));
    Teclea(*g, QStringLiteral("1500"));
    g->Teclado.enter->click();
    EXPECT_EQ(MontoDescuento, 1500);
}

// The demo gives discounts in pesos: its maximum is an amount in pesos, so a
// discount of 1.000 on a table of 32.300 needs no administrator.
class DescuentoDemo : public PruebaInstalada {};

TEST_F(DescuentoDemo, MilPesosNoPidenAdministrador)
{
    CopiaParametrosGenerales(Dt1->TPGenerales);   // as the start-up applies them
    // Checked first because with a percentage the 1000 below would mean something else.
    ASSERT_EQ(Campo2, QStringLiteral("0"));
    Parametro13 = QStringLiteral("0");
    MontoDescuento = -1;
    CodigoUsuario = QStringLiteral("3");
    // The script would refuse, so if the password form did open, the amount below would not come
    // back as 1000.
    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) { AccesoRechazado = 1; });
    TFAplicaDescto d(nullptr);
    d.show();
    QCoreApplication::processEvents();
    Teclea(d, QStringLiteral("1000"));
    d.Teclado.enter->click();
    EXPECT_EQ(MontoDescuento, 1000);
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty()) << Formas::FormasMostradas().join("|").toStdString();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
}

}  // namespace
