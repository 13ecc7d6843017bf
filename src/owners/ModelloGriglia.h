#pragma once

#include "recordform/NormalizzazioneTesto.h"

#include "platform/AppError.h"
#include "platform/database/Recordset.h"
#include "platform/database/RecordsetModel.h"

#include <QHash>

// The units as the grid shows them. While editing is on, a cell takes what the user types
// as a box does: a text its field cannot hold (thousandths not in the Italian form, a
// date that is not a date) stays in the cell as typed and stops the store of its row with
// the error naming the field, until it is corrected or the edit is dropped. A text typed
// into a text field's cell is normalised as the window's box for that field does
// (normalizza). The key column never takes typing: other rows refer to a unit by its key.
class ModelloGriglia : public RecordsetModel
{
    Q_OBJECT

public:
    ModelloGriglia(Recordset *unita, NormalizzazioneTesto::PerCampo normalizza, QObject *parent = nullptr);
    ~ModelloGriglia() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    bool verificaTesti(AppError *error) const;

    NormalizzazioneTesto::PerCampo m_normalizza;
    int m_colonnaChiave = -1;
    QHash<int, QString> m_testi; // column -> text typed on the current row, not valid for its field
};
