// The draw journal under the game, taking an interrupted game up again, and the draw record.
#include "platform/durablelog.h"
#include "platform/files.h"
#include "stage/captions.h"
#include "stage/draw.h"
#include "stage/mainwin.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace zelvo {

namespace {

// A measurement hook and nothing more: with ZELVO_TRACE_DRAWS set, every completed draw, every
// durable journal piece and a taken-up game go to stderr, for tools/kill-test.sh.
bool tracing()
{
    static const bool on = qEnvironmentVariableIsSet("ZELVO_TRACE_DRAWS");
    return on;
}

void trace(const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// The journal's bytes, read only from a regular file of its own (never through a link).
std::optional<QByteArray> readJournalFile(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path, false) || file.size() > kMaxTextFileBytes)
        return std::nullopt;
    const QByteArray bytes = file.read(kMaxTextFileBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

constexpr std::chrono::milliseconds kDurableWait{2000};

QString shownTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("M月d日 H:mm"));
}

} // namespace

void MainWin::openJournal()
{
    if (!journalLog) {
        journalLog = std::make_unique<DurableLog>(pf.folder.child(journal::kFileName));
        journalLog->report = [this](quint64 piece, const QString &error) {
            if (tracing())
                trace(QStringLiteral("durable %1").arg(piece));
            if (!error.isEmpty()) {
                QMetaObject::invokeMethod(
                    this,
                    [this, error] {
                        if (m_journalFailureTold)
                            return;
                        m_journalFailureTold = true;
                        pf.dialogs->message(
                            this, QStringLiteral("抽選の記録「%1」を書けません。途中で電源が切れると、"
                                                 "抽選を続けられません。\n%2")
                                      .arg(journalLog ? journalLog->path() : journal::kFileName, error));
                    },
                    Qt::QueuedConnection);
            }
        };
    }
}

void MainWin::journalDraw(const DrawnEntry &entry)
{
    const journal::Draw draw{pf.now(), entry};
    openJournal();
    // The draw before this one is on disk before this one completes; the pause between
    // draws is far longer than a sync, so this wait is normally none. A disk that hangs
    // (a stick pulled out) must not hang the stage: the game goes on after a while.
    journalLog->waitDurable(kDurableWait);
    if (!m_gameJournaled) {
        game = journal::Game{};
        game.started = draw.time;
        game.valid = true;
        journalLog->restart(journal::headerLine(game.started));
        m_gameJournaled = true;
    }
    game.draws.append(draw);
    // Told before the line is handed over: no line reaches the file untold.
    if (tracing())
        trace(QStringLiteral("drawn %1 piece %2 %3")
                  .arg(game.draws.size())
                  .arg(journalLog->handedIn() + 1)
                  .arg(entry.text.simplified()));
    journalLog->append(journal::drawLine(draw));
}

void MainWin::journalPrize(const PrizeRow &row, const QString &name, bool removed)
{
    // Prizes are drawn only after a number: the game's journal exists.
    if (!journalLog || !m_gameJournaled)
        return;
    const journal::Prize prize{pf.now(), row.fileName, name, removed ? QStringLiteral("0") : row.countText,
                               removed};
    game.prizes.append(prize);
    journalLog->append(journal::prizeLine(prize));
}

void MainWin::journalEnd()
{
    if (journalLog && m_gameJournaled)
        journalLog->append(journal::endLine(pf.now()));
    m_gameJournaled = false;
    game = journal::Game{};
}

void MainWin::readJournal()
{
    const std::optional<QByteArray> bytes = readJournalFile(pf.folder.child(journal::kFileName));
    if (!bytes)
        return;
    journal::Game old = journal::parse(*bytes);
    if (!journal::interrupted(old))
        return;
    m_interrupted = old;
    // The question comes before the opening animation.
    opent->setMode(TimerMode::Off);
}

void MainWin::resumeQuestion()
{
    if (!m_interrupted)
        return;
    const journal::Game &old = *m_interrupted;
    if (tracing())
        trace(QStringLiteral("question %1").arg(old.draws.size()));
    m_resumeAnswer = pf.dialogs->question(
        this, QStringLiteral("前回の抽選を続けますか？\n\n"
                             "前回は途中で終わりました（%1 個の番号を抽選済み、最後の抽選は %2）。\n"
                             "「いいえ」を選ぶと新しく抽選を始めます。前回の記録は別の名前で残ります。")
                  .arg(old.draws.size())
                  .arg(shownTime(old.draws.last().time)));
}

void MainWin::resumeGame(const journal::Game &old)
{
    P.fill(0);
    cList.clear();
    for (const journal::Draw &d : old.draws) {
        cList.append(d.entry);
        const int value = drawnValue(d.entry.text);
        if (hasFlag(value))
            P[value - 1] = 1;
    }
    journal::applyPrizes(kList, old.prizes);
    kMax = int(kList.size());

    // The stage as the last completed draw left it, the opening over, no automatic draw.
    OpenTmode = 0;
    opent->setMode(TimerMode::Off);
    Noop->hide();
    autoBox->setChecked(false);
    autoBox->setText(caption::kAutoOff);
    startBtn->setText(caption::kStart);
    startBtn->setEnabled(true);
    Fontset();
    TextSizeSet();
    const DrawnEntry &last = cList.last();
    No->setStageText(last.text);
    No->show();
    back->setFillColor(
        QColor(std::clamp(last.red, 0, 255), std::clamp(last.green, 0, 255), std::clamp(last.blue, 0, 255)));
    btnset(true);
    Disp();

    game = old;
    // The game goes on in the same file: its next lines are appended.
    openJournal();
    m_gameJournaled = true;
    if (tracing()) {
        QStringList texts;
        for (const DrawnEntry &e : cList)
            texts << e.text.simplified();
        trace(QStringLiteral("resumed %1 %2").arg(cList.size()).arg(texts.join(u',')));
    }
}

void MainWin::settleInterrupted()
{
    if (m_interrupted)
        takeUpOrKeepAside();
    if (tracing()) {
        // Where a script clicks to start the automatic draw, in window coordinates.
        const QPoint at = autoBox->mapTo(this, autoBox->rect().center());
        trace(QStringLiteral("ready autoBox %1 %2").arg(at.x()).arg(at.y()));
    }
}

void MainWin::takeUpOrKeepAside()
{
    const journal::Game old = *m_interrupted;
    m_interrupted.reset();
    if (m_resumeAnswer) {
        resumeGame(old);
        return;
    }
    // Declined: the journal is kept under its date and never read again; the opening runs.
    const QString from = pf.folder.child(journal::kFileName);
    bool kept = false;
    for (int n = 1; n <= 99 && !kept; ++n)
        kept = QFile::rename(from, pf.folder.child(journal::archiveName(old, n)));
    if (!kept) {
        pf.dialogs->message(this, QStringLiteral("前回の抽選の記録「%1」を別の名前で残せませんでした。"
                                                 "次の抽選で上書きされます。")
                                      .arg(from));
    }
    startF = 1;
    opent->setMode(TimerMode::Single);
}

void MainWin::kirokumenu_Action()
{
    const std::optional<QString> folder =
        pf.dialogs->chooseFolder(this, pf.folder.path(), QStringLiteral("抽選記録を保存するフォルダ"));
    if (!folder)
        return;
    const QString path = QDir(*folder).absoluteFilePath(journal::recordFileName(pf.now()));
    const WriteResult saved = writeTextFile(path, journal::recordCsv(game));
    if (!saved.ok) {
        pf.dialogs->message(
            this, QStringLiteral("抽選記録を保存できませんでした。\n%1\n%2").arg(path, saved.error));
        return;
    }
    QString text = QStringLiteral("抽選記録を保存しました。\n%1").arg(path);
    if (saved.lost > 0)
        text += QStringLiteral("\nShift_JIS で表せない %1 文字は「?」になりました。").arg(saved.lost);
    pf.dialogs->message(this, text);
}

} // namespace zelvo
