#pragma once

// A search by name that finds nobody leaves no owner on the form of the roll-call and voting
// windows: what the user then does to an owner, and what the window says of it.

#include "rollcall/FinestraAppello.h"
#include "rollcall/ModificheAltrui.h"
#include "rollcall/ValoriDigitati.h"

#include <QStringList>
#include <QtTest>

namespace RicercaSenzaEsito {

// The rows: passi, what the user does with no owner on the form (as ProvaAppelloAzioni::esegui
// takes them); digitato, the value typed as the notice names it (empty for a command).
inline void righe()
{
    using Casella = ValoriDigitati::Casella;
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QString>("digitato");
    QTest::newRow("Presenza") << QStringList{"clic:Option1(0)"} << QString();
    QTest::newRow("Delega") << QStringList{"clic:Option1(1)"} << QString();
    QTest::newRow("X") << QStringList{"clic:Command6"} << QString();
    QTest::newRow("a holder typed into the holder box")
        << QStringList{"digita:TxtFields(6):VERDI", "tasto:Tab"} << ValoriDigitati::descrizione(Casella::Delegato, "VERDI");
    QTest::newRow("a holder typed into the chooser")
        << QStringList{"digita:Combo2:VERDI", "tasto:Return"} << ValoriDigitati::descrizione(Casella::SceltaDelegato, "VERDI");
    QTest::newRow("a date typed, then a row of the grid clicked")
        << QStringList{"digita:TxtFields(9):01/01/2030", "riga:MyGriglia"}
        << ModificheAltrui::digitato(QString(), QString::fromLatin1(FinestraAppello::DidascaliaData), "01/01/2030");
}

// The one notice of a row: no owner is selected, and what was not stored.
inline QString avviso(const QString &digitato)
{
    return ModificheAltrui::avvisoNessunCondomino(digitato.isEmpty() ? NonRegistrato{.comando = true}
                                                                     : NonRegistrato{.comando = false, .digitati = {digitato}});
}

} // namespace RicercaSenzaEsito
