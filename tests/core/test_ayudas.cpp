/*
 * Tests the pick list used all over the program together with what hangs from it: the grid model,
 * the dialogs that add, modify and delete a row, the note pad and the printed listing. Callers and
 * screens talk through globals: TablaHelp, HelpConMantencion, ModoLlamada and AccionHelp are set
 * before a form is built, and CodigoHelp and NombreHelp are read after it closes. The form, the
 * dialogs and the listing share the cursor Dt1->TablaAux, so its row and index order are part of
 * what is checked. Modal forms are driven by scripts registered before MuestraForma, and the
 * checks inside a script run while the form is open.
 */
#include "core/tablas.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tfeliminareg.h"
#include "core/tfhelptablas.h"
#include "core/tflsttablas.h"
#include "core/tfmodificatabla.h"
#include "core/tfnotasimportantes.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/reporte_vista.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"
#include "support/teclas_prueba.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>

namespace {

// A key as the user types it on a widget.
void Escribe(QWidget* w, const QString& texto)
{
    // The key code takes the upper-case letter, as a keyboard reports it, while the text keeps the
    // case that was typed.
    for (QChar c : texto)
        Tecla(w, c.toUpper().unicode(), QString(c));
}

// Codigo and Nombre of every row of a data-folder table, by code.
QStringList Filas(const QString& tabla)
{
    // A separate cursor sorted by code, so the result depends neither on the order nor on the row
    // of the list under test.
    TTable t;
    t.DatabaseName = PathDatos;
    t.TableName = tabla;
    t.Open();
    t.SetIndexFieldNames("Codigo");
    QStringList r;
    for (t.First(); !t.Eof(); t.Next())
        r << t.FieldByName("Codigo").AsString() + "=" + t.FieldByName("Nombre").AsString();
    return r;
}

void Vacia(const QString& tabla)
{
    CarpetaDatos::De(PathDatos).Ejecuta("DELETE FROM " + tabla);
    // Plain SQL goes round TTable, so the change has to be announced by hand for open tables to
    // notice it.
    CarpetaDatos::De(PathDatos).MarcaCambio(tabla);
}

// Inserts through a cursor of its own, which to an open list looks like a row added by somebody
// else.
void Agrega(const QString& tabla, const QString& codigo, const QString& nombre)
{
    TTable t;
    t.DatabaseName = PathDatos;
    t.TableName = tabla;
    t.Open();
    t.Insert();
    t.FieldByName("Codigo") = codigo;
    t.FieldByName("Nombre") = nombre;
    t.Post();
}

// The row the grid shows as current: its Nombre column.
QString NombreEnGrilla(TFHelpTablas& f)
{
    // Column 2 is Nombre. The view's current row is used and not the table's, so a test can
    // compare the two and see whether they agree.
    const QModelIndex i = f.DbGrillaHelp->currentIndex();
    return f.DbGrillaHelp->model()->index(i.row(), 2).data().toString();
}

using AyudaTablas = PruebaInstalada;

TEST_F(AyudaTablas, LosBotonesDeMantencionSiguenAlLlamadorSalvoEnElPersonal)
{
    struct Caso {
        const char* lista;
        int conMantencion;
        bool habilitados;
    } casos[] = {{"Vendedores", 1, false}, {"Vendedores", 0, false}, {"Rubros", 1, true}, {"Rubros", 0, false}};
    // "Rubros" follows HelpConMantencion, enabled with 1 and disabled with 0. "Vendedores" stays
    // disabled with both, since staff is not maintained from here. Printing is available in the
    // four cases.
    for (const Caso& c : casos) {
        TablaHelp = c.lista;
        HelpConMantencion = c.conMantencion;
        TFHelpTablas f(nullptr);
        EXPECT_EQ(f.windowTitle(), c.lista);
        for (QPushButton* b : {f.BitAgrega, f.BitModifica, f.BitElimina})
            EXPECT_EQ(b->isEnabled(), c.habilitados) << c.lista << " " << c.conMantencion << " "
                                                      << b->objectName().toStdString();
        EXPECT_TRUE(f.BitImprime->isEnabled());
    }
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
}

TEST_F(AyudaTablas, ICompuestoSigueElJuegoDeRecetasElegido)
{
    // The list name stays "ICompuesto" while TipoReceta chooses the table: "0" opens ICompuesto
    // and "1" opens ICompuesto2. The parameter is posted before the form is built, because the
    // constructor chooses.
    for (const auto& [tipo, tabla] : {std::pair{"0", "ICompuesto"}, {"1", "ICompuesto2"}}) {
        Dt1->TPGenerales.First();
        Dt1->TPGenerales.Edit();
        Dt1->TPGenerales.FieldByName("TipoReceta") = tipo;
        Dt1->TPGenerales.Post();
        TablaHelp = "ICompuesto";
        TFHelpTablas f(nullptr);
        EXPECT_EQ(Dt1->TablaAux.TableName, tabla);
    }
}

TEST_F(AyudaTablas, CadaListaLlevaUnTituloQueSeLeeYNoElNombreDeSuTabla)
{
    const std::pair<const char*, const char*> nombrados[] = {{"GrupoUsr", "Grupos de usuarios"},
                                                             {"TipoCortes", "Motivos de cierre sin cobro"},
                                                             {"TipoMerma", "Motivos de merma"},
                                                             {"Rubros", "Rubros"},
                                                             {"Tipo Clientes", "Tipo Clientes"}};
    for (const auto& [lista, titulo] : nombrados) {
        TablaHelp = lista;
        TFHelpTablas f(nullptr);
        EXPECT_EQ(f.windowTitle(), titulo) << lista;
    }
    // No list is captioned with a run-together table name ("TipoSalCaja").
    const QRegularExpression nombreDeTabla("[a-z][A-Z]");
    // The pattern looks for a small letter followed directly by a capital: "TipoSalCaja" matches
    // at "oS", while "Tipo Clientes" does not because of the blank.
    for (const char* lista : {"Vendedores", "Articulos", "Proveedores", "Tipo Clientes", "Clientes", "Rubros",
                              "Familias", "Bodegas", "Condiciones de Venta", "Locales", "Estados", "Ubicaciones",
                              "Marcas", "Bancos", "TipoMerma", "GrupoUsr", "Garzones", "TipoSalCaja", "ICompuesto",
                              "DocPagos", "ConcepMBod", "Cuentas", "TipoCortes", "ElimProd"}) {
        TablaHelp = lista;
        TFHelpTablas f(nullptr);
        EXPECT_FALSE(f.windowTitle().contains(nombreDeTabla)) << lista << ": " << f.windowTitle().toStdString();
    }
    // The printed list is headed the same way.
    TablaHelp = "GrupoUsr";
    // An empty script is enough for the preview; it still has to be there, as printing opens that
    // form from inside the list.
    Formas::Guion<VistaPreviaReporte>([](VistaPreviaReporte&) {});
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) {
        f.BitImprime->click();
        f.BitAbandona->click();
    });
    MuestraForma<TFHelpTablas>();
    EXPECT_EQ(TituloInforme, "Grupos de usuarios");
}

TEST_F(AyudaTablas, EstadosYDocPagosRecibenSusFilasFijasUnaSolaVez)
{
    Vacia("Estados");
    Vacia("OtDocPago");
    // Opening each list twice shows that the fixed rows are added when missing and not repeated
    // the second time.
    for (int vez = 0; vez < 2; ++vez) {
        TablaHelp = "Estados";
        { TFHelpTablas f(nullptr); }
        TablaHelp = "DocPagos";
        { TFHelpTablas f(nullptr); }
    }
    EXPECT_EQ(Filas("Estados"), (QStringList{"002=PROTESTADO", "003=PAGADO"}));
    EXPECT_EQ(Filas("OtDocPago"), (QStringList{"02=TRANSFER"}));

    // A row of that code already there keeps its own name.
    Vacia("Estados");
    Agrega("Estados", "003", "PAGADO TOTAL");
    TablaHelp = "Estados";
    { TFHelpTablas f(nullptr); }
    // The check goes by code: 003 exists, so its name is respected, and just 002 is added.
    EXPECT_EQ(Filas("Estados"), (QStringList{"002=PROTESTADO", "003=PAGADO TOTAL"}));
}

TEST_F(AyudaTablas, SalirYEscNoEligenNada)
{
    for (int manera = 0; manera < 2; ++manera) {
        // Marks from an earlier choice. Leaving without choosing must empty them, or the caller
        // would take the old code as the answer.
        CodigoHelp = "X";
        NombreHelp = "Y";
        TablaHelp = "Rubros";
        Formas::Guion<TFHelpTablas>([manera](TFHelpTablas& f) {
            if (manera == 0)
                f.BitAbandona->click();
            else
                Tecla(f.DbGrillaHelp, Qt::Key_Escape);
            EXPECT_EQ(f.result(), QDialog::Rejected);
        });
        MuestraForma<TFHelpTablas>();
        EXPECT_EQ(CodigoHelp, "") << manera;
        EXPECT_EQ(NombreHelp, "") << manera;
    }
}

TEST_F(AyudaTablas, LaBusquedaIncrementalMueveLaTablaYLaGrilla)
{
    TablaHelp = "Rubros";
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) {
        EXPECT_EQ(f.TabControl1->currentIndex(), 0);
        EXPECT_EQ(Dt1->TablaAux.IndexFieldNames(), "Nombre");
        // Each key adds to the search text and moves the table to the nearest name; the grid has
        // to follow to the same row.
        Escribe(f.DbGrillaHelp, "CA");
        EXPECT_EQ(f.EdiNombre->text(), "CA");
        EXPECT_EQ(Dt1->TablaAux.FieldByName("Nombre").AsString(), "CARNES");
        EXPECT_EQ(NombreEnGrilla(f), "CARNES");
        Tecla(f.DbGrillaHelp, Qt::Key_Backspace);
        EXPECT_EQ(f.EdiNombre->text(), "C");
        // With one letter less the search is repeated, and "CARNES" is still the first name
        // beginning with C.
        EXPECT_EQ(Dt1->TablaAux.FieldByName("Nombre").AsString(), "CARNES");

        // The code tab keeps the search text and searches codes from there on.
        f.TabControl1->setCurrentIndex(1);
        // Each tab stands for an index order: tab 0 sorts and searches by Nombre, tab 1 by Codigo.
        EXPECT_EQ(Dt1->TablaAux.IndexFieldNames(), "Codigo");
        EXPECT_EQ(f.EdiNombre->text(), "C");
        f.EdiNombre->clear();
        Escribe(f.DbGrillaHelp, "04");
        EXPECT_EQ(NombreEnGrilla(f), "VERDURAS");

        // Moving in the grid moves the table; Enter chooses that row.
        f.DbGrillaHelp->setCurrentIndex(f.DbGrillaHelp->model()->index(1, 0));
        // Row 1 in code order is 02, so the choice below is BEBIDAS. Enter takes the row the grid
        // moved to, not the 04 found by the search.
        Tecla(f.DbGrillaHelp, Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    MuestraForma<TFHelpTablas>();
    EXPECT_EQ(CodigoHelp, "02");
    EXPECT_EQ(NombreHelp, "BEBIDAS");
}

TEST_F(AyudaTablas, ClientesDevuelveElCodigoAuxiliarYUnaListaVaciaDevuelveTextosVacios)
{
    // Emptied so the new client is the single row and therefore the one chosen.
    Vacia("Clientes");
    TTable c;
    c.DatabaseName = PathDatos;
    c.TableName = "Clientes";
    c.Open();
    c.Insert();
    c.FieldByName("Codigo") = "76543210";
    c.FieldByName("CodAux") = "7";
    c.FieldByName("Nombre") = "CLIENTE UNO";
    c.FieldByName("Direccion1") = "CALLE 1";
    c.Post();

    TablaHelp = "Clientes";
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) {
        // The customer list shows two columns more, 1 and 3, and is wider to make room. In other
        // lists, such as the one below, column 1 is hidden.
        EXPECT_FALSE(f.DbGrillaHelp->isColumnHidden(1));
        EXPECT_FALSE(f.DbGrillaHelp->isColumnHidden(3));
        EXPECT_EQ(f.width(), 570);
        f.BitBOk->click();
    });
    MuestraForma<TFHelpTablas>();
    EXPECT_EQ(CodigoHelp, "76543210");
    EXPECT_EQ(CodAuxActual, "7");

    Vacia("TipoCortesia");
    // A mark to prove that a list without an auxiliary code leaves the last one alone.
    CodAuxActual = "sin tocar";
    TablaHelp = "TipoCortes";
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) {
        EXPECT_TRUE(f.DbGrillaHelp->isColumnHidden(1));
        // A double click on an empty list still accepts, so the caller gets a positive result with
        // empty texts and must look at the code.
        f.DBGrillaHelpDblClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    MuestraForma<TFHelpTablas>();
    EXPECT_EQ(CodigoHelp, "");
    EXPECT_EQ(NombreHelp, "");
    EXPECT_EQ(CodAuxActual, "sin tocar");
}

TEST_F(AyudaTablas, AgregaVaAlMaestroDeClientesSoloCuandoElLlamadorLoPideYExiste)
{
    // The master opens when the caller's mode is "Clientes" and the command is registered. Missing
    // either one, the general dialog opens instead.
    struct Caso {
        const char* modo;
        bool registrado;
        bool maestro;
    } casos[] = {{"Clientes", true, true}, {"Clientes", false, false}, {"Garzones", true, false}};
    for (const Caso& c : casos) {
        int llamadas = 0;
        if (c.registrado)
            Comandos::Registra("TFMntClientes", [&llamadas] {
                ++llamadas;
                // The command receives no arguments: the table and the action reach it through
                // these globals, which must be set before it runs.
                EXPECT_EQ(TablaActual, &Dt1->TablaAux);
                EXPECT_EQ(AccionHelp, 1);
            });
        else
            Comandos::Quita("TFMntClientes");
        Formas::LimpiaGuion();
        // Registered in all the cases, although just two should open it; the list of shown forms
        // then tells which way was taken.
        Formas::Guion<TFModificaTabla>([](TFModificaTabla& d) {
            EXPECT_EQ(TablaActual, &Dt1->TablaAux);
            EXPECT_EQ(d.windowTitle(), "Ingreso de datos");
            d.Button2->click();
        });
        Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) { f.BitAgrega->click(); f.BitAbandona->click(); });
        ModoLlamada = c.modo;
        TablaHelp = "Clientes";
        HelpConMantencion = 1;
        MuestraForma<TFHelpTablas>();
        EXPECT_EQ(llamadas, c.maestro ? 1 : 0) << c.modo << c.registrado;
        EXPECT_EQ(Formas::FormasMostradas().contains("TFModificaTabla"), !c.maestro) << c.modo << c.registrado;
    }
    // The registered lambda refers to a local counter, so it must not stay in the registry after
    // the test.
    Comandos::Quita("TFMntClientes");
}

TEST_F(AyudaTablas, AgregaYModificaSeVenEnLaListaEnElOrdenDeSuPestana)
{
    TablaHelp = "Rubros";
    HelpConMantencion = 1;
    ModoLlamada = "";
    // One script serves both openings and tells them apart by AccionHelp, 1 when adding.
    Formas::Guion<TFModificaTabla>([](TFModificaTabla& d) {
        if (AccionHelp == 1) {
            d.Edit1->setText("05");
            d.Edit2->setText("AAA PRIMERO");
        } else {
            EXPECT_EQ(d.Edit1->text(), "05");
            d.Edit2->setText("ZZZ ULTIMO");
        }
        d.Button1->click();
        // Adding leaves the dialog open for another row, so it has to be closed by hand; modifying
        // closes it on saving.
        if (AccionHelp == 1)
            d.Button2->click();
    });
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) {
        auto* m = f.DbGrillaHelp->model();
        EXPECT_EQ(m->rowCount(), 4);
        f.BitAgrega->click();
        EXPECT_EQ(m->rowCount(), 5);
        EXPECT_EQ(Dt1->TablaAux.IndexFieldNames(), "Nombre");   // back to the tab's order
        // The new row goes to the place its name gives it in the order of the tab, not to the end.
        EXPECT_EQ(m->index(0, 2).data().toString(), "AAA PRIMERO");
        Dt1->TablaAux.First();
        // The table was moved from outside the grid, so the model is asked to bring the view to
        // that row before modifying it.
        f.Modelo->MuestraActual();
        f.BitModifica->click();
        // The new name sorts last, so the same row goes from position 0 to position 4 of the five.
        EXPECT_EQ(m->index(4, 2).data().toString(), "ZZZ ULTIMO");
        f.BitAbandona->click();
    });
    MuestraForma<TFHelpTablas>();
    EXPECT_TRUE(Filas("Rubros").contains("05=ZZZ ULTIMO"));
}

TEST_F(AyudaTablas, EliminarLaUltimaFilaDeshabilitaElimina)
{
    Vacia("TipoCortesia");
    Agrega("TipoCortesia", "1", "CORTESIA GERENCIA");
    TablaHelp = "TipoCortes";
    HelpConMantencion = 1;
    Formas::Guion<TFEliminaReg>([](TFEliminaReg& d) {
        EXPECT_EQ(d.Label3->text(), "1 - CORTESIA GERENCIA");
        d.BntElimina->click();
    });
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) {
        EXPECT_TRUE(f.BitElimina->isEnabled());
        f.BitElimina->click();
        // With no rows left there is nothing to delete, so the button has to be disabled at once
        // and not on the next opening.
        EXPECT_FALSE(f.BitElimina->isEnabled());
        EXPECT_EQ(f.DbGrillaHelp->model()->rowCount(), 0);
        f.BitAbandona->click();
    });
    MuestraForma<TFHelpTablas>();
    EXPECT_TRUE(Filas("TipoCortesia").isEmpty());
    // The delete dialog reports a confirmed deletion by leaving "Si" in this global.
    EXPECT_EQ(Parametro10, "Si");
}

TEST_F(AyudaTablas, ImprimeMuestraElListadoYVuelveALaFila)
{
    TablaHelp = "Rubros";
    NombreEmpresa = "RESTAURANT DEMO";
    int paginas = 0;
    Formas::Guion<VistaPreviaReporte>([&paginas](VistaPreviaReporte& v) { paginas = v.Paginas().paginas.size(); });
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) {
        Escribe(f.DbGrillaHelp, "BE");
        f.BitImprime->click();
        EXPECT_EQ(TituloInforme, "Rubros");
        EXPECT_EQ(TablaListado, &Dt1->TablaAux);
        // The listing walks the same shared table, so the row found by the search has to be
        // restored afterwards, in the table and in the grid.
        EXPECT_EQ(Dt1->TablaAux.FieldByName("Nombre").AsString(), "BEBIDAS");
        EXPECT_EQ(NombreEnGrilla(f), "BEBIDAS");
        f.BitAbandona->click();
    });
    MuestraForma<TFHelpTablas>();
    EXPECT_EQ(paginas, 1);
}

TEST_F(AyudaTablas, ElRelojMuestraLasFilasQueOtrosAgregan)
{
    TablaHelp = "Rubros";
    TFHelpTablas f(nullptr);
    f.show();
    // The handler is called directly, so the test does not depend on real time; the first tick
    // also leaves the timer at its normal interval.
    f.Timer1Timer();
    EXPECT_EQ(f.Timer1->interval(), IntervaloRefresco);
    EXPECT_EQ(f.DbGrillaHelp->model()->rowCount(), 4);
    Agrega("Rubros", "09", "LACTEOS");
    f.Timer1Timer();
    EXPECT_EQ(f.DbGrillaHelp->model()->rowCount(), 5);

    // A row being edited on top of the list is not posted by the re-read.
    Dt1->TablaAux.Edit();
    Dt1->TablaAux.FieldByName("Nombre") = "A MEDIO EDITAR";
    f.Timer1Timer();
    // Re-reading moves the cursor, and moving a table in edit state would save the half-typed row.
    // The tick therefore has to leave the edit as it is.
    EXPECT_EQ(Dt1->TablaAux.State(), TDataSetState::Edit);
    Dt1->TablaAux.Cancel();
    EXPECT_FALSE(Filas("Rubros").join(",").contains("A MEDIO EDITAR"));
}

// ---------------------------------------------------------------------------
// The grid model

class AyudaModeloTabla : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        // No primary key is given and the index on Estacion admits repeats, so the model cannot
        // count on a unique key to tell rows apart.
        CreaTablaEnCarpeta(DirDatos(), "Mov",
                           {{"Folio", TFieldType::Entero, 0},
                            {"Estacion", TFieldType::Texto, 10},
                            {"Parte", TFieldType::Entero, 0}},
                           {}, {{"Est", {"Estacion"}, false, true, false}});
        CreaTablaEnCarpeta(DirDatos(), "Param", {{"Folio", TFieldType::Texto, 8}}, {}, {});
        CarpetaDatos::De(DirDatos()).Ejecuta("INSERT INTO Param (Folio) VALUES ('1')");
        tabla.DatabaseName = DirDatos();
        tabla.TableName = "Mov";
        tabla.Open();
        // One transaction covers the thousand inserts, so they are written together and not one by
        // one.
        TransaccionDatos t(DirDatos());
        for (int i = 0; i < 1000; ++i) {
            tabla.Insert();
            // 7919 shares no factor with 1000, so the remainders run through 0 to 999 once each:
            // 0, 919, 838 and so on.
            tabla.FieldByName("Folio") = (i * 7919) % 1000;   // every number once, out of order
            // The remainder by 3 spreads the rows over three stations: 334 in E0, 333 in E1 and
            // 333 in E2.
            tabla.FieldByName("Estacion") = QString("E%1").arg(i % 3);
            tabla.FieldByName("Parte") = i;
            tabla.Post();
        }
        t.Confirma();
    }
    void TearDown() override
    {
        // Closed before the base class takes down the folder where its data lives.
        tabla.Close();
        PruebaTarvion::TearDown();
    }

    // Folio of every row walking the table itself.
    QStringList Recorrido()
    {
        // This walk leaves the table at its end, so tests that need a current row place it again
        // afterwards.
        QStringList r;
        for (tabla.First(); !tabla.Eof(); tabla.Next())
            r << tabla.FieldByName("Folio").AsString();
        return r;
    }
    static QStringList Columna(ModeloTabla& m, int c, const QVector<int>& filas)
    {
        QStringList r;
        for (int f : filas)
            r << m.index(f, c).data().toString();
        return r;
    }

    TTable tabla;
};

TEST_F(AyudaModeloTabla, MuestraLasFilasEnElOrdenDeLaTablaLeidasEnCualquierOrden)
{
    tabla.SetIndexFieldNames("Estacion;Folio");
    // The table's own walk gives the expected order, so the model is compared with the table and
    // not with a second sort.
    const QStringList esperado = Recorrido();
    // An empty title falls back to the field name, and a field the table lacks gives a blank
    // column instead of an error.
    ModeloTabla m(tabla, {{"Folio", {}}, {"NoExiste", "X"}, {"Estacion", "Est."}});
    ASSERT_EQ(m.rowCount(), 1000);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "Est.");
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Folio");
    // Backwards, then jumping around: far more rows than the blocks it keeps.
    QVector<int> filas;
    for (int i = 999; i >= 0; --i)
        filas << i;
    // 389 shares no factor with 1000, so the jumps 0, 389, 778, 167 and so on visit each row once,
    // far from the one before.
    for (int i = 0; i < 1000; ++i)
        filas << (i * 389) % 1000;
    QStringList esperados;
    for (int f : filas)
        esperados << esperado[f];
    EXPECT_EQ(Columna(m, 0, filas), esperados);
    EXPECT_EQ(m.index(5, 1).data().toString(), "");
    // Rows go from 0 to 999, so row 1000 is one past the end and gives no value.
    EXPECT_FALSE(m.index(1000, 0).data().isValid());
}

TEST_F(AyudaModeloTabla, SigueLaFilaActualYMueveLaTablaConLaGrilla)
{
    tabla.SetIndexFieldNames("Estacion");   // many ties: rows are told apart by every field
    ModeloTabla m(tabla, {{"Folio", {}}, {"Estacion", {}}});
    QTableView grilla;
    // From here on the grid and the table are tied in both directions: MuestraActual takes the
    // table's row to the grid, and a selection in the grid moves the table.
    m.Enlaza(&grilla);
    const QStringList esperado = Recorrido();
    tabla.First();
    for (int i = 0; i < 700; ++i)
        tabla.Next();
    const QString folio = tabla.FieldByName("Folio").AsString();
    // Row 700 lies inside E2, which fills rows 667 to 999. Its index key is shared by 333 rows, so
    // the position has to come from the other fields.
    EXPECT_EQ(m.FilaActual(), 700);
    m.MuestraActual();
    EXPECT_EQ(grilla.currentIndex().row(), 700);

    grilla.setCurrentIndex(m.index(345, 0));
    EXPECT_EQ(tabla.FieldByName("Folio").AsString(), esperado[345]);
    m.IrAFila(701);
    EXPECT_EQ(tabla.FieldByName("Folio").AsString(), esperado[701]);
    EXPECT_EQ(m.FilaActual(), 701);
    // Folio does not repeat, so a different value proves the table really moved from row 700 to
    // 701.
    EXPECT_NE(folio, esperado[701]);

    tabla.FindNearest({"E2"});
    m.MuestraActual();
    // The search may stop at whichever row of E2 comes first, so the grid is compared with the
    // table and not with a fixed number.
    EXPECT_EQ(grilla.currentIndex().data().toString(), tabla.FieldByName("Folio").AsString());
    EXPECT_EQ(m.index(grilla.currentIndex().row(), 1).data().toString(), "E2");
}

TEST_F(AyudaModeloTabla, PintarNoMueveNiGrabaLaTablaQueSeEdita)
{
    ModeloTabla m(tabla, {{"Folio", {}}});
    tabla.First();
    tabla.Edit();
    tabla.FieldByName("Estacion") = "EDITADA";
    // Rows far apart make the model read from the database while the table is in edit state, as a
    // repaint of the grid would.
    for (int f : {999, 0, 500})
        EXPECT_TRUE(m.index(f, 0).data().isValid());
    EXPECT_EQ(tabla.State(), TDataSetState::Edit);
    tabla.Cancel();
    // Asked with SQL, past the table, to see what was really stored.
    QSqlQuery q = CarpetaDatos::De(DirDatos()).Ejecuta("SELECT COUNT(*) FROM Mov WHERE Estacion='EDITADA'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(AyudaModeloTabla, RefrescaSoloCuandoLaTablaCambiaAquiOEnOtraEstacion)
{
    ModeloTabla m(tabla, {{"Folio", {}}});
    // The model has just read the table, so there is nothing to do; the result tells whether it
    // had to read again.
    EXPECT_FALSE(m.Refresca());
    tabla.Insert();
    tabla.FieldByName("Folio") = 5000;
    tabla.Post();
    EXPECT_TRUE(m.Refresca());
    EXPECT_EQ(m.rowCount(), 1001);
    EXPECT_FALSE(m.Refresca());

    ASSERT_FALSE(ProgramaTrabajador().isEmpty());
    // A separate process does the writing, so the change has to be noticed through the data folder
    // and not through anything in memory.
    QProcess p;
    p.start(ProgramaTrabajador(), {"inserta", DirDatos(), "OTRA", "3"});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(m.Refresca());
    // The worker's run adds six rows: 1001 become 1007.
    EXPECT_EQ(m.rowCount(), 1007);

    tabla.SetIndexFieldNames("Folio");
    // A new index order counts as a change even with the same rows, since each row number now
    // means another record.
    EXPECT_TRUE(m.Refresca());
    EXPECT_EQ(m.index(0, 0).data().toString(), "0");
}

TEST_F(AyudaModeloTabla, UnRangoSeAplicaALaTablaYALaGrilla)
{
    tabla.SetIndexFieldNames("Estacion;Folio");
    ModeloTabla m(tabla, {{"Folio", {}}, {"Estacion", {}}});
    m.FijaRango({"E1"});
    // E1 holds the rows inserted with i = 1, 4, 7 up to 997, which are 333, so the last one is row
    // 332.
    EXPECT_EQ(m.rowCount(), 333);
    EXPECT_EQ(m.index(332, 1).data().toString(), "E1");
    // The range limits the table too: Last stops at the end of E1 and not at the last row of E2.
    tabla.Last();
    EXPECT_EQ(tabla.FieldByName("Estacion").AsString(), "E1");
    EXPECT_EQ(m.FilaActual(), 332);
}

// ---------------------------------------------------------------------------
// Record dialogs

class RegistroDialogos : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        AbreTabla(&Dt1->TablaAux, "Rubros", PathDatos, 0);
        // The dialogs work on whatever table this pointer names, so it has to be set before one is
        // built.
        TablaActual = &Dt1->TablaAux;
    }
};

TEST_F(RegistroDialogos, FaltanDatosOCodigoRepetidoNoGrabanNada)
{
    // The full content is compared after each refusal, so a changed name would show as well as an
    // extra row.
    const QStringList antes = Filas("Rubros");
    // 1 makes the dialog add and 2 makes it modify; it has to be set before the dialog is built.
    AccionHelp = 1;
    TFModificaTabla d(nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Ingreso de datos");
    EXPECT_FALSE(d.Edit1->isReadOnly());
    struct Caso {
        const char* codigo;
        const char* nombre;
        const char* mensaje;
        Mensajes::Icono icono;
    } casos[] = {
        {"", "NUEVO", "Debe completar datos, antes de grabar. Verifique...", Mensajes::Icono::Error},
        {"07", "", "Debe completar datos, antes de grabar. Verifique...", Mensajes::Icono::Error},
        {"02", "OTRAS BEBIDAS", "Codigo ya ingresado en el archivo. Verifique...", Mensajes::Icono::Aviso},
    };
    for (const Caso& c : casos) {
        // Cleared on each round so that exactly one message belongs to the case.
        Mensajes::LimpiaGuion();
        d.Edit1->setText(c.codigo);
        d.Edit2->setText(c.nombre);
        d.Button1Click();
        ASSERT_EQ(Mensajes::Mostrados().size(), 1);
        EXPECT_EQ(Mensajes::Mostrados()[0].texto, c.mensaje);
        EXPECT_EQ(Mensajes::Mostrados()[0].icono, c.icono);
        // What was typed stays in the boxes and the dialog stays open, so the user can correct it.
        EXPECT_EQ(d.Edit1->text(), c.codigo);
        EXPECT_EQ(d.Edit2->text(), c.nombre);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Filas("Rubros"), antes);
    }
}

TEST_F(RegistroDialogos, AgregaVariasFilasYModificaCierraAlGrabar)
{
    AccionHelp = 1;
    {
        TFModificaTabla d(nullptr);
        d.show();
        for (const auto& [c, n] : {std::pair{"07", "LACTEOS"}, {"08", "PANADERIA"}}) {
            d.Edit1->setText(c);
            d.Edit2->setText(n);
            d.Button1Click();
            EXPECT_TRUE(d.isVisible());
            // Empty boxes with the dialog still open are the sign that a row was saved and another
            // can follow.
            EXPECT_EQ(d.Edit1->text(), "");
            EXPECT_EQ(d.Edit2->text(), "");
        }
    }
    EXPECT_TRUE(Filas("Rubros").contains("07=LACTEOS"));
    EXPECT_TRUE(Filas("Rubros").contains("08=PANADERIA"));
    Dt1->TablaAux.SetIndexFieldNames("Codigo");
    // FindKey searches by the current index, so the order is set to Codigo just before.
    ASSERT_TRUE(Dt1->TablaAux.FindKey({"07"}));
    EXPECT_EQ(Dt1->TablaAux.FieldByName("FecUpD").AsDate(), QDate::currentDate());

    AccionHelp = 2;
    Dt1->TablaAux.SetIndexFieldNames("Nombre");
    // The dialog fills its boxes from the current row, so the table is placed before building it.
    // The order is left by name on purpose for the search by code further down.
    ASSERT_TRUE(Dt1->TablaAux.Locate("Codigo", {"03"}));
    TFModificaTabla d(nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Modifica datos");
    EXPECT_EQ(d.Edit1->text(), "03");
    EXPECT_EQ(d.Edit2->text(), "CARNES");
    // The code identifies the row, so it cannot be edited while modifying; the grey background
    // shows it.
    EXPECT_TRUE(d.Edit1->isReadOnly());
    EXPECT_EQ(d.Edit1->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    d.Edit2->clear();
    d.Button1Click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe completar datos, antes de grabar. Verifique..."});
    EXPECT_TRUE(d.isVisible());
    // The empty name was refused, so the row still holds the old one.
    EXPECT_TRUE(Filas("Rubros").contains("03=CARNES"));
    // Leaving the code box finds the row by its code whatever the order.
    d.Edit1Exit();
    EXPECT_EQ(d.Edit2->text(), "CARNES");
    d.Edit2->setText("CARNES ROJAS");
    d.Button1Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(Filas("Rubros").contains("03=CARNES ROJAS"));
    // The four original rows plus the two added; modifying did not create another.
    EXPECT_EQ(Filas("Rubros").size(), 6);
}

TEST_F(RegistroDialogos, EliminaMuestraLaFilaYBorraSoloAlConfirmar)
{
    Dt1->TablaAux.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TablaAux.FindKey({"03"}));
    {
        TFEliminaReg d(nullptr);
        d.show();
        EXPECT_EQ(d.windowTitle(), "Eliminar");
        EXPECT_EQ(d.Label3->text(), "03 - CARNES");
        d.BntAbandona->click();
    }
    // Closing with the other button leaves the four rows in place.
    EXPECT_EQ(Filas("Rubros").size(), 4);
    // Emptied so that the "Si" found below comes from this deletion and not from an earlier one.
    Parametro10.clear();
    {
        TFEliminaReg d(nullptr);
        d.show();
        d.BntElimina->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Parametro10, "Si");
    EXPECT_EQ(Filas("Rubros"), (QStringList{"01=ABARROTES", "02=BEBIDAS", "04=VERDURAS"}));
    EXPECT_EQ(Dt1->TablaAux.FieldByName("Codigo").AsString(), "02");   // the row before

    // A table without names shows the code alone, trimmed.
    CreaTablaEnCarpeta(DirTemporal(), "Codigos", {{"Codigo", TFieldType::Texto, 10}}, {"Codigo"}, {});
    TTable t;
    t.DatabaseName = DirTemporal();
    t.TableName = "Codigos";
    t.Open();
    t.Insert();
    t.FieldByName("Codigo") = "  A1  ";
    t.Post();
    // The dialog takes the table from the pointer, so it also serves one outside Dt1 and without a
    // Nombre field.
    TablaActual = &t;
    TFEliminaReg d(nullptr);
    d.show();
    EXPECT_EQ(d.Label3->text(), "A1");
}

class RegistroNotas : public PruebaInstalada {
protected:
    QStringList Notas()
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = "Comentar";
        t.Open();
        QStringList r;
        // Walked in the table's own order, so the first note here is the one the pad shows.
        for (t.First(); !t.Eof(); t.Next())
            r << t.FieldByName("Comentario").AsString();
        return r;
    }
    void AgregaNota(const QString& texto)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = "Comentar";
        t.Open();
        t.Insert();
        t.FieldByName("Comentario") = texto;
        t.Post();
    }
    // Opens the pad, checks what it shows, writes and closes it.
    void Usa(const QString& muestra, const QString& escribe)
    {
        // Capturing by reference holds because the pad opens and closes inside MuestraForma, while
        // both parameters are alive.
        Formas::Guion<TFNotasImportantes>([&](TFNotasImportantes& f) {
            EXPECT_EQ(f.windowTitle(), "Post-It: Recordatorio");
            EXPECT_EQ(f.Memo1->toPlainText(), muestra);
            f.Memo1->setPlainText(escribe);
            // There is no save button in this path: closing the pad is what stores the text.
            f.close();
        });
        MuestraForma<TFNotasImportantes>();
    }
};

TEST_F(RegistroNotas, LaNotaSeGuardaConSusLineasYSeMuestraIgual)
{
    Vacia("Comentar");
    Usa("", "Pedir gas\nLlamar al tecnico");
    // The editor uses a plain line feed, while the table keeps carriage return and line feed. The
    // next opening has to turn them back, or the text would change with each use.
    EXPECT_EQ(Notas(), QStringList{"Pedir gas\r\nLlamar al tecnico"});
    Usa("Pedir gas\nLlamar al tecnico", "Pedir gas");
    EXPECT_EQ(Notas(), QStringList{"Pedir gas"});
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

TEST_F(RegistroNotas, ConVariasFilasMuestraLaPrimeraYDejaSoloLoEscrito)
{
    Vacia("Comentar");
    AgregaNota("de la caja");
    AgregaNota("de la barra");
    Usa("de la caja", "de las dos");
    // Saving replaces all the rows with one, so the note of the bar, which was not shown, is gone
    // too.
    EXPECT_EQ(Notas(), QStringList{"de las dos"});
    Usa("de las dos", "otra vez");
    EXPECT_EQ(Notas(), QStringList{"otra vez"});
}

TEST_F(RegistroNotas, UnaNotaQueNoSePudoLeerNoSeSobrescribeAlCerrar)
{
    Vacia("Comentar");
    AgregaNota("Pedir gas");
    // Another station holds the table alone while the pad opens, and lets it go
    // before the pad is closed.
    auto otra = std::make_unique<TTable>();
    otra->DatabaseName = PathDatos;
    otra->TableName = "Comentar";
    // Exclusive use makes the pad's reading fail, which leaves it empty although a note exists.
    otra->Exclusive = true;
    otra->Open();
    Formas::Guion<TFNotasImportantes>([&](TFNotasImportantes& f) {
        EXPECT_EQ(f.Memo1->toPlainText(), "");
        // Released before closing, so a save would be possible; the note survives because the pad
        // knows its reading failed, not because the table is still locked.
        otra.reset();
        f.close();
    });
    MuestraForma<TFNotasImportantes>();
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1) << "the failed read is shown";
    EXPECT_EQ(Notas(), QStringList{"Pedir gas"});
}

// ---------------------------------------------------------------------------
// Listing

class ListadoTablas : public PruebaInstalada {
protected:
    // Sets the globals the report reads, prints to a PDF and returns its text; the page count
    // stays in paginas for the test to look at.
    QString Genera(const QString& tabla, const QString& titulo)
    {
        AbreTabla(&Dt1->TablaAux, tabla, PathDatos, 0);
        // The report follows the table's current index, so this order decides the order of the
        // printed rows.
        Dt1->TablaAux.SetIndexFieldNames("Nombre");
        TablaListado = &Dt1->TablaAux;
        TituloInforme = titulo;
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        const QString pdf = DirTemporal() + "/listado.pdf";
        TFLstTablas listado;
        paginas = listado.QRLstTablas.GuardaPdf(pdf);
        EXPECT_EQ(listado.QRLstTablas.papel, Papel::Carta);
        EXPECT_EQ(listado.QRLstTablas.orientacion, Orientacion::Vertical);
        return TextoPdf(pdf);
    }
    int paginas = 0;
};

TEST_F(ListadoTablas, ListaLasFilasEnElOrdenDeLaTablaBajoSuEncabezado)
{
    const QString texto = Genera("Rubros", "Rubros");
    EXPECT_EQ(paginas, 1);
    // Blanks are collapsed before searching, because the text taken from a PDF may space out the
    // columns.
    for (const char* t : {"RESTAURANT DEMO TARVION", "Listado de Rubros", "( Ordenado por : Nombre )", "Codigo",
                          "Pagina: 1", "Fecha: ", "Hora: "})
        EXPECT_TRUE(texto.simplified().contains(t)) << t << "\n" << texto.toStdString();
    QStringList orden;
    // Keeps the lines that carry one of the four names, in the order they appear on the page, so
    // headings and footers do not disturb the comparison.
    for (const QString& l : texto.split('\n'))
        for (const char* n : {"ABARROTES", "BEBIDAS", "CARNES", "VERDURAS"})
            if (l.contains(n))
                orden << l.simplified();
    EXPECT_EQ(orden, (QStringList{"01 ABARROTES", "02 BEBIDAS", "03 CARNES", "04 VERDURAS"}));
}

TEST_F(ListadoTablas, UnaTablaVaciaImprimeSoloElEncabezadoYUnaLargaVariasPaginas)
{
    Vacia("Bancos");
    QString texto = Genera("Bancos", "Bancos");
    // An empty table still gives one page with its heading, not an empty file.
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(texto.contains("Listado de Bancos"));

    // Each call to Agrega opens and posts on its own; the transaction groups the 120 inserts, and
    // they are confirmed before the listing reads them.
    TransaccionDatos t(PathDatos);
    for (int i = 0; i < 120; ++i)
        Agrega("Bancos", QString("B%1").arg(i, 3, 10, QChar('0')), QString("BANCO %1").arg(i, 3, 10, QChar('0')));
    t.Confirma();
    texto = Genera("Bancos", "Bancos");
    // The number of pages is left open because it depends on the fonts; the first and last names
    // show that no row was lost at a page break.
    EXPECT_GE(paginas, 2);
    EXPECT_TRUE(texto.contains("Pagina: 2"));
    EXPECT_TRUE(texto.contains("BANCO 000"));
    EXPECT_TRUE(texto.contains("BANCO 119"));
}

}  // namespace
