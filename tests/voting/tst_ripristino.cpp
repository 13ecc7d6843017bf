#include "VotazioneProva.h"

#include "voting/FileVerbale.h"
#include "voting/LetturaVerbale.h"
#include "voting/ModificaVerbale.h"
#include "voting/RigheVerbale.h"
#include "voting/RipristinoVotazione.h"
#include "voting/ScritturaVerbale.h"
#include "voting/VotazioneCollettiva.h"

#include "platform/files/TextFile.h"
#include "startup/ProcedureComuni.h"

#include <QtTest>

using namespace VotazioneProva;

namespace {

const QString TestoCondominio = QStringLiteral("5    | CONDOMINIO AURORA");

// Writes the point's minutes from the fixture's state and gives their stored copy; with the
// building filter on palazzina, they print the building's attendance and result (as the
// window, from one count).
QString scriviVerbale(Archivio &archivio, ScritturaVerbale::Tipo tipo, bool elenchi = true,
                      const std::optional<QString> &palazzina = std::nullopt, const QString &testoCondominio = TestoCondominio)
{
    ScritturaVerbale::Richiesta r;
    r.tipo = tipo;
    r.idCondominio = Condominio;
    r.idAssemblea = Assemblea;
    r.dati.impaginazione = {10, 80, elenchi};
    r.dati.testoCondominio = testoCondominio;
    r.dati.palazzina = palazzina;
    r.dati.dataAssemblea = DataAssemblea;
    r.dati.adesso = QDateTime(QDate(2024, 3, 15), QTime(18, 0));
    r.dati.testoPunto = QStringLiteral("PUNTO");
    const auto conteggio = ConteggioVoti::conta(*archivio.db, Condominio, palazzina.value_or(QString()));
    r.dati.risultato = conteggio->voto;
    r.dati.totali = TotaliPresenze::da(conteggio->presenze.ambito, 0);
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
    return RipristinoVotazione::esegui(*archivio.db, Condominio, TestoCondominio, DataAssemblea, Punto, verbale, modifica,
                                       errore);
}

const QString FuoriForma = QStringLiteral("Il verbale memorizzato non contiene gli elenchi dei condomini nella forma attesa: "
                                          "nessuna presenza e nessun voto sono stati modificati.");

// The restore refuses the minutes with the message given (as out of the writer's layout when
// none) and changes nothing; the snapshot is written all the same.
void verificaRifiuto(Archivio &archivio, const QString &verbale, const QString &messaggio = FuoriForma)
{
    const QStringList prima = archivio.stati();
    ModificaVerbale modifica;
    AppError errore;
    QVERIFY(!ripristina(archivio, verbale, modifica, &errore));
    QCOMPARE(errore.number, ErrorNumber::InvalidValue);
    QCOMPARE(errore.description, messaggio);
    QCOMPARE(archivio.stati(), prima);
    QVERIFY(QFile::exists(RipristinoVotazione::percorsoIstantanea()));
    QVERIFY(!QFile::exists(ModificaVerbale::percorsoFile()));
}

} // namespace

class TestRipristino : public QObject
{
    Q_OBJECT

private slots:
    // The writer's minutes give back the state they were written from: a stored value with a
    // line break, even before a marker, stays on its owner's line; a name outside Windows-1252
    // is kept whole, and minutes stored when the file replaced its letters still restore.
    void andataERitorno_data()
    {
        QTest::addColumn<QString>("aggiorna"); // run before the minutes are written, with valore
        QTest::addColumn<QVariant>("valore");
        QTest::addColumn<bool>("verbaleDiPrima"); // valore as minutes with replaced letters hold it
        QTest::addColumn<bool>("delegatoTenuto"); // the holder stays stored: kept as spelt
        QTest::addColumn<int>("voti");
        const QString nome = QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = ? WHERE ID = 1");
        const QString delegato = QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2");
        QTest::newRow("votes") << QString() << QVariant() << false << false << 5;
        QTest::newRow("no vote: three lists of Nessun Voto")
            << QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 0, Astenuto = 0") << QVariant() << false << false << 0;
        QTest::newRow("name with CR LF before (*3)") << nome << QVariant(QStringLiteral("ROSSI\r\n(*3) MARIO")) << false << false << 5;
        QTest::newRow("holder with LF before (/1)") << delegato << QVariant(QStringLiteral("BIANCHI\n(/1)\n(*2) ANNA")) << false << true << 5;
        QTest::newRow("holder with a line separator before (*4)") << delegato << QVariant(QStringLiteral("BIANCHI\u2028(*4) ANNA"))
                                                                  << false << true << 5;
        QTest::newRow("flat with CR before (/3)") << QStringLiteral("UPDATE ANAGRAFICA SET Interno = ? WHERE ID = 3")
                                                  << QVariant(QStringLiteral("1\r(/3)")) << false << false << 5;
        QTest::newRow("holder outside 1252") << delegato << QVariant(QStringLiteral("WANG 王芳")) << false << false << 5;
        QTest::newRow("holder outside 1252, older minutes") << delegato << QVariant(QStringLiteral("WANG 王芳")) << true << true << 5;
        QTest::newRow("name outside 1252") << nome << QVariant(QStringLiteral("POPESCU ȘTEFAN")) << false << false << 5;
        QTest::newRow("name outside 1252, older minutes") << nome << QVariant(QStringLiteral("POPESCU ȘTEFAN")) << true << false << 5;
    }

    void andataERitorno()
    {
        QFETCH(QString, aggiorna);
        QFETCH(QVariant, valore);
        QFETCH(bool, verbaleDiPrima);
        QFETCH(bool, delegatoTenuto);
        QFETCH(int, voti);
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET DATAPRESENZA = ?"), {DataAssemblea});
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0 WHERE ID = 5")); // absent: not in the minutes
        if (!aggiorna.isEmpty())
            archivio.esegui(aggiorna, valore.isValid() ? QVariantList{valore} : QVariantList());
        QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        if (verbaleDiPrima) {
            const QStringList forme = FileVerbale::comeNelleCopie(valore.toString());
            QVERIFY(forme.at(0) != forme.at(1));
            QVERIFY(verbale.contains(forme.at(0)));
            verbale.replace(forme.at(0), forme.at(1));
        }
        const QStringList prima = archivio.stati();
        const QVariant orario = archivio.valore(QStringLiteral("SELECT Orario FROM ANAGRAFICA WHERE ID = 1"));
        const QVariant delegato = archivio.valore(QStringLiteral("SELECT Delegato FROM ANAGRAFICA WHERE ID = 2"));
        scompiglia(archivio);
        // A holder still stored is kept as spelt where the minutes name him: also with a line
        // break the minutes write as a blank, or with letters older minutes replaced.
        if (delegatoTenuto)
            archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2"), {delegato});

        ModificaVerbale modifica;
        AppError errore;
        const auto esito = ripristina(archivio, verbale, modifica, &errore);
        QVERIFY2(esito && !errore, qPrintable(errore.description));
        QCOMPARE(archivio.stati(), prima);
        QCOMPARE(esito->presenti, 6);
        QCOMPARE(esito->voti, voti);
        QVERIFY(esito->idIgnorati.isEmpty());
        QVERIFY(esito->idAltroNominativo.isEmpty());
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

    // Hand-cut minutes of the fixture's own units, each out of the layout in one way only: every
    // line names its unit as stored, so the one rule the row breaks is what refuses it.
    void verbaleIllegibile_data()
    {
        QTest::addColumn<QString>("verbale");
        const RigheVerbale::Unita rossi{.id = 1, .palazzina = "A", .scala = "1", .interno = "3", .nominativo = "ROSSI MARIO",
                                        .millesimi = 120.5};
        const RigheVerbale::Unita verdi{.id = 3, .palazzina = "B", .scala = "2", .interno = "12BIS7",
                                        .nominativo = "VERDI GIUSEPPE", .millesimi = 200.25};
        RigheVerbale::Unita rossiPerDelega = rossi;
        rossiPerDelega.delega = true;
        rossiPerDelega.delegato = QStringLiteral("BIANCHI ANNA");
        const QString m(10, QLatin1Char(' '));
        const QString p1 = m + RigheVerbale::rigaPresente(rossi);
        const QString p3 = m + RigheVerbale::rigaPresente(verdi);
        const QString v1 = m + RigheVerbale::rigaVoto(rossi);
        const QString v3 = m + RigheVerbale::rigaVoto(verdi);
        const QString graduatoria = m + QStringLiteral("      Dalla votazione risulta la seguente graduatoria:");
        const QStringList presenti{QStringLiteral("(*1)"), p1, p3, QStringLiteral("(/1)")};
        const QStringList voti{"(*2)", v1, "(/2)", "(*3)", "(/3)", "(*4)", v3, "(/4)"};
        auto riga = [](const char *nome, const QStringList &righe) {
            QTest::newRow(nome) << FileVerbale::copiaArchiviata(righe);
        };
        // A marker opens its line, and the lists are the present one alone or all four.
        riga("no lists", {p1, p3, m + QStringLiteral("L ASSEMBLEA APPROVA")});
        riga("markers not at the start", {" (*1)", p1, p3, " (/1)", graduatoria});
        riga("present list not closed", {"(*1)", p1, p3, graduatoria});
        riga("approving list not closed", presenti + QStringList{"(*2)", v1, graduatoria});
        riga("vote lists cut after the approving one", presenti + QStringList{"(*2)", v1, "(/2)", graduatoria});
        riga("opposing list missing", presenti + QStringList{"(*2)", v1, "(/2)", "(*4)", v3, "(/4)"});
        // Each marker once, in its order.
        riga("lists out of order", presenti + QStringList{"(*3)", "(/3)", "(*2)", v1, "(/2)", "(*4)", v3, "(/4)"});
        riga("a marker twice", presenti + QStringList{"(*2)", v1, "(/2)", "(*2)", v3, "(/2)", "(*4)", "(/4)"});
        riga("present list twice", {"(*1)", p1, "(/1)", "(*1)", p3, "(/1)", "(*3)", "(/3)", "(*4)", "(/4)"});
        riga("a marker inside the present list", {"(*1)", p1, "(*2)", p3, "(/1)", "(/2)", "(*3)", "(/3)", "(*4)", v3, "(/4)"});
        riga("a marker inside a vote list", presenti + QStringList{"(*2)", v1, "(/3)", "(/2)", "(*3)", "(*4)", v3, "(/4)"});
        // A unit once in the present list, at most once in the vote lists.
        riga("a unit twice in the present list", {"(*1)", p1, m + RigheVerbale::rigaPresente(rossiPerDelega), "(/1)", graduatoria});
        riga("a unit in two vote lists", presenti + QStringList{"(*2)", v1, "(/2)", "(*3)", v1, "(/3)", "(*4)", v3, "(/4)"});
        // The ranking exactly when the vote lists are missing.
        riga("vote lists and the ranking", presenti + voti + QStringList{graduatoria});
        riga("vote lists and the ranking between them", presenti + QStringList{graduatoria} + voti);
        riga("present list without the ranking", presenti);
    }

    void verbaleIllegibile()
    {
        QFETCH(QString, verbale);
        Archivio archivio;
        verificaRifiuto(archivio, verbale);
    }

    // An owner list holds only what the writer puts there: empty lines, the line of no vote and
    // owner lines that begin with the id as the writer writes it and " :". The writer's minutes
    // with one line changed by hand are refused as a whole, not restored without that line.
    void rigaNonDelloScrittore_data()
    {
        QTest::addColumn<QString>("elenco"); // the list's marker: the change is the first match after it
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("a");
        const QString m = QStringLiteral("\r\n") + QString(10, QLatin1Char(' '));
        QTest::newRow("a sign before the id") << QStringLiteral("(*1)") << m + "2 :" << m + "+2 :";
        QTest::newRow("a zero-width space inside the id") << QStringLiteral("(*1)") << m + "123456789 :"
                                                          << m + "1234\u200B56789 :";
        QTest::newRow("an id of 23 digits") << QStringLiteral("(*2)") << m + "6 :" << m + "12345678901234567890123 :";
        QTest::newRow("an id with a leading zero") << QStringLiteral("(*2)") << m + "6 :" << m + "06 :";
        QTest::newRow("an id without the blank before the colon") << QStringLiteral("(*1)") << m + "3 : " << m + "3:  ";
        QTest::newRow("a word on a line of its own in a vote list") << QStringLiteral("(*2)") << m + "6 :"
                                                                    << m + "ANNULLATO" + m + "6 :";
    }

    void rigaNonDelloScrittore()
    {
        QFETCH(QString, elenco);
        QFETCH(QString, da);
        QFETCH(QString, a);
        Archivio archivio;
        QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        const qsizetype dove = verbale.indexOf(da, verbale.indexOf(elenco));
        QVERIFY(dove > verbale.indexOf(elenco));
        verbale.replace(dove, da.size(), a);
        scompiglia(archivio);
        verificaRifiuto(archivio, verbale);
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
        verificaRifiuto(archivio, verbale.left(fine));
    }

    // The writer's own minutes put out of shape as it happens: a cut copy pasted before the
    // whole minutes (F9, F11), or a name of older minutes whose second half opens a list.
    void verbaleRealeFuoriForma_data()
    {
        QTest::addColumn<ScritturaVerbale::Tipo>("tipo");
        QTest::addColumn<QString>("fineCopiaTagliata"); // the pasted copy ends before it
        QTest::addColumn<QString>("dopoLaRiga");        // the line with it is followed by rigaAggiunta
        QTest::addColumn<QString>("rigaAggiunta");
        QTest::newRow("yes/no, cut copy before the minutes")
            << ScritturaVerbale::Tipo::SiNo << QStringLiteral("(*3)") << QString() << QString();
        QTest::newRow("candidate, cut copy before the minutes")
            << ScritturaVerbale::Tipo::Nominativo << QStringLiteral("Dalla votazione") << QString() << QString();
        QTest::newRow("yes/no, a name's half opens the opposing list")
            << ScritturaVerbale::Tipo::SiNo << QString() << QStringLiteral("ROSSI MARIO") << QStringLiteral("(*3) DI GIUSEPPE");
        QTest::newRow("yes/no, a holder's half closes the present list")
            << ScritturaVerbale::Tipo::SiNo << QString() << QStringLiteral("BIANCHI ANNA") << QStringLiteral("(/1)");
        QTest::newRow("candidate, a name's half opens a vote list")
            << ScritturaVerbale::Tipo::Nominativo << QString() << QStringLiteral("ROSSI MARIO") << QStringLiteral("(*2)");
    }

    void verbaleRealeFuoriForma()
    {
        QFETCH(ScritturaVerbale::Tipo, tipo);
        QFETCH(QString, fineCopiaTagliata);
        QFETCH(QString, dopoLaRiga);
        QFETCH(QString, rigaAggiunta);
        Archivio archivio;
        QString verbale = scriviVerbale(archivio, tipo);
        if (!fineCopiaTagliata.isEmpty())
            verbale.prepend(verbale.left(verbale.indexOf(fineCopiaTagliata)));
        if (!dopoLaRiga.isEmpty()) {
            const qsizetype fine = verbale.indexOf(QStringLiteral("\r\n"), verbale.indexOf(dopoLaRiga));
            verbale.insert(fine + 2, rigaAggiunta + QStringLiteral("\r\n"));
        }
        scompiglia(archivio);
        verificaRifiuto(archivio, verbale);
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
            "           - Millesimi Presenti          n.  780.25\r\n"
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
            "(/4)\r\n"
            "\r\n"
            "          Approvano                              0\r\n"
            "          Contrari                           80.00\r\n"
            "          Astenuti                          700.25\r\n");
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

    // Ids are reused: the unit of the largest id deleted, the next unit entered takes its id. The
    // minutes' lines of the old owner are not the new one's: he stays absent and without a vote,
    // and the notice names the id. The name decides, not where the unit stands.
    void lineaDiUnAltroNominativo_data()
    {
        QTest::addColumn<QString>("nominativo");
        QTest::addColumn<QString>("palazzina");
        QTest::addColumn<bool>("ripristinato");
        QTest::newRow("new owner under the reused id") << QStringLiteral("NUOVO PROPRIETARIO") << QStringLiteral("B") << false;
        QTest::newRow("name that begins the same") << QStringLiteral("VIOLA ANNA MARIA") << QStringLiteral("B") << false;
        QTest::newRow("same owner entered again elsewhere") << QStringLiteral("VIOLA ANNA") << QStringLiteral("C") << true;
    }

    void lineaDiUnAltroNominativo()
    {
        QFETCH(QString, nominativo);
        QFETCH(QString, palazzina);
        QFETCH(bool, ripristinato);
        Archivio archivio;
        archivio.esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 123456789"));
        archivio.unita(9, Condominio, "B", "1", "4", "VIOLA ANNA", 10, Archivio::Presente, "", Archivio::Si, "");
        const QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        const QString ultimo = QStringLiteral("SELECT PRESENZA, DELEGA, Approva, NonApprova, Astenuto FROM ANAGRAFICA WHERE ID = 9");
        const QVariantList presente = archivio.db->query(ultimo).rows.value(0);
        archivio.esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 9"));
        const int id = ProcedureComuni::NuovoId(archivio.db.get(), QStringLiteral("ANAGRAFICA"));
        QCOMPARE(id, 9);
        archivio.unita(id, Condominio, palazzina, "1", "4", nominativo, 10, Archivio::Assente, "", Archivio::Nessuno, "");
        scompiglia(archivio);

        ModificaVerbale modifica;
        AppError errore;
        const auto esito = ripristina(archivio, verbale, modifica, &errore);
        QVERIFY2(esito, qPrintable(errore.description));
        QVERIFY(esito->idIgnorati.isEmpty());
        const QVariantList ora = archivio.db->query(ultimo).rows.value(0);
        if (ripristinato) {
            QCOMPARE(ora, presente);
            QVERIFY(esito->idAltroNominativo.isEmpty());
        } else {
            QCOMPARE(ora, (QVariantList{0, 0, 0, 0, 0}));
            QCOMPARE(esito->idAltroNominativo, QList<int>{9});
            QVERIFY(RipristinoVotazione::messaggioIgnorati(esito->idIgnorati, esito->idAltroNominativo).contains(QStringLiteral("(id: 9)")));
            QCOMPARE(esito->presenti, 5);
            QCOMPARE(esito->voti, 4);
        }
        // The other units as the minutes say.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT DELEGA FROM ANAGRAFICA WHERE ID = 2")).toInt(), 1);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Astenuto FROM ANAGRAFICA WHERE ID = 3")).toInt(), 1);
    }

    void nomeScrittoInAltraForma_data()
    {
        QTest::addColumn<QString>("nominativo"); // as stored
        QTest::addColumn<QString>("mostrato");   // as the minutes write him now
        QTest::addColumn<bool>("precedenti");    // minutes written before: the name as stored
        const QString cantu = QStringLiteral("CANTU\u0300 LUCA");
        const QString viola = QStringLiteral("VIOLA\u200B ANNA");
        QTest::newRow("accent apart, minutes of now") << cantu << QStringLiteral("CANTÙ LUCA") << false;
        QTest::newRow("accent apart, minutes of before") << cantu << QStringLiteral("CANTÙ LUCA") << true;
        QTest::newRow("invisible character, minutes of now") << viola << QStringLiteral("VIOLA ANNA") << false;
        QTest::newRow("invisible character, minutes of before") << viola << QStringLiteral("VIOLA ANNA") << true;
    }

    // An owner whose name is stored with an accent apart or an invisible character (another
    // program wrote it): the minutes write him composed and without it; the restore knows him by
    // those minutes and by the ones written before, which kept the name as stored.
    void nomeScrittoInAltraForma()
    {
        QFETCH(QString, nominativo);
        QFETCH(QString, mostrato);
        QFETCH(bool, precedenti);
        Archivio archivio;
        archivio.unita(9, Condominio, "B", "1", "4", nominativo, 10, Archivio::Presente, "", Archivio::Si, "");
        QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        const QString colonna = mostrato.leftJustified(34);
        QCOMPARE(verbale.count(colonna), 2); // present, approving
        if (precedenti)
            verbale.replace(colonna, nominativo.leftJustified(34));
        scompiglia(archivio);

        ModificaVerbale modifica;
        AppError errore;
        const auto esito = ripristina(archivio, verbale, modifica, &errore);
        QVERIFY2(esito, qPrintable(errore.description));
        QVERIFY(esito->idAltroNominativo.isEmpty());
        QCOMPARE(archivio.db->query(QStringLiteral("SELECT PRESENZA, Approva FROM ANAGRAFICA WHERE ID = 9")).rows.value(0),
                 (QVariantList{1, 1}));
    }

    void messaggioIgnorati_data()
    {
        QTest::addColumn<QList<int>>("assenti");
        QTest::addColumn<QList<int>>("altroNominativo");
        QTest::addColumn<QList<int>>("delegatoIlleggibile");
        QTest::addColumn<QString>("messaggio");
        const QString assenti = QStringLiteral("Il verbale elenca condomini che non sono di questo condominio e che non sono stati "
                                               "ripristinati (id: 8, 999).");
        const QString altro = QStringLiteral("Il verbale elenca condomini con un nominativo diverso da quello dell'unità che ha oggi "
                                             "lo stesso id, che non sono stati ripristinati (id: 7).");
        const QString illeggibile = QStringLiteral("Il verbale riporta per alcuni condomini per delega un nome del delegato non "
                                                   "leggibile: è stato mantenuto il delegato memorizzato (id: 2, 6).");
        QTest::newRow("not of the condominium") << QList<int>{8, 999} << QList<int>{} << QList<int>{} << assenti;
        QTest::newRow("another name") << QList<int>{} << QList<int>{7} << QList<int>{} << altro;
        QTest::newRow("both") << QList<int>{8, 999} << QList<int>{7} << QList<int>{} << assenti + QStringLiteral("\r\n") + altro;
        QTest::newRow("holder unreadable") << QList<int>{} << QList<int>{} << QList<int>{2, 6} << illeggibile;
        QTest::newRow("all three") << QList<int>{8, 999} << QList<int>{7} << QList<int>{2, 6}
                                   << assenti + QStringLiteral("\r\n") + altro + QStringLiteral("\r\n") + illeggibile;
    }

    void messaggioIgnorati()
    {
        QFETCH(QList<int>, assenti);
        QFETCH(QList<int>, altroNominativo);
        QFETCH(QList<int>, delegatoIlleggibile);
        QFETCH(QString, messaggio);
        QCOMPARE(RipristinoVotazione::messaggioIgnorati(assenti, altroNominativo, delegatoIlleggibile), messaggio);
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

    // The minutes hold a holder's name cut to its column of 40, every character kept: a stored
    // name that the minutes give back as they name him is kept as spelt; a name changed or
    // cleared since the minutes were written gives way to the minutes' name.
    void delegatoMemorizzatoConservato_data()
    {
        QTest::addColumn<QString>("memorizzato"); // when the minutes are written
        QTest::addColumn<QVariant>("poi");        // stored at the restore (none: unchanged; empty: cleared)
        QTest::addColumn<QString>("atteso");
        const QString lungo = QStringLiteral("ȘERBĂNESCU-POPOVICI ALEXANDRU CONSTANTIN ȘTEFAN"); // 47 characters
        QTest::newRow("Latin") << QStringLiteral("ROSSI MARIO") << QVariant() << QStringLiteral("ROSSI MARIO");
        QTest::newRow("Latin outside 1252") << QStringLiteral("POPESCU ȘTEFAN ȚIRIAC") << QVariant()
                                            << QStringLiteral("POPESCU ȘTEFAN ȚIRIAC");
        QTest::newRow("CJK") << QStringLiteral("WANG 王芳") << QVariant() << QStringLiteral("WANG 王芳");
        QTest::newRow("apostrophe and comma") << QStringLiteral("D'ANGELO, MARIA") << QVariant()
                                              << QStringLiteral("D'ANGELO, MARIA");
        QTest::newRow("accent typed as a mark") << QStringLiteral("NICOLO\u0300 BIANCHI") << QVariant()
                                                << QStringLiteral("NICOLO\u0300 BIANCHI");
        QTest::newRow("longer than the column") << lungo << QVariant() << lungo;
        QTest::newRow("changed since the minutes") << QStringLiteral("POPESCU ȘTEFAN") << QVariant(QStringLiteral("POPESCU ANDREI"))
                                                   << QStringLiteral("POPESCU ȘTEFAN");
        // The roll call set the unit present by mistake, clearing its holder: the minutes give him back.
        QTest::newRow("CJK, cleared since") << QStringLiteral("WANG 王芳") << QVariant(QStringLiteral("")) << QStringLiteral("WANG 王芳");
        QTest::newRow("Latin outside 1252, cleared since") << QStringLiteral("POPESCU ȘTEFAN") << QVariant(QStringLiteral(""))
                                                           << QStringLiteral("POPESCU ȘTEFAN");
    }

    void delegatoMemorizzatoConservato()
    {
        QFETCH(QString, memorizzato);
        QFETCH(QVariant, poi);
        QFETCH(QString, atteso);
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2"), {memorizzato});
        const QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        QVERIFY(verbale.contains(QStringLiteral("* Delegato ") + FileVerbale::comeNellaCopia(memorizzato.left(40))));
        if (poi.isValid()) // the roll call's correction, or the unit set present (which clears the holder)
            archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ?, PRESENZA = ?, DELEGA = 0 WHERE ID = 2"),
                            {poi, poi.toString().isEmpty()});
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Approva = 0 WHERE IdCondominio = 5"));

        ModificaVerbale modifica;
        AppError errore;
        QVERIFY2(ripristina(archivio, verbale, modifica, &errore), qPrintable(errore.description));
        QCOMPARE(archivio.valore(QStringLiteral("SELECT DELEGA FROM ANAGRAFICA WHERE ID = 2")).toInt(), 1);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Delegato FROM ANAGRAFICA WHERE ID = 2")).toString(), atteso);
    }

    // An editor that opened the minutes file as UTF-8 saves a byte it could not decode as U+FFFD,
    // which the stored copy then holds: a holder's name with it is no one's name. The unit is
    // restored as represented with the holder stored at the restore, and the notice names it.
    void delegatoIlleggibile_data()
    {
        QTest::addColumn<QVariant>("poi"); // the holder stored at the restore (none: as the minutes were written)
        QTest::newRow("holder as written") << QVariant();
        QTest::newRow("holder changed since") << QVariant(QStringLiteral("BIANCHI NICOLA"));
        QTest::newRow("holder cleared since") << QVariant(QStringLiteral(""));
    }

    void delegatoIlleggibile()
    {
        QFETCH(QVariant, poi);
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'NICOLÒ BIANCHI' WHERE ID = 2"));
        scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        // The file is in Windows-1252, "Ò" its only byte past ASCII (D2), not UTF-8.
        const QString percorso = FileVerbale::percorso(Punto, DataAssemblea, Assemblea);
        QByteArray byte = leggiByte(percorso);
        QCOMPARE(byte.count('\xD2'), 1);
        QVERIFY(FileProva::scriviByte(percorso, byte.replace("\xD2", "\xEF\xBF\xBD")));
        const std::optional<QString> verbale = FileVerbale::rileggi(percorso);
        QVERIFY(verbale && verbale->contains(QStringLiteral("* Delegato NICOL\uFFFD BIANCHI")));
        if (poi.isValid())
            archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2"), {poi});
        const QString memorizzato = archivio.valore(QStringLiteral("SELECT Delegato FROM ANAGRAFICA WHERE ID = 2")).toString();
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Approva = 0 WHERE IdCondominio = 5"));

        ModificaVerbale modifica;
        AppError errore;
        const auto esito = ripristina(archivio, *verbale, modifica, &errore);
        QVERIFY2(esito, qPrintable(errore.description));
        QCOMPARE(archivio.valore(QStringLiteral("SELECT DELEGA FROM ANAGRAFICA WHERE ID = 2")).toInt(), 1);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Delegato FROM ANAGRAFICA WHERE ID = 2")).toString(), memorizzato);
        QCOMPARE(esito->presenti, 6);
        QCOMPARE(esito->idDelegatoIlleggibile, QList<int>{2});
        QVERIFY(esito->idIgnorati.isEmpty());
        QVERIFY(esito->idAltroNominativo.isEmpty());
    }

    // An editor that saved the minutes file in a code page wrote "?" for each letter the code
    // page lacks, whichever those are: a holder's name that differs from the stored one only
    // where it holds "?" is the stored holder, kept as spelt, and the unit is named. A name
    // that differs anywhere else is the minutes' own.
    void delegatoConPuntiInterrogativi_data()
    {
        QTest::addColumn<QString>("memorizzato");
        QTest::addColumn<QString>("nelVerbale");
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<bool>("nominato");
        QTest::newRow("Latin letters outside 1252") << QStringLiteral("POPESCU ȘTEFAN ȚIRIAC")
                                                    << QStringLiteral("POPESCU ?TEFAN ?IRIAC")
                                                    << QStringLiteral("POPESCU ȘTEFAN ȚIRIAC") << true;
        QTest::newRow("CJK") << QStringLiteral("WANG 王芳") << QStringLiteral("WANG ??") << QStringLiteral("WANG 王芳") << true;
        QTest::newRow("a letter outside the BMP") << QStringLiteral("LI 𠀋") << QStringLiteral("LI ?") << QStringLiteral("LI 𠀋")
                                                  << true;
        QTest::newRow("? for a letter 1252 holds") << QStringLiteral("NICOLÒ BIANCHI") << QStringLiteral("NICOL? BIANCHI")
                                                   << QStringLiteral("NICOLÒ BIANCHI") << true;
        QTest::newRow("? for letters outside 1252 and within") << QStringLiteral("POPESCU ȘTEFAN NICOLÒ")
                                                               << QStringLiteral("POPESCU ?TEFAN NICOL?")
                                                               << QStringLiteral("POPESCU ȘTEFAN NICOLÒ") << true;
        QTest::newRow("? for ASCII letters") << QStringLiteral("POPESCU STEFAN TIRIAC") << QStringLiteral("POPESCU ?TEFAN ?IRIAC")
                                             << QStringLiteral("POPESCU STEFAN TIRIAC") << true;
        QTest::newRow("? and a letter changed") << QStringLiteral("POPESCU STEFAN") << QStringLiteral("POPESCU ?TEFAM")
                                                << QStringLiteral("POPESCU ?TEFAM") << false;
        QTest::newRow("? and another name") << QStringLiteral("POPESCU ȘTEFAN") << QStringLiteral("POPESCU ?TEFANO")
                                            << QStringLiteral("POPESCU ?TEFANO") << false;
    }

    void delegatoConPuntiInterrogativi()
    {
        QFETCH(QString, memorizzato);
        QFETCH(QString, nelVerbale);
        QFETCH(QString, atteso);
        QFETCH(bool, nominato);
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2"), {memorizzato});
        QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        const QString scritto = QStringLiteral("* Delegato ") + FileVerbale::comeNellaCopia(memorizzato);
        QVERIFY(verbale.contains(scritto));
        verbale.replace(scritto, QStringLiteral("* Delegato ") + nelVerbale);
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0, Approva = 0 WHERE IdCondominio = 5"));

        ModificaVerbale modifica;
        AppError errore;
        const auto esito = ripristina(archivio, verbale, modifica, &errore);
        QVERIFY2(esito, qPrintable(errore.description));
        QCOMPARE(archivio.valore(QStringLiteral("SELECT DELEGA FROM ANAGRAFICA WHERE ID = 2")).toInt(), 1);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Delegato FROM ANAGRAFICA WHERE ID = 2")).toString(), atteso);
        QCOMPARE(esito->idDelegatoIlleggibile, nominato ? QList<int>{2} : QList<int>{});
    }

    // The totals the minutes print after the vote lists, in the stored copy ("." for ","), as
    // the point stores them.
    void totaliStampati_data()
    {
        QTest::addColumn<QString>("prima"); // run before the minutes are written
        QTest::addColumn<QString>("totali"); // approvano/contrari/astenuti as read
        QTest::addColumn<QString>("cifra");  // the approving total as the stored copy prints it
        QTest::newRow("none against") << QString() << QStringLiteral("401.25/0/200.25") << QStringLiteral("401.25");
        QTest::newRow("thousands") << QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 1234.5 WHERE ID = 1")
                                   << QStringLiteral("1515.25/0/200.25") << QStringLiteral("1.515.25");
        QTest::newRow("below one") << QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 1 WHERE ID <> 123456789")
                                   << QStringLiteral("0.5/400.75/200.25") << QStringLiteral(".50");
    }

    void totaliStampati()
    {
        QFETCH(QString, prima);
        QFETCH(QString, totali);
        QFETCH(QString, cifra);
        Archivio archivio;
        if (!prima.isEmpty())
            archivio.esegui(prima);
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 0, Astenuto = 1 WHERE ID = 3"));
        const QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        const QString riga = QString(10, QLatin1Char(' ')) + QStringLiteral("Approvano    ") + cifra.rightJustified(27);
        QVERIFY2(verbale.contains(QStringLiteral("\r\n") + riga + QStringLiteral("\r\n")), qPrintable(verbale));
        const auto contenuto = LetturaVerbale::leggi(verbale);
        QVERIFY(contenuto);
        const ConteggioVoti::RisultatoVoto &t = contenuto->totali;
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(t.approvano.millesimi).arg(t.nonApprovano.millesimi).arg(t.astenuti.millesimi),
                 totali);
    }

    // The totals' lines out of the writer's layout: the minutes are refused as a whole.
    void totaliIllegibili_data()
    {
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("a");
        QTest::newRow("a figure edited to words") << QStringLiteral("Contrari ") << QStringLiteral("Contrari nessuno ");
        QTest::newRow("two lines swapped") << QStringLiteral("Contrari ") << QStringLiteral("Astenuti ");
        QTest::newRow("the approving line's label gone") << QStringLiteral("Approvano    ") << QStringLiteral("             ");
        QTest::newRow("a figure without its decimals") << QStringLiteral(".25\r\n") << QStringLiteral("\r\n");
        QTest::newRow("the totals cut away") << QStringLiteral("(/4)") << QStringLiteral("(/4)\r\n");
    }

    void totaliIllegibili()
    {
        QFETCH(QString, da);
        QFETCH(QString, a);
        Archivio archivio;
        QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo);
        const qsizetype dove = verbale.indexOf(da, verbale.indexOf(QStringLiteral("(/4)")));
        QVERIFY(dove > 0);
        if (da == QLatin1String("(/4)"))
            verbale = verbale.left(dove + da.size() + 2);
        else
            verbale.replace(dove, da.size(), a);
        scompiglia(archivio);
        verificaRifiuto(archivio, verbale);
    }

    // The totals are those a vote of the present units can give: none negative, together no more
    // than the thousandths present the heading prints but for the rounding of their two
    // decimals (0.005 each). Other totals are refused as a whole, with the figures that cannot
    // be. The heading's line is in every minutes the writer prints with the vote lists: without
    // it, or with a figure that does not read, the refusal names that line.
    void totaliDaiPresenti_data()
    {
        QTest::addColumn<QString>("prima");      // run before the minutes are written
        QTest::addColumn<QVariant>("presenti");  // the heading's figure as edited (none: as written; empty: line deleted)
        QTest::addColumn<QString>("totale");     // the totals' line edited, empty: none
        QTest::addColumn<QString>("cifra");      // its figure as edited
        QTest::addColumn<QVariant>("approvano"); // the approving total stored, none: refused
        QTest::addColumn<QString>("rifiuto");    // the refusal's message, with approvano none
        // As written: 601.50 present, 401.25 approving, 0 against, 200.25 abstaining.
        const QString comeScritto;
        const QString senzaPresenti = QStringLiteral("Il verbale memorizzato non contiene la riga \" - Millesimi Presenti\" "
                                                     "con una cifra leggibile: nessuna presenza e nessun voto sono stati "
                                                     "modificati.");
        auto impossibili = [](const QString &nominati) {
            return QStringLiteral("I totali stampati nel verbale non possono risultare dalla votazione (%1): nessuna "
                                  "presenza e nessun voto sono stati modificati.")
                .arg(nominati);
        };
        QTest::newRow("a negative total") << comeScritto << QVariant() << "Contrari" << "-340.00" << QVariant()
                                          << impossibili("Contrari -340,00; Millesimi Presenti 601,50");
        QTest::newRow("totals above the thousandths present")
            << comeScritto << QVariant() << "Approvano" << "1.210.00" << QVariant()
            << impossibili("Approvano 1.210,00; Contrari 0; Astenuti 200,25; Millesimi Presenti 601,50");
        QTest::newRow("three hundredths above")
            << comeScritto << QVariant() << "Astenuti" << "200.28" << QVariant()
            << impossibili("Approvano 401,25; Contrari 0; Astenuti 200,28; Millesimi Presenti 601,50");
        // Four figures rounded to two decimals: the three totals and the thousandths present.
        QTest::newRow("two hundredths above: the rounding") << comeScritto << QVariant() << "Approvano" << "401.27"
                                                            << QVariant(401.27) << QString();
        QTest::newRow("the thousandths present lowered")
            << comeScritto << QVariant("500.00") << QString() << QString() << QVariant()
            << impossibili("Approvano 401,25; Contrari 0; Astenuti 200,25; Millesimi Presenti 500,00");
        QTest::newRow("the thousandths present unreadable") << comeScritto << QVariant("SEICENTO") << QString() << QString()
                                                            << QVariant() << senzaPresenti;
        // Without the line nothing bounds the totals: a condominium of 1000 would store 1210 approving.
        QTest::newRow("no thousandths present line") << comeScritto << QVariant("") << "Approvano" << "1.210.00"
                                                     << QVariant() << senzaPresenti;
        QTest::newRow("no thousandths present line, totals as written") << comeScritto << QVariant("") << QString()
                                                                        << QString() << QVariant() << senzaPresenti;
        // The totals' lines are the lists' own: without them the minutes are out of the layout.
        QTest::newRow("no thousandths present line, a total unreadable")
            << comeScritto << QVariant("") << "Contrari" << "NESSUNO" << QVariant() << FuoriForma;
        // "1000,5" fills its column of six: the writer prints it as it is, one decimal.
        QTest::newRow("thousandths present as wide as their column")
            << QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 519.5 WHERE ID = 1") << QVariant() << QString() << QString()
            << QVariant(800.25) << QString();
        QTest::newRow("wide thousandths present, totals above")
            << QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 519.5 WHERE ID = 1") << QVariant() << "Contrari" << "0.50"
            << QVariant() << impossibili("Approvano 800,25; Contrari ,50; Astenuti 200,25; Millesimi Presenti 1.000,50");
    }

    void totaliDaiPresenti()
    {
        QFETCH(QString, prima);
        QFETCH(QVariant, presenti);
        QFETCH(QString, totale);
        QFETCH(QString, cifra);
        QFETCH(QVariant, approvano);
        QFETCH(QString, rifiuto);
        Archivio archivio;
        if (!prima.isEmpty())
            archivio.esegui(prima);
        QStringList righe = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo).split(QStringLiteral("\r\n"));
        const QString m(10, QLatin1Char(' '));
        int ritocchi = 0;
        for (qsizetype i = righe.size() - 1; i >= 0; --i) {
            const QString riga = righe.at(i);
            if (presenti.isValid() && riga.startsWith(m + QStringLiteral(" - Millesimi Presenti"))) {
                if (presenti.toString().isEmpty())
                    righe.removeAt(i);
                else
                    righe[i] = riga.left(riga.indexOf(QStringLiteral("n.  ")) + 4) + presenti.toString();
                ++ritocchi;
            } else if (!totale.isEmpty() && riga.startsWith(m + totale + QLatin1Char(' '))) {
                righe[i] = m + ProcedureComuni::IncolonnaSinistra(totale, 13) + cifra.rightJustified(27);
                ++ritocchi;
            }
        }
        QCOMPARE(ritocchi, int(presenti.isValid()) + int(!totale.isEmpty()));
        const QString verbale = righe.join(QStringLiteral("\r\n"));
        scompiglia(archivio);
        if (!approvano.isValid()) {
            verificaRifiuto(archivio, verbale, rifiuto);
            return;
        }
        ModificaVerbale modifica;
        AppError errore;
        const auto esito = ripristina(archivio, verbale, modifica, &errore);
        QVERIFY2(esito, qPrintable(errore.description));
        QVERIFY(esito->stampato);
        QCOMPARE(esito->stampato->approvano.millesimi, approvano.toDouble());
    }

    // The heading names the building of the filter after the condominium's name; the restore
    // reads the words after the name, a stored building's spelling when the filter would take
    // them for it, so that the caller counts over the same units.
    void palazzinaIntestazione_data()
    {
        QTest::addColumn<QString>("condominio");
        QTest::addColumn<QVariant>("filtro"); // none: the whole condominium
        QTest::addColumn<QStringList>("palazzine");
        QTest::addColumn<QString>("ritocco");     // the heading edited by hand
        QTest::addColumn<QString>("condominioOra"); // the chooser's name at the restore (empty: the same)
        QTest::addColumn<QVariant>("attesa");
        const QString aurora = QStringLiteral("CONDOMINIO AURORA");
        const QStringList abc{"A", "B", "C"};
        QTest::newRow("whole condominium") << aurora << QVariant() << abc << QString() << QString() << QVariant();
        QTest::newRow("building A") << aurora << QVariant("A") << abc << QString() << QString() << QVariant("A");
        QTest::newRow("filter typed a") << aurora << QVariant("a") << abc << QString() << QString() << QVariant("A");
        QTest::newRow("building B 2 beside 2") << aurora << QVariant("B 2") << QStringList{"2", "B 2"} << QString() << QString()
                                               << QVariant("B 2");
        QTest::newRow("building 2 beside B 2") << aurora << QVariant("2") << QStringList{"B 2", "2"} << QString() << QString()
                                               << QVariant("2");
        QTest::newRow("a building named with Palazzina beside its last word")
            << aurora << QVariant("Palazzina A") << QStringList{"A", "Palazzina A"} << QString() << QString()
            << QVariant("Palazzina A");
        QTest::newRow("a condominium named with Palazzina, whole")
            << QStringLiteral("CONDOMINIO Palazzina Azzurra") << QVariant() << abc << QString() << QString() << QVariant();
        QTest::newRow("a condominium named ending with Palazzina B, whole")
            << QStringLiteral("VILLA Palazzina B") << QVariant() << abc << QString() << QString() << QVariant();
        QTest::newRow("a condominium named ending with Palazzina B, building C")
            << QStringLiteral("VILLA Palazzina B") << QVariant("C") << abc << QString() << QString() << QVariant("C");
        QTest::newRow("a building with a line break") << aurora << QVariant("B\n2") << QStringList{"2", "B\n2"} << QString()
                                                      << QString() << QVariant("B\n2");
        QTest::newRow("a building the stored copy changes") << aurora << QVariant("D'ORO") << QStringList{"A", "D'ORO"}
                                                            << QString() << QString() << QVariant("D'ORO");
        QTest::newRow("a building no longer stored: its words") << aurora << QVariant("D") << abc << QString() << QString()
                                                                << QVariant("D");
        QTest::newRow("a blank added at the end") << aurora << QVariant("A") << abc << QStringLiteral("blank at the end")
                                                  << QString() << QVariant("A");
        QTest::newRow("an empty line above the heading") << aurora << QVariant("A") << abc << QStringLiteral("empty line above")
                                                         << QString() << QVariant("A");
        QTest::newRow("heading line deleted") << aurora << QVariant("A") << abc << QStringLiteral("deleted") << QString()
                                              << QVariant();
        QTest::newRow("condominium renamed since, building A") << aurora << QVariant("A") << abc << QString()
                                                               << QStringLiteral("CONDOMINIO ALBA") << QVariant("A");
        QTest::newRow("condominium renamed since, whole") << aurora << QVariant() << abc << QString()
                                                          << QStringLiteral("CONDOMINIO ALBA") << QVariant();
    }

    void palazzinaIntestazione()
    {
        QFETCH(QString, condominio);
        QFETCH(QVariant, filtro);
        QFETCH(QStringList, palazzine);
        QFETCH(QString, ritocco);
        QFETCH(QString, condominioOra);
        QFETCH(QVariant, attesa);
        RigheVerbale::Dati dati;
        dati.testoCondominio = QStringLiteral("5    | ") + condominio;
        if (filtro.isValid())
            dati.palazzina = filtro.toString();
        dati.dataAssemblea = DataAssemblea;
        dati.testoPunto = QStringLiteral("PUNTO");
        QStringList righe = RigheVerbale::verbaleSiNo(dati);
        if (ritocco == QLatin1String("deleted"))
            righe.removeAt(1);
        else if (ritocco == QLatin1String("blank at the end"))
            righe[1] += QLatin1Char(' ');
        else if (ritocco == QLatin1String("empty line above"))
            righe.insert(1, QString());
        const QString testoOra = QStringLiteral("5    | ") + (condominioOra.isEmpty() ? condominio : condominioOra);
        const std::optional<QString> palazzina =
            LetturaVerbale::palazzinaIntestazione(FileVerbale::copiaArchiviata(righe), testoOra, palazzine);
        QCOMPARE(palazzina.has_value(), attesa.isValid());
        QCOMPARE(palazzina.value_or(QString()), attesa.toString());
    }

    // The restore tells the building of the minutes it restored.
    void palazzinaDelRipristino_data()
    {
        QTest::addColumn<QVariant>("filtro");
        QTest::newRow("whole condominium") << QVariant();
        QTest::newRow("building A") << QVariant("A");
    }

    void palazzinaDelRipristino()
    {
        QFETCH(QVariant, filtro);
        Archivio archivio;
        const std::optional<QString> palazzina = filtro.isValid() ? std::optional(filtro.toString()) : std::nullopt;
        const QString verbale = scriviVerbale(archivio, ScritturaVerbale::Tipo::SiNo, true, palazzina);
        scompiglia(archivio);
        ModificaVerbale modifica;
        AppError errore;
        const auto esito = ripristina(archivio, verbale, modifica, &errore);
        QVERIFY2(esito, qPrintable(errore.description));
        QCOMPARE(esito->palazzina, palazzina);
    }

    void messaggioRisultato_data()
    {
        QTest::addColumn<double>("approvano");
        QTest::addColumn<int>("contoApprovano");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("approved") << 370.0 << 2
                                  << QStringLiteral("Risultato registrato per il punto: approvano 370 millesimi (2), non approvano "
                                                    "300,5 millesimi (1), astenuti 0 millesimi (0): L'ASSEMBLEA APPROVA.");
        QTest::newRow("not approved") << 120.25 << 1
                                      << QStringLiteral("Risultato registrato per il punto: approvano 120,25 millesimi (1), non "
                                                        "approvano 300,5 millesimi (1), astenuti 0 millesimi (0): L'ASSEMBLEA NON "
                                                        "APPROVA.");
    }

    void messaggioRisultato()
    {
        QFETCH(double, approvano);
        QFETCH(int, contoApprovano);
        QFETCH(QString, messaggio);
        ConteggioVoti::RisultatoVoto risultato;
        risultato.approvano = {approvano, contoApprovano};
        risultato.nonApprovano = {300.5, 1};
        QCOMPARE(RipristinoVotazione::messaggioRisultato(risultato), messaggio);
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
