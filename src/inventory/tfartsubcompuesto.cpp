/*
 * Builds the sub-recipe screen on top of PlantillaReceta, which runs the editing cycle, while this
 * form supplies the header controls, the line loader and the cost. The constructor describes the
 * tables and columns in a Config, creates the template from it, lays out the controls and then
 * links the form with Enlaza. Header values pass between the edits and the shared table
 * Dt1->TSubCompuesto through CargaCabecera and GrabaCabecera. Article lines go into the template's
 * work table through CargaArticuloSub, and MuestraCosto adds that table up. A timer keeps asking
 * the template to refresh the header.
 */
#include "inventory/tfartsubcompuesto.h"

#include "core/campocodigo.h"
#include "core/datos.h"
#include "core/globales.h"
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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfartsubcompuesto_detail {

// Wide enough for what DSubCompuesto holds.
const char* const kDefinicion =
    "Codigo     :C:15:0:CodArt     :C:20:0:Nombre     :C:50:0:Cantidad   :C:15:0:Unidad     :C:10:0:"
    "Impresora  :C:08:0:Costo      :C:06:0:ExistAct   :C:06:0:Imprime    :C:01:0:";

}  // namespace tfartsubcompuesto_detail

TFArtSubCompuesto::TFArtSubCompuesto(QWidget* parent) : QDialog(parent)
{
    using namespace tfartsubcompuesto_detail;
    setObjectName(QStringLiteral("FArtSubCompuesto"));
    setWindowTitle(QStringLiteral("Mantencion de Sub-Recetas"));
    PintaFondo(this, ColorBgr(ColorForma1));

    PlantillaReceta::Config config;
    config.cabecera = &Dt1->TSubCompuesto;
    config.tablaLineas = QStringLiteral("DSubCompuesto");
    config.definicion = QString::fromLatin1(kDefinicion);
    config.columnasLineas = {{QStringLiteral("CodArt"), QStringLiteral("Codigo ")},
                             {QStringLiteral("Nombre"), QStringLiteral("Nombre ")},
                             {QStringLiteral("Cantidad"), QStringLiteral("Cantidad ")},
                             {QStringLiteral("Unidad"), QStringLiteral("Unidad")}};
    config.camposLinea = {{QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                          {QStringLiteral("Unidad"), QStringLiteral("Unidad")},
                          {QStringLiteral("Imprime"), QStringLiteral("Imprime")}};
    config.soloDigitos = false;
    config.pideBodega = false;
    config.modoEleccion = QStringLiteral("S");
    config.modoF1 = QStringLiteral("M");
    // The configuration must be complete before this line, and everything after it that lays out
    // the sheet, the lines or the buttons goes through Plantilla.
    Plantilla = new PlantillaReceta(this, config);

    QVBoxLayout* v = Plantilla->HojaEditor(this, QStringLiteral("Sub-Recetas"));
    QWidget* hoja = v->parentWidget();
    auto* g = new QGridLayout;
    FilasCodigoNombre(g, hoja, EdCodigo, EdNombre, 50, 3);
    CreaRubroFamilia(g, 2, hoja, QStringLiteral("Selecciona Rubro"), QStringLiteral("Selecciona Familia"), 180);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    QHBoxLayout* pie = Plantilla->Lineas(v, hoja);
    StCosto = PlantillaReceta::PanelCosto(pie, hoja, QStringLiteral("Costo:"));
    pie->addStretch();
    Plantilla->BotonesLineas(pie);

    Plantilla->Enlaza(this);
    // The cost is shown when a sub-recipe is loaded, not as lines change.
    Plantilla->despuesDeCargar = [this] {
        // While a recipe is being edited, a reload of the lines leaves the cost label as it was.
        if (!Plantilla->Editando())
            MuestraCosto();
    };
    Plantilla->cargaLinea = [this](const QString& c, const QString& q, const QString& u) {
        return CargaArticuloSub(c, q, u);
    };

    AlPulsar(SpRubro, this, &TFArtSubCompuesto::SpRubroClick);
    AlPulsar(SpFamilia, this, &TFArtSubCompuesto::SpFamiliaClick);
    AlSalirEditable(EdRubro, this, [this] { EdRubroExit(); });
    AlSalirEditable(EdFamilia, this, [this] { EdFamiliaExit(); });
    // F6 opens the Rubro help and F7 the Familia help from either of those two edits. Returning
    // false reports the key as not handled, which is the answer for other keys and for EdCodigo
    // and EdNombre, although they are watched too.
    auto* teclas = new TeclasForma(this, [this](QWidget* c, int t) {
        if (c != EdRubro && c != EdFamilia)
            return false;
        if (t == Qt::Key_F6)
            SpRubroClick();
        else if (t == Qt::Key_F7)
            SpFamiliaClick();
        else
            return false;
        return true;
    });
    teclas->Vigila({EdCodigo, EdNombre, EdRubro, EdFamilia});

    Timer1 = TimerForma(this, [this] { Timer1Timer(); });

    resize(900, 600);
    setFixedSize(size());
}

TFArtSubCompuesto::~TFArtSubCompuesto() = default;

void TFArtSubCompuesto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFArtSubCompuesto::FormActivate()
{
    Plantilla->FormActivate();
    // A refresh interval of zero or less would make the timer fire without pause, so it is
    // replaced by 1000 ms.
    Timer1->start(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
}

// Switches the header between browsing and editing. The read-only state of EdCodigo is not set
// here, only its style is reset. The focus goes to the code when adding and to the name when
// changing an existing sub-recipe.
void TFArtSubCompuesto::Estado(bool editando, bool agrega)
{
    for (QLineEdit* e : {EdNombre, EdRubro, EdFamilia})
        e->setReadOnly(!editando);
    SpRubro->setEnabled(editando);
    SpFamilia->setEnabled(editando);
    if (!editando)
        EdCodigo->setStyleSheet(QString());
    if (editando)
        (agrega ? EdCodigo : EdNombre)->setFocus();
}

// Fills the header from the current row. With a closed or empty table the edits are left blank and
// both name labels show "?", without any lookup in TRubros or TFamilias.
void TFArtSubCompuesto::CargaCabecera()
{
    TTable& c = Dt1->TSubCompuesto;
    const bool hay = c.Active() && !c.IsEmpty();
    const auto texto = [&](const char* campo) { return hay ? CampoTexto(c, QString::fromLatin1(campo)) : QString(); };
    EdCodigo->setText(texto("Codigo"));
    EdNombre->setText(texto("Nombre"));
    EdRubro->setText(texto("Rubro"));
    EdFamilia->setText(texto("Familia"));
    StRubro->setText(hay ? BuscaNombreCodigo(texto("Rubro"), &Dt1->TRubros) : QStringLiteral("?"));
    StFamilia->setText(hay ? BuscaNombreCodigo(texto("Familia"), &Dt1->TFamilias) : QStringLiteral("?"));
}

void TFArtSubCompuesto::MuestraCosto()
{
    // The cast drops the decimals without rounding: a cost of 1234.9 is shown as 1234, with the
    // thousands formatting applied afterwards.
    StCosto->setText(FormateaMiles(QString::number(qint64(CalculaCostoReceta(Plantilla->Trabajo())))));
}

// EdCodigo is not cleared here either.
void TFArtSubCompuesto::LimpiaCabecera()
{
    // Rubro and Familia stay those of the sub-recipe shown.
    EdNombre->clear();
}

// Only assigns the fields of the current row: the caller must already have put the table in insert
// or edit mode, and must post the row afterwards. Code, Rubro and Familia are trimmed because they
// serve as keys; the name is kept as typed. Every header written here gets Tipo "R".
void TFArtSubCompuesto::GrabaCabecera(bool inserta)
{
    TTable& c = Dt1->TSubCompuesto;
    c.FieldByName(QStringLiteral("Codigo")) = EdCodigo->text().trimmed();
    c.FieldByName(QStringLiteral("Tipo")) = QStringLiteral("R");
    c.FieldByName(QStringLiteral("Nombre")) = EdNombre->text();
    c.FieldByName(QStringLiteral("Rubro")) = EdRubro->text().trimmed();
    c.FieldByName(QStringLiteral("Familia")) = EdFamilia->text().trimmed();
    c.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
}

// Returns false, adding no line, when the code is empty or is not in Inventario. The lookup uses
// its own cursor, so a shared Inventario table is not moved. The name comes from the article,
// while the unit is the one passed in.
bool TFArtSubCompuesto::CargaArticuloSub(const QString& codigo, const QString& cantidad, const QString& unidad)
{
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    if (codigo.isEmpty() || !inv.tabla.FindKey({codigo}))
        return false;
    const QString nombre = inv.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    Plantilla->SumaLinea(codigo, LeeCantidad(cantidad), [&](TTable& w) {
        w.FieldByName(QStringLiteral("Nombre")) = nombre;
        w.FieldByName(QStringLiteral("Unidad")) = unidad;
    });
    return true;
}

// The Rubro and Familia handlers come in pairs over the same two helpers, one for leaving the edit
// and one for the help list. Each call must pass the constant, edit and label of the same field,
// or a name from one list would appear beside the other's code.
void TFArtSubCompuesto::EdRubroExit() { SaleCampoCodigo(kCodigosRubros, EdRubro, StRubro); }

void TFArtSubCompuesto::EdFamiliaExit() { SaleCampoCodigo(kCodigosFamilias, EdFamilia, StFamilia); }

void TFArtSubCompuesto::SpRubroClick() { AyudaCampoCodigo(kCodigosRubros, EdRubro, StRubro); }

void TFArtSubCompuesto::SpFamiliaClick() { AyudaCampoCodigo(kCodigosFamilias, EdFamilia, StFamilia); }

void TFArtSubCompuesto::Timer1Timer()
{
    // The interval is read again on every tick, so a change to IntervaloRefresco takes effect
    // without reopening the screen.
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    Plantilla->RefrescaCabecera();
}
