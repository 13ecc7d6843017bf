#pragma once

#include "AppelloPresenze.h"
#include "ConteggioAstanze.h"
#include "ContestoAppello.h"
#include "PassiAppello.h"

#include "recordform/RecordForm.h"

#include <QPalette>

#include <memory>
#include <optional>

class ModelloGrigliaAppello;
class PannelloDeleghe;
class PanelStatusBar;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

// The roll call of an assembly: each owner of the condominium marked present, represented
// by a holder or absent, each change stored at once and recounted against the majority,
// the totals stored on the assembly. The record-form frame reduced to browsing; the
// presence operations are AppelloPresenze's, the counts ConteggioAstanze's.
class Adunata : public RecordForm, private PassiAppello
{
    Q_OBJECT

public:
    static constexpr const char *NomeFinestra = "Adunata";
    // The correction command's caption while the unit's boxes are locked.
    static constexpr const char *TestoModificaAnagrafica = "Modifica Anagrafica";

    explicit Adunata(const ContestoAppello &contesto, QWidget *parent = nullptr);
    ~Adunata() override;

    // A new window on what the main window shows, modally; returns when it has closed.
    static void apri(QWidget *parent, const ContestoAppello &contesto);

    const ContestoAppello &contesto() const { return m_contesto; }
    bool inCaricamento() const { return m_inCaricamento; }

    // Commands.
    void ContaAstanze();
    void MnuMillesimi_Click();
    void Munstampaastanze_Click();
    void mnuAnagrafica_Click();
    void Command11_Click();
    // The proxies panel loaded on the condominium and the table of limits refilled.
    void VerificaNew();
    // "Salva modifiche": the limits stored, then the panel loaded again; a failed store is
    // shown and keeps the typed values.
    void Command9_Click();
    PannelloDeleghe *Frame4() const { return m_pannello; }

    void done(int risultato) override;

    // A colour of the window's palette set on a control, as a VbColor value.
    static void colora(QWidget *w, QPalette::ColorRole ruolo, quint32 colore);

protected:
    void dopoSpostamento(int id) override;
    void primaVisualizzazione() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // PassiAppello.
    void riconta() override { ContaAstanze(); }
    std::optional<QString> chiediMassimo(int proposta) override;
    void erroreRiportato(const QString &procedura, const AppError &errore) override;

    void costruisciControlli();
    void costruisciMenu();
    void collegaDati();
    void riempiElenchi(const std::optional<QStringList> &nomi, const AppError &errore);
    void mostraStato();
    void mostraConteggio(const ConteggioAstanze::Riconto &riconto);
    void scegliDelegato(const QString &testo);
    void Check5_Click(bool spuntato);
    void sincronizzaGriglia();
    void rigaGrigliaScelta(int riga);
    void scriviContatore();
    void centraPannello();

    ContestoAppello m_contesto;
    bool m_inCaricamento = true;
    bool m_sincronizzando = false;
    std::unique_ptr<AppelloPresenze> m_appello;
    std::unique_ptr<ModelloGrigliaAppello> m_modello;
    std::optional<ConteggioAstanze::Riconto> m_riconto;

    QComboBox *m_combo3 = nullptr;
    QPushButton *m_command11 = nullptr;
    QTabWidget *m_ssTab1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    PannelloDeleghe *m_pannello = nullptr;
    QButtonGroup *m_opzioni = nullptr;
    QRadioButton *m_option1[3] = {};
    QFrame *m_label2[2] = {}; // the pads behind the options
    QPushButton *m_command6 = nullptr;
    QComboBox *m_combo2 = nullptr;
    QLineEdit *m_text8 = nullptr;
    QCheckBox *m_ckPresenza = nullptr;
    QCheckBox *m_delega = nullptr;
    QLabel *m_didascaliaGriglia = nullptr;
    QTableView *m_griglia = nullptr;
    QCheckBox *m_check5 = nullptr;
    QLineEdit *m_text21 = nullptr;
    QLineEdit *m_text22 = nullptr;
    QLineEdit *m_text23 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_image2 = nullptr;
    QLabel *m_label1 = nullptr;
    PanelStatusBar *m_statusBar2 = nullptr;
    QAction *m_mnuAnagrafica = nullptr;
};
