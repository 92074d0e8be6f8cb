// Answers the program's own (non-native) file dialogs as the user would.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

namespace velloran::test {

// Answers the next file dialog with the path, as the user types it and confirms; an empty path
// cancels it. The dialog must be a non-native one.
inline void answerNextFileDialog(const QString &path)
{
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
}

} // namespace velloran::test
