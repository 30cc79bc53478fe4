// Program-wide state of the restaurant unit: the table being served, the
// order-entry, counter and delivery screens, the preset texts and restaurant
// parameter copies, and the constant lists.
#pragma once

#include "core/globales.h"

#include <QString>
#include <QStringList>

// Holds the restaurant unit's variables as one X-macro list, so each variable's type, name and
// optional start value is written in a single row. Whatever macro is passed as X gets applied to
// every row, which keeps all uses of the list in step when a variable is added. The third argument
// is left empty except for the three PrecioActivo rows, which pass true. The whole list is one
// logical line joined by backslashes: every row but the last needs one, and notes must stay in
// block form, because a line comment would swallow the rows after it.
#define TARVION_GLOBALES_REST(X)                                                       \
    /* The table being served */                                                      \
    X(QString, SalonActual, )        /* key Salon;Codigo of Mesas */                  \
    X(QString, MesaActual, )                                                          \
    X(QString, SalonDestino, )       /* destination salon of a move */                \
    X(QString, MasUnGarzon, )        /* copy of the current table's MasUnGarzon */    \
    X(QString, TipoEmpleadoConsola, ) /* "*" or "A": who runs the table console */    \
    /* Order-entry, counter and delivery screens */                                   \
    X(QString, ModoVentaMostrador, ) /* "1" direct, "2" delivery, "3" table */        \
    X(QString, SeleccionDelivery, )  /* "1": order entry picks for the delivery screen */ \
    X(QString, EncadenamientoActivo, )                                                \
    X(QString, ModoEncadenamiento, ) /* "*", "AGREGA" or "QUITAR" */                  \
    X(QString, OpcionEliminar, )     /* "1" delete, "0" move */                       \
    X(QString, DestinoMensaje, )     /* "1" to the product, "2" to the order */       \
    X(QString, MensajeComanda, )                                                      \
    X(QString, ComentarioLinea, )                                                     \
    X(bool, PrecioActivo1, true)     /* price levels offered by the price selector */ \
    X(bool, PrecioActivo2, true)                                                      \
    X(bool, PrecioActivo3, true)                                                      \
    X(QString, ResumenPropinas, )                                                     \
    X(int, CategoriaActual, )        /* category shown on the counter screen, 1-40 */ \
    X(int, PanelActual, )            /* tile last tapped */                           \
    X(QString, AuxVentaDirecta, )                                                     \
    X(QString, NivelPrecio, )        /* price level written into new order lines */   \
    X(QString, TablaTmpCompuesto, )  /* the delivery screen's ingredient work table */ \
    /* Delivery customer being served */                                              \
    X(QString, CodClienteDelivery, )                                                  \
    X(QString, NombreClienteDelivery, )                                               \
    X(QString, ComunaDelivery, )                                                      \
    X(QString, DireccionDelivery, )                                                   \
    X(QString, ReferenciaDelivery, )                                                  \
    X(QString, MotoristaDelivery, )                                                   \
    X(QString, DeliveryCancelado, )  /* "1" when the customer pad was left */         \
    /* Restaurant parameter copies */                                                 \
    X(QString, EsperaActiva, )       /* waiting alert on tables */                    \
    X(int, TiempoEspera, )           /* its minutes */                                \
    X(QString, VistaNumeroMesa, )                                                     \
    X(QString, AperturaPorCajero, )  /* only a cashier opens tables */                \
    X(QString, AnticipoEnCaja, )                                                      \
    X(QString, CobroAutomatico, )    /* charge the table right after the pre-bill */  \
    X(QString, CierreAutomatico, )   /* close charged tables in cash at once */       \
    X(QString, ImpresionPropina, )                                                    \
    X(QString, NombreSalon1, )       /* salon names */                                \
    X(QString, NombreSalon2, )                                                        \
    X(QString, NombreSalon3, )                                                        \
    X(QString, NombreSalon4, )                                                        \
    X(QString, NombreSalon5, )                                                        \
    X(QString, NombreSalon6, )                                                        \
    X(QString, NombreSalon7, )                                                        \
    X(QString, NombreSalon8, )                                                        \
    X(QString, ComentarioBoton1, )   /* preset texts of the comment dialogs */        \
    X(QString, ComentarioBoton2, )                                                    \
    X(QString, ComentarioBoton3, )                                                    \
    X(QString, ComentarioBoton4, )                                                    \
    X(QString, ComentarioBoton5, )                                                    \
    X(QString, ComentarioBoton6, )                                                    \
    X(QString, ComentarioBoton7, )                                                    \
    X(QString, ComentarioBoton8, )                                                    \
    X(QString, ComentarioBoton9, )                                                    \
    X(QString, ComentarioBoton10, )                                                   \
    X(QString, ComentarioBoton11, )                                                   \
    X(QString, ComentarioBoton12, )                                                   \
    X(QString, ComentarioBoton13, )                                                   \
    X(QString, ComentarioBoton14, )                                                   \
    X(QString, ComentarioBoton15, )                                                   \
    X(QString, ComentarioBoton16, )                                                   \
    X(QString, ComentarioBoton17, )                                                   \
    X(QString, ComentarioBoton18, )                                                   \
    X(QString, ComentarioBoton19, )                                                   \
    X(QString, ComentarioBoton20, )                                                   \
    X(QString, ComentarioCategoria1, ) /* captions of the 40 button categories */     \
    X(QString, ComentarioCategoria2, )                                                \
    X(QString, ComentarioCategoria3, )                                                \
    X(QString, ComentarioCategoria4, )                                                \
    X(QString, ComentarioCategoria5, )                                                \
    X(QString, ComentarioCategoria6, )                                                \
    X(QString, ComentarioCategoria7, )                                                \
    X(QString, ComentarioCategoria8, )                                                \
    X(QString, ComentarioCategoria9, )                                                \
    X(QString, ComentarioCategoria10, )                                               \
    X(QString, ComentarioCategoria11, )                                               \
    X(QString, ComentarioCategoria12, )                                               \
    X(QString, ComentarioCategoria13, )                                               \
    X(QString, ComentarioCategoria14, )                                               \
    X(QString, ComentarioCategoria15, )                                               \
    X(QString, ComentarioCategoria16, )                                               \
    X(QString, ComentarioCategoria17, )                                               \
    X(QString, ComentarioCategoria18, )                                               \
    X(QString, ComentarioCategoria19, )                                               \
    X(QString, ComentarioCategoria20, )                                               \
    X(QString, ComentarioCategoria21, )                                               \
    X(QString, ComentarioCategoria22, )                                               \
    X(QString, ComentarioCategoria23, )                                               \
    X(QString, ComentarioCategoria24, )                                               \
    X(QString, ComentarioCategoria25, )                                               \
    X(QString, ComentarioCategoria26, )                                               \
    X(QString, ComentarioCategoria27, )                                               \
    X(QString, ComentarioCategoria28, )                                               \
    X(QString, ComentarioCategoria29, )                                               \
    X(QString, ComentarioCategoria30, )                                               \
    X(QString, ComentarioCategoria31, )                                               \
    X(QString, ComentarioCategoria32, )                                               \
    X(QString, ComentarioCategoria33, )                                               \
    X(QString, ComentarioCategoria34, )                                               \
    X(QString, ComentarioCategoria35, )                                               \
    X(QString, ComentarioCategoria36, )                                               \
    X(QString, ComentarioCategoria37, )                                               \
    X(QString, ComentarioCategoria38, )                                               \
    X(QString, ComentarioCategoria39, )                                               \
    X(QString, ComentarioCategoria40, )

// Expands the list with the macro from core/globales.h, which therefore has to accept three
// arguments, the last of them possibly empty. A new variable needs only a new row above, not a
// second line here. The constant lists further down stay out of the macro because they are inline
// const objects: each has one definition shared by all the sources that include this header, and
// no start value to go back to. Their order carries meaning where an index is stored: in
// UnidadesMedida 0 is "Unidad", 1 is "Kilo" and 23 is "Onza", so new units belong at the end.
TARVION_GLOBALES_REST(TARVION_GLOBAL_DECLARA)

// Puts the restaurant unit's variables back to their start values.
void ReiniciaGlobalesRest();

// Constant lists (read-only).

// Unit names; article fields that hold a unit index refer to this list.
inline const QStringList UnidadesMedida{
    QStringLiteral("Unidad"), QStringLiteral("Kilo"),    QStringLiteral("Gramo"),
    QStringLiteral("Botella"), QStringLiteral("Litro"),  QStringLiteral("Cc."),
    QStringLiteral("Caja"),   QStringLiteral("Bolsa"),   QStringLiteral("Saco"),
    QStringLiteral("Tarro"),  QStringLiteral("Rodaja"),  QStringLiteral("Malla"),
    QStringLiteral("Corto"),  QStringLiteral("Porcion"), QStringLiteral("Trozo"),
    QStringLiteral("Pieza"),  QStringLiteral("Frasco"),  QStringLiteral("Barril"),
    QStringLiteral("Bidon"),  QStringLiteral("Paquete"), QStringLiteral("Lata"),
    QStringLiteral("Quintal"), QStringLiteral("Bandeja"), QStringLiteral("Onza")};

// Stock rooms 0, 1 and 2 (Bodega codes).
inline const QStringList AreasProduccion{
    QStringLiteral("MAT./PRIMAS"), QStringLiteral("COCINA"), QStringLiteral("BAR")};

// Course names.
inline const QStringList TiposPlato{
    QStringLiteral("Aperitivo"), QStringLiteral("Bebidas"), QStringLiteral("Entrada"),
    QStringLiteral("Fondo"),     QStringLiteral("Postre"),  QStringLiteral("Bajativo")};
