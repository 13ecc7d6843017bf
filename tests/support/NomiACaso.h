#pragma once

// Names of random pieces, the same at every run (a fixed seed): the letters a keyboard, a word
// processor, another program or a paste may put into a name. Plain and accented letters,
// composed and apart from their marks, every apostrophe and quote, dashes, dots and a firm's
// dotted letters, blanks, invisible and control characters, marks of no letter, fullwidth
// forms, ligatures, spacing accents, letters beyond U+FFFF, and the letters whose case is
// written apart (ß ẞ ı İ ŉ ǰ, the final sigma). Runs of single letters written with dots, with
// blanks and with both, and every character whose composed form is a spacing accent or an
// apostrophe mark.

#include "platform/database/Connection.h"
#include "platform/text/NameWords.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <functional>

namespace NomiACaso {

// Every character whose composed form (NFC) is one spacing accent (´ ¨ ˜ ^, the Greek ones) or
// one apostrophe mark: the accents themselves and those that stand for them (U+1FFD is ´).
inline QStringList accentiSpaziati()
{
    QStringList accenti;
    for (char32_t c = 0; c < 0x110000; ++c) {
        if ((c >= 0xD800 && c < 0xE000) || (QChar::category(c) != QChar::Symbol_Modifier && !NameWords::isApostrophe(c)
                                             && QChar::decompositionTag(c) != QChar::Canonical))
            continue;
        const QString composto = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_C);
        const QList<uint> uno = composto.toUcs4();
        if (uno.size() == 1 && (QChar::category(uno.at(0)) == QChar::Symbol_Modifier || NameWords::isApostrophe(uno.at(0))))
            accenti << QString::fromUcs4(&c, 1);
    }
    return accenti;
}

// Each of accentiSpaziati() where it may be read apart: after a plain vowel (in small letters,
// in capitals, fullwidth), after a consonant, between blanks, at either end, twice.
inline QStringList conAccentiSpaziati()
{
    QStringList testi;
    for (const QString &a : accentiSpaziati())
        testi << QStringLiteral("JOSE") + a << QStringLiteral("nicolo") + a + QStringLiteral(" rossi") << QStringLiteral("ＥＡ") + a
              << QStringLiteral("D") + a + QStringLiteral("ANGELO") << QStringLiteral("ROSSI ") + a + QStringLiteral(" A")
              << a + QStringLiteral("ROSSI") << QStringLiteral("PERU") + a + a;
    return testi;
}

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
        {6, accentiSpaziati()},
        {10, {"S R L", "s r l ", "S. R L", "S.R L.", " s. r. l. ", "M A", "M. A.", "m.a ", "G. E", "g e", "a-b", "A/B",
              "x y z", "À È", "E' A", "o' u", "E. O'", "1 2", "A 1", "1 A", "B 22 C", "ß S", "Ｓ Ｒ", "S\u0301 R"}},
        {4, {"\U0001D49C", "\U00010400", "\U00010428", "\U0001D5BA", "\U00020000", "\U0001F600", "\U0001E900"}},
        {12, {"ß", "ẞ", "ı", "İ", "ŉ", "ǰ", "ς", "σ", "Σ", "ΐ", "ẚ", "ᾳ", "ᾼ", "ﬅ", "ǈ", "ϐ", "ſ", "µ", "\u212A", "\u2126"}},
    };
    return tutti;
}

// A name of pezzi pieces drawn from caso.
inline QString nome(QRandomGenerator &caso, int pezziNelNome)
{
    static const int pesoTotale = [] {
        int peso = 0;
        for (const Pezzi &p : pezzi())
            peso += p.peso;
        return peso;
    }();
    QString nome;
    for (int k = pezziNelNome; k > 0; --k) {
        int scelto = caso.bounded(pesoTotale);
        for (const Pezzi &p : pezzi()) {
            if (scelto < p.peso) {
                nome += p.scelte.at(caso.bounded(int(p.scelte.size())));
                break;
            }
            scelto -= p.peso;
        }
    }
    return nome;
}

// quanti names of 1 to 12 pieces each, drawn from seme.
inline QStringList nomi(int quanti, quint32 seme = 78)
{
    QRandomGenerator caso(seme);
    QStringList elenco;
    elenco.reserve(quanti);
    for (int n = 0; n < quanti; ++n)
        elenco << nome(caso, caso.bounded(1, 13));
    return elenco;
}

// quanti pairs of names, drawn from seme, that write the same single letters (a firm's, a
// person's initials: 2 to 4 letters, plain, accented, fullwidth, with a mark apart) in two of
// the ways they are written, dots, blanks, both, dashes, nothing between them, among random
// pieces: coppie[2 n] and coppie[2 n + 1] are one name.
inline QStringList stesseLettere(int quanti, quint32 seme = 82)
{
    static const QStringList lettere{"S", "r", "L", "a", "M", "È", "e", "o\u0301", "Ç", "ｍ", "Ａ", "\u00C5", "z"};
    static const QStringList modi{".", ". ", " ", "  ", "-", "\u00A0", ".\u00A0", "/", ". -", ""};
    QRandomGenerator caso(seme);
    QStringList coppie;
    coppie.reserve(2 * quanti);
    for (int n = 0; n < quanti; ++n) {
        QStringList run;
        for (int k = caso.bounded(2, 5); k > 0; --k)
            run << lettere.at(caso.bounded(int(lettere.size())));
        const QString prima = nome(caso, caso.bounded(0, 5)), dopo = nome(caso, caso.bounded(0, 5));
        for (int volta = 0; volta < 2; ++volta) {
            const QString &modo = modi.at(caso.bounded(int(modi.size())));
            const QString ultimo = caso.bounded(2) ? modo : QString();
            // Between words of more letters: a single letter beside them would join them too.
            coppie << prima + QStringLiteral(" ROSSI ") + run.join(modo) + ultimo + QStringLiteral(" EDIL") + dopo;
        }
    }
    return coppie;
}

// quanti pairs of names, drawn from seme, of the same letters and digits in the same order
// (words of a firm, of a person, single letters, digits, accented, fullwidth, with a mark
// apart, beyond U+FFFF) with breaks of every kind between them, or none: blanks, dots, dashes,
// slashes, ampersands, commas, quotes, brackets, spacing accents, and an apostrophe right after
// a consonant or a digit. Among random pieces: coppie[2 n] and coppie[2 n + 1] are one name.
// No break stands where dropping it changes what is read: none before a mark or after a plain
// vowel's apostrophe, no apostrophe but one eliding a consonant before a letter.
inline QStringList altreInterruzioni(int quanti, quint32 seme = 84)
{
    static const QStringList parole{"ROSSI", "C", "S", "N", "a", "b", "F", "LLI", "bianchi", "DE", "LUCA", "M", "D",
                                    "AMICO", "È", "ò", "E\u0301", "Ç", "ｍ", "ＳＲＬ", "ß", "ǰ", "ﬂ", "7", "12", "１",
                                    "Ⅳ", "\U0001D49C", "NICOLÒ", "CANTU\u0300", "Ł", "dell", "x"};
    static const QStringList interruzioni{" ", "  ", ".", ". ", " & ", "&", "＆", "-", " – ", "—", "\u2011", "/", " / ",
                                          ",", ", ", "_", "\u00A0", "\t", "\r\n", "…", "(", ") ", "+", "·", "“",
                                          "»", "\"", "\u3000", "．", "¨", "˜", "^", "*", "#", ":", ";", "!", "?"};
    static const QStringList apostrofi{"'", "’", "‘", "ʼ", "′", "´"};
    // An apostrophe after a consonant or a digit of plain ASCII, as the key reads the word.
    const auto elide = [](const QString &parola) {
        const QChar ultima = parola.back();
        return ultima.unicode() < 0x80 && ultima.isLetterOrNumber()
               && !QStringLiteral("aeiouAEIOU").contains(ultima);
    };
    QRandomGenerator caso(seme);
    QStringList coppie;
    coppie.reserve(2 * quanti);
    for (int n = 0; n < quanti; ++n) {
        QStringList run;
        for (int k = caso.bounded(2, 7); k > 0; --k)
            run << parole.at(caso.bounded(int(parole.size())));
        const QString prima = nome(caso, caso.bounded(0, 5)), dopo = nome(caso, caso.bounded(0, 5));
        for (int volta = 0; volta < 2; ++volta) {
            QString testo = run.first();
            for (qsizetype i = 1; i < run.size(); ++i) {
                const int modo = caso.bounded(4);
                if (modo == 1 && elide(run.at(i - 1)))
                    testo += apostrofi.at(caso.bounded(int(apostrofi.size())));
                else if (modo >= 2)
                    for (int b = caso.bounded(1, 3); b > 0; --b)
                        testo += interruzioni.at(caso.bounded(int(interruzioni.size())));
                testo += run.at(i);
            }
            // Between blanks: the random pieces around read alike, whatever the run ends with.
            coppie << prima + QLatin1Char(' ') + testo + QLatin1Char(' ') + dopo;
        }
    }
    return coppie;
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
