/*
 * Builds the help as one HTML page. It has a fixed head and introduction, then sections on the
 * command bar and windows, a table with a definition for each catalogue indicator, and the class
 * families with their type-code tables. Once the body is complete, each h2 heading gets an anchor
 * and a list of links to them is placed ahead of the body. indicator_definition finds a key's text
 * by looking first in the fixed definitions, then in the class-family keys, then among keys formed
 * by adding an omission or amplitude suffix to a fixed definition's key. Text that goes into
 * markup is passed through escaped, apart from the fixed markup strings and the section titles
 * copied into the list of links.
 */
#include "help_page.h"

#include "command_bar.h"

#include "core/catalogue.h"
#include "core/class_families.h"

#include <array>
#include <utility>

namespace ternivo::shell {

namespace {

// b, s, g are the hundreds, tens and units digits of the draw; p1, p2, p3 the digits of the
// previous draw.
// clang-format off
constexpr std::array<std::pair<std::string_view, std::string_view>, 47> series_definitions = {{
    {"hm", "开奖号码本身：100b + 10s + g，三位数字 000～999。"},
    {"bai", "百位数字 b。"},
    {"shi", "十位数字 s。"},
    {"ge", "个位数字 g。"},
    {"zdm", "三个数字中最大的一个：max(b, s, g)。"},
    {"zxm", "三个数字中最小的一个：min(b, s, g)。"},
    {"zjm", "三个数字从小到大排序后居中的一个（486 → 6，455 → 5）。"},
    {"kd", "最大码减最小码。"},
    {"aver", "(b + s + g) / 3，四舍五入取整。"},
    {"ac", "|b−s|、|b−g|、|s−g| 三个差值中不同值的个数：三个相等为 1，恰有两个相等为 2，否则为 3。"},
    {"id", "||b−s| − |s−g||（486 → 2）。"},
    {"lhgs", "(b,s)、(b,g)、(s,g) 三对中差为 1 的对数 m（0 与 9 也算相邻）：m = 0 时为 0，m = 2 时为 3，其余为 2；1 不会出现。"},
    {"ycz", "本期三个位置中，数字与上期任一数字相同的位置个数（486 在 785 之后为 1）。第一期以本期自身作为上期。"},
    {"pd", "本期每个数字与上期三个数字之差的绝对值的最小值，三者中取最大（486 在 785 之后为 1）。第一期为 0。"},
    {"sd", "每个位置的数字与另外两个位置数字之差的绝对值的最小值，三者中取最大（486 → 2）。"},
    {"mj", "max(b + (9 − g), |b−s|, |s−g|)（486 → 7）。"},
    {"baishicz", "|b − s|。"},
    {"baigecz", "|b − g|。"},
    {"shigecz", "|s − g|。"},
    {"hz", "b + s + g。"},
    {"hw", "和值的个位：(b + s + g) mod 10。"},
    {"baishihe", "b + s。"},
    {"baigehe", "b + g。"},
    {"shigehe", "s + g。"},
    {"jshe", "三个位置中奇数数字（1 3 5 7 9）之和，重复的数字重复计算。"},
    {"oshe", "三个位置中偶数数字（0 2 4 6 8）之和。"},
    {"zshe", "三个位置中质数数字（1 2 3 5 7，1 算作质数）之和。"},
    {"hshe", "三个位置中合数数字（0 4 6 8 9，0 算作合数）之和。"},
    {"dzxqdshe", "三个位置中大数（7～9）之和。"},
    {"dzxqzshe", "三个位置中中数（3～6）之和。"},
    {"dzxqxshe", "三个位置中小数（0～2）之和。"},
    {"dxqdshe", "三个位置中大数（5～9）之和。"},
    {"dxqxshe", "三个位置中小数（0～4）之和。"},
    {"0lhe", "三个位置中除以 3 余 0 的数字（0 3 6 9）之和。"},
    {"1lhe", "三个位置中除以 3 余 1 的数字（1 4 7）之和。"},
    {"2lhe", "三个位置中除以 3 余 2 的数字（2 5 8）之和。"},
    {"c3yshe", "(b mod 3) + (s mod 3) + (g mod 3)。"},
    {"c4yshe", "(b mod 4) + (s mod 4) + (g mod 4)。"},
    {"c5yshe", "(b mod 5) + (s mod 5) + (g mod 5)。"},
    {"wjhe", "b + 2s + 3g（375 → 32）。"},
    {"fwjhe", "3b + 2s + g（375 → 28）。"},
    {"jwhe", "(b·s mod 10) + (b·g mod 10) + (s·g mod 10)（375 → 11）。"},
    {"zdmzjmhe", "最大码 + 中间码。"},
    {"zdmzxmhe", "最大码 + 最小码。"},
    {"zjmzxmhe", "中间码 + 最小码。"},
    {"dxylhz", "百位、十位、个位三个数字各自的遗漏值之和。"},
    {"zxylhz", "本期每个位置的数字，从上期起往前数到任一位置出现该数字为止的期数，三者之和（重复的数字按位置各算一次）。"},
}};
// clang-format on

constexpr std::string_view omission_text = "的遗漏：本期与此前最近一次取相同值的一期之间相隔的期数（上期即为"
                                           "相同值时为 0；从未出现过时为此前的全部期数）。";
// Appended to the base indicator's label for keys ending in zf.
constexpr std::string_view amplitude_text = "的振幅：本期值与上期值之差的绝对值（第一期时上期值按 0 计）。";
// Appended to the base indicator's label for keys ending in ylzf.
constexpr std::string_view omission_amplitude_text =
    "的遗漏振幅：本期遗漏值与上期遗漏值之差的绝对值（第一期时上期值按 0 计）。";

// Indexed by the class_family value cast to an index in append_families, so the order of the
// entries must match the order of that enum.
constexpr std::array<std::string_view, 5> family_definitions = {
    "与上期数字比较：与上期某个数字相同为“传”(3)；否则与上期某个数字相差 1（0 与 9 "
    "相邻）为“邻”(1)；否则为“孤”(2)。",
    "与前两期数字比较：与上期某个数字相同为“复”(1)；否则与上上期某个数字相同为“隔”(2)；否则为“中”(3)。",
    "按“设置”中的冷温热标准，在本期之前的若干期内统计每个数字出现的期数：达到热号次数为“热”(3)；"
    "超过冷号次数为“温”(2)；否则为“冷”(1)。",
    "数字 7～9 为“大”(1)，3～6 为“中”(2)，0～2 为“小”(3)。",
    "数字除以 3 余 0 为“0路”(1)，余 1 为“1路”(2)，余 2 为“2路”(3)。",
};

// Replaces the four characters that are special in HTML and copies every other byte as it is,
// including the bytes of UTF-8 Chinese text. "a<b" becomes "a&lt;b".
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Returns an empty view for a key that is not in the fixed table, and callers take empty to mean
// not found.
std::string_view base_definition(std::string_view key) {
    for (const auto& [k, d] : series_definitions)
        if (k == key) return d;
    return {};
}

// The text has to be strictly longer than the suffix, so a key that is just "yl" is never read as
// a derived key with an empty base.
bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Falls back to the key itself when the catalogue has no entry for it.
std::string label_of(std::string_view key) {
    const auto entry = catalogue_entry(key);
    return entry ? entry->label : std::string(key);
}

// For each family, the key is tried in turn as a position key, a count key, the group type key and
// the single type key. An empty string means no family owns the key.
std::string class_definition(std::string_view key) {
    for (const class_family f : all_families) {
        const family_info& fi = info(f);
        const std::string name(fi.name);
        const std::string legend = "1=" + std::string(fi.class_names[0]) +
                                   "，2=" + std::string(fi.class_names[1]) +
                                   "，3=" + std::string(fi.class_names[2]);
        for (int p = 1; p <= 3; ++p)
            if (key == position_key(f, p))
                return std::string(position_names[p - 1]) + "数字的" + name + "类别（" + legend + "）。";
        for (int c = 0; c < 3; ++c)
            if (key == fi.count_keys[c])
                return "三个位置中" + name + "类别为“" + std::string(fi.class_names[c]) + "”的位置个数。";
        // The group code is the position of 100·N1 + 10·N2 + N3 in the list. Classes 1, 1 and 3
        // give N1=2, N2=0, N3=1, so 201, which is code 8.
        if (key == group_type_key(f))
            return "组选" + name +
                   "类型代码 1～10：按三个位置中类别 1、2、3 的个数 N1、N2、N3，取 100·N1 + 10·N2 + N3 "
                   "在 3、12、21、30、102、111、120、201、210、300 中的序号，见“类型代码表”。";
        // Classes 2, 1 and 3 for hundreds, tens and units give 9×1 + 3×0 + 3 = 12.
        if (key == single_type_key(f))
            return "单选" + name +
                   "类型代码 1～27：9×(百位类别−1) + 3×(十位类别−1) + 个位类别，见“类型代码表”。";
    }
    return {};
}

void append_windows(std::string& html) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> uses = {{
        {"b_cpstyle",
         "在福彩3D与体彩排列三之间切换。切换后命令栏标题显示当前彩种，光标位于最新一期之前 36 期。"},
        {"b_zhzs", "走势分析：某个指标及其振幅、遗漏在最近若干期的走势图，以及三个位置的分类走势。"},
        {"b_lbfx", "综合列表：数字分布图和两张类型列表，带比例和下期数字。"},
        {"b_tzgl", "投注过滤：由所选数字和投注方式生成投注号码，按指标条件、自定义公式和定位规则缩水。"},
        {"b_tzjl", "投注记录：记下所投的号码，每次开奖数据变化后自动核对中奖与盈亏（见下文）。"},
        {"b_zbpx", "指标剖析：任一指标或自定义公式的遗漏统计、分布、出现次数和分类统计。"},
        {"b_znjs", "智能荐杀：公式方案的杀号回测、正确率统计，并把杀号结果交给投注过滤。"},
        {"b_sjkgx", "数据更新：维护当前彩种的开奖历史（见下文）。打开时会关闭走势分析、投注过滤、指标剖析和智"
                    "能荐杀窗口。"},
        {"b_set", "设置：自定义指标和冷温热号的标准。"},
        {"b_help", "打开本帮助。"},
        {"b_quit", "关闭数据表并退出程序。"},
    }};
    html +=
        "<h2>命令栏</h2>\n<p>程序启动后在屏幕顶端显示一条命令栏，标题为当前彩种的名称。各按钮的作用：</p>\n"
        "<table>\n<tr><th>按钮</th><th>作用</th></tr>\n";
    // Rows follow the order of command_buttons, not the order of uses. A button with no entry in
    // uses gets no row.
    for (const command_button& b : command_buttons())
        for (const auto& [name, use] : uses)
            if (name == b.object_name)
                html += "<tr><td>" + escaped(b.caption) + "</td><td>" + escaped(use) + "</td></tr>\n";
    html +=
        "</table>\n<p>尚未提供的窗口，其按钮显示为不可用。长时间的操作进行时，屏幕中央会显示“请稍候”提示。</"
        "p>\n";

    html +=
        "<h2>数据更新</h2>\n"
        "<p>表格列出当前彩种的全部开奖记录（期数、开奖数据），可以直接在表格中修改期数或号码。</p>\n<ul>\n"
        "<li>保存修改：重新计算当前记录的计算字段并保存。</li>\n"
        "<li>添加：输入期数和号码（000～999）添加一期；已有的期数不能重复添加。</li>\n"
        "<li>删除：立即删除当前记录（不再询问）。其后各期的计算字段不会自动更新，可用“计算字段完全更新”。</"
        "li>\n"
        "<li>记事本覆盖导入：先清空数据表，再导入文本文件中的全部开奖数据。</li>\n"
        "<li>记事本追加导入：只导入数据表中还没有的期数。</li>\n"
        "<li>导出到记事本：把全部记录写入文本文件，号码写成三位数字（5 写作 005）。</li>\n"
        "<li>计算字段完全更新：从第一期到最后一期依次重新计算每期的计算字段。</li>\n"
        "<li>"
        "在线更新：从“设置”中“网络设置”页填写的开奖数据网址下载当前彩种的开奖数据，添加数据表中还没有的期数。"
        "没有设置网址、无法连接、10 "
        "秒内没有下载完成或网页中没有开奖数据时，程序说明原因，数据表不变。</li>\n</ul>\n"
        "<p>导入用的文本文件每行以两个整数开头：期数和开奖号码，中间用空格分隔，例如 <code>2004001 "
        "070</code>；"
        "行中其余内容被忽略；期数为 0 "
        "的一行结束导入。文件中有一行格式不对时，程序指出该行，整个文件都不导入。"
        "文件按 GBK 编码、CR LF 换行保存。</p>\n";

    html += "<h2>投注记录</h2>\n"
            "<p>"
            "每条投注记录包含彩种、投注方式（单选、组三、组六、组选）、号码、倍数（1～99）、起始期号（默认为"
            "最新一期"
            "的下一期）、追号期数（1～100）、是否中奖后停止和备注。在投注过滤中按“记入投注记录”可记下结果列表"
            "及其过滤"
            "条件；在投注记录窗口按“新建记录”可粘贴号码或从号码文件读取（如 123 456 或 "
            "1,2,3，每行一个或多个）。</p>\n"
            "<p>"
            "导入、在线更新或在数据更新中修改、添加、删除开奖号码后，程序自动核对各条记录：每期的中奖注数、投"
            "注金额"
            "（每注按“奖金设置”的单价，默认 2 "
            "元，乘倍数）和中奖金额（按“奖金设置”的奖金乘倍数）。已核对的结果保存在 database\\ledger.db 中；"
            "号码被更正的期重新核对，被删除的期重新等待开奖。记录开始核对后不能再修改号码和倍数，可删除后重新"
            "记录。</p>\n"
            "<p>"
            "窗口下方给出全部记录和所选期号范围内的投注、中奖、盈亏、返奖率与随机投注的理论返奖率，期望中奖次"
            "数和 p "
            "值，并画出累计盈亏与随机投注期望盈亏的对比图。只有很小的 p 值（小于 "
            "0.05）才说明结果不只是运气。</p>\n";

    html +=
        "<h2>设置：个别指标的标准设定</h2>\n"
        "<p>冷温热号的标准：在最近 W 期以内（“设定期数范围”），某数字出现的期数达到热号次数 H 为热号，"
        "不超过冷号次数 C 为冷号，介于两者之间为温号。按“确定”保存设置并重新计算全部记录的冷温热类别；"
        "“取消”恢复当前设置。默认 W = 7，C = 1，H = 3。</p>\n"
        "<h2>设置：网络设置</h2>\n"
        "<p>福彩3D和排列三的开奖数据网址供“在线更新”使用；公告网址在程序启动时读取，公告显示在屏幕右下角，"
        "10 秒后自动关闭，点击它会在浏览器中打开公告附带的下载链接。网址以 http:// 或 https:// 开头，"
        "留空则不联网。</p>\n";

    html +=
        "<h2>数据文件</h2>\n<p>数据根目录下的“database”文件夹保存两个彩种的开奖数据表（3dbasedata.db、"
        "pl3basedata.db），“save”文件夹保存方案文件。第一次启动时，如果福彩3D数据表为空，程序生成演示数据，"
        "这些数据并非真实开奖结果。</p>\n";
}

// There is one row for each catalogue item, with its range and the text from indicator_definition.
// The definition cell stays empty when no definition is found.
void append_catalogue(std::string& html) {
    html += "<h2>指标一览</h2>\n"
            "<p>下表中 b、s、g 分别为本期的百位、十位、个位数字。以 yl 结尾的指标是遗漏，以 zf 结尾的是振幅，"
            "以 ylzf 结尾的是遗漏振幅。</p>\n"
            "<table>\n<tr><th>指标名</th><th>名称</th><th>取值范围</th><th>定义</th></tr>\n";
    for (const catalogue_item& item : catalogue()) {
        html += "<tr><td><code>" + escaped(item.key) + "</code></td><td>" + escaped(item.label) +
                "</td><td>" + std::to_string(item.low) + "～" + std::to_string(item.high) + "</td><td>" +
                escaped(indicator_definition(item.key)) + "</td></tr>\n";
    }
    html += "</table>\n";
}

void append_families(std::string& html) {
    html += "<h2>分类族</h2>\n<p>每个位置的数字在五个分类族中各有一个类别代码 1、2 或 3。</p>\n"
            "<table>\n<tr><th>分类族</th><th>1</th><th>2</th><th>3</th><th>定义</th></tr>\n";
    for (const class_family f : all_families) {
        const family_info& fi = info(f);
        html += "<tr><td>" + escaped(fi.name) + "</td>";
        for (const auto& c : fi.class_names)
            html += "<td>" + escaped(c) + "</td>";
        // The family's definition is looked up by the enum's value, which ties this table to the
        // order of family_definitions.
        html += "<td>" + escaped(family_definitions[static_cast<std::size_t>(f)]) + "</td></tr>\n";
    }
    html += "</table>\n";

    html +=
        "<h2>类型代码表</h2>\n"
        "<p>组选类型代码 1～10 只看三个位置中各类别的个数；单选类型代码 1～27 依次对应百位、十位、个位的类别 "
        "111、112、113、121 …… 333。</p>\n";
    for (const class_family f : all_families) {
        const std::string name(info(f).name);
        html += "<h3>" + escaped(name) + "</h3>\n<table>\n<tr><th>组选" + escaped(name) + "类型（" +
                escaped(group_type_key(f)) + "）</th></tr>\n";
        for (int code = 1; code <= 10; ++code)
            html += "<tr><td>" + escaped(group_type_caption(f, code)) + "</td></tr>\n";
        html += "</table>\n<table>\n<tr><th>单选" + escaped(name) + "类型（" + escaped(single_type_key(f)) +
                "）</th><th>百位</th><th>十位</th><th>个位</th></tr>\n";
        const auto& classes = info(f).class_names;
        // This reverses the single-code formula. For code 12, c=11 gives classes[1] for the
        // hundreds (11/9), classes[0] for the tens ((11/3)%3) and classes[2] for the units (11%3),
        // which is class 2, 1, 3.
        for (int code = 1; code <= 27; ++code) {
            const int c = code - 1;
            html += "<tr><td>" + escaped(single_type_caption(f, code)) + "</td><td>" +
                    escaped(classes[c / 9]) + "</td><td>" + escaped(classes[(c / 3) % 3]) + "</td><td>" +
                    escaped(classes[c % 3]) + "</td></tr>\n";
        }
        html += "</table>\n";
    }
}

} // namespace

// The fixed definitions come first, then the class-family keys. A suffix counts only when what
// comes before it is a fixed key. "hzylzf" gets the omission-amplitude text for "hz", and via "zf"
// the base "hzyl" has no definition, so that suffix is skipped.
std::string indicator_definition(std::string_view key) {
    if (const auto d = base_definition(key); !d.empty()) return std::string(d);
    if (std::string c = class_definition(key); !c.empty()) return c;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> derived = {{
        {"ylzf", omission_amplitude_text},
        {"yl", omission_text},
        {"zf", amplitude_text},
    }};
    for (const auto& [suffix, text] : derived) {
        if (!ends_with(key, suffix)) continue;
        const std::string_view base = key.substr(0, key.size() - suffix.size());
        if (base_definition(base).empty()) continue;
        return label_of(base) + std::string(text);
    }
    return {};
}

namespace {

/// Gives every section heading of `body` an anchor and returns the list of links to them.
std::string numbered_sections(std::string& body) {
    // Heading titles are copied into the links as they appear in the body, where they have already
    // been escaped.
    static constexpr std::string_view open = "<h2>", close = "</h2>";
    std::string contents = "<p>目录：</p>\n<ul>\n";
    int section = 0;
    // Numbering starts at section1. A heading without a closing tag stops the scan, and that
    // heading and any after it get no anchor or link.
    for (std::size_t at = body.find(open); at != std::string::npos; at = body.find(open, at)) {
        const std::size_t end = body.find(close, at);
        if (end == std::string::npos) break;
        const std::string title = body.substr(at + open.size(), end - at - open.size());
        const std::string id = "section" + std::to_string(++section);
        body.replace(at, open.size(), "<h2 id=\"" + id + "\">");
        contents += "<li><a href=\"#" + id + "\">" + title + "</a></li>\n";
        // The closing tag is searched for again rather than reusing end, because the replaced
        // opening tag is longer and has moved everything after it.
        at = body.find(close, at) + close.size();
    }
    return contents + "</ul>\n";
}

} // namespace

// The body is built separately so the list of links can go ahead of it. The h1 title is not an h2
// heading, so it is not listed.
std::string help_page_html() {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Ternivo 帮助</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 2em; line-height: 1.5; }\n"
        "table { border-collapse: collapse; margin: 0.5em 0 1.5em; }\n"
        "th, td { border: 1px solid #999; padding: 2px 8px; text-align: left; vertical-align: top; }\n"
        "th { background: #e8f4f8; }\n"
        "</style>\n</head>\n<body>\n<h1>Ternivo 帮助</h1>\n"
        "<p>Ternivo 是福彩3D与体彩排列三的分析与缩水工具。程序保存所选彩种的开奖历史，"
        "由每期开奖号码计算各项指标，并由指标的历史计算遗漏、振幅和冷温热。</p>\n";
    std::string body;
    append_windows(body);
    append_catalogue(body);
    append_families(body);
    html += numbered_sections(body);
    html += body;
    html += "</body>\n</html>\n";
    return html;
}

} // namespace ternivo::shell
