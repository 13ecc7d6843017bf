/*
 * Builds the condominium's name and the two captions from the chooser's text through
 * SceltaCondominio::nome.
 */
#include "ContestoAppello.h"

#include "condominiums/SceltaCondominio.h"

QString ContestoAppello::nomeDaScelta(const QString &testoScelta)
{
    return SceltaCondominio::nome(testoScelta).left(100);
}

QString ContestoAppello::didascaliaFinestra() const
{
    return QStringLiteral("Assemblea Condominio ") + nomeCondominio();
}

QString ContestoAppello::didascaliaGriglia() const
{
    // The grid's caption takes the name uncut, without the 100-character limit.
    return QStringLiteral("Condominio : ") + SceltaCondominio::nome(testoScelta);
}
