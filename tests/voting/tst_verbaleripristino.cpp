// F6 of the voting window on the point's minutes: it stores the result the minutes print and
// says when the restored votes count otherwise, or refuses minutes whose totals do not read;
// on a point without minutes it says so at once.

#include "PostazioneProva.h"
#include "VotoProva.h"

#include "platform/files/ProgramFolder.h"

using namespace VotoProva;

class TestVerbaleRipristino : public ProvaFinestraVoto
{
    Q_OBJECT

    // The window on the fixture, its condominium chosen with the chooser's text given.
    void apriCon(const QString &testoScelta)
    {
        ContestoAppello contesto = AmbienteVoto::contesto();
        contesto.testoScelta = testoScelta;
        m_finestra = std::make_unique<FrmAstanze>(contesto);
        m_finestra->show();
        QApplication::setActiveWindow(m_finestra.get());
        QVERIFY(QTest::qWaitForWindowActive(m_finestra.get()));
    }

    void ripristina()
    {
        m_amb->risposteSistema = {QMessageBox::Yes};
        premi(Qt::Key_F6);
    }

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    void risultatoStampato_data()
    {
        QTest::addColumn<ScritturaVerbale::Tipo>("tipo");
        QTest::addColumn<QVariant>("filtro");     // the building filter as typed when the minutes were written
        QTest::addColumn<QString>("dopo");        // run on the archive after the minutes
        QTest::addColumn<QString>("da");          // the stored minutes edited: the first of it ...
        QTest::addColumn<QString>("a");           // ... becomes this
        QTest::addColumn<QString>("condominio");  // the condominium's name at the restore
        QTest::addColumn<QString>("punto");       // point 21 after F6; empty: as before F6
        QTest::addColumn<QString>("contati");     // the restored votes' sums the notice gives; empty: no notice
        QTest::addColumn<bool>("rifiutato");
        // Units 1 (300, yes), 2 (200, no), 3 (250, abstained) of building A; 4 (250, yes) of B.
        const QString villa = QStringLiteral("VILLA");
        const QString nessuno;
        const QString diA = QStringLiteral("300/200/250/0/0");
        QTest::newRow("filter typed a") << ScritturaVerbale::Tipo::SiNo << QVariant("a") << nessuno << nessuno << nessuno
                                        << villa << diA << nessuno << false;
        QTest::newRow("a unit moved to another building since")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A") << QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = 'B' WHERE ID = 3")
            << nessuno << nessuno << villa << diA
            << QStringLiteral("approvano 300 millesimi (1), non approvano 200 millesimi (1), astenuti 0 millesimi (0)") << false;
        QTest::newRow("the building renamed since")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A")
            << QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = 'A1' WHERE Palazzina = 'A'") << nessuno << nessuno << villa << diA
            << QStringLiteral("approvano 0 millesimi (0), non approvano 0 millesimi (0), astenuti 0 millesimi (0)") << false;
        QTest::newRow("two buildings swapped names since")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A")
            << QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = CASE Palazzina WHEN 'A' THEN 'B' ELSE 'A' END "
                              "WHERE IdCondominio = 7")
            << nessuno << nessuno << villa << diA
            << QStringLiteral("approvano 250 millesimi (1), non approvano 0 millesimi (0), astenuti 0 millesimi (0)") << false;
        QTest::newRow("a blank added at the end of the heading")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A") << nessuno << QStringLiteral(" Palazzina A\r\n")
            << QStringLiteral(" Palazzina A \r\n") << villa << diA << nessuno << false;
        QTest::newRow("an empty line added above the heading")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A") << nessuno << QStringLiteral("\r\n") << QStringLiteral("\r\n\r\n")
            << villa << diA << nessuno << false;
        QTest::newRow("the condominium's name ending with Palazzina B")
            << ScritturaVerbale::Tipo::SiNo << QVariant() << nessuno << QStringLiteral(" VILLA\r\n")
            << QStringLiteral(" VILLA Palazzina B\r\n") << QStringLiteral("VILLA Palazzina B") << QStringLiteral("550/200/250/1/0")
            << nessuno << false;
        QTest::newRow("totals that do not read: refused")
            << ScritturaVerbale::Tipo::SiNo << QVariant() << nessuno << QStringLiteral("Contrari ")
            << QStringLiteral("Contrari nessuno ") << villa << nessuno << nessuno << true;
        QTest::newRow("a vote by candidate leaves the result")
            << ScritturaVerbale::Tipo::Nominativo << QVariant() << nessuno << nessuno << nessuno << villa << nessuno << nessuno
            << false;
    }

    // The minutes written, the votes and the point's result changed since, then F6.
    void risultatoStampato()
    {
        QFETCH(ScritturaVerbale::Tipo, tipo);
        QFETCH(QVariant, filtro);
        QFETCH(QString, dopo);
        QFETCH(QString, da);
        QFETCH(QString, a);
        QFETCH(QString, condominio);
        QFETCH(QString, punto);
        QFETCH(QString, contati);
        QFETCH(bool, rifiutato);
        QString verbale = verbaleDi(m_amb->db(), {{1, 4}, {2}, {3}}, tipo,
                                    filtro.isValid() ? std::optional<QString>(filtro.toString()) : std::nullopt);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 1, Astenuto = 0"));
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET approvano = 0, NonApprovano = 1000, Astenuti = 0, Approvato = 0 "
                                     "WHERE Id = 21"));
        if (!dopo.isEmpty())
            m_amb->esegui(dopo);
        if (!da.isEmpty()) {
            const qsizetype dove = verbale.indexOf(da);
            QVERIFY(dove >= 0);
            verbale.replace(dove, da.size(), a);
            m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = ? WHERE Id = 21"), {verbale});
        }
        const QString puntoPrima = risultato(*m_amb, 21);
        const QStringList unitaPrima = unita(*m_amb);
        apriCon(QStringLiteral("7   | ") + condominio);

        ripristina();
        QCOMPARE(risultato(*m_amb, 21), punto.isEmpty() ? puntoPrima : punto);
        if (rifiutato) {
            QCOMPARE(unita(*m_amb), unitaPrima);
            QCOMPARE(m_amb->messaggi.size(), 1);
            QCOMPARE(m_amb->messaggi.first().testo,
                     QStringLiteral("Il verbale memorizzato non contiene gli elenchi dei condomini nella forma attesa: "
                                    "nessuna presenza e nessun voto sono stati modificati."));
            return;
        }
        QCOMPARE(m_amb->messaggi.size(), 0);
        QCOMPARE(m_amb->voto(1).mid(0, 3), tipo == ScritturaVerbale::Tipo::SiNo ? v({1, 0, 0}) : v({0, 0, 0}));
        if (contati.isEmpty()) {
            QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Ripristino votazioni")});
            return;
        }
        QCOMPARE(titoliSistema(), (QStringList{"Ripristino votazioni", "Ripristino votazioni"}));
        QCOMPARE(m_amb->domandeSistema.last().testo,
                 QStringLiteral("Risultato registrato per il punto, come riportato nel verbale: approvano 300 millesimi, non "
                                "approvano 200 millesimi, astenuti 250 millesimi: L'ASSEMBLEA APPROVA.\r\n"
                                "I voti ripristinati, contati per la Palazzina A, danno invece: ")
                     + contati + QLatin1Char('.'));
    }

    // On a point without minutes F6 says so before it asks anything, and writes nothing.
    void senzaVerbaleSubito()
    {
        apri();
        ripristina();
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("KO")});
        QCOMPARE(m_amb->domandeSistema.first().testo, QStringLiteral("Votazione ancora non registrata, Nessun verbale trovato"));
        QVERIFY(!QFileInfo::exists(ProgramFolder::resolve(QStringLiteral("INI/RecordsetOriginale.txt"))));
    }
};

QTEST_MAIN(TestVerbaleRipristino)
#include "tst_verbaleripristino.moc"
