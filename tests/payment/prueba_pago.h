// A table ready to be charged on the demo installation: table 1/05 open with
// folio 00000077, the receipt counter at 1234, the issuer's data, and a folder
// for the electronic documents.
#pragma once

#include "core/cierre.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/cierrepago.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTime>
#include <map>

// Leaves one restaurant table ready to be charged and offers helpers to write and read the
// database directly. The set-up fills the globals that the payment code shares, fixes the clock,
// and stores the general parameters, the issuer, an open cash register and the open table. Fila is
// the common way to write a row and Mesa goes through it, while Linea inserts order lines; Cuenta,
// Campo and Parametro open a table of their own to check results. SalonActual and MesaActual must
// be set before Mesa or Linea is called, because both take the key from them. The tear-down
// removes the payment hook and the fixed clock, which would otherwise reach the next test.
class PruebaPago : public PruebaInstalada {
protected:
    void SetUp() override
    {
        // Comes before anything else because Raiz() and the tables used below belong to the
        // prepared installation.
        PruebaInstalada::SetUp();
        SalonActual = QStringLiteral("1");
        MesaActual = QStringLiteral("05");
        CajaActual = QStringLiteral("3");
        nDecimales = 0;
        IVA = QStringLiteral("19");
        Campo2 = QStringLiteral("0");
        MaxDescto = QStringLiteral("20");
        PorcentajePropina = 0;
        EmiteBolFi = QStringLiteral("0");
        ManejaObs = QStringLiteral("0");
        GabetaPto.clear();
        carpetaDte_ = Raiz() + QStringLiteral("/dte");
        QDir().mkpath(carpetaDte_);
        // Both ports hold a folder here, and the electronic documents are written inside it, for
        // example B1234.XML.
        ImpBolPto = ImpFacPto = carpetaDte_;
        // The clock says 8 March at 21:30 while FechaApta, stored below, is 7 March. The two dates
        // differ, so a test can tell which one a result was taken from.
        RelojVenta::FijaHoy([] { return QDate(2024, 3, 8); });
        RelojVenta::FijaAhora([] { return QTime(21, 30, 0); });

        // The empty key makes Fila edit the first row, which suits a table used as a single
        // record.
        Fila(QStringLiteral("PGenerales"), {},
             {{"FechaApta", QDate(2024, 3, 7)}, {"Boleta", 1234}, {"Factura", 50}, {"IVA", "19"},
              {"FolioVtaDta", "00000012"}, {"FolioDelivery", "00000020"}, {"D5", "5"}, {"D10", "10"},
              {"D15", "15"}, {"D20", "20"}, {"D25", "25"}, {"D30", "30"}});
        Fila(QStringLiteral("DatosEmpresa"), {},
             {{"Codigo", "76123456"}, {"Digito", "7"}, {"Nombre", "Sabores & Co"}, {"GiroEmp", "Restaurante"},
              {"CodActEco", "561000"}, {"Direccion", "Av. Uno 100"}, {"Comuna", "Providencia"},
              {"Ciudad", "Santiago"}});
        // The cashier's register is open: a sale's money goes only there.
        Fila(QStringLiteral("Caja"), {QStringLiteral("Caja;Fecha;Hora"), {QStringLiteral("3")}},
             {{"Caja", "3"}, {"Cajero", "3"}, {"Fecha", QDate(2024, 3, 7)}, {"Hora", "10:00:00"}, {"VentaDia", 0}});
        // The folio stored here must equal FolioVenta, set below; a close whose folio differs from
        // the table's is refused with ECierreVenta.
        Mesa({{"Abierta", "1"}, {"FolioCierre", "00000077"}, {"Descto", "0"}, {"DesctoPesos", "0"}});
        // Removes order lines already stored for this table, so a test counts only the lines it
        // adds.
        BorraComandaMesa(SalonActual, MesaActual);
        TipoVentaPago = QStringLiteral("3");
        FolioVenta = QStringLiteral("00000077");
        CuentaSeparada = QStringLiteral("0");
        Parametro24 = QStringLiteral("1");
        DataSetInforme = nullptr;
        TablaActual = nullptr;
    }

    void TearDown() override
    {
        // An empty function takes out the hook. One left in place could throw or stop inside a
        // later test's close.
        CierrePago::FijaGancho({});
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    // Edits the first row of a table (or the row the key finds), or inserts it.
    static void Fila(const QString& tabla, const std::pair<QString, QVariantList>& llave,
                     const std::map<QString, QVariant>& valores)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        bool hay;
        // Without index fields there is nothing to search by, so the first row is the target, and
        // an empty table leads to an insert. With a key, only a row that FindKey finds is edited.
        if (llave.first.isEmpty()) {
            t.First();
            hay = !t.IsEmpty();
        } else {
            t.SetIndexFieldNames(llave.first);
            hay = t.FindKey(llave.second);
        }
        // An edit changes only the fields named in valores and leaves the others as stored; an
        // insert starts a new row.
        hay ? t.Edit() : t.Insert();
        for (const auto& [campo, valor] : valores)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }

    static void Mesa(const std::map<QString, QVariant>& valores)
    {
        // Salon and Codigo are set last, so a caller cannot move the row to another table by
        // naming them in valores.
        auto v = valores;
        v["Salon"] = SalonActual;
        v["Codigo"] = MesaActual;
        Fila(QStringLiteral("Mesas"), {QStringLiteral("Salon;Codigo"), {SalonActual, MesaActual}}, v);
    }

    // An open line of table 1/05.
    static void Linea(const QString& codigo, qint64 secuencia, const QString& cantidad, int precio,
                      const QString& descrip = {})
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
        c.Insert();
        // The total follows from quantity and price: "2" at 6000 gives 12000. The quantity is text
        // and may carry a decimal comma.
        const double total = NumeroTexto(cantidad, 3) * precio;
        const std::map<QString, QVariant> v{
            {"Salon", SalonActual},   {"Numero", MesaActual},
            {"Codigo", codigo},       {"CodOriginal", codigo},
            {"Secuencia", secuencia}, {"Cantidad", cantidad},
            {"Precio", QString::number(precio)}, {"Total", TextoNumero(total)},
            {"TipoVenta", "3"},       {"NCierre", 1},
            {"Menu", "2"},            {"Descrip", QVariant(descrip.isEmpty() ? codigo : descrip)}};
        for (const auto& [campo, valor] : v)
            c.FieldByName(campo).SetValue(valor);
        c.Post();
    }

    // Rows of a table whose leading index fields equal the values.
    static int Cuenta(const QString& tabla, const QString& indice = {}, const QVariantList& valores = {})
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        // With no index the whole table is counted; otherwise the range limits the loop to rows
        // that match the values given.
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
        // The marker tells a missing row apart from a row whose field is empty, which a plain
        // empty string could not do.
        return t.FindKey(valores) ? t.FieldByName(campo).AsString() : QStringLiteral("<no existe>");
    }

    static QString Parametro(const QString& campo)
    {
        TTable t;
        AbreTabla(&t, QStringLiteral("PGenerales"), PathDatos, 0);
        t.First();
        return t.FieldByName(campo).AsString();
    }

    // xmllint's verdict on a file: empty when well-formed.
    static QString Xmllint(const QString& ruta)
    {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), ruta});
        // waitForFinished also returns false when the program could not be started, so a machine
        // without xmllint gives this text after no wait at all.
        if (!p.waitForFinished(20000))
            return QStringLiteral("xmllint no termino");
        return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
    }

    QString carpetaDte_;
};
