// The folio keypad: which closed sale a manual invoice is for. The kind of
// sale is chosen first ("Venta Salon" a table's closing folio, "&Venta
// Directa" a direct-sale folio), then the folio is typed; Enter hands the
// digits in Parametro23 and the kind in TipoVentaFolio. "&Abandona" hands an
// empty folio and AccesoRechazado 1. Reads and writes no table.
#pragma once

#include "platform/teclado.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFCargaFolioVales : public QDialog {
    Q_OBJECT
public:
    explicit TFCargaFolioVales(QWidget* parent);

    QPushButton* SpbFacturas;   // "Venta Salon"
    QPushButton* SpbCaja;       // "&Venta Directa"
    QPushButton* PnSelTipo;     // the banner over the two buttons once a kind is chosen
    QLineEdit* EdClave;
    TecladoNumerico Teclado;
    QPushButton* CancelBtn;     // "&Abandona"

    void FormActivate();
    void SpbFacturasClick();
    void SpbCajaClick();
    void PnSelTipoClick();
    void CargaNumero(int digito);
    void BitBtnBackClick();
    void BitBtnSupClick();
    void BitBtnEnterClick();
    void CancelBtnClick();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void EligeTipo(const QString& tipo, const QString& rotulo);
    void HabilitaTeclado(bool si);
    bool activada_ = false;
};
