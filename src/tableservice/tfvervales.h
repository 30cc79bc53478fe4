// "Revisar Comandas emitidas": the sales closed on one working day (table
// orders, direct sales and deliveries), the lines of the selected one, and
// what can be done with it: reprint its account, change its payment, delete it
// with an administrator's password, pay an unpaid direct or delivery sale, and
// open the sales-by-order report.
//
// In: Parametro15 (the date, short format), ModoLlamada ("HelpPub": the
// reduced view of the counter-sale screen). Its two work tables live in the
// temporary folder while the screen is open.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

// The registry name of the payment screen's pay-only mode; "Pagar" is offered
// once it is registered.
inline const QString FormaPagoSoloPaga = QStringLiteral("TFPagoPubSoloPaga");

class TFVerVales : public QDialog {
    Q_OBJECT
public:
    explicit TFVerVales(QWidget* parent);
    ~TFVerVales() override;

    QLabel* StHoy;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    QLabel* lbCmdServir;
    QLabel* stCmdServir;
    QLabel* stServir;
    QLabel* lbCmdLlevar;
    QLabel* stCmdLlevar;
    QLabel* stLlevar;
    QLabel* lbTotVale;
    QLabel* stTotVale;
    QLabel* lbTotDescto;
    QLabel* stTotDescto;
    QLabel* stTotCmda;
    QLabel* PnEspera;
    QPushButton* BitAcepta;
    QPushButton* BitCancelar;
    QPushButton* BtElimina;
    QPushButton* btImprime;
    QPushButton* btReimCta;
    QPushButton* BtCamfPago;
    QPushButton* btPAgar;
    QPushButton* btRefrescar;

    TTable TMpCabVale{nullptr, QStringLiteral("TMpCabVale")};
    TTable TMpDetVale{nullptr, QStringLiteral("TMpDetVale")};

    void FormCreate();
    void FormActivate();
    void FormClose();
    void CreaTablas();
    void RefrescaDatos();
    void LimpiaVales();
    void CargaValesSalon();
    void CargaValesVtaDir();
    void CargaValesVtaDel();
    void DBGrid1ColEnter();
    void DetValesSalon();
    void DetValesDirecta();
    void DetValesDelivery();
    void btReimCtaClick();
    void BtCamfPagoClick();
    void BtEliminaClick();
    void btPAgarClick();
    void btImprimeClick();
    void BitAceptaClick();
    void BitCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

public slots:
    void done(int r) override;

private:
    void CargaVentasDirectas(const QString& tipo);
    void DetalleVenta(TTable& det, const QString& tipo, bool conDiferencia);
    void Refresca();
    void ReimprimeActual();

    ModeloTabla* modeloCab_ = nullptr;
    ModeloTabla* modeloDet_ = nullptr;
    QString nombreCab_, nombreDet_;
    bool cargado_ = false;
    bool activada_ = false;
    bool cerrada_ = false;
    bool reducida_ = false;
    double sumaDescto_ = 0, sumaTotal_ = 0;
};
