// Closing a cashier's register: the day's sales of a register by channel and
// by payment form, the balancing ticket "-CIERRE DE CAJA- " on the ticket
// printer, and the close itself (ticket, staff row and register row in one
// transaction).
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class TTable;

// The closed-sale channels: "Llevar" direct and take-away sale (CierCmdVtaD),
// "Delivery" (CierCmdDlvry), "Servir" table service (CierCmd), in the order
// the screens walk them.
enum class CanalVenta { Llevar, Delivery, Servir };
inline constexpr std::array<CanalVenta, 3> CanalesVenta{CanalVenta::Llevar, CanalVenta::Delivery,
                                                        CanalVenta::Servir};
QString TablaCanal(CanalVenta canal);

// The six payment forms a register accounts for: cash (01), transfer (02),
// credit card (03), debit card (04), restaurant voucher (09) and the sixth
// form, the current account (10, 11) with every other code.
enum FormaCierre { FcEfectivo, FcTransferencia, FcCredito, FcDebito, FcAmipass, FcOtros };
int FormaCierrePorCodigo(const QString& codigo);
// A payment text's amounts by form, each found by its code.
std::array<double, 6> MontosPorForma(const QString& fPago);

// Walks the rows of a data-folder table dated from desde to hasta (both
// included), a day at a time through an index that starts with the date field.
void RecorrePorDias(const QString& tabla, const QString& campoFecha, const QDate& desde, const QDate& hasta,
                    const std::function<void(TTable&)>& fila);

// Walks the closed sales of one channel dated from desde to hasta (both
// included) through the table's date index; never the whole history. A sale
// cancelled with its document (Estado "A") is left out.
void RecorreVentas(CanalVenta canal, const QDate& desde, const QDate& hasta,
                   const std::function<void(TTable&)>& fila);

// A register's sales of one day: the Total by channel and the payment amounts
// by form. An empty cajero takes every register.
struct VentasCaja {
    double llevar = 0;
    double servir = 0;
    double delivery = 0;
    std::array<double, 6> formas{};
    double Total() const { return llevar + servir + delivery; }
};
VentasCaja VentasCajaDia(const QString& cajero, const QDate& dia);

// The register row's amounts (zeros when the register has no row).
struct TotalesCaja {
    bool existe = false;
    double debito = 0;    // opening amount
    double ingreso = 0;   // cash put in
    std::array<double, 6> declarado{};   // DebitoEfe, Che, Tar, Deb, Rst, Otd by FormaCierre
    double Declarado() const;
};
TotalesCaja LeeTotalesCaja(const QString& cajero);

// Composes the balancing ticket of a register on an open destination ("COM" or
// "LPT"); the sales are amount texts. Raises the errors of ImprimeLinea.
void CuerpoCierreCaja(const QString& tipoPuerto, const QString& cajero, const QString& llevar,
                      const QString& servir, const QString& delivery);
// Prints the balancing ticket on a port. An empty port prints nothing and
// gives true; a port that cannot be opened or written is reported to the user
// and gives false.
bool ImprimeCierreCaja(const QString& puerto, const QString& cajero, const QString& llevar, const QString& servir,
                       const QString& delivery);

enum class ResultadoCierreCaja {
    Cerrada,
    MesasAbiertas,    // the last open register while a table is not free: nothing written
    ErrorImpresion    // the ticket did not print: nothing written
};

// The open-tables rule: true when closing this register would leave no
// register open while a table of any salon is not free.
bool CierreBloqueadoPorMesas(const QString& cajero);

// Closes a register: checks the open-tables rule, prints the balancing ticket
// on the port, then in one transaction checks the rule again, marks the
// cashier's staff row (Aperturo "1", FecAptra the working date) when
// marcaVendedor and deletes the register row. On any other result nothing is
// written.
ResultadoCierreCaja CierraCaja(const QString& cajero, const QString& puerto, const VentasCaja& ventas,
                               bool marcaVendedor);

// The warning of the open-tables rule, as the close screens show it.
QString TextoMesasAbiertasCierre();
