/*
 * Keeps the employee table: two lists, by code and by name, stand on the left, and the person's
 * data, advances and history on the right. Both lists share the one table Dt1->TVendedor, so the
 * page shown decides its order, and PosicionaActual puts it back on the selected row before it is
 * read. bDesdeBoton holds the mode: empty while browsing, "Agrega" or "Modifica" while editing.
 * Edicion switches the controls to match, BitAceptaClick saves through GrabaEmpleado, and the
 * timer refreshes the lists only while nobody is being edited.
 */
#include "config/tfmntcajeros.h"

#include "cash/tflstempleados.h"
#include "config/listamaestro.h"
#include "config/personal.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfeliminareg.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/huella.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "reports/tablatrabajo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tfmntcajeros_detail {

// The constructor pairs these entries with the radio buttons by position, so the order must stay
// the same in both places. The first entry is also the fallback for an unknown letter.
const struct {
    const char* letra;
    const char* titulo;
} kTipos[] = {{"A", "Administrador"}, {"J", "Jefe"}, {"C", "Cajero"}, {"G", "Garzon"}, {"O", "Otros"}};

QString TituloTipo(const QString& letra)
{
    for (const auto& t : kTipos)
        if (letra == QLatin1String(t.letra))
            return QString::fromLatin1(t.titulo);
    // An empty or unknown letter shows as "Administrador", the same choice that BitModificaClick
    // and TipoElegido fall back on.
    return QString::fromLatin1(kTipos[0].titulo);
}

QString Campo(TTable& t, const char* nombre) { return t.FieldByName(QString::fromLatin1(nombre)).AsString(); }

}  // namespace tfmntcajeros_detail

TFMntCajeros::TFMntCajeros(QWidget* parent) : QDialog(parent)
{
    using namespace tfmntcajeros_detail;
    setObjectName(QStringLiteral("FMntCajeros"));
    setWindowTitle(QStringLiteral("Mantencion de Empleados"));
    // BitModificaClick overwrites both globals with "A"; the destructor puts these saved values
    // back.
    perfilAnterior_ = PerfilUsuario;
    tipoAnterior_ = TipoEmpldo;

    auto* raiz = new QVBoxLayout(this);
    auto* cuerpo = new QHBoxLayout;
    raiz->addLayout(cuerpo, 1);

    // ---- left: the lists
    DbGrid1 = GrillaLectura(this, "DbGrid1");
    DbGrid2 = GrillaLectura(this, "DbGrid2");
    PageControl1 = PaginasCodigoNombre(this, DbGrid1, DbGrid2);
    PageControl1->setFixedWidth(330);
    cuerpo->addWidget(PageControl1);

    // ---- right: the person
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    cuerpo->addWidget(PageControl2, 1);

    auto* datos = new QWidget(PageControl2);
    PageControl2->addTab(datos, QStringLiteral("Datos Cajero"));
    auto* dv = new QVBoxLayout(datos);
    auto* g = new QGridLayout;
    dv->addLayout(g);
    int fila = 0;
    // The label and the edit box share one grid cell, and Edicion shows one or the other. The
    // optional control goes into the third column, and fila moves on by one for each call.
    const auto renglon = [&](const QString& titulo, QLabel* st, QLineEdit* ed, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(titulo, datos), fila, 0);
        g->addWidget(st, fila, 1);
        g->addWidget(ed, fila, 1);
        if (extra)
            g->addWidget(extra, fila, 2);
        ++fila;
    };
    StCodigo = DatoControl(datos, "StCodigo");
    EdCodigo = EdicionOculta(datos, "EdCodigo", 12);
    LbMaxDigitos = new QLabel(QStringLiteral("<--- Maximo 3 digitos"), datos);
    LbMaxDigitos->setObjectName(QStringLiteral("LbMaxDigitos"));
    LbMaxDigitos->hide();
    renglon(QStringLiteral("Codigo:"), StCodigo, EdCodigo, LbMaxDigitos);

    StRut = DatoControl(datos, "StRut");
    EdRut = EdicionOculta(datos, "EdRut", 10);
    EdDigito = EdicionOculta(datos, "EdDigito", 1);
    EdDigito->setFixedWidth(28);
    // The filter lets one key replace the digit and move on, as EdDigitoKeyPress does.
    EdDigito->installEventFilter(this);
    renglon(QStringLiteral("Rut:"), StRut, EdRut, EdDigito);
    StNombre = DatoControl(datos, "StNombre");
    EdNombre = EdicionOculta(datos, "EdNombre", 50);
    renglon(QStringLiteral("Nombre:"), StNombre, EdNombre);
    StDireccion = DatoControl(datos, "StDireccion");
    EdDireccion = EdicionOculta(datos, "EdDireccion", 60);
    renglon(QStringLiteral("Direccion:"), StDireccion, EdDireccion);
    StTelefono = DatoControl(datos, "StTelefono");
    EdTelefono = EdicionOculta(datos, "EdTelefono", 40);
    renglon(QStringLiteral("Telefonos:"), StTelefono, EdTelefono);
    StFechaIng = DatoControl(datos, "StFechaIng");
    EdFechaIng = EdicionOculta(datos, "EdFechaIng", 10);
    renglon(QStringLiteral("Fecha Ingreso:"), StFechaIng, EdFechaIng);
    g->setColumnStretch(1, 1);

    // The choices, while editing.
    PnOpciones = new QWidget(datos);
    PnOpciones->setObjectName(QStringLiteral("PnOpciones"));
    auto* ov = new QHBoxLayout(PnOpciones);
    ov->setContentsMargins(0, 0, 0, 0);
    auto* sueldo = new QGridLayout;
    RbSueldo = new QRadioButton(QStringLiteral("Sueldo Base:"), PnOpciones);
    RbSueldo->setObjectName(QStringLiteral("RbSueldo"));
    EdSueldo = new QLineEdit(PnOpciones);
    EdSueldo->setObjectName(QStringLiteral("EdSueldo"));
    EdSueldo->setMaxLength(12);
    EdSueldo->setAlignment(Qt::AlignRight);
    RbComision = new QRadioButton(QStringLiteral("Comisiones:"), PnOpciones);
    RbComision->setObjectName(QStringLiteral("RbComision"));
    LbComision = new QLabel(QStringLiteral("%"), PnOpciones);
    EdComision = new QLineEdit(PnOpciones);
    EdComision->setObjectName(QStringLiteral("EdComision"));
    EdComision->setMaxLength(7);
    EdComision->setAlignment(Qt::AlignRight);
    auto* grupoSueldo = new QButtonGroup(this);
    grupoSueldo->addButton(RbSueldo);
    grupoSueldo->addButton(RbComision);
    // One of the pair is checked from the start, so BitAgregaClick finds a choice to follow even
    // before anyone has been edited.
    RbSueldo->setChecked(true);
    sueldo->addWidget(RbSueldo, 0, 0);
    sueldo->addWidget(EdSueldo, 0, 1);
    sueldo->addWidget(RbComision, 1, 0);
    sueldo->addWidget(EdComision, 1, 1);
    sueldo->addWidget(LbComision, 1, 2);
    ChBloqueo = new QCheckBox(QStringLiteral("Bloquea pago de Anticipo"), PnOpciones);
    ChBloqueo->setObjectName(QStringLiteral("ChBloqueo"));
    ChSuperAdmin = new QCheckBox(QStringLiteral("Privilegios de Super Administrador"), PnOpciones);
    ChSuperAdmin->setObjectName(QStringLiteral("ChSuperAdmin"));
    sueldo->addWidget(ChBloqueo, 2, 0, 1, 3);
    sueldo->addWidget(ChSuperAdmin, 3, 0, 1, 3);
    ov->addLayout(sueldo, 1);
    GbTipoPersonal = new QGroupBox(QStringLiteral("Tipo Personal"), PnOpciones);
    GbTipoPersonal->setObjectName(QStringLiteral("GbTipoPersonal"));
    auto* tv = new QVBoxLayout(GbTipoPersonal);
    auto* grupoTipo = new QButtonGroup(this);
    // The three lists run in parallel: i = 2 creates RbCajero, names it "RbCajero" and titles it
    // "Cajero" from kTipos[2]. The array holds the addresses of the members, so the loop can fill
    // them in. No button is checked here, and TipoElegido answers "A" until one is.
    QRadioButton** radios[] = {&RbAdministrador, &RbJefe, &RbCajero, &RbGarzon, &RbOtros};
    const char* nombres[] = {"RbAdministrador", "RbJefe", "RbCajero", "RbGarzon", "RbOtros"};
    for (int i = 0; i < 5; ++i) {
        *radios[i] = new QRadioButton(QString::fromLatin1(kTipos[i].titulo), GbTipoPersonal);
        (*radios[i])->setObjectName(QString::fromLatin1(nombres[i]));
        grupoTipo->addButton(*radios[i]);
        tv->addWidget(*radios[i]);
    }
    ov->addWidget(GbTipoPersonal);
    dv->addWidget(PnOpciones);
    PnOpciones->hide();

    // What the current row is, while browsing.
    auto* indicadores = new QHBoxLayout;
    PnIndicaTipo = new QFrame(datos);
    PnIndicaTipo->setObjectName(QStringLiteral("PnIndicaTipo"));
    PnIndicaTipo->setFrameShape(QFrame::StyledPanel);
    auto* it = new QVBoxLayout(PnIndicaTipo);
    auto* icono = new QLabel(PnIndicaTipo);
    icono->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    icono->setAlignment(Qt::AlignCenter);
    it->addWidget(icono);
    LbIndicaTipo = new QLabel(PnIndicaTipo);
    LbIndicaTipo->setObjectName(QStringLiteral("LbIndicaTipo"));
    LbIndicaTipo->setAlignment(Qt::AlignCenter);
    QFont negrita = LbIndicaTipo->font();
    negrita.setBold(true);
    LbIndicaTipo->setFont(negrita);
    it->addWidget(LbIndicaTipo);
    indicadores->addWidget(PnIndicaTipo);
    PnIndicaSueldo = new QFrame(datos);
    PnIndicaSueldo->setObjectName(QStringLiteral("PnIndicaSueldo"));
    PnIndicaSueldo->setFrameShape(QFrame::StyledPanel);
    auto* is = new QGridLayout(PnIndicaSueldo);
    LbIndicaSueldo = new QLabel(PnIndicaSueldo);
    LbIndicaSueldo->setObjectName(QStringLiteral("LbIndicaSueldo"));
    LbIndicaSueldo->setFont(negrita);
    StIndicaMonto = DatoControl(PnIndicaSueldo, "StIndicaMonto");
    StIndicaMonto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LbIndicaBloqueo = new QLabel(QStringLiteral("X  Bloquea pago de Anticipo"), PnIndicaSueldo);
    LbIndicaBloqueo->setObjectName(QStringLiteral("LbIndicaBloqueo"));
    LbIndicaSuperAdmin = new QLabel(QStringLiteral("X  Privilegios de Super Administrador"), PnIndicaSueldo);
    LbIndicaSuperAdmin->setObjectName(QStringLiteral("LbIndicaSuperAdmin"));
    is->addWidget(LbIndicaSueldo, 0, 0);
    is->addWidget(StIndicaMonto, 0, 1);
    is->addWidget(LbIndicaBloqueo, 1, 0, 1, 2);
    is->addWidget(LbIndicaSuperAdmin, 2, 0, 1, 2);
    indicadores->addWidget(PnIndicaSueldo, 1);
    dv->addLayout(indicadores);

    dv->addWidget(CreaPanelHuella(datos));
    BitAcepta = PieAceptar(dv, datos, QStringLiteral("Aceptar"));

    CreaPaginaAnticipos();

    // "Historico"
    auto* historico = new QWidget(PageControl2);
    PageControl2->addTab(historico, QStringLiteral("Historico"));
    auto* hv = new QVBoxLayout(historico);
    MemoHistorico = new QPlainTextEdit(historico);
    MemoHistorico->setObjectName(QStringLiteral("MemoHistorico"));
    MemoHistorico->setReadOnly(true);
    hv->addWidget(MemoHistorico, 1);
    auto* hb = new QHBoxLayout;
    BitFecha = BotonControl(historico, "BitFecha", QStringLiteral("Fecha"));
    // The date may only be added while editing; Edicion enables the button.
    BitFecha->setEnabled(false);
    BitAcepta2 = BotonAceptarEdicion(historico, "BitAcepta2", QStringLiteral("Aceptar"));
    hb->addWidget(BitFecha);
    hb->addStretch();
    hb->addWidget(BitAcepta2);
    hv->addLayout(hb);

    // ---- bottom bar
    auto* barra = new QHBoxLayout;
    LbBuscar = new QLabel(QStringLiteral("Nombre:"), this);
    LbBuscar->setObjectName(QStringLiteral("LbBuscar"));
    EdBuscar = EditControl(this, "EdBuscar", 50);
    // A click in the search box starts a new search, see EdBuscarClick.
    EdBuscar->installEventFilter(this);
    BitBuscar = BotonControl(this, "BitBuscar", QStringLiteral("&Buscar"));
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("Imprime"));
    BitAgrega = BotonControl(this, "BitAgrega", QStringLiteral("Agrega"));
    BitModifica = BotonControl(this, "BitModifica", QStringLiteral("Modifica"));
    BitElimina = BotonControl(this, "BitElimina", QStringLiteral("Elimina"));
    BitSalir = BotonControl(this, "BitSalir", QStringLiteral("Abandona"));
    BitSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    barra->addWidget(LbBuscar);
    barra->addWidget(EdBuscar, 1);
    for (QPushButton* b : {BitBuscar, BitImprime, BitAgrega, BitModifica, BitElimina, BitSalir})
        barra->addWidget(b);
    raiz->addLayout(barra);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    AlPulsar(BitAgrega, this, &TFMntCajeros::BitAgregaClick);
    AlPulsar(BitModifica, this, &TFMntCajeros::BitModificaClick);
    AlPulsar(BitAcepta, this, &TFMntCajeros::BitAceptaClick);
    // Both buttons save the whole person, whichever page is in front.
    AlPulsar(BitAcepta2, this, &TFMntCajeros::BitAceptaClick);
    AlPulsar(BitElimina, this, &TFMntCajeros::BitEliminaClick);
    AlPulsar(BitSalir, this, &TFMntCajeros::BitSalirClick);
    AlPulsar(BitImprime, this, &TFMntCajeros::BitImprimeClick);
    AlPulsar(BitImprimir, this, &TFMntCajeros::BitImprimirClick);
    AlPulsar(BitFecha, this, &TFMntCajeros::BitFechaClick);
    AlPulsar(BitBuscar, this, &TFMntCajeros::Busca);
    AlPulsar(BitRegistrar, this, &TFMntCajeros::BitRegistrarClick);
    AlPulsar(RbSueldo, this, &TFMntCajeros::RbSueldoClick);
    AlPulsar(RbComision, this, &TFMntCajeros::RbComisionClick);
    AlPulsar(ChCaptura, this, &TFMntCajeros::ChCapturaClick);
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { Busca(); }); });
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdRut, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdRutExit(); }); });
    connect(EdEnrollCount, &QLineEdit::editingFinished, this, [this] { EdEnrollCountExit(); });
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { EjecutaProtegido([this] { PageControl1Change(); }); });
    connect(PageControl2, &QTabWidget::currentChanged, this,
            [this] { EjecutaProtegido([this] { PageControl2Change(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });
    // Enter in an edit box goes on to the next control.
    for (QLineEdit* e : {EdCodigo, EdRut, EdNombre, EdDireccion, EdTelefono, EdFechaIng, EdSueldo, EdComision})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    TTable& v = Dt1->TVendedor;
    for (QTableView* grilla : {DbGrid1, DbGrid2}) {
        // The filter turns the grid's keys into commands: Enter edits, Escape leaves, and typed
        // characters search.
        grilla->installEventFilter(this);
        connect(grilla, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitModificaClick(); }); });
    }
    // Each list follows the row only while it is the page shown.
    const auto alMoverse = [this](QTableView* grilla) {
        return [this, grilla] {
            if (grilla == GrillaActual())
                MuestraActual();
        };
    };
    // Each model is linked while the table is in the order of its own list. The code order comes
    // last and is the one the table is left in.
    v.SetIndexFieldNames(QStringLiteral("Nombre"));
    modelo2_ = EnlazaCodigoNombre(v, DbGrid2, this, 70, alMoverse(DbGrid2));
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    modelo1_ = EnlazaCodigoNombre(v, DbGrid1, this, 70, alMoverse(DbGrid1));

    resize(1000, 700);
    setFixedSize(size());
    // Runs last, when the controls, the connections and both models exist.
    EjecutaProtegido([this] { FormCreate(); });
}

TFMntCajeros::~TFMntCajeros()
{
    // The timer stops first, so no refresh can come in while the rest is taken down.
    Timer1->stop();
    TerminaHuella();
    PerfilUsuario = perfilAnterior_;
    TipoEmpldo = tipoAnterior_;
}

void TFMntCajeros::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Page 0 is the list by code and page 1 the list by name; the other methods test the index in the
// same way.
QTableView* TFMntCajeros::GrillaActual() const { return PageControl1->currentIndex() == 0 ? DbGrid1 : DbGrid2; }

void TFMntCajeros::FormCreate()
{
    // The ticket printer's serial settings are made by the printing routine itself.
    PreparaHuella();
    PreparaAnticipos();
}

void TFMntCajeros::FormActivate()
{
    Edicion(false);
    PageControl2->setCurrentIndex(0);
    // currentChanged is emitted only when the index really changes. If the name page is already in
    // front, its handler has to be called by hand, or the table's order and the search label might
    // not fit the page.
    if (PageControl1->currentIndex() != 1)
        PageControl1->setCurrentIndex(1);   // runs PageControl1Change
    else
        PageControl1Change();
    // Moving the table does not by itself select the row in the list, so the model is told to show
    // it before the labels are filled.
    Dt1->TVendedor.First();
    modelo2_->MuestraActual();
    MuestraActual();
    DbGrid2->setFocus();
    // The first refresh comes after one second; Timer1Timer then sets the regular interval.
    Timer1->start(1000);
}

void TFMntCajeros::PosicionaActual()
{
    // The table may have been moved since the row was selected, as both lists and several methods
    // share it. Going back to the visible list's row makes the fields read belong to the person
    // the user sees. A negative row means none is selected, and the table then stays where it is.
    ModeloTabla* m = PageControl1->currentIndex() == 0 ? modelo1_ : modelo2_;
    if (m->FilaActual() >= 0)
        m->IrAFila(m->FilaActual());
}

void TFMntCajeros::PageControl1Change()
{
    TTable& v = Dt1->TVendedor;
    const bool porCodigo = PageControl1->currentIndex() == 0;
    // The page decides the order; the person shown stays the current one.
    const QString codigo = !v.IsEmpty() && !v.Eof() ? v.FieldByName(QStringLiteral("Codigo")).AsString() : QString();
    // The code was read before this line, because a change of order may leave the table on another
    // row. Locate() then finds the person again by code, which, unlike a name, tells two people
    // apart.
    v.SetIndexFieldNames(porCodigo ? QStringLiteral("Codigo") : QStringLiteral("Nombre"));
    if (!codigo.isEmpty())
        v.Locate(QStringLiteral("Codigo"), {codigo});
    LbBuscar->setText(porCodigo ? QStringLiteral("Codigo:") : QStringLiteral("Nombre:"));
    ModeloTabla* m = porCodigo ? modelo1_ : modelo2_;
    // The model has to drop the rows of the former order before it can mark the current one.
    m->Reinicia();
    m->MuestraActual();
    MuestraActual();
}

void TFMntCajeros::MuestraActual()
{
    using namespace tfmntcajeros_detail;
    TTable& v = Dt1->TVendedor;
    PosicionaActual();
    // Without a current row T() gives empty texts, so the labels go blank and the two marks are
    // hidden, since an empty text is not "1".
    const bool hay = !v.IsEmpty() && !v.Eof();
    const auto T = [&](const char* campo) { return hay ? Campo(v, campo) : QString(); };
    StCodigo->setText(T("Codigo"));
    const QString digito = T("Digito");
    // Rut "12345678" with Digito "5" is shown as "12345678 - 5"; without a digit the dash is left
    // out too.
    StRut->setText(T("Rut") + (digito.isEmpty() ? QString() : QStringLiteral(" - ") + digito));
    StNombre->setText(T("Nombre"));
    StDireccion->setText(T("Direccion"));
    StTelefono->setText(T("Telefono"));
    StFechaIng->setText(T("FechaIng"));
    LbIndicaTipo->setText(hay ? TituloTipo(T("TipoEmpldo")) : QString());
    // "1" in TipoSueldo means a base salary and anything else a commission. The same test picks
    // both the caption and the field shown, so the two cannot disagree.
    const bool base = T("TipoSueldo") == QLatin1String("1");
    LbIndicaSueldo->setText(!hay ? QString() : base ? QStringLiteral("Sueldo Base") : QStringLiteral("Comisiones"));
    StIndicaMonto->setText(!hay ? QString() : base ? FormateaMiles(T("SueldoBase")) : T("Comision"));
    LbIndicaBloqueo->setVisible(T("BloqueoAnt") == QLatin1String("1"));
    LbIndicaSuperAdmin->setVisible(T("SuperAdmin") == QLatin1String("1"));
    // While someone is being edited the box holds text not yet saved, and loading the row again
    // would lose it.
    if (bDesdeBoton.isEmpty())
        MemoHistorico->setPlainText(T("Historico"));
    BitElimina->setEnabled(!v.IsEmpty());
    // The advances are loaded only while their page is in front; PageControl2Change loads them
    // when the user turns to it.
    if (PageControl2->currentIndex() == 1)
        CargaAnticipos();
}

void TFMntCajeros::Edicion(bool si)
{
    // Labels and edit boxes lie in the same cells, so one set must be hidden whenever the other is
    // shown.
    for (QLabel* st : {StCodigo, StRut, StNombre, StDireccion, StTelefono, StFechaIng})
        st->setVisible(!si);
    for (QLineEdit* e : {EdCodigo, EdRut, EdDigito, EdNombre, EdDireccion, EdTelefono, EdFechaIng})
        e->setVisible(si);
    PnOpciones->setVisible(si);
    PnIndicaTipo->setVisible(!si);
    PnIndicaSueldo->setVisible(!si);
    BitAcepta->setEnabled(si);
    BitAcepta2->setEnabled(si);
    BitFecha->setEnabled(si);
    MemoHistorico->setReadOnly(!si);
    // The lists are locked during an edit, so the user cannot select another person while the
    // boxes hold this one's data.
    DbGrid1->setEnabled(!si);
    DbGrid2->setEnabled(!si);
    ChCaptura->setEnabled(si);
    if (!si) {
        // Back to browsing: an empty mode lets the timer refresh again, lets MuestraActual load
        // the history, and makes BitAceptaClick do nothing.
        bDesdeBoton.clear();
        LbMaxDigitos->hide();
        if (ChCaptura->isChecked()) {
            // setChecked() emits no clicked(), so the handler is called here for the capture to
            // follow the box.
            ChCaptura->setChecked(false);
            ChCapturaClick();
        }
    }
}

// Gives the letter kept in TipoEmpldo, as listed in kTipos. "A" is the answer for RbAdministrador
// and also when no button is checked.
QString TFMntCajeros::TipoElegido() const
{
    if (RbJefe->isChecked())
        return QStringLiteral("J");
    if (RbCajero->isChecked())
        return QStringLiteral("C");
    if (RbGarzon->isChecked())
        return QStringLiteral("G");
    if (RbOtros->isChecked())
        return QStringLiteral("O");
    return QStringLiteral("A");
}

void TFMntCajeros::BitAgregaClick()
{
    // Set before the form is filled: from here on the timer and MuestraActual leave the typed data
    // alone.
    bDesdeBoton = QStringLiteral("Agrega");
    Edicion(true);
    LbMaxDigitos->show();
    // A previous "Modifica" leaves the code box read-only, and a new person needs a code.
    EdCodigo->setReadOnly(false);
    for (QLineEdit* e : {EdCodigo, EdRut, EdDigito, EdNombre, EdDireccion, EdTelefono, EdFechaIng, EdSueldo, EdComision})
        e->clear();
    MemoHistorico->clear();
    // The choices keep the state they had; the amount boxes follow them.
    RbSueldo->isChecked() ? RbSueldoClick() : RbComisionClick();
    EdCodigo->setFocus();
}

void TFMntCajeros::BitModificaClick()
{
    using namespace tfmntcajeros_detail;
    TTable& v = Dt1->TVendedor;
    PosicionaActual();
    // With an empty table or no current row there is nobody to change, and the form stays in
    // browsing mode.
    if (v.IsEmpty() || v.Eof())
        return;
    bDesdeBoton = QStringLiteral("Modifica");
    PerfilUsuario = QStringLiteral("A");
    TipoEmpldo = QStringLiteral("A");
    EdCodigo->setText(Campo(v, "Codigo"));
    EdRut->setText(Campo(v, "Rut"));
    EdDigito->setText(Campo(v, "Digito"));
    EdNombre->setText(Campo(v, "Nombre"));
    EdDireccion->setText(Campo(v, "Direccion"));
    EdTelefono->setText(Campo(v, "Telefono"));
    EdFechaIng->setText(Campo(v, "FechaIng"));
    const QString tipo = Campo(v, "TipoEmpldo");
    // A letter outside J, C, G and O selects RbAdministrador. Saving such a person therefore
    // passes "A" as the type.
    QRadioButton* radio = tipo == QLatin1String("J")   ? RbJefe
                          : tipo == QLatin1String("C") ? RbCajero
                          : tipo == QLatin1String("G") ? RbGarzon
                          : tipo == QLatin1String("O") ? RbOtros
                                                       : RbAdministrador;
    radio->setChecked(true);
    if (Campo(v, "TipoSueldo") == QLatin1String("1")) {
        RbSueldo->setChecked(true);
        // setChecked() emits no clicked(), so the handler is called by hand. It locks and empties
        // the other amount box, where the figure of the person edited before could otherwise
        // remain.
        RbSueldoClick();
        EdSueldo->setText(Campo(v, "SueldoBase"));
    } else {
        RbComision->setChecked(true);
        RbComisionClick();
        EdComision->setText(Campo(v, "Comision"));
    }
    ChBloqueo->setChecked(Campo(v, "BloqueoAnt") == QLatin1String("1"));
    ChSuperAdmin->setChecked(Campo(v, "SuperAdmin") == QLatin1String("1"));
    MemoHistorico->setPlainText(Campo(v, "Historico"));
    // The boxes are filled before they are shown, so the previous person's data never appears in
    // them.
    Edicion(true);
    // The code tells which row is to be saved, so it cannot be changed here; only a new person
    // gets one.
    EdCodigo->setReadOnly(true);
    EdNombre->setFocus();
}

void TFMntCajeros::RbSueldoClick()
{
    EdSueldo->setReadOnly(false);
    EdSueldo->setStyleSheet(QString());
    // The box not in use is emptied as well as locked, so BitAceptaClick passes on only the amount
    // of the chosen kind of pay. RbComisionClick does the same the other way round.
    EdComision->clear();
    EdComision->setReadOnly(true);
    EdComision->setStyleSheet(QStringLiteral("background: silver"));
    LbComision->setEnabled(false);
}

void TFMntCajeros::RbComisionClick()
{
    EdComision->setReadOnly(false);
    EdComision->setStyleSheet(QString());
    EdSueldo->clear();
    EdSueldo->setReadOnly(true);
    EdSueldo->setStyleSheet(QStringLiteral("background: silver"));
    LbComision->setEnabled(true);
}

void TFMntCajeros::EdCodigoExit()
{
    // When a person is being changed the code is read-only and of course already in the table, so
    // the search would report him as his own duplicate.
    if (bDesdeBoton != QLatin1String("Agrega"))
        return;
    EdCodigo->setText(NormalizaCodigoEmpleado(EdCodigo->text()));
    if (EdCodigo->text().isEmpty())
        return;
    // A cursor of its own does the search, so TVendedor keeps its row and order under the list.
    // This is only an early warning: GrabaEmpleado reports an existing code again on saving, for
    // example one added by another station in the meantime.
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    if (v.tabla.FindKey({EdCodigo->text()})) {
        Mensajes::Error(QStringLiteral("Codigo ya ingresado al archivo. Verifique."));
        EdCodigo->setFocus();
    }
}

void TFMntCajeros::EdRutExit()
{
    const QString texto = EdRut->text();
    // Dots, dashes and other signs are dropped, so "12.345.678" becomes "12345678"; a box with
    // only blanks becomes empty.
    EdRut->setText(texto.trimmed().isEmpty() ? QString() : ExtraeDigitos(texto));
    // The digits are tidied in both modes, but an existing Rut is searched only for a new person.
    if (bDesdeBoton != QLatin1String("Agrega") || EdRut->text().isEmpty())
        return;
    if (RutEmpleadoOcupado(EdRut->text(), EdCodigo->text())) {
        Mensajes::Aviso(QStringLiteral("Rut de empleado ya registrado. Verifique."));
        EdRut->setFocus();
    }
}

void TFMntCajeros::EdDigitoKeyPress(QChar tecla)
{
    // The key replaces what was there, so an old digit need not be erased first: "k" over "5"
    // leaves "K". The focus then goes on to the name.
    EdDigito->setText(QString(tecla).toUpper());
    EdNombre->setFocus();
}

void TFMntCajeros::BitAceptaClick()
{
    // Without an open edit there is nothing to save.
    if (bDesdeBoton.isEmpty())
        return;
    const bool agrega = bDesdeBoton == QLatin1String("Agrega");
    // A new code is always normalised. For an existing person a code of up to three characters
    // stays exactly as loaded, since it has to match the row; only a longer one is normalised.
    if (agrega || EdCodigo->text().size() > 3)
        EdCodigo->setText(NormalizaCodigoEmpleado(EdCodigo->text()));
    if (EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Error(QStringLiteral("Debe ingresar codigo de Cajero. Verifique."));
        EdCodigo->setFocus();
        return;
    }
    DatosEmpleado d;
    d.codigo = EdCodigo->text().trimmed();
    // The same rule as in EdRutExit, applied again so that the saved Rut does not depend on that
    // handler having run.
    d.rut = EdRut->text().trimmed().isEmpty() ? QString() : ExtraeDigitos(EdRut->text());
    d.digito = EdDigito->text();
    d.nombre = EdNombre->text();
    d.direccion = EdDireccion->text();
    d.telefono = EdTelefono->text();
    d.fechaIng = EdFechaIng->text();
    // sueldoBase says which of the two amounts counts; the radio buttons' handlers have already
    // emptied the box of the other.
    d.sueldoBase = RbSueldo->isChecked();
    d.montoSueldo = EdSueldo->text();
    d.comision = EdComision->text();
    d.tipoEmpldo = TipoElegido();
    d.bloqueoAnt = ChBloqueo->isChecked();
    d.superAdmin = ChSuperAdmin->isChecked();
    d.historico = MemoHistorico->toPlainText();
    // An existing code leaves the form in edit mode with all that was typed. The first page is
    // brought to the front because the code box is there, while the button pressed may be the one
    // on "Historico".
    if (GrabaEmpleado(d, agrega) == ResultadoGrabacion::CodigoExiste) {
        Mensajes::Error(QStringLiteral("Codigo ya ingresado al archivo. Verifique."));
        PageControl2->setCurrentIndex(0);
        EdCodigo->setFocus();
        return;
    }
    // The person is saved whatever becomes of his template.
    if (ChCaptura->isChecked())
        GrabaHuella(d.tipoEmpldo, d.codigo);
    // This must follow the saving of the template, because it unticks ChCaptura. It must also come
    // before MuestraActual, which loads the history only once bDesdeBoton is empty.
    Edicion(false);
    TTable& v = Dt1->TVendedor;
    v.Refresh();
    // The saved person is looked up by code, as a new row or a changed name may stand elsewhere in
    // the list.
    v.Locate(QStringLiteral("Codigo"), {d.codigo});
    ModeloTabla* m = PageControl1->currentIndex() == 0 ? modelo1_ : modelo2_;
    // Both lists are reset, since a new or renamed person can change either of them, but only the
    // visible one is placed on the row.
    modelo1_->Reinicia();
    modelo2_->Reinicia();
    m->MuestraActual();
    MuestraActual();
    GrillaActual()->setFocus();
}

void TFMntCajeros::BitEliminaClick()
{
    TTable& v = Dt1->TVendedor;
    PosicionaActual();
    if (v.IsEmpty() || v.Eof()) {
        BitElimina->setEnabled(false);
        return;
    }
    // From the name page this runs PageControl1Change, which changes the order but keeps the
    // person. The code and the type are copied next, because the row may be gone after the dialog.
    PageControl1->setCurrentIndex(0);
    const QString codigo = tfmntcajeros_detail::Campo(v, "Codigo");
    const QString tipo = tfmntcajeros_detail::Campo(v, "TipoEmpldo");
    v.Locate(QStringLiteral("Codigo"), {codigo});
    // TFEliminaReg is opened without arguments; the table on the person's row is left for it in
    // this global.
    TablaActual = &v;
    MuestraForma<TFEliminaReg>();
    // His Logins row stays; his template goes with the last row of his code.
    CursorPropio quedan(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    // If the code is still found, either nothing was deleted or another row has the same code, and
    // the template stays. A separate cursor is used so that the shared table does not move.
    if (!quedan.tabla.FindKey({codigo}))
        BorraPlantillaHuella(tipo, codigo);
    modelo1_->Reinicia();
    modelo2_->Reinicia();
    modelo1_->MuestraActual();
    MuestraActual();
}

void TFMntCajeros::BitSalirClick()
{
    // The table outlives this window through Dt1, so it is left in code order and not in that of
    // the page last shown.
    Dt1->TVendedor.SetIndexFieldNames(QStringLiteral("Codigo"));
    TerminaHuella();
    accept();
}

void TFMntCajeros::BitImprimeClick()
{
    // The person is remembered before the listing moves the table; an empty code means there was
    // none to return to.
    const QString codigo = !Dt1->TVendedor.IsEmpty() && !Dt1->TVendedor.Eof()
                               ? tfmntcajeros_detail::Campo(Dt1->TVendedor, "Codigo")
                               : QString();
    {
        // The inner block destroys the listing before the table's order is put back.
        TFLstEmpleados listado;
        listado.Previsualiza(this);
    }
    // The listing set its own order: the page's comes back, on the same person.
    PageControl1Change();
    if (!codigo.isEmpty()) {
        Dt1->TVendedor.Locate(QStringLiteral("Codigo"), {codigo});
        (PageControl1->currentIndex() == 0 ? modelo1_ : modelo2_)->MuestraActual();
    }
}

void TFMntCajeros::PageControl2Change()
{
    // Only the page brought to the front is brought up to date: the advances of the current
    // person, or the state of "Elimina" on the first page.
    if (PageControl2->currentIndex() == 1)
        CargaAnticipos();
    else if (PageControl2->currentIndex() == 0)
        BitElimina->setEnabled(!Dt1->TVendedor.IsEmpty());
}

void TFMntCajeros::BitFechaClick()
{
    // The date starts a new last line in the history, and the focus goes there so the user can
    // type the note after the colon.
    MemoHistorico->appendPlainText(EscribeFechaCorta(QDate::currentDate()) + QStringLiteral(":"));
    MemoHistorico->setFocus();
}

void TFMntCajeros::EdBuscarClick()
{
    EdBuscar->clear();
    // Sets the page's order again, so that First() below means the first row of the list the user
    // sees.
    PageControl1Change();
    Dt1->TVendedor.First();
    (PageControl1->currentIndex() == 0 ? modelo1_ : modelo2_)->MuestraActual();
    MuestraActual();
}

void TFMntCajeros::Busca()
{
    TTable& v = Dt1->TVendedor;
    // The text is compared with the field the table is ordered by, so the order must be that of
    // the page: a code on page 0, a name on page 1.
    v.SetIndexFieldNames(PageControl1->currentIndex() == 0 ? QStringLiteral("Codigo") : QStringLiteral("Nombre"));
    v.FindNearest({EdBuscar->text()});
    (PageControl1->currentIndex() == 0 ? modelo1_ : modelo2_)->MuestraActual();
    MuestraActual();
}

void TFMntCajeros::Timer1Timer()
{
    // The first tick came after one second; this sets the regular pace, and doing it on every tick
    // picks up a changed IntervaloRefresco.
    Timer1->setInterval(IntervaloRefresco);
    TTable& v = Dt1->TVendedor;
    // Nothing moves under a person being edited or a dialog on top.
    if (!bDesdeBoton.isEmpty() || v.State() != TDataSetState::Browse)
        return;
    v.Refresh();
    ModeloTabla* m = PageControl1->currentIndex() == 0 ? modelo1_ : modelo2_;
    // Row and labels are shown again only when the model answers true, so a quiet tick leaves the
    // selection and the scroll position alone.
    if (m->Refresca()) {
        m->MuestraActual();
        MuestraActual();
    }
}

void TFMntCajeros::EdEnrollCountExit()
{
    // At least one: "0", an empty box or letters alone all read as 0 and become "1", while "3"
    // stays.
    if (ExtraeDigitos(EdEnrollCount->text()).toInt() < 1)
        EdEnrollCount->setText(QStringLiteral("1"));
}

bool TFMntCajeros::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdBuscar && e->type() == QEvent::MouseButtonPress) {
        EjecutaProtegido([this] { EdBuscarClick(); });
        // Not consumed, so the click still puts the cursor in the box.
        return false;
    }
    if (o == EdDigito && e->type() == QEvent::KeyPress) {
        const QChar c = CaracterBuscable(static_cast<QKeyEvent*>(e));
        // Keys that give no character, such as Tab, come back null and are left to the box itself.
        if (!c.isNull()) {
            EdDigitoKeyPress(c);
            return true;
        }
        return false;
    }
    if ((o == DbGrid1 || o == DbGrid2) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            EjecutaProtegido([this] { BitSalirClick(); });
            return true;
        }
        if (k->key() == Qt::Key_Backspace) {
            // Only the text gets shorter; the list stays on its row until the next character or
            // Enter starts a search.
            EdBuscar->setText(BorraUltimoCaracter(EdBuscar->text(), EdBuscar->text()));
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EjecutaProtegido([this] { BitModificaClick(); });
            // Consumed, so the grid does not act on the same key after the edit has opened.
            return true;
        }
        const QChar c = CaracterBuscable(k);
        if (!c.isNull()) {
            // Typing in the list searches as it goes: "P" and then "E" look first for "P" and then
            // for "PE". The focus stays in the grid, so Enter opens the person found.
            EdBuscar->setText(EdBuscar->text() + c);
            EjecutaProtegido([this] { Busca(); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
