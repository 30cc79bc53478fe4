/*
 * Builds and runs the dialog that edits a menu's header, its lines and the printers its order slip
 * goes to, while PlantillaReceta keeps the working lines and the edit mode. The constructor
 * configures that template first, then lays the controls on its page and hands it callbacks for
 * loading, picking and clicking lines. CargaCabecera and GrabaCabecera move the header between
 * TMenuDia and the controls. CalculaValor refreshes cost and margin after a load or a new line,
 * and GrabaCabecera stores the cost as that label shows it.
 */
#include "inventory/tfmntmenudia.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/camposeditor.h"
#include "inventory/plantillareceta.h"
#include "inventory/teclasforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tfmntmenudia_detail {

// Layout of the working lines. The fields named in columnasLineas and those filled by
// CargaProducto must exist here under the same names.
const char* const kDefinicion =
    "Codigo     :C:15:0:CodArt     :C:20:0:Nombre     :C:50:0:Cantidad   :C:15:0:Unidad     :C:10:0:"
    "Impresora  :C:08:0:Costo      :C:15:0:TipoPlato  :C:01:0:Imprime    :C:01:0:";
// Fallback captions: entry i is used when Impres(i+1) is blank, or when the parameter table is
// closed or empty.
const char* const kCaptions[] = {"Meson",      "Cosina",     "Cosina (2)", "Cosina (3)",
                                 "Cosina (4)", "Cosina (5)", "Cosina (6)"};
// Flag fields of TMenuDia, index for index with ChImpresora: ChImpresora3 is entry 2, Cocina2.
// Loading and saving both go through this array, so a new order would tie stored flags to other
// boxes.
const char* const kRutas[] = {"Meson", "Cocina", "Cocina2", "Cocina3", "Cocina4", "Cocina5", "Cocina6"};

// The print flag of a line, drawn as a tick.
class DelegadoMarca : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        // Anything but exactly "1", a blank included, counts as unmarked.
        const bool marcada = i.data().toString() == u"1";
        // The base class has just filled in the text, so it is cleared for both states and neither
        // 1 nor 0 shows beside the tick.
        o->text.clear();
        if (marcada) {
            o->features |= QStyleOptionViewItem::HasDecoration;
            // Without a widget there is no style to ask for the icon, hence the empty one.
            o->icon = o->widget ? o->widget->style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon();
            o->decorationAlignment = Qt::AlignCenter;
        }
    }
};

}  // namespace tfmntmenudia_detail

TFMntMenuDia::TFMntMenuDia(QWidget* parent) : QDialog(parent)
{
    using namespace tfmntmenudia_detail;
    setObjectName(QStringLiteral("FMntMenuDia"));
    setWindowTitle(QStringLiteral("Mantencion de Menus"));
    PintaFondo(this, ColorBgr(ColorForma1));

    PlantillaReceta::Config config;
    config.cabecera = &Dt1->TMenuDia;
    config.tablaLineas = Dt1->TDetMenuDia.TableName;
    config.definicion = QString::fromLatin1(kDefinicion);
    config.columnasLineas = {{QStringLiteral("CodArt"), QStringLiteral("Codigo ")},
                             {QStringLiteral("Nombre"), QStringLiteral("Nombre ")},
                             {QStringLiteral("Cantidad"), QStringLiteral("Cantidad ")},
                             {QStringLiteral("Unidad"), QStringLiteral("Tipo")},
                             {QStringLiteral("Imprime"), QStringLiteral("Im")}};
    config.camposLinea = {{QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                          {QStringLiteral("Unidad"), QStringLiteral("Unidad")},
                          {QStringLiteral("Imprime"), QStringLiteral("Imprime")},
                          {QStringLiteral("CodBarra"), QStringLiteral("TipoPlato")}};
    config.soloDigitos = false;
    config.pideBodega = false;
    config.conEleccion = false;
    config.modoPicker = QStringLiteral("P");
    config.modoF1 = QStringLiteral("P");
    config.parametro2 = QStringLiteral("Compras");
    Plantilla = new PlantillaReceta(this, config);
    Plantilla->BitAgrega2->setText(QStringLiteral("Buscar"));

    QVBoxLayout* v = Plantilla->HojaEditor(this, QStringLiteral("Recetas"));
    QWidget* hoja = v->parentWidget();
    auto* g = new QGridLayout;
    FilasCodigoNombre(g, hoja, EdCodigo, EdNombre, 50, 3);
    EdCodigo->setToolTip(QStringLiteral("Ej. --> 001"));
    g->addWidget(new QLabel(QStringLiteral("Precio:"), hoja), 2, 0);
    EdPrecio = EditControl(hoja, "EdPrecio", 12, true);
    g->addWidget(EdPrecio, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Costo:"), hoja), 3, 0);
    StCosto = PanelControl(hoja, "StCosto");
    StCosto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(StCosto, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Margen:"), hoja), 3, 2);
    StMargen = PanelControl(hoja, "StMargen", 150);
    g->addWidget(StMargen, 3, 3);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    auto* caja = new QGroupBox(QStringLiteral("Imp. Comanda en:"), hoja);
    auto* ci = new QGridLayout(caja);
    TTable& p = Dt1->TPGenerales;
    if (p.Active())
        p.First();
    // Seven boxes in rows of four: i = 5 reads Impres6 and lands in row 1, column 1.
    for (int i = 0; i < 7; ++i) {
        const QString nombre =
            p.Active() && !p.IsEmpty() ? CampoTexto(p, QStringLiteral("Impres%1").arg(i + 1)).trimmed() : QString();
        ChImpresora[i] = new QCheckBox(nombre.isEmpty() ? QString::fromLatin1(kCaptions[i]) : nombre, caja);
        ChImpresora[i]->setObjectName(QStringLiteral("ChImpresora%1").arg(i + 1));
        ci->addWidget(ChImpresora[i], i / 4, i % 4);
    }
    v->addWidget(caja);
    QHBoxLayout* pie = Plantilla->Lineas(v, hoja);
    // Column 4 is Imprime, the fifth entry of columnasLineas; if that list is reordered, this
    // index and the width below must follow.
    Plantilla->DBGridLineas->setItemDelegateForColumn(4, new DelegadoMarca(Plantilla->DBGridLineas));
    Plantilla->DBGridLineas->setColumnWidth(4, 30);
    pie->addStretch();
    Plantilla->BotonesLineas(pie);

    Plantilla->Enlaza(this);
    Plantilla->despuesDeCargar = [this] { CalculaValor(); };
    Plantilla->cargaLinea = [this](const QString& c, const QString& q, const QString& u) {
        return CargaProducto(c, q, u);
    };
    Plantilla->clicLinea = [this] { ClicLinea(); };
    AlSalirEditable(EdPrecio, this, [this] { EdPrecioExit(); });
    // Return is handled only in the price field. It leads to the accept button, or back to the
    // code while that is still blank.
    auto* teclas = new TeclasForma(this, [this](QWidget* c, int t) {
        if (c != EdPrecio || (t != Qt::Key_Return && t != Qt::Key_Enter))
            return false;
        if (EdCodigo->text().trimmed().isEmpty()) {
            Mensajes::Aviso(QStringLiteral("Codigo de producto compuesto debe ser ingresado."));
            EdCodigo->setFocus();
        } else {
            Plantilla->BitAcepta->setFocus();
        }
        return true;
    });
    teclas->Vigila({EdCodigo, EdNombre, EdPrecio});

    Timer1 = TimerForma(this, [this] { Timer1Timer(); });

    resize(920, 620);
    setFixedSize(size());
}

TFMntMenuDia::~TFMntMenuDia() = default;

void TFMntMenuDia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// A zero or negative IntervaloRefresco falls back to 1000 ms; Qt would otherwise fire a
// zero-interval timer on every pass of the event loop.
void TFMntMenuDia::FormActivate()
{
    Plantilla->FormActivate();
    Timer1->start(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
}

// Opens or locks the header for editing. The code field is not locked here; it only loses its
// style sheet when editing ends. A new menu starts at the code, an existing one at the name.
void TFMntMenuDia::Estado(bool editando, bool agrega)
{
    for (QLineEdit* e : {EdNombre, EdPrecio})
        e->setReadOnly(!editando);
    for (QCheckBox* c : ChImpresora)
        c->setEnabled(editando);
    if (!editando)
        EdCodigo->setStyleSheet(QString());
    if (editando)
        (agrega ? EdCodigo : EdNombre)->setFocus();
}

// With the table closed or empty every text comes back blank, so the fields hold no old menu and
// all seven printer boxes are unticked.
void TFMntMenuDia::CargaCabecera()
{
    using namespace tfmntmenudia_detail;
    TTable& c = Dt1->TMenuDia;
    const bool hay = c.Active() && !c.IsEmpty();
    const auto texto = [&](const char* campo) { return hay ? CampoTexto(c, QString::fromLatin1(campo)) : QString(); };
    EdCodigo->setText(texto("Codigo"));
    EdNombre->setText(texto("Nombre"));
    EdPrecio->setText(FormateaMiles(FormateaNumero(texto("Precio"), 0)));
    for (int i = 0; i < 7; ++i)
        ChImpresora[i]->setChecked(texto(kRutas[i]) == u"1");
}

void TFMntMenuDia::LimpiaCabecera()
{
    // The routing stays that of the menu shown.
    EdNombre->clear();
    EdPrecio->setText(QStringLiteral("0"));
}

// Only assigns fields: the record must already be in insert or edit state, and the caller has to
// post it. The same values are written whatever inserta says.
void TFMntMenuDia::GrabaCabecera(bool inserta)
{
    using namespace tfmntmenudia_detail;
    TTable& c = Dt1->TMenuDia;
    c.FieldByName(QStringLiteral("Codigo")) = EdCodigo->text().trimmed();
    c.FieldByName(QStringLiteral("Tipo")) = QStringLiteral("R");
    c.FieldByName(QStringLiteral("Nombre")) = EdNombre->text();
    c.FieldByName(QStringLiteral("Precio")) = NumeroTexto(EdPrecio->text(), 0);
    for (int i = 0; i < 7; ++i)
        c.FieldByName(QString::fromLatin1(kRutas[i])) = ChImpresora[i]->isChecked() ? QStringLiteral("1")
                                                                                    : QStringLiteral("0");
    // Taken from the label, so CalculaValor must have run since the last change of lines.
    c.FieldByName(QStringLiteral("Costo")) = NumeroTexto(StCosto->text(), nDecimales);
    c.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
}

// Adds a sale product as a line, or returns false and adds nothing when the code is empty or not
// found.
bool TFMntMenuDia::CargaProducto(const QString& codigo, const QString& cantidad, const QString& unidad)
{
    // The search runs on a cursor of its own, which leaves the position of Dt1->TCompuesto alone.
    CursorPropio prod(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
    if (codigo.isEmpty() || !prod.tabla.FindKey({codigo}))
        return false;
    const QString nombre = prod.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    const QString precio = FormateaNumero(prod.tabla.FieldByName(QStringLiteral("Precio")).AsString(), 3);
    Plantilla->SumaLinea(codigo, LeeCantidad(cantidad), [&](TTable& w) {
        w.FieldByName(QStringLiteral("Nombre")) = nombre;
        // The product's sale price goes into the line's Costo, so the sum in CalculaValor is one
        // of prices.
        w.FieldByName(QStringLiteral("Costo")) = precio;
        w.FieldByName(QStringLiteral("Unidad")) = unidad;
        w.FieldByName(QStringLiteral("Imprime")) = QStringLiteral("1");
    });
    CalculaValor();
    return true;
}

// Example: lines worth 6500 on a price of 10000 leave a margin of 3500, shown with 35%. A price of
// zero is possible, since LimpiaCabecera sets it, hence DivideSeguro.
void TFMntMenuDia::CalculaValor()
{
    const double valor = CalculaCostoReceta(Plantilla->Trabajo());
    // The cast drops the decimals, 6500.75 becoming 6500, and the margin is then worked out from
    // this shown figure.
    StCosto->setText(FormateaMiles(QString::number(qint64(valor))));
    TTable& c = Dt1->TMenuDia;
    // While editing, the price typed counts; otherwise the one stored in the current menu does.
    const bool guardado = !Plantilla->Editando() && c.Active() && !c.IsEmpty();
    const double precio = guardado ? NumeroTexto(FormateaNumero(CampoTexto(c, QStringLiteral("Precio")), nDecimales),
                                                 nDecimales)
                                   : NumeroTexto(EdPrecio->text(), nDecimales);
    const double margen = precio - NumeroTexto(StCosto->text(), nDecimales);
    // On the price, not on the cost.
    const double porc = DivideSeguro(margen * 100, precio);
    StMargen->setText(FormateaMiles(TextoNumero(margen)) + QStringLiteral("  (") +
                      FormateaNumero(TextoNumero(porc), nDecimales) + QStringLiteral("%)"));
}

// Flips the flag of the working table's current row. Outside "Modifica" a click changes nothing,
// and any value other than "1" turns into "1".
void TFMntMenuDia::ClicLinea()
{
    if (Plantilla->Modo() != u"Modifica")
        return;
    TTable& w = Plantilla->Trabajo();
    if (w.IsEmpty())
        return;
    EscribeFila(w, false, [&] {
        w.FieldByName(QStringLiteral("Imprime")) =
            w.FieldByName(QStringLiteral("Imprime")).AsString() == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    });
    // The model is reset to show the new flag, and the current row has to be brought back into
    // view afterwards.
    Plantilla->ModeloLineas->Reinicia();
    Plantilla->ModeloLineas->MuestraActual();
}

void TFMntMenuDia::EdPrecioExit()
{
    EdPrecio->setText(FormateaMiles(FormateaNumero(EdPrecio->text(), 0)));
    Plantilla->DBGridLineas->setFocus();
}

// The interval is read again at each tick, so a changed setting takes effect without reopening the
// dialog.
void TFMntMenuDia::Timer1Timer()
{
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    Plantilla->RefrescaCabecera();
}
