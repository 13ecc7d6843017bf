#pragma once

#include "platform/AppError.h"

#include <QString>

class Connection;

// The checks "Prepara Convocazioni" makes before it asks anything or saves: the first that
// fails ends the command with its message, the focus in the box at fault.
namespace ControlloPreparazione {

enum class Esito {
    Pronto,
    NessunaAssemblea,        // no current assembly
    DataAssembleaMancante,   // the assembly's date is empty
    DataAssembleaNonValida,  // the assembly's date is not a date
    LunghezzaRigaNonValida,  // the line length is below 1
    CondominioMancante,      // the assembly's condominium has no row
    ErroreLettura,           // the condominium could not be read
};

struct Risultato
{
    Esito esito = Esito::Pronto;
    QString messaggio; // the message to show; empty when ready
    QString casella;   // objectName of the box that takes the focus: "TxtFields(2)", "Text1(3)", "DataCombo1"
};

inline const QString TitoloMessaggio = QStringLiteral("Prepara Convocazioni");

// dataAssemblea is the date box's text; lunghezzaRiga the line length's value once the
// replacement values are in (a 0 has become 80).
Risultato verifica(Connection &connessione, bool assembleaCorrente, const QString &dataAssemblea, int lunghezzaRiga,
                   int idCondominio);

} // namespace ControlloPreparazione
