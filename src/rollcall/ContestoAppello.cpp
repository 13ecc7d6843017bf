#include "ContestoAppello.h"

QString ContestoAppello::nomeDaScelta(const QString &testoScelta)
{
    const qsizetype barra = testoScelta.indexOf(QLatin1Char('|'));
    if (barra < 0)
        return testoScelta.left(100);
    return testoScelta.mid(barra + 1, 100);
}

QString ContestoAppello::didascaliaFinestra() const
{
    return QStringLiteral("Assemblea Condominio ") + nomeCondominio();
}

QString ContestoAppello::didascaliaGriglia() const
{
    const qsizetype barra = testoScelta.indexOf(QLatin1Char('|'));
    return QStringLiteral("Condominio : ") + (barra < 0 ? testoScelta : testoScelta.mid(barra + 1));
}
