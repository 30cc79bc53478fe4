/*
 * Opens a table once a waiter and a number of covers have been entered. On-screen keys and the
 * physical keyboard both change the text of EdClave, and EdClaveChange copies it into the label
 * that sFoco selects; the labels hold the values finally used. Showing the dialog leads through
 * FormActivate to BtAbrirMesaClick, which enables the keypad and selects the waiter. Enter then
 * checks the waiter with ValidaGarzon and goes on to EvaluaEnter, which reads the covers, calls
 * AbreMesa and closes the dialog as accepted or rejected.
 */
#include "tableservice/tfreservamesa.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "platform/teclado.h"
#include "platform/teclasforma.h"
#include "tableservice/aperturamesa.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

constexpr int kColorForma = 0xFB7255;
constexpr int kColorSeleccion = 0x75A2FF;
constexpr int kColorTeclado = 0x800000;
// A larger count is cut to this value, not refused: 350 typed opens the table with 200 covers,
// while 4 stays 4.
constexpr double kMaxCubiertos = 200;

// A static text the user can tap.
class TextoPulsable : public QLabel {
public:
    TextoPulsable(const QString& texto, QWidget* padre, std::function<void()> alPulsar)
        : QLabel(texto, padre), alPulsar_(std::move(alPulsar))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QLabel::mousePressEvent(e);
        EjecutaProtegido(alPulsar_);
    }

private:
    std::function<void()> alPulsar_;
};

QLabel* Campo(QLabel* l, const char* nombre)
{
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(80);
    return l;
}

// The covers text read as a number in the station's format: only its decimal
// separator counts as one.
double LeeCubiertos(const QString& texto)
{
    // With ',' as the separator, "2,5" gives 2.5, but "2.5" skips the conversion, leaves ok false
    // and is refused. Without the test on '.', the replacement would let both forms through.
    const QChar separador = Formato().SeparadorDecimal;
    QString numero = texto.trimmed();
    bool ok = false;
    double v = 0;
    if (separador == u'.' || !numero.contains(u'.'))
        v = numero.replace(separador, QLatin1Char('.')).toDouble(&ok);
    // "nan", "inf" and negative numbers read as numbers but count no covers.
    if (!ok || !std::isfinite(v) || v < 0)
        throw EConvertError(QStringLiteral("'%1' no es un valor numerico valido.").arg(texto));
    return v;
}

}  // namespace

TFReservaMesa::TFReservaMesa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FReservaMesa"));
    setWindowTitle(QStringLiteral("Mantencion Mesas"));
    auto* raiz = new QHBoxLayout(this);

    PnCalcula = new QFrame(this);
    PnCalcula->setObjectName(QStringLiteral("PnCalcula"));
    auto* calcula = new QVBoxLayout(PnCalcula);
    EdClave = new QLineEdit(PnCalcula);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setAlignment(Qt::AlignRight);
    EdClave->installEventFilter(this);
    calcula->addWidget(EdClave);
    const TecladoNumerico teclado =
        CreaTecladoNumerico(PnCalcula, {QStringLiteral("Back"), QStringLiteral("Sup."), false, 44, 56, 14},
                            [this](int d) { TeclaDigito(d); });
    PnTeclado = teclado.panel;
    // BitBtnSup, BitBtnBack and BitBtnEnter are set nowhere else in this constructor, so this has
    // to run before the AlPulsar calls that use them.
    NombraTeclas(*this, teclado);
    calcula->addWidget(PnTeclado);
    raiz->addWidget(PnCalcula);

    auto* derecha = new QVBoxLayout;
    PnGarzon = new QFrame(this);
    PnGarzon->setObjectName(QStringLiteral("PnGarzon"));
    auto* garzon = new QGridLayout(PnGarzon);
    LbGarzon = new QLabel(QStringLiteral("Garzon:"), PnGarzon);
    LbGarzon->setObjectName(QStringLiteral("LbGarzon"));
    stGarzon = Campo(new TextoPulsable(QStringLiteral("0"), PnGarzon, [this] { stGarzonClick(); }), "stGarzon");
    StNomGarzon = Campo(new QLabel(QStringLiteral("?"), PnGarzon), "StNomGarzon");
    sPB9 = new QToolButton(PnGarzon);
    sPB9->setObjectName(QStringLiteral("sPB9"));
    sPB9->setText(QStringLiteral("..."));
    sPB9->setToolTip(QStringLiteral("Selecciona Vendedores"));
    sPB9->setCursor(Qt::PointingHandCursor);
    sPB9->setFocusPolicy(Qt::NoFocus);
    garzon->addWidget(LbGarzon, 0, 0);
    garzon->addWidget(stGarzon, 0, 1);
    garzon->addWidget(sPB9, 0, 2);
    garzon->addWidget(StNomGarzon, 1, 0, 1, 3);
    derecha->addWidget(PnGarzon);

    PnPanelPers = new QFrame(this);
    PnPanelPers->setObjectName(QStringLiteral("PnPanelPers"));
    auto* personas = new QHBoxLayout(PnPanelPers);
    Label3 = new QLabel(QStringLiteral("Numero de Cubiertos:"), PnPanelPers);
    Label3->setObjectName(QStringLiteral("Label3"));
    stPersonas = Campo(new TextoPulsable(QStringLiteral("1"), PnPanelPers, [this] { stPersonasClick(); }), "stPersonas");
    personas->addWidget(Label3);
    personas->addWidget(stPersonas);
    derecha->addWidget(PnPanelPers);
    derecha->addStretch();

    btAbrirMesa = new QPushButton(QStringLiteral("Abrir Mesa"), this);
    btAbrirMesa->setObjectName(QStringLiteral("btAbrirMesa"));
    btAbrirMesa->setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default and could answer Enter themselves; here Enter
    // belongs to the entry line.
    btAbrirMesa->setAutoDefault(false);
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setToolTip(QStringLiteral("Graba datos comanda"));
    BitSalir->setAutoDefault(false);
    derecha->addWidget(btAbrirMesa);
    derecha->addWidget(BitSalir);
    raiz->addLayout(derecha);

    AlPulsar(BitBtnSup, this, &TFReservaMesa::BitBtnSupClick);
    AlPulsar(BitBtnBack, this, &TFReservaMesa::BitBtnBackClick);
    AlPulsar(BitBtnEnter, this, &TFReservaMesa::BitBtnEnterClick);
    AlPulsar(sPB9, this, &TFReservaMesa::sPB9Click);
    AlPulsar(btAbrirMesa, this, &TFReservaMesa::BtAbrirMesaClick);
    AlPulsar(BitSalir, this, &TFReservaMesa::BitSalirClick);
    // textChanged, unlike textEdited, also fires for setText, and that is how keypad digits reach
    // the labels just as typed ones do.
    connect(EdClave, &QLineEdit::textChanged, this, [this] { EjecutaProtegido([this] { EdClaveChange(); }); });

    FormCreate();
}

void TFReservaMesa::FormCreate()
{
    PintaFondo(this, ColorBgr(kColorForma));
    PintaFondo(PnCalcula, palette().color(QPalette::Window));
    PnTeclado->setVisible(true);
    PnTeclado->setEnabled(false);
    PintaFondo(PnPanelPers, ColorBgr(kColorForma));
    resize(520, 330);
    setFixedSize(size());
}

void TFReservaMesa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFReservaMesa::FormActivate()
{
    setWindowTitle(QStringLiteral("Trabajando con la Mesa: ") + MesaActual);
    sFoco.clear();
    sPinchoEn = QStringLiteral("0");
    // The opening mode leaves the keyboard on the entry line: the first
    // digits typed are the waiter's code.
    BtAbrirMesaClick();
}

// Also runs from the Abrir Mesa button, where it restarts the entry: the waiter is selected again
// and the entry line emptied, while both labels keep their text.
void TFReservaMesa::BtAbrirMesaClick()
{
    sPinchoEn = QStringLiteral("1");
    Parametro10 = QStringLiteral("1");
    PnTeclado->setEnabled(true);
    PintaFondo(PnTeclado, ColorBgr(kColorTeclado));
    PnGarzon->show();
    PnPanelPers->show();
    stGarzonClick();
    EdClave->setFocus();
}

// clear() emits textChanged at once, so EdClaveChange runs inside this call with sFoco already on
// the new field. With stPersonas at "4", tapping it empties the entry line but leaves the "4"; the
// next digit, say 6, replaces it with "6".
void TFReservaMesa::SeleccionaCampo(const QString& foco)
{
    sFoco = foco;
    // Emptying the entry line must not empty the field it writes into.
    seleccionando_ = true;
    EdClave->clear();
    seleccionando_ = false;
    const QColor ventana = QApplication::palette().color(QPalette::Base);
    PintaFondo(stGarzon, foco == QLatin1String("G") ? ColorBgr(kColorSeleccion) : ventana);
    PintaFondo(stPersonas, foco == QLatin1String("C") ? ColorBgr(kColorSeleccion) : ventana);
}

void TFReservaMesa::stGarzonClick() { SeleccionaCampo(QStringLiteral("G")); }

void TFReservaMesa::stPersonasClick() { SeleccionaCampo(QStringLiteral("C")); }

// Appends at the end whatever the cursor position. With the waiter selected and "1" in the line,
// key 2 makes "12", and stGarzon follows through EdClaveChange.
void TFReservaMesa::TeclaDigito(int digito)
{
    EdClave->setText(EdClave->text() + QString::number(digito));
    EdClave->setFocus();
}

void TFReservaMesa::BitBtnSupClick()
{
    EdClave->setText(EdClave->text() + QLatin1Char(','));
    EdClave->setFocus();
}

void TFReservaMesa::BitBtnBackClick() { EdClave->setText(BorraUltimoCaracter(EdClave->text(), EdClave->text())); }

void TFReservaMesa::EdClaveChange()
{
    if (seleccionando_)
        return;
    if (sFoco == QLatin1String("G"))
        stGarzon->setText(EdClave->text());
    else if (sFoco == QLatin1String("C"))
        stPersonas->setText(EdClave->text());
}

void TFReservaMesa::EdClaveKeyPress() { BitBtnEnterClick(); }

// Returning true ends the event here, so Enter runs the check once and does not reach QDialog's
// own Enter handling. Key_Enter is the numeric pad's key, Key_Return the main one.
bool TFReservaMesa::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdClave && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EjecutaProtegido([this] { EdClaveKeyPress(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

// The globals are set before the form opens, and the choice is read back from CodigoHelp and
// NombreHelp. An empty CodigoHelp leaves both labels as they were.
void TFReservaMesa::sPB9Click()
{
    ModoLlamada = QStringLiteral("Garzones");
    HelpConMantencion = 1;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("Vendedores");
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        stGarzon->setText(CodigoHelp);
        StNomGarzon->setText(NombreHelp);
    }
}

bool TFReservaMesa::ValidaGarzon()
{
    const QString codigo = stGarzon->text();
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    TTable& vendedor = Dt1->TVendedor;
    // FindKey searches the active index, so Codigo has to be selected first; this shared table may
    // have been left on another one.
    vendedor.SetIndexFieldNames(QStringLiteral("Codigo"));
    // "0", the label's starting text, is refused without a search. On failure the waiter is
    // selected again, and the refused code stays visible until something new is typed.
    if (ExtraeDigitos(codigo) == QLatin1String("0") || !vendedor.FindKey({codigo})) {
        Mensajes::Aviso(QStringLiteral("Codigo de Garzon no registrado en archivo de Garzones."));
        stGarzonClick();
        return false;
    }
    StNomGarzon->setText(vendedor.FieldByName(QStringLiteral("Nombre")).AsString());
    return true;
}

// One Enter finishes the entry whichever field is selected. The waiter is checked first, so a bad
// code stops it before the covers are read.
void TFReservaMesa::BitBtnEnterClick()
{
    if (ValidaGarzon())
        EvaluaEnter();
}

void TFReservaMesa::EvaluaEnter()
{
    // Read before AbreMesa is called, so a text that is not a number throws before this method has
    // opened anything or closed the dialog.
    const double cubiertos = std::min(LeeCubiertos(stPersonas->text()), kMaxCubiertos);
    if (AbreMesa(SalonActual, MesaActual, stGarzon->text(), cubiertos) == ResultadoApertura::YaAbierta) {
        Mensajes::Aviso(TextoMesaYaAbierta);
        reject();
        return;
    }
    accept();
}

void TFReservaMesa::BitSalirClick()
{
    DesagrupaMesa();
    reject();
}
