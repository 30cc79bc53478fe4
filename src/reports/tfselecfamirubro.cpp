/*
 * Narrows a stock, margin or sales report to one category and one family, then starts it. A
 * constant table maps report keys to a destination and to the extra values it needs, and both
 * Atiende and BtOkClick read it, so a key is offered and run by the same rule. Input passes from
 * the edits into the global Parametro slots, which are the link with the reports, together with
 * TituloInforme. ModoLlamada must hold the key before the dialog is built, because the
 * constructor's call to FormCreate already picks the visible groups by it.
 */
#include "reports/tfselecfamirubro.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/seleccioncodigo.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/controles.h"
#include "reports/controlesselector.h"
#include "reports/tfpreparafile.h"
#include "reports/tfprodymargenes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfselecfamirubro_detail {

// Preparador opens TFPreparaFile, Forma runs a registered command named by the row, and Margenes
// opens TFProdyMargenes directly.
enum class Destino { Preparador, Forma, Margenes };

// One row of "&Ok."'s dispatch: where the key goes, the title it sets and
// whether it passes the three stock options (sale unit, sale price, only
// products with stock) as "1".
struct Fila {
    // The text members default to an empty string and not to null, because BtOkClick tests them by
    // reading their first character. A row added here has to keep that.
    const char* modo;
    Destino destino;
    const char* forma = "";     // class name of a report form or chart
    const char* titulo = "";    // TituloInforme; empty: left as it is
    bool opciones = false;
    const char* parametro2 = "";
    bool csv = false;           // the CSV notice before the report
    bool fechas = false;        // the date range into Parametro11 and Parametro12
};

// A trailing field left out takes its default, so {"Fisico", Destino::Preparador} sets no title,
// no options and no dates. The initialisers go by position, so a new member of Fila belongs at the
// end, or the rows shift their values. No row turns on both opciones and fechas, since both write
// Parametro11 and Parametro12.
const Fila kFilas[] = {
    {"LstArticulos", Destino::Preparador, "", "Informe de Stock de Productos Valorizados", true},
    {"ValorPrecioVenta", Destino::Forma, "TFLstInvValPrecioVta", "Valorizacion de Inventario x Precio Venta", true},
    {"Valorizacion", Destino::Forma, "TFLstInvValCostoVta", "Valorizacion de Inventario x Valor Costo", true},
    {"Fisico", Destino::Preparador},
    {"LstPlatProdRcta", Destino::Preparador, "", "", true},
    {"CostoVenta", Destino::Preparador},
    {"StockActMateria", Destino::Preparador},
    {"ProdMargenes", Destino::Margenes},
    {"ProdBajoMargen", Destino::Margenes},
    {"SobreMaximo", Destino::Preparador, "", "Productos Sobre el Maximo", false, "Maximo"},
    {"DebajoMinimo", Destino::Preparador, "", "Productos por debajo del Minimo", false, "Minimo"},
    {"StockActual", Destino::Forma, "TFQrStockActual", "Informe de Stock Actual", false, "", true},
    {"CeroRotacion", Destino::Forma, "TFGrfCeroRotacion", "", false, "", false, true},
    {"Familias", Destino::Preparador, "", "", false, "", false, true},
    {"Rubros", Destino::Preparador, "", "", false, "", false, true},
};

// The match is exact and case-sensitive. The pointer returned refers into the constant table, so
// the caller neither owns nor frees it, and null means the key has no row.
const Fila* Busca(const QString& modo)
{
    for (const Fila& f : kFilas)
        if (modo == QLatin1String(f.modo))
            return &f;
    return nullptr;
}

// The keys that only fill the slots: the lookups' print buttons and the
// products-and-recipes menu entry.
bool SoloParametros(const QString& modo)
{
    return modo == QLatin1String("Articulos") || modo == QLatin1String("ProdRecetas");
}

bool Llega(const Fila& f)
{
    // The question depends on the destination: "Fisico" asks the preparer whether it handles that
    // key, while "StockActual" asks whether the command "TFQrStockActual" is registered. The
    // margins screen is linked in directly, so it needs no lookup.
    switch (f.destino) {
    case Destino::Preparador: return TFPreparaFile::Atiende(QString::fromLatin1(f.modo));
    case Destino::Forma: return Comandos::Existe(QString::fromLatin1(f.forma));
    case Destino::Margenes: return true;
    }
    return false;
}

// A typed code looked up in its master: found shows its name, unknown is
// refused and cleared, so the report then covers every code.
bool VerificaCodigo(QLineEdit* ed, QLabel* nombre, const QString& tabla, const QString& todos, const QString& aviso)
{
    // A field holding only spaces is emptied first, so it counts as no filter and not as an
    // unknown code.
    if (ed->text().trimmed().isEmpty())
        ed->clear();
    return ValidaCodigoSeleccion(ed, nombre, tabla, todos, aviso, CodigoRecortado | BorraDesconocido);
}

// The same text is the panel's first content and the one passed to the code check, so a field
// without a code reads alike in both cases.
const QString kTodosRubros = QStringLiteral("** Todos los Rubros **");
const QString kTodasFamilias = QStringLiteral("** Todas las Familias **");

}  // namespace tfselecfamirubro_detail

bool TFSelecFamiRubro::Atiende(const QString& modo)
{
    using namespace tfselecfamirubro_detail;
    // These keys have no row in kFilas, so they must be answered before the table is searched, or
    // they would come out as not handled.
    if (SoloParametros(modo))
        return true;
    const Fila* f = Busca(modo);
    return f && Llega(*f);
}

// Builds the widgets for every key and hides the two optional groups, so the handlers can read any
// edit without asking which report is running.
TFSelecFamiRubro::TFSelecFamiRubro(QWidget* parent) : QDialog(parent)
{
    using namespace tfselecfamirubro_detail;
    setObjectName(QStringLiteral("FSelecFamiRubro"));
    setWindowTitle(QStringLiteral("Seleccion de Rubro/Familia"));
    auto* raiz = new QVBoxLayout(this);
    auto* r = new QGridLayout;
    r->addWidget(new QLabel(QStringLiteral("Rubro:"), this), 0, 0);
    EdRubro = EditControl(this, "EdRubro", 15);
    r->addWidget(EdRubro, 0, 1);
    SpRubro = LupaControl(this, "SpRubro");
    r->addWidget(SpRubro, 0, 2);
    StDspRubro = PanelControl(this, "StDspRubro", 260, kTodosRubros);
    r->addWidget(StDspRubro, 0, 3);
    r->addWidget(new QLabel(QStringLiteral("Familia:"), this), 1, 0);
    EdFamilia = EditControl(this, "EdFamilia", 15);
    r->addWidget(EdFamilia, 1, 1);
    SpFamilia = LupaControl(this, "SpFamilia");
    r->addWidget(SpFamilia, 1, 2);
    StDspFamilia = PanelControl(this, "StDspFamilia", 260, kTodasFamilias);
    r->addWidget(StDspFamilia, 1, 3);
    r->setColumnStretch(3, 1);
    raiz->addLayout(r);

    GrupoFechas = new QGroupBox(this);
    GrupoFechas->setObjectName(QStringLiteral("GrupoFechas"));
    auto* f = new QGridLayout(GrupoFechas);
    // The helper creates both date edits and sets the two member pointers, so it has to run before
    // the connections below use them.
    FilasFechasSelector(f, GrupoFechas, EdFecDesde, EdFecHasta);
    f->setColumnStretch(2, 1);
    raiz->addWidget(GrupoFechas);
    GrupoFechas->hide();

    GrupoRotacion = new QGroupBox(this);
    GrupoRotacion->setObjectName(QStringLiteral("GrupoRotacion"));
    auto* g = new QHBoxLayout(GrupoRotacion);
    g->addWidget(new QLabel(QStringLiteral("Ventas menores o iguales a:"), GrupoRotacion));
    EdRotacion = EditControl(GrupoRotacion, "EdRotacion", 6);
    // The threshold starts at 0, so an untouched field asks for products with no sales.
    EdRotacion->setText(QStringLiteral("0"));
    EdRotacion->setMaximumWidth(70);
    g->addWidget(EdRotacion);
    g->addWidget(new QLabel(QStringLiteral("Productos"), GrupoRotacion));
    g->addStretch();
    raiz->addWidget(GrupoRotacion);
    GrupoRotacion->hide();

    St1 = AvisoSeleccionando(this, raiz);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BotonesSelector(this, botones, BtOk, "BtOk", QStringLiteral("&Ok."), Button2, "Button2",
                    QStringLiteral("&Abandona"), QStyle::SP_DialogCloseButton);
    raiz->addLayout(botones);

    AlPulsar(BtOk, this, &TFSelecFamiRubro::BtOkClick);
    AlPulsar(Button2, this, &TFSelecFamiRubro::Button2Click);
    AlPulsar(SpRubro, this, &TFSelecFamiRubro::SpRubroClick);
    AlPulsar(SpFamilia, this, &TFSelecFamiRubro::SpFamiliaClick);
    connect(EdRubro, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdRubroExit(); }); });
    connect(EdFamilia, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFamiliaExit(); }); });
    connect(EdFecDesde, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecDesdeExit(); }); });
    connect(EdFecHasta, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecHastaExit(); }); });
    // Enter moves on to the next control, and the event filter gives these five edits their
    // Escape, F7 and F8 keys.
    for (QLineEdit* e : {EdRubro, EdFamilia, EdFecDesde, EdFecHasta, EdRotacion}) {
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        e->installEventFilter(this);
    }
    // This comes last because FormCreate shows the groups and fixes the window size, which needs
    // the finished layout.
    EjecutaProtegido([this] { FormCreate(); });
}

void TFSelecFamiRubro::FormCreate()
{
    // The rotation chart is the one key that needs the sales threshold, and it takes a date range
    // as well. The size is fixed after the groups are shown, so the window has room for them.
    if (ModoLlamada == QLatin1String("CeroRotacion")) {
        GrupoFechas->show();
        GrupoRotacion->show();
    }
    adjustSize();
    setFixedSize(size());
}

void TFSelecFamiRubro::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSelecFamiRubro::FormActivate()
{
    const QString hoy = EscribeFechaCorta(RelojVenta::Hoy());
    EdFecDesde->setText(hoy);
    EdFecHasta->setText(hoy);
    // These two keys get their date range here, after FormCreate has already fixed the size
    // without it.
    if (ModoLlamada == QLatin1String("Familias") || ModoLlamada == QLatin1String("Rubros")) {
        GrupoFechas->show();
        // setFixedSize had made the minimum and maximum equal, so both limits are lifted first.
        // Otherwise adjustSize could not grow the window to fit the dates.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        adjustSize();
        setFixedSize(size());
    }
    Parametro1.clear();
    Parametro2.clear();
    EdRubro->setFocus();
}

bool TFSelecFamiRubro::EdRubroExit()
{
    using namespace tfselecfamirubro_detail;
    return VerificaCodigo(EdRubro, StDspRubro, QStringLiteral("Rubros"), kTodosRubros,
                          QStringLiteral("Codigo de Rubro, no encontrado en archivo. Verifique."));
}

bool TFSelecFamiRubro::EdFamiliaExit()
{
    using namespace tfselecfamirubro_detail;
    return VerificaCodigo(EdFamilia, StDspFamilia, QStringLiteral("Familias"), kTodasFamilias,
                          QStringLiteral("Codigo de Familia, no encontrado en archivo. Verifique."));
}

void TFSelecFamiRubro::EdFecDesdeExit() { EdFecDesde->setText(ValidaFecha(EdFecDesde->text())); }
void TFSelecFamiRubro::EdFecHastaExit() { EdFecHasta->setText(ValidaFecha(EdFecHasta->text())); }

void TFSelecFamiRubro::SpRubroClick()
{
    AyudaCodigoSeleccion(QStringLiteral("Rubros"), EdRubro, StDspRubro);
}

void TFSelecFamiRubro::SpFamiliaClick()
{
    AyudaCodigoSeleccion(QStringLiteral("Familias"), EdFamilia, StDspFamilia);
}

bool TFSelecFamiRubro::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // The lookup keys work from the code and threshold edits. In the date edits F7 and F8 pass
        // on to the base class.
        const bool codigos = objeto == EdRubro || objeto == EdFamilia || objeto == EdRotacion;
        if (tecla == Qt::Key_Escape) {
            // Escape takes the same path as the button, so Parametro10 also ends as "No". The base
            // dialog's own handling would reject without setting it.
            Button2Click();
            return true;
        }
        if (codigos && tecla == Qt::Key_F7) {
            EjecutaProtegido([this] { SpRubroClick(); });
            return true;
        }
        if (codigos && tecla == Qt::Key_F8) {
            EjecutaProtegido([this] { SpFamiliaClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFSelecFamiRubro::Button2Click()
{
    // "No" tells the two endings apart, since BtOkClick leaves "0" in this slot.
    Parametro10 = QStringLiteral("No");
    reject();
}

void TFSelecFamiRubro::BtOkClick()
{
    using namespace tfselecfamirubro_detail;
    // A code typed and not yet left is checked as leaving the field would: an
    // unknown one is refused and cleared, and the report covers every code.
    EdRubroExit();
    EdFamiliaExit();
    // All twelve slots restart at "0", so nothing from an earlier run reaches this report. With no
    // filters typed, "Fisico" ends with Parametro1 and Parametro6 empty and the other ten at "0",
    // while "SobreMaximo" also has "Maximo" in Parametro2.
    for (QString* p : {&Parametro1, &Parametro2, &Parametro3, &Parametro4, &Parametro5, &Parametro6, &Parametro7,
                       &Parametro8, &Parametro9, &Parametro10, &Parametro11, &Parametro12})
        *p = QStringLiteral("0");
    BtOk->setEnabled(false);
    St1->show();
    // repaint draws the notice at once. A queued update would wait for the event loop, which this
    // handler may not reach before the report starts.
    St1->repaint();
    // The guard undoes the busy state on each of the returns below as well as at the normal end.
    const auto fin = qScopeGuard([this] {
        St1->hide();
        BtOk->setEnabled(true);
    });
    Parametro1 = EdRubro->text().trimmed();
    Parametro6 = EdFamilia->text().trimmed();
    // A copy is kept because ModoLlamada is global and a screen opened from here could change it.
    const QString modo = ModoLlamada;
    const Fila* f = Busca(modo);
    // The slot-only keys stop here with the category and family already written, which is all they
    // ask for.
    if (!f)
        return;
    if (*f->titulo)
        TituloInforme = QString::fromLatin1(f->titulo);
    if (f->opciones)
        Parametro9 = Parametro11 = Parametro12 = QStringLiteral("1");
    if (*f->parametro2)
        Parametro2 = QString::fromLatin1(f->parametro2);
    if (f->fechas) {
        // The dates are checked again in case one was typed and its field not yet left.
        Parametro11 = ValidaFecha(EdFecDesde->text());
        Parametro12 = ValidaFecha(EdFecHasta->text());
    }
    if (modo == QLatin1String("CeroRotacion"))
        Parametro4 = EdRotacion->text();
    // The slots and the title are set by now even when the destination can't be reached. In that
    // case nothing opens.
    if (!Llega(*f))
        return;
    switch (f->destino) {
    case Destino::Preparador:
        MuestraForma<TFPreparaFile>();
        break;
    case Destino::Margenes:
        MuestraForma<TFProdyMargenes>();
        break;
    case Destino::Forma:
        // Of the rows, "StockActual" alone asks for this notice, and the path shown ends in
        // "/StockActual.CSV" under the export folder.
        if (f->csv)
            Mensajes::Informa(QStringLiteral("Si lo desea, puede abrir este informe con Excel,") +
                              QStringLiteral("\n\r") + QStringLiteral("desde la ubicacion: ") + PathExportar +
                              QStringLiteral("/") + modo + QStringLiteral(".CSV"));
        Comandos::Ejecuta(QString::fromLatin1(f->forma));
        break;
    }
}
