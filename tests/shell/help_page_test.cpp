/*
 * Checks that the generated help page covers the catalogue and the class families. Every indicator
 * key must have a definition and appear inside a code element, and derived indicators must name
 * their base. Every type caption must appear as a table cell, and every section heading must carry
 * an id that the contents link to.
 */
#include "shell/help_page.h"

#include "core/catalogue.h"
#include "core/class_families.h"

#include <gtest/gtest.h>

namespace ternivo::shell {

TEST(help_page, defines_every_catalogue_indicator) {
    const std::string page = help_page_html();
    for (const catalogue_item& item : catalogue()) {
        // Each key is printed on failure, so a missing definition names its indicator.
        EXPECT_FALSE(indicator_definition(item.key).empty()) << item.key;
        EXPECT_NE(page.find("<code>" + item.key + "</code>"), std::string::npos) << item.key;
    }
    // An unknown key gives an empty definition rather than throwing.
    EXPECT_TRUE(indicator_definition("nosuchkey").empty());
}

TEST(help_page, derived_definitions_name_their_base_indicator) {
    EXPECT_NE(indicator_definition("hzyl").find("和值的遗漏"), std::string::npos);
    EXPECT_NE(indicator_definition("kdzf").find("跨度的振幅"), std::string::npos);
    EXPECT_NE(indicator_definition("acylzf").find("AC值的遗漏振幅"), std::string::npos);
    EXPECT_NE(indicator_definition("shiweilgc").find("十位"), std::string::npos);
}

TEST(help_page, lists_every_type_code_of_every_family) {
    const std::string page = help_page_html();
    // For each family, codes 1 to 10 give the group type captions and codes 1 to 27 the single
    // type captions. Each caption must fill a whole cell, not merely appear somewhere in the text.
    for (const class_family f : all_families) {
        for (int code = 1; code <= 10; ++code)
            EXPECT_NE(page.find("<td>" + group_type_caption(f, code) + "</td>"), std::string::npos)
                << info(f).name << " " << code;
        for (int code = 1; code <= 27; ++code)
            EXPECT_NE(page.find("<td>" + single_type_caption(f, code) + "</td>"), std::string::npos)
                << info(f).name << " " << code;
    }
}

} // namespace ternivo::shell

namespace ternivo::shell {

TEST(help_page, contents_link_to_every_section) {
    const std::string html = help_page_html();
    int sections = 0;
    // Each search restarts one past the previous match, so the same heading is never found twice.
    for (std::size_t at = html.find("<h2 id=\""); at != std::string::npos;
         at = html.find("<h2 id=\"", at + 1)) {
        // 8 is the length of the text <h2 id=" so start points at the first character of the id.
        const std::size_t start = at + 8;
        const std::string id = html.substr(start, html.find('"', start) - start);
        EXPECT_NE(html.find("<a href=\"#" + id + "\">"), std::string::npos) << id;
        ++sections;
    }
    // At least eight headings must be found, so a page that lost its ids cannot pass with zero
    // sections.
    EXPECT_GE(sections, 8);
    // A heading without an id could not be linked from the contents, so none may appear.
    EXPECT_EQ(html.find("<h2>"), std::string::npos);
}

} // namespace ternivo::shell
