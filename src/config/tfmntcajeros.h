// The staff master ("Mantencion de Empleados"): every person who works with
// the system, with personal and pay data and staff type; his salary advances
// (shown and printed) and notes; and the enrolment of his fingerprint on the
// reader of platform/huella.h, written to his template file when he is saved.
// Passwords and access groups are the users master's (TFMntUsuarios).
//
// Browse mode shows the current row; "Agrega" and "Modifica" show the edit
// boxes until "Aceptar" saves the person and his Logins row in one
// transaction. The fingerprint part is in tfmntcajeros_huella.cpp, the
// advances' page in tfmntcajeros_anticipos.cpp.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <memory>

class EnrolamientoHuella;
class LectorHuellas;
class QButtonGroup;
class TablaTrabajo;

class TFMntCajeros : public QDialog {
    Q_OBJECT
public:
    explicit TFMntCajeros(QWidget* parent);
    ~TFMntCajeros() override;

    // Left: the staff by code and by name.
    QTabWidget* PageControl1;
    QTableView* DbGrid1;   // "Por Codigo"
    QTableView* DbGrid2;   // "Por Nombre"
    // Bottom bar.
    QLabel* LbBuscar;
    QLineEdit* EdBuscar;
    QPushButton* BitBuscar;
    QPushButton* BitImprime;
    QPushButton* BitAgrega;
    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitSalir;
    // Right: "Datos Cajero", "Anticipos", "Historico".
    QTabWidget* PageControl2;
    QLabel* StCodigo;
    QLineEdit* EdCodigo;
    QLabel* LbMaxDigitos;
    QLabel* StRut;
    QLineEdit* EdRut;
    QLineEdit* EdDigito;
    QLabel* StNombre;
    QLineEdit* EdNombre;
    QLabel* StDireccion;
    QLineEdit* EdDireccion;
    QLabel* StTelefono;
    QLineEdit* EdTelefono;
    QLabel* StFechaIng;
    QLineEdit* EdFechaIng;
    QWidget* PnOpciones;   // the choices, shown while editing
    QRadioButton* RbSueldo;
    QLineEdit* EdSueldo;
    QRadioButton* RbComision;
    QLabel* LbComision;
    QLineEdit* EdComision;
    QGroupBox* GbTipoPersonal;
    QRadioButton* RbAdministrador;
    QRadioButton* RbJefe;
    QRadioButton* RbCajero;
    QRadioButton* RbGarzon;
    QRadioButton* RbOtros;
    QCheckBox* ChBloqueo;
    QCheckBox* ChSuperAdmin;
    QFrame* PnIndicaTipo;   // the current row's type, pay and marks, while browsing
    QLabel* LbIndicaTipo;
    QFrame* PnIndicaSueldo;
    QLabel* LbIndicaSueldo;
    QLabel* StIndicaMonto;
    QLabel* LbIndicaBloqueo;
    QLabel* LbIndicaSuperAdmin;
    QPushButton* BitAcepta;
    // Fingerprint.
    QCheckBox* ChCaptura;   // "Activa captura de huella dactilar"
    QPushButton* BitRegistrar;
    QLabel* LbMensajeHuella;
    QFrame* PnHuella;
    QLabel* LbContador;
    QLineEdit* EdId;
    QLineEdit* EdDpi;
    QLineEdit* EdEnrollCount;
    QLabel* StSensor;
    QLabel* StIndex;
    QLabel* StSerial;
    // "Anticipos".
    QTableView* DbGridAnticipos;
    QLabel* StTotalAnticipos;
    QPushButton* BitImprimir;
    // "Historico".
    QPlainTextEdit* MemoHistorico;
    QPushButton* BitFecha;
    QPushButton* BitAcepta2;
    QTimer* Timer1;

    QString bDesdeBoton;   // "Agrega", "Modifica"; empty while browsing

    void FormCreate();
    void FormActivate();
    void BitAgregaClick();
    void BitModificaClick();
    void BitAceptaClick();
    void BitEliminaClick();
    void BitSalirClick();
    void BitImprimeClick();
    void BitImprimirClick();
    void BitFechaClick();
    void PageControl1Change();
    void PageControl2Change();
    void RbSueldoClick();
    void RbComisionClick();
    void EdCodigoExit();
    void EdRutExit();
    void EdDigitoKeyPress(QChar tecla);
    void EdEnrollCountExit();
    void EdBuscarClick();
    void Busca();
    void Timer1Timer();
    void MuestraActual();
    void CargaAnticipos();

    // Fingerprint (tfmntcajeros_huella.cpp).
    void ChCapturaClick();
    void BitRegistrarClick();
    void CapturaCompleta(const QString& serie, const QByteArray& muestra);
    // Writes the enrolled template for the person saved; false (and "Trouble
    // saving data") when there is none or it cannot be written.
    bool GrabaHuella(const QString& tipo, const QString& codigo);
    LectorHuellas& Lector() { return *lector_; }
    int Presiones() const { return presiones_; }
    bool CapturaActiva() const { return capturaActiva_; }

    TTable& Anticipos();
    QTableView* GrillaActual() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Edicion(bool si);
    QString TipoElegido() const;
    // The parts the constructor and FormCreate build in their own files:
    // the advances' page (tfmntcajeros_anticipos.cpp), the fingerprint's group
    // (tfmntcajeros_huella.cpp).
    void CreaPaginaAnticipos();
    void PreparaAnticipos();
    QGroupBox* CreaPanelHuella(QWidget* padre);
    void PreparaHuella();
    void TerminaHuella();
    void ReiniciaEnrolamiento();
    void PosicionaActual();

    ModeloTabla* modelo1_ = nullptr;
    ModeloTabla* modelo2_ = nullptr;
    ModeloTabla* modeloAnticipos_ = nullptr;
    std::unique_ptr<TablaTrabajo> anticipos_;
    std::unique_ptr<LectorHuellas> lector_;
    std::unique_ptr<EnrolamientoHuella> enrolamiento_;
    int presiones_ = 0;
    bool capturaActiva_ = false;
    bool activada_ = false;
    // Program-wide values "Modifica" sets, given back when the screen closes.
    QString perfilAnterior_, tipoAnterior_;
};
