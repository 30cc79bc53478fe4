/*
 * Splits a table's order in two by moving units between a pair of temporary work tables, then
 * prints and charges the individual part. FormCreate builds both tables and loads the original one
 * from Comanda; assigning moves one unit across, removing sends a whole row back, and each change
 * ends with new totals and refreshed grids. The individual total, iConsumo, feeds the discount
 * worked out when printing, and that discount goes on to the payment form. Charging requires a
 * previous print. The handlers shown here write only to the work tables, not to Comanda.
 */
#include "tableservice/tfseparacuentas.h"

#include "core/comandosmenu.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/vales.h"
#include "platform/bloquesforma.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/modelotabla.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tfseparacuentas_detail {

const QString kFormaPago = QStringLiteral("TFPagoPub");
const QString kFormaDescuento = QStringLiteral("TFAplicaDescto");
// The first two fields let CargaDatosASeparar limit Comanda to one table of one room, so their
// place at the front matters. The same order is selected on the individual account before payment.
const QString kIndiceImpresion = QStringLiteral("Salon;Numero;Codigo;Secuencia");

// The fields a stored line brings into the table account.
const char* const kCamposCarga[] = {"Salon",     "Numero",  "Codigo",      "Secuencia", "NCierre",    "FolioCierre",
                                    "FechaApta", "Fecha",   "Hora",        "Menu",      "Cabecera",   "Imprime",
                                    "CodMenu",   "CabMenu", "Descrip",     "Garzon",    "Cajero",     "MesonCosina",
                                    "Meson",     "ImpresAux", "Cantidad",  "Precio",    "Descto",     "Total",
                                    "DifereCam", "FechaCie", "TipoVenta",  "Promocion", "CodOriginal", "Tipo_MSG"};

// The fields a unit assigned to the individual account copies.
const char* const kCamposAsigna[] = {
    "Salon",    "Numero",   "Codigo",   "Secuencia", "NCierre",   "FolioCierre", "FechaApta", "Fecha",
    "Hora",     "Menu",     "Cabecera", "Imprime",   "CodMenu",   "CabMenu",     "Descrip",   "Garzon",
    "Cajero",   "MesonCosina", "Meson", "ImpresAux", "Impresora", "Precio",      "Descto",    "DifereCam",
    "FechaCie", "HoraCie",  "TipoVenta", "Promocion", "Comanda",  "PrecioCam",   "TotNeto",   "NuevaCant",
    "Comentar", "CodOriginal", "Tipo_MSG"};

QLabel* Rotulo(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QPushButton* Boton(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Without this, Enter in the dialog could press one of these buttons and move units or start a
    // charge.
    b->setAutoDefault(false);
    return b;
}

// Σ Cantidad (whole) × Precio over a work table.
double TotalCuenta(TTable& cuenta)
{
    // Walks the whole table and leaves its cursor at the end, so a caller has to reposition it.
    // Rows of 2 × 1500 and 1 × 800 give 3800.
    double suma = 0;
    for (cuenta.First(); !cuenta.Eof(); cuenta.Next())
        suma += double(EnteroTexto(CampoTexto(cuenta, QStringLiteral("Cantidad")))) *
                NumeroTexto(CampoTexto(cuenta, QStringLiteral("Precio")), nDecimales);
    return suma;
}

}  // namespace tfseparacuentas_detail

// One definition serves both work tables. RemoverReg relies on that: it copies every field of one
// into the other by name, so a field added to just one of them would break the way back.
QString TFSeparaCuentas::DefinicionCuenta()
{
    // As wide as the Comanda fields they copy, so nothing is cut.
    return QStringLiteral(
        "Loaded:C:1:0:Secuencia:N:0:0:Salon:C:6:0:Numero:C:6:0:Codigo:C:60:0:CodOriginal:C:15:0:"
        "NCierre:C:6:0:FechaApta:C:10:0:Fecha:C:10:0:Hora:C:10:0:Menu:C:1:0:Cabecera:C:1:0:Imprime:C:1:0:"
        "CodMenu:C:15:0:CabMenu:C:1:0:Descrip:C:120:0:Garzon:C:6:0:Cajero:C:6:0:MesonCosina:C:8:0:"
        "Meson:C:8:0:ImpresAux:C:8:0:Impresora:C:8:0:Cantidad:C:15:0:Precio:C:15:0:Descto:C:15:0:"
        "Total:C:15:0:DifereCam:C:15:0:FechaCie:C:10:0:HoraCie:C:8:0:TipoVenta:C:1:0:Promocion:C:1:0:"
        "Comanda:C:6:0:NuevaCant:C:15:0:PrecioCam:C:15:0:Consumo:C:15:0:TotNeto:C:15:0:Comentar:C:240:0:"
        "Tipo_MSG:C:1:0:FolioCierre:C:10:0:FPago:C:255:0:");
}

TFSeparaCuentas::TFSeparaCuentas(QWidget* parent) : QDialog(parent)
{
    using namespace tfseparacuentas_detail;
    setObjectName(QStringLiteral("FSeparaCuentas"));
    setWindowTitle(QStringLiteral("Separar Cuentas"));
    auto* raiz = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    LbOriginal = Rotulo(QStringLiteral("Comanda original"), this, "LbOriginal");
    LbIndividual = Rotulo(QStringLiteral("Comanda Individual"), this, "LbIndividual");
    DbgOriginal = GrillaLectura(this, "DbgOriginal", false);
    DbgIndividual = GrillaLectura(this, "DbgIndividual", false);
    sTotOriginal = Rotulo(QStringLiteral("0"), this, "sTotOriginal");
    stMonto = Rotulo(QStringLiteral("0"), this, "stMonto");
    for (QLabel* l : {sTotOriginal, stMonto}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    BtAsigna = Boton(QStringLiteral("Asignar"), this, "BtAsigna");
    BitRemover = Boton(QStringLiteral("Remover"), this, "BitRemover");
    BitRemAll = Boton(QStringLiteral("Remov. Todo"), this, "BitRemAll");
    auto* medio = new QVBoxLayout;
    medio->addStretch();
    for (QPushButton* b : {BtAsigna, BitRemover, BitRemAll})
        medio->addWidget(b);
    medio->addStretch();
    rejilla->addWidget(LbOriginal, 0, 0);
    rejilla->addWidget(LbIndividual, 0, 2);
    rejilla->addWidget(DbgOriginal, 1, 0);
    rejilla->addLayout(medio, 1, 1);
    rejilla->addWidget(DbgIndividual, 1, 2);
    rejilla->addWidget(sTotOriginal, 2, 0);
    rejilla->addWidget(stMonto, 2, 2);
    raiz->addLayout(rejilla, 1);
    auto* botones = new QHBoxLayout;
    BitImpCta = Boton(QStringLiteral("Imprime Cuenta"), this, "BitImpCta");
    BitCbrCmo = Boton(QStringLiteral("Cobra Consumo"), this, "BitCbrCmo");
    BitCerrar = Boton(QStringLiteral("Cerrar"), this, "BitCerrar");
    botones->addWidget(BitImpCta);
    botones->addWidget(BitCbrCmo);
    botones->addStretch();
    botones->addWidget(BitCerrar);
    raiz->addLayout(botones);
    // The buttons open up in sequence: the first assigned unit enables printing, and printing
    // enables charging if the payment form exists.
    BitImpCta->setEnabled(false);
    BitCbrCmo->setEnabled(false);

    AlPulsar(BtAsigna, this, &TFSeparaCuentas::BtAsignaClick);
    AlPulsar(BitRemover, this, &TFSeparaCuentas::BitRemoverClick);
    AlPulsar(BitRemAll, this, &TFSeparaCuentas::BitRemAllClick);
    AlPulsar(BitImpCta, this, &TFSeparaCuentas::BitImpCtaClick);
    AlPulsar(BitCbrCmo, this, &TFSeparaCuentas::BitCbrCmoClick);
    connect(BitCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgOriginal, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BtAsignaClick(); }); });
    connect(DbgIndividual, &QTableView::doubleClicked, this,
            [this] { EjecutaProtegido([this] { BitRemoverClick(); }); });

    resize(720, 460);
    // Comes last because FormCreate attaches its models to the grids built above.
    EjecutaProtegido([this] { FormCreate(); });
}

TFSeparaCuentas::~TFSeparaCuentas() = default;

void TFSeparaCuentas::FormCreate()
{
    // The serial port is set up by the ticket job itself when it prints.
    const QString definicion = DefinicionCuenta();
    // GeneraTabla returns the name of the table it made, and that name is what gets opened. The
    // Codigo index is the one RemoverReg falls back on when the exact line is no longer there.
    const QString original = GeneraTabla({}, QStringLiteral("Loaded;Secuencia"), definicion, {},
                                         QStringLiteral("Codigo"), QStringLiteral("Codigo"), PathTemporal,
                                         QStringLiteral("DB"));
    AbreTabla(&TTablaOriginal, original, PathTemporal, 0);
    // Colons separate the indexes and semicolons the fields within one. The names in sNomIndx2
    // pair up by position, so both strings need the same number of groups in the same order:
    // ImpCod, the second, is the Salon;Numero;Codigo;Secuencia order used at payment.
    sSecIndx2 = QStringLiteral("Codigo;Secuencia:Salon;Numero;Codigo;Secuencia:Menu;CodMenu;Impresora;Secuencia;Loaded");
    sNomIndx2 = QStringLiteral("CodSec:ImpCod:ImpSec");
    const QString individual = GeneraTabla({}, QStringLiteral("Loaded;Secuencia"), definicion, {}, sSecIndx2,
                                           sNomIndx2, PathTemporal, QStringLiteral("DB"));
    AbreTabla(&TTablaIndividual, individual, PathTemporal, 0);
    CargaDatosASeparar();
    const QVector<ModeloTabla::Columna> columnas{{QStringLiteral("Descrip"), QStringLiteral("Descripcion")},
                                                 {QStringLiteral("Cantidad"), {}}};
    ModeloOriginal = new ModeloTabla(TTablaOriginal, columnas, this);
    ModeloOriginal->Enlaza(DbgOriginal);
    ModeloIndividual = new ModeloTabla(TTablaIndividual, columnas, this);
    ModeloIndividual->Enlaza(DbgIndividual);
    for (QTableView* g : {DbgOriginal, DbgIndividual})
        g->setColumnWidth(0, 220);
}

void TFSeparaCuentas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSeparaCuentas::FormActivate()
{
    // Shows the starting totals; the individual one is 0 until something is assigned.
    SumaAsignacion();
}

void TFSeparaCuentas::CargaDatosASeparar()
{
    using namespace tfseparacuentas_detail;
    TransaccionDatos transaccion(PathTemporal);
    TTablaOriginal.First();
    // No Next() here: Delete() leaves the cursor on the following row, and stepping as well would
    // skip every second one.
    while (!TTablaOriginal.Eof())
        TTablaOriginal.Delete();
    CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), kIndiceImpresion);
    // The range covers the leading fields Salon and Numero of the index, so the rows read are
    // those of the current room and table.
    comanda.tabla.SetRange({SalonActual, MesaActual});
    for (comanda.tabla.First(); !comanda.tabla.Eof(); comanda.tabla.Next()) {
        // A comment line is no unit anyone pays.
        if (comanda.tabla.FieldByName(QStringLiteral("Tipo_MSG")).AsString() == u"1")
            continue;
        EscribeFila(TTablaOriginal, true, [&] {
            for (const char* campo : kCamposCarga)
                TTablaOriginal.FieldByName(QLatin1String(campo)) = CampoTexto(comanda.tabla, QLatin1String(campo));
            // Impresora is filled from MesonCosina, which is why it is missing from kCamposCarga.
            TTablaOriginal.FieldByName(QStringLiteral("Impresora")) =
                CampoTexto(comanda.tabla, QStringLiteral("MesonCosina"));
            TTablaOriginal.FieldByName(QStringLiteral("Loaded")) = QStringLiteral("1");
        });
    }
    transaccion.Confirma();
    TTablaOriginal.First();
}

// Moves one unit of the current original row. With Cantidad 3 and Precio 1000, the first click
// leaves 2 in the original and makes an individual row of 1 with Consumo 1000; the second leaves 1
// and raises that row to 2 and 2000; the third deletes the original row. Both sides change inside
// one transaction, so a unit is not meant to be in both accounts or in neither.
void TFSeparaCuentas::BtAsignaClick()
{
    using namespace tfseparacuentas_detail;
    if (TTablaOriginal.IsEmpty() || TTablaOriginal.Eof())
        return;
    TTable& o = TTablaOriginal;
    TTable& i = TTablaIndividual;
    const QString codigo = o.FieldByName(QStringLiteral("Codigo")).AsString();
    TransaccionDatos transaccion(PathTemporal);
    // The search is by Codigo alone, so a further unit of a code already assigned adds to its row
    // instead of making a second one.
    i.SetIndexFieldNames(QStringLiteral("Codigo"));
    const bool nueva = !i.FindKey({codigo});
    EscribeFila(i, nueva, [&] {
        for (const char* campo : kCamposAsigna)
            i.FieldByName(QLatin1String(campo)) = o.FieldByName(QLatin1String(campo)).AsString();
        i.FieldByName(QStringLiteral("Loaded")) = o.FieldByName(QStringLiteral("Loaded")).AsString();
        // Cantidad is not among kCamposAsigna, so the copy above has left the row's earlier count
        // intact to be raised here. Precio is among them, so Consumo uses the price just copied.
        const qint64 cantidad = (nueva ? 0 : EnteroTexto(i.FieldByName(QStringLiteral("Cantidad")).AsString())) + 1;
        const double consumo = double(cantidad) * NumeroTexto(i.FieldByName(QStringLiteral("Precio")).AsString(), nDecimales);
        i.FieldByName(QStringLiteral("Cantidad")) = QString::number(cantidad);
        i.FieldByName(QStringLiteral("Consumo")) = TextoNumero(consumo);
        i.FieldByName(QStringLiteral("Total")) = TextoNumero(consumo);
    });
    // With 1 or less left the row is deleted rather than kept at zero, so a used-up line drops out
    // of the grid and cannot be assigned again.
    const qint64 queda = EnteroTexto(o.FieldByName(QStringLiteral("Cantidad")).AsString());
    if (queda > 1) {
        EscribeFila(o, false, [&] {
            o.FieldByName(QStringLiteral("Cantidad")) = QString::number(queda - 1);
            o.FieldByName(QStringLiteral("Consumo")) = TextoNumero(
                double(queda - 1) * NumeroTexto(o.FieldByName(QStringLiteral("Precio")).AsString(), nDecimales));
        });
    } else {
        o.Delete();
    }
    transaccion.Confirma();
    // Printing needs at least one row in the individual account.
    BitImpCta->setEnabled(!i.IsEmpty());
    // The totals come before the refresh because SumaAsignacion moves both cursors, and Refresca
    // then shows the grids at their final position.
    SumaAsignacion();
    Refresca();
}

// Returns the whole current individual row, not one unit: 2 units going back to a line that still
// has 1 make it 3. If the code has vanished from the original, the row is inserted there with its
// own Secuencia. Callers need to have the cursor on a row and a transaction open, since this
// method starts none.
void TFSeparaCuentas::RemoverReg()
{
    TTable& o = TTablaOriginal;
    TTable& i = TTablaIndividual;
    const QString codigo = i.FieldByName(QStringLiteral("Codigo")).AsString();
    const qint64 secuencia = i.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    const qint64 devuelve = EnteroTexto(ExtraeDigitos(i.FieldByName(QStringLiteral("Cantidad")).AsString()));
    // The stored line it came from, when the table account still has it;
    // otherwise the first line of its code. Either keeps its own key.
    o.SetIndexFieldNames(QStringLiteral("Codigo;Secuencia"));
    bool nueva = !o.FindKey({codigo, secuencia});
    if (nueva) {
        o.SetIndexFieldNames(QStringLiteral("Codigo"));
        nueva = !o.FindKey({codigo});
    }
    const qint64 tenia = nueva ? 0 : EnteroTexto(ExtraeDigitos(o.FieldByName(QStringLiteral("Cantidad")).AsString()));
    // Taken before the write because the loop below copies every field, Secuencia included.
    // Putting the destination's own value back afterwards keeps an existing line under its key.
    const qint64 secuenciaDestino = nueva ? secuencia : o.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    EscribeFila(o, nueva, [&] {
        for (const QString& campo : i.FieldNames())
            o.FieldByName(campo) = i.FieldByName(campo).AsString();
        o.FieldByName(QStringLiteral("Secuencia")) = secuenciaDestino;
        o.FieldByName(QStringLiteral("Cantidad")) = QString::number(tenia + devuelve);
        o.FieldByName(QStringLiteral("Consumo")) = TextoNumero(
            double(tenia + devuelve) * NumeroTexto(o.FieldByName(QStringLiteral("Precio")).AsString(), nDecimales));
    });
    // Deleted last, as this row is the source of the copy above.
    i.Delete();
}

void TFSeparaCuentas::BitRemoverClick()
{
    if (TTablaIndividual.IsEmpty() || TTablaIndividual.Eof())
        return;
    // The transaction spans both the return to the original and the deletion from the individual
    // account.
    TransaccionDatos transaccion(PathTemporal);
    RemoverReg();
    transaccion.Confirma();
    SumaAsignacion();
    Refresca();
}

void TFSeparaCuentas::BitRemAllClick()
{
    TransaccionDatos transaccion(PathTemporal);
    TTablaIndividual.First();
    // Runs until the table is empty, not to the end of a walk: RemoverReg deletes one row on each
    // pass, so the cursor is sent back to the first remaining one. A single transaction covers all
    // the rows, and an empty account skips the loop.
    while (!TTablaIndividual.IsEmpty()) {
        TTablaIndividual.First();
        RemoverReg();
    }
    transaccion.Confirma();
    SumaAsignacion();
    Refresca();
}

void TFSeparaCuentas::SumaAsignacion()
{
    using tfseparacuentas_detail::TotalCuenta;
    // Kept as a member because BitImpCtaClick applies a percentage discount to it.
    iConsumo = TotalCuenta(TTablaIndividual);
    sTotOriginal->setText(FormateaMiles(TextoNumero(TotalCuenta(TTablaOriginal))));
    stMonto->setText(FormateaMiles(TextoNumero(iConsumo)));
    // TotalCuenta leaves both cursors at the end, where the Eof() tests in BtAsignaClick and
    // BitRemoverClick would make the buttons do nothing. The first row of each table therefore
    // becomes the current one after every change.
    TTablaOriginal.First();
    TTablaIndividual.First();
}

void TFSeparaCuentas::Refresca()
{
    for (ModeloTabla* m : {ModeloOriginal, ModeloIndividual})
        if (m) {
            m->Refresca();
            m->MuestraActual();
        }
}

void TFSeparaCuentas::BitImpCtaClick()
{
    using namespace tfseparacuentas_detail;
    // Cleared first so that a discount from an earlier print does not carry over when the form is
    // not offered this time. As an example of the two kinds, with iConsumo 20000 and
    // MontoDescuento 10, Campo2 "1" gives itDescto 2000; with any other Campo2, MontoDescuento is
    // itself the amount.
    MontoDescuento = 0;
    itDescto = 0;
    if (NumeroTexto(MaxDescto, nDecimales) > 0 && Comandos::Existe(kFormaDescuento)) {
        // Set to "0" beforehand so that a "1" found afterwards can only have been written during
        // the command; without it the discount is dropped.
        Parametro26 = QStringLiteral("0");
        Parametro13 = QStringLiteral("0");
        {
            // The inner braces end the life of sesion as soon as the command returns, before
            // Parametro26 is looked at.
            const ComandosMenu::SesionGuardada sesion;
            Comandos::Ejecuta(kFormaDescuento);
        }
        if (Parametro26 != u"1")
            MontoDescuento = 0;
        // The ticket prints MontoDescuento as a percentage when Campo2 is
        // "1"; the amount charged is worked out the same way.
        itDescto = Campo2 == u"1" ? RedondeaEntero(MontoDescuento / 100 * iConsumo) : MontoDescuento;
    }
    TTablaIndividual.First();
    ImprimeVale(ImpValPto, QStringLiteral("CARGA"), {}, MesaActual, QStringLiteral("3"), {}, {}, {}, false,
                TTablaIndividual, true, true);
    // BitCbrCmoClick refuses to charge until this is set.
    impreso_ = true;
    BitCbrCmo->setEnabled(Comandos::Existe(kFormaPago));
}

void TFSeparaCuentas::BitCbrCmoClick()
{
    using namespace tfseparacuentas_detail;
    // Tested again although the button starts disabled, because the rows may have been sent back
    // to the original after printing.
    if (!impreso_ || !Comandos::Existe(kFormaPago) || TTablaIndividual.IsEmpty())
        return;
    // FolioCierre is read from the current row of TMesas, so it is taken only when the table has
    // been found.
    if (UbicaMesaActual()) {
        TipoVentaPago = QStringLiteral("3");
        FolioVenta = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
    }
    // Marks the payment as one for a split account and is put back to "0" as soon as the form
    // returns, so that later payments do not inherit it.
    CuentaSeparada = QStringLiteral("1");
    // The total goes out as shown on the label, before any discount; the discount travels
    // separately in Parametro28.
    Parametro25 = stMonto->text();
    Parametro28 = TextoNumero(itDescto);
    // Goes in as "1" and is read again on return: any other value then means the account is kept
    // and the dialog stays open.
    Parametro24 = QStringLiteral("1");
    Parametro12 = CajaActual;
    Parametro16.clear();
    Parametro31.clear();
    TTablaIndividual.SetIndexFieldNames(kIndiceImpresion);
    // Both globals point at the work table only while the payment form runs. Clearing them
    // afterwards keeps other code from reaching it once the dialog is gone.
    TablaActual = &TTablaIndividual;
    DataSetInforme = &TTablaIndividual;
    Comandos::Ejecuta(kFormaPago);
    CuentaSeparada = QStringLiteral("0");
    TablaActual = nullptr;
    DataSetInforme = nullptr;
    // The units stay assigned here, so the charge can be tried again; the grids are refreshed
    // because the form had the use of the table.
    if (Parametro24 != u"1") {
        Refresca();
        return;
    }
    // The units paid left the stored order within the sale's close.
    TransaccionDatos transaccion(PathTemporal);
    TTablaIndividual.First();
    // Delete() moves on to the next row by itself, as in CargaDatosASeparar.
    while (!TTablaIndividual.Eof())
        TTablaIndividual.Delete();
    transaccion.Confirma();
    accept();
}
