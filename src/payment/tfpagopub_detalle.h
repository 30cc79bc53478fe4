// The payment screen's amount texts, shared by the files the screen is split
// over.
#pragma once

#include "core/globales.h"
#include "core/texto.h"

#include <QString>

namespace tfpagopub_detail {

inline QString Miles(double valor)
{
    return FormateaMiles(TextoNumero(valor));
}

inline double Lee(const QString& texto)
{
    return NumeroTexto(texto, nDecimales);
}

}  // namespace tfpagopub_detail
