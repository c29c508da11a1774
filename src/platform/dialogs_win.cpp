/*
 * Qt implementations of the dialog and browser interfaces. Each dialog call blocks until the
 * operator answers, and a cancel comes back as std::nullopt.
 */
#include "platform/dialogs_win.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace zelvo {

void QtDialogs::message(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zelvo"), text, QMessageBox::Ok, parent);
    // Window-modal blocks only the parent window, while exec() still waits here for the answer.
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

bool QtDialogs::question(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zelvo"), text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
    // Any outcome other than a click on the yes button gives false.
    return box.clickedButton() == yes;
}

std::optional<QColor> QtDialogs::chooseColour(QWidget *parent, const QColor &initial, const QString &prompt)
{
    const QColor chosen = QColorDialog::getColor(initial, parent, prompt);
    // getColor returns an invalid colour when cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QString> QtDialogs::chooseFolder(QWidget *parent, const QString &initial, const QString &prompt)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, prompt, initial);
    // getExistingDirectory returns an empty string when cancelled.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

bool DesktopBrowser::open(const QUrl &url)
{
    // Passes on openUrl's own result.
    return QDesktopServices::openUrl(url);
}

} // namespace zelvo
