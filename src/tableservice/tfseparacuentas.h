// Splitting a table's bill: units of the table's stored lines are moved one at
// a time into an individual account, which is printed and charged on its own
// through the payment screen; the rest of the order stays on the table.
//
// In: SalonActual, MesaActual, CuentaSeparada "1" (set by the caller),
// MaxDescto, ImpValPto. The payment screen (TFPagoPub) and the discount dialog
// (TFAplicaDescto) are reached through the form registry: until they are
// registered, "Cobra Consumo" stays disabled and the discount step is skipped.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class TFSeparaCuentas : public QDialog {
    Q_OBJECT
public:
    explicit TFSeparaCuentas(QWidget* parent);
    ~TFSeparaCuentas() override;

    TTable TTablaOriginal{this, QStringLiteral("TTablaOriginal")};
    TTable TTablaIndividual{this, QStringLiteral("TTablaIndividual")};

    QLabel* LbOriginal;
    QLabel* LbIndividual;
    QTableView* DbgOriginal;
    QTableView* DbgIndividual;
    QLabel* sTotOriginal;
    QLabel* stMonto;
    QPushButton* BtAsigna;
    QPushButton* BitRemover;
    QPushButton* BitRemAll;
    QPushButton* BitImpCta;
    QPushButton* BitCbrCmo;
    QPushButton* BitCerrar;

    ModeloTabla* ModeloOriginal = nullptr;
    ModeloTabla* ModeloIndividual = nullptr;

    double iConsumo = 0;
    double iTotNeto = 0;
    double itDescto = 0;   // the discount in pesos printed on the account and charged
    QString sSecIndx2;
    QString sNomIndx2;

    void FormCreate();
    void FormActivate();
    void CargaDatosASeparar();
    void BtAsignaClick();
    void BitRemoverClick();
    void BitRemAllClick();
    void BitImpCtaClick();
    void BitCbrCmoClick();
    void SumaAsignacion();

    // The field spec of both work tables.
    static QString DefinicionCuenta();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void RemoverReg();
    void Refresca();
    bool impreso_ = false;
    bool activada_ = false;
};
