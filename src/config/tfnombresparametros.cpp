/*
 * Runs one dialog for three groups of numbered text fields in the single parameters row, each
 * described by a Diseno record. The constructor builds one edit per name from that record,
 * FormActivate fills the edits from the table, and BitOkClick writes them all back, reloads the
 * row and calls the virtual AplicaCopias so a subclass can refresh its global variables. Edits,
 * field names and default names share one zero-based index, and Campo turns it into the one-based
 * field name. Nothing typed reaches the table before "Ok.".
 */
#include "config/tfnombresparametros.h"

#include "config/parametros.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tfnombresparametros_detail {

// Read by index up to the design's cantidad, so this list must hold at least as many names as
// kImpresora declares, now 7.
const char* const kImpresoras[] = {"Caja", "Bar", "Cocina", "Cocina (2)", "Cocina (3)", "Cocina (4)", "Cocina (5)"};

// The values are positional and follow the member order of Diseno. Here 8 names of up to 30
// characters go to Salon1 .. Salon8; the closing nullptr means no default names, so the default
// button is not created.
const EditorNombresParametros::Diseno kSalones = {
    "FMntSalones", "Definicion Salones", "Asignacion de salones",
    "Escriba aqui el nombre que aparecera en la etiqueta del \nboton que identificara al salon en la seleccion de mesas.",
    "EdComBot", "Nombre para Salon %1:", "Salon", 8, 30, true, nullptr};
// A cantidad above 10 makes the constructor split the edits into two columns. The count must also
// agree with the array of globals in TFMntBotonera::AplicaCopias.
const EditorNombresParametros::Diseno kBotonera = {
    "FMntBotonera", "Definicion Botonera", "Asignacion de botonera",
    "Escriba aqui el contenido que aparecera en la etiqueta de botones de \npreparacion de platos",
    "EdBot", "Comentario boton %1:", "Boton", 20, 60, false, nullptr};
const EditorNombresParametros::Diseno kImpresora = {
    "FMntImpresora", "Definicion nombres de Impresora", "Asignacion de nombes para impresoras",
    "Escriba aqui el nombre que aparecera en la etiqueta\npara identificar a las impresoras de vales.",
    "EdCateg", "Nombre para la Impresora %1", "Impres", 7, 20, true, kImpresoras};

}  // namespace tfnombresparametros_detail

// diseno_ keeps a copy of the record, but its text pointers are shared, so they must outlive the
// dialog; the designs above are static and do.
EditorNombresParametros::EditorNombresParametros(QWidget* parent, const Diseno& diseno)
    : QDialog(parent), diseno_(diseno)
{
    setObjectName(QString::fromLatin1(diseno.objeto));
    setWindowTitle(QString::fromLatin1(diseno.titulo));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(TituloForma(this, QString::fromLatin1(diseno.encabezado)));
    auto* nota = new QPlainTextEdit(QString::fromLatin1(diseno.nota), this);
    nota->setObjectName(QStringLiteral("Memo1"));
    nota->setReadOnly(true);
    nota->setFocusPolicy(Qt::NoFocus);
    nota->setFixedHeight(52);
    raiz->addWidget(nota);

    auto* cuerpo = new QHBoxLayout;
    auto* g = new QGridLayout;
    // Twenty comments go in two columns.
    const int porColumna = diseno.cantidad > 10 ? (diseno.cantidad + 1) / 2 : diseno.cantidad;
    // Each name takes two grid columns, label then edit. With 20 names porColumna is 10, so i = 13
    // gives col 2 and fila 3: the label of number 14 goes in column 2 and its edit in column 3.
    // With 8 names all stay in columns 0 and 1.
    for (int i = 0; i < diseno.cantidad; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(diseno.edicion) + QString::number(i + 1));
        e->setMaxLength(diseno.largo);
        const int col = (i / porColumna) * 2, fila = i % porColumna;
        g->addWidget(new QLabel(QString::fromLatin1(diseno.etiqueta).arg(i + 1), this), fila, col);
        g->addWidget(e, fila, col + 1);
        Ediciones << e;
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    cuerpo->addLayout(g, 1);
    if (diseno.porDefecto) {
        auto* defecto = new QVBoxLayout;
        defecto->addWidget(new QLabel(QStringLiteral("Nombres x Defecto"), this));
        for (int i = 0; i < diseno.cantidad; ++i)
            defecto->addWidget(new QLabel(QStringLiteral("%1.- %2").arg(i + 1).arg(QString::fromLatin1(diseno.porDefecto[i])), this));
        BitDefecto = new QPushButton(QStringLiteral("Asignar nombres x defecto"), this);
        BitDefecto->setObjectName(QStringLiteral("BitDefecto"));
        // Otherwise Enter in the dialog could press this button and replace the typed names with
        // the defaults.
        BitDefecto->setAutoDefault(false);
        defecto->addWidget(BitDefecto);
        defecto->addStretch();
        cuerpo->addLayout(defecto);
        AlPulsar(BitDefecto, this, &EditorNombresParametros::BitDefectoClick);
    }
    raiz->addLayout(cuerpo, 1);
    BitOk = BotonControl(this, "BitOk", QStringLiteral("Ok."));
    BitOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    raiz->addLayout(FilaBotones({BitOk}));
    AlPulsar(BitOk, this, &EditorNombresParametros::BitOkClick);
    // The layout's own size is taken first and then frozen; the number of edits decides how tall
    // the window is.
    adjustSize();
    setFixedSize(size());
}

void EditorNombresParametros::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Index 0 with the prefix "Salon" gives "Salon1". Loading, saving and AplicaCopias all go through
// here, which keeps an edit and its field paired.
QString EditorNombresParametros::Campo(int i) const
{
    return QString::fromLatin1(diseno_.campo) + QString::number(i + 1);
}

// Without a row the fields are not read: each edit gets its default name, or stays blank in a
// design that has none.
void EditorNombresParametros::FormActivate()
{
    TTable& p = Dt1->TPGenerales;
    p.Refresh();
    p.First();
    const bool hay = !p.IsEmpty();
    for (int i = 0; i < Ediciones.size(); ++i) {
        QString nombre = hay ? p.FieldByName(Campo(i)).AsString() : QString();
        // A field of blanks counts as empty. The default put in its place is only displayed until
        // "Ok." stores it.
        if (nombre.trimmed().isEmpty() && diseno_.porDefecto)
            nombre = QString::fromLatin1(diseno_.porDefecto[i]);
        Ediciones[i]->setText(nombre);
    }
    Ediciones.first()->setFocus();
}

void EditorNombresParametros::BitDefectoClick()
{
    // The test of porDefecto in the loop condition keeps a design without defaults from indexing a
    // null pointer. Only the edits change, so closing the window still undoes this.
    for (int i = 0; i < Ediciones.size() && diseno_.porDefecto; ++i)
        Ediciones[i]->setText(QString::fromLatin1(diseno_.porDefecto[i]));
}

void EditorNombresParametros::BitOkClick()
{
    GrabaParametrosGenerales(
        [this](TTable& fila) {
            for (int i = 0; i < Ediciones.size(); ++i)
                fila.FieldByName(Campo(i)) = Ediciones[i]->text();
        },
        diseno_.conFecha);
    // AplicaCopias reads the current row of the table, not the edits, so the row must be reloaded
    // and positioned before it runs.
    Dt1->TPGenerales.Refresh();
    Dt1->TPGenerales.First();
    AplicaCopias();
    accept();
}

TFMntSalones::TFMntSalones(QWidget* parent) : EditorNombresParametros(parent, tfnombresparametros_detail::kSalones)
{
}

void TFMntSalones::AplicaCopias()
{
    // The position in this array is the index given to Campo: NombreSalon3 is entry 2 and takes
    // Salon3. Reordering it would swap salon names, and its length must match the loop limit and
    // the design's cantidad.
    QString* const copias[] = {&NombreSalon1, &NombreSalon2, &NombreSalon3, &NombreSalon4,
                               &NombreSalon5, &NombreSalon6, &NombreSalon7, &NombreSalon8};
    for (int i = 0; i < 8; ++i)
        *copias[i] = Dt1->TPGenerales.FieldByName(Campo(i)).AsString();
}

TFMntBotonera::TFMntBotonera(QWidget* parent) : EditorNombresParametros(parent, tfnombresparametros_detail::kBotonera)
{
}

void TFMntBotonera::AplicaCopias()
{
    // Same pairing as for the salons: entry i takes field i + 1, so ComentarioBoton20, entry 19,
    // takes the last one.
    QString* const copias[] = {&ComentarioBoton1,  &ComentarioBoton2,  &ComentarioBoton3,  &ComentarioBoton4,
                               &ComentarioBoton5,  &ComentarioBoton6,  &ComentarioBoton7,  &ComentarioBoton8,
                               &ComentarioBoton9,  &ComentarioBoton10, &ComentarioBoton11, &ComentarioBoton12,
                               &ComentarioBoton13, &ComentarioBoton14, &ComentarioBoton15, &ComentarioBoton16,
                               &ComentarioBoton17, &ComentarioBoton18, &ComentarioBoton19, &ComentarioBoton20};
    for (int i = 0; i < 20; ++i)
        *copias[i] = Dt1->TPGenerales.FieldByName(Campo(i)).AsString();
}

// AplicaCopias is not overridden here, so after a save the empty base version runs and no global
// is touched.
TFMntImpresora::TFMntImpresora(QWidget* parent)
    : EditorNombresParametros(parent, tfnombresparametros_detail::kImpresora)
{
}
