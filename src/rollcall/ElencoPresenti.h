#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

class Connection;

// The attendance list: the present and represented owners of an assembly in a fixed-width
// text file in Documenti, with room for the secretary's and the president's signatures.
namespace ElencoPresenti {

// One unit of the list; a missing value is a null QVariant.
struct Riga
{
    QVariant palazzina;
    QVariant scala;
    QVariant interno;
    QVariant nominativo;
    QVariant millesimi;
    bool presenza = false;
    bool delega = false;
    QVariant delegato;
};

// The condominium's present or represented units (of one building, when palazzina is
// not empty), by building, staircase, flat and id.
std::optional<QVector<Riga>> leggi(Connection &db, int idCondominio, const QString &palazzina,
                                   AppError *error = nullptr);

// The lines of the list. nomeCondominio as the heading shows it (the chooser's text after
// its bar), dataAssemblea as the main window shows it.
QStringList righe(const QString &nomeCondominio, const QString &dataAssemblea, const QVector<Riga> &unita);
// The line of one unit.
QString rigaUnita(const Riga &riga);

// "Presenti" followed by the letters and digits of the assembly id, the date and the id
// again, and ".txt": assembly 12 of 15/03/2024 is Presenti121503202412.txt.
QString nomeFile(const QString &idAssemblea, const QString &dataAssemblea);

// Writes the list (replacing the file of the same name) in Documenti and gives its path,
// or an empty text and *error when it could not be read or written.
QString scrivi(Connection &db, int idCondominio, const QString &palazzina, const QString &nomeCondominio,
               const QString &idAssemblea, const QString &dataAssemblea, AppError *error = nullptr);

// scrivi(), then the file opened in the user's text editor; a file that cannot be opened
// is an error too (the file stays written).
QString scriviEApri(Connection &db, int idCondominio, const QString &palazzina, const QString &nomeCondominio,
                    const QString &idAssemblea, const QString &dataAssemblea, AppError *error = nullptr);

} // namespace ElencoPresenti
