// "Anulacion de Documentos": an invoice or receipt cancelled. A sales
// document (Parametro5 "Ventas") stays on file with Estado "A" in its header
// and lines, and its articles' stock comes back (a receipt, which has no
// lines, gives back its closed sale's stock and marks that sale cancelled, out
// of the register's sales); a purchase document
// (Parametro5 "Compras") is deleted with its lines and the stock it brought
// in is taken out. Each cancellation is one transaction that first checks
// the document is still there and not annulled. Documents dated on or before
// the accounting close (CierreCnt) are refused.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFAnulaDoctos : public QDialog {
    Q_OBJECT
public:
    explicit TFAnulaDoctos(QWidget* parent);
    ~TFAnulaDoctos() override;

    QRadioButton* RbVta;      // "Ventas"
    QRadioButton* RbCmp;      // "Compras"
    QRadioButton* RbFactura;
    QRadioButton* RbBoleta;
    QLineEdit* EdNumdoc;
    QPushButton* SpB1;        // the document pick list
    QLabel* LbProveedor;      // "Proveedor:"
    QLineEdit* EdCodigo;      // supplier code
    QLineEdit* EdDigito;      // its CodAux
    QLabel* StNombre;
    QPushButton* SpF8;        // customer or supplier search
    QLabel* StRut;
    QLabel* StFecha;
    QLabel* StNeto;
    QLabel* StIva;
    QLabel* StTotal;
    QLabel* StEstado;
    QLabel* StAnulado;        // "** ANULADO **"
    QTableView* DBGrid1;
    QPushButton* BitBuscar;   // "&Buscar"
    QPushButton* BitAcepta;   // "A&nular"
    QPushButton* BtAbandona;  // "&Abandona"
    ModeloTabla* Modelo = nullptr;
    TTable Trabajo;

    void FormActivate();
    void BitBuscarClick();
    void CargaDetalle();
    void BitAceptaClick();
    void SpB1Click();
    void SpF8Click();
    void EdNumdocExit();
    void EdCodigoExit();
    void EdCodigoEnter();
    void EdDigitoExit();
    void BtAbandonaClick();

    bool Compras() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void done(int r) override;

private:
    bool Procesar();
    void MarcaAnulado();
    void FormClose();
    QString nombreTrabajo_;
    // The document found by the last search.
    QString tipo_, rut_, codAux_, numero_;
    bool activada_ = false;
    bool cerrada_ = false;
};
