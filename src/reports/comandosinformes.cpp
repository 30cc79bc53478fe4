#include "reports/comandosinformes.h"

#include "core/comandos.h"
#include "reports/informesmesas.h"
#include "reports/informesstock.h"
#include "reports/librosdocumentos.h"
#include "reports/librosventas.h"
#include "reports/informesventas.h"
#include "reports/tfselecvendedor.h"
#include "platform/formas.h"

namespace comandosinformes_detail {

template <class F>
void RegistraInforme(const char* clase)
{
    Comandos::Registra(QString::fromLatin1(clase), [] {
        F f;
        f.Previsualiza();
    });
}

}  // namespace comandosinformes_detail

void RegistraComandosInformes()
{
    using namespace comandosinformes_detail;
    RegistraInforme<TFQrMesasAbrtas>("TFQrMesasAbrtas");
    RegistraInforme<TFQrMesasCrdasDet>("TFQrMesasCrdasDet");
    RegistraInforme<TFQrMesasMEstado>("TFQrMesasMEstado");
    RegistraInforme<TFQrMesasClientes>("TFQrMesasClientes");
    RegistraInforme<TFQrCtasConsumo>("TFQrCtasConsumo");
    RegistraInforme<TFQrLstCtasCtes>("TFQrLstCtasCtes");
    RegistraInformesStock();
    RegistraInforme<TFQrVentasMensuales>("TFQrVentasMensuales");
    RegistraInforme<TFTransBoletas>("TFTransBoletas");
    RegistraInforme<TFTransBoletasAcu>("TFTransBoletasAcu");
    RegistraInforme<TFVtasxClientes>("TFVtasxClientes");
    // The waiter, branch and output selector: its entries are offered only
    // when their report, slip or chart is built.
    Comandos::Registra(QStringLiteral("TFSelecVendedor"), [] { MuestraForma<TFSelecVendedor>(); });
    Comandos::RegistraCondicion(QStringLiteral("TFSelecVendedor"), &TFSelecVendedor::Atiende);
}
