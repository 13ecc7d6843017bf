#include "LetturaVerbale.h"

#include "startup/ProcedureComuni.h"

#include <QRegularExpression>
#include <QStringList>

namespace LetturaVerbale {

namespace {

struct Sezione
{
    int inizio = -1; // the line of "(*k)"
    int fine = -1;   // the line of "(/k)"
};

// The unit's id of an owner line: digits, optional blanks, ":".
std::optional<int> idRiga(const QString &riga)
{
    static const QRegularExpression forma(QStringLiteral("^ *([0-9]{1,9}) *:"));
    const QRegularExpressionMatch m = forma.match(riga);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

void rifiuta(AppError *error)
{
    if (error)
        *error = {ErrorNumber::InvalidValue,
                  QStringLiteral("Il verbale memorizzato non contiene gli elenchi dei condomini nella forma attesa: "
                                 "nessuna presenza e nessun voto sono stati modificati.")};
}

} // namespace

std::optional<Contenuto> leggi(const QString &verbale, AppError *error)
{
    static const QRegularExpression fineRiga(QStringLiteral("\r\n|\r|\n"));
    const QStringList righe = verbale.split(fineRiga);

    Sezione sezioni[5];
    for (int i = 0; i < righe.size(); ++i) {
        const QString &riga = righe.at(i);
        for (int k = 1; k <= 4; ++k) {
            if (sezioni[k].inizio < 0 && riga.startsWith(QStringLiteral("(*%1)").arg(k)))
                sezioni[k].inizio = i;
            else if (sezioni[k].inizio >= 0 && sezioni[k].fine < 0 && riga.startsWith(QStringLiteral("(/%1)").arg(k)))
                sezioni[k].fine = i;
        }
    }
    if (sezioni[1].inizio < 0 || sezioni[1].fine < 0) {
        rifiuta(error);
        return std::nullopt;
    }
    Contenuto contenuto;
    contenuto.conVoti = sezioni[2].inizio >= 0;
    for (int k = 2; k <= 4; ++k) {
        const bool aperta = sezioni[k].inizio >= 0;
        if (aperta != contenuto.conVoti || (aperta && sezioni[k].fine < 0)) {
            rifiuta(error);
            return std::nullopt;
        }
    }

    const QLatin1String marcaDelega("* Delegato");
    for (int i = sezioni[1].inizio + 1; i < sezioni[1].fine; ++i) {
        const QString riga = righe.at(i).trimmed();
        const std::optional<int> id = idRiga(riga);
        if (!id)
            continue;
        Presente p;
        p.id = *id;
        const qsizetype marca = riga.indexOf(marcaDelega);
        if (marca >= 0) {
            p.delega = true;
            // Minutes edited by hand may hold control characters: never into the stored name.
            p.delegato = ProcedureComuni::testoPulito(riga.mid(marca + marcaDelega.size() + 1, 100)).trimmed();
        }
        contenuto.presenti << p;
    }
    if (contenuto.conVoti) {
        QList<int> *elenchi[] = {nullptr, nullptr, &contenuto.approvano, &contenuto.nonApprovano, &contenuto.astenuti};
        for (int k = 2; k <= 4; ++k) {
            for (int i = sezioni[k].inizio + 1; i < sezioni[k].fine; ++i) {
                if (const std::optional<int> id = idRiga(righe.at(i)))
                    *elenchi[k] << *id;
            }
        }
    }
    clearError(error);
    return contenuto;
}

} // namespace LetturaVerbale
