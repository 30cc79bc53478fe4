// The order being taken on the order-entry screen, without its widgets: the
// lines of the work table TempPlato (saved lines Loaded "1", new lines Loaded
// "2"), how a product, a menu of the day, a chained modifier, a component swap
// or a comment becomes a line, the quantity multiplier and the recount.
//
// Every routine works on the lines table's current line where it says "the
// selected line" (the grid keeps it on the row the user chose) and leaves the
// table on its display order, Loaded;Menu;Secuencia. Shared tables are read by
// key only (ICompuesto, ArtPubs, IMenuDia, DetMenuDia by FindKey; the table's
// Comanda rows by their key range).
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

class TTable;

struct TotalesPedido {
    int lineas = 0;
    double total = 0;       // every line's Precio x Cantidad + DifereCam
    double promocion = 0;   // the part of the total of promotion and happy-hour lines
    double difereCam = 0;   // menu-swap differences alone
};

class PedidoMesa {
public:
    explicit PedidoMesa(TTable& lineas);

    TTable& Lineas() { return t_; }

    // ---- state of the screen ------------------------------------------
    int iMenuCambio = 1;                 // quantity step of the next line
    int iCantCambio = 0;                 // swaps of the menu being changed
    QString sConcatenaMenu = QStringLiteral("0");   // "1" while a swap is under way
    double iTomaValCambio = 0;           // list price of the component being swapped
    QString sSelOperacion = QStringLiteral("x");
    int iPresBtnCamMenu = 0;             // 1 while the automatic swap runs
    int ComponentesPendientes = 0;       // components still to be replaced (0 or 1)
    QString MenuEnCambio;                // menu of the component being swapped

    // The clock of the happy hour and of the lines' Hora; the current time
    // unless a test sets it.
    std::function<QDateTime()> Reloj;
    // The size picker: called with Parametro29 .. Parametro31 and Parametro12,
    // Parametro23 set, ListaPrecio "N" and Parametro25 empty; it leaves the
    // chosen level in ListaPrecio and the price in Parametro25. Without it, or
    // when it leaves ListaPrecio without a level, no line is added.
    std::function<void(const QString& nombre)> EligePrecio;
    // A product missing from the recipes still becomes a line (price 0, no
    // printer) after the warning; otherwise it adds nothing.
    bool AgregaSinProducto = false;
    // Asked before a line the multiplier changes (the lines table stands on
    // it) gains that many units; false keeps the line as it is.
    std::function<bool(double ganancia)> AlMultiplicar;
    // Told the totals after every recount.
    std::function<void(const TotalesPedido&)> AlRecontar;

    // The showing of the screen: chaining off, no swap, steps of 1.
    void ReiniciaEstado();

    // ---- lines --------------------------------------------------------
    // Empties the lines table and loads the table's saved lines (Comanda,
    // Salon;Numero), each with its Secuencia plus 10 and Loaded "1".
    void CargaConsumoMesa(const QString& salon, const QString& mesa);
    // Counts and totals the lines; Parametro25 := the total.
    TotalesPedido SumaComanda();
    // The highest Secuencia of the lines table; 0 when empty.
    qint64 SecuenciaMaxima();
    // Empties the lines table; the swap counters start again.
    void Vacia();

    // ---- products -----------------------------------------------------
    // The ArtPubs tile of a category; false when there is none.
    struct Boton {
        QString codigo, nombre, asigna0;
    };
    static bool BuscaBoton(int categoria, int panel, Boton& boton);
    // False when the product keeps a counted stock and has less than one unit.
    static bool ProductoDisponible(const QString& codigo);
    // The name of a chained modifier: "  (" + mode + ") " + 25 of the name.
    static QString NombreEncadenado(const QString& nombre);

    // Turns a product into a priced line (merged into an equal new line, or
    // apart); true when a line was written. sAsigna0 "1": sold at price 0.
    bool CargaProducto(const QString& sCodigo, const QString& sCodOrig, const QString& sNombre,
                       const QString& sAsigna0);

    // ---- menus of the day ---------------------------------------------
    void CargaMenuDia(const QString& menu, double cantidad);
    void CargaProdMenu(const QString& codigo, double cantidad, double precio, const QString& cambio,
                       const QString& imprime, const QString& cabecera, const QString& menu,
                       const QString& descripcion);

    // ---- the selected line ----------------------------------------------
    bool HayLineas();
    QString Campo(const QString& nombre);
    // The selected line is a menu component (Menu "1", CabMenu "0") entered on
    // this screen, the only kind a swap takes.
    bool EsComponenteNuevo();
    // Starts a swap on the selected component: its units go to a "(-)" line
    // that waits for the replacement product. False when refused (the third
    // swap of one menu, or a line that is not a new component).
    bool CambiaMenu();
    // A swap given up: the next line steps by 1 and no swap is under way.
    void AnulaCambio();

    // ---- the automatic swap ("Cambio automatico") -------------------------
    // The component it looks for ("M" + CamProd1) and the product that
    // replaces it (CamProd2), read afresh from PGenerales.
    struct CambioAutomatico {
        QString buscado, reemplazo;
    };
    static CambioAutomatico ProductosCambioAutomatico();
    // The replacement's button: its panel and its category; false when the
    // product has none.
    static bool BotonDeReemplazo(const QString& reemplazo, int& panel, int& categoria);
    // iPresBtnCamMenu is 1 while it lives; on leaving, however the swap
    // ended, no swap is under way.
    class EnCambioAutomatico {
    public:
        explicit EnCambioAutomatico(PedidoMesa& pedido);
        ~EnCambioAutomatico();
        EnCambioAutomatico(const EnCambioAutomatico&) = delete;
        EnCambioAutomatico& operator=(const EnCambioAutomatico&) = delete;

    private:
        PedidoMesa& p_;
    };
    // Chaining: the selected new line stops merging and shows the mode.
    void MarcaEncadenamiento();
    // Multiplies the selected new line (a menu line: with the rest of its
    // menu) by n; n below 1 counts as 1. Saved lines do not change.
    void Multiplica(int n);
    // A comment for the selected line (destino "1": a comment line under it)
    // or for the whole order (any other: kept on the line as its message).
    void AgregaComentario(const QString& comentario, const QString& destino);

private:
    QDateTime Ahora() const { return Reloj ? Reloj() : QDateTime::currentDateTime(); }
    void Recuenta();
    void IndiceVista();
    QString ParametroGeneral(const QString& campo);

    TTable& t_;
    QHash<QString, int> cambiosMenu_;   // swaps started per menu code
};
