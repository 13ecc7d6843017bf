#pragma once

// The voting window's fixture for the tests that drive its vote and its minutes: the roll
// call's archive with two points of the assembly, units 1 to 3 (building A) present and
// unit 4 (building B) represented, and the window opened on it with helpers that act as a user.

#include "support/ProvaFinestraAppello.h"

#include "voting/FrmAstanze.h"

#include "platform/database/Recordset.h"

#include <QtTest>

namespace VotoProva {

using namespace AppelloProva;

struct AmbienteVoto : AmbienteAppello
{
    AmbienteVoto()
    {
        esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES "
                              "(21, ?, ?, 'Approvazione bilancio'), (22, ?, ?, 'Lavori al tetto')"),
               {Condominio, Assemblea, Condominio, Assemblea});
        esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID IN (1, 2, 3)"));
        esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'BIANCHI' WHERE ID = 4"));
    }

    // Approva, NonApprova, Astenuto, Unanimita, Rimandato, NomeScelto of a unit.
    QVariantList voto(int id)
    {
        return db().query(QStringLiteral("SELECT Approva, NonApprova, Astenuto, Unanimita, Rimandato, NomeScelto "
                                         "FROM ANAGRAFICA WHERE ID = ?"),
                          {id})
            .rows.value(0);
    }

    // approvano, NonApprovano, Astenuti, Approvato, Unanimita of a point.
    QVariantList punto(int id)
    {
        return db().query(QStringLiteral("SELECT approvano, NonApprovano, Astenuti, Approvato, Unanimita "
                                         "FROM OrdineGiorno WHERE Id = ?"),
                          {id})
            .rows.value(0);
    }
};

inline QVariantList v(std::initializer_list<QVariant> valori) { return QVariantList(valori); }

// The voting window on a fixture of the roll call, with the moves of its upper buttons and
// its opening on the vote by candidate.
template <typename Ambiente> class ProvaFinestra : public ProvaFinestraAppello<FrmAstanze, Ambiente>
{
protected:
    // The owners list moved by the upper buttons to a unit.
    void vaiA(int id)
    {
        this->clicca(QStringLiteral("cmdFirst2"));
        for (int i = 0; i < 5 && this->testo("TxtFields(5)") != QString::number(id); ++i)
            this->clicca(QStringLiteral("cmdNext2"));
        QCOMPARE(this->testo("TxtFields(5)"), QString::number(id));
    }
    // The window opened with the vote by candidate, on the vote's tab (unit 4 has chosen).
    void apriPerCandidati()
    {
        this->m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'IMPRESA ALFA' WHERE ID = 4"));
        this->apri();
        QVERIFY(this->spunta("SceltaNome")->isChecked());
        this->scheda(1);
    }
};

using ProvaFinestraVoto = ProvaFinestra<AmbienteVoto>;

} // namespace VotoProva
