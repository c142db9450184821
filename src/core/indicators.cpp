#include "indicators.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace ternivo {

namespace {

using compute_fn = std::int32_t (*)(const draw_table&, std::size_t);

struct d3 {
    int b, s, g;
};

d3 digits(const draw_table& t, std::size_t i) {
    const draw_row& r = t.row(i);
    return {r.bai(), r.shi(), r.ge()};
}

/// Rows one and two places back; a walk that cannot go further stays on the first row.
std::size_t back1(std::size_t i) {
    return i > 0 ? i - 1 : 0;
}
std::size_t back2(std::size_t i) {
    return i > 1 ? i - 2 : 0;
}

bool in_class(int d, int lo, int hi) {
    return d >= lo && d <= hi;
}
bool is_odd(int d) {
    return d % 2 != 0;
}
bool is_prime_digit(int d) {
    return d == 1 || d == 2 || d == 3 || d == 5 || d == 7;
}

template <typename Pred> int sum_where(const d3& d, Pred p) {
    return (p(d.b) ? d.b : 0) + (p(d.s) ? d.s : 0) + (p(d.g) ? d.g : 0);
}

int zdm(const d3& d) {
    return std::max({d.b, d.s, d.g});
}
int zxm(const d3& d) {
    return std::min({d.b, d.s, d.g});
}
int zjm(const d3& d) {
    return d.b + d.s + d.g - zdm(d) - zxm(d);
}

bool neighbours(int x, int y) {
    const int diff = std::abs(x - y);
    return diff == 1 || diff == 9;
}

int ycz(const draw_table& t, std::size_t i) {
    const d3 c = digits(t, i);
    const d3 p = digits(t, back1(i));
    const auto seen = [&](int d) { return d == p.b || d == p.s || d == p.g; };
    return seen(c.b) + seen(c.s) + seen(c.g);
}

int pd(const draw_table& t, std::size_t i) {
    const d3 c = digits(t, i);
    const d3 p = digits(t, back1(i));
    const auto nearest = [&](int d) {
        return std::min({std::abs(d - p.b), std::abs(d - p.s), std::abs(d - p.g)});
    };
    return std::max({nearest(c.b), nearest(c.s), nearest(c.g)});
}

int sd(const d3& d) {
    const int b = std::min(std::abs(d.b - d.s), std::abs(d.b - d.g));
    const int s = std::min(std::abs(d.s - d.b), std::abs(d.s - d.g));
    const int g = std::min(std::abs(d.g - d.b), std::abs(d.g - d.s));
    return std::max({b, s, g});
}

int lhgs(const d3& d) {
    const int m = neighbours(d.b, d.s) + neighbours(d.b, d.g) + neighbours(d.s, d.g);
    return m == 0 ? 0 : m == 2 ? 3 : 2;
}

int ac(const d3& d) {
    const int x = std::abs(d.b - d.s), y = std::abs(d.b - d.g), z = std::abs(d.s - d.g);
    if (x == y && y == z) return 1;
    if (x == y || x == z || y == z) return 2;
    return 3;
}

int zxylhz(const draw_table& t, std::size_t i) {
    const d3 c = digits(t, i);
    int total = 0;
    for (const int d : {c.b, c.s, c.g}) {
        std::size_t j = i;
        while (j > 0) {
            const d3 p = digits(t, --j);
            if (p.b == d || p.s == d || p.g == d) break;
            ++total;
        }
    }
    return total;
}

std::int32_t omission_of_base(const draw_table& t, std::uint16_t base, std::size_t i) {
    return value_at(t, key_ref{base, derivation::omission}, i);
}

#define D const d3 d = digits(t, i)
#define SIMPLE(expr)                                                                                         \
    [](const draw_table& t, std::size_t i) -> std::int32_t {                                                 \
        D;                                                                                                   \
        return (expr);                                                                                       \
    }

struct simple_def {
    std::string_view key;
    compute_fn fn;
};

// The series indicators, in catalogue order. `dxylhz` is filled in below (it needs the ids of
// `bai`, `shi`, `ge`, which are 1, 2, 3).
const simple_def simple_defs[] = {
    {"hm", SIMPLE(100 * d.b + 10 * d.s + d.g)},
    {"bai", SIMPLE(d.b)},
    {"shi", SIMPLE(d.s)},
    {"ge", SIMPLE(d.g)},
    {"zdm", SIMPLE(zdm(d))},
    {"zxm", SIMPLE(zxm(d))},
    {"zjm", SIMPLE(zjm(d))},
    {"kd", SIMPLE(zdm(d) - zxm(d))},
    {"aver", SIMPLE((d.b + d.s + d.g + 1) / 3)},
    {"ac", SIMPLE(ac(d))},
    {"id", SIMPLE(std::abs(std::abs(d.b - d.s) - std::abs(d.s - d.g)))},
    {"lhgs", SIMPLE(lhgs(d))},
    {"ycz", [](const draw_table& t, std::size_t i) -> std::int32_t { return ycz(t, i); }},
    {"pd", [](const draw_table& t, std::size_t i) -> std::int32_t { return pd(t, i); }},
    {"sd", SIMPLE(sd(d))},
    {"mj", SIMPLE(std::max({d.b + (9 - d.g), std::abs(d.b - d.s), std::abs(d.s - d.g)}))},
    {"baishicz", SIMPLE(std::abs(d.b - d.s))},
    {"baigecz", SIMPLE(std::abs(d.b - d.g))},
    {"shigecz", SIMPLE(std::abs(d.s - d.g))},
    {"hz", SIMPLE(d.b + d.s + d.g)},
    {"hw", SIMPLE((d.b + d.s + d.g) % 10)},
    {"baishihe", SIMPLE(d.b + d.s)},
    {"baigehe", SIMPLE(d.b + d.g)},
    {"shigehe", SIMPLE(d.s + d.g)},
    {"jshe", SIMPLE(sum_where(d, is_odd))},
    {"oshe", SIMPLE(sum_where(d, [](int x) { return !is_odd(x); }))},
    {"zshe", SIMPLE(sum_where(d, is_prime_digit))},
    {"hshe", SIMPLE(sum_where(d, [](int x) { return !is_prime_digit(x); }))},
    {"dzxqdshe", SIMPLE(sum_where(d, [](int x) { return in_class(x, 7, 9); }))},
    {"dzxqzshe", SIMPLE(sum_where(d, [](int x) { return in_class(x, 3, 6); }))},
    {"dzxqxshe", SIMPLE(sum_where(d, [](int x) { return in_class(x, 0, 2); }))},
    {"dxqdshe", SIMPLE(sum_where(d, [](int x) { return in_class(x, 5, 9); }))},
    {"dxqxshe", SIMPLE(sum_where(d, [](int x) { return in_class(x, 0, 4); }))},
    {"0lhe", SIMPLE(sum_where(d, [](int x) { return x % 3 == 0; }))},
    {"1lhe", SIMPLE(sum_where(d, [](int x) { return x % 3 == 1; }))},
    {"2lhe", SIMPLE(sum_where(d, [](int x) { return x % 3 == 2; }))},
    {"c3yshe", SIMPLE(d.b % 3 + d.s % 3 + d.g % 3)},
    {"c4yshe", SIMPLE(d.b % 4 + d.s % 4 + d.g % 4)},
    {"c5yshe", SIMPLE(d.b % 5 + d.s % 5 + d.g % 5)},
    {"wjhe", SIMPLE(d.b + 2 * d.s + 3 * d.g)},
    {"fwjhe", SIMPLE(3 * d.b + 2 * d.s + d.g)},
    {"jwhe", SIMPLE(d.b* d.s % 10 + d.b * d.g % 10 + d.s * d.g % 10)},
    {"zdmzjmhe", SIMPLE(zdm(d) + zjm(d))},
    {"zdmzxmhe", SIMPLE(zdm(d) + zxm(d))},
    {"zjmzxmhe", SIMPLE(zjm(d) + zxm(d))},
    {"dxylhz",
     [](const draw_table& t, std::size_t i) -> std::
                                                int32_t {
                                                    return omission_of_base(t, 1, i) +
                                                           omission_of_base(t, 2, i) +
                                                           omission_of_base(t, 3, i);
                                                }},
    {"zxylhz", [](const draw_table& t, std::size_t i) -> std::int32_t { return zxylhz(t, i); }},
};

#undef SIMPLE
#undef D

enum class base_kind : std::uint8_t { simple, position_class, class_count, group_type, single_type, test };

struct base_def {
    std::string key;
    base_kind kind;
    compute_fn fn = nullptr;
    class_family family = class_family::lgc;
    int param = 0;  ///< position 1..3 or class 1..3
    bool derivable; ///< takes the suffixes yl, zf, ylzf in value_of
};

/// The derivations of a base: value, omission, amplitude and omission amplitude.
constexpr std::size_t derivation_count = 4;

struct key_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct registry {
    std::vector<base_def> bases;
    std::unordered_map<std::string, std::uint16_t, key_hash, std::equal_to<>> by_key;
    std::uint16_t hz = 0;

    registry() {
        for (const auto& s : simple_defs)
            add({std::string(s.key), base_kind::simple, s.fn, {}, 0, true});
        for (const class_family f : all_families) {
            for (int p = 1; p <= 3; ++p)
                add({position_key(f, p), base_kind::position_class, nullptr, f, p, true});
            for (int c = 1; c <= 3; ++c)
                add({std::string(info(f).count_keys[c - 1]), base_kind::class_count, nullptr, f, c, true});
            add({group_type_key(f), base_kind::group_type, nullptr, f, 0, true});
            add({single_type_key(f), base_kind::single_type, nullptr, f, 0, true});
        }
        add({"test", base_kind::test, nullptr, {}, 0, false});
        hz = by_key.at("hz");
        // Every series (a base and its three derivations) needs a slot of the table's value cache.
        assert(bases.size() * derivation_count <= series_cache::capacity);
    }
    void add(base_def def) {
        by_key.emplace(def.key, static_cast<std::uint16_t>(bases.size()));
        bases.push_back(std::move(def));
    }
};

const registry& reg() {
    static const registry r;
    return r;
}

std::size_t series_index(key_ref k) {
    return static_cast<std::size_t>(k.base) * derivation_count + static_cast<std::size_t>(k.kind);
}

int position_digit(const draw_row& r, int position) {
    return position == 1 ? r.bai() : position == 2 ? r.shi() : r.ge();
}

int class_of_digit(const draw_table& t, std::size_t i, class_family family, int position) {
    const draw_row& r = t.row(i);
    const int d = position_digit(r, position);
    switch (family) {
    case class_family::lgc: {
        const draw_row& p = t.row(back1(i));
        if (d == p.bai() || d == p.shi() || d == p.ge()) return 3;
        if (neighbours(d, p.bai()) || neighbours(d, p.shi()) || neighbours(d, p.ge())) return 1;
        return 2;
    }
    case class_family::fgz: {
        const draw_row& p = t.row(back1(i));
        if (d == p.bai() || d == p.shi() || d == p.ge()) return 1;
        const draw_row& q = t.row(back2(i));
        if (d == q.bai() || d == q.shi() || d == q.ge()) return 2;
        return 3;
    }
    case class_family::lwr:
        return position == 1 ? r[field::bailwr] : position == 2 ? r[field::shilwr] : r[field::gelwr];
    case class_family::dzx:
        return d >= 7 ? 1 : d >= 3 ? 2 : 3;
    case class_family::l012:
        return d % 3 + 1;
    }
    return 0;
}

std::int32_t compute_base(const draw_table& t, const base_def& def, std::size_t i) {
    switch (def.kind) {
    case base_kind::simple:
        return def.fn(t, i);
    case base_kind::test:
        return t.row(i)[field::test];
    case base_kind::position_class:
        return class_of_digit(t, i, def.family, def.param);
    case base_kind::class_count: {
        int n = 0;
        for (int p = 1; p <= 3; ++p)
            n += class_of_digit(t, i, def.family, p) == def.param;
        return n;
    }
    case base_kind::group_type:
        return group_type_code_of(class_of_digit(t, i, def.family, 1), class_of_digit(t, i, def.family, 2),
                                  class_of_digit(t, i, def.family, 3));
    case base_kind::single_type:
        return single_type_code_of(class_of_digit(t, i, def.family, 1), class_of_digit(t, i, def.family, 2),
                                   class_of_digit(t, i, def.family, 3));
    }
    return 0;
}

std::int32_t abs_diff(std::int32_t a, std::int32_t b) {
    const std::int64_t d = static_cast<std::int64_t>(a) - b;
    return static_cast<std::int32_t>(d < 0 ? -d : d);
}

/// Rows strictly between row i and the latest earlier row where `series` has the same value;
/// all earlier rows when none has it.
std::int32_t scan_omission(const draw_table& t, key_ref series, std::size_t i) {
    const std::int32_t v = value_at(t, series, i);
    std::int32_t count = 0;
    for (std::size_t j = i; j > 0;) {
        --j;
        if (value_at(t, series, j) == v) break;
        ++count;
    }
    return count;
}

/// Rows a look-up may add to a last-seen index at its newer end before it is cheaper to start over.
constexpr std::size_t index_advance_limit = 1024;

/// Omission of a value series at row i from the series' last-seen index: rows are taken in at the
/// newer end up to row i, and at the older end only until the value at row i is met.
std::int32_t indexed_omission(const draw_table& t, key_ref series, std::size_t i) {
    const std::int32_t v = value_at(t, series, i);
    last_seen_index& index = t.cache().last_seen(series_index(series));
    if (i < index.end() || i - index.end() > index_advance_limit) index.reset(i);
    while (index.end() < i)
        index.push_back(value_at(t, series, index.end()));
    if (const std::size_t j = index.latest(v); j != last_seen_index::none)
        return static_cast<std::int32_t>(i - 1 - j);
    while (index.from() > 0) {
        const std::size_t j = index.from() - 1;
        const std::int32_t x = value_at(t, series, j);
        index.push_front(x);
        if (x == v) return static_cast<std::int32_t>(i - 1 - j);
    }
    return static_cast<std::int32_t>(i);
}

std::int32_t compute(const draw_table& t, key_ref k, std::size_t i) {
    const key_ref plain{k.base, derivation::value};
    switch (k.kind) {
    case derivation::value:
        return compute_base(t, reg().bases[k.base], i);
    case derivation::omission:
        return indexed_omission(t, plain, i);
    case derivation::amplitude:
        return abs_diff(value_at(t, plain, i), i > 0 ? value_at(t, plain, i - 1) : 0);
    case derivation::omission_amplitude: {
        const key_ref om{k.base, derivation::omission};
        return abs_diff(value_at(t, om, i), i > 0 ? value_at(t, om, i - 1) : 0);
    }
    }
    return 0;
}

} // namespace

std::optional<std::uint16_t> resolve_base(std::string_view key) {
    const auto& r = reg();
    const auto it = r.by_key.find(key);
    if (it == r.by_key.end()) return std::nullopt;
    return it->second;
}

std::optional<key_ref> resolve_key(std::string_view key) {
    if (const auto base = resolve_base(key)) return key_ref{*base, derivation::value};
    static constexpr std::pair<std::string_view, derivation> suffixes[] = {
        {"ylzf", derivation::omission_amplitude},
        {"yl", derivation::omission},
        {"zf", derivation::amplitude}};
    for (const auto& [suffix, kind] : suffixes) {
        if (key.size() > suffix.size() && key.ends_with(suffix)) {
            const auto base = resolve_base(key.substr(0, key.size() - suffix.size()));
            if (base && reg().bases[*base].derivable) return key_ref{*base, kind};
        }
    }
    return std::nullopt;
}

key_ref resolve_key_or_sum(std::string_view key) {
    if (const auto k = resolve_key(key)) return *k;
    return key_ref{reg().hz, derivation::value};
}

std::string_view base_key(std::uint16_t base) {
    return reg().bases[base].key;
}
std::size_t base_indicator_count() {
    return reg().bases.size();
}

std::int32_t value_at(const draw_table& t, key_ref k, std::size_t i) {
    const std::size_t s = series_index(k);
    const std::int32_t cached = t.cache().get(s, i);
    if (cached != series_cache::unknown) return cached;
    const std::int32_t v = compute(t, k, i);
    t.cache().set(s, i, v);
    return v;
}

std::int32_t omission_over(const draw_table& t, key_ref series, std::size_t i) {
    if (series.kind == derivation::value) return value_at(t, {series.base, derivation::omission}, i);
    return scan_omission(t, series, i);
}

std::int32_t amplitude_over(const draw_table& t, key_ref series, std::size_t i) {
    if (series.kind == derivation::value) return value_at(t, {series.base, derivation::amplitude}, i);
    return abs_diff(value_at(t, series, i), i > 0 ? value_at(t, series, i - 1) : 0);
}

std::int32_t omission_amplitude_over(const draw_table& t, key_ref series, std::size_t i) {
    if (series.kind == derivation::value)
        return value_at(t, {series.base, derivation::omission_amplitude}, i);
    return abs_diff(omission_over(t, series, i), i > 0 ? omission_over(t, series, i - 1) : 0);
}

std::int32_t value_of(draw_table& table, std::string_view key) {
    table.ensure_browse();
    table.current(); // reports an empty or closed table
    return value_at(table, resolve_key_or_sum(key), table.cursor());
}

int position_class_at(const draw_table& table, std::size_t index, class_family family, int position) {
    return class_of_digit(table, index, family, position);
}

int position_class(draw_table& table, class_family family, int position) {
    table.ensure_browse();
    table.current();
    return class_of_digit(table, table.cursor(), family, position);
}

int class_count(draw_table& table, class_family family, int cls) {
    int n = 0;
    for (int p = 1; p <= 3; ++p)
        n += position_class(table, family, p) == cls;
    return n;
}

int group_type_code_of(int class_b, int class_s, int class_g) {
    static constexpr std::array<int, 10> patterns = {3, 12, 21, 30, 102, 111, 120, 201, 210, 300};
    int n[4] = {0, 0, 0, 0};
    for (const int c : {class_b, class_s, class_g})
        if (c >= 1 && c <= 3) ++n[c];
    const int key = 100 * n[1] + 10 * n[2] + n[3];
    const auto it = std::find(patterns.begin(), patterns.end(), key);
    return it == patterns.end() ? 0 : static_cast<int>(it - patterns.begin()) + 1;
}

int single_type_code_of(int class_b, int class_s, int class_g) {
    return 9 * (class_b - 1) + 3 * (class_s - 1) + class_g;
}

int group_type_code(draw_table& table, class_family family) {
    return group_type_code_of(position_class(table, family, 1), position_class(table, family, 2),
                              position_class(table, family, 3));
}

int single_type_code(draw_table& table, class_family family) {
    return single_type_code_of(position_class(table, family, 1), position_class(table, family, 2),
                               position_class(table, family, 3));
}

} // namespace ternivo
