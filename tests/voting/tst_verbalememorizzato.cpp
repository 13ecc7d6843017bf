// The consent to replace a point's stored minutes, command by command: a Sì holds once the
// command it was given in has gone through, and never past the point and the minutes it was
// given for.

#include "VotazioneProva.h"

#include "voting/VerbaleMemorizzato.h"

#include <QtTest>

using namespace VotazioneProva;

class TestVerbaleMemorizzato : public QObject
{
    Q_OBJECT

private slots:
    void siDelComando_data()
    {
        QTest::addColumn<bool>("siPrima");          // a Sì given in an earlier command that went through
        QTest::addColumn<QString>("verbaleNuovo");  // minutes stored on point 21 since ("": none)
        QTest::addColumn<bool>("siNelComando");     // the command asked, and the user said Sì
        QTest::addColumn<bool>("altroPunto");       // point 22 became current within the command
        QTest::addColumn<bool>("passato");          // the command's write committed
        QTest::addColumn<bool>("chiesto");          // the next command on point 21 asks

        QTest::newRow("Sì, command not gone through: asked again") << false << "" << true << false << false << true;
        QTest::newRow("Sì, command gone through: holds") << false << "" << true << false << true << false;
        QTest::newRow("earlier Sì, command not gone through: holds") << true << "" << false << false << false << false;
        QTest::newRow("earlier Sì for older minutes, Sì for the new ones not gone through: asked again")
            << true << "VERBALE RISCRITTO" << true << false << false << true;
        QTest::newRow("earlier Sì, another point within a command not gone through: asked again")
            << true << "" << false << true << false << true;
    }

    void siDelComando()
    {
        QFETCH(bool, siPrima);
        QFETCH(QString, verbaleNuovo);
        QFETCH(bool, siNelComando);
        QFETCH(bool, altroPunto);
        QFETCH(bool, passato);
        QFETCH(bool, chiesto);
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = ? WHERE Id = 21"), {QStringLiteral("VERBALE LETTO")});
        VerbaleMemorizzato verbale;
        if (siPrima) {
            VerbaleMemorizzato::Comando prima(verbale);
            verbale.consenti(*archivio.punti());
            prima.passato();
        }
        if (!verbaleNuovo.isEmpty())
            archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = ? WHERE Id = 21"), {verbaleNuovo});
        const auto punti = archivio.punti();
        {
            VerbaleMemorizzato::Comando comando(verbale);
            if (siNelComando) {
                QVERIFY(verbale.daChiedere(*punti));
                verbale.consenti(*punti);
                QVERIFY(!verbale.daChiedere(*punti)); // the command's own second reading is not asked
            }
            if (altroPunto)
                verbale.puntoCorrente(*archivio.punti(22));
            if (passato)
                comando.passato();
        }
        if (altroPunto)
            verbale.puntoCorrente(*punti); // back on point 21
        QCOMPARE(verbale.daChiedere(*punti), chiesto);
    }
};

QTEST_GUILESS_MAIN(TestVerbaleMemorizzato)
#include "tst_verbalememorizzato.moc"
