#pragma once

#include <QtGlobal>

// The roll call's colours, as VbColor values (0x00BBGGRR; 0x800000nn a system colour),
// shared by the roll-call and the voting window.
namespace ColoriAppello {

// The pad of the state in force, and the other pad (the button face).
inline constexpr quint32 PadAttivo = 0x00C0FFC0;
inline constexpr quint32 PadSpento = 0x8000000F;

// The holder's counter: above the limit, and normal (window background and text).
inline constexpr quint32 ContatoreAvvisoSfondo = 0x000000FF;
inline constexpr quint32 ContatoreAvvisoTesto = 0x0000FFFF;
inline constexpr quint32 ContatoreSfondo = 0x80000005;
inline constexpr quint32 ContatoreTesto = 0x80000008;

// The thousandths box beside the majority sign: majority reached, and not.
inline constexpr quint32 MaggioranzaRaggiunta = 0x00FFC0C0;
inline constexpr quint32 MaggioranzaMancante = 0x000000FF;

// The line that tells what another workstation has just changed: dark red.
inline constexpr quint32 AvvisoAltrePostazioni = 0x000000C0;

} // namespace ColoriAppello
