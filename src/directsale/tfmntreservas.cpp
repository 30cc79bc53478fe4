/*
 * Keeps the reservations table and the grid in step while the user browses, searches, edits,
 * deletes or toggles entries. The table in Dt1 has one current record, which the handlers share,
 * so they move it to the grid's row before they read or delete. After a write they select the
 * Secuencia index, find the record again by number and reset Modelo. Editing swaps PnDatos for
 * PnEdicion, and bDesdeBoton carries the choice between adding and changing over to
 * BitAceptarClick. A timer re-reads the table, except during an edit.
 */
#include "directsale/tfmntreservas.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/texto.h"
#include "directsale/modeloreservas.h"
#include "directsale/reservas.h"
#include "platform/formas.h"
#include "platform/bloquesforma.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TFMntReservas::TFMntReservas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMntReservas"));
    setWindowTitle(QStringLiteral("Mantencion de Reservas"));
    auto* raiz = new QHBoxLayout(this);
    auto* izq = new QVBoxLayout;
    auto* der = new QVBoxLayout;
    raiz->addLayout(izq, 1);
    raiz->addLayout(der, 1);

    auto* busca = new QHBoxLayout;
    lbBuscar = new QLabel(this);
    lbBuscar->setMinimumWidth(50);
    EdiNombre = new QLineEdit(this);
    EdiNombre->setObjectName(QStringLiteral("EdiNombre"));
    BitBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BitBuscar->setObjectName(QStringLiteral("BitBuscar"));
    busca->addWidget(lbBuscar);
    busca->addWidget(EdiNombre, 1);
    busca->addWidget(BitBuscar);
    izq->addLayout(busca);
    DBGrid1 = GrillaLectura(this, "DBGrid1", false);
    // Key presses on the grid go through eventFilter first, which turns them into search text.
    DBGrid1->installEventFilter(this);
    izq->addWidget(DBGrid1, 1);

    const auto et = [this](const char* nombre, const QString& texto = {}) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    PnDatos = new QWidget(this);
    auto* fd = new QFormLayout(PnDatos);
    stFecha = et("stFecha");
    stNombre = et("stNombre");
    stHora = et("stHora");
    stComensales = et("stComensales");
    stTelefono = et("stTelefono");
    stMesa = et("stMesa");
    stObs = et("stObs");
    stReservaPor = et("stReservaPor");
    fd->addRow(QStringLiteral("Fecha:"), stFecha);
    fd->addRow(QStringLiteral("Nombre:"), stNombre);
    fd->addRow(QStringLiteral("Hora:"), stHora);
    fd->addRow(QStringLiteral("Comensales:"), stComensales);
    fd->addRow(QStringLiteral("Telefono:"), stTelefono);
    fd->addRow(QStringLiteral("Mesa:"), stMesa);
    fd->addRow(QStringLiteral("Obs.:"), stObs);
    fd->addRow(QStringLiteral("Reservado por:"), stReservaPor);
    der->addWidget(PnDatos);
    auto* leyenda = new QHBoxLayout;
    lbFumadores = et("lbFumadores", QStringLiteral("Fumadores"));
    lbNoFumadores = et("lbNoFumadores", QStringLiteral("No Fumadores"));
    lbCena = et("lbCena", QStringLiteral("Cena"));
    lbAlmuerzo = et("lbAlmuerzo", QStringLiteral("Almuerzo"));
    for (QLabel* l : {lbFumadores, lbNoFumadores, lbCena, lbAlmuerzo})
        leyenda->addWidget(l);
    der->addLayout(leyenda);

    // The line edits and radio buttons are created with the dialog as parent, but adding them to
    // this panel's layout moves them into the panel. Showing or hiding PnEdicion therefore covers
    // them as well.
    PnEdicion = new QWidget(this);
    auto* fe = new QFormLayout(PnEdicion);
    const auto ed = [this](const char* nombre) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        return e;
    };
    EdFecha = ed("EdFecha");
    EdNombre = ed("EdNombre");
    EdHora = ed("EdHora");
    EdNPersonas = ed("EdNPersonas");
    EdTelefono = ed("EdTelefono");
    EdMesa = ed("EdMesa");
    EdObs = ed("EdObs");
    EdReservaPor = ed("EdReservaPor");
    fe->addRow(QStringLiteral("Fecha:"), EdFecha);
    fe->addRow(QStringLiteral("Nombre:"), EdNombre);
    fe->addRow(QStringLiteral("Hora:"), EdHora);
    fe->addRow(QStringLiteral("N/Personas:"), EdNPersonas);
    fe->addRow(QStringLiteral("Telefono:"), EdTelefono);
    fe->addRow(QStringLiteral("Mesa:"), EdMesa);
    fe->addRow(QStringLiteral("Obs.:"), EdObs);
    fe->addRow(QStringLiteral("Reservado por:"), EdReservaPor);
    rbCena = new QRadioButton(QStringLiteral("Cena"), this);
    rbAlmuerzo = new QRadioButton(QStringLiteral("Almuerzo"), this);
    rbFumadores = new QRadioButton(QStringLiteral("Fumadores"), this);
    rbNoFumadores = new QRadioButton(QStringLiteral("No Fumadores"), this);
    rbCena->setObjectName(QStringLiteral("rbCena"));
    rbAlmuerzo->setObjectName(QStringLiteral("rbAlmuerzo"));
    rbFumadores->setObjectName(QStringLiteral("rbFumadores"));
    rbNoFumadores->setObjectName(QStringLiteral("rbNoFumadores"));
    // Radio buttons under one parent exclude each other by default, so all four would form a
    // single choice. The two groups let the meal and the smoking area be chosen independently.
    auto* g1 = new QButtonGroup(this);
    g1->addButton(rbCena);
    g1->addButton(rbAlmuerzo);
    auto* g2 = new QButtonGroup(this);
    g2->addButton(rbFumadores);
    g2->addButton(rbNoFumadores);
    rbAlmuerzo->setChecked(true);
    rbNoFumadores->setChecked(true);
    auto* radios = new QHBoxLayout;
    for (QRadioButton* r : {rbCena, rbAlmuerzo, rbFumadores, rbNoFumadores})
        radios->addWidget(r);
    fe->addRow(radios);
    der->addWidget(PnEdicion);
    PnEdicion->hide();

    auto* botones = new QHBoxLayout;
    const auto bt = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line
        // edit could then press one of these, such as BitElimina.
        b->setAutoDefault(false);
        return b;
    };
    BitAgrega = bt("BitAgrega", QStringLiteral("Agrega"));
    BitModifica = bt("BitModifica", QStringLiteral("Modifica"));
    BitElimina = bt("BitElimina", QStringLiteral("Elimina"));
    BitAbandona = bt("BitAbandona", QStringLiteral("Abandona"));
    BitAceptar = bt("BitAceptar", QStringLiteral("Aceptar"));
    for (QPushButton* b : {BitAgrega, BitModifica, BitElimina, BitAceptar, BitAbandona})
        botones->addWidget(b);
    der->addStretch();
    der->addLayout(botones);

    Timer1 = new QTimer(this);
    // The timer is connected here but does not run until FormActivate starts it.
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });
    AlPulsar(BitAgrega, this, &TFMntReservas::BitAgregaClick);
    AlPulsar(BitModifica, this, &TFMntReservas::BitModificaClick);
    AlPulsar(BitElimina, this, &TFMntReservas::BitEliminaClick);
    AlPulsar(BitAbandona, this, &TFMntReservas::BitAbandonaClick);
    AlPulsar(BitAceptar, this, &TFMntReservas::BitAceptarClick);
    AlPulsar(BitBuscar, this, &TFMntReservas::Busca);
    connect(EdiNombre, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { Busca(); }); });
    EdiNombre->installEventFilter(this);
    // Leaving the hour or the table field checks the date again too; the handler looks at EdFecha
    // whichever field was left.
    for (QLineEdit* e : {EdFecha, EdHora, EdMesa})
        connect(e, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { ValidaFechaEdicion(); }); });
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { EjecutaProtegido([&] { DBGrid1CellClick(i.row()); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitModificaClick(); }); });

    TTable& t = Dt1->TReservas;
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    // Modelo is created without a parent, so the destructor has to delete it.
    auto* modelo = new ModeloReservas(
        t, {{QStringLiteral("Fecha"), QStringLiteral("Fecha")},
            {QStringLiteral("Nombre"), QStringLiteral("Nombre ")},
            {QStringLiteral("Estado"), QStringLiteral("A")},
            {QStringLiteral("Confirma"), QStringLiteral("Confirma")}});
    // A zero-based position in the column list above, here Confirma. If the columns are reordered,
    // this number, the hidden column and the widths below must change with them.
    modelo->columnaConfirma = 3;
    Modelo = modelo;
    Modelo->Enlaza(DBGrid1);
    // Confirma is hidden in the view but stays in the model, which needs its value for each row.
    DBGrid1->hideColumn(3);
    DBGrid1->setColumnWidth(0, 90);
    DBGrid1->setColumnWidth(1, 250);
    DBGrid1->setColumnWidth(2, 40);
    // A table view has no selection model until it has been given a model, so this connection must
    // come after Enlaza. It fills the detail labels when the current row changes, by mouse or by
    // keyboard.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EjecutaProtegido([this] { MuestraActual(); }); });
    resize(900, 560);
    setFixedSize(size());
}

TFMntReservas::~TFMntReservas()
{
    // The timer's handler uses Modelo, so the timer stops before Modelo is deleted.
    Timer1->stop();
    delete Modelo;
}

void TFMntReservas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMntReservas::FormActivate()
{
    // Explicitly hidden fields stay hidden even when their panel is shown, which is why Edicion
    // sets the visibility of these two itself.
    EdFecha->hide();
    EdNombre->hide();
    BitAceptar->setEnabled(false);
    TTable& t = Dt1->TReservas;
    BitElimina->setEnabled(!t.IsEmpty());
    // The table is shared through Dt1 and may arrive with another index or position, so both are
    // set before the grid and the labels are filled. The timer starts last, once everything is in
    // place.
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    t.First();
    lbBuscar->setText(QStringLiteral("Codigo"));
    Modelo->Reinicia();
    Modelo->MuestraActual();
    MuestraActual();
    Timer1->start(IntervaloRefresco);
}

void TFMntReservas::Timer1Timer()
{
    // Takes up a changed IntervaloRefresco without reopening the dialog.
    Timer1->setInterval(IntervaloRefresco);
    // No refresh during an edit: BitAceptarClick reads Secuencia from the table's current record,
    // so that record must stay the one being changed.
    if (PnEdicion->isVisible())
        return;
    Dt1->TReservas.Refresh();
    Modelo->Refresca();
}

void TFMntReservas::MuestraActual()
{
    TTable& t = Dt1->TReservas;
    // Moves the table to the grid's row before reading. A caller that has just moved the table
    // itself must therefore call Modelo->MuestraActual first, or this would go by the grid's
    // earlier row.
    if (Modelo->FilaActual() >= 0)
        Modelo->IrAFila(Modelo->FilaActual());
    const bool hay = !t.IsEmpty() && !t.Eof();
    // Without a current record every field reads as empty text, which blanks the labels. The flags
    // then differ from "1", so "No Fumadores" and "Almuerzo" are the ones marked.
    const auto T = [&](const char* campo) { return hay ? t.FieldByName(QLatin1String(campo)).AsString() : QString(); };
    stFecha->setText(T("Fecha"));
    stNombre->setText(T("Nombre"));
    stHora->setText(T("Hora"));
    stComensales->setText(T("Comensales"));
    stTelefono->setText(T("Telefono"));
    stMesa->setText(T("Mesa"));
    stObs->setText(T("Obs"));
    stReservaPor->setText(T("ReservaPor"));
    const bool fuma = T("Fumadores") == u"1", cena = T("TipoRsv") == u"1";
    // Bold and underline are set or cleared on all four labels each time, so no mark is left over
    // from the previous record.
    const auto marca = [](QLabel* l, bool si) {
        QFont f = l->font();
        f.setBold(si);
        f.setUnderline(si);
        l->setFont(f);
    };
    marca(lbFumadores, fuma);
    marca(lbNoFumadores, !fuma);
    marca(lbCena, cena);
    marca(lbAlmuerzo, !cena);
}

void TFMntReservas::Edicion(bool si)
{
    PnDatos->setVisible(!si);
    PnEdicion->setVisible(si);
    for (QLineEdit* e : {EdFecha, EdNombre})
        e->setVisible(si);
    BitAceptar->setEnabled(si);
    // With the grid disabled, a click on it cannot toggle Estado or select another row in the
    // middle of an edit. BitAbandona stays enabled.
    for (QWidget* w : {static_cast<QWidget*>(BitAgrega), static_cast<QWidget*>(BitModifica),
                       static_cast<QWidget*>(BitElimina), static_cast<QWidget*>(DBGrid1)})
        w->setEnabled(!si);
    // The loop has just enabled BitElimina regardless of content, so it is switched off again if
    // the table has no records.
    if (!si)
        BitElimina->setEnabled(!Dt1->TReservas.IsEmpty());
}

void TFMntReservas::BitAgregaClick()
{
    bDesdeBoton = QStringLiteral("Agrega");
    Edicion(true);
    EdNombre->clear();
    EdFecha->setText(EscribeFechaCorta(RelojVenta::Hoy()));
    EdFecha->setFocus();
}

void TFMntReservas::BitModificaClick()
{
    TTable& t = Dt1->TReservas;
    // The edit must load the record the user sees selected, so the table goes to the grid's row
    // first. With no record there, the method returns before anything changes.
    if (Modelo->FilaActual() >= 0)
        Modelo->IrAFila(Modelo->FilaActual());
    if (t.IsEmpty() || t.Eof())
        return;
    bDesdeBoton = QStringLiteral("Modifica");
    // Values are copied as text. Exactly "1" in Fumadores or TipoRsv selects smoking or dinner;
    // other values, empty included, select no smoking or lunch. Checking one button clears its
    // partner through the button group.
    const auto T = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)).AsString(); };
    EdFecha->setText(T("Fecha"));
    EdHora->setText(T("Hora"));
    EdNombre->setText(T("Nombre"));
    EdNPersonas->setText(T("Comensales"));
    EdTelefono->setText(T("Telefono"));
    EdMesa->setText(T("Mesa"));
    EdObs->setText(T("Obs"));
    EdReservaPor->setText(T("ReservaPor"));
    (T("Fumadores") == u"1" ? rbFumadores : rbNoFumadores)->setChecked(true);
    (T("TipoRsv") == u"1" ? rbCena : rbAlmuerzo)->setChecked(true);
    Edicion(true);
    EdNombre->setFocus();
}

void TFMntReservas::ValidaFechaEdicion()
{
    // An empty date is left alone here, so that the user can move between fields; BitAceptarClick
    // is what refuses it.
    if (!EdFecha->text().trimmed().isEmpty())
        EdFecha->setText(ValidaFecha(EdFecha->text()));
}

void TFMntReservas::BitAceptarClick()
{
    // The date is the one field required here. Returning before Edicion(false) keeps the panel
    // open with everything typed so far.
    if (EdFecha->text().trimmed().isEmpty()) {
        Mensajes::Error(QStringLiteral("Debe ingresar la fecha de la reserva."));
        EdFecha->setFocus();
        return;
    }
    TTable& t = Dt1->TReservas;
    Reserva r;
    // For a change, the number comes from the table's current record, the one BitModificaClick
    // loaded. For an addition, secuencia keeps the initial value Reserva gives it.
    if (bDesdeBoton == u"Modifica")
        r.secuencia = t.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    r.fecha = EdFecha->text();
    r.hora = EdHora->text();
    r.nombre = EdNombre->text();
    r.mesa = EdMesa->text();
    r.comensales = EdNPersonas->text();
    r.telefono = EdTelefono->text();
    r.obs = EdObs->text();
    r.reservaPor = EdReservaPor->text();
    r.fumadores = rbFumadores->isChecked();
    r.cena = rbCena->isChecked();
    const qint64 numero = GrabaReserva(r);
    // Follows GrabaReserva, so an exception while saving leaves the edit panel open with its
    // contents.
    Edicion(false);
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    // A positive result is the number of the saved reservation and brings the table to that
    // record; otherwise the position is left as it is. Modelo is then reset and follows the table
    // before the labels are read.
    if (numero > 0)
        t.FindKey({numero});
    Modelo->Reinicia();
    Modelo->MuestraActual();
    MuestraActual();
    DBGrid1->setFocus();
}

void TFMntReservas::BitEliminaClick()
{
    TTable& t = Dt1->TReservas;
    // Delete acts on the table's current record, so the table must first stand on the row selected
    // in the grid.
    if (Modelo->FilaActual() >= 0)
        Modelo->IrAFila(Modelo->FilaActual());
    if (t.IsEmpty() || t.Eof())
        return;
    t.Delete();
    Modelo->Reinicia();
    // Deleting the last reservation leaves nothing to delete, so the button is checked again.
    BitElimina->setEnabled(!t.IsEmpty());
    MuestraActual();
}

void TFMntReservas::DBGrid1CellClick(int fila)
{
    // Uses the clicked row itself rather than FilaActual. The click may fall on any column and
    // still toggles Estado.
    Modelo->IrAFila(fila);
    TTable& t = Dt1->TReservas;
    if (t.IsEmpty() || t.Eof())
        return;
    // The number is read before the toggle because it is needed twice: to say which reservation
    // changes, and to find it again under the Secuencia index afterwards.
    const qint64 numero = t.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    AlternaEstadoReserva(numero);
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    t.FindKey({numero});
    Modelo->Reinicia();
    Modelo->MuestraActual();
}

void TFMntReservas::EdiNombreClick()
{
    // A click in the search box starts a new search: the old text goes and the table returns to
    // the lowest number.
    EdiNombre->clear();
    TTable& t = Dt1->TReservas;
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    t.First();
    Modelo->MuestraActual();
}

void TFMntReservas::Busca()
{
    TTable& t = Dt1->TReservas;
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    // Despite its name, EdiNombre is read as a reservation number. "12" looks for 12 or the
    // nearest key; text without digits becomes 0. Modelo is updated before MuestraActual, which
    // goes by the grid's row.
    t.FindNearest({ExtraeDigitos(EdiNombre->text()).toLongLong()});
    Modelo->MuestraActual();
    MuestraActual();
}

void TFMntReservas::BitAbandonaClick()
{
    // Leaves the shared table on the Secuencia index and closes. This also works during an edit:
    // what was typed is dropped, because GrabaReserva is called from BitAceptarClick alone.
    Dt1->TReservas.SetIndexFieldNames(QStringLiteral("Secuencia"));
    accept();
}

bool TFMntReservas::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdiNombre && e->type() == QEvent::MouseButtonPress) {
        EjecutaProtegido([this] { EdiNombreClick(); });
        // Returning false lets the click go on to the line edit, which still needs it for focus
        // and cursor.
        return false;
    }
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            // The key is consumed, so QDialog's own Escape handling, which would reject the
            // dialog, does not run as well.
            BitAbandonaClick();
            return true;
        }
        if (k->key() == Qt::Key_Backspace) {
            // Shortens the search text without searching again; the next character typed, or Enter
            // in the box, does that.
            EdiNombre->setText(BorraUltimoCaracter(EdiNombre->text(), EdiNombre->text()));
            return true;
        }
        const QChar c = CaracterBuscable(k);
        // Typing on the grid builds up the number: with "1" in the box, pressing 2 makes "12" and
        // searches at once. Consuming the key keeps the view's built-in keyboard search out. Keys
        // that give no character, such as the arrows, fall through to the grid.
        if (!c.isNull()) {
            EdiNombre->setText(EdiNombre->text() + c);
            EjecutaProtegido([this] { Busca(); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
