/*
 * A group box that shows and edits one condominium's Deleghe row. It has three rows of D::Colonne
 * line edits (labelled building names, tenants and proxies) plus two hidden edits for the row's
 * keys. carica opens the row as a recordset, binds every box to its field through a FieldBinder,
 * and lays the boxes out through DisposizioneDeleghe. That layout may write proposed values into
 * boxes, which are tracked in m_proposte. salva writes the row inside a transaction, after
 * reverting any proposal that a limit saved meanwhile by another workstation overrides. Each
 * layout emits disposto, and each width change emits larghezzaCambiata.
 */
#include "PannelloDeleghe.h"

#include "startup/RigheMadri.h"

#include "platform/database/Connection.h"
#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/VbColor.h"
#include "platform/widgets/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

namespace D = DisposizioneDeleghe;

// The panel's geometry in twips, at 15 twips to the pixel as the window's own size.
using Twips::px;

// Boxes 1 to 10 map to the name fields, 11 to 20 to the pal fields, and the rest to nCond. For
// example, box 12 gives "pal2" and box 23 gives "nCond3".
QString campoDellaCasella(int indice)
{
    if (indice <= 10)
        return QStringLiteral("pal%1Nome").arg(indice);
    if (indice <= 20)
        return QStringLiteral("pal%1").arg(indice - 10);
    return QStringLiteral("nCond%1").arg(indice - 20);
}

// A count as a number for the tooltip: digits with an optional decimal part.
std::optional<double> numero(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The Italian locale is tried first, so "12,5" reads as 12.5; the C locale then accepts
    // "12.5".
    double v = QLocale(QLocale::Italian, QLocale::Italy).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

PannelloDeleghe::Aspetto PannelloDeleghe::aspettoCondominio()
{
    Aspetto a;
    a.nome = QStringLiteral("Frame1");
    a.titolo = QStringLiteral("Deleghe per Edificio");
    a.nomePulsante = QStringLiteral("Command1");
    a.nomiEtichette = {QStringLiteral("LbLabel(13)"), QStringLiteral("LbLabel(6)"), QStringLiteral("LbLabel(23)")};
    a.sinistraColonne = {1230, 1920, 2610, 3270, 3930, 4590, 5220, 5910, 6600, 7320};
    return a;
}

PannelloDeleghe::PannelloDeleghe(const Aspetto &aspetto, QWidget *parent)
    : QGroupBox(aspetto.titolo, parent), m_aspetto(aspetto)
{
    setObjectName(aspetto.nome);
    QPalette blu = palette();
    blu.setColor(QPalette::WindowText, VbColor::toColor(0x00FF0000));
    setPalette(blu);

    const char *testi[3] = {"Palazzina", "N. Inquilini", "N. Deleghe"};
    for (int riga = 0; riga < 3; ++riga) {
        auto *l = new QLabel(QString::fromLatin1(testi[riga]), this);
        l->setObjectName(aspetto.nomiEtichette.value(riga));
        QPalette nero = l->palette();
        nero.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(nero);
        l->setGeometry(px(aspetto.sinistraEtichette), px(aspetto.altoRiga[riga]), px(aspetto.larghezzaEtichette),
                       px(aspetto.altezzaCasella));
    }

    const quint32 sfondi[3] = {0x00FFFFFF, 0x00C0FFFF, 0x00FFFFC0};
    m_caselle.reserve(D::Caselle);
    for (int indice = 1; indice <= D::Caselle; ++indice) {
        // riga and colonna come from the 1-based index: box indice sits at row
        // (indice-1)/D::Colonne and column (indice-1)%D::Colonne.
        const int riga = (indice - 1) / D::Colonne;
        const int colonna = (indice - 1) % D::Colonne;
        auto *c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("TxtFields2(%1)").arg(indice));
        c->setAlignment(Qt::AlignCenter);
        if (riga == 0)
            c->setMaxLength(10);
        QPalette p = c->palette();
        if (riga > 0)
            p.setColor(QPalette::Base, VbColor::toColor(sfondi[riga]));
        p.setColor(QPalette::Text, aspetto.coloreTesto ? VbColor::toColor(aspetto.coloreTesto) : QColor(Qt::black));
        c->setPalette(p);
        if (aspetto.coloreTesto) {
            QFont grassetto = c->font();
            grassetto.setBold(true);
            c->setFont(grassetto);
        }
        if (riga == 2) {
            c->setMouseTracking(true);
            c->installEventFilter(this);
            // Typing in a third-row box drops it from the proposals, so a value the user typed is
            // never reverted at save.
            connect(c, &QLineEdit::textEdited, this, [this, indice] { m_proposte.remove(indice); });
        }
        const int larghezza = indice == 1 ? aspetto.larghezzaPrimoNome : aspetto.larghezzaCasella;
        c->setGeometry(px(aspetto.sinistraColonne.value(colonna)), px(aspetto.altoRiga[riga]), px(larghezza),
                       px(aspetto.altezzaCasella));
        m_caselle.append(c);
    }

    // The row's own keys: shown nowhere, read by nobody.
    m_idCondominioPannello = new QLineEdit(this);
    m_idCondominioPannello->setObjectName(QStringLiteral("TxtFields2(66)"));
    m_idCondominioPannello->hide();
    m_idPannelloRiga = new QLineEdit(this);
    m_idPannelloRiga->setObjectName(QStringLiteral("TxtFields2(67)"));
    m_idPannelloRiga->hide();

    m_pulsante = new QPushButton(QStringLiteral("Salva modifiche"), this);
    m_pulsante->setObjectName(aspetto.nomePulsante);
    m_pulsante->setAutoDefault(false);

    // The panel starts in the no-building layout with the button disabled, until carica loads a
    // row.
    disponiNessunEdificio();
    m_pulsante->setEnabled(false);
}

PannelloDeleghe::~PannelloDeleghe()
{
    // The binder was built on m_delegheRs.get(), so it is released before the recordset it points
    // at.
    m_legameDeleghe.reset();
    m_delegheRs.reset();
}

QLineEdit *PannelloDeleghe::TxtFields2(int indice) const
{
    // The boxes are 1 to Caselle, 66 and 67 are the hidden keys, and any other index returns
    // nullptr.
    if (indice >= 1 && indice <= m_caselle.size())
        return m_caselle.at(indice - 1);
    if (indice == 66)
        return m_idCondominioPannello;
    if (indice == 67)
        return m_idPannelloRiga;
    return nullptr;
}

// ---- Layout ------------------------------------------------------------------------

void PannelloDeleghe::applicaLarghezza(int twips)
{
    // LarghezzaPiena is a marker value replaced by this panel's own full width. The button is
    // centred at (twips - larghezzaPulsante) / 2.
    if (twips == D::LarghezzaPiena)
        twips = m_aspetto.larghezzaPiena;
    m_larghezza = twips;
    resize(px(twips), px(m_aspetto.altezzaFrame));
    m_pulsante->setGeometry(px((twips - m_aspetto.larghezzaPulsante) / 2), px(m_aspetto.altoPulsante),
                            px(m_aspetto.larghezzaPulsante), px(m_aspetto.altezzaPulsante));
    emit larghezzaCambiata();
}

D::Stato PannelloDeleghe::statoCaselle() const
{
    D::Stato stato;
    for (QLineEdit *c : m_caselle) {
        stato.testi.append(c->text());
        // isHidden reads the box's own flag, so the snapshot stays right even while the panel
        // itself is not shown.
        stato.visibili.append(!c->isHidden());
    }
    return stato;
}

bool PannelloDeleghe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // indexOf returns -1 for any object that is not a box; only third-row boxes get the
        // tooltip.
        const int i = int(m_caselle.indexOf(qobject_cast<QLineEdit *>(watched)));
        if (i >= 2 * D::Colonne)
            TxtFields2_MouseMove(i + 1);
    }
    return QGroupBox::eventFilter(watched, event);
}

void PannelloDeleghe::disponiNessunEdificio()
{
    D::Stato stato = statoCaselle();
    D::nascondiNessunEdificio(stato);
    for (int i = 0; i < D::Caselle; ++i)
        m_caselle.at(i)->setVisible(stato.visibili.at(i));
    applicaLarghezza(D::LarghezzaNessunEdificio);
    D::Esito esito;
    // Only nessunEdificio is set; the other fields of esito keep their defaults.
    esito.nessunEdificio = true;
    emit disposto(stato, esito);
}

void PannelloDeleghe::disponiPannello(bool toccaPulsante)
{
    D::Stato stato = statoCaselle();
    const D::Esito esito = D::disponi(stato);
    for (int i = 0; i < D::Caselle; ++i) {
        QLineEdit *c = m_caselle.at(i);
        if (c->text() != stato.testi.at(i)) {
            // A proposal: in the box as if typed, so that "Salva modifiche" stores it.
            c->setText(stato.testi.at(i));
            // Emitting textEdited also fires the constructor's handler that removes the box from
            // m_proposte, so the insert must come after this emit or the proposal would be lost at
            // once.
            emit c->textEdited(c->text());
            m_proposte.insert(i + 1);
        }
        c->setVisible(stato.visibili.at(i));
    }
    applicaLarghezza(esito.larghezza);
    // The button is touched only when the caller asks for it; otherwise it keeps its state.
    if (toccaPulsante)
        m_pulsante->setEnabled(!esito.nessunEdificio);
    emit disposto(stato, esito);
}

// ---- Loading and saving ------------------------------------------------------------

bool PannelloDeleghe::carica(int idCondominio, bool toccaPulsante, AppError *errore)
{
    // The proposals and the binder are dropped before the recordset, since the binder points at
    // it.
    m_idCondominio = idCondominio;
    m_proposte.clear();
    // Whatever was typed and not saved goes with the old recordset.
    m_legameDeleghe.reset();
    m_delegheRs.reset();

    auto vuoto = [&] {
        // Only the visible boxes are cleared; the two hidden key edits keep their text.
        for (QLineEdit *c : std::as_const(m_caselle))
            c->clear();
        disponiNessunEdificio();
        if (toccaPulsante)
            m_pulsante->setEnabled(false);
    };

    Connection *db = Database::shared();
    AppError e;
    if (!db) {
        if (errore)
            *errore = Database::nonAperto();
        vuoto();
        return false;
    }
    m_delegheRs = Recordset::open(*db, QStringLiteral("SELECT * FROM Deleghe WHERE IdCondominio = ? ORDER BY IdCondominio"),
                                  {idCondominio}, QStringLiteral("Deleghe"), &e);
    if (!m_delegheRs) {
        if (errore)
            *errore = e;
        vuoto();
        return false;
    }
    // The limits are stored only while the condominium is in the file, found in the save's write.
    m_delegheRs->setRowCheck(RigheMadri::controlloScrittura(QStringLiteral("Deleghe")));
    m_legameDeleghe = std::make_unique<FieldBinder>(m_delegheRs.get());
    for (int indice = 1; indice <= D::Caselle; ++indice)
        if (!m_legameDeleghe->bind(TxtFields2(indice), campoDellaCasella(indice), &e))
            emit erroreCampo(e);
    if (!m_legameDeleghe->bind(m_idCondominioPannello, QStringLiteral("IdCondominio"), &e)
        || !m_legameDeleghe->bind(m_idPannelloRiga, QStringLiteral("Id"), &e))
        emit erroreCampo(e);
    // A condominium without a Deleghe row loads as an empty panel and still returns true.
    if (m_delegheRs->recordCount() == 0) {
        vuoto();
        return true;
    }
    disponiPannello(toccaPulsante);
    return true;
}

bool PannelloDeleghe::salva(AppError *errore)
{
    AppError e;
    // salvaRiga writes through its error pointer without checking it, so salva always passes its
    // own e and copies it out only when the caller gave a pointer.
    if (!m_delegheRs || !m_delegheRs->hasCurrent())
        e = {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessuna riga delle deleghe da salvare.")};
    else if (salvaRiga(&e))
        return true;
    if (errore)
        *errore = e;
    return false;
}

bool PannelloDeleghe::salvaRiga(AppError *errore)
{
    Connection *db = Database::shared();
    if (!db) {
        *errore = Database::nonAperto();
        return false;
    }
    Transaction transazione(*db, errore);
    // The order is: proposals are checked against the stored row, then the binder writes the boxes
    // into the recordset, update writes the row, and the commit ends the transaction. On any
    // failure the proposals are kept, so a retry checks them again.
    if (!transazione.isActive() || !lasciaLimitiAltrui(errore) || !m_legameDeleghe->commit(errore)
        || !m_delegheRs->update(errore) || !transazione.commit(errore))
        return false;
    m_proposte.clear();
    return true;
}

bool PannelloDeleghe::lasciaLimitiAltrui(AppError *errore)
{
    if (m_proposte.isEmpty())
        return true;
    // The row as the file holds it now, inside the save's transaction: a proposal was made
    // against a limit of 0 read at the load, and another workstation may have set one since.
    if (!m_delegheRs->refreshCurrent(errore))
        return false;
    // Iterating over a copy, because the loop removes entries from m_proposte.
    const QSet<int> proposte = m_proposte;
    for (int indice : proposte) {
        // A proposal survives only while the stored field is still 0. For example, if box 23
        // proposes 4 but the file now holds nCond3 = 6, the box is reverted to 6 and the proposal
        // is dropped.
        if (m_delegheRs->value(campoDellaCasella(indice)).toDouble() == 0)
            continue;
        m_legameDeleghe->revert(TxtFields2(indice)); // shows the stored limit, writes nothing
        m_proposte.remove(indice);
    }
    return true;
}

void PannelloDeleghe::TxtFields2_MouseMove(int indice)
{
    if (indice < 2 * D::Colonne + 1 || indice > D::Caselle)
        return;
    // The count comes from the box one row above, the one with the same column. A count that does
    // not parse leaves the previous tooltip in place.
    const QString conteggio = TxtFields2(indice - D::Colonne)->text();
    const std::optional<double> n = numero(conteggio);
    if (!n)
        return;
    TxtFields2(indice)->setToolTip(QStringLiteral("Calcolo 1/5 su ") + conteggio + QStringLiteral(" = ")
                                   + QString::number(D::proposta(*n)));
}
