// The register opening ("Apertura de Caja"): the cashier who passed the
// password gate declares his opening cash by denomination and, with receipts
// numbered per register, the receipt range; the save opens his Caja row for
// the working date with a new opening folio, and the opening is printed as a
// ticket on the ticket printer or as a sheet on the system printer. CajaActual
// takes the cashier's code once his opening is saved.
#pragma once

#include "cash/aperturacaja.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QHash>
#include <QString>

class TFIngCajaInicial : public QDialog {
    Q_OBJECT
public:
    explicit TFIngCajaInicial(QWidget* parent);

    QLabel* stTitulo;
    QLabel* stFecha;
    QLabel* stCajero;
    QLabel* lbNomCajero;
    QLabel* stCajaInicial;
    QLabel* stM20000;
    QLabel* stM10000;
    QLabel* stM5000;
    QLabel* stM2000;
    QLabel* stM1000;
    QLabel* stM500;
    QLabel* stM100;
    QLabel* stM50;
    QLabel* stM10;
    QLabel* stDolar;
    QLabel* stEuro;
    QLabel* stLibra;
    QLabel* stReal;
    QLabel* stOtras;
    QGroupBox* GbBoletas;   // "Definicion Boletas"
    QLabel* stBolIni;
    QLabel* stBolFin;

    QFrame* PnTeclado;
    QLineEdit* EdClave;
    QPushButton* BitBtn0;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QPushButton* BitBtnBack;
    QPushButton* BitBtnSup;
    QPushButton* BitBtnEnter;
    QPushButton* BitAcepta;
    QPushButton* BitF5;     // "Imprimir"
    QPushButton* BitSalir;

    // The letter of the box the keypad writes into ("I" the opening amount,
    // "C" the cashier, "1" to "9" the peso boxes, "D", "E", "L", "R", "O" the
    // foreign ones, "B" and "F" the receipt range).
    QString sFoco;

    void FormActivate();
    void BitAceptaClick();
    void BitF5Click();
    void BitSalirClick();
    // A click on the box of that letter.
    void SeleccionaFoco(const QString& letra);
    void TeclaDigito(int digito);
    void BitBtnBackClick();
    void BitBtnSupClick();

    void CargaCaja();
    bool ValidaCajero();
    bool EvaluaEnter();
    bool GrabaDatosCaja();
    qint64 SumatoriaCaja() const;
    void DesHabilita();
    void DesactivaFoco();
    void CargaFoco();
    void ImpMatriz();
    void ImpTinta();

    // The box of a letter; nullptr for an unknown one.
    QLabel* Caja(const QString& letra) const;
    // The folio of the opening this screen saved; empty before the save.
    const QString& FolioGrabado() const { return folioGrabado_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QLabel* CreaCaja(const char* nombre, const QString& letra, QWidget* padre);
    void Cierra();
    void Prepara();

    QHash<QString, QLabel*> cajas_;
    QString cajeroCargado_;    // the code whose register the activation read
    EstadoCaja confirmado_;    // that register as the user agreed to (re)open it
    QString folioGrabado_;
    bool activada_ = false;
};
