#pragma once

#include <QString>

#include <functional>

// Reads the location file again after the database-location window has rewritten it,
// and publishes the location (PercorsoDatabase, NomeDatabase, CartellaDatabase,
// PercorsoNetServer). While a recorded path is missing it shows the window again; when
// the window is left without a location file the program ends after its notice.
namespace LocationReload {

enum class Outcome { Read, EndProgram };

struct Callbacks
{
    // Shows the database-location window modally.
    std::function<void()> showLocationWindow;
    // The system message box with the information icon: title, text.
    std::function<void(const QString &title, const QString &text)> showMessage;
};

Outcome RileggiGestioneRete(const Callbacks &callbacks);

} // namespace LocationReload
