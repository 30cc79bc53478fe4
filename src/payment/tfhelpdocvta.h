// The document pick list: the documents of one kind (Parametro1) of sales
// (Parametro10 "CLI") or purchases ("PRO"), latest number first. The one
// chosen comes back in Parametro11 (Numero), Parametro12 (Rut) and
// Parametro13 (CodAux); nothing is set when the list is left with Esc.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFHelpDocVta : public QDialog {
    Q_OBJECT
public:
    explicit TFHelpDocVta(QWidget* parent);
    ~TFHelpDocVta() override;

    QLabel* LbSeleccion;      // "Seleccionando datos. . ."
    QTableView* DBGrid1;
    QPushButton* BitBtn1;     // "Ok."
    ModeloTabla* Modelo = nullptr;
    TTable Trabajo;

    void CreaTemporal();
    void FormActivate();
    void BitBtn1Click();
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void done(int r) override;

private:
    void FormClose();
    QString nombreTrabajo_;
    bool activada_ = false;
    bool cerrada_ = false;
};
