#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;

// The attendance count of an assembly: heads present and represented, the thousandths
// they carry, the condominium's total and the majority threshold, the summary line and
// the "Conteggio millesimi" box, and the totals stored on the assembly. The roll-call and
// voting windows both count through here; every id and building reaches the database as
// a bound value.
namespace ConteggioAstanze {

inline constexpr const char *TitoloConteggio = "Conteggio millesimi";

// The totals over a set of units (a condominium, or one building of it).
struct Totali
{
    int numeroPresenti = 0;          // PRESENZA set
    int numeroDeleganti = 0;         // DELEGA set
    double millesimiPresenti = 0;    // present or represented, each unit once
    double millesimiDeleganti = 0;   // represented
    double totaleMillesimi = 0;      // every unit counted
    bool millesimiPresentiNulli = true; // no present or represented unit with thousandths
    bool totaleNullo = true;            // no unit with thousandths (or no unit)
};

// One recount: the building's totals when a building is given, and always the whole
// condominium's, which the total boxes, the majority light and the stored totals show.
struct Riconto
{
    QString palazzina;              // empty: the whole condominium
    Totali ambito;                  // the building's totals, or the condominium's
    Totali condominio;              // the whole condominium's
    std::optional<double> maggioranza; // half the condominium's thousandths plus one;
                                       // none without units or thousandths
    bool maggioranzaRaggiunta() const;
};

// Counts the condominium, and the building when one is given, in one reading of its units.
std::optional<Riconto> riconta(Connection &db, int idCondominio, const QString &palazzina, AppError *error = nullptr);

// For a reading of the condominium's units that counts more beside the totals: the totals'
// five columns over the rows where condizione holds (fixed SQL of the caller, its values
// bound by the caller; empty: every row read), then the totals back from the five values
// that begin at primo, and the recount they make.
QString colonneTotali(const QString &condizione = QString());
inline constexpr int NumeroColonneTotali = 5;
Totali totaliDa(const QVariantList &riga, int primo);
Riconto componi(const Totali &condominio, const QString &palazzina, const Totali &edificio);

// Stores heads present, heads represented and thousandths on the assembly's row, when it
// does not hold them already: a recount that changes nothing writes nothing.
// An assembly that does not exist (or belongs to another condominium) changes nothing.
bool memorizzaTotali(Connection &db, int idCondominio, int idAssemblea, const Totali &totali,
                     AppError *error = nullptr);

// The recount as the windows run it: counts (the building too, when given) and stores the
// condominium's totals on the assembly. A failed count gives none; a failed store still
// gives the count, with *error set; a stored count clears *error.
std::optional<Riconto> ContaAstanze(Connection &db, int idCondominio, int idAssemblea, const QString &palazzina,
                                    AppError *error = nullptr);

// Thousandths as they were typed: at most 15 significant digits, so that sums of decimals
// (33,33 + 33,33 + 33,34) read and compare as the user would add them by hand; 0 for a value
// that is not finite, never -0. Every count, comparison and text of thousandths goes through it.
double arrotonda(double valore);
// A number as the texts show it: decimal comma, no thousands separator, no trailing
// zeros, at most 15 significant digits (523,5; 1000; 0).
QString testoNumero(double valore);
// A percentage in the "##.00" form: two decimals, no digit before the comma below 1
// (52,35; 100,00; ,50). The minutes' vote lists write thousandths through it too.
QString testoPercentuale(double valore);
// A number text right-aligned in a column of a printed list, as the attendance list and the
// minutes write their figures: ProcedureComuni::FormattaNumero ("1.234,50", "0" as it is,
// a text as wide as the column unchanged), or the text itself right-aligned should it not
// read as a number.
QString numeroInColonna(const QString &testo, int larghezza);
// The present thousandths as a percentage of the total, as the "##.00" form reads back
// (52,35 -> 52.35); 0 when either is 0.
double percentuale(const Totali &totali);

// The summary line of the status bar, with the number of owners the list shows:
// "Presenti 12 su 40 (Deleghe n.3)    -    Mill. tot. presenti 523,5  Su totale 1000   -    Percentuale 52,35%".
QString rigaRiepilogo(const Totali &totali, int elencati);
// The four lines of the "Conteggio millesimi" box, joined by CR LF.
QString testoConteggioMillesimi(const Totali &totali, int elencati);
// The thousandths box's tooltip: "Maggioranza 501 Millesimi"; empty without a threshold.
QString suggerimentoMaggioranza(const std::optional<double> &maggioranza);

} // namespace ConteggioAstanze
