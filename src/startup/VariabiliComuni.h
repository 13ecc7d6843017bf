#pragma once

#include <QString>

// The variables the windows share to pass context to one another.
// One user-interface thread reads and writes them; nothing else does.
namespace VariabiliComuni {

inline QString DataOdierna;           // today's date (dd/MM/yyyy), taken once at start-up
inline int LivelloUtente = 0;         // the user level: 6 once the start-up has run
inline QString PercorsoReport;        // the report database (line 2 of INI/Report.ini)
inline QString PercorsoDatabase;      // the operating database file
inline QString CartellaDatabase;      // its folder
inline QString NomeDatabase;          // its file name (line 5 of INI/GestioneRete.INI)
inline QString PercorsoNetServer;     // line 2 of INI/GestioneRete.INI; always written empty
inline bool NetProc = false;          // the network mode; every confirmed location sets it to no
inline QString PercorsoHelp;          // the help file last bound to the help object

inline int IdCondominioCorrente = 0;  // 0: none
inline int IdAssembleaCorrente = 0;   // 0: none
inline QString DataAssembleaCorrente;
inline int IdPuntoOrdineCorrente = 0; // 0: the first
inline int NumeroUnita = 0;
inline int LimiteDeleghe = 0;

inline bool ApriInInserimento = false;
inline bool ApriConvocazione = false;
inline bool FormCaricato = false;
inline bool SceltaAnnullata = false;

inline QString TestoLavoro;           // scratch text

} // namespace VariabiliComuni
