/*
 * Builds the settings window as a tab widget with four pages: custom indicators, cold/warm/hot
 * thresholds, network sources and prizes. Each of the last three pages pairs a show method with an
 * apply method. The show method fills the page's edits from a shell page object's current texts.
 * The apply method packs the edits back into texts and runs that object's apply through
 * run_command. showEvent refills every page and returns to the first tab, so edits left unapplied
 * are dropped each time the window is shown.
 */
#include "settings_window.h"

#include "ui/command_runner.h"
#include "ui/formula/custom_indicator_page.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include "shell/app_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

/// Presses a page's 确定 on Enter and its 取消 on Escape, keys the edits of the page pass on.
class page_keys final : public QObject {
  public:
    // The filter is parented to the page, so it is deleted with the page. It is installed on the
    // page alone, so it sees only the key presses that child widgets leave unaccepted and pass up.
    page_keys(QWidget* page, QPushButton* ok, QPushButton* cancel)
        : QObject(page), m_ok(ok), m_cancel(cancel) {
        page->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // Every other event returns false and reaches the page unchanged.
        if (event->type() != QEvent::KeyPress) return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A button with the focus is the one Enter presses, as in a dialog.
            if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget()))
                focused->click();
            else
                m_ok->click();
            // Returning true consumes the key, so the page and its parents do not act on it a
            // second time.
            return true;
        case Qt::Key_Escape:
            m_cancel->click();
            return true;
        default:
            return false;
        }
    }

  private:
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

/// The "确定" and "取消" buttons of a settings page in a right-aligned row, on Enter and Escape.
QHBoxLayout* page_buttons(QWidget* page, const char* ok_name, const char* cancel_name, QPushButton** ok,
                          QPushButton** cancel) {
    *ok = new QPushButton(QStringLiteral("确定"), page);
    (*ok)->setObjectName(QString::fromLatin1(ok_name));
    *cancel = new QPushButton(QStringLiteral("取消"), page);
    (*cancel)->setObjectName(QString::fromLatin1(cancel_name));
    // As in a dialog: Enter on the page presses 确定, Escape presses 取消.
    new page_keys(page, *ok, *cancel);
    // The leading stretch pushes both buttons to the right edge.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*ok);
    row->addWidget(*cancel);
    return row;
}

} // namespace

settings_window::settings_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_lwr(services.session),
      m_network(services.session.settings()), m_prizes(services.session.settings()),
      m_pages(new QTabWidget(this)) {
    setWindowTitle(QStringLiteral("设置"));
    m_pages->setObjectName("pc_set");
    // The page is created without a parent; addTab gives it one. It is kept in m_selfzb so
    // showEvent can reload it.
    m_selfzb = new custom_indicator_page(services);
    m_pages->addTab(m_selfzb, QStringLiteral("自定义指标设置"));
    m_pages->addTab(make_lwr_page(), QStringLiteral("个别指标的标准设定"));
    m_pages->addTab(make_network_page(), QStringLiteral("网络设置"));
    m_pages->addTab(make_prize_page(), QStringLiteral("奖金设置"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    place_below_command_bar(this, QSize(720, 420));
}

void settings_window::insert_page(int index, QWidget* page, const QString& title) {
    // QTabWidget appends the page when the index is out of range. A page inserted at 0 becomes the
    // first tab, and showEvent selects it on every show.
    m_pages->insertTab(index, page, title);
}

QWidget* settings_window::make_lwr_page() {
    auto* page = new QWidget;
    page->setObjectName("ts_bzsd");
    auto* group = new QGroupBox(QStringLiteral("冷温热号的标准设定"), page);
    group->setObjectName("gb_lwr");

    const auto edit = [group](const char* name) {
        auto* e = named(new QLineEdit(group), name);
        e->setMaximumWidth(60);
        return e;
    };
    m_window = edit("e_qsfield");
    m_cold = edit("e_cold");
    m_hot = edit("e_hot");

    auto* grid = new QGridLayout(group);
    // Each row puts its label, edit and unit text in columns 0 to 2. The empty column 3 takes the
    // stretch, so these three columns keep their natural widths.
    const auto row = [&](int r, const QString& before, QLineEdit* e, const QString& after) {
        grid->addWidget(new QLabel(before, group), r, 0);
        grid->addWidget(e, r, 1);
        grid->addWidget(new QLabel(after, group), r, 2);
    };
    row(0, QStringLiteral("设定期数范围 :   最近"), m_window, QStringLiteral("期以内"));
    row(1, QStringLiteral("冷号的定义:   在规定期数内出现次数"), m_cold, QStringLiteral("次以下"));
    row(2, QStringLiteral("热号的定义:   在规定期数内出现次数"), m_hot, QStringLiteral("次以上"));
    grid->addWidget(new QLabel(QStringLiteral("温号介于冷号与热号之间"), group), 3, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = page_buttons(page, "b_ok", "b_cancel", &ok, &cancel);
    // 确定 writes the edits. 取消 only refills them from the stored settings and saves nothing.
    connect(ok, &QPushButton::clicked, this, &settings_window::apply_settings);
    connect(cancel, &QPushButton::clicked, this, &settings_window::show_current_settings);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

QGroupBox* settings_window::make_source_group(QWidget* page, game g) {
    const bool fc3d = g == game::fc3d;
    // The key appears in every object name of this game's list, for example cb_src_3d_<name> and
    // b_default_pl3_<name>, so names stay apart between the two groups.
    const QString key = fc3d ? QStringLiteral("3d") : QStringLiteral("pl3");
    auto* group = new QGroupBox(qstr(std::string(game_name(g)) + "开奖数据来源（依次尝试）"), page);
    group->setObjectName(QStringLiteral("gb_sources_") + key);
    auto* grid = new QGridLayout(group);
    // Rows are appended to this game's member list. show_network_settings and
    // apply_network_settings later match them to settings by name.
    std::vector<source_row>& rows = fc3d ? m_sources_3d : m_sources_pl3;
    for (const shell::source_setting& setting : shell::source_settings(m_services.session.settings(), g)) {
        const QString name = qstr(setting.name);
        // Rows follow the order of source_settings, and apply_network_settings writes the settings
        // back in the same order.
        source_row row{setting.name, new QCheckBox(qstr(setting.title), group), new QLineEdit(group)};
        row.tick->setObjectName(QStringLiteral("cb_src_%1_%2").arg(key, name));
        // The results page of the user's choice keeps the edit it always had.
        row.address->setObjectName(setting.name == "page" ? QStringLiteral("e_url") + key
                                                          : QStringLiteral("e_src_%1_%2").arg(key, name));
        row.address->setMinimumWidth(360);
        row.address->setPlaceholderText(QStringLiteral("http://…"));
        auto* reset = new QPushButton(QStringLiteral("恢复默认"), group);
        reset->setObjectName(QStringLiteral("b_default_%1_%2").arg(key, name));
        const QString default_address = qstr(setting.default_address);
        QLineEdit* edit = row.address;
        // The lambda holds its own copy of the default address and uses the edit as its context
        // object, so the connection ends when the edit is destroyed. Reset changes only the text;
        // saving it still needs 确定.
        connect(reset, &QPushButton::clicked, edit,
                [edit, default_address] { edit->setText(default_address); });
        // The row index is the number of rows so far, so the first source lands in grid row 0.
        const int r = static_cast<int>(rows.size());
        grid->addWidget(row.tick, r, 0);
        grid->addWidget(row.address, r, 1);
        grid->addWidget(reset, r, 2);
        rows.push_back(row);
    }
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* settings_window::make_network_page() {
    auto* page = new QWidget;
    page->setObjectName("ts_wlsz");
    // The group has no parent yet; adding it to lists_layout below gives it one.
    auto* group = new QGroupBox(QStringLiteral("网址"));
    group->setObjectName("gb_url");
    m_url_notice = new QLineEdit(group);
    m_url_notice->setObjectName(QStringLiteral("e_notice"));
    m_url_notice->setMinimumWidth(360);
    m_url_notice->setPlaceholderText(QStringLiteral("http://…"));
    m_auto_update = new QCheckBox(QStringLiteral("启动时自动更新"), group);
    m_auto_update->setObjectName(QStringLiteral("cb_autoupdate"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("公告网址:"), m_url_notice);
    form->addRow(m_auto_update);
    auto* hint = new QLabel(
        QStringLiteral(
            "“在线更新”依次尝试打勾的来源，取得新的开奖数据后再与下一个来源核对；程序启动时从公告网址"
            "读取公告。网址以 http://、https:// 或 file:// 开头，留空则不用该来源。"),
        group);
    hint->setWordWrap(true);
    form->addRow(hint);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = page_buttons(page, "b_netok", "b_netcancel", &ok, &cancel);
    connect(ok, &QPushButton::clicked, this, &settings_window::apply_network_settings);
    connect(cancel, &QPushButton::clicked, this, &settings_window::show_network_settings);
    // The two source lists scroll, so that the window keeps the small size it may be given.
    auto* lists = new QWidget;
    auto* lists_layout = new QVBoxLayout(lists);
    lists_layout->setContentsMargins(0, 0, 0, 0);
    lists_layout->addWidget(make_source_group(lists, game::fc3d));
    lists_layout->addWidget(make_source_group(lists, game::pl3));
    lists_layout->addWidget(group);
    lists_layout->addStretch();
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("sb_wlsz"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(lists);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(scroll);
    // The buttons stay outside the scroll area, so they remain in view however far the lists are
    // scrolled.
    layout->addLayout(buttons);
    return page;
}

QWidget* settings_window::make_prize_page() {
    auto* page = new QWidget;
    page->setObjectName("ts_jjsz");
    auto* group = new QGroupBox(QStringLiteral("每注金额与奖金（元，福彩3D与排列三相同）"), page);
    group->setObjectName("gb_prize");
    const auto edit = [group](const char* name) {
        auto* e = named(new QLineEdit(group), name);
        e->setMaximumWidth(80);
        return e;
    };
    m_price = edit("e_price");
    m_single = edit("e_prize_single");
    m_group3 = edit("e_prize_group3");
    m_group6 = edit("e_prize_group6");
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("每注金额:"), m_price);
    form->addRow(QStringLiteral("单选奖金:"), m_single);
    form->addRow(QStringLiteral("组三奖金:"), m_group3);
    form->addRow(QStringLiteral("组六奖金:"), m_group6);
    auto* hint = new QLabel(QStringLiteral("“历史验证”按此计算投注金额、中奖金额与累计盈亏。"), group);
    hint->setWordWrap(true);
    form->addRow(hint);

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = page_buttons(page, "b_prizeok", "b_prizecancel", &ok, &cancel);
    connect(ok, &QPushButton::clicked, this, &settings_window::apply_prize_settings);
    connect(cancel, &QPushButton::clicked, this, &settings_window::show_prize_settings);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

void settings_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Returning to tab 0 and refilling every page means edits left unapplied when the window was
    // closed do not appear again.
    m_pages->setCurrentIndex(0);
    m_selfzb->reload();
    show_current_settings();
    show_network_settings();
    show_prize_settings();
}

void settings_window::show_current_settings() {
    const shell::lwr_texts texts = m_lwr.current_texts();
    m_window->setText(qstr(texts.window));
    m_cold->setText(qstr(texts.cold));
    m_hot->setText(qstr(texts.hot));
}

void settings_window::apply_settings() {
    const shell::lwr_texts texts{utf8(m_window->text()), utf8(m_cold->text()), utf8(m_hot->text())};
    // The result of run_command is not checked here, so the edits keep what was typed whether or
    // not the apply succeeded.
    run_command(this, m_services.io, [&] { m_lwr.apply(texts); });
}

void settings_window::show_network_settings() {
    const shell::network_texts texts = m_network.current_texts();
    const auto show = [](std::vector<source_row>& rows, const std::vector<shell::source_setting>& settings) {
        // The nested loop pairs rows with settings by name. A row with no matching setting keeps
        // its current tick and text, and a setting with no row is ignored.
        for (source_row& row : rows)
            for (const shell::source_setting& setting : settings)
                if (setting.name == row.name) {
                    row.tick->setChecked(setting.enabled);
                    row.address->setText(qstr(setting.address));
                }
    };
    show(m_sources_3d, texts.sources_3d);
    show(m_sources_pl3, texts.sources_pl3);
    m_url_notice->setText(qstr(texts.notice));
    m_auto_update->setChecked(texts.auto_update);
}

void settings_window::apply_network_settings() {
    const auto settings_of = [](const std::vector<source_row>& rows) {
        std::vector<shell::source_setting> settings;
        for (const source_row& row : rows)
            settings.push_back(
                {.name = row.name, .address = utf8(row.address->text()), .enabled = row.tick->isChecked()});
        return settings;
    };
    const shell::network_texts texts{settings_of(m_sources_3d), settings_of(m_sources_pl3),
                                     utf8(m_url_notice->text()), m_auto_update->isChecked()};
    // When run_command returns true, the page is refilled from the stored settings and so shows
    // what was kept. Otherwise the typed texts stay in place to be corrected.
    if (run_command(this, m_services.io, [&] { m_network.apply(texts); })) show_network_settings();
}

void settings_window::show_prize_settings() {
    const shell::prize_texts texts = m_prizes.current_texts();
    m_price->setText(qstr(texts.price));
    m_single->setText(qstr(texts.single));
    m_group3->setText(qstr(texts.group3));
    m_group6->setText(qstr(texts.group6));
}

void settings_window::apply_prize_settings() {
    // The four texts go in the order price, single, group3, group6, which is the order prize_texts
    // takes them in.
    const shell::prize_texts texts{utf8(m_price->text()), utf8(m_single->text()), utf8(m_group3->text()),
                                   utf8(m_group6->text())};
    // The refill on success works as on the network page.
    if (run_command(this, m_services.io, [&] { m_prizes.apply(texts); })) show_prize_settings();
}

} // namespace ternivo::ui
