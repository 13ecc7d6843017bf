/*
 * Sets up the roll-call window on FinestraAppello. The constructor builds the controls and menu,
 * sizes the window, loads, then binds the presence fields, grid and roll call and fills both name
 * lists. The overridden hooks show the owner's state on the two pads, narrow the lists to those
 * present, keep the proxies panel centred in its frame, and put hints on the status bar.
 */
#include "Adunata.h"

#include "ColoriAppello.h"
#include "RicercaAnagrafica.h"

#include "condominiums/PannelloDeleghe.h"

#include "platform/database/Database.h"
#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/NameComboBox.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QString SuggerimentoGriglia = QStringLiteral("Doppio click per posizionarsi sul record");

} // namespace

Adunata::Adunata(const ContestoAppello &contesto, QWidget *parent)
    : FinestraAppello(impostazioniAppello(NomeFinestra, contesto), contesto, parent)
{
    costruisciControlli();
    costruisciMenu();
    resize(Twips::px(13680), Twips::px(9435));
    carica();
    collegaDati();
}

void Adunata::apri(QWidget *parent, const ContestoAppello &contesto)
{
    // A local dialog: exec() blocks until the window closes, and the window is destroyed on
    // return.
    Adunata finestra(contesto, parent);
    finestra.exec();
}

void Adunata::collegaDati()
{
    AppError errore;
    Recordset *rs = DatPrimaryRs();
    Connection *db = Database::shared();
    // Without a primary recordset no field, grid or roll call is set up, but the name lists are
    // still filled.
    if (rs) {
        // A failed bind is logged and setup goes on; with ||, DELEGA is not bound once PRESENZA
        // fails.
        if (!legameCampi()->bind(m_ckPresenza, QStringLiteral("PRESENZA"), &errore)
            || !legameCampi()->bind(m_delega, QStringLiteral("DELEGA"), &errore))
            registraErrore(QStringLiteral("Form_Load "), errore);
        collegaGriglia(rs, false);
        apriAppello(*rs, true);
    }

    // The name lists: every owner of the condominium once.
    errore = {};
    riempiElenchi(db ? RicercaAnagrafica::nomiCondominio(*db, m_contesto.idCondominio, &errore) : std::nullopt,
                  db ? errore : Database::nonAperto());
    collegaComandi(true);
}

void Adunata::riempiElenchi(const std::optional<QStringList> &nomi, const AppError &errore)
{
    // A failed query is logged, yet both lists are still refilled, then empty.
    if (!nomi)
        registraErrore(QStringLiteral("Form_Load "), errore);
    // The holder list and the search list get the same names.
    for (QComboBox *elenco : std::initializer_list<QComboBox *>{m_combo2, m_combo3})
        riempiElenco(elenco, nomi.value_or(QStringList()));
}

// ---- First display -----------------------------------------------------------------

void Adunata::primaVisualizzazione()
{
    mostraPrimo();
    VerificaNew();
    caricamentoFinito();
    ContaAstanze();
    m_ssTab1->setCurrentIndex(0);
}

void Adunata::centraPannello()
{
    // Only x changes: a 600-wide frame and a 400-wide panel give x 100, y as it was.
    m_pannello->move((m_frame2->width() - m_pannello->width()) / 2, m_pannello->y());
}

// ---- The owner's state -------------------------------------------------------------

void Adunata::mostraStato()
{
    FinestraAppello::mostraStato();
    if (!m_appello)
        return;
    // At most one pad is lit, the one matching the roll call's pad; for Nessuno both stay off.
    const AppelloPresenze::Pad pad = m_appello->stato().pad;
    Controls::paint(m_label2[0], QPalette::Window,
                    pad == AppelloPresenze::Pad::Presenza ? ColoriAppello::PadAttivo : ColoriAppello::PadSpento);
    Controls::paint(m_label2[1], QPalette::Window,
                    pad == AppelloPresenze::Pad::Delega ? ColoriAppello::PadAttivo : ColoriAppello::PadSpento);
}

// ---- Filter and correction ---------------------------------------------------------

void Adunata::elencaPresenti(Connection &db)
{
    AppError errore;
    riempiElenchi(RicercaAnagrafica::nomiPresenti(db, m_contesto.idCondominio, &errore), errore);
}

void Adunata::mnuAnagrafica_Click()
{
    // A true return from apriAnagrafica ends the command; only otherwise, and with a primary
    // recordset, salvaAnagrafica runs.
    if (apriAnagrafica())
        return;
    if (Recordset *rs = DatPrimaryRs())
        salvaAnagrafica(*rs);
}

// ---- Events ------------------------------------------------------------------------

bool Adunata::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame2) {
        if (event->type() == QEvent::Resize)
            centraPannello();
        // A click on the frame itself (not on its boxes) puts the panel away until the
        // window is opened again; the limits still count.
        if (event->type() == QEvent::MouseButtonPress)
            m_frame2->hide();
    }
    // The grid's viewport gets moves without a pressed button because mouse tracking is set on it
    // in costruisciControlli.
    if (event->type() == QEvent::MouseMove) {
        if (m_griglia && watched == m_griglia->viewport())
            m_statusBar2->setPanelText(1, SuggerimentoGriglia);
        else if (watched->objectName() == QLatin1String("ImgZelmi"))
            m_statusBar2->setPanelText(1, m_label1->text());
    }
    // Nothing is consumed here: every event also goes on to the base filter.
    return FinestraAppello::eventFilter(watched, event);
}
