#pragma once

#include <QString>

#include <optional>

class QObject;

// The two print operations every record window uses, in this order (F8, "Stampa Pagina"):
//
//     int w = 0, h = 0;
//     FoglioStampa(w, h, 2);
//     StampaFCPB(this, 0, 0, w, h, 0, "Prova stampa: Form tutta pagina", 500000, false);
//
// FoglioStampa gives the sheet of the printer in use in millimetres after setting its
// orientation (1 portrait, 2 landscape); -1 x -1 when the printer cannot be opened or the
// orientation is not 1 or 2. StampaFCPB captures the window, control or picture box and
// shows the print dialog on it, returning when the dialog closes: x, y are the margins,
// w, h the printed size (mm); orientation 1 or 2 is applied in the dialog, any other
// value keeps the printer's; an empty document name uses the object's name; scalaStampa
// is the object's units per printed millimetre (0: its own width); comeControllo prints
// a picture box as a control instead of through its picture. Both show their own error
// boxes and return false after an error.
bool FoglioStampa(int &larghezza, int &altezza, std::optional<int> orientamento = std::nullopt);

bool StampaFCPB(QObject *oggetto, int x, int y, int larghezza, int altezza, int orientamento = 0,
                const QString &nomeDocumento = QString(), float scalaStampa = 0.0f, bool comeControllo = false);
