#pragma once

#include "FinestraAppello.h"

#include <optional>

class QFrame;
class QGroupBox;

// The roll call of an assembly: each owner of the condominium marked present, represented
// by a holder or absent, each change stored at once and recounted against the majority,
// the totals stored on the assembly. The record-form frame reduced to browsing; the
// presence operations are AppelloPresenze's, the counts ConteggioAstanze's.
class Adunata : public FinestraAppello
{
    Q_OBJECT

public:
    static constexpr const char *NomeFinestra = "Adunata";

    explicit Adunata(const ContestoAppello &contesto, QWidget *parent = nullptr);

    // A new window on what the main window shows, modally; returns when it has closed.
    static void apri(QWidget *parent, const ContestoAppello &contesto);

    void mnuAnagrafica_Click() override;

protected:
    void primaVisualizzazione() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mostraStato() override;
    void elencaPresenti(Connection &db) override;
    void centraPannello() override;

private:
    void costruisciControlli();
    void costruisciMenu();
    void collegaDati();
    void riempiElenchi(const std::optional<QStringList> &nomi, const AppError &errore);

    QGroupBox *m_frame2 = nullptr;
    QFrame *m_label2[2] = {}; // the pads behind the options
};
