/*
 * Pipes the workbook's shared strings, first sheet and styles out of the .xlsx with `unzip -p`,
 * then scans the XML text by plain string search, with no XML parser. Shared strings are collected
 * first, in file order, because a text cell's value is an index into that list. Each `<c ` tag of
 * the sheet then yields one cell keyed by its "r" attribute. Where `unzip` is missing, or on
 * Windows, every member reads as empty, so the maps stay empty.
 */
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ternivo::testing {

/// Reads the first sheet of an .xlsx file back through `unzip`: every cell by its reference ("A1"),
/// with its text (a shared string's text for a text cell) and whether it is a text cell.
class xlsx_reader {
  public:
    struct cell {
        std::string text;
        bool is_text = false;
        std::string style; ///< the cell's format index ("s" attribute), empty for none
    };

#ifdef _WIN32
    /// Windows has no `unzip` to read the workbook back with.
    static constexpr bool can_read = false;
#else
    static constexpr bool can_read = true;
#endif

    explicit xlsx_reader(const std::filesystem::path& file) {
        const std::string shared = member(file, "xl/sharedStrings.xml");
        // Only `<t` followed by '>' or a space counts, so longer tag names that begin with "t" are
        // skipped; each kept string's position in `strings` is the index that cells refer to.
        for (std::size_t at = shared.find("<t"); at != std::string::npos; at = shared.find("<t", at + 1)) {
            if (shared[at + 2] != '>' && shared[at + 2] != ' ') continue;
            const std::size_t start = shared.find('>', at) + 1;
            strings.push_back(unescaped(shared.substr(start, shared.find("</t>", start) - start)));
        }
        sheet_xml = member(file, "xl/worksheets/sheet1.xml");
        styles_xml = member(file, "xl/styles.xml");
        for (std::size_t at = sheet_xml.find("<c "); at != std::string::npos;
             at = sheet_xml.find("<c ", at + 1)) {
            const std::size_t tag_end = sheet_xml.find('>', at);
            const std::string tag = sheet_xml.substr(at, tag_end - at);
            cell c;
            c.is_text =
                tag.find("t=\"s\"") != std::string::npos || tag.find("t=\"str\"") != std::string::npos;
            c.style = attribute(tag, "s");
            std::string value;
            // A self-closing tag has no value; otherwise a `<v>` is used only if it comes before
            // this cell's `</c>`, so an empty cell never takes the next cell's value.
            if (sheet_xml[tag_end - 1] != '/') {
                const std::size_t v = sheet_xml.find("<v>", tag_end);
                const std::size_t close = sheet_xml.find("</c>", tag_end);
                if (v != std::string::npos && v < close)
                    value = sheet_xml.substr(v + 3, sheet_xml.find("</v>", v) - v - 3);
            }
            // Only t="s" cells index the shared strings; t="str" cells keep their inline value. An
            // index past the list makes `strings.at` throw.
            c.text = c.is_text && tag.find("t=\"s\"") != std::string::npos && !value.empty()
                         ? strings.at(std::stoul(value))
                         : value;
            cells[attribute(tag, "r")] = c;
        }
    }

    std::map<std::string, cell> cells;
    std::vector<std::string> strings;
    std::string sheet_xml;
    std::string styles_xml;

  private:
    static std::string member([[maybe_unused]] const std::filesystem::path& file,
                              [[maybe_unused]] const char* name) {
#ifdef _WIN32
        return {};
#else
        // The path is single-quoted for the shell; if popen fails the member reads as empty.
        const std::string command = "unzip -p '" + file.string() + "' " + name;
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                out.append(buffer, n);
            pclose(pipe);
        }
        return out;
#endif
    }
    static std::string attribute(const std::string& tag, const std::string& name) {
        // The leading space means only a whole attribute name matches; a missing attribute gives
        // an empty string.
        const std::string key = " " + name + "=\"";
        const std::size_t at = tag.find(key);
        if (at == std::string::npos) return {};
        const std::size_t start = at + key.size();
        return tag.substr(start, tag.find('"', start) - start);
    }
    static std::string unescaped(std::string text) {
        // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                       {"&gt;", ">"},
                                       {"&quot;", "\""},
                                       {"&amp;", "&"}})
            for (std::size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        return text;
    }
};

} // namespace ternivo::testing
