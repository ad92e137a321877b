// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelhost.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>
#include <cmath>

namespace toolkit {

// Lays out a fixed play area and an optional scrolled panel in one window, and resizes that window
// as the panel comes and goes. showPanel() records the window's geometry and calls arrange(),
// which measures the parts, lets ArrangePanel choose the side, lays out the children and then asks
// for the window size. hidePanel() undoes this from the recorded geometry. Both resize through
// askSize(), whose notes let resizeEvent() repeat a request that was overridden, while
// focusMoved() tracks where the focus should return.
PanelHost::PanelHost(QWidget *play, QWidget *parent) : QWidget(parent), play(play)
{
    play->setParent(this);
    connect(qApp, &QApplication::focusChanged, this, &PanelHost::focusMoved);
}

void PanelHost::setPanel(QWidget *taken)
{
    if (panel || !taken)
        return;
    panel = taken;
    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("panelScroll"));
    scroll->viewport()->setObjectName(QStringLiteral("panelViewport"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(panel);
    scroll->hide();
    panel->installEventFilter(this);
}

// Tests the explicit hidden flags rather than visibility, so the panel counts as shown even while
// the window itself is not on screen.
bool PanelHost::panelShown() const
{
    return scroll && !scroll->isHidden() && !panel->isHidden();
}

QSize PanelHost::playSize() const
{
    QRect reach;
    for (const QWidget *control : play->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow())
            reach |= control->geometry();
    if (reach.isEmpty())
        return play->size();
    // QRect::right() is the last pixel inside, hence the 1. Controls from x = 10 to a right() of
    // 209 give 209 + 1 + 10 = 220.
    return {reach.right() + 1 + std::max(0, reach.left()), reach.bottom() + 1 + std::max(0, reach.top())};
}

QRect PanelHost::freeArea() const
{
    const QScreen *screen = window()->screen();
    if (!screen)
        return {};
    QRect available = screen->availableGeometry() & screen->geometry();
    // An available height equal to the full screen's is read as bars not being told: 1080 becomes
    // 1032.
    if (available.height() >= screen->geometry().height() &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        available.setHeight(available.height() - UntoldBars);
    // At a fractional scale a place in logical pixels lands up to a pixel further in the screen's
    // own: a pixel is kept free at the far edges.
    if (const qreal ratio = screen->devicePixelRatio(); ratio != std::floor(ratio))
        available.adjust(0, 0, -1, -1);
    return available;
}

int PanelHost::least() const
{
    return 6 * fontMetrics().height();
}

QSize PanelHost::sizeHint() const
{
    const QSize area = playSize();
    if (!panelShown())
        return area;
    const QSize wanted = panel->sizeHint();
    return shownSide == PanelSide::Beside
               ? QSize(area.width() + wanted.width(), std::max(area.height(), wanted.height()))
               : QSize(std::max(area.width(), wanted.width()), area.height() + wanted.height());
}

void PanelHost::showPanel()
{
    if (!panel || panelShown())
        return;
    QWidget *frame = window();
    if (QWindow *handle = frame->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &PanelHost::screenChanged, Qt::UniqueConnection);
    // A maximised or full-screen window leaves the record invalid, and hidePanel() then restores
    // no geometry.
    if (!(frame->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        before = QRect(frame->pos(), frame->size());
    // The panel may have been hidden on its own, by its close() for example; showing only the
    // scroll area would not bring it back.
    panel->show();
    scroll->show();
    arrange();
    emit panelShownChanged(true);
}

void PanelHost::hidePanel()
{
    // Also ends the second call that arrives through eventFilter() when the panel is hidden after
    // its scroll area.
    if (!scroll || scroll->isHidden())
        return;
    scroll->hide();
    updateGeometry();
    layOut();
    QWidget *frame = window();
    // Applies the smaller size hint now, so that the resize below does not work against the
    // layout's old limits.
    if (QLayout *layout = frame->layout())
        layout->activate();
    if (before.isValid() && frame != this) {
        // A compositor may have maximised the grown window (mutter does with one nearly as large as
        // the screen): it was not, so it is not again.
        if (frame->windowState() & Qt::WindowMaximized)
            frame->showNormal();
        askSize(before.size());
        frame->move(before.topLeft());
    }
    before = QRect();
    // Focus returns only if focusMoved() saw it leave a hidden panel; the exchange clears the note
    // so that it serves one hiding.
    if (std::exchange(focusHidden, false) && cameFrom && cameFrom->isVisible() && cameFrom->isEnabled())
        cameFrom->setFocus(Qt::OtherFocusReason);
    emit panelShownChanged(false);
}

void PanelHost::playAreaChanged()
{
    updateGeometry();
    if (!panelShown()) {
        layOut();
        return;
    }
    // The window without the panel grows or shrinks with the play area too.
    if (before.isValid())
        before.setSize(before.size() + (playSize() - arrangedPlay));
    arrange();
}

void PanelHost::arrange()
{
    QWidget *frame = window();
    const QSize area = playSize();
    arrangedPlay = area;
    const QSize wanted = panel->sizeHint();
    // Brings this widget's own size up to date, as the difference to the window's size is measured
    // next.
    if (QLayout *layout = frame->layout())
        layout->activate();
    const QSize margins = frame->frameGeometry().size() - frame->size();
    // Everything in the window that is not this widget: with a frame of 808 x 640, a window of 800
    // x 600 and this widget at 800 x 570, the margins are 8 x 40 and the whole is 8 x 70.
    const QSize around = margins + (frame->size() - size());
    const PanelPlace place = ArrangePanel(freeArea().size(), around, area, wanted, least());
    // Set before updateGeometry(), because sizeHint() and layOut() read the side.
    shownSide = place.side;
    updateGeometry();
    layOut();
    if (frame == this || frame->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // The place counts the window's frame, but resize() does not, so the margins come off. The
    // move below works with the outer frame again, as pos() does.
    askSize(place.window - margins);
    const QRect kept = KeptInside(QRect(frame->pos(), place.window), freeArea());
    if (kept.topLeft() != frame->pos())
        frame->move(kept.topLeft());
}

void PanelHost::askSize(QSize size)
{
    // Noted before resize(), which may run resizeEvent() at once, and that compares against these
    // values.
    crossed = window()->size();
    asked = size;
    askedAt.start();
    reasserted = 0;
    window()->resize(size);
}

void PanelHost::screenChanged()
{
    if (panelShown())
        arrange();
}

void PanelHost::layOut()
{
    if (!panelShown()) {
        play->setGeometry(rect());
        return;
    }
    const QSize area = playSize();
    // The play area keeps its size at the origin and the panel takes what is left: a 650 wide
    // widget with a 400 wide play area leaves 250 beside it.
    play->setGeometry(QRect(QPoint(), area));
    if (shownSide == PanelSide::Beside)
        scroll->setGeometry(area.width(), 0, width() - area.width(), height());
    else
        scroll->setGeometry(0, area.height(), width(), height() - area.height());
}

void PanelHost::resizeEvent(QResizeEvent *event)
{
    // A compositor may answer a new size with a configure that crossed it, of the size from
    // before (mutter does): the new size is asked again, a few times at most, shortly after.
    if (window() != this && window()->size() == crossed && askedAt.isValid() && askedAt.elapsed() < 2000 &&
        reasserted < 3) {
        ++reasserted;
        // Put off to the event loop so that the resize is not nested in this event, and checked
        // again there because the right size may have arrived meanwhile.
        QTimer::singleShot(0, this, [this] {
            if (window()->size() == crossed)
                window()->resize(asked);
        });
    }
    QWidget::resizeEvent(event);
    layOut();
}

bool PanelHost::eventFilter(QObject *watched, QEvent *event)
{
    // HideToParent comes when the panel itself is hidden, not when a parent is, so minimising the
    // window does not end up here.
    if (watched == panel && event->type() == QEvent::HideToParent)
        hidePanel();
    return QWidget::eventFilter(watched, event);
}

void PanelHost::focusMoved(QWidget *from, QWidget *to)
{
    if (!panel)
        return;
    const bool fromPanel = from && panel->isAncestorOf(from);
    const bool toPanel = to && panel->isAncestorOf(to);
    if (toPanel && !fromPanel)
        cameFrom = from;
    // Focus that leaves a panel still on show clears the note, so hiding the panel later does not
    // pull focus away from where the user went.
    if (fromPanel && !toPanel)
        focusHidden = !panel->isVisibleTo(window()) || (scroll && scroll->isHidden());
}

} // namespace toolkit
