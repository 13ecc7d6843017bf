#pragma once

#include "platform/AppError.h"
#include "DatabaseOpener.h"

#include <QString>

#include <functional>
#include <memory>

class Messaggi;
class QWidget;

// The program's start: the wait window, the folders and settings files beside the
// executable, the database, the report database setting and the user level, then the
// main window. Questions and notices go through callbacks, so tests answer them.
class StartupSequence
{
public:
    enum class Outcome { MainWindowShown, EndProgram };

    struct Callbacks
    {
        DatabaseOpener::Callbacks database;
        // Creates and shows the main window (modeless).
        std::function<void()> showMainWindow;
        // Applies INI/SfondoVisible.ini: false hides the background window.
        std::function<void(bool visible)> setBackgroundVisible;
    };

    explicit StartupSequence(Callbacks callbacks);
    ~StartupSequence();

    Outcome Main();

    // The wait window while the sequence runs (for tests); nullptr before and after.
    Messaggi *waitWindow() const { return m_wait.get(); }
    // The progress after each step, as the wait window showed it.
    const QList<int> &progressSteps() const { return m_progressSteps; }

    // Reads INI/SfondoVisible.ini: nullopt with *error set when it cannot be read;
    // true when it is missing or its first line does not begin with "F".
    static std::optional<bool> backgroundVisibleSetting(AppError *error);

    // The real dialogs: the masked password prompt and the system message box.
    static Callbacks systemCallbacks(std::function<void()> showMainWindow);

private:
    Outcome fail(const AppError &error);
    void progress();
    bool ensureDocumentsFolder(AppError *error);
    bool readReportSetting(AppError *error);

    Callbacks m_callbacks;
    std::unique_ptr<Messaggi> m_wait;
    QList<int> m_progressSteps;
};
