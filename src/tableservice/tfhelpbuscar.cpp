/*
 * Moves the cursor of the shared product table to the nearest name while the user types, in
 * EdNombre with the keyboard or in EdAlfa with the on-screen keys. Both ways end in FindNombre,
 * which searches and then has the model show the row. The grid reads that same table, so the
 * cursor is the selection: BitOkClick returns the code of the row it stands on, and BitSalirClick
 * returns an empty one.
 */
#include "tableservice/tfhelpbuscar.h"

#include "core/datos.h"
#include "core/globales.h"
#include "platform/formas.h"
#include "platform/modelotabla.h"
#include "tableservice/botonesteclado.h"
#include "tableservice/tecladoalfa.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFHelpBuscar::TFHelpBuscar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FHelpBuscar"));
    setWindowTitle(QStringLiteral("Busca producto por nombre"));
    auto* raiz = new QVBoxLayout(this);
    EdNombre = new QLineEdit(this);
    EdNombre->setObjectName(QStringLiteral("EdNombre"));
    EdNombre->setMinimumHeight(36);
    QFont f = EdNombre->font();
    f.setPointSize(13);
    EdNombre->setFont(f);
    EdNombre->installEventFilter(this);
    // Typing on the physical keyboard searches on the text with the key just typed.
    connect(EdNombre, &QLineEdit::textEdited, this, [this] { EjecutaProtegido([this] { FindNombre(); }); });
    raiz->addWidget(EdNombre);

    DbgP1 = new QTableView(this);
    DbgP1->setObjectName(QStringLiteral("DbgP1"));
    DbgP1->setFont(f);
    DbgP1->verticalHeader()->setDefaultSectionSize(30);
    DbgP1->installEventFilter(this);
    raiz->addWidget(DbgP1, 1);

    TTable& compuesto = Dt1->TCompuesto;
    // The list is shown in name order, and the nearest search needs this index too.
    compuesto.SetIndexFieldNames(QStringLiteral("Nombre"));
    Modelo = new ModeloTabla(compuesto,
                             {{QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
                              {QStringLiteral("Nombre"), QStringLiteral("Nombre ")},
                              {QStringLiteral("Precio"), QStringLiteral("Precio ")}},
                             this);
    Modelo->Enlaza(DbgP1);
    DbgP1->setColumnWidth(0, 110);
    DbgP1->setColumnWidth(1, 380);
    DbgP1->setColumnWidth(2, 100);
    // The clicked cell is not passed on: the choice is the row on which the table stands.
    connect(DbgP1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitOkClick(); }); });

    EdAlfa = new QLineEdit(this);
    EdAlfa->setObjectName(QStringLiteral("EdAlfa"));
    EdAlfa->setMinimumHeight(36);
    EdAlfa->setFont(f);
    raiz->addWidget(EdAlfa);
    // The panel reads and writes EdAlfa through the two functions given here and calls TeclaAlfa
    // after a key.
    const TecladoAlfa teclado = CreaTecladoAlfa(
        this, false, [this] { return EdAlfa->text(); }, [this](const QString& t) { EdAlfa->setText(t); },
        [this] { TeclaAlfa(); });
    raiz->addWidget(teclado.panel);

    AgregaBotonesOkSalir(this, raiz, BitOk, BitSalir);
    AlPulsar(BitOk, this, &TFHelpBuscar::BitOkClick);
    AlPulsar(BitSalir, this, &TFHelpBuscar::BitSalirClick);

    resize(680, 640);
    setFixedSize(size());
    Modelo->MuestraActual();
}

TFHelpBuscar::~TFHelpBuscar() = default;

void TFHelpBuscar::FindNombre()
{
    TTable& compuesto = Dt1->TCompuesto;
    // Set again on each search because the table is shared and other code puts it on other
    // indexes, such as Codigo.
    compuesto.SetIndexFieldNames(QStringLiteral("Nombre"));
    compuesto.FindNearest({EdNombre->text()});
    Modelo->Refresca();
    Modelo->MuestraActual();
}

// setText does not raise textEdited, so copying the text would not search by itself; FindNombre
// has to be called here.
void TFHelpBuscar::TeclaAlfa()
{
    EdNombre->setText(EdAlfa->text());
    FindNombre();
    EdAlfa->setFocus();
}

void TFHelpBuscar::BitOkClick()
{
    TTable& compuesto = Dt1->TCompuesto;
    // An empty table has no row to read, so the answer is then an empty code, although the dialog
    // still accepts.
    CodigoHelp = compuesto.IsEmpty() ? QString() : compuesto.FieldByName(QStringLiteral("Codigo")).AsString();
    accept();
}

void TFHelpBuscar::BitSalirClick()
{
    CodigoHelp.clear();
    reject();
}

// Down in the name field passes the focus to the list, and Enter in the list chooses. Returning
// true ends the event there, so neither the grid nor the dialog handles the same key again.
bool TFHelpBuscar::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (objeto == EdNombre) {
        if (k->key() == Qt::Key_Down) {
            DbgP1->setFocus();
            return true;
        }
        return QDialog::eventFilter(objeto, e);
    }
    if (objeto == DbgP1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        EjecutaProtegido([this] { BitOkClick(); });
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
