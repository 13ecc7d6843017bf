
#include "support/DatabaseFixture.h"

#include "platform/database/Schema.h"

#include <QTest>

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void fieldsTypesAndSizes_data();
    void fieldsTypesAndSizes();
    void keys_data();
    void keys();
    void lookupsIgnoreCase();
    void createdDatabaseMatchesTheSchema();
    void yesNoDefaultsToFalse();
};

void TestSchema::fieldsTypesAndSizes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    // The field type is carried as an int and compared with int(f->type), so the enum itself never
    // passes through the data table.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("definedSize");
    QTest::addColumn<int>("typeNumber");
    // The first argument only names the row; table and field are converted from Latin-1 into the
    // QString columns.
    auto row = [](const char *name, const char *table, const char *field, FieldType type, int size, int defined, int number) {
        QTest::newRow(name) << QString::fromLatin1(table) << QString::fromLatin1(field) << int(type) << size << defined << number;
    };
    row("Condomini.Condominio", "Condomini", "Condominio", FieldType::Text, 255, 255, 202);
    row("Condomini.CodiceFiscale", "Condomini", "CodiceFiscale", FieldType::Text, 255, 255, 202);
    // For non-text types, size stays 0 and definedSize comes from the type: Double gives 8 with
    // number 5, Integer gives 4 with 3, YesNo gives 2 with 11. Text gives definedSize equal to
    // size, with number 202.
    row("Condomini.MillesimiTotale", "Condomini", "MillesimiTotale", FieldType::Double, 0, 8, 5);
    row("Condomini.DataInserimento", "Condomini", "DataInserimento", FieldType::Date, 0, 8, 7);
    row("Condomini.NDeleghe", "Condomini", "NDeleghe", FieldType::Integer, 0, 4, 3);
    row("Condomini.PREDEFINITO", "Condomini", "PREDEFINITO", FieldType::YesNo, 0, 2, 11);
    row("Deleghe.pal1Nome", "Deleghe", "pal1Nome", FieldType::Text, 10, 10, 202);
    row("Deleghe.pal10Nome", "Deleghe", "pal10Nome", FieldType::Text, 10, 10, 202);
    row("Deleghe.pal10", "Deleghe", "pal10", FieldType::Integer, 0, 4, 3);
    row("Deleghe.nCond7", "Deleghe", "nCond7", FieldType::Integer, 0, 4, 3);
    row("ANAGRAFICA.Palazzina", "ANAGRAFICA", "Palazzina", FieldType::Text, 4, 4, 202);
    row("ANAGRAFICA.Interno", "ANAGRAFICA", "Interno", FieldType::Text, 10, 10, 202);
    row("ANAGRAFICA.Millesimi", "ANAGRAFICA", "Millesimi", FieldType::Double, 0, 8, 5);
    // DATAPRESENZA is 10-character text, not a Date. Orario on the next row is Time, yet it shares
    // typeNumber 7 and definedSize 8 with Date.
    row("ANAGRAFICA.DATAPRESENZA", "ANAGRAFICA", "DATAPRESENZA", FieldType::Text, 10, 10, 202);
    row("ANAGRAFICA.Orario", "ANAGRAFICA", "Orario", FieldType::Time, 0, 8, 7);
    row("ANAGRAFICA.ConvocaEmail", "ANAGRAFICA", "ConvocaEmail", FieldType::YesNo, 0, 2, 11);
    row("Assemblea.DataAssemblea", "Assemblea", "DataAssemblea", FieldType::Date, 0, 8, 7);
    // This orario is Text of 20, while ANAGRAFICA.Orario is Time, so equal names in different
    // tables must not be assumed to share a type.
    row("Assemblea.orario", "Assemblea", "orario", FieldType::Text, 20, 20, 202);
    row("Assemblea.Protocollo", "Assemblea", "Protocollo", FieldType::Text, 10, 10, 202);
    row("Assemblea.Lettera", "Assemblea", "Lettera", FieldType::Memo, 0, Schema::MemoDefinedSize, 203);
    row("Assemblea.millesimi", "Assemblea", "millesimi", FieldType::Double, 0, 8, 5);
    row("OrdineGiorno.ordinegiorno", "OrdineGiorno", "ordinegiorno", FieldType::Text, 255, 255, 202);
    row("OrdineGiorno.Premessa", "OrdineGiorno", "Premessa", FieldType::Memo, 0, Schema::MemoDefinedSize, 203);
    row("OrdineGiorno.Directory", "OrdineGiorno", "Directory", FieldType::Memo, 0, Schema::MemoDefinedSize, 203);
    row("OrdineGiorno.Approvato", "OrdineGiorno", "Approvato", FieldType::YesNo, 0, 2, 11);
}

void TestSchema::fieldsTypesAndSizes()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(int, definedSize);
    QFETCH(int, typeNumber);
    // QVERIFY returns from the test on failure, so t and f are never dereferenced when the lookup
    // gives null.
    const Schema::Table *t = Schema::table(table);
    QVERIFY(t);
    const Schema::Field *f = t->field(field);
    QVERIFY(f);
    // Each row asks with the stored spelling, so the returned name must match exactly.
    QCOMPARE(f->name, field);
    QCOMPARE(int(f->type), type);
    QCOMPARE(f->size, size);
    QCOMPARE(f->definedSize(), definedSize);
    QCOMPARE(f->typeNumber(), typeNumber);
}

void TestSchema::keys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("fieldCount");
    // The key spelling differs per table ("ID", "Id", "id") and keyField is compared exactly, so
    // each table keeps its own spelling.
    QTest::newRow("Condomini") << "Condomini" << "ID" << 9;
    QTest::newRow("Deleghe") << "Deleghe" << "Id" << 32;
    QTest::newRow("ANAGRAFICA") << "ANAGRAFICA" << "ID" << 24;
    QTest::newRow("Assemblea") << "Assemblea" << "id" << 15;
    QTest::newRow("OrdineGiorno") << "OrdineGiorno" << "Id" << 15;
}

void TestSchema::keys()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(int, fieldCount);
    const Schema::Table *t = Schema::table(table);
    QVERIFY(t);
    QCOMPARE(t->keyField, key);
    // key() must resolve keyField to an actual field, and that field must be Integer.
    QVERIFY(t->key());
    QCOMPARE(t->key()->type, FieldType::Integer);
    QCOMPARE(t->fields.size(), fieldCount);
    // Every record table carries the fields the record windows' table check asks for.
    if (table != QLatin1String("Deleghe")) {
        QVERIFY(t->field(QStringLiteral("DATAINSERIMENTO")));
        QVERIFY(t->field(QStringLiteral("PREDEFINITO")));
    }
}

void TestSchema::lookupsIgnoreCase()
{
    // Exactly five tables, so any name outside them must give null, as "Verbali" does below.
    QCOMPARE(Schema::tables().size(), 5);
    QVERIFY(Schema::table(QStringLiteral("anagrafica")));
    QCOMPARE(Schema::table(QStringLiteral("deleghe"))->name, QStringLiteral("Deleghe"));
    QVERIFY(!Schema::table(QStringLiteral("Verbali")));
    const Schema::Table *a = Schema::table(QStringLiteral("ANAGRAFICA"));
    // A lookup in any letter case returns the field with the schema's spelling, not the spelling
    // that was asked for.
    QCOMPARE(a->field(QStringLiteral("idcondominio"))->name, QStringLiteral("IdCondominio"));
    QCOMPARE(a->field(QStringLiteral("Nomescelto"))->name, QStringLiteral("NomeScelto"));
    // The key ID is the first field of ANAGRAFICA, so its index is 0.
    QCOMPARE(a->fieldIndex(QStringLiteral("id")), 0);
    // Condominio exists only in Condomini, so a lookup in ANAGRAFICA gives null.
    QVERIFY(!a->field(QStringLiteral("Condominio")));
    // OrdineGiorno stores the name in lower case, so the upper-case query still returns
    // "idcondominio".
    QCOMPARE(Schema::table(QStringLiteral("ordinegiorno"))->field(QStringLiteral("IDCONDOMINIO"))->name, QStringLiteral("idcondominio"));
}

void TestSchema::createdDatabaseMatchesTheSchema()
{
    DatabaseFixture f;
    for (const Schema::Table &t : Schema::tables()) {
        // table_info gives one row per column in declaration order, which makes the row index
        // match the position in t.fields.
        const QueryResult info = f.db->query(QStringLiteral("PRAGMA table_info(%1)").arg(Schema::quoted(t.name)));
        QCOMPARE(info.rows.size(), t.fields.size());
        for (int i = 0; i < t.fields.size(); ++i) {
            QCOMPARE(info.value(i, QStringLiteral("name")).toString(), t.fields.at(i).name);
            const bool isKey = t.fields.at(i).name == t.keyField;
            // pk is 1 only for the key column and 0 for every other column, so each key is a
            // single column.
            QCOMPARE(info.value(i, QStringLiteral("pk")).toInt(), isKey ? 1 : 0);
        }
        // sqlite_master keeps each table's CREATE statement, where INTEGER PRIMARY KEY makes the
        // key the rowid.
        const QString sql = f.db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {t.name}).toString();
        QVERIFY2(sql.contains(QStringLiteral("INTEGER PRIMARY KEY")), qPrintable(sql));
    }
    // The column names are matched without regard to case by the database as well.
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO anagrafica (id, idcondominio, PALAZZINA) VALUES (1, 2, 'A')")));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Palazzina FROM ANAGRAFICA WHERE IDcondominio = 2")).toString(), QStringLiteral("A"));
}

void TestSchema::yesNoDefaultsToFalse()
{
    DatabaseFixture f;
    // Only ID is given, so every other column takes its declared default.
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID) VALUES (1)")));
    const QueryResult r = f.db->query(QStringLiteral("SELECT PRESENZA, DELEGA, ConvocaEmail, PREDEFINITO FROM ANAGRAFICA"));
    // The four yes/no columns read back as integer 0 (qlonglong), not as NULL or text.
    for (const QVariant &v : r.rows.at(0))
        QCOMPARE(v, QVariant(qlonglong(0)));
    AppError error;
    // Setting a yes/no column to NULL must fail and fill error, so the column never holds a third
    // state.
    QVERIFY(!f.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = NULL"), {}, &error));
    QVERIFY(error.isError());
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
