/*
 * Gives a recordset model fixed horizontal header captions by column position and lets every other
 * request through to the base model.
 */
#include "CaptionedRecordsetModel.h"

CaptionedRecordsetModel::CaptionedRecordsetModel(Recordset *recordset, const QStringList &captions, QObject *parent)
    : RecordsetModel(recordset, parent)
    , m_captions(captions)
{
}

QVariant CaptionedRecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only display headers of the horizontal sections covered by the list are replaced. With two
    // captions, section 2 falls through to the base header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
        return m_captions.at(section);
    return RecordsetModel::headerData(section, orientation, role);
}

QVariant CaptionedRecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return RecordsetModel::data(index, role);
}
