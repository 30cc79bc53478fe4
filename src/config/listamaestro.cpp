/*
 * Makes and wires the widgets of a master list: the grids in their tab pages, the two-column model
 * behind a grid, and the button that accepts an edit. A grid has to exist before
 * EnlazaCodigoNombre binds it to a table; PaginaPorCodigo creates one and hands it back through
 * its reference, while PaginasCodigoNombre takes two ready ones. Nothing is kept here between
 * calls.
 */
#include "config/listamaestro.h"

#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

QVector<ModeloTabla::Columna> ColumnasCodigoNombre()
{
    return {{QStringLiteral("Codigo"), QStringLiteral("Codigo ")}, {QStringLiteral("Nombre"), QStringLiteral("Nombre ")}};
}

ModeloTabla* EnlazaCodigoNombre(TTable& t, QTableView* grilla, QWidget* forma, int anchoCodigo,
                                std::function<void()> alMoverse)
{
    auto* modelo = new ModeloTabla(t, ColumnasCodigoNombre(), forma);
    // Must come before the next two steps: the view has columns to size and a selection model to
    // listen to only once it has a model.
    modelo->Enlaza(grilla);
    grilla->setColumnWidth(0, anchoCodigo);
    // forma is the context object, so the connection ends when the form is destroyed.
    QObject::connect(grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, forma,
                     [alMoverse = std::move(alMoverse)] { EjecutaProtegido(alMoverse); });
    return modelo;
}

QTabWidget* PaginasCodigoNombre(QWidget* padre, QTableView* porCodigo, QTableView* porNombre)
{
    auto* paginas = new QTabWidget(padre);
    paginas->setObjectName(QStringLiteral("PageControl1"));
    paginas->addTab(porCodigo, QStringLiteral("Por Codigo"));
    paginas->addTab(porNombre, QStringLiteral("Por Nombre"));
    return paginas;
}

QTabWidget* PaginaPorCodigo(QWidget* padre, QTableView*& grilla, int ancho)
{
    auto* paginas = new QTabWidget(padre);
    grilla = new QTableView(paginas);
    grilla->setObjectName(QStringLiteral("DbGrid1"));
    grilla->horizontalHeader()->setStretchLastSection(true);
    paginas->addTab(grilla, QStringLiteral("Por Codigo"));
    paginas->setFixedWidth(ancho);
    return paginas;
}

QPushButton* BotonAceptarEdicion(QWidget* padre, const char* nombre, const QString& texto)
{
    QPushButton* boton = BotonControl(padre, nombre, texto);
    boton->setIcon(padre->style()->standardIcon(QStyle::SP_DialogApplyButton));
    boton->setEnabled(false);
    return boton;
}

QPushButton* PieAceptar(QVBoxLayout* columna, QWidget* padre, const QString& texto)
{
    // The stretch takes the spare height, so the fields must be in columna before this call.
    columna->addStretch();
    QPushButton* boton = BotonAceptarEdicion(padre, "BitAcepta", texto);
    columna->addLayout(FilaBotones({boton}));
    return boton;
}
