/*
 * Opens a cashier's register with a counted amount, split by notes, coins and foreign money, and
 * prints the opening. FormActivate decides whether the user may open it, asking and demanding a
 * password if the register is closed or already has an amount, and Prepara then unlocks the
 * keypad. The boxes are labels known by a letter: sFoco names the selected one, EdClave holds the
 * digits being typed and CargaFoco copies them across. Accepting runs ValidaCajero, EvaluaEnter
 * and GrabaDatosCaja in that order, and only a stored opening enables printing.
 */
#include "cash/tfingcajainicial.h"

#include "cash/comandoscaja.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/montos.h"
#include "core/texto.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/teclado.h"
#include "platform/teclasforma.h"
#include "reports/tfqraperturacaja.h"
#include "reports/tfseleimpresora.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QVBoxLayout>
#include <stdexcept>

namespace tfingcajainicial_detail {

const QColor kColorCaja(Qt::white);
// Marks the box that receives the digits.
const QColor kColorFoco(255, 255, 160);
const QColor kColorTeclado(214, 228, 245);
// Background of the keypad while the screen is locked.
const QColor kColorBloqueado(200, 200, 200);

// The boxes of the count in CamposDesgloseCaja order, by their letters.
const char* const kLetrasDesglose[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "D", "E", "L", "R", "O"};

// Boxes that hold amounts (shown with thousands separators); the others hold
// a code or a receipt number.
bool EsMonto(const QString& letra)
{
    // C is the cashier, B and F the first and last receipt. A receipt typed as 00120 keeps its
    // zeros in the box, while an amount typed that way shows as 120.
    return letra != QLatin1String("C") && letra != QLatin1String("B") && letra != QLatin1String("F");
}

// Reads a number out of formatted text: 20.000 gives 20000. Text without digits, or with more
// digits than fit, gives 0.
qint64 Numero(const QString& texto)
{
    const QString d = ExtraeDigitos(texto);
    bool ok = false;
    const qint64 v = d.toLongLong(&ok);
    return ok ? v : 0;
}

// The labels are where the amounts are kept, so reading a box means reading its text back.
qint64 Numero(const QLabel* caja)
{
    return Numero(caja->text());
}

QString TextoMonto(qint64 v)
{
    return FormateaMiles(QString::number(v));
}

QString Mensaje(const char* texto)
{
    return QString::fromLatin1(texto);
}

// These texts are shared by the checks on screen and by the refusals that come back from storing.
const char* const kNoEsCajero = "Codigo de empleado, no pertenece a un Cajero. No podra habrir caja.";
const char* const kCajeroInexistente = "Codigo de Cajero no registrado en archivo de Cajeros.";
const char* const kYaAperturo = "Usted ya aperturo caja para el dia de hoy. No podra volver a abrir Caja.";

}  // namespace tfingcajainicial_detail

TFIngCajaInicial::TFIngCajaInicial(QWidget* parent) : QDialog(parent)
{
    using namespace tfingcajainicial_detail;
    setObjectName(QStringLiteral("FIngCajaInicial"));
    setWindowTitle(QStringLiteral("Apertura de Caja"));

    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    raiz->addLayout(izquierda, 1);

    stTitulo = new QLabel(this);
    stTitulo->setObjectName(QStringLiteral("stTitulo"));
    QFont ft = stTitulo->font();
    ft.setPointSize(ft.pointSize() + 5);
    ft.setBold(true);
    stTitulo->setFont(ft);
    stFecha = new QLabel(this);
    stFecha->setObjectName(QStringLiteral("stFecha"));
    stFecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(stTitulo, 1);
    cabeza->addWidget(stFecha);
    izquierda->addLayout(cabeza);

    auto* datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("Cajero:"), this), 0, 0);
    stCajero = CreaCaja("stCajero", QStringLiteral("C"), this);
    datos->addWidget(stCajero, 0, 1);
    lbNomCajero = new QLabel(this);
    lbNomCajero->setObjectName(QStringLiteral("lbNomCajero"));
    datos->addWidget(lbNomCajero, 0, 2);
    auto* monto = new QLabel(QStringLiteral("Monto Apertura:"), this);
    QFont fm = monto->font();
    fm.setBold(true);
    fm.setPointSize(fm.pointSize() + 2);
    monto->setFont(fm);
    datos->addWidget(monto, 1, 0);
    stCajaInicial = CreaCaja("stCajaInicial", QStringLiteral("I"), this);
    stCajaInicial->setFont(fm);
    datos->addWidget(stCajaInicial, 1, 1);
    datos->setColumnStretch(2, 1);
    izquierda->addLayout(datos);

    auto* monedas = new QHBoxLayout;
    auto* nacional = new QGroupBox(QStringLiteral("Moneda Nacional"), this);
    nacional->setObjectName(QStringLiteral("GbNacional"));
    auto* gn = new QGridLayout(nacional);
    struct Fila {
        const char* etiqueta;
        const char* nombre;
        const char* letra;
        // Address of the member pointer that the loop fills with the new box.
        QLabel** miembro;
    };
    // The letters 1 to 9 run from the largest note to the smallest coin, in step with
    // kLetrasDesglose, which links the boxes to the stored fields.
    const Fila pesos[] = {{"Billetes de 20.000", "stM20000", "1", &stM20000}, {"Billetes de 10.000", "stM10000", "2", &stM10000},
                          {"Billetes de  5.000", "stM5000", "3", &stM5000},   {"Billetes de  2.000", "stM2000", "4", &stM2000},
                          {"Billetes de  1.000", "stM1000", "5", &stM1000},   {"Monedas  de    500", "stM500", "6", &stM500},
                          {"Monedas  de    100", "stM100", "7", &stM100},     {"Monedas  de     50", "stM50", "8", &stM50},
                          {"Monedas  de     10", "stM10", "9", &stM10}};
    int f = 0;
    for (const Fila& p : pesos) {
        gn->addWidget(new QLabel(QString::fromLatin1(p.etiqueta), nacional), f, 0);
        *p.miembro = CreaCaja(p.nombre, QString::fromLatin1(p.letra), nacional);
        gn->addWidget(*p.miembro, f++, 1);
    }
    monedas->addWidget(nacional);

    auto* derechaMonedas = new QVBoxLayout;
    auto* extranjera = new QGroupBox(QStringLiteral("Moneda Extranjera"), this);
    extranjera->setObjectName(QStringLiteral("GbExtranjera"));
    auto* ge = new QGridLayout(extranjera);
    const Fila otras[] = {{"Dolares", "stDolar", "D", &stDolar},
                          {"Euros", "stEuro", "E", &stEuro},
                          {"Libras", "stLibra", "L", &stLibra},
                          {"Real", "stReal", "R", &stReal},
                          {"Otras", "stOtras", "O", &stOtras}};
    f = 0;
    for (const Fila& p : otras) {
        ge->addWidget(new QLabel(QString::fromLatin1(p.etiqueta), extranjera), f, 0);
        *p.miembro = CreaCaja(p.nombre, QString::fromLatin1(p.letra), extranjera);
        ge->addWidget(*p.miembro, f++, 1);
    }
    derechaMonedas->addWidget(extranjera);

    // FormActivate shows this group only when ManejaObs is "1".
    GbBoletas = new QGroupBox(QStringLiteral("Definicion Boletas"), this);
    GbBoletas->setObjectName(QStringLiteral("GbBoletas"));
    auto* gb = new QGridLayout(GbBoletas);
    gb->addWidget(new QLabel(QStringLiteral("B/Inicial"), GbBoletas), 0, 0);
    stBolIni = CreaCaja("stBolIni", QStringLiteral("B"), GbBoletas);
    gb->addWidget(stBolIni, 0, 1);
    gb->addWidget(new QLabel(QStringLiteral("B/Final"), GbBoletas), 1, 0);
    stBolFin = CreaCaja("stBolFin", QStringLiteral("F"), GbBoletas);
    gb->addWidget(stBolFin, 1, 1);
    derechaMonedas->addWidget(GbBoletas);
    derechaMonedas->addStretch();
    monedas->addLayout(derechaMonedas);
    izquierda->addLayout(monedas);
    izquierda->addStretch();

    auto* derecha = new QVBoxLayout;
    raiz->addLayout(derecha);
    PnTeclado = new QFrame(this);
    PnTeclado->setObjectName(QStringLiteral("PnTeclado"));
    PnTeclado->setFrameShape(QFrame::Panel);
    PnTeclado->setFrameShadow(QFrame::Raised);
    auto* teclado = new QVBoxLayout(PnTeclado);
    EdClave = new QLineEdit(PnTeclado);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setAlignment(Qt::AlignRight);
    EdClave->setMaxLength(12);   // amounts stay within whole numbers
    // With no menu and no dropping, text cannot be pasted with the mouse; digits have to come
    // through TeclaDigito, which also updates the selected box.
    EdClave->setContextMenuPolicy(Qt::NoContextMenu);
    EdClave->setAcceptDrops(false);
    QFont fe = EdClave->font();
    fe.setPointSize(fe.pointSize() + 6);
    EdClave->setFont(fe);
    EdClave->installEventFilter(this);
    teclado->addWidget(EdClave);
    const TecladoNumerico tn = CreaTecladoNumerico(
        PnTeclado, {QStringLiteral("Back"), QStringLiteral("Sup."), false, 52, 64, 16}, [this](int d) { TeclaDigito(d); });
    NombraTeclas(*this, tn);
    teclado->addWidget(tn.panel);
    BitAcepta = new QPushButton(QStringLiteral("Acepta"), PnTeclado);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAcepta->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitAcepta->setIconSize(QSize(32, 32));
    BitAcepta->setMinimumHeight(56);
    // Not a default button, so the dialog does not press it by itself on Enter; eventFilter
    // handles that key.
    BitAcepta->setAutoDefault(false);
    // Without focus of its own, a press here leaves the keyboard with EdClave.
    BitAcepta->setFocusPolicy(Qt::NoFocus);
    teclado->addWidget(BitAcepta);
    derecha->addWidget(PnTeclado);
    derecha->addStretch();

    auto* botones = new QHBoxLayout;
    BitF5 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitF5->setObjectName(QStringLiteral("BitF5"));
    BitF5->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    BitF5->setAutoDefault(false);
    // Printing waits until EvaluaEnter has stored an opening.
    BitF5->setEnabled(false);
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitSalir->setAutoDefault(false);
    botones->addWidget(BitF5);
    botones->addWidget(BitSalir);
    derecha->addLayout(botones);

    AlPulsar(BitBtnBack, this, &TFIngCajaInicial::BitBtnBackClick);
    AlPulsar(BitBtnSup, this, &TFIngCajaInicial::BitBtnSupClick);
    // The Enter key of the keypad and the Acepta button share one handler.
    AlPulsar(BitBtnEnter, this, &TFIngCajaInicial::BitAceptaClick);
    AlPulsar(BitAcepta, this, &TFIngCajaInicial::BitAceptaClick);
    AlPulsar(BitF5, this, &TFIngCajaInicial::BitF5Click);
    AlPulsar(BitSalir, this, &TFIngCajaInicial::BitSalirClick);

    // Locked until the activation finds the register may be opened.
    PnTeclado->setEnabled(false);
    PintaFondo(PnTeclado, kColorBloqueado);
    resize(860, 600);
    setFixedSize(size());
}

// Creates a box, files it in cajas_ under its letter and returns it. Each letter must be used
// once, since a second insert would replace the first box. Amounts start at "0", codes and
// receipts empty.
QLabel* TFIngCajaInicial::CreaCaja(const char* nombre, const QString& letra, QWidget* padre)
{
    auto* l = new QLabel(tfingcajainicial_detail::EsMonto(letra) ? QStringLiteral("0") : QString(), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumSize(120, 26);
    l->setCursor(Qt::PointingHandCursor);
    PintaFondo(l, tfingcajainicial_detail::kColorCaja);
    // A QLabel has no click signal; the filter is what lets a press select the box.
    l->installEventFilter(this);
    cajas_.insert(letra, l);
    return l;
}

// Gives null for an unknown letter, which SeleccionaFoco and CargaFoco test for.
QLabel* TFIngCajaInicial::Caja(const QString& letra) const { return cajas_.value(letra); }

void TFIngCajaInicial::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFIngCajaInicial::Cierra()
{
    // The activation runs while the window is being shown: it closes once the
    // window's loop runs.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// Ends in one of four ways: an exception without open data, a message and a closing window for a
// user who may not open, a visible but locked screen when a question or the password is declined,
// or an unlocked one through Prepara.
void TFIngCajaInicial::FormActivate()
{
    using namespace tfingcajainicial_detail;
    // The other methods use Dt1 without testing it, so the screen must not go on without it.
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    GbBoletas->setVisible(ManejaObs == QLatin1String("1"));
    if (PerfilesPermitidos != QLatin1String("C")) {
        Mensajes::Aviso(Mensaje(kNoEsCajero));
        DesHabilita();
        Cierra();
        return;
    }
    TTable& vendedor = Dt1->TVendedor;
    vendedor.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (vendedor.FindKey({CodigoUsuario})) {
        stCajero->setText(vendedor.FieldByName(QStringLiteral("Codigo")).AsString());
        lbNomCajero->setText(vendedor.FieldByName(QStringLiteral("Nombre")).AsString());
    }
    // The first search only fills in code and name. The index and the search are repeated after
    // the refresh so that the check for an opening today works on a current row.
    RefrescaTablasBase();
    vendedor.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (vendedor.FindKey({CodigoUsuario}) && YaAperturoCajaHoy(vendedor)) {
        Mensajes::Aviso(Mensaje(kYaAperturo));
        DesHabilita();
        BitAcepta->setEnabled(false);
        Cierra();
        return;
    }
    stTitulo->setText(QStringLiteral("Apertura de Caja Nr.: ") + RellenaCeros(CampoPGenerales(QStringLiteral("FolioApta")), 8));
    stFecha->setText(EscribeFechaCorta(QDate::currentDate()));
    // Loads the stored amounts before the questions, so the user sees what a new opening would
    // replace.
    CargaCaja();

    // Remembers whose register the questions are about; GrabaDatosCaja compares it with the
    // cashier at the time of storing.
    cajeroCargado_ = stCajero->text();
    const EstadoCaja estado = LeeEstadoCaja(cajeroCargado_);
    if (estado.existe && estado.cerrada) {
        const int r = Mensajes::Muestra(QStringLiteral("Caja actualmente cerrada. Desea volver a abrir esta Caja...?"), {},
                                        Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No);
        // The password is asked for only after an Ok, as the second test runs only when the first
        // has passed.
        if (r != Mensajes::Ok || !ComandosMenu::AutorizaClave(QStringLiteral("A"))) {
            DesHabilita();
            return;
        }
        // The register is reopened at this point, before a new count has been accepted.
        ReabreCaja(cajeroCargado_);
    } else if (estado.existe && estado.debito != 0) {
        // Reached with an open register that has an opening amount. One with amount 0, or no
        // register yet, goes on without a question.
        const int r = Mensajes::Muestra(QStringLiteral("Caja abierta o inicializada con ") + TextoMonto(estado.debito) +
                                            QStringLiteral(" ") +
                                            QStringLiteral("Esta seguro de querer volver a inicializar la caja . . .?"),
                                        {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No);
        if (r != Mensajes::Ok || !ComandosMenu::AutorizaClave(QStringLiteral("A"))) {
            // The window stays open with the stored amounts in view, but nothing can be typed or
            // accepted.
            DesHabilita();
            return;
        }
    }
    // Read again because ReabreCaja may have changed it. This is the state the user agreed to
    // replace, and it goes along when the opening is stored.
    confirmado_ = LeeEstadoCaja(cajeroCargado_);
    Prepara();
}

// The one place that unlocks the keypad. Typing starts in the opening amount, letter I.
void TFIngCajaInicial::Prepara()
{
    stTitulo->setText(QStringLiteral("Caja Inicial - ") + CampoPGenerales(QStringLiteral("FolioApta")));
    PnTeclado->setEnabled(true);
    PintaFondo(PnTeclado, tfingcajainicial_detail::kColorTeclado);
    SeleccionaFoco(QStringLiteral("I"));
    EdClave->setFocus();
}

void TFIngCajaInicial::CargaCaja()
{
    using namespace tfingcajainicial_detail;
    // Without an open register the boxes keep their starting values. With one, the fields below
    // are read from the row on which TCaja stands after this call.
    if (!CajeroConCajaAbierta(stCajero->text()))
        return;
    TTable& caja = Dt1->TCaja;
    stCajaInicial->setText(TextoMonto(caja.FieldByName(QStringLiteral("Debito")).AsLargeInt()));
    // Field i of CamposDesgloseCaja belongs to letter i, so a field added to that list needs its
    // letter at the same position.
    for (size_t i = 0; i < CamposDesgloseCaja.size(); ++i)
        Caja(QString::fromLatin1(kLetrasDesglose[i]))
            ->setText(TextoMonto(caja.FieldByName(QString::fromLatin1(CamposDesgloseCaja[i])).AsLargeInt()));
    // Receipt numbers are shown plain, without thousands separators.
    stBolIni->setText(QString::number(caja.FieldByName(QStringLiteral("Boleta")).AsLargeInt()));
    stBolFin->setText(QString::number(caja.FieldByName(QStringLiteral("BolFin")).AsLargeInt()));
}

void TFIngCajaInicial::DesHabilita()
{
    // This is the actual lock: TeclaDigito and BitAceptaClick both return at once while the panel
    // is disabled.
    PnTeclado->setEnabled(false);
    PintaFondo(PnTeclado, tfingcajainicial_detail::kColorBloqueado);
    BitF5->setEnabled(false);
}

void TFIngCajaInicial::DesactivaFoco()
{
    // as_const keeps the loop from detaching, that is copying, the shared Qt container.
    for (QLabel* l : std::as_const(cajas_))
        PintaFondo(l, tfingcajainicial_detail::kColorCaja);
}

void TFIngCajaInicial::SeleccionaFoco(const QString& letra)
{
    // An unknown letter leaves the present selection as it is.
    QLabel* caja = Caja(letra);
    if (!caja)
        return;
    sFoco = letra;
    DesactivaFoco();
    // Only the entry is emptied, not the box. A box with 5.000 keeps it until a key is pressed,
    // and then a 2 starts a new number instead of being added to the old one.
    EdClave->clear();
    PintaFondo(caja, tfingcajainicial_detail::kColorFoco);
}

void TFIngCajaInicial::CargaFoco()
{
    using namespace tfingcajainicial_detail;
    QLabel* caja = Caja(sFoco);
    if (!caja)
        return;
    const QString texto = EdClave->text();
    // The box is rewritten from the whole entry at each key: 20000 shows as 20.000 in an amount
    // box and stays as typed in the others. An empty entry gives 0 or an empty box.
    if (EsMonto(sFoco))
        caja->setText(TextoMonto(Numero(EdClave->text())));
    else
        caja->setText(texto);
}

void TFIngCajaInicial::TeclaDigito(int digito)
{
    // Stops digits from the keypad and from the keyboard alike, since both arrive here.
    if (!PnTeclado->isEnabled())
        return;
    // The line edit cuts text at its maximum length, so a thirteenth digit is dropped.
    EdClave->setText(EdClave->text() + QString::number(digito));
    CargaFoco();
    // Returns the focus after a press on the keypad, so that the user can go on typing on the
    // keyboard.
    EdClave->setFocus();
}

void TFIngCajaInicial::BitBtnBackClick()
{
    EdClave->setText(BorraUltimoCaracter(EdClave->text(), EdClave->text()));
    // The box must follow the shortened entry: 1250 becomes 125 in both.
    CargaFoco();
}

void TFIngCajaInicial::BitBtnSupClick()
{
    EdClave->clear();
    // Copying the empty entry sets an amount to 0 and empties a code or receipt box.
    CargaFoco();
}

bool TFIngCajaInicial::ValidaCajero()
{
    using namespace tfingcajainicial_detail;
    const QString codigo = stCajero->text().trimmed();
    // An empty code passes here because EvaluaEnter refuses it with a message of its own.
    if (codigo.isEmpty())
        return true;
    TTable& vendedor = Dt1->TVendedor;
    vendedor.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!vendedor.FindKey({codigo})) {
        Mensajes::Aviso(Mensaje(kCajeroInexistente));
        // Selects the cashier box, so the next digit starts a new code.
        SeleccionaFoco(QStringLiteral("C"));
        return false;
    }
    // The name is refreshed here because the code may have been typed after the screen was loaded.
    lbNomCajero->setText(vendedor.FieldByName(QStringLiteral("Nombre")).AsString());
    // A register is opened under a cashier's code only.
    if (vendedor.FieldByName(QStringLiteral("TipoEmpldo")).AsString() != QLatin1String("C")) {
        Mensajes::Aviso(Mensaje(kNoEsCajero));
        SeleccionaFoco(QStringLiteral("C"));
        return false;
    }
    return true;
}

void TFIngCajaInicial::BitAceptaClick()
{
    // A locked screen saves nothing, whichever way the accept is reached.
    if (!PnTeclado->isEnabled())
        return;
    if (!ValidaCajero())
        return;
    // This empties the entry only; EvaluaEnter reads the boxes, which keep their amounts.
    SeleccionaFoco(QStringLiteral("I"));
    EvaluaEnter();
}

qint64 TFIngCajaInicial::SumatoriaCaja() const
{
    qint64 total = 0;
    for (int i = 0; i < MontosPesosCaja; ++i)
        total += tfingcajainicial_detail::Numero(Caja(QString::fromLatin1(tfingcajainicial_detail::kLetrasDesglose[i])));
    return total;
}

// Checks the count and stores it. Each refusal returns false before anything is written, and the
// boxes stay filled for correction.
bool TFIngCajaInicial::EvaluaEnter()
{
    using namespace tfingcajainicial_detail;
    if (stCajero->text().trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe seleccionar Cajero antes de grabar."));
        SeleccionaFoco(QStringLiteral("C"));
        return false;
    }
    const qint64 total = SumatoriaCaja();
    const qint64 monto = Numero(stCajaInicial);
    // An opening amount left at 0 takes the sum of the notes and coins, for example 45.000. If one
    // was typed it must equal that sum, so 50.000 against 45.000 is refused. With no amounts at
    // all, the opening goes on with 0.
    if (monto == 0) {
        stCajaInicial->setText(TextoMonto(total));
    } else if (monto != total) {
        Mensajes::Aviso(QStringLiteral("Monto de Caja no cuadra con desglose de billetes"));
        return false;
    }
    if (ManejaObs == QLatin1String("1")) {
        const qint64 inicial = Numero(stBolIni);
        const qint64 final = Numero(stBolFin);
        // An empty box reads as 0, so both receipts must be filled in.
        if (inicial == 0 || final == 0) {
            Mensajes::Aviso(QStringLiteral("Debe Ingresar numeros de Boleta Inicial y Final."));
            return false;
        }
        // Equal numbers are accepted, as a range of one receipt.
        if (final < inicial) {
            Mensajes::Aviso(QStringLiteral("Boleta Inicial Mayor que Boleta Final. Verifique."));
            return false;
        }
    }
    if (!GrabaDatosCaja())
        return false;
    // The focus moves to printing, the usual next step once the opening is stored.
    BitF5->setEnabled(true);
    BitF5->setFocus();
    return true;
}

// Gathers the boxes into one record and stores it. The cashier was checked before, but
// GrabaAperturaCaja can still refuse him, so its answers have their messages here too.
bool TFIngCajaInicial::GrabaDatosCaja()
{
    using namespace tfingcajainicial_detail;
    DatosAperturaCaja d;
    d.cajero = stCajero->text().trimmed();
    d.debito = Numero(stCajaInicial);
    for (size_t i = 0; i < CamposDesgloseCaja.size(); ++i)
        d.montos[i] = Numero(Caja(QString::fromLatin1(kLetrasDesglose[i])));
    d.boleta = Numero(stBolIni);
    d.bolFin = Numero(stBolFin);
    // Only the register the user was asked about counts as confirmed.
    const EstadoCaja confirmado = d.cajero == cajeroCargado_ ? confirmado_ : EstadoCaja{};
    // Filled in by the call below and kept for the printed slip.
    QString folio;
    // Only Grabada goes on past the switch; the other results show their reason and leave the
    // members as they were.
    switch (GrabaAperturaCaja(d, confirmado, folio)) {
    case ResultadoAperturaCaja::Grabada:
        break;
    case ResultadoAperturaCaja::CajeroInexistente:
        Mensajes::Aviso(Mensaje(kCajeroInexistente));
        return false;
    case ResultadoAperturaCaja::NoEsCajero:
        Mensajes::Aviso(Mensaje(kNoEsCajero));
        return false;
    case ResultadoAperturaCaja::YaAperturo:
        Mensajes::Aviso(Mensaje(kYaAperturo));
        return false;
    case ResultadoAperturaCaja::MontoInvalido:
        // The boxes take digits only, so here it is a sum past twelve digits.
        Mensajes::Aviso(QString::fromLatin1(kMontoDemasiadoLargo));
        return false;
    case ResultadoAperturaCaja::CajaModificada:
        Mensajes::Aviso(QStringLiteral("La caja de este cajero ya fue abierta o inicializada. ") +
                        QStringLiteral("Vuelva a entrar a la apertura para inicializarla."));
        return false;
    }
    // ImpMatriz prints this number rather than looking it up again.
    folioGrabado_ = folio;
    // This station's later sales go to the register just opened.
    CajaActual = d.cajero;
    cajeroCargado_ = d.cajero;
    // The register just stored becomes the confirmed state, so a later accept on this screen is
    // compared with it and not with the one from before.
    confirmado_ = LeeEstadoCaja(d.cajero);
    Mensajes::Informa(QStringLiteral("Datos grabados con exito. Si desea puede imprimir esta caja."));
    return true;
}

void TFIngCajaInicial::BitF5Click()
{
    // "0" stands for no choice, so leaving the selection without one prints nothing.
    Parametro1 = QStringLiteral("0");
    MuestraForma<TFSeleImpresora>();
    // Copied at once, because ImpTinta uses Parametro1 for the opening amount.
    const QString eleccion = Parametro1;
    // The register must be open in the data, not merely filled in on screen.
    if (eleccion != QLatin1String("0") && CajeroConCajaAbierta(stCajero->text().trimmed())) {
        if (eleccion == QLatin1String("1"))
            ImpMatriz();
        else if (eleccion == QLatin1String("2"))
            ImpTinta();
    }
    // Goes off even when no printer was chosen; storing again enables it.
    BitF5->setEnabled(false);
}

// Writes the opening as a text slip. The amounts are those in the boxes.
void TFIngCajaInicial::ImpMatriz()
{
    const QString codigo = stCajero->text().trimmed();
    // If nothing was stored on this screen, the number comes from the register itself.
    const QString folio = folioGrabado_.isEmpty() ? LeeEstadoCaja(codigo).folio : folioGrabado_;
    const QString local = CampoPGenerales(QStringLiteral("LocalVta"));
    const QString condensado = QStringLiteral("\x1b\x0f");
    // Amounts take 10 characters and the labels in front of them are equally long, so the figures
    // form one column.
    const auto monto = [](const QLabel* caja) { return AlineaTexto(caja->text(), QStringLiteral("D"), 10); };
    ImprimeEnPuerto(ImpValPto, [&](const QString& t) {
        // In this slip 0 goes with control codes and 1 with lines of text.
        ImprimeLinea(0, t, condensado);
        ImprimeLinea(1, t, NombreEmpresa);
        ImprimeLinea(1, t, RutEmp);
        ImprimeLinea(1, t, DireccionEmpresa);
        ImprimeLinea(1, t, QString());
        ImprimeLinea(0, t, NegritaOn);
        ImprimeLinea(1, t, QStringLiteral("** APERTURA DE CAJA ") + codigo + QStringLiteral("/Nro. ") + folio +
                               QStringLiteral(" **"));
        ImprimeLinea(1, t, QString(26, u'*'));
        ImprimeLinea(1, t, QStringLiteral("Cajero: ") + codigo + QStringLiteral(" ") + lbNomCajero->text());
        ImprimeLinea(1, t, QStringLiteral("Local : ") + local);
        ImprimeLinea(0, t, NegritaOff);
        ImprimeLinea(0, t, condensado);
        ImprimeLinea(1, t, QString());
        ImprimeLinea(1, t, QStringLiteral("Fecha Emision: ") + EscribeFechaCorta(QDate::currentDate()));
        ImprimeLinea(1, t, QStringLiteral("Hora  Emision: ") + EscribeHoraLarga(QTime::currentTime()));
        ImprimeLinea(1, t, QString());
        ImprimeLinea(1, t, QStringLiteral("Monto Apertura: ") + stCajaInicial->text());
        ImprimeLinea(1, t, QStringLiteral("  "));
        ImprimeLinea(1, t, QStringLiteral("Moneda Nacional"));
        ImprimeLinea(1, t, QString(17, u'-'));
        const std::pair<const char*, QLabel*> pesos[] = {
            {"Billetes de 20.000: ", stM20000}, {"Billetes de 10.000: ", stM10000}, {"Billetes de  5.000: ", stM5000},
            {"Billetes de  2.000: ", stM2000},  {"Billetes de  1.000: ", stM1000},  {"Monedas  de    500: ", stM500},
            {"Monedas  de    100: ", stM100},   {"Monedas  de     50: ", stM50},    {"Monedas  de     10: ", stM10}};
        for (const auto& [etiqueta, caja] : pesos)
            ImprimeLinea(1, t, QString::fromLatin1(etiqueta) + monto(caja));
        ImprimeLinea(1, t, QStringLiteral("  "));
        ImprimeLinea(1, t, QStringLiteral("Moneda Extranjera"));
        ImprimeLinea(1, t, QString(17, u'-'));
        const std::pair<const char*, QLabel*> otras[] = {{"Dolares           : ", stDolar},
                                                         {"Euros             : ", stEuro},
                                                         {"Libras (Inglesa)  : ", stLibra},
                                                         {"Reales (Brasil)   : ", stReal},
                                                         {"Otras Monedas     : ", stOtras}};
        for (const auto& [etiqueta, caja] : otras)
            ImprimeLinea(1, t, QString::fromLatin1(etiqueta) + monto(caja));
        ImprimeLinea(1, t, QString());
        ImprimeLinea(1, t, QString(24, u'*'));
        // Leaves room for the signature above the dashed line.
        for (int i = 0; i < 5; ++i)
            ImprimeLinea(1, t, QString());
        ImprimeLinea(1, t, QString(24, u'-'));
        ImprimeLinea(1, t, QStringLiteral("     Firma Cajero "));
        ImprimeLinea(1, t, QStringLiteral(" "));
        ImprimeLinea(0, t, condensado);
        // Moves the signature up past the cut, which is sent last.
        for (int i = 0; i < 4; ++i)
            ImprimeLinea(1, t, QStringLiteral("  "));
        ImprimeLinea(0, t, QStringLiteral("\x1b\x12"));
        ImprimeLinea(0, t, CorteVale);
    });
}

// Passes the opening to the sheet through the global parameters, which are filled before the sheet
// is created, and shows a preview.
void TFIngCajaInicial::ImpTinta()
{
    QString* const destinos[] = {&Parametro1,  &Parametro2,  &Parametro3,  &Parametro4,  &Parametro5,
                              &Parametro6,  &Parametro7,  &Parametro8,  &Parametro9,  &Parametro10,
                              &Parametro11, &Parametro12, &Parametro13, &Parametro14, &Parametro15};
    // Paired by position with destinos: the opening amount goes to Parametro1, the notes of 20.000
    // to Parametro2 and the other currencies to Parametro15. Both lists must keep 15 entries in
    // the same order.
    const QLabel* const cajas[] = {stCajaInicial, stM20000, stM10000, stM5000, stM2000, stM1000, stM500, stM100,
                                   stM50,         stM10,    stDolar,  stEuro,  stLibra, stReal,  stOtras};
    // The texts go over as shown, with their separators.
    for (int i = 0; i < 15; ++i)
        *destinos[i] = cajas[i]->text();
    Parametro16 = stCajero->text().trimmed();
    Parametro17 = Parametro16;
    Parametro18 = lbNomCajero->text();
    TFQrAperturaCaja hoja;
    hoja.MuestraVistaPrevia(this);
}

void TFIngCajaInicial::BitSalirClick() { reject(); }

// Serves the boxes, where a press selects, and the entry line, where only digits and Enter have an
// effect.
bool TFIngCajaInicial::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        // Looks for the pressed object among the boxes; a press on anything else, such as the
        // entry line, goes on to the normal handling.
        for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it)
            if (it.value() == objeto) {
                const QString letra = it.key();
                EjecutaProtegido([this, letra] { SeleccionaFoco(letra); });
                // The press is used up here. On a locked screen it can still move the highlight,
                // but digits are refused.
                return true;
            }
    }
    if (objeto == EdClave && e->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(e);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Enter accepts the whole opening; it does not just finish the current box.
            EjecutaProtegido([this] { BitAceptaClick(); });
            return true;
        }
        const QString texto = tecla->text();
        // Takes one character from 0 to 9, and not when Ctrl, Alt or Meta is held, so shortcuts do
        // not enter digits.
        const bool digito = texto.size() == 1 && texto[0] >= u'0' && texto[0] <= u'9' &&
                            !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // A typed digit goes to the selected box at once, as a keypad digit does.
        if (digito)
            EjecutaProtegido([this, texto] { TeclaDigito(texto.toInt()); });
        // The remaining keys are swallowed too, Backspace and Ctrl+V among them. Otherwise the
        // entry could change without the box following; corrections are made with the Back and
        // Sup. keys.
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
