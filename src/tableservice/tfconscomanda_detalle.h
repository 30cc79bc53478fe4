// The table console's form names and row orders, shared by the files the
// console is split over.
#pragma once

#include <QString>

namespace tfconscomanda_detail {

inline const QString kFormaPago = QStringLiteral("TFPagoPub");
inline const QString kFormaDescuento = QStringLiteral("TFAplicaDescto");
inline const QString kFormaFolio = QStringLiteral("TFCargaFolioVales");
inline const QString kFormaFactura = QStringLiteral("TFFacturaManual");
inline const QString kFormaTraspaso = QStringLiteral("TFTraspCMesa");
inline const QString kFormaMoverEliminar = QStringLiteral("TFMoverEliminar");
inline const QString kFormaMoverProducto = QStringLiteral("TFMoverProducto");
inline const QString kIndiceComanda = QStringLiteral("Salon;Numero;Codigo;Secuencia");
inline const QString kIndiceCerrada = QStringLiteral("Salon;Numero;NCierre;Codigo;Secuencia");

}  // namespace tfconscomanda_detail
