/*
 * Builds the panel map that most record windows use: the seven panels in bar order, plus the
 * numbers the frame reads to tie panels to rights and modes.
 */
#include "MappaPannelli.h"

MappaPannelli MappaPannelli::predefinita()
{
    MappaPannelli m;
    m.pannelli = {
        {QStringLiteral("F5 New"), QStringLiteral("Aggiunge un Nuovo Record "), true, true},
        {QStringLiteral("F4 Ricerca"), QStringLiteral("Ricerca"), true, true},
        {QStringLiteral("F7 Ric.Successiva"), QStringLiteral("Ricerca Successiva"), true, true},
        {QStringLiteral("F3 Cancella"), QStringLiteral("Cancella il Record corrente"), true, true},
        {QStringLiteral("F10 Annulla"), QStringLiteral("Annulla le modifiche"), false, true},
        {QStringLiteral("Griglia"), QStringLiteral("Esce dalla procedura"), false, false},
        {QStringLiteral("F12 Salva"), QStringLiteral("Salva le modifiche apportate"), false, true},
    };
    // Panels count from 1, so 1 is "F5 New" and 4 is "F3 Cancella": these follow the add and
    // delete rights.
    m.pannelloAggiungi = 1;
    m.pannelloCancella = 4;
    m.pannelliConsultazione = {1, 2, 3, 4};
    // 5 is "F10 Annulla" and 7 is "F12 Salva", shown only while editing; 6, "Griglia", is in
    // neither list and keeps its opening state.
    m.pannelliModifica = {5, 7};
    return m;
}
