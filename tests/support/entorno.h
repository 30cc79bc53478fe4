// What every test stands on: a throwaway program folder, data folder and
// temporary folder, scripted message boxes and forms, fresh program state.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

class QProcess;

class PruebaTarvion : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Raiz() const { return raiz_->path(); }
    QString DirPrograma() const { return Raiz() + QStringLiteral("/programa"); }
    QString DirDatos() const { return Raiz() + QStringLiteral("/datos"); }
    QString DirTemporal() const { return DirPrograma() + QStringLiteral("/PraloTmp"); }

    // On a server run (TARVION_PRUEBA_SERVIDOR names a throwaway server):
    // the database the data folder's tables start from (empty: none).
    QString plantillaServidor_;

private:
    std::unique_ptr<QTemporaryDir> raiz_;
    QString baseServidor_;   // this test's own database on the server
};

// A test on an installation made by the installation builder (the demo
// restaurant unless demo_ is set false before SetUp), with the program-wide
// folders pointing at it and the data module open.
class PruebaInstalada : public PruebaTarvion {
protected:
    void SetUp() override;
    void TearDown() override;

    bool demo_ = true;
};

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The path of the second-workstation program the tests start.
QString ProgramaTrabajador();

// Second workstations that start together: the worker program run with each
// list of arguments, every one having said "LISTO" (one that did not is a
// test failure and left out). SueltaEstaciones lets them all go at once: the
// file "ya" in the data folder they wait on.
std::vector<std::unique_ptr<QProcess>> ArrancaEstaciones(const QList<QStringList>& argumentos);
void SueltaEstaciones(const QString& carpetaDatos);

// PGenerales.TipoReceta set and the data module opened again, as the program
// opens it when it starts ("1": the alternative recipe set).
void CambiaTipoReceta(const QString& tipo);

// True when the tests run with the shared tables on a throwaway server.
bool PruebaEnServidor();

// Runs statements on a folder's database through a connection of its own, as
// another station does: its commits are not this program's writes. False
// (with the failing statement in error) when one fails.
// Makes the storage refuse a write (a full disk, a failing device) on either
// engine: every row of the table for the event (INSERT, DELETE) that meets
// the condition (SQL over NEW or OLD, which may look at other rows of the
// table; empty: every row) fails with the message.
void ProvocaFalla(const QString& carpeta, const QString& nombre, const QString& tabla, const QString& evento,
                  const QString& condicion = {}, const QString& mensaje = QStringLiteral("falla"));
void QuitaFalla(const QString& carpeta, const QString& nombre, const QString& tabla);

bool OtraEstacionEjecuta(const QString& carpeta, const QStringList& sentencias, QString* error = nullptr);
