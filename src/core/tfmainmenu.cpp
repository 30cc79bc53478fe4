#include "core/tfmainmenu.h"

#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/sesion.h"
#include "core/texto.h"
#include "core/tfacercade.h"
#include "core/tfinfrecetaalternativa.h"
#include "core/tfpasworddlgnum.h"
#include "core/tfsalir.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFMainMenu* FMainMenu = nullptr;

namespace {

struct ItemMenu {
    const char* padre;
    const char* nombre;
    const char* titulo;
    bool oculto;   // hidden in the form's design
};

// The top menus: the first seven follow access positions 1 to 7.
const ItemMenu kMenusSuperiores[] = {
    {"", "Archivos1", "&Archivos", false},     {"", "Transacciones", "&Transacciones", false},
    {"", "Procesos1", "Procesos", false},      {"", "Ajustes1", "Auditoria", false},
    {"", "Reportes1", "&Reportes", false},     {"", "Graficas1", "Graficos", false},
    {"", "Utilidades1", "&Utilidades", false}, {"", "Acercade1", "Acerca &de...", false},
};

// Every item of the menus, each after the submenu that holds it.
const ItemMenu kItems[] = {
    {"Archivos1", "Chb1", "&Configuracion", false},
    {"Chb1", "Chb15", "&Parametros Generales", false},
    {"Chb1", "Chb16", "Par&ametros de la Estacion", false},
    {"Chb1", "Chb17", "Perfiles de Usuarios", false},
    {"Chb1", "Chb18", "&Usuarios", false},
    {"Chb1", "Perifericos1", "Peri&fericos", true},
    {"Archivos1", "Chb2", "Diseño de &Formatos", false},
    {"Archivos1", "Chb3", "Clientes", false},
    {"Archivos1", "Chb4", "&Proveedores", false},
    {"Archivos1", "Chb5", "&Inventario", false},
    {"Chb5", "Chb21", "Inventario de Materias Primas", false},
    {"Chb5", "InvCocina", "Inventario Cocina", true},
    {"Chb5", "InvBar", "Inventario Bar", true},
    {"Chb5", "InvOtrBod", "Inventarios de otras Bodegas", true},
    {"Chb5", "Chb28", "Ajustes de Materia Primas", false},
    {"Chb5", "HistoricodeAjustes1", "Historico de Ajustes", true},
    {"Chb5", "MermasdeInventario1", "Mermas de Inventario", false},
    {"Chb5", "Chb246", "Ajustes de Stock Diario", true},
    {"Chb5", "chb26", "Revisar Stock Diarios Anteriores", true},
    {"Archivos1", "Bodegas", "Bodegas", true},
    {"Bodegas", "DefiniciondeBodegas1", "Definicion de Bodegas", false},
    {"Bodegas", "Conceptosdemovimientosdebodega1", "Conceptos x movimientos entre Bodegas", false},
    {"Bodegas", "MovimientosentreBodegas1", "Movimientos entre Bodegas", false},
    {"Archivos1", "Chb6", "Platos, Productos y Recetas", false},
    {"Chb6", "Chb22", "Platos, Productos y Recetas", false},
    {"Chb6", "Chb207", "Importacion de Platos y Recetas", false},
    {"Archivos1", "PRoduccion1", "Produccion de Materias Primas", false},
    {"Archivos1", "Chb134", "Platos, Productos sin Receta", true},
    {"Archivos1", "chb200", "Creacion de Sub-Recetas", false},
    {"Archivos1", "Chb221", "Creacion Menus del Dia", false},
    {"Archivos1", "Reservaciones1", "Reservaciones", false},
    {"Archivos1", "Verreservaciones1", "Ver Reservaciones", false},
    {"Archivos1", "chb208", "Salones", false},
    {"chb208", "Chb214", "Creacion de Salones", false},
    {"chb208", "Chb213", "Mantencion Salones", false},
    {"chb208", "Chb167", "Poner imagen de Fondo", false},
    {"chb208", "Chb159", "Poner Color de Fondo", false},
    {"Archivos1", "Chb201", "Mesas", false},
    {"Archivos1", "Chb209", "Comentarios", false},
    {"Archivos1", "Chb210", "Categorias", false},
    {"Archivos1", "chb211", "Botonera Platos", false},
    {"Archivos1", "Chb215", "Impresoras", false},
    {"Archivos1", "Chb202", "Personal", false},
    {"Chb202", "Personal1", "Personal", false},
    {"Chb202", "Motorstas1", "Motoristas", false},
    {"Archivos1", "UsaconexcionFTP", "Usa conexion FTP", false},
    {"Archivos1", "Chb161", "Locales de Venta", false},
    {"Archivos1", "Chb7", "&Rubros de Productos", false},
    {"Archivos1", "Chb8", "&Familias de Productos", false},
    {"Archivos1", "Conceptos1", "Conceptos ", false},
    {"Conceptos1", "Chb14", "Conceptos x Eliminacion  de  Producto", false},
    {"Conceptos1", "Chb219", "Conceptos x Salida Caja", false},
    {"Conceptos1", "Chb96", "Conceptos para platos de cortesia", false},
    {"Archivos1", "Salir1", "Sali&r", false},
    {"Transacciones", "Chb32", "Transacciones  de &Ventas", false},
    {"Chb32", "Chb37", "Comandas", false},
    {"Chb32", "Chb120", "Venta Directa ", false},
    {"Chb32", "Chb223", "Delivery", true},
    {"Chb32", "Chb222", "Presupuestos", true},
    {"Chb32", "Chb39", "&Historico de Ventas", true},
    {"Chb32", "chb40", "&Revisar documentos de Venta", false},
    {"Chb32", "chb41", "&Anula documento Ventas", false},
    {"Chb32", "Chb45", "&Reimpresion de Doctos.", false},
    {"Chb32", "Chb44", "Cuentas por Cobrar", true},
    {"Chb32", "Chb42", "Facturacion Manual", false},
    {"Transacciones", "Chb33", "Transacciones de &Compras", false},
    {"Chb33", "Chb46", "Com&pras", false},
    {"Chb33", "Chb50", "&Historico de Compras ", false},
    {"Chb33", "Chb51", "&Revisar documentos de Compras", false},
    {"Chb33", "Chb52", "&Anula Documentos de Compras", false},
    {"Chb33", "Chb53", "&Cuentas por Pagar", false},
    {"Transacciones", "Chb35", "Gastos Caja", false},
    {"Transacciones", "Chb111", "Gastos con Documentos", false},
    {"Transacciones", "Chb125", "Retiros dinero de  Caja", false},
    {"Transacciones", "Chb127", "Ingreso de dinero a Caja", false},
    {"Transacciones", "Chb112", "Anticipos Empleados", false},
    {"Transacciones", "Chb36", "Cambiar numero de documentos", false},
    {"Transacciones", "C1", "Mod Cocina", true},
    {"Procesos1", "Chb54", "&Apertura de Caja diaria", false},
    {"Procesos1", "Chb55", "Cierre  de Caja  Diaria", false},
    {"Procesos1", "Chb224", "Cierre Diario", false},
    {"Procesos1", "ReimpresionCierrediario1", "Reimpresion Cierre diario", false},
    {"Procesos1", "Chb56", "&Llevar Inventario a 0", false},
    {"Procesos1", "Chb23", "Cierre de Inventario", false},
    {"Procesos1", "Chb78", "Opciones Fiscales", true},
    {"Chb78", "AbrirPeriodo1", "Abrir Periodo", false},
    {"Chb78", "InformeX2", "Emitir Informe X", false},
    {"Chb78", "In1", "Emitir Informe Z", false},
    {"Chb78", "EmitirinformeZanteriores1", "Informe Z, anteriores", false},
    {"Chb78", "AbrirGabetaDinero1", "Abrir Gabeta Dinero", false},
    {"Chb78", "PLD1", "Cerrar PLD", false},
    {"Procesos1", "Chb79", "Ajustes de Precios  de Venta", false},
    {"Ajustes1", "Chb122", "Auditoria de Ventas", false},
    {"Ajustes1", "Chb129", "Ver Cajas Abiertas", false},
    {"Ajustes1", "Chb121", "Revisar Comandas Cerradas", false},
    {"Ajustes1", "CerradassinCobro1", "Ver Comandas Cerradas sin Cobro", true},
    {"Ajustes1", "Chb130", "Ver Comandas Eliminadas", false},
    {"Ajustes1", "Chb31", "Ver Comandas Reimpresas", false},
    {"Ajustes1", "Chb166", "Ver Reservaciones", true},
    {"Ajustes1", "Comision31", "Garzones 3%", true},
    {"Reportes1", "Chb69", "Caja", false},
    {"Chb69", "Deta", "Detalle de Productos Vendidos", false},
    {"Deta", "DetConCajaVale", "Impresora de &Vales", false},
    {"Deta", "DetConsCajaPnt", "Pantalla/&Impresora Normal", false},
    {"Chb69", "Chb240", "Costo/Venta segun Productos Vendidos", false},
    {"Chb240", "IMpValesMargenes", "Pantalla/&Impresora Normal", false},
    {"Chb69", "RICC", "Reimprimir Caja Cerrada", true},
    {"Chb69", "Chb187", "Reimprimir Cierre Diario", false},
    {"Chb69", "Chb83", "&Transacciones del Dia ( &Boletas/Facturas )", false},
    {"Chb83", "ImpresoradeVales19", "Impresora de &Vales", false},
    {"ImpresoradeVales19", "Acumulada2", "&Acumulada", false},
    {"ImpresoradeVales19", "Detallada2", "&Detallada", false},
    {"Chb83", "TransDiariasBoletas", "Pantalla/&Impresora Normal", false},
    {"TransDiariasBoletas", "Acumulada1", "&Acumulada", false},
    {"TransDiariasBoletas", "Detallada1", "&Detallada", false},
    {"Chb69", "RTC", "Retiros de Caja", false},
    {"RTC", "Detallado1", "Informe Acumulado", false},
    {"RTC", "Acumulado1", "Informe Detalado", true},
    {"Chb69", "CorrelativoValesdelDia1", "Correlativo Vales del Dia ", false},
    {"Chb69", "InformedePropinas1", "Informe de Propinas", false},
    {"Reportes1", "Chb206", "Estado de Mesas", false},
    {"Chb206", "Chb160", "Mesas Abiertas", false},
    {"Chb160", "ImpresoradeVales6", "Impresora de &Vales", false},
    {"Chb160", "PantallaImpresoraNormal5", "Pantalla/&Impresora Normal", false},
    {"Chb206", "Chb203", "Mesas Cerradas", false},
    {"Chb203", "objectImpresoradeVales6TMenuItem1", "Impresora de &Vales", false},
    {"Chb203", "PantallaImpresoraNormal6", "Pantalla/&Impresora Normal", false},
    {"Chb206", "Chb205", "Mesas en mal Estado", false},
    {"Chb205", "ImpMalEstado", "Impresora de &Vales", false},
    {"Chb205", "PantallaImpresoraNormal10", "Pantalla/&Impresora Normal", false},
    {"Reportes1", "Chb70", "Inventario", false},
    {"Chb70", "Chb91", "Stock Actual de Materias Primas", false},
    {"Chb70", "Chb84", "Stock de productos Valorizados", false},
    {"Chb70", "Chb85", "Inventario &Fisico", false},
    {"Chb70", "Chb88", "Kardex de Inventario", false},
    {"Chb70", "MovGlobalInv", "Movimiento Global de Inventario", false},
    {"Chb70", "Chb89", "&Productos sobre el Maximo", false},
    {"Chb70", "Chb90", "Productos &debajo del Minimo", false},
    {"Chb70", "MovInvsgVt", "Mov. de Inventario segun Ventas", false},
    {"Chb70", "MovInvsgCp", "Mov. de Inventario segun Compras", false},
    {"Chb70", "PrecioMedioArticulos1", "Precio Medio Promedio x Articulo", false},
    {"Reportes1", "Chb118", "Platos Productos y Recetas", false},
    {"Chb118", "lbproduc", "Listado de Productos", false},
    {"Chb118", "ProductosMargenes1", "Productos, costos y margenes de venta", false},
    {"Chb118", "Recetas1", "Productos/Recetas", false},
    {"Chb118", "Productosbajoelmargen1", "Productos bajo el margen ", false},
    {"Reportes1", "Chb72", "Clientes", false},
    {"Reportes1", "Chb152", "Cuentas Corrientes", false},
    {"Chb152", "EstadodeCuentas1", "Informe Cuentas Acumulado", false},
    {"Chb152", "EstadodeCuentasDetallado1", "Informe de Cuentas Detallado", false},
    {"Reportes1", "Chb73", "&Ventas", false},
    {"Chb73", "Chb128", "&Ventas Diarias ( Boletas/Facturas)", false},
    {"Chb128", "ImpresoraNormal1", "&Acumuladas", false},
    {"ImpresoraNormal1", "ImpresoraNormal2", "Pantalla/&Impresora Normal", false},
    {"Chb73", "Chb139", "Ventas Diarias x Comandas", false},
    {"Chb139", "OrdenadoComanda1", "Ordenado por Numero de Mesa/Pedido", false},
    {"Chb139", "OrdenarNdeMesa1", "Ordenado por Numero de Boleta", false},
    {"Chb139", "OrdenadorHoraCierre1", "Ordenado por Hora de Cierre", false},
    {"Chb139", "OrdenadoporFoliodeVenta1", "Ordenado por Folio de Venta", false},
    {"Chb73", "Chb140", "Ventas Mensuales", false},
    {"Chb73", "VentasxCategoria1", "Ventas x Categoria", false},
    {"VentasxCategoria1", "PantallaImpresoranormal2", "Pantalla / Impresora normal", false},
    {"Chb73", "CentrosdeProduccion1", "Consumo x Centros de Produccion", false},
    {"Chb73", "Dpago", "Documentos de Pago", false},
    {"Dpago", "Acumulado2", "Informe Acumulado", false},
    {"Dpago", "Detallado2", "Informe Detallado", false},
    {"Chb73", "Chb141", "Margenes de Utilidad Referencial x Venta", false},
    {"Chb73", "Chb147", "Detalle de Costo/Venta segun Consumo", false},
    {"Chb73", "Chb131", "Ventas por &Rubro  ", false},
    {"Chb131", "PantallaImpresoraNormal7", "Informe Acumulado", false},
    {"Chb131", "ImpresoradeVales8", "Informe Detallado", false},
    {"Chb73", "Chb132", "Ventas por &Familia  ", false},
    {"Chb132", "PantallaImpresoraNormal13", "Informe Acumulado", false},
    {"Chb132", "VentasFamiliaVales", "Informe detallado", false},
    {"Chb73", "Chb133", "Productos mas vendidos", false},
    {"Chb133", "Cantidad1", "Cantidad de Productos", false},
    {"Chb133", "VolumendeVentas1", "Volumen de Ventas", false},
    {"Chb133", "RkVtaProd", "Ranking de Venta x Producto", false},
    {"Chb73", "Chb133a", "Estadisticas de Venta", true},
    {"Chb133a", "Clientesconmejorniveldecompras1", "Clientes con mejor nivel de compras", false},
    {"Chb73", "MvInvG", "Movimiento de Ventas Mensuales", false},
    {"Chb73", "CliVM", "Cantidad de Clientes v/s Mesas", false},
    {"Chb73", "Chb142", "Costos de Produccion Platos", false},
    {"Chb73", "Chb135", "&Reimpresion de Doctos.", false},
    {"Chb73", "Chb136", "&Libro de Ventas", false},
    {"Reportes1", "Chb74", "C&ompras", false},
    {"Chb74", "Chb151", "&Compras Diarias", false},
    {"Chb151", "ImpresoradeValetera1", "&Impresora de &Vales", false},
    {"Chb151", "VerporPantalla1", "&Pantalla/Impresora Normal", false},
    {"Chb74", "Chb172", "Compras x &Rubro", false},
    {"Chb172", "ImpresoradeVales17", "Impresora de &Vales", false},
    {"Chb172", "PantallaImpresoraNormal1", "Pantalla/&Impresora Normal", false},
    {"Chb74", "Chb173", "Compras x &Familia  ", false},
    {"Chb173", "ImpresoradeVales18", "Impresora de &Vales", false},
    {"Chb173", "PantallaImpresoraNormal15", "Pantalla/&Impresora Normal", false},
    {"Chb74", "N69", "Compras x Producto", false},
    {"Chb74", "MovdeInventariossegunCompras1", "Mov. de Inventarios segun Compras", false},
    {"Chb74", "Chb174", "&Libro de Compras", false},
    {"Reportes1", "Chb170", "Gastos", false},
    {"Chb170", "Chb99", "Gastos Caja", false},
    {"Chb99", "de1", "Informe Detallado ", false},
    {"Chb99", "Informeacumulado1", "Informe Acumulado", false},
    {"Chb99", "AgrupadoxCategoria1", "Agrupado x Categoria", false},
    {"Chb170", "Chb100", "Gastos Cheques", false},
    {"Chb100", "er1", "Informe Detallado", false},
    {"Chb100", "InformeAcumulado2", "Informe Acumulado", false},
    {"Chb100", "N55", "Informe Detallado x Fecha ", false},
    {"Chb100", "InformedeVencimientos1", "Informe de Vencimientos", false},
    {"Reportes1", "Chb171", "Personal", false},
    {"Chb171", "Chb93", "Informe del Personal", false},
    {"Chb171", "Chb94", "Anticipos al Personal", false},
    {"Chb171", "Chb95", "Registro de Entrada  y Salida", false},
    {"Reportes1", "Chb75", "Garzones", false},
    {"Chb75", "Chb98", "Listado &Garzones", true},
    {"Chb75", "otalesVentasporGarzon1", "Totales Ventas por Garzon", false},
    {"otalesVentasporGarzon1", "Acumuladas1", "Acumuladas", false},
    {"otalesVentasporGarzon1", "Detalladas1", "Detalladas", false},
    {"Chb75", "VentasxProductos1", "Detalle de Ventas de Productos x Garzon", false},
    {"Chb75", "PropinaGarzones1", "Propina Garzones", false},
    {"PropinaGarzones1", "Acumuladas2", "Acumuladas", true},
    {"PropinaGarzones1", "Detalladas2", "Detalladas", false},
    {"Reportes1", "Chb76", "Cuentas x &Pagar", false},
    {"Chb76", "Chb101", "&Proveedores", false},
    {"Chb76", "Chb102", "Cartola de &Estados de Cuenta", false},
    {"Chb102", "EstadoporClientes2", "Estado por &Proveedor", false},
    {"Chb102", "EstadoGeneral2", "Estado &General", false},
    {"Chb76", "Chb103", "Cartola de &Cuentas por Pagar", false},
    {"Chb103", "EstadoporProveedor1", "Estado por &Proveedor", false},
    {"Chb103", "EstadoGeneral3", "Estado &General", false},
    {"Chb76", "Chb104", "&Vencimiento de Documentos", false},
    {"Chb104", "EstadoCtasProVencer", "Estado por &Proveedor", false},
    {"Chb104", "EstadoGeneral4", "Estado &General", false},
    {"Chb76", "RelaciondePagos1", "&Relacion de Pagos", true},
    {"Chb76", "ImpuestoRetenidoaProveedores1", "&Impuesto Retenido a Proveedores", true},
    {"Chb76", "Chb105", "&Documentos Pagados", false},
    {"Reportes1", "Chb77", "Documentos en Cartera", true},
    {"Chb77", "Chb106", "Documentos en Cartera", false},
    {"Chb77", "Chb107", "Vencimientos en Cartera", false},
    {"Reportes1", "Chb229", "Comandas Eliminadas", false},
    {"Reportes1", "Chb220", "Productos Eliminados", false},
    {"Reportes1", "Chb231", "Mesas  Cerradas sin Cobrar", false},
    {"Graficas1", "VentasporRubro3", "Rubros de Productos mas Vendidos", false},
    {"Graficas1", "VentasporFamilia3", "Familias de Productos mas Vendidos", false},
    {"Graficas1", "ProductosmasVendidos1", "&Productos mas Vendidos", false},
    {"Graficas1", "CltMNivCmp", "&Clientes con mejor Nivel de Compra", false},
    {"Graficas1", "EstacionalidaddeVenta1", "&Estacionalidad de Venta", false},
    {"EstacionalidaddeVenta1", "EstacionalidaddeVentasNetasporRubr1", "Estacionalidad de la Venta Neta", false},
    {"EstacionalidaddeVenta1", "VentasporRubro4", "Estacionalidad de Ventas por Rubro", false},
    {"EstacionalidaddeVenta1", "VentasporFamilia4", "Estacionalidad de Ventas por Familia", false},
    {"EstacionalidaddeVenta1", "VentasporArticulo2", "Estacionalidad de Ventas por Producto", false},
    {"Graficas1", "PeakdeVentasxhora1", "Peak de Ventas x hora", false},
    {"Graficas1", "PeakdeVentasxdia1", "Peak de Ventas x dia", false},
    {"Graficas1", "Productosconpocaoningunarotacion1", "Productos con poca o ninguna Rotacion", true},
    {"Utilidades1", "Chb108", "&Crea indices", false},
    {"Utilidades1", "Chb109", "&Recordar", false},
    {"Utilidades1", "Chb110", "R&espaldar", true},
    {"Utilidades1", "Chb156", "Envio ", false},
    {"Utilidades1", "Chb157", "Recibe", false},
    {"Utilidades1", "Chb113", "Ver Fecha Apertura", false},
    {"Utilidades1", "Chb114", "&Exportar datos a Excel", false},
    {"Chb114", "Inventario2", "Exportar archivo de &Inventario", false},
    {"Chb114", "ExportarProductosdeVenta1", "Exportar Productos de Venta", false},
    {"Chb114", "Proveedores3", "Exportar  &Proveedores", false},
    {"Chb114", "ExportProdVta", "Exportar Productos Vendidos", false},
    {"Chb114", "ExportarTransVentas", "Exportar &Transacciones de Ventas", false},
    {"Chb114", "ExportarTransCompras", "Exportar &Transacciones de Compras", false},
    {"Utilidades1", "Chb115", "Importar datos desde Excel", false},
    {"Chb115", "ImportarInventario", "Importar Inventario de Materia Primas", false},
    {"Chb115", "ImportarProveedores", "Importar Provedores", false},
    {"Chb115", "ImportarRecetas2", "Importar Recetas", false},
    {"Utilidades1", "Chb117", "Param. Centralizacion Contable", false},
    {"Utilidades1", "Chb116", "Exportar datos a Contabilidad", false},
    {"Utilidades1", "Chb228", "Limpiar Informacion de Mesas", false},
    {"Utilidades1", "Chb176", "Limpiar Datos de Venta", false},
    {"Utilidades1", "OpcTabletSmartPhone", "Opciones Tablet / Smartphone", true},
    {"OpcTabletSmartPhone", "ExportTablet", "Export. Carta y Botonera  a Tablet", false},
    {"OpcTabletSmartPhone", "ObtenerIPlocal1", "Obtener IP local", false},
    {"Acercade1", "Acercade4", "&Acerca de ...", false},
    {"Acercade1", "MPagina", "", false},
    {"Acercade1", "MEmail", "", false},
};

// Where the information menu sends the user.
const char* const kPaginaVendedor = "www.tarvion.cl";
const char* const kCorreoVendedor = "soporte@tarvion.cl";

// Items and toolbar buttons the main form runs itself.
const QSet<QString>& ComandosPropios()
{
    static const QSet<QString> c{QStringLiteral("Salir1"), QStringLiteral("Acercade4")};
    return c;
}

}  // namespace

TFMainMenu::TFMainMenu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMainMenu"));
    FMainMenu = this;
    CreaMenus();
    CreaBarras();
    CreaEstado();
    FormCreate();
}

TFMainMenu::~TFMainMenu()
{
    if (FMainMenu == this)
        FMainMenu = nullptr;
}

void TFMainMenu::CreaMenus()
{
    // Attached to the form only once somebody has logged in.
    MenuGeneral = new QMenuBar(this);
    MenuGeneral->setObjectName(QStringLiteral("MenuGeneral"));
    MenuGeneral->hide();

    QHash<QString, QMenu*> menus;
    QMenu** superiores[] = {&Archivos1, &Transacciones, &Procesos1, &Ajustes1,
                            &Reportes1, &Graficas1,     &Utilidades1, &Acercade1};
    for (int i = 0; i < 8; ++i) {
        const ItemMenu& m = kMenusSuperiores[i];
        QMenu* menu = MenuGeneral->addMenu(QString::fromUtf8(m.titulo));
        menu->setObjectName(QString::fromLatin1(m.nombre));
        menu->menuAction()->setObjectName(menu->objectName());
        // The access string enables them after the login.
        menu->menuAction()->setEnabled(i == 7);
        *superiores[i] = menu;
        menus.insert(menu->objectName(), menu);
    }

    QSet<QString> submenus;
    for (const ItemMenu& it : kItems)
        submenus.insert(QString::fromLatin1(it.padre));
    for (const ItemMenu& it : kItems) {
        const QString nombre = QString::fromLatin1(it.nombre);
        QMenu* padre = menus.value(QString::fromLatin1(it.padre));
        QAction* accion;
        if (submenus.contains(nombre)) {
            QMenu* sub = padre->addMenu(QString::fromUtf8(it.titulo));
            sub->setObjectName(nombre);
            menus.insert(nombre, sub);
            accion = sub->menuAction();
        } else {
            accion = padre->addAction(QString::fromUtf8(it.titulo));
            // A command whose screen is not built yet stays off.
            accion->setEnabled(Disponible(nombre));
            connect(accion, &QAction::triggered, this, [this, nombre] { EjecutaComando(nombre); });
        }
        accion->setObjectName(nombre);
        accion->setVisible(!it.oculto);
        items_.insert(nombre, accion);
        const int numero = NumeroItemMenu(nombre);
        if (numero >= 0)
            porNumero_.insert(numero, accion);
    }
    Item(QStringLiteral("MPagina"))->setText(QString::fromLatin1(kPaginaVendedor));
    Item(QStringLiteral("MEmail"))->setText(QString::fromLatin1(kCorreoVendedor));
}

void TFMainMenu::CreaBarras()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PnFondo"));
    setCentralWidget(central);
    auto* raiz = new QVBoxLayout(central);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);

    const auto panel = [this, central, raiz](const char* nombre) {
        auto* p = new QFrame(central);
        p->setObjectName(QString::fromLatin1(nombre));
        p->setFrameShape(QFrame::StyledPanel);
        auto* fila = new QHBoxLayout(p);
        fila->setContentsMargins(2, 2, 2, 2);
        fila->setSpacing(2);
        fila->addStretch(1);
        raiz->addWidget(p);
        return p;
    };
    Panel1 = panel("Panel1");
    Panel2 = panel("Panel2");
    raiz->addStretch(1);

    const struct {
        QToolButton** miembro;
        const char* nombre;
        const char* titulo;
        const char* ayuda;
        const char* comando;
        int item;
        bool grande;
        bool habilitado;   // in the form's design
        QStyle::StandardPixmap icono;
    } kBotones[] = {
        {&SpbFacturas, "SpbFacturas", "Comandas", "Ingreso y control de comandas", "Chb37", 37, true, true,
         QStyle::SP_FileDialogContentsView},
        {&SpbCaja, "SpbCaja", "Vta. Directa", "Venta directa de productos", "Chb120", 120, true, true,
         QStyle::SP_DialogApplyButton},
        {&spDelivery, "spDelivery", "", "Delivery", "Chb223", 223, true, true, QStyle::SP_ArrowRight},
        {&SpbInventario, "SpbInventario", "Recetas", "Ingreso y Mantencion de Recetas", "Chb22", 22, true, true,
         QStyle::SP_FileDialogDetailedView},
        {&sPcuadraCaja, "sPcuadraCaja", "Cierre Caja", "Cierre de Caja", "Chb55", 55, true, true,
         QStyle::SP_DialogSaveButton},
        {&sPCierreDia, "sPCierreDia", "Cierre diario", "Cierre Diario", "Chb224", 224, true, true,
         QStyle::SP_DialogResetButton},
        {&SpbAuditoria, "SpbAuditoria", "Analisis", "Auditoria de Sistema", "Chb122", 122, true, true,
         QStyle::SP_FileDialogInfoView},
        // The same screen as "&Cuentas por Pagar", under the state of "Cuentas por Cobrar".
        {&SpbCtasPagar, "SpbCtasPagar", "Ctas. x Pagar", "Cuentas por pagar", "Chb53", 44, true, true,
         QStyle::SP_FileIcon},
        {&SpbCompras, "SpbCompras", "Compras", "Compra de mercaderia", "Chb46", 46, true, true,
         QStyle::SP_DialogOpenButton},
        {&SpbSalir, "SpbSalir", "", "Salir del Sistema", "Salir1", 0, true, true, QStyle::SP_DialogCloseButton},
        {&spVerReservas, "spVerReservas", "Reservas", "Revisar Reservas", "", 166, true, true,
         QStyle::SP_FileDialogListView},
        {&sPConfiguracion, "sPConfiguracion", "Configuracion", "Configuracion de la estacion de trabajo",
         "sPConfiguracion", 0, false, true, QStyle::SP_CustomBase},
        {&SpIndices, "SpIndices", "Crea indices", "Reordena los datos en archivos", "Chb108", 108, false, false,
         QStyle::SP_CustomBase},
        {&SpRecordar, "SpRecordar", "Recordar", "Notas Importantes", "Chb109", 109, false, false,
         QStyle::SP_CustomBase},
        {&spAbreCaja, "spAbreCaja", "Abrir Caja", "Apertura de Caja diaria", "Chb54", 54, false, false,
         QStyle::SP_CustomBase},
        {&spFechaApta, "spFechaApta", "Fec. Apertura", "Fecha actual de Trabajo", "Chb113", 113, false, false,
         QStyle::SP_CustomBase},
        {&sPAbrirPFiscal, "sPAbrirPFiscal", "Abrir Periodo",
         "Abrir periodo fiscal, despues de haber emitido informe Z", "", 0, false, false, QStyle::SP_CustomBase},
        {&SpEnvio, "SpEnvio", "Envio", "Crea archivo de transacciones | en carpeta de envio", "Chb156", 156, false,
         false, QStyle::SP_CustomBase},
        {&SpRecive, "SpRecive", "Recibe", "Captura archivo de transacciones|desde carpeta recive", "Chb157", 157,
         false, false, QStyle::SP_CustomBase},
    };
    for (const auto& b : kBotones) {
        QFrame* p = b.grande ? Panel1 : Panel2;
        auto* boton = new QToolButton(p);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setText(QString::fromLatin1(b.titulo));
        boton->setToolTip(QString::fromLatin1(b.ayuda));
        if (b.grande) {
            boton->setFixedSize(100, 100);
            boton->setIcon(style()->standardIcon(b.icono));
            boton->setIconSize(QSize(48, 48));
            boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        } else {
            boton->setFixedSize(100, 24);
        }
        const QString comando = QString::fromLatin1(b.comando);
        boton->setEnabled(b.habilitado && Disponible(comando));
        connect(boton, &QToolButton::clicked, this, [this, comando] { EjecutaComando(comando); });
        auto* fila = static_cast<QHBoxLayout*>(p->layout());
        fila->insertWidget(fila->count() - 1, boton);
        *b.miembro = boton;
        botones_.append({boton, comando, b.item});
    }
    lbDelivery = new QLabel(QStringLiteral("Delivery"), Panel1);
    lbDelivery->setObjectName(QStringLiteral("lbDelivery"));
    lbDelivery->hide();
    spDelivery->hide();

    PnCnfgAcceso = new QLabel(QStringLiteral("Cargando configuraciones de accesos . . ."), central);
    PnCnfgAcceso->setObjectName(QStringLiteral("PnCnfgAcceso"));
    PnCnfgAcceso->setAlignment(Qt::AlignCenter);
    PnCnfgAcceso->setFrameShape(QFrame::Panel);
    PnCnfgAcceso->setFrameShadow(QFrame::Raised);
    PnCnfgAcceso->setAutoFillBackground(true);
    PnCnfgAcceso->setFixedSize(420, 60);
    QFont f = PnCnfgAcceso->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    PnCnfgAcceso->setFont(f);
    PnCnfgAcceso->hide();

    const auto logo = [central](const char* nombre, const QString& texto, int ancho, int alto, int puntos) {
        auto* l = new QLabel(texto, central);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setFixedSize(ancho, alto);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: #1f3b57; border: 2px solid #1f3b57; border-radius: 8px;"));
        QFont fl = l->font();
        fl.setPointSize(puntos);
        fl.setBold(true);
        fl.setItalic(true);
        l->setFont(fl);
        l->hide();
        return l;
    };
    ImgTarvion = logo("ImgTarvion", QStringLiteral("Tarvion"), 169, 98, 24);
    LogoVelmor = logo("LogoVelmor", QStringLiteral("Velmor"), 149, 79, 18);
}

void TFMainMenu::CreaEstado()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    const int anchos[] = {180, 320, 360, 200, 140};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(StatusBar1);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setMinimumWidth(anchos[i]);
        l->setFrameShape(QFrame::StyledPanel);
        StatusBar1->addWidget(l, i == 2 ? 1 : 0);
        paneles_.append(l);
    }
}

bool TFMainMenu::Disponible(const QString& comando) const
{
    if (comando.isEmpty())
        return false;
    const QAction* a = items_.value(comando);
    return ComandosPropios().contains(comando) || Comandos::Existe(comando) || (a && a->menu());
}

void TFMainMenu::EjecutaComando(const QString& comando)
{
    if (comando == QLatin1String("Salir1"))
        EjecutaProtegido([this] { Salir1Click(); });
    else if (comando == QLatin1String("Acercade4"))
        EjecutaProtegido([this] { Acercade4Click(); });
    else
        Comandos::Ejecuta(comando);
}

QAction* TFMainMenu::Item(const QString& nombre) const { return items_.value(nombre); }

QStringList TFMainMenu::NombresItems() const { return items_.keys(); }

QVector<QMenu*> TFMainMenu::MenusSuperiores() const
{
    return {Archivos1, Transacciones, Procesos1, Ajustes1, Reportes1, Graficas1, Utilidades1};
}

QString TFMainMenu::TextoPanel(int panel) const
{
    return panel >= 0 && panel < paneles_.size() ? paneles_[panel]->text() : QString();
}

void TFMainMenu::FormCreate()
{
    setWindowTitle(QStringLiteral("Tarvion Rovudizidu"));
    PreparaPrograma();
    SesionIniciada = 0;
    const int c = ColorForma1;   // 0xBBGGRR
    centralWidget()->setStyleSheet(QStringLiteral("#PnFondo { background-color: rgb(%1, %2, %3); }")
                                       .arg(c & 0xFF)
                                       .arg((c >> 8) & 0xFF)
                                       .arg((c >> 16) & 0xFF));
    for (const char* n : {"Bodegas", "InvCocina", "InvBar", "InvOtrBod", "Chb166", "Chb78"})
        Item(QString::fromLatin1(n))->setVisible(false);
    spVerReservas->hide();
    sPAbrirPFiscal->hide();
    EjecutaProtegido([this] { GrupoDatos(); });
}

void TFMainMenu::GrupoDatos()
{
    // A missing station table is reported, and the program ended, by the first activation.
    if (ExisteArchivoEstacion())
        CargaEstacion(TGrupDat);
}

void TFMainMenu::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        // Once the form is on screen and the event loop runs.
        QTimer::singleShot(0, this, [this] { EjecutaProtegido([this] { FormActivate(); }); });
    }
}

void TFMainMenu::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && mostrada_ && SesionIniciada != 0)
        EjecutaProtegido([this] { FormActivate(); });
}

void TFMainMenu::Cierra()
{
    cerrando_ = true;
    close();
}

void TFMainMenu::FormActivate()
{
    if (cerrando_)
        return;
    TipoEmpleadoConsola.clear();
    if (!ExisteArchivoEstacion()) {
        Mensajes::Muestra(QStringLiteral("Falta archivo de registro de sistema.\n") + ArchivoEstacion(), {},
                          Mensajes::Icono::Error, Mensajes::Ok);
        Cierra();
        return;
    }
    if (SesionIniciada != 0)
        return;
    SesionIniciada = 1;
    if (!Dt1) {
        Mensajes::Muestra(QStringLiteral("No se pudo abrir la carpeta de datos de la estacion.\n") + PathDatos, {},
                          Mensajes::Icono::Error, Mensajes::Ok);
        Cierra();
        return;
    }
    EjecutaProtegido([this] { IniciaSesion(); });

    AccesoRechazado = 1;
    PerfilesPermitidos = QStringLiteral("A:J:C");
    MuestraForma<TFPaswordDlgNum>();
    if (TipoEmpldo == QLatin1String("C"))
        CajaActual = CodigoUsuario;
    if (AccesoRechazado != 0) {
        Cierra();
        return;
    }

    imagenesVisibles_ = true;
    UbicaImagenes();
    ImgTarvion->show();
    LogoVelmor->show();
    setMenuBar(MenuGeneral);
    MenuGeneral->show();
    PnCnfgAcceso->move((centralWidget()->width() - PnCnfgAcceso->width()) / 2,
                       (centralWidget()->height() - PnCnfgAcceso->height()) / 2);
    PnCnfgAcceso->show();
    PnCnfgAcceso->raise();
    PnCnfgAcceso->repaint();
    CargaCfg();
    PnCnfgAcceso->hide();

    if (Dt1->TPGenerales.Active() &&
        ExtraeDigitos(Dt1->TPGenerales.FieldByName(QStringLiteral("TipoReceta")).AsString()) == QLatin1String("1"))
        MuestraForma<TFInfRecetaAlternativa>();
}

void TFMainMenu::IniciaSesion()
{
    TTable& pGenerales = Dt1->TPGenerales;
    CopiaDatosEmpresa(pGenerales);
    for (int i = 0; i <= 3; ++i)
        paneles_[i]->setText(TextoPanelEstado(i));
    CopiaParametrosGenerales(pGenerales);
    PathFacturaElect.clear();
    paneles_[4]->setText(TextoPanelEstado(4));
}

bool TFMainMenu::CargaMenu(QChar c) { return c == u'1'; }

bool TFMainMenu::EstadoAct(QChar c) { return c == u'1'; }

void TFMainMenu::CargaCfg()
{
    const QString& permisos = PermisosUsuario;
    const QVector<QMenu*> superiores = MenusSuperiores();
    for (int i = 0; i < superiores.size(); ++i)
        superiores[i]->menuAction()->setEnabled(CargaMenu(i < permisos.size() ? permisos[i] : QChar()));
    for (int p = 8; p <= permisos.size(); ++p) {
        const int numero = p - 7;
        const bool activo = EstadoAct(permisos[p - 1]);
        for (QAction* a : porNumero_.values(numero))
            a->setEnabled(activo && Disponible(a->objectName()));
        for (const Boton& b : botones_)
            if (b.item == numero)
                b.boton->setEnabled(activo && Disponible(b.comando));
    }
}

void TFMainMenu::UbicaImagenes()
{
    const int alto = centralWidget()->height() + (StatusBar1->isVisible() ? StatusBar1->height() : 0);
    const int ancho = centralWidget()->width();
    ImgTarvion->move(8, alto - 140);
    LogoVelmor->move(ancho - 165, alto - 120);
}

void TFMainMenu::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (imagenesVisibles_)
        UbicaImagenes();
}

void TFMainMenu::closeEvent(QCloseEvent* e)
{
    FormClose();
    cerrando_ = true;
    e->accept();
}

void TFMainMenu::FormClose()
{
    if (AccesoRechazado == 0)
        TGrupDat.Close();
}

void TFMainMenu::Salir1Click()
{
    MuestraForma<TFSalir>();
    if (AccesoRechazado != 0)
        Cierra();
}

void TFMainMenu::Acercade4Click() { MuestraForma<TFAcercaDe>(); }
