#include "VotazioneProva.h"

#include "voting/LetturaVerbale.h"
#include "voting/ModificaVerbale.h"
#include "voting/RipristinoVotazione.h"
#include "voting/ScritturaVerbale.h"
#include "voting/VotazioneCollettiva.h"

#include "platform/files/TextFile.h"

#include <QtTest>

using namespace VotazioneProva;

namespace {

// Writes the point's minutes from the fixture's state and gives their stored copy.
QString scriviVerbale(Archivio &archivio, ScritturaVerbale::Tipo tipo, bool elenchi = true)
{
    ScritturaVerbale::Richiesta r;
    r.tipo = tipo;
    r.idCondominio = Condominio;
    r.idAssemblea = Assemblea;
    r.dati.impaginazione = {10, 80, elenchi};
    r.dati.testoCondominio = QStringLiteral("5    | CONDOMINIO AURORA");
    r.dati.dataAssemblea = DataAssemblea;
    r.dati.adesso = QDateTime(QDate(2024, 3, 15), QTime(18, 0));
    r.dati.testoPunto = QStringLiteral("PUNTO");
    r.dati.risultato = *ConteggioVoti::contaVoti(*archivio.db, Condominio, std::nullopt);
    auto punti = archivio.punti();
    AppError errore;
    const auto esito = ScritturaVerbale::esegui(*archivio.db, *punti, r, &errore);
    if (!esito)
        qFatal("minutes not written: %s", qPrintable(errore.description));
    return esito->verbale;
}

// Everybody absent, no vote, another day: what the restore must undo.
void scompiglia(Archivio &archivio)
{
    archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Delegato = 'X', Approva = 0, NonApprova = 1, "
                                   "Astenuto = 0, Unanimita = 1, Rimandato = 1, DATAPRESENZA = '01/01/2000' WHERE IdCondominio = 5"));
}

std::optional<RipristinoVotazione::Esito> ripristina(Archivio &archivio, const QVariant &verbale, ModificaVerbale &modifica,
                                                     AppError *errore = nullptr)
{
    return RipristinoVotazione::esegui(*archivio.db, Condominio, DataAssemblea, Punto, verbale, modifica, errore);
}

} // namespace

class TestRipristino : public QObject
{
    Q_OBJECT

private slots:
    void andataERitorno()
    {
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET DATAPRESENZA = ?"), {DataAssemblea});
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0 WHERE ID = 5")); // absent: not in the minutes
        const QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        const QStringList prima = archivio.stati();
        const QVariant orario = archivio.valore(QStringLiteral("SELECT Orario FROM ANAGRAFICA WHERE ID = 1"));
        scompiglia(archivio);

        ModificaVerbale modifica;
        AppError errore;
        const auto esito = ripristina(archivio, verbale, modifica, &errore);
        QVERIFY2(esito && !errore, qPrintable(errore.description));
        QCOMPARE(archivio.stati(), prima);
        QCOMPARE(esito->presenti, 6);
        QCOMPARE(esito->voti, 5);
        QVERIFY(esito->idIgnorati.isEmpty());
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Orario FROM ANAGRAFICA WHERE ID = 1")), orario);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT PRESENZA FROM ANAGRAFICA WHERE ID = 8")).toInt(), 1); // other condominium

        // INI/Verbale.txt holds the minutes, written for this point.
        QVERIFY(esito->verbaleInModificaScritto);
        QCOMPARE(TextFile::readAll(ModificaVerbale::percorsoFile()), verbale + QStringLiteral("\r\n"));
        QVERIFY(!modifica.serveConferma(Punto));
    }

    void istantanea()
    {
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Unanimita = 1 WHERE ID = 6"));
        ModificaVerbale modifica;
        const auto esito = ripristina(archivio, QVariant(), modifica);
        QVERIFY(esito);
        QVERIFY(esito->nessunVerbale);
        const QStringList righe = TextFile::readLines(RipristinoVotazione::percorsoIstantanea());
        QCOMPARE(righe.size(), 7);
        QCOMPARE(righe.at(0), QStringLiteral("Rs!ID  |  Rs!Presenza  |  Rs!Delega  |  Rs!delegato  |  Rs!Presenza  |  Rs!Approva  | "
                                             "Rs!NonApprova  |  Rs!Astenuto  |  Rs!Presenza  |  Rs!Unanimita  |  Rs!Rimandato"));
        QCOMPARE(righe.at(1), QStringLiteral("1|Vero|Falso||Vero|Vero|Falso|Falso|Vero|Falso|Falso"));
        QCOMPARE(righe.at(2), QStringLiteral("2|Falso|Vero|BIANCHI ANNA|Falso|Vero|Falso|Falso|Falso|Falso|Falso"));
        QCOMPARE(righe.at(4), QStringLiteral("6|Vero|Falso||Vero|Vero|Falso|Falso|Vero|Vero|Falso"));
        QCOMPARE(righe.at(6), QStringLiteral("123456789|Falso|Vero||Falso|Vero|Falso|Falso|Falso|Falso|Falso")); // Null holder
        // Nothing cleared, no Verbale.txt.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Count(*) FROM ANAGRAFICA WHERE PRESENZA <> 0 OR DELEGA <> 0")).toInt(), 7);
        QVERIFY(!QFile::exists(ModificaVerbale::percorsoFile()));
    }

    void verbaleIllegibile_data()
    {
        QTest::addColumn<QString>("verbale");
        QTest::newRow("no lists") << QStringLiteral("RIGA\r\nL ASSEMBLEA APPROVA\r\n");
        QTest::newRow("present list not closed") << QStringLiteral("(*1) X\r\n1 : A\r\n");
        QTest::newRow("approving list not closed") << QStringLiteral("(*1) X\r\n1 : A\r\n(/1)\r\n(*2)\r\n(/3)\r\n");
        QTest::newRow("opposing list missing") << QStringLiteral("(*1) X\r\n(/1)\r\n(*2)\r\n(/2)\r\n(*4)\r\n(/4)\r\n");
        QTest::newRow("markers not at the start") << QStringLiteral(" (*1) X\r\n (/1)\r\n");
    }

    void verbaleIllegibile()
    {
        QFETCH(QString, verbale);
        Archivio archivio;
        const QStringList prima = archivio.stati();
        ModificaVerbale modifica;
        AppError errore;
        QVERIFY(!ripristina(archivio, verbale, modifica, &errore));
        QCOMPARE(errore.number, ErrorNumber::InvalidValue);
        QCOMPARE(archivio.stati(), prima);
        QVERIFY(QFile::exists(RipristinoVotazione::percorsoIstantanea()));
        QVERIFY(!QFile::exists(ModificaVerbale::percorsoFile()));
    }

    // Minutes cut after the present list are refused like any other malformed minutes; only
    // the ranking line makes minutes without vote lists the minutes of a vote by candidate.
    void verbaleTroncato_data()
    {
        QTest::addColumn<ScritturaVerbale::Tipo>("tipo");
        QTest::addColumn<QString>("taglio");
        QTest::newRow("yes/no, before the approving list") << ScritturaVerbale::Tipo::SiNo << QStringLiteral("(*2)");
        QTest::newRow("candidate, before the ranking") << ScritturaVerbale::Tipo::Nominativo
                                                       << QStringLiteral("Dalla votazione risulta la seguente graduatoria:");
    }

    void verbaleTroncato()
    {
        QFETCH(ScritturaVerbale::Tipo, tipo);
        QFETCH(QString, taglio);
        Archivio archivio;
        const QString verbale = scriviVerbale(archivio, tipo);
        const qsizetype fine = verbale.indexOf(taglio);
        QVERIFY(fine > verbale.indexOf(QStringLiteral("(/1)")));
        scompiglia(archivio);
        const QStringList prima = archivio.stati();
        ModificaVerbale modifica;
        AppError errore;
        QVERIFY(!ripristina(archivio, verbale.left(fine), modifica, &errore));
        QCOMPARE(errore.number, ErrorNumber::InvalidValue);
        QVERIFY2(errore.description.contains(QStringLiteral("non contiene gli elenchi dei condomini nella forma attesa")),
                 qPrintable(errore.description));
        QCOMPARE(archivio.stati(), prima);
        QVERIFY(QFile::exists(RipristinoVotazione::percorsoIstantanea()));
        QVERIFY(!QFile::exists(ModificaVerbale::percorsoFile()));
    }

    void verbaleNominativoSoloPresenze()
    {
        Archivio archivio;
        const QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::Nominativo);
        scompiglia(archivio);
        ModificaVerbale modifica;
        const auto esito = ripristina(archivio, verbale, modifica);
        QVERIFY(esito);
        QCOMPARE(esito->presenti, 6);
        QCOMPARE(esito->voti, 0);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Count(*) FROM ANAGRAFICA WHERE IdCondominio = 5 AND (PRESENZA <> 0 OR DELEGA <> 0)")).toInt(), 6);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Count(*) FROM ANAGRAFICA WHERE IdCondominio = 5 AND (Approva <> 0 OR NonApprova <> 0 OR Astenuto <> 0)")).toInt(), 0);
        // The voters of the ranking (outside the markers) set nothing; choices stay.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT NomeScelto FROM ANAGRAFICA WHERE ID = 6")).toString(), QStringLiteral("CASA D'ORO"));
    }

    void listeSenzaVotiEIdSconosciuti()
    {
        // Minutes with no approving unit ("Nessun Voto"), an unknown id in the present and in the
        // abstaining list, a "* Delegato" line naming no holder.
        const QString verbale = QStringLiteral(
            "          ****\r\n"
            "(*1)                Condomini presenti all assemblea o delegati :\r\n"
            "\r\n"
            "          3 :        B   2   12BIS7VERDI GIUSEPPE\r\n"
            "          999 :      Z   1   1   SCONOSCIUTO\r\n"
            "          2 :        A   1   12  D AMICO LUCA                       * Delegato \r\n"
            "(/1)\r\n"
            "\r\n"
            "(*2)          Approvano i seguenti Condomini\r\n"
            "          *=============*    Nessun Voto    *==================*\r\n"
            "(/2)\r\n"
            "\r\n"
            "(*3)          NON Approvano i seguenti Condomini                 Millesimi\r\n"
            "\r\n"
            "          2 :        A   1   12  D AMICO LUCA                             80.00\r\n"
            "(/3)\r\n"
            "\r\n"
            "(*4)          Astenuti i seguenti Condomini                      Millesimi\r\n"
            "\r\n"
            "          3 :        B   2   12BIS7VERDI GIUSEPPE                        200.25\r\n"
            "          8 :        A   1   1   ESTRANEO                                500.00\r\n"
            "(/4)\r\n");
        Archivio archivio;
        ModificaVerbale modifica;
        const auto esito = ripristina(archivio, verbale, modifica);
        QVERIFY(esito);
        QCOMPARE(esito->idIgnorati, (QList<int>{8, 999})); // unit 8 is of another condominium
        QCOMPARE(archivio.stati(),
                 (QStringList{"1 0 0  0 0 0 0 0 IMPRESA ALFA 15/03/2024", "2 0 1  0 1 0 0 0  15/03/2024",
                              "3 1 0  0 0 1 0 0 IMPRESA BETA 15/03/2024", "5 0 0  0 0 0 0 0 IMPRESA EDILE 15/03/2024",
                              "6 0 0  0 0 0 0 0 CASA D'ORO 15/03/2024", "7 0 0  0 0 0 0 0  15/03/2024",
                              "123456789 0 0  0 0 0 0 0 IMPRESA ALFA 15/03/2024"}));
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Astenuto FROM ANAGRAFICA WHERE ID = 8")).toInt(), 0);
    }

    // Minutes edited by hand can hold control characters in a holder's name: the restore
    // stores the name without them (a name of nothing else as no name), the unit still by proxy.
    void delegatoSenzaControlli_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("delegato");
        QTest::newRow("clean") << QStringLiteral("BIANCHI ANNA") << QStringLiteral("BIANCHI ANNA");
        QTest::newRow("SOH") << QStringLiteral("BIANCHI\x01" "ANNA") << QStringLiteral("BIANCHIANNA");
        QTest::newRow("escape sequence") << QStringLiteral("\x1b[31mBIANCHI ANNA\x1b[0m") << QStringLiteral("[31mBIANCHI ANNA[0m");
        QTest::newRow("bell and delete") << QStringLiteral("BIANCHI\a ANNA\x7f") << QStringLiteral("BIANCHI ANNA");
        QTest::newRow("tab and form feed") << QStringLiteral("BIANCHI\tANNA\f") << QStringLiteral("BIANCHI ANNA");
        QTest::newRow("right-to-left override") << QStringLiteral("\u202EANNA BIANCHI") << QStringLiteral("ANNA BIANCHI");
        QTest::newRow("controls only") << QStringLiteral("\x01\x1b\a") << QString();
    }

    void delegatoSenzaControlli()
    {
        QFETCH(QString, scritto);
        QFETCH(QString, delegato);
        const QString verbale = QStringLiteral("(*1)                Condomini presenti all assemblea o delegati :\r\n"
                                               "          3 :        B   2   12BIS7VERDI GIUSEPPE\r\n"
                                               "          2 :        A   1   12  D AMICO LUCA                       * Delegato ")
                                + scritto
                                + QStringLiteral("\r\n(/1)\r\n          Dalla votazione risulta la seguente graduatoria:\r\n");
        Archivio archivio;
        scompiglia(archivio);
        ModificaVerbale modifica;
        AppError errore;
        QVERIFY2(ripristina(archivio, verbale, modifica, &errore), qPrintable(errore.description));
        QCOMPARE(archivio.valore(QStringLiteral("SELECT DELEGA FROM ANAGRAFICA WHERE ID = 2")).toInt(), 1);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Delegato FROM ANAGRAFICA WHERE ID = 2")).toString(), delegato);
    }

    // The minutes hold a holder's name in Windows-1252, cut to its column of 40: a stored name
    // that the minutes give back as they name him is kept as spelt; a name changed since the
    // minutes were written gives way to the minutes' name.
    void delegatoMemorizzatoConservato_data()
    {
        QTest::addColumn<QString>("memorizzato"); // when the minutes are written
        QTest::addColumn<QString>("poi");         // stored at the restore (empty: unchanged)
        QTest::addColumn<QString>("atteso");
        const QString lungo = QStringLiteral("ȘERBĂNESCU-POPOVICI ALEXANDRU CONSTANTIN ȘTEFAN"); // 47 characters
        QTest::newRow("Latin") << QStringLiteral("ROSSI MARIO") << QString() << QStringLiteral("ROSSI MARIO");
        QTest::newRow("Latin outside 1252") << QStringLiteral("POPESCU ȘTEFAN ȚIRIAC") << QString()
                                            << QStringLiteral("POPESCU ȘTEFAN ȚIRIAC");
        QTest::newRow("CJK") << QStringLiteral("WANG 王芳") << QString() << QStringLiteral("WANG 王芳");
        QTest::newRow("apostrophe and comma") << QStringLiteral("D'ANGELO, MARIA") << QString()
                                              << QStringLiteral("D'ANGELO, MARIA");
        QTest::newRow("accent typed as a mark") << QStringLiteral("NICOLO\u0300 BIANCHI") << QString()
                                                << QStringLiteral("NICOLO\u0300 BIANCHI");
        QTest::newRow("longer than the column") << lungo << QString() << lungo;
        QTest::newRow("changed since the minutes") << QStringLiteral("POPESCU ȘTEFAN") << QStringLiteral("POPESCU ANDREI")
                                                   << QStringLiteral("POPESCU STEFAN");
    }

    void delegatoMemorizzatoConservato()
    {
        QFETCH(QString, memorizzato);
        QFETCH(QString, poi);
        QFETCH(QString, atteso);
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2"), {memorizzato});
        const QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        if (!poi.isEmpty())
            archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2"), {poi});
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Approva = 0 WHERE IdCondominio = 5"));

        ModificaVerbale modifica;
        AppError errore;
        QVERIFY2(ripristina(archivio, verbale, modifica, &errore), qPrintable(errore.description));
        QCOMPARE(archivio.valore(QStringLiteral("SELECT DELEGA FROM ANAGRAFICA WHERE ID = 2")).toInt(), 1);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Delegato FROM ANAGRAFICA WHERE ID = 2")).toString(), atteso);
    }

    void fallimentoAnnullaTutto()
    {
        Archivio archivio;
        const QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        scompiglia(archivio);
        const QStringList prima = archivio.stati();
        archivio.esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE OF Astenuto ON ANAGRAFICA WHEN NEW.Astenuto <> 0 "
                                       "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
        ModificaVerbale modifica;
        AppError errore;
        QVERIFY(!ripristina(archivio, verbale, modifica, &errore));
        QCOMPARE(errore.number, ErrorNumber::SqlFailed);
        QCOMPARE(archivio.stati(), prima);
        QVERIFY(!QFile::exists(ModificaVerbale::percorsoFile()));
    }

    void lettore()
    {
        Archivio archivio;
        const auto contenuto = LetturaVerbale::leggi(scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo));
        QVERIFY(contenuto);
        QVERIFY(contenuto->conVoti);
        QCOMPARE(contenuto->presenti.size(), 6);
        QCOMPARE(contenuto->presenti.at(0).id, 2);
        QVERIFY(contenuto->presenti.at(0).delega);
        QCOMPARE(contenuto->presenti.at(0).delegato, QStringLiteral("BIANCHI ANNA"));
        QCOMPARE(contenuto->presenti.at(3).id, 123456789);
        QVERIFY(contenuto->presenti.at(3).delega);
        QVERIFY(contenuto->presenti.at(3).delegato.isEmpty());
        QCOMPARE(contenuto->approvano, (QList<int>{2, 1, 6, 123456789}));
        QVERIFY(contenuto->nonApprovano.isEmpty());
        QCOMPARE(contenuto->astenuti, (QList<int>{3}));
        // Minutes written without the owner lists cannot be read back.
        QVERIFY(!LetturaVerbale::leggi(scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo, false)));
    }
};

QTEST_GUILESS_MAIN(TestRipristino)
#include "tst_ripristino.moc"
