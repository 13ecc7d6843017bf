/*
 * setUp must run before each test and tearDown after it. setUp closes any shared connection,
 * points ProgramFolder at a new temporary directory and creates the database under its DataBase
 * folder. It then installs that database as the shared connection, resets the VariabiliComuni
 * globals and replaces both message boxes with answerers. The answerers copy each box they receive
 * into backgroundBoxes or systemBoxes so a test can check what was shown. System boxes take their
 * replies in order from systemAnswers. The add helpers and count run SQL on the shared connection
 * and end the run on any failure.
 */
#pragma once

// A program folder in a temporary directory with an open database of ours, shared as
// the program's connection, and the message boxes answered from scripts.

#include "support/DatabaseTemplate.h"

#include "startup/PosizioneArchivio.h"
#include "startup/MessaggioSfondo.h"
#include "startup/MessaggioSistema.h"
#include "startup/VariabiliComuni.h"
#include "platform/database/Connection.h"
#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"

#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

// A copy of what a MessaggioSfondo box showed, taken while the answerer runs so it can be checked
// once the box is gone.
struct ShownBox
{
    QString title;
    QString text;
    QStringList buttons;
    int icon = 0;
};

struct MenuFixture
{
    // Held by pointer so that each setUp makes a new directory; replacing it destroys the old
    // QTemporaryDir, which removes its directory.
    std::unique_ptr<QTemporaryDir> dir;
    QString databasePath;
    QList<ShownBox> backgroundBoxes;                // MessaggioSfondo
    QList<MessaggioSistema::Richiesta> systemBoxes; // QMessageBox
    // Replies for the coming system boxes, used front first; once the queue is empty every box is
    // answered Ok.
    std::deque<QMessageBox::StandardButton> systemAnswers;

    void setUp()
    {
        // Closed first, so no connection stays open on the previous test's directory when that
        // directory is replaced and removed.
        Database::closeShared();
        dir = std::make_unique<QTemporaryDir>();
        // The tests then read INI, Versioni, Errori and DataBase paths under this directory.
        ProgramFolder::setRoot(dir->path());
        QDir(dir->path()).mkdir(QStringLiteral("DataBase"));
        databasePath = dir->path() + QStringLiteral("/DataBase/Corvelta.db");
        AppError error;
        auto created = newTestDatabase(databasePath, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error);
        // qFatal ends the whole run, since no test can proceed without its database.
        if (!created)
            qFatal("fixture database not created: %s", qPrintable(error.description));
        Database::setShared(std::move(created));
        // The globals outlive each test, so each one is put back to its starting value here.
        VariabiliComuni::PercorsoDatabase = databasePath;
        VariabiliComuni::IdCondominioCorrente = 0;
        VariabiliComuni::IdAssembleaCorrente = 0;
        VariabiliComuni::NumeroUnita = 0;
        VariabiliComuni::SceltaAnnullata = false;
        backgroundBoxes.clear();
        systemBoxes.clear();
        systemAnswers.clear();
        // Each background box is answered at once with 1, with no window left waiting; its buttons
        // are read by number from 1 to numeroPulsanti.
        MessaggioSfondo::impostaRisponditore([this](const MessaggioSfondo &box) {
            ShownBox shown{box.windowTitle(), box.text(), {}, box.icona()};
            for (int n = 1; n <= box.numeroPulsanti(); ++n)
                shown.buttons << box.pulsante(n)->text();
            backgroundBoxes << shown;
            return 1;
        });
        MessaggioSistema::impostaRisponditore([this](const MessaggioSistema::Richiesta &richiesta) {
            systemBoxes << richiesta;
            if (systemAnswers.empty())
                return QMessageBox::Ok;
            const QMessageBox::StandardButton answer = systemAnswers.front();
            systemAnswers.pop_front();
            return answer;
        });
    }

    void tearDown()
    {
        // Empty callbacks take the answerers out, so no box shown after the test reaches this
        // fixture's lists.
        MessaggioSfondo::impostaRisponditore({});
        MessaggioSistema::impostaRisponditore({});
        Database::closeShared();
    }

    // Dereferences without a check, so it is valid only while a shared connection is open, as
    // setUp leaves it.
    Connection &db() { return *Database::shared(); }

    // The parameters bind to the ? placeholders in order; a failure ends the run with the
    // database's message.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        AppError error;
        if (!db().exec(sql, params, &error))
            qFatal("fixture statement failed: %s", qPrintable(error.description));
    }

    void addCondominio(int id, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio, DataInserimento) VALUES (?, ?, ?)"),
             {id, name, QDate(2024, 1, 10)});
    }

    // Adds count units with ids firstId to firstId+count-1, each with Interno and owner numbered
    // from 1: count 2 and firstId 100 give ids 100 and 101, owners PROPRIETARIO 1 and PROPRIETARIO
    // 2.
    void addUnits(int condominio, int count, int firstId)
    {
        for (int k = 0; k < count; ++k)
            exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo) "
                                "VALUES (?, ?, 'A', '1', ?, ?)"),
                 {firstId + k, condominio, QString::number(k + 1), QStringLiteral("PROPRIETARIO %1").arg(k + 1)});
    }

    void addAssemblea(int id, int condominio, const QDate &date)
    {
        exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea, Luogo) VALUES (?, ?, ?, 'SALA')"),
             {id, condominio, date});
    }

    // The table name is pasted into the SQL text, so only names written by the tests belong here.
    int count(const QString &table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
};
