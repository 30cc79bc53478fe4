/*
 * Lets the user split units off the lines of a table's order and move them to another table. The
 * Comanda rows of the current table are copied into two temporary tables, TOriginal and
 * TSeleccion, and assigning or removing shifts quantities between these two without writing to
 * Comanda. A line is known in both lists by Codigo and Secuencia, and its two quantities add up to
 * the quantity loaded. The destination is made of SalonDestino and the number shown in stMesa.
 * BitMoverClick checks all of it, asks, and hands the chosen units to MueveUnidades.
 */
#include "tableservice/tfmoverproducto.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/teclado.h"
#include "tableservice/traspasos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace tfmoverproducto_detail {

// The Comanda fields a listed line carries.
const char* const kCampos[] = {"Salon",     "Numero",     "Codigo",  "CodOriginal", "NCierre",  "FechaApta",
                               "Fecha",     "Hora",       "Menu",    "Cabecera",    "Imprime",  "CodMenu",
                               "CabMenu",   "Descrip",    "Garzon",  "Cajero",      "MesonCosina", "Meson",
                               "ImpresAux", "Cantidad",   "Precio",  "Descto",      "Total",    "DifereCam",
                               "FechaCie",  "HoraCie",    "TipoVenta", "Promocion", "FolioCierre"};

// The pair that identifies a line within one table. FindKey receives its values in this same
// order, Codigo and then Secuencia, so the calls and this text must change together.
const QString kPorLinea = QStringLiteral("Codigo;Secuencia");

QString Texto(TTable& t, const char* campo) { return t.FieldByName(QLatin1String(campo)).AsString(); }

qint64 Cantidad(TTable& t) { return EnteroTexto(Texto(t, "Cantidad")); }

// Copies the carried fields of one list's row into the other's record.
void CopiaLinea(TTable& desde, TTable& hacia)
{
    // Each name is looked up in both records, so a field added to kCampos must exist in Comanda
    // and in DefinicionLineasMovidas. Consumo is not in the list: a copied row starts without it.
    for (const char* c : kCampos)
        hacia.FieldByName(QLatin1String(c)) = Texto(desde, c);
    // Secuencia is half of the line's key and a numeric field, so it is copied as an integer and
    // not as text like the others.
    hacia.FieldByName(QStringLiteral("Secuencia")) = desde.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    // Loaded leads the key given to GeneraTabla. With the same value on each row, Codigo and
    // Secuencia are what tells rows apart.
    hacia.FieldByName(QStringLiteral("Loaded")) = QStringLiteral("1");
}

// Adds up Cantidad by Precio and leaves the copied Total field aside, because that field keeps the
// amount of the whole line after units are split off. With 2 units at 1500 and 1 at 900 the result
// is 3000 + 900 = 3900; an empty list gives 0.
double SumaLista(const TTable& t)
{
    // A separate cursor walks the rows, so the list's current row, on which the buttons act, stays
    // where the user put it.
    CursorPropio c(t.DatabaseName, t.TableName, kPorLinea);
    double suma = 0;
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        suma += std::trunc(double(Cantidad(c.tabla)) * EnteroTexto(Texto(c.tabla, "Precio")));
    return suma;
}

QTableView* Grilla(QWidget* padre, const char* nombre)
{
    auto* g = new QTableView(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setMinimumSize(300, 300);
    return g;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in EdClave could then
    // press one of them as well as confirm the table number.
    b->setAutoDefault(false);
    b->setMinimumHeight(44);
    return b;
}

}  // namespace tfmoverproducto_detail

// Layout shared by both lists, so that a row can be copied either way. Cantidad, Precio and
// Consumo are C fields and the code writes them as text; Secuencia is the N field, handled as an
// integer.
QString DefinicionLineasMovidas()
{
    return QStringLiteral(
        "Loaded     :C:01:0:Secuencia  :N:00:0:Salon      :C:06:0:Numero     :C:06:0:Codigo     :C:60:0:"
        "CodOriginal:C:15:0:NCierre    :C:10:0:FechaApta  :C:10:0:Fecha      :C:10:0:Hora       :C:10:0:"
        "Menu       :C:01:0:Cabecera   :C:01:0:Imprime    :C:01:0:CodMenu    :C:15:0:CabMenu    :C:01:0:"
        "Descrip    :C:120:0:Garzon     :C:06:0:Cajero     :C:06:0:MesonCosina:C:08:0:Meson      :C:08:0:"
        "ImpresAux  :C:08:0:Impresora  :C:08:0:Cantidad   :C:15:0:Precio     :C:15:0:Descto     :C:15:0:"
        "Total      :C:15:0:DifereCam  :C:15:0:FechaCie   :C:10:0:HoraCie    :C:10:0:TipoVenta  :C:01:0:"
        "Promocion  :C:01:0:Comanda    :C:06:0:NuevaCant  :C:15:0:PrecioCam  :C:15:0:Consumo    :C:15:0:"
        "TotNeto    :C:15:0:Comentar   :C:240:0:FolioCierre:C:10:0:Campo1     :C:02:0:Campo2     :C:02:0:"
        "Campo3     :C:02:0:");
}

TFMoverProducto::TFMoverProducto(QWidget* parent) : QDialog(parent)
{
    using namespace tfmoverproducto_detail;
    setObjectName(QStringLiteral("FMoverProducto"));
    setWindowTitle(QStringLiteral("Mover productos a otra mesa"));
    auto* raiz = new QGridLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Comanda original"), this), 0, 0);
    raiz->addWidget(new QLabel(QStringLiteral("Productos Seleccionados"), this), 0, 2);
    DbGOriginal = Grilla(this, "DbGOriginal");
    DbGSeleccion = Grilla(this, "DbGSeleccion");
    raiz->addWidget(DbGOriginal, 1, 0);
    raiz->addWidget(DbGSeleccion, 1, 2);
    stTotOriginal = new QLabel(QStringLiteral("0"), this);
    stTotOriginal->setObjectName(QStringLiteral("stTotOriginal"));
    stTotSeleccion = new QLabel(QStringLiteral("0"), this);
    stTotSeleccion->setObjectName(QStringLiteral("stTotSeleccion"));
    for (QLabel* l : {stTotOriginal, stTotSeleccion}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    raiz->addWidget(stTotOriginal, 2, 0);
    raiz->addWidget(stTotSeleccion, 2, 2);

    auto* centro = new QVBoxLayout;
    BitAsignar = Boton(this, "BitAsignar", QStringLiteral("Asignar"));
    BitRemover = Boton(this, "BitRemover", QStringLiteral("Remover"));
    BitRemovTodo = Boton(this, "BitRemovTodo", QStringLiteral("Remov. Todo"));
    BitSelMesa = Boton(this, "BitSelMesa", QStringLiteral("Seleccion Mesa"));
    CbSalon = new QComboBox(this);
    CbSalon->setObjectName(QStringLiteral("CbSalon"));
    // The position carries the meaning: index 0 is salon 1 and index 7 is salon 8. FormActivate
    // and CbSalonChange convert with that offset of one.
    for (int s = 1; s <= 8; ++s)
        CbSalon->addItem(QStringLiteral("Salon %1").arg(s));
    auto* destino = new QHBoxLayout;
    destino->addWidget(new QLabel(QStringLiteral("A la Mesa:"), this));
    stMesa = new QLabel(QStringLiteral("?"), this);
    stMesa->setObjectName(QStringLiteral("stMesa"));
    destino->addWidget(stMesa);
    BitMover = Boton(this, "BitMover", QStringLiteral("Mover"));
    BitCerrar = Boton(this, "BitCerrar", QStringLiteral("Salir"));
    for (QWidget* w : {static_cast<QWidget*>(BitAsignar), static_cast<QWidget*>(BitRemover),
                       static_cast<QWidget*>(BitRemovTodo), static_cast<QWidget*>(BitSelMesa),
                       static_cast<QWidget*>(CbSalon)})
        centro->addWidget(w);
    centro->addLayout(destino);
    centro->addStretch();
    centro->addWidget(BitMover);
    centro->addWidget(BitCerrar);
    raiz->addLayout(centro, 1, 1);

    PnCalcul = new QFrame(this);
    PnCalcul->setObjectName(QStringLiteral("PnCalcul"));
    PnCalcul->setFrameShape(QFrame::Box);
    auto* calcul = new QVBoxLayout(PnCalcul);
    EdClave = new QLineEdit(PnCalcul);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setAlignment(Qt::AlignRight);
    EdClave->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdClave));
    calcul->addWidget(EdClave);
    const TecladoNumerico teclado = CreaTecladoNumerico(
        PnCalcul, {QStringLiteral("Back"), QStringLiteral("Sup."), true, 44, 56, 14}, [this](int d) { TeclaDigito(d); });
    BitBtnBack = teclado.back;
    BitBtnSup = teclado.sup;
    BitBtnEnter = teclado.enter;
    calcul->addWidget(teclado.panel);
    raiz->addWidget(PnCalcul, 1, 3);
    raiz->setColumnStretch(0, 1);
    raiz->setColumnStretch(2, 1);

    AlPulsar(BitAsignar, this, &TFMoverProducto::BitAsignarClick);
    AlPulsar(BitRemover, this, &TFMoverProducto::BitRemoverClick);
    AlPulsar(BitRemovTodo, this, &TFMoverProducto::BitRemovTodoClick);
    AlPulsar(BitSelMesa, this, &TFMoverProducto::BitSelMesaClick);
    AlPulsar(BitMover, this, &TFMoverProducto::BitMoverClick);
    AlPulsar(BitBtnEnter, this, &TFMoverProducto::BitBtnEnterClick);
    connect(BitBtnBack, &QPushButton::clicked, this,
            [this] { EdClave->setText(BorraUltimoCaracter(EdClave->text())); });
    connect(BitBtnSup, &QPushButton::clicked, this, [this] { EdClave->clear(); });
    connect(BitCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdClave, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { BitBtnEnterClick(); }); });
    // The activated signal comes from a user's choice and not from setCurrentIndex, so
    // FormActivate has to set SalonDestino itself.
    connect(CbSalon, &QComboBox::activated, this, [this] { EjecutaProtegido([this] { CbSalonChange(); }); });
    // A double click on the left assigns one unit, while on the right it gives back the whole
    // selected quantity.
    connect(DbGOriginal, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitAsignarClick(); }); });
    connect(DbGSeleccion, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitRemoverClick(); }); });

    // Has to follow the creation of the grids and total labels, because it binds the models to the
    // grids and fills in the totals.
    FormCreate();
    // The window opens at the size it has with the keypad: placed on the
    // screen then, it never grows past the screen's edge when the keypad
    // appears; until then the grids take the keypad's room.
    adjustSize();
    setFixedSize(size());
    PnCalcul->hide();
}

TFMoverProducto::~TFMoverProducto()
{
    // The models were built on the two tables and have no parent to delete them, so they are
    // deleted here, before their tables are discarded.
    delete modeloOriginal_;
    delete modeloSeleccion_;
    DescartaTablaTrabajo(TOriginal, archivoOriginal_);
    DescartaTablaTrabajo(TSeleccion, archivoSeleccion_);
}

void TFMoverProducto::FormCreate()
{
    using namespace tfmoverproducto_detail;
    for (auto [tabla, archivo] : {std::pair{&TOriginal, &archivoOriginal_}, std::pair{&TSeleccion, &archivoSeleccion_}}) {
        // One row per source line: the Comanda key within the table.
        *archivo = GeneraTabla({}, QStringLiteral("Loaded;Codigo;Secuencia"), DefinicionLineasMovidas(), {}, kPorLinea,
                               QStringLiteral("CodSec"), PathTemporal, QStringLiteral("DB"));
        AbreTabla(tabla, *archivo, PathTemporal, 0);
    }
    const QVector<ModeloTabla::Columna> columnas{{QStringLiteral("Descrip"), QStringLiteral("Descripcion")},
                                                 {QStringLiteral("Cantidad"), QStringLiteral("Cantidad")}};
    modeloOriginal_ = new ModeloTabla(TOriginal, columnas);
    modeloOriginal_->Enlaza(DbGOriginal);
    modeloSeleccion_ = new ModeloTabla(TSeleccion, columnas);
    modeloSeleccion_->Enlaza(DbGSeleccion);
    for (QTableView* g : {DbGOriginal, DbGSeleccion})
        g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Comes last, since loading ends in Refresca, which uses both models and both open tables.
    CargaOriginal();
}

// Starts afresh from Comanda: both lists are emptied first, so a selection in progress is lost. It
// runs while the dialog is built and again when a move is refused because the lines have changed.
void TFMoverProducto::CargaOriginal()
{
    using namespace tfmoverproducto_detail;
    // First is called again after each Delete, so the loop does not depend on where a deletion
    // leaves the cursor.
    for (TTable* t : {&TOriginal, &TSeleccion})
        for (t->First(); !t->IsEmpty(); t->First())
            t->Delete();
    CursorPropio c(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    // The range fixes the first two index fields, so the loop visits the lines of this salon and
    // table and no others.
    c.tabla.SetRange({SalonActual, MesaActual});
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        EscribeFila(TOriginal, true, [&] {
            CopiaLinea(c.tabla, TOriginal);
            // Must follow CopiaLinea, which writes the full Hora and would undo the cut: 13:45:20
            // is kept as 13:45.
            TOriginal.FieldByName(QStringLiteral("Hora")) = Texto(c.tabla, "Hora").left(5);
        });
    TOriginal.First();
    Refresca();
}

void TFMoverProducto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMoverProducto::FormActivate()
{
    SalonDestino = SalonActual;
    // Salon "3" selects index 2. Text that is not a number converts to 0 and gives -1, which the
    // clamp raises to 0, so the box shows one of its eight entries.
    CbSalon->setCurrentIndex(std::clamp(SalonActual.toInt() - 1, 0, 7));
    MuestraTotales();
}

void TFMoverProducto::Refresca()
{
    for (ModeloTabla* m : {modeloOriginal_, modeloSeleccion_}) {
        m->Refresca();
        m->MuestraActual();
    }
    MuestraTotales();
}

void TFMoverProducto::MuestraTotales()
{
    stTotOriginal->setText(FormateaMiles(TextoNumero(tfmoverproducto_detail::SumaLista(TOriginal))));
    stTotSeleccion->setText(FormateaMiles(TextoNumero(tfmoverproducto_detail::SumaLista(TSeleccion))));
}

// Moves one unit of the current line per press. For a line of 3, the first press leaves 2 on the
// left and 1 selected; the third deletes the left row and leaves 3 selected. The key is read into
// locals before the selection is searched or written.
void TFMoverProducto::BitAsignarClick()
{
    using namespace tfmoverproducto_detail;
    if (TOriginal.IsEmpty())
        return;
    const QString codigo = Texto(TOriginal, "Codigo");
    const qint64 secuencia = TOriginal.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    TSeleccion.SetIndexFieldNames(kPorLinea);
    // A line chosen for the first time gets a row with quantity 0, so that the increment below
    // serves new and existing rows alike.
    if (!TSeleccion.FindKey({codigo, secuencia}))
        EscribeFila(TSeleccion, true, [&] {
            CopiaLinea(TOriginal, TSeleccion);
            TSeleccion.FieldByName(QStringLiteral("Cantidad")) = QStringLiteral("0");
        });
    const qint64 elegidas = Cantidad(TSeleccion) + 1;
    EscribeFila(TSeleccion, false, [&] {
        TSeleccion.FieldByName(QStringLiteral("Cantidad")) = QString::number(elegidas);
        TSeleccion.FieldByName(QStringLiteral("Consumo")) =
            TextoNumero(double(elegidas) * EnteroTexto(Texto(TSeleccion, "Precio")));
    });
    TSeleccion.SetIndexFieldNames({});
    const qint64 quedan = Cantidad(TOriginal);
    // The last unit takes its row along, so no line of quantity 0 stays in the list to be assigned
    // again.
    if (quedan > 1)
        EscribeFila(TOriginal, false, [&] { TOriginal.FieldByName(QStringLiteral("Cantidad")) = QString::number(quedan - 1); });
    else
        TOriginal.Delete();
    Refresca();
}

// Gives back the whole selected quantity of the current line, not a single unit. If 2 of 5 units
// were selected, the left row still has 3 and goes back to 5; if all 5 were, that row was deleted
// and is created again with 5.
void TFMoverProducto::BitRemoverClick()
{
    using namespace tfmoverproducto_detail;
    if (TSeleccion.IsEmpty())
        return;
    const QString codigo = Texto(TSeleccion, "Codigo");
    const qint64 secuencia = TSeleccion.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    const qint64 elegidas = Cantidad(TSeleccion);
    TOriginal.SetIndexFieldNames(kPorLinea);
    if (TOriginal.FindKey({codigo, secuencia}))
        EscribeFila(TOriginal, false, [&] {
            TOriginal.FieldByName(QStringLiteral("Cantidad")) = QString::number(Cantidad(TOriginal) + elegidas);
        });
    else
        EscribeFila(TOriginal, true, [&] { CopiaLinea(TSeleccion, TOriginal); });
    // Both searches switch the index to the line key for FindKey; this puts the list back in its
    // default order for the grid.
    TOriginal.SetIndexFieldNames({});
    TSeleccion.Delete();
    Refresca();
}

void TFMoverProducto::BitRemovTodoClick()
{
    // Each pass deletes one selected row through BitRemoverClick, which is what ends the loop;
    // First makes sure there is a current row to give back.
    while (!TSeleccion.IsEmpty()) {
        TSeleccion.First();
        BitRemoverClick();
    }
}

void TFMoverProducto::BitSelMesaClick()
{
    PnCalcul->show();
    EdClave->clear();
    EdClave->setFocus();
}

void TFMoverProducto::TeclaDigito(int digito)
{
    EdClave->setText(EdClave->text() + QString::number(digito));
    EdClave->setFocus();
}

void TFMoverProducto::BitBtnEnterClick()
{
    const QString n = NumeroDeMesa(EdClave->text());
    // Both numbers go through NumeroDeMesa so that they are compared in the same form. On a match
    // the keypad stays open and stMesa keeps its earlier value; otherwise the number is shown
    // there, where BitMoverClick reads it.
    if (n == NumeroDeMesa(MesaActual)) {
        Mensajes::Aviso(TextoMismaMesa);
        return;
    }
    PnCalcul->hide();
    stMesa->setText(n);
    RegistraError(QStringLiteral("Productos seran movidos a la mesa: ") + n);
}

// Changing the salon leaves the chosen table number alone, since the number is looked up in
// SalonDestino when "Mover" is pressed.
void TFMoverProducto::CbSalonChange() { SalonDestino = QString::number(CbSalon->currentIndex() + 1); }

void TFMoverProducto::BitMoverClick()
{
    using namespace tfmoverproducto_detail;
    if (TSeleccion.IsEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe seleccionar un producto a traspasar. Verifique."));
        return;
    }
    const QString n = stMesa->text();
    // The label starts as "?", which means no table has been chosen yet; a number of 0 is turned
    // down in the same way.
    if (ExtraeDigitos(n).toLongLong() <= 0 || n == u"?") {
        Mensajes::Aviso(
            QStringLiteral("Debera seleccionar una mesa de destino, antes de aplicar esta accion. Verifique."));
        return;
    }
    // A table the salon lacks is said before asking, not after.
    const QString codigo = UbicaMesaPorNumero(SalonDestino, n);
    if (codigo.isEmpty()) {
        Mensajes::Aviso(TextoMesaNoExiste(n));
        return;
    }
    if (Mensajes::Muestra(QStringLiteral("Los Productos seleccionados se moveran a la mesa: ") + n, {},
                          Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    // The selection is gathered into plain values, line key and units, and the block ends the
    // reading cursor before MueveUnidades starts. That call gets codigo, the code found in the
    // table master, while n serves for the messages.
    QVector<UnidadesLinea> unidades;
    {
        CursorPropio s(TSeleccion.DatabaseName, TSeleccion.TableName, kPorLinea);
        for (s.tabla.First(); !s.tabla.Eof(); s.tabla.Next())
            unidades.append({Texto(s.tabla, "Codigo"), s.tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt(),
                             Cantidad(s.tabla)});
    }
    QString mensaje;
    QStringList log;
    // A completed move alone goes on to the log and accept. The other two results show a notice
    // and return with the dialog open, so the user can choose again.
    switch (MueveUnidades(SalonActual, MesaActual, SalonDestino, codigo, unidades, mensaje, log)) {
    case ResultadoMovimiento::SinDestino:
        // Taken out of the table master meanwhile.
        Mensajes::Aviso(TextoMesaNoExiste(n));
        return;
    case ResultadoMovimiento::Rechazado:
        Mensajes::Aviso(mensaje);
        // If the lines changed in the meantime, the lists no longer match Comanda and are loaded
        // again. After another kind of refusal the selection is kept for a new try.
        if (mensaje == TextoLineasCambiaron)
            CargaOriginal();
        return;
    case ResultadoMovimiento::Movido:
        break;
    }
    for (const QString& entrada : log)
        GrabaLineaArchivo(PathPrograma, entrada, QStringLiteral("LOGERROR.TXT"), 0, QStringLiteral("0"));
    accept();
}
