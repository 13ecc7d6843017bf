#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

// What a window adds to the roll call's presence operations. The roll-call window fills
// the recount and the question; the voting window also opens and closes its vote boxes
// and its candidate frame at the steps below. Every step does nothing unless overridden.
class PassiAppello
{
public:
    virtual ~PassiAppello() = default;

    // The attendance recount, where the roll call recounts after a change. After a
    // presence choice that changes the owner's row it runs inside the transaction that
    // stores the row (one write to the file for both): it must not begin a transaction of
    // its own. A choice the row already holds begins no write and recounts outside one.
    virtual void riconta() {}
    // The question for a holder maximum, proposing a value: the typed answer, or none
    // for Cancel.
    virtual std::optional<QString> chiediMassimo(int proposta)
    {
        Q_UNUSED(proposta);
        return std::nullopt;
    }
    // A failure already written to the window's error log, for the window to show.
    virtual void erroreRiportato(const QString &procedura, const AppError &errore)
    {
        Q_UNUSED(procedura);
        Q_UNUSED(errore);
    }

    // What a user's presence command does when its write cannot begin because another
    // workstation holds the file beyond the connection's wait (the failure already logged).
    // Asked with no write of the window open and nothing of the command stored.
    enum class FileOccupato {
        Riporta,  // given up, the failure shown through erroreRiportato
        Riprova,  // the write begun again
        Annullato // given up, the window having told the user
    };
    virtual FileOccupato fileOccupato(const AppError &errore)
    {
        Q_UNUSED(errore);
        return FileOccupato::Riporta;
    }

    // Inside a user's presence command, before it stores anything: whether the current owner's
    // presence, proxy and holder are still those the window showed (another workstation may
    // have changed them). None, with *errore, when the file could not be read.
    virtual std::optional<bool> correnteComeMostrato(AppError *errore)
    {
        Q_UNUSED(errore);
        return true;
    }
    // A user's presence command given up because the owner differed, once its write is let go:
    // the window shows the file and says why.
    virtual void correnteCambiato() {}

    // After a presence choice stored the row, before the recount; partecipa: the owner is
    // present or represented.
    virtual void dopoRilettura(bool partecipa) { Q_UNUSED(partecipa); }
    // The last step of a presence choice.
    virtual void dopoOpzione(bool partecipa) { Q_UNUSED(partecipa); }
    // After an owner was marked absent.
    virtual void dopoAssenza(bool partecipa) { Q_UNUSED(partecipa); }
    // When the current owner's state is shown (after a move or a search), before the
    // option is chosen; haCorrente false when no owner is current.
    virtual void statoMostrato(bool haCorrente, bool partecipa)
    {
        Q_UNUSED(haCorrente);
        Q_UNUSED(partecipa);
    }
};
