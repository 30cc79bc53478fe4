// Listings of master tables, in name order, on letter paper: the delivery
// riders and waiters of Garzones with their three commissions, and the
// suppliers or customers (all of them, or those of one customer type) with
// their RUT, address and telephones.
#pragma once

#include "platform/reporte.h"

#include <memory>

class QWidget;
class TablaTrabajo;
struct CursorPropio;

// Garzones with the commissions of the first, second and third price.
class TFLstVendedor {
public:
    TFLstVendedor();
    ~TFLstVendedor();
    Reporte QRLstVendedor;
    void QRLstVendedorBeforePrint();
    void Previsualiza(QWidget* padre = nullptr) { QRLstVendedor.Previsualiza(padre); }

private:
    std::unique_ptr<CursorPropio> garzones_;
};

// TituloInforme "Clientes": the customers, of the type in Parametro1 (its
// description in Parametro2) or every one; any other title: the suppliers.
class TFLstClientes {
public:
    TFLstClientes();
    ~TFLstClientes();
    Reporte QRLstClientes;
    // Fills the work table with the customers of the type in Parametro1.
    void SeleccionaDatos();
    void QRLstClientesBeforePrint();
    void Previsualiza(QWidget* padre = nullptr) { QRLstClientes.Previsualiza(padre); }

private:
    std::unique_ptr<TablaTrabajo> tmp_;
    std::unique_ptr<CursorPropio> maestro_;
};

// Registers the listings and the self-preparing log reports (time clock,
// deleted lines, cancelled, reprinted and uncharged orders) under their class
// names, for the menu items and the date selector's keys.
void RegistraComandosListados();
