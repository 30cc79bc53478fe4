// Program-wide state of the general unit: the form-calling slots, the
// logged-in staff member, folders, station and parameter copies, the sale
// being paid and the branch-exchange settings.
//
// Forms take no arguments and return nothing: a caller sets these variables,
// runs the form with MuestraForma, and reads them afterwards. A variable keeps
// its last value until somebody overwrites it, so callers preset the slots
// they read. Only the GUI thread touches them.
#pragma once

#include "platform/formatos.h"

#include <QString>
#include <QStringList>
#include <type_traits>

class TTable;
class QSerialPort;
class QFile;
class ClienteFtp;

// Each entry: X(type, name, start value); an empty start value means empty,
// zero, false or null. Texts are QString, byte flags and integers int,
// extended amounts double.
#define TARVION_GLOBALES_GEN(X)                                                        \
    /* Form-calling protocol */                                                       \
    X(QString, ModoLlamada, )        /* mode key the opened form branches on */       \
    X(QString, Parametro1, )         /* generic slots; meaning fixed per caller */    \
    X(QString, Parametro2, )                                                          \
    X(QString, Parametro3, )                                                          \
    X(QString, Parametro4, )                                                          \
    X(QString, Parametro5, )                                                          \
    X(QString, Parametro6, )                                                          \
    X(QString, Parametro7, )                                                          \
    X(QString, Parametro8, )                                                          \
    X(QString, Parametro9, )                                                          \
    X(QString, Parametro10, )                                                         \
    X(QString, Parametro11, )                                                         \
    X(QString, Parametro12, )                                                         \
    X(QString, Parametro13, )                                                         \
    X(QString, Parametro14, )                                                         \
    X(QString, Parametro15, )                                                         \
    X(QString, Parametro16, )                                                         \
    X(QString, Parametro17, )                                                         \
    X(QString, Parametro18, )                                                         \
    X(QString, Parametro19, )                                                         \
    X(QString, Parametro20, )                                                         \
    X(QString, Parametro21, )                                                         \
    X(QString, Parametro22, )                                                         \
    X(QString, Parametro23, )                                                         \
    X(QString, Parametro24, )                                                         \
    X(QString, Parametro25, )                                                         \
    X(QString, Parametro26, )                                                         \
    X(QString, Parametro27, )                                                         \
    X(QString, Parametro28, )                                                         \
    X(QString, Parametro29, )                                                         \
    X(QString, Parametro30, )                                                         \
    X(QString, Parametro31, )                                                         \
    X(QString, Parametro32, )                                                         \
    X(QString, Parametro33, )                                                         \
    X(int, ResultadoOk, )            /* 1 done, found or accepted; 0 not */           \
    X(QString, TablaHelp, )          /* lookup: key of the list to show */            \
    X(int, HelpConMantencion, )      /* lookup: 1 keeps add, modify and delete */     \
    X(int, HelpIndicador, )          /* lookup: indicator set by its callers */       \
    X(QString, FiltroHelp, )         /* lookup: optional filter value */              \
    X(QString, CampoFiltroHelp, )    /* lookup: field the filter applies to */        \
    X(QString, CodigoHelp, )         /* lookup out: chosen code, empty if none */     \
    X(QString, NombreHelp, )         /* lookup out: chosen name */                    \
    X(int, AccionHelp, )             /* lookup out: 1 after add, 2 after modify */    \
    X(TTable*, TablaActual, )        /* table a generic form works on */              \
    X(TTable*, TablaListado, )       /* table the generic listing prints */           \
    X(TTable*, DataSetInforme, )     /* dataset a report prints */                    \
    X(QString, TituloInforme, )      /* report title */                               \
    X(TTable*, TablaParametros, )    /* the PGenerales component, set at session start */ \
    X(QString, ModoEdicion, )        /* "Agrega", "Modifica" or "RevDocVta" */        \
    X(QString, CodigoEdicion, )      /* article code edited in "Modifica" */          \
    X(int, IndicadorCliente, )       /* 1 when the customer screen opens to add */    \
    X(QString, DialogoEnCurso, )     /* "1" around a protected screen */              \
    /* Password gate and the logged-in staff member */                                \
    X(QString, PerfilesPermitidos, ) /* accepted profile letters joined by ":" */     \
    X(int, AccesoRechazado, )        /* 1 refused or leave, 0 accepted or stay */     \
    X(QString, CodigoUsuario, )      /* staff code */                                 \
    X(QString, PerfilUsuario, )      /* profile letter that matched */                \
    X(QString, TipoEmpldo, )         /* staff type of the staff row */                \
    X(QString, PermisosUsuario, )    /* access string of the staff member's group */  \
    X(QString, CajaActual, )         /* current cash register */                      \
    X(QString, ControlActivo, )      /* edit box the on-screen keypads type into */   \
    /* Folders and files */                                                           \
    X(QString, PathPrograma, )       /* program folder: station table, LOGERROR.TXT */ \
    X(QString, PathDbfs, )           /* data folder as configured in the station row */ \
    X(QString, PathDatos, )          /* data folder every shared table is opened in */ \
    X(QString, PathTemporal, )       /* workstation's temporary folder */             \
    X(QString, PathPdoxUsrTmp, )     /* shared work folder on the drive's root */     \
    X(QString, PathEnvio, )                                                           \
    X(QString, PathRecive, )                                                          \
    X(QString, PathImportar, )                                                        \
    X(QString, PathExportar, )                                                        \
    X(QString, PathTraspaso, )                                                        \
    X(QString, PathFotos, )                                                           \
    X(QString, PathDatosPdox, )                                                       \
    X(QString, PathTemplates, )                                                       \
    X(QString, PathCierreDiario, )                                                    \
    X(QString, PathSonidos, )                                                         \
    X(QString, PathFacturaElect, )   /* electronic-document folder */                 \
    X(QString, PathTablet, )                                                          \
    X(QString, ExtensionTabla, QStringLiteral(".DB")) /* ".DBF" selects dBase */      \
    /* Station settings: print destinations of the station's devices */               \
    X(QString, ImpFacPto, )          /* invoice printer */                            \
    X(QString, ImpValPto, )          /* ticket printer */                             \
    X(QString, ImpBolPto, )          /* receipt or fiscal printer */                  \
    X(QString, ImpBarPto, )          /* label printer */                              \
    X(QString, GabetaPto, )          /* cash drawer */                                \
    X(QString, ComandPto, )          /* kitchen and bar printers 1 to 6 */            \
    X(QString, ComandPt2, )                                                           \
    X(QString, ComandPt3, )                                                           \
    X(QString, ComandPt4, )                                                           \
    X(QString, ComandPt5, )                                                           \
    X(QString, ComandPt6, )                                                           \
    X(QString, ImpFacCod, )          /* device codes of the station row, as stored */ \
    X(QString, ImpValCod, )                                                           \
    X(QString, ImpBolCod, )                                                           \
    X(QString, ImpBarCod, )                                                           \
    X(QString, GabetaCod, )                                                           \
    X(QString, ComandCod, )          /* copies fields of kitchen printers, as stored */ \
    X(QString, ComandCo2, )                                                           \
    X(QString, ComandCo3, )                                                           \
    X(QString, ComandCo4, )                                                           \
    X(QString, ComandCo5, )                                                           \
    X(QString, ComandCo6, )                                                           \
    X(int, CopiasComanda1, )         /* copies per ticket on kitchen printers 1 to 6 */ \
    X(int, CopiasComanda2, )                                                          \
    X(int, CopiasComanda3, )                                                          \
    X(int, CopiasComanda4, )                                                          \
    X(int, CopiasComanda5, )                                                          \
    X(int, CopiasComanda6, )                                                          \
    X(int, NValesMesas, )            /* copies of table tickets */                    \
    X(int, NValesVenta, )            /* copies of counter-sale tickets */             \
    X(QString, EmiteBolFi, )         /* "1": receipts go to the fiscal printer */     \
    X(QString, EmiteBolet, )         /* station issues receipts */                    \
    X(QString, EmiteFactu, )         /* station issues invoices */                    \
    X(QString, EmiteNCred, )         /* station issues dispatch guides */             \
    X(QString, BolTotDeta, )         /* receipt with total only or with detail */     \
    X(QString, ValeBoleta, )         /* pre-bill on the fiscal printer */             \
    X(QString, CapDetalle, )         /* capture the payment detail */                 \
    X(QString, NumeroEsta, )         /* station number */                             \
    X(QString, SalonEstacion, )      /* default salon */                              \
    X(QString, VistaMapa, )          /* kind of table map view */                     \
    X(QString, VistaIconos, )        /* pictures on the category tabs */              \
    X(QString, VistaFotos, )         /* photos on the product tiles */                \
    X(QString, InformeConsumoMesa, ) /* show table information */                     \
    X(QString, VistaConsumo, )       /* show the consumption total on tables */       \
    X(QString, VistaTipoPub, )       /* pub-style order screen */                     \
    X(QString, VistaSalonSel, )      /* only the selected salon is active */          \
    X(QString, VistaTotales, )       /* totals on the order screen */                 \
    X(QString, ControlClaveIngreso, ) /* password only at program entry */            \
    X(QString, AperturaCajaEstacion, ) /* always ask for the cash opening */          \
    X(QString, NoEmiteDocEstacion, ) /* station issues no documents */                \
    X(QString, ModiMonitorEstacion, ) /* table-information screen kind */             \
    /* General-parameter copies */                                                    \
    X(QString, RutEmp, )                                                              \
    X(QString, NombreEmpresa, )                                                       \
    X(QString, GiroEmp, )            /* company's line of business */                 \
    X(QString, DireccionEmpresa, )                                                    \
    X(QString, TelefonoEmpresa, )                                                     \
    X(QString, IVA, )                /* VAT percentage text */                        \
    X(QString, MaxDescto, )          /* highest discount percentage */                \
    X(int, nDecimales, )             /* decimals of prices and amounts */             \
    X(double, PorcentajePropina, )   /* suggested tip percentage */                   \
    X(QString, ManejaObs, )                                                           \
    X(QString, Campo2, )                                                              \
    X(QString, Campo4, )                                                              \
    X(QString, CamCostUti, )                                                          \
    X(QString, CierreCnt, )          /* accounting close date */                      \
    X(QString, BolxDefecto, )        /* default receipt kind */                       \
    X(QString, DetalleClte, )                                                         \
    X(QString, LocalVta, )           /* this installation's branch code */            \
    X(QString, MultBodega, )                                                          \
    X(QString, PreNetIva, )                                                           \
    X(QString, NoAbrirMCaja, )                                                        \
    /* Dates, version, appearance */                                                  \
    X(int, AnoActual, )              /* the date at start-up */                       \
    X(int, MesActual, )                                                               \
    X(int, DiaActual, )                                                               \
    X(QString, VersionSistema, QStringLiteral("5.14"))                                \
    X(QString, FechaVersion, QStringLiteral("06-08-2024"))                            \
    X(QString, SeparadorFecha, Formato().SeparadorFecha)                              \
    X(QString, SeparadorDecimal, Formato().SeparadorDecimal)                          \
    X(int, ColorForma1, 13096664)    /* background colours, 0xBBGGRR */               \
    X(int, ColorForma2, 12241624)                                                     \
    X(int, IntervaloRefresco, 1000)  /* ms between refreshes of lookup grids */       \
    X(int, LecturaEnCurso, )         /* reading-in-progress flag, 0 at start-up */  \
    /* Devices */                                                                     \
    X(QSerialPort*, PuertoCom, )     /* serial port of COM printers, drawer, fiscal */ \
    X(QFile*, ArchivoImpresora, )    /* text file of LPT and file printers */         \
    X(int, FallaImpFiscal, )         /* the fiscal printer reported an error */       \
    X(QString, ImpresoraElegida, )   /* printer chosen in the printer selector */     \
    /* What is being worked on */                                                     \
    X(QString, RutActual, )          /* customer or supplier RUT */                   \
    X(QString, CodAuxActual, )       /* its auxiliary code */                         \
    X(QString, TipoCtaCte, QStringLiteral("CLI")) /* "CLI" or "PRO" */                \
    X(int, IndicadorCtaCte, 1)                                                        \
    X(QString, GeneraCtaCte, )       /* "GeneraCtaCte" or "No" */                     \
    X(QString, TipoDocActual, )      /* document type being entered or cancelled */   \
    X(QString, TipoDocVenta, )       /* kind of sales document issued or reprinted */ \
    X(QString, DocumentoEmitido, QStringLiteral("0")) /* "1" after the manual invoice printed */ \
    X(QString, RespuestaFactura, QStringLiteral("No"))                                \
    X(QString, FolioApertura, )      /* cash session chosen in reprint forms */       \
    X(QString, TipoVentaFolio, )     /* "3" salon, "1" direct */                      \
    X(QString, CondicionVenta, )     /* sale condition (FPagos.Codigo) of a manual document */ \
    X(QStringList, LineasDoctoManual, ) /* the free-text lines of an event invoice */     \
    X(QString, TablaTmpDocto, )      /* the manual invoice screen's work table */     \
    X(QString, MotivoNoCobro, )      /* courtesy reason of a bill without charge */   \
    X(QString, ListaPrecio, )        /* price list "1" to "3" */                      \
    X(QString, CodigoPlato, )        /* dish chosen in the recipe lookups */          \
    X(QString, NombrePlato, )                                                         \
    X(QString, PrecioPlato, )                                                         \
    X(QString, MontoIngresado, )     /* amount typed on the payment keypad */         \
    X(int, TotalesAceptados, )       /* purchase totals or payment detail accepted */ \
    /* The sale being paid */                                                         \
    X(QString, TipoVentaPago, )      /* "3" table, "2" delivery, "1" direct */        \
    X(QString, FolioVenta, )                                                          \
    X(QString, DetallePago, )        /* code and amount pairs, each followed by ":" */ \
    X(double, DebitoEfe, )           /* cash, 01 */                                   \
    X(double, DebitoChe, )           /* cheque, 02 */                                 \
    X(double, DebitoTar, )           /* credit card, 03 */                            \
    X(double, DebitoDeb, )           /* debit card, 04 */                             \
    X(double, DebitoRst, )           /* meal vouchers, 09 */                          \
    X(double, DebitoOtd, )           /* other documents */                            \
    X(double, PagoUber, )            /* 13 */                                         \
    X(double, PagoPedidosYa, )       /* 14 */                                         \
    X(double, PagoRappy, )           /* 15 */                                         \
    X(double, MontoFPago6, )         /* sixth pair of a stored payment text */        \
    X(double, MontoDescuento, )      /* discount of the current bill */               \
    X(QString, CuentaSeparada, )     /* "1" while a split part is paid */             \
    X(QString, CuentaParcial, )      /* "1" partial bill */                           \
    X(QString, AuxPago1, )           /* payment registered without fiscal document */ \
    X(QString, AuxPago2, )                                                            \
    X(int, IncrementoFolio, )        /* 0/1 added to the direct or delivery folio */  \
    X(QString, FacturaDeVenta, )                                                      \
    X(QString, DoctoVentaEmitido, )  /* "1" once a receipt or invoice was issued */   \
    X(QString, SentidoStock, QStringLiteral("0")) /* "0": stock moves subtract */     \
    /* Accounts and purchases: amounts in whole pesos */                              \
    X(double, MontoAPago, )          /* amount the payment detail must settle */      \
    X(double, DeudaTotalPago, )      /* total debt it shows */                        \
    X(double, TotalOpDocto, )        /* purchase document amounts */                  \
    X(double, DesctoDocto, )                                                          \
    X(double, NetoDocto, )                                                            \
    X(double, IvaDocto, )                                                             \
    X(double, IlaDocto, )                                                             \
    X(double, TotalDocto, )                                                           \
    X(double, PagadoDocto, )                                                          \
    X(double, SaldoDocto, )                                                           \
    X(QString, ObsDocto, )           /* observations of the totals dialog */          \
    X(double, CostoUnitarioCompra, ) /* unit cost of the purchase line posted */      \
    X(double, ExistenciaArticulo, )  /* handed to the stock warning */                \
    X(double, ExistenciaLimite, )                                                     \
    X(double, CantidadTransaccion, )                                                  \
    /* Branch exchange */                                                             \
    X(QString, HostFtp, )                                                             \
    X(QString, UserFtp, )                                                             \
    X(QString, PaswordFtp, )         /* in memory only: never logged, shown or written */ \
    X(QString, UsaFTP, )                                                              \
    X(QString, CarpetaFtp, QStringLiteral("/DatosZazur/Recive")) /* remote folder */  \
    X(QString, OperacionFtp, )                                                        \
    X(ClienteFtp*, ConexionFtp, )    /* the FTP client */                             \
    X(QString, ArchFactu, )          /* exchange file names */                        \
    X(QString, ArchDFact, )                                                           \
    X(QString, ArchProve, )                                                           \
    X(QString, ArchClien, )                                                           \
    X(QString, ArchDocto, )                                                           \
    X(QString, ArchCajas, )                                                           \
    X(QString, ArchCCrda, )                                                           \
    X(QString, ArchCmdVta, )                                                          \
    X(QString, ArchDetCmd, )                                                          \
    X(QString, ArchCmdVtD, )                                                          \
    X(QString, ArchDetVtD, )                                                          \
    X(QString, ArchCmdDly, )                                                          \
    X(QString, ArchDetDly, )

// Declaration, definition and reset of one entry; both units use them.
#define TARVION_GLOBAL_DECLARA(T, N, V) extern T N;
#define TARVION_GLOBAL_DEFINE(T, N, V) T N{V};
#define TARVION_GLOBAL_REINICIA(T, N, V) N = std::type_identity_t<T>{V};

TARVION_GLOBALES_GEN(TARVION_GLOBAL_DECLARA)

// Puts every program-wide variable of both units back to its start value.
// Object variables are only let go, not freed: their owners free them.
void ReiniciaGlobales();
