#pragma once

// The fixture the roll-call and voting window tests share: a condominium with its units and
// an assembly.

#include "AmbienteProva.h"

#include "rollcall/ContestoAppello.h"

#include "platform/database/Connection.h"

#include <QString>
#include <QVariantList>

namespace AppelloProva {

constexpr int Condominio = 7;
constexpr int Assemblea = 3;

// Condominium 7 "VILLA": building A (limit 1 on the Deleghe row) with three named units and
// one without a name or thousandths, listed fourth, after them; building B (4 owners:
// limit 0) with one, listed last; assembly 3; another condominium's unit.
struct AmbienteAppello : AmbienteProva
{
    AmbienteAppello()
    {
        esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (?, 'VILLA')"), {Condominio});
        esegui(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, nCond1, pal2Nome, pal2, nCond2) "
                              "VALUES (?, 'A', 10, 1, 'B', 4, 0)"),
               {Condominio});
        esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea) VALUES (?, ?, '2024-03-15')"),
               {Assemblea, Condominio});
        unita(1, "A", "1", "BIANCHI", 300);
        unita(2, "A", "2", "ROSSI", 200);
        unita(3, "A", "3", "D'ANGELO", 250);
        unita(4, "B", "1", "NERI", 250);
        unita(5, "A", "4", "", 0);
        esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi) "
                              "VALUES (9, 8, 'A', '1', '1', 'ESTRANEO', 1000)"));
    }

    void unita(int id, const char *palazzina, const char *interno, const char *nome, double millesimi)
    {
        esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi) "
                              "VALUES (?, ?, ?, '1', ?, ?, ?)"),
               {id, Condominio, QString::fromLatin1(palazzina), QString::fromLatin1(interno), QString::fromUtf8(nome),
                millesimi});
    }

    // PRESENZA, DELEGA, Delegato of a unit.
    QVariantList riga(int id)
    {
        return db().query(QStringLiteral("SELECT PRESENZA, DELEGA, Delegato FROM ANAGRAFICA WHERE ID = ?"), {id}).rows.value(0);
    }

    QVariantList totali()
    {
        return db().query(QStringLiteral("SELECT Presenti, Deleghe, Millesimi FROM Assemblea WHERE id = ?"), {Assemblea})
            .rows.value(0);
    }

    static ContestoAppello contesto()
    {
        ContestoAppello c;
        c.testoScelta = QStringLiteral("7   | VILLA");
        c.idAssembleaTesto = QStringLiteral("3");
        c.dataAssembleaTesto = QStringLiteral("15/03/2024");
        c.idCondominio = Condominio;
        c.idAssemblea = Assemblea;
        return c;
    }
};

} // namespace AppelloProva
