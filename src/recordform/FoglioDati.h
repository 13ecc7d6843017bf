#pragma once

#include "platform/AppError.h"
#include "platform/database/Recordset.h"
#include "platform/database/RecordsetModel.h"

#include <QWidget>

#include <memory>

class Connection;
class QLabel;
class QTableView;

// The rows of a table in a grid that allows editing: every edit is written to the table
// at once, by the row's key, with bound values; a value the field cannot hold (a text
// longer than the field's size, a number that is not one) is refused and the cell keeps
// what is stored.
class ModelloFoglioDati : public RecordsetModel
{
    Q_OBJECT

public:
    explicit ModelloFoglioDati(Recordset *recordset, QObject *parent = nullptr);

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // An edit was not written; the cell shows the stored value again.
    void scritturaRifiutata(const AppError &errore);

private:
    bool rifiuta(const AppError &errore);
};

// The datasheet window: one table of a database file of ours, opened on its own
// connection, shown and edited in a grid. It keeps its connection while it is open.
class FoglioDati : public QWidget
{
    Q_OBJECT

public:
    // Opens the table of the database file with the password given; nullptr with *errore
    // when the file is missing, is not a database of ours or lacks the table.
    static std::unique_ptr<FoglioDati> apri(const QString &percorsoDatabase, const QString &password,
                                            const QString &tabella, AppError *errore, QWidget *parent = nullptr);
    ~FoglioDati() override;

    QTableView *griglia() const { return m_griglia; }
    ModelloFoglioDati *modello() const { return m_modello; }
    Recordset *recordset() const { return m_rs.get(); }

private:
    FoglioDati(std::unique_ptr<Connection> connessione, std::unique_ptr<Recordset> rs, const QString &tabella,
               const QString &percorsoDatabase, QWidget *parent);
    void segnalaRifiuto(const AppError &errore);

    std::unique_ptr<Connection> m_connessione;
    std::unique_ptr<Recordset> m_rs;
    ModelloFoglioDati *m_modello = nullptr;
    QTableView *m_griglia = nullptr;
    QLabel *m_lblStato = nullptr;
};
