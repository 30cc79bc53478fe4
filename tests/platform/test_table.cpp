#include "platform/database.h"
#include "platform/table.h"
#include "platform/formatos.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSet>
#include <QThread>
#include <csignal>
#include <sqlite3.h>

namespace {

// Runs statements on the folder's database through a connection of its own,
// as another station does: its commits are not this program's writes.
void OtraEstacion(const QString& carpeta, const QStringList& sentencias)
{
    QString error;
    ASSERT_TRUE(OtraEstacionEjecuta(carpeta, sentencias, &error)) << error.toStdString();
}

class Tabla : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        CreaLineas();
    }

    void CreaLineas()
    {
        // Comanda-like: a key of three fields, a secondary index by name that
        // ignores case, and one descending.
        CreaTablaEnCarpeta(DirDatos(), "Lineas",
                           {{"Salon", TFieldType::Texto, 3},
                            {"Numero", TFieldType::Texto, 3},
                            {"Secuencia", TFieldType::Entero, 0},
                            {"Nombre", TFieldType::Texto, 30},
                            {"Precio", TFieldType::Flotante, 0},
                            {"Fecha", TFieldType::Fecha, 0},
                            {"Hora", TFieldType::Hora, 0},
                            {"Listo", TFieldType::Logico, 0}},
                           {"Salon", "Numero", "Secuencia"},
                           {{"Nombre", {"Nombre"}, false, true, false}, {"Precios", {"Precio"}, true, false, false}});
    }

    void Abre(TTable& t, const QString& nombre = "Lineas")
    {
        t.DatabaseName = DirDatos();
        t.TableName = nombre;
        t.Open();
    }

    static void Agrega(TTable& t, const QString& salon, const QString& numero, int sec, const QString& nombre,
                       double precio = 0)
    {
        t.Insert();
        t.FieldByName("Salon") = salon;
        t.FieldByName("Numero") = numero;
        t.FieldByName("Secuencia") = sec;
        t.FieldByName("Nombre") = nombre;
        t.FieldByName("Precio") = precio;
        t.Post();
    }

    static QStringList Recorre(TTable& t, const QString& campo)
    {
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            r << t.FieldByName(campo).AsString();
        return r;
    }

    static QStringList RecorreAtras(TTable& t, const QString& campo)
    {
        QStringList r;
        for (t.Last(); !t.Bof(); t.Prior())
            r << t.FieldByName(campo).AsString();
        return r;
    }
};

TEST_F(Tabla, NavegaEnElOrdenDelIndiceElegido)
{
    TTable t;
    Abre(t);
    EXPECT_TRUE(t.Eof() && t.Bof() && t.IsEmpty());
    Agrega(t, "1", "2", 1, "churrasco", 5000);
    Agrega(t, "1", "1", 2, "Agua", 1000);
    Agrega(t, "1", "1", 1, "bebida", 1500);
    Agrega(t, "2", "1", 1, "Cafe", 1200);

    EXPECT_EQ(Recorre(t, "Nombre"), (QStringList{"bebida", "Agua", "churrasco", "Cafe"}));
    EXPECT_EQ(RecorreAtras(t, "Nombre"), (QStringList{"Cafe", "churrasco", "Agua", "bebida"}));

    t.SetIndexFieldNames("Nombre");   // case does not count in this index
    EXPECT_EQ(Recorre(t, "Nombre"), (QStringList{"Agua", "bebida", "Cafe", "churrasco"}));

    t.SetIndexFieldNames("Precio");   // descending
    EXPECT_EQ(Recorre(t, "Nombre"), (QStringList{"churrasco", "bebida", "Cafe", "Agua"}));
    EXPECT_EQ(t.RecordCount(), 4);
}

TEST_F(Tabla, UnRecorridoLargoVeCadaFilaUnaVezEnAmbosSentidos)
{
    TTable t;
    Abre(t);
    {
        TransaccionDatos tr(DirDatos());
        for (int i = 0; i < 3000; ++i)
            Agrega(t, "1", QString::number(i % 7), i, QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')));
        tr.Confirma();
    }
    QStringList adelante = Recorre(t, "Secuencia");
    QStringList atras = RecorreAtras(t, "Secuencia");
    ASSERT_EQ(adelante.size(), 3000);
    std::reverse(atras.begin(), atras.end());
    EXPECT_EQ(adelante, atras);
    EXPECT_EQ(QSet<QString>(adelante.begin(), adelante.end()).size(), 3000);

    // Next past the end keeps the last row current.
    t.Last();
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("Numero").AsString(), "6");
}

TEST_F(Tabla, FindKeyCompletaParcialYCercana)
{
    TTable t;
    Abre(t);
    Agrega(t, "1", "5", 1, "a");
    Agrega(t, "1", "5", 2, "b");
    Agrega(t, "1", "7", 1, "c");
    Agrega(t, "3", "1", 1, "d");

    EXPECT_TRUE(t.FindKey({"1", "5", 2}));
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "b");
    EXPECT_TRUE(t.FindKey({"1", "7"}));   // the first fields of the key
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "c");
    t.Next();
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "d");

    EXPECT_FALSE(t.FindKey({"2"}));        // not found: the cursor stays
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "d");

    t.FindNearest({"2"});
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "d");
    t.FindNearest({"1", "6"});
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "c");
    t.FindNearest({"9"});                  // past every key: the last row
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "d");

    t.SetIndexFieldNames("Nombre");
    EXPECT_TRUE(t.FindKey({"B"}));
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 2);
    EXPECT_TRUE(t.Locate("Nombre", {"C"}, loCaseInsensitive));
    EXPECT_FALSE(t.Locate("Nombre", {"C"}, 0));
}

TEST_F(Tabla, RangoLimitaElRecorrido)
{
    TTable t;
    Abre(t);
    for (int i = 1; i <= 20; ++i)
        Agrega(t, QString::number(i % 2), "1", i, QString::number(i));
    t.SetRange({"1", "1"});
    QStringList r = Recorre(t, "Secuencia");
    EXPECT_EQ(r.size(), 10);
    for (const QString& s : r)
        EXPECT_EQ(s.toInt() % 2, 1);
    t.CancelRange();
    EXPECT_EQ(Recorre(t, "Secuencia").size(), 20);
}

TEST_F(Tabla, EditaYBorraMientrasRecorre)
{
    TTable t;
    Abre(t);
    for (int i = 0; i < 100; ++i)
        Agrega(t, "1", "1", i, "x", i);
    // Walking and editing each row sees every row once.
    int vistos = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        t.FieldByName("Nombre") = QStringLiteral("y%1").arg(t.FieldByName("Secuencia").AsInteger());
        t.Post();
        ++vistos;
    }
    EXPECT_EQ(vistos, 100);
    ASSERT_TRUE(t.FindKey({"1", "1", 42}));
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "y42");

    // Deleting makes the next row current; deleting every row empties it.
    t.First();
    while (!t.IsEmpty())
        t.Delete();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_TRUE(t.Eof());

    // Deleting the last row makes the previous one current.
    Agrega(t, "1", "1", 1, "a");
    Agrega(t, "1", "1", 2, "b");
    t.Last();
    t.Delete();
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "a");
}

TEST_F(Tabla, LlaveDuplicadaDejaElRegistroEnEdicion)
{
    TTable t;
    Abre(t);
    Agrega(t, "1", "1", 1, "a");
    try {
        Agrega(t, "1", "1", 1, "otro");
        FAIL() << "se esperaba llave duplicada";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.tipo(), EDatabaseError::Tipo::LlaveDuplicada);
    }
    EXPECT_EQ(t.State(), TDataSetState::Insert);
    t.FieldByName("Secuencia") = 2;
    t.Post();
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(Tabla, EditarUnaTablaVaciaAgregaLaPrimeraFila)
{
    CreaTablaEnCarpeta(DirDatos(), "Param", {{"Folio", TFieldType::Texto, 8}}, {}, {});
    TTable p;
    Abre(p, "Param.DB");
    p.Edit();
    EXPECT_EQ(p.State(), TDataSetState::Insert);
    p.FieldByName("Folio") = "1";
    p.Post();
    p.Edit();
    p.FieldByName("Folio") = "2";
    p.Post();
    EXPECT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.FieldByName("Folio").AsString(), "2");
}

TEST_F(Tabla, EdicionNoPisaCamposQueOtroCambio)
{
    TTable a, b;
    Abre(a);
    Abre(b);
    Agrega(a, "1", "1", 1, "a", 10);
    ASSERT_TRUE(b.FindKey({"1", "1", 1}));
    a.Edit();
    a.FieldByName("Precio") = 99.0;
    a.Post();
    b.Edit();   // reads the row as it stands now
    b.FieldByName("Nombre") = "b";
    b.Post();
    a.Refresh();
    EXPECT_EQ(a.FieldByName("Nombre").AsString(), "b");
    EXPECT_DOUBLE_EQ(a.FieldByName("Precio").AsFloat(), 99.0);
}

TEST_F(Tabla, CamposConviertenComoElComponenteOriginal)
{
    TTable t;
    Abre(t);
    t.Insert();
    t.FieldByName("Salon") = "1";
    t.FieldByName("Precio").SetAsString("12,5");
    t.FieldByName("Fecha").SetAsString("05/08/2024");
    t.FieldByName("Hora") = QTime(9, 5, 0);
    t.FieldByName("Listo") = true;
    t.FieldByName("Secuencia").SetAsString("7");
    t.Post();
    t.Refresh();
    EXPECT_EQ(t.FieldByName("Precio").AsString(), "12,5");
    EXPECT_EQ(t.FieldByName("Fecha").AsString(), "05/08/2024");
    EXPECT_EQ(t.FieldByName("Fecha").AsDate(), QDate(2024, 8, 5));
    EXPECT_EQ(t.FieldByName("Hora").AsString(), "09:05:00");
    EXPECT_TRUE(t.FieldByName("Listo").AsBoolean());
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 7);
    EXPECT_EQ(t.FieldByName("Numero").AsString(), "");
    EXPECT_TRUE(t.FieldByName("Numero").IsNull());

    t.Edit();
    EXPECT_THROW(t.FieldByName("Fecha").SetAsString("31/31/2024"), EDatabaseError);
    EXPECT_THROW(t.FieldByName("Secuencia").SetAsString("siete"), EDatabaseError);
    t.Cancel();
    EXPECT_THROW(t.FieldByName("NoExiste"), EDatabaseError);
    EXPECT_THROW(t.FieldByName("Nombre") = "x", EDatabaseError);   // not in edit mode
}

TEST_F(Tabla, ErroresAlAbrir)
{
    TTable t;
    t.DatabaseName = DirDatos();
    t.TableName = "NoEsta";
    try {
        t.Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.tipo(), EDatabaseError::Tipo::TablaInexistente);
        EXPECT_TRUE(e.mensaje().contains("NoEsta"));
    }
    EXPECT_FALSE(t.Active());

    TTable exclusiva, otra;
    exclusiva.Exclusive = true;
    Abre(exclusiva);
    try {
        Abre(otra);
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.tipo(), EDatabaseError::Tipo::TablaBloqueada);
    }
    exclusiva.Close();
    Abre(otra);
    EXPECT_TRUE(otra.Active());
}

TEST_F(Tabla, ElNombreDelComponenteNombraLaTabla)
{
    TTable t(nullptr, "TLineas");
    t.DatabaseName = DirDatos();
    t.Open();
    EXPECT_TRUE(t.HasField("precio"));
}

TEST_F(Tabla, TransaccionQueNoSeConfirmaNoDejaNada)
{
    TTable t;
    Abre(t);
    Agrega(t, "1", "1", 1, "antes");
    try {
        TransaccionDatos tr(DirDatos());
        Agrega(t, "1", "1", 2, "dentro");
        {
            TransaccionDatos interna(DirDatos());
            Agrega(t, "1", "1", 3, "interna");
            interna.Confirma();
        }
        throw std::runtime_error("falla a mitad de camino");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Recorre(t, "Nombre"), QStringList{"antes"});

    {
        TransaccionDatos tr(DirDatos());
        Agrega(t, "1", "1", 2, "dentro");
        {
            TransaccionDatos interna(DirDatos());
            Agrega(t, "1", "1", 3, "deshecha");
        }   // only the inner part is undone
        tr.Confirma();
    }
    EXPECT_EQ(Recorre(t, "Nombre"), (QStringList{"antes", "dentro"}));
}

TEST_F(Tabla, UnRegistroDeUnaOperacionDeshechaNoSeGrabaAlMoverse)
{
    TTable t;
    Abre(t);
    Agrega(t, "1", "1", 1, "a");
    try {
        TransaccionDatos tr(DirDatos());
        Agrega(t, "1", "1", 2, "b");
        t.Insert();
        t.FieldByName("Salon") = "1";
        t.FieldByName("Numero") = "1";
        t.FieldByName("Secuencia") = 1;   // repeats the key: the operation fails
        t.Post();
        tr.Confirma();
    } catch (const EDatabaseError&) {
    }
    t.FieldByName("Secuencia") = 3;   // still in insert, as the original left it
    t.First();                        // moving away must not write it now
    EXPECT_EQ(Recorre(t, "Nombre"), QStringList{"a"});
}

TEST_F(Tabla, NumeroDeFilaYSaltoPorNumeroEnElOrdenYElRango)
{
    TTable t;
    Abre(t);
    {
        TransaccionDatos tr(DirDatos());
        for (int i = 0; i < 1000; ++i)
            Agrega(t, QString::number(i % 2), "1", i, QStringLiteral("N%1").arg(999 - i, 4, 10, QLatin1Char('0')));
        tr.Confirma();
    }
    ASSERT_TRUE(t.IrAFila(700));
    EXPECT_EQ(t.NumeroFila(), 700);
    EXPECT_EQ(t.FieldByName("Salon").AsString(), "1");   // salon 0 first: 500 rows
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 401);
    t.Next();
    EXPECT_EQ(t.NumeroFila(), 701);
    EXPECT_FALSE(t.IrAFila(1000));

    // Another object, ordered by name and ranged, finds that row's place.
    TTable otra;
    Abre(otra);
    otra.SetIndexFieldNames("Nombre");
    t.SetIndexFieldNames("Nombre");
    ASSERT_TRUE(t.FindKey({"N0100"}));
    EXPECT_EQ(otra.CuentaAntes(t.ValoresOrden()), 100);
    t.SetRange({"N0100"});
    EXPECT_EQ(t.NumeroFila(), 0);
}

TEST_F(Tabla, CerrarLaCarpetaCierraSusTablas)
{
    TTable t;
    Abre(t);
    CarpetaDatos::Cierra(DirDatos());
    EXPECT_FALSE(t.Active());
    Abre(t);   // and the folder opens again
    EXPECT_TRUE(t.IsEmpty());
}

TEST_F(Tabla, UnaEdicionFueraDeTransaccionSobreviveAOtraOperacionDeshecha)
{
    TTable t, otra;
    Abre(t);
    Abre(otra);
    Agrega(t, "1", "1", 1, "a");
    t.Edit();
    t.FieldByName("Nombre") = "escrito";
    try {
        TransaccionDatos tr(DirDatos());   // another screen's operation, undone
        Agrega(otra, "1", "1", 2, "b");
        throw std::runtime_error("falla");
    } catch (const std::runtime_error&) {
    }
    t.First();   // the typed name is kept, as any move keeps it
    EXPECT_EQ(Recorre(t, "Nombre"), QStringList{"escrito"});
}

TEST_F(Tabla, CompletarAgregaCamposEIndicesYConservaLasFilas)
{
    TTable t;
    Abre(t);
    Agrega(t, "1", "1", 1, "a");
    t.Close();
    CompletaTablaEnCarpeta(DirDatos(), "Lineas", {{"Nuevo", TFieldType::Texto, 10}},
                           {{"PorNuevo", {"Nuevo"}, false, false, false}});
    Abre(t);
    EXPECT_TRUE(t.HasField("Nuevo"));
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "a");
    const auto indices = IndicesDeTabla(DirDatos(), "Lineas");
    EXPECT_TRUE(std::any_of(indices.begin(), indices.end(), [](const TIndexDef& i) { return i.nombre == "PorNuevo"; }));
    EXPECT_EQ(LlaveDeTabla(DirDatos(), "Lineas"), (QStringList{"Salon", "Numero", "Secuencia"}));
}

// Names and fields are kept between openings while nothing changes; what
// another station adds is seen at the next opening, by the same table object.
TEST_F(Tabla, UnCampoYUnaTablaQueAgregaOtraEstacionSeVenAlAbrir)
{
    TTable t;
    Abre(t);
    Agrega(t, "1", "1", 1, "a");
    ASSERT_FALSE(t.HasField("Nuevo"));
    t.Close();
    CarpetaDatos& base = CarpetaDatos::De(DirDatos());
    ASSERT_FALSE(base.ExisteTabla("Otra"));
    QStringList sentencias{"ALTER TABLE Lineas ADD COLUMN Nuevo TEXT NOT NULL DEFAULT ''", "CREATE TABLE Otra (A TEXT)"};
    if (base.EnServidor())   // as the layer's own schema routines tell the others
        sentencias << "UPDATE tv_esquema SET version = version + 1"
                   << "SELECT pg_notify('tv_cambios', ''), pg_notify('tv_esquema', '')";
    OtraEstacion(DirDatos(), sentencias);
    EXPECT_TRUE(base.ExisteTabla("Otra"));
    Abre(t);
    ASSERT_TRUE(t.HasField("Nuevo"));
    t.First();
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "a");
    EXPECT_EQ(t.FieldByName("Nuevo").AsString(), "");
    t.Insert();
    t.FieldByName("Salon") = "1";
    t.FieldByName("Numero") = "1";
    t.FieldByName("Secuencia") = 2;
    t.FieldByName("Nuevo") = "escrito";
    t.Post();
    t.FindKey({"1", "1", 2});
    EXPECT_EQ(t.FieldByName("Nuevo").AsString(), "escrito");
}

// A commit reports success only when the rows are there: on the server a
// statement that failed ended the transaction, and its commit must say so.
TEST_F(Tabla, UnaConfirmacionDiceSiLasFilasQuedaron)
{
    TTable t;
    Abre(t);
    bool confirmada = true;
    {
        TransaccionDatos tr(DirDatos());
        Agrega(t, "1", "1", 1, "a");
        EXPECT_THROW(CarpetaDatos::De(DirDatos()).Ejecuta("SELECT * FROM NoExiste"), EDatabaseError);
        try {
            tr.Confirma();
        } catch (const EDatabaseError&) {
            confirmada = false;
        }
    }
    t.Refresh();
    EXPECT_EQ(t.RecordCount() == 1, confirmada);
    EXPECT_EQ(confirmada, !CarpetaDatos::De(DirDatos()).EnServidor());
}

// Another station's field whose notice never came (it was sent while this
// program waited inside a transaction) is seen by the next transaction, which
// reads the schema's version with its write lock.
TEST_F(Tabla, UnCampoDeOtraEstacionSinAvisoSeVeEnLaTransaccionSiguiente)
{
    TTable t;
    Abre(t);   // the fields are read and kept
    ASSERT_FALSE(t.HasField("Nuevo"));
    t.Close();
    QStringList sentencias{"ALTER TABLE Lineas ADD COLUMN Nuevo TEXT NOT NULL DEFAULT ''"};
    if (CarpetaDatos::De(DirDatos()).EnServidor())
        sentencias << "UPDATE tv_esquema SET version = version + 1";
    OtraEstacion(DirDatos(), sentencias);
    TransaccionDatos tr(DirDatos());
    Abre(t);
    EXPECT_TRUE(t.HasField("Nuevo"));
    tr.Confirma();
}

TEST_F(Tabla, UnOrdenConUnCampoQueNoExisteDejaElOrdenYElRangoAnteriores)
{
    TTable t;
    Abre(t);
    for (int i = 1; i <= 12; ++i)
        Agrega(t, QString::number(i % 2), "1", i, "x");
    t.SetRange({"1"});
    t.First();
    EXPECT_THROW(t.SetIndexFieldNames("NoExiste"), EDatabaseError);
    EXPECT_EQ(t.IndexFieldNames(), "");
    EXPECT_EQ(Recorre(t, "Secuencia"), (QStringList{"1", "3", "5", "7", "9", "11"}));
    t.FindNearest({"1", "1", 6});
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 7);
}

TEST_F(Tabla, UnaFechaSeGrabaSiempreComoAnoMesDia)
{
    TTable t;
    Abre(t);
    int sec = 0;
    for (const char* texto : {"2024-08-05T10:30:00", "2024/08/05", "2024-08-05 10:30", "05/08/2024"}) {
        t.Insert();
        t.FieldByName("Salon") = "1";
        t.FieldByName("Secuencia") = ++sec;
        t.FieldByName("Fecha").SetAsString(texto);
        t.Post();
    }
    QSqlQuery q = CarpetaDatos::De(DirDatos()).Ejecuta("SELECT COUNT(*) FROM Lineas WHERE Fecha=?", {"2024-08-05"});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), sec);
    EXPECT_TRUE(t.Locate("Secuencia;Fecha", {2, QDate(2024, 8, 5)}));
}

// A value stored by other means that does not convert (a damaged row) fails
// the read, but leaves no read open: later reads see other stations' commits.
TEST_F(Tabla, UnValorQueNoConvierteNoDejaUnaLecturaAbierta)
{
    TTable t;
    Abre(t);
    for (int i = 1; i <= 20; ++i)
        Agrega(t, "1", "1", i, "x");
    CarpetaDatos& base = CarpetaDatos::De(DirDatos());
    const auto dania = [&](int sec) {
        base.Ejecuta("UPDATE Lineas SET Hora='xx' WHERE Secuencia=?", {sec});
        base.MarcaCambio("Lineas");
    };
    const auto otraEstacionAgrega = [&](int sec) {
        OtraEstacion(DirDatos(), {QStringLiteral("INSERT INTO Lineas (Salon, Numero, Secuencia) VALUES ('1', '1', %1)").arg(sec)});
    };

    // A value is converted when it is read: the walk itself goes on.
    dania(1);
    t.First();
    EXPECT_THROW(t.FieldByName("Hora").AsTime(), EDatabaseError);
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 1);
    otraEstacionAgrega(99);
    TTable u;
    Abre(u);
    EXPECT_TRUE(u.FindKey({"1", "1", 99}));

    ASSERT_TRUE(t.FindKey({"1", "1", 2}));
    dania(2);
    EXPECT_THROW(t.RefrescaCampos({"Hora"}), EDatabaseError);
    otraEstacionAgrega(98);
    EXPECT_TRUE(u.FindKey({"1", "1", 98}));
}

TEST_F(Tabla, UnaCarpetaRehechaSeLeeConSusCamposNuevos)
{
    CreaTablaEnCarpeta(DirDatos(), "Trabajo", {{"A", TFieldType::Texto, 3}}, {}, {});
    ASSERT_EQ(CamposDeTabla(DirDatos(), "Trabajo").size(), 1);
    // The folder is emptied and its tables made again, in the same steps but
    // with other fields: the database counts its schema changes from the start.
    CarpetaDatos::Cierra(DirDatos());
    for (const char* sufijo : {"", "-wal", "-shm"})
        QFile::remove(DirDatos() + "/" + CarpetaDatos::NombreArchivo() + sufijo);
    CreaLineas();
    CreaTablaEnCarpeta(DirDatos(), "Trabajo", {{"B", TFieldType::Texto, 3}, {"C", TFieldType::Entero, 0}}, {}, {});
    TTable w;
    Abre(w, "Trabajo");
    EXPECT_EQ(w.FieldNames(), (QStringList{"B", "C"}));
}

// A case-blind range holds what SQLite's NOCASE calls equal: ASCII letters fold,
// others (n with tilde) do not.
TEST_F(Tabla, RangoSinMayusculasIgualQueLaBase)
{
    TTable t, otra;
    Abre(t);
    Abre(otra);
    Agrega(t, "1", "1", 1, "ñandu");
    Agrega(t, "1", "1", 2, "Ñandu");
    Agrega(t, "1", "1", 3, "ÑANDU");
    Agrega(t, "1", "1", 4, "ñANDU");
    t.SetIndexFieldNames("Nombre");
    t.SetRange({"ñandu"});
    EXPECT_EQ(Recorre(t, "Secuencia"), (QStringList{"1", "4"}));
    t.First();
    ASSERT_TRUE(otra.FindKey({"1", "1", 1}));
    otra.Edit();
    otra.FieldByName("Nombre") = "Ñandu";   // leaves the range
    otra.Post();
    t.Refresh();
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 4);
}

// SQLite gives the id of the last row deleted, or of a row whose insert was
// rolled back, to the next insert: an object standing on such a row must not
// edit or delete the row that took its id.
TEST_F(Tabla, EditarOBorrarNoTocanLaFilaQueTomoElNumeroDeOtra)
{
    enum class Perdida { BorradaPorOtro, InsercionDeshecha };
    enum class Verbo { Edit, Post, Delete };
    for (Perdida perdida : {Perdida::BorradaPorOtro, Perdida::InsercionDeshecha})
        for (Verbo verbo : {Verbo::Edit, Verbo::Post, Verbo::Delete}) {
            SCOPED_TRACE(testing::Message() << "perdida " << int(perdida) << " verbo " << int(verbo));
            CreaLineas();
            TTable a, b;
            Abre(a);
            Abre(b);
            Agrega(a, "1", "1", 1, "uno");
            Agrega(a, "1", "1", 2, "dos");
            if (perdida == Perdida::BorradaPorOtro) {
                Agrega(a, "1", "1", 3, "tres");   // a stands on it
            } else {
                TransaccionDatos tr(DirDatos());
                Agrega(a, "1", "1", 3, "tres");
            }   // rolled back: a still shows it
            if (verbo == Verbo::Post) {
                if (perdida == Perdida::InsercionDeshecha)
                    continue;   // Edit already refuses it
                a.Edit();
                a.FieldByName("Nombre") = "cambiado";
            }
            if (perdida == Perdida::BorradaPorOtro) {
                ASSERT_TRUE(b.FindKey({"1", "1", 3}));
                b.Delete();
            }
            Agrega(b, "1", "1", 9, "nueve");   // takes the id of 3

            try {
                switch (verbo) {
                case Verbo::Edit: a.Edit(); break;
                case Verbo::Post: a.Post(); break;
                case Verbo::Delete: a.Delete(); break;
                }
                ADD_FAILURE() << "se esperaba registro eliminado";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.tipo(), EDatabaseError::Tipo::RegistroEliminado);
                EXPECT_TRUE(e.mensaje().contains("eliminado por otro usuario"));
            }
            a.Cancel();
            EXPECT_EQ(Recorre(b, "Nombre"), (QStringList{"uno", "dos", "nueve"}));
        }
}

// Rows read ahead are not shown, edited nor used to move once another station
// has committed a change to the table.
TEST_F(Tabla, LasFilasLeidasPorAdelantadoCedenAnteUnCambioDeOtraEstacion)
{
    TTable t;
    Abre(t);
    for (int i = 1; i <= 6; ++i)
        Agrega(t, "1", "1", i, QStringLiteral("n%1").arg(i));
    t.First();
    t.Next();   // on 2, with the rows after it read ahead
    ASSERT_EQ(t.FieldByName("Secuencia").AsInteger(), 2);
    OtraEstacion(DirDatos(), {"UPDATE Lineas SET Nombre='otro' WHERE Secuencia=3",
                              "DELETE FROM Lineas WHERE Secuencia=4"});
    t.Next();
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "otro");
    t.Next();
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 5);   // 4 is gone
    t.Prior();
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 3);

    // Deleting makes the row that now follows current, not one deleted meanwhile.
    OtraEstacion(DirDatos(), {"DELETE FROM Lineas WHERE Secuencia=5"});
    t.Delete();
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 6);

    // An edit starts from the row as the other station left it.
    OtraEstacion(DirDatos(), {"UPDATE Lineas SET Nombre='de otra' WHERE Secuencia=6"});
    t.Edit();
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "de otra");
    t.Cancel();
}

// A window that holds every row of its order, and a row found again by its
// whole key, are taken as read only while nothing changed: rows another
// station or another table object added at either end are reached, and a
// row changed or deleted elsewhere is found as it now stands.
TEST_F(Tabla, LoLeidoHastaElFinalCedeAnteFilasNuevasYCambios)
{
    TTable t, otra;
    Abre(t);
    Abre(otra);
    for (int i = 2; i <= 4; ++i)
        Agrega(t, "1", "1", i, QStringLiteral("n%1").arg(i));
    EXPECT_EQ(Recorre(t, "Secuencia"), (QStringList{"2", "3", "4"}));
    ASSERT_TRUE(t.Eof());
    OtraEstacion(DirDatos(), {"INSERT INTO Lineas (Salon, Numero, Secuencia, Nombre) VALUES ('1', '1', 5, 'n5')"});
    if (PruebaEnServidor())
        QThread::msleep(100);   // the server's notice arrives a moment after the commit
    t.Next();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 5);
    t.Next();
    EXPECT_TRUE(t.Eof());
    Agrega(otra, "1", "1", 6, "n6");
    t.Next();
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 6);

    EXPECT_EQ(RecorreAtras(t, "Secuencia"), (QStringList{"6", "5", "4", "3", "2"}));
    ASSERT_TRUE(t.Bof());
    Agrega(otra, "1", "1", 1, "n1");
    t.Prior();
    EXPECT_FALSE(t.Bof());
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 1);

    ASSERT_TRUE(t.FindKey({"1", "1", 3}));
    OtraEstacion(DirDatos(), {"UPDATE Lineas SET Nombre='de otra' WHERE Secuencia=3"});
    if (PruebaEnServidor())
        QThread::msleep(100);
    ASSERT_TRUE(t.FindKey({"1", "1", 3}));
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "de otra");
    ASSERT_TRUE(otra.FindKey({"1", "1", 3}));
    otra.Delete();
    EXPECT_FALSE(t.FindKey({"1", "1", 3}));
    ASSERT_TRUE(t.FindKey({"1", "1", 4}));
    t.Edit();
    t.FieldByName("Nombre") = "editado";
    t.Post();
    ASSERT_TRUE(t.FindKey({"1", "1", 4}));
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "editado");
}

// Refreshing a field inside a transaction reads it again only when it may
// have changed: what another station committed before the transaction began
// and what another table object of this program wrote inside it are seen.
TEST_F(Tabla, RefrescarCamposEnUnaTransaccionVeLoQueCambio)
{
    TTable t, otra;
    Abre(t);
    Abre(otra);
    Agrega(t, "1", "1", 1, "inicial");
    t.First();
    ASSERT_EQ(t.FieldByName("Nombre").AsString(), "inicial");
    OtraEstacion(DirDatos(), {"UPDATE Lineas SET Nombre='de otra' WHERE Secuencia=1"});
    TransaccionDatos tr(DirDatos());
    t.RefrescaCampos({"Nombre"});
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "de otra");
    t.RefrescaCampos({"Nombre"});
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "de otra");
    ASSERT_TRUE(otra.FindKey({"1", "1", 1}));
    otra.Edit();
    otra.FieldByName("Nombre") = "de esta";
    otra.Post();
    t.RefrescaCampos({"Nombre"});
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "de esta");
    tr.Confirma();
}

// One folder reached through two spellings is one connection: a write through
// one spelling belongs to a transaction opened through the other.
TEST_F(Tabla, UnaCarpetaConDosNombresEsUnaConexion)
{
    ASSERT_TRUE(QDir().mkpath(DirDatos() + "/sub"));
    const QString enlace = Raiz() + "/enlace";
    ASSERT_TRUE(QFile::link(DirDatos(), enlace));
    CarpetaDatos& base = CarpetaDatos::De(DirDatos());
    for (const QString& nombre : {DirDatos() + "/", DirDatos() + "/sub/..", enlace, enlace + "/sub/../"})
        EXPECT_EQ(&CarpetaDatos::De(nombre), &base) << nombre.toStdString();

    TTable t;
    Abre(t);
    Agrega(t, "1", "1", 1, "antes");
    {
        TransaccionDatos tr(enlace);
        Agrega(t, "1", "1", 2, "deshecha");
    }
    EXPECT_EQ(Recorre(t, "Nombre"), QStringList{"antes"});
}

// Assigning one field to another copies its value; a date or time reaches a
// text field written as the program writes them.
TEST_F(Tabla, AsignarUnCampoAOtroCopiaElValor)
{
    CreaTablaEnCarpeta(DirDatos(), "Copia",
                       {{"Nombre", TFieldType::Texto, 30},
                        {"Precio", TFieldType::Flotante, 0},
                        {"Fecha", TFieldType::Fecha, 0},
                        {"Hora", TFieldType::Hora, 0},
                        {"Listo", TFieldType::Logico, 0},
                        {"FechaTexto", TFieldType::Texto, 10},
                        {"HoraTexto", TFieldType::Texto, 8}},
                       {}, {});
    TTable a, b;
    Abre(a);
    Abre(b, "Copia");
    a.Insert();
    a.FieldByName("Salon") = "1";
    a.FieldByName("Nombre") = "Agua";
    a.FieldByName("Precio") = 12.5;
    a.FieldByName("Fecha") = QDate(2024, 8, 5);
    a.FieldByName("Hora") = QTime(9, 5, 0);
    a.FieldByName("Listo") = true;
    a.Post();

    b.Insert();
    for (const char* campo : {"Nombre", "Precio", "Fecha", "Hora", "Listo"})
        b.FieldByName(campo) = a.FieldByName(campo);
    b.FieldByName("FechaTexto") = a.FieldByName("Fecha");
    b.FieldByName("HoraTexto") = a.FieldByName("Hora");
    b.Post();
    b.Refresh();
    EXPECT_EQ(b.FieldByName("Nombre").AsString(), "Agua");
    EXPECT_DOUBLE_EQ(b.FieldByName("Precio").AsFloat(), 12.5);
    EXPECT_EQ(b.FieldByName("Fecha").AsDate(), QDate(2024, 8, 5));
    EXPECT_EQ(b.FieldByName("Hora").AsTime(), QTime(9, 5, 0));
    EXPECT_TRUE(b.FieldByName("Listo").AsBoolean());
    EXPECT_EQ(b.FieldByName("FechaTexto").AsString(), "05/08/2024");
    EXPECT_EQ(b.FieldByName("HoraTexto").AsString(), "09:05:00");
}

// A date field reads what the short date format reads, with any separator,
// and writes its text the same way; a bad date or time says so in Spanish.
TEST_F(Tabla, FechasYHorasConElFormatoRegional)
{
    const FormatoRegional guardado = Formato();
    const struct {
        QChar separadorFecha, separadorHora;
        const char* formato;
        const char* texto;
        QDate fecha;
        const char* escrito;
    } casos[] = {
        {'/', ':', "dd/MM/yyyy", "5/8/2024", QDate(2024, 8, 5), "05/08/2024"},
        {'/', ':', "dd/MM/yyyy", "05/08/24", QDate(2024, 8, 5), "05/08/2024"},
        {'-', ':', "dd/MM/yyyy", "05-08-2024", QDate(2024, 8, 5), "05-08-2024"},
        {'.', '.', "dd/MM/yyyy", "5.8.2024", QDate(2024, 8, 5), "05.08.2024"},
        {'-', ':', "yyyy/MM/dd", "2024-8-5", QDate(2024, 8, 5), "2024-08-05"},
        {'/', ':', "MM/dd/yyyy", "8/5/2024", QDate(2024, 8, 5), "08/05/2024"},
    };
    TTable t;
    Abre(t);
    t.Insert();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        Formato().SeparadorFecha = c.separadorFecha;
        Formato().SeparadorHora = c.separadorHora;
        Formato().FormatoFechaCorta = c.formato;
        t.FieldByName("Fecha").SetAsString(c.texto);
        EXPECT_EQ(t.FieldByName("Fecha").AsDate(), c.fecha);
        EXPECT_EQ(t.FieldByName("Fecha").AsString(), c.escrito);
        t.FieldByName("Fecha").SetAsString(t.FieldByName("Fecha").AsString());   // reads what it writes
        EXPECT_EQ(t.FieldByName("Fecha").AsDate(), c.fecha);
        const QString h(c.separadorHora);
        t.FieldByName("Hora").SetAsString("9" + h + "05");
        EXPECT_EQ(t.FieldByName("Hora").AsTime(), QTime(9, 5));
        EXPECT_EQ(t.FieldByName("Hora").AsString(), "09" + h + "05" + h + "00");
    }
    Formato() = guardado;
    for (const auto& [campo, texto, mensaje] :
         {std::tuple{"Fecha", "31/31/2024", "'31/31/2024' no es una fecha valida"},
          std::tuple{"Hora", "25:00", "'25:00' no es una hora valida"}}) {
        try {
            t.FieldByName(campo).SetAsString(texto);
            ADD_FAILURE() << texto;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.mensaje(), mensaje);
        }
    }
    t.Cancel();
}

// Dates and times stored by other means in another form ("9:05", a short
// date) are walked once each: the next row is sought from the stored text.
TEST_F(Tabla, UnRecorridoPorHoraOFechaGuardadasEnOtraFormaTermina)
{
    TTable t;
    Abre(t);
    OtraEstacion(DirDatos(), {"INSERT INTO Lineas (Salon, Numero, Secuencia, Hora, Fecha) "
                              "VALUES ('1','1',1,'9:05','05/08/2024')",
                              "INSERT INTO Lineas (Salon, Numero, Secuencia, Hora, Fecha) "
                              "VALUES ('1','1',2,'10:30:00','2024-08-06')"});
    for (const char* campo : {"Hora", "Fecha"}) {
        t.SetIndexFieldNames(campo);
        QStringList vistas;
        for (t.First(); !t.Eof() && vistas.size() < 10; t.Next())
            vistas << t.FieldByName("Secuencia").AsString();
        EXPECT_EQ(vistas.size(), 2) << campo;
    }
    t.SetIndexFieldNames("");
    ASSERT_TRUE(t.FindKey({"1", "1", 1}));
    EXPECT_EQ(t.FieldByName("Hora").AsTime(), QTime(9, 5));
    EXPECT_EQ(t.FieldByName("Fecha").AsDate(), QDate(2024, 8, 5));
    t.Edit();   // the row is found again by its stored values
    t.FieldByName("Nombre") = "x";
    t.Post();
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "x");
}

// An edit typed inside an operation is undone only with that operation (or
// one around it), not by a nested step rolled back inside it.
TEST_F(Tabla, UnaEdicionSobreviveAUnPasoAnidadoDeshecho)
{
    enum class Caso { AnidadoDeshecho, ExteriorDeshecho, EdicionAnidadaConfirmadaYExteriorDeshecho, AnidadoPosterior };
    const struct {
        Caso caso;
        const char* esperado;
    } casos[] = {
        {Caso::AnidadoDeshecho, "escrito"},
        {Caso::ExteriorDeshecho, "a"},
        {Caso::EdicionAnidadaConfirmadaYExteriorDeshecho, "a"},
        {Caso::AnidadoPosterior, "escrito"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.caso));
        CreaLineas();
        TTable t, otra;
        Abre(t);
        Abre(otra);
        Agrega(t, "1", "1", 1, "a");
        try {
            TransaccionDatos exterior(DirDatos());
            const auto edita = [&] {
                t.Edit();
                t.FieldByName("Nombre") = "escrito";
            };
            if (c.caso == Caso::EdicionAnidadaConfirmadaYExteriorDeshecho) {
                TransaccionDatos paso(DirDatos());
                edita();
                paso.Confirma();
            } else {
                edita();
            }
            {
                TransaccionDatos paso(DirDatos());   // a step that fails
                Agrega(otra, "1", "1", 2, "b");
                if (c.caso == Caso::AnidadoPosterior)
                    paso.Confirma();
            }
            if (c.caso == Caso::AnidadoPosterior) {
                TransaccionDatos otroPaso(DirDatos());   // begun after the edit, undone
            }
            if (c.caso == Caso::ExteriorDeshecho || c.caso == Caso::EdicionAnidadaConfirmadaYExteriorDeshecho)
                throw std::runtime_error("falla la operacion");
            t.First();   // moving on writes what was typed
            exterior.Confirma();
        } catch (const std::runtime_error&) {
        }
        t.First();
        EXPECT_EQ(t.FieldByName("Nombre").AsString(), c.esperado);
    }
}

// An order naming the leading fields of an index walks rows equal in them in
// the order of the index's further fields; Last leaves Eof set, First Bof.
TEST_F(Tabla, UnOrdenPorLosPrimerosCamposDeUnIndiceSigueElIndice)
{
    CreaTablaEnCarpeta(DirDatos(), "Prod",
                       {{"Codigo", TFieldType::Texto, 5}, {"Grupo", TFieldType::Texto, 3}, {"Nombre", TFieldType::Texto, 20}},
                       {"Codigo"}, {{"PorGrupo", {"Grupo", "Nombre"}, false, true, false}});
    TTable l, p;
    Abre(l);
    Abre(p, "Prod");
    Agrega(l, "1", "2", 1, "c");
    Agrega(l, "2", "1", 1, "d");
    Agrega(l, "1", "1", 2, "b");
    Agrega(l, "1", "1", 1, "a");
    for (const auto& [codigo, grupo, nombre] : {std::tuple{"1", "B", "zapallo"}, std::tuple{"2", "A", "Pera"},
                                                std::tuple{"3", "B", "ajo"}, std::tuple{"4", "A", "manzana"},
                                                std::tuple{"5", "B", "Cebolla"}}) {
        p.Insert();
        p.FieldByName("Codigo") = codigo;
        p.FieldByName("Grupo") = grupo;
        p.FieldByName("Nombre") = nombre;
        p.Post();
    }
    l.SetIndexFieldNames("Salon");
    EXPECT_EQ(Recorre(l, "Nombre"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(RecorreAtras(l, "Nombre"), (QStringList{"d", "c", "b", "a"}));
    l.SetIndexFieldNames("Salon;Numero");
    l.SetRange({"1", "1"});
    EXPECT_EQ(Recorre(l, "Nombre"), (QStringList{"a", "b"}));
    p.SetIndexFieldNames("Grupo");
    EXPECT_EQ(Recorre(p, "Nombre"), (QStringList{"manzana", "Pera", "ajo", "Cebolla", "zapallo"}));
    ASSERT_TRUE(p.FindKey({"B"}));
    EXPECT_EQ(p.FieldByName("Nombre").AsString(), "ajo");

    p.Last();
    EXPECT_TRUE(p.Eof());
    EXPECT_FALSE(p.Bof());
    EXPECT_EQ(p.FieldByName("Nombre").AsString(), "zapallo");
    p.First();
    EXPECT_TRUE(p.Bof());
    EXPECT_FALSE(p.Eof());
    p.Next();
    EXPECT_FALSE(p.Bof());
    p.Close();
    Abre(p, "Prod");
    EXPECT_TRUE(p.Bof());   // opening stands on the first row
}

// Every statement of a walk over a date index, of a range and of a key sought
// on a number of a case-insensitive index seeks in the index: the cost of a
// window depends on the rows it returns, not on the history before them.
TEST_F(Tabla, CadaLecturaDeUnRecorridoBuscaEnElIndice)
{
    if (PruebaEnServidor())
        GTEST_SKIP() << "el plan se lee con EXPLAIN QUERY PLAN de SQLite";
    CreaTablaEnCarpeta(DirDatos(), "Cierres",
                       {{"Salon", TFieldType::Texto, 3}, {"NCierre", TFieldType::Entero, 0},
                        {"Fecha", TFieldType::Fecha, 0}, {"Cajero", TFieldType::Texto, 6},
                        {"Total", TFieldType::Flotante, 0}},
                       {"Salon", "NCierre"},
                       {{"AperFec", {"Fecha"}, false, true, false},
                        {"CajFec", {"Cajero", "Fecha", "NCierre"}, false, true, false},
                        {"PorCierre", {"NCierre"}, false, true, false}});
    TTable t;
    Abre(t, "Cierres");
    {
        TransaccionDatos tr(DirDatos());
        for (int i = 1; i <= 300; ++i) {
            t.Insert();
            t.FieldByName("Salon") = "1";
            t.FieldByName("NCierre") = i;
            t.FieldByName("Fecha") = QDate(2024, 1, 1).addDays(i / 30);
            t.FieldByName("Cajero") = i % 2 ? "3" : "11";
            t.FieldByName("Total") = 1000.0;
            t.Post();
        }
        tr.Confirma();
    }
    CarpetaDatos& base = CarpetaDatos::De(DirDatos());
    const QVariant h = base.db().driver()->handle();
    ASSERT_STREQ(h.typeName(), "sqlite3*");
    sqlite3* db = *static_cast<sqlite3* const*>(h.constData());
    QStringList sentencias;
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* p, void*) {
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
            if (sql && QByteArray(sql).startsWith("SELECT") && QByteArray(sql).contains("\"Cierres\""))
                static_cast<QStringList*>(ctx)->append(QString::fromUtf8(sql));
            sqlite3_free(sql);
            return 0;
        },
        &sentencias);

    int dias = 0;
    t.SetIndexFieldNames("Fecha");
    for (t.FindNearest({QDate(2024, 1, 3)}); !t.Eof() && t.FieldByName("Fecha").AsDate() <= QDate(2024, 1, 9); t.Next())
        ++dias;
    EXPECT_EQ(dias, 7 * 30);
    t.SetIndexFieldNames("Cajero;Fecha;NCierre");
    t.SetRange({"3", QDate(2024, 1, 5)});
    EXPECT_EQ(Recorre(t, "NCierre").size(), 15);
    t.SetRange({"3"});
    t.FindNearest({"3", QDate(2024, 1, 8)});
    EXPECT_EQ(t.FieldByName("NCierre").AsInteger(), 211);
    t.Next();
    t.Prior();
    t.CancelRange();
    t.SetIndexFieldNames("NCierre");
    ASSERT_TRUE(t.FindKey({150}));
    for (int i = 0; i < 20; ++i)
        t.Next();
    EXPECT_EQ(t.FieldByName("NCierre").AsInteger(), 170);
    sqlite3_trace_v2(db, 0, nullptr, nullptr);

    ASSERT_GE(sentencias.size(), 8);
    for (const QString& sql : sentencias) {
        QSqlQuery plan = base.Ejecuta("EXPLAIN QUERY PLAN " + sql);
        QStringList pasos;
        while (plan.next())
            pasos << plan.value(3).toString();
        EXPECT_TRUE(pasos.filter(QRegularExpression("^SEARCH Cierres USING ")).size() == 1 &&
                    pasos.filter("SCAN").isEmpty() && pasos.filter("TEMP B-TREE").isEmpty())
            << sql.toStdString() << " -> " << pasos.join(" | ").toStdString();
    }
}

// A position given before the range's rows finds the range's first row, and
// one given after them its last, as without a range.
TEST_F(Tabla, FindNearestFueraDelRangoQuedaEnElRango)
{
    TTable t;
    Abre(t);
    Agrega(t, "1", "05", 1, "a");
    Agrega(t, "2", "01", 1, "b");
    Agrega(t, "2", "07", 1, "c");
    Agrega(t, "3", "02", 1, "d");
    t.SetRange({"2"});
    t.FindNearest({"1", "05"});
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "b");
    t.FindNearest({"2", "03"});
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "c");
    t.Next();
    EXPECT_TRUE(t.Eof());
    t.FindNearest({"3", "00"});
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "c");
}

// Values read ahead are made once, when looked at; a row changed in place
// (fields read again, an edit) keeps its other values.
TEST_F(Tabla, LosValoresLeidosSeConviertenAlMirarlosYSeConservan)
{
    TTable t;
    Abre(t);
    for (int i = 1; i <= 40; ++i) {
        t.Insert();
        t.FieldByName("Salon") = "1";
        t.FieldByName("Numero") = "1";
        t.FieldByName("Secuencia") = i;
        t.FieldByName("Nombre") = QStringLiteral("Ñandú %1").arg(i);
        t.FieldByName("Precio") = i + 0.5;
        t.FieldByName("Fecha") = QDate(2024, 2, i % 28 + 1);
        t.FieldByName("Hora") = QTime(12, i % 60);
        t.FieldByName("Listo") = i % 2 == 0;
        t.Post();
    }
    t.First();
    for (int i = 1; i <= 30; ++i)
        t.Next();
    EXPECT_EQ(t.FieldByName("Secuencia").AsInteger(), 31);
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "Ñandú 31");
    EXPECT_DOUBLE_EQ(t.FieldByName("Precio").AsFloat(), 31.5);
    EXPECT_EQ(t.FieldByName("Fecha").AsDate(), QDate(2024, 2, 4));
    EXPECT_EQ(t.FieldByName("Hora").AsTime(), QTime(12, 31));
    EXPECT_FALSE(t.FieldByName("Listo").AsBoolean());
    EXPECT_EQ(t.FieldByName("Nombre").Value().typeId(), QMetaType::QString);
    EXPECT_EQ(t.FieldByName("Secuencia").Value().typeId(), QMetaType::LongLong);

    OtraEstacion(DirDatos(), {"UPDATE Lineas SET Precio=99 WHERE Secuencia=31"});
    t.RefrescaCampos({"Precio"});
    EXPECT_DOUBLE_EQ(t.FieldByName("Precio").AsFloat(), 99);
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "Ñandú 31");
    t.Edit();
    t.FieldByName("Listo") = true;
    t.Post();
    t.Next();
    t.Prior();
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "Ñandú 31");
    EXPECT_TRUE(t.FieldByName("Listo").AsBoolean());
    EXPECT_EQ(t.FieldByName("Fecha").AsDate(), QDate(2024, 2, 4));
}

// ---- several workstations on one folder -----------------------------------

class VariasEstaciones : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        CreaTablaEnCarpeta(DirDatos(), "Param", {{"Folio", TFieldType::Texto, 8}}, {}, {});
        CreaTablaEnCarpeta(DirDatos(), "Mov",
                           {{"Folio", TFieldType::Entero, 0},
                            {"Estacion", TFieldType::Texto, 4},
                            {"Parte", TFieldType::Entero, 0}},
                           {"Folio", "Parte"}, {});
        TTable p;
        p.DatabaseName = DirDatos();
        p.TableName = "Param";
        p.Open();
        p.Insert();
        p.FieldByName("Folio") = "00000100";
        p.Post();
    }

    QString Folio()
    {
        TTable p;
        p.DatabaseName = DirDatos();
        p.TableName = "Param";
        p.Open();
        return p.FieldByName("Folio").AsString();
    }
};

TEST_F(VariasEstaciones, NingunNumeroSeRepiteNiSePierdeUnaFila)
{
    ASSERT_FALSE(ProgramaTrabajador().isEmpty());
    constexpr int kPorEstacion = 150;
    std::vector<std::unique_ptr<QProcess>> estaciones;
    for (const char* nombre : {"A", "B", "C"}) {
        auto p = std::make_unique<QProcess>();
        p->start(ProgramaTrabajador(), {"inserta", DirDatos(), nombre, QString::number(kPorEstacion)});
        estaciones.push_back(std::move(p));
    }
    // This process takes numbers too, at the same time.
    TTable mov;
    mov.DatabaseName = DirDatos();
    mov.TableName = "Mov";
    mov.Open();
    for (int i = 0; i < kPorEstacion; ++i) {
        TransaccionDatos t(DirDatos());
        const qint64 folio = TomaContador(DirDatos(), "Param", "Folio");
        for (int parte : {1, 2}) {
            mov.Insert();
            mov.FieldByName("Folio") = folio;
            mov.FieldByName("Estacion") = "T";
            mov.FieldByName("Parte") = parte;
            mov.Post();
        }
        t.Confirma();
    }
    for (auto& p : estaciones) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }

    QSet<qint64> folios;
    int filas = 0;
    for (mov.First(); !mov.Eof(); mov.Next()) {
        ++filas;
        folios.insert(mov.FieldByName("Folio").AsLargeInt());
    }
    EXPECT_EQ(filas, 4 * kPorEstacion * 2);
    EXPECT_EQ(folios.size(), 4 * kPorEstacion);
    EXPECT_EQ(*std::min_element(folios.begin(), folios.end()), 100);
    EXPECT_EQ(*std::max_element(folios.begin(), folios.end()), 100 + 4 * kPorEstacion - 1);
    EXPECT_EQ(Folio(), QStringLiteral("%1").arg(100 + 4 * kPorEstacion, 8, 10, QLatin1Char('0')));
}

TEST_F(VariasEstaciones, UnaEstacionMuertaAMitadNoDejaNadaAMedias)
{
    QProcess p;
    p.start(ProgramaTrabajador(), {"retiene", DirDatos()});
    ASSERT_TRUE(p.waitForReadyRead(30000));
    ASSERT_EQ(p.readLine().trimmed(), "LISTO");
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished(10000);

    EXPECT_EQ(Folio(), "00000100");
    TTable mov;
    mov.DatabaseName = DirDatos();
    mov.TableName = "Mov";
    mov.Open();
    EXPECT_TRUE(mov.IsEmpty());
    // and the folder takes writes again at once
    EXPECT_EQ(TomaContador(DirDatos(), "Param", "Folio"), 100);
}

// Another program's commit is seen by the next move over rows read before it,
// again after a first commit was seen: its rows come before one read ahead.
TEST_F(VariasEstaciones, UnCambioDeOtroProgramaSeVeAlAvanzarSobreFilasLeidas)
{
    TTable mov;
    mov.DatabaseName = DirDatos();
    mov.TableName = "Mov";
    mov.Open();
    for (int f : {1, 2, 3, 500}) {
        mov.Insert();
        mov.FieldByName("Folio") = f;
        mov.FieldByName("Parte") = 1;
        mov.Post();
    }
    // The worker's operation takes folio 100, then 101, and writes its two parts.
    for (const qint64 nuevo : {100, 101}) {
        mov.First();   // every row read ahead, to 500
        for (int i = 0, pasos = nuevo == 100 ? 2 : 4; i < pasos; ++i)
            mov.Next();   // on 3, then on the second part of 100
        ASSERT_EQ(mov.FieldByName("Folio").AsLargeInt(), nuevo == 100 ? 3 : 100);
        QProcess p;
        p.start(ProgramaTrabajador(), {"inserta", DirDatos(), "W", "1"});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        if (PruebaEnServidor())
            QThread::msleep(100);   // the server's notice arrives a moment after the commit
        mov.Next();
        EXPECT_EQ(mov.FieldByName("Folio").AsLargeInt(), nuevo);
        EXPECT_EQ(mov.FieldByName("Estacion").AsString(), "W");
        mov.Next();
        EXPECT_EQ(mov.FieldByName("Parte").AsInteger(), 2);
    }
}

// A transaction sees every commit made before its write lock was granted,
// also one made while it waited for the lock: rows read ahead before it are
// not trusted past such a commit. This program's own commit just before is
// not taken for it, nor does it hide it.
TEST_F(VariasEstaciones, UnaTransaccionVeLoConfirmadoMientrasEsperabaElCandado)
{
    TTable mov;
    mov.DatabaseName = DirDatos();
    mov.TableName = "Mov";
    mov.Open();
    {
        TransaccionDatos propia(DirDatos());
        for (int f : {1, 2, 3, 500}) {
            mov.Insert();
            mov.FieldByName("Folio") = f;
            mov.FieldByName("Parte") = 1;
            mov.Post();
        }
        propia.Confirma();
    }
    mov.First();   // every row read ahead, to 500
    mov.Next();
    mov.Next();
    ASSERT_EQ(mov.FieldByName("Folio").AsLargeInt(), 3);
    QProcess p;
    p.start(ProgramaTrabajador(), {"confirmatarde", DirDatos()});
    ASSERT_TRUE(p.waitForReadyRead(30000));
    ASSERT_EQ(p.readLine().trimmed(), "LISTO");
    {
        TransaccionDatos t(DirDatos());   // granted once the worker committed
        mov.Next();
        EXPECT_EQ(mov.FieldByName("Folio").AsLargeInt(), 100);
        EXPECT_EQ(mov.FieldByName("Estacion").AsString(), "T");
        t.Confirma();
    }
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_F(VariasEstaciones, SiguienteNumeroEsElMaximoNumerico)
{
    TTable mov;
    mov.DatabaseName = DirDatos();
    mov.TableName = "Mov";
    mov.Open();
    for (int f : {9, 10, 2}) {
        mov.Insert();
        mov.FieldByName("Folio") = f;
        mov.FieldByName("Parte") = 1;
        mov.Post();
    }
    EXPECT_THROW(SiguienteNumero(DirDatos(), "Mov", "Folio"), EDatabaseError);   // outside a transaction
    TransaccionDatos t(DirDatos());
    EXPECT_EQ(SiguienteNumero(DirDatos(), "Mov", "Folio"), 11);
    EXPECT_EQ(SiguienteNumero(DirDatos(), "Mov", "Folio", {"Parte"}, {2}), 1);
    // A text column counts by the number it holds ("9" is not after "10").
    t.Confirma();
    CreaTablaEnCarpeta(DirDatos(), "Doc", {{"Numero", TFieldType::Texto, 10}}, {"Numero"}, {});
    TTable doc;
    doc.DatabaseName = DirDatos();
    doc.TableName = "Doc";
    doc.Open();
    for (const char* n : {"9", "10", "00000002"}) {
        doc.Insert();
        doc.FieldByName("Numero") = QString::fromLatin1(n);
        doc.Post();
    }
    TransaccionDatos t2(DirDatos());
    EXPECT_EQ(SiguienteNumero(DirDatos(), "Doc", "Numero"), 11);
    // A text left in SQLite's whole-number column sorts after every number:
    // the numeric maximum still rules. (A server's column takes none.)
    if (!PruebaEnServidor()) {
        CarpetaDatos::De(DirDatos()).EjecutaCambio("UPDATE Mov SET Folio='x9' WHERE Folio=2", {});
        EXPECT_EQ(SiguienteNumero(DirDatos(), "Mov", "Folio"), 11);
        EXPECT_EQ(SiguienteNumero(DirDatos(), "Mov", "Folio", {"Parte"}, {1}), 11);
    }
}

}  // namespace

// A lookup by a whole unique key seeks the key's own index whatever the
// statistics say. Here they say the table is empty (a large load was rolled
// back and the table analyzed, as after a receive killed half-way) while it
// holds thousands of lines of one close; a second index carries that close's
// number, and a planner that trusted the statistics would walk all of them
// for each lookup.
TEST_F(Tabla, UnaBusquedaPorLaLlaveEnteraBuscaEnSuIndiceAunqueLasEstadisticasDiganOtraCosa)
{
    CreaTablaEnCarpeta(DirDatos(), "Detalle",
                       {{"Salon", TFieldType::Texto, 3},
                        {"Numero", TFieldType::Texto, 3},
                        {"NCierre", TFieldType::Entero, 0},
                        {"Codigo", TFieldType::Texto, 15},
                        {"Secuencia", TFieldType::Entero, 0},
                        {"Fecha", TFieldType::Fecha, 0}},
                       {"Salon", "Numero", "NCierre", "Codigo", "Secuencia"},
                       {{"FechaNCierre", {"Fecha", "NCierre"}, false, false, false}});
    const QString llave = "Salon;Numero;NCierre;Codigo;Secuencia";
    const auto carga = [&](bool confirma) {
        TransaccionDatos tr(DirDatos());
        TTable t;
        Abre(t, "Detalle");
        for (int i = 0; i < 4000; ++i) {
            t.Insert();
            t.FieldByName("Salon") = "1";
            t.FieldByName("Numero") = QString::number(i % 40);
            t.FieldByName("NCierre") = 7;
            t.FieldByName("Codigo") = QStringLiteral("P%1").arg(i);
            t.FieldByName("Secuencia") = i;
            t.FieldByName("Fecha") = QDate(2024, 3, 8);
            t.Post();
        }
        if (confirma)
            tr.Confirma();
    };
    carga(false);
    CarpetaDatos& base = CarpetaDatos::De(DirDatos());
    if (PruebaEnServidor())
        base.Ejecuta("ANALYZE " + base.Cita("Detalle"));
    carga(true);

    // The server counts the scans of each index (its names in lower case).
    const auto exploraciones = [&base] {
        QMap<QString, qint64> r;
        if (!PruebaEnServidor())
            return r;
        base.Ejecuta("SELECT pg_stat_force_next_flush()");
        QSqlQuery q = base.Ejecuta("SELECT indexrelname, idx_scan FROM pg_stat_user_indexes WHERE relname = 'detalle'");
        while (q.next())
            r[q.value(0).toString()] = q.value(1).toLongLong();
        return r;
    };
    const QMap<QString, qint64> antes = exploraciones();

    TTable t;
    Abre(t, "Detalle");
    t.SetIndexFieldNames(llave);
    for (int i = 0; i < 200; i += 2) {
        ASSERT_TRUE(t.FindKey({"1", QString::number(i % 40), 7, QStringLiteral("P%1").arg(i), i})) << i;
        EXPECT_EQ(t.FieldByName("Codigo").AsString(), QStringLiteral("P%1").arg(i));
        EXPECT_FALSE(t.FindKey({"1", QString::number(i % 40), 7, QStringLiteral("P%1").arg(i), i + 1})) << i;
        EXPECT_EQ(t.FieldByName("Codigo").AsString(), QStringLiteral("P%1").arg(i));   // stays on the row found
    }
    // A key before every row and one past them all.
    EXPECT_FALSE(t.FindKey({"0", "0", 7, "P0", 0}));
    EXPECT_FALSE(t.FindKey({"9", "0", 7, "P0", 0}));
    if (!PruebaEnServidor())
        return;
    const QMap<QString, qint64> despues = exploraciones();
    EXPECT_EQ(despues.value("detalle#fechancierre"), antes.value("detalle#fechancierre"));
    EXPECT_GE(despues.value("detalle#pk") + despues.value("detalle_pkey") - antes.value("detalle#pk") -
                  antes.value("detalle_pkey"),
              200);
}
