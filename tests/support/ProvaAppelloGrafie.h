#pragma once

// One person whatever form his name's letters reach the window in (apostrophe marks, other
// breaks between the letters or none, an accent combining or written as the register's vowel and
// apostrophe, invisible characters): typed as a
// holder he is one holder, counted with his proxies; the lists stand on him and list him once.
// And a text of no name's letters typed as a holder is the box emptied.

#include "ApriElenco.h"
#include "ControlliFinestra.h"
#include "ProvaAppelloDate.h"
#include "TastiTesto.h"

#include "platform/database/Recordset.h"
#include "platform/text/NameKey.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace AppelloProva {

template <typename Finestra, typename Ambiente> class ProvaAppelloGrafie : public ProvaAppelloDate<Finestra, Ambiente>
{
protected:
    using Base = ProvaAppelloDate<Finestra, Ambiente>;
    using Base::m_amb;
    using Base::m_finestra;
    using Base::testo;
    using Base::titoliSistema;
    using Base::campo;
    using Base::contatore;

    // The name as the register writes it.
    static QString nicolo() { return QStringLiteral("NICOLÒ D’ANGELO"); }

    // Its rows: a person (as the register writes his name) and his name as it reaches the
    // window, typed, or pasted where no key types it.
    static void righeGrafie()
    {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("grafia");
        QTest::addColumn<bool>("incollata");
        const QString n = nicolo();
        QTest::newRow("left quotation mark") << n << QStringLiteral("NICOLÒ D‘ANGELO") << false;
        QTest::newRow("backtick") << n << QStringLiteral("NICOLÒ D`ANGELO") << false;
        QTest::newRow("modifier letter apostrophe") << n << QStringLiteral("nicolò dʼangelo") << false;
        QTest::newRow("acute accent") << n << QStringLiteral("NICOLÒ D´ANGELO") << false;
        QTest::newRow("prime") << n << QStringLiteral("NICOLÒ D′ANGELO") << false;
        QTest::newRow("accent combining, pasted") << n << QStringLiteral("NICOLO\u0300 D’ANGELO") << true;
        QTest::newRow("vowel and apostrophe") << n << QStringLiteral("nicolo' d'angelo") << false;
        QTest::newRow("zero-width space, pasted") << n << QStringLiteral("NICOLÒ D’AN\u200BGELO") << true;
        QTest::newRow("soft hyphen, pasted") << n << QStringLiteral("NICOLÒ D’AN\u00ADGELO") << true;
        // The letters' case as the upper case writes it (ß typed with AltGr+s), single letters
        // however they are written (dots, blanks, both, none).
        QTest::newRow("ß, small letters") << QStringLiteral("GROSSGASTEIGER ANNA") << QStringLiteral("Großgasteiger Anna") << false;
        QTest::newRow("dotless ı") << QStringLiteral("PINAR KAYA") << QStringLiteral("Pınar Kaya") << false;
        QTest::newRow("a firm's dots left out") << QStringLiteral("EDIL S.R.L.") << QStringLiteral("EDIL SRL") << false;
        QTest::newRow("a firm's dots, small letters") << QStringLiteral("IMPRESA S.N.C.") << QStringLiteral("Impresa snc") << false;
        QTest::newRow("a firm's letters with blanks") << QStringLiteral("EDIL S.R.L.") << QStringLiteral("EDIL S R L") << false;
        QTest::newRow("a firm's letters, dots and blanks") << QStringLiteral("IMPRESA S.N.C.") << QStringLiteral("Impresa s. n. c.") << false;
        QTest::newRow("initials with blanks") << QStringLiteral("M. A. ROSSI") << QStringLiteral("m a rossi") << false;
        QTest::newRow("a one-letter word after an initial") << QStringLiteral("ROSSI G. E FIGLI") << QStringLiteral("rossi g e figli") << false;
        // A name is its letters and digits: no break counts, wherever it stands (a partnership's
        // "& C.", a firm's letters, "F.LLI", initials before an elision).
        const QString rossiC = QStringLiteral("ROSSI & C. S.N.C.");
        QTest::newRow("& C. S.N.C. and & C. SNC") << rossiC << QStringLiteral("ROSSI & C. SNC") << false;
        QTest::newRow("& C. S.N.C. and &C.SNC, small letters") << rossiC << QStringLiteral("rossi &c.snc") << false;
        QTest::newRow("E C. S.A.S. and E C. SAS") << QStringLiteral("VERDI E C. S.A.S.") << QStringLiteral("VERDI E C. SAS") << false;
        QTest::newRow("A & B S.N.C. and A&B SNC") << QStringLiteral("IMPRESA A & B S.N.C.") << QStringLiteral("IMPRESA A&B SNC") << false;
        QTest::newRow("F.LLI and FLLI") << QStringLiteral("F.LLI BIANCHI") << QStringLiteral("FLLI BIANCHI") << false;
        QTest::newRow("initials before an elision") << QStringLiteral("M. A. D’AMICO") << QStringLiteral("MA D'AMICO") << false;
        QTest::newRow("initials and the elision joined") << QStringLiteral("M. A. D’AMICO") << QStringLiteral("ma damico") << false;
    }

    // A box's text replaced as the user does: all selected, then the text typed key by key, or
    // pasted.
    void inserisci(QWidget *box, const QString &testo, bool incollato)
    {
        box->setFocus();
        auto *combo = qobject_cast<QComboBox *>(box);
        QWidget *riga = combo ? combo->lineEdit() : box;
        QTest::keyClick(riga, Qt::Key_A, Qt::ControlModifier);
        if (testo.isEmpty()) {
            QTest::keyClick(riga, Qt::Key_Delete);
        } else if (incollato) {
            QGuiApplication::clipboard()->setText(testo);
            QTest::keyClick(riga, Qt::Key_V, Qt::ControlModifier);
        } else {
            digitaTesto(box, testo);
        }
        QCOMPARE(combo ? combo->currentText() : qobject_cast<QLineEdit *>(box)->text(), testo);
    }

    // The unit made current with a click on its row of the owners grid.
    void vaiAllUnita(int id)
    {
        auto *griglia = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia"));
        const int colonnaId = m_finestra->DatPrimaryRs()->fieldIndex(QStringLiteral("ID"));
        for (int r = 0; r < griglia->model()->rowCount(); ++r) {
            if (griglia->model()->index(r, colonnaId).data(Qt::EditRole).toInt() != id)
                continue;
            const QModelIndex cella = griglia->model()->index(r, griglia->horizontalHeader()->logicalIndexAt(5));
            griglia->scrollTo(cella);
            QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
            break;
        }
        QCOMPARE(testo("TxtFields(5)"), QString::number(id));
    }

    // Building B with a limit of 2: 104 and 105 represented by persona, 106 and 107 absent; 108
    // is persona (building A).
    void preparaPersona(const QString &persona)
    {
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2"));
        for (const auto &[id, interno] : {std::pair{104, "5"}, {105, "6"}, {106, "7"}, {107, "8"}})
            m_amb->unita(id, "B", interno, "", 100);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'CONDOMINO ' || ID WHERE ID BETWEEN 104 AND 107"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = ? WHERE ID IN (104, 105)"), {persona});
        m_amb->unita(108, "A", "8", "", 100);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = ? WHERE ID = 108"), {persona});
    }

    // persona's name in another form (grafia) typed as 107's holder in the chooser: its open
    // list stands on him; Tab, and he is 107's holder, counted with his two proxies in the
    // condominium (3, over building B's limit of 2: the warning). Typed into 106's holder box,
    // his proxies in the building are counted as he types: 3 again, the warning. No box.
    void delegatoInOgniForma(const QString &persona, const QString &grafia, bool incollata)
    {
        preparaPersona(persona);
        this->apri();
        vaiAllUnita(107);
        auto *combo2 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo2"));
        inserisci(combo2, grafia, incollata);
        QAbstractItemView *elenco = apriElenco(combo2);
        QCOMPARE(elenco->currentIndex().data().toString(), persona);
        QTest::keyClick(elenco, Qt::Key_Escape);
        QTRY_VERIFY(!elenco->isVisible());
        QTest::keyClick(combo2, Qt::Key_Tab);
        QTRY_COMPARE(campo(107, "DELEGA").toInt(), 1);
        QVERIFY(NameKey::same(campo(107, "Delegato").toString(), persona));
        QCOMPARE(contatore(), qMakePair(QStringLiteral("3"), true));

        vaiAllUnita(106);
        QLineEdit *delegato = casella(*m_finestra, "TxtFields(6)");
        inserisci(delegato, grafia, incollata);
        QCOMPARE(contatore(), qMakePair(QStringLiteral("3"), true));
        // Erased and left: nothing stored for 106.
        this->digitaSopra(delegato, QString());
        QTest::keyClick(delegato, Qt::Key_Tab);
        QCOMPARE(campo(106, "DELEGA").toInt(), 0);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
    }

    // With 109 registered under that other form of persona's name (a row from a workbook), each
    // list of owners' names lists him once; with the present-only filter turned on (presenti),
    // his two units present, once again.
    void elenchiConAltraForma(const QString &persona, const QString &grafia, const QStringList &elenchi,
                              bool presenti = false)
    {
        preparaPersona(persona);
        m_amb->unita(109, "A", "9", "", 100);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = ? WHERE ID = 109"), {grafia});
        if (presenti)
            m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID IN (108, 109)"));
        this->apri();
        if (presenti) {
            this->clicca(QStringLiteral("Check5"));
            QCOMPARE(m_finestra->DatPrimaryRs()->recordCount(), 4); // with 104 and 105, represented
        }
        for (const QString &nome : elenchi) {
            auto *elenco = figlio<QComboBox>(*m_finestra, nome);
            int volte = 0;
            for (int i = 0; i < elenco->count(); ++i)
                volte += elenco->itemText(i) == persona || elenco->itemText(i) == grafia ? 1 : 0;
            QVERIFY2(volte == 1, qPrintable(QStringLiteral("%1: %2").arg(nome).arg(volte)));
        }
    }

    // Its rows: a text that names nobody (no letter or digit in it), typed or pasted into a
    // search list.
    static void righeRicercaSenzaNome()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("incollato");
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("keyboard apostrophe") << QStringLiteral("'") << false;
        QTest::newRow("typographic apostrophes and a blank") << QStringLiteral("’ ‘") << false;
        QTest::newRow("backtick") << QStringLiteral("`") << false;
        QTest::newRow("double quotes") << QStringLiteral("\"\"") << false;
        QTest::newRow("guillemets and typographic quotes") << QStringLiteral("« “”»") << false;
        QTest::newRow("hyphen, en dash, non-breaking hyphen") << QStringLiteral("- –\u2011") << false;
        QTest::newRow("apostrophe, dot and quote between blanks") << QStringLiteral(" ' . \" ") << false;
        QTest::newRow("zero-width space, pasted") << QStringLiteral("\u200B") << true;
        QTest::newRow("soft hyphen and byte order mark, pasted") << QStringLiteral("\u00AD\uFEFF") << true;
        QTest::newRow("a lone combining grave, pasted") << QStringLiteral("\u0300") << true;
        QTest::newRow("an apostrophe and a combining acute, pasted") << QStringLiteral("'\u0301") << true;
    }

    // Such a text typed into the search list (nome; shown by the steps prima) with unit 3 the
    // current owner: the search is a blank one. The owner stays current and shown, the counter
    // as it was; nobody "not found", nothing written, no box.
    void cercaSenzaNome(const QString &nome, const QStringList &prima, const QString &scritto, bool incollato)
    {
        this->apri();
        vaiAllUnita(3);
        auto *stato = figlio<QLabel>(*m_finestra, QStringLiteral("lblStatus"));
        const QString contato = stato->text();
        const QVector<QVariantList> righe = this->anagrafica();
        this->esegui(prima);
        inserisci(figlio<QComboBox>(*m_finestra, nome), scritto, incollato);
        QVERIFY(m_finestra->DatPrimaryRs()->hasCurrent());
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("3"));
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("D'ANGELO"));
        QCOMPARE(stato->text(), contato);
        QCOMPARE(this->anagrafica(), righe);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY(m_amb->messaggi.isEmpty());
    }

    // Its rows: a holder's name typed or pasted in the chooser or the holder box, and as it is
    // stored: in its composed form, without invisible characters; the chooser makes the register's
    // accents and blanks of the other apostrophes, the holder box keeps the rest as typed.
    static void righeRegistrate()
    {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("incollato");
        QTest::addColumn<QString>("registrato");
        const QString cantu = QStringLiteral("CANTÙ LUCA");
        const struct { const char *casella; const char *virgolette; } caselle[] = {
            {"Combo2", "IMPRESA  EDILE"}, {"TxtFields(6)", "IMPRESA 'EDILE'"}};
        for (const auto &c : caselle) {
            const QString casella = QString::fromLatin1(c.casella);
            QTest::addRow("%s, accent combining, pasted", c.casella) << casella << QStringLiteral("CANTU\u0300 LUCA") << true << cantu;
            QTest::addRow("%s, invisible characters, pasted", c.casella)
                << casella << QStringLiteral("\u200BCANTU\u200D\u0300 LU\u00ADCA\uFEFF") << true << cantu;
            QTest::addRow("%s, quoted name", c.casella) << casella << QStringLiteral("IMPRESA 'EDILE'") << false
                                                        << QString::fromUtf8(c.virgolette);
        }
    }

    // Such a name put as holder of unit 4 (building B, represented by NERI) and the box left with
    // Tab: stored as the row says. No box.
    void nomeRegistratoComeDelegato(const QString &nomeCasella, const QString &testo, bool incollato,
                                    const QString &registrato)
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'NERI' WHERE ID = 4"));
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2"));
        this->apri();
        vaiAllUnita(4);
        QWidget *box = figlio<QWidget>(*m_finestra, nomeCasella);
        inserisci(box, testo, incollato);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_COMPARE(campo(4, "Delegato").toString(), registrato);
        QCOMPARE(campo(4, "DELEGA").toInt(), 1);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY(m_amb->messaggi.isEmpty());
    }

    // Its rows: a text of no name's letters, typed or pasted, in the chooser or the holder box.
    static void righeSenzaNome()
    {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("incollato");
        for (const char *box : {"Combo2", "TxtFields(6)"}) {
            QTest::addRow("%s, emptied", box) << QString::fromLatin1(box) << QString() << false;
            QTest::addRow("%s, typographic apostrophe", box) << QString::fromLatin1(box) << QStringLiteral("’") << false;
            QTest::addRow("%s, keyboard apostrophe", box) << QString::fromLatin1(box) << QStringLiteral("'") << false;
            QTest::addRow("%s, backtick and blank", box) << QString::fromLatin1(box) << QStringLiteral("` ") << false;
            QTest::addRow("%s, zero-width space", box) << QString::fromLatin1(box) << QStringLiteral("\u200B") << true;
            QTest::addRow("%s, lone combining mark", box) << QString::fromLatin1(box) << QStringLiteral("\u0300") << true;
            QTest::addRow("%s, quotes and dashes", box) << QString::fromLatin1(box) << QStringLiteral("«-»") << false;
        }
    }

    // Such a text typed as holder of unit 4 (building B) in the chooser, or over his holder NERI
    // in the holder box, and the box left with Tab: what the box emptied does. The chooser
    // chooses nothing; the holder box takes his holder's name away, his proxy kept; no holder
    // counted for it.
    void nessunNomeComeDelegato(const QString &nomeCasella, const QString &testo, bool incollato)
    {
        const bool sceltaDelegato = nomeCasella == QLatin1String("Combo2");
        if (!sceltaDelegato)
            m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'NERI' WHERE ID = 4"));
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET nCond2 = 2"));
        this->apri();
        vaiAllUnita(4);
        const QVariantList prima = m_amb->riga(4);
        const QString contato = contatore().first;
        QWidget *box = figlio<QWidget>(*m_finestra, nomeCasella);
        inserisci(box, testo, incollato);
        QCOMPARE(contatore().first, contato);
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::qWait(50);
        QCOMPARE(m_amb->riga(4), sceltaDelegato ? prima : (QVariantList{0, 1, QString()}));
        QCOMPARE(contatore().first, sceltaDelegato ? contato : QString());
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
        QVERIFY(m_amb->messaggi.isEmpty());
    }
};

} // namespace AppelloProva
