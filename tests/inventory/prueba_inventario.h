// What the stock tests stand on: the demo installation with the inventory's
// screens registered, and articles written straight into the tables.
#pragma once

#include "accounts/compras.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/comandosinventario.h"
#include "platform/database.h"
#include "platform/table.h"
#include "reports/tablatrabajo.h"
#include "reports/tfpreparafile.h"
#include "support/entorno.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariantMap>

class PruebaInventario : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        RegistraComandosInventario();
        IVA = QStringLiteral("19");
        IntervaloRefresco = 1000;
    }

    // Writes a row of an item table (Inventario, InventCocina, BOD007 ...):
    // the fields given, over the row of that code when there is one.
    static void Articulo(const QString& tabla, const QString& codigo, const QVariantMap& campos)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        t.SetIndexFieldNames(QStringLiteral("Codigo"));
        const bool existe = t.FindKey({codigo});
        existe ? t.Edit() : t.Insert();
        t.FieldByName(QStringLiteral("Codigo")) = codigo;
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
        Dt1->TInventario.Refresh();
    }
    static void Articulo(const QString& codigo, const QVariantMap& campos)
    {
        Articulo(QStringLiteral("Inventario"), codigo, campos);
    }

    static QString Campo(const QString& tabla, const QString& codigo, const QString& campo)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        t.SetIndexFieldNames(QStringLiteral("Codigo"));
        return t.FindKey({codigo}) ? t.FieldByName(campo).AsString() : QStringLiteral("<no existe>");
    }
    static QString Campo(const QString& codigo, const QString& campo)
    {
        return Campo(QStringLiteral("Inventario"), codigo, campo);
    }

    static qint64 Filas(const QString& tabla)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        return t.RecordCount();
    }

    static bool ExisteTabla(const QString& tabla) { return CarpetaDatos::De(PathDatos).ExisteTabla(tabla); }

    // A supplier's invoice of one line of an article, posted as the purchase
    // screen posts it, dated on the clock's day.
    static void Compra(const QString& numero, const QString& codigo, const QString& cantidad, const QString& costo)
    {
        TablaTrabajo lineas(QString::fromLatin1(kDefinicionLineasCompra), QStringLiteral("Secuencia"));
        EscribeFila(lineas.tabla, true, [&] {
            lineas.tabla.FieldByName(QStringLiteral("Secuencia")) = 1;
            lineas.tabla.FieldByName(QStringLiteral("Codigo")) = codigo;
            lineas.tabla.FieldByName(QStringLiteral("Cantidad")) = cantidad;
            lineas.tabla.FieldByName(QStringLiteral("Costo")) = costo;
        });
        DocumentoCompra d;
        d.tipo = QStringLiteral("FAC");
        d.rut = QStringLiteral("76543210");
        d.numero = numero;
        d.fechaEmi = d.fechaVct = EscribeFechaCorta(RelojVenta::Hoy());
        CierreCnt.clear();
        ASSERT_EQ(RegistraCompra(d, lineas.tabla), ResultadoCompra::Grabada);
    }

    // The kardex listing of an article between two days as the preparer
    // leaves it: per row Concepto, EntUnidad, SalUnidad, SaldoUnid,
    // PrecioCmpa, EntMonto, SalMonto, SaldMonto and PrecioPP.
    static QList<QStringList> KardexListado(const QString& codigo, const QDate& desde, const QDate& hasta)
    {
        Parametro1 = EscribeFechaCorta(desde);
        Parametro2 = EscribeFechaCorta(hasta);
        Parametro12 = codigo;
        TFPreparaFile p(nullptr);
        p.ProcesaKardex();
        QList<QStringList> filas;
        TTable& t = *p.Temporal();
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList f;
            for (const char* c : {"Concepto", "EntUnidad", "SalUnidad", "SaldoUnid", "PrecioCmpa", "EntMonto", "SalMonto",
                                  "SaldMonto", "PrecioPP"})
                f << t.FieldByName(QLatin1String(c)).AsString().trimmed();
            filas << f;
        }
        return filas;
    }

    // A key as the user types it on a widget.
    static void Tecla(QWidget* w, int tecla, const QString& texto = {})
    {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w, &e);
    }
    static void Escribe(QWidget* w, const QString& texto)
    {
        for (QChar c : texto)
            Tecla(w, c.toUpper().unicode(), QString(c));
    }
};
