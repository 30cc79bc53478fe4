// The sheet of the two raw-material stock screens: the stock found
// ("Ajustes de Materia Primas") and the stock lost ("Mermas de Inventario").
// Articles are chosen by category and family and listed by name with their
// theoretical stock in sale units; the user types the quantity of each, and
// "Aceptar" applies every row in one transaction with its kardex line: the
// found stock replaces EquivDet, ExistAct and InvInicial, or the loss is taken
// from each. The kardex line carries the change made (an entry when the stock
// rises, an exit when it falls).
#pragma once

#include "inventory/hojastock.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QObject>
#include <memory>

class ModeloEditable;
class QDialog;
class TablaTrabajo;

class HojaAjuste : public QObject, public HojaStock {
    Q_OBJECT
public:
    HojaAjuste(QDialog* forma, bool mermas);

    const bool Mermas;
    QLineEdit* EdBodega;
    QToolButton* SpBodega;
    QLabel* stDesBodega;
    QLineEdit* EdMermas = nullptr;       // shrinkage type (shown only)
    QToolButton* StF10 = nullptr;
    QLabel* StDspMermas = nullptr;
    QLabel* Pn1;

    void FormActivate();
    void BitCargarClick();
    // Enter in the grid: the typed quantity (cut to 2 decimals) and its change.
    void FijaCantidad(int fila, const QString& texto);
    void FijaMotivo(int fila, const QString& texto);
    void BitAceptaClick();
    void BitImprimeClick();
    void EdBodegaExit();
    void SpBodegaClick();
    void StF10Click();

private:
    void SeleccionaDatos();
    QDialog* forma_;
};

// The dialog of both screens over the sheet: found stock (mermas false) or
// lost stock, under the form's own name and title.
class FormaHojaAjuste : public QDialog {
    Q_OBJECT
public:
    HojaAjuste* Hoja;
    void FormActivate();

protected:
    FormaHojaAjuste(QWidget* parent, bool mermas, const char* nombre, const QString& titulo);
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
