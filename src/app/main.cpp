// The program: one running copy per workstation, the splash, the main form,
// the data module, and the event loop until the main form closes.
#include "accounts/comandoscuentas.h"
#include "cash/comandoscaja.h"
#include "config/comandosconfiguracion.h"
#include "core/comandosnucleo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/sesion.h"
#include "core/tfmainmenu.h"
#include "core/tsplash.h"
#include "payment/comandospago.h"
#include "directsale/comandosventadirecta.h"
#include "exchange/comandosintercambio.h"
#include "inventory/comandosinventario.h"
#include "reports/listados.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/idioma.h"
#include "platform/mensajes.h"
#include "reports/comandosinformes.h"
#include "tableservice/comandosmesas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <cstdio>
#include <memory>

namespace {

// TARVION_GUION=1 (unattended runs, end-to-end tests): message boxes are
// answered with their default button, and their texts written to standard
// output as the program ends.
struct GuionSalida {
    GuionSalida() : activo(qEnvironmentVariableIntValue("TARVION_GUION") == 1) { Mensajes::ActivaGuion(activo); }
    ~GuionSalida()
    {
        if (!activo)
            return;
        for (const QString& t : Mensajes::TextosMostrados())
            std::fprintf(stdout, "%s\n", t.toUtf8().constData());
        std::fflush(stdout);
    }
    bool activo;
};

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer lanzamiento;
    lanzamiento.start();
    QApplication app(argc, argv);
    CargaTraduccionesQt();
    GuionSalida guion;

    if (!TomaInstanciaUnica(RutaPrograma())) {
        Mensajes::Muestra(QStringLiteral("El sistema ya se encuentra en ejecucion.  Espere . . . "),
                          QStringLiteral("** Atencion"), Mensajes::Icono::Aviso, Mensajes::Ok);
        return 0;
    }

    {
        TSplash splash(nullptr);
        splash.show();
        // The splash stays at least this long after launch; the event loop runs
        // meanwhile so that it is painted whenever the window manager asks.
        EsperaConEventos(int(TiempoPresentacion - lanzamiento.elapsed()) + 1);
    }
    QApplication::setApplicationName(QStringLiteral("Gestion Rovudizidu"));

    // Every subsystem registers its screens before the menus are switched.
    RegistraComandosNucleo();
    RegistraComandosCaja();
    RegistraComandosMesas();
    RegistraComandosPago();
    RegistraComandosVentaDirecta();
    RegistraComandosInventario();
    RegistraComandosCuentas();
    RegistraComandosConfiguracion();
    RegistraComandosIntercambio();
    RegistraComandosListados();
    RegistraComandosInformes();
    auto forma = std::make_unique<TFMainMenu>();
    // Without a data folder from the station row there is nothing to open; the
    // first activation reports it and ends.
    // A data folder that cannot be opened is reported, and the program ended,
    // by the first activation; nothing is created for it.
    if (!PathDatos.isEmpty() && ProblemaCarpetaDatos(PathDatos).isEmpty())
        EjecutaProtegido([] {
            try {
                CreaDt1();
            } catch (const EDatabaseError&) {
                // Told once, by the first activation (ProblemaAlAbrirDatos).
            }
        });
    // The form fills the screen, also where no window manager maximizes it.
    forma->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    forma->showMaximized();
    const int resultado = app.exec();
    forma.reset();
    LiberaDt1();
    return resultado;
}
