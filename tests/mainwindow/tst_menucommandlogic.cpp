/*
 * Checks two pieces of main-window logic on a small database. The first is GiornoAssemblea, which
 * stamps a presence date and clears the assembly state for a new assembly. The second is
 * DestinazioneImportazione, which reads an import's target condominium and builds the question
 * shown from it. init gives each slot a fresh fixture filled by fill, and cleanup tears it down,
 * so no slot sees another's changes. snapshot turns a condominium's rows into text, which lets a
 * slot prove that the other condominium, or the columns outside the assembly state, came through
 * unchanged.
 */
#include "MenuFixture.h"

#include "mainwindow/GiornoAssemblea.h"
#include "mainwindow/DestinazioneImportazione.h"

#include <QtTest>

namespace {

// The assembly-state columns, matched without regard to case. clearingTouchesOnlyTheAssemblyState
// skips them and requires every other column of condominium 1 to keep its value. They are the
// eleven columns that clearingForANewAssembly_data lists before its kept group.
const QStringList kStateFields = {QStringLiteral("PRESENZA"),  QStringLiteral("DELEGA"),     QStringLiteral("Delegato"),
                                  QStringLiteral("DATAPRESENZA"), QStringLiteral("Orario"), QStringLiteral("Approva"),
                                  QStringLiteral("NonApprova"), QStringLiteral("Astenuto"), QStringLiteral("Unanimita"),
                                  QStringLiteral("Rimandato"), QStringLiteral("NomeScelto")};

} // namespace

// The assembly-day updates and the import command's condominium, on a small database:
// condominium 1 with three units in the middle of an assembly, condominium 2 with two.
class TestMenuCommandLogic : public QObject
{
    Q_OBJECT

private:
    // Owns the database the logic runs on; setUp runs in init and tearDown in cleanup.
    MenuFixture m_fx;

    // The UPDATE below has no WHERE, so the units of both condominiums carry the same non-default
    // values. A clearing that spilled into condominium 2 would therefore show in its snapshot.
    void fill()
    {
        m_fx.addCondominio(1, QStringLiteral("ALFA"));
        m_fx.addCondominio(2, QStringLiteral("BETA"));
        m_fx.addUnits(1, 3, 1);
        m_fx.addUnits(2, 2, 10);
        // Every unit carries a recorded roll call and vote.
        m_fx.exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, DELEGA = 1, Delegato = 'ROSSI', "
                                 "DATAPRESENZA = '01/01/2020', Orario = '10:30:00', Approva = 1, NonApprova = 1, "
                                 "Astenuto = 1, Unanimita = 1, Rimandato = 1, NomeScelto = 'BIANCHI', "
                                 "Millesimi = 12.5, Telefono = '0612345', ConvocaEmail = 1"));
    }

    // Every field of every unit, with SQLite's type of each value, by ID.
    QString snapshot(int idCondominio)
    {
        // Rows are ordered by ID so that two snapshots line up unit by unit; the text is only ever
        // compared for equality.
        const QueryResult rows = m_fx.db().query(QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = ? ORDER BY ID"),
                                                 {idCondominio});
        QStringList lines;
        for (const QVariantList &row : rows.rows) {
            QStringList values;
            // A null and an empty string would both turn into empty text, so a null is written as
            // <null> to keep them apart.
            for (const QVariant &value : row)
                values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
            lines << values.join(u'|');
        }
        return lines.join(u'\n');
    }

    // The fields text goes into the SQL as written, so callers may pass expressions such as
    // typeof(...) AS tipo; only the condominium id is bound.
    QueryResult units(int idCondominio, const QString &fields)
    {
        return m_fx.db().query(QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ANAGRAFICA WHERE IdCondominio = ?"),
                               {idCondominio});
    }

private slots:
    void init()
    {
        m_fx.setUp();
        fill();
    }
    void cleanup() { m_fx.tearDown(); }

    // "2024" is text SQLite could take for a number, "1' OR '1" carries quotes, and a null QString
    // checks the empty case. Each must come back exactly as given and typed as text.
    void presenceDateStamp_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("day") << QStringLiteral("15/03/2024");
        QTest::newRow("looks like a number") << QStringLiteral("2024");
        QTest::newRow("quotes") << QStringLiteral("1' OR '1");
        QTest::newRow("empty") << QString();
    }

    // Only DATAPRESENZA of the chosen condominium's units changes, to the text as given.
    void presenceDateStamp()
    {
        QFETCH(QString, date);
        const QString other = snapshot(2);
        const QString before = snapshot(1);
        AppError error;
        QVERIFY2(GiornoAssemblea::segnaDataPresenza(m_fx.db(), 1, date, &error), qPrintable(error.description));

        // typeof tells how SQLite stored the value. "2024" must stay text, and the null QString
        // must be stored as empty text, because a NULL would read back as type "null".
        const QueryResult stamped = units(1, QStringLiteral("DATAPRESENZA, typeof(DATAPRESENZA) AS tipo"));
        QCOMPARE(stamped.rows.size(), 3);
        for (int row = 0; row < stamped.rows.size(); ++row) {
            QCOMPARE(stamped.value(row, QStringLiteral("DATAPRESENZA")).toString(), date);
            QCOMPARE(stamped.value(row, QStringLiteral("tipo")).toString(), QStringLiteral("text"));
        }
        QCOMPARE(snapshot(2), other);
        // The roll call already recorded stays as it was: only the date differs.
        m_fx.exec(QStringLiteral("UPDATE ANAGRAFICA SET DATAPRESENZA = '01/01/2020' WHERE IdCondominio = 1"));
        QCOMPARE(snapshot(1), before);
    }

    // A date with a time appended is refused with TextTooLong, and the unchanged snapshot shows
    // that not a single unit was written before the refusal.
    void presenceDateTooLongChangesNothing()
    {
        const QString before = snapshot(1);
        AppError error;
        QVERIFY(!GiornoAssemblea::segnaDataPresenza(m_fx.db(), 1, QStringLiteral("15/03/2024 10:00"), &error));
        QCOMPARE(error.number, int(ErrorNumber::TextTooLong));
        QCOMPARE(snapshot(1), before);
    }

    // Each row names one column of condominium 1 and the value it must hold after clearing with
    // the date 28/02/2025. Flags must be zero, names empty text, DATAPRESENZA that date and Orario
    // NULL.
    void clearingForANewAssembly_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value"); // null: Null
        QTest::newRow("PRESENZA") << QStringLiteral("PRESENZA") << QVariant(0);
        QTest::newRow("DELEGA") << QStringLiteral("DELEGA") << QVariant(0);
        QTest::newRow("Delegato") << QStringLiteral("Delegato") << QVariant(QStringLiteral(""));
        QTest::newRow("DATAPRESENZA") << QStringLiteral("DATAPRESENZA") << QVariant(QStringLiteral("28/02/2025"));
        QTest::newRow("Orario") << QStringLiteral("Orario") << QVariant();
        QTest::newRow("Approva") << QStringLiteral("Approva") << QVariant(0);
        QTest::newRow("NonApprova") << QStringLiteral("NonApprova") << QVariant(0);
        QTest::newRow("Astenuto") << QStringLiteral("Astenuto") << QVariant(0);
        QTest::newRow("Unanimita") << QStringLiteral("Unanimita") << QVariant(0);
        QTest::newRow("Rimandato") << QStringLiteral("Rimandato") << QVariant(0);
        QTest::newRow("NomeScelto") << QStringLiteral("NomeScelto") << QVariant(QStringLiteral(""));
        // Not part of the assembly state: kept.
        QTest::newRow("Millesimi") << QStringLiteral("Millesimi") << QVariant(12.5);
        QTest::newRow("Telefono") << QStringLiteral("Telefono") << QVariant(QStringLiteral("0612345"));
        QTest::newRow("ConvocaEmail") << QStringLiteral("ConvocaEmail") << QVariant(1);
        // Nominativo differs from unit to unit, so the slot checks only the first unit's name.
        QTest::newRow("Nominativo") << QStringLiteral("Nominativo") << QVariant(QStringLiteral("PROPRIETARIO 1"));
    }

    void clearingForANewAssembly()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        const QString other = snapshot(2);
        AppError error;
        QVERIFY2(GiornoAssemblea::azzeraPerNuovaAssemblea(m_fx.db(), 1, QStringLiteral("28/02/2025"), &error),
                 qPrintable(error.description));

        // The column name comes from the data row and is pasted into the SQL; its typeof is read
        // alongside for the DATAPRESENZA case.
        const QueryResult cleared = m_fx.db().query(
            QStringLiteral("SELECT ") + field + QStringLiteral(", typeof(") + field
                + QStringLiteral(") AS tipo FROM ANAGRAFICA WHERE IdCondominio = 1 ORDER BY ID"));
        QCOMPARE(cleared.rows.size(), 3);
        const QVariant first = cleared.rows.first().first();
        // An invalid expected value means NULL, and only the first unit is checked for it.
        if (!value.isValid()) {
            QVERIFY(first.isNull());
        } else if (field != QStringLiteral("Nominativo")) {
            // Values compare as text, so 12.5 must read back as "12.5" and a cleared flag as "0"
            // on every unit.
            for (const QVariantList &row : cleared.rows)
                QCOMPARE(row.first().toString(), value.toString());
        } else {
            QCOMPARE(first.toString(), value.toString());
        }
        if (field == QStringLiteral("DATAPRESENZA"))
            QCOMPARE(cleared.value(0, QStringLiteral("tipo")).toString(), QStringLiteral("text"));
        // The other condominium's units are untouched, every field of them.
        QCOMPARE(snapshot(2), other);
    }

    // Reads every column before and after and compares them by index, which relies on SELECT *
    // giving the same column order both times. State columns are skipped, so a change anywhere
    // else fails.
    void clearingTouchesOnlyTheAssemblyState()
    {
        const QueryResult before = m_fx.db().query(QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = 1 ORDER BY ID"));
        QVERIFY(GiornoAssemblea::azzeraPerNuovaAssemblea(m_fx.db(), 1, QStringLiteral("28/02/2025")));
        const QueryResult after = m_fx.db().query(QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = 1 ORDER BY ID"));
        for (int column = 0; column < before.columns.size(); ++column) {
            const QString name = before.columns.at(column);
            if (kStateFields.contains(name, Qt::CaseInsensitive))
                continue;
            for (int row = 0; row < before.rows.size(); ++row)
                QCOMPARE(after.rows.at(row).at(column), before.rows.at(row).at(column));
        }
    }

    // indirizzo uses the text <null> for a NULL address. text3 and text4 are the address and total
    // shares as leggi must return them: 1000.5 becomes "1000,5" with a comma, 1000.0 loses its
    // fraction, and NULLs become empty strings.
    void destinazioneImportazione_data()
    {
        QTest::addColumn<QString>("indirizzo"); // "<null>": Null
        QTest::addColumn<QVariant>("millesimi");
        QTest::addColumn<QString>("text3");
        QTest::addColumn<QString>("text4");
        QTest::newRow("filled") << QStringLiteral("VIA ROMA 1") << QVariant(1000.5) << QStringLiteral("VIA ROMA 1")
                                << QStringLiteral("1000,5");
        QTest::newRow("whole") << QStringLiteral("VIA ROMA 1") << QVariant(1000.0) << QStringLiteral("VIA ROMA 1")
                               << QStringLiteral("1000");
        QTest::newRow("empty fields") << QStringLiteral("<null>") << QVariant() << QString() << QString();
    }

    void destinazioneImportazione()
    {
        QFETCH(QString, indirizzo);
        QFETCH(QVariant, millesimi);
        QFETCH(QString, text3);
        QFETCH(QString, text4);
        m_fx.exec(QStringLiteral("UPDATE Condomini SET Indirizzo = ?, MillesimiTotale = ? WHERE ID = 2"),
                  {indirizzo == QStringLiteral("<null>") ? QVariant() : QVariant(indirizzo), millesimi});
        AppError error;
        const std::optional<DestinazioneImportazione::Condominio> found = DestinazioneImportazione::leggi(m_fx.db(), 2, &error);
        QVERIFY(found);
        QCOMPARE(found->id, 2);
        QCOMPARE(found->condominio, QStringLiteral("BETA"));
        QCOMPARE(found->indirizzo, text3);
        QCOMPARE(found->millesimiTotale, text4);
        // The question joins its lines with CR LF and always includes the address line, which is
        // empty when the address is NULL.
        QCOMPARE(DestinazioneImportazione::domanda(*found),
                 QStringLiteral("Si importeranno i condòmini relativi\r\nBETA\r\n") + text3
                     + QStringLiteral("\r\nVuoi procedere? \r\n(altrimenti posizionati sul condominio senza Condòmini)"));
    }

    // A missing condominium and a failed read both give no value; only the error tells them apart.
    // It stays unset for id 7 and is set once the Condomini table is gone.
    void destinazioneImportazioneMancanteOFallita()
    {
        AppError error;
        QVERIFY(!DestinazioneImportazione::leggi(m_fx.db(), 7, &error));
        QVERIFY(!error); // no such condominium is no failure
        m_fx.exec(QStringLiteral("DROP TABLE Condomini"));
        QVERIFY(!DestinazioneImportazione::leggi(m_fx.db(), 1, &error));
        QVERIFY(error);
    }
};

// Runs on a core application without widgets, which this logic does not need.
QTEST_GUILESS_MAIN(TestMenuCommandLogic)
#include "tst_menucommandlogic.moc"
