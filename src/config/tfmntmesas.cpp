/*
 * Adds to the code-and-name master what a dining table needs: a salon as the first part of its
 * key, and a mark that a click turns on or off. DisenoMesas describes the table, key and extra
 * column, and the constructor hands that to the base before placing its own widgets. While a row
 * is added, CbSalon gives the salon, as index plus one, both to the key and to the stored row. A
 * click on a grid writes Estado in a transaction of its own, outside the edit mode.
 */
#include "config/tfmntmesas.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/database.h"
#include "platform/formas.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <stdexcept>

namespace tfmntmesas_detail {

constexpr int kColumnaEstado = 2;

// Throws while the base's argument is being built, so without a data folder the form is not
// constructed at all. The design keeps a pointer into Dt1, which must outlive its use.
DisenoMaestro DisenoMesas()
{
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    DisenoMaestro d;
    d.objeto = QStringLiteral("FMntMesas");
    d.tabla = &Dt1->TMesas;
    d.caption = QStringLiteral("Mantencion de Mesas");
    d.panel = QStringLiteral("Mesas");
    d.mensajeVacio = QStringLiteral("Debe ingresar codigo de Departamento. Verifique.");
    // Same order as the values LlaveNueva returns: code 5 in salon 1 and code 5 in salon 2 are
    // different keys.
    d.llave = QStringList{QStringLiteral("Salon"), QStringLiteral("Codigo")};
    d.primeroPorCodigo = true;
    d.columnasExtra = {{QStringLiteral("Estado"), QStringLiteral("A")}};
    return d;
}

// The "A" column: a check mark for a table the map shows, blank otherwise.
class MarcaEstado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o(opcion);
        initStyleOption(&o, indice);
        const bool marcada = o.text == QLatin1String("1");
        // Cleared once it has been read, so the style paints the background and selection without
        // the stored digit.
        o.text.clear();
        const QWidget* w = o.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        if (!marcada)
            return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QPen lapiz(o.state & QStyle::State_Selected ? o.palette.highlightedText().color() : QColor(0, 128, 0));
        lapiz.setWidthF(2.0);
        p->setPen(lapiz);
        const QRectF r = QRectF(o.rect).adjusted(4, 4, -4, -4);
        // The stroke scales with the shorter side: a cell of 34 by 24 leaves 26 by 16 after the
        // margins, so lado is 16 and the mark starts 5.6 left of the centre.
        const qreal lado = std::min(r.width(), r.height());
        const QPointF c = r.center();
        const QPointF a(c.x() - lado * 0.35, c.y());
        const QPointF b(c.x() - lado * 0.1, c.y() + lado * 0.3);
        const QPointF e(c.x() + lado * 0.4, c.y() - lado * 0.35);
        const QPointF trazo[] = {a, b, e};
        p->drawPolyline(trazo, 3);
        p->restore();
    }
};

QString NombreSalon(TTable& parametros, int n)
{
    const QString campo = QStringLiteral("Salon%1").arg(n);
    const QString nombre = parametros.Active() && parametros.HasField(campo) && !parametros.IsEmpty()
                               ? parametros.FieldByName(campo).AsString().trimmed()
                               : QString();
    // An unnamed salon still shows which one it is.
    return nombre.isEmpty() ? QStringLiteral("Salon %1").arg(n) : nombre;
}

}  // namespace tfmntmesas_detail

TFMntMesas::TFMntMesas(QWidget* parent) : TFMntCodigoNombre(parent, tfmntmesas_detail::DisenoMesas())
{
    LbSalon = new QLabel(QStringLiteral("Salon:"), this);
    LbSalon->setObjectName(QStringLiteral("LbSalon"));
    CbSalon = new QComboBox(this);
    CbSalon->setObjectName(QStringLiteral("CbSalon"));
    StSalon = DatoControl(this, "StSalon");
    // The list and the label share one grid cell; ModoExtras shows one of them at a time.
    PnDatos->addWidget(LbSalon, filaLibre_, 0);
    PnDatos->addWidget(StSalon, filaLibre_, 1);
    PnDatos->addWidget(CbSalon, filaLibre_, 1);
    ++filaLibre_;

    for (int i = 1; i <= 8; ++i)
        CbSalon->addItem(tfmntmesas_detail::NombreSalon(Dt1->TPGenerales, i));
    CbSalon->setCurrentIndex(0);

    for (QTableView* g : {DbGrilla1, DbGrilla2}) {
        // The view does not own its delegates, so each one has its grid as parent.
        g->setItemDelegateForColumn(tfmntmesas_detail::kColumnaEstado, new tfmntmesas_detail::MarcaEstado(g));
        g->horizontalHeader()->setStretchLastSection(false);
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        g->setColumnWidth(tfmntmesas_detail::kColumnaEstado, 34);
        connect(g, &QTableView::clicked, this, [this] { EjecutaProtegido([this] { DbGrillaCellClick(); }); });
    }
}

QVariantList TFMntMesas::LlaveNueva() const
{
    return {QString::number(CbSalon->currentIndex() + 1), EdCodigo->text()};
}

void TFMntMesas::CargaExtras(bool agregando)
{
    if (agregando)
        return;   // the last salon chosen stays
    // A Salon without digits gives 0, then -1, clamped to the first entry; "3" selects index 2.
    const int salon = ExtraeDigitos(Tabla().FieldByName(QStringLiteral("Salon")).AsString()).toInt();
    CbSalon->setCurrentIndex(std::clamp(salon - 1, 0, 7));
}

void TFMntMesas::GrabaExtras(bool agregando)
{
    if (!agregando)
        return;   // a table keeps its salon (its map position and order lines are there)
    TTable& t = Tabla();
    t.FieldByName(QStringLiteral("Salon")) = QString::number(CbSalon->currentIndex() + 1);
    t.FieldByName(QStringLiteral("Abierta")) = QStringLiteral("0");
    t.FieldByName(QStringLiteral("Estado")) = QStringLiteral("1");
}

void TFMntMesas::MuestraExtras() { StSalon->setText(Tabla().FieldByName(QStringLiteral("Salon")).AsString()); }

void TFMntMesas::ModoExtras(bool editando)
{
    CbSalon->setVisible(editando);
    StSalon->setVisible(!editando);
    if (!editando)
        StSalon->clear();
}

void TFMntMesas::DbGrillaCellClick()
{
    TTable& t = Tabla();
    if (Editando() || t.IsEmpty() || t.State() != TDataSetState::Browse)
        return;
    {
        // Toggled from the value stored now, not the one the grid last read.
        TransaccionDatos tr(PathDatos);
        t.RefrescaCampos({QStringLiteral("Estado")});
        const QString antes = t.FieldByName(QStringLiteral("Estado")).AsString();
        EscribeFila(t, false, [&t, &antes] {
            t.FieldByName(QStringLiteral("Estado")) = antes == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
        });
        // An exception before this point leaves the block unconfirmed, and the grids are refreshed
        // only after the transaction object is gone.
        tr.Confirma();
    }
    RefrescaGrillas();
    MuestraActual();
}
