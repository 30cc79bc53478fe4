// The counter-sale screen's layout and colours, shared by the files the
// screen is split over.
#pragma once

namespace tfhelppubcons_detail {

// The window and its regions (a 1024 x 768 touch screen).
inline constexpr int kAncho = 1023;
inline constexpr int kAlto = 732;
inline constexpr int kIzquierda = 789;                  // width of the product side
inline constexpr int kTabAncho = 74;
inline constexpr int kTabAlto = 60;
inline constexpr int kBandaAlto = 2 * kTabAlto;         // two rows of tabs in view
inline constexpr int kTileAncho = 78;
inline constexpr int kTileAlto = 75;
inline constexpr int kTileY = kBandaAlto + 2;

// Colours of the buttons (0xBBGGRR as the tables keep them).
inline constexpr int kCategoria = 12910532;
inline constexpr int kCategoriaElegida = 10461183;
inline constexpr int kMenuReposo = 14680031;
inline constexpr int kMenuElegido = 11200767;

enum Columna { ColCantidad, ColDescrip, ColTotal, ColLoaded, ColMenu };

}  // namespace tfhelppubcons_detail
