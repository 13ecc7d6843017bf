#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;

// What the main window's choice of condominium needs apart from its widgets: the lists
// it opens, the id read from a chooser text, the unit count, and its fixed texts.
namespace SceltaCondominio {

// Every condominium with its chooser text Testo (id, three blanks, " | ", name), by name.
QString sqlElencoCondomini();
// Every assembly of every condominium, newest first; the grid's seven columns come first.
QString sqlElencoAssemblee();

// The text "<id>    | <name>" of a condominium.
QString testo(int id, const QString &name);

// The name of a chooser text: what follows its first "|" (the blank after it kept), or the
// whole text when it holds no "|".
QString nome(const QString &chooserText);

// The id of a chooser text: the text before the first "|", trimmed, strictly a whole
// number (32-bit, digits only). nullopt when there is no "|" or no such number.
// *idText gets the trimmed text before the "|" (empty without one).
std::optional<int> leggiId(const QString &chooserText, QString *idText = nullptr);

// The number of units (ANAGRAFICA rows) of a condominium; nullopt and *error on failure.
std::optional<int> contaUnita(Connection &connection, int idCondominio, AppError *error = nullptr);

// The window's fixed texts.
inline constexpr const char *NessunaUnita = "Nessuna Unità Imm.re inserita      ";
inline constexpr const char *UnitaInserite = "Unità Imm.ri inserite n: "; // + count + four blanks
inline constexpr const char *StatoIniziale = "Database  cryptato e protetto da password";
inline constexpr const char *NessunaAssemblea = "**** Nessuna Nuova convocazione o Assemblea inserita  ***";
inline constexpr const char *InserireCondomini = "Inserire Condòmini e Condominio";
inline constexpr const char *NessunaConvocazione = "Nessuna Convocazione";
inline constexpr const char *AnagraficaVuota = " -> Attenzione, Anagrafica CONDOMINI vuota. Inserire i condomini e poi continuare";
inline constexpr const char *AnagraficaVuotaAggiunta = "   Anagrafica CONDOMINI vuota. Inserire i condomini e poi continuare ";

QString etichettaUnita(int units);
// Panel 1 of StatusBar1 for a condominium with units.
QString pannelloUnita(int units);
// Panel 1 for a condominium without units: after the "****" notice of the same choice
// the words are appended to it, otherwise they replace the panel's text.
QString pannelloSenzaUnita(const QString &panelText, bool noAssemblyNoticeShown);
// "Convocazioni : 2\5"
QString testoPosizione(int position, int count);

} // namespace SceltaCondominio
