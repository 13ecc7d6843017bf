// The assemblies window's convocation panel: "Prepara Convocazioni", the layout numbers
// and their file, "Salva modifiche", "X", and the letters with their preview.

#include "FrmAssemblea.h"

#include "ControlloPreparazione.h"
#include "StampaConvocazioni.h"
#include "TestoConvocazione.h"

#include "condominiums/SceltaCondominio.h"

#include "recordform/Beep.h"
#include "recordform/DomandaSistema.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/widgets/InputBox.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString TitoloLettere = QStringLiteral("Stampa Convocazioni");
const QString TitoloLayout = QStringLiteral("Impaginazione Convocazioni");
// The typed protocol is capped at this length twice: by the input box and again by left().
constexpr int LunghezzaProtocollo = 10;


} // namespace

// ---- Helpers -----------------------------------------------------------------------

LayoutConvocazione::Testi FrmAssemblea::testiLayout() const
{
    // Box texts in index order; impostaTestiLayout writes them back in the same order.
    LayoutConvocazione::Testi testi;
    for (int i = 0; i < LayoutConvocazione::NumeroCaselle; ++i)
        testi[i] = m_text1.at(i)->text();
    return testi;
}

void FrmAssemblea::impostaTestiLayout(const LayoutConvocazione::Testi &testi)
{
    for (int i = 0; i < LayoutConvocazione::NumeroCaselle; ++i)
        m_text1.at(i)->setText(testi.at(i));
}

void FrmAssemblea::mostraMenuRecord(bool mostra)
{
    // Hidden while the panel works, so the record menu cannot move the row under it; every exit
    // that leaves the panel closed shows it again.
    voceMenu(QStringLiteral("MnuView"))->setVisible(mostra);
}

void FrmAssemblea::mostraPannello()
{
    m_frame1->show();
    // Raised so it covers the data area created before it.
    m_frame1->raise();
    m_lettera->setFocus();
}

void FrmAssemblea::avvisa(const QString &titolo, const QString &testo)
{
    DomandaSistema::chiedi(this, QMessageBox::Warning, titolo, testo, QMessageBox::Ok, QMessageBox::Ok);
}

void FrmAssemblea::mettiFuoco(const QString &nomeControllo)
{
    // An empty name means the check pointed at no box.
    if (nomeControllo.isEmpty())
        return;
    // findChild searches every descendant by object name, e.g. "TxtFields(2)".
    if (auto *controllo = findChild<QWidget *>(nomeControllo))
        controllo->setFocus();
}

bool FrmAssemblea::dataOdiernaPerSpedizione()
{
    const QMessageBox::StandardButton risposta = DomandaSistema::chiedi(
        this, QMessageBox::Information, QStringLiteral("Data spedizione mancante"),
        QStringLiteral("Data spedizione mancante,") + CrLf + QStringLiteral("Inserisco Data Odierna ") + oggi()
            + QStringLiteral(" ?"),
        QMessageBox::Yes | QMessageBox::No);
    if (risposta == QMessageBox::Yes)
        return true;
    // On No the caller stops, and the user is left on the sending-date box to type a date.
    TxtFields(9)->setFocus();
    return false;
}

// ---- "Prepara Convocazioni" --------------------------------------------------------

void FrmAssemblea::MyCampoMemo_Click()
{
    mostraMenuRecord(false);
    // The boxes are rewritten with LayoutConvocazione::conValoriSostitutivi's result before the
    // line length is read from them.
    impostaTestiLayout(LayoutConvocazione::conValoriSostitutivi(testiLayout()));

    Recordset *rs = DatPrimaryRs();
    Connection *db = Database::shared();
    // An assembly to convoke is a current row or a new row being added.
    const bool corrente = rs && db && (rs->hasCurrent() || rs->editMode() == Recordset::EditMode::AddNew);
    // The condominium shown in the chooser, which the save below stores with the assembly.
    const std::optional<int> scelto = SceltaCondominio::leggiId(m_dataCombo1->currentText());
    // 0 when there is no assembly; otherwise the chooser's id, or the row's IdCondominio when the
    // chooser text yields none.
    const int idCondominio = !corrente ? 0 : scelto ? *scelto : rs->value(QStringLiteral("IdCondominio")).toInt();
    const int lunghezza = LayoutConvocazione::valore(m_text1.at(LayoutConvocazione::LunghezzaRiga)->text());
    // Without a database the check fails as a read error carrying the not-open description.
    const ControlloPreparazione::Risultato controllo =
        db ? ControlloPreparazione::verifica(*db, corrente, TxtFields(2)->text(), lunghezza, idCondominio)
           : ControlloPreparazione::Risultato{ControlloPreparazione::Esito::ErroreLettura, Database::nonAperto().description, QString()};
    // A new assembly of a condominium deleted meanwhile: told as its save tells it, and it goes.
    if (controllo.esito == ControlloPreparazione::Esito::CondominioMancante && rs->editMode() == Recordset::EditMode::AddNew
        && rigaCancellataAltrove(QStringLiteral("MyCampoMemo_Click "),
                                 {ErrorNumber::CondominiumDeleted, controllo.messaggio})) {
        // rigaCancellataAltrove has already told the user and dealt with the row; only the menu is
        // restored.
        mostraMenuRecord(true);
        return;
    }
    // Any other refusal names its cause and, where given, puts the focus on the box concerned.
    if (controllo.esito != ControlloPreparazione::Esito::Pronto) {
        avvisa(ControlloPreparazione::TitoloMessaggio, controllo.messaggio);
        mettiFuoco(controllo.casella);
        mostraMenuRecord(true);
        return;
    }

    // A letter already present is rewritten only on an explicit Yes; the default No just opens the
    // panel on the existing text.
    if (!m_lettera->toPlainText().trimmed().isEmpty()) {
        const QMessageBox::StandardButton risposta = DomandaSistema::chiedi(
            this, QMessageBox::Information, QStringLiteral("Convocazione già presente"),
            QStringLiteral("La convocazione e' gia stata registrata e modificata.") + CrLf
                + QStringLiteral("Vuoi nuovamente riscrivere il testo originario di convocazione perdendo le eventuali "
                                 "modifiche apportate precedentemente"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (risposta != QMessageBox::Yes) {
            mostraPannello();
            return;
        }
    }

    // Yes fills today's date into the box before the save, so it is stored with the assembly.
    if (TxtFields(9)->text().trimmed().isEmpty()) {
        if (!dataOdiernaPerSpedizione()) {
            mostraMenuRecord(true);
            return;
        }
        impostaTesto(TxtFields(9), oggi());
    }

    // Taken before the save, so the branch below knows whether the row was a new one.
    const bool nuova = rs->editMode() == Recordset::EditMode::AddNew;
    AppError errore;
    // The boxes go into the row and the row is stored before the text is composed, which reads the
    // stored row's IdCondominio and id.
    if (!legameCampi()->commit(&errore) || !rs->update(&errore)) {
        // A new assembly of a condominium deleted meanwhile goes, and the window says so.
        if (!rigaCancellataAltrove(QStringLiteral("MyCampoMemo_Click "), errore))
            segnalaErrore(QStringLiteral("MyCampoMemo_Click "), QStringLiteral("Salvataggio non riuscito"), errore);
        mostraMenuRecord(true);
        return;
    }
    // As after an ordinary save: back to browsing, status line, agenda list, and the menu hidden
    // again because the panel is about to open.
    if (nuova) {
        // The new assembly is stored: the window browses it as after its save.
        tornaInConsultazione();
        scriviStato(TestiStato::Forma::Semplice);
        SettaRelazione();
        mostraMenuRecord(false);
    }

    // Date and time come from the boxes as typed, the place from the row.
    const TestoConvocazione::DatiAssemblea assemblea{TxtFields(2)->text(), TxtFields(4)->text(),
                                                      rs->value(QStringLiteral("Luogo")).toString()};
    const std::optional<QString> testo = TestoConvocazione::componi(
        *db, rs->value(QStringLiteral("IdCondominio")).toInt(), rs->value(QStringLiteral("id")).toInt(), assemblea, lunghezza,
        &errore);
    // The composed text goes into the row's Lettera field, which the letter box is bound to; it is
    // not saved here.
    if (!testo || !rs->setValue(QStringLiteral("Lettera"), *testo, &errore)) {
        segnalaErrore(QStringLiteral("MyCampoMemo_Click "), ControlloPreparazione::TitoloMessaggio, errore);
        mostraMenuRecord(true);
        return;
    }
    mostraPannello();
}

// ---- The panel's buttons and layout boxes ------------------------------------------

void FrmAssemblea::Command2_Click()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs)
        return;
    const bool nuova = rs->editMode() == Recordset::EditMode::AddNew;
    AppError errore;
    // Saves the boxes, the letter text included, into the stored row.
    if (!legameCampi()->commit(&errore) || !rs->update(&errore)) {
        // A new assembly of a condominium deleted meanwhile goes with its panel.
        if (rigaCancellataAltrove(QStringLiteral("Command2_Click "), errore)) {
            // The panel closes with the row that went.
            Command4_Click();
            return;
        }
        // The text stays in the box and in the record, pending.
        segnalaErrore(QStringLiteral("Command2_Click "), QStringLiteral("Salvataggio non riuscito"), errore);
        return;
    }
    // A new assembly just stored is browsed like any other; the menu stays hidden since the panel
    // is still open.
    if (nuova) {
        tornaInConsultazione();
        mostraMenuRecord(false);
    }
    scriviStato(TestiStato::Forma::Semplice);
}

void FrmAssemblea::Command4_Click()
{
    // The agenda list is read again before the panel goes, in case it changed meanwhile.
    SettaRelazione();
    m_frame1->hide();
    mostraMenuRecord(true);
}

void FrmAssemblea::Text1_LostFocus(int)
{
    AppError errore;
    // The layout boxes are written to their file each time one loses focus. Scritta and
    // Tralasciata pass silently, Rifiutata only warns, and Fallita also logs the error.
    switch (LayoutConvocazione::scrivi(testiLayout(), &errore)) {
    case LayoutConvocazione::Scrittura::Scritta:
    case LayoutConvocazione::Scrittura::Tralasciata:
        break;
    case LayoutConvocazione::Scrittura::Rifiutata:
        avvisa(TitoloLayout, errore.description);
        break;
    case LayoutConvocazione::Scrittura::Fallita:
        registraErrore(QStringLiteral("Text1_LostFocus "), errore);
        avvisa(TitoloLayout, errore.description);
        break;
    }
}

// ---- The letters -------------------------------------------------------------------

void FrmAssemblea::StampaConvocazioni_Click()
{
    // Print and preview share one path; only the flag in the request differs.
    eseguiStampa(false);
}

void FrmAssemblea::Command3_Click()
{
    eseguiStampa(true);
}

std::optional<int> FrmAssemblea::chiediNumero(int casella, const QString &richiesta, const QString &titolo, int proposta)
{
    // A box holding a non-zero number is used as is: box "12" returns 12 and nothing is asked.
    const int nellaCasella = LayoutConvocazione::valore(m_text1.at(casella)->text());
    if (nellaCasella != 0)
        return nellaCasella;
    // The proposal is the default the user sees, e.g. 5 empty lines or 10 spaces of margin.
    const std::optional<QString> scritto =
        InputBox::ask(this, {.title = titolo, .label = richiesta, .text = QString::number(proposta)});
    if (!scritto)
        return std::nullopt; // cancelled: the command ends quietly
    const QString &risposta = *scritto;
    bool numero = false;
    const int valore = risposta.trimmed().toInt(&numero);
    // A non-number ("abc") or a value LayoutConvocazione refuses warns and ends the command.
    if (!numero || !LayoutConvocazione::valoreAmmesso(valore)) {
        avvisa(TitoloLettere, LayoutConvocazione::messaggioValoreNonAmmesso(casella, risposta));
        return std::nullopt;
    }
    return valore;
}

void FrmAssemblea::eseguiStampa(bool anteprima)
{
    Recordset *rs = DatPrimaryRs();
    Connection *db = Database::shared();
    // Letters need a stored assembly: no row, or a new one not yet saved, only beeps.
    if (!rs || !db || !rs->hasCurrent() || rs->editMode() == Recordset::EditMode::AddNew) {
        Beep::suona(); // a new assembly not yet stored has no letters
        return;
    }

    // The answers go into the boxes only once every question is answered and accepted.
    QString dataSpedizione = TxtFields(9)->text().trimmed();
    if (dataSpedizione.isEmpty()) {
        if (!dataOdiernaPerSpedizione())
            return;
        // Today's date is only held here; it goes into the box after the request is verified.
        dataSpedizione = oggi();
    }

    QString protocollo = TxtFields(10)->text();
    const bool protocolloChiesto = protocollo.trimmed().isEmpty();
    if (protocolloChiesto) {
        const QMessageBox::StandardButton risposta = DomandaSistema::chiedi(
            this, QMessageBox::Information, QStringLiteral("Protocollo spedizione mancante"),
            QStringLiteral("Protocollo spedizione mancante ") + CrLf + QStringLiteral("Vuoi inserire il  protocollo ?"),
            QMessageBox::Yes | QMessageBox::No);
        if (risposta != QMessageBox::Yes) {
            // A No leaves a single space as the protocol.
            protocollo = QStringLiteral(" ");
        } else {
            const QString titolo = QStringLiteral("Inserisci il Numero di Protocollo");
            // A cancelled input box gives an empty protocol.
            protocollo = InputBox::ask(this, {.title = titolo, .label = titolo, .maxLength = LunghezzaProtocollo})
                             .value_or(QString())
                             .left(LunghezzaProtocollo);
        }
    }

    // Empty lines are asked first; cancelling either question ends the command before anything is
    // changed.
    const std::optional<int> righeVuote = chiediNumero(
        LayoutConvocazione::RigheVuote, QStringLiteral("quante righe vuote inserisco in testa al prospetto"),
        QStringLiteral("Righe vuote"), 5);
    if (!righeVuote)
        return;
    const std::optional<int> margine = chiediNumero(
        LayoutConvocazione::MargineSinistro, QStringLiteral("quanti spazi vuoti di MARGINE inserisco inizio righa"),
        QStringLiteral("Margini riga"), 10);
    if (!margine)
        return;

    StampaConvocazioni::Richiesta richiesta;
    richiesta.dataSpedizione = dataSpedizione;
    richiesta.protocollo = protocollo;
    richiesta.dataAssemblea = TxtFields(2)->text();
    richiesta.impaginazione.margine = *margine;
    richiesta.impaginazione.righeVuote = *righeVuote;
    // The address margin is never asked: its box value is taken as it stands.
    richiesta.impaginazione.margineIndirizzo =
        LayoutConvocazione::valore(m_text1.at(LayoutConvocazione::MargineIndirizzo)->text());
    richiesta.anteprima = anteprima;
    AppError errore;
    // Checked before any box changes, so a refused request leaves the boxes as they were.
    if (!StampaConvocazioni::verifica(richiesta, &errore)) {
        avvisa(TitoloLettere, errore.description);
        return;
    }
    // The answers and what was typed go into the row, so that the letters print them.
    impostaTesto(TxtFields(9), dataSpedizione);
    if (protocolloChiesto)
        impostaTesto(TxtFields(10), protocollo);
    // The row now holds the date and protocol the letters print; it is not saved here.
    if (!legameCampi()->commit(&errore)) {
        avvisa(TitoloLettere, errore.description);
        return;
    }
    // Condominium and letter text come from the row after the commit, so the letters use what is
    // on screen.
    richiesta.idCondominio = rs->value(QStringLiteral("IdCondominio")).toInt();
    richiesta.testo = rs->value(QStringLiteral("Lettera")).toString();

    const std::optional<StampaConvocazioni::Esito> esito =
        StampaConvocazioni::esegui(*db, *rs, richiesta, DesktopLauncher::instance(), &errore);
    // Nothing to report but the error: it is logged and shown.
    if (!esito) {
        registraErrore(QStringLiteral("StampaConvocazioni_Click "), errore);
        avvisa(TitoloLettere, errore.description);
        return;
    }
    // The title reports the letters produced, from esito->lettere.
    setWindowTitle(StampaConvocazioni::titoloDopo(esito->lettere));
    SettaRelazione();
    // The letters already exist; a failed save of the count is reported on its own.
    if (!esito->conteggioSalvato)
        segnalaErrore(QStringLiteral("StampaConvocazioni_Click "), QStringLiteral("Salvataggio non riuscito"),
                      esito->erroreSalvataggio);
    // Those without an email address are listed in a separate warning.
    if (!esito->senzaEmail.isEmpty())
        avvisa(StampaConvocazioni::TitoloSenzaEmail, StampaConvocazioni::messaggioSenzaEmail(esito->senzaEmail));
}
