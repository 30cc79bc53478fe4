/*
 * Right-aligns grid columns through a delegate and supplies the payment-state icons, which are
 * drawn on first request and then kept for the rest of the run. NombreIconoPago turns a payment
 * code into the name that IconoCtaCte expects.
 */
#include "accounts/grillascuentas.h"

#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

class DelegadoDerechaCuentas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        // Set after the base call, which would otherwise replace it with the model's own
        // alignment.
        opcion->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

}  // namespace

void AlineaDerecha(QTableView* grilla, std::initializer_list<int> columnas)
{
    // The view does not take ownership of a column delegate, so the grid is made its parent and
    // deletes it. One delegate serves all the columns.
    auto* delegado = new DelegadoDerechaCuentas(grilla);
    for (int c : columnas)
        grilla->setItemDelegateForColumn(c, delegado);
}

const QIcon& IconoCtaCte(const QString& nombre)
{
    // Filled while the application is running, since a QPixmap needs the GUI application to exist.
    static QHash<QString, QIcon> iconos;
    auto it = iconos.find(nombre);
    if (it == iconos.end()) {
        const QColor color = nombre == QLatin1String("Bueno")   ? QColor(0, 150, 0)
                             : nombre == QLatin1String("Medio") ? QColor(230, 170, 0)
                                                                : QColor(200, 0, 0);
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(QPen(color.darker(150), 1));
        pintor.setBrush(color);
        pintor.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        // Painting must end before the pixmap is copied into the icon.
        pintor.end();
        it = iconos.insert(nombre, QIcon(p));
    }
    return *it;
}

QString NombreIconoPago(const QString& tipPago)
{
    const QString t = tipPago.trimmed();
    return t == QLatin1String("T") ? QStringLiteral("Bueno") : t == QLatin1String("M") ? QStringLiteral("Medio") : QStringLiteral("Malo");
}
