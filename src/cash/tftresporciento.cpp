/*
 * Builds, for one employee and month, a table of daily sales with 3 % of each day, and prints the
 * slip of a chosen day. The code, year and month fields feed VentasxDia, which adds up the month's
 * CierCmd closes into the work table tempDia_, one row per day, and then sums those rows into the
 * labels at the foot. Clicking a row copies its figures into members, and BitImprimirClick prints
 * from those members, so a day has to be clicked before its slip can carry amounts. Amounts travel
 * as formatted text and become numbers only for the sums.
 */
#include "cash/tftresporciento.h"

#include "core/cifras.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/listaayuda.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"
#include "reports/tablatrabajo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tftresporciento_detail {

// The position is the month number less one; FormActivate and VentasxDia both count on that order
// when they set or read cbMes.
const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO",     "ABRIL",   "MAYO",      "JUNIO",
                              "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

QLabel* Total(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
    return l;
}

// Amounts are kept as texts with separators and read back as whole numbers.
qint64 Entero(TTable& t, const char* campo) { return EnteroTexto(t.FieldByName(QLatin1String(campo)).AsString()); }
QString Derecha10(const QString& texto) { return AlineaTexto(texto, QStringLiteral("D"), 10); }

// Writes the slip line by line to t. Control codes such as the print mode go out with a first
// argument of 0, text lines with 1. The amounts arrive already formatted and are only aligned to
// ten places, so nothing is calculated here.
void DetalleTresPorCiento(const QString& t, const QString& codigo, const QString& nombre, const QString& fecha,
                          const QString& tres, const QString& propinas, const QString& total, const QString& efectivo,
                          const QString& tarjeta)
{
    ImprimeEncabezado(t);
    ImprimeFechaHora(t);
    ImprimeLinea(1, t, QString());
    ImprimeLinea(1, t, QString());
    ImprimeLinea(0, t, ModoImpresion(8));
    ImprimeLinea(0, t, NegritaOff);
    ImprimeLinea(0, t, ModoImpresion(5));
    ImprimeLinea(1, t, GeneraEspacios(5) + QStringLiteral(" DETALLE Pago 3%"));
    ImprimeLinea(1, t, GeneraEspacios(5) + QStringLiteral("=================="));
    ImprimeLinea(1, t, QString());
    // A day never clicked prints empty values.
    ImprimeLinea(1, t, QStringLiteral("Fecha   : ") + (fecha.trimmed().isEmpty() ? QString() : ValidaFecha(fecha)));
    ImprimeLinea(1, t, QStringLiteral("Empleado: ") + nombre);
    ImprimeLinea(1, t, QStringLiteral("Codigo  : ") + codigo);
    ImprimeLinea(1, t, QString());
    ImprimeLinea(1, t, QStringLiteral("Total Vta. Tarjeta : ") + Derecha10(tarjeta));
    ImprimeLinea(1, t, QStringLiteral("Total Vta. Efectivo: ") + Derecha10(efectivo));
    ImprimeLinea(1, t, QString());
    ImprimeLinea(1, t, QString());
    // This total is card plus cash sales; the card tips have their own line below and are not part
    // of it, nor of the 3 %.
    ImprimeLinea(1, t, QStringLiteral("Venta Total S/Propina : ") + Derecha10(total));
    ImprimeLinea(1, t, QStringLiteral("Propinas Tarjetas     : ") + Derecha10(propinas));
    ImprimeLinea(1, t, QStringLiteral("3% Ventas             : ") + Derecha10(tres));
    ImprimeLinea(1, t, QString(41, u'='));
    // Fifteen blank lines go out ahead of CorteVale, which leaves space between the last printed
    // line and the cut.
    for (int i = 0; i < 15; ++i)
        ImprimeLinea(1, t, QStringLiteral("  "));
    ImprimeLinea(1, t, CorteVale);
}

}  // namespace tftresporciento_detail

// All the figures are QString, so the compiler won't notice two of them swapped: the order is 3 %,
// tips, total, cash, card, the same as in DetalleTresPorCiento.
bool ImprimeTresPorCiento(const QString& puerto, const QString& codigo, const QString& nombre, const QString& fecha,
                          const QString& tresPorCiento, const QString& propinas, const QString& total,
                          const QString& efectivo, const QString& tarjeta)
{
    // No port set up counts as success: nothing is printed and no error is reported.
    if (puerto.trimmed().isEmpty())
        return true;
    return ImprimeEnPuerto(puerto, [&](const QString& t) {
        tftresporciento_detail::DetalleTresPorCiento(t, codigo, nombre, fecha, tresPorCiento, propinas, total,
                                                     efectivo, tarjeta);
    });
}

TFTresPorCiento::TFTresPorCiento(QWidget* parent) : QDialog(parent)
{
    using namespace tftresporciento_detail;
    setObjectName(QStringLiteral("FTresPorCiento"));
    setWindowTitle(QStringLiteral("Comision 3%"));
    auto* raiz = new QVBoxLayout(this);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(12);
    EdCodigo->setFixedWidth(100);
    arriba->addWidget(EdCodigo);
    spBusca = new QToolButton(this);
    spBusca->setObjectName(QStringLiteral("spBusca"));
    spBusca->setText(QStringLiteral("..."));
    arriba->addWidget(spBusca);
    arriba->addSpacing(20);
    arriba->addWidget(new QLabel(QStringLiteral("Año:"), this));
    EdAno = new QLineEdit(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaxLength(4);
    EdAno->setFixedWidth(60);
    arriba->addWidget(EdAno);
    arriba->addWidget(new QLabel(QStringLiteral("Mes:"), this));
    cbMes = new QComboBox(this);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    for (const char* m : kMeses)
        cbMes->addItem(QString::fromLatin1(m));
    arriba->addWidget(cbMes);
    BitBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BitBuscar->setObjectName(QStringLiteral("BitBuscar"));
    // In a QDialog a push button is auto-default, so Enter in a field could press it; the fields
    // have their own handlers for that key.
    BitBuscar->setAutoDefault(false);
    arriba->addWidget(BitBuscar);
    arriba->addStretch();
    raiz->addLayout(arriba);

    auto* datos = new QGroupBox(QStringLiteral("Datos personales"), this);
    auto* g = new QGridLayout(datos);
    St2 = PanelControl(datos, "St2", 220);
    St3 = PanelControl(datos, "St3", 220);
    stNomCargo = PanelControl(datos, "stNomCargo", 220);
    g->addWidget(new QLabel(QStringLiteral("Nombre:"), datos), 0, 0);
    g->addWidget(St2, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha:"), datos), 1, 0);
    g->addWidget(St3, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Cargo:"), datos), 2, 0);
    g->addWidget(stNomCargo, 2, 1);
    g->setColumnStretch(2, 1);
    raiz->addWidget(datos);

    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->verticalHeader()->hide();
    raiz->addWidget(DBGrid2, 1);

    auto* totales = new QHBoxLayout;
    totales->addWidget(new QLabel(QStringLiteral("Totales del mes:"), this));
    lVtaTarj = Total(this, "lVtaTarj");
    lVtaEfect = Total(this, "lVtaEfect");
    lVtatot = Total(this, "lVtatot");
    lTotProp = Total(this, "lTotProp");
    lTresP = Total(this, "lTresP");
    for (QLabel* l : {lVtaTarj, lVtaEfect, lVtatot, lTotProp, lTresP})
        totales->addWidget(l);
    raiz->addLayout(totales);

    PnProceso = AvisoProceso(this, "PnProceso");
    raiz->addWidget(PnProceso);

    BitImprimir = BotonIcono(this, "BitImprimir", QStringLiteral("Imprimir"), QStyle::SP_FileIcon);
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("&Abandona"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(FilaBotones({BitImprimir, BitAbandona}));

    // One row per day, keyed by Dia, the two-digit day as text. Fecha is not among the grid's
    // columns but is stored for DBGrid2CellClick, which needs the full date for the slip. The
    // amounts are 15-character texts, so the grid shows them with their separators as they are.
    tempDia_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Dia       :C:02:0:Fecha     :D:00:0:Nombre    :C:40:0:VtaTar    :C:15:0:"
                       "VtaEfe    :C:15:0:Total     :C:15:0:Propin    :C:15:0:Tresc     :C:15:0:"),
        QStringLiteral("Dia"));
    modelo_ = new ModeloTabla(tempDia_->tabla,
                              {{QStringLiteral("Dia"), QStringLiteral("Dia")},
                               {QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                               {QStringLiteral("VtaTar"), QStringLiteral("Vta.Tarjeta")},
                               {QStringLiteral("VtaEfe"), QStringLiteral("Vta.Efect.")},
                               {QStringLiteral("Total"), QStringLiteral("Total Vta.")},
                               {QStringLiteral("Propin"), QStringLiteral("P/Tarjeta")},
                               {QStringLiteral("Tresc"), QStringLiteral("3% Ventas.")}},
                              this);
    modelo_->Enlaza(DBGrid2);

    AlPulsar(spBusca, this, &TFTresPorCiento::spBuscaClick);
    AlPulsar(BitBuscar, this, &TFTresPorCiento::BitBuscarClick);
    AlPulsar(BitImprimir, this, &TFTresPorCiento::BitImprimirClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    // editingFinished comes on Enter and on leaving the field, returnPressed on Enter alone.
    // Cleaning the code thus happens in both cases, and the lookup with its message only on Enter.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdCodigo, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { EdCodigoEnter(); }); });
    // Leaving the year field or pressing Enter in it searches again, without the Buscar button.
    connect(EdAno, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { BitBuscarClick(); }); });
    // activated is sent for a choice made by the user, not for setCurrentIndex, so FormActivate
    // can preset the month without starting a search.
    connect(cbMes, &QComboBox::activated, this, [this] { EjecutaProtegido([this] { BitBuscarClick(); }); });
    connect(DBGrid2, &QTableView::clicked, this,
            [this](const QModelIndex& i) { EjecutaProtegido([this, i] { DBGrid2CellClick(i.row()); }); });
    resize(760, 520);
    setFixedSize(size());
}

TFTresPorCiento::~TFTresPorCiento()
{
    // The model works on the table inside tempDia_. Left to Qt, it would be deleted as a child of
    // the dialog, after the members are gone, so it has to go first, while its table still exists.
    delete modelo_;
    modelo_ = nullptr;
}

TTable& TFTresPorCiento::TempDia() { return tempDia_->tabla; }

void TFTresPorCiento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFTresPorCiento::FormActivate()
{
    const QDate trabajo = FechaDeTexto(CampoPGenerales(QStringLiteral("FechaApta")));
    // Without a valid working date the computer's date decides which month is opened first.
    const QDate d = trabajo.isValid() ? trabajo : QDate::currentDate();
    EdAno->setText(QString::number(d.year()));
    // The combo counts from 0: June, month 6, is index 5.
    cbMes->setCurrentIndex(d.month() - 1);
    // Called directly because setting the fields from code sends none of the signals that start a
    // search.
    VentasxDia();
    EdCodigo->setFocus();
}

void TFTresPorCiento::EdCodigoExit()
{
    if (!EdCodigo->text().isEmpty())
        EdCodigo->setText(ExtraeDigitos(EdCodigo->text()));
}

void TFTresPorCiento::EdCodigoEnter()
{
    if (EdCodigo->text().isEmpty())
        return;
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Rut"));
    if (!v.tabla.FindKey({EdCodigo->text()}))
        Mensajes::Muestra(QStringLiteral("Empleado no encontrado en archivo."), QString(), Mensajes::Icono::Pregunta,
                          Mensajes::Ok);
}

void TFTresPorCiento::spBuscaClick()
{
    // When the choice is cancelled, the code and the figures on screen stay as they were.
    if (!EligeDeListaAyuda(QStringLiteral("Vendedores"), QString(), 1))
        return;
    EdCodigo->setText(CodigoHelp);
    // setText doesn't send editingFinished, so the search is started here.
    BitBuscarClick();
}

void TFTresPorCiento::BitBuscarClick()
{
    CargaDetalle();
    VentasxDia();
}

void TFTresPorCiento::CargaDetalle()
{
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    if (EdCodigo->text().isEmpty() || !v.tabla.FindKey({EdCodigo->text()}))
        return;
    const auto V = [&](const char* campo) { return v.tabla.FieldByName(QLatin1String(campo)).AsString(); };
    St2->setText(V("Nombre"));
    St3->setText(V("FechaIng"));
    // Built once and kept between calls. A letter outside the table falls back to OTROS: "G" gives
    // GARZON, "X" gives OTROS.
    static const QHash<QString, QString> cargos{{QStringLiteral("A"), QStringLiteral("ADMINISTRADOR")},
                                                {QStringLiteral("J"), QStringLiteral("JEFE")},
                                                {QStringLiteral("C"), QStringLiteral("CAJERO")},
                                                {QStringLiteral("G"), QStringLiteral("GARZON")}};
    stNomCargo->setText(cargos.value(V("TipoEmpldo"), QStringLiteral("OTROS")));
}

// Rebuilds the work table from the closes of the chosen month, then the totals from the work
// table. Each close is added to its day's row. If the employee has two closes on the 5th, one of
// 10.000 in cash and one of 5.000 by card with a 500 tip, row "05" ends with cash 10.000, card
// 5.000, total 15.000, tips 500 and 3 % of 450.
void TFTresPorCiento::VentasxDia()
{
    using namespace tftresporciento_detail;
    PnProceso->show();
    // The loops below hold the event loop, so the notice is painted now.
    PnProceso->repaint();
    TTable& dia = TempDia();
    // Rows of the previous search would otherwise be found by FindKey and added to again.
    tempDia_->Vacia();
    const QString ano = EdAno->text().trimmed();
    const QString mes = QString::number(cbMes->currentIndex() + 1);
    const QString garzon = EdCodigo->text();
    {
        // Groups all the row writes of the work table; the block ends it before the sums are read.
        TransaccionDatos tr(PathTemporal);
        // Only the month's closes, through the year-and-month index.
        CursorPropio c(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("Ano;Mes"));
        TTable& t = c.tabla;
        t.SetRange({ano, mes});
        for (t.First(); !t.Eof(); t.Next()) {
            const QDate fecha = t.FieldByName(QStringLiteral("Fecha")).AsDate();
            // Without a date there is no day to book the close under, so it is skipped.
            if (!fecha.isValid())
                continue;
            // The key is text, so the leading zero keeps the days in calendar order: "05" sorts
            // before "12", while "5" would come after it.
            const QString d = QStringLiteral("%1").arg(fecha.day(), 2, 10, QLatin1Char('0'));
            // FindKey also places the table on the day's row. The Entero calls below read from
            // that position, so nothing may move dia before EscribeFila.
            const bool existe = dia.FindKey({d});
            // Closes of other employees aren't skipped: they still give the day a row, with
            // nothing added to its amounts.
            const bool suyo = t.FieldByName(QStringLiteral("Garzon")).AsString() == garzon;
            qint64 efectivo = 0, tarjeta = 0, propina = 0;
            if (suyo) {
                // Amounts by their payment code: cash 01, credit 03 and debit 04 cards.
                const QString fPago = t.FieldByName(QStringLiteral("FPago")).AsString();
                efectivo = qint64(MontoFormaPago(fPago, QStringLiteral("01")));
                const qint64 credito = qint64(MontoFormaPago(fPago, QStringLiteral("03")));
                const qint64 debito = qint64(MontoFormaPago(fPago, QStringLiteral("04")));
                tarjeta = credito + debito;
                // The tip counts only if part of the close was paid by card. It is then taken
                // whole, even when the rest was paid in cash; the tip of a cash-only close is left
                // out.
                if (credito > 0 || debito > 0)
                    propina = qint64(t.FieldByName(QStringLiteral("Propina")).AsFloat());
            }
            const qint64 vtaTar = (existe ? Entero(dia, "VtaTar") : 0) + tarjeta;
            const qint64 vtaEfe = (existe ? Entero(dia, "VtaEfe") : 0) + efectivo;
            const qint64 propin = (existe ? Entero(dia, "Propin") : 0) + propina;
            // A new row is asked for when the day was not found; otherwise the row found above is
            // rewritten with the sums, which already include its earlier amounts.
            EscribeFila(dia, !existe, [&] {
                dia.FieldByName(QStringLiteral("Dia")) = d;
                dia.FieldByName(QStringLiteral("Fecha")) = fecha;
                dia.FieldByName(QStringLiteral("Nombre")) = ObtieneNombreDia(EscribeFechaCorta(fecha));
                // A day with closes of others only shows empty amounts.
                if (!existe && !suyo)
                    return;
                dia.FieldByName(QStringLiteral("VtaTar")) = MilesDeEntero(vtaTar);
                dia.FieldByName(QStringLiteral("VtaEfe")) = MilesDeEntero(vtaEfe);
                // Calculated from the new sums and not from the stored Total, so it can't drift
                // from the two columns beside it.
                dia.FieldByName(QStringLiteral("Total")) = MilesDeEntero(vtaTar + vtaEfe);
                dia.FieldByName(QStringLiteral("Propin")) = MilesDeEntero(propin);
                // The day's 3 % keeps its fraction; the month adds whole pesos.
                dia.FieldByName(QStringLiteral("Tresc")) = FormateaMiles(TextoNumero(double(vtaTar + vtaEfe) * 0.03));
            });
        }
        tr.Confirma();
    }
    qint64 tar = 0, efe = 0, tot = 0, prop = 0, tres = 0;
    // Puts the rows in day order, which is also the order the grid shows after Refresca.
    dia.SetIndexFieldNames(QStringLiteral("Dia"));
    for (dia.First(); !dia.Eof(); dia.Next()) {
        tar += Entero(dia, "VtaTar");
        efe += Entero(dia, "VtaEfe");
        tot += Entero(dia, "Total");
        prop += Entero(dia, "Propin");
        // The month's 3 % is the sum of the daily figures read as whole numbers, not 3 % of
        // lVtatot, so the two can differ slightly.
        tres += Entero(dia, "Tresc");
    }
    lVtaTarj->setText(MilesDeEntero(tar));
    lVtaEfect->setText(MilesDeEntero(efe));
    lVtatot->setText(MilesDeEntero(tot));
    lTotProp->setText(MilesDeEntero(prop));
    lTresP->setText(MilesDeEntero(tres));
    // The rows were written straight to the table, so the model has to be told before the grid
    // shows them.
    modelo_->Refresca();
    PnProceso->hide();
}

void TFTresPorCiento::DBGrid2CellClick(int fila)
{
    // Moves the table to the clicked row; the field reads below depend on that position.
    modelo_->IrAFila(fila);
    TTable& dia = TempDia();
    if (dia.IsEmpty())
        return;
    const auto D = [&](const char* campo) { return dia.FieldByName(QLatin1String(campo)).AsString(); };
    // Copies, not references to the row: they keep the chosen day's figures while the table moves
    // on to other rows.
    fecha_ = EscribeFechaCorta(dia.FieldByName(QStringLiteral("Fecha")).AsDate());
    vtaTar_ = D("VtaTar");
    vtaEfe_ = D("VtaEfe");
    total_ = D("Total");
    propin_ = D("Propin");
    tresc_ = D("Tresc");
}

void TFTresPorCiento::BitImprimirClick()
{
    // Code and name come from the screen, the date and amounts from the last clicked day. Cash
    // goes before card here, the reverse of the grid's columns.
    ImprimeTresPorCiento(ImpValPto, EdCodigo->text(), St2->text(), fecha_, tresc_, propin_, total_, vtaEfe_, vtaTar_);
}
