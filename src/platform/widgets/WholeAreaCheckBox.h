#pragma once

#include <QCheckBox>

// A check box that answers a click anywhere on its own area, as the user expects of one drawn
// as a coloured box wider than its square and caption: pressed and released inside the box, it
// toggles exactly as a click on the square does. A plain QCheckBox answers only on the square
// and the caption.
class WholeAreaCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit WholeAreaCheckBox(const QString &text, QWidget *parent = nullptr);

protected:
    bool hitButton(const QPoint &pos) const override;
};
