// The text of a report's PDF as pdftotext lays it out (columns kept), the
// whole document or one page (counted from 1).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline QString TextoPdf(const QString& pdf, int pagina = 0)
{
    QStringList argumentos{QStringLiteral("-layout")};
    if (pagina > 0)
        argumentos << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argumentos << pdf << QStringLiteral("-"));
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}
