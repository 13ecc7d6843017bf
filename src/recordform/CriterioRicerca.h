#pragma once

#include <QString>

// What the search of a record window looks for: the names in the search field that begin
// with the operator's answer, written upper-case with the apostrophes replaced as typed
// names are stored. Empty until a search is answered; an empty answer empties it.
class CriterioRicerca
{
public:
    CriterioRicerca() = default;
    // The criterion for an answer typed into the search box; empty for an empty answer.
    static CriterioRicerca daRisposta(const QString &campo, const QString &risposta);

    bool isEmpty() const { return m_testo.isEmpty(); }
    QString campo() const { return m_campo; }
    // The text searched for, normalised.
    QString testo() const { return m_testo; }
    // The pattern handed to the recordset's find: the text taken literally (its own % _ * ?
    // match only themselves), then any run of characters.
    QString modello() const;
    // The criterion as the operator would write it: Nominativo like 'ROSSI%'.
    QString descrizione() const;

private:
    QString m_campo;
    QString m_testo;
};
