// What the register's screens and the reports both read of a cashier's
// register and of a staff member's advances. The reports print what these
// return; the screens that change a register or store an advance live in
// src/cash and read through the same routines, so a report and its screen
// never disagree on how a register or an advance is found.
#pragma once

#include <QString>

class TTable;

// What a register looked like when the opening screen read it.
struct EstadoCaja {
    bool existe = false;
    qint64 debito = 0;       // opening amount
    QString folio;           // FolioAprtra
    bool cerrada = false;    // FecCierre is set
    // A register never opened (or made by a sale before any opening) opens
    // without asking anybody.
    bool Nueva() const { return !existe || (debito == 0 && !cerrada); }
    bool operator==(const EstadoCaja&) const = default;
};

// Puts the data module's Caja table on the cashier's register (the first row
// of his code); false when he has none or the code is empty.
bool UbicaCajaCajero(const QString& cajero);
// The state of the Caja row the table stands on.
EstadoCaja EstadoCajaFila(TTable& caja);

// The register of a cashier as it stands now (the first row of his code).
EstadoCaja LeeEstadoCaja(const QString& cajero);

// True when the cashier has an open register: a Caja row of his code,
// whatever its date (the register checks of the main menu).
bool CajeroConCajaAbierta(const QString& cajero);

// ---- staff advances --------------------------------------------------------

struct EmpleadoAnticipo {
    bool existe = false;
    QString rut, codigo, nombre, fechaIng, tipoEmpldo, tipoSueldo, comision;
    qint64 sueldoBase = 0;
    bool bloqueado = false;
};

// The staff member of a RUT (digits, no check digit).
EmpleadoAnticipo BuscaEmpleadoRut(const QString& rut);
// The staff member of a staff code (the advances report walks Vendedor).
EmpleadoAnticipo LeeEmpleado(TTable& vendedor);

// Sales of a month: a waiter's closed tables (CierCmd.Total by Garzon), a
// cashier's direct sales (CierCmdVtaD.Total by Cajero); 0 for anybody else.
double VentasMesEmpleado(const EmpleadoAnticipo& e, int ano, int mes);
// What an advance is measured against: SueldoBase for a fixed salary
// (TipoSueldo "1"), otherwise the month's sales times Comision / 100, rounded
// half up; 0 for an unknown person.
qint64 BaseAnticipo(const EmpleadoAnticipo& e, int ano, int mes);
// The advances of a RUT stored under that year and month.
qint64 AnticiposMes(const QString& rut, int ano, int mes);
