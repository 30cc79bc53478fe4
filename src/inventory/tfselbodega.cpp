/*
 * Asks for a stock room and opens the screen that shows its articles. The lookup fills the code
 * and the name; accepting passes the code on through the globals ModoLlamada and Parametro18 and
 * picks the form by it.
 */
#include "inventory/tfselbodega.h"

#include "core/globales.h"
#include "inventory/articulos.h"
#include "inventory/hojastock.h"
#include "inventory/seleccionstock.h"
#include "inventory/tfmntibarcocina.h"
#include "inventory/tfmntinventario.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/formas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFSelBodega::TFSelBodega(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelBodega"));
    setWindowTitle(QStringLiteral("Seleccion de Bodegas"));
    PintaFondo(this, ColorBgr(ColorForma1));
    auto* v = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Bodega:"), this));
    EdBodega = EditAncho(this, "EdBodega", 0, 60);
    // Read-only, so a code can come in only through the lookup and not by typing.
    EdBodega->setReadOnly(true);
    fila->addWidget(EdBodega);
    SpBodega = LupaControl(this, "SpBodega", QStringLiteral("Selecciona Bodega"), true);
    fila->addWidget(SpBodega);
    StBodega = PanelControl(this, "StBodega", 200, QStringLiteral("** No Seleccionada"));
    fila->addWidget(StBodega, 1);
    v->addLayout(fila);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitAcepta = BotonControl(this, "BitAcepta", QStringLiteral("A&ceptar"));
    BitCancela = BotonControl(this, "BitCancela", QStringLiteral("&Cancelar"));
    for (QPushButton* b : {BitAcepta, BitCancela})
        botones->addWidget(b);
    v->addLayout(botones);
    AlPulsar(SpBodega, this, &TFSelBodega::SpBodegaClick);
    AlPulsar(BitAcepta, this, &TFSelBodega::BitAceptaClick);
    connect(BitCancela, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSelBodega::SpBodegaClick()
{
    EligeDeTabla(QStringLiteral("Bodegas"), 1, EdBodega, StBodega);
}

// Leaves the dialog itself open: nothing here accepts or closes it, so another room can be chosen
// afterwards.
void TFSelBodega::BitAceptaClick()
{
    const QString codigo = EdBodega->text().trimmed();
    if (codigo.isEmpty())
        return;   // no room chosen yet
    // Set before either form is shown, so it is already in place when the form starts.
    ModoLlamada = codigo;
    if (codigo == u"0") {
        MuestraForma<TFMntInventario>();
        return;
    }
    // Only a room other than 0 needs its table name handed over; it too has to be set before the
    // form opens.
    Parametro18 = TablaBodega(codigo);
    MuestraForma<TFMntIBarCocina>();
}
