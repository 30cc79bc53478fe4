/*
 * Copies the matching records of Facturas into a temporary work table and shows that copy in a
 * read-only grid, from which one row is taken as the answer. The constructor creates the work
 * table and binds the model to it, and FormActivate fills it and rewinds it for display. Double
 * click, Enter and the button end in BitBtn1Click, which puts the row's keys in globals before
 * accepting. Both done() and the destructor pass through FormClose, where the work table is given
 * up.
 */
#include "payment/tfhelpdocvta.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/doctoscomun.h"
#include "platform/formas.h"
#include "platform/bloquesforma.h"
#include "platform/modelotabla.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFHelpDocVta::TFHelpDocVta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FHelpDocVta"));
    setWindowTitle(Parametro10 == u"CLI" ? QStringLiteral("Documentos de venta") : QStringLiteral("Documentos de compras"));
    auto* raiz = new QVBoxLayout(this);
    LbSeleccion = new QLabel(QStringLiteral("Seleccionando datos. . ."), this);
    LbSeleccion->setObjectName(QStringLiteral("LbSeleccion"));
    LbSeleccion->hide();
    raiz->addWidget(LbSeleccion);
    DBGrid1 = GrillaLectura(this, "DBGrid1", false);
    raiz->addWidget(DBGrid1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("Ok."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BitBtn1);
    raiz->addLayout(botones);
    AlPulsar(BitBtn1, this, &TFHelpDocVta::BitBtn1Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { DBGrid1DblClick(); }); });
    DBGrid1->installEventFilter(this);

    // The work table comes before the model, because the model is built on Trabajo and names its
    // columns.
    EjecutaProtegido([this] { CreaTemporal(); });
    Modelo = new ModeloTabla(Trabajo,
                             {{QStringLiteral("TipoDoc"), QStringLiteral("T/Doc")},
                              {QStringLiteral("Numero"), QStringLiteral("Numero")},
                              {QStringLiteral("Fecha"), QStringLiteral("Fecha")},
                              {QStringLiteral("Rut"), QStringLiteral("Rut")},
                              {QStringLiteral("CodAux"), QStringLiteral("CodAux")},
                              {QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                              {QStringLiteral("Total"), QStringLiteral("Total")}},
                             this);
    DBGrid1->setModel(Modelo);
    Modelo->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(5, 260);
    resize(760, 460);
}

TFHelpDocVta::~TFHelpDocVta()
{
    // A dialog destroyed without being closed does not pass through done(), so the cleanup is
    // requested here too; cerrada_ is the flag both calls share.
    FormClose();
}

void TFHelpDocVta::CreaTemporal()
{
    // Codes, numbers and names as wide as the document and party fields.
    nombreTrabajo_ = GeneraTabla({}, QStringLiteral("Secuencia"),
                                 QStringLiteral("Secuencia  :N:00:0:TipoDoc    :C:04:0:Rut        :C:15:0:"
                                                "CodAux     :C:10:0:Numero     :C:10:0:Fecha      :C:10:0:"
                                                "Nombre     :C:60:0:Total      :C:20:0:"),
                                 {}, {}, {}, PathTemporal, {});
    AbreTabla(&Trabajo, nombreTrabajo_, PathTemporal, 0);
}

void TFHelpDocVta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFHelpDocVta::FormActivate()
{
    LbSeleccion->show();
    // The loop below keeps the event loop busy, so the label is painted now or it would not appear
    // until the work is over.
    QCoreApplication::processEvents();
    const bool boleta = Parametro1 == u"BOL";
    // The documents of the kind, highest number first, by the kind's range of
    // the number index.
    CursorPropio facturas(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Numero;ClienProve"));
    facturas.tabla.SetRange({Parametro1});
    qint64 secuencia = 0;
    // The index is walked backwards while the counter rises: numbers 101, 102 and 103 are stored
    // as 3, 2 and 1, so ascending Secuencia shows the last in index order first.
    for (facturas.tabla.Last(); !facturas.tabla.Bof(); facturas.tabla.Prior()) {
        TTable& f = facturas.tabla;
        const auto V = [&](const char* campo) { return f.FieldByName(QLatin1String(campo)).AsString(); };
        // ClienProve comes after Numero in the index, so the range cannot narrow by it and it is
        // tested record by record.
        if (V("ClienProve") == Parametro10) {
            const QString rut = V("Rut");
            const QString codAux = V("CodAux");
            const QDate fecha = f.FieldByName(QStringLiteral("FechaEmi")).AsDate();
            const QString total =
                AlineaTexto(MontoDocumento(f.FieldByName(QStringLiteral("Total")).AsFloat()), QStringLiteral("D"), 10);
            // Receipts ("BOL") are listed without a party name, which also spares a lookup per
            // row.
            const QString nombre = boleta ? QString() : NombreParteDocumento(Parametro10, rut, codAux);
            const QString tipo = V("TipoDoc");
            const QString numero = V("Numero");
            EscribeFila(Trabajo, true, [&] {
                Trabajo.FieldByName(QStringLiteral("Secuencia")) = ++secuencia;
                Trabajo.FieldByName(QStringLiteral("TipoDoc")) = tipo;
                Trabajo.FieldByName(QStringLiteral("Numero")) = numero;
                // Fecha is a character field in the work table, so a record without a valid date
                // shows a blank.
                Trabajo.FieldByName(QStringLiteral("Fecha")) = fecha.isValid() ? EscribeFechaCorta(fecha) : QString();
                Trabajo.FieldByName(QStringLiteral("Rut")) = rut;
                Trabajo.FieldByName(QStringLiteral("CodAux")) = codAux;
                Trabajo.FieldByName(QStringLiteral("Nombre")) = nombre;
                Trabajo.FieldByName(QStringLiteral("Total")) = total;
            });
        }
    }
    // Adding rows moved the cursor, so it goes back to the first row before the model is reset and
    // the current row shown.
    Trabajo.First();
    Modelo->Reinicia();
    Modelo->MuestraActual();
    LbSeleccion->hide();
    DBGrid1->setFocus();
}

void TFHelpDocVta::BitBtn1Click()
{
    // With an empty list the three globals keep their former values, and the dialog is accepted
    // all the same.
    if (!Trabajo.IsEmpty()) {
        const int fila = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
        // The view's row is turned into the table's current record, because the fields below are
        // read from Trabajo; with no current cell, row 0 is taken.
        Modelo->IrAFila(fila);
        Parametro11 = Trabajo.FieldByName(QStringLiteral("Numero")).AsString();
        Parametro12 = Trabajo.FieldByName(QStringLiteral("Rut")).AsString();
        Parametro13 = Trabajo.FieldByName(QStringLiteral("CodAux")).AsString();
    }
    accept();
}

void TFHelpDocVta::DBGrid1DblClick()
{
    BitBtn1Click();
}

bool TFHelpDocVta::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            EjecutaProtegido([this] { BitBtn1Click(); });
            // Enter stops here and picks the row; other keys, such as the arrows, go on to the
            // grid.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFHelpDocVta::done(int r)
{
    // accept(), reject() and Esc arrive here. BitBtn1Click has copied its fields by then, so the
    // work table can be closed.
    QDialog::done(r);
    FormClose();
}

void TFHelpDocVta::FormClose() { CierraTrabajoDocumentos(cerrada_, DBGrid1, Modelo, Trabajo, nombreTrabajo_); }
