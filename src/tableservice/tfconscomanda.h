// The table console ("Estado consumo comanda"): one table's open order in a
// work table of its own, the way into order entry, removals with a reason,
// the pre-bill, the charge, the close without charge and the "Otros" panel
// (split, move, covers, waiter, manual invoice, ungroup).
//
// In: SalonActual, MesaActual, Parametro9 (the state the map read),
// Parametro1 (the label printed on pre-bills), ModoLlamada ("Menu" and
// "MCerrada" show an order read-only; ModoConsolaTrasApertura when the map
// opened the table on the same tap), Parametro23 (with "MCerrada" the
// NCierre shown), CodigoUsuario and PerfilesPermitidos.
//
// The payment screen (TFPagoPub), the discount dialog (TFAplicaDescto), the
// folio and manual-invoice screens (TFCargaFolioVales, TFFacturaManual) and
// the move screens (TFTraspCMesa, TFMoverEliminar, TFMoverProducto) are
// reached through the form registry: an action whose screen is not there is
// disabled or skipped.
#pragma once

#include "core/mesas.h"
#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>

// The map's call right after it opened the table: an empty order goes
// straight into order entry. A later visit to a table with nothing on it
// stays on the console, where "Cierra Mesa" frees a table opened by mistake.
inline const QString ModoConsolaTrasApertura = QStringLiteral("MapaApertura");

class TFConsComanda : public QDialog {
    Q_OBJECT
public:
    explicit TFConsComanda(QWidget* parent);
    ~TFConsComanda() override;

    TTable Temporal{this, QStringLiteral("Temporal")};
    ModeloTabla* Modelo = nullptr;

    QTableView* DBGrid1;
    QLabel* StMesa;
    QLabel* stNomMesa;
    QLabel* stComensal;
    QLabel* StTiempo;
    QLabel* sTGarzon;
    QLabel* lbCodCajero;
    QLabel* lbCajero;
    QLabel* StCmo;
    QLabel* stCmo2;      // hidden: the total before discount
    QLabel* stDescto;
    QLabel* StLDetalle;
    QLineEdit* EdGarzon;  // hidden: the waiter picked with "Garzon"

    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitAgrega;
    QPushButton* BitAcepta;
    QPushButton* BtCamGarzon;
    QPushButton* BitCierra;
    QPushButton* BitImpCnta;
    QPushButton* BitImpBoleta;
    QPushButton* BitNoCobra;
    QPushButton* BitOtros;
    QPushButton* BitAtras;
    QPushButton* BitSalir;

    QFrame* PnElimina;
    QPushButton* BitQuitar;
    QPushButton* BitGrabaAnul;

    QFrame* PnOtros;
    QPushButton* BitSeparaCta;
    QPushButton* BitMover;
    QPushButton* BitAgreCom;
    QPushButton* btCambiaGarzon;
    QPushButton* BitFactura;
    QPushButton* btLiberar;
    QPushButton* BitVolver;

    QFrame* PnParcial;
    QPushButton* BitCntaParcial;
    QPushButton* BitCntaTotal;
    QPushButton* BitRetorna;

    QLabel* PnCierre;

    double itDescto = 0;
    qint64 iSecCmd = 0;
    double iDesctoTot = 0;
    QString sSecNomb;
    QString sSecIndex;

    void FormCreate();
    void FormActivate();
    void FormClose();
    void CargaCajero();
    void CargaComanda();
    void SumaComanda();
    void GrabaDatosComanda();
    void CierraVentana();
    void CargaProducto(const QString& codigo, const QString& codOriginal, qint64 secuencia, const QString& cantidad,
                       const QString& precio, const QString& descrip, const QString& comentar);
    void EliminaUnTemporal();
    void CierraMesa(const QString& estado, const QString& limpia);

    void BitModificaClick();
    void BitEliminaClick();
    void BitQuitarClick();
    void BitGrabaAnulClick();
    void BitAgregaClick();
    void BitAceptaClick();
    void BtCamGarzonClick();
    void BitCierraClick();
    void BitOtrosClick();
    void BitVolverClick();
    void BitSeparaCtaClick();
    void BitMoverClick();
    void BitAgreComClick();
    void btCambiaGarzonClick();
    void btLiberarClick();
    void BitSalirClick();

    void BitImpCntaClick();
    void BitCntaParcialClick();
    void BitCntaTotalClick();
    void BitRetornaClick();
    void BitImpBoletaClick();
    void BitNoCobraClick();
    void BitFacturaClick();

    // The stored total (Σ Total of the lines loaded) and the net shown.
    double TotalGuardado() const { return totalGuardado_; }
    double NetoMostrado() const { return neto_; }
    // True when activation found a table opened on the map's same tap, with
    // nothing on it, and order entry follows at once.
    bool EntradaDirecta() const { return entradaDirecta_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Disponibilidad();
    void RefrescaGrilla();
    bool PrintPreCuenta(const QString& selector, bool sinCobro);
    void CobroEnEfectivo();
    // The table still holds the order this console loaded: open, the same
    // closing folio, and its stored lines what were loaded. Read inside the
    // caller's transaction; throws EMesaLiberada otherwise.
    void VerificaMesaCargada(bool exigeLineas);
    void TodoDeshabilitado();

    bool activada_ = false;
    bool cerrada_ = false;
    bool entradaDirecta_ = false;
    double totalGuardado_ = 0;
    double neto_ = 0;
    double bruto_ = 0;
    double descuento_ = 0;
    QString folioCargado_;
    bool mesaEncontrada_ = false;
    QVector<FilaCargada> cargadas_;
    // Cantidad and Precio of each loaded row as read, by Secuencia.
    QHash<qint64, QString> firmaCargada_;
    QString nombreTemporal_;
};
