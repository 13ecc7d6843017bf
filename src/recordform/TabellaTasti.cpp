/*
 * Maps a key press, or a click on a status-bar panel, to the Azione a record window should carry
 * out, given a Stato that describes what the window allows at that moment. perTasto settles the
 * movement keys, Esc and F9 itself and hands every other key to tastoFunzione. perPannello first
 * reduces the panel text to a key name with chiavePannello, then uses the same tastoFunzione, so a
 * panel and its function key always decide alike. A browsing-only window is settled before
 * anything else, and nome turns an Azione into its enumerator's name.
 */
#include "TabellaTasti.h"

namespace TabellaTasti {

namespace {

// The function keys that act the same from a key or from a panel.
Azione tastoFunzione(int tasto, const Stato &s)
{
    // In editing mode these keys beep, except F2, F11 and F12, which act in both modes, and F10,
    // which acts only there.
    switch (tasto) {
    case Qt::Key_F2: return Azione::Calcolatrice;
    case Qt::Key_F3: return s.consultazione && s.cancellaAbilitato ? Azione::Cancella : Azione::Beep;
    case Qt::Key_F4: return s.consultazione ? Azione::Ricerca : Azione::Beep;
    case Qt::Key_F5: return s.consultazione && s.aggiungiAbilitato ? Azione::Aggiungi : Azione::Beep;
    case Qt::Key_F7: return s.consultazione ? Azione::RicercaSuccessiva : Azione::Beep;
    case Qt::Key_F8: return s.consultazione ? Azione::Stampa : Azione::Beep;
    case Qt::Key_F10: return s.consultazione ? Azione::Beep : Azione::Annulla;
    case Qt::Key_F11: return Azione::Chiudi;
    // Browsing with a current record and no save item shown gives a beep; editing, browsing with
    // no record, or a shown save item gives Salva.
    case Qt::Key_F12: return s.consultazione && !s.senzaRecord && !s.salvaMostrato ? Azione::Beep : Azione::Salva;
    default: return Azione::Nessuna;
    }
}

} // namespace

Azione perTasto(int tasto, Qt::KeyboardModifiers modificatori, const Stato &s)
{
    // Other modifier bits, such as Qt::KeypadModifier, are dropped, so a keypad Ctrl+Up still
    // counts as Ctrl alone.
    const Qt::KeyboardModifiers contano = modificatori & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Exactly Ctrl: Ctrl+Shift+Up is not soloCtrl and gives Precedente.
    const bool soloCtrl = contano == Qt::ControlModifier;
    const bool movimenti = s.consultazione && s.barraVisibile;
    // Checked before any other key, so even F2 and F11 give Nessuna here.
    if (s.soloStampaEChiusura) {
        if (tasto == Qt::Key_F8)
            return Azione::Stampa;
        return tasto == Qt::Key_Escape ? Azione::Chiudi : Azione::Nessuna;
    }
    switch (tasto) {
    case Qt::Key_End: return movimenti ? Azione::Ultimo : Azione::Nessuna;
    case Qt::Key_Home: return movimenti ? Azione::Primo : Azione::Nessuna;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (!movimenti)
            return Azione::Nessuna;
        // Ctrl+Up or Ctrl+PageUp jumps to the first record.
        return soloCtrl ? Azione::Primo : Azione::Precedente;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (!movimenti)
            return Azione::Nessuna;
        return soloCtrl ? Azione::Ultimo : Azione::Successivo;
    case Qt::Key_Escape: return Azione::Chiudi;
    // Only through its menu item: nothing while "&Record" is disabled.
    case Qt::Key_F9: return s.modifica ? Azione::Modifica : Azione::Nessuna;
    // Keys not listed here and not function keys end as Nessuna in tastoFunzione.
    default: return tastoFunzione(tasto, s);
    }
}

QString chiavePannello(const QString &testoPannello)
{
    // F10 Annulla gives F10, and a lower-case f2 gives F2.
    return testoPannello.left(3).trimmed().toUpper();
}

Azione perPannello(const QString &testoPannello, const Stato &s)
{
    // Only function keys are listed; F9 is left out, so only its key and the menu reach Modifica.
    static const struct { const char *chiave; int tasto; } chiavi[] = {
        {"F2", Qt::Key_F2}, {"F3", Qt::Key_F3}, {"F4", Qt::Key_F4}, {"F5", Qt::Key_F5}, {"F7", Qt::Key_F7},
        {"F8", Qt::Key_F8}, {"F10", Qt::Key_F10}, {"F11", Qt::Key_F11}, {"F12", Qt::Key_F12},
    };
    const QString chiave = chiavePannello(testoPannello);
    // A text matching no entry, such as GRI from Griglia, gives Nessuna.
    for (const auto &c : chiavi)
        if (chiave == QLatin1String(c.chiave))
            return tastoFunzione(c.tasto, s);
    return Azione::Nessuna;
}

QString nome(Azione azione)
{
    switch (azione) {
    case Azione::Nessuna: return QStringLiteral("Nessuna");
    case Azione::Beep: return QStringLiteral("Beep");
    case Azione::Primo: return QStringLiteral("Primo");
    case Azione::Ultimo: return QStringLiteral("Ultimo");
    case Azione::Precedente: return QStringLiteral("Precedente");
    case Azione::Successivo: return QStringLiteral("Successivo");
    case Azione::Calcolatrice: return QStringLiteral("Calcolatrice");
    case Azione::Cancella: return QStringLiteral("Cancella");
    case Azione::Ricerca: return QStringLiteral("Ricerca");
    case Azione::Aggiungi: return QStringLiteral("Aggiungi");
    case Azione::RicercaSuccessiva: return QStringLiteral("RicercaSuccessiva");
    case Azione::Stampa: return QStringLiteral("Stampa");
    case Azione::Annulla: return QStringLiteral("Annulla");
    case Azione::Chiudi: return QStringLiteral("Chiudi");
    case Azione::Salva: return QStringLiteral("Salva");
    case Azione::Modifica: return QStringLiteral("Modifica");
    }
    // Reached only for a value outside the enumerators, which gives an empty string.
    return {};
}

} // namespace TabellaTasti
