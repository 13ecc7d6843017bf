// The voting window's minutes: the panel and its settings, the writing of a point's
// minutes, their viewing and correction, and the restore of the vote from them.

#include "FrmAstanze.h"

#include "ImpostazioniVerbale.h"
#include "LetturaVerbale.h"
#include "PuntoMemorizzato.h"
#include "RipristinoVotazione.h"
#include "RisultatoPunto.h"
#include "ScritturaVerbale.h"
#include "SostituzioneVerbale.h"
#include "TotaliPresenze.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/desktop/DesktopLauncher.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString TitoloVerbale = QStringLiteral("Verbale");

// The current point as the messages name it.
QString nomeDelPunto(const Recordset &punti)
{
    return VerbaleMemorizzato::nomePunto(punti.value(QStringLiteral("OrdineGiorno")).toString());
}

} // namespace

// ---- The panel ------------------------------------------------------------------------

void FrmAstanze::Command1_Click()
{
    if (!puntoCorrente(TitoloVerbale))
        return;
    ImpostazioniVerbale::Pannello attuale{m_text14->text(), m_text15->text(), m_check4->isChecked()};
    const ImpostazioniVerbale::Pannello letto = ImpostazioniVerbale::leggi(attuale);
    m_text14->setText(letto.margine);
    m_text15->setText(letto.lunghezzaRiga);
    m_check4->setChecked(letto.specificaCondomini);
    m_frame2->move(qMax(0, (width() - m_frame2->width()) / 2), qMax(0, (height() - m_frame2->height()) / 2));
    m_frame2->show();
    m_frame2->raise();
    m_text4->setPlainText(m_text7->toPlainText());
    // Text12 shows the point's premise through its binding.
}

void FrmAstanze::mnuvotastampa_Click()
{
    // The panel takes the point's text whatever it held.
    Command1_Click();
}

void FrmAstanze::Command4_Click()
{
    m_frame2->hide();
}

void FrmAstanze::Command5_Click()
{
    const QString procedura = QStringLiteral("Command5_Click ");
    if (!puntoCorrente(TitoloVerbale))
        return;
    Connection *db = connessioneAperta(procedura, TitoloVerbale);
    if (!db)
        return;
    // The point's stored minutes are asked for at each run, whatever Sì was given to its votes;
    // a Sì given here holds for this run only.
    VerbaleMemorizzato::Comando comando(m_verbaleMemorizzato);
    // The minutes the window showed for the point, to tell those another workstation writes meanwhile.
    const QVariant verbaleMostrato = m_rsOrdineGiorno->value(QStringLiteral("Verbale"));
    // Asked before anything is prepared (minutes by candidate for a point voted yes or no told
    // first); the write asks again if the minutes or the point's result change meanwhile.
    if (apriScrittura(nullptr, *db, procedura, TitoloVerbale, VerbaleMemorizzato::Cambio::Verbale, {descrizioneVerbale()})
        != Apertura::Pronta)
        return;
    const ImpostazioniVerbale::Pannello pannello = ImpostazioniVerbale::conPredefiniti(
        {m_text14->text(), m_text15->text(), m_check4->isChecked()});
    m_text14->setText(pannello.margine);
    m_text15->setText(pannello.lunghezzaRiga);
    AppError errore;
    const std::optional<RigheVerbale::Impaginazione> impaginazione = ImpostazioniVerbale::impaginazione(pannello, &errore);
    if (!impaginazione) {
        informa(TitoloVerbale, errore.description);
        return;
    }
    // Settings not kept do not stop the minutes; the user is told that they were not kept.
    if (!ImpostazioniVerbale::scrivi(pannello, &errore))
        segnalaErrore(procedura, TitoloVerbale, errore);
    // What was typed in the point's boxes (the premise of the panel among them) and in the
    // owner's is stored first: a failed store of the minutes then takes nothing of it away.
    if (!salvaPunto(procedura))
        return;
    errore = {};
    if (!salvaCondominoInCorso(&errore, procedura)) {
        segnalaErrore(procedura, TitoloVerbale, errore);
        return;
    }

    // The minutes and the point's result replace what the point holds in the file now; the
    // count, the totals and the lists they print are read within the same write.
    std::optional<JoinedTransaction> scrittura;
    if (apriScrittura(&scrittura, *db, procedura, TitoloVerbale, VerbaleMemorizzato::Cambio::Verbale, {descrizioneVerbale()})
            != Apertura::Pronta
        || !comeMostrato(*scrittura, *db, procedura, std::nullopt, nullptr, verbaleNonScritto(verbaleMostrato)))
        return;
    ScritturaVerbale::Richiesta richiesta;
    const bool nominativo = m_sceltaNome->isChecked();
    richiesta.tipo = nominativo ? ScritturaVerbale::Tipo::Nominativo : ScritturaVerbale::Tipo::SiNo;
    richiesta.idCondominio = m_contesto.idCondominio;
    richiesta.idAssemblea = m_contesto.idAssemblea;
    RigheVerbale::Dati &dati = richiesta.dati;
    dati.impaginazione = *impaginazione;
    dati.testoCondominio = m_contesto.testoScelta;
    dati.palazzina = palazzinaDelVoto();
    dati.dataAssemblea = m_contesto.dataAssembleaTesto;
    dati.testoPunto = m_text4->toPlainText();
    dati.premessa = m_text12->toPlainText();
    m_frame2->hide();
    if (nominativo)
        ElencaScelteNominativo();
    // A count that fails writes no minutes: they would print sums nobody read.
    if (const std::optional<AppError> nonContato = contaVoti(*db, RisultatoPunto::Occasione::Ricalcolo)) {
        scrittura->rollback();
        rifiutoDopoRilettura(procedura, TitoloVerbale, *nonContato);
        return;
    }
    if (!nominativo)
        dati.risultato = m_risultatoVoto.value_or(ConteggioVoti::RisultatoVoto());
    if (m_riconto)
        dati.totali = TotaliPresenze::da(m_riconto->ambito, elencati());
    dati.adesso = QDateTime::currentDateTime();

    errore = {};
    std::optional<ScritturaVerbale::Esito> esito = ScritturaVerbale::esegui(*db, *m_rsOrdineGiorno, richiesta, &errore);
    if (esito && !scrittura->commit(&errore))
        esito.reset();
    if (!esito) {
        scrittura->rollback();
        rifiutoDopoRilettura(procedura, TitoloVerbale, errore);
        return;
    }
    comando.passato();
    m_mnuRipristina->setEnabled(true);
    m_verbaleMemorizzato.verbaleScritto();
    if (conferma(ScritturaVerbale::domandaAzzeramento(), false))
        AzzeraVotazione_Click();
    DesktopLauncher::instance().openTextFile(esito->percorso);
}

QString FrmAstanze::descrizioneVerbale() const
{
    return QStringLiteral("il verbale del punto \"%1\"").arg(nomeDelPunto(*m_rsOrdineGiorno));
}

ModificheAltrui::NonRegistrato FrmAstanze::verbaleNonScritto(const QVariant &verbaleMostrato) const
{
    // The point as just read within the write. Without stored minutes, a repeat loses nothing.
    const QVariant verbale = m_rsOrdineGiorno->value(QStringLiteral("Verbale"));
    if (verbale.isNull())
        return {};
    return {.comando = true,
            .digitati = {},
            .frase = SostituzioneVerbale::nonScritto(nomeDelPunto(*m_rsOrdineGiorno), RisultatoPunto::leggi(*m_rsOrdineGiorno),
                                                     LetturaVerbale::oraScrittura(verbale.toString()),
                                                     verbale != verbaleMostrato)};
}

// ---- Viewing and correcting -------------------------------------------------------------

void FrmAstanze::mnuVisualizza_Click()
{
    if (!puntoCorrente(TitoloVerbale))
        return;
    const QVariant verbale = m_rsOrdineGiorno->value(QStringLiteral("Verbale"));
    if (verbale.isNull()) {
        informa(QStringLiteral("KO"), ModificaVerbale::messaggioNessunVerbale());
        return;
    }
    AppError errore;
    if (!m_modificaVerbale.scrivi(m_rsOrdineGiorno->value(QStringLiteral("Id")).toInt(), verbale.toString(), &errore)) {
        segnalaErrore(QStringLiteral("mnuVisualizza_Click "), TitoloVerbale, errore);
        return;
    }
    DesktopLauncher::instance().openTextFile(ModificaVerbale::percorsoFile());
    m_mnuSalvaVerbaleModificato->setEnabled(true);
}

void FrmAstanze::mnuSalvaVerbaleModificato_Click()
{
    const QString procedura = QStringLiteral("mnuSalvaVerbaleModificato_Click ");
    m_mnuSalvaVerbaleModificato->setEnabled(false);
    if (!puntoCorrente(TitoloVerbale))
        return;
    AppError errore;
    if (!m_modificaVerbale.leggi(&errore)) {
        if (errore.description == ModificaVerbale::messaggioNessunVerbale())
            informa(QStringLiteral("KO"), errore.description);
        else if (errore.number == ErrorNumber::InvalidValue)
            informa(TitoloVerbale, errore.description); // the user's file, not a fault of the program
        else
            segnalaErrore(procedura, TitoloVerbale, errore);
        return;
    }
    // A file this window did not write for this point is stored only when the user says so.
    if (m_modificaVerbale.serveConferma(m_rsOrdineGiorno->value(QStringLiteral("Id")).toInt())
        && !conferma({TitoloVerbale,
                      ModificaVerbale::domandaAltroPunto(m_modificaVerbale.testoPuntoScritto(*m_rsOrdineGiorno))}))
        return;
    if (!salvaPunto(procedura))
        return;
    Connection *db = connessioneAperta(procedura, TitoloVerbale);
    if (!db)
        return;
    // The file replaces the minutes stored now: when they are no longer those it was written
    // from, only after the user's Sì, asked outside the write, for the minutes he was shown.
    std::optional<JoinedTransaction> scrittura;
    for (;;) {
        if (apriScrittura(&scrittura, *db, procedura, TitoloVerbale, std::nullopt) != Apertura::Pronta)
            return;
        const QVariant memorizzato = m_rsOrdineGiorno->value(QStringLiteral("Verbale"));
        if (!m_modificaVerbale.verbaleCambiato(m_rsOrdineGiorno->value(QStringLiteral("Id")).toInt(), memorizzato))
            break;
        scrittura.reset();
        if (!conferma({TitoloVerbale, ModificaVerbale::domandaVerbaleCambiato()}))
            return;
        m_modificaVerbale.sostituisce(memorizzato);
    }
    errore = {};
    if (!m_modificaVerbale.salva(*m_rsOrdineGiorno, &errore) || !scrittura->commit(&errore)) {
        scrittura->rollback();
        rifiutoDopoRilettura(procedura, TitoloVerbale, errore);
        return;
    }
    m_mnuRipristina->setEnabled(true);
    informa(QStringLiteral("OK"), ModificaVerbale::messaggioSalvato());
}

void FrmAstanze::MyGriglianew_DblClick()
{
    if (!puntoCorrente(TitoloVerbale))
        return;
    AppError errore;
    const std::optional<QString> file = ModificaVerbale::fileDaAprire(
        m_rsOrdineGiorno->value(QStringLiteral("Directory")), m_rsOrdineGiorno->value(QStringLiteral("Verbale")), &errore);
    if (!file) {
        if (errore.description == ModificaVerbale::messaggioNessunVerbale())
            informa(QStringLiteral("KO"), errore.description);
        else
            segnalaErrore(QStringLiteral("MyGriglianew_DblClick "), TitoloVerbale, errore);
        return;
    }
    DesktopLauncher::instance().openTextFile(*file);
}

// ---- Restore ------------------------------------------------------------------------------

void FrmAstanze::mnuRipristina_Click()
{
    const QString procedura = QStringLiteral("mnuRipristina_Click ");
    const QString titolo = RipristinoVotazione::titolo();
    if (!puntoCorrente(titolo))
        return;
    Connection *db = connessioneAperta(procedura, titolo);
    if (!db)
        return;
    // A point without minutes is said at once, as the file holds the point now; the write
    // below reads it again.
    if (apriScrittura(nullptr, *db, procedura, titolo, std::nullopt) != Apertura::Pronta)
        return;
    if (m_rsOrdineGiorno->value(QStringLiteral("Verbale")).isNull()) {
        informa(QStringLiteral("KO"), ModificaVerbale::messaggioNessunVerbale());
        return;
    }
    if (!conferma({titolo, RipristinoVotazione::domanda()}, false))
        return;
    // The owners restored from the minutes the point holds in the file now, the assembly's
    // totals counted again and, from minutes with vote lists, the result they print stored on
    // the point, whatever building the window shows: one write. Minutes of a vote by
    // candidate leave the result.
    std::optional<RipristinoVotazione::Esito> esito;
    AppError erroreFile;
    const bool ok = scritturaCollettiva(procedura, titolo, std::nullopt, [&](Connection &db, AppError *errore) {
        esito = RipristinoVotazione::esegui(db, m_contesto.idCondominio, m_contesto.testoScelta,
                                            m_contesto.dataAssembleaTesto, m_rsOrdineGiorno->value(QStringLiteral("Id")).toInt(),
                                            m_rsOrdineGiorno->value(QStringLiteral("Verbale")), m_modificaVerbale, errore);
        if (!esito)
            return std::optional<ConteggioVoti::Conteggio>();
        erroreFile = *errore; // only INI/Verbale.txt was not written
        *errore = {};
        std::optional<ConteggioVoti::Conteggio> conteggio = ConteggioVoti::VerificaVoti(
            db, m_rsOrdineGiorno.get(), ambito(), RisultatoPunto::Occasione::Ricalcolo, errore);
        if (!conteggio || *errore || !esito->stampato)
            return conteggio;
        if (!RisultatoPunto::memorizza(*m_rsOrdineGiorno, RisultatoPunto::Occasione::Voto, *esito->stampato, errore))
            return std::optional<ConteggioVoti::Conteggio>();
        return conteggio;
    });
    if (!ok)
        return;
    // The restored roll call and votes from the first owner on.
    risincronizzaUnita(procedura);
    cmdFirst_Click();
    // The point as read within the write had no minutes: nothing was restored.
    if (esito->nessunVerbale) {
        informa(QStringLiteral("KO"), ModificaVerbale::messaggioNessunVerbale());
        return;
    }
    // Units the minutes could not give back whole, and a count of the restored votes other than
    // the result the minutes print, are told with the result stored for the point.
    if (const QString avviso = RipristinoVotazione::avviso(*esito); !avviso.isEmpty())
        informa(titolo, avviso);
    if (erroreFile)
        segnalaErrore(procedura, titolo, erroreFile);
}

// ---- The agenda ---------------------------------------------------------------------------

bool FrmAstanze::memorizzaPunto(AppError *errore)
{
    if (!m_legameOrdine || !m_rsOrdineGiorno->hasCurrent() || !m_legameOrdine->isModified())
        return true;
    return m_legameOrdine->save(errore);
}

bool FrmAstanze::salvaPunto(const QString &procedura)
{
    AppError errore;
    if (memorizzaPunto(&errore))
        return true;
    segnalaErrore(procedura, QStringLiteral("Ordine del giorno"), detto(errore));
    return false;
}

void FrmAstanze::rigaOrdineCambiata()
{
    Recordset *rs = m_rsOrdineGiorno.get();
    if (rs)
        m_verbaleMemorizzato.puntoCorrente(*rs);
    // A point that becomes current is shown as the file holds it: another workstation may have
    // written its minutes since the agenda was loaded.
    const QVariant id = rs && rs->hasCurrent() ? rs->value(QStringLiteral("Id")) : QVariant();
    bool letto = true;
    if (id.isValid() && id != m_puntoLetto) {
        m_puntoLetto = id;
        AppError errore;
        Connection *db = Database::shared();
        letto = db && PuntoMemorizzato::rileggi(*db, *rs, &errore);
        if (!letto && db)
            registraErrore(QStringLiteral("MyGriglianew_RowColChange "), errore);
    }
    abilitaRipristino(letto);
}

void FrmAstanze::abilitaRipristino(bool letto)
{
    // Without a point, or when it could not be read, the command stays at hand to say why it
    // cannot run.
    const Recordset *rs = m_rsOrdineGiorno.get();
    m_mnuRipristina->setEnabled(!letto || !rs || !rs->hasCurrent() || !rs->value(QStringLiteral("Verbale")).isNull());
}
