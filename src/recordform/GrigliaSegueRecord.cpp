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
                // A record that cannot be stored while the window has the row is why the row
                // does not become current.
                bool rifiutata = false;
                AppError errore;
                QMetaObject::Connection ascolto;
                if (Recordset *rs = m_modello ? m_modello->recordset() : nullptr)
                    ascolto = connect(rs, &Recordset::storeFailed, this, [&rifiutata, &errore](const AppError &e) {
                        rifiutata = true;
                        errore = e;
                    });
                emit rigaScelta(riga);
                if (!vivo)
                    return;
                disconnect(ascolto);
                // A row that did not become current (the recordset could not leave its row, or
                // the window kept it) does not stay selected.
                if (!m_modello || m_modello->currentRow() == riga)
                    return;
                if (rifiutata) {
                    // Back on the record still current before the window tells why.
                    sincronizza();
                    emit rigaRifiutata(errore);
                    if (!vivo)
                        return;
                }
                // Once more when the grid has done with the event, which may still select the
                // row it was given.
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
