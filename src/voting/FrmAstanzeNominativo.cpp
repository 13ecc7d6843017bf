// The voting window's vote by candidate name: the switch, the owner's choice in Combo4,
// the ranking in List1 and the clearing of every choice.

#include "FrmAstanze.h"

#include "BloccoId.h"
#include "VotazioneNominativa.h"

#include "rollcall/RiprovaSulFileOccupato.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/JoinedTransaction.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/NameComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

QStringList voci(const QComboBox &combo)
{
    QStringList elenco;
    for (int i = 0; i < combo.count(); ++i)
        elenco << combo.itemText(i);
    return elenco;
}

} // namespace

void FrmAstanze::SceltaNome_Click()
{
    const bool nominativo = m_sceltaNome->isChecked();
    m_combo4->lineEdit()->setReadOnly(!nominativo);
    m_frame6->setVisible(nominativo);
    if (!nominativo)
        return;
    posizionaFrame6();
    m_frame6->raise();
    // The owner on screen may choose at once when present or represented.
    Recordset *rs = DatPrimaryRs();
    if (rs && rs->hasCurrent()
        && (rs->value(QStringLiteral("PRESENZA")).toBool() || rs->value(QStringLiteral("DELEGA")).toBool()))
        m_frame6->setEnabled(true);
    ElencaScelteNominativo();
}

void FrmAstanze::posizionaFrame6()
{
    m_frame6->setGeometry(m_frame1->contentsRect());
}

void FrmAstanze::mostraSceltaCorrente()
{
    // The owner's choice, unless the user is typing one for him. Typed for an owner no longer
    // current (a move that could not store it, the idle check, a filter), it is not his.
    const std::optional<qlonglong> corrente = idCorrente();
    if (corrente && m_digitati.per(Casella::Candidato, *corrente))
        return;
    m_digitati.lascia(Casella::Candidato);
    Recordset *rs = DatPrimaryRs();
    const QString scelta = corrente ? rs->value(QStringLiteral("NomeScelto")).toString() : QString();
    if (m_combo4->currentText() != scelta) {
        m_combo4->setEditText(scelta);
        // In the box being used, the choice put there is typed over, never added to.
        if (m_combo4->hasFocus())
            m_combo4->lineEdit()->selectAll();
    }
    // Nothing is typed there now: the names chosen meanwhile may join the list.
    elencaCandidatiNuovi();
}

QString FrmAstanze::testoCasella(Casella casella) const
{
    return casella == Casella::Candidato ? m_combo4->currentText() : FinestraAppello::testoCasella(casella);
}

void FrmAstanze::mostraCasella(Casella casella)
{
    if (casella == Casella::Candidato)
        mostraSceltaCorrente();
    else
        FinestraAppello::mostraCasella(casella);
}

void FrmAstanze::registraDigitato(Casella casella, const QString &testo, const ValoriDigitati::Inizio &inizio)
{
    if (casella != Casella::Candidato)
        return FinestraAppello::registraDigitato(casella, testo, inizio);
    registraScelta(testo, inizio);
    mostraSceltaCorrente();
    ElencaScelteNominativo();
}

void FrmAstanze::registraScelta(const QString &testo, const ValoriDigitati::Inizio &inizio)
{
    Connection *db = Database::shared();
    Recordset *rs = DatPrimaryRs();
    // An empty box chooses nothing; the choice he has already, typed again, writes nothing.
    const std::optional<QString> scelta = rs ? VotazioneNominativa::sceltaDelCorrente(*rs, testo) : std::nullopt;
    if (!db || !scelta || *scelta == rs->value(QStringLiteral("NomeScelto")).toString())
        return;
    const QString procedura = QStringLiteral("Combo4_LostFocus ");
    // The box shows the owner's stored choice again while the user reads why (already logged).
    const auto nonRegistrata = [&](const AppError &errore) {
        mostraSceltaCorrente();
        mostraErrore(ValoriDigitati::titoloNonRegistrato(Casella::Candidato), errore);
    };
    if (const std::optional<AppError> lungo = m_digitati.troppoLungo(Casella::Candidato, *scelta)) {
        registraErrore(procedura, *lungo);
        return nonRegistrata(*lungo);
    }
    // While another workstation holds the file the user may try again, or drop the choice.
    using Esito = RiprovaSulFileOccupato::Esito;
    std::optional<JoinedTransaction> scrittura;
    AppError errore;
    const Esito esito = RiprovaSulFileOccupato::prova(
        [&](AppError *e) {
            scrittura.emplace(*db);
            if (scrittura->isActive())
                return true;
            setError(e, scrittura->startError());
            scrittura.reset();
            return false;
        },
        [&](const AppError &e) { registraErrore(procedura, e); },
        [&](const AppError &e) {
            return riprovaDigitato(Casella::Candidato, testo, e) ? RiprovaSulFileOccupato::Risposta::Riprova
                                                                   : RiprovaSulFileOccupato::Risposta::Annullato;
        },
        &errore);
    if (esito == Esito::Fallito)
        return nonRegistrata(errore);
    if (esito == Esito::Annullato)
        return;
    // The choice is his as the file holds him: present or represented, with the choice shown
    // when the typing began.
    const std::optional<bool> uguale = m_digitati.comeNelFile(Casella::Candidato, inizio, &errore);
    if (uguale != true) {
        scrittura->rollback();
        if (!uguale) {
            registraErrore(procedura, errore);
            return nonRegistrata(errore);
        }
        return rifiutaSulFile(procedura, true, inizio.mostrato,
                              {.comando = false, .digitati = {ValoriDigitati::descrizione(Casella::Candidato, testo)}});
    }
    if (!VotazioneNominativa::registraScelta(*rs, *scelta, &errore) || !scrittura->commit(&errore)) {
        scrittura->rollback();
        registraErrore(procedura, errore);
        // The owner as the file holds him, not with the choice of the write given up.
        risincronizzaUnita(procedura);
        return nonRegistrata(errore);
    }
    // Only a name stored joins the box's list.
    elencaNomi({*scelta});
}

void FrmAstanze::elencaNomi(const QStringList &nomi, bool dallaGraduatoria)
{
    QLineEdit *riga = m_combo4->lineEdit();
    const QString testo = riga->text();
    const int cursore = riga->cursorPosition();
    const int inizioSelezione = riga->selectionStart();
    const int selezionati = int(riga->selectedText().size());
    const QSignalBlocker blocca(m_combo4);
    QStringList elenco = voci(*m_combo4);
    for (const QString &nome : nomi) {
        if (const int tolto = dallaGraduatoria ? VotazioneNominativa::togliAltraGrafia(elenco, nome) : -1; tolto >= 0)
            m_combo4->removeItem(tolto);
        const qsizetype prima = elenco.size();
        const int indice = VotazioneNominativa::aggiungiAllElenco(elenco, nome);
        if (elenco.size() > prima)
            m_combo4->insertItem(indice, elenco.at(indice));
    }
    // The first name of an empty list becomes the box's text: the box keeps what it showed.
    if (riga->text() == testo)
        return;
    riga->setText(testo);
    if (selezionati == 0)
        riga->setCursorPosition(cursore);
    else if (cursore == inizioSelezione)
        riga->setSelection(inizioSelezione + selezionati, -selezionati);
    else
        riga->setSelection(inizioSelezione, selezionati);
}

void FrmAstanze::elencaCandidatiNuovi()
{
    // Not under the user's hands: while the list is open, or a name is being typed in the box,
    // the names wait (the list's closing and the box's leaving call again).
    if (m_combo4->listOpen() || m_digitati.inizio(Casella::Candidato))
        return;
    const QStringList nuovi = m_candidatiDaElencare.prendi();
    if (!nuovi.isEmpty())
        elencaNomi(nuovi, true);
}

void FrmAstanze::Combo4_LostFocus()
{
    lasciaCasella(Casella::Candidato);
}

void FrmAstanze::ElencaScelteNominativo()
{
    Connection *db = Database::shared();
    AppError errore = Database::nonAperto();
    const auto conteggio = db ? VotazioneNominativa::conteggio(*db, m_contesto.idCondominio, &errore) : std::nullopt;
    if (!conteggio) {
        registraErrore(QStringLiteral("ElencaScelteNominativo "), errore);
        return;
    }
    m_list1->clear();
    m_list1->addItems(VotazioneNominativa::righeElenco(*conteggio));
    // A name chosen on another workstation joins the list as one typed here does, with the
    // reading that ranks it.
    QStringList nomi;
    for (const VotazioneNominativa::Voce &v : *conteggio)
        nomi << v.nome;
    m_candidatiDaElencare.classifica(nomi);
    elencaCandidatiNuovi();
}

bool FrmAstanze::VerificaVotazione()
{
    Connection *db = Database::shared();
    AppError errore = Database::nonAperto();
    const auto nomi = db ? VotazioneNominativa::nomiScelti(*db, m_contesto.idCondominio, &errore) : std::nullopt;
    if (!nomi) {
        registraErrore(QStringLiteral("VerificaVotazione "), errore);
        return false;
    }
    // The names join the design-time item only on a list nobody has added to, each once ("NESSUNA
    // SCELTA", a choice of that item, is the item).
    if (m_combo4->count() == 1)
        elencaNomi(*nomi);
    return !nomi->isEmpty();
}

void FrmAstanze::Command10_Click()
{
    if (!conferma(VotazioneNominativa::domandaCancellazione(), false))
        return;
    const QString procedura = QStringLiteral("Command10_Click ");
    AppError errore;
    Connection *db = salvaCondominoCorrente(&errore, procedura);
    // The rows the list holds now: another building or an absent owner keeps its choice.
    const bool ok = db && VotazioneNominativa::cancellaScelte(*db, BloccoId::idDelleRighe(*DatPrimaryRs()), &errore);
    if (!ok) {
        segnalaErrore(procedura, QStringLiteral("Cancella tutte le scelte"), errore);
        return;
    }
    m_list1->clear();
    {
        const QSignalBlocker blocca(m_combo4);
        m_combo4->clear();
    }
    m_candidatiDaElencare.dimentica();
    m_digitati.lascia(Casella::Candidato);
    risincronizzaUnita(procedura, true);
    mostraSceltaCorrente();
    const Domanda fine = VotazioneNominativa::conclusioneCancellazione();
    informa(fine.titolo, fine.testo);
}
