/*
 * Asks for a date range, a waiter and a branch, and starts the report chosen by three globals:
 * Parametro11 for the route, ModoLlamada for the report key and Parametro10 for the key within the
 * route. Elige turns these into an action and Llega tells whether that action can run. Atiende and
 * BitAceptaClick both go through this pair, so the answer given beforehand matches what accepting
 * does. The globals must be set before the dialog is built, because the constructor already uses
 * them to decide whether the waiter row is shown.
 */
#include "reports/tfselecvendedor.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "core/seleccioncodigo.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/controles.h"
#include "reports/controlesselector.h"
#include "reports/tfpreparafile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfselecvendedor_detail {

// The receipt-printer route ("Valetera"): the key in Parametro10 and the slip
// or chart it runs, by its registered name.
struct Destino {
    // The key is compared with Parametro10, and the destination is the name handed to Comandos.
    const char* clave;
    const char* destino;
};

// Several keys may share a destination. The four category and family keys all run
// "ImprimeVentasFamiliaRubro", and Parametro10 still holds the key that was asked for when it
// runs.
const Destino kValetera[] = {
    {"ComprasRubro", "ImprimeVentasFamiliaRubro"}, {"ComprasFamilia", "ImprimeVentasFamiliaRubro"},
    {"VentasRubro", "ImprimeVentasFamiliaRubro"},  {"VentasFamilia", "ImprimeVentasFamiliaRubro"},
    {"VentasVdor", "ImprimeVentasGarzon"},         {"GraficaRubro", "TFGrfVtaRubro"},
    {"GraficaFamilia", "TFGrfVtaRubro"},           {"GraficaMVta", "TFGrfProdMVentas"},
    {"CltMNivCmp", "TFGrfVtaClientes"},            {"EstVtaRubro", "TFGrfEstVtaRubro"},
};

// The screen route's forms, by the key in Parametro10.
const Destino kPantalla[] = {
    {"QrRepVdor", "TFQrVtasGarzon"},
    {"TotVentasAcu", "TFQrVtasGarzon"},
    {"DetComision", "TFComisDetaVendor"},
    {"TotVentasDet", "TFVentasDetaVendor"},
    {"ComVtasInvDetVedor", "TFQrComVtasInvDetVedor"},
    {"ComVtasInvAcuVedor", "TFComVtasInvAcuVedor"},
};

// The array is taken by reference so that its length is deduced, and one search serves both tables
// whatever their size. A key that isn't listed gives an empty string, which Elige reads as nothing
// to run.
template <size_t N>
QString Busca(const Destino (&tabla)[N], const QString& clave)
{
    for (const Destino& d : tabla)
        if (clave == QLatin1String(d.clave))
            return QString::fromLatin1(d.destino);
    return {};
}

// The four category and family reports the screen route sends to the preparer.
bool EsDePreparador(const QString& modo)
{
    // These keys are matched against ModoLlamada, unlike those of the two tables, which are
    // matched against Parametro10.
    for (const char* k : {"VentasRubro", "VentasFamilia", "ComprasRubro", "ComprasFamilia"})
        if (modo == QLatin1String(k))
            return true;
    return false;
}

bool EsCompra(const QString& clave)
{
    // Purchases are the two keys that lose the waiter row and send an empty waiter.
    return clave == QLatin1String("ComprasRubro") || clave == QLatin1String("ComprasFamilia");
}

bool EsValetera(const QString& ruta) { return ruta == QLatin1String("Valetera"); }

// Nada means that no report matches, and Llega then answers false.
enum class Accion { Nada, Preparador, Comando };

// What "A&ceptar" does for a route, report key and Parametro10, and the
// command it runs.
Accion Elige(const QString& ruta, const QString& modo, const QString& p10, QString& comando)
{
    // On the receipt-printer route Parametro10 alone decides and the report key is ignored. With
    // "VentasVdor" the command is "ImprimeVentasGarzon". This test comes first, because
    // "VentasRubro" would otherwise go to the preparer when ModoLlamada holds it too.
    if (EsValetera(ruta)) {
        comando = Busca(kValetera, p10);
        return comando.isEmpty() ? Accion::Nada : Accion::Comando;
    }
    // The preparer is tried before the screen table, and comando is left as the caller passed it,
    // since this action doesn't use it. Anything else is looked up by Parametro10, so
    // "DetComision" gives "TFComisDetaVendor".
    if (EsDePreparador(modo) || p10 == QLatin1String("Comisiones"))
        return Accion::Preparador;
    comando = Busca(kPantalla, p10);
    return comando.isEmpty() ? Accion::Nada : Accion::Comando;
}

// The key the preparer builds for: the category and family reports put
// theirs into Parametro10 first.
bool Llega(Accion a, const QString& modo, const QString& comando)
{
    switch (a) {
    case Accion::Nada: return false;
    // Elige picks the preparer for a category or family key or for "Comisiones", so a report key
    // that isn't one of the four can only mean the latter.
    case Accion::Preparador: return TFPreparaFile::Atiende(EsDePreparador(modo) ? modo : QStringLiteral("Comisiones"));
    case Accion::Comando: return Comandos::Existe(comando);
    }
    return false;
}

// The key whose rows the form shows: purchases carry no waiter.
QString ClaveDeFormulario()
{
    // Follows the same split as Elige. On the screen route with ModoLlamada at "ComprasRubro" the
    // form is laid out for purchases whatever Parametro10 holds, while on the receipt-printer
    // route Parametro10 counts.
    if (!EsValetera(Parametro11) && EsDePreparador(ModoLlamada))
        return ModoLlamada;
    return Parametro10;
}

// The lookups leave the report key as it was.
void Ayuda(const QString& tabla, QLineEdit* ed, QLabel* nombre)
{
    const QString modo = ModoLlamada;
    // The guard holds its own copy of the key and puts it back however the lookup ends, an
    // exception included. BitAceptaClick reads ModoLlamada later to choose the report.
    const auto vuelve = qScopeGuard([modo] { ModoLlamada = modo; });
    EligeCodigoSeleccion(tabla, 1, ed, nombre);
    ed->setFocus();
}

const QString kTodosGarzones = QStringLiteral("** Todos los Garzones **");
const QString kTodosLocales = QStringLiteral("** Todos los locales");

}  // namespace tfselecvendedor_detail

bool TFSelecVendedor::Atiende(const QString& modo)
{
    using namespace tfselecvendedor_detail;
    QString ruta, clave, p10;
    // An equals sign marks a list of assignments. "Parametro10=VentasVdor|Parametro11=Valetera"
    // gives the key "VentasVdor" on the receipt-printer route, so the answer depends on whether
    // "ImprimeVentasGarzon" is registered. Names other than the three tested are skipped, and the
    // globals themselves are not touched.
    if (modo.contains(u'=')) {
        for (const QString& a : modo.split(u'|', Qt::SkipEmptyParts)) {
            // The value is everything after the first equals sign, so it may contain further ones.
            const QString campo = a.section(u'=', 0, 0), valor = a.section(u'=', 1);
            if (campo == QLatin1String("Parametro10"))
                p10 = valor;
            else if (campo == QLatin1String("Parametro11"))
                ruta = valor;
            else if (campo == QLatin1String("ModoLlamada"))
                clave = valor;
        }
    } else {
        // With a bare key the route and Parametro10 stay empty, so only the four category and
        // family keys can lead to a report.
        clave = modo;   // the menu's screen reports name their key
    }
    QString comando;
    const Accion a = Elige(ruta, clave, p10, comando);
    return Llega(a, clave, comando);
}

TFSelecVendedor::TFSelecVendedor(QWidget* parent) : QDialog(parent)
{
    using namespace tfselecvendedor_detail;
    setObjectName(QStringLiteral("FSelecVendedor"));
    setWindowTitle(QStringLiteral("Seleccion de datos"));
    auto* raiz = new QVBoxLayout(this);
    auto* r = new QGridLayout;
    // The helper fills grid rows 0 and 1 and sets both edit pointers, so the waiter row starts at
    // 2.
    FilasFechasSelector(r, this, EdFecDesde, EdFecHasta);
    LbVendedor = new QLabel(QStringLiteral("Garzon:"), this);
    LbVendedor->setObjectName(QStringLiteral("LbVendedor"));
    r->addWidget(LbVendedor, 2, 0);
    EdVendedor = EditControl(this, "EdVendedor", 6);
    r->addWidget(EdVendedor, 2, 1);
    SpB7 = LupaControl(this, "SpB7");
    r->addWidget(SpB7, 2, 2);
    StNomVendedor = PanelControl(this, "StNomVendedor", 240, kTodosGarzones);
    r->addWidget(StNomVendedor, 2, 3);
    r->addWidget(new QLabel(QStringLiteral("Local Venta"), this), 3, 0);
    EdLocal = EditControl(this, "EdLocal", 10);
    r->addWidget(EdLocal, 3, 1);
    SpF8 = LupaControl(this, "SpF8");
    r->addWidget(SpF8, 3, 2);
    StLocal = PanelControl(this, "StLocal", 240, kTodosLocales);
    r->addWidget(StLocal, 3, 3);
    r->setColumnStretch(3, 1);
    raiz->addLayout(r);

    auto* abajo = new QHBoxLayout;
    Bandera = new QLabel(this);
    Bandera->setObjectName(QStringLiteral("Bandera"));
    Bandera2 = new QLabel(this);
    Bandera2->setObjectName(QStringLiteral("Bandera2"));
    for (QLabel* b : {Bandera, Bandera2}) {
        b->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
        b->setToolTip(QStringLiteral("AVT"));
        b->hide();
        abajo->addWidget(b);
    }
    St1 = AvisoSeleccionando(this, abajo);
    Animacion = new QProgressBar(this);
    Animacion->setObjectName(QStringLiteral("Animacion"));
    // A range from 0 to 0 makes the bar a busy indicator without a percentage, as the length of
    // the run isn't known.
    Animacion->setRange(0, 0);
    Animacion->setMaximumWidth(80);
    Animacion->setTextVisible(false);
    Animacion->hide();
    abajo->addWidget(Animacion);
    abajo->addStretch();
    BotonesSelector(this, abajo, BitAcepta, "BitAcepta", QStringLiteral("A&ceptar"), BitCancelar, "BitCancelar",
                    QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(abajo);

    AlPulsar(BitAcepta, this, &TFSelecVendedor::BitAceptaClick);
    AlPulsar(BitCancelar, this, &TFSelecVendedor::BitCancelarClick);
    AlPulsar(SpB7, this, &TFSelecVendedor::SpB7Click);
    AlPulsar(SpF8, this, &TFSelecVendedor::SpF8Click);
    connect(EdVendedor, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdVendedorExit(); }); });
    connect(EdLocal, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdLocalExit(); }); });
    connect(EdFecDesde, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecDesdeExit(); }); });
    connect(EdFecHasta, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecHastaExit(); }); });
    // Enter on the waiter goes straight to the accept button and passes over the branch, so the
    // usual run needs one code and two keystrokes. The other edits move to the next control.
    connect(EdVendedor, &QLineEdit::returnPressed, this, [this] { BitAcepta->setFocus(); });
    for (QLineEdit* e : {EdFecDesde, EdFecHasta, EdLocal})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // The two buttons are watched as well, so the function keys and Escape still work once the
    // focus has reached them. The list type is spelled out because edits and buttons have no
    // common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{EdFecDesde, EdFecHasta, EdVendedor, EdLocal, BitAcepta, BitCancelar})
        w->installEventFilter(this);
    EjecutaProtegido([this] { FormCreate(); });
}

void TFSelecVendedor::FormCreate()
{
    using namespace tfselecvendedor_detail;
    // The purchase reports carry no waiter: the row goes.
    compras_ = EsCompra(ClaveDeFormulario());
    // compras_ is worked out once, at construction, and later decides the first focus, the waiter
    // lookup and the waiter slot. Changing the key on a dialog already built doesn't bring the row
    // back.
    if (compras_)
        for (QWidget* w : std::initializer_list<QWidget*>{LbVendedor, EdVendedor, SpB7, StNomVendedor})
            w->hide();
    // The size is taken after the row is hidden, so the window closes up around what is left.
    adjustSize();
    setFixedSize(size());
}

void TFSelecVendedor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSelecVendedor::FormActivate()
{
    // Scope 0 is the starting state, with Parametro29 empty and both flags hidden, so a scope
    // chosen in an earlier dialog does not carry over.
    alcance_ = 0;
    Parametro29.clear();
    Bandera->hide();
    Bandera2->hide();
    // Both ends of the range start at the date kept in the general parameters under "FechaApta",
    // not at the clock's date.
    const QString fecha = ValidaFecha(CampoPGenerales(QStringLiteral("FechaApta")));
    EdFecDesde->setText(fecha);
    EdFecHasta->setText(fecha);
    // On a purchase report the waiter edit is hidden and could not take the focus.
    if (compras_)
        EdFecDesde->setFocus();
    else
        EdVendedor->setFocus();
}

void TFSelecVendedor::EdFecDesdeExit() { EdFecDesde->setText(ValidaFecha(EdFecDesde->text())); }
void TFSelecVendedor::EdFecHastaExit() { EdFecHasta->setText(ValidaFecha(EdFecHasta->text())); }

void TFSelecVendedor::EdVendedorExit()
{
    using namespace tfselecvendedor_detail;
    const QString codigo = EdVendedor->text().trimmed();
    // No code means every waiter, and spaces alone count as no code.
    if (codigo.isEmpty()) {
        EdVendedor->clear();
        StNomVendedor->setText(kTodosGarzones);
        return;
    }
    CursorPropio t(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    if (t.tabla.FindKey({codigo})) {
        // The field takes the code as the table stores it, so the report filters by that form and
        // not by what was typed.
        EdVendedor->setText(t.tabla.FieldByName(QStringLiteral("Codigo")).AsString());
        StNomVendedor->setText(t.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
    }
}

// The result matters to BitAceptaClick, which stops when it is false. An empty branch stands for
// all of them.
bool TFSelecVendedor::EdLocalExit()
{
    using namespace tfselecvendedor_detail;
    if (EdLocal->text().trimmed().isEmpty())
        EdLocal->clear();
    return ValidaCodigoSeleccion(EdLocal, StLocal, QStringLiteral("Locales"), kTodosLocales,
                                 QStringLiteral("Codigo de Local, no encontrado en archivo de Locales. . ."),
                                 CodigoRecortado);
}

void TFSelecVendedor::SpB7Click()
{
    // The test is needed although the button is hidden for purchases, because F7 in the event
    // filter calls this method directly.
    if (!compras_)
        tfselecvendedor_detail::Ayuda(QStringLiteral("Vendedores"), EdVendedor, StNomVendedor);
}

void TFSelecVendedor::SpF8Click() { tfselecvendedor_detail::Ayuda(QStringLiteral("Locales"), EdLocal, StLocal); }

void TFSelecVendedor::CambiaAlcance()
{
    // Steps 1, 2, 3 and back to 1: from the initial 0, 0 % 3 + 1 is 1, and from 3, 3 % 3 + 1 is 1
    // again. Step 1 puts "AVT" in Parametro29 and shows one flag, step 2 puts "AVT2" and shows
    // both, and step 3 empties the slot and hides them. Only FormActivate returns it to 0.
    alcance_ = alcance_ % 3 + 1;
    Parametro29 = alcance_ == 1 ? QStringLiteral("AVT") : alcance_ == 2 ? QStringLiteral("AVT2") : QString();
    Bandera->setVisible(alcance_ != 3);
    Bandera2->setVisible(alcance_ == 2);
    BitAcepta->setFocus();
}

bool TFSelecVendedor::eventFilter(QObject* objeto, QEvent* e)
{
    // The cast to QKeyEvent holds only for key events, so the type is tested first. Returning true
    // keeps a handled key from the control that has the focus.
    if (e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Escape: BitCancelarClick(); return true;
        case Qt::Key_F7: EjecutaProtegido([this] { SpB7Click(); }); return true;
        case Qt::Key_F8: EjecutaProtegido([this] { SpF8Click(); }); return true;
        case Qt::Key_F9: CambiaAlcance(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFSelecVendedor::BitCancelarClick() { reject(); }

void TFSelecVendedor::BitAceptaClick()
{
    using namespace tfselecvendedor_detail;
    // A branch typed and not yet left is checked as leaving the field would.
    if (!EdLocalExit())
        return;
    // The button stays off during the run, so a second press can't start the report again. The
    // guard below turns it back on.
    BitAcepta->setEnabled(false);
    St1->show();
    Animacion->show();
    St1->repaint();
    // Kept because the preparer branch may overwrite Parametro10. If "VentasRubro" stayed there,
    // the next run would no longer see the key the caller had set.
    const QString p10 = Parametro10;
    const auto fin = qScopeGuard([this, p10] {
        // The caller's key again, so the same entry works on the next run.
        Parametro10 = p10;
        St1->hide();
        Animacion->hide();
        BitAcepta->setEnabled(true);
    });
    Parametro1 = ValidaFecha(EdFecDesde->text());
    Parametro2 = ValidaFecha(EdFecHasta->text());
    // The checked dates go back into the edits, so the screen shows the range the report uses.
    EdFecDesde->setText(Parametro1);
    EdFecHasta->setText(Parametro2);
    Parametro4 = compras_ ? QString() : EdVendedor->text().trimmed();
    Parametro21 = EdLocal->text().trimmed();
    QString comando;
    const Accion a = Elige(Parametro11, ModoLlamada, Parametro10, comando);
    // The slots are already written here, but nothing is opened for an unknown key or an
    // unregistered command, and the guard still restores the dialog.
    if (!Llega(a, ModoLlamada, comando))
        return;
    if (a == Accion::Preparador) {
        // The category and family reports hand over their key through Parametro10. For
        // "Comisiones" the slot already holds the right word, since that is how Elige came to
        // choose the preparer.
        if (!EsValetera(Parametro11) && EsDePreparador(ModoLlamada))
            Parametro10 = ModoLlamada;
        MuestraForma<TFPreparaFile>();
    } else {
        Comandos::Ejecuta(comando);
    }
}
