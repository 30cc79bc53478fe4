/*
 * Shows and edits what one table has ordered. CargaComanda copies the stored lines into the work
 * table Temporal, the grid and SumaComanda read only that copy, and GrabaDatosComanda writes the
 * differences back in one transaction. Several stations may work on the same table, so each loaded
 * line is remembered by its code, number and signature, and a line that no longer matches is left
 * as the other station saved it. Which buttons work depends on the table state in Parametro9 and
 * on ModoLlamada. The constructor creates the work table and the destructor removes it.
 */
#include "tableservice/tfconscomanda.h"
#include "tableservice/tfconscomanda_detalle.h"

#include "core/cocina.h"
#include "core/comandos.h"
#include "core/cuentamesa.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "platform/colores.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/bloquesforma.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "tableservice/aperturamesa.h"

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tfconscomanda_detail {

// The console's lines: the order-entry line fields, and the few the console
// alone keeps.
QString DefinicionConsola()
{
    // The added text starts directly with a field name, so DefinicionTempPlato() must end with its
    // own separator for the two parts to join.
    return DefinicionTempPlato() +
           QStringLiteral("Categoria  :C:01:0:Salon      :C:06:0:Neto       :C:15:0:");
}

QPushButton* BotonConsola(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    b->setMinimumHeight(46);   // a finger, not a mouse
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* DatoConsola(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(26);
    return l;
}

QLabel* RotuloConsola(const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// What identifies a stored row as loaded: its code, quantity and price.
QString Firma(TTable& t)
{
    // The same function signs stored rows and rows of Temporal, which is what makes the
    // comparisons in GrabaDatosComanda valid.
    return FirmaLineaComanda(t);
}

bool SoloLectura(const QString& modo)
{
    // In these two modes GrabaDatosComanda returns at once and FormActivate hides the editing
    // buttons.
    return modo == u"Menu" || modo == u"MCerrada";
}

}  // namespace tfconscomanda_detail

TFConsComanda::TFConsComanda(QWidget* parent) : QDialog(parent)
{
    using namespace tfconscomanda_detail;
    setObjectName(QStringLiteral("FConsComanda"));
    setWindowTitle(QStringLiteral("Estado consumo comanda"));
    QFont grande = font();
    grande.setPointSize(12);
    setFont(grande);

    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QGridLayout;
    // The texts given here are placeholders; FormActivate fills in the real values when the dialog
    // is shown.
    StMesa = DatoConsola(QStringLiteral("003"), this, "StMesa");
    stNomMesa = DatoConsola(QString(), this, "stNomMesa");
    stComensal = DatoConsola(QStringLiteral("?"), this, "stComensal");
    StTiempo = DatoConsola(QString(), this, "StTiempo");
    sTGarzon = DatoConsola(QString(), this, "sTGarzon");
    lbCodCajero = DatoConsola(QString(), this, "lbCodCajero");
    lbCajero = DatoConsola(QString(), this, "lbCajero");
    cabecera->addWidget(RotuloConsola(QStringLiteral("Mesa:"), this), 0, 0);
    cabecera->addWidget(StMesa, 0, 1);
    cabecera->addWidget(stNomMesa, 0, 2, 1, 2);
    cabecera->addWidget(RotuloConsola(QStringLiteral("Personas:"), this), 0, 4);
    cabecera->addWidget(stComensal, 0, 5);
    cabecera->addWidget(RotuloConsola(QStringLiteral("Garzon:"), this), 1, 0);
    cabecera->addWidget(sTGarzon, 1, 1, 1, 3);
    cabecera->addWidget(RotuloConsola(QStringLiteral("Tiempo:"), this), 1, 4);
    cabecera->addWidget(StTiempo, 1, 5);
    cabecera->addWidget(RotuloConsola(QStringLiteral("Cajero:"), this), 2, 0);
    cabecera->addWidget(lbCodCajero, 2, 1);
    cabecera->addWidget(lbCajero, 2, 2, 1, 4);
    cabecera->setColumnStretch(2, 1);
    cabecera->setColumnStretch(3, 1);
    // Long names give way; the covers and the time keep room to be read.
    for (QLabel* l : {stNomMesa, sTGarzon, lbCajero})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    StMesa->setMinimumWidth(70);
    lbCodCajero->setMinimumWidth(70);
    stComensal->setMinimumWidth(190);
    StTiempo->setMinimumWidth(190);
    raiz->addLayout(cabecera);

    auto* medio = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    DBGrid1 = GrillaLectura(this, "DBGrid1", false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(34);
    izquierda->addWidget(DBGrid1, 1);
    auto* pie = new QHBoxLayout;
    StLDetalle = new QLabel(QStringLiteral("0"), this);
    StLDetalle->setObjectName(QStringLiteral("StLDetalle"));
    stDescto = new QLabel(QString(), this);
    stDescto->setObjectName(QStringLiteral("stDescto"));
    StCmo = new QLabel(QStringLiteral("0.-"), this);
    StCmo->setObjectName(QStringLiteral("StCmo"));
    QFont total = font();
    total.setPointSize(20);
    total.setBold(true);
    StCmo->setFont(total);
    StCmo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StCmo->setMinimumWidth(260);
    stCmo2 = new QLabel(QStringLiteral("0"), this);
    stCmo2->setObjectName(QStringLiteral("stCmo2"));
    // The label is never shown. SumaComanda keeps the total before discount in it as plain number
    // text.
    stCmo2->hide();
    EdGarzon = new QLineEdit(this);
    EdGarzon->setObjectName(QStringLiteral("EdGarzon"));
    EdGarzon->hide();
    pie->addWidget(new QLabel(QStringLiteral("Lineas:"), this));
    pie->addWidget(StLDetalle);
    pie->addStretch();
    pie->addWidget(stDescto);
    pie->addWidget(StCmo);
    izquierda->addLayout(pie);
    medio->addLayout(izquierda, 1);

    auto* botones = new QVBoxLayout;
    BitModifica = BotonConsola(QStringLiteral("Buscar"), this, "BitModifica");
    BitAgrega = BotonConsola(QStringLiteral("Agrega"), this, "BitAgrega");
    BitElimina = BotonConsola(QStringLiteral("Elimina"), this, "BitElimina");
    BitAcepta = BotonConsola(QStringLiteral("Acepta"), this, "BitAcepta");
    BtCamGarzon = BotonConsola(QStringLiteral("Garzon"), this, "BtCamGarzon");
    BitImpCnta = BotonConsola(QStringLiteral("Imprime Cuenta"), this, "BitImpCnta");
    BitImpBoleta = BotonConsola(QStringLiteral("Cobra Consumo"), this, "BitImpBoleta");
    BitNoCobra = BotonConsola(QStringLiteral("Cierra Mesa sin Cobro"), this, "BitNoCobra");
    BitCierra = BotonConsola(QStringLiteral("Cierra Mesa"), this, "BitCierra");
    BitOtros = BotonConsola(QStringLiteral("Otros"), this, "BitOtros");
    BitAtras = BotonConsola(QStringLiteral("<< Atras"), this, "BitAtras");
    BitSalir = BotonConsola(QStringLiteral("Salir"), this, "BitSalir");
    for (QPushButton* b : {BitModifica, BitAgrega, BitElimina, BitAcepta, BtCamGarzon, BitImpCnta, BitImpBoleta,
                           BitNoCobra, BitCierra, BitOtros})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(BitAtras);
    botones->addWidget(BitSalir);
    medio->addLayout(botones);
    raiz->addLayout(medio, 1);
    // FormActivate shows this button again only for a table with MasUnGarzon "1" that is not open
    // read-only.
    BtCamGarzon->hide();

    // The pop-up panels lie over the screen where the user looks.
    PnElimina = new QFrame(this);
    PnElimina->setObjectName(QStringLiteral("PnElimina"));
    PnElimina->setFrameShape(QFrame::Panel);
    PnElimina->setFrameShadow(QFrame::Raised);
    auto* elimina = new QVBoxLayout(PnElimina);
    BitQuitar = BotonConsola(QStringLiteral("Quitar"), PnElimina, "BitQuitar");
    BitQuitar->setToolTip(QStringLiteral("Elimina producto de la comanda"));
    BitGrabaAnul = BotonConsola(QStringLiteral("Graba Cambios"), PnElimina, "BitGrabaAnul");
    elimina->addWidget(BitQuitar);
    elimina->addWidget(BitGrabaAnul);

    PnOtros = new QFrame(this);
    PnOtros->setObjectName(QStringLiteral("PnOtros"));
    PnOtros->setFrameShape(QFrame::Panel);
    PnOtros->setFrameShadow(QFrame::Raised);
    auto* otros = new QVBoxLayout(PnOtros);
    BitSeparaCta = BotonConsola(QStringLiteral("Separa Cta."), PnOtros, "BitSeparaCta");
    BitMover = BotonConsola(QStringLiteral("Mover"), PnOtros, "BitMover");
    BitAgreCom = BotonConsola(QStringLiteral("Persona"), PnOtros, "BitAgreCom");
    btCambiaGarzon = BotonConsola(QStringLiteral("Cambia Garzon"), PnOtros, "btCambiaGarzon");
    BitFactura = BotonConsola(QStringLiteral("Facturar"), PnOtros, "BitFactura");
    btLiberar = BotonConsola(QStringLiteral("Libera mesa"), PnOtros, "btLiberar");
    BitVolver = BotonConsola(QStringLiteral("Volver"), PnOtros, "BitVolver");
    for (QPushButton* b : {BitSeparaCta, BitMover, BitAgreCom, btCambiaGarzon, BitFactura, btLiberar, BitVolver})
        otros->addWidget(b);

    PnParcial = new QFrame(this);
    PnParcial->setObjectName(QStringLiteral("PnParcial"));
    PnParcial->setFrameShape(QFrame::Panel);
    PnParcial->setFrameShadow(QFrame::Raised);
    auto* parcial = new QVBoxLayout(PnParcial);
    for (const char* t : {"Seleccione el tipo de cuenta a imprimir:",
                          "Parcial: Imprime la Cuenta y no cambia el estado de la mesa.",
                          "Final: Imprime la Cuenta y cambia el estado de la mesa."}) {
        auto* l = new QLabel(QString::fromLatin1(t), PnParcial);
        l->setWordWrap(true);
        parcial->addWidget(l);
    }
    auto* filaParcial = new QHBoxLayout;
    BitCntaParcial = BotonConsola(QStringLiteral("Imprime Cuenta Parcial"), PnParcial, "BitCntaParcial");
    BitCntaTotal = BotonConsola(QStringLiteral("Imprime Cuenta Final"), PnParcial, "BitCntaTotal");
    BitRetorna = BotonConsola(QStringLiteral("Volver"), PnParcial, "BitRetorna");
    for (QPushButton* b : {BitCntaParcial, BitCntaTotal, BitRetorna})
        filaParcial->addWidget(b);
    parcial->addLayout(filaParcial);

    // A plain label serves as the waiting notice. It fills its own background, because otherwise
    // the grid beneath it would show through the text.
    PnCierre = new QLabel(QStringLiteral("Grabando datos. Espere, . . ."), this);
    PnCierre->setObjectName(QStringLiteral("PnCierre"));
    PnCierre->setAlignment(Qt::AlignCenter);
    PnCierre->setFrameShape(QFrame::Panel);
    PnCierre->setAutoFillBackground(true);

    AlPulsar(BitModifica, this, &TFConsComanda::BitModificaClick);
    AlPulsar(BitElimina, this, &TFConsComanda::BitEliminaClick);
    AlPulsar(BitQuitar, this, &TFConsComanda::BitQuitarClick);
    AlPulsar(BitGrabaAnul, this, &TFConsComanda::BitGrabaAnulClick);
    AlPulsar(BitAgrega, this, &TFConsComanda::BitAgregaClick);
    AlPulsar(BitAcepta, this, &TFConsComanda::BitAceptaClick);
    AlPulsar(BtCamGarzon, this, &TFConsComanda::BtCamGarzonClick);
    AlPulsar(BitCierra, this, &TFConsComanda::BitCierraClick);
    AlPulsar(BitImpCnta, this, &TFConsComanda::BitImpCntaClick);
    AlPulsar(BitCntaParcial, this, &TFConsComanda::BitCntaParcialClick);
    AlPulsar(BitCntaTotal, this, &TFConsComanda::BitCntaTotalClick);
    AlPulsar(BitRetorna, this, &TFConsComanda::BitRetornaClick);
    AlPulsar(BitImpBoleta, this, &TFConsComanda::BitImpBoletaClick);
    AlPulsar(BitNoCobra, this, &TFConsComanda::BitNoCobraClick);
    AlPulsar(BitOtros, this, &TFConsComanda::BitOtrosClick);
    AlPulsar(BitVolver, this, &TFConsComanda::BitVolverClick);
    AlPulsar(BitSeparaCta, this, &TFConsComanda::BitSeparaCtaClick);
    AlPulsar(BitMover, this, &TFConsComanda::BitMoverClick);
    AlPulsar(BitAgreCom, this, &TFConsComanda::BitAgreComClick);
    AlPulsar(btCambiaGarzon, this, &TFConsComanda::btCambiaGarzonClick);
    AlPulsar(BitFactura, this, &TFConsComanda::BitFacturaClick);
    AlPulsar(btLiberar, this, &TFConsComanda::btLiberarClick);
    // Both exit buttons lead to one handler, so there is a single way of leaving to maintain.
    AlPulsar(BitAtras, this, &TFConsComanda::BitSalirClick);
    AlPulsar(BitSalir, this, &TFConsComanda::BitSalirClick);

    resize(820, 600);
    setFixedSize(size());
    // This comes last because FormCreate places the panels and binds the grid, which must exist by
    // then. ModoLlamada and the table are read later, in FormActivate.
    EjecutaProtegido([this] { FormCreate(); });
}

TFConsComanda::~TFConsComanda()
{
    // An exception that left a destructor would end the program, so even the clean-up goes through
    // EjecutaProtegido.
    EjecutaProtegido([this] { FormClose(); });
}

void TFConsComanda::FormCreate()
{
    using namespace tfconscomanda_detail;
    // The panels are in no layout and need fixed positions. These fit the fixed window of 820 by
    // 600: PnOtros, for example, reaches from 491 to 721 across and from 3 to 423 down.
    PnElimina->setGeometry(499, 183, 240, 130);
    PnOtros->setGeometry(491, 3, 230, 420);
    PintaFondo(PnOtros, palette().color(QPalette::Window));
    PnParcial->setGeometry(8, 46, 620, 190);
    PintaFondo(PnParcial, palette().color(QPalette::Window));
    PnCierre->setGeometry(200, 250, 420, 80);
    // Child widgets appear together with their parent unless hidden explicitly, so the panels are
    // hidden before the first show.
    for (QWidget* w : {static_cast<QWidget*>(PnElimina), static_cast<QWidget*>(PnOtros),
                       static_cast<QWidget*>(PnParcial), static_cast<QWidget*>(PnCierre)})
        w->hide();
    BitNoCobra->setEnabled(true);
    TipoEmpleadoConsola = QStringLiteral("*");
    sSecNomb = NombresIndicesTempPlato;
    sSecIndex = CamposIndicesTempPlato;
    // The returned name is kept because AbreTabla opens the table by it and FormClose needs it
    // again to delete the table.
    nombreTemporal_ = GeneraTabla({}, LlaveTempPlato, DefinicionConsola(), {}, sSecIndex, sSecNomb, PathTemporal,
                                  QStringLiteral("DB"));
    AbreTabla(&Temporal, nombreTemporal_, PathTemporal, 0);
    // The order of the fields sets the column numbers: 0 quantity, 1 description, 2 amount.
    // FormActivate hides column 2 by number, so a new column has to go after it or that code must
    // change too.
    Modelo = new ModeloTabla(Temporal,
                             {{QStringLiteral("Cantidad"), QStringLiteral("Cant.")},
                              {QStringLiteral("Descrip"), QStringLiteral("Descripcion")},
                              {QStringLiteral("Consumo"), QStringLiteral("Monto")}},
                             this);
    Modelo->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(0, 60);
    DBGrid1->setColumnWidth(1, 380);
    DBGrid1->setColumnWidth(2, 110);
}

void TFConsComanda::FormClose()
{
    // A second call does nothing, so the work table is deleted only once, whether the call comes
    // from the destructor or from elsewhere.
    if (cerrada_)
        return;
    cerrada_ = true;
    BorraTablaTrabajo(Temporal, nombreTemporal_);
}

void TFConsComanda::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormActivate sets entradaDirecta_, so this call has to come before the test below.
    ActivaAlMostrar(this, activada_);
    // A freshly opened table goes straight into order entry; after the
    // dialog's own loop has started, so that closing it is heard.
    if (entradaDirecta_)
        QTimer::singleShot(0, this, [this] {
            // The flag is tested again because the dialog may have been shown twice before the
            // timer ran. The first timer clears it and the second finds nothing to do.
            if (entradaDirecta_) {
                entradaDirecta_ = false;
                EjecutaProtegido([this] { BitModificaClick(); });
            }
        });
}

// Fills the screen for the current table. The order matters: the header gives the state and the
// employee type, CargaComanda needs the closing number in Parametro23, SumaComanda needs the
// loaded lines, and Disponibilidad needs both the lines and the employee type. The read-only
// restrictions come after that, since Disponibilidad turns buttons on.
void TFConsComanda::FormActivate()
{
    using namespace tfconscomanda_detail;
    CuentaSeparada = QStringLiteral("0");
    SeleccionDelivery = QStringLiteral("0");
    RefrescaTablasBase();
    iDesctoTot = 0;
    setWindowTitle(QStringLiteral("Consumo Comanda: ") + MesaActual);
    const QString modo = ModoLlamada;

    QString garzon;
    // UbicaMesaActual leaves TMesas on the row of the current table, and the fields below are read
    // from that row. If the table is not found the header keeps its earlier texts.
    mesaEncontrada_ = UbicaMesaActual();
    if (mesaEncontrada_) {
        TTable& m = Dt1->TMesas;
        const auto M = [&](const char* campo) { return m.FieldByName(QLatin1String(campo)).AsString(); };
        StMesa->setText(MesaActual);
        stNomMesa->setText(M("Nombre"));
        stComensal->setText(M("Comensales"));
        MasUnGarzon = M("MasUnGarzon");
        // The folio is remembered as it was at loading, so that VerificaMesaCargada can later tell
        // whether the table is still in the same account.
        folioCargado_ = M("FolioCierre");
        garzon = M("Garzon");
        const int minutos = MinutosAbierta(M("FecOpen"), M("TimeOpen"));
        // A negative number of minutes means the opening date or time gave no usable value, and
        // the field is left blank.
        StTiempo->setText(minutos < 0 ? QString() : TextoHorasMinutos(minutos));
    }
    sTGarzon->setText(BuscaNombreCodigo(garzon, &Dt1->TVendedor));

    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    // An employee of type "A" gets the notice, and the mark set here keeps the charge button off
    // in Disponibilidad. The rest of the console still works.
    if (v.FindKey({CodigoUsuario}) && v.FieldByName(QStringLiteral("TipoEmpldo")).AsString() == u"A") {
        Mensajes::Aviso(QStringLiteral("** ATENCION **\n\nDebera ingresar como CAJERO, para poder cobrar esta mesa. "
                                       "Verifique."));
        TipoEmpleadoConsola = QStringLiteral("A");
    }

    // A closed account is found by room, table and closing number. Its waiter and its times
    // replace those of the table, which may already be serving other guests.
    if (modo == u"MCerrada") {
        TTable& cier = Dt1->TCierCmd;
        cier.SetIndexFieldNames(QStringLiteral("Salon;Numero;NCierre"));
        if (cier.FindKey({SalonActual, MesaActual, EnteroTexto(Parametro23)})) {
            sTGarzon->setText(BuscaNombreCodigo(cier.FieldByName(QStringLiteral("Garzon")).AsString(), &v));
            const auto hora = [&](const char* c) {
                return InterpretaHora(cier.FieldByName(QLatin1String(c)).AsString().trimmed());
            };
            const auto abre = hora("Hora");
            const auto cierra = hora("HoraCie");
            // The time is shown only when both the opening and the closing hour can be read;
            // otherwise the text set from the table stays.
            if (abre && cierra)
                StTiempo->setText(TextoHorasMinutos(MinutosTranscurridos(*abre, *cierra)));
        }
    } else {
        // An open order is read with closing number 1, so a number left over from looking at a
        // closed account is overwritten here.
        Parametro23 = QStringLiteral("1");
    }

    CargaCajero();
    CargaComanda();
    SumaComanda();
    Disponibilidad();

    // This must follow Disponibilidad, which enables BitNoCobra; done earlier, the restriction
    // would be undone.
    if (SoloLectura(modo)) {
        for (QWidget* w : {static_cast<QWidget*>(BitModifica), static_cast<QWidget*>(BitAgrega),
                           static_cast<QWidget*>(BitElimina), static_cast<QWidget*>(BitAcepta),
                           static_cast<QWidget*>(BtCamGarzon), static_cast<QWidget*>(BitImpBoleta),
                           static_cast<QWidget*>(BitCierra)})
            w->hide();
        BitNoCobra->setEnabled(false);
        DBGrid1->setEnabled(false);
    }
    if (MasUnGarzon == u"1" && !SoloLectura(modo))
        BtCamGarzon->show();
    // When consumption is not to be shown, both the total and the amount column disappear. The
    // description column grows by 57, from 380 to 437, to use part of the space.
    if (InformeConsumoMesa == u"0") {
        StCmo->hide();
        DBGrid1->setColumnHidden(2, true);
        DBGrid1->setColumnWidth(1, DBGrid1->columnWidth(1) + 57);
    }
    // Only a table just opened, in state "1" and without any stored amount, goes straight to order
    // entry. totalGuardado_ is set by CargaComanda, so this line cannot move above that call.
    entradaDirecta_ = modo == ModoConsolaTrasApertura && Parametro9 == u"1" && totalGuardado_ == 0;
}

void TFConsComanda::CargaCajero()
{
    // Users without profile C or A are not shown as cashier, and CajaActual keeps its value.
    if (!PerfilesPermitidos.contains(u'C') && !PerfilesPermitidos.contains(u'A'))
        return;
    lbCodCajero->setText(CodigoUsuario);
    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (v.FindKey({CodigoUsuario})) {
        lbCajero->setText(v.FieldByName(QStringLiteral("Nombre")).AsString());
        // The cashier changes only when the user exists in the staff table, so CajaActual is never
        // set here to an unknown code.
        CajaActual = CodigoUsuario;
    }
}

// Rebuilds Temporal from the stored lines and notes how each one stood. The lists cargadas_ and
// firmaCargada_ are emptied first, because entries from an earlier load would make
// GrabaDatosComanda judge rows that are no longer in the work table.
void TFConsComanda::CargaComanda()
{
    using namespace tfconscomanda_detail;
    totalGuardado_ = 0;
    iSecCmd = 0;
    cargadas_.clear();
    firmaCargada_.clear();
    TransaccionDatos trabajo(PathTemporal);
    Temporal.SetIndexFieldNames(LlaveTempPlato);
    // After each deletion the loop returns to the first row, so it ends only when the work table
    // is empty.
    for (Temporal.First(); !Temporal.IsEmpty(); Temporal.First())
        Temporal.Delete();

    const bool cerrada = ModoLlamada == u"MCerrada";
    // Closed accounts have their lines in another table with its own index. Both indexes must
    // begin with room and table number, since the range below gives just those two values.
    CursorPropio fuente(PathDatos, cerrada ? QStringLiteral("DetCierCmd") : QStringLiteral("Comanda"),
                        cerrada ? kIndiceCerrada : kIndiceComanda);
    TTable& c = fuente.tabla;
    c.SetRange({SalonActual, MesaActual});
    const qint64 nCierre = EnteroTexto(Parametro23);
    int lineas = 0;
    for (c.First(); !c.Eof(); c.Next()) {
        // The range covers every account of the table, so lines with another closing number are
        // skipped here.
        if (c.FieldByName(QStringLiteral("NCierre")).AsLargeInt() != nCierre)
            continue;
        const qint64 secuencia = c.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
        // Loaded lines carry their stored number plus a fixed offset. GrabaDatosComanda subtracts
        // the same offset to find the stored row, so both places must change together.
        iSecCmd = secuencia + DesfaseSecuenciaCargada;
        totalGuardado_ += NumeroTexto(CampoTexto(c, QStringLiteral("Total")), nDecimales);
        EscribeFila(Temporal, true, [&] {
            const auto F = [&](const char* campo) { return Temporal.FieldByName(QLatin1String(campo)); };
            F("Secuencia") = iSecCmd;
            // These fields have the same name on both sides. The ones that differ, such as
            // MesonCosina and Impresora, are copied separately below.
            for (const char* campo : {"CodMenu", "Codigo", "CodOriginal", "ImpresAux", "Cantidad", "Descrip", "Descto",
                                      "Precio", "Total", "Cabecera", "Menu", "CabMenu", "Imprime", "Garzon",
                                      "DifereCam", "Tipo_MSG", "Promocion", "ActivaHpy", "Campo1", "Campo2",
                                      "Campo3", "Hora"})
                F(campo) = CampoTexto(c, QLatin1String(campo));
            F("Impresora") = CampoTexto(c, QStringLiteral("MesonCosina"));
            F("Consumo") = FormateaMiles(TextoNumero(NumeroTexto(CampoTexto(c, QStringLiteral("Total")), nDecimales)));
            // This mark separates lines that exist in the database from lines added in the
            // console; saving treats the two kinds differently.
            F("Loaded") = QStringLiteral("1");
        });
        iDesctoTot = NumeroTexto(CampoTexto(c, QStringLiteral("Descto")), nDecimales);
        // Both records use the stored number without the offset. The signature is taken from the
        // source row, not from the copy, because it is compared with that same row when saving.
        cargadas_.append({CampoTexto(c, QStringLiteral("Codigo")), secuencia});
        firmaCargada_.insert(secuencia, Firma(c));
        ++lineas;
    }
    trabajo.Confirma();
    StLDetalle->setText(QString::number(lineas));
    Temporal.First();
    RefrescaGrilla();
}

// Adds up the lines and takes off the table's discount. A line of 2 at 1000 with a DifereCam of
// 500 gives 2500, and one more at 1500 makes 4000. With a discount of 400, bruto_ is 4000, neto_
// is 3600 and Parametro25 is 4000.
void TFConsComanda::SumaComanda()
{
    double neto = 0;
    const QString indice = Temporal.IndexFieldNames();
    // The sum is rounded after every line and not only at the end, so fractions do not build up
    // from line to line.
    for (Temporal.First(); !Temporal.Eof(); Temporal.Next())
        neto = RedondeaEntero(neto +
                              NumeroTexto(CampoTexto(Temporal, QStringLiteral("Precio")), nDecimales) *
                                  CantidadTexto(CampoTexto(Temporal, QStringLiteral("Cantidad"))) +
                              NumeroTexto(CampoTexto(Temporal, QStringLiteral("DifereCam")), nDecimales));
    Temporal.SetIndexFieldNames(indice);
    Temporal.First();
    bruto_ = neto;
    stCmo2->setText(TextoNumero(neto));
    double d = 0;
    if (UbicaMesaActual()) {
        TTable& m = Dt1->TMesas;
        itDescto = double(EnteroTexto(m.FieldByName(QStringLiteral("Descto")).AsString()));
        // Campo2 "1" takes the discount from DesctoPesos, which may have decimals. Otherwise the
        // whole number in Descto is used. Either way it is subtracted as an amount, not as a
        // percentage.
        d = Campo2 == u"1" ? NumeroTexto(m.FieldByName(QStringLiteral("DesctoPesos")).AsString(), nDecimales)
                           : itDescto;
    }
    // A zero or negative value counts as no discount: nothing is subtracted and the discount text
    // stays empty. A table that is not found has no discount either.
    descuento_ = d > 0 ? d : 0;
    stDescto->clear();
    if (d > 0) {
        neto -= d;
        stDescto->setText(QStringLiteral("(Incl.: $ ") + FormateaMiles(TextoNumero(d)) + QStringLiteral(" descto.)"));
    }
    neto_ = neto;
    // Adding the discount back gives the total before discount, while StCmo shows the total after
    // it.
    Parametro25 = TextoNumero(neto + descuento_);
    StCmo->setText(FormateaMiles(TextoNumero(neto)) + QStringLiteral(".-"));
}

// Sets the buttons in two steps: first a common starting point, then the changes for the table
// state in Parametro9. A state without a branch keeps the starting point, where the lines cannot
// be removed and nothing can be charged.
void TFConsComanda::Disponibilidad()
{
    using namespace tfconscomanda_detail;
    // Charging needs an employee who is not of type "A" and either automatic closing or an
    // available payment form.
    const bool puedeCobrar = TipoEmpleadoConsola != u"A" &&
                             (CierreAutomatico == u"1" || Comandos::Existe(kFormaPago));
    BitModifica->setEnabled(true);
    BitImpCnta->setEnabled(true);
    BitNoCobra->setEnabled(true);
    // These buttons start disabled and each state turns on what it allows. No state turns BitAtras
    // on again; BitSalir is not touched here and remains the way out.
    for (QPushButton* b : {BitAgrega, BitElimina, BitImpBoleta, BitCierra, BitAtras})
        b->setEnabled(false);
    const bool vacia = Temporal.IsEmpty();
    if (vacia)
        for (QPushButton* b : {BitAcepta, BitAgrega, BitElimina, BitImpBoleta})
            b->setEnabled(false);
    const QString& e = Parametro9;
    // While the table is being served, the lines decide. With lines the user may delete them but
    // not close the table; without lines the table can be closed, and closing without charge has
    // no purpose.
    if (e == u"1" || e == u"G" || e == u"D") {
        if (!vacia) {
            BitElimina->setEnabled(true);
            BitAcepta->setEnabled(false);
            BitAgrega->setEnabled(false);
        } else {
            BitCierra->setEnabled(true);
            BitNoCobra->setEnabled(false);
        }
    } else if (e == u"4") {
        // State "4" is the only one in which the charge button can become active. Adding and
        // moving are blocked, so the order stays as it is while it waits for payment, and the grid
        // takes the button colour to show this.
        BitElimina->setEnabled(!vacia);
        BitImpBoleta->setEnabled(puedeCobrar);
        for (QPushButton* b : {BitAcepta, BitAgrega, BitCierra, BitAgreCom, BitMover, BitCntaParcial})
            b->setEnabled(false);
        PintaFondo(DBGrid1, palette().color(QPalette::Button));
    } else if (e == u"5") {
        // In state "5" the table can be neither charged nor closed, but searching and printing the
        // account stay available.
        for (QPushButton* b : {BitNoCobra, BitImpBoleta, BitCierra})
            b->setEnabled(false);
    } else if (e == u"6") {
        // State "6" leaves closing as the main action: the grid and the editing buttons are off.
        BitCierra->setEnabled(true);
        for (QPushButton* b : {BitModifica, BitNoCobra, BitImpBoleta, BitAcepta, BitAgrega, BitElimina})
            b->setEnabled(false);
        DBGrid1->setEnabled(false);
    }
    // An invoice needs two forms, one for the number and one for the invoice itself, so the button
    // works only when both exist.
    BitFactura->setEnabled(Comandos::Existe(kFormaFolio) && Comandos::Existe(kFormaFactura));
    // State "4" has already disabled moving; without this test the line below would turn it on
    // again.
    if (e != u"4")
        BitMover->setEnabled(Comandos::Existe(kFormaTraspaso));
}

void TFConsComanda::RefrescaGrilla()
{
    if (Modelo) {
        // The model is refreshed before the current row is shown, since its position may have
        // changed with the new data.
        Modelo->Refresca();
        Modelo->MuestraActual();
    }
}

// ---------------------------------------------------------------------------
// Saving

void TFConsComanda::VerificaMesaCargada(bool exigeLineas)
{
    using namespace tfconscomanda_detail;
    // The folio is checked in every case, the stored lines only on request. GrabaDatosComanda asks
    // for the folio alone, because it compares each line itself and can keep the changes that do
    // not collide.
    VerificaFolioMesaActual(folioCargado_);
    if (exigeLineas)
        VerificaLineasComanda(SalonActual, MesaActual, firmaCargada_, QStringLiteral("Vuelva a abrir la mesa."));
}

// Writes the differences between Temporal and the stored order in three passes: lines removed here
// are deleted, changed or added lines are written, and the table total is computed again from the
// stored rows. The transaction is confirmed at the very end, so an exception on the way leaves the
// order and the total as they were.
void TFConsComanda::GrabaDatosComanda()
{
    using namespace tfconscomanda_detail;
    if (SoloLectura(ModoLlamada))
        return;
    TransaccionDatos transaccion(PathDatos);
    const bool hayMesa = UbicaMesaActual();
    QString folio;
    // The folio is read from TMesas after the check, so the lines are stored under the account
    // that was verified. Without a table row the folio stays empty and no total is written.
    if (hayMesa) {
        VerificaMesaCargada(false);
        folio = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
    }
    TTable& c = Dt1->TComanda;
    c.SetIndexFieldNames(kIndiceComanda);

    // Only the rows this console loaded are changed or deleted, and only when
    // they still stand as loaded: what another station saved meanwhile stays.
    QSet<qint64> presentes;
    // A loaded line that is missing from this set was removed by the user. If 1, 2 and 3 were
    // loaded and 2 was removed, the set holds 1 and 3, and stored row 2 is deleted, provided its
    // signature has not changed.
    for (const FilaCargada& f : FilasCargadas(Temporal))
        presentes.insert(f.secuencia);
    for (const FilaCargada& f : cargadas_)
        if (!presentes.contains(f.secuencia) && c.FindKey({SalonActual, MesaActual, f.codigo, f.secuencia}) &&
            Firma(c) == firmaCargada_.value(f.secuencia))
            c.Delete();

    const QString indice = Temporal.IndexFieldNames();
    // The lines are walked by number, so added lines are stored in the order in which they were
    // entered. The former index is kept and put back after the loop.
    Temporal.SetIndexFieldNames(QStringLiteral("Secuencia"));
    for (Temporal.First(); !Temporal.Eof(); Temporal.Next()) {
        const QString codigo = CampoTexto(Temporal, QStringLiteral("Codigo"));
        // The index is set again for each row because the key searches below rely on its field
        // order, and the calls at the end of a pass work on the same table.
        c.SetIndexFieldNames(kIndiceComanda);
        if (CampoTexto(Temporal, QStringLiteral("Loaded")) == u"1") {
            const qint64 secuencia = Temporal.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() - DesfaseSecuenciaCargada;
            // Suppose a line was loaded with quantity 2 and is now 3 here. If the stored row still
            // has 2 it is rewritten; if another station has made it 4 it is skipped. A line still
            // at 2 here is skipped as well, which saves a needless write.
            if (!c.FindKey({SalonActual, MesaActual, codigo, secuencia}) ||
                Firma(c) != firmaCargada_.value(secuencia) || Firma(Temporal) == firmaCargada_.value(secuencia))
                continue;   // gone, changed elsewhere, or not changed here
            c.Edit();
            // The stored quantity is cleared so that the console's figure replaces it: a stored 2
            // changed to 3 ends as 3, not 5. The merge further down leaves this step out, because
            // there the quantities are meant to add up.
            c.FieldByName(QStringLiteral("Cantidad")) = QStringLiteral("0");
            GrabaLineaComanda(Temporal, SalonActual, MesaActual, secuencia, CajaActual, folio);
            continue;
        }
        // A line the console added: merged into a row of the same product and
        // menu (which keeps its number), or a row of its own after the last.
        qint64 numero = SiguienteNumero(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Secuencia"),
                                        {QStringLiteral("Salon"), QStringLiteral("Numero")}, {SalonActual, MesaActual});
        // Message lines are never merged: two messages can share a code and still carry different
        // texts.
        const bool mensaje = CampoTexto(Temporal, QStringLiteral("Tipo_MSG")) == u"1";
        // The key leaves out the line number, so the search finds the first row of this product at
        // the table. Only that row is compared for its menu.
        if (!mensaje && c.FindKey({SalonActual, MesaActual, codigo}) &&
            c.FieldByName(QStringLiteral("Menu")).AsString() == CampoTexto(Temporal, QStringLiteral("Menu"))) {
            numero = c.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            c.Edit();
        } else {
            c.Insert();
        }
        GrabaLineaComanda(Temporal, SalonActual, MesaActual, numero, CajaActual, folio);
    }
    Temporal.SetIndexFieldNames(indice);

    // The table's total is what its stored order now holds.
    double total = 0;
    // A cursor of its own keeps the position of TComanda untouched. Reading the stored rows and
    // not Temporal brings in lines that other stations have saved meanwhile.
    CursorPropio guardada(PathDatos, QStringLiteral("Comanda"), kIndiceComanda);
    guardada.tabla.SetRange({SalonActual, MesaActual});
    for (guardada.tabla.First(); !guardada.tabla.Eof(); guardada.tabla.Next()) {
        total += NumeroTexto(CampoTexto(guardada.tabla, QStringLiteral("Total")), nDecimales) +
                 NumeroTexto(CampoTexto(guardada.tabla, QStringLiteral("DifereCam")), nDecimales);
        total = RedondeaEntero(total);
    }
    if (hayMesa)
        FijaTotalMesa(SalonActual, MesaActual, total);
    transaccion.Confirma();
}

void TFConsComanda::BitAceptaClick()
{
    // Saving comes first: if it throws, the steps below do not run and the dialog stays open with
    // the user's changes.
    GrabaDatosComanda();
    // The modifiers work table of the delivery screens holds nothing for a
    // table: it and its files are only cleared away.
    for (const char* archivo : {"Agrego.Db", "Agrego.Px", "Quito.Db", "Quito.Px"}) {
        const QString ruta = PathTemporal + u'/' + QLatin1String(archivo);
        if (QFile::exists(ruta))
            QFile::remove(ruta);
    }
    CarpetaDatos& temporal = CarpetaDatos::De(PathTemporal);
    if (temporal.ExisteTabla(QStringLiteral("AgregoQuito")))
        temporal.EliminaTabla(QStringLiteral("AgregoQuito"));
    // The shared tables are read again before closing, so the screen underneath shows the new
    // total and state.
    RefrescaTablasBase();
    accept();
}

// Closing by this route saves the order just as the accept button does; it does not discard
// changes.
void TFConsComanda::CierraVentana() { BitAceptaClick(); }
