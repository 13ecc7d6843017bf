#pragma once

#include "Recordset.h"
#include "RecordsetModel.h"

#include <QList>
#include <QPair>
#include <QString>

// A recordset as a grid with captions of its own for some fields: their column headers
// carry the caption in place of the field name, and the grid hides the other fields'
// columns (hiddenColumns()), which stay columns of the model.
class CaptionedRecordsetModel : public RecordsetModel
{
    Q_OBJECT

public:
    // Field name (any letter case) and its caption.
    using Captions = QList<QPair<QString, QString>>;

    CaptionedRecordsetModel(Recordset *recordset, const Captions &captions, QObject *parent = nullptr);

    // Views ask for the data of an invalid index (an empty combo box does): nothing, quietly.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The columns of the fields without a caption, in order.
    QList<int> hiddenColumns() const;

protected:
    // The place of the column's field among the captions; -1 for a field without one.
    int captionIndex(int column) const;

private:
    Captions m_captions;
};
