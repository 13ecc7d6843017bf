#pragma once

#include <QHash>

class QKeyEvent;

// Which keys from the keyboard reach a box: a key first pressed while the box takes keys reaches
// it, with its repeats and its release; a key first pressed while it takes none (before it
// showed, or in its first moment) reaches nothing until it is really let go. A key held down
// repeats in two ways: as presses flagged as repeats, or, from the X server under load, as a
// release and a press of the key with one time stamp that Qt flags only when it finds both
// queued. So a key is told by the physical key and the time its events come with, not by Qt's
// repeat flag alone.
class HeldKeys
{
public:
    // Whether a press reaches the box; takesKeys: whether the box takes a key first pressed now.
    bool press(const QKeyEvent &press, bool takesKeys);
    // Whether a release reaches the box.
    bool release(const QKeyEvent &release);
    // Whether a press (or the shortcut check before it) repeats a key held from before the box
    // took keys. Nothing changes.
    bool repeatsHeldKey(const QKeyEvent &press) const;
    // The keyboard went to another window: a key may be let go there unseen. Every key is then
    // as if never met, so that its next press is a new one (a repeat is still told as such).
    void forget();
    // The box was answered: every key still down is held from before whatever takes keys next,
    // its repeats reaching nothing till it is let go.
    void heldFromNowOn();
    // Whether a key met here is still down and takes nothing.
    bool anyHeld() const;

private:
    struct Key
    {
        bool taken = false;     // first pressed while the box took keys
        bool down = true;       // else let go at releasedAt, unless a press follows at once
        quint64 releasedAt = 0;
    };

    QHash<quint64, Key> m_keys;
};
