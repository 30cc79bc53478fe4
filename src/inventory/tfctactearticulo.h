// "Cta.Cte. Articulos": the purchase lines of one article, of one supplier, or
// of one article from one supplier, with their total quantity and value. The
// lines come by index: an article's through DetFact's article index, a
// supplier's through its documents in Facturas and then each document's lines;
// annulled documents and lines of other parties are left out. A line's
// double click opens its document summary (TFDetCtaFact) and "&Imprime" the
// list (TFQrCtaArticulo), both through the registry.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class TablaTrabajo;

class TFCtaCteArticulo : public QDialog {
    Q_OBJECT
public:
    explicit TFCtaCteArticulo(QWidget* parent);
    ~TFCtaCteArticulo() override;

    QLineEdit* EdCodigo;
    QToolButton* BitArticulos;
    QLabel* StArticulo;
    QLineEdit* EdCodPro;
    QLineEdit* EdDigito;
    QToolButton* BitProveedores;
    QLabel* StProveedor;
    QPushButton* BitCargar;
    QTableView* DBGrid1;
    QLabel* StCantidad;
    QLabel* StTotal;
    QPushButton* BitRevisa;
    QPushButton* BitAbandona;
    QPushButton* BitImprime;

    TTable& Historia();
    void FormActivate();
    void EdCodigoEnter();
    void EdCodigoExit();
    void BuscaArticulo();        // F1
    void BuscaProveedor();       // F8
    bool EdCodProEnter();
    void EdCodProExit();
    void EdDigitoExit();
    void BitCargarClick();
    void RevisaDocumento();      // double click, F6
    void BitImprimeClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TablaTrabajo> trabajo_;
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
};
