// The customer and supplier masters, "Mantencion Clientes" (TFMntClientes, on
// Clientes) and "Mantencion Proveedores" (TFMntProveedores, on Proveedor):
// five browse orders with typed search and a search by name fragment ("*"),
// the party's data, comments, purchase statistics, delivery history and
// accounting code, and add, modify, a delete refused while the party has
// documents, print and leave.
//
// Both work on the data module's shared table, so the screen that opened one
// (the lookup list, the invoice dialogs) finds the table on the row last shown
// or saved. The twins differ only in what TFMntPartes::Clase selects.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

class QTableWidget;
class TablaTrabajo;

class TFMntPartes : public QDialog {
    Q_OBJECT
public:
    enum class Clase { Cliente, Proveedor };
    // The left pages, in order.
    enum Pagina { PorCodigo, PorNombre, PorDireccion, PorCiudad, PorComuna };

    TFMntPartes(QWidget* parent, Clase clase);
    ~TFMntPartes() override;

    // Left: the browse orders; "Por Nombre" also holds the search results.
    QTabWidget* PageControl1;
    std::array<QTableView*, 5> Grillas{};
    QTableView* DBGrid3;
    // Right: the party.
    QTabWidget* PageControl2;
    QWidget* TabGeneral;
    QWidget* TabComentarios;
    QWidget* TabEstadisticas;
    QWidget* TabHistorico;
    QWidget* TabContabilidad;
    QLineEdit* EdCodigo;
    QLineEdit* EdDigito;
    QLineEdit* EdCodAux;
    QLabel* LbCodAux;
    QLineEdit* EdNombre;
    QLineEdit* EdGiro;        // Giro, or the supplier's contact (Represent)
    QLineEdit* EdDireccion;
    QLineEdit* EdComuna;
    QLineEdit* EdCiudad;
    QLineEdit* EdRegion;      // supplier
    QLineEdit* EdPais;        // supplier
    QLineEdit* EdTelefonos;
    QLineEdit* EdEmail;
    QToolButton* SpEmail;
    QLineEdit* EdFechaNac;    // customer
    QLineEdit* EdDiasCredito; // supplier
    QGroupBox* GbTipoProveedor;
    QRadioButton* RbNacional;
    QRadioButton* RbExtranjero;
    QPlainTextEdit* MemoComentario;
    QPushButton* BitFecha;
    QLabel* StPriCompra;
    QLabel* StUltCompra;
    QLabel* StTotCMesAnt;
    QLabel* StTotDMesAnt;
    QLabel* StTotCmpMes;
    QLabel* StTotDeuMes;
    QLabel* StTotCmpHoy;
    QLabel* StTotDeuHoy;
    QPushButton* BitActualizar;
    QTableView* DBGridHist;
    QTableWidget* GrillaDocumentos;   // the supplier's history: headings only
    QLabel* PnActualizando;
    QLineEdit* EdNetoCnt;
    // Bottom.
    QLabel* LbBusca;
    QLineEdit* EdiNombre;
    QPushButton* BitImprime;
    QPushButton* BitAgrega;
    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitAbandona;
    QPushButton* BitAceptar;
    QTimer* Timer1;

    // Edit mode: empty (browsing), "Agrega" or "Modifica".
    QString bDesdeBoton;

    TTable& Maestro();
    TTable& TempHelp();
    TTable& Temporal();
    ModeloTabla* ModeloPagina(int pagina) const { return modelos_[pagina]; }
    bool VistaBusqueda() const { return vistaBusqueda_; }
    Clase ClaseParte() const { return clase_; }

    void FormActivate();
    void PageControl1Change();
    void PageControl2Change();
    void EdiNombreClick();
    void EdiNombreEnter();
    void GrillaKeyPress(QChar tecla);
    bool GrillaKeyDown(int tecla);
    void GrillaDblClick();
    void BitAgregaClick();
    void BitModificaClick();
    void BitAceptarClick();
    void BitEliminaClick();
    void BitImprimeClick();
    void BitAbandonaClick();
    void SpEmailClick();
    void BitFechaClick();
    void BitActualizarClick();
    void EdCodigoExit();
    void EdDigitoExit();
    void EdCodAuxExit();
    void EdNetoCntExit();
    bool EdFechaNacExit();
    void EdDiasCreditoExit();
    void Timer1Timer();
    // Shows the row the browse (or the search results) stands on.
    void MuestraRegistro();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaGeneral();
    void CreaPaginas();
    void ModoNavegacion();
    void ModoEdicion(bool agrega);
    void FijaIndicePagina(int pagina, bool trasClick);
    void VistaNormal();
    void BuscaFragmento(const QString& fragmento);
    void MuestraEstadisticas(TTable* fuente);
    void HabilitaMantencion();
    void SigueGrilla();
    QTableView* GrillaActiva() const;
    QString ClienProve() const;
    QString NombreParte() const;   // "Cliente" or "Proveedor"

    Clase clase_;
    std::array<ModeloTabla*, 5> modelos_{};
    ModeloTabla* modeloBusqueda_ = nullptr;
    ModeloTabla* modeloHistorial_ = nullptr;
    std::unique_ptr<TablaTrabajo> tempHelp_;
    std::unique_ptr<TablaTrabajo> temporal_;
    bool vistaBusqueda_ = false;
    bool activada_ = false;
    bool mostrando_ = false;
};

class TFMntClientes : public TFMntPartes {
    Q_OBJECT
public:
    explicit TFMntClientes(QWidget* parent) : TFMntPartes(parent, Clase::Cliente) {}
};

class TFMntProveedores : public TFMntPartes {
    Q_OBJECT
public:
    explicit TFMntProveedores(QWidget* parent) : TFMntPartes(parent, Clase::Proveedor) {}
};
