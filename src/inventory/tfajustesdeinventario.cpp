#include "inventory/tfajustesdeinventario.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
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

const char* const kDefinicion =
    "Codigo  :C:20:0:Nombre  :C:60:0:CostoAct:C:15:0:ExistAct:C:15:0:NewExist:C:15:0:";
enum Columna { ColCodigo = 0, ColNombre, ColExistAct, ColNewExist };
const QString kTodasMarcas = QStringLiteral("** Todas las Marcas **");

QLineEdit* Edit(QWidget* padre, const char* nombre, int largo, int ancho)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    e->setMaximumWidth(ancho);
    return e;
}

// What a row is worth: cost by stock, each read with the amounts' decimals.
double Valor(const QString& costo, const QString& existencia)
{
    return NumeroTexto(costo, nDecimales) * NumeroTexto(existencia, nDecimales);
}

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
    hoja_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicion), QStringLiteral("Codigo"));

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Rubro:"), this), 0, 0);
    EdRubro = Edit(this, "EdRubro", 15, 90);
    g->addWidget(EdRubro, 0, 1);
    SpRubro = LupaControl(this, "SpRubro", QStringLiteral("Selecciona Rubro"));
    g->addWidget(SpRubro, 0, 2);
    StDspRubro = PanelControl(this, "StDspRubro", 220, kTodosRubros);
    g->addWidget(StDspRubro, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Familia:"), this), 1, 0);
    EdFamilia = Edit(this, "EdFamilia", 15, 90);
    g->addWidget(EdFamilia, 1, 1);
    SpFamilia = LupaControl(this, "SpFamilia", QStringLiteral("Selecciona Familia"));
    g->addWidget(SpFamilia, 1, 2);
    StDspFamilia = PanelControl(this, "StDspFamilia", 220, kTodasFamilias);
    g->addWidget(StDspFamilia, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Marca:"), this), 2, 0);
    EdMarcas = Edit(this, "EdMarcas", 15, 90);
    g->addWidget(EdMarcas, 2, 1);
    SpMarcas = LupaControl(this, "SpMarcas", QStringLiteral("Selecciona Marcas"));
    g->addWidget(SpMarcas, 2, 2);
    StDspMarcas = PanelControl(this, "StDspMarcas", 220, kTodasMarcas);
    g->addWidget(StDspMarcas, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Responsable:"), this), 3, 0);
    EdResponzable = Edit(this, "EdResponzable", 40, 300);
    g->addWidget(EdResponzable, 3, 1, 1, 3);
    BitCargar = BotonControl(this, "BitCargar", QStringLiteral("&Cargar"),
                      QStringLiteral("Presione para cargar datos seleccionados"));
    g->addWidget(BitCargar, 0, 4, 2, 1);
    g->setColumnStretch(5, 1);
    raiz->addLayout(g);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    raiz->addWidget(DBGrid1, 1);

    auto* valores = new QGridLayout;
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
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("&Imprime"), QStringLiteral("Imprime plantilla de definicion"));
    BitAcepta = BotonControl(this, "BitAcepta", QStringLiteral("Aceptar"), QStringLiteral("Procesa los cambios al inventario"));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("A&bandona"), QStringLiteral("Abandona sin actualizar"));
    for (QPushButton* b : {BitImprime, BitAcepta, BitAbandona})
        pie->addWidget(b, 0, Qt::AlignBottom);
    raiz->addLayout(pie);

    const QColor gris(210, 227, 227);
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
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);

    AlPulsar(BitCargar, this, &TFAjustesDeInventario::BitCargarClick);
    AlPulsar(BitAcepta, this, &TFAjustesDeInventario::BitAceptaClick);
    AlPulsar(BitImprime, this, &TFAjustesDeInventario::BitImprimeClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpRubro, &QToolButton::clicked, this, [this] {
        EjecutaProtegido([this] { EligeDeTabla(QStringLiteral("Rubros"), 0, EdRubro, StDspRubro); });
        EdRubro->setFocus();
    });
    connect(SpFamilia, &QToolButton::clicked, this, [this] {
        EjecutaProtegido([this] { EligeDeTabla(QStringLiteral("Familias"), 0, EdFamilia, StDspFamilia); });
        EdFamilia->setFocus();
    });
    connect(SpMarcas, &QToolButton::clicked, this, [this] {
        EjecutaProtegido([this] { EligeDeTabla(QStringLiteral("Marcas"), 1, EdMarcas, StDspMarcas); });
        EdMarcas->setFocus();
    });
    for (QLineEdit* e : {EdRubro, EdResponzable})
        connect(e, &QLineEdit::editingFinished, this,
                [this] { EjecutaProtegido([this] { ValidaRubroSeleccion(EdRubro, StDspRubro); }); });
    connect(EdFamilia, &QLineEdit::editingFinished, this,
            [this] { EjecutaProtegido([this] { ValidaFamiliaSeleccion(EdFamilia, StDspFamilia); }); });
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

TFAjustesDeInventario::~TFAjustesDeInventario()
{
    delete Modelo;
    Modelo = nullptr;
}

TTable& TFAjustesDeInventario::Hoja() { return hoja_->tabla; }

void TFAjustesDeInventario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFAjustesDeInventario::FormActivate()
{
    BitAcepta->setEnabled(false);
    BitImprime->setEnabled(false);
    DBGrid1->setEnabled(false);
    EdRubro->setFocus();
}

void TFAjustesDeInventario::BitCargarClick()
{
    using namespace tfajustesdeinventario_detail;
    valorInicial_ = 0;
    filas_ = 0;
    hoja_->Vacia();
    const QString rubro = EdRubro->text().trimmed(), familia = EdFamilia->text().trimmed(),
                  marca = EdMarcas->text().trimmed();
    // By category when one is chosen: its index range, not the whole file.
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"),
                     rubro.isEmpty() ? QStringLiteral("Codigo") : QStringLiteral("Rubro"));
    TTable& a = inv.tabla;
    if (!rubro.isEmpty())
        a.SetRange({rubro});
    TTable& h = Hoja();
    {
        TransaccionDatos t(PathTemporal);
        for (a.First(); !a.Eof(); a.Next()) {
            if ((!familia.isEmpty() && CampoTexto(a, QStringLiteral("Familia")) != familia) ||
                (!marca.isEmpty() && CampoTexto(a, QStringLiteral("Marca")) != marca))
                continue;
            const QString costo = TextoNumero(a.FieldByName(QStringLiteral("CostoAct")).AsFloat());
            const QString existencia = TextoNumero(a.FieldByName(QStringLiteral("ExistAct")).AsFloat());
            EscribeFila(h, true, [&] {
                h.FieldByName(QStringLiteral("Codigo")) = a.FieldByName(QStringLiteral("Codigo")).AsString();
                h.FieldByName(QStringLiteral("Nombre")) = NombreHojaArticulo(a);
                h.FieldByName(QStringLiteral("CostoAct")) = costo;
                h.FieldByName(QStringLiteral("ExistAct")) = existencia;
                h.FieldByName(QStringLiteral("NewExist")) = existencia;
            });
            valorInicial_ += Valor(costo, existencia);
            ++filas_;
        }
        t.Confirma();
    }
    h.First();
    Modelo->Reinicia();
    Modelo->MuestraActual();
    LbInvInicio->setText(Monto(valorInicial_));
    if (filas_ == 0) {
        BitAbandona->setFocus();
        return;
    }
    BitAcepta->setEnabled(true);
    DBGrid1->setEnabled(true);
    DBGrid1->setFocus();
    DBGrid1->setCurrentIndex(Modelo->index(0, ColNewExist));
}

void TFAjustesDeInventario::FijaExistencia(int fila, const QString& texto)
{
    TTable& h = Hoja();
    Modelo->IrAFila(fila);
    EscribeFila(h, false, [&] { h.FieldByName(QStringLiteral("NewExist")) = FormateaNumero(texto, 4); });
    Modelo->Refresca();
    if (fila + 1 < Modelo->rowCount())
        DBGrid1->setCurrentIndex(Modelo->index(fila + 1, tfajustesdeinventario_detail::ColNewExist));
}

void TFAjustesDeInventario::BitAceptaClick()
{
    using namespace tfajustesdeinventario_detail;
    TTable& h = Hoja();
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
    if (Mensajes::Muestra(pregunta, {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok, Mensajes::No) !=
        Mensajes::Ok)
        return;
    QStringList faltan;
    {
        TransaccionDatos transaccion(PathDatos);
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        for (h.First(); !h.Eof(); h.Next()) {
            const QString codigo = h.FieldByName(QStringLiteral("Codigo")).AsString();
            if (!inv.tabla.FindKey({codigo})) {
                faltan << codigo + QStringLiteral(", No encontrado en archivo de inventario");
                continue;
            }
            const double existencia = NumeroTexto(h.FieldByName(QStringLiteral("NewExist")).AsString(), 2);
            EscribeFila(inv.tabla, false, [&] {
                inv.tabla.FieldByName(QStringLiteral("ExistAct")).SetAsFloat(existencia);
                inv.tabla.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
            });
        }
        transaccion.Confirma();
    }
    Dt1->TInventario.Refresh();
    for (const QString& f : std::as_const(faltan))
        Mensajes::Aviso(f);
    BitImprime->setEnabled(true);
    BitAcepta->setEnabled(false);
    ResultadoOk = 1;
    Mensajes::Informa(QStringLiteral("Operacion finalizada con exito."));
    BitImprime->setFocus();
}

void TFAjustesDeInventario::BitImprimeClick()
{
    Parametro2 = StDspRubro->text();
    Parametro3 = StDspFamilia->text();
    Parametro4 = StDspMarcas->text();
    Parametro5 = EdResponzable->text();
    TablaActual = &Hoja();
    BitImprime->setEnabled(false);
    {
        TFQrAjustaInvent informe;
        informe.MuestraVistaPrevia(this);
    }
    TablaActual = nullptr;
    accept();
}
