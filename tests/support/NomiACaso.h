#pragma once

// Names of random pieces, the same at every run (a fixed seed): the letters a keyboard, a word
// processor, another program or a paste may put into a name. Plain and accented letters,
// composed and apart from their marks, every apostrophe and quote, dashes, dots and a firm's
// dotted letters, blanks, invisible and control characters, marks of no letter, fullwidth
// forms, ligatures, spacing accents, letters beyond U+FFFF, and the letters whose case is
// written apart (ß ẞ ı İ ŉ ǰ, the final sigma).

#include "platform/database/Connection.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <functional>

namespace NomiACaso {

// One kind of piece, with how often it is drawn and its choices.
struct Pezzi
{
    int peso;
    QStringList scelte;
};

inline const QList<Pezzi> &pezzi()
{
    static const QList<Pezzi> tutti = {
        {30, {"ROSSI", "nicolo", "Anna", "DE", "ROSA", "edil", "IMPRESA", "SPANO", "GROSS", "d", "a", "E", "o", "U", "i",
              "S", "R", "L", "x", "Q", "7", "1900", "ss", "Ss"}},
        {12, {"à", "È", "ì", "Ò", "ù", "é", "É", "ä", "Ö", "ñ", "ç", "ÿ", "Ÿ", "Å", "ø", "Ł", "ő", "ž", "ě"}},
        {10, {"\u0300", "\u0301", "\u0308", "\u0323", "\u030C", "\u0327", "\u0307", "\u0345", "\u20DD", "\u0302\u0323"}},
        {14, {"'", "’", "‘", "`", "´", "ʼ", "′", "″", "‴", "\"", "“", "”", "«", "»", "„"}},
        {6, {"-", "‐", "\u2011", "–", "—", "―", "_", "/", ","}},
        {10, {".", ". ", "…", "․", "．", "S.R.L.", "s. r. l", "S.N.C", "G.B.", "A. B.", "S.p.A.", "s.a.s."}},
        {12, {" ", "  ", "\t", "\n", "\u00A0", "\u2002", "\u3000", "\u2028", "\r\n"}},
        {6, {"\u200B", "\u200C", "\u200D", "\u2060", "\uFEFF", "\u00AD", "\u202E", "\u2066", "\U000E0020", "\U000E0041"}},
        {6, {"\u0001", "\u0007", "\u001F", "\u007F", "\u0085", "\u0090", "\u009F"}},
        {6, {"ＲＯＳＳＩ", "ｏ", "Ａ", "＇", "．", "ｅ´", "１"}},
        {5, {"ﬁ", "ﬂ", "ﬀ", "ﬃ", "ﬆ", "Ĳ", "ǆ", "ǅ", "Ǳ", "ﬓ", "ª", "²", "½", "Ⅳ", "ⓐ", "㎏"}},
        {4, {"¨", "¯", "¸", "˘", "˙", "˚", "˛", "˜", "˝", "‾", "ͺ"}},
        {4, {"\U0001D49C", "\U00010400", "\U00010428", "\U0001D5BA", "\U00020000", "\U0001F600", "\U0001E900"}},
        {12, {"ß", "ẞ", "ı", "İ", "ŉ", "ǰ", "ς", "σ", "Σ", "ΐ", "ẚ", "ᾳ", "ᾼ", "ﬅ", "ǈ", "ϐ", "ſ", "µ", "\u212A", "\u2126"}},
    };
    return tutti;
}

// quanti names of 1 to 12 pieces each, drawn from seme.
inline QStringList nomi(int quanti, quint32 seme = 78)
{
    QRandomGenerator caso(seme);
    int pesoTotale = 0;
    for (const Pezzi &p : pezzi())
        pesoTotale += p.peso;
    QStringList elenco;
    elenco.reserve(quanti);
    for (int n = 0; n < quanti; ++n) {
        QString nome;
        for (int k = caso.bounded(1, 13); k > 0; --k) {
            int scelto = caso.bounded(pesoTotale);
            for (const Pezzi &p : pezzi()) {
                if (scelto < p.peso) {
                    nome += p.scelte.at(caso.bounded(int(p.scelte.size())));
                    break;
                }
                scelto -= p.peso;
            }
        }
        elenco << nome;
    }
    return elenco;
}

// The database's key of each text, in one query over a table filled once: nome_chiave as the
// file computes it in every comparison.
inline QStringList chiaviNelDatabase(Connection &db, const QStringList &testi)
{
    QStringList chiavi;
    AppError e;
    if (!db.exec(QStringLiteral("CREATE TEMP TABLE Testi (n INTEGER PRIMARY KEY, t TEXT)"), {}, &e)) {
        QTest::qFail(qPrintable(e.description), __FILE__, __LINE__);
        return chiavi;
    }
    db.beginTransaction(&e);
    for (qsizetype i = 0; i < testi.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO Testi (n, t) VALUES (?, ?)"), {qlonglong(i), testi.at(i)}, &e);
    db.commit(&e);
    const QueryResult righe = db.query(QStringLiteral("SELECT nome_chiave(t) FROM Testi ORDER BY n"), {}, &e);
    for (const QVariantList &r : righe.rows)
        chiavi << r.at(0).toString();
    db.exec(QStringLiteral("DROP TABLE Testi"));
    return chiavi;
}

// Of texts, the first where accanto(testo) differs from atteso(testo): "n: text → got / wanted",
// with the characters written as code points; empty when none does.
inline QString primaDiversa(const QStringList &testi, const std::function<QString(qsizetype)> &ottenuto,
                            const std::function<QString(qsizetype)> &atteso, int *quante = nullptr)
{
    const auto codici = [](const QString &s) {
        QStringList c;
        for (const char32_t u : s.toUcs4())
            c << QString::number(uint(u), 16).toUpper();
        return c.join(QLatin1Char(' '));
    };
    QString prima;
    int diverse = 0;
    for (qsizetype i = 0; i < testi.size(); ++i) {
        const QString o = ottenuto(i), a = atteso(i);
        if (o == a)
            continue;
        ++diverse;
        if (prima.isEmpty())
            prima = QStringLiteral("%1: [%2] → [%3] / [%4]").arg(i).arg(codici(testi.at(i)), codici(o), codici(a));
    }
    if (quante)
        *quante = diverse;
    return prima;
}

} // namespace NomiACaso
