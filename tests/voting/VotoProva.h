#pragma once

// The voting window's fixture for the tests that drive its vote and its minutes: the roll
// call's archive with two points of the assembly, units 1 to 3 (building A) present and
// unit 4 (building B) represented, and the window opened on it with helpers that act as a user.

#include "../rollcall/AppelloProva.h"

#include "voting/FrmAstanze.h"

#include "startup/SharedVariables.h"

#include "recordform/RecordForm.h"

#include "platform/database/Recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QtTest>

namespace VotoProva {

using namespace AppelloProva;

struct AmbienteVoto : AmbienteAppello
{
    AmbienteVoto()
    {
        esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES "
                              "(21, ?, ?, 'Approvazione bilancio'), (22, ?, ?, 'Lavori al tetto')"),
               {Condominio, Assemblea, Condominio, Assemblea});
        esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID IN (1, 2, 3)"));
        esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'BIANCHI' WHERE ID = 4"));
    }

    // PRESENZA, DELEGA, Delegato of a unit.
    QVariantList riga(int id)
    {
        return db().query(QStringLiteral("SELECT PRESENZA, DELEGA, Delegato FROM ANAGRAFICA WHERE ID = ?"), {id}).rows.value(0);
    }

    // Approva, NonApprova, Astenuto, Unanimita, Rimandato, NomeScelto of a unit.
    QVariantList voto(int id)
    {
        return db().query(QStringLiteral("SELECT Approva, NonApprova, Astenuto, Unanimita, Rimandato, NomeScelto "
                                         "FROM ANAGRAFICA WHERE ID = ?"),
                          {id})
            .rows.value(0);
    }

    // approvano, NonApprovano, Astenuti, Approvato, Unanimita of a point.
    QVariantList punto(int id)
    {
        return db().query(QStringLiteral("SELECT approvano, NonApprovano, Astenuti, Approvato, Unanimita "
                                         "FROM OrdineGiorno WHERE Id = ?"),
                          {id})
            .rows.value(0);
    }
};

inline QVariantList v(std::initializer_list<QVariant> valori) { return QVariantList(valori); }

// The window on a fixture of the roll call, and what a user does to it.
template <typename Ambiente> class ProvaFinestra : public QObject
{
protected:
    std::unique_ptr<Ambiente> m_amb;
    std::unique_ptr<FrmAstanze> m_finestra;

    void prepara()
    {
        RecordForm::nuovaEsecuzione();
        Shared::FormCaricato = false;
        Shared::LimiteDeleghe = 0;
        m_amb = std::make_unique<Ambiente>();
    }

    void chiudi()
    {
        m_finestra.reset();
        m_amb.reset();
    }

    FrmAstanze &apri()
    {
        m_finestra = std::make_unique<FrmAstanze>(Ambiente::contesto());
        m_finestra->show();
        QApplication::setActiveWindow(m_finestra.get());
        if (!QTest::qWaitForWindowActive(m_finestra.get()))
            qWarning("window not active");
        return *m_finestra;
    }

    void clicca(const QString &nome)
    {
        QWidget *controllo = figlio<QWidget>(*m_finestra, nome);
        // A check box answers on its box and caption, at its left, however wide the layout made it.
        const QPoint punto = qobject_cast<QCheckBox *>(controllo) ? QPoint(6, controllo->height() / 2) : QPoint();
        QTest::mouseClick(controllo, Qt::LeftButton, {}, punto);
    }
    QCheckBox *spunta(const char *nome) { return figlio<QCheckBox>(*m_finestra, QString::fromLatin1(nome)); }
    QString testo(const char *nome) { return casella(*m_finestra, nome)->text(); }
    // Shown where it stands (its tab may be behind another).
    bool visibile(const char *nome) { return !figlio<QWidget>(*m_finestra, QString::fromLatin1(nome))->isHidden(); }
    void scheda(int indice) { figlio<QTabWidget>(*m_finestra, QStringLiteral("SSTab1"))->setCurrentIndex(indice); }
    // A key to the widget that has the focus, as the user types it.
    void premi(Qt::Key tasto)
    {
        QWidget *fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : m_finestra.get(), tasto);
    }
    // The owners list moved by the upper buttons to a unit.
    void vaiA(int id)
    {
        clicca(QStringLiteral("cmdFirst2"));
        for (int i = 0; i < 5 && testo("TxtFields(5)") != QString::number(id); ++i)
            clicca(QStringLiteral("cmdNext2"));
        QCOMPARE(testo("TxtFields(5)"), QString::number(id));
    }
    QStringList titoliSistema()
    {
        QStringList t;
        for (const auto &d : std::as_const(m_amb->domandeSistema))
            t << d.titolo;
        return t;
    }
};

using ProvaFinestraVoto = ProvaFinestra<AmbienteVoto>;

} // namespace VotoProva
