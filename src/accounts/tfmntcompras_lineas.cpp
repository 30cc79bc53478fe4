// The purchase screen's lines: an article loaded into the current line, a
// line's figures worked out, the document's totals and a line removed.
#include "accounts/tfmntcompras.h"
#include "accounts/tfmntcompras_detalle.h"

#include "accounts/compras.h"
#include "accounts/tfactualiza.h"
#include "accounts/tfcajacompras.h"
#include "accounts/tfinformeprecios.h"
#include "accounts/tfinginventario.h"
#include "accounts/tfqrtranscompras.h"
#include "core/caja_base.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/montos.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/relojventa.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "reports/tablatrabajo.h"

#include <QAbstractItemDelegate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using tfmntcompras_detail::MilesCompra;

// Works on the grid's current line in two ways. From the code column it fills the line from the
// article's record; from another column it leaves the other cells as typed, refreshes the stock
// figures and opens the window that column may call for.
void TFMntCompras::CargaArticulo(const QString& codigoDado)
{
    if (!PosicionaLinea())
        NuevaLinea();
    const QString codigo = codigoDado.trimmed().toUpper();
    EscribeFila(Lineas(), false, [&] { Lineas().FieldByName(QStringLiteral("Codigo")) = codigo; });

    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    bool hallado = inv.tabla.FindKey({codigo});
    if (!hallado) {
        // A code not found may be the article's Referencia. On a match in the code column the line
        // is rewritten below with the record's own Codigo.
        inv.tabla.SetIndexFieldNames(QStringLiteral("Referencia"));
        hallado = inv.tabla.FindKey({codigo});
    }
    if (!hallado) {
        if (Mensajes::Muestra(QStringLiteral("Articulo no registrado en Archivo de Inventario.\n\r\n\rDesea ingresar "
                                             "este articulo a los archivos...?"),
                              {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) == Mensajes::Ok) {
            if (ComandosMenu::AutorizaClave(QStringLiteral("A:C"))) {
                Parametro11 = codigo;
                ModoEdicion = QStringLiteral("Agrega");
                MuestraForma<TFIngInventario>();
                // The failed search left the cursor on the Referencia index, so it returns to
                // Codigo before looking for what the form left in Parametro11. An empty value
                // there, or a code still missing, removes the line.
                inv.tabla.SetIndexFieldNames(QStringLiteral("Codigo"));
                if (!Parametro11.isEmpty() && inv.tabla.FindKey({Parametro11.trimmed()})) {
                    hallado = true;
                } else if (PosicionaLinea()) {
                    Lineas().Delete();
                }
            }
        } else if (PosicionaLinea()) {
            // A declined question puts back the code held in codigoRecordado_ with quantity 1. It
            // is cleared afterwards, so a second refusal finds nothing to restore and deletes the
            // line.
            if (!codigoRecordado_.isEmpty()) {
                EscribeFila(Lineas(), false, [&] {
                    Lineas().FieldByName(QStringLiteral("Codigo")) = codigoRecordado_;
                    Lineas().FieldByName(QStringLiteral("Cantidad")) = QStringLiteral("1");
                });
                codigoRecordado_.clear();
            } else {
                Lineas().Delete();
            }
        }
    }
    // The article's purchase unit in sale units, for the stock warning.
    double factorCnv = 1;
    if (hallado && PosicionaLinea()) {
        factorCnv = inv.tabla.FieldByName(QStringLiteral("FactorCnv")).AsFloat();
        // The article's stock, for the warning of the quantity column.
        ExistenciaArticulo = NumeroTexto(TextoNumero(inv.tabla.FieldByName(QStringLiteral("ExistAct")).AsFloat()), 3);
        ExistenciaLimite = NumeroTexto(TextoNumero(inv.tabla.FieldByName(QStringLiteral("ExistMax")).AsFloat()), 3);
        if (ColumnaActual() == ColCodigo) {
            const auto I = [&](const char* c) { return inv.tabla.FieldByName(QLatin1String(c)); };
            CostoUnitarioCompra = I("CostoAct").AsFloat();
            const int unidad = ExtraeDigitos(I("UniCmpaIdx").AsString()).toInt();
            const QString llevaIla = FormateaNumero(I("LLevaIla").AsString(), 0);
            const QString costo = MilesCompra(I("CostoAct").AsFloat(), nDecimales);
            EscribeFila(Lineas(), false, [&] {
                const auto L = [&](const char* c) { return Lineas().FieldByName(QLatin1String(c)); };
                L("Codigo") = I("Codigo").AsString();
                L("Descrip") = I("Nombre").AsString();
                L("Cantidad") = QStringLiteral("1");
                L("Unidad") = unidad >= 0 && unidad < UnidadesMedida.size() ? UnidadesMedida[unidad] : QString();
                L("LlevaILA") = llevaIla;
                L("ILA") = llevaIla == u"1" ? TextoNumero(I("Ila").AsFloat()) : QString();
                L("Costo") = costo;
                L("Descto") = QStringLiteral("0");
                L("Total") = costo;
            });
        }
    }
    RefrescaGrilla();
    // Nothing below can be worked out without a line and its code: a blank line goes, the grid is
    // read again before its cursor moves, and the totals are redone.
    if (!PosicionaLinea() || CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed().isEmpty()) {
        if (PosicionaLinea())
            Lineas().Delete();
        RefrescaGrilla();
        IrAColumna(ColCodigo);
        SumaProductos();
        return;
    }
    // The stock is kept in sale units: the purchase is added to it as the posting adds it.
    CantidadTransaccion = CantidadUnidadVenta(CantidadCompra(CampoTexto(Lineas(), QStringLiteral("Cantidad"))), factorCnv);
    const int columna = ColumnaActual();
    // With a maximum of 100 and 90 in stock, a purchase of 12 sale units makes 102 and opens the
    // warning, while 10 units reach exactly 100 and do not.
    if (columna == ColCantidad && ExistenciaLimite < CantidadTransaccion + ExistenciaArticulo) {
        ModoLlamada = QStringLiteral("Compras");
        MuestraForma<TFInformeExistencia>();
    } else if (columna == ColIla && NumeroTexto(CampoTexto(Lineas(), QStringLiteral("Costo")), nDecimales) != 0) {
        CursorPropio art(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        const double costoAct = art.tabla.FindKey({CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed()})
                                    ? art.tabla.FieldByName(QStringLiteral("CostoAct")).AsFloat()
                                    : 0;
        // These globals are set before the window opens: the line's cost, code and discount, and
        // the cost on the article's record, 0 when that record is not found.
        Parametro1 = FormateaNumero(CampoTexto(Lineas(), QStringLiteral("Costo")), nDecimales);
        Parametro2 = CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed();
        Parametro3 = CampoTexto(Lineas(), QStringLiteral("Descto"));
        Parametro4 = FormateaNumero(TextoNumero(costoAct), nDecimales);
        MuestraForma<TFInformePrecios>();
        IrAColumna(ColIla);
    }
}

// Reads the line's cells as text, lets CalculaLineaCompra work out the figures and writes them
// back. The totals are summed from the table, so the row is written before they are redone. The
// caller must already have placed the table on the line.
void TFMntCompras::CalculaLinea()
{
    PanelDescto->hide();
    TTable& l = Lineas();
    const double c = NumeroTexto(CampoTexto(l, QStringLiteral("Costo")), nDecimales);
    const double q = CantidadCompra(CampoTexto(l, QStringLiteral("Cantidad")));
    const double i = NumeroTexto(CampoTexto(l, QStringLiteral("ILA")), 2);
    const double flete = NumeroTexto(CampoTexto(l, QStringLiteral("Flete")), nDecimales);
    const CalculoLineaCompra r = CalculaLineaCompra(c, CampoTexto(l, QStringLiteral("Descto")), q, i, flete);
    CostoUnitarioCompra = r.total;
    EscribeFila(l, false, [&] {
        const auto L = [&](const char* campo) { return l.FieldByName(QLatin1String(campo)); };
        L("DesctoPeso") = TextoNumero(r.desctoPeso);
        L("Cantidad") = TextoNumero(q);
        L("NewCosto") = TextoNumero(r.total);
        L("Descto") = r.descto;
        L("Valor_ILA") = TextoNumero(r.valorIla);
        L("Flete") = TextoNumero(flete);
        L("Total") = MilesCompra(RedondeaEntero(r.total));
        L("TotalUnit") = MilesCompra(RedondeaEntero(r.total));
    });
    SumaProductos();
}

void TFMntCompras::DBGrid1ColExit()
{
    // A line still without a code is left alone. The grid is refreshed after the calculation
    // because its model shows its own copy of the rows, not the work table directly.
    if (PosicionaLinea() && !CampoTexto(Lineas(), QStringLiteral("Codigo")).trimmed().isEmpty()) {
        CalculaLinea();
        RefrescaGrilla();
    }
}

void TFMntCompras::SumaProductos()
{
    // Adding up moves the table's cursor, so the line's Secuencia is noted first and found again
    // afterwards. A Secuencia of 0 or less means there is no line to go back to.
    const int secuencia = modelo_->Secuencia(FilaActual());
    const TotalesCompra t = ::SumaProductos(Lineas(), NumeroTexto(IVA, 2));
    if (secuencia > 0)
        Lineas().FindKey({secuencia});
    StProductos->setText(MilesCompra(t.productos, nDecimales));
    StDescto->setText(MilesCompra(t.descuento));
    StFlete->setText(MilesCompra(t.flete, nDecimales));
    StIva->setText(MilesCompra(t.iva));
    StIla->setText(MilesCompra(t.ila));
    StTotal->setText(MilesCompra(t.total));
    // The cast to qint64 drops decimals, which is why discount and freight are rounded first.
    // CargaArticulo also uses Parametro3, for a line's discount, so its value lasts only until the
    // other one writes it.
    Parametro3 = QString::number(qint64(t.iva));
    Parametro9 = QString::number(qint64(t.ila));
    Parametro17 = QString::number(qint64(RedondeaEntero(t.descuento)));
    Parametro18 = QString::number(qint64(RedondeaEntero(t.flete)));
}

void TFMntCompras::BorraLinea()
{
    if (!PosicionaLinea())
        return;
    const int fila = FilaActual();
    Lineas().Delete();
    // The model is reloaded before the totals because SumaProductos takes the current Secuencia
    // from it and would otherwise look for the deleted line.
    modelo_->Recarga();
    SumaProductos();
    moviendo_ = true;
    // Deleting row 3 moves to row 2, and deleting row 0 stays at 0. The flag marks the move as the
    // screen's own while it lasts.
    IrACelda(std::max(0, fila - 1), ColCodigo);
    moviendo_ = false;
    DBGrid1->setFocus();
}
