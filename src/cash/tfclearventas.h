// "Limpia Mesas": deletes the closed sales and the sales and purchase
// documents of one month or of a whole year. A closed sale or a document goes
// together with its lines, and the whole purge is one transaction.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <array>
#include <functional>

// The tables purged, headers and their lines, in the order they are shown.
inline constexpr std::array<const char*, 8> TablasPurgaVentas{"CierCmd",      "DetCierCmd",   "CierCmdVtaD",
                                                              "DetCierCmdVtaD", "CierCmdDlvry", "DetCierCmdDlvry",
                                                              "Facturas",     "DetFact"};

// Deletes the closed sales (CierCmd, CierCmdVtaD, CierCmdDlvry) and documents
// (Facturas) whose Ano is the year and, unless mes is 0 (the whole year),
// whose Mes is the month, compared as numbers ("03" is March), each with its
// lines; then the lines dated in the period whose header is gone. progreso
// hears, per table of TablasPurgaVentas, the rows deleted so far and the rows
// to delete. Returns the rows deleted per table. One transaction: an error
// leaves every table as it was.
std::array<qint64, 8> PurgaVentas(int ano, int mes,
                                  const std::function<void(int tabla, qint64 hechas, qint64 total)>& progreso = {});

class TFClearVentas : public QDialog {
    Q_OBJECT
public:
    explicit TFClearVentas(QWidget* parent);

    QLineEdit* EdAno;
    QComboBox* CbMes;
    QCheckBox* cbTodoAno;   // "Todo el ano"
    std::array<QProgressBar*, 8> Barras{};
    QPushButton* BtOk;        // "Ok."
    QPushButton* BtAbandona;  // "Abandona"

    void FormActivate();
    void cbTodoAnoClick();
    void BtOkClick();
    void BtAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
