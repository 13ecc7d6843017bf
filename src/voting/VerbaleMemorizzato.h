#pragma once

#include "Domanda.h"
#include "RisultatoPunto.h"

#include <QString>

#include <optional>

class Recordset;

// The minutes read to the assembly are not replaced without a word. On a point whose
// minutes are stored, the first change of its votes (a tick, an untick, the unanimous vote)
// since the point became current is asked for once; the user's Sì holds for the votes of that
// point, while its minutes are those it was given for, until another point becomes current or
// its minutes are written anew. The writing of its minutes ("Salva e Stampa Votazione") is
// asked for each time, whatever Sì was given to its votes before: a Sì to the minutes holds
// only within the command it was given in. Minutes that another workstation stored since,
// other than those a Sì was given for, are asked for again. Resets, moves and the restore ask
// nothing. A Sì holds only once the command it was given in has gone through (Comando).
//
// Minutes by candidate for a point voted yes or no are told before they are written, stored
// minutes or not (AvvisoNominativo); a Sì to that, too, holds only within its command and for
// the result the point held when it was told.
class VerbaleMemorizzato
{
    // The point the user said Sì for, and its minutes (or the result he was told) as they
    // stood then.
    struct Consenso
    {
        int id = 0;
        QString testo;
        bool operator==(const Consenso &) const = default;
    };

public:
    // What the user is about to do to the point.
    enum class Cambio {
        Voto,    // a tick, an untick, the unanimous vote: the stored result is replaced at once
        Verbale, // "Salva e Stampa Votazione": the stored minutes and their file are replaced
    };

    // Whether the current point of punti holds minutes that the user has not yet agreed to
    // replace by the change. punti's row must have been read from the file just before
    // (PuntoMemorizzato::rileggi), within the write that the answer decides.
    bool daChiedere(const Recordset &punti, Cambio cambio) const;
    // The user said Sì to the change for the current point of punti and the minutes its row holds.
    void consenti(const Recordset &punti, Cambio cambio);
    // Minutes by candidate about to be written for the current point of punti (as just read):
    // the notice to give when the point was voted yes or no and the user has not yet agreed,
    // within the command, for the result it holds (AvvisoNominativo); else none.
    std::optional<Domanda> avvisoNominativo(const Recordset &punti) const;
    // The user said Sì to the notice for the current point of punti.
    void consentiNominativo(const Recordset &punti);
    // The agenda list stands on a point again: a consent given for another point is gone.
    void puntoCorrente(const Recordset &punti);
    // The point's minutes were written anew: they are asked for again.
    void verbaleScritto() { ritira(); }

    // One command that may ask the question, from its start to its end. The Sì is given for
    // the votes the user sees while it is asked: when the command is then refused, fails or is
    // given up, a Sì given within it holds no more, and the next attempt asks again. A Sì to
    // the votes given in an earlier command that went through keeps holding; a Sì to the
    // minutes, or to the notice of minutes by candidate, ends with its command.
    class Comando
    {
    public:
        explicit Comando(VerbaleMemorizzato &verbale);
        // Not gone through: the consent to the votes as it was when the command began, or none
        // when it was dropped meanwhile (another point became current, the minutes were
        // written). Gone through or not: no consent to the minutes or to the notice.
        ~Comando();
        Comando(const Comando &) = delete;
        Comando &operator=(const Comando &) = delete;

        // The command's write committed: a Sì given within it holds.
        void passato() { m_passato = true; }

    private:
        VerbaleMemorizzato &m_verbale;
        std::optional<Consenso> m_prima;
        int m_ritiriPrima;
        bool m_passato = false;
    };

    // "Il punto "..." ha già il verbale memorizzato: ...", Sì / No; the point named by its
    // text, the words saying what the change replaces and when, then the lines dettagli (what
    // the minutes to be written replace and record: SostituzioneVerbale::righe).
    static Domanda domanda(const QString &testoPunto, Cambio cambio, const QStringList &dettagli = {});
    // A point as the questions name it: its text on one line, cut where it would not fit the box.
    static QString nomePunto(const QString &testoPunto);

private:
    // The consent to the notice for the current point of punti and its result.
    static Consenso consensoNominativo(const Recordset &punti, const RisultatoPunto::Memorizzato &risultato);
    // The consent dropped: the point or its minutes are no longer those it was given for.
    void ritira();

    std::optional<Consenso> m_consentito;          // to the votes
    std::optional<Consenso> m_verbaleConsentito;   // to the minutes, within the command
    std::optional<Consenso> m_nominativoConsentito; // to the notice, within the command
    int m_ritiri = 0; // how many times a consent was dropped, for a command to see it
};
