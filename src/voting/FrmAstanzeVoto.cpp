// The voting window's vote: the owner's ticks, the recount of the point, the postponed
// point, the unanimous vote and the two resets.

#include "FrmAstanze.h"

#include "PresenzeEVoti.h"
#include "PuntoMemorizzato.h"
#include "RisultatoPunto.h"
#include "SostituzioneVerbale.h"
#include "VotazioneCollettiva.h"

#include "recordform/DomandaSistema.h"
#include "rollcall/RiprovaSulFileOccupato.h"
#include "rollcall/StatoUnita.h"

#include "startup/MessaggioSfondo.h"
#include "rollcall/CancellatiAltrove.h"
#include "startup/RigheMadri.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldBinder.h"
#include "platform/database/JoinedTransaction.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <optional>

namespace {

// The icon of the unanimity question in the background window's list.
constexpr int IconaUnanimita = 21;

// The owner as the busy question names him, from his row alone: the file is held.
QString condominoDellaRiga(const Recordset &rs)
{
    const QString nome = rs.value(QStringLiteral("Nominativo")).toString().trimmed();
    if (!nome.isEmpty())
        return nome;
    return QStringLiteral("l'unità senza nominativo ") + StatoUnita::posto(rs);
}

} // namespace

// ---- The ticks -----------------------------------------------------------------------

void FrmAstanze::check_Click(ConteggioVoti::Voto voto)
{
    const int indice = int(voto);
    if (m_inCaricamento)
        return;
    // A tick and an untick are both a vote on the current point: the owner's row, the
    // assembly's totals and the point's result are stored alike.
    const bool dato = m_check[indice]->isChecked();
    Recordset *rs = DatPrimaryRs();
    Connection *db = Database::shared();
    const QString procedura = QStringLiteral("check%1_Click ").arg(indice + 1);
    if (!rs || !db) {
        segnalaErrore(procedura, QStringLiteral("Votazione"), Database::nonAperto());
        return;
    }
    // A value typed for him and not yet left goes first, by its own step.
    prendiDigitato();
    // Another workstation changed this owner on the screen a moment ago: the click was aimed
    // at what was shown before. Else a date typed for him is stored first, by itself.
    if (!comandoSulCorrente(procedura))
        return;
    // The owner's vote, the assembly's totals and the point's result: one write, decided on
    // the point as it stands in it. The vote is his alone: what other workstations stored of
    // other owners meanwhile is counted as the file holds it, and shown once the vote is.
    // A Sì to the point's stored minutes holds only once the vote is stored.
    VerbaleMemorizzato::Comando comando(m_verbaleMemorizzato);
    std::optional<JoinedTransaction> scrittura;
    bool altriCambiati = false;
    if (apriScrittura(&scrittura, *db, procedura, QStringLiteral("Votazione"), VerbaleMemorizzato::Cambio::Voto,
                      {descrizioneVoto(voto, dato)})
            != Apertura::Pronta
        || !comeMostrato(*scrittura, *db, procedura, idCorrente(), &altriCambiati)) {
        legameCampi()->revert(m_check[indice]);
        return;
    }
    AppError errore;
    bool ok = dato ? ConteggioVoti::registraVoto(*rs, voto, &errore) : ConteggioVoti::ritiraVoto(*rs, voto, &errore);
    // An untick leaves the point's marks as they are.
    if (dato && voto == ConteggioVoti::Voto::Astenuto) {
        // An abstention takes the point's unanimity and postponement away.
        if (m_rsOrdineGiorno && m_rsOrdineGiorno->hasCurrent()) {
            for (const QString &campo : {QStringLiteral("Unanimita"), QStringLiteral("Rimandato")}) {
                AppError nonRiuscito;
                if (m_rsOrdineGiorno->value(campo).toBool() && !m_rsOrdineGiorno->setValue(campo, false, &nonRiuscito))
                    registraErrore(procedura, nonRiuscito);
            }
        }
        m_check6->setChecked(false);
        m_check7->setChecked(false);
    } else if (dato) {
        m_check6->setEnabled(true);
        m_check7->setEnabled(true);
    }
    // The vote and its result are one: a result that cannot be stored takes the vote back.
    if (ok) {
        const std::optional<AppError> nonMemorizzato = contaVoti(*db, RisultatoPunto::Occasione::Voto);
        ok = !nonMemorizzato;
        if (nonMemorizzato)
            errore = *nonMemorizzato;
    }
    ok = ok && scrittura->commit(&errore);
    if (!ok) {
        scrittura->rollback();
        if (!errore)
            errore = rs->lastError();
        rifiutoDopoRilettura(procedura, QStringLiteral("Voto non registrato"), errore, true);
        return;
    }
    comando.passato();
    if (altriCambiati)
        mostraAltrePostazioni(procedura);
}

QString FrmAstanze::descrizioneVoto(ConteggioVoti::Voto voto, bool dato) const
{
    // As the window names the vote: the box's word, the abstention's label besides.
    QString nome = m_check[int(voto)]->text().trimmed();
    if (voto == ConteggioVoti::Voto::Astenuto)
        nome += QStringLiteral(" (astenuto)");
    const QString condomino = DatPrimaryRs() ? condominoDellaRiga(*DatPrimaryRs()) : QString();
    return dato ? QStringLiteral("il voto %1 per %2").arg(nome, condomino)
                : QStringLiteral("il ritiro del voto %1 di %2").arg(nome, condomino);
}

void FrmAstanze::Check7_Click()
{
    mostraRinvio(m_check7->isChecked(), true);
}

// ---- The recount -----------------------------------------------------------------------

void FrmAstanze::ricontaVoto()
{
    if (m_inCaricamento)
        return;
    if (m_sceltaNome->isChecked())
        ElencaScelteNominativo();
    else
        VerificaVoti();
}

void FrmAstanze::VerificaVoti(RisultatoPunto::Occasione occasione)
{
    Connection *db = Database::shared();
    if (!db)
        return;
    const QString procedura = QStringLiteral("VerificaVoti ");
    // A recount that stores nothing on the point and finds nothing pending begins no write.
    if (occasione == RisultatoPunto::Occasione::Ricalcolo && !inSospeso()) {
        if (const std::optional<AppError> errore = contaVoti(*db, occasione))
            segnalaErrore(procedura, QStringLiteral("Votazione"), *errore);
        return;
    }
    JoinedTransaction scrittura(*db);
    if (!scrittura.isActive()) {
        segnalaErrore(procedura, QStringLiteral("Votazione"), scrittura.startError());
        return;
    }
    std::optional<AppError> nonMemorizzato = contaVoti(*db, occasione);
    AppError errore;
    if (!nonMemorizzato && !scrittura.commit(&errore))
        nonMemorizzato = errore;
    if (nonMemorizzato) {
        // A result that did not reach the point is not kept there either; told once the write is over.
        scrittura.rollback();
        rifiutoDopoRilettura(procedura, QStringLiteral("Risultato della votazione non registrato"), *nonMemorizzato);
    }
}

bool FrmAstanze::inSospeso() const
{
    const Recordset *rs = DatPrimaryRs();
    const bool condomino = rs && (rs->isEditing() || (legameCampi() && legameCampi()->isModified())
                                  || m_digitati.inizio(ValoriDigitati::Casella::Candidato));
    const bool punto = m_rsOrdineGiorno && (m_rsOrdineGiorno->isEditing() || (m_legameOrdine && m_legameOrdine->isModified()));
    return condomino || punto;
}

ConteggioVoti::Ambito FrmAstanze::ambito() const
{
    return {m_contesto.idCondominio, m_contesto.idAssemblea, *m_palazzina};
}

VotazioneCollettiva::Riconto FrmAstanze::riconto() const
{
    return {ambito(), m_sceltaNome->isChecked()};
}

std::optional<AppError> FrmAstanze::contaVoti(Connection &db, RisultatoPunto::Occasione occasione)
{
    const QString procedura = QStringLiteral("VerificaVoti ");
    for (QLineEdit *t : m_risultato)
        t->setText(QStringLiteral("0"));
    caricamentoFinito();
    // The owner's row, and what was typed in the point's boxes, go with the count; a refusal
    // is told by the result's store.
    AppError errore;
    if (!salvaCondominoInCorso(&errore, procedura))
        registraErrore(procedura, errore);
    errore = {};
    if (!memorizzaPunto(&errore))
        registraErrore(procedura, errore);
    errore = {};
    // The attendance and the vote in one reading; the assembly's totals and the point's
    // result stored as the occasion asks.
    const std::optional<ConteggioVoti::Conteggio> conteggio =
        ConteggioVoti::VerificaVoti(db, m_rsOrdineGiorno.get(), ambito(), occasione, &errore);
    if (conteggio)
        mostraConteggioVoti(*conteggio);
    if (errore)
        return errore;
    return std::nullopt;
}

void FrmAstanze::mostraConteggioVoti(const ConteggioVoti::Conteggio &conteggio)
{
    mostraConteggio(conteggio.presenze);
    mostraRisultato(conteggio.voto);
}

bool FrmAstanze::scritturaCollettiva(const QString &procedura, const QString &titolo,
                                     std::optional<VerbaleMemorizzato::Cambio> cambio,
                                     const std::function<std::optional<ConteggioVoti::Conteggio>(Connection &, AppError *)> &operazione,
                                     bool confronta)
{
    Connection *db = Database::shared();
    if (!db || !DatPrimaryRs()) {
        segnalaErrore(procedura, titolo, Database::nonAperto());
        return false;
    }
    // A value typed for the owner goes first, by its own step, and what was typed into his
    // bound boxes is stored as a move stores it. What is pending on the point, the operation and
    // the recount: one write, on the point as it stands in it.
    lasciaCondomino(procedura);
    // A Sì to the point's stored minutes holds only once the write is stored.
    VerbaleMemorizzato::Comando comando(m_verbaleMemorizzato);
    std::optional<JoinedTransaction> scrittura;
    if (apriScrittura(&scrittura, *db, procedura, titolo, cambio) != Apertura::Pronta
        || (confronta && !comeMostrato(*scrittura, *db, procedura)))
        return false;
    AppError errore;
    std::optional<ConteggioVoti::Conteggio> conteggio;
    if (salvaCondominoInCorso(&errore, procedura) && memorizzaPunto(&errore))
        conteggio = operazione(*db, &errore);
    if (!conteggio || errore || !scrittura->commit(&errore)) {
        scrittura->rollback();
        if (!errore)
            errore = {ErrorNumber::SqlFailed, QStringLiteral("L'operazione non è stata registrata.")};
        rifiutoDopoRilettura(procedura, titolo, errore, true);
        return false;
    }
    comando.passato();
    caricamentoFinito();
    mostraConteggioVoti(*conteggio);
    return true;
}

QString FrmAstanze::avvisoRigaCancellata(const AppError &errore) const
{
    Connection *db = Database::shared();
    if (!db || !m_rsOrdineGiorno || !m_rsOrdineGiorno->hasCurrent())
        return errore.description;
    AppError lettura;
    const QVariant presente = db->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM OrdineGiorno WHERE Id = ?)"),
                                         {m_rsOrdineGiorno->value(QStringLiteral("Id"))}, &lettura);
    if (lettura || presente.toBool())
        return errore.description;
    // The point went with its assembly, or its condominium: that is what the user is told.
    const std::optional<CancellatiAltrove::Cancellati> cancellati = CancellatiAltrove::leggi(*db, m_contesto);
    if (cancellati && cancellati->assemblea)
        return RigheMadri::cancellato(cancellati->chi, cancellati->genere, VotazioneNonSalvata);
    return RigheMadri::cancellato(RigheMadri::ilPunto(m_rsOrdineGiorno->value(QStringLiteral("ordinegiorno")).toString()),
                                  RigheMadri::Genere::Maschile, VotazioneNonSalvata);
}

void FrmAstanze::rifiutoDopoRilettura(const QString &procedura, const QString &titolo, const AppError &errore, bool unita)
{
    // Told by the point as shown before the file is read again.
    const AppError avviso = detto(errore);
    rileggiPunto(procedura);
    if (unita)
        risincronizzaUnita(procedura);
    segnalaErrore(procedura, titolo, avviso);
}

void FrmAstanze::rileggiPunto(const QString &procedura)
{
    AppError errore;
    if (m_rsOrdineGiorno) {
        m_rsOrdineGiorno->cancelUpdate();
        if (!VotazioneCollettiva::risincronizza(*m_rsOrdineGiorno, QStringLiteral("Id"), &errore))
            registraErrore(procedura, errore);
    }
    // The sums as the file holds them, not those of the write given up.
    Connection *db = Database::shared();
    const std::optional<QString> palazzina = palazzinaDelVoto();
    errore = {};
    const auto risultato = db ? ConteggioVoti::contaVoti(*db, m_contesto.idCondominio, palazzina, &errore) : std::nullopt;
    if (risultato)
        mostraRisultato(*risultato);
    else if (errore)
        registraErrore(procedura, errore);
}

std::optional<QString> FrmAstanze::palazzinaDelVoto() const
{
    return filtroPalazzina() ? std::optional<QString>(*m_palazzina) : std::nullopt;
}

void FrmAstanze::mostraRisultato(const ConteggioVoti::RisultatoVoto &risultato)
{
    using namespace ConteggioVoti;
    m_risultatoVoto = risultato;
    const Somma *somme[3] = {&risultato.approvano, &risultato.nonApprovano, &risultato.astenuti};
    const Voto voti[3] = {Voto::Approva, Voto::NonApprova, Voto::Astenuto};
    for (int i = 0; i < 3; ++i) {
        m_didascaliaSomma[i]->setToolTip(suggerimento(voti[i], somme[i]->conto));
        m_risultato[i]->setText(ConteggioAstanze::testoNumero(somme[i]->millesimi));
    }
    const Esito esito = risultato.esito();
    m_esito[0]->setVisible(esito == Esito::Approvano);
    m_esito[1]->setVisible(esito == Esito::NonApprovano);
    m_esito[2]->setVisible(esito == Esito::Astenuti);
}

// ---- Unanimity ---------------------------------------------------------------------------

void FrmAstanze::mnuVotazioneUnanimita_Click()
{
    const Domanda domanda = VotazioneCollettiva::domandaUnanimita();
    if (!puntoCorrente(domanda.titolo))
        return;
    const auto risposta = VotazioneCollettiva::rispostaUnanimita(
        MessaggioSfondo::chiedi(domanda.titolo, domanda.testo, domanda.pulsanti, 0, IconaUnanimita));
    if (risposta == VotazioneCollettiva::RispostaUnanimita::Annulla)
        return;
    const QString procedura = QStringLiteral("mnuVotazioneUnanimita_Click ");
    if (!scritturaCollettiva(procedura, domanda.titolo, VerbaleMemorizzato::Cambio::Voto, [&](Connection &db, AppError *errore) {
            return VotazioneCollettiva::votoUnanime(db, *m_rsOrdineGiorno, riconto(), risposta, errore);
        }, true))
        return;
    risincronizzaUnita(procedura);
    // The result is stored and shown whatever the switch; the ranking of the candidates too
    // while it is ticked.
    if (m_sceltaNome->isChecked())
        ElencaScelteNominativo();
    // The first owner shown.
    cmdFirst_Click();
}

void FrmAstanze::Command8_Click()
{
    mnuVotazioneUnanimita_Click();
    m_ssTab2->setCurrentIndex(0);
    ricontaVoto();
}

// ---- Resets ----------------------------------------------------------------------------

void FrmAstanze::AzzeraVotazione_Click()
{
    if (!conferma(VotazioneCollettiva::domandaAzzeramento()))
        return;
    const QString procedura = QStringLiteral("AzzeraVotazione_Click ");
    const QString titolo = QStringLiteral("Resetta Votazione");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every owner of the condominium, or of the filtered building, the absent ones and those
    // the list does not hold too.
    const bool ok = scritturaCollettiva(procedura, titolo, std::nullopt, [&](Connection &db, AppError *errore) {
        return VotazioneCollettiva::azzeraVotazione(db, m_rsOrdineGiorno.get(), riconto(), errore);
    });
    if (ok)
        risincronizzaUnita(procedura, true);
    Check5_Click(m_check5->isChecked());
    if (ok && m_sceltaNome->isChecked())
        ElencaScelteNominativo();
    QApplication::restoreOverrideCursor();
    if (!ok)
        return;
    const Domanda fine = VotazioneCollettiva::conclusione();
    informa(fine.titolo, fine.testo);
}

void FrmAstanze::mnuAnnullavotazione_Click()
{
    const Domanda domanda = VotazioneCollettiva::domandaAnnullamento();
    if (!conferma(domanda))
        return;
    const QString procedura = QStringLiteral("mnuAnnullavotazione_Click ");
    if (!scritturaCollettiva(procedura, domanda.titolo, std::nullopt, [&](Connection &db, AppError *errore) {
            return VotazioneCollettiva::annullaVotazione(db, m_rsOrdineGiorno.get(), riconto(), errore);
        }))
        return;
    // The same owner stays current, with the flags as the file holds them.
    risincronizzaUnita(procedura);
    if (m_sceltaNome->isChecked())
        ElencaScelteNominativo();
}

// ---- Shared steps -----------------------------------------------------------------------

Connection *FrmAstanze::connessioneAperta(const QString &procedura, const QString &titolo)
{
    Connection *db = Database::shared();
    if (!db)
        segnalaErrore(procedura, titolo, Database::nonAperto());
    return db;
}

Connection *FrmAstanze::salvaCondominoCorrente(AppError *errore, const QString &procedura)
{
    Connection *db = Database::shared();
    Recordset *rs = DatPrimaryRs();
    *errore = Database::nonAperto();
    if (!db || !rs || !salvaCondominoInCorso(errore, procedura))
        return nullptr;
    *errore = AppError();
    return db;
}

void FrmAstanze::risincronizzaUnita(const QString &procedura, bool primaRiga)
{
    Recordset *rs = DatPrimaryRs();
    if (!rs)
        return;
    rs->cancelUpdate();
    AppError errore;
    const bool caricamento = m_inCaricamento;
    m_inCaricamento = true;
    if (!VotazioneCollettiva::risincronizza(*rs, QStringLiteral("ID"), &errore))
        registraErrore(procedura, errore);
    errore = {};
    if (primaRiga && rs->recordCount() > 0 && !rs->moveFirst(&errore))
        registraErrore(procedura, errore);
    m_inCaricamento = caricamento;
    scriviContatore();
    if (m_appello)
        m_appello->dopoSpostamento(true);
}

bool FrmAstanze::daChiedere(VerbaleMemorizzato::Cambio cambio) const
{
    return m_rsOrdineGiorno
           && (m_verbaleMemorizzato.daChiedere(*m_rsOrdineGiorno, cambio) || avvisoNominativo(cambio).has_value());
}

std::optional<Domanda> FrmAstanze::avvisoNominativo(VerbaleMemorizzato::Cambio cambio) const
{
    if (cambio != VerbaleMemorizzato::Cambio::Verbale || !m_sceltaNome->isChecked() || !m_rsOrdineGiorno)
        return std::nullopt;
    return m_verbaleMemorizzato.avvisoNominativo(*m_rsOrdineGiorno);
}

bool FrmAstanze::votoConsentito(VerbaleMemorizzato::Cambio cambio, const QStringList &dettagli)
{
    if (!m_rsOrdineGiorno)
        return true;
    // The kind of minutes first: told No, the stored ones are not asked about.
    if (const std::optional<Domanda> avviso = avvisoNominativo(cambio)) {
        if (!conferma(*avviso))
            return false;
        m_verbaleMemorizzato.consentiNominativo(*m_rsOrdineGiorno);
    }
    if (!m_verbaleMemorizzato.daChiedere(*m_rsOrdineGiorno, cambio))
        return true;
    const Domanda domanda =
        VerbaleMemorizzato::domanda(m_rsOrdineGiorno->value(QStringLiteral("OrdineGiorno")).toString(), cambio, dettagli);
    if (!conferma(domanda))
        return false;
    m_verbaleMemorizzato.consenti(*m_rsOrdineGiorno, cambio);
    return true;
}

FrmAstanze::Apertura FrmAstanze::apriScrittura(std::optional<JoinedTransaction> *scrittura, Connection &db,
                                               const QString &procedura, const QString &titolo,
                                               std::optional<VerbaleMemorizzato::Cambio> cambio,
                                               const QStringList &inAttesa)
{
    using Esito = RiprovaSulFileOccupato::Esito;
    using Risposta = RiprovaSulFileOccupato::Risposta;
    for (;;) {
        // Nothing is decided on the point as it was loaded: the command gives up, or starts again.
        AppError errore;
        std::optional<SostituzioneVerbale::Sostituzione> sostituzione;
        const Esito esito = RiprovaSulFileOccupato::prova(
            [&](AppError *e) {
                if (scrittura) {
                    scrittura->emplace(db);
                    *e = (*scrittura)->startError();
                }
                const bool iniziata = !scrittura || (*scrittura)->isActive();
                if (iniziata && (!m_rsOrdineGiorno || PuntoMemorizzato::rileggi(db, *m_rsOrdineGiorno, e))
                    && leggiSostituzione(db, cambio, &sostituzione, e))
                    return true;
                if (scrittura)
                    scrittura->reset();
                return false;
            },
            // Another failure is shown, and logged, below.
            [&](const AppError &e) {
                if (Connection::isBusy(e))
                    registraErrore(procedura, e);
            },
            [&](const AppError &e) {
                return RiprovaSulFileOccupato::chiedi(this, inAttesa, e) ? Risposta::Riprova : Risposta::Annullato;
            },
            &errore);
        if (esito == Esito::Fallito) {
            const AppError avviso = detto(errore);
            // A point gone: the window shows the points left, and the owners left when its
            // assembly or condominium went with it.
            if (cancellazioneAltrui(errore)) {
                rileggiPunto(procedura);
                if (avviso.description != errore.description)
                    mostraAltrePostazioni(procedura);
            }
            segnalaErrore(procedura, titolo, avviso);
        }
        if (esito != Esito::Fatto)
            return Apertura::Fallita;
        abilitaRipristino();
        if (!cambio || !daChiedere(*cambio))
            return Apertura::Pronta;
        // The user is not asked while the write holds the file.
        if (scrittura)
            scrittura->reset();
        if (!votoConsentito(*cambio, sostituzione ? SostituzioneVerbale::righe(*sostituzione) : QStringList()))
            return Apertura::Rinunciata;
    }
}

bool FrmAstanze::leggiSostituzione(Connection &db, std::optional<VerbaleMemorizzato::Cambio> cambio,
                                   std::optional<SostituzioneVerbale::Sostituzione> *sostituzione, AppError *errore)
{
    sostituzione->reset();
    if (cambio != VerbaleMemorizzato::Cambio::Verbale || !m_rsOrdineGiorno
        || !m_verbaleMemorizzato.daChiedere(*m_rsOrdineGiorno, *cambio))
        return true;
    *sostituzione = SostituzioneVerbale::leggi(db, *m_rsOrdineGiorno, m_contesto.idCondominio, palazzinaDelVoto(),
                                               m_sceltaNome->isChecked(), errore);
    return sostituzione->has_value();
}

bool FrmAstanze::comeMostrato(JoinedTransaction &scrittura, Connection &db, const QString &procedura,
                              std::optional<qlonglong> soloCondomino, bool *altriCambiati,
                              const ModificheAltrui::NonRegistrato &nonRegistrato)
{
    if (!DatPrimaryRs())
        return true;
    AppError errore;
    const std::optional<qint64> versione = db.dataVersion(&errore);
    std::optional<bool> uguali;
    if (versione && versione == m_versioneLetta)
        return true;
    if (altriCambiati)
        *altriCambiati = true;
    if (versione)
        uguali = PresenzeEVoti::comeNelFile(*DatPrimaryRs(), soloCondomino, &errore);
    // The version stays the one of the window's last reading: the idle check still shows what
    // else was committed (names, other fields) within its second.
    if (uguali == true)
        return true;
    scrittura.rollback();
    if (!uguali) {
        segnalaErrore(procedura, QStringLiteral("Votazione"), errore);
        return false;
    }
    rifiutaSulFile(procedura, soloCondomino.has_value(), std::nullopt, nonRegistrato);
    return false;
}

void FrmAstanze::avvisaCambiati(const QString &testo)
{
    // A vote box the user just clicked, or a candidate typed and not taken, shows the file's
    // too, while he reads why.
    for (QCheckBox *voto : m_check)
        legameCampi()->revert(voto);
    mostraSceltaCorrente();
    mostraStato();
    informa(QStringLiteral("Votazione"), testo);
}

void FrmAstanze::mostraConteggioDelFile(Connection &db)
{
    AppError errore;
    const std::optional<ConteggioVoti::Conteggio> conteggio =
        ConteggioVoti::conta(db, m_contesto.idCondominio, *m_palazzina, &errore);
    if (!conteggio)
        registraErrore(QStringLiteral("VerificaVoti "), errore);
    else if (m_sceltaNome->isChecked())
        mostraConteggio(conteggio->presenze);
    else
        mostraConteggioVoti(*conteggio);
    // Candidates chosen elsewhere join the ranking.
    if (m_sceltaNome->isChecked())
        ElencaScelteNominativo();
}

bool FrmAstanze::puntoCorrente(const QString &titolo)
{
    if (m_rsOrdineGiorno && m_rsOrdineGiorno->hasCurrent())
        return true;
    informa(titolo, QStringLiteral("Nessun punto all'ordine del giorno: l'operazione non si può eseguire."));
    return false;
}

bool FrmAstanze::conferma(const Domanda &domanda, bool noPredefinito)
{
    return DomandaSistema::chiedi(this, QMessageBox::Information, domanda.titolo, domanda.testo,
                                  QMessageBox::Yes | QMessageBox::No,
                                  noPredefinito ? QMessageBox::No : QMessageBox::NoButton)
           == QMessageBox::Yes;
}
