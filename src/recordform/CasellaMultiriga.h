#pragma once

#include <QPlainTextEdit>

// A data box of several lines, with a vertical scroll bar, that a record window binds to
// a text field kept with CR LF line ends. Like a line box it has a maximum length, here
// counted as the field counts it (every line break two characters): what would pass it
// cannot be typed or pasted. Tab moves on to the next control.
class CasellaMultiriga : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CasellaMultiriga(QWidget *parent = nullptr);

    int maxLength() const { return m_lunghezzaMassima; }
    void setMaxLength(int lunghezza);
    QString text() const { return toPlainText(); }
    void setText(const QString &testo);

signals:
    // What was pasted or dropped did not fit whole: only the room left was taken.
    void testoTagliato();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The room left for what is typed or pasted over the selection.
    int spazioLibero() const;

    int m_lunghezzaMassima = 32767;
};
