#pragma once

#include <QString>

#include <functional>

// Reads the location file again after the database-location window has rewritten it,
// and publishes the location (PercorsoDatabase, NomeDatabase, CartellaDatabase,
// PercorsoNetServer). While a recorded path is missing it shows the window again; when
// the window is left without a location file the program ends after its notice.
namespace RileggiGestioneRete {

enum class Esito { Letta, FineProgramma };

struct Richiami
{
    // Shows the database-location window modally.
    std::function<void()> mostraFinestraPercorsi;
    // The system message box with the information icon: title, text.
    std::function<void(const QString &title, const QString &text)> mostraMessaggio;
};

Esito esegui(const Richiami &richiami);

} // namespace RileggiGestioneRete
