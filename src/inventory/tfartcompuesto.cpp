/*
 * Edits the products made from a recipe: the header record in Dt1->TCompuesto and the recipe lines
 * in a work table kept by PlantillaReceta. CargaCabecera copies the record into the fields, Estado
 * switches them between browsing and editing, and GrabaCabecera copies them back for the template
 * to post. After a load CalculaCostos works out the three costs and CalculaUtilidad the margins,
 * in that order, since the second reads the labels the first writes. The margin of the first price
 * also feeds a timer, which blinks a warning when it falls below the minimum saved with the
 * product.
 */
#include "inventory/tfartcompuesto.h"

#include "core/campocodigo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "inventory/camposeditor.h"
#include "inventory/plantillareceta.h"
#include "inventory/teclasforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfartcompuesto_detail {

const QString kSinCodigo = QStringLiteral("Codigo de producto compuesto debe ser ingresado.");

// The work table of the recipe lines: wide enough for what DCompuesto holds.
const char* const kDefinicion =
    "Codigo     :C:15:0:CodArt     :C:20:0:Nombre     :C:50:0:Cantidad   :C:15:0:Unidad     :C:10:0:"
    "Impresora  :C:08:0:Costo      :C:06:0:Bodega     :C:06:0:NomBodega  :C:06:0:Imprime    :C:01:0:";

// Flags are stored as the text 1 or 0. CargaCabecera ticks a box only on "1", so an empty field
// reads as off.
QString Bandera(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace tfartcompuesto_detail

TFArtCompuesto::TFArtCompuesto(QWidget* parent) : QDialog(parent)
{
    using namespace tfartcompuesto_detail;
    setObjectName(QStringLiteral("FArtCompuesto"));
    setWindowTitle(QStringLiteral("Mantencion de Recetas"));
    PintaFondo(this, ColorBgr(ColorForma1));

    PlantillaReceta::Config config;
    // The template gets the address of the shared header table, not a copy, so the form and the
    // template always stand on the same record.
    config.cabecera = &Dt1->TCompuesto;
    config.tablaLineas = Dt1->TDetCompuesto.TableName;
    config.definicion = QString::fromLatin1(kDefinicion);
    config.camposLinea = {{QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                          {QStringLiteral("Unidad"), QStringLiteral("Unidad")},
                          {QStringLiteral("Bodega"), QStringLiteral("Bodega")},
                          {QStringLiteral("NomBodega"), QStringLiteral("NomBodega")},
                          {QStringLiteral("Imprime"), QStringLiteral("Imprime")}};
    // Has to be created before the pages, because CreaPaginaRecetas asks it for the lines grid and
    // its buttons.
    Plantilla = new PlantillaReceta(this, config);

    auto* raiz = new QHBoxLayout(this);
    raiz->addWidget(Plantilla->PanelNavegacion(this));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(CreaPaginaRecetas(), QStringLiteral("Recetas"));
    PageControl1->addTab(CreaPaginaHappy(), QStringLiteral("Happy"));
    PageControl1->addTab(CreaPaginaTipos(), QStringLiteral("Tipos"));
    PageControl1->addTab(CreaPaginaColores(), QStringLiteral("Colores"));
    PageControl1->addTab(CreaPaginaFotografia(), QStringLiteral("Fotografia"));
    PageControl1->addTab(CreaPaginaContabilidad(), QStringLiteral("Contabilidad"));
    raiz->addWidget(PageControl1, 1);

    // Comes after all the pages are built: Estado and CargaCabecera write to fields on several of
    // them, and those pointers must be set by then.
    Plantilla->Enlaza(this);
    // Costs first: CalculaUtilidad takes each cost from the StCosto labels and would otherwise
    // work with those of the previous product.
    Plantilla->despuesDeCargar = [this] {
        CalculaCostos();
        CalculaUtilidad();
    };

    // Ticks every 600 ms for the low margin warning; each tick turns the icon on or off.
    Timer1 = TimerForma(this, [this] { Timer1Timer(); });
    Timer1->start(600);

    NombraImpresoras();
    resize(1010, 700);
    setFixedSize(size());
}

TFArtCompuesto::~TFArtCompuesto() = default;

// Builds the main page from top to bottom: codes, the three prices with their costs and margins,
// the printers, the stock flags and the recipe lines. It also wires the signals and keys of these
// fields, so they must all exist before the connections at the end.
QWidget* TFArtCompuesto::CreaPaginaRecetas()
{
    using namespace tfartcompuesto_detail;
    auto* hoja = new QWidget(this);
    auto* v = new QVBoxLayout(hoja);
    auto* g = new QGridLayout;
    FilasCodigoNombre(g, hoja, EdCodigo, EdNombre, 50, 5);
    CreaRubroFamilia(g, 2, hoja, QStringLiteral("Selecciona Rubro (F6)"), QStringLiteral("Selecciona Familia (F7)"),
                     160, 3);
    int f = 4;
    const char* const precios[] = {"Precio:", "Precio 2:", "Precio 3:"};
    const char* const nombresPrecio[] = {"EdPrecio", "EdPrecio2", "EdPrecio3"};
    const char* const costos[] = {"(1) Costo:", "(2) Costo:", "(3) Costo:"};
    // One row for each price. Only the second and third have a percentage, so the arrays are one
    // step behind: EdPorc[0] belongs to EdPrecio[1] and EdPorc[1] to EdPrecio[2].
    for (int k = 0; k < 3; ++k) {
        g->addWidget(new QLabel(QString::fromLatin1(precios[k]), hoja), f, 0);
        EdPrecio[k] = EditControl(hoja, nombresPrecio[k], 12, true);
        g->addWidget(EdPrecio[k], f, 1);
        if (k > 0) {
            EdPorc[k - 1] = EditControl(hoja, k == 1 ? "EdPorc1" : "EdPorc2", 5, true);
            EdPorc[k - 1]->setMaximumWidth(50);
            g->addWidget(EdPorc[k - 1], f, 2);
            LbPorc[k - 1] = new QLabel(QStringLiteral("% Receta"), hoja);
            LbPorc[k - 1]->setObjectName(QString::fromLatin1(k == 1 ? "LbPorc1" : "LbPorc2"));
            g->addWidget(LbPorc[k - 1], f, 3);
        }
        g->addWidget(new QLabel(QString::fromLatin1(costos[k]), hoja), f, 4);
        StCosto[k] = PanelControl(hoja, k == 0 ? "StCosto1" : (k == 1 ? "StCosto2" : "StCosto3"), 80);
        StCosto[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(StCosto[k], f, 5);
        g->addWidget(new QLabel(QStringLiteral("Margen:"), hoja), f, 6);
        StMargen[k] = PanelControl(hoja, k == 0 ? "StMargen1" : (k == 1 ? "StMargen2" : "StMargen3"), 130);
        g->addWidget(StMargen[k], f, 7);
        ++f;
    }
    // Hidden on purpose: it keeps the margin percentage of the first price as text, written by
    // CalculaUtilidad and read by MargenBajo.
    StMargenPorc1 = PanelControl(hoja, "StMargenPorc1");
    StMargenPorc1->hide();
    g->addWidget(new QLabel(QStringLiteral("Marginar:"), hoja), f, 0);
    EdMarginar = EditControl(hoja, "EdMarginar", 8, true);
    g->addWidget(EdMarginar, f, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), hoja), f, 2);
    g->addWidget(new QLabel(QStringLiteral("<--- Solo Numeros"), hoja), f, 3, 1, 2);
    ImgAviso = new QLabel(hoja);
    ImgAviso->setObjectName(QStringLiteral("ImgAviso"));
    ImgAviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(28, 28));
    ImgAviso->setToolTip(QStringLiteral("Margen bajo el minimo"));
    ImgAviso->hide();
    g->addWidget(ImgAviso, f, 6);
    ++f;
    v->addLayout(g);

    // Routing and flags.
    auto* caja = new QGroupBox(QStringLiteral("Imp. Comanda en:"), hoja);
    caja->setObjectName(QStringLiteral("GbImpresoras"));
    auto* ci = new QGridLayout(caja);
    // Four boxes to a row: the sixth (i = 5) lands in row 1, column 1. Their order is that of the
    // routing fields, Meson and then Cocina to Cocina6, in CargaCabecera and GrabaCabecera.
    for (int i = 0; i < 7; ++i) {
        ChImpresora[i] = new QCheckBox(caja);
        ChImpresora[i]->setObjectName(QStringLiteral("ChImpresora%1").arg(i + 1));
        ci->addWidget(ChImpresora[i], i / 4, i % 4);
    }
    auto* marcas = new QHBoxLayout;
    ChNoConcatena = new QCheckBox(QStringLiteral("No Concatenar"), hoja);
    ChNoConcatena->setObjectName(QStringLiteral("ChNoConcatena"));
    ChPromocion = new QCheckBox(QStringLiteral("Promocion"), hoja);
    ChPromocion->setObjectName(QStringLiteral("ChPromocion"));
    // Never laid out on the page, yet still loaded and saved, so the value stored in the record
    // survives an edit. CbCategoria below works the same way.
    ChPromocion->hide();
    ChExistencia = new QCheckBox(QStringLiteral("Existencia:"), hoja);
    ChExistencia->setObjectName(QStringLiteral("ChExistencia"));
    EdExistAct = EditControl(hoja, "EdExistAct", 6, true);
    EdExistAct->setMaximumWidth(60);
    ChExistInv = new QCheckBox(QStringLiteral("Exist. desde inventario"), hoja);
    ChExistInv->setObjectName(QStringLiteral("ChExistInv"));
    // Starts hidden; CargaCabecera shows it for a product whose stock box is ticked.
    ChExistInv->hide();
    CbCategoria = new QComboBox(hoja);
    CbCategoria->setObjectName(QStringLiteral("CbCategoria"));
    CbCategoria->addItems(TiposPlato);
    CbCategoria->setCurrentIndex(0);
    CbCategoria->hide();
    marcas->addWidget(ChNoConcatena);
    marcas->addWidget(ChExistencia);
    marcas->addWidget(EdExistAct);
    marcas->addWidget(ChExistInv);
    marcas->addStretch();
    v->addWidget(caja);
    v->addLayout(marcas);

    QHBoxLayout* bl = Plantilla->Lineas(v, hoja);
    bl->addStretch();
    Plantilla->BotonesLineas(bl);

    AlPulsar(SpRubro, this, &TFArtCompuesto::SpRubroClick);
    AlPulsar(SpFamilia, this, &TFArtCompuesto::SpFamiliaClick);
    AlPulsar(ChExistencia, this, &TFArtCompuesto::ChExistenciaClick);
    AlPulsar(ChExistInv, this, &TFArtCompuesto::ChExistInvClick);
    AlSalirEditable(EdRubro, this, [this] { EdRubroExit(); });
    AlSalirEditable(EdFamilia, this, [this] { EdFamiliaExit(); });
    for (int k = 0; k < 3; ++k)
        AlSalirEditable(EdPrecio[k], this, [this, k] { EdPrecioExit(k); });
    // The stock is kept in whole units, so decimals typed here are dropped as soon as the field is
    // left, just as GrabaCabecera would on saving.
    connect(EdExistAct, &QLineEdit::editingFinished, this,
            [this] { EdExistAct->setText(FormateaNumero(EdExistAct->text(), 0)); });
    // Codes and percentages are typed in upper case; Enter moves on, and in a
    // figure it first asks for the product's code.
    auto* teclas = new TeclasForma(this, [this](QWidget* c, int t) {
        const bool cifra = c == EdPrecio[0] || c == EdPrecio[1] || c == EdPrecio[2] || c == EdMarginar ||
                           c == EdExistAct;
        // Returning true uses up the Enter, otherwise the focus would move on from the figure
        // after having been sent to the code.
        if ((t == Qt::Key_Return || t == Qt::Key_Enter) && cifra && EdCodigo->text().trimmed().isEmpty()) {
            Mensajes::Aviso(tfartcompuesto_detail::kSinCodigo);
            EdCodigo->setFocus();
            return true;
        }
        // F6 and F7 both work from either of the two fields, so the family can be picked while
        // standing on the category and the other way round.
        if (t == Qt::Key_F6 && (c == EdRubro || c == EdFamilia)) {
            SpRubroClick();
            return true;
        }
        if (t == Qt::Key_F7 && (c == EdRubro || c == EdFamilia)) {
            SpFamiliaClick();
            return true;
        }
        return false;
    });
    teclas->Vigila({EdCodigo, EdNombre, EdRubro, EdFamilia, EdPrecio[0], EdPrecio[1], EdPrecio[2], EdPorc[0],
                    EdPorc[1], EdMarginar, EdExistAct});
    // Only typing by the user emits textEdited, so the setText below does not call this again.
    // setText sends the cursor to the end, hence the saved position: typing b inside AC gives ABC
    // with the cursor still after the B.
    for (QLineEdit* e : {EdCodigo, EdRubro, EdFamilia, EdPorc[0], EdPorc[1]})
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
            }
        });
    return hoja;
}

void TFArtCompuesto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Clears the costs left from an earlier use and returns to the first page before the template
// takes over.
void TFArtCompuesto::FormActivate()
{
    iCosto1 = iCosto2 = iCosto3 = 0;
    PageControl1->setCurrentIndex(0);
    CargaColores();
    Plantilla->FormActivate();
}

// Sets what can be touched while browsing or editing; agrega tells a new product from a change to
// an existing one. The order of the steps counts, as some widgets are enabled with the rest and
// then restricted further down.
void TFArtCompuesto::Estado(bool editando, bool agrega)
{
    // Read-only instead of disabled, so the text can still be selected and copied while browsing.
    // EdCodigo is not in this list, so its read-only state is left as it is.
    for (QLineEdit* e : {EdNombre, EdRubro, EdFamilia, EdPrecio[0], EdPrecio[1], EdPrecio[2], EdPorc[0], EdPorc[1],
                         EdMarginar, EdExistAct, EdHDesde, EdHHasta, EdDescto, EdComentario, EdTipo[0], EdTipo[1],
                         EdTipo[2], EdPath})
        e->setReadOnly(!editando);
    MemoComentarios->setReadOnly(!editando);
    for (QWidget* w : std::initializer_list<QWidget*>{SpRubro, SpFamilia, ChNoConcatena, ChPromocion, ChExistencia,
                                                       ChExistInv, BitAceptaTipos, BitColoresPers, BitQuitarColores,
                                                       BitOkColores, BitCargaFoto, BitQuitarFoto, ChColorTxt,
                                                       ChColorBtn})
        w->setEnabled(editando);
    for (QCheckBox* c : ChImpresora)
        c->setEnabled(editando);
    // The days depend on two things: being in edit mode and having the happy hour active.
    // ChActivaHora follows the same rule below.
    for (QCheckBox* c : ChD)
        c->setEnabled(editando && ChActivaHpy->isChecked());
    // The happy hour cannot be switched while a product is being added, only when changing one
    // that is already stored.
    ChActivaHpy->setEnabled(editando && !agrega);
    ChActivaHora->setEnabled(editando && ChActivaHpy->isChecked());
    // "&Ok." of the colours would write over the product shown before "Agrega".
    BitOkColores->setEnabled(editando && !agrega);
    // While editing, the percentage is typed in its own box and the label only names it. While
    // browsing, the box is hidden and the label carries the figure itself.
    for (int i = 0; i < 2; ++i) {
        EdPorc[i]->setVisible(editando);
        LbPorc[i]->setText(editando ? QStringLiteral("% Receta principal") : QStringLiteral("% Receta"));
    }
    if (!editando) {
        EdCodigo->setStyleSheet(QString());
        // Browsing: the stored percentage beside its price, hidden when 0.
        TTable& c = Dt1->TCompuesto;
        // With the table closed or empty the percentages count as 0, so both labels are hidden. A
        // stored 50 shows as "50% Receta".
        const bool hay = c.Active() && !c.IsEmpty();
        for (int i = 0; i < 2; ++i) {
            const QString p = hay ? FormateaNumero(CampoTexto(c, i == 0 ? QStringLiteral("PorcRcta1")
                                                                         : QStringLiteral("PorcRcta2")),
                                                   0)
                                  : QStringLiteral("0");
            LbPorc[i]->setText(p + QStringLiteral("% Receta"));
            LbPorc[i]->setVisible(p != u"0");
        }
    } else {
        for (QLabel* l : LbPorc)
            l->setVisible(true);
    }
    // A new product starts at its code, a change to an existing one at its name.
    if (editando)
        (agrega ? EdCodigo : EdNombre)->setFocus();
}

// Copies the current record into every page of the form. It also takes the two saved values,
// marginarGuardado_ and tipoGuardado_, that later decisions need in the state they had in the
// table.
void TFArtCompuesto::CargaCabecera()
{
    TTable& c = Dt1->TCompuesto;
    const bool hay = c.Active() && !c.IsEmpty();
    // Gives an empty text for every field when there is no record, so one path both shows a
    // product and blanks the form.
    const auto texto = [&](const char* campo) { return hay ? CampoTexto(c, QString::fromLatin1(campo)) : QString(); };
    EdCodigo->setText(texto("Codigo"));
    EdNombre->setText(texto("Nombre"));
    EdPrecio[0]->setText(FormateaMiles(FormateaNumero(texto("Precio"), 0)));
    EdPrecio[1]->setText(FormateaMiles(FormateaNumero(texto("Precio2"), 0)));
    EdPrecio[2]->setText(FormateaMiles(FormateaNumero(texto("Precio3"), 0)));
    EdRubro->setText(texto("Rubro"));
    EdFamilia->setText(texto("Familia"));
    StRubro->setText(hay ? BuscaNombreCodigo(texto("Rubro"), &Dt1->TRubros) : QString());
    StFamilia->setText(hay ? BuscaNombreCodigo(texto("Familia"), &Dt1->TFamilias) : QString());
    EdPorc[0]->setText(FormateaNumero(texto("PorcRcta1"), 0));
    EdPorc[1]->setText(FormateaNumero(texto("PorcRcta2"), 0));
    // The stored number is used as a position in the list, so anything outside it falls back to
    // the first entry: -1 gives 0, and so does a number equal to the count.
    const qint64 categoria = EnteroTexto(texto("Categoria"));
    CbCategoria->setCurrentIndex(categoria >= 0 && categoria < CbCategoria->count() ? int(categoria) : 0);
    EdPath->setText(texto("PathJPG"));
    MemoComentarios->setPlainText(texto("Memo"));
    // An empty hour is shown as 00:00, so the two time fields always hold something when they are
    // saved.
    EdHDesde->setText(texto("HDesde").isEmpty() ? QStringLiteral("00:00") : texto("HDesde"));
    EdHHasta->setText(texto("HHasta").isEmpty() ? QStringLiteral("00:00") : texto("HHasta"));
    EdDescto->setText(texto("Descto"));
    EdComentario->setText(texto("Comentario"));
    EdTipo[0]->setText(texto("Tipo1"));
    EdTipo[1]->setText(texto("Tipo2"));
    EdTipo[2]->setText(texto("Tipo3"));
    EdMarginar->setText(texto("Marginar"));
    EdExistAct->setText(FormateaNumero(texto("ExistAct"), 0));
    // The minimum margin is kept from the record, not read from the field, so the warning does not
    // change while the user is still typing a new figure.
    marginarGuardado_ = NumeroTexto(texto("Marginar"), 2);
    // Remembered because the form shows no field for it and GrabaCabecera needs to know what the
    // product was before the edit.
    tipoGuardado_ = texto("Tipo");
    ChNoConcatena->setChecked(texto("NoConcatena") == u"1");
    ChPromocion->setChecked(texto("Promocion") == u"1");
    ChExistencia->setChecked(texto("ChExistAct") == u"1");
    if (ChExistencia->isChecked())
        ChExistInv->show();
    // Same names in the same order as in GrabaCabecera. The box is tied to its field by position
    // alone, so a change in one list has to be made in the other too.
    const char* const rutas[] = {"Meson", "Cocina", "Cocina2", "Cocina3", "Cocina4", "Cocina5", "Cocina6"};
    for (int i = 0; i < 7; ++i)
        ChImpresora[i]->setChecked(texto(rutas[i]) == u"1");
    ChActivaHpy->setChecked(texto("ActivaHpy") == u"1");
    ChActivaHora->setChecked(texto("ActivaHora") == u"1");
    const char* const dias[] = {"Lu", "Ma", "Mi", "Ju", "Vi", "Sa", "Do"};
    for (int i = 0; i < 7; ++i)
        ChD[i]->setChecked(texto(dias[i]) == u"1");
    // setChecked does not emit clicked, so the two handlers are called by hand once the boxes hold
    // the values of this product.
    ChActivaHpyClick();
    ChActivaHoraClick();
    CargaColores();
    MuestraFoto();
    MuestraCuentas(texto("CodCuentaCmp"), texto("CodCtaExistencia"), hay);
    // While an edit is under way its state stays as it is: calling Estado here would lock the
    // fields in the middle of it.
    if (!Plantilla->Editando())
        Estado(false, false);
}

// Category, family, percentages and printers are left as they were, which makes it quick to enter
// a series of similar products.
void TFArtCompuesto::LimpiaCabecera()
{
    // A new product starts from the one shown: only these start empty.
    EdNombre->clear();
    for (QLineEdit* e : EdPrecio)
        e->setText(QStringLiteral("0"));
    ChNoConcatena->setChecked(false);
    ChPromocion->setChecked(false);
    ChExistencia->setChecked(false);
    // Forgets the type of the product shown, so that it does not carry over to the new one.
    tipoGuardado_.clear();
    PageControl1->setCurrentIndex(0);
}

// Copies the form into the header record without posting it; inserta is true for a new product.
// The recipe lines must already be in the work table, as the type depends on whether there are
// any.
void TFArtCompuesto::GrabaCabecera(bool inserta)
{
    using tfartcompuesto_detail::Bandera;
    TTable& c = Dt1->TCompuesto;
    // The question mark only stands on the label for a colour not chosen; it is blanked first so
    // that it does not end up in the record.
    for (QLabel* l : {StColorTxt, StColorBtn})
        if (l->text() == u"?")
            l->clear();
    // Saving may come while the cursor is still in an hour field, so both go through their exit
    // step before being read.
    EdHoraExit(EdHDesde);
    EdHoraExit(EdHHasta);
    const auto campo = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n)); };
    const QString codigo = EdCodigo->text().trimmed();
    campo("Codigo") = codigo;
    // A product sold as it is stays so while it has no recipe.
    const bool sinReceta = Plantilla->Trabajo().IsEmpty();
    // P is kept only if all three hold: the product already existed, it was P, and it still has no
    // lines. A P product that gets its first line is saved as R, and a new one is R even without
    // lines.
    campo("Tipo") = !inserta && tipoGuardado_ == u"P" && sinReceta ? QStringLiteral("P") : QStringLiteral("R");
    campo("Nombre") = EdNombre->text();
    campo("Precio") = NumeroTexto(EdPrecio[0]->text(), 0);
    campo("Precio2") = NumeroTexto(EdPrecio[1]->text(), 0);
    campo("Precio3") = NumeroTexto(EdPrecio[2]->text(), 0);
    campo("NoConcatena") = Bandera(ChNoConcatena->isChecked());
    campo("Promocion") = Bandera(ChPromocion->isChecked());
    campo("PorcRcta1") = NumeroTexto(EdPorc[0]->text(), 0);
    campo("PorcRcta2") = NumeroTexto(EdPorc[1]->text(), 0);
    campo("Rubro") = EdRubro->text().trimmed();
    campo("Familia") = EdFamilia->text().trimmed();
    const char* const rutas[] = {"Meson", "Cocina", "Cocina2", "Cocina3", "Cocina4", "Cocina5", "Cocina6"};
    for (int i = 0; i < 7; ++i)
        campo(rutas[i]) = Bandera(ChImpresora[i]->isChecked());
    campo("PathJPG") = EdPath->text();
    campo("Categoria") = CbCategoria->currentIndex();
    campo("Memo") = MemoComentarios->toPlainText();
    campo("ActivaHpy") = Bandera(ChActivaHpy->isChecked());
    // The boxes are looked up by object name, ignoring case, not through ChD. Renaming one so that
    // it no longer starts with ChD or ends with its day number would leave that day unsaved.
    const char* const dias[] = {"Lu", "Ma", "Mi", "Ju", "Vi", "Sa", "Do"};
    // The weekday boxes are CHD1 (Monday) to CHD7 (Sunday).
    for (int d = 1; d <= 7; ++d)
        for (QCheckBox* b : findChildren<QCheckBox*>())
            if (b->objectName().toUpper().startsWith(u"CHD") && b->objectName().endsWith(QString::number(d)))
                campo(dias[d - 1]) = Bandera(b->isChecked());
    campo("ActivaHora") = Bandera(ChActivaHora->isChecked());
    campo("HDesde") = EdHDesde->text();
    campo("HHasta") = EdHHasta->text();
    campo("Descto") = NumeroTexto(EdDescto->text(), 3);
    campo("Comentario") = EdComentario->text();
    campo("ColorTxt") = StColorTxt->text();
    campo("ColorBtn") = StColorBtn->text();
    // The cost stored is the one on the label, the first cost in whole pesos, so CalculaCostos
    // must have run after the last change to the lines.
    campo("Costo") = NumeroTexto(StCosto[0]->text(), nDecimales);
    campo("Tipo1") = EdTipo[0]->text();
    campo("Tipo2") = EdTipo[1]->text();
    campo("Tipo3") = EdTipo[2]->text();
    campo("Marginar") = NumeroTexto(EdMarginar->text(), nDecimales);
    campo("ExistAct") = NumeroTexto(EdExistAct->text(), 0);
    campo("ChExistAct") = Bandera(ChExistencia->isChecked());
    // Stamps the day of the change on every save, whether or not anything was altered.
    campo("FecUpD") = QDate::currentDate();

    // Its buttons on the order screens carry its name (after the post, in the
    // same transaction: the template posts the header right after this).
    RenombraBotones(codigo, EdNombre->text());
}

// Costs the lines in the work table, so changes to the recipe count before they are saved. The
// second and third costs are the first one raised by the percentages in the fields, and all three
// go to the labels that CalculaUtilidad and GrabaCabecera read.
void TFArtCompuesto::CalculaCostos()
{
    iCosto1 = CalculaCostoReceta(Plantilla->Trabajo());
    const double p1 = NumeroTexto(EdPorc[0]->text(), nDecimales);
    const double p2 = NumeroTexto(EdPorc[1]->text(), nDecimales);
    // A negative first percentage raises the cost as a positive one does.
    iCosto2 = p1 >= 0 ? RedondeaEntero(iCosto1 + iCosto1 * p1 / 100) : RedondeaEntero(iCosto1 - iCosto1 * p1 / 100);
    // Worked out from the first cost, not from the second: 1000 with 100 percent gives 2000,
    // whatever the other percentage is.
    iCosto3 = RedondeaEntero(iCosto1 + iCosto1 * p2 / 100);
    StCosto[0]->setText(FormateaMiles(QString::number(qint64(iCosto1))));
    StCosto[1]->setText(FormateaMiles(QString::number(qint64(iCosto2))));
    StCosto[2]->setText(FormateaMiles(QString::number(qint64(iCosto3))));
}

// Works out the margin of each price over its cost, net of IVA. While browsing the prices come
// from the record; while editing, or with no record, they come from the fields.
void TFArtCompuesto::CalculaUtilidad()
{
    TTable& c = Dt1->TCompuesto;
    const bool hay = c.Active() && !c.IsEmpty() && !Plantilla->Editando();
    const double iva = NumeroTexto(IVA, nDecimales);
    const char* const precios[] = {"Precio", "Precio2", "Precio3"};
    for (int k = 0; k < 3; ++k) {
        // The stored prices: what was typed counts once it is saved.
        const double precio = hay ? NumeroTexto(FormateaNumero(CampoTexto(c, QString::fromLatin1(precios[k])),
                                                               nDecimales),
                                                nDecimales)
                                  : NumeroTexto(EdPrecio[k]->text(), nDecimales);
        // Prices include IVA, so it is taken out first. With IVA at 19, a price of 11900 is 11900
        // / 1.19 = 10000 net; against a cost of 4000 the margin is 6000.
        const double neto = precio / (iva / 100 + 1);
        const double costo = NumeroTexto(StCosto[k]->text(), nDecimales);
        const double margen = neto - costo;
        // The percentage is measured on the cost, not on the price: 6000 over 4000 gives 150. The
        // cost may be 0 for a product with no recipe, hence DivideSeguro and not a plain division.
        const double porc = DivideSeguro(margen, costo) * 100;
        StMargen[k]->setText(FormateaMiles(QString::number(qint64(RedondeaEntero(margen)))) + QStringLiteral("  (") +
                             FormateaNumero(TextoNumero(porc), nDecimales) + QStringLiteral("%)"));
        // Only the first price is watched for the minimum margin, so only its percentage is kept
        // for MargenBajo.
        if (k == 0)
            StMargenPorc1->setText(FormateaNumero(TextoNumero(porc), nDecimales));
        // A second or third price of 0 means it is not in use, so its cost and margin are hidden.
        // The first row is always shown.
        if (k > 0) {
            StCosto[k]->setVisible(neto != 0);
            StMargen[k]->setVisible(neto != 0);
        }
    }
}

// Compares the saved minimum with the margin of the first price, both to 2 decimals. A minimum of
// 0 turns the warning off. With 200 saved and a margin of 150 it warns; a margin of exactly 200
// does not.
bool TFArtCompuesto::MargenBajo() const
{
    const double margen = NumeroTexto(FormateaNumero(StMargenPorc1->text(), 2), 2);
    return marginarGuardado_ > 0 && marginarGuardado_ > margen;
}

void TFArtCompuesto::Timer1Timer()
{
    Timer1->setInterval(600);
    if (MargenBajo()) {
        // Flips on each tick, so the icon is on for one interval and off for the next as long as
        // the margin stays low.
        avisoVisible_ = !avisoVisible_;
        ImgAviso->setVisible(avisoVisible_);
    } else {
        // Resetting the flag makes the next warning start with the icon visible.
        avisoVisible_ = false;
        ImgAviso->hide();
    }
}

// On leaving the field the code and the name beside it are settled together; the help button uses
// the same kCodigosRubros, so both ways of entering a category follow one definition.
void TFArtCompuesto::EdRubroExit() { SaleCampoCodigo(kCodigosRubros, EdRubro, StRubro); }

void TFArtCompuesto::EdFamiliaExit() { SaleCampoCodigo(kCodigosFamilias, EdFamilia, StFamilia); }

// Puts the price back in the form CargaCabecera gives it, without decimals and with thousands
// separators. Both GrabaCabecera and CalculaUtilidad read this text back through NumeroTexto.
void TFArtCompuesto::EdPrecioExit(int k)
{
    EdPrecio[k]->setText(FormateaMiles(FormateaNumero(EdPrecio[k]->text(), 0)));
}

// Reached from the button and from F6; it fills the same field and name label as EdRubroExit.
void TFArtCompuesto::SpRubroClick() { AyudaCampoCodigo(kCodigosRubros, EdRubro, StRubro); }

void TFArtCompuesto::SpFamiliaClick() { AyudaCampoCodigo(kCodigosFamilias, EdFamilia, StFamilia); }
