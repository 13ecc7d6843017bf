/*
 * Runs the program's start-up in a fixed order. A wait window is shown, then today's date and the
 * working folder are set, the settings and Documenti folders are made sure of, and the background
 * setting is read and handed on. Then the database is opened through DatabaseOpener, the report
 * path is read, and the main window is shown. Each step that can fail fills an AppError, and
 * fail() turns it into a critical message and the EndProgram outcome. Every question and notice
 * goes through the Callbacks: systemCallbacks supplies the real dialogs, and tests can supply
 * their own.
 */
#include "StartupSequence.h"

#include "DatabaseBusyQuestion.h"
#include "DatabaseLocation.h"
#include "Messaggi.h"
#include "MessaggioSistema.h"
#include "SharedVariables.h"
#include "platform/app/ItalianLocale.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

StartupSequence::StartupSequence(Callbacks callbacks)
    : m_callbacks(std::move(callbacks))
{
}

StartupSequence::~StartupSequence() = default;

StartupSequence::Outcome StartupSequence::fail(const AppError &error)
{
    // The error is reported through the database callbacks' showMessage with critical set. The
    // wait window is then closed and released, so waitWindow() returns nullptr after a failure.
    m_callbacks.database.showMessage(QStringLiteral("Errore"), error.description, true);
    if (m_wait)
        m_wait->close();
    m_wait.reset();
    return Outcome::EndProgram;
}

void StartupSequence::progress()
{
    // Needs m_wait to exist; Main calls this only between creating the wait window and releasing
    // it. Each step's value is kept so progressSteps() can be compared.
    m_wait->advance();
    m_progressSteps << m_wait->progress();
}

bool StartupSequence::ensureDocumentsFolder(AppError *error)
{
    const QString name = QString::fromLatin1(ProgramFolder::Documenti);
    // An existing folder counts as done; Log.ini is neither checked nor written then.
    if (ProgramFolder::folderExists(name))
        return true;
    const QString folder = ProgramFolder::ensureFolder(name);
    if (folder.isEmpty()) {
        *error = AppError{ErrorNumber::FileWriteFailed,
                          QStringLiteral("Impossibile creare la cartella %1/%2").arg(ProgramFolder::root(), name)};
        return false;
    }
    // Log.ini is written only into a folder just created, and the result of that write is the
    // method's result.
    return TextFile::writeLines(folder + QStringLiteral("/Log.ini"), {QStringLiteral("Non Calcellare")}, error);
}

std::optional<bool> StartupSequence::backgroundVisibleSetting(AppError *error)
{
    const QString path = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QStringLiteral("/SfondoVisible.ini"));
    // A missing file means the background is shown, with no error.
    if (!QFileInfo::exists(path))
        return true;
    const QStringList lines = TextFile::readLines(path, error);
    if (error->isError())
        return std::nullopt;
    if (lines.isEmpty()) {
        *error = AppError{ErrorNumber::FileReadFailed,
                          QStringLiteral("Il file %1 è vuoto: la prima riga deve dire se mostrare lo sfondo.").arg(path)};
        return std::nullopt;
    }
    // The test is on the first character and is case-sensitive: "False" or "F" gives false, while
    // "false", "True" or an empty first line give true.
    return !lines.first().startsWith(QLatin1Char('F'));
}

bool StartupSequence::readReportSetting(AppError *error)
{
    const QString path = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QStringLiteral("/Report.ini"));
    if (!QFileInfo::exists(path)
        && !TextFile::writeLines(path, {QStringLiteral("[Report]"), Shared::PercorsoDatabase}, error))
        return false;
    const QStringList lines = TextFile::readLines(path, error);
    if (error->isError())
        return false;
    if (lines.size() < 2) {
        *error = AppError{ErrorNumber::FileReadFailed,
                          QStringLiteral("Il file %1 deve avere due righe: \"[Report]\" e il percorso del database dei report.").arg(path)};
        return false;
    }
    Shared::PercorsoReport = lines.at(1);
    return true;
}

StartupSequence::Outcome StartupSequence::Main()
{
    m_wait = std::make_unique<Messaggi>();
    m_wait->setLines(QStringLiteral("Attendere prego,"), QStringLiteral("Caricamento procedura in corso"));
    m_wait->show();
    // Lets the wait window paint before the synchronous steps that follow.
    QApplication::processEvents();

    Shared::DataOdierna = ItalianLocale::shortDate(QDate::currentDate());
    // Relative paths of the following steps resolve against the program folder.
    QDir::setCurrent(ProgramFolder::root());

    AppError error;
    if (!DatabaseLocation::ensureSettingsFolder(&error))
        return fail(error);
    progress();

    if (!ensureDocumentsFolder(&error))
        return fail(error);
    progress();

    const std::optional<bool> backgroundVisible = backgroundVisibleSetting(&error);
    if (!backgroundVisible)
        return fail(error);
    // The background setting is applied before the database is opened.
    m_callbacks.setBackgroundVisible(*backgroundVisible);

    m_wait->setLines(QStringLiteral("Apertura Connessione Database,"), QStringLiteral("Attendere prego ...."));
    progress();

    DatabaseOpener opener(m_callbacks.database);
    // The opener's own EndProgram ends the start-up here without fail(), so this sequence shows no
    // further message.
    if (opener.ApriDatabase() == DatabaseOpener::Outcome::EndProgram) {
        m_wait.reset();
        return Outcome::EndProgram;
    }
    progress();

    if (!readReportSetting(&error))
        return fail(error);
    // The working folder is set back to the program folder after the report step.
    QDir::setCurrent(ProgramFolder::root());
    progress();

    // The settings folder is made sure of a second time, after the database steps.
    if (!DatabaseLocation::ensureSettingsFolder(&error))
        return fail(error);
    progress();

    Shared::LivelloUtente = 6;
    // The bar is filled before the main window is created. The wait window closes only once
    // showMainWindow has returned.
    m_wait->setToMaximum();

    m_callbacks.showMainWindow();

    m_wait->close();
    m_wait.reset();
    return Outcome::MainWindowShown;
}

StartupSequence::Callbacks StartupSequence::systemCallbacks(std::function<void()> showMainWindow)
{
    Callbacks callbacks;
    // Cancelling gives nullopt; OK gives the typed text, even when it is empty.
    callbacks.database.askPassword = []() -> std::optional<QString> {
        const QString prompt = QStringLiteral("Inserisci la password per accedere al database");
        bool ok = false;
        const QString typed = QInputDialog::getText(nullptr, prompt, prompt, QLineEdit::Password, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return typed;
    };
    callbacks.database.showMessage = [](const QString &title, const QString &text, bool critical) {
        MessaggioSistema::show(nullptr, critical ? QMessageBox::Critical : QMessageBox::Information, title, text);
    };
    callbacks.database.showLocationWindow = [] {
        // The database-location window takes this place once it exists.
        MessaggioSistema::show(nullptr, QMessageBox::Critical, QStringLiteral("Errore"),
                               QStringLiteral("Il database indicato nel file INI/GestioneRete.INI non esiste:\n%1")
                                   .arg(Shared::PercorsoDatabase));
        // Always false, after showing the missing-database message.
        return false;
    };
    callbacks.database.askRetryBusy = [](const AppError &error) { return DatabaseBusyQuestion::askRetry(nullptr, error); };
    callbacks.showMainWindow = std::move(showMainWindow);
    // The system callbacks ignore the background setting.
    callbacks.setBackgroundVisible = [](bool) {};
    return callbacks;
}
