// The next numbers of the documents the installation issues ("Cambia numero
// de documento"), shown zero-padded to 8 digits. "&Ok." writes back only the
// counters the user changed: a document another station issued while the
// screen was open keeps its number taken.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>

class TFCambiaNDocto : public QDialog {
    Q_OBJECT
public:
    explicit TFCambiaNDocto(QWidget* parent);

    QLineEdit* EdFactura;
    QLineEdit* EdBoleta;
    QLineEdit* EdGuia;
    QLineEdit* EdNCredito;
    QLineEdit* EdNDebito;
    QLineEdit* EdOCompra;
    QLineEdit* EdNVenta;
    QLineEdit* EdVale;   // hidden
    QLineEdit* EdCaja;   // hidden, stored nowhere
    QPushButton* BitOk;
    QPushButton* BitAbandona;

    void FormActivate();
    void BitOkClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Contador {
        QLineEdit* edicion;
        QString campo;
        QString cargado;
    };
    QVector<Contador> contadores_;
    bool activada_ = false;
};
