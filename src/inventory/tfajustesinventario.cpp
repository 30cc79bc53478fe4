#include "inventory/tfajustesinventario.h"

#include "core/globales.h"
#include "inventory/hojaajuste.h"
#include "platform/colores.h"
#include "platform/formas.h"

TFAjustesInventario::TFAjustesInventario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAjustesInventario"));
    setWindowTitle(QStringLiteral("Ajustes de Materia Primas"));
    PintaFondo(this, ColorBgr(ColorForma1));
    Hoja = new HojaAjuste(this, false);
    resize(960, 620);
}

void TFAjustesInventario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFAjustesInventario::FormActivate() { Hoja->FormActivate(); }
