#include "GrigliaSegueRecord.h"

#include "platform/database/Recordset.h"
#include "platform/database/RecordsetModel.h"

#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QTableView>

GrigliaSegueRecord::GrigliaSegueRecord(QTableView *griglia) : QObject(griglia), m_griglia(griglia)
{
}

void GrigliaSegueRecord::collega(RecordsetModel *modello, int colonna)
{
    m_modello = modello;
    m_colonna = colonna;
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &corrente) {
                if (!m_sincronizzando && corrente.isValid())
                    emit rigaScelta(corrente.row());
            });
}

void GrigliaSegueRecord::sincronizza()
{
    if (!m_modello || !m_griglia || !m_griglia->selectionModel())
        return;
    QScopedValueRollback<bool> guardia(m_sincronizzando, true);
    const int riga = m_modello->currentRow();
    if (riga < 0) {
        m_griglia->selectionModel()->clear();
        return;
    }
    const int colonna = m_colonna >= 0 ? m_colonna : qMax(0, m_griglia->currentIndex().column());
    m_griglia->selectionModel()->setCurrentIndex(m_modello->index(riga, colonna),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GrigliaSegueRecord::sincronizzaDopo()
{
    QMetaObject::invokeMethod(this, [this] { sincronizza(); }, Qt::QueuedConnection);
}
