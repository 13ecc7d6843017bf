#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QVariant>

#include <optional>

class Recordset;

// Viewing and correcting a point's stored minutes through INI/Verbale.txt (F9 writes it, the
// user edits it, F11 stores it back), and the copy Documenti/temp.txt that the agenda grid's
// double click opens when the minutes file is gone.
//
// The window keeps one instance: it remembers for which point it last wrote INI/Verbale.txt,
// so that F11 can ask before it stores a file written for another point, or not by it.
class ModificaVerbale
{
public:
    // "Votazione ancora non registrata, Nessun verbale trovato" (title "KO").
    static QString messaggioNessunVerbale();
    // "Salvataggio registrazione verbale e andato a buon fine" (title "OK").
    static QString messaggioSalvato();
    // The question F11 asks before storing a file it did not write for this point: it names the
    // point the file was written for (its text), or says that the window does not know it.
    static QString domandaAltroPunto(const std::optional<QString> &testoPuntoScritto);
    // The question F11 asks before replacing minutes stored since the file was written.
    static QString domandaVerbaleCambiato();

    static QString percorsoFile();  // INI/Verbale.txt
    static QString percorsoTemp();  // Documenti/temp.txt

    // F9 and the restore: writes the stored text followed by one CR LF and remembers the point.
    bool scrivi(int idPunto, const QString &verbale, AppError *error = nullptr);

    // Whether F11 must ask first: the file was not written by this window for this point.
    bool serveConferma(int idPunto) const;
    // The text of the point this window last wrote the file for, found among the agenda's
    // points (the Id and OrdineGiorno of punti's rows); none when it wrote none, or the point is
    // not in the list.
    std::optional<QString> testoPuntoScritto(const Recordset &punti) const;
    // Whether the minutes the point holds now (memorizzato, as just read from the file) are no
    // longer those the file was written from for this point, nor those F11 stored from it
    // since, nor those the user agreed it replaces: another workstation or command stored
    // minutes in between. Always false for a
    // file written for another point (serveConferma asks for that).
    bool verbaleCambiato(int idPunto, const QVariant &memorizzato) const;
    // The user agreed that the file replaces the minutes the point holds now (memorizzato):
    // the file stands for them, until they change again.
    void sostituisce(const QVariant &memorizzato) { m_verbaleScritto = testo(memorizzato); }

    // The largest file F11 stores. The minutes of a condominium of 10,000 units stay under
    // 1 MB; a larger file is not minutes (a log, a picture saved over it) and would be
    // rewritten with the point at each of its writes.
    static constexpr qint64 DimensioneMassima = 4 * 1024 * 1024;

    // The file's text as it would be stored: every line with "," as "." and "'" as a blank,
    // each followed by CR LF. A missing file gives no value and the "KO" message; a file
    // larger than DimensioneMassima or holding a NUL character is refused (InvalidValue,
    // with the message to show).
    std::optional<QString> leggi(AppError *error = nullptr) const;

    // F11 after the guards: reads the file and stores it as the current point's Verbale, which
    // the file then stands for. Nothing is stored without a current point or without the
    // file; a failed store is reported and leaves the point's row as stored.
    bool salva(Recordset &punti, AppError *error = nullptr);

    // The double click: the file named by Directory when it exists; otherwise, when the point
    // holds stored minutes, temp.txt written from them. No value (with the "KO" message) when
    // neither.
    static std::optional<QString> fileDaAprire(const QVariant &directory, const QVariant &verbale, AppError *error = nullptr);

private:
    // A point's Verbale as text, none while it is Null.
    static std::optional<QString> testo(const QVariant &verbale)
    {
        return verbale.isNull() ? std::nullopt : std::optional<QString>(verbale.toString());
    }

    std::optional<int> m_puntoScritto;
    std::optional<QString> m_verbaleScritto; // the minutes of m_puntoScritto the file stands for
};
