// What the accounts tests stand on: an installation, rows written straight into
// the data folder, the clock and the URL opener given back after each test.
#pragma once

#include "core/globales.h"
#include "core/relojventa.h"
#include "platform/enlaces.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDate>
#include <QVariant>
#include <map>

class PruebaCuentas : public PruebaInstalada {
protected:
    void TearDown() override
    {
        RelojVenta::Restablece();
        Enlaces::FijaAbridor({});
        PruebaInstalada::TearDown();
    }

    // Inserts or (key found) changes a row of a data-folder table.
    static void Fila(const QString& tabla, const QString& indice, const QVariantList& llave,
                     const std::map<QString, QVariant>& valores)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.SetIndexFieldNames(indice);
        t.FindKey(llave) ? t.Edit() : t.Insert();
        for (const auto& [campo, valor] : valores)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }

    static void Vacia(const QString& tabla)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        for (t.First(); !t.Eof();)
            t.Delete();
    }

    // A field of the row with that key; "<sin fila>" when there is none.
    static QString Campo(const QString& tabla, const QString& indice, const QVariantList& llave, const QString& campo)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.SetIndexFieldNames(indice);
        return t.FindKey(llave) ? t.FieldByName(campo).AsString() : QStringLiteral("<sin fila>");
    }

    static void Parte(const QString& tabla, const QString& codigo, const QString& codAux, const QString& nombre,
                      std::map<QString, QVariant> otros = {})
    {
        otros["Codigo"] = codigo;
        otros["CodAux"] = codAux;
        otros["Nombre"] = nombre;
        Fila(tabla, QStringLiteral("Codigo;CodAux"), {codigo, codAux}, otros);
    }

    static void Documento(const QString& rut, const QString& codAux, const QString& numero, const QDate& emision,
                          double total, double saldo, const QString& clienProve)
    {
        Fila(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"), {"FAC", rut, codAux, numero},
             {{"TipoDoc", "FAC"}, {"Rut", rut}, {"CodAux", codAux}, {"Numero", numero}, {"FechaEmi", emision},
              {"Total", total}, {"Saldo", saldo}, {"ClienProve", clienProve}});
    }
};
