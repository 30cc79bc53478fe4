/*
 * Lists the open registers in a temporary work table and lets the user close them one at a time.
 * The constructor builds the widgets, then FormCreate makes the table and its grid model and
 * copies the registers in, so the list is a snapshot taken when the dialog is created. A close
 * works from the current row of TMpCabVale, not from a fresh read of the registers, and takes that
 * row out once CierraCaja reports success. The destructor drops the model first and the table
 * after it.
 */
#include "cash/tfvercajasabtas.h"

#include "cash/cierrecaja.h"
#include "cash/comandoscaja.h"
#include "core/comandosmenu.h"
#include "core/caja_base.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "reports/informesgastos.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// FormCreate has to come last: it binds a model to DBGrid1 and writes to PnCarga, so both must
// exist by then. Equal minimum and maximum sizes keep the dialog from being resized.
TFVerCajasAbtas::TFVerCajasAbtas(QWidget* parent) : QDialog(parent), TMpCabVale(this, QStringLiteral("TMpCabVale"))
{
    setObjectName(QStringLiteral("FVerCajasAbtas"));
    setWindowTitle(QStringLiteral("Revisar Cajas Abiertas"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(new QLabel(QStringLiteral("Cajas Abiertas al dia de Hoy:"), this));
    stFecha = new QLabel(this);
    stFecha->setObjectName(QStringLiteral("stFecha"));
    cabeza->addWidget(stFecha);
    cabeza->addStretch();
    cabeza->addWidget(new QLabel(QStringLiteral("(Incl. apertura de caja)"), this));
    raiz->addLayout(cabeza);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    raiz->addWidget(DBGrid1, 1);
    PnCarga = new QLabel(QStringLiteral("Cargando cajas. Espere . . . "), this);
    PnCarga->setObjectName(QStringLiteral("PnCarga"));
    PnCarga->hide();
    raiz->addWidget(PnCarga);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BtElimina = new QPushButton(QStringLiteral("Cerrar"), this);
    BtElimina->setObjectName(QStringLiteral("BtElimina"));
    BitCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitCancelar->setObjectName(QStringLiteral("BitCancelar"));
    botones->addWidget(BtElimina);
    botones->addWidget(BitCancelar);
    raiz->addLayout(botones);
    AlPulsar(BtElimina, this, &TFVerCajasAbtas::BtEliminaClick);
    AlPulsar(BitCancelar, this, &TFVerCajasAbtas::BitCancelarClick);
    resize(560, 360);
    setMinimumSize(size());
    setMaximumSize(size());
    EjecutaProtegido([this] { FormCreate(); });
}

// A destructor must not let an exception out, as that would end the program, so whatever FormClose
// throws is stopped here.
TFVerCajasAbtas::~TFVerCajasAbtas()
{
    try {
        FormClose();
    } catch (...) {
        // A work table that cannot be dropped goes with the temporary folder.
    }
}

void TFVerCajasAbtas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// The order matters: CargaValesSalon writes to the table that CreaTablas opens and resets the
// model it makes.
void TFVerCajasAbtas::FormCreate()
{
    CreaTablas();
    CargaValesSalon();
}

// The label shows the computer's date, while BtEliminaClick adds up the sales of FechaTrabajo();
// the two can differ.
void TFVerCajasAbtas::FormActivate()
{
    stFecha->setText(EscribeFechaCorta(QDate::currentDate()));
}

// Makes the work table keyed on Secuencia, a row number that the grid does not show but
// BtEliminaClick uses to find the row again. The generated name stays in archivo_ because
// FormClose needs it to drop the table.
void TFVerCajasAbtas::CreaTablas()
{
    archivo_ = GeneraTabla({}, QStringLiteral("Secuencia"),
                           QStringLiteral("Secuencia  :N:00:0:Caja       :C:06:0:Nombre     :C:50:0:"
                                          "Fecha      :D:00:0:Hora       :C:10:0:Monto      :F:00:0:"),
                           {}, {}, {}, PathTemporal, QStringLiteral("DB"));
    AbreTabla(&TMpCabVale, archivo_, PathTemporal, 0);
    modelo_ = new ModeloTabla(TMpCabVale,
                              {{QStringLiteral("Caja"), {}},
                               {QStringLiteral("Nombre"), {}},
                               {QStringLiteral("Fecha"), {}},
                               {QStringLiteral("Hora"), {}},
                               {QStringLiteral("Monto"), {}}},
                              this);
    modelo_->Enlaza(DBGrid1);
    // One width for each model column, in the same order. A new column needs a new width and a
    // higher loop limit; the five add up to 520, inside the 560 wide dialog.
    const int anchos[] = {60, 200, 90, 70, 100};
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, anchos[i]);
}

// Adds rows without emptying the table and numbers them from 1 again, so it expects a table that
// has just been made.
void TFVerCajasAbtas::CargaValesSalon()
{
    PnCarga->setText(QStringLiteral("Cargando cajas. Espere . . . "));
    PnCarga->show();
    {
        // One transaction spans the whole copy, and Confirma is reached only after the last row is
        // written. The inner block ends it, and closes the register cursor, before the grid is
        // refreshed.
        TransaccionDatos t(PathTemporal);
        CursorPropio caja(PathDatos, QStringLiteral("Caja"), QString());
        CajasPropias(caja.tabla);
        qint64 secuencia = 0;
        for (TTable& c = caja.tabla; !c.Eof(); c.Next()) {
            const QString codigo = c.FieldByName(QStringLiteral("Caja")).AsString();
            QString nombre = NombreVendedor(codigo);
            if (nombre.isEmpty())
                nombre = QStringLiteral("** Sin Nombre");
            // Secuencia goes up as each row is written: 1, 2, 3. Monto adds two amounts read as
            // text, so a Debito of 20000 and a VentaDia of 135500 give 155500.
            EscribeFila(TMpCabVale, true, [&] {
                TMpCabVale.FieldByName(QStringLiteral("Secuencia")) = ++secuencia;
                TMpCabVale.FieldByName(QStringLiteral("Caja")) = codigo;
                TMpCabVale.FieldByName(QStringLiteral("Nombre")) = nombre;
                TMpCabVale.FieldByName(QStringLiteral("Fecha")) = c.FieldByName(QStringLiteral("Fecha"));
                TMpCabVale.FieldByName(QStringLiteral("Hora")) = c.FieldByName(QStringLiteral("Hora")).AsString();
                TMpCabVale.FieldByName(QStringLiteral("Monto")) =
                    NumeroTexto(c.FieldByName(QStringLiteral("Debito")).AsString(), 2) +
                    NumeroTexto(c.FieldByName(QStringLiteral("VentaDia")).AsString(), 2);
            });
        }
        t.Confirma();
    }
    TMpCabVale.First();
    modelo_->Reinicia();
    modelo_->MuestraActual();
    PnCarga->hide();
}

// Runs the checks from the cheapest to the most costly: a current row, the user's consent, the
// authorisation, open tables, and only then the day's sales and the close. Each refusal returns
// with the list as it was.
void TFVerCajasAbtas::BtEliminaClick()
{
    if (TMpCabVale.IsEmpty() || TMpCabVale.Eof())
        return;
    // Any answer other than Ok cancels, not just No.
    if (Mensajes::Muestra(
            QStringLiteral("** Atencion:\n\r\n\rEste proceso dara por cerrada la caja actual y emitira un informe de "
                           "Cuadratura de Caja. \n\rUna vez emitido este informe no podra ajustar ni modificar los "
                           "valores a rendir.\n\r Si no esta seguro de cerrar esta caja. Abandone esta "
                           "operacion.\n\r\n\rDesea imprimir la rendicion de caja . . . ?"),
            QStringLiteral("Confirmacion"), Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    if (!ComandosMenu::AutorizaClave(QStringLiteral("A:J")))
        return;
    // Both values are copied before the close starts, so the later steps do not depend on where
    // the table cursor stands by then.
    const QString cajero = TMpCabVale.FieldByName(QStringLiteral("Caja")).AsString();
    const qint64 secuencia = TMpCabVale.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    if (CierreBloqueadoPorMesas(cajero)) {
        Mensajes::Aviso(TextoMesasAbiertasCierre());
        return;
    }
    PnCarga->setText(QStringLiteral("Procesando datos. Espere . . ."));
    PnCarga->show();
    const VentasCaja ventas = VentasCajaDia(cajero, FechaTrabajo());
    PnCarga->hide();
    const ResultadoCierreCaja r = CierraCaja(cajero, ImpValPto, ventas, false);
    // Open tables were already looked for above, but CierraCaja can still refuse for the same
    // reason, and the user gets the same text. Any other failure leaves quietly with the row still
    // listed.
    if (r == ResultadoCierreCaja::MesasAbiertas) {
        Mensajes::Aviso(TextoMesasAbiertasCierre());
        return;
    }
    if (r != ResultadoCierreCaja::Cerrada)
        return;
    {
        TransaccionDatos t(PathTemporal);
        // The search uses Secuencia because it is the table's key. Numbers are not reassigned
        // after a delete: closing the second of three registers leaves 1 and 3.
        if (TMpCabVale.FindKey({secuencia}))
            TMpCabVale.Delete();
        t.Confirma();
    }
    TMpCabVale.First();
    modelo_->Reinicia();
    modelo_->MuestraActual();
}

void TFVerCajasAbtas::BitCancelarClick()
{
    reject();
}

// The model reads TMpCabVale, so it goes before the table is dropped. Deleting it by hand is sound
// although the dialog is its parent, since Qt takes a deleted child off the parent's list.
void TFVerCajasAbtas::FormClose()
{
    delete modelo_;
    modelo_ = nullptr;
    BorraTablaTrabajo(TMpCabVale, archivo_);
    archivo_.clear();
}
