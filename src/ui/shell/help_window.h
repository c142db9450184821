#pragma once

#include <QStringList>
#include <QWidget>

#include <filesystem>

class QTextBrowser;
class QUrl;

namespace ternivo::ui {

class prompts;
struct ui_services;

/// "帮助": the help page shown inside the program, so that it reads also where no browser is
/// installed. Links within the page move inside the window; only http and https links open
/// outside, in the browser, and a failure to do so is said in one message.
class help_window final : public QWidget {
    Q_OBJECT
  public:
    explicit help_window(ui_services& services, QWidget* parent = nullptr);

    /// Shows the page (an HTML file) from its top.
    void show_page(const std::filesystem::path& page);
    /// Follows a link of the page as a click does.
    void follow(const QUrl& link);

    QTextBrowser* browser() const { return m_browser; }

  private:
    ui_services& m_services;
    QTextBrowser* m_browser;
};

/// Opens http and https `links` outside, each as one URL; tells the user in one message which of
/// them did not open. True when all opened.
bool open_web_links(QWidget* parent, prompts& io, const QStringList& links);

} // namespace ternivo::ui
