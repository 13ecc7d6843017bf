/*
 * Tracks, for each of the three boxes, the typing begun for an owner, and decides what the box
 * comes to when it is left. digitato and inizia keep an Inizio (unit, the fields shown, the box's
 * text) in m_inizi, keyed by box. lasciata takes that Inizio with prendi and returns nothing to
 * do, a refusal worded by motivoRifiuto, or a value to store; comeNelFile then rereads the owner's
 * row so the store can compare it with what was kept. cambiatiAltrove keeps in m_cambi how the
 * current owner looked before another workstation's change, for ModificheAltrui::Riguardo ms, and
 * scritto and detto clear those records.
 */
#include "ValoriDigitati.h"

#include "StatoUnita.h"

#include "startup/RigheMadri.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/text/NameKey.h"

#include <QDeadlineTimer>

namespace {

// The enumerators are positions in campi(), so campi().at(Presenza) is "PRESENZA"; cambiato and
// the lookups below index field lists by these values.
enum Campo { Presenza, Delega, Delegato, NomeScelto, Approva, NonApprova, Astenuto };

qint64 adesso()
{
    // Milliseconds on QDeadlineTimer's steady clock, the scale of every ora compared with Riguardo
    // here, so a change of the wall clock cannot stretch or cut that window.
    return QDeadlineTimer::current().deadline();
}

} // namespace

// m_attesa gets a lambda rather than a connection, so Database::shared() is looked up at each call
// and not fixed at construction.
ValoriDigitati::ValoriDigitati(std::function<Recordset *()> elenco, QWidget *finestra)
    : m_elenco(std::move(elenco)), m_attesa([] { return Database::shared(); }, finestra)
{
}

const QStringList &ValoriDigitati::campi()
{
    // Built once on first use; its order must match Campo, since indices from one are used on the
    // other.
    static const QStringList campi = {QStringLiteral("PRESENZA"), QStringLiteral("DELEGA"),     QStringLiteral("Delegato"),
                                      QStringLiteral("NomeScelto"), QStringLiteral("Approva"), QStringLiteral("NonApprova"),
                                      QStringLiteral("Astenuto")};
    return campi;
}

QStringList ValoriDigitati::confrontati(Casella casella)
{
    // For example, Candidato gives PRESENZA, DELEGA, NomeScelto; both delegate boxes give
    // PRESENZA, DELEGA, Delegato.
    return {campi().at(Presenza), campi().at(Delega), campo(casella)};
}

QString ValoriDigitati::campo(Casella casella)
{
    // The holder chooser and the holder box both store Delegato; only the candidate box stores
    // NomeScelto.
    return campi().at(casella == Casella::Candidato ? NomeScelto : Delegato);
}

QString ValoriDigitati::etichetta(Casella casella)
{
    return casella == Casella::Candidato ? QStringLiteral("Specifica Votazione") : QStringLiteral("Delegato");
}

QString ValoriDigitati::descrizione(Casella casella, const QString &testo)
{
    return ModificheAltrui::digitato(casella == Casella::Candidato ? QStringLiteral("candidato") : QStringLiteral("delegato"),
                                     etichetta(casella), testo);
}

QString ValoriDigitati::titoloNonRegistrato(Casella casella)
{
    return casella == Casella::Candidato ? QStringLiteral("Scelta non registrata") : QStringLiteral("Delegato non registrato");
}

QString ValoriDigitati::nonRegistrato(Casella casella, const QString &testo, const QString &perche)
{
    // The reason comes first, then one space, then ModificheAltrui's sentence for this one typed
    // value, flagged as not a command.
    return perche + QLatin1Char(' ')
           + ModificheAltrui::nonRegistrato({.comando = false, .digitati = {descrizione(casella, testo)}});
}

Recordset *ValoriDigitati::elenco() const
{
    // An empty function stands for no list, so every owner query below then answers none or empty.
    return m_elenco ? m_elenco() : nullptr;
}

// ---- Other workstations ------------------------------------------------------------------

void ValoriDigitati::cambiatiAltrove(const QSet<qlonglong> &unita, qint64 ora, std::optional<qlonglong> diventataCorrente,
                                     const std::optional<QPair<qlonglong, QVariantList>> &prima)
{
    // Entries older than Riguardo are dropped on every call, and a new one is appended only when
    // the owner current before the check was among the changed units. Appending in call order
    // keeps the list oldest first.
    m_modifiche.segna(unita, ora, diventataCorrente);
    m_cambi.removeIf([ora](const Cambio &c) { return ora - c.quando >= ModificheAltrui::Riguardo; });
    if (prima && unita.contains(prima->first))
        m_cambi.append({ora, prima->first, prima->second});
}

std::optional<QVariantList> ValoriDigitati::primaDeiCambi(qlonglong unita, qint64 ora) const
{
    // The first live entry for the unit is the oldest, so after two changes within Riguardo the
    // state before both is returned.
    for (const Cambio &c : m_cambi)
        if (c.unita == unita && ora - c.quando < ModificheAltrui::Riguardo)
            return c.prima;
    return std::nullopt;
}

// ---- Typing ------------------------------------------------------------------------------

void ValoriDigitati::digitato(Casella casella)
{
    // Nothing starts without a current owner or his shown state, and later keys for the same owner
    // keep the first Inizio.
    const std::optional<qlonglong> corrente = idCorrente();
    const std::optional<QVariantList> mostrato = statoMostrato();
    if (!corrente || !mostrato || per(casella, *corrente))
        return;
    // The chooser is empty whenever nothing is typed there; the other two show the owner's field.
    const QString testo = casella == Casella::SceltaDelegato ? QString()
                                                             : elenco()->value(campo(casella)).toString();
    // A change shown a moment before the first key was not seen: the typing was aimed at the
    // owner as he was before it.
    inizia(casella, *corrente, primaDeiCambi(*corrente, adesso()).value_or(*mostrato), testo);
}

void ValoriDigitati::inizia(Casella casella, qlonglong unita, const QVariantList &mostrato, const QString &testo)
{
    if (per(casella, unita))
        return;
    // insert replaces a typing kept for another unit, which is how that one is dropped.
    m_inizi.insert(casella, {unita, mostrato, testo});
}

std::optional<ValoriDigitati::Inizio> ValoriDigitati::inizio(Casella casella) const
{
    const auto iniziato = m_inizi.constFind(casella);
    if (iniziato == m_inizi.cend())
        return std::nullopt;
    return *iniziato;
}

bool ValoriDigitati::per(Casella casella, qlonglong unita) const
{
    const auto iniziato = m_inizi.constFind(casella);
    return iniziato != m_inizi.cend() && iniziato->unita == unita;
}

std::optional<ValoriDigitati::Inizio> ValoriDigitati::prendi(Casella casella)
{
    // Read before removing; none when nothing was kept.
    const std::optional<Inizio> preso = inizio(casella);
    m_inizi.remove(casella);
    return preso;
}

void ValoriDigitati::scritto(qlonglong unita, const QStringList &campiScritti, const QVariantList &ora)
{
    // Only the written fields are replaced, so writing DELEGA and Delegato updates positions 1 and
    // 2 and leaves the rest as kept. The bound takes the shortest of the three lists so none is
    // read past its end, and names match regardless of case.
    for (Inizio &i : m_inizi) {
        if (i.unita != unita)
            continue;
        for (int c = 0; c < campi().size() && c < i.mostrato.size() && c < ora.size(); ++c)
            if (campiScritti.contains(campi().at(c), Qt::CaseInsensitive))
                i.mostrato[c] = ora.at(c);
    }
    // What the window writes of him now is what the user sees of him.
    m_cambi.removeIf([unita](const Cambio &c) { return c.unita == unita; });
}

void ValoriDigitati::detto(qlonglong unita)
{
    // The box has told the user, so earlier changes no longer count as unseen.
    m_modifiche.dimentica(unita);
    m_cambi.removeIf([unita](const Cambio &c) { return c.unita == unita; });
}

ValoriDigitati::Presa ValoriDigitati::lasciata(Casella casella, const QString &testo)
{
    Presa presa;
    const std::optional<Inizio> preso = prendi(casella);
    // A value typed while no owner is on the form is nobody's: told, never dropped without a word.
    if (!preso && !idCorrente() && !testo.trimmed().isEmpty()) {
        presa.esito = Presa::Esito::Rifiutata;
        presa.motivo = *motivoRifiuto(std::nullopt, {.comando = false, .digitati = {descrizione(casella, testo)}});
        return presa;
    }
    // Nothing typed, typed for an owner no longer current, or left as it was shown: nothing to
    // store. An empty chooser chooses nothing.
    if (!preso || preso->unita != idCorrente() || testo == preso->testo
        || (casella == Casella::SceltaDelegato && testo.trimmed().isEmpty()))
        return presa;
    // Set before the check so a refusal carries the Inizio too.
    presa.inizio = *preso;
    if (const std::optional<QString> motivo =
            motivoRifiuto(preso->mostrato, {.comando = false, .digitati = {descrizione(casella, testo)}})) {
        presa.esito = Presa::Esito::Rifiutata;
        presa.motivo = *motivo;
        return presa;
    }
    presa.esito = Presa::Esito::DaRegistrare;
    return presa;
}

QString ValoriDigitati::testoLasciato(const QString &testo)
{
    // A text such as " - " with no letter or digit counts as the box emptied and becomes an empty
    // string.
    return NameKey::of(testo).isEmpty() ? QString() : testo;
}

std::optional<QString> ValoriDigitati::motivoRifiuto(const std::optional<QVariantList> &mostrato,
                                                     const ModificheAltrui::NonRegistrato &esito)
{
    const std::optional<qlonglong> corrente = idCorrente();
    // The owner meant, or all of them, deleted by another workstation: told so, by name.
    if (m_cancellati && (!corrente || m_modifiche.postaDallaFinestra(*corrente)))
        if (const std::optional<QString> avviso = m_cancellati(esito))
            return avviso;
    // No owner on the form (a search that found nobody): nobody to act on.
    if (!corrente)
        return ModificheAltrui::avvisoNessunCondomino(esito);
    // Put on the form by the window: the command was aimed at the owner who left it.
    if (m_modifiche.postaDallaFinestra(*corrente))
        return ModificheAltrui::avvisoNonScelto(condominoMostrato(), esito);
    const qint64 ora = adesso();
    // Not changed elsewhere within Riguardo: nothing to refuse.
    if (!m_modifiche.appenaCambiata(*corrente, ora))
        return std::nullopt;
    // An explicit mostrato wins; otherwise the state before the recent changes, and with neither
    // the change text below stays empty.
    const std::optional<QVariantList> prima = mostrato ? mostrato : primaDeiCambi(*corrente, ora);
    const QString cambio = prima ? cambiato(*prima, statoMostrato()) : QString();
    return ModificheAltrui::avvisoNonRegistrato(false, condominoMostrato(), cambio, esito);
}

std::optional<bool> ValoriDigitati::comeNelFile(Casella casella, const Inizio &inizio, AppError *errore) const
{
    Connection *db = Database::shared();
    Recordset *rs = elenco();
    // Without a connection or a list nothing can be read, and the typing counts as matching.
    if (!db || !rs)
        return true;
    std::optional<QVariantList> nelFile;
    if (!StatoUnita::nelFile(*rs, *db, inizio.unita, campi(), &nelFile, errore))
        return std::nullopt;
    // The row is gone: the owner differs.
    if (!nelFile)
        return false;
    for (const QString &c : confrontati(casella)) {
        const int i = int(campi().indexOf(c));
        // value past the end gives an invalid QVariant, so a shorter list differs from any stored
        // value.
        if (nelFile->value(i) != inizio.mostrato.value(i))
            return false;
    }
    return true;
}

// ---- The owner shown ---------------------------------------------------------------------

std::optional<qlonglong> ValoriDigitati::idCorrente() const
{
    const Recordset *rs = elenco();
    if (!rs || !rs->hasCurrent())
        return std::nullopt;
    // The unit id is the row's ID column.
    return rs->value(QStringLiteral("ID")).toLongLong();
}

std::optional<QVariantList> ValoriDigitati::statoMostrato() const
{
    const Recordset *rs = elenco();
    return rs ? StatoUnita::delCorrente(*rs, campi()) : std::nullopt;
}

QString ValoriDigitati::unitaMostrata() const
{
    const Recordset *rs = elenco();
    if (!rs || !rs->hasCurrent())
        return QString();
    return RigheMadri::lUnita(rs->value(QStringLiteral("Nominativo")).toString(), StatoUnita::posto(*rs));
}

QString ValoriDigitati::condominoMostrato() const
{
    const Recordset *rs = elenco();
    if (!rs || !rs->hasCurrent())
        return QString();
    const QString unita = StatoUnita::posto(*rs);
    const QString nome = rs->value(QStringLiteral("Nominativo")).toString().trimmed();
    // An owner without a name is named by his place alone.
    if (nome.isEmpty())
        return QStringLiteral("l'unità senza nominativo ") + unita;
    // The name alone when it is his only unit of the condominium (a reading that fails names the
    // unit too).
    Connection *db = Database::shared();
    AppError errore;
    const QVariant altre =
        db ? db->scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ? AND ID <> ? "
                                       "AND %1 = ?")
                               .arg(NameKey::sql("Nominativo")),
                        {rs->value(QStringLiteral("IdCondominio")), rs->value(QStringLiteral("ID")), NameKey::of(nome)},
                        &errore)
           : QVariant();
    // Only a successful count of zero other owners with the same name key gives the bare name;
    // with two units named ROSSI MARIO the count is 1 and the place is added, as it is when there
    // is no connection or the read fails.
    if (!errore && altre.isValid() && altre.toLongLong() == 0)
        return nome;
    return nome + QStringLiteral(" (") + unita + QLatin1Char(')');
}

std::optional<AppError> ValoriDigitati::troppoLungo(Casella casella, const QString &testo) const
{
    const Recordset *rs = elenco();
    const int colonna = rs ? rs->fieldIndex(campo(casella)) : -1;
    // With no list or no such column the limit passed on is 0.
    return troppoLungo(casella, testo, colonna >= 0 ? rs->field(colonna).size : 0);
}

// ---- Words -------------------------------------------------------------------------------

QString ValoriDigitati::cambiato(const QVariantList &mostrato, const std::optional<QVariantList> &nelFile)
{
    if (!nelFile)
        return QStringLiteral("non è più nell'archivio");
    const auto diverso = [&](int c) { return mostrato.value(c) != nelFile->value(c); };
    const auto si = [&](int c) { return nelFile->value(c).toBool(); };
    QStringList detti;
    // Presence outranks proxy: present gives "è presente", else no proxy gives "è assente", else a
    // blank holder gives "partecipa per delega".
    if (diverso(Presenza) || diverso(Delega) || diverso(Delegato)) {
        const QString delegato = nelFile->value(Delegato).toString().trimmed();
        if (si(Presenza))
            detti << QStringLiteral("è presente");
        else if (!si(Delega))
            detti << QStringLiteral("è assente");
        else if (delegato.isEmpty())
            detti << QStringLiteral("partecipa per delega");
        else
            detti << QStringLiteral("ha delegato ") + delegato;
    }
    if (diverso(NomeScelto)) {
        const QString scelta = nelFile->value(NomeScelto).toString();
        detti << (scelta.trimmed().isEmpty() ? QStringLiteral("non ha alcuna scelta") : QStringLiteral("ha scelto ") + scelta);
    }
    if (diverso(Approva) || diverso(NonApprova) || diverso(Astenuto)) {
        if (si(Approva))
            detti << QStringLiteral("approva");
        else if (si(NonApprova))
            detti << QStringLiteral("non approva");
        else if (si(Astenuto))
            detti << QStringLiteral("si astiene");
        else
            detti << QStringLiteral("non ha votato");
    }
    // For example, an owner shown absent whom the file holds present and approving, with both
    // changes, gives "ora è presente e approva".
    return detti.isEmpty() ? QString() : QStringLiteral("ora ") + detti.join(QStringLiteral(" e "));
}

std::optional<AppError> ValoriDigitati::troppoLungo(Casella casella, const QString &testo, int lunghezzaMassima)
{
    // Measured as it is stored: without the blanks around it.
    return Recordset::textTooLong(etichetta(casella), testo.trimmed(), lunghezzaMassima);
}
