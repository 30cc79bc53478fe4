/*
 * Writes the general-parameters row and refreshes the globals copied from it. A save goes through
 * GrabaParametrosGenerales, which opens its own cursor in a transaction and lets the caller's
 * function fill the fields; that function can call AsignaContador for the document counters.
 * ReaplicaParametrosGenerales only reads the row it is given, so it belongs after the save.
 */
#include "config/parametros.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"

#include <QDate>

QString TextoContador(const QString& valor) { return RellenaCeros(FormateaNumero(valor, 0), 8); }

void GrabaParametrosGenerales(const std::function<void(TTable&)>& asigna, bool conFecha)
{
    TransaccionDatos t(PathDatos);
    CursorPropio p(PathDatos, QStringLiteral("PGenerales"), QString());
    p.tabla.First();
    EscribeFila(p.tabla, p.tabla.IsEmpty(), [&] {
        asigna(p.tabla);
        // Set after asigna, so today's date wins over a FecUpD that asigna may have written.
        if (conFecha)
            p.tabla.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
    });
    // Reached only when nothing above has thrown.
    t.Confirma();
}

void AsignaContador(TTable& fila, const QString& campo, const QString& cargado, const QString& mostrado)
{
    // Both texts are put in the same form first: "42" and "00000042" count as unchanged, and the
    // field is left alone.
    if (TextoContador(mostrado) == TextoContador(cargado))
        return;
    TField f = fila.FieldByName(campo);
    if (f.DataType() == TFieldType::Entero)
        f.SetAsInteger(FormateaNumero(mostrado, 0).toLongLong());
    else
        f.SetAsString(mostrado);
}

void ReaplicaParametrosGenerales(TTable& fila)
{
    const auto campo = [&fila](const char* nombre) { return fila.FieldByName(QString::fromLatin1(nombre)).AsString(); };
    const auto digitos = [&campo](const char* nombre) { return ExtraeDigitos(campo(nombre)); };
    // Nine digits at most keep the value within int: 999999999 fits, a tenth digit might not.
    // MaxDescto below is formatted with nDecimales, so this comes first.
    nDecimales = digitos("nDecimales").left(9).toInt();
    MultBodega = campo("MultBodega");
    PreNetIva = campo("PreNetIva");
    IVA = campo("IVA");
    // The same form the start-up copy gives it.
    MaxDescto = FormateaNumero(campo("MaxDescto"), nDecimales);
    ManejaObs = campo("ManejaObs");
    Campo2 = campo("Campo2");
    CamCostUti = campo("CamCostUti");
    LocalVta = campo("LocalVta");
    PorcentajePropina = FormateaNumero(campo("Propina"), 0).toDouble();
    TiempoEspera = digitos("TiEspera").left(9).toInt();
    EsperaActiva = campo("ActivEspera");
    Campo4 = digitos("Campo4");
    AperturaPorCajero = digitos("CajeroAbreMesa");
    AnticipoEnCaja = digitos("GrabaAntCaja");
    VistaNumeroMesa = digitos("VerNumeroMesa");
    NoAbrirMCaja = digitos("NoAbrirMCaja");
    CobroAutomatico = digitos("CobraAutMesa");
    CierreAutomatico = digitos("CierraAutMesa");
    ImpresionPropina = digitos("ImpPropina");
    PathFacturaElect = campo("PathElect");
    QString* const botones[] = {&ComentarioBoton1, &ComentarioBoton2, &ComentarioBoton3,
                                &ComentarioBoton4, &ComentarioBoton5, &ComentarioBoton6};
    for (int i = 0; i < 6; ++i)
        *botones[i] = fila.FieldByName(QStringLiteral("Boton%1").arg(i + 1)).AsString();
}
