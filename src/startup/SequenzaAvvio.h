#pragma once

#include "platform/AppError.h"
#include "AperturaArchivio.h"

#include <QString>

#include <functional>
#include <memory>

class Messaggi;
class QWidget;

// The program's start: the wait window, the folders and settings files beside the
// executable, the database, the report database setting and the user level, then the
// main window. Questions and notices go through callbacks, so tests answer them.
class SequenzaAvvio
{
public:
    enum class Esito { FinestraPrincipaleMostrata, FineProgramma };

    struct Richiami
    {
        AperturaArchivio::Richiami archivio;
        // Creates and shows the main window (modeless).
        std::function<void()> mostraFinestraPrincipale;
        // Applies INI/SfondoVisible.ini: false hides the background window.
        std::function<void(bool visible)> impostaSfondoVisibile;
    };

    explicit SequenzaAvvio(Richiami callbacks);
    ~SequenzaAvvio();

    Esito Main();

    // The wait window while the sequence runs (for tests); nullptr before and after.
    Messaggi *finestraAttesa() const { return m_attesa.get(); }
    // The progress after each step, as the wait window showed it.
    const QList<int> &passiAvanzamento() const { return m_passiAvanzamento; }

    // Reads INI/SfondoVisible.ini: nullopt with *error set when it cannot be read;
    // true when it is missing or its first line does not begin with "F".
    static std::optional<bool> sfondoVisibileImpostato(AppError *error);

    // The real dialogs: the masked password prompt and the system message box.
    static Richiami richiamiDiSistema(std::function<void()> mostraFinestraPrincipale);

private:
    Esito fallisci(const AppError &error);
    void avanza();
    bool assicuraCartellaDocumenti(AppError *error);
    bool leggiImpostazioneReport(AppError *error);

    Richiami m_richiami;
    std::unique_ptr<Messaggi> m_attesa;
    QList<int> m_passiAvanzamento;
};
