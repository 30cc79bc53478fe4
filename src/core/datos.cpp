#include "core/datos.h"

#include "core/tablas.h"
#include "core/catalogo.h"
#include "core/globales.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/mensajes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

TDt1* Dt1 = nullptr;

TDt1::TDt1(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("Dt1")); }

TDt1::~TDt1() { DataModuleDestroy(); }

void TDt1::DataModuleCreate()
{
    // A typo in the station row or a share that is not mounted must not turn
    // into a new, empty data folder: only the builder makes one.
    const QString problema = ProblemaCarpetaDatos(PathDatos);
    if (!problema.isEmpty())
        throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente, problema);
    MarcaPresencia();
    // After the mark, so that a rebuild starting meanwhile sees this program.
    VerificaUsoExclusivo(PathDatos);
    // Folders made by an older version get the tables and fields this one uses.
    CompletaCarpetaDatos(PathDatos);
    AbreTablasDt1();
}

void TDt1::DataModuleDestroy()
{
    for (TTable* t : findChildren<TTable*>(QString(), Qt::FindDirectChildrenOnly))
        t->Close();
    if (presencia_ >= 0) {
        if (!presenciaEn_.isEmpty())
            try {
                CarpetaDatos::De(presenciaEn_).QuitaPresencia(presencia_);
            } catch (...) {
            }
        presencia_ = -1;
        presenciaEn_.clear();
    }
}

// The folder's engine holds the mark: a lock file on one host, an advisory
// lock on a server.
void TDt1::MarcaPresencia()
{
    presencia_ = CarpetaDatos::De(PathDatos).MarcaPresencia();
    presenciaEn_ = PathDatos;
}

bool TDt1::OtrosUsuariosConectados()
{
    if (presencia_ < 0)
        return false;
    return CarpetaDatos::De(presenciaEn_).OtrosPresentes(presencia_);
}

void VerificaUsoExclusivo(const QString& carpeta)
{
    // The index rebuild holds the parameter table alone for as long as it
    // works: a program that starts meanwhile opens nothing.
    TTable pGenerales;
    pGenerales.DatabaseName = carpeta;
    pGenerales.TableName = QStringLiteral("PGenerales");
    try {
        pGenerales.Open();
    } catch (const EDatabaseError& e) {
        if (e.tipo() == EDatabaseError::Tipo::TablaBloqueada)
            throw EDatabaseError(EDatabaseError::Tipo::TablaBloqueada, UsoExclusivoDeOtro());
        if (e.tipo() != EDatabaseError::Tipo::TablaInexistente)
            throw;
    }
}

QString UsoExclusivoDeOtro()
{
    return QStringLiteral("Otra estacion esta reorganizando los archivos de datos y los usa en forma exclusiva.\n"
                          "El sistema no puede abrir sus archivos hasta que termine. Intente nuevamente en unos minutos.");
}

QString ProblemaCarpetaDatos(const QString& carpeta)
{
    if (carpeta.trimmed().isEmpty())
        return QStringLiteral("La estacion no indica su carpeta de datos.");
    const QFileInfo info(carpeta);
    if (!info.exists())
        return QStringLiteral("No existe la carpeta de datos de la estacion:\n%1\n"
                              "Revise la carpeta que indica la estacion y que la carpeta compartida este disponible.")
            .arg(carpeta);
    if (!info.isDir())
        return QStringLiteral("La carpeta de datos de la estacion no es una carpeta:\n%1").arg(carpeta);
    if (CarpetaDatos::EnServidor(carpeta)) {
        // Its tables are on the server the station names: that database must
        // hold them (a new, empty one is made only by the builder).
        try {
            if (CarpetaDatos::De(carpeta).ExisteTabla(QStringLiteral("PGenerales")))
                return {};
        } catch (const EDatabaseError& e) {
            return e.mensaje();
        }
        return QStringLiteral("La carpeta de datos de la estacion no tiene las tablas del sistema:\n%1\n"
                              "La base del servidor de datos esta vacia; una base nueva se completa con el instalador.")
            .arg(carpeta);
    }
    const QFileInfo base(QDir(carpeta).filePath(CarpetaDatos::NombreArchivo()));
    if (!info.isReadable() || !info.isExecutable() || (base.exists() && (!base.isReadable() || !base.isWritable())))
        return QStringLiteral("No se puede leer la carpeta de datos de la estacion:\n%1\n"
                              "Revise los permisos de la carpeta.")
            .arg(carpeta);
    // An emptied file (a failed copy, a full disk) holds no tables either:
    // opening it would quietly make a new, empty restaurant.
    if (!base.isFile() || base.size() == 0)
        return QStringLiteral("La carpeta de datos de la estacion no tiene las tablas del sistema:\n%1\n"
                              "Revise la carpeta que indica la estacion; una carpeta nueva se crea con el instalador.")
            .arg(carpeta);
    return {};
}

namespace {
QString& UltimoProblemaDatos()
{
    static QString p;
    return p;
}
}  // namespace

void CreaDt1()
{
    LiberaDt1();
    UltimoProblemaDatos().clear();
    Dt1 = new TDt1();
    try {
        Dt1->DataModuleCreate();
    } catch (const EDatabaseError& e) {
        UltimoProblemaDatos() = e.mensaje();
        LiberaDt1();   // no half-made data module for the screens
        throw;
    } catch (...) {
        LiberaDt1();
        throw;
    }
}

QString ProblemaAlAbrirDatos() { return UltimoProblemaDatos(); }

void LiberaDt1()
{
    delete Dt1;
    Dt1 = nullptr;
}

QStringList TablasReceta(const QString& tipoReceta)
{
    const QString sufijo = ExtraeDigitos(tipoReceta) == QLatin1String("1") ? QStringLiteral("2") : QString();
    QStringList r;
#define TARVION_NOMBRE(componente, tabla) r << QStringLiteral(#tabla) + sufijo;
    TARVION_TABLAS_RECETA(TARVION_NOMBRE)
#undef TARVION_NOMBRE
    return r;
}

namespace {

// Opens one table; a failure is kept to be reported with the others, and the
// rest of the tables still open.
void Abre(TTable& t, const QString& tabla)
{
    try {
        AbreTabla(&t, tabla + ExtensionTabla, PathDatos, 0);
    } catch (const EDatabaseError& e) {
        Dt1->TablasConError << QStringLiteral("%1 (%2): %3").arg(tabla, PathDatos, e.mensaje());
    }
}

void Inserta(TTable& t, const QString& codigo, const QString& nombre)
{
    if (t.FindKey({codigo}))
        return;
    t.Insert();
    t.FieldByName(QStringLiteral("Codigo")) = codigo;
    t.FieldByName(QStringLiteral("Nombre")) = nombre;
    t.Post();
}

}  // namespace

void AbreTablasDt1()
{
    Dt1->TablasConError.clear();
    const bool indices = ModoLlamada == QLatin1String("Indices");
    if (!indices) {
#define TARVION_ABRE(componente, tabla) Abre(Dt1->componente, QStringLiteral(#tabla));
        TARVION_TABLAS_PARAMETROS(TARVION_ABRE)
    }
    const QString tipoReceta =
        Dt1->TPGenerales.Active() ? Dt1->TPGenerales.FieldByName(QStringLiteral("TipoReceta")).AsString() : QString();
    const QStringList receta = TablasReceta(tipoReceta);
    TTable* componentesReceta[] = {&Dt1->TArtPubs, &Dt1->TCompuesto, &Dt1->TDetCompuesto, &Dt1->TMenuDia,
                                   &Dt1->TDetMenuDia};
    for (int i = 0; i < receta.size(); ++i)
        Abre(*componentesReceta[i], receta[i]);
    TARVION_TABLAS_DT1(TARVION_ABRE)
#undef TARVION_ABRE

    if (!Dt1->TablasConError.isEmpty()) {
        Mensajes::Error(QStringLiteral("No se pudieron abrir estas tablas:\n") + Dt1->TablasConError.join(QLatin1Char('\n')),
                        QStringLiteral("** ATENCION **"));
        return;
    }
    CreaOtDocPagoBase();
    CreaBodegasBase();
}

void CierraTablasDt1()
{
    if (ModoLlamada != QLatin1String("Indices")) {
#define TARVION_CIERRA(componente, tabla) Dt1->componente.Close();
        TARVION_TABLAS_PARAMETROS(TARVION_CIERRA)
    }
    TARVION_TABLAS_RECETA(TARVION_CIERRA)
#undef TARVION_CIERRA
    // The accounting tables stay open until the data module goes.
    const TTable* contables[] = {&Dt1->TPlanCuenta, &Dt1->TVContables, &Dt1->TVouchAct};
#define TARVION_CIERRA(componente, tabla)                                                   \
    if (std::find(std::begin(contables), std::end(contables), &Dt1->componente) == std::end(contables)) \
        Dt1->componente.Close();
    TARVION_TABLAS_DT1(TARVION_CIERRA)
#undef TARVION_CIERRA
    Dt1->TTransPago.Close();
    Dt1->TTransDoct.Close();
}

void CreaOtDocPagoBase()
{
    TTable& t = Dt1->TOtDocPago;
    // Two stations starting at once: the check and the insert go together.
    TransaccionDatos tr(PathDatos);
    t.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (t.FindKey({QStringLiteral("01")}))
        t.Delete();
    static const char* const kFilas[][2] = {{"02", "TRANSFER"},          {"05", "Letra de Cambio"},
                                           {"06", "Pagare"},            {"03", "Tarjeta/Credito"},
                                           {"07", "Linea de Credito"}, {"08", "Linea de Debito"},
                                           {"04", "Tarjeta/Debito"}};
    for (const auto& f : kFilas)
        Inserta(t, QString::fromLatin1(f[0]), QString::fromLatin1(f[1]));
    tr.Confirma();
}

void CreaBodegasBase()
{
    TTable& t = Dt1->TBodegas;
    TransaccionDatos tr(PathDatos);
    t.SetIndexFieldNames(QStringLiteral("Codigo"));
    Inserta(t, QStringLiteral("0"), QStringLiteral("MAT./PRIMAS"));
    Inserta(t, QStringLiteral("1"), QStringLiteral("COCINA"));
    Inserta(t, QStringLiteral("2"), QStringLiteral("BAR"));
    tr.Confirma();
}

void RefrescaTablasBase()
{
    for (TTable* t : {&Dt1->TPGenerales, &Dt1->TLogins, &Dt1->TLoginsGrps, &Dt1->TLoginsMnt, &Dt1->TComanda,
                      &Dt1->TCierCmd, &Dt1->TDetCierCmd, &Dt1->TVendedor, &Dt1->TInventario, &Dt1->TCaja})
        if (t->Active())
            t->Refresh();
}
