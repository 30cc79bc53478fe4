// Range reads and grouped sums, checked against what a plain walk of the whole
// table reads (the same fixture, on whichever engine the run uses).
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formatos.h"
#include "platform/rango.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QMap>
#include <QSqlQuery>
#include <cmath>

namespace {

class Rango : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        // Charges: amounts as texts in every form stored data brings, a float
        // and an integer; a case-insensitive index on the customer.
        CreaTablaEnCarpeta(DirDatos(), "Cargos",
                           {{"Rut", TFieldType::Texto, 10},
                            {"Secuencia", TFieldType::Entero, 0},
                            {"Fecha", TFieldType::Fecha, 0},
                            {"Total", TFieldType::Texto, 15},
                            {"Monto", TFieldType::Flotante, 0},
                            {"Cant", TFieldType::Entero, 0},
                            {"Cajero", TFieldType::Texto, 6}},
                           {"Secuencia"},
                           {{"CarFecha", {"Fecha", "Rut", "Secuencia"}, false, false, false},
                            {"CarRut", {"Rut"}, false, true, false}});
    }

    static QString TextoMonto(int i)
    {
        static const QStringList formas = {"1200", "1.500", "-300", "99,99", " 45 ", "", "7x8,5", "0,29", "12,345", "abc",
                                           "007", "1234567890", "\t-12", "3ñ4"};
        return formas[i % formas.size()];
    }

    // n rows over days from 1 March 2024, several a day, customers A..E in both cases.
    void Llena(int n)
    {
        TTable t;
        t.DatabaseName = DirDatos();
        t.TableName = "Cargos";
        t.Open();
        TransaccionDatos tr(DirDatos());
        for (int i = 0; i < n; ++i) {
            t.Insert();
            const QChar letra = QChar(u'A' + i % 5);
            t.FieldByName("Rut") = (i % 3 == 0) ? QString(letra).toLower() : QString(letra);
            t.FieldByName("Secuencia") = i;
            t.FieldByName("Fecha") = QDate(2024, 3, 1).addDays(i / 7);
            t.FieldByName("Total") = TextoMonto(i);
            t.FieldByName("Monto") = 0.29 * (i % 11) + i;
            t.FieldByName("Cant") = i % 4;
            t.FieldByName("Cajero") = (i % 2) ? "C1" : "C2";
            t.Post();
        }
        tr.Confirma();
    }

    struct Esperado {
        double total0 = 0, total2 = 0, monto = 0, monto0 = 0, cant = 0;
        qint64 filas = 0;
    };

    // What walking every row gives, grouped by the stored Rut, for the rows
    // the condition takes.
    QMap<QString, Esperado> Referencia(const std::function<bool(TTable&)>& toma)
    {
        QMap<QString, Esperado> r;
        TTable t;
        t.DatabaseName = DirDatos();
        t.TableName = "Cargos";
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            if (!toma(t))
                continue;
            Esperado& e = r[t.FieldByName("Rut").AsString()];
            e.total0 += double(EnteroTexto(t.FieldByName("Total").AsString()));
            e.total2 += NumeroTexto(t.FieldByName("Total").AsString(), 2);
            e.monto += t.FieldByName("Monto").AsFloat();
            e.monto0 += double(EnteroTexto(t.FieldByName("Monto").AsString()));
            e.cant += t.FieldByName("Cant").AsFloat();
            ++e.filas;
        }
        return r;
    }

    static void Compara(const std::vector<GrupoSuma>& grupos, const QMap<QString, Esperado>& esperado)
    {
        ASSERT_EQ(int(grupos.size()), esperado.size());
        int i = 0;
        for (auto it = esperado.begin(); it != esperado.end(); ++it, ++i) {
            const GrupoSuma& g = grupos[size_t(i)];
            SCOPED_TRACE(it.key().toStdString());
            ASSERT_EQ(g.valores.size(), 1);
            EXPECT_EQ(g.valores[0].toString(), it.key());   // groups in ascending byte order
            ASSERT_EQ(g.sumas.size(), 5);
            EXPECT_EQ(g.sumas[0], it->total0);
            EXPECT_NEAR(g.sumas[1], it->total2, 1e-6);
            EXPECT_NEAR(g.sumas[2], it->monto, 1e-6);
            EXPECT_EQ(g.sumas[3], it->monto0);
            EXPECT_EQ(g.sumas[4], it->cant);
            EXPECT_EQ(g.filas, it->filas);
        }
    }

    const QVector<CampoSuma> sumas_{{"Total", 0}, {"Total", 2}, {"Monto"}, {"Monto", 0}, {"Cant"}};
};

TEST_F(Rango, UnTextoSeLeeComoLeenLosInformes)
{
    const QStringList textos = {"", "0", "12000", "-12000", "  -45", "1.234", "1.234,56", "12,3x4", ",5", "-,75",
                                "abc", "12-3", "0,29", "99,999", "007", "99999999999999999999", "3,", "1,2,3"};
    for (const QString& sep : {QStringLiteral(","), QStringLiteral(".")}) {
        const QChar anterior = Formato().SeparadorDecimal;
        Formato().SeparadorDecimal = sep[0];
        for (const QString& t : textos)
            for (int d : {0, 1, 2, 4}) {
                SCOPED_TRACE((t + " sep " + sep + " dec " + QString::number(d)).toStdString());
                const double esperado = d == 0 ? double(EnteroTexto(t)) : NumeroTexto(t, d);
                EXPECT_EQ(LeeNumeroTexto(t, sep[0], d), esperado);
            }
        Formato().SeparadorDecimal = anterior;
    }
}

TEST_F(Rango, SumasAgrupadasIgualesAlRecorrerLaTabla)
{
    Llena(400);
    const QString desde = "2024-03-10", hasta = "2024-04-20";
    // Both end days count; the key may be shorter than the index.
    Compara(SumaRango(DirDatos(), "Cargos", {"Fecha;Rut;Secuencia", {QDate(2024, 3, 10)}, {QDate(2024, 4, 20)}},
                      {"Rut"}, sumas_),
            Referencia([&](TTable& t) {
                const QString f = t.FieldByName("Fecha").Value().toString();
                return f >= desde && f <= hasta;
            }));
    // Open ends, and a further condition.
    Compara(SumaRango(DirDatos(), "Cargos", {"Fecha", {}, {QDate(2024, 3, 20)}}, {"Rut"}, sumas_,
                      {{"Cajero", "C1"}}),
            Referencia([&](TTable& t) {
                return t.FieldByName("Fecha").Value().toString() <= "2024-03-20" &&
                       t.FieldByName("Cajero").AsString() == "C1";
            }));
    Compara(SumaRango(DirDatos(), "Cargos", {"Fecha", {QDate(2024, 4, 1)}, {}}, {"Rut"}, sumas_),
            Referencia([&](TTable& t) { return t.FieldByName("Fecha").Value().toString() >= "2024-04-01"; }));
    // Two-field keys: from customer "B" of one day to customer "C" of another.
    Compara(SumaRango(DirDatos(), "Cargos", {"Fecha;Rut", {QDate(2024, 3, 5), "B"}, {QDate(2024, 3, 9), "C"}}, {"Rut"},
                      sumas_),
            Referencia([&](TTable& t) {
                const QString k = t.FieldByName("Fecha").Value().toString() + "|" + t.FieldByName("Rut").AsString();
                return k >= "2024-03-05|B" && k <= "2024-03-09|C";
            }));
    // Two group fields: every cashier and spelling of a customer once, in
    // ascending order of the first field, then the second.
    const auto dos = SumaRango(DirDatos(), "Cargos", {"Fecha", {}, {}}, {"Cajero", "Rut"}, {{"Cant"}});
    ASSERT_EQ(dos.size(), 20u);
    qint64 filas = 0;
    for (size_t i = 0; i < dos.size(); ++i) {
        filas += dos[i].filas;
        if (i > 0)
            EXPECT_LT(std::make_pair(dos[i - 1].valores[0].toString(), dos[i - 1].valores[1].toString()),
                      std::make_pair(dos[i].valores[0].toString(), dos[i].valores[1].toString()));
    }
    EXPECT_EQ(filas, 400);
}

TEST_F(Rango, SinGruposUnaSumaOVaciaSinFilas)
{
    Llena(60);
    const auto todo = SumaRango(DirDatos(), "Cargos", {"Fecha", {QDate(2024, 3, 1)}, {QDate(2024, 3, 3)}}, {},
                                {{"Cant"}});
    ASSERT_EQ(todo.size(), 1u);
    EXPECT_EQ(todo[0].filas, 21);   // 7 a day
    EXPECT_TRUE(todo[0].valores.isEmpty());
    EXPECT_TRUE(SumaRango(DirDatos(), "Cargos", {"Fecha", {QDate(2025, 1, 1)}, {QDate(2025, 1, 31)}}, {}, {{"Cant"}})
                    .empty());
    // A first day after the last: nothing, not an error.
    EXPECT_TRUE(SumaRango(DirDatos(), "Cargos", {"Fecha", {QDate(2024, 3, 5)}, {QDate(2024, 3, 2)}}, {"Rut"}, {})
                    .empty());
    // Counts by day: the group value is the stored date.
    const auto dias = SumaRango(DirDatos(), "Cargos", {"Fecha", {QDate(2024, 3, 2)}, {QDate(2024, 3, 3)}}, {"Fecha"}, {});
    ASSERT_EQ(dias.size(), 2u);
    EXPECT_EQ(dias[0].valores[0].toString(), "2024-03-02");
    EXPECT_EQ(dias[1].filas, 7);
    EXPECT_THROW(SumaRango(DirDatos(), "Cargos", {"Fecha", {}, {}}, {"NoExiste"}, {}), EDatabaseError);
}

// Which values have rows, as the case-insensitive index finds them, over
// more values than one statement takes.
TEST_F(Rango, ValoresConFilasComoLosEncuentraElIndice)
{
    Llena(60);
    QStringList buscados;
    for (int i = 0; i < 300; ++i)
        buscados << QStringLiteral("X%1").arg(i);
    buscados << "a" << "B" << "Z" << "b" << "a";
    EXPECT_EQ(ValoresConFilas(DirDatos(), "Cargos", "Rut", buscados), (QSet<QString>{"a", "B", "b"}));
    EXPECT_TRUE(ValoresConFilas(DirDatos(), "Cargos", "Rut", {"Q"}).isEmpty());
}

// On the server a grouped sum is planned for its own values and the session
// gets back its plans made once for any values, also after a failed sum and
// inside a transaction.
TEST_F(Rango, UnaSumaEnElServidorDevuelveElModoDePlanDeLaSesion)
{
    if (!PruebaEnServidor())
        GTEST_SKIP() << "only a server plans statements once for any values";
    Llena(30);
    CarpetaDatos& base = CarpetaDatos::De(DirDatos());
    const auto modo = [&base] {
        QSqlQuery q = base.Ejecuta(QStringLiteral("SHOW plan_cache_mode"));
        return q.next() ? q.value(0).toString() : QString();
    };
    EXPECT_EQ(modo(), "force_generic_plan");
    EXPECT_EQ(SumaRango(DirDatos(), "Cargos", {"Fecha", {}, {}}, {}, {{"Cant"}}).at(0).filas, 30);
    EXPECT_EQ(modo(), "force_generic_plan");
    EXPECT_THROW(SumaRango(DirDatos(), "Cargos", {"Fecha", {}, {}}, {"NoExiste"}, {}), EDatabaseError);
    EXPECT_EQ(modo(), "force_generic_plan");
    {
        TransaccionDatos tr(DirDatos());
        EXPECT_EQ(SumaRango(DirDatos(), "Cargos", {"Fecha", {QDate(2024, 3, 1)}, {QDate(2024, 3, 1)}}, {}, {}).at(0).filas,
                  7);
        tr.Confirma();
    }
    EXPECT_EQ(modo(), "force_generic_plan");
}

// The rows of some values of an indexed field (a waiter's orders' lines by
// their folios): more values than one statement takes, repeated ones and
// values without rows; a value brings its own rows only, not those the
// case-insensitive index holds equal.
TEST_F(Rango, SumaPorValoresSoloDeEsosValores)
{
    Llena(400);
    QStringList valores{"B", "a", "B"};
    for (int i = 0; i < 600; ++i)
        valores << QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0'));
    valores << "a";
    Compara(SumaPorValores(DirDatos(), "Cargos", "Rut", valores, {}, sumas_), Referencia([](TTable& t) {
                const QString rut = t.FieldByName("Rut").AsString();
                return rut == "B" || rut == "a";
            }));
    // Grouped further, each value's groups in order.
    const auto porCajero = SumaPorValores(DirDatos(), "Cargos", "Rut", {"c", "C"}, {"Cajero"}, {{"Cant"}});
    ASSERT_EQ(porCajero.size(), 4u);
    QStringList vistos;
    for (const GrupoSuma& g : porCajero)
        vistos << g.valores[0].toString() + "/" + g.valores[1].toString();
    EXPECT_EQ(vistos, QStringList({"C/C1", "C/C2", "c/C1", "c/C2"}));
    EXPECT_TRUE(SumaPorValores(DirDatos(), "Cargos", "Rut", {}, {}, {{"Cant"}}).empty());
}

TEST_F(Rango, LecturaRecorreSoloElRangoEnElOrdenDelIndice)
{
    // More rows in the range than one window, many equal in the index's first field.
    Llena(2100);
    QStringList esperado;
    {
        TTable t;
        t.DatabaseName = DirDatos();
        t.TableName = "Cargos";
        t.Open();
        t.SetIndexFieldNames("Fecha;Rut;Secuencia");
        for (t.First(); !t.Eof(); t.Next()) {
            const QString f = t.FieldByName("Fecha").Value().toString();
            if (f >= "2024-03-02" && f <= "2024-07-31")
                esperado << t.FieldByName("Secuencia").AsString();
        }
    }
    ASSERT_GT(esperado.size(), 600);
    LecturaRango r(DirDatos(), "Cargos", {"Fecha;Rut;Secuencia", {QDate(2024, 3, 2)}, {QDate(2024, 7, 31)}});
    QStringList leido;
    while (r.Siguiente())
        leido << r.FieldByName("Secuencia").AsString();
    EXPECT_EQ(leido, esperado);
    EXPECT_FALSE(r.Siguiente());
    EXPECT_EQ(r.FieldByName("Rut").AsString(), "");   // past the end: no row

    // A case-insensitive index: its range takes both cases, as its order does.
    LecturaRango sinMayusculas(DirDatos(), "Cargos", {"Rut", {"b"}, {"C"}}, {{"Fecha", QDate(2024, 3, 1)}});
    QStringList ruts;
    while (sinMayusculas.Siguiente())
        ruts << sinMayusculas.FieldByName("Rut").AsString();
    ruts.sort();
    // 1 March holds a, B, C, d, E, A, b.
    EXPECT_EQ(ruts, (QStringList{"B", "C", "b"}));
}

// A range whose ends share their first fields (a month as year and month,
// from itself to itself) over more rows than a window: every row of that
// month once, in index order, none of the months around it; a walk of a few
// fields reads those and refuses the others.
TEST_F(Rango, UnMesFijoSeRecorreYSumaCompletoConLosCamposElegidos)
{
    CreaTablaEnCarpeta(DirDatos(), "Meses",
                       {{"Ano", TFieldType::Texto, 4},
                        {"Mes", TFieldType::Texto, 2},
                        {"Sec", TFieldType::Entero, 0},
                        {"Nombre", TFieldType::Texto, 20},
                        {"Total", TFieldType::Texto, 10}},
                       {"Sec"}, {{"AnoMes", {"Ano", "Mes"}, false, true, false}});
    TTable t;
    t.DatabaseName = DirDatos();
    t.TableName = "Meses";
    t.Open();
    struct Mes {
        const char *ano, *mes;
        int filas;
    };
    const Mes meses[] = {{"2024", "3", 700}, {"2024", "2", 40}, {"2024", "4", 40}, {"2023", "3", 40}, {"2024", "30", 40}};
    qint64 sec = 0, totalMarzo = 0;
    QStringList esperado;
    {
        TransaccionDatos tr(DirDatos());
        for (int vuelta = 0; vuelta < 2; ++vuelta)   // the month's rows interleaved with the others'
            for (const Mes& m : meses)
                for (int i = 0; i < m.filas / 2; ++i) {
                    t.Insert();
                    t.FieldByName("Ano") = m.ano;
                    t.FieldByName("Mes") = m.mes;
                    t.FieldByName("Sec") = ++sec;
                    t.FieldByName("Nombre") = QStringLiteral("n%1").arg(sec);
                    t.FieldByName("Total") = QString::number(sec % 7 * 100);
                    t.Post();
                    if (QLatin1String(m.ano) == QLatin1String("2024") && QLatin1String(m.mes) == QLatin1String("3")) {
                        esperado << QString::number(sec);
                        totalMarzo += sec % 7 * 100;
                    }
                }
        tr.Confirma();
    }
    LecturaRango r(DirDatos(), "Meses", {"Ano;Mes", {"2024", "3"}, {"2024", "3"}}, {}, {"Sec", "Total"});
    QStringList leido;
    while (r.Siguiente()) {
        leido << r.FieldByName("Sec").AsString();
        EXPECT_EQ(r.FieldByName("Mes").AsString(), "3");   // an index field is always read
        if (leido.size() == 1) {
            EXPECT_THROW(r.FieldByName("Nombre"), EDatabaseError);
        }
    }
    EXPECT_EQ(leido, esperado);

    const auto suma = SumaRango(DirDatos(), "Meses", {"Ano;Mes", {"2024", "3"}, {"2024", "3"}}, {}, {{"Total", 0}});
    ASSERT_EQ(suma.size(), 1u);
    EXPECT_EQ(suma[0].filas, 700);
    EXPECT_EQ(suma[0].sumas[0], double(totalMarzo));
    // From one month to another of the same year: the fixed year and a range of months.
    const auto meses24 = SumaRango(DirDatos(), "Meses", {"Ano;Mes", {"2024", "2"}, {"2024", "3"}}, {"Mes"}, {});
    ASSERT_EQ(meses24.size(), 2u);
    EXPECT_EQ(meses24[0].filas, 40);
    EXPECT_EQ(meses24[1].filas, 700);

    // The spellings of the month a year holds, in the index's order; within a
    // range of months; none for a year without rows; an index left no free field.
    const auto distintos = [this](const RangoIndice& r) {
        QStringList v;
        for (const QVariant& m : ValoresDistintos(DirDatos(), "Meses", r))
            v << m.toString();
        return v;
    };
    EXPECT_EQ(distintos({"Ano;Mes", {"2024"}, {"2024"}}), (QStringList{"2", "3", "30", "4"}));
    EXPECT_EQ(distintos({"Ano;Mes", {"2023"}, {"2023"}}), (QStringList{"3"}));
    EXPECT_EQ(distintos({"Ano;Mes", {"2024", "3"}, {"2024", "4"}}), (QStringList{"3", "30", "4"}));
    EXPECT_TRUE(distintos({"Ano;Mes", {"2025"}, {"2025"}}).isEmpty());
    EXPECT_EQ(distintos({"Ano;Mes", {}, {}}), (QStringList{"2023", "2024"}));
    EXPECT_THROW(ValoresDistintos(DirDatos(), "Meses", {"Ano;Mes", {"2024", "3"}, {"2024", "3"}}), EDatabaseError);
}

}  // namespace
