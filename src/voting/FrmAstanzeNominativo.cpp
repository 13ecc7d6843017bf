// The voting window's vote by candidate name: the switch, the owner's choice in Combo4,
// the ranking in List1 and the clearing of every choice.

#include "FrmAstanze.h"

#include "BloccoId.h"
#include "VotazioneNominativa.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/JoinedTransaction.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The box of a typed choice that was not stored.
const QString TitoloNonRegistrata = QStringLiteral("Scelta non registrata");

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
    if (corrente && m_digitati.per(ValoriDigitati::Casella::Candidato, *corrente))
        return;
    m_digitati.lascia(ValoriDigitati::Casella::Candidato);
    Recordset *rs = DatPrimaryRs();
    const QString scelta = corrente ? rs->value(QStringLiteral("NomeScelto")).toString() : QString();
    if (m_combo4->currentText() != scelta)
        m_combo4->setEditText(scelta);
}

std::optional<FrmAstanze::SceltaDigitata> FrmAstanze::prendiSceltaDigitata()
{
    // A choice being typed belongs to the owner it was typed for, and is taken once.
    Recordset *rs = DatPrimaryRs();
    const std::optional<ValoriDigitati::Inizio> inizio = m_digitati.prendi(ValoriDigitati::Casella::Candidato);
    if (!rs || !inizio || inizio->unita != idCorrente())
        return std::nullopt;
    const std::optional<QString> scelta = VotazioneNominativa::sceltaDelCorrente(*rs, m_combo4->currentText());
    if (!scelta)
        return std::nullopt;
    elencaScelta(*scelta);
    return SceltaDigitata{*scelta, *inizio};
}

bool FrmAstanze::memorizzaSceltaInCorso(AppError *errore)
{
    // It goes with the owner's row, within another command's write: whatever stops it is told
    // once that write is over, and the write goes on without it.
    const std::optional<SceltaDigitata> digitata = prendiSceltaDigitata();
    if (!digitata)
        return true;
    const QString procedura = QStringLiteral("Combo4_LostFocus ");
    std::function<void()> avviso;
    if (const std::optional<QString> motivo = motivoRifiuto(digitata->inizio.mostrato)) {
        avviso = [this, testo = *motivo] { avvisaCambiati(testo); };
    } else if (const std::optional<AppError> lungo = digitatoTroppoLungo(ValoriDigitati::Casella::Candidato, digitata->scelta)) {
        avviso = [this, procedura, errore = *lungo] { segnalaErrore(procedura, TitoloNonRegistrata, errore); };
    } else {
        AppError lettura;
        const std::optional<bool> uguale = digitatoComeNelFile(ValoriDigitati::Casella::Candidato, digitata->inizio, &lettura);
        if (uguale == true)
            return VotazioneNominativa::impostaScelta(*DatPrimaryRs(), digitata->scelta, errore);
        if (uguale)
            avviso = [this, procedura, mostrato = digitata->inizio.mostrato] { rifiutaSulFile(procedura, true, mostrato); };
        else
            avviso = [this, procedura, lettura] { segnalaErrore(procedura, TitoloNonRegistrata, lettura); };
    }
    mostraSceltaCorrente();
    QTimer::singleShot(0, this, avviso);
    return true;
}

bool FrmAstanze::registraSceltaDigitata()
{
    Connection *db = Database::shared();
    const std::optional<SceltaDigitata> digitata = db ? prendiSceltaDigitata() : std::nullopt;
    if (!digitata)
        return true;
    if (rifiutatoPerAltrePostazioni(digitata->inizio.mostrato))
        return false;
    const QString procedura = QStringLiteral("Combo4_LostFocus ");
    // The box shows the owner's stored choice again while the user reads why.
    const auto nonRegistrata = [&](const AppError &errore) {
        mostraSceltaCorrente();
        segnalaErrore(procedura, TitoloNonRegistrata, errore);
        return false;
    };
    if (const std::optional<AppError> lungo = digitatoTroppoLungo(ValoriDigitati::Casella::Candidato, digitata->scelta))
        return nonRegistrata(*lungo);
    JoinedTransaction scrittura(*db);
    if (!scrittura.isActive())
        return nonRegistrata(scrittura.startError());
    // The choice is his as the file holds him: present or represented, with the choice shown
    // when the typing began.
    AppError errore;
    const std::optional<bool> uguale = digitatoComeNelFile(ValoriDigitati::Casella::Candidato, digitata->inizio, &errore);
    if (uguale != true) {
        scrittura.rollback();
        if (!uguale)
            return nonRegistrata(errore);
        rifiutaSulFile(procedura, true, digitata->inizio.mostrato);
        return false;
    }
    if (!VotazioneNominativa::registraScelta(*DatPrimaryRs(), digitata->scelta, &errore) || !scrittura.commit(&errore)) {
        scrittura.rollback();
        // The owner as the file holds him, not with the choice of the write given up.
        risincronizzaUnita(procedura);
        return nonRegistrata(errore);
    }
    return true;
}

void FrmAstanze::elencaScelta(const QString &scelta)
{
    QStringList elenco = voci(*m_combo4);
    VotazioneNominativa::aggiungiAllElenco(elenco, scelta);
    if (elenco.size() == m_combo4->count())
        return;
    const QSignalBlocker blocca(m_combo4);
    const QString mostrato = m_combo4->currentText();
    m_combo4->clear();
    m_combo4->addItems(elenco);
    m_combo4->setEditText(mostrato);
}

void FrmAstanze::Combo4_LostFocus()
{
    if (rinviato([this] { Combo4_LostFocus(); }))
        return;
    if (m_combo4->currentText().isEmpty()) {
        m_digitati.lascia(ValoriDigitati::Casella::Candidato);
        return;
    }
    registraSceltaDigitata();
    mostraSceltaCorrente();
    ElencaScelteNominativo();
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
    // The names join the design-time item only on a list nobody has added to.
    if (m_combo4->count() == 1) {
        const QSignalBlocker blocca(m_combo4);
        const QString mostrato = m_combo4->currentText();
        m_combo4->addItems(*nomi);
        m_combo4->setEditText(mostrato);
    }
    return !nomi->isEmpty();
}

void FrmAstanze::Command10_Click()
{
    if (!conferma(VotazioneNominativa::domandaCancellazione(), false))
        return;
    const QString procedura = QStringLiteral("Command10_Click ");
    AppError errore;
    Connection *db = salvaCondominoCorrente(&errore);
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
    m_digitati.lascia(ValoriDigitati::Casella::Candidato);
    risincronizzaUnita(procedura, true);
    mostraSceltaCorrente();
    const Domanda fine = VotazioneNominativa::conclusioneCancellazione();
    informa(fine.titolo, fine.testo);
}
