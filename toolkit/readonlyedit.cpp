// SPDX-License-Identifier: GPL-3.0-or-later
#include "readonlyedit.h"

#include <QEvent>
#include <QLineEdit>

namespace toolkit {

namespace {
// Reads the edit's state at each event, so later switches of read-only need no further call.
class ReadOnlyGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod && static_cast<QLineEdit *>(watched)->isReadOnly()) {
            event->ignore();
            // True keeps the event from reaching the edit.
            return true;
        }
        return false;
    }
};
} // namespace

void RefuseInputMethodWhileReadOnly(QLineEdit *edit)
{
    // As its parent, the edit deletes the guard.
    edit->installEventFilter(new ReadOnlyGuard(edit));
}

} // namespace toolkit
