// The message tab of the settings window.
#include "settings/messagetab_win.h"

#include "app/eventfiles.h"
#include "platform/files.h"
#include "settings/lists.h"
#include "settings/notices.h"
#include "stage/mainwin.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace zelvo {

MessageTab::MessageTab(MainWin &stage, QWidget *parent) : DesignPage(parent), m_stage(stage)
{
    messList = put(new QTreeWidget, QStringLiteral("messList"), {32, 46, 329, 200});
    messList->setColumnCount(2);
    messList->setHeaderLabels({QStringLiteral("キー"), QStringLiteral("メッセージ")});
    messList->setRootIsDecorated(false);
    messList->setSelectionMode(QAbstractItemView::SingleSelection);
    messList->header()->resizeSection(0, 50);
    // Only the message is edited, never the key: a click anywhere on a row opens its message.
    messList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto editRow = [this](QTreeWidgetItem *item) { messList->editItem(item, 1); };
    connect(messList, &QTreeWidget::itemClicked, this, editRow);
    connect(messList, &QTreeWidget::itemActivated, this, editRow);

    editBtn = put(new QPushButton(QStringLiteral("修正")), QStringLiteral("editBtn"), {32, 258, 80, 20});
    connect(editBtn, &QPushButton::clicked, this, &MessageTab::editMessage);

    QLabel *help = caption(24,
                           QStringLiteral("１から９のキーを押すと対応したメッセージが１秒間表示されます。"
                                          "キーボードを半角入力にしてください。\n"
                                          "修正する場合は、変更後修正ボタンをクリックしてください。"),
                           {124, 258, 237, 81});
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Five lines of Japanese in the label's design height.
    QFont small = help->font();
    small.setPixelSize(11);
    help->setFont(small);
}

void MessageTab::SetMessage()
{
    messList->clear();
    const QStringList rows = settings::messageRows(m_stage.mess);
    for (int i = 0; i < rows.size(); ++i) {
        auto *item = new QTreeWidgetItem(messList, {QString::number(i + 1), rows.at(i)});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

void MessageTab::editMessage()
{
    QStringList messages;
    for (int i = 0; i < messList->topLevelItemCount(); ++i)
        messages << messList->topLevelItem(i)->text(1);
    // The stage's keys use the messages at once, whether or not the file can be written.
    m_stage.mess = settings::messageText(messages);
    const QString path = m_stage.pf.folder.child(eventfile::kMessages);
    const WriteResult written = writeTextFile(path, m_stage.mess);
    if (!written.ok)
        m_stage.pf.dialogs->message(window(), settings::messagesNotSavedText(path, written.error));
}

} // namespace zelvo
