/*
 * Maps a paper code to the paper's English name. Codes 1 to 47 and 50 to 68 index two tables, 256
 * gives "User", and any other code, including 0, 48 and 49, gives "Unknown".
 */
#include "Nome_Carta.h"

#include <array>

QString Nome_Carta(int codice)
{
    static const std::array<const char *, 47> primi = {
        "Letter", "Letter Small", "Tabloid", "Ledger", "Legal", "Statement", "Executive", "A3", "A4",
        "A4 Small", "A5", "B4", "B5", "Folio", "Quarto", "10X14", "11X17", "Note", "Envelope 9",
        "Envelope 10", "Envelope 11", "Envelope 12", "Envelope 14", "C Sheet", "D Sheet", "E Sheet",
        "Envelope DL", "Envelope C5", "Envelope C3", "Envelope C4", "Envelope C6", "Envelope C65",
        "Envelope B4", "Envelope B5", "Envelope B6", "Envelope Italy", "Envelope Monarch",
        "Envelope Personal", "Fanfold US", "Fanfold Std. German", "Fanfold Lgl. German", "ISO B4",
        "Japanese Postcard", "9X11", "10X11", "15X11", "Envelope Invite"};
    static const std::array<const char *, 19> dal50 = {
        "Letter Extra", "Legal Extra", "Tabloid Extra", "A4 Extra", "Letter Transverse", "A4 Transverse",
        "Letter Extra Transverse", "A Plus", "B Plus", "Letter Plus", "A4 Plus", "A5 Transverse",
        "B5 Transverse", "A3 Extra", "A5 Extra", "B5 Extra", "A2", "A3 Transverse", "A3 Extra Transverse"};
    // The tables start at index 0, so code 9 reads primi[8], "A4", and code 50 reads dal50[0],
    // "Letter Extra".
    if (codice >= 1 && codice <= 47)
        return QString::fromLatin1(primi[std::size_t(codice - 1)]);
    if (codice >= 50 && codice <= 68)
        return QString::fromLatin1(dal50[std::size_t(codice - 50)]);
    if (codice == 256)
        return QStringLiteral("User");
    return QStringLiteral("Unknown");
}
