#pragma once

// Owners' workbooks for the import tests, written with libxlsxwriter. A row is a list of
// cells: a double is a number, a text beginning with "=" a formula, any other text a
// string, an invalid QVariant an empty cell.

#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

#include <xlsxwriter.h>

namespace CartellaProva {

using Riga = QVariantList;

inline const Riga Intestazioni = {QStringLiteral("Palazzina"), QStringLiteral("Scala"), QStringLiteral("Interno"),
                                  QStringLiteral("Nominativo"), QStringLiteral("Millesimi"), QStringLiteral("Telefono"),
                                  QStringLiteral("Email")};

inline bool scriviFoglio(lxw_worksheet *foglio, const QList<Riga> &righe)
{
    for (int r = 0; r < righe.size(); ++r) {
        for (int c = 0; c < righe.at(r).size(); ++c) {
            const QVariant v = righe.at(r).at(c);
            lxw_error esito = LXW_NO_ERROR;
            if (!v.isValid())
                continue;
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) {
                esito = worksheet_write_number(foglio, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
            } else {
                const QByteArray testo = v.toString().toUtf8();
                esito = testo.startsWith('=')
                    ? worksheet_write_formula(foglio, lxw_row_t(r), lxw_col_t(c), testo.constData(), nullptr)
                    : worksheet_write_string(foglio, lxw_row_t(r), lxw_col_t(c), testo.constData(), nullptr);
            }
            if (esito != LXW_NO_ERROR)
                return false;
        }
    }
    return true;
}

// A workbook with one sheet (named nomeFoglio) holding the headings and then the rows.
inline bool scrivi(const QString &percorso, const QList<Riga> &dati,
                   const QString &nomeFoglio = QStringLiteral("Foglio1"))
{
    lxw_workbook *cartella = workbook_new(QFile::encodeName(percorso).constData());
    if (!cartella)
        return false;
    lxw_worksheet *foglio = workbook_add_worksheet(cartella, nomeFoglio.toUtf8().constData());
    QList<Riga> righe{Intestazioni};
    righe.append(dati);
    const bool scritto = foglio && scriviFoglio(foglio, righe);
    return workbook_close(cartella) == LXW_NO_ERROR && scritto;
}

// The .xls fixture of the tests' data folder: Foglio1 holds, from row 2,
//   A | 1 | 3  | Rossi Mario  | 333.33 | 061234567  | rossi@example.it
//   B |   | 12 | Bianchi Anna | 120    |            | bianchi@example.it
//   C | 2 | 7  | D'Amico Luca | =E2+E3 (453.33) | 3331234567 |
inline QString fileXls()
{
    return QStringLiteral(CORVELTA_TEST_DATA_DIR "/condomini.xls");
}

} // namespace CartellaProva
