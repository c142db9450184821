/*
 * Implements the desktop prompts with Qt's message boxes, file dialogs and QDesktopServices,
 * titling the plain boxes with the application's display name. The file pickers turn the empty
 * string Qt returns on cancel into no path, converting between QString and filesystem paths with
 * from_path and to_path. Opening a link checks the URL first and returns false instead of showing
 * any message.
 */
#include "prompts.h"

#include "text.h"
#include "window_placing.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QUrl>

namespace ternivo::ui {

void dialog_prompts::inform(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

void dialog_prompts::fail(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

bool dialog_prompts::ask_yes_no(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool dialog_prompts::ask_yes_no_titled(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // A message box sizes itself to its text: a spacer as wide as the title bar needs keeps a short
    // question from cutting its title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(title_bar_width(&box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // Only the Yes button counts; No or closing the box gives false.
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::filesystem::path> dialog_prompts::choose_open_file(QWidget* parent, const QString& title,
                                                                      const QString& filter,
                                                                      const std::filesystem::path& folder) {
    const QString chosen = QFileDialog::getOpenFileName(parent, title, from_path(folder), filter);
    if (chosen.isEmpty()) return std::nullopt;
    return to_path(chosen);
}

std::optional<std::filesystem::path> dialog_prompts::choose_save_file(QWidget* parent, const QString& title,
                                                                      const QString& filter,
                                                                      const std::filesystem::path& folder) {
    const QString chosen = QFileDialog::getSaveFileName(parent, title, from_path(folder), filter);
    if (chosen.isEmpty()) return std::nullopt;
    return to_path(chosen);
}

void dialog_prompts::open_local_file(const std::filesystem::path& path) {
    const QString file = from_path(path);
    // When the desktop cannot open the file, a notice without a parent window asks the user to
    // open it by hand.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        inform(nullptr, QStringLiteral("无法打开文件 %1，请用浏览器或其他程序手动打开它。").arg(file));
}

bool dialog_prompts::open_web_link(const QString& url) {
    // StrictMode rejects malformed text instead of correcting it, so such text leaves the URL
    // invalid.
    const QUrl link(url, QUrl::StrictMode);
    const QString scheme = link.scheme().toLower();
    // Only an absolute http or https URL with a host is handed to the desktop; a relative path, a
    // URL without a host or a mailto link returns false and opens nothing.
    if (!link.isValid() || link.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(link);
}

} // namespace ternivo::ui
