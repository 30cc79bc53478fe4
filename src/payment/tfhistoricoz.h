// "Reporte Historico de Z": asks the fiscal printer to print its history of
// daily Z closings for a range of Z folios or of dates, with or without the
// daily sales detail, by the command "371".
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

// The history command: "371", the range kind ("1" folios, "2" dates), the
// detail flag ("1"/"0"), then start and end zero-padded to six digits.
QString ComandoHistoricoZ(const QString& detalle, const QString& tipo, const QString& inicio, const QString& fin);

// Sends the command to the fiscal printer on the receipt printer's port
// (ImpBolPto, 19200 baud); replies and port errors are reported.
void EmiteHistoricoZ(const QString& detalle, const QString& tipo, const QString& inicio, const QString& fin);

class TFHistoricoZ : public QDialog {
    Q_OBJECT
public:
    explicit TFHistoricoZ(QWidget* parent);

    QRadioButton* rbFolio;        // "Emitir por Folio"
    QRadioButton* RadioButton2;   // "Emitir por Fecha"
    QLabel* LbIni;
    QLabel* LbFin;
    QLineEdit* EdIni;
    QLineEdit* EdFin;
    QLabel* LbFeci;
    QLabel* LbFecF;
    QLineEdit* EdFeci;
    QLineEdit* EdFecF;
    QCheckBox* ChDetalle;         // "Detalle de Ventas diarias"
    QPushButton* btOk;            // "Ok."
    QPushButton* btSalir;         // "Abandona"

    void rbFolioClick();
    void RadioButton2Click();
    void EdIniExit();
    void EdFinExit();
    void EdFeciExit();
    void EdFecFExit();
    void btOkClick();
    void btSalirClick();
};
