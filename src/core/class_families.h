#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ternivo {

/// The five ways of classifying a digit position into a class code 1..3.
enum class class_family { lgc, fgz, lwr, dzx, l012 };
inline constexpr std::array<class_family, 5> all_families = {
    class_family::lgc, class_family::fgz, class_family::lwr, class_family::dzx, class_family::l012};

struct family_info {
    std::string_view stem;                       ///< key stem: lgc, fgz, lwr, dzx, 012l
    std::string_view name;                       ///< 邻孤传 ...
    std::array<std::string_view, 3> class_names; ///< names of codes 1, 2, 3
    std::array<std::string_view, 3> count_keys;  ///< keys counting positions of class 1, 2, 3
    std::array<std::string_view, 3> count_labels;
    std::array<std::string_view, 10> group_type_names; ///< names of group type codes 1..10
};

const family_info& info(class_family f);

inline constexpr std::array<std::string_view, 3> position_names = {"百位", "十位", "个位"};
inline constexpr std::array<std::string_view, 3> position_key_prefixes = {"baiwei", "shiwei", "gewei"};

/// Key of the class of one position (1 = hundreds), for example `baiweilgc`.
std::string position_key(class_family f, int position);
/// Key of the group type code (`lgczt`) and of the single type code (`lgctz`).
std::string group_type_key(class_family f);
std::string single_type_key(class_family f);

/// "1=三传" ... "10=三邻": the caption of a group type code 1..10.
std::string group_type_caption(class_family f, int code);
/// "1=邻邻邻" ... "27=传传传": the caption of a single type code 1..27 (012路 code 6 reads "6=012路").
std::string single_type_caption(class_family f, int code);

} // namespace ternivo
