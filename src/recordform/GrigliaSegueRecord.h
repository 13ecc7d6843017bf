#pragma once

#include <QObject>
#include <QPointer>

class QTableView;
class RecordsetModel;

// A record window's grid over the rows of the window's recordset that follows its current
// record: sincronizza() selects the current record's row, and a row the user makes
// current is handed to the window by rigaScelta (the row sincronizza() selects itself
// never is). It belongs to the grid and goes with it.
class GrigliaSegueRecord : public QObject
{
    Q_OBJECT

public:
    explicit GrigliaSegueRecord(QTableView *griglia);

    // The model the grid already shows, whose rows are the recordset's. colonna: the cell
    // the selection stands on; below 0, the column of the grid's current cell (the first
    // when there is none).
    void collega(RecordsetModel *modello, int colonna = -1);

    // Selects the current record's row, the whole row; with no current record, nothing.
    // Before collega(), or once the model is gone, it does nothing.
    void sincronizza();
    // The same once the grid has done with the event in hand: after a row the recordset
    // refused, the grid goes back to the record still current.
    void sincronizzaDopo();

signals:
    void rigaScelta(int riga);

private:
    QPointer<QTableView> m_griglia;
    QPointer<RecordsetModel> m_modello;
    int m_colonna = -1;
    bool m_sincronizzando = false;
};
