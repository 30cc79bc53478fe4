/*
 * Builds and runs the pair of account fields that a form inherits: code, edit, lookup and name for
 * each account. CreaCuentas has to run first, since the other methods use the controls it makes.
 * MuestraEdicionCuentas then switches between stored codes and edits, MuestraCuentas fills the
 * stored side, and ValidaCuenta and BuscaCuenta work on whichever edit and name the form passes.
 * Names and checks come from the shared table Dt1->TPlanCuenta.
 */
#include "inventory/cuentasarticulo.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QGridLayout>

void CuentasArticulo::CreaCuentas(QGridLayout* g, QWidget* hoja, const QString& textoCmp, int anchoNombre,
                                  bool lupaConFoco)
{
    // Lays out one account in three rows starting at r: caption, code with lookup, name. The
    // pointers come by reference, so the members themselves are filled.
    const auto cuenta = [&](int r, const QString& texto, QLabel*& codigo, const char* nCodigo, QLineEdit*& edit,
                            const char* nEdit, QToolButton*& lupa, const char* nLupa, QLabel*& nombre,
                            const char* nNombre) {
        g->addWidget(new QLabel(texto, hoja), r, 0, 1, 3);
        codigo = PanelControl(hoja, nCodigo, 110);
        edit = EditControl(hoja, nEdit, 20);
        lupa = LupaControl(hoja, nLupa, {}, lupaConFoco);
        nombre = PanelControl(hoja, nNombre, anchoNombre);
        g->addWidget(codigo, r + 1, 0);
        // The edit shares the cell of the code label, so one of the two must be hidden;
        // MuestraEdicionCuentas sees to that.
        g->addWidget(edit, r + 1, 0);
        g->addWidget(lupa, r + 1, 1);
        g->addWidget(nombre, r + 2, 0, 1, 3);
    };
    cuenta(0, textoCmp, StCtaCmp, "StCtaCmp", EdCtaCmp, "EdCtaCmp", SpCtaCmp, "SpCtaCmp", StNomCtaCmp, "StNomCtaCmp");
    cuenta(3, QStringLiteral("Cuenta para Existencia"), StCtaExist, "StCtaExist", EdCtaExist, "EdCtaExist",
           SpCtaExist, "SpCtaExist", StNomCtaExist, "StNomCtaExist");
    BitModificaCuenta = BotonControl(hoja, "BitModificaCuenta", QStringLiteral("Modifica Cuenta"));
    BitGrabaCuenta = BotonControl(hoja, "BitGrabaCuenta", QStringLiteral("Grabar Cambios"));
}

void CuentasArticulo::MuestraEdicionCuentas(bool editando)
{
    for (QWidget* w : std::initializer_list<QWidget*>{StCtaCmp, StCtaExist, BitModificaCuenta})
        w->setVisible(!editando);
    for (QWidget* w : std::initializer_list<QWidget*>{EdCtaCmp, EdCtaExist, BitGrabaCuenta})
        w->setVisible(editando);
    // The lookups stay visible while browsing and are merely disabled.
    SpCtaCmp->setEnabled(editando);
    SpCtaExist->setEnabled(editando);
}

void CuentasArticulo::MuestraCuentas(const QString& cuentaCmp, const QString& cuentaExist, bool hay)
{
    StCtaCmp->setText(cuentaCmp);
    StCtaExist->setText(cuentaExist);
    StNomCtaCmp->setText(hay ? BuscaNombreCodigo(StCtaCmp->text(), &Dt1->TPlanCuenta) : QString());
    StNomCtaExist->setText(hay ? BuscaNombreCodigo(StCtaExist->text(), &Dt1->TPlanCuenta) : QString());
}

bool CuentasArticulo::ValidaCuenta(QLineEdit* edit, QLabel* nombre)
{
    if (edit->text().trimmed().isEmpty()) {
        nombre->clear();
        return true;
    }
    // The search uses the digits alone, so a code typed as 1-10-05 is looked up as 11005, and that
    // form replaces the typed text once it is found.
    const QString codigo = ExtraeDigitos(edit->text());
    TTable& plan = Dt1->TPlanCuenta;
    // FindKey searches by the current index. The table is shared, so it is left on this index and,
    // when found, on this account.
    plan.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!plan.FindKey({codigo})) {
        Mensajes::Aviso(QStringLiteral("Codigo de Cuenta no encontrado en Plan de Cuentas."));
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    nombre->setText(plan.FieldByName(QStringLiteral("Nombre")).AsString());
    return true;
}

void CuentasArticulo::BuscaCuenta(QLineEdit* edit, QLabel* nombre)
{
    ModoLlamada = QStringLiteral("Cuentas");
    TablaHelp = QStringLiteral("Cuentas");
    HelpConMantencion = 0;
    HelpIndicador = 1;
    // Cleared before the lookup opens, so that a code present afterwards means an account was
    // chosen and closing without a choice keeps the edit as it was.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        edit->setText(CodigoHelp);
        nombre->setText(NombreHelp);
    }
    edit->setFocus();
}
