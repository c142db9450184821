/*
 * Tests the page fetcher on its own and through the session's online update. The
 * online_update_test fixture gives a ten-draw session whose only enabled source is a results page
 * on a local_http_server, fetched by a page_fetcher with a 300 ms timeout and a 65536-byte limit,
 * with data_maintenance running the update. The cases cover adding new draws, a server that never
 * answers, oversized and endless answers, redirects and server errors, file URLs, headers and
 * cookies across requests, gzip answers, and stopping through a stop token. Every failing case
 * checks the error text, and the session cases also check that the table rows are unchanged.
 */
#include "local_http_server.h"

#include "core/error.h"
#include "core/text_codec.h"
#include "net/page_fetcher.h"
#include "shell/data_maintenance.h"
#include "shell/session_fixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <stop_token>
#include <thread>
#include <zlib.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace ternivo::net {

namespace {

using namespace std::chrono_literals;

/// The GBK results page of draws 2020001 .. `last`, with a Chinese heading before the marker.
QByteArray results_page(std::int32_t last) {
    std::string page = "<html><head><title>福彩3D开奖公告</title></head><body><p>最新开奖</p>rewarddata:";
    for (std::int32_t qs = 2020001; qs <= last; ++qs) {
        char entry[40];
        // The index is the draw's position from 2020001, and the number is (qs * 7) mod 1000 in
        // three digits. For 2020014, 2020014 * 7 = 14140098, so the entry is 0000014:2020014098.
        std::snprintf(entry, sizeof entry, "<td>%07d:%07d%03d</td>", qs - 2020000, qs, (qs * 7) % 1000);
        page += entry;
    }
    // The closing tags are added before the conversion, so the whole page is GBK.
    const std::string gbk = utf8_to_gbk(page + "</body></html>");
    return QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
}

/// The program's session on a table of ten draws, the data-maintenance logic, and a local server;
/// the session fetches through a real page fetcher with a short timeout.
class online_update_test : public ::testing::Test {
  protected:
    // fill_count(10) leaves the table ending at draw 2020010, so results_page(2020014) holds four
    // new draws.
    void SetUp() override {
        ASSERT_TRUE(server.listening());
        f.start();
        f.fill_count(10);
        // The session fetches through this fixture's fetcher, so its timeout and byte limit apply
        // to every update in these tests.
        f.session.set_page_source(&fetcher);
        // Only the results page on the local server: no test reaches the sources on the internet.
        for (const char* source : {"cwl", "17500", "500"})
            f.settings.set_int(shell::source_enabled_setting(game::fc3d, source), 0);
        // The address setting is changed per case by the tests that point the update elsewhere.
        f.settings.set_text(shell::results_page_3d_setting, server.url("/3d.htm"));
    }

    std::vector<draw_row> rows() const {
        std::vector<draw_row> out;
        for (std::size_t i = 0; i < f.session.table().row_count(); ++i)
            out.push_back(f.session.table().row(i));
        return out;
    }

    /// The message of the failed update; empty when it succeeded.
    std::string failure() {
        try {
            dm.online_update();
        } catch (const error& e) {
            return e.what();
        }
        return {};
    }

    testing::local_http_server server;
    testing::session_fixture f;
    // The 300 ms timeout keeps the silent-server case short; 64 * 1024 is the 65536 bytes named in
    // the oversized-page messages.
    page_fetcher fetcher{{.timeout = 300ms, .max_bytes = 64 * 1024}};
    shell::data_maintenance dm{f.session};
};

} // namespace

TEST_F(online_update_test, new_draws_are_added_and_a_second_update_adds_nothing) {
    server.serve("/3d.htm", results_page(2020014));
    // The four new draws are 2020011 to 2020014. With the other sources off, the message says no
    // second source could check them.
    EXPECT_EQ(dm.online_update(), "已从开奖数据网页添加 4 期（2020011–2020014），未能与第二个来源核对");
    const auto after = rows();
    ASSERT_EQ(after.size(), 14u);
    EXPECT_EQ(after.back().qs(), 2020014);
    EXPECT_EQ(after.back().hm(), (2020014 * 7) % 1000);
    // The rows carry the derived fields a full refresh gives them.
    refresh_all_computed_fields(f.session.table(), f.session.lwr());
    EXPECT_EQ(rows(), after);

    EXPECT_EQ(dm.online_update(), "开奖数据网页没有新的开奖数据（数据截至 2020014）");
    EXPECT_EQ(rows(), after);
    // Two updates make two requests: the second update fetches the page again.
    EXPECT_EQ(server.requests, 2);
}

TEST_F(online_update_test, a_server_that_never_answers_times_out_and_the_table_is_unchanged) {
    // In silent mode the server accepts the connection but never answers, so only the timeout can
    // end the fetch.
    server.silent = true;
    const auto before = rows();
    QElapsedTimer clock;
    clock.start();
    const std::string message = failure();
    // The timeout must end the fetch well under 5 s; the message names the address, and the one
    // connection shows that no second attempt was made.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_NE(message.find("超时"), std::string::npos) << message;
    EXPECT_NE(message.find(server.url("/3d.htm")), std::string::npos) << message;
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(rows(), before);
}

TEST_F(online_update_test, an_oversized_page_is_refused_and_the_table_is_unchanged) {
    const auto before = rows();
    for (const bool announced : {true, false}) {
        QByteArray page = results_page(2020014);
        // 70 KiB of blanks after the page pass the 64 KiB limit. The page is served once with
        // Content-Length and once with only the closed connection ending the body, and both must
        // be refused.
        page += QByteArray(70 * 1024, ' ');
        server.serve("/3d.htm", page, announced);
        const std::string message = failure();
        EXPECT_NE(message.find("超过 65536 字节"), std::string::npos) << announced << " " << message;
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(online_update_test, failures_of_the_server_are_told_and_change_nothing) {
    const auto before = rows();
    struct test_case {
        std::string address;
        const char* says;
    };
    // Three redirects: one to the results page, one to itself, and one to a file URL.
    server.redirect("/moved.htm", "/3d.htm");
    server.redirect("/loop.htm", "/loop.htm");
    server.redirect("/to-file.htm", "file:///etc/passwd");
    server.serve("/3d.htm", results_page(2020010));
    server.serve("/empty.htm", "<html>no draws today</html>");
    // Each address is paired with a part of its expected message: a missing page, a redirect off
    // http, a page without the marker, port 1 on the loopback address, an ftp scheme, and the
    // redirect loop.
    const std::vector<test_case> cases = {
        {server.url("/missing.htm"), "网页不存在"}, {server.url("/to-file.htm"), "不是 http 或 https 的网址"},
        {server.url("/empty.htm"), "rewarddata:"},  {"http://127.0.0.1:1/3d.htm", "无法下载"},
        {"ftp://127.0.0.1/3d.htm", "无效"},         {server.url("/loop.htm"), "转向次数过多"},
    };
    for (const test_case& c : cases) {
        f.settings.set_text(shell::results_page_3d_setting, c.address);
        const std::string message = failure();
        EXPECT_NE(message.find(c.says), std::string::npos) << c.address << ": " << message;
        EXPECT_EQ(rows(), before);
    }
    // A redirect to an http address is followed.
    f.settings.set_text(shell::results_page_3d_setting, server.url("/moved.htm"));
    // The page ends at 2020010, the table's last draw, so following the redirect adds nothing.
    EXPECT_EQ(dm.online_update(), "开奖数据网页没有新的开奖数据（数据截至 2020010）");
}

TEST_F(online_update_test, an_answer_without_end_is_given_up_within_the_limits) {
    using endless = testing::local_http_server::endless;
    struct test_case {
        endless what;
        const char* says;
    };
    const std::vector<test_case> cases = {{endless::chunked_body, "超过 65536 字节"},
                                          {endless::headers, "头部过长"}};
    const auto before = rows();
    for (const test_case& c : cases) {
        testing::local_http_server endless_server;
        // A cap of 1 GiB is far more than the fetch may take, so only the fetcher's own limits can
        // end the answer.
        constexpr qint64 cap = qint64{1} << 30;
        endless_server.serve_endless("/3d.htm", c.what, cap);
        f.settings.set_text(shell::results_page_3d_setting, endless_server.url("/3d.htm"));
        QElapsedTimer clock;
        clock.start();
        const std::string message = failure();
        // Both cases must end within 3 s: the chunked body passes the byte limit, and the endless
        // header lines are refused as too long.
        EXPECT_LT(clock.elapsed(), 3000) << c.says;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(rows(), before);
        // The fetch hangs up when it gives up: the server is not read on, in a program that stays
        // open, whether the page or its header lines never end.
        QEventLoop wait;
        // Polls every 10 ms until the server counts a stream closed before its cap, or until 5 s
        // have passed since the fetch began.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
            if (endless_server.streams_closed > 0 || clock.elapsed() > 5000) wait.quit();
        });
        poll.start(10);
        wait.exec();
        EXPECT_EQ(endless_server.streams_closed, 1) << c.says;
        const qint64 streamed = endless_server.streamed;
        // The server writes the next piece only after the last one has left the socket, so less
        // than 64 MiB written shows the client stopped reading early.
        EXPECT_LT(streamed, 64 * 1024 * 1024) << c.says;
        // Nothing more is read a while later.
        QTimer::singleShot(500, &wait, &QEventLoop::quit);
        wait.exec();
        EXPECT_EQ(endless_server.streamed, streamed) << c.says;
    }
}

// The file holds 29 bytes, so the same URL is read with the default limit and refused with
// max_bytes 10.
TEST(page_fetcher, a_file_url_is_read_from_the_disk_within_the_size_limit) {
    testing::temp_folder folder;
    const auto path = folder.path() / "3d.htm";
    write_file_atomically(path, "rewarddata:0000001:2020001123");
    const std::string url = "file://" + path.string();
    EXPECT_EQ(page_fetcher().fetch(url), "rewarddata:0000001:2020001123");
    EXPECT_THROW(page_fetcher({.timeout = 1000ms, .max_bytes = 10}).fetch(url), error);
    // A file URL naming no file throws as well.
    EXPECT_THROW(page_fetcher().fetch("file://" + (folder.path() / "none.htm").string()), error);
}

TEST(page_fetcher, headers_go_with_every_request_and_cookies_with_the_later_ones) {
    testing::local_http_server server;
    server.serve("/visit", "<html></html>", true, "Set-Cookie: session=7f3a; Path=/\r\n");
    server.guard("/data", {{"X-Requested-With", "XMLHttpRequest"}, {"Cookie", "session=7f3a"}}, "blocked");
    server.serve("/data", "{\"ok\":1}");

    page_fetcher fetcher;
    const std::vector<shell::http_header> headers = {{"X-Requested-With", "XMLHttpRequest"}};
    // Without the visit, the request lacks the cookie, so the guard answers with the block page
    // even though the header is sent.
    EXPECT_EQ(fetcher.fetch({server.url("/data"), headers}), "blocked"); // no cookie yet
    // The first visit sets the cookie the request then carries.
    EXPECT_EQ(fetcher.fetch({server.url("/data"), headers, server.url("/visit")}), "{\"ok\":1}");
    EXPECT_TRUE(server.received().back().contains("\r\nX-Requested-With: XMLHttpRequest"));
    // Another fetcher starts without the cookies.
    EXPECT_EQ(page_fetcher().fetch({server.url("/data"), headers}), "blocked");
}

namespace {

/// `text` compressed as gzip.
QByteArray gzipped(const QByteArray& text) {
    // windowBits 15 + 16 makes zlib write a gzip header and trailer. The buffer is deflateBound
    // plus slack, so the single Z_FINISH call completes.
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(text.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // The buffer is cut down to the bytes deflate actually produced.
    out.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

// Content-Length is the compressed size, so the size of the page shows only as it is inflated.
QByteArray compressed_answer(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// A page sent compressed is inflated; one that inflates past the size limit (a "bomb") is refused as
// too large, in bounded memory.
TEST(page_fetcher, a_compressed_page_is_inflated_within_the_size_limit) {
    testing::local_http_server server;
    server.serve_raw("/small", compressed_answer(gzipped("rewarddata:0000001:2020001123")));
    // 64 MiB of zeros makes a small compressed body that inflates far past the 1 MiB limit set
    // below.
    server.serve_raw("/bomb", compressed_answer(gzipped(QByteArray(64 * 1024 * 1024, '0'))));
    page_fetcher fetcher({.timeout = 5000ms, .max_bytes = 1024 * 1024});
    EXPECT_EQ(fetcher.fetch(server.url("/small")), "rewarddata:0000001:2020001123");
    try {
        fetcher.fetch(server.url("/bomb"));
        ADD_FAILURE() << "fetched";
    } catch (const error& e) {
        // This message gives the limit in MB, 1024 * 1024 bytes showing as 1 MB, where the
        // 65536-byte limit above is given in bytes.
        EXPECT_EQ(std::string(e.what()), "网页 " + server.url("/bomb") + " 超过 1 MB，已放弃下载");
    }
}

// A fetch asked to stop ends at once and says so.
TEST(page_fetcher, a_fetch_stops_when_asked) {
    testing::local_http_server server;
    server.silent = true;
    // Against a silent server with a 10 s timeout, only the stop requested at 200 ms can end the
    // fetch within the 2 s checked below.
    page_fetcher fetcher({.timeout = 10000ms});
    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(200ms);
        stop.request_stop();
    });
    QElapsedTimer clock;
    clock.start();
    try {
        fetcher.fetch({server.url("/3d.htm")}, stop.get_token());
        ADD_FAILURE() << "fetched";
    } catch (const error& e) {
        // The message is the one fetch_stopped_message builds for the address.
        EXPECT_EQ(std::string(e.what()), shell::fetch_stopped_message(server.url("/3d.htm")));
    }
    stopper.join();
    EXPECT_LT(clock.elapsed(), 2000);
}

// A file URL names the file as written, blanks and all; what is no regular file is refused as such.
TEST(page_fetcher, a_file_url_may_hold_blanks_and_must_name_a_regular_file) {
    testing::temp_folder folder;
    const auto spaced = folder.path() / "my pages";
    std::filesystem::create_directories(spaced);
    write_file_atomically(spaced / "3d.htm", "rewarddata:");
    // The path goes into the URL as written, the blank not percent-encoded.
    EXPECT_EQ(page_fetcher().fetch("file://" + (spaced / "3d.htm").string()), "rewarddata:");
    try {
        // A file URL naming a folder is refused with the message for what is not a regular file.
        page_fetcher().fetch("file://" + spaced.string());
        ADD_FAILURE() << "read a folder";
    } catch (const error& e) {
        EXPECT_EQ(std::string(e.what()), not_a_regular_file_message(spaced));
    }
#ifndef _WIN32
    const auto fifo = folder.path() / "pipe.htm";
    // mkfifo is POSIX only, so the named-pipe case is left out on Windows.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    try {
        page_fetcher().fetch("file://" + fifo.string());
        ADD_FAILURE() << "read a pipe";
    } catch (const error& e) {
        EXPECT_EQ(std::string(e.what()), not_a_regular_file_message(fifo));
    }
#endif
}

} // namespace ternivo::net
