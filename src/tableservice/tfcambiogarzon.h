// Replaces the waiter of the current table (SalonActual, MesaActual) with a
// staff member that exists.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFCambioGarzon : public QDialog {
    Q_OBJECT
public:
    explicit TFCambioGarzon(QWidget* parent);

    QLabel* Label1;
    QLabel* stNomActual;
    QLabel* Label2;
    QLineEdit* EdCodigo;
    QToolButton* spBusca;
    QLabel* stNombre;
    QPushButton* BitOk;
    QPushButton* BitAbandona;

    void FormActivate();
    void spBuscaClick();
    void EdCodigoExit();
    void EdCodigoKeyPress();
    void BitOkClick();
    void BitAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // The staff member's name by code; false when there is none.
    bool BuscaGarzon(const QString& codigo, QString& nombre);
    bool activada_ = false;
};
