/*
 * Keeps a multi-line box within its limit by checking each typed key and each paste against the
 * room left, measured with TestoMultiriga's stored length.
 */
#include "CasellaMultiriga.h"

#include "TestoMultiriga.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

CasellaMultiriga::CasellaMultiriga(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab leaves the box instead of inserting a tab character.
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CasellaMultiriga::setMaxLength(int lunghezza)
{
    // As a line box: the limit holds for what is typed from now on.
    m_lunghezzaMassima = qMax(0, lunghezza);
}

void CasellaMultiriga::setText(const QString &testo)
{
    setPlainText(TestoMultiriga::perCasella(testo));
}

int CasellaMultiriga::spazioLibero() const
{
    // The selection's paragraph separators become newlines so its breaks are counted as the stored
    // text counts them. The selection is added back because what is typed replaces it: limit 10,
    // stored text 8, selection 3, room 5.
    const QString selezione = textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return m_lunghezzaMassima - TestoMultiriga::lunghezzaArchiviata(toPlainText())
           + TestoMultiriga::lunghezzaArchiviata(selezione);
}

void CasellaMultiriga::keyPressEvent(QKeyEvent *event)
{
    const bool invio = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString inserito = invio ? QStringLiteral("\n") : event->text();
    // Enter counts as a newline; non-printable keys and Ctrl or Alt combinations are never
    // checked, so shortcuts keep working.
    const bool scrittura = invio || (!inserito.isEmpty() && inserito.at(0).isPrint()
                                     && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (scrittura && !isReadOnly() && TestoMultiriga::lunghezzaArchiviata(inserito) > spazioLibero()) {
        event->accept(); // the box is full: the key is refused
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CasellaMultiriga::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    // What is pasted takes only the room left.
    const QString testo = TestoMultiriga::perCasella(source->text());
    // The room can be negative when the limit was lowered below the text already there, since
    // setMaxLength trims nothing, so it is clamped to zero.
    const QString entra = TestoMultiriga::entroIlLimite(testo, qMax(0, spazioLibero()));
    insertPlainText(entra);
    if (entra.size() < testo.size())
        emit testoTagliato();
}
