/*
 * Shows a month of reservations through a temporary work table that belongs to this dialog. The
 * constructor creates and opens the table and binds it to the grid through Modelo; the destructor
 * takes both down. FormActivate picks the starting month and calls CargaMes, which empties the
 * table and fills it again from ReservasDelMes; a change of month repeats that load. BitOkClick
 * passes the date of the chosen line to TFDetalleResrsv through Parametro15.
 */
#include "directsale/tfregreservas.h"

#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "directsale/reservas.h"
#include "directsale/tfdetalleresrsv.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/bloquesforma.h"
#include "platform/modelotabla.h"
#include "platform/nombretabla.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFRegReservas::TFRegReservas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRegReservas"));
    setWindowTitle(QStringLiteral("Registros de Reservas"));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    EdAno = new QLineEdit(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaximumWidth(70);
    CbMes = new QComboBox(this);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    // The position in the list is the month less one: CargaMes adds 1 and FormActivate subtracts
    // 1, so ENERO must stay first and the order must not change.
    CbMes->addItems({QStringLiteral("ENERO"), QStringLiteral("FEBRERO"), QStringLiteral("MARZO "),
                     QStringLiteral("ABRIL"), QStringLiteral("MAYO"), QStringLiteral("JUNIO"), QStringLiteral("JULIO"),
                     QStringLiteral("AGOSTO"), QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"),
                     QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")});
    arriba->addWidget(new QLabel(QStringLiteral("Ano:"), this));
    arriba->addWidget(EdAno);
    arriba->addWidget(new QLabel(QStringLiteral("Mes:"), this));
    arriba->addWidget(CbMes);
    arriba->addStretch();
    raiz->addLayout(arriba);
    DBGrid1 = GrillaLectura(this, "DBGrid1", false);
    raiz->addWidget(DBGrid1, 1);
    PnProcesa = new QLabel(QStringLiteral("Procesando. Espere . . ."), this);
    PnProcesa->setObjectName(QStringLiteral("PnProcesa"));
    PnProcesa->hide();
    raiz->addWidget(PnProcesa);
    auto* abajo = new QHBoxLayout;
    BitOk = new QPushButton(QStringLiteral("&Ok"), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    abajo->addStretch();
    abajo->addWidget(BitOk);
    abajo->addWidget(BitSalir);
    raiz->addLayout(abajo);

    // The name returned by GeneraTabla is kept because the destructor needs it to remove the same
    // table.
    nombre_ = GeneraTabla({}, QStringLiteral("Dia"),
                          QStringLiteral("Dia        :C:02:0:Fecha      :D:00:0:Nombre     :C:20:0:"
                                         "Mesas      :N:00:0:Comensales :N:00:0:"),
                          {}, QStringLiteral("Nombre"), QStringLiteral("Nombre"), PathTemporal,
                          ExtensionTabla.mid(1));
    AbreTabla(&Tabla, nombre_, PathTemporal, 0);
    Tabla.SetIndexFieldNames(QStringLiteral("Dia"));
    Modelo = new ModeloTabla(Tabla, {{QStringLiteral("Dia"), QStringLiteral("Dia")},
                                     {QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                                     {QStringLiteral("-"), QStringLiteral(" ")},
                                     {QStringLiteral("Mesas"), QStringLiteral("Mesas")},
                                     {QStringLiteral("Comensales"), QStringLiteral("N/Personas")}});
    Modelo->Enlaza(DBGrid1);

    AlPulsar(BitOk, this, &TFRegReservas::BitOkClick);
    AlPulsar(BitSalir, this, &TFRegReservas::BitSalirClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitOkClick(); }); });
    // Connected only after the months were added and the table opened: adding the first items
    // already changes the current index and would otherwise start a load with no table behind it.
    // cargando_ mutes the handler while FormActivate sets the month.
    connect(CbMes, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            EjecutaProtegido([this] { CargaMes(); });
    });
    resize(520, 520);
    setFixedSize(size());
}

TFRegReservas::~TFRegReservas()
{
    // Modelo was created without a parent, so it is deleted by hand, and before the table it was
    // built over is removed.
    delete Modelo;
    BorraTablaTrabajo(Tabla, nombre_);
}

void TFRegReservas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFRegReservas::FormActivate()
{
    Dt1->TPGenerales.Refresh();
    QDate hoy;
    try {
        // The month shown first comes from FechaApta in the general parameters, refreshed just
        // above; text that does not convert falls back to the computer's date.
        hoy = LeeFechaCorta(CampoPGenerales(QStringLiteral("FechaApta")));
    } catch (const EConvertError&) {
        hoy = QDate::currentDate();
    }
    // Setting the combo fires its signal only if the index changes: in January it is already 0, in
    // other months it moves. Muting the signal and calling CargaMes by hand gives one load in both
    // cases.
    cargando_ = true;
    EdAno->setText(QString::number(hoy.year()));
    CbMes->setCurrentIndex(hoy.month() - 1);
    cargando_ = false;
    CargaMes();
    Tabla.First();
    Modelo->MuestraActual();
}

void TFRegReservas::CargaMes()
{
    PnProcesa->show();
    {
        // Emptying and refilling share one transaction. Confirma comes after the last row, so an
        // exception on the way leaves the block without confirming.
        TransaccionDatos trabajo(PathTemporal);
        // Goes back to the first row after each delete, so the loop ends when the table is empty
        // and does not depend on where Delete leaves the cursor.
        for (Tabla.First(); !Tabla.IsEmpty(); Tabla.First())
            Tabla.Delete();
        Dt1->TReservas.Refresh();
        // The year is read from the box at this moment, trimmed; index 2, MARZO, asks for month 3.
        for (const DiaReservas& d : ReservasDelMes(EdAno->text().trimmed(), CbMes->currentIndex() + 1))
            EscribeFila(Tabla, true, [&] {
                Tabla.FieldByName(QStringLiteral("Dia")) = d.dia;
                Tabla.FieldByName(QStringLiteral("Fecha")) = d.fecha;
                Tabla.FieldByName(QStringLiteral("Nombre")) = d.nombre;
                Tabla.FieldByName(QStringLiteral("Mesas")) = d.mesas;
                Tabla.FieldByName(QStringLiteral("Comensales")) = d.comensales;
            });
        trabajo.Confirma();
    }
    Tabla.First();
    // The rows were replaced behind the model's back, so it is reset once the table is complete
    // and placed on its first row.
    Modelo->Reinicia();
    PnProcesa->hide();
}

void TFRegReservas::BitOkClick()
{
    // The grid's current row and the table's cursor can differ, so the table is moved to the
    // chosen line before its date is read. A negative row means no line is current, and the table
    // stays where it is.
    if (Modelo->FilaActual() >= 0)
        Modelo->IrAFila(Modelo->FilaActual());
    // A month without reservations leaves no date to pass on, so nothing opens.
    if (Tabla.IsEmpty() || Tabla.Eof())
        return;
    // Must be set before the form is shown, since the form gets no other argument from here.
    Parametro15 = Tabla.FieldByName(QStringLiteral("Fecha")).AsString();
    MuestraForma<TFDetalleResrsv>();
}

void TFRegReservas::BitSalirClick() { accept(); }
