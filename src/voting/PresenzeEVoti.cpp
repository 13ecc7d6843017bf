#include "PresenzeEVoti.h"

#include "rollcall/StatoUnita.h"

namespace PresenzeEVoti {

QString avvisoCambiati()
{
    return QStringLiteral("Presenze o voti sono stati cambiati da un'altra postazione: la finestra mostra ora quelli "
                          "registrati. Nulla è stato registrato: ripeti l'operazione se serve.");
}

std::optional<bool> comeNelFile(const Recordset &unita, AppError *error)
{
    static const QStringList campi =
        StatoUnita::campiAppello() + QStringList{QStringLiteral("Millesimi"), QStringLiteral("Palazzina")};
    const std::optional<StatoUnita::Stati> mostrati = StatoUnita::dellElenco(unita, campi, error);
    if (!mostrati)
        return std::nullopt;
    const std::optional<StatoUnita::Stati> nelFile = StatoUnita::delFile(unita, campi, error);
    if (!nelFile)
        return std::nullopt;
    return *mostrati == *nelFile;
}

} // namespace PresenzeEVoti
