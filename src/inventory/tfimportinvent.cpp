/*
 * Runs one import dialog that serves three kinds of data: suppliers, customers or stock articles.
 * The constructor has P lay out the dialog and ties its accept button to BitAceptaClick. On
 * activation the global ModoLlamada picks the kind, which is kept in tipo_ while P receives the
 * matching title and column list. Accepting hands tipo_ to P.Ejecuta, so the import itself happens
 * there.
 */
#include "inventory/tfimportinvent.h"

#include "core/globales.h"
#include "platform/formas.h"

#include <QLabel>
#include <QPushButton>

TFImportInvent::TFImportInvent(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FImportInvent"));
    // P.Arma has to come before AlPulsar, which uses P.BitAcepta.
    P.Arma(this,
           QStringLiteral("Este proceso le permitira agregar datos a su inventario desde una tabla con formato  DBF "
                          "( DBASE IV )."),
           QStringLiteral("ZAZUROZADO."));
    AlPulsar(P.BitAcepta, this, &TFImportInvent::BitAceptaClick);
}

void TFImportInvent::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFImportInvent::FormActivate()
{
    if (ModoLlamada == QLatin1String("Proveedores")) {
        tipo_ = TipoImportacion::Proveedores;
        P.Activa(QStringLiteral("Proveedores"),
                 QStringLiteral("Rut - DigVer - CodAux - Nombre - Direccion - Comuna - Ciudad - Telefonos"));
    } else if (ModoLlamada == QLatin1String("Clientes")) {
        tipo_ = TipoImportacion::Clientes;
        P.Activa(QStringLiteral("Clientes"), QStringLiteral("Rut - DigVer - CodAux - Nombre - RSocial - Giro - Direccion - "
                                                            "Comuna - Ciudad - Telefonos - LimiteCred"));
    } else {
        // Any ModoLlamada other than the two tested above, an empty one included, ends here as a
        // stock import.
        tipo_ = TipoImportacion::Inventario;
        P.Activa(QStringLiteral("Inventario"),
                 QStringLiteral("Codigo, Descrip1, Descrip2, Descrip3, Modelo, CodRubro, Rubro, CodSFam, SubFamilia, "
                                "CodFam, Familia, CodMarca,\nMarca, Costo, PVenta, PVenta2, PVenta3, Existencia, Unidad, "
                                "CantUnidad"));
    }
}

void TFImportInvent::BitAceptaClick() { P.Ejecuta(tipo_); }
