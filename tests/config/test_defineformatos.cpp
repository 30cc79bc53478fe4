// The print layout editor: what it stores in Formatos and PGenerales, in one
// transaction per document, and the ruler page on the invoice printer.

#include "config/tfdefineformatos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "payment/impresiondoctos.h"
#include "payment/prueba_documentos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <memory>
#include <vector>

namespace {

class DefineFormatos : public PruebaDocumentos {
protected:
    // The form has no parent, so the returned pointer owns it. It is shown and pending events are
    // run because some tests ask about visibility and focus, which mean little on a form never
    // shown.
    static std::unique_ptr<TFDefineFormatos> Abre()
    {
        auto d = std::make_unique<TFDefineFormatos>(nullptr);
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
    // The rows of a layout as "TipoCol Secuencia Fila Columna Largo", in key order.
    static QStringList Filas(const QString& codigo, QStringList* comentarios = nullptr)
    {
        QStringList r;
        TTable f;
        AbreTabla(&f, QStringLiteral("Formatos"), PathDatos, 0);
        // The index is set before the range, which takes its first field, Codigo, as the key. The
        // other two fields give the order that the expected lists rely on.
        f.SetIndexFieldNames(QStringLiteral("Codigo;TipoCol;Secuencia"));
        f.SetRange({codigo});
        for (f.First(); !f.Eof(); f.Next()) {
            const auto c = [&f](const char* n) { return f.FieldByName(QLatin1String(n)).AsString(); };
            r << QStringLiteral("%1 %2 %3 %4 %5").arg(c("TipoCol"), c("Secuencia"), c("Fila"), c("Columna"), c("Largo"));
            if (comentarios)
                *comentarios << c("Coment1") + u'|' + c("Coment2") + u'|' + c("Coment3") + u'|' + c("Coment4");
        }
        return r;
    }
    // Ticks an item and fills in the boxes it has; an item may lack any of the three. Read-only
    // boxes are left alone, such as the row of detail items 2 to 8, which follows item 1. The
    // length is overwritten even when largo is not given, so leaving it out clears it.
    static void Marca(TFDefineFormatos& d, const char* tipoCol, int secuencia, const QString& fila,
                      const QString& columna, const QString& largo = {})
    {
        TFDefineFormatos::Item* it = d.BuscaItem(QLatin1String(tipoCol), secuencia);
        // A fatal assertion in a helper leaves only the helper: the calling test goes on, though
        // it is marked as failed.
        ASSERT_NE(it, nullptr);
        it->activo->setChecked(true);
        if (it->fila && !it->fila->isReadOnly())
            it->fila->setText(fila);
        if (it->columna && !it->columna->isReadOnly())
            it->columna->setText(columna);
        if (it->largo)
            it->largo->setText(largo);
    }
    // Tries sequences 1 to 15 in every group, since BuscaItem answers null for those that do not
    // exist. Disabled boxes keep their tick, and so the fixed items survive.
    static void DesmarcaTodo(TFDefineFormatos& d)
    {
        for (const QString& tc : {QStringLiteral("CM"), QStringLiteral("GM"), QStringLiteral("DM"),
                                  QStringLiteral("PM"), QStringLiteral("FM")})
            for (int s = 1; s <= 15; ++s)
                if (TFDefineFormatos::Item* it = d.BuscaItem(tc, s); it && it->activo->isEnabled())
                    it->activo->setChecked(false);
    }
};

TEST_F(DefineFormatos, SoloLosItemsFijosConLosComentarios)
{
    auto d = Abre();
    EXPECT_EQ(d->windowTitle(), "Definicion de Formatos de Documentos");
    EXPECT_EQ(d->DocumentoActual(), "FAC");
    ASSERT_EQ(d->TabFormatos->count(), 8);
    EXPECT_EQ(d->TabFormatos->tabText(6), "Boleta/Esp.");
    // The demo invoice is loaded.
    EXPECT_TRUE(d->BuscaItem("CM", 2)->activo->isChecked());
    EXPECT_EQ(d->BuscaItem("CM", 2)->largo->text(), "45");

    DesmarcaTodo(*d);
    d->EdComent1->setText(QStringLiteral("GRACIAS"));
    d->EdComent4->setText(QStringLiteral("VUELVA PRONTO"));
    d->BitAcepta->click();
    QStringList comentarios;
    // With everything else unticked, detail items 1, 9 and 10 are still written, with column and
    // length 0.
    EXPECT_EQ(Filas("FAC", &comentarios), (QStringList{"DM 1 15 0 0", "DM 9 16 0 0", "DM 10 0 0 0"}));
    // The four comments are repeated on each of the three rows, and an empty one keeps its place
    // between the bars.
    EXPECT_EQ(comentarios, QStringList(3, "GRACIAS|||VUELVA PRONTO"));
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Datos grabados con exito."});
    EXPECT_TRUE(d->isVisible()) << "A&ceptar saves and stays";
    EXPECT_EQ(d->focusWidget(), d->BitAbandona);
}

TEST_F(DefineFormatos, CambiarDePestanaGuardaYAbandonarDescartaLaVisible)
{
    auto d = Abre();
    Marca(*d, "CM", 14, "9", "50");
    d->BuscaItem("CM", 2)->activo->setChecked(false);
    // Changing tab stores the layout being left, with no click on accept. Item CM 14 was given no
    // length, so it is stored with 0.
    d->TabFormatos->setCurrentIndex(2);   // "Boletas"
    EXPECT_EQ(d->DocumentoActual(), "BOL");
    const QStringList fac = Filas("FAC");
    EXPECT_TRUE(fac.contains("CM 14 9 50 0"));
    EXPECT_FALSE(fac.join(',').contains("CM 2 "));

    // The receipt shows only its items and the receipt choice.
    EXPECT_FALSE(d->BuscaItem("CM", 12)->fila->isHidden());
    EXPECT_TRUE(d->BuscaItem("CM", 1)->fila->isHidden());
    EXPECT_TRUE(d->GbPie->isHidden());
    EXPECT_FALSE(d->GbBoleta->isHidden());
    EXPECT_EQ(d->BuscaItem("DM", 9)->fila->text(), "20");

    const QStringList bol = Filas("BOL");
    d->BuscaItem("DM", 9)->fila->setText(QStringLiteral("30"));
    // Only the tab on view has unsaved changes at this point; the invoice layout was already
    // written when its tab was left.
    d->BitAbandona->click();
    EXPECT_EQ(Filas("BOL"), bol) << "the edit of the tab shown is dropped";
}

TEST_F(DefineFormatos, FilaDeInicioSeCopiaAlDetalle)
{
    auto d = Abre();
    for (int s = 2; s <= 8; ++s)
        EXPECT_TRUE(d->BuscaItem("DM", s)->fila->isReadOnly());
    EXPECT_TRUE(d->BuscaItem("DM", 9)->activo->isHidden());
    d->BuscaItem("DM", 1)->fila->setText(QStringLiteral("18"));
    // setText does not emit editingFinished, which a user's edit would, so the signal that copies
    // the starting row is sent by hand.
    emit d->BuscaItem("DM", 1)->fila->editingFinished();
    for (int s = 2; s <= 8; ++s)
        EXPECT_EQ(d->BuscaItem("DM", s)->fila->text(), "18");
    EXPECT_EQ(d->BuscaItem("DM", 1)->columna->text(), "1");

    // Ticking the code offers its usual length.
    TFDefineFormatos::Item* codigo = d->BuscaItem("DM", 2);
    // Unticked first so that the click ticks it, and emptied so that the offered length can be
    // seen. click() is used because setChecked does not emit clicked.
    codigo->activo->setChecked(false);
    codigo->largo->clear();
    codigo->activo->click();
    EXPECT_EQ(codigo->largo->text(), "4");
}

TEST_F(DefineFormatos, ValesSoloComentariosYSiempreConFilas)
{
    Formato(QStringLiteral("VAL"), {});
    auto d = Abre();
    d->TabFormatos->setCurrentIndex(3);
    EXPECT_EQ(d->DocumentoActual(), "VAL");
    EXPECT_FALSE(d->GbVales->isHidden());
    EXPECT_TRUE(d->GbCabecera->isHidden());
    EXPECT_TRUE(d->GbDetalle->isHidden());
    d->EdComent2->setText(QStringLiteral("Propina sugerida 10%"));
    d->BitAceptaClick();
    QStringList comentarios;
    // The layout had no items, yet three rows are written: the comments live in the rows of
    // Formatos and would have nowhere to go without them.
    EXPECT_EQ(Filas("VAL", &comentarios).size(), 3);
    EXPECT_EQ(comentarios.value(0), "|Propina sugerida 10%||");
}

TEST_F(DefineFormatos, OpcionesDeImpresionYCopiasEnMarcha)
{
    // TipoLetra 1 selects compressed type and BOL the receipt without layout. While the latter is
    // chosen, the customer detail box stays disabled; BES, the receipt with layout, enables it.
    Fila(QStringLiteral("PGenerales"), {}, {{"TipoLetra", "1"}, {"BolxDefecto", "BOL"}, {"DetalleClte", "0"}});
    auto d = Abre();
    EXPECT_TRUE(d->RbComprimida->isChecked());
    EXPECT_TRUE(d->RbBolSinFormato->isChecked());
    EXPECT_FALSE(d->ChDetalleClte->isEnabled());
    d->RbNormal->setChecked(true);
    d->RbBolConFormato->setChecked(true);
    EXPECT_TRUE(d->ChDetalleClte->isEnabled());
    d->ChDetalleClte->setChecked(true);
    d->BitAceptaClick();
    EXPECT_EQ(CampoPGenerales("TipoLetra"), "0");
    EXPECT_EQ(CampoPGenerales("BolxDefecto"), "BES");
    EXPECT_EQ(CampoPGenerales("DetalleClte"), "1");
    // The globals change along with the stored fields, so printing in this same session already
    // follows the new options.
    EXPECT_EQ(BolxDefecto, "BES");
    EXPECT_EQ(DetalleClte, "1");
}

TEST_F(DefineFormatos, UnaFallaAlReescribirDejaElFormatoAnterior)
{
    const QStringList antes = Filas("FAC");
    ASSERT_FALSE(antes.isEmpty());
    // A known starting value, so that the change to normal type below would show if it were stored
    // in spite of the failure.
    Fila(QStringLiteral("PGenerales"), {}, {{"TipoLetra", "1"}});
    auto d = Abre();
    Marca(*d, "PM", 8, "41", "60");
    d->RbNormal->setChecked(true);
    // Only the insertion of PM rows fails, not every write to the table, so the save breaks while
    // rewriting the layout. Both the old rows and the old TipoLetra must then come back, since
    // they share one transaction.
    ProvocaFalla(PathDatos, "FallaFormatos", "Formatos", "INSERT", "NEW.TipoCol = 'PM'");
    EjecutaProtegido([&] { d->BitAceptaClick(); });
    QuitaFalla(PathDatos, "FallaFormatos", "Formatos");
    EXPECT_EQ(Filas("FAC"), antes);
    EXPECT_EQ(CampoPGenerales("TipoLetra"), "1");
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_NE(Mensajes::TextosMostrados()[0], "Datos grabados con exito.");

    // Leaving the tab then also fails, and the screen stays on the layout.
    ProvocaFalla(PathDatos, "FallaFormatos", "Formatos", "INSERT");
    // This time every insertion fails. The tab change is undone and the unsaved row 41 stays in
    // its box, so the user loses nothing and can try again.
    d->TabFormatos->setCurrentIndex(1);
    QuitaFalla(PathDatos, "FallaFormatos", "Formatos");
    EXPECT_EQ(d->TabFormatos->currentIndex(), 0);
    EXPECT_EQ(d->DocumentoActual(), "FAC");
    EXPECT_EQ(d->BuscaItem("PM", 8)->fila->text(), "41");
    EXPECT_EQ(Filas("FAC"), antes);

    // Once the storage works, the edit is saved whole.
    d->BitAceptaClick();
    EXPECT_TRUE(Filas("FAC").contains("PM 8 41 60 0"));
}

TEST_F(DefineFormatos, LaFacturaSeImprimeConElFormatoNuevo)
{
    Cliente(QStringLiteral("11111111"), QStringLiteral("CLIENTE DE PRUEBA"));
    Documento(QStringLiteral("FAC"), QStringLiteral("11111111"), QStringLiteral("00000050"),
              {{"Neto", 10000}, {"Iva", 1900}, {"Total", 11900}, {"TotalOp", 10000}});
    LineaDoc("FAC", "11111111", "00000050", 1, "ART001", "CARNE", 2, 5000);
    auto d = Abre();
    DesmarcaTodo(*d);
    // Row 3, column 5, length 7: the customer's name is cut to CLIENTE.
    Marca(*d, "CM", 2, "3", "5", "7");
    d->BuscaItem("DM", 1)->fila->setText(QStringLiteral("5"));
    emit d->BuscaItem("DM", 1)->fila->editingFinished();
    // The row is left empty because item 3 takes it from item 1, set to 5 above. Column 2 and
    // length 10 give one space and CARNE padded with five more.
    Marca(*d, "DM", 3, "", "2", "10");
    d->BuscaItem("DM", 9)->fila->setText(QStringLiteral("3"));
    d->BuscaItem("DM", 10)->fila->setText(QStringLiteral("0"));
    d->RbNormal->setChecked(true);
    d->BitAceptaClick();

    Parametro1 = QStringLiteral("FAC");
    Parametro2 = QStringLiteral("11111111");
    CodAuxActual.clear();
    Parametro3 = QStringLiteral("00000050");
    ASSERT_TRUE(ImprimeDoctoFormato(ModoDoctoNormal, QStringLiteral("No")));
    // Rows and columns count from 1 for columns but by line ends for rows: row 3 comes after three
    // line ends and column 5 after four spaces. Going from row 3 to the detail at row 5 takes two
    // more.
    const QByteArray e = QByteArray("\x1b\x12") + QByteArray("\r\n").repeated(3) + QByteArray(4, ' ') + "CLIENTE" +
                         QByteArray("\r\n").repeated(2) + " CARNE     ";
    EXPECT_TRUE(Archivo(ImpFacPto).startsWith(e)) << Archivo(ImpFacPto).toHex(' ').toStdString();
}

TEST_F(DefineFormatos, PlantillaEnLaImpresoraDeFacturas)
{
    auto d = Abre();
    // With no port set, the ruler page is refused with a message, and the button must be usable
    // again afterwards.
    ImpFacPto.clear();
    d->BitPlantillaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Debe seleccionar puerto de impresion en \"Parametros de la estacion\". Verifique."});
    EXPECT_TRUE(d->BitPlantilla->isEnabled());

    ImpFacPto = DirTemporal() + QStringLiteral("/TMPARCHFAC.TXT");
    const struct {
        bool normal;
        QByteArray codigo;
        int largo;
    } casos[] = {{true, "\x1b\x12", 79}, {false, "\x1b\x0f", 130}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.largo);
        (c.normal ? d->RbNormal : d->RbComprimida)->setChecked(true);
        d->BitPlantillaClick();
        const QByteArray texto = Archivo(ImpFacPto);
        ASSERT_TRUE(texto.startsWith(c.codigo + "01       1         2"));
        // Dropping the two bytes of the type code leaves plain lines. Splitting at LF keeps the CR
        // at the end of each one and yields an empty last piece, hence 61 pieces for 60 lines.
        const QList<QByteArray> lineas = texto.mid(2).split('\n');
        ASSERT_EQ(lineas.size(), 61);   // 60 lines, each ended CR LF
        EXPECT_TRUE(lineas.last().isEmpty());
        const QByteArray unidades = QByteArray("1234567890").repeated(14).left(c.largo);
        EXPECT_EQ(lineas[59], unidades + "\r");
        EXPECT_EQ(lineas[1], unidades + "\r");
        EXPECT_TRUE(lineas[58].startsWith("59       1")) << lineas[58].toStdString();
        EXPECT_TRUE(texto.endsWith(unidades + "\r\n"));
    }
    EXPECT_TRUE(d->BitAcepta->isEnabled());
}

}  // namespace
