#pragma once

#include "platform/database/CaptionedRecordsetModel.h"

// The roll call's units as its grid shows them: the captions of the ten columns shown
// ("Id" .. "Delegato"), building, staircase, flat, presence, proxy and holder centred,
// the presence and proxy columns on their yellow background. The other fields of the
// units stay columns of the model; the grid hides them (hiddenColumns).
class ModelloGrigliaAppello : public CaptionedRecordsetModel
{
    Q_OBJECT

public:
    // colonneVoto: also the owner's vote, "SI", "NO", "Astenuto" (centred) and
    // "indicazione voto", as the voting window shows them.
    ModelloGrigliaAppello(Recordset *unita, bool colonneVoto, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
