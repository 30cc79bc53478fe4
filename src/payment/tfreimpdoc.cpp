/*
 * Dialog that prints an issued receipt or invoice again. The kind button decides which fields
 * show, the event filter turns keys into lookups, and the print handler copies the fields into
 * shared globals before it calls a print routine. Those globals are also the channel to the pick
 * lists: the kind goes out in Parametro1, and the chosen document comes back in Parametro11 to
 * Parametro13. A caller therefore has to fill or clear them before each call, because values from
 * an earlier screen stay in them.
 */
#include "payment/tfreimpdoc.h"

#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "payment/doctoscomun.h"
#include "payment/impresiondoctos.h"
#include "payment/tfhelpdocvta.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tfreimpdoc_detail {

// The parent owns the field. The length limit also cuts text placed by setText, so a longer value
// from a table would be shown and later read back shortened.
QLineEdit* CampoReimp(QWidget* padre, const char* nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

}  // namespace tfreimpdoc_detail

TFReimpDoc::TFReimpDoc(QWidget* parent) : QDialog(parent)
{
    using namespace tfreimpdoc_detail;
    setObjectName(QStringLiteral("FReimpDoc"));
    setWindowTitle(QStringLiteral("Reimpresion de documentos"));
    auto* raiz = new QVBoxLayout(this);
    auto* tipos = new QGroupBox(QStringLiteral("Seleccione el tipo de documento a imprimir"), this);
    auto* lt = new QHBoxLayout(tipos);
    RbBoleta = new QRadioButton(QStringLiteral("Boleta"), tipos);
    RbBoleta->setObjectName(QStringLiteral("RbBoleta"));
    RbFactura = new QRadioButton(QStringLiteral("Factura"), tipos);
    RbFactura->setObjectName(QStringLiteral("RbFactura"));
    lt->addWidget(RbBoleta);
    lt->addWidget(RbFactura);
    raiz->addWidget(tipos);

    auto* g = new QGridLayout;
    LbFecha = new QLabel(QStringLiteral("Fecha:"), this);
    EdFecha = CampoReimp(this, "EdFecha", 10);
    LbRut = new QLabel(QStringLiteral("Rut:"), this);
    EdCodigo = CampoReimp(this, "EdCodigo", 15);
    EdDigito = CampoReimp(this, "EdDigito", 10);
    StNombre = new QLabel(this);
    StNombre->setObjectName(QStringLiteral("StNombre"));
    SpB8 = new QPushButton(QStringLiteral("..."), this);
    SpB8->setObjectName(QStringLiteral("SpB8"));
    SpB8->setToolTip(QStringLiteral("Selecciona Clientes"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then press one of them instead of moving on.
    SpB8->setAutoDefault(false);
    EdVale = CampoReimp(this, "EdVale", 10);
    EdEstacion = CampoReimp(this, "EdEstacion", 3);
    EdEstacion->hide();
    g->addWidget(LbFecha, 0, 0);
    g->addWidget(EdFecha, 0, 1);
    g->addWidget(LbRut, 1, 0);
    g->addWidget(EdCodigo, 1, 1);
    g->addWidget(EdDigito, 1, 2);
    g->addWidget(SpB8, 1, 3);
    g->addWidget(StNombre, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Documento:"), this), 3, 0);
    g->addWidget(EdVale, 3, 1);
    g->addWidget(EdEstacion, 3, 2);
    raiz->addLayout(g);

    auto* botones = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Imprime"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Abandona"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    botones->addStretch();
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    // Only these entry widgets are filtered, so F8 and the Enter handling in eventFilter work
    // while one of them has the focus, not from the push buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{RbBoleta, RbFactura, EdFecha, EdCodigo, EdDigito, EdVale})
        w->installEventFilter(this);
    AlPulsar(RbBoleta, this, &TFReimpDoc::RbBoletaClick);
    AlPulsar(RbFactura, this, &TFReimpDoc::RbFacturaClick);
    AlPulsar(SpB8, this, &TFReimpDoc::SpB8Click);
    AlPulsar(BitBtn1, this, &TFReimpDoc::BitBtn1Click);
    AlPulsar(BitBtn2, this, &TFReimpDoc::BitBtn2Click);
    // This covers leaving the field by Tab or mouse. When the filter consumes Enter the signal
    // does not come from that key, which is why EdValeEnter calls EdValeExit itself.
    connect(EdVale, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdValeExit(); }); });
    connect(EdDigito, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdDigitoExit(); }); });
    resize(520, 260);
}

void TFReimpDoc::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

QString TFReimpDoc::TipoElegido() const
{
    // Receipt is the fallback: with neither button checked the answer is still "BOL".
    return RbFactura->isChecked() ? QStringLiteral("FAC") : QStringLiteral("BOL");
}

// Puts the dialog in its starting state: today's date, this station and the receipt kind.
// setChecked does not emit clicked, so RbBoletaClick is called directly to set TipoDocVenta and
// the visible fields.
void TFReimpDoc::FormActivate()
{
    EdFecha->setText(EscribeFechaCorta(RelojVenta::Hoy()));
    EdEstacion->setText(NumeroEsta);
    RbBoleta->setChecked(true);
    RbBoletaClick();
    EdVale->setFocus();
}

// The number is cleared because it belongs to the kind chosen before. The customer fields are
// hidden but keep their text.
void TFReimpDoc::RbBoletaClick()
{
    TipoDocVenta = QStringLiteral("Boleta");
    EdVale->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{LbFecha, EdFecha})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{LbRut, EdCodigo, EdDigito, StNombre, SpB8})
        w->hide();
}

void TFReimpDoc::RbFacturaClick()
{
    TipoDocVenta = QStringLiteral("Factura");
    EdVale->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{LbFecha, EdFecha})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{LbRut, EdCodigo, EdDigito, StNombre, SpB8})
        w->show();
}

// Lets the user pick a document from the help form, which answers through globals: number in
// Parametro11, Rut in Parametro12, CodAux in Parametro13.
void TFReimpDoc::RevDovVtas()
{
    Parametro1 = TipoElegido();
    // Cleared first, so that an empty Parametro11 afterwards means nothing was picked and the
    // fields stay untouched.
    Parametro11.clear();
    Parametro12.clear();
    Parametro13.clear();
    MuestraForma<TFHelpDocVta>();
    if (Parametro11.isEmpty())
        return;
    EdCodigo->setText(Parametro12);
    EdVale->setText(Parametro11);
    EdDigito->setText(Parametro13);
    StNombre->setText(NombreParteDocumento(QStringLiteral("CLI"), Parametro12, Parametro13));
    (RbFactura->isChecked() ? EdCodigo : EdVale)->setFocus();
}

// Enter in the number field. Text that formats to "0" opens the pick list; a real number is
// normalised and looked up, and the focus moves on whether or not the document was found.
void TFReimpDoc::EdValeEnter()
{
    Parametro1 = TipoElegido();
    if (FormateaNumero(EdVale->text(), 0) == u"0") {
        RevDovVtas();
        return;
    }
    // Has to come before FindKey, which takes the field's text as part of the key and needs it in
    // the form NumeroDocumento gives.
    EdValeExit();
    // The customer of the document typed, so the invoice's key is complete.
    CursorPropio facturas(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Numero;ClienProve"));
    if (facturas.tabla.FindKey({Parametro1, EdVale->text(), QStringLiteral("CLI")})) {
        EdCodigo->setText(facturas.tabla.FieldByName(QStringLiteral("Rut")).AsString());
        EdDigito->setText(facturas.tabla.FieldByName(QStringLiteral("CodAux")).AsString());
        StNombre->setText(NombreParteDocumento(QStringLiteral("CLI"), EdCodigo->text(), EdDigito->text()));
    }
    focusNextChild();
}

// A blank field stays blank instead of being turned into a number. setText does not emit
// editingFinished, so the call from that signal cannot loop.
void TFReimpDoc::EdValeExit()
{
    if (!EdVale->text().trimmed().isEmpty())
        EdVale->setText(NumeroDocumento(EdVale->text()));
}

// Runs on a mouse press in EdCodigo. Code, CodAux and name go together, so no part of the former
// customer is left beside a new code.
void TFReimpDoc::EdCodigoClick()
{
    EdCodigo->clear();
    EdDigito->clear();
    StNombre->clear();
}

void TFReimpDoc::EdCodigoEnter()
{
    const QString rut = EdCodigo->text().trimmed();
    if (rut.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Proveedor debe ser ingresado."));
        return;
    }
    CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
    // Only Codigo, the first field of the index, is given, so EdDigito plays no part in this
    // search; EdDigitoExit looks the name up with both values.
    if (clientes.tabla.FindKey({rut})) {
        StNombre->setText(clientes.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        focusNextChild();
        return;
    }
    Mensajes::Muestra(QStringLiteral("Cliente no encontrado en archivo."), {}, Mensajes::Icono::Pregunta, Mensajes::Ok);
    EdCodigo->clear();
    EdCodigo->setFocus();
}

// Parametro10 is set here too because a click on the button does not pass through the key branch
// of eventFilter. If nothing is chosen, the fields keep their values.
void TFReimpDoc::SpB8Click()
{
    Parametro10 = QStringLiteral("CLI");
    if (!EligeParteAyuda(QStringLiteral("Clientes")))
        return;
    EdCodigo->setText(CodigoHelp);
    StNombre->setText(NombreHelp);
    EdDigito->setText(CodAuxActual);
}

// Looks up the name for code and CodAux together. An empty result leaves the name already shown in
// place.
void TFReimpDoc::EdDigitoExit()
{
    const QString rut = EdCodigo->text().trimmed();
    if (rut.isEmpty())
        return;
    const QString nombre = NombreParteDocumento(QStringLiteral("CLI"), rut, EdDigito->text());
    if (!nombre.isEmpty())
        StNombre->setText(nombre);
}

// Loads kind, Rut, number and CodAux into the globals, then picks the routine. All of them must be
// set before the call, since the print routines get at most a mode and a flag as arguments. For an
// invoice, Parametro1 is "FAC" and the mode is ModoDoctoNormal.
void TFReimpDoc::BitBtn1Click()
{
    EdValeExit();
    Parametro1 = TipoElegido();
    Parametro2 = EdCodigo->text().trimmed();
    Parametro3 = NumeroDocumento(EdVale->text());
    Parametro4 = EdDigito->text();
    CodAuxActual = EdDigito->text();
    if (RbFactura->isChecked())
        ImprimeDoctoFormato(ModoDoctoNormal, QStringLiteral("Si"));
    else if (BolxDefecto == u"BES")
        ImprimeDoctoFormato(ModoDoctoBolEsp, QStringLiteral("Si"));
    else
        ImprimeBoletaTexto();
}

void TFReimpDoc::BitBtn2Click()
{
    reject();
}

// Returning true consumes the key. A zero from TeclaDocumento means there is no key to handle
// here, and the event goes on its normal way.
bool TFReimpDoc::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && objeto == EdCodigo)
        EjecutaProtegido([this] { EdCodigoClick(); });
    // Set on each key press, before any handler below can open a pick list.
    if (e->type() == QEvent::KeyPress)
        Parametro10 = QStringLiteral("CLI");
    const int k = TeclaDocumento(this, e);
    if (k == 0)
        return QDialog::eventFilter(objeto, e);
    // Consumed, so the key does not travel up to QDialog, which has its own reaction to Escape.
    if (k == Qt::Key_Escape)
        return true;
    if (k == Qt::Key_F8) {
        EjecutaProtegido([this] { SpB8Click(); });
        return true;
    }
    if (objeto == EdVale) {
        Parametro1 = TipoElegido();
        if (EsEnter(k)) {
            EjecutaProtegido([this] { EdValeEnter(); });
            return true;
        }
    } else if (objeto == EdCodigo && EsEnter(k)) {
        EjecutaProtegido([this] { EdCodigoEnter(); });
        return true;
    } else if (EsEnter(k) && !qobject_cast<QPushButton*>(objeto)) {
        // Enter acts like Tab in the remaining widgets. Leaving an edited EdDigito this way emits
        // editingFinished, and that runs EdDigitoExit.
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
