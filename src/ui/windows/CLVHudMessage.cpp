#include "ui/windows/CLVHudMessage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace velloran {

namespace {

constexpr int kHudMessageMargin = 50;
constexpr int kHudMessageWidth = 320;

} // namespace

CLVHudMessage::CLVHudMessage() = default;

CLVHudMessage::~CLVHudMessage() { delete window_.data(); }

void CLVHudMessage::setHudMessage(const QString &message)
{
    message_ = message;
    loadHudMessage();
}

void CLVHudMessage::setHudTitle(const QString &title)
{
    title_ = title;
    loadHudMessage();
}

QLabel *CLVHudMessage::hudMessageString() const { return field_; }

QWidget *CLVHudMessage::window()
{
    if (!window_)
        windowDidLoad();
    return window_;
}

void CLVHudMessage::windowDidLoad()
{
    auto *window = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    window->setObjectName(QStringLiteral("CLVHudMessage"));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(window);
    field_ = new QLabel(window);
    field_->setWordWrap(true);
    layout->addWidget(field_);
    window->setFixedWidth(kHudMessageWidth);
    window_ = window;
    // Placed at the size of the message it opens with.
    loadHudMessage();
    window->adjustSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    const int height = window->height();
    // The bottom edge stands the window's own height plus the margin above the visible bottom.
    const int bottom = visible.y() + visible.height() - height - kHudMessageMargin;
    window->move(visible.x() + kHudMessageMargin, bottom - height);
    placed_ = true;
}

void CLVHudMessage::loadHudMessage()
{
    if (field_ && message_ && field_->text() != *message_) {
        field_->setText(*message_);
        // The window takes the new text's height at once, its bottom edge staying where it is,
        // so that a longer message is never cut off.
        if (window_ && placed_) {
            const int bottom = window_->y() + window_->height();
            window_->adjustSize();
            window_->move(window_->x(), bottom - window_->height());
        }
    }
    if (window_ && title_)
        window_->setWindowTitle(*title_);
}

void CLVHudMessage::showWindow()
{
    window()->show();
}

void CLVHudMessage::close()
{
    if (window_)
        window_->close();
}

} // namespace velloran
