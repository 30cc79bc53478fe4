/*
 * Holds two dialogs that do not depend on each other. TFIngInventario creates an article with a
 * minimum of data: FormActivate takes the code from Parametro11 or lets it be typed, Busca and the
 * field exits put names beside the codes, and BitAceptarClick repeats the checks, inserts the
 * Inventario row in a transaction and hands the code back in Parametro11. TFInformeExistencia
 * displays stock figures that must be in global variables before it is shown, adds up the
 * resulting balance and writes nothing.
 */
#include "accounts/tfinginventario.h"

#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/montos.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/teclasforma.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/piezasforma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The limit also applies to setText, so a longer code placed by FormActivate or Busca is cut, at
// 20 characters in the case of EdCodigo.
QLineEdit* EdicionIngInv(QWidget* padre, const char* nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

// Created empty and filled when a code is found. The form has a fixed size, so the room for the
// name is reserved from the start.
QLabel* EtiquetaIngInv(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setMinimumWidth(180);
    return l;
}

// The name of a code in a small table; false when it is not there.
bool NombreDeCodigoIngInv(const QString& tabla, const QString& codigo, QString& nombre)
{
    CursorPropio t(PathDatos, tabla, QStringLiteral("Codigo"));
    // On a miss nombre is left untouched, so callers must test the result before using it.
    if (!t.tabla.FindKey({codigo}))
        return false;
    nombre = t.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    return true;
}

}  // namespace

TFIngInventario::TFIngInventario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FIngInventario"));
    setWindowTitle(QStringLiteral("Ingreso a Inventario"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EdCodigo = EdicionIngInv(this, "EdCodigo", 20);
    // Only the starting state; FormActivate decides by Parametro11 whether the code can be typed.
    EdCodigo->setReadOnly(true);
    EdNombre = EdicionIngInv(this, "EdNombre", 60);
    EdPrecio1 = EdicionIngInv(this, "EdPrecio1", 15);
    EdPrecio1->setAlignment(Qt::AlignRight);
    EdFamilias = EdicionIngInv(this, "EdFamilias", 15);
    EdRubros = EdicionIngInv(this, "EdRubros", 15);
    EdMarcas = EdicionIngInv(this, "EdMarcas", 15);
    EdModelos = EdicionIngInv(this, "EdModelos", 30);
    StFamilia = EtiquetaIngInv(this, "StFamilia");
    StRubro = EtiquetaIngInv(this, "StRubro");
    StMarca = EtiquetaIngInv(this, "StMarca");
    const auto boton = [this](const char* nombre) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QStringLiteral("..."));
        // Without a focus policy a click leaves the focus in the current edit, so the click itself
        // does not make that field exit and check a half-typed code.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BitFamilias = boton("BitFamilias");
    BitRubros = boton("BitRubros");
    BitMarcas = boton("BitMarcas");
    // f is the current grid row and is raised by the last widget placed in each row, so that one
    // has to stay last. Codigo, Descripcion and Precio take rows 0 to 2, the three coded fields 3
    // to 5 and Modelo row 6.
    int f = 0;
    g->addWidget(new QLabel(QStringLiteral("Codigo"), this), f, 0);
    g->addWidget(EdCodigo, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripcion :"), this), f, 0);
    g->addWidget(EdNombre, f++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Precio:"), this), f, 0);
    g->addWidget(EdPrecio1, f++, 1);
    // Ties each code edit to its list button and name label; the order here is the order on
    // screen, and so are the rows it yields.
    const struct {
        const char* texto;
        QLineEdit* edit;
        QToolButton* boton;
        QLabel* nombre;
    } filas[] = {{"Familia:", EdFamilias, BitFamilias, StFamilia},
                 {"Rubro:", EdRubros, BitRubros, StRubro},
                 {"Marca:", EdMarcas, BitMarcas, StMarca}};
    for (const auto& fila : filas) {
        g->addWidget(new QLabel(QString::fromLatin1(fila.texto), this), f, 0);
        g->addWidget(fila.edit, f, 1);
        g->addWidget(fila.boton, f, 2);
        g->addWidget(fila.nombre, f++, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("Modelo:"), this), f, 0);
    g->addWidget(EdModelos, f++, 1);
    raiz->addLayout(g);
    BitAceptar = BotonIcono(this, "BitAceptar", QStringLiteral("A&ceptar"), QStyle::SP_DialogApplyButton);
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("A&bandona"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(BotonesAlAncho({BitAceptar, BitAbandona}));

    AlPulsar(BitAceptar, this, &TFIngInventario::BitAceptarClick);
    AlPulsar(BitAbandona, this, &TFIngInventario::BitAbandonaClick);
    connect(BitFamilias, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { Busca(QStringLiteral("Familias")); }); });
    connect(BitRubros, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { Busca(QStringLiteral("Rubros")); }); });
    connect(BitMarcas, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { Busca(QStringLiteral("Marcas")); }); });
    connect(EdFamilias, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFamiliasExit(); }); });
    connect(EdRubros, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdRubrosExit(); }); });
    connect(EdPrecio1, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdPrecio1Exit(); }); });
    // F6, F7 and F8 choose the list by key and not by the field in focus, so F8 in EdMarcas opens
    // Familias and then moves to EdFamilias. EdPrecio1 and EdModelos are left out: this handler
    // takes no key there.
    auto* teclas = new TeclasForma(this, [this](QWidget* control, int tecla) {
        if (control == EdPrecio1 || control == EdModelos)
            return false;
        switch (tecla) {
        case Qt::Key_F6: Busca(QStringLiteral("Marcas")); return true;
        case Qt::Key_F7: Busca(QStringLiteral("Rubros")); return true;
        case Qt::Key_F8: Busca(QStringLiteral("Familias")); return true;
        case Qt::Key_Escape: reject(); return true;
        default: return false;
        }
    });
    teclas->Vigila({EdCodigo, EdNombre, EdPrecio1, EdFamilias, EdRubros, EdMarcas, EdModelos});
    resize(460, 300);
    setFixedSize(size());
}

void TFIngInventario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// A Parametro11 made only of spaces counts as no code. The focus goes to the first field that
// needs typing: the description when the code is given, otherwise the code.
void TFIngInventario::FormActivate()
{
    EdCodigo->setText(Parametro11);
    // Opened without a code ("&Agrega" on an empty line), the code is typed here.
    EdCodigo->setReadOnly(!Parametro11.trimmed().isEmpty());
    if (EdCodigo->isReadOnly())
        EdNombre->setFocus();
    else
        EdCodigo->setFocus();
}

// The table name selects both the edit and its label; a name other than "Familias" or "Rubros" is
// treated as Marcas.
void TFIngInventario::Busca(const QString& tabla)
{
    QLineEdit* edit = tabla == u"Familias" ? EdFamilias : tabla == u"Rubros" ? EdRubros : EdMarcas;
    QLabel* nombre = tabla == u"Familias" ? StFamilia : tabla == u"Rubros" ? StRubro : StMarca;
    // The choice comes back in the globals CodigoHelp and NombreHelp, which are read straight
    // after the call. When nothing is chosen, code and name stay as they were.
    if (EligeDeListaAyuda(tabla, QString(), 1, DevuelveAyuda::ModoYMantencion)) {
        edit->setText(CodigoHelp);
        nombre->setText(NombreHelp);
    }
    // The focus goes to the field of the list in both cases, also when the key was pressed in
    // another field.
    edit->setFocus();
}

// Serves the field exit, which drops the result, and BitAceptarClick, which stops on false. An
// empty family is accepted, so the article may be created without one. The code is trimmed for the
// search but the edit keeps its text, which is why it is trimmed again when written.
bool TFIngInventario::EdFamiliasExit()
{
    const QString codigo = EdFamilias->text().trimmed();
    if (codigo.isEmpty())
        return true;
    QString nombre;
    if (!NombreDeCodigoIngInv(QStringLiteral("Familias"), codigo, nombre)) {
        Mensajes::Aviso(QStringLiteral("Familia no existe en archivo de Familias. Verifique."));
        EdFamilias->setFocus();
        return false;
    }
    StFamilia->setText(nombre);
    return true;
}

// Follows the same rules as EdFamiliasExit, against Rubros: empty passes, an unknown code warns
// and takes the focus back, a known one shows its name.
bool TFIngInventario::EdRubrosExit()
{
    const QString codigo = EdRubros->text().trimmed();
    if (codigo.isEmpty())
        return true;
    QString nombre;
    if (!NombreDeCodigoIngInv(QStringLiteral("Rubros"), codigo, nombre)) {
        Mensajes::Aviso(QStringLiteral("Rubro no existe en archivo de Rubros. Verifique."));
        EdRubros->setFocus();
        return false;
    }
    StRubro->setText(nombre);
    return true;
}

// A refused amount returns before any formatting, so the text stays as typed and can be corrected.
void TFIngInventario::EdPrecio1Exit()
{
    if (!AceptaMontoDigitado(EdPrecio1))
        return;
    // The price is brought to a whole number and then given its thousands separators; 1500 stays
    // 1500 in value and only its look changes.
    EdPrecio1->setText(FormateaMiles(QString::number(EnteroTexto(FormateaNumero(EdPrecio1->text(), 0)))));
}

// The checks run one at a time and the first failure returns with the form still open and nothing
// written, so the user gets one message per attempt.
void TFIngInventario::BitAceptarClick()
{
    if (EdNombre->text().trimmed().isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar descripcion de articulo. Verifique. . ."));
        EdNombre->setFocus();
        return;
    }
    // The trimmed, upper-case code is used for the search, the new row and the value handed back:
    // " ab12 " becomes "AB12" in all three. Mixing it with the raw text could miss an existing
    // article.
    const QString codigo = EdCodigo->text().trimmed().toUpper();
    if (codigo.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar codigo de articulo. Verifique."));
        EdCodigo->setFocus();
        return;
    }
    // The exits are run again because their earlier warnings do not prevent accepting. Evaluation
    // stops at the first refusal, so a bad family hides a bad rubro until it is corrected.
    if (!EdFamiliasExit() || !EdRubrosExit() || !AceptaMontoDigitado(EdPrecio1))
        return;
    {
        // The search and the insert share one transaction. The block ends the life of the cursor
        // and the transaction before the result is published and the form closes.
        TransaccionDatos t(PathDatos);
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        // Created meanwhile (another station): nothing is written, the caller finds it.
        if (!inv.tabla.FindKey({codigo})) {
            const auto F = [&](const char* campo) { return inv.tabla.FieldByName(QLatin1String(campo)); };
            // True adds a row, which is why this runs only after the search has failed;
            // TFInformePrecios passes false to change a row it has found.
            EscribeFila(inv.tabla, true, [&] {
                F("Codigo") = codigo;
                F("Rubro") = EdRubros->text().trimmed();
                F("Familia") = EdFamilias->text().trimmed();
                F("Marca") = EdMarcas->text().trimmed();
                F("Modelo") = EdModelos->text().trimmed();
                F("Nombre") = EdNombre->text().trimmed();
                // Costs, stock, the other prices and the margins get an explicit zero instead of
                // being left unset. Precio1 is not in the list because it comes from the screen.
                // TFInformePrecios would later load these zeros as the stored margins.
                for (const char* c : {"CostoAct", "CostoPro", "CostoAnt", "ExistAct", "ExistMin", "ExistMax", "Ila",
                                      "Precio2", "Precio3", "Utilidad1", "Utilidad2", "Utilidad3", "EquivDet"})
                    F(c) = 0.0;
                // The row gets its own copy of the rate held in the global IVA at the moment of
                // creation.
                F("Iva") = NumeroTexto(IVA, 2);
                // These flags are stored as the texts "0" and "1", not as numbers.
                F("ExentoIva") = QStringLiteral("0");
                F("LLevaIla") = QStringLiteral("0");
                F("ArtImpDoc") = QStringLiteral("0");
                F("Activo") = QStringLiteral("1");
                F("Unidad") = QStringLiteral("UNIDAD");
                F("CantUnidad") = 1.0;
                // One stock unit per purchase unit: its purchases reach the stock.
                F("FactorCnv") = 1.0;
                F("Precio1") = NumeroTexto(FormateaNumero(EdPrecio1->text(), 2), 2);
                F("Nacionalid") = QStringLiteral("1");
                F("FecUpD") = RelojVenta::Hoy();
            });
        }
        // Also reached when the code already existed; the transaction is then confirmed with
        // nothing written by this form.
        t.Confirma();
    }
    // Set only after the confirmation, so a failure before it does not hand back a code. The
    // caller receives the normalised code, which may differ from the one typed, and the same
    // result whether the article was created here or already there.
    Parametro11 = codigo;
    accept();
}

// Returns the text of the field as it stands, neither trimmed nor in upper case. Escape goes
// directly to reject and leaves Parametro11 alone, so the dialog result is what tells whether the
// code was accepted.
void TFIngInventario::BitAbandonaClick()
{
    Parametro11 = EdCodigo->text();
    reject();
}

// ---------------------------------------------------------------------------

TFInformeExistencia::TFInformeExistencia(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInformeExistencia"));
    setWindowTitle(QStringLiteral("Informacion sobre existencia"));
    auto* raiz = new QVBoxLayout(this);
    StTitulo = new QLabel(this);
    StTitulo->setObjectName(QStringLiteral("StTitulo"));
    raiz->addWidget(StTitulo);
    auto* g = new QGridLayout;
    // Right alignment keeps the four figures in one column; the "0" is replaced in FormActivate.
    const auto cifra = [this](const char* nombre) {
        auto* l = new QLabel(QStringLiteral("0"), this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(100);
        return l;
    };
    StExistencia = cifra("StExistencia");
    StCantidad = cifra("StCantidad");
    StSaldo = cifra("StSaldo");
    StPermitido = cifra("StPermitido");
    const struct {
        const char* texto;
        QLabel* cifra;
    } filas[] = {{"Existencia:", StExistencia},
                 {"Cantidad en esta transaccion:", StCantidad},
                 {"Saldo:", StSaldo},
                 {"Permitido:", StPermitido}};
    int f = 0;
    for (const auto& fila : filas) {
        g->addWidget(new QLabel(QString::fromLatin1(fila.texto), this), f, 0);
        g->addWidget(fila.cifra, f++, 1);
    }
    raiz->addLayout(g);
    BitAceptar = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAceptar->setObjectName(QStringLiteral("BitAceptar"));
    raiz->addWidget(BitAceptar, 0, Qt::AlignRight);
    // Connected directly to accept because there is nothing to check or store.
    connect(BitAceptar, &QPushButton::clicked, this, &QDialog::accept);
    StExistencia->setStyleSheet(QStringLiteral("color: red"));
    StSaldo->setStyleSheet(QStringLiteral("color: red"));
    resize(400, 200);
    setFixedSize(size());
}

void TFInformeExistencia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Makes no comparison with the limit: the title states the excess as a fact, so the form should be
// shown only once the caller has established it.
void TFInformeExistencia::FormActivate()
{
    // Each term passes through text with 3 decimals before the sum, which keeps longer fractions
    // out of the balance. With 2.5 in stock and 4 in the transaction the balance is 6.5.
    const auto corta = [](double v) { return NumeroTexto(TextoNumero(v), 3); };
    StTitulo->setText(QStringLiteral("Existencias quedaran por arriba del maximo permitido"));
    StExistencia->setText(TextoNumero(ExistenciaArticulo));
    StCantidad->setText(TextoNumero(CantidadTransaccion));
    StSaldo->setText(TextoNumero(corta(ExistenciaArticulo) + corta(CantidadTransaccion)));
    StPermitido->setText(TextoNumero(ExistenciaLimite));
    // With the focus on its only button the notice can be closed from the keyboard.
    BitAceptar->setFocus();
}
