#include "inventory/tfmermasinventario.h"

#include "core/globales.h"
#include "inventory/hojaajuste.h"
#include "platform/colores.h"
#include "platform/formas.h"

TFMermasInventario::TFMermasInventario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMermasInventario"));
    setWindowTitle(QStringLiteral("Mermas de Inventario"));
    PintaFondo(this, ColorBgr(ColorForma1));
    Hoja = new HojaAjuste(this, true);
    resize(960, 620);
}

void TFMermasInventario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMermasInventario::FormActivate() { Hoja->FormActivate(); }
