// The room chooser ("Seleccion de Bodegas"): asks for a stock room and opens
// what it holds: the article master for room 0, the room's stock list for any
// other room.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSelBodega : public QDialog {
    Q_OBJECT
public:
    explicit TFSelBodega(QWidget* parent);

    QLineEdit* EdBodega;
    QToolButton* SpBodega;
    QLabel* StBodega;
    QPushButton* BitAcepta;
    QPushButton* BitCancela;

    void SpBodegaClick();
    void BitAceptaClick();
};
