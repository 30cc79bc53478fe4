/*
 * Fills a work table with the chosen articles, lets the user type the counted stock over it and
 * writes the result to Inventario. BitCargarClick builds the sheet and its starting value,
 * FijaExistencia stores each figure typed, and BitAceptaClick works out the final value, asks, and
 * applies the sheet. BitImprimeClick then hands the same sheet to the report and closes the
 * dialog. The work table is the state they all share: the figures are stored in it as text, and
 * every total is worked out from that text.
 */
#include "inventory/tfajustesdeinventario.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/hojastock.h"
#include "inventory/modeloeditable.h"
#include "inventory/seleccionstock.h"
#include "inventory/teclasforma.h"
#include "inventory/tfqrajustainvent.h"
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

namespace tfajustesdeinventario_detail {

// Every column is text, figures included, so amounts go in through TextoNumero or FormateaNumero
// and come out through NumeroTexto. CostoAct is kept for the totals only and has no grid column.
const char* const kDefinicion =
    "Codigo  :C:20:0:Nombre  :C:60:0:CostoAct:C:15:0:ExistAct:C:15:0:NewExist:C:15:0:";
// These are grid positions, not work table columns: they must follow the order of the field list
// given to ModeloEditable in the constructor.
enum Columna { ColCodigo = 0, ColNombre, ColExistAct, ColNewExist };
const QString kTodasMarcas = QStringLiteral("** Todas las Marcas **");

// What a row is worth: cost by stock, each read with the amounts' decimals.
double Valor(const QString& costo, const QString& existencia)
{
    return NumeroTexto(costo, nDecimales) * NumeroTexto(existencia, nDecimales);
}

// Rounds to cents before the separators go in: 1234.567 becomes 123457 / 100 = 1234.57. Halves
// round away from zero, also for a negative adjustment.
QString Monto(double v)
{
    return FormateaMiles(TextoNumero(std::round(v * 100) / 100));
}

}  // namespace tfajustesdeinventario_detail

TFAjustesDeInventario::TFAjustesDeInventario(QWidget* parent) : QDialog(parent)
{
    using namespace tfajustesdeinventario_detail;
    setObjectName(QStringLiteral("FAjustesDeInventario"));
    setWindowTitle(QStringLiteral("Ajustes de Inventario"));
    PintaFondo(this, ColorBgr(ColorForma1));
    // The sheet has to exist before the grid model further down, which is built on Hoja().
    hoja_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicion), QStringLiteral("Codigo"));

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ArmaRubroFamilia(this, this, g);
    std::tie(EdMarcas, SpMarcas, StDspMarcas) =
        FilaCodigo(this, g, 2, QStringLiteral("Marca:"), {"EdMarcas", "SpMarcas", "StDspMarcas"}, 15,
                   QStringLiteral("Selecciona Marcas"), kTodasMarcas);
    ArmaResponsable(this, this, g, 3, QStringLiteral("Responsable:"));
    ArmaCargar(this, g);
    g->setColumnStretch(5, 1);
    raiz->addLayout(g);

    DBGrid1 = GrillaHoja(this, raiz);

    auto* valores = new QGridLayout;
    // The label goes in by reference, so each call both lays out a row and sets the member that
    // the totals are later written to.
    const auto valor = [&](int f, const char* titulo, QLabel*& l, const char* nombre) {
        valores->addWidget(new QLabel(QString::fromLatin1(titulo), this), f, 0);
        l = PanelControl(this, nombre, 140, QStringLiteral("0"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valores->addWidget(l, f, 1);
    };
    valor(0, "Valor Inicial Inventario:", LbInvInicio, "LbInvInicio");
    valor(1, "Valor Final Inventario:", LbInvFinal, "LbInvFinal");
    valor(2, "Valor Ajuste:", LbAjuste, "LbAjuste");
    valores->setColumnStretch(2, 1);
    auto* pie = new QHBoxLayout;
    pie->addLayout(valores, 1);
    std::tie(BitImprime, BitAcepta, BitAbandona) = BotonesAjuste(this);
    for (QPushButton* b : {BitImprime, BitAcepta, BitAbandona})
        pie->addWidget(b, 0, Qt::AlignBottom);
    raiz->addLayout(pie);

    const QColor gris(210, 227, 227);
    // Only NewExist accepts typing, and what is typed goes to FijaExistencia instead of straight
    // into the table. The last function paints the other columns grey, so the user sees which one
    // can be changed.
    Modelo = new ModeloEditable(
        Hoja(),
        {{QStringLiteral("Codigo"), QStringLiteral("Codigo")},
         {QStringLiteral("Nombre"), QStringLiteral("Descripcion")},
         {QStringLiteral("ExistAct"), QStringLiteral("Existencia")},
         {QStringLiteral("NewExist"), QStringLiteral("E.Ajustada")}},
        this, [](int, int columna) { return columna == ColNewExist; },
        [this](int fila, int, const QString& texto) { FijaExistencia(fila, texto); },
        [gris](int, int columna) { return columna == ColNewExist ? QColor() : gris; });
    Modelo->AlineaDerecha({ColExistAct, ColNewExist});
    Modelo->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(ColCodigo, 100);
    DBGrid1->setColumnWidth(ColNombre, 300);
    FilasDeUnaLinea(DBGrid1);

    AlPulsar(BitCargar, this, &TFAjustesDeInventario::BitCargarClick);
    AlPulsar(BitAcepta, this, &TFAjustesDeInventario::BitAceptaClick);
    AlPulsar(BitImprime, this, &TFAjustesDeInventario::BitImprimeClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpMarcas, &QToolButton::clicked, this, [this] {
        EjecutaProtegido([this] { EligeDeTabla(QStringLiteral("Marcas"), 1, EdMarcas, StDspMarcas); });
        EdMarcas->setFocus();
    });
    // The function keys go through click(), which does nothing while a button is disabled, so a
    // key never does more than its button. True means the key has been dealt with here.
    auto* teclas = new TeclasForma(this, [this](QWidget*, int tecla) {
        switch (tecla) {
        case Qt::Key_Escape: reject(); return true;
        case Qt::Key_F7: SpRubro->click(); return true;
        case Qt::Key_F8: SpFamilia->click(); return true;
        case Qt::Key_F9: SpMarcas->click(); return true;
        default: return false;
        }
    });
    teclas->Vigila({EdRubro, EdFamilia, EdMarcas, EdResponzable});
    resize(820, 600);
}

void TFAjustesDeInventario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFAjustesDeInventario::FormActivate() { EsperaCarga(); }

// Loading again replaces the sheet: total, row count and rows are emptied first, otherwise a
// second load would add to the first. The inserts share one transaction on the temporary tables,
// confirmed after the last article.
void TFAjustesDeInventario::BitCargarClick()
{
    using namespace tfajustesdeinventario_detail;
    valorInicial_ = 0;
    filas_ = 0;
    hoja_->Vacia();
    TTable& h = Hoja();
    {
        TransaccionDatos t(PathTemporal);
        const QString marca = EdMarcas->text().trimmed();
        RecorreArticulosSeleccion(EdRubro->text().trimmed(), EdFamilia->text().trimmed(), marca, [&](TTable& a) {
            // Cost and stock are turned into text once, and the same text serves the row and the
            // starting total. BitAceptaClick reads that text back, so an untouched sheet gives an
            // adjustment of 0.
            const QString costo = TextoNumero(a.FieldByName(QStringLiteral("CostoAct")).AsFloat());
            const QString existencia = TextoNumero(a.FieldByName(QStringLiteral("ExistAct")).AsFloat());
            EscribeFila(h, true, [&] {
                h.FieldByName(QStringLiteral("Codigo")) = a.FieldByName(QStringLiteral("Codigo")).AsString();
                h.FieldByName(QStringLiteral("Nombre")) = NombreHojaArticulo(a);
                h.FieldByName(QStringLiteral("CostoAct")) = costo;
                h.FieldByName(QStringLiteral("ExistAct")) = existencia;
                // The counted stock starts equal to the current one: a row the user leaves alone
                // keeps its stock.
                h.FieldByName(QStringLiteral("NewExist")) = existencia;
            });
            valorInicial_ += Valor(costo, existencia);
            ++filas_;
        });
        t.Confirma();
    }
    MuestraDesdeInicio(h, Modelo);
    LbInvInicio->setText(Monto(valorInicial_));
    // With no articles there is nothing to type, so the focus goes to the way out instead of the
    // grid.
    if (filas_ == 0) {
        BitAbandona->setFocus();
        return;
    }
    BitAcepta->setEnabled(true);
    EntraEnGrilla(DBGrid1, Modelo, ColNewExist);
}

// Moves the table to the edited grid row first, because EscribeFila works on the current row; then
// goes on to the same column of the next row. The totals are not touched here, only when the user
// accepts.
void TFAjustesDeInventario::FijaExistencia(int fila, const QString& texto)
{
    TTable& h = Hoja();
    Modelo->IrAFila(fila);
    EscribeFila(h, false, [&] { h.FieldByName(QStringLiteral("NewExist")) = FormateaNumero(texto, 4); });
    PasaAFilaSiguiente(DBGrid1, Modelo, fila, tfajustesdeinventario_detail::ColNewExist);
}

void TFAjustesDeInventario::BitAceptaClick()
{
    using namespace tfajustesdeinventario_detail;
    TTable& h = Hoja();
    // Adds up the whole sheet again with the counted stock. An article costing 1000 that goes from
    // 10 to 8 units counts 10000 before and 8000 after, an adjustment of -2000.
    double valorFinal = 0;
    for (h.First(); !h.Eof(); h.Next())
        valorFinal += Valor(h.FieldByName(QStringLiteral("CostoAct")).AsString(),
                            h.FieldByName(QStringLiteral("NewExist")).AsString());
    LbInvFinal->setText(Monto(valorFinal));
    LbAjuste->setText(Monto(valorFinal - valorInicial_));
    const QString s = QStringLiteral("\n\r");
    const QString pregunta = QStringLiteral("Valor Inicial Inventario: ") + AlineaTexto(LbInvInicio->text(), QStringLiteral("D"), 12) +
                             s + QStringLiteral("Valor Final   Inventario: ") +
                             AlineaTexto(LbInvFinal->text(), QStringLiteral("D"), 12) + s +
                             QStringLiteral("Valor Ajuste                 : ") +
                             AlineaTexto(LbAjuste->text(), QStringLiteral("D"), 12) + s + s +
                             QStringLiteral("Cambia valores ajustados al inventario fisico...?");
    // No is the default button, and any answer but Ok returns before Inventario is touched. The
    // sheet keeps what was typed, so the user can correct it and accept again.
    if (Mensajes::Muestra(pregunta, {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok, Mensajes::No) !=
        Mensajes::Ok)
        return;
    CursorPropio articulos(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    // The function reads the sheet's current row and writes the article's, so both tables must
    // stand on the same code when it is called. A count of 12.3456 stays so in the sheet but
    // reaches the article as 12.34.
    AplicaHojaAInventario(h, articulos.tabla, [&](TTable& inv) {
        const double existencia = NumeroTexto(h.FieldByName(QStringLiteral("NewExist")).AsString(), 2);
        EscribeFila(inv, false, [&] {
            inv.FieldByName(QStringLiteral("ExistAct")).SetAsFloat(existencia);
            inv.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
        });
    });
    // Printing opens only once the stock is written, and accepting closes so that the same sheet
    // is not applied twice. A new load with articles enables it again.
    BitImprime->setEnabled(true);
    BitAcepta->setEnabled(false);
    ResultadoOk = 1;
    Mensajes::Informa(QStringLiteral("Operacion finalizada con exito."));
    BitImprime->setFocus();
}

void TFAjustesDeInventario::BitImprimeClick()
{
    PasaSeleccionAlInforme();
    Parametro4 = StDspMarcas->text();
    // The sheet is passed through the global TablaActual. The inner block destroys the report
    // before the pointer is cleared, and clearing it matters because accept() ends the dialog that
    // owns the table.
    TablaActual = &Hoja();
    BitImprime->setEnabled(false);
    {
        TFQrAjustaInvent informe;
        informe.MuestraVistaPrevia(this);
    }
    TablaActual = nullptr;
    accept();
}
