// The condominium window's proxies-per-building panel.

#include "FrmCreaCond.h"

#include "DisposizioneDeleghe.h"
#include "RicontoDeleghe.h"

#include "startup/SharedVariables.h"

#include "platform/database/FieldBinder.h"
#include "platform/database/Recordset.h"
#include "platform/database/SharedConnection.h"
#include "platform/widgets/VbColor.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

namespace D = DisposizioneDeleghe;

// The panel's geometry in twips, at 15 twips to the pixel as the window's own size.
int px(int twips)
{
    return qRound(twips / 15.0);
}

constexpr int SinistraColonne[D::Colonne] = {1230, 1920, 2610, 3270, 3930, 4590, 5220, 5910, 6600, 7320};
constexpr int LarghezzaCasella = 585;
constexpr int AltezzaCasella = 315;
constexpr int SinistraEtichette = 150;
constexpr int LarghezzaEtichette = 1050;
constexpr int AltoRiga[3] = {330, 750, 1170};
constexpr int AltoPulsante = 1590;
constexpr int LarghezzaPulsante = 2475;
constexpr int AltezzaPulsante = 375;
constexpr int AltezzaFrame = 2100;

const QString Procedura = QStringLiteral("VerificaNew");
const QString ProceduraRiconto = QStringLiteral("InserisciVerifica");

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
    double v = QLocale(QLocale::Italian, QLocale::Italy).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

void FrmCreaCond::costruisciPannello()
{
    QWidget *area = areaPannello();
    area->setMinimumHeight(px(AltezzaFrame) + 4);
    area->installEventFilter(this);

    m_frame1 = new QGroupBox(QStringLiteral("Deleghe per Edificio"), area);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    QPalette blu = m_frame1->palette();
    blu.setColor(QPalette::WindowText, VbColor::toColor(0x00FF0000));
    m_frame1->setPalette(blu);

    const struct { const char *nome; const char *testo; } etichette[3] = {
        {"LbLabel(13)", "Palazzina"}, {"LbLabel(6)", "N. Inquilini"}, {"LbLabel(23)", "N. Deleghe"}};
    for (int riga = 0; riga < 3; ++riga) {
        auto *l = new QLabel(QString::fromLatin1(etichette[riga].testo), m_frame1);
        l->setObjectName(QString::fromLatin1(etichette[riga].nome));
        QPalette nero = l->palette();
        nero.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(nero);
        l->setGeometry(px(SinistraEtichette), px(AltoRiga[riga]), px(LarghezzaEtichette), px(AltezzaCasella));
    }

    const quint32 sfondi[3] = {0x00FFFFFF, 0x00C0FFFF, 0x00FFFFC0};
    m_caselle.reserve(D::Caselle);
    for (int indice = 1; indice <= D::Caselle; ++indice) {
        const int riga = (indice - 1) / D::Colonne;
        const int colonna = (indice - 1) % D::Colonne;
        auto *c = new QLineEdit(m_frame1);
        c->setObjectName(QStringLiteral("TxtFields2(%1)").arg(indice));
        c->setAlignment(Qt::AlignCenter);
        if (riga == 0)
            c->setMaxLength(10);
        if (riga > 0) {
            QPalette p = c->palette();
            p.setColor(QPalette::Base, VbColor::toColor(sfondi[riga]));
            p.setColor(QPalette::Text, Qt::black);
            c->setPalette(p);
        }
        if (riga == 2) {
            c->setMouseTracking(true);
            c->installEventFilter(this);
        }
        c->setGeometry(px(SinistraColonne[colonna]), px(AltoRiga[riga]), px(LarghezzaCasella), px(AltezzaCasella));
        m_caselle.append(c);
    }

    // The row's own keys: shown nowhere, read by nobody.
    m_idCondominioPannello = new QLineEdit(m_frame1);
    m_idCondominioPannello->setObjectName(QStringLiteral("TxtFields2(66)"));
    m_idCondominioPannello->hide();
    m_idPannelloRiga = new QLineEdit(m_frame1);
    m_idPannelloRiga->setObjectName(QStringLiteral("TxtFields2(67)"));
    m_idPannelloRiga->hide();

    m_command1 = new QPushButton(QStringLiteral("Salva modifiche"), m_frame1);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setAutoDefault(false);
    connect(m_command1, &QPushButton::clicked, this, &FrmCreaCond::Command1_Click);

    disponiNessunEdificio();
    m_command1->setEnabled(false);
}

QLineEdit *FrmCreaCond::TxtFields2(int indice) const
{
    if (indice >= 1 && indice <= m_caselle.size())
        return m_caselle.at(indice - 1);
    if (indice == 66)
        return m_idCondominioPannello;
    if (indice == 67)
        return m_idPannelloRiga;
    return nullptr;
}

// ---- Layout ------------------------------------------------------------------------

void FrmCreaCond::applicaLarghezza(int twips)
{
    m_larghezzaFrame1 = twips;
    m_frame1->resize(px(twips), px(AltezzaFrame));
    m_command1->setGeometry(px((twips - LarghezzaPulsante) / 2), px(AltoPulsante), px(LarghezzaPulsante),
                            px(AltezzaPulsante));
    centraPannello();
}

void FrmCreaCond::centraPannello()
{
    // Centred on the window, whatever lies left of the panel's area.
    const int sinistraArea = areaPannello()->mapTo(this, QPoint(0, 0)).x();
    m_frame1->move((width() - m_frame1->width()) / 2 - sinistraArea, 0);
}

bool FrmCreaCond::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == areaPannello() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        centraPannello();
    } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        const int i = int(m_caselle.indexOf(qobject_cast<QLineEdit *>(watched)));
        if (i >= 2 * D::Colonne)
            TxtFields2_MouseMove(i + 1);
    }
    return RecordForm::eventFilter(watched, event);
}

void FrmCreaCond::disponiNessunEdificio()
{
    D::Stato stato;
    stato.visibili.resize(D::Caselle);
    for (int i = 0; i < D::Caselle; ++i)
        stato.visibili[i] = !m_caselle.at(i)->isHidden();
    D::nascondiNessunEdificio(stato);
    for (int i = 0; i < D::Caselle; ++i)
        m_caselle.at(i)->setVisible(stato.visibili.at(i));
    applicaLarghezza(D::LarghezzaNessunEdificio);
}

void FrmCreaCond::disponiPannello(bool toccaPulsante)
{
    D::Stato stato;
    for (QLineEdit *c : std::as_const(m_caselle)) {
        stato.testi.append(c->text());
        stato.visibili.append(!c->isHidden());
    }
    const D::Esito esito = D::disponi(stato);
    for (int i = 0; i < D::Caselle; ++i) {
        QLineEdit *c = m_caselle.at(i);
        if (c->text() != stato.testi.at(i)) {
            // A proposal: in the box as if typed, so that "Salva modifiche" stores it.
            c->setText(stato.testi.at(i));
            emit c->textEdited(c->text());
        }
        c->setVisible(stato.visibili.at(i));
    }
    applicaLarghezza(esito.larghezza);
    if (toccaPulsante)
        m_command1->setEnabled(!esito.nessunEdificio);
}

// ---- Loading -----------------------------------------------------------------------

void FrmCreaCond::VerificaNew(int idCondominio)
{
    caricaPannello(idCondominio, true);
}

void FrmCreaCond::caricaPannello(int idCondominio, bool toccaPulsante)
{
    m_idPannello = idCondominio;
    // Whatever was typed and not saved goes with the old recordset.
    m_delegheBinder.reset();
    m_delegheRs.reset();

    auto vuoto = [&] {
        for (QLineEdit *c : std::as_const(m_caselle))
            c->clear();
        disponiNessunEdificio();
        if (toccaPulsante)
            m_command1->setEnabled(false);
    };

    Connection *db = Database::shared();
    AppError errore;
    if (!db) {
        registraErrore(Procedura, {ErrorNumber::DatabaseNotOpen, QStringLiteral("Nessun database aperto.")});
        vuoto();
        return;
    }
    m_delegheRs = Recordset::open(*db, QStringLiteral("SELECT * FROM Deleghe WHERE IdCondominio = ? ORDER BY IdCondominio"),
                                  {idCondominio}, QStringLiteral("Deleghe"), &errore);
    if (!m_delegheRs) {
        registraErrore(Procedura, errore);
        vuoto();
        return;
    }
    m_delegheBinder = std::make_unique<FieldBinder>(m_delegheRs.get());
    for (int indice = 1; indice <= D::Caselle; ++indice)
        if (!m_delegheBinder->bind(TxtFields2(indice), campoDellaCasella(indice), &errore))
            registraErrore(Procedura, errore);
    if (!m_delegheBinder->bind(m_idCondominioPannello, QStringLiteral("IdCondominio"), &errore)
        || !m_delegheBinder->bind(m_idPannelloRiga, QStringLiteral("Id"), &errore))
        registraErrore(Procedura, errore);
    if (m_delegheRs->recordCount() == 0) {
        vuoto();
        return;
    }
    disponiPannello(toccaPulsante);
}

void FrmCreaCond::InserisciVerifica()
{
    Recordset *rs = DatPrimaryRs();
    if (!rs || !rs->hasCurrent()) {
        disponiNessunEdificio();
        return;
    }
    Connection *db = Database::shared();
    if (!db) {
        registraErrore(ProceduraRiconto, {ErrorNumber::DatabaseNotOpen, QStringLiteral("Nessun database aperto.")});
        return;
    }
    const int id = Shared::IdCondominioCorrente;
    AppError errore;
    const std::optional<int> unita = RicontoDeleghe::contaUnita(*db, id, &errore);
    if (!unita) {
        registraErrore(ProceduraRiconto, errore);
        return;
    }
    m_label2->setText(RicontoDeleghe::testoConteggio(*unita));
    if (*unita == 0) {
        disponiNessunEdificio();
        return;
    }
    // The row is looked for in the database: the panel may be showing another condominium.
    const std::optional<bool> esiste = RicontoDeleghe::haRiga(*db, id, &errore);
    if (!esiste) {
        registraErrore(ProceduraRiconto, errore);
        return;
    }
    if (!*esiste && !RicontoDeleghe::creaRiga(*db, id, &errore)) {
        registraErrore(ProceduraRiconto, errore);
        return;
    }
    caricaPannello(id, false);
}

// ---- Saving and the tooltip -----------------------------------------------------------

void FrmCreaCond::Command1_Click()
{
    AppError errore;
    const int id = idSulloSchermo();
    if (!m_delegheRs || !m_delegheRs->hasCurrent() || id == 0
        || m_delegheRs->value(QStringLiteral("IdCondominio")).toInt() != id) {
        errore = {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessuna riga delle deleghe da salvare.")};
    } else if (m_delegheBinder->commit(&errore) && m_delegheRs->update(&errore)) {
        return;
    }
    // The typed values stay in the boxes, to be corrected and saved again.
    segnalaErrore(QStringLiteral("Command1_Click "), QStringLiteral("Salva modifiche"), errore);
}

void FrmCreaCond::TxtFields2_MouseMove(int indice)
{
    if (indice < 2 * D::Colonne + 1 || indice > D::Caselle)
        return;
    const QString conteggio = TxtFields2(indice - D::Colonne)->text();
    const std::optional<double> n = numero(conteggio);
    if (!n)
        return;
    TxtFields2(indice)->setToolTip(QStringLiteral("Calcolo 1/5 su ") + conteggio + QStringLiteral(" = ")
                                   + QString::number(D::proposta(*n)));
}
