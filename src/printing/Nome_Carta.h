#pragma once

#include <QString>

// The name of a Windows paper code, as the sheet caption shows it: "A4" for 9, "User"
// for 256, "Unknown" for any code without a name.
QString Nome_Carta(int codice);
