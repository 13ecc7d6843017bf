#include "VerbaleMemorizzato.h"

#include "AvvisoNominativo.h"

#include "platform/database/Recordset.h"

#include <QStringList>

namespace {

// The point's text as the question names it: one line, cut where it would not fit the box.
constexpr int LunghezzaNome = 60;

// The minutes the current row holds; none for a Null.
std::optional<QString> verbaleDelPunto(const Recordset &punti)
{
    const QVariant verbale = punti.value(QStringLiteral("Verbale"));
    if (!verbale.isValid() || verbale.isNull())
        return std::nullopt;
    return verbale.toString();
}

} // namespace

bool VerbaleMemorizzato::daChiedere(const Recordset &punti, Cambio cambio) const
{
    if (!punti.hasCurrent())
        return false;
    const std::optional<QString> verbale = verbaleDelPunto(punti);
    if (!verbale)
        return false;
    // The minutes as the Sì saw them, character for character; a Sì to the votes is not one to
    // the minutes.
    const std::optional<Consenso> &consenso = cambio == Cambio::Verbale ? m_verbaleConsentito : m_consentito;
    return consenso != Consenso{punti.value(QStringLiteral("Id")).toInt(), *verbale};
}

void VerbaleMemorizzato::consenti(const Recordset &punti, Cambio cambio)
{
    std::optional<Consenso> &consenso = cambio == Cambio::Verbale ? m_verbaleConsentito : m_consentito;
    if (!punti.hasCurrent()) {
        consenso.reset();
        return;
    }
    consenso = Consenso{punti.value(QStringLiteral("Id")).toInt(), verbaleDelPunto(punti).value_or(QString())};
}

std::optional<Domanda> VerbaleMemorizzato::avvisoNominativo(const Recordset &punti) const
{
    if (!punti.hasCurrent())
        return std::nullopt;
    const RisultatoPunto::Memorizzato risultato = RisultatoPunto::leggi(punti);
    if (!AvvisoNominativo::daDare(risultato))
        return std::nullopt;
    if (m_nominativoConsentito == consensoNominativo(punti, risultato))
        return std::nullopt;
    return AvvisoNominativo::domanda(nomePunto(punti.value(QStringLiteral("OrdineGiorno")).toString()), risultato);
}

void VerbaleMemorizzato::consentiNominativo(const Recordset &punti)
{
    if (!punti.hasCurrent())
        return;
    const RisultatoPunto::Memorizzato risultato = RisultatoPunto::leggi(punti);
    if (AvvisoNominativo::daDare(risultato))
        m_nominativoConsentito = consensoNominativo(punti, risultato);
}

VerbaleMemorizzato::Consenso VerbaleMemorizzato::consensoNominativo(const Recordset &punti,
                                                                    const RisultatoPunto::Memorizzato &risultato)
{
    // The Sì holds for the point and the result it was told, however the point's title reads
    // now: the command itself may store a title edited before it.
    return {punti.value(QStringLiteral("Id")).toInt(), AvvisoNominativo::domanda(QString(), risultato).testo};
}

void VerbaleMemorizzato::puntoCorrente(const Recordset &punti)
{
    if (m_consentito && (!punti.hasCurrent() || m_consentito->id != punti.value(QStringLiteral("Id")).toInt()))
        ritira();
}

void VerbaleMemorizzato::ritira()
{
    m_consentito.reset();
    m_verbaleConsentito.reset();
    m_nominativoConsentito.reset();
    ++m_ritiri;
}

VerbaleMemorizzato::Comando::Comando(VerbaleMemorizzato &verbale)
    : m_verbale(verbale), m_prima(verbale.m_consentito), m_ritiriPrima(verbale.m_ritiri)
{
}

VerbaleMemorizzato::Comando::~Comando()
{
    // The minutes are asked for at each command that writes them.
    m_verbale.m_verbaleConsentito.reset();
    m_verbale.m_nominativoConsentito.reset();
    if (m_passato)
        return;
    // A consent dropped within the command stays dropped: put back, it would outlive the
    // point or the minutes it was given for.
    if (m_verbale.m_ritiri == m_ritiriPrima)
        m_verbale.m_consentito = m_prima;
    else
        m_verbale.m_consentito.reset();
}

QString VerbaleMemorizzato::nomePunto(const QString &testoPunto)
{
    QString nome = testoPunto.simplified();
    if (nome.size() > LunghezzaNome)
        nome = nome.left(LunghezzaNome - 3).trimmed() + QStringLiteral("...");
    return nome;
}

Domanda VerbaleMemorizzato::domanda(const QString &testoPunto, Cambio cambio, const QStringList &dettagli)
{
    QStringList righe{QStringLiteral("Il punto \"%1\" ha già il verbale memorizzato:").arg(nomePunto(testoPunto))};
    if (cambio == Cambio::Voto)
        righe << QStringLiteral("il nuovo voto sostituisce subito il risultato memorizzato del punto,")
              << QStringLiteral("mentre il verbale e il suo file restano come sono finché non lo si scrive")
              << QStringLiteral("di nuovo con \"Salva e Stampa Votazione\".");
    else
        righe << QStringLiteral("scriverne di nuovo il verbale sostituisce subito")
              << QStringLiteral("il verbale memorizzato e il suo file.");
    righe << dettagli << QStringLiteral("Vuoi proseguire?");
    return {QStringLiteral("Verbale già memorizzato"), righe.join(QStringLiteral("\r\n"))};
}
