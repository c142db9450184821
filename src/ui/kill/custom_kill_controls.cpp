/*
 * Adds a row of custom-kill controls to an existing kill_tab_page: a read-only indicator with its
 * range, and load and generate buttons. The object is owned by the page and puts its widgets into
 * the page's control group. Both buttons hand their work to m_page->run and then call refresh.
 * refresh mirrors m_logic.custom() into the read-only edits and enables the page's custom controls
 * once the selfsh tab has run.
 */
#include "custom_kill_controls.h"

#include "custom_kill_settings_dialog.h"
#include "kill_controls.h"
#include "kill_tab_page.h"

#include "ui/prompts.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/window_registry.h"

#include "core/paths.h"
#include "kill/kill_notes.h"
#include "shell/app_session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ternivo::ui {

namespace {

const QString scs_filter = QStringLiteral("自定义杀号(*.scs)");

QLineEdit* read_only_edit(QWidget* parent, const QString& name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // A width of 0 leaves the edit unsized, so the indicator edit can take the row's stretch.
    if (width > 0) edit->setFixedWidth(width);
    return edit;
}

} // namespace

custom_kill_controls::custom_kill_controls(ui_services& services, kill_recommender& logic,
                                           kill_tab_page* page)
    : QObject(page), m_services(services), m_logic(logic), m_page(page) {
    // The widgets are parented to the group that holds the page's control layout, where the row is
    // placed.
    QWidget* group = page->controls()->parentWidget();
    m_indicator = read_only_edit(group, QStringLiteral("e_selfsh_zb"), 0);
    m_from = read_only_edit(group, QStringLiteral("e_qzfrom"), 60);
    m_to = read_only_edit(group, QStringLiteral("e_qzto"), 60);
    auto* load = make_button(group, QStringLiteral("b_selfsh_load"), QStringLiteral("载入自定义杀号"));
    auto* generate = make_button(group, QStringLiteral("b_selfgs_gene"), QStringLiteral("产生自定义杀号"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("要杀号的指标:"), group));
    row->addWidget(m_indicator, 1);
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("<=指标取值范围<="), group));
    row->addWidget(m_to);
    row->addWidget(load);
    row->addWidget(generate);
    page->controls()->addLayout(row, 3, 0);

    connect(load, &QPushButton::clicked, this, &custom_kill_controls::load);
    connect(generate, &QPushButton::clicked, this, &custom_kill_controls::generate);
    refresh();
}

void custom_kill_controls::refresh() {
    const auto& custom = m_logic.custom();
    // Without a loaded custom kill, all three edits are emptied.
    m_indicator->setText(custom ? qstr(custom->indicator.text) : QString());
    m_from->setText(custom ? QString::number(custom->indicator.from) : QString());
    m_to->setText(custom ? QString::number(custom->indicator.to) : QString());
    // The page's boxes follow whether the selfsh tab has run, not merely whether a file is loaded.
    m_page->enable_custom_controls(m_logic.tab(kill_kind::selfsh).ran);
}

void custom_kill_controls::load() {
    const auto file = m_services.io.choose_open_file(m_page, QStringLiteral(" 打开自定义杀号存储文件"),
                                                     scs_filter, m_services.session.save_folder());
    // Cancelling the file dialog changes nothing.
    if (!file) return;
    m_page->run([&] { return m_logic.load_custom(*file); }, true);
    refresh();
}

void custom_kill_controls::generate() {
    // The settings dialog comes from the window registry; without it, generating does nothing.
    auto* dialog = m_services.windows.find<custom_kill_settings_dialog>();
    if (!dialog) return;
    const auto settings = dialog->ask();
    // An empty result means the user cancelled or the settings were refused, so no file is asked
    // for.
    if (!settings) return;
    const auto chosen = m_services.io.choose_save_file(m_page, QStringLiteral("保存自定义杀号"), scs_filter,
                                                       m_services.session.save_folder());
    if (!chosen) return;
    // The chosen path is passed through with_extension_appended with ".scs" before the file is
    // created.
    const std::filesystem::path file = with_extension_appended(*chosen, ".scs");
    // The status line gets the creation note on success and is cleared on failure.
    m_page->note(m_page->run([&] { return m_logic.create_custom(*settings, file); }, true)
                     ? created_custom_note(file)
                     : std::string());
    refresh();
}

} // namespace ternivo::ui
