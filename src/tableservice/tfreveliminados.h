// "Revisar comandas eliminadas": the closed sales of one working day that were
// deleted from the review of issued sales, with the lines of the selected
// one. Read only. In: Parametro15 (the date, short format); Parametro1 is set
// to "1". Its two work tables live in the temporary folder while it is open.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFRevEliminados : public QDialog {
    Q_OBJECT
public:
    explicit TFRevEliminados(QWidget* parent);
    ~TFRevEliminados() override;

    QLabel* StHoy;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    QLabel* lbTotVale;
    QLabel* stTotVale;
    QLabel* PnEspera;
    QPushButton* BitAcepta;
    QPushButton* BitCancelar;

    TTable TMpCabVale{nullptr, QStringLiteral("TMpCabVale")};
    TTable TMpDetVale{nullptr, QStringLiteral("TMpDetVale")};

    void FormCreate();
    void FormActivate();
    void FormClose();
    void CreaTablas();
    void CargaVales();
    void DBGrid1ColEnter();
    void BitAceptaClick();
    void BitCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

public slots:
    void done(int r) override;

private:
    ModeloTabla* modeloCab_ = nullptr;
    ModeloTabla* modeloDet_ = nullptr;
    QString nombreCab_, nombreDet_;
    bool cargado_ = false;
    bool activada_ = false;
    bool cerrada_ = false;
};
