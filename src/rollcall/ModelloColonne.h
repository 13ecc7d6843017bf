#pragma once

#include "platform/database/Recordset.h"
#include "platform/database/RecordsetModel.h"

#include <QList>
#include <QPair>
#include <QString>

// A recordset as a grid with captions of its own for some fields; the grid hides the
// other fields' columns (colonneNascoste).
class ModelloColonne : public RecordsetModel
{
    Q_OBJECT

public:
    // Field name (any letter case) and its caption.
    using Colonne = QList<QPair<QString, QString>>;

    ModelloColonne(Recordset *recordset, const Colonne &colonne, QObject *parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QList<int> colonneNascoste() const;

protected:
    // The place of the column's field among the captioned ones; -1 for a field not shown.
    int colonnaMostrata(int colonna) const;

private:
    Colonne m_colonne;
};
