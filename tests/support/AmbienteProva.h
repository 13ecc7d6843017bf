#pragma once

// What a record window needs around it in a test: a program folder of its own, a new
// database as the shared connection, the background window, and answers for the
// background message box, the system message box and the beep, each recorded.

#include "DatabaseFixture.h"
#include "RecordingLauncher.h"

#include "recordform/Beep.h"
#include "recordform/DomandaSistema.h"

#include "startup/MessaggioSfondo.h"
#include "startup/Sfondo.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Connection.h"
#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"

#include <QDir>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>

struct MessaggioVisto
{
    QString titolo;
    QString testo;
    QStringList pulsanti;
    int predefinito = 0;
    int icona = 0;

    // What the box shows.
    static MessaggioVisto di(const MessaggioSfondo &box)
    {
        MessaggioVisto visto;
        visto.titolo = box.windowTitle();
        visto.testo = box.text();
        for (int n = 1; n <= box.numeroPulsanti(); ++n)
            visto.pulsanti << box.pulsante(n)->text();
        visto.predefinito = box.pulsantePredefinito();
        visto.icona = box.icona();
        return visto;
    }
};

// The titles of the boxes seen, in order.
inline QStringList titoli(const QList<MessaggioVisto> &visti)
{
    QStringList t;
    for (const MessaggioVisto &m : visti)
        t << m.titolo;
    return t;
}

class AmbienteProva
{
public:
    AmbienteProva()
    {
        if (!m_cartella.isValid())
            qFatal("no temporary folder");
        ProgramFolder::setRoot(m_cartella.path());
        m_fixture = std::make_unique<DatabaseFixture>();
        Database::setShared(std::move(m_fixture->db));

        VariabiliComuni::LivelloUtente = 6;
        VariabiliComuni::IdCondominioCorrente = 0;
        VariabiliComuni::ApriInInserimento = false;
        VariabiliComuni::TestoLavoro.clear();
        VariabiliComuni::DataOdierna = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

        m_sfondo = std::make_unique<Sfondo>();
        m_sfondo->impostaFineProgramma([] {});

        MessaggioSfondo::impostaRisponditore([this](const MessaggioSfondo &box) {
            messaggi.append(MessaggioVisto::di(box));
            if (risposte.empty())
                return 1; // a notice: its one button
            const int r = risposte.front();
            risposte.pop_front();
            return r;
        });
        rispondeSistema();
        Beep::impostaSuoneria([this] { ++beep; });
        DesktopLauncher::install(&launcher);
    }

    ~AmbienteProva()
    {
        MessaggioSfondo::impostaRisponditore({});
        DomandaSistema::impostaRisponditore({});
        Beep::impostaSuoneria({});
        DesktopLauncher::install(nullptr);
        m_sfondo.reset();
        Database::closeShared();
    }

    // The system boxes answered from risposteSistema and kept in domandeSistema, as from the
    // start: after a test has let a real box show.
    void rispondeSistema()
    {
        DomandaSistema::impostaRisponditore([this](const QString &titolo, const QString &testo) {
            domandeSistema.append({titolo, testo, {}, 0, 0});
            if (risposteSistema.empty())
                return QMessageBox::Ok;
            const QMessageBox::StandardButton r = risposteSistema.front();
            risposteSistema.pop_front();
            return r;
        });
    }

    Connection &db() { return *Database::shared(); }
    // The database file, for a second connection (another workstation).
    QString percorsoDatabase() const { return m_fixture->path; }

    int conta(const QString &sql, const QVariantList &valori = {})
    {
        return db().scalar(sql, valori).toInt();
    }

    void esegui(const QString &sql, const QVariantList &valori = {})
    {
        AppError errore;
        if (!db().exec(sql, valori, &errore))
            qFatal("fixture statement failed: %s", qPrintable(errore.description));
    }

    QString cartella() const { return m_cartella.path(); }
    Sfondo &sfondo() { return *m_sfondo; }

    // Answers for the background message box: 1 to 4 is the button pressed, in order.
    std::deque<int> risposte;
    QList<MessaggioVisto> messaggi;
    std::deque<QMessageBox::StandardButton> risposteSistema;
    QList<MessaggioVisto> domandeSistema;
    int beep = 0;
    RecordingLauncher launcher;

private:
    QTemporaryDir m_cartella;
    std::unique_ptr<DatabaseFixture> m_fixture;
    std::unique_ptr<Sfondo> m_sfondo;
};

// Another workstation: a connection of its own on the fixture's file.
inline std::unique_ptr<Connection> altraPostazione(AmbienteProva &amb)
{
    AppError errore;
    auto altra = Connection::open(amb.percorsoDatabase(), TestPassword, &errore);
    if (!altra)
        qFatal("second connection: %s", qPrintable(errore.description));
    return altra;
}
