/*
 * Reads the numbers typed into a grid of text boxes, proposes each building's limit from its
 * units, and decides which boxes are shown and how wide the grid is. The boxes form three rows of
 * Colonne each, holding names, unit counts and limits, at index column + row × Colonne. disponi
 * walks the columns in order, and the first empty name sets the width.
 */
#include "DisposizioneDeleghe.h"

#include <cmath>

namespace DisposizioneDeleghe {

double valore(const QString &testo)
{
    // Reads only the leading number: blanks and tabs, a sign, ASCII digits, then a point followed
    // by at least one digit. "  12.5 m" gives 12.5, "7." gives 7, and "abc" or "-" gives 0.
    qsizetype i = 0;
    const qsizetype n = testo.size();
    while (i < n && (testo.at(i) == QLatin1Char(' ') || testo.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype inizio = i;
    if (i < n && (testo.at(i) == QLatin1Char('+') || testo.at(i) == QLatin1Char('-')))
        ++i;
    bool cifre = false;
    while (i < n && testo.at(i).isDigit() && testo.at(i).unicode() < 128) {
        ++i;
        cifre = true;
    }
    if (i < n && testo.at(i) == QLatin1Char('.')) {
        qsizetype j = i + 1;
        while (j < n && testo.at(j).isDigit() && testo.at(j).unicode() < 128)
            ++j;
        if (j > i + 1) {
            cifre = true;
            i = j;
        }
    }
    if (!cifre)
        return 0;
    bool ok = false;
    const double v = testo.mid(inizio, i - inizio).toDouble(&ok);
    return ok ? v : 0;
}

qint64 proposta(double unita)
{
    // Truncated toward zero: 23 units propose 4, and 4 units propose 0.
    return qint64(std::trunc(unita / 5));
}

int larghezzaPrimoVuoto(int k)
{
    static const int larghezze[] = {2595, 3255, 3915, 4575, 5205, 5865, 6555, 7245, 8175};
    // Widths exist for columns 2 onward; column 1 is handled in disponi, and any column out of
    // range gets the full width.
    if (k < 2 || k > Colonne)
        return LarghezzaPiena;
    return larghezze[k - 2];
}

void nascondiNessunEdificio(Stato &stato)
{
    // Hides the first three columns in each of the three rows.
    for (int k = 1; k <= 3; ++k)
        for (int riga = 0; riga < 3; ++riga)
            stato.visibili[k - 1 + riga * Colonne] = false;
}

Esito disponi(Stato &stato)
{
    // Pads the texts and flags to Caselle, so every index used below is in range.
    while (stato.testi.size() < Caselle)
        stato.testi.append(QString());
    stato.visibili.resize(Caselle);

    Esito esito;
    bool vuotoTrovato = false;
    for (int k = 1; k <= Colonne; ++k) {
        const int nome = k - 1;
        const int conteggio = nome + Colonne;
        const int limite = nome + 2 * Colonne;

        // Example: a count of "23" with an empty limit writes "4" into the limit; a nonzero limit
        // is kept.
        if (valore(stato.testi.at(limite)) == 0 && !stato.testi.at(conteggio).isEmpty())
            stato.testi[limite] = QString::number(proposta(valore(stato.testi.at(conteggio))));

        const bool nomeVuoto = stato.testi.at(nome).trimmed().isEmpty();
        stato.visibili[nome] = !nomeVuoto;

        // Only the first empty name sets the width. An empty first name hides the columns and
        // returns at once.
        if (nomeVuoto && !vuotoTrovato) {
            vuotoTrovato = true;
            if (k == 1) {
                nascondiNessunEdificio(stato);
                esito.nessunEdificio = true;
                esito.larghezza = LarghezzaNessunEdificio;
                return esito;
            }
            esito.larghezza = larghezzaPrimoVuoto(k);
        }

        stato.visibili[conteggio] = valore(stato.testi.at(conteggio)) != 0;
        // A building with units shows its limit, 0 included, so that one can be set.
        stato.visibili[limite] = stato.visibili.at(conteggio) || valore(stato.testi.at(limite)) != 0;
    }
    if (!vuotoTrovato)
        esito.larghezza = LarghezzaPiena;
    return esito;
}

} // namespace DisposizioneDeleghe
