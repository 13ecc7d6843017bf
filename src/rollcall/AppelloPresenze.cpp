#include "AppelloPresenze.h"

#include "ConteggioDeleghe.h"
#include "PassiAppello.h"
#include "RicercaAnagrafica.h"
#include "RiprovaSulFileOccupato.h"

#include "startup/RegistroErrori.h"
#include "startup/ProcedureComuni.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/text/NameKey.h"
#include <utility>

namespace {

const char *const Presenza = "PRESENZA";
const char *const Delega = "DELEGA";
const char *const Delegato = "Delegato";
const char *const Orario = "Orario";
const char *const Palazzina = "Palazzina";

QString campo(const char *nome)
{
    return QString::fromLatin1(nome);
}

} // namespace

AppelloPresenze::AppelloPresenze(Connection &db, Recordset &unita, PassiAppello &passi,
                                 const Impostazioni &impostazioni, QObject *parent)
    : QObject(parent)
    , m_db(db.follower())
    , m_unita(unita)
    , m_passi(passi)
    , m_impostazioni(impostazioni)
    , m_attesaPropria(impostazioni.attesa ? nullptr : std::make_unique<PassiRinviati>([this] { return m_db.get(); }))
    , m_attesa(impostazioni.attesa ? *impostazioni.attesa : *m_attesaPropria)
    , m_orologio([] { return QTime::currentTime(); })
{
}

// ---- The current row -----------------------------------------------------------------

bool AppelloPresenze::segnato(const char *nome) const
{
    return m_unita.hasCurrent() && m_unita.value(campo(nome)).toBool();
}

bool AppelloPresenze::partecipa() const
{
    return segnato(Presenza) || segnato(Delega);
}

AppelloPresenze::Opzione AppelloPresenze::opzioneMemorizzata() const
{
    if (segnato(Presenza))
        return Opzione::Presenza;
    if (segnato(Delega))
        return Opzione::Delega;
    return Opzione::Nessuno;
}

bool AppelloPresenze::memorizzata(Opzione opzione) const
{
    return segnato(Presenza) == (opzione == Opzione::Presenza) && segnato(Delega) == (opzione == Opzione::Delega);
}

AppelloPresenze::Pad AppelloPresenze::padPer(Opzione opzione) const
{
    if (!m_impostazioni.padOpzioni)
        return Pad::Nessuno;
    switch (opzione) {
    case Opzione::Presenza:
        return Pad::Presenza;
    case Opzione::Delega:
        return Pad::Delega;
    case Opzione::Nessuno:
        break;
    }
    return Pad::Nessuno;
}

// Sets a field of the current row when it differs, so that an unchanged state stores nothing.
bool AppelloPresenze::imposta(const char *nome, const QVariant &valore, const QString &procedura)
{
    if (!m_unita.hasCurrent() && !m_unita.isEditing())
        return false;
    const QVariant attuale = m_unita.value(campo(nome));
    if (attuale.isValid() && !attuale.isNull() && attuale == valore)
        return true;
    if (valore.typeId() == QMetaType::QString && valore.toString().isEmpty() && (!attuale.isValid() || attuale.isNull()))
        return true;
    AppError errore;
    if (!m_unita.setValue(campo(nome), valore, &errore)) {
        riporta(procedura, errore);
        return false;
    }
    return true;
}

// The arrival time is written once: only while it is missing.
void AppelloPresenze::timbraOrario(const QString &procedura)
{
    const QVariant orario = m_unita.value(campo(Orario));
    if (!orario.isValid() || orario.isNull() || orario.toString().isEmpty())
        imposta(Orario, m_orologio(), procedura);
}

// Writes the current row. A row that cannot be written goes back to what is stored,
// so that the controls never show a state the database does not hold.
bool AppelloPresenze::memorizza(const QString &procedura)
{
    AppError errore;
    if (m_unita.update(&errore))
        return true;
    m_unita.cancelUpdate();
    riporta(procedura, errore);
    return false;
}

// The rows as the file holds them, the same owner current: after a write that did not
// reach the file, the recordset no longer shows what is stored.
void AppelloPresenze::rileggiDalFile()
{
    const QVariant id = m_unita.value(QStringLiteral("ID"));
    if (m_unita.requery() && id.isValid())
        m_unita.find(QStringLiteral("ID"), Recordset::Match::Equals, id);
}

void AppelloPresenze::ricontaSeLibero()
{
    if (!m_caricamento)
        m_passi.riconta();
}

void AppelloPresenze::riporta(const QString &procedura, const AppError &errore)
{
    RegistroErrori::ScriviLogErrore(m_impostazioni.finestra, procedura, errore);
    mostraRiportato(procedura, errore);
}

void AppelloPresenze::mostraRiportato(const QString &procedura, const AppError &errore)
{
    m_attesa.quandoLibero([this, procedura, errore] { m_passi.erroreRiportato(procedura, errore); });
}

void AppelloPresenze::contatoreVuoto()
{
    m_stato.contatore.testo.clear();
    m_stato.contatore.avviso = false;
}

// ---- Presence ------------------------------------------------------------------------

bool AppelloPresenze::selezionaOpzione(Opzione opzione, Origine origine)
{
    if (m_stato.opzione == opzione)
        return true;
    return Option1_Click(opzione, origine);
}

bool AppelloPresenze::rifiutato(const QString &procedura, std::optional<bool> uguale, const AppError &errore,
                                std::optional<PassiRinviati::Tenuta> &tenuta)
{
    // Nothing is decided on an owner other than the one shown. With the write let go, the
    // window shows the file and says why, or shows the reading's failure.
    tenuta.reset();
    const Opzione memorizzata = opzioneMemorizzata();
    m_stato.opzione = memorizzata;
    m_stato.pad = padPer(memorizzata);
    emit statoCambiato();
    if (uguale)
        m_passi.correnteCambiato();
    else
        riporta(procedura, errore);
    return false;
}

bool AppelloPresenze::iniziaScrittura(std::optional<Transaction> &scrittura, std::optional<PassiRinviati::Tenuta> &tenuta,
                                      const QString &procedura, bool utente)
{
    using Esito = RiprovaSulFileOccupato::Esito;
    AppError errore;
    const Esito esito = RiprovaSulFileOccupato::prova(
        [&](AppError *e) {
            tenuta.emplace(m_attesa);
            scrittura.emplace(*m_db, e);
            if (scrittura->isActive())
                return true;
            // Nothing begun: the window is asked with the file let go.
            scrittura.reset();
            tenuta.reset();
            return false;
        },
        [&](const AppError &e) { RegistroErrori::ScriviLogErrore(m_impostazioni.finestra, procedura, e); },
        [&](const AppError &e) { return utente ? m_passi.fileOccupato(e) : PassiAppello::FileOccupato::Riporta; },
        &errore);
    if (esito == Esito::Fallito)
        mostraRiportato(procedura, errore);
    return esito == Esito::Fatto;
}

bool AppelloPresenze::Option1_Click(Opzione opzione, Origine origine, const std::optional<QString> &delegato)
{
    const QString procedura = QStringLiteral("Option1_Click ");
    const bool utente = origine == Origine::Utente;
    const bool nuovoDelegato = delegato && m_unita.value(campo(Delegato)).toString() != *delegato;
    // Another holder for an owner already represented changes no count.
    const bool soloDelegato = nuovoDelegato && memorizzata(opzione);
    m_stato.opzione = opzione;
    // The owner's row and the totals the recount stores go to the file in one write. A row
    // that holds this state already, with nothing pending (a move showing the owner, the
    // filter choosing him again), has nothing to store: no write is begun; the count is shown.
    // The user's command is decided on the owner as the file holds him: inside its write, or
    // on a reading when it has nothing to write (an "X" on an owner shown absent).
    // While the write holds the file, what it has to show waits (riporta).
    std::optional<PassiRinviati::Tenuta> tenuta;
    std::optional<Transaction> scrittura;
    bool ok = true;
    if (m_unita.hasCurrent() && (m_unita.isEditing() || !memorizzata(opzione) || nuovoDelegato)) {
        if (!iniziaScrittura(scrittura, tenuta, procedura, utente)) {
            const Opzione memorizzata = opzioneMemorizzata();
            m_stato.opzione = memorizzata;
            m_stato.pad = padPer(memorizzata);
            emit statoCambiato();
            return false;
        }
        if (utente) {
            AppError errore;
            const std::optional<bool> uguale = m_passi.correnteComeMostrato(&errore);
            if (uguale != true) {
                scrittura.reset();
                return rifiutato(procedura, uguale, errore, tenuta);
            }
        }
        if (nuovoDelegato)
            imposta(Delegato, *delegato, procedura);
        const bool presente = segnato(Presenza);
        const bool rappresentato = segnato(Delega);
        switch (opzione) {
        case Opzione::Presenza:
            if (!presente) {
                imposta(Presenza, true, procedura);
                timbraOrario(procedura);
            }
            if (rappresentato)
                imposta(Delega, false, procedura);
            break;
        case Opzione::Delega:
            if (!rappresentato) {
                timbraOrario(procedura);
                imposta(Delega, true, procedura);
            }
            if (presente)
                imposta(Presenza, false, procedura);
            break;
        case Opzione::Nessuno:
            imposta(Presenza, false, procedura);
            imposta(Delega, false, procedura);
            break;
        }
        ok = memorizza(procedura);
        if (!ok)
            m_stato.opzione = opzione = opzioneMemorizzata();
    } else if (utente && m_unita.hasCurrent()) {
        AppError errore;
        const std::optional<bool> uguale = m_passi.correnteComeMostrato(&errore);
        if (uguale != true)
            return rifiutato(procedura, uguale, errore, tenuta);
    }
    m_stato.pad = padPer(opzione);
    m_passi.dopoRilettura(partecipa());
    if (!soloDelegato)
        ricontaSeLibero();
    if (scrittura) {
        AppError errore;
        const bool scritto = scrittura->commit(&errore);
        scrittura.reset();
        tenuta.reset();
        if (!scritto) {
            riporta(procedura, errore);
            rileggiDalFile();
            m_stato.opzione = opzione = opzioneMemorizzata();
            m_stato.pad = padPer(opzione);
            ok = false;
        }
    }
    m_stato.sceltaAbilitata = opzione == Opzione::Delega;
    m_passi.dopoOpzione(partecipa());
    emit statoCambiato();
    return ok;
}

bool AppelloPresenze::Command6_Click(Origine origine)
{
    // Selecting "nessuno" and running its step: one store, whether it was selected or not.
    const bool ok = Option1_Click(Opzione::Nessuno, origine);
    m_passi.dopoAssenza(partecipa());
    return ok;
}

// ---- Holders -------------------------------------------------------------------------

bool AppelloPresenze::sceltaDelegato(const QString &scelta, bool comeDigitato)
{
    const QString procedura = QStringLiteral("Combo2_Change ");
    // Typed into the holder box, the name is kept as typed but for the blanks around it and
    // what no typing puts there (control and invisible characters, accents apart from their
    // letters). A text without a name's letters (a lone apostrophe) is no holder, as an empty one.
    const QString digitato = NameKey::of(scelta).isEmpty() ? QString() : scelta;
    const QString nome =
        comeDigitato ? ProcedureComuni::testoPulito(digitato).trimmed() : ConteggioDeleghe::nomeDelegato(digitato);
    if (!m_unita.hasCurrent() || (nome.isEmpty() && !comeDigitato))
        return true;
    if (nome.isEmpty()) {
        // No holder's name: the owner's state as it is, no count.
        if (!Option1_Click(opzioneMemorizzata(), Origine::Utente, QString()))
            return false;
        contatoreVuoto();
        emit statoCambiato();
        return true;
    }
    if (!Option1_Click(Opzione::Delega, Origine::Utente, nome)) {
        // Refused: the counter, counted as the holder box was typed, shows the file again.
        contaMemorizzato(procedura);
        emit statoCambiato();
        return false;
    }

    AppError errore;
    const std::optional<int> quanti = ConteggioDeleghe::contaNelCondominio(*m_db, m_impostazioni.idCondominio, nome, &errore);
    if (!quanti) {
        riporta(procedura, errore);
        return false;
    }
    const QString palazzina = m_unita.value(campo(Palazzina)).toString();
    int limite = m_tabella.limite(palazzina);
    m_stato.contatore.testo = QString::number(*quanti);
    m_stato.contatore.suggerimento = ConteggioDeleghe::suggerimento(palazzina, limite);
    if (limite == 0) {
        const std::optional<QString> risposta = m_passi.chiediMassimo(ConteggioDeleghe::PropostaMassimo);
        limite = risposta ? ConteggioDeleghe::leggiMassimo(*risposta).value_or(0) : 0;
    }
    VariabiliComuni::LimiteDeleghe = limite;
    m_stato.contatore.avviso = ConteggioDeleghe::oltreLimite(*quanti, limite);
    emit statoCambiato();
    return true;
}

bool AppelloPresenze::TxtFields_Change(const QString &testoDelegato)
{
    AppError errore;
    {
        // Run on each key typed: the count never waits for another workstation's write.
        const Connection::WithoutWaiting senzaAttesa(*m_db);
        if (contaDelegato(testoDelegato, &errore))
            return true;
    }
    if (!Connection::isBusy(errore)) {
        riporta(QStringLiteral("TxtFields_Change "), errore);
        return false;
    }
    // While another workstation holds the file the name typed has no count, rather than the
    // last one, and no box stops the typing: the name meets the busy file when the box is left.
    contatoreVuoto();
    emit statoCambiato();
    return false;
}

bool AppelloPresenze::contaDelegato(const QString &delegato, AppError *errore)
{
    if (m_caricamento || NameKey::of(delegato).isEmpty() || !m_unita.hasCurrent())
        return true;
    if (!contaNellEdificio(delegato, errore))
        return false;
    emit statoCambiato();
    return true;
}

void AppelloPresenze::contaDelegatoMostrato(const QString &delegato)
{
    AppError errore;
    if (!contaDelegato(delegato, &errore))
        riporta(QStringLiteral("TxtFields_Change "), errore);
}

bool AppelloPresenze::contaNellEdificio(const QString &delegato, AppError *errore)
{
    const QString palazzina = m_unita.value(campo(Palazzina)).toString();
    const std::optional<int> quanti =
        ConteggioDeleghe::contaNellEdificio(*m_db, m_impostazioni.idCondominio, palazzina, delegato, errore);
    if (!quanti)
        return false;
    const int limite = m_tabella.limite(palazzina);
    VariabiliComuni::LimiteDeleghe = limite;
    m_stato.contatore.testo = QString::number(*quanti);
    m_stato.contatore.avviso = ConteggioDeleghe::oltreLimite(*quanti, limite);
    return true;
}

void AppelloPresenze::contaMemorizzato(const QString &procedura)
{
    const QString delegato = m_unita.hasCurrent() ? m_unita.value(campo(Delegato)).toString() : QString();
    if (delegato.trimmed().isEmpty()) {
        contatoreVuoto();
        return;
    }
    AppError errore;
    if (contaNellEdificio(delegato, &errore))
        return;
    // Another workstation still holding the file, as the user was just told: no count rather
    // than a wrong one, and no second box.
    contatoreVuoto();
    if (Connection::isBusy(errore))
        RegistroErrori::ScriviLogErrore(m_impostazioni.finestra, procedura, errore);
    else
        riporta(procedura, errore);
}

void AppelloPresenze::mostraContatoreMemorizzato()
{
    contaMemorizzato(QStringLiteral("TxtFields_Change "));
    emit statoCambiato();
}

bool AppelloPresenze::Text8_DblClick()
{
    const QString procedura = QStringLiteral("Text8_DblClick ");
    AppError errore;
    const std::optional<int> proposta = ProcedureComuni::NumeroMaxDeleghe(m_db.get(), m_impostazioni.idCondominio, &errore);
    if (!proposta) {
        riporta(procedura, errore);
        return false;
    }
    VariabiliComuni::LimiteDeleghe = *proposta;
    const std::optional<QString> risposta = m_passi.chiediMassimo(*proposta);
    if (!risposta)
        return true;
    const std::optional<int> massimo = ConteggioDeleghe::leggiMassimo(*risposta);
    if (!massimo)
        return true;
    VariabiliComuni::LimiteDeleghe = *massimo;
    if (!ProcedureComuni::AggiornaNDeleghe(m_db.get(), m_impostazioni.idCondominio, *massimo, &errore)) {
        riporta(procedura, errore);
        return false;
    }
    return true;
}

// ---- Showing the current owner -----------------------------------------------------

void AppelloPresenze::AggiornaStato()
{
    if (m_unita.hasCurrent()) {
        m_passi.statoMostrato(true, partecipa());
        const Opzione opzione = opzioneMemorizzata();
        selezionaOpzione(opzione);
        m_stato.pad = padPer(opzione);
        if (m_unita.value(campo(Delegato)).toString().trimmed().isEmpty())
            contatoreVuoto();
        m_presenzaMostrata = segnato(Presenza);
    } else {
        m_passi.statoMostrato(false, false);
        // No owner: nothing of the last one shown stays on the form.
        m_stato.opzione.reset();
        m_stato.pad = Pad::Nessuno;
        contatoreVuoto();
        m_presenzaMostrata = false;
    }
    // A present owner has no holder.
    m_stato.sceltaAbilitata = !m_presenzaMostrata;
    m_stato.delegatoAbilitato = !m_presenzaMostrata;
    if (m_presenzaMostrata && m_unita.hasCurrent())
        imposta(Delegato, QString(), QStringLiteral("AggiornaStato "));
    emit statoCambiato();
}

void AppelloPresenze::mostraMemorizzato()
{
    const bool corrente = m_unita.hasCurrent();
    m_passi.statoMostrato(corrente, corrente && partecipa());
    if (corrente) {
        const Opzione opzione = opzioneMemorizzata();
        m_stato.opzione = opzione;
        m_stato.pad = padPer(opzione);
        m_presenzaMostrata = segnato(Presenza);
        m_stato.sceltaAbilitata = !m_presenzaMostrata;
        m_stato.delegatoAbilitato = !m_presenzaMostrata;
        // The holder's proxies counted again (a reading), or no counter without a holder.
        const QString delegato = m_unita.value(campo(Delegato)).toString();
        if (delegato.trimmed().isEmpty())
            contatoreVuoto();
        else
            contaDelegatoMostrato(delegato);
    }
    emit statoCambiato();
}

void AppelloPresenze::SelezioneRigaGriglia()
{
    // The owner chosen in the grid is shown as a move shows him: the counter of his own
    // holder (empty without one), his option, the holder's controls open unless present.
    if (!m_unita.hasCurrent())
        return;
    dopoSpostamento(true);
}

void AppelloPresenze::DoppioClickGriglia()
{
    if (!m_unita.hasCurrent())
        return;
    const QString procedura = QStringLiteral("DoppioClickGriglia ");
    const Opzione opzione = opzioneMemorizzata();
    selezionaOpzione(opzione);
    if (opzione == Opzione::Presenza) {
        imposta(Delega, false, procedura);
        imposta(Delegato, QString(), procedura);
    } else if (opzione == Opzione::Delega) {
        imposta(Presenza, false, procedura);
    }
    m_stato.pad = padPer(opzione);
    emit statoCambiato();
}

void AppelloPresenze::dopoSpostamento(bool primoOSuccessivo)
{
    // The owner who became current is shown, and stored again, as the file holds him: another
    // workstation may have changed him since the list was read.
    AppError errore;
    if (m_unita.hasCurrent() && !m_unita.refreshCurrent(&errore))
        RegistroErrori::ScriviLogErrore(m_impostazioni.finestra, QStringLiteral("dopoSpostamento "), errore);
    const QString delegato = m_unita.hasCurrent() ? m_unita.value(campo(Delegato)).toString() : QString();
    if (!delegato.trimmed().isEmpty())
        contaDelegatoMostrato(delegato);
    else if (primoOSuccessivo)
        contatoreVuoto();
    if (m_unita.recordCount() > 0 && m_unita.hasCurrent())
        selezionaOpzione(opzioneMemorizzata());
    AggiornaStato();
}

bool AppelloPresenze::Check5_Click(bool spuntato)
{
    AppError errore;
    if (!RicercaAnagrafica::filtraPresenti(m_unita, spuntato, &errore)) {
        riporta(QStringLiteral("Check5_Click "), errore);
        return false;
    }
    // The current owner's state stored again recounts; otherwise the recount runs alone.
    bool ok = true;
    if (segnato(Presenza))
        ok = Option1_Click(Opzione::Presenza);
    else if (segnato(Delega))
        ok = Option1_Click(Opzione::Delega);
    else
        ricontaSeLibero();
    emit statoCambiato();
    return ok;
}

bool AppelloPresenze::Combo3_Change(const QString &testo, bool aggiorna)
{
    // Run on each key typed: nothing of it waits for another workstation's write.
    const Connection::WithoutWaiting senzaAttesa(*m_db);
    AppError errore;
    // The owner found is shown as the file holds him; while another workstation holds the file,
    // as the list read him, without a box stopping the typing.
    if (RicercaAnagrafica::cerca(m_unita, m_chiaviNomi, testo, &errore) && m_unita.hasCurrent()
        && !m_unita.refreshCurrent(&errore) && Connection::isBusy(errore))
        errore = {};
    if (errore) {
        riporta(QStringLiteral("Combo3_Change "), errore);
        return false;
    }
    // A search that finds nobody shows no owner in either window.
    if (aggiorna || !m_unita.hasCurrent())
        AggiornaStato();
    return true;
}

bool AppelloPresenze::salvaInChiusura()
{
    if (!m_unita.hasCurrent() && !m_unita.isEditing())
        return true;
    const QString procedura = QStringLiteral("Form_Unload ");
    AppError errore;
    // What was typed in the owner's boxes meets a busy file as a typed holder does: the window
    // asks, and what it drops is not stored later without a word.
    const RiprovaSulFileOccupato::Esito esito = RiprovaSulFileOccupato::prova(
        [this](AppError *e) { return m_unita.update(e); },
        [&](const AppError &e) { RegistroErrori::ScriviLogErrore(m_impostazioni.finestra, procedura, e); },
        [this](const AppError &e) { return m_passi.fileOccupato(e); }, &errore);
    if (esito == RiprovaSulFileOccupato::Esito::Fallito)
        mostraRiportato(procedura, errore);
    return esito == RiprovaSulFileOccupato::Esito::Fatto;
}
