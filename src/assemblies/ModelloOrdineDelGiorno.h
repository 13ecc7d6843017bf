#pragma once

#include "platform/database/CaptionedRecordsetModel.h"

// The agenda list of the assemblies window: the points of an assembly with the grid's
// captions ("SI", "NO", ...), the ids and the approval centred, the thousandths to the right.
class ModelloOrdineDelGiorno : public CaptionedRecordsetModel
{
    Q_OBJECT

public:
    // The columns of ArchivioAssemblee::apriOrdineDelGiorno.
    enum Colonna { Id, IdCondominio, IdAssemblea, Testo, Approvano, NonApprovano, Astenuti, Approvato };

    explicit ModelloOrdineDelGiorno(Recordset *punti, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
