#pragma once

// A store the user gives while another workstation holds the file past the window's wait, and
// what the user sees meanwhile: the busy question, the boxes when a message opens, and the
// background window's line about the busy file.

#include "AmbienteProva.h"

#include "startup/MessaggioSfondo.h"
#include "startup/MessaggioSistema.h"
#include "startup/Sfondo.h"

#include "platform/database/Connection.h"

#include <QStringList>

#include <functional>

#include <sqlite3.h>

namespace FileOccupatoProva {

// The background boxes recorded as AmbienteProva records them, alMessaggio run as each opens.
inline void registraMessaggi(AmbienteProva &amb, const std::function<void()> &alMessaggio)
{
    MessaggioSfondo::impostaRisponditore([&amb, alMessaggio](const MessaggioSfondo &box) {
        if (alMessaggio)
            alMessaggio();
        amb.messaggi.append(MessaggioVisto::di(box));
        if (amb.risposte.empty())
            return 1;
        const int r = amb.risposte.front();
        amb.risposte.pop_front();
        return r;
    });
}

struct Visto
{
    QStringList domande;     // the busy questions' texts, in order
    QList<bool> inScrittura; // whether the window's connection had a write open at each
    QStringList allaDomanda; // what osservato read as each question opened
    QStringList alMessaggio; // what osservato read as each background box opened
};

// azione run while another workstation holds the file (BEGIN EXCLUSIVE) past the window's
// wait, shortened to 200 ms. The other workstation lets the file go when the busy question is
// asked, which is answered Riprova or Annulla. osservato, read as each question and each
// background box opens: what the user sees then (a box's text).
inline Visto suFileOccupato(AmbienteProva &amb, bool riprova, const std::function<void()> &azione,
                            const std::function<QString()> &osservato = {})
{
    Visto visto;
    auto altra = altraPostazione(amb);
    if (!altra->exec(QStringLiteral("BEGIN EXCLUSIVE")))
        qFatal("the other workstation could not hold the file");
    sqlite3_busy_timeout(amb.db().handle(), 200);
    MessaggioSistema::impostaRisponditore([&](const MessaggioSistema::Richiesta &r) {
        visto.domande << r.testo;
        visto.inScrittura << amb.db().inTransaction();
        if (osservato)
            visto.allaDomanda << osservato();
        altra->rollback();
        return riprova ? QMessageBox::Retry : QMessageBox::Cancel;
    });
    registraMessaggi(amb, [&] {
        if (osservato)
            visto.alMessaggio << osservato();
    });
    azione();
    MessaggioSistema::impostaRisponditore({});
    registraMessaggi(amb, {});
    // Let go however the window answered, for the file to be read.
    altra.reset();
    sqlite3_busy_timeout(amb.db().handle(), Connection::busyTimeout());
    return visto;
}

// The background window's line of the last failure (its fourth panel).
inline QString rigaDelloSfondo(AmbienteProva &amb)
{
    return amb.sfondo().testoPannelloStato(Sfondo::PannelloAttivita);
}

// What a value typed (valore) and met by the busy file shows: one question, with no write of the
// window open, naming the value while the box shows it (inBox). Riprova: no box, and the
// background window's line about the busy file gone. Annulla: one box naming the value not
// stored, opened while the box shows the file (mostrato).
inline void verificaDomanda(AmbienteProva &amb, const Visto &v, bool riprova, const QString &valore, const QString &inBox,
                            const QString &mostrato)
{
    const QString nominato = QStringLiteral("«") + valore + QStringLiteral("»");
    QCOMPARE(v.domande.size(), 1);
    QVERIFY2(v.domande.first().contains(nominato), qPrintable(v.domande.first()));
    QCOMPARE(v.inScrittura, QList<bool>{false});
    QCOMPARE(v.allaDomanda, QStringList{inBox});
    if (riprova) {
        QVERIFY2(amb.messaggi.isEmpty(), qPrintable(amb.messaggi.value(0).testo));
        QVERIFY2(!rigaDelloSfondo(amb).contains(QStringLiteral("in uso")), qPrintable(rigaDelloSfondo(amb)));
        return;
    }
    QCOMPARE(amb.messaggi.size(), 1);
    const QString &avviso = amb.messaggi.first().testo;
    QVERIFY2(avviso.contains(nominato) && avviso.contains(QStringLiteral("non è stato registrato")), qPrintable(avviso));
    QCOMPARE(v.alMessaggio, QStringList{mostrato});
}

} // namespace FileOccupatoProva
