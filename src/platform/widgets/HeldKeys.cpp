#include "HeldKeys.h"

#include <QKeyEvent>

namespace {

// The X server stamps both halves of a repeat with one time; no hand lets a key go and presses it
// again within this.
constexpr quint64 RepeatGapMs = 20;

// The physical key: its scan code tells it whatever the modifiers make it type. A key that comes
// without one is told by its code.
quint64 physicalKey(const QKeyEvent &key)
{
    if (key.nativeScanCode() != 0)
        return (quint64(1) << 32) | key.nativeScanCode();
    return quint64(uint(key.key()));
}

} // namespace

bool HeldKeys::repeatsHeldKey(const QKeyEvent &press) const
{
    const auto key = m_keys.constFind(physicalKey(press));
    if (key == m_keys.cend())
        // Repeating already: held down from before the box showed.
        return press.isAutoRepeat();
    if (key->taken)
        return false;
    // Let go: a press of it at once is the second half of a repeat.
    return key->down || press.isAutoRepeat() || press.timestamp() - key->releasedAt <= RepeatGapMs;
}

bool HeldKeys::press(const QKeyEvent &press, bool takesKeys)
{
    const quint64 code = physicalKey(press);
    if (repeatsHeldKey(press)) {
        m_keys[code] = Key{};
        return false;
    }
    const auto key = m_keys.constFind(code);
    if (key != m_keys.cend() && key->taken)
        return true;
    m_keys[code] = Key{.taken = takesKeys};
    return takesKeys;
}

bool HeldKeys::release(const QKeyEvent &release)
{
    const quint64 code = physicalKey(release);
    auto key = m_keys.find(code);
    if (key == m_keys.end()) {
        // A key held down from before the box showed, met first as it is let go: the press that
        // may follow at once is one more of its repeats.
        m_keys.insert(code, Key{.down = release.isAutoRepeat(), .releasedAt = release.timestamp()});
        return false;
    }
    if (key->taken) {
        if (!release.isAutoRepeat())
            m_keys.erase(key);
        return true;
    }
    if (!release.isAutoRepeat()) {
        key->down = false;
        key->releasedAt = release.timestamp();
    }
    return false;
}

void HeldKeys::forget()
{
    m_keys.clear();
}

void HeldKeys::heldFromNowOn()
{
    for (Key &key : m_keys)
        key.taken = false;
}

bool HeldKeys::anyHeld() const
{
    for (const Key &key : m_keys)
        if (!key.taken && key.down)
            return true;
    return false;
}
