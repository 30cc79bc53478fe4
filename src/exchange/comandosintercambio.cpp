#include "exchange/comandosintercambio.h"

#include "core/comandos.h"
#include "exchange/tfclienteftp.h"
#include "exchange/tfenvio.h"
#include "exchange/tfexportacontab.h"
#include "exchange/tfexportarexcel.h"
#include "exchange/tfmntlocales.h"
#include "exchange/tfpramcentraliz.h"
#include "exchange/tfrecive.h"
#include "platform/formas.h"

void RegistraComandosIntercambio()
{
    // The branch master and the send with its FTP upload.
    Comandos::Registra(QStringLiteral("TFMntLocales"), [] { MuestraForma<TFMntLocales>(); });
    Comandos::Registra(QStringLiteral("TFEnvio"), [] { MuestraForma<TFEnvio>(); });
    Comandos::Registra(QStringLiteral("TFClienteFTP"), [] { MuestraForma<TFClienteFTP>(); });
    // The receive of the other branches' files.
    Comandos::Registra(QStringLiteral("TFRecive"), [] { MuestraForma<TFRecive>(); });
    // The CSV exports, the accounting transfer file and its account codes.
    Comandos::Registra(QStringLiteral("TFExportarExcel"), [] { MuestraForma<TFExportarExcel>(); });
    Comandos::Registra(QStringLiteral("TFExportaContab"), [] { MuestraForma<TFExportaContab>(); });
    Comandos::Registra(QStringLiteral("TFPramCentraliz"), [] { MuestraForma<TFPramCentraliz>(); });
}
