// The installation builder: a station folder with its GrupDat row and a data
// folder with every shared table and the rows a first start needs; with the
// demo, a small restaurant a new user can try at once.
#pragma once

#include <QString>

struct Instalacion {
    QString carpetaPrograma;   // <carpeta>/programa: GrupDat, tarvion.ini, PraloTmp
    QString carpetaDatos;      // <carpeta>/datos: the shared tables
};

// The staff the demo installation has, with their PINs.
struct PersonaDemo {
    const char* codigo;
    const char* nombre;
    const char* perfil;   // A, J, C, G, O
    const char* pin;
    // The RUT body (its check digit is computed) and the base salary in
    // pesos: what the salary advances look a person up by and measure the
    // maximum against.
    const char* rut = "";
    const char* sueldo = "0";
};
inline constexpr PersonaDemo kPersonalDemo[] = {
    {"1", "ADMINISTRADOR", "A", "1111", "10111222", "1200000"},
    {"2", "JEFE DE LOCAL", "J", "2222", "11222333", "900000"},
    {"3", "CAJERO UNO", "C", "3333", "12333444", "600000"},
    {"4", "GARZON UNO", "G", "4444", "13444555", "500000"},
    {"5", "GARZON DOS", "G", "4545", "14555666", "500000"},
    {"6", "BODEGUERO", "O", "5555", "15666777", "550000"}};

// Builds an installation under carpeta (made when missing). An existing
// installation is completed, never overwritten: rows already there stay.
// pinAdministrador is the PIN of the first administrator (code "1"); with
// demo the demo restaurant is added and the administrator's PIN is the one
// given.
// servidor, when given, puts the data folder's tables on that PostgreSQL
// server (postgresql://user@host:port/database, no password: the server's
// password file or the station's [Datos] Clave setting) and names it in the
// station's settings; an installation whose settings name one is completed
// on it.
Instalacion CreaInstalacion(const QString& carpeta, const QString& pinAdministrador, bool demo,
                            const QString& servidor = {});
