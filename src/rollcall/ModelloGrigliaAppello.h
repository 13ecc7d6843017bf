#pragma once

#include "platform/database/Recordset.h"
#include "platform/database/RecordsetModel.h"

#include <QStringList>

// The roll call's units as its grid shows them: the captions of the ten columns shown
// ("Id" .. "Delegato"), building, staircase, flat, presence, proxy and holder centred,
// the presence and proxy columns on their yellow background. The other fields of the
// units stay columns of the model; the grid hides them (colonneNascoste).
class ModelloGrigliaAppello : public RecordsetModel
{
    Q_OBJECT

public:
    explicit ModelloGrigliaAppello(Recordset *unita, QObject *parent = nullptr);
    // colonneVoto: also the owner's vote, "SI", "NO", "Astenuto" (centred) and
    // "indicazione voto", as the voting window shows them.
    ModelloGrigliaAppello(Recordset *unita, bool colonneVoto, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The columns of fields the grid does not show.
    QList<int> colonneNascoste() const;

private:
    int colonnaMostrata(int colonna) const; // -1 for a field not shown

    bool m_colonneVoto = false;
};
