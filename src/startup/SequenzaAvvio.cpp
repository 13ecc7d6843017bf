/*
 * Runs the program's start in a fixed order behind a wait window: settings folder, Documenti
 * folder, background setting, database, report setting, then the main window. After each step the
 * wait window advances, and its progress is recorded in m_passiAvanzamento. A failing step goes
 * through fallisci, which shows the error as a critical message, drops the wait window and returns
 * FineProgramma. When the database opening itself ends the program, the wait window is dropped
 * with no further message. richiamiDiSistema supplies the real dialogs for these callbacks.
 */
#include "SequenzaAvvio.h"

#include "DomandaArchivioOccupato.h"
#include "PosizioneArchivio.h"
#include "Messaggi.h"
#include "MessaggioSistema.h"
#include "VariabiliComuni.h"
#include "platform/app/ItalianLocale.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/InputBox.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

SequenzaAvvio::SequenzaAvvio(Richiami callbacks)
    : m_richiami(std::move(callbacks))
{
}

SequenzaAvvio::~SequenzaAvvio() = default;

SequenzaAvvio::Esito SequenzaAvvio::fallisci(const AppError &error)
{
    // true asks for the critical message; richiamiDiSistema maps it to the critical icon.
    m_richiami.archivio.mostraMessaggio(QStringLiteral("Errore"), error.description, true);
    if (m_attesa)
        m_attesa->close();
    // Resetting the window makes finestraAttesa return nullptr after a failure as well.
    m_attesa.reset();
    return Esito::FineProgramma;
}

void SequenzaAvvio::avanza()
{
    m_attesa->avanza();
    // Each step's progress value is kept, so tests can compare the sequence the wait window
    // showed.
    m_passiAvanzamento << m_attesa->avanzamento();
}

bool SequenzaAvvio::assicuraCartellaDocumenti(AppError *error)
{
    const QString name = QString::fromLatin1(ProgramFolder::Documenti);
    // An existing Documenti folder is left as it is. Log.ini is written only into a folder just
    // created.
    if (ProgramFolder::folderExists(name))
        return true;
    const QString folder = ProgramFolder::ensureFolder(name);
    if (folder.isEmpty()) {
        *error = AppError{ErrorNumber::FileWriteFailed,
                          QStringLiteral("Impossibile creare la cartella %1/%2").arg(ProgramFolder::root(), name)};
        return false;
    }
    return TextFile::writeLines(folder + QStringLiteral("/Log.ini"), {QStringLiteral("Non Calcellare")}, error);
}

std::optional<bool> SequenzaAvvio::sfondoVisibileImpostato(AppError *error)
{
    const QString path = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QStringLiteral("/SfondoVisible.ini"));
    // A missing file means the background is shown.
    if (!QFileInfo::exists(path))
        return true;
    const QStringList lines = TextFile::readLines(path, error);
    // The read error is seen through error->isError, so error must not be null here.
    if (error->isError())
        return std::nullopt;
    if (lines.isEmpty()) {
        *error = AppError{ErrorNumber::FileReadFailed,
                          QStringLiteral("Il file %1 è vuoto: la prima riga deve dire se mostrare lo sfondo.").arg(path)};
        return std::nullopt;
    }
    // The check is case-sensitive on the first character: "False" or "F" hides the background,
    // while "false" or "0" shows it.
    return !lines.first().startsWith(QLatin1Char('F'));
}

bool SequenzaAvvio::leggiImpostazioneReport(AppError *error)
{
    const QString path = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QStringLiteral("/Report.ini"));
    // A missing Report.ini is created with the section line and whatever PercorsoDatabase holds
    // when this runs, after ApriDatabase in Main. The report database therefore starts as the main
    // one.
    if (!QFileInfo::exists(path)
        && !TextFile::writeLines(path, {QStringLiteral("[Report]"), VariabiliComuni::PercorsoDatabase}, error))
        return false;
    const QStringList lines = TextFile::readLines(path, error);
    if (error->isError())
        return false;
    if (lines.size() < 2) {
        *error = AppError{ErrorNumber::FileReadFailed,
                          QStringLiteral("Il file %1 deve avere due righe: \"[Report]\" e il percorso del database dei report.").arg(path)};
        return false;
    }
    // Only the second line is used; the first is not checked to be "[Report]".
    VariabiliComuni::PercorsoReport = lines.at(1);
    return true;
}

SequenzaAvvio::Esito SequenzaAvvio::Main()
{
    m_attesa = std::make_unique<Messaggi>();
    m_attesa->impostaRighe(QStringLiteral("Attendere prego,"), QStringLiteral("Caricamento procedura in corso"));
    m_attesa->show();
    // Processing events lets the wait window paint before the blocking steps begin.
    QApplication::processEvents();

    VariabiliComuni::DataOdierna = ItalianLocale::shortDate(QDate::currentDate());
    // The program root becomes the current folder, so relative paths resolve beside the
    // executable.
    QDir::setCurrent(ProgramFolder::root());

    AppError error;
    if (!PosizioneArchivio::assicuraCartellaImpostazioni(&error))
        return fallisci(error);
    avanza();

    if (!assicuraCartellaDocumenti(&error))
        return fallisci(error);
    avanza();

    const std::optional<bool> backgroundVisible = sfondoVisibileImpostato(&error);
    if (!backgroundVisible)
        return fallisci(error);
    m_richiami.impostaSfondoVisibile(*backgroundVisible);

    m_attesa->impostaRighe(QStringLiteral("Apertura Connessione Database,"), QStringLiteral("Attendere prego ...."));
    avanza();

    AperturaArchivio opener(m_richiami.archivio);
    if (opener.ApriDatabase() == AperturaArchivio::Esito::FineProgramma) {
        // Destroying the window also removes it from the screen. Here no error is shown, unlike in
        // fallisci.
        m_attesa.reset();
        return Esito::FineProgramma;
    }
    avanza();

    if (!leggiImpostazioneReport(&error))
        return fallisci(error);
    // The program root is made current again after the database and report steps.
    QDir::setCurrent(ProgramFolder::root());
    avanza();

    if (!PosizioneArchivio::assicuraCartellaImpostazioni(&error))
        return fallisci(error);
    avanza();

    // The user level is set to 6 with no check.
    VariabiliComuni::LivelloUtente = 6;
    // The bar is filled before the main window appears, since the wait window closes right after.
    m_attesa->portaAlMassimo();

    m_richiami.mostraFinestraPrincipale();

    m_attesa->close();
    m_attesa.reset();
    return Esito::FinestraPrincipaleMostrata;
}

SequenzaAvvio::Richiami SequenzaAvvio::richiamiDiSistema(std::function<void()> mostraFinestraPrincipale)
{
    Richiami callbacks;
    callbacks.archivio.chiediPassword = []() -> std::optional<QString> {
        const QString prompt = QStringLiteral("Inserisci la password per accedere al database");
        // The same sentence serves as both the dialog title and its label. The input is masked.
        return InputBox::ask(nullptr, {.title = prompt, .label = prompt, .echo = QLineEdit::Password});
    };
    callbacks.archivio.mostraMessaggio = [](const QString &title, const QString &text, bool critical) {
        MessaggioSistema::mostra(nullptr, critical ? QMessageBox::Critical : QMessageBox::Information, title, text);
    };
    callbacks.archivio.mostraFinestraPosizione = [] {
        // The database-location window takes this place once it exists.
        MessaggioSistema::mostra(nullptr, QMessageBox::Critical, QStringLiteral("Errore"),
                               QStringLiteral("Il database indicato nel file INI/GestioneRete.INI non esiste:\n%1")
                                   .arg(VariabiliComuni::PercorsoDatabase));
        return false;
    };
    callbacks.archivio.chiediRiprovaOccupato = [](const AppError &error) { return DomandaArchivioOccupato::chiediRiprova(nullptr, error); };
    callbacks.mostraFinestraPrincipale = std::move(mostraFinestraPrincipale);
    // The system callbacks ignore the background setting.
    callbacks.impostaSfondoVisibile = [](bool) {};
    return callbacks;
}
