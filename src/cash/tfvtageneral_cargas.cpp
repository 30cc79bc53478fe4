// The general sales screen's loading of its tabs (sales by day, register
// figures, waiters, tables by customers), its grids' clicks and its printing.
#include "cash/tfvtageneral.h"
#include "cash/tfvtageneral_detalle.h"

#include "cash/cierrecaja.h"
#include "core/caja_base.h"
#include "core/comandos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "reports/informesgastos.h"
#include "reports/tfqtventamensual.h"

#include <QComboBox>
#include <array>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QMap>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tfvtageneral_detail {

// The sales of a grid row by channel, added up before the row is written.
struct SumaCanales {
    // SumaCanales gathers amounts in memory, so each grid row is written once, after all three
    // channels have been read.
    QString nombre;
    // The channel's numeric value is the index here, so the enum values must stay within 0 to 2; a
    // fourth channel needs wider arrays and one more column in Escribe.
    std::array<double, 3> montos{};   // by CanalVenta
    std::array<bool, 3> vendio{};     // a channel without sales stays empty in the grid
    void Agrega(CanalVenta canal, double monto)
    {
        montos[size_t(canal)] += monto;
        vendio[size_t(canal)] = true;
    }
    // Into the row the work table stands on, added to what it holds.
    void Escribe(TTable& t) const
    {
        // Each channel is paired with its column name, so the columns do not depend on the order
        // of the enum.
        const std::pair<CanalVenta, const char*> campos[] = {
            {CanalVenta::Servir, "Servir"}, {CanalVenta::Llevar, "Llevar"}, {CanalVenta::Delivery, "Delivery"}};
        for (const auto& [canal, campo] : campos)
            if (vendio[size_t(canal)])
                Suma(t, campo, montos[size_t(canal)]);
        const auto v = [&](const char* c) { return Num(t.FieldByName(QLatin1String(c)).AsString()); };
        // Monto is worked out again from the three columns rather than added to: with 12000 in
        // Servir and 3000 in Llevar it becomes 15000, even if the row held amounts before.
        t.FieldByName(QStringLiteral("Monto")) = Miles(v("Servir") + v("Llevar") + v("Delivery"));
    }
};

}  // namespace tfvtageneral_detail

// Fills the "General" grid with one row for each day that had sales. The three channels are read
// one after another into a map by day, and only then is TempDia emptied and rewritten. With an
// invalid month nothing is read, so the grid ends up empty and the total is 0.
void TFVtaGeneral::VentasxDia()
{
    using namespace tfvtageneral_detail;
    // The notice goes on here and off on the last line; an early return added in between would
    // leave it showing.
    Procesando(true);
    const Mes m = MesDe(cbMesD, EdAnoD);
    double total = 0;
    // The map's key order is the order in which the rows are written.
    QMap<QString, SumaCanales> dias;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        // The last day of the month comes from going one month on and one day back: from 1
        // February 2024 to 1 March, then to 29 February. December rolls into the next year the
        // same way.
        for (CanalVenta canal : CanalesVenta)
            RecorreVentas(canal, desde, desde.addMonths(1).addDays(-1), [&](TTable& r) {
                const QDate f = r.FieldByName(QStringLiteral("Fecha")).AsDate();
                const double monto = Num(r.FieldByName(QStringLiteral("Total")).AsString());
                // Days are padded to two digits because the keys sort as text: "02" comes before
                // "10", while a plain "2" would come after it.
                SumaCanales& d = dias[RellenaCeros(QString::number(f.day()), 2)];
                d.nombre = ObtieneNombreDia(EscribeFechaCorta(f));
                d.Agrega(canal, monto);
                total += monto;
            });
    }
    {
        // Emptying and refilling share one transaction on the work folder, and the block ends it
        // before the grids are refreshed.
        TransaccionDatos t(PathTemporal);
        Vacia(TempDia);
        for (auto it = dias.cbegin(); it != dias.cend(); ++it)
            EscribeFila(TempDia, true, [&] {
                TempDia.FieldByName(QStringLiteral("Dia")) = it.key();
                TempDia.FieldByName(QStringLiteral("Nombre")) = it->nombre;
                it->Escribe(TempDia);
            });
        t.Confirma();
    }
    // Writing leaves the table on some other row, so it goes back to the first one before the grid
    // is refreshed.
    TempDia.First();
    stTotalD->setText(Miles(total));
    RefrescaModelos();
    Procesando(false);
}

// Fills the "Ventas x Cajero" grid with the sales of dia_, one row per cashier code. It overwrites
// Temporal, the same work table CargaGarzones uses, so the waiters' rows are gone after this call.
void TFVtaGeneral::CargaDatos()
{
    using namespace tfvtageneral_detail;
    Procesando(true);
    double total = 0;
    QMap<QString, SumaCanales> cajeros;
    for (CanalVenta canal : CanalesVenta)
        RecorreVentas(canal, dia_, dia_, [&](TTable& r) {
            const double monto = Num(r.FieldByName(QStringLiteral("Total")).AsString());
            // A cashier who sold through several channels gets a single entry: 8000 in Servir and
            // 2000 in Delivery under one code give one row with a Monto of 10000.
            cajeros[r.FieldByName(QStringLiteral("Cajero")).AsString()].Agrega(canal, monto);
            total += monto;
        });
    {
        TransaccionDatos t(PathTemporal);
        // CargaGarzones leaves Temporal ordered by Nombre, so the order by Codigo is set again
        // before the table is emptied and filled.
        Temporal.SetIndexFieldNames(QStringLiteral("Codigo"));
        Vacia(Temporal);
        for (auto it = cajeros.cbegin(); it != cajeros.cend(); ++it)
            EscribeFila(Temporal, true, [&] {
                Temporal.FieldByName(QStringLiteral("Codigo")) = it.key();
                Temporal.FieldByName(QStringLiteral("Nombre")) = NombreVendedor(it.key());
                it->Escribe(Temporal);
            });
        t.Confirma();
    }
    Temporal.First();
    stTotal->setText(Miles(total));
    RefrescaModelos();
    Procesando(false);
}

// Loads the figures of register caja_ for dia_, the day's figures for the "General" tab and the
// month's for "Venta x Mes". It ends with ProcesaGastosCaja, which reads these labels back as
// numbers, so they must all be set before that call.
void TFVtaGeneral::CargaDatosVenta()
{
    using namespace tfvtageneral_detail;
    Procesando(true);
    const QString nombre = NombreVendedor(caja_);
    // The three tabs that show a cashier's name are set together, so they agree on which register
    // is being worked on.
    for (QLabel* l : {stNomCajero, stNomCajero1, stNomCajero2})
        l->setText(nombre);
    stAperturaC->setText(Miles(LeeTotalesCaja(caja_).debito));
    const VentasCaja cajero = VentasCajaDia(caja_, dia_);
    stLlevarC->setText(Miles(cajero.llevar));
    stServirC->setText(Miles(cajero.servir));
    stDeliveryC->setText(Miles(cajero.delivery));
    // This second read names no register; its sums go to the labels of the "General" tab, which
    // ProcesaGastosCaja uses for the drawer total.
    const VentasCaja todos = VentasCajaDia({}, dia_);
    stLlevarD->setText(Miles(todos.llevar));
    stServirD->setText(Miles(todos.servir));

    const Mes m = MesDe(cbMes, EdAno);
    // Stays at zero when the month is invalid, so the month's labels show 0 rather than the
    // figures of the month loaded before.
    VentasCaja mes;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        for (CanalVenta canal : CanalesVenta)
            RecorreVentas(canal, desde, desde.addMonths(1).addDays(-1), [&](TTable& r) {
                const double monto = Num(r.FieldByName(QStringLiteral("Total")).AsString());
                (canal == CanalVenta::Llevar ? mes.llevar : canal == CanalVenta::Delivery ? mes.delivery : mes.servir) +=
                    monto;
            });
    }
    stLlevarM->setText(Miles(mes.llevar));
    stServirM->setText(Miles(mes.servir));
    stDeliveryM->setText(Miles(mes.delivery));
    stTotalM->setText(Miles(mes.Total()));
    ProcesaGastosCaja();
    Procesando(false);
}

// Works out the expenses and the totals that depend on them. The sales and opening amounts are
// taken from the label texts, so CargaDatosVenta and CargaAperturasCaja must have filled them; a
// change in how those labels are written changes these sums too.
void TFVtaGeneral::ProcesaGastosCaja()
{
    using namespace tfvtageneral_detail;
    double gastoCajero = 0;
    // One pass gives two sums: the result covers every expense of the day, while gastoCajero takes
    // only the rows of caja_. With 5000 spent by this register and 3000 by another, gastosDia is
    // 8000 and gastoCajero 5000.
    const double gastosDia = SumaMontosFecha(QStringLiteral("SalidaCaja"), dia_, dia_, caja_, &gastoCajero);
    stGastosD->setText(Miles(gastosDia));
    stGastosC->setText(Miles(gastoCajero));

    const Mes m = MesDe(cbMes, EdAno);
    double gastosMes = 0, gastosChe = 0;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        // No pointer for a cashier's share is passed, so the empty register code is never compared
        // and all rows of the month count.
        gastosMes = SumaMontosFecha(QStringLiteral("SalidaCaja"), desde, desde.addMonths(1).addDays(-1), {});
        CursorPropio che(PathDatos, QStringLiteral("GastosChe"), QStringLiteral("Ano;Mes"));
        // Cheque expenses are kept by year and month instead of by date, so the range is a single
        // key of the Ano;Mes index.
        che.tabla.SetRange({m.ano, m.mes});
        for (che.tabla.First(); !che.tabla.Eof(); che.tabla.Next())
            gastosChe += che.tabla.FieldByName(QStringLiteral("Monto")).AsFloat();
    }
    stGastosCheD->setText(Miles(gastosChe));
    stGastosM->setText(Miles(gastosMes));
    stGastosCheM->setText(Miles(gastosChe));

    // Delivery sales do not enter the drawer's total at the close.
    stTotalCajaD->setText(Miles(Num(stAperturas->text()) + Num(stLlevarD->text()) + Num(stServirD->text()) -
                                (gastosDia + gastosChe)));
    stRendirC->setText(Miles(Num(stAperturaC->text()) + Num(stServirC->text()) + Num(stLlevarC->text()) +
                             Num(stDeliveryC->text()) - gastoCajero));
    // Sales of 5000000 with cash expenses of 300000 and cheque expenses of 200000 leave 4500000. A
    // negative result is shown in red; zero and above in blue.
    iTotMRendir_ = Num(stTotalM->text()) - (gastosMes + gastosChe);
    stUtilidadM->setText(Miles(iTotMRendir_));
    stUtilidadM->setStyleSheet(iTotMRendir_ < 0 ? QStringLiteral("color: rgb(255, 0, 0);")
                                                : QStringLiteral("color: rgb(0, 0, 255);"));
}

// Adds up the opening amounts (Debito) of the rows CajasPropias leaves in the register table.
// ProcesaGastosCaja reads stAperturas back, so this has to run before it for the drawer total to
// include them.
void TFVtaGeneral::CargaAperturasCaja()
{
    using namespace tfvtageneral_detail;
    CursorPropio c(PathDatos, QStringLiteral("Caja"), QString());
    CajasPropias(c.tabla);
    double total = 0;
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        total += c.tabla.FieldByName(QStringLiteral("Debito")).AsFloat();
    stAperturas->setText(Miles(total));
}

void TFVtaGeneral::VentasGarzon()
{
    CargaGarzones(false);
}

void TFVtaGeneral::GarzonCantCltes()
{
    CargaGarzones(true);
}

// Serves both waiter tabs; clientes chooses which tab's month is read and whether NCliente is
// written. Both tabs show Temporal, so the rows and both commission labels are those of whichever
// load ran last.
void TFVtaGeneral::CargaGarzones(bool clientes)
{
    using namespace tfvtageneral_detail;
    Procesando(true);
    const Mes m = clientes ? MesDe(cbMesT, EdAnoT) : MesDe(cbMesG, EdAnoG);
    struct Acumulado {
        qint64 mesas = 0;
        double total = 0;
        qint64 clientes = 0;
    };
    // Only table service counts for waiters; the month is read once.
    QHash<QString, Acumulado> porGarzon;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        RecorreVentas(CanalVenta::Servir, desde, desde.addMonths(1).addDays(-1), [&](TTable& r) {
            Acumulado& a = porGarzon[r.FieldByName(QStringLiteral("Garzon")).AsString()];
            // Each table-service sale counts as one table, so two bills from the same table add
            // two.
            ++a.mesas;
            a.total += Num(r.FieldByName(QStringLiteral("Total")).AsString());
            // Only the digits of the customer field are used, so a text with none counts as 0
            // customers instead of failing.
            a.clientes += ExtraeDigitos(r.FieldByName(QStringLiteral("Cliente")).AsString()).toLongLong();
        });
    }
    double totalComision = 0;
    {
        TransaccionDatos t(PathTemporal);
        Temporal.SetIndexFieldNames(QStringLiteral("Codigo"));
        Vacia(Temporal);
        CursorPropio vendedor(PathDatos, QStringLiteral("Vendedor"), QString());
        // The seller table drives the loop, since it holds the name and the percentage. Sellers
        // without table sales in the month are skipped, and sales under a code that is not in this
        // table get no row and no commission.
        for (TTable& v = vendedor.tabla; !v.Eof(); v.Next()) {
            const QString codigo = v.FieldByName(QStringLiteral("Codigo")).AsString();
            const auto it = porGarzon.constFind(codigo);
            if (it == porGarzon.constEnd())
                continue;
            // With a percentage of 10 and sales of 1234567, the commission is 123456.7, written as
            // 123457. The total at the foot adds these rounded amounts, so it matches the sum of
            // the rows.
            const double porcentaje = Num(v.FieldByName(QStringLiteral("Comision")).AsString());
            // On the month's total, rounded to a whole peso: not summed per table.
            const double comision = RedondeaEntero(it->total * porcentaje / 100);
            EscribeFila(Temporal, true, [&] {
                Temporal.FieldByName(QStringLiteral("Codigo")) = codigo;
                Temporal.FieldByName(QStringLiteral("Nombre")) = v.FieldByName(QStringLiteral("Nombre")).AsString();
                Temporal.FieldByName(QStringLiteral("Mesas")) = it->mesas;
                Temporal.FieldByName(QStringLiteral("Porcen1")) = porcentaje;
                Temporal.FieldByName(QStringLiteral("Precio1")) = Miles(it->total);
                Temporal.FieldByName(QStringLiteral("TotalCom")) = Miles(comision);
                if (clientes)
                    Temporal.FieldByName(QStringLiteral("NCliente")) = it->clientes;
            });
            totalComision += comision;
        }
        t.Confirma();
    }
    // The rows were written in order of code; the grid shows them by name, so the order changes
    // only once they are all in.
    Temporal.SetIndexFieldNames(QStringLiteral("Nombre"));
    Temporal.First();
    stTotComis->setText(Miles(totalComision));
    stTotComis2->setText(Miles(totalComision));
    RefrescaModelos();
    Procesando(false);
}

// Fills the "Estadisticas" grid with tables, customers and average per day, for table service
// only. It follows the same steps as VentasxDia, with its own month edits and work table.
void TFVtaGeneral::MesasxClientes()
{
    using namespace tfvtageneral_detail;
    Procesando(true);
    const Mes m = MesDe(cbMesE, EdAnoE);
    struct DiaMesas {
        QString nombre;
        qint64 mesas = 0, clientes = 0;
    };
    QMap<QString, DiaMesas> dias;
    qint64 totalClientes = 0, totalMesas = 0;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        RecorreVentas(CanalVenta::Servir, desde, desde.addMonths(1).addDays(-1), [&](TTable& r) {
            const QDate f = r.FieldByName(QStringLiteral("Fecha")).AsDate();
            // Read once for both the day's and the month's sums, so the rows always add up to the
            // totals below the grid.
            const qint64 cubiertos = ExtraeDigitos(r.FieldByName(QStringLiteral("Cliente")).AsString()).toLongLong();
            DiaMesas& d = dias[RellenaCeros(QString::number(f.day()), 2)];
            d.nombre = ObtieneNombreDia(EscribeFechaCorta(f));
            ++d.mesas;
            d.clientes += cubiertos;
            totalClientes += cubiertos;
            ++totalMesas;
        });
    }
    {
        TransaccionDatos t(PathTemporal);
        Vacia(TempMClie);
        for (auto it = dias.cbegin(); it != dias.cend(); ++it)
            EscribeFila(TempMClie, true, [&] {
                TempMClie.FieldByName(QStringLiteral("Dia")) = it.key();
                TempMClie.FieldByName(QStringLiteral("Nombre")) = it->nombre;
                TempMClie.FieldByName(QStringLiteral("Mesas")) = it->mesas;
                TempMClie.FieldByName(QStringLiteral("Clientes")) = QString::number(it->clientes);
                // 10 customers at 4 tables give 2.50; the text is built with a point, which is
                // then replaced by the decimal separator the program is set to.
                TempMClie.FieldByName(QStringLiteral("Promedio")) =
                    QString::number(DivideSeguro(double(it->clientes), double(it->mesas)), 'f', 2)
                        .replace(u'.', Formato().SeparadorDecimal);
            });
        t.Confirma();
    }
    TempMClie.First();
    stTotClientes->setText(QString::number(totalClientes));
    stTotMesas->setText(QString::number(totalMesas));
    RefrescaModelos();
    Procesando(false);
}

void TFVtaGeneral::spCamFechaClick()
{
    using namespace tfvtageneral_detail;
    const QString texto = ValidaFecha(EdFecDesde->text());
    // The text returned by the validation goes back into the edit, so what the user sees is the
    // date dia_ takes below.
    EdFecDesde->setText(texto);
    stNomCajero->setText(QStringLiteral("0"));
    // These amounts belong to the day shown before; they stay at 0 until a click on a cashier's
    // row runs CargaDatosVenta.
    for (QLabel* l : {stLlevarC, stServirC, stDeliveryC, stGastosC, stRendirC})
        l->setText(QStringLiteral("0"));
    dia_ = LeeFechaCorta(texto);
    CargaDatos();
}

// Makes the clicked cashier the register the screen works on. Temporal must still hold the rows of
// CargaDatos here, because its Codigo is taken as a register code.
void TFVtaGeneral::DBGrid1CellClick(int fila)
{
    // Clicks outside the rows leave the register as it was.
    if (fila < 0 || fila >= modeloCajero_->rowCount())
        return;
    // Moves the work table to the clicked row first; the code read next comes from the table's
    // current row, not from the grid.
    modeloCajero_->IrAFila(fila);
    caja_ = Temporal.FieldByName(QStringLiteral("Codigo")).AsString();
    CargaDatosVenta();
}

void TFVtaGeneral::DBGrid1DblClick()
{
    const Mes m = MesDe(CbMesC, EdAnoC);
    Parametro10 = QString::number(m.ano);
    Parametro22 = QString::number(m.mes);
    // The month's expenses of every register: no cashier filter left over
    // from another report.
    Parametro12.clear();
    ModoLlamada = QStringLiteral("GastosCajaAcum");
    AbreInforme(QStringLiteral("TFPreparaFile"), ModoLlamada);
}

// Opens the month's payment documents for the month chosen on "General". The month travels in
// global parameters, which must be set before AbreInforme.
void TFVtaGeneral::DBGrid2DblClick()
{
    const Mes m = MesDe(cbMesD, EdAnoD);
    Parametro10 = QString::number(m.ano);
    Parametro22 = QString::number(m.mes);
    ModoLlamada = QStringLiteral("DoctosPago");
    AbreInforme(QStringLiteral("TFPreparaFile"), ModoLlamada);
}

// Does nothing when the report is not available. Ejecuta gets only the class name, so callers with
// a mode must also have put it in ModoLlamada.
void TFVtaGeneral::AbreInforme(const QString& clase, const QString& modo)
{
    if (Comandos::Disponible(clase, modo))
        Comandos::Ejecuta(clase);
}

void TFVtaGeneral::BitImprimirClick()
{
    // The tab in front decides the report; tabs without a branch below print nothing.
    QWidget* p = PageControl1->currentWidget();
    if (p == TsGeneral) {
        const Mes m = MesDe(cbMesD, EdAnoD);
        Parametro10 = QString::number(m.ano);
        Parametro22 = QString::number(m.mes);
        Parametro28 = Titulo(m);
        // The report reads the work table itself, so it prints the rows last loaded. FormClose
        // drops this pointer, because the table goes away with the screen.
        DataSetInforme = &TempDia;
        AbreInforme(QStringLiteral("TFQrVentasMensuales"));
    } else if (p == TsPorMes) {
        const Mes m = MesDe(cbMes, EdAno);
        // The amounts are passed as the label texts, so the report repeats what the screen shows
        // and nothing is added up again.
        Parametro1 = stLlevarM->text();
        Parametro2 = stServirM->text();
        Parametro3 = stTotalM->text();
        Parametro4 = stGastosM->text();
        Parametro5 = stGastosCheM->text();
        Parametro6 = stUtilidadM->text();
        Parametro7 = QStringLiteral("Mes: ") + cbMes->currentText() + QStringLiteral("  ") + QStringLiteral("Ano: ") +
                     EdAno->text();
        (void)m;
        TFQtVentaMensual informe;
        informe.MuestraVistaPrevia(this);
    } else if (p == tsGarzon || p == TotCltGarzon) {
        const Mes m = p == tsGarzon ? MesDe(cbMesG, EdAnoG) : MesDe(cbMesT, EdAnoT);
        ModoLlamada = p == tsGarzon ? QStringLiteral("Comisiones") : QStringLiteral("TotCltGarzon");
        Parametro10 = QString::number(m.ano);
        Parametro22 = QString::number(m.mes);
        Parametro12.clear();
        // Printing the "Venta x Mes" tab leaves an amount in Parametro1, so it is cleared before
        // the preparer runs.
        Parametro1.clear();
        Parametro28 = Titulo(m);
        AbreInforme(QStringLiteral("TFPreparaFile"), ModoLlamada);
    } else if (p == tsEstadisticas) {
        const Mes m = MesDe(cbMesE, EdAnoE);
        Parametro10 = QString::number(m.ano);
        Parametro22 = QString::number(m.mes);
        DataSetInforme = &TempMClie;
        AbreInforme(QStringLiteral("TFQrMesasClientes"));
    }
}

// Prepares the cashier's count: opening amount and cash put in from the register row, withdrawals
// from their own table, and 0 in the amounts he has to count. Amounts typed or saved earlier are
// not kept in those edits.
void TFVtaGeneral::CargaCaja()
{
    using namespace tfvtageneral_detail;
    const TotalesCaja caja = LeeTotalesCaja(caja_);
    // Without a register row the tab keeps what it had.
    if (!caja.existe)
        return;
    stApertura->setText(Miles(caja.debito));
    EdIngresos->setText(TextoNumero(caja.ingreso));
    for (QLineEdit* e : {EdEfectivo, EdDebito, EdVisa, EdCheques, EdChRest, EdOtros})
        e->setText(QStringLiteral("0"));
    CursorPropio retiros(PathDatos, QStringLiteral("RetiroDinero"), QStringLiteral("Cajero;Fecha"));
    // Withdrawals are those of the working date, not of dia_, which the user can change on "Ventas
    // x Cajero".
    retiros.tabla.SetRange({caja_, FechaTrabajo()});
    double total = 0;
    for (retiros.tabla.First(); !retiros.tabla.Eof(); retiros.tabla.Next())
        total += retiros.tabla.FieldByName(QStringLiteral("Monto")).AsFloat();
    EdRetiros->setText(TextoNumero(total));
    // Adds up at once, so the total already includes the amounts loaded above.
    Timer1Timer();
}

void TFVtaGeneral::Timer1Timer()
{
    using namespace tfvtageneral_detail;
    double total = 0;
    // Withdrawals and cash put in count as handed over.
    for (QLineEdit* e : {EdEfectivo, EdCheques, EdVisa, EdChRest, EdDebito, EdOtros, EdIngresos, EdRetiros})
        total += Num(e->text());
    stRendido->setText(Miles(total));
}

// Works out what the day's sales say the register should hand over, using the working date as the
// count and the close do.
void TFVtaGeneral::CargaDoctos()
{
    using namespace tfvtageneral_detail;
    const QDate dia = FechaTrabajo();
    const VentasCaja v = VentasCajaDia(caja_, dia);
    double propina = 0;
    {
        CursorPropio p(PathDatos, QStringLiteral("Propinas"), QStringLiteral("Cajero;Fecha"));
        // A register without a tip row for the day shows 0. The tip is shown on its own and is not
        // part of any total here.
        if (!caja_.isEmpty() && p.tabla.FindKey({caja_, dia}))
            propina = p.tabla.FieldByName(QStringLiteral("Propina")).AsFloat();
    }
    // The opening amount comes from the register row itself, so the expected
    // cash is right on the audit face too, where the counting tab is not loaded.
    const double apertura = LeeTotalesCaja(caja_).debito;
    const auto& f = v.formas;
    // All forms of payment that are not cash. Cash is found by subtraction, so a new form left out
    // of this sum would be counted as cash.
    const double otras = f[FcTransferencia] + f[FcCredito] + f[FcAmipass] + f[FcDebito] + f[FcOtros];
    // With an opening of 20000, sales of 100000 and 35000 in other forms, the expected cash is
    // 85000 and the total to hand over 120000, which is the opening plus all sales.
    const double efectivo = apertura + v.Total() - otras;
    stNomCajero2->setText(NombreVendedor(caja_));
    stApertura2->setText(Miles(apertura));
    stEfectivo2->setText(Miles(efectivo));
    stDebito2->setText(Miles(f[FcDebito]));
    stCredito2->setText(Miles(f[FcCredito]));
    // The cheque label shows transfers, and the label after it shows FcAmipass.
    stCheque2->setText(Miles(f[FcTransferencia]));
    stChRest2->setText(Miles(f[FcAmipass]));
    stOtros2->setText(Miles(f[FcOtros]));
    stPropina2->setText(Miles(propina));
    stRendido2->setText(Miles(efectivo + otras));
}

// Saves the counted amounts in the register's row. EdIngresos is not written: CargaCaja took it
// from that same row.
void TFVtaGeneral::BitAceptaClick()
{
    using namespace tfvtageneral_detail;
    bool grabada = false;
    {
        TransaccionDatos t(PathDatos);
        CursorPropio caja(PathDatos, QStringLiteral("Caja"), QString());
        if (UbicaCajaPropia(caja.tabla, caja_)) {
            // The false edits the row UbicaCajaPropia has just found, whereas the loads pass true
            // to add rows.
            EscribeFila(caja.tabla, false, [&] {
                const auto F = [&](const char* c) { return caja.tabla.FieldByName(QLatin1String(c)); };
                F("DebitoEfe") = Num(EdEfectivo->text());
                F("DebitoDeb") = Num(EdDebito->text());
                F("DebitoTar") = Num(EdVisa->text());
                F("DebitoChe") = Num(EdCheques->text());
                F("DebitoRst") = Num(EdChRest->text());
                F("DebitoOtd") = Num(EdOtros->text());
                F("Retiros") = Num(EdRetiros->text());
            });
            grabada = true;
        }
        t.Confirma();
    }
    // The message waits for the user, so it comes after the block that holds the transaction has
    // ended.
    if (grabada)
        Mensajes::Informa(QStringLiteral("Datos grabados exitosamente."));
    else
        Mensajes::Aviso(QString::fromLatin1(kSinCaja));
    BitF5->setEnabled(true);
}

// Closes the register for good after a confirmation. The screen closes when the register was
// closed or when open tables prevent it, and stays open if the user declines or the printing
// fails.
void TFVtaGeneral::BitF5Click()
{
    const QString pregunta = QStringLiteral(
        "** Atencion:\n\r\n\rEste proceso dara por cerrada la caja actual y emitira el informe de\n\r"
        "\"Cuadratura de Caja\" correpondiente. Una vez emitido este informe\n\r"
        "no podra ajustar ni modificar los valores a rendir.\n\r"
        "Si no esta seguro de esta accion, revise su rendicion de caja y luego imprima.\n\r\n\r"
        "Desea imprimir la rendicion de caja . . . ?");
    if (Mensajes::Muestra(pregunta, QStringLiteral("Confirmacion"), Mensajes::Icono::Pregunta,
                          Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    // Checked before the day's sales are added up, so open tables stop the close early.
    if (CierreBloqueadoPorMesas(caja_)) {
        Mensajes::Aviso(TextoMesasAbiertasCierre());
        accept();
        return;
    }
    // Read again at this moment rather than taken from the labels, so sales made since the tabs
    // were loaded are in the ticket's figures.
    const VentasCaja ventas = VentasCajaDia(caja_, FechaTrabajo());
    switch (CierraCaja(caja_, ImpValPto, ventas, true)) {
    case ResultadoCierreCaja::Cerrada:
        accept();
        break;
    // CierraCaja can also report open tables itself, so the answer is the same as for the check
    // above.
    case ResultadoCierreCaja::MesasAbiertas:
        Mensajes::Aviso(TextoMesasAbiertasCierre());
        accept();
        break;
    case ResultadoCierreCaja::ErrorImpresion:
        // The printer's message was shown; the register stays open.
        break;
    }
}

// Releases what the screen made for its grids. The order matters: the models go first, since they
// show the work tables that are erased at the end.
void TFVtaGeneral::FormClose()
{
    delete modeloDia_;
    delete modeloCajero_;
    delete modeloGarzon_;
    delete modeloCltes_;
    delete modeloMClie_;
    // Cleared so that a second call deletes null pointers, which has no effect.
    modeloDia_ = modeloCajero_ = modeloGarzon_ = modeloCltes_ = modeloMClie_ = nullptr;
    // The global report pointer is dropped only if it points to a table of this screen; one set by
    // another screen is left alone.
    if (DataSetInforme == &TempDia || DataSetInforme == &TempMClie)
        DataSetInforme = nullptr;
    // Each work table is paired with the member that holds its file name; the pairs hold pointers,
    // so clearing the name changes the member itself.
    for (auto [tabla, archivo] : {std::pair<TTable*, QString*>{&Temporal, &archivoTemporal_},
                                  {&TempDia, &archivoDia_},
                                  {&TempMClie, &archivoMClie_}}) {
        BorraTablaTrabajo(*tabla, *archivo);
        archivo->clear();
    }
}
