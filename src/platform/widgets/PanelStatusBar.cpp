/*
 * Keeps panels as labels owned by the bar, stored in m_panels in the order they were added, so
 * that panel number n is m_panels[n - 1]. Every accessor goes through panelWidget(), which gives
 * null for a number outside 1..panelCount(): setters then do nothing and getters give an empty
 * text or false. The bar filters each label's events itself and turns a left-button release on an
 * enabled label into panelClicked with its number.
 */
#include "PanelStatusBar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

PanelStatusBar::PanelStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

int PanelStatusBar::addPanel(const QString &text, int stretch, const QString &toolTip)
{
    auto *panel = new QLabel(text, this);
    // Taken before the append, so the first panel gets 1 and the third gets 3.
    const int number = m_panels.size() + 1;
    panel->setObjectName(QStringLiteral("Panels(%1)").arg(number));
    panel->setTextFormat(Qt::PlainText);
    panel->setToolTip(toolTip);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setMargin(1);
    panel->installEventFilter(this);
    m_panels.append(panel);
    addWidget(panel, stretch);
    return number;
}

int PanelStatusBar::panelCount() const
{
    return m_panels.size();
}

QLabel *PanelStatusBar::panelWidget(int panel) const
{
    return panel >= 1 && panel <= m_panels.size() ? m_panels.at(panel - 1) : nullptr;
}

QString PanelStatusBar::panelText(int panel) const
{
    const QLabel *label = panelWidget(panel);
    return label ? label->text() : QString();
}

void PanelStatusBar::setPanelText(int panel, const QString &text)
{
    if (QLabel *label = panelWidget(panel))
        label->setText(text);
}

QString PanelStatusBar::panelToolTip(int panel) const
{
    const QLabel *label = panelWidget(panel);
    return label ? label->toolTip() : QString();
}

void PanelStatusBar::setPanelToolTip(int panel, const QString &toolTip)
{
    if (QLabel *label = panelWidget(panel))
        label->setToolTip(toolTip);
}

bool PanelStatusBar::isPanelShown(int panel) const
{
    // The panel's own state, whether or not the bar itself is on screen yet.
    const QLabel *label = panelWidget(panel);
    // isHidden() follows only the label's own setVisible(), while isVisible() would be false for
    // every panel until the bar is on screen.
    return label && !label->isHidden();
}

void PanelStatusBar::setPanelShown(int panel, bool shown)
{
    if (QLabel *label = panelWidget(panel))
        label->setVisible(shown);
}

bool PanelStatusBar::isPanelEnabled(int panel) const
{
    const QLabel *label = panelWidget(panel);
    // WA_ForceDisabled is set only by the label's own setEnabled(false), so a panel still counts
    // enabled while the whole bar is disabled.
    return label && !label->testAttribute(Qt::WA_ForceDisabled);
}

void PanelStatusBar::setPanelEnabled(int panel, bool enabled)
{
    if (QLabel *label = panelWidget(panel))
        label->setEnabled(enabled);
}

bool PanelStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *label = qobject_cast<QLabel *>(watched);
        // A watched object that is not a label casts to null, which indexOf does not find, so the
        // label is never dereferenced.
        const int index = m_panels.indexOf(label);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Filters see events before the widget drops them for being disabled: test it here.
        if (index >= 0 && label->isEnabled() && mouse->button() == Qt::LeftButton
            && label->rect().contains(mouse->position().toPoint())) {
            // The 0-based index becomes the panel number, and the release is consumed.
            emit panelClicked(index + 1);
            return true;
        }
    }
    return QStatusBar::eventFilter(watched, event);
}
