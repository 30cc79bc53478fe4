/*
 * Lists the invoice lines of an article or supplier in a grid, with total quantity and value.
 * BitCargarClick does the main work in three stages: it reads the matching DetFact rows into
 * memory, sorts them there, and writes them as display text into a temporary work table that the
 * grid's model reads. The review and print commands take their data from that table and from the
 * labels, and pass it on in the global Parametro variables before running a registered command by
 * name. Parametro10 is read both when loading and when printing, so it has to keep its value while
 * the dialog is open.
 */
#include "inventory/tfctactearticulo.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/teclasforma.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "reports/tablatrabajo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// As wide as the DetFact and supplier fields it copies.
const char* const kDefinicionHistorico =
    "Secuencia:N:00:0:RutProv  :C:15:0:CodAux   :C:10:0:TipoDoc  :C:03:0:Numero   :C:10:0:Codigo   :C:30:0:"
    "Nombre   :C:70:0:Fecha    :C:10:0:FecVct   :C:10:0:Cantidad :C:15:0:PUnitario:C:15:0:Total    :C:15:0:";
// These two captions stand for a blank filter. BitImprimeClick also sends them to the report in
// place of a name when the matching code field is empty.
const QString kTodosArticulos = QStringLiteral("** Todos los Articulos **");
const QString kTodosProveedores = QStringLiteral("** Todos los Proveedores **");

// One DetFact row held in memory between reading and writing. The date and number are kept apart
// from the other values because they are the sort keys, the date as a real QDate since the work
// table holds only its text.
struct LineaHistorico {
    QDate fecha;
    QString numero;
    QVariantMap valores;
};

// Copies the cursor's current row without moving it, so navigation stays with the calling loop.
// The values keep DetFact's field names; BitCargarClick maps them to the work table's names, for
// example Rut to RutProv and Descrip to Nombre.
void LeeLineaHistorico(TTable& d, QVector<LineaHistorico>& lineas)
{
    const auto F = [&](const char* c) { return d.FieldByName(QLatin1String(c)); };
    LineaHistorico l;
    l.fecha = F("FechaEmi").AsDate();
    l.numero = F("Numero").AsString();
    for (const char* c : {"Rut", "CodAux", "TipoDoc", "Numero", "Codigo", "Descrip", "FechaEmi", "FechaVct", "Cantidad",
                          "PUnitario", "TotalLinDe"})
        l.valores.insert(QLatin1String(c), F(c).Value());
    lineas << l;
}

}  // namespace

TFCtaCteArticulo::TFCtaCteArticulo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCtaCteArticulo"));
    setWindowTitle(QStringLiteral("Cta.Cte. Articulos"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EdCodigo = EditControl(this, "EdCodigo", 20);
    BitArticulos = LupaControl(this, "BitArticulos", QStringLiteral("Selecciona Articulos"));
    StArticulo = new QLabel(kTodosArticulos, this);
    StArticulo->setObjectName(QStringLiteral("StArticulo"));
    EdCodPro = EditControl(this, "EdCodPro", 15);
    EdDigito = EditControl(this, "EdDigito", 10);
    EdDigito->setToolTip(QStringLiteral("Ingrese aqui el codigo adicional para este cliente"));
    EdDigito->setMaximumWidth(60);
    BitProveedores = LupaControl(this, "BitProveedores", QStringLiteral("Selecciona Proveedor"));
    StProveedor = new QLabel(kTodosProveedores, this);
    StProveedor->setObjectName(QStringLiteral("StProveedor"));
    g->addWidget(new QLabel(QStringLiteral("Articulo:"), this), 0, 0);
    g->addWidget(EdCodigo, 0, 1);
    g->addWidget(BitArticulos, 0, 4);
    g->addWidget(StArticulo, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Proveedor:"), this), 1, 0);
    g->addWidget(EdCodPro, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("-"), this), 1, 2);
    g->addWidget(EdDigito, 1, 3);
    g->addWidget(BitProveedores, 1, 4);
    g->addWidget(StProveedor, 1, 5);
    g->setColumnStretch(5, 1);
    BitCargar = new QPushButton(QStringLiteral("&Cargar"), this);
    BitCargar->setObjectName(QStringLiteral("BitCargar"));
    BitCargar->setToolTip(QStringLiteral("Presione para cargar datos seleccionados"));
    g->addWidget(BitCargar, 0, 6, 2, 1);
    raiz->addLayout(g);

    // The model below is built on this object's table, so the work table has to be created first.
    trabajo_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionHistorico), QStringLiteral("Secuencia"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloTabla(trabajo_->tabla,
                              {{QStringLiteral("Codigo"), QStringLiteral("Codigo")},
                               {QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                               {QStringLiteral("TipoDoc"), QStringLiteral("T/Doc.")},
                               {QStringLiteral("Numero"), QStringLiteral("Numero")},
                               {QStringLiteral("Fecha"), QStringLiteral("Fecha Comp.")},
                               {QStringLiteral("FecVct"), QStringLiteral("Fecha Vcto.")},
                               {QStringLiteral("Cantidad"), QStringLiteral("Cantidad")},
                               {QStringLiteral("PUnitario"), QStringLiteral("Costo")},
                               {QStringLiteral("Total"), QStringLiteral("Total")}},
                              this);
    modelo_->Enlaza(DBGrid1);
    // One width per model column, in the same order. Adding or removing a column means changing
    // this list and the loop's 9 as well. The widths add up to 779 pixels, which fits the 860 of
    // the fixed dialog.
    const int anchos[] = {90, 210, 39, 70, 80, 80, 60, 70, 80};
    for (int c = 0; c < 9; ++c)
        DBGrid1->setColumnWidth(c, anchos[c]);
    raiz->addWidget(DBGrid1, 1);
    auto* totales = new QHBoxLayout;
    StCantidad = new QLabel(QStringLiteral("0"), this);
    StCantidad->setObjectName(QStringLiteral("StCantidad"));
    StTotal = new QLabel(QStringLiteral("0"), this);
    StTotal->setObjectName(QStringLiteral("StTotal"));
    totales->addStretch();
    totales->addWidget(new QLabel(QStringLiteral("Cantidad:"), this));
    totales->addWidget(StCantidad);
    totales->addSpacing(20);
    totales->addWidget(new QLabel(QStringLiteral("Valor Total:"), this));
    totales->addWidget(StTotal);
    raiz->addLayout(totales);
    auto* botones = new QHBoxLayout;
    BitRevisa = new QPushButton(QStringLiteral("Revisa"), this);
    BitRevisa->setObjectName(QStringLiteral("BitRevisa"));
    BitRevisa->setToolTip(QStringLiteral("Haga Click aqui, para revisar el documento seleccionado"));
    BitAbandona = new QPushButton(QStringLiteral("A&bandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    BitAbandona->setToolTip(QStringLiteral("Abandona sin actualizar"));
    BitAbandona->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitImprime = new QPushButton(QStringLiteral("&Imprime"), this);
    BitImprime->setObjectName(QStringLiteral("BitImprime"));
    BitImprime->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Push buttons in a QDialog are auto-default, so Enter typed in an edit field would press one
    // of them. Switching that off leaves Enter to the key handler below.
    for (QPushButton* b : {BitRevisa, BitImprime, BitAbandona, BitCargar})
        b->setAutoDefault(false);
    botones->addWidget(BitRevisa);
    botones->addStretch();
    botones->addWidget(BitImprime);
    botones->addWidget(BitAbandona);
    raiz->addLayout(botones);

    AlPulsar(BitCargar, this, &TFCtaCteArticulo::BitCargarClick);
    AlPulsar(BitRevisa, this, &TFCtaCteArticulo::RevisaDocumento);
    AlPulsar(BitImprime, this, &TFCtaCteArticulo::BitImprimeClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitArticulos, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { BuscaArticulo(); }); });
    connect(BitProveedores, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { BuscaProveedor(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { RevisaDocumento(); }); });
    // editingFinished comes on Enter and also when an edited field loses the focus, so these
    // checks run as well when the user leaves by mouse or Tab.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdCodPro, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodProExit(); }); });
    connect(EdDigito, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdDigitoExit(); }); });
    // The result tells whether the key was dealt with here: true for the function keys and Escape,
    // false for keys left to the control. Enter in the article code refreshes the caption and
    // still returns false.
    auto* teclas = new TeclasForma(this, [this](QWidget* control, int tecla) {
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (control == EdCodigo && enter) {
            EdCodigoEnter();
            return false;
        }
        if ((control == EdCodigo || control == DBGrid1) && tecla == Qt::Key_F1) {
            BuscaArticulo();
            return true;
        }
        if (control == EdCodPro && tecla == Qt::Key_F8) {
            BuscaProveedor();
            return true;
        }
        // EdCodProEnter answers true when the supplier is blank or found, so the negation marks
        // Enter as dealt with just when the lookup failed and the focus was put back in the field.
        if (control == EdCodPro && enter)
            return !EdCodProEnter();
        if (control == EdCodPro && tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (control == DBGrid1 && tecla == Qt::Key_F6) {
            RevisaDocumento();
            return true;
        }
        return false;
    });
    teclas->Vigila({EdCodigo, EdCodPro, EdDigito});
    // The grid needs the same filter because F1 and F6 are tested against DBGrid1 above.
    DBGrid1->installEventFilter(teclas);
    resize(860, 520);
    // Freezes the size set by the line before, so the two calls must stay in this order.
    setFixedSize(size());
}

// BitImprimeClick leaves the global DataSetInforme pointing into this dialog's work table. It is
// cleared here, while trabajo_ still exists, so that it does not dangle. A pointer that another
// screen has set since then is left alone.
TFCtaCteArticulo::~TFCtaCteArticulo()
{
    if (DataSetInforme == &trabajo_->tabla)
        DataSetInforme = nullptr;
}

TTable& TFCtaCteArticulo::Historia() { return trabajo_->tabla; }

void TFCtaCteArticulo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFCtaCteArticulo::FormActivate()
{
    StProveedor->setText(kTodosProveedores);
    // Both buttons run their command by name through the registry, so each is enabled only if that
    // name is registered.
    BitImprime->setEnabled(Comandos::Existe(QStringLiteral("TFQrCtaArticulo")));
    BitRevisa->setEnabled(Comandos::Existe(QStringLiteral("TFDetCtaFact")));
    EdCodPro->setFocus();
}

// Finds the article through a local cursor indexed by Codigo and shows its name. An unknown code
// gives no message and leaves the caption as it is, unlike the supplier check in EdCodProEnter.
void TFCtaCteArticulo::EdCodigoEnter()
{
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    if (inv.tabla.FindKey({EdCodigo->text().trimmed()}))
        StArticulo->setText(inv.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
}

void TFCtaCteArticulo::EdCodigoExit()
{
    if (EdCodigo->text().trimmed().isEmpty())
        StArticulo->setText(kTodosArticulos);
    else
        EdCodigoEnter();
}

void TFCtaCteArticulo::BuscaArticulo()
{
    // Parametro2 "0" makes TFHelpArticulos list the general inventory instead of a room's table.
    // Parametro22 carries its answer and becomes "1" only when a row is chosen. Clearing both Help
    // globals keeps the result of an earlier search from being taken for this one.
    Parametro2 = QStringLiteral("0");
    Parametro22 = QStringLiteral("0");
    CodigoHelp.clear();
    NombreHelp.clear();
    Comandos::Ejecuta(QStringLiteral("TFHelpArticulos"));
    if (Parametro22 == u"1" && !CodigoHelp.isEmpty()) {
        EdCodigo->setText(CodigoHelp);
        StArticulo->setText(NombreHelp);
    }
    EdCodigo->setFocus();
}

// The chosen supplier comes back in three globals, because a supplier is identified by its code
// together with CodAux. If nothing is chosen, the fields keep what they had.
void TFCtaCteArticulo::BuscaProveedor()
{
    if (!EligeDeListaAyuda(QStringLiteral("Proveedores"), QStringLiteral("Proveedores"), 1))
        return;
    EdCodPro->setText(CodigoHelp);
    EdDigito->setText(CodAuxActual);
    StProveedor->setText(NombreHelp);
}

// Returns true when the field may be left: it is blank, meaning no supplier filter, or the
// supplier exists. On a miss it warns, clears the code, restores the general caption and takes the
// focus back.
bool TFCtaCteArticulo::EdCodProEnter()
{
    const QString codigo = EdCodPro->text().trimmed();
    if (codigo.isEmpty())
        return true;
    CursorPropio prov(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    // The index has two fields, so the extra code takes part in the lookup; a supplier without one
    // is sought with an empty second value.
    if (prov.tabla.FindKey({codigo, EdDigito->text().trimmed()})) {
        StProveedor->setText(prov.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return true;
    }
    Mensajes::Muestra(QStringLiteral("Proveedor no encontrado en archivo."), {}, Mensajes::Icono::Pregunta, Mensajes::Ok);
    EdCodPro->clear();
    StProveedor->setText(kTodosProveedores);
    EdCodPro->setFocus();
    return false;
}

// Only the blank case is treated here. A typed code is looked up on Enter or when EdDigito is
// left.
void TFCtaCteArticulo::EdCodProExit()
{
    if (EdCodPro->text().trimmed().isEmpty())
        StProveedor->setText(kTodosProveedores);
}

// Writes the extra code back in capitals before searching, so "k" is sought as "K". A pair that is
// not found is passed over without a message.
void TFCtaCteArticulo::EdDigitoExit()
{
    EdDigito->setText(EdDigito->text().toUpper());
    CursorPropio prov(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    if (prov.tabla.FindKey({EdCodPro->text().trimmed(), EdDigito->text().trimmed()})) {
        Parametro1 = EdCodPro->text().trimmed();
        StProveedor->setText(prov.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
    }
}

// The article filter decides the route. With an article, its lines are read and the supplier, if
// given, is tested on each row; with a supplier alone, the lines are reached through its
// documents. With both blank nothing is read, and the list comes out empty with totals of 0.
void TFCtaCteArticulo::BitCargarClick()
{
    const QString articulo = EdCodigo->text().trimmed();
    const QString rut = EdCodPro->text().trimmed();
    const QString aux = EdDigito->text().trimmed();
    // An empty Parametro10 counts as "PRO". The value is compared with ClientProv in DetFact but
    // with ClienProve in Facturas; the two tables spell the field differently.
    const QString parte = Parametro10.isEmpty() ? QStringLiteral("PRO") : Parametro10;
    QVector<LineaHistorico> lineas;
    // Shared by both routes, so a line is judged the same way whether it was reached by article or
    // by document.
    const auto toma = [&](TTable& d) {
        return d.FieldByName(QStringLiteral("Estado")).AsString() != u"A" &&
               d.FieldByName(QStringLiteral("ClientProv")).AsString() == parte;
    };
    if (!articulo.isEmpty()) {
        // The article's lines, by DetFact's article index.
        CursorPropio d(PathDatos, QStringLiteral("DetFact"), QStringLiteral("Codigo;TipoDoc;Rut;CodAux"));
        // Only the first of the index's four fields is given, so the range covers the article's
        // rows for all document types and suppliers.
        d.tabla.SetRange({articulo});
        for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next()) {
            if (!toma(d.tabla))
                continue;
            // The extra code must match even when it is blank: supplier "123" with an empty
            // EdDigito does not take the rows of "123" with CodAux "A".
            if (!rut.isEmpty() && (d.tabla.FieldByName(QStringLiteral("Rut")).AsString() != rut ||
                                   d.tabla.FieldByName(QStringLiteral("CodAux")).AsString() != aux))
                continue;
            LeeLineaHistorico(d.tabla, lineas);
        }
    } else if (!rut.isEmpty()) {
        // The supplier's documents, then each one's lines by key.
        CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("Rut;CodAux;Numero"));
        // One DetFact cursor serves the whole loop and gets a new range per document. Four of its
        // five key fields select the document; the fifth, Secuencia, orders the lines inside it.
        CursorPropio d(PathDatos, QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"));
        f.tabla.SetRange({rut, aux});
        for (f.tabla.First(); !f.tabla.Eof(); f.tabla.Next()) {
            // Rejecting the document first avoids reading its lines. The lines of an accepted one
            // still go through toma, since each carries its own Estado.
            if (f.tabla.FieldByName(QStringLiteral("Estado")).AsString() == u"A" ||
                f.tabla.FieldByName(QStringLiteral("ClienProve")).AsString() != parte)
                continue;
            d.tabla.SetRange({f.tabla.FieldByName(QStringLiteral("TipoDoc")).AsString(), rut, aux,
                              f.tabla.FieldByName(QStringLiteral("Numero")).AsString()});
            for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next())
                if (toma(d.tabla))
                    LeeLineaHistorico(d.tabla, lineas);
        }
    }
    // Sorts by issue date, then by document number. Numbers are compared as text, so on the same
    // date "10" comes before "9". The stable sort keeps lines with equal keys in the order they
    // were read.
    std::stable_sort(lineas.begin(), lineas.end(), [](const LineaHistorico& a, const LineaHistorico& b) {
        return a.fecha != b.fecha ? a.fecha < b.fecha : a.numero < b.numero;
    });

    // The old list is emptied only after reading and sorting are done, so an error while reading
    // leaves the previous rows in place.
    trabajo_->Vacia();
    TTable& t = Historia();
    double cantidad = 0, total = 0;
    int n = 0;
    {
        // All rows go in under one transaction on the temporary path. The enclosing braces end it
        // before the labels and the grid are updated.
        TransaccionDatos tr(PathTemporal);
        for (const LineaHistorico& l : lineas) {
            const auto V = [&](const char* c) { return l.valores.value(QLatin1String(c)); };
            // The work table's amount fields are text, so they are stored already formatted. The
            // totals are added up from the original values instead, because formatted text would
            // not convert back reliably.
            const auto miles = [](const QVariant& v) { return FormateaMiles(TextoNumero(v.toDouble())); };
            EscribeFila(t, true, [&] {
                const auto T = [&](const char* c) { return t.FieldByName(QLatin1String(c)); };
                // Numbers the rows 1, 2, 3 in sorted order, which carries the order worked out in
                // memory over to the table.
                T("Secuencia") = ++n;
                T("RutProv") = V("Rut").toString();
                T("CodAux") = V("CodAux").toString();
                T("TipoDoc") = V("TipoDoc").toString();
                T("Numero") = V("Numero").toString();
                T("Codigo") = V("Codigo").toString();
                T("Nombre") = V("Descrip").toString();
                T("Fecha") = l.fecha.isValid() ? EscribeFechaCorta(l.fecha) : QString();
                const QDate vence = V("FechaVct").toDate();
                T("FecVct") = vence.isValid() ? EscribeFechaCorta(vence) : QString();
                T("Cantidad") = miles(V("Cantidad"));
                T("PUnitario") = miles(V("PUnitario"));
                T("Total") = miles(V("TotalLinDe"));
            });
            cantidad += V("Cantidad").toDouble();
            total += V("TotalLinDe").toDouble();
        }
        tr.Confirma();
    }
    StCantidad->setText(FormateaMiles(TextoNumero(cantidad)));
    // The cast drops the decimals without rounding: a total of 1999.9 is shown from 1999.
    StTotal->setText(FormateaMiles(QString::number(qint64(total))));
    // The rows were replaced without going through the model, so it is reset before a cell is
    // selected.
    modelo_->Reinicia();
    t.First();
    // Focus depends on the total quantity, not on the row count. An empty list gives 0 and goes to
    // the exit button; a total above 0 means there is at least one row, so row 0 can be selected.
    if (cantidad <= 0) {
        BitAbandona->setFocus();
    } else {
        DBGrid1->setFocus();
        DBGrid1->setCurrentIndex(modelo_->index(0, 1));
    }
}

void TFCtaCteArticulo::RevisaDocumento()
{
    const int fila = modelo_->FilaActual();
    if (fila < 0 || Historia().IsEmpty())
        return;
    // The grid's selection and the table's position are separate, so the table is moved to the
    // selected row before its fields are read.
    modelo_->IrAFila(fila);
    TTable& t = Historia();
    Parametro5 = t.FieldByName(QStringLiteral("Fecha")).AsString();
    Parametro6 = t.FieldByName(QStringLiteral("Numero")).AsString();
    // The supplier key comes from the row and not from the edit fields, because a list loaded by
    // article can mix several suppliers.
    CursorPropio prov(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    if (prov.tabla.FindKey({t.FieldByName(QStringLiteral("RutProv")).AsString(), t.FieldByName(QStringLiteral("CodAux")).AsString()}))
        Parametro7 = prov.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    Comandos::Ejecuta(QStringLiteral("TFDetCtaFact"));
}

// Fills the report's globals from what the dialog shows. Parametro5 to Parametro7 are also used by
// RevisaDocumento with other contents, so each method sets its own values just before running its
// command.
void TFCtaCteArticulo::BitImprimeClick()
{
    Parametro3 = Parametro10;
    Parametro1 = EdCodPro->text().trimmed();
    Parametro4 = Parametro1.isEmpty() ? kTodosProveedores : StProveedor->text();
    Parametro5 = EdCodigo->text().trimmed().isEmpty() ? kTodosArticulos : StArticulo->text();
    Parametro6 = StCantidad->text();
    Parametro7 = StTotal->text();
    TituloInforme.clear();
    IndicadorCliente = 0;
    // The report receives a pointer to the work table itself, not a copy; the destructor withdraws
    // it.
    DataSetInforme = &Historia();
    Comandos::Ejecuta(QStringLiteral("TFQrCtaArticulo"));
}
