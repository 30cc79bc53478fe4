/*
 * Copies one day's reservations out of Reservas into a private work table, shows that copy in a
 * read-only grid and lets the user toggle confirmations or preview the report. The constructor
 * creates and opens the work table, FormActivate fills it through CargaDia, and the destructor
 * removes it. A toggle goes to the stored reservation, not the copy, so the day is loaded again
 * after each one. The report reads the same work table through the global DataSetInforme.
 */
#include "directsale/tfdetalleresrsv.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "directsale/modeloreservas.h"
#include "directsale/reservas.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/bloquesforma.h"
#include "platform/modelotabla.h"
#include "platform/nombretabla.h"
#include "reports/tfqrmesasreservadas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFDetalleResrsv::TFDetalleResrsv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDetalleResrsv"));
    setWindowTitle(QStringLiteral("Detalle Reservaciones"));
    auto* raiz = new QVBoxLayout(this);
    DBGrid1 = GrillaLectura(this, "DBGrid1", false);
    raiz->addWidget(DBGrid1, 1);
    auto* abajo = new QHBoxLayout;
    BitConfirma = new QPushButton(QStringLiteral("Confirma"), this);
    BitConfirma->setObjectName(QStringLiteral("BitConfirma"));
    BitImprime = new QPushButton(QStringLiteral("Imprime"), this);
    BitImprime->setObjectName(QStringLiteral("BitImprime"));
    BitAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    abajo->addStretch();
    for (QPushButton* b : {BitConfirma, BitImprime, BitAbandona}) {
        // Without auto-default, Enter in the grid does not press one of the buttons, so a
        // confirmation is not toggled by accident.
        b->setAutoDefault(false);
        abajo->addWidget(b);
    }
    raiz->addLayout(abajo);

    // The returned name is kept because both AbreTabla and the destructor's cleanup need it.
    // CargaDia writes these fields by name, so a field renamed here must be renamed there too.
    nombre_ = GeneraTabla({}, QStringLiteral("Fecha;Secuencia"),
                          QStringLiteral("Fecha      :C:10:0:Secuencia  :N:00:0:Hora       :C:08:0:"
                                         "Nombre     :C:60:0:Telefono   :C:28:0:Personas   :C:04:0:"
                                         "Mesa       :C:06:0:AlmCena    :C:10:0:Fumador    :C:02:0:"
                                         "Obs        :C:60:0:Confirma   :C:01:0:Reserva    :C:30:0:"),
                          {}, {}, {}, PathTemporal, ExtensionTabla.mid(1));
    AbreTabla(&Tabla, nombre_, PathTemporal, 0);
    auto* modelo = new ModeloReservas(
        Tabla, {{QStringLiteral("Fecha"), QStringLiteral("Fecha")},
                {QStringLiteral("Hora"), QStringLiteral("Hora")},
                {QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                {QStringLiteral("Telefono"), QStringLiteral("Telefono")},
                {QStringLiteral("Personas"), QStringLiteral("N/Pers.")},
                {QStringLiteral("Mesa"), QStringLiteral("Mesa")},
                {QStringLiteral("AlmCena"), QStringLiteral("Almuer/Cena")},
                {QStringLiteral("Fumador"), QStringLiteral("Fumador")},
                {QStringLiteral("Obs"), QStringLiteral("Observaciones")},
                {QStringLiteral("Reserva"), QStringLiteral("Reservada Por")},
                {QStringLiteral("Confirma"), QStringLiteral("Confirma")}});
    // Zero-based position of "Confirma" in the column list above. The column is hidden below but
    // stays in the model, so a column inserted before it means changing both this 10 and the one
    // in hideColumn.
    modelo->columnaConfirma = 10;
    Modelo = modelo;
    Modelo->Enlaza(DBGrid1);
    DBGrid1->hideColumn(10);
    AlPulsar(BitConfirma, this, &TFDetalleResrsv::BitConfirmaClick);
    AlPulsar(BitImprime, this, &TFDetalleResrsv::BitImprimeClick);
    AlPulsar(BitAbandona, this, &TFDetalleResrsv::BitAbandonaClick);
    resize(900, 480);
    setFixedSize(size());
}

TFDetalleResrsv::~TFDetalleResrsv()
{
    // The model reads Tabla, so it goes before the table is disposed of.
    delete Modelo;
    BorraTablaTrabajo(Tabla, nombre_);
}

void TFDetalleResrsv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFDetalleResrsv::FormActivate()
{
    CargaDia();
    BitAbandona->setFocus();
}

void TFDetalleResrsv::CargaDia()
{
    {
        // Emptying and refilling share one transaction, confirmed only after the last row; an
        // exception on the way leaves the block before Confirma. The inner braces end the
        // transaction and the source cursor before the grid is reset.
        TransaccionDatos trabajo(PathTemporal);
        // The current row is deleted until none is left; First puts the cursor back on a valid row
        // after each deletion.
        for (Tabla.First(); !Tabla.IsEmpty(); Tabla.First())
            Tabla.Delete();
        CursorPropio r(PathDatos, QStringLiteral("Reservas"), QStringLiteral("Fecha;Secuencia"));
        // One value against the two-field key Fecha;Secuencia selects all the rows of that day,
        // still in Secuencia order.
        r.tabla.SetRange({LeeFechaCorta(ValidaFecha(Parametro15))});
        for (r.tabla.First(); !r.tabla.Eof(); r.tabla.Next()) {
            const auto R = [&](const char* campo) { return r.tabla.FieldByName(QLatin1String(campo)).AsString(); };
            EscribeFila(Tabla, true, [&] {
                const auto F = [&](const char* campo) { return Tabla.FieldByName(QLatin1String(campo)); };
                F("Secuencia") = r.tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
                F("Fecha") = R("Fecha");
                F("Hora") = R("Hora");
                F("Nombre") = R("Nombre");
                F("Telefono") = R("Telefono");
                F("Personas") = R("Comensales");
                F("Mesa") = R("Mesa");
                // Only "1" means dinner; an empty or different TipoRsv is shown as lunch.
                // Fumadores below follows the same pattern, with "No" for all but "1".
                F("AlmCena") = R("TipoRsv") == u"1" ? QStringLiteral("Cena") : QStringLiteral("Almuerzo");
                F("Fumador") = R("Fumadores") == u"1" ? QStringLiteral("Si") : QStringLiteral("No");
                F("Obs") = R("Obs");
                F("Reserva") = R("ReservaPor");
                F("Confirma") = R("Confirma");
            });
        }
        trabajo.Confirma();
    }
    Tabla.First();
    Modelo->Reinicia();
}

void TFDetalleResrsv::BitConfirmaClick()
{
    // The table cursor is moved to the grid's current row, because the toggle takes Secuencia from
    // the table and not from the grid. A negative row means the grid has no current one, and the
    // cursor then stays where it is.
    if (Modelo->FilaActual() >= 0)
        Modelo->IrAFila(Modelo->FilaActual());
    if (Tabla.IsEmpty() || Tabla.Eof())
        return;
    AlternaConfirmaReserva(Tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt());
    CargaDia();
}

void TFDetalleResrsv::BitImprimeClick()
{
    // The report takes its rows from this global, so it is set before the report is built and
    // cleared after the preview, leaving no pointer to a table that goes away with the dialog.
    DataSetInforme = &Tabla;
    TFQrMesasReservadas informe;
    informe.MuestraVistaPrevia(this);
    DataSetInforme = nullptr;
}

void TFDetalleResrsv::BitAbandonaClick() { accept(); }
