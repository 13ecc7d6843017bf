/*
 * Opens a table of the program's report database in a window with an editable grid. apri checks
 * the table against the program's schema and opens its own connection and a recordset ordered by
 * the key; the window takes both. The model writes each edited cell to the recordset at once. A
 * failed parse, move or update cancels the pending update, redraws the grid and emits a signal the
 * window turns into a warning. The destructor tears down grid, model, recordset and connection, in
 * that order.
 */
#include "FoglioDati.h"

#include "DomandaSistema.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldFormat.h"
#include "platform/database/Recordset.h"
#include "platform/database/Schema.h"
#include "platform/widgets/ScreenFit.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

// ---- The model ---------------------------------------------------------------------

ModelloFoglioDati::ModelloFoglioDati(Recordset *recordset, QObject *parent) : RecordsetModel(recordset, parent)
{
    setEditable(true);
}

bool ModelloFoglioDati::rifiuta(const AppError &errore)
{
    // Cancelling drops the half-written value, and the full-range dataChanged redraws the grid
    // from the recordset so the refused text disappears. An empty model has no index to signal.
    // The result is false so that setData reports the failure.
    recordset()->cancelUpdate();
    if (index(0, 0).isValid())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit scritturaRifiutata(errore);
    return false;
}

bool ModelloFoglioDati::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Recordset *rs = recordset();
    // Only valid cells flagged as editable or checkable are written.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !rs || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const RecordsetField &campo = rs->field(index.column());
    QVariant valore;
    AppError errore;
    // A check-box click on a yes/no field becomes a boolean, any other role but edit is refused, a
    // value that is not a string goes through as it is, and text is parsed by the field's type.
    if (role == Qt::CheckStateRole && campo.type == FieldType::YesNo)
        valore = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    else if (value.typeId() != QMetaType::QString)
        valore = value;
    else if (!FieldFormat::fromText(value.toString(), campo.type, campo.name, &valore, &errore))
        return rifiuta(errore);

    // setValue takes only a column, so the edited row is made current first.
    if (index.row() != rs->currentViewRow() && !setCurrentRow(index.row()))
        return rifiuta(rs->lastError());
    // Written at once: the grid never holds an edit of its own.
    if (!rs->setValue(index.column(), valore, &errore) || !rs->update(&errore))
        return rifiuta(errore);
    return true;
}

// ---- The window --------------------------------------------------------------------

std::unique_ptr<FoglioDati> FoglioDati::apri(const QString &percorsoDatabase, const QString &password,
                                             const QString &tabella, AppError *errore, QWidget *parent)
{
    // Fills the error when one was asked for and returns null, so each failure is a single return.
    auto fallisce = [&](const QString &testo, int numero) {
        if (errore)
            *errore = AppError{numero, testo};
        return nullptr;
    };
    const Schema::Table *schema = Schema::table(tabella);
    if (!schema)
        return fallisce(QStringLiteral("La tabella %1 non appartiene al programma.").arg(tabella), ErrorNumber::UnknownTable);
    // A blank path is refused before any attempt to open.
    if (percorsoDatabase.trimmed().isEmpty())
        return fallisce(QStringLiteral("Il percorso del database dei report non è impostato (file INI/Report.ini, riga 2)."),
                        ErrorNumber::DatabasePathInvalid);

    AppError apertura;
    std::unique_ptr<Connection> connessione = Connection::open(percorsoDatabase, password, &apertura);
    if (!connessione)
        return fallisce(QStringLiteral("Impossibile aprire il database dei report %1:\n%2").arg(percorsoDatabase, apertura.description),
                        apertura.number);
    // The table's fields as the program defines them, in their order, by the key.
    QStringList campi;
    // Selecting the schema's fields by name gives the grid the program's column order; a table
    // lacking one of them makes the open fail.
    for (const Schema::Field &f : schema->fields)
        campi << Schema::quoted(f.name);
    std::unique_ptr<Recordset> rs = Recordset::open(
        *connessione,
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg(campi.join(QStringLiteral(", ")), Schema::quoted(schema->name), Schema::quoted(schema->keyField)),
        {}, schema->name, &apertura);
    if (!rs)
        return fallisce(QStringLiteral("Il database %1 non contiene la tabella %2 del programma:\n%3")
                            .arg(percorsoDatabase, schema->name, apertura.description),
                        apertura.number);
    // The window takes ownership of the connection and the recordset.
    return std::unique_ptr<FoglioDati>(
        new FoglioDati(std::move(connessione), std::move(rs), schema->name, percorsoDatabase, parent));
}

FoglioDati::FoglioDati(std::unique_ptr<Connection> connessione, std::unique_ptr<Recordset> rs, const QString &tabella,
                       const QString &percorsoDatabase, QWidget *parent)
    : QWidget(parent, Qt::Window), m_connessione(std::move(connessione)), m_rs(std::move(rs))
{
    setObjectName(QStringLiteral("FoglioDati"));
    ScreenFit::fitOnFirstShow(this);
    // The title names the table and only the database's file name, as in "Clienti : Tabella -
    // report.db".
    setWindowTitle(tabella + QStringLiteral(" : Tabella - ") + QFileInfo(percorsoDatabase).fileName());

    m_modello = new ModelloFoglioDati(m_rs.get(), this);
    m_griglia = new QTableView(this);
    m_griglia->setObjectName(QStringLiteral("Griglia"));
    m_griglia->setModel(m_modello);
    // Editing starts on a double click, the platform's edit key or any typed key.
    m_griglia->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    m_griglia->resizeColumnsToContents();

    m_lblStato = new QLabel(this);
    m_lblStato->setObjectName(QStringLiteral("lblStato"));
    // The record count is refreshed only on a model reset, not after each edited cell.
    auto aggiornaStato = [this] { m_lblStato->setText(QStringLiteral("Record: %1").arg(m_rs->recordCount())); };
    aggiornaStato();
    connect(m_modello, &QAbstractItemModel::modelReset, this, aggiornaStato);

    auto *colonna = new QVBoxLayout(this);
    colonna->addWidget(m_griglia, 1);
    colonna->addWidget(m_lblStato);
    // Told once the editor has closed.
    connect(m_modello, &ModelloFoglioDati::scritturaRifiutata, this, &FoglioDati::segnalaRifiuto, Qt::QueuedConnection);
    resize(900, 500);
}

FoglioDati::~FoglioDati()
{
    // The model goes before the recordset it shows, the recordset before its connection.
    delete m_griglia;
    m_griglia = nullptr;
    delete m_modello;
    m_modello = nullptr;
    m_rs.reset();
    m_connessione.reset();
}

void FoglioDati::segnalaRifiuto(const AppError &errore)
{
    // Titled as the window, with only OK offered; the answer is not used.
    DomandaSistema::chiedi(this, QMessageBox::Warning, windowTitle(),
                           QStringLiteral("Modifica non salvata:\n") + errore.description, QMessageBox::Ok);
}
