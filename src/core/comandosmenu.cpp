/*
 * Turns a choice in the main menu into an opened screen, driven by one constant table. A row is
 * found by item name; its first assignments go into the program-wide slots, then come the password
 * and the gate, then the later assignments, the preparing routine and last the destination, run
 * through the Comandos registry. Parameters travel in those shared slots, so the order matters: a
 * gate may write ModoLlamada or ResultadoOk itself. The login is put back when Ejecuta returns.
 * The same rows tell beforehand whether an item can be offered.
 */
#include "core/comandosmenu.h"

#include "core/comandos.h"
#include "core/consultascaja.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfmainmenu.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QHash>
#include <QLabel>

namespace comandosmenu_detail {

using ComandosMenu::Comando;
// Short names that keep the rows of the table narrow. N lets an item through with no gate; the
// others lead to the Compuerta functions further down, picked in the switch of Ejecuta. No row
// combines a gate with password profiles, so this code asks for a password once at most before the
// screen opens.
constexpr auto N = ComandosMenu::Compuerta::Ninguna;
constexpr auto G1 = ComandosMenu::Compuerta::G1;
constexpr auto G2 = ComandosMenu::Compuerta::G2;
constexpr auto G3 = ComandosMenu::Compuerta::G3;
constexpr auto G4 = ComandosMenu::Compuerta::G4;
constexpr auto Admin = ComandosMenu::Compuerta::Admin;

// {item, slots before, password profiles, gate, slots after, routine, screen or routine}
const Comando kComandos[] = {
    // Archivos
    {"Chb15", "", "", N, "", "", "TFMntPAramGenerales"},
    {"Chb16", "", "", N, "", "", "TFMntParamEstacion"},
    {"Chb17", "", "", Admin, "", "", "TFMntGrpUsr"},
    {"Chb18", "", "", Admin, "", "", "TFMntUsuarios"},
    {"Chb2", "", "", N, "", "", "TFDefineFormatos"},
    {"Chb3", "Parametro10=Normal", "", N, "", "", "TFMntClientes"},
    {"Chb4", "ModoLlamada=Normal", "", N, "", "", "TFMntProveedores"},
    {"Chb21", "", "A", N, "", "", "TFMntInventario"},
    {"InvCocina", "Parametro18=InventCocina|ModoLlamada=1", "A", N, "", "", "TFMntIBarCocina"},
    {"InvBar", "Parametro18=InventBar|ModoLlamada=2", "A", N, "", "", "TFMntIBarCocina"},
    {"InvOtrBod", "", "A", N, "", "", "TFSelBodega"},
    {"Chb28", "", "A", N, "", "", "TFAjustesInventario"},
    {"MermasdeInventario1", "", "A", N, "", "", "TFMermasInventario"},
    {"Chb246", "", "A", N, "Parametro27=1", "", "TFMntStock"},
    {"chb26", "Parametro27=0", "A", N, "", "", "TFMntStock"},
    {"DefiniciondeBodegas1", "", "", N, "", "", "TFMntBodegas"},
    {"Conceptosdemovimientosdebodega1", "", "", N, "", "", "TFMntConcepMBod"},
    {"MovimientosentreBodegas1", "", "", N, "", "", "TFMntTraspBodega"},
    {"Chb22", "", "C:A", N, "", "", "TFArtCompuesto"},
    {"Chb207", "", "", N, "", "", "TFImpRecetas"},
    {"PRoduccion1", "", "C:A", N, "", "", "TFArtCompuesto2"},
    {"Chb134", "", "A", N, "", "", "TFMntProductos"},
    {"chb200", "", "A:C", N, "", "", "TFArtSubCompuesto"},
    {"Chb221", "", "A", N, "", "", "TFMntMenuDia"},
    {"Reservaciones1", "", "A:J:C", N, "", "", "TFMntReservas"},
    {"Verreservaciones1", "", "", N, "", "", "TFRegReservas"},
    {"Chb214", "", "", N, "", "", "TFMntSalones"},
    {"Chb213", "", "", N, "", "", "TFMntSalon"},
    {"Chb167", "", "", N, "", "", "TFPanelimg"},
    {"Chb159", "", "", N, "", "", "TFColorSalon"},
    {"Chb201", "", "", N, "", "", "TFMntMesas"},
    {"Chb209", "", "", N, "", "", "TFMntBotonera"},
    {"Chb210", "", "", N, "", "", "TFMntCategorias"},
    {"chb211", "", "", N, "", "", "TFMntPubHotel"},
    {"Chb215", "", "", N, "", "", "TFMntImpresora"},
    {"Personal1", "", "A", N, "", "", "TFMntCajeros"},
    {"Motorstas1", "", "A", N, "", "", "TFMntMoto"},
    {"UsaconexcionFTP", "", "", N, "", "", "TFUsaFTP"},
    {"Chb161", "", "", N, "", "", "TFMntLocales"},
    {"Chb7", "", "", N, "", "", "TFMntRubros"},
    {"Chb8", "", "", N, "", "", "TFMntFamilias"},
    {"Chb14", "", "", N, "", "", "TFMntTipoElim"},
    {"Chb219", "", "", N, "", "", "TFMntTipSalCaja"},
    {"Chb96", "", "", N, "", "", "TFMntTipoCortsia"},
    // Transacciones
    {"Chb37", "", "", G1, "", "", "TFMapa1024x768"},
    {"Chb120", "", "", G2, "Parametro20=1|ModoLlamada=0", "", "TFHelpPubCons"},
    {"Chb223", "", "", G2, "Parametro20=1|ModoLlamada=0", "AgregoQuito", "TFDelivery"},
    {"Chb222", "", "", N, "", "", "TFConsComanda"},
    {"chb40", "ModoLlamada=Menu|Parametro10=CLI", "", N, "", "", "TFRevDocVta"},
    {"chb41", "Parametro5=Ventas", "", N, "", "", "TFAnulaDoctos"},
    {"Chb45", "Parametro10=CLI", "", N, "", "", "TFReimpDoc"},
    {"Chb44", "", "", N, "", "", "TFMntCtasPorCobrar"},
    {"Chb42", "Parametro10=CLI", "", N, "", "", "TFFacturaEventos"},
    {"Chb46", "", "", N, "", "", "TFMntCompras"},
    {"Chb50", "Parametro10=PRO", "", N, "", "", "TFCtaCteArticulo"},
    {"Chb51", "ModoLlamada=Menu|Parametro10=PRO", "", N, "", "", "TFRevDocVta"},
    {"Chb52", "Parametro5=Compras", "", N, "", "", "TFAnulaDoctos"},
    {"Chb53", "", "", N, "", "", "TFMntCtasPorPagar"},
    {"Chb35", "", "C", N, "", "", "TFSalidaCaja"},
    {"Chb111", "", "", N, "", "", "TFRegistroDiarioCheques"},
    {"Chb125", "", "", G3, "", "", "TFRetDinero"},
    {"Chb127", "", "", G3, "", "", "TFEntradaCaja"},
    {"Chb112", "", "A", N, "", "", "TFMntAnticipos"},
    {"Chb36", "", "", N, "", "", "TFCambiaNDocto"},
    // Procesos
    {"Chb54", "", "C", N, "", "", "TFIngCajaInicial"},
    {"Chb55", "", "C", N, "", "", "TFVtaGeneral"},
    {"Chb224", "", "A:J:C", N, "ModoLlamada=CierreDia", "", "TFSelFecMes"},
    {"ReimpresionCierrediario1", "", "", N, "", "", "TFReimpcierDiario"},
    {"Chb56", "", "", N, "", "", "TFInventarioCero"},
    {"Chb23", "", "", N, "", "", "TFActCierreInv"},
    {"EmitirinformeZanteriores1", "", "", N, "", "", "TFHistoricoZ"},
    {"AbrirGabetaDinero1", "", "", N, "", "", "AbreGabetaDinero"},
    {"PLD1", "", "", N, "", "", "CierraPld"},
    {"Chb79", "", "", N, "", "", "TFAjustePrecios"},
    // Auditoria
    {"Chb122", "", "A", N, "", "", "TFVtaGeneral"},
    {"Chb129", "", "", N, "", "", "TFVerCajasAbtas"},
    {"Chb121", "Parametro1=|Parametro2=|Parametro4=No|ModoLlamada=Menu", "", N, "", "", "TFCapVale"},
    {"CerradassinCobro1", "Parametro1=|Parametro2=|Parametro4=No|ModoLlamada=SinCobro", "", N, "", "", "TFCapVale"},
    {"Chb130", "Parametro1=|Parametro2=|Parametro4=No|ModoLlamada=RevEliminados", "", N, "", "", "TFCapVale"},
    {"Chb31", "ModoLlamada=CmdReimpresa", "", N, "", "", "TFSeleccionFechas"},
    {"Chb166", "", "", N, "", "", "TFRegReservas"},
    {"Comision31", "", "", G4, "ModoLlamada=ComisTres|Parametro22=Menu", "", "TFTresPorCiento"},
    // Reportes
    {"DetConCajaVale", "Parametro10=VtaDetCaja", "", G4, "ModoLlamada=Valetera|Parametro22=Menu", "RefrescaTablasBase",
     "TFDetVtaCaja"},
    {"DetConsCajaPnt", "Parametro10=VtaDetCaja|Parametro23=|Parametro22=Menu|ModoLlamada=Pantalla", "", N, "",
     "RefrescaTablasBase", "TFDetVtaCaja"},
    {"IMpValesMargenes", "Parametro10=DetCostoConsumo|Parametro23=|Parametro22=Menu|ModoLlamada=Pantalla", "", N, "",
     "RefrescaTablasBase", "TFDetVtaCaja"},
    {"Chb187", "", "", N, "", "", "TFReimpcierDiario"},
    {"Acumulada2", "", "", G4, "ModoLlamada=TransBolValesAcu", "", "TFSeleccionFechas"},
    {"Detallada2", "", "", G4, "ModoLlamada=TransBolVales", "", "TFSeleccionFechas"},
    {"Acumulada1", "ModoLlamada=TransBoletasAcu", "", N, "", "", "TFSeleccionFechas"},
    {"Detallada1", "ModoLlamada=TransBoletas", "", N, "", "", "TFSeleccionFechas"},
    {"Detallado1", "ModoLlamada=RetiroCaja", "", N, "", "", "TFSeleccionFechas"},
    {"CorrelativoValesdelDia1", "ModoLlamada=CtasCorelativo", "", N, "", "", "TFSeleccionFechas"},
    {"InformedePropinas1", "ModoLlamada=PropDocumen", "", N, "", "", "TfSelecAnoMes"},
    {"ImpresoradeVales6", "", "", N, "", "", "ImprimeCmdAbiertas"},
    {"PantallaImpresoraNormal5", "ModoLlamada=MesasAbtas", "", N, "", "", "TFPreparaFile"},
    {"objectImpresoradeVales6TMenuItem1", "ModoLlamada=MesasCerrVale", "", N, "", "", "TFSeleccionFechas"},
    {"PantallaImpresoraNormal6", "ModoLlamada=MesasCerradas", "", N, "", "", "TFSeleccionFechas"},
    {"ImpMalEstado", "", "", N, "", "", "ImprimeMesasMalas"},
    {"PantallaImpresoraNormal10", "ModoLlamada=MesasMalEstado", "", N, "", "", "TFPreparaFile"},
    {"Chb91", "ModoLlamada=StockActual", "", N, "", "", "TFSelecFamiRubro"},
    {"Chb84", "ModoLlamada=LstArticulos", "", N, "", "", "TFSelecFamiRubro"},
    {"Chb85", "ModoLlamada=Fisico", "", N, "", "", "TFSelecFamiRubro"},
    {"Chb88", "ModoLlamada=Kardex", "", N, "", "", "TFKardex"},
    {"MovGlobalInv", "ModoLlamada=InvGlobalF", "", N, "", "", "TFSeleccionFechas"},
    {"Chb89", "ModoLlamada=SobreMaximo", "", N, "", "", "TFSelecFamiRubro"},
    {"Chb90", "ModoLlamada=DebajoMinimo", "", N, "", "", "TFSelecFamiRubro"},
    {"MovInvsgVt", "ModoLlamada=MovInvSegVta", "", N, "", "", "TfSelecAnoMes"},
    {"MovInvsgCp", "ModoLlamada=MovInvSegCmpa", "", N, "", "", "TfSelecAnoMes"},
    {"PrecioMedioArticulos1", "ModoLlamada=PMPArticulo", "", N, "", "", "TfSelecAnoMes"},
    {"lbproduc", "ModoLlamada=LstPlatProdRcta", "", N, "", "", "TFSelecFamiRubro"},
    {"ProductosMargenes1", "ModoLlamada=ProdMargenes", "", N, "", "", "TFSelecFamiRubro"},
    {"Recetas1", "ModoLlamada=ProdRecetas", "", N, "", "", "TFSelecFamiRubro"},
    {"Productosbajoelmargen1", "ModoLlamada=ProdBajoMargen", "", N, "", "", "TFSelecFamiRubro"},
    {"Chb72", "", "", N, "", "", "TFSeleTipoCliente"},
    {"EstadodeCuentas1", "ModoLlamada=CtasCtes", "", N, "", "", "TfSelecAnoMes"},
    {"EstadodeCuentasDetallado1", "Parametro3=Cliente|Parametro15=Fechas|Parametro17=|ModoLlamada=ConsCtaCte", "", N,
     "", "", "TFSelectClie"},
    {"ImpresoraNormal2", "ModoLlamada=VtasDiarias", "", N, "", "", "TFSeleccionFechas"},
    {"OrdenadoComanda1", "ModoLlamada=VentasComandas", "", N, "", "", "TFSeleccionFechas"},
    {"OrdenarNdeMesa1", "ModoLlamada=VentasBoleta", "", N, "", "", "TFSeleccionFechas"},
    {"OrdenadorHoraCierre1", "ModoLlamada=VentasHora", "", N, "", "", "TFSeleccionFechas"},
    {"OrdenadoporFoliodeVenta1", "ModoLlamada=VentasFolio", "", N, "", "", "TFSeleccionFechas"},
    {"Chb140", "ModoLlamada=VentaMensual", "", N, "", "", "TfSelecAnoMes"},
    {"PantallaImpresoranormal2", "ModoLlamada=ArtMasVendCat", "", N, "", "", "TFSeleccionFechas"},
    {"CentrosdeProduccion1", "ModoLlamada=CentrosProd", "", N, "", "", "TFSeleccionFechas"},
    {"Acumulado2", "ModoLlamada=DoctosPago", "", N, "", "", "TfSelecAnoMes"},
    {"Detallado2", "ModoLlamada=DoctosPagoDet", "", N, "", "", "TFSeleccionFechas"},
    {"Chb141", "ModoLlamada=StockActMateria", "", N, "", "", "TFSelecFamiRubro"},
    {"Chb147", "ModoLlamada=CostoVenta", "", N, "", "", "TFSelecFamiRubro"},
    {"PantallaImpresoraNormal7", "ModoLlamada=VentasRubro|Parametro11=ImpNormal", "", N, "", "", "TFSelecVendedor"},
    {"ImpresoradeVales8", "ModoLlamada=Rubros", "", N, "", "", "TFSelecFamiRubro"},
    {"PantallaImpresoraNormal13", "ModoLlamada=VentasFamilia|Parametro11=ImpNormal", "", N, "", "", "TFSelecVendedor"},
    {"VentasFamiliaVales", "ModoLlamada=Familias", "", N, "", "", "TFSelecFamiRubro"},
    {"Cantidad1", "ModoLlamada=ArtMasVendCnt", "", N, "", "", "TFSeleccionFechas"},
    {"VolumendeVentas1", "ModoLlamada=ArtMasVendVol", "", N, "", "", "TFSeleccionFechas"},
    {"RkVtaProd", "Parametro10=RankingProd|Parametro23=|Parametro22=|ModoLlamada=RankingProd", "", N, "", "",
     "TfSelecAnoMes"},
    {"Clientesconmejorniveldecompras1", "ModoLlamada=VtasxClientes", "", N, "", "", "TFSeleccionFechas"},
    {"MvInvG", "ModoLlamada=MovVtaMens", "", N, "", "", "TfSelecAnoMes"},
    {"CliVM", "ModoLlamada=ClientesMesas", "", N, "", "", "TfSelecAnoMes"},
    {"Chb142", "ModoLlamada=CostoVenta", "", N, "", "", "TFSelecFamiRubro"},
    {"Chb135", "Parametro10=CLI", "", N, "", "", "TFReimpDoc"},
    {"Chb136", "", "", N, "ModoLlamada=LibroVentas", "AvisaImpresoraFacturas", "TFSeleccionFechas"},
    {"ImpresoradeValetera1", "ModoLlamada=ComprasVales", "", N, "", "", "TFSeleccionFechas"},
    {"VerporPantalla1", "ModoLlamada=CompDiarias", "", N, "", "", "TFSeleccionFechas"},
    {"ImpresoradeVales17", "Parametro10=ComprasRubro|Parametro11=Valetera", "", N, "", "", "TFSelecVendedor"},
    {"PantallaImpresoraNormal1", "ModoLlamada=ComprasRubro|Parametro11=ImpNormal", "", N, "", "", "TFSelecVendedor"},
    {"ImpresoradeVales18", "Parametro10=ComprasFamilia|Parametro11=Valetera", "", N, "", "", "TFSelecVendedor"},
    {"PantallaImpresoraNormal15", "ModoLlamada=ComprasFamilia|Parametro11=ImpNormal", "", N, "", "", "TFSelecVendedor"},
    {"N69", "ModoLlamada=ComprasProd|Parametro11=ImpNormal", "", N, "", "", "TFSeleccionFechas"},
    {"MovdeInventariossegunCompras1", "ModoLlamada=MovInvSegCmpa", "", N, "", "", "TfSelecAnoMes"},
    {"Chb174", "", "", N, "ModoLlamada=LibroCompras", "AvisaImpresoraFacturas", "TFSeleccionFechas"},
    {"de1", "ModoLlamada=GastosCaja", "", N, "", "", "TFSeleccionFechas"},
    {"Informeacumulado1", "ModoLlamada=GastosCajaAcum", "", N, "", "", "TfSelecAnoMes"},
    {"AgrupadoxCategoria1", "ModoLlamada=GastosCategoria", "", N, "", "", "TFSeleccionFechas"},
    {"er1", "Parametro28=Del Mes|ModoLlamada=GastosCheMesDet", "", N, "", "", "TfSelecAnoMes"},
    {"InformeAcumulado2", "Parametro28=Del Mes|ModoLlamada=GastosCheMesAcu", "", N, "", "", "TfSelecAnoMes"},
    {"N55", "ModoLlamada=GastosChexDia|Parametro11=ImpNormal", "", N, "", "", "TFSeleccionFechas"},
    {"InformedeVencimientos1", "Parametro28=Del Mes|ModoLlamada=GastosCheVcto", "", N, "", "", "TfSelecAnoMes"},
    {"Chb93", "", "", N, "", "", "TFLstEmpleados"},
    {"Chb94", "ModoLlamada=Anticipos", "", N, "", "", "TfSelecAnoMes"},
    {"Chb95", "ModoLlamada=RegPersonal", "", N, "", "", "TFSeleccionFechas"},
    {"Chb98", "", "", N, "", "", "TFLstVendedor"},
    {"Acumuladas1", "Parametro10=Comisiones|Parametro23=|Parametro22=Menu|ModoLlamada=Comisiones", "", N, "", "",
     "TfSelecAnoMes"},
    {"Detalladas1", "ModoLlamada=DetComision", "", N, "", "", "TFSeleccionFechas"},
    {"VentasxProductos1", "ModoLlamada=VentasGarzon", "", N, "", "", "TFSeleccionFechas"},
    {"Acumuladas2", "Parametro10=Propinas|Parametro23=|Parametro22=Menu|ModoLlamada=Propinas", "", N, "", "",
     "TfSelecAnoMes"},
    {"Detalladas2", "ModoLlamada=DetPropinas", "", N, "", "", "TFSeleccionFechas"},
    {"Chb101", "TituloInforme=Proveedores", "", N, "", "", "TFLstClientes"},
    {"EstadoporClientes2", "Parametro3=Proveedor|Parametro15=NoFechas|ModoLlamada=EstadoCtasProve", "", N, "", "",
     "TFSelectClie"},
    {"EstadoGeneral2", "ModoLlamada=EstadoCtaAllPro", "", N, "", "", "TFSeleccionFechas"},
    {"EstadoporProveedor1", "Parametro3=Proveedor|Parametro15=NoFechas|ModoLlamada=CtasPorPagar", "", N, "", "",
     "TFSelectClie"},
    {"EstadoGeneral3", "ModoLlamada=CtasAllPorPagar", "", N, "", "", "TFSeleccionFechas"},
    {"EstadoCtasProVencer", "Parametro3=Proveedor|Parametro15=Fechas|Parametro17=|ModoLlamada=CtasPorVencer", "", N,
     "", "", "TFSelectClie"},
    {"EstadoGeneral4", "Parametro17=|ModoLlamada=CtasAllPROVencer", "", N, "", "", "TFSeleccionFechas"},
    {"Chb105", "Parametro10=PRO|ModoLlamada=DoctosProPagados", "", N, "", "", "TFSeleccionFechas"},
    {"Chb106", "ModoLlamada=DoctosCartera", "", N, "", "", "TFSeleccionFechas"},
    {"Chb107", "ModoLlamada=DoctosCartera", "", N, "", "", "TFSeleccionFechas"},
    {"Chb229", "ModoLlamada=ComandaElim", "", N, "", "", "TFSeleccionFechas"},
    {"Chb220", "ModoLlamada=Eliminados", "", N, "", "", "TFSeleccionFechas"},
    {"Chb231", "ModoLlamada=CmdNoCobrada", "", N, "", "", "TFSeleccionFechas"},
    // Graficos
    {"VentasporRubro3", "Parametro10=GraficaRubro|Parametro11=Valetera", "", N, "", "", "TFSelecVendedor"},
    {"VentasporFamilia3", "Parametro10=GraficaFamilia|Parametro11=Valetera", "", N, "", "", "TFSelecVendedor"},
    {"ProductosmasVendidos1", "Parametro10=GraficaMVta|Parametro11=Valetera", "", N, "", "", "TFSelecVendedor"},
    {"CltMNivCmp", "Parametro10=CltMNivCmp|Parametro11=Valetera", "", N, "", "", "TFSelecVendedor"},
    {"EstacionalidaddeVentasNetasporRubr1", "Parametro10=EstVtaNetas|Parametro11=Valetera", "", N, "", "",
     "TFSelFamRubArt"},
    {"VentasporRubro4", "Parametro10=EstVtaRubro|Parametro11=Valetera", "", N, "", "", "TFSelFamRubArt"},
    {"VentasporFamilia4", "Parametro10=EstVtaFamilia|Parametro11=Valetera", "", N, "", "", "TFSelFamRubArt"},
    {"VentasporArticulo2", "Parametro10=EstVtaArticul|Parametro11=Valetera", "", N, "", "", "TFSelFamRubArt"},
    {"PeakdeVentasxhora1", "ModoLlamada=PeakVtaHora", "", N, "", "", "TFSeleccionFechas"},
    {"PeakdeVentasxdia1", "ModoLlamada=PeakVtaDia", "", N, "", "", "TFSeleccionFechas"},
    {"Productosconpocaoningunarotacion1", "ModoLlamada=CeroRotacion", "", N, "", "", "TFSelecFamiRubro"},
    // Utilidades
    {"Chb108", "", "", N, "", "", "TFMntIndices"},
    {"Chb109", "", "", N, "", "", "TFNotasImportantes"},
    {"Chb156", "", "", N, "", "", "TFEnvio"},
    {"Chb157", "", "", N, "", "", "TFRecive"},
    {"Chb113", "", "", N, "", "", "TFFecTrabajo"},
    {"Inventario2", "Parametro3=Inventario|Parametro11=$PathExportar", "", N, "", "", "TFExportarExcel"},
    {"ExportarProductosdeVenta1", "Parametro3=ProddeVenta|Parametro11=$PathExportar", "", N, "", "", "TFExportarExcel"},
    {"Proveedores3", "Parametro3=Proveedores|Parametro11=$PathExportar", "", N, "", "", "TFExportarExcel"},
    {"ExportProdVta", "ModoLlamada=ProductosVta|Parametro11=$PathExportar", "", N, "", "", "TFSeleccionFechas"},
    {"ExportarTransVentas", "ModoLlamada=TransVentas|Parametro11=$PathExportar", "", N, "", "", "TFSeleccionFechas"},
    {"ExportarTransCompras", "ModoLlamada=TransCompras|Parametro11=$PathExportar", "", N, "", "", "TFSeleccionFechas"},
    {"ImportarInventario", "ModoLlamada=Inventario", "", N, "", "", "TFImportInvent"},
    {"ImportarProveedores", "ModoLlamada=Proveedores", "", N, "", "", "TFImportInvent"},
    {"ImportarRecetas2", "", "", N, "", "", "TFImpRecetas"},
    {"Chb117", "", "", N, "", "", "TFPramCentraliz"},
    {"Chb116", "", "", N, "", "", "TFExportaContab"},
    {"Chb228", "Parametro24=0", "A", N, "", "", "TFClearMesas"},
    {"Chb176", "", "A", N, "", "", "TFClearVentas"},
    {"ObtenerIPlocal1", "", "", N, "", "", "TFIPLocal"},
    // Small toolbar
    {"sPConfiguracion", "", "A", N, "", "", "TFMntParamEstacion"},
};

// Index of the table by item name, built once on the first call. It stores the addresses of the
// rows, not copies, and they stay valid because kComandos lives as long as the program. Item names
// must be unique: insert replaces, so of two rows with one name only the later could be reached.
const QHash<QString, const Comando*>& PorItem()
{
    static const QHash<QString, const Comando*> h = [] {
        QHash<QString, const Comando*> r;
        for (const Comando& c : kComandos)
            r.insert(QString::fromLatin1(c.item), &c);
        return r;
    }();
    return h;
}

// The program-wide slots a command may set, by name.
QString* Slot(const QString& nombre)
{
    // Maps a name to the address of the variable, so that an assignment written as text changes
    // the real global. A name that is not in the map gives a null pointer.
    static const QHash<QString, QString*> h = [] {
        QHash<QString, QString*> r{{QStringLiteral("ModoLlamada"), &ModoLlamada},
                                   {QStringLiteral("TituloInforme"), &TituloInforme},
                                   {QStringLiteral("PathExportar"), &PathExportar}};
        // The position makes the name: index 0 becomes "Parametro1" and index 32 "Parametro33".
        // When a slot is added, the list must stay in numeric order and the loop limit must grow
        // with it.
        QString* parametros[] = {&Parametro1,  &Parametro2,  &Parametro3,  &Parametro4,  &Parametro5,  &Parametro6,
                                 &Parametro7,  &Parametro8,  &Parametro9,  &Parametro10, &Parametro11, &Parametro12,
                                 &Parametro13, &Parametro14, &Parametro15, &Parametro16, &Parametro17, &Parametro18,
                                 &Parametro19, &Parametro20, &Parametro21, &Parametro22, &Parametro23, &Parametro24,
                                 &Parametro25, &Parametro26, &Parametro27, &Parametro28, &Parametro29, &Parametro30,
                                 &Parametro31, &Parametro32, &Parametro33};
        for (int i = 0; i < 33; ++i)
            r.insert(QStringLiteral("Parametro%1").arg(i + 1), parametros[i]);
        return r;
    }();
    return h.value(nombre);
}

// "Slot=value|Slot=value"; a value "$Name" copies that slot.
void Asigna(const char* asignaciones)
{
    const QString texto = QString::fromLatin1(asignaciones);
    // Rows with nothing to assign hold an empty string, from which split would still return one
    // empty piece.
    if (texto.isEmpty())
        return;
    // The pieces are applied from left to right, so a "$" copy sees what an earlier piece of the
    // same text has set. For "Parametro3=Inventario|Parametro11=$PathExportar" the first pass
    // stores "Inventario" in Parametro3 and the second puts the present content of PathExportar in
    // Parametro11.
    for (const QString& a : texto.split(u'|')) {
        const QString nombre = a.section(u'=', 0, 0);
        // The value is everything after the first "=", so it may contain that sign itself.
        // "Parametro1=" gives an empty value and thus clears the slot, which keeps text left by an
        // earlier screen from reaching this one.
        QString valor = a.section(u'=', 1);
        // The name after "$" has to be one that Slot knows, because its address is read directly;
        // the table uses only PathExportar this way. The value is taken when the item runs, so a
        // path changed during the session is picked up.
        if (valor.startsWith(u'$'))
            valor = *Slot(valor.mid(1));
        // An unknown slot name is passed over, and the remaining pieces still apply.
        if (QString* s = Slot(nombre))
            *s = valor;
    }
}

// The report key an item hands to its screen: its ModoLlamada assignment.
QString ModoDe(const Comando& c)
{
    // The first ModoLlamada found wins, and antes is searched before despues. Chb91 stops at once
    // with "StockActual"; DetConCajaVale has only Parametro10 in antes, so the search goes on into
    // despues and returns "Valetera". In the fallback the whole antes text is returned rather than
    // one value, so that full text is what a condition receives as its key.
    for (const char* asignaciones : {c.antes, c.despues})
        for (const QString& a : QString::fromLatin1(asignaciones).split(u'|', Qt::SkipEmptyParts))
            if (a.section(u'=', 0, 0) == QLatin1String("ModoLlamada"))
                return a.section(u'=', 1);
    // Without a report key the selector takes its key and route from the
    // other slots the entry sets ("Parametro10=GraficaRubro|Parametro11=Valetera").
    return QString::fromLatin1(c.antes).contains(QLatin1String("Parametro10=")) ? QString::fromLatin1(c.antes)
                                                                                : QString();
}

// kFin has to stand before kAtencion: objects at namespace scope in one source are built in the
// order they are written, and the heading is put together from kFin.
const QString kFin = QStringLiteral("\n\r");
const QString kAtencion = QStringLiteral("** ATENCION **") + kFin + kFin;

// Common text for the gates G1 and G3 when the cashier has no open register. Only ultimaLinea
// differs, since it tells where in the program to go and open one; G2 composes its own longer
// notice.
void AvisoCajaCerrada(const QString& ultimaLinea)
{
    Mensajes::Aviso(kAtencion + QStringLiteral("Cajero, aun no a habierto caja para el dia de hoy.") + kFin +
                    QStringLiteral("Debera abrir caja antes de utilizar esta opcion.") + kFin + ultimaLinea);
}

// The delivery screen's ingredient work table.
void CreaAgregoQuito()
{
    // The result goes to the program-wide TablaTmpCompuesto before the screen opens, because
    // Ejecuta calls the routine ahead of the destination. The second argument names Codigo, Tipo
    // and CodArt, while Nombre appears only among the field definitions. mid(1) passes the
    // extension without its first character.
    TablaTmpCompuesto = GeneraTabla(
        QStringLiteral("AgregoQuito"), QStringLiteral("Codigo;Tipo;CodArt"),
        QStringLiteral("Codigo     :C:13:0:Tipo       :C:01:0:CodArt     :C:13:0:Nombre     :C:40:0:"), QString(),
        QString(), QString(), PathTemporal, ExtensionTabla.mid(1));
}

// Maps the routine name of a row to a call. An empty name matches no branch, and neither does an
// unknown one, so a misspelt name in the table is passed over without a message; a new routine
// needs its branch here as well as its name in the row.
void Rutina(const char* nombre)
{
    const QString r = QString::fromLatin1(nombre);
    if (r == QLatin1String("RefrescaTablasBase"))
        RefrescaTablasBase();
    else if (r == QLatin1String("AvisaImpresoraFacturas"))
        AvisaImpresoraFacturas();
    else if (r == QLatin1String("AgregoQuito"))
        CreaAgregoQuito();
}

}  // namespace comandosmenu_detail

namespace ComandosMenu {

// Null when the item has no row, so callers test it before use. The pointer leads into the
// constant table: the caller does not own it and must not free it.
const Comando* Busca(const QString& item) { return comandosmenu_detail::PorItem().value(item); }

QString Destino(const QString& item)
{
    const Comando* c = Busca(item);
    return c ? QString::fromLatin1(c->destino) : QString();
}

// The names come in hash order, not in the order of the table, and that order is not stable; sort
// them wherever the order is to be shown.
QStringList Items() { return comandosmenu_detail::PorItem().keys(); }

bool Disponible(const QString& item)
{
    const Comando* c = Busca(item);
    // An item without a row, or whose row has an empty destination, is refused before the registry
    // is asked.
    if (!c || !*c->destino)
        return false;
    // The registry is asked about the destination, not about the menu item: Chb91 becomes a
    // question for TFSelecFamiRubro with the key "StockActual". Many items share that screen, and
    // its condition can accept one key and refuse another. Passwords and gates play no part here;
    // they are met only when the item is run.
    return Comandos::Disponible(QString::fromLatin1(c->destino), comandosmenu_detail::ModoDe(*c));
}

bool PideClave(const QString& perfiles)
{
    // Refusal is the starting state, set before the dialog opens. Access is granted only if
    // AccesoRechazado is 0 once the dialog has returned, so closing it without that change counts
    // as refused. The profiles also have to be in place first, since the form is shown without
    // arguments.
    AccesoRechazado = 1;
    PerfilesPermitidos = perfiles;
    MuestraForma<TFPaswordDlgNum>();
    return AccesoRechazado == 0;
}

// Copies the login variables on construction, and the destructor writes them back whichever return
// leaves the scope. It therefore has to be created before the password prompt; created after it,
// the object would preserve the new login instead of the former one.
SesionGuardada::SesionGuardada(bool conCaja)
    : perfiles_(PerfilesPermitidos), codigo_(CodigoUsuario), tipo_(TipoEmpldo), perfil_(PerfilUsuario),
      permisos_(PermisosUsuario), caja_(CajaActual), acceso_(AccesoRechazado), conCaja_(conCaja)
{
}

SesionGuardada::~SesionGuardada()
{
    PerfilesPermitidos = perfiles_;
    CodigoUsuario = codigo_;
    TipoEmpldo = tipo_;
    PerfilUsuario = perfil_;
    PermisosUsuario = permisos_;
    // The register is the one part whose return is optional. Its copy is taken in either case, but
    // with conCaja false it is not written back, so a change made within the scope survives it.
    if (conCaja_)
        CajaActual = caja_;
    // The outcome of the last prompt is undone with the rest, so code outside the scope must rely
    // on the value returned by PideClave and not on this variable.
    AccesoRechazado = acceso_;
}

bool AutorizaClave(const QString& perfiles, QString* autorizador)
{
    // Lets another person approve a single action without becoming the logged-in user. The object
    // needs a name: an unnamed temporary would be destroyed at the end of its own statement,
    // before the prompt had changed anything.
    const SesionGuardada guardada;
    const bool aceptada = PideClave(perfiles);
    // The code has to be read here, while CodigoUsuario still holds what the prompt left; on
    // return the guard puts the former user back. A refusal gives an empty text, and a caller that
    // does not need the code may pass null.
    if (autorizador)
        *autorizador = aceptada ? CodigoUsuario : QString();
    return aceptada;
}

// Gate of Chb37, the salon map. The password must be accepted first, and what follows then depends
// on the TipoEmpldo in force after the prompt.
bool CompuertaG1()
{
    if (!PideClave(QStringLiteral("A:C")))
        return false;
    // Chb37 has no later assignments in its row, so this "0" is the ModoLlamada the map opens
    // with.
    ModoLlamada = QStringLiteral("0");
    // Starts from no: type "A" is admitted outright and type "C" only with an open register. Any
    // other type passes both branches by, leaves 0 and gets no notice.
    ResultadoOk = 0;
    if (TipoEmpldo == QLatin1String("A")) {
        ResultadoOk = 1;
    } else if (TipoEmpldo == QLatin1String("C")) {
        if (CajeroConCajaAbierta(CodigoUsuario))
            ResultadoOk = 1;
        else
            comandosmenu_detail::AvisoCajaCerrada(
                QStringLiteral("vaya a la opcion de apertura de caja, y luego vuelva a esta opcion."));
    }
    return ResultadoOk == 1;
}

// Gate of Chb120 and Chb223. Unlike G1 it leaves ModoLlamada alone, since the rows of both items
// set it afterwards through despues.
bool CompuertaG2()
{
    using namespace comandosmenu_detail;
    if (!PideClave(QStringLiteral("A:C")))
        return false;
    // Starts from yes, the reverse of G1: only a user whose staff record says "C" and who has no
    // open register is turned away. A code without a staff record therefore goes through.
    ResultadoOk = 1;
    TTable& personal = Dt1->TVendedor;
    // FindKey searches by the current index, so Codigo must be selected first. The table is shared
    // through Dt1 and is left on this index, which other code using TVendedor has to allow for.
    personal.SetIndexFieldNames(QStringLiteral("Codigo"));
    // The order of the tests matters. FieldByName is read only after FindKey has placed the table
    // on the user's row, and the register is looked up only for type "C". The type comes from the
    // staff table here, not from the TipoEmpldo that G1 and G3 read.
    if (personal.FindKey({CodigoUsuario}) &&
        personal.FieldByName(QStringLiteral("TipoEmpldo")).AsString() == QLatin1String("C") &&
        !CajeroConCajaAbierta(CodigoUsuario)) {
        Mensajes::Aviso(kAtencion +
                        QStringLiteral("Aun no a abierto caja para el dia de hoy. Debera abrir caja antes de "
                                       "utilizar esta opcion.") +
                        kFin + QStringLiteral("vaya a la opcion de apertura de caja, y luego vuelva a esta opcion.") +
                        kFin + QStringLiteral("O contacte a un Cajero registrado para usar este recurso."));
        ResultadoOk = 0;
    }
    return ResultadoOk == 1;
}

// Gate of the cash items Chb125 and Chb127. It works with its return value alone and leaves
// ResultadoOk and ModoLlamada untouched.
bool CompuertaG3()
{
    // An accepted password is not enough: the user must also be of type "C", because the next
    // check concerns that cashier's own register. Either failure ends here without a notice.
    if (!PideClave(QStringLiteral("C")) || TipoEmpldo != QLatin1String("C"))
        return false;
    // Asked with the CodigoUsuario in force after the prompt, so it is the register of the person
    // who has just given the password that counts, not that of whoever was logged in before.
    if (CajeroConCajaAbierta(CodigoUsuario))
        return true;
    comandosmenu_detail::AvisoCajaCerrada(
        QStringLiteral("vaya al icono de apertura de caja, y luego vuelva a esta opcion."));
    return false;
}

// The same prompt restricted to profile "A", with no further condition on the type or the
// register.
bool CompuertaAdministrador() { return PideClave(QStringLiteral("A")); }

// The one gate that asks for no password: it requires the station to have a ticket printer port.
// Its rows place ModoLlamada in despues, so a refused item does not leave its report key in that
// slot.
bool CompuertaG4()
{
    if (!ImpValPto.isEmpty())
        return true;
    Mensajes::Aviso(
        QStringLiteral("Debe seleccionar puerto de impresion en \"Parametros de la estacion\". Verifique."));
    // Goes straight to the registry because this is a destination name and not a menu item; the
    // Ejecuta of this namespace would find no row for it and do nothing.
    Comandos::Ejecuta(QStringLiteral("TFMntParamEstacion"));
    // Refused even if the port has just been filled in on that screen. ImpValPto is not tested
    // again, so the user chooses the item once more.
    return false;
}

// Runs a menu item from its row. Each refusal simply returns: later slots, routine and screen are
// skipped, and the session object restores the login on the way out. For Chb223 the steps are gate
// G2, then Parametro20 "1" and ModoLlamada "0", then the AgregoQuito table, then TFDelivery.
void Ejecuta(const QString& item)
{
    const Comando* c = Busca(item);
    if (!c)
        return;
    // These slots are written before any password is asked, so they keep their new values even if
    // the user is then refused. Values that must not change on a refusal, or that a gate would
    // overwrite, belong in despues.
    comandosmenu_detail::Asigna(c->antes);
    // Whoever passes a gate here, or at a prompt inside the screen, works
    // this screen only: the login is the one before it when it closes. The
    // register the screen set for the station stays.
    const SesionGuardada sesion(false);
    // Empty profiles mean no prompt at this point. The text goes to PideClave exactly as the row
    // has it, for example "C:A".
    if (*c->perfiles && !PideClave(QString::fromLatin1(c->perfiles)))
        return;
    // There is no default branch, which lets a compiler that checks enum switches point out a gate
    // added to the type and forgotten here. Without its own case, such a gate would let the item
    // through.
    switch (c->compuerta) {
    case Compuerta::Ninguna: break;
    case Compuerta::G1:
        if (!CompuertaG1())
            return;
        break;
    case Compuerta::G2:
        if (!CompuertaG2())
            return;
        break;
    case Compuerta::G3:
        if (!CompuertaG3())
            return;
        break;
    case Compuerta::G4:
        if (!CompuertaG4())
            return;
        break;
    case Compuerta::Admin:
        if (!CompuertaAdministrador())
            return;
        break;
    }
    // Comes after the gate because the gate may have written the same slots or opened a screen of
    // its own: G4 can show the station parameters, and G1 sets ModoLlamada.
    comandosmenu_detail::Asigna(c->despues);
    // Runs last before the screen, once access is granted, so a refused item neither refreshes
    // tables nor creates the work table.
    comandosmenu_detail::Rutina(c->rutina);
    const QString destino = QString::fromLatin1(c->destino);
    // G1 belongs to the map alone, so the gate also serves to recognise it. Without a main form
    // there is nowhere to show the banner, and the map opens by the ordinary path below.
    if (c->compuerta == Compuerta::G1 && FMainMenu) {
        // A wait banner while the salon map loads.
        FMainMenu->PnCnfgAcceso->setText(QStringLiteral("Cargando Mesas. Espere . . ."));
        FMainMenu->PnCnfgAcceso->show();
        FMainMenu->PnCnfgAcceso->raise();
        // Paints at once. A plain update would wait for the event loop, which does not run again
        // until the loading that follows lets it, and the text would appear too late.
        FMainMenu->PnCnfgAcceso->repaint();
        Comandos::Ejecuta(destino);
        // Reached even when the screen raises an error, because Comandos::Ejecuta handles it and
        // returns; otherwise the banner would stay over the menu.
        FMainMenu->PnCnfgAcceso->hide();
        return;
    }
    // If the destination is not registered, this does nothing and shows no message, although the
    // slots have already been set. Ask Disponible before offering the item.
    Comandos::Ejecuta(destino);
}

}  // namespace ComandosMenu
