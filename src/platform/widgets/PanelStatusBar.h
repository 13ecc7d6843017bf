#pragma once

#include <QStatusBar>
#include <QVector>

class QLabel;

// A status bar made of panels, numbered from 1 as the windows number them. Each panel has
// its text, tooltip, shown and enabled state; a click on a shown, enabled panel emits
// panelClicked with its number. Panels are named "Panels(n)" for tests and readers.
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit PanelStatusBar(QWidget *parent = nullptr);

    // Appends a panel and returns its number. A stretch above 0 lets the panel take
    // the room the others leave.
    int addPanel(const QString &text, int stretch = 0, const QString &toolTip = QString());
    int panelCount() const;

    // Every accessor ignores a panel number out of range (getters give an empty or false value).
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    QString panelToolTip(int panel) const;
    void setPanelToolTip(int panel, const QString &toolTip);
    bool isPanelShown(int panel) const;
    void setPanelShown(int panel, bool shown);
    bool isPanelEnabled(int panel) const;
    void setPanelEnabled(int panel, bool enabled);

    QLabel *panelWidget(int panel) const;

signals:
    void panelClicked(int panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVector<QLabel *> m_panels;
};
