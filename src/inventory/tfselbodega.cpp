#include "inventory/tfselbodega.h"

#include "core/globales.h"
#include "core/tfhelptablas.h"
#include "inventory/articulos.h"
#include "inventory/tfmntibarcocina.h"
#include "inventory/tfmntinventario.h"
#include "platform/colores.h"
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
    EdBodega = new QLineEdit(this);
    EdBodega->setObjectName(QStringLiteral("EdBodega"));
    EdBodega->setReadOnly(true);
    EdBodega->setMaximumWidth(60);
    fila->addWidget(EdBodega);
    SpBodega = new QToolButton(this);
    SpBodega->setObjectName(QStringLiteral("SpBodega"));
    SpBodega->setText(QStringLiteral("..."));
    SpBodega->setToolTip(QStringLiteral("Selecciona Bodega"));
    fila->addWidget(SpBodega);
    StBodega = new QLabel(QStringLiteral("** No Seleccionada"), this);
    StBodega->setObjectName(QStringLiteral("StBodega"));
    StBodega->setFrameShape(QFrame::Panel);
    StBodega->setFrameShadow(QFrame::Sunken);
    StBodega->setMinimumWidth(200);
    fila->addWidget(StBodega, 1);
    v->addLayout(fila);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitCancela->setObjectName(QStringLiteral("BitCancela"));
    for (QPushButton* b : {BitAcepta, BitCancela}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    v->addLayout(botones);
    AlPulsar(SpBodega, this, &TFSelBodega::SpBodegaClick);
    AlPulsar(BitAcepta, this, &TFSelBodega::BitAceptaClick);
    connect(BitCancela, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSelBodega::SpBodegaClick()
{
    TablaHelp = QStringLiteral("Bodegas");
    ModoLlamada.clear();
    HelpConMantencion = 1;
    HelpIndicador = 1;
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdBodega->setText(CodigoHelp);
        StBodega->setText(NombreHelp);
    }
}

void TFSelBodega::BitAceptaClick()
{
    const QString codigo = EdBodega->text().trimmed();
    if (codigo.isEmpty())
        return;   // no room chosen yet
    ModoLlamada = codigo;
    if (codigo == u"0") {
        MuestraForma<TFMntInventario>();
        return;
    }
    Parametro18 = TablaBodega(codigo);
    MuestraForma<TFMntIBarCocina>();
}
