// The consent to replace a point's stored minutes, command by command: a Sì holds once the
// command it was given in has gone through, and never past the point and the minutes it was
// given for; and what minutes written over stored ones are told to replace and record.

#include "VotazioneProva.h"

#include "voting/LetturaVerbale.h"
#include "voting/SostituzioneVerbale.h"
#include "voting/VerbaleMemorizzato.h"

#include <QtTest>

using namespace VotazioneProva;

// Data-driven Qt tests, each on a fresh Archivio in which point 21 is read back through punti()
// after SQL updates. The first two tests open a VerbaleMemorizzato::Comando scope, record a
// consent with consenti or consentiNominativo, and may mark it with passato() before the scope
// closes. They then check whether daChiedere or avvisoNominativo asks again in the next command.
// The other tests check the text alone: the lines SostituzioneVerbale builds before stored minutes
// are replaced, the writing time LetturaVerbale reads from a minutes heading, and the sentence
// given when new minutes are refused.
Q_DECLARE_METATYPE(VerbaleMemorizzato::Cambio)

class TestVerbaleMemorizzato : public QObject
{
    Q_OBJECT

private slots:
    // Each row names its case and gives the seven columns in the order they are added. Take the
    // first row: a Sì to the votes, given in a command that never calls passato(), leaves chiesto
    // true, so the next command asks again.
    void siDelComando_data()
    {
        using Cambio = VerbaleMemorizzato::Cambio;
        QTest::addColumn<bool>("siPrima");          // a Sì to the votes given in an earlier command that went through
        QTest::addColumn<QString>("verbaleNuovo");  // minutes stored on point 21 since ("": none)
        QTest::addColumn<Cambio>("cambio");         // what the command, and the next one, change
        QTest::addColumn<bool>("siNelComando");     // the command asked, and the user said Sì
        QTest::addColumn<bool>("altroPunto");       // point 22 became current within the command
        QTest::addColumn<bool>("passato");          // the command's write committed
        QTest::addColumn<bool>("chiesto");          // the next command on point 21 asks

        QTest::newRow("Sì, command not gone through: asked again")
            << false << "" << Cambio::Voto << true << false << false << true;
        QTest::newRow("Sì, command gone through: holds") << false << "" << Cambio::Voto << true << false << true << false;
        QTest::newRow("earlier Sì, command not gone through: holds")
            << true << "" << Cambio::Voto << false << false << false << false;
        // The earlier Sì holds on its own (see the third row), so only the rewritten minutes,
        // together with the new Sì that never went through, make the next command ask.
        QTest::newRow("earlier Sì for older minutes, Sì for the new ones not gone through: asked again")
            << true << "VERBALE RISCRITTO" << Cambio::Voto << true << false << false << true;
        QTest::newRow("earlier Sì, another point within a command not gone through: asked again")
            << true << "" << Cambio::Voto << false << true << false << true;
        // The minutes are asked for at each writing: a Sì to the votes is not one to them.
        QTest::newRow("earlier Sì to the votes: the minutes asked")
            << true << "" << Cambio::Verbale << false << false << false << true;
        // Even a command that went through does not carry a Sì to the minutes over to the next
        // writing, unlike a Sì to the votes.
        QTest::newRow("Sì to the minutes, command gone through: the next writing asked")
            << false << "" << Cambio::Verbale << true << false << true << true;
        QTest::newRow("Sì to the minutes, command not gone through: asked again")
            << false << "" << Cambio::Verbale << true << false << false << true;
    }

    // The Cambio column sets only what this command asks for; any earlier consent is always given
    // for Cambio::Voto.
    void siDelComando()
    {
        QFETCH(bool, siPrima);
        QFETCH(QString, verbaleNuovo);
        QFETCH(VerbaleMemorizzato::Cambio, cambio);
        QFETCH(bool, siNelComando);
        QFETCH(bool, altroPunto);
        QFETCH(bool, passato);
        QFETCH(bool, chiesto);
        Archivio archivio;
        // Point 21 starts with stored minutes, so the first daChiedere in a command has something
        // to replace and should ask.
        archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = ? WHERE Id = 21"), {QStringLiteral("VERBALE LETTO")});
        VerbaleMemorizzato verbale;
        // The earlier consent runs in its own scope and is marked passato() before that scope
        // closes, so it counts as a command that went through before the one under test.
        if (siPrima) {
            VerbaleMemorizzato::Comando prima(verbale);
            verbale.consenti(*archivio.punti(), VerbaleMemorizzato::Cambio::Voto);
            prima.passato();
        }
        // The minutes are rewritten after the earlier Sì, to check that a consent stays tied to
        // the minutes it was given for.
        if (!verbaleNuovo.isEmpty())
            archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = ? WHERE Id = 21"), {verbaleNuovo});
        // The points are read after any rewrite, so this reading holds the current minutes; the
        // same reading is reused up to the final check.
        const auto punti = archivio.punti();
        {
            // Whether the consent survives depends on whether passato() is called before this
            // block closes the command.
            VerbaleMemorizzato::Comando comando(verbale);
            if (siNelComando) {
                QVERIFY(verbale.daChiedere(*punti, cambio));
                verbale.consenti(*punti, cambio);
                QVERIFY(!verbale.daChiedere(*punti, cambio)); // the command's own second reading is not asked
            }
            // Point 22 becomes current inside the command, which should drop the earlier Sì for
            // point 21 even after the test moves back.
            if (altroPunto)
                verbale.puntoCorrente(*archivio.punti(22));
            if (passato)
                comando.passato();
        }
        if (altroPunto)
            verbale.puntoCorrente(*punti); // back on point 21
        // This is read in a new command context, after the block has closed, so it shows what the
        // next command on point 21 would do.
        QCOMPARE(verbale.daChiedere(*punti, cambio), chiesto);
    }

    void avvisoNominativo_data()
    {
        QTest::addColumn<QString>("punto");      // point 21's stored result and marks
        QTest::addColumn<QString>("votato");     // the notice's first line's end; empty: no notice
        QTest::addColumn<QString>("risultato");  // its result line's

        QTest::newRow("no result stored") << QString() << QString() << QString();
        // A stored result whose counts are all zero gets no notice, just like no result at all.
        QTest::newRow("a result of no thousandths") << "approvano = 0, NonApprovano = 0, Astenuti = 0" << QString()
                                                    << QString();
        // Thousandths are written with a decimal comma, so 914.75 becomes "914,75", and Approvato
        // = 1 ends the line with "approvato."
        QTest::newRow("a yes/no result, minutes stored")
            << "approvano = 914.75, NonApprovano = 0, Astenuti = 0, Approvato = 1, Verbale = 'VERBALE'"
            << "con voto SI / NO." << "approvano 914,75 millesimi, non approvano 0 millesimi, astenuti 0 millesimi: approvato.";
        QTest::newRow("not approving only") << "approvano = 0, NonApprovano = 70.75, Astenuti = 0" << "con voto SI / NO."
                                            << "approvano 0 millesimi, non approvano 70,75 millesimi, astenuti 0 millesimi: "
                                               "non approvato.";
        // Unanimita only adds "all'unanimità" to the first line; with zero yes thousandths the
        // result still reads "non approvato."
        QTest::newRow("the unanimous vote, nobody present") << "approvano = 0, NonApprovano = 0, Astenuti = 0, Unanimita = 1"
                                                            << "all'unanimità, con voto SI / NO."
                                                            << "approvano 0 millesimi, non approvano 0 millesimi, astenuti 0 "
                                                               "millesimi: non approvato.";
    }

    // Minutes by candidate for a point voted yes or no are told, with the point's result, stored
    // minutes or not; a Sì holds within its command for that result only.
    void avvisoNominativo()
    {
        QFETCH(QString, punto);
        QFETCH(QString, votato);
        QFETCH(QString, risultato);
        Archivio archivio;
        // An empty column leaves point 21 as the archive holds it, which gives the "no result
        // stored" case.
        if (!punto.isEmpty())
            archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET %1 WHERE Id = 21").arg(punto));
        VerbaleMemorizzato verbale;
        auto punti = archivio.punti();
        const std::optional<Domanda> avviso = verbale.avvisoNominativo(*punti);
        // A notice is expected exactly when the row gives an ending for its first line.
        QCOMPARE(avviso.has_value(), !votato.isEmpty());
        if (!avviso)
            return;
        QCOMPARE(avviso->titolo, QStringLiteral("Verbale per nominativo"));
        QCOMPARE(avviso->testo,
                 QStringLiteral("Il punto \"APPROVAZIONE BILANCIO\" è stato votato ") + votato
                     + QStringLiteral("\r\nRisultato memorizzato del punto: ") + risultato
                     + QStringLiteral("\r\nCon \"Votazione scelta Nominativo\" spuntata, il verbale riporterebbe al suo posto"
                                      "\r\nla graduatoria dei candidati."
                                      "\r\nPer il verbale del voto SI / NO togli la spunta a \"Votazione scelta Nominativo\"."
                                      "\r\nVuoi scrivere il verbale per nominativo?"));
        {
            VerbaleMemorizzato::Comando comando(verbale);
            // The notice's consent, given inside the command, should silence a second reading of
            // the same point in that command.
            verbale.consentiNominativo(*punti);
            QVERIFY(!verbale.avvisoNominativo(*punti)); // the command's second reading
            // The title edited before the command and stored by it: the same point, the same result.
            archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET OrdineGiorno = 'BILANCIO 2026' WHERE Id = 21"));
            punti = archivio.punti();
            QVERIFY(!verbale.avvisoNominativo(*punti));
            // Another result stored meanwhile is told again.
            archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET NonApprovano = 1000 WHERE Id = 21"));
            punti = archivio.punti();
            QVERIFY(verbale.avvisoNominativo(*punti));
            verbale.consentiNominativo(*punti);
            QVERIFY(!verbale.avvisoNominativo(*punti));
            // Even though this command went through, the next command tells again, so this consent
            // does not outlast its command.
            comando.passato();
        }
        // The next command tells again.
        QVERIFY(verbale.avvisoNominativo(*punti));
    }

    void sostituzione_data()
    {
        QTest::addColumn<QStringList>("prima");     // statements run on the archive first
        QTest::addColumn<QString>("palazzina");     // the building filter; empty for none
        QTest::addColumn<bool>("perNominativo");    // the new minutes rank candidates
        QTest::addColumn<QStringList>("righe");     // the question's lines on it
        // This column is true exactly in the rows whose last line warns that the stored minutes
        // and their votes would be lost.
        QTest::addColumn<bool>("perdeVoti");

        // This statement holds the only "?" placeholder, and sostituzione binds the minutes file
        // text to it; it stores an approved result of 844 yes and 70.75 no.
        const QString minuti = QStringLiteral("UPDATE OrdineGiorno SET Verbale = ?, approvano = 844, NonApprovano = 70.75, "
                                              "Astenuti = 0, Approvato = 1 WHERE Id = 21");
        // Clearing every unit's three vote flags leaves the new minutes with nothing to record.
        const QString nessunVoto = QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 0, Astenuto = 0");
        // This time is the one oraScrittura reads from the heading of the same minutes file.
        const QString scritto = QStringLiteral("Il verbale memorizzato è stato scritto alle ore 18:05:30.");
        const QString approvato = QStringLiteral("Risultato memorizzato del punto: approvano 844 millesimi, non approvano "
                                                 "70,75 millesimi, astenuti 0 millesimi: approvato.");
        const QString persi = QStringLiteral("Il nuovo verbale non riporta alcun voto: scrivendolo, il verbale memorizzato "
                                             "e i suoi voti andrebbero persi.");
        QTest::newRow("approved minutes, every vote cleared since")
            << QStringList{minuti, nessunVoto} << QString() << false << QStringList{scritto, approvato, persi} << true;
        // Present or represented, condominium 5: yes 120,5 + 80 + 0,5 + 200,25; abstaining 200,25.
        QTest::newRow("approved minutes, a vote")
            << QStringList{minuti} << QString() << false
            << QStringList{scritto, approvato,
                           "Il nuovo verbale riporta: approvano 401,25 millesimi (4), non approvano 0 millesimi (0), "
                           "astenuti 200,25 millesimi (1): approvato."}
            << false;
        // Filtering on building A keeps 120,5 + 80 + 200,25 = 400,75 in three yes votes. It drops
        // the 0,5 yes and the single 200,25 abstention.
        QTest::newRow("approved minutes, the vote of building A")
            << QStringList{minuti} << QStringLiteral("A") << false
            << QStringList{scritto, approvato,
                           "Il nuovo verbale riporta: approvano 400,75 millesimi (3), non approvano 0 millesimi (0), "
                           "astenuti 0 millesimi (0): approvato."}
            << false;
        // Unit 7 gets a no flag after everything is cleared, so it counts as one no vote of 0
        // thousandths, no loss is reported, and the result reads "non approvato."
        QTest::newRow("a vote of no thousandths is a vote")
            << QStringList{minuti, nessunVoto, "UPDATE ANAGRAFICA SET NonApprova = 1 WHERE ID = 7"} << QString() << false
            << QStringList{scritto, approvato,
                           "Il nuovo verbale riporta: approvano 0 millesimi (0), non approvano 0 millesimi (1), "
                           "astenuti 0 millesimi (0): non approvato."}
            << false;
        // Minutes given as a plain literal have no time in their heading, so there is no "scritto"
        // line. No result is stored, so it reads "nessuno", and no loss is reported.
        QTest::newRow("minutes without their time, no result stored, no vote")
            << QStringList{"UPDATE OrdineGiorno SET Verbale = 'VERBALE' WHERE Id = 21", nessunVoto} << QString() << false
            << QStringList{"Risultato memorizzato del punto: nessuno.", "Il nuovo verbale non riporta alcun voto."} << false;
        // Once the stored result is zeroed, a new vote with no votes is not reported as a loss,
        // unlike the approved result in the first row.
        QTest::newRow("a stored result of no vote, no vote")
            << QStringList{minuti, "UPDATE OrdineGiorno SET approvano = 0, NonApprovano = 0, Approvato = 0", nessunVoto}
            << QString() << false
            << QStringList{scritto,
                           "Risultato memorizzato del punto: approvano 0 millesimi, non approvano 0 millesimi, astenuti 0 "
                           "millesimi: non approvato.",
                           "Il nuovo verbale non riporta alcun voto."}
            << false;
        // Choices of condominium 5, present or not: units 1, 3, 5, 6 and 123456789.
        QTest::newRow("by candidate")
            << QStringList{minuti, nessunVoto} << QString() << true
            << QStringList{scritto, approvato,
                           "Il nuovo verbale riporta la votazione per nominativo (scelte n. 5); il risultato memorizzato "
                           "del punto resta com'è."}
            << false;
        // With every chosen name cleared, minutes by candidate have nothing to record, so the loss
        // is reported just as for a cleared yes/no vote.
        QTest::newRow("by candidate, no choice")
            << QStringList{minuti, "UPDATE ANAGRAFICA SET NomeScelto = ''"} << QString() << true
            << QStringList{scritto, approvato, persi} << true;
    }

    // Before minutes are written over stored ones: the stored minutes' time and the point's
    // result, then the vote the new minutes would record, read as they count it.
    void sostituzione()
    {
        QFETCH(QStringList, prima);
        QFETCH(QString, palazzina);
        QFETCH(bool, perNominativo);
        QFETCH(QStringList, righe);
        QFETCH(bool, perdeVoti);
        Archivio archivio;
        const QString verbale = QString::fromUtf8(
            leggiByte(QStringLiteral(CORVELTA_TEST_DATA_DIR "/verbali/sino-palazzina-archiviato.txt")));
        for (const QString &istruzione : prima)
            archivio.esegui(istruzione, istruzione.contains(QLatin1Char('?')) ? QVariantList{verbale} : QVariantList());
        const auto punti = archivio.punti();
        // An empty building column becomes std::nullopt, meaning no filter; otherwise the name is
        // passed wrapped in an optional.
        const auto s = SostituzioneVerbale::leggi(*archivio.db, *punti, Condominio,
                                                  palazzina.isEmpty() ? std::nullopt : std::optional<QString>(palazzina),
                                                  perNominativo);
        QVERIFY(s);
        QCOMPARE(SostituzioneVerbale::righe(*s), righe);
        QCOMPARE(s->perdeVoti(), perdeVoti);
        // The question holds them before its last line.
        const QString domanda =
            VerbaleMemorizzato::domanda(QStringLiteral("Approvazione bilancio"), VerbaleMemorizzato::Cambio::Verbale, righe).testo;
        QVERIFY2(domanda.endsWith(righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nVuoi proseguire?")), qPrintable(domanda));
    }

    void oraScrittura_data()
    {
        QTest::addColumn<QString>("verbale");
        QTest::addColumn<QTime>("ora");
        QTest::newRow("minutes of a yes/no vote") << QString::fromUtf8(leggiByte(
            QStringLiteral(CORVELTA_TEST_DATA_DIR "/verbali/sino-palazzina-archiviato.txt"))) << QTime(18, 5, 30);
        QTest::newRow("minutes by candidate") << QString::fromUtf8(leggiByte(
            QStringLiteral(CORVELTA_TEST_DATA_DIR "/verbali/nominativo-archiviato.txt"))) << QTime(18, 5, 30);
        // A heading with no time gives no value, which the test compares as an invalid QTime.
        QTest::newRow("no time in the heading") << QStringLiteral("VERBALE LETTO IN ASSEMBLEA") << QTime();
        // A time field that does not make a valid time, such as 25:61:00, gives no value either.
        QTest::newRow("a time that does not read") << QStringLiteral("   Ore :  25:61:00\r\n(*1)\r\n") << QTime();
        // A time written only after the "(*1)" marker is not read, so only a time that comes
        // before that marker counts.
        QTest::newRow("only after the first list") << QStringLiteral("(*1)\r\n   Ore :  10:00:00\r\n(/1)\r\n") << QTime();
    }

    void oraScrittura()
    {
        QFETCH(QString, verbale);
        QFETCH(QTime, ora);
        // value_or maps an empty optional to an invalid QTime, so "no time" rows can compare
        // against QTime().
        QCOMPARE(LetturaVerbale::oraScrittura(verbale).value_or(QTime()), ora);
    }

    void nonScritto_data()
    {
        QTest::addColumn<bool>("altraPostazione");
        QTest::addColumn<QTime>("ora");
        QTest::addColumn<QString>("frase");
        const QString risultato = QStringLiteral(", con il risultato del punto: approvano 844 millesimi, non approvano 70,75 "
                                                 "millesimi, astenuti 0 millesimi: approvato. Il nuovo verbale non è stato scritto.");
        // When the minutes come from another workstation, the sentence says so. It gives the time
        // when known and always adds the stored result and that the new minutes were not written.
        QTest::newRow("written by another workstation") << true << QTime(18, 5, 30)
            << QStringLiteral("Il verbale del punto \"Approvazione bilancio\" è stato appena scritto da un'altra postazione "
                              "alle ore 18:05:30 e resta memorizzato") + risultato;
        QTest::newRow("written by another workstation, time unknown") << true << QTime()
            << QStringLiteral("Il verbale del punto \"Approvazione bilancio\" è stato appena scritto da un'altra postazione "
                              "e resta memorizzato") + risultato;
        // Without another workstation, the sentence says the stored minutes stay as they are and
        // leaves out the time, even when one is given.
        QTest::newRow("the minutes the window showed") << false << QTime(18, 5, 30)
            << QStringLiteral("Il verbale memorizzato del punto \"Approvazione bilancio\" resta com'è") + risultato;
    }

    // What the refusal of the minutes says stays stored: never an invitation to write them again.
    void nonScritto()
    {
        QFETCH(bool, altraPostazione);
        QFETCH(QTime, ora);
        QFETCH(QString, frase);
        // The values match the approved result, 844 yes and 70,75 no, that the shared ending of
        // every row spells out.
        RisultatoPunto::Memorizzato m{844.0, 70.75, 0.0, true, true};
        // An invalid time is passed as std::nullopt, which is the "time unknown" case.
        QCOMPARE(SostituzioneVerbale::nonScritto(QStringLiteral("Approvazione bilancio"), m,
                                                 ora.isValid() ? std::optional<QTime>(ora) : std::nullopt, altraPostazione),
                 frase);
    }
};

// The suite runs without a GUI application, and the moc include supplies the Q_OBJECT code for a
// class declared in this file.
QTEST_GUILESS_MAIN(TestVerbaleMemorizzato)
#include "tst_verbalememorizzato.moc"
