// The benchmarks' data folder: an installation with years of closed sales,
// generated once in a folder and reused by later runs.
#pragma once

#include "core/globales.h"
#include "core/instalacion.h"
#include "platform/database.h"
#include "servidor_prueba.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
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
    o.resto = servidor_prueba::LeeOpcionesBench(argc, argv,
                                                {{"--anos=", [&o](const QString& v) { o.anos = v.toInt(); }},
                                                 {"--carpeta=", [&o](const QString& v) { o.raiz = v; }}});
    return o;
}

// Whether a generator finds its rows already there, made by an earlier run:
// the query's first value, a count, above zero.
inline bool HistoriaHecha(CarpetaDatos& base, const QString& consulta, const QVariantList& valores = {})
{
    QSqlQuery n = base.Ejecuta(consulta, valores);
    const bool hecha = n.next() && n.value(0).toLongLong() > 0;
    n.finish();
    return hecha;
}

// Rows written many to a statement: one round trip to a server for each batch.
class InsercionPorLotes {
public:
    InsercionPorLotes(CarpetaDatos& base, const QString& tabla, const QStringList& columnas, int filasPorLote = 200)
        : base_(base), tabla_(tabla), columnas_(columnas), filasPorLote_(filasPorLote), lote_(base.db())
    {
        lote_.prepare(Sentencia(filasPorLote_));
    }
    ~InsercionPorLotes() { Vacia(); }
    void Agrega(const QVariantList& fila)
    {
        pendientes_ << fila;
        if (pendientes_.size() == filasPorLote_ * columnas_.size()) {
            Escribe(lote_);
            pendientes_.clear();
        }
    }
    void Vacia()
    {
        if (pendientes_.isEmpty())
            return;
        QSqlQuery resto(base_.db());
        resto.prepare(Sentencia(int(pendientes_.size() / columnas_.size())));
        Escribe(resto);
        pendientes_.clear();
    }

private:
    QString Sentencia(int filas) const
    {
        QStringList marcas;
        for (int i = 0; i < columnas_.size(); ++i)
            marcas << QStringLiteral("?");
        const QString fila = QLatin1Char('(') + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
        QStringList filasSql;
        for (int i = 0; i < filas; ++i)
            filasSql << fila;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(tabla_, columnas_.join(QLatin1Char(',')), filasSql.join(QLatin1Char(',')));
    }
    void Escribe(QSqlQuery& q)
    {
        for (int i = 0; i < pendientes_.size(); ++i)
            q.bindValue(i, pendientes_[i]);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            std::abort();
        }
    }
    CarpetaDatos& base_;
    QString tabla_;
    QStringList columnas_;
    int filasPorLote_;
    QSqlQuery lote_;
    QVariantList pendientes_;
};

// dias: how many days of sales, up to today (the demo installation's working
// day) included.
inline void GeneraHistoriaDias(const QString& datos, int dias)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    if (HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM CierCmd")))
        return;
    std::fprintf(stderr, "Generando %d dias de ventas en %s ...\n", dias, qPrintable(datos));
    TransaccionDatos t(datos);
    InsercionPorLotes mesa(base, QStringLiteral("CierCmd"),
                           {QStringLiteral("Salon"), QStringLiteral("Numero"), QStringLiteral("NCierre"),
                            QStringLiteral("FolioCierre"), QStringLiteral("Fecha"), QStringLiteral("Ano"),
                            QStringLiteral("Mes"), QStringLiteral("Hora"), QStringLiteral("FechaCie"),
                            QStringLiteral("HoraCie"), QStringLiteral("Cajero"), QStringLiteral("Garzon"),
                            QStringLiteral("Cliente"), QStringLiteral("Total"), QStringLiteral("FPago"),
                            QStringLiteral("Propina")});
    InsercionPorLotes directa(base, QStringLiteral("CierCmdVtaD"),
                              {QStringLiteral("Folio"), QStringLiteral("Fecha"), QStringLiteral("Ano"), QStringLiteral("Mes"),
                               QStringLiteral("Cajero"), QStringLiteral("Total"), QStringLiteral("FPago")});
    InsercionPorLotes delivery(base, QStringLiteral("CierCmdDlvry"),
                               {QStringLiteral("Folio"), QStringLiteral("Fecha"), QStringLiteral("Ano"),
                                QStringLiteral("Mes"), QStringLiteral("Cajero"), QStringLiteral("Total"),
                                QStringLiteral("FPago")});
    InsercionPorLotes gasto(base, QStringLiteral("SalidaCaja"),
                            {QStringLiteral("Cajero"), QStringLiteral("Fecha"), QStringLiteral("Secuencia"),
                             QStringLiteral("Ano"), QStringLiteral("Mes"), QStringLiteral("Concepto"),
                             QStringLiteral("Monto")});
    InsercionPorLotes documento(base, QStringLiteral("Facturas"),
                                {QStringLiteral("TipoDoc"), QStringLiteral("Numero"), QStringLiteral("FechaEmi"),
                                 QStringLiteral("Caja"), QStringLiteral("Cajero"), QStringLiteral("Ano"),
                                 QStringLiteral("Mes"), QStringLiteral("Neto"), QStringLiteral("Iva"),
                                 QStringLiteral("Total"), QStringLiteral("Estado"), QStringLiteral("OrdenCompra")});
    const QDate hoy = QDate::currentDate();
    const QDate inicio = hoy.addDays(1 - dias);
    qint64 folio = 1, ncierre = 1, boleta = 1;
    const QString cajeros[] = {QStringLiteral("3"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
    for (QDate d = inicio; d <= hoy; d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        const QString ano = QString::number(d.year()), mes = QString::number(d.month());
        for (int m = 0; m < 300; ++m) {
            const QString fc = QString::number(folio++).rightJustified(8, u'0');
            mesa.Agrega({QStringLiteral("1"), QString::number(1 + m % 12).rightJustified(2, u'0'), ++ncierre, fc, fecha,
                         ano, mes, QStringLiteral("13:%1:00").arg(m % 60, 2, 10, QLatin1Char('0')), fecha,
                         QStringLiteral("14:%1:00").arg(m % 60, 2, 10, QLatin1Char('0')), cajeros[m % 4],
                         QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("36000"),
                         QStringLiteral("01:30000:04:6000:"), 1000.0});
            documento.Agrega({QStringLiteral("BOL"), QString::number(boleta++), fecha, cajeros[m % 4], cajeros[m % 4],
                              ano, mes, 30252.0, 5748.0, 36000.0, QStringLiteral("V"), fc});
        }
        for (int m = 0; m < 120; ++m) {
            const QString f = QString::number(folio++).rightJustified(8, u'0');
            directa.Agrega({f, fecha, ano, mes, cajeros[m % 4], QStringLiteral("12000"), QStringLiteral("01:12000:")});
        }
        for (int m = 0; m < 40; ++m) {
            const QString f = QString::number(folio++).rightJustified(8, u'0');
            delivery.Agrega({f, fecha, ano, mes, cajeros[m % 4], QStringLiteral("18000"), QStringLiteral("10:18000:")});
        }
        for (int g = 1; g <= 4; ++g)
            gasto.Agrega({cajeros[g % 4], fecha, g, ano, mes, QStringLiteral("Insumos"), 2500.0});
    }
    mesa.Vacia();
    directa.Vacia();
    delivery.Vacia();
    gasto.Vacia();
    documento.Vacia();
    t.Confirma();
    if (base.EnServidor())
        base.Ejecuta(QStringLiteral("ANALYZE"));
}

inline void GeneraHistoria(const QString& datos, int gAnos)
{
    GeneraHistoriaDias(datos, int(QDate::currentDate().addYears(-gAnos).daysTo(QDate::currentDate())) + 1);
}

// Points the program's folders at the installation in raiz.
inline void ApuntaInstalacion(const QString& raiz)
{
    PathPrograma = raiz + QStringLiteral("/programa");
    PathTemporal = PathPrograma + QStringLiteral("/PraloTmp");
    PathDatos = PathDbfs = raiz + QStringLiteral("/datos");
}

// Makes the installation in raiz when missing, or anew when its tables go on
// a server (one is named), and points the program at it.
inline void AbreInstalacion(const QString& raiz, const QString& servidor = {})
{
    const QString marca = raiz + QStringLiteral("/programa/") + CarpetaDatos::NombreArchivo();
    if (!servidor.isEmpty() || !QFile::exists(marca))
        CreaInstalacion(raiz, QStringLiteral("1111"), true, servidor);
    ApuntaInstalacion(raiz);
}

// Makes the installation in raiz when missing, points the program at it and
// fills its history.
inline void Prepara(const QString& raiz, int anos)
{
    AbreInstalacion(raiz);
    GeneraHistoria(PathDatos, anos);
}

// The same with a number of days, the installation's tables on a server when
// one is named (made anew).
inline void PreparaDias(const QString& raiz, int dias, const QString& servidor = {})
{
    AbreInstalacion(raiz, servidor);
    GeneraHistoriaDias(PathDatos, dias);
}

// The URL of a database of its own on the server, made when missing (a
// database left by an earlier run keeps its history); mantencion is the
// folder the server is reached from to make it.
inline QString BaseEnServidor(const QString& url, const QString& sufijo, const QString& mantencion)
{
    const QString nombre = servidor_prueba::BaseDeUrl(url) + sufijo;
    QDir().mkpath(mantencion);
    CarpetaDatos::AsignaServidor(mantencion, url);
    CarpetaDatos& base = CarpetaDatos::De(mantencion);
    QSqlQuery q = base.Ejecuta(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {nombre});
    const bool existe = q.next();
    q.finish();
    if (!existe)
        base.Ejecuta(QStringLiteral("CREATE DATABASE %1").arg(CitaIdentificador(nombre)));
    return servidor_prueba::UrlDeBase(url, nombre);
}

}  // namespace historia_ventas
