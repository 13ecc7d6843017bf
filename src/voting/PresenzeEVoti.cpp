/*
 * Compares, unit by unit, the states the owners list holds with those its query reads from the
 * file, over the roll-call fields plus Millesimi and Palazzina; if either reading fails, the
 * result is no value. Without soloCondomino the two maps must be equal as a whole.
 */
#include "PresenzeEVoti.h"

#include "rollcall/StatoUnita.h"

namespace PresenzeEVoti {

std::optional<bool> comeNelFile(const Recordset &unita, std::optional<qlonglong> soloCondomino, AppError *error)
{
    static const QStringList campi =
        StatoUnita::campiAppello() + QStringList{QStringLiteral("Millesimi"), QStringLiteral("Palazzina")};
    const std::optional<StatoUnita::Stati> mostrati = StatoUnita::dellElenco(unita, campi, error);
    if (!mostrati)
        return std::nullopt;
    const std::optional<StatoUnita::Stati> nelFile = StatoUnita::delFile(unita, campi, error);
    if (!nelFile)
        return std::nullopt;
    if (!soloCondomino)
        return *mostrati == *nelFile;
    // Equal sizes, with every shown key found in the file, mean both readings hold the same units.
    if (mostrati->size() != nelFile->size())
        return false;
    // Thousandths and building come after the owner's presence, holder and votes.
    const qsizetype peso = StatoUnita::campiAppello().size();
    for (auto m = mostrati->cbegin(); m != mostrati->cend(); ++m) {
        const auto f = nelFile->constFind(m.key());
        if (f == nelFile->cend())
            return false;
        // Only soloCondomino's own state is compared in full; for every other unit, only the
        // trailing Millesimi and Palazzina must match.
        if (m.key() == *soloCondomino ? *f != *m : f->mid(peso) != m->mid(peso))
            return false;
    }
    return true;
}

} // namespace PresenzeEVoti
