/*
 * Builds the customer fields and the key pad, and passes what is keyed through one buffer, EdAlfa,
 * into the field whose number sFoco holds. A click on a field runs Posiciona, which loads that
 * field's text into the buffer; a key then runs Tecla, which edits the buffer and lets Copia write
 * it back. The owner hooks in through alBuscar, which may be left unset. Filling fields by code
 * does not start another copy, because setText does not emit textEdited.
 */
#include "directsale/tecladocliente.h"

#include "core/globales.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "directsale/pedidodelivery.h"
#include "platform/colores.h"
#include "platform/formas.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tecladocliente_detail {

// The letter keys by component name.
const char* const kLetras[][2] = {
    {"ba", "A"}, {"bb", "B"}, {"bc", "C"}, {"bd", "D"}, {"be", "E"}, {"Bf", "F"}, {"Bg", "G"},
    {"Bh", "H"}, {"bi", "I"}, {"bj", "J"}, {"bK", "K"}, {"bl", "L"}, {"bm", "M"}, {"bn", "N"},
    {"bo", "O"}, {"bp", "P"}, {"Bq", "Q"}, {"Br", "R"}, {"bs", "S"}, {"bT", "T"}, {"Bu", "U"},
    {"bv", "V"}, {"bw", "W"}, {"bx", "X"}, {"By", "Y"}, {"nz", "Z"}};

const QColor kResalte(255, 202, 147);

// Starts from the widget's own palette, so only the background colour changes.
void Pinta(QLineEdit* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

// A click on a field positions the keyboard on it.
class ClicCampo : public QObject {
public:
    ClicCampo(QObject* padre, std::function<void()> f) : QObject(padre), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            EjecutaProtegido(f_);
        // The event is only observed: returning false lets the line edit still place its cursor.
        return false;
    }

private:
    std::function<void()> f_;
};

}  // namespace tecladocliente_detail

TecladoCliente::TecladoCliente(QWidget* padre, bool vaciaCampos, const QString& teclaUno)
    : QObject(padre), vaciaCampos_(vaciaCampos)
{
    using namespace tecladocliente_detail;
    panelCampos = new QWidget(padre);
    panelCampos->setObjectName(QStringLiteral("PnCliente"));
    auto* g = new QGridLayout(panelCampos);
    const auto campo = [&](const char* nombre, const QString& titulo, int fila, int n) {
        auto* e = new QLineEdit(panelCampos);
        e->setObjectName(QLatin1String(nombre));
        g->addWidget(new QLabel(titulo, panelCampos), fila, 0);
        g->addWidget(e, fila, 1);
        // The filter is a child of the field it watches and goes with it. n is captured by value
        // because the click comes long after this lambda has returned.
        e->installEventFilter(new ClicCampo(e, [this, n] { Posiciona(n); }));
        return e;
    };
    EdCodigo = campo("EdCodigo", QStringLiteral("Codigo / Telefono:"), 0, 1);
    EdNombre = campo("EdNombre", QStringLiteral("Nombre:"), 1, 2);
    EdDireccion = campo("EdDireccion", QStringLiteral("Direccion:"), 2, 3);
    EdReferencia = campo("EdReferencia", QStringLiteral("Referencia:"), 3, 4);
    EdComuna = campo("EdComuna", QStringLiteral("Comuna:"), 4, 5);
    EdCodigo->setMaxLength(15);

    panelTeclas = new QWidget(padre);
    panelTeclas->setObjectName(QStringLiteral("PnTeclado"));
    auto* t = new QGridLayout(panelTeclas);
    t->setSpacing(3);
    EdAlfa = new QLineEdit(panelTeclas);
    EdAlfa->setObjectName(QStringLiteral("EdAlfa"));
    t->addWidget(EdAlfa, 0, 0, 1, 10);
    // Typing on the physical keyboard into the buffer reaches the field too.
    connect(EdAlfa, &QLineEdit::textEdited, this, [this] { EjecutaProtegido([this] { Copia(); }); });

    const auto tecla = [&](const QString& nombre, const QString& cara, const QString& efecto, int fila, int col,
                           int ancho = 1) {
        auto* b = new QPushButton(cara, panelTeclas);
        b->setObjectName(nombre);
        // A click on a key does not take the focus; Tecla decides where it goes.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumSize(40, 40);
        teclas.insert(nombre, b);
        connect(b, &QPushButton::clicked, this, [this, efecto] { EjecutaProtegido([&] { Tecla(efecto); }); });
        t->addWidget(b, fila, col, 1, ancho);
    };
    // Runs to 10 so that the zero comes last: d = 10 gives the digit "0" in column 9. Only the "1"
    // key takes its component name from the caller.
    for (int d = 1; d <= 10; ++d) {
        const QString digito = QString::number(d % 10);
        tecla(d == 1 ? teclaUno : QStringLiteral("BitBtn") + digito, digito, digito, 1, d - 1);
    }
    int i = 0;
    // Ten letters to a row from row 2: Z, at index 25, lands in row 4, column 5, which leaves
    // columns 6 to 8 of that row for the signs below.
    for (const auto& l : kLetras) {
        tecla(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[1]), 2 + i / 10, i % 10);
        ++i;
    }
    tecla(QStringLiteral("bnGuion"), QStringLiteral("-"), QStringLiteral("-"), 4, 6);
    tecla(QStringLiteral("bnPto"), QStringLiteral("."), QStringLiteral("."), 4, 7);
    tecla(QStringLiteral("bnSlach"), QStringLiteral(":"), QStringLiteral(":"), 4, 8);
    tecla(QStringLiteral("bSpace"), QStringLiteral("Space"), QStringLiteral("Space"), 5, 0, 6);
    tecla(QStringLiteral("BitBack"), QStringLiteral("Back"), QStringLiteral("Back"), 5, 6, 2);
    tecla(QStringLiteral("BitBtnSup"), QStringLiteral("Supr."), QStringLiteral("Supr."), 5, 8, 2);
}

QLineEdit* TecladoCliente::Campo(int campo) const
{
    switch (campo) {
    case 1: return EdCodigo;
    case 2: return EdNombre;
    case 3: return EdDireccion;
    case 4: return EdReferencia;
    case 5: return EdComuna;
    default: return nullptr;
    }
}

// campo must be 1 to 5, since the pointer from Campo is used unchecked. The old text goes into the
// buffer so that the next key extends it instead of replacing it. The code field stays white and
// starts a lookup; the other fields are highlighted.
void TecladoCliente::Posiciona(int campo)
{
    using namespace tecladocliente_detail;
    sFoco = QString::number(campo);
    for (int n = 1; n <= 5; ++n)
        Pinta(Campo(n), Qt::white);
    EdAlfa->setText(Campo(campo)->text());
    if (campo == 1) {
        if (alBuscar)
            alBuscar();
    } else {
        Pinta(Campo(campo), kResalte);
    }
}

void TecladoCliente::Tecla(const QString& tecla)
{
    QString b = EdAlfa->text();
    // These return before Copia: with "12" in buffer and field, "-" leaves "12-" in the buffer
    // only, and a following "3" brings "12-3" to the field.
    if (tecla == u"-" || tecla == u"." || tecla == u":") {
        EdAlfa->setText(b + tecla);
        return;
    }
    if (tecla == u"Space")
        b += u' ';
    else if (tecla == u"Back")
        b = BorraUltimoCaracter(b, b);
    else if (tecla == u"Supr.")
        b.clear();
    else
        b += tecla;
    EdAlfa->setText(b);
    Copia();
    EdAlfa->setFocus();
}

// The code follows the buffer even when that is empty, and each copy looks it up. For the other
// fields vaciaCampos_ decides whether an empty buffer may erase them. An sFoco that is no number
// gives 0, for which Campo returns null, and nothing is written.
void TecladoCliente::Copia()
{
    const int n = sFoco.toInt();
    if (n == 1) {
        EdCodigo->setText(EdAlfa->text());
        if (alBuscar)
            alBuscar();
    } else if (QLineEdit* e = Campo(n); e && (vaciaCampos_ || !EdAlfa->text().isEmpty())) {
        e->setText(EdAlfa->text());
    }
}

// Leaves sFoco as it is and runs no lookup.
void TecladoCliente::Limpia()
{
    for (int n = 1; n <= 5; ++n) {
        Campo(n)->clear();
        tecladocliente_detail::Pinta(Campo(n), Qt::white);
    }
    EdAlfa->clear();
}

QString EligeClienteDeLista()
{
    // The list form takes its settings from these globals, so they are set before it is shown.
    ModoLlamada = QStringLiteral("Clientes");
    TablaHelp = QStringLiteral("Clientes");
    HelpConMantencion = 1;
    HelpIndicador = 1;
    MuestraForma<TFHelpTablas>();
    return CodigoHelp;
}

bool TecladoCliente::MuestraCliente()
{
    const auto c = BuscaClienteDelivery(EdCodigo->text());
    if (!c)
        return false;
    EdNombre->setText(c->nombre);
    EdDireccion->setText(c->direccion);
    EdComuna->setText(c->comuna);
    EdReferencia->setText(c->referencia);
    return true;
}
