#include "tableservice/aperturamesa.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formatos.h"
#include "core/relojventa.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace aperturamesa_detail {

TTable& Mesas()
{
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    return Dt1->TMesas;
}

}  // namespace aperturamesa_detail

bool BuscaMesaActual()
{
    TTable& m = aperturamesa_detail::Mesas();
    m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    return m.FindKey({SalonActual, MesaActual});
}

ResultadoApertura AbreMesa(const QString& salon, const QString& mesa, const QString& garzon, double comensales)
{
    TTable& m = aperturamesa_detail::Mesas();
    {
        TransaccionDatos t(PathDatos);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        if (!m.FindKey({salon, mesa}))
            return ResultadoApertura::SinMesa;
        // The map showed the table free or reserved; the row just read under
        // the write lock says whether a station opened it since: that one
        // keeps its folio and waiter.
        const QString estado = m.FieldByName(QStringLiteral("Abierta")).AsString();
        if (!MesaLibre(estado) && estado != EstadoMesa::Reservada)
            return ResultadoApertura::YaAbierta;
        // Taking the folio leaves Mesas on the row just read.
        const QString folio = TomaFolioCierre();
        EscribeFila(m, false, [&] {
            m.FieldByName(QStringLiteral("Abierta")) = EstadoTrasOperacion(OperacionMesa::Apertura, estado);
            m.FieldByName(QStringLiteral("FecOpen")) = EscribeFechaCorta(QDate::currentDate());
            m.FieldByName(QStringLiteral("TimeOpen")) = EscribeHoraLarga(QTime::currentTime());
            m.FieldByName(QStringLiteral("FolioCierre")) = folio;
            m.FieldByName(QStringLiteral("FecClose")) = QString();
            m.FieldByName(QStringLiteral("TimeClose")) = QString();
            m.FieldByName(QStringLiteral("AgrupaMesas")) = QString();
            m.FieldByName(QStringLiteral("Garzon")) = garzon;
            m.FieldByName(QStringLiteral("MasUnGarzon")) = MasUnGarzon;
            m.FieldByName(QStringLiteral("Comensales")) = NumeroCorto(comensales);
            m.FieldByName(QStringLiteral("Atendida")) = QStringLiteral("0");
        });
        t.Confirma();
    }
    // The row just written is the table's row as it stands. The folio counter
    // is read only where it is taken, never from the parameters' open row.
    return ResultadoApertura::Abierta;
}

QString TomaFolioCierre()
{
    const qint64 folio =
        TomaContador(PathDatos, QStringLiteral("PGenerales"), QStringLiteral("Folio"), AnchoContador::SinCeros);
    return RellenaCeros(QString::number(folio), 8);
}

QString NumeroCorto(double valor)
{
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), Formato().SeparadorDecimal);
}

int MinutosAbierta(const QString& fecOpen, const QString& timeOpen)
{
    const std::optional<QTime> hora = InterpretaHora(timeOpen.trimmed());
    if (!hora || !hora->isValid())
        return -1;
    const std::optional<QDate> fecha = InterpretaFechaCorta(fecOpen.trimmed());
    if (fecha && fecha->isValid())
        return MinutosTranscurridos(*fecha, *hora, RelojVenta::Hoy(), RelojVenta::Ahora());
    return MinutosTranscurridos(*hora, RelojVenta::Ahora());
}

QString TextoTranscurrido(int minutos)
{
    minutos = std::max(0, minutos);
    return QStringLiteral("%1%2%3")
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(Formato().SeparadorHora)
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}
