// The report data preparer: for the report key in ModoLlamada it fills a work
// table in the temporary folder from the slots' ranges and filters, hands it
// over in DataSetInforme, previews the key's report and closes; closing drops
// the work table. Keys it does not know close it at once.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <cstddef>
#include <memory>

class CostosReceta;
class EmpleadosGarzones;
class LecturaRango;
class TablaTrabajo;

class TFPreparaFile : public QDialog {
    Q_OBJECT
public:
    explicit TFPreparaFile(QWidget* parent);
    ~TFPreparaFile() override;

    QLabel* St1;
    QProgressBar* ProgressBar1;

    void FormActivate();
    // The report keys this preparer builds a table for.
    static bool Atiende(const QString& modo);
    // The work table of the run; nullptr before it is built or for an unknown key.
    TTable* Temporal();

    // The preparer routines of the money-out reports.
    void CreaGastosCaja();
    void TrasGastosCaja();
    void CreaGasCajaAcum();
    void TraspGasCajaAcum();
    void CreaGastCajaCateg();
    void TrasGastCajaCateg();
    void CreaRetiroCaja();
    void TrasRetiroCaja();
    void CreaGastosChe();
    void TrasGastosChe();

    // The table reports: open, closed and out-of-service tables, covers
    // against tables per day of a month.
    void MesasAbiertas();
    void MesasCerradas();
    void MesasMalEstado();
    void CreaMesaVsClte();
    void TraspMesaVsClte();
    // The current-account consumption reports.
    void CreaTmpCtaCte();
    void TraspTmpCtaCte();
    void CreaDetCtaCmo();
    void TraspDetCtaCmo();
    // The closed sales of the three channels (one row per sale, ordered for
    // the key), the sales or purchases book, a month's sales per day and the
    // payments by payment form (the month's per day or the range's per sale).
    void TransaccionesDiarias(const QString& modo);   // the four routines below, then the key's order
    void CreaTranDiaria();
    void TraspTranDiaria();
    void Trasp_VtaD_Delivery(const QString& tabla, const QString& tipo);
    void OrdenaTranDiaria(const QString& modo);
    void LibroDiario(const QString& modo);   // Parametro10 := the key, Parametro4 emptied, the book
    void VentasDiarias();
    void VentasdelMes();
    void DoctosDePago(const QString& modo);   // the table, then the three header tables in turn
    void CreaDoctosPago(const QString& modo);
    void TraspDoctosDePago(const QString& tabla, const QString& modo);
    // The cost, margin and price-list routines of the sale products.
    void CreaTemporal();
    void SeleccionaPlatos();
    void TraspasaPlatos(const QString& tamano, const QString& codigo, double precio, const QString& tipoPrecio,
                        const QString& nombre, const QString& nombreMostrado);
    double CalculaCostoPlato(const QString& codigo, const QString& tamano);
    void ListPlatosProd();
    void SelecPlatProdRcta();
    // The waiter reports: a month per staff member, the closed orders of a
    // range with commission and tip, a month's tips per day and payment form.
    void CreaComisVdor();
    void TraspComisVdor();
    void CargaVentasGarzon(const QString& codigo, const QString& nombre, double comision, qint64 mesas,
                           qint64 clientes, qint64 ventas, qint64 propina, qint64 mesasDelMes);
    void CreaDetComVtaVdor();
    void TrasDetComVtaVdor();
    void CargaDetComVtaVdor(LecturaRango& orden);
    void CreaPropDoctos();
    void TrasPropDoctos(const QString& mes);
    // The stock listings, the kardex and the average purchase price.
    void ListadoArticulos();
    void TraspLstInventario(TTable& articulo);
    void CreaFisico();
    void TraspFisico(TTable& articulo);
    void InvDebajoMinimo();
    void TraspBajoMinimo(TTable& articulo, double limite, double existencia);
    void ProcesaKardex();
    void ProcesaPMPKardex();
    void CargaPMPInvIni();
    void SelPMPCompras();
    void SelPMPVentas();
    void AgregaSaldosPMP();
    // Sales and purchases of a range by category or family, and the products
    // sold inside one category and family.
    void CreaTblRubro();
    void LlenaTabla(const QString& lineas);
    void CreaCompRubro();
    void LlenaCompRubro();
    void CreaVtaRubFam();
    void FiltraVtaRubFam();
    // The product rankings: per day of the month, most sold (plain or by
    // order-screen category), sold by one waiter, most bought.
    void VentasxDia();
    void CreaArtMasVendidos(bool plano);
    void SeleArtMasVendidos(bool plano);
    void CreaVtaGarzon();
    void CargaDetalleGarzon();
    void CreaProdCompra();
    void TrasProdCompra();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Builds the table of a known key and shows its report; false for an
    // unknown key.
    bool Prepara(const QString& modo);
    std::unique_ptr<TablaTrabajo> temporal_;
    bool activada_ = false;
    // The recipe costs of a cost run, and the product whose sizes are being
    // costed (its percentages, read with its row).
    std::unique_ptr<CostosReceta> costos_;
    struct PlatoEnCurso {
        QString codigo;
        bool existe = false;
        double porc1 = 0, porc2 = 0;
    } plato_;
    QSet<QString> filasPlatos_;
    // The row counter of the closed-orders detail and the staff it named.
    qint64 contadorDetalle_ = 1;
    std::shared_ptr<EmpleadosGarzones> empleados_;
};

// Whether a selector can serve a key: one of the keys it hands to this
// preparer (dePreparador) as the preparer does, another when the form its
// destination names is registered.
bool AtiendeSelector(const QString& modo, bool dePreparador, const QString& destino);
// Whether modo is one of a selector's keys.
template <std::size_t N>
bool EsClaveDe(const QString& modo, const char* const (&claves)[N])
{
    for (const char* k : claves)
        if (modo == QLatin1String(k))
            return true;
    return false;
}
