// Small touches on interface controls: the sounds pop-up, a dimmed button title, menu-item
// images, and the question whether the main window is in full-screen mode.
#pragma once

#include <QIcon>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QAbstractButton;
class QAction;
class QComboBox;
class QWidget;

namespace velloran {

class SoundPlayer;

// Shows a failure to the user. Empty: a modal warning box.
using AlertPresenter = std::function<void(const QString &message)>;

// A question put to the user with buttons, as a window-modal message box on the window (an
// application-modal one without a window). The answer is the index of the button pressed, in
// the order given; it comes later, from the box's finished signal, so whatever the question
// decides runs in the handler.
struct AlertQuestion {
    enum class Style { Informational, Warning, Critical };
    Style style = Style::Informational;
    QString message;
    QString informativeText;
    QStringList buttons;
};
using AlertAnswer = std::function<void(int button)>;
// Puts a question to the user. An object that asks is made with its presenter, so that tests
// answer as they choose; an empty presenter is the message box.
using QuestionPresenter = std::function<void(QWidget *window, const AlertQuestion &question, AlertAnswer answer)>;
// The message box.
void askQuestion(QWidget *window, const AlertQuestion &question, AlertAnswer answer = {});
// Through the presenter, or the message box when it is empty.
void askQuestionThrough(const QuestionPresenter &presenter, QWidget *window, const AlertQuestion &question,
                        AlertAnswer answer = {});

// Sounds the beep an object was made with, or the desktop's beep when it is empty.
void beepThrough(const std::function<void()> &beep);

// The folders the sounds come from: the system's sound themes, then the user's own.
[[nodiscard]] QStringList defaultSoundFolders();

// Fills the pop-up with the sounds of the folders: the localised "None", a separator, then the
// file names without extension of each folder in turn (folders and hidden files skipped), or
// "Ching" alone when no folder lists anything. When no folder can be read the first failure is
// shown through the alert (a modal warning box when empty) and the pop-up is left as it was.
void loadSoundsPopUp(QComboBox *popUp, const QStringList &folders = defaultSoundFolders(),
                     const AlertPresenter &alert = {});

// What loadSoundsPopUp reads: the sound names after "None" and the separator, or the message of
// the first failure when no folder could be read.
struct SoundsListing {
    QStringList names;
    QString failure;
    [[nodiscard]] bool failed() const { return !failure.isEmpty(); }
};
[[nodiscard]] SoundsListing listSounds(const QStringList &folders);

// The process's player of the sounds of the default sound folders, through the desktop's
// event-sound library; made on first use.
[[nodiscard]] SoundPlayer &systemSoundPlayer();

// Shows a non-empty title in the palette's secondary (placeholder) text colour.
void dimButtonTitle(QAbstractButton *button);
// The palette with the title colours replaced by the placeholder-text colour, in every group.
[[nodiscard]] QPalette dimmedTitlePalette(QPalette palette);

// Sets the item's image; on releases with code 0x2300 and later (see macOSReleaseCode) the image
// is also shown in menus exactly when there is one.
void setMenuItemImage(QAction *item, const QIcon &image);
void setMenuItemImage(QAction *item, const QIcon &image, std::uint32_t releaseCode);

// True when the application's active window is a main window shown full screen.
[[nodiscard]] bool mainWindowIsFullScreen();

} // namespace velloran
