/*
 * Keeps editing widgets in step with the current row of a Recordset. bind() and bindList() record
 * one Binding per widget and show the field's value at once. User edits mark the binding modified,
 * and edited() fires on the first one; the m_showing flag stops change signals raised during
 * display from counting as edits. The recordset calls flush() as a registered flush step, which
 * converts each modified widget's text through FieldFormat and stores it with setValue. A
 * currentChanged signal shows every binding again and drops unsaved edits.
 */
#include "FieldBinder.h"

#include "FieldFormat.h"
#include "Recordset.h"
#include "RecordsetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Multi-line editors show the stored CR LF line ends as line breaks and store their line
// breaks as CR LF again.
const QString CrLf = QStringLiteral("\r\n");
const QString Lf = QStringLiteral("\n");

} // namespace

FieldBinder::FieldBinder(Recordset *recordset, QObject *parent)
    : QObject(parent), m_recordset(recordset)
{
    // A new current row replaces every widget's text, unsaved edits included, because refresh()
    // clears each modified flag.
    connect(recordset, &Recordset::currentChanged, this, &FieldBinder::refresh);
    connect(recordset, &Recordset::storeFailed, this, &FieldBinder::storeFailed);
    // A value changed in code reaches only unmodified widgets of that column, so typing in
    // progress is not overwritten.
    connect(recordset, &Recordset::valueChanged, this, [this](int column) {
        for (Binding &b : m_bindings)
            if (b.column == column && !b.modified)
                show(b);
    });
    // Registered under this object so the destructor can remove it; until then the recordset may
    // call flush() to pull pending widget text into its fields.
    recordset->addFlushStep(this, [this](AppError *error) { return flush(error); });
}

FieldBinder::~FieldBinder()
{
    if (m_recordset)
        m_recordset->removeFlushSteps(this);
}

bool FieldBinder::bind(QWidget *widget, const QString &fieldName, AppError *error)
{
    const int column = m_recordset->fieldIndex(fieldName);
    // An unknown field fails before any signal is connected, so the widget is left untouched.
    if (column < 0) {
        setError(error, {ErrorNumber::UnknownField, QStringLiteral("Il campo %1 non è nel recordset.").arg(fieldName)});
        return false;
    }
    const RecordsetField &field = m_recordset->field(column);
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        // Limits typing to the field's defined size; a text field without a positive size gets no
        // limit.
        if (field.type == FieldType::Text && field.size > 0)
            line->setMaxLength(field.size);
        else if (field.type == FieldType::Date)
            line->setMaxLength(10);
        // textEdited fires only on the user's typing, so setText() in show() never counts as an
        // edit here.
        connect(line, &QLineEdit::textEdited, this, [this, line] { markModified(line); });
    } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        // textChanged also fires on setPlainText(), which is why show() raises m_showing around
        // it.
        connect(text, &QTextEdit::textChanged, this, [this, text] { markModified(text); });
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        connect(plain, &QPlainTextEdit::textChanged, this, [this, plain] { markModified(plain); });
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        connect(check, &QCheckBox::toggled, this, [this, check] { markModified(check); });
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        connect(combo, &QComboBox::currentTextChanged, this, [this, combo] { markModified(combo); });
    } else if (!qobject_cast<QLabel *>(widget)) {
        setError(error, {ErrorNumber::InvalidArgument,
                         QStringLiteral("Il controllo %1 non si può legare a un campo.").arg(widget ? widget->objectName() : QString())});
        return false;
    }
    m_bindings.append({widget, field.name, column, false});
    show(m_bindings.last());
    return true;
}

bool FieldBinder::bindList(QComboBox *combo, const QString &fieldName, Recordset *list, const QString &listField,
                           const QString &boundField, AppError *error)
{
    const int column = m_recordset->fieldIndex(fieldName);
    // A null list gives -1 for both columns, so it fails with the same UnknownField error as a
    // missing field.
    const int listColumn = list ? list->fieldIndex(listField) : -1;
    const int boundColumn = list ? list->fieldIndex(boundField) : -1;
    if (column < 0 || listColumn < 0 || boundColumn < 0 || !combo) {
        setError(error, {ErrorNumber::UnknownField,
                         QStringLiteral("Il campo %1 o la lista (%2, %3) non sono nei recordset.").arg(fieldName, listField, boundField)});
        return false;
    }
    m_showing = true;
    // The model is parented to the combo and is deleted with it.
    combo->setModel(new RecordsetModel(list, combo));
    combo->setModelColumn(listColumn);
    m_showing = false;
    // Only the user's choice is an edit: a list read again is not.
    connect(combo, &QComboBox::activated, this, [this, combo] { markModified(combo); });
    // When the list is read again, an unmodified combo is matched against the new rows; a pending
    // choice is kept.
    connect(list, &Recordset::viewReset, this, [this, combo] {
        for (Binding &b : m_bindings)
            if (b.widget == combo && !b.modified)
                show(b);
    });
    Binding binding{combo, m_recordset->field(column).name, column, false};
    binding.list = list;
    // A non-negative boundColumn makes show() and flush() treat the combo's row as the bound
    // column's value rather than its text.
    binding.boundColumn = boundColumn;
    m_bindings.append(binding);
    show(m_bindings.last());
    return true;
}

void FieldBinder::unbind(QWidget *widget)
{
    // Walks backwards so removeAt() does not skip the entry after a removed one.
    for (int i = int(m_bindings.size()) - 1; i >= 0; --i) {
        if (m_bindings.at(i).widget == widget) {
            if (widget)
                disconnect(widget, nullptr, this, nullptr);
            m_bindings.removeAt(i);
        }
    }
}

void FieldBinder::refresh()
{
    // Discards pending edits: each binding shows the recordset's value again.
    for (Binding &b : m_bindings) {
        b.modified = false;
        show(b);
    }
}

void FieldBinder::revert(QWidget *widget)
{
    for (Binding &b : m_bindings) {
        if (b.widget != widget)
            continue;
        b.modified = false;
        show(b);
    }
}

void FieldBinder::show(Binding &binding)
{
    QWidget *widget = binding.widget;
    if (!widget || !m_recordset)
        return;
    const RecordsetField &field = m_recordset->field(binding.column);
    const QVariant value = m_recordset->value(binding.column);
    QString text = FieldFormat::toText(value, field.type);
    // Raised for the whole display so that signals the widgets emit while being filled do not mark
    // them modified.
    m_showing = true;
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        line->setText(text);
        line->setCursorPosition(0);
    } else if (auto *rich = qobject_cast<QTextEdit *>(widget)) {
        // Refilling a memo lays its whole text out again and drops its cursor and undo:
        // a box that already shows the value keeps them.
        const QString shown = text.replace(CrLf, Lf);
        if (rich->toPlainText() != shown)
            rich->setPlainText(shown);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        const QString shown = text.replace(CrLf, Lf);
        if (plain->toPlainText() != shown)
            plain->setPlainText(shown);
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        // A null value reads as false, so the box shows unchecked.
        check->setChecked(value.toBool());
    } else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && binding.boundColumn >= 0) {
        int row = -1;
        // Picks the first list row whose bound column equals the value; a null value or no match
        // leaves -1, an empty selection.
        if (binding.list && !(value.isNull() || !value.isValid())) {
            const RecordsetField &bound = binding.list->field(binding.boundColumn);
            for (int r = 0; r < binding.list->recordCount() && row < 0; ++r)
                if (Recordset::matches(bound, binding.list->valueAt(r, binding.boundColumn), Recordset::Match::Equals, value))
                    row = r;
        }
        combo->setCurrentIndex(row);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // An editable combo takes the text as typed; a fixed one selects the matching item, or
        // none when findText gives -1.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(text);
    }
    m_showing = false;
}

QString FieldBinder::widgetText(const QWidget *widget) const
{
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->text();
    if (auto *rich = qobject_cast<const QTextEdit *>(widget))
        return rich->toPlainText().replace(Lf, CrLf);
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return plain->toPlainText().replace(Lf, CrLf);
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    // Check boxes and labels give empty text.
    return {};
}

void FieldBinder::markModified(QWidget *widget)
{
    // Signals raised while show() fills a widget are not edits.
    if (m_showing)
        return;
    const bool wasModified = isModified();
    for (Binding &b : m_bindings)
        if (b.widget == widget)
            b.modified = true;
    // edited() fires only on the change from no pending edit to one, not on every keystroke.
    if (!wasModified)
        emit edited();
}

bool FieldBinder::isModified() const
{
    for (const Binding &b : m_bindings)
        if (b.modified && b.widget)
            return true;
    return false;
}

QVector<FieldBinder::TypedEdit> FieldBinder::typedEdits() const
{
    QVector<TypedEdit> edits;
    // Gives each pending edit's text as typed, before conversion; check boxes hold no text and are
    // left out.
    for (const Binding &b : m_bindings)
        if (b.modified && b.widget && !qobject_cast<const QCheckBox *>(b.widget.data()))
            edits.append({b.widget.data(), b.fieldName, widgetText(b.widget)});
    return edits;
}

bool FieldBinder::flush(AppError *error)
{
    if (!m_recordset)
        return true;
    // With no row and no edit in progress, pending edits are thrown away by refresh() and the
    // flush succeeds.
    if (!m_recordset->isEditing() && !m_recordset->hasCurrent()) {
        // No row to take the text (BOF/EOF): there is nothing to store it in.
        refresh();
        return true;
    }
    for (Binding &b : m_bindings) {
        if (!b.modified || !b.widget || qobject_cast<QLabel *>(b.widget.data()))
            continue;
        const RecordsetField &field = m_recordset->field(b.column);
        QVariant value;
        if (auto *check = qobject_cast<QCheckBox *>(b.widget.data())) {
            value = check->isChecked();
        } else if (b.boundColumn >= 0) {
            auto *combo = qobject_cast<QComboBox *>(b.widget.data());
            // With no row chosen, value stays an invalid QVariant.
            if (b.list && combo->currentIndex() >= 0)
                value = b.list->valueAt(combo->currentIndex(), b.boundColumn);
        } else if (!FieldFormat::fromText(widgetText(b.widget), field.type, field.name, &value, error)) {
            return false;
        }
        // setValue is called only on a real change; the validity test also counts a move between
        // an invalid and a valid value as a change, even where the two compare equal.
        if (value != m_recordset->value(b.column) || (value.isValid() != m_recordset->value(b.column).isValid())) {
            if (!m_recordset->setValue(b.column, value, error))
                return false;
        }
        // Cleared only after a successful store, so a failed one leaves the edit pending for the
        // next flush.
        b.modified = false;
    }
    return true;
}

bool FieldBinder::commit(AppError *error)
{
    // Only moves widget text into the recordset's fields; nothing is written to the database here.
    return flush(error);
}

bool FieldBinder::save(AppError *error)
{
    // Does not call flush() itself.
    return m_recordset->update(error);
}
