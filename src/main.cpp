/*
 * Starts the program and hands control to the startup sequence. The memory policy is set before
 * the QApplication exists; the Italian locale and the accent style are then installed on it. The
 * callbacks passed to the startup sequence open the main menu, show the network-position window as
 * a modal and hide the background. A FineProgramma outcome ends the process with code 1 before the
 * event loop ever runs.
 */
#include "startup/GestioneRete.h"
#include "mainwindow/Menu.h"
#include "startup/Sfondo.h"
#include "startup/SequenzaAvvio.h"
#include "platform/app/ItalianLocale.h"
#include "platform/app/MemoryPolicy.h"
#include "platform/app/ProgramExit.h"
#include "platform/database/Database.h"
#include "platform/widgets/WholeAccentsStyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    MemoryPolicy::keepFreedMemory();
    QApplication app(argc, argv);
    ItalianLocale::install(app);
    WholeAccentsStyle::install(app);
    // Whatever way the program ends, the database is closed first.
    ProgramExit::setLastStep([] { Database::closeShared(); });

    // The menu is created on the heap with no parent and shown only when the startup sequence
    // calls this back.
    SequenzaAvvio::Richiami callbacks = SequenzaAvvio::richiamiDiSistema([] {
        auto *menu = new Menu();
        menu->show();
    });
    callbacks.archivio.mostraFinestraPosizione = [] { return GestioneRete::mostraModale(); };
    // Only hiding is acted on; a request to show the background changes nothing here.
    callbacks.impostaSfondoVisibile = [](bool visible) {
        if (!visible)
            Sfondo::istanza()->hide();
    };

    SequenzaAvvio startup(callbacks);
    if (startup.Main() == SequenzaAvvio::Esito::FineProgramma)
        ProgramExit::endNow(1);
    return app.exec();
}
