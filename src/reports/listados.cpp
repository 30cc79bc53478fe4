/*
 * Lays out and fills two listings on a shared page header, one of Garzones and one of suppliers or
 * customers, and registers them as commands along with seven other reports. Each constructor
 * builds the bands once. Its before-print method then sets the heading texts and binds the data,
 * first at the end of the constructor and again from the antesDeImprimir hook. The two steps meet
 * through element names, so a label renamed in the layout must be renamed in its Busca call too.
 * The customer listing reads TituloInforme, Parametro1 and Parametro2, which must be set before it
 * is constructed.
 */
#include "reports/listados.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "platform/database.h"
#include "reports/bandasinforme.h"
#include "reports/eliminados.h"
#include "reports/movimientosmensuales.h"
#include "reports/tablatrabajo.h"
#include "reports/tfqrcmdreimpresas.h"
#include "reports/tfqrregentrada.h"

namespace listados_detail {

const QString kOrdenadoPorNombre = QStringLiteral("( Ordenado por :  Nombre  )");

// Company, title, order line and an optional line under it; page, date and
// time on the right; column titles at y 29.
void ArmaEncabezadoListado(Reporte& r)
{
    const double ancho = r.AnchoUtil();
    Banda& c = r.EncabezadoPagina;
    c.Alto(36);
    // FijaEncabezadoListado later looks up QRLblEmpresa and QRLblTitulo, which are not added here
    // by name, so they have to come from this call.
    CabeceraEmpresaQrInforme(c, ancho, 12);
    c.Etiqueta(kOrdenadoPorNombre, 0, 19, ancho, 5).Nombre(QStringLiteral("QRLblOrden")).Centrado();
    // Starts blank. Only the customer listing writes to it, so it stays empty on the Garzones one.
    c.Etiqueta({}, 0, 23.5, ancho, 5).Nombre(QStringLiteral("QRLblTipo")).Negrita();
    // The two rules frame the column titles, which Columna places from y 30 to 35; moving one
    // means moving the other.
    c.Linea(0, 28.5, ancho, 28.5);
    c.Linea(0, 35, ancho, 35);
    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, ancho, 1);
}

void FijaEncabezadoListado(Reporte& r, const QString& titulo)
{
    Banda& c = r.EncabezadoPagina;
    c.Busca(QStringLiteral("QRLblEmpresa")).texto = NombreEmpresa;
    c.Busca(QStringLiteral("QRLblTitulo")).texto = titulo;
    r.titulo = titulo;
}

// A column: its title in the page header and its element in the detail.
Elemento& Columna(Reporte& r, const QString& titulo, const QString& campo, double x, double ancho)
{
    // Only the detail element is returned, so settings chained by the caller, such as Derecha or
    // Formatea, change the values and not the title above them.
    r.EncabezadoPagina.Etiqueta(titulo, x, 30, ancho, 5).Negrita().Puntos(8);
    return r.Detalle.Campo(campo, x, 0.5, ancho, 4.5).Puntos(8);
}

// A commission percentage as typed, followed by "%"; nothing when empty.
QString Porcentaje(const QVariant& v)
{
    // " 10 " prints as "10%". Testing after the trim keeps a blank field from printing a lone "%".
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? QString() : t + u'%';
}

}  // namespace listados_detail

TFLstVendedor::TFLstVendedor()
    : garzones_(std::make_unique<CursorPropio>(PathDatos, QStringLiteral("Garzones"), QStringLiteral("Nombre")))
{
    using namespace listados_detail;
    Reporte& r = QRLstVendedor;
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    ArmaEncabezadoListado(r);
    r.Detalle.Alto(5);
    Columna(r, QStringLiteral("Codigo"), QStringLiteral("Codigo"), 0, 18);
    Columna(r, QStringLiteral("Nombre"), QStringLiteral("Nombre"), 19, 45);
    Columna(r, QStringLiteral("Direccion"), QStringLiteral("Direccion"), 65, 48);
    Columna(r, QStringLiteral("Telefonos"), QStringLiteral("Telefono"), 114, 30);
    const char* const comisiones[] = {"VtaPrecio1", "VtaPrecio2", "VtaPrecio3"};
    // Three columns 17 apart and 16 wide, starting at 145, 162 and 179, which leaves a gap of 1
    // between them.
    for (int i = 0; i < 3; ++i)
        Columna(r, QStringLiteral("Comision %1").arg(i + 1), QString::fromLatin1(comisiones[i]), 145 + 17 * i, 16)
            .Derecha()
            .Formatea(&Porcentaje);
    // The hook keeps a pointer to this object, so the object must outlive any printing of its
    // report.
    r.antesDeImprimir = [this](Contexto&) { QRLstVendedorBeforePrint(); };
    QRLstVendedorBeforePrint();
}

// Defined here because the header only forward-declares CursorPropio, and unique_ptr needs the
// complete type to delete it.
TFLstVendedor::~TFLstVendedor() = default;

void TFLstVendedor::QRLstVendedorBeforePrint()
{
    using namespace listados_detail;
    // A title of its own: the menu item sets none, and another report's
    // would be wrong here.
    FijaEncabezadoListado(QRLstVendedor, QStringLiteral("Listado de Garzones"));
    QRLstVendedor.Datos(garzones_->tabla);
}

TFLstClientes::TFLstClientes()
{
    using namespace listados_detail;
    Reporte& r = QRLstClientes;
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    ArmaEncabezadoListado(r);
    r.Detalle.Alto(5);
    // Code and check digit share one column: "12345678" and "5" print as "12345678-5". Codigo and
    // Digito are read under the same names from whichever table is bound, so the work table must
    // carry both.
    r.Detalle
        .Expresion([](Contexto& c) { return c.Texto(QStringLiteral("Codigo")) + u'-' + c.Texto(QStringLiteral("Digito")); },
                   0, 0.5, 25, 4.5)
        .Puntos(8);
    r.EncabezadoPagina.Etiqueta(QStringLiteral("Codigo"), 0, 30, 25, 5).Negrita().Puntos(8);
    Columna(r, QStringLiteral("Nombre"), QStringLiteral("Nombre"), 26, 62);
    Columna(r, QStringLiteral("Direccion"), QStringLiteral("Direccion1"), 89, 62).Nombre(QStringLiteral("QRDBDireccion"));
    Columna(r, QStringLiteral("Telefonos"), QStringLiteral("Telefonos"), 152, 44).Nombre(QStringLiteral("QRDBTelefono"));
    // Must come before the before-print call below, which takes the presence of tmp_ as the sign
    // that one type was chosen. The selection is made once, so a later change of Parametro1 does
    // not refill it.
    if (TituloInforme == QLatin1String("Clientes") && !Parametro1.isEmpty())
        SeleccionaDatos();
    r.antesDeImprimir = [this](Contexto&) { QRLstClientesBeforePrint(); };
    QRLstClientesBeforePrint();
}

TFLstClientes::~TFLstClientes() = default;

void TFLstClientes::SeleccionaDatos()
{
    // Keyed by name first, so the list of one type prints in name order as
    // its header says; code and branch code keep two customers of one name
    // apart. Widths as the customer table's.
    tmp_ = std::make_unique<TablaTrabajo>(QStringLiteral("Nombre    :C:60:0:"
                                                         "Codigo    :C:15:0:"
                                                         "CodAux    :C:10:0:"
                                                         "Digito    :C:1:0:"
                                                         "Direccion :C:60:0:"
                                                         "Telefono  :C:40:0:"),
                                          QStringLiteral("Nombre;Codigo;CodAux"));
    CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Nombre"));
    TTable& c = clientes.tabla;
    TTable& t = tmp_->tabla;
    // One transaction spans all the inserts and is confirmed only after the last row.
    TransaccionDatos tx(PathTemporal);
    for (c.First(); !c.Eof(); c.Next()) {
        // The whole table is read and the type compared as exact text, so a difference in case
        // alone leaves a customer out.
        if (c.FieldByName(QStringLiteral("TipoClient")).AsString() != Parametro1)
            continue;
        t.Insert();
        for (const char* campo : {"Nombre", "Codigo", "CodAux", "Digito"})
            t.FieldByName(QLatin1String(campo)) = c.FieldByName(QLatin1String(campo)).AsString();
        // Address and telephone change field names on the way into the work table, which is why
        // the before-print method has to redirect those two columns.
        t.FieldByName(QStringLiteral("Direccion")) = c.FieldByName(QStringLiteral("Direccion1")).AsString();
        t.FieldByName(QStringLiteral("Telefono")) = c.FieldByName(QStringLiteral("Telefonos")).AsString();
        t.Post();
    }
    tx.Confirma();
}

// Picks one of three sources: the suppliers, the work table of one customer type, or the whole
// customer table.
void TFLstClientes::QRLstClientesBeforePrint()
{
    using namespace listados_detail;
    Reporte& r = QRLstClientes;
    FijaEncabezadoListado(r, TituloInforme);
    Elemento& tipo = r.EncabezadoPagina.Busca(QStringLiteral("QRLblTipo"));
    Elemento& direccion = r.Detalle.Busca(QStringLiteral("QRDBDireccion"));
    Elemento& telefono = r.Detalle.Busca(QStringLiteral("QRDBTelefono"));
    // The elements keep their field between runs, so both go back to the master tables' names
    // before the work table branch may change them.
    direccion.campo = QStringLiteral("Direccion1");
    telefono.campo = QStringLiteral("Telefonos");
    if (TituloInforme != QLatin1String("Clientes")) {
        tipo.visible = false;
        // Assigning a new cursor destroys the previous one, so the report has to be bound to the
        // new table straight after.
        maestro_ = std::make_unique<CursorPropio>(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Nombre"));
        r.Datos(maestro_->tabla);
        return;
    }
    tipo.visible = true;
    if (tmp_) {
        tipo.texto = QStringLiteral("Tipo Cliente: ") + Parametro2;
        direccion.campo = QStringLiteral("Direccion");
        telefono.campo = QStringLiteral("Telefono");
        r.Datos(tmp_->tabla);
        return;
    }
    tipo.texto = QStringLiteral("Tipo Cliente: ** Todos los Clientes **");
    maestro_ = std::make_unique<CursorPropio>(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Nombre"));
    r.Datos(maestro_->tabla);
}

// Each command builds its report when it is invoked, so the globals are read at that moment, and
// the temporary object lives until Previsualiza returns.
void RegistraComandosListados()
{
    Comandos::Registra(QStringLiteral("TFLstVendedor"), [] { TFLstVendedor().Previsualiza(); });
    Comandos::Registra(QStringLiteral("TFLstClientes"), [] { TFLstClientes().Previsualiza(); });
    Comandos::Registra(QStringLiteral("TFQrRegEntrada"), [] { TFQrRegEntrada().Previsualiza(); });
    Comandos::Registra(QStringLiteral("TFQrEliminados"), [] { TFQrEliminados().Previsualiza(); });
    Comandos::Registra(QStringLiteral("TFQrComandaElim"), [] { TFQrComandaElim().Previsualiza(); });
    Comandos::Registra(QStringLiteral("TFQrCmdReimpresas"), [] { TFQrCmdReimpresas().Previsualiza(); });
    Comandos::Registra(QStringLiteral("TFQrMovVtaMens"), [] { TFQrMovVtaMens().Previsualiza(); });
    Comandos::Registra(QStringLiteral("TFQrMovVtaSegCmo"), [] { TFQrMovVtaSegCmo().Previsualiza(); });
    Comandos::Registra(QStringLiteral("TFQrMovVtaSegCmpa"), [] { TFQrMovVtaSegCmpa().Previsualiza(); });
}
