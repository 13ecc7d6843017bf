// The roll-call windows on a file another workstation holds beyond the wait: the values the
// user typed are asked about, named, and stored once or dropped.

#include "FinestraAppello.h"

#include "RiprovaSulFileOccupato.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/widgets/NameComboBox.h"

#include <QSignalBlocker>

bool FinestraAppello::comandoSulCorrente(const QString &procedura)
{
    if (rifiutatoPerAltrePostazioni())
        return false;
    lasciaCondomino(procedura);
    return true;
}

bool FinestraAppello::lasciaCondomino(const QString &procedura)
{
    prendiDigitato();
    lasciaDigitatoNonPreso();
    Recordset *rs = DatPrimaryRs();
    // Named as typed: once the binder has handed them to the row, the boxes no longer tell them.
    const QStringList digitati = digitatiNelLegame();
    if (!rs || !rs->hasCurrent() || !legameCampi() || digitati.isEmpty())
        return true;
    using Esito = RiprovaSulFileOccupato::Esito;
    using Risposta = RiprovaSulFileOccupato::Risposta;
    const Esito esito = RiprovaSulFileOccupato::prova(
        [this](AppError *e) { return legameCampi()->save(e); },
        // Any other failure (a date the field cannot hold) is met by the move or the write that
        // follows, and logged there.
        [&](const AppError &e) {
            if (Connection::isBusy(e))
                registraErrore(procedura, e);
        },
        [&](const AppError &e) {
            return riprovaDigitati(digitati, QStringLiteral("Dati non registrati"), e,
                                   [this] { DatPrimaryRs()->cancelUpdate(); })
                       ? Risposta::Riprova
                       : Risposta::Annullato;
        });
    return esito != Esito::Fallito;
}

bool FinestraAppello::riprovaDigitati(const QStringList &digitati, const QString &titolo, const AppError &errore,
                                      const std::function<void()> &mostraIlFile)
{
    // Never while the window holds the file: other workstations would wait on the question.
    if (!m_digitati.attesa().tenuto() && RiprovaSulFileOccupato::chiedi(this, digitati, errore))
        return true;
    // The box shows the file while the user reads why, and what, was not stored.
    mostraIlFile();
    mostraErrore(titolo, {errore.number, errore.description + QLatin1Char(' ')
                                             + ModificheAltrui::nonRegistrato({.comando = false, .digitati = digitati})});
    return false;
}

bool FinestraAppello::riprovaDigitato(Casella casella, const QString &testo, const AppError &errore)
{
    // The chooser, emptied for the next choice, shows the name while it is asked about.
    const bool scelta = casella == Casella::SceltaDelegato;
    if (scelta) {
        const QSignalBlocker blocca(m_combo2);
        m_combo2->setEditText(testo);
    }
    const bool riprova = riprovaDigitati({ValoriDigitati::descrizione(casella, testo)},
                                         ValoriDigitati::titoloNonRegistrato(casella), errore,
                                         [this, casella] { mostraCasella(casella); });
    if (riprova && scelta)
        svuotaSceltaDelegato();
    return riprova;
}

PassiAppello::FileOccupato FinestraAppello::fileOccupato(const AppError &errore)
{
    // Only a typed value's store asks; a click tells the failure as it did.
    const std::optional<ValoriDigitati::InCorso> &digitato = m_digitati.inCorso();
    if (!digitato)
        return FileOccupato::Riporta;
    return riprovaDigitato(digitato->casella, digitato->testo, errore) ? FileOccupato::Riprova : FileOccupato::Annullato;
}
