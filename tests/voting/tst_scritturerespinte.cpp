#include "VotazioneProva.h"

#include "voting/ConteggioVoti.h"
#include "voting/ModificaVerbale.h"
#include "voting/RisultatoPunto.h"
#include "voting/ScritturaVerbale.h"
#include "voting/VotazioneNominativa.h"

#include <QtTest>

using namespace VotazioneProva;

namespace {

// The writes the voting units make on the current row of one of the window's recordsets.
enum class Scrittura { Voto, Scelta, RisultatoSulPunto, Verifica, VerbaleModificato, VerbaleScritto };

bool suPunti(Scrittura s)
{
    return s != Scrittura::Voto && s != Scrittura::Scelta;
}

// Runs the write on the recordset; true when it says the row was stored.
bool scrivi(Scrittura s, Archivio &archivio, Recordset &rs, AppError *errore)
{
    switch (s) {
    case Scrittura::Voto:
        return ConteggioVoti::registraVoto(rs, ConteggioVoti::Voto::Approva, errore);
    case Scrittura::Scelta:
        return VotazioneNominativa::registraScelta(rs, QStringLiteral("impresa gamma"), errore);
    case Scrittura::RisultatoSulPunto: {
        ConteggioVoti::RisultatoVoto r;
        r.approvano = {401.25, 4};
        r.astenuti = {200.25, 1};
        return RisultatoPunto::memorizza(rs, RisultatoPunto::Occasione::Voto, r, errore);
    }
    case Scrittura::Verifica:
        return ConteggioVoti::VerificaVoti(*archivio.db, &rs, {Condominio, Assemblea, {}}, RisultatoPunto::Occasione::Voto, errore)
               && !*errore;
    case Scrittura::VerbaleModificato: {
        ModificaVerbale modifica;
        return modifica.scrivi(Punto, QStringLiteral("VERBALE CORRETTO")) && modifica.salva(rs, errore);
    }
    case Scrittura::VerbaleScritto: {
        ScritturaVerbale::Richiesta richiesta;
        richiesta.idCondominio = Condominio;
        richiesta.idAssemblea = Assemblea;
        richiesta.dati.testoCondominio = QStringLiteral("5    | CONDOMINIO AURORA");
        richiesta.dati.dataAssemblea = DataAssemblea;
        richiesta.dati.adesso = QDateTime(QDate(2024, 3, 15), QTime(18, 0));
        richiesta.dati.testoPunto = QStringLiteral("APPROVAZIONE BILANCIO");
        richiesta.dati.premessa = QStringLiteral("Letta la relazione");
        return ScritturaVerbale::esegui(*archivio.db, rs, richiesta, errore).has_value();
    }
    }
    return false;
}

// The values of a recordset's current row, column by column.
QVariantList riga(const Recordset &rs)
{
    QVariantList valori;
    for (int c = 0; c < rs.fieldCount(); ++c)
        valori << rs.value(c);
    return valori;
}

} // namespace

Q_DECLARE_METATYPE(Scrittura)

class TestScrittureRespinte : public QObject
{
    Q_OBJECT

private slots:
    void rigaLasciataComeMemorizzata_data()
    {
        QTest::addColumn<Scrittura>("scrittura");
        QTest::newRow("owner's vote") << Scrittura::Voto;
        QTest::newRow("choice by candidate") << Scrittura::Scelta;
        QTest::newRow("result on the point") << Scrittura::RisultatoSulPunto;
        QTest::newRow("recount of the point") << Scrittura::Verifica;
        QTest::newRow("edited minutes") << Scrittura::VerbaleModificato;
        QTest::newRow("written minutes") << Scrittura::VerbaleScritto;
    }

    // The database refuses the write: the failure is reported and the recordset shows the
    // stored row again, with nothing pending that a later move could write behind the user.
    void rigaLasciataComeMemorizzata()
    {
        QFETCH(Scrittura, scrittura);
        Archivio archivio;
        std::unique_ptr<Recordset> rs = suPunti(scrittura) ? archivio.punti() : archivio.anagrafica();
        if (!suPunti(scrittura))
            QVERIFY(rs->find(QStringLiteral("ID"), Recordset::Match::Equals, 3)); // abstaining, IMPRESA BETA
        const QVariantList memorizzata = riga(*rs);
        if (suPunti(scrittura))
            archivio.esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON OrdineGiorno BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
        else
            archivio.esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON ANAGRAFICA BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));

        AppError errore;
        QVERIFY(!scrivi(scrittura, archivio, *rs, &errore));
        QVERIFY2(errore.description.contains(QStringLiteral("rifiutato")), qPrintable(errore.description));
        QVERIFY(!rs->isEditing());
        QCOMPARE(riga(*rs), memorizzata);

        // Once the database takes writes again, leaving the row and coming back writes nothing.
        archivio.esegui(QStringLiteral("DROP TRIGGER rifiuta"));
        QVERIFY(rs->moveNext());
        QVERIFY(rs->movePrevious());
        QVERIFY(rs->requery());
        QVERIFY(rs->find(QStringLiteral("ID"), Recordset::Match::Equals, memorizzata.at(rs->fieldIndex(QStringLiteral("ID")))));
        QCOMPARE(riga(*rs), memorizzata);
    }
};

QTEST_GUILESS_MAIN(TestScrittureRespinte)
#include "tst_scritturerespinte.moc"
