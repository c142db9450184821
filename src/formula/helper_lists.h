#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ternivo {

/// One line of the auxiliary input lists: a key to type and its Chinese explanation.
struct helper_item {
    std::string_view key;
    std::string_view explanation;
};

/// One page of the auxiliary input: its caption, the object name of its list and the items in order.
struct helper_page {
    std::string_view caption;
    std::string_view list_name; ///< empty for the page without a list
    std::span<const helper_item> items;
};

std::span<const helper_page> helper_pages();

/// The text a list shows for an item: the key, a run of blanks, the explanation.
std::string helper_item_text(const helper_item& item);
/// The key of a shown item text: the text before its first blank.
std::string helper_key_of_text(std::string_view text);

} // namespace ternivo
