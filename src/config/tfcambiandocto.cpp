/*
 * Dialog to change the next document numbers held in the general-parameters row. The constructor
 * builds the edits from one table and lists in contadores_ those tied to a field; FormActivate
 * loads that list, and BitOkClick saves it. Each entry keeps the text as loaded, so at saving only
 * the counters that the user changed are written. Reading goes through the shared
 * Dt1->TPGenerales, writing through the cursor of GrabaParametrosGenerales.
 */
#include "config/tfcambiandocto.h"

#include "config/parametros.h"
#include "core/datos.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/table.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFCambiaNDocto::TFCambiaNDocto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCambiaNDocto"));
    setWindowTitle(QStringLiteral("Cambia numero de documento"));
    auto* raiz = new QVBoxLayout(this);
    auto* fl = new QFormLayout;
    // edicion points to the member itself, so the loop can fill it; each member gets an edit, even
    // the hidden ones.
    const struct {
        QLineEdit** edicion;
        const char* nombre;
        const char* titulo;
        const char* campo;   // "" none
        bool visible;
    } filas[] = {{&EdFactura, "EdFactura", "Proximo Nro. de Factura:", "Factura", true},
                 {&EdBoleta, "EdBoleta", "Proximo Nro. de Boleta:", "Boleta", true},
                 {&EdGuia, "EdGuia", "Proximo Nro. de Guia:", "GuiaDesp", true},
                 {&EdNCredito, "EdNCredito", "Proximo Nro. Nota Credito:", "NotaCred", true},
                 {&EdNDebito, "EdNDebito", "Proximo Nro. Nota Debito:", "NotaDeb", true},
                 {&EdOCompra, "EdOCompra", "Proximo Nro. Orden  Compra:", "OrdenCom", true},
                 {&EdNVenta, "EdNVenta", "Proximo Nro  Nota de Venta:", "NotaVent", true},
                 {&EdVale, "EdVale", "Proximo Nro. Vale Despacho:", "ValeDesp", false},
                 {&EdCaja, "EdCaja", "Nr. inicial  para cierre de Caja:", "", false}};
    for (const auto& f : filas) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(f.nombre));
        e->setMaxLength(10);
        e->setAlignment(Qt::AlignRight);
        *f.edicion = e;
        if (f.visible) {
            fl->addRow(QString::fromLatin1(f.titulo), e);
            // Leaving an edit shows it zero-padded; Enter goes on.
            connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(RellenaCeros(e->text(), 8)); });
            connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        } else {
            e->hide();
        }
        // EdCaja has no field and so is neither loaded nor saved; EdVale is hidden but still a
        // counter.
        if (*f.campo)
            contadores_.push_back({e, QString::fromLatin1(f.campo), QString()});
    }
    raiz->addLayout(fl);
    BitOk = BotonControl(this, "BitOk", QStringLiteral("&Ok."));
    BitOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("&Abandona"));
    BitAbandona->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    raiz->addLayout(FilaBotones({BitOk, BitAbandona}));
    AlPulsar(BitOk, this, &TFCambiaNDocto::BitOkClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    setFixedSize(size());
}

void TFCambiaNDocto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFCambiaNDocto::FormActivate()
{
    TTable& p = Dt1->TPGenerales;
    // Takes in numbers that other stations have used up since the last reading; they become the
    // base that the save compares with.
    p.Refresh();
    p.First();
    for (Contador& c : contadores_) {
        c.cargado = TextoContador(p.IsEmpty() ? QString() : p.FieldByName(c.campo).AsString());
        c.edicion->setText(c.cargado);
    }
    EdFactura->setFocus();
}

void TFCambiaNDocto::BitOkClick()
{
    for (Contador& c : contadores_)
        c.edicion->setText(RellenaCeros(c.edicion->text(), 8));
    // If "00000120" was loaded and left alone, the field is not written, even if it now holds 121;
    // "00000200" would be written. FecUpD gets today's date in both cases.
    GrabaParametrosGenerales([this](TTable& fila) {
        for (const Contador& c : contadores_)
            AsignaContador(fila, c.campo, c.cargado, c.edicion->text());
    });
    // The row was written through another cursor, so the shared one is read again. An exception in
    // the save skips this and accept().
    Dt1->TPGenerales.Refresh();
    accept();
}
