#include "NomiFileLettere.h"

#include "platform/files/ProgramFolder.h"

namespace {

const QString Estensione = QStringLiteral(".Txt");

// A part of the unit as the name's parts are reduced: no blank, "'", "." or "/", no
// character a file name cannot hold.
QString parteRidotta(QString testo)
{
    for (const QChar tolto : {QLatin1Char(' '), QLatin1Char('\''), QLatin1Char('.'), QLatin1Char('/')})
        testo.remove(tolto);
    return testo.isEmpty() ? testo : ProgramFolder::safeFileName(testo);
}

// "_PalA_Sc1_Int3": the parts of the unit that hold more than blanks.
QString suffissoUnita(const LetteraConvocazione::Unita &unita)
{
    const struct { const char *sigla; const QString &testo; } parti[] = {
        {"Pal", unita.palazzina}, {"Sc", unita.scala}, {"Int", unita.interno}};
    QString suffisso;
    for (const auto &p : parti) {
        const QString parte = parteRidotta(p.testo);
        if (!parte.isEmpty())
            suffisso += QLatin1Char('_') + QLatin1String(p.sigla) + parte;
    }
    return suffisso;
}

// The stem, the suffix and the extension; a name too long for a file loses the end of its
// stem, never its suffix, which is what tells it apart.
QString conSuffisso(QString radice, const QString &suffisso)
{
    for (;;) {
        const QString nome = ProgramFolder::safeFileName(radice + suffisso + Estensione);
        if (nome.endsWith(suffisso + Estensione) || radice.isEmpty())
            return nome;
        radice.chop(1);
    }
}

} // namespace

NomiFileLettere::NomiFileLettere(const QString &dataSpedizione) : m_dataSpedizione(dataSpedizione) {}

bool NomiFileLettere::libero(const QString &nome) const
{
    return !m_dati.contains(nome.toUpper());
}

QString NomiFileLettere::perUnita(const LetteraConvocazione::Unita &unita)
{
    QString nome = LetteraConvocazione::nomeFileLettera(m_dataSpedizione, unita.nominativo);
    if (!libero(nome)) {
        const QString radice = nome.endsWith(Estensione) ? nome.chopped(Estensione.size()) : nome;
        const QString suffisso = suffissoUnita(unita);
        nome = conSuffisso(radice, suffisso);
        for (int numero = 2; !libero(nome); ++numero)
            nome = conSuffisso(radice, suffisso + QLatin1Char('_') + QString::number(numero));
    }
    m_dati.insert(nome.toUpper());
    return nome;
}
