// "Desglose documentos de pago": one amount (Parametro12) split into a series
// of payment documents of one type for the holder RutActual/CodAuxActual,
// with consecutive numbers, equal amounts, due dates a fixed number of days
// apart and optional daily interest. The documents are left in the work table
// TblDocTmp, where the payment detail and then the account screen or the
// purchase posting pick them up; Parametro4 says "Si" when the user accepted
// them. Parametro13 "CtasPagar" or "Compras" makes them supplier documents.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

class TFDoctosPago : public QDialog {
    Q_OBJECT
public:
    explicit TFDoctosPago(QWidget* parent);
    ~TFDoctosPago() override;

    QLineEdit* EdDocPago;
    QToolButton* SpDocPago;
    QLabel* StNomDocPago;
    QLineEdit* EdBanco;
    QToolButton* SpBanco;
    QLabel* StNomBanco;
    QLineEdit* EdNumero;
    QLineEdit* EdCantidad;
    QLineEdit* EdVencimiento;
    QLineEdit* EdDias;
    QLineEdit* EdFactor;
    QLineEdit* EdAplicar;
    QLabel* LbDias;
    QLabel* LbFactor;
    QLabel* LbAplicar;
    QTableView* DbGrilla;
    QPushButton* BitModifica;
    QCheckBox* ChkPrimeroAlDia;
    QLabel* StPagado;
    QLabel* PnVerifica;
    QPushButton* BitAceptar;
    QPushButton* BitAbandona;
    ModeloTabla* Modelo = nullptr;

    QString sDocPago;    // the type being split
    TTable TblDocTmp;

    void FormActivate();
    // Field exits; false when the value was refused (user told, focus back).
    bool EdDocPagoExit();
    void EdBancoExit();
    bool EdNumeroExit();
    void EdCantidadExit();
    bool EdVencimientoExit();
    void EdDiasExit();
    void EdFactorExit();
    void EdAplicarExit();
    void EdVencimientoEnter();
    void EdAplicarEnter();
    void SpDocPagoClick();   // F7
    void SpBancoClick();     // F8
    // The customer's credit line covers the amount (or no check applies);
    // creates the documents when it does.
    bool VerificaCredito();
    void EvalCrearTemp();
    void BitModificaClick();
    void DbGrillaEnter();
    void BitAceptarClick();
    void BitAbandonaClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    int Cantidad() const;
    QDate PrimerVencimiento() const;
    void HabilitaPlazos(bool habilita);
    bool FaltaTipo();
    void Cierra();
    bool activada_ = false;
    bool cerrada_ = false;
};
