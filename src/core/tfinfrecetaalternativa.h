// Notice shown after the login while the alternative recipe set is in use.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFInfRecetaAlternativa : public QDialog {
    Q_OBJECT
public:
    explicit TFInfRecetaAlternativa(QWidget* parent);

    QLabel* StMensaje;
    QPushButton* BitOk;

    void BitOkClick();
};
