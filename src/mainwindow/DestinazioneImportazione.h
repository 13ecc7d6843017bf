#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;

// The condominium that "Importazione nuovi Condòmini" hands to the import window, as
// the texts the window shows, and the texts of the command.
namespace DestinazioneImportazione {

struct Condominio
{
    int id = 0;
    QString condominio;      // Text1
    QString indirizzo;       // Text3
    QString millesimiTotale; // Text4, with the decimal comma
};

// The Condomini row with that ID (read with the id bound); an empty field gives an empty
// text. nullopt when there is no such row, or on failure (then *error is set).
std::optional<Condominio> leggi(Connection &connection, int id, AppError *error = nullptr);

inline constexpr const char *TitoloMancanza = "K.O. Mancanza di un Condominio";
inline constexpr const char *TestoMancanza = "Devi inserire prima un CONDOMINIO e poi inserire i Condòmini.";
inline constexpr const char *TitoloDomanda = "Importazione";
// "Si importeranno i condòmini relativi", the name, the address, then "Vuoi procedere? ".
QString domanda(const Condominio &condominio);

} // namespace DestinazioneImportazione
