#include "RigheMadri.h"

#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

namespace RigheMadri {

namespace {

Madre condominio(const QString &colonna)
{
    return {colonna, QStringLiteral("Condomini"), QStringLiteral("ID"), ErrorNumber::CondominiumDeleted};
}

QString descrizione(int numero)
{
    return numero == ErrorNumber::AssemblyDeleted ? QStringLiteral("L'assemblea è stata cancellata da un'altra postazione.")
                                                  : QStringLiteral("Il condominio è stato cancellato da un'altra postazione.");
}

} // namespace

QVector<Madre> madri(const QString &tabella)
{
    if (tabella == QLatin1String("ANAGRAFICA") || tabella == QLatin1String("Deleghe")
        || tabella == QLatin1String("Assemblea"))
        return {condominio(QStringLiteral("IdCondominio"))};
    if (tabella == QLatin1String("OrdineGiorno"))
        return {{QStringLiteral("IdAssemblea"), QStringLiteral("Assemblea"), QStringLiteral("id"), ErrorNumber::AssemblyDeleted},
                condominio(QStringLiteral("idcondominio"))};
    return {};
}

bool presenti(Connection &connessione, const QString &tabella, const Valore &valore, AppError *error)
{
    for (const Madre &m : madri(tabella)) {
        const QVariant v = valore(m.colonna);
        bool numero = false;
        const qlonglong chiave = v.isNull() ? 0 : v.toLongLong(&numero);
        if (!numero || chiave < 1)
            continue;
        // Fixed names from the list above; the key is bound.
        AppError fallimento;
        const QVariant trovata = connessione.scalar(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)").arg(Schema::quoted(m.tabella), Schema::quoted(m.chiave)),
            {chiave}, &fallimento);
        if (fallimento) {
            setError(error, fallimento);
            return false;
        }
        if (!trovata.toBool()) {
            setError(error, AppError{m.errore, descrizione(m.errore),
                                     QStringLiteral("%1 = %2 non è più nella tabella %3").arg(m.chiave).arg(chiave).arg(m.tabella)});
            return false;
        }
    }
    clearError(error);
    return true;
}

QString avviso(const AppError &errore, const QString &condominio, const QString &dataAssemblea, const QString &nonSalvato)
{
    const QString nomeCondominio = condominio.trimmed().isEmpty()
                                       ? QString()
                                       : QStringLiteral(" «") + condominio.trimmed() + QStringLiteral("»");
    QString cancellato;
    if (errore.number == ErrorNumber::AssemblyDeleted) {
        cancellato = QStringLiteral("L'assemblea");
        if (!dataAssemblea.trimmed().isEmpty())
            cancellato += QStringLiteral(" del ") + dataAssemblea.trimmed();
        if (!nomeCondominio.isEmpty())
            cancellato += QStringLiteral(" del condominio") + nomeCondominio;
        cancellato += QStringLiteral(" è stata cancellata");
    } else {
        cancellato = QStringLiteral("Il condominio") + nomeCondominio + QStringLiteral(" è stato cancellato");
    }
    return cancellato + QStringLiteral(" da un'altra postazione: ") + nonSalvato + QLatin1Char('.');
}

} // namespace RigheMadri
