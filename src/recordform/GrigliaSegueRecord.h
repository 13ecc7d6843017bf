#pragma once

#include "platform/AppError.h"

#include <QObject>
#include <QPointer>

class QTableView;
class RecordsetModel;

// A record window's grid over the rows of the window's recordset that follows its current
// record: sincronizza() selects the current record's row, and a row the user makes
// current is handed to the window by rigaScelta (the row sincronizza() selects itself
// never is). When that row has not become the current record once the window has had it
// (the row left could not be stored, or the window kept it), the grid goes back to the
// current record's row by itself; when the row left could not be stored, rigaRifiutata
// then says why. It belongs to the grid and goes with it.
class GrigliaSegueRecord : public QObject
{
    Q_OBJECT

public:
    // The cell the selection stands on, when not a fixed column.
    enum Colonna : int {
        ColonnaCorrente = -1, // the column of the grid's current cell (the first when there is none)
        PrimaMostrata = -2,   // the column shown leftmost (the first when none is)
    };
    // What becomes of the grid with no current record.
    enum class SenzaRecord {
        Svuota, // no row selected, no current cell
        Lascia, // the grid stays as it is
    };
    struct Scelte
    {
        int colonna = ColonnaCorrente; // a model column, or one of Colonna
        bool scorre = false;           // the selected row scrolled into view
        SenzaRecord senzaRecord = SenzaRecord::Svuota;
    };

    explicit GrigliaSegueRecord(QTableView *griglia);

    // The model the grid already shows, whose rows are the recordset's. Called again on a
    // new model, it follows that one.
    void collega(RecordsetModel *modello, const Scelte &scelte);
    void collega(RecordsetModel *modello, int colonna = ColonnaCorrente);

    // Selects the current record's row, the whole row; with no current record, what
    // senzaRecord says. Before collega(), or once the model is gone, it does nothing.
    void sincronizza();
    // The same once the grid has done with the event in hand: after a row the recordset
    // refused, the grid goes back to the record still current.
    void sincronizzaDopo();

signals:
    // A row the user made current in the grid: the window makes it the current record
    // (storing the one left), or keeps its own.
    void rigaScelta(int riga);
    // The row chosen did not become current because the record left could not be stored,
    // for this error. The grid is already back on the record still current, so a notice
    // shown here has it in view.
    void rigaRifiutata(const AppError &errore);

private:
    int colonnaSelezione() const;

    QPointer<QTableView> m_griglia;
    QPointer<RecordsetModel> m_modello;
    Scelte m_scelte;
    bool m_sincronizzando = false;
};
