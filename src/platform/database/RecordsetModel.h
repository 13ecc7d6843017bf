#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class Recordset;

// A recordset as a table for grids (QTableView) and data combos (QComboBox): one row
// per row of the recordset's view, one column per field. Values are shown as the
// boxes show them (FieldFormat); yes/no fields are check boxes. When editable, an
// edit makes its row current (writing the row left, as any move does) and becomes a
// pending value of that row, written when the row is left or saved.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordsetModel(Recordset *recordset, QObject *parent = nullptr);

    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    Recordset *recordset() const { return m_recordset; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The model row of the recordset's current row, -1 when none.
    int currentRow() const;
    // Makes a model row the recordset's current row (writing the row it leaves).
    bool setCurrentRow(int row);

signals:
    // The recordset's current row changed (row -1: none).
    void currentRowChanged(int row);

private:
    QPointer<Recordset> m_recordset;
    bool m_editable = false;
};
