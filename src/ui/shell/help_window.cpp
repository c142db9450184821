/*
 * Hosts the help HTML in a QTextBrowser that follows no link by itself. Every click goes to
 * follow(), which resolves the link against the page now shown. http and https targets go to the
 * browser through the prompts; local files are shown in the same window. open_web_links gathers
 * every link that failed to open and reports them together in one message rather than one message
 * per link.
 */
#include "help_window.h"

#include "ui/prompts.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/window_placing.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

bool is_web_link(const QUrl& link) {
    // The scheme is compared in lower case, so "HTTP:" and "Https:" count as web links too.
    const QString scheme = link.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

bool open_web_links(QWidget* parent, prompts& io, const QStringList& links) {
    QStringList failed;
    for (const QString& link : links)
        if (!io.open_web_link(link)) failed << link;
    // An empty list opens nothing, counts as success and shows no message.
    if (failed.isEmpty()) return true;
    io.inform(parent, QStringLiteral("无法在浏览器中打开以下链接，请手动复制到浏览器中打开：\n") +
                          failed.join(QLatin1Char('\n')));
    return false;
}

help_window::help_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_browser(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("帮助"));
    m_browser->setObjectName("tb_help");
    // Every link comes here: the page's own move inside, web links go to the browser.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &help_window::follow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    place_below_command_bar(this, QSize(900, 640));
}

void help_window::show_page(const std::filesystem::path& page) {
    m_browser->setSource(QUrl::fromLocalFile(from_path(page)), QTextDocument::HtmlResource);
    m_browser->scrollToAnchor(QString());
}

void help_window::follow(const QUrl& link) {
    // Resolving against the current source turns relative links such as "other.html#part" or
    // "#top" into absolute file URLs before they are classified.
    const QUrl target = m_browser->source().resolved(link);
    if (is_web_link(target)) {
        open_web_links(this, m_services.io, {target.toString()});
        return;
    }
    // A link of the page itself or another local page: shown here. Other schemes are not followed.
    if (target.isLocalFile()) m_browser->setSource(target);
}

} // namespace ternivo::ui
