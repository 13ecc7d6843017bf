#include "startup/GestioneRete.h"
#include "mainwindow/Menu.h"
#include "startup/Sfondo.h"
#include "startup/StartupSequence.h"
#include "platform/app/ItalianLocale.h"
#include "platform/app/MemoryPolicy.h"
#include "platform/app/ProgramExit.h"
#include "platform/database/SharedConnection.h"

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
