/*
 * Runs the daily stock count on a temporary sheet with one line per article. BitCargarClick fills
 * it from the articles and their pending sales, or, in review mode, from the copy saved under a
 * folio. The user then opens columns and types, and EditaCelda recomputes the line through
 * SumaLineaStock. BitAceptaClick saves the day's figures only, while BitGrabaClick closes the
 * count: it takes a folio, archives the sheet, moves counted stock into the inventory, prints and
 * reloads. Two members link loading to closing: contados_, the articles whose real stock was
 * typed, and ventas_, the sales captured by the load.
 */
#include "inventory/tfmntstock.h"

#include "core/comandos.h"
#include "core/datos.h"
#include "core/inventario_receta.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "inventory/hojastock.h"
#include "inventory/modeloeditable.h"
#include "inventory/seleccionstock.h"
#include "inventory/teclasforma.h"
#include "platform/bloquesforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "reports/tablatrabajo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace tfmntstock_detail {

// Quantities as texts, wide enough for what the articles hold.
const char* const kDefinicion =
    "Codigo :C:20:0:Nombre :C:60:0:Inicial:C:15:0:Ingreso:C:15:0:TStock :C:15:0:Ventas :C:15:0:OtrSal :C:15:0:"
    "TSalida:C:15:0:StFinal:C:15:0:StReal :C:15:0:Diferen:C:15:0:";
// Positions in the model's column list and in the colores array of the constructor; all three must
// keep the same order. Codigo is in the sheet but has no column.
enum Columna { ColNombre = 0, ColInicial, ColIngreso, ColTStock, ColVentas, ColOtrSal, ColTSalida, ColStFinal,
               ColStReal, ColDiferen };
const QString kInforme = QStringLiteral("TFQrAjusteDiarioInv");
const QString kExito = QStringLiteral("Operacion finalizada con exito.");

// Whole part of a sheet quantity.
double Entero(const QString& texto)
{
    return double(EnteroTexto(texto));
}

}  // namespace tfmntstock_detail

// Builds the controls, the grid model and the key handling. No data is loaded here; FormActivate
// sets the starting state and BitCargarClick fills the sheet.
TFMntStock::TFMntStock(QWidget* parent) : QDialog(parent)
{
    using namespace tfmntstock_detail;
    setObjectName(QStringLiteral("FMntStock"));
    setWindowTitle(QStringLiteral("Ingreso de Inventario"));
    PintaFondo(this, ColorBgr(ColorForma1));
    // The sheet has to exist before the model further down is given Hoja().
    hoja_ = HojaPorNombre(kDefinicion);

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ArmaRubroFamilia(this, this, g);
    ArmaResponsable(this, this, g, 2, QStringLiteral("Responzable:"));
    LbFolio = new QLabel(QStringLiteral("Numero de Folio a Cargar:"), this);
    g->addWidget(LbFolio, 3, 0, 1, 2);
    EdFolio = EditAncho(this, "EdFolio", 10, 100);
    g->addWidget(EdFolio, 3, 2, 1, 2);
    ArmaCargar(this, g);
    BitCargar->setFixedWidth(110);
    g->addWidget(new QLabel(QStringLiteral("Ultimo Cierre:"), this), 0, 6);
    LbInvFinal = PanelControl(this, "LbInvFinal", 100, QString());
    g->addWidget(LbInvFinal, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("Folio Cierre"), this), 1, 6);
    LbFolioStock = PanelControl(this, "LbFolioStock", 100, QString());
    g->addWidget(LbFolioStock, 1, 7);
    g->setColumnStretch(5, 1);
    raiz->addLayout(g);
    raiz->addWidget(new QLabel(QStringLiteral("**NOTA: Los Stock, estan representados en unidades de venta.  Ej: "
                                              "1 botella de whisky = 8 cortos: stock 8, ventas 3, salidas 3, stock "
                                              "final 5 cortos."),
                               this));

    DBGrid1 = GrillaHoja(this, raiz);
    Pn1 = PanelEspera(DBGrid1, 280, 320);

    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("&Imprime"));
    BitAcepta = BotonControl(this, "BitAcepta", QStringLiteral("Graba"), QStringLiteral("Graba ajustes y no actualiza Stock"));
    BitGraba = BotonControl(this, "BitGraba", QStringLiteral("Graba y Actualiza"),
                     QStringLiteral("Graba ajustes y actualiza Stock diario"));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("A&bandona"), QStringLiteral("Abandona sin actualizar"));
    raiz->addLayout(FilaBotones({BitImprime, BitAcepta, BitGraba, BitAbandona}));

    // One colour per Columna value, ten in all, since the model indexes this array by column
    // without a check. The lambda captures it by copy because the array ends with the constructor.
    const QColor colores[] = {{210, 227, 227}, {192, 220, 192}, {255, 255, 202}, {210, 227, 227}, {166, 202, 240},
                              {255, 255, 202}, {210, 227, 227}, {192, 220, 192}, {255, 255, 202}, {223, 238, 223}};
    // A cell can be edited only outside review mode and in a column that DBGrid1CellClick has
    // opened. What is typed goes to EditaCelda, which writes it to the sheet.
    Modelo = new ModeloEditable(
        Hoja(),
        {{QStringLiteral("Nombre"), QStringLiteral("Descripcion")},
         {QStringLiteral("Inicial"), QStringLiteral("Stock\nInicial")},
         {QStringLiteral("Ingreso"), QStringLiteral("Ingreso")},
         {QStringLiteral("TStock"), QStringLiteral("Total\nStock")},
         {QStringLiteral("Ventas"), QStringLiteral("Total\nSuma")},
         {QStringLiteral("OtrSal"), QStringLiteral("Otras\nSalidas")},
         {QStringLiteral("TSalida"), QStringLiteral("Total\nSalidas")},
         {QStringLiteral("StFinal"), QStringLiteral("Existen.\nFinal")},
         {QStringLiteral("StReal"), QStringLiteral("Stock\nReal")},
         {QStringLiteral("Diferen"), QStringLiteral("Dif.")}},
        this,
        [this](int, int columna) { return !Revision() && abiertas_.contains(columna); },
        [this](int fila, int columna, const QString& texto) { EditaCelda(fila, columna, texto); },
        // A column open for typing is white.
        [this, colores](int, int columna) { return abiertas_.contains(columna) ? QColor(Qt::white) : colores[columna]; });
    Modelo->AlineaDerecha({ColInicial, ColIngreso, ColTStock, ColVentas, ColOtrSal, ColTSalida, ColStFinal, ColStReal,
                           ColDiferen});
    Modelo->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(ColNombre, 220);
    for (int c = ColInicial; c <= ColDiferen; ++c)
        DBGrid1->setColumnWidth(c, 72);
    FilasDeUnaLinea(DBGrid1);

    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGrid1CellClick(i.row(), i.column()); });
    AlPulsar(BitCargar, this, &TFMntStock::BitCargarClick);
    AlPulsar(BitAcepta, this, &TFMntStock::BitAceptaClick);
    AlPulsar(BitGraba, this, &TFMntStock::BitGrabaClick);
    AlPulsar(BitImprime, this, &TFMntStock::BitImprimeClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    // Brings the folio to the stored form, eight digits with leading zeros: "125" becomes
    // "00000125". SeleccionaBackUp does the same again before it searches.
    connect(EdFolio, &QLineEdit::editingFinished, this,
            [this] { EdFolio->setText(RellenaCeros(ExtraeDigitos(EdFolio->text()), 8)); });
    // Returning true marks the key as handled. Return is taken only in the family and folio
    // fields, where it leads to the load button; in the other watched fields it is left alone.
    auto* teclas = new TeclasForma(this, [this](QWidget* c, int tecla) {
        switch (tecla) {
        case Qt::Key_Escape: reject(); return true;
        case Qt::Key_F6: SpRubro->click(); return true;
        case Qt::Key_F7: SpFamilia->click(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (c == EdFamilia || c == EdFolio) {
                BitCargar->setFocus();
                return true;
            }
            return false;
        default: return false;
        }
    });
    teclas->Vigila({EdRubro, EdFamilia, EdResponzable, EdFolio});
    resize(1000, 640);
}

// Review mode, in which an earlier close is looked up by folio: typing and both save buttons are
// off. The global is read at each call, so the answer follows Parametro27 while the dialog is
// open.
bool TFMntStock::Revision() const { return Parametro27 == u"0"; }

void TFMntStock::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Sets the state before any load: nothing to save yet, grid disabled, and the folio field shown
// only in review mode. Printing depends on the report command being registered.
void TFMntStock::FormActivate()
{
    LbFolio->setVisible(Revision());
    EdFolio->setVisible(Revision());
    Parametro29 = QStringLiteral("0");
    TTable& pg = Dt1->TPGenerales;
    pg.Refresh();
    pg.First();
    // With no parameter row, or a blank date, the label says that no close has been made.
    const QString ultimo = pg.Eof() ? QString() : CampoTexto(pg, QStringLiteral("UltCieInvCmd")).trimmed();
    LbInvFinal->setText(ultimo.isEmpty() ? QStringLiteral("No Efectuado") : ultimo);
    CargaFolio();
    BitAcepta->setEnabled(false);
    BitGraba->setEnabled(false);
    BitImprime->setEnabled(Comandos::Existe(tfmntstock_detail::kInforme));
    DBGrid1->setEnabled(false);
    EdRubro->setFocus();
}

// Shows the number the next close should get: a stored 00000041 gives 00000042, and no row gives
// 00000001. It reserves nothing, because BitGrabaClick works the folio out again inside its
// transaction.
void TFMntStock::CargaFolio()
{
    TTable& pg = Dt1->TPGenerales;
    pg.Refresh();
    pg.First();
    const qint64 ultimo = pg.Eof() ? 0 : EnteroTexto(ExtraeDigitos(CampoTexto(pg, QStringLiteral("FolioStockD"))));
    LbFolioStock->setText(RellenaCeros(QString::number(ultimo + 1), 8));
}

void TFMntStock::BitCargarClick()
{
    // Lives until the function returns, so it also covers the early exit for an empty sheet.
    const OcultaMientras carga(BitCargar);
    if (Revision()) {
        BitAcepta->setEnabled(false);
        BitGraba->setEnabled(false);
        SeleccionaBackUp();
    } else {
        SeleccionaDatos();
    }
    // An unknown folio or a selection without articles ends here, with the focus on the abandon
    // button.
    if (Hoja().IsEmpty()) {
        BitAbandona->setFocus();
        return;
    }
    BitAcepta->setEnabled(!Revision());
    BitGraba->setEnabled(!Revision());
    // Every column locked again: the user opens the one to type.
    abiertas_.clear();
    EntraEnGrilla(DBGrid1, Modelo, tfmntstock_detail::ColIngreso);
}

// A click on one of the three input columns toggles the whole column, not just the cell, between
// locked and open. The other columns are computed or read from the files, so they can never enter
// abiertas_.
void TFMntStock::DBGrid1CellClick(int fila, int columna)
{
    using namespace tfmntstock_detail;
    if (Revision() || !(columna == ColIngreso || columna == ColOtrSal || columna == ColStReal))
        return;
    if (fila >= 0 && fila < Modelo->rowCount())
        DBGrid1->setCurrentIndex(Modelo->index(fila, columna));
    // remove() returns true when the column was open, and has then already closed it; only a
    // locked column reaches the insert.
    if (!abiertas_.remove(columna))
        abiertas_.insert(columna);
    // The background colour depends on abiertas_, so every visible cell must be repainted.
    DBGrid1->viewport()->update();
}

// Fills the sheet in three passes: articles, sales, totals. Counts and sales of an earlier load
// are dropped first, so that a later close cannot apply them to the new sheet.
void TFMntStock::SeleccionaDatos()
{
    Pn1->setText(QStringLiteral("Cargando datos.  Espere . . ."));
    Pn1->show();
    hoja_->Vacia();
    contados_.clear();
    ventas_ = ConsumoVentas{};
    TTable& h = Hoja();
    // Groups the row writes of the temporary sheet into one transaction, confirmed once all three
    // passes are done.
    TransaccionDatos t(PathTemporal);
    RecorreArticulosSeleccion(EdRubro->text().trimmed(), EdFamilia->text().trimmed(), {}, [&](TTable& a) {
        EscribeFila(h, true, [&] {
            h.FieldByName(QStringLiteral("Codigo")) = a.FieldByName(QStringLiteral("Codigo")).AsString();
            h.FieldByName(QStringLiteral("Nombre")) = a.FieldByName(QStringLiteral("Nombre")).AsString();
            // The sheet's Ingreso starts from the article's ExistAct, and it is this figure, not
            // Inicial, that SumaLineaStock takes as the total stock.
            h.FieldByName(QStringLiteral("Inicial")) = TextoNumero(a.FieldByName(QStringLiteral("InvInicial")).AsFloat());
            h.FieldByName(QStringLiteral("Ingreso")) = TextoNumero(a.FieldByName(QStringLiteral("ExistAct")).AsFloat());
            for (const char* c : {"TStock", "Ventas", "OtrSal", "TSalida", "StFinal", "StReal", "Diferen"})
                h.FieldByName(QLatin1String(c)) = QStringLiteral("0");
        });
    });
    if (!h.IsEmpty()) {
        Pn1->setText(QStringLiteral("Actualizando datos de Ventas . . ."));
        // Fills porArticulo, the quantity sold by article code. ventas_ keeps the capture until
        // BitGrabaClick stamps it with the folio.
        ventas_.CapturaNoContadas();
        // FindKey searches the active index, so the sheet is ordered by code for the matching and
        // goes back to name order only once the totals are done.
        h.SetIndexFieldNames(QStringLiteral("Codigo"));
        // Sales of articles outside the chosen selection find no line and are passed over.
        for (auto it = ventas_.porArticulo.cbegin(); it != ventas_.porArticulo.cend(); ++it)
            if (h.FindKey({it.key()}))
                EscribeFila(h, false, [&] {
                    h.FieldByName(QStringLiteral("Ventas")) =
                        TextoNumero(NumeroTexto(h.FieldByName(QStringLiteral("Ventas")).AsString(), 6) + it.value());
                });
        for (h.First(); !h.Eof(); h.Next())
            SumaLineaStock();
        h.SetIndexFieldNames(QStringLiteral("Nombre"));
    }
    t.Confirma();
    MuestraDesdeInicio(h, Modelo);
    Pn1->hide();
}

// Loads a closed count as it was saved. The totals are copied and not recomputed, so the sheet
// shows the differences recorded at the close.
void TFMntStock::SeleccionaBackUp()
{
    hoja_->Vacia();
    contados_.clear();
    const QString folio = RellenaCeros(ExtraeDigitos(EdFolio->text()), 8);
    CursorPropio b(PathDatos, QStringLiteral("StockBakUp"), QStringLiteral("FolioStockD;Codigo"));
    // The range gives only the first field of the index, which selects every article of that
    // folio, in code order.
    b.tabla.SetRange({folio});
    TTable& h = Hoja();
    TransaccionDatos t(PathTemporal);
    // Sheet field first, archive field second; the list in BitGrabaClick has them the other way
    // round.
    const QPair<const char*, const char*> campos[] = {
        {"Inicial", "StockIni"}, {"Ingreso", "Ingreso"},     {"TStock", "TotalStock"}, {"Ventas", "Ventas"},
        {"OtrSal", "OtrSalidas"}, {"TSalida", "TotalSalidas"}, {"StFinal", "StockFinal"}, {"StReal", "StockReal"},
        {"Diferen", "Diferencia"}};
    for (b.tabla.First(); !b.tabla.Eof(); b.tabla.Next())
        EscribeFila(h, true, [&] {
            h.FieldByName(QStringLiteral("Codigo")) = b.tabla.FieldByName(QStringLiteral("Codigo")).AsString();
            h.FieldByName(QStringLiteral("Nombre")) = b.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
            for (const auto& [hoja, copia] : campos)
                h.FieldByName(QLatin1String(hoja)) = TextoNumero(b.tabla.FieldByName(QLatin1String(copia)).AsFloat());
        });
    t.Confirma();
    MuestraDesdeInicio(h, Modelo);
}

// Recomputes the current row of the sheet, so the caller must have positioned it. With Ingreso 8,
// Ventas 3, OtrSal 1 and StReal 5, the total stock is 8, the outputs 4, the final stock 4 and the
// difference -1.
void TFMntStock::SumaLineaStock()
{
    using namespace tfmntstock_detail;
    TTable& h = Hoja();
    const auto F = [&](const char* c) { return h.FieldByName(QLatin1String(c)).AsString(); };
    // Whole parts only, as the sheet has always counted.
    const double tStock = Entero(F("Ingreso"));
    const double tSalida = Entero(F("Ventas")) + Entero(F("OtrSal"));
    const double final = tStock - tSalida;
    // Positive when less was counted than expected, negative when more. Until a count is typed
    // StReal is 0, and the difference equals the final stock.
    const double diferencia = final - Entero(F("StReal"));
    EscribeFila(h, false, [&] {
        h.FieldByName(QStringLiteral("TStock")) = TextoNumero(tStock);
        h.FieldByName(QStringLiteral("TSalida")) = TextoNumero(tSalida);
        h.FieldByName(QStringLiteral("StFinal")) = TextoNumero(final);
        h.FieldByName(QStringLiteral("Diferen")) = TextoNumero(diferencia);
    });
}

// Stores a typed value and moves on to the next row. The value keeps its decimals in the sheet,
// although the totals use whole parts.
void TFMntStock::EditaCelda(int fila, int columna, const QString& texto)
{
    using namespace tfmntstock_detail;
    if (Revision() || fila < 0 || fila >= Modelo->rowCount())
        return;
    // Any column other than the first two is taken as StReal. That holds because only Ingreso,
    // OtrSal and StReal can be opened for typing.
    const char* campo = columna == ColIngreso ? "Ingreso" : columna == ColOtrSal ? "OtrSal" : "StReal";
    // The sheet must stand on the edited row first: the write, the code lookup and SumaLineaStock
    // all act on the current record.
    Modelo->IrAFila(fila);
    TTable& h = Hoja();
    const QString valor = TextoNumero(NumeroTexto(texto, 6));
    EscribeFila(h, false, [&] { h.FieldByName(QLatin1String(campo)) = valor; });
    // Typing a value, even 0, marks the article as counted. This tells a real count of zero from
    // the 0 that each line starts with, and BitGrabaClick updates stock for marked articles only.
    if (columna == ColStReal)
        contados_.insert(h.FieldByName(QStringLiteral("Codigo")).AsString());
    SumaLineaStock();
    PasaAFilaSiguiente(DBGrid1, Modelo, fila, columna);
}

// Saves the figures to StockDia without closing: no folio is taken, and neither Inventario nor
// contados_ changes, so the user can go on typing and save again.
void TFMntStock::BitAceptaClick()
{
    TTable& h = Hoja();
    if (Revision() || h.IsEmpty())
        return;
    Pn1->setText(QStringLiteral("Procesando datos. Espere . . ."));
    Pn1->show();
    {
        TransaccionDatos transaccion(PathDatos);
        CursorPropio dia(PathDatos, QStringLiteral("StockDia"), QStringLiteral("Codigo"));
        for (h.First(); !h.Eof(); h.Next()) {
            const QString codigo = h.FieldByName(QStringLiteral("Codigo")).AsString();
            const auto N = [&](const char* c) { return NumeroTexto(h.FieldByName(QLatin1String(c)).AsString(), 6); };
            // The second argument chooses insert or edit: an article without a row in StockDia
            // gets a new one, otherwise its row is overwritten.
            EscribeFila(dia.tabla, !dia.tabla.FindKey({codigo}), [&] {
                TTable& d = dia.tabla;
                d.FieldByName(QStringLiteral("Codigo")) = codigo;
                d.FieldByName(QStringLiteral("Ingreso")).SetAsFloat(N("Ingreso"));
                d.FieldByName(QStringLiteral("TotalStock")).SetAsFloat(N("TStock"));
                d.FieldByName(QStringLiteral("OtrSalidas")).SetAsFloat(N("OtrSal"));
                d.FieldByName(QStringLiteral("TotalSalidas")).SetAsFloat(N("TSalida"));
                d.FieldByName(QStringLiteral("StockReal")).SetAsFloat(N("StReal"));
            });
        }
        transaccion.Confirma();
    }
    Pn1->hide();
    Mensajes::Informa(tfmntstock_detail::kExito);
    BitImprime->setFocus();
}

// Closes the count. The archive, the day table, the inventory, the kardex and the new folio are
// written inside one transaction; printing and reloading wait until it is confirmed.
void TFMntStock::BitGrabaClick()
{
    using namespace tfmntstock_detail;
    TTable& h = Hoja();
    if (Revision())
        return;
    // Only an explicit Ok goes on; No is the default button, and closing the box any other way
    // also stops here.
    if (Mensajes::Muestra(QStringLiteral("Se grabara el inventario diario y el stock real contado pasara a ser el "
                                         "stock de los articulos.\n\rDesea continuar...?"),
                          {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No, Mensajes::No) != Mensajes::Ok)
        return;
    Pn1->setText(QStringLiteral("Grabando y actualizando datos. Espere . . ."));
    Pn1->show();
    // Hides the wait panel on every way out of the function, an exception included.
    const OcultaAlSalir oculta(Pn1);
    // Declared outside the block because the label needs it after the transaction has ended.
    QString folio;
    {
        TransaccionDatos transaccion(PathDatos);
        // The folio is taken here, where no other station can take it too.
        TTable& pg = Dt1->TPGenerales;
        // The refresh comes before the number is read, so that a folio stored meanwhile by another
        // station is counted from.
        pg.Refresh();
        pg.First();
        folio = RellenaCeros(
            QString::number(EnteroTexto(ExtraeDigitos(CampoTexto(pg, QStringLiteral("FolioStockD")))) + 1), 8);
        // Marks the sales captured by the last load with this folio, tying them to this close.
        ventas_.EstampaFolio(folio);
        CursorPropio copia(PathDatos, QStringLiteral("StockBakUp"), QStringLiteral("FolioStockD;Codigo"));
        CursorPropio dia(PathDatos, QStringLiteral("StockDia"), QStringLiteral("Codigo"));
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        // Archive field first, sheet field second.
        const QPair<const char*, const char*> campos[] = {
            {"StockIni", "Inicial"},     {"Ingreso", "Ingreso"},       {"TotalStock", "TStock"},
            {"Ventas", "Ventas"},        {"OtrSalidas", "OtrSal"},     {"TotalSalidas", "TSalida"},
            {"StockFinal", "StFinal"},   {"StockReal", "StReal"},      {"Diferencia", "Diferen"}};
        for (h.First(); !h.Eof(); h.Next()) {
            const QString codigo = h.FieldByName(QStringLiteral("Codigo")).AsString();
            const auto N = [&](const char* c) { return NumeroTexto(h.FieldByName(QLatin1String(c)).AsString(), 6); };
            // Each article is archived once per folio; if a code came up twice in the sheet, the
            // first row would stay.
            if (!copia.tabla.FindKey({folio, codigo}))
                EscribeFila(copia.tabla, true, [&] {
                    TTable& c = copia.tabla;
                    c.FieldByName(QStringLiteral("FolioStockD")) = folio;
                    c.FieldByName(QStringLiteral("Codigo")) = codigo;
                    c.FieldByName(QStringLiteral("Nombre")) = h.FieldByName(QStringLiteral("Nombre")).AsString();
                    for (const auto& [destino, origen] : campos)
                        c.FieldByName(QLatin1String(destino)).SetAsFloat(N(origen));
                });
            // Decides both the new StockIni in the day table and the inventory update below. An
            // article that was not typed keeps its old StockIni.
            const bool contado = contados_.contains(codigo);
            EscribeFila(dia.tabla, !dia.tabla.FindKey({codigo}), [&] {
                TTable& d = dia.tabla;
                d.FieldByName(QStringLiteral("Codigo")) = codigo;
                if (contado)
                    d.FieldByName(QStringLiteral("StockIni")).SetAsFloat(N("StReal"));
                // The day's movements start again from zero for every article of the sheet,
                // counted or not.
                for (const char* c : {"Ingreso", "TotalStock", "OtrSalidas", "TotalSalidas", "StockReal"})
                    d.FieldByName(QLatin1String(c)).SetAsFloat(0);
            });
            // Only what was counted becomes the stock.
            if (contado && inv.tabla.FindKey({codigo})) {
                // The count is brought to two decimals before it becomes stock, so a typed 3.456
                // is not stored with its third decimal.
                const double real = NumeroTexto(FormateaNumero(h.FieldByName(QStringLiteral("StReal")).AsString(), 2), 2);
                // Must be read before EquivDet is overwritten, as the kardex row needs the stock
                // on both sides of the change. With 12 before and 10 counted, a row goes from 12
                // to 10; with 12 and 12 there is none. The comparison uses a tolerance because
                // both figures are doubles.
                const double antes = inv.tabla.FieldByName(QStringLiteral("EquivDet")).AsFloat();
                EscribeFila(inv.tabla, false, [&] {
                    for (const char* c : {"EquivDet", "ExistAct", "InvInicial"})
                        inv.tabla.FieldByName(QLatin1String(c)).SetAsFloat(real);
                    inv.tabla.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
                });
                // What the count moved, the kardex keeps; a count that found the
                // stock as it was adds no row.
                if (std::abs(real - antes) >= 0.0005)
                    GrabaKardexCambio(codigo, antes, real, QStringLiteral("Ajuste de Mercaderia"));
            }
        }
        // Storing the folio in the same transaction that read it keeps number and archive
        // together; the next close will count on from here.
        EscribeFila(pg, false, [&] {
            pg.FieldByName(QStringLiteral("UltCieInvCmd")) = EscribeFechaCorta(RelojVenta::Hoy());
            pg.FieldByName(QStringLiteral("FolioStockD")) = folio;
        });
        transaccion.Confirma();
    }
    // The inventory was changed through a separate cursor, so the shared table has to read it
    // again.
    Dt1->TInventario.Refresh();
    // BitImprimeClick takes the folio from this label, so it must show the one just used until
    // printing is over; CargaFolio then moves it on to the next.
    LbFolioStock->setText(folio);
    Parametro29 = QStringLiteral("1");
    BitImprimeClick();
    Parametro29 = QStringLiteral("0");
    Mensajes::Informa(kExito);
    CargaFolio();
    LbInvFinal->setText(EscribeFechaCorta(RelojVenta::Hoy()));
    // Reloading empties contados_ and captures sales afresh, so it must come after printing, which
    // still needs the closed sheet.
    BitCargarClick();
    BitImprime->setFocus();
}

// Hands the sheet and the folio to the report through globals. Without the report command it
// returns before touching any of them, and a close simply goes on without printing.
void TFMntStock::BitImprimeClick()
{
    using namespace tfmntstock_detail;
    if (!Comandos::Existe(kInforme))
        return;   // the report is not on this installation yet
    PasaSeleccionAlInforme();
    TablaActual = &Hoja();
    // In review mode the folio typed by the user is printed, otherwise the one in the label.
    Parametro15 = Revision() ? RellenaCeros(ExtraeDigitos(EdFolio->text()), 8) : LbFolioStock->text();
    if (Revision())
        Parametro29 = QStringLiteral("1");
    Pn1->setText(QStringLiteral("Procesando datos para Imprimir. . ."));
    Pn1->show();
    Comandos::Ejecuta(kInforme);
    // The pointer is meant for the report alone and is cleared as soon as the command returns.
    TablaActual = nullptr;
    Pn1->setText(QStringLiteral("Cargando datos.  Espere . . ."));
    // Puts the sheet back on its first row, wherever the report left it.
    Hoja().First();
    Pn1->hide();
}
