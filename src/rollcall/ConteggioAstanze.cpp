/*
 * Counts the present or represented owners and their thousandths in ANAGRAFICA with one SELECT,
 * for the condominium and, optionally, one building. It derives the majority from those counts and
 * stores the condominium's totals on the assembly row only when they differ. It also formats the
 * totals into summary texts with comma decimals.
 */
#include "ConteggioAstanze.h"

#include "startup/ProcedureComuni.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldFormat.h"

#include <QStringList>

#include <cmath>

namespace ConteggioAstanze {

double arrotonda(double valore)
{
    if (!std::isfinite(valore))
        return 0;
    // Printing to 15 significant digits and reading back drops the binary noise of summed
    // thousandths: 0.1+0.2 (0.30000000000000004) becomes 0.3. Infinite values and NaN become 0.
    const double arrotondato = QString::number(valore, 'g', 15).toDouble();
    return arrotondato == 0 ? 0 : arrotondato; // never -0
}

bool Riconto::maggioranzaRaggiunta() const
{
    // With no majority (a NULL total), it is never reached. A majority of 501 needs at least 501
    // present thousandths.
    return maggioranza.has_value() && condominio.millesimiPresenti >= *maggioranza;
}

QString colonneTotali(const QString &condizione)
{
    // Heads, then the thousandths of the present or represented, of the represented, of all;
    // a sum over no value is NULL.
    const QString e = condizione.isEmpty() ? QString() : QStringLiteral("(") + condizione + QStringLiteral(") AND ");
    const QString tutti = condizione.isEmpty() ? QStringLiteral("Millesimi")
                                               : QStringLiteral("CASE WHEN ") + condizione + QStringLiteral(" THEN Millesimi END");
    return QStringLiteral("Sum(%1PRESENZA <> 0), "
                          "Sum(%1DELEGA <> 0), "
                          "Sum(CASE WHEN %1(PRESENZA <> 0 OR DELEGA <> 0) THEN Millesimi END), "
                          "Sum(CASE WHEN %1DELEGA <> 0 THEN Millesimi END), "
                          "Sum(%2)")
        .arg(e, tutti);
}

// Reads the five columns from primo on. A NULL sum becomes 0, and the present and total nulls are
// kept as flags so the texts can tell no value from zero. A missing row reads as all nulls.
Totali totaliDa(const QVariantList &riga, int primo)
{
    Totali totali;
    totali.numeroPresenti = int(riga.value(primo).toLongLong());
    totali.numeroDeleganti = int(riga.value(primo + 1).toLongLong());
    totali.millesimiPresentiNulli = riga.value(primo + 2).isNull();
    totali.millesimiPresenti = arrotonda(riga.value(primo + 2).toDouble());
    totali.millesimiDeleganti = arrotonda(riga.value(primo + 3).toDouble());
    totali.totaleNullo = riga.value(primo + 4).isNull();
    totali.totaleMillesimi = arrotonda(riga.value(primo + 4).toDouble());
    return totali;
}

Riconto componi(const Totali &condominio, const QString &palazzina, const Totali &edificio)
{
    Riconto riconto;
    riconto.palazzina = palazzina;
    riconto.condominio = condominio;
    // Without a building, the scope is the condominium's totals and edificio is ignored.
    riconto.ambito = palazzina.isEmpty() ? condominio : edificio;
    if (!condominio.totaleNullo)
        riconto.maggioranza = arrotonda(condominio.totaleMillesimi / 2 + 1);
    return riconto;
}

std::optional<Riconto> riconta(Connection &db, int idCondominio, const QString &palazzina, AppError *error)
{
    QString sql = QStringLiteral("SELECT ") + colonneTotali();
    QVariantList valori{idCondominio};
    if (!palazzina.isEmpty()) {
        // The building's five columns follow the condominium's in the same row. The numbered ?2
        // appears in each of them and is bound once.
        sql += QStringLiteral(", ") + colonneTotali(QStringLiteral("Palazzina = ?2"));
        valori.append(palazzina);
    }
    sql += QStringLiteral(" FROM ANAGRAFICA WHERE IdCondominio = ?1");
    clearError(error);
    const QueryResult righe = db.query(sql, valori, error);
    if (!righe.ok)
        return std::nullopt;
    // With no row, value(0) gives an empty list, which totaliDa reads as null sums.
    const QVariantList riga = righe.rows.value(0);
    return componi(totaliDa(riga, 0), palazzina, totaliDa(riga, NumeroColonneTotali));
}

bool memorizzaTotali(Connection &db, int idCondominio, int idAssemblea, const Totali &totali, AppError *error)
{
    // A row that already holds these totals is left alone: a recount that changes nothing
    // takes no lock on the file and writes nothing.
    const double millesimi = arrotonda(totali.millesimiPresenti);
    clearError(error);
    const QueryResult righe =
        db.query(QStringLiteral("SELECT Presenti, deleghe, millesimi FROM Assemblea WHERE IdCondominio = ? AND id = ?"),
                 {idCondominio, idAssemblea}, error);
    if (!righe.ok)
        return false;
    if (righe.rows.isEmpty())
        return true; // no such assembly: nothing to change
    const QVariantList &memorizzati = righe.rows.first();
    // Any NULL stored total forces the write. The thousandths are compared after the same rounding
    // that is written.
    if (!memorizzati.at(0).isNull() && !memorizzati.at(1).isNull() && !memorizzati.at(2).isNull()
        && memorizzati.at(0).toLongLong() == totali.numeroPresenti && memorizzati.at(1).toLongLong() == totali.numeroDeleganti
        && memorizzati.at(2).toDouble() == millesimi)
        return true;
    const bool ok = db.exec(QStringLiteral("UPDATE Assemblea SET Presenti = ?, deleghe = ?, millesimi = ? "
                                           "WHERE IdCondominio = ? AND id = ?"),
                            {totali.numeroPresenti, totali.numeroDeleganti, millesimi, idCondominio, idAssemblea},
                            error);
    if (ok)
        clearError(error);
    return ok;
}

std::optional<Riconto> ContaAstanze(Connection &db, int idCondominio, int idAssemblea, const QString &palazzina,
                                    AppError *error)
{
    std::optional<Riconto> riconto = riconta(db, idCondominio, palazzina, error);
    // A failed store is told only through error; the recount is still returned.
    if (riconto)
        memorizzaTotali(db, idCondominio, idAssemblea, riconto->condominio, error);
    return riconto;
}

QString testoNumero(double valore)
{
    return FieldFormat::decimalText(arrotonda(valore));
}

QString testoPercentuale(double valore)
{
    // Two decimals with a comma and no leading zero: 0.5 gives ",50" and 45.678 gives "45,68".
    QString testo = QString::number(valore, 'f', 2);
    if (testo.startsWith(QLatin1String("0.")))
        testo.remove(0, 1);
    testo.replace(QLatin1Char('.'), QLatin1Char(','));
    return testo;
}

QString numeroInColonna(const QString &testo, int larghezza)
{
    // When FormattaNumero gives nothing, the text is right-aligned with spaces to larghezza as it
    // is.
    return ProcedureComuni::FormattaNumero(testo, larghezza)
        .value_or(testo.rightJustified(larghezza, QLatin1Char(' ')));
}

double percentuale(const Totali &totali)
{
    // Zero present or zero total gives 0 with no division. Otherwise the result is rounded to two
    // decimals: 333 of 1000 gives 33.3.
    if (totali.millesimiPresenti == 0 || totali.totaleMillesimi == 0)
        return 0;
    return QString::number(totali.millesimiPresenti / totali.totaleMillesimi * 100, 'f', 2).toDouble();
}

QString rigaRiepilogo(const Totali &totali, int elencati)
{
    QString riga = QStringLiteral("Presenti ") + QString::number(totali.numeroPresenti) + QStringLiteral(" su ")
        + QString::number(elencati);
    if (totali.numeroDeleganti > 0)
        riga += QStringLiteral(" (Deleghe n.") + QString::number(totali.numeroDeleganti) + QLatin1Char(')');
    // Thousandths appear only when some row had them. The total and percentage appear only when
    // both are non-zero.
    if (!totali.millesimiPresentiNulli)
        riga += QStringLiteral("    -    Mill. tot. presenti ") + testoNumero(totali.millesimiPresenti)
            + QStringLiteral("  Su totale ");
    if (totali.millesimiPresenti != 0 && totali.totaleMillesimi != 0 && !totali.totaleNullo)
        riga += testoNumero(totali.totaleMillesimi) + QStringLiteral("   -    Percentuale ")
            + testoPercentuale(totali.millesimiPresenti / totali.totaleMillesimi * 100) + QLatin1Char('%');
    return riga;
}

QString testoConteggioMillesimi(const Totali &totali, int elencati)
{
    const QStringList righe{
        QStringLiteral("Condomini Presenti ") + QString::number(totali.numeroPresenti) + QStringLiteral(" su ")
            + QString::number(elencati),
        QStringLiteral("di cui Deleghe n.") + QString::number(totali.numeroDeleganti),
        QStringLiteral("Mill.presenti ") + testoNumero(totali.millesimiPresenti) + QStringLiteral("  su totale ")
            + testoNumero(totali.totaleMillesimi),
        QStringLiteral("Percentuale ") + testoNumero(percentuale(totali)) + QLatin1Char('%'),
    };
    return righe.join(QStringLiteral("\r\n"));
}

QString suggerimentoMaggioranza(const std::optional<double> &maggioranza)
{
    // A NULL total, with no majority, leaves the tooltip empty.
    if (!maggioranza)
        return QString();
    return QStringLiteral("Maggioranza ") + testoNumero(*maggioranza) + QStringLiteral(" Millesimi");
}

} // namespace ConteggioAstanze
