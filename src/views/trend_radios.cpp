/*
 * Holds the fixed catalogue of trend radios and trend tabs, and the lookups over it. Each radio
 * row gives, in order, its object name, a name, its tab, its chart kind, its key, the series it
 * charts (one per band), their titles, and the y_min and y_max copied into every chart. Each tab
 * row gives its tab, five texts, its default radio's object name, its class family and the legends
 * of its two type charts. The radios are grouped by tab in the tabs' order, and each tab's default
 * radio opens its group. radios_of relies on that grouping, and tab_info relies on the tabs
 * standing in enum order.
 */
#include "trend_radios.h"

#include <algorithm>

namespace ternivo::views {

namespace {

using enum trend_tab;
using enum trend_kind;

// clang-format off
constexpr trend_radio radios[] = {
    // 常规走势: the value above, its amplitude below; AC值, 连号个数 and 遗传值 alone.
    {"rb_hm", "号码走势", general, value_and_amplitude, "hm", {"hm", "hmzf"}, {"号码", "号码振幅"}, 0, 999},
    {"rb_bai", "百位走势", general, value_and_amplitude, "bai", {"bai", "baizf"}, {"百位值", "百位值振幅"}, 0, 9},
    {"rb_shi", "十位走势", general, value_and_amplitude, "shi", {"shi", "shizf"}, {"十位值", "十位值振幅"}, 0, 9},
    {"rb_ge", "个位走势", general, value_and_amplitude, "ge", {"ge", "gezf"}, {"个位值", "个位值振幅"}, 0, 9},
    {"rb_zdm", "最大码走势", general, value_and_amplitude, "zdm", {"zdm", "zdmzf"}, {"最大码", "最大码振幅"}, 0, 9},
    {"rb_zxm", "最小码走势", general, value_and_amplitude, "zxm", {"zxm", "zxmzf"}, {"最小码", "最小码振幅"}, 0, 9},
    {"rb_zjm", "中间码走势", general, value_and_amplitude, "zjm", {"zjm", "zjmzf"}, {"中间码", "中间码振幅"}, 0, 9},
    {"rb_kd", "跨度走势", general, value_and_amplitude, "kd", {"kd", "kdzf"}, {"跨度", "跨度振幅"}, 0, 9},
    {"rb_aver", "均值走势", general, value_and_amplitude, "aver", {"aver", "averzf"}, {"均值", "均值振幅"}, 0, 9},
    {"rb_ac", "AC值走势", general, value_only, "ac", {"ac"}, {"AC值"}, 1, 3},
    {"rb_id", "ID值走势", general, value_and_amplitude, "id", {"id", "idzf"}, {"ID值", "ID值振幅"}, 0, 9},
    {"rb_baishicz", "百位十位绝对差", general, value_and_amplitude, "baishicz", {"baishicz", "baishiczzf"}, {"百位十位绝对差", "百位十位绝对差振幅"}, 0, 9},
    {"rb_baigecz", "百位个位绝对差", general, value_and_amplitude, "baigecz", {"baigecz", "baigeczzf"}, {"百位个位绝对差", "百位个位绝对差振幅"}, 0, 9},
    {"rb_shigecz", "十位个位绝对差", general, value_and_amplitude, "shigecz", {"shigecz", "shigeczzf"}, {"十位个位绝对差", "十位个位绝对差振幅"}, 0, 9},
    {"rb_lhgs", "连号个数", general, value_only, "lhgs", {"lhgs"}, {"连号个数"}, 0, 3},
    {"rb_ycz", "遗传值走势", general, value_only, "ycz", {"ycz"}, {"遗传值"}, 0, 3},
    {"rb_pd", "偏度走势", general, value_and_amplitude, "pd", {"pd", "pdzf"}, {"偏度值", "偏度值振幅"}, 0, 9},
    {"rb_sd", "散度走势", general, value_and_amplitude, "sd", {"sd", "sdzf"}, {"散度值", "散度值振幅"}, 0, 9},
    {"rb_mj", "码距值走势", general, value_and_amplitude, "mj", {"mj", "mjzf"}, {"码距值", "码距值振幅"}, 0, 18},

    // 和值系列: the sum above, its amplitude below.
    {"rb_hz", "和值", sums, value_and_amplitude, "hz", {"hz", "hzzf"}, {"和值", "和值振幅"}, 0, 27},
    {"rb_hw", "合值", sums, value_and_amplitude, "hw", {"hw", "hwzf"}, {"合值", "合值振幅"}, 0, 9},
    {"rb_baishihe", "百位十位和", sums, value_and_amplitude, "baishihe", {"baishihe", "baishihezf"}, {"百位十位和", "百位十位和振幅"}, 0, 18},
    {"rb_baigehe", "百位个位和", sums, value_and_amplitude, "baigehe", {"baigehe", "baigehezf"}, {"百位个位和", "百位个位和振幅"}, 0, 18},
    {"rb_shigehe", "十位个位和", sums, value_and_amplitude, "shigehe", {"shigehe", "shigehezf"}, {"十位个位和", "十位个位和振幅"}, 0, 18},
    {"rb_jshe", "奇数和", sums, value_and_amplitude, "jshe", {"jshe", "jshezf"}, {"奇数和", "奇数和振幅"}, 0, 27},
    {"rb_oshe", "偶数和", sums, value_and_amplitude, "oshe", {"oshe", "oshezf"}, {"偶数和", "偶数和振幅"}, 0, 24},
    {"rb_dzxqdshe", "大中小区大数和", sums, value_and_amplitude, "dzxqdshe", {"dzxqdshe", "dzxqdshezf"}, {"大中小区大数和", "大中小区大数和振幅"}, 0, 27},
    {"rb_dzxqzshe", "大中小区中数和", sums, value_and_amplitude, "dzxqzshe", {"dzxqzshe", "dzxqzshezf"}, {"大中小区中数和", "大中小区中数和振幅"}, 0, 18},
    {"rb_dzxqxshe", "大中小区小数和", sums, value_and_amplitude, "dzxqxshe", {"dzxqxshe", "dzxqxshezf"}, {"大中小区小数和", "大中小区小数和振幅"}, 0, 6},
    {"rb_dxqdshe", "大小区大数和", sums, value_and_amplitude, "dxqdshe", {"dxqdshe", "dxqdshezf"}, {"大小区大数和", "大小区大数和振幅"}, 0, 27},
    {"rb_dxqxshe", "大小区小数和", sums, value_and_amplitude, "dxqxshe", {"dxqxshe", "dxqxshezf"}, {"大小区小数和", "大小区小数和振幅"}, 0, 12},
    {"rb_0lhe", "0路和", sums, value_and_amplitude, "0lhe", {"0lhe", "0lhezf"}, {"0路和", "0路和振幅"}, 0, 27},
    {"rb_1lhe", "1路和", sums, value_and_amplitude, "1lhe", {"1lhe", "1lhezf"}, {"1路和", "1路和振幅"}, 0, 27},
    {"rb_2lhe", "2路和", sums, value_and_amplitude, "2lhe", {"2lhe", "2lhezf"}, {"2路和", "2路和振幅"}, 0, 27},
    {"rb_c3yshe", "除三余数和", sums, value_and_amplitude, "c3yshe", {"c3yshe", "c3yshezf"}, {"除三余数和", "除三余数和振幅"}, 0, 6},
    {"rb_c4yshe", "除四余数和", sums, value_and_amplitude, "c4yshe", {"c4yshe", "c4yshezf"}, {"除四余数和", "除四余数和振幅"}, 0, 9},
    {"rb_c5yshe", "除五余数和", sums, value_and_amplitude, "c5yshe", {"c5yshe", "c5yshezf"}, {"除五余数和", "除五余数和振幅"}, 0, 12},
    {"rb_zshe", "质数和", sums, value_and_amplitude, "zshe", {"zshe", "zshezf"}, {"质数和", "质数和振幅"}, 0, 21},
    {"rb_hshe", "合数和", sums, value_and_amplitude, "hshe", {"hshe", "hshezf"}, {"合数和", "合数和振幅"}, 0, 27},
    {"rb_wjhe", "位积和", sums, value_and_amplitude, "wjhe", {"wjhe", "wjhezf"}, {"位积和", "位积和振幅"}, 0, 54},
    {"rb_fwjhe", "反位积和", sums, value_and_amplitude, "fwjhe", {"fwjhe", "fwjhezf"}, {"反位积和", "反位积和振幅"}, 0, 54},
    {"rb_jwhe", "积尾和", sums, value_and_amplitude, "jwhe", {"jwhe", "jwhezf"}, {"积尾和", "积尾和振幅"}, 0, 27},
    {"rb_zdmzjmhe", "最大码中间码和", sums, value_and_amplitude, "zdmzjmhe", {"zdmzjmhe", "zdmzjmhezf"}, {"最大码中间码和", "最大码中间码和振幅"}, 0, 18},
    {"rb_zdmzxmhe", "最大码最小码和", sums, value_and_amplitude, "zdmzxmhe", {"zdmzxmhe", "zdmzxmhezf"}, {"最大码最小码和", "最大码最小码和振幅"}, 0, 18},
    {"rb_zjmzxmhe", "中间码最小码和", sums, value_and_amplitude, "zjmzxmhe", {"zjmzxmhe", "zjmzxmhezf"}, {"中间码最小码和", "中间码最小码和振幅"}, 0, 18},

    // 邻孤传走势.
    {"rb_wdlgc", "位的邻孤传走势", lgc, class_by_position, "baiweilgc", {"baiweilgc", "shiweilgc", "geweilgc"}, {"百位邻孤传走势", "十位邻孤传走势", "个位邻孤传走势"}, 0, 4},
    {"rb_lgcmgs", "邻孤传个数走势", lgc, class_counts, "lgclmgs", {"lgclmgs", "lgcgmgs", "lgccmgs"}, {"邻码个数走势", "孤码个数走势", "传码个数走势"}, 0, 3},
    {"rb_lgczt", "组选邻孤传类型走势", lgc, group_type, "lgczt", {"lgczt"}, {""}, 0, 11},
    {"rb_lgctz", "单选邻孤传类型走势", lgc, ordered_type, "lgctz", {"lgctz"}, {""}, 0, 28},

    // 复隔中走势.
    {"rb_wdfgz", "位的复隔中走势", fgz, class_by_position, "baiweifgz", {"baiweifgz", "shiweifgz", "geweifgz"}, {"百位复隔中走势", "十位复隔中走势", "个位复隔中走势"}, 0, 4},
    {"rb_fgzmgs", "复隔中个数走势", fgz, class_counts, "fgzfmgs", {"fgzfmgs", "fgzgmgs", "fgzzmgs"}, {"复码个数走势", "隔码个数走势", "中码个数走势"}, 0, 3},
    {"rb_fgzzt", "组选复隔中类型走势", fgz, group_type, "fgzzt", {"fgzzt"}, {""}, 0, 11},
    {"rb_fgztz", "单选复隔中类型走势", fgz, ordered_type, "fgztz", {"fgztz"}, {""}, 0, 28},

    // 大中小走势.
    {"rb_wddzx", "位的大中小走势", dzx, class_by_position, "baiweidzx", {"baiweidzx", "shiweidzx", "geweidzx"}, {"百位大中小走势", "十位大中小走势", "个位大中小走势"}, 0, 4},
    {"rb_dzxmgs", "大中小个数走势", dzx, class_counts, "dzxdsgs", {"dzxdsgs", "dzxzsgs", "dzxxsgs"}, {"大码个数走势", "中码个数走势", "小码个数走势"}, 0, 3},
    {"rb_dzxzt", "组选大中小类型走势", dzx, group_type, "dzxzt", {"dzxzt"}, {""}, 0, 11},
    {"rb_dzxtz", "单选大中小类型走势", dzx, ordered_type, "dzxtz", {"dzxtz"}, {""}, 0, 28},

    // 012路走势.
    {"rb_wd012l", "位的012路走势", l012, class_by_position, "baiwei012l", {"baiwei012l", "shiwei012l", "gewei012l"}, {"百位012路走势", "十位012路走势", "个位012路走势"}, 0, 4},
    {"rb_012lgs", "012路个数走势", l012, class_counts, "012l0lgs", {"012l0lgs", "012l1lgs", "012l2lgs"}, {"0路码个数走势", "1路码个数走势", "2路码个数走势"}, 0, 3},
    {"rb_012lzt", "组选012路类型走势", l012, group_type, "012lzt", {"012lzt"}, {""}, 0, 11},
    {"rb_012ltz", "单选012路类型走势", l012, ordered_type, "012ltz", {"012ltz"}, {""}, 0, 28},

    // 冷温热走势.
    {"rb_wdlwr", "位的冷温热走势", lwr, class_by_position, "baiweilwr", {"baiweilwr", "shiweilwr", "geweilwr"}, {"百位冷温热走势", "十位冷温热走势", "个位冷温热走势"}, 0, 4},
    {"rb_lwrgs", "冷温热个数走势", lwr, class_counts, "lwrlmgs", {"lwrlmgs", "lwrwmgs", "lwrrmgs"}, {"冷码个数走势", "温码个数走势", "热码个数走势"}, 0, 3},
    {"rb_lwrzt", "组选冷温热类型走势", lwr, group_type, "lwrzt", {"lwrzt"}, {""}, 0, 11},
    {"rb_lwrtz", "单选冷温热类型走势", lwr, ordered_type, "lwrtz", {"lwrtz"}, {""}, 0, 28},

    // 常规遗漏系列: the omission above, its amplitude below. The number's omission is the stored
    // field `hmyl`; the two omission sums are charted with their amplitudes.
    {"rb_hmyl", "号码遗漏值", general_omission, omission_and_amplitude, "hm", {"hmyl", "hmyl_zf"}, {"号码遗漏值", "号码遗漏值振幅"}, 0, 2000},
    {"rb_baiyl", "百位遗漏值", general_omission, omission_and_amplitude, "bai", {"baiyl", "baiylzf"}, {"百位遗漏值", "百位遗漏值振幅"}, 0, 100},
    {"rb_shiyl", "十位遗漏值", general_omission, omission_and_amplitude, "shi", {"shiyl", "shiylzf"}, {"十位遗漏值", "十位遗漏值振幅"}, 0, 100},
    {"rb_geyl", "个位遗漏值", general_omission, omission_and_amplitude, "ge", {"geyl", "geylzf"}, {"个位遗漏值", "个位遗漏值振幅"}, 0, 100},
    {"rb_zdmyl", "最大码遗漏值", general_omission, omission_and_amplitude, "zdm", {"zdmyl", "zdmylzf"}, {"最大码遗漏值", "最大码遗漏值振幅"}, 0, 100},
    {"rb_zxmyl", "最小码遗漏值", general_omission, omission_and_amplitude, "zxm", {"zxmyl", "zxmylzf"}, {"最小码遗漏值", "最小码遗漏值振幅"}, 0, 100},
    {"rb_zjmyl", "中间值遗漏值", general_omission, omission_and_amplitude, "zjm", {"zjmyl", "zjmylzf"}, {"中间值遗漏值", "中间码遗漏值振幅"}, 0, 100},
    {"rb_kdyl", "跨度遗漏值", general_omission, omission_and_amplitude, "kd", {"kdyl", "kdylzf"}, {"跨度遗漏值", "跨度遗漏值振幅"}, 0, 60},
    {"rb_averyl", "均值遗漏值", general_omission, omission_and_amplitude, "aver", {"averyl", "averylzf"}, {"均值遗漏值", "均值遗漏值振幅"}, 0, 100},
    {"rb_acyl", "AC遗漏值", general_omission, omission_and_amplitude, "ac", {"acyl", "acylzf"}, {"AC遗漏值", "AC遗漏值振幅"}, 0, 20},
    {"rb_idyl", "ID遗漏值", general_omission, omission_and_amplitude, "id", {"idyl", "idylzf"}, {"ID遗漏值", "ID遗漏值振幅"}, 0, 50},
    {"rb_baishiczyl", "百位十位绝对差遗漏值", general_omission, omission_and_amplitude, "baishicz", {"baishiczyl", "baishiczylzf"}, {"百位十位绝对差遗漏值", "百位十位绝对差遗漏值振幅"}, 0, 100},
    {"rb_baigeczyl", "百位个位绝对差遗漏值", general_omission, omission_and_amplitude, "baigecz", {"baigeczyl", "baigeczylzf"}, {"百位个位绝对差遗漏值", "百位个位绝对差遗漏值振幅"}, 0, 100},
    {"rb_shigeczyl", "十位个位绝对差遗漏值", general_omission, omission_and_amplitude, "shigecz", {"shigeczyl", "shigeczylzf"}, {"十位个位绝对差遗漏值", "十位个位绝对差遗漏值振幅"}, 0, 100},
    {"rb_lhgsyl", "连号个数遗漏值", general_omission, omission_and_amplitude, "lhgs", {"lhgsyl", "lhgsylzf"}, {"连号个数遗漏值", "连号个数遗漏值振幅"}, 0, 30},
    {"rb_yczyl", "遗传值遗漏值", general_omission, omission_and_amplitude, "ycz", {"yczyl", "yczylzf"}, {"遗传值遗漏值", "遗传值遗漏值振幅"}, 0, 30},
    {"rb_pdyl", "偏度遗漏值", general_omission, omission_and_amplitude, "pd", {"pdyl", "pdylzf"}, {"偏度遗漏值", "偏度遗漏值振幅"}, 0, 60},
    {"rb_sdyl", "散度遗漏值", general_omission, omission_and_amplitude, "sd", {"sdyl", "sdylzf"}, {"散度遗漏值", "散度遗漏值振幅"}, 0, 60},
    {"rb_mjyl", "码距遗漏值", general_omission, omission_and_amplitude, "mj", {"mjyl", "mjylzf"}, {"码距遗漏值", "码距遗漏值振幅"}, 0, 100},
    {"rb_dxylhz", "单选遗漏和值", general_omission, omission_and_amplitude, "dxylhz", {"dxylhz", "dxylhzzf"}, {"单选遗漏和值", "单选遗漏和值振幅"}, 0, 100},
    {"rb_zxylhz", "组选遗漏和值", general_omission, omission_and_amplitude, "zxylhz", {"zxylhz", "zxylhzzf"}, {"组选遗漏和值", "组选遗漏和值振幅"}, 0, 50},

    // 和值遗漏系列: the omission above, its amplitude below.
    {"rb_hzyl", "和值遗漏值", sums_omission, omission_and_amplitude, "hz", {"hzyl", "hzylzf"}, {"和值遗漏值", "和值遗漏振幅"}, 0, 200},
    {"rb_hwyl", "合值遗漏值", sums_omission, omission_and_amplitude, "hw", {"hwyl", "hwylzf"}, {"合值遗漏值", "合值遗漏振幅"}, 0, 50},
    {"rb_baishiheyl", "百位十位和遗漏值", sums_omission, omission_and_amplitude, "baishihe", {"baishiheyl", "baishiheylzf"}, {"百位十位和遗漏值", "百位十位和遗漏振幅"}, 0, 150},
    {"rb_baigeheyl", "百位个位和遗漏值", sums_omission, omission_and_amplitude, "baigehe", {"baigeheyl", "baigeheylzf"}, {"百位个位和遗漏值", "百位个位和遗漏振幅"}, 0, 150},
    {"rb_shigeheyl", "十位个位和遗漏值", sums_omission, omission_and_amplitude, "shigehe", {"shigeheyl", "shigeheylzf"}, {"十位个位和遗漏值", "十位个位和遗漏振幅"}, 0, 150},
    {"rb_jsheyl", "奇数和遗漏值", sums_omission, omission_and_amplitude, "jshe", {"jsheyl", "jsheylzf"}, {"奇数和遗漏值", "奇数和遗漏振幅"}, 0, 150},
    {"rb_osheyl", "偶数和遗漏值", sums_omission, omission_and_amplitude, "oshe", {"osheyl", "osheylzf"}, {"偶数和遗漏值", "偶数和遗漏振幅"}, 0, 150},
    {"rb_zsheyl", "质数和遗漏值", sums_omission, omission_and_amplitude, "zshe", {"zsheyl", "zsheylzf"}, {"质数和遗漏值", "质数和遗漏振幅"}, 0, 150},
    {"rb_hsheyl", "合数和遗漏值", sums_omission, omission_and_amplitude, "hshe", {"hsheyl", "hsheylzf"}, {"合数和遗漏值", "合数和遗漏振幅"}, 0, 150},
    {"rb_dxqdsheyl", "大小区大数和遗漏值", sums_omission, omission_and_amplitude, "dxqdshe", {"dxqdsheyl", "dxqdsheylzf"}, {"大小区大数和遗漏值", "大小区大数和遗漏振幅"}, 0, 150},
    {"rb_dxqxsheyl", "大小区小数和遗漏值", sums_omission, omission_and_amplitude, "dxqxshe", {"dxqxsheyl", "dxqxsheylzf"}, {"大小区小数和遗漏值", "大小区小数和遗漏振幅"}, 0, 150},
    {"rb_0lheyl", "0路和遗漏值", sums_omission, omission_and_amplitude, "0lhe", {"0lheyl", "0lheylzf"}, {"0路和遗漏值", "0路和遗漏振幅"}, 0, 150},
    {"rb_1lheyl", "1路和遗漏值", sums_omission, omission_and_amplitude, "1lhe", {"1lheyl", "1lheylzf"}, {"1路和遗漏值", "1路和遗漏振幅"}, 0, 150},
    {"rb_2lheyl", "2路和遗漏值", sums_omission, omission_and_amplitude, "2lhe", {"2lheyl", "2lheylzf"}, {"2路和遗漏值", "2路和遗漏振幅"}, 0, 150},
    {"rb_dzxqdsheyl", "大中小区大数和遗漏值", sums_omission, omission_and_amplitude, "dzxqdshe", {"dzxqdsheyl", "dzxqdsheylzf"}, {"大中小区大数和遗漏值", "大中小区大数和遗漏振幅"}, 0, 150},
    {"rb_dzxqzsheyl", "大中小区中数和遗漏值", sums_omission, omission_and_amplitude, "dzxqzshe", {"dzxqzsheyl", "dzxqzsheylzf"}, {"大中小区中数和遗漏值", "大中小区中数和遗漏振幅"}, 0, 150},
    {"rb_dzxqxsheyl", "大中小区小数和遗漏值", sums_omission, omission_and_amplitude, "dzxqxshe", {"dzxqxsheyl", "dzxqxsheylzf"}, {"大中小区小数和遗漏值", "大中小区小数和遗漏振幅"}, 0, 50},
    {"rb_c3ysheyl", "除3余数和遗漏值", sums_omission, omission_and_amplitude, "c3yshe", {"c3ysheyl", "c3ysheylzf"}, {"除3余数和遗漏值", "除3余数和遗漏振幅"}, 0, 100},
    {"rb_c4ysheyl", "除4余数和遗漏值", sums_omission, omission_and_amplitude, "c4yshe", {"c4ysheyl", "c4ysheylzf"}, {"除4余数和遗漏值", "除4余数和遗漏振幅"}, 0, 100},
    {"rb_c5ysheyl", "除5余数和遗漏值", sums_omission, omission_and_amplitude, "c5yshe", {"c5ysheyl", "c5ysheylzf"}, {"除5余数和遗漏值", "除5余数和遗漏振幅"}, 0, 100},
    {"rb_wjheyl", "位积和遗漏", sums_omission, omission_and_amplitude, "wjhe", {"wjheyl", "wjheylzf"}, {"位积和遗漏", "位积和遗漏振幅"}, 0, 200},
    {"rb_fwjheyl", "反位积和遗漏", sums_omission, omission_and_amplitude, "fwjhe", {"fwjheyl", "fwjheylzf"}, {"反位积和遗漏", "反位积和遗漏振幅"}, 0, 200},
    {"rb_jwheyl", "积尾和遗漏", sums_omission, omission_and_amplitude, "jwhe", {"jwheyl", "jwheylzf"}, {"积尾和遗漏", "积尾和遗漏振幅"}, 0, 150},
    {"rb_zdmzjmheyl", "最大码中间码和遗漏", sums_omission, omission_and_amplitude, "zdmzjmhe", {"zdmzjmheyl", "zdmzjmheylzf"}, {"最大码中间码和遗漏", "最大码中间码和遗漏振幅"}, 0, 150},
    {"rb_zdmzxmheyl", "最大码最小码和遗漏", sums_omission, omission_and_amplitude, "zdmzxmhe", {"zdmzxmheyl", "zdmzxmheylzf"}, {"最大码最小码和遗漏", "最大码最小码和遗漏振幅"}, 0, 150},
    {"rb_zjmzxmheyl", "中间码最小码和遗漏", sums_omission, omission_and_amplitude, "zjmzxmhe", {"zjmzxmheyl", "zjmzxmheylzf"}, {"中间码最小码和遗漏", "中间码最小码和遗漏振幅"}, 0, 150},
};

// tab_info indexes this array by the tab's enum value, so rows must stay in enum order; the
// static_assert below checks only the count. Each default radio name must be found by
// find_trend_radio, because trend_analysis stores the result and dereferences it. Group legends
// list codes 1 to 10 and ordered legends 1 to 27, the same codes labels_of writes as category
// names. The matching type radios' ranges of 0 to 11 and 0 to 28 leave one step beyond each end.
// Only the five class tabs have a family; the others carry empty legends.
constexpr trend_tab_info tabs[] = {
    {general, "ts_cgzs", "常规走势", "i_cgzs", "gb_cgzs", "", "rb_hm", std::nullopt, "", ""},
    {sums, "ts_hzxl", "和值系列", "i_hzxl", "gb_hzxl", "", "rb_hz", std::nullopt, "", ""},
    {lgc, "ts_lgczs", "邻孤传走势", "i_lgczs", "gb_lgczs", "m_lgc", "rb_wdlgc", class_family::lgc,
     "1=三传,2=一孤二传,3=二孤一传,4=三孤,5=一邻二传,6=一邻一传一孤,7=一邻二孤,8=二邻一传,9=二邻一孤,10=三邻",
     "1-邻邻邻，2-邻邻孤，3-邻邻传，4-邻孤邻，5-邻孤孤，6-邻孤传，7-邻传邻，8-邻传孤，9-邻传传，10-孤邻邻，11-孤邻孤，12-孤邻传，13-孤孤邻，14-孤孤孤,15-孤孤传，16-孤传邻，17-孤传孤，18-孤传传，19-传邻邻，20-传邻孤，21-传邻传，22-传孤邻，23-传孤孤，24-传孤传，25-传传邻，26-传传孤，27-传传传"},
    {fgz, "ts_fgzzs", "复隔中走势", "i_fgzzs", "gb_fgzzs", "m_fgz", "rb_wdfgz", class_family::fgz,
     "1=三中,2=一隔二中,3=二隔一中,4=三隔,5=一复二中,6=一复一中一隔,7=一复二隔,8=二复一中,9=二复一隔,10=三复",
     "1-复复复，2-复复隔，3-复复中，4-复隔复，5-复隔隔，6-复隔中，7-复中复，8-复中隔，9-复中中，10-隔复复，11-隔复隔，12-隔复中，13-隔隔复，14-隔隔隔,15-隔隔中，16-隔中复，17-隔中隔，18-隔中中，19-中复复，20-中复隔，21-中复中，22-中隔复，23-中隔隔，24-中隔中，25-中中复，26-中中隔，27-中中中"},
    {dzx, "ts_dzxzs", "大中小走势", "i_dzxzs", "gb_dzxzs", "m_dzx", "rb_wddzx", class_family::dzx,
     "1=三小,2=一中二小,3=二中一小,4=三中,5=一大二小,6=一大一小一中,7=一大二中,8=二大一小,9=二大一中,10=三大",
     "1-大大大，2-大大中，3-大大小，4-大中大，5-大中中，6-大中小，7-大小大，8-大小中，9-大小小，10-中大大，11-中大中，12-中大小，13-中中大，14-中中中,15-中中小，16-中小大，17-中小中，18-中小小，19-小大大，20-小大中，21-小大小，22-小中大，23-小中中，24-小中小，25-小小大，26-小小中，27-小小小"},
    {l012, "ts_012lzs", "012路走势", "i_012lzs", "gb_012lzs", "m_012l", "rb_wd012l", class_family::l012,
     "1=三个2路,2=一个1路二个2路,3=二个1路一个2路,4=三个1路,5=一个0路二个2路,6=一个0路一个2路一个1路,7=一个0路二个1路,8=二个0路一个2路,9=二个0路一个1路,10=三个0路",
     "1-0路0路0路，2-0路0路1路，3-0路0路2路，4-0路1路0路，5-0路1路1路，6-012路，7-0路2路0路，8-0路2路1路，9-0路2路2路，10-1路0路0路，11-1路0路1路，12-1路0路2路，13-1路1路0路，14-1路1路1路,15-1路1路2路，16-1路2路0路，17-1路2路1路，18-1路2路2路，19-2路0路0路，20-2路0路1路，21-2路0路2路，22-2路1路0路，23-2路1路1路，24-2路1路2路，25-2路2路0路，26-2路2路1路，27-2路2路2路"},
    {lwr, "ts_lwrzs", "冷温热走势", "i_lwrzs", "gb_lwrzs", "m_lwr", "rb_wdlwr", class_family::lwr,
     "1=三热,2=一温二热,3=二温一热,4=三温,5=一冷二热,6=一冷一热一温,7=一冷二温,8=二冷一热,9=二冷一温,10=三冷",
     "1-冷冷冷，2-冷冷温，3-冷冷热，4-冷温冷，5-冷温温，6-冷温热，7-冷热冷，8-冷热温，9-冷热热，10-温冷冷，11-温冷温，12-温冷热，13-温温冷，14-温温温,15-温温热，16-温热冷，17-温热温，18-温热热，19-热冷冷，20-热冷温，21-热冷热，22-热温冷，23-热温温，24-热温热，25-热热冷，26-热热温，27-热热热"},
    {general_omission, "ts_cgylxl", "常规遗漏系列", "i_cgylxl", "gb_cgylxl", "", "rb_hmyl", std::nullopt, "", ""},
    {sums_omission, "ts_hzylxl", "和值遗漏系列", "i_hzylxl", "gb_hzylxl", "", "rb_hzyl", std::nullopt, "", ""},
};
// clang-format on

static_assert(std::size(tabs) == trend_tab_count);

} // namespace

// Returns the whole radio table in its declared order. Radios of the value-and-amplitude and
// omission-and-amplitude kinds list two series, the value then its amplitude. The class kinds list
// three, one per position or class, and every other kind lists one. trend_charts makes no more
// charts than bands_of allows, so a longer series list would be cut. On the omission tabs the key
// names the underlying value while the series are omission fields; analysed_key reads the key only
// on the general and sums tabs.
std::span<const trend_radio> trend_radios() {
    return radios;
}

// Returns the tabs in enum order. trend_analysis's constructor walks this list to give every tab
// its default radio. Because the static_assert keeps its length equal to trend_tab_count, every
// m_checked slot is filled as long as each tab appears once.
std::span<const trend_tab_info> trend_tabs() {
    return tabs;
}

// Indexes by the enum's integer value without a bounds test. It relies on tabs standing in enum
// order and on tab being below trend_tab_count. The family and legends read by labels_of and
// trend_analysis::legend come through here.
const trend_tab_info& tab_info(trend_tab tab) {
    return tabs[static_cast<std::size_t>(tab)];
}

// Scans the radio table linearly by object name. With duplicate names the first wins, and an
// unknown name gives nullptr, which trend_analysis::check reports as false.
const trend_radio* find_trend_radio(std::string_view object_name) {
    const auto it = std::find_if(std::begin(radios), std::end(radios),
                                 [&](const trend_radio& r) { return r.object_name == object_name; });
    // The pointer refers into the namespace-scope table, so it stays valid for the whole run and
    // can be kept, as m_checked does.
    return it == std::end(radios) ? nullptr : &*it;
}

// Returns the contiguous run of a tab's radios: from the first radio on that tab up to the next
// radio on another tab. For the sums tab that is rb_hz through rb_zjmzxmhe. A tab with no radio
// gives an empty span at the table's end. A radio of the tab placed after another tab's radios
// would be left out, so the table's grouping is what keeps each list complete.
std::span<const trend_radio> radios_of(trend_tab tab) {
    const auto first = std::find_if(std::begin(radios), std::end(radios),
                                    [&](const trend_radio& r) { return r.tab == tab; });
    // The search starts from first so the run stays contiguous; when first is already the end,
    // this search yields the end too, and the span is empty.
    const auto last =
        std::find_if(first, std::end(radios), [&](const trend_radio& r) { return r.tab != tab; });
    // The span views the static table directly, so it stays valid with no copy made.
    return {first, last};
}

} // namespace ternivo::views
