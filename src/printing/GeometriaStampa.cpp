/*
 * Computes the print rectangle in whole millimetres and converts it to device and preview pixels.
 * Sizes pass through limitaDimensione and margins through limitaMargine, so values stay inside the
 * dialog boxes' ranges. Proportions are width over height, and a proportion of 0 or less makes the
 * proportional helpers fall back to the size given. The dialog's results feed superaIlFoglio and
 * riduciAlFoglio before inPixelDispositivo maps the result onto the printable area.
 */
#include "GeometriaStampa.h"

#include <cmath>

namespace GeometriaStampa {

int arrotonda(double valore)
{
    // The default rounding mode rounds halves to the even number.
    return int(std::nearbyint(valore));
}

int limitaDimensione(double valore)
{
    // The range is checked on the raw value, so 0.4 becomes 1 and 2000.6 becomes 2000; only values
    // in range are rounded.
    if (valore < DimensioneMinima)
        return DimensioneMinima;
    if (valore > DimensioneMassima)
        return DimensioneMassima;
    return arrotonda(valore);
}

int limitaMargine(double valore)
{
    if (valore < MargineMinimo)
        return MargineMinimo;
    if (valore > MargineMassimo)
        return MargineMassimo;
    return arrotonda(valore);
}

int margineCentrato(int foglio, int stampa)
{
    // A sheet of 297 with a print of 200 leaves 97, and the half, 48.5, rounds to 48; a print
    // larger than the sheet gives a negative margin.
    return limitaMargine(arrotonda((foglio - stampa) / 2.0));
}

bool foglioMisurabile(const QSize &foglio)
{
    return foglio.width() > 0 && foglio.height() > 0;
}

bool fuoriFoglio(const QSize &foglio, const RettangoloMm &r)
{
    return foglio.height() < r.y + r.altezza || foglio.width() < r.x + r.larghezza || r.x < 0 || r.y < 0;
}

int altezzaProporzionata(int larghezza, float proporzione)
{
    // The negated test also catches NaN, so an unusable proportion keeps the height equal to the
    // clamped width.
    if (!(proporzione > 0.0f))
        return limitaDimensione(larghezza);
    // A width of 200 with a proportion of 1.5 gives 133.33, so the height is 133.
    return limitaDimensione(float(larghezza) / proporzione);
}

int larghezzaProporzionata(int altezza, float proporzione)
{
    if (!(proporzione > 0.0f))
        return limitaDimensione(altezza);
    return limitaDimensione(proporzione * float(altezza));
}

float proporzioneImmagine(const QSize &immagine)
{
    if (immagine.width() <= 0 || immagine.height() <= 0)
        return 0.0f;
    return float(immagine.width()) / float(immagine.height());
}

RettangoloMm rettangoloProporzionato(const RettangoloMm &chiesto, float proporzione)
{
    if (!(proporzione > 0.0f) || chiesto.larghezza <= 0 || chiesto.altezza <= 0)
        return chiesto;
    RettangoloMm r = chiesto;
    // If the asked rectangle is wider than the proportion, the height is kept and the width
    // shrinks; otherwise the width is kept. For example, asking for 10,10,190,277 with proportion
    // 2 keeps width 190 and gives height 95, and the top margin becomes 10 + 91 = 101.
    if (float(chiesto.larghezza) / float(chiesto.altezza) > proporzione)
        r.larghezza = larghezzaProporzionata(chiesto.altezza, proporzione);
    else
        r.altezza = altezzaProporzionata(chiesto.larghezza, proporzione);
    r.x = limitaMargine(chiesto.x + margineCentrato(chiesto.larghezza, r.larghezza));
    r.y = limitaMargine(chiesto.y + margineCentrato(chiesto.altezza, r.altezza));
    return r;
}

RettangoloMm usaTuttoIlFoglio(const QSize &foglio, RettangoloMm r, float proporzione,
                              bool mantieniProporzioni, bool alCentro)
{
    const int lf = foglio.width();
    const int af = foglio.height();
    if (mantieniProporzioni) {
        const float rapportoFoglio = af != 0 ? float(lf) / float(af) : 0.0f;
        const float rapportoStampa = r.altezza != 0 ? float(r.larghezza) / float(r.altezza) : 0.0f;
        // The branch is chosen by comparing the sheet's shape with the rectangle's current shape,
        // not with proporzione. For example, a 210x297 sheet (0.707) against a 100x50 rectangle
        // (2) takes the width side, giving 210 wide, 210/proporzione high, and x 0.
        if (rapportoFoglio > rapportoStampa) {
            r.altezza = limitaDimensione(af);
            r.larghezza = larghezzaProporzionata(r.altezza, proporzione);
            r.y = 0;
        } else {
            r.larghezza = limitaDimensione(lf);
            r.altezza = altezzaProporzionata(r.larghezza, proporzione);
            r.x = 0;
        }
    } else {
        r.larghezza = limitaDimensione(lf);
        r.altezza = limitaDimensione(af);
    }
    // When the picture is centred, the margins are left to the caller. Otherwise a margin is
    // pulled back only on the side that runs past the sheet: with a width of 210 on a 210 sheet,
    // any positive x becomes 0.
    if (!alCentro) {
        if (r.x + r.larghezza > lf)
            r.x = limitaMargine(lf - r.larghezza);
        if (r.y + r.altezza > af)
            r.y = limitaMargine(af - r.altezza);
    }
    return r;
}

double scala(float larghezzaReale, int larghezzaStampa)
{
    // For example, 3000 twips printed 150 mm wide gives a scale of 20; a print width of 0 gives 0
    // rather than a division.
    return larghezzaStampa != 0 ? double(larghezzaReale / float(larghezzaStampa)) : 0.0;
}

std::optional<QSize> dimensioniDaScala(float larghezzaReale, double n, float proporzione)
{
    if (!(n > 0.0) || !(proporzione > 0.0f))
        return std::nullopt;
    float w = float(larghezzaReale / n);
    // The width is capped before the height is derived. Real width 3000 at n 1 gives 3000, capped
    // to 2000; with proportion 0.5 the height would be 4000, so it becomes 2000 and the width
    // falls to 1000.
    if (w > DimensioneMassima)
        w = DimensioneMassima;
    float h = w / proporzione;
    if (h > DimensioneMassima) {
        h = DimensioneMassima;
        w = proporzione * DimensioneMassima;
    }
    return QSize(limitaDimensione(w), limitaDimensione(h));
}

bool superaIlFoglio(const RettangoloMm &r, const QSize &foglio)
{
    return r.x + r.larghezza > foglio.width() || r.y + r.altezza > foglio.height();
}

namespace {

RettangoloMm moltiplica(const RettangoloMm &r, float k)
{
    return RettangoloMm{arrotonda(k * float(r.x)), arrotonda(k * float(r.y)), arrotonda(k * float(r.larghezza)),
                        arrotonda(k * float(r.altezza))};
}

} // namespace

RettangoloMm riduciAlFoglio(RettangoloMm r, const QSize &foglio)
{
    // The "> 0" test keeps the factor away from a division by zero or by a negative extent. For
    // example, on a 210 sheet, 20,0,250,100 reaches 270, so k = 210/270 and the rectangle becomes
    // 16,0,194,78.
    if (r.x + r.larghezza > foglio.width() && r.x + r.larghezza > 0)
        r = moltiplica(r, float(foglio.width()) / float(r.x + r.larghezza));
    // The height check runs on the values already shrunk by width, so a second shrink happens only
    // when the first one did not bring the bottom edge inside.
    if (r.y + r.altezza > foglio.height() && r.y + r.altezza > 0)
        r = moltiplica(r, float(foglio.height()) / float(r.y + r.altezza));
    return r;
}

QRect inPixelDispositivo(const RettangoloMm &r, const QSize &foglioMm, const QSize &foglioPixel)
{
    if (!foglioMisurabile(foglioMm))
        return QRect();
    // Each axis has its own factor, since the printable area's pixel density can differ across and
    // down: 4800 px over 200 mm gives 24, so x 10 becomes 240.
    const float kx = float(foglioPixel.width()) / float(foglioMm.width());
    const float ky = float(foglioPixel.height()) / float(foglioMm.height());
    return QRect(arrotonda(kx * float(r.x)), arrotonda(ky * float(r.y)), arrotonda(kx * float(r.larghezza)),
                 arrotonda(ky * float(r.altezza)));
}

QRect rettangoloAnteprima(const RettangoloMm &r, const QSize &foglio, const QSize &anteprima)
{
    if (!foglioMisurabile(foglio))
        return QRect();
    const float kx = float(anteprima.width()) / float(foglio.width());
    const float ky = float(anteprima.height()) / float(foglio.height());
    return QRect(arrotonda(kx * float(r.x)), arrotonda(ky * float(r.y)), arrotonda(kx * float(r.larghezza)),
                 arrotonda(ky * float(r.altezza)));
}

QSize dimensioneAnteprima(const QSize &foglio, int latoLungo)
{
    // An unmeasured sheet gives a square, which also avoids dividing by a zero height.
    if (!foglioMisurabile(foglio))
        return QSize(latoLungo, latoLungo);
    const float rapporto = float(foglio.width()) / float(foglio.height());
    // For a 210x297 sheet with latoLungo 300, the ratio is 0.707, so the box is 212x300; a square
    // sheet takes the second branch with a ratio of 1.
    if (foglio.width() > foglio.height())
        return QSize(latoLungo, arrotonda(float(latoLungo) / rapporto));
    return QSize(arrotonda(float(latoLungo) * rapporto), latoLungo);
}

QSize dimensioneFoglioIngrandito(int larghezzaDisponibile, int altezzaDisponibile, const QSize &foglio)
{
    if (!foglioMisurabile(foglio))
        return QSize(larghezzaDisponibile, altezzaDisponibile);
    const float rapporto = float(foglio.width()) / float(foglio.height());
    int w = larghezzaDisponibile;
    int h = arrotonda(float(larghezzaDisponibile) / rapporto);
    // For an 800x600 area and a 210x297 sheet, width 800 would need height 1131, so the height is
    // 600 and the width 424.
    if (h > altezzaDisponibile) {
        h = altezzaDisponibile;
        w = arrotonda(rapporto * float(altezzaDisponibile));
    }
    return QSize(w, h);
}

} // namespace GeometriaStampa
