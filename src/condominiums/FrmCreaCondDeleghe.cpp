// The condominium window's proxies-per-building panel (the shared PannelloDeleghe).

#include "FrmCreaCond.h"

#include "PannelloDeleghe.h"
#include "RicontoDeleghe.h"

#include "startup/MessaggioSfondo.h"
#include "startup/RigheMadri.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Recordset.h"
#include "platform/database/Database.h"
#include "platform/widgets/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QString Procedura = QStringLiteral("VerificaNew");
const QString ProceduraRiconto = QStringLiteral("InserisciVerifica");
const QString ProceduraSalva = QStringLiteral("Command1_Click ");

using Twips::px;

} // namespace

void FrmCreaCond::costruisciPannello()
{
    QWidget *area = areaPannello();
    const PannelloDeleghe::Aspetto aspetto = PannelloDeleghe::aspettoCondominio();
    area->setMinimumHeight(px(aspetto.altezzaFrame) + 4);
    area->installEventFilter(this);
    m_pannello = new PannelloDeleghe(aspetto, area);
    connect(m_pannello, &PannelloDeleghe::larghezzaCambiata, this, &FrmCreaCond::centraPannello);
    connect(m_pannello, &PannelloDeleghe::erroreCampo, this,
            [this](const AppError &errore) { registraErrore(Procedura, errore); });
    connect(m_pannello->pulsante(), &QPushButton::clicked, this, &FrmCreaCond::Command1_Click);
    // With no condominium shown there is no row for what would be typed there.
    for (int indice = 1; indice <= DisposizioneDeleghe::Caselle; ++indice)
        bloccaSenzaRecord(m_pannello->TxtFields2(indice));
}

QLineEdit *FrmCreaCond::TxtFields2(int indice) const
{
    return m_pannello->TxtFields2(indice);
}

QPushButton *FrmCreaCond::Command1() const
{
    return m_pannello->pulsante();
}

int FrmCreaCond::larghezzaFrame1() const
{
    return m_pannello->larghezza();
}

int FrmCreaCond::idPannello() const
{
    return m_pannello->idCondominio();
}

Recordset *FrmCreaCond::DelegheRs() const
{
    return m_pannello->DelegheRs();
}

QGroupBox *FrmCreaCond::Frame1() const
{
    return m_pannello;
}

// ---- Layout ------------------------------------------------------------------------

void FrmCreaCond::centraPannello()
{
    // Centred on the window, whatever lies left of the panel's area.
    const int sinistraArea = areaPannello()->mapTo(this, QPoint(0, 0)).x();
    m_pannello->move((width() - m_pannello->width()) / 2 - sinistraArea, 0);
}

bool FrmCreaCond::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == areaPannello() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        centraPannello();
    return RecordForm::eventFilter(watched, event);
}

// ---- Loading -----------------------------------------------------------------------

void FrmCreaCond::VerificaNew(int idCondominio)
{
    caricaPannello(idCondominio, true);
}

void FrmCreaCond::caricaPannello(int idCondominio, bool toccaPulsante)
{
    AppError errore;
    if (!m_pannello->carica(idCondominio, toccaPulsante, &errore))
        registraErrore(Procedura, errore);
}

bool FrmCreaCond::InserisciVerifica()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs || !rs->hasCurrent()) {
        m_pannello->disponiNessunEdificio();
        return true;
    }
    Connection *db = Database::shared();
    if (!db) {
        registraErrore(ProceduraRiconto, Database::nonAperto());
        return true;
    }
    const int id = VariabiliComuni::IdCondominioCorrente;
    AppError errore;
    const std::optional<int> unita = RicontoDeleghe::contaUnita(*db, id, &errore);
    if (!unita) {
        registraErrore(ProceduraRiconto, errore);
        return true;
    }
    m_label2->setText(RicontoDeleghe::testoConteggio(*unita));
    if (*unita == 0) {
        m_pannello->disponiNessunEdificio();
        return true;
    }
    // The row is looked for in the database: the panel may be showing another condominium.
    const std::optional<bool> esiste = RicontoDeleghe::haRiga(*db, id, &errore);
    if (!esiste) {
        registraErrore(ProceduraRiconto, errore);
        return true;
    }
    if (!*esiste && !RicontoDeleghe::creaRiga(*db, id, &errore)) {
        // The condominium deleted meanwhile: said by its name as shown, and what is left shown.
        if (rigaCancellataAltrove(ProceduraRiconto, errore,
                                  RigheMadri::avviso(errore, TxtFields(1)->text(), QString(),
                                                     QStringLiteral("i limiti delle deleghe non sono stati salvati"))))
            return false;
        registraErrore(ProceduraRiconto, errore);
        return true;
    }
    caricaPannello(id, false);
    return true;
}

// ---- Saving and the tooltip -----------------------------------------------------------

void FrmCreaCond::Command1_Click()
{
    AppError errore;
    const int id = idSulloSchermo();
    Recordset *deleghe = m_pannello->DelegheRs();
    if (!deleghe || !deleghe->hasCurrent() || id == 0
        || deleghe->value(QStringLiteral("IdCondominio")).toInt() != id)
        errore = {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessuna riga delle deleghe da salvare.")};
    else if (m_pannello->salva(&errore))
        return;
    if (cancellazioneAltrui(errore)) {
        // The row or its condominium is gone: named by the condominium as shown, since the file
        // may no longer have it.
        const QString avviso = RigheMadri::limitiNonSalvati(errore, TxtFields(1)->text());
        Connection *db = Database::shared();
        AppError assente;
        if (db && !RigheMadri::condominioPresente(*db, id, &assente) && assente.number == ErrorNumber::CondominiumDeleted) {
            // The condominium went with it: what is left is shown.
            rigaCancellataAltrove(ProceduraSalva, errore, avviso);
            return;
        }
        registraErrore(ProceduraSalva, errore);
        VerificaNew(id);
        MessaggioSfondo::chiedi(QStringLiteral("Salvataggio non riuscito"), avviso, {QStringLiteral("OK!")}, 1, 36);
        return;
    }
    // The typed values stay in the boxes, to be corrected and saved again.
    segnalaErrore(ProceduraSalva, QStringLiteral("Salva modifiche"), errore);
}

void FrmCreaCond::TxtFields2_MouseMove(int indice)
{
    m_pannello->TxtFields2_MouseMove(indice);
}
