/*
 * Walks Facturas by issue date and turns each document other than a "BOL" into one text line,
 * adding the check digit found in Clientes. The output is closed only after the walk is over, so
 * an exception on the way leaves before Cierra is reached.
 */
#include "exchange/traspasocontable.h"

#include "core/archivocsv.h"
#include "core/globales.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "core/texto.h"

#include <QDir>
#include <QHash>

QString LineaTraspasoContable(TTable& f, const QString& digito)
{
    auto s = [&f](const char* campo) { return f.FieldByName(QString::fromLatin1(campo)).AsString(); };
    // Amounts right-aligned in 12; a longer one is written whole and pushes
    // the rest of the line.
    auto monto = [](const QString& texto) { return AlineaTexto(texto, QStringLiteral("D"), 12); };
    // Only the amounts are padded here; date, Rut and number go out as wide as they are stored.
    // The literal of 14 characters plus 26 spaces makes a 40-wide description. A Local of "000123"
    // gives "0123", while one shorter than four characters is not filled up.
    return s("FechaEmi") + s("Rut") + QLatin1Char('-') + digito + s("TipoDoc").left(1) + s("Numero") +
           monto(s("Neto")) + monto(s("Iva")) + monto(QStringLiteral("0")) + monto(s("Total")) +
           QStringLiteral("FACTURA VENTAS") + GeneraEspacios(26) + s("Local").trimmed().right(4);
}

int EscribeTraspasoContable(const QString& carpeta, const QString& archivo, const QDate& desde, const QDate& hasta,
                            const AvanceExportacion& avance)
{
    ArchivoTextoSeguro salida(QDir(carpeta).filePath(archivo));
    CursorPropio docs(PathDatos, QStringLiteral("Facturas"), QStringLiteral("FechaEmi;Numero"));
    CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
    TTable& f = docs.tabla;
    QHash<QString, QString> digitos;
    int n = 0;
    RecorrePorFecha(f, QStringLiteral("FechaEmi"), desde, hasta, avance, [&] {
        if (f.FieldByName(QStringLiteral("TipoDoc")).AsString() == QLatin1String("BOL"))
            return;
        const QString rut = f.FieldByName(QStringLiteral("Rut")).AsString();
        // Remembers the digit by Rut, misses included as an empty text, so a party with many
        // documents is searched for once.
        auto it = digitos.constFind(rut);
        if (it == digitos.cend()) {
            // The index is Codigo;CodAux but only Codigo is given, so any row of that party will
            // do. An empty Rut is not searched for.
            const bool hay = !rut.isEmpty() && clientes.tabla.FindKey({rut});
            it = digitos.insert(rut, hay ? clientes.tabla.FieldByName(QStringLiteral("Digito")).AsString() : QString());
        }
        salida.Linea(LineaTraspasoContable(f, *it));
        ++n;
    });
    salida.Cierra();
    return n;
}

QString CarpetaTraspasoContable() { return RutaLocal(QStringLiteral("C:\\ZazurOzado\\Contabilidad")); }
