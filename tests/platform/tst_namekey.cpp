
#include "support/DatabaseFixture.h"

#include "platform/database/Connection.h"
#include "platform/text/NameKey.h"
#include "platform/widgets/ListedNames.h"

#include <QTest>

// One person, one name: the key by which names are matched, in C++ and in the database's
// function, and the list that stands on the name typed.
class TestNameKey : public QObject
{
    Q_OBJECT

private slots:
    void matching_data();
    void matching();
    void nullHasNoKey();
    void listStandsOnTheName();
};

void TestNameKey::matching_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("same");
    const QString dAngelo = QStringLiteral("NICOLÒ D’ANGELO");
    QTest::newRow("keyboard apostrophe, small letters") << dAngelo << QStringLiteral("nicolò d'angelo") << true;
    QTest::newRow("a blank for the apostrophe") << dAngelo << QStringLiteral("NICOLÒ D ANGELO") << true;
    QTest::newRow("two blanks before the apostrophe") << dAngelo << QStringLiteral("nicolò  d’angelo") << true;
    QTest::newRow("blanks around the apostrophe") << dAngelo << QStringLiteral("NICOLÒ D ' ANGELO") << true;
    QTest::newRow("blanks at the ends and a tab") << dAngelo << QStringLiteral("  nicolò\td'angelo ") << true;
    QTest::newRow("plain ASCII, both apostrophes") << QStringLiteral("DELL'ORTO UGO") << QStringLiteral("dell’orto ugo") << true;
    QTest::newRow("plain ASCII, run of blanks") << QStringLiteral("  DITTA   ROSSI ") << QStringLiteral("ditta rossi") << true;
    QTest::newRow("another accent is another name") << dAngelo << QStringLiteral("NICOLO D'ANGELO") << false;
    QTest::newRow("an apostrophe does not join words") << QStringLiteral("DELL'ORTO") << QStringLiteral("DELLORTO") << false;
    QTest::newRow("a letter more") << QStringLiteral("ROSSI") << QStringLiteral("ROSSIS") << false;
    // Every apostrophe mark a word processor or a keyboard layout writes.
    QTest::newRow("left quotation mark") << dAngelo << QStringLiteral("NICOLÒ D‘ANGELO") << true;
    QTest::newRow("backtick") << dAngelo << QStringLiteral("nicolò d`angelo") << true;
    QTest::newRow("modifier letter apostrophe") << dAngelo << QStringLiteral("NICOLÒ DʼANGELO") << true;
    QTest::newRow("acute accent") << dAngelo << QStringLiteral("NICOLÒ D´ANGELO") << true;
    QTest::newRow("prime") << dAngelo << QStringLiteral("NICOLÒ D′ANGELO") << true;
    QTest::newRow("plain ASCII, backtick") << QStringLiteral("DELL'ORTO UGO") << QStringLiteral("DELL`ORTO UGO") << true;
    // One text in its two forms: the letter, and the plain letter with the combining accent.
    QTest::newRow("grave accent combining") << dAngelo << QStringLiteral("NICOLO\u0300 D’ANGELO") << true;
    QTest::newRow("small letter, accent combining") << QStringLiteral("NICOLÒ") << QStringLiteral("nicolo\u0300") << true;
    QTest::newRow("acute is not grave") << QStringLiteral("NICOLÒ") << QStringLiteral("NICOLO\u0301") << false;
    // The register's rule: a vowel and an apostrophe are the accented vowel.
    QTest::newRow("vowel and apostrophe, ASCII") << dAngelo << QStringLiteral("nicolo' d'angelo") << true;
    QTest::newRow("vowel and apostrophe, capitals") << dAngelo << QStringLiteral("NICOLO' D'ANGELO") << true;
    QTest::newRow("vowel and backtick") << QStringLiteral("PERÙ") << QStringLiteral("peru`") << true;
    QTest::newRow("vowel and typographic apostrophe") << dAngelo << QStringLiteral("NICOLO’ D’ANGELO") << true;
    QTest::newRow("vowel, apostrophe, then a blank") << QStringLiteral("SANTÀ ROSA") << QStringLiteral("santa'  rosa") << true;
    QTest::newRow("vowel, blank, apostrophe") << dAngelo << QStringLiteral("NICOLO ' D’ANGELO") << false;
    QTest::newRow("plain vowel is not accented") << dAngelo << QStringLiteral("NICOLO D’ANGELO") << false;
    QTest::newRow("an accent does not join words") << QStringLiteral("DE'ROSA") << QStringLiteral("DÈ ROSA") << false;
    // Invisible characters are no separator either.
    QTest::newRow("zero-width space") << QStringLiteral("DITTA ROSSI") << QStringLiteral("DIT\u200BTA ROSSI") << true;
    QTest::newRow("soft hyphen") << QStringLiteral("DITTA ROSSI") << QStringLiteral("DITTA ROS\u00ADSI") << true;
    QTest::newRow("joiner and byte order mark")
        << QStringLiteral("DITTA ROSSI") << QStringLiteral("\uFEFFDITTA\u200D ROSSI\u2060") << true;
    QTest::newRow("invisible between vowel and apostrophe") << dAngelo << QStringLiteral("NICOLO\u200B' D'ANGELO") << true;
    QTest::newRow("a blank is not nothing") << QStringLiteral("DE ROSA") << QStringLiteral("DEROSA") << false;
    QTest::newRow("a letter beyond U+FFFF") << QStringLiteral("ROSSI \U0001D49C") << QStringLiteral("rossi\U000E0020 \U0001D49C") << true;
}

// NameKey and nome_chiave agree, on texts of plain ASCII and on others, and a query compares
// a stored name with a bound key.
void TestNameKey::matching()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, same);
    QCOMPARE(NameKey::same(stored, typed), same);

    DatabaseFixture f;
    f.addUnit(1, 3, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), stored, 100);
    AppError e;
    const QVariant sqlKey = f.db->scalar(QStringLiteral("SELECT nome_chiave(?)"), {typed}, &e);
    QVERIFY2(!e, qPrintable(e.description));
    QCOMPARE(sqlKey.toString(), NameKey::of(typed));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT nome_chiave(?)"), {stored}, &e).toString(), NameKey::of(stored));
    const QVariant found = f.db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? "
                                                       "AND nome_chiave(Nominativo) = ?"),
                                        {3, NameKey::of(typed)}, &e);
    QVERIFY2(!e, qPrintable(e.description));
    QCOMPARE(found.toInt(), same ? 1 : 0);
}

void TestNameKey::nullHasNoKey()
{
    DatabaseFixture f;
    QVERIFY(f.db->scalar(QStringLiteral("SELECT nome_chiave(NULL) IS NULL")).toBool());
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT nome_chiave(' '' ’ ')")).toString(), QString());
    for (const QString noName : {QStringLiteral("’"), QStringLiteral("` "), QStringLiteral("\u200B"), QStringLiteral(" ‘\u00AD ")}) {
        QCOMPARE(NameKey::of(noName), QString());
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT nome_chiave(?)"), {noName}).toString(), QString());
    }
}

// The open list stands on the person typed: the spelling as typed first, then letter case
// aside, then apostrophes and blanks aside.
void TestNameKey::listStandsOnTheName()
{
    const QStringList names{QStringLiteral("BIANCHI"), QStringLiteral("D'ANGELO"), QStringLiteral("NICOLÒ D’ANGELO"),
                            QStringLiteral("NICOLÒ D'ANGELO"), QStringLiteral("ROSSI")};
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("nicolò d'angelo")), 3);
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("NICOLÒ D’ANGELO")), 2);
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("NICOLÒ D ANGELO")), 2);
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("nicolò  d’angelo"), 3), 3);
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("d’angelo")), 1);
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("NICOLÒ D")), -1);
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral(" ' ")), -1);
}

QTEST_GUILESS_MAIN(TestNameKey)
#include "tst_namekey.moc"
