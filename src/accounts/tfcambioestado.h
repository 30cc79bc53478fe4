// A new state and location for the portfolio documents marked on an account
// screen. The caller points TablaActual at its work table, on the first marked
// document, with that document's type in Parametro10, and clears Parametro14
// and Parametro15; the dialog hands the chosen state and location codes back
// in them (empty: no change). It writes no table.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFCambioEstado : public QDialog {
    Q_OBJECT
public:
    explicit TFCambioEstado(QWidget* parent);

    QLabel* StTipoDoc;
    QLabel* StMonto;
    QLabel* StNumero;
    QLabel* StFecEmi;
    QLabel* StFecVct;
    QLabel* StEstadoActual;
    QLabel* StUbicacionActual;
    QLineEdit* EdEstado;
    QToolButton* SpEstado;
    QLabel* StNomEstado;
    QLineEdit* EdUbicacion;
    QToolButton* SpUbicacion;
    QLabel* StNomUbicacion;
    QPushButton* BitAceptar;
    QPushButton* BitAbandona;

    void FormActivate();
    void EdEstadoExit();
    void SpEstadoClick();     // F8
    void SpUbicacionClick();  // F9
    void BitAceptarClick();
    void BitAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
};

// The name of a code of Estados or Ubicacion; empty when it is not there.
QString NombreEstado(const QString& codigo);
QString NombreUbicacion(const QString& codigo);
