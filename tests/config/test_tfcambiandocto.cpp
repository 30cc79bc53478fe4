/*
 * Drives the document counter screen and compares its boxes with the stored PGenerales row. Each
 * test fills the form with FormActivate, changes boxes through Deja and presses a button; PG then
 * reads the row with a fresh cursor. The tests hold that accepting leaves untouched counters
 * alone, and that a failed save keeps the form open.
 */
#include "config/parametros.h"
#include "config/tfcambiandocto.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class CambiaNDocto : public PruebaInstalada {
protected:
    static QString PG(const char* campo)
    {
        CursorPropio c(PathDatos, "PGenerales", {});
        c.tabla.First();
        return c.tabla.FieldByName(campo).AsString();
    }
    static void Deja(QLineEdit* e, const QString& texto)
    {
        // setText does not emit editingFinished, so it is emitted by hand; the padding from 45 to
        // 00000045 hangs on it.
        e->setText(texto);
        emit e->editingFinished();
    }
};

TEST_F(CambiaNDocto, UnContadorCambiadoSeGuardaComoNumeroYSeMuestraRelleno)
{
    {
        TFCambiaNDocto f(nullptr);
        f.FormActivate();
        EXPECT_EQ(f.EdFactura->text(), TextoContador(PG("Factura")));
        Deja(f.EdFactura, "45");
        EXPECT_EQ(f.EdFactura->text(), "00000045");
        Deja(f.EdOCompra, "7");
        f.BitOk->click();
        EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    }
    // Factura is a number, so the zeros shown in the box are not stored.
    EXPECT_EQ(PG("Factura"), "45");
    EXPECT_EQ(PG("OrdenCom"), "00000007") << "a text counter keeps the text shown";
    EXPECT_EQ(PG("FecUpD"), EscribeFechaCorta(QDate::currentDate()));
    TFCambiaNDocto g(nullptr);
    g.FormActivate();
    EXPECT_EQ(g.EdFactura->text(), "00000045");
    EXPECT_EQ(g.EdOCompra->text(), "00000007");
}

TEST_F(CambiaNDocto, LoQueOtraEstacionTomoMientrasTantoSeRespeta)
{
    TFCambiaNDocto f(nullptr);
    f.FormActivate();
    const QString boleta = PG("Boleta");
    // The row changes after the form has loaded. Writing back every box would undo Factura 50 and
    // set Boleta back by one.
    ASSERT_TRUE(OtraEstacionEjecuta(DirDatos(), {"UPDATE PGenerales SET Factura = 50, Boleta = " +
                                                     QString::number(boleta.toLongLong() + 1)}));
    Deja(f.EdNCredito, "30");
    f.BitOk->click();
    EXPECT_EQ(PG("Factura"), "50");
    EXPECT_EQ(PG("Boleta"), QString::number(boleta.toLongLong() + 1));
    EXPECT_EQ(PG("NotaCred"), "30");

    // "&Abandona" writes nothing.
    TFCambiaNDocto g(nullptr);
    g.FormActivate();
    Deja(g.EdNCredito, "99");
    g.BitAbandona->click();
    EXPECT_EQ(PG("NotaCred"), "30");
}

TEST_F(CambiaNDocto, UnaFallaNoCierraLaPantalla)
{
    ProvocaFalla(DirDatos(), "falla_pg", "PGenerales", "UPDATE");
    TFCambiaNDocto f(nullptr);
    f.FormActivate();
    Deja(f.EdFactura, "77");
    f.BitOk->click();
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_EQ(f.result(), 0);
    EXPECT_NE(PG("Factura"), "77");
}

}  // namespace
