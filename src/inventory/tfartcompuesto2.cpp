/*
 * Runs the editor for production recipes: making a product adds it to the inventory and draws down
 * the ingredients on its recipe lines. The recipe template owns the lines and the editing modes
 * and calls back into the form to load, check and save, while the form keeps the header fields, a
 * live preview of the yield and the stock movement. Saving a new recipe produces it at once;
 * saving a modified one moves no stock, and a stored recipe is made again with the reprocess
 * button. Production works from the fields on screen and the template's working lines, so both
 * must hold the recipe to be made.
 */
#include "inventory/tfartcompuesto2.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "inventory/articulos.h"
#include "inventory/camposeditor.h"
#include "inventory/plantillareceta.h"
#include "inventory/teclasforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace tfartcompuesto2_detail {

// Wide enough for what DetCompuesto2 and the pickers hold.
const char* const kDefinicion =
    "Codigo     :C:15:0:CodArt     :C:20:0:CodOriginal:C:15:0:Nombre     :C:50:0:Cantidad   :C:15:0:"
    "Unidad     :C:10:0:Impresora  :C:08:0:Costo      :C:06:0:Bodega     :C:06:0:NomBodega  :C:06:0:"
    "Imprime    :C:01:0:";

const QString kEnInventario =
    QStringLiteral("Codigo existe en inventario de materias primas. No podra ser utilizado. Verifique.");
// Text of the stock-card entry for what was made, the same for a first production and for a
// reprocess.
const QString kCreacion = QStringLiteral("Creacion de Producto");
const QString kSalto = QStringLiteral("\n\r");

// Rounds to a whole unit and adds thousands separators. This serves the preview only; Produce
// books quantities through RedondeaCantidad, so the stock can carry decimals that the screen
// doesn't show.
QString Entero(double v)
{
    return FormateaMiles(QString::number(qint64(RedondeaEntero(v))));
}

}  // namespace tfartcompuesto2_detail

// The order of the steps matters: the tables open before the template is built, because its
// configuration points at them, and the callbacks are set once the fields exist, because they read
// and write them.
TFArtCompuesto2::TFArtCompuesto2(QWidget* parent) : QDialog(parent)
{
    using namespace tfartcompuesto2_detail;
    setObjectName(QStringLiteral("FArtCompuesto2"));
    setWindowTitle(QStringLiteral("Mantencion de Recetas"));
    PintaFondo(this, ColorBgr(ColorForma1));
    // The production tables are this screen's alone: open while it is.
    for (const auto& [tabla, nombre] : {std::pair{&Dt1->TCompuesto2, "Compuesto2"}, {&Dt1->TDetCompuesto2, "DetCompuesto2"}})
        if (!tabla->Active()) {
            AbreTabla(tabla, QString::fromLatin1(nombre), PathDatos, 0);
            // Set as soon as one of the two tables had to be opened here; the destructor then
            // closes both.
            abiertas_ = true;
        }

    PlantillaReceta::Config config;
    config.cabecera = &Dt1->TCompuesto2;
    config.tablaLineas = Dt1->TDetCompuesto2.TableName;
    config.definicion = QString::fromLatin1(kDefinicion);
    // The stock room chosen for an article line is shown, not stored.
    config.camposLinea = {{QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                          {QStringLiteral("Unidad"), QStringLiteral("Unidad")}};
    config.lineasAlModificar = false;
    Plantilla = new PlantillaReceta(this, config);

    QVBoxLayout* v = Plantilla->HojaEditor(this, QStringLiteral("Recetas"));
    QWidget* hoja = v->parentWidget();
    auto* g = new QGridLayout;
    FilasCodigoNombre(g, hoja, EdCodigo, EdNombre, 45, 5);
    g->addWidget(new QLabel(QStringLiteral("<--- Solo Numeros"), hoja), 0, 2, 1, 2);
    ChDivide = new QCheckBox(QStringLiteral("Divide producto en dos?"), hoja);
    ChDivide->setObjectName(QStringLiteral("ChDivide"));
    g->addWidget(ChDivide, 2, 0, 1, 2);
    ImgDivide = new QLabel(hoja);
    ImgDivide->setObjectName(QStringLiteral("ImgDivide"));
    ImgDivide->setFixedWidth(24);
    g->addWidget(ImgDivide, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("% de produccion"), hoja), 2, 3);
    EdPorcentaje = EditControl(hoja, "EdPorcentaje", 6, true);
    EdPorcentaje->setMaximumWidth(70);
    g->addWidget(EdPorcentaje, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("Descripcion:"), hoja), 3, 0);
    EdNombre2 = EditControl(hoja, "EdNombre2", 45);
    g->addWidget(EdNombre2, 3, 1, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("% de merma"), hoja), 4, 3);
    EdMerma = EditControl(hoja, "EdMerma", 6, true);
    EdMerma->setMaximumWidth(70);
    g->addWidget(EdMerma, 4, 4);
    g->setColumnStretch(5, 1);
    v->addLayout(g);

    auto* cantidad = new QHBoxLayout;
    cantidad->addWidget(new QLabel(QStringLiteral("Cantidad a producir: "), hoja));
    EdAProducir = EditControl(hoja, "EdAProducir", 8, true);
    EdAProducir->setMaximumWidth(80);
    cantidad->addWidget(EdAProducir);
    StUnidad = PanelControl(hoja, "StUnidad", 90);
    cantidad->addWidget(StUnidad);
    CbUnidad = new QComboBox(hoja);
    CbUnidad->setObjectName(QStringLiteral("CbUnidad"));
    CbUnidad->addItems(UnidadesMedida);
    CbUnidad->setMinimumWidth(90);
    cantidad->addWidget(CbUnidad);
    cantidad->addWidget(new QLabel(QStringLiteral("X"), hoja));
    EdTombola = EditControl(hoja, "EdTombola", 6, true);
    EdTombola->setMaximumWidth(60);
    cantidad->addWidget(EdTombola);
    cantidad->addWidget(new QLabel(QStringLiteral("Tombola"), hoja));
    cantidad->addStretch();
    v->addLayout(cantidad);
    auto* vista = new QGridLayout;
    vista->addWidget(new QLabel(QStringLiteral("Relacion: Kilo --> Kilo"), hoja), 0, 0, 2, 1);
    LbProducto1 = new QLabel(QStringLiteral("Producto 1:"), hoja);
    LbProducto1->setObjectName(QStringLiteral("LbProducto1"));
    vista->addWidget(LbProducto1, 0, 1);
    StProducto1 = PanelControl(hoja, "StProducto1", 140);
    vista->addWidget(StProducto1, 0, 2);
    LbProducto2 = new QLabel(QStringLiteral("Producto 2:"), hoja);
    LbProducto2->setObjectName(QStringLiteral("LbProducto2"));
    vista->addWidget(LbProducto2, 1, 1);
    StProducto2 = PanelControl(hoja, "StProducto2", 140);
    vista->addWidget(StProducto2, 1, 2);
    vista->setColumnStretch(3, 1);
    v->addLayout(vista);

    QHBoxLayout* pie = Plantilla->Lineas(v, hoja);
    StCosto = PlantillaReceta::PanelCosto(pie, hoja, QStringLiteral("Cantidad:"));
    pie->addStretch();
    BitReprocesar = BotonControl(hoja, "BitReprocesar", QStringLiteral("Reprocesar"));
    pie->addWidget(BitReprocesar);
    Plantilla->BotonesLineas(pie);

    Plantilla->Enlaza(this);
    // A loaded recipe shows the cost worked out again from its lines, not the Costo stored in the
    // header.
    Plantilla->despuesDeCargar = [this] { MuestraCosto(); };
    Plantilla->validaCodigo = [this](const QString& c) { return ValidaCodigo(c); };
    // Accepting goes on only when the answer is Ok. No is the default button, so a stray Enter
    // doesn't start a production.
    Plantilla->confirmaAceptar = [this] {
        return Mensajes::Muestra(QStringLiteral("** Atencion:") + kSalto + kSalto +
                                     QStringLiteral("Este proceso creara automaticamente este producto en el "
                                                    "archivo de inventarios.") +
                                     kSalto +
                                     QStringLiteral("Se rebajaran las materias primas que componen este producto "
                                                    "de manera automatica.") +
                                     kSalto + kSalto +
                                     QStringLiteral("Si no esta seguro de esta accion, no ejecute este proceso.") +
                                     kSalto + kSalto +
                                     QStringLiteral("Desea continuar con el proceso de produccion . . . ?"),
                                 {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No, Mensajes::No) ==
               Mensajes::Ok;
    };
    // Only an insert produces. Changing the quantity or the batches of a stored recipe leaves the
    // inventory as it was until the user reprocesses it.
    Plantilla->alGrabar = [this](bool inserta) {
        RenombraBotones(EdCodigo->text().trimmed(), EdNombre->text());
        if (inserta)
            Produce();
    };
    // While modifying, a deleted line leaves the line table at once.
    Plantilla->lineaEliminada = [this](const QString& codArt) {
        // Outside "Modifica" nothing is deleted from the table here; during "Agrega" the change
        // stays with the template.
        if (Plantilla->Modo() != u"Modifica")
            return;
        TransaccionDatos t(PathDatos);
        CursorPropio lineas(PathDatos, Dt1->TDetCompuesto2.TableName, QStringLiteral("Codigo;CodArt"));
        // The pair of recipe code and article code finds the stored row. A line that has no stored
        // row is passed over, and the transaction is still confirmed.
        if (lineas.tabla.FindKey({EdCodigo->text().trimmed(), codArt}))
            lineas.tabla.Delete();
        t.Confirma();
    };
    // A new recipe's cost follows its lines.
    connect(Plantilla->ModeloLineas, &QAbstractItemModel::modelReset, this, [this] {
        // The other modes are left out because their cost is refreshed by despuesDeCargar once the
        // recipe is loaded.
        if (Plantilla->Modo() == u"Agrega")
            MuestraCosto();
    });
    // These three clicks shut off reprocessing at once, so stock can't be moved halfway through an
    // edit or a deletion. Estado, on leaving the edit, and FormActivate are what enable the button
    // again.
    connect(Plantilla->BitAgrega, &QPushButton::clicked, this, [this] { BitReprocesar->setEnabled(false); });
    connect(Plantilla->BitModifica, &QPushButton::clicked, this, [this] { BitReprocesar->setEnabled(false); });
    connect(Plantilla->BitElimina, &QPushButton::clicked, this, [this] { BitReprocesar->setEnabled(false); });

    AlPulsar(BitReprocesar, this, &TFArtCompuesto2::BitReprocesarClick);
    AlPulsar(ChDivide, this, &TFArtCompuesto2::ChDivideClick);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so resetting
    // the list in FormActivate doesn't run CbUnidadChange.
    connect(CbUnidad, &QComboBox::activated, this, [this] { EjecutaProtegido([this] { CbUnidadChange(); }); });
    for (QLineEdit* e : {EdAProducir, EdTombola})
        AlSalirEditable(e, this, [this] { MuestraProduccion(); });
    // Both percentage fields share one handler: leaving either one tidies the split percentage and
    // redraws the preview.
    for (QLineEdit* e : {EdPorcentaje, EdMerma})
        AlSalirEditable(e, this, [this] { EdPorcentajeExit(); });
    auto* teclas = new TeclasForma(this, [](QWidget*, int) { return false; });
    teclas->Vigila({EdCodigo, EdNombre, EdPorcentaje, EdNombre2, EdMerma, EdAProducir, EdTombola});

    Timer1 = TimerForma(this, [this] { Timer1Timer(); });

    resize(960, 640);
    setFixedSize(size());
}

TFArtCompuesto2::~TFArtCompuesto2()
{
    // The template's models read the header table: they go first.
    delete Plantilla;
    Plantilla = nullptr;
    if (abiertas_) {
        Dt1->TCompuesto2.Close();
        Dt1->TDetCompuesto2.Close();
    }
}

void TFArtCompuesto2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// The unit list goes back to its first entry before the template activates, so a header cleared
// from then on copies a valid index. An IntervaloRefresco of zero or less falls back to 1000 ms,
// since a zero interval would make the timer fire continuously.
void TFArtCompuesto2::FormActivate()
{
    CbUnidad->setCurrentIndex(0);
    Plantilla->FormActivate();
    BitReprocesar->setEnabled(true);
    Timer1->start(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
}

// While adding, the unit is whatever the list shows, because no row is stored yet; in the other
// modes it comes from unidad_, which CargaCabecera read from the header row.
QString TFArtCompuesto2::NombreUnidadActual() const
{
    return Plantilla->Modo() == u"Agrega" ? CbUnidad->currentText() : NombreUnidad(unidad_);
}

// There are three cases. Viewing locks the fields, modifying opens only the quantity and the
// batches, and adding opens the description fields too. The percentage and second name need two
// conditions to accept typing: the form must be adding, and the split box must be checked.
void TFArtCompuesto2::Estado(bool editando, bool agrega)
{
    const bool modifica = editando && !agrega;
    for (QLineEdit* e : {EdNombre, EdMerma})
        e->setReadOnly(!agrega);
    for (QLineEdit* e : {EdAProducir, EdTombola})
        e->setReadOnly(!editando);
    ChDivide->setEnabled(agrega);
    EdPorcentaje->setReadOnly(!agrega);
    EdNombre2->setReadOnly(!agrega);
    EdPorcentaje->setEnabled(ChDivide->isChecked());
    EdNombre2->setEnabled(ChDivide->isChecked());
    // The unit list is used while adding; otherwise the stored unit shows.
    CbUnidad->setVisible(agrega);
    StUnidad->setVisible(!agrega);
    if (!editando) {
        EdCodigo->setStyleSheet(QString());
        BitReprocesar->setEnabled(true);
    } else {
        BitReprocesar->setEnabled(false);
    }
    if (modifica)
        EdTombola->setFocus();
    else if (agrega)
        EdCodigo->setFocus();
}

// Fills the header from the current row. With the table closed or empty, the two readers return an
// empty text or 0, so the same code blanks the fields without touching a missing row.
void TFArtCompuesto2::CargaCabecera()
{
    TTable& c = Dt1->TCompuesto2;
    const bool hay = c.Active() && !c.IsEmpty();
    const auto texto = [&](const char* campo) { return hay ? CampoTexto(c, QString::fromLatin1(campo)) : QString(); };
    const auto numero = [&](const char* campo) {
        return hay ? c.FieldByName(QString::fromLatin1(campo)).AsFloat() : 0.0;
    };
    EdCodigo->setText(texto("Codigo"));
    EdNombre->setText(texto("Nombre"));
    // The NoConcatena column carries the split flag in this table: "1" means the batch is divided
    // into two products. GrabaCabecera writes it the same way.
    const bool divide = texto("NoConcatena") == u"1";
    ChDivide->setChecked(divide);
    ImgDivide->setText(divide ? QStringLiteral("\u2714") : QString());
    EdPorcentaje->setText(hay ? FormateaNumero(TextoNumero(numero("Porcentaje")), 2) : QString());
    EdNombre2->setText(texto("Nombre2"));
    EdMerma->setText(hay ? TextoNumero(numero("Merma")) : QString());
    EdAProducir->setText(hay ? QString::number(qint64(numero("AProducir"))) : QString());
    EdTombola->setText(hay ? QString::number(qint64(numero("Tombola"))) : QString());
    // With no row the unit is -1. AgregaProducido turns a negative unit into 0 before storing it.
    unidad_ = hay ? int(numero("UniCmpaIdx")) : -1;
    StUnidad->setText(hay ? NombreUnidad(unidad_) : QStringLiteral("?"));
    // An index without a name also shows as "?", so the panel is never blank after a load.
    if (StUnidad->text().isEmpty())
        StUnidad->setText(QStringLiteral("?"));
    // This must come before MuestraProduccion. It hides the first product's panel for an unsplit
    // recipe, and the preview then shows it again, because it holds the whole yield.
    ChDivideClick();
    if (hay)
        MuestraProduccion();
    else
        StProducto1->clear();
}

void TFArtCompuesto2::LimpiaCabecera()
{
    // "% de merma" and the unit keep their last values.
    EdTombola->setText(QStringLiteral("1"));
    EdNombre->clear();
    EdPorcentaje->clear();
    EdNombre2->clear();
    EdAProducir->setText(QStringLiteral("1"));
    ChDivide->setChecked(false);
    ImgDivide->clear();
    // AgregaProducido takes the unit of a new article from unidad_. Without this copy, a new
    // product would inherit the unit of the recipe shown before it.
    unidad_ = CbUnidad->currentIndex();
    // Called directly so that the percentage, the second name and the preview panels follow the
    // box just cleared.
    ChDivideClick();
    StProducto1->clear();
}

// GrabaCabecera stores the cost by reading this panel back, so the panel must be up to date before
// a save. The cast leaves whole currency units.
void TFArtCompuesto2::MuestraCosto()
{
    StCosto->setText(FormateaMiles(QString::number(qint64(CalculaCostoReceta(Plantilla->Trabajo())))));
}

// Shows how much each product will yield: quantity times batches, divided by the percentage when
// the recipe is split. It only changes the screen; Produce does its own calculation from the same
// fields.
void TFArtCompuesto2::MuestraProduccion()
{
    using namespace tfartcompuesto2_detail;
    LbProducto1->show();
    StProducto1->show();
    EdAProducir->setText(FormateaNumero(EdAProducir->text(), 0));
    double a = double(EnteroTexto(EdAProducir->text()));
    if (a < 1)
        EdAProducir->setText(QStringLiteral("1"));   // the preview still uses what was typed
    // A batch count below 1 counts as 1 for the preview, and the field keeps what was typed.
    qint64 b = EnteroTexto(EdTombola->text());
    if (b < 1)
        b = 1;
    const QString unidad = u' ' + NombreUnidadActual();
    // Unsplit, every unit goes to the main product, whatever percentage is stored.
    if (ChDivide->isChecked() && EnteroTexto(EdPorcentaje->text()) > 0) {
        const double p = NumeroTexto(EdPorcentaje->text(), 2);
        // The second product is worked out before a is reduced. With 10 per batch, 3 batches and
        // 40 percent, it gets 3 * 10 * 40 / 100 = 12; a then drops to 6 and the main product shows
        // 3 * 6 = 18. Swapping the two steps would take the percentage of an already reduced
        // quantity.
        StProducto2->setText(Entero(double(b) * a * p / 100) + unidad);
        a = a * (100 - p) / 100;
    } else {
        StProducto2->clear();
    }
    StProducto1->setText(Entero(double(b) * a) + unidad);
}

// Caps the percentage at 99, so the main product keeps at least 1 percent: 120 typed becomes 99.
// GrabaCabecera and Produce apply the same cap and don't depend on this handler having run.
void TFArtCompuesto2::EdPorcentajeExit()
{
    QString p = FormateaNumero(EdPorcentaje->text(), 2);
    if (NumeroTexto(p, 2) > 99)
        p = QStringLiteral("99");
    EdPorcentaje->setText(p);
    MuestraProduccion();
}

void TFArtCompuesto2::ChDivideClick()
{
    const bool divide = ChDivide->isChecked();
    EdPorcentaje->setEnabled(divide);
    EdNombre2->setEnabled(divide);
    LbProducto1->setVisible(divide);
    StProducto1->setVisible(divide);
    LbProducto2->setVisible(divide);
    StProducto2->setVisible(divide);
}

// The list position is the unit index that is stored, so the order of UnidadesMedida must match
// the indexes NombreUnidad understands.
void TFArtCompuesto2::CbUnidadChange()
{
    unidad_ = CbUnidad->currentIndex();
    StUnidad->setText(CbUnidad->currentText());
    MuestraProduccion();
}

// A new recipe may not take the code of an existing article, because AgregaProducido would find
// that article and add the product to its stock. The search uses its own cursor, so the shared
// inventory table keeps its position. An empty code passes here.
bool TFArtCompuesto2::ValidaCodigo(const QString& codigo)
{
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    if (!codigo.isEmpty() && inv.tabla.FindKey({codigo})) {
        Mensajes::Aviso(tfartcompuesto2_detail::kEnInventario);
        return false;
    }
    return true;
}

// Only assigns fields; the caller must have put the header row in insert or edit state and must
// post it afterwards.
void TFArtCompuesto2::GrabaCabecera(bool inserta)
{
    if (EnteroTexto(EdAProducir->text()) < 1)
        EdAProducir->setText(QStringLiteral("1"));
    TTable& c = Dt1->TCompuesto2;
    const auto F = [&](const char* campo) { return c.FieldByName(QLatin1String(campo)); };
    F("Codigo") = EdCodigo->text().trimmed();
    F("Tipo") = QStringLiteral("R");
    F("Nombre") = EdNombre->text();
    F("Costo").SetAsFloat(NumeroTexto(StCosto->text(), nDecimales));
    // The units are written only on insert. When modifying, the list is hidden and may stand on a
    // unit other than the stored one, which would be overwritten.
    if (inserta) {
        F("UniCmpaIdx") = CbUnidad->currentIndex();
        F("UniVtaIdx") = CbUnidad->currentIndex();
    }
    F("FactorCnv").SetAsFloat(1);
    F("AProducir") = EnteroTexto(EdAProducir->text());
    F("Tombola") = EnteroTexto(EdTombola->text());
    F("Merma").SetAsFloat(NumeroTexto(EdMerma->text(), 2));
    F("NoConcatena") = ChDivide->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // An unsplit recipe leaves both columns as they were, so a row can hold an old percentage.
    // That is why the preview and the production test the box first.
    if (ChDivide->isChecked()) {
        F("Porcentaje").SetAsFloat(std::min(NumeroTexto(EdPorcentaje->text(), 2), 99.0));
        F("Nombre2") = EdNombre2->text();
    }
    F("FecUpD") = QDate::currentDate();
}

// Books one produced article, either as a new inventory row or on top of the existing one, and
// then writes its entry in the stock card. Produce calls it inside its transaction. It leaves the
// shared inventory table indexed by Codigo, which FindKey needs.
void TFArtCompuesto2::AgregaProducido(const QString& codigo, const QString& nombre, double cantidad)
{
    TTable& inv = Dt1->TInventario;
    inv.SetIndexFieldNames(QStringLiteral("Codigo"));
    const bool existe = inv.FindKey({codigo});
    const auto F = [&](const char* campo) { return inv.FieldByName(QLatin1String(campo)); };
    EscribeFila(inv, !existe, [&] {
        if (existe) {
            // As a purchase does: the live stock gains what was made, and the
            // counted stock keeps its fraction.
            const double existencia = RedondeaCantidad(F("ExistAct").AsFloat() + cantidad);
            // With 5 in stock and 18 made, ExistAct and InvInicial both become 23. EquivDet is
            // increased separately from its own value, so 4.5 becomes 22.5.
            F("ExistAct").SetAsFloat(existencia);
            F("InvInicial").SetAsFloat(existencia);
            F("EquivDet").SetAsFloat(RedondeaCantidad(F("EquivDet").AsFloat() + cantidad));
        } else {
            F("Codigo") = codigo;
            F("Nombre") = nombre;
            F("ExistAct").SetAsFloat(cantidad);
            F("InvInicial").SetAsFloat(cantidad);
            F("EquivDet").SetAsFloat(cantidad);
            F("Unidad") = QStringLiteral("UNIDAD");
            F("CantUnidad").SetAsFloat(1);
            F("Activo") = QStringLiteral("1");
            F("UniCmpaIdx") = unidad_ < 0 ? 0 : unidad_;
            F("UniVtaIdx") = unidad_ < 0 ? 0 : unidad_;
            F("FactorCnv").SetAsFloat(1);
        }
        F("FecUpD") = RelojVenta::Hoy();
    });
    inv.Refresh();
    GrabaKardex(codigo, TextoNumero(cantidad), QStringLiteral("0"), KardexEntrada, tfartcompuesto2_detail::kCreacion);
}

// Makes the recipe on screen: it adds the finished product, or both halves of it, and then takes
// out the ingredients, all in one transaction. An exception on the way leaves before Confirma, so
// the product isn't confirmed without its ingredients.
void TFArtCompuesto2::Produce()
{
    using namespace tfartcompuesto2_detail;
    TransaccionDatos transaccion(PathDatos);
    const QString codigo = EdCodigo->text().trimmed();
    const qint64 tandas = EnteroTexto(EdTombola->text());
    const double total = NumeroTexto(EdAProducir->text(), 2) * double(tandas);
    if (ChDivide->isChecked()) {
        const double p = std::min(NumeroTexto(EdPorcentaje->text(), 2), 99.0);
        // With 10 per batch, 3 batches and 40 percent, the total is 30: 18 go to the recipe's code
        // and 12 to that code with "-1" added, so "A10" also yields "A10-1".
        AgregaProducido(codigo, EdNombre->text(), RedondeaCantidad(total * (100 - p) / 100));
        AgregaProducido(codigo + QStringLiteral("-1"), EdNombre2->text(), RedondeaCantidad(total * p / 100));
    } else {
        AgregaProducido(codigo, EdNombre->text(), RedondeaCantidad(total));
    }
    TTable& w = Plantilla->Trabajo();
    // Line quantities are per batch, so they are multiplied by the batches and not by the quantity
    // to produce: a line of 2.5 with 3 batches uses 7.5. The loop leaves the working table at its
    // end.
    for (w.First(); !w.Eof(); w.Next())
        ActualizaInvComponente(w.FieldByName(QStringLiteral("CodArt")).AsString(),
                               RedondeaCantidad(LeeCantidad(w.FieldByName(QStringLiteral("Cantidad")).AsString()) *
                                         double(tandas)));
    transaccion.Confirma();
}

bool TFArtCompuesto2::ConfirmaProduccion()
{
    const QString salto = tfartcompuesto2_detail::kSalto;
    return Mensajes::Muestra(QStringLiteral("** Atencion:") + salto + salto +
                                 QStringLiteral("Este proceso rebajara las materias primas que componen este "
                                                "producto de manera automatica.") +
                                 salto +
                                 QStringLiteral("Si desea continuar con el proceso de produccion, presione Ok, de "
                                                "lo contrario, presione abadonar."),
                             {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No, Mensajes::No) ==
           Mensajes::Ok;
}

void TFArtCompuesto2::BitReprocesarClick()
{
    // Reprocessing needs a loaded recipe and no edit in progress, because Produce reads the fields
    // and lines as they stand.
    if (Plantilla->Editando() || !BitReprocesar->isEnabled() || EdCodigo->text().trimmed().isEmpty())
        return;
    if (!ConfirmaProduccion())
        return;
    try {
        // Recipe and database errors are reported here and the form stays open; other exceptions
        // pass on to the caller. The refresh below runs after success and after a reported error
        // alike, so the inventory table shows what was really stored.
        Produce();
    } catch (const EErrorReceta& e) {
        Mensajes::Error(e.Mensaje());
    } catch (const EDatabaseError& e) {
        Mensajes::Error(QStringLiteral("No se pudo producir:\n\r") + e.mensaje());
    }
    Dt1->TInventario.Refresh();
}

void TFArtCompuesto2::Timer1Timer()
{
    // The interval is read again on each tick, so a changed setting takes effect without reopening
    // the form.
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    Plantilla->RefrescaCabecera();
}
