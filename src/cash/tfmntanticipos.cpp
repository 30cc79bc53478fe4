/*
 * Runs the salary advance screen: a search by RUT, month and year shows the employee, the advances
 * already given and the balance left, and an accepted amount is stored and printed. FormActivate
 * sets the cashier, administrator and date; BitBuscarClick then has CargaDetalle fill the work
 * table behind the grid and compute disponible_, the limit BitAceptaClick tests first. A search
 * must therefore come before an advance. After a save the results are wiped and Accept is switched
 * off, so the next advance starts with a new search.
 */
#include "cash/tfmntanticipos.h"

#include "cash/movcaja.h"
#include "core/caja_base.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "reports/tablatrabajo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfmntanticipos_detail {
// Field layout of the work table. The names must match those CargaDetalle writes and those the
// grid model reads. Monto is filled with already formatted text, so totals are taken from the
// source amounts and not from this table.
const char* const kDefinicion =
    "Secuencia  :N:00:0:Rut        :C:10:0:Fecha      :C:10:0:Ano        :C:04:0:Mes        :C:02:0:"
    "Concepto   :C:40:0:Cajero     :C:20:0:Monto      :C:12:0:";
// The position gives the month number: MARZO is at index 2 and MesElegido returns 3. Keep calendar
// order.
const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
                              "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
// Doubles as a state mark: FormActivate writes it when there is no usable cashier, and
// BitBuscarClick compares the label with it to refuse the search.
const char* const kNoSeleccionado = "** No Seleccionado **";

// Position in capitals for the screen; an unknown or empty type gives OTROS.
QString Cargo(const QString& tipo)
{
    if (tipo == QLatin1String("A"))
        return QStringLiteral("ADMINISTRADOR");
    if (tipo == QLatin1String("J"))
        return QStringLiteral("JEFE");
    if (tipo == QLatin1String("C"))
        return QStringLiteral("CAJERO");
    if (tipo == QLatin1String("G"))
        return QStringLiteral("GARZON");
    return QStringLiteral("OTROS");
}

// Looks up a staff name by Codigo, not by RUT. An unknown code gives an empty string, which
// FormActivate relies on to detect a missing cashier.
QString NombreStaff(const QString& codigo)
{
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    return v.tabla.FindKey({codigo}) ? v.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

}  // namespace tfmntanticipos_detail

// Builds the widgets, connects them, and last creates the work table and its model. The values of
// the working day are not set here but in FormActivate.
TFMntAnticipos::TFMntAnticipos(QWidget* parent) : QDialog(parent)
{
    using namespace tfmntanticipos_detail;
    setObjectName(QStringLiteral("FMntAnticipos"));
    setWindowTitle(QStringLiteral("Mantencion de Anticipos"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    auto* hoja = new QWidget(PageControl1);
    PageControl1->addTab(hoja, QStringLiteral("Anticipos"));
    auto* v = new QVBoxLayout(hoja);
    auto* r = new QGridLayout;
    r->addWidget(new QLabel(QStringLiteral("Cajero:"), hoja), 0, 0);
    EdCajero = new QLineEdit(hoja);
    EdCajero->setObjectName(QStringLiteral("EdCajero"));
    EdCajero->setReadOnly(true);
    r->addWidget(EdCajero, 0, 1);
    StNomCajero = PanelControl(hoja, "StNomCajero", 120);
    r->addWidget(StNomCajero, 0, 2, 1, 2);
    r->addWidget(new QLabel(QStringLiteral("Administrador:"), hoja), 1, 0);
    EdAdmin = new QLineEdit(hoja);
    EdAdmin->setObjectName(QStringLiteral("EdAdmin"));
    EdAdmin->setReadOnly(true);
    r->addWidget(EdAdmin, 1, 1);
    StNomAdmin = PanelControl(hoja, "StNomAdmin", 120);
    r->addWidget(StNomAdmin, 1, 2, 1, 2);
    r->addWidget(new QLabel(QStringLiteral("Rut:"), hoja), 2, 0);
    EdCodigo = new QLineEdit(hoja);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(12);
    r->addWidget(EdCodigo, 2, 1);
    SpBuscar = new QToolButton(hoja);
    SpBuscar->setObjectName(QStringLiteral("SpBuscar"));
    SpBuscar->setText(QStringLiteral("..."));
    r->addWidget(SpBuscar, 2, 2);
    r->addWidget(new QLabel(QStringLiteral("Mes:"), hoja), 3, 0);
    cbMes = new QComboBox(hoja);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    for (const char* m : kMeses)
        cbMes->addItem(QString::fromLatin1(m));
    r->addWidget(cbMes, 3, 1);
    r->addWidget(new QLabel(QStringLiteral("Ano:"), hoja), 3, 2);
    EdAno = new QLineEdit(hoja);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaxLength(4);
    r->addWidget(EdAno, 3, 3);
    BitBuscar = new QPushButton(QStringLiteral("&Buscar"), hoja);
    BitBuscar->setObjectName(QStringLiteral("BitBuscar"));
    r->addWidget(BitBuscar, 3, 4);
    r->addWidget(new QLabel(QStringLiteral("Nombre:"), hoja), 4, 0);
    St2 = PanelControl(hoja, "St2", 120);
    r->addWidget(St2, 4, 1, 1, 3);
    StCargo = PanelControl(hoja, "StCargo", 120);
    r->addWidget(StCargo, 4, 4);
    r->addWidget(new QLabel(QStringLiteral("Fecha:"), hoja), 5, 0);
    St3 = PanelControl(hoja, "St3", 120);
    r->addWidget(St3, 5, 1);
    r->addWidget(new QLabel(QStringLiteral("Comision:"), hoja), 5, 2);
    St6 = PanelControl(hoja, "St6", 120);
    r->addWidget(St6, 5, 3);
    r->addWidget(new QLabel(QStringLiteral("Saldo:"), hoja), 6, 0);
    St4 = PanelControl(hoja, "St4", 120);
    St4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r->addWidget(St4, 6, 1);
    // Hidden until CargaDetalle finds a blocked employee; LimpiaGrilla hides it again.
    StBloqueado = new QLabel(QStringLiteral("** Bloqueado  **"), hoja);
    StBloqueado->setObjectName(QStringLiteral("StBloqueado"));
    StBloqueado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    StBloqueado->hide();
    r->addWidget(StBloqueado, 6, 2, 1, 2);
    r->addWidget(new QLabel(QStringLiteral("Monto Anticipo:"), hoja), 7, 0);
    EdAnticipo = new QLineEdit(hoja);
    EdAnticipo->setObjectName(QStringLiteral("EdAnticipo"));
    EdAnticipo->setAlignment(Qt::AlignRight);
    EdAnticipo->setMaxLength(12);
    r->addWidget(EdAnticipo, 7, 1);
    BitAcepta = new QPushButton(QStringLiteral("Aceptar"), hoja);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAcepta->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    // Stays off until a search finds an employee who is not blocked.
    BitAcepta->setEnabled(false);
    r->addWidget(BitAcepta, 7, 2);
    r->setColumnStretch(3, 1);
    v->addLayout(r);
    DbGrilla = new QTableView(hoja);
    DbGrilla->setObjectName(QStringLiteral("DbGrilla"));
    DbGrilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGrilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGrilla->verticalHeader()->hide();
    v->addWidget(DbGrilla, 1);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total Anticipos:"), hoja));
    stTotAnticipo = PanelControl(hoja, "stTotAnticipo", 120);
    stTotAnticipo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->addWidget(stTotAnticipo);
    v->addLayout(total);

    // Absences are not recorded: the tab only shows its form, its Accept stays off.
    auto* faltas = new QWidget(PageControl1);
    PageControl1->addTab(faltas, QStringLiteral("Dias Faltantes"));
    auto* fv = new QVBoxLayout(faltas);
    fv->addWidget(new QLabel(QStringLiteral("Registro de Inasistencia Laboral"), faltas));
    fv->addWidget(new QLabel(QStringLiteral("Dias no asistidos:"), faltas));
    BitAceptaFaltas = new QPushButton(QStringLiteral("Aceptar"), faltas);
    BitAceptaFaltas->setObjectName(QStringLiteral("BitAceptaFaltas"));
    BitAceptaFaltas->setEnabled(false);
    fv->addWidget(BitAceptaFaltas);
    fv->addStretch();

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BitImprimir->setObjectName(QStringLiteral("BitImprimir"));
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // A push button in a QDialog is auto-default, so Enter in an edit box could click one. Here
    // Enter moves the focus from box to box, so this is turned off.
    for (QPushButton* b : {BitBuscar, BitAcepta, BitImprimir, BitSalir})
        b->setAutoDefault(false);
    botones->addWidget(BitImprimir);
    botones->addWidget(BitSalir);
    raiz->addLayout(botones);

    AlPulsar(BitBuscar, this, &TFMntAnticipos::BitBuscarClick);
    AlPulsar(BitAcepta, this, &TFMntAnticipos::BitAceptaClick);
    AlPulsar(BitImprimir, this, &TFMntAnticipos::BitImprimirClick);
    AlPulsar(SpBuscar, this, &TFMntAnticipos::SpBuscarClick);
    connect(BitSalir, &QPushButton::clicked, this, &QDialog::reject);
    // Enter looks the employee up, while leaving the box just normalises the text. Qt also emits
    // editingFinished on Enter and on loss of focus, so the exit handler can run more than once
    // for one entry and must tolerate that.
    connect(EdCodigo, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { EdCodigoEnter(); }); });
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdAno, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdAnoExit(); }); });
    connect(EdAno, &QLineEdit::returnPressed, this, [this] { BitBuscar->setFocus(); });
    // A disabled button cannot take the focus, so with Accept off Enter goes back to the RUT. With
    // Accept on, Enter only moves to the button and stores nothing.
    connect(EdAnticipo, &QLineEdit::returnPressed, this, [this] {
        if (BitAcepta->isEnabled())
            BitAcepta->setFocus();
        else
            EdCodigo->setFocus();
    });

    // The work table must exist before the model, which is built on detalle_->tabla.
    detalle_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicion), QString());
    modelo_ = new ModeloTabla(detalle_->tabla,
                              {{QStringLiteral("Cajero"), QStringLiteral("Cajero")},
                               {QStringLiteral("Fecha"), QStringLiteral("Fecha")},
                               {QStringLiteral("Concepto"), QStringLiteral("Descripcion")},
                               {QStringLiteral("Monto"), QStringLiteral("Monto")}},
                              this);
    modelo_->Enlaza(DbGrilla);
    // Column 2 is Concepto, counting from 0 in the model's list above; reordering that list moves
    // the width to another column.
    DbGrilla->setColumnWidth(2, 260);
    resize(720, 560);
    setFixedSize(size());
}

// The model is a child of the dialog, so Qt would delete it only after the members, detalle_
// included, were gone. Deleting it here ends it while its table still exists, and also takes it
// off the parent's list, so it is not deleted twice.
TFMntAnticipos::~TFMntAnticipos()
{
    delete modelo_;
    modelo_ = nullptr;
}

TTable& TFMntAnticipos::Detalle() { return detalle_->tabla; }

void TFMntAnticipos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Turns the zero-based list index into a month from 1 to 12; with nothing selected the index is -1
// and the result 0.
int TFMntAnticipos::MesElegido() const { return cbMes->currentIndex() + 1; }

// Sets the screen to its starting state: first tab, month and year of the working date, the
// logged-in user as administrator and CajaActual as cashier.
void TFMntAnticipos::FormActivate()
{
    using namespace tfmntanticipos_detail;
    PageControl1->setCurrentIndex(0);
    RutActual.clear();
    CodAuxActual.clear();
    const QDate trabajo = FechaTrabajo();
    // A working date in March selects index 2. An invalid date falls back to January here and to
    // the current year below.
    cbMes->setCurrentIndex(trabajo.isValid() ? trabajo.month() - 1 : 0);
    EdAno->setText(QString::number(trabajo.isValid() ? trabajo.year() : QDate::currentDate().year()));
    EdAdmin->setText(CodigoUsuario);
    StNomAdmin->setText(NombreStaff(CodigoUsuario));
    EdCajero->setText(CajaActual);
    const QString cajero = NombreStaff(CajaActual);
    // The code is tested as well as the name, so an empty CajaActual counts as no cashier even if
    // a staff row with an empty code has a name.
    StNomCajero->setText(cajero.isEmpty() || CajaActual.isEmpty() ? QString::fromLatin1(kNoSeleccionado) : cajero);
    EdCodigo->setFocus();
}

// Rewrites the box with the digits of the RUT; text made up of blanks becomes empty.
void TFMntAnticipos::EdCodigoExit()
{
    const QString texto = EdCodigo->text();
    EdCodigo->setText(texto.trimmed().isEmpty() ? QString() : ExtraeDigitos(texto));
}

// Normalises first, so the lookup uses the same text the box will show. It confirms that the
// employee exists and moves on to the month; loading his data is left to the Buscar button. If he
// is not found the focus stays put.
void TFMntAnticipos::EdCodigoEnter()
{
    EdCodigoExit();
    if (!BuscaEmpleadoRut(EdCodigo->text()).existe) {
        Mensajes::Aviso(QStringLiteral("Empleado no encontrado en archivo."));
        return;
    }
    cbMes->setFocus();
}

void TFMntAnticipos::EdAnoExit()
{
    const QString d = ExtraeDigitos(EdAno->text());
    EdAno->setText(d);
    // 2008 is refused and 2009 accepted. An empty box converts to 0, so it is refused too, and the
    // focus returns to the year.
    if (d.toInt() < 2009) {
        Mensajes::Aviso(QStringLiteral("Ano ingresado invalido. Verifique"));
        EdAno->setFocus();
    }
}

// Talks to the help window through globals: TablaHelp says what to list and CodigoHelp brings back
// the choice.
void TFMntAnticipos::SpBuscarClick()
{
    TablaHelp = QStringLiteral("Vendedores");
    // Cleared beforehand so that a code left from an earlier use is not taken for a choice when
    // the user picks nothing.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        // The help window returns a staff code but this screen searches by RUT, so the code is
        // translated. If it is not found, the box keeps its text.
        CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
        if (v.tabla.FindKey({CodigoHelp}))
            EdCodigo->setText(v.tabla.FieldByName(QStringLiteral("Rut")).AsString());
    }
    EdCodigo->setFocus();
}

// Without a cashier there is no search, and so no advance, since Accept is enabled only by
// CargaDetalle.
void TFMntAnticipos::BitBuscarClick()
{
    if (StNomCajero->text() == QLatin1String(tfmntanticipos_detail::kNoSeleccionado)) {
        Mensajes::Aviso(QStringLiteral("** Atencion ** \n\rNo hay cajero seleccionado. Salga del sistema, y vuelva a "
                                       "ingresar como cajero"));
        return;
    }
    CargaDetalle();
}

// Wipes the results of the last search but keeps the RUT, month and year. It does not touch the
// Accept button; its callers set that.
void TFMntAnticipos::LimpiaGrilla()
{
    detalle_->Vacia();
    // The rows were removed behind the model's back, so it has to be reset for the grid to follow.
    modelo_->Reinicia();
    EdAnticipo->clear();
    stTotAnticipo->clear();
    for (QLabel* l : {St2, St3, St4, St6, StCargo})
        l->clear();
    StBloqueado->hide();
    // With a limit of 0 every positive amount exceeds it, so nothing can be stored until a search
    // sets the limit again.
    disponible_ = 0;
}

// Clears the old results, shows the employee, copies his advances for the chosen month into the
// work table while adding them up, and derives the remaining balance. The total and the balance
// are written even if the employee is not found, but Accept is then off.
void TFMntAnticipos::CargaDetalle()
{
    using namespace tfmntanticipos_detail;
    LimpiaGrilla();
    const QString rut = ExtraeDigitos(EdCodigo->text());
    const EmpleadoAnticipo e = BuscaEmpleadoRut(rut);
    if (e.existe) {
        St2->setText(e.nombre);
        St3->setText(e.fechaIng);
        St6->setText(e.comision);
        StCargo->setText(Cargo(e.tipoEmpldo));
        // Blocking must be set both ways on each search, or the box would stay locked for the next
        // employee after a blocked one.
        EdAnticipo->setReadOnly(e.bloqueado);
        EdAnticipo->setStyleSheet(e.bloqueado ? QStringLiteral("background: silver") : QString());
        BitAcepta->setEnabled(!e.bloqueado);
        StBloqueado->setVisible(e.bloqueado);
        if (!e.bloqueado)
            EdAnticipo->setFocus();
    } else {
        BitAcepta->setEnabled(false);
    }
    const QDate trabajo = FechaTrabajo();
    const int mes = MesElegido();
    const QString sAno = QString::number(trabajo.year()), sMes = QString::number(mes);
    TTable& d = detalle_->tabla;
    CursorPropio a(PathDatos, QStringLiteral("Anticipos"), QStringLiteral("Rut;Fecha"));
    // The index is Rut;Fecha and the range fixes just the first part, so the loop visits this
    // employee's advances in date order.
    a.tabla.SetRange({rut});
    qint64 suma = 0;
    int n = 0;
    {
        TransaccionDatos t(PathTemporal);
        for (a.tabla.First(); !a.tabla.Eof(); a.tabla.Next()) {
            TTable& o = a.tabla;
            // Year and month are compared as text without padding: March is "3", and a stored "03"
            // would be skipped.
            if (o.FieldByName(QStringLiteral("Ano")).AsString() != sAno ||
                o.FieldByName(QStringLiteral("Mes")).AsString() != sMes)
                continue;
            // The number is kept for the sum; the grid gets its formatted text further down.
            const qint64 monto = EnteroTexto(o.FieldByName(QStringLiteral("Monto")).AsString());
            suma += monto;
            EscribeFila(d, true, [&] {
                d.FieldByName(QStringLiteral("Secuencia")) = qint64(++n);
                d.FieldByName(QStringLiteral("Rut")) = rut;
                for (const char* c : {"Fecha", "Ano", "Mes", "Concepto"})
                    d.FieldByName(QString::fromLatin1(c)) = o.FieldByName(QString::fromLatin1(c)).AsString();
                // The advance stores the cashier's code and the grid shows his name, blank if the
                // code is unknown. This costs one staff lookup per row.
                d.FieldByName(QStringLiteral("Cajero")) = NombreStaff(o.FieldByName(QStringLiteral("Cajero")).AsString());
                d.FieldByName(QStringLiteral("Monto")) = FormateaMiles(QString::number(monto));
            });
        }
        // The inserts are confirmed together after the loop, and the block closes before the model
        // is reset to show them.
        t.Confirma();
    }
    modelo_->Reinicia();
    stTotAnticipo->setText(FormateaMiles(QString::number(suma)));
    // With a base of 200000 and advances of 50000 and 30000 the balance is 120000: an advance of
    // 120000 passes the screen's check and 120001 does not. If the advances exceed the base the
    // balance is negative and no amount passes.
    disponible_ = BaseAnticipo(e, EdAno->text().toInt(), mes) - suma;
    St4->setText(FormateaMiles(QString::number(disponible_)));
}

// Checks the amount, stores the advance, prints it and clears the screen, in that order. A refusal
// returns early with the search results still shown, so the user can correct the amount.
void TFMntAnticipos::BitAceptaClick()
{
    Parametro10 = EdAnticipo->text();
    Parametro14 = St2->text();
    Parametro15 = St3->text();
    Parametro27 = EdCodigo->text() + QStringLiteral("-");
    const qint64 monto = EnteroTexto(ExtraeDigitos(EdAnticipo->text()));
    // Stops before anything is stored, so a zero amount leaves no advance behind.
    if (monto <= 0) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar monto para anticipo"));
        EdAnticipo->setFocus();
        return;
    }
    DatosAnticipo d;
    d.rut = ExtraeDigitos(EdCodigo->text());
    // The cashier's code, not the name shown beside it; CargaDetalle turns the code into a name
    // when it lists the advance.
    d.cajero = EdCajero->text();
    d.mes = MesElegido();
    d.anoVentas = EdAno->text().toInt();
    d.monto = monto;
    // What the screen showed is checked again when the advance is stored.
    const ResultadoAnticipo r = monto > disponible_ ? ResultadoAnticipo::Excede : GrabaAnticipo(d);
    switch (r) {
    // Reached from two places: the comparison with disponible_, in which case GrabaAnticipo was
    // not called, and GrabaAnticipo's own answer.
    case ResultadoAnticipo::Excede:
        Mensajes::Aviso(QStringLiteral("Monto ingresado excede el maximo para anticipo"));
        EdAnticipo->setFocus();
        return;
    case ResultadoAnticipo::Bloqueado:
        Mensajes::Aviso(QStringLiteral("** Bloqueado  **"));
        return;
    case ResultadoAnticipo::NoExiste:
        Mensajes::Aviso(QStringLiteral("Empleado no encontrado en archivo."));
        return;
    case ResultadoAnticipo::Grabado:
        break;
    }
    // Runs only after Grabado, so a refused advance gives no printout.
    ImprimeAnticipo(ImpValPto, QString::number(d.mes), EdAno->text());
    LimpiaGrilla();
    // LimpiaGrilla leaves the button as it was, so it is switched off here; a new search must turn
    // it on again.
    BitAcepta->setEnabled(false);
    EdCodigo->setFocus();
}

// Prints the rows the last search left in the work table without reading the advances again. After
// a saved advance the table is empty, so listing it with the new one takes another search.
void TFMntAnticipos::BitImprimirClick()
{
    ImprimeDetAnticipos(ImpValPto, EdCodigo->text(), St2->text(), detalle_->tabla);
    EdAnticipo->setFocus();
}
