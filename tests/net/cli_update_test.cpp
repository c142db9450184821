#include "local_http_server.h"

#include "core/text_codec.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

using ternivo::testing::table_fixture;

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
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    process.start(QString::fromStdString(program.string()),
                  QStringList{"--data", QString::fromStdString(f.folder.path().string())} + args);
    loop.exec();
    if (process.state() != QProcess::NotRunning) process.kill();
    process.waitForFinished();
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

cli_result run_cli(const table_fixture& f, const QStringList& args) {
    return run_cli_at(TERNIVO_CLI, f, args);
}

QByteArray page_of(const std::vector<std::string>& entries) {
    std::string page = "开奖数据 rewarddata:";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        char index[32];
        std::snprintf(index, sizeof index, "%07zu:", i + 1);
        page += std::string(index) + entries[i] + " ";
    }
    const std::string gbk = ternivo::utf8_to_gbk(page);
    return QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
}

} // namespace

TEST(CliUpdate, AddsTheMissingDrawsOfAResultsPage) {
    table_fixture f({123, 456, 789});
    f.table.close();
    ternivo::testing::local_http_server server;
    server.serve("/3d.htm", page_of({"2020001123", "2020002456", "2020003789", "2020004005", "2020005050"}));

    const cli_result first = run_cli(f, {"update", "--url", QString::fromStdString(server.url("/3d.htm"))});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "added 2\n");
    const cli_result again = run_cli(f, {"update", "--url", QString::fromStdString(server.url("/3d.htm"))});
    EXPECT_EQ(again.out, "added 0\n");

    const cli_result rows = run_cli(f, {"rows"});
    EXPECT_NE(rows.out.find("\n2020004\t5\t0\t0\t5\t"), std::string::npos) << rows.out;
    EXPECT_NE(rows.out.find("\n2020005\t50\t0\t5\t0\t"), std::string::npos) << rows.out;
}

TEST(CliUpdate, AFileUrlAndABadEntry) {
    table_fixture f({123});
    f.table.close();
    const auto page = f.folder / "page.htm";
    const QByteArray bytes = page_of({"2020001123", "2020002222", "20200x3333", "2020004444"});
    ternivo::write_file_atomically(
        page, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));

    const cli_result bad = run_cli(f, {"update", "--url", QString::fromStdString("file://" + page.string())});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("“0000003:20200x3333”"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("此前已添加 1 期"), std::string::npos) << bad.err;
    const cli_result rows = run_cli(f, {"rows"});
    EXPECT_NE(rows.out.find("\n2020002\t222\t"), std::string::npos) << rows.out;
    EXPECT_EQ(rows.out.find("2020004"), std::string::npos) << rows.out;

    const cli_result usage = run_cli(f, {"update"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_NE(usage.err.find("--url"), std::string::npos) << usage.err;
}

/// The network update is a module the program loads only for `update`: found beside the program or
/// in the folder of an install, and when it is missing, `update` alone fails and says so.
TEST(CliUpdate, TheUpdateModuleIsLoadedFromBesideTheProgramOrTheInstallFolder) {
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
        const std::filesystem::path program = bin / std::filesystem::path(TERNIVO_CLI).filename();
        std::filesystem::copy_file(TERNIVO_CLI, program);
        const std::filesystem::path module(TERNIVO_CLI_UPDATE_MODULE);
        const std::filesystem::path installed = bin / TERNIVO_UPDATE_MODULE_INSTALL_DIR;
        if (where == placed::beside) std::filesystem::copy_file(module, bin / module.filename());
        if (where == placed::installed) {
            std::filesystem::create_directories(installed);
            std::filesystem::copy_file(module, installed / module.filename());
        }

        const cli_result update =
            run_cli_at(program, f, {"update", "--url", QString::fromStdString("file://" + page.string())});
        const cli_result rows = run_cli_at(program, f, {"rows"});
        if (where == placed::missing) {
            EXPECT_EQ(update.status, 1);
            EXPECT_EQ(update.out, "");
            EXPECT_EQ(update.err, "无法载入网络更新模块：" + (bin / module.filename()).string() + " 和 " +
                                      (installed / module.filename()).lexically_normal().string() +
                                      " 都不存在\n");
            // Every other command works without the module.
            EXPECT_EQ(rows.status, 0) << rows.err;
            EXPECT_EQ(rows.out.find("\n2020002\t"), std::string::npos) << rows.out;
            const cli_result help = run_cli_at(program, f, {"--help"});
            EXPECT_EQ(help.status, 0);
            EXPECT_NE(help.out.find("\n  update --url URL\n"), std::string::npos) << help.out;
        } else {
            EXPECT_EQ(update.status, 0) << update.err;
            EXPECT_EQ(update.out, "added 1\n");
            EXPECT_NE(rows.out.find("\n2020002\t222\t"), std::string::npos) << rows.out;
        }
    }
}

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
