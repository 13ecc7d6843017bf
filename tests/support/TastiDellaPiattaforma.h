#pragma once

// Characters as the platform (X11/xcb) delivers them, for a table of cases (QTestEventList)
// sent to a widget: a key with the text and modifiers it comes with (AltGr: the group-switch
// modifier; a character outside the basic plane: a pair of surrogates), an input method's
// commit to the object with the focus, and a composed character (a dead key and a letter, the
// compose key and two characters) as Qt's compose input context delivers it: one commit to the
// object with the focus when that object takes input methods, else the keys one by one, as the
// context leaves them (a dead key or the compose key without text). The object with the focus is
// the focus window's; where the platform makes an open popup that window, it is the widget with
// the focus in the popup (Al::Widget).

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QList>
#include <QPair>
#include <QTest>
#include <QTestEventList>

namespace TastiDellaPiattaforma {

enum class Al { Oggetto, Widget };

inline QObject *fuoco(Al al)
{
    return al == Al::Widget ? static_cast<QObject *>(QApplication::focusWidget()) : QApplication::focusObject();
}

// Whether the object with the focus takes an input method: the compose context and the input
// methods ask it before composing.
inline bool prendeIlMetodoDiInput(Al al)
{
    QObject *destinatario = fuoco(al);
    if (!destinatario)
        return false;
    QInputMethodQueryEvent domanda(Qt::ImEnabled);
    QCoreApplication::sendEvent(destinatario, &domanda);
    return domanda.value(Qt::ImEnabled).toBool();
}

// An input method commits only to an object that takes input methods.
inline void commitAlFuoco(const QString &testo, Al al)
{
    if (!prendeIlMetodoDiInput(al))
        return;
    QInputMethodEvent commit;
    commit.setCommitString(testo);
    QCoreApplication::sendEvent(fuoco(al), &commit);
}

// Keys pressed and released one after the other; composto, when given, is what the compose
// context makes of them for an object that takes input methods.
class Tasti : public QTestEvent
{
public:
    using Tasto = QPair<Qt::Key, QString>;

    Tasti(QList<Tasto> tasti, Qt::KeyboardModifiers modificatori, QString composto = {}, Al al = Al::Oggetto)
        : m_tasti(std::move(tasti)), m_modificatori(modificatori), m_composto(std::move(composto)), m_al(al)
    {
    }
    void simulate(QWidget *w) override
    {
        if (!m_composto.isEmpty() && prendeIlMetodoDiInput(m_al)) {
            commitAlFuoco(m_composto, m_al);
            return;
        }
        for (const Tasto &tasto : m_tasti)
            QTest::sendKeyEvent(QTest::Click, w, tasto.first, tasto.second, m_modificatori);
    }
    QTestEvent *clone() const override { return new Tasti(*this); }

private:
    QList<Tasto> m_tasti;
    Qt::KeyboardModifiers m_modificatori;
    QString m_composto;
    Al m_al;
};

class Commit : public QTestEvent
{
public:
    Commit(QString testo, Al al) : m_testo(std::move(testo)), m_al(al) {}
    void simulate(QWidget *) override { commitAlFuoco(m_testo, m_al); }
    QTestEvent *clone() const override { return new Commit(*this); }

private:
    QString m_testo;
    Al m_al;
};

inline QTestEventList uno(QTestEvent *evento)
{
    QTestEventList eventi;
    eventi.append(evento);
    return eventi;
}

// A character typed with AltGr (key: its key, as X11 names it).
inline QTestEventList conAltGr(Qt::Key tasto, const QString &testo)
{
    return uno(new Tasti({{tasto, testo}}, Qt::GroupSwitchModifier));
}

// A key giving a text no single Latin-1 key gives (a pair of surrogates, a format character).
inline QTestEventList carattere(const QString &testo)
{
    return uno(new Tasti({{Qt::Key_unknown, testo}}, Qt::NoModifier));
}

inline QTestEventList commit(const QString &testo, Al al = Al::Oggetto)
{
    return uno(new Commit(testo, al));
}

// A dead key (e.g. Qt::Key_Dead_Grave) and a letter, composed into composto.
inline QTestEventList tastoMorto(Qt::Key morto, Qt::Key lettera, const QString &testo, const QString &composto,
                                 Al al = Al::Oggetto)
{
    return uno(new Tasti({{morto, QString()}, {lettera, testo}}, Qt::NoModifier, composto, al));
}

// The compose key (Multi_key) and two characters, composed into composto.
inline QTestEventList tastoCompose(Tasti::Tasto primo, Tasti::Tasto secondo, const QString &composto, Al al = Al::Oggetto)
{
    return uno(new Tasti({{Qt::Key_Multi_key, QString()}, primo, secondo}, Qt::NoModifier, composto, al));
}

} // namespace TastiDellaPiattaforma
