/*
 * Shows an article's cost change and lets its three sale prices and margins be adjusted before
 * they are stored. FormActivate loads the row named by Parametro2, then CargaValores puts the
 * costs on screen and, when Habilitado, has Utilidad derive prices from the stored margins. From
 * there the texts of the edits and of StNuevoCosto are the working state: Utilidad reads and
 * rewrites them when Return is pressed or a field is left, and BitAceptarClick reads them back.
 * The row is written only on accepting, so Escape leaves it as it was.
 */
#include "accounts/tfinformeprecios.h"

#include "accounts/compras.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/relojventa.h"
#include "core/texto.h"
#include "inventory/teclasforma.h"
#include "platform/database.h"
#include "platform/formas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The result is more than display: Utilidad and BitAceptarClick parse these texts back, so
// decimals dropped here are gone from later calculations too. Prices and costs use 0 decimals,
// margins 2.
QString MilesPrecios(double v, int decimales)
{
    return FormateaMiles(FormateaNumero(TextoNumero(v), decimales));
}

// Index n here goes with EdPrecio[n] and EdUtilidad[n]: n = 0 is Precio1 with Utilidad1 and the
// widget named EdPrecio1. Both arrays must keep the same order.
const char* const kCamposPrecio[3] = {"Precio1", "Precio2", "Precio3"};
const char* const kCamposUtilidad[3] = {"Utilidad1", "Utilidad2", "Utilidad3"};

}  // namespace

TFInformePrecios::TFInformePrecios(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInformePrecios"));
    setWindowTitle(QStringLiteral("Actualizar Precios"));
    auto* raiz = new QVBoxLayout(this);
    auto* costos = new QGridLayout;
    StCostoAnterior = new QLabel(QStringLiteral("0"), this);
    StCostoAnterior->setObjectName(QStringLiteral("StCostoAnterior"));
    StNuevoCosto = new QLabel(QStringLiteral("0"), this);
    StNuevoCosto->setObjectName(QStringLiteral("StNuevoCosto"));
    StDescuento = new QLabel(this);
    StDescuento->setObjectName(QStringLiteral("StDescuento"));
    costos->addWidget(new QLabel(QStringLiteral("Costo anterior:"), this), 0, 0);
    costos->addWidget(StCostoAnterior, 0, 1);
    costos->addWidget(new QLabel(QStringLiteral("Nuevo Costo:"), this), 1, 0);
    costos->addWidget(StNuevoCosto, 1, 1);
    costos->addWidget(StDescuento, 1, 2);
    raiz->addLayout(costos);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Precios de Venta Actuales:"), this), 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nueva Utlilidad"), this), 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Utilidad\nPrestablecida"), this), 0, 4);
    for (int n = 0; n < 3; ++n) {
        EdPrecio[n] = new QLineEdit(QStringLiteral("0"), this);
        EdPrecio[n]->setObjectName(QStringLiteral("EdPrecio%1").arg(n + 1));
        EdPrecio[n]->setAlignment(Qt::AlignRight);
        EdUtilidad[n] = new QLineEdit(QStringLiteral("0.0"), this);
        EdUtilidad[n]->setObjectName(QStringLiteral("EdUtilidad%1").arg(n + 1));
        EdUtilidad[n]->setAlignment(Qt::AlignRight);
        StUtilidad[n] = new QLabel(QStringLiteral("0"), this);
        StUtilidad[n]->setObjectName(QStringLiteral("StUtilidad%1").arg(n + 1));
        StUtilidad[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(new QLabel(QStringLiteral("Precio %1:").arg(n + 1), this), n + 1, 0);
        g->addWidget(EdPrecio[n], n + 1, 1);
        g->addWidget(new QLabel(QStringLiteral("% Utilidad %1:").arg(n + 1), this), n + 1, 2);
        g->addWidget(EdUtilidad[n], n + 1, 3);
        g->addWidget(StUtilidad[n], n + 1, 4);
    }
    raiz->addLayout(g);
    auto* cambia = new QHBoxLayout;
    cambia->addWidget(new QLabel(QStringLiteral("Cambiar Precio de venta segun Costo v/s Utilidad:"), this));
    StCambiaPrecio = new QLabel(QStringLiteral("** Inabilitado **"), this);
    StCambiaPrecio->setObjectName(QStringLiteral("StCambiaPrecio"));
    cambia->addWidget(StCambiaPrecio);
    raiz->addLayout(cambia);
    auto* botones = new QHBoxLayout;
    BitAplicar = new QPushButton(QStringLiteral("&Aplicar %Prestablecido"), this);
    BitAplicar->setObjectName(QStringLiteral("BitAplicar"));
    BitAplicar->setToolTip(QStringLiteral("Aplicar el porcentaje de utilidad prestablecido, al nuevo costo"));
    BitAplicar->hide();
    BitAceptar = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAceptar->setObjectName(QStringLiteral("BitAceptar"));
    BitAceptar->setToolTip(QStringLiteral("Acepta nuevos valores"));
    BitAceptar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    for (QPushButton* b : {BitAplicar, BitAceptar}) {
        // Push buttons in a QDialog are auto-default; left so, Return in an edit could click one
        // instead of just recalculating.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    AlPulsar(BitAplicar, this, &TFInformePrecios::BitAplicarClick);
    AlPulsar(BitAceptar, this, &TFInformePrecios::BitAceptarClick);
    // Return in a price runs Utilidad("P") and in a margin Utilidad("U"), so the other figures
    // follow the one just typed. On the last margin this must come before setFocus, because losing
    // the focus fires editingFinished and EdUtilidadExit then recomputes the margins from the
    // prices.
    auto* teclas = new TeclasForma(this, [this](QWidget* control, int tecla) {
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        for (int n = 0; n < 3; ++n) {
            if (control == EdPrecio[n])
                EdPrecioEnter(n);
            if (control == EdUtilidad[n])
                EdUtilidadEnter(n);
        }
        if (control == EdUtilidad[2]) {
            BitAceptar->setFocus();
            return true;
        }
        return false;
    });
    for (int n = 0; n < 3; ++n) {
        teclas->Vigila({EdPrecio[n], EdUtilidad[n]});
        connect(EdPrecio[n], &QLineEdit::editingFinished, this,
                [this, n] { EjecutaProtegido([this, n] { EdPrecioExit(n); }); });
        connect(EdUtilidad[n], &QLineEdit::editingFinished, this,
                [this, n] { EjecutaProtegido([this, n] { EdUtilidadExit(n); }); });
    }
    teclas->Vigila({BitAplicar, BitAceptar});
    resize(520, 280);
    setFixedSize(size());
}

void TFInformePrecios::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

bool TFInformePrecios::Habilitado() const { return CamCostUti == u"1"; }

// codigo_ keeps the article code for BitAceptarClick, which looks the row up again. If the code is
// not in Inventario, cargado_ is false, the figures are not loaded and accepting closes the form
// without writing.
void TFInformePrecios::FormActivate()
{
    StDescuento->hide();
    BitAplicar->setEnabled(Habilitado());
    StCambiaPrecio->setText(Habilitado() ? QStringLiteral("** Abilitado **") : QStringLiteral("** Inabilitado **"));
    codigo_ = Parametro2;
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    cargado_ = inv.tabla.FindKey({codigo_});
    if (cargado_) {
        for (int n = 0; n < 3; ++n) {
            EdPrecio[n]->setText(MilesPrecios(inv.tabla.FieldByName(QLatin1String(kCamposPrecio[n])).AsFloat(), 0));
            // The stored margin goes to both widgets: the edit may change, while the label keeps
            // the stored figure for comparison and for BitAplicarClick. It must be in place before
            // CargaValores, which may calculate prices from the edits.
            const QString m = MilesPrecios(inv.tabla.FieldByName(QLatin1String(kCamposUtilidad[n])).AsFloat(), 2);
            EdUtilidad[n]->setText(m);
            StUtilidad[n]->setText(m);
        }
        CargaValores();
    }
    BitAceptar->setFocus();
}

// When Habilitado, the prices just read from the row are replaced at once by those the new cost
// gives, so the form opens with proposals. Otherwise the stored prices stay on screen.
void TFInformePrecios::CargaValores()
{
    StCostoAnterior->setText(MilesPrecios(NumeroTexto(Parametro4, nDecimales), 0));
    StNuevoCosto->setText(MilesPrecios(NumeroTexto(Parametro1, nDecimales), 0));
    // The number only decides whether the label appears; the text shown is Parametro3 itself, so
    // "5" gives "( Inc. 5% de descuento )".
    const double descuento = NumeroTexto(Parametro3, 2);
    if (descuento > 0) {
        StDescuento->setText(QStringLiteral("( Inc. ") + Parametro3 + QStringLiteral("% de descuento )"));
        StDescuento->show();
    }
    if (Habilitado())
        Utilidad(QStringLiteral("U"));
}

// Recalculates the three lines in one direction from the texts on screen; a modo other than "P"
// works as "U". setText does not fire editingFinished, so rewriting the edits does not set off the
// exit handlers again. The cost is read from its label, without decimals, so CargaValores has to
// fill it first.
void TFInformePrecios::Utilidad(const QString& modo)
{
    const double iva = NumeroTexto(IVA, 2);
    const bool conIva = PreNetIva == u"0";
    const double k = NumeroTexto(StNuevoCosto->text(), 2);
    // With no cost there is nothing to base a margin on: the margins become 0 and the prices stay,
    // in either direction.
    if (k == 0) {
        for (QLineEdit* e : EdUtilidad)
            e->setText(QStringLiteral("0"));
        return;
    }
    for (int n = 0; n < 3; ++n) {
        if (modo == u"P") {
            const double m = MargenDesdePrecio(NumeroTexto(EdPrecio[n]->text(), 2), k, conIva, iva);
            // A result of zero or less is shown as 0, so a negative margin never reaches the edit.
            EdUtilidad[n]->setText(m > 0 ? MilesPrecios(m, 2) : QStringLiteral("0"));
        } else {
            const double p = PrecioDesdeCosto(k, NumeroTexto(EdUtilidad[n]->text(), 2), conIva, iva);
            // A price of zero or less is not written; the edit keeps the one it had.
            if (p > 0)
                EdPrecio[n]->setText(MilesPrecios(p, 0));
        }
    }
}

// The index is not used because Utilidad works on all three lines: the other two margins are
// recomputed from their prices as well.
void TFInformePrecios::EdPrecioEnter(int)
{
    if (Habilitado())
        Utilidad(QStringLiteral("P"));
}

// Goes the opposite way to EdPrecioEnter: the price left on screen is the one its margin gives.
void TFInformePrecios::EdPrecioExit(int)
{
    if (Habilitado())
        Utilidad(QStringLiteral("U"));
}

void TFInformePrecios::EdUtilidadEnter(int)
{
    if (Habilitado())
        Utilidad(QStringLiteral("U"));
}

void TFInformePrecios::EdUtilidadExit(int)
{
    if (Habilitado())
        Utilidad(QStringLiteral("P"));
}

// Puts the margins loaded from the row over whatever was typed. The copy comes first because
// Utilidad reads the edits. Habilitado is not asked here; FormActivate disables the button by it.
void TFInformePrecios::BitAplicarClick()
{
    for (int n = 0; n < 3; ++n)
        EdUtilidad[n]->setText(StUtilidad[n]->text());
    Utilidad(QStringLiteral("U"));
}

// The row is sought again with a new cursor inside the transaction. If the article is no longer
// there nothing is written, yet the transaction is confirmed and the form closes as accepted.
void TFInformePrecios::BitAceptarClick()
{
    if (cargado_) {
        TransaccionDatos t(PathDatos);
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        if (inv.tabla.FindKey({codigo_})) {
            EscribeFila(inv.tabla, false, [&] {
                for (int n = 0; n < 3; ++n) {
                    // What is stored is the text on screen, not the figure behind it, so a
                    // calculated price is saved without decimals, as it was shown.
                    inv.tabla.FieldByName(QLatin1String(kCamposPrecio[n])) = NumeroTexto(EdPrecio[n]->text(), 2);
                    inv.tabla.FieldByName(QLatin1String(kCamposUtilidad[n])) = NumeroTexto(EdUtilidad[n]->text(), 2);
                }
                inv.tabla.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
            });
        }
        t.Confirma();
    }
    accept();
}
