#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <optional>

class QWidget;

namespace zelvo {

// Modal message boxes and the colour picker, which tests answer without blocking.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void message(QWidget *parent, const QString &text) = 0;
    // A yes/no question; true for yes.
    virtual bool question(QWidget *parent, const QString &text) = 0;
    // The system colour picker, starting from initial; nothing when the operator cancels.
    virtual std::optional<QColor> chooseColour(QWidget *parent, const QColor &initial,
                                               const QString &prompt) = 0;
    // A folder chosen by the operator, starting from initial; nothing when cancelled.
    virtual std::optional<QString> chooseFolder(QWidget *parent, const QString &initial,
                                                const QString &prompt) = 0;
};

class QtDialogs : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text) override;
    bool question(QWidget *parent, const QString &text) override;
    std::optional<QColor> chooseColour(QWidget *parent, const QColor &initial,
                                       const QString &prompt) override;
    std::optional<QString> chooseFolder(QWidget *parent, const QString &initial,
                                        const QString &prompt) override;
};

// The desktop's web browser.
class Browser
{
public:
    virtual ~Browser() = default;
    virtual bool open(const QUrl &url) = 0;
};

class DesktopBrowser : public Browser
{
public:
    bool open(const QUrl &url) override;
};

} // namespace zelvo
