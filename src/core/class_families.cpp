/*
 * Holds the fixed descriptions of the five class families and derives keys and captions from them.
 * families is indexed by the enum value of class_family, so its order must follow the enum. Keys
 * join the family stem with a position prefix or a zt/tz suffix; captions join a code with its
 * group type name or with the names of its three classes.
 */
#include "class_families.h"

namespace ternivo {

namespace {

const std::array<family_info, 5> families = {{
    {"lgc",
     "邻孤传",
     {"邻", "孤", "传"},
     {"lgclmgs", "lgcgmgs", "lgccmgs"},
     {"邻孤传邻码个数", "邻孤传孤码个数", "邻孤传传码个数"},
     {"三传", "一孤二传", "二孤一传", "三孤", "一邻二传", "一邻一传一孤", "一邻二孤", "二邻一传", "二邻一孤",
      "三邻"}},
    {"fgz",
     "复隔中",
     {"复", "隔", "中"},
     {"fgzfmgs", "fgzgmgs", "fgzzmgs"},
     {"复隔中复码个数", "复隔中隔码个数", "复隔中中码个数"},
     {"三中", "一隔二中", "二隔一中", "三隔", "一复二中", "一复一中一隔", "一复二隔", "二复一中", "二复一隔",
      "三复"}},
    {"lwr",
     "冷温热",
     {"冷", "温", "热"},
     {"lwrlmgs", "lwrwmgs", "lwrrmgs"},
     {"冷温热冷码个数", "冷温热温码个数", "冷温热热码个数"},
     {"三热", "一温二热", "二温一热", "三温", "一冷二热", "一冷一热一温", "一冷二温", "二冷一热", "二冷一温",
      "三冷"}},
    {"dzx",
     "大中小",
     {"大", "中", "小"},
     {"dzxdsgs", "dzxzsgs", "dzxxsgs"},
     {"大中小大数个数", "大中小中数个数", "大中小小数个数"},
     {"三小", "一中二小", "二中一小", "三中", "一大二小", "一大一小一中", "一大二中", "二大一小", "二大一中",
      "三大"}},
    {"012l",
     "012路",
     {"0路", "1路", "2路"},
     {"012l0lgs", "012l1lgs", "012l2lgs"},
     {"0路个数", "1路个数", "2路个数"},
     {"三个2路", "一个1路二个2路", "二个1路一个2路", "三个1路", "一个0路二个2路", "一个0路一个2路一个1路",
      "一个0路二个1路", "二个0路一个2路", "二个0路一个1路", "三个0路"}},
}};

} // namespace

const family_info& info(class_family f) {
    // Indexed by the enum value with no range check.
    return families[static_cast<int>(f)];
}

std::string position_key(class_family f, int position) {
    // Position 1 to 3 picks the prefix: position 2 of lwr gives shiweilwr.
    return std::string(position_key_prefixes[position - 1]) + std::string(info(f).stem);
}

std::string group_type_key(class_family f) {
    return std::string(info(f).stem) + "zt";
}
std::string single_type_key(class_family f) {
    return std::string(info(f).stem) + "tz";
}

std::string group_type_caption(class_family f, int code) {
    // Code 1 to 10 picks group_type_names[code - 1]; other codes are outside the array.
    return std::to_string(code) + "=" + std::string(info(f).group_type_names[code - 1]);
}

std::string single_type_caption(class_family f, int code) {
    // Code 6 is classes 1, 2, 3, which would read 0路1路2路; this family captions it 6=012路 instead.
    if (f == class_family::l012 && code == 6) return "6=012路";
    const int c = code - 1;
    const auto& names = info(f).class_names;
    // The inverse of single_type_code_of: code 12 gives c = 11, so classes names[1], names[0],
    // names[2].
    return std::to_string(code) + "=" + std::string(names[c / 9]) + std::string(names[(c / 3) % 3]) +
           std::string(names[c % 3]);
}

} // namespace ternivo
