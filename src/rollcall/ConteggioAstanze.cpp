#include "ConteggioAstanze.h"

#include "LetturaArchivio.h"

#include "startup/SharedProcedures.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldFormat.h"

#include <QStringList>

#include <cmath>

namespace ConteggioAstanze {

namespace {

// The sums read from the units: heads, then the thousandths of the present or
// represented, of the represented, of all; a sum over no value is NULL.
const QString SqlTotali = QStringLiteral(
    "SELECT Sum(CASE WHEN PRESENZA <> 0 THEN 1 ELSE 0 END), "
    "Sum(CASE WHEN DELEGA <> 0 THEN 1 ELSE 0 END), "
    "Sum(CASE WHEN PRESENZA <> 0 OR DELEGA <> 0 THEN Millesimi END), "
    "Sum(CASE WHEN DELEGA <> 0 THEN Millesimi END), "
    "Sum(Millesimi) "
    "FROM ANAGRAFICA WHERE IdCondominio = ?");

// What a number shows: at most 15 significant digits, so that sums such as
// 33,33 + 33,33 + 33,34 read 100.
double arrotonda(double valore)
{
    if (!std::isfinite(valore))
        return 0;
    return QString::number(valore, 'g', 15).toDouble();
}

} // namespace

bool Riconto::maggioranzaRaggiunta() const
{
    return maggioranza.has_value() && condominio.millesimiPresenti >= *maggioranza;
}

std::optional<Totali> conta(Connection &db, int idCondominio, const QString &palazzina, AppError *error)
{
    QString sql = SqlTotali;
    QVariantList valori{idCondominio};
    if (!palazzina.isEmpty()) {
        sql += QStringLiteral(" AND Palazzina = ?");
        valori.append(palazzina);
    }
    const std::optional<QVector<QVariantList>> righe = LetturaArchivio::righe(db, sql, valori, error);
    if (!righe)
        return std::nullopt;
    Totali totali;
    if (righe->isEmpty())
        return totali;
    const QVariantList &riga = righe->first();
    totali.numeroPresenti = int(riga.value(0).toLongLong());
    totali.numeroDeleganti = int(riga.value(1).toLongLong());
    totali.millesimiPresentiNulli = riga.value(2).isNull();
    totali.millesimiPresenti = arrotonda(riga.value(2).toDouble());
    totali.millesimiDeleganti = arrotonda(riga.value(3).toDouble());
    totali.totaleNullo = riga.value(4).isNull();
    totali.totaleMillesimi = arrotonda(riga.value(4).toDouble());
    return totali;
}

std::optional<Riconto> riconta(Connection &db, int idCondominio, const QString &palazzina, AppError *error)
{
    Riconto riconto;
    riconto.palazzina = palazzina;
    const std::optional<Totali> condominio = conta(db, idCondominio, QString(), error);
    if (!condominio)
        return std::nullopt;
    riconto.condominio = *condominio;
    riconto.ambito = *condominio;
    if (!palazzina.isEmpty()) {
        const std::optional<Totali> edificio = conta(db, idCondominio, palazzina, error);
        if (!edificio)
            return std::nullopt;
        riconto.ambito = *edificio;
    }
    if (!condominio->totaleNullo)
        riconto.maggioranza = arrotonda(condominio->totaleMillesimi / 2 + 1);
    return riconto;
}

bool memorizzaTotali(Connection &db, int idCondominio, int idAssemblea, const Totali &totali, AppError *error)
{
    // A row that already holds these totals is left alone: a recount that changes
    // nothing costs no write to the file.
    const double millesimi = arrotonda(totali.millesimiPresenti);
    const bool ok = db.exec(QStringLiteral("UPDATE Assemblea SET Presenti = ?, deleghe = ?, millesimi = ? "
                                           "WHERE IdCondominio = ? AND id = ? "
                                           "AND (Presenti IS NOT ? OR deleghe IS NOT ? OR millesimi IS NOT ?)"),
                            {totali.numeroPresenti, totali.numeroDeleganti, millesimi, idCondominio, idAssemblea,
                             totali.numeroPresenti, totali.numeroDeleganti, millesimi},
                            error);
    if (ok && error)
        *error = AppError();
    return ok;
}

std::optional<Riconto> ContaAstanze(Connection &db, int idCondominio, int idAssemblea, const QString &palazzina,
                                    AppError *error)
{
    std::optional<Riconto> riconto = riconta(db, idCondominio, palazzina, error);
    if (riconto)
        memorizzaTotali(db, idCondominio, idAssemblea, riconto->condominio, error);
    return riconto;
}

QString testoNumero(double valore)
{
    const double v = arrotonda(valore);
    return FieldFormat::decimalText(v == 0 ? 0.0 : v);
}

QString testoPercentuale(double valore)
{
    QString testo = QString::number(valore, 'f', 2);
    if (testo.startsWith(QLatin1String("0.")))
        testo.remove(0, 1);
    testo.replace(QLatin1Char('.'), QLatin1Char(','));
    return testo;
}

QString numeroInColonna(const QString &testo, int larghezza)
{
    return SharedProcedures::FormattaNumero(testo, larghezza)
        .value_or(testo.rightJustified(larghezza, QLatin1Char(' ')));
}

double percentuale(const Totali &totali)
{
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
    if (!maggioranza)
        return QString();
    return QStringLiteral("Maggioranza ") + testoNumero(*maggioranza) + QStringLiteral(" Millesimi");
}

} // namespace ConteggioAstanze
