/*
 * Checks that each archive read used by voting reports its outcome in the same way. With the
 * database open, the read gives a value and clears the error it was handed; with the database
 * closed, it gives none and sets DatabaseNotOpen. leggi maps each Lettura to one read on the
 * fixture's condominium, and esito_data makes an open row and a closed row for every read.
 */
#include "VotazioneProva.h"

#include "voting/ConteggioVoti.h"
#include "voting/RipristinoVotazione.h"
#include "voting/ScritturaVerbale.h"
#include "voting/VotazioneNominativa.h"

#include <QtTest>

using namespace VotazioneProva;

namespace {

// The voting units' reads of the owners of a condominium.
enum class Lettura { Voti, Candidati, Conteggio, NomiScelti, UnitaPresenti, Graduatoria, Istantanea };

// Runs the read; true when it gave a value.
bool leggi(Lettura l, Connection &db, AppError *errore)
{
    // Every enumerator has a case, so the final return is reached only by a value outside the
    // enum.
    switch (l) {
    // std::nullopt goes as contaVoti's third argument; only whether a value came back matters
    // here.
    case Lettura::Voti: return ConteggioVoti::contaVoti(db, Condominio, std::nullopt, errore).has_value();
    case Lettura::Candidati: return VotazioneNominativa::candidati(db, Condominio, errore).has_value();
    case Lettura::Conteggio: return VotazioneNominativa::conteggio(db, Condominio, errore).has_value();
    case Lettura::NomiScelti: return VotazioneNominativa::nomiScelti(db, Condominio, errore).has_value();
    case Lettura::UnitaPresenti: return ScritturaVerbale::unitaPresenti(db, Condominio, errore).has_value();
    case Lettura::Graduatoria: return ScritturaVerbale::graduatoria(db, Condominio, errore).has_value();
    case Lettura::Istantanea: return RipristinoVotazione::righeIstantanea(db, Condominio, errore).has_value();
    }
    return false;
}

} // namespace

// Registers Lettura with the meta-type system so it can be a data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Lettura)

class TestLettureArchivio : public QObject
{
    Q_OBJECT

private slots:
    void esito_data()
    {
        QTest::addColumn<Lettura>("lettura");
        QTest::addColumn<bool>("chiuso");
        const QVector<QPair<const char *, Lettura>> letture{
            {"vote sums", Lettura::Voti},           {"candidates", Lettura::Candidati},
            {"candidate list", Lettura::Conteggio}, {"chosen names", Lettura::NomiScelti},
            {"present units", Lettura::UnitaPresenti}, {"minutes' ranking", Lettura::Graduatoria},
            {"restore snapshot", Lettura::Istantanea},
        };
        // addRow builds the row name from each read's label, giving two rows per read.
        for (const auto &[nome, lettura] : letture) {
            QTest::addRow("%s, database open", nome) << lettura << false;
            QTest::addRow("%s, database closed", nome) << lettura << true;
        }
    }

    // A read that fails gives no value and says why; one that succeeds clears what *error held.
    void esito()
    {
        QFETCH(Lettura, lettura);
        QFETCH(bool, chiuso);
        Archivio archivio;
        // Closing the fixture's connection before the read makes every read fail in the same way.
        if (chiuso)
            archivio.db->close();
        // The error starts non-zero, so a success must clear it and a failure must replace
        // SqlFailed with DatabaseNotOpen.
        AppError errore{ErrorNumber::SqlFailed, QStringLiteral("precedente")};
        QCOMPARE(leggi(lettura, *archivio.db, &errore), !chiuso);
        QCOMPARE(errore.number, chiuso ? ErrorNumber::DatabaseNotOpen : 0);
    }
};

QTEST_GUILESS_MAIN(TestLettureArchivio)
#include "tst_letturearchivio.moc"
