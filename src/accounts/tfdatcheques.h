// The holder of payment documents, confirmed before an amount is split into
// them: "Datos personales del Cliente" (TFDatCheques, on Clientes) and "Datos
// personales del Proveedor" (TFDatCheqPro, on Proveedor). Both take and give
// back RutActual and CodAuxActual, correct the holder's record on "A&ceptar"
// and offer to register a holder that is not on file; Parametro4 says "Si"
// when the holder was confirmed.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFDatTitular : public QDialog {
    Q_OBJECT
public:
    enum class Clase { Cliente, Proveedor };
    TFDatTitular(QWidget* parent, Clase clase);

    QLineEdit* EdRut;
    QLineEdit* EdDigito;      // customers only
    QLineEdit* EdCodAux;
    QToolButton* SpBuscar;
    QLineEdit* EdNombre;
    QLineEdit* EdGiro;
    QLineEdit* EdFono;
    QLineEdit* EdDireccion;
    QLineEdit* EdComuna;
    QLineEdit* EdCiudad;
    QLabel* StTipoCliente;    // hidden
    QPushButton* BitAceptar;
    QPushButton* BitCancelar;

    void FormActivate();
    void CargaRegistro();
    void EdRutExit();
    bool EdDigitoExit();
    void EdCodAuxExit();
    void SpBuscarClick();   // F8
    void BitAceptarClick();
    void BitCancelarClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool Proveedor() const { return clase_ == Clase::Proveedor; }
    QString Tabla() const;
    void Editables(bool todos);
    void Llena(class TTable& t);
    Clase clase_;
    bool activada_ = false;
};

class TFDatCheques : public TFDatTitular {
    Q_OBJECT
public:
    explicit TFDatCheques(QWidget* parent) : TFDatTitular(parent, Clase::Cliente) {}
};

class TFDatCheqPro : public TFDatTitular {
    Q_OBJECT
public:
    explicit TFDatCheqPro(QWidget* parent) : TFDatTitular(parent, Clase::Proveedor) {}
};
