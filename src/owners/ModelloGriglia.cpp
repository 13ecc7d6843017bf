/*
 * Shows a recordset's units in the grid, with two changes to plain editing: the key column never
 * takes typing, and a typed text its field cannot convert is kept in m_testi by column instead of
 * being written. Such texts belong to the current row only. data() shows them in place of the
 * stored value. verificaTesti, run as a flush step of the recordset, stops the store while any of
 * them still fails to convert. A change of the recordset's current row drops them all.
 */
#include "ModelloGriglia.h"

#include "platform/database/FieldFormat.h"
#include "platform/database/Recordset.h"

ModelloGriglia::ModelloGriglia(Recordset *unita, NormalizzazioneTesto::PerCampo normalizza, QObject *parent)
    : RecordsetModel(unita, parent), m_normalizza(std::move(normalizza))
{
    // The key column is found through the schema's key field of the base table; for a table the
    // schema does not know, m_colonnaChiave stays -1 and no column is locked.
    if (const Schema::Table *tabella = Schema::table(unita->baseTable()))
        m_colonnaChiave = unita->fieldIndex(tabella->keyField);
    // Leaving the row or dropping its edit drops the texts typed on it.
    connect(unita, &Recordset::currentChanged, this, [this] {
        if (m_testi.isEmpty())
            return;
        // Cleared before dataChanged is emitted, so that the repainted row reads the recordset's
        // values.
        m_testi.clear();
        const int riga = currentRow();
        if (riga >= 0 && columnCount() > 0)
            emit dataChanged(index(riga, 0), index(riga, columnCount() - 1));
    });
    // The store fails with the first kept text that still cannot convert, and fromText's error
    // goes to the caller; with no texts kept, the step passes.
    unita->addFlushStep(this, [this](AppError *error) { return verificaTesti(error); });
}

ModelloGriglia::~ModelloGriglia()
{
    // The flush step captures this, so it is taken off the recordset before the model goes away.
    if (Recordset *unita = recordset())
        unita->removeFlushSteps(this);
}

bool ModelloGriglia::verificaTesti(AppError *error) const
{
    const Recordset *unita = recordset();
    for (auto t = m_testi.cbegin(); t != m_testi.cend(); ++t) {
        const RecordsetField &campo = unita->field(t.key());
        QVariant valore;
        if (!FieldFormat::fromText(t.value(), campo.type, campo.name, &valore, error))
            return false;
    }
    return true;
}

QVariant ModelloGriglia::data(const QModelIndex &index, int role) const
{
    // Only the current row is checked, because m_testi holds texts typed on that row alone.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && index.isValid() && index.row() == currentRow()) {
        const auto testo = m_testi.constFind(index.column());
        if (testo != m_testi.cend())
            return *testo;
    }
    return RecordsetModel::data(index, role);
}

Qt::ItemFlags ModelloGriglia::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = RecordsetModel::flags(index);
    if (index.isValid() && index.column() == m_colonnaChiave)
        f &= ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    return f;
}

bool ModelloGriglia::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Recordset *unita = recordset();
    if (!unita || !index.isValid() || index.column() == m_colonnaChiave)
        return false;
    // Values that are not text, such as a check state, go to the base class without normalisation
    // or conversion.
    if (role != Qt::EditRole || value.typeId() != QMetaType::QString)
        return RecordsetModel::setData(index, value, role);
    if (!(flags(index) & Qt::ItemIsEditable))
        return false;
    // Writing to another row first makes it current; that row change fires currentChanged, which
    // drops the texts kept for the previous row.
    if (index.row() != currentRow() && !setCurrentRow(index.row()))
        return false;
    const RecordsetField &campo = unita->field(index.column());
    const QString testo = NormalizzazioneTesto::daMemorizzare(m_normalizza, *unita, index.column(), value.toString());
    QVariant valore;
    // A text that converts replaces any earlier kept text for the column and is written to the
    // recordset; one that does not is kept as typed, normalised, and the recordset is left
    // untouched.
    if (FieldFormat::fromText(testo, campo.type, campo.name, &valore, nullptr)) {
        m_testi.remove(index.column());
        if (!unita->setValue(index.column(), valore))
            return false;
    } else {
        m_testi.insert(index.column(), testo);
    }
    emit dataChanged(index, index);
    return true;
}
