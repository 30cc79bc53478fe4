// Stored documents for the document screens: headers in Facturas, lines in
// DetFact, layouts in Formatos, and the printer ports pointed at files of the
// test folder.
#pragma once

#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_pago.h"

#include <QFile>
#include <vector>

// Prepares stored documents and a scripted interface for tests that drive the document screens.
// The set-up first builds the payable table of PruebaPago, then gives each printer port a file of
// its own and switches on scripted forms and messages; the tear-down undoes that in reverse. The
// static helpers write rows through Fila, so they edit a row whose key exists and insert it
// otherwise, and Existencia and Archivo read back what the tested code left. Call them only after
// SetUp, since the tables they open come from the installation it prepares.
class PruebaDocumentos : public PruebaPago {
protected:
    void SetUp() override
    {
        // Must run first: it points ImpFacPto and ImpBolPto at the folder for electronic
        // documents, and the next lines replace that with files.
        PruebaPago::SetUp();
        ImpFacPto = Raiz() + QStringLiteral("/factura.prn");
        ImpBolPto = Raiz() + QStringLiteral("/boleta.prn");
        ImpValPto = Raiz() + QStringLiteral("/vales.prn");
        BolxDefecto = QStringLiteral("BOL");
        BolTotDeta = QStringLiteral("1");
        CondicionVenta.clear();
        Formas::ActivaGuion(true);
        Mensajes::ActivaGuion(true);
        Formas::LimpiaGuion();
        Mensajes::LimpiaGuion();
    }
    void TearDown() override
    {
        // Scripts and recorded texts are global state, so they are emptied and switched off here
        // before the base class takes the installation down.
        Formas::LimpiaGuion();
        Formas::ActivaGuion(false);
        Mensajes::LimpiaGuion();
        Mensajes::ActivaGuion(false);
        PruebaPago::TearDown();
    }

    struct Item {
        const char* tipoCol;
        int secuencia, fila, columna, largo;
    };
    // Replaces a layout's items.
    static void Formato(const QString& codigo, const std::vector<Item>& items)
    {
        TTable f;
        AbreTabla(&f, QStringLiteral("Formatos"), PathDatos, 0);
        f.SetRange({codigo});
        // Goes back to First after each Delete until the range is empty, so the loop does not
        // depend on where Delete leaves the cursor.
        for (f.First(); !f.IsEmpty(); f.First())
            f.Delete();
        f.SetRange({});
        for (const Item& i : items) {
            f.Insert();
            f.FieldByName(QStringLiteral("Codigo")) = codigo;
            f.FieldByName(QStringLiteral("TipoCol")) = QLatin1String(i.tipoCol);
            f.FieldByName(QStringLiteral("Secuencia")) = i.secuencia;
            f.FieldByName(QStringLiteral("Fila")) = i.fila;
            f.FieldByName(QStringLiteral("Columna")) = i.columna;
            f.FieldByName(QStringLiteral("Largo")) = i.largo;
            f.Post();
        }
    }

    static void Documento(const QString& tipo, const QString& rut, const QString& numero,
                          const std::map<QString, QVariant>& otros = {}, const QString& clienProve = "CLI",
                          const QString& codAux = {})
    {
        // The key fields are written over the copy, so an entry of the same name in otros loses to
        // the parameter. Only FechaEmi works the other way round: 7 March 2024 is used when the
        // caller gives none. A second call for the same key therefore sets that date again but
        // keeps fields it does not name, such as Total.
        auto v = otros;
        v["TipoDoc"] = tipo;
        v["Rut"] = rut;
        v["CodAux"] = codAux;
        v["Numero"] = numero;
        v["ClienProve"] = clienProve;
        if (!v.count("FechaEmi"))
            v["FechaEmi"] = QDate(2024, 3, 7);
        Fila(QStringLiteral("Facturas"), {QStringLiteral("TipoDoc;Rut;CodAux;Numero"), {tipo, rut, codAux, numero}}, v);
    }

    static void LineaDoc(const QString& tipo, const QString& rut, const QString& numero, int secuencia,
                         const QString& codigo, const QString& descrip, double cantidad, double precio,
                         const QString& campo1 = {})
    {
        // The line total is derived, not passed: 3 units at 5000 store 15000 in TotalLinDe.
        Fila(QStringLiteral("DetFact"),
             {QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"), {tipo, rut, QString(), numero, secuencia}},
             {{"TipoDoc", tipo}, {"Rut", rut}, {"CodAux", QString()}, {"Numero", numero}, {"Secuencia", secuencia},
              {"Codigo", codigo}, {"Descrip", descrip}, {"Cantidad", cantidad}, {"PUnitario", precio},
              {"TotalLinDe", cantidad * precio}, {"Campo1", campo1}});
    }

    static void Cliente(const QString& codigo, const QString& nombre)
    {
        Fila(QStringLiteral("Clientes"), {QStringLiteral("Codigo;CodAux"), {codigo, QString()}},
             {{"Codigo", codigo}, {"Digito", "1"}, {"Nombre", nombre}, {"Giro", "Eventos"},
              {"Direccion1", "Calle 1"}, {"Comuna", "Nunoa"}, {"Ciudad", "Santiago"}});
    }

    static void Stock(const QString& codigo, double existencia)
    {
        Fila(QStringLiteral("Inventario"), {QStringLiteral("Codigo"), {codigo}}, {{"ExistAct", existencia}});
    }

    static double Existencia(const QString& codigo)
    {
        return NumeroTexto(Campo(QStringLiteral("Inventario"), QStringLiteral("Codigo"), {codigo},
                                 QStringLiteral("ExistAct")), 3);
    }

    static QByteArray Archivo(const QString& ruta)
    {
        QFile f(ruta);
        // A file that cannot be opened gives the same empty array as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
