#include "cash/comandoscaja.h"

#include "cash/tfingcajainicial.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/globales.h"
#include "platform/formas.h"

void RegistraComandosCaja()
{
    Comandos::Registra(QStringLiteral("TFIngCajaInicial"), [] { MuestraForma<TFIngCajaInicial>(); });
}

namespace comandoscaja_detail {

// The staff member working a screen, put back when a nested gate ends.
struct SesionGuardada {
    QString perfiles = PerfilesPermitidos;
    QString codigo = CodigoUsuario;
    QString tipo = TipoEmpldo;
    QString perfil = PerfilUsuario;
    QString permisos = PermisosUsuario;
    int acceso = AccesoRechazado;
    ~SesionGuardada()
    {
        PerfilesPermitidos = perfiles;
        CodigoUsuario = codigo;
        TipoEmpldo = tipo;
        PerfilUsuario = perfil;
        PermisosUsuario = permisos;
        AccesoRechazado = acceso;
    }
};

}  // namespace comandoscaja_detail

bool AutorizaClaveCaja(const QString& perfiles)
{
    const comandoscaja_detail::SesionGuardada guardada;
    return ComandosMenu::PideClave(perfiles);
}
