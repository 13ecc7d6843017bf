#pragma once

// A small archive for the voting tests, in a temporary program folder:
//   condominium 5, assembly 9 (15/03/2024), points 21 and 22;
//   units of condominium 5 (building, staircase, flat, name, thousandths, state, vote, choice):
//     1          A 1 3       ROSSI MARIO         120,5   present                 yes  IMPRESA ALFA
//     2          A 1 12      D'AMICO LUCA         80     proxy BIANCHI ANNA      yes
//     3          B 2 12BIS7  VERDI GIUSEPPE      200,25  present                 abst IMPRESA BETA
//     123456789  B 1 4       ALFA S.N.C.           0,5   proxy, holder Null      yes  IMPRESA ALFA
//     5          C 1 1       NERI PAOLO           99     absent                  yes  IMPRESA EDILE
//     6          A 2 5       GIALLI ROSA         200,25  present                 yes  CASA D'ORO
//     7          C - 2       BRUNO LIA            Null   present
//   unit 8 of condominium 6, present, approving (never counted for condominium 5).

#include "support/DatabaseFixture.h"
#include "support/FileProva.h"

#include "platform/database/Recordset.h"
#include "platform/files/ProgramFolder.h"

namespace VotazioneProva {

inline constexpr int Condominio = 5;
inline constexpr int Assemblea = 9;
inline constexpr int Punto = 21;
inline const QString DataAssemblea = QStringLiteral("15/03/2024");

struct Archivio : DatabaseFixture
{
    QTemporaryDir cartellaProgramma;

    Archivio()
    {
        ProgramFolder::setRoot(cartellaProgramma.path());
        esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (5, 'CONDOMINIO AURORA'), (6, 'CONDOMINIO BORA')"));
        esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea) VALUES (9, 5, ?)"), {QDate(2024, 3, 15)});
        esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES "
                              "(21, 5, 9, 'APPROVAZIONE BILANCIO'), (22, 5, 9, 'NOMINA AMMINISTRATORE')"));
        unita(1, 5, "A", "1", "3", "ROSSI MARIO", 120.5, Presente, "", Si, "IMPRESA ALFA");
        unita(2, 5, "A", "1", "12", "D'AMICO LUCA", 80, Delega, "BIANCHI ANNA", Si, "");
        unita(3, 5, "B", "2", "12BIS7", "VERDI GIUSEPPE", 200.25, Presente, "", Astenuto, "IMPRESA BETA");
        unita(123456789, 5, "B", "1", "4", "ALFA S.N.C.", 0.5, Delega, QVariant(), Si, "IMPRESA ALFA");
        unita(5, 5, "C", "1", "1", "NERI PAOLO", 99, Assente, "", Si, "IMPRESA EDILE");
        unita(6, 5, "A", "2", "5", "GIALLI ROSA", 200.25, Presente, "", Si, "CASA D'ORO");
        unita(7, 5, "C", QVariant(), "2", "BRUNO LIA", QVariant(), Presente, "", Nessuno, "");
        unita(8, 6, "A", "1", "1", "ESTRANEO", 500, Presente, "", Si, "IMPRESA ALFA");
    }

    enum Stato { Assente, Presente, Delega };
    enum Voto { Nessuno, Si, No, Astenuto };

    void unita(int id, int condominio, const QVariant &palazzina, const QVariant &scala, const QVariant &interno,
               const QString &nominativo, const QVariant &millesimi, Stato stato, const QVariant &delegato, Voto voto,
               const QString &scelta)
    {
        esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi, "
                              "PRESENZA, DELEGA, Delegato, Approva, NonApprova, Astenuto, NomeScelto, Orario) "
                              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {id, condominio, palazzina, scala, interno, nominativo, millesimi, stato == Presente, stato == Delega, delegato,
                voto == Si, voto == No, voto == Astenuto, scelta, QTime(17, 30)});
    }

    void esegui(const QString &sql, const QVariantList &valori = {})
    {
        AppError errore;
        if (!db->exec(sql, valori, &errore))
            qFatal("fixture: %s", qPrintable(errore.description));
    }

    QVariant valore(const QString &sql, const QVariantList &valori = {}) { return db->scalar(sql, valori); }

    // The agenda points of the assembly as the window opens them, on the given point.
    std::unique_ptr<Recordset> punti(int id = Punto)
    {
        AppError errore;
        auto rs = Recordset::open(*db, QStringLiteral("SELECT * FROM OrdineGiorno WHERE idcondominio = ? AND IdAssemblea = ? ORDER BY Id"),
                                  {Condominio, Assemblea}, QStringLiteral("OrdineGiorno"), &errore);
        if (!rs)
            qFatal("fixture: %s", qPrintable(errore.description));
        rs->find(QStringLiteral("Id"), Recordset::Match::Equals, id);
        return rs;
    }

    // The owners list as the window opens it.
    std::unique_ptr<Recordset> anagrafica()
    {
        AppError errore;
        auto rs = Recordset::open(*db, QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = ? ORDER BY Palazzina, Scala, Interno, ID"),
                                  {Condominio}, QStringLiteral("ANAGRAFICA"), &errore);
        if (!rs)
            qFatal("fixture: %s", qPrintable(errore.description));
        return rs;
    }

    // "id:PRESENZA DELEGA Delegato Approva NonApprova Astenuto Unanimita Rimandato" per unit of
    // condominium 5, for comparing states.
    QStringList stati()
    {
        const QueryResult r = db->query(QStringLiteral(
            "SELECT ID, PRESENZA, DELEGA, Delegato, Approva, NonApprova, Astenuto, Unanimita, Rimandato, NomeScelto, DATAPRESENZA "
            "FROM ANAGRAFICA WHERE IdCondominio = 5 ORDER BY ID"));
        QStringList righe;
        for (const QVariantList &v : r.rows) {
            QStringList campi;
            for (const QVariant &c : v)
                campi << (c.isNull() ? QStringLiteral("<null>") : c.toString());
            righe << campi.join(QLatin1Char(' '));
        }
        return righe;
    }
};

using FileProva::leggiByte;

// Compares bytes with tests/data/verbali/<nome>; the program folder in the bytes is written
// "<PROGRAMMA>" there.
inline bool confrontaConAtteso(QByteArray ottenuto, const QString &nome)
{
    ottenuto.replace(ProgramFolder::root().toUtf8(), "<PROGRAMMA>");
    return FileProva::confrontaConAtteso(ottenuto, QStringLiteral("verbali"), nome);
}

} // namespace VotazioneProva
