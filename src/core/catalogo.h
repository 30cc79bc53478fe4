// The catalogue of the shared tables: the shape of every table of the data
// folder (and of the station table GrupDat) in one place, and the start-up
// step that gives a folder every table, field and index it lacks.
#pragma once

#include "platform/table.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

struct DefCampo {
    const char* nombre;
    char tipo;    // C text, N integer, F float, D date, T time, L Boolean, M memo
    int tamano;   // characters, for text
};

struct DefIndice {
    const char* nombre;
    const char* campos;   // "a;b"
    bool descendente = false;
    bool sinMayusculas = true;   // the secondary indexes compare without regard to case
    const char* incluye = "";    // "a;b": fields carried for reads answered from the index
};

enum class CarpetaTabla { Datos, Programa };

struct DefTabla {
    const char* nombre;
    CarpetaTabla carpeta;
    std::vector<DefCampo> campos;
    const char* llave;   // primary key "a;b" (unique); "" for a table without key
    std::vector<DefIndice> indices;
};

// Every catalogued table: the data module's tables in the order it opens them,
// then the tables other screens open themselves, then GrupDat.
const std::vector<DefTabla>& CatalogoTablas();
// The table of that name (case ignored, a trailing ".DB"/".DBF" too); nullptr
// when the catalogue does not have it. Stock-room tables: see DefBodega.
const DefTabla* BuscaDefTabla(const QString& nombre);

QVector<TFieldDef> CamposDef(const DefTabla& def);
QVector<TIndexDef> IndicesDef(const DefTabla& def);   // the secondary indexes
QStringList LlaveDef(const DefTabla& def);

// Stock rooms other than 0, 1 and 2 each keep their items in a table
// "BOD" + three digits of the data folder, made when the room is added.
const DefTabla& DefBodega();   // its layout (named "BOD###")
bool EsTablaBodega(const QString& nombre);
// Creates the stock-room table when missing, else completes it; rows stay.
// A name that is not "BOD" + three digits is refused.
void CreaTablaBodega(const QString& carpeta, const QString& nombre);

// Start-up: creates the missing tables of the data folder and adds the fields
// and indexes the existing ones lack (stock-room tables included), keeping
// every row. Reads the folder's schema once; writes only when something is
// missing, in one transaction, so workstations starting together all succeed.
void CompletaCarpetaDatos(const QString& carpeta);
// The same for the station table GrupDat of a program folder.
void CompletaCarpetaPrograma(const QString& carpeta);

// Drops and recreates the secondary indexes of every catalogued table of the
// data folder (and of its stock-room tables), table by table; the primary keys
// stay. avance, when given, is told each table before it is processed. A
// catalogued table missing from the folder stops it with an error.
void RehaceIndices(const QString& carpeta, const std::function<void(const QString&)>& avance = {});
// The tables RehaceIndices goes through, in its order (a progress bar's length).
QStringList TablasConIndices(const QString& carpeta);
