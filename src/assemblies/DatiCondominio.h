#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;

// The condominium's texts that the convocation text and the letters print; a field
// the row leaves empty (Null) is the empty text.
struct DatiCondominio
{
    QString nome;
    QString indirizzo;
    QString comune;
    QString codiceFiscale;

    // The row of Condomini with that ID. No value when the read fails, or when there is
    // no such row (ErrorNumber::RecordNotFound).
    static std::optional<DatiCondominio> leggi(Connection &connessione, int idCondominio, AppError *error = nullptr);
};
