/*
 * Defines the small code-and-name masters as thin constructors: each describes its table and texts
 * through Diseno and leaves the grids, search and editing to TFMntCodigoNombre. Only
 * TFMntTipSalCaja does more, making sure that one fixed concept exists.
 */
#include "config/tfmntmaestros.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "platform/database.h"

#include <stdexcept>

namespace tfmntmaestros_detail {

const QString kDepartamento = QStringLiteral("Debe ingresar codigo de Departamento. Verifique.");

// The pointer to member lets a constructor name its table before there is an object to take it
// from: &TDt1::TRubros becomes the address of Dt1->TRubros. Without a data module it throws while
// the base class's arguments are being built, so no dialog is made over a null table.
TTable* TablaDt1(TTable TDt1::*componente)
{
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    return &(Dt1->*componente);
}

// Fields not set here keep the defaults of DisenoMaestro, among them Codigo as the only key field.
// An empty listado leaves the screen without "Imprime".
DisenoMaestro Diseno(const char* objeto, TTable TDt1::*componente, const char* caption, const char* panel,
                     const QString& mensaje = kDepartamento, const char* listado = "")
{
    DisenoMaestro d;
    d.objeto = QString::fromLatin1(objeto);
    d.tabla = TablaDt1(componente);
    d.caption = QString::fromLatin1(caption);
    d.panel = QString::fromLatin1(panel);
    d.mensajeVacio = mensaje;
    d.tituloListado = QString::fromLatin1(listado);
    return d;
}

}  // namespace tfmntmaestros_detail


// The message is the default one, but it has to be written out because the listing title comes
// after it.
TFMntConcepMBod::TFMntConcepMBod(QWidget* parent)
    : TFMntCodigoNombre(parent, tfmntmaestros_detail::Diseno("FMntConcepMBod", &TDt1::TConcepMBod, "Tipos de Movimiento entre Bodegas",
                                       "Tipos de Movimientos ", tfmntmaestros_detail::kDepartamento, "Conceptos de Mov. entre bodegas"))
{
}

TFMntTipSalCaja::TFMntTipSalCaja(QWidget* parent)
    : TFMntCodigoNombre(parent,
                        tfmntmaestros_detail::Diseno("FMntTipSalCaja", &TDt1::TTipoSalCaja, "Mantencion Conceptos Salida de Caja",
                               "Salidas de Caja", QStringLiteral("Debe ingresar codigo de Concepto. Verifique.")))
{
    // Salary advances are paid from the drawer under this concept. Two
    // stations opening the screen at once: the check and the insert go together.
    TTable& t = Tabla();
    // Opened before the search, so that no other station can add "01" between the check and the
    // insert. Confirma is reached also when the row was already there.
    TransaccionDatos tr(PathDatos);
    t.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!t.FindKey({QStringLiteral("01")}))
        EscribeFila(t, true, [&t] {
            t.FieldByName(QStringLiteral("Codigo")) = QStringLiteral("01");
            t.FieldByName(QStringLiteral("Nombre")) = QStringLiteral("Anticipo");
        });
    tr.Confirma();
}

TFMntFamilias::TFMntFamilias(QWidget* parent)
    : TFMntCodigoNombre(parent, tfmntmaestros_detail::Diseno("FMntFamilias", &TDt1::TFamilias, "Mantencion de Familias", "Familias"))
{
}

TFMntRubros::TFMntRubros(QWidget* parent)
    : TFMntCodigoNombre(parent, tfmntmaestros_detail::Diseno("FMntRubros", &TDt1::TRubros, "Mantencion de Rubros", "Rubros",
                                       tfmntmaestros_detail::kDepartamento, "Rubros"))
{
}

TFMntTipoElim::TFMntTipoElim(QWidget* parent)
    : TFMntCodigoNombre(parent, tfmntmaestros_detail::Diseno("FMntTipoElim", &TDt1::TTipoElim, "Conceptos por eliminacion",
                                       "Conceptos x Eliminacion"))
{
}

TFMntTipoCortsia::TFMntTipoCortsia(QWidget* parent)
    : TFMntCodigoNombre(parent, tfmntmaestros_detail::Diseno("FMntTipoCortsia", &TDt1::TTipoCortes, "Conceptos por platos de cortesia",
                                       "Conceptos x Cortesia"))
{
}

// The rows edited here are those of TGarzon, so a change reaches whatever else reads that table.
TFMntMoto::TFMntMoto(QWidget* parent)
    : TFMntCodigoNombre(parent, tfmntmaestros_detail::Diseno("FMntMoto", &TDt1::TGarzon, "Mantencion de Motoristas", "Motoristas"))
{
}
