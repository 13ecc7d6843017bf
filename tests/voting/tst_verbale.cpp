#include "VotazioneProva.h"

#include "voting/ConteggioVoti.h"
#include "voting/FileVerbale.h"
#include "voting/ScritturaVerbale.h"
#include "voting/VotazioneNominativa.h"

#include "platform/files/TextFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using namespace VotazioneProva;

namespace {

const QDateTime Adesso(QDate(2024, 3, 15), QTime(18, 5, 30));

// The request the window makes for point 21, with the roll call's totals for the whole
// condominium (or building A) and the recount of the point.
ScritturaVerbale::Richiesta richiesta(Archivio &archivio, ScritturaVerbale::Tipo tipo, const std::optional<QString> &palazzina)
{
    ScritturaVerbale::Richiesta r;
    r.tipo = tipo;
    r.idCondominio = Condominio;
    r.idAssemblea = Assemblea;
    RigheVerbale::Dati &d = r.dati;
    d.testoCondominio = QStringLiteral("5    | CONDOMINIO AURORA");
    d.palazzina = palazzina;
    d.dataAssemblea = DataAssemblea;
    d.adesso = Adesso;
    if (palazzina)
        d.totali = {2, 1, 3, 400.75, 80, 400.75, 100};
    else
        d.totali = {4, 2, 7, 601.5, 80.5, 700.5, 85.87};
    d.risultato = *ConteggioVoti::contaVoti(*archivio.db, Condominio, palazzina);
    return r;
}

std::optional<ScritturaVerbale::Esito> scrivi(Archivio &archivio, const ScritturaVerbale::Richiesta &r, AppError *errore = nullptr)
{
    auto punti = archivio.punti();
    return ScritturaVerbale::esegui(*archivio.db, *punti, r, errore);
}

// The blocks of a candidate's minutes, in order: the name each is headed by and its votes
// ("NICOLÒ 2"); the winner line's name.
QStringList blocchi(const QStringList &righe)
{
    const QString m(10, QLatin1Char(' '));
    const QString voti = m + QStringLiteral(" n. ");
    QStringList trovati;
    for (qsizetype i = 1; i + 1 < righe.size(); ++i) {
        if (righe.at(i - 1) == m && righe.at(i + 1).startsWith(voti))
            trovati << righe.at(i).mid(m.size()) + QLatin1Char(' ') + righe.at(i + 1).mid(voti.size(), 5).trimmed();
    }
    return trovati;
}

QString vincitore(const QStringList &righe)
{
    const QString inizio = QString(10, QLatin1Char(' ')) + QStringLiteral("Risulta vincitore : ");
    for (const QString &riga : righe) {
        if (riga.startsWith(inizio))
            return riga.mid(inizio.size()).section(QLatin1Char('\r'), 0, 0);
    }
    return QString();
}

// How many columns a line takes as shown: a combining mark stands on the character before it,
// an invisible character takes none.
int colonneMostrate(const QString &riga)
{
    int colonne = 0;
    for (const char32_t u : riga.toUcs4()) {
        const QChar::Category c = QChar::category(u);
        colonne += c == QChar::Mark_NonSpacing || c == QChar::Mark_Enclosing || c == QChar::Other_Format ? 0 : 1;
    }
    return colonne;
}

} // namespace

class TestVerbale : public QObject
{
    Q_OBJECT

private slots:
    void siNoConElenchiEPalazzina()
    {
        // Building A's totals and sums; the lists cover the whole condominium. A point text
        // with line breaks and a word across column 40; the premise appended.
        Archivio archivio;
        auto r = richiesta(archivio, ScritturaVerbale::Tipo::SiNo, QStringLiteral("A"));
        r.dati.impaginazione = {5, 40, true};
        r.dati.testoPunto = QStringLiteral("APPROVAZIONE DEL BILANCIO\r\nCONSUNTIVO 2023 E RIPARTO DELLE SPESE STRAORDINARIE");
        r.dati.premessa = QStringLiteral("Letta la relazione dell'amministratore, 2023");
        AppError errore;
        const auto esito = scrivi(archivio, r, &errore);
        QVERIFY2(esito, qPrintable(errore.description));

        QCOMPARE(QFileInfo(esito->percorso).fileName(), QStringLiteral("21150320249.txt"));
        QVERIFY(confrontaConAtteso(leggiByte(esito->percorso), QStringLiteral("sino-palazzina.txt")));
        QVERIFY(confrontaConAtteso(TextFile::encode(esito->verbale), QStringLiteral("sino-palazzina-archiviato.txt")));

        // Stored at once with the file: the copy, the path, the premise.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).toString(), esito->verbale);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Directory FROM OrdineGiorno WHERE Id = 21")).toString(), esito->percorso);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Premessa FROM OrdineGiorno WHERE Id = 21")).toString(), r.dati.premessa);
        // The represented unit without holder got the empty text.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Delegato FROM ANAGRAFICA WHERE ID = 123456789")), QVariant(QString()));
    }

    void siNoSenzaElenchi()
    {
        Archivio archivio;
        auto r = richiesta(archivio, ScritturaVerbale::Tipo::SiNo, std::nullopt);
        r.dati.impaginazione = {10, 80, false};
        r.dati.testoPunto = QStringLiteral("NOMINA DELL'AMMINISTRATORE");
        const auto esito = scrivi(archivio, r);
        QVERIFY(esito);
        QVERIFY(confrontaConAtteso(leggiByte(esito->percorso), QStringLiteral("sino-senza-elenchi.txt")));
    }

    void nominativo()
    {
        // Ties by sum decided by votes, then by name; a name chosen only by an absent unit;
        // the winner line's lone CR, split in two lines in the stored copy.
        Archivio archivio;
        auto r = richiesta(archivio, ScritturaVerbale::Tipo::Nominativo, std::nullopt);
        r.dati.impaginazione = {10, 80, false}; // the lists are written all the same
        r.dati.testoPunto = QStringLiteral("SCELTA DELLA DITTA PER IL RIFACIMENTO DEL TETTO");
        const auto esito = scrivi(archivio, r);
        QVERIFY(esito);
        const QByteArray byte = leggiByte(esito->percorso);
        QVERIFY(confrontaConAtteso(byte, QStringLiteral("nominativo.txt")));
        QVERIFY(confrontaConAtteso(TextFile::encode(esito->verbale), QStringLiteral("nominativo-archiviato.txt")));
        QCOMPARE(byte.count("\r\n"), byte.count('\r') - 1); // one lone CR
        QVERIFY(byte.contains("Risulta vincitore : CASA D\x92ORO\r          per millesimi"));
    }

    void nominativoConSpaziDiUnaVersionePrecedente_data()
    {
        QTest::addColumn<QString>("scelta1");         // unit 1's choice as stored
        QTest::addColumn<QString>("scelta123456789"); // unit 123456789's
        QTest::addColumn<QString>("scelta7");         // unit 7's, who chose nobody
        QTest::newRow("a blank before one") << "IMPRESA ALFA" << " IMPRESA ALFA" << "";
        QTest::newRow("a blank after one") << "IMPRESA ALFA " << "IMPRESA ALFA" << "";
        QTest::newRow("blanks at either end of each") << " IMPRESA ALFA" << "IMPRESA ALFA  " << "";
        QTest::newRow("blanks only: no name") << "IMPRESA ALFA" << "IMPRESA ALFA" << "   ";
    }

    // Choices an older version stored with the blanks around them: the minutes read them as the
    // names without, one block per candidate with all its units, counted once, as if stored
    // without blanks.
    void nominativoConSpaziDiUnaVersionePrecedente()
    {
        QFETCH(QString, scelta1);
        QFETCH(QString, scelta123456789);
        QFETCH(QString, scelta7);
        Archivio archivio;
        const std::pair<int, QString> scelte[] = {{1, scelta1}, {123456789, scelta123456789}, {7, scelta7}};
        for (const auto &[id, scelta] : scelte)
            archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ? WHERE ID = ?"), {scelta, id});
        auto r = richiesta(archivio, ScritturaVerbale::Tipo::Nominativo, std::nullopt);
        r.dati.impaginazione = {10, 80, false};
        r.dati.testoPunto = QStringLiteral("SCELTA DELLA DITTA PER IL RIFACIMENTO DEL TETTO");
        const auto esito = scrivi(archivio, r);
        QVERIFY(esito);
        const QByteArray byte = leggiByte(esito->percorso);
        QCOMPARE(byte.count("          IMPRESA ALFA\r\n"), 1);
        QVERIFY(confrontaConAtteso(byte, QStringLiteral("nominativo.txt")));
    }

    void nominativoConAltreGrafie_data()
    {
        QTest::addColumn<QStringList>("scelte"); // of units 1, 6 and 123456789, entered in that order
        QTest::addColumn<QString>("mostrato");
        // The keyboard's apostrophe is written as the register writes it: one spelling with the
        // typographic one.
        QTest::newRow("keyboard, typographic apostrophe, blank")
            << QStringList{"DELL'ORTO UGO", "DELL’ORTO UGO", "DELL ORTO UGO"} << "DELL’ORTO UGO";
        QTest::newRow("the spelling most chosen shows")
            << QStringList{"DELL ORTO UGO", "DELL’ORTO UGO", " DELL’ORTO UGO "} << "DELL’ORTO UGO";
        QTest::newRow("small letters, runs of blanks") << QStringList{"dell'orto ugo", "DELL  ORTO UGO", " DELL’ORTO UGO"}
                                                       << "DELL’ORTO UGO";
        QTest::newRow("three spellings, one each: the first unit's")
            << QStringList{"DELL ORTO UGO", "DELL’ORTO UGO", "DELL  ORTO UGO"} << "DELL ORTO UGO";
    }

    // One candidate whatever apostrophe or blanks his voters typed: one line in the ranking,
    // one block of the minutes with his three voters, his votes counted once, the winner.
    void nominativoConAltreGrafie()
    {
        QFETCH(QStringList, scelte);
        QFETCH(QString, mostrato);
        Archivio archivio;
        const int unita[] = {1, 6, 123456789};
        for (int i = 0; i < 3; ++i)
            archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ? WHERE ID = ?"), {scelte.at(i), unita[i]});

        const auto voci = VotazioneNominativa::conteggio(*archivio.db, Condominio);
        QVERIFY(voci);
        QCOMPARE(VotazioneNominativa::righeElenco(*voci),
                 (QStringList{"Voti n. 3 - " + mostrato, "Voti n. 1 - IMPRESA BETA", "Voti n. 1 - IMPRESA EDILE"}));
        QCOMPARE(VotazioneNominativa::nomiScelti(*archivio.db, Condominio),
                 std::optional<QStringList>({mostrato.toUpper(), "IMPRESA BETA", "IMPRESA EDILE"}));

        auto r = richiesta(archivio, ScritturaVerbale::Tipo::Nominativo, std::nullopt);
        r.dati.impaginazione = {10, 80, false};
        const auto esito = scrivi(archivio, r);
        QVERIFY(esito);
        const QStringList righe = TextFile::readLines(esito->percorso);
        const QString m(10, QLatin1Char(' '));
        QCOMPARE(righe.count(m + mostrato), 1);
        const int blocco = int(righe.indexOf(m + mostrato));
        QVERIFY(righe.at(blocco + 1).startsWith(m + QStringLiteral(" n.     3 voti - per millesimi")));
        // His three voters under him, then the next block.
        QCOMPARE(righe.at(blocco + 6), QString(m));
        QVERIFY(righe.at(blocco + 7).trimmed().startsWith(QStringLiteral("IMPRESA")));
        const QString vincitore = m + QStringLiteral("Risulta vincitore : ") + mostrato;
        QVERIFY(std::any_of(righe.begin(), righe.end(), [&](const QString &riga) { return riga.startsWith(vincitore); }));
    }

    void candidatiComeMostrati_data()
    {
        QTest::addColumn<QStringList>("scelte");     // of units 1 (120,5), 2 (80) and 3 (200,25), as stored
        QTest::addColumn<QStringList>("classifica"); // the ranking's lines on screen
        QTest::addColumn<QStringList>("blocchi");    // the minutes' blocks, by thousandths
        QTest::addColumn<QString>("vincitore");
        QTest::newRow("the register's accent apart from the plain vowel")
            << QStringList{"NICOLO'", "NICOLO'", "NICOLO"} << QStringList{"Voti n. 2 - NICOLÒ", "Voti n. 1 - NICOLO"}
            << QStringList{"NICOLÒ 2", "NICOLO 1"} << "NICOLÒ";
        QTest::newRow("the accent inside a word apart from two words")
            << QStringList{"DE'ROSA", "DE ROSA", "DE'ROSA"} << QStringList{"Voti n. 2 - DÈROSA", "Voti n. 1 - DE ROSA"}
            << QStringList{"DÈROSA 2", "DE ROSA 1"} << "DÈROSA";
        QTest::newRow("stored decomposed by another program")
            << QStringList{"CANTU\u0300 LUCA", "CANTU\u0300 LUCA", "cantù luca"} << QStringList{"Voti n. 3 - CANTÙ LUCA"}
            << QStringList{"CANTÙ LUCA 3"} << "CANTÙ LUCA";
        QTest::newRow("invisible characters stored")
            << QStringList{"DITTA\u200B ROSSI", "\uFEFFDITTA ROSSI", "DITTA ROS\u00ADSI"} << QStringList{"Voti n. 3 - DITTA ROSSI"}
            << QStringList{"DITTA ROSSI 3"} << "DITTA ROSSI";
        QTest::newRow("an invisible character between a letter and its accent")
            << QStringList{"NICOLO\u200D\u0300", "NICOLÒ", "NICOLO"} << QStringList{"Voti n. 2 - NICOLÒ", "Voti n. 1 - NICOLO"}
            << QStringList{"NICOLÒ 2", "NICOLO 1"} << "NICOLÒ";
        QTest::newRow("small letters and apostrophes, the register's spelling")
            << QStringList{"impresa d'amico", "IMPRESA D’AMICO", " Impresa D'Amico "}
            << QStringList{"Voti n. 3 - IMPRESA D’AMICO"} << QStringList{"IMPRESA D’AMICO 3"} << "IMPRESA D’AMICO";
        QTest::newRow("a quoted word, three spellings: the first unit's")
            << QStringList{"IMPRESA 'EDILE'", "IMPRESA EDILE", "IMPRESA \"EDILE\""}
            << QStringList{"Voti n. 3 - IMPRESA ’EDILE’"} << QStringList{"IMPRESA ’EDILE’ 3"} << "IMPRESA ’EDILE’";
        // Two spellings of one person (units 1 and 2, 200,5) against ROSSI (200,25): one line, one
        // block, the winner, under one heading; of equals the first unit's spelling.
        const auto controRossi = [](const char *riga, const QString &prima, const QString &seconda, const QString &mostrato) {
            QTest::newRow(riga) << QStringList{prima, seconda, "ROSSI"}
                                << QStringList{"Voti n. 2 - " + mostrato, "Voti n. 1 - ROSSI"}
                                << QStringList{mostrato + " 2", "ROSSI 1"} << mostrato;
        };
        controRossi("ß is SS", "GROßGASTEIGER", "GROSSGASTEIGER", "GROSSGASTEIGER");
        controRossi("ß is SS, another name", "WEISSENSTEINER", "WEIßENSTEINER", "WEISSENSTEINER");
        controRossi("capital ẞ", "GROẞGASTEIGER", "grossgasteiger", "GROSSGASTEIGER");
        controRossi("dotless ı", "PıNAR KAYA", "PINAR KAYA", "PINAR KAYA");
        controRossi("a firm's dots", "EDIL S.R.L.", "EDIL SRL", "EDIL S.R.L.");
        controRossi("a firm's dots, small letters", "IMPRESA S.N.C.", "Impresa snc", "IMPRESA S.N.C.");
        controRossi("single letters with dots and with blanks", "EDIL S.R.L.", "EDIL S R L", "EDIL S.R.L.");
        controRossi("single letters with blanks first", "Edil s r l", "EDIL S.R.L.", "EDIL S R L");
        controRossi("initials with dots and with blanks", "M. A. ROSSI", "M A ROSSI", "M. A. ROSSI");
        controRossi("a one-letter word after an initial", "ROSSI G. E FIGLI", "ROSSI G E FIGLI", "ROSSI G. E FIGLI");
        controRossi("& C. S.N.C. and & C. SNC", "ROSSI & C. S.N.C.", "ROSSI & C. SNC", "ROSSI & C. S.N.C.");
        controRossi("E C. SAS first", "BIANCHI E C. SAS", "bianchi e c. s.a.s.", "BIANCHI E C. SAS");
        controRossi("A & B S.N.C. and A&B SNC", "IMPRESA A & B S.N.C.", "IMPRESA A&B SNC", "IMPRESA A & B S.N.C.");
        controRossi("F.LLI and FLLI", "F.LLI BIANCHI", "FLLI BIANCHI", "F.LLI BIANCHI");
        controRossi("initials, an elision and none", "M. A. D'AMICO", "MA DAMICO", "M. A. D’AMICO");
        controRossi("oxia and the acute mark after a vowel", "JOSE\u1FFD", "JOSE´", "JOSÉ");
        controRossi("a control character inside a word", "DE\u0001ROSA", "DEROSA", "DEROSA");
        controRossi("typographic apostrophe and keyboard apostrophe", "NICOLO’", "NICOLO'", "NICOLÒ");
        // Every apostrophe mark after a final vowel is headed as its grave.
        QTest::newRow("typographic apostrophe apart from the plain vowel")
            << QStringList{"NICOLO’", "NICOLO", "NICOLÒ"} << QStringList{"Voti n. 2 - NICOLÒ", "Voti n. 1 - NICOLO"}
            << QStringList{"NICOLÒ 2", "NICOLO 1"} << "NICOLÒ";
        QTest::newRow("typographic apostrophe, two words")
            << QStringList{"CA’ ROSSA", "CA ROSSA", "CÀ ROSSA"} << QStringList{"Voti n. 2 - CÀ ROSSA", "Voti n. 1 - CA ROSSA"}
            << QStringList{"CÀ ROSSA 2", "CA ROSSA 1"} << "CÀ ROSSA";
    }

    // Each candidate shown by one spelling, as the register writes a name, whatever form his
    // choices were stored in: the ranking, the minutes' blocks and the winner; two candidates
    // never under one heading, in the file or in its stored copy. Showing them writes no choice.
    void candidatiComeMostrati()
    {
        QFETCH(QStringList, scelte);
        QFETCH(QStringList, classifica);
        QFETCH(QStringList, blocchi);
        QFETCH(QString, vincitore);
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ''"));
        const int unita[] = {1, 2, 3};
        for (int i = 0; i < 3; ++i)
            archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ? WHERE ID = ?"), {scelte.at(i), unita[i]});

        const auto voci = VotazioneNominativa::conteggio(*archivio.db, Condominio);
        QVERIFY(voci);
        QCOMPARE(VotazioneNominativa::righeElenco(*voci), classifica);
        auto r = richiesta(archivio, ScritturaVerbale::Tipo::Nominativo, std::nullopt);
        const auto esito = scrivi(archivio, r);
        QVERIFY(esito);
        const QStringList righe = TextFile::readLines(esito->percorso);
        QCOMPARE(::blocchi(righe), blocchi);
        QCOMPARE(::vincitore(righe), vincitore);
        QCOMPARE(::blocchi(esito->verbale.split(QStringLiteral("\r\n"))), blocchi);

        for (int i = 0; i < 3; ++i)
            QCOMPARE(archivio.valore(QStringLiteral("SELECT NomeScelto FROM ANAGRAFICA WHERE ID = ?"), {unita[i]}).toString(),
                     scelte.at(i));
    }

    void colonneDiritte_data()
    {
        QTest::addColumn<QString>("nome"); // of unit 1 (present) and unit 2 (represented), as stored
        QTest::newRow("an accent stored decomposed") << "CANTU\u0300 LUCA";
        QTest::newRow("two accents, one with no composed form") << "Q\u0300UARTO E\u0301MILE";
        QTest::newRow("invisible characters") << "VERDI\u200B GIU\u00ADSEPPE\u2060";
        QTest::newRow("an accent with no composed form on the last letter the column holds")
            << QString(33, QLatin1Char('B')) + QStringLiteral("Q\u0300UARTO");
    }

    // An owner's name stored with its accents apart or with invisible characters, as another
    // program may write it: the columns after it stand where they stand on every other line, in
    // the present list (the holder) and under his candidate (the thousandths).
    void colonneDiritte()
    {
        QFETCH(QString, nome);
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = ? WHERE ID IN (1, 2)"), {nome});
        // Every flat within its column.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Interno = '7' WHERE ID = 3"));
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'CANTÙ LUCA' WHERE IdCondominio = 5"));
        const auto esito = scrivi(archivio, richiesta(archivio, ScritturaVerbale::Tipo::Nominativo, std::nullopt));
        QVERIFY(esito);
        const QStringList righe = TextFile::readLines(esito->percorso);
        const QRegularExpression unita(QStringLiteral("^ {10}\\d{1,8} : ")); // an id of up to 8 digits
        const qsizetype presenti = righe.indexOf(QStringLiteral("(/1)"));
        int votanti = 0, delegati = 0;
        for (qsizetype i = 0; i < righe.size(); ++i) {
            const QString &riga = righe.at(i);
            if (!unita.match(riga).hasMatch())
                continue;
            if (i > presenti) {
                // Margin, 57 columns of the owner, thousandths in 10.
                QVERIFY2(colonneMostrate(riga) == 10 + 57 + 10, qPrintable(riga));
                ++votanti;
            } else if (const qsizetype delega = riga.indexOf(QStringLiteral(" * Delegato ")); delega >= 0) {
                QCOMPARE(colonneMostrate(riga.left(delega)), 10 + 57);
                ++delegati;
            }
        }
        QCOMPARE(votanti, 5);
        QCOMPARE(delegati, 1);
    }

    void nominativoSenzaScelte()
    {
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = NULL WHERE ID IN (1, 3)"));
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = '' WHERE ID NOT IN (1, 3)"));
        const auto esito = scrivi(archivio, richiesta(archivio, ScritturaVerbale::Tipo::Nominativo, std::nullopt));
        QVERIFY(esito);
        const QStringList righe = TextFile::readLines(esito->percorso);
        const int graduatoria = int(righe.indexOf(QStringLiteral("                Dalla votazione risulta la seguente graduatoria:")));
        QVERIFY(graduatoria > 0);
        QCOMPARE(righe.mid(graduatoria + 1, 6),
                 (QStringList{QStringLiteral("          "), QString(), QStringLiteral("          ") + QString(75, QLatin1Char('*')),
                              QString(), QStringLiteral("          Non risulta nessun vincitore"), QString()}));
    }

    // A stored value stays on its line and keeps every character: a line break (stored before
    // the boxes cleaned it) is written as a blank, so that nothing after it starts a line or
    // reads as a marker; a name outside Windows-1252 makes the file UTF-8.
    void valoriInteri_data()
    {
        QTest::addColumn<ScritturaVerbale::Tipo>("tipo");
        QTest::addColumn<QString>("aggiorna");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("atteso"); // in the file
        const auto siNo = ScritturaVerbale::Tipo::SiNo;
        QTest::newRow("name, CR LF before (*3)") << siNo << "UPDATE ANAGRAFICA SET Nominativo = ? WHERE ID = 1"
                                                 << "ROSSI\r\n(*3) MARIO" << "3   ROSSI  (*3) MARIO    ";
        QTest::newRow("holder, paragraph separator before (/1)")
            << siNo << "UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2" << "BIANCHI\u2029(/1) ANNA"
            << "* Delegato BIANCHI (/1) ANNA  ";
        QTest::newRow("flat, vertical tab and next line before (*2)")
            << siNo << "UPDATE ANAGRAFICA SET Interno = ? WHERE ID = 6" << "5\v\u0085(*2)" << "A   2   5  (*2)GIALLI ROSA";
        QTest::newRow("candidate's name, LF before (*2)")
            << ScritturaVerbale::Tipo::Nominativo << "UPDATE ANAGRAFICA SET NomeScelto = ? WHERE ID = 6"
            << "CASA\n(*2) D'ORO" << "Risulta vincitore : CASA (*2) D’ORO\r";
        QTest::newRow("holder outside 1252") << siNo << "UPDATE ANAGRAFICA SET Delegato = ? WHERE ID = 2"
                                             << "WANG 王芳" << "* Delegato WANG 王芳  ";
        QTest::newRow("name outside 1252, candidate minutes")
            << ScritturaVerbale::Tipo::Nominativo << "UPDATE ANAGRAFICA SET Nominativo = ? WHERE ID = 1"
            << "POPESCU ȘTEFAN" << "3   POPESCU ȘTEFAN  ";
    }

    void valoriInteri()
    {
        QFETCH(ScritturaVerbale::Tipo, tipo);
        QFETCH(QString, aggiorna);
        QFETCH(QString, valore);
        QFETCH(QString, atteso);
        Archivio archivio;
        archivio.esegui(aggiorna, {valore});
        auto r = richiesta(archivio, tipo, std::nullopt);
        r.dati.impaginazione = {10, 80, true};
        const auto esito = scrivi(archivio, r);
        QVERIFY(esito);
        const QString testo = TextFile::decode(leggiByte(esito->percorso));
        QVERIFY2(testo.contains(atteso), qPrintable(testo));
        QVERIFY(esito->verbale.contains(FileVerbale::comeNellaCopia(atteso).remove(QLatin1Char('\r'))));
        // Each list's markers start one line each, as the writer opens and closes the lists.
        const int elenchi = tipo == ScritturaVerbale::Tipo::SiNo ? 4 : 1;
        for (const QString marca : {QStringLiteral("(*%1)"), QStringLiteral("(/%1)")}) {
            for (int k = 1; k <= 4; ++k) {
                const QString cercata = QStringLiteral("\n") + marca.arg(k);
                QCOMPARE(testo.count(cercata), k <= elenchi ? 1 : 0);
            }
        }
    }

    void senzaPuntoNienteScritto()
    {
        Archivio archivio;
        auto punti = archivio.punti();
        punti->moveLast();
        punti->moveNext(); // past the end: no current point
        AppError errore;
        QVERIFY(!ScritturaVerbale::esegui(*archivio.db, *punti, richiesta(archivio, ScritturaVerbale::Tipo::SiNo, std::nullopt), &errore));
        QCOMPARE(errore.number, ErrorNumber::NoCurrentRecord);
        QVERIFY(QDir(ProgramFolder::root() + QStringLiteral("/Documenti")).entryList(QDir::Files).isEmpty());
    }

    void fileNonScrivibileLasciaTuttoComeEra()
    {
        // The minutes file's name taken by a folder: the stored minutes stay as they were.
        Archivio archivio;
        archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = 'PRIMA', Directory = 'X' WHERE Id = 21"));
        QVERIFY(QDir(ProgramFolder::root()).mkpath(QStringLiteral("Documenti/21150320249.txt")));
        AppError errore;
        QVERIFY(!scrivi(archivio, richiesta(archivio, ScritturaVerbale::Tipo::SiNo, std::nullopt), &errore));
        QCOMPARE(errore.number, ErrorNumber::FileWriteFailed);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).toString(), QStringLiteral("PRIMA"));
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Directory FROM OrdineGiorno WHERE Id = 21")).toString(), QStringLiteral("X"));
    }

    void riscritturaSostituisce()
    {
        // Candidate minutes, then yes/no minutes of the same point: one file, the last kind.
        Archivio archivio;
        const auto primo = scrivi(archivio, richiesta(archivio, ScritturaVerbale::Tipo::Nominativo, std::nullopt));
        const auto secondo = scrivi(archivio, richiesta(archivio, ScritturaVerbale::Tipo::SiNo, std::nullopt));
        QVERIFY(primo && secondo);
        QCOMPARE(primo->percorso, secondo->percorso);
        const QByteArray byte = leggiByte(secondo->percorso);
        QVERIFY(byte.contains("(*4)"));
        QVERIFY(!byte.contains("graduatoria"));
    }

    void avvolgi_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("lunghezza");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QString>("resto");
        QTest::newRow("empty text: one empty piece") << "" << 10 << QStringList{""} << "";
        QTest::newRow("word across the column completed") << "AAAA BBBBBB CC" << 7 << QStringList{"AAAA BBBBBB", "CC"} << "";
        QTest::newRow("line breaks dropped, words joined") << "UNO\r\nDUE TRE" << 20 << QStringList{"UNODUE TRE"} << "";
        QTest::newRow("run without blanks cut") << "ABCDEFGHIJ" << 4 << QStringList{"ABCD", "EFGH", "IJ"} << "";
        QTest::newRow("blank-only rest ends") << "ABCD   " << 4 << QStringList{"ABCD"} << "  ";
        QTest::newRow("rest starting with a blank loses it") << "ABCD EF" << 4 << QStringList{"ABCD", "EF"} << "";
        QTest::newRow("other line breaks as blanks") << "UNO\u2028DUE\u2029TRE\vQUATTRO" << 80
                                                     << QStringList{"UNO DUE TRE QUATTRO"} << "";
    }

    void avvolgi()
    {
        QFETCH(QString, testo);
        QFETCH(int, lunghezza);
        QFETCH(QStringList, righe);
        QFETCH(QString, resto);
        QString ottenuto;
        QCOMPARE(RigheVerbale::avvolgi(testo, lunghezza, &ottenuto), righe);
        QCOMPARE(ottenuto, resto);
    }

    void righeDeiCondomini_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("interno");
        QTest::addColumn<bool>("delega");
        QTest::addColumn<double>("millesimi");
        QTest::addColumn<QString>("presente");
        QTest::addColumn<QString>("voto");
        const QString nome = QStringLiteral("ROSSI MARIO") + QString(23, QLatin1Char(' '));
        QTest::newRow("present") << 1 << "3" << false << 120.5 << ("1 : " + QString(7, ' ') + "A   1   3   " + nome)
                                 << ("1 : " + QString(7, ' ') + "A   1   3   " + nome + "      120,50");
        QTest::newRow("represented, thousands point") << 12 << "3" << true << 1234.5
                                                      << ("12 : " + QString(6, ' ') + "A   1   3   " + nome + " * Delegato BIANCHI ANNA" + QString(28, ' '))
                                                      << ("12 : " + QString(6, ' ') + "A   1   3   " + nome + "    1.234,50");
        QTest::newRow("long flat and id push on") << 123456789 << "12BIS7" << false << 0.5
                                                  << ("123456789 : A   1   12BIS7" + nome)
                                                  << ("123456789 : A   1   12BIS7" + nome + "         ,50");
        // Rounded once, from the value as typed: -0,0049999999 is below half a hundredth.
        QTest::newRow("negative below one, as typed") << 4 << "3" << false << -0.0049999999
                                                      << ("4 : " + QString(7, ' ') + "A   1   3   " + nome)
                                                      << ("4 : " + QString(7, ' ') + "A   1   3   " + nome + "         ,00");
        // A sum's noise does not move the second decimal: 0,0001 + 0,0004 + 0,0045 reads 0,005.
        QTest::newRow("negative sum of decimals") << 4 << "3" << false << -(0.0001 + 0.0004 + 0.0045)
                                                  << ("4 : " + QString(7, ' ') + "A   1   3   " + nome)
                                                  << ("4 : " + QString(7, ' ') + "A   1   3   " + nome + "        -,01");
    }

    void righeDeiCondomini()
    {
        QFETCH(int, id);
        QFETCH(QString, interno);
        QFETCH(bool, delega);
        QFETCH(double, millesimi);
        QFETCH(QString, presente);
        QFETCH(QString, voto);
        RigheVerbale::Unita u;
        u.id = id;
        u.palazzina = QStringLiteral("A");
        u.scala = QStringLiteral("1");
        u.interno = interno;
        u.nominativo = QStringLiteral("ROSSI MARIO");
        u.millesimi = millesimi;
        u.delega = delega;
        u.delegato = QStringLiteral("BIANCHI ANNA");
        QCOMPARE(RigheVerbale::rigaPresente(u), presente);
        QCOMPARE(RigheVerbale::rigaVoto(u), voto);
        if (interno.size() <= 4 && QString::number(id).size() <= 8) {
            QCOMPARE(RigheVerbale::rigaPresente(u).size(), delega ? 109 : 57);
            QCOMPARE(RigheVerbale::rigaVoto(u).size(), 69);
        }
    }

    void nomeTroppoLungoTagliato()
    {
        RigheVerbale::Unita u;
        u.id = 1;
        u.nominativo = QString(50, QLatin1Char('N'));
        u.delega = true;
        u.delegato = QString(60, QLatin1Char('D'));
        const QString riga = RigheVerbale::rigaPresente(u);
        QCOMPARE(riga.size(), 109);
        QCOMPARE(riga.count(QLatin1Char('N')), 34);
        QCOMPARE(riga.count(QLatin1Char('D')), 40 + 1); // "Delegato" holds one "D"
    }

    void copiaArchiviata()
    {
        QCOMPARE(FileVerbale::copiaArchiviata({QStringLiteral("L'ASSEMBLEA APPROVA"), QStringLiteral("1.234,50"), QString()}),
                 QStringLiteral("L ASSEMBLEA APPROVA\r\n1.234.50\r\n\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestVerbale)
#include "tst_verbale.moc"
