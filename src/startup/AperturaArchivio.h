#pragma once

#include "platform/AppError.h"
#include "PosizioneArchivio.h"

#include <QString>

#include <functional>
#include <optional>

// Finds the operating database through the location file and opens the one shared
// connection, asking for the password when the setting's is refused.
// Every question and notice goes through the callbacks, so that the sequence runs the
// same with the real dialogs and in tests.
class AperturaArchivio
{
public:
    enum class Esito { Aperto, FineProgramma };

    struct Richiami
    {
        // The masked password prompt; nullopt when cancelled.
        std::function<std::optional<QString>()> chiediPassword;
        // A system message box: title, text, critical (true) or information icon.
        std::function<void(const QString &title, const QString &text, bool critical)> mostraMessaggio;
        // Shows the database-location window modally (it may rewrite the location file).
        // Returns false when there is no way to choose a database.
        std::function<bool()> mostraFinestraPosizione;
        // Another workstation holds the lock: true to try again, false (or unset) to end.
        std::function<bool(const AppError &error)> chiediRiprovaOccupato;
    };

    explicit AperturaArchivio(Richiami callbacks);

    // The database loop run at start-up and after a compaction.
    Esito ApriDatabase();
    // Opens the shared connection on a file, unless one is open already. A file that
    // cannot serve the program (SchemaCheck) ends the program with "Database non valido"
    // and is left as it is.
    Esito ConnettiDatabase(const QString &percorso);

    const PosizioneArchivio::Posizione &posizione() const { return m_posizione; }

private:
    bool scriviFilePosizionePredefinito(AppError *error);
    std::optional<QString> creaPrimoDatabase(AppError *error);
    Esito fallisci(const AppError &error);
    void pubblicaPosizione();

    Richiami m_richiami;
    PosizioneArchivio::Posizione m_posizione;
};
