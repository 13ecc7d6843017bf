#include "GestioneRete.h"
#include "Menu.h"
#include "Sfondo.h"
#include "StartupSequence.h"
#include "app/ItalianLocale.h"
#include "app/MemoryPolicy.h"
#include "app/ProgramExit.h"
#include "database/SharedConnection.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    MemoryPolicy::keepFreedMemory();
    QApplication app(argc, argv);
    ItalianLocale::install(app);
    // Whatever way the program ends, the database is closed first.
    ProgramExit::setLastStep([] { Database::closeShared(); });

    StartupSequence::Callbacks callbacks = StartupSequence::systemCallbacks([] {
        auto *menu = new Menu();
        menu->show();
    });
    callbacks.database.showLocationWindow = [] { return GestioneRete::showModal(); };
    callbacks.setBackgroundVisible = [](bool visible) {
        if (!visible)
            Sfondo::instance()->hide();
    };

    StartupSequence startup(callbacks);
    if (startup.Main() == StartupSequence::Outcome::EndProgram)
        ProgramExit::endNow(1);
    return app.exec();
}
