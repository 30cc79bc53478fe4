/*
 * Asks for and starts the import of recipes, with a second button that opens a sample of the
 * sheet. P supplies the common import layout, and this class adds BitEjemplo to P's button row.
 * Activation gives P the title and the expected columns, and accepting calls P.Ejecuta with the
 * fixed kind Recetas.
 */
#include "inventory/tfimprecetas.h"

#include "inventory/tfejemreceta.h"
#include "platform/formas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TFImpRecetas::TFImpRecetas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FImpRecetas"));
    P.Arma(this,
           QStringLiteral("Este proceso le permitira agregar datos a su inventario de Recetas desde una tabla con formato  "
                          "DBF ( DBASE IV )."),
           QStringLiteral("\"DatosZazur\""));
    BitEjemplo = new QPushButton(QStringLiteral("Ver Ejemplo"), this);
    BitEjemplo->setObjectName(QStringLiteral("BitEjemplo"));
    BitEjemplo->setAutoDefault(false);
    // Inserting at the index of BitAcepta puts the new button just before it: if BitAcepta is at
    // 1, BitEjemplo takes 1 and BitAcepta moves to 2. This needs P.Arma to have run.
    P.pie->insertWidget(P.pie->indexOf(P.BitAcepta), BitEjemplo);
    AlPulsar(P.BitAcepta, this, &TFImpRecetas::BitAceptaClick);
    AlPulsar(BitEjemplo, this, &TFImpRecetas::BitEjemploClick);
}

void TFImpRecetas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFImpRecetas::FormActivate()
{
    P.Activa(QStringLiteral("Recetas"),
             QStringLiteral("Codigo, Tipo, Nombre, Precio, Meson, Cocina, Cocina2, Cocina3, Cocina4, Cocina5, Cocina6, "
                            "CodMae, CodArt, NomArt,  Cantidad, Unidad, CodFam, Familia, \nCodRub, \nRubro, CodMarca, "
                            "Marca"));
}

void TFImpRecetas::BitAceptaClick() { P.Ejecuta(TipoImportacion::Recetas); }

void TFImpRecetas::BitEjemploClick() { MuestraForma<TFEjemReceta>(); }
