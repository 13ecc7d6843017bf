#pragma once

// A small archive for the convocation tests, in a temporary program folder:
//   condominium 3 "CONDOMINIO AURORA", VIA ROMA 12, MILANO, with three units:
//     1 ROSSI MARIO   A 1 3   recapito elsewhere          e-mail convocation
//     2 D'AMICO LUCA  B - 12  recapito = the condominium's address
//     3 ALFA S.N.C.   A 2 7   no recapito                 e-mail convocation
//   condominium 4 with one unit convoked by e-mail (never in condominium 3's files);
//   assembly 7 of condominium 3 (15/03/2024, 18, SALA CONDOMINIALE, sent 01/03/2024,
//   protocol 12/2024) with three points, one long enough to fold at 80 characters;
//   assembly 8 of condominium 3 with one point.

#include "support/DatabaseFixture.h"
#include "support/FileProva.h"

#include "platform/database/Recordset.h"
#include "platform/files/ProgramFolder.h"

#include <QDir>

namespace ConvocazioniProva {

inline const QString PuntoLungo = QStringLiteral(
    "APPROVAZIONE DEL PREVENTIVO PER IL RIFACIMENTO DELLA FACCIATA CONDOMINIALE E DEI BALCONI, CON RIPARTIZIONE "
    "DELLA SPESA SECONDO LE TABELLE MILLESIMALI VIGENTI");

inline void esegui(Connection &db, const QString &sql, const QVariantList &valori)
{
    AppError errore;
    if (!db.exec(sql, valori, &errore))
        qFatal("fixture: %s", qPrintable(errore.description));
}

inline void aggiungiUnita(Connection &db, int id, int condominio, const QVariant &palazzina, const QVariant &scala,
                          const QVariant &interno, const QString &nominativo, const QVariant &recapito, const QString &email,
                          bool convocaEmail)
{
    esegui(db, QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Recapito, Email, "
                              "ConvocaEmail, Millesimi) VALUES (?,?,?,?,?,?,?,?,?,?)"),
           {id, condominio, palazzina, scala, interno, nominativo, recapito, email, convocaEmail, 100.0});
}

inline void aggiungiPunto(Connection &db, int id, int condominio, int assemblea, const QVariant &testo)
{
    esegui(db, QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (?,?,?,?)"),
           {id, condominio, assemblea, testo});
}

// The archive described above, written into db.
inline void riempiArchivio(Connection &db)
{
    esegui(db, QStringLiteral("INSERT INTO Condomini (ID, Condominio, Indirizzo, Comune, CodiceFiscale) VALUES (?,?,?,?,?)"),
           {3, QStringLiteral("CONDOMINIO AURORA"), QStringLiteral("VIA ROMA 12"), QStringLiteral("MILANO"),
            QStringLiteral("80012345678")});
    esegui(db, QStringLiteral("INSERT INTO Condomini (ID, Condominio, Indirizzo, Comune) VALUES (?,?,?,?)"),
           {4, QStringLiteral("CONDOMINIO BORA"), QStringLiteral("VIA TORINO 1"), QStringLiteral("ROMA")});
    aggiungiUnita(db, 1, 3, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("ROSSI MARIO"),
                  QStringLiteral("VIA VERDI 5 - 20100 MILANO"), QStringLiteral("rossi@example.it"), true);
    aggiungiUnita(db, 2, 3, QStringLiteral("B"), QVariant(), QStringLiteral("12"), QStringLiteral("D'AMICO LUCA"),
                  QStringLiteral("VIA ROMA 12"), QStringLiteral("damico@example.it"), false);
    aggiungiUnita(db, 3, 3, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("ALFA S.N.C."), QVariant(),
                  QStringLiteral("alfa@example.it"), true);
    aggiungiUnita(db, 4, 4, QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("VERDI ANNA"), QVariant(),
                  QStringLiteral("verdi@example.it"), true);
    esegui(db, QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea, Luogo, orario, DataSpedizione, Protocollo, "
                              "DataInserimento) VALUES (?,?,?,?,?,?,?,?)"),
           {7, 3, QDate(2024, 3, 15), QStringLiteral("SALA CONDOMINIALE"), QStringLiteral("18"), QDate(2024, 3, 1),
            QStringLiteral("12/2024"), QDate(2024, 2, 20)});
    esegui(db, QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea, Luogo, orario, DataInserimento) "
                              "VALUES (?,?,?,?,?,?)"),
           {8, 3, QDate(2024, 6, 10), QStringLiteral("STUDIO"), QStringLiteral("21"), QDate(2024, 5, 1)});
    aggiungiPunto(db, 12, 3, 7, QStringLiteral("NOMINA DELL'AMMINISTRATORE"));
    aggiungiPunto(db, 10, 3, 7, QStringLiteral("APPROVAZIONE BILANCIO CONSUNTIVO 2023"));
    aggiungiPunto(db, 11, 3, 7, PuntoLungo);
    aggiungiPunto(db, 13, 3, 8, QStringLiteral("LAVORI ASCENSORE"));
}

struct Archivio : DatabaseFixture
{
    QTemporaryDir cartellaProgramma;

    Archivio()
    {
        ProgramFolder::setRoot(cartellaProgramma.path());
        riempiArchivio(*db);
    }

    void esegui(const QString &sql, const QVariantList &valori)
    {
        ConvocazioniProva::esegui(*db, sql, valori);
    }

    void aggiungiUnita(int id, int condominio, const QVariant &palazzina, const QVariant &scala, const QVariant &interno,
                       const QString &nominativo, const QVariant &recapito, const QString &email, bool convocaEmail)
    {
        ConvocazioniProva::aggiungiUnita(*db, id, condominio, palazzina, scala, interno, nominativo, recapito, email, convocaEmail);
    }

    void aggiungiPunto(int id, int condominio, int assemblea, const QVariant &testo)
    {
        ConvocazioniProva::aggiungiPunto(*db, id, condominio, assemblea, testo);
    }

    QVariant valore(const QString &sql, const QVariantList &valori = {})
    {
        return db->scalar(sql, valori);
    }

    // The assemblies of condominium 3 as the window opens them, on assembly id.
    std::unique_ptr<Recordset> assemblee(int id)
    {
        AppError errore;
        auto rs = Recordset::open(*db, QStringLiteral("SELECT * FROM Assemblea WHERE IdCondominio = ?"), {3},
                                  QStringLiteral("Assemblea"), &errore);
        if (!rs)
            qFatal("fixture: %s", qPrintable(errore.description));
        rs->find(QStringLiteral("id"), Recordset::Match::Equals, id);
        return rs;
    }
};

using FileProva::leggiByte;

// Compares bytes with tests/data/convocazioni/<nome>.
inline bool confrontaConAtteso(const QByteArray &ottenuto, const QString &nome)
{
    return FileProva::confrontaConAtteso(ottenuto, QStringLiteral("convocazioni"), nome);
}

// Where the letters and the mailing list are written.
inline QString cartellaConvocazioni()
{
    return ProgramFolder::root() + QStringLiteral("/Convocazioni");
}

// The files written there, by name.
inline QStringList fileScritti()
{
    return QDir(cartellaConvocazioni()).entryList(QDir::Files, QDir::Name);
}

// Each file named, as written there, compared with its expected file: every difference
// is reported, not only the first.
inline bool scrittiComeAttesi(const QStringList &nomi)
{
    bool uguali = true;
    for (const QString &nome : nomi)
        uguali = confrontaConAtteso(leggiByte(cartellaConvocazioni() + QLatin1Char('/') + nome), nome) && uguali;
    return uguali;
}

} // namespace ConvocazioniProva
