// The workstation's own settings: the station row of GrupDat in the program
// folder (data folder, documents it issues, printers and ports, copies, view
// options). Saving writes the row and re-applies the running copies at once,
// so printers change without a restart; the shared tables stay open in the
// data folder they were opened in until the next start. While the fiscal
// receipt is ticked a third tab holds the fiscal printer's maintenance
// commands, sent on the receipt-printer port (tfmntparamestacion_fiscal.cpp).
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QVector>

class QButtonGroup;
class QSpinBox;

class TFMntParamEstacion : public QDialog {
    Q_OBJECT
public:
    explicit TFMntParamEstacion(QWidget* parent);
    ~TFMntParamEstacion() override;

    // One printer or the drawer: its box, its port list and, for the kitchen
    // printers, the copies edit and the marker shown while the copies are 0.
    struct Dispositivo {
        QCheckBox* caja = nullptr;
        QComboBox* puerto = nullptr;
        QSpinBox* copias = nullptr;
        QLabel* marca = nullptr;
        const char* campoFlag = "";
        const char* campoPuerto = "";
        const char* campoCopias = "";
    };

    QTabWidget* PageControl1;
    QWidget* TabSheet1;   // "Parametros Estacion"
    QWidget* TabSheet2;   // "Otras Definiciones"
    QWidget* TabFiscal;   // "Opciones Fiscales"

    // ---- "Parametros Estacion"
    QLineEdit* EdPath;
    QRadioButton* RbPVC;
    QRadioButton* RbPV;
    QRadioButton* RbC;
    QCheckBox* ChPanel;
    QCheckBox* ChkFactura;
    QComboBox* cbFacturas;
    QCheckBox* ChkValetera;
    QComboBox* cbMeson;
    QCheckBox* ChkComanda;
    QComboBox* cbCocina;
    QSpinBox* EdTk1;
    QCheckBox* ChkComanda2;
    QCheckBox* ChkComanda3;
    QCheckBox* ChkComanda4;
    QCheckBox* ChkComanda5;
    QCheckBox* ChkComanda6;
    QComboBox* cbComanda2;
    QComboBox* cbComanda3;
    QComboBox* cbComanda4;
    QComboBox* cbComanda5;
    QComboBox* cbComanda6;
    QSpinBox* EdTk2;
    QSpinBox* EdTk3;
    QSpinBox* EdTk4;
    QSpinBox* EdTk5;
    QSpinBox* EdTk6;
    QCheckBox* ChkBoletera;
    QComboBox* cbBoleta;
    QCheckBox* ChkGabetera;
    QComboBox* cbGabeta;
    QCheckBox* ChkCodBarra;
    QComboBox* cbEtiqueta;
    QCheckBox* ChBoleta;
    QCheckBox* ChFactura;
    QCheckBox* ChNCredit;
    QCheckBox* ChBolFis;
    QCheckBox* ChValeBoleta;
    QRadioButton* RbDetalle;
    QRadioButton* RbTotal;
    QSpinBox* EdVN1;
    QSpinBox* EdVN2;
    QRadioButton* RbCapDetSi;
    QRadioButton* RbCapDetNo;
    QRadioButton* RbCapForSi;
    QRadioButton* RbCapForNo;

    // ---- "Otras Definiciones"
    QCheckBox* ChAperturaC;
    QCheckBox* ChbInfMesa;
    QRadioButton* ChbConsumo;
    QRadioButton* ChbComentario;
    QCheckBox* chbTipoPub;
    QComboBox* CbSalon;
    QCheckBox* ChbSalonSel;
    QCheckBox* ChbPaswordIn;
    QCheckBox* ChbMostrarIcono;
    QCheckBox* ChbMostrarFoto;
    QCheckBox* ChbVerTotales;
    QRadioButton* ChClasica;
    QRadioButton* ChIntegrada;
    QRadioButton* ChPanoramica;
    QPushButton* BtVista;      // shows the view picker
    QLabel* LbVista;           // the chosen view's name
    QFrame* PnVistas;
    QPushButton* ImgClasica;
    QPushButton* ImgPanoramica;
    QPushButton* ImgGrafica;

    // ---- "Opciones Fiscales"
    QPushButton* BtGabeta;         // "Abrir Gabeta Dinero"
    QPushButton* BtFechaHora;      // "Ajustar Fecha y Hora"
    QPushButton* BtHora;           // "Ajustar Hora"
    QPushButton* BtBoletaPrueba;   // "Boleta de Prueba"
    QPushButton* BtCierraBoleta;   // "Cerrar Boleta"
    QPushButton* BtAbrePeriodo;    // "Abrir Periodo"
    QPushButton* BtTest;           // "TEST Impresora"
    QPushButton* BtInformeX;       // "Emitir Informe X"
    QPushButton* BtInformeZ;       // "Emitir Informe Z"

    QPushButton* BitAcepta;    // "A&ceptar"
    QPushButton* BitAbandona;  // "A&bandona"

    // The screen's own cursor on the station table.
    TTable TGrupDat{this, QStringLiteral("TGrupDat")};
    // The view code of SelVista: "0", "2" or "3".
    QString VistaElegida;

    void FormActivate();
    void TipoEstacionClick();
    void EdPathClick();
    void SalidaCopias(QSpinBox* edit);
    void EligeVista(const QString& codigo);
    void BitAceptaClick();

    // Fiscal tools.
    void BtGabetaClick();
    void BtFechaHoraClick();
    void BtHoraClick();
    void BtBoletaPruebaClick();
    void BtCierraBoletaClick();
    void BtAbrePeriodoClick();
    // The commands of the test receipt after the status command "000".
    static QStringList BoletaPrueba();

    const QVector<Dispositivo>& Dispositivos() const { return dispositivos_; }
    bool TabFiscalVisible() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* CreaPestanaEstacion();
    QWidget* CreaPestanaOtras();
    QWidget* CreaPestanaFiscal();
    void Conecta();
    void CargaFila();
    void MuestraMarcaCopias(const Dispositivo& d);
    void MuestraBotonVista();
    // Sends commands on the receipt-printer port through the fiscal protocol.
    void EnviaFiscal(const QString& nombre, const QStringList& comandos, bool limpiaFalla);

    QVector<Dispositivo> dispositivos_;
    bool activada_ = false;
};
