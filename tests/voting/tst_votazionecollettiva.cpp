/*
 * Checks the collective-vote and vote-by-candidate functions against a fresh Archivio built by
 * each test, with no window involved. The unanimity tests map a dialog button number to an answer
 * and then write that answer to every present or represented unit of the scope and to point 21's
 * stored result. The reset and cancel tests check which marks and choices they clear, and whose.
 * The failure tests add a trigger that aborts updates of unit 7, then compare archivio.stati()
 * before and after to show that a failed write leaves every unit as it was. The candidate tests
 * cover counting, the shown spelling of a name, its key in C++ and in the database, the candidate
 * box's list, and storing a typed choice.
 */
#include "VotazioneProva.h"

#include "support/NomiACaso.h"

#include "platform/text/NameKey.h"

#include "voting/BloccoId.h"
#include "voting/CandidatiDaElencare.h"
#include "voting/NomeCandidato.h"
#include "voting/VotazioneCollettiva.h"
#include "voting/VotazioneNominativa.h"

#include <QtTest>

using namespace VotazioneProva;
using VotazioneCollettiva::RispostaUnanimita;

namespace {

// "Approva NonApprova Astenuto Unanimita" of a unit.
QString voto(Archivio &archivio, int id)
{
    // rows.first() expects the unit to exist. The four flags are joined as digits, so a unit that
    // approves unanimously reads "1001".
    const QVariantList r = archivio.db->query(
        QStringLiteral("SELECT Approva, NonApprova, Astenuto, Unanimita FROM ANAGRAFICA WHERE ID = ?"), {id}).rows.first();
    return QStringLiteral("%1%2%3%4").arg(r.at(0).toInt()).arg(r.at(1).toInt()).arg(r.at(2).toInt()).arg(r.at(3).toInt());
}

// The recount that closes each write: the whole condominium, assembly 9.
VotazioneCollettiva::Riconto riconto()
{
    // The building is empty, so the scope is the whole condominium. false matches the
    // perNominativo flag that unanimitaMemorizzaIlRisultato passes in the same place.
    return {{Condominio, Assemblea, QString()}, false};
}

void rifiutaAggiornamenti(Archivio &archivio)
{
    // Any statement that updates row 7 aborts. A write that covers the whole condominium therefore
    // fails even after it has touched other rows, which is what the rollback checks rely on.
    archivio.esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON ANAGRAFICA WHEN NEW.ID = 7 "
                                   "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
}

} // namespace

// Registers the answer enum so it can serve as a QTest data column.
Q_DECLARE_METATYPE(VotazioneCollettiva::RispostaUnanimita)

class TestVotazioneCollettiva : public QObject
{
    Q_OBJECT

private slots:
    void risposte_data()
    {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<RispostaUnanimita>("attesa");
        QTest::newRow("si Approva") << 6 << RispostaUnanimita::Approva;
        QTest::newRow("NON Approva") << 7 << RispostaUnanimita::NonApprova;
        QTest::newRow("si Astiene") << 2 << RispostaUnanimita::Astiene;
        QTest::newRow("Annulla") << 1 << RispostaUnanimita::Annulla;
        // 0, the dialog closed without a button, gives Annulla just as button 1 does.
        QTest::newRow("closed without a button") << 0 << RispostaUnanimita::Annulla;
    }

    void risposte()
    {
        QFETCH(int, risposta);
        QFETCH(RispostaUnanimita, attesa);
        QCOMPARE(VotazioneCollettiva::rispostaUnanimita(risposta), attesa);
    }

    void domandaUnanimita()
    {
        const auto d = VotazioneCollettiva::domandaUnanimita();
        QCOMPARE(d.titolo, QStringLiteral("Votazione all'unanimità"));
        QCOMPARE(d.testo.split(QStringLiteral("\r\n")).at(3), QStringLiteral("3) All'uninimità si astiene"));
        QCOMPARE(d.pulsanti, (QStringList{"si Approva", "NON Approva", "si Astiene", "Annulla"}));
    }

    void unanimita_data()
    {
        QTest::addColumn<RispostaUnanimita>("risposta");
        QTest::addColumn<QString>("presente");   // unit 1 afterwards
        QTest::addColumn<int>("puntoUnanime");
        // Unit 1 starts at "1000". Approving sets Approva and Unanimita, giving "1001"; each
        // answer replaces the previous vote flags.
        QTest::newRow("approve") << RispostaUnanimita::Approva << "1001" << 1;
        QTest::newRow("oppose") << RispostaUnanimita::NonApprova << "0101" << 1;
        QTest::newRow("abstain") << RispostaUnanimita::Astiene << "0011" << 1;
        // Cancel writes nothing: unit 1 stays "1000" and point 21 stays unmarked.
        QTest::newRow("cancel: nothing") << RispostaUnanimita::Annulla << "1000" << 0;
    }

    void unanimita()
    {
        QFETCH(RispostaUnanimita, risposta);
        QFETCH(QString, presente);
        QFETCH(int, puntoUnanime);
        Archivio archivio;
        auto punti = archivio.punti();
        // votoUnanime returns a true value even when the answer is Annulla.
        QVERIFY(VotazioneCollettiva::votoUnanime(*archivio.db, *punti, riconto(), risposta));
        QCOMPARE(voto(archivio, 1), presente);
        QCOMPARE(voto(archivio, 123456789), presente); // represented, building B: the whole condominium
        QCOMPARE(voto(archivio, 5), QStringLiteral("1000")); // absent: untouched
        QCOMPARE(voto(archivio, 8), QStringLiteral("1000")); // another condominium
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Unanimita FROM OrdineGiorno WHERE Id = 21")).toInt(), puntoUnanime);
        // Only point 21 is marked unanimous; point 22 keeps 0.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Unanimita FROM OrdineGiorno WHERE Id = 22")).toInt(), 0);
    }

    void unanimitaMemorizzaIlRisultato_data()
    {
        QTest::addColumn<bool>("perNominativo"); // the window ranks candidates too
        QTest::addColumn<RispostaUnanimita>("risposta");
        QTest::addColumn<QString>("punto"); // point 21 afterwards: approvano/NonApprovano/Astenuti/Approvato/Unanimita
        // Present or represented: 120,5 + 80 + 200,25 + 0,5 + 200,25 + none = 601,5.
        for (const bool perNominativo : {false, true}) {
            const char *voto = perNominativo ? "by candidate" : "yes/no";
            // The whole 601.5 goes to the chosen column. Approvato is 1 only for approval, and
            // Unanimita is 1 in all three rows.
            QTest::addRow("%s, si Approva", voto) << perNominativo << RispostaUnanimita::Approva << "601.5/0/0/1/1";
            QTest::addRow("%s, NON Approva", voto) << perNominativo << RispostaUnanimita::NonApprova << "0/601.5/0/0/1";
            QTest::addRow("%s, si Astiene", voto) << perNominativo << RispostaUnanimita::Astiene << "0/0/601.5/0/1";
        }
    }

    // The unanimous vote gives every counted owner a yes or a no: the point's stored result is
    // theirs, whether or not the window ranks candidates as well.
    void unanimitaMemorizzaIlRisultato()
    {
        QFETCH(bool, perNominativo);
        QFETCH(RispostaUnanimita, risposta);
        QFETCH(QString, punto);
        Archivio archivio;
        // Point 21 first gets a different result (210/180, approved), so the test can tell that
        // the write replaced it.
        archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET approvano = 210, NonApprovano = 180, Astenuti = 0, "
                                       "Approvato = 1 WHERE Id = 21"));
        auto punti = archivio.punti();
        const auto conteggio =
            VotazioneCollettiva::votoUnanime(*archivio.db, *punti, {{Condominio, Assemblea, QString()}, perNominativo}, risposta);
        QVERIFY(conteggio);
        const QVariantList r = archivio.db->query(QStringLiteral("SELECT approvano, NonApprovano, Astenuti, Approvato, "
                                                                 "Unanimita FROM OrdineGiorno WHERE Id = 21")).rows.first();
        QStringList campi;
        for (const QVariant &c : r)
            campi << QString::number(c.toDouble());
        QCOMPARE(campi.join(QLatin1Char('/')), punto);
        // The list's row holds what the file holds.
        QCOMPARE(QString::number(punti->value(QStringLiteral("approvano")).toDouble()), campi.first());
        // The returned count carries the same 601.5, spread over the three columns.
        QCOMPARE(conteggio->voto.approvano.millesimi + conteggio->voto.nonApprovano.millesimi
                     + conteggio->voto.astenuti.millesimi,
                 601.5);
    }

    void unanimitaSenzaPresenti()
    {
        Archivio archivio;
        // Nobody in condominium 5 is present or represented.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0 WHERE IdCondominio = 5"));
        auto punti = archivio.punti();
        QVERIFY(VotazioneCollettiva::votoUnanime(*archivio.db, *punti, riconto(), RispostaUnanimita::Approva));
        // The point is still marked unanimous, with a sum of 0. Unit 3, now absent, keeps its
        // earlier abstention "0010", because only counted units receive the vote.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Unanimita FROM OrdineGiorno WHERE Id = 21")).toInt(), 1);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT approvano FROM OrdineGiorno WHERE Id = 21")).toDouble(), 0.0);
        QCOMPARE(voto(archivio, 3), QStringLiteral("0010"));
    }

    void unanimitaFallitaNonCambiaNulla()
    {
        Archivio archivio;
        rifiutaAggiornamenti(archivio);
        const QStringList prima = archivio.stati();
        AppError errore;
        auto punti = archivio.punti();
        QVERIFY(!VotazioneCollettiva::votoUnanime(*archivio.db, *punti, riconto(), RispostaUnanimita::Approva, &errore));
        // The trigger's abort is reported as SqlFailed, and no unit, including those before unit
        // 7, keeps a change.
        QCOMPARE(errore.number, ErrorNumber::SqlFailed);
        QCOMPARE(archivio.stati(), prima);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Unanimita FROM OrdineGiorno WHERE Id = 21")).toInt(), 0);
        // A point gone from the table: refused, no owner changed.
        archivio.esegui(QStringLiteral("DROP TRIGGER rifiuta"));
        // The points recordset still holds row 21 after its row is deleted from the table. The
        // write has to notice this, report RecordNotFound and leave every owner unchanged.
        archivio.esegui(QStringLiteral("DELETE FROM OrdineGiorno WHERE Id = 21"));
        QVERIFY(!VotazioneCollettiva::votoUnanime(*archivio.db, *punti, riconto(), RispostaUnanimita::Approva, &errore));
        QCOMPARE(errore.number, ErrorNumber::RecordNotFound);
        QCOMPARE(archivio.stati(), prima);
    }

    void azzeramento_data()
    {
        QTest::addColumn<QString>("palazzina"); // the building filter; empty for the condominium
        QTest::addColumn<QString>("assente");   // unit 5 afterwards (building C, absent, approving, with a choice)
        QTest::addColumn<QString>("altroEdificio"); // unit 3 afterwards (building B, abstaining)
        // For the whole condominium, absent unit 5 and unit 3 of building B both lose their vote
        // and their choice, leaving an empty name after the blank.
        QTest::newRow("condominium") << QString() << "0000 " << "0000 ";
        // Building A's reset leaves unit 5 (C) and unit 3 (B) exactly as they were, choices
        // included.
        QTest::newRow("building A") << QStringLiteral("A") << "1000 IMPRESA EDILE" << "0010 IMPRESA BETA";
        // Unit 5 is cleared by building C's reset even though it is absent, because the scope is
        // read from the file and not from the list of present units.
        QTest::newRow("building C") << QStringLiteral("C") << "0000 " << "0010 IMPRESA BETA";
    }

    // Every unit of the scope as the file holds it, the absent ones too, whatever list the
    // window read; nothing outside it.
    void azzeramento()
    {
        QFETCH(QString, palazzina);
        QFETCH(QString, assente);
        QFETCH(QString, altroEdificio);
        Archivio archivio;
        // Unit 1 gets the unanimity and postponement marks, to show what the reset keeps.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Unanimita = 1, Rimandato = 1 WHERE ID = 1"));
        const auto nomeScelto = [&](int id) {
            return archivio.valore(QStringLiteral("SELECT NomeScelto FROM ANAGRAFICA WHERE ID = ?"), {id}).toString();
        };
        // Unit 1 is in building A. When the reset covers it, only its unanimity mark survives and
        // its choice goes ("0001 "). Building C's reset leaves it as "1001 IMPRESA ALFA".
        const QString primo = palazzina.isEmpty() || palazzina == QLatin1String("A") ? QStringLiteral("0001 ")
                                                                                     : QStringLiteral("1001 IMPRESA ALFA");
        QVERIFY(VotazioneCollettiva::azzeraVotazione(*archivio.db, nullptr, {{Condominio, Assemblea, palazzina}, false}));
        QCOMPARE(voto(archivio, 1) + QLatin1Char(' ') + nomeScelto(1), primo); // unanimity kept
        // Rimandato survives the reset in every scope.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Rimandato FROM ANAGRAFICA WHERE ID = 1")).toInt(), 1);
        QCOMPARE(voto(archivio, 5) + QLatin1Char(' ') + nomeScelto(5), assente);
        QCOMPARE(voto(archivio, 3) + QLatin1Char(' ') + nomeScelto(3), altroEdificio);
        // Unit 8 belongs to another condominium and keeps "1000".
        QCOMPARE(voto(archivio, 8), QStringLiteral("1000"));
    }

    void annullamento()
    {
        Archivio archivio;
        // Every unit and every point gets both marks first, so the test can show which ones the
        // cancel clears.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Unanimita = 1, Rimandato = 1"));
        archivio.esegui(QStringLiteral("UPDATE OrdineGiorno SET Unanimita = 1, Rimandato = 1"));
        QVERIFY(VotazioneCollettiva::annullaVotazione(*archivio.db, nullptr, riconto()));
        // The cancel clears all five flags of each unit of condominium 5.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Count(*) FROM ANAGRAFICA WHERE IdCondominio = 5 AND "
                                                "(Approva + NonApprova + Astenuto + Unanimita + Rimandato) <> 0")).toInt(), 0);
        // Unlike the reset, the cancel leaves the candidate choice in place.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT NomeScelto FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("IMPRESA ALFA"));
        // Unit 8, in another condominium, keeps both its vote and its unanimity mark ("1001").
        QCOMPARE(voto(archivio, 8), QStringLiteral("1001"));
        // The point keeps its own marks.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Unanimita + Rimandato FROM OrdineGiorno WHERE Id = 21")).toInt(), 2);
    }

    void azzeramentiFallitiNonCambianoNulla()
    {
        Archivio archivio;
        rifiutaAggiornamenti(archivio);
        const QStringList prima = archivio.stati();
        auto anagrafica = archivio.anagrafica();
        AppError errore;
        // The reset, the cancel and the clearing of choices each hit unit 7, and each must fail as
        // a whole, with the states compared after every attempt.
        QVERIFY(!VotazioneCollettiva::azzeraVotazione(*archivio.db, nullptr, riconto(), &errore));
        QCOMPARE(archivio.stati(), prima);
        QVERIFY(!VotazioneCollettiva::annullaVotazione(*archivio.db, nullptr, riconto(), &errore));
        QCOMPARE(archivio.stati(), prima);
        QVERIFY(!VotazioneNominativa::cancellaScelte(*archivio.db, BloccoId::idDelleRighe(*anagrafica), &errore));
        QCOMPARE(archivio.stati(), prima);
    }

    void risincronizzaTieneLoStessoCondomino()
    {
        Archivio archivio;
        auto anagrafica = archivio.anagrafica();
        // The list is positioned on unit 6 before the cancel rewrites the table underneath it.
        QVERIFY(anagrafica->find(QStringLiteral("ID"), Recordset::Match::Equals, 6));
        QVERIFY(VotazioneCollettiva::annullaVotazione(*archivio.db, nullptr, riconto()));
        // risincronizza re-reads the list and goes back to the same ID, so the row now shows the
        // cleared vote.
        QVERIFY(VotazioneCollettiva::risincronizza(*anagrafica, QStringLiteral("ID")));
        QCOMPARE(anagrafica->value(QStringLiteral("ID")).toInt(), 6);
        QCOMPARE(anagrafica->value(QStringLiteral("Approva")).toBool(), false);
        // A unit gone meanwhile: the first row.
        archivio.esegui(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 6"));
        QVERIFY(VotazioneCollettiva::risincronizza(*anagrafica, QStringLiteral("ID")));
        // When the remembered ID no longer exists, the list falls back to absolutePosition 1, its
        // first row.
        QCOMPARE(anagrafica->absolutePosition(), 1);
    }

    void molteUnita()
    {
        // More ids than one statement can bind.
        Archivio archivio;
        QList<int> id;
        // IDs 1000 to 2199 give 1200 units, each with the choice "DITTA".
        for (int i = 1000; i < 2200; ++i) {
            archivio.unita(i, 5, "D", "1", QString::number(i), "CONDOMINO", 1, Archivio::Presente, "", Archivio::Si, "DITTA");
            id << i;
        }
        QVERIFY(VotazioneNominativa::cancellaScelte(*archivio.db, id));
        QCOMPARE(archivio.valore(QStringLiteral("SELECT Count(*) FROM ANAGRAFICA WHERE ID BETWEEN 1000 AND 2199 AND NomeScelto <> ''")).toInt(), 0);
        // Unit 1 is not in the ID list and keeps its choice, so only the listed IDs are cleared.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT NomeScelto FROM ANAGRAFICA WHERE ID = 1")).toString(), QStringLiteral("IMPRESA ALFA"));
    }

    // Vote by candidate.

    void conteggioNominativo()
    {
        Archivio archivio;
        const auto voci = VotazioneNominativa::conteggio(*archivio.db, Condominio);
        QVERIFY(voci);
        // Most votes first, ties by name; the absent unit's choice counts, the other condominium's not.
        QCOMPARE(VotazioneNominativa::righeElenco(*voci),
                 (QStringList{"Voti n. 2 - IMPRESA ALFA", "Voti n. 1 - CASA D’ORO", "Voti n. 1 - IMPRESA BETA",
                              "Voti n. 1 - IMPRESA EDILE"}));
        // nomiScelti gives each name once, in alphabetical order, as shown.
        QCOMPARE(*VotazioneNominativa::nomiScelti(*archivio.db, Condominio),
                 (QStringList{"CASA D’ORO", "IMPRESA ALFA", "IMPRESA BETA", "IMPRESA EDILE"}));
        // A condominium with no units gives an empty list, not a failure.
        QVERIFY(VotazioneNominativa::nomiScelti(*archivio.db, 42)->isEmpty());
    }

    void candidatiConVotiEMillesimi()
    {
        // The query both rankings sort: a unit without thousandths adds a vote and nothing to
        // the sum; decimal thousandths add up as typed; Null and empty choices are no name; a
        // choice an older version stored with a blank after it is the name without it.
        Archivio archivio;
        // The trailing blank on unit 7's choice must fold into "CASA D’ORO", which therefore gets
        // two votes.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'CASA D''ORO ' WHERE ID = 7"));
        // Units 1 and 123456789 both choose IMPRESA ALFA. 0.1 + 0.2 prints as 0.3 because
        // QString::arg uses six significant digits for doubles.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 0.1 WHERE ID = 1"));
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Millesimi = 0.2 WHERE ID = 123456789"));
        // With a NULL choice unit 3 names nobody, so IMPRESA BETA disappears from the list.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = NULL WHERE ID = 3"));
        auto candidati = VotazioneNominativa::candidati(*archivio.db, Condominio);
        QVERIFY(candidati);
        // The rows are sorted by name here, so the check covers the content and not the order
        // candidati returns.
        std::sort(candidati->begin(), candidati->end(),
                  [](const RigheVerbale::Candidato &a, const RigheVerbale::Candidato &b) { return a.nome < b.nome; });
        QStringList righe;
        for (const RigheVerbale::Candidato &c : std::as_const(*candidati))
            righe << QStringLiteral("%1 %2 %3").arg(c.nome).arg(c.voti).arg(c.millesimi);
        QCOMPARE(righe, (QStringList{"CASA D’ORO 2 200.25", "IMPRESA ALFA 2 0.3", "IMPRESA EDILE 1 99"}));
    }

    void unCandidatoComunqueScritto_data()
    {
        QTest::addColumn<QString>("prima");    // unit 1's choice, 210 thousandths
        QTest::addColumn<QString>("seconda");  // unit 6's, 180
        QTest::addColumn<QString>("mostrato"); // the candidate as shown
        QTest::newRow("a firm's letters with dots and with blanks") << "EDIL S.R.L." << "EDIL S R L" << "EDIL S.R.L.";
        QTest::newRow("a firm's letters with blanks and joined") << "Edil s r l" << "EDIL SRL" << "EDIL S R L";
        QTest::newRow("initials with dots and with blanks") << "M. A. ROSSI" << "M A ROSSI" << "M. A. ROSSI";
        QTest::newRow("a one-letter word after an initial") << "ROSSI G. E FIGLI" << "ROSSI G E FIGLI" << "ROSSI G. E FIGLI";
        // No break counts, wherever it stands.
        QTest::newRow("& C. S.N.C. and & C. SNC") << "ROSSI & C. S.N.C." << "ROSSI & C. SNC" << "ROSSI & C. S.N.C.";
        QTest::newRow("&C.SNC first") << "rossi &c.snc" << "ROSSI & C. S.N.C." << "ROSSI &C.SNC";
        QTest::newRow("E C. S.A.S. and E C. SAS") << "BIANCHI E C. S.A.S." << "BIANCHI E C. SAS" << "BIANCHI E C. S.A.S.";
        QTest::newRow("A & B S.N.C. and A&B SNC") << "IMPRESA A & B S.N.C." << "IMPRESA A&B SNC" << "IMPRESA A & B S.N.C.";
        QTest::newRow("F.LLI and FLLI") << "F.LLI BIANCHI" << "FLLI BIANCHI" << "F.LLI BIANCHI";
        QTest::newRow("initials before an elision") << "M. A. D'AMICO" << "MA D'AMICO" << "M. A. D’AMICO";
        QTest::newRow("the elision joined first") << "MA DAMICO" << "M. A. D’AMICO" << "MA DAMICO";
        QTest::newRow("DE LUCA and DELUCA") << "DE LUCA ANNA" << "DELUCA ANNA" << "DE LUCA ANNA";
    }

    // One person in two spellings, 210 and 180 thousandths, against ROSSI's 300: one candidate of
    // two votes and 390 thousandths, first in the ranking, under the first unit's spelling.
    void unCandidatoComunqueScritto()
    {
        QFETCH(QString, prima);
        QFETCH(QString, seconda);
        QFETCH(QString, mostrato);
        Archivio archivio;
        // Every choice is emptied first, so only units 1, 6 and 3 name a candidate.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ''"));
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ?, Millesimi = 210 WHERE ID = 1"), {prima});
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = ?, Millesimi = 180 WHERE ID = 6"), {seconda});
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'ROSSI', Millesimi = 300 WHERE ID = 3"));
        const auto candidati = VotazioneNominativa::candidati(*archivio.db, Condominio);
        QVERIFY(candidati);
        QStringList righe;
        for (const RigheVerbale::Candidato &c : *candidati)
            righe << QStringLiteral("%1 %2 %3").arg(c.nome).arg(c.voti).arg(c.millesimi);
        righe.sort();
        // The two spellings merge to 2 votes and 210 + 180 = 390 thousandths, shown as unit 1's
        // spelling in its displayed form.
        QStringList attese{QStringLiteral("%1 2 390").arg(mostrato), QStringLiteral("ROSSI 1 300")};
        attese.sort();
        QCOMPARE(righe, attese);
        const auto voci = VotazioneNominativa::conteggio(*archivio.db, Condominio);
        QVERIFY(voci);
        // The ranking puts 2 votes ahead of ROSSI's 1, even though ROSSI has more thousandths.
        QCOMPARE(VotazioneNominativa::righeElenco(*voci), (QStringList{"Voti n. 2 - " + mostrato, "Voti n. 1 - ROSSI"}));
    }

    void elencoDelleScelte()
    {
        QStringList elenco{VotazioneNominativa::nessunaScelta()};
        // The return value is the name's position in the list. "impresa beta" goes to 1, after the
        // design-time item.
        QCOMPARE(VotazioneNominativa::aggiungiAllElenco(elenco, QStringLiteral("impresa beta")), 1);
        // "Casa d'oro" sorts before IMPRESA BETA and so also takes position 1.
        QCOMPARE(VotazioneNominativa::aggiungiAllElenco(elenco, QStringLiteral("Casa d'oro")), 1);
        // Another case of an existing name adds nothing and returns its current position, 2.
        QCOMPARE(VotazioneNominativa::aggiungiAllElenco(elenco, QStringLiteral("IMPRESA Beta")), 2);
        // The first item, picked, is stored as NESSUNA SCELTA: the list holds it already.
        QCOMPARE(VotazioneNominativa::aggiungiAllElenco(elenco, QStringLiteral("NESSUNA SCELTA")), 0);
        // Entries are stored as shown, in upper case with the typographic apostrophe, and the
        // first item keeps its own spelling.
        QCOMPARE(elenco, (QStringList{" Nessuna Scelta", "CASA D’ORO", "IMPRESA BETA"}));
    }

    void nomeMostrato_data()
    {
        QTest::addColumn<QString>("scelta"); // as stored
        QTest::addColumn<QString>("mostrato");
        QTest::newRow("the register's accent") << "NICOLO'" << "NICOLÒ";
        QTest::newRow("the plain vowel stays") << "NICOLO" << "NICOLO";
        QTest::newRow("accent inside a word") << "DE'ROSA" << "DÈROSA";
        QTest::newRow("apostrophe after a consonant") << "dell'orto ugo" << "DELL’ORTO UGO";
        QTest::newRow("accent apart") << "CANTU\u0300 LUCA" << "CANTÙ LUCA";
        QTest::newRow("invisible characters, blanks at either end") << " \uFEFFNICOLÒ D’AN\u200BGE\u00ADLO " << "NICOLÒ D’ANGELO";
        QTest::newRow("invisible character between a letter and its accent") << "nicolo\u2060\u0300" << "NICOLÒ";
        QTest::newRow("control character and line break") << "DITTA\u0001\nROSSI" << "DITTA ROSSI";
        QTest::newRow("blanks inside kept") << "DITTA  ROSSI" << "DITTA  ROSSI";
        // The letters as the key reads them: the upper case in full, compatibility forms.
        QTest::newRow("ß is SS") << "Großgasteiger Anna" << "GROSSGASTEIGER ANNA";
        QTest::newRow("capital ẞ is SS") << "GROẞGASTEIGER" << "GROSSGASTEIGER";
        QTest::newRow("dotless ı") << "Pınar Kaya" << "PINAR KAYA";
        QTest::newRow("fullwidth letters and a ligature") << "ＲＯＳＳＩ ﬁlippo" << "ROSSI FILIPPO";
        QTest::newRow("acute mark after a vowel") << "jose´" << "JOSÉ";
        QTest::newRow("acute mark after a consonant") << "D´ANGELO" << "D’ANGELO";
        QTest::newRow("a firm's dots kept") << "Edil s.r.l." << "EDIL S.R.L.";
        QTest::newRow("single letters with blanks kept") << "Edil s r l" << "EDIL S R L";
        QTest::newRow("oxia after a vowel is its acute") << "jose\u1FFD" << "JOSÉ";
        // Every apostrophe mark after a final vowel is its grave, as the key reads it.
        QTest::newRow("typographic apostrophe") << "NICOLO’" << "NICOLÒ";
        QTest::newRow("typographic apostrophe, two words") << "CA’ ROSSA" << "CÀ ROSSA";
        QTest::newRow("backtick and prime") << "peru` nicolo′" << "PERÙ NICOLÒ";
        QTest::newRow("typographic quotes stay") << "IMPRESA ‘EDILE’" << "IMPRESA ‘EDILE’";
        QTest::newRow("control character inside a word") << "DE\u0001ROSA" << "DEROSA";
    }

    // A candidate as the ranking, the candidate box's list and the minutes show him: as the
    // register writes a name typed now.
    void nomeMostrato()
    {
        QFETCH(QString, scelta);
        QFETCH(QString, mostrato);
        QCOMPARE(NomeCandidato::mostrato(scelta), mostrato);
    }

    // Of every text, the key of the candidate's name as shown is the text's key, in C++ and in
    // the database: a heading never stands for another person, and two never share one. The
    // same letters with other breaks between them, or none, are shown under one key.
    void nomeMostratoHaLaChiave()
    {
        // coppie holds names in pairs, so index i ^ 1 is the partner of i (0 with 1, 2 with 3).
        const QStringList coppie = NomiACaso::altreInterruzioni(10000, 85);
        const QStringList nomi =
            coppie + NomiACaso::nomi(30000, 79) + NomiACaso::conAccentiSpaziati() + NomiACaso::stesseLettere(5000, 83);
        QStringList mostrati;
        mostrati.reserve(nomi.size());
        for (const QString &nome : nomi)
            mostrati << NomeCandidato::mostrato(nome);
        int diverse = 0;
        // First check: for every name, the key of its shown form equals the key of the raw text.
        // diverse counts the mismatches and prima is the first one, or empty when there are none.
        QString prima = NomiACaso::primaDiversa(nomi, [&](qsizetype i) { return NameKey::of(mostrati.at(i)); },
                                                [&](qsizetype i) { return NameKey::of(nomi.at(i)); }, &diverse);
        QVERIFY2(prima.isEmpty(), qPrintable(QStringLiteral("%1 headings of another key, first %2").arg(diverse).arg(prima)));
        // Second check: each name in a pair shows under the same key as its partner, which has the
        // same letters with other breaks.
        prima = NomiACaso::primaDiversa(coppie, [&](qsizetype i) { return NameKey::of(mostrati.at(i ^ 1)); },
                                        [&](qsizetype i) { return NameKey::of(mostrati.at(i)); }, &diverse);
        QVERIFY2(prima.isEmpty(),
                 qPrintable(QStringLiteral("%1 headings apart from their other breaks', first %2").arg(diverse).arg(prima)));

        Archivio archivio;
        // The same keys, computed by the database for the raw texts and for the shown forms, must
        // also agree.
        const QStringList chiavi = NomiACaso::chiaviNelDatabase(*archivio.db, nomi);
        const QStringList chiaviMostrati = NomiACaso::chiaviNelDatabase(*archivio.db, mostrati);
        // One database key per name is needed for the index-wise comparison below.
        QCOMPARE(chiaviMostrati.size(), nomi.size());
        prima = NomiACaso::primaDiversa(nomi, [&](qsizetype i) { return chiaviMostrati.at(i); },
                                        [&](qsizetype i) { return chiavi.at(i); }, &diverse);
        QVERIFY2(prima.isEmpty(),
                 qPrintable(QStringLiteral("%1 headings of another key in the database, first %2").arg(diverse).arg(prima)));
    }

    // The candidate box's list shows each name as the ranking does: a typed name as the
    // register writes it, once per key; a name the ranking shows in another spelling takes the
    // place of the one listed, in order; the design-time item stays.
    void elencoComeLaGraduatoria()
    {
        QStringList elenco{VotazioneNominativa::nessunaScelta()};
        CandidatiDaElencare daElencare;
        // Each name the ranking hands over first removes any other spelling under the same key and
        // then adds the name, so the replacement takes the old one's place.
        const auto dallaGraduatoria = [&](const QStringList &nomi) {
            daElencare.classifica(nomi);
            for (const QString &nome : daElencare.prendi()) {
                VotazioneNominativa::togliAltraGrafia(elenco, nome);
                VotazioneNominativa::aggiungiAllElenco(elenco, nome);
            }
        };
        QCOMPARE(VotazioneNominativa::aggiungiAllElenco(elenco, QStringLiteral("nicolo'")), 1);
        // "NICOLO" without an accent is a separate name and sorts before NICOLÒ.
        QCOMPARE(VotazioneNominativa::aggiungiAllElenco(elenco, QStringLiteral("NICOLO")), 1);
        // The combining grave composes to NICOLÒ, which is already at position 2.
        QCOMPARE(VotazioneNominativa::aggiungiAllElenco(elenco, QStringLiteral("NICOLO\u0300")), 2);
        QCOMPARE(elenco, (QStringList{" Nessuna Scelta", "NICOLO", "NICOLÒ"}));

        // Only DELL ORTO UGO is new. NESSUNA SCELTA matches the design-time item and adds nothing.
        dallaGraduatoria({"NICOLÒ", "NICOLO", "DELL ORTO UGO", "NESSUNA SCELTA"});
        QCOMPARE(elenco, (QStringList{" Nessuna Scelta", "DELL ORTO UGO", "NICOLO", "NICOLÒ"}));
        // Its voters now choose him mostly with the apostrophe.
        dallaGraduatoria({"DELL’ORTO UGO", "NICOLÒ", "NICOLO", "NESSUNA SCELTA"});
        // DELL’ORTO UGO takes the place of DELL ORTO UGO, and the other entries stay in their
        // order.
        QCOMPARE(elenco, (QStringList{" Nessuna Scelta", "DELL’ORTO UGO", "NICOLO", "NICOLÒ"}));
        // The same ranking again: nothing new.
        dallaGraduatoria({"DELL’ORTO UGO", "NICOLÒ", "NICOLO", "NESSUNA SCELTA"});
        QCOMPARE(elenco, (QStringList{" Nessuna Scelta", "DELL’ORTO UGO", "NICOLO", "NICOLÒ"}));
        // A repeated ranking leaves nothing more for prendi to hand over.
        QVERIFY(daElencare.prendi().isEmpty());
    }

    void sceltaDelCondomino_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QVariant>("memorizzato");
        QTest::newRow("upper case, without blanks around it") << " ditta d'angelo " << QVariant("DITTA D'ANGELO");
        QTest::newRow("the first item is an ordinary name") << " Nessuna Scelta" << QVariant("NESSUNA SCELTA");
        // Unit 6's earlier choice is CASA D'ORO, and input with nothing left in it leaves that
        // value in place.
        QTest::newRow("empty: nothing stored") << "" << QVariant("CASA D'ORO");
        QTest::newRow("blanks: nothing stored") << "   " << QVariant("CASA D'ORO");
        // ESC, \x01 and \a are dropped, while the visible "[1m" stays and is put in upper case.
        QTest::newRow("control characters dropped") << "\x1b[1mditta\x01 beta\a" << QVariant("[1MDITTA BETA");
        QTest::newRow("control characters only: nothing stored") << "\x01\x1b" << QVariant("CASA D'ORO");
    }

    // The choice typed in the window's candidate box, stored at once (the box left) or with
    // the owner's row when the list moves on while it is being typed.
    void sceltaDelCondomino()
    {
        QFETCH(QString, testo);
        QFETCH(QVariant, memorizzato);
        // Each case runs twice on a fresh archive: once storing at once, once buffering the choice
        // and letting moveNext write it with the row.
        for (const bool conLaRiga : {false, true}) {
            Archivio archivio;
            auto anagrafica = archivio.anagrafica();
            QVERIFY(anagrafica->find(QStringLiteral("ID"), Recordset::Match::Equals, 6));
            if (conLaRiga) {
                QVERIFY(VotazioneNominativa::impostaScelta(*anagrafica, testo));
                QVERIFY(anagrafica->moveNext());
            } else {
                QVERIFY(VotazioneNominativa::registraScelta(*anagrafica, testo));
            }
            // Either way the recordset must not be left in editing state.
            QVERIFY(!anagrafica->isEditing());
            QCOMPARE(archivio.valore(QStringLiteral("SELECT NomeScelto FROM ANAGRAFICA WHERE ID = 6")).toString(),
                     memorizzato.toString());
        }
    }

    void cancellaScelteDellaLista()
    {
        // The list of building A only (the building filter): the others keep their choices.
        Archivio archivio;
        AppError errore;
        // The list holds only building A's units of condominium 5, and only their IDs are passed
        // on.
        auto lista = Recordset::open(*archivio.db, QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = 5 AND Palazzina = ?"),
                                     {QStringLiteral("A")}, QStringLiteral("ANAGRAFICA"), &errore);
        QVERIFY(lista);
        QVERIFY(VotazioneNominativa::cancellaScelte(*archivio.db, BloccoId::idDelleRighe(*lista)));
        const auto voci = VotazioneNominativa::conteggio(*archivio.db, Condominio);
        // After clearing building A's choices, each remaining candidate has one vote left.
        QCOMPARE(VotazioneNominativa::righeElenco(*voci),
                 (QStringList{"Voti n. 1 - IMPRESA ALFA", "Voti n. 1 - IMPRESA BETA", "Voti n. 1 - IMPRESA EDILE"}));
    }
};

// No widget is created, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestVotazioneCollettiva)
#include "tst_votazionecollettiva.moc"
