/*
 * Retries a write while the user answers Riprova on a busy file, and clears the background
 * window's status line that told the busy file once the file is known to be free. prova stores
 * each busy failure's description in one static string, which fileLibero and seLibero read. chiedi
 * builds the retry question from the error, adding the sentences of inAttesa.
 */
#include "RiprovaSulFileOccupato.h"

#include "startup/DomandaArchivioOccupato.h"
#include "startup/Sfondo.h"
#include "startup/SuperficieSfondo.h"

#include "platform/database/Connection.h"

namespace RiprovaSulFileOccupato {

namespace {

// What the background window's line says of the last busy file met, while it may still say it.
QString &rigaOccupato()
{
    static QString riga;
    return riga;
}

} // namespace

void fileLibero()
{
    SuperficieSfondo *sfondo = SuperficieSfondo::inUso();
    // The panel is emptied only while it still shows the remembered text, so anything written
    // there since stays; the memory is forgotten either way.
    if (sfondo && !rigaOccupato().isEmpty() && sfondo->testoPannelloStato(Sfondo::PannelloAttivita) == rigaOccupato())
        sfondo->scriviPannelloStato(Sfondo::PannelloAttivita, QString());
    rigaOccupato().clear();
}

Esito prova(const std::function<bool(AppError *)> &passo, const std::function<void(const AppError &)> &registra,
            const std::function<Risposta(const AppError &)> &seOccupato, AppError *errore)
{
    bool occupato = false;
    for (;;) {
        AppError fallito;
        if (passo(&fallito)) {
            setError(errore, {});
            // The line the busy file left on the background window no longer holds.
            if (occupato)
                fileLibero();
            return Esito::Fatto;
        }
        setError(errore, fallito);
        if (registra)
            registra(fallito);
        occupato = Connection::isBusy(fallito);
        if (occupato)
            rigaOccupato() = fallito.description;
        // Without a busy file, or without seOccupato, the answer is Riporta, so only Riprova loops
        // back.
        const Risposta risposta = occupato && seOccupato ? seOccupato(fallito) : Risposta::Riporta;
        if (risposta == Risposta::Riporta)
            return Esito::Fallito;
        if (risposta == Risposta::Annullato)
            return Esito::Annullato;
    }
}

void seLibero(Connection &db)
{
    // With nothing remembered, no reading of the file is made.
    if (rigaOccupato().isEmpty())
        return;
    const Connection::WithoutWaiting senzaAttesa(db);
    if (db.dataVersion())
        fileLibero();
}

QString inAttesa(const QStringList &descrizioni)
{
    QStringList frasi;
    for (const QString &d : descrizioni)
        frasi << d.left(1).toUpper() + d.mid(1) + QStringLiteral(" non è ancora registrato.");
    // An empty list gives an empty string, and chiedi then adds no line.
    return frasi.join(QLatin1Char(' '));
}

bool chiedi(QWidget *finestra, const QStringList &descrizioni, const AppError &errore)
{
    AppError domanda = errore;
    if (!descrizioni.isEmpty())
        domanda.description += QStringLiteral("\r\n") + inAttesa(descrizioni);
    return DomandaArchivioOccupato::chiediRiprova(finestra, domanda);
}

} // namespace RiprovaSulFileOccupato
