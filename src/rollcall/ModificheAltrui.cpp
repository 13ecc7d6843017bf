/*
 * Keeps, per unit, the moment another workstation's change was seen, and the owner the window
 * itself made current. It also builds the notices that say what a command or a typed value did not
 * store. segna records marks and prunes old ones, appenaCambiata asks whether a mark is still
 * within Riguardo, and dimentica drops a mark once the user has been told. The notices share
 * nonRegistrato for their closing sentences.
 */
#include "ModificheAltrui.h"

#include <QTime>

void ModificheAltrui::segna(const QSet<qlonglong> &unita, qint64 adesso, std::optional<qlonglong> diventataCorrente)
{
    // The marks that no longer count go, so that the table stays as small as one check.
    m_segnate.removeIf([adesso](const auto &segnata) { return adesso - segnata.value() >= Riguardo; });
    for (qlonglong u : unita)
        m_segnate.insert(u, adesso);
    // Without a new current unit, the earlier one stays recorded.
    if (diventataCorrente)
        m_postaDallaFinestra = *diventataCorrente;
}

bool ModificheAltrui::appenaCambiata(qlonglong unita, qint64 adesso) const
{
    const auto segnata = m_segnate.constFind(unita);
    // Strictly below Riguardo, matching the prune: a mark exactly 2000 ms old no longer counts.
    return segnata != m_segnate.cend() && adesso - *segnata < Riguardo;
}

void ModificheAltrui::dimentica(qlonglong unita)
{
    m_segnate.remove(unita);
}

QString ModificheAltrui::avviso(Corrente corrente, const QTime &ora)
{
    const QString alle = QStringLiteral("alle ") + ora.toString(QStringLiteral("HH:mm:ss"));
    // Invariato leaves the switch and gets the general sentence about changed owners.
    switch (corrente) {
    case Corrente::Eliminato:
        return QStringLiteral("Il condomino corrente è stato eliminato da un'altra postazione ") + alle;
    case Corrente::FuoriElenco:
        return QStringLiteral("Il condomino corrente non è più nell'elenco (cambiato da un'altra postazione ") + alle
               + QLatin1Char(')');
    case Corrente::Invariato:
        break;
    }
    return QStringLiteral("Condomini cambiati da un'altra postazione ") + alle;
}

QString ModificheAltrui::nonRegistrato(const NonRegistrato &esito, bool ripeti)
{
    QStringList frasi;
    // The command's own frase replaces the standard sentence. With comando false no command
    // sentence is given, so an esito with no digitati yields an empty string.
    if (esito.comando && !esito.frase.isEmpty())
        frasi << esito.frase;
    else if (esito.comando)
        frasi << (ripeti ? QStringLiteral("Nulla è stato registrato: ripeti l'operazione se serve.")
                         : QStringLiteral("Nulla è stato registrato."));
    for (const QString &digitato : esito.digitati)
        frasi << digitato.left(1).toUpper() + digitato.mid(1) + QStringLiteral(" non è stato registrato.");
    return frasi.join(QLatin1Char(' '));
}

QString ModificheAltrui::avvisoNonRegistrato(bool altroCorrente, const QString &mostrato, const QString &cambiato,
                                             const NonRegistrato &esito)
{
    const QString postazione = QStringLiteral("Un'altra postazione ha appena registrato modifiche ");
    // The same owner with none named: the command was on many owners, and ripeti is true because a
    // repeat acts on the same ones.
    if (!altroCorrente && mostrato.isEmpty())
        return postazione + QStringLiteral("ai condomini: la finestra li mostra ora come sono registrati. ")
               + nonRegistrato(esito, true);
    if (!altroCorrente) {
        // An empty cambiato leaves out the colon and what the file now holds.
        const QString che = cambiato.isEmpty() ? QString() : QStringLiteral(": ") + cambiato;
        return postazione + QStringLiteral("a ") + mostrato + che
               + QStringLiteral(". La finestra mostra ora i suoi dati come sono registrati. ") + nonRegistrato(esito, true);
    }
    // Another owner on the form: a repeat would act on him, not on the one meant.
    const QString scheda = mostrato.isEmpty() ? QStringLiteral("la scheda non mostra più alcun condomino")
                                              : QStringLiteral("la scheda mostra ora ") + mostrato;
    return postazione + QStringLiteral("ai condomini e il condomino su cui agivi non è più quello corrente: ") + scheda
           + QStringLiteral(". ") + nonRegistrato(esito, false);
}

QString ModificheAltrui::avvisoNonScelto(const QString &mostrato, const NonRegistrato &esito)
{
    // mostrato is named twice: as the owner shown and as the one the user must choose.
    return QStringLiteral("La scheda mostra ") + mostrato
           + QStringLiteral(" perché un'altra postazione ha cambiato il condomino che vi era prima: nessun comando vale "
                            "sulla scheda finché non scegli ")
           + mostrato + QStringLiteral(" (nella griglia, con gli spostamenti o con la ricerca). ") + nonRegistrato(esito, false);
}

QString ModificheAltrui::avvisoCancellato(const QString &chi, RigheMadri::Genere genere, const QString &nonSalvato,
                                          const NonRegistrato &esito, const QString &mostrato)
{
    // The first thing not stored closes the sentence that tells what is gone.
    QString resto;
    // A copy, so the first typed value can be taken out when it closes the first sentence.
    QStringList altri = esito.digitati;
    if (esito.comando && !esito.frase.isEmpty())
        resto = esito.frase;
    else if (esito.comando || altri.isEmpty())
        resto = nonSalvato;
    else
        resto = altri.takeFirst() + QStringLiteral(" non è stato registrato");
    // The full stop is dropped and the first letter lowered so that resto reads inside the
    // RigheMadri::cancellato sentence.
    if (resto.endsWith(QLatin1Char('.')))
        resto.chop(1);
    if (!resto.isEmpty())
        resto[0] = resto.at(0).toLower();
    // Only the typed values left after the first; the command is already told in resto.
    const QString seguito = nonRegistrato({.comando = false, .digitati = altri});
    QStringList frasi{RigheMadri::cancellato(chi, genere, resto)};
    if (!seguito.isEmpty())
        frasi << seguito;
    if (!mostrato.isEmpty())
        frasi << QStringLiteral("La scheda mostra ora ") + mostrato
                     + QStringLiteral(": nessun comando vale su di lui finché non lo scegli (nella griglia, con gli "
                                      "spostamenti o con la ricerca).");
    return frasi.join(QLatin1Char(' '));
}

QString ModificheAltrui::avvisoNessunCondomino(const NonRegistrato &esito)
{
    return QStringLiteral("Nessun condomino è selezionato: scegline uno nella griglia, con gli spostamenti o con la "
                          "ricerca. ")
           + nonRegistrato(esito, false);
}

QString ModificheAltrui::digitato(const QString &cosa, const QString &casella, const QString &testo)
{
    // An emptied box is named by its caption alone, whatever cosa is.
    if (testo.isEmpty())
        return QStringLiteral("lo svuotamento della casella «") + casella + QStringLiteral("»");
    if (cosa.isEmpty())
        return QStringLiteral("il valore «") + testo + QStringLiteral("» digitato in «") + casella + QStringLiteral("»");
    // With cosa given, the caption is not used.
    return QStringLiteral("il ") + cosa + QStringLiteral(" digitato «") + testo + QStringLiteral("»");
}
