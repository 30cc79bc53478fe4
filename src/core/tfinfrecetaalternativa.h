// Notice shown after the login while the alternative recipe set is in use.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TFInfRecetaAlternativa : public QDialog {
    Q_OBJECT
public:
    explicit TFInfRecetaAlternativa(QWidget* parent);

    QLabel* StMensaje;
    QPushButton* BitOk;

    void BitOkClick();
};
