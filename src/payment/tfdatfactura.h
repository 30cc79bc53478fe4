// The customer of a manual document, confirmed before its header is written:
// the billing data from Clientes (corrections are saved back), the issue date
// and whether the document is exempt from VAT. Accepted: Parametro4 "Si",
// RutActual, CodAuxActual, Parametro16 (issue date), RespuestaFactura,
// ResultadoOk 1. Cancelled: Parametro4 "No", TipoDocVenta empty, ResultadoOk 0.
// Reads RutActual, CodAuxActual, Parametro2 (the number), Parametro14
// ("NomostrarExe" hides the exemption question).
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

// Leaving a date field of a manual document: fewer than 6 digits (or no
// date) gives the warning "Fecha informada invalida. Se asumira fecha de
// hoy.", today's date and the focus back (false); otherwise the date is
// normalised to the short format.
bool ValidaFechaDocumento(QLineEdit* campo);

class TFDatFactura : public QDialog {
    Q_OBJECT
public:
    explicit TFDatFactura(QWidget* parent);

    QLineEdit* EdCodigo;
    QLineEdit* Edt_Digito;
    QLineEdit* EdNumero;
    QLineEdit* Edt_Nombre;
    QLineEdit* Edt_Giro;
    QLineEdit* Edt_Direccion;
    QLineEdit* Edt_Comuna;
    QLineEdit* Edt_Ciudad;
    QLineEdit* Edt_Fono;
    QLineEdit* EdFechaEmi;
    QLineEdit* EdFechaVct;
    QLabel* StTipo;
    QWidget* PnExento;
    QRadioButton* RbSiDocExento;
    QRadioButton* RbNoDocExento;
    QPushButton* BitClientes;   // "Selecciona Clientes"
    QPushButton* BitAceptar;    // "A&ceptar"
    QPushButton* BitCancelar;   // "&Cancelar"

    void FormActivate();
    void CargaCliente();
    void EdCodigoExit();
    void Edt_DigitoExit();
    // False when the date was refused (the field then holds today).
    bool ValidaCampoFecha(QLineEdit* campo);
    void BitClientesClick();
    void BitAceptarClick();
    void BitCancelarClick();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QList<QLineEdit*> Campos() const;
    bool activada_ = false;
};
