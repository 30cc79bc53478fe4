/*
 * Records the expenses a cashier pays out of the register and lists those of the working date with
 * their total. FormActivate admits cashiers only, makes the user's code the current register and
 * fills the grid through CargaDetalle. An entry runs from category to concept, receipt number and
 * amount; BitOkClick checks them in that order, stores the expense and offers a voucher. The grid
 * shows a work table, not the stored one, so CargaDetalle has to run again after each expense
 * stored or removed. Deletion goes by the Secuencia kept in that work table.
 */
#include "cash/tfsalidacaja.h"

#include "cash/movcaja.h"
#include "core/caja_base.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"
#include "reports/tablatrabajo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfsalidacaja_detail {
// Columns of the work table behind the grid; the names must match those CargaDetalle fills. Monto
// is text because it holds the amount already grouped for display. Secuencia is not shown in the
// grid, but BitEliminaClick needs it to identify the stored expense.
const char* const kDefinicion =
    "Secuencia  :N:00:0:Fecha      :C:10:0:Ano        :C:04:0:Mes        :C:02:0:Boleta     :C:08:0:"
    "Concepto   :C:40:0:Nombre     :C:40:0:Estado     :C:01:0:Cajero     :C:06:0:Monto      :C:12:0:";
}

TFSalidaCaja::TFSalidaCaja(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSalidaCaja"));
    setWindowTitle(QStringLiteral("Salida de Caja"));
    auto* raiz = new QVBoxLayout(this);
    StTitulo = TituloForma(this, QStringLiteral("Registro de salidas de Caja"), 4);
    StTitulo->setObjectName(QStringLiteral("StTitulo"));
    raiz->addWidget(StTitulo);

    auto* r = new QGridLayout;
    r->addWidget(new QLabel(QStringLiteral("Cajero:"), this), 0, 0);
    EdCajero = EditControl(this, "EdCajero", 6);
    EdCajero->setReadOnly(true);
    r->addWidget(EdCajero, 0, 1);
    StNomCajero = new QLabel(this);
    StNomCajero->setObjectName(QStringLiteral("StNomCajero"));
    r->addWidget(StNomCajero, 0, 2, 1, 2);
    r->addWidget(new QLabel(QStringLiteral("Categoria:"), this), 1, 0);
    EdCategoria = EditControl(this, "EdCategoria", 10);
    r->addWidget(EdCategoria, 1, 1);
    SpCategoria = LupaControl(this, "SpCategoria", QStringLiteral("F8 = Buscar categoria"), true);
    r->addWidget(SpCategoria, 1, 2);
    StCategoria = new QLabel(this);
    StCategoria->setObjectName(QStringLiteral("StCategoria"));
    r->addWidget(StCategoria, 1, 3);
    r->addWidget(new QLabel(QStringLiteral("Concepto:"), this), 2, 0);
    EdConcepto = EditControl(this, "EdConcepto", 40);
    r->addWidget(EdConcepto, 2, 1, 1, 3);
    r->addWidget(new QLabel(QStringLiteral("Nro. Boleta:"), this), 3, 0);
    EdBoleta = EditControl(this, "EdBoleta", 8);
    r->addWidget(EdBoleta, 3, 1);
    r->addWidget(new QLabel(QStringLiteral("Monto:"), this), 4, 0);
    EdMonto = EditControl(this, "EdMonto", 15);
    EdMonto->setAlignment(Qt::AlignRight);
    EdMonto->setReadOnly(true);   // until a receipt number is confirmed
    r->addWidget(EdMonto, 4, 1);
    r->setColumnStretch(3, 1);
    raiz->addLayout(r);

    DbGrilla = new QTableView(this);
    DbGrilla->setObjectName(QStringLiteral("DbGrilla"));
    DbGrilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGrilla->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGrilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGrilla->verticalHeader()->hide();
    raiz->addWidget(DbGrilla, 1);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total:"), this));
    stTotSuma = new QLabel(QStringLiteral("0"), this);
    stTotSuma->setObjectName(QStringLiteral("stTotSuma"));
    stTotSuma->setMinimumWidth(100);
    stTotSuma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stTotSuma->setFrameShape(QFrame::Panel);
    stTotSuma->setFrameShadow(QFrame::Sunken);
    total->addWidget(stTotSuma);
    raiz->addLayout(total);

    BitOk = BotonIcono(this, "BitOk", QStringLiteral("&Ok"), QStyle::SP_DialogOkButton);
    BitElimina = BotonIcono(this, "BitElimina", QStringLiteral("Elimina"), QStyle::SP_TrashIcon);
    BitSalir = BotonIcono(this, "BitSalir", QStringLiteral("Salir"), QStyle::SP_DialogCloseButton);
    raiz->addLayout(BotonesAlAncho({BitOk, BitElimina, BitSalir}));

    AlPulsar(BitOk, this, &TFSalidaCaja::BitOkClick);
    AlPulsar(BitElimina, this, &TFSalidaCaja::BitEliminaClick);
    AlPulsar(SpCategoria, this, &TFSalidaCaja::SpCategoriaClick);
    connect(BitSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdCategoria, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCategoriaExit(); }); });
    connect(EdBoleta, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdBoletaExit(); }); });
    connect(EdMonto, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdMontoExit(); }); });
    connect(EdCategoria, &QLineEdit::returnPressed, this, [this] { EdConcepto->setFocus(); });
    connect(EdConcepto, &QLineEdit::returnPressed, this, [this] { EdBoleta->setFocus(); });
    // Enter here does not just move on as in the two fields before it: EdBoletaEnter goes to the
    // amount only if the receipt number is accepted.
    connect(EdBoleta, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { EdBoletaEnter(); }); });
    connect(EdMonto, &QLineEdit::returnPressed, this, [this] { BitOk->setFocus(); });

    // The work table must exist before the model, which is built on it.
    detalle_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(tfsalidacaja_detail::kDefinicion), QString());
    modelo_ = new ModeloTabla(detalle_->tabla,
                              {{QStringLiteral("Boleta"), QStringLiteral("Boleta")},
                               {QStringLiteral("Concepto"), QStringLiteral("Concepto")},
                               {QStringLiteral("Monto"), QStringLiteral("Monto")}},
                              this);
    modelo_->Enlaza(DbGrilla);
    // Column 1 is Concepto, by the order of the list given to the model.
    DbGrilla->setColumnWidth(1, 300);
    resize(640, 480);
    setFixedSize(size());
}

// The model is a child of the dialog, so Qt would delete it only after the members, detalle_
// included, are gone. Deleting it here makes it go before the table it works on; it also leaves
// the dialog's list of children, so it is not deleted twice.
TFSalidaCaja::~TFSalidaCaja()
{
    delete modelo_;
    modelo_ = nullptr;
}

// The reference is good only as long as the dialog lives.
TTable& TFSalidaCaja::Detalle() { return detalle_->tabla; }

void TFSalidaCaja::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSalidaCaja::FormActivate()
{
    RefrescaTablasBase();
    if (TipoEmpldo != QLatin1String("C")) {
        Mensajes::Aviso(QStringLiteral("Huella registrada no pertenece a Cajero, no podra acceder a esta opcion."));
        // BitSalir is missing from this list so that the user can still leave. Returning here also
        // keeps CajaActual from being changed by someone who is not a cashier.
        for (QWidget* w : std::initializer_list<QWidget*>{EdCategoria, SpCategoria, EdConcepto, EdBoleta, EdMonto,
                                                           DbGrilla, BitOk, BitElimina})
            w->setEnabled(false);
        return;
    }
    // The cashier's own code serves as the register code from here on, and EdCajero hands it to
    // the listing, storing and deleting steps.
    CajaActual = CodigoUsuario;
    EdCajero->setText(CodigoUsuario);
    TTable& v = Dt1->TVendedor;
    // FindKey searches by the current index, so the index is set first; the shared table keeps
    // this index and position afterwards.
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    // A code that exists with another TipoEmpldo gets the same message as an unknown one. The
    // message does not stop the activation: the rows are loaded all the same.
    if (v.FindKey({CodigoUsuario}) && v.FieldByName(QStringLiteral("TipoEmpldo")).AsString() == QLatin1String("C"))
        StNomCajero->setText(v.FieldByName(QStringLiteral("Nombre")).AsString());
    else
        Mensajes::Aviso(QStringLiteral("Codigo de Cajero no registrado en archivo de datos."));
    CargaDetalle();
    EdCategoria->setFocus();
}

// Rebuilds the work table, the total and the grid from the stored expenses. It empties the table
// first, so it can be called any number of times without doubling rows.
void TFSalidaCaja::CargaDetalle()
{
    TTable& d = detalle_->tabla;
    detalle_->Vacia();
    const QString cajero = EdCajero->text();
    // Only the cashier's rows of the working date are read.
    CursorPropio s(PathDatos, QStringLiteral("SalidaCaja"), QStringLiteral("Cajero;Fecha;Secuencia"));
    // The range fixes the first two fields of the index, so the rows come in order of the third,
    // Secuencia.
    s.tabla.SetRange({cajero, FechaTrabajo()});
    qint64 suma = 0;
    // Covers the whole loop: if a row throws, Confirma below is not reached.
    TransaccionDatos t(PathTemporal);
    for (s.tabla.First(); !s.tabla.Eof(); s.tabla.Next()) {
        TTable& o = s.tabla;
        // The cast drops any decimals before adding, so the total agrees with the rows shown:
        // 1500.9 and 2000 are listed as 1500 and 2000 and add up to 3500.
        const qint64 monto = qint64(o.FieldByName(QStringLiteral("Monto")).AsFloat());
        suma += monto;
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Secuencia")) = o.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            d.FieldByName(QStringLiteral("Fecha")) = EscribeFechaCorta(o.FieldByName(QStringLiteral("Fecha")).AsDate());
            for (const char* c : {"Ano", "Mes", "Boleta", "Concepto", "Nombre", "Estado", "Cajero"})
                d.FieldByName(QString::fromLatin1(c)) = o.FieldByName(QString::fromLatin1(c)).AsString();
            d.FieldByName(QStringLiteral("Monto")) = FormateaMiles(QString::number(monto));
        });
    }
    t.Confirma();
    stTotSuma->setText(FormateaMiles(QString::number(suma)));
    // The rows were changed behind the model's back, so it is reset before the cursor goes to the
    // last row and the grid is made to show it.
    modelo_->Reinicia();
    d.Last();
    modelo_->MuestraActual();
}

// Looks the code up and shows its name. An unknown code is wiped from the field, and BitOkClick
// relies on that: it tests only for an empty category. An empty field is no error here, so the
// user can pass through it.
void TFSalidaCaja::EdCategoriaExit()
{
    const QString codigo = EdCategoria->text().trimmed();
    if (codigo.isEmpty())
        return;
    CursorPropio c(PathDatos, QStringLiteral("TipoSalCaja"), QStringLiteral("Codigo"));
    if (c.tabla.FindKey({codigo})) {
        StCategoria->setText(c.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return;
    }
    StCategoria->clear();
    EdCategoria->clear();
    Mensajes::Aviso(QStringLiteral("Categoria no encontrado en archivo. Verifique."));
}

void TFSalidaCaja::SpCategoriaClick()
{
    TablaHelp = QStringLiteral("TipoSalCaja");
    // Cleared so that a code left from an earlier search is not taken for a choice when the user
    // picks nothing.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdCategoria->setText(CodigoHelp);
        StCategoria->setText(NombreHelp);
    }
    EdCategoria->setFocus();
}

// Shared by Enter in the receipt field and by BitOkClick. It reduces the text to digits, so
// "A-123" counts as 123, and refuses anything below 1, such as "000". Accepting the number is also
// what unlocks EdMonto.
bool TFSalidaCaja::BoletaIngresada()
{
    EdBoletaExit();
    if (EnteroTexto(EdBoleta->text()) < 1) {
        Mensajes::Aviso(QStringLiteral("Debe ingrezar numero de boleta."));
        EdBoleta->setFocus();
        return false;
    }
    EdMonto->setReadOnly(false);
    return true;
}

void TFSalidaCaja::EdBoletaEnter()
{
    if (BoletaIngresada())
        EdMonto->setFocus();
}

void TFSalidaCaja::EdBoletaExit()
{
    if (!EdBoleta->text().isEmpty())
        EdBoleta->setText(ExtraeDigitos(EdBoleta->text()));
}

void TFSalidaCaja::EdMontoExit() { EdMonto->setText(FormateaMiles(ExtraeDigitos(EdMonto->text()))); }

void TFSalidaCaja::BitOkClick()
{
    // What is missing is said, and what was typed stays for the user to
    // complete, in the order of the form.
    const auto falta = [](QLineEdit* caja, const char* texto) {
        Mensajes::Aviso(QString::fromLatin1(texto));
        caja->setFocus();
    };
    if (EdCategoria->text().trimmed().isEmpty())
        return falta(EdCategoria, "Codigo de Categoria no registrado en archivo de datos.");
    if (EdConcepto->text().trimmed().isEmpty())
        return falta(EdConcepto, "Debe ingresar el concepto del gasto.");
    // A receipt number on screen is as good as one confirmed with Enter.
    if (!BoletaIngresada())
        return;
    // The field holds grouped text, so the digits are extracted before conversion. A minus sign
    // does not survive that, which leaves zero as the case to catch.
    const qint64 monto = EnteroTexto(ExtraeDigitos(EdMonto->text()));
    if (monto <= 0)
        return falta(EdMonto, "Debe ingresar el monto del gasto.");
    DatosGastoCaja g;
    g.cajero = EdCajero->text();
    g.boleta = EdBoleta->text();
    g.concepto = EdConcepto->text();
    g.categoria = EdCategoria->text().trimmed();
    g.monto = monto;
    // The expense is stored before the question is asked: answering No skips the voucher, not the
    // expense.
    GrabaGastoCaja(g);
    if (Mensajes::Muestra(QStringLiteral("Imprime comprobante de gasto...?"), {}, Mensajes::Icono::Pregunta,
                          Mensajes::Ok | Mensajes::No) == Mensajes::Ok)
        ImprimeComprobanteGasto(ImpValPto, g.concepto, QString::number(monto));
    // Reading the stored rows again brings the new expense and its total onto the screen. The
    // category is kept while the other fields are emptied, ready for another expense of the same
    // kind.
    CargaDetalle();
    EdConcepto->clear();
    EdBoleta->clear();
    EdMonto->clear();
    EdCategoria->setFocus();
}

void TFSalidaCaja::BitEliminaClick()
{
    TTable& d = detalle_->tabla;
    const int fila = DbGrilla->currentIndex().isValid() ? DbGrilla->currentIndex().row() : -1;
    if (fila < 0 || d.IsEmpty())
        return;
    // The selection in the grid does not by itself say where the table's cursor is, so the cursor
    // is moved to that row before Secuencia is read.
    modelo_->IrAFila(fila);
    const qint64 secuencia = d.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    switch (EliminaGastoCaja(secuencia, EdCajero->text())) {
    case ResultadoEliminaGasto::EsAnticipo:
        Mensajes::Aviso(QStringLiteral("Este gasto es un anticipo de sueldo. No puede eliminarse desde esta opcion."));
        return;
    case ResultadoEliminaGasto::OtroCajero:
        Mensajes::Aviso(QStringLiteral("Este gasto pertenece a otro cajero. No puede eliminarse."));
        return;
    // An expense that is already gone is handled like one just deleted: the reload takes its row
    // off the grid. The two refusals above return without reloading.
    case ResultadoEliminaGasto::NoExiste:
    case ResultadoEliminaGasto::Eliminado:
        break;
    }
    CargaDetalle();
}

// Passes the two fields as they are on screen, with none of the checks BitOkClick makes.
void TFSalidaCaja::ImprimeF5() { ImprimeSalidaEnPantalla(ImpValPto, EdConcepto->text(), EdMonto->text()); }

void TFSalidaCaja::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        EjecutaProtegido([this] { ImprimeF5(); });
        return;
    }
    // F8 opens the search only from the category field; elsewhere it goes on to QDialog like any
    // other key.
    if (e->key() == Qt::Key_F8 && EdCategoria->hasFocus()) {
        EjecutaProtegido([this] { SpCategoriaClick(); });
        return;
    }
    QDialog::keyPressEvent(e);
}
