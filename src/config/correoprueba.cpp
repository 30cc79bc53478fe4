/*
 * Builds the text of a test message and sends it with a single call to the mail client, then turns
 * the outcome into progress lines. The two callbacks receive all output, so the code needs no
 * screen of its own.
 */
#include "config/correoprueba.h"

#include "core/texto.h"

#include <QDateTime>

namespace correoprueba_detail {

QString Ahora()
{
    const QDateTime t = QDateTime::currentDateTime();
    return EscribeFechaCorta(t.date()) + u' ' + EscribeHoraLarga(t.time());
}

}  // namespace correoprueba_detail

QStringList CuerpoCorreoPrueba(const QString& local)
{
    // The branch name is added as it comes; an empty one leaves an empty last line.
    return {QStringLiteral("Estimado:"),
            QStringLiteral("Estamos probando la conexion de Internet."),
            QStringLiteral("Si logra ver este email, quiere decir que"),
            QStringLiteral("la configuracion de Tarvion Rovudizidu esta OK."),
            QStringLiteral("------------------------------------"),
            QStringLiteral("Saludos."),
            QStringLiteral("Velmor Ravovodizi."),
            local};
}

bool EnviaCorreoPrueba(const Correo::Servidor& servidor, const Correo::Mensaje& mensaje,
                       const std::function<void(const QString&)>& anota,
                       const std::function<void(const QString&)>& avisa)
{
    using correoprueba_detail::Ahora;
    anota(Ahora() + QStringLiteral(" Conectando con el servidor ") + servidor.host);
    // Connecting and sending happen inside this one call, so the "Conectado" line is written after
    // it returns and its time is that of the end.
    const Correo::Resultado r = Correo::Envia(servidor, mensaje);
    switch (r.falla) {
    case Correo::Falla::Ninguna:
        anota(Ahora() + QStringLiteral(" Conectado a ") + servidor.host);
        anota(Ahora() + QStringLiteral(" Mensaje enviado correctamente"));
        return true;
    case Correo::Falla::Conexion:
        anota(Ahora() + QStringLiteral(" Error al conectar al servidor SMTP. ECorreoConexion ") + r.error);
        avisa(QStringLiteral("Error al conectar con servidor SMTP: ") + r.error);
        // Nothing was connected: the send fails too.
        anota(Ahora() + QStringLiteral(" Error al enviar mensaje. ECorreoConexion ") + r.error);
        return false;
    // The connection had worked, so it is noted first; avisa is not called for this failure.
    case Correo::Falla::Envio:
        anota(Ahora() + QStringLiteral(" Conectado a ") + servidor.host);
        anota(Ahora() + QStringLiteral(" Error al enviar mensaje. ECorreoEnvio ") + r.error);
        return false;
    }
    // Reached only if falla holds a value outside the three cases.
    return false;
}
