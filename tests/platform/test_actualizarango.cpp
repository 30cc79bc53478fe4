// Updates over a range: the rows changed are exactly the rows the range read
// of the same range and conditions walks, on whichever engine the run uses.
#include "platform/actualizarango.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QMap>
#include <QSet>
#include <functional>

namespace {

// The fixture holds one table of closed lines that the tests change through ActualizacionRango and
// then check through other objects: LecturaRango for the rows a range covers, TTable for the
// values stored. Rows are matched by a text key made of the four primary key fields.
class ActualizaRango : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        // Closed lines: a case-insensitive index on the branch, a date index.
        CreaTablaEnCarpeta(DirDatos(), "Lineas",
                           {{"Local", TFieldType::Texto, 4},
                            {"Mesa", TFieldType::Texto, 4},
                            {"Cierre", TFieldType::Entero, 0},
                            {"Linea", TFieldType::Entero, 0},
                            {"Folio", TFieldType::Texto, 10},
                            {"Fecha", TFieldType::Fecha, 0},
                            {"Monto", TFieldType::Flotante, 0},
                            {"Nota", TFieldType::Texto, 30}},
                           {"Local", "Mesa", "Cierre", "Linea"},
                           {{"LinSucursal", {"Local", "Mesa"}, false, true, false},
                            {"LinFecha", {"Fecha", "Local"}, false, false, false},
                            {"LinFolio", {"Folio"}, false, false, false}});
        TTable t;
        Abre(t);
        TransaccionDatos tr(DirDatos());
        // Numbers the rows 0 to 53: 18 per Local, 6 per Mesa, 2 per Cierre, 1 per Linea. So
        // b/2/2/1 is 36 + 6 + 2 + 0 = 44. Folio and Fecha derive from it, so reordering the loops
        // moves the stamped rows and can break the counts expected below.
        int i = 0;
        // "a" and "A" get the same Mesa, Cierre and Linea values, so the inserts rely on a primary
        // key that tells case apart.
        for (const char* local : {"a", "A", "b"})
            for (int mesa = 1; mesa <= 3; ++mesa)
                for (int cierre = 1; cierre <= 3; ++cierre)
                    for (int linea = 1; linea <= 2; ++linea, ++i) {
                        t.Insert();
                        t.FieldByName("Local") = local;
                        t.FieldByName("Mesa") = QString::number(mesa);
                        t.FieldByName("Cierre") = cierre;
                        t.FieldByName("Linea") = linea;
                        // One row in three is stamped, and a sale's two lines have consecutive
                        // numbers, so no sale has both lines stamped.
                        t.FieldByName("Folio") = (i % 3 == 0) ? "00000007" : "";
                        t.FieldByName("Fecha") = QDate(2024, 3, 1).addDays(i % 5);
                        t.FieldByName("Monto") = 1.5 * i;
                        t.Post();
                    }
        tr.Confirma();
    }

    void Abre(TTable& t)
    {
        t.DatabaseName = DirDatos();
        t.TableName = "Lineas";
        t.Open();
    }

    static QString Llave(TTable& t)
    {
        // Gives text such as "A/1/1/1". The overload for LecturaRango must keep the same fields
        // and order, or the sets compared below would not match.
        return QStringList{t.FieldByName("Local").AsString(), t.FieldByName("Mesa").AsString(),
                           t.FieldByName("Cierre").AsString(), t.FieldByName("Linea").AsString()}
            .join('/');
    }
    static QString Llave(LecturaRango& r)
    {
        return QStringList{r.FieldByName("Local").AsString(), r.FieldByName("Mesa").AsString(),
                           r.FieldByName("Cierre").AsString(), r.FieldByName("Linea").AsString()}
            .join('/');
    }

    // Every row's key with the value of a field.
    QMap<QString, QString> Filas(const char* campo)
    {
        // The key covers the whole primary key, so no two rows overwrite each other in the map.
        QMap<QString, QString> r;
        TTable t;
        Abre(t);
        for (t.First(); !t.Eof(); t.Next())
            r.insert(Llave(t), t.FieldByName(campo).AsString());
        return r;
    }
};

TEST_F(ActualizaRango, CambiaLasFilasQueLeeElRangoYDeshaceConLaTransaccion)
{
    // A bound may give fewer values than the index has fields, as "fechas" does at its lower end.
    // In "extremos" the bounds are whole keys, b/1/2 to b/3/1, which in key order span 12 rows
    // even though the last Cierre is lower than the first.
    struct Caso {
        const char* nombre;
        RangoIndice rango;
        QVector<CampoIgual> condiciones;
    } casos[] = {
        // One sale's lines still without a folio, as the count stamps them.
        {"venta", {"Local;Mesa;Cierre", {"b", "2", 2}, {"b", "2", 2}}, {{"Folio", QString()}}},
        {"extremos", {"Local;Mesa;Cierre", {"b", "1", 2}, {"b", "3", 1}}, {}},
        {"sin mayusculas", {"Local;Mesa", {"a"}, {"a"}}, {{"Cierre", 2}}},
        {"fechas", {"Fecha;Local", {QDate(2024, 3, 2)}, {QDate(2024, 3, 4), "a"}}, {{"Mesa", "1"}}},
        {"tabla entera", {"", {}, {}}, {{"Folio", "00000007"}}},
        {"vacio", {"Local;Mesa;Cierre", {"c"}, {"z"}}, {}},
    };
    // Read once for all the cases: each one undoes its update, so the next starts from these same
    // folios.
    const QMap<QString, QString> antes = Filas("Folio");
    ActualizacionRango lineas(DirDatos(), "Lineas");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The expected keys must be read before the update, since the update writes the field some
        // conditions test. After "venta" is stamped, a read for empty folios would no longer find
        // its row.
        QSet<QString> esperado;
        {
            LecturaRango r(DirDatos(), "Lineas", c.rango, c.condiciones);
            while (r.Siguiente())
                esperado.insert(Llave(r));
        }
        {
            TransaccionDatos tr(DirDatos());
            EXPECT_EQ(lineas.Actualiza(c.rango, {{"Folio", "00000099"}}, c.condiciones), esperado.size());
            // Read through a new TTable while the transaction is still open, so the update has to
            // be visible before it is confirmed.
            const QMap<QString, QString> despues = Filas("Folio");
            QSet<QString> cambiadas;
            // No row starts with folio 00000099, so that value marks the changed rows. The others
            // must keep their old folio, which catches an update that reaches too far.
            for (auto it = despues.cbegin(); it != despues.cend(); ++it)
                if (it.value() == "00000099")
                    cambiadas.insert(it.key());
                else
                    EXPECT_EQ(it.value(), antes.value(it.key())) << it.key().toStdString();
            EXPECT_EQ(cambiadas, esperado);
            tr.Deshace();
        }
        EXPECT_EQ(Filas("Folio"), antes);
    }
    // The sale has a line stamped before: the condition leaves it out.
    LecturaRango venta(DirDatos(), "Lineas", casos[0].rango, casos[0].condiciones);
    int n = 0;
    while (venta.Siguiente())
        ++n;
    EXPECT_EQ(n, 1);
}

TEST_F(ActualizaRango, GuardaComoUnaAsignacionYOtrosObjetosLoVen)
{
    TTable abierta;
    Abre(abierta);
    abierta.First();   // rows read ahead before the change
    // "A" sorts before "a" in the primary key, so the cursor starts on the first row of the range
    // updated next.
    ASSERT_EQ(Llave(abierta), "A/1/1/1");

    ActualizacionRango lineas(DirDatos(), "Lineas");
    // With both kinds of quote, a semicolon and a comment mark, this text comes back intact only
    // if it is handled as a value and not as part of a statement.
    const QString nota = "O'Higgins\"; DROP TABLE Lineas; --";
    EXPECT_EQ(lineas.Actualiza({"Local;Mesa", {"A", "1"}, {"A", "1"}},
                               {{"Fecha", QDate(2025, 12, 31)}, {"Monto", "12,5"}, {"Nota", nota}}),
              6);
    // Moves to A/1/1/2, one of the 6 updated rows (3 closings of 2 lines). The cursor was opened
    // before the update and must still show the new values.
    abierta.Next();
    EXPECT_EQ(abierta.FieldByName("Nota").AsString(), nota);
    // The amount was given as text with a decimal comma and has to arrive as a number.
    EXPECT_DOUBLE_EQ(abierta.FieldByName("Monto").AsFloat(), 12.5);
    EXPECT_EQ(abierta.FieldByName("Fecha").AsDate(), QDate(2025, 12, 31));
    // The date stored as dates are, so its index finds it.
    LecturaRango porFecha(DirDatos(), "Lineas", {"Fecha;Local", {QDate(2025, 12, 31)}, {QDate(2025, 12, 31)}});
    int n = 0;
    while (porFecha.Siguiente())
        ++n;
    // The set-up dates end on 5 March 2024, so this date can match only the rows just updated.
    EXPECT_EQ(n, 6);
    EXPECT_EQ(lineas.Actualiza({"Local;Mesa", {"A", "1"}, {"A", "1"}}, {}), 0);   // nothing to set
}

TEST_F(ActualizaRango, UnaLlaveRepetidaFallaYLaOperacionSigue)
{
    ActualizacionRango lineas(DirDatos(), "Lineas");
    {
        TransaccionDatos tr(DirDatos());
        try {
            // Both lines of a sale would become line 1.
            lineas.Actualiza({"Local;Mesa;Cierre", {"b", "1", 1}, {"b", "1", 1}}, {{"Linea", 1}});
            ADD_FAILURE() << "sin error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.tipo(), EDatabaseError::Tipo::LlaveDuplicada);
            EXPECT_EQ(e.mensaje(), "Llave duplicada en la tabla Lineas.");
        }
        // The failed update must leave the transaction usable and both lines in place, hence 2
        // rows here.
        EXPECT_EQ(lineas.Actualiza({"Local;Mesa;Cierre", {"b", "1", 1}, {"b", "1", 1}}, {{"Nota", "sigue"}}), 2);
        tr.Confirma();
    }
    const QMap<QString, QString> notas = Filas("Nota");
    EXPECT_EQ(notas.value("b/1/1/1"), "sigue");
    EXPECT_EQ(notas.value("b/1/1/2"), "sigue");

    // An unknown field to set, an unknown field in a condition, and an unknown table, which must
    // already fail in the constructor.
    for (const auto& intento : std::initializer_list<std::function<void()>>{
             [&] { lineas.Actualiza({"Local", {"b"}, {"b"}}, {{"NoExiste", 1}}); },
             [&] { lineas.Actualiza({"Local", {"b"}, {"b"}}, {{"Nota", "x"}}, {{"NoExiste", 1}}); },
             [&] { ActualizacionRango otra(DirDatos(), "NoExiste"); }}) {
        EXPECT_THROW(intento(), EDatabaseError);
    }
    // The second attempt aimed "x" at the rows of branch b, this one included; it must have
    // written nothing.
    EXPECT_EQ(Filas("Nota").value("b/2/1/1"), "");
}

}  // namespace
