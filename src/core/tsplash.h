// The splash form shown while the program starts.
#pragma once

#include <QDialog>

class QLabel;

class TSplash : public QDialog {
    Q_OBJECT
public:
    explicit TSplash(QWidget* parent);

    QLabel* stNomProd;
    QLabel* StCargando;
    QLabel* StVersion;

    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;
};

// Waits the given milliseconds with the event loop running (user input held
// back), so a window manager's requests to paint the splash are answered.
void EsperaConEventos(int milisegundos);
