// The salon map ("Mapa de Ocupacion Mesas"): the tables of one salon as
// coloured panels on a fixed grid of 11 rows by 10, each with its number or
// name, the time it has been open, its consumption and its waiter. A reload
// every 15 s and a blink pass every 600 ms keep it current; a tap on a table
// opens the opening dialog or the table console by the table's state.
//
// The map reads its salon's rows through a cursor of its own, by the salon's
// key range: its timers keep firing under the dialogs it opens and never move
// the data module's shared cursors under them.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>

class EtiquetaPulsable;
class PanelPulsable;

class TFMapa1024x768 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMesas = 110;

    explicit TFMapa1024x768(QWidget* parent);
    ~TFMapa1024x768() override;

    // Index 0 is unused: Panel1 .. Panel110.
    QVector<PanelPulsable*> Panel;
    QVector<EtiquetaPulsable*> StUni;
    QVector<QLabel*> StTipo;
    QVector<EtiquetaPulsable*> StFolio;
    QVector<QLabel*> StCom;

    QFrame* pnSalon;
    QVector<QFrame*> SalVelmorPn;     // 1 .. 8
    QVector<QPushButton*> spSalon;    // 1 .. 8
    QPushButton* btAbanSalon;

    QPushButton* spMenus;
    QPushButton* btImpMsg;
    QPushButton* btEntrada;
    QPushButton* btSalida;
    EtiquetaPulsable* stMesaOcup;
    QPushButton* BitSalir;
    QGroupBox* GroupBox2;
    QLabel* stTotcMesa;
    QLabel* PnCargaMesas;
    QLabel* st1;
    QFrame* PnConfirma;
    QLabel* stConfirma;
    QPushButton* btConfirmaOk;

    QTimer* TimeMesas;
    QTimer* TimeAvisaPAgo;

    QString sPincho;

    void FormCreate();
    void FormActivate();
    void PinchoSalon(int salon);
    void PinchoPanel(int n);
    void CargaConfirmacion();
    void AnulaReserva();
    void CargaMapaOcupacion();
    void ProcesaCargaMapaOcupa(TTable& mesa);
    int CargaColor(const QString& estado, const QString& atendida) const;
    void TimeMesasTimer();
    void TimeAvisaPAgoTimer();
    void AvisaPorPago(const QString& fase);
    void ActivaSalones();
    void DesactivaPn();
    void DesactivaSalon(const QString& salon);
    void DesactivaMesas();
    void LimpiaOcupacion();
    void AjustaPosisionNM();
    void spMenusClick();
    void btAbanSalonClick();
    void btImpMsgClick();
    void stMesaOcupClick();
    void btEntradaSalidaClick(const QString& marca);
    void BitSalirClick();

    // The table label: its name when VistaNumeroMesa is "1" and it has one,
    // otherwise its code.
    static QString EtiquetaMesa(const QString& codigo, const QString& nombre);

protected:
    void showEvent(QShowEvent* e) override;

private:
    // recienAbierta: the table was opened just now, on this tap; its console
    // goes straight into order entry.
    void AbreConsola(const QString& estado, bool recienAbierta = false);
    void PintaPanel(int n, int fondo);
    bool activada_ = false;
    // The Codigo of the row painted on each panel: a tap opens that row,
    // also when its code is written with leading zeros ("05" on panel 5).
    QVector<QString> codigoPanel_;
    TTable mesas_{nullptr, QStringLiteral("TMesasMapa")};
    TTable vendedores_{nullptr, QStringLiteral("TVendedorMapa")};
    QHash<QString, QString> nombresGarzon_;   // waiter names read in this reload
};
