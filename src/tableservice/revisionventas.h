// What the reviews of issued and deleted sales share: the payment label of a
// closed sale, the reviewed date, the painting of a list by kind of sale, and
// the setup and closing of their two grids.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QKeyEvent;

// The short label of a payment text ("Efec-T/Cre-", "Sin cobro"), amounts
// found by code; it also leaves each code's amount in DebitoEfe (01),
// DebitoChe (02), DebitoTar (03), DebitoDeb (04), DebitoRst (09), PagoUber
// (13), PagoPedidosYa (14), PagoRappy (15) and MontoFPago6 (any other code but
// 12).
QString NombrePagoVenta(const QString& fPago);

// Parametro15 as a date; an invalid date when it is not one.
QDate FechaRevisada();

// Paints every cell of a row in the colour of its kind of sale and writes the
// kind's text in place of the first column.
class PintaTipoVenta : public QStyledItemDelegate {
public:
    struct Tipo {
        QString codigo, texto;
        QColor color;
    };
    PintaTipoVenta(QObject* padre, int columnaTipo, QVector<Tipo> tipos, Tipo otro);

protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override;

private:
    int columnaTipo_;
    QVector<Tipo> tipos_;
    Tipo otro_;
};

// A review's two grids, the list of sales (DBGrid1) and the lines of the one
// chosen (DBGrid2): whole rows, one at a time, read only, no row numbers.
void CreaGrillasRevision(QWidget* padre, QTableView*& lista, QTableView*& lineas);

// The lines' model bound to their grid, the description (second column)
// wide, and the lines following the list: alCambiar runs, guarded, each time
// the list's current row changes (the list's model is already bound).
void EnlazaLineasRevision(ModeloTabla* modeloLineas, QTableView* lineas, QTableView* lista, QObject* contexto,
                          const std::function<void()>& alCambiar);

// Enter pressed while the list of sales has the focus (the review accepts it
// as it does "Aceptar").
bool EnterEnLista(const QKeyEvent* e, const QTableView* lista);

// A review let go once (cerrada marks it): its two grid models and its two
// work tables of the temporary folder.
void CierraRevision(bool& cerrada, ModeloTabla*& modeloCab, ModeloTabla*& modeloDet, TTable& cab,
                    const QString& nombreCab, TTable& det, const QString& nombreDet);
