#pragma once

#include <QString>

#include <filesystem>
#include <optional>

class QWidget;

namespace ternivo::ui {

/// Everything a window asks of the desktop: message boxes, file pickers and opening a file with its
/// default viewer. The program uses real dialogs; tests answer in their place.
class prompts {
  public:
    virtual ~prompts() = default;

    /// A message box with information or a notice.
    virtual void inform(QWidget* parent, const QString& text) = 0;
    /// The error box of a failed command.
    virtual void fail(QWidget* parent, const QString& text) = 0;
    /// A question with the buttons Yes and No; true for Yes.
    virtual bool ask_yes_no(QWidget* parent, const QString& text) = 0;
    /// The same under a title of its own.
    virtual bool ask_yes_no_titled(QWidget* parent, const QString& title, const QString& text) {
        (void)title;
        return ask_yes_no(parent, text);
    }
    /// A file to read; nothing when the user cancels.
    virtual std::optional<std::filesystem::path> choose_open_file(QWidget* parent, const QString& title,
                                                                  const QString& filter,
                                                                  const std::filesystem::path& folder) = 0;
    /// A file name to write; nothing when the user cancels.
    virtual std::optional<std::filesystem::path> choose_save_file(QWidget* parent, const QString& title,
                                                                  const QString& filter,
                                                                  const std::filesystem::path& folder) = 0;
    /// Opens a local file with the desktop's default viewer (never through a shell).
    virtual void open_local_file(const std::filesystem::path& path) = 0;
    /// Opens one absolute http or https URL in the default browser (never through a shell); any
    /// other text is ignored. False when it did not open.
    virtual bool open_web_link(const QString& url) = 0;
};

/// Real message boxes, file dialogs and QDesktopServices.
class dialog_prompts final : public prompts {
  public:
    void inform(QWidget* parent, const QString& text) override;
    void fail(QWidget* parent, const QString& text) override;
    bool ask_yes_no(QWidget* parent, const QString& text) override;
    bool ask_yes_no_titled(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<std::filesystem::path> choose_open_file(QWidget* parent, const QString& title,
                                                          const QString& filter,
                                                          const std::filesystem::path& folder) override;
    std::optional<std::filesystem::path> choose_save_file(QWidget* parent, const QString& title,
                                                          const QString& filter,
                                                          const std::filesystem::path& folder) override;
    void open_local_file(const std::filesystem::path& path) override;
    bool open_web_link(const QString& url) override;
};

} // namespace ternivo::ui
