// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelhost.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <cmath>

namespace toolkit {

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
    return {reach.right() + 1 + std::max(0, reach.left()), reach.bottom() + 1 + std::max(0, reach.top())};
}

QRect PanelHost::freeArea() const
{
    const QScreen *screen = window()->screen();
    if (!screen)
        return {};
    QRect available = screen->availableGeometry();
    if (available == screen->geometry() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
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

QSize PanelHost::minimumSizeHint() const
{
    // Without the panel the window may be made smaller than its controls, as designed.
    if (!panelShown())
        return {0, 0};
    const QSize area = playSize();
    const QSize bars = scroll->minimumSizeHint();
    return shownSide == PanelSide::Beside ? QSize(area.width() + bars.width(), area.height())
                                          : QSize(std::max(area.width(), bars.width()), area.height() + least());
}

void PanelHost::showPanel()
{
    if (!panel || panelShown())
        return;
    QWidget *frame = window();
    if (QWindow *handle = frame->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &PanelHost::screenChanged, Qt::UniqueConnection);
    if (!(frame->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        before = QRect(frame->pos(), frame->size());
    panel->show();
    scroll->show();
    arrange();
}

void PanelHost::hidePanel()
{
    if (!scroll || scroll->isHidden())
        return;
    scroll->hide();
    updateGeometry();
    layOut();
    QWidget *frame = window();
    if (QLayout *layout = frame->layout())
        layout->activate();
    if (before.isValid() && !(frame->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        frame->resize(before.size());
        if (frame != this)
            frame->move(before.topLeft());
    }
    before = QRect();
    if (std::exchange(focusHidden, false) && cameFrom && cameFrom->isVisible() && cameFrom->isEnabled())
        cameFrom->setFocus(Qt::OtherFocusReason);
}

void PanelHost::arrange()
{
    QWidget *frame = window();
    // Which side decides the window's minimum size: known before the window is laid out for it.
    const QSize area = playSize();
    const QSize wanted = panel->sizeHint();
    if (QLayout *layout = frame->layout())
        layout->activate();
    const QSize margins = frame->frameGeometry().size() - frame->size();
    const QSize around = margins + (frame->size() - size());
    const PanelPlace place = ArrangePanel(freeArea().size(), around, area, wanted, least());
    shownSide = place.side;
    updateGeometry();
    layOut();
    if (frame == this || frame->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (QLayout *layout = frame->layout())
        layout->activate(); // the window's minimum size with the panel in it
    frame->resize(place.window - margins);
    const QRect kept = KeptInside(QRect(frame->pos(), place.window), freeArea());
    if (kept.topLeft() != frame->pos())
        frame->move(kept.topLeft());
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
    play->setGeometry(QRect(QPoint(), area));
    if (shownSide == PanelSide::Beside)
        scroll->setGeometry(area.width(), 0, width() - area.width(), height());
    else
        scroll->setGeometry(0, area.height(), width(), height() - area.height());
}

void PanelHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

bool PanelHost::eventFilter(QObject *watched, QEvent *event)
{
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
    if (fromPanel && !toPanel)
        focusHidden = !panel->isVisibleTo(window()) || (scroll && scroll->isHidden());
}

} // namespace toolkit
