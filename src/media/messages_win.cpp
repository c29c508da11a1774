// The message table: keys 1 to 9 flash a line of message.txt in place of the title.
#include "app/eventfiles.h"
#include "media/messages.h"
#include "platform/files.h"
#include "stage/mainwin.h"

namespace zelvo {

namespace {
constexpr int kMessageMs = 1000;
} // namespace

void MainWin::LoadMess()
{
    if (!pf.folder.exists(eventfile::kMessages))
        return;
    const std::optional<QString> content = readTextFile(pf.folder.child(eventfile::kMessages));
    if (!content)
        return;
    mess = messageTable(*content);
}

void MainWin::Dispmessage(const QString &key)
{
    const QString line = messageLine(mess, key);
    if (line.isEmpty())
        return;
    titleboxt[0]->setStageText(line);
    titleboxt[1]->setStageText(line);
    // Setting the mode again restarts the second: the title returns a second after the last key.
    eventTimer->setPeriod(kMessageMs);
    eventTimer->setMode(TimerMode::Single);
}

void MainWin::eventTimer_Action()
{
    titleboxt[0]->setStageText(terop);
    titleboxt[1]->setStageText(terop);
}

} // namespace zelvo
