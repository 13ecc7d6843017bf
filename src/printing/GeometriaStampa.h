#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// The geometry of a picture printed on a sheet: the print rectangle in whole millimetres
// (left and top margin, width and height), its limits, centring, proportions, scale, the
// out-of-sheet test, the shrinking to the sheet and the conversions to device and preview
// pixels. Ratios are single precision; every value made whole is rounded to the nearest
// whole number, halves to the even one (98.5 gives 98, 55.5 gives 56).
namespace GeometriaStampa {

inline constexpr int DimensioneMinima = 1;
inline constexpr int DimensioneMassima = 2000;
inline constexpr int MargineMinimo = -2000;
inline constexpr int MargineMassimo = 2000;

struct RettangoloMm
{
    int x = 0;         // left margin
    int y = 0;         // top margin
    int larghezza = 0; // printed width
    int altezza = 0;   // printed height

    bool operator==(const RettangoloMm &) const = default;
};

// Nearest whole number, halves to even.
int arrotonda(double valore);

// The width and height boxes keep 1..2000, the margin boxes -2000..2000.
int limitaDimensione(double valore);
int limitaMargine(double valore);

// The margin that centres a printed size on a sheet side.
int margineCentrato(int foglio, int stampa);

// True while the picture reaches outside the sheet: past its right or bottom edge, or a
// margin below 0. A sheet that could not be measured (a side of 0 or less) holds nothing.
bool fuoriFoglio(const QSize &foglio, const RettangoloMm &r);

// With the proportions kept: the height that goes with a width, and the width that goes
// with a height (proporzione is width over height), inside the box limits.
int altezzaProporzionata(int larghezza, float proporzione);
int larghezzaProporzionata(int altezza, float proporzione);

// The proportion of a picture (width over height); 0 for a picture with no size.
float proporzioneImmagine(const QSize &immagine);

// The largest rectangle of the proportion inside the one asked, centred in it: a window
// printed on the whole sheet keeps its own shape. The rectangle asked as it is for a
// proportion of 0 or less, or when it has no size.
RettangoloMm rettangoloProporzionato(const RettangoloMm &chiesto, float proporzione);

// "M a x": the largest picture on the sheet, with or without the proportions; unless the
// picture is centred, a margin that would push it off the sheet is pulled back.
RettangoloMm usaTuttoIlFoglio(const QSize &foglio, RettangoloMm r, float proporzione,
                              bool mantieniProporzioni, bool alCentro);

// The scale 1 : N: the object's real width per printed millimetre.
double scala(float larghezzaReale, int larghezzaStampa);

// The printed width and height for the scale 1 : n: the width is at most 2000 and the
// height, from the proportion, too (the width then follows the capped height). Nothing
// for a scale of 0 or less.
std::optional<QSize> dimensioniDaScala(float larghezzaReale, double n, float proporzione);

// True when the rectangle reaches past the right or bottom edge of the sheet (the check
// made before printing).
bool superaIlFoglio(const RettangoloMm &r, const QSize &foglio);

// The rectangle shrunk to the sheet: first all four values by sheet width / (x + width)
// when it is too wide, then, with the new values, by sheet height / (y + height) when it
// is too high. Margins shrink with the sizes.
RettangoloMm riduciAlFoglio(RettangoloMm r, const QSize &foglio);

// The rectangle in the device pixels of a printable area measured as foglioMm and
// foglioPixel. Empty for a sheet with a side of 0 or less.
QRect inPixelDispositivo(const RettangoloMm &r, const QSize &foglioMm, const QSize &foglioPixel);

// The rectangle in the preview: the preview box (anteprima, pixels) stands for the sheet.
QRect rettangoloAnteprima(const RettangoloMm &r, const QSize &foglio, const QSize &anteprima);

// The preview box of a sheet: its longer side latoLungo pixels, the other in proportion;
// a square sheet gives a square.
QSize dimensioneAnteprima(const QSize &foglio, int latoLungo);

// The sheet in the enlarged preview: as wide as the area allows, or, when that would be
// too high, as high as it allows with the width in proportion.
QSize dimensioneFoglioIngrandito(int larghezzaDisponibile, int altezzaDisponibile, const QSize &foglio);

// A sheet that can be drawn and printed on: both sides above 0.
bool foglioMisurabile(const QSize &foglio);

} // namespace GeometriaStampa
