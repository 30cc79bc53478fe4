/*
 * Shows one delivery order as a card of labels and a product list, with nothing the user can edit.
 * The constructor builds the widgets, and FormActivate fills them from the global Parametro values
 * and from the vendor, customer and history tables. The sections are filled in order: time, rider,
 * amounts, customer, products. A customer who is not found, or a history without rows, ends the
 * filling there and leaves what was set before it on screen.
 */
#include "directsale/tfinformcliente.h"

#include "core/cocina.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/formatos.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFInformCliente::TFInformCliente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInformCliente"));
    setWindowTitle(QStringLiteral("Informacion Cliente"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    raiz->addLayout(f);
    // The labels get this dialog as parent, so Qt destroys them with it and the class needs no
    // destructor.
    const auto et = [this](const char* nombre, const QString& texto = {}) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    stCodigo = et("stCodigo");
    stNombre = et("stNombre");
    stdireccion = et("stdireccion");
    stComuna = et("stComuna");
    stReferencia = et("stReferencia");
    stRecepcion = et("stRecepcion");
    StTiempo = et("StTiempo");
    lbMotorista = et("lbMotorista", QStringLiteral("?"));
    stDifMenuTxt = et("stDifMenuTxt", QStringLiteral("Diferencia Menu:"));
    stDifMenuVal = et("stDifMenuVal");
    stDesctoTxt = et("stDesctoTxt", QStringLiteral("Descuento:"));
    stDescto = et("stDescto");
    ttstTotal = et("ttstTotal");
    f->addRow(QStringLiteral("Codigo:"), stCodigo);
    f->addRow(QStringLiteral("Nombre:"), stNombre);
    f->addRow(QStringLiteral("Direccion:"), stdireccion);
    f->addRow(QStringLiteral("Comuna:"), stComuna);
    f->addRow(QStringLiteral("Referencia:"), stReferencia);
    f->addRow(QStringLiteral("Recepcion:"), stRecepcion);
    f->addRow(QStringLiteral("Tiempo:"), StTiempo);
    f->addRow(QStringLiteral("Motorista:"), lbMotorista);
    f->addRow(stDifMenuTxt, stDifMenuVal);
    f->addRow(stDesctoTxt, stDescto);
    f->addRow(QStringLiteral("Total:"), ttstTotal);
    raiz->addWidget(new QLabel(QStringLiteral("Productos adquiridos"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    raiz->addWidget(Memo1, 1);
    Button1 = new QPushButton(QStringLiteral("Salir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    raiz->addWidget(Button1);
    AlPulsar(Button1, this, &TFInformCliente::Button1Click);
    resize(420, 520);
    // Fixes the window at the 420 x 520 just set; the product list, with its stretch of 1, takes
    // the height the rows above leave over.
    setFixedSize(size());
}

void TFInformCliente::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFInformCliente::FormActivate()
{
    // Hours and minutes of the reception time.
    const QString sep(Formato().SeparadorHora);
    // Cuts the text two characters after the first separator. With ":" as separator, "9:05:33"
    // gives p = 1 and left(4), which is "9:05". Text without a separator is kept whole.
    const int p = int(Parametro29.indexOf(sep));
    const QString recepcion = p < 0 ? Parametro29 : Parametro29.left(p + 1 + 2);
    stRecepcion->setText(recepcion);
    // The format uses the same separator as the cut, and "H" accepts an hour of one or two digits.
    // Text that does not parse leaves the elapsed time blank.
    const QTime desde = QTime::fromString(recepcion, QStringLiteral("H") + sep + QStringLiteral("mm"));
    StTiempo->setText(desde.isValid() ? TextoHorasMinutos(MinutosTranscurridos(desde, RelojVenta::Ahora())) : QString());

    TTable& v = Dt1->TVendedor;
    // FindKey searches the current index, so the index is chosen first. If the rider code is not
    // found, the label keeps its text, which is the "?" from the constructor on a first fill.
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (v.FindKey({Parametro22}))
        lbMotorista->setText(v.FieldByName(QStringLiteral("Nombre")).AsString());

    const auto monto = [](const QString& t) { return FormateaMiles(FormateaNumero(t, nDecimales)); };
    stDifMenuVal->setText(monto(Parametro13));
    stDescto->setText(monto(Parametro14));
    ttstTotal->setText(monto(Parametro15));
    // Caption and value are hidden together unless the amount is above zero; the total is shown
    // even when it is zero.
    const bool conDif = NumeroTexto(Parametro13, nDecimales) > 0;
    const bool conDescto = NumeroTexto(Parametro14, nDecimales) > 0;
    stDifMenuTxt->setVisible(conDif);
    stDifMenuVal->setVisible(conDif);
    stDesctoTxt->setVisible(conDescto);
    stDescto->setVisible(conDescto);

    Memo1->clear();
    TTable& c = Dt1->TClientes;
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    // The list has already been cleared, so an unknown customer leaves it empty while time, rider
    // and amounts stay visible.
    if (!c.FindKey({Parametro12}))
        return;
    stCodigo->setText(Parametro12);
    stNombre->setText(c.FieldByName(QStringLiteral("Nombre")).AsString());
    stdireccion->setText(c.FieldByName(QStringLiteral("Direccion1")).AsString());
    stComuna->setText(c.FieldByName(QStringLiteral("Comuna")).AsString());
    stReferencia->setText(c.FieldByName(QStringLiteral("Represent")).AsString());

    CursorPropio hist(PathDatos, QStringLiteral("HistDelvry"), QStringLiteral("CodClie;NCierre;Secuencia"));
    // Two values against a three-field index: the range fixes CodClie and NCierre and leaves
    // Secuencia free, so it holds the rows of one order. Parametro23 is reduced to its digits
    // first, and without digits toLongLong gives 0.
    hist.tabla.SetRange({Parametro12, ExtraeDigitos(Parametro23).toLongLong()});
    hist.tabla.First();
    if (hist.tabla.Eof())
        return;
    const QDate fecha = hist.tabla.FieldByName(QStringLiteral("Fecha")).AsDate();
    const QString sepFecha(Formato().SeparadorFecha);
    QStringList lineas;
    // The heading takes its date from the first row of the range. The cursor has not moved since,
    // so the loop below starts on that same row and lists it too.
    lineas << ObtieneNombreDia(EscribeFechaCorta(fecha)) + QStringLiteral(", ") + QString::number(fecha.day()) +
                  sepFecha + ObtieneNombreMes(fecha.month()) + sepFecha + QString::number(fecha.year());
    lineas << QString(26, u'-');
    for (; !hist.tabla.Eof(); hist.tabla.Next())
        lineas << AlineaTexto(hist.tabla.FieldByName(QStringLiteral("Cantidad")).AsString().trimmed(), QStringLiteral("D"), 2) +
                      QStringLiteral("  ") + hist.tabla.FieldByName(QStringLiteral("Descrip")).AsString();
    Memo1->setPlainText(lineas.join(u'\n'));
}

void TFInformCliente::Button1Click() { accept(); }
