#include "config/tfmntcodigonombre.h"

#include "config/listamaestro.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfeliminareg.h"
#include "core/tflsttablas.h"
#include "platform/bloquesforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tfmntcodigonombre_detail {

constexpr int kAncho = 700;
constexpr int kAlto = 440;
constexpr int kGris = 12632256;

void FondoEdicion(QLineEdit* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

}  // namespace tfmntcodigonombre_detail

TFMntCodigoNombre::TFMntCodigoNombre(QWidget* parent, const DisenoMaestro& diseno) : QDialog(parent), diseno_(diseno)
{
    using namespace tfmntcodigonombre_detail;
    if (!diseno_.tabla)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    setObjectName(diseno_.objeto);
    setWindowTitle(diseno_.caption);

    auto* raiz = new QVBoxLayout(this);
    auto* centro = new QHBoxLayout;
    raiz->addLayout(centro, 1);

    DbGrilla1 = GrillaLectura(this, "DbGrilla1");
    DbGrilla2 = GrillaLectura(this, "DbGrilla2");
    PageControl1 = PaginasCodigoNombre(this, DbGrilla1, DbGrilla2);
    centro->addWidget(PageControl1, 3);

    auto* derecha = new QFrame(this);
    derecha->setObjectName(QStringLiteral("PnDerecho"));
    derecha->setFrameShape(QFrame::StyledPanel);
    auto* columna = new QVBoxLayout(derecha);
    PnTitulo = new QLabel(diseno_.panel, derecha);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setAlignment(Qt::AlignCenter);
    QFont f = PnTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    PnTitulo->setFont(f);
    PnTitulo->setFrameShape(QFrame::Panel);
    PnTitulo->setFrameShadow(QFrame::Raised);
    PnTitulo->setMinimumHeight(32);
    columna->addWidget(PnTitulo);

    PnDatos = new QGridLayout;
    PnDatos->addWidget(new QLabel(QStringLiteral("Codigo:"), derecha), 0, 0);
    StCodigo = DatoControl(derecha, "StCodigo");
    EdCodigo = new QLineEdit(derecha);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    PnDatos->addWidget(StCodigo, 0, 1);
    PnDatos->addWidget(EdCodigo, 0, 1);
    PnDatos->addWidget(new QLabel(QStringLiteral("Nombre:"), derecha), 1, 0);
    StNombre = DatoControl(derecha, "StNombre");
    EdNombre = new QLineEdit(derecha);
    EdNombre->setObjectName(QStringLiteral("EdNombre"));
    PnDatos->addWidget(StNombre, 1, 1);
    PnDatos->addWidget(EdNombre, 1, 1);
    PnDatos->setColumnStretch(1, 1);
    columna->addLayout(PnDatos);
    columna->addStretch(1);
    BitAceptar = BotonControl(derecha, "BitAceptar", QStringLiteral("Aceptar"));
    columna->addWidget(BitAceptar, 0, Qt::AlignRight);
    centro->addWidget(derecha, 2);

    auto* barra = new QHBoxLayout;
    LbBuscar = new QLabel(QStringLiteral("Nombre  "), this);
    LbBuscar->setObjectName(QStringLiteral("LbBuscar"));
    EdBuscar = new QLineEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    EdBuscar->setMaximumWidth(160);
    BitBuscar = BotonControl(this, "BitBuscar", QStringLiteral("&Buscar"));
    BitAgrega = BotonControl(this, "BitAgrega", QStringLiteral("Agrega"));
    BitModifica = BotonControl(this, "BitModifica", QStringLiteral("Modifica"));
    BitElimina = BotonControl(this, "BitElimina", QStringLiteral("Elimina"));
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("Imprime"));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("Abandona"));
    barra->addWidget(LbBuscar);
    barra->addWidget(EdBuscar);
    barra->addWidget(BitBuscar);
    barra->addStretch(1);
    for (QPushButton* b : {BitAgrega, BitModifica, BitElimina, BitImprime, BitAbandona})
        barra->addWidget(b);
    raiz->addLayout(barra);
    BitImprime->setVisible(!diseno_.tituloListado.isEmpty());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);   // the first re-read after a second

    // Codes and names are never cut: the boxes take what the fields hold.
    TTable& t = Tabla();
    if (const int n = t.FieldByName(QStringLiteral("Codigo")).Size(); n > 0)
        EdCodigo->setMaxLength(n);
    if (const int n = t.FieldByName(QStringLiteral("Nombre")).Size(); n > 0)
        EdNombre->setMaxLength(n);

    const QVector<ModeloTabla::Columna> columnas = ColumnasCodigoNombre() + diseno_.columnasExtra;
    Modelo1 = new ModeloTabla(t, columnas, this);
    Modelo2 = new ModeloTabla(t, columnas, this);
    Modelo1->Enlaza(DbGrilla1);
    Modelo2->Enlaza(DbGrilla2);
    for (QTableView* g : {DbGrilla1, DbGrilla2}) {
        g->setColumnWidth(0, 80);
        g->setColumnWidth(1, 220);
        g->installEventFilter(this);
        connect(g, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { DbGrillaDblClick(); }); });
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { EjecutaProtegido([this] { MuestraActual(); }); });
    }
    for (QLineEdit* e : {EdCodigo, EdNombre, EdBuscar})
        e->installEventFilter(this);

    AlPulsar(BitAgrega, this, &TFMntCodigoNombre::BitAgregaClick);
    AlPulsar(BitModifica, this, &TFMntCodigoNombre::BitModificaClick);
    AlPulsar(BitElimina, this, &TFMntCodigoNombre::BitEliminaClick);
    AlPulsar(BitImprime, this, &TFMntCodigoNombre::BitImprimeClick);
    AlPulsar(BitAbandona, this, &TFMntCodigoNombre::BitAbandonaClick);
    AlPulsar(BitAceptar, this, &TFMntCodigoNombre::BitAceptarClick);
    AlPulsar(BitBuscar, this, &TFMntCodigoNombre::BitBuscarClick);
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { EjecutaProtegido([this] { PageControl1Change(); }); });
    AlSalir(EdCodigo, this, &TFMntCodigoNombre::EdCodigoExit);
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    resize(kAncho, kAlto);
    setFixedSize(size());
    Timer1->start();
}

TFMntCodigoNombre::~TFMntCodigoNombre() { DevuelveIndice(); }

void TFMntCodigoNombre::DevuelveIndice()
{
    // Other screens find this table's rows by its key.
    try {
        if (Tabla().Active() && Tabla().State() == TDataSetState::Browse)
            Tabla().SetIndexFieldNames(IndicePagina(0));
    } catch (...) {
    }
}

QString TFMntCodigoNombre::IndicePagina(int pagina) const
{
    return pagina == 0 ? diseno_.llave.join(QLatin1Char(';')) : QStringLiteral("Nombre");
}

QTableView* TFMntCodigoNombre::GrillaActiva() const
{
    return PageControl1->currentIndex() == 0 ? DbGrilla1 : DbGrilla2;
}

ModeloTabla* TFMntCodigoNombre::ModeloActivo() const
{
    return PageControl1->currentIndex() == 0 ? Modelo1 : Modelo2;
}

void TFMntCodigoNombre::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMntCodigoNombre::FormActivate()
{
    ModoNavegacion();
    BitElimina->setEnabled(!Tabla().IsEmpty());
    const int pagina = diseno_.primeroPorCodigo ? 0 : 1;
    if (PageControl1->currentIndex() != pagina)
        PageControl1->setCurrentIndex(pagina);   // runs PageControl1Change
    else
        PageControl1Change();
    GrillaActiva()->setFocus();
}

void TFMntCodigoNombre::PageControl1Change()
{
    TTable& t = Tabla();
    const QString indice = IndicePagina(PageControl1->currentIndex());
    t.SetIndexFieldNames(indice);
    LbBuscar->setText(indice.section(QLatin1Char(';'), 0, 0));
    t.First();
    RefrescaGrillas();
    MuestraActual();
}

void TFMntCodigoNombre::RefrescaGrillas()
{
    Modelo1->Refresca();
    Modelo2->Refresca();
    ModeloActivo()->MuestraActual();
}

void TFMntCodigoNombre::MuestraActual()
{
    TTable& t = Tabla();
    const bool hay = t.Active() && !t.IsEmpty() && t.State() == TDataSetState::Browse;
    StCodigo->setText(hay ? t.FieldByName(QStringLiteral("Codigo")).AsString() : QString());
    StNombre->setText(hay ? t.FieldByName(QStringLiteral("Nombre")).AsString() : QString());
    if (hay)
        MuestraExtras();
}

void TFMntCodigoNombre::ModoNavegacion()
{
    bDesdeBoton.clear();
    llaveModificada_.clear();
    EdCodigo->hide();
    EdNombre->hide();
    StCodigo->show();
    StNombre->show();
    ModoExtras(false);
    BitAceptar->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(BitAgrega), static_cast<QWidget*>(BitModifica),
                       static_cast<QWidget*>(BitElimina), static_cast<QWidget*>(DbGrilla1),
                       static_cast<QWidget*>(DbGrilla2)})
        w->setEnabled(true);
}

void TFMntCodigoNombre::ModoEdicion(bool agregando)
{
    using namespace tfmntcodigonombre_detail;
    bDesdeBoton = agregando ? QStringLiteral("Agrega") : QStringLiteral("Modifica");
    StCodigo->hide();
    StNombre->hide();
    EdCodigo->show();
    EdNombre->show();
    ModoExtras(true);
    EdCodigo->setReadOnly(!agregando);
    FondoEdicion(EdCodigo, agregando ? QColor(Qt::white) : ColorBgr(kGris));
    BitAceptar->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(BitAgrega), static_cast<QWidget*>(BitModifica),
                       static_cast<QWidget*>(BitElimina), static_cast<QWidget*>(DbGrilla1),
                       static_cast<QWidget*>(DbGrilla2)})
        w->setEnabled(false);
}

void TFMntCodigoNombre::BitAgregaClick()
{
    ModoEdicion(true);
    EdCodigo->clear();
    EdNombre->clear();
    CargaExtras(true);
    EdCodigo->setFocus();
}

void TFMntCodigoNombre::BitModificaClick()
{
    TTable& t = Tabla();
    if (t.IsEmpty())
        return;
    llaveModificada_.clear();
    for (const QString& campo : diseno_.llave)
        llaveModificada_ << t.FieldByName(campo).Value();
    ModoEdicion(false);
    EdCodigo->setText(t.FieldByName(QStringLiteral("Codigo")).AsString());
    EdNombre->setText(t.FieldByName(QStringLiteral("Nombre")).AsString());
    CargaExtras(false);
    EdNombre->setFocus();
}

void TFMntCodigoNombre::DbGrillaDblClick()
{
    if (!Editando())
        BitModificaClick();
}

QVariantList TFMntCodigoNombre::LlaveNueva() const { return {EdCodigo->text()}; }

bool TFMntCodigoNombre::ExisteLlave(const QVariantList& llave)
{
    // A cursor of its own: the shared one stays where the grid shows it.
    CursorPropio c(PathDatos, Tabla().TableName, diseno_.llave.join(QLatin1Char(';')));
    return c.tabla.FindKey(llave);
}

void TFMntCodigoNombre::EdCodigoExit()
{
    if (bDesdeBoton != QLatin1String("Agrega") || EdCodigo->text().isEmpty())
        return;
    if (ExisteLlave(LlaveNueva())) {
        Mensajes::Error(QStringLiteral("Codigo ya ingresado al archivo. Verifique."));
        EdCodigo->setFocus();
    }
}

void TFMntCodigoNombre::BitAceptarClick()
{
    if (!Editando())
        return;
    if (EdCodigo->text().isEmpty()) {
        Mensajes::Error(diseno_.mensajeVacio);
        EdCodigo->setFocus();
        return;
    }
    if (!ValidaExtras(bDesdeBoton == QLatin1String("Agrega")))
        return;
    GrabaDatos();
}

void TFMntCodigoNombre::GrabaDatos()
{
    TTable& t = Tabla();
    const bool agregando = bDesdeBoton == QLatin1String("Agrega");
    const QString llave = diseno_.llave.join(QLatin1Char(';'));
    {
        // The check and the write go together: another station may have
        // added the code, or deleted the row, since the screen read it.
        TransaccionDatos tr(PathDatos);
        if (agregando) {
            if (ExisteLlave(LlaveNueva())) {
                Mensajes::Error(QStringLiteral("Codigo ya ingresado al archivo. Verifique."));
                EdCodigo->setFocus();
                return;
            }
        } else if (!t.Locate(llave, llaveModificada_)) {
            Mensajes::Error(QStringLiteral("El registro fue eliminado desde otra estacion. Verifique."));
            ModoNavegacion();
            RefrescaGrillas();
            MuestraActual();
            GrillaActiva()->setFocus();
            return;
        }
        EscribeFila(t, agregando, [&] {
            GrabaExtras(agregando);
            t.FieldByName(QStringLiteral("Codigo")) = EdCodigo->text();
            t.FieldByName(QStringLiteral("Nombre")) = EdNombre->text();
            if (t.HasField(QStringLiteral("FecUpD")))
                t.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
        });
        tr.Confirma();
    }
    ModoNavegacion();
    RefrescaGrillas();
    MuestraActual();
    GrillaActiva()->setFocus();
}

void TFMntCodigoNombre::BitEliminaClick()
{
    TTable& t = Tabla();
    if (t.IsEmpty()) {
        BitElimina->setEnabled(false);
        return;
    }
    TablaActual = &t;
    MuestraForma<TFEliminaReg>();
    BitElimina->setEnabled(!t.IsEmpty());
    RefrescaGrillas();
    MuestraActual();
}

void TFMntCodigoNombre::BitImprimeClick()
{
    if (diseno_.tituloListado.isEmpty())
        return;
    TituloInforme = diseno_.tituloListado;
    TablaListado = &Tabla();
    const int fila = ModeloActivo()->FilaActual();
    {
        TFLstTablas listado;
        listado.MuestraVistaPrevia(this);
    }
    // The listing walked the table: back to the row the grid showed.
    if (fila >= 0)
        ModeloActivo()->IrAFila(fila);
    RefrescaGrillas();
    MuestraActual();
}

void TFMntCodigoNombre::BitAbandonaClick()
{
    DevuelveIndice();
    reject();
}

void TFMntCodigoNombre::Busca()
{
    Tabla().FindNearest({EdBuscar->text()});
    ModeloActivo()->MuestraActual();
    MuestraActual();
}

void TFMntCodigoNombre::BitBuscarClick()
{
    if (!Editando())
        Busca();
}

void TFMntCodigoNombre::EdBuscarClick()
{
    EdBuscar->clear();
    const QString indice = IndicePagina(PageControl1->currentIndex());
    Tabla().SetIndexFieldNames(indice);
    LbBuscar->setText(indice.section(QLatin1Char(';'), 0, 0) + QLatin1Char(':'));
    Tabla().First();
    RefrescaGrillas();
    MuestraActual();
}

void TFMntCodigoNombre::DbGrillaKeyPress(QChar tecla)
{
    EdBuscar->setText(EdBuscar->text() + tecla);
    Busca();
}

bool TFMntCodigoNombre::DbGrillaKeyDown(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: GrillaActiva()->setFocus(); return true;
    case Qt::Key_Escape: BitAbandonaClick(); return true;
    case Qt::Key_Backspace: EdBuscar->setText(BorraUltimoCaracter(EdBuscar->text(), EdBuscar->text())); return true;
    default: return false;
    }
}

bool TFMntCodigoNombre::eventFilter(QObject* objeto, QEvent* e)
{
    if ((objeto == DbGrilla1 || objeto == DbGrilla2) && e->type() == QEvent::KeyPress)
        return TeclaGrillaBusqueda(
            static_cast<QKeyEvent*>(e), [this](int t) { return DbGrillaKeyDown(t); },
            [this](QChar c) { DbGrillaKeyPress(c); });
    if (objeto == EdBuscar && e->type() == QEvent::MouseButtonPress) {
        EjecutaProtegido([this] { EdBuscarClick(); });
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (enter && objeto == EdBuscar) {
            EjecutaProtegido([this] { BitBuscarClick(); });
            return true;
        }
        if (enter && (objeto == EdCodigo || objeto == EdNombre)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFMntCodigoNombre::Timer1Timer()
{
    Timer1->setInterval(IntervaloRefresco);
    TTable& t = Tabla();
    // Nothing moves under an edit, nor under a dialog that works on the row.
    if (Editando() || !t.Active() || t.State() != TDataSetState::Browse)
        return;
    t.Refresh();
    const bool cambio1 = Modelo1->Refresca();
    const bool cambio2 = Modelo2->Refresca();
    if (cambio1 || cambio2) {
        ModeloActivo()->MuestraActual();
        MuestraActual();
        BitElimina->setEnabled(!t.IsEmpty());
    }
}
