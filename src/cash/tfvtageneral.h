// "Venta General": the sales audit and the cashier's count and close on one
// screen. Anyone but a cashier sees the audit: the day's and month's sales by
// channel, day, cashier and waiter, commissions, covers and the month's
// result. A cashier (TipoEmpldo "C") sees only his register: he saves what he
// hands over ("Rendicion Caja"), sees what the day's sales say he should hand
// over ("Inf. Cuadratura") and closes the register with its ticket.
//
// The register the screen works on (the cashier's own, or the one chosen on
// "Ventas x Cajero") belongs to the screen: CajaActual, the station's register,
// is not changed, so later sales of the station keep going to it.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDate>
#include <QDialog>
#include <QString>

class TFVtaGeneral : public QDialog {
    Q_OBJECT
public:
    explicit TFVtaGeneral(QWidget* parent);
    ~TFVtaGeneral() override;

    QTabWidget* PageControl1;
    QWidget* TsGeneral;
    QWidget* TsBoletas;
    QWidget* tsGarzon;
    QWidget* TotCltGarzon;
    QWidget* TsPorMes;
    QWidget* tsRendicion;
    QWidget* tsEstadisticas;
    QWidget* TsInfCuadra;

    QComboBox *cbMesD, *CbMesC, *cbMesG, *cbMesT, *cbMes, *cbMesE;
    QLineEdit *EdAnoD, *EdAnoC, *EdAnoG, *EdAnoT, *EdAno, *EdAnoE;

    // "General"
    QTableView* DBGrid2;
    QLabel* stTotalD;       // "Total Ventas del Mes:"
    QLabel* stAperturas;    // "Aperturas de Cajas:"
    QLabel* stLlevarD;      // "Ventas para Llevar:"
    QLabel* stServirD;      // "Ventas para Servir:"
    QLabel* stGastosD;      // "(-) Gastos Caja:"
    QLabel* stGastosCheD;   // "(-) Gastos Cheque:"
    QLabel* stTotalCajaD;   // "(=) Total Caja al Cierre: "
    // "Ventas x Cajero"
    QTableView* DBGrid1;
    QLineEdit* EdFecDesde;
    QPushButton* spCamFecha;
    QLabel* stTotal;        // "Total Venta:"
    QLabel* stNomCajero;
    QLabel* stAperturaC;    // "Apertura de Caja:"
    QLabel* stLlevarC;      // "Venta para Llevar:"
    QLabel* stServirC;      // "Venta para Servir:"
    QLabel* stDeliveryC;    // "Ventas Delivery:"
    QLabel* stGastosC;      // "(-) Gastos Caja:"
    QLabel* stRendirC;      // "(=) Total a Rendir: "
    // "Ventas x Garzon" and "Cltes x Garzon"
    QTableView* DBGrid3;
    QTableView* DBGrid4;
    QLabel* stTotComis;     // "Total Comisiones del Mes:"
    QLabel* stTotComis2;
    // "Venta x Mes"
    QLabel* stLlevarM;      // "Venta para Llevar:"
    QLabel* stServirM;      // "Venta para Servir:"
    QLabel* stDeliveryM;    // "Ventas Delivery:"
    QLabel* stTotalM;       // "Total Ventas:"
    QLabel* stGastosM;      // "(-) Gastos Caja:"
    QLabel* stGastosCheM;   // "(-) Gastos Cheques:"
    QLabel* stUtilidadM;    // "(=) Total Utilidad:"
    // "Estadisticas"
    QTableView* DBGrid5;
    QLabel* stTotClientes;
    QLabel* stTotMesas;
    // "Rendicion Caja"
    QLabel* stNomCajero1;
    QLabel* stApertura;
    QLineEdit *EdEfectivo, *EdDebito, *EdVisa, *EdCheques, *EdChRest, *EdOtros, *EdRetiros, *EdIngresos;
    QLabel* stRendido;
    QPushButton* BitF5;      // "Imprime Cierre"
    QPushButton* BitAcepta;  // "Grabar"
    // "Inf. Cuadratura"
    QLabel* stNomCajero2;
    QLabel *stApertura2, *stEfectivo2, *stDebito2, *stCredito2, *stCheque2, *stChRest2, *stOtros2, *stPropina2,
        *stRendido2;

    QLabel* PnProcesa;        // "Procesando. Espere . . ."
    QPushButton* BitImprimir;
    QPushButton* BitSalir;

    TTable Temporal;
    TTable TempDia;
    TTable TempMClie;

    // The register whose panel, count and close the screen shows.
    const QString& CajaSeleccionada() const { return caja_; }
    const QDate& Dia() const { return dia_; }
    bool CaraCajero() const { return cajero_; }

    void FormCreate();
    void FormActivate();
    void PageControl1Change();
    void spCamFechaClick();
    // A click on the cashier grid's row (from 0).
    void DBGrid1CellClick(int fila);
    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void BitImprimirClick();
    void BitAceptaClick();
    void BitF5Click();
    void FormClose();

    void VentasxDia();
    void CargaDatos();
    void CargaDatosVenta();
    void ProcesaGastosCaja();
    void CargaAperturasCaja();
    void VentasGarzon();
    void GarzonCantCltes();
    void MesasxClientes();
    void CargaCaja();
    void CargaDoctos();
    // "Total Rendido:" from the eight edits.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    struct Mes {
        int ano = 0;
        int mes = 0;
        bool Valido() const { return ano > 0 && mes >= 1 && mes <= 12; }
    };
    Mes MesDe(QComboBox* cb, QLineEdit* ed) const;
    void CargaGarzones(bool clientes);
    void Procesando(bool si);
    void RefrescaModelos();
    QString Titulo(const Mes& m) const;
    // Runs a report form, or the preparer in a mode, by its class name, once
    // the reports have built it.
    void AbreInforme(const QString& clase, const QString& modo = {});

    bool cajero_ = false;
    bool activada_ = false;
    QString caja_;
    QDate dia_;
    QString archivoTemporal_, archivoDia_, archivoMClie_;
    ModeloTabla* modeloDia_ = nullptr;
    ModeloTabla* modeloCajero_ = nullptr;
    ModeloTabla* modeloGarzon_ = nullptr;
    ModeloTabla* modeloCltes_ = nullptr;
    ModeloTabla* modeloMClie_ = nullptr;
    double iTotMRendir_ = 0;
};
