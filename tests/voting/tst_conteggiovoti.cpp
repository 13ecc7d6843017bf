/*
 * Checks how votes are counted: three sums of thousandths (approving, opposing, abstaining) decide
 * the outcome and its text, contaVoti reads those sums for the whole condominium or one building,
 * and VerificaVoti recounts and stores the sums on the current point of the agenda. The rules are
 * tested on RisultatoVoto values alone, with no database. The counting and storing tests each
 * build an Archivio and read the rows back with plain queries. Other tests cover how an owner's
 * vote flags are set or withdrawn, and how sums are turned into the text the window shows.
 */
#include "VotazioneProva.h"

#include "voting/ConteggioVoti.h"
#include "voting/RisultatoPunto.h"

#include <QtTest>

using namespace VotazioneProva;
using ConteggioVoti::Esito;

namespace {

// How a recount meets the point it stores on.
enum class Verifica { Memorizzata, SenzaPunto, PassoMuto };

} // namespace

// Registering the result enum and the local Verifica as metatypes lets them be data-table columns
// that QFETCH reads back.
Q_DECLARE_METATYPE(ConteggioVoti::Esito)
Q_DECLARE_METATYPE(Verifica)

class TestConteggioVoti : public QObject
{
    Q_OBJECT

private slots:
    // The rows show that approvato() needs the approving sum strictly above opposing plus
    // abstaining: 601 against 399 approves, while 500 against 250 + 250 does not. esito() only
    // picks the single largest sum, and gives Nessuno on a tie for the largest or when all three
    // are zero. The text follows esito, not approvato, so 400/350/250 reads APPROVA though it is
    // not approved.
    void regole_data()
    {
        QTest::addColumn<double>("approvano");
        QTest::addColumn<double>("nonApprovano");
        QTest::addColumn<double>("astenuti");
        QTest::addColumn<bool>("approvato");
        QTest::addColumn<Esito>("esito");
        QTest::addColumn<QString>("testo");
        const QString si = QStringLiteral("L'ASSEMBLEA APPROVA");
        const QString no = QStringLiteral("L'ASSEMBLEA NON APPROVA");
        QTest::newRow("nobody voted") << 0.0 << 0.0 << 0.0 << false << Esito::Nessuno << no;
        QTest::newRow("only abstentions") << 0.0 << 0.0 << 120.0 << false << Esito::Astenuti << no;
        QTest::newRow("approving above each, not above both") << 400.0 << 350.0 << 250.0 << false << Esito::Approvano << si;
        QTest::newRow("40 30 30") << 40.0 << 30.0 << 30.0 << false << Esito::Approvano << si;
        QTest::newRow("clear majority") << 601.0 << 399.0 << 0.0 << true << Esito::Approvano << si;
        QTest::newRow("approving equal to opposing") << 300.0 << 300.0 << 100.0 << false << Esito::Nessuno << no;
        QTest::newRow("approving equal to abstaining") << 300.0 << 100.0 << 300.0 << false << Esito::Nessuno << no;
        QTest::newRow("opposing largest") << 100.0 << 500.0 << 200.0 << false << Esito::NonApprovano << no;
        // A tie between the two largest sums gives Nessuno even when neither of them is the
        // approving one.
        QTest::newRow("opposing and abstaining share the largest") << 100.0 << 300.0 << 300.0 << false << Esito::Nessuno << no;
        QTest::newRow("approving just above both together") << 500.5 << 250.25 << 250.0 << true << Esito::Approvano << si;
        QTest::newRow("equal to both together") << 500.0 << 250.0 << 250.0 << false << Esito::Approvano << si;
        // Sums of decimals: 0,1 + 0,2 against 0,3 is a tie, not a majority of a rounding error.
        QTest::newRow("decimal sums tie") << 0.1 + 0.2 << 0.3 << 0.0 << false << Esito::Nessuno << no;
        // The two sides are equal (66.7 against 33.3 + 33.4), so the point is not approved, yet
        // approving is still the largest single sum and the text reads APPROVA.
        QTest::newRow("decimal sums equal to both") << 33.3 + 33.4 << 33.3 << 33.4 << false << Esito::Approvano << si;
    }

    void regole()
    {
        QFETCH(double, approvano);
        QFETCH(double, nonApprovano);
        QFETCH(double, astenuti);
        QFETCH(bool, approvato);
        QFETCH(Esito, esito);
        QFETCH(QString, testo);
        // Only the millesimi of the three sums are set; their counts keep their defaults, which
        // the rules do not read.
        ConteggioVoti::RisultatoVoto r;
        r.approvano.millesimi = approvano;
        r.nonApprovano.millesimi = nonApprovano;
        r.astenuti.millesimi = astenuti;
        QCOMPARE(r.approvato(), approvato);
        QCOMPARE(r.esito(), esito);
        QCOMPARE(ConteggioVoti::testoRisultato(r), testo);
    }

    void conteggio_data()
    {
        QTest::addColumn<QString>("palazzina"); // empty: the whole condominium
        QTest::addColumn<QString>("approvano");
        QTest::addColumn<int>("contoApprovano");
        QTest::addColumn<QString>("astenuti");
        QTest::addColumn<int>("contoAstenuti");
        // The absent approving unit 5 and the other condominium's unit 8 never count.
        QTest::newRow("whole condominium") << "" << "401,25" << 4 << "200,25" << 1;
        QTest::newRow("building A") << "A" << "400,75" << 3 << "0" << 0;
        QTest::newRow("building B") << "B" << "0,5" << 1 << "200,25" << 1;
        QTest::newRow("building without units") << "Z" << "0" << 0 << "0" << 0;
        // A building name holding a quote matches no unit and gives zero sums, not a failed count.
        QTest::newRow("building with a quote") << "A' O" << "0" << 0 << "0" << 0;
    }

    void conteggio()
    {
        QFETCH(QString, palazzina);
        QFETCH(QString, approvano);
        QFETCH(int, contoApprovano);
        QFETCH(QString, astenuti);
        QFETCH(int, contoAstenuti);
        Archivio archivio;
        AppError errore;
        // An empty building column becomes nullopt, which counts the whole condominium; any other
        // text is passed as a filter, even one that no unit has.
        const auto r = ConteggioVoti::contaVoti(*archivio.db, Condominio,
                                                palazzina.isEmpty() ? std::nullopt : std::optional<QString>(palazzina), &errore);
        // On failure the error's description becomes the test's message.
        QVERIFY2(r, qPrintable(errore.description));
        QCOMPARE(ConteggioAstanze::testoNumero(r->approvano.millesimi), approvano);
        QCOMPARE(r->approvano.conto, contoApprovano);
        // No unit in the archive opposes, so the opposing sum and count stay zero in every row.
        QCOMPARE(ConteggioAstanze::testoNumero(r->nonApprovano.millesimi), QStringLiteral("0"));
        QCOMPARE(r->nonApprovano.conto, 0);
        QCOMPARE(ConteggioAstanze::testoNumero(r->astenuti.millesimi), astenuti);
        QCOMPARE(r->astenuti.conto, contoAstenuti);
    }

    void presenteERappresentatoContaUnaVolta()
    {
        // A unit both present and represented, and an approving unit whose thousandths are Null.
        Archivio archivio;
        // Unit 1, already present, is also marked as represented; it must still be counted once.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1 WHERE ID = 1"));
        // Unit 7 approves with Null thousandths: the count rises from 4 to 5 while the sum stays
        // 401,25, so a Null adds nothing to the total.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 7"));
        const auto r = ConteggioVoti::contaVoti(*archivio.db, Condominio, std::nullopt);
        QVERIFY(r);
        QCOMPARE(r->approvano.conto, 5);
        QCOMPARE(ConteggioAstanze::testoNumero(r->approvano.millesimi), QStringLiteral("401,25"));
    }

    void nessunPresente()
    {
        Archivio archivio;
        // With nobody present or represented, no unit's vote is counted.
        archivio.esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0"));
        auto punti = archivio.punti();
        const auto r = ConteggioVoti::VerificaVoti(*archivio.db, punti.get(), {Condominio, Assemblea, {}}, RisultatoPunto::Occasione::Voto);
        QVERIFY(r);
        QCOMPARE(r->voto.esito(), Esito::Nessuno);
        for (const auto &s : {r->voto.approvano, r->voto.nonApprovano, r->voto.astenuti}) {
            QCOMPARE(ConteggioAstanze::testoNumero(s.millesimi), QStringLiteral("0"));
            QCOMPARE(s.conto, 0);
        }
        // A zero count gives an empty hint rather than one reading "n. 0".
        QCOMPARE(ConteggioVoti::suggerimento(ConteggioVoti::Voto::Approva, 0), QString());
        const QueryResult punto = archivio.db->query(QStringLiteral("SELECT approvano, NonApprovano, Astenuti, Approvato FROM OrdineGiorno WHERE Id = 21"));
        // Even an all-zero result is written on point 21, as zeros and Approvato 0, rather than
        // left Null.
        QCOMPARE(punto.rows.first(), (QVariantList{0.0, 0.0, 0.0, qlonglong(0)}));
    }

    void risultatoSulPunto()
    {
        // Stored with what the point's row holds pending (the unanimity box); point 22 untouched.
        Archivio archivio;
        auto punti = archivio.punti();
        // Unanimita is set on the point's recordset but not stored; the recount's write must carry
        // it along with the sums.
        QVERIFY(punti->setValue(QStringLiteral("Unanimita"), true));
        AppError errore;
        const auto r = ConteggioVoti::VerificaVoti(*archivio.db, punti.get(), {Condominio, Assemblea, {}}, RisultatoPunto::Occasione::Voto, &errore);
        QVERIFY2(r && !errore, qPrintable(errore.description));
        const QueryResult punto = archivio.db->query(
            QStringLiteral("SELECT approvano, NonApprovano, Astenuti, Approvato, Unanimita FROM OrdineGiorno WHERE Id = 21"));
        // 401,25 approving is above 0 + 200,25, so Approvato is 1.
        QCOMPARE(punto.rows.first(), (QVariantList{401.25, 0.0, 200.25, qlonglong(1), qlonglong(1)}));
        QVERIFY(archivio.valore(QStringLiteral("SELECT approvano FROM OrdineGiorno WHERE Id = 22")).isNull());
    }

    void senzaPuntoNienteMemorizzato()
    {
        Archivio archivio;
        // With no points at all there is no current row: the sums still come back and no error is
        // set.
        archivio.esegui(QStringLiteral("DELETE FROM OrdineGiorno"));
        auto punti = archivio.punti();
        AppError errore;
        const auto r = ConteggioVoti::VerificaVoti(*archivio.db, punti.get(), {Condominio, Assemblea, {}}, RisultatoPunto::Occasione::Voto, &errore);
        QVERIFY(r);
        QVERIFY(!errore);
        QCOMPARE(r->voto.approvano.conto, 4);
    }

    void memorizzazioneFallitaRestituisceLeSomme()
    {
        Archivio archivio;
        auto punti = archivio.punti();
        // The row is deleted under the already open recordset, so the write finds nothing. The
        // error is RecordNotFound, yet the counted sums are still returned.
        archivio.esegui(QStringLiteral("DELETE FROM OrdineGiorno WHERE Id = 21")); // gone under the window
        AppError errore;
        const auto r = ConteggioVoti::VerificaVoti(*archivio.db, punti.get(), {Condominio, Assemblea, {}}, RisultatoPunto::Occasione::Voto, &errore);
        QVERIFY(r);
        QCOMPARE(errore.number, ErrorNumber::RecordNotFound);
        QCOMPARE(r->voto.approvano.conto, 4);
    }

    void erroreDellaVerifica_data()
    {
        // A stale error is in *error before each recount: the window reads "*error set" as
        // "the sums did not reach the point".
        QTest::addColumn<Verifica>("verifica");
        QTest::addColumn<int>("errore");
        QTest::newRow("stored") << Verifica::Memorizzata << 0;
        QTest::newRow("no current point") << Verifica::SenzaPunto << 0;
        QTest::newRow("a step before the write refuses without a reason") << Verifica::PassoMuto << ErrorNumber::SqlFailed;
    }

    void erroreDellaVerifica()
    {
        QFETCH(Verifica, verifica);
        QFETCH(int, errore);
        Archivio archivio;
        auto punti = archivio.punti();
        if (verifica == Verifica::SenzaPunto) {
            // Moving past the last row leaves the recordset with no current point, and this must
            // count as nothing to store, not as a failure.
            QVERIFY(punti->moveLast());
            QVERIFY(punti->moveNext());
        }
        QObject passo;
        if (verifica == Verifica::PassoMuto)
            punti->addFlushStep(&passo, [](AppError *) { return false; });
        // The error starts out stale (DatabaseBusy). In the stored case and the no-point case it
        // must come back cleared to 0.
        AppError ottenuto{ErrorNumber::DatabaseBusy, QStringLiteral("precedente")};
        const auto r = ConteggioVoti::VerificaVoti(*archivio.db, punti.get(), {Condominio, Assemblea, {}}, RisultatoPunto::Occasione::Voto, &ottenuto);
        QVERIFY(r);
        QCOMPARE(r->voto.approvano.conto, 4);
        QCOMPARE(ottenuto.number, errore);
        // Whatever the outcome, the recordset is not left in edit mode.
        QVERIFY(!punti->isEditing());
        const QVariant memorizzato = archivio.valore(QStringLiteral("SELECT approvano FROM OrdineGiorno WHERE Id = 21"));
        // Only a successful store puts 401.25 on point 21; otherwise the column stays Null.
        QCOMPARE(memorizzato, verifica == Verifica::Memorizzata ? QVariant(401.25) : QVariant());
    }

    // Unit 3 abstains before each row. Registering a vote sets its flag and clears the other two.
    // Withdrawing a vote the unit did not cast leaves the abstention in place, and withdrawing the
    // abstention clears all three flags.
    void votoDelCondomino_data()
    {
        QTest::addColumn<int>("voto");
        QTest::addColumn<bool>("ritirato"); // unticked rather than ticked
        QTest::addColumn<QVariantList>("flag");
        const QVariant si = qlonglong(1), no = qlonglong(0);
        QTest::newRow("SI") << int(ConteggioVoti::Voto::Approva) << false << QVariantList{si, no, no};
        QTest::newRow("NO") << int(ConteggioVoti::Voto::NonApprova) << false << QVariantList{no, si, no};
        QTest::newRow("NI") << int(ConteggioVoti::Voto::Astenuto) << false << QVariantList{no, no, si};
        QTest::newRow("SI unticked: the abstention stands") << int(ConteggioVoti::Voto::Approva) << true << QVariantList{no, no, si};
        QTest::newRow("NI unticked") << int(ConteggioVoti::Voto::Astenuto) << true << QVariantList{no, no, no};
    }

    void votoDelCondomino()
    {
        QFETCH(int, voto);
        QFETCH(bool, ritirato);
        QFETCH(QVariantList, flag);
        Archivio archivio;
        auto anagrafica = archivio.anagrafica();
        // find puts the recordset on unit 3, the row that registraVoto and ritiraVoto write.
        QVERIFY(anagrafica->find(QStringLiteral("ID"), Recordset::Match::Equals, 3)); // abstaining before
        QVERIFY(ritirato ? ConteggioVoti::ritiraVoto(*anagrafica, ConteggioVoti::Voto(voto))
                         : ConteggioVoti::registraVoto(*anagrafica, ConteggioVoti::Voto(voto)));
        QCOMPARE(archivio.db->query(QStringLiteral("SELECT Approva, NonApprova, Astenuto FROM ANAGRAFICA WHERE ID = 3")).rows.first(), flag);
    }

    // Thousandths as the import and the owner's box read them (texts with a point), summed
    // three at a time as the database sums them: the vote's boxes and the attendance's boxes
    // show the sum the user would write by hand, and the vote compares those same values.
    void millesimiComeDigitati_data()
    {
        QTest::addColumn<QStringList>("digitati");
        QTest::addColumn<QString>("somma");
        const auto riga = [](const char *nome, QStringList digitati, const char *somma) {
            QTest::newRow(nome) << digitati << QString::fromLatin1(somma);
        };
        riga("no decimals", {"300", "223", "477"}, "1000");
        riga("one decimal", {"33.3", "33.3", "33.4"}, "100");
        riga("two decimals", {"33.33", "33.33", "33.34"}, "100");
        // Sums are shown with a comma and no trailing zeros: 0.1 + 0.2 + 0.003 reads "0,303", and
        // 33.3 + 33.3 + 33.4 reads "100".
        riga("three decimals", {"0.1", "0.2", "0.003"}, "0,303");
        riga("four decimals", {"125.1234", "0.0001", "74.8765"}, "200");
        riga("five decimals", {"333.33333", "333.33333", "333.33334"}, "1000");
        riga("six decimals", {"333.333333", "333.333333", "0.000001"}, "666,666667");
        riga("six decimals, tiny", {"0.000001", "0.000002", "0"}, "0,000003");
        riga("large with decimals", {"999999.5", "0.25", "0.25"}, "1000000");
        riga("seven decimals", {"33.3333333", "33.3333333", "0"}, "66,6666666");
        // Sums of nine-figure values keep their single decimal digit: "2475593777,6".
        riga("nine figures and a decimal", {"829372847.5", "753762648.4", "892458281.7"}, "2475593777,6");
    }

    void millesimiComeDigitati()
    {
        QFETCH(QStringList, digitati);
        QFETCH(QString, somma);
        double valore = 0;
        for (const QString &t : digitati)
            valore += t.toDouble();
        QCOMPARE(ConteggioAstanze::testoNumero(valore), somma);
        // Rounding with arrotonda must leave the shown text unchanged.
        QCOMPARE(ConteggioAstanze::testoNumero(ConteggioAstanze::arrotonda(valore)), somma);
        // The same sum written out by hand ties with it: no rounding noise makes a majority.
        const double uguale = QString(somma).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        // The sum against its hand-written equal, with nothing abstaining, must tie; rounding
        // noise between them must not make either side the largest.
        QCOMPARE(ConteggioVoti::esito(valore, uguale, 0), Esito::Nessuno);
    }

    void testi()
    {
        QCOMPARE(ConteggioAstanze::testoNumero(523.5), QStringLiteral("523,5"));
        QCOMPARE(ConteggioAstanze::testoNumero(1234.5), QStringLiteral("1234,5"));
        QCOMPARE(ConteggioAstanze::testoNumero(33.3 + 33.3 + 33.4), QStringLiteral("100"));
        // The labels are padded so that "n." starts at the same column in all three hints; only
        // the count changes between calls.
        QCOMPARE(ConteggioVoti::suggerimento(ConteggioVoti::Voto::Approva, 12), QStringLiteral(" Approvano      n. 12 per Millesimi "));
        QCOMPARE(ConteggioVoti::suggerimento(ConteggioVoti::Voto::NonApprova, 1), QStringLiteral(" NON Approvano  n. 1 per Millesimi "));
        QCOMPARE(ConteggioVoti::suggerimento(ConteggioVoti::Voto::Astenuto, 3), QStringLiteral(" ASTENUTI       n. 3 per Millesimi "));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, as none of them opens a window.
QTEST_GUILESS_MAIN(TestConteggioVoti)
#include "tst_conteggiovoti.moc"
