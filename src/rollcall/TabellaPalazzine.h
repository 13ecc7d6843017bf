#pragma once

#include "condominiums/DisposizioneDeleghe.h"

#include "platform/AppError.h"

#include <QString>
#include <QVector>

#include <optional>

class Connection;

// The buildings the proxies-per-building panel shows, each with the proxies one holder
// may carry there, as the panel's last layout left them (a proposed limit counts at once,
// before it is saved). Trovadelega looks a building up for the holder's proxy check.
class TabellaPalazzine
{
public:
    // The limit of a building that is not in the table, or whose limit is blank.
    static constexpr int NessunLimite = 999;

    struct Riga
    {
        QString nome;   // empty for a column the panel does not show
        QString limite; // the limit box's text
    };

    // An empty table: every building has no limit.
    TabellaPalazzine();

    // From a layout of the panel: column k enters when the layout shows its name box.
    // The layout without buildings (a blank first name) leaves the table empty.
    static TabellaPalazzine daDisposizione(const DisposizioneDeleghe::Stato &stato,
                                           const DisposizioneDeleghe::Esito &esito);

    // The condominium's Deleghe row laid out as the panel lays it out (proposals
    // included); an empty table when the condominium has no row.
    static std::optional<TabellaPalazzine> leggi(Connection &db, int idCondominio, AppError *error = nullptr);
    // The panel's thirty box texts for the condominium's Deleghe row, as stored;
    // none when the condominium has no row.
    static std::optional<QStringList> testiRiga(Connection &db, int idCondominio, AppError *error = nullptr);

    // Rows 1 to 10.
    const Riga &riga(int k) const { return m_righe.at(k - 1); }

    // The limit text of the first row naming the building exactly (letter case counts,
    // nothing trimmed); "999" when none does or when its limit is blank.
    QString Trovadelega(const QString &palazzina) const;
    // The same as a whole number: the number the limit text begins with.
    int limite(const QString &palazzina) const;

private:
    QVector<Riga> m_righe;
};
