// The review of one issued document ("Revisar documentos de venta" /
// "... de compras" by Parametro10): header amounts, seller, customer or
// supplier, date, the annulled mark and the lines, and "F5=Imprime" to print
// it again on the document printer. ModoLlamada "CCorrientes" opens it on the
// document Parametro5 of kind Parametro9 with the choice locked.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFRevDocVta : public QDialog {
    Q_OBJECT
public:
    explicit TFRevDocVta(QWidget* parent);
    ~TFRevDocVta() override;

    QRadioButton* RbF;        // "Factura"
    QRadioButton* RbB;        // "Boleta"
    QRadioButton* RbG;        // "G/Despacho"
    QRadioButton* RbN;        // "N/Credito"
    QLineEdit* Edt_Numero;
    QPushButton* SpB1;        // the pick list
    QLabel* LbParte;          // "Cliente:" or "Proveedor:"
    QLabel* StParte;
    QLabel* StVendedor;
    QLabel* StFecha;
    QLabel* StAnulado;        // "** Documento Anulado **"
    QLabel* StNeto;
    QLabel* StDescto;
    QLabel* StIva;
    QLabel* StTotal;
    QTableView* DBGrid1;
    QPushButton* BitImprime;  // "F5=Imprime"
    QPushButton* BitSalir;    // "A&bandona"
    ModeloTabla* Modelo = nullptr;
    TTable Trabajo;

    void FormActivate();
    void RbBClick();
    void SpB1Click();
    void Edt_NumeroEnter();
    void Edt_NumeroClick();
    void Edt_NumeroExit();
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void BitImprimeClick();
    void BitSalirClick();

    // The kind code of the kind button chosen ("FAC", "BOL", "GUI", "NCR").
    QString TipoElegido() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void LimpiaLineas();
    void FormClose();
    QString nombreTrabajo_;
    QString codAuxDocumento_;
    bool activada_ = false;
    bool cerrada_ = false;
};
