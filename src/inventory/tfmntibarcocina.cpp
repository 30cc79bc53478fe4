/*
 * Shows the items of one room's table in name order, with the data of the current row on a second
 * tab. The constructor only builds the widgets; FormActivate takes the table name from
 * Parametro18, checks it, opens the table and puts a model over it. After that the cursor of
 * tabla_ is the state the rest shares: typed text moves it through Busca, the model puts the grid
 * on it, and MuestraDetalle fills the labels from it. Until activation succeeds tabla_ and Modelo
 * are null, so the methods that use them test for that first.
 */
#include "inventory/tfmntibarcocina.h"

#include "core/catalogo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "inventory/articulos.h"
#include "inventory/modeloarticulos.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tfmntibarcocina_detail {

}  // namespace tfmntibarcocina_detail

TFMntIBarCocina::TFMntIBarCocina(QWidget* parent) : QDialog(parent)
{
    using namespace tfmntibarcocina_detail;
    setObjectName(QStringLiteral("FMntIBarCocina"));
    // Trimmed before it is compared, so " 1 " still gives the Cocina title. A room other than 1 or
    // 2 has its table name as title, for example BOD005.
    const QString sala = ModoLlamada.trimmed();
    setWindowTitle(sala == u"1"   ? QStringLiteral("Mantencion de Inventario Cocina")
                   : sala == u"2" ? QStringLiteral("Mantencion de Inventario Bar")
                                  : Parametro18);
    PintaFondo(this, ColorBgr(ColorForma1));

    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* lista = new QWidget(PageControl1);
    auto* vl = new QVBoxLayout(lista);
    DBGrid1 = new QTableView(lista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    vl->addWidget(DBGrid1, 1);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Nombre  "), lista));
    EdBusca = new QLineEdit(lista);
    EdBusca->setObjectName(QStringLiteral("EdBusca"));
    EdBusca->installEventFilter(this);
    busca->addWidget(EdBusca, 1);
    vl->addLayout(busca);
    PageControl1->addTab(lista, QStringLiteral("Por Nombre"));

    auto* datos = new QWidget(PageControl1);
    auto* g = new QGridLayout(datos);
    // dato is a reference to the member pointer, so one call both creates the panel and stores it
    // in the class; f is the grid row the title and the panel share.
    const auto fila = [&](int f, const char* titulo, QLabel*& dato, const char* nombre) {
        g->addWidget(new QLabel(QString::fromLatin1(titulo), datos), f, 0);
        dato = PanelControl(datos, nombre);
        g->addWidget(dato, f, 1);
    };
    fila(0, "Codigo:", StCodigo, "StCodigo");
    fila(1, "Nombre:", StNombre, "StNombre");
    fila(2, "Rubro:", StRubro, "StRubro");
    fila(3, "Familia:", StFamilia, "StFamilia");
    fila(4, "Unidad Compra", StUniCompra, "StUniCompra");
    fila(5, "Unidad Venta", StUniVenta, "StUniVenta");
    fila(6, "Existencias", StExistencias, "StExistencias");
    StExistencias->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setRowStretch(7, 1);
    g->setColumnStretch(2, 1);
    PageControl1->addTab(datos, QStringLiteral("Datos"));
    raiz->addWidget(PageControl1, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    // A dialog's push buttons are auto-default unless told otherwise, and Enter could then press
    // Abandona and close the screen.
    BitAbandona->setAutoDefault(false);
    botones->addWidget(BitAbandona);
    raiz->addLayout(botones);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited comes from the user's typing and not from setText, so the grid's keys, which
    // change the box with setText, have to call Busca themselves.
    connect(EdBusca, &QLineEdit::textEdited, this, [this] { EjecutaProtegido([this] { Busca(); }); });
    resize(520, 520);
}

// Left to the parent-child cleanup, the model would be deleted in the base destructor, when the
// member tabla_ is already gone.
TFMntIBarCocina::~TFMntIBarCocina()
{
    // The model reads the table: it goes first.
    delete Modelo;
    Modelo = nullptr;
}

void TFMntIBarCocina::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMntIBarCocina::FormActivate()
{
    const QString nombre = Parametro18.trimmed();
    // Only a room's item table is listed here.
    const bool valida = nombre.compare(QLatin1String("InventCocina"), Qt::CaseInsensitive) == 0 ||
                        nombre.compare(QLatin1String("InventBar"), Qt::CaseInsensitive) == 0 || EsTablaBodega(nombre);
    // Both tests come before the table and the model are created, so a refused room leaves the two
    // pointers null.
    if (!valida || !CarpetaDatos::De(PathDatos).ExisteTabla(nombre)) {
        Mensajes::Aviso(QStringLiteral("La Bodega %1 no tiene tabla de articulos%2. Verifique.")
                            .arg(ModoLlamada.trimmed(), nombre.isEmpty() ? QString() : QStringLiteral(" (") + nombre + u')'));
        reject();
        return;
    }
    // The index is chosen before First, so the cursor starts on the first name, and the model is
    // built over a table that is already open.
    tabla_ = std::make_unique<TTable>();
    AbreTabla(tabla_.get(), nombre, PathDatos, 0);
    tabla_->SetIndexFieldNames(QStringLiteral("Nombre"));
    tabla_->First();
    Modelo = new ModeloArticulos(*tabla_,
                                 {{QStringLiteral("Codigo"), QStringLiteral("Codigo")},
                                  {QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                                  {QStringLiteral("EquivDet"), QStringLiteral("Existencia")}},
                                 2, ModeloArticulos::Regla::Maestro, this);
    Modelo->Enlaza(DBGrid1);
    Modelo->OcultaAuxiliares(DBGrid1);
    DBGrid1->setColumnWidth(0, 85);
    DBGrid1->setColumnWidth(1, 230);
    DBGrid1->setColumnWidth(2, 140);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    // The grid has a selection model only once Enlaza has given it a model, so this connection
    // cannot be made earlier.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EjecutaProtegido([this] { MuestraDetalle(); }); });
    Modelo->MuestraActual();
    MuestraDetalle();
    DBGrid1->setFocus();
}

void TFMntIBarCocina::MuestraDetalle()
{
    if (!tabla_)
        return;
    TTable& t = *tabla_;
    // Bof and Eof both true mean there is no row at all; one of them alone can hold on a valid
    // row. With no row the labels are blanked instead of keeping old text.
    const bool hay = !(t.Eof() && t.Bof());
    const auto campo = [&](const char* nombre) { return hay ? CampoTexto(t, QString::fromLatin1(nombre)) : QString(); };
    StCodigo->setText(campo("Codigo"));
    StNombre->setText(campo("Nombre"));
    StRubro->setText(hay ? BuscaNombreCodigo(campo("Rubro"), &Dt1->TRubros) : QString());
    StFamilia->setText(hay ? BuscaNombreCodigo(campo("Familia"), &Dt1->TFamilias) : QString());
    StUniCompra->setText(hay ? NombreUnidad(int(EnteroTexto(campo("UniCmpaIdx")))) : QString());
    StUniVenta->setText(hay ? NombreUnidad(int(EnteroTexto(campo("UniVetaIdx")))) : QString());
    // The article's stock where it is still an article; empty otherwise.
    QString existencias;
    if (hay) {
        // The stock is read from Inventario, not from the room's row, and through a separate table
        // object, so the cursor of Dt1->TInventario does not move.
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        if (inv.tabla.FindKey({campo("Codigo")}))
            existencias = TextoNumero(inv.tabla.FieldByName(QStringLiteral("EquivDet")).AsFloat());
    }
    StExistencias->setText(existencias);
}

void TFMntIBarCocina::Busca()
{
    if (!tabla_)
        return;
    // Stops at the first name equal to or after the text, so the start of a name is enough: with
    // ACEITE, AZUCAR and CAFE listed, "AZ" lands on AZUCAR. It depends on the Nombre index set in
    // FormActivate.
    tabla_->FindNearest({EdBusca->text()});
    Modelo->MuestraActual();
    MuestraDetalle();
}

bool TFMntIBarCocina::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !Modelo)
        return QDialog::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const auto especial = [this](int tecla) {
        switch (tecla) {
        case Qt::Key_Escape: reject(); return true;
        case Qt::Key_Backspace:
            EdBusca->setText(BorraUltimoCaracter(EdBusca->text()));
            Busca();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Busca();
            DBGrid1->setFocus();
            return true;
        default: return false;
        }
    };
    if (objeto == DBGrid1)
        return TeclaGrillaBusqueda(k, especial, [this](QChar c) {
            EdBusca->setText(EdBusca->text() + c);
            Busca();
        });
    // Backspace is left to the line edit, which deletes at the caret and then emits textEdited,
    // and that runs Busca. Sent through especial it would shorten the end of the text wherever the
    // caret stood.
    if (objeto == EdBusca && k->key() != Qt::Key_Backspace) {
        // Stays false unless especial runs to its end, so the key counts as handled only when it
        // was.
        bool atendida = false;
        EjecutaProtegido([&] { atendida = especial(k->key()); });
        return atendida;
    }
    return QDialog::eventFilter(objeto, e);
}
