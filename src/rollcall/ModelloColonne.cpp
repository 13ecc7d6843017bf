/*
 * Matches each recordset column to a captioned entry by field name, lists the unmatched columns to
 * hide and captions the matched headers.
 */
#include "ModelloColonne.h"

#include "platform/database/Recordset.h"

ModelloColonne::ModelloColonne(Recordset *recordset, const Colonne &colonne, QObject *parent)
    : RecordsetModel(recordset, parent), m_colonne(colonne)
{
}

int ModelloColonne::colonnaMostrata(int colonna) const
{
    // Out-of-range columns and a missing recordset count as not shown.
    if (!recordset() || colonna < 0 || colonna >= recordset()->fieldCount())
        return -1;
    const QString nome = recordset()->field(colonna).name;
    // The first entry whose name matches, ignoring letter case, wins; a later duplicate is never
    // reached.
    for (int i = 0; i < m_colonne.size(); ++i)
        if (nome.compare(m_colonne.at(i).first, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<int> ModelloColonne::colonneNascoste() const
{
    QList<int> nascoste;
    for (int c = 0; c < columnCount(); ++c)
        if (colonnaMostrata(c) < 0)
            nascoste << c;
    return nascoste;
}

QVariant ModelloColonne::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const int mostrata = colonnaMostrata(section);
        if (mostrata >= 0)
            return m_colonne.at(mostrata).second;
    }
    // Vertical headers, other roles and uncaptioned fields keep the base model's header.
    return RecordsetModel::headerData(section, orientation, role);
}
