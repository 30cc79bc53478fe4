/*
 * Runs a sheet of articles held in a temporary table: SeleccionaDatos fills it from the inventory,
 * the grid edits it through Modelo, and BitAceptaClick carries it back to the inventory. The flag
 * Mermas decides whether a typed quantity replaces the stock or is subtracted from it. The buttons
 * enforce the order: FormActivate disables accepting and printing, a load with rows enables
 * accepting, and accepting enables printing and disables itself. FormaHojaAjuste is the dialog
 * that owns the sheet and passes its activation on.
 */
#include "inventory/hojaajuste.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "inventory/articulos.h"
#include "inventory/hojastock.h"
#include "inventory/modeloeditable.h"
#include "inventory/seleccionstock.h"
#include "inventory/teclasforma.h"
#include "inventory/tfqrajustainvent.h"
#include "platform/bloquesforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "reports/tablatrabajo.h"

#include <QCoreApplication>
#include <QDialog>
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

namespace hojaajuste_detail {

// Wide enough for what the articles hold.
const char* const kDefinicion =
    "Codigo  :C:20:0:Nombre  :C:60:0:CostoAct:N:00:0:ExistAct:C:15:0:Unidad  :C:10:0:NewExist:C:15:0:"
    "Ajuste  :C:15:0:Unidad2 :C:10:0:Motivo  :C:30:0:";
// These are grid positions and must follow the column list given to ModeloEditable in the
// constructor. They are not the field order of kDefinicion, which also holds CostoAct, a field the
// grid does not show.
enum Columna { ColCodigo = 0, ColNombre, ColExistAct, ColUnidad, ColNewExist, ColAjuste, ColUnidad2, ColMotivo };
const QString kSinBodega = QStringLiteral("** Seleccionar Bodega **");

}  // namespace hojaajuste_detail

// Builds the controls on the dialog and wires them. The sheet comes first because Modelo is given
// its table, and the grid comes before the panel and the model that are attached to it.
HojaAjuste::HojaAjuste(QDialog* forma, bool mermas) : QObject(forma), Mermas(mermas), forma_(forma)
{
    using namespace hojaajuste_detail;
    hoja_ = HojaPorNombre(kDefinicion);

    auto* raiz = new QVBoxLayout(forma);
    auto* g = new QGridLayout;
    ArmaRubroFamilia(forma, this, g);
    // Rows 0 and 1 belong to Rubro and Familia. The counter moves on with each row added, so
    // Responsable lands on row 3, or on row 4 when the Tipo de Merma row exists.
    int f = 2;
    std::tie(EdBodega, SpBodega, stDesBodega) =
        FilaCodigo(forma, g, f++, QStringLiteral("Bodega:"), {"EdBodega", "SpBodega", "stDesBodega"}, 6,
                   QStringLiteral("Selecciona Bodega"), kSinBodega);
    if (Mermas)
        std::tie(EdMermas, StF10, StDspMermas) =
            FilaCodigo(forma, g, f++, QStringLiteral("Tipo de Merma:"), {"EdMermas", "StF10", "StDspMermas"}, 10,
                       QStringLiteral("Selecciona Marcas"), QStringLiteral("?"));
    ArmaResponsable(forma, this, g, f, QStringLiteral("Responsable:"));
    ArmaCargar(forma, g);
    BitCargar->setFixedWidth(110);
    auto* nota = new QLabel(QStringLiteral("** NOTA:\nLos Stock, estan representados en unidades de venta.\nEj:\n"
                                           "1 botella de whisky = 8 cortos."),
                            forma);
    // The note starts at row 2 and spans down to the Responsable row: f is 3 without the Mermas
    // row, giving 2 rows, and 4 with it, giving 3.
    g->addWidget(nota, 2, 4, f - 1, 1);
    g->setColumnStretch(5, 1);
    raiz->addLayout(g);

    DBGrid1 = GrillaHoja(forma, raiz);
    Pn1 = PanelEspera(DBGrid1, 250, 260);

    std::tie(BitImprime, BitAcepta, BitAbandona) = BotonesAjuste(forma);
    raiz->addLayout(FilaBotones({BitImprime, BitAcepta, BitAbandona}));

    const QColor amarillo(255, 255, 202), gris(210, 227, 227);
    Modelo = new ModeloEditable(
        Hoja(),
        {{QStringLiteral("Codigo"), QStringLiteral("Codigo")},
         {QStringLiteral("Nombre"), QStringLiteral("Descripcion")},
         {QStringLiteral("ExistAct"), QStringLiteral("Teorico")},
         {QStringLiteral("Unidad"), QStringLiteral("Unidad")},
         {QStringLiteral("NewExist"), Mermas ? QStringLiteral("Merma") : QStringLiteral("Fisico")},
         {QStringLiteral("Ajuste"), QStringLiteral("Ajuste")},
         {QStringLiteral("Unidad2"), QStringLiteral("Unidad")},
         {QStringLiteral("Motivo"), QStringLiteral("Motivo")}},
        this, [](int, int columna) { return columna == ColNewExist || columna == ColMotivo; },
        [this](int fila, int columna, const QString& texto) {
            // NewExist and Motivo are the two editable columns, so whatever is not a quantity is a
            // reason. A new editable column needs its own branch here.
            if (columna == ColNewExist)
                FijaCantidad(fila, texto);
            else
                FijaMotivo(fila, texto);
        },
        [amarillo, gris](int, int columna) {
            switch (columna) {
            case ColExistAct:
            case ColUnidad: return amarillo;
            case ColCodigo:
            case ColNombre:
            case ColAjuste:
            case ColUnidad2: return gris;
            // The editable columns fall here and get an invalid QColor, meaning no colour of their
            // own.
            default: return QColor();
            }
        });
    Modelo->AlineaDerecha({ColExistAct, ColNewExist, ColAjuste});
    Modelo->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(ColCodigo, 90);
    DBGrid1->setColumnWidth(ColNombre, 230);
    DBGrid1->setColumnWidth(ColMotivo, 180);
    FilasDeUnaLinea(DBGrid1);

    AlPulsar(BitCargar, this, &HojaAjuste::BitCargarClick);
    AlPulsar(BitAcepta, this, &HojaAjuste::BitAceptaClick);
    AlPulsar(BitImprime, this, &HojaAjuste::BitImprimeClick);
    AlPulsar(SpBodega, this, &HojaAjuste::SpBodegaClick);
    connect(BitAbandona, &QPushButton::clicked, forma, &QDialog::reject);
    // The shrinkage controls exist only when Mermas is set; otherwise their pointers stay null,
    // hence this test and the one on EdMermas below.
    if (StF10)
        AlPulsar(StF10, this, &HojaAjuste::StF10Click);
    connect(EdBodega, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdBodegaExit(); }); });
    // The function keys click the lookup buttons, so keyboard and mouse run the same handlers.
    auto* teclas = new TeclasForma(forma, [this](QWidget*, int tecla) {
        switch (tecla) {
        case Qt::Key_Escape: forma_->reject(); return true;
        case Qt::Key_F6: SpRubro->click(); return true;
        case Qt::Key_F7: SpFamilia->click(); return true;
        case Qt::Key_F8: SpBodega->click(); return true;
        default: return false;
        }
    });
    teclas->Vigila({EdRubro, EdFamilia, EdBodega, EdResponzable});
    if (EdMermas)
        teclas->Vigila({EdMermas});
}

void HojaAjuste::FormActivate() { EsperaCarga(); }

// Rebuilds the sheet from the articles that match Rubro and Familia. Anything typed since the
// previous load is discarded.
void HojaAjuste::SeleccionaDatos()
{
    Pn1->setText(QStringLiteral("Cargando datos.  Espere . . ."));
    Pn1->show();
    // Lets the waiting panel be painted before the long loop. User input is held back, so a second
    // click cannot start another load inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    hoja_->Vacia();
    TTable& h = Hoja();
    // One transaction over the temporary tables groups all the row writes of the load.
    TransaccionDatos t(PathTemporal);
    RecorreArticulosSeleccion(EdRubro->text().trimmed(), EdFamilia->text().trimmed(), {}, [&](TTable& a) {
        const QString unidad = NombreUnidad(int(EnteroTexto(CampoTexto(a, QStringLiteral("UniVtaIdx")))));
        const double stock = a.FieldByName(QStringLiteral("EquivDet")).AsFloat();
        EscribeFila(h, true, [&] {
            const auto F = [&](const char* c) { return h.FieldByName(QLatin1String(c)); };
            F("Codigo") = a.FieldByName(QStringLiteral("Codigo")).AsString();
            F("Nombre") = NombreHojaArticulo(a);
            F("CostoAct").SetAsFloat(a.FieldByName(QStringLiteral("CostoAct")).AsFloat());
            // Shown without decimals. FijaCantidad reads this text back as a whole number to work
            // out Ajuste, so its format has to stay readable by EnteroTexto.
            F("ExistAct") = FormateaMiles(FormateaNumero(TextoNumero(stock), 0));
            F("Unidad") = unidad;
            F("Unidad2") = unidad;
            // For losses the row starts at 0, so an article left untouched loses nothing. For
            // found stock it starts at the current stock, so an untouched article is not emptied
            // when the sheet is applied.
            F("NewExist") = Mermas ? QStringLiteral("0") : TextoNumero(stock);
        });
    });
    t.Confirma();
    h.SetIndexFieldNames(QStringLiteral("Nombre"));
    MuestraDesdeInicio(h, Modelo);
    Pn1->hide();
}

void HojaAjuste::BitCargarClick()
{
    // Keeps the button hidden until this method returns, by either exit.
    const OcultaMientras carga(BitCargar);
    SeleccionaDatos();
    // Without rows there is no cell to enter, so the focus goes to the button that leaves the
    // screen.
    if (Hoja().IsEmpty()) {
        BitAbandona->setFocus();
        return;
    }
    BitAcepta->setEnabled(true);
    EntraEnGrilla(DBGrid1, Modelo, hojaajuste_detail::ColNewExist);
}

void HojaAjuste::FijaCantidad(int fila, const QString& texto)
{
    TTable& h = Hoja();
    // EscribeFila writes to the current record, so the table must first stand on the edited row.
    Modelo->IrAFila(fila);
    const QString cantidad = FormateaNumero(texto, 2);
    // Both sides are taken as whole numbers: a theoretical stock of 10 and a typed 7 give -3.
    // Typed decimals are kept in NewExist but do not show in this difference.
    const double ajuste =
        double(EnteroTexto(FormateaNumero(cantidad, 0))) - double(EnteroTexto(h.FieldByName(QStringLiteral("ExistAct")).AsString()));
    EscribeFila(h, false, [&] {
        h.FieldByName(QStringLiteral("NewExist")) = cantidad;
        h.FieldByName(QStringLiteral("Ajuste")) = TextoNumero(ajuste);
    });
    PasaAFilaSiguiente(DBGrid1, Modelo, fila, hojaajuste_detail::ColNewExist);
}

void HojaAjuste::FijaMotivo(int fila, const QString& texto)
{
    TTable& h = Hoja();
    Modelo->IrAFila(fila);
    // Motivo is 30 characters wide in kDefinicion, so longer text is cut to fit.
    EscribeFila(h, false, [&] { h.FieldByName(QStringLiteral("Motivo")) = texto.left(30); });
    Modelo->Refresca();
}

// Applies the whole sheet to the inventory once the user confirms. Each article gets its new stock
// and a kardex entry inside the transaction that AplicaHojaAInventario opens.
void HojaAjuste::BitAceptaClick()
{
    using namespace hojaajuste_detail;
    TTable& h = Hoja();
    if (h.IsEmpty())
        return;
    Pn1->setText(QStringLiteral("Procesando datos. Espere . . ."));
    Pn1->show();
    // Hides the panel on every way out from here, including a refusal at the question.
    const OcultaAlSalir oculta(Pn1);
    if (Mensajes::Muestra(QStringLiteral("Cambia valores ajustados al inventario fisico...?"), {},
                          Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok, Mensajes::No) != Mensajes::Ok)
        return;
    const QString concepto =
        Mermas ? QStringLiteral("Ajuste Mermas de Inventario") : QStringLiteral("Ajuste de Mercaderia");
    TTable& articulos = Dt1->TInventario;
    // AplicaHojaAInventario finds each article with FindKey on its code, so this index must be set
    // before the call.
    articulos.SetIndexFieldNames(QStringLiteral("Codigo"));
    AplicaHojaAInventario(h, articulos, [&](TTable& inv) {
        const QString codigo = h.FieldByName(QStringLiteral("Codigo")).AsString();
        const double q = NumeroTexto(FormateaNumero(h.FieldByName(QStringLiteral("NewExist")).AsString(), 2), 2);
        // Read before the fields are written, because the kardex needs the stock as it was.
        const double antes = inv.FieldByName(QStringLiteral("EquivDet")).AsFloat();
        double despues = q;
        EscribeFila(inv, false, [&] {
            for (const char* c : {"EquivDet", "ExistAct", "InvInicial"}) {
                TField campo = inv.FieldByName(QLatin1String(c));
                // With a loss of 2, fields holding 10, 10 and 4 become 8, 8 and 2, each reduced
                // from its own value. With a found stock of 7 all three become 7.
                const double nuevo = Mermas ? RedondeaCantidad(campo.AsFloat() - q) : q;
                campo.SetAsFloat(nuevo);
                // The kardex compares EquivDet before and after, so that is the one of the three
                // results kept.
                if (QLatin1String(c) == QLatin1String("EquivDet"))
                    despues = nuevo;
            }
            inv.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
        });
        // The kardex keeps what changed: what was lost, or found less expected.
        GrabaKardexCambio(codigo, antes, despues, concepto);
    });
    BitImprime->setEnabled(true);
    ResultadoOk = 1;
    // The loop that applied the rows left the table at its end; it goes back to the first row
    // before the model is reset.
    h.First();
    Modelo->Reinicia();
    // The same sheet must not be applied twice, since a loss would be subtracted again. Loading
    // anew enables the button.
    BitAcepta->setEnabled(false);
    Mensajes::Informa(QStringLiteral("Operacion finalizada con exito."));
    BitImprime->setFocus();
}

void HojaAjuste::BitImprimeClick()
{
    PasaSeleccionAlInforme();
    // The sheet is published through this global while the report runs and withdrawn afterwards,
    // because the table does not outlive the dialog's sheet.
    TablaActual = &Hoja();
    BitImprime->setEnabled(false);
    if (!Mermas) {
        TFQrAjustaInvent informe;
        informe.MuestraVistaPrevia(forma_);
    }
    TablaActual = nullptr;
    forma_->accept();
}

// A blank code is accepted and shows the prompt text; any other must exist in Bodega.
void HojaAjuste::EdBodegaExit()
{
    const QString codigo = EdBodega->text().trimmed();
    if (codigo.isEmpty()) {
        stDesBodega->setText(hojaajuste_detail::kSinBodega);
        return;
    }
    CursorPropio b(PathDatos, QStringLiteral("Bodega"), QStringLiteral("Codigo"));
    // The search uses the normalized code, while the edit keeps what the user typed.
    if (b.tabla.FindKey({NormalizaCodigoBodega(codigo)})) {
        stDesBodega->setText(b.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return;
    }
    Mensajes::Aviso(QStringLiteral("Codigo de Bodega, no encontrado en archivo. Verifique."));
    // Emptied as well as refocused, so leaving the field again counts as no warehouse and does not
    // repeat the warning.
    EdBodega->clear();
    stDesBodega->setText(hojaajuste_detail::kSinBodega);
    EdBodega->setFocus();
}

void HojaAjuste::SpBodegaClick()
{
    if (EligeDeTabla(QStringLiteral("Bodegas"), 0, EdBodega, stDesBodega))
        EdFamilia->setFocus();
}

void HojaAjuste::StF10Click()
{
    if (!EdMermas)
        return;
    EligeDeTabla(QStringLiteral("TipoMerma"), 1, EdMermas, StDspMermas);
}

FormaHojaAjuste::FormaHojaAjuste(QWidget* parent, bool mermas, const char* nombre, const QString& titulo)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(titulo);
    PintaFondo(this, ColorBgr(ColorForma1));
    // The sheet is a QObject child of this dialog, which destroys it; it needs no delete here.
    Hoja = new HojaAjuste(this, mermas);
    resize(960, 620);
}

void FormaHojaAjuste::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void FormaHojaAjuste::FormActivate() { Hoja->FormActivate(); }
