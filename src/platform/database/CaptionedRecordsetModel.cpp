/*
 * Gives a recordset's columns headers of their own. captionIndex matches each field name to the
 * captions in any letter case. headerData shows the caption where there is one and the base header
 * elsewhere. hiddenColumns lists the columns without a caption, for the grid to hide.
 */
#include "CaptionedRecordsetModel.h"

#include "Recordset.h"

CaptionedRecordsetModel::CaptionedRecordsetModel(Recordset *recordset, const Captions &captions, QObject *parent)
    : RecordsetModel(recordset, parent), m_captions(captions)
{
}

int CaptionedRecordsetModel::captionIndex(int column) const
{
    // With no recordset, or a column out of range, the answer is -1 and the column counts as
    // uncaptioned.
    if (!recordset() || column < 0 || column >= recordset()->fieldCount())
        return -1;
    const QString name = recordset()->field(column).name;
    // When two captions name the same field, the first one in the list wins.
    for (int i = 0; i < m_captions.size(); ++i)
        if (name.compare(m_captions.at(i).first, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<int> CaptionedRecordsetModel::hiddenColumns() const
{
    QList<int> hidden;
    for (int column = 0; column < columnCount(); ++column)
        if (captionIndex(column) < 0)
            hidden << column;
    return hidden;
}

QVariant CaptionedRecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return RecordsetModel::data(index, role);
}

QVariant CaptionedRecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const int caption = captionIndex(section);
        if (caption >= 0)
            return m_captions.at(caption).second;
    }
    return RecordsetModel::headerData(section, orientation, role);
}
