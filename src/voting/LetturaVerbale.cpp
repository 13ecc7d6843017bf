#include "LetturaVerbale.h"

#include "FileVerbale.h"
#include "RigheVerbale.h"

#include "startup/ProcedureComuni.h"

#include <QRegularExpression>
#include <QStringList>

namespace LetturaVerbale {

namespace {

const QLatin1String MarcaDelega("* Delegato");
// The line that opens the ranking of a vote by candidate (without its margin).
const QLatin1String RigaGraduatoria("Dalla votazione risulta la seguente graduatoria:");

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

// The holder's name of a present owner's line (blanks removed at both ends), empty when the line
// names none; no value when the line is no unit by proxy.
std::optional<QString> delegatoDellaRiga(const QString &riga)
{
    const qsizetype marca = riga.indexOf(MarcaDelega);
    if (marca < 0)
        return std::nullopt;
    // Minutes edited by hand may hold control or invisible characters: never into the stored name.
    return ProcedureComuni::testoPulito(riga.mid(marca + MarcaDelega.size() + 1, 100)).trimmed();
}

bool graduatoriaDopo(const QStringList &righe, int dopo)
{
    for (int i = dopo + 1; i < righe.size(); ++i) {
        if (righe.at(i).trimmed() == RigaGraduatoria)
            return true;
    }
    return false;
}

const QRegularExpression &fineRiga()
{
    static const QRegularExpression forma(QStringLiteral("\r\n|\r|\n"));
    return forma;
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
    const QStringList righe = verbale.split(fineRiga());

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
    // Minutes cut after the present list would otherwise pass for presences only.
    if (!contenuto.conVoti && !graduatoriaDopo(righe, sezioni[1].fine)) {
        rifiuta(error);
        return std::nullopt;
    }
    for (int k = 2; k <= 4; ++k) {
        const bool aperta = sezioni[k].inizio >= 0;
        if (aperta != contenuto.conVoti || (aperta && sezioni[k].fine < 0)) {
            rifiuta(error);
            return std::nullopt;
        }
    }

    for (int i = sezioni[1].inizio + 1; i < sezioni[1].fine; ++i) {
        const QString riga = righe.at(i).trimmed();
        const std::optional<int> id = idRiga(riga);
        if (!id)
            continue;
        Presente p;
        p.id = *id;
        if (const std::optional<QString> delegato = delegatoDellaRiga(riga)) {
            p.delega = true;
            p.delegato = *delegato;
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

QString delegatoRiletto(const QString &delegato)
{
    RigheVerbale::Unita unita;
    unita.delega = true;
    unita.delegato = delegato;
    QString riga = FileVerbale::comeNellaCopia(RigheVerbale::rigaPresente(unita));
    // A line end in the name ends the line there: the rest is another line of the file.
    if (const qsizetype fine = riga.indexOf(fineRiga()); fine >= 0)
        riga.truncate(fine);
    return delegatoDellaRiga(riga.trimmed()).value_or(QString());
}

} // namespace LetturaVerbale
