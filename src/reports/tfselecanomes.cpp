/*
 * Starts a monthly report for the key in ModoLlamada: a year and a month are turned into the
 * global Parametro slots in the form that key expects, and the report is then launched. The
 * constructor reads the key to decide which extra fields show, so ModoLlamada has to be set before
 * the dialog is built. The lookups trade values with TFHelpTablas through shared globals.
 * btAceptaClick first writes the slots common to every key, then lets the key's own branch
 * overwrite some of them, and only then opens a form or runs a registered command.
 */
#include "reports/tfselecanomes.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/controles.h"
#include "reports/informesgastos.h"
#include "reports/tfpreparafile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfselecanomes_detail {

// Calendar order matters, because the combo index is read as the month minus one: "MAYO" sits at
// index 4 and is reported as month 5.
const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO ", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
                              "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// Atiende and btAceptaClick both consult this list through EsDePreparador, so a key added here is
// announced as handled and sent to TFPreparaFile at the same time.
const char* const kPreparador[] = {"Comisiones", "Propinas", "RankingProd", "GastosCheMesDet", "GastosCheMesAcu",
                                   "GastosCheVcto", "VentaMensual", "GastosCajaAcum", "ClientesMesas", "CtasCtes",
                                   "DoctosPago", "PropDocumen", "PMPArticulo"};

bool EsDePreparador(const QString& modo) { return EsClaveDe(modo, kPreparador); }

// Keys whose report form belongs to another subsystem, by class name.
QString Destino(const QString& modo)
{
    static const QHash<QString, QString> destinos{{QStringLiteral("MovInvSegVta"), QStringLiteral("TFQrMovVtaSegCmo")},
                                                  {QStringLiteral("MovInvSegCmpa"), QStringLiteral("TFQrMovVtaSegCmpa")},
                                                  {QStringLiteral("MovVtaMens"), QStringLiteral("TFQrMovVtaMens")}};
    // An unlisted key yields an empty string, which btAceptaClick reads as having nothing to run.
    return destinos.value(modo);
}

}  // namespace tfselecanomes_detail

bool TfSelecAnoMes::Atiende(const QString& modo)
{
    using namespace tfselecanomes_detail;
    // This key is in neither table because btAceptaClick opens its form directly, so it has to be
    // accepted before the tables are asked.
    if (modo == QLatin1String("Anticipos"))
        return true;
    return AtiendeSelector(modo, EsDePreparador(modo), Destino(modo));
}

// Every row is created whatever the key and the unneeded ones are hidden afterwards, so the
// handlers can use any field without testing for null.
TfSelecAnoMes::TfSelecAnoMes(QWidget* parent) : QDialog(parent)
{
    using namespace tfselecanomes_detail;
    setObjectName(QStringLiteral("fSelecAnoMes"));
    setWindowTitle(QStringLiteral("Seleccion de rango"));
    auto* raiz = new QVBoxLayout(this);
    auto* r = new QGridLayout;
    r->addWidget(new QLabel(QStringLiteral("Ano:"), this), 0, 0);
    EdAno = new QLineEdit(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaxLength(4);
    r->addWidget(EdAno, 0, 1);
    cbMes = new QComboBox(this);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    for (const char* m : kMeses)
        cbMes->addItem(QString::fromLatin1(m));
    r->addWidget(cbMes, 0, 2, 1, 2);
    LbLocal = new QLabel(QStringLiteral("Cajero:"), this);
    EdLocal = new QLineEdit(this);
    EdLocal->setObjectName(QStringLiteral("EdLocal"));
    EdLocal->setMaxLength(6);
    SpF9 = new QToolButton(this);
    SpF9->setObjectName(QStringLiteral("SpF9"));
    SpF9->setText(QStringLiteral("..."));
    StLocal = PanelControl(this, "StLocal", 180, QStringLiteral("** Todos los Cajeros"));
    r->addWidget(LbLocal, 1, 0);
    r->addWidget(EdLocal, 1, 1);
    r->addWidget(SpF9, 1, 2);
    r->addWidget(StLocal, 1, 3);
    LbArticulo = new QLabel(QStringLiteral("Articulo:"), this);
    EdArticulo = new QLineEdit(this);
    EdArticulo->setObjectName(QStringLiteral("EdArticulo"));
    EdArticulo->setMaxLength(20);
    SpFamilia = new QToolButton(this);
    SpFamilia->setObjectName(QStringLiteral("SpFamilia"));
    SpFamilia->setText(QStringLiteral("..."));
    StDspFamilia = PanelControl(this, "StDspFamilia", 180, QStringLiteral("** No seleccionada **"));
    r->addWidget(LbArticulo, 2, 0);
    r->addWidget(EdArticulo, 2, 1);
    r->addWidget(SpFamilia, 2, 2);
    r->addWidget(StDspFamilia, 2, 3);
    raiz->addLayout(r);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    btAcepta = new QPushButton(QStringLiteral("Ok."), this);
    btAcepta->setObjectName(QStringLiteral("btAcepta"));
    btAcepta->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BtAbandona = new QPushButton(QStringLiteral("Salir"), this);
    BtAbandona->setObjectName(QStringLiteral("BtAbandona"));
    BtAbandona->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton* b : {btAcepta, BtAbandona}) {
        // Push buttons in a QDialog are auto-default, and Enter in a field would then press one.
        // With that off, Enter only moves the focus to btAcepta through the returnPressed
        // connection below.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    const bool cajero = ModoLlamada == QLatin1String("GastosCajaAcum");
    const bool articulo = ModoLlamada == QLatin1String("RankingProd") || ModoLlamada == QLatin1String("PMPArticulo");
    for (QWidget* w : std::initializer_list<QWidget*>{LbLocal, EdLocal, SpF9, StLocal})
        w->setVisible(cajero);
    for (QWidget* w : std::initializer_list<QWidget*>{LbArticulo, EdArticulo, SpFamilia, StDspFamilia})
        w->setVisible(articulo);

    AlPulsar(btAcepta, this, &TfSelecAnoMes::btAceptaClick);
    connect(BtAbandona, &QPushButton::clicked, this, &QDialog::reject);
    AlPulsar(SpF9, this, &TfSelecAnoMes::SpF9Click);
    AlPulsar(SpFamilia, this, &TfSelecAnoMes::SpFamiliaClick);
    // editingFinished comes both on Enter and on loss of focus. The lambda drops the bool result,
    // so a refusal acts only through its message and the returned focus.
    connect(EdAno, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdAnoExit(); }); });
    connect(EdLocal, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdLocalExit(); }); });
    for (QLineEdit* e : {EdAno, EdLocal})
        connect(e, &QLineEdit::returnPressed, this, [this] { btAcepta->setFocus(); });
    // F9 in the cashier field opens its lookup.
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), EdLocal, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f9, &QShortcut::activated, this, [this] { EjecutaProtegido([this] { SpF9Click(); }); });
    // The size is taken after the rows are hidden, since hidden widgets do not count in the
    // layout's size hint; fixing it earlier would leave blank space.
    adjustSize();
    setFixedSize(size());
}

void TfSelecAnoMes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TfSelecAnoMes::FormActivate()
{
    // The starting period comes from the general parameter FechaApta, not from the system clock. A
    // date in March 2024 shows 2024 and selects index 2.
    const QDate d = LeeFechaCorta(ValidaFecha(CampoPGenerales(QStringLiteral("FechaApta"))));
    EdAno->setText(QString::number(d.year()));
    cbMes->setCurrentIndex(d.month() - 1);
    btAcepta->setFocus();
}

bool TfSelecAnoMes::EdAnoExit()
{
    EdAno->setText(ExtraeDigitos(EdAno->text()));
    // toInt gives 0 for an empty text, so a blank year is refused like any year before 2009; 2009
    // itself passes.
    if (EdAno->text().toInt() < 2009) {
        Mensajes::Aviso(QStringLiteral("Ano ingresado invalido. Verifique"));
        EdAno->setFocus();
        return false;
    }
    return true;
}

bool TfSelecAnoMes::EdLocalExit()
{
    const QString codigo = EdLocal->text();
    // An empty code is a valid answer meaning every cashier, so it is settled before the table is
    // opened.
    if (codigo.isEmpty()) {
        StLocal->setText(QStringLiteral("** Todos los Cajeros"));
        return true;
    }
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    if (v.tabla.FindKey({codigo})) {
        StLocal->setText(v.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return true;
    }
    Mensajes::Aviso(QStringLiteral("Codigo de Cajero, no encontrado en archivo de Empleados. . ."));
    EdLocal->setFocus();
    return false;
}

void TfSelecAnoMes::SpF9Click()
{
    TablaHelp = QStringLiteral("Vendedores");
    HelpIndicador = 1;
    HelpConMantencion = 1;
    // Cleared first so that a code left by an earlier lookup is not taken for a choice; still
    // empty afterwards means nothing was picked.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdLocal->setText(CodigoHelp);
        // setText does not emit editingFinished, so the name is filled in here instead of waiting
        // for EdLocalExit.
        StLocal->setText(NombreHelp);
    }
    EdLocal->setFocus();
}

void TfSelecAnoMes::SpFamiliaClick()
{
    // The two keys that show this field search different help tables: "PMPArticulo" uses Articulos
    // and "RankingProd" uses ICompuesto.
    TablaHelp = ModoLlamada == QLatin1String("PMPArticulo") ? QStringLiteral("Articulos") : QStringLiteral("ICompuesto");
    HelpIndicador = 1;
    HelpConMantencion = 0;
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdArticulo->setText(CodigoHelp);
        StDspFamilia->setText(NombreHelp);
    }
    EdArticulo->setFocus();
}

// Slots are global and outlive the dialog, so the shared ones are rewritten on each click before
// the key's branch adjusts them. The dialog is not closed here, which lets the user run another
// period.
void TfSelecAnoMes::btAceptaClick()
{
    using namespace tfselecanomes_detail;
    const QString ano = EdAno->text();
    const int mes = cbMes->currentIndex() + 1;
    const QString nombreMes = ObtieneNombreMes(mes);
    // isVisibleTo tests the field's own hidden state relative to the dialog, so keys without the
    // article row pass an empty article.
    const QString articulo = EdArticulo->isVisibleTo(this) ? EdArticulo->text() : QString();
    Parametro10 = ano;
    Parametro22 = QString::number(mes);
    Parametro12 = articulo;
    Parametro28 = nombreMes + QStringLiteral(" - ") + ano;
    Parametro1 = articulo;
    const QString m = ModoLlamada;
    const QString sep = SeparadorFecha;
    if (m == QLatin1String("RankingProd")) {
        // The month becomes a range of two dates, replacing the article in Parametro1; the article
        // stays in Parametro12. With "/" as separator, March 2024 starts at 01/3/2024, the month
        // having no leading zero.
        Parametro1 = QStringLiteral("01") + sep + QString::number(mes) + sep + ano;
        Parametro2 = CuentaDiasMes(ano, QString::number(mes)) + sep + QString::number(mes) + sep + ano;
    } else if (m == QLatin1String("GastosCheMesDet")) {
        Parametro28 = QStringLiteral("Detallado ") + nombreMes + QStringLiteral(" - ") + ano;
    } else if (m == QLatin1String("GastosCheMesAcu")) {
        Parametro28 = QStringLiteral("Acumulado ") + nombreMes + QStringLiteral(" - ") + ano;
    } else if (m == QLatin1String("GastosCheVcto")) {
        Parametro28 = QStringLiteral("Detalado ") + nombreMes + QStringLiteral(" - ") + ano;
    } else if (m == QLatin1String("GastosCajaAcum")) {
        // Here the slot carries the cashier instead of the article, and empty stands for all of
        // them.
        Parametro12 = EdLocal->text();
    } else if (m == QLatin1String("PropDocumen")) {
        Parametro12 = ano;
        Parametro13 = QString::number(mes);
    } else if (m == QLatin1String("PMPArticulo")) {
        // The article is compulsory for this key only. Returning here keeps the report from
        // starting, and the dialog stays open for the correction.
        if (EdArticulo->text().isEmpty()) {
            Mensajes::Aviso(QStringLiteral("Debe ingresar codigo de articulo. . ."));
            EdArticulo->setFocus();
            return;
        }
        Parametro1 = EdArticulo->text();
        Parametro12 = EdArticulo->text() + QStringLiteral(" ") + StDspFamilia->text();
        // Builds a caption such as "(2024 - ABRIL)" from the year and the combo's own text.
        Parametro13 = QStringLiteral("(") + ano + QStringLiteral(" - ") + cbMes->currentText() + QStringLiteral(")");
    }
    if (m == QLatin1String("Anticipos")) {
        // The form is a local object, destroyed when this block returns, so nothing may keep a
        // pointer to it.
        TFQrLstAnticipos informe;
        informe.Previsualiza(this);
        return;
    }
    if (m == QLatin1String("DoctosPago") && TFPreparaFile::Atiende(m))
        Mensajes::Informa(QStringLiteral("Si lo desea, puede abrir este informe con Excel,") + QStringLiteral("\n\r") +
                          QStringLiteral("desde la ubicacion: ") + PathExportar + QStringLiteral("/FormasDePago.CSV"));
    if (EsDePreparador(m)) {
        MuestraForma<TFPreparaFile>();
        return;
    }
    const QString destino = tfselecanomes_detail::Destino(m);
    // The command is looked up before it is run, so a destination nobody has registered ends the
    // click without starting anything.
    if (!destino.isEmpty() && Comandos::Existe(destino))
        Comandos::Ejecuta(destino);
}
