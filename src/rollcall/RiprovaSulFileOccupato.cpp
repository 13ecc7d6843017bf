#include "RiprovaSulFileOccupato.h"

#include "startup/DomandaArchivioOccupato.h"
#include "startup/SuperficieSfondo.h"

#include "platform/database/Connection.h"

namespace RiprovaSulFileOccupato {

Esito prova(const std::function<bool(AppError *)> &passo, const std::function<void(const AppError &)> &registra,
            const std::function<Risposta(const AppError &)> &seOccupato, AppError *errore)
{
    bool occupato = false;
    for (;;) {
        AppError fallito;
        if (passo(&fallito)) {
            setError(errore, {});
            // The line the busy file left on the background window no longer holds.
            if (SuperficieSfondo *sfondo = SuperficieSfondo::inUso(); sfondo && occupato)
                sfondo->scriviPannelloStato(4, QString());
            return Esito::Fatto;
        }
        setError(errore, fallito);
        if (registra)
            registra(fallito);
        occupato = Connection::isBusy(fallito);
        const Risposta risposta = occupato && seOccupato ? seOccupato(fallito) : Risposta::Riporta;
        if (risposta == Risposta::Riporta)
            return Esito::Fallito;
        if (risposta == Risposta::Annullato)
            return Esito::Annullato;
    }
}

QString inAttesa(const QStringList &descrizioni)
{
    QStringList frasi;
    for (const QString &d : descrizioni)
        frasi << d.left(1).toUpper() + d.mid(1) + QStringLiteral(" non è ancora registrato.");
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
