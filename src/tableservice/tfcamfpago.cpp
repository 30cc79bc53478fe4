/*
 * Finds one closed sale, shows how it was paid and rewrites its FPago text for a single method.
 * UbicaVenta chooses the closing table and key from the global parameters and is used twice, by
 * CargaFPago to read and by AceptarClick to write. Neither keeps its cursor afterwards, so the
 * sale is looked up again inside the transaction. TextoPagoUnico builds the new text, which is
 * also left in DetallePago.
 */
#include "tableservice/tfcamfpago.h"

#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tfcamfpago_detail {

// The sale's closing header, made current in its own cursor; false when it is
// gone.
bool UbicaVenta(CursorPropio*& cursor, std::unique_ptr<CursorPropio>& propio)
{
    // The values given to FindKey follow the order of the index fields. cursor points into propio
    // and is valid only while propio lives.
    if (Parametro29 == u"3") {
        propio = std::make_unique<CursorPropio>(PathDatos, QStringLiteral("CierCmd"),
                                                QStringLiteral("Salon;Numero;FolioCierre"));
        cursor = propio.get();
        return propio->tabla.FindKey({SalonActual, MesaActual, Parametro1});
    }
    QDate fecha;
    // A date that cannot be read counts as a sale not found, and cursor is then left as it came.
    try {
        fecha = LeeFechaCorta(Parametro27);
    } catch (const EConvertError&) {
        return false;
    }
    // Here MesaActual holds the folio. "1" opens CierCmdVtaD, and any value other than "1" and "3"
    // falls to CierCmdDlvry.
    propio = std::make_unique<CursorPropio>(
        PathDatos, Parametro29 == u"1" ? QStringLiteral("CierCmdVtaD") : QStringLiteral("CierCmdDlvry"),
        QStringLiteral("Folio;Fecha"));
    cursor = propio.get();
    return propio->tabla.FindKey({MesaActual, fecha});
}

}  // namespace tfcamfpago_detail

TFCamfPago::TFCamfPago(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCamfPago"));
    setWindowTitle(QStringLiteral("Cambia Forma de Pago"));
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    stMesa = new QLabel(this);
    stMesa->setObjectName(QStringLiteral("stMesa"));
    stFPago = new QLabel(QStringLiteral("?"), this);
    stFPago->setObjectName(QStringLiteral("stFPago"));
    ChFPago = new QComboBox(this);
    ChFPago->setObjectName(QStringLiteral("ChFPago"));
    // The position of an entry selects the code in AceptarClick, so both lists keep the same
    // order: entry 0 gives 01, 1 gives 03, 2 gives 04 and 3 gives 09.
    ChFPago->addItems({QStringLiteral("Efectivo"), QStringLiteral("Tarjetas"), QStringLiteral("Transferencia"),
                       QStringLiteral("Otros")});
    ChFPago->setPlaceholderText(QStringLiteral("-- Seleccionar --"));
    ChFPago->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Mesa/Folio:"), stMesa);
    form->addRow(QStringLiteral("Forma de pago actual:"), stFPago);
    form->addRow(QStringLiteral("Nueva forma de pago:"), ChFPago);
    raiz->addLayout(form);
    auto* botones = new QHBoxLayout;
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Button1 = new QPushButton(QStringLiteral("Salir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Button1);
    raiz->addLayout(botones);
    AlPulsar(Aceptar, this, &TFCamfPago::AceptarClick);
    AlPulsar(Button1, this, &TFCamfPago::Button1Click);
    resize(380, 160);
    setFixedSize(size());
}

void TFCamfPago::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFCamfPago::FormActivate() { CargaFPago(); }

void TFCamfPago::CargaFPago()
{
    stMesa->setText(MesaActual);
    CursorPropio* venta = nullptr;
    std::unique_ptr<CursorPropio> propio;
    if (!tfcamfpago_detail::UbicaVenta(venta, propio))
        return;
    const QString fPago = venta->tabla.FieldByName(QStringLiteral("FPago")).AsString();
    const QList<QPair<const char*, const char*>> nombres = {{"01", "Efectivo"},       {"02", "Cheque"},
                                                            {"03", "T/Credito"},      {"04", "T/Debito"},
                                                            {"09", "Ch. Rovudizidu"}};
    // The first code with an amount wins, so a mixed payment shows one name: 03 with 5000 and 04
    // with 2000 reads "T/Credito".
    for (const auto& [codigo, nombre] : nombres)
        if (MontoFormaPago(fPago, QLatin1String(codigo)) > 0) {
            stFPago->setText(QLatin1String(nombre));
            return;
        }
    // Codes not named above, such as 13, are reported together; with no positive amount at all the
    // label is left as it was.
    for (const auto& [codigo, monto] : LeeTextoPago(fPago))
        if (monto > 0) {
            stFPago->setText(QStringLiteral("Otros"));
            return;
        }
}

QString TFCamfPago::TextoPagoUnico(const QString& codigo, const QString& monto)
{
    FormasPago formas;
    // For codigo "03" the entry 03 gets the amount and the other seven get 0; a codigo outside
    // this list would leave all eight at 0.
    for (const char* c : {"01", "03", "04", "09", "02", "13", "14", "15"})
        formas.append({QLatin1String(c), QLatin1String(c) == codigo ? double(EnteroTexto(monto)) : 0.0});
    return EscribeTextoPago(formas);
}

void TFCamfPago::AceptarClick()
{
    static const QStringList codigos = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04"),
                                        QStringLiteral("09")};
    const int elegido = ChFPago->currentIndex();
    // No choice gives index -1: the dialog closes with neither the sale nor DetallePago changed.
    if (elegido < 0 || elegido >= codigos.size()) {
        accept();
        return;
    }
    DetallePago = TextoPagoUnico(codigos[elegido], Parametro25);
    {
        // The cursor is declared after the transaction and so is destroyed before it; both are
        // gone before accept. An exception while writing skips Confirma.
        TransaccionDatos transaccion(PathDatos);
        CursorPropio* venta = nullptr;
        std::unique_ptr<CursorPropio> propio;
        // A sale deleted meanwhile at another station is left alone.
        if (tfcamfpago_detail::UbicaVenta(venta, propio)) {
            EscribeFila(venta->tabla, false,
                        [&] { venta->tabla.FieldByName(QStringLiteral("FPago")) = DetallePago; });
            transaccion.Confirma();
        }
    }
    accept();
}

void TFCamfPago::Button1Click() { reject(); }
