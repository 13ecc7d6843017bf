#pragma once

#include "ConteggioVoti.h"

#include "platform/AppError.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;
class ModificaVerbale;

// Restores the roll call and the votes of a condominium's units from a point's stored minutes:
// a snapshot of the present or represented units first (INI/RecordsetOriginale.txt), then,
// in one write, every unit cleared (presence, proxy, holder, votes, unanimity,
// postponement; the assembly's date as DATAPRESENZA) and set again from the minutes' lists.
// A holder's stored name that the minutes give back as they name him stays as it is spelt
// (the minutes cut it, and older ones could not hold every letter: LetturaVerbale::delegatoRiletto);
// otherwise the minutes' name is stored, unless it holds U+FFFD (a byte the file could not
// decode) or differs from the stored holder only where it holds "?" (a letter an editor's
// code page could not carry, whichever letter the stored name has there): then the stored
// holder stays. A unit is set only from lines that name it as stored now
// (LetturaVerbale::nominaUnita): a unit whose id the minutes give to another owner is left
// cleared. The choices by candidate and the arrival times stay.
namespace RipristinoVotazione {

// "La procedura ripristina le astanze ..." and "Ripristino votazioni".
QString domanda();
QString titolo();

// The refusal of minutes that name no unit of the condominium, and the notice after a restore
// that skipped ids: "... (id: 8, 999)." for ids of no unit of the condominium, then, on a line
// of its own, the same for ids whose unit the minutes name otherwise, and on a third the
// represented units that kept their stored holder, the minutes' name of him being unreadable.
QString messaggioNessunaUnita();
QString messaggioIgnorati(const QList<int> &id, const QList<int> &idAltroNominativo = {},
                          const QList<int> &idDelegatoIlleggibile = {});

// The result stored for the point after the restore, by thousandths and heads, and the verdict
// (ConteggioVoti::testoRisultato): one sentence, for the notice after the restore.
QString messaggioRisultato(const ConteggioVoti::RisultatoVoto &risultato);
// When the restored votes count otherwise than the minutes print: the printed result stored for
// the point (thousandths and verdict), then, on a line of its own, the count of the restored
// votes over the minutes' scope (palazzina, none: the whole condominium), thousandths and heads.
QString messaggioRisultatoDiverso(const ConteggioVoti::RisultatoVoto &stampato, const ConteggioVoti::RisultatoVoto &contato,
                                  const std::optional<QString> &palazzina);

QString percorsoIstantanea();

// The snapshot's lines: the header, then one line per present or represented unit of the
// condominium by ID, eleven values joined by "|" (yes/no as "Vero"/"Falso", Null as nothing).
std::optional<QStringList> righeIstantanea(Connection &connessione, int idCondominio, AppError *error = nullptr);

struct Esito
{
    bool nessunVerbale = false; // the point holds no minutes: only the snapshot was written
    int presenti = 0;           // units set present or represented
    int voti = 0;               // votes set
    bool conVoti = false;       // the minutes hold the vote lists (not those of a vote by candidate)
    QList<int> idIgnorati;      // ids of the minutes that are no unit of the condominium
    QList<int> idAltroNominativo; // ids of units the minutes name otherwise: left cleared
    QList<int> idDelegatoIlleggibile; // represented units whose holder's name in the minutes could not be
                                      // read: their stored holder kept
    std::optional<QString> palazzina; // the scope the minutes' heading names, none: the whole condominium
                                      // (LetturaVerbale::palazzinaIntestazione)
    // Minutes with the vote lists: the result they print, which the point stores, and the
    // restored votes counted over palazzina, for the notice when the two differ.
    std::optional<ConteggioVoti::RisultatoVoto> stampato;
    std::optional<ConteggioVoti::RisultatoVoto> contato;
    bool verbaleInModificaScritto = false; // INI/Verbale.txt holds the point's minutes
};

// Whether the restored votes give the thousandths the minutes print, figure by figure to the
// two decimals the minutes write.
bool stessoRisultato(const ConteggioVoti::RisultatoVoto &stampato, const ConteggioVoti::RisultatoVoto &contato);

// The notice after a restore (messaggioIgnorati, then the result stored for the point: both
// figures when they differ), empty when there is nothing to tell.
QString avviso(const Esito &esito);

// The command after the user's Yes. verbale is the current point's Verbale (Null: none);
// testoCondominio the condominium chooser's text, whose name the minutes' heading begins with.
// Minutes the reader cannot take, and minutes whose lists name no unit of the condominium,
// are refused with a message and change nothing (the snapshot is written all the same).
// Within a transaction of the caller's, the units' writes commit with it. After the restore
// INI/Verbale.txt holds the minutes, written through modifica for idPunto; when only that
// file fails, the Esito comes with *error set.
std::optional<Esito> esegui(Connection &connessione, int idCondominio, const QString &testoCondominio,
                            const QString &dataAssemblea, int idPunto, const QVariant &verbale, ModificaVerbale &modifica,
                            AppError *error = nullptr);

} // namespace RipristinoVotazione
