// The demo installation with every subsystem's screens registered, as the
// program starts, and readings of where a sale leaves its marks.
#pragma once

#include "cash/comandoscaja.h"
#include "core/comandos.h"
#include "core/comandosnucleo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "directsale/comandosventadirecta.h"
#include "payment/comandospago.h"
#include "payment/tfpagopub.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "tableservice/comandosmesas.h"

#include <QProcess>
#include <map>

// Fixture for tests that follow a sale across subsystems. Its helpers open a table of their own on
// each call, so they read what is stored without moving the cursors the screens share. Most take
// an optional data path, to read another installation's tables.
class PruebaCamino : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        RegistraComandosNucleo();
        RegistraComandosCaja();
        RegistraComandosMesas();
        RegistraComandosPago();
        RegistraComandosVentaDirecta();
    }
    // The command registry outlives the fixture, so each command is taken out before the base is
    // torn down; otherwise the next test would start with them already registered.
    void TearDown() override
    {
        for (const QString& c : Comandos::Registrados())
            Comandos::Quita(c);
        PruebaInstalada::TearDown();
    }

    // The demo cashier's register (3) open today.
    static void AbreCajaCamino()
    {
        // The row uses the system's date, not a fixed one, and register 3 is the one CampoCaja
        // reads by default. Nothing is stored until Post.
        TTable c;
        AbreTabla(&c, QStringLiteral("Caja"), PathDatos, 0);
        c.Insert();
        c.FieldByName(QStringLiteral("Caja")) = QStringLiteral("3");
        c.FieldByName(QStringLiteral("Fecha")) = QDate::currentDate();
        c.FieldByName(QStringLiteral("Hora")) = QStringLiteral("08:00:00");
        c.FieldByName(QStringLiteral("Cajero")) = QStringLiteral("3");
        c.Post();
    }

    // Stock of every article, in detail units.
    using Existencias = std::map<QString, double>;
    // Meant to be taken before and after a sale and compared. The map is keyed by article code, so
    // if a code had several rows the last one read would count.
    static Existencias LeeExistencias(const QString& datos = PathDatos)
    {
        TTable t;
        AbreTabla(&t, QStringLiteral("Inventario"), datos, 0);
        Existencias r;
        for (t.First(); !t.Eof(); t.Next())
            r[t.FieldByName(QStringLiteral("Codigo")).AsString()] = t.FieldByName(QStringLiteral("EquivDet")).AsFloat();
        return r;
    }
    // What the kardex took out of an article.
    static double SalidasKardex(const QString& articulo, const QString& datos = PathDatos)
    {
        // Adds up SalUnidad over the whole table, with no limit by date, so earlier movements
        // count too: outputs of 2 and 1.5 give 3.5. An article without movements gives 0.
        TTable k;
        AbreTabla(&k, QStringLiteral("Kardex"), datos, 0);
        double r = 0;
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName(QStringLiteral("Codigo")).AsString() == articulo)
                r += k.FieldByName(QStringLiteral("SalUnidad")).AsFloat();
        return r;
    }
    static QString Parametro(const QString& campo, const QString& datos = PathDatos)
    {
        TTable t;
        AbreTabla(&t, QStringLiteral("PGenerales"), datos, 0);
        // The general parameters are read from the first row only.
        t.First();
        return t.FieldByName(campo).AsString();
    }
    static int Cuenta(const QString& tabla, const QString& indice = {}, const QVariantList& valores = {},
                      const QString& datos = PathDatos)
    {
        TTable t;
        AbreTabla(&t, tabla, datos, 0);
        // Without an index the values are ignored and the whole table is counted. With one, the
        // index is set before the range, because the values are matched to its fields in order.
        if (!indice.isEmpty()) {
            t.SetIndexFieldNames(indice);
            t.SetRange(valores);
        }
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            ++n;
        return n;
    }
    static QString Campo(const QString& tabla, const QString& indice, const QVariantList& valores, const QString& campo)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        t.SetIndexFieldNames(indice);
        // The marker for a missing row keeps it apart from a row whose field is empty.
        return t.FindKey(valores) ? t.FieldByName(campo).AsString() : QStringLiteral("<no existe>");
    }
    static QString CampoCaja(const QString& campo, const QString& caja = QStringLiteral("3"))
    {
        // Only the first of the three key fields is given, so the match is on the register alone.
        // With several openings of one register, the caller cannot choose which is read.
        return Campo(QStringLiteral("Caja"), QStringLiteral("Caja;Fecha;Hora"), {caja}, campo);
    }
    static QString EstadoMesa(const QString& mesa, const QString& salon = QStringLiteral("1"),
                              const QString& datos = PathDatos)
    {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), datos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        // The key goes room first and then table, the reverse of the parameters. "?" means that
        // there is no such table.
        return m.FindKey({salon, mesa}) ? m.FieldByName(QStringLiteral("Abierta")).AsString() : QStringLiteral("?");
    }
    // "Pagos Multiples" on the payment screen: half of what it asks in cash,
    // the rest on a credit card, then Enter.
    static void PagaMitadEfectivoMitadTarjeta(TFPagoPub& p)
    {
        p.BitPnMult->click();
        // Read after the click that opens the multiple payment panel, since the total is taken
        // from that panel's label.
        const qint64 total = EnteroTexto(p.stTotMlt->text());
        p.SeleccionaCelda(QStringLiteral("1"));
        // The amount is entered digit by digit, as on the keypad, into the cell chosen just
        // before: "1" for cash and "3" for the card.
        for (QChar c : QString::number(total / 2))
            p.CargaNumero(c.digitValue());
        p.SeleccionaCelda(QStringLiteral("3"));
        // The card takes the remainder rather than a second half, so an odd total still adds up:
        // 9991 splits into 4995 and 4996.
        for (QChar c : QString::number(total - total / 2))
            p.CargaNumero(c.digitValue());
        p.BitBtnEnterClick();
    }
    // xmllint's verdict on a file: empty when well-formed.
    static QString Xmllint(const QString& ruta)
    {
        QProcess p;
        // With --noout the document itself is not printed, leaving only the errors. It checks that
        // the XML is well formed, not that it follows a schema.
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), ruta});
        // Also false when the program could not be started, so a machine without xmllint gets this
        // text and not an empty verdict.
        if (!p.waitForFinished(20000))
            return QStringLiteral("xmllint no termino");
        return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
    }
};
