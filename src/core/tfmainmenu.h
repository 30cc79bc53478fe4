// The main form: the menu bar whose items the access string switches, the two
// toolbars, the status bar, and the start of the session (station row,
// parameters, login) on its first activation.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QHash>
#include <QMainWindow>
#include <QMultiHash>
#include <QVector>

class QAction;
class QMenu;
class QMenuBar;
class QStatusBar;

class TFMainMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMainMenu(QWidget* parent = nullptr);
    ~TFMainMenu() override;

    // The station table of the program folder.
    TTable TGrupDat{this, QStringLiteral("TGrupDat")};

    QMenuBar* MenuGeneral;
    QMenu* Archivos1;
    QMenu* Transacciones;
    QMenu* Procesos1;
    QMenu* Ajustes1;
    QMenu* Reportes1;
    QMenu* Graficas1;
    QMenu* Utilidades1;
    QMenu* Acercade1;

    QFrame* Panel1;   // large toolbar
    QToolButton* SpbFacturas;
    QToolButton* SpbCaja;
    QToolButton* spDelivery;
    QToolButton* SpbInventario;
    QToolButton* sPcuadraCaja;
    QToolButton* sPCierreDia;
    QToolButton* SpbAuditoria;
    QToolButton* SpbCtasPagar;
    QToolButton* SpbCompras;
    QToolButton* SpbSalir;
    QToolButton* spVerReservas;
    QLabel* lbDelivery;
    QFrame* Panel2;   // small toolbar
    QToolButton* sPConfiguracion;
    QToolButton* SpIndices;
    QToolButton* SpRecordar;
    QToolButton* spAbreCaja;
    QToolButton* spFechaApta;
    QToolButton* sPAbrirPFiscal;
    QToolButton* SpEnvio;
    QToolButton* SpRecive;

    QLabel* PnCnfgAcceso;   // wait banner in the middle of the form
    QLabel* ImgTarvion;
    QLabel* LogoVelmor;
    QStatusBar* StatusBar1;

    // 0 until the first activation has run the session steps.
    int SesionIniciada = 0;

    void FormCreate();
    void FormActivate();
    void FormClose();
    void GrupoDatos();
    void IniciaSesion();
    // Why the data module could not be opened at start-up, ready to show.
    QString ProblemaInicio();
    void CargaCfg();
    static bool CargaMenu(QChar c);
    static bool EstadoAct(QChar c);

    void Salir1Click();
    void Acercade4Click();
    void ExportTabletClick();

    // A menu item (a submenu's action too) by its component name; nullptr when none.
    QAction* Item(const QString& nombre) const;
    QStringList NombresItems() const;
    // The seven access-controlled top menus, in access-string order.
    QVector<QMenu*> MenusSuperiores() const;
    QString TextoPanel(int panel) const;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Boton {
        QToolButton* boton;
        QString comando;   // the menu item whose command it runs
        int item;          // the numbered item whose state it follows; 0 none
        bool diseno;       // enabled in the form's design
    };

    void CreaMenus();
    void CreaBarras();
    void CreaEstado();
    bool Disponible(const QString& comando) const;
    void EjecutaComando(const QString& comando);
    void UbicaImagenes();
    void Cierra();

    QHash<QString, QAction*> items_;
    QMultiHash<int, QAction*> porNumero_;
    QVector<Boton> botones_;
    QVector<QLabel*> paneles_;
    QString permisos_;   // the access string the menus were loaded with
    bool mostrada_ = false;
    bool cerrando_ = false;
    bool imagenesVisibles_ = false;
};

// The running main form (nullptr while none exists).
extern TFMainMenu* FMainMenu;
