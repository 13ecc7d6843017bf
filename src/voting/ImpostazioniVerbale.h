#pragma once

#include "RigheVerbale.h"

#include "platform/AppError.h"

#include <QString>

#include <optional>

// The minutes panel's layout settings and their file INI/StampaDefault.ini: line 1 the margin
// as typed, line 2 the line length as typed, line 3 " 1" when the owners are listed, " 0"
// when not.
namespace ImpostazioniVerbale {

// What the panel's three boxes hold.
struct Pannello
{
    QString margine = QStringLiteral("10");       // Text14 "Margine sx"
    QString lunghezzaRiga = QStringLiteral("80"); // Text15 "Lunghezza riga"
    bool specificaCondomini = true;                // Check4 "Specifica Condomini"
};

QString percorso();

// The panel as it opens: the file's lines over what the boxes held. A missing file, a
// missing line or a third line other than 0 or 1 keeps what the box held. Defaults applied.
Pannello leggi(const Pannello &attuale);

// A margin or length that reads as 0 (empty, "0", or no leading number) becomes "10" / "80".
Pannello conPredefiniti(const Pannello &pannello);

// The layout the minutes use: the texts (defaults applied first) must be whole numbers, the
// margin up to 255 and the length from 1 to 1,000; otherwise refused with a message naming
// the box.
std::optional<RigheVerbale::Impaginazione> impaginazione(const Pannello &pannello, AppError *error = nullptr);

// Writes the file (replacing it) from the panel as it stands. A failure says, for the user,
// that the settings were not kept and why.
bool scrivi(const Pannello &pannello, AppError *error = nullptr);

} // namespace ImpostazioniVerbale
