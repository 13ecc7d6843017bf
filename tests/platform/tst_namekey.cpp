
/*
 * Tests the key by which a typed name is matched to a stored one. NameKey::same and NameKey::of
 * compute it in C++, and the database function nome_chiave must give the same key for the same
 * text. matching checks each data row in C++ first, then runs nome_chiave on both texts, then
 * looks up a stored row by its key. noName checks that texts with no letter or digit get the empty
 * key. oneFixedForm checks over many generated names that a key's key is itself and that breaks
 * never change a key. listStandsOnTheName checks which row ListedNames::rowOf picks from a short
 * list; each test that needs a database builds its own DatabaseFixture.
 */
#include "support/DatabaseFixture.h"
#include "support/NomiACaso.h"

#include "platform/database/Connection.h"
#include "platform/text/NameKey.h"
#include "platform/widgets/ListedNames.h"

#include <QTest>

// One person, one name: the key by which names are matched, in C++ and in the database's
// function, and the list that stands on the name typed.
class TestNameKey : public QObject
{
    Q_OBJECT

private slots:
    void matching_data();
    void matching();
    void nullHasNoKey();
    void noName_data();
    void noName();
    void oneFixedForm();
    void listStandsOnTheName();
};

// Each row holds a stored spelling, a typed spelling and whether they must be one name. Rows with
// false mark pairs that must stay apart, so any change that makes the key fold more text together
// must keep them false.
void TestNameKey::matching_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("same");
    // Most rows compare against this spelling: capital O with a grave accent and the typographic
    // apostrophe, so each row varies just one thing.
    const QString dAngelo = QStringLiteral("NICOLÒ D’ANGELO");
    QTest::newRow("keyboard apostrophe, small letters") << dAngelo << QStringLiteral("nicolò d'angelo") << true;
    QTest::newRow("a blank for the apostrophe") << dAngelo << QStringLiteral("NICOLÒ D ANGELO") << true;
    QTest::newRow("two blanks before the apostrophe") << dAngelo << QStringLiteral("nicolò  d’angelo") << true;
    QTest::newRow("blanks around the apostrophe") << dAngelo << QStringLiteral("NICOLÒ D ' ANGELO") << true;
    QTest::newRow("blanks at the ends and a tab") << dAngelo << QStringLiteral("  nicolò\td'angelo ") << true;
    QTest::newRow("plain ASCII, both apostrophes") << QStringLiteral("DELL'ORTO UGO") << QStringLiteral("dell’orto ugo") << true;
    QTest::newRow("plain ASCII, run of blanks") << QStringLiteral("  DITTA   ROSSI ") << QStringLiteral("ditta rossi") << true;
    // The key folds case and apostrophes but keeps accents: Ò and a plain O give two keys.
    QTest::newRow("another accent is another name") << dAngelo << QStringLiteral("NICOLO D'ANGELO") << false;
    // An apostrophe after a consonant is dropped like any other break, so DELL'ORTO and DELLORTO
    // share a key.
    QTest::newRow("an apostrophe after a consonant is a break") << QStringLiteral("DELL'ORTO") << QStringLiteral("DELLORTO") << true;
    QTest::newRow("a letter more") << QStringLiteral("ROSSI") << QStringLiteral("ROSSIS") << false;
    // Every apostrophe mark a word processor or a keyboard layout writes.
    QTest::newRow("left quotation mark") << dAngelo << QStringLiteral("NICOLÒ D‘ANGELO") << true;
    QTest::newRow("backtick") << dAngelo << QStringLiteral("nicolò d`angelo") << true;
    QTest::newRow("modifier letter apostrophe") << dAngelo << QStringLiteral("NICOLÒ DʼANGELO") << true;
    QTest::newRow("acute accent") << dAngelo << QStringLiteral("NICOLÒ D´ANGELO") << true;
    QTest::newRow("prime") << dAngelo << QStringLiteral("NICOLÒ D′ANGELO") << true;
    QTest::newRow("plain ASCII, backtick") << QStringLiteral("DELL'ORTO UGO") << QStringLiteral("DELL`ORTO UGO") << true;
    // One text in its two forms: the letter, and the plain letter with the combining accent.
    QTest::newRow("grave accent combining") << dAngelo << QStringLiteral("NICOLO\u0300 D’ANGELO") << true;
    QTest::newRow("small letter, accent combining") << QStringLiteral("NICOLÒ") << QStringLiteral("nicolo\u0300") << true;
    // The accent is composed with its letter rather than stripped, so a combining acute on O is
    // not the stored grave.
    QTest::newRow("acute is not grave") << QStringLiteral("NICOLÒ") << QStringLiteral("NICOLO\u0301") << false;
    // The register's rule: a vowel and an apostrophe are the accented vowel.
    QTest::newRow("vowel and apostrophe, ASCII") << dAngelo << QStringLiteral("nicolo' d'angelo") << true;
    QTest::newRow("vowel and apostrophe, capitals") << dAngelo << QStringLiteral("NICOLO' D'ANGELO") << true;
    // The rule turns a vowel followed by a backtick into the vowel with a grave accent, here U
    // with a grave.
    QTest::newRow("vowel and backtick") << QStringLiteral("PERÙ") << QStringLiteral("peru`") << true;
    QTest::newRow("vowel and typographic apostrophe") << dAngelo << QStringLiteral("NICOLO’ D’ANGELO") << true;
    QTest::newRow("vowel, apostrophe, then a blank") << QStringLiteral("SANTÀ ROSA") << QStringLiteral("santa'  rosa") << true;
    // The blank between the vowel and the apostrophe ends the rule, so the O stays plain and the
    // name differs from NICOLÒ.
    QTest::newRow("vowel, blank, apostrophe") << dAngelo << QStringLiteral("NICOLO ' D’ANGELO") << false;
    QTest::newRow("plain vowel is not accented") << dAngelo << QStringLiteral("NICOLO D’ANGELO") << false;
    // DE'ROSA becomes DÈROSA, and DÈ ROSA loses its blank, so both give the same key.
    QTest::newRow("the accent, then no break or a blank") << QStringLiteral("DE'ROSA") << QStringLiteral("DÈ ROSA") << true;
    // Invisible characters are no separator either.
    QTest::newRow("zero-width space") << QStringLiteral("DITTA ROSSI") << QStringLiteral("DIT\u200BTA ROSSI") << true;
    QTest::newRow("soft hyphen") << QStringLiteral("DITTA ROSSI") << QStringLiteral("DITTA ROS\u00ADSI") << true;
    QTest::newRow("joiner and byte order mark")
        << QStringLiteral("DITTA ROSSI") << QStringLiteral("\uFEFFDITTA\u200D ROSSI\u2060") << true;
    // The invisible character is removed before the vowel-and-apostrophe rule is read, so the O
    // still takes its accent.
    QTest::newRow("invisible between vowel and apostrophe") << dAngelo << QStringLiteral("NICOLO\u200B' D'ANGELO") << true;
    QTest::newRow("a blank counts for nothing") << QStringLiteral("DE ROSA") << QStringLiteral("DEROSA") << true;
    // Both the invisible and the letter lie outside the Basic Multilingual Plane and take two
    // UTF-16 units each, so the key must step through the text by code point, not by unit.
    QTest::newRow("a letter beyond U+FFFF") << QStringLiteral("ROSSI \U0001D49C") << QStringLiteral("rossi\U000E0020 \U0001D49C") << true;
    // Whatever stands between a name's letters is a break, of any kind, and counts for nothing.
    const QString rossiBianchi = QStringLiteral("ROSSI BIANCHI");
    QTest::newRow("hyphen") << rossiBianchi << QStringLiteral("ROSSI-BIANCHI") << true;
    QTest::newRow("non-breaking hyphen") << rossiBianchi << QStringLiteral("ROSSI\u2011BIANCHI") << true;
    QTest::newRow("en dash") << QStringLiteral("ROSSI-BIANCHI") << QStringLiteral("ROSSI–BIANCHI") << true;
    QTest::newRow("em dash between blanks") << rossiBianchi << QStringLiteral("ROSSI — BIANCHI") << true;
    QTest::newRow("dots and a comma") << QStringLiteral("ROSSI M.") << QStringLiteral("Rossi, M") << true;
    QTest::newRow("no-break space") << rossiBianchi << QStringLiteral("ROSSI\u00A0BIANCHI") << true;
    QTest::newRow("ellipsis") << rossiBianchi << QStringLiteral("ROSSI…BIANCHI…") << true;
    QTest::newRow("a fraction") << QStringLiteral("SCALA 1/2") << QStringLiteral("SCALA ½") << true;
    QTest::newRow("spacing diaeresis is a break") << rossiBianchi << QStringLiteral("ROSSI¨BIANCHI") << true;
    QTest::newRow("overline is a break") << rossiBianchi << QStringLiteral("ROSSI\u203EBIANCHI") << true;
    // A hyphen followed by an invisible is still a break, and breaks count for nothing.
    QTest::newRow("a break is not nothing") << rossiBianchi << QStringLiteral("ROSSI-\u200BBIANCHI") << true;
    QTest::newRow("a dash counts for nothing") << QStringLiteral("ROSSI-BIANCHI") << QStringLiteral("ROSSIBIANCHI") << true;
    // Compatibility forms are their plain letters.
    QTest::newRow("fullwidth letters") << QStringLiteral("ROSSI") << QStringLiteral("ＲＯＳＳＩ") << true;
    QTest::newRow("ligature") << QStringLiteral("FIORE") << QStringLiteral("\uFB01ore") << true;
    QTest::newRow("micro sign") << QStringLiteral("\u03BCU") << QStringLiteral("\u00B5U") << true;
    QTest::newRow("decomposed, composed") << QStringLiteral("CANTÙ LUCA") << QStringLiteral("CANTU\u0300 LUCA") << true;
    QTest::newRow("invisible between a letter and its mark")
        << QStringLiteral("CANTÙ LUCA") << QStringLiteral("CANTU\u200B\u0300 LUCA") << true;
    // A combining mark with no letter before it, at the start of the text or after a blank or
    // hyphen, is dropped.
    QTest::newRow("a mark of no letter counts for nothing")
        << rossiBianchi << QStringLiteral("\u0301ROSSI -\u0300BIANCHI") << true;
    // An apostrophe that opens or closes a quote is a break, however it is written.
    const QString impresaEdile = QStringLiteral("IMPRESA EDILE");
    QTest::newRow("quoted word") << impresaEdile << QStringLiteral("IMPRESA 'EDILE'") << true;
    // The closing quote follows an E but closes a quote opened before it, so it is a break and
    // gives no accent.
    QTest::newRow("quoted word, not accented") << QStringLiteral("IMPRESA EDILÈ") << QStringLiteral("IMPRESA 'EDILE'") << false;
    QTest::newRow("quoted words") << QStringLiteral("IMPRESA DUE TORRI") << QStringLiteral("impresa 'due torri'") << true;
    QTest::newRow("quoted name") << QStringLiteral("NICOLO") << QStringLiteral("'NICOLO'") << true;
    QTest::newRow("typographic quotes") << QStringLiteral("STUDIO ROSSI") << QStringLiteral("STUDIO ‘ROSSI’") << true;
    QTest::newRow("double quotes") << impresaEdile << QStringLiteral("IMPRESA \"EDILE\"") << true;
    QTest::newRow("curly double quotes") << impresaEdile << QStringLiteral("IMPRESA “EDILE”") << true;
    QTest::newRow("angle quotes") << impresaEdile << QStringLiteral("IMPRESA «EDILE»") << true;
    QTest::newRow("low double quote") << impresaEdile << QStringLiteral("IMPRESA „EDILE“") << true;
    QTest::newRow("double prime") << impresaEdile << QStringLiteral("IMPRESA ″EDILE″") << true;
    // A double prime never makes an accent, even straight after a vowel.
    QTest::newRow("double prime is no accent") << QStringLiteral("NICOLO") << QStringLiteral("NICOLO″") << true;
    QTest::newRow("quote with no-break space") << impresaEdile << QStringLiteral("IMPRESA\u00A0'EDILE'") << true;
    QTest::newRow("elision inside a quote")
        << QStringLiteral("IMPRESA DELL ARCO") << QStringLiteral("IMPRESA 'DELL'ARCO'") << true;
    QTest::newRow("quote, then a vowel and apostrophe")
        << QStringLiteral("NICOLO D ANGELO") << QStringLiteral("'NICOLO' D'ANGELO") << true;
    // The elision in L'IMPRESA opens no quote, so the final O' is still read as Ò.
    QTest::newRow("an elision opens no quote") << QStringLiteral("L IMPRESA DI NICOLÒ") << QStringLiteral("L'IMPRESA DI NICOLO'") << true;
    // A lone apostrophe between blanks opens no quote either, so the final O' still takes its
    // accent.
    QTest::newRow("lone apostrophe opens no quote") << QStringLiteral("ROSSI NICOLÒ") << QStringLiteral("ROSSI ' NICOLO'") << true;
    // The register's accent where no quote is closed.
    QTest::newRow("vowel and apostrophe inside a word") << QStringLiteral("DÈROSA") << QStringLiteral("DE'ROSA") << true;
    QTest::newRow("small letters") << QStringLiteral("PÒ") << QStringLiteral("po'") << true;
    // NICOLO' reads as NICOLÒ, so it cannot match the plain NICOLO.
    QTest::newRow("vowel and apostrophe, stays accented") << QStringLiteral("NICOLO") << QStringLiteral("NICOLO'") << false;
    // The O already has its grave, so the apostrophe after it adds no second accent and is dropped
    // as a break.
    QTest::newRow("accented vowel and apostrophe") << QStringLiteral("NICOLÒ") << QStringLiteral("NICOLO\u0300'") << true;
    // The acute mark after a vowel is its acute.
    QTest::newRow("acute mark after a vowel") << QStringLiteral("JOSÉ") << QStringLiteral("JOSE´") << true;
    // The spacing acute mark gives É, and È is another letter.
    QTest::newRow("acute mark is not grave") << QStringLiteral("JOSÈ") << QStringLiteral("JOSE´") << false;
    QTest::newRow("acute mark, small letter") << QStringLiteral("JOSÉ ROSSI") << QStringLiteral("jose´ rossi") << true;
    QTest::newRow("acute and grave") << QStringLiteral("JOSÉ") << QStringLiteral("JOSÈ") << false;
    QTest::newRow("acute combining") << QStringLiteral("JOSÉ") << QStringLiteral("JOSE\u0301") << true;
    // Fullwidth letters are folded to plain ones before the vowel rule, so the acute mark still
    // attaches to E.
    QTest::newRow("acute mark after a fullwidth vowel") << QStringLiteral("JOSÉ") << QStringLiteral("ＪＯＳＥ´") << true;
    // A character that stands canonically for a spacing accent is that accent, as stored.
    QTest::newRow("oxia after a vowel is its acute") << QStringLiteral("JOSÉ") << QStringLiteral("JOSE\u1FFD") << true;
    QTest::newRow("oxia elsewhere is an apostrophe") << QStringLiteral("D'ANGELO") << QStringLiteral("D\u1FFDANGELO") << true;
    QTest::newRow("varia after a vowel is its grave") << QStringLiteral("PERÙ") << QStringLiteral("peru\u1FEF") << true;
    // Names that stay two.
    QTest::newRow("SPANÒ, SPANO") << QStringLiteral("SPANÒ") << QStringLiteral("SPANO") << false;
    QTest::newRow("MARCIANÒ, MARCIANO") << QStringLiteral("MARCIANÒ") << QStringLiteral("MARCIANO") << false;
    QTest::newRow("PELLICANÒ, PELLICANO") << QStringLiteral("PELLICANÒ") << QStringLiteral("PELLICANO") << false;
    QTest::newRow("NICOLO, NICOLÒ") << QStringLiteral("NICOLO") << QStringLiteral("NICOLÒ") << false;
    // The letters' case as the upper case writes it.
    QTest::newRow("ß is SS") << QStringLiteral("GROSSGASTEIGER ANNA") << QStringLiteral("Großgasteiger Anna") << true;
    QTest::newRow("ß is SS, capitals") << QStringLiteral("WEISSENSTEINER") << QStringLiteral("WEIßENSTEINER") << true;
    QTest::newRow("capital ẞ is SS") << QStringLiteral("GROßGASTEIGER") << QStringLiteral("GROẞGASTEIGER") << true;
    QTest::newRow("dotless ı is I") << QStringLiteral("PINAR KAYA") << QStringLiteral("PıNAR KAYA") << true;
    QTest::newRow("dotted İ is another letter") << QStringLiteral("ISIK") << QStringLiteral("İSIK") << false;
    // ǰ has no single capital; its upper case is J followed by a combining caron.
    QTest::newRow("ǰ is J with its caron") << QStringLiteral("J\u030COSE") << QStringLiteral("ǰose") << true;
    // ŉ upper-cases to the modifier apostrophe followed by N.
    QTest::newRow("ŉ is an apostrophe and N") << QStringLiteral("ʼNA") << QStringLiteral("ŉa") << true;
    // Upper case maps both σ and final ς to Σ, so the position of the sigma does not matter.
    QTest::newRow("final sigma") << QStringLiteral("ΟΔΟΣ") << QStringLiteral("οδος") << true;
    // SS is two letters, so it never matches a single S.
    QTest::newRow("SS is not S") << QStringLiteral("GROSGASTEIGER") << QStringLiteral("GROßGASTEIGER") << false;
    // One composed form, whatever order the marks and the register's accent come in.
    QTest::newRow("vowel, apostrophe, mark below")
        << QStringLiteral("NICOLO\u0323\u0300") << QStringLiteral("nicolo'\u0323") << true;
    QTest::newRow("accent before the mark below") << QStringLiteral("NICOLÒ\u0323") << QStringLiteral("NICOLO\u0323\u0300") << true;
    // A control character counts for nothing, as in a stored text; a tab or a line break is a
    // blank.
    QTest::newRow("control character inside a word") << QStringLiteral("DEROSA") << QStringLiteral("DE\u0001ROSA") << true;
    QTest::newRow("control character or a break, alike") << QStringLiteral("DE ROSA") << QStringLiteral("DE\u0001ROSA") << true;
    QTest::newRow("control characters beyond ASCII") << QStringLiteral("DEROSA") << QStringLiteral("DE\u0090RO\u007FSA") << true;
    QTest::newRow("control character between a letter and its mark")
        << QStringLiteral("CANTÙ") << QStringLiteral("CANTU\u0001\u0300") << true;
    // CR, LF and NEL all count as blanks.
    QTest::newRow("line break is a blank") << QStringLiteral("DE ROSA") << QStringLiteral("DE\r\nROSA\u0085") << true;
    // A name is its letters and digits in their order: no break counts, wherever it stands, so
    // single letters, initials and digits are read as any other letters.
    const QString edil = QStringLiteral("EDIL S.R.L.");
    QTest::newRow("S.R.L. and SRL") << edil << QStringLiteral("EDIL SRL") << true;
    QTest::newRow("S.r.l.") << edil << QStringLiteral("Edil S.r.l.") << true;
    QTest::newRow("blanks after the dots") << edil << QStringLiteral("EDIL S. R. L.") << true;
    QTest::newRow("the last dot left out") << edil << QStringLiteral("edil s.r.l") << true;
    QTest::newRow("S.R.L. and S R L") << edil << QStringLiteral("EDIL S R L") << true;
    QTest::newRow("s. r. l. and S R L") << QStringLiteral("Edil s. r. l.") << QStringLiteral("EDIL S R L") << true;
    QTest::newRow("S R L and SRL") << QStringLiteral("EDIL S R L") << QStringLiteral("EDIL SRL") << true;
    QTest::newRow("dots on some letters") << edil << QStringLiteral("EDIL S.R L") << true;
    QTest::newRow("blanks of any width") << edil << QStringLiteral("EDIL S	R L") << true;
    QTest::newRow("S.N.C. and snc") << QStringLiteral("IMPRESA S.N.C.") << QStringLiteral("Impresa snc") << true;
    QTest::newRow("S.P.A.") << QStringLiteral("ALFA S.P.A.") << QStringLiteral("ALFA SPA") << true;
    QTest::newRow("S.A.S.") << QStringLiteral("BETA S.A.S.") << QStringLiteral("BETA SAS") << true;
    QTest::newRow("two initials") << QStringLiteral("G.B. VICO") << QStringLiteral("GB VICO") << true;
    QTest::newRow("two initials, a blank between") << QStringLiteral("A. B. ROSSI") << QStringLiteral("AB ROSSI") << true;
    QTest::newRow("two initials, dots and blanks") << QStringLiteral("M. A. ROSSI") << QStringLiteral("M A ROSSI") << true;
    QTest::newRow("two initials, blanks and joined") << QStringLiteral("M A ROSSI") << QStringLiteral("MA ROSSI") << true;
    QTest::newRow("a one-letter word after an initial")
        << QStringLiteral("ROSSI G. E FIGLI") << QStringLiteral("ROSSI G E FIGLI") << true;
    QTest::newRow("any break between single letters") << QStringLiteral("A-B ROSSI") << QStringLiteral("AB ROSSI") << true;
    QTest::newRow("accented initials with dots") << QStringLiteral("À.È.") << QStringLiteral("A\u0300. e'.") << true;
    QTest::newRow("the register's accent, then a blank") << QStringLiteral("È A") << QStringLiteral("E' A") << true;
    // Two dots in a row are still breaks, and breaks count for nothing.
    QTest::newRow("two dots between single letters") << QStringLiteral("S..R") << QStringLiteral("SR") << true;
    QTest::newRow("a dotted initial before a word") << QStringLiteral("G.B.VICO") << QStringLiteral("GB VICO") << true;
    // A partnership's "& C." and the firm's letters, however the breaks stand.
    const QString rossiC = QStringLiteral("ROSSI & C. S.N.C.");
    QTest::newRow("& C. S.N.C. and & C. SNC") << rossiC << QStringLiteral("ROSSI & C. SNC") << true;
    QTest::newRow("& C. S.N.C. and &C.SNC") << rossiC << QStringLiteral("ROSSI &C.SNC") << true;
    QTest::newRow("& C. S.N.C., small letters, no blank") << rossiC << QStringLiteral("rossi&c.s.n.c.") << true;
    QTest::newRow("E C. S.A.S. and E C. SAS") << QStringLiteral("BIANCHI E C. S.A.S.") << QStringLiteral("BIANCHI E C. SAS") << true;
    QTest::newRow("A & B S.N.C. and A&B SNC")
        << QStringLiteral("IMPRESA A & B S.N.C.") << QStringLiteral("IMPRESA A&B SNC") << true;
    QTest::newRow("a slash between letters") << QStringLiteral("IMPRESA A/B") << QStringLiteral("IMPRESA A B") << true;
    QTest::newRow("& C. with accents and the typographic apostrophe")
        << QStringLiteral("D’AMICO NICOLÒ & C. S.N.C.") << QStringLiteral("DAMICO NICOLO' &C. SNC") << true;
    QTest::newRow("fullwidth ampersand and dots")
        << rossiC << QStringLiteral("ＲＯＳＳＩ ＆ Ｃ． ＳＮＣ") << true;
    QTest::newRow("F.LLI and FLLI") << QStringLiteral("F.LLI BIANCHI") << QStringLiteral("FLLI BIANCHI") << true;
    QTest::newRow("initials and an elision") << QStringLiteral("M. A. D'AMICO") << QStringLiteral("MA D'AMICO") << true;
    QTest::newRow("initials, an elision and none")
        << QStringLiteral("M. A. D’AMICO") << QStringLiteral("MA DAMICO") << true;
    QTest::newRow("an elision or none") << QStringLiteral("D'AMICO") << QStringLiteral("DAMICO") << true;
    QTest::newRow("DE LUCA and DELUCA") << QStringLiteral("DE LUCA ANNA") << QStringLiteral("DELUCA ANNA") << true;
    QTest::newRow("DE ROSA and DEROSA") << QStringLiteral("DE ROSA") << QStringLiteral("DEROSA") << true;
    QTest::newRow("an initial joins the name") << QStringLiteral("G. ROSSI") << QStringLiteral("GROSSI") << true;
    QTest::newRow("an initial is a word") << QStringLiteral("G. ROSSI") << QStringLiteral("G ROSSI") << true;
    QTest::newRow("an initial with a blank") << QStringLiteral("A. ROSSI") << QStringLiteral("A ROSSI") << true;
    QTest::newRow("an initial with a blank joins the name") << QStringLiteral("A ROSSI") << QStringLiteral("AROSSI") << true;
    QTest::newRow("the letters and a word after them") << QStringLiteral("S R LUCA") << QStringLiteral("SRLUCA") << true;
    QTest::newRow("digits with a dot") << QStringLiteral("SCALA 1.2") << QStringLiteral("SCALA 12") << true;
    QTest::newRow("digits with a blank") << QStringLiteral("SCALA 1 2") << QStringLiteral("SCALA 12") << true;
    QTest::newRow("a letter and a digit") << QStringLiteral("A 1") << QStringLiteral("A1") << true;
    // The letters in another order, or others, are another name.
    QTest::newRow("letters in another order") << QStringLiteral("ROSSI MARIO") << QStringLiteral("MARIO ROSSI") << false;
    QTest::newRow("& C. and & D.") << rossiC << QStringLiteral("ROSSI & D. S.N.C.") << false;
    QTest::newRow("S.N.C. and S.A.S.") << rossiC << QStringLiteral("ROSSI & C. S.A.S.") << false;
    // The apostrophe turns the E into È, a letter of its own, so it does not match DE LUCA.
    QTest::newRow("the register's accent is a letter of its own")
        << QStringLiteral("DE'LUCA") << QStringLiteral("DE LUCA") << false;
}

// NameKey and nome_chiave agree, on texts of plain ASCII and on others, and a query compares
// a stored name with a bound key.
void TestNameKey::matching()
{
    // A data function runs once per row, so every row gets a fresh fixture below.
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, same);
    // The C++ result is checked first, so a failure here is not mixed up with the database.
    QCOMPARE(NameKey::same(stored, typed), same);

    DatabaseFixture f;
    // Stores the name under condominium 3, the id the count query below filters on.
    f.addUnit(1, 3, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), stored, 100);
    AppError e;
    // The SQL function must return exactly the C++ key for the typed text; any error is reported
    // through e.
    const QVariant sqlKey = f.db->scalar(QStringLiteral("SELECT nome_chiave(?)"), {typed}, &e);
    QVERIFY2(!e, qPrintable(e.description));
    QCOMPARE(sqlKey.toString(), NameKey::of(typed));
    // The same check runs for the stored spelling.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT nome_chiave(?)"), {stored}, &e).toString(), NameKey::of(stored));
    // The database computes the key of the stored column and compares it with a key bound from
    // C++, so the match relies on the two sides agreeing.
    const QVariant found = f.db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? "
                                                       "AND nome_chiave(Nominativo) = ?"),
                                        {3, NameKey::of(typed)}, &e);
    QVERIFY2(!e, qPrintable(e.description));
    // The stored name is found once when the row says same, and not at all otherwise.
    QCOMPARE(found.toInt(), same ? 1 : 0);
}

void TestNameKey::nullHasNoKey()
{
    DatabaseFixture f;
    // NULL goes in and NULL comes out, not an empty key.
    QVERIFY(f.db->scalar(QStringLiteral("SELECT nome_chiave(NULL) IS NULL")).toBool());
    // Inside the SQL literal, '' is one ASCII apostrophe, so the text holds only blanks and
    // apostrophes and its key is empty.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT nome_chiave(' '' ’ ')")).toString(), QString());
}

void TestNameKey::noName_data()
{
    // Every text below has no letter or digit, only breaks, invisibles, marks and quotes.
    QTest::addColumn<QString>("text");
    QTest::newRow("typographic apostrophe") << QStringLiteral("’");
    QTest::newRow("backtick and blank") << QStringLiteral("` ");
    QTest::newRow("zero-width space") << QStringLiteral("\u200B");
    QTest::newRow("quote and soft hyphen") << QStringLiteral(" ‘\u00AD ");
    QTest::newRow("lone combining mark") << QStringLiteral("\u0300");
    QTest::newRow("combining marks and blanks") << QStringLiteral(" \u0301\u0308 \u0300");
    QTest::newRow("quotes") << QStringLiteral("\"'' «»");
    QTest::newRow("dashes and dots") << QStringLiteral("- – — \u2011 . …");
    QTest::newRow("spacing accents") << QStringLiteral("´ ¨ ˜");
    // The joiner is dropped first, which leaves the mark with no letter before it, so it is
    // dropped too.
    QTest::newRow("format character before a mark") << QStringLiteral("\u200D\u0300");
}

// A text with no letter or digit in it has the empty key, in C++ and in the database.
void TestNameKey::noName()
{
    QFETCH(QString, text);
    QCOMPARE(NameKey::of(text), QString());
    DatabaseFixture f;
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT nome_chiave(?)"), {text}).toString(), QString());
}

// Of every text, the key is one fixed form: the key of its key is its key, in C++ and in the
// database, which computes the same key; the same letters and digits with breaks of any kind
// between them, or none, have one key. Names of random pieces (NomiACaso), the same at every run.
void TestNameKey::oneFixedForm()
{
    // The pair lists hold partners at adjacent indexes, 0 with 1, 2 with 3, and so on; the i ^ 1
    // below relies on that.
    const QStringList coppie = NomiACaso::stesseLettere(10000) + NomiACaso::altreInterruzioni(20000);
    // The pairs come last in nomi, so their keys sit at the end of chiavi.
    const QStringList nomi = NomiACaso::nomi(60000) + NomiACaso::conAccentiSpaziati() + coppie;
    QStringList chiavi;
    chiavi.reserve(nomi.size());
    // Each key is computed once and reused by every check that follows.
    for (const QString &nome : nomi)
        chiavi << NameKey::of(nome);
    int diverse = 0;
    // primaDiversa compares the two lambdas index by index, returns the first text where they
    // differ (empty if none) and writes how many differ into diverse.
    QString prima = NomiACaso::primaDiversa(nomi, [&](qsizetype i) { return NameKey::of(chiavi.at(i)); },
                                            [&](qsizetype i) { return chiavi.at(i); }, &diverse);
    QVERIFY2(prima.isEmpty(), qPrintable(QStringLiteral("%1 keys of keys differ, first %2").arg(diverse).arg(prima)));
    // Index of the first pair in chiavi: with N names in all and C of them pairs, the pairs start
    // at N − C.
    const qsizetype primaCoppia = nomi.size() - coppie.size();
    // i ^ 1 flips the lowest bit, so index 4 reads its partner at 5 and index 5 reads 4; each
    // text's key must equal its partner's.
    prima = NomiACaso::primaDiversa(coppie, [&](qsizetype i) { return chiavi.at(primaCoppia + (i ^ 1)); },
                                    [&](qsizetype i) { return chiavi.at(primaCoppia + i); }, &diverse);
    QVERIFY2(prima.isEmpty(), qPrintable(QStringLiteral("%1 letters keyed apart from their other breaks, first %2")
                                             .arg(diverse)
                                             .arg(prima)));

    DatabaseFixture f;
    // The database computes the keys of all names at once; the size check keeps indexes aligned
    // before comparing.
    const QStringList nelDatabase = NomiACaso::chiaviNelDatabase(*f.db, nomi);
    QCOMPARE(nelDatabase.size(), nomi.size());
    prima = NomiACaso::primaDiversa(nomi, [&](qsizetype i) { return nelDatabase.at(i); }, [&](qsizetype i) { return chiavi.at(i); },
                                    &diverse);
    QVERIFY2(prima.isEmpty(), qPrintable(QStringLiteral("%1 keys differ in the database, first %2").arg(diverse).arg(prima)));
    // The key of a key is itself in SQL too.
    const QStringList chiaviDiChiavi = NomiACaso::chiaviNelDatabase(*f.db, chiavi);
    prima = NomiACaso::primaDiversa(chiavi, [&](qsizetype i) { return chiaviDiChiavi.at(i); },
                                    [&](qsizetype i) { return chiavi.at(i); }, &diverse);
    QVERIFY2(prima.isEmpty(), qPrintable(QStringLiteral("%1 keys of keys differ in the database, first %2").arg(diverse).arg(prima)));
}

// The open list stands on the person typed: the spelling as typed first, then letter case
// aside, then apostrophes and blanks aside.
void TestNameKey::listStandsOnTheName()
{
    // Rows 2 and 3 differ only by their apostrophe, so they share a key, and only the spelling
    // level can tell them apart.
    const QStringList names{QStringLiteral("BIANCHI"), QStringLiteral("D'ANGELO"), QStringLiteral("NICOLÒ D’ANGELO"),
                            QStringLiteral("NICOLÒ D'ANGELO"), QStringLiteral("ROSSI")};
    // The exact spelling, ASCII apostrophe included, once case is ignored, is row 3.
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("nicolò d'angelo")), 3);
    // The typed text matches row 2 exactly.
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("NICOLÒ D’ANGELO")), 2);
    // No row matches by spelling or by case, so the key decides, and row 2 is the first row with
    // that key.
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("NICOLÒ D ANGELO")), 2);
    // This text also matches only by key, so rows 2 and 3 both qualify; with 3 as the third
    // argument the result is 3, not the 2 of the line above.
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("nicolò  d’angelo"), 3), 3);
    // D’ANGELO matches only row 1 by key; the longer names have other keys, because the whole name
    // must match, not a part of it.
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("d’angelo")), 1);
    // A prefix of a name is not a match.
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral("NICOLÒ D")), -1);
    // A text whose key is empty matches no row.
    QCOMPARE(ListedNames::rowOf(names, QStringLiteral(" ' ")), -1);
}

// No widget is created here, so the core application is enough.
QTEST_GUILESS_MAIN(TestNameKey)
#include "tst_namekey.moc"
