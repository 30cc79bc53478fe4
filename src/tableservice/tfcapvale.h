// "Revisar Comandas": asks for the working day to review and opens the review
// of issued sales (ModoLlamada "Menu" or "HelpPub") or of deleted ones
// ("RevEliminados" or "SinCobro"). It stays open behind the review, so
// another day can be reviewed. Out: Parametro15 the date.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFCapVale : public QDialog {
    Q_OBJECT
public:
    explicit TFCapVale(QWidget* parent);

    QLabel* LbFecha;
    QLineEdit* EdFecha;
    QPushButton* BitAcepta;
    QPushButton* BitCancelar;

    void FormCreate();
    void FormActivate();
    void EdFechaExit();
    void BitAceptaClick();
    void BitCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool activada_ = false;
};
