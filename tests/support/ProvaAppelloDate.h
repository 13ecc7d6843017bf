#pragma once

// The "Data Assemblea" box of the current owner typed into, and what becomes of the date when
// the window put that owner on the form without the user choosing him.

#include "AmbienteProva.h"
#include "ControlliFinestra.h"
#include "ProvaAppelloElenchiNomi.h"

#include "rollcall/FinestraAppello.h"
#include "rollcall/ModificheAltrui.h"

#include "startup/RigheMadri.h"

#include "platform/database/Recordset.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace AppelloProva {

template <typename Finestra, typename Ambiente> class ProvaAppelloDate : public ProvaAppelloElenchiNomi<Finestra, Ambiente>
{
protected:
    using Base = ProvaAppelloElenchiNomi<Finestra, Ambiente>;
    using Base::m_amb;
    using Base::m_finestra;
    using Base::clicca;
    using Base::spunta;
    using Base::testo;
    using Base::clicRiga;
    using Base::titoliSistema;
    using Base::campo;
    using Base::esegui;
    using Base::digitaSopra;

    // The unit postoDallaFinestra deleted, as the notices name it.
    QString m_cancellata;

    // Its rows: scelto, the user chose the owner the window put on the form.
    static void righeDataConF7()
    {
        QTest::addColumn<bool>("scelto");
        QTest::newRow("on the owner the window put on the form") << false;
        QTest::newRow("on him, chosen with a click on his row") << true;
    }
    // Another workstation deletes the current owner (unit 2, noted in m_cancellata) and the
    // window puts another on the form; three seconds later the user chooses him with a click on his row (scelto), or not.
    // The unit put on the form, and his name as the boxes name him.
    void postoDallaFinestra(bool scelto, int *unita, QString *nome)
    {
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("2"));
        const QVariantList cancellata =
            m_amb->db().query(QStringLiteral("SELECT Nominativo, Palazzina || '/' || Scala || '/' || Interno FROM ANAGRAFICA "
                                             "WHERE ID = 2")).rows.value(0);
        m_cancellata = RigheMadri::lUnita(cancellata.value(0).toString(), cancellata.value(1).toString());
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2")));
        m_finestra->seguiAltrePostazioni();
        *unita = testo("TxtFields(5)").toInt();
        QVERIFY(*unita != 2 && *unita > 0);
        *nome = testo("TxtFields(3)");
        QTest::qWait(ModificheAltrui::Riguardo + 1000);
        if (scelto)
            clicRiga(figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia"))->currentIndex().row());
    }
    // A date typed over the current owner's "Data Assemblea", as the user types it.
    QLineEdit *digitaData(const QString &data)
    {
        QLineEdit *casellaData = casella(*m_finestra, "TxtFields(9)");
        QTest::mouseClick(casellaData, Qt::LeftButton);
        digitaSopra(casellaData, data);
        return casellaData;
    }
    // What the boxes say of a date typed in "Data Assemblea" and not stored.
    static QString dataDigitata(const QString &data)
    {
        return ModificheAltrui::digitato(QString(), QString::fromLatin1(FinestraAppello::DidascaliaData), data);
    }
    // The system boxes shown that name a date typed.
    QList<MessaggioVisto> avvisiDellaData(const QString &data)
    {
        QList<MessaggioVisto> avvisi;
        for (const MessaggioVisto &m : m_amb->domandeSistema)
            if (m.testo.contains(dataDigitata(data), Qt::CaseInsensitive))
                avvisi << m;
        return avvisi;
    }
    // The date typed on the owner the window put on the form (unita, named nome) and then a
    // write of his row begun: the file keeps his date (prima), the date box shows what the file
    // holds of the owner current now, and one box (titled titolo) names him and the date,
    // dropped alone or with a command on him (comando) that was not taken either.
    void dataNonRegistrata(int unita, const QString &nome, const QVariant &prima, const QString &data,
                           const QString &titolo, bool comando)
    {
        QTRY_VERIFY(!avvisiDellaData(data).isEmpty() || campo(unita, "DATAPRESENZA") != prima);
        QCOMPARE(campo(unita, "DATAPRESENZA"), prima);
        const QList<MessaggioVisto> avvisi = avvisiDellaData(data);
        QCOMPARE(avvisi.size(), 1);
        QCOMPARE(avvisi.first().titolo, titolo);
        QCOMPARE(avvisi.first().testo,
                 ModificheAltrui::avvisoCancellato(m_cancellata, RigheMadri::Genere::Femminile, m_finestra->comandoNonSalvato(),
                                                   {.comando = comando, .digitati = {dataDigitata(data)}}, nome));
        const int corrente = testo("TxtFields(5)").toInt();
        QCOMPARE(testo("TxtFields(9)"), corrente > 0 ? campo(corrente, "DATAPRESENZA").toString() : QString());
    }
    // A date typed over the "Data Assemblea" box of the owner the window put on the form
    // (postoDallaFinestra), and F7. Unless the user chose him first, the date is not stored on
    // him, one box (titled titolo) names him and the date, and the box shows his stored date
    // again; F7 counts all the same. Chosen, the same keys store the date.
    void dataConF7Su(bool scelto, const QString &titolo)
    {
        int corrente = 0;
        QString nome;
        postoDallaFinestra(scelto, &corrente, &nome);
        const QVariant dataPrima = campo(corrente, "DATAPRESENZA");
        QLineEdit *data = digitaData(QStringLiteral("16/12/2026"));
        QTest::keyClick(data, Qt::Key_F7);
        QTRY_VERIFY(!titoliSistema().isEmpty());
        if (scelto) {
            QCOMPARE(campo(corrente, "DATAPRESENZA").toString(), QStringLiteral("16/12/2026"));
            QVERIFY(!titoliSistema().contains(titolo));
            return;
        }
        dataNonRegistrata(corrente, nome, dataPrima, QStringLiteral("16/12/2026"), titolo, false);
        // F7's own count follows.
        QCOMPARE(titoliSistema().size(), 2);
    }
    // Its rows: acceso, the present-only filter turned on (else, on from the start, turned off);
    // scelto, as righeDataConF7's.
    static void righeDataConFiltro()
    {
        QTest::addColumn<bool>("acceso");
        QTest::addColumn<bool>("scelto");
        for (bool acceso : {true, false})
            for (bool scelto : {false, true})
                QTest::addRow("filter turned %s, %s", acceso ? "on" : "off",
                              scelto ? "on the owner chosen with a click on his row" : "on the owner the window put on the form")
                    << acceso << scelto;
    }
    // A date typed over the "Data Assemblea" box of the owner the window put on the form
    // (postoDallaFinestra; units 1 to 3 present), and the present-only filter clicked: it
    // filters, or shows every owner again, all the same. Unless the user chose him first, the
    // date is not stored on him, and one box (titled titolo) names him and the date; chosen, the
    // same click stores it, and no box opens.
    void dataConFiltroSu(bool acceso, bool scelto, const QString &titolo)
    {
        const QString data = QStringLiteral("01/01/2030");
        int corrente = 0;
        QString nome;
        postoDallaFinestra(scelto, &corrente, &nome);
        QCOMPARE(spunta("Check5")->isChecked(), !acceso);
        const QVariant dataPrima = campo(corrente, "DATAPRESENZA");
        digitaData(data);
        clicca(QStringLiteral("Check5"));
        QCOMPARE(spunta("Check5")->isChecked(), acceso);
        QCOMPARE(m_finestra->DatPrimaryRs()->isFiltered(), acceso);
        if (!scelto)
            return dataNonRegistrata(corrente, nome, dataPrima, data, titolo, false);
        QCOMPARE(campo(corrente, "DATAPRESENZA").toString(), data);
        QTest::qWait(200);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
    }
    // Its rows' columns: what the user does after typing the date (passi, as esegui takes them),
    // whether it is a command on the owner himself (comando), not taken either, and what he did
    // before, on opening the window (prima).
    static void colonneScrittureDellaRiga()
    {
        QTest::addColumn<QStringList>("passi");
        QTest::addColumn<bool>("comando");
        QTest::addColumn<QStringList>("prima");
    }
    // A date typed on the owner the window put on the form (postoDallaFinestra), then what the
    // user does (passi), which writes his row: the date is not stored (dataNonRegistrata).
    void dataPrimaDi(const QStringList &passi, bool comando, const QString &titolo)
    {
        const QString data = QStringLiteral("01/01/2030");
        int corrente = 0;
        QString nome;
        postoDallaFinestra(false, &corrente, &nome);
        const QVariant dataPrima = campo(corrente, "DATAPRESENZA");
        digitaData(data);
        esegui(passi);
        dataNonRegistrata(corrente, nome, dataPrima, data, titolo, comando);
    }
};

} // namespace AppelloProva
