// The "Anticipos" page of the staff master: the salary advances of the person
// shown, copied into a work table with their total, and printed on the
// receipt printer.
#include "config/tfmntcajeros.h"

#include "cash/movcaja.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/modelotabla.h"
#include "reports/tablatrabajo.h"

#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tfmntcajeros_anticipos_detail {

// The advances of the person shown; Concepto and Monto as wide as the
// advances' own fields, with room for the thousands separators.
const char* const kDefinicionAnticipos =
    "Secuencia  :N:00:0:Rut        :C:12:0:Fecha      :C:10:0:Concepto   :C:60:0:Cajero     :C:06:0:"
    "Monto      :C:20:0:";

// Amounts of the advances' grid stand to the right.
class AlineaMontos : public QIdentityProxyModel {
public:
    AlineaMontos(int columna, QObject* padre) : QIdentityProxyModel(padre), columna_(columna) {}
    QVariant data(const QModelIndex& i, int rol) const override
    {
        // Only the alignment role of the chosen column is answered here; every other role and
        // column comes unchanged from the source model.
        if (rol == Qt::TextAlignmentRole && i.column() == columna_)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QIdentityProxyModel::data(i, rol);
    }

private:
    int columna_;
};

}  // namespace tfmntcajeros_anticipos_detail

// Builds the widgets only. PreparaAnticipos gives the grid its model, so this has to run before
// it.
void TFMntCajeros::CreaPaginaAnticipos()
{
    auto* anticipos = new QWidget(PageControl2);
    PageControl2->addTab(anticipos, QStringLiteral("Anticipos"));
    auto* av = new QVBoxLayout(anticipos);
    DbGridAnticipos = GrillaLectura(anticipos, "DbGridAnticipos");
    av->addWidget(DbGridAnticipos, 1);
    auto* total = new QHBoxLayout;
    BitImprimir = BotonControl(anticipos, "BitImprimir", QStringLiteral("Imprimir"));
    total->addWidget(BitImprimir);
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total Anticipos:"), anticipos));
    StTotalAnticipos = DatoControl(anticipos, "StTotalAnticipos");
    StTotalAnticipos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StTotalAnticipos->setMinimumWidth(120);
    total->addWidget(StTotalAnticipos);
    av->addLayout(total);
}

void TFMntCajeros::PreparaAnticipos()
{
    using namespace tfmntcajeros_anticipos_detail;
    // The work table is created before the model, which is built on it.
    anticipos_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionAnticipos), QString());
    modeloAnticipos_ = new ModeloTabla(anticipos_->tabla,
                                       {{QStringLiteral("Fecha"), QStringLiteral("Fecha")},
                                        {QStringLiteral("Concepto"), QStringLiteral("Descripcion")},
                                        {QStringLiteral("Monto"), QStringLiteral("Monto")}},
                                       this);
    // The 2 is the zero-based place of Monto in the column list above (Fecha 0, Concepto 1, Monto
    // 2); it must change if a column is put before it.
    DbGridAnticipos->setModel(new AlineaMontos(2, modeloAnticipos_));
    // The constructor took modeloAnticipos_ only as the parent that owns the proxy; without this
    // call the proxy has no source and the grid stays empty.
    static_cast<QIdentityProxyModel*>(DbGridAnticipos->model())->setSourceModel(modeloAnticipos_);
    DbGridAnticipos->setColumnWidth(0, 90);
    DbGridAnticipos->setColumnWidth(1, 300);
}

// Valid only once PreparaAnticipos has created the work table.
TTable& TFMntCajeros::Anticipos() { return anticipos_->tabla; }

void TFMntCajeros::CargaAnticipos()
{
    TTable& v = Dt1->TVendedor;
    // With no current person the Rut stays empty, and the page ends with no rows and a total of
    // zero.
    const QString rut = !v.IsEmpty() && !v.Eof() ? v.FieldByName(QStringLiteral("Rut")).AsString().trimmed() : QString();
    // Emptied before the Rut is tested, so the previous person's advances do not remain on the
    // page.
    anticipos_->Vacia();
    qint64 total = 0;
    if (!rut.isEmpty()) {
        TTable& d = anticipos_->tabla;
        CursorPropio a(PathDatos, QStringLiteral("Anticipos"), QStringLiteral("Rut;Fecha"));
        // Only the first field of Rut;Fecha is given, which keeps the range to this person
        // whatever the date.
        a.tabla.SetRange({rut});
        TransaccionDatos t(PathTemporal);
        qint64 n = 0;
        for (a.tabla.First(); !a.tabla.Eof(); a.tabla.Next()) {
            TTable& o = a.tabla;
            // The same whole number is added to the total and written to the row, so advances of
            // 15000 and 20000 show as such and total 35000.
            const qint64 monto = EnteroTexto(FormateaNumero(o.FieldByName(QStringLiteral("Monto")).AsString(), 0));
            total += monto;
            EscribeFila(d, true, [&] {
                // Incremented before use, so the first row gets 1.
                d.FieldByName(QStringLiteral("Secuencia")) = ++n;
                d.FieldByName(QStringLiteral("Rut")) = rut;
                for (const char* c : {"Fecha", "Concepto", "Cajero"})
                    d.FieldByName(QString::fromLatin1(c)) = o.FieldByName(QString::fromLatin1(c)).AsString();
                // Stored as text already formatted for display, which is why the sum is kept apart
                // in total.
                d.FieldByName(QStringLiteral("Monto")) = FormateaMiles(QString::number(monto));
            });
        }
        t.Confirma();
        d.First();
    }
    // Outside the condition, so the grid is also refreshed when there is nothing to list.
    modeloAnticipos_->Reinicia();
    StTotalAnticipos->setText(FormateaMiles(QString::number(total)));
}

void TFMntCajeros::BitImprimirClick()
{
    TTable& v = Dt1->TVendedor;
    if (v.IsEmpty() || v.Eof())
        return;
    // The rows printed are those CargaAnticipos last loaded, while Rut and name come from the
    // current staff row; the load must therefore have been done for that same person.
    ImprimeDetAnticipos(ImpValPto, v.FieldByName(QStringLiteral("Rut")).AsString(),
                        v.FieldByName(QStringLiteral("Nombre")).AsString(), anticipos_->tabla);
    // Printing is handed the very table behind the grid, so its cursor is put back on the first
    // row.
    anticipos_->tabla.First();
}
