/*
 * Checks the purchase history screen when filtered by article, by supplier or by both. The fixture
 * writes invoices that a wrong filter would let in: an annulled one, a sale under a supplier's RUT
 * and one from another supplier. The first test reloads the same form with different filters and
 * compares rows and totals. The second follows the loaded data to the print and the document
 * summary, which receive it through the shared Parametro variables.
 */
#include "core/comandos.h"
#include "inventory/tfctactearticulo.h"
#include "platform/mensajes.h"
#include "prueba_inventario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class HistoricoCompras : public PruebaInventario {
protected:
    void SetUp() override
    {
        PruebaInventario::SetUp();
        // Matches the mark "PRO" that the purchases carry; the sale carries "CLI" and must stay
        // out.
        Parametro10 = "PRO";
        Proveedor("111", "HORTALIZAS DEL VALLE");
        Proveedor("222", "CARNES DEL SUR");
        // Written before number 00000009 although its date is later, so the expected order cannot
        // come from the order of insertion.
        Documento("111", "00000010", QDate(2025, 3, 5), "PRO", "", {{"ART1", 2, 200}, {"ART2", 5, 50}});
        Documento("111", "00000009", QDate(2025, 3, 1), "PRO", "", {{"ART1", 1, 100}});
        Documento("111", "00000011", QDate(2025, 3, 3), "PRO", "A", {{"ART1", 9, 900}});
        Documento("222", "00000020", QDate(2025, 3, 2), "PRO", "", {{"ART1", 3, 300}});
        // A sale to the same RUT.
        Documento("111", "00000030", QDate(2025, 3, 4), "CLI", "", {{"ART1", 7, 700}});
    }

    // total is the amount of the whole line, not a unit price: 2 of ART1 for 200.
    struct Linea {
        const char* codigo;
        double cantidad;
        double total;
    };
    static void Proveedor(const QString& rut, const QString& nombre)
    {
        TTable t;
        AbreTabla(&t, "Proveedor", PathDatos, 0);
        t.Insert();
        t.FieldByName("Codigo") = rut;
        t.FieldByName("CodAux") = QString();
        t.FieldByName("Nombre") = nombre;
        t.Post();
    }
    // Repeats the date, party and state of the header on each line, so header and lines agree
    // whichever of them a query filters on.
    static void Documento(const QString& rut, const QString& numero, const QDate& fecha, const QString& parte,
                          const QString& estado, std::initializer_list<Linea> lineas)
    {
        TTable f;
        AbreTabla(&f, "Facturas", PathDatos, 0);
        f.Insert();
        f.FieldByName("TipoDoc") = "FAC";
        f.FieldByName("Rut") = rut;
        f.FieldByName("CodAux") = QString();
        f.FieldByName("Numero") = numero;
        f.FieldByName("FechaEmi") = fecha;
        f.FieldByName("ClienProve") = parte;
        f.FieldByName("Estado") = estado;
        f.Post();
        TTable d;
        AbreTabla(&d, "DetFact", PathDatos, 0);
        int s = 0;
        for (const Linea& l : lineas) {
            d.Insert();
            d.FieldByName("TipoDoc") = "FAC";
            d.FieldByName("Rut") = rut;
            d.FieldByName("CodAux") = QString();
            d.FieldByName("Numero") = numero;
            // Numbers the lines from 1 within each document.
            d.FieldByName("Secuencia") = ++s;
            d.FieldByName("FechaEmi") = fecha;
            d.FieldByName("Codigo") = l.codigo;
            d.FieldByName("Descrip") = QStringLiteral("ARTICULO ") + l.codigo;
            d.FieldByName("Cantidad") = l.cantidad;
            d.FieldByName("TotalLinDe") = l.total;
            // The party field is spelled ClienProve in Facturas but ClientProv here.
            d.FieldByName("ClientProv") = parte;
            d.FieldByName("Estado") = estado;
            d.Post();
        }
    }
    // Secuencia, number and code of each row loaded.
    static QStringList Filas(TFCtaCteArticulo& f)
    {
        // Secuencia is the row's place in the loaded list, not its line number in the invoice: the
        // first line of 00000010 comes out as row 2.
        QStringList r;
        TTable& t = f.Historia();
        for (t.First(); !t.Eof(); t.Next())
            r << t.FieldByName("Secuencia").AsString() + ":" + t.FieldByName("Numero").AsString() + ":" +
                     t.FieldByName("Codigo").AsString();
        return r;
    }
};

TEST_F(HistoricoCompras, ArticuloProveedorYAmbos)
{
    TFCtaCteArticulo f(nullptr);
    f.FormActivate();
    // Article and supplier: that supplier's lines of the article, not annulled, by date.
    f.EdCodigo->setText("ART1");
    f.EdCodPro->setText("111");
    EXPECT_TRUE(f.EdCodProEnter());
    EXPECT_EQ(f.StProveedor->text(), "HORTALIZAS DEL VALLE");
    f.BitCargarClick();
    EXPECT_EQ(Filas(f), (QStringList{"1:00000009:ART1", "2:00000010:ART1"}));
    // 1 + 2 units, for 100 + 200.
    EXPECT_EQ(f.StCantidad->text(), "3");
    EXPECT_EQ(f.StTotal->text(), "300");
    // A second load starts again at 1.
    f.BitCargarClick();
    EXPECT_EQ(Filas(f).first(), "1:00000009:ART1");

    // The article alone: every supplier's purchases of it.
    f.EdCodPro->clear();
    // The load reads the boxes as they are now; EdCodProEnter need not run after clearing the
    // supplier.
    f.BitCargarClick();
    // The other supplier's purchase, dated the 2nd, falls between those of the 1st and the 5th.
    EXPECT_EQ(Filas(f), (QStringList{"1:00000009:ART1", "2:00000020:ART1", "3:00000010:ART1"}));

    // The supplier alone: its purchase lines, without the annulled invoice nor the sale to its RUT.
    f.EdCodigo->clear();
    f.EdCodPro->setText("111");
    f.BitCargarClick();
    EXPECT_EQ(Filas(f), (QStringList{"1:00000009:ART1", "2:00000010:ART1", "3:00000010:ART2"}));
    // 100 + 200 for ART1 and 50 for ART2.
    EXPECT_EQ(f.StTotal->text(), "350");
}

TEST_F(HistoricoCompras, ProveedorDesconocidoYEntregasAlInformeYAlResumen)
{
    TFCtaCteArticulo f(nullptr);
    f.FormActivate();
    // Checked before the print command is registered; g, opened after that, has the button
    // enabled.
    EXPECT_FALSE(f.BitImprime->isEnabled());
    f.EdCodPro->setText("999");
    EXPECT_FALSE(f.EdCodProEnter());
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Proveedor no encontrado en archivo.");
    // An unknown code is cleared from the box, so it cannot act as a filter in a later load.
    EXPECT_TRUE(f.EdCodPro->text().isEmpty());

    // Stand-ins of the print and the document summary record what they receive.
    QStringList impreso, resumen;
    Comandos::Registra("TFQrCtaArticulo", [&] { impreso = {Parametro6, Parametro7, Parametro4, Parametro5}; });
    Comandos::Registra("TFDetCtaFact", [&] { resumen = {Parametro5, Parametro6, Parametro7}; });
    TFCtaCteArticulo g(nullptr);
    g.FormActivate();
    EXPECT_TRUE(g.BitImprime->isEnabled());
    g.EdCodPro->setText("222");
    g.EdCodProEnter();
    g.BitCargarClick();
    g.BitImprimeClick();
    // Quantity, total, supplier, and the text that stands for the article when none is chosen.
    EXPECT_EQ(impreso, (QStringList{"3", "300", "CARNES DEL SUR", "** Todos los Articulos **"}));
    g.RevisaDocumento();
    // Parametro5 to Parametro7 now carry date, number and supplier, where the print had the
    // article text, quantity and total. Each handler must therefore fill them before launching its
    // own command.
    EXPECT_EQ(resumen, (QStringList{"02/03/2025", "00000020", "CARNES DEL SUR"}));
    // Both lambdas refer to local variables of this test, so they must not stay registered once it
    // ends.
    Comandos::Quita("TFQrCtaArticulo");
    Comandos::Quita("TFDetCtaFact");
}

}  // namespace
