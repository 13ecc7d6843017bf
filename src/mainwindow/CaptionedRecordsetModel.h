#pragma once

#include "database/Recordset.h"
#include "database/RecordsetModel.h"

#include <QStringList>

// A recordset model whose column headers carry the captions a grid shows in place of the
// field names; columns without a caption keep the field name.
class CaptionedRecordsetModel : public RecordsetModel
{
    Q_OBJECT

public:
    CaptionedRecordsetModel(Recordset *recordset, const QStringList &captions, QObject *parent = nullptr);

    // Views ask for the data of an invalid index (an empty combo box does): nothing, quietly.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_captions;
};
