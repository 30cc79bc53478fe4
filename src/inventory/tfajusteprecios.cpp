/*
 * Collects a category and family filter, up to three prices to change and a way of calculating
 * them, then runs AjustaPrecios and shows how many rows were read and changed. Ticking a price
 * enables its row of value and sign. Fields are checked when they are left, and BitAceptaClick
 * repeats those checks before it fills CriterioPrecios, so the job works on codes and values as
 * they stand at that moment. The adjustment runs in the same call as the click, and the dialog's
 * counters are updated from its step callback.
 */
#include "inventory/tfajusteprecios.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "inventory/procesosinventario.h"
#include "inventory/seleccionstock.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfajusteprecios_detail {

// Leaving a category or family field: its name, or the refusal of a code
// the table lacks.
bool VerificaCodigo(QLineEdit* campo, QLabel* nombre, const QString& tabla, const QString& todos,
                    const QString& aviso)
{
    const QString codigo = campo->text().trimmed();
    if (codigo.isEmpty()) {
        nombre->setText(todos);
        return true;
    }
    CursorPropio c(PathDatos, tabla, QStringLiteral("Codigo"));
    if (c.tabla.FindKey({codigo})) {
        nombre->setText(c.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return true;
    }
    Mensajes::Aviso(aviso);
    campo->clear();
    nombre->setText(todos);
    campo->setFocus();
    return false;
}

// Opens the lookup form and takes its answer through globals: TablaHelp says what to list,
// CodigoHelp and NombreHelp bring back the choice.
void Busca(const QString& tabla, QLineEdit* campo, QLabel* nombre)
{
    TablaHelp = tabla;
    HelpConMantencion = 0;
    HelpIndicador = 1;
    // Cleared first because an empty CodigoHelp afterwards is the only sign that nothing was
    // chosen; a code left by an earlier lookup would be taken as the new choice. In that case the
    // field and its name stay as they were.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        campo->setText(CodigoHelp);
        nombre->setText(NombreHelp);
    }
    campo->setFocus();
}

}  // namespace tfajusteprecios_detail

TFAjustePrecios::TFAjustePrecios(QWidget* parent) : QDialog(parent)
{
    using namespace tfajusteprecios_detail;
    setObjectName(QStringLiteral("FAjustePrecios"));
    setWindowTitle(QStringLiteral("Ajustes de Precios"));
    auto* raiz = new QVBoxLayout(this);
    auto* filtro = new QGridLayout;
    // Empty codes are every category and every family.
    CreaRubroFamilia(filtro, 0, this, QStringLiteral("Selecciona Rubro"), QStringLiteral("Selecciona Familia"), 240);
    EdRubro->setFixedWidth(110);
    EdFamilia->setFixedWidth(110);
    StRubro->setText(kTodosRubros);
    StFamilia->setText(kTodasFamilias);
    filtro->setColumnStretch(3, 1);
    raiz->addLayout(filtro);

    auto* medio = new QHBoxLayout;
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Productos:"), this);
    auto* tv = new QVBoxLayout(tipo);
    RbTodos = new QRadioButton(QStringLiteral("Todos"), tipo);
    RbTodos->setObjectName(QStringLiteral("RbTodos"));
    RbTodos->setChecked(true);
    tv->addWidget(RbTodos);
    medio->addWidget(tipo);
    auto* aplica = new QGroupBox(QStringLiteral("Aplicar a:"), this);
    auto* apv = new QVBoxLayout(aplica);
    for (int k = 0; k < 3; ++k) {
        ChPrecio[k] = new QCheckBox(QStringLiteral("Precio %1").arg(k + 1), aplica);
        ChPrecio[k]->setObjectName(QStringLiteral("ChPrecio%1").arg(k + 1));
        apv->addWidget(ChPrecio[k]);
    }
    medio->addWidget(aplica);
    auto* base = new QGroupBox(QStringLiteral("Base Calculo por"), this);
    auto* bv = new QVBoxLayout(base);
    // The three bases share the group box as parent, and Qt lets only one radio button of a parent
    // be on. Percentage is the starting choice.
    RbPorcentaje = new QRadioButton(QStringLiteral("Aumento/Disminucion porcentual precio"), base);
    RbPorcentaje->setObjectName(QStringLiteral("RbPorcentaje"));
    RbPorcentaje->setToolTip(RbPorcentaje->text());
    RbPorcentaje->setChecked(true);
    RbPesos = new QRadioButton(QStringLiteral("Aumento/Disminucion en Pesos"), base);
    RbPesos->setObjectName(QStringLiteral("RbPesos"));
    RbPesos->setToolTip(QStringLiteral("Agrega o quita  monto en pesos al vaor actual"));
    RbFijo = new QRadioButton(QStringLiteral("Precio de venta fijo"), base);
    RbFijo->setObjectName(QStringLiteral("RbFijo"));
    RbFijo->setToolTip(QStringLiteral("Asigna Precio de venta fijo"));
    bv->addWidget(RbPorcentaje);
    bv->addWidget(RbPesos);
    bv->addWidget(RbFijo);
    medio->addWidget(base, 1);
    raiz->addLayout(medio);

    auto* valores = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        valores->addWidget(new QLabel(QStringLiteral("Precio %1:").arg(k + 1), this), k, 0);
        EdPrecio[k] = new QLineEdit(QStringLiteral("0"), this);
        EdPrecio[k]->setObjectName(QStringLiteral("EdPrecio%1").arg(k + 1));
        EdPrecio[k]->setAlignment(Qt::AlignRight);
        EdPrecio[k]->setFixedWidth(110);
        // Sends the Enter key of this field to eventFilter, which moves the focus on.
        EdPrecio[k]->installEventFilter(this);
        valores->addWidget(EdPrecio[k], k, 1);
        LbPorcentaje[k] = new QLabel(QStringLiteral("%"), this);
        valores->addWidget(LbPorcentaje[k], k, 2);
        // Each row's own "+" / "-" choice.
        auto* signo = new QWidget(this);
        auto* sh = new QHBoxLayout(signo);
        sh->setContentsMargins(0, 0, 0, 0);
        // Radio buttons with the same parent exclude one another, so each row needs its own signo
        // widget. With the dialog as their parent, picking "-" for price 1 would switch off the
        // signs of prices 2 and 3.
        RbMas[k] = new QRadioButton(QStringLiteral("+"), signo);
        RbMas[k]->setObjectName(QStringLiteral("RbMas%1").arg(k + 1));
        RbMas[k]->setChecked(true);
        RbMenos[k] = new QRadioButton(QStringLiteral("-"), signo);
        RbMenos[k]->setObjectName(QStringLiteral("RbMenos%1").arg(k + 1));
        sh->addWidget(RbMas[k]);
        sh->addWidget(RbMenos[k]);
        valores->addWidget(signo, k, 3);
        // Enables or disables a whole row. k and signo are captured by value because the lambda
        // outlives this pass of the loop.
        const auto fila = [this, k, signo](bool activa) {
            EdPrecio[k]->setEnabled(activa);
            LbPorcentaje[k]->setEnabled(activa);
            signo->setEnabled(activa);
        };
        // Called once by hand: the check box starts unticked and toggled is emitted only on a
        // change, so the row would otherwise start enabled.
        fila(false);
        connect(ChPrecio[k], &QCheckBox::toggled, this, fila);
        connect(EdPrecio[k], &QLineEdit::editingFinished, this, [this, k] { EjecutaProtegido([this, k] { EdPrecioExit(k); }); });
    }
    valores->setColumnStretch(4, 1);
    raiz->addLayout(valores);

    auto* pie = new QGridLayout;
    StProcesa = new QLabel(QStringLiteral("Procesando. Registro . . ."), this);
    StLeidos = new QLabel(QStringLiteral("0"), this);
    StLeidos->setObjectName(QStringLiteral("StLeidos"));
    StModifica = new QLabel(QStringLiteral("Registros Modificados. . ."), this);
    StModificados = new QLabel(QStringLiteral("0"), this);
    StModificados->setObjectName(QStringLiteral("StModificados"));
    pie->addWidget(StProcesa, 0, 0);
    pie->addWidget(StLeidos, 0, 1);
    pie->addWidget(StModifica, 1, 0);
    pie->addWidget(StModificados, 1, 1);
    pie->setColumnStretch(2, 1);
    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    // A QPushButton inside a QDialog is autoDefault unless told otherwise. The check boxes have no
    // event filter here, so Enter on one of them reaches the dialog and could press this button
    // and start the price change.
    BitAcepta->setAutoDefault(false);
    BitAbandona = new QPushButton(QStringLiteral("&Abandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    BitAbandona->setAutoDefault(false);
    pie->addWidget(BitAcepta, 1, 3);
    pie->addWidget(BitAbandona, 1, 4);
    raiz->addLayout(pie);

    EdRubro->installEventFilter(this);
    EdFamilia->installEventFilter(this);
    connect(EdRubro, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdRubroExit(); }); });
    connect(EdFamilia, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFamiliaExit(); }); });
    AlPulsar(SpRubro, this, &TFAjustePrecios::SpRubroClick);
    AlPulsar(SpFamilia, this, &TFAjustePrecios::SpFamiliaClick);
    // Changing the base emits toggled twice, once for the button going off and once for the one
    // coming on. BaseClick only derives visibility from the current state, so running it twice
    // does no harm.
    for (QRadioButton* b : {RbPorcentaje, RbPesos, RbFijo})
        connect(b, &QRadioButton::toggled, this, [this](bool) { BaseClick(); });
    AlPulsar(BitAcepta, this, &TFAjustePrecios::BitAceptaClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 420);
    setFixedSize(size());
}

void TFAjustePrecios::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

bool TFAjustePrecios::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Moving the focus makes the field emit editingFinished, which runs its check. As the
            // key is consumed, the line edit does not see Enter itself and so does not emit the
            // signal a second time for it.
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_F8 && (objeto == EdRubro || objeto == EdFamilia)) {
            EjecutaProtegido([this] { SpFamiliaClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFAjustePrecios::FormActivate()
{
    // Unticking a price that was on also disables its row through toggled. The values typed in the
    // rows are not reset here.
    for (int k = 0; k < 3; ++k)
        ChPrecio[k]->setChecked(false);
    for (QLabel* l : {StProcesa, StLeidos, StModifica, StModificados})
        l->hide();
    EdFamilia->setFocus();
}

bool TFAjustePrecios::EdRubroExit()
{
    return tfajusteprecios_detail::VerificaCodigo(EdRubro, StRubro, QStringLiteral("Rubros"),
                                                  kTodosRubros,
                                                  QStringLiteral("Codigo de Rubro, no encontrado en archivo. Verifique."));
}

bool TFAjustePrecios::EdFamiliaExit()
{
    return tfajusteprecios_detail::VerificaCodigo(EdFamilia, StFamilia, QStringLiteral("Familias"),
                                                  kTodasFamilias,
                                                  QStringLiteral("Codigo de Familia, no encontrado en archivo. Verifique."));
}

// Formats the value of row k to two decimals and, for a percentage, limits it to 100, so 250 is
// shown as 100. PrecioAjustado applies the same limit, but here the user sees the figure that will
// be used.
void TFAjustePrecios::EdPrecioExit(int k)
{
    QString v = FormateaNumero(EdPrecio[k]->text(), 2);
    if (RbPorcentaje->isChecked() && NumeroTexto(v, 2) > 100)
        v = QStringLiteral("100");
    EdPrecio[k]->setText(v);
}

void TFAjustePrecios::SpRubroClick() { tfajusteprecios_detail::Busca(QStringLiteral("Rubros"), EdRubro, StRubro); }
void TFAjustePrecios::SpFamiliaClick()
{
    tfajusteprecios_detail::Busca(QStringLiteral("Familias"), EdFamilia, StFamilia);
}

void TFAjustePrecios::BaseClick()
{
    // A fixed price replaces the old one, so a sign has no meaning. The hidden buttons keep their
    // state and it is still passed on in suma, which PrecioAjustado does not read for Fijo.
    const bool signos = !RbFijo->isChecked();
    for (int k = 0; k < 3; ++k) {
        LbPorcentaje[k]->setVisible(signos);
        RbMas[k]->setVisible(signos);
        RbMenos[k]->setVisible(signos);
    }
}

void TFAjustePrecios::BitAceptaClick()
{
    StLeidos->setText(QStringLiteral("0"));
    StModificados->setText(QStringLiteral("0"));
    for (QLabel* l : {StProcesa, StLeidos, StModifica, StModificados})
        l->show();
    BitAcepta->setEnabled(false);
    BitAbandona->setEnabled(false);
    // Gives both buttons back on every way out: the early returns below, an exception from the
    // adjustment and the normal end. It has to be set up before the first return.
    const auto fin = qScopeGuard([this] {
        BitAcepta->setEnabled(true);
        BitAbandona->setEnabled(true);
    });
    // Without a ticked price the job would rewrite no price and yet stamp FecUpD on the rows that
    // meet the filter, so it stops here.
    if (!ChPrecio[0]->isChecked() && !ChPrecio[1]->isChecked() && !ChPrecio[2]->isChecked()) {
        Mensajes::Aviso(QStringLiteral("Debe seleccionar tipo de precio para aplicar calculo."));
        ChPrecio[0]->setFocus();
        return;
    }
    // The codes as they stand (a code typed and not yet checked is checked now).
    if (!EdRubroExit() || !EdFamiliaExit())
        return;
    CriterioPrecios c;
    c.rubro = EdRubro->text().trimmed();
    c.familia = EdFamilia->text().trimmed();
    // Percentage is what remains when neither of the other two buttons is on.
    c.base = RbFijo->isChecked() ? BasePrecio::Fijo : RbPesos->isChecked() ? BasePrecio::Pesos : BasePrecio::Porcentaje;
    for (int k = 0; k < 3; ++k) {
        // Checked again because the base may have changed since the field was left: 500 typed as
        // pesos and then switched to percentage becomes 100 here, before the value is read below.
        EdPrecioExit(k);
        c.aplica[k] = ChPrecio[k]->isChecked();
        c.valor[k] = NumeroTexto(EdPrecio[k]->text(), 2);
        c.suma[k] = RbMas[k]->isChecked();
    }
    int leidos = 0;
    AvanceProceso a;
    // leidos is captured by reference, which holds because AjustaPrecios calls this only while it
    // runs, within this function. maximo is left unset, as there is no bar to size.
    a.paso = [this, &leidos] {
        ++leidos;
        // Refreshes the counter on rows 1, 51, 101 and so on, so that painting does not slow the
        // walk.
        if (leidos % 50 == 1) {
            StLeidos->setText(FormateaMiles(QString::number(leidos)));
            // The walk does not go back to the event loop between rows, so the label is painted at
            // once; a plain update would wait until the end.
            StLeidos->repaint();
        }
    };
    const ResultadoPrecios r = AjustaPrecios(c, a);
    // The totals come from the result, because the counter may lag: after 120 rows it still shows
    // 101. An exception skips these lines and the success message.
    StLeidos->setText(FormateaMiles(QString::number(r.leidos)));
    StModificados->setText(FormateaMiles(QString::number(r.modificados)));
    Mensajes::Informa(QStringLiteral("Proceso Finalizado con Exito . . ."));
    BitAbandona->setFocus();
}
