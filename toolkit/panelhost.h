// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "placement.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace toolkit {

// A window's central area: its play area, which keeps its size and is never covered, and a panel
// that shows beside or below it (ArrangePanel) inside the same window, from the panel's own size
// hints. Showing the panel grows the window to hold it on its screen's free area; hiding it gives
// the window back the size and place it had before. Where the room is smaller than the panel
// needs, the panel scrolls, never the play area. Showing the panel leaves the keyboard focus where
// it is; a panel that hides with the focus gives it back to the control the player came from.
class PanelHost : public QWidget {
    Q_OBJECT

public:
    explicit PanelHost(QWidget *play, QWidget *parent = nullptr);

    QWidget *playArea() const { return play; }
    // Taken once; hidden until showPanel(). Hiding the panel (its close(), say) hides it here.
    void setPanel(QWidget *panel);
    // Shows the panel and grows the window for it; shown already, nothing changes.
    void showPanel();
    void hidePanel();
    bool panelShown() const;
    // The play area's controls moved or grew: laid out again, the window arranged again for the
    // panel while it shows.
    void playAreaChanged();
    PanelSide side() const { return shownSide; }
    // The play area's size: as far right and down as its controls reach, with the margin they
    // keep at the left and top at the far sides too.
    QSize playSize() const;
    // The area the window's frame may take: the screen's free area. Where the platform does not
    // tell the desktop's bars (Wayland), room for one is kept.
    QRect freeArea() const;

    // No minimum: the window may be made smaller than its parts, as without the panel; the play
    // area keeps its size and place all the same.
    QSize sizeHint() const override;

    // The room kept for the desktop's bars where the platform does not tell them.
    static constexpr int UntoldBars = 48;

signals:
    // After showPanel() and hidePanel() changed whether the panel shows.
    void panelShownChanged(bool shown);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // Arranged again for the window's new screen.
    void screenChanged();

private:
    void arrange();
    void layOut();
    // The window resized to `size`, and again if the compositor answers with the size before.
    void askSize(QSize size);
    void focusMoved(QWidget *from, QWidget *to);
    // The least height a scrolled panel is given.
    int least() const;

    QWidget *play;
    QPointer<QWidget> panel;
    QScrollArea *scroll = nullptr;
    PanelSide shownSide = PanelSide::Below;
    QRect before;       // the window's place and size before the panel showed
    QSize arrangedPlay; // the play area's size when the panel was arranged
    QSize asked;        // the window's size asked last, with the panel or without
    QSize crossed;      // its size before that
    QElapsedTimer askedAt;
    int reasserted = 0;         // times it was asked again
    QPointer<QWidget> cameFrom; // where the focus was before it went into the panel
    bool focusHidden = false;   // the panel hid while it had the focus
};

} // namespace toolkit
