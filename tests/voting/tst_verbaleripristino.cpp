// F6 and F11 of the voting window on the point's minutes: F6 stores the result the minutes
// print and says when the restored votes count otherwise, or refuses minutes whose totals do
// not read or no vote gives (naming those); F6 on a point without minutes says so at once;
// F11's questions name the point the file was written for and say what stays as stored.

#include "PostazioneProva.h"
#include "VotoProva.h"

#include "voting/ModificaVerbale.h"

#include "platform/files/ProgramFolder.h"

using namespace VotoProva;

class TestVerbaleRipristino : public ProvaFinestraVoto
{
    Q_OBJECT

    QString verbaleDel(int id)
    {
        // toString turns a NULL column into an empty string, the same value a point without
        // minutes would read as.
        return m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = ?"), {id}).toString();
    }

    // The window on the fixture, its condominium chosen with the chooser's text given.
    void apriCon(const QString &testoScelta)
    {
        // The fixture's context is copied and only the chooser text is changed. This way the
        // condominium name at the restore can differ from the one the minutes were written under.
        ContestoAppello contesto = AmbienteVoto::contesto();
        contesto.testoScelta = testoScelta;
        m_finestra = std::make_unique<FrmAstanze>(contesto);
        m_finestra->show();
        QApplication::setActiveWindow(m_finestra.get());
        // Key presses go to the active window, so each test waits for it before sending F6 or F11.
        QVERIFY(QTest::qWaitForWindowActive(m_finestra.get()));
    }

    void ripristina()
    {
        // The single queued Yes answers the confirmation that F6 asks first.
        m_amb->risposteSistema = {QMessageBox::Yes};
        premi(Qt::Key_F6);
    }

    // The agenda list moved with the arrow keys to a point.
    void vaiAlPunto(int id)
    {
        scheda(0);
        figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglianew"))->setFocus();
        // Only points 21 and 22 are reached. The check below fails if a single Up or Down does not
        // land on the point asked for.
        premi(id == 21 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(m_finestra->RsOrdineGiorno()->value(QStringLiteral("Id")).toInt(), id);
    }

private slots:
    // Each test function starts from prepara() and ends with chiudi(), so no window or queued
    // answer carries over to the next.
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
        QTest::addColumn<QString>("rifiuto");     // the refusal the user reads; empty: restored
        // Units 1 (300, yes), 2 (200, no), 3 (250, abstained) of building A; 4 (250, yes) of B.
        const QString villa = QStringLiteral("VILLA");
        // An empty string means "not given" in any column: no SQL, no edit, point unchanged, no
        // notice, no refusal.
        const QString nessuno;
        // The result expected after F6 is the printed totals of building A (units 1, 2 and 3: 300
        // yes, 200 no, 250 abstained), not the changed votes.
        const QString diA = QStringLiteral("300/200/250/0/0");
        const QString fuoriForma = QStringLiteral("Il verbale memorizzato non contiene gli elenchi dei condomini nella forma "
                                                  "attesa: nessuna presenza e nessun voto sono stati modificati.");
        const QString totaliImpossibili = QStringLiteral("I totali stampati nel verbale non possono risultare dalla votazione "
                                                         "(%1): nessuna presenza e nessun voto sono stati modificati.");
        // A lower-case filter still reads as building A, so the restored votes agree with the
        // printed totals and no notice follows.
        QTest::newRow("filter typed a") << ScritturaVerbale::Tipo::SiNo << QVariant("a") << nessuno << nessuno << nessuno
                                        << villa << diA << nessuno << nessuno;
        // Unit 3 now belongs to B. Counted for A, the restored votes give 300 yes, 200 no and 0
        // abstained, while the point still stores the printed 300/200/250.
        QTest::newRow("a unit moved to another building since")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A") << QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = 'B' WHERE ID = 3")
            << nessuno << nessuno << villa << diA
            << QStringLiteral("approvano 300 millesimi (1), non approvano 200 millesimi (1), astenuti 0 millesimi (0)")
            << nessuno;
        // No unit is in building A any more, so every restored sum is 0.
        QTest::newRow("the building renamed since")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A")
            << QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = 'A1' WHERE Palazzina = 'A'") << nessuno << nessuno << villa << diA
            << QStringLiteral("approvano 0 millesimi (0), non approvano 0 millesimi (0), astenuti 0 millesimi (0)")
            << nessuno;
        // After the swap, unit 4 (250, yes) is the only unit in A.
        QTest::newRow("two buildings swapped names since")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A")
            << QStringLiteral("UPDATE ANAGRAFICA SET Palazzina = CASE Palazzina WHEN 'A' THEN 'B' ELSE 'A' END "
                              "WHERE IdCondominio = 7")
            << nessuno << nessuno << villa << diA
            << QStringLiteral("approvano 250 millesimi (1), non approvano 0 millesimi (0), astenuti 0 millesimi (0)")
            << nessuno;
        // Blanks and extra empty lines around the heading must not stop the minutes from being
        // read.
        QTest::newRow("a blank added at the end of the heading")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A") << nessuno << QStringLiteral(" Palazzina A\r\n")
            << QStringLiteral(" Palazzina A \r\n") << villa << diA << nessuno << nessuno;
        QTest::newRow("an empty line added above the heading")
            << ScritturaVerbale::Tipo::SiNo << QVariant("A") << nessuno << QStringLiteral("\r\n") << QStringLiteral("\r\n\r\n")
            << villa << diA << nessuno << nessuno;
        // There is no filter, and a heading that merely ends with "Palazzina B" is not taken as
        // one. The whole condominium counts: 300 + 250 = 550 yes.
        QTest::newRow("the condominium's name ending with Palazzina B")
            << ScritturaVerbale::Tipo::SiNo << QVariant() << nessuno << QStringLiteral(" VILLA\r\n")
            << QStringLiteral(" VILLA Palazzina B\r\n") << QStringLiteral("VILLA Palazzina B") << QStringLiteral("550/200/250/1/0")
            << nessuno << nessuno;
        QTest::newRow("totals that do not read: refused")
            << ScritturaVerbale::Tipo::SiNo << QVariant() << nessuno << QStringLiteral("Contrari ")
            << QStringLiteral("Contrari nessuno ") << villa << nessuno << nessuno << fuoriForma;
        QTest::newRow("the thousandths present line cut: refused")
            << ScritturaVerbale::Tipo::SiNo << QVariant() << nessuno << QStringLiteral(" - Millesimi Presenti")
            << QStringLiteral(" - Millesimi") << villa << nessuno << nessuno
            << QStringLiteral("Il verbale memorizzato non contiene la riga \" - Millesimi Presenti\" con una cifra leggibile: "
                              "nessuna presenza e nessun voto sono stati modificati.");
        // rightJustified(31) pads both figures to the same width, so the edit keeps the line's
        // columns. The message prints the figure in Italian form, -200,00.
        QTest::newRow("a negative total: refused")
            << ScritturaVerbale::Tipo::SiNo << QVariant() << nessuno
            << QStringLiteral("Contrari ") + QStringLiteral("200.00").rightJustified(31)
            << QStringLiteral("Contrari ") + QStringLiteral("-200.00").rightJustified(31) << villa << nessuno << nessuno
            << totaliImpossibili.arg(QStringLiteral("Contrari -200,00; Millesimi Presenti 1.000,00"));
        // "1.200.00" reads as 1200, so 550 + 1200 + 250 = 2000 is more than the 1000 thousandths
        // present, and all three totals are named.
        QTest::newRow("totals above the thousandths present: refused")
            << ScritturaVerbale::Tipo::SiNo << QVariant() << nessuno
            << QStringLiteral("Contrari ") + QStringLiteral("200.00").rightJustified(31)
            << QStringLiteral("Contrari ") + QStringLiteral("1.200.00").rightJustified(31) << villa << nessuno << nessuno
            << totaliImpossibili.arg(
                   QStringLiteral("Approvano 550,00; Contrari 1.200,00; Astenuti 250,00; Millesimi Presenti 1.000,00"));
        // With a vote by candidate the point's result stays as it was, and unit 1 gets no yes/no
        // vote (checked below).
        QTest::newRow("a vote by candidate leaves the result")
            << ScritturaVerbale::Tipo::Nominativo << QVariant() << nessuno << nessuno << nessuno << villa << nessuno << nessuno
            << nessuno;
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
        QFETCH(QString, rifiuto);
        // An invalid QVariant means no filter at all, which is different from an empty one.
        QString verbale = verbaleDi(m_amb->db(), {{1, 4}, {2}, {3}}, tipo,
                                    filtro.isValid() ? std::optional<QString>(filtro.toString()) : std::nullopt);
        // After the minutes are written, every unit opposes and point 21 reads 0/1000/0 not
        // approved. Only a restore from the minutes can give back the expected values.
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 0, NonApprova = 1, Astenuto = 0"));
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET approvano = 0, NonApprovano = 1000, Astenuti = 0, Approvato = 0 "
                                     "WHERE Id = 21"));
        if (!dopo.isEmpty())
            m_amb->esegui(dopo);
        if (!da.isEmpty()) {
            const qsizetype dove = verbale.indexOf(da);
            // The case must really edit the text, so the searched part has to be present.
            QVERIFY(dove >= 0);
            verbale.replace(dove, da.size(), a);
            // The edited text replaces the stored minutes, which are what F6 reads.
            m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = ? WHERE Id = 21"), {verbale});
        }
        // These snapshots show, on a refusal, that neither the point nor any unit changed.
        const QString puntoPrima = risultato(*m_amb, 21);
        const QStringList unitaPrima = unita(*m_amb);
        // The chooser text is the condominium's id 7 followed by its name.
        apriCon(QStringLiteral("7   | ") + condominio);

        ripristina();
        QCOMPARE(risultato(*m_amb, 21), punto.isEmpty() ? puntoPrima : punto);
        if (!rifiuto.isEmpty()) {
            QCOMPARE(unita(*m_amb), unitaPrima);
            // A refusal shows exactly one message and asks nothing after the confirmation.
            QCOMPARE(m_amb->messaggi.size(), 1);
            QCOMPARE(m_amb->messaggi.first().testo, rifiuto);
            return;
        }
        QCOMPARE(m_amb->messaggi.size(), 0);
        // The first three fields of unit 1 are its yes/no/abstained flags: a yes after a yes/no
        // restore, none after a vote by candidate.
        QCOMPARE(m_amb->voto(1).mid(0, 3), tipo == ScritturaVerbale::Tipo::SiNo ? v({1, 0, 0}) : v({0, 0, 0}));
        if (contati.isEmpty()) {
            QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Ripristino votazioni")});
            return;
        }
        // When the counts differ, a second question with the same title follows the confirmation.
        // Its text ends with the sums in contati and a full stop.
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
        // F6 answers with a single "KO" message before any confirmation, so the queued Yes is
        // never used.
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("KO")});
        QCOMPARE(m_amb->domandeSistema.first().testo, QStringLiteral("Votazione ancora non registrata, Nessun verbale trovato"));
        // No copy of the recordset is written when there are no minutes to restore from.
        QVERIFY(!QFileInfo::exists(ProgramFolder::resolve(QStringLiteral("INI/RecordsetOriginale.txt"))));
    }

    void domandaAltroPunto_data()
    {
        QTest::addColumn<int>("scrittoDa"); // Qt::Key_F9 or Qt::Key_F6 on point 21; 0: not by the window
        QTest::addColumn<QString>("domanda");
        const QString scrittoPer21 = QStringLiteral(
            "Il file del verbale in modifica è stato scritto per il punto \"Approvazione bilancio\", non per questo punto "
            "all'ordine del giorno.\r\nVuoi salvarlo comunque come verbale di questo punto?");
        QTest::newRow("written by F9 on point 21") << int(Qt::Key_F9) << scrittoPer21;
        QTest::newRow("written by F6 on point 21") << int(Qt::Key_F6) << scrittoPer21;
        QTest::newRow("not written by the window")
            << 0
            << QStringLiteral("Questa finestra non ha scritto il file del verbale in modifica e non sa per quale punto "
                              "all'ordine del giorno sia stato scritto.\r\nVuoi salvarlo comunque come verbale di questo punto?");
    }

    // F11 on point 22, the file written for point 21 or by nobody the window knows: the question
    // names the point; No stores nothing.
    void domandaAltroPunto()
    {
        QFETCH(int, scrittoDa);
        QFETCH(QString, domanda);
        verbaleDi(m_amb->db(), {{1, 4}, {2}, {3}});
        // The editing file is written directly, before the window opens, so the window has no
        // record of which point it was written for.
        if (scrittoDa == 0)
            QVERIFY(ModificaVerbale().scrivi(21, verbaleDel(21)));
        apri();
        // F6 or F9 on point 21 makes the window itself write the file, and so know it belongs to
        // point 21.
        if (scrittoDa == Qt::Key_F6)
            ripristina();
        else if (scrittoDa == Qt::Key_F9)
            premi(Qt::Key_F9);
        vaiAlPunto(22);
        // Earlier questions are cleared so that first() is F11's, and the queued No refuses the
        // save.
        m_amb->domandeSistema.clear();
        m_amb->risposteSistema = {QMessageBox::No};
        premi(Qt::Key_F11);
        QCOMPARE(titoliSistema(), QStringList{QStringLiteral("Verbale")});
        QCOMPARE(m_amb->domandeSistema.first().testo, domanda);
        // After No, point 22 still has no minutes.
        QVERIFY(m_amb->db().scalar(QStringLiteral("SELECT Verbale FROM OrdineGiorno WHERE Id = 22")).isNull());
    }

    // F11 on minutes stored anew since F9 opened them: the question says that the point's
    // result and votes stay as stored until F6.
    void domandaVerbaleCambiato()
    {
        verbaleDi(m_amb->db(), {{1, 4}, {2}, {3}});
        apri();
        premi(Qt::Key_F9);
        // The stored minutes change behind the window after F9 opened them.
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = 'ALTRO' WHERE Id = 21"));
        m_amb->domandeSistema.clear();
        m_amb->risposteSistema = {QMessageBox::No};
        premi(Qt::Key_F11);
        // F11 asks only this question.
        QCOMPARE(m_amb->domandeSistema.size(), 1);
        QCOMPARE(m_amb->domandeSistema.first().testo,
                 QStringLiteral("Il verbale memorizzato per questo punto all'ordine del giorno è cambiato da quando è stato "
                                "aperto (un'altra postazione o un altro comando lo ha registrato di nuovo).\r\n"
                                "Il risultato del punto e i voti dei condomini restano quelli memorizzati ora, finché non si "
                                "ripristina la votazione dal verbale (F6).\r\n"
                                "Vuoi sostituirlo comunque con il file del verbale in modifica?"));
        // After No, the text stored by the other write stays in place.
        QCOMPARE(verbaleDel(21), QStringLiteral("ALTRO"));
    }
};

QTEST_MAIN(TestVerbaleRipristino)
#include "tst_verbaleripristino.moc"
