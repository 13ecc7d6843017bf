// Every control of the roll-call window that writes the current owner's row, used after a date
// was typed over "Data Assemblea" of the owner the window put on the form because another
// workstation took away the one before: the date is not stored on him, and one box names it.

#include "support/ProvaFinestraAppello.h"

#include "rollcall/Adunata.h"

using namespace AppelloProva;

class TestCondominoPosto : public ProvaFinestraAppello<Adunata, AmbienteAppello>
{
    Q_OBJECT

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    // Left out, as they write nothing of the owner's row: F8 and "Stampa" (the page printed),
    // "Imposta stampante", F12 (the attendance list, read from the file as stored), "Ricerca"
    // (the search box shown or hidden), the counter's double click (the condominium's holder
    // maximum), "Salva modifiche" of the proxies panel (the buildings' limits). The holder's
    // chooser and box store through their own step, which on this owner refuses their value
    // before any write (tst_casellecondomino): the date stays typed, for the next write to refuse.
    void dataSulCondominoPosto_data()
    {
        colonneScrittureDellaRiga();
        const struct { const char *riga; QStringList passi; bool comando; QStringList prima = {}; } righe[] = {
            {"Presenza", {"clic:Option1(0)"}, true},
            {"Delega", {"clic:Option1(1)"}, true},
            {"X (No Presente)", {"clic:Command6"}, true},
            {"the present-only filter turned on", {"clic:Check5"}, false},
            {"the present-only filter turned off", {"clic:Check5"}, false, {"clic:Check5"}},
            {"F7", {"tasto:F7"}, false},
            {"first", {"clic:cmdFirst"}, false},
            {"previous", {"clic:cmdPrevious"}, false},
            {"next", {"clic:cmdNext"}, false},
            {"last", {"clic:cmdLast"}, false},
            {"another row of the grid", {"riga:MyGriglia"}, false},
            {"a double click on another row of the grid", {"doppio:MyGriglia"}, false},
            {"a name typed into the search", {"digita:Combo3:NERI"}, false},
            {"the unit's correction stored", {"menu:mnuAnagrafica", "menu:mnuAnagrafica"}, true},
            {"Esc", {"tasto:Esc"}, false},
            {"Esci", {"menu:MnuEsci"}, false},
        };
        for (const auto &r : righe)
            QTest::newRow(r.riga) << r.passi << r.comando << r.prima;
    }

    void dataSulCondominoPosto()
    {
        QFETCH(QStringList, passi);
        QFETCH(bool, comando);
        QFETCH(QStringList, prima);
        // Units 1 to 3 present: the filter lists them.
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID IN (1, 2, 3)"));
        apri();
        esegui(prima);
        clicca(QStringLiteral("cmdFirst"));
        clicca(QStringLiteral("cmdNext"));
        dataPrimaDi(passi, comando, QStringLiteral("Appello nominale"));
    }
};

QTEST_MAIN(TestCondominoPosto)
#include "tst_condominoposto.moc"
