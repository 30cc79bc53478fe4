// What each command of the main menu and its toolbars does, as data: the
// access gate it passes, the program-wide slots it sets, and the screen (by
// class name) or routine it runs through the command registry. This table is
// the one place that knows the gates; subsystems register only their screens
// and routines, by class or routine name ("TFIngCajaInicial",
// "ImprimeCmdAbiertas"), never a menu item.
#pragma once

#include <QString>
#include <QStringList>

namespace ComandosMenu {

enum class Compuerta {
    Ninguna,
    G1,   // table service: password "A:C", an administrator, or a cashier with an open register
    G2,   // counter sale and delivery: password "A:C", a cashier needs an open register
    G3,   // cash income and withdrawals: password "C", a cashier with an open register
    G4,   // ticket-printer reports: a ticket-printer port must be set
    Admin // who may do what (users, access groups): an administrator's password, asked
          // every time, whoever is logged in
};

struct Comando {
    const char* item;       // menu item or toolbar button
    const char* antes;      // slots set before the gates: "ModoLlamada=Menu|Parametro10=CLI"
    const char* perfiles;   // password gate with these profiles; "" none
    Compuerta compuerta;
    const char* despues;    // slots set once the gates let the command through
    const char* rutina;     // routine run before the screen: "RefrescaTablasBase", "AvisaImpresoraFacturas",
                            // "AgregoQuito" (the delivery work table); "" none
    const char* destino;    // registered screen or routine it runs
};

// The command of an item or button; nullptr for an item without one.
const Comando* Busca(const QString& item);
// The screen or routine an item runs; empty when none.
QString Destino(const QString& item);
// Every item and button that has a command.
QStringList Items();

// An item can run when its screen or routine is registered.
bool Disponible(const QString& item);

// Runs an item's command: the slots, the gates, then its screen or routine.
// Whoever typed a password at its gate works that screen only: when it closes
// the login is the one before it.
void Ejecuta(const QString& item);

// The gates, for the screens that apply them themselves.
bool PideClave(const QString& perfiles);

// The login, kept and given back: what a password gate changes (the allowed
// profiles, the code, type, profile and access string of whoever typed the
// password, the refusal flag) and the register that goes with the login,
// given back when the guarded action or screen is over. Every gate keeps the
// login through this one guard: the person who types a password authorises
// an action or works one screen, he does not log in in place of the one
// working the station. A screen the menu opens keeps the register it chose
// for the station (the register opening makes the station's sales go to the
// register it opened): conCaja false leaves the register out.
class SesionGuardada {
public:
    explicit SesionGuardada(bool conCaja = true);
    ~SesionGuardada();
    SesionGuardada(const SesionGuardada&) = delete;
    SesionGuardada& operator=(const SesionGuardada&) = delete;

private:
    QString perfiles_, codigo_, tipo_, perfil_, permisos_, caja_;
    int acceso_;
    bool conCaja_;
};

// Asks the password of one of these profiles to authorise an action: true
// when accepted, with the authoriser's code in *autorizador. The login stays
// as it was.
bool AutorizaClave(const QString& perfiles, QString* autorizador = nullptr);

// The gate of the screens that change who may do what: an administrator's
// password, asked every time (a station left logged in, or a login an earlier
// gate changed, opens nothing by itself). Accepted, the session is his
// (CodigoUsuario and the rest) until the caller gives it back.
bool CompuertaAdministrador();
bool CompuertaG1();
bool CompuertaG2();
bool CompuertaG3();
bool CompuertaG4();

}  // namespace ComandosMenu
