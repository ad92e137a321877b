// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblefield.h"

#include "textfit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {
// Gives chosen line edits an accessible interface whose editability follows their read-only flag.
// UseAccessibleField installs FieldFactory and sets this property on the edit; when Qt asks for
// the interface of an object, the factory answers with an AccessibleField for a marked QLineEdit
// and with null for anything else. AccessibleField keeps no text, caret or selection itself:
// queries read the edit at that moment and changes go straight to it. The mark has to be set
// before the first request, because Qt caches the interface of an object.
constexpr const char *Marked = "zeltoAccessibleField";

class AccessibleField : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit AccessibleField(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The cast holds because the constructor accepts nothing but a QLineEdit.
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    // Asked anew each time, so a change of the read-only flag counts from the next call on.
    bool fixed() const { return edit()->isReadOnly(); }

    QString text(QAccessible::Text t) const override
    {
        // With any echo mode but Normal the value is empty, so a hidden entry is not read out. The
        // range overload of text and characterCount go through here and give an empty string and 0
        // as well.
        if (t == QAccessible::Value)
            return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        // Name, description and the like go to the base class; a new value for a read-only edit is
        // dropped silently.
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
        else if (!fixed())
            edit()->setText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Both flags come from fixed(), so they are always opposites, whatever the base class
        // reported.
        state.readOnly = fixed();
        state.editable = !fixed();
        state.selectableText = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Each base class has its own address inside the object, so the pointer must be cast to
        // the requested interface before it becomes a void pointer.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        // While the edit is read-only the request falls through to the base class instead of
        // offering this object's editing interface.
        if (type == QAccessible::EditableTextInterface && !fixed())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text, as a screen reader walks and selects it.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has one selection at most, so any other index, like an empty selection,
        // yields 0 and 0.
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // Replaces the present selection, since the edit cannot hold a second one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // The interface gives an end offset, QLineEdit wants a length: 2 to 5 becomes start 2,
        // length 3.
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 1 to 3 of "abcd" gives "bc".
        return text(QAccessible::Value).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(text(QAccessible::Value).size()); }
    QRect characterRect(int offset) const override
    {
        // Where the edit draws it when its start is on show: the caret's place at the offset.
        const QString shown = edit()->displayText();
        const QFontMetrics metrics(edit()->font());
        const QRect area = toolkit::TextArea(edit());
        const int width = metrics.horizontalAdvance(shown);
        // Right-aligned text starts its own width before the right edge: with the edge at 199 and
        // a width of 60, at 139.
        const int left = edit()->alignment() & Qt::AlignRight ? area.right() - width : area.left();
        // The text before the offset gives the left side and the one character there the width. At
        // the end of the text that character is missing, so the rectangle has no width.
        const QRect glyph(left + metrics.horizontalAdvance(shown.left(offset)), area.top(),
                          metrics.horizontalAdvance(shown.mid(offset, 1)), area.height());
        // Clients expect screen coordinates. Moving the corner is enough, as the size stays the
        // same.
        return QRect(edit()->mapToGlobal(glyph.topLeft()), glyph.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // The edit scrolls to keep its cursor in view, so moving the cursor brings the start on show;
    // the end index is not used.
    void scrollToSubstring(int startIndex, int) override { edit()->setCursorPosition(startIndex); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        // No formatting is reported, and the whole text counts as a single run.
        return {};
    }

    // Edited by an assistive tool, while the player may edit it.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    // An insertion is the replacement of an empty range, so it shares the read-only check and the
    // update in replaceText.
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // Checked again here because a client may still hold the editing interface from a time
        // when the edit was not read-only.
        if (fixed())
            return;
        QString changed = edit()->text();
        // Replacing 1 to 3 of "abcd" with "X" gives "aXd".
        changed.replace(startOffset, endOffset - startOffset, text);
        edit()->setText(changed);
    }
};

QAccessibleInterface *FieldFactory(const QString &, QObject *object)
{
    // The cast gives null for other objects, and an edit without the property reads as false. A
    // null result lets Qt go on to its other factories.
    auto *edit = qobject_cast<QLineEdit *>(object);
    return edit && edit->property(Marked).toBool() ? new AccessibleField(edit) : nullptr;
}
} // namespace

void UseAccessibleField(QLineEdit *edit)
{
    // The initialiser of a static runs once, so later calls only set the mark.
    static const bool installed = [] {
        QAccessible::installFactory(FieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
    edit->setProperty(Marked, true);
}

void ChangeAccessibleName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name); // tells the clients: QAccessible::NameChanged
}
