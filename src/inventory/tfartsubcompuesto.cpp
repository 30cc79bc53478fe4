#include "inventory/tfartsubcompuesto.h"

#include "core/campocodigo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "inventory/plantillareceta.h"
#include "inventory/teclasforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfartsubcompuesto_detail {

// Wide enough for what DSubCompuesto holds.
const char* const kDefinicion =
    "Codigo     :C:15:0:CodArt     :C:20:0:Nombre     :C:50:0:Cantidad   :C:15:0:Unidad     :C:10:0:"
    "Impresora  :C:08:0:Costo      :C:06:0:ExistAct   :C:06:0:Imprime    :C:01:0:";

}  // namespace tfartsubcompuesto_detail

TFArtSubCompuesto::TFArtSubCompuesto(QWidget* parent) : QDialog(parent)
{
    using namespace tfartsubcompuesto_detail;
    setObjectName(QStringLiteral("FArtSubCompuesto"));
    setWindowTitle(QStringLiteral("Mantencion de Sub-Recetas"));
    PintaFondo(this, ColorBgr(ColorForma1));

    PlantillaReceta::Config config;
    config.cabecera = &Dt1->TSubCompuesto;
    config.tablaLineas = QStringLiteral("DSubCompuesto");
    config.definicion = QString::fromLatin1(kDefinicion);
    config.columnasLineas = {{QStringLiteral("CodArt"), QStringLiteral("Codigo ")},
                             {QStringLiteral("Nombre"), QStringLiteral("Nombre ")},
                             {QStringLiteral("Cantidad"), QStringLiteral("Cantidad ")},
                             {QStringLiteral("Unidad"), QStringLiteral("Unidad")}};
    config.camposLinea = {{QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                          {QStringLiteral("Unidad"), QStringLiteral("Unidad")},
                          {QStringLiteral("Imprime"), QStringLiteral("Imprime")}};
    config.soloDigitos = false;
    config.pideBodega = false;
    config.modoEleccion = QStringLiteral("S");
    config.modoF1 = QStringLiteral("M");
    Plantilla = new PlantillaReceta(this, config);

    auto* raiz = new QHBoxLayout(this);
    raiz->addWidget(Plantilla->PanelNavegacion(this));

    auto* paginas = new QTabWidget(this);
    auto* hoja = new QWidget(paginas);
    paginas->addTab(hoja, QStringLiteral("Sub-Recetas"));
    auto* v = new QVBoxLayout(hoja);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Codigo:"), hoja), 0, 0);
    EdCodigo = new QLineEdit(hoja);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(15);
    g->addWidget(EdCodigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripcion:"), hoja), 1, 0);
    EdNombre = new QLineEdit(hoja);
    EdNombre->setObjectName(QStringLiteral("EdNombre"));
    EdNombre->setMaxLength(50);
    g->addWidget(EdNombre, 1, 1, 1, 3);
    const CampoCodigo rubro = FilaCampoCodigo(g, 2, hoja, QStringLiteral("Rubro:"), "Rubro",
                                              QStringLiteral("Selecciona Rubro"), 180);
    EdRubro = rubro.codigo, SpRubro = rubro.lupa, StRubro = rubro.nombre;
    const CampoCodigo familia = FilaCampoCodigo(g, 3, hoja, QStringLiteral("Familia:"), "Familia",
                                                QStringLiteral("Selecciona Familia"), 180);
    EdFamilia = familia.codigo, SpFamilia = familia.lupa, StFamilia = familia.nombre;
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addWidget(new QLabel(QStringLiteral("Producto compuesto por:"), hoja));
    v->addWidget(Plantilla->DBGridLineas, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Costo:"), hoja));
    StCosto = PanelControl(hoja, "StCosto", 100);
    StCosto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pie->addWidget(StCosto);
    pie->addStretch();
    pie->addWidget(Plantilla->BitAgrega2);
    pie->addWidget(Plantilla->BitElim2);
    pie->addWidget(Plantilla->BitAcepta);
    v->addLayout(pie);
    raiz->addWidget(paginas, 1);

    Plantilla->codigo = EdCodigo;
    Plantilla->cargaCabecera = [this] { CargaCabecera(); };
    Plantilla->limpiaCabecera = [this] { LimpiaCabecera(); };
    Plantilla->grabaCabecera = [this](bool inserta) { GrabaCabecera(inserta); };
    Plantilla->estado = [this](bool editando, bool agrega) { Estado(editando, agrega); };
    // The cost is shown when a sub-recipe is loaded, not as lines change.
    Plantilla->despuesDeCargar = [this] {
        if (!Plantilla->Editando())
            MuestraCosto();
    };
    Plantilla->cargaLinea = [this](const QString& c, const QString& q, const QString& u) {
        return CargaArticuloSub(c, q, u);
    };
    connect(Plantilla, &PlantillaReceta::cerrar, this, &QDialog::reject);

    AlPulsar(SpRubro, this, &TFArtSubCompuesto::SpRubroClick);
    AlPulsar(SpFamilia, this, &TFArtSubCompuesto::SpFamiliaClick);
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] {
        if (!EdCodigo->isReadOnly())
            EjecutaProtegido([this] { Plantilla->EdCodigoExit(); });
    });
    connect(EdRubro, &QLineEdit::editingFinished, this, [this] {
        if (!EdRubro->isReadOnly())
            EjecutaProtegido([this] { EdRubroExit(); });
    });
    connect(EdFamilia, &QLineEdit::editingFinished, this, [this] {
        if (!EdFamilia->isReadOnly())
            EjecutaProtegido([this] { EdFamiliaExit(); });
    });
    auto* teclas = new TeclasForma(this, [this](QWidget* c, int t) {
        if (c != EdRubro && c != EdFamilia)
            return false;
        if (t == Qt::Key_F6)
            SpRubroClick();
        else if (t == Qt::Key_F7)
            SpFamiliaClick();
        else
            return false;
        return true;
    });
    teclas->Vigila({EdCodigo, EdNombre, EdRubro, EdFamilia});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    resize(900, 600);
    setFixedSize(size());
}

TFArtSubCompuesto::~TFArtSubCompuesto() = default;

void TFArtSubCompuesto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFArtSubCompuesto::FormActivate()
{
    Plantilla->FormActivate();
    Timer1->start(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
}

void TFArtSubCompuesto::Estado(bool editando, bool agrega)
{
    for (QLineEdit* e : {EdNombre, EdRubro, EdFamilia})
        e->setReadOnly(!editando);
    SpRubro->setEnabled(editando);
    SpFamilia->setEnabled(editando);
    if (!editando)
        EdCodigo->setStyleSheet(QString());
    if (editando)
        (agrega ? EdCodigo : EdNombre)->setFocus();
}

void TFArtSubCompuesto::CargaCabecera()
{
    TTable& c = Dt1->TSubCompuesto;
    const bool hay = c.Active() && !c.IsEmpty();
    const auto texto = [&](const char* campo) { return hay ? CampoTexto(c, QString::fromLatin1(campo)) : QString(); };
    EdCodigo->setText(texto("Codigo"));
    EdNombre->setText(texto("Nombre"));
    EdRubro->setText(texto("Rubro"));
    EdFamilia->setText(texto("Familia"));
    StRubro->setText(hay ? BuscaNombreCodigo(texto("Rubro"), &Dt1->TRubros) : QStringLiteral("?"));
    StFamilia->setText(hay ? BuscaNombreCodigo(texto("Familia"), &Dt1->TFamilias) : QStringLiteral("?"));
}

void TFArtSubCompuesto::MuestraCosto()
{
    StCosto->setText(FormateaMiles(QString::number(qint64(CalculaCostoReceta(Plantilla->Trabajo())))));
}

void TFArtSubCompuesto::LimpiaCabecera()
{
    // Rubro and Familia stay those of the sub-recipe shown.
    EdNombre->clear();
}

void TFArtSubCompuesto::GrabaCabecera(bool inserta)
{
    TTable& c = Dt1->TSubCompuesto;
    c.FieldByName(QStringLiteral("Codigo")) = EdCodigo->text().trimmed();
    c.FieldByName(QStringLiteral("Tipo")) = QStringLiteral("R");
    c.FieldByName(QStringLiteral("Nombre")) = EdNombre->text();
    c.FieldByName(QStringLiteral("Rubro")) = EdRubro->text().trimmed();
    c.FieldByName(QStringLiteral("Familia")) = EdFamilia->text().trimmed();
    c.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
}

bool TFArtSubCompuesto::CargaArticuloSub(const QString& codigo, const QString& cantidad, const QString& unidad)
{
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    if (codigo.isEmpty() || !inv.tabla.FindKey({codigo}))
        return false;
    const QString nombre = inv.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    Plantilla->SumaLinea(codigo, LeeCantidad(cantidad), [&](TTable& w) {
        w.FieldByName(QStringLiteral("Nombre")) = nombre;
        w.FieldByName(QStringLiteral("Unidad")) = unidad;
    });
    return true;
}

void TFArtSubCompuesto::EdRubroExit() { SaleCampoCodigo(kCodigosRubros, EdRubro, StRubro); }

void TFArtSubCompuesto::EdFamiliaExit() { SaleCampoCodigo(kCodigosFamilias, EdFamilia, StFamilia); }

void TFArtSubCompuesto::SpRubroClick() { AyudaCampoCodigo(kCodigosRubros, EdRubro, StRubro); }

void TFArtSubCompuesto::SpFamiliaClick() { AyudaCampoCodigo(kCodigosFamilias, EdFamilia, StFamilia); }

void TFArtSubCompuesto::Timer1Timer()
{
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    TTable& c = Dt1->TSubCompuesto;
    if (Plantilla->Editando() || !c.Active() || c.State() != TDataSetState::Browse)
        return;
    c.Refresh();
    if (Plantilla->ModeloCabecera->Refresca())
        Plantilla->ModeloCabecera->MuestraActual();
}
