// SPDX-License-Identifier: GPL-3.0-or-later
#include "previewapplication.h"

#include "keytime.h"
#include "monotonicclock.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace toolkit {

PreviewApplication::PreviewApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void PreviewApplication::setKeyPreview(QWidget *window, Preview preview)
{
    previewWindow = window;
    previewHandler = std::move(preview);
}

void PreviewApplication::shareKeyPreview(QWidget *companion)
{
    companions.removeAll(nullptr);
    if (!companions.contains(companion))
        companions.append(companion);
}

void PreviewApplication::installSharedKeyPreview(QWidget *companion)
{
    if (auto *app = qobject_cast<PreviewApplication *>(QCoreApplication::instance()))
        app->shareKeyPreview(companion);
}

void PreviewApplication::installKeyPreview(QWidget *window, Preview preview)
{
    if (auto *app = qobject_cast<PreviewApplication *>(QCoreApplication::instance()))
        app->setKeyPreview(window, std::move(preview));
}

namespace {
QString typedText(const QEvent *event)
{
    if (event->type() == QEvent::InputMethod)
        return static_cast<const QInputMethodEvent *>(event)->commitString();
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->isAutoRepeat() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    return key->text();
}

} // namespace

// The keyboard is the window's own or a companion's: no popup open, and no other window of the
// program active.
bool PreviewApplication::previewed(const QObject *receiver) const
{
    const auto ours = [this](const QWidget *window) {
        return window == previewWindow || companions.contains(const_cast<QWidget *>(window));
    };
    if (!receiver->isWidgetType() || !ours(static_cast<const QWidget *>(receiver)->window()))
        return false;
    if (QApplication::activePopupWidget())
        return false;
    const QWidget *active = QApplication::activeWindow();
    return !active || ours(active);
}

bool PreviewApplication::notify(QObject *receiver, QEvent *event)
{
    // A key press reaches the QWindow first and then the focus widget, and propagates to parents
    // inside QApplication::notify: taking it only where a widget receives it sees it once.
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::InputMethod) && previewWindow && previewHandler &&
        previewed(receiver)) {
        const QString text = typedText(event);
        if (!text.isEmpty())
            previewHandler(text, KeyPressTimeNs(event, timing::MonotonicNs()));
    }
    return QApplication::notify(receiver, event);
}

} // namespace toolkit
