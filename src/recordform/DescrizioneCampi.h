#pragma once

#include "platform/AppError.h"
#include "platform/database/Schema.h"

#include <QString>
#include <QVector>

class Connection;

// One field of a record window's table as the window knows it: name as the database
// spells it, two-letter type code, defined size, and the field's real type, by which
// typed values are judged.
struct VoceCampo
{
    QString nome;
    QString codice;
    int dimensione = 0;
    FieldType tipo = FieldType::Text;

    // The second letter of the code: "T" text, "M" memo, "Z" never judged as a number,
    // B, I, L, S, D, C numeric kinds.
    QChar lettera() const { return codice.size() > 1 ? codice.at(1) : QChar(); }
};

// The fields of a record window's table, read when the window is created, and whether
// the three fields every record table must have are there.
struct DescrizioneTabella
{
    QVector<VoceCampo> campi;
    bool haId = false;
    bool haDataInserimento = false;
    bool haPredefinito = false;

    bool conforme() const { return haId && haDataInserimento && haPredefinito; }
    // The entry whose name equals the field name exactly, case included; nullptr when none.
    const VoceCampo *voce(const QString &nomeCampo) const;
};

namespace DescrizioneCampi {

// The two-letter code of a field type number (202 "TT", 3 "NI", any unknown number "ZZ").
QString TipoCampo(int numeroTipo);

// Reads the fields of the table as the database holds them, in the table's order.
// False (and *error) when the table cannot be read or does not exist.
bool leggi(Connection &connessione, const QString &tabella, DescrizioneTabella *descrizione, AppError *error = nullptr);

// The text of the "Tabella non conforme!!" warning; lines separated by a carriage return.
QString testoAvviso(const QString &tabella, const DescrizioneTabella &descrizione);

inline constexpr const char *TitoloAvviso = "Tabella non conforme!!";

} // namespace DescrizioneCampi
