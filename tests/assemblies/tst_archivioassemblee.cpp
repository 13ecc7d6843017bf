/*
 * Exercises the archive functions behind the assemblies window on a fresh ConvocazioniProva
 * archive built for each test: reading an assembly's agenda, deleting an assembly with its agenda
 * points, and the checks made before convocations are prepared. Deletion is checked three ways:
 * the assembly row and its OrdineGiorno rows go together, a refusal by the database leaves both in
 * place, and cancellaAssembleaCorrente compares the database with a RigheCheNominano::Nota taken
 * earlier. For that comparison the note must be read before any concurrent change, because it
 * records what named the assembly at that moment. Points added since the note make the call keep
 * the assembly and return them, and avvisoAggiunte turns them into the user's warning.
 */
#include "ConvocazioniProva.h"

#include "assemblies/ArchivioAssemblee.h"
#include "assemblies/ControlloPreparazione.h"

#include "startup/ProcedureComuni.h"

#include <QtTest>

using ConvocazioniProva::Archivio;

namespace {

// What names the assembly, as its deletion notes it when it asks.
RigheCheNominano::Nota nota(Archivio &archivio, int idAssemblea)
{
    AppError errore;
    const std::optional<RigheCheNominano::Nota> letta =
        RigheCheNominano::leggi(*archivio.db, QStringLiteral("Assemblea"), idAssemblea, &errore);
    // A note that cannot be read stops the whole run with the error text, so no test goes on
    // comparing against an empty note.
    if (!letta)
        qFatal("note: %s", qPrintable(errore.description));
    return *letta;
}

// Walks the recordset from its first row to EOF and collects the Id column in row order; the
// cursor is left past the last row.
QList<int> idPunti(Recordset &rs)
{
    QList<int> id;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        id << rs.value(QStringLiteral("Id")).toInt();
    return id;
}

} // namespace

class TestArchivioAssemblee : public QObject
{
    Q_OBJECT

private slots:
    // Point 9 names assembly 7 but condominium 4, so the list of condominium 3's assembly 7 stays
    // 10, 11, 12: the filter takes both keys.
    void ordineDelGiorno()
    {
        Archivio archivio;
        // A point of assembly 7 filed under another condominium is not in its list.
        archivio.aggiungiPunto(9, 4, 7, QStringLiteral("ALTRO CONDOMINIO"));
        AppError errore;
        // The arguments are the condominium (3), then the assembly (7).
        auto rs = ArchivioAssemblee::apriOrdineDelGiorno(*archivio.db, 3, 7, &errore);
        QVERIFY2(rs, qPrintable(errore.description));
        QCOMPARE(idPunti(*rs), (QList<int>{10, 11, 12}));
        // The recordset's shape as the grid relies on it: eight fields, the point's text in field
        // 3, a read-only key in field 0, field 4 numeric and field 7 shown as yes/no.
        QCOMPARE(rs->fieldCount(), 8);
        QCOMPARE(rs->field(3).name, QStringLiteral("ordinegiorno"));
        QVERIFY(!rs->field(0).writable);
        QCOMPARE(rs->field(7).type, FieldType::YesNo); // "Approvato" shown as yes/no
        QCOMPARE(rs->field(4).type, FieldType::Double);

        // Only the texts, one per point and in the same order as the recordset: three for assembly
        // 7.
        const std::optional<QStringList> testi = ArchivioAssemblee::testiOrdineDelGiorno(*archivio.db, 3, 7);
        QVERIFY(testi);
        QCOMPARE(testi->size(), 3);
        QCOMPARE(testi->first(), QStringLiteral("APPROVAZIONE BILANCIO CONSUNTIVO 2023"));

        // An assembly with no row still opens a valid recordset, with zero records rather than a
        // failure.
        rs = ArchivioAssemblee::apriOrdineDelGiorno(*archivio.db, 3, 99);
        QVERIFY(rs);
        QCOMPARE(rs->recordCount(), 0);
    }

    void cancellaConIPunti()
    {
        Archivio archivio;
        AppError errore;
        // Assembly 8 is deleted together with every OrdineGiorno row whose IdAssemblea is 8.
        QVERIFY2(ArchivioAssemblee::cancellaAssemblea(*archivio.db, 8, &errore), qPrintable(errore.description));
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 8")).toInt(), 0);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 8")).toInt(), 0);
        // The other assembly and its points stay.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 7")).toInt(), 3);

        // The next assembly takes a new key, never the deleted one, and starts with no point.
        const int nuovo = ProcedureComuni::NuovoId(archivio.db.get(), QStringLiteral("Assemblea"));
        // With only assembly 7 left, a maximum-plus-one key would be 8; the expected 9 shows that
        // NuovoId does not hand out the key just deleted.
        QCOMPARE(nuovo, 9);
        auto rs = ArchivioAssemblee::apriOrdineDelGiorno(*archivio.db, 3, nuovo);
        QVERIFY(rs);
        QCOMPARE(rs->recordCount(), 0);
    }

    void cancellaTuttoONiente()
    {
        Archivio archivio;
        // The trigger aborts every delete on Assemblea, so the assembly row can never go; the
        // three points of 7 still being there shows that no partial deletion is left behind.
        archivio.esegui(QStringLiteral("CREATE TRIGGER blocca BEFORE DELETE ON Assemblea BEGIN SELECT RAISE(ABORT, 'bloccata'); END"), {});
        AppError errore;
        QVERIFY(!ArchivioAssemblee::cancellaAssemblea(*archivio.db, 7, &errore));
        // The failure is reported through the AppError as well as the false return.
        QVERIFY(errore);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 7")).toInt(), 3);

        auto assemblee = archivio.assemblee(7);
        // The current-row variant fails the same way and leaves the recordset alone: both rows,
        // still positioned on 7.
        QVERIFY(!ArchivioAssemblee::cancellaAssembleaCorrente(*archivio.db, *assemblee, nota(archivio, 7), &errore));
        QCOMPARE(assemblee->recordCount(), 2);
        QCOMPARE(assemblee->value(QStringLiteral("id")).toInt(), 7);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 7")).toInt(), 3);
    }

    void cancellaLaCorrente()
    {
        Archivio archivio;
        auto assemblee = archivio.assemblee(7);
        // An unsaved change on the current row does not stop that row being deleted.
        QVERIFY(assemblee->setValue(QStringLiteral("Luogo"), QStringLiteral("modifica in sospeso")));
        AppError errore;
        const auto aggiunte = ArchivioAssemblee::cancellaAssembleaCorrente(*archivio.db, *assemblee, nota(archivio, 7), &errore);
        QVERIFY2(aggiunte, qPrintable(errore.description));
        // An empty list of additions means the assembly was deleted.
        QVERIFY(aggiunte->isEmpty());
        QCOMPARE(assemblee->recordCount(), 1);
        // The recordset drops the deleted row and moves to the one after it.
        QCOMPARE(assemblee->value(QStringLiteral("id")).toInt(), 8); // the row that followed
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 7")).toInt(), 0);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 7")).toInt(), 0);
        // Of the four points, only assembly 8's single point remains.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM OrdineGiorno")).toInt(), 1);

        // Past the last row there is nothing to delete.
        QVERIFY(assemblee->moveNext());
        // A note is not enough: with the cursor at EOF there is no row to match it, and the call
        // fails with NoCurrentRecord.
        QVERIFY(!ArchivioAssemblee::cancellaAssembleaCorrente(*archivio.db, *assemblee, nota(archivio, 8), &errore));
        QCOMPARE(errore.number, ErrorNumber::NoCurrentRecord);
        // Nor on another row than the one asked about.
        QVERIFY(assemblee->moveFirst());
        // The note of 7 does not match the current row 8, which is refused with the same error and
        // left in place.
        QVERIFY(!ArchivioAssemblee::cancellaAssembleaCorrente(*archivio.db, *assemblee, nota(archivio, 7), &errore));
        QCOMPARE(errore.number, ErrorNumber::NoCurrentRecord);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM Assemblea")).toInt(), 1);
    }

    // Another workstation changes the points of assembly 7 between the question and the
    // write: an added point keeps the assembly and every point; a point deleted is no obstacle.
    void puntiCambiatiNelFrattempo_data()
    {
        QTest::addColumn<QStringList>("cambi");  // run by the other workstation
        QTest::addColumn<QString>("avviso");     // empty: deleted
        QTest::addColumn<int>("puntiRimasti");   // of assembly 7
        // Builds a new point of condominium 3 and assembly 7 with the key given to arg.
        const QString punto = QStringLiteral(
            "INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (%1, 3, 7, 'NUOVO')");
        QTest::newRow("un punto aggiunto")
            << QStringList{punto.arg(20)}
            << "Nel frattempo un'altra postazione ha aggiunto 1 punto all'ordine del giorno all'assemblea del "
               "15/03/2024: l'assemblea non è stata cancellata."
            << 4;
        // Only additions are counted: 3 + 2 - 1 leaves 4 points, and the warning speaks of 2
        // added; the deletion does not offset them.
        QTest::newRow("due punti aggiunti, uno tolto")
            << QStringList{punto.arg(20), punto.arg(21), QStringLiteral("DELETE FROM OrdineGiorno WHERE Id = 10")}
            << "Nel frattempo un'altra postazione ha aggiunto 2 punti all'ordine del giorno all'assemblea del "
               "15/03/2024: l'assemblea non è stata cancellata."
            << 4;
        // A point gone since the note is no obstacle: the assembly and its 2 remaining points are
        // deleted, 0 left.
        QTest::newRow("un punto tolto") << QStringList{QStringLiteral("DELETE FROM OrdineGiorno WHERE Id = 10")} << QString() << 0;
        // Moving assembly 8's point onto 7 counts as an addition: 3 + 1 = 4 points, and the
        // assembly stays.
        QTest::newRow("un punto spostato qui")
            << QStringList{QStringLiteral("UPDATE OrdineGiorno SET IdAssemblea = 7 WHERE IdAssemblea = 8")}
            << "Nel frattempo un'altra postazione ha aggiunto 1 punto all'ordine del giorno all'assemblea del "
               "15/03/2024: l'assemblea non è stata cancellata."
            << 4;
    }

    void puntiCambiatiNelFrattempo()
    {
        QFETCH(QStringList, cambi);
        QFETCH(QString, avviso);
        QFETCH(int, puntiRimasti);
        Archivio archivio;
        auto assemblee = archivio.assemblee(7);
        // The note is taken before the other connection writes, while assembly 7 still has its
        // three points.
        const RigheCheNominano::Nota prima = nota(archivio, 7);
        QCOMPARE(prima.righe(QStringLiteral("OrdineGiorno")), 3);
        {
            AppError errore;
            auto altra = Connection::open(archivio.path, TestPassword, &errore);
            QVERIFY2(altra, qPrintable(errore.description));
            for (const QString &sql : cambi)
                QVERIFY(altra->exec(sql));
        }
        AppError errore;
        const auto aggiunte = ArchivioAssemblee::cancellaAssembleaCorrente(*archivio.db, *assemblee, prima, &errore);
        QVERIFY2(aggiunte, qPrintable(errore.description));
        // The list of additions is empty exactly in the rows whose expected warning is empty, that
        // is, when the assembly was deleted.
        QCOMPARE(aggiunte->isEmpty(), avviso.isEmpty());
        if (!avviso.isEmpty())
            QCOMPARE(ArchivioAssemblee::avvisoAggiunte(*aggiunte, QStringLiteral("15/03/2024")), avviso);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM Assemblea WHERE id = 7")).toInt(), avviso.isEmpty() ? 0 : 1);
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 7")).toInt(), puntiRimasti);
        // After a deletion the recordset stands on 8, the row that followed; when the assembly is
        // kept it stays on 7.
        QCOMPARE(assemblee->value(QStringLiteral("id")).toInt(), avviso.isEmpty() ? 8 : 7);
        // No point is left naming an assembly that is gone.
        QCOMPARE(archivio.valore(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea NOT IN (SELECT id FROM Assemblea)"))
                     .toInt(),
                 0);
    }

    void controlliPreparazione_data()
    {
        // The columns map onto verifica's arguments: whether an assembly is current, the typed
        // date, the line length, the condominium; casella names the box to put the focus on.
        QTest::addColumn<bool>("corrente");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("lunghezza");
        QTest::addColumn<int>("condominio");
        QTest::addColumn<int>("esito");
        QTest::addColumn<QString>("casella");

        using E = ControlloPreparazione::Esito;
        QTest::newRow("ready") << true << "15/03/2024" << 80 << 3 << int(E::Pronto) << "";
        QTest::newRow("no current assembly") << false << "15/03/2024" << 80 << 3 << int(E::NessunaAssemblea) << "";
        // A date of blanks only counts as missing, not as invalid.
        QTest::newRow("date empty") << true << "   " << 80 << 3 << int(E::DataAssembleaMancante) << "TxtFields(2)";
        // A day 32 is not a date, and the date box is named.
        QTest::newRow("date not a date") << true << "32/03/2024" << 80 << 3 << int(E::DataAssembleaNonValida) << "TxtFields(2)";
        QTest::newRow("line length 0") << true << "15/03/2024" << 0 << 3 << int(E::LunghezzaRigaNonValida) << "Text1(3)";
        QTest::newRow("line length negative") << true << "15/03/2024" << -5 << 3 << int(E::LunghezzaRigaNonValida) << "Text1(3)";
        // Condominium 99 has no Condomini row; the chooser is named.
        QTest::newRow("no condominium row") << true << "15/03/2024" << 80 << 99 << int(E::CondominioMancante) << "DataCombo1";
        // Every check fails here, and the first one (no current assembly) is the one reported,
        // which shows the order of the checks.
        QTest::newRow("the first failing check wins") << false << "" << 0 << 99 << int(E::NessunaAssemblea) << "";
    }

    void controlliPreparazione()
    {
        QFETCH(bool, corrente);
        QFETCH(QString, data);
        QFETCH(int, lunghezza);
        QFETCH(int, condominio);
        QFETCH(int, esito);
        QFETCH(QString, casella);
        Archivio archivio;
        const ControlloPreparazione::Risultato r = ControlloPreparazione::verifica(*archivio.db, corrente, data, lunghezza, condominio);
        QCOMPARE(int(r.esito), esito);
        QCOMPARE(r.casella, casella);
        // A message is given exactly when the result is not Pronto.
        QCOMPARE(r.messaggio.isEmpty(), r.esito == ControlloPreparazione::Esito::Pronto);
    }
};

// The archive tests need no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestArchivioAssemblee)
#include "tst_archivioassemblee.moc"
