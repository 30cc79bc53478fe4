// The purge of old transactions ("Eliminacion de registros"): for a range of
// dates, deletes the cash registers and the sales or purchase documents with
// all their lines. The date selector opens it with the key "EliminaInf".
//
// The whole purge is one transaction: an error leaves every row in place. The
// documents of the range are reached through their date index, never by
// walking every document. Both dates are checked before anything is
// deleted, and it refuses to run while other programs are on the data folder.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDate>
#include <QDialog>
#include <functional>

struct PurgaRegistros {
    QDate desde, hasta;   // both included
    bool caja = false;
    bool clientes = false;      // sales documents (ClienProve "CLI")
    bool proveedores = false;   // purchase documents ("PRO")
};

struct ResultadoPurga {
    int cajas = 0;
    int documentos = 0;
    int lineas = 0;
    // Why nothing was deleted, when the range was refused.
    QString rechazo;
};

// Runs the purge in one transaction of the data folder. etapa is told each
// part as it starts ("Caja", "Facturas Clientes", "Facturas Proveedores"),
// avance the date reached. A range that reaches the working day still open
// (PGenerales.FechaApta), or the day of a register still open (a Caja row),
// deletes nothing: its sales and registers are not closed yet. rechazo then
// says why.
ResultadoPurga EliminaRegistros(const PurgaRegistros& purga, const std::function<void(const QString&)>& etapa = {},
                                const std::function<void(const QDate&)>& avance = {});

class TFEliminaInf : public QDialog {
    Q_OBJECT
public:
    explicit TFEliminaInf(QWidget* parent);

    QLineEdit* EdFecDesde;
    QLineEdit* EdFecHasta;
    QGroupBox* GroupBox1;
    QCheckBox* ChbVales;      // "Archivo de Vales de Despachos"
    QCheckBox* ChbFacturas;   // "Archivos de Facturas/Boletas"
    QCheckBox* ChbNotas;      // "Archivos de Notas de Ventas"
    QCheckBox* ChbCaja;       // "Archivos de Caja"
    QCheckBox* ChbCompras;    // "Archivos de Facturas  (Compras)"
    QLabel* ImgBandera;       // shown while Parametro10 holds "AVT"
    QPushButton* BitEliminar;
    QPushButton* BitSalir;
    QProgressBar* Animate1;   // the searching animation
    QLabel* StEliminando;
    QProgressBar* ProgressBar1;

    void FormActivate();
    void BitEliminarClick();
    void BitSalirClick();
    void EdFecDesdeExit();
    void EdFecHastaExit();
    // F9 in a date box: Parametro10 "AVT" on or off (report screens read it).
    void TeclaF9();

    bool Eliminando() const { return eliminando_; }
    void reject() override;   // only when no purge runs

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool eliminando_ = false;
    bool activada_ = false;
};
