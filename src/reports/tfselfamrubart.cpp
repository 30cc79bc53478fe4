/*
 * Asks for a year, a code and two comparison flags, and runs the seasonal chart command with them.
 * The key in Parametro10 is read again at each step: it picks the label, the table the code is
 * looked up in and whether a code is asked for at all, so it must be set before the dialog is
 * shown and stay unchanged while it is open. Leaving a field checks or rewrites its text.
 * BitAceptaClick repeats those checks, writes Parametro1 to Parametro4 and only then runs the
 * command, which takes no arguments here.
 */
#include "reports/tfselfamrubart.h"

#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/seleccioncodigo.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "reports/controlesselector.h"
#include "reports/grafico.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfselfamrubart_detail {

const QString kNoSeleccionado = QStringLiteral("** No seleccionado **");

// The comparison is exact, case included. A key added here also needs its branch in FormActivate
// and EdFamRubExit: without one it would be labelled as a category yet looked up among the sale
// products.
bool EsClave(const QString& modo)
{
    return modo == QLatin1String("EstVtaRubro") || modo == QLatin1String("EstVtaFamilia") ||
           modo == QLatin1String("EstVtaArticul") || modo == QLatin1String("EstVtaNetas");
}

}  // namespace tfselfamrubart_detail

bool TFSelFamRubArt::Atiende(const QString& modo)
{
    // The menu hands over its entry's slot assignments
    // ("Parametro10=EstVtaRubro|Parametro11=Valetera"); others the key itself.
    QString clave = modo;
    if (modo.contains(u'=')) {
        // A list without Parametro10 must end as an empty key, which EsClave refuses. If the slot
        // is assigned twice, the last assignment counts.
        clave.clear();
        for (const QString& a : modo.split(u'|', Qt::SkipEmptyParts))
            if (a.section(u'=', 0, 0) == QLatin1String("Parametro10"))
                clave = a.section(u'=', 1);
    }
    // A known key is still refused while the chart's command is not registered, so the menu does
    // not open a selector that leads nowhere.
    return tfselfamrubart_detail::EsClave(clave) && Comandos::Existe(QStringLiteral("TFGrfEstVtaRubro"));
}

TFSelFamRubArt::TFSelFamRubArt(QWidget* parent) : QDialog(parent)
{
    using namespace tfselfamrubart_detail;
    setObjectName(QStringLiteral("FSelFamRubArt"));
    setWindowTitle(QStringLiteral("Estacionalidad de la Venta"));
    auto* raiz = new QVBoxLayout(this);
    auto* encabezado = new QLabel(QStringLiteral("Seleccione o ingrese codigo de articulo a evaluar."), this);
    encabezado->setObjectName(QStringLiteral("LbEncabezado"));
    raiz->addWidget(encabezado);
    auto* r = new QGridLayout;
    r->addWidget(new QLabel(QStringLiteral("Año:"), this), 0, 0);
    EdAno = new QLineEdit(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaxLength(4);
    EdAno->setMaximumWidth(70);
    r->addWidget(EdAno, 0, 1);
    LbFamRub = new QLabel(QStringLiteral("Rubro:"), this);
    LbFamRub->setObjectName(QStringLiteral("LbFamRub"));
    r->addWidget(LbFamRub, 1, 0);
    EdFamRub = new QLineEdit(this);
    EdFamRub->setObjectName(QStringLiteral("EdFamRub"));
    EdFamRub->setMaxLength(15);
    r->addWidget(EdFamRub, 1, 1);
    SpFamilia = new QToolButton(this);
    SpFamilia->setObjectName(QStringLiteral("SpFamilia"));
    SpFamilia->setText(QStringLiteral("..."));
    // A click on the button leaves the focus in EdFamRub, so a half-typed code is not checked by
    // EdFamRubExit before the lookup opens.
    SpFamilia->setFocusPolicy(Qt::NoFocus);
    r->addWidget(SpFamilia, 1, 2);
    StDspFamilia = new QLabel(QStringLiteral("** No seleccionada **"), this);
    StDspFamilia->setObjectName(QStringLiteral("StDspFamilia"));
    StDspFamilia->setFrameShape(QFrame::Panel);
    StDspFamilia->setFrameShadow(QFrame::Sunken);
    StDspFamilia->setMinimumWidth(260);
    r->addWidget(StDspFamilia, 1, 3);
    r->setColumnStretch(3, 1);
    raiz->addLayout(r);
    ChbAnoAnt1 = new QCheckBox(QStringLiteral("Comparar con año anterior (1)"), this);
    ChbAnoAnt1->setObjectName(QStringLiteral("ChbAnoAnt1"));
    ChbAnoAnt2 = new QCheckBox(QStringLiteral("Comparar con año anterior (2)"), this);
    ChbAnoAnt2->setObjectName(QStringLiteral("ChbAnoAnt2"));
    raiz->addWidget(ChbAnoAnt1);
    raiz->addWidget(ChbAnoAnt2);
    St1 = AvisoSeleccionando(this, raiz);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BotonesSelector(this, botones, BitAcepta, "BitAcepta", QStringLiteral("A&ceptar"), BitCancelar, "BitCancelar",
                    QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(botones);

    AlPulsar(BitAcepta, this, &TFSelFamRubArt::BitAceptaClick);
    AlPulsar(BitCancelar, this, &TFSelFamRubArt::BitCancelarClick);
    AlPulsar(SpFamilia, this, &TFSelFamRubArt::SpFamiliaClick);
    // The signal comes on Enter as well as on losing the focus, so the check can run more than
    // once for one entry and has to stay repeatable.
    connect(EdFamRub, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFamRubExit(); }); });
    connect(EdAno, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdAnoExit(); }); });
    for (QLineEdit* e : {EdAno, EdFamRub}) {
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        e->installEventFilter(this);
    }
    // The width is at least 520 and the height is the layout's own: a hint of 430 x 210 becomes
    // 520 x 210. The size is fixed before FormActivate hides the code row, so the window does not
    // shrink with it.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

void TFSelFamRubArt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSelFamRubArt::FormActivate()
{
    const QString clave = Parametro10;
    if (clave == QLatin1String("EstVtaFamilia"))
        LbFamRub->setText(QStringLiteral("Familia:"));
    else if (clave == QLatin1String("EstVtaArticul"))
        LbFamRub->setText(QStringLiteral("Articulo:"));
    else
        LbFamRub->setText(QStringLiteral("Rubro:"));
    // Net sales are charted without a code, so the whole code row is hidden and BitAceptaClick
    // skips its checks.
    const bool conCodigo = clave != QLatin1String("EstVtaNetas");
    // The list's type is spelled out because the four pointers are of different classes and no
    // common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{LbFamRub, EdFamRub, SpFamilia, StDspFamilia})
        w->setVisible(conCodigo);
    EdAno->setText(QString::number(RelojVenta::Hoy().year()));
    EdAno->setFocus();
}

void TFSelFamRubArt::EdAnoExit() { EdAno->setText(FormateaNumero(EdAno->text(), 0)); }

// Returns false only for a code that is not found, after emptying the field and taking the focus
// back. An empty field is accepted here, so the user can move on without a code; BitAceptaClick is
// what demands one.
bool TFSelFamRubArt::EdFamRubExit()
{
    using namespace tfselfamrubart_detail;
    const QString codigo = EdFamRub->text().trimmed();
    if (codigo.isEmpty()) {
        EdFamRub->clear();
        StDspFamilia->setText(kNoSeleccionado);
        return true;
    }
    const QString clave = Parametro10;
    // The sale products are the fallback; only the category and family keys replace the table and
    // its message.
    QString tabla = TablaProductosVenta();
    QString aviso = QStringLiteral("Codigo de Producto, no encontrado en archivo. Verifique.");
    if (clave == QLatin1String("EstVtaRubro")) {
        tabla = QStringLiteral("Rubros");
        aviso = QStringLiteral("Codigo de Rubro, no encontrado en archivo. Verifique.");
    } else if (clave == QLatin1String("EstVtaFamilia")) {
        tabla = QStringLiteral("Familias");
        aviso = QStringLiteral("Codigo de Familia, no encontrado en archivo. Verifique.");
    }
    CursorPropio t(PathDatos, tabla, QStringLiteral("Codigo"));
    if (t.tabla.FindKey({codigo})) {
        // A sale product's name is left as the lookup showed it.
        if (tabla == QLatin1String("Rubros") || tabla == QLatin1String("Familias"))
            StDspFamilia->setText(t.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return true;
    }
    Mensajes::Aviso(aviso);
    // With the field emptied, a second run of this check takes the empty branch above and ends
    // without repeating the message.
    EdFamRub->clear();
    StDspFamilia->setText(kNoSeleccionado);
    EdFamRub->setFocus();
    return false;
}

// Any key other than the category and family ones opens the "ICompuesto" lookup. A code picked
// here is still checked by EdFamRubExit on accepting.
void TFSelFamRubArt::SpFamiliaClick()
{
    const QString clave = Parametro10;
    AyudaCodigoSeleccion(clave == QLatin1String("EstVtaRubro")     ? QStringLiteral("Rubros")
                         : clave == QLatin1String("EstVtaFamilia") ? QStringLiteral("Familias")
                                                                   : QStringLiteral("ICompuesto"),
                         EdFamRub, StDspFamilia);
}

bool TFSelFamRubArt::eventFilter(QObject* objeto, QEvent* e)
{
    // Only keys pressed in EdFamRub are handled. Returning true stops the key here; otherwise Esc
    // would go on to QDialog and reject a second time.
    if (e->type() == QEvent::KeyPress && objeto == EdFamRub) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Escape) {
            BitCancelarClick();
            return true;
        }
        if (tecla == Qt::Key_F8) {
            EjecutaProtegido([this] { SpFamiliaClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFSelFamRubArt::BitCancelarClick() { reject(); }

void TFSelFamRubArt::BitAceptaClick()
{
    using namespace tfselfamrubart_detail;
    const QString clave = Parametro10;
    const bool conCodigo = clave != QLatin1String("EstVtaNetas");
    if (conCodigo) {
        // A code typed and not yet left is checked as leaving the field would.
        if (!EdFamRubExit())
            return;
        // EdFamRubExit lets an empty field pass, so the missing code has to be caught separately.
        if (EdFamRub->text().trimmed().isEmpty()) {
            Mensajes::Aviso(QStringLiteral("Codigo debe ser ingresado. Verifique."));
            StDspFamilia->setText(kNoSeleccionado);
            EdFamRub->setFocus();
            return;
        }
    }
    // The year field may not have been left yet, so its rewriting is applied before the text is
    // read.
    EdAnoExit();
    BitAcepta->setEnabled(false);
    St1->show();
    // repaint draws the notice at once; show alone would wait for the event loop, to which this
    // method has not yet returned.
    St1->repaint();
    // Hides the notice and frees the button on every way out from here, an exception from the
    // command included. It stands after the early returns, which have nothing to undo.
    const auto fin = qScopeGuard([this] {
        St1->hide();
        BitAcepta->setEnabled(true);
    });
    // The chart gets the year as its first of January: 2024 with "/" as separator gives
    // "01/01/2024". Day and month are both 01, so their order does not matter.
    Parametro1 = QStringLiteral("01") + SeparadorFecha + QStringLiteral("01") + SeparadorFecha +
                 RellenaCeros(EdAno->text(), 4);
    Parametro2 = ChbAnoAnt1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    Parametro3 = ChbAnoAnt2->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The slots are global, so for net sales this one is emptied; a code left by an earlier run
    // would otherwise reach the chart.
    Parametro4 = conCodigo ? EdFamRub->text().trimmed() : QString();
    if (Comandos::Existe(QStringLiteral("TFGrfEstVtaRubro")))
        Comandos::Ejecuta(QStringLiteral("TFGrfEstVtaRubro"));
}
