#include "GrigliaSegueRecord.h"

#include "platform/database/Recordset.h"
#include "platform/database/RecordsetModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QTableView>

GrigliaSegueRecord::GrigliaSegueRecord(QTableView *griglia) : QObject(griglia), m_griglia(griglia)
{
}

void GrigliaSegueRecord::collega(RecordsetModel *modello, int colonna)
{
    Scelte scelte;
    scelte.colonna = colonna;
    collega(modello, scelte);
}

void GrigliaSegueRecord::collega(RecordsetModel *modello, const Scelte &scelte)
{
    m_modello = modello;
    m_scelte = scelte;
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &corrente) {
                if (m_sincronizzando || !corrente.isValid())
                    return;
                const int riga = corrente.row();
                const QPointer<GrigliaSegueRecord> vivo(this);
                emit rigaScelta(riga);
                // A row that did not become current (the recordset could not leave its row, or
                // the window kept it) does not stay selected.
                if (vivo && m_modello && m_modello->currentRow() != riga)
                    sincronizzaDopo();
            });
}

int GrigliaSegueRecord::colonnaSelezione() const
{
    switch (m_scelte.colonna) {
    case ColonnaCorrente:
        return qMax(0, m_griglia->currentIndex().column());
    case PrimaMostrata:
        return qMax(0, m_griglia->horizontalHeader()->logicalIndexAt(0));
    default:
        return qMax(0, m_scelte.colonna);
    }
}

void GrigliaSegueRecord::sincronizza()
{
    if (!m_modello || !m_griglia || !m_griglia->selectionModel())
        return;
    QScopedValueRollback<bool> guardia(m_sincronizzando, true);
    const int riga = m_modello->currentRow();
    if (riga < 0) {
        if (m_scelte.senzaRecord == SenzaRecord::Svuota)
            m_griglia->selectionModel()->clear();
        return;
    }
    const QModelIndex indice = m_modello->index(riga, colonnaSelezione());
    m_griglia->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (m_scelte.scorre)
        m_griglia->scrollTo(indice);
}

void GrigliaSegueRecord::sincronizzaDopo()
{
    QMetaObject::invokeMethod(this, [this] { sincronizza(); }, Qt::QueuedConnection);
}
