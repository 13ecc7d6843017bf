// The roll-call windows' correction of the current unit: "Modifica Anagrafica" opens its boxes,
// "Salva Modifica " stores them.

#include "FinestraAppello.h"

#include "CorrezioneUnita.h"
#include "RiprovaSulFileOccupato.h"

#include "platform/database/FieldBinder.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalBlocker>

bool FinestraAppello::apriAnagrafica()
{
    if (m_mnuAnagrafica->text() != QString::fromLatin1(TestoModificaAnagrafica))
        return false;
    m_mnuAnagrafica->setText(QStringLiteral("Salva Modifica "));
    for (int i = 0; i <= 4; ++i)
        TxtFields(i)->setReadOnly(false);
    return true;
}

bool FinestraAppello::salvaAnagrafica(Recordset &rs)
{
    // A command on the owner: not on one the user has not chosen, nor on one another
    // workstation has just changed; what was typed for him goes with it, told.
    prendiDigitato();
    if (rifiutatoPerAltrePostazioni())
        return false;
    const QString modifica = QString::fromLatin1(TestoModificaAnagrafica);
    QStringList testi;
    for (int i = 0; i <= 4; ++i)
        testi << TxtFields(i)->text();
    // The correction writes the texts itself, normalised: the boxes must not write what was
    // typed over them when the row is written.
    const auto mostraIlFile = [this] {
        for (int i = 0; i <= 4; ++i)
            legameCampi()->revert(TxtFields(i));
    };
    mostraIlFile();
    // What a busy file's question names: the texts that differ from the stored ones. While it is
    // asked the boxes show them, unknown to the binding (a failed write shows the file again).
    QStringList digitati;
    for (int i = 0; i <= 4; ++i)
        if (TxtFields(i)->text() != testi.at(i))
            digitati << ModificheAltrui::digitato(QString(), didascaliaCampo(CorrezioneUnita::campi().at(i)), testi.at(i));
    const auto mostraDigitati = [&] {
        for (int i = 0; i <= 4; ++i) {
            const QSignalBlocker blocca(TxtFields(i));
            TxtFields(i)->setText(testi.at(i));
        }
    };
    AppError errore;
    using Esito = RiprovaSulFileOccupato::Esito;
    const Esito esito = RiprovaSulFileOccupato::prova(
        [&](AppError *e) { return CorrezioneUnita::salva(rs, testi, normalizzazioneCampi(), e); },
        [this](const AppError &e) { registraErrore(QStringLiteral("mnuAnagrafica_Click "), e); },
        [&](const AppError &e) {
            mostraDigitati();
            return riprovaDigitati(digitati, modifica, e, mostraIlFile) ? FileOccupato::Riprova : FileOccupato::Annullato;
        },
        &errore);
    if (esito == Esito::Fallito && errore.number == ErrorNumber::RecordNotFound) {
        // The unit is gone: the boxes locked, the window shows what is left and names it.
        mostraIlFile();
        m_mnuAnagrafica->setText(modifica);
        for (int i = 0; i <= 4; ++i)
            TxtFields(i)->setReadOnly(true);
        rifiutaSulFile(QStringLiteral("mnuAnagrafica_Click "), true, std::nullopt, {.comando = true, .digitati = digitati});
        return false;
    }
    if (esito == Esito::Fallito) {
        // The boxes stay open with what was typed, to be corrected.
        for (int i = 0; i <= 4; ++i)
            impostaTesto(TxtFields(i), testi.at(i));
        mostraErrore(modifica, errore);
        return false;
    }
    // Stored, or given up: the boxes show the unit as the file holds it, locked.
    mostraIlFile();
    m_mnuAnagrafica->setText(modifica);
    for (int i = 0; i <= 4; ++i)
        TxtFields(i)->setReadOnly(true);
    if (esito == Esito::Annullato)
        return false;
    // New thousandths change the totals.
    ContaAstanze();
    return true;
}
