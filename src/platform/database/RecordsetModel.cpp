/*
 * Presents a Recordset as a flat Qt table model. Each change signal from the recordset is passed
 * on as the matching begin/end model notification, so attached views stay in step with its view.
 * data shows values as FieldFormat text and shows yes/no fields as check states. setData turns an
 * edit into a typed value, first makes the edited row the recordset's current row, then writes the
 * value through setValue. Model rows count from 0, while the recordset's absolute positions count
 * from 1.
 */
#include "RecordsetModel.h"

#include "FieldFormat.h"
#include "Recordset.h"

RecordsetModel::RecordsetModel(Recordset *recordset, QObject *parent)
    : QAbstractTableModel(parent), m_recordset(recordset)
{
    // Each relay pairs the recordset's "about to" signal with its "done" signal, so every begin
    // call on the model gets its matching end call.
    connect(recordset, &Recordset::viewAboutToReset, this, [this] { beginResetModel(); });
    connect(recordset, &Recordset::viewReset, this, [this] { endResetModel(); });
    // Each insert or remove covers exactly one row, with an invalid parent because the model has
    // no tree.
    connect(recordset, &Recordset::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(recordset, &Recordset::rowInserted, this, [this](int) { endInsertRows(); });
    connect(recordset, &Recordset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(recordset, &Recordset::rowRemoved, this, [this](int) { endRemoveRows(); });
    connect(recordset, &Recordset::rowChanged, this, [this](int row) {
        // Rows outside the current count, or a model with no columns, would give invalid indexes,
        // so they send no dataChanged. Otherwise the range spans the whole row, from column 0 to
        // the last column.
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // The row is read again when the signal is emitted, so it is -1 when the recordset has no
    // current row.
    connect(recordset, &Recordset::currentChanged, this, [this] { emit currentRowChanged(currentRow()); });
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent always has no rows. Once the recordset is destroyed, the QPointer reads null
    // and the model is empty.
    if (parent.isValid() || !m_recordset)
        return 0;
    return m_recordset->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_recordset)
        return 0;
    return m_recordset->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_recordset)
        return {};
    const RecordsetField &field = m_recordset->field(index.column());
    const QVariant value = m_recordset->valueAt(index.row(), index.column());
    const bool yesNo = field.type == FieldType::YesNo;
    switch (role) {
    case Qt::DisplayRole:
        // Yes/no cells show no text, only their check box.
        return yesNo ? QVariant() : QVariant(FieldFormat::toText(value, field.type));
    case Qt::EditRole:
        // Editors get a bool for yes/no fields and the same text the display shows for everything
        // else.
        return yesNo ? QVariant(value.toBool()) : QVariant(FieldFormat::toText(value, field.type));
    case Qt::CheckStateRole:
        if (yesNo)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (field.type == FieldType::Integer || field.type == FieldType::Double)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_recordset)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_recordset->fieldCount() ? QVariant(m_recordset->field(section).name) : QVariant();
    // Vertical headers number rows from 1, so row 0 shows 1.
    return section + 1;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_recordset)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const RecordsetField &field = m_recordset->field(index.column());
    if (m_editable && field.writable)
        f |= field.type == FieldType::YesNo ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_recordset || !m_editable)
        return false;
    const RecordsetField &field = m_recordset->field(index.column());
    if (!field.writable)
        return false;
    QVariant typed;
    if (role == Qt::CheckStateRole && field.type == FieldType::YesNo) {
        // Only Qt::Checked gives true; any other state, such as partially checked, stores false.
        typed = value.toInt() == Qt::Checked;
    } else if (role == Qt::EditRole) {
        if (value.typeId() == QMetaType::QString) {
            // Text is parsed against the field's type. If it fails to parse, the edit is refused
            // and the stored value is left as it was.
            if (!FieldFormat::fromText(value.toString(), field.type, field.name, &typed, nullptr))
                return false;
        } else {
            typed = value;
        }
    } else {
        return false;
    }
    // setValue writes to the recordset's current row, so the edited row must become current first.
    // If that move fails, the edit fails too.
    if (index.row() != m_recordset->currentViewRow() && !setCurrentRow(index.row()))
        return false;
    return m_recordset->setValue(index.column(), typed);
}

int RecordsetModel::currentRow() const
{
    return m_recordset ? m_recordset->currentViewRow() : -1;
}

bool RecordsetModel::setCurrentRow(int row)
{
    if (!m_recordset || row < 0 || row >= rowCount())
        return false;
    // When the row is already current, nothing moves, so the row is not written again.
    if (row == m_recordset->currentViewRow())
        return true;
    // Model row 0 is absolute position 1.
    return m_recordset->setAbsolutePosition(row + 1);
}
