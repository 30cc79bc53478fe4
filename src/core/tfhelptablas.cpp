/*
 * Browses one table of codes and names at a time through the shared Dt1->TablaAux and returns the
 * confirmed row in global variables. The constructor builds and wires the controls, then loads the
 * list named in TablaHelp, so the caller sets that name before creating the dialog. Activation
 * clears the result and puts the rows in the order of the current tab; Enter, a double click or Ok
 * copies the row out and accepts. Maintenance and printing pass the same table on through
 * TablaActual or TablaListado, so they reposition the grid afterwards. A timer re-reads the table
 * while idle.
 */
#include "core/tfhelptablas.h"

#include "core/busquedaayuda.h"
#include "core/tablas.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/texto.h"
#include "core/tfeliminareg.h"
#include "core/tflsttablas.h"
#include "core/tfmodificatabla.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/modelotabla.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

constexpr int kAncho = 420;
constexpr int kAlto = 460;

// Grid columns; "Aux" and "Direccion" show only for customers and suppliers.
enum { ColCodigo, ColAux, ColNombre, ColDireccion };

// Throws instead of returning a reference through a null Dt1, so callers need no test of their
// own. They share one cursor: moving it or changing its order affects whatever else uses TablaAux.
TTable& Aux()
{
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    return Dt1->TablaAux;
}

// A list key: the data-folder table it opens and the caption a person reads
// (most keys are words already; the others are table names and get one).
struct ListaAyuda {
    const char* tabla;
    const char* titulo = nullptr;
};

const ListaAyuda* BuscaLista(const QString& clave)
{
    // Built once, on the first call, so the pointers handed out stay valid. An entry with one name
    // takes its key as caption: "Vendedores" opens Vendedor, while "DocPagos" opens OtDocPago and
    // shows "Documentos de pago".
    static const QHash<QString, ListaAyuda> listas{
        {QStringLiteral("Vendedores"), {"Vendedor"}},
        {QStringLiteral("Articulos"), {"Inventario"}},
        {QStringLiteral("Proveedores"), {"Proveedor"}},
        {QStringLiteral("Tipo Clientes"), {"TipoCliente"}},
        {QStringLiteral("Clientes"), {"Clientes"}},
        {QStringLiteral("Rubros"), {"Rubros"}},
        {QStringLiteral("Familias"), {"Familias"}},
        {QStringLiteral("Bodegas"), {"Bodega"}},
        {QStringLiteral("Condiciones de Venta"), {"FPagos"}},
        {QStringLiteral("Locales"), {"Locales"}},
        {QStringLiteral("Estados"), {"Estados"}},
        {QStringLiteral("Ubicaciones"), {"Ubicacion"}},
        {QStringLiteral("Marcas"), {"Marcas"}},
        {QStringLiteral("Bancos"), {"Bancos"}},
        {QStringLiteral("TipoMerma"), {"TipoMerma", "Motivos de merma"}},
        {QStringLiteral("GrupoUsr"), {"LoginsGrps", "Grupos de usuarios"}},
        {QStringLiteral("Garzones"), {"Garzones"}},
        {QStringLiteral("TipoSalCaja"), {"TipoSalCaja", "Conceptos de salida de caja"}},
        {QStringLiteral("ICompuesto"), {"ICompuesto", "Productos de venta"}},
        {QStringLiteral("DocPagos"), {"OtDocPago", "Documentos de pago"}},
        {QStringLiteral("ConcepMBod"), {"ConcepMBod", "Tipos de movimiento entre bodegas"}},
        {QStringLiteral("Cuentas"), {"PlanCuenta"}},
        {QStringLiteral("TipoCortes"), {"TipoCortesia", "Motivos de cierre sin cobro"}},
        {QStringLiteral("ElimProd"), {"TipoElimPro", "Conceptos por eliminacion"}},
    };
    const auto it = listas.constFind(clave);
    return it == listas.constEnd() ? nullptr : &it.value();
}

// The data-folder table of a list key; empty for an unknown key.
QString TablaDeAyuda(const QString& clave)
{
    // The recipe setting chooses the table here, so the map supplies only the caption for
    // ICompuesto. When TipoReceta reduces to the digit 1 the list opens ICompuesto2; without a
    // data folder, or with TPGenerales closed, it falls back to ICompuesto.
    if (clave == QLatin1String("ICompuesto")) {
        const bool alternativa =
            Dt1 && Dt1->TPGenerales.Active() &&
            ExtraeDigitos(Dt1->TPGenerales.FieldByName(QStringLiteral("TipoReceta")).AsString()) == QLatin1String("1");
        return alternativa ? QStringLiteral("ICompuesto2") : QStringLiteral("ICompuesto");
    }
    const ListaAyuda* lista = BuscaLista(clave);
    return lista ? QString::fromLatin1(lista->tabla) : QString();
}

QString TituloDeAyuda(const QString& clave)
{
    const ListaAyuda* lista = BuscaLista(clave);
    return lista && lista->titulo ? QString::fromLatin1(lista->titulo) : clave;
}

}  // namespace

TFHelpTablas::TFHelpTablas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FHelpTablas"));

    EdiNombre = PanelControl(this, "EdiNombre");
    EdiNombre->setMinimumHeight(22);
    QVBoxLayout* raiz = ColumnaAyuda(
        this, EdiNombre, TabControl1, DbGrillaHelp, [this](int t) { return DbGrillaHelpKeyDown(t); },
        [this](QChar c) { DBGrillaHelpKeyPress(c); });

    auto* botones = new QHBoxLayout;
    BitAgrega = BotonControl(this, "BitAgrega", QStringLiteral("Agrega"));
    BitModifica = BotonControl(this, "BitModifica", QStringLiteral("Modifica"));
    BitElimina = BotonControl(this, "BitElimina", QStringLiteral("Elimina"));
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("Imprime"));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("Salir"));
    BitBOk = BotonControl(this, "BitBOk", QStringLiteral("Ok."));
    for (QPushButton* b : {BitAgrega, BitModifica, BitElimina, BitImprime, BitAbandona, BitBOk})
        botones->addWidget(b);
    raiz->addLayout(botones);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    AlPulsar(BitAgrega, this, &TFHelpTablas::BitAgregaClick);
    AlPulsar(BitModifica, this, &TFHelpTablas::BitModificaClick);
    AlPulsar(BitElimina, this, &TFHelpTablas::BitEliminaClick);
    AlPulsar(BitImprime, this, &TFHelpTablas::BitImprimeClick);
    AlPulsar(BitAbandona, this, &TFHelpTablas::BitAbandonaClick);
    AlPulsar(BitBOk, this, &TFHelpTablas::BitBOkClick);
    // Connected before FormCreate runs, so the tab change that CargaParametros makes for Marcas
    // already reaches TabControl1Change.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { EjecutaProtegido([this] { TabControl1Change(); }); });
    connect(DbGrillaHelp, &QTableView::doubleClicked, this,
            [this] { EjecutaProtegido([this] { DBGrillaHelpDblClick(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    resize(kAncho, kAlto);
    setFixedHeight(kAlto);
    setMinimumWidth(kAncho);
    // Comes after the controls because CargaParametros enables buttons and configures the grid. If
    // it fails before creating Modelo, the pointer stays null, which the tab, delete, print and
    // timer handlers test for.
    EjecutaProtegido([this] { FormCreate(); });
    Timer1->start();
}

TFHelpTablas::~TFHelpTablas() = default;

void TFHelpTablas::FormCreate() { CargaParametros(); }

// Opens the table for TablaHelp, adds the fixed rows some lists need and binds the grid. An
// unknown key throws before the shared table is touched.
void TFHelpTablas::CargaParametros()
{
    setWindowTitle(TituloDeAyuda(TablaHelp));
    const bool mantiene = HelpConMantencion != 0 && TablaHelp != QLatin1String("Vendedores");
    for (QPushButton* b : {BitAgrega, BitModifica, BitElimina})
        b->setEnabled(mantiene);

    const QString tabla = TablaDeAyuda(TablaHelp);
    if (tabla.isEmpty())
        throw std::runtime_error(("Lista de ayuda desconocida: " + TablaHelp).toStdString());
    TTable& aux = Aux();
    AbreTabla(&aux, tabla, PathDatos, 0);

    // The order by Codigo is set first because InsertaFijo looks the code up through the current
    // key. An empty Estados table ends up with rows 003 and 002; the next opening finds both and
    // adds nothing.
    if (TablaHelp == QLatin1String("Estados")) {
        aux.SetIndexFieldNames(QStringLiteral("Codigo"));
        InsertaFijo(QStringLiteral("003"), QStringLiteral("PAGADO"));
        InsertaFijo(QStringLiteral("002"), QStringLiteral("PROTESTADO"));
    } else if (TablaHelp == QLatin1String("DocPagos")) {
        aux.SetIndexFieldNames(QStringLiteral("Codigo"));
        InsertaFijo(QStringLiteral("02"), QStringLiteral("TRANSFER"));
    }

    // The four columns follow the ColCodigo to ColDireccion enum, whose values are used below as
    // column numbers; change both together.
    Modelo = new ModeloTabla(aux,
                             {{QStringLiteral("Codigo"), {}},
                              {QStringLiteral("CodAux"), QStringLiteral("Aux")},
                              {QStringLiteral("Nombre"), {}},
                              {QStringLiteral("Direccion1"), QStringLiteral("Direccion")}},
                             this);
    Modelo->Enlaza(DbGrillaHelp);
    DbGrillaHelp->setColumnWidth(ColNombre, 200);
    const bool conAux = TablaHelp == QLatin1String("Clientes") || TablaHelp == QLatin1String("Proveedores");
    DbGrillaHelp->setColumnHidden(ColAux, !conAux);
    DbGrillaHelp->setColumnHidden(ColDireccion, !conAux);
    if (conAux) {
        resize(570, height());
        DbGrillaHelp->setColumnWidth(ColAux, 26);
        DbGrillaHelp->setColumnWidth(ColDireccion, 260);
    }

    // Marcas starts on the tab ordered by Codigo. Modelo must exist by now, or TabControl1Change
    // would return without applying the order.
    if (TablaHelp == QLatin1String("Marcas"))
        TabControl1->setCurrentIndex(1);
}

// Adds the row only if its code is absent, so repeated openings create no duplicates and an
// existing row keeps its own name.
void TFHelpTablas::InsertaFijo(const QString& codigo, const QString& nombre)
{
    TTable& aux = Aux();
    if (aux.FindKey({codigo}))
        return;
    aux.Insert();
    aux.FieldByName(QStringLiteral("Codigo")) = codigo;
    aux.FieldByName(QStringLiteral("Nombre")) = nombre;
    aux.Post();
}

void TFHelpTablas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Clears the previous result, so leaving without a choice gives the caller empty strings instead
// of an earlier pick.
void TFHelpTablas::FormActivate()
{
    CodigoHelp.clear();
    NombreHelp.clear();
    TabControl1Change();
    DbGrillaHelp->setFocus();
}

// Tab 1 orders by Codigo and otherwise the order is by Nombre, except that GrupoUsr gets an empty
// field list there. AbreMantencion also calls this to bring the order back, so it must work
// without a real tab change.
void TFHelpTablas::TabControl1Change()
{
    if (!Modelo || !Aux().Active())
        return;
    if (TabControl1->currentIndex() == 1)
        Aux().SetIndexFieldNames(QStringLiteral("Codigo"));
    else
        Aux().SetIndexFieldNames(TablaHelp == QLatin1String("GrupoUsr") ? QString() : QStringLiteral("Nombre"));
    Modelo->Refresca();
    Modelo->MuestraActual();
}

void TFHelpTablas::DBGrillaHelpKeyPress(QChar tecla) { BuscaTecleado(EdiNombre, tecla, Aux(), Modelo); }

bool TFHelpTablas::DbGrillaHelpKeyDown(int tecla)
{
    return TeclaEspecialBusqueda(tecla, EdiNombre, [this] { CargaySale(); }, [this] { BitAbandonaClick(); });
}

void TFHelpTablas::DBGrillaHelpDblClick() { CargaySale(); }

void TFHelpTablas::BitBOkClick() { CargaySale(); }

// Copies the row under the cursor before accept() lets the caller go on. CodAux is read only if
// the open table has that field; otherwise CodAuxActual is left untouched.
void TFHelpTablas::CargaySale()
{
    TTable& aux = Aux();
    CodigoHelp = aux.FieldByName(QStringLiteral("Codigo")).AsString();
    NombreHelp = aux.FieldByName(QStringLiteral("Nombre")).AsString();
    if (ExisteCampo(&aux, QStringLiteral("CodAux")))
        CodAuxActual = aux.FieldByName(QStringLiteral("CodAux")).AsString();
    accept();
}

// The action travels to the record dialog in AccionHelp: 1 adds, 2 modifies. ModoLlamada, not
// TablaHelp, selects the customer or supplier master; if that command is not registered,
// TFModificaTabla handles the row.
void TFHelpTablas::AbreMantencion(int accion)
{
    TTable& aux = Aux();
    TablaActual = &aux;
    AccionHelp = accion;
    // Customers and suppliers have their own masters, when they are built.
    QString maestro;
    if (ModoLlamada == QLatin1String("Clientes"))
        maestro = QStringLiteral("TFMntClientes");
    else if (ModoLlamada == QLatin1String("Proveedores"))
        maestro = QStringLiteral("TFMntProveedores");
    if (!maestro.isEmpty() && Comandos::Existe(maestro))
        Comandos::Ejecuta(maestro);
    else
        MuestraForma<TFModificaTabla>();
    // Set again because TablaActual is global and the dialog just closed may have pointed it at
    // another table.
    TablaActual = &aux;
    if (accion == 2)
        aux.Refresh();
    // The record dialog searches by code; the list goes back to its tab's order.
    TabControl1Change();
    DbGrillaHelp->setFocus();
}

void TFHelpTablas::BitAgregaClick() { AbreMantencion(1); }

void TFHelpTablas::BitModificaClick() { AbreMantencion(2); }

// The deletion dialog works on the row where TablaActual stands, so the table is handed over with
// its cursor unmoved. Afterwards the list goes to the first row, whether or not something was
// deleted.
void TFHelpTablas::BitEliminaClick()
{
    TTable& aux = Aux();
    TablaActual = &aux;
    if (aux.IsEmpty()) {
        BitElimina->setEnabled(false);
        return;
    }
    MuestraForma<TFEliminaReg>();
    aux.First();
    BitElimina->setEnabled(!aux.IsEmpty());
    if (Modelo) {
        Modelo->Refresca();
        Modelo->MuestraActual();
    }
}

void TFHelpTablas::BitImprimeClick()
{
    // Both globals must be set before TFLstTablas is used: its constructor throws on a null
    // TablaListado, and its title is built from TituloInforme.
    TituloInforme = TituloDeAyuda(TablaHelp);
    TablaListado = &Aux();
    const int fila = Modelo ? Modelo->FilaActual() : -1;
    {
        TFLstTablas listado;
        listado.MuestraVistaPrevia(this);
    }
    // Printing walked the table; the list goes back to the row it was on.
    if (Modelo && fila >= 0) {
        Modelo->IrAFila(fila);
        Modelo->MuestraActual();
    }
}

void TFHelpTablas::BitAbandonaClick() { reject(); }

// The first tick comes after the 1000 ms set in the constructor; from then on IntervaloRefresco
// applies, even when this tick skips the re-read.
void TFHelpTablas::Timer1Timer()
{
    Timer1->setInterval(IntervaloRefresco);
    TTable& aux = Aux();
    // A row being edited by a dialog on top must not be posted by the re-read.
    if (!Modelo || !aux.Active() || aux.State() != TDataSetState::Browse)
        return;
    aux.Refresh();
    if (Modelo->Refresca())
        Modelo->MuestraActual();
}
