// A keypad that returns a whole number of units in Parametro23: at most 8
// digits, "1" when Enter is pressed without a number, "0" when abandoned. It
// has no close box: it closes only through Enter or "Abandona".
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QVector>

class TFSelector : public QDialog {
    Q_OBJECT
public:
    explicit TFSelector(QWidget* parent);

    QVector<QPushButton*> bt;   // bt0 .. bt15
    QLabel* stVisor;
    QPushButton* BitEnter;
    QPushButton* BitAbandona;
    QString sValorNumero;

    void btClick(int cara);
    void BitEnterClick();
    void BitAbandonaClick();

public slots:
    void reject() override;   // Esc does not close it

private:
    void Cierra(int resultado);
};

// The number a TFSelector gives for what was typed on Enter.
QString NumeroSelector(const QString& tecleado);
