#include "tableservice/vistapedido.h"

#include "core/sesion.h"
#include "platform/table.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>

QPixmap LeeImagenArchivo(const QString& archivo)
{
    QImageReader lector(archivo);
    lector.setAutoTransform(true);
    const QImage imagen = lector.read();
    return imagen.isNull() ? QPixmap() : QPixmap::fromImage(imagen);
}

void AjustaLetraEtiqueta(QLabel* l, int maximo)
{
    QFont f = l->font();
    f.setBold(true);
    const QStringList palabras = l->text().split(u' ', Qt::SkipEmptyParts);
    for (int puntos = maximo; puntos >= 6; --puntos) {
        f.setPointSize(puntos);
        const QFontMetrics m(f);
        bool cabe = true;
        for (const QString& p : palabras)
            cabe = cabe && m.horizontalAdvance(p) <= l->width() - 4;
        cabe = cabe && m.boundingRect(QRect(0, 0, l->width() - 4, 10000), Qt::TextWordWrap, l->text()).height() <=
                           l->height();
        if (cabe)
            break;
    }
    l->setFont(f);
}

void PintaLineasPedido::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const
{
    QStyledItemDelegate::initStyleOption(o, i);
    const auto dato = [&](int col) { return col < 0 ? QString() : i.sibling(i.row(), col).data().toString(); };
    if (i.column() != c_.cantidad) {
        const bool guardada = dato(c_.loaded) == u"1";
        const bool menu = dato(c_.menu) == u"1";
        if (guardada || menu) {
            o->font.setBold(true);
            o->palette.setColor(QPalette::Text, guardada ? (menu ? QColor(147, 0, 0) : QColor(Qt::blue))
                                                         : QColor(0, 128, 0));
        }
        if (dato(c_.descrip).contains(u'>')) {
            o->font.setBold(true);
            o->font.setPointSize(8);
            o->palette.setColor(QPalette::Text, QColor(128, 0, 0));
        }
    }
    if (c_.urgente >= 0 && dato(c_.urgente) == u"1")
        o->backgroundBrush = QColor(Qt::red);
}

QVector<BotonCategoria> BotonesDeCategoria(TTable& a, int categoria)
{
    QVector<BotonCategoria> botones;
    a.SetIndexFieldNames(QStringLiteral("Categoria;Panel"));
    const QString cat = QString::number(categoria);
    if (a.FindKey({cat}))
        for (; !a.Eof() && a.FieldByName(QStringLiteral("Categoria")).AsString() == cat; a.Next()) {
            const QString imagen = a.FieldByName(QStringLiteral("PathJPG")).AsString().trimmed();
            botones.append({a.FieldByName(QStringLiteral("Panel")).AsInteger(),
                            a.FieldByName(QStringLiteral("Codigo")).AsString(),
                            a.FieldByName(QStringLiteral("Nombre")).AsString(),
                            imagen.isEmpty() ? QString() : RutaArchivoDatos(imagen),
                            a.FieldByName(QStringLiteral("Asigna0")).AsString()});
        }
    return botones;
}
