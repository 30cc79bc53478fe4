#include "tableservice/aperturamesa.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formatos.h"

#include <QDate>
#include <QTime>
#include <stdexcept>

namespace {

TTable& Mesas()
{
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    return Dt1->TMesas;
}

}  // namespace

bool BuscaMesaActual()
{
    TTable& m = Mesas();
    m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    return m.FindKey({SalonActual, MesaActual});
}

bool AbreMesa(const QString& salon, const QString& mesa, const QString& garzon, double comensales)
{
    TTable& m = Mesas();
    {
        TransaccionDatos t(PathDatos);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        if (!m.FindKey({salon, mesa}))
            return false;
        const qint64 folio = TomaContador(PathDatos, QStringLiteral("PGenerales"), QStringLiteral("Folio"));
        try {
            m.Edit();
            m.FieldByName(QStringLiteral("Abierta")) = QStringLiteral("1");
            m.FieldByName(QStringLiteral("FecOpen")) = EscribeFechaCorta(QDate::currentDate());
            m.FieldByName(QStringLiteral("TimeOpen")) = EscribeHoraLarga(QTime::currentTime());
            m.FieldByName(QStringLiteral("FolioCierre")) = RellenaCeros(QString::number(folio), 8);
            m.FieldByName(QStringLiteral("FecClose")) = QString();
            m.FieldByName(QStringLiteral("TimeClose")) = QString();
            m.FieldByName(QStringLiteral("AgrupaMesas")) = QString();
            m.FieldByName(QStringLiteral("Garzon")) = garzon;
            m.FieldByName(QStringLiteral("MasUnGarzon")) = MasUnGarzon;
            m.FieldByName(QStringLiteral("Comensales")) = NumeroCorto(comensales);
            m.FieldByName(QStringLiteral("Atendida")) = QStringLiteral("0");
            m.Post();
        } catch (...) {
            if (m.State() != TDataSetState::Browse)
                m.Cancel();
            throw;
        }
        t.Confirma();
    }
    m.Refresh();
    Dt1->TPGenerales.RefrescaCampos({QStringLiteral("Folio")});
    return true;
}

QString NumeroCorto(double valor)
{
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), Formato().SeparadorDecimal);
}
