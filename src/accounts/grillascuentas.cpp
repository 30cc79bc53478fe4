#include "accounts/grillascuentas.h"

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
        opcion->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

}  // namespace

void AlineaDerecha(QTableView* grilla, std::initializer_list<int> columnas)
{
    auto* delegado = new DelegadoDerechaCuentas(grilla);
    for (int c : columnas)
        grilla->setItemDelegateForColumn(c, delegado);
}
