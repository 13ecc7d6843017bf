#include "Sfondo.h"
#include "StartupSequence.h"
#include "app/ItalianLocale.h"
#include "app/MemoryPolicy.h"
#include "app/ProgramExit.h"
#include "database/SharedConnection.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    MemoryPolicy::keepFreedMemory();
    QApplication app(argc, argv);
    ItalianLocale::install(app);
    // Whatever way the program ends, the database is closed first.
    ProgramExit::setLastStep([] { Database::closeShared(); });

    StartupSequence::Callbacks callbacks = StartupSequence::systemCallbacks([] {
        auto *menu = new QMainWindow;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setWindowTitle(QStringLiteral("Corvelta"));
        QObject::connect(menu, &QObject::destroyed, [] { ProgramExit::endNow(0); });
        Sfondo::instance()->show();
        menu->show();
    });
    callbacks.setBackgroundVisible = [](bool visible) {
        if (!visible)
            Sfondo::instance()->hide();
    };

    StartupSequence startup(callbacks);
    if (startup.Main() == StartupSequence::Outcome::EndProgram)
        ProgramExit::endNow(1);
    return app.exec();
}
