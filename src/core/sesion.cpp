/*
 * Brings up a workstation's session and answers its access checks, mostly by filling global
 * variables from table rows. PreparaPrograma sets PathPrograma and the defaults that the folder
 * and station functions build on. CargaEstacion then reads the station row and ends by setting
 * PathDatos, the folder where the staff and group lookups open their tables. The general
 * parameters are copied from a table the caller passes. The login check turns a typed password
 * into a user, a profile letter and an access string, which PosicionHabilitada reads by position.
 */
#include "core/sesion.h"

#include "core/tablas.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/seguridad.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QSettings>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString TipoEstacion;

// ---- folders ------------------------------------------------------------------

QString RutaPrograma()
{
    const QString home = QString::fromLocal8Bit(qgetenv("TARVION_HOME"));
    const QString carpeta = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    // Absolute and cleaned, so that below the root it has no trailing slash: other functions
    // append "/GrupDat" or "/PraloTmp" by plain concatenation. The result is cut at 255
    // characters.
    return QDir::cleanPath(QDir(carpeta).absolutePath()).left(255);
}

// With the program in /opt/zazur/tarvion, "C:\ZazurOzado\Datos" loses its drive, becomes
// "/ZazurOzado/Datos" and ends as "/opt/zazur/ZazurOzado/Datos". "C:Datos" has no leading slash
// after the drive is gone, so it comes back as the relative "Datos". Before PreparaPrograma has
// filled PathPrograma, RutaPrograma stands in for it.
QString RutaLocal(const QString& ruta)
{
    QString r = ruta.trimmed();
    // One backslash anywhere, or a letter and a colon at the start, is enough to treat the text as
    // a Windows path.
    const bool windows = r.contains(u'\\') || (r.size() >= 2 && r[1] == u':' && r[0].isLetter());
    if (!windows)
        return r;
    if (r.size() >= 2 && r[1] == u':')
        r = r.mid(2);
    r.replace(u'\\', u'/');
    if (!r.startsWith(u'/'))
        return r;
    // ".." cannot climb above the root.
    QStringList partes;
    // The ".." parts are resolved before the root folder is put in front. Left to the cleanPath at
    // the end, "\..\x" would step out of that folder. Skipping empty parts also folds a double
    // leading slash into one.
    for (const QString& p : r.split(u'/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) {
            if (!partes.isEmpty())
                partes.removeLast();
        } else if (p != QLatin1String("."))
            partes << p;
    }
    r = u'/' + partes.join(u'/');
    // Rooted on the drive: under the folder that stands for the drive's root.
    const QString raiz = QFileInfo(PathPrograma.isEmpty() ? RutaPrograma() : PathPrograma).absolutePath();
    return QDir::cleanPath(raiz + r);
}

QString RutaArchivoDatos(const QString& ruta)
{
    const QString r = RutaLocal(ruta);
    // An empty name must stay empty; joined below, it would turn into the data folder itself.
    if (r.isEmpty() || QDir::isAbsolutePath(r))
        return r;
    return QDir::cleanPath(PathDatos + u'/' + r);
}

// ---- one running copy -------------------------------------------------------------

namespace {

// The open descriptor is the lock: it has to stay open while the program runs, and closing it
// frees the lock. -1 means that none is held.
int descriptorInstancia = -1;

QString ArchivoCerrojo(const QString& carpetaPrograma)
{
    // The folder is made absolute and cleaned first, so different spellings of one path give the
    // same lock file. Symbolic links are not resolved, so a folder reached through a link counts
    // as another one. The hash turns a path of any length, slashes included, into 24 hexadecimal
    // digits that can stand in a file name.
    const QString carpeta = QDir::cleanPath(QDir(carpetaPrograma).absolutePath());
    const QByteArray clave = QCryptographicHash::hash(carpeta.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QDir::tempPath() + QStringLiteral("/tarvion-") + QString::fromLatin1(clave) + QStringLiteral(".lock");
}

}  // namespace

bool TomaInstanciaUnica(const QString& carpetaPrograma)
{
    // Once a lock is held, a further call answers true without looking at the folder it was given.
    if (descriptorInstancia >= 0)
        return true;
    // O_CLOEXEC keeps the descriptor out of programs started from this one; a child that inherited
    // it would hold the lock after this process had ended. O_NOFOLLOW makes the open fail when the
    // lock's name is a symbolic link.
    const QByteArray archivo = QFile::encodeName(ArchivoCerrojo(carpetaPrograma));
    // Read-only is enough for flock, so a lock file another user made still serves.
    const int fd = open(archivo.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return true;   // no lock file can be had here: nothing to guard with, start anyway
    // LOCK_NB answers at once instead of waiting for the other copy to end. Only EWOULDBLOCK means
    // that another copy holds the lock; any other failure lets the program start without one.
    // errno is read before close, which may change it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool ocupado = errno == EWOULDBLOCK;
        close(fd);
        return !ocupado;
    }
    descriptorInstancia = fd;
    return true;
}

void LiberaInstanciaUnica()
{
    if (descriptorInstancia < 0)
        return;
    close(descriptorInstancia);
    descriptorInstancia = -1;
}

// ---- main-form creation -----------------------------------------------------------

void PreparaPrograma()
{
    CarpetaFtp = QStringLiteral("/DatosZazur/Recive");
    // Comes before the folders below: PathTemporal is built on it, and RutaLocal takes its root
    // from it for PathPdoxUsrTmp.
    PathPrograma = RutaPrograma();
    PrecioActivo1 = PrecioActivo2 = PrecioActivo3 = true;
    RespuestaFactura = QStringLiteral("No");
    ModoLlamada.clear();
    TipoCtaCte = QStringLiteral("CLI");
    IndicadorCtaCte = 1;
    ExtensionTabla = QStringLiteral(".DB");
    IntervaloRefresco = 1000;

    PathTemporal = PathPrograma + QStringLiteral("/PraloTmp");
    PathPdoxUsrTmp = RutaLocal(QStringLiteral("\\ZazurOzado\\PdoxUsrTmp"));

    SentidoStock = QStringLiteral("0");
    DocumentoEmitido = QStringLiteral("0");
    AccesoRechazado = 0;
    ColorForma1 = 13096664;
    ColorForma2 = 12241624;
}

void PreparaCarpetasTemporales()
{
    QDir().mkpath(PathTemporal);
    QDir().mkpath(PathPdoxUsrTmp);
    // Only PathTemporal is emptied. The other folder lies beside the program folder, not inside
    // it, and keeps its files.
    VaciaCarpeta(PathTemporal);
}

// ---- station row ------------------------------------------------------------------

QString ArchivoEstacion() { return PathPrograma + QStringLiteral("/GrupDat") + ExtensionTabla; }

bool ExisteArchivoEstacion()
{
    // Looked at without opening a database that is not there: opening would
    // make one beside the program.
    // An emptied file is as good as none, and is left as it is.
    const QFileInfo archivo(QDir(PathPrograma).filePath(CarpetaDatos::NombreArchivo()));
    // The test for an empty path is needed because an empty QDir stands for the current folder,
    // where a file of that name might happen to exist. All three tests come before CarpetaDatos is
    // asked for the table.
    if (PathPrograma.isEmpty() || !archivo.isFile() || archivo.size() == 0)
        return false;
    return CarpetaDatos::De(PathPrograma).ExisteTabla(QStringLiteral("GrupDat"));
}

QString DestinoPuerto(const QString& puerto, const QString& archivo)
{
    // The comparison is exact, case included: "Arch" gives a file, while "arch" passes through as
    // a port name.
    return puerto == QLatin1String("Arch") ? PathTemporal + u'/' + archivo : puerto;
}

void AplicaServidorDatos(const QString& carpetaPrograma, const QString& carpetaDatos)
{
    QSettings ajustes(QDir(carpetaPrograma).filePath(QStringLiteral("tarvion.ini")), QSettings::IniFormat);
    const QString url = ajustes.value(QStringLiteral("Datos/Servidor")).toString().trimmed();
    // Both a server and a data folder are needed; when either is blank nothing is assigned.
    if (!url.isEmpty() && !carpetaDatos.trimmed().isEmpty())
        CarpetaDatos::AsignaServidor(carpetaDatos, url, ajustes.value(QStringLiteral("Datos/Clave")).toString());
}

// Reads the row the table already stands on and never moves it, so the caller positions it first.
// PathTemporal must be set by then, because DestinoPuerto puts it in front of the device files.
void AplicaCopiasEstacion(TTable& grupDat)
{
    const auto campo = [&grupDat](const char* nombre) {
        return grupDat.FieldByName(QString::fromLatin1(nombre)).AsString();
    };
    const auto digitos = [&campo](const char* nombre) { return ExtraeDigitos(campo(nombre)); };

    NValesMesas = grupDat.FieldByName(QStringLiteral("NValesMesas")).AsInteger();
    NValesVenta = grupDat.FieldByName(QStringLiteral("NValesVenta")).AsInteger();
    EmiteBolFi = campo("EmiteBolFi");
    ImpFacPto = DestinoPuerto(campo("ImpFacPto"), QStringLiteral("TMPARCHFAC.TXT"));
    ImpValPto = DestinoPuerto(campo("ImpValPto"), QStringLiteral("TMPARCHVAL.TXT"));
    ImpBolPto = DestinoPuerto(campo("ImpBolPto"), QStringLiteral("TMPARCHBOL.TXT"));
    ImpBarPto = DestinoPuerto(campo("ImpBarPto"), QStringLiteral("TMPARCHBAR.TXT"));
    GabetaPto = DestinoPuerto(campo("GabetaPto"), QStringLiteral("TMPARCHGAB.TXT"));
    ComandPto = DestinoPuerto(campo("ComandPto"), QStringLiteral("TMPARCHCOS.TXT"));
    ComandPt2 = DestinoPuerto(campo("ComandPt2"), QStringLiteral("TMPARCHCO2.TXT"));
    ComandPt3 = DestinoPuerto(campo("ComandPt3"), QStringLiteral("TMPARCHCO3.TXT"));
    ComandPt4 = DestinoPuerto(campo("ComandPt4"), QStringLiteral("TMPARCHCO4.TXT"));
    ComandPt5 = DestinoPuerto(campo("ComandPt5"), QStringLiteral("TMPARCHCO5.TXT"));
    ComandPt6 = DestinoPuerto(campo("ComandPt6"), QStringLiteral("TMPARCHCO6.TXT"));

    // Each command field serves twice: its whole text is kept, and the digits in it give the
    // number of copies.
    const struct {
        QString* texto;
        int* copias;
        const char* campo;
    } kCopias[] = {{&ComandCod, &CopiasComanda1, "ComandCod"}, {&ComandCo2, &CopiasComanda2, "ComandCo2"},
                   {&ComandCo3, &CopiasComanda3, "ComandCo3"}, {&ComandCo4, &CopiasComanda4, "ComandCo4"},
                   {&ComandCo5, &CopiasComanda5, "ComandCo5"}, {&ComandCo6, &CopiasComanda6, "ComandCo6"}};
    // Nine digits at most keep the number within an int, where a longer one would make toInt fail
    // and give 0. A field without digits also gives 0, and 0 becomes one copy: "" and "0" both
    // print once, "3" three times.
    for (const auto& c : kCopias) {
        *c.texto = campo(c.campo);
        *c.copias = digitos(c.campo).left(9).toInt();
        if (*c.copias == 0)
            *c.copias = 1;
    }

    BolTotDeta = digitos("BolTotDeta");
    ValeBoleta = digitos("ValeBoleta");
    InformeConsumoMesa = digitos("InformMesa");
    VistaConsumo = digitos("VerConsumo");
    VistaTipoPub = digitos("VerTipoPub");
    VistaSalonSel = digitos("VerSalonSel");
    VistaTotales = digitos("VerTotales");
    SalonEstacion = digitos("Salon");
    VistaMapa = digitos("SelVista");
    VistaIconos = digitos("MostrarIcono");
    VistaFotos = digitos("MostrarFoto");

    // Older station tables lack the optional fields; they are skipped then.
    if (ExisteCampo(&grupDat, QStringLiteral("ModiMonitor")))
        ModiMonitorEstacion = campo("ModiMonitor");
    EmiteBolet = campo("EmiteBolet");
    EmiteFactu = campo("EmiteFactu");
    EmiteNCred = campo("EmiteNCred");
    ImpFacCod = campo("ImpFacCod");
    ImpValCod = campo("ImpValCod");
    ImpBolCod = campo("ImpBolCod");
    ImpBarCod = campo("ImpBarCod");
    GabetaCod = campo("GabetaCod");
    CapDetalle = campo("CapDetalle");
    ControlClaveIngreso = campo("PaswordIn");
    if (ExisteCampo(&grupDat, QStringLiteral("AperturaCaja")))
        AperturaCajaEstacion = campo("AperturaCaja");
    if (ExisteCampo(&grupDat, QStringLiteral("NoEmiteDoc")))
        NoEmiteDocEstacion = campo("NoEmiteDoc");
    // Unlike the optional fields above, which keep their earlier value when the column is missing,
    // this one is emptied.
    TipoEstacion = ExisteCampo(&grupDat, QStringLiteral("TipoEstac")) ? campo("TipoEstac") : QString();
}

void CargaEstacion(TTable& grupDat)
{
    // The date is taken once, when the station is loaded. Status panel 3 shows this copy and not
    // the clock.
    const QDate hoy = QDate::currentDate();
    AnoActual = hoy.year();
    MesActual = hoy.month();
    DiaActual = hoy.day();

    AbreTabla(&grupDat, {}, PathPrograma, 0);
    // Only the first row of the station table is used.
    grupDat.First();
    const auto campo = [&grupDat](const char* nombre) {
        return grupDat.FieldByName(QString::fromLatin1(nombre)).AsString();
    };
    // Held in a local until the end of the function, while PathDbfs and PathDatos still name the
    // earlier folder.
    const QString datos = RutaLocal(campo("PathDbfs"));

    // The station form re-applies the row; the version mark goes on once.
    if (!VersionSistema.endsWith(u'd'))
        VersionSistema += u'd';

    const struct {
        QString* variable;
        const char* carpeta;
    } kSubcarpetas[] = {{&PathEnvio, "Envio"},         {&PathRecive, "Recive"},
                        {&PathImportar, "Importar"},   {&PathExportar, "Exportar"},
                        {&PathTraspaso, "Traspaso"},   {&PathFotos, "Fotos"},
                        {&PathDatosPdox, "PdoxUsrTmp"}, {&PathTemplates, "Templates"},
                        {&PathCierreDiario, "CierreDiario"}, {&PathSonidos, "Sonidos"},
                        {&PathFacturaElect, "FacturaElect"}, {&PathTablet, "Tablet"}};
    // The paths follow the row even when the data folder turns out to be unusable; only making the
    // folders on disk depends on the check below. For "/srv/Datos", PathFotos becomes
    // "/srv/Datos/Fotos".
    for (const auto& s : kSubcarpetas)
        *s.variable = datos + u'/' + QLatin1String(s.carpeta);
    // Filled here when PreparaPrograma has not set it, since both the mkdir and
    // AplicaCopiasEstacion below need it.
    if (PathTemporal.isEmpty())
        PathTemporal = PathPrograma + QStringLiteral("/PraloTmp");
    // The server has to be assigned before ProblemaCarpetaDatos looks at the folder, so that the
    // check already works with the station's settings.
    AplicaServidorDatos(PathPrograma, datos);
    // Only inside a data folder the program will open: a wrong or unmounted
    // one is reported by the start-up, untouched.
    if (ProblemaCarpetaDatos(datos).isEmpty())
        for (const auto& s : kSubcarpetas)
            QDir().mkdir(*s.variable);
    QDir().mkdir(PathTemporal);

    AplicaCopiasEstacion(grupDat);
    CajaActual = grupDat.FieldByName(QStringLiteral("NumeroCaja")).AsString();
    NumeroEsta = grupDat.FieldByName(QStringLiteral("NumeroEsta")).AsString();

    // Set last: if reading a field above throws, the staff and group lookups go on using the
    // folder they had.
    PathDbfs = datos;
    PathDatos = PathDbfs;
}

// ---- session parameters -------------------------------------------------------------

void CopiaDatosEmpresa(TTable& pGenerales)
{
    // Keeps a pointer to the caller's table, not a copy, so that table must live as long as
    // TablaParametros is in use.
    TablaParametros = &pGenerales;
    const auto campo = [&pGenerales](const char* nombre) {
        return pGenerales.FieldByName(QString::fromLatin1(nombre)).AsString();
    };
    RutEmp = campo("RutEmp");
    NombreEmpresa = campo("Nombre");
    DireccionEmpresa = campo("Direccion");
    TelefonoEmpresa = campo("Telefono");
}

void CopiaParametrosGenerales(TTable& pGenerales)
{
    const auto campo = [&pGenerales](const char* nombre) {
        return pGenerales.FieldByName(QString::fromLatin1(nombre)).AsString();
    };
    const auto digitos = [&campo](const char* nombre) { return ExtraeDigitos(campo(nombre)); };

    // Read before the amounts, because IVA and MaxDescto are formatted with this number of
    // decimals.
    nDecimales = digitos("nDecimales").left(9).toInt();
    MultBodega = digitos("MultBodega");
    PreNetIva = digitos("PreNetIva");
    IVA = FormateaNumero(campo("IVA"), nDecimales);
    MaxDescto = FormateaNumero(campo("MaxDescto"), nDecimales);
    ManejaObs = digitos("ManejaObs");
    Campo2 = digitos("Campo2");
    CierreCnt = campo("CierreCnt");
    // An empty date becomes 1 January 2000, written with the current separator: "01/01/2000" when
    // that is "/".
    if (CierreCnt.isEmpty())
        CierreCnt = QStringLiteral("01") + SeparadorFecha + QStringLiteral("01") + SeparadorFecha + QStringLiteral("2000");
    CamCostUti = campo("CamCostUti");
    BolxDefecto = campo("BolxDefecto");
    PorcentajePropina = FormateaNumero(campo("Propina"), 0).toDouble();
    // An optional column: a table without it behaves as if it held "0".
    DetalleClte = ExisteCampo(&pGenerales, QStringLiteral("DetalleClte")) ? digitos("DetalleClte") : QStringLiteral("0");
    Campo4 = digitos("Campo4");
    LocalVta = campo("LocalVta");
    EsperaActiva = campo("ActivEspera");
    TiempoEspera = digitos("TiEspera").left(9).toInt();
    AperturaPorCajero = campo("CajeroAbreMesa");
    AnticipoEnCaja = campo("GrabaAntCaja");
    // The position in the array ties a variable to its column: entry 0 takes Boton1 and entry 19
    // takes Boton20. A change of order here moves the captions to other buttons.
    QString* const botones[] = {&ComentarioBoton1,  &ComentarioBoton2,  &ComentarioBoton3,  &ComentarioBoton4,
                                &ComentarioBoton5,  &ComentarioBoton6,  &ComentarioBoton7,  &ComentarioBoton8,
                                &ComentarioBoton9,  &ComentarioBoton10, &ComentarioBoton11, &ComentarioBoton12,
                                &ComentarioBoton13, &ComentarioBoton14, &ComentarioBoton15, &ComentarioBoton16,
                                &ComentarioBoton17, &ComentarioBoton18, &ComentarioBoton19, &ComentarioBoton20};
    for (int i = 0; i < 20; ++i)
        *botones[i] = pGenerales.FieldByName(QStringLiteral("Boton%1").arg(i + 1)).AsString();
    VistaNumeroMesa = digitos("VerNumeroMesa");
    NoAbrirMCaja = digitos("NoAbrirMCaja");
    CobroAutomatico = digitos("CobraAutMesa");
    CierreAutomatico = digitos("CierraAutMesa");
    ImpresionPropina = digitos("ImpPropina");
    CopiaNombresCategorias(pGenerales);
}

void CopiaNombresCategorias(TTable& pGenerales)
{
    // As with the buttons, entry 0 takes Categ1 and entry 39 takes Categ40. The loop's bound is
    // written out, so it has to change together with this list.
    QString* const nombres[] = {
        &ComentarioCategoria1,  &ComentarioCategoria2,  &ComentarioCategoria3,  &ComentarioCategoria4,
        &ComentarioCategoria5,  &ComentarioCategoria6,  &ComentarioCategoria7,  &ComentarioCategoria8,
        &ComentarioCategoria9,  &ComentarioCategoria10, &ComentarioCategoria11, &ComentarioCategoria12,
        &ComentarioCategoria13, &ComentarioCategoria14, &ComentarioCategoria15, &ComentarioCategoria16,
        &ComentarioCategoria17, &ComentarioCategoria18, &ComentarioCategoria19, &ComentarioCategoria20,
        &ComentarioCategoria21, &ComentarioCategoria22, &ComentarioCategoria23, &ComentarioCategoria24,
        &ComentarioCategoria25, &ComentarioCategoria26, &ComentarioCategoria27, &ComentarioCategoria28,
        &ComentarioCategoria29, &ComentarioCategoria30, &ComentarioCategoria31, &ComentarioCategoria32,
        &ComentarioCategoria33, &ComentarioCategoria34, &ComentarioCategoria35, &ComentarioCategoria36,
        &ComentarioCategoria37, &ComentarioCategoria38, &ComentarioCategoria39, &ComentarioCategoria40};
    for (int i = 0; i < 40; ++i)
        *nombres[i] = pGenerales.FieldByName(QStringLiteral("Categ%1").arg(i + 1)).AsString();
}

QString TextoPanelEstado(int panel)
{
    switch (panel) {
    case 0: {
        // Only "1" and "2" have a suffix of their own; "3", an empty kind and any other value show
        // SCA.
        const QString sufijo = TipoEstacion == QLatin1String("1")   ? QStringLiteral("PVC")
                               : TipoEstacion == QLatin1String("2") ? QStringLiteral("SPV")
                                                                    : QStringLiteral("SCA");
        return QStringLiteral("Estacion: ") + NumeroEsta + QStringLiteral("  -  ") + sufijo;
    }
    case 1: return QStringLiteral("Empresa: ") + NombreEmpresa;
    case 2: return QStringLiteral("Path:..") + PathDbfs;
    case 3:
        return QStringLiteral("Fecha: %1-%2-%3").arg(DiaActual).arg(ObtieneNombreMes(MesActual)).arg(AnoActual);
    case 4: return QStringLiteral("Version: ") + VersionSistema;
    default: return {};
    }
}

// ---- login and access string ------------------------------------------------------------

QString NombresPerfiles(const QString& perfiles)
{
    QStringList nombres;
    // Letters are taken in the order written and are case sensitive. Separators fall into the
    // default branch, and a repeated letter repeats its name: "C:C" gives "Cajero o Cajero".
    for (QChar c : perfiles) {
        switch (c.unicode()) {
        case 'A': nombres << QStringLiteral("Administrador"); break;
        case 'J': nombres << QStringLiteral("Jefe"); break;
        case 'C': nombres << QStringLiteral("Cajero"); break;
        case 'G': nombres << QStringLiteral("Garzon"); break;
        default: break;
        }
    }
    return nombres.join(QStringLiteral(" o "));
}

QString TextoTipoEmpleado()
{
    const QString nombres = NombresPerfiles(PerfilesPermitidos);
    if (nombres.isEmpty())
        Mensajes::Informa(QStringLiteral("Programa no indica tipo de empleado a validar."));
    return nombres;
}

bool ValidaClaveGarzon(const QString& clave, const QString& codigo)
{
    // A cursor of its own: the shared Vendedor cursor stays where it was.
    CursorPropio vendedor(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    // ValidaClaveAcceso finds a person by password and profile, without asking for a code, so two
    // people sharing a password could not be told apart. The hashes are salted, so equal passwords
    // do not give equal texts and each row has to be verified by itself. The code is compared
    // first: the person's own row is passed over, which lets them keep their password, and costs
    // no hash.
    for (vendedor.tabla.First(); !vendedor.tabla.Eof(); vendedor.tabla.Next())
        if (vendedor.tabla.FieldByName(QStringLiteral("Codigo")).AsString() != codigo &&
            VerificaClave(clave, vendedor.tabla.FieldByName(QStringLiteral("Clave")).AsString()))
            return false;
    return true;
}

bool EsAdministrador(const QString& codigo)
{
    // A blank code is refused before the search, so the empty CodigoUsuario left by a failed login
    // cannot match a row with a blank code.
    if (codigo.trimmed().isEmpty())
        return false;
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    // The whole unscrambled field must be "A"; a longer text that merely contains the letter does
    // not count.
    return v.tabla.FindKey({codigo}) &&
           CodificaTexto(v.tabla.FieldByName(QStringLiteral("Acceso")).AsString(), TextoClave(ClaveTexto::Clave), -1) ==
               QLatin1String("A");
}

bool GrabaPermisosGrupo(const QString& grupo, const QString& permisos, const QString& autor)
{
    // Opened before the check of the author, so that the check and the write belong to the same
    // transaction. Leaving early, by the return or by the throw, skips Confirma.
    TransaccionDatos t(PathDatos);
    if (!EsAdministrador(autor))
        return false;
    CursorPropio g(PathDatos, QStringLiteral("LoginsGrps"), QStringLiteral("Codigo"));
    if (!g.tabla.FindKey({grupo}))
        throw std::runtime_error("El grupo de acceso ya no existe.");
    EscribeFila(g.tabla, false, [&] {
        // Must use the same key text that ValidaClaveAcceso unscrambles with, or the group's
        // permissions would read back as other characters.
        g.tabla.FieldByName(QStringLiteral("String")) = CodificaTexto(permisos, TextoClave(ClaveTexto::Permisos), 1);
    });
    t.Confirma();
    return true;
}

// Tries the letters in the outer loop and the staff rows in the inner one. With "A:J:C", a
// password that fits a J row and a C row ends as C, while one that fits only the J row stays J,
// since a letter without a match changes nothing. Within a letter the first matching row wins.
// Both tables are the caller's own, and they come back moved and possibly with another index.
bool ValidaClaveAcceso(TTable& vendedor, TTable& grupos, const QString& clave, const QString& perfiles)
{
    const auto limpiaUsuario = [] {
        CodigoUsuario.clear();
        PerfilUsuario.clear();
        TipoEmpldo.clear();
        PermisosUsuario.clear();
    };
    // Nothing of an earlier person's check may decide this one.
    limpiaUsuario();
    ResultadoOk = 0;

    // Both key texts are fetched once, ahead of the loops, and not again for each row.
    const QString clavePerfil = TextoClave(ClaveTexto::Clave);
    const QString clavePermisos = TextoClave(ClaveTexto::Permisos);
    bool acepta = false;
    for (QChar letra : perfiles) {
        if (letra == u':' || letra.isSpace())
            continue;
        for (vendedor.First(); !vendedor.Eof(); vendedor.Next()) {
            // The profile letter first: only a row of this profile costs a hash check.
            const QString acceso =
                CodificaTexto(vendedor.FieldByName(QStringLiteral("Acceso")).AsString(), clavePerfil, -1);
            if (acceso != QString(letra) ||
                !VerificaClave(clave, vendedor.FieldByName(QStringLiteral("Clave")).AsString()))
                continue;
            // The last matching letter decides, also when its group is missing:
            // nothing of an earlier letter's match may stay.
            limpiaUsuario();
            grupos.SetIndexFieldNames(QStringLiteral("Codigo"));
            if (grupos.FindKey({QString(letra)})) {
                PermisosUsuario =
                    CodificaTexto(grupos.FieldByName(QStringLiteral("String")).AsString(), clavePermisos, -1);
                PerfilUsuario = letra;
                CodigoUsuario = vendedor.FieldByName(QStringLiteral("Codigo")).AsString();
                // Changes the order of the table being walked and moves its cursor. That does no
                // harm only because the break below ends this walk; the next letter starts again
                // from First.
                vendedor.SetIndexFieldNames(QStringLiteral("Codigo"));
                if (vendedor.FindKey({CodigoUsuario}))
                    TipoEmpldo = vendedor.FieldByName(QStringLiteral("TipoEmpldo")).AsString();
            }
            AccesoRechazado = 0;
            acepta = true;
            break;
        }
    }
    // An accepted check reads as done, whichever letter was tried last.
    ResultadoOk = acepta ? 1 : 0;
    return acepta;
}

int NumeroItemMenu(const QString& nombre)
{
    if (!nombre.startsWith(QLatin1String("Chb"), Qt::CaseInsensitive))
        return -1;
    // Nine digits at most keep the number within an int. A bare "Chb" has no digits and gives 0,
    // which PosicionHabilitada refuses just as it refuses -1.
    return ExtraeDigitos(nombre.mid(2)).left(9).toInt();
}

bool PosicionHabilitada(const QString& permisos, int posicion)
{
    // The range is tested before the character is read, so no position can index outside the text.
    // For "101", positions 1 and 3 are enabled, while 2, 0 and 4 are not.
    return posicion >= 1 && posicion <= permisos.size() && permisos[posicion - 1] == u'1';
}
