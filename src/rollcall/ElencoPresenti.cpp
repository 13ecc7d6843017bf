/*
 * Writes the attendance list. leggi reads the present and represented units with bound values, and
 * rigaUnita turns each into a fixed-width line of cells joined by " | ". righe puts these lines
 * between asterisk rules, the heading and the signature lines. scrivi runs leggi, then righe, then
 * TextFile::writeLines into Documenti and gives the path; scriviEApri also opens the file. Every
 * failure gives an empty path with *error set, except a failed open.
 */
#include "ElencoPresenti.h"

#include "ConteggioAstanze.h"

#include "platform/database/Connection.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

namespace ElencoPresenti {

namespace {

// Every line but a unit's starts with these ten blanks. A unit line starts with nine blanks and a
// bar, so its first cell begins at column 10, under "Pal".
const QString Margine(10, QLatin1Char(' '));

QString stelle(int n)
{
    return Margine + QString(n, QLatin1Char('*'));
}

// A text cut to its width, then as many blanks as the width less the cut text's
// length without its outer blanks; a missing value is blanks of the width.
QString cellaTesto(const QVariant &valore, int larghezza)
{
    // A null value gives an empty text, so the cell is all blanks: null at width 3 is "   ".
    const QString testo = valore.isNull() ? QString() : valore.toString();
    const QString taglio = testo.left(larghezza);
    const qsizetype blank = larghezza - taglio.trimmed().size();
    return taglio + QString(qMax<qsizetype>(0, blank), QLatin1Char(' '));
}

QString cellaMillesimi(const QVariant &valore)
{
    constexpr int Larghezza = 9;
    // No thousandths: nine blanks, the column's width.
    if (valore.isNull() || !valore.isValid())
        return QString(Larghezza, QLatin1Char(' '));
    // The number text is cut to nine characters before numeroInColonna places it in the column.
    const QString testo = ConteggioAstanze::testoNumero(valore.toDouble()).left(Larghezza);
    return ConteggioAstanze::numeroInColonna(testo, Larghezza);
}

QString cellaDelegato(const QVariant &valore)
{
    // An empty or blank-only holder gives exactly twenty blanks. Through cellaTesto, a text of
    // blanks would keep its blanks and add twenty more.
    if (valore.isNull() || valore.toString().trimmed().isEmpty())
        return QString(20, QLatin1Char(' '));
    return cellaTesto(valore, 20);
}

QString soloLettereECifre(const QString &testo)
{
    QString risultato;
    // isLetterOrNumber keeps letters and digits of any script: "15/03/2024" becomes "15032024".
    for (const QChar c : testo)
        if (c.isLetterOrNumber())
            risultato += c;
    return risultato;
}

} // namespace

std::optional<QVector<Riga>> leggi(Connection &db, int idCondominio, const QString &palazzina, AppError *error)
{
    QString sql = QStringLiteral("SELECT Palazzina, Scala, Interno, Nominativo, Millesimi, PRESENZA, DELEGA, Delegato "
                                 "FROM ANAGRAFICA WHERE IdCondominio = ? AND (PRESENZA <> 0 OR DELEGA <> 0)");
    QVariantList valori{idCondominio};
    // An empty palazzina lists the whole condominium; a building name is bound like the id.
    if (!palazzina.isEmpty()) {
        sql += QStringLiteral(" AND Palazzina = ?");
        valori << palazzina;
    }
    // ID comes last so that units with the same building, staircase and flat keep a fixed order.
    sql += QStringLiteral(" ORDER BY Palazzina, Scala, Interno, ID");
    // Cleared first, so *error tells only of this read.
    clearError(error);
    const QueryResult righe = db.query(sql, valori, error);
    if (!righe.ok)
        return std::nullopt;
    QVector<Riga> unita;
    unita.reserve(righe.rows.size());
    for (const QVariantList &r : righe.rows) {
        Riga riga;
        riga.palazzina = r.value(0);
        riga.scala = r.value(1);
        riga.interno = r.value(2);
        riga.nominativo = r.value(3);
        riga.millesimi = r.value(4);
        // A flag is set when its value is nonzero; a null reads as 0, so as unset.
        riga.presenza = r.value(5).toLongLong() != 0;
        riga.delega = r.value(6).toLongLong() != 0;
        riga.delegato = r.value(7);
        unita.append(riga);
    }
    return unita;
}

QString rigaUnita(const Riga &riga)
{
    const QString separatore = QStringLiteral(" | ");
    // Nine blanks and a bar, then eight cells, each followed by " | ". Their widths are 3, 5, 7,
    // 20, 9, 9, 6 and 20, matching the heading; " VERO    " and the blanks for an absent owner are
    // both nine wide.
    return QString(9, QLatin1Char(' ')) + QLatin1Char('|') + cellaTesto(riga.palazzina, 3) + separatore
        + cellaTesto(riga.scala, 5) + separatore + cellaTesto(riga.interno, 7) + separatore
        + cellaTesto(riga.nominativo, 20) + separatore + cellaMillesimi(riga.millesimi) + separatore
        + (riga.presenza ? QStringLiteral(" VERO    ") : QString(9, QLatin1Char(' '))) + separatore
        + (riga.delega ? QStringLiteral("Delega") : QString(6, QLatin1Char(' '))) + separatore
        + cellaDelegato(riga.delegato) + separatore;
}

QStringList righe(const QString &nomeCondominio, const QString &dataAssemblea, const QVector<Riga> &unita)
{
    QStringList testo;
    testo.reserve(unita.size() + 15);
    // The heading is rules of 77 and 74 asterisks around the name, the date between '#' marks, two
    // empty lines, then the column titles between rules of 102.
    testo << stelle(77) << Margine + nomeCondominio << stelle(74)
          << Margine + QStringLiteral("          Presenti  Assemblea del  #") + dataAssemblea + QLatin1Char('#')
          << QString() << QString() << stelle(102)
          << Margine
                 + QStringLiteral("Pal | Scala | Interno | Nominativo           | Millesimi | presenza  | Delega |  Delegato            |")
          << stelle(102);
    for (const Riga &riga : unita)
        testo << rigaUnita(riga);
    // After the closing rule come an empty line and two margin lines, which leave room above the
    // two signature titles.
    testo << stelle(102) << QString() << Margine + QLatin1Char(' ') << Margine + QLatin1Char(' ')
          << Margine + QStringLiteral("      IL SEGRETARIO                            IL PRESIDENTE");
    return testo;
}

QString nomeFile(const QString &idAssemblea, const QString &dataAssemblea)
{
    // Only letters and digits of the id and the date reach the name, so slashes or blanks in them
    // never make a path.
    return QStringLiteral("Presenti") + soloLettereECifre(idAssemblea) + soloLettereECifre(dataAssemblea)
        + soloLettereECifre(idAssemblea) + QStringLiteral(".txt");
}

QString scrivi(Connection &db, int idCondominio, const QString &palazzina, const QString &nomeCondominio,
               const QString &idAssemblea, const QString &dataAssemblea, AppError *error)
{
    const std::optional<QVector<Riga>> unita = leggi(db, idCondominio, palazzina, error);
    if (!unita)
        return QString();
    const QString cartella = ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Documenti));
    // No Documenti folder could be made: a FileWriteFailed error and no path.
    if (cartella.isEmpty()) {
        if (error)
            *error = AppError{ErrorNumber::FileWriteFailed,
                              QStringLiteral("Impossibile creare la cartella %1.").arg(QString::fromLatin1(ProgramFolder::Documenti))};
        return QString();
    }
    const QString percorso = cartella + QLatin1Char('/') + nomeFile(idAssemblea, dataAssemblea);
    if (!TextFile::writeLines(percorso, righe(nomeCondominio, dataAssemblea, *unita), error))
        return QString();
    return percorso;
}

QString scriviEApri(Connection &db, int idCondominio, const QString &palazzina, const QString &nomeCondominio,
                    const QString &idAssemblea, const QString &dataAssemblea, AppError *error)
{
    const QString percorso = scrivi(db, idCondominio, palazzina, nomeCondominio, idAssemblea, dataAssemblea, error);
    // An empty path means scrivi failed and has set *error already.
    if (percorso.isEmpty())
        return percorso;
    // A failed open sets FileReadFailed but still returns the path, since the file is written.
    if (!DesktopLauncher::instance().openTextFile(percorso) && error)
        *error = AppError{ErrorNumber::FileReadFailed,
                          QStringLiteral("Impossibile aprire il file %1 nell'editor di testo.").arg(percorso)};
    return percorso;
}

} // namespace ElencoPresenti
