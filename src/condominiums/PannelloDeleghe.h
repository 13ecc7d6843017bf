#pragma once

#include "DisposizioneDeleghe.h"

#include "platform/AppError.h"

#include <QGroupBox>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <memory>

class FieldBinder;
class QLineEdit;
class QPushButton;
class Recordset;

// The proxies-per-building panel: the Deleghe row of a condominium in thirty boxes
// (names 1-10, units 11-20, limits 21-30, the row's keys 66 and 67 hidden), laid out by
// DisposizioneDeleghe, with its "Salva modifiche" button. The condominium window and the
// roll call show it, each with its own geometry; the window places and centres it and
// decides what the button does.
class PannelloDeleghe : public QGroupBox
{
    Q_OBJECT

public:
    // Where the panel's controls stand, in twips.
    struct Aspetto
    {
        QString nome;          // the frame's object name
        QString titolo;        // the frame's caption
        QString nomePulsante;  // the save button's object name
        QStringList nomiEtichette; // the three row captions' object names
        QVector<int> sinistraColonne; // ten columns
        int larghezzaCasella = 585;
        int larghezzaPrimoNome = 585;
        int altezzaCasella = 315;
        int sinistraEtichette = 150;
        int larghezzaEtichette = 1050;
        int altoRiga[3] = {330, 750, 1170};
        int altoPulsante = 1590;
        int larghezzaPulsante = 2475;
        int altezzaPulsante = 375;
        int altezzaFrame = 2100;
        // The width with all ten buildings named.
        int larghezzaPiena = DisposizioneDeleghe::LarghezzaPiena;
        quint32 coloreTesto = 0; // 0: black
    };
    // The condominium window's panel.
    static Aspetto aspettoCondominio();

    explicit PannelloDeleghe(const Aspetto &aspetto, QWidget *parent = nullptr);
    ~PannelloDeleghe() override;

    // The boxes: 1-10 names, 11-20 units, 21-30 limits, 66 and 67 hidden.
    QLineEdit *TxtFields2(int indice) const;
    QPushButton *pulsante() const { return m_pulsante; }
    // The frame's width in twips, as the last layout set it.
    int larghezza() const { return m_larghezza; }
    // The condominium the panel was last loaded with.
    int idCondominio() const { return m_idCondominio; }
    // The Deleghe row shown.
    Recordset *DelegheRs() const { return m_delegheRs.get(); }

    // Loads the condominium's row (none: the no-building layout), proposes the missing
    // limits and lays the panel out; toccaPulsante: the button follows the row. Edits not
    // saved are dropped. False when the row could not be read (*errore).
    bool carica(int idCondominio, bool toccaPulsante, AppError *errore = nullptr);
    // The no-building layout: columns 1 to 3 hidden, the narrow frame.
    void disponiNessunEdificio();
    // Stores what the boxes hold, in one transaction: every typed value, and each proposal
    // nobody typed over where the file still holds no limit for its building (a limit
    // another workstation stored meanwhile stays, and its box shows it). The typed values
    // stay on failure.
    bool salva(AppError *errore = nullptr);
    // The tooltip of limit box indice (21 to 30): how its proposal is computed.
    void TxtFields2_MouseMove(int indice);

signals:
    // After each layout, with the boxes' texts and shown flags as laid out.
    void disposto(const DisposizioneDeleghe::Stato &stato, const DisposizioneDeleghe::Esito &esito);
    // The frame's width changed: the window centres it.
    void larghezzaCambiata();
    // A box could not be bound to its field (the load goes on).
    void erroreCampo(const AppError &errore);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void disponiPannello(bool toccaPulsante);
    void applicaLarghezza(int twips);
    DisposizioneDeleghe::Stato statoCaselle() const;
    bool salvaRiga(AppError *errore);
    bool lasciaLimitiAltrui(AppError *errore);

    Aspetto m_aspetto;
    int m_idCondominio = 0;
    int m_larghezza = 0;
    QPushButton *m_pulsante = nullptr;
    QVector<QLineEdit *> m_caselle;              // TxtFields2(1) .. TxtFields2(30) at 0 .. 29
    QLineEdit *m_idCondominioPannello = nullptr; // TxtFields2(66)
    QLineEdit *m_idPannelloRiga = nullptr;       // TxtFields2(67)
    QSet<int> m_proposte;                        // limit boxes (21-30) holding a proposal nobody typed over
    std::unique_ptr<Recordset> m_delegheRs;
    std::unique_ptr<FieldBinder> m_legameDeleghe;
};
