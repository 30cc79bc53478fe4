// The two accounting accounts of a stock article or a sale product, as the
// article master and the product editor show them on their "Contabilidad"
// page: each account's stored code and name, and, while they are edited, an
// edit with the chart's lookup in place of the code. A typed account is
// checked against the chart (PlanCuenta). A form inherits it beside QDialog,
// so the controls keep their component names; writing the accounts stays
// with the form, which knows its row.
#pragma once

#include "platform/pantalla_fwd.h"

class QGridLayout;
class QString;

struct CuentasArticulo {
    QLabel* StCtaCmp = nullptr;
    QLineEdit* EdCtaCmp = nullptr;
    QToolButton* SpCtaCmp = nullptr;
    QLabel* StNomCtaCmp = nullptr;
    QLabel* StCtaExist = nullptr;
    QLineEdit* EdCtaExist = nullptr;
    QToolButton* SpCtaExist = nullptr;
    QLabel* StNomCtaExist = nullptr;
    QPushButton* BitModificaCuenta = nullptr;
    QPushButton* BitGrabaCuenta = nullptr;

    // The two accounts on rows 0 to 5 of g: the caption (textoCmp, then
    // "Cuenta para Existencia"), the code or its edit with the lookup, the
    // name anchoNombre wide. lupaConFoco: the lookups take the focus on Tab.
    // The buttons are made here; the form places them.
    void CreaCuentas(QGridLayout* g, QWidget* hoja, const QString& textoCmp, int anchoNombre, bool lupaConFoco);
    // Browsing (the stored codes and the "Modifica Cuenta" button) or editing
    // (the edits, their lookups and "Grabar Cambios").
    void MuestraEdicionCuentas(bool editando);
    // The stored codes and, when there is a row, their names in the chart.
    void MuestraCuentas(const QString& cuentaCmp, const QString& cuentaExist, bool hay);
    // Leaving an account edit: empty is no account; otherwise its digits must
    // be an account of the chart (the edit keeps the focus when not) and its
    // name shows. False when refused.
    bool ValidaCuenta(QLineEdit* edit, QLabel* nombre);
    // The chart's lookup: a chosen account fills the edit and its name.
    void BuscaCuenta(QLineEdit* edit, QLabel* nombre);
};
