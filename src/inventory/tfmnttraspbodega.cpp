/*
 * Takes down a transfer of articles between two storerooms, line by line, and lists the stored
 * folios so that one can be printed again. The typed lines live in the work table temporal_ and
 * the folio list in tempCabe_, each shown by its own model and grid. ExigeCabecera guards the
 * opening of lines, CargaArticulo turns a typed code into a loaded line, FijaCantidad sets its
 * quantity, and BitTraspasaClick empties the lines once Traspasa succeeds. Most methods act on the
 * table's current record, so the cursor has to be placed before they are called. The eventFilter
 * routes the keys of the fields and grids to the same methods as the buttons.
 */
#include "inventory/tfmnttraspbodega.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/articulos.h"
#include "inventory/hojastock.h"
#include "inventory/modeloeditable.h"
#include "inventory/seleccionstock.h"
#include "inventory/tfhelparticulos.h"
#include "inventory/tfqrtraspbodega.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "reports/tablatrabajo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace tfmnttraspbodega_detail {

const char* const kDefinicion =
    "Folio      :C:10:0:Secuencia  :N:00:0:Fecha      :D:00:0:Origen     :C:06:0:Destino    :C:06:0:"
    "Concepto   :C:10:0:Nota       :C:60:0:Codigo     :C:20:0:Descrip    :C:60:0:Cantidad   :C:15:0:"
    "UniCmpaIdx :C:02:0:DescripCmp :C:20:0:UniVetaIdx :C:02:0:DescripVta :C:12:0:FactorCnv  :C:12:0:";

// Positions in the lines grid, in the order of the column list given to ModeloEditable in the
// constructor. The two must change together, as the editing rules and the cursor moves use these
// numbers.
enum Columna { ColSecuencia = 0, ColCodigo, ColDescrip, ColCantidad, ColUnidad };

const QString kNoRegistrado = QStringLiteral("Codigo de Articulo no registrado en archivos de Inventario.");
const QColor kSombra = ColorBgr(14934994);

}  // namespace tfmnttraspbodega_detail

TFMntTraspBodega::TFMntTraspBodega(QWidget* parent) : QDialog(parent)
{
    using namespace tfmnttraspbodega_detail;
    setObjectName(QStringLiteral("FMntTraspBodega"));
    setWindowTitle(QStringLiteral("Traspaso entre bodegas"));
    PintaFondo(this, ColorBgr(ColorForma1));

    // Both tables share one definition but differ in key: Secuencia finds a line, Folio finds a
    // transfer. The FindKey calls on them pass just that one value.
    temporal_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicion), QStringLiteral("Secuencia"));
    tempCabe_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicion), QStringLiteral("Folio"));

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nr. Traspaso:"), this), 0, 0);
    EdFolio = EditAncho(this, "EdFolio", 10, 100);
    // The folio is not typed: Timer1Timer writes it from PGenerales, so the box takes neither text
    // nor focus.
    EdFolio->setReadOnly(true);
    EdFolio->setFocusPolicy(Qt::NoFocus);
    g->addWidget(EdFolio, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 0, 3);
    EdFecha = EditAncho(this, "EdFecha", 10, 100);
    g->addWidget(EdFecha, 0, 4);
    const MedidasFila medidas{60, 200, 2};
    std::tie(EdOrigen, SpOrigen, StOrigen) = FilaCodigo(this, g, 1, QStringLiteral("Bodega Origen:"),
                                                        {"EdOrigen", "SpOrigen", "StOrigen"}, 6, {}, {}, medidas);
    std::tie(EdDestino, SpDestino, StDestino) = FilaCodigo(this, g, 2, QStringLiteral("Bodega Destino:"),
                                                           {"EdDestino", "SpDestino", "StDestino"}, 6, {}, {}, medidas);
    g->addWidget(new QLabel(QStringLiteral("Nota:"), this), 3, 0);
    EdNota = EditAncho(this, "EdNota", 60, 0);
    g->addWidget(EdNota, 3, 1, 1, 4);
    std::tie(EdConcepto, SpConcepto, StConcepto) = FilaCodigo(
        this, g, 4, QStringLiteral("Concepto:"), {"EdConcepto", "SpConcepto", "StConcepto"}, 10, {}, {}, medidas);
    g->setColumnStretch(5, 1);
    raiz->addLayout(g);

    auto* centro = new QHBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    centro->addWidget(DBGrid1, 3);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->installEventFilter(this);
    centro->addWidget(DBGrid2, 2);
    raiz->addLayout(centro, 1);

    auto* pie = new QHBoxLayout;
    PnActualiza = new QLabel(QStringLiteral("Actualizando Datos. . ."), this);
    PnActualiza->setObjectName(QStringLiteral("PnActualiza"));
    PnActualiza->hide();
    pie->addWidget(PnActualiza);
    pie->addStretch();
    BitElimina = BotonControl(this, "BitElimina", QStringLiteral("&Elimina"), QStringLiteral("Elimina registro"));
    BitTraspasa = BotonControl(this, "BitTraspasa", QStringLiteral("Traspasar"), QStringLiteral("Traspasar Mercaderia"));
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("F5=Imprime"), QStringLiteral("Imprime un documento ya ingrezado"));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("A&bandona"));
    for (QPushButton* b : {BitElimina, BitTraspasa, BitImprime, BitAbandona})
        pie->addWidget(b);
    raiz->addLayout(pie);

    // The code is typed until the line is loaded, the quantity afterwards.
    auto* lineas = new ModeloEditable(
        Temporal(),
        {{QStringLiteral("Secuencia"), QStringLiteral("Secuencia")},
         {QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
         {QStringLiteral("Descrip"), QStringLiteral("Descripcion ")},
         {QStringLiteral("Cantidad"), QStringLiteral("Cantidad ")},
         {QStringLiteral("DescripCmp"), QStringLiteral("Unid.Cmpa.")}},
        this,
        [this](int fila, int columna) {
            // A filled Descrip is the mark of a loaded line, because CargaArticulo writes it
            // together with the rest of the article. Once it is there the code cell closes, so
            // changing the article means deleting the line and entering another.
            const bool cargada = !static_cast<ModeloEditable*>(ModeloLineas)->Texto(fila, ColDescrip).isEmpty();
            return (columna == ColCodigo && !cargada) || (columna == ColCantidad && cargada);
        },
        [this](int fila, int columna, const QString& texto) { EditaCelda(fila, columna, texto); },
        [this](int fila, int columna) {
            const bool cargada = !static_cast<ModeloEditable*>(ModeloLineas)->Texto(fila, ColDescrip).isEmpty();
            return cargada && (columna == ColDescrip || columna == ColUnidad) ? kSombra : QColor();
        });
    lineas->AlineaDerecha({ColCantidad});
    ModeloLineas = lineas;
    lineas->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(ColSecuencia, 60);
    DBGrid1->setColumnWidth(ColCodigo, 100);
    DBGrid1->setColumnWidth(ColDescrip, 220);
    DBGrid1->setColumnWidth(ColCantidad, 80);
    ModeloFolios = new ModeloTabla(TempCabe(),
                                   {{QStringLiteral("Folio"), QStringLiteral("Folio")},
                                    {QStringLiteral("Fecha"), QStringLiteral("Fecha")},
                                    {QStringLiteral("Origen"), QStringLiteral("Origen")},
                                    {QStringLiteral("Destino"), QStringLiteral("Destino")}},
                                   this);
    ModeloFolios->Enlaza(DBGrid2);
    for (QTableView* t : {DBGrid1, DBGrid2})
        FilasDeUnaLinea(t);

    AlPulsar(SpOrigen, this, &TFMntTraspBodega::SpOrigenClick);
    AlPulsar(SpDestino, this, &TFMntTraspBodega::SpDestinoClick);
    AlPulsar(SpConcepto, this, &TFMntTraspBodega::SpConceptoClick);
    AlPulsar(BitElimina, this, &TFMntTraspBodega::BitEliminaClick);
    AlPulsar(BitTraspasa, this, &TFMntTraspBodega::BitTraspasaClick);
    AlPulsar(BitImprime, this, &TFMntTraspBodega::BitImprimeClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdFecha, &QLineEdit::editingFinished, this, [this] { EdFecha->setText(ValidaFecha(EdFecha->text())); });
    // A click needs a valid header first. On an empty grid it opens the first line, and on a
    // description, which cannot be typed, it moves on to the quantity of the same row.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        EjecutaProtegido([this, i] {
            if (!ExigeCabecera())
                return;
            if (Temporal().IsEmpty())
                AgregaLinea();
            else if (i.column() == ColDescrip)
                DBGrid1->setCurrentIndex(ModeloLineas->index(i.row(), ColCantidad));
        });
    });
    for (QLineEdit* e : {EdOrigen, EdDestino, EdNota, EdConcepto, EdFecha})
        e->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only connected here; FormActivate starts it.
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    // Comes after ModeloFolios has been created, because it resets that model once the list is
    // filled.
    CargaTemporal();
    resize(980, 600);
}

TFMntTraspBodega::~TFMntTraspBodega()
{
    // The models read the work tables: they go first.
    delete ModeloLineas;
    ModeloLineas = nullptr;
    delete ModeloFolios;
    ModeloFolios = nullptr;
}

TTable& TFMntTraspBodega::Temporal() { return temporal_->tabla; }
TTable& TFMntTraspBodega::TempCabe() { return tempCabe_->tabla; }

void TFMntTraspBodega::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMntTraspBodega::FormActivate()
{
    EdFecha->setText(EscribeFechaCorta(QDate::currentDate()));
    EdOrigen->setText(QStringLiteral("0"));
    // Replaces the "0" just set with its normalized form and shows the storeroom's name, or warns
    // and clears the box when Bodega has no such code.
    ValidaBodega(true);
    // Called once directly, so that the folio is on screen before the first tick. Without a folio
    // ExigeCabecera lets no line be opened.
    Timer1Timer();
    Timer1->start(1000);
    EdOrigen->setFocus();
}

void TFMntTraspBodega::Timer1Timer()
{
    // Set again on each tick, so a changed IntervaloRefresco is picked up while the dialog is
    // open. Zero or a negative value falls back to 1000 ms.
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    Dt1->TInventario.Refresh();
    Dt1->TBodegas.Refresh();
    TTable& pg = Dt1->TPGenerales;
    pg.Refresh();
    pg.First();
    // Shows the number in NotaVent padded to eight digits, 123 as 00000123. It is only read here,
    // not advanced, so the folio on screen can change from one tick to the next. With no record in
    // PGenerales the box keeps what it had.
    if (!pg.Eof())
        EdFolio->setText(RellenaCeros(QString::number(pg.FieldByName(QStringLiteral("NotaVent")).AsLargeInt()), 8));
}

// Checks the origin or the destination box against Bodega. An empty code only warns, an unknown
// one also clears the box and the name, and a known one is written back in normalized form. The
// result tells the Enter handling whether the focus may move on.
bool TFMntTraspBodega::ValidaBodega(bool origen)
{
    QLineEdit* e = origen ? EdOrigen : EdDestino;
    QLabel* nombre = origen ? StOrigen : StDestino;
    const QString codigo = NormalizaCodigoBodega(e->text());
    if (codigo.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Bodega debe ser ingresado."));
        return false;
    }
    CursorPropio b(PathDatos, QStringLiteral("Bodega"), QStringLiteral("Codigo"));
    if (!b.tabla.FindKey({codigo})) {
        Mensajes::Aviso(origen ? QStringLiteral("Codigo de Bodega de Origen debe ser ingresado.")
                               : QStringLiteral("Codigo de Bodega de Destino debe ser ingresado."));
        e->clear();
        nombre->clear();
        return false;
    }
    e->setText(codigo);
    nombre->setText(b.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
    return true;
}

void TFMntTraspBodega::SpOrigenClick()
{
    EligeDeTabla(QStringLiteral("Bodegas"), 1, EdOrigen, StOrigen);
}

void TFMntTraspBodega::SpDestinoClick()
{
    EligeDeTabla(QStringLiteral("Bodegas"), 1, EdDestino, StDestino);
}

void TFMntTraspBodega::SpConceptoClick()
{
    EligeDeTabla(QStringLiteral("ConcepMBod"), 1, EdConcepto, StConcepto);
}

// Looks only at whether the origin and the folio are filled; whether the storeroom exists is for
// ValidaBodega to find out. Both failures send the focus to the origin, since the folio box does
// not accept it.
bool TFMntTraspBodega::ExigeCabecera()
{
    if (EdOrigen->text().trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Codigo de Bodega de Origen debe ser ingresado."));
        EdOrigen->setFocus();
        return false;
    }
    if (EdFolio->text().trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Numero de Documento debe ser ingresado."));
        EdOrigen->setFocus();
        return false;
    }
    return true;
}

void TFMntTraspBodega::AgregaLinea()
{
    using namespace tfmnttraspbodega_detail;
    TTable& t = Temporal();
    // A last line that still has no code is reused instead of adding another, so repeated clicks
    // or keys do not pile up blank lines.
    if (!t.IsEmpty()) {
        t.Last();
        if (t.FieldByName(QStringLiteral("Codigo")).AsString().trimmed().isEmpty()) {
            ModeloLineas->MuestraActual();
            return;
        }
    }
    const int secuencia = ++secuencia_;
    EscribeFila(t, true, [&] { t.FieldByName(QStringLiteral("Secuencia")) = secuencia; });
    ModeloLineas->Reinicia();
    // Puts the table back on the new line after the model's reset, so that FilaActual below gives
    // its row.
    t.FindKey({secuencia});
    ModeloLineas->MuestraActual();
    DBGrid1->setCurrentIndex(ModeloLineas->index(ModeloLineas->FilaActual(), ColCodigo));
}

// Fills the current line from Inventario. An empty code typed in the grid removes the line
// silently, while an empty one coming from the lookup (desdeAyuda) goes through the same warning
// and removal as an unknown code.
void TFMntTraspBodega::CargaArticulo(const QString& codigo, bool desdeAyuda)
{
    using namespace tfmnttraspbodega_detail;
    TTable& t = Temporal();
    if (t.IsEmpty())
        AgregaLinea();
    // Kept so that the line can be found again by key, both to remove it and to fill it, wherever
    // the cursor stands by then.
    const qint64 secuencia = t.FieldByName(QStringLiteral("Secuencia")).AsInteger();
    const QString buscado = codigo.trimmed().toUpper();
    const auto quita = [&] {
        if (t.FindKey({secuencia}))
            t.Delete();
        ModeloLineas->Reinicia();
        ModeloLineas->MuestraActual();
    };
    if (buscado.isEmpty() && !desdeAyuda) {
        quita();   // a line left without a code goes
        return;
    }
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    bool hallado = !buscado.isEmpty() && inv.tabla.FindKey({buscado});
    // The second try takes the text as a Referencia, which needs the other index. Whichever key
    // matched, the line stores the article's own Codigo.
    if (!hallado && !buscado.isEmpty()) {
        inv.tabla.SetIndexFieldNames(QStringLiteral("Referencia"));
        hallado = inv.tabla.FindKey({buscado});
    }
    if (!hallado) {
        Mensajes::Aviso(kNoRegistrado);
        quita();
        DBGrid1->setCurrentIndex(ModeloLineas->index(ModeloLineas->FilaActual(), ColCodigo));
        return;
    }
    TTable& a = inv.tabla;
    const auto A = [&](const char* campo) { return CampoTexto(a, QString::fromLatin1(campo)); };
    const int uniCmpa = int(EnteroTexto(A("UniCmpaIdx")));
    const int uniVta = int(EnteroTexto(A("UniVtaIdx")));
    t.FindKey({secuencia});
    EscribeFila(t, false, [&] {
        const auto F = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)); };
        // Each line carries its own copy of the header, taken from the boxes as they stand when
        // the article is loaded.
        F("Folio") = RellenaCeros(ExtraeDigitos(EdFolio->text()), 8);
        F("Fecha") = LeeFechaCorta(ValidaFecha(EdFecha->text()));
        F("Origen") = NormalizaCodigoBodega(EdOrigen->text());
        F("Destino") = NormalizaCodigoBodega(EdDestino->text());
        F("Nota") = EdNota->text();
        F("Concepto") = EdConcepto->text().trimmed();
        F("Codigo") = A("Codigo");
        F("Descrip") = A("Nombre");
        // A loaded line starts with one unit, so it has a positive quantity even if nobody types
        // one.
        F("Cantidad") = QStringLiteral("1");
        F("UniCmpaIdx") = QString::number(uniCmpa);
        F("DescripCmp") = NombreUnidad(uniCmpa);
        F("UniVetaIdx") = QString::number(uniVta);
        F("DescripVta") = NombreUnidad(uniVta);
        F("FactorCnv") = TextoNumero(a.FieldByName(QStringLiteral("FactorCnv")).AsFloat());
    });
    ModeloLineas->Reinicia();
    ModeloLineas->MuestraActual();
    // Descrip is filled now, so the quantity is the cell open for typing.
    DBGrid1->setCurrentIndex(ModeloLineas->index(ModeloLineas->FilaActual(), ColCantidad));
}

// Writes the quantity into the current line. A line without a code is passed over, and zero or
// less is refused with a warning, leaving the earlier quantity in place.
void TFMntTraspBodega::FijaCantidad(const QString& texto)
{
    TTable& t = Temporal();
    if (t.IsEmpty() || t.FieldByName(QStringLiteral("Codigo")).AsString().trimmed().isEmpty())
        return;
    const double q = NumeroTexto(texto, 3);
    if (q <= 0) {
        Mensajes::Aviso(QStringLiteral("La cantidad a traspasar debe ser mayor que cero. Verifique."));
        return;
    }
    EscribeFila(t, false, [&] { t.FieldByName(QStringLiteral("Cantidad")) = TextoNumero(q); });
    ModeloLineas->Refresca();
}

void TFMntTraspBodega::EditaCelda(int fila, int columna, const QString& texto)
{
    using namespace tfmnttraspbodega_detail;
    // The row can be gone by the time an edit arrives, for instance when its line was removed; the
    // text is then dropped.
    if (fila < 0 || fila >= ModeloLineas->rowCount())
        return;
    // CargaArticulo and FijaCantidad write to the current record, so the table has to stand on the
    // edited row first.
    ModeloLineas->IrAFila(fila);
    if (columna == ColCodigo)
        CargaArticulo(texto);
    else if (columna == ColCantidad)
        FijaCantidad(texto);
}

void TFMntTraspBodega::TeclaF1()
{
    if (!ExigeCabecera())
        return;
    TTable& t = Temporal();
    // The chosen article needs a blank line to go into. If the current line already has a code,
    // AgregaLinea supplies one, reusing a blank last line if there is one.
    if (t.IsEmpty() || !t.FieldByName(QStringLiteral("Codigo")).AsString().trimmed().isEmpty())
        AgregaLinea();
    // Emptied so that an earlier choice is not loaded again when the lookup closes without a new
    // one. CargaArticulo then receives an empty code and takes the blank line away.
    CodigoHelp.clear();
    // The lookup lists the origin room's table.
    Parametro2 = NormalizaCodigoBodega(EdOrigen->text());
    MuestraForma<TFHelpArticulos>();
    CargaArticulo(CodigoHelp, true);
}

void TFMntTraspBodega::BitEliminaClick()
{
    TTable& t = Temporal();
    if (t.IsEmpty())
        return;
    // The grid's current cell decides which line goes. Without one, the table's current record is
    // deleted.
    if (DBGrid1->currentIndex().isValid())
        ModeloLineas->IrAFila(DBGrid1->currentIndex().row());
    t.Delete();
    ModeloLineas->Reinicia();
    ModeloLineas->MuestraActual();
}

// Drops the typed lines after a confirmation whose default answer is No. The dialog stays open and
// the header boxes keep their contents, unlike Escape in a code box, which closes the dialog.
void TFMntTraspBodega::AbandonaLineas()
{
    if (Mensajes::Muestra(QStringLiteral("Esta seguro de querer abandonar esta operacion.\n\rPerdera todos los "
                                         "registros no grabados...?"),
                          {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok, Mensajes::No) != Mensajes::Ok)
        return;
    temporal_->Vacia();
    ModeloLineas->Reinicia();
    EdOrigen->setFocus();
}

void TFMntTraspBodega::BitTraspasaClick()
{
    PnActualiza->show();
    const OcultaAlSalir oculta(PnActualiza);
    // The lines are emptied only when Traspasa returns true. After a failure they stay in the
    // grid, so nothing has to be typed again.
    if (Traspasa()) {
        temporal_->Vacia();
        ModeloLineas->Reinicia();
    }
    // Reads the folio again without waiting for the next tick, whether the transfer went through
    // or not.
    Timer1Timer();
}

void TFMntTraspBodega::BitImprimeClick()
{
    TTable& c = TempCabe();
    if (c.IsEmpty())
        return;
    // The record is aligned with the row selected in the list before its folio is read; with no
    // selection the table's current one is printed.
    if (DBGrid2->currentIndex().isValid())
        ModeloFolios->IrAFila(DBGrid2->currentIndex().row());
    // Set before the report object is created, since the folio is handed over through this global
    // and not as an argument.
    Parametro15 = c.FieldByName(QStringLiteral("Folio")).AsString();
    TFQrTraspBodega informe;
    informe.MuestraVistaPrevia(this);
}

void TFMntTraspBodega::AgregaFolioLista(const QString& folio, const QDate& fecha, const QString& origen,
                                        const QString& destino)
{
    TTable& c = TempCabe();
    // One row per folio: a folio already listed keeps its first data and the call does nothing.
    if (c.FindKey({folio}))
        return;
    EscribeFila(c, true, [&] {
        c.FieldByName(QStringLiteral("Folio")) = folio;
        c.FieldByName(QStringLiteral("Fecha")) = fecha;
        c.FieldByName(QStringLiteral("Origen")) = origen;
        c.FieldByName(QStringLiteral("Destino")) = destino;
    });
}

void TFMntTraspBodega::CargaTemporal()
{
    // One seek per folio: the first line of each, then past its last line.
    CursorPropio lineas(PathDatos, QStringLiteral("TraspBodega"), QStringLiteral("Folio;Secuencia"));
    TTable& l = lineas.tabla;
    {
        TransaccionDatos t(PathTemporal);
        for (l.First(); !l.Eof();) {
            // Copied before the seek below moves the cursor, because the test after it compares
            // with this folio.
            const QString folio = l.FieldByName(QStringLiteral("Folio")).AsString();
            AgregaFolioLista(folio, l.FieldByName(QStringLiteral("Fecha")).AsDate(),
                             l.FieldByName(QStringLiteral("Origen")).AsString(),
                             l.FieldByName(QStringLiteral("Destino")).AsString());
            l.FindNearest({folio, std::numeric_limits<qint64>::max()});
            // If a line held that very sequence, the seek would stop on it and the loop would read
            // the same folio for ever; one step more leaves it behind.
            if (!l.Eof() && l.FieldByName(QStringLiteral("Folio")).AsString() == folio)
                l.Next();
        }
        t.Confirma();
    }
    ModeloFolios->Reinicia();
    // The list is ordered by Folio, so this leaves the highest one current.
    TempCabe().Last();
    ModeloFolios->MuestraActual();
}

// Handles the keys of the header fields and both grids. Setting atendida swallows the key; other
// keys go on to the widget as usual, which is how typing and ordinary cursor moves keep working.
bool TFMntTraspBodega::eventFilter(QObject* objeto, QEvent* e)
{
    using namespace tfmnttraspbodega_detail;
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int tecla = k->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    bool atendida = false;
    EjecutaProtegido([&] {
        if (objeto == EdOrigen || objeto == EdDestino || objeto == EdConcepto) {
            if (tecla == Qt::Key_Escape) {
                reject();
                atendida = true;
            } else if (enter && objeto == EdOrigen) {
                // The focus advances only with a valid storeroom, but Enter is consumed either
                // way, so that it does not also reach the dialog's default button.
                if (ValidaBodega(true))
                    EdDestino->setFocus();
                atendida = true;
            } else if (enter && objeto == EdDestino) {
                if (ValidaBodega(false))
                    EdNota->setFocus();
                atendida = true;
            } else if (enter) {
                focusNextChild();
                atendida = true;
            }
        } else if (objeto == EdNota && enter) {
            // The grid takes the focus before the header is checked, because ExigeCabecera may
            // send it back to the origin; in the opposite order the grid would take it away again.
            DBGrid1->setFocus();
            if (ExigeCabecera() && Temporal().IsEmpty())
                AgregaLinea();
            atendida = true;
        } else if (objeto == EdFecha && enter) {
            EdFecha->setText(ValidaFecha(EdFecha->text()));
            focusNextChild();
            atendida = true;
        } else if (objeto == DBGrid1 && EditandoCelda(DBGrid1) &&
                   (tecla == Qt::Key_Down || tecla == Qt::Key_F1 || tecla == Qt::Key_F2 || tecla == Qt::Key_F5)) {
            // A key the screen acts on comes up from a cell's editor before
            // the editor has committed: what was typed is committed first, the
            // line takes it when the events come round, and the key is
            // handled after that, on the grid.
            const int fila = DBGrid1->currentIndex().row(), columna = DBGrid1->currentIndex().column();
            ConfirmaCelda(DBGrid1);
            // Queued, so it runs after the events of the commit. With 5 typed in the quantity and
            // F2 pressed, the line first takes the 5 and then BitTraspasaClick works with it.
            QMetaObject::invokeMethod(
                this,
                [this, tecla, fila, columna] {
                    // The line's refresh may have left the grid without a
                    // current cell: the key acts where it was pressed.
                    if (!DBGrid1->currentIndex().isValid() && fila < ModeloLineas->rowCount())
                        DBGrid1->setCurrentIndex(ModeloLineas->index(fila, columna));
                    QKeyEvent otra(QEvent::KeyPress, tecla, Qt::NoModifier);
                    // Goes through this filter a second time. The cell's editor is closed by then,
                    // so the key falls to the grid branch below.
                    QCoreApplication::sendEvent(DBGrid1, &otra);
                },
                Qt::QueuedConnection);
            atendida = true;
        } else if (objeto == DBGrid1 || objeto == DBGrid2) {
            switch (tecla) {
            case Qt::Key_F1: TeclaF1(); atendida = true; break;
            case Qt::Key_F2: BitTraspasaClick(); atendida = true; break;
            case Qt::Key_F5: BitImprimeClick(); atendida = true; break;
            case Qt::Key_Delete:
                // Delete acts on the typed lines only; in the list of stored folios the key is
                // left to the grid.
                if (objeto == DBGrid1) {
                    BitEliminaClick();
                    atendida = true;
                }
                break;
            case Qt::Key_Escape: AbandonaLineas(); atendida = true; break;
            case Qt::Key_Down:
                // Past the last line: a new one.
                if (objeto == DBGrid1 && ExigeCabecera() &&
                    (Temporal().IsEmpty() || DBGrid1->currentIndex().row() == ModeloLineas->rowCount() - 1)) {
                    AgregaLinea();
                    atendida = true;
                }
                break;
            default: break;
            }
        }
    });
    return atendida || QDialog::eventFilter(objeto, e);
}
