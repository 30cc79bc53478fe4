// What every test stands on: a throwaway program folder, data folder and
// temporary folder, scripted message boxes and forms, fresh program state.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class PruebaTarvion : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Raiz() const { return raiz_->path(); }
    QString DirPrograma() const { return Raiz() + QStringLiteral("/programa"); }
    QString DirDatos() const { return Raiz() + QStringLiteral("/datos"); }
    QString DirTemporal() const { return DirPrograma() + QStringLiteral("/PraloTmp"); }

private:
    std::unique_ptr<QTemporaryDir> raiz_;
};

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The path of the second-workstation program the tests start.
QString ProgramaTrabajador();
