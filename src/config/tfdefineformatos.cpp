/*
 * Edits the layout of one document at a time through a single set of boxes. CreaItems builds them
 * from kItems, CargaFormato fills them from the document's rows, MuestraDocumento hides those the
 * document does not use, and GrabaFormato writes them back. Changing tab saves the layout being
 * left before loading the next, so documento_ and pestana_ must keep naming the layout in the
 * boxes. Items and rows are matched by section and number, and a stored row is what makes an item
 * active. Closing with A&bandona does not undo what earlier tab changes saved.
 */
#include "config/tfdefineformatos.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace tfdefineformatos_detail {

// The tabs: caption and document code.
const struct {
    // The order of the entries is the tab order, and Codigos() turns a tab index into a code by
    // it. FormActivate counts on FAC being the first.
    const char* titulo;
    const char* codigo;
} kDocumentos[] = {{"Facturas", "FAC"},        {"Guias de despacho", "GUI"}, {"Boletas", "BOL"},
                   {"Vales de Despacho", "VAL"}, {"Nota de Credito", "NCR"},  {"Nota de Debito", "NDE"},
                   {"Boleta/Esp.", "BES"},       {"Orden de Compra", "OCO"}};

// Which boxes an item has.
enum Cajas { Fila = 1, Columna = 2, Largo = 4, ColumnaFija = 8, FilaCopia = 16, SiempreActivo = 32 };

// Each entry becomes one line of boxes in CreaItems. The pair tipoCol and secuencia is the key in
// the table as well, so renumbering an item would detach it from the rows already stored.
// FilaCopia and ColumnaFija give read-only boxes that FilaInicioExit fills. An entry with a
// suggested length must also have the Largo flag, because the suggestion is written to that box.
const struct {
    const char* tipoCol;
    int secuencia;
    const char* etiqueta;
    int cajas;
    const char* sugerido;   // the length offered when the item is made active
} kItems[] = {
    {"CM", 1, "Rut:", Fila | Columna | Largo, ""},
    {"CM", 2, "Nombre:", Fila | Columna | Largo, ""},
    {"CM", 3, "Giro:", Fila | Columna | Largo, ""},
    {"CM", 4, "Direccion:", Fila | Columna | Largo, ""},
    {"CM", 5, "Comuna:", Fila | Columna | Largo, ""},
    {"CM", 6, "Ciudad:", Fila | Columna | Largo, ""},
    {"CM", 7, "Telefono:", Fila | Columna | Largo, ""},
    {"CM", 8, "# Documento:", Fila | Columna | Largo, ""},
    {"CM", 9, "Cod.Vendedor:", Fila | Columna | Largo, ""},
    {"CM", 10, "Vendedor:", Fila | Columna | Largo, ""},
    {"CM", 11, "Cond. Venta:", Fila | Columna | Largo, ""},
    {"CM", 12, "Fecha Emision:", Fila | Columna, ""},
    {"CM", 13, "Fecha Vencto:", Fila | Columna, ""},
    {"CM", 14, "Orden Compra:", Fila | Columna, ""},
    {"CM", 15, "Guia Despacho.:", Fila | Columna, ""},
    {"GM", 1, "Total en Palabras:", Fila | Columna, ""},
    {"DM", 1, "Inicio Impresion:", Fila | ColumnaFija | SiempreActivo, ""},
    {"DM", 2, "Codigo:", FilaCopia | Columna | Largo, "4"},
    {"DM", 3, "Detalle:", FilaCopia | Columna | Largo, "40"},
    {"DM", 4, "Cantidad:", FilaCopia | Columna, ""},
    {"DM", 5, "Unidad:", FilaCopia | Columna | Largo, "4"},
    {"DM", 6, "Precio Unitario:", FilaCopia | Columna, ""},
    {"DM", 7, "%Descto.:", FilaCopia | Columna, ""},
    {"DM", 8, "Total:", FilaCopia | Columna, ""},
    {"DM", 9, "Nr. de Lineas de detalle:", Fila | SiempreActivo, ""},
    {"DM", 10, "Lineas despues del Total:", Fila | SiempreActivo, ""},
    {"PM", 1, "Total Fact.:", Fila | Columna, ""},
    {"PM", 2, "Descuento:", Fila | Columna, ""},
    {"PM", 3, "Total Neto:", Fila | Columna, ""},
    {"PM", 4, "I.L.A.:", Fila | Columna, ""},
    {"PM", 5, "I.V.A.:", Fila | Columna, ""},
    {"PM", 6, "Total Oper.:", Fila | Columna, ""},
    {"PM", 7, "% I.V.A:", Fila | Columna, ""},
    {"PM", 8, "Recargo:", Fila | Columna, ""},
    {"FM", 1, "Comentario Linea 1:", Fila | Columna, ""},
    {"FM", 2, "Comentario Linea 2:", Fila | Columna, ""},
    {"FM", 3, "Comentario Linea 3:", Fila | Columna, ""},
    {"FM", 4, "Comentario Linea 4:", Fila | Columna, ""},
};

// The detail items that are always active.
bool SiempreActiva(const QString& tipoCol, int secuencia)
{
    // Must agree with the entries of kItems flagged SiempreActivo: the flag locks the check box
    // when it is built, while this test sets it again at every load.
    return tipoCol == QLatin1String("DM") && (secuencia == 1 || secuencia == 9 || secuencia == 10);
}

// The receipt on the text printer uses only these items.
bool ItemDeBoleta(const QString& tipoCol, int secuencia)
{
    // That is the issue date plus the detail items 1, 9 and 10.
    return (tipoCol == QLatin1String("CM") && secuencia == 12) || SiempreActiva(tipoCol, secuencia);
}

// A box's number: the number its digits form, 0 when none.
int Numero(const QLineEdit* caja)
{
    // A null box counts as 0, so an item without a length can be saved like the others. The cut to
    // nine digits keeps the value within an int: at most 999999999.
    return caja ? int(ExtraeDigitos(FormateaNumero(caja->text(), 0)).left(9).toLongLong()) : 0;
}

// The ruler page: a tens line numbered on the left and a units line, for
// normal (80 columns) and compressed letter (132).
const char* const kReglaDecenas80 = "       1         2         3         4         5         6         7         ";
// Two columns short on the left, because BitPlantillaClick puts a two-digit line number in front:
// seven spaces and the number bring the first 1 to column 10. The 128 characters here become 130,
// the length asked of the units line.
const char* const kReglaDecenas132 =
    "       1         2         3         4         5         6      "
    "   7         8         9        10         11       12        13";
// Fourteen repeats give 140 characters, enough for the 130 of compressed letter; a longer ruler
// would need more repeats.
QString ReglaUnidades(int largo) { return QStringLiteral("1234567890").repeated(14).left(largo); }

}  // namespace tfdefineformatos_detail

TFDefineFormatos::TFDefineFormatos(QWidget* parent) : QDialog(parent)
{
    namespace d = tfdefineformatos_detail;
    setObjectName(QStringLiteral("FDefineFormatos"));
    setWindowTitle(QStringLiteral("Definicion de Formatos de Documentos"));

    TabFormatos = new QTabBar(this);
    TabFormatos->setObjectName(QStringLiteral("TabFormatos"));
    for (const auto& doc : d::kDocumentos)
        TabFormatos->addTab(QString::fromLatin1(doc.titulo));
    TabFormatos->setExpanding(false);

    GbCabecera = new QGroupBox(QStringLiteral("Cabecera"), this);
    GbCabecera->setObjectName(QStringLiteral("GbCabecera"));
    GbDetalle = new QGroupBox(QStringLiteral("Detalle"), this);
    GbDetalle->setObjectName(QStringLiteral("GbDetalle"));
    GbPie = new QGroupBox(QStringLiteral("Pie de Pagina"), this);
    GbPie->setObjectName(QStringLiteral("GbPie"));
    GbComentarios = new QGroupBox(QStringLiteral("Descripcion/Comentario"), this);
    GbComentarios->setObjectName(QStringLiteral("GbComentarios"));
    // Needs the four group boxes above, since it builds the item boxes inside them.
    CreaItems();

    GbVales = new QGroupBox(this);
    GbVales->setObjectName(QStringLiteral("GbVales"));
    auto* lVales = new QVBoxLayout(GbVales);
    lVales->addWidget(new QLabel(QStringLiteral("Escriba aqui el comentario que desea que salga al final de cada Vale"),
                                 GbVales));
    // Addresses of the members, so that the loop can create the four boxes and set each pointer.
    QLineEdit** comentarios[] = {&EdComent1, &EdComent2, &EdComent3, &EdComent4};
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(GbVales);
        e->setObjectName(QStringLiteral("EdComent%1").arg(i + 1));
        e->setMaxLength(60);
        lVales->addWidget(e);
        *comentarios[i] = e;
    }
    lVales->addStretch(1);

    GbBoleta = new QGroupBox(QStringLiteral("Seleccione el tipo de boleta que utilizara con el sistema"), this);
    GbBoleta->setObjectName(QStringLiteral("GbBoleta"));
    RbBolSinFormato = new QRadioButton(QStringLiteral("Boleta sin formato, definida en \"Boletas\""), GbBoleta);
    RbBolSinFormato->setObjectName(QStringLiteral("RbBolSinFormato"));
    RbBolConFormato = new QRadioButton(QStringLiteral("Boleta con formato, definida en \"Boleta/Esp.\""), GbBoleta);
    RbBolConFormato->setObjectName(QStringLiteral("RbBolConFormato"));
    ChDetalleClte = new QCheckBox(QStringLiteral("Captura informacion de Cliente, para imprimir en la Boleta. ?"),
                                  GbBoleta);
    ChDetalleClte->setObjectName(QStringLiteral("ChDetalleClte"));
    auto* lBoleta = new QVBoxLayout(GbBoleta);
    lBoleta->addWidget(RbBolSinFormato);
    lBoleta->addWidget(RbBolConFormato);
    lBoleta->addWidget(ChDetalleClte);
    lBoleta->addStretch(1);
    // The customer option applies to the formatted receipt alone. The signal comes when the radio
    // button changes, so the starting state is set by hand.
    connect(RbBolConFormato, &QRadioButton::toggled, ChDetalleClte, &QCheckBox::setEnabled);
    ChDetalleClte->setEnabled(false);

    // Radio buttons exclude one another within the same parent. With a group box of its own, the
    // letter choice stays independent of the receipt choice.
    auto* gLetra = new QGroupBox(QStringLiteral("Tipo de letra en documentos"), this);
    RbNormal = new QRadioButton(QStringLiteral("Normal ( 80 Col. )"), gLetra);
    RbNormal->setObjectName(QStringLiteral("RbNormal"));
    RbComprimida = new QRadioButton(QStringLiteral("Comprimida ( 132 Col. )"), gLetra);
    RbComprimida->setObjectName(QStringLiteral("RbComprimida"));
    auto* lLetra = new QHBoxLayout(gLetra);
    lLetra->addWidget(RbNormal);
    lLetra->addWidget(RbComprimida);
    RbNormal->setChecked(true);

    BitPlantilla = new QPushButton(QStringLiteral("&Plantilla"), this);
    BitPlantilla->setObjectName(QStringLiteral("BitPlantilla"));
    BitPlantilla->setToolTip(QStringLiteral("Imprime una regla en la impresora de facturas para medir el formulario"));
    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAbandona = new QPushButton(QStringLiteral("A&bandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    // Enter is used to move from box to box in keyPressEvent, so no button may become the default
    // that Enter presses.
    for (QPushButton* b : {BitPlantilla, BitAcepta, BitAbandona})
        b->setAutoDefault(false);

    auto* derecha = new QGridLayout;
    derecha->addWidget(GbDetalle, 0, 0);
    derecha->addWidget(GbPie, 0, 1);
    derecha->addWidget(GbComentarios, 1, 0, 1, 2);
    derecha->addWidget(GbVales, 2, 0, 1, 2);
    derecha->addWidget(GbBoleta, 3, 0, 1, 2);
    // The spare height goes to an empty last row, so the groups left visible stay together at the
    // top.
    derecha->setRowStretch(4, 1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(GbCabecera, 0, Qt::AlignTop);
    cuerpo->addLayout(derecha, 1);
    auto* barra = new QHBoxLayout;
    barra->addWidget(gLetra);
    barra->addStretch(1);
    barra->addWidget(BitPlantilla);
    barra->addWidget(BitAcepta);
    barra->addWidget(BitAbandona);
    auto* l = new QVBoxLayout(this);
    l->addWidget(TabFormatos);
    l->addLayout(cuerpo, 1);
    l->addLayout(barra);

    // Connected after the tabs are added: adding the first one already emits currentChanged, which
    // would reach TabFormatosChange before the dialog is ready.
    connect(TabFormatos, &QTabBar::currentChanged, this, [this](int i) {
        EjecutaProtegido([this, i] { TabFormatosChange(i); });
    });
    AlPulsar(BitPlantilla, this, &TFDefineFormatos::BitPlantillaClick);
    AlPulsar(BitAcepta, this, &TFDefineFormatos::BitAceptaClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);

    // A fixed size keeps the window from changing as tabs show and hide groups.
    setFixedSize(1000, 700);
}

void TFDefineFormatos::CreaItems()
{
    namespace d = tfdefineformatos_detail;
    // Writes the headings in row 0 and returns the grid. Column 0 is left for the labels. Without
    // a length column the check box heading moves from column 4 to 3, and the loop below places
    // the check boxes by the same rule.
    const auto grilla = [](QGroupBox* caja, bool conLargo) {
        auto* g = new QGridLayout(caja);
        g->setVerticalSpacing(1);
        g->setHorizontalSpacing(4);
        int c = 1;
        for (const char* t : {"Fila", conLargo ? "Col." : "Columna"})
            g->addWidget(new QLabel(QLatin1String(t), caja), 0, c++, Qt::AlignHCenter);
        if (conLargo)
            g->addWidget(new QLabel(QStringLiteral("Larg"), caja), 0, c++, Qt::AlignHCenter);
        g->addWidget(new QLabel(QStringLiteral("Act."), caja), 0, conLargo ? 4 : 3, Qt::AlignHCenter);
        return g;
    };
    QGridLayout* gCab = grilla(GbCabecera, true);
    QGridLayout* gDet = grilla(GbDetalle, true);
    QGridLayout* gPie = grilla(GbPie, false);
    QGridLayout* gCom = grilla(GbComentarios, false);

    // One validator serves all the boxes: up to three digits, or nothing. It limits typing; text
    // set by the program is not held to it.
    auto* validador = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    for (const auto& def : d::kItems) {
        const QString tipoCol = QLatin1String(def.tipoCol);
        // Sections CM and GM both fall through to the header group.
        QGroupBox* caja = tipoCol == u"DM" ? GbDetalle : tipoCol == u"PM" ? GbPie : tipoCol == u"FM" ? GbComentarios
                                                                                                   : GbCabecera;
        QGridLayout* g = caja == GbDetalle ? gDet : caja == GbPie ? gPie : caja == GbComentarios ? gCom : gCab;
        // Every layout control carries the infix "FAC": one set serves every document.
        const QString sufijo = QStringLiteral("FAC") + tipoCol + QString::number(def.secuencia);
        const auto edit = [&](const char* prefijo, bool soloLectura) {
            auto* e = new QLineEdit(caja);
            e->setObjectName(QLatin1String(prefijo) + sufijo);
            e->setValidator(validador);
            e->setFixedWidth(40);
            e->setAlignment(Qt::AlignRight);
            e->setReadOnly(soloLectura);
            // Read-only boxes are also left out of the focus chain, so Enter and Tab skip them.
            if (soloLectura)
                e->setFocusPolicy(Qt::NoFocus);
            return e;
        };
        Item it;
        it.tipoCol = tipoCol;
        it.secuencia = def.secuencia;
        // The headings occupy row 0, so rowCount() gives 1 for the first item and then the next
        // free row each time.
        const int f = g->rowCount();
        if (tipoCol == u"GM")   // the amount in words, a little apart
            g->addItem(new QSpacerItem(1, 8), f, 0);
        // The spacer takes row f, so the amount in words goes one row below it.
        const int fila = tipoCol == u"GM" ? f + 1 : f;
        it.etiqueta = new QLabel(QString::fromUtf8(def.etiqueta), caja);
        g->addWidget(it.etiqueta, fila, 0);
        if (def.cajas & (d::Fila | d::FilaCopia)) {
            it.fila = edit("EdFila", def.cajas & d::FilaCopia);
            g->addWidget(it.fila, fila, 1);
        }
        if (def.cajas & (d::Columna | d::ColumnaFija)) {
            it.columna = edit("EdCol", def.cajas & d::ColumnaFija);
            g->addWidget(it.columna, fila, 2);
        }
        if (def.cajas & d::Largo) {
            it.largo = edit("EdLargo", false);
            it.largo->setPlaceholderText(QLatin1String(def.sugerido));
            g->addWidget(it.largo, fila, 3);
        }
        it.activo = new QCheckBox(caja);
        it.activo->setObjectName(QStringLiteral("ChAct") + sufijo);
        g->addWidget(it.activo, fila, caja == GbPie || caja == GbComentarios ? 3 : 4, Qt::AlignHCenter);
        // A locked, checked box means GrabaFormato stores these items for every document. Items 9
        // and 10 do not even show theirs; MuestraDocumento keeps it hidden.
        if (def.cajas & d::SiempreActivo) {
            it.activo->setChecked(true);
            it.activo->setEnabled(false);
            if (def.secuencia != 1)
                it.activo->hide();
        }
        if (*def.sugerido) {
            QLineEdit* largo = it.largo;
            const QString sugerido = QLatin1String(def.sugerido);
            // Uses clicked and not toggled because clicked comes from the user alone; the
            // setChecked calls of CargaFormato must not fill in lengths. Ticking "Detalle:" with
            // an empty length puts 40, while a length already there is kept.
            connect(it.activo, &QCheckBox::clicked, this, [largo, sugerido](bool marcado) {
                if (marcado && largo->text().isEmpty())
                    largo->setText(sugerido);
            });
        }
        items_.append(it);
    }
    // Gives the spare height to the row after the last item, which keeps the lines packed at the
    // top.
    for (QGridLayout* g : {gCab, gDet, gPie, gCom})
        g->setRowStretch(g->rowCount(), 1);
    if (Item* inicio = BuscaItem(QStringLiteral("DM"), 1))
        connect(inicio->fila, &QLineEdit::editingFinished, this, [this] { FilaInicioExit(); });
}

QStringList TFDefineFormatos::Codigos()
{
    QStringList r;
    for (const auto& doc : tfdefineformatos_detail::kDocumentos)
        r << QLatin1String(doc.codigo);
    return r;
}

// The pointer refers to an element of items_. It stays valid because items_ grows in CreaItems
// alone; appending later could move the elements. The comparison is exact, so the section must
// come in capitals.
TFDefineFormatos::Item* TFDefineFormatos::BuscaItem(const QString& tipoCol, int secuencia)
{
    for (Item& it : items_)
        if (it.tipoCol == tipoCol && it.secuencia == secuencia)
            return &it;
    return nullptr;
}

void TFDefineFormatos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFDefineFormatos::FormActivate()
{
    {
        // With the signal live, returning to the first tab would run TabFormatosChange, which
        // saves the boxes before they have been loaded.
        const QSignalBlocker b(TabFormatos);
        TabFormatos->setCurrentIndex(0);
    }
    // Set by hand because the signal was blocked. In the options that follow, anything but "0",
    // blank included, selects compressed letter, and anything but "BOL" selects the formatted
    // receipt.
    pestana_ = 0;
    (CampoPGenerales(QStringLiteral("TipoLetra")) == QLatin1String("0") ? RbNormal : RbComprimida)->setChecked(true);
    (CampoPGenerales(QStringLiteral("BolxDefecto")) == QLatin1String("BOL") ? RbBolSinFormato : RbBolConFormato)
        ->setChecked(true);
    // Repeated here because toggled is not emitted when the radio button already had that state.
    ChDetalleClte->setEnabled(RbBolConFormato->isChecked());
    // The column may be missing from the table; the box is then left as it is.
    if (Dt1->TPGenerales.Active() && Dt1->TPGenerales.HasField(QStringLiteral("DetalleClte")))
        ChDetalleClte->setChecked(CampoPGenerales(QStringLiteral("DetalleClte")) == QLatin1String("1"));
    CargaFormato(QStringLiteral("FAC"));
    if (Item* rut = BuscaItem(QStringLiteral("CM"), 1))
        rut->fila->setFocus();
}

void TFDefineFormatos::MuestraDocumento(const QString& codigo)
{
    namespace d = tfdefineformatos_detail;
    const bool vale = codigo == QLatin1String("VAL");
    const bool boleta = codigo == QLatin1String("BOL");
    const bool especial = codigo == QLatin1String("BES");
    for (const Item& it : items_) {
        // Dispatch tickets show no items, "BOL" a few, and the other documents all of them. Hiding
        // an item does not uncheck it: GrabaFormato goes by the check box, so a hidden item that
        // was loaded is stored again.
        const bool visible = !vale && (!boleta || d::ItemDeBoleta(it.tipoCol, it.secuencia));
        for (QWidget* w : {static_cast<QWidget*>(it.etiqueta), static_cast<QWidget*>(it.fila),
                           static_cast<QWidget*>(it.columna), static_cast<QWidget*>(it.largo)})
            if (w)
                w->setVisible(visible);
        const bool cajaFija = it.tipoCol == u"DM" && (it.secuencia == 9 || it.secuencia == 10);
        it.activo->setVisible(visible && !cajaFija);
    }
    GbCabecera->setVisible(!vale);
    GbDetalle->setVisible(!vale);
    GbPie->setVisible(!vale && !boleta);
    GbComentarios->setVisible(!vale && !boleta && !especial);
    GbVales->setVisible(vale);
    GbBoleta->setVisible(boleta || especial);
}

void TFDefineFormatos::CargaFormato(const QString& codigo)
{
    namespace d = tfdefineformatos_detail;
    // From here on a save goes to this code.
    documento_ = codigo;
    for (Item& it : items_) {
        for (QLineEdit* e : {it.fila, it.columna, it.largo})
            if (e)
                e->clear();
        // An item with no stored row must end up inactive and blank, or it would keep the values
        // of the previous document. The fixed items stay checked even when the document has no
        // rows yet.
        it.activo->setChecked(d::SiempreActiva(it.tipoCol, it.secuencia));
    }
    for (QLineEdit* e : {EdComent1, EdComent2, EdComent3, EdComent4})
        e->clear();

    CursorPropio f(PathDatos, QStringLiteral("Formatos"), QStringLiteral("Codigo;TipoCol;Secuencia"));
    // Codigo is the first field of the index, so a range on it alone covers all the sections of
    // the document.
    f.tabla.SetRange({codigo});
    for (f.tabla.First(); !f.tabla.Eof(); f.tabla.Next()) {
        TTable& t = f.tabla;
        const auto campo = [&t](const char* nombre) { return t.FieldByName(QLatin1String(nombre)).AsString(); };
        // The section is trimmed and put in capitals to match items_. A row that matches no item
        // is skipped here, although its comments are still read, and it is not written back at the
        // next save.
        if (Item* it = BuscaItem(campo("TipoCol").trimmed().toUpper(), int(EnteroTexto(campo("Secuencia"))))) {
            it->activo->setChecked(true);
            if (it->fila)
                it->fila->setText(QString::number(EnteroTexto(campo("Fila"))));
            if (it->columna)
                it->columna->setText(QString::number(EnteroTexto(campo("Columna"))));
            if (it->largo)
                it->largo->setText(QString::number(EnteroTexto(campo("Largo"))));
        }
        // The comments are repeated in every row of the document, so reading them at each pass and
        // keeping the last is enough.
        EdComent1->setText(campo("Coment1"));
        EdComent2->setText(campo("Coment2"));
        EdComent3->setText(campo("Coment3"));
        EdComent4->setText(campo("Coment4"));
    }
    MuestraDocumento(codigo);
}

void TFDefineFormatos::GrabaFormato(const QString& codigo)
{
    namespace d = tfdefineformatos_detail;
    TTable& p = Dt1->TPGenerales;
    const bool conDetalleClte = p.HasField(QStringLiteral("DetalleClte"));
    const QString bolxDefecto = RbBolSinFormato->isChecked() ? QStringLiteral("BOL") : QStringLiteral("BES");
    {
        // The block limits the transaction: leaving it by an exception skips Confirma. The cursor
        // is declared after the transaction and so is destroyed before it.
        TransaccionDatos t(PathDatos);
        CursorPropio f(PathDatos, QStringLiteral("Formatos"), QStringLiteral("Codigo;TipoCol;Secuencia"));
        f.tabla.SetRange({codigo});
        // Each deletion changes what the cursor stands on, so the loop goes back to the first row
        // of the range until none is left.
        for (f.tabla.First(); !f.tabla.Eof(); f.tabla.First())
            f.tabla.Delete();
        f.tabla.CancelRange();
        for (const Item& it : items_) {
            // An inactive item is stored as no row at all, so its numbers are lost and its boxes
            // come back empty at the next load.
            if (!it.activo->isChecked())
                continue;
            EscribeFila(f.tabla, true, [&] {
                TTable& r = f.tabla;
                r.FieldByName(QStringLiteral("Codigo")) = codigo;
                r.FieldByName(QStringLiteral("TipoCol")) = it.tipoCol;
                r.FieldByName(QStringLiteral("Secuencia")) = it.secuencia;
                r.FieldByName(QStringLiteral("Fila")) = d::Numero(it.fila);
                r.FieldByName(QStringLiteral("Columna")) = d::Numero(it.columna);
                r.FieldByName(QStringLiteral("Largo")) = d::Numero(it.largo);
                // The four comments go into each row. Dispatch tickets show no items, yet their
                // comments have a place to live because detail items 1, 9 and 10 are stored for
                // every document.
                r.FieldByName(QStringLiteral("Coment1")) = EdComent1->text();
                r.FieldByName(QStringLiteral("Coment2")) = EdComent2->text();
                r.FieldByName(QStringLiteral("Coment3")) = EdComent3->text();
                r.FieldByName(QStringLiteral("Coment4")) = EdComent4->text();
            });
        }
        p.First();
        // The options go to the first row of PGenerales, or to a new one when the table is empty.
        EscribeFila(p, p.IsEmpty(), [&] {
            p.FieldByName(QStringLiteral("TipoLetra")) = RbNormal->isChecked() ? QStringLiteral("0")
                                                                                : QStringLiteral("1");
            p.FieldByName(QStringLiteral("BolxDefecto")) = bolxDefecto;
            if (conDetalleClte)
                p.FieldByName(QStringLiteral("DetalleClte")) = ChDetalleClte->isChecked() ? QStringLiteral("1")
                                                                                          : QStringLiteral("0");
        });
        t.Confirma();
    }
    // The running copies follow each save.
    BolxDefecto = bolxDefecto;
    // Comes after Confirma, so a failed save leaves the values in memory as they were. Without the
    // column the option counts as "0".
    DetalleClte = conDetalleClte ? ExtraeDigitos(p.FieldByName(QStringLiteral("DetalleClte")).AsString())
                                 : QStringLiteral("0");
}

void TFDefineFormatos::TabFormatosChange(int indice)
{
    const QStringList codigos = Codigos();
    // Also stops the case where the tab is already the current one, which would save and reload
    // for nothing.
    if (indice < 0 || indice >= codigos.size() || indice == pestana_)
        return;
    // The boxes are shared, so the old layout must be saved before the new one is loaded over it.
    // Going from tab 0 to tab 2 saves "FAC" and then loads "BOL".
    try {
        GrabaFormato(documento_);
    } catch (...) {
        // The layout being left was not stored: stay on it with the edits.
        const QSignalBlocker b(TabFormatos);
        // The tab bar has already moved when its signal arrives. Moving it back with signals
        // blocked avoids a second save; the exception then goes on to the caller.
        TabFormatos->setCurrentIndex(pestana_);
        throw;
    }
    pestana_ = indice;
    CargaFormato(codigos[indice]);
}

void TFDefineFormatos::FilaInicioExit()
{
    Item* inicio = BuscaItem(QStringLiteral("DM"), 1);
    const QString fila = inicio->fila->text();
    // All the columns of a detail line are printed on the same row, so items 2 to 8 take the row
    // of item 1: typing 20 there puts 20 in the seven boxes. The starting column is always 1.
    for (int s = 2; s <= 8; ++s)
        if (Item* it = BuscaItem(QStringLiteral("DM"), s))
            it->fila->setText(fila);
    inicio->columna->setText(QStringLiteral("1"));
}

void TFDefineFormatos::BitAceptaClick()
{
    // If the save throws, the success message is not shown. The dialog stays open afterwards, with
    // the focus on the button that closes it.
    GrabaFormato(documento_);
    Mensajes::Informa(QStringLiteral("Datos grabados con exito."));
    BitAbandona->setFocus();
}

void TFDefineFormatos::BitPlantillaClick()
{
    namespace d = tfdefineformatos_detail;
    // Disables the buttons while the page prints. The destructor enables them again on every way
    // out, including the early return without a port and an exception while printing.
    struct Botones {
        QList<QPushButton*> b;
        explicit Botones(QList<QPushButton*> l) : b(std::move(l))
        {
            for (QPushButton* x : b)
                x->setEnabled(false);
        }
        ~Botones()
        {
            for (QPushButton* x : b)
                x->setEnabled(true);
        }
    } deshabilitados({BitPlantilla, BitAcepta, BitAbandona});

    if (ImpFacPto.trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe seleccionar puerto de impresion en \"Parametros de la estacion\". Verifique."));
        return;
    }
    const bool normal = RbNormal->isChecked();
    const QString decenas = QLatin1String(normal ? d::kReglaDecenas80 : d::kReglaDecenas132);
    // The tens line has 77 or 128 characters, plus the two of the line number: 79 and 130, the
    // same width as the units line.
    const QString unidades = d::ReglaUnidades(normal ? 79 : 130);
    ImprimeEnPuerto(ImpFacPto, [&](const QString& tipo) {
        // The letter is chosen once, ahead of the ruler, so that the whole page is measured in the
        // letter selected on screen.
        ImprimeLinea(0, tipo, normal ? QStringLiteral("\x1b\x12") : QStringLiteral("\x1b\x0f"));
        // Thirty passes of two lines make 60. The number printed is that of the tens line: 01, 03
        // and so on up to 59; the units line under it is the even one.
        for (int n = 1; n <= 59; n += 2) {
            ImprimeLinea(1, tipo, RellenaCeros(QString::number(n), 2) + decenas);
            ImprimeLinea(1, tipo, unidades);
        }
    });
}

void TFDefineFormatos::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter moves on to the next control, as Tab does, unless a push button has the focus; other
    // keys keep the usual behaviour of the dialog.
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
