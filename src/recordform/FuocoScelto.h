#pragma once

#include <QObject>

class QAbstractButton;

// Keeps a switch that stores at once from the blank of a focus the user did not give it.
// A window hands its focus on by itself (when it opens, when the control that had it is
// disabled) to the first control that takes it; a name typed then, meant for a box,
// would flip the switch with its first blank. The blank acts on the switch only once
// the user has put the focus on it, by Tab, Backtab or a click; until then it goes on to
// the window as any key the switch does not take. Leaving for another window or a menu
// and coming back keeps the user's choice; any other move of the focus ends it.
class FuocoScelto : public QObject
{
public:
    explicit FuocoScelto(QAbstractButton *interruttore);

    // The user put the focus on the switch.
    bool scelto() const { return m_scelto; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_scelto = false;
};
