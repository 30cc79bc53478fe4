// A free message printed at once, as a short ticket, on any of the station's
// seven printers (the ticket printer and the six kitchen and bar printers).
// In: Parametro22 the table number to print (empty: no table line),
// CodigoUsuario the staff member named on the ticket.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <QVector>

class EtiquetaPulsable;
class PanelPulsable;

class TFComentProd : public QDialog {
    Q_OBJECT
public:
    explicit TFComentProd(QWidget* parent);

    QVector<QPushButton*> sP;           // presets sP1 .. sP20
    QVector<PanelPulsable*> sPan;       // printer panels sPan1 .. sPan7
    QVector<EtiquetaPulsable*> stImp;   // printer names stImp1 .. stImp7
    QVector<EtiquetaPulsable*> Im;      // check pictures Im1, im2 .. im7
    QLabel* LbMesa;
    QLineEdit* EdAlfa;
    QPushButton* BitOk;
    QPushButton* BitSalir;
    QPushButton* BitOkTeclado;      // the keyboard's own OK and exit keys
    QPushButton* BitSalirTeclado;

    void FormActivate();
    void sPClick(int n);
    void ImpresoraClick(int i);   // panel, picture or name of printer i (1..7)
    void BitOkClick();
    void BitSalirClick();
    // The message ticket on an open destination of that port kind.
    void ImprimMsg(const QString& tipoPuerto, const QString& texto);

    // The printer flags, "0"/"1", of printers 1..7.
    QString Seleccion(int i) const { return flags_.value(i - 1); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QVector<QString> flags_;
    bool activada_ = false;
};
