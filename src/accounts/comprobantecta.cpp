/*
 * Prints the payment voucher of a current account from the work table that CargaEstadoCta fills
 * and DistribuyePago updates. The public function opens the printer port, lends it to the global
 * printing routines and restores them afterwards; the helper prints heading, rows and total.
 * Printing also changes the work table, by moving each printed row's starting balance forward, so
 * it must follow the distribution of the payment.
 */
#include "accounts/ctacte.h"

#include "core/globales.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"
#include "platform/table.h"

#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QTime>

namespace {

// Lays an amount out exactly as MontoCuenta does for the screen.
QString MontoComprobante(qint64 n) { return AlineaTexto(FormateaMiles(QString::number(n)), QStringLiteral("D"), 10); }

// A field cut to the room before the next column, so positioned printing never moves back.
QString CorteComprobante(const QString& texto, int ancho) { return texto.left(ancho); }

// Prints from the first row of w in its current order and range, and returns how many rows were
// printed.
int ImprimeCuerpoComprobante(TTable& w, bool cliente)
{
    const QString iguales(109, QLatin1Char('='));
    ImprimeEn(1, 1, NombreEmpresa);
    if (cliente) {
        ImprimeEn(2, 1, GeneraEspacios(33) + QStringLiteral("COMPROBANTE DE PAGO CTA.CTE. CLIENTES") + GeneraEspacios(21) +
                            QStringLiteral("Hora  : ") + EscribeHoraLarga(QTime::currentTime()));
        ImprimeEn(3, 1, GeneraEspacios(33) + QString(37, QLatin1Char('-')) + GeneraEspacios(21) + QStringLiteral("Fecha : ") +
                            EscribeFechaCorta(RelojVenta::Hoy()));
    } else {
        ImprimeEn(2, 1, GeneraEspacios(30) + QStringLiteral("COMPROBANTE DE PAGO CTA.CTE. PROVEEDORES") + GeneraEspacios(21) +
                            QStringLiteral("Hora  : ") + EscribeHoraLarga(QTime::currentTime()));
        ImprimeEn(3, 1, GeneraEspacios(30) + QString(40, QLatin1Char('-')) + GeneraEspacios(21) + QStringLiteral("Fecha : ") +
                            EscribeFechaCorta(RelojVenta::Hoy()));
    }
    ImprimeEn(4, 1, QString());
    ImprimeEn(5, 1, iguales);
    ImprimeEn(6, 1,
              cliente ? QStringLiteral("<---------  CLIENTE  --------->       <--------DOCUMENTO-------->    <-----------  V A L O R E S  ---------->")
                      : QStringLiteral("<---------  PROVEEDOR -------->       <--------DOCUMENTO-------->    <-----------  V A L O R E S  ---------->"));
    ImprimeEn(7, 1, QStringLiteral("RAZON SOCIAL             R.U.T.       INICIAL    DOCTO   F/VENCTO.   SALDO DEUDA     ABONO/PAGO         SALDO"));
    ImprimeEn(8, 1, iguales);

    CursorPropio partes(PathDatos, cliente ? QStringLiteral("Clientes") : QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    QHash<QString, QString> nombres;
    int linea = 9;
    qint64 suma = 0;
    // Covers the SaldoIni updates in the work table. It is confirmed after the last print call, so
    // an exception halfway leaves the starting balances as they were.
    TransaccionDatos tr(w.DatabaseName);
    for (w.First(); !w.Eof(); w.Next()) {
        // DistribuyePago sets "1" for a row paid in full and "2" for one paid in part; a row at
        // "0" took no payment and is left out.
        if (LeeMonto(w.FieldByName(QStringLiteral("SePago")).AsString()) <= 0)
            continue;
        const QString codigo = w.FieldByName(QStringLiteral("Codigo")).AsString();
        const QString codAux = w.FieldByName(QStringLiteral("CodAux")).AsString();
        // The control character keeps the two parts apart: without it, code "12" with auxiliary
        // "3" and code "1" with "23" would share a key.
        const QString llave = codigo + QChar(1) + codAux;
        // Each party is searched once per voucher. One not on file is remembered with an empty
        // name, so it is not searched again for its next invoice.
        if (!nombres.contains(llave))
            nombres.insert(llave, partes.tabla.FindKey({codigo, codAux})
                                      ? partes.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                                      : QString());
        const qint64 saldoIni = LeeMonto(w.FieldByName(QStringLiteral("SaldoIni")).AsString());
        const qint64 anticipo = LeeMonto(w.FieldByName(QStringLiteral("Anticipo")).AsString());
        qint64 saldo = saldoIni - anticipo;
        // A supplier's overpaid invoice shows 0, while a customer's shows the negative balance:
        // 1000 less 1200 prints 0 or -200.
        if (!cliente)
            saldo = std::max<qint64>(saldo, 0);
        ++linea;
        ImprimeEn(linea, 1, CorteComprobante(nombres.value(llave), 20));
        ImprimeEn(linea, 25, CorteComprobante(codigo.trimmed() + QLatin1Char(' ') + codAux.trimmed(), 14));
        ImprimeEn(linea, 40, CorteComprobante(w.FieldByName(QStringLiteral("Numero")).AsString(), 9));
        ImprimeEn(linea, 50, CorteComprobante(w.FieldByName(QStringLiteral("Operacion")).AsString(), 6));
        const QDate vence = w.FieldByName(QStringLiteral("FechaVct")).AsDate();
        ImprimeEn(linea, 57, vence.isValid() ? EscribeFechaCorta(vence) : QString());
        ImprimeEn(linea, 73, MontoComprobante(saldoIni));
        ImprimeEn(linea, 87, MontoComprobante(anticipo));
        ImprimeEn(linea, 102, MontoComprobante(saldo));
        suma += anticipo;
        // A later voucher of the same load starts from the new balance.
        const qint64 nuevo = LeeMonto(w.FieldByName(QStringLiteral("Saldo")).AsString());
        EscribeFila(w, false, [&] { w.FieldByName(QStringLiteral("SaldoIni")) = QString::number(nuevo); });
    }
    ImprimeEn(linea + 1, 1, iguales);
    ImprimeEn(linea + 2, 87, MontoComprobante(suma));
    ImprimeEn(linea + 4, 1, QString());
    tr.Confirma();
    return linea - 9;
}

}  // namespace

// Returns false, after a warning, when the port cannot be opened; nothing has been printed or
// changed in temporal by then.
bool ImprimeComprobantePago(TTable& temporal, bool cliente)
{
    QFile destino;
    if (!AbreArchivoPuerto(destino, ImpFacPto)) {
        Mensajes::Aviso(QStringLiteral("** ATENCION **\n\r\n\rLa impresora conectada en el Puerto: ") + ImpFacPto +
                        QStringLiteral(", no responde.") + QStringLiteral("\n\r") +
                        QStringLiteral("Asegurese de que la impresora esta conectada, y encendida."));
        return false;
    }
    QFile* anterior = ArchivoImpresora;
    // The global now points to a local object, so the guard below must put the former pointer back
    // on every exit, exceptions included, or later printing would write through a dangling
    // pointer.
    ArchivoImpresora = &destino;
    const auto fin = qScopeGuard([&] {
        destino.close();
        ArchivoImpresora = anterior;
    });
    // The position is shared by all printing and may be left over from an earlier job; positioned
    // printing has to start counting from the top of this page.
    LineaImpresora = 0;
    ColumnaImpresora = 0;
    CondensadoOn();
    ImprimeCuerpoComprobante(temporal, cliente);
    // Page feed and return to normal width still go through the global file, so they come before
    // the guard closes it.
    SaltoPagina();
    CondensadoOff();
    return true;
}
