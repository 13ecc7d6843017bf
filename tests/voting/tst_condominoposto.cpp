// Every control of the voting window that writes the current owner's row, used after a date
// was typed over "Data Assemblea" of the owner the window put on the form because another
// workstation took away the one before: the date is not stored on him, and one box names it.

#include "VotoProva.h"

using namespace VotoProva;

class TestCondominoPosto : public ProvaFinestraVoto
{
    Q_OBJECT

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    // Left out, as they write nothing of the owner's row: another point of the agenda and
    // "Rimandato" (the point's own fields), "Votazione scelta Nominativo" (the ranking shown),
    // F3, "Salva & Stampa verbale" (both buttons) and the panel's "X" (the minutes panel shown
    // or put away), its margins and "Specifica Condomini" (the panel's settings), F9 (the
    // stored minutes written out for editing), F11 (the edited minutes stored on the point),
    // "Premessa" left (the point's premise), F8 and "Stampa" (the page printed), "Imposta
    // stampante", F12 (the attendance list, read from the file as stored), "Ricerca" (the
    // search box shown or hidden), the counter's double click (the condominium's holder
    // maximum), "Salva modifiche" of the proxies panel (the buildings' limits). The holder's
    // chooser and box and the candidate box store through their own step, which on this owner
    // refuses their value before any write (tst_casellecondomino): the date stays typed, for
    // the next write to refuse.
    void dataSulCondominoPosto_data()
    {
        colonneScrittureDellaRiga();
        QTest::addColumn<bool>("verbale"); // the point has minutes stored
        const struct { const char *riga; QStringList passi; bool comando; bool verbale = false; QStringList prima = {}; } righe[] = {
            {"Presenza", {"clic:Option1(0)"}, true},
            {"Delega", {"clic:Option1(1)"}, true},
            {"X", {"clic:Command6"}, true},
            {"SI", {"scheda:1", "clic:check1"}, true},
            {"NO", {"scheda:1", "clic:check2"}, true},
            {"NI", {"scheda:1", "clic:check3"}, true},
            {"the present-only filter turned on", {"clic:Check5"}, false},
            {"the present-only filter turned off", {"clic:Check5"}, false, false, {"clic:Check5"}},
            {"the building filter", {"scheda:2", "digita:Text5:A", "clic:Command2"}, false},
            // It takes the present-only filter away first.
            {"the building filter, the present-only filter on", {"scheda:2", "digita:Text5:A", "clic:Command2"}, false, false,
             {"clic:Check5"}},
            {"the building filter taken away", {"clic:Command3"}, false, false, {"scheda:2", "digita:Text5:A", "clic:Command2"}},
            {"Votazione All'unanimità", {"scheda:1", "scheda:SSTab2:2", "clic:Command8"}, false},
            {"F2", {"tasto:F2"}, false},
            {"Salva e Stampa Votazione", {"scheda:1", "clic:Command1", "si", "si", "clic:Command5"}, false},
            {"Resetta Votazione", {"si", "clic:AzzeraVotazione"}, false},
            {"F5", {"si", "tasto:F5"}, false},
            // Minutes it cannot read: the owner's row is asked for before they are.
            {"F6", {"si", "tasto:F6"}, false, true},
            {"F7", {"tasto:F7"}, false},
            {"Cancella tutte le scelte", {"scheda:1", "si", "clic:Command10"}, false},
            {"first", {"clic:cmdFirst2"}, false},
            {"previous", {"clic:cmdPrevious2"}, false},
            {"next", {"clic:cmdNext2"}, false},
            {"last", {"clic:cmdLast2"}, false},
            {"next, below the grid", {"clic:cmdNext"}, false},
            {"another row of the grid", {"riga:MyGriglia"}, false},
            {"a double click on another row of the grid", {"doppio:MyGriglia"}, false},
            {"a name typed into the search", {"scheda:1", "clic:Command11", "digita:Combo3:NERI"}, false},
            {"an owner found on the search tab", {"scheda:2", "digita:Combo1:NERI", "riga:MyGriglia2"}, false},
            // Opened, the correction recounts the vote, which stores the owner's row first.
            {"the unit's correction opened", {"menu:mnuAnagrafica"}, false},
            {"Esc", {"tasto:Esc"}, false},
            {"Esci", {"menu:MnuEsci"}, false},
        };
        for (const auto &r : righe)
            QTest::newRow(r.riga) << r.passi << r.comando << r.prima << r.verbale;
    }

    void dataSulCondominoPosto()
    {
        QFETCH(QStringList, passi);
        QFETCH(bool, comando);
        QFETCH(QStringList, prima);
        QFETCH(bool, verbale);
        if (verbale)
            m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = 'Verbale del punto' WHERE Id = 21"));
        apri();
        esegui(prima);
        vaiA(2);
        dataPrimaDi(passi, comando, QStringLiteral("Votazione"));
    }
};

QTEST_MAIN(TestCondominoPosto)
#include "tst_condominoposto.moc"
