// The data module: one table object for every shared table of the data folder,
// opened at start-up and shared by every screen for the whole run.
#pragma once

#include "platform/table.h"

#include <QObject>
#include <QStringList>

// The tables opened in order after the parameter tables and the recipe set:
// X(component, table).
#define TARVION_TABLAS_DT1(X)                                                                  \
    X(TCaja, Caja) X(TCierCmd, CierCmd) X(TDetCierCmd, DetCierCmd) X(TCmdImprsa, CmdImprsa)    \
    X(TCajasCrdas, CajasCrdas) X(TSalidaCaja, SalidaCaja) X(TInventario, Inventario)           \
    X(TinvBar, InventBar) X(TinvCocina, InventCocina) X(TComanda, Comanda)                     \
    X(TCierCmdVtaD, CierCmdVtaD) X(TDetCierCmdVtaD, DetCierCmdVtaD)                             \
    X(TCierCmdDlvry, CierCmdDlvry) X(TDetCierCmdDlvry, DetCierCmdDlvry) X(TVendedor, Vendedor) \
    X(TFormatos, Formatos) X(TFPagos, FPagos) X(TDoctos, Doctos) X(TOtDocPago, OtDocPago)      \
    X(TRubros, Rubros) X(TFamilias, Familias) X(TMesas, Mesas) X(TFacturas, Facturas)          \
    X(TDetFact, DetFact) X(TClientes, Clientes) X(TTipoClie, TipoCliente)                      \
    X(TProveedor, Proveedor) X(TArtMenus, ArtMenus) X(TLocales, Locales) X(TTickets, Tickets)  \
    X(TEstados, Estados) X(TUbicacion, Ubicacion) X(TMermas, Mermas) X(TTipoMerma, TipoMerma)  \
    X(TStockDia, StockDia) X(TStockBackUp, StockBakUp) X(THistDelvry, HistDelvry)              \
    X(TPorDspchar, PorDspchar) X(TDspchado, Dspchado) X(TEliminados, Eliminados)               \
    X(TAnticipos, Anticipos) X(TGastosChe, GastosChe) X(TComandaElim, ComandaElim)             \
    X(TDetCmdElim, DetCmdElim) X(TRegEntrada, RegEntrada) X(TTipoSalCaja, TipoSalCaja)         \
    X(TGarzon, Garzones) X(TInasistencia, Inasistencia) X(TVtaDElimina, VtaDElimina)           \
    X(TDetVtaDElim, DetVtaDElim) X(TRetiroCaja, RetiroDinero) X(TSubCompuesto, ISubCompuesto)  \
    X(TDetSubCompuesto, DSubCompuesto) X(TConcepMBod, ConcepMBod) X(TBodegas, Bodega)          \
    X(TTraspBodega, TraspBodega) X(TCtaCte, CtaCte) X(TPropinas, Propinas)                     \
    X(TTipoElim, TipoElimPro) X(TTipoCortes, TipoCortesia) X(TReservas, Reservas)              \
    X(TCmdNoCobra, CmdNoCobra) X(TKardex, Kardex) X(TPlanCuenta, PlanCuenta)                   \
    X(TVContables, VContables) X(TVouchAct, VouchAct)

// The parameter, login and issuer tables, kept open through an index rebuild.
#define TARVION_TABLAS_PARAMETROS(X)                                                          \
    X(TPGenerales, PGenerales) X(TLogins, Logins) X(TLoginsGrps, LoginsGrps)                   \
    X(TLoginsMnt, LoginsMnt) X(TDatEmpresa, DatosEmpresa)

// The recipe set: plain, or the "2" tables when PGenerales.TipoReceta is "1".
#define TARVION_TABLAS_RECETA(X)                                                              \
    X(TArtPubs, ArtPubs) X(TCompuesto, ICompuesto) X(TDetCompuesto, DCompuesto)                \
    X(TMenuDia, IMenuDia) X(TDetMenuDia, DetMenuDia)

// Components the screens that need them open themselves.
#define TARVION_TABLAS_A_PEDIDO(X)                                                            \
    X(TCompuesto2) X(TDetCompuesto2) X(TImpresoras) X(TTransDoct) X(TTransPago) X(TValeDspCh)

class TDt1 : public QObject {
    Q_OBJECT
public:
    explicit TDt1(QObject* parent = nullptr);
    ~TDt1() override;

#define TARVION_DECLARA_TABLA(componente, tabla) TTable componente{this, QStringLiteral(#componente)};
#define TARVION_DECLARA_A_PEDIDO(componente) TTable componente{this, QStringLiteral(#componente)};
    TARVION_TABLAS_PARAMETROS(TARVION_DECLARA_TABLA)
    TARVION_TABLAS_RECETA(TARVION_DECLARA_TABLA)
    TARVION_TABLAS_DT1(TARVION_DECLARA_TABLA)
    TARVION_TABLAS_A_PEDIDO(TARVION_DECLARA_A_PEDIDO)
#undef TARVION_DECLARA_TABLA
#undef TARVION_DECLARA_A_PEDIDO

    // The spare table the code-and-name lookup points at whichever table it shows.
    TTable TablaAux{this, QStringLiteral("TablaAux")};

    void DataModuleCreate();
    void DataModuleDestroy();

    // Tables that could not be opened by the last AbreTablasDt1 ("Tabla (carpeta): motivo").
    QStringList TablasConError;

    // True while another program has the same data folder open (the index
    // rebuild and the purge refuse to run then).
    bool OtrosUsuariosConectados();

private:
    void MarcaPresencia();
    int presencia_ = -1;   // the program's presence mark on the data folder, while held
    QString presenciaEn_;
};

extern TDt1* Dt1;

// Creates the data module (the tables of PathDatos completed and opened), and
// frees it at the end of the run. Only a data folder the installation builder
// made is opened (an older one is completed): a folder that is missing,
// unreadable or without the system's database raises EDatabaseError with the
// message of ProblemaCarpetaDatos, and nothing is created.
void CreaDt1();
// What the last CreaDt1 that failed met (the engine's message, naming the
// folder and what to do); empty after one that succeeded.
QString ProblemaAlAbrirDatos();
// Why a data folder cannot be opened, ready to show and naming the folder;
// empty when it can.
QString ProblemaCarpetaDatos(const QString& carpeta);
void LiberaDt1();
// Refuses (EDatabaseError, TablaBloqueada) while another program holds the
// data folder for its exclusive use (the index rebuild).
void VerificaUsoExclusivo(const QString& carpeta);
QString UsoExclusivoDeOtro();   // what such a refusal says

void AbreTablasDt1();
void CierraTablasDt1();
void CreaOtDocPagoBase();
void CreaBodegasBase();
void RefrescaTablasBase();
// The recipe-set tables PGenerales.TipoReceta chooses ("1": the "2" tables).
QStringList TablasReceta(const QString& tipoReceta);
