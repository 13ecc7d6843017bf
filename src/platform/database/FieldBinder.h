#pragma once

#include "platform/AppError.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QComboBox;
class QWidget;
class Recordset;

// Ties widgets to fields of a recordset as bound controls did: each box shows its
// field of the current row; what the user types becomes the field's pending value
// when the row is written (update()) or left (any move), and a text the field's type
// cannot hold stops that write or move with an error, leaving the text in the box.
//
// Widgets: QLineEdit, QTextEdit, QPlainTextEdit, QCheckBox, an editable QComboBox
// (its text) and QLabel (shown only). Values appear in the Italian form of
// FieldFormat. A QLineEdit bound to a text field gets the field's defined size as its
// length limit, one bound to a date 10. The multi-line boxes (QTextEdit, QPlainTextEdit)
// show the field's CR LF line ends as their own line breaks and store their lines ended by
// CR LF again.
class FieldBinder : public QObject
{
    Q_OBJECT

public:
    explicit FieldBinder(Recordset *recordset, QObject *parent = nullptr);
    ~FieldBinder() override;

    // False (and *error) when the field is not in the recordset or the widget is of
    // a kind the binder does not know.
    bool bind(QWidget *widget, const QString &fieldName, AppError *error = nullptr);
    // A data combo: the combo lists listField of the rows of list and stores boundField
    // of the row the user chooses in fieldName; a value that no row of list holds shows
    // no choice. The combo's model is made here and belongs to the combo.
    bool bindList(QComboBox *combo, const QString &fieldName, Recordset *list, const QString &listField,
                  const QString &boundField, AppError *error = nullptr);
    void unbind(QWidget *widget);

    // Shows the current row's values again; typed text not yet stored is dropped.
    void refresh();
    // Shows one box's field again: what was typed in it is dropped, the other boxes keep theirs.
    void revert(QWidget *widget);
    // Stores what the user typed as pending values of the current row.
    bool commit(AppError *error = nullptr);
    // Stores what the user typed and writes the row (Update).
    bool save(AppError *error = nullptr);

    // Whether a box holds typed text not yet stored in the recordset.
    bool isModified() const;

    // A text box holding what the user typed, not yet stored.
    struct TypedEdit
    {
        QWidget *widget = nullptr;
        QString fieldName;
        QString text;
    };
    // The text boxes (not the check boxes) holding typed text not yet stored, in the order
    // they were bound.
    QVector<TypedEdit> typedEdits() const;

    Recordset *recordset() const { return m_recordset; }

signals:
    // The first edit of a box since the row was shown.
    void edited();
    // Writing the row failed when leaving it: the move did not happen.
    void storeFailed(const AppError &error);

private:
    struct Binding
    {
        QPointer<QWidget> widget;
        QString fieldName;
        int column = -1;
        bool modified = false;
        QPointer<Recordset> list; // a data combo's rows
        int boundColumn = -1;     // the column of list stored in the field
    };
    void show(Binding &binding);
    QString widgetText(const QWidget *widget) const;
    void markModified(QWidget *widget);
    bool flush(AppError *error);

    QPointer<Recordset> m_recordset;
    QVector<Binding> m_bindings;
    bool m_showing = false;
};
