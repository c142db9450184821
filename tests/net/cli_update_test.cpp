/*
 * Runs the built ternivo-cli as a child process on a table fixture's data folder and checks its
 * update command. The cases cover reading a results page over HTTP or from a file URL, refusing a
 * page with a bad entry, usage errors of the source options, loading the update module from beside
 * the program or from its install folder, and asking the cwl service as a browser with cookies.
 * Each test closes the fixture's table first, serves pages from a local_http_server while
 * run_cli_at waits in an event loop, and then reads the table back with the rows command.
 */
#include "local_http_server.h"

#include "core/text_codec.h"
#include "support/source_pages.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

using ternivo::testing::table_fixture;

// Exit code and captured standard output and error of one run; the tests compare the text byte for
// byte or search it for a part.
struct cli_result {
    int status;
    std::string out;
    std::string err;
};

/// Runs the ternivo-cli at `program` on the data root while this thread's event loop keeps the
/// local server answering.
cli_result run_cli_at(const std::filesystem::path& program, const table_fixture& f, const QStringList& args) {
    QProcess process;
    QEventLoop loop;
    // The loop ends on whichever comes first: the process finishing or the single shot below.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // After 30000 ms the loop quits even if the program hangs, so a stuck child cannot hold the
    // test for ever.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    process.start(QString::fromStdString(program.string()),
                  QStringList{"--data", QString::fromStdString(f.folder.path().string())} + args);
    loop.exec();
    // A process still running here is one the timeout cut off; it is killed, and waitForFinished
    // reaps it before the exit code and output are read.
    if (process.state() != QProcess::NotRunning) process.kill();
    process.waitForFinished();
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Runs the program at the path TERNIVO_CLI, the copy in the build folder.
cli_result run_cli(const table_fixture& f, const QStringList& args) {
    return run_cli_at(TERNIVO_CLI, f, args);
}

// Builds a results page in GBK: the marker text, then each entry prefixed by its index from 1 in
// seven zero-padded digits and a colon, each followed by a blank. For example {"2020001123"} gives
// "开奖数据 rewarddata:0000001:2020001123 ".
QByteArray page_of(const std::vector<std::string>& entries) {
    std::string page = "开奖数据 rewarddata:";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        char index[32];
        // %07zu turns index 3 into "0000003:", the form the bad-entry test expects the error to
        // quote.
        std::snprintf(index, sizeof index, "%07zu:", i + 1);
        page += std::string(index) + entries[i] + " ";
    }
    // The UTF-8 text is converted to GBK bytes, matching the charset=gbk that the local server
    // announces.
    const std::string gbk = ternivo::utf8_to_gbk(page);
    return QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
}

} // namespace

// The table holds three draws and the page five, so only 2020004 and 2020005 are new, and a second
// update finds nothing more.
TEST(CliUpdate, AddsTheMissingDrawsOfAResultsPage) {
    table_fixture f({123, 456, 789});
    f.table.close();
    ternivo::testing::local_http_server server;
    // Each entry is a seven-digit draw number followed by a three-digit number: 2020004005 is draw
    // 2020004 with number 005.
    server.serve("/3d.htm", page_of({"2020001123", "2020002456", "2020003789", "2020004005", "2020005050"}));

    // `--url` alone reads a results page, as `--source page --url` does.
    const cli_result first = run_cli(f, {"update", "--url", QString::fromStdString(server.url("/3d.htm"))});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out,
              "added 2\nsource page\n已从开奖数据网页添加 2 期（2020004–2020005），未与其他来源核对\n");
    const cli_result again =
        run_cli(f, {"update", "--source", "page", "--url", QString::fromStdString(server.url("/3d.htm"))});
    EXPECT_EQ(again.out, "added 0\nsource page\n开奖数据网页没有新的开奖数据（数据截至 2020005）\n");

    const cli_result rows = run_cli(f, {"rows"});
    // In the rows output, number 005 shows as 5 followed by its digits 0, 0 and 5; for 2020005,
    // number 050 shows as 50 followed by 0, 5 and 0.
    EXPECT_NE(rows.out.find("\n2020004\t5\t0\t0\t5\t"), std::string::npos) << rows.out;
    EXPECT_NE(rows.out.find("\n2020005\t50\t0\t5\t0\t"), std::string::npos) << rows.out;
}

// The third entry has a letter in its draw number. The whole page is refused with status 1 and no
// standard output, and the error names the entry as page_of numbered it.
TEST(CliUpdate, AFileUrlAndABadEntryThatRefusesThePage) {
    table_fixture f({123});
    f.table.close();
    const auto page = f.folder / "page.htm";
    const QByteArray bytes = page_of({"2020001123", "2020002222", "20200x3333", "2020004444"});
    ternivo::write_file_atomically(
        page, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));

    const cli_result bad = run_cli(f, {"update", "--url", QString::fromStdString("file://" + page.string())});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("\n开奖数据网页：开奖数据第 3 条“0000003:20200x3333”的期数或号码不是数字\n"),
              std::string::npos)
        << bad.err;
    // Nothing of a refused page is added, not even the draws before the bad entry.
    const cli_result rows = run_cli(f, {"rows"});
    EXPECT_EQ(rows.out.find("\n2020002\t"), std::string::npos) << rows.out;

    // A source the game does not take is a usage error. The message lists the sources of the game,
    // which differ between the default game and pl3, and --source page without --url asks for the
    // URL.
    const std::vector<std::pair<QStringList, std::string>> usages = {
        {{"update", "--source", "ssq"}, "--source takes cwl, 17500, 500, page"},
        {{"--game", "pl3", "update", "--source", "cwl"}, "--source takes sporttery, 17500, 500, page"},
        {{"update", "--source", "page"}, "--source page needs --url URL"},
    };
    for (const auto& [args, message] : usages) {
        const cli_result usage = run_cli(f, args);
        EXPECT_EQ(usage.status, 1);
        EXPECT_NE(usage.err.find(message), std::string::npos) << usage.err;
    }
}

/// The network update is a module the program loads only for `update`: found beside the program or
/// in the folder of an install, and when it is missing, `update` alone fails and says so.
TEST(CliUpdate, TheUpdateModuleIsLoadedFromBesideTheProgramOrTheInstallFolder) {
    // The same copied program is run in three layouts: the module beside it, in its install
    // folder, or in neither.
    enum class placed { beside, installed, missing };
    for (const placed where : {placed::beside, placed::installed, placed::missing}) {
        SCOPED_TRACE(static_cast<int>(where));
        table_fixture f({123});
        f.table.close();
        const auto page = f.folder / "page.htm";
        const QByteArray bytes = page_of({"2020001123", "2020002222"});
        ternivo::write_file_atomically(
            page, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        // A program folder of its own, laid out as an install, with the module where the case puts it.
        const std::filesystem::path bin = f.folder / "prefix" / "bin";
        std::filesystem::create_directories(bin);
        // The program is copied into prefix/bin, so the module is found or missed only according
        // to where this case places it relative to the copy.
        const std::filesystem::path program = bin / std::filesystem::path(TERNIVO_CLI).filename();
        std::filesystem::copy_file(TERNIVO_CLI, program);
        const std::filesystem::path module(TERNIVO_CLI_UPDATE_MODULE);
        // TERNIVO_UPDATE_MODULE_INSTALL_DIR is joined to bin; the expected error shows this path
        // lexically normalized, while the beside path is shown as it is.
        const std::filesystem::path installed = bin / TERNIVO_UPDATE_MODULE_INSTALL_DIR;
        if (where == placed::beside) std::filesystem::copy_file(module, bin / module.filename());
        if (where == placed::installed) {
            std::filesystem::create_directories(installed);
            std::filesystem::copy_file(module, installed / module.filename());
        }

        const cli_result update =
            run_cli_at(program, f, {"update", "--url", QString::fromStdString("file://" + page.string())});
        // rows runs in every case, so the missing case can check that other commands still work.
        const cli_result rows = run_cli_at(program, f, {"rows"});
        if (where == placed::missing) {
            EXPECT_EQ(update.status, 1);
            EXPECT_EQ(update.out, "");
            // The message names both places that were searched, the one beside the program first.
            EXPECT_EQ(update.err, "无法载入网络更新模块：" + (bin / module.filename()).string() + " 和 " +
                                      (installed / module.filename()).lexically_normal().string() +
                                      " 都不存在\n");
            // Every other command works without the module.
            EXPECT_EQ(rows.status, 0) << rows.err;
            EXPECT_EQ(rows.out.find("\n2020002\t"), std::string::npos) << rows.out;
            const cli_result help = run_cli_at(program, f, {"--help"});
            EXPECT_EQ(help.status, 0);
            EXPECT_NE(help.out.find("\n  update [--source NAME] [--url URL]\n"), std::string::npos)
                << help.out;
        } else {
            EXPECT_EQ(update.status, 0) << update.err;
            // rfind at 0 checks that the output starts with "added 1": draw 2020002 is the one
            // beyond the table's single draw.
            EXPECT_EQ(update.out.rfind("added 1\n", 0), 0u) << update.out;
            EXPECT_NE(rows.out.find("\n2020002\t222\t"), std::string::npos) << rows.out;
        }
    }
}

// A text file carries the module's name beside the copied program. The URL names no file, but the
// error must start with the module-load text and name that file.
TEST(CliUpdate, AModuleThatIsNoLibraryIsRefusedWithTheSystemsReason) {
    table_fixture f({123});
    f.table.close();
    const std::filesystem::path bin = f.folder / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path program = bin / std::filesystem::path(TERNIVO_CLI).filename();
    std::filesystem::copy_file(TERNIVO_CLI, program);
    const std::filesystem::path module(TERNIVO_CLI_UPDATE_MODULE);
    ternivo::write_file_atomically(bin / module.filename(), "not a library");

    const cli_result update = run_cli_at(program, f, {"update", "--url", "file:///nowhere.htm"});
    EXPECT_EQ(update.status, 1);
    EXPECT_EQ(update.err.rfind("无法载入网络更新模块：", 0), 0u) << update.err;
    EXPECT_NE(update.err.find((bin / module.filename()).string()), std::string::npos) << update.err;
}

namespace {

// Copies the bytes of a std::string into a QByteArray unchanged, with no conversion to GBK as
// page_of does.
QByteArray bytes_of(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The first notices page of the cwl service with three draws per page, the address given to the
// update with --url.
const std::string notices_path =
    "/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=3d&pageNo=1&pageSize=3";
// The draw page that sets the cookie; the guard below requires requests to name it as their
// Referer.
const std::string visit_path = "/ygkj/wqkjgg/fc3d/";

} // namespace

/// The cwl service answers only a browser that comes from its draw page with the cookies that page
/// sets; a plain client gets a block page with status 200.
TEST(CliUpdate, TheCwlServiceIsAskedAsABrowserWithTheCookiesOfItsDrawPage) {
    using ternivo::testing::cwl_page;
    using ternivo::testing::draws_of;
    // The update runs once with the draw page setting the cookie and once without it, when the
    // guarded notices answer with the block page.
    for (const bool page_sets_cookie : {true, false}) {
        SCOPED_TRACE(page_sets_cookie);
        table_fixture f({123, 456, 789});
        f.table.close();
        ternivo::testing::local_http_server server;
        // The draw page is served without a length, so its body ends when the connection closes.
        server.serve(visit_path, "<html><title>福彩3D</title></html>", true,
                     page_sets_cookie ? "Set-Cookie: HMF_CI=4b1c2d9e; Path=/\r\n" : "");
        // Requests under /cwl_admin/ must carry a User-Agent containing the browser text, the draw
        // page as Referer, and the cookie; any other request gets the block page with status 200.
        server.guard("/cwl_admin/",
                     {{"User-Agent", "Mozilla/5.0 (Windows NT"},
                      {"Referer", QByteArray::fromStdString(server.url(visit_path))},
                      {"Cookie", "HMF_CI=4b1c2d9e"}},
                     "<html><body>您的访问被拦截</body></html>");
        // The first page holds draws 2020004 to 2020006, and page2 holds the three draws the table
        // already has, ending at 2020003.
        const auto fresh = draws_of(2020004, 2020006);
        server.serve(notices_path, bytes_of(cwl_page(fresh, 6)));
        const std::string page2 =
            "/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=3d&pageNo=2&pageSize=3";
        // The update reads on to page 2, where the table's last draw appears; the four requests
        // checked below show this.
        server.serve(page2, bytes_of(cwl_page({{2020001, 123, "2020-01-01"},
                                               {2020002, 456, "2020-01-02"},
                                               {2020003, 789, "2020-01-03"}},
                                              6)));

        const cli_result update = run_cli(
            f, {"update", "--source", "cwl", "--url", QString::fromStdString(server.url(notices_path))});
        const cli_result rows = run_cli(f, {"rows"});
        if (page_sets_cookie) {
            EXPECT_EQ(update.status, 0) << update.err;
            EXPECT_EQ(update.out,
                      "added 3\nsource cwl\n已从中国福彩网添加 3 期（2020004–2020006），未与其他来源核对\n");
            // fresh[2] is draw 2020006; its number must appear in the column after the draw
            // number.
            EXPECT_NE(rows.out.find("\n2020006\t" + std::to_string(fresh[2].hm) + "\t"), std::string::npos)
                << rows.out;
            // Each page: the draw page first, then the notices with its cookie.
            ASSERT_EQ(server.received().size(), 4u);
            EXPECT_TRUE(
                server.received()[0].startsWith("GET " + QByteArray::fromStdString(visit_path) + " "));
            EXPECT_TRUE(server.received()[3].startsWith("GET " + QByteArray::fromStdString(page2) + " "));
        } else {
            EXPECT_EQ(update.status, 1);
            EXPECT_EQ(update.out, "");
            // The block page is HTML where JSON is expected. The error must start with these three
            // lines: the heading, the cwl failure as the only source listed, and the pointer to a
            // data file.
            EXPECT_EQ(update.err.rfind("无法在线更新福彩3D的开奖数据，每个来源都没有成功：\n"
                                       "中国福彩网：回答的是网页而不是 JSON 数据（多半是网站的拦截页面）\n"
                                       "可以从别处取得开奖数据文件",
                                       0),
                      0u)
                << update.err;
            // No draw is added when every source has failed.
            EXPECT_EQ(rows.out.find("\n2020004\t"), std::string::npos) << rows.out;
        }
    }
}
