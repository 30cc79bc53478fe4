/*
 * One static table drives the whole screen: row i holds the group, label, box name, PGenerales
 * field and refusal name for slot i of Cuentas, Nombres and Busquedas, so a single index ties each
 * box to its stored field. On show, FormActivate fills the boxes from the stored values, and
 * leaving a box or picking from the search list puts the account's name beside it. Those names are
 * only a help to the eye. Accepting looks up the codes again inside the save, and an exception
 * carries the index of a missing one back out, so the message and the focus can point at its box.
 */
#include "exchange/tfpramcentraliz.h"

#include "config/parametros.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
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
#include <QToolButton>
#include <QVBoxLayout>

namespace tfpramcentraliz_detail {

// Rows with the same grupo must stay adjacent, because the constructor opens a new group box
// whenever the text differs from the current one. caja needs its two-letter prefix, which is cut
// off to name the button and the label beside the box.
struct CuentaCentraliz {
    const char* grupo;
    const char* etiqueta;
    const char* caja;
    const char* campo;
    const char* nombre;   // in the refusal
};

// A row's position is its identity: the arrays, the signal handlers and CuentaFaltante all use it.
// A list shorter than kCuentas would still compile, leaving null pointers that the constructor
// would then read.
const CuentaCentraliz kCuentasCentraliz[TFPramCentraliz::kCuentas] = {
    {"** Compras", "Codigo de Cuenta para I.V.A.:", "EdCtaInicialIC", "CntIvaCompra", "I.V.A. Compras"},
    {"** Compras", "Codigo de Cuenta para TOTAL.:", "EdCtaFinalTC", "CntTotCompra", "Total Compras"},
    {"** Ventas", "Codigo de Cuenta para I.V.A.:", "EdCtaInicialIV", "CntIvaVentas", "I.V.A. Ventas"},
    {"** Ventas", "Codigo de Cuenta para TOTAL.:", "EdCtaFinalTV", "CntTotVentas", "Total Ventas"},
    {"** Ingresos x Ventas", "Codigo de Cuenta Efectivo:", "EdEfectivo", "CntEfectivo", "Efectivo"},
    {"** Ingresos x Ventas", "Codigo de Cuenta Cheques:", "EdCheques", "CntCheques", "Cheques"},
    {"** Ingresos x Ventas", "Codigo de Cuenta Ch/Rovudizidu:", "EdChRest", "CntChqRest", "Cheques a Fecha"},
    {"** Ingresos x Ventas", "Codigo de Cuenta T/Credito:", "EdTCredito", "CntTCredito", "Tarjeta de Credito"},
    {"** Ingresos x Ventas", "Codigo de Cuenta T/Debito", "EdtDebito", "CntTDebito", "Tarjeta de Debito"},
    {"** Ingresos x Ventas", "Codigo de Cuenta Ot. Doctos:", "EdOtDoctos", "CntOtDoctos", "Otros Documentos"},
    {"** Total Ventas x Local", "Codigo de Cuenta Local Vta.:", "EdVtaLocal", "CntVtaLocal", "Total Ventas x Local"},
};

// The name of the account with that code; false when the chart lacks it.
bool BuscaCuenta(const QString& codigo, QString* nombre = nullptr)
{
    // The cursor is opened on Codigo because FindKey searches by the current index. An empty code
    // gets no special treatment and is looked up like the others.
    CursorPropio c(PathDatos, QStringLiteral("PlanCuenta"), QStringLiteral("Codigo"));
    if (!c.tabla.FindKey({codigo}))
        return false;
    // The save passes no pointer, since it needs only the yes or no.
    if (nombre)
        *nombre = c.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    return true;
}

// The first box whose account the chart lacks, found inside the save's
// transaction: an account deleted meanwhile is not written.
struct CuentaFaltante {
    // Valid for both kCuentasCentraliz and Cuentas, so the handler can name the account and focus
    // its box.
    int indice;
};

}  // namespace tfpramcentraliz_detail

TFPramCentraliz::TFPramCentraliz(QWidget* parent) : QDialog(parent)
{
    using namespace tfpramcentraliz_detail;
    setObjectName(QStringLiteral("FPramCentraliz"));
    setWindowTitle(QStringLiteral("Parametros de Centralizacion"));
    auto* raiz = new QVBoxLayout(this);
    QLabel* titulo = TituloForma(this, QStringLiteral("Centralizacion Contable"));
    titulo->setObjectName(QStringLiteral("StTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(titulo);
    QGroupBox* grupo = nullptr;
    QGridLayout* g = nullptr;
    int fila = 0;
    for (int i = 0; i < kCuentas; ++i) {
        const CuentaCentraliz& c = kCuentasCentraliz[i];
        // Rows restart at 0 in each group: entries 0 and 1 fill "** Compras", then entry 2 has
        // another title and opens "** Ventas" at row 0 of a new grid.
        if (!grupo || grupo->title() != QString::fromLatin1(c.grupo)) {
            grupo = new QGroupBox(QString::fromLatin1(c.grupo), this);
            g = new QGridLayout(grupo);
            g->setColumnStretch(3, 1);
            g->setColumnMinimumWidth(0, 240);   // the boxes of every group in one column
            raiz->addWidget(grupo);
            fila = 0;
        }
        g->addWidget(new QLabel(QString::fromLatin1(c.etiqueta), grupo), fila, 0);
        auto* caja = new QLineEdit(grupo);
        caja->setObjectName(QString::fromLatin1(c.caja));
        caja->setMaxLength(20);
        caja->setFixedWidth(130);
        // Sends the box's key presses through eventFilter first, which is how Enter moves to the
        // next field.
        caja->installEventFilter(this);
        g->addWidget(caja, fila, 1);
        auto* busca = new QToolButton(grupo);
        // The first two letters are replaced, whatever follows: "EdCheques" gives "SpCheques" and
        // "StCheques", while "EdtDebito" gives "SptDebito" and "SttDebito".
        busca->setObjectName(QStringLiteral("Sp") + QString::fromLatin1(c.caja).mid(2));
        busca->setText(QStringLiteral("..."));
        // Keeps the search buttons out of the tab chain, so Tab and Enter go from box to box, and
        // a click does not take the focus from the box being edited.
        busca->setFocusPolicy(Qt::NoFocus);
        g->addWidget(busca, fila, 2);
        auto* nombre = new QLabel(QStringLiteral("** No Seleccionada **"), grupo);
        nombre->setObjectName(QStringLiteral("St") + QString::fromLatin1(c.caja).mid(2));
        nombre->setFrameShape(QFrame::Panel);
        nombre->setFrameShadow(QFrame::Sunken);
        g->addWidget(nombre, fila, 3);
        ++fila;
        Cuentas[i] = caja;
        Nombres[i] = nombre;
        Busquedas[i] = busca;
        // i is captured by value in both lambdas; a reference would dangle once the loop ends.
        connect(busca, &QToolButton::clicked, this, [this, i] { EjecutaProtegido([this, i] { BuscaClick(i); }); });
        // Enter never reaches the line edit, as the filter consumes it, so this signal comes from
        // the loss of focus that the filter's move causes.
        connect(caja, &QLineEdit::editingFinished, this, [this, i] { EjecutaProtegido([this, i] { CuentaExit(i); }); });
    }
    BitAcepta = BotonControl(this, "BitAcepta", QStringLiteral("A&ceptar"));
    BitCancelar = BotonControl(this, "BitCancelar", QStringLiteral("&Cancelar"));
    raiz->addLayout(FilaBotones({BitAcepta, BitCancelar}));
    AlPulsar(BitAcepta, this, &TFPramCentraliz::BitAceptaClick);
    connect(BitCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 520);
    setFixedSize(size());
}

// Finds a box by its exact object name, case included; null when none has it, so the caller must
// check.
QLineEdit* TFPramCentraliz::Cuenta(const QString& nombre) const
{
    for (QLineEdit* c : Cuentas)
        if (c->objectName() == nombre)
            return c;
    return nullptr;
}

void TFPramCentraliz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

bool TFPramCentraliz::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Covers the main and the keypad key. Returning true stops the event here; otherwise the
        // dialog could take Enter as a press of its default button and save halfway through the
        // entry.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFPramCentraliz::FormActivate()
{
    using namespace tfpramcentraliz_detail;
    for (int i = 0; i < kCuentas; ++i) {
        Cuentas[i]->setText(CampoPGenerales(QString::fromLatin1(kCuentasCentraliz[i].campo)));
        // setText does not emit editingFinished, so the exit step is called by hand to look up the
        // name and reduce the stored value to digits.
        CuentaExit(i);
    }
    Cuentas[0]->setFocus();
}

void TFPramCentraliz::CuentaExit(int i)
{
    QLineEdit* caja = Cuentas[i];
    if (!caja->text().isEmpty()) {
        QString nombre;
        if (tfpramcentraliz_detail::BuscaCuenta(ExtraeDigitos(caja->text()), &nombre))
            Nombres[i]->setText(nombre);
    }
    caja->setText(ExtraeDigitos(caja->text()));
}

void TFPramCentraliz::BuscaClick(int i)
{
    // These globals are the request to the help form, so they must be set before it is shown.
    // CodigoHelp is emptied last so that an empty value afterwards means nothing was picked; an
    // older choice left there would be taken as a new one.
    ModoLlamada = QStringLiteral("Cuentas");
    HelpConMantencion = 0;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("Cuentas");
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        Cuentas[i]->setText(CodigoHelp);
        Nombres[i]->setText(NombreHelp);
    }
    Cuentas[i]->setFocus();
}

void TFPramCentraliz::BitAceptaClick()
{
    using namespace tfpramcentraliz_detail;
    // The codes are taken from the boxes once, so the values checked, written and finally shown
    // are the same.
    std::array<QString, kCuentas> codigos;
    for (int i = 0; i < kCuentas; ++i)
        codigos[i] = ExtraeDigitos(Cuentas[i]->text());
    try {
        GrabaParametrosGenerales([&](TTable& p) {
            // A separate loop checks every code before the first field is assigned, so a missing
            // account at index 10 does not leave the ten before it changed.
            for (int i = 0; i < kCuentas; ++i)
                if (!BuscaCuenta(codigos[i]))
                    throw CuentaFaltante{i};
            for (int i = 0; i < kCuentas; ++i)
                p.FieldByName(QString::fromLatin1(kCuentasCentraliz[i].campo)) = codigos[i];
        });
    } catch (const CuentaFaltante& f) {
        // Shown once the save call has been left through the exception, not from inside it. The
        // dialog stays open with the typed codes in place.
        Mensajes::Aviso(QStringLiteral("Codigo de cuenta para \"") +
                        QString::fromLatin1(kCuentasCentraliz[f.indice].nombre) +
                        QStringLiteral("\" no encontrada en Plan de Cuentas. Verifique. . ."));
        Cuentas[f.indice]->setFocus();
        return;
    }
    // Makes the shared PGenerales table read the row again, so that it shows the codes just
    // written.
    Dt1->TPGenerales.Refresh();
    for (int i = 0; i < kCuentas; ++i)
        Cuentas[i]->setText(codigos[i]);
    Mensajes::Informa(QStringLiteral("Datos grabados con exito."));
    accept();
}
