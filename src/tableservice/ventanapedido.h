// The widgets the two touch order screens (the table order and the counter
// sale) build alike: their touch buttons, their floating notices, the band of
// forty category tabs, the eighty product buttons and the eighteen tiles of
// the menus of the day. Each screen places them and names them as its own
// components are named; what a tap does is the screen's.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>

class EtiquetaPulsable;
class PanelPulsable;

// A touch button: never the dialog's default, never the focus, bold at puntos.
QPushButton* BotonPedido(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda, int puntos);

// A floating notice at lugar, hidden: a box two pixels wide on fondo around
// one centred, wrapped text in bold at puntos, margen inside the box.
QFrame* AvisoPedido(QWidget* padre, const char* nombre, const QString& texto, const QColor& fondo, int puntos,
                    const QRect& lugar, int margen);

// The forty category tabs on banda, ten to a row, each ancho x alto: a raised
// panel holding a picture scaled to it and, over the picture, a navy caption;
// a tap on any of the three calls alPulsar(n), n 1 .. 40. The screen names
// each tab's panel and picture (the captions are sCat1 .. sCat40).
struct NombresPestana {
    QString panel, foto;
};
void CreaPestanasCategoria(QFrame* banda, int ancho, int alto, const std::function<NombresPestana(int)>& nombres,
                           const std::function<void(int)>& alPulsar, QVector<PanelPulsable*>& paneles,
                           QVector<EtiquetaPulsable*>& fotos, QVector<EtiquetaPulsable*>& titulos);

// The eighty product buttons on panel (the screen places each): a raised
// panel holding a picture scaled to it (named by nombreFoto, with %1 for the
// number), the name (st1 ..) and the price tag (stTot1 .., bold, centred); a
// tap on any of them calls alPulsar(p), p 1 .. 80.
void CreaBotonesProducto(QWidget* panel, const QString& nombreFoto, const std::function<void(int)>& alPulsar,
                         QVector<PanelPulsable*>& paneles, QVector<EtiquetaPulsable*>& fotos,
                         QVector<EtiquetaPulsable*>& titulos, QVector<EtiquetaPulsable*>& precios);

// The eighteen tiles of the menus of the day on panel, six to a row, each
// alto high: the name on top (TopMD1 .., altoTitulo high, wrapped) and the
// price below (sMMD1 ..), with the menu's code hidden (lbvmMenu1 ..); a tap
// calls alPulsar(m), m 1 .. 18.
void CreaTilesMenuDia(QFrame* panel, int alto, int altoTitulo, const std::function<void(int)>& alPulsar,
                      QVector<PanelPulsable*>& tiles, QVector<EtiquetaPulsable*>& titulos,
                      QVector<EtiquetaPulsable*>& precios, QVector<QLabel*>& codigos);
