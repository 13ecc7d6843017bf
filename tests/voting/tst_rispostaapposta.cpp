// The voting window's questions that guard what is stored, answered only on purpose: the
// question over the point's stored minutes, a vote's guard on a point with stored minutes and
// the busy question of a vote on a held file take no letter typed without Alt and no key typed
// in the moment after they show (keys from the keyboard, as the window system delivers them):
// nothing is answered, nothing stored, and the click given then answers.

#include "PostazioneProva.h"
#include "VotoProva.h"

#include "support/FileOccupatoProva.h"
#include "support/TastiSulBox.h"

#include "recordform/DomandaSistema.h"

#include "platform/app/ItalianLocale.h"

#include <sqlite3.h>

using namespace VotoProva;
using TastiSulBox::Gesto;

namespace {
enum class Quesito {
    Verbale,  // "Salva e Stampa Votazione" over stored minutes
    Voto,     // a tick of SI on a point with stored minutes
    Occupato, // a tick of SI while another workstation holds the file
};
} // namespace
Q_DECLARE_METATYPE(Quesito)

class TestRispostaApposta : public ProvaFinestraVoto
{
    Q_OBJECT

    QString verbaleDel21() { return m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 21")).toString(); }

    // The file as the question found it: the point's minutes and result, every unit.
    struct Stato
    {
        QString verbale;
        QString punto;
        QStringList unita;
        bool operator==(const Stato &) const = default;
    };
    Stato stato() { return {verbaleDel21(), risultato(*m_amb, 21), unita(*m_amb)}; }

    // The row's question brought up on the real box, the gestures done on it; if it is still up,
    // the answer clicked (after the other workstation lets the file go, for the busy question).
    // What the box met and did comes back.
    struct Visto
    {
        QString titolo;
        QString testo;
        bool risposto = false;
        QStringList altri;
    };
    Visto chiedi(Quesito domanda, const QList<Gesto> &gesti, const QString &clic)
    {
        // The point's stored minutes (the busy question's point has none, for it to come alone).
        if (domanda != Quesito::Occupato)
            verbaleDi(m_amb->db(), {{1}, {2, 3, 4}, {}});
        apri();
        scheda(1);
        std::unique_ptr<Connection> altra;
        if (domanda == Quesito::Verbale)
            clicca(QStringLiteral("Command1"));
        if (domanda != Quesito::Verbale)
            vaiA(2); // unit 2: a NO in the stored minutes
        m_stato = stato();
        if (domanda == Quesito::Occupato) {
            altra = altraPostazione(*m_amb);
            if (!altra->exec(QStringLiteral("BEGIN EXCLUSIVE")))
                qFatal("the other workstation could not hold the file");
            sqlite3_busy_timeout(m_amb->db().handle(), 200);
        }
        DomandaSistema::impostaRisponditore({});
        TastiSulBox::Osservatore osservatore(gesti, [&](QDialog &box) {
            if (altra)
                altra->rollback();
            TastiSulBox::clicSu(clic)(box);
        });
        clicca(domanda == Quesito::Verbale ? QStringLiteral("Command5") : QStringLiteral("check1"));
        osservatore.attendiIGesti();
        // Any question after is declined.
        DomandaSistema::impostaRisponditore([](const QString &, const QString &) { return QMessageBox::No; });
        altra.reset();
        sqlite3_busy_timeout(m_amb->db().handle(), Connection::busyTimeout());
        return {osservatore.titolo, osservatore.testo, osservatore.risposto, osservatore.altri};
    }

    Stato m_stato; // the file before the question

private slots:
    // The program's own translation of Qt's texts: the system box's buttons are "&Sì" and "&No".
    void initTestCase() { ItalianLocale::install(*qApp); }
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    void nessunaRisposta_data()
    {
        using namespace TastiSulBox;
        using namespace TastiInAnticipo;
        QTest::addColumn<Quesito>("domanda");
        QTest::addColumn<QList<Gesto>>("gesti");
        const struct { const char *nome; Quesito domanda; } domande[] = {
            {"the stored minutes' question", Quesito::Verbale},
            {"a vote's guard", Quesito::Voto},
            {"the busy question", Quesito::Occupato},
        };
        // The "s" of a name typed on as into a box; Return meant for what came before.
        const struct { const char *nome; QList<Gesto> gesti; } tasti[] = {
            {"a letter once read", {tasto(dopoIlPrimoMomento(), lettera('s'))}},
            {"a letter at once", {tasto(nelPrimoMomento(20), lettera('s'))}},
            {"Return a moment after", {tasto(nelPrimoMomento(), invio())}},
            // Held down while the machine is busy: each repeat a release and a press of Return.
            {"Return held from the moment, repeated under load", tenutoSottoCarico(invio(), nelPrimoMomento(200), 850)},
        };
        for (const auto &d : domande)
            for (const auto &t : tasti)
                QTest::addRow("%s, %s", d.nome, t.nome) << d.domanda << t.gesti;
    }

    // The question is still up after the keys, nothing is stored, and No (Annulla) clicked then
    // keeps the file as it was.
    void nessunaRisposta()
    {
        QFETCH(Quesito, domanda);
        QFETCH(QList<Gesto>, gesti);
        const Visto visto = chiedi(domanda, gesti, domanda == Quesito::Occupato ? QStringLiteral("Annulla") : QStringLiteral("No"));
        switch (domanda) {
        case Quesito::Verbale:
            QCOMPARE(visto.titolo, QStringLiteral("Verbale già memorizzato"));
            QVERIFY2(visto.testo.contains(QStringLiteral("scriverne di nuovo il verbale")), qPrintable(visto.testo));
            break;
        case Quesito::Voto:
            QCOMPARE(visto.titolo, QStringLiteral("Verbale già memorizzato"));
            QVERIFY2(visto.testo.contains(QStringLiteral("il nuovo voto sostituisce subito")), qPrintable(visto.testo));
            break;
        case Quesito::Occupato:
            QCOMPARE(visto.titolo, QStringLiteral("Database in uso"));
            break;
        }
        QVERIFY(!visto.risposto);
        QCOMPARE(visto.altri, QStringList());
        QVERIFY(stato() == m_stato);
    }

    void rispostaVoluta_data()
    {
        using namespace TastiSulBox;
        using namespace TastiInAnticipo;
        QTest::addColumn<QList<Gesto>>("gesti");
        QTest::addColumn<bool>("registrato"); // the vote stored: Sì given
        QTest::newRow("Alt+S once read") << QList<Gesto>{tasto(dopoIlPrimoMomento(), lettera('s'), Qt::AltModifier)} << true;
        // Through the shortcut map, as real keys come: the Return typed on reaches nothing.
        QTest::newRow("Alt+S, then Return 50 ms after")
            << QList<Gesto>{dalSistema(dopoIlPrimoMomento(), lettera('s'), Qt::AltModifier),
                            dalSistema(dopoIlPrimoMomento(200), invio())}
            << true;
        // The blank typed on reaches neither the box nor the vote's tick behind it.
        QTest::newRow("Alt+S, then the blank 50 ms after")
            << QList<Gesto>{altCon(dopoIlPrimoMomento(), 's'), allaTastiera(dopoIlPrimoMomento(200), spazio())} << true;
        QTest::newRow("Sì clicked at once") << QList<Gesto>{clic(nelPrimoMomento(20), QStringLiteral("Sì"))} << true;
        QTest::newRow("Return once read: the default, No")
            << QList<Gesto>{tasto(dopoIlPrimoMomento(), invio())} << false;
        QTest::newRow("Esc once read") << QList<Gesto>{tasto(dopoIlPrimoMomento(), esc())} << false;
    }

    // A vote's guard (No the default) answered on purpose: Sì stores the SI, No keeps the file.
    void rispostaVoluta()
    {
        QFETCH(QList<Gesto>, gesti);
        QFETCH(bool, registrato);
        const Visto visto = chiedi(Quesito::Voto, gesti, QStringLiteral("No"));
        QVERIFY(visto.risposto);
        QCOMPARE(visto.altri, QStringList());
        if (registrato)
            QCOMPARE(m_amb->voto(2).mid(0, 3), v({1, 0, 0}));
        else
            QVERIFY(stato() == m_stato);
    }
};

QTEST_MAIN(TestRispostaApposta)
#include "tst_rispostaapposta.moc"
