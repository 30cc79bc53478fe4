// The general parameters ("Mantencion parametros Generales"): the installation
// row of PGenerales and the issuer row of DatosEmpresa, in five tabs. Nothing
// is written before "A&ceptar", which saves both rows in one transaction
// (counters only when the user changed them) and applies at once the running
// copies this workstation uses; the company data and the recipe set wait for
// the next start. The tab "Correo Electronico" also sends a test e-mail with
// the settings typed. Loading, saving and the field handlers are in
// tfmntparamgenerales_datos.cpp.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QSpinBox;

class TFMntPAramGenerales : public QDialog {
    Q_OBJECT
public:
    explicit TFMntPAramGenerales(QWidget* parent);
    ~TFMntPAramGenerales() override;

    QTabWidget* PageControl1;
    // "Parametros Generales"
    QLineEdit* sRutP;
    QLineEdit* sDigito;
    QLineEdit* sNombre;
    QLineEdit* sDireccion;
    QLineEdit* sTelefonos;
    QLineEdit* EdFactura;
    QLabel* LbBoleta;
    QLineEdit* EdBoleta;
    QLineEdit* EdGuia;
    QLineEdit* EdOCompra;
    QLineEdit* EdCaja;
    QLineEdit* EdLocal;
    QToolButton* SpLocal;
    QLabel* EdDspLocal;
    QLineEdit* EdIVA;
    QLineEdit* EdMaxDescto;
    QLabel* LbPorcent;
    QLineEdit* EdMntMinimo;
    QCheckBox* ChObs;
    QRadioButton* RbNeto;
    QRadioButton* RbConIva;
    QLineEdit* EdPropina;
    QCheckBox* ChImprProp;
    QRadioButton* RbPesos;
    QRadioButton* RbPorcentaje;
    QCheckBox* ChManeja;
    QCheckBox* ChCortar;
    QCheckBox* ChbAbreMesa;
    QLineEdit* EdRefresca;
    QCheckBox* ChbActEspera;
    QLineEdit* EdTiEspera;
    QCheckBox* ChbGarzPreCta;
    QCheckBox* ChActTiEspCmda;
    QLineEdit* EdTiEspCmda;
    QCheckBox* ChCmdParcial;
    QCheckBox* ChCierraAut;
    QCheckBox* ChActTiEspPago;
    QLineEdit* EdTiEspPago;
    QCheckBox* ChActPConsmo;
    QSpinBox* EdNDecimal;
    // "Bodegas" (disabled, its controls hidden)
    QRadioButton* RbMulBodNo;
    QRadioButton* RbMulBod;
    QLineEdit* EdBodVenta;
    QLineEdit* EdBodCompra;
    // "Otras definiciones"
    QLineEdit* EdProd1;
    QToolButton* spProd1;
    QLabel* stDetProd1;
    QLineEdit* EdProd2;
    QToolButton* spProd2;
    QLabel* stDetProd2;
    QCheckBox* ChRstAlternativa;
    QLineEdit* EdTipo1;
    QLineEdit* EdTipo2;
    QLineEdit* EdTipo3;
    QCheckBox* ChAnticipoCaja;
    QLineEdit* EdMntMin;
    QVector<QLineEdit*> EdDescuentos;   // EdD5 .. EdD30
    QLineEdit* EdHappy;
    QCheckBox* ChVerMesas;
    QCheckBox* ChNoMasUnaCaja;
    QCheckBox* ChCobrarAutMesa;
    QCheckBox* ChCierraMesaAut;
    // "Correo Electronico"
    QLineEdit* EdServerSMTP;
    QLineEdit* txtPuerto;
    QLineEdit* EdEmisor;
    QLineEdit* EdClave;
    QLineEdit* EdDestina;
    QVector<QLineEdit*> EdCCopias;      // EdCCopia1 .. EdCCopia6
    QPushButton* BitBtn1;               // "Probar coneccion"
    QPlainTextEdit* txtResultado;
    QLabel* PnMail;
    // "Datos Empresa"
    QLineEdit* EdPath;
    QPushButton* BitBtn2;
    QLineEdit* EdCodigo;
    QLineEdit* EdDigito;
    QLineEdit* EdNombre;
    QLineEdit* EdGiro;
    QLineEdit* EdDireccion;
    QLineEdit* EdComuna;
    QLineEdit* EdCiudad;
    QLineEdit* EdTelefonos;
    QLineEdit* EdCodActiv;
    QLineEdit* EdNResolucion;
    QLineEdit* EDFecResolucion;
    QLineEdit* EdImpSalida;
    // Bottom bar.
    QPushButton* BitSalir;
    QPushButton* BitAcepta;
    QTimer* Timer1;

    void FormActivate();
    void BitAceptaClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpLocalClick();
    void SpProdClick(int cual);
    void EdContadorExit(QLineEdit* e);
    void EdIVAExit();
    void EdMaxDesctoExit();
    void EdMntMinimoExit();
    void EdMinutosExit(QLineEdit* e);
    void EdLocalExit();
    void EdProdExit(int cual);
    void RbPorcentajeClick();
    void RbPesosClick();
    void ChObsClick();
    void ChManejaClick();
    void ChEsperaClick();
    void ChCobrarAutMesaClick();
    void Timer1Timer();
    // Every number box holds a number (the VAT a rate from 0 to 100); the
    // first that does not is said, shown and focused, and false is returned.
    bool NumerosValidos();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CreaPestanaGeneral(QWidget* hoja);
    void CreaPestanaOtras(QWidget* hoja);
    void CreaPestanaCorreo(QWidget* hoja);
    void CreaPestanaEmpresa(QWidget* hoja);
    QString ivaCargado_;
    // The counters as loaded: only those the user changed are written back.
    QString facturaCargada_, boletaCargada_, guiaCargada_, ordenCargada_, cajaCargada_;
    // The boxes name the server and the sender account the row p holds.
    bool MismoServidorCorreo(TTable& p) const;
    bool claveGuardada_ = false;
    bool claveBorradaAvisada_ = false;   // told once that a new server or user clears the password
    bool activada_ = false;
};
