#pragma once

// The units of the roll-call and voting benches: 10,000 units in 10 condominiums of 1,000
// each, unit i in condominium (i - 1) % 10 + 1, one thousandth each.

#include "platform/database/Connection.h"

#include <QChar>
#include <QString>

inline constexpr int UnitaBench = 10000;

// Unit i in building palazzina; with a delegate it is represented.
inline void inserisciUnitaBench(Connection &db, int i, QChar palazzina, bool presente, const QString &delegato)
{
    db.exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                           "Millesimi, PRESENZA, DELEGA, Delegato) VALUES (?,?,?,?,?,?,?,?,?,?)"),
            {i, (i - 1) % 10 + 1, QString(palazzina), QString::number(i % 4), QString::number(i),
             QStringLiteral("CONDOMINO NUMERO %1").arg(i), 1.0, presente, !delegato.isNull(), delegato});
}

// The roll call's units, the same for its logic and its window: buildings A to E, every
// seventh unit represented, none present; the Deleghe row of condominium idCondominio (200
// for each of A, B and C) and its assembly idAssemblea.
inline void inserisciAppelloBench(Connection &db, int idCondominio, int idAssemblea)
{
    for (int i = 1; i <= UnitaBench; ++i)
        inserisciUnitaBench(db, i, QChar(u'A' + i % 5), false,
                            i % 7 == 0 ? QStringLiteral("DELEGATO %1").arg(i % 3) : QString());
    db.exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, pal2Nome, pal2, pal3Nome, pal3) "
                           "VALUES (?, 'A', 200, 'B', 200, 'C', 200)"),
            {idCondominio});
    db.exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (?, ?)"), {idAssemblea, idCondominio});
}
