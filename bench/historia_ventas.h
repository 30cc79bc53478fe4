// The benchmarks' data folder: an installation with years of closed sales,
// generated once in a folder and reused by later runs.
#pragma once

#include "core/globales.h"
#include "core/instalacion.h"
#include "platform/database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

namespace historia_ventas {

// A busy restaurant: each day 300 closed tables, 120 counter sales and 40
// deliveries over four cashiers, and a few drawer expenses.
// Where the history lives and how many years it spans, read from the command
// line (--anos=N, --carpeta=DIR); the other arguments are handed back for the
// benchmark library.
struct Opciones {
    int anos = 3;
    QString raiz = QDir::tempPath() + QStringLiteral("/tarvion-bench-caja");
    std::vector<char*> resto;
};

inline Opciones LeeOpciones(int argc, char** argv)
{
    Opciones o;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--anos=")))
            o.anos = a.mid(7).toInt();
        else if (a.startsWith(QLatin1String("--carpeta=")))
            o.raiz = a.mid(10);
        else
            o.resto.push_back(argv[i]);
    }
    return o;
}

inline void GeneraHistoria(const QString& datos, int gAnos)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    QSqlQuery n = base.Ejecuta(QStringLiteral("SELECT COUNT(*) FROM CierCmd"));
    if (n.next() && n.value(0).toLongLong() > 0)
        return;
    n.finish();
    std::fprintf(stderr, "Generando %d anos de ventas en %s ...\n", gAnos, qPrintable(datos));
    TransaccionDatos t(datos);
    QSqlQuery mesa(base.db()), directa(base.db()), delivery(base.db()), gasto(base.db());
    mesa.prepare(QStringLiteral("INSERT INTO CierCmd (Salon, Numero, NCierre, Fecha, Ano, Mes, Cajero, Garzon, Cliente, "
                                "Total, FPago, Propina) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
    directa.prepare(QStringLiteral("INSERT INTO CierCmdVtaD (Folio, Fecha, Ano, Mes, Cajero, Total, FPago) "
                                   "VALUES (?,?,?,?,?,?,?)"));
    delivery.prepare(QStringLiteral("INSERT INTO CierCmdDlvry (Folio, Fecha, Ano, Mes, Cajero, Total, FPago) "
                                    "VALUES (?,?,?,?,?,?,?)"));
    gasto.prepare(QStringLiteral("INSERT INTO SalidaCaja (Cajero, Fecha, Secuencia, Ano, Mes, Concepto, Monto) "
                                 "VALUES (?,?,?,?,?,?,?)"));
    const QDate inicio = QDate::currentDate().addYears(-gAnos);
    qint64 folio = 1, ncierre = 1;
    const QString cajeros[] = {QStringLiteral("3"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
    for (QDate d = inicio; d <= QDate::currentDate(); d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        const QString ano = QString::number(d.year()), mes = QString::number(d.month());
        for (int m = 0; m < 300; ++m) {
            for (const QVariant& v : QVariantList{QStringLiteral("1"), QString::number(1 + m % 12).rightJustified(2, u'0'),
                                                  ++ncierre, fecha, ano, mes, cajeros[m % 4], QStringLiteral("4"),
                                                  QStringLiteral("3"), QStringLiteral("36000"),
                                                  QStringLiteral("01:30000:04:6000:"), 1000.0})
                mesa.addBindValue(v);
            mesa.exec();
        }
        for (int m = 0; m < 120; ++m) {
            const QString f = QString::number(folio++).rightJustified(8, u'0');
            for (const QVariant& v : QVariantList{f, fecha, ano, mes, cajeros[m % 4], QStringLiteral("12000"),
                                                  QStringLiteral("01:12000:")})
                directa.addBindValue(v);
            directa.exec();
        }
        for (int m = 0; m < 40; ++m) {
            const QString f = QString::number(folio++).rightJustified(8, u'0');
            for (const QVariant& v : QVariantList{f, fecha, ano, mes, cajeros[m % 4], QStringLiteral("18000"),
                                                  QStringLiteral("10:18000:")})
                delivery.addBindValue(v);
            delivery.exec();
        }
        for (int g = 1; g <= 4; ++g) {
            for (const QVariant& v : QVariantList{cajeros[g % 4], fecha, g, ano, mes, QStringLiteral("Insumos"), 2500.0})
                gasto.addBindValue(v);
            gasto.exec();
        }
    }
    t.Confirma();
}

// Makes the installation in raiz when missing, points the program at it and
// fills its history.
inline void Prepara(const QString& raiz, int anos)
{
    const QString marca = raiz + QStringLiteral("/programa/") + CarpetaDatos::NombreArchivo();
    if (!QFile::exists(marca))
        CreaInstalacion(raiz, QStringLiteral("1111"), true);
    PathPrograma = raiz + QStringLiteral("/programa");
    PathTemporal = PathPrograma + QStringLiteral("/PraloTmp");
    PathDatos = PathDbfs = raiz + QStringLiteral("/datos");
    GeneraHistoria(PathDatos, anos);
}

}  // namespace historia_ventas
