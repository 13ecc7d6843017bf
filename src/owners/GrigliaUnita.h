#pragma once

#include <QTableView>

#include <functional>

// The owners window's grid MyGriglia. A double click anywhere on it is the window's (it
// hides the grid) and starts no cell edit. While the window browses, the navigation keys
// have already moved the window's record, which the grid follows: the grid does not move
// a second time.
class GrigliaUnita : public QTableView
{
    Q_OBJECT

public:
    explicit GrigliaUnita(QWidget *parent = nullptr);

    // Whether the window moves its record on the navigation keys now.
    void impostaTastiDellaFinestra(std::function<bool()> finestra) { m_tastiDellaFinestra = std::move(finestra); }

signals:
    void doppioClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<bool()> m_tastiDellaFinestra;
};
