// The counter-sale screen's product side: the category tabs, the product
// tiles of a category with their pictures and prices, the menus of the day
// and the arrows that page the tab band.
#include "directsale/tfhelppubcons.h"
#include "directsale/tfhelppubcons_detalle.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/sesion.h"
#include "core/texto.h"
#include "platform/colores.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/vistapedido.h"

#include <QFile>

// Fills the 40 tabs from the general settings, refreshed first so that changed captions and
// pictures show. Field names count from 1 and the widget arrays from 0, so tab 1 reads Categ1 and
// uses index 0.
void TFHelpPubCons::CargaCategoria()
{
    using namespace tfhelppubcons_detail;
    TTable& pg = Dt1->TPGenerales;
    pg.Refresh();
    for (int n = 1; n <= 40; ++n) {
        const QString titulo = pg.FieldByName(QStringLiteral("Categ%1").arg(n)).AsString().trimmed();
        EtiquetaPulsable* boton = sPB[n - 1];
        EtiquetaPulsable* texto = sCat[n - 1];
        if (VistaIconos == u"1") {
            // The picture with the caption as a strip at its foot.
            const QString archivo = RutaArchivoDatos(pg.FieldByName(QStringLiteral("PathJPG%1").arg(n)).AsString());
            boton->clear();
            QPixmap imagen;
            if (!archivo.isEmpty() && QFile::exists(archivo))
                imagen = LeeImagenArchivo(archivo);
            // An empty path, an absent file and an unreadable one all end here with a null image.
            // The caption then goes on the button itself, and the separate label is hidden so that
            // the text does not appear twice.
            if (imagen.isNull()) {
                boton->setText(titulo);
                boton->setFont(LetraPedido(boton, 8, true));
                AjustaLetraEtiqueta(boton, 8);
                texto->hide();
            } else {
                boton->setPixmap(imagen.scaled(boton->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
                texto->setText(titulo);
                texto->setGeometry(2, kTabAlto - 20, kTabAncho - 5, 16);
                texto->setStyleSheet(QStringLiteral("color: navy; background-color: rgba(255,255,255,200);"));
                AjustaLetraEtiqueta(texto, 8);
                texto->show();
            }
        } else {
            texto->setGeometry(2, 1, kTabAncho - 5, kTabAlto - 4);
            texto->setStyleSheet(QStringLiteral("color: navy;"));
            texto->setText(titulo);
            AjustaLetraEtiqueta(texto, 8);
            texto->show();
        }
    }
}

void TFHelpPubCons::sPBClick(int n)
{
    // CambiaBotonMenu indexes PnPest with CategoriaActual - 1, so a number outside 1 to 40 must
    // not be stored.
    if (n < 1 || n > 40)
        return;
    CategoriaActual = n;
    CambiaBotonMenu();
}

void TFHelpPubCons::DesactivaPn()
{
    for (int i = 0; i < 40; ++i)
        PintaFondo(PnPest[i], ColorBgr(tfhelppubcons_detail::kCategoria));
}

// Clears before it fills: the tabs return to the resting colour before one is highlighted, and the
// tiles are emptied because CargaBotonPanel touches only those that have a product.
void TFHelpPubCons::CambiaBotonMenu()
{
    DesactivaPn();
    PintaFondo(PnPest[CategoriaActual - 1], ColorBgr(tfhelppubcons_detail::kCategoriaElegida));
    LimpiaPaneles();
    CargaBotonPanel(CategoriaActual);
}

void TFHelpPubCons::LimpiaPaneles() { LimpiaBotonesProducto(spT, st, stTot, PnT); }

void TFHelpPubCons::CargaBotonPanel(int categoria)
{
    using namespace tfhelppubcons_detail;
    const QVector<BotonCategoria> botones = BotonesDeCategoria(Dt1->TArtPubs, categoria);
    TTable& p = Dt1->TCompuesto;
    p.SetIndexFieldNames(QStringLiteral("Codigo"));
    for (const BotonCategoria& b : botones) {
        // Panels count from 1 to 80; anything else would index past the tile arrays.
        if (b.panel < 1 || b.panel > 80)
            continue;
        const int i = b.panel - 1;
        QColor fondo = CaraBotonPedido();
        // FindKey searches on the Codigo index set above the loop. A product without a match keeps
        // the default button face.
        if (p.FindKey({b.codigo}))
            fondo = ColorDeNombre(p.FieldByName(QStringLiteral("ColorBtn")).AsString(), fondo);
        PintaFondo(PnT[i], fondo);
        const QString& archivo = b.imagen;
        if (archivo.isEmpty()) {
            // This test precedes the VistaFotos one, so an absent file gives the error picture
            // even when photos are switched off.
            BuscaSubTitulo(false, b.panel, b.codigo, b.nombre, b.asigna0);
        } else if (!QFile::exists(archivo)) {
            // A missing picture file shows the error picture and no texts.
            spT[i]->setPixmap(imError->pixmap());
            spT[i]->show();
        } else if (VistaFotos == u"1") {
            const QPixmap imagen = LeeImagenArchivo(archivo);
            if (imagen.isNull())
                continue;   // not a picture: an empty button
            spT[i]->setPixmap(imagen);
            spT[i]->show();
            BuscaSubTitulo(true, b.panel, b.codigo, b.nombre, b.asigna0);
        } else {
            BuscaSubTitulo(false, b.panel, b.codigo, b.nombre, b.asigna0);
        }
    }
}

// Takes the 1-based tile number. The strip starts at kTileAlto - 33 and is 17 high, so it ends at
// kTileAlto - 16, exactly where the constructor places the price label.
void TFHelpPubCons::BuscaSubTitulo(bool foto, int n, const QString& codigo, const QString& nombre,
                                   const QString& asigna0)
{
    using namespace tfhelppubcons_detail;
    // Over a picture, a strip at the picture's foot, just above the price.
    RotulaBotonProducto(st[n - 1], stTot[n - 1], codigo, nombre, asigna0, foto,
                        QRect(1, kTileAlto - 33, kTileAncho - 4, 17), QRect(2, 2, kTileAncho - 6, kTileAlto - 19));
}

// Hands over the tile's number as text, not a product code.
void TFHelpPubCons::spTClick(int n) { CargaComanda(QString::number(n), 1); }

void TFHelpPubCons::CargaPrecioMenu()
{
    for (const MenuDelDia& m : MenusDelDia()) {
        // The tile number is used unchecked, so it must lie within 1 to 18. The menu code kept in
        // lbvmMenu is what spMenuClick reads later.
        TopMD[m.tile - 1]->setText(m.nombre.left(15));
        sMMD[m.tile - 1]->setText(FormateaMiles(TextoNumero(m.precio)));
        lbvmMenu[m.tile - 1]->setText(m.codigo);
    }
}

// Compares numbers as text: with sPincho "3" only tile 3 gets the chosen colour, and with a value
// that matches no tile they all rest.
void TFHelpPubCons::ActivaMenus()
{
    using namespace tfhelppubcons_detail;
    for (int m = 1; m <= 18; ++m)
        PintaFondo(vmMenu[m - 1], ColorBgr(QString::number(m) == sPincho ? kMenuElegido : kMenuReposo));
}

void TFHelpPubCons::spMenuClick(int m)
{
    if (m < 1 || m > 18)
        return;
    // Must be set before ActivaMenus, which reads it to pick the highlighted tile.
    sPincho = QString::number(m);
    ActivaMenus();
    CargaMenuDia(lbvmMenu[m - 1]->text(), 1);
}

void TFHelpPubCons::btVerMenuClick()
{
    ActivaMenus();
    PnSalon->show();
    // Sibling widgets created later lie above the panel, so showing it alone could leave it partly
    // covered.
    PnSalon->raise();
}

void TFHelpPubCons::btAbanMenuClick() { PnSalon->hide(); }

void TFHelpPubCons::SubeBajaPnel(int paso)
{
    // A step of 5 gives 56 / 5 + 1 = 12 moves, 60 pixels in all. A positive step moves the band
    // up, a negative one down; zero would divide by zero.
    const int veces = 56 / std::abs(paso) + 1;
    for (int i = 0; i < veces; ++i) {
        PnCateg->move(0, PnCateg->y() - paso);
        // Draws at once; update() would wait for the event loop, and only the last position would
        // be seen.
        PnCateg->repaint();
    }
}

void TFHelpPubCons::FlechaDClick()
{
    if (filaBanda_ == 0) {
        SubeBajaPnel(5);
        SubeBajaPnel(5);
        // The two slides cover 120 pixels whatever the band's height, so the final position is set
        // exactly.
        PnCateg->move(0, -tfhelppubcons_detail::kBandaAlto);
        filaBanda_ = 1;
    }
    // Runs even when the lower half is already in view, so the arrow then just returns to tab 21.
    sPBClick(21);
}

void TFHelpPubCons::FlechaTClick()
{
    // Mirror of FlechaDClick: it slides only from the lower half, then selects tab 1 in either
    // case.
    if (filaBanda_ == 1) {
        SubeBajaPnel(-5);
        SubeBajaPnel(-5);
        PnCateg->move(0, 0);
        filaBanda_ = 0;
    }
    sPBClick(1);
}
