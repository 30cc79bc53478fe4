/*
 * Shows the deleted orders of one day in an upper list and the lines of the selected order in a
 * lower one. FormCreate opens two temporary tables and binds a model and a grid to each. Once the
 * dialog is shown, CargaVales fills the first table from ComandaElim, and DBGrid1ColEnter refills
 * the second from DetCmdElim for the current row. cargado_ holds back reloads while the first list
 * is being filled. FormClose runs from both done and the destructor, with cerrada_ as the flag
 * they share. The deleted orders themselves are only read.
 */
#include "tableservice/tfreveliminados.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/modelotabla.h"
#include "platform/nombretabla.h"
#include "tableservice/revisionventas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tfreveliminados_detail {

// Numero is kept as stored (a table code or a folio with its zeros), so the
// lines of a deleted direct or delivery sale are found by it too.
const QString kDefCab = QStringLiteral(
    "Salon:C:6:0:TipoVta:C:1:0:NumAux:C:12:0:NCierre:N:0:0:Secuencia:N:0:0:Numero:C:12:0:Fecha:D:0:0:"
    "Cajero:C:6:0:Garzon:C:6:0:NomGarzon:C:50:0:NomCajero:C:50:0:Administrador:C:40:0:Total:C:20:0:");
// Cantidad and Total are text because they hold what the grid shows, Total already formatted, not
// values to calculate with.
const QString kDefDet = QStringLiteral(
    "Numero:C:12:0:Fecha:D:0:0:Codigo:C:60:0:Secuencia:N:0:0:Salon:C:6:0:Menu:C:1:0:Tipo:C:1:0:NCierre:N:0:0:"
    "Descrip:C:120:0:Cantidad:C:15:0:Total:C:20:0:");

QString CampoElim(TTable& t, const char* nombre) { return t.FieldByName(QLatin1String(nombre)).AsString(); }

}  // namespace tfreveliminados_detail

TFRevEliminados::TFRevEliminados(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRevEliminados"));
    setWindowTitle(QStringLiteral("Revisar comandas eliminadas"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Detalle de comandas Eliminadas"), this));
    StHoy = new QLabel(this);
    StHoy->setObjectName(QStringLiteral("StHoy"));
    cabecera->addWidget(StHoy);
    cabecera->addStretch();
    raiz->addLayout(cabecera);
    CreaGrillasRevision(this, DBGrid1, DBGrid2);
    for (QTableView* g : {DBGrid1, DBGrid2})
        raiz->addWidget(g);
    auto* pie = new QHBoxLayout;
    lbTotVale = new QLabel(QStringLiteral("Total Vale:"), this);
    stTotVale = new QLabel(QStringLiteral("0"), this);
    stTotVale->setObjectName(QStringLiteral("stTotVale"));
    lbTotVale->hide();
    stTotVale->hide();
    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitCancelar->setObjectName(QStringLiteral("BitCancelar"));
    for (QPushButton* b : {BitAcepta, BitCancelar})
        b->setAutoDefault(false);
    pie->addWidget(lbTotVale);
    pie->addWidget(stTotVale);
    pie->addStretch();
    pie->addWidget(BitAcepta);
    pie->addWidget(BitCancelar);
    raiz->addLayout(pie);
    PnEspera = new QLabel(QStringLiteral("Cargando Comanda. Espere . . ."), this);
    PnEspera->setObjectName(QStringLiteral("PnEspera"));
    PnEspera->setAlignment(Qt::AlignCenter);
    PnEspera->setFrameShape(QFrame::Box);
    // Placed by hand and in no layout, so it floats over the grids; CargaVales raises it above
    // them.
    PnEspera->setGeometry(200, 150, 360, 60);
    PnEspera->hide();
    AlPulsar(BitAcepta, this, &TFRevEliminados::BitAceptaClick);
    AlPulsar(BitCancelar, this, &TFRevEliminados::BitCancelarClick);
    resize(760, 560);
    FormCreate();
}

// Covers a dialog destroyed without having been closed through done.
TFRevEliminados::~TFRevEliminados() { FormClose(); }

void TFRevEliminados::FormCreate()
{
    CreaTablas();
    modeloCab_ = new ModeloTabla(TMpCabVale,
                                 {{QStringLiteral("TipoVta"), QStringLiteral("Tipo")},
                                  {QStringLiteral("Numero"), QStringLiteral("Numero")},
                                  {QStringLiteral("Fecha"), QStringLiteral("Fecha")},
                                  {QStringLiteral("Administrador"), QStringLiteral("Administrador")},
                                  {QStringLiteral("NomGarzon"), QStringLiteral("Cajero")},
                                  {QStringLiteral("Total"), QStringLiteral("Total")}},
                                 this);
    modeloCab_->Enlaza(DBGrid1);
    // Column 0 is TipoVta in the list above, so reordering the columns means changing this index
    // too. Type "1" is painted as Llevar, and other values take the Salon entry.
    DBGrid1->setItemDelegate(new PintaTipoVenta(DBGrid1, 0,
                                                {{QStringLiteral("1"), QStringLiteral(" Llevar "), QColor(0, 0, 128)}},
                                                {{}, QStringLiteral(" Salon  "), QColor(255, 0, 0)}));
    modeloDet_ = new ModeloTabla(TMpDetVale,
                                 {{QStringLiteral("Cantidad"), QStringLiteral("Cantidad")},
                                  {QStringLiteral("Descrip"), QStringLiteral("Descripcion")},
                                  {QStringLiteral("Precio"), QStringLiteral("P/Unitario")},
                                  {QStringLiteral("Total"), QStringLiteral("Total")}},
                                 this);
    // CargaVales writes and walks the table before the list is complete; without the cargado_
    // test, lines could be loaded for rows of a half-filled list.
    EnlazaLineasRevision(modeloDet_, DBGrid2, DBGrid1, this, [this] {
        if (cargado_)
            DBGrid1ColEnter();
    });
}

void TFRevEliminados::CreaTablas()
{
    using namespace tfreveliminados_detail;
    // TipoVta;Numero is also the order CargaVales selects after loading, so the two must stay in
    // step. The returned name is kept because it is needed again to open the table and in
    // FormClose.
    nombreCab_ = GeneraTabla({}, QStringLiteral("Salon;TipoVta;NumAux;NCierre;Secuencia"), kDefCab, {},
                             QStringLiteral("TipoVta;Numero"), QStringLiteral("TipVta"), PathTemporal,
                             QStringLiteral("DB"));
    AbreTabla(&TMpCabVale, nombreCab_, PathTemporal, 0);
    nombreDet_ = GeneraTabla({}, QStringLiteral("Numero;Fecha;Codigo;Secuencia"), kDefDet, {}, {}, {}, PathTemporal,
                             QStringLiteral("DB"));
    AbreTabla(&TMpDetVale, nombreDet_, PathTemporal, 0);
}

void TFRevEliminados::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFRevEliminados::FormActivate()
{
    StHoy->setText(Parametro15);
    CargaVales();
}

void TFRevEliminados::done(int r)
{
    // accept, reject and Esc all end in done, so this is the common way out. The base call hides
    // the dialog first, so the grids are off screen when FormClose deals with their tables.
    QDialog::done(r);
    FormClose();
}

void TFRevEliminados::FormClose()
{
    CierraRevision(cerrada_, modeloCab_, modeloDet_, TMpCabVale, nombreCab_, TMpDetVale, nombreDet_);
}

void TFRevEliminados::keyPressEvent(QKeyEvent* e)
{
    if (EnterEnLista(e, DBGrid1)) {
        BitAceptaClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFRevEliminados::CargaVales()
{
    using namespace tfreveliminados_detail;
    Parametro1 = QStringLiteral("1");
    PnEspera->show();
    PnEspera->raise();
    cargado_ = false;
    // An invalid date raises no error here: the loop condition fails at once, no order is added
    // and the lower list is left empty.
    const QDate fecha = FechaRevisada();
    CursorPropio elim(PathDatos, QStringLiteral("ComandaElim"), QStringLiteral("Fecha"));
    CursorPropio personal(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    // Only the reviewed day's records, through the index on the date.
    elim.tabla.SetRange({fecha});
    for (elim.tabla.First(); fecha.isValid() && !elim.tabla.Eof(); elim.tabla.Next()) {
        TTable& e = elim.tabla;
        if (CampoElim(e, "Salon").trimmed().isEmpty())
            continue;
        const QString cajero = CampoElim(e, "Cajero");
        // An order without a cashier, or with a code that is not found, is still listed, with an
        // empty name.
        const QString nombre = !cajero.isEmpty() && personal.tabla.FindKey({cajero})
                                   ? personal.tabla.FieldByName(QStringLiteral("Nombre")).AsString().trimmed()
                                   : QString();
        EscribeFila(TMpCabVale, true, [&] {
            TTable& t = TMpCabVale;
            t.FieldByName(QStringLiteral("Salon")) = CampoElim(e, "Salon");
            t.FieldByName(QStringLiteral("TipoVta")) = CampoElim(e, "TipoVenta");
            t.FieldByName(QStringLiteral("NumAux")) = FormateaNumero(CampoElim(e, "Numero"), 0);
            // DBGrid1ColEnter uses this number, together with Salon and Numero, to find the
            // order's lines, so it is copied as a 64-bit integer and not formatted.
            t.FieldByName(QStringLiteral("NCierre")) = e.FieldByName(QStringLiteral("NCierre")).AsLargeInt();
            t.FieldByName(QStringLiteral("Secuencia")) = e.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            t.FieldByName(QStringLiteral("Numero")) = CampoElim(e, "Numero");
            t.FieldByName(QStringLiteral("Administrador")) = CampoElim(e, "Administrador");
            t.FieldByName(QStringLiteral("Fecha")) = e.FieldByName(QStringLiteral("Fecha")).AsDate();
            t.FieldByName(QStringLiteral("Cajero")) = cajero;
            t.FieldByName(QStringLiteral("Total")) = FormateaMiles(FormateaNumero(CampoElim(e, "Total"), 0));
            // The field receives the cashier's name, and the grid shows it under the heading
            // Cajero.
            t.FieldByName(QStringLiteral("NomGarzon")) = nombre;
        });
    }
    // Sorts by sale type and then by Numero as text, so "10" comes before "9", but "009" before
    // "010".
    TMpCabVale.SetIndexFieldNames(QStringLiteral("TipoVta;Numero"));
    TMpCabVale.First();
    // The rows were written directly to the table, so the model is reset before the current row is
    // shown.
    modeloCab_->Reinicia();
    modeloCab_->MuestraActual();
    // Row changes may reload the lines from now on. The first load is called directly, since
    // callbacks that came earlier were ignored.
    cargado_ = true;
    DBGrid1ColEnter();
    PnEspera->hide();
}

void TFRevEliminados::DBGrid1ColEnter()
{
    using namespace tfreveliminados_detail;
    PnEspera->setText(QStringLiteral("Cargando detalle de Comandas. Espere . . ."));
    PnEspera->show();
    // Deleting moves the position, so each turn goes back to the first row: three rows take three
    // deletions, and First on the emptied table then reports the end.
    for (TMpDetVale.First(); !TMpDetVale.Eof(); TMpDetVale.First())
        TMpDetVale.Delete();
    if (!TMpCabVale.IsEmpty()) {
        TTable& v = TMpCabVale;
        const QString salon = CampoElim(v, "Salon"), numero = CampoElim(v, "Numero");
        const qint64 nCierre = v.FieldByName(QStringLiteral("NCierre")).AsLargeInt();
        CursorPropio det(PathDatos, QStringLiteral("DetCmdElim"), QStringLiteral("Salon;Numero;NCierre;Codigo;Secuencia"));
        // Gives values for the first three of the five index fields. Salon "1", Numero "0012" and
        // NCierre 45 take in every Codigo and Secuencia under them, in that order, and leave out
        // another "0012" with NCierre 46.
        det.tabla.SetRange({salon, numero, nCierre});
        for (det.tabla.First(); !det.tabla.Eof(); det.tabla.Next()) {
            TTable& d = det.tabla;
            EscribeFila(TMpDetVale, true, [&] {
                TTable& t = TMpDetVale;
                t.FieldByName(QStringLiteral("Salon")) = salon;
                t.FieldByName(QStringLiteral("Numero")) = numero;
                t.FieldByName(QStringLiteral("NCierre")) = nCierre;
                t.FieldByName(QStringLiteral("Menu")) = CampoElim(d, "Menu");
                t.FieldByName(QStringLiteral("Codigo")) = CampoElim(d, "Codigo");
                t.FieldByName(QStringLiteral("Secuencia")) = d.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
                t.FieldByName(QStringLiteral("Cantidad")) = CampoElim(d, "Cantidad");
                t.FieldByName(QStringLiteral("Descrip")) = CampoElim(d, "Descrip");
                t.FieldByName(QStringLiteral("Total")) = FormateaMiles(FormateaNumero(CampoElim(d, "Total"), 0));
            });
        }
    }
    if (modeloDet_) {
        modeloDet_->Reinicia();
        TMpDetVale.First();
    }
    PnEspera->hide();
    // Puts back the text that belongs to CargaVales, since both loads share this label.
    PnEspera->setText(QStringLiteral("Cargando Comanda. Espere . . ."));
}

// Nothing is saved on acceptance: the two buttons differ only in the result code that reaches
// done.
void TFRevEliminados::BitAceptaClick() { accept(); }

void TFRevEliminados::BitCancelarClick() { reject(); }
