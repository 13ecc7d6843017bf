/*
 * Shows an assembly's agenda points from a Recordset through CaptionedRecordsetModel, and changes
 * only the alignment of some columns.
 */
#include "ModelloOrdineDelGiorno.h"

// The order of the pairs sets the column numbers, so it must follow the Colonna enum: the fifth,
// "approvano", is column Approvano, captioned "SI".
ModelloOrdineDelGiorno::ModelloOrdineDelGiorno(Recordset *punti, QObject *parent)
    : CaptionedRecordsetModel(punti,
                              {{QStringLiteral("Id"), QStringLiteral("Id")},
                               {QStringLiteral("idcondominio"), QStringLiteral("idcondominio")},
                               {QStringLiteral("IdAssemblea"), QStringLiteral("IdAssemblea")},
                               {QStringLiteral("ordinegiorno"), QStringLiteral("OrdineGiorno")},
                               {QStringLiteral("approvano"), QStringLiteral("SI")},
                               {QStringLiteral("NonApprovano"), QStringLiteral("NO")},
                               {QStringLiteral("Astenuti"), QStringLiteral("Astenuti")},
                               {QStringLiteral("Approvato"), QStringLiteral("Approvato")}},
                              parent)
{
}

QVariant ModelloOrdineDelGiorno::data(const QModelIndex &index, int role) const
{
    // Every other role, and invalid indexes, go to the base. IdCondominio and Testo reach the
    // default case and keep the base alignment.
    if (role != Qt::TextAlignmentRole || !index.isValid())
        return CaptionedRecordsetModel::data(index, role);
    switch (index.column()) {
    case Id:
    case IdAssemblea:
    case Approvato:
        return int(Qt::AlignCenter);
    case Approvano:
    case NonApprovano:
    case Astenuti:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return CaptionedRecordsetModel::data(index, role);
    }
}
