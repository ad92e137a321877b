// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <cstdint>
#include <functional>

namespace toolkit {

// An application that shows every character typed into one window to a preview handler, exactly
// once and before the focused control gets it; the event then goes on unchanged.
// Key presses with Ctrl, Alt or Meta are commands, not characters; input-method commits (dead keys,
// compose) count as typed. A held key is typed once: the platform's auto-repeats are not previewed.
// Only what is typed into the window itself counts, or into a window that shares its preview (one
// without text input of its own, such as a window of figures beside it): nothing while a popup menu
// is open (a menu hands the keys it does not use to its menu bar, inside the window) or another of
// the program's windows is active (a message box).
// The handler also gets when the character was typed, on the monotonic clock (KeyPressTimeNs).
class PreviewApplication : public QApplication {
    Q_OBJECT

public:
    using Preview = std::function<void(const QString &text, std::int64_t typedAtNs)>;

    PreviewApplication(int &argc, char **argv);

    void setKeyPreview(QWidget *window, Preview preview);
    // What is typed into `companion` goes to the preview of the window, as if typed there; for as
    // long as the companion lives.
    void shareKeyPreview(QWidget *companion);

    bool notify(QObject *receiver, QEvent *event) override;

    // The preview of the window, when the running application is a PreviewApplication.
    static void installKeyPreview(QWidget *window, Preview preview);
    // The same for shareKeyPreview.
    static void installSharedKeyPreview(QWidget *companion);

private:
    bool previewed(const QObject *receiver) const;

    QPointer<QWidget> previewWindow;
    QList<QPointer<QWidget>> companions;
    Preview previewHandler;
};

} // namespace toolkit
