// The daily stock count ("Ingreso de Inventario"): the articles of a category
// and family with their initial stock, the stock available, what the closed
// sales not yet counted consumed through their recipes, other exits, the
// expected final stock, the real stock typed and the difference.
//
// "Graba" keeps the typed values in StockDia. "Graba y Actualiza", after a
// confirmation, is one transaction: the next count folio taken from
// PGenerales, the sales the sheet read stamped with it, the sheet copied into
// StockBakUp, StockDia reset and the real stock written into the articles (an
// article whose real stock was never typed keeps its stock). Review mode
// (Parametro27 "0") shows the sheet of an earlier folio, read-only.
#pragma once

#include "inventory/consumoventas.h"
#include "inventory/hojastock.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QSet>
#include <memory>

class ModeloEditable;
class TablaTrabajo;

class TFMntStock : public QDialog, public HojaStock {
    Q_OBJECT
public:
    explicit TFMntStock(QWidget* parent);

    QLabel* LbFolio;          // "Numero de Folio a Cargar:" (review mode)
    QLineEdit* EdFolio;
    QLabel* LbInvFinal;       // last count's date
    QLabel* LbFolioStock;     // the folio the next save will use
    QLabel* Pn1;
    QPushButton* BitGraba;    // "Graba y Actualiza" (BitAcepta is "Graba")

    bool Revision() const;
    void FormActivate();
    void CargaFolio();
    void BitCargarClick();
    // A click on a cell of Ingreso, OtrSal or StReal in count mode makes that
    // column current and opens it for typing (white) or locks it again.
    void DBGrid1CellClick(int fila, int columna);
    // A typed value (Ingreso, OtrSal or StReal) and the line recomputed.
    void EditaCelda(int fila, int columna, const QString& texto);
    void BitAceptaClick();
    void BitGrabaClick();
    void BitImprimeClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SeleccionaDatos();
    void SeleccionaBackUp();
    void SumaLineaStock();

    bool activada_ = false;
    ConsumoVentas ventas_;
    QSet<QString> contados_;   // articles whose real stock was typed
    QSet<int> abiertas_;       // grid columns open for typing
};
